// Coordination sites: the neighbour shells checked against a brute-force
// count over the lattice translates of the motif with the metric tensor, for
// cubic, hexagonal and oblique cells; then the "&Site" menu on the real main
// window, the centres designated by posted clicks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "HISTORIQUE.h"
#include "MESURE.h"
#include "MODIF.h"
#include "SITE3.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

struct Atome {
    double x, y, z;
    const char* nat;
};

struct Cas {
    const char* nom;
    int reseau;
    double a, b, c;
    int alpha, beta, gamma;
    std::vector<Atome> motif;
};

const double PI = 3.14159265358979323846;

// The centring translations of a lattice, written out here.
std::vector<std::vector<double>> centrage(int reseau) {
    switch (reseau) {
        case RES_CUBIQUE_I: case RES_QUADRATIQUE_I: case RES_ORTHORHOMBIQUE_I: return {{0.5, 0.5, 0.5}};
        case RES_CUBIQUE_F: case RES_ORTHORHOMBIQUE_F: return {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
        case RES_ORTHORHOMBIQUE_C: return {{0.5, 0.5, 0}};
        case RES_MONOCLINIQUE_C: return {{0, 0.5, 0.5}};  // unique axis c, bc face centred
        default: return {};
    }
}

// Sorted distances from the reduced point p to every translate (|n| <= 6 on
// each axis) of every motif atom and of its centring copies, p itself left
// out, with the metric tensor of the cell.
std::vector<double> distances_brutes(const Cas& k, double px, double py, double pz) {
    const double ca = std::cos(k.alpha * PI / 180), cb = std::cos(k.beta * PI / 180), cg = std::cos(k.gamma * PI / 180);
    const double G[3][3] = {{k.a * k.a, k.a * k.b * cg, k.a * k.c * cb},
                            {k.a * k.b * cg, k.b * k.b, k.b * k.c * ca},
                            {k.a * k.c * cb, k.b * k.c * ca, k.c * k.c}};
    std::vector<std::vector<double>> vecteurs = centrage(k.reseau);
    vecteurs.push_back({0, 0, 0});
    std::vector<double> d;
    for (const Atome& at : k.motif)
        for (const auto& t : vecteurs)
            for (int n0 = -6; n0 <= 6; ++n0)
                for (int n1 = -6; n1 <= 6; ++n1)
                    for (int n2 = -6; n2 <= 6; ++n2) {
                        const double v[3] = {at.x + t[0] + n0 - px, at.y + t[1] + n1 - py, at.z + t[2] + n2 - pz};
                        double d2 = 0;
                        for (int i = 0; i < 3; ++i)
                            for (int j = 0; j < 3; ++j) d2 += v[i] * G[i][j] * v[j];
                        const double dist = std::sqrt(std::max(d2, 0.0));
                        if (dist > 1e-6) d.push_back(dist);
                    }
    std::sort(d.begin(), d.end());
    return d;
}

// Shell `kind` (1, 2, 3) of sorted distances: each shell is the nearest
// distance more than tol beyond the previous one; the neighbours are those
// within tol of the last shell.
std::pair<double, int> couche(const std::vector<double>& d, int kind, double tol = 0.015) {
    double s = 0;
    for (int k = 1; k <= kind; ++k) {
        auto it = std::upper_bound(d.begin(), d.end(), s + tol);
        s = *it;
    }
    int n = 0;
    while (n < (int)d.size() && d[n] <= s + tol) ++n;
    return {s, n};
}

void motif_entree(int i, const Atome& at, int coul) {
    motif[i].xr = (float)at.x;
    motif[i].yr = (float)at.y;
    motif[i].zr = (float)at.z;
    motif[i].rayon = 0.5f;
    std::strcpy(motif[i].nat, at.nat);
    motif[i].coul = coul;
}

// The state of a real structure of the case, built (as the redraw builds it).
void construire(const Cas& k) {
    n_res = k.reseau;
    Set_Mode_Reseau(n_res);
    drap_rel = 0;
    a = (float)k.a;
    b = (float)k.b;
    c = (float)k.c;
    Alpha = k.alpha;
    Beta = k.beta;
    Gamma = k.gamma;
    nbato_motif = (int)k.motif.size();
    for (int i = 1; i <= nbato_motif; ++i) motif_entree(i, k.motif[i - 1], i % 8);
    raj_ato = 0;
    raj_liai = 0;
    nb_site = 0;
    nb_invisi = 0;
    nb_atomax = construit_struct();
    maj_coord_cartesien();
}

int premier_de_typ(int typ) {
    for (int i = 1; i <= nb_atomax; ++i)
        if (atom[i].typ == typ) return i;
    return 0;
}

std::vector<double> distances_trouvees(int centre) {
    std::vector<double> d;
    for (int k = 1; k <= nb_voisins; ++k) d.push_back(dist_ato(centre, ind_env[k]));
    std::sort(d.begin(), d.end());
    return d;
}

const double F3 = 2.0 / 3.0, T3 = 1.0 / 3.0;

const Cas CAS[] = {
    {"cubique F", RES_CUBIQUE_F, 4, 4, 4, 90, 90, 90, {{0, 0, 0, "Cu"}}},
    {"sel gemme", RES_CUBIQUE_F, 5.64, 5.64, 5.64, 90, 90, 90, {{0, 0, 0, "Na"}, {0.5, 0, 0, "Cl"}}},
    {"magnesium", RES_HEXAGONAL_P, 3.209, 3.209, 5.211, 90, 90, 120, {{0, 0, 0, "Mg"}, {F3, T3, 0.5, "Mg"}}},
    {"triclinique", RES_TRICLINIQUE_P, 5, 6, 7, 80, 95, 105, {{0, 0, 0, "A"}, {0.3, 0.6, 0.2, "B"}}},
    {"monoclinique C", RES_MONOCLINIQUE_C, 6, 5, 4.5, 90, 90, 110, {{0, 0, 0, "A"}, {0.25, 0.1, 0.4, "B"}}},
    {"rhomboedrique", RES_RHOMBOEDRIQUE_P, 4, 4, 4, 70, 70, 70, {{0, 0, 0, "A"}, {0.5, 0.5, 0.5, "B"}}},
    {"orthorhombique I", RES_ORTHORHOMBIQUE_I, 4, 5, 6, 90, 90, 90, {{0, 0, 0, "A"}, {0, 0.5, 0.25, "B"}}},
    // A nearly flat cell: the translations are walked in a reduced basis.
    {"triclinique aplati", RES_TRICLINIQUE_P, 5, 5, 5, 60, 60, 119, {{0, 0, 0, "A"}, {0.2, 0.3, 0.1, "B"}}},
    // Magnesium as the sample file writes it, with three decimals.
    {"magnesium du fichier", RES_HEXAGONAL_P, 3.209, 3.209, 5.211, 90, 90, 120, {{0, 0, 0, "Mg"}, {0.333, 0.667, 0.5, "Mg"}}},
    // Rutile: the titanium's octahedron is four oxygens at 1.948 and two at 1.982.
    {"rutile", RES_QUADRATIQUE_P, 4.594, 4.594, 2.959, 90, 90, 90,
     {{0, 0, 0, "Ti"}, {0.5, 0.5, 0.5, "Ti"}, {0.305, 0.305, 0, "O"}, {0.695, 0.695, 0, "O"},
      {0.805, 0.195, 0.5, "O"}, {0.195, 0.805, 0.5, "O"}}},
    // Cells much larger than the distance between their atoms: the search
    // of a shell starts well inside the shortest translation.
    {"triclinique, huit atomes", RES_TRICLINIQUE_P, 9, 10, 11, 75, 95, 105,
     {{0, 0, 0, "A"}, {0.31, 0.62, 0.17, "B"}, {0.73, 0.21, 0.44, "C"}, {0.12, 0.83, 0.69, "B"},
      {0.55, 0.47, 0.91, "A"}, {0.88, 0.36, 0.05, "C"}, {0.42, 0.09, 0.58, "B"}, {0.67, 0.74, 0.33, "A"}}},
    {"hexagonal, huit atomes", RES_HEXAGONAL_P, 10, 10, 12, 90, 90, 120,
     {{0, 0, 0, "A"}, {T3, F3, 0.25, "B"}, {0.1, 0.45, 0.6, "C"}, {0.7, 0.2, 0.35, "B"},
      {0.5, 0.5, 0.9, "A"}, {0.25, 0.85, 0.1, "C"}, {0.9, 0.6, 0.75, "A"}, {0.4, 0.15, 0.45, "C"}}},
};
constexpr int CAS_RUTILE = 9;

class Voisinage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
    }
    void TearDown() override {
        Completer_Site = 0;
        // The main window of the menu tests allocates the tables again.
        LibereMemoire();
    }
};

}  // namespace

