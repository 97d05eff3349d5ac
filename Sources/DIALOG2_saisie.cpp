// The two dialogs that collect a structure: the cell parameters "PARAMRES"
// and the motif atoms "SAISIEATOME" (see DIALOG2.h).
#include <cstring>
#include <string>

#include "CP1252.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "NATURES.h"
#include "TEXTE.h"
#include "VISU2_scene.h"

namespace {

// ---------------------------------------------------------------- module state
// Index in motif of the first typed atom while the atom dialog is open: 2 in
// a relative structure (entry 1 is the lattice node of the preview), 1 in a
// real one.
int deb = 1;
// Result of the last verifier_ato of the atom dialog.
int err = 0;
// 1 while the program itself writes the type field, so that this change is
// not looked up in the database as typing would be.
int Affectation = 0;
// Name of the colour shown in the atom dialog.
char buff[35];

// Cell parameters at the opening of the parameter dialog: "Annuler" puts
// them back, so that a refused "Valider" followed by "Annuler" changes
// nothing.
struct ParametresMaille {
    float a, b, c;
    double Alpha, Beta, Gamma;
};
ParametresMaille g_ouverture{};

// Characters a length, an angle, a coordinate or a radius field takes: a
// value of six significant digits with its sign and point ("-0.123456").
constexpr int LONGUEUR_CHAMP_RESEAU = 10;
// Characters of a typed type symbol that are stored (the record has room for 5 bytes).
constexpr int LONGUEUR_SYMBOLE = 4;
// Characters of the type field looked up in the database while it is typed.
constexpr int LONGUEUR_RECHERCHE = 6;

// Size of the framed window that shows the rules of the lattice.
constexpr int INFOS_LARGEUR = 400;
constexpr int INFOS_HAUTEUR = 50;

// Rule line of each lattice (index n_res), "!=" meaning different.
const char* const LIGNE_REGLE[NB_RESEAUX + 1] = {
    "",
    "a = b = c        Alpha = Beta = Gamma = 90°",
    "a = b = c        Alpha = Beta = Gamma = 90°",
    "a = b = c        Alpha = Beta = Gamma = 90°",
    "a = b != c       Alpha = Beta = Gamma = 90°",
    "a = b != c       Alpha = Beta = Gamma = 90°",
    "a = b != c       Alpha = Beta = 90° Gamma = 120°",
    "a = b = c        Alpha = Beta = Gamma != 90°",
    "a != b != c      Alpha = Beta = Gamma = 90°",
    "a != b != c      Alpha = Beta = Gamma = 90°",
    "a != b != c      Alpha = Beta = Gamma = 90°",
    "a != b != c      Alpha = Beta = Gamma = 90°",
    "a != b != c      Alpha = Beta = 90° Gamma != 90°",
    "a != b != c      Alpha = Beta = 90° Gamma != 90°",
    "a != b != c      Alpha != Beta != Gamma != 90°",
};

// Family name (string number) of each lattice.
constexpr int CHAINE_FAMILLE[NB_RESEAUX + 1] = {
    0, 3102, 3102, 3102, 3103, 3103, 3104, 3105, 3106, 3106, 3106, 3106, 3107, 3107, 3108};

bool reseau_valide() { return n_res >= 1 && n_res <= NB_RESEAUX; }

// The fields a lattice leaves free for typing.
struct ChampsLibres {
    bool a, b, c, alpha, beta, gamma;
};
ChampsLibres champs_libres(int reseau) {
    switch (reseau) {
        case 1: case 2: case 3: return {true, false, false, false, false, false};
        case 4: case 5: case 6: return {true, false, true, false, false, false};
        case 7: return {true, false, false, true, false, false};
        case 8: case 9: case 10: case 11: return {true, true, true, false, false, false};
        case 12: case 13: return {true, true, true, false, false, true};
        case 14: return {true, true, true, true, true, true};
        default: return {true, false, false, false, false, false};
    }
}

// Places a dialog of either kind as it opens: beside the picture at the
// right edge of the screen for a relative structure, centred for a real
// one. The sizes passed include the frame (10 pixels wide), so that the
// client area keeps its template size.
void placer_dialogue(HFEN dlg) {
    int w = 0, h = 0;
    PfTailleClient(dlg, &w, &h);
    if (drap_rel == 1)
        PfDeplacerFenetre(dlg, longe - 19 - w, 40, w + 10, h + 32, 1);
    else
        PfDeplacerFenetre(dlg, (longe - w) / 2, (hauteur - h) / 2, w + 10, h + 30, 1);
}

void detruire_infos() {
    if (TempFen != nullptr && PfFenetreExiste(TempFen)) PfDetruireFenetre(TempFen);
    TempFen = nullptr;
}

// The label that names field id of the parameter dialog (101 names 109 ...).
constexpr int ECART_ETIQUETTE_RESEAU = ID_RES_A - 101;

// A length or an angle as typed (a decimal comma is a point, as in every
// value field: 99.54 or 99,54; a whole angle as before); 0 after the refusal
// of a text that is no number. Both are kept as a file keeps them.
bool lire_longueur(HFEN dlg, int id, float* v) {
    float lu = 0.0f;
    if (!LireChampReel(dlg, id, id - ECART_ETIQUETTE_RESEAU, &lu)) return false;
    *v = ValeurEnregistree(lu);
    return true;
}

bool lire_angle(HFEN dlg, int id, double* v) {
    double lu = 0.0;
    if (!LireChampReel(dlg, id, id - ECART_ETIQUETTE_RESEAU, &lu)) return false;
    *v = AngleEnregistre(lu);
    return true;
}

// ---------------------------------------------------------------- atom dialog helpers

// Number of field 115 read as an unsigned number: blanks around digits
// only; anything else (a sign, a letter, nothing) reads 0. Very large
// numbers stop at a value far above the motif capacity.
int lire_nombre_atomes(HFEN dlg) {
    char t[32];
    t[0] = '\0';
    PfTexteControle(dlg, ID_ATO_NB, t, sizeof t);
    const char* p = t;
    while (*p == ' ') ++p;
    long long n = 0;
    bool chiffre = false;
    while (*p >= '0' && *p <= '9') {
        chiffre = true;
        if (n < 1000000) n = n * 10 + (*p - '0');
        ++p;
    }
    while (*p == ' ') ++p;
    if (!chiffre || *p != '\0') return 0;
    return (int)n;
}

void ecrire_entier(HFEN dlg, int id, int valeur) {
    char t[16];
    FormaterTexte(t, sizeof t, "%d", valeur);
    PfDefinirTexteControle(dlg, id, t);
}

void selectionner_tout(HFEN dlg, int id) { PfSelectionnerTexte(dlg, id, 0, -1); }

// Blank motif entry: not yet placed.
void entree_vierge(int i) {
    if (i < 1 || i > NB_MAX_MOTIF) return;
    smotif& m = motif[i];
    m.xr = m.yr = m.zr = COORD_NON_SAISIE;
    m.rayon = 1.0f;
    m.coul = 0;
    if (PfChargerChaineFichier(3109, m.nat, TAILLE_NAT) == 0) std::strcpy(m.nat, "Inc");
}

// The motif preview of a relative structure. The preview marks the
// structure as entered for the time of its drawing; whether a structure
// exists is not the preview's to say, so the flag is put back.
void dessiner_motif(int nbato) {
    if (drap_rel != 1) return;
    const std::int32_t saisie = drap_saisie;
    aff_motif(nbato);
    drap_saisie = saisie;
}

void afficher_couleur(HFEN dlg, int code) {
    if (code < 0 || code > 7) code = 0;
    FormaterTexte(buff, sizeof buff, "%s", NomCouleur(code));
    PfDefinirTexteControle(dlg, ID_ATO_COULEUR, buff);
}

// A type symbol as stored: the symbol without its blanks (a symbol is one
// word of the structure file), at most LONGUEUR_SYMBOLE characters and never
// more than the record holds; a character is never cut in the middle.
void symbole_du_champ(const char* texte, char* nat) {
    int n = 0, caracteres = 0;
    for (const unsigned char* p = (const unsigned char*)texte; *p != 0;) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        int lg = (*p < 0x80) ? 1 : (*p >= 0xF0) ? 4 : (*p >= 0xE0) ? 3 : (*p >= 0xC0) ? 2 : 1;
        bool complet = true;
        for (int k = 1; k < lg; ++k) complet = complet && p[k] != 0;
        if (!complet || caracteres >= LONGUEUR_SYMBOLE || n + lg > TAILLE_NAT - 1) break;
        std::memcpy(nat + n, p, lg);
        n += lg;
        p += lg;
        ++caracteres;
    }
    nat[n] = '\0';
}

