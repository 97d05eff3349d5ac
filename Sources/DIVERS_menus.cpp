// Menu state, the replace-structure question, the click prompt and the title.
#include <cstring>

#include "DECLAR.h"
#include "DIFFRACTION_fenetre.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "SITE3.h"
#include "TEXTE.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

void etat_plage(int premier, int dernier, int etat) {
    for (int id = premier; id <= dernier; ++id) ActiverCommande(id, etat);
}

}  // namespace

void ActiverCommande(int id, int etat) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    if (etat == PF_MENU_ACTIF && !CommandeExiste(id)) etat = PF_MENU_GRISE;
    PfActiverMenu(menu, id, etat);
}

void InitLeMenu(int Save) {
    if (!PfMenuFenetre(hwnd)) return;
    ActiverCommande(1003, Save == 1 ? PF_MENU_ACTIF : PF_MENU_GRISE);

    static const int actifs[][2] = {
        {1004, 1004}, {1006, 1006}, {1008, 1008}, {1013, 1013}, {1015, 1015}, {1215, 1217},
        {1301, 1314}, {1401, 1408}, {1412, 1412}, {1415, 1418}, {1420, 1425}, {1501, 1504},
        {1514, 1515}, {1601, 1602}, {1609, 1610}, {1613, 1617}, {1701, 1706},
        {1801, 1801}, {1901, 1901}, {1430, 1430},
    };
    for (const auto& p : actifs) etat_plage(p[0], p[1], PF_MENU_ACTIF);
    static const int grises[][2] = {{1603, 1608}, {1611, 1612}, {1802, 1803}};
    for (const auto& p : grises) etat_plage(p[0], p[1], PF_MENU_GRISE);

    // Symbols are drawn for real structures only.
    ActiverCommande(1410, drap_rel ? PF_MENU_GRISE : PF_MENU_ACTIF);
    // A relative structure has no length unit to meet a wavelength.
    ActiverCommande(1707, drap_rel ? PF_MENU_GRISE : PF_MENU_ACTIF);
    // The compact view of a relative structure is refused in the exploded view.
    if (type_aff == 'E')
        ActiverCommande(1409, drap_rel ? PF_MENU_GRISE : PF_MENU_ACTIF);
    else
        ActiverCommande(1409, PF_MENU_ACTIF);
    // No bonds, so no bond editing and no skeleton, in the compact view.
    int eclate = type_aff == 'E' ? PF_MENU_ACTIF : PF_MENU_GRISE;
    ActiverCommande(1413, eclate);
    ActiverCommande(1414, eclate);
    ActiverCommande(1419, eclate);
    MenuSites();
    // A structure read from a file may come with its plane shown.
    MenusPlanRangee();
}

void MenusPlanRangee() {
    if (!PfMenuFenetre(hwnd)) return;
    const bool plan = drap_plan || drap_fam_plan;
    const bool rangee = !plan && drap_rang;
    const int actif_si_plan = plan ? PF_MENU_ACTIF : PF_MENU_GRISE;
    const int actif_si_rangee = rangee ? PF_MENU_ACTIF : PF_MENU_GRISE;
    // A new plane replaces the shown one, a new row the shown row; a row
    // and a plane are never shown together.
    etat_plage(1601, 1602, rangee ? PF_MENU_GRISE : PF_MENU_ACTIF);
    etat_plage(1603, 1608, actif_si_plan);
    // The cut view is a single plane's.
    ActiverCommande(1606, drap_plan ? PF_MENU_ACTIF : PF_MENU_GRISE);
    etat_plage(1609, 1610, plan ? PF_MENU_GRISE : PF_MENU_ACTIF);
    etat_plage(1611, 1612, actif_si_rangee);
    if (HMENU_PF menu = PfMenuFenetre(hwnd)) {
        PfCocherMenu(menu, 1605, drap_fam_plan ? 1 : 0);
        PfCocherMenu(menu, 1606, drap_plan && drap_coup ? 1 : 0);
    }
}

void DesactiveMenu() {
    if (!PfMenuFenetre(hwnd)) return;
    static const int grises[][2] = {
        {1003, 1004}, {1006, 1006}, {1008, 1008}, {1013, 1013}, {1015, 1015}, {1215, 1217},
        {1301, 1314}, {1401, 1410}, {1412, 1425}, {1501, 1515}, {1601, 1602}, {1605, 1605},
        {1609, 1610}, {1613, 1617}, {1701, 1706}, {1707, 1707}, {1801, 1803}, {1901, 1901},
        {1430, 1430},
    };
    for (const auto& p : grises) etat_plage(p[0], p[1], PF_MENU_GRISE);
    // The structure goes: a window that shows what it gives follows.
    DiffractionStructureChangee();
}

int DemandeRemplacement() {
    if (!drap_saisie) return 1;
    // With unsaved changes, the question about them already asks whether the
    // structure may go; a second question would ask it twice.
    if (StructureModifiee()) return ProposerEnregistrement();
    return AfficherMessage(hwnd, 3069, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE) == PF_IDOUI;
}

int Confirmation() {
    if (!drap_saisie) return 1;
    if (!DemandeRemplacement()) return 0;
    VideEcran();
    DesactiveMenu();
    return 1;
}

void InfoEtape(int choix) {
    if (choix == 1)
        PfChargerChaine(3168, Buff, sizeof Buff);
    else if (choix == 2)
        PfChargerChaine(3176, Buff, sizeof Buff);

    HFEN invite = PfCreerControle(PF_CTL_CADRE_NOIR, "", 3, 1, 400, 40, hwnddraw, -1);
    if (invite) {
        PfAfficherFenetre(invite, 1);
        PfMettreAJour(invite);
        HSURF s = PfSurfaceFenetre(invite);
        if (s) {
            PfFondTransparent(s, 1);
            PfTexte(s, 5, 10, Buff, (int)std::strlen(Buff));
            PfLibererSurface(invite, s);
        }
    }
    // Input is taken off the queue and dropped until a click or a key ends the wait.
    PfEntree entree;
    for (;;) {
        PfGenreEntree genre = PfAttendreEntree(hwnddraw, &entree);
        if (genre == PF_ENTREE_AUCUNE || genre == PF_ENTREE_CLIC_GAUCHE ||
            genre == PF_ENTREE_TOUCHE)
            break;
    }
    if (invite) PfDetruireFenetre(invite);
}

void MetAJourTitre() {
    char titre[TAILLE_LIBELLE + 32];
    FormaterTexte(titre, sizeof titre, "Vitrane - [ %s", Libelle);
    EnleveBlancs(titre);
    std::size_t n = std::strlen(titre);
    if (n + 3 < sizeof titre) std::strcpy(titre + n, " ]");
    PfDefinirTitre(hwnd, titre);
}