// ---------------------------------------------------------------- shells of the crystal

TEST_F(Voisinage, ShellsOfEveryMotifAtomAreThoseOfTheCrystal) {
    for (const Cas& k : CAS) {
        construire(k);
        for (int typ = 1; typ <= (int)k.motif.size(); ++typ)
            for (int kind = 1; kind <= 3; ++kind) {
                SCOPED_TRACE(std::string(k.nom) + " atome " + std::to_string(typ) + " voisins " + std::to_string(kind));
                const int centre = premier_de_typ(typ);
                ASSERT_NE(centre, 0);
                const std::vector<double> brut =
                    distances_brutes(k, atom[centre].xr, atom[centre].yr, atom[centre].zr);
                const auto [attendue, nombre] = couche(brut, kind);

                // The list itself, without creating anything: the places
                // of the crystal, whatever the block holds.
                Completer_Site = 0;
                cherche_voisins(kind, centre, 0.0f);
                EXPECT_NEAR(dist_centre, attendue, 1e-3);
                EXPECT_EQ(nb_voisins_ref, nombre);
                EXPECT_LE(nb_voisins, nombre);

                // Completed, every neighbour is an atom at its distance.
                Completer_Site = 1;
                raj_ato = 0;
                cherche_voisins_ref(kind, centre, 0.0f);
                nb_voisins = translater_site(centre_ref, centre, ind_env_ref, ind_env);
                ASSERT_EQ(nb_voisins, nombre);
                const std::vector<double> trouvees = distances_trouvees(centre);
                for (int n = 0; n < nombre; ++n) EXPECT_NEAR(trouvees[n], brut[n], 2e-3) << n;
                raj_ato = 0;
            }
    }
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Voisinage, TheSiteDisplayShowsEachCentreAndEveryAtomWithinItsDistance) {
    // Sites around atoms all over the block (its corners and faces too),
    // in hexagonal, triclinic, flat triclinic, tetragonal and cubic F
    // blocks of eight cells: at a distance between two of the centre's
    // (against the distances of the metric tensor written here), and at the
    // very distance of an atom with no tolerance (a tie the distance of the
    // program decides: against every atom asked against every site).
    const std::vector<Atome> six = {{0, 0, 0, "A"},       {T3, F3, 0.25, "B"},   {0.1, 0.45, 0.6, "C"},
                                    {0.7, 0.2, 0.35, "B"}, {0.5, 0.5, 0.9, "A"}, {0.25, 0.85, 0.1, "C"}};
    const Cas cas[] = {
        {"hexagonal, six atoms", RES_HEXAGONAL_P, 6, 6, 8, 90, 90, 120, six},
        {"triclinic, six atoms", RES_TRICLINIQUE_P, 6, 7, 8, 75, 95, 105, six},
        CAS[7], CAS[9], CAS[0],
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        nb_mail = 4;
        construire(k);
        const int n = nb_atomax;
        ASSERT_GE(n, 35);
        const double ca = std::cos(k.alpha * PI / 180), cb = std::cos(k.beta * PI / 180),
                     cg = std::cos(k.gamma * PI / 180);
        const double G[3][3] = {{k.a * k.a, k.a * k.b * cg, k.a * k.c * cb},
                                {k.a * k.b * cg, k.b * k.b, k.b * k.c * ca},
                                {k.a * k.c * cb, k.b * k.c * ca, k.c * k.c}};
        auto distance = [&](int i, int j) {
            const double v[3] = {atom[j].xr - atom[i].xr, atom[j].yr - atom[i].yr, atom[j].zr - atom[i].zr};
            double d2 = 0;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) d2 += v[p] * G[p][q] * v[q];
            return std::sqrt(std::max(d2, 0.0));
        };
        std::vector<unsigned char> attendu((size_t)n + 1, 0);
        nb_site = 0;
        for (int centre = 1; centre <= n; centre += 5) {
            std::vector<double> d;
            for (int j = 1; j <= n; ++j)
                if (distance(centre, j) > 1e-6) d.push_back(distance(centre, j));
            std::sort(d.begin(), d.end());
            d.erase(std::unique(d.begin(), d.end(), [](double x, double y) { return y - x < 1e-3; }), d.end());
            const int rang_couche = 1 + (centre / 5) % 2;
            ASSERT_GT((int)d.size(), rang_couche);
            const double rayon = (d[(size_t)rang_couche - 1] + d[(size_t)rang_couche]) / 2;
            site[++nb_site] = ssite{centre, 4, (float)(rayon - 0.01), 1, 0, 0.01f};
            attendu[(size_t)centre] = 1;
            for (int j = 1; j <= n; ++j)
                if (distance(centre, j) > 1e-6 && distance(centre, j) <= rayon) attendu[(size_t)j] = 1;
        }
        std::vector<unsigned char> montres;
        AtomesDesSites(&montres);
        ASSERT_EQ(montres.size(), attendu.size());
        int nb_montres = 0;
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(montres[(size_t)i], attendu[(size_t)i]) << i;
            nb_montres += montres[(size_t)i];
        }
        EXPECT_LT(nb_montres, n);

        // Ties: the distance of an atom as the program measures it.
        nb_site = 0;
        for (int centre = 3; centre <= n; centre += 11) {
            const int j = 1 + (centre * 7) % n;
            if (j == centre) continue;
            site[++nb_site] = ssite{centre, 4, dist_ato(centre, j), 1, 0, 0.0f};
        }
        site[++nb_site] = ssite{n + 5, 4, 2.0f, 1, 0, 0.0f};  // a centre beyond the list
        AtomesDesSites(&montres);
        for (int i = 1; i <= n; ++i) {
            int montre = 0;
            for (int s = 1; s <= nb_site && !montre; ++s)
                montre = site[s].centre == i || parmi_voisins(site[s].centre, i, site[s].dist_centre, site[s].tolerance);
            EXPECT_EQ(montres[(size_t)i], montre) << i;
        }
        nb_site = 0;
    }
}