// The symbol shown in the type field: the record's, without the blanks
// that pad a symbol taken from the database.
void afficher_symbole(HFEN dlg, const char* nat) {
    char t[TAILLE_NAT + 1];
    std::memcpy(t, nat, TAILLE_NAT);
    t[TAILLE_NAT] = '\0';
    EnleveBlancsSymbole(t);
    Affectation = 1;
    PfDefinirTexteControle(dlg, ID_ATO_TYPE, t);
}

// Labels that name the coordinate and radius fields of the atom dialog.
constexpr int ID_ATO_NOM_X = 126, ID_ATO_NOM_Y = 127, ID_ATO_NOM_Z = 128, ID_ATO_NOM_RAYON = 129;

// Reads the fields of the atom shown into its motif entry: each coordinate
// and the radius when its field is not empty (the decimal comma is
// accepted), and the type symbol. A field that holds no number is refused
// and nothing is read: 0, and the entry is as it was.
bool lire_atome(HFEN dlg) {
    if (numtemp < 1 || numtemp > NB_MAX_MOTIF) return true;
    smotif& m = motif[numtemp];
    const int ids[4] = {ID_ATO_X, ID_ATO_Y, ID_ATO_Z, ID_ATO_RAYON};
    const int noms[4] = {ID_ATO_NOM_X, ID_ATO_NOM_Y, ID_ATO_NOM_Z, ID_ATO_NOM_RAYON};
    double lus[4];
    bool remplis[4];
    for (int k = 0; k < 4; ++k) {
        char t[64];
        t[0] = '\0';
        PfTexteControle(dlg, ids[k], t, sizeof t);
        remplis[k] = t[0] != '\0';
        if (remplis[k] && !LireChampReel(dlg, ids[k], noms[k], &lus[k])) return false;
    }
    // Kept as a file keeps them: what is drawn is what reopens.
    double* coordonnees[3] = {&m.xr, &m.yr, &m.zr};
    for (int k = 0; k < 3; ++k)
        if (remplis[k]) *coordonnees[k] = CoordonneeEnregistree(lus[k]);
    if (remplis[3]) m.rayon = ValeurEnregistree((float)lus[3]);
    char t[64];
    t[0] = '\0';
    PfTexteControle(dlg, ID_ATO_TYPE, t, sizeof t);
    symbole_du_champ(t, m.nat);
    return true;
}

