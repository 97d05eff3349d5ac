// Small modal dialogs of module DIALOG2: the colour choice, the radius, the
// distance, the plane and row indices, the memo of the structure and the
// about box (see DIALOG2.h).
#include <cstring>

#include "CIF.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "DIALOG2.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "SITE3.h"
#include "SYMETRIE.h"
#include "TEXTE.h"
#include "VISU2_scene.h"

namespace {

// Controls shared by the radius and distance dialogs: the label that names
// the value, and its field.
constexpr int ID_NOM_VALEUR = 101;
constexpr int ID_VALEUR = 102;

// Controls of the index dialogs, and the labels that name them.
constexpr int ID_H = 1704, ID_K = 1705, ID_L = 1706, ID_T = 1707;
constexpr int ID_U = 1708, ID_V = 1709, ID_W = 1710;
constexpr int ID_NOM_PREMIER_INDICE = 101;  // 101 names the first index, 102 the second ...
// Indices of planes and rows lie in -4..4.
constexpr int INDICE_MAX = 4;

int id_commande(PfParam wParam) { return PF_BAS(wParam); }

// A dialog left by its close box is cancelled: the procedures treat
// PF_FERMETURE as the "Annuler" button.
bool est_annulation(unsigned message, PfParam wParam) {
    return message == PF_FERMETURE || (message == PF_COMMANDE && id_commande(wParam) == PF_IDANNULER);
}

// Client size of a dialog, to place it.
void taille_client(HFEN dlg, int* lc, int* hc) {
    *lc = 0;
    *hc = 0;
    PfTailleClient(dlg, lc, hc);
}

// Reads the index fields ids[0..n-1] (label of each: etiquettes[k]; empty
// reads 0) into valeurs; 0 when one holds no whole number (refused, nothing
// read).
bool lire_indices(HFEN dlg, const int* ids, const int* etiquettes, int n, std::int32_t* valeurs) {
    std::int32_t lus[4] = {0, 0, 0, 0};
    for (int k = 0; k < n; ++k)
        if (!LireChampEntier(dlg, ids[k], etiquettes[k], &lus[k])) return false;
    for (int k = 0; k < n; ++k) valeurs[k] = lus[k];
    return true;
}

bool hors_bornes(int v) { return v < -INDICE_MAX || v > INDICE_MAX; }

// Shows a refusal of the dialog's input; the dialog stays open.
void refuser(HFEN dlg, int numero) { AfficherMessage(dlg, numero, STYLE_REFUS); }

// Puts the focus on the value field with its first 8 characters selected.
void preparer_saisie(HFEN dlg) {
    PfFocusControle(dlg, ID_VALEUR);
    PfSelectionnerTexte(dlg, ID_VALEUR, 0, 8);
}

// The colour boxes act as one choice. OterCouleur unchecks them (all of
// them: the one checked before and the one of couleurchoisie are among
// them), MarquerCouleur checks box n (123 to 130) alone.
void OterCouleur(HFEN dlg) {
    for (int id = ID_COULEUR_PREMIERE; id <= ID_COULEUR_DERNIERE; ++id) PfCocher(dlg, id, 0);
}

void MarquerCouleur(HFEN dlg, int n) {
    OterCouleur(dlg);
    if (n >= ID_COULEUR_PREMIERE && n <= ID_COULEUR_DERNIERE) PfCocher(dlg, n, 1);
}

// Appends a string-table text to dest.
void ajouter_chaine(char* dest, int taille, int numero) {
    int n = (int)std::strlen(dest);
    if (n < taille) PfChargerChaine(numero, dest + n, taille - n);
}

}  // namespace

// ---------------------------------------------------------------- colour

int SaisieCouleurDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE: {
            couleurchoisie = 0;
            MarquerCouleur(hDlg, FenCour);
            FenPrec = FenCour;
            CurCoul = couleurprec = FenCour - ID_COULEUR_PREMIERE;
            // At the right edge of the screen, beside the picture.
            int lc, hc;
            taille_client(hDlg, &lc, &hc);
            PfDeplacerFenetre(hDlg, longe - 19 - lc, 40, lc, hc + 32, 1);
            return 1;
        }
        case PF_FERMETURE:
        case PF_COMMANDE: {
            if (est_annulation(message, wParam)) {
                NouvCoul = 0;
                FenCour = FenPrec;
                couleurchoisie = couleurprec;
                abortflag = 1;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            int id = id_commande(wParam);
            if (id == PF_IDOK) {
                NouvCoul = 1;
                couleurchoisie = CurCoul;
                abortflag = 0;
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            if (id >= ID_COULEUR_PREMIERE && id <= ID_COULEUR_DERNIERE) {
                // The boxes act as one choice: the box clicked is the only
                // one checked, even when it was checked already.
                FenCour = id;
                CurCoul = couleurchoisie = id - ID_COULEUR_PREMIERE;
                MarquerCouleur(hDlg, id);
                return 1;
            }
            return 0;
        }
        default: return 0;
    }
}