TEST_F(Voisinage, ClassicShellsAndTheirCounts) {
    struct Attendu {
        int cas, typ, kind, nombre;
        double dist;
    };
    const Attendu table[] = {
        {0, 1, 1, 12, 4 * std::sqrt(0.5)},  // cuboctahedron at a sqrt(2) / 2
        {0, 1, 2, 18, 4.0},                 // the first shell comes with the second
        {0, 1, 3, 42, 4 * std::sqrt(1.5)},
        {1, 1, 1, 6, 2.82},                 // six anions round a cation
        {1, 2, 1, 6, 2.82},
        {1, 1, 2, 18, 5.64 * std::sqrt(0.5)},
        {2, 1, 1, 12, 3.197},               // the two near shells of Mg are one
        {2, 2, 1, 12, 3.197},
        // and the next one is not it again
        {2, 1, 2, 18, std::sqrt(3.209 * 3.209 * 4 / 3 + 5.211 * 5.211 / 4)},
        {2, 2, 2, 18, std::sqrt(3.209 * 3.209 * 4 / 3 + 5.211 * 5.211 / 4)},
        {8, 1, 1, 12, 3.195},
        {8, 2, 1, 12, 3.195},
    };
    for (const Attendu& t : table) {
        SCOPED_TRACE(std::string(CAS[t.cas].nom) + " " + std::to_string(t.typ) + " " + std::to_string(t.kind));
        construire(CAS[t.cas]);
        cherche_voisins(t.kind, premier_de_typ(t.typ), 0.0f);
        EXPECT_EQ(nb_voisins_ref, t.nombre);
        EXPECT_NEAR(dist_centre, t.dist, 2e-3);
    }
}