bool atome_place(int i) {
    const smotif& m = motif[i];
    return m.xr != COORD_NON_SAISIE && m.yr != COORD_NON_SAISIE && m.zr != COORD_NON_SAISIE;
}

void montrer_atome(HFEN dlg) {
    ecrire_entier(dlg, ID_ATO_NUM, numatomes);
    Set_Param_atome(dlg);
}

// Field 115 changed: the new number of atoms. A count the program puts in
// place of the one typed (NB_MAX_ATOMES_SAISIS at most, 1 at least) is selected, so that
// typing goes on by replacing it.
void changer_nombre(HFEN dlg) {
    const int n = lire_nombre_atomes(dlg);
    if (n > nbato_motif) {
        if (n > NB_MAX_ATOMES_SAISIS) {
            // Refused once, naming the limit; the count before it comes back
            // (whose change notification finds nothing to do).
            AfficherMessageFormat(dlg, 3838, STYLE_REFUS, n, NB_MAX_ATOMES_SAISIS);
            ecrire_entier(dlg, ID_ATO_NB, nbato_motif);
            selectionner_tout(dlg, ID_ATO_NB);
            return;
        }
        for (int i = nbato_motif + deb; i <= n + deb - 1; ++i) entree_vierge(i);
        nbato_motif = n;
    } else if (n == nbato_motif) {
        return;
    } else if (n < 1) {
        ecrire_entier(dlg, ID_ATO_NB, 1);
        selectionner_tout(dlg, ID_ATO_NB);
        return;
    } else {
        // Fewer atoms: the dialog leaves an atom that no longer exists for
        // the last one kept.
        if (numtemp > n + deb - 1) {
            numtemp = n + deb - 1;
            numatomes = n;
            montrer_atome(dlg);
        }
        nbato_motif = n;
        // The atoms confirmed are those that remain of them.
        if (nb_saisi > n) nb_saisi = n;
    }
    // The text stays as typed, caret after it: selecting it here would make
    // the next key replace the digits typed so far ("30" would give 0).
    dessiner_motif(n);
}

