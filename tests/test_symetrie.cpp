// The symmetry of the crystal (Mesures, "&Symétrie du cristal..."): every
// sample structure gives its textbook space group; the command on the real
// main window shows the group, the system, the lattice and the Wyckoff
// positions; a structure typed on a lattice that is not its crystal's is
// rebuilt on the true lattice when the user answers Oui, and the rebuilt
// structure holds the same atoms in its cell (checked by generating both
// cells' atoms from their motifs and centrings, in the test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "SYMETRIE.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

class Symetrie : public FenetrePrincipale {
protected:
    bool grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id) != 0; }
    void choisir(int id) {
        ASSERT_FALSE(grise(id)) << id;
        ASSERT_TRUE(ChoisirEtAttendre(id)) << id;
        Pomper();
    }
    void ouvrir(const std::string& nom) {
        if (drap_saisie) PfTestRepondreBoite(StructureModifiee() ? PF_IDNON : PF_IDOUI);
        OuvrirFichier((fs::path(VITRANE_DONNEES) / "exemples" / nom).string().c_str());
        Pomper();
    }
    // A real structure set in the state, with the colour of each atom given.
    void structure(int reseau, float la, int angle, const std::vector<AtomeMotif>& atomes, const std::vector<int>& couleurs) {
        StructureDeMotif(reseau, la, la, la, atomes);
        if (reseau == RES_RHOMBOEDRIQUE_P) Alpha = Beta = Gamma = angle;
        for (int i = 1; i <= nbato_motif; ++i) motif[i].coul = couleurs[(std::size_t)i - 1];
        drap_nouv_struct = 1;
        Affichage(1);
        InitLeMenu(0);
        Pomper();
        PfTestViderJournal();
    }
};

// An atom of a cell as the test compares them: type symbol and position in [0, 1).
struct AtomeMaille {
    std::string nat;
    float rayon;
    int coul;
    double x, y, z;
};

double dans_maille(double v) {
    v -= std::floor(v);
    return v > 1 - 1e-6 ? 0.0 : v;
}

// Every atom of the current cell: the typed atoms and their copies by the
// lattice's centring translations, written here from the lattice's name.
std::vector<AtomeMaille> atomes_de_la_maille() {
    std::vector<std::vector<double>> t = {{0, 0, 0}};
    switch (n_res) {
        case RES_CUBIQUE_I: case RES_QUADRATIQUE_I: case RES_ORTHORHOMBIQUE_I: t.push_back({0.5, 0.5, 0.5}); break;
        case RES_CUBIQUE_F: case RES_ORTHORHOMBIQUE_F:
            t.push_back({0, 0.5, 0.5});
            t.push_back({0.5, 0, 0.5});
            t.push_back({0.5, 0.5, 0});
            break;
        case RES_ORTHORHOMBIQUE_C: t.push_back({0.5, 0.5, 0}); break;
        case RES_MONOCLINIQUE_C: t.push_back({0, 0.5, 0.5}); break;
        default: break;
    }
    std::vector<AtomeMaille> r;
    for (int i = 1; i <= nbato_motif; ++i)
        for (const auto& d : t)
            r.push_back({motif[i].nat, motif[i].rayon, motif[i].coul, dans_maille(motif[i].xr + d[0]),
                         dans_maille(motif[i].yr + d[1]), dans_maille(motif[i].zr + d[2])});
    return r;
}

// The same atoms, whatever their order.
bool memes_atomes(std::vector<AtomeMaille> p, std::vector<AtomeMaille> q) {
    if (p.size() != q.size()) return false;
    for (const AtomeMaille& x : p) {
        auto y = std::find_if(q.begin(), q.end(), [&](const AtomeMaille& z) {
            auto proche = [](double u, double v) {
                double d = u - v;
                return std::fabs(d - std::round(d)) < 2e-4;
            };
            return z.nat == x.nat && z.rayon == x.rayon && z.coul == x.coul && proche(z.x, x.x) && proche(z.y, x.y) &&
                   proche(z.z, x.z);
        });
        if (y == q.end()) return false;
        q.erase(y);
    }
    return true;
}

struct Textbook {
    const char* fichier;
    int numero;
    const char* symbole;
    const char* lignes;  // in the command's box, "" when not checked
};