TEST_F(Voisinage, TheToleranceInLengthOrInPercentMakesTheShells) {
    // The shells of every atom of rutile and of the triclinic cell with the
    // tolerance given in the length unit and in percent of the first
    // neighbour distance, against the brute-force shells with that tolerance.
    struct Tol {
        float valeur;
        int pourcentage;
    };
    const Tol tolerances[] = {{0.015f, 0}, {0.05f, 0}, {0.3f, 0}, {2.0f, 1}, {10.0f, 1}};
    for (int cas : {CAS_RUTILE, 3}) {
        const Cas& k = CAS[cas];
        construire(k);
        for (const Tol& tol : tolerances)
            for (int typ = 1; typ <= (int)k.motif.size(); ++typ)
                for (int kind = 1; kind <= 3; ++kind) {
                    SCOPED_TRACE(std::string(k.nom) + " tolerance " + std::to_string(tol.valeur) +
                                 (tol.pourcentage ? " %" : "") + " atome " + std::to_string(typ) + " voisins " +
                                 std::to_string(kind));
                    tolerance_voisins = tol.valeur;
                    tolerance_en_pourcentage = tol.pourcentage;
                    const int centre = premier_de_typ(typ);
                    const std::vector<double> brut =
                        distances_brutes(k, atom[centre].xr, atom[centre].yr, atom[centre].zr);
                    const double premier = *std::upper_bound(brut.begin(), brut.end(), 0.015);
                    const double t = tol.pourcentage ? premier * tol.valeur / 100 : tol.valeur;
                    const auto [attendue, nombre] = couche(brut, kind, t);
                    cherche_voisins(kind, centre, 0.0f);
                    EXPECT_NEAR(tolerance_centre, t, 1e-4);
                    EXPECT_NEAR(dist_centre, attendue, 1e-3);
                    EXPECT_EQ(nb_voisins_ref, nombre);
                }
    }
    // The octahedron of rutile: 4 + 2 by default, 6 with 0.05 or 2 %.
    construire(CAS[CAS_RUTILE]);
    const Tol octaedre[] = {{0.015f, 0}, {0.05f, 0}, {2.0f, 1}};
    const int attendus[] = {4, 6, 6};
    for (int n = 0; n < 3; ++n) {
        tolerance_voisins = octaedre[n].valeur;
        tolerance_en_pourcentage = octaedre[n].pourcentage;
        cherche_voisins(1, premier_de_typ(1), 0.0f);
        EXPECT_EQ(nb_voisins_ref, attendus[n]) << n;
    }
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Voisinage, CentreOnTheBorderOfTheBlockWithAndWithoutCompletion) {
    construire(CAS[0]);
    const int coin = cherche_ind_ato(1, 1, 1);
    ASSERT_NE(coin, 0);
    const int avant = nb_atomax;
    Completer_Site = 0;
    cherche_voisins_ref(1, coin, 0.0f);
    EXPECT_EQ(nb_voisins_ref, 12);
    // Inside the block: the three face centres of the corner's cell.
    nb_voisins = translater_site(centre_ref, coin, ind_env_ref, ind_env);
    EXPECT_EQ(nb_voisins, 3);
    EXPECT_EQ(raj_ato, 0);

    Completer_Site = 1;
    ajout_ato = 0;
    nb_voisins = translater_site(centre_ref, coin, ind_env_ref, ind_env);
    EXPECT_EQ(nb_voisins, 12);
    EXPECT_EQ(raj_ato, 9);
    EXPECT_EQ(ajout_ato, 1);
    for (int i = avant + 1; i <= avant + raj_ato; ++i) {
        EXPECT_NEAR(dist_ato(coin, i), 4 * std::sqrt(0.5), 1e-3);
        EXPECT_EQ(atom[i].typ, 1);
        EXPECT_EQ(atom[i].samaille, atom[coin].samaille);
        EXPECT_EQ(atom[i].visi, 1);
    }
    // A second search finds the created atoms and creates nothing more.
    nb_voisins = translater_site(centre_ref, coin, ind_env_ref, ind_env);
    EXPECT_EQ(nb_voisins, 12);
    EXPECT_EQ(raj_ato, 9);
}

TEST_F(Voisinage, BeyondOneHundredAndFiftyNeighboursTheNearestAreKept) {
    construire(CAS[0]);
    const int centre = cherche_ind_ato(0, 0, 0);
    cherche_voisins(4, centre, 100.0f);
    EXPECT_FLOAT_EQ(dist_centre, 100.0f);
    EXPECT_EQ(nb_voisins_ref, NB_MAX_ENV);
    const std::vector<double> brut = distances_brutes(CAS[0], 0, 0, 0);
    double plus_loin = 0;
    for (int k = 1; k <= nb_voisins_ref; ++k) {
        const auto& q = ind_env_ref[k];
        plus_loin = std::max(plus_loin, (double)dist_reduite(q.xr, q.yr, q.zr));
    }
    EXPECT_NEAR(plus_loin, brut[NB_MAX_ENV - 1], 1e-3);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3177));
}

TEST_F(Voisinage, FictitiousAtomsAreNoNeighbours) {
    Cas k = CAS[1];
    k.motif[1].nat = "FICT";
    construire(k);
    // Without the anions the nearest neighbours of a cation are cations.
    cherche_voisins(1, cherche_ind_ato(0, 0, 0), 0.0f);
    EXPECT_EQ(nb_voisins_ref, 12);
    EXPECT_NEAR(dist_centre, 5.64 * std::sqrt(0.5), 1e-3);
}

// ---------------------------------------------------------------- the Site menu

namespace {

class MenuSite : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        erreurs_avant = PfTestErreurs().size();
        PfTestViderJournal();
    }
    void TearDown() override {
        Completer_Site = 0;
        drap_site = 0;
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
    }

    // A real structure of the case, eight cells shown, drawn, with the menu
    // of a structure.
    void Structure(const Cas& k) {
        construire(k);
        nb_mail = 4;
        eclat = 3;
        type_aff = 'E';
        couleurdufond = 8;
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
        InitLeMenu(0);
        Pomper();
    }

    // Chooses the item, clicking atom `centre` for its designation, and
    // waits for the command to return.
    void Choisir(int id, int centre = 0) {
        ASSERT_TRUE(ChoisirEtAttendre(id, [centre] { if (centre) CliquerAtome(centre); }, 20000)) << id;
        Pomper();
    }
    // The colour dialog's answer: colour code coul, or Annuler (-1).
    void Couleur(int coul) {
        if (coul < 0)
            PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(PF_IDANNULER)});
        else
            PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + coul), PfTestClic(PF_IDOK)});
    }

    // A clickable atom of motif atom typ whose neighbours within dist all lie
    // in the block (so no completion is needed).
    int Centre(int typ, float dist, int sauf = 0) {
        for (int i = 1; i <= nb_atomax; ++i) {
            if (i == sauf || atom[i].typ != typ || !Cliquable(i)) continue;
            cherche_voisins(4, i, dist);
            if (nb_voisins > 0 && nb_voisins == nb_voisins_ref) return i;
        }
        return 0;
    }

    int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }
    std::string TexteControle(int id) {
        char t[300] = "";
        if (PleinEcran) PfTexteControle(PleinEcran, id, t, sizeof t);
        return t;
    }

    std::set<std::pair<int, int>> Liaisons() {
        std::set<std::pair<int, int>> s;
        for (int k = 1; k <= raj_liai; ++k) s.insert({std::min(liai[k].dep, liai[k].arr), std::max(liai[k].dep, liai[k].arr)});
        return s;
    }

    size_t erreurs_avant = 0;
};

}  // namespace