// "Atome Suivant" (sens +1) and "Atome Précédent" (sens -1).
void changer_atome(HFEN dlg, int sens) {
    if (!lire_atome(dlg)) return;
    if (numatomes > nb_saisi) ++nb_saisi;
    if (atome_place(numtemp)) dessiner_motif(nb_saisi);
    // The check shows what is wrong; the move is made all the same, and
    // "Valider" checks every atom again.
    err = verifier_ato(numtemp, nb_saisi, dlg);
    if (sens > 0) {
        if (numatomes < nbato_motif) {
            ++numatomes;
            ++numtemp;
            montrer_atome(dlg);
        } else {
            AfficherMessage(dlg, 3034, STYLE_REFUS);
        }
    } else {
        if (numatomes > 1) {
            --numatomes;
            --numtemp;
            montrer_atome(dlg);
        } else {
            AfficherMessage(dlg, 3033, STYLE_REFUS);
        }
    }
    PfFocusControle(dlg, ID_ATO_X);
    selectionner_tout(dlg, ID_ATO_X);
}

void changer_couleur(HFEN dlg, int sens) {
    if (numtemp < 1 || numtemp > NB_MAX_MOTIF) return;
    std::int32_t& code = motif[numtemp].coul;
    if (code < 0 || code > 7) code = 0;
    if (sens > 0 && code < 7) ++code;
    if (sens < 0 && code > 0) --code;
    coul[numtemp] = code;
    afficher_couleur(dlg, code);
}

// The type field changed: typing looks the symbol up in the database.
void changer_type(HFEN dlg) {
    if (NatInfo.NbNat <= 0) return;
    if (Affectation == 1) {
        Affectation = 0;
        return;
    }
    char t[64];
    t[0] = '\0';
    PfTexteControle(dlg, ID_ATO_TYPE, t, sizeof t);
    // Its first characters, in the database's code page.
    std::string texte(t);
    std::size_t fin = 0;
    for (int caracteres = 0; fin < texte.size() && caracteres < LONGUEUR_RECHERCHE; ++caracteres) {
        ++fin;
        while (fin < texte.size() && ((unsigned char)texte[fin] & 0xC0) == 0x80) ++fin;
    }
    const std::string symbole = Utf8VersCp1252(texte.substr(0, fin));
    if (CherchePartiel(symbole.c_str())) MetAJourSelection(dlg);
}

void base_de_donnees(HFEN dlg) {
    PfDialogueModal("NATURE", dlg, SaisieNatureDlgProc, 0);
    if (numtemp < 1 || numtemp > NB_MAX_MOTIF) return;
    const smotif& m = motif[numtemp];
    if (m.rayon >= 0.0f)
        PfDefinirTexteControle(dlg, ID_ATO_RAYON, TexteReel(m.rayon).c_str());
    else
        PfDefinirTexteControle(dlg, ID_ATO_RAYON, "");
    afficher_symbole(dlg, m.nat);
    coul[numtemp] = m.coul;
    afficher_couleur(dlg, m.coul);
}

void annuler_atomes(HFEN dlg) {
    RecupMotif(motiftemp, nb_ato_motiftemp, numatomestemp);
    abortflag = 1;
    PfFinDialogue(dlg, 0);
}

