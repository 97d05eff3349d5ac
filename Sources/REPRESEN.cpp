#include "REPRESEN.h"

#include "DECLAR.h"
#include "DIVERS.h"
#include "MODIF.h"

void DesactiverOptions() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    for (int id = 1401; id <= 1408; ++id) PfCocherMenu(menu, id, 0);
}

void ActiverOptions() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    if (type_aff == 'E') {
        ActiverCommande(1419, PF_MENU_ACTIF);
        ActiverCommande(1413, PF_MENU_ACTIF);
        ActiverCommande(1414, PF_MENU_ACTIF);
        PfCocherMenu(menu, 1409, 0);
        PfCocherMenu(menu, 1403 + eclat, 1);
    } else {
        PfCocherMenu(menu, 1409, 1);
        ActiverCommande(1419, PF_MENU_GRISE);
        ActiverCommande(1413, PF_MENU_GRISE);
        ActiverCommande(1414, PF_MENU_GRISE);
    }
    PfCocherMenu(menu, 1400 + nb_mail, 1);
}

void DoRepresenteChoice(PfParam wParam) {
    switch (PF_BAS(wParam)) {
        case 1412: DoEffacementAtomes(); break;
        case 1413: DoAjoutLiaisons(); break;
        case 1414: DoSuppressionLiaisons(); break;
        default: break;
    }
}