int ch_coul(HFEN hDlg) {
    choixcouleur = 1;
    int r = PfDialogueModal("COLORCHOICE", hDlg, SaisieCouleurDlgProc, 0);
    if (r < 0) {
        // No dialog could be shown: nothing was chosen.
        NouvCoul = 0;
        abortflag = 1;
        couleurchoisie = FenCour - ID_COULEUR_PREMIERE;
    }
    choixcouleur = 0;
    ReAffichage();
    return couleurchoisie;
}

// ---------------------------------------------------------------- radius and distance

namespace {

// The procedure of the radius and distance dialogs, which differ by the
// value they edit, what they show at opening (the current value, or
// nothing) and their refusal of 0 (also for an empty field).
int procedure_valeur(HFEN hDlg, unsigned message, PfParam wParam, float* valeur, bool montrer, int refus) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            if (montrer)
                SetDialogueFloat(hDlg, ID_VALEUR, *valeur);
            else
                PfDefinirTexteControle(hDlg, ID_VALEUR, "");
            preparer_saisie(hDlg);
            return 0;  // the focus is placed
        case PF_FERMETURE:
        case PF_COMMANDE:
            if (est_annulation(message, wParam)) {
                abortflag = 1;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (id_commande(wParam) == PF_IDOK) {
                float lu = 0.0f;
                if (!LireChampReel(hDlg, ID_VALEUR, ID_NOM_VALEUR, &lu)) return 1;
                *valeur = lu;
                if (lu == 0.0f) {
                    refuser(hDlg, refus);
                    return 1;
                }
                abortflag = 0;
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

// Runs one of the two dialogs: 1 and *resultat = the value validated, 0
// (abortflag 1) when cancelled.
int saisir_valeur(const char* modele, PfProcDialogue procedure, const float& valeur, float* resultat) {
    if (PfDialogueModal(modele, hwnd, procedure, 0) == 1) {
        *resultat = valeur;
        return 1;
    }
    abortflag = 1;
    return 0;
}

}  // namespace

int SaisieRayonDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    return procedure_valeur(hDlg, message, wParam, &NouveauRayon, true, 3036);
}

int SaisieDuRayon(float* Rayon) {
    NouveauRayon = *Rayon;
    return saisir_valeur("SAISIERAYON", SaisieRayonDlgProc, NouveauRayon, Rayon);
}

int SaisieDistanceDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    return procedure_valeur(hDlg, message, wParam, &NouvelleDistance, false, 3037);
}

int SaisieDeLaDistance(float* Distance) {
    return saisir_valeur("SAISIEDISTANCE", SaisieDistanceDlgProc, NouvelleDistance, Distance);
}

// ---------------------------------------------------------------- neighbour tolerance

