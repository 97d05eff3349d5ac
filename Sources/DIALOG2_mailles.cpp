// The cells dialog of module DIALOG2: the counts of cells of the block along
// a, b and c (see DIALOG2.h and BLOC.h).
#include "BLOC.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "MESSAGES.h"
#include "TEXTE.h"

namespace {

// The three fields and the labels that name them.
constexpr int ID_COMPTE[3] = {1431, 1432, 1433};
// Index k means the same axis here, in ID_COMPTE, in AXES and in the local counts n.
constexpr int ID_NOM_COMPTE[3] = {101, 102, 103};
constexpr int MSG_COMPTE_REFUSE = 4101;
constexpr const char* AXES[3] = {"a", "b", "c"};

// Working copy of the open dialog, set by SaisieMailles before the modal call and null again after
// it; the procedure dereferences it unchecked.
Bloc* bloc_saisi = nullptr;

bool annule(unsigned message, PfParam wParam) {
    return message == PF_FERMETURE || (message == PF_COMMANDE && PF_BAS(wParam) == PF_IDANNULER);
}

int MaillesDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE: {
            const int n[3] = {bloc_saisi->na, bloc_saisi->nb, bloc_saisi->nc};
            for (int k = 0; k < 3; ++k) {
                char texte[16];
                FormaterTexte(texte, sizeof texte, "%d", n[k]);
                PfDefinirTexteControle(hDlg, ID_COMPTE[k], texte);
            }
            return 1;
        }
        case PF_FERMETURE:
        case PF_COMMANDE:
            if (annule(message, wParam)) {
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (PF_BAS(wParam) == PF_IDOK) {
                // All three counts are gathered here first, so a refusal on c leaves the block as
                // it was even when a and b were valid.
                std::int32_t n[3];
                for (int k = 0; k < 3; ++k) {
                    // The reader has already shown its message and selected the field; returning 1
                    // without ending the dialog keeps it open.
                    if (!LireChampEntier(hDlg, ID_COMPTE[k], ID_NOM_COMPTE[k], &n[k])) return 1;
                    // An empty field reads as 0 and is therefore refused here, by the lower bound.
                    if (n[k] < 1 || n[k] > BLOC_MAILLES_MAX) {
                        AfficherMessageFormat(hDlg, MSG_COMPTE_REFUSE, STYLE_REFUS, AXES[k], BLOC_MAILLES_MAX);
                        PfFocusControle(hDlg, ID_COMPTE[k]);
                        PfSelectionnerTexte(hDlg, ID_COMPTE[k], 0, -1);
                        return 1;
                    }
                }
                *bloc_saisi = Bloc{n[0], n[1], n[2]};
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

}  // namespace

int SaisieMailles(Bloc* bloc) {
    // The dialog edits this copy, and *bloc receives it only after a confirmation.
    Bloc saisi = *bloc;
    bloc_saisi = &saisi;
    const int r = PfDialogueModal("MAILLES", hwnd, MaillesDlgProc, 0);
    bloc_saisi = nullptr;
    // Only the 1 given on confirmation counts as success; any other result is treated as a cancel.
    if (r != 1) {
        abortflag = 1;
        return 0;
    }
    abortflag = 0;
    *bloc = saisi;
    return 1;
}
