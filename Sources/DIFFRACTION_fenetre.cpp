// The window of the X-ray powder pattern (see DIFFRACTION_fenetre.h).
#include "DIFFRACTION_fenetre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CREATION.h"
#include "CRISTAL_courant.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "PLAN2.h"
#include "TEXTE.h"

namespace {

// Posted to the window after a rebuild of the structure.
constexpr unsigned MSG_RECALCULER = PF_UTILISATEUR + 70;
// proc_dialogue registers proc_trace under this name, then creates the plot as a child of the
// dialog with it.
constexpr const char* CLASSE_TRACE = "Trace Diffraction";

// Message and text numbers.
constexpr int TXT_TITRE = 3660, MSG_TYPE_SANS_ELEMENT = 3661, MSG_TROP_DE_REFLEXIONS = 3662, MSG_LONGUEUR_ONDE = 3663,
              MSG_DOMAINE = 3664, MSG_B = 3665, MSG_LARGEUR = 3666, MSG_SANS_ATOME = 3667,
              MSG_MAILLE_PLATE = 3668, TXT_COLONNES_RAIES = 3669, TXT_COLONNES_EXTINCTIONS = 3670,
              TXT_CENTRAGE = 3671, TXT_MOTIF = 3672, TXT_SURVOL = 3673, TXT_RESUME = 3674, TXT_AXE_X = 3675,
              TXT_AXE_Y = 3676, TXT_FILTRE_CSV = 3677, TXT_FILTRE_PNG = 3678, TXT_FILTRE_SVG = 3679,
              TXT_TITRE_CSV = 3680, TXT_TITRE_IMAGE = 3681, TXT_AUCUNE_RAIE = 3682, MSG_IMAGE_NON_FAITE = 3295;

// The window and what it shows. The conditions and options stay from one
// opening to the next.
HFEN g_dlg = nullptr;
// Child window of g_dlg that holds the plot. It goes back to null with the dialog, so code that
// may run without it tests it before asking for a redraw.
HFEN g_trace = nullptr;
// lire_champs replaces it as a whole, once the typed values have passed their tests, so the
// drawing and the hit test can count on a minimum below the maximum.
ConditionsDiffraction g_conditions;
int g_anode = 0;            // index in ANODES, -1: a wavelength typed in
double g_largeur = DIFF_LARGEUR_DEFAUT;
bool g_profil = false, g_quatre_indices = false, g_extinctions = false;
// The pattern shown. g_survolee and the rows of the table are indices into its lists, so code that
// replaces it must also set g_survolee back to -1.
DiagrammeDiffraction g_diagramme;
int g_generation = 0;       // counts the patterns computed (the profile drawn last is kept for it)
int g_survolee = -1;        // line under the cursor
std::string g_resume;       // what the status text shows when no line is hovered
bool g_remplissage = false; // the program itself is setting the edits

int holoedrie_du_reseau(int reseau) {
    switch (reseau) {
        case RES_CUBIQUE_P: case RES_CUBIQUE_I: case RES_CUBIQUE_F: return HOLOEDRIE_CUBIQUE;
        case RES_QUADRATIQUE_P: case RES_QUADRATIQUE_I: return HOLOEDRIE_QUADRATIQUE;
        case RES_HEXAGONAL_P: return HOLOEDRIE_HEXAGONAL;
        case RES_RHOMBOEDRIQUE_P: return HOLOEDRIE_RHOMBOEDRIQUE;
        case RES_ORTHORHOMBIQUE_P: case RES_ORTHORHOMBIQUE_C: case RES_ORTHORHOMBIQUE_I:
        case RES_ORTHORHOMBIQUE_F: return HOLOEDRIE_ORTHORHOMBIQUE;
        case RES_MONOCLINIQUE_P: case RES_MONOCLINIQUE_C: return HOLOEDRIE_MONOCLINIQUE;
        default: return HOLOEDRIE_TRICLINIQUE;
    }
}

// The crystal of the current structure: its cell, its centring, the typed
// atoms of the motif that are not fictitious with the element of their
// type. Returns 0, or the motif atom (1-based) whose type names no element.
int lire_cristal(CristalDiffraction* c) {
    c->maille = MailleCourante();
    c->centrage = mode_reseau;
    c->holoedrie = holoedrie_du_reseau(n_res);
    c->atomes.clear();
    // The motif is numbered from 1, which leaves 0 free to mean that every type was understood.
    const int n = std::min<int>(nbato_motif, NB_MAX_MOTIF);
    for (int i = 1; i <= n; ++i) {
        const smotif& m = motif[i];
        // A fictitious atom is passed over before its symbol is looked up, so its type need not
        // name an element. A motif made only of such atoms gives an empty list, which
        // CalculerDiagramme answers with DIFFRACTION_SANS_ATOME.
        if (EstFictif(m)) continue;
        const int numero = ElementDuSymbole(m.nat);
        // The crystal is only partly filled at this point: a caller that gets a number other than
        // 0 must not compute with it.
        if (numero == 0) return i;
        // A file keeps three decimals: 0.333 is the third that a hexagonal
        // motif means, and the extinctions it makes are exact.
        c->atomes.push_back({AjusterSixieme(m.xr), AjusterSixieme(m.yr), AjusterSixieme(m.zr), numero});
    }
    return 0;
}

// The text of what prevents the pattern, for a result of CalculerDiagramme.
std::string probleme_du_calcul(int resultat) {
    switch (resultat) {
        case DIFFRACTION_OK: return std::string();
        case DIFFRACTION_SANS_ATOME: return TexteMessage(MSG_SANS_ATOME);
        case DIFFRACTION_MAILLE_PLATE: return TexteMessage(MSG_MAILLE_PLATE);
        case DIFFRACTION_TROP_DE_REFLEXIONS: return FormaterMessage(MSG_TROP_DE_REFLEXIONS, NB_MAX_REFLEXIONS);
        // DIFFRACTION_CONDITIONS ends here with the text about the range; the wavelength and B
        // have texts of their own in lire_champs, which tests them before the computation.
        default: return FormaterMessage(MSG_DOMAINE, DEUX_THETA_BORNE_MIN, DEUX_THETA_BORNE_MAX);
    }
}

// Computes the pattern of the current structure into g_diagramme. Returns
// "" or the text of what prevents it.
std::string calculer() {
    // Counted even if the computation then fails. DessinerDiagramme compares this number with the
    // one its kept profile was made for, and an unchanged number would let it draw the curve of an
    // earlier pattern.
    ++g_generation;
    // Emptied before the structure is read, so that each early return leaves no lines of a former
    // structure on show.
    g_diagramme = DiagrammeDiffraction();
    g_survolee = -1;
    CristalDiffraction cristal;
    const int inconnu = lire_cristal(&cristal);
    if (inconnu != 0) return FormaterMessage(MSG_TYPE_SANS_ELEMENT, inconnu, motif[inconnu].nat);
    return probleme_du_calcul(CalculerDiagramme(cristal, g_conditions, &g_diagramme));
}

// The format must hold a single conversion, for a double, and its result must fit in 64 bytes with
// the final zero.
std::string nombre(const char* format, double v) {
    char texte[64];
    FormaterTexte(texte, sizeof texte, format, v);
    return texte;
}

// ---------------------------------------------------------------- the fields

// A number typed in an edit, within [min, max]. Returns 1 and sets *v.
int lire_nombre(int id, double min, double max, double* v) {
    char texte[64];
    PfTexteControle(g_dlg, id, texte, sizeof texte);
    if (!EstReelSaisi(texte)) return 0;
    const double x = ConvertirReel(texte);
    // Written as a negated test so that a NaN, for which both comparisons are false, is refused as
    // well. The bounds themselves are accepted: for 2-theta 170 passes and 170.1 does not. *v
    // keeps its value on refusal.
    if (!(x >= min && x <= max)) return 0;
    *v = x;
    return 1;
}

// The conditions and options typed in the window. Returns "" and sets
// them, or the text of the first value out of its bounds (nothing changes).
std::string lire_champs() {
    ConditionsDiffraction c;
    double largeur = g_largeur;
    if (!lire_nombre(ID_DIFF_LONGUEUR_ONDE, LONGUEUR_ONDE_MIN, LONGUEUR_ONDE_MAX, &c.longueur_onde))
        return FormaterMessage(MSG_LONGUEUR_ONDE, LONGUEUR_ONDE_MIN, LONGUEUR_ONDE_MAX);
    // The two ends have the same bounds, so their order needs a test of its own: 60 to 20, or 40
    // to 40, is refused with the same text. The drawing divides by the difference between them.
    if (!lire_nombre(ID_DIFF_MIN, DEUX_THETA_BORNE_MIN, DEUX_THETA_BORNE_MAX, &c.deux_theta_min) ||
        !lire_nombre(ID_DIFF_MAX, DEUX_THETA_BORNE_MIN, DEUX_THETA_BORNE_MAX, &c.deux_theta_max) ||
        !(c.deux_theta_min < c.deux_theta_max))
        return FormaterMessage(MSG_DOMAINE, DEUX_THETA_BORNE_MIN, DEUX_THETA_BORNE_MAX);
    if (!lire_nombre(ID_DIFF_B, 0.0, B_MAX, &c.B)) return FormaterMessage(MSG_B, B_MAX);
    if (!lire_nombre(ID_DIFF_LARGEUR, DIFF_LARGEUR_MIN, DIFF_LARGEUR_MAX, &largeur))
        return FormaterMessage(MSG_LARGEUR, DIFF_LARGEUR_MIN, DIFF_LARGEUR_MAX);
    // Reached only with every number valid. The check boxes are read here too, so a click on one
    // of them takes effect only while the typed numbers are all within bounds.
    g_conditions = c;
    g_largeur = largeur;
    g_profil = PfEstCoche(g_dlg, ID_DIFF_PROFIL) != 0;
    g_quatre_indices = PfEstCoche(g_dlg, ID_DIFF_HKIL) != 0;
    g_extinctions = PfEstCoche(g_dlg, ID_DIFF_EXTINCTIONS) != 0;
    return std::string();
}

// Writes the kept state into the controls of a dialog just created. g_remplissage stays up
// meanwhile: a text set by the program may be notified like a typed one, and proc_dialogue would
// then read fields not yet filled and take the wavelength for one typed in.
void remplir_champs() {
    g_remplissage = true;
    for (int i = 0; i < NB_ANODES; ++i) PfCocher(g_dlg, ID_DIFF_ANODE + i, g_anode == i);
    PfCocher(g_dlg, ID_DIFF_AUTRE, g_anode < 0);
    PfDefinirTexteControle(g_dlg, ID_DIFF_LONGUEUR_ONDE, nombre("%.5f", g_conditions.longueur_onde).c_str());
    PfDefinirTexteControle(g_dlg, ID_DIFF_MIN, nombre("%g", g_conditions.deux_theta_min).c_str());
    PfDefinirTexteControle(g_dlg, ID_DIFF_MAX, nombre("%g", g_conditions.deux_theta_max).c_str());
    PfDefinirTexteControle(g_dlg, ID_DIFF_B, nombre("%g", g_conditions.B).c_str());
    PfDefinirTexteControle(g_dlg, ID_DIFF_LARGEUR, nombre("%g", g_largeur).c_str());
    PfCocher(g_dlg, ID_DIFF_PROFIL, g_profil);
    PfCocher(g_dlg, ID_DIFF_HKIL, g_quatre_indices);
    PfCocher(g_dlg, ID_DIFF_EXTINCTIONS, g_extinctions);
    // Four indices have a meaning on hexagonal axes only. The box is disabled but its check is
    // kept, which is why IndicesFamille tests the lattice again.
    PfActiverControle(g_dlg, ID_DIFF_HKIL, n_res == RES_HEXAGONAL_P);
    g_remplissage = false;
}

// ---------------------------------------------------------------- texts of the lines

std::string familles_de(const RaieDiffraction& r, int quoi) {
    // quoi chooses the column: 0 for the indices, 1 for the multiplicities, any other value for
    // |F|. The families come in the same order in all three, so the parts of the cells correspond:
    // in a cubic cell, (5 1 1) and (3 3 3) share one d, and their multiplicities 24 and 8 stand at
    // the same places as their indices.
    std::string s;
    for (const FamilleDiffraction& f : r.familles) {
        if (!s.empty()) s += " / ";
        if (quoi == 0) s += IndicesFamille(f.h, f.k, f.l, g_quatre_indices);
        else if (quoi == 1) s += std::to_string(f.multiplicite);
        else s += nombre("%.2f", f.module_F);
    }
    return s;
}

// The text for the centring has a place for its letter, filled with the one of the current
// structure. Any reason other than EXTINCTION_CENTRAGE reads as the motif's.
std::string raison_de(const ExtinctionDiffraction& x) {
    if (x.raison != EXTINCTION_CENTRAGE) return TexteMessage(TXT_MOTIF);
    char texte[TAILLE_BUFF];
    FormaterTexte(texte, sizeof texte, TexteMessage(TXT_CENTRAGE).c_str(), mode_reseau);
    return texte;
}

// The rows of the table, cells separated by sep: the lines, or the extinctions.
std::vector<std::string> lignes_tableau(char sep, bool extinctions) {
    // Row 0 holds the titles and row i + 1 the entry i of the list in g_diagramme. The table, the
    // clipboard and the CSV file are all built from these rows, and a double click in the table
    // relies on this order to find its entry.
    std::vector<std::string> r;
    std::string titres = TexteMessage(extinctions ? TXT_COLONNES_EXTINCTIONS : TXT_COLONNES_RAIES);
    // The string table separates the titles by semicolons.
    std::replace(titres.begin(), titres.end(), ';', sep);
    r.push_back(titres);
    const std::string s(1, sep);
    if (extinctions) {
        for (const ExtinctionDiffraction& x : g_diagramme.extinctions)
            r.push_back(nombre("%.3f", x.deux_theta) + s + nombre("%.4f", x.d) + s +
                        IndicesFamille(x.h, x.k, x.l, g_quatre_indices) + s + std::to_string(x.multiplicite) + s +
                        raison_de(x));
    } else {
        for (const RaieDiffraction& raie : g_diagramme.raies)
            r.push_back(nombre("%.3f", raie.deux_theta) + s + nombre("%.4f", raie.d) + s + familles_de(raie, 0) + s +
                        familles_de(raie, 1) + s + familles_de(raie, 2) + s + nombre("%.1f", raie.intensite));
    }
    return r;
}

// lignes[0] exists even for an empty pattern, since lignes_tableau puts the titles first; they
// define the columns and the other rows follow.
void remplir_tableau() {
    const std::vector<std::string> lignes = lignes_tableau('\t', g_extinctions);
    PfTableauColonnes(g_dlg, ID_DIFF_TABLEAU, lignes[0].c_str());
    for (std::size_t i = 1; i < lignes.size(); ++i) PfTableauAjouter(g_dlg, ID_DIFF_TABLEAU, lignes[i].c_str());
}

void montrer_etat() {
    std::string texte = g_resume;
    // Both ends are tested, so an index that no longer fits the pattern shows the summary and
    // reads no line.
    if (g_survolee >= 0 && g_survolee < (int)g_diagramme.raies.size()) {
        const RaieDiffraction& r = g_diagramme.raies[g_survolee];
        std::string familles;
        for (const FamilleDiffraction& f : r.familles) {
            if (!familles.empty()) familles += ", ";
            familles += IndicesFamille(f.h, f.k, f.l, g_quatre_indices) + " ×" + std::to_string(f.multiplicite);
        }
        char ligne[TAILLE_BUFF * 2];
        FormaterTexte(ligne, sizeof ligne, TexteMessage(TXT_SURVOL).c_str(), r.deux_theta, r.d, familles.c_str(),
                      r.intensite);
        texte = ligne;
    }
    PfDefinirTexteControle(g_dlg, ID_DIFF_ETAT, texte.c_str());
}

// Reads the fields, computes and shows everything again.
void mettre_a_jour() {
    if (g_dlg == nullptr) return;
    std::string probleme = lire_champs();
    if (probleme.empty()) probleme = calculer();
    else {
        // calculer empties the pattern itself, but it is not called when a field is refused;
        // without this the former lines would stay under the error text. g_generation need not
        // change: an empty pattern makes DessinerDiagramme drop its kept profile.
        g_diagramme = DiagrammeDiffraction();
        g_survolee = -1;
    }
    if (!probleme.empty()) {
        // A problem goes to the status text and not to a message box, because this runs at each
        // keystroke in a field. With a minimum of 5, typing 120 as the maximum passes through 1,
        // which is refused for a moment.
        g_resume = probleme;
    } else if (g_diagramme.raies.empty()) {
        g_resume = TexteMessage(TXT_AUCUNE_RAIE);
    } else {
        char texte[TAILLE_BUFF * 2];
        FormaterTexte(texte, sizeof texte, TexteMessage(TXT_RESUME).c_str(), (int)g_diagramme.raies.size(),
                      (int)g_diagramme.extinctions.size());
        g_resume = texte;
    }
    // The structure may have changed lattice while the window was open, so this is set again at
    // each update and not only by remplir_champs.
    PfActiverControle(g_dlg, ID_DIFF_HKIL, n_res == RES_HEXAGONAL_P);
    // The caption names the structure whose pattern it is.
    std::string titre = TexteMessage(TXT_TITRE);
    if (Libelle[0] != '\0') titre += std::string(" - ") + Libelle;
    PfDefinirTitre(g_dlg, titre.c_str());
    // These come last because they read what the steps above have set: the pattern, the options,
    // the hovered line and g_resume.
    remplir_tableau();
    montrer_etat();
    if (g_trace) PfInvalider(g_trace, 0);
}

// ---------------------------------------------------------------- the link to the crystal

void tracer_plan(int h, int k, int l) {
    // Common path of the double clicks on the plot and in the table.
    plan_par_famille(h, k, l);
}

// The line whose stick is nearest the column x, within DIFF_PROXIMITE; -1.
int raie_en(int x) {
    int largeur = 0, hauteur = 0;
    PfTailleClient(g_trace, &largeur, &hauteur);
    // The distance is in pixels. Starting one above DIFF_PROXIMITE lets a stick at exactly that
    // distance count, and the strict comparison below keeps the first of two lines equally near,
    // the one of smaller 2-theta.
    int meilleure = -1, ecart = DIFF_PROXIMITE + 1;
    for (int i = 0; i < (int)g_diagramme.raies.size(); ++i) {
        const int e = std::abs(PixelDeuxTheta(g_diagramme.raies[i].deux_theta, g_conditions.deux_theta_min,
                                              g_conditions.deux_theta_max, largeur) - x);
        if (e < ecart) {
            ecart = e;
            meilleure = i;
        }
    }
    return meilleure;
}

void survoler(int raie) {
    // The plot calls this at each move of the cursor; without this return each move would redraw
    // it, even along the same line.
    if (raie == g_survolee) return;
    g_survolee = raie;
    montrer_etat();
    if (g_trace) PfInvalider(g_trace, 0);
}

// ---------------------------------------------------------------- exports

// The save dialog for one kind of file; "" when cancelled. The current
// folder stays the structure's.
std::string choisir_fichier(int libelle, const char* motif_fichier, const char* extension, int titre) {
    // The filter is a label and a pattern, each ended by a zero, then one more zero that closes
    // the list. The zeros are appended as characters because appending a literal stops at its
    // first zero.
    std::string filtres = TexteMessage(libelle);
    filtres += '\0';
    filtres += motif_fichier;
    filtres += '\0';
    filtres += '\0';
    std::string propose = Libelle;
    // Only the last extension goes, and a dot in first place is not taken for one: "a.b.str"
    // proposes "a.b", while ".str" is kept whole. An empty name becomes "diffraction".
    const std::size_t point = propose.rfind('.');
    if (point != std::string::npos && point > 0) propose.erase(point);
    if (propose.empty()) propose = "diffraction";
    propose += extension;
    char chemin[1024];
    // This buffer holds the proposed name on entry and the chosen path on return. A name too long
    // for it is cut at 1023 characters.
    std::snprintf(chemin, sizeof chemin, "%s", propose.c_str());
    // A named string, because d.titre points into it until the dialog returns; a temporary would
    // be gone at the end of its statement. filtres is kept for the same reason.
    const std::string titre_dialogue = TexteMessage(titre);
    PfDialogueFichier d{};
    d.proprietaire = g_dlg;
    d.filtres = filtres.c_str();
    d.filtre = 1;
    d.titre = titre_dialogue.c_str();
    d.chemin = chemin;
    d.taille = (int)sizeof chemin;
    const std::string avant = DossierCourant();
    const int choisi = PfDialogueEnregistrer(&d);
    // Done before the answer is looked at, so that a cancelled dialog restores the folder too.
    RetablirDossier(avant);
    return choisi ? std::string(chemin) : std::string();
}

void exporter_csv() {
    const std::string chemin = choisir_fichier(TXT_FILTRE_CSV, "*.csv", ".csv", TXT_TITRE_CSV);
    if (chemin.empty()) return;
    std::string texte;
    // The file holds the lines even while the table shows the extinctions, hence false. Cells are
    // written without quotes, so a comma inside one would split it; IndicesFamille separates the
    // indices by spaces.
    for (const std::string& l : lignes_tableau(',', false)) texte += l + "\r\n";
    EcrireFichierSignale(chemin.c_str(), texte);
}

void exporter_image(int format) {
    const bool png = format == PF_IMAGE_PNG;
    const std::string chemin = png ? choisir_fichier(TXT_FILTRE_PNG, "*.png", ".png", TXT_TITRE_IMAGE)
                                   : choisir_fichier(TXT_FILTRE_SVG, "*.svg", ".svg", TXT_TITRE_IMAGE);
    if (chemin.empty()) return;
    // The image takes the present size of the plot; the constants serve only when there is no plot
    // window.
    int largeur = DIFF_TRACE_LARGEUR, hauteur = DIFF_TRACE_HAUTEUR;
    if (g_trace) PfTailleClient(g_trace, &largeur, &hauteur);
    HSURF s = png ? PfCreerSurfaceMemoire(largeur, hauteur)
                  : PfCreerSurfaceVectorielle(PF_IMAGE_SVG, largeur, hauteur, Libelle);
    std::string octets;
    int fait = 0;
    if (s != nullptr) {
        // No hovered line is passed, so the file has no red stick whatever the cursor was on.
        DessinerDiagramme(s, largeur, hauteur, -1);
        fait = PfOctetsImage(s, format, &octets);
        PfDetruireSurface(s);
    }
    // fait is still 0 when no surface could be created, so that case and a failed conversion give
    // the same message. Either way the surface has already been released.
    if (!fait) {
        AfficherMessage(g_dlg, MSG_IMAGE_NON_FAITE, STYLE_ALERTE);
        return;
    }
    EcrireFichierSignale(chemin.c_str(), octets);
}

// Unlike the CSV export, this copies the list the table is showing, with tabs between the cells.
void copier() {
    std::string texte;
    for (const std::string& l : lignes_tableau('\t', g_extinctions)) texte += l + "\n";
    PfPressePapierTexte(texte.c_str());
}

// ---------------------------------------------------------------- procedures

long proc_trace(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    switch (message) {
        case PF_PEINTURE: {
            HSURF s = PfDebutPeinture(fen);
            int largeur = 0, hauteur = 0;
            PfTailleClient(fen, &largeur, &hauteur);
            // The drawing is skipped without a surface, but PfFinPeinture is called in both cases
            // to answer PfDebutPeinture.
            if (s) DessinerDiagramme(s, largeur, hauteur, g_survolee);
            PfFinPeinture(fen, s);
            return 0;
        }
        case PF_SOURIS_BOUGE:
            // Only the horizontal position counts: the whole height of the plot above and below a
            // stick reacts to the cursor.
            survoler(raie_en(PF_BAS_SIGNE(lParam)));
            return 0;
        case PF_SOURIS_SORTIE:
            survoler(-1);
            return 0;
        case PF_DOUBLE_CLIC: {
            const int r = raie_en(PF_BAS_SIGNE(lParam));
            if (r >= 0) {
                // The first family stands for the line here, as it does in the label on the plot.
                // It is the one of smallest 2-theta, not necessarily the strongest, and front()
                // needs each line to hold at least one family.
                const FamilleDiffraction& f = g_diagramme.raies[r].familles.front();
                tracer_plan(f.h, f.k, f.l);
            }
            return 0;
        }
        case PF_DESTRUCTION:
            if (fen == g_trace) g_trace = nullptr;
            return 0;
        default:
            return PfProcParDefaut(fen, message, wParam, lParam);
    }
}

int proc_dialogue(HFEN dlg, unsigned message, PfParam wParam, PfParam) {
    switch (message) {
        case PF_INIT_DIALOGUE: {
            // Set before anything else, since remplir_champs and mettre_a_jour reach the controls
            // through g_dlg.
            g_dlg = dlg;
            static bool enregistree = false;
            // The class is registered at the first opening and serves the later ones. A failure
            // leaves the flag false, so the next opening tries again.
            if (!enregistree) enregistree = PfEnregistrerClasse(CLASSE_TRACE, proc_trace, 0, nullptr) == 1;
            g_trace = PfCreerFenetre(CLASSE_TRACE, "", PF_STYLE_ENFANT | PF_STYLE_BORDURE | PF_STYLE_VISIBLE,
                                     DIFF_TRACE_X, DIFF_TRACE_Y, DIFF_TRACE_LARGEUR, DIFF_TRACE_HAUTEUR, dlg,
                                     ID_DIFF_TRACE, 0);
            // The fields are filled first because mettre_a_jour reads its conditions back from
            // them.
            remplir_champs();
            mettre_a_jour();
            return 1;
        }
        case MSG_RECALCULER:
            // The structure went, or became one without a length unit.
            if (!drap_saisie || drap_rel) {
                FermerDiffraction();
                return 1;
            }
            mettre_a_jour();
            return 1;
        case PF_COMMANDE: {
            const int id = PF_BAS(wParam), notification = PF_HAUT(wParam);
            // The identifiers of the anode buttons follow one another from ID_DIFF_ANODE in the
            // order of ANODES, so a subtraction gives the index.
            if (id >= ID_DIFF_ANODE && id < ID_DIFF_ANODE + NB_ANODES && notification == PF_BN_CLIC) {
                g_anode = id - ID_DIFF_ANODE;
                // Without the flag, the change of text below could be handled as a typed
                // wavelength and set g_anode to -1.
                g_remplissage = true;
                // mettre_a_jour takes the wavelength from this edit and not from ANODES, so the
                // five decimals written here are what the computation uses.
                PfDefinirTexteControle(dlg, ID_DIFF_LONGUEUR_ONDE, nombre("%.5f", ANODES[g_anode].longueur_onde).c_str());
                g_remplissage = false;
                mettre_a_jour();
                return 1;
            }
            switch (id) {
                case ID_DIFF_AUTRE:
                    // Nothing is computed: the wavelength in the edit is the same, only its origin
                    // changes.
                    g_anode = -1;
                    return 1;
                case ID_DIFF_LONGUEUR_ONDE:
                case ID_DIFF_MIN:
                case ID_DIFF_MAX:
                case ID_DIFF_B:
                case ID_DIFF_LARGEUR:
                    // Lets through only a change made by the user; other notifications of the
                    // edits and the texts set by the program stop here.
                    if (notification != PF_EN_CHANGEMENT || g_remplissage) return 1;
                    if (id == ID_DIFF_LONGUEUR_ONDE) {
                        // A wavelength typed in is no anode's.
                        g_anode = -1;
                        g_remplissage = true;
                        for (int i = 0; i < NB_ANODES; ++i) PfCocher(dlg, ID_DIFF_ANODE + i, 0);
                        PfCocher(dlg, ID_DIFF_AUTRE, 1);
                        g_remplissage = false;
                    }
                    mettre_a_jour();
                    return 1;
                // The options act through lire_champs, so a click follows the same path as a typed
                // number and the pattern is computed again.
                case ID_DIFF_PROFIL:
                case ID_DIFF_HKIL:
                case ID_DIFF_EXTINCTIONS:
                    mettre_a_jour();
                    return 1;
                case ID_DIFF_TABLEAU:
                    if (notification == PF_LBN_DOUBLECLIC) {
                        // The titles are not counted as a row, so r is directly an index into the
                        // list. g_extinctions tells which of the two lists filled the table, and
                        // the tests on r cover a double click with no row selected.
                        const int r = PfTableauCourant(dlg, ID_DIFF_TABLEAU);
                        if (g_extinctions && r >= 0 && r < (int)g_diagramme.extinctions.size()) {
                            const ExtinctionDiffraction& x = g_diagramme.extinctions[r];
                            tracer_plan(x.h, x.k, x.l);
                        } else if (!g_extinctions && r >= 0 && r < (int)g_diagramme.raies.size()) {
                            const FamilleDiffraction& f = g_diagramme.raies[r].familles.front();
                            tracer_plan(f.h, f.k, f.l);
                        }
                    }
                    return 1;
                case ID_DIFF_COPIER:
                    copier();
                    return 1;
                case ID_DIFF_CSV:
                    exporter_csv();
                    return 1;
                case ID_DIFF_PNG:
                    exporter_image(PF_IMAGE_PNG);
                    return 1;
                case ID_DIFF_SVG:
                    exporter_image(PF_IMAGE_SVG);
                    return 1;
                case PF_IDANNULER:
                    FermerDiffraction();
                    return 1;
                default:
                    return 0;
            }
        }
        case PF_DESTRUCTION:
            // FermerDiffraction clears g_dlg itself, and another dialog may have been opened
            // since. The test keeps the end of a former window from wiping the state of the
            // present one.
            if (dlg == g_dlg) {
                g_dlg = nullptr;
                g_trace = nullptr;
                g_diagramme = DiagrammeDiffraction();
                g_survolee = -1;
            }
            return 1;
        default:
            return 0;
    }
}

// A pen of the colour selected in s; the previous pen goes back and this
// one is destroyed at the end of its scope.
class Crayon {
public:
    Crayon(HSURF s, PfCouleur couleur) : s_(s), crayon_(PfCreerCrayon(couleur)) { avant_ = PfChoisirCrayon(s, crayon_); }
    // The former pen is selected again before this one is destroyed, so the surface does not keep
    // a destroyed pen. Pens used one after the other therefore need separate scopes, as in
    // DessinerDiagramme.
    ~Crayon() {
        PfChoisirCrayon(s_, avant_);
        PfDetruireObjet(crayon_);
    }
    // A copy would put back and destroy the same pen a second time.
    Crayon(const Crayon&) = delete;
    Crayon& operator=(const Crayon&) = delete;

private:
    HSURF s_;
    HCRAYON crayon_, avant_;
};

void ligne(HSURF s, int x1, int y1, int x2, int y2) {
    PfDeplacerA(s, x1, y1);
    PfLigneVers(s, x2, y2);
}

void texte_en(HSURF s, int x, int y, const std::string& t) { PfTexte(s, x, y, t.c_str(), (int)t.size()); }

// A step of ticks among 1, 2, 5 times a power of ten that gives at most
// `nombre` intervals over `etendue`.
double pas_graduation(double etendue, int nombre) {
    // Tries 0.001, 0.002, 0.005, 0.01 and so on, and returns the first step that fits. For 115
    // degrees and 12 intervals, 5 would give 23 and is refused, 10 gives 11.5 and is returned.
    // etendue must be finite and nombre positive, or the loop would not end.
    double p = 1e-3;
    while (true) {
        for (double m : {1.0, 2.0, 5.0})
            if (etendue / (m * p) <= nombre) return m * p;
        p *= 10.0;
    }
}

}  // namespace