TEST_F(Symetrie, EverySampleHasItsTextbookSpaceGroup) {
    const Textbook cas[] = {
        {"NACL.TXT", 225, "F m -3 m", "atome 1 (Na+) : 4a, site m-3m\n  atome 2 (Cl-) : 4b, site m-3m"},
        {"CUIVRE.TXT", 225, "F m -3 m", "atome 1 (Cu) : 4a, site m-3m"},
        {"DIAMANT.TXT", 227, "F d -3 m", "atome 1 (C) : 8a, site -43m"},
        // 0.333 and 0.667 for 1/3 and 2/3, within the tolerance.
        {"MAGNESIUM.TXT", 194, "P 63/m m c", ""},
        {"RUTILE.TXT", 136, "P 42/m n m", "atome 1 (Ti4+) : 2a, site m.mm"},
        {"CSCL.TXT", 221, "P m -3 m", "atome 1 (Cs+) : 1a, site m-3m\n  atome 2 (Cl-) : 1b, site m-3m"},
        {"PEROVSKITE.TXT", 221, "P m -3 m", ""},
        {"BLENDE.TXT", 216, "F -4 3 m", "atome 1 (Zn2+) : 4a, site -43m"},
        {"FLUORINE.TXT", 225, "F m -3 m", "atome 1 (Ca2+) : 4a, site m-3m"},
        {"FER_ALPHA.TXT", 229, "I m -3 m", "atome 1 (Fe) : 2a, site m-3m"},
    };
    int exemples = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VITRANE_DONNEES) / "exemples")) exemples += e.path().extension() == ".TXT";
    EXPECT_EQ(exemples, (int)std::size(cas)) << "a sample without its textbook group";
    for (const Textbook& k : cas) {
        SCOPED_TRACE(k.fichier);
        ouvrir(k.fichier);
        ASSERT_EQ(drap_saisie, 1);
        const AtomesDeLaStructure st = AtomesStructure();
        SymetrieCristal s;
        ASSERT_EQ(AnalyserSymetrie(st.maille, st.atomes, SYMETRIE_TOLERANCE, &s), 1);
        EXPECT_EQ(s.numero, k.numero);
        EXPECT_EQ(s.symbole, k.symbole);
        // Each sample is built on its crystal's lattice: no question.
        EXPECT_EQ(s.n_res, n_res);
        PfTestViderJournal();
        choisir(1706);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        const PfBoiteJournal& boite = PfTestJournal()[0];
        EXPECT_EQ(boite.titre, "Information");
        EXPECT_EQ(boite.style, PF_MB_OK | PF_MB_TACHE_MODALE);
        EXPECT_EQ(boite.texte.rfind("Groupe d'espace : " + std::string(k.symbole) + " (n\xC2\xB0 " +
                                        std::to_string(k.numero) + ")\n", 0),
                  0u)
            << boite.texte;
        EXPECT_NE(boite.texte.find(k.lignes), std::string::npos) << boite.texte;
        EXPECT_NE(boite.texte.find("Tol\xC3\xA9rance : 0.01 \xC3\x85"), std::string::npos) << boite.texte;
    }
    // NaCl in full: system, point group, lattice.
    ouvrir("NACL.TXT");
    PfTestViderJournal();
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte,
              "Groupe d'espace : F m -3 m (n\xC2\xB0 225)\n"
              "Syst\xC3\xA8me cristallin : cubique\n"
              "Groupe ponctuel : m-3m\n"
              "R\xC3\xA9seau de Bravais du cristal : Cubique F\n"
              "Position de Wyckoff et sym\xC3\xA9trie du site de chaque atome :\n"
              "  atome 1 (Na+) : 4a, site m-3m\n"
              "  atome 2 (Cl-) : 4b, site m-3m\n"
              "Tol\xC3\xA9rance : 0.01 \xC3\x85 (deux positions plus proches sont confondues)");
}