TEST_F(MenuSite, CubicFFirstNeighboursListedNumberedAndTheCuboctahedron) {
    Structure(CAS[0]);
    for (int id = 1501; id <= 1504; ++id) EXPECT_FALSE(Grise(id)) << id;
    EXPECT_FALSE(Grise(1514));
    for (int id = 1505; id <= 1513; ++id) EXPECT_TRUE(Grise(id)) << id;
    const float premiers = 4 * std::sqrt(0.5f);
    const int centre = Centre(1, premiers);
    ASSERT_NE(centre, 0);
    const int rouges_avant = PixelsRouges(0, 0, 2000, 2000);

    Choisir(1501, centre);
    EXPECT_EQ(inde[1], centre);
    EXPECT_EQ(type_voisin, 1);
    ASSERT_EQ(nb_voisins, 12);
    // The neighbour list: one line per neighbour, rank and distance.
    ASSERT_NE(PleinEcran, nullptr);
    ASSERT_EQ(PfListeNombre(PleinEcran, ID_LISTE_VOISINS), 12);
    for (int k = 0; k < 12; ++k) {
        char ligne[80];
        PfListeTexte(PleinEcran, ID_LISTE_VOISINS, k, ligne, sizeof ligne);
        EXPECT_EQ(std::string(ligne), std::to_string(k + 1) + "     2.828");
    }
    // The crystal has 12, all shown.
    EXPECT_EQ(TexteControle(ID_LISTE_RESUME), "Voisins dans le cristal : 12 ; affich\xC3\xA9s : 12");
    EXPECT_EQ(TexteControle(ID_LISTE_CONSEIL), "");
    for (int id = 1505; id <= 1512; ++id) EXPECT_FALSE(Grise(id)) << id;
    EXPECT_TRUE(Grise(1513));
    // The neighbour numbers are drawn in red (the orange edges of the first
    // cell count too).
    EXPECT_GT(PixelsRouges(0, 0, 2000, 2000), rouges_avant + 30);

    Couleur(0);
    Choisir(1507);
    EXPECT_EQ(raj_liai, 24);
    for (const auto& [i, j] : Liaisons()) EXPECT_NEAR(dist_ato(i, j), premiers, 1e-3);
    EXPECT_EQ(Liaisons().size(), 24u);
    for (int k = 1; k <= raj_liai; ++k) EXPECT_EQ(liai[k].coul, 0);
    ASSERT_EQ(nb_site, 1);
    EXPECT_EQ(site[1].centre, centre);
    EXPECT_EQ(site[1].env, 1);
    EXPECT_EQ(site[1].liai, 0);
    EXPECT_FALSE(Grise(1513));

    // A second polyhedron on the same centre adds nothing.
    Couleur(1);
    Choisir(1507);
    EXPECT_EQ(raj_liai, 24);
    EXPECT_EQ(nb_site, 1);

    // The centre bonds: twelve, to the centre.
    Couleur(2);
    Choisir(1505);
    EXPECT_EQ(raj_liai, 36);
    for (int k = 25; k <= 36; ++k) {
        EXPECT_TRUE(liai[k].dep == centre || liai[k].arr == centre);
        EXPECT_EQ(liai[k].coul, 2);
    }
    EXPECT_EQ(site[1].liai, 1);
    EXPECT_TRUE(PfTestJournal().empty());

    // A change of origin renumbers the atoms: the sites and the neighbours
    // go, with the items that work on them.
    Choisir(1217, centre);
    EXPECT_EQ(nb_site, 0);
    EXPECT_EQ(nb_voisins, 0);
    for (int id = 1505; id <= 1513; ++id) EXPECT_TRUE(Grise(id)) << id;
    EXPECT_FALSE(Grise(1501));
}