// ---------------------------------------------------------------- public

void OuvrirDiffraction() {
    // The same condition closes an open window when MSG_RECALCULER arrives; the two must stay
    // alike, or a window could open and close at the next rebuild.
    if (!drap_saisie || drap_rel) return;
    CristalDiffraction cristal;
    const int inconnu = lire_cristal(&cristal);
    if (inconnu != 0) {
        AfficherMessageEntier(hwnd, MSG_TYPE_SANS_ELEMENT, STYLE_REFUS, inconnu, motif[inconnu].nat);
        return;
    }
    // A window already open is brought up to date, and no second one is created: the state of this
    // window is held once, in the globals.
    if (g_dlg != nullptr) {
        PfAfficherFenetre(g_dlg, 1);
        mettre_a_jour();
        return;
    }
    // A trial with the kept conditions, into a local pattern, so that a structure that cannot give
    // one is refused by a message before any window appears. The dialog computes its own pattern
    // from its fields once open.
    DiagrammeDiffraction essai;
    const int resultat = CalculerDiagramme(cristal, g_conditions, &essai);
    if (resultat != DIFFRACTION_OK) {
        const std::string probleme = probleme_du_calcul(resultat);
        PfBoiteMessage(hwnd, probleme.c_str(), "", STYLE_REFUS);
        return;
    }
    // The radiation, the range and the options stay from one opening to the
    // next; the table opens on the lines.
    g_extinctions = false;
    PfDialogueNonModal("DIFFRACTION", hwnd, proc_dialogue, 0);
}