TEST_F(Symetrie, NaClTypedOnCubicPIsRebuiltOnCubicFWhenTheUserSaysOui) {
    // Rock salt typed as a student may type it: the eight atoms of the cube.
    const std::vector<AtomeMotif> huit = {
        {0, 0, 0, 1.02f, "Na+"},       {0.5f, 0.5f, 0, 1.02f, "Na+"}, {0.5f, 0, 0.5f, 1.02f, "Na+"},
        {0, 0.5f, 0.5f, 1.02f, "Na+"}, {0.5f, 0, 0, 1.81f, "Cl-"},    {0, 0.5f, 0, 1.81f, "Cl-"},
        {0, 0, 0.5f, 1.81f, "Cl-"},    {0.5f, 0.5f, 0.5f, 1.81f, "Cl-"}};
    const std::vector<int> couleurs = {0, 0, 0, 0, 1, 1, 1, 1};

    // Non: nothing changes.
    structure(RES_CUBIQUE_P, 5.64f, 90, huit, couleurs);
    const std::vector<AtomeMaille> avant = atomes_de_la_maille();
    const int atomes_avant = nb_atomax;
    PfTestRepondreBoite(PF_IDNON);
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const PfBoiteJournal question = PfTestJournal()[0];
    EXPECT_EQ(question.style & 0xF, PF_MB_OUI_NON);
    EXPECT_EQ(question.style & 0xF0, PF_MB_ICONE_QUESTION);
    EXPECT_NE(question.texte.find("Groupe d'espace : F m -3 m (n\xC2\xB0 225)"), std::string::npos);
    EXPECT_NE(question.texte.find("  atome 3 (Na+) : 4a, site m-3m (\xC3\xA9quivalent \xC3\xA0 l'atome 1)"),
              std::string::npos)
        << question.texte;
    EXPECT_NE(question.texte.find("La structure est construite sur le r\xC3\xA9seau Cubique P (atomes au motif : 8), "
                                  "mais ses atomes se r\xC3\xA9p\xC3\xA8tent aussi par des translations que ce r\xC3\xA9seau "
                                  "n'a pas. Le r\xC3\xA9seau du cristal est Cubique F ; sur ce r\xC3\xA9seau, le m\xC3\xAAme "
                                  "cristal s'\xC3\xA9" "crit avec un motif plus court (atomes au motif : 2)."),
              std::string::npos)
        << question.texte;
    EXPECT_NE(question.texte.find("Voulez-vous reconstruire le m\xC3\xAAme cristal sur le r\xC3\xA9seau Cubique F ?"),
              std::string::npos);
    EXPECT_EQ(n_res, RES_CUBIQUE_P);
    EXPECT_EQ(nbato_motif, 8);

    // Oui: the same crystal on cubic F, two atoms with their types, radii
    // and colours, the same atoms in the cell and in the drawn block.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDOUI);
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u) << PfTestJournal().back().texte;
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    EXPECT_STREQ(nom_reseau, "Cubique F");
    EXPECT_EQ(mode_reseau, 'F');
    EXPECT_EQ(a, 5.64f);
    EXPECT_EQ(c, 5.64f);
    EXPECT_EQ(Alpha, 90);
    ASSERT_EQ(nbato_motif, 2);
    EXPECT_STREQ(motif[1].nat, "Na+");
    EXPECT_EQ(motif[1].xr, 0.0f);
    EXPECT_EQ(motif[1].yr, 0.0f);
    EXPECT_EQ(motif[1].zr, 0.0f);
    EXPECT_STREQ(motif[2].nat, "Cl-");
    EXPECT_EQ(motif[2].rayon, 1.81f);
    EXPECT_EQ(motif[2].coul, 1);
    EXPECT_TRUE(memes_atomes(atomes_de_la_maille(), avant));
    EXPECT_EQ(nb_atomax, atomes_avant);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_FALSE(grise(1706));

    // Now on its lattice: asked again, the command only informs.
    PfTestViderJournal();
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].style, PF_MB_OK | PF_MB_TACHE_MODALE);
}

TEST_F(Symetrie, ARelativeStructureIsRebuiltThroughTheChecksOfItsOwnKind) {
    // Rock salt as a relative structure on cubic P (relative lengths up to 9,
    // radii up to 4): rebuilt relative on cubic F.
    const std::vector<AtomeMotif> huit = {
        {0, 0, 0, 1.0f, "A"},       {0.5f, 0.5f, 0, 1.0f, "A"}, {0.5f, 0, 0.5f, 1.0f, "A"},
        {0, 0.5f, 0.5f, 1.0f, "A"}, {0.5f, 0, 0, 2.0f, "B"},    {0, 0.5f, 0, 2.0f, "B"},
        {0, 0, 0.5f, 2.0f, "B"},    {0.5f, 0.5f, 0.5f, 2.0f, "B"}};
    structure(RES_CUBIQUE_P, 6.0f, 90, huit, {0, 0, 0, 0, 1, 1, 1, 1});
    drap_rel = 1;
    InitLeMenu(0);
    const std::vector<AtomeMaille> avant = atomes_de_la_maille();
    PfTestRepondreBoite(PF_IDOUI);
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u) << PfTestJournal().back().texte;
    EXPECT_EQ(drap_rel, 1);
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    ASSERT_EQ(nbato_motif, 2);
    EXPECT_EQ(a, 6.0f);
    EXPECT_TRUE(memes_atomes(atomes_de_la_maille(), avant));

    // Beyond the relative bound (9) on its true lattice: the lattice check
    // refuses, the structure stays as it was.
    structure(RES_RHOMBOEDRIQUE_P, 7.0f, 60, {{0, 0, 0, 1.0f, "A"}}, {0});
    drap_rel = 1;
    InitLeMenu(0);
    PfTestRepondreBoite(PF_IDOUI);
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 3u);
    EXPECT_EQ(PfTestJournal()[1].texte, chaine(3060));
    EXPECT_EQ(PfTestJournal()[2].texte.rfind("La structure n'a pas \xC3\xA9t\xC3\xA9 reconstruite sur le r\xC3\xA9seau Cubique F", 0), 0u)
        << PfTestJournal()[2].texte;
    EXPECT_EQ(n_res, RES_RHOMBOEDRIQUE_P);
    EXPECT_EQ(a, 7.0f);
    EXPECT_EQ(Alpha, 60);
    EXPECT_EQ(drap_rel, 1);
    EXPECT_EQ(nbato_motif, 1);
}