TEST_F(MenuSite, RockSaltOctahedraShareAnEdgeThatErasingOneKeeps) {
    Structure(CAS[1]);
    const float anions = 2.82f;
    const int na1 = Centre(1, anions);
    ASSERT_NE(na1, 0);
    Choisir(1501, na1);
    ASSERT_EQ(nb_voisins, 6);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(atom[ind_env[k]].typ, 2);
    Couleur(2);
    Choisir(1507);
    ASSERT_EQ(raj_liai, 12);  // the octahedron, without its three diagonals
    const auto premier = Liaisons();

    // A second cation whose octahedron shares an edge with the first.
    int na2 = 0;
    for (int i = 1; i <= nb_atomax && !na2; ++i)
        if (atom[i].typ == 1 && i != na1 && std::fabs(dist_ato(i, na1) - 5.64 * std::sqrt(0.5)) < 1e-3 && Cliquable(i) &&
            (cherche_voisins(1, i, 0), nb_voisins == 6))
            na2 = i;
    ASSERT_NE(na2, 0);
    Choisir(1501, na2);
    Couleur(4);
    Choisir(1507);
    ASSERT_EQ(raj_liai, 23);
    ASSERT_EQ(nb_site, 2);
    std::set<std::pair<int, int>> seconde;
    for (const auto& p : Liaisons())
        if (!premier.count(p)) seconde.insert(p);
    ASSERT_EQ(seconde.size(), 11u);

    // Erasing the first keeps the shared edge, which the second still uses.
    Choisir(1509, na1);
    EXPECT_EQ(nb_site, 1);
    ASSERT_EQ(raj_liai, 12);
    int commune = 0;
    for (const auto& p : Liaisons()) {
        if (seconde.count(p)) continue;
        EXPECT_TRUE(premier.count(p));
        ++commune;
    }
    EXPECT_EQ(commune, 1);
    // The current centre is still the one of the last search.
    EXPECT_EQ(inde[1], na2);
    EXPECT_EQ(nb_voisins, 6);

    // The centre bonds of the second cation: six.
    Couleur(0);
    Choisir(1505);
    EXPECT_EQ(raj_liai, 18);
    Choisir(1509, na2);
    EXPECT_EQ(raj_liai, 6);
    EXPECT_EQ(nb_site, 1);  // its centre bonds keep the site
    Choisir(1511, na2);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    for (int id = 1509; id <= 1513; ++id) EXPECT_TRUE(Grise(id)) << id;
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(MenuSite, CancelledColourTakesTheBondsBackAndRegistersNoSite) {
    Structure(CAS[1]);
    const int na = Centre(1, 2.82f);
    ASSERT_NE(na, 0);
    Choisir(1501, na);
    Couleur(-1);
    Choisir(1505);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    Couleur(-1);
    Choisir(1508);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    EXPECT_TRUE(Grise(1513));
}

TEST_F(MenuSite, EquivalentSitesStopAtTheTableLimitAndKeepTheDesignatedCentre) {
    // Cubic F over eight cells with the completion: 63 centres, all complete;
    // all registered when the site table holds them, else up to its limit
    // with one box.
    const int attendus = std::min(63, (int)NB_MAX_SITE);
    Structure(CAS[0]);
    Choisir(1514);
    EXPECT_EQ(Completer_Site, 1);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1514), 1);
    const int centre = Centre(1, 2.83f);
    ASSERT_NE(centre, 0);
    Choisir(1501, centre);
    ASSERT_EQ(nb_voisins, 12);
    const std::vector<int> voisins(ind_env + 1, ind_env + 13);

    Couleur(5);
    Choisir(1506);
    if (attendus < 63)
        ASSERT_EQ(textes_journal(), std::vector<std::string>{chaine(3023)});
    else
        ASSERT_TRUE(textes_journal().empty());
    EXPECT_EQ(nb_site, attendus);
    // Every bond is a centre bond of a registered site.
    for (int k = 1; k <= raj_liai; ++k) {
        bool a_son_site = false;
        for (int s = 1; s <= nb_site; ++s)
            a_son_site = a_son_site || ((liai[k].dep == site[s].centre || liai[k].arr == site[s].centre) &&
                                        std::fabs(dist_ato(liai[k].dep, liai[k].arr) - 2.828f) < 1e-3);
        EXPECT_TRUE(a_son_site) << k;
        EXPECT_EQ(liai[k].coul, 5);
    }
    for (int s = 1; s <= nb_site; ++s) EXPECT_EQ(site[s].liai, 1);

    // The centre and its neighbours are those the user designated.
    EXPECT_EQ(inde[1], centre);
    EXPECT_EQ(std::vector<int>(ind_env + 1, ind_env + 13), voisins);

    // The site display shows only the sites.
    Choisir(1513);
    EXPECT_EQ(drap_site, 1);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1513), 1);

    // Erasing the polyhedra of the equivalent sites keeps their centre
    // bonds and the sites; erasing their centre bonds takes everything.
    const int liaisons = raj_liai;
    Choisir(1510, centre);
    EXPECT_EQ(raj_liai, liaisons);
    EXPECT_EQ(nb_site, attendus);
    Choisir(1512, centre);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    EXPECT_EQ(drap_site, 0);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1513), 0);
    for (int id = 1509; id <= 1513; ++id) EXPECT_TRUE(Grise(id)) << id;
}

TEST_F(MenuSite, EquivalentSitesStopAtTheTableLimitWithOneBox) {
    // The site table nearly full (13 free entries) before the 63 equivalent
    // centres of cubic F over eight cells: 13 are registered, the refusal is
    // said once, and every bond drawn belongs to a registered site, none to a
    // centre the table could not take.
    constexpr int libres = 13;
    Structure(CAS[0]);
    Choisir(1514);
    const int centre = Centre(1, 2.83f);
    ASSERT_NE(centre, 0);
    Choisir(1501, centre);
    ASSERT_EQ(nb_voisins, 12);
    const std::vector<int> voisins(ind_env + 1, ind_env + 13);
    // Entries of no atom of the block (negative centres) fill the table.
    for (int s = 1; s <= NB_MAX_SITE - libres; ++s) site[s] = ssite{-s, 1, 2.83f, 0, 1};
    nb_site = NB_MAX_SITE - libres;

    Couleur(5);
    Choisir(1506);
    ASSERT_EQ(textes_journal(), std::vector<std::string>{chaine(3023)});
    EXPECT_EQ(nb_site, (int)NB_MAX_SITE);
    std::vector<int> centres;
    for (int s = NB_MAX_SITE - libres + 1; s <= nb_site; ++s) centres.push_back(site[s].centre);
    EXPECT_EQ((int)centres.size(), libres);
    // The centre and its neighbours are still those the user designated.
    EXPECT_EQ(inde[1], centre);
    EXPECT_EQ(std::vector<int>(ind_env + 1, ind_env + 13), voisins);
    for (int k = 1; k <= raj_liai; ++k) {
        const bool a_son_site = std::find(centres.begin(), centres.end(), liai[k].dep) != centres.end() ||
                                std::find(centres.begin(), centres.end(), liai[k].arr) != centres.end();
        EXPECT_TRUE(a_son_site) << k;
    }
    EXPECT_EQ(raj_liai, 12 * libres);
    nb_site = 0;
}

TEST_F(MenuSite, TheNeighbourListSaysHowManyTheCrystalHasAndHowToShowThemAll) {
    Structure(CAS[2]);  // magnesium: 12 first neighbours, six of them in the next layers
    int centre = 0;
    for (int i = 1; i <= nb_atomax && centre == 0; ++i) {
        if (!Cliquable(i)) continue;
        cherche_voisins(1, i, 0.0f);
        if (nb_voisins_ref == 12 && nb_voisins < 12) centre = i;
    }
    ASSERT_NE(centre, 0);
    Choisir(1501, centre);
    ASSERT_NE(PleinEcran, nullptr);
    ASSERT_LT(nb_voisins, 12);
    EXPECT_EQ(PfListeNombre(PleinEcran, ID_LISTE_VOISINS), nb_voisins);
    EXPECT_EQ(TexteControle(ID_LISTE_RESUME),
              "Voisins dans le cristal : 12 ; affich\xC3\xA9s : " + std::to_string(nb_voisins));
    EXPECT_EQ(TexteControle(ID_LISTE_CONSEIL), "\xC2\xAB Compl\xC3\xA9ter Site \xC2\xBB les affiche tous.");
    // With the completion, all twelve.
    Choisir(1514);
    Choisir(1501, centre);
    ASSERT_NE(PleinEcran, nullptr);
    EXPECT_EQ(nb_voisins, 12);
    EXPECT_EQ(TexteControle(ID_LISTE_RESUME), "Voisins dans le cristal : 12 ; affich\xC3\xA9s : 12");
    EXPECT_EQ(TexteControle(ID_LISTE_CONSEIL), "");
}