void valider_atomes(HFEN dlg) {
    if (!lire_atome(dlg)) return;
    if (numatomes > nb_saisi) ++nb_saisi;
    dessiner_motif(nb_saisi);
    if (nb_saisi < nbato_motif && drap_saisie == 0) {
        AfficherMessage(dlg, 3032, STYLE_REFUS);
        return;
    }
    const int dernier = nbato_motif + deb - 1;
    // The atoms in order, up to the first that stops the dialog: an atom
    // never placed is told once by 3032, a typed one by its own check; the
    // dialog then shows that atom. One box, never one per atom.
    for (int i = deb; i <= dernier && i <= NB_MAX_MOTIF; ++i) {
        NormaliserSymbole(motif[i].nat);
        err = atome_place(i) ? verifier_ato(i, dernier, dlg) : -1;
        if (err == 0) continue;
        if (err < 0) AfficherMessage(dlg, 3032, STYLE_REFUS);
        numtemp = i;
        numatomes = i - deb + 1;
        montrer_atome(dlg);
        return;
    }
    // With the centring copies of the lattice, the motif must fit its table.
    if (!verifie_taille_motif(deb, nbato_motif, mode_reseau, dlg)) return;
    // and no atom may stand where the centring puts a copy of another.
    if (!verifie_centrage_motif(deb, nbato_motif, mode_reseau, dlg)) return;
    abortflag = 0;
    PfFinDialogue(dlg, 1);
}

void ouvrir_atomes(HFEN dlg) {
    const int base = ChargeNatures(dlg, 0);
    if (!base) AfficherMessage(dlg, 3031, STYLE_REFUS);

    if (drap_prem == 1) InitMotif();
    // Saved in every case, so that "Annuler" always gives back the motif
    // the dialog opened on.
    InitMotifTemp(motiftemp, &nb_ato_motiftemp, &numatomestemp);

    deb = (drap_rel == 1) ? 2 : 1;
    numtemp = numatomes + (drap_rel == 1 ? 1 : 0);
    if (numtemp < deb) numtemp = deb;
    if (numtemp > NB_MAX_MOTIF) numtemp = NB_MAX_MOTIF;
    nb_saisi = 0;
    err = 0;

    for (int id : {ID_ATO_X, ID_ATO_Y, ID_ATO_Z, ID_ATO_RAYON}) PfLimiterTexte(dlg, id, LONGUEUR_CHAMP_RESEAU);
    if (drap_saisie == 0) motif[numtemp].xr = motif[numtemp].yr = motif[numtemp].zr = 0.0f;

    ecrire_entier(dlg, ID_ATO_NB, nbato_motif);
    ecrire_entier(dlg, ID_ATO_NUM, numatomes);
    for (int id : {ID_ATO_X, ID_ATO_Y, ID_ATO_Z}) PfActiverControle(dlg, id, 0);
    Set_Param_atome(dlg);
    selectionner_tout(dlg, ID_ATO_NB);
    placer_dialogue(dlg);
    PfFocusControle(dlg, ID_ATO_RAYON);

    // Without the database no atom can be typed: the dialog closes at once,
    // as a Cancel, so that the command does not build on a motif that was
    // never entered.
    if (!base) annuler_atomes(dlg);
}

}  // namespace

// ---------------------------------------------------------------- symbols

void EnleveBlancsSymbole(char* nat) {
    int n = (int)std::strlen(nat);
    while (n > 0 && (nat[n - 1] == ' ' || nat[n - 1] == '\t')) nat[--n] = '\0';
}