TEST_F(Symetrie, ARhombohedralCellOfSixtyDegreesWithOneAtomIsCubicF) {
    structure(RES_RHOMBOEDRIQUE_P, 2.556f, 60, {{0, 0, 0, 1.28f, "Cu"}}, {4});
    PfTestRepondreBoite(PF_IDOUI);
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const std::string& t = PfTestJournal()[0].texte;
    EXPECT_NE(t.find("Groupe d'espace : F m -3 m (n\xC2\xB0 225)"), std::string::npos) << t;
    EXPECT_NE(t.find("La structure est construite sur le r\xC3\xA9seau Rhombo\xC3\xA9" "drique P, mais le cristal"),
              std::string::npos)
        << t;
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    // The edge of the cube whose face diagonals are the rhombohedral edges.
    EXPECT_NEAR(a, 2.556 * std::sqrt(2.0), 5e-4);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Beta, 90);
    ASSERT_EQ(nbato_motif, 1);
    EXPECT_EQ(motif[1].rayon, 1.28f);
    EXPECT_EQ(motif[1].coul, 4);
    EXPECT_STREQ(motif[1].nat, "Cu");
}

TEST_F(Symetrie, FictitiousAtomsAreLeftOutRelativeStructuresAreSearchedAndNoStructureGreysTheItem) {
    DesactiveMenu();
    EXPECT_TRUE(grise(1706));
    // A fictitious atom at the body centre does not make cubic P into I.
    structure(RES_CUBIQUE_P, 4.0f, 90, {{0, 0, 0, 1.0f, "Na"}, {0.5f, 0.5f, 0.5f, 1.0f, "FICT"}}, {0, 0});
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("Groupe d'espace : P m -3 m (n\xC2\xB0 221)"), std::string::npos);
    EXPECT_NE(PfTestJournal()[0].texte.find("Atomes fictifs laiss\xC3\xA9s de c\xC3\xB4t\xC3\xA9 : 1"), std::string::npos);
    // Only fictitious atoms: no group.
    std::strcpy(motif[1].nat, "FICT");
    PfTestViderJournal();
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3564));
    // A relative structure: the same search, the tolerance in its unit.
    std::strcpy(motif[1].nat, "Na");
    drap_rel = 1;
    PfTestViderJournal();
    choisir(1706);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("P m -3 m"), std::string::npos);
    EXPECT_NE(PfTestJournal()[0].texte.find("dans l'unit\xC3\xA9 de longueur de la structure relative"),
              std::string::npos);
}

}  // namespace

// ---------------------------------------------------------------- shortest distance

