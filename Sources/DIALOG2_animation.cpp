// The parameter dialog of the animation and its checks (see DIALOG2.h).
#include "DECLAR.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "TEXTE.h"

namespace {

// The whole number of field id (EstEntierSaisi), 0 for any other text.
int entier_du_champ(HFEN dlg, int id, int* valeur) {
    // The same constant limits typing when the dialog opens, so a full field such as "1234" fits
    // with its terminator.
    char texte[LONGUEUR_CHAMP_ANIMATION + 1] = "";
    PfTexteControle(dlg, id, texte, sizeof texte);
    // *valeur is left alone on refusal, so the caller must test the result before using it.
    if (!EstEntierSaisi(texte)) return 0;
    *valeur = ConvertirEntier(texte);
    return 1;
}

void selectionner(HFEN dlg, int id) {
    PfFocusControle(dlg, id);
    PfSelectionnerTexte(dlg, id, 0, LONGUEUR_CHAMP_ANIMATION);
}

void refuser(HFEN dlg, int id, int numero) {
    AfficherMessage(dlg, numero, STYLE_REFUS);
    selectionner(dlg, id);
}

void montrer_entier(HFEN dlg, int id, int valeur) {
    char texte[16];
    FormaterTexte(texte, sizeof texte, "%d", valeur);
    PfDefinirTexteControle(dlg, id, texte);
}

}  // namespace

int VerifierNombreImages(int nb) {
    // The maximum is asked for after the geometry is recomputed, so it matches the current state.
    // The limit itself is accepted: with a maximum of 40, 40 passes and 41 is refused.
    CalculBitMap();
    const int maximum = NombreMaxImages();
    if (nb > maximum) {
        AfficherMessageFormat(hwnd, 3035, STYLE_REFUS, maximum);
        return 0;
    }
    return 1;
}

int SaisieParametresDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            CentrerDialogue(hDlg);
            // Cancelling restores these copies, so they are taken before the user can validate
            // anything. The two flags are saved as well, although validating leaves them alone.
            nbimagestemp = nbimages;
            anglerotationtemp = anglerotation;
            drap_animverttemp = drap_animvert;
            drap_animhoriztemp = drap_animhoriz;
            PfLimiterTexte(hDlg, ID_ANIM_NB_IMAGES, LONGUEUR_CHAMP_ANIMATION);
            PfLimiterTexte(hDlg, ID_ANIM_ANGLE, LONGUEUR_CHAMP_ANIMATION);
            montrer_entier(hDlg, ID_ANIM_NB_IMAGES, nbimages);
            montrer_entier(hDlg, ID_ANIM_ANGLE, anglerotation);
            CalculBitMap();
            montrer_entier(hDlg, ID_ANIM_MAXIMUM, NombreMaxImages());
            selectionner(hDlg, ID_ANIM_NB_IMAGES);
            return 0;  // the focus is placed
        case PF_FERMETURE:
        case PF_COMMANDE: {
            // wParam is read only for a command; the close box is turned into the cancel
            // identifier and shares its branch.
            const int id = message == PF_FERMETURE ? PF_IDANNULER : PF_BAS(wParam);
            if (id == PF_IDANNULER) {
                nbimages = nbimagestemp;
                anglerotation = anglerotationtemp;
                drap_animvert = drap_animverttemp;
                drap_animhoriz = drap_animhoriztemp;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (id != PF_IDOK) return 0;
            int nb = 0, angle = 0;
            // The conversion runs first, so nb is compared only once it holds the typed number;
            // "0" converts but is refused here.
            if (!entier_du_champ(hDlg, ID_ANIM_NB_IMAGES, &nb) || nb < 1) {
                refuser(hDlg, ID_ANIM_NB_IMAGES, 3261);
                return 1;
            }
            if (!entier_du_champ(hDlg, ID_ANIM_ANGLE, &angle)) {
                refuser(hDlg, ID_ANIM_ANGLE, 3262);
                return 1;
            }
            // VerifierNombreImages has already shown its message on failure, so only the selection
            // remains. Both globals are written after this last check, which keeps the old pair
            // intact on a refusal.
            if (!VerifierNombreImages(nb)) {
                selectionner(hDlg, ID_ANIM_NB_IMAGES);
                return 1;
            }
            nbimages = nb;
            anglerotation = angle;
            ActiverCommande(1802, PF_MENU_ACTIF);
            ActiverCommande(1803, PF_MENU_ACTIF);
            PfFinDialogue(hDlg, 1);
            return 1;
        }
        default: return 0;
    }
}