void DiffractionStructureChangee() {
    // Posted and not called directly: the structure is read when the window handles the message,
    // after the caller has finished its own work.
    if (g_dlg != nullptr) PfPosterMessage(g_dlg, MSG_RECALCULER, 0, 0);
}

void FermerDiffraction() {
    // The two handles are cleared here at once, without relying on the destruction message, so
    // that code running next sees no window.
    if (g_dlg != nullptr) PfFinDialogue(g_dlg, 0);
    g_dlg = nullptr;
    g_trace = nullptr;
}

HFEN FenetreDiffraction() { return g_dlg; }
HFEN TraceDiffraction() { return g_trace; }
// A reference to the live pattern: the next update replaces its contents, so references to its
// lines must not be kept across one.
const DiagrammeDiffraction& DiagrammeAffiche() { return g_diagramme; }

// Places an angle linearly between the margins: in a range of 20 to 120, 45 falls a quarter of the
// way from x0 to x1. An angle outside the range is not clamped. The sticks, the ticks and the hit
// test all use it, which keeps the hover zone on the stick.
int PixelDeuxTheta(double deux_theta, double min, double max, int largeur) {
    const int x0 = DIFF_MARGE_GAUCHE, x1 = largeur - DIFF_MARGE_DROITE;
    // An empty or reversed range, or a NaN, would spoil the division below; the left edge is
    // returned.
    if (!(max > min)) return x0;
    return x0 + (int)std::lround((deux_theta - min) / (max - min) * (x1 - x0));
}