TEST_F(MenuSite, SiteAtADistanceIsErasedWithItsOwnDistance) {
    Structure(CAS[0]);
    const int centre = Centre(1, 2.9f);
    ASSERT_NE(centre, 0);
    // 0.05 is refused by a box that gives the range, and asked again.
    PfTestViderJournal();
    PfTestRepondreDialogue("SAISIEDISTANCE", {PfTestTexte(102, "0,05"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIEDISTANCE", {PfTestTexte(102, "2,9"), PfTestClic(PF_IDOK)});
    Choisir(1504, centre);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const std::string refus = PfTestJournal()[0].texte;
    EXPECT_NE(refus.find("0.050"), std::string::npos) << refus;
    EXPECT_NE(refus.find("0.1"), std::string::npos) << refus;
    EXPECT_NE(refus.find("100.0"), std::string::npos) << refus;
    PfTestViderJournal();
    EXPECT_EQ(type_voisin, 4);
    EXPECT_FLOAT_EQ(dist_centre, 2.9f);
    EXPECT_EQ(nb_voisins, 12);
    Couleur(1);
    Choisir(1505);
    EXPECT_EQ(raj_liai, 12);
    ASSERT_EQ(nb_site, 1);
    EXPECT_FLOAT_EQ(site[1].dist_centre, 2.9f);
    Choisir(1511, centre);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(MenuSite, TheToleranceCommandMakesRutilesOctahedronTheFirstNeighbours) {
    Structure(CAS[CAS_RUTILE]);
    EXPECT_FALSE(Grise(1515));
    int centre = 0;
    for (int i = 1; i <= nb_atomax && !centre; ++i)
        if (atom[i].typ == 2 && Cliquable(i)) centre = i;  // the titanium at the cell centre
    ASSERT_NE(centre, 0);
    Choisir(1501, centre);
    EXPECT_EQ(nb_voisins, 4);

    // Out of bounds values are refused and the dialog stays; Annuler keeps
    // the tolerance.
    PfTestRepondreDialogue("TOLERANCEVOISINS", {PfTestTexte(102, "30"), PfTestCoche(103, 0), PfTestCoche(104, 1),
                                                PfTestClic(PF_IDOK), PfTestTexte(102, "1.5"), PfTestCoche(104, 0),
                                                PfTestCoche(103, 1), PfTestClic(PF_IDOK), PfTestClic(PF_IDANNULER)});
    Choisir(1515);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3611), chaine(3610)}));
    EXPECT_FLOAT_EQ(tolerance_voisins, TOLERANCE_VOISIN);
    EXPECT_EQ(tolerance_en_pourcentage, 0);

    PfTestViderJournal();
    PfTestRepondreDialogue("TOLERANCEVOISINS", {PfTestTexte(102, "2"), PfTestCoche(103, 0), PfTestCoche(104, 1),
                                                PfTestClic(PF_IDOK)});
    Choisir(1515);
    EXPECT_FLOAT_EQ(tolerance_voisins, 2.0f);
    EXPECT_EQ(tolerance_en_pourcentage, 1);
    Choisir(1501, centre);
    ASSERT_EQ(nb_voisins, 6);
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(dist_ato(centre, ind_env[k]), k <= 4 ? 1.948 : 1.982, 1e-3) << k;
    // The polyhedron of the site is the octahedron: twelve edges.
    Couleur(3);
    Choisir(1507);
    EXPECT_EQ(raj_liai, 12);
    ASSERT_EQ(nb_site, 1);
    EXPECT_NEAR(site[1].tolerance, 1.948 * 0.02, 1e-4);

    // The dialog opens on the tolerance in use.
    PfTestRepondreDialogue("TOLERANCEVOISINS", {PfTestFonction([](HFEN dlg) {
                                                    char texte[40];
                                                    PfTexteControle(dlg, 102, texte, sizeof texte);
                                                    EXPECT_EQ(ConvertirReel(texte), 2.0);
                                                    EXPECT_TRUE(PfEstCoche(dlg, 104));
                                                    EXPECT_FALSE(PfEstCoche(dlg, 103));
                                                }),
                                                PfTestClic(PF_IDANNULER)});
    Choisir(1515);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(MenuSite, FullAtomTableDuringTheCompletionIsSaidOnce) {
    Structure(CAS[0]);
    Choisir(1514);
    const int coin = cherche_ind_ato(1, 1, 1);
    ASSERT_NE(coin, 0);
    ASSERT_TRUE(Cliquable(coin));
    // Atoms far away fill the table up to one place below the last.
    raj_ato = NB_MAX_ATOMES_COMPLETION - 1 - nb_atomax;
    for (int i = nb_atomax + 1; i <= nb_atomax + raj_ato; ++i) {
        atom[i] = satome{};
        atom[i].typ = 1;
        atom[i].xr = atom[i].yr = atom[i].zr = 50.0f + i;
        atom[i].samaille = MAILLE_HORS_BLOC;
        atom[i].visi = 1;
    }
    Choisir(1501, coin);
    EXPECT_EQ(nb_atomax + raj_ato, NB_MAX_ATOMES_COMPLETION);
    EXPECT_EQ(nb_voisins, 4);  // the three in the block and the one created
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3068)});
}