namespace {

constexpr int ID_TOLERANCE_LONGUEUR = 103, ID_TOLERANCE_POURCENTAGE = 104;
float tolerance_saisie = 0.0f;
std::int32_t pourcentage_saisi = 0;

int SaisieToleranceDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            SetDialogueFloat(hDlg, ID_VALEUR, tolerance_saisie);
            PfCocher(hDlg, ID_TOLERANCE_LONGUEUR, pourcentage_saisi ? 0 : 1);
            PfCocher(hDlg, ID_TOLERANCE_POURCENTAGE, pourcentage_saisi ? 1 : 0);
            preparer_saisie(hDlg);
            return 0;  // the focus is placed
        case PF_FERMETURE:
        case PF_COMMANDE:
            if (est_annulation(message, wParam)) {
                abortflag = 1;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (id_commande(wParam) == PF_IDOK) {
                float lu = 0.0f;
                if (!LireChampReel(hDlg, ID_VALEUR, ID_NOM_VALEUR, &lu)) return 1;
                lu = ValeurEnregistree(lu);
                const int pourcentage = PfEstCoche(hDlg, ID_TOLERANCE_POURCENTAGE) ? 1 : 0;
                if (!TolerancePermise(lu, pourcentage)) {
                    refuser(hDlg, pourcentage ? 3611 : 3610);
                    return 1;
                }
                tolerance_saisie = lu;
                pourcentage_saisi = pourcentage;
                abortflag = 0;
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

}  // namespace

int SaisieToleranceVoisins(float* valeur, std::int32_t* pourcentage) {
    tolerance_saisie = *valeur;
    pourcentage_saisi = *pourcentage;
    if (PfDialogueModal("TOLERANCEVOISINS", hwnd, SaisieToleranceDlgProc, 0) != 1) {
        abortflag = 1;
        return 0;
    }
    *valeur = tolerance_saisie;
    *pourcentage = pourcentage_saisi;
    return 1;
}

// ---------------------------------------------------------------- indices

int SaisieHkltDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            for (int id = ID_H; id <= ID_T; ++id) PfDefinirTexteControle(hDlg, id, "");
            return 1;
        case PF_FERMETURE:
        case PF_COMMANDE:
            if (est_annulation(message, wParam)) {
                abortflag = 1;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (id_commande(wParam) == PF_IDOK) {
                // The indices are kept even when refused by a check below
                // (not when a field holds no whole number: nothing is read).
                const int ids[4] = {ID_H, ID_K, ID_L, ID_T};
                const int noms[4] = {ID_NOM_PREMIER_INDICE, ID_NOM_PREMIER_INDICE + 1, ID_NOM_PREMIER_INDICE + 2,
                                     ID_NOM_PREMIER_INDICE + 3};
                std::int32_t lus[4];
                if (!lire_indices(hDlg, ids, noms, 4, lus)) return 1;
                h = lus[0];
                k = lus[1];
                l = lus[2];
                t = lus[3];
                if (h == 0 && k == 0 && l == 0) {
                    refuser(hDlg, 3038);
                    return 1;
                }
                if (hors_bornes(h) || hors_bornes(k) || hors_bornes(l) || hors_bornes(t)) {
                    refuser(hDlg, 3039);
                    return 1;
                }
                abortflag = 0;
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

void SaisieHKLT() {
    if (PfDialogueModal("SAISIEHKLT", hwnd, SaisieHkltDlgProc, 0) != 1) abortflag = 1;
}

int SaisieUVWDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            for (int id = ID_U; id <= ID_W; ++id) PfDefinirTexteControle(hDlg, id, "");
            return 1;
        case PF_FERMETURE:
        case PF_COMMANDE:
            if (est_annulation(message, wParam)) {
                abortflag = 1;
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            if (id_commande(wParam) == PF_IDOK) {
                const int ids[3] = {ID_U, ID_V, ID_W};
                const int noms[3] = {ID_NOM_PREMIER_INDICE, ID_NOM_PREMIER_INDICE + 1, ID_NOM_PREMIER_INDICE + 2};
                std::int32_t lus[3];
                if (!lire_indices(hDlg, ids, noms, 3, lus)) return 1;
                tu = lus[0];
                tv = lus[1];
                tw = lus[2];
                if (tu == 0 && tv == 0 && tw == 0) {
                    refuser(hDlg, 3040);
                    return 1;
                }
                if (hors_bornes(tu) || hors_bornes(tv) || hors_bornes(tw)) {
                    refuser(hDlg, 3039);
                    return 1;
                }
                abortflag = 0;
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

void SaisieUVW() {
    if (PfDialogueModal("SAISIEUVW", hwnd, SaisieUVWDlgProc, 0) != 1) abortflag = 1;
}

// ---------------------------------------------------------------- memo

namespace {

constexpr int ID_MEMO_LISTE = 120;

// "prefixe" followed by a value already formatted.
void texte_memo(HFEN dlg, int id, const char* prefixe, const char* valeur) {
    char texte[TAILLE_BUFF];
    FormaterTexte(texte, sizeof texte, "%s%s", prefixe, valeur);
    PfDefinirTexteControle(dlg, id, texte);
}

void reel_memo(HFEN dlg, int id, const char* prefixe, float v) {
    char valeur[64];
    FormaterTexte(valeur, sizeof valeur, "%s", TexteReel(v).c_str());
    texte_memo(dlg, id, prefixe, valeur);
}

void entier_memo(HFEN dlg, int id, const char* prefixe, int v) {
    char valeur[16];
    FormaterTexte(valeur, sizeof valeur, "%d", v);
    texte_memo(dlg, id, prefixe, valeur);
}

// "string numero" followed by a value.
void chaine_entier_memo(HFEN dlg, int id, int numero, int v) {
    char prefixe[TAILLE_BUFF];
    prefixe[0] = '\0';
    ajouter_chaine(prefixe, sizeof prefixe, numero);
    entier_memo(dlg, id, prefixe, v);
}

void remplir_memo(HFEN dlg) {
    char texte[TAILLE_BUFF];

    texte[0] = '\0';
    ajouter_chaine(texte, sizeof texte, drap_rel == 1 ? 3111 : 3112);
    PfDefinirTexteControle(dlg, 100, texte);

    texte[0] = '\0';
    ajouter_chaine(texte, sizeof texte, 3110);
    std::strcat(texte, " ");
    if (n_res >= 1 && n_res <= 14) ajouter_chaine(texte, sizeof texte, 3112 + n_res);
    PfDefinirTexteControle(dlg, 101, texte);

    reel_memo(dlg, 102, "a = ", a);
    reel_memo(dlg, 103, "b = ", b);
    reel_memo(dlg, 104, "c = ", c);
    texte_memo(dlg, 105, "Alpha = ", TexteAngle(Alpha).c_str());
    texte_memo(dlg, 106, "Beta = ", TexteAngle(Beta).c_str());
    texte_memo(dlg, 107, "Gamma = ", TexteAngle(Gamma).c_str());

    char motif_de[TAILLE_BUFF] = "", atomes[TAILLE_BUFF] = "";
    ajouter_chaine(motif_de, sizeof motif_de, 3127);
    ajouter_chaine(atomes, sizeof atomes, 3128);
    FormaterTexte(texte, sizeof texte, "%s %d %s", motif_de, (int)nbato_motif, atomes);
    PfDefinirTexteControle(dlg, 108, texte);

    PfListeVider(dlg, ID_MEMO_LISTE);
    int n = nbato_motif;
    if (n > NB_MAX_MOTIF) n = NB_MAX_MOTIF;
    for (int i = 1; i <= n; ++i) {
        char num[16], x[64], y[64], z[64], r[64];
        FormaterTexte(num, sizeof num, "%3d", i);
        FormaterTexte(x, sizeof x, "%s", TexteCoordonnee(motif[i].xr).c_str());
        FormaterTexte(y, sizeof y, "%s", TexteCoordonnee(motif[i].yr).c_str());
        FormaterTexte(z, sizeof z, "%s", TexteCoordonnee(motif[i].zr).c_str());
        FormaterTexte(r, sizeof r, "%s", TexteReel(motif[i].rayon).c_str());
        char nat[TAILLE_NAT + 1];
        std::memcpy(nat, motif[i].nat, TAILLE_NAT);
        nat[TAILLE_NAT] = '\0';
        FormaterTexte(texte, sizeof texte, "  %s     %9s %9s  %9s %9s    %-8s", num, x, y, z, r, nat);
        PfListeAjouter(dlg, ID_MEMO_LISTE, texte);
    }

    texte[0] = '\0';
    ajouter_chaine(texte, sizeof texte, 3129);
    PfDefinirTexteControle(dlg, 115, texte);
    chaine_entier_memo(dlg, 116, 3130, phi);
    chaine_entier_memo(dlg, 117, 3131, teta);
    entier_memo(dlg, 118, "Zoom = ", zoompos);
}

}  // namespace

int AideMemoire(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            CentrerDialogue(hDlg);
            remplir_memo(hDlg);
            return 1;
        case PF_FERMETURE:
            PfFinDialogue(hDlg, 1);
            return 1;
        case PF_COMMANDE:
            if (id_commande(wParam) == PF_IDOK || id_commande(wParam) == PF_IDANNULER) {
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

void DoAideMemo() { PfDialogueModal("AIDEMEMO", hwnd, AideMemoire, 0); }

// ---------------------------------------------------------------- about box

int AboutDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE: {
            char texte[TAILLE_BUFF];
            PfChargerChaine(2000, texte, sizeof texte);
            PfDefinirTexteControle(hDlg, 100, texte);
            PfChargerChaine(3810, texte, sizeof texte);
            PfDefinirTexteControle(hDlg, 101, texte);
            char format[TAILLE_BUFF];
            PfChargerChaine(3811, format, sizeof format);
            FormaterTexte(texte, sizeof texte, format, PfVersionPlateforme(), VersionGemmi(), VersionSpglib());
            PfDefinirTexteControle(hDlg, 102, texte);
            CentrerDialogue(hDlg);
            return 1;
        }
        case PF_PEINTURE: {
            // The picture at its own size, centred across the client area,
            // 10 pixels below its top.
            HSURF s = PfDebutPeinture(hDlg);
            if (s) {
                int lc, hc, li = 0, hi = 0;
                taille_client(hDlg, &lc, &hc);
                if (PfTailleImage(IMAGE_APROPOS, &li, &hi)) PfDessinerImage(s, (lc - li) / 2, 10, IMAGE_APROPOS);
                PfFinPeinture(hDlg, s);
            }
            return 1;
        }
        case PF_FERMETURE:
            PfFinDialogue(hDlg, 1);
            return 1;
        case PF_COMMANDE:
            if (id_commande(wParam) == PF_IDOK || id_commande(wParam) == PF_IDANNULER) {
                PfFinDialogue(hDlg, 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

void DoApropos() { PfDialogueModal("ABOUT", hwnd, AboutDlgProc, 0); }