void NormaliserSymbole(char* nat) {
    if (nat[0] == '\0') {
        if (PfChargerChaineFichier(3109, nat, TAILLE_NAT) == 0) std::strcpy(nat, "Inc");
        return;
    }
    for (char* p = nat; *p != '\0'; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
    if (nat[0] >= 'a' && nat[0] <= 'z') nat[0] = (char)(nat[0] - 'a' + 'A');
}

// ---------------------------------------------------------------- parameter dialog

void PoseValeurs(HFEN hDlg) {
    for (int id = ID_RES_A; id <= ID_RES_GAMMA; ++id) PfLimiterTexte(hDlg, id, LONGUEUR_CHAMP_RESEAU);

    char titre[TAILLE_BUFF];
    PfChargerChaine(3110, titre, sizeof titre);
    const std::size_t n = std::strlen(titre);
    // The lattice of the structure shown, whatever was created last.
    char nom[TAILLE_NOM_RESEAU];
    NomDuReseau(n_res, nom, (int)sizeof nom);
    FormaterTexte(titre + n, sizeof titre - n, " %s", nom);
    PfDefinirTitre(hDlg, titre);

    const float longueurs[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        if (longueurs[k] == -1.0f) continue;
        PfDefinirTexteControle(hDlg, ID_RES_A + k, TexteReel(longueurs[k]).c_str());
    }
    const double angles[3] = {Alpha, Beta, Gamma};
    for (int k = 0; k < 3; ++k) {
        if (angles[k] == -1) continue;
        PfDefinirTexteControle(hDlg, ID_RES_ALPHA + k, TexteAngle(angles[k]).c_str());
    }
}

void InvalideChamps(HFEN hDlg) {
    const ChampsLibres libres = champs_libres(n_res);
    PfActiverControle(hDlg, ID_RES_A, libres.a);
    PfActiverControle(hDlg, ID_RES_B, libres.b);
    PfActiverControle(hDlg, ID_RES_C, libres.c);
    PfActiverControle(hDlg, ID_RES_ALPHA, libres.alpha);
    PfActiverControle(hDlg, ID_RES_BETA, libres.beta);
    PfActiverControle(hDlg, ID_RES_GAMMA, libres.gamma);
    PfFocusControle(hDlg, ID_RES_A);
}

void MetAJour(HFEN hDlg) {
    char t[64];
    t[0] = '\0';
    PfTexteControle(hDlg, ID_RES_A, t, sizeof t);
    switch (n_res) {
        case 1: case 2: case 3: case 7:
            PfDefinirTexteControle(hDlg, ID_RES_B, t);
            PfDefinirTexteControle(hDlg, ID_RES_C, t);
            break;
        case 4: case 5: case 6:
            PfDefinirTexteControle(hDlg, ID_RES_B, t);
            break;
        default:
            break;
    }
    if (n_res == 7) {
        t[0] = '\0';
        PfTexteControle(hDlg, ID_RES_ALPHA, t, sizeof t);
        PfDefinirTexteControle(hDlg, ID_RES_BETA, t);
        PfDefinirTexteControle(hDlg, ID_RES_GAMMA, t);
    }
}

int RecupereValeurs(HFEN hDlg) {
    float la = 0.0f, lb = 0.0f, lc = 0.0f;
    bool lu;
    switch (n_res) {
        case 1: case 2: case 3: case 7:
            lu = lire_longueur(hDlg, ID_RES_A, &la);
            lb = lc = la;
            break;
        case 4: case 5: case 6:
            lu = lire_longueur(hDlg, ID_RES_A, &la) && lire_longueur(hDlg, ID_RES_C, &lc);
            lb = la;
            break;
        default:
            lu = lire_longueur(hDlg, ID_RES_A, &la) && lire_longueur(hDlg, ID_RES_B, &lb) &&
                 lire_longueur(hDlg, ID_RES_C, &lc);
            break;
    }
    // The angles always come from their own fields, enabled or not.
    double angles[3] = {0, 0, 0};
    for (int k = 0; k < 3 && lu; ++k) lu = lire_angle(hDlg, ID_RES_ALPHA + k, &angles[k]);
    if (!lu) return 0;
    a = la;
    b = lb;
    c = lc;
    Alpha = angles[0];
    Beta = angles[1];
    Gamma = angles[2];
    return 1;
}

void AfficheInfosSaisie() {
    detruire_infos();
    if (hwnd == nullptr || !reseau_valide()) return;
    TempFen = PfCreerControle(PF_CTL_CADRE_GRIS, "", (longe - INFOS_LARGEUR) / 2, hauteur - 110, INFOS_LARGEUR,
                              INFOS_HAUTEUR, hwnd, -1);
    if (TempFen == nullptr) return;
    char famille[TAILLE_BUFF], ligne[TAILLE_BUFF];
    PfChargerChaine(3110, ligne, sizeof ligne);
    PfChargerChaine(CHAINE_FAMILLE[n_res], famille, sizeof famille);
    const std::size_t n = std::strlen(ligne);
    FormaterTexte(ligne + n, sizeof ligne - n, " %s", famille);
    PfCreerControle(PF_CTL_TEXTE_CENTRE, ligne, 0, 5, INFOS_LARGEUR, 18, TempFen, ID_INFOS_FAMILLE);
    PfCreerControle(PF_CTL_TEXTE_CENTRE, LIGNE_REGLE[n_res], 0, 25, INFOS_LARGEUR, 18, TempFen, ID_INFOS_REGLE);
    PfAfficherFenetre(TempFen, 1);
}

int DialProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            g_ouverture = {a, b, c, Alpha, Beta, Gamma};
            PoseValeurs(hDlg);
            InvalideChamps(hDlg);
            abortflag = 0;
            placer_dialogue(hDlg);
            if (drap_rel == 1) AfficheInfosSaisie();
            return 0;  // the focus stays on field a
        case PF_FERMETURE:
        case PF_COMMANDE: {
            const int id = message == PF_FERMETURE ? PF_IDANNULER : PF_BAS(wParam);
            switch (id) {
                case ID_RES_A:
                case ID_RES_ALPHA:
                    MetAJour(hDlg);
                    return 1;
                case PF_IDOK:
                    if (RecupereValeurs(hDlg) && verifie_reseau(n_res, hDlg)) {
                        detruire_infos();
                        PfFinDialogue(hDlg, 1);
                    }
                    return 1;
                case PF_IDANNULER:
                    a = g_ouverture.a;
                    b = g_ouverture.b;
                    c = g_ouverture.c;
                    Alpha = g_ouverture.Alpha;
                    Beta = g_ouverture.Beta;
                    Gamma = g_ouverture.Gamma;
                    detruire_infos();
                    abortflag = 1;
                    PfFinDialogue(hDlg, 0);
                    return 1;
                default:
                    return 0;
            }
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------- atom dialog

void Set_Param_atome(HFEN hDlg) {
    if (numtemp < 1 || numtemp > NB_MAX_MOTIF) return;
    const smotif& m = motif[numtemp];
    const int ids[4] = {ID_ATO_X, ID_ATO_Y, ID_ATO_Z, ID_ATO_RAYON};
    const double valeurs[4] = {m.xr, m.yr, m.zr, m.rayon};
    for (int k = 0; k < 4; ++k) {
        if (valeurs[k] >= 0.0)
            PfDefinirTexteControle(hDlg, ids[k], (k < 3 ? TexteCoordonnee(valeurs[k]) : TexteReel(valeurs[k])).c_str());
        else
            PfDefinirTexteControle(hDlg, ids[k], "");
    }
    coul[numtemp] = m.coul;
    afficher_couleur(hDlg, m.coul);
    afficher_symbole(hDlg, m.nat);
    // The first typed atom stays at the origin.
    const int libre = numtemp != deb;
    for (int id : {ID_ATO_X, ID_ATO_Y, ID_ATO_Z}) PfActiverControle(hDlg, id, libre);
    selectionner_tout(hDlg, ID_ATO_X);
}

int SaisieAtomeDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            ouvrir_atomes(hDlg);
            return 0;  // the focus stays on the radius
        case PF_FERMETURE:
            annuler_atomes(hDlg);
            return 1;
        case PF_COMMANDE: {
            const int id = PF_BAS(wParam);
            const int notification = PF_HAUT(wParam);
            switch (id) {
                case ID_ATO_PLUS:
                case ID_ATO_MOINS:
                    // The count changes through its field, whose change
                    // notification applies it; "+" stops at the limit.
                    if (id == ID_ATO_MOINS || lire_nombre_atomes(hDlg) < NB_MAX_ATOMES_SAISIS)
                        ecrire_entier(hDlg, ID_ATO_NB, lire_nombre_atomes(hDlg) + (id == ID_ATO_PLUS ? 1 : -1));
                    return 1;
                case ID_ATO_NB:
                    if (notification == PF_EN_CHANGEMENT) changer_nombre(hDlg);
                    return 1;
                case ID_ATO_SUIVANT:
                    changer_atome(hDlg, +1);
                    return 1;
                case ID_ATO_PRECEDENT:
                    changer_atome(hDlg, -1);
                    return 1;
                case ID_ATO_COUL_PLUS:
                    changer_couleur(hDlg, +1);
                    return 1;
                case ID_ATO_COUL_MOINS:
                    changer_couleur(hDlg, -1);
                    return 1;
                case ID_ATO_TYPE:
                    if (notification == PF_EN_CHANGEMENT) changer_type(hDlg);
                    return 1;
                case ID_ATO_BASE:
                    base_de_donnees(hDlg);
                    return 1;
                case PF_IDOK:
                    valider_atomes(hDlg);
                    return 1;
                case PF_IDANNULER:
                    annuler_atomes(hDlg);
                    return 1;
                default:
                    return 0;
            }
        }
        default:
            return 0;
    }
}
