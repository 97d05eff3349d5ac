// Exercises: questions, right answers, checking, hints, sheets and results
// files (see EXERCICES.h). Reads the crystal state; writes nothing of it
// (the neighbour search it calls is given back its state).
#include "EXERCICES.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "CREATION.h"
#include "BLOC.h"
#include "CRISTAL.h"
#include "CRISTAL_courant.h"
#include "DECLAR.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "PLAN2.h"
#include "RANGEE.h"
#include "SITE3.h"
#include "SYMETRIE.h"
#include "TEXTE.h"
#include "VISU2_scene.h"

namespace {

// ---------------------------------------------------------------- string table
constexpr int MSG_ENONCE = 3733;             // 3733 + kind
constexpr int MSG_UNITE_LONGUEUR = 3746;     // "Å"
constexpr int MSG_UNITE_DENSITE = 3747;      // "Å⁻²"
constexpr int MSG_UNITE_ANGLE = 3748;        // "°"
constexpr int MSG_TOLERANCE = 3749;
constexpr int MSG_ATOME = 3750;
constexpr int MSG_INDICE = 3751;             // "Indice : %s"
constexpr int MSG_METHODE_PLAN = 3752;
constexpr int MSG_METHODE_RANGEE = 3753;
constexpr int MSG_METHODE_DHKL_DROITE = 3754;
constexpr int MSG_METHODE_DHKL_HEXAGONALE = 3755;
constexpr int MSG_METHODE_DHKL_OBLIQUE = 3756;
// methode() reaches the texts that follow by adding the distance between kinds to this number, so
// these messages must stay contiguous and in the order of the kinds.
constexpr int MSG_METHODE_DENSITE = 3757;    // then period, atoms, packing, ratio, coordination, distance, angle
constexpr int MSG_I_HEXAGONAL = 3765;
constexpr int MSG_SOLUTION_PLAN = 3766;
constexpr int MSG_METHODE_GROUPE = 3767;
constexpr int MSG_SOLUTION_RANGEE = 3768;
constexpr int MSG_SOLUTION_VALEUR = 3769;
constexpr int MSG_SOLUTION_VOISINS = 3770;
constexpr int MSG_INFINI = 3771;
constexpr int MSG_ILLISIBLE = 3775;
constexpr int MSG_FORME_INDICES = 3776;
constexpr int MSG_FORME_NOMBRE = 3777;
constexpr int MSG_FORME_ENTIER = 3778;
constexpr int MSG_CLE_INCONNUE = 3786;
constexpr int MSG_GENRE_INCONNU = 3787;
constexpr int MSG_PARAMETRES = 3788;
constexpr int MSG_SANS_STRUCTURE = 3790;
constexpr int MSG_OPTION_INCONNUE = 3793;
constexpr int MSG_SANS_QUESTION = 3794;

// ---------------------------------------------------------------- kinds
struct DescriptionGenre {
    // LireQuestion compares this with the normalised first word of a question, so it must itself
    // be in the form normaliser() gives: lower case, no accent, no blank.
    const char* mot_cle;     // keyword of a sheet (written without accents)
    const char* parametres;  // their form, as the refusal of a sheet shows it
    int entiers;             // parameters: whole numbers (1) or reduced positions (0)
    int nombre;              // how many numbers
};
// Indexed by the value of GenreExercice: MotCleGenre reads it that way and LireQuestion casts a
// row number back to a kind. The rows must therefore follow the order of the enumeration.
const DescriptionGenre Genres[NB_GENRES_EXERCICE] = {
    {"plan", "plan h k l t", 1, 4},
    {"rangee", "rangee x1 y1 z1 x2 y2 z2", 0, 6},
    {"dhkl", "dhkl h k l", 1, 3},
    {"densite", "densite h k l", 1, 3},
    {"periode", "periode u v w", 1, 3},
    {"atomes_maille", "atomes_maille", 1, 0},
    {"compacite", "compacite", 1, 0},
    {"rayons", "rayons", 1, 0},
    {"coordinence", "coordinence x y z", 0, 3},
    {"distance_voisins", "distance_voisins x y z", 0, 3},
    {"distance", "distance x1 y1 z1 x2 y2 z2", 0, 6},
    {"angle", "angle x1 y1 z1 x2 y2 z2 x3 y3 z3", 0, 9},
    {"groupe", "groupe", 1, 0},
};

// Kinds whose value is a length. unite() uses this to choose the unit shown, LireNombreEleve to
// choose the units a student may write.
bool longueur(GenreExercice g) {
    return g == EX_DHKL || g == EX_PERIODE || g == EX_DISTANCE_VOISINS || g == EX_DISTANCE;
}

// ---------------------------------------------------------------- small helpers
int pgcd3(int x, int y, int z) { return (int)Pgcd(Pgcd(x, y), z); }

// Lower case of ASCII letters, accents of French taken off, blanks removed,
// Å written a, ² 2, ⁻ -: how keywords and units are compared.
std::string normaliser(const std::string& s) {
    // The keys are UTF-8 sequences, some of several bytes, so they are matched as strings before
    // the byte-by-byte lower casing below. Example: "Å⁻²" becomes "a-2", and so does "Å^-2", since
    // the caret is dropped.
    static const struct {
        const char* utf8;
        const char* ascii;
    } remplacements[] = {
        {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"É", "e"}, {"à", "a"}, {"â", "a"}, {"ô", "o"}, {"î", "i"},
        {"û", "u"}, {"ù", "u"}, {"ç", "c"}, {"Å", "a"}, {"å", "a"}, {"²", "2"}, {"⁻", "-"}, {"œ", "oe"},
        {"−", "-"}, {"º", "°"},
    };
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        bool fait = false;
        for (const auto& p : remplacements) {
            const std::size_t n = std::strlen(p.utf8);
            if (s.compare(i, n, p.utf8) == 0) {
                r += p.ascii;
                i += n;
                fait = true;
                break;
            }
        }
        if (fait) continue;
        // The unsigned type matters: std::tolower is undefined for a negative value other than
        // EOF, which a byte of an accented letter could be in a signed char.
        const unsigned char c = (unsigned char)s[i++];
        if (c == ' ' || c == '\t' || c == '^') continue;
        r += (char)std::tolower(c);
    }
    return r;
}

// Takes the blanks off both ends and leaves the inner ones. A text made of blanks alone gives an
// empty string, because d then reaches f.
std::string nettoyer(const std::string& s) {
    std::size_t d = 0, f = s.size();
    while (d < f && std::isspace((unsigned char)s[d])) ++d;
    while (f > d && std::isspace((unsigned char)s[f - 1])) --f;
    return s.substr(d, f - d);
}

std::vector<std::string> mots(const std::string& s) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
        std::size_t d = i;
        while (i < s.size() && !std::isspace((unsigned char)s[i])) ++i;
        // The test drops the empty word that trailing blanks would otherwise produce, so the size
        // of the result is the exact number of words. The sheet reader relies on that count.
        if (i > d) r.push_back(s.substr(d, i - d));
    }
    return r;
}

// A number of a sheet or an answer: a decimal comma is a point.
bool reel(const std::string& mot, double* v) {
    std::string m = mot;
    for (char& c : m)
        if (c == ',') c = '.';
    // The text is tested before it is converted, and *v keeps its former value on refusal.
    if (!EstReelSaisi(m.c_str())) return false;
    *v = ConvertirReel(m.c_str());
    return true;
}

// Three decimals here go with the 0.0005 of VerifierReponse, half a unit of the last digit shown.
// Changing the format means changing that margin too.
std::string nombre(double v) {
    char t[64];
    FormaterTexte(t, sizeof t, "%.3f", v);
    return t;
}