TEST_F(MenuSite, SiteOfAFileGetsItsDistanceBackAfterOpen) {
    const fs::path courant = fs::current_path();
    const fs::path chemin = fs::path(VITRANE_DONNEES) / "exemples" / "PEROVSKITE.TXT";
    ASSERT_TRUE(fs::exists(chemin)) << chemin;
    // A site display left on ends with the structure it showed.
    drap_site = 1;
    PfCocherMenu(PfMenuFenetre(hwnd), 1513, 1);
    PfTestRepondreFichier(chemin.string());
    PfTestChoisirMenu(hwnd, 1002);
    ASSERT_TRUE(PfTestAttendre([] { return drap_saisie == 1 && nb_site == 1; }, 5000));
    Pomper(60);
    // The titanium at the cell centre, its six oxygens at a / 2.
    EXPECT_EQ(site[1].centre, 35);
    EXPECT_NEAR(site[1].dist_centre, 3.905 / 2, 1e-3);
    EXPECT_FALSE(Grise(1509));
    EXPECT_EQ(drap_site, 0);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1513), 0);
    // Erasing its centre bonds takes the file's six bonds away.
    Choisir(1511, 35);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_site, 0);
    fs::current_path(courant);
}

TEST_F(MenuSite, CompletionAtomsGoWithTheSitesThatAloneUseThemAndWithANewNumberOfCells) {
    // Magnesium over eight cells, "Compléter Site" on, the twelve-vertex
    // polyhedra of the atoms of the first motif atom: those of the border get
    // atoms outside the block, some of which (above the top face, say) are
    // vertices of three sites.
    Structure(CAS[2]);
    Choisir(1514);
    ASSERT_EQ(Completer_Site, 1);
    const int generes = nb_atomax;
    const int na = Centre(1, 3.21f);
    ASSERT_NE(na, 0);
    Choisir(1501, na);
    Couleur(3);
    Choisir(1508);
    ASSERT_GT(raj_ato, 0);
    ASSERT_GT(nb_site, 1);
    EXPECT_EQ(nb_atomax, generes);
    ASSERT_EQ(nb_voisins, 12);
    // A vertex of the site of centre: a neighbour within the site's distance.
    const auto sommet = [](int centre, int i) {
        const int s = [centre] {
            for (int t = 1; t <= nb_site; ++t)
                if (site[t].centre == centre) return t;
            return 0;
        }();
        const float d = dist_ato(centre, i);
        return s != 0 && d > 1e-3f && d <= site[s].dist_centre + site[s].tolerance;
    };

    // A site with an added vertex that another site shares and one that it
    // alone uses (counted here by distance from the other centres).
    int s1 = 0;
    std::vector<std::array<double, 3>> partages, seuls;
    for (int s = 1; s <= nb_site && !s1; ++s) {
        partages.clear();
        seuls.clear();
        for (int i = nb_atomax + 1; i <= nb_atomax + raj_ato; ++i) {
            if (!sommet(site[s].centre, i)) continue;
            bool autre = false;
            for (int t = 1; t <= nb_site; ++t) autre = autre || (t != s && sommet(site[t].centre, i));
            (autre ? partages : seuls).push_back({atom[i].xr, atom[i].yr, atom[i].zr});
        }
        if (!partages.empty() && !seuls.empty() && Cliquable(site[s].centre)) s1 = s;
    }
    ASSERT_NE(s1, 0);
    const int centre1 = site[s1].centre;
    const int sites_avant = nb_site, ajoutes_avant = raj_ato;
    Choisir(1509, centre1);
    EXPECT_EQ(nb_site, sites_avant - 1);
    EXPECT_EQ(raj_ato, ajoutes_avant - (int)seuls.size());
    for (const auto& p : partages) EXPECT_NE(cherche_ind_ato(p[0], p[1], p[2]), 0);
    for (const auto& p : seuls) EXPECT_EQ(cherche_ind_ato(p[0], p[1], p[2]), 0);
    // The tables follow the renumbering: each bond is an edge of a remaining
    // polyhedron, each site centre has its twelve vertices in the list.
    for (int k = 1; k <= raj_liai; ++k) {
        ASSERT_LE(std::max(liai[k].dep, liai[k].arr), dernier_atome());
        bool d_un_site = false;
        for (int s = 1; s <= nb_site; ++s)
            d_un_site = d_un_site || (sommet(site[s].centre, liai[k].dep) && sommet(site[s].centre, liai[k].arr));
        EXPECT_TRUE(d_un_site) << k;
    }
    for (int s = 1; s <= nb_site; ++s) {
        int n = 0;
        for (int i = 1; i <= dernier_atome(); ++i) n += sommet(site[s].centre, i) ? 1 : 0;
        EXPECT_EQ(n, 12) << s;
    }

    // Erasing the polyhedra of every equivalent site takes all the atoms the
    // completion added.
    const int autre = site[1].centre;
    ASSERT_TRUE(Cliquable(autre));
    Choisir(1510, autre);
    EXPECT_EQ(nb_site, 0);
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(raj_ato, 0);
    EXPECT_EQ(nb_atomax, generes);

    // Completed again, then "1 maille": the block as built, one cell of it
    // shown: its eight corners and the atom at (1/3, 2/3, 1/2), and no
    // completion atom.
    Choisir(1501, na);
    Couleur(3);
    Choisir(1508);
    ASSERT_GT(raj_ato, 0);
    const int ajoutes = raj_ato;
    Choisir(1401);
    EXPECT_EQ(nb_mail, 1);
    EXPECT_EQ(raj_ato, 0);
    int montres = 0;
    for (int i = 1; i <= dernier_atome(); ++i) {
        if (!atome_affiche(i)) continue;
        ++montres;
        for (double v : {atom[i].xr, atom[i].yr, atom[i].zr}) {
            EXPECT_GE(v, -1e-4) << i;
            EXPECT_LE(v, 1.0 + 1e-4) << i;
        }
    }
    EXPECT_EQ(montres, 9);
    for (int k = 1; k <= raj_liai; ++k) EXPECT_LE(std::max(liai[k].dep, liai[k].arr), nb_atomax);
    for (int s = 1; s <= nb_site; ++s) EXPECT_LE(site[s].centre, nb_atomax);
    // One step back gives the completion atoms back.
    Choisir(ID_ANNULER);
    EXPECT_EQ(raj_ato, ajoutes);
}