namespace {

// Every pair i <= j (an atom with its own translates too) against every
// translation of -3..3 cells, with the metric tensor of the cell.
struct PaireCourte {
    double d;
    int i, j;
};
double longueur_metrique(const MailleSym& m, const double v[3]) {
    const double ca = std::cos(m.alpha * M_PI / 180), cb = std::cos(m.beta * M_PI / 180),
                 cg = std::cos(m.gamma * M_PI / 180);
    const double G[3][3] = {{m.a * m.a, m.a * m.b * cg, m.a * m.c * cb},
                            {m.a * m.b * cg, m.b * m.b, m.b * m.c * ca},
                            {m.a * m.c * cb, m.b * m.c * ca, m.c * m.c}};
    double s = 0;
    for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) s += v[p] * G[p][q] * v[q];
    return std::sqrt(s);
}
std::vector<PaireCourte> toutes_les_paires(const MailleSym& m, const std::vector<AtomeSym>& at) {
    std::vector<PaireCourte> r;
    for (int i = 0; i < (int)at.size(); ++i)
        for (int j = i; j < (int)at.size(); ++j) {
            double best = HUGE_VAL;
            for (int u = -3; u <= 3; ++u)
                for (int v = -3; v <= 3; ++v)
                    for (int w = -3; w <= 3; ++w) {
                        if (i == j && u == 0 && v == 0 && w == 0) continue;
                        const double e[3] = {at[(size_t)j].f[0] - at[(size_t)i].f[0] + u,
                                             at[(size_t)j].f[1] - at[(size_t)i].f[1] + v,
                                             at[(size_t)j].f[2] - at[(size_t)i].f[2] + w};
                        best = std::min(best, longueur_metrique(m, e));
                    }
            r.push_back({best, i, j});
        }
    return r;
}

}  // namespace

TEST(DistanceMinimale, TheShortestPairIsThatOfEveryPairAndTranslation) {
    auto frac = [](double v) { return v - std::floor(v); };
    struct Cas {
        const char* nom;
        MailleSym maille;
        int n;            // atoms at irrational steps
        bool bord;        // and two across the cell's edges, closer than any other pair
        bool grille;      // atoms on a grid of quarters (exact ties everywhere)
    };
    const Cas cas[] = {
        {"triclinic", {7, 8, 9, 75, 95, 105}, 400, true, false},
        {"hexagonal", {9, 9, 12, 90, 90, 120}, 350, true, false},
        {"hexagonal, irrational steps only", {9, 9, 12, 90, 90, 120}, 350, false, false},
        {"triclinic, oblique", {5, 11, 7, 62, 110, 97}, 300, false, false},
        {"cubic, a grid of ties", {4, 4, 4, 90, 90, 90}, 0, false, true},
        {"two atoms far apart in a large cell", {40, 41, 42, 90, 90, 90}, 2, false, false},
        {"a needle cell: the shortest is an atom and its own translate", {1, 30, 30, 90, 90, 90}, 40, false, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        std::vector<AtomeSym> at;
        for (int i = 0; i < k.n; ++i)
            at.push_back({{frac(0.05 + i * 0.6180339887), frac(0.11 + i * 0.4142135624), frac(0.23 + i * 0.7320508076)}, i % 3});
        if (k.bord) {
            // 0.06 of a cell across the faces x = 0 and z = 0 (the closest
            // irrational pair is farther).
            at.insert(at.begin() + 150, AtomeSym{{0.9995, 0.5, 0.9998}, 1});
            at.insert(at.begin() + 40, AtomeSym{{0.0005, 0.5, 0.0002}, 1});
        }
        if (k.grille)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    for (int z = 0; z < 4; ++z) at.push_back({{x / 4.0, y / 4.0, z / 4.0}, 0});
        const std::vector<PaireCourte> p = toutes_les_paires(k.maille, at);
        double dmin = HUGE_VAL;
        for (const PaireCourte& q : p) dmin = std::min(dmin, q.d);
        int i = -1, j = -1;
        const double d = DistanceMinimale(k.maille, at, &i, &j);
        EXPECT_NEAR(d, dmin, 1e-9 * dmin);
        ASSERT_GE(i, 0);
        ASSERT_LE(i, j);
        const auto trouvee = std::find_if(p.begin(), p.end(), [&](const PaireCourte& q) { return q.i == i && q.j == j; });
        ASSERT_NE(trouvee, p.end());
        EXPECT_NEAR(trouvee->d, dmin, 1e-9 * dmin);
        // On a tie, the first pair in the order of i then j.
        for (auto q = p.begin(); q != trouvee; ++q) EXPECT_GT(q->d, dmin * (1 - 1e-9)) << q->i << " " << q->j;
        if (k.bord) {
            EXPECT_EQ(i, 40);
            EXPECT_EQ(j, 151);
        }
        if (k.grille) {
            // Every atom has six neighbours at a quarter: the first pair is
            // the first atom and the next one along z.
            EXPECT_DOUBLE_EQ(d, 1.0);
            EXPECT_EQ(i, 0);
            EXPECT_EQ(j, 1);
        }
        if (k.n == 40) {
            EXPECT_DOUBLE_EQ(d, 1.0);
            EXPECT_EQ(i, 0);
            EXPECT_EQ(j, 0);
        }
    }
}