// A reduced coordinate as a short text: 0.5, 0.333, 1.
std::string coordonnee(double v) {
    char t[64];
    FormaterTexte(t, sizeof t, "%.3f", v);
    // The format gives a decimal point, so the zeros removed are decimals: "0.500" becomes "0.5"
    // and "1.000" becomes "1." then "1". A value such as -0.0001 prints as "-0.000" and ends as
    // "0".
    std::string s = t;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

// Writes where a plane cuts an axis, t over the index. A zero index means a plane parallel to that
// axis, hence the text for infinity. t = 2 with index 4 gives "1/2"; t = 2 with index -1 gives
// "-2", the sign having moved to the numerator.
std::string TexteFraction(int num, int den) {
    if (den == 0) return TexteMessage(MSG_INFINI);
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const int g = (int)Pgcd(num, den);
    num /= g ? g : 1;
    den /= g ? g : 1;
    char t[64];
    if (den == 1)
        FormaterTexte(t, sizeof t, "%d", num);
    else
        FormaterTexte(t, sizeof t, "%d/%d", num, den);
    return t;
}

namespace {

// Empty when drap_rel is set, and for ratios, counts and angles. The callers test for the empty
// text to leave out the brackets or the blank; the degree sign is added separately in
// SolutionExercice.
std::string unite(GenreExercice g) {
    if (drap_rel) return "";
    if (longueur(g)) return TexteMessage(MSG_UNITE_LONGUEUR);
    if (g == EX_DENSITE) return TexteMessage(MSG_UNITE_DENSITE);
    return "";
}

std::string designation(const Exercice& e, int i) {
    const int n = e.atomes[i];
    // The number may still be 0 when the atom has not been found in the structure, so it is
    // checked before it indexes atom. The text then has no element name, but keeps the position
    // stored in the exercise.
    const char* nat = (n >= 1 && n <= dernier_atome() && motif) ? motif[atom[n].typ].nat : "";
    return FormaterMessage(MSG_ATOME, n, nat, coordonnee(e.positions[i][0]).c_str(), coordonnee(e.positions[i][1]).c_str(),
                           coordonnee(e.positions[i][2]).c_str());
}

// ---------------------------------------------------------------- geometry
// Every value comes from the program's own procedures: the crystallographic
// core (CRISTAL) for the cell and the lattice, MESURE for the counts of the
// cell, SITE3 for the neighbours, SYMETRIE for the space group: one place
// for each formula.

// First neighbours of atom n over the crystal: their number and distance.
// The search's shared state is given back as it was.
int premiers_voisins(int n, int* nombre_voisins, double* distance) {
    const int centre_avant = centre_ref, nb_avant = nb_voisins_ref;
    const float dist_avant = dist_centre;
    // The whole table is copied, NB_MAX_ENV + 1 entries, since the search may rewrite any part of
    // it. The count and distance have to be read out after the search and before the globals are
    // put back.
    std::vector<svoisin> places(ind_env_ref, ind_env_ref + NB_MAX_ENV + 1);
    cherche_voisins_ref(1, n, 0.0f);
    *nombre_voisins = nb_voisins_ref;
    *distance = dist_centre;
    centre_ref = centre_avant;
    nb_voisins_ref = nb_avant;
    dist_centre = dist_avant;
    std::copy(places.begin(), places.end(), ind_env_ref);
    // A search that finds nobody, or a zero distance, counts as a failure, and CalculerSolution
    // then reports that the question has no answer.
    return *nombre_voisins > 0 && *distance > 0.0;
}

// The range test comes first because the two that follow use i as an index. Fictitious atoms are
// left out: they are not to be asked about.
bool atome_designable(int i) {
    return i >= 1 && i <= dernier_atome() && atome_affiche(i) && !EstFictif(motif[atom[i].typ]);
}

// Gate for both TirerExercice and CalculerSolution: the code after it reads motif and atom without
// testing the pointers again.
bool structure_prete() { return drap_saisie && motif && atom && nb_atomax > 0 && volume > 0.0f; }

// ---------------------------------------------------------------- random numbers
std::uint32_t suivant(std::uint32_t* graine) {
    // Xorshift generator on 32 bits. Zero is a fixed point of the three steps, so a zero seed is
    // replaced by a constant. The new state is written back to the caller, which makes a series of
    // draws repeatable from its seed.
    std::uint32_t x = *graine ? *graine : 2463534242u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *graine = x;
    return x;
}
// Gives a number from 0 to n - 1. With n at 0 or below it gives 0 and leaves the seed as it was.
int au_hasard(std::uint32_t* graine, int n) { return n > 0 ? (int)(suivant(graine) % (std::uint32_t)n) : 0; }

// Whole triples, not all zero, coprime, each |index| at most `maxi`; the
// weight of a triple falls with its largest index (first-year level: the
// low-index planes and rows come most often).
struct Triplet {
    int x[3];
    // Relative chance of being drawn, at least 1; tirer_triplet adds these up, so they need not
    // sum to any fixed total.
    int poids;
};
std::vector<Triplet> triplets(int maxi, bool negatifs) {
    std::vector<Triplet> r;
    const int mini = negatifs ? -maxi : 0;
    for (int i = mini; i <= maxi; ++i)
        for (int j = mini; j <= maxi; ++j)
            for (int k = mini; k <= maxi; ++k) {
                // The greatest common divisor settles two cases at once: (0 0 0) gives 0 and is
                // refused, and (2 2 0) gives 2 and is refused as a multiple of (1 1 0).
                if (pgcd3(i, j, k) != 1) continue;
                const int m = std::max({std::abs(i), std::abs(j), std::abs(k)});
                const int negs = (i < 0) + (j < 0) + (k < 0);
                int poids = m == 1 ? 6 : (m == 2 ? 3 : 1);
                // One negative sign is enough to divide the weight by three, and more signs cost
                // no more. (1 -1 0) falls from 6 to 2, (2 -1 0) from 3 to 1; for a largest index
                // of 3 the division gives 0, so the floor of 1 keeps the triple drawable.
                if (negs > 0) poids = std::max(1, poids / 3);
                r.push_back({{i, j, k}, poids});
            }
    return r;
}
// Weighted draw: x falls somewhere in the total and the weights are taken off it one by one. With
// weights 6, 2, 1 and x = 7, the first leaves 1, which is below 2, so the second is chosen. The
// pointer returned points into v, so the caller must keep the list alive while using it.
const Triplet* tirer_triplet(const std::vector<Triplet>& v, std::uint32_t* graine) {
    int total = 0;
    for (const Triplet& t : v) total += t.poids;
    if (total == 0) return nullptr;
    int x = au_hasard(graine, total);
    for (const Triplet& t : v) {
        if (x < t.poids) return &t;
        x -= t.poids;
    }
    return &v.back();
}

// The position is stored beside the number because the number holds only for the structure as it
// is now; ResoudreAtomes can find the atom again from the position.
void poser_atome(Exercice* e, int slot, int i) {
    e->atomes[slot] = i;
    e->positions[slot][0] = atom[i].xr;
    e->positions[slot][1] = atom[i].yr;
    e->positions[slot][2] = atom[i].zr;
}

std::vector<int> atomes_designables() {
    std::vector<int> r;
    for (int i = 1; i <= dernier_atome(); ++i)
        if (atome_designable(i)) r.push_back(i);
    return r;
}

// The comparison is made on each reduced coordinate, so the tolerance is a fraction of the cell
// edge and not a length. Two entries with different numbers may be at the same place.
bool meme_place(int i, int j) {
    return std::fabs(atom[i].xr - atom[j].xr) < TOLERANCE_POSITION &&
           std::fabs(atom[i].yr - atom[j].yr) < TOLERANCE_POSITION &&
           std::fabs(atom[i].zr - atom[j].zr) < TOLERANCE_POSITION;
}

// The drawn plane of a random question: indices up to INDICE_MAX_EXERCICE,
// t from 1 to 3, every intersection t/h with an axis on an edge of the
// displayed cells (so that it can be read on the picture), a polygon of at
// least three corners, and a lattice node of the displayed cells on it.
bool tirer_plan(std::uint32_t* graine, Exercice* e) {
    float xmin, ymin, zmin, xmax, ymax, zmax;
    bornes_bloc(&xmin, &ymin, &zmin, &xmax, &ymax, &zmax);
    const float mins[3] = {xmin, ymin, zmin}, maxs[3] = {xmax, ymax, zmax};
    const int noeuds = NbNoeuds(nb_mail);
    std::vector<Triplet> candidats;
    std::vector<int> ts;
    // Each triple is tried with three values of t, and what passes all the tests is kept with its
    // t in two parallel lists. The draw takes place once at the end, so a failure means that no
    // plane fits the displayed cells.
    for (const Triplet& tr : triplets(INDICE_MAX_EXERCICE, true))
        for (int tt = 1; tt <= 3; ++tt) {
            bool lisible = true;
            for (int a = 0; a < 3; ++a)
                if (tr.x[a] != 0) {
                    // A zero index was skipped, so the division is defined. With one cell from 0
                    // to 1, (2 1 0) and t = 1 cuts at 0.5 and 1 and passes; t = 2 cuts at 1 and 2
                    // and is refused.
                    const double x = (double)tt / tr.x[a];
                    lisible = lisible && x >= mins[a] - 1e-6 && x <= maxs[a] + 1e-6;
                }
            if (!lisible) continue;
            float px[11], py[11], pz[11];
            if (intersection_plan_axes(tr.x[0], tr.x[1], tr.x[2], tt, px, py, pz) < 3) continue;
            bool noeud = false;
            for (int i = 1; i <= noeuds && i <= nb_atomax && !noeud; ++i) {
                if (atom[i].samaille > nb_mail) continue;
                // A point is on the plane when hx + ky + lz equals t. For (1 1 0) and t = 1 the
                // node at 1, 0, 0 gives 1 and the plane is kept. The small margin absorbs the
                // rounding of float coordinates.
                const double s = tr.x[0] * atom[i].xr + tr.x[1] * atom[i].yr + tr.x[2] * atom[i].zr;
                noeud = std::fabs(s - tt) < 1e-4;
            }
            if (!noeud) continue;
            // The weight is halved on a copy, since the same triple serves again for the next t. A
            // weight of 6 becomes 3 for t = 2 and for t = 3; a weight of 1 stays 1.
            Triplet c = tr;
            if (tt > 1) c.poids = std::max(1, c.poids / 2);
            candidats.push_back(c);
            ts.push_back(tt);
        }
    const Triplet* choisi = tirer_triplet(candidats, graine);
    if (!choisi) return false;
    // The chosen entry is inside candidats, so the pointer difference is its rank, and the same
    // rank in ts gives its t. The two lists must be filled together for this to hold.
    const std::size_t n = (std::size_t)(choisi - candidats.data());
    for (int a = 0; a < 3; ++a) e->indices[a] = choisi->x[a];
    e->t = ts[n];
    return true;
}

// A random row: two lattice nodes of the displayed cells (the nodes of the
// block, entries 1..NbNoeuds), the second of each pair the nearer to the origin.
bool tirer_rangee(std::uint32_t* graine, Exercice* e) {
    std::vector<int> noeuds;
    const int nb_noeuds = NbNoeuds(nb_mail);
    for (int i = 1; i <= nb_noeuds && i <= nb_atomax; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi) noeuds.push_back(i);
    if (noeuds.size() < 2) return false;
    // A bounded number of tries: if the nodes drawn keep falling at one place, the function gives
    // up instead of looping without end.
    for (int essai = 0; essai < 50; ++essai) {
        const int i = noeuds[(std::size_t)au_hasard(graine, (int)noeuds.size())];
        const int j = noeuds[(std::size_t)au_hasard(graine, (int)noeuds.size())];
        if (i == j || meme_place(i, j)) continue;
        // The two nodes are kept in the order they were drawn, so the row may point either way.
        // VerifierReponse accepts both directions.
        e->nb_atomes = 2;
        poser_atome(e, 0, i);
        poser_atome(e, 1, j);
        return true;
    }
    return false;
}

// Draws n displayed atoms at places that differ from one another, n being at most 3, the size of
// choix. The exercise is filled at each full draw and accepted once CalculerSolution finds an
// answer; otherwise new atoms are drawn, up to 100 times.
bool tirer_atomes(std::uint32_t* graine, Exercice* e, int n) {
    const std::vector<int> v = atomes_designables();
    if ((int)v.size() < n) return false;
    for (int essai = 0; essai < 100; ++essai) {
        int choix[3] = {0, 0, 0};
        bool bon = true;
        for (int s = 0; s < n && bon; ++s) {
            choix[s] = v[(std::size_t)au_hasard(graine, (int)v.size())];
            for (int r = 0; r < s; ++r) bon = bon && !meme_place(choix[r], choix[s]);
        }
        if (!bon) continue;
        e->nb_atomes = n;
        for (int s = 0; s < n; ++s) poser_atome(e, s, choix[s]);
        Solution sol;
        if (CalculerSolution(*e, &sol)) return true;
    }
    return false;
}

// The exercise is reset at the start, so a kind that failed leaves nothing behind when
// TirerExercice goes on to the next one.
bool tirer(GenreExercice g, std::uint32_t* graine, Exercice* e) {
    *e = Exercice();
    e->genre = g;
    switch (g) {
        case EX_PLAN: return tirer_plan(graine, e);
        case EX_RANGEE: return tirer_rangee(graine, e);
        case EX_DHKL:
        case EX_DENSITE:
        case EX_PERIODE: {
            // The list is a named local because tirer_triplet returns a pointer into it.
            const std::vector<Triplet> candidats = triplets(2, true);
            const Triplet* tr = tirer_triplet(candidats, graine);
            if (!tr) return false;
            for (int a = 0; a < 3; ++a) e->indices[a] = tr->x[a];
            break;
        }
        case EX_COORDINENCE:
        case EX_DISTANCE_VOISINS: return tirer_atomes(graine, e, 1);
        case EX_DISTANCE: return tirer_atomes(graine, e, 2);
        case EX_ANGLE: return tirer_atomes(graine, e, 3);
        default: break;
    }
    // Reached by the kinds without atoms, apart from the plane. Solving the question here refuses
    // those the structure cannot answer, for instance a radius ratio when the motif has a single
    // radius.
    Solution s;
    return CalculerSolution(*e, &s) == 1;
}

// ---------------------------------------------------------------- checksum
// FNV-1a over 64 bits, started from a key of the program's own: it tells a
// results file changed by hand from the one the program wrote (it is no
// protection against someone who rebuilds it with the program's source).
std::uint64_t fnv(const std::string& s) {
    std::uint64_t x = 1469598103934665603ull;
    // The bytes are taken as unsigned: a signed char would extend its sign over the upper bits in
    // the exclusive or, and the sum of an accented text would depend on the platform.
    auto ajouter = [&x](const std::string& t) {
        for (unsigned char c : t) {
            x ^= c;
            x *= 1099511628211ull;
        }
    };
    // This text enters the sum ahead of the contents. Changing a letter of it, or either constant,
    // makes the sums of the results files already written fail.
    ajouter("VITRANE exercices, résultats");
    ajouter(s);
    return x;
}

// Keys of the results file (a file format, as the structure file's labels).
const char ENTETE_RESULTATS[] = "VITRANE résultats d'exercices";
// LireResultats splits lines at " : " and looks for the key "somme", so this text must keep that
// form.
const char CLE_SOMME[] = "somme : ";

}  // namespace

// ---------------------------------------------------------------- kinds

int AtomesDuGenre(GenreExercice genre) {
    // Number of atom slots that must be filled before the kind can be solved. LireQuestion copies
    // it into the exercise and CalculerSolution checks that many numbers.
    switch (genre) {
        case EX_RANGEE:
        case EX_DISTANCE: return 2;
        case EX_COORDINENCE:
        case EX_DISTANCE_VOISINS: return 1;
        case EX_ANGLE: return 3;
        default: return 0;
    }
}

// Kinds answered by whole numbers; they are checked exactly and their statement gives no
// tolerance. The space group is not among them, since it may also be answered by its symbol, and
// the callers treat it apart.
int GenreEntier(GenreExercice genre) {
    return genre == EX_PLAN || genre == EX_RANGEE || genre == EX_ATOMES_MAILLE || genre == EX_COORDINENCE;
}

const char* MotCleGenre(GenreExercice genre) { return Genres[genre].mot_cle; }

// Turns the positions of a question read from a sheet into atom numbers of the current structure.
// It has to run once that structure is loaded and before CalculerSolution, which refuses numbers
// out of range. The lowest-numbered displayed atom at each position is taken; one position without
// an atom makes the whole call fail.
int ResoudreAtomes(Exercice* e) {
    for (int s = 0; s < e->nb_atomes; ++s) {
        e->atomes[s] = 0;
        for (int i = 1; i <= dernier_atome() && !e->atomes[s]; ++i)
            if (atome_affiche(i) && std::fabs(atom[i].xr - e->positions[s][0]) < TOLERANCE_POSITION &&
                std::fabs(atom[i].yr - e->positions[s][1]) < TOLERANCE_POSITION &&
                std::fabs(atom[i].zr - e->positions[s][2]) < TOLERANCE_POSITION)
                e->atomes[s] = i;
        if (!e->atomes[s]) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- the right answer

int CalculerSolution(const Exercice& e, Solution* s) {
    *s = Solution();
    if (!structure_prete()) return 0;
    // The needed count comes from the kind and not from nb_atomes. An atom not yet resolved has
    // the number 0 and is stopped here, before it can serve as an index.
    const int nb = AtomesDuGenre(e.genre);
    for (int i = 0; i < nb; ++i)
        if (e.atomes[i] < 1 || e.atomes[i] > dernier_atome()) return 0;
    const int* x = e.indices;
    switch (e.genre) {
        case EX_PLAN: {
            const int g = pgcd3(x[0], x[1], x[2]);
            if (g == 0) return 0;
            // The sign that puts the plane on the positive side (t > 0): the
            // intersections t / h are then those the indices invert.
            const int signe = e.t < 0 ? -1 : 1;
            for (int a = 0; a < 3; ++a) {
                // Common factor removed, sign turned so that t counts as positive. (2 2 0) with t
                // = -2 gives g = 2 and the sign -1, so (-1 -1 0); the intersections are at -2/2 =
                // -1, whose inverses are indeed -1.
                s->entiers[a] = signe * x[a] / g;
                // The 0.0 of a zero index means that there is no intersection with that axis, not
                // one at the origin.
                s->intersections[a] = x[a] != 0 ? (double)e.t / x[a] : 0.0;
            }
            return 1;
        }
        case EX_RANGEE: {
            // From the first node to the second: the indices the row
            // command shows for the row drawn through them.
            const int i = e.atomes[0], j = e.atomes[1];
            const double d[3] = {(double)atom[j].xr - atom[i].xr, (double)atom[j].yr - atom[i].yr,
                                 (double)atom[j].zr - atom[i].zr};
            long long r[3];
            if (!DirectionEntiere(i, j, r)) return 0;
            for (int a = 0; a < 3; ++a) {
                s->entiers[a] = (int)r[a];
                s->vecteur[a] = d[a];
            }
            return 1;
        }
        // The cases that leave by break put their result in valeur and go through the test at the
        // end of the function; those that return have made their own check.
        case EX_DHKL: s->valeur = MailleCourante().d_hkl(x[0], x[1], x[2]); break;
        case EX_DENSITE: s->valeur = ReseauCourant().densite_plan(x[0], x[1], x[2]); break;
        case EX_PERIODE: s->valeur = ReseauCourant().periode_rangee(x[0], x[1], x[2]); break;
        case EX_ATOMES_MAILLE: s->entiers[0] = nb_atome_maille(); return s->entiers[0] > 0;
        case EX_COMPACITE: s->valeur = compacite(); break;
        case EX_RAYONS: {
            // A ratio of one radius with itself asks nothing.
            float rmin = 0.0f, rmax = 0.0f;
            for (int i = 1; i <= nbato_motif; ++i) {
                if (EstFictif(motif[i])) continue;
                // Zero stands for "no radius seen yet", so the first real atom sets the minimum.
                // The maximum needs no such test because it starts below any positive radius.
                if (rmin == 0.0f || motif[i].rayon < rmin) rmin = motif[i].rayon;
                if (motif[i].rayon > rmax) rmax = motif[i].rayon;
            }
            // Written as a negation so that an undefined number is refused as well. The difference
            // is compared with the radius itself, so the test does not depend on the unit.
            if (!(rmax > 0.0f) || std::fabs(rmax - rmin) < 1e-6f * rmax) return 0;
            s->valeur = rapport_rayons();
            break;
        }
        case EX_COORDINENCE:
        case EX_DISTANCE_VOISINS: {
            int n = 0;
            double d = 0.0;
            if (!premiers_voisins(e.atomes[0], &n, &d)) return 0;
            // One search fills both results, the number of neighbours and their distance: each of
            // the two kinds is checked on its own field, and the solution text shows both.
            s->entiers[0] = n;
            s->valeur = d;
            return 1;
        }
        case EX_DISTANCE:
            s->valeur = MailleCourante().distance(PositionAtome(e.atomes[0]), PositionAtome(e.atomes[1]));
            break;
        case EX_GROUPE: {
            const AtomesDeLaStructure atomes = AtomesStructure();
            SymetrieCristal sym;
            if (atomes.atomes.empty() || !AnalyserSymetrie(atomes.maille, atomes.atomes, SYMETRIE_TOLERANCE, &sym))
                return 0;
            s->entiers[0] = sym.numero;
            s->symbole = sym.symbole;
            // Kept for VerifierReponse, which accepts the older symbol without its bar for cubic
            // groups alone.
            s->cubique = sym.systeme == SYS_CUBIQUE;
            return 1;
        }
        case EX_ANGLE: {
            float angle = 0.0f;
            if (!calc_angle_ato(e.atomes[0], e.atomes[1], e.atomes[2], &angle)) return 0;
            s->valeur = angle;
            break;
        }
        default: return 0;
    }
    // A value of zero or an undefined one is taken as a failed computation. An angle of exactly 0
    // therefore makes no question.
    return s->valeur > 0.0 ? 1 : 0;
}

// ---------------------------------------------------------------- reading an answer

int LireIndicesEleve(const char* saisie, int* n, int taille) {
    // Returns how many indices were read into n, or 0 if the text cannot be read or holds more
    // than taille numbers; nothing is cut short silently. Two readings are prepared: s without its
    // blanks for a single block, and separe with its words kept apart.
    std::string s;
    for (const char* p = saisie; *p; ++p) {
        const char c = *p;
        s += (c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == '<' || c == '>' ||
              c == ',' || c == ';')
                 ? ' '
                 : c;
    }
    // Without blanks, "1-10" is read digit by digit: students write small
    // indices, so "110" is (1 1 0).
    s = normaliser(s);
    int compte = 0;
    // Separated numbers first: "1 -1 0", "(1,-1,0)".
    std::string separe;
    for (const char* p = saisie; *p; ++p) {
        const char c = *p;
        separe += (c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == ';') ? ' ' : c;
    }
    std::vector<std::string> parts = mots(separe);
    // Two words or more mean that the student separated the numbers, so each word is a whole
    // number of any length. This is the way to give an index of 10 or more: "1 10 0" is read as
    // three numbers, "1100" as four digits.
    if (parts.size() >= 2) {
        for (const std::string& p : parts) {
            std::string q = p;
            // The typographic minus takes several bytes in UTF-8 and is replaced by the ASCII one
            // at the head of the word. In the single-block reading normaliser has already done
            // this.
            if (q.rfind("−", 0) == 0) q = "-" + q.substr(std::strlen("−"));
            if (!EstEntierSaisi(q.c_str()) || compte >= taille) return 0;
            n[compte++] = ConvertirEntier(q.c_str());
        }
        return compte;
    }
    // One block: "110", "1-10".
    int signe = 1;
    // A minus waits for the next digit, then the sign returns to plus. "1-10" gives 1, then -1,
    // then 0. Two minus signs in a row are refused.
    for (char c : s) {
        if (c == '-') {
            if (signe < 0) return 0;
            signe = -1;
        } else if (c == '+') {
            continue;
        } else if (c >= '0' && c <= '9') {
            if (compte >= taille) return 0;
            n[compte++] = signe * (c - '0');
            signe = 1;
        } else {
            return 0;
        }
    }
    // A sign still waiting means that the text ended on a minus, as in "11-", and the answer is
    // refused.
    return signe < 0 ? 0 : compte;
}

// Splits the answer into a number and what follows it, and accepts the rest if it is a unit of
// this kind. A missing unit is accepted, a wrong one refused and not converted. *valeur is written
// on success alone.
int LireNombreEleve(const char* saisie, GenreExercice genre, double* valeur) {
    std::string s = nettoyer(saisie ? saisie : "");
    // The number: an optional sign, digits, one comma or point.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    while (i < s.size() && (std::isdigit((unsigned char)s[i]) || s[i] == ',' || s[i] == '.')) ++i;
    double v = 0.0;
    if (!reel(s.substr(0, i), &v)) return 0;
    // The rest goes through normaliser, so the lists below hold normalised spellings: "2,5 Å"
    // leaves "a", and "Ångström" leaves "angstrom" once its other letters fit the list.
    const std::string reste = normaliser(s.substr(i));
    if (!reste.empty()) {
        static const char* const longueurs[] = {"a", "angstrom", "angstroms", "ang"};
        static const char* const densites[] = {"a-2", "/a2", "noeuds/a2", "noeud/a2", "noeuds.a-2"};
        static const char* const angles[] = {"°", "deg", "degre", "degres"};
        static const char* const comptes[] = {"atomes", "atome", "voisins", "atomes/maille"};
        auto parmi = [&reste](const char* const* liste, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k)
                if (reste == liste[k]) return true;
            return false;
        };
        bool lu = false;
        if (longueur(genre)) lu = parmi(longueurs, 4);
        if (genre == EX_DENSITE) lu = parmi(densites, 5);
        if (genre == EX_ANGLE) lu = parmi(angles, 4);
        if (genre == EX_ATOMES_MAILLE || genre == EX_COORDINENCE) lu = parmi(comptes, 4);
        // "74 %" becomes 0.74. Without the sign, "74" is divided too by the branch below, while
        // "0.74" and "1" are kept as they are.
        if (genre == EX_COMPACITE && reste == "%") {
            v /= 100.0;
            lu = true;
        }
        if (!lu) return 0;
    } else if (genre == EX_COMPACITE && v > 1.0 && v <= 100.0) {
        // A packing fraction is at most 1: a larger number is a percentage.
        v /= 100.0;
    }
    *valeur = v;
    return 1;
}

// ---------------------------------------------------------------- checking

int VerifierReponse(const Exercice& e, const char* saisie, std::string* message) {
    message->clear();
    Solution s;
    // Here the message stays empty, unlike for an answer that cannot be read: the question itself
    // has no solution in the current structure.
    if (!CalculerSolution(e, &s)) return VERDICT_ILLISIBLE;
    auto illisible = [&](int forme) {
        *message = FormaterMessage(MSG_ILLISIBLE, nettoyer(saisie ? saisie : "").c_str(), TexteMessage(forme).c_str());
        return VERDICT_ILLISIBLE;
    };
    if (e.genre == EX_PLAN || e.genre == EX_RANGEE) {
        int n[4];
        const int compte = LireIndicesEleve(saisie ? saisie : "", n, 4);
        const bool hexagonal = n_res == RES_HEXAGONAL_P;
        // Four indices make sense in the hexagonal lattice alone; elsewhere they are reported as
        // unreadable, not as wrong.
        if (compte != 3 && !(compte == 4 && hexagonal)) return illisible(MSG_FORME_INDICES);
        // Four indices: (h k i l) of a plane, [u' v' t' w'] of a row, the
        // third -(sum of the first two) in both.
        if (compte == 4 && n[2] != -(n[0] + n[1])) {
            *message = FormaterMessage(MSG_I_HEXAGONAL, n[0], n[1], n[2], n[3]);
            return VERDICT_FAUX;
        }
        int r[3] = {n[0], n[1], n[2]};
        // For a plane the third index is redundant and can be dropped: (1 0 -1 0) is (1 0 0).
        if (compte == 4 && e.genre == EX_PLAN) r[2] = n[3];
        // For a row, dropping the third index would give another direction, [2 -1 -1 0] being [1 0
        // 0], so the indices are converted.
        if (compte == 4 && e.genre == EX_RANGEE) rangee_trois_indices(n, r);
        // Proportional, either sign: the cross product vanishes.
        const long long p[3] = {r[0], r[1], r[2]}, q[3] = {s.entiers[0], s.entiers[1], s.entiers[2]};
        // The null triple is proportional to everything and would pass the cross product, so it is
        // tested apart. "2 2 0" is accepted for (1 1 0), and so is "-1 -1 0". The products are
        // made in long long, where those of two int values fit.
        const bool nul = p[0] == 0 && p[1] == 0 && p[2] == 0;
        const bool colineaires = p[1] * q[2] == p[2] * q[1] && p[2] * q[0] == p[0] * q[2] && p[0] * q[1] == p[1] * q[0];
        return !nul && colineaires ? VERDICT_JUSTE : VERDICT_FAUX;
    }
    if (e.genre == EX_GROUPE) {
        // The number, or the symbol with or without its blanks; a cubic
        // group also in the old notation without the bar of its 3 (Fm3m).
        const std::string r = nettoyer(saisie ? saisie : "");
        if (EstEntierSaisi(r.c_str())) return ConvertirEntier(r.c_str()) == s.entiers[0] ? VERDICT_JUSTE : VERDICT_FAUX;
        // Unlike normaliser, this keeps the case, which carries meaning in a symbol: "fm-3m" is
        // not taken for "Fm-3m".
        auto sans_blancs = [](std::string x) {
            std::string y;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (x[i] == ' ' || x[i] == '\t') continue;
                if (x.compare(i, std::strlen("−"), "−") == 0) {
                    y += '-';
                    // The loop adds one itself, so the jump over the bytes of the minus sign is
                    // one short.
                    i += std::strlen("−") - 1;
                    continue;
                }
                y += x[i];
            }
            return y;
        };
        const std::string eleve = sans_blancs(r), juste = sans_blancs(s.symbole);
        if (eleve.empty()) return illisible(MSG_FORME_ENTIER);
        std::string ancien = juste;
        const std::size_t barre = ancien.find("-3");
        // Erases the minus alone and leaves the 3: "Fm-3m" becomes "Fm3m".
        if (s.cubique && barre != std::string::npos) ancien.erase(barre, 1);
        return eleve == juste || (s.cubique && eleve == ancien) ? VERDICT_JUSTE : VERDICT_FAUX;
    }
    double v = 0.0;
    if (GenreEntier(e.genre)) {
        // Planes and rows have already returned, so counts remain. "4.0" is accepted as 4, while
        // "4.5" is answered with the expected form and not counted as wrong.
        if (!LireNombreEleve(saisie, e.genre, &v) || v != std::floor(v)) return illisible(MSG_FORME_ENTIER);
        return (int)v == s.entiers[0] ? VERDICT_JUSTE : VERDICT_FAUX;
    }
    if (!LireNombreEleve(saisie, e.genre, &v)) return illisible(MSG_FORME_NOMBRE);
    // Within the tolerance, or within half a unit of the last digit the
    // program shows (three decimals).
    const double ecart = std::fabs(v - s.valeur);
    // The wider of the two margins decides. With a tolerance of 2 %, a value of 2.5 allows 0.05; a
    // value of 0.01 allows 0.0002 by the tolerance, so the 0.0005 takes over. The 1e-12 keeps an
    // answer exactly on the limit from being lost to rounding.
    return ecart <= e.tolerance * std::fabs(s.valeur) + 1e-12 || ecart <= 0.0005 + 1e-12 ? VERDICT_JUSTE
                                                                                      : VERDICT_FAUX;
}

// ---------------------------------------------------------------- texts

std::string EnonceExercice(const Exercice& e) {
    std::string r;
    if (!e.texte.empty()) r = e.texte + "\n";
    const std::string u = unite(e.genre).empty() ? std::string() : " (" + unite(e.genre) + ")";
    const int* x = e.indices;
    switch (e.genre) {
        case EX_RANGEE: r += FormaterMessage(MSG_ENONCE + e.genre, designation(e, 0).c_str(), designation(e, 1).c_str()); break;
        case EX_DHKL:
        case EX_DENSITE:
        case EX_PERIODE: r += FormaterMessage(MSG_ENONCE + e.genre, x[0], x[1], x[2], u.c_str()); break;
        case EX_COORDINENCE: r += FormaterMessage(MSG_ENONCE + e.genre, designation(e, 0).c_str()); break;
        case EX_DISTANCE_VOISINS: r += FormaterMessage(MSG_ENONCE + e.genre, designation(e, 0).c_str(), u.c_str()); break;
        case EX_DISTANCE:
            r += FormaterMessage(MSG_ENONCE + e.genre, designation(e, 0).c_str(), designation(e, 1).c_str(), u.c_str());
            break;
        case EX_ANGLE:
            // The second atom is passed first and then the three in order, so the message must
            // have four text fields in that sequence.
            r += FormaterMessage(MSG_ENONCE + e.genre, designation(e, 1).c_str(), designation(e, 0).c_str(),
                                 designation(e, 1).c_str(), designation(e, 2).c_str());
            break;
        default: r += TexteMessage(MSG_ENONCE + e.genre); break;
    }
    if (!GenreEntier(e.genre) && e.genre != EX_GROUPE) {
        r += " ";
        // The tolerance is stored as a fraction and shown as a percentage: 0.02 is written "2".
        r += FormaterMessage(MSG_TOLERANCE, coordonnee(e.tolerance * 100.0).c_str());
    }
    return r;
}

namespace {

std::string methode(const Exercice& e) {
    switch (e.genre) {
        case EX_PLAN: return TexteMessage(MSG_METHODE_PLAN);
        case EX_RANGEE: return TexteMessage(MSG_METHODE_RANGEE);
        case EX_GROUPE: return TexteMessage(MSG_METHODE_GROUPE);
        case EX_DHKL:
            if (Alpha == 90 && Beta == 90 && Gamma == 90) return TexteMessage(MSG_METHODE_DHKL_DROITE);
            if (n_res == RES_HEXAGONAL_P) return TexteMessage(MSG_METHODE_DHKL_HEXAGONALE);
            return TexteMessage(MSG_METHODE_DHKL_OBLIQUE);
        // The neighbour distance and the distance between two atoms share one text, hence the 1
        // taken off from EX_DISTANCE on. With the kinds numbered as in Genres, EX_DISTANCE_VOISINS
        // gives 9 - 3 = 6, EX_DISTANCE 10 - 3 - 1 = 6, and EX_ANGLE 7.
        default: return TexteMessage(MSG_METHODE_DENSITE + (e.genre - EX_DENSITE) - (e.genre >= EX_DISTANCE ? 1 : 0));
    }
}

}  // namespace

std::string IndiceExercice(const Exercice& e) { return FormaterMessage(MSG_INDICE, methode(e).c_str()); }

std::string ReponseJuste(const Exercice& e) {
    Solution s;
    if (!CalculerSolution(e, &s)) return "";
    char t[128];
    if (e.genre == EX_GROUPE) {
        FormaterTexte(t, sizeof t, "%s (%d)", s.symbole.c_str(), s.entiers[0]);
    } else if (e.genre == EX_PLAN) {
        FormaterTexte(t, sizeof t, "(%d %d %d)", s.entiers[0], s.entiers[1], s.entiers[2]);
    } else if (e.genre == EX_RANGEE) {
        FormaterTexte(t, sizeof t, "[%d %d %d]", s.entiers[0], s.entiers[1], s.entiers[2]);
    } else if (GenreEntier(e.genre)) {
        FormaterTexte(t, sizeof t, "%d", s.entiers[0]);
    } else {
        return nombre(s.valeur);
    }
    return t;
}

std::string SolutionExercice(const Exercice& e) {
    Solution s;
    if (!CalculerSolution(e, &s)) return "";
    const int* x = e.indices;
    const std::string u = unite(e.genre).empty() ? std::string() : " " + unite(e.genre);
    switch (e.genre) {
        case EX_PLAN: {
            // The indices and t are shown as given, the answer reduced. For (2 1 0) and t = 1 the
            // intersections read 1/2, 1 and infinity.
            std::string r = FormaterMessage(MSG_SOLUTION_PLAN, x[0], x[1], x[2], e.t, TexteFraction(e.t, x[0]).c_str(),
                                            TexteFraction(e.t, x[1]).c_str(), TexteFraction(e.t, x[2]).c_str(), s.entiers[0],
                                            s.entiers[1], s.entiers[2]);
            if (n_res == RES_HEXAGONAL_P)
                r += "\n" + LigneMillerBravaisPlan(s.entiers[0], s.entiers[1], s.entiers[2]);
            return r;
        }
        case EX_RANGEE: {
            std::string r = FormaterMessage(MSG_SOLUTION_RANGEE, coordonnee(s.vecteur[0]).c_str(),
                                            coordonnee(s.vecteur[1]).c_str(), coordonnee(s.vecteur[2]).c_str(),
                                            s.entiers[0], s.entiers[1], s.entiers[2]);
            if (n_res == RES_HEXAGONAL_P) r += "\n" + LigneMillerBravaisRangee(s.entiers);
            return r;
        }
        case EX_COORDINENCE:
        case EX_DISTANCE_VOISINS:
            return FormaterMessage(MSG_SOLUTION_VOISINS, designation(e, 0).c_str(), s.entiers[0], nombre(s.valeur).c_str(),
                                   u.c_str()) +
                   "\n" + methode(e);
        case EX_GROUPE: return FormaterMessage(MSG_SOLUTION_VALEUR, ReponseJuste(e).c_str(), "") + "\n" + methode(e);
        default: {
            std::string valeur = GenreEntier(e.genre) ? std::to_string(s.entiers[0]) : nombre(s.valeur);
            // The degree sign follows the number without a blank, and unite() gives nothing for an
            // angle, so the unit is not written twice.
            if (e.genre == EX_ANGLE) valeur += TexteMessage(MSG_UNITE_ANGLE);
            return FormaterMessage(MSG_SOLUTION_VALEUR, valeur.c_str(), u.c_str()) + "\n" + methode(e);
        }
    }
}

// ---------------------------------------------------------------- random questions
//
// How a random question is chosen, so that it stays at a first-year level:
// - a plane: Miller indices each of |h|, |k|, |l| at most 3, coprime, t from
//   1 to 3, every intersection with an axis on an edge of the displayed
//   cells (it can be read on the picture), the plane cut by the cells in a
//   polygon, and a lattice node of the displayed cells on it; the indices
//   whose largest is 1 come six times as often as those with a 3, two and
//   three times as often as those with negative signs and as t = 2 or 3;
// - a row: two lattice nodes of the displayed cells (so its indices are at
//   most 2 with one cell, 4 with eight);
// - d(hkl), the density, the period: indices at most 2, weighted alike;
// - atoms: displayed atoms of the crystal, fictitious ones left out, at
//   different places; an angle that is not defined is drawn again;
// - R+/R- only when the motif has two different radii.
int TirerExercice(int genre, std::uint32_t* graine, Exercice* e) {
    if (!structure_prete()) return 0;
    if (genre >= 0 && genre < NB_GENRES_EXERCICE) return tirer((GenreExercice)genre, graine, e) ? 1 : 0;
    // Any kind: the kinds in a random order, the first the structure allows.
    int ordre[NB_GENRES_EXERCICE];
    for (int i = 0; i < NB_GENRES_EXERCICE; ++i) ordre[i] = i;
    // Fisher-Yates shuffle: i + 1 lets an entry stay in its place, which an even shuffle needs.
    // Each kind then comes up once, so the loop below ends even if the structure allows none.
    for (int i = NB_GENRES_EXERCICE - 1; i > 0; --i) std::swap(ordre[i], ordre[au_hasard(graine, i + 1)]);
    for (int g : ordre)
        if (tirer((GenreExercice)g, graine, e)) return 1;
    return 0;
}

// ---------------------------------------------------------------- sheets

int LireQuestion(const std::string& texte, Exercice* e, std::string* raison) {
    *e = Exercice();
    std::vector<std::string> champs;
    std::size_t d = 0;
    // The index goes up to the size itself, so the last field is stored without a closing
    // semicolon. At least one field results, even from an empty text, and champs[0] exists.
    for (std::size_t i = 0; i <= texte.size(); ++i)
        if (i == texte.size() || texte[i] == ';') {
            champs.push_back(nettoyer(texte.substr(d, i - d)));
            d = i + 1;
        }
    const std::vector<std::string> m = mots(champs[0]);
    if (m.empty()) {
        *raison = FormaterMessage(MSG_GENRE_INCONNU, "");
        return 0;
    }
    int g = -1;
    for (int i = 0; i < NB_GENRES_EXERCICE; ++i)
        if (normaliser(m[0]) == Genres[i].mot_cle) g = i;
    if (g < 0) {
        *raison = FormaterMessage(MSG_GENRE_INCONNU, m[0].c_str());
        return 0;
    }
    e->genre = (GenreExercice)g;
    const DescriptionGenre& dg = Genres[g];
    auto refus = [&]() {
        *raison = FormaterMessage(MSG_PARAMETRES, dg.parametres);
        return 0;
    };
    if ((int)m.size() != dg.nombre + 1) return refus();
    for (int i = 0; i < dg.nombre; ++i) {
        const std::string& p = m[(std::size_t)i + 1];
        if (dg.entiers) {
            if (!EstEntierSaisi(p.c_str())) return refus();
            const int v = ConvertirEntier(p.c_str());
            if (std::abs(v) > 99) return refus();
            // The first three numbers are indices; a fourth, found in the plane alone, is t.
            if (i < 3) e->indices[i] = v;
            else e->t = v;
        } else {
            // A position of an atom shown: within the largest block of cells
            // (a structure may be saved in one), from -2 to 3.
            const Bloc grand{BLOC_MAILLES_MAX, BLOC_MAILLES_MAX, BLOC_MAILLES_MAX};
            int bas[3], haut[3];
            BornesDuBloc(grand, bas, haut);
            double v = 0.0;
            if (!reel(p, &v) || v < bas[i % 3] || v > haut[i % 3]) return refus();
            // The numbers come by threes: the quotient gives the atom and the remainder the axis.
            // The fifth number, i = 4, is the y of the second atom.
            e->positions[i / 3][i % 3] = (float)v;
        }
    }
    // Only positions are known at this point. The atom numbers wait for ResoudreAtomes, which
    // needs the structure of the question.
    e->nb_atomes = AtomesDuGenre(e->genre);
    // A null triple defines neither a plane nor a row. The test on the count spares the kinds
    // without parameters, whose indices are not given.
    if (dg.entiers && dg.nombre >= 3 && e->indices[0] == 0 && e->indices[1] == 0 && e->indices[2] == 0) return refus();
    for (std::size_t c = 1; c < champs.size(); ++c) {
        const std::string& champ = champs[c];
        const std::vector<std::string> o = mots(champ);
        const std::string cle = o.empty() ? std::string() : normaliser(o[0]);
        // A value out of range falls through the chain to the last branch, so a wrong value and an
        // unknown option get the same message.
        if (cle == "points" && o.size() == 2 && EstEntierSaisi(o[1].c_str()) && ConvertirEntier(o[1].c_str()) >= 0 &&
            ConvertirEntier(o[1].c_str()) <= 100) {
            e->points = ConvertirEntier(o[1].c_str());
        } else if (cle == "tolerance" && (o.size() == 2 || (o.size() == 3 && o[2] == "%"))) {
            std::string v = o[1];
            // Both "2%" and "2 %" are read: in the first the sign is still stuck to the number, in
            // the second it is a word of its own.
            if (o.size() == 2 && !v.empty() && v.back() == '%') v.pop_back();
            double x = 0.0;
            if (!reel(v, &x) || !(x > 0.0) || x > 50.0) {
                *raison = FormaterMessage(MSG_OPTION_INCONNUE, champ.c_str());
                return 0;
            }
            e->tolerance = x / 100.0;
        } else if (cle == "texte" && o.size() >= 2) {
            // Taken from the field and not from its words, so the inner blanks and the accents
            // stay. A semicolon cannot appear in it, since it has already split the fields.
            e->texte = nettoyer(champ.substr(champ.find(o[0]) + o[0].size()));
        } else {
            *raison = FormaterMessage(MSG_OPTION_INCONNUE, champ.c_str());
            return 0;
        }
    }
    return 1;
}

int LireFeuille(const std::string& texte, Feuille* f, int* ligne, std::string* raison) {
    *f = Feuille();
    std::string structure;
    int numero = 0;
    std::size_t d = 0;
    // Skips the UTF-8 byte order mark some editors write, which would otherwise stick to the first
    // key.
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) d = 3;
    while (d <= texte.size()) {
        std::size_t fin = texte.find('\n', d);
        if (fin == std::string::npos) fin = texte.size();
        std::string l = texte.substr(d, fin - d);
        d = fin + 1;
        ++numero;
        // Trimming also removes the carriage return of files with Windows line ends.
        l = nettoyer(l);
        if (l.empty() || l[0] == '#') {
            if (fin == texte.size()) break;
            continue;
        }
        *ligne = numero;
        // The line is cut at its first colon, so a value may contain others. A line without one
        // gets an empty key and is refused as unknown.
        const std::size_t deux_points = l.find(':');
        const std::string cle = deux_points == std::string::npos ? std::string() : normaliser(l.substr(0, deux_points));
        const std::string valeur = deux_points == std::string::npos ? std::string() : nettoyer(l.substr(deux_points + 1));
        if (cle == "titre") {
            f->titre = valeur;
        } else if (cle == "examen") {
            const std::string v = normaliser(valeur);
            if (v != "oui" && v != "non") {
                *raison = FormaterMessage(MSG_PARAMETRES, "examen : oui / non");
                return 0;
            }
            f->examen = v == "oui";
        } else if (cle == "structure" && !valeur.empty()) {
            // Holds for the questions that follow, until another structure line replaces it.
            structure = valeur;
        } else if (cle == "question") {
            if (structure.empty()) {
                *raison = TexteMessage(MSG_SANS_STRUCTURE);
                return 0;
            }
            QuestionFeuille q;
            if (!LireQuestion(valeur, &q.exercice, raison)) return 0;
            q.structure = structure;
            // The original text is kept because it goes into the results file, where LireResultats
            // parses it again to rebuild the exercise.
            q.question = valeur;
            q.ligne = numero;
            f->questions.push_back(q);
        } else {
            *raison = TexteMessage(MSG_CLE_INCONNUE);
            return 0;
        }
        if (fin == texte.size()) break;
    }
    if (f->questions.empty()) {
        *ligne = numero;
        *raison = TexteMessage(MSG_SANS_QUESTION);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- results

int PointsObtenus(const QuestionFeuille& q, const ReponseEleve& r) { return r.juste ? q.exercice.points : 0; }

// Sixteen digits with leading zeros: the sums are compared as text, so the width and the lower
// case are part of the format.
std::string SommeControle(const std::string& contenu) {
    char t[32];
    FormaterTexte(t, sizeof t, "%016llx", (unsigned long long)fnv(contenu));
    return t;
}

std::string TexteResultats(const std::string& nom_feuille, const Feuille& f, const std::vector<ReponseEleve>& r,
                           unsigned duree) {
    int score = 0, total = 0;
    for (std::size_t i = 0; i < f.questions.size(); ++i) {
        total += f.questions[i].exercice.points;
        // A question beyond the answers given scores nothing but still counts in the total.
        if (i < r.size()) score += PointsObtenus(f.questions[i], r[i]);
    }
    std::string t = std::string(ENTETE_RESULTATS) + "\n";
    t += "feuille : " + nom_feuille + "\n";
    t += "titre : " + f.titre + "\n";
    t += std::string("examen : ") + (f.examen ? "oui" : "non") + "\n";
    t += "score : " + std::to_string(score) + " / " + std::to_string(total) + "\n";
    t += "durée : " + std::to_string(duree) + " s\n";
    for (std::size_t i = 0; i < f.questions.size(); ++i) {
        const QuestionFeuille& q = f.questions[i];
        const ReponseEleve vide;
        const ReponseEleve& e = i < r.size() ? r[i] : vide;
        t += "question " + std::to_string(i + 1) + " : ligne " + std::to_string(q.ligne) + "\n";
        t += "structure : " + q.structure + "\n";
        t += "énoncé : " + q.question + "\n";
        // Each answer is copied so that its line breaks can become blanks. Left in, they would
        // start a new line that LireResultats would take for a key of its own or refuse.
        for (std::string s : e.saisies) {
            for (char& c : s)
                if (c == '\n' || c == '\r') c = ' ';
            t += "réponse : " + s + "\n";
        }
        t += std::string("résultat : ") + (e.juste ? "juste" : (e.repondu ? "faux" : "sans réponse")) + "\n";
        t += "points : " + std::to_string(PointsObtenus(q, e)) + " / " + std::to_string(q.exercice.points) + "\n";
    }
    // The sum is computed on t before anything is added, so it covers the bytes that precede its
    // own line. LireResultats takes the same stretch, up to debut.
    if (f.examen) t += CLE_SOMME + SommeControle(t) + "\n";
    return t;
}

int LireResultats(const std::string& texte, Resultats* r, int* ligne) {
    *r = Resultats();
    int numero = 0;
    std::size_t d = 0;
    bool entete = false;
    // Every question names its question: a block without it is no question
    // the program wrote (and none it could write again).
    int ligne_question = 0;
    // True when no question is waiting for its statement. A "question" line sets it to false,
    // "énoncé" sets it back, and a new question or the end of the file is refused while it is
    // false.
    bool enonce = true;
    while (d < texte.size()) {
        std::size_t fin = texte.find('\n', d);
        if (fin == std::string::npos) fin = texte.size();
        // Start of the line in the raw text, needed by the checksum, which covers the bytes as
        // they stand, line ends included.
        const std::size_t debut = d;
        std::string l = texte.substr(d, fin - d);
        d = fin + 1;
        ++numero;
        *ligne = numero;
        // Only the carriage return goes. An empty title is written "titre : ", and removing its
        // last blank would lose the separator searched for below.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!entete) {
            if (l != ENTETE_RESULTATS) return 0;
            entete = true;
            continue;
        }
        if (l.empty()) continue;
        const std::size_t dp = l.find(" : ");
        if (dp == std::string::npos) return 0;
        const std::string cle = l.substr(0, dp), valeur = l.substr(dp + 3);
        if (r->somme_presente) return 0;  // nothing follows the checksum
        if (cle == "feuille") r->feuille = valeur;
        else if (cle == "titre") r->titre = valeur;
        else if (cle == "examen") r->examen = valeur == "oui";
        else if (cle == "score") {
            if (std::sscanf(valeur.c_str(), "%d / %d", &r->score, &r->total) != 2) return 0;
        } else if (cle == "durée") {
            r->duree = (unsigned)ConvertirEntier(valeur.c_str());
        } else if (cle.rfind("question ", 0) == 0) {
            if (!enonce) {
                *ligne = ligne_question;
                return 0;
            }
            enonce = false;
            ligne_question = numero;
            QuestionFeuille q;
            q.ligne = ConvertirEntier(valeur.c_str() + (valeur.rfind("ligne ", 0) == 0 ? 6 : 0));
            // Questions and answers grow together, so back() of each list refers to the same
            // question in the lines that follow.
            r->questions.push_back(q);
            r->reponses.push_back(ReponseEleve());
        } else if (r->questions.empty()) {
            if (cle == "somme") {
                r->somme_presente = 1;
                r->somme_juste = valeur == SommeControle(texte.substr(0, debut));
            } else {
                return 0;
            }
        } else if (cle == "structure") {
            r->questions.back().structure = valeur;
        } else if (cle == "énoncé") {
            std::string raison;
            r->questions.back().question = valeur;
            // The first test refuses a second statement in the same block. Parsing the text again
            // gives back the points and parameters of the question.
            if (enonce || !LireQuestion(valeur, &r->questions.back().exercice, &raison)) return 0;
            enonce = true;
        } else if (cle == "réponse") {
            r->reponses.back().saisies.push_back(valeur);
            r->reponses.back().repondu = 1;
        } else if (cle == "résultat") {
            r->reponses.back().juste = valeur == "juste";
            // Has the last word over the value set by the "réponse" lines: the result line comes
            // after them in the file the program writes.
            r->reponses.back().repondu = valeur != "sans réponse";
        } else if (cle == "points") {
            // Not read, because PointsObtenus derives the points from the result and the
            // statement.
            continue;
        } else if (cle == "somme") {
            r->somme_presente = 1;
            r->somme_juste = valeur == SommeControle(texte.substr(0, debut));
        } else {
            return 0;
        }
    }
    if (!enonce) *ligne = ligne_question;
    return entete && enonce ? 1 : 0;
}