// The third of the four indices is -(h + k), so (1 1 0) is written (1 1 -2 0). On any lattice but
// the hexagonal one the request is ignored and three indices are written.
std::string IndicesFamille(int h, int k, int l, bool quatre_indices) {
    char texte[64];
    if (quatre_indices && n_res == RES_HEXAGONAL_P)
        FormaterTexte(texte, sizeof texte, "(%d %d %d %d)", h, k, -(h + k), l);
    else
        FormaterTexte(texte, sizeof texte, "(%d %d %d)", h, k, l);
    return texte;
}

// Gives the lines whichever list the table shows, titles first, each row ended by a newline.
std::string TexteDesRaies(char separateur) {
    std::string texte;
    for (const std::string& l : lignes_tableau(separateur, false)) texte += l + "\n";
    return texte;
}

// Draws g_diagramme on the surface given, of the plot window or of an image, with the line
// survolee in red, or none for -1. Later parts cover earlier ones: background, axes, profile, blue
// sticks, red stick, labels.
void DessinerDiagramme(HSURF s, int largeur, int hauteur, int survolee) {
    PfRemplir(s, 0, 0, largeur, hauteur, PF_REMPLIR_BLANC);
    const double min = g_conditions.deux_theta_min, max = g_conditions.deux_theta_max;
    const int x0 = DIFF_MARGE_GAUCHE, x1 = largeur - DIFF_MARGE_DROITE;
    const int y0 = hauteur - DIFF_MARGE_BAS, y1 = DIFF_MARGE_HAUT;
    // Too small a surface stays blank. Past this point x1 - x0 and y0 - y1 are positive, as the
    // divisions by the width need.
    if (x1 <= x0 + 10 || y0 <= y1 + 10) return;
    const std::vector<RaieDiffraction>& raies = g_diagramme.raies;

    // The profile, column by column: the sum of every line's pseudo-Voigt
    // of the width typed, each of height its intensity.
    // It is kept for the next drawing of the same pattern at the same size
    // (the plot is drawn again at each move of the cursor).
    static std::vector<double> profil;
    // The kept profile is valid for one pattern, one number of columns and one peak width. The
    // range needs no key of its own: a new range passes through calculer, which changes
    // g_generation.
    static int profil_generation = -1, profil_colonnes = 0;
    static double profil_largeur = 0;
    // Intensity at the top of the axis. It exceeds 100 when neighbouring profiles add up: lines of
    // 100 and 50 at almost the same angle peak near 150, and the sticks then shrink in proportion.
    double haut = 100.0;
    if (!g_profil || raies.empty()) {
        profil.clear();
        // The key goes with the values; otherwise a later drawing could take the emptied vector
        // for a valid curve.
        profil_generation = -1;
    } else {
        if (profil_generation != g_generation || profil_colonnes != x1 - x0 + 1 || profil_largeur != g_largeur) {
            profil.assign(x1 - x0 + 1, 0.0);
            for (int x = x0; x <= x1; ++x) {
                // The inverse of PixelDeuxTheta: the angle at column x, from min at x0 to max at
                // x1, both columns included.
                const double tt = min + (max - min) * (x - x0) / (x1 - x0);
                double y = 0.0;
                for (const RaieDiffraction& r : raies) y += r.intensite * ProfilPseudoVoigt(tt - r.deux_theta, g_largeur);
                profil[x - x0] = y;
            }
            profil_generation = g_generation;
            profil_colonnes = x1 - x0 + 1;
            profil_largeur = g_largeur;
        }
        for (double y : profil) haut = std::max(haut, y);
    }
    // Turns an intensity into a row: 0 falls on the axis at y0 and haut on y1. Rows grow
    // downwards, hence the subtraction.
    auto py = [&](double intensite) { return y0 - (int)std::lround(intensite / haut * (y0 - y1)); };

    PfFondTransparent(s, 1);
    const PfCouleur couleur_avant = PfCouleurTexte(s, PF_RGB(0, 0, 0));
    const int ht = PfHauteurTexte(s);
    {
        Crayon noir(s, PF_RGB(0, 0, 0));
        ligne(s, x0, y0, x1 + 1, y0);
        ligne(s, x0, y0, x0, y1 - 1);
        const double pas_x = pas_graduation(max - min, 12);
        // Starts at the first multiple of the step not below min: with 5 and a step of 10, the
        // ceiling of 0.5 is 1 and the first tick is 10. The small margins keep a tick that
        // rounding would push just past either end.
        for (double t = std::ceil(min / pas_x - 1e-9) * pas_x; t <= max + 1e-9; t += pas_x) {
            const int x = PixelDeuxTheta(t, min, max, largeur);
            ligne(s, x, y0, x, y0 + 5);
            const std::string n = nombre("%g", t);
            texte_en(s, x - PfLargeurTexte(s, n.c_str(), (int)n.size()) / 2, y0 + 7, n);
        }
        // With haut at 100 a step of 10 would make 10 intervals and is refused; 20 makes 5, giving
        // ticks at 0, 20 and so on up to 100.
        const double pas_y = pas_graduation(haut, 5);
        for (double v = 0; v <= haut + 1e-9; v += pas_y) {
            const int y = py(v);
            ligne(s, x0 - 5, y, x0, y);
            const std::string n = nombre("%g", v);
            texte_en(s, x0 - 8 - PfLargeurTexte(s, n.c_str(), (int)n.size()), y - ht / 2, n);
        }
        const std::string axe_x = TexteMessage(TXT_AXE_X), axe_y = TexteMessage(TXT_AXE_Y);
        texte_en(s, (x0 + x1 - PfLargeurTexte(s, axe_x.c_str(), (int)axe_x.size())) / 2, hauteur - ht - 2, axe_x);
        texte_en(s, 4, 4, axe_y);
    }
    if (!profil.empty()) {
        Crayon vert(s, PF_RGB(0, 140, 0));
        PfDeplacerA(s, x0, py(profil[0]));
        for (int x = x0 + 1; x <= x1; ++x) PfLigneVers(s, x, py(profil[x - x0]));
    }
    // The sticks, the one under the cursor last in red; the labels of the
    // lines above DIFF_SEUIL_ETIQUETTE, none over the previous one.
    {
        Crayon bleu(s, PF_RGB(0, 0, 170));
        for (int i = 0; i < (int)raies.size(); ++i) {
            if (i == survolee) continue;
            const int x = PixelDeuxTheta(raies[i].deux_theta, min, max, largeur);
            ligne(s, x, y0, x, py(raies[i].intensite) - 1);
        }
    }
    if (survolee >= 0 && survolee < (int)raies.size()) {
        Crayon rouge(s, PF_RGB(220, 0, 0));
        const int x = PixelDeuxTheta(raies[survolee].deux_theta, min, max, largeur);
        ligne(s, x, y0, x, py(raies[survolee].intensite) - 1);
    }
    // Far to the left of the plot, so that the first label is not taken to overlap a previous one.
    int fin_precedente = -1000, y_precedent = 0;
    for (const RaieDiffraction& r : raies) {
        if (r.intensite <= DIFF_SEUIL_ETIQUETTE) continue;
        const FamilleDiffraction& f = r.familles.front();
        const std::string e = IndicesFamille(f.h, f.k, f.l, g_quatre_indices);
        const int l = PfLargeurTexte(s, e.c_str(), (int)e.size());
        const int x = PixelDeuxTheta(r.deux_theta, min, max, largeur) - l / 2;
        // Held at the top edge, so that the label of a very high line stays on the surface.
        const int y = std::max(0, py(r.intensite) - ht - 2);
        // A label is left out only if it meets the last one written both across and in height, so
        // neighbours of very different heights both keep theirs. A label left out does not count
        // for the next comparison.
        if (x < fin_precedente + 2 && std::abs(y - y_precedent) < ht) continue;
        texte_en(s, x, y, e);
        fin_precedente = x + l;
        y_precedent = y;
    }
    PfCouleurTexte(s, couleur_avant);
}
