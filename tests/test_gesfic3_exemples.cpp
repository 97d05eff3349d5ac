// The sample structures shipped in resources/exemples: each file must hold
// the structure of the table below (its cell, its atoms, the atoms a
// textbook counts in one cell), read back by the program's reader; and the
// program's writer, given that structure, writes the same bytes again.
//
// Run with VITRANE_ECRIRE_EXEMPLES=1 to (re)write the files into the source
// tree.
//
// Cell parameters and positions: the usual room-temperature structures
// (Wyckoff, Crystal Structures; International Tables). Radii: Shannon's
// effective ionic radii for the coordination of the site, metallic radii
// (coordination 12, or 8 for iron) for the metals, the covalent radius for
// diamond. Lengths in angstroms. Colours: the codes of NATU.TCL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {

struct Atome {
    const char* nat;
    float x, y, z, rayon;
    int coul;
};

struct Exemple {
    const char* fichier;
    int n_res;
    float a, b, c;
    int alpha, beta, gamma;
    std::vector<Atome> motif;
    char type_aff;
    int eclat;
    int atomes_maille;   // atoms drawn in one cell (corners, edges and faces included)
};

const std::vector<Exemple>& exemples() {
    static const std::vector<Exemple> liste = {
        // Rock salt, Fm-3m, a = 5.640: Na+ and Cl- in octahedral coordination.
        {"NACL.TXT", RES_CUBIQUE_F, 5.640f, 5.640f, 5.640f, 90, 90, 90,
         {{"Na+", 0, 0, 0, 1.02f, 0}, {"Cl-", 0.5f, 0, 0, 1.81f, 1}}, 'E', 3, 27},
        // Caesium chloride, Pm-3m, a = 4.123: cubic coordination (Cs+ CN 8).
        {"CSCL.TXT", RES_CUBIQUE_P, 4.123f, 4.123f, 4.123f, 90, 90, 90,
         {{"Cs+", 0, 0, 0, 1.74f, 0}, {"Cl-", 0.5f, 0.5f, 0.5f, 1.81f, 1}}, 'E', 3, 9},
        // Copper, Fm-3m, a = 3.615: the spheres touch along the face diagonals.
        {"CUIVRE.TXT", RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, 90, 90, 90, {{"Cu", 0, 0, 0, 1.28f, 4}}, 'C', 1, 14},
        // Alpha iron, Im-3m, a = 2.866: the spheres touch along the body diagonal.
        {"FER_ALPHA.TXT", RES_CUBIQUE_I, 2.866f, 2.866f, 2.866f, 90, 90, 90, {{"Fe", 0, 0, 0, 1.24f, 4}}, 'E', 3, 9},
        // Diamond, Fd-3m, a = 3.567: C at 0,0,0 and 1/4,1/4,1/4 (origin choice 1).
        {"DIAMANT.TXT", RES_CUBIQUE_F, 3.567f, 3.567f, 3.567f, 90, 90, 90,
         {{"C", 0, 0, 0, 0.77f, 7}, {"C", 0.25f, 0.25f, 0.25f, 0.77f, 7}}, 'E', 3, 18},
        // Zinc blende, F-43m, a = 5.409: Zn2+ (CN 4) and S2- in tetrahedra.
        {"BLENDE.TXT", RES_CUBIQUE_F, 5.409f, 5.409f, 5.409f, 90, 90, 90,
         {{"Zn2+", 0, 0, 0, 0.60f, 6}, {"S2-", 0.25f, 0.25f, 0.25f, 1.84f, 4}}, 'E', 3, 18},
        // Fluorite, Fm-3m, a = 5.463: Ca2+ (CN 8), F- (CN 4) in all tetrahedral holes.
        {"FLUORINE.TXT", RES_CUBIQUE_F, 5.463f, 5.463f, 5.463f, 90, 90, 90,
         {{"Ca2+", 0, 0, 0, 1.12f, 0}, {"F-", 0.25f, 0.25f, 0.25f, 1.31f, 2}, {"F-", 0.75f, 0.75f, 0.75f, 1.31f, 2}},
         'E', 3, 22},
        // Strontium titanate perovskite, Pm-3m, a = 3.905: Sr2+ (CN 12) at the
        // corners, Ti4+ at the centre, O2- at the face centres.
        {"PEROVSKITE.TXT", RES_CUBIQUE_P, 3.905f, 3.905f, 3.905f, 90, 90, 90,
         {{"Sr2+", 0, 0, 0, 1.44f, 0},
          {"Ti4+", 0.5f, 0.5f, 0.5f, 0.605f, 6},
          {"O2-", 0.5f, 0.5f, 0, 1.40f, 3},
          {"O2-", 0.5f, 0, 0.5f, 1.40f, 3},
          {"O2-", 0, 0.5f, 0.5f, 1.40f, 3}},
         'E', 3, 15},
        // Magnesium, P63/mmc, a = 3.209, c = 5.211: the atoms at 1/3,2/3,1/4 and
        // 2/3,1/3,3/4, shifted so that one of them is at the origin.
        {"MAGNESIUM.TXT", RES_HEXAGONAL_P, 3.209f, 3.209f, 5.211f, 90, 90, 120,
         {{"Mg", 0, 0, 0, 1.60f, 2}, {"Mg", 0.333f, 0.667f, 0.5f, 1.60f, 2}}, 'E', 3, 9},
        // Rutile, P42/mnm, a = 4.594, c = 2.959, oxygen parameter u = 0.305:
        // Ti4+ at 0,0,0 and 1/2,1/2,1/2; O2- (CN 3) at u,u,0, -u,-u,0,
        // 1/2+u,1/2-u,1/2 and 1/2-u,1/2+u,1/2.
        {"RUTILE.TXT", RES_QUADRATIQUE_P, 4.594f, 4.594f, 2.959f, 90, 90, 90,
         {{"Ti4+", 0, 0, 0, 0.605f, 6},
          {"Ti4+", 0.5f, 0.5f, 0.5f, 0.605f, 6},
          {"O2-", 0.305f, 0.305f, 0, 1.36f, 3},
          {"O2-", 0.695f, 0.695f, 0, 1.36f, 3},
          {"O2-", 0.805f, 0.195f, 0.5f, 1.36f, 3},
          {"O2-", 0.195f, 0.805f, 0.5f, 1.36f, 3}},
         'E', 3, 15},
    };
    return liste;
}

int atome_en(float x, float y, float z) {
    for (int i = 1; i <= nb_atomax; ++i)
        if (std::fabs(atom[i].xr - x) < 1e-4f && std::fabs(atom[i].yr - y) < 1e-4f &&
            std::fabs(atom[i].zr - z) < 1e-4f)
            return i;
    return 0;
}

// The state of a sample freshly built (its atom list included).
void construire(const Exemple& e) {
    initvar();
    drap_rel = 0;
    n_res = e.n_res;
    a = e.a;
    b = e.b;
    c = e.c;
    Alpha = e.alpha;
    Beta = e.beta;
    Gamma = e.gamma;
    nbato_motif = (int)e.motif.size();
    for (int i = 1; i <= nbato_motif; ++i) {
        const Atome& m = e.motif[(std::size_t)i - 1];
        motif[i].xr = m.x;
        motif[i].yr = m.y;
        motif[i].zr = m.z;
        motif[i].rayon = m.rayon;
        std::memset(motif[i].nat, 0, sizeof motif[i].nat);
        std::snprintf(motif[i].nat, sizeof motif[i].nat, "%s", m.nat);
        motif[i].coul = m.coul;
    }
    type_aff = e.type_aff;
    eclat = e.eclat;
    nb_mail = 1;
    phi = 15;
    teta = 25;
    zoompos = 90;
    Set_Mode_Reseau(n_res);
    nb_atomax = construit_struct();
    raj_ato = 0;

    // The perovskite shows the octahedron of its titanium: the six bonds
    // from the centre to the face centres, in red, as "Liaison au centre"
    // stores them, and the site that records them.
    if (std::strcmp(e.fichier, "PEROVSKITE.TXT") == 0) {
        int ti = atome_en(0.5f, 0.5f, 0.5f);
        const float faces[6][3] = {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, {0.5f, 0, 0.5f},
                                   {0.5f, 1, 0.5f}, {0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}};
        raj_liai = 0;
        for (const auto& f : faces) {
            int o = atome_en(f[0], f[1], f[2]);
            ASSERT_GT(o, 0);
            ++raj_liai;
            liai[raj_liai] = {ti, o, 3, 0};
        }
        nb_site = 1;
        site[1] = {ti, 1, 0.0f, 0, 1};
    }
}

class Exemples : public ::testing::Test {
protected:
    void SetUp() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfTestViderJournal();
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override { LibereMemoire(); }
};

fs::path dossier_exemples() { return fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples"; }

// What each shipped file must hold, read by the reader: the cell, every
// motif atom (position, radius, type, colour), the view, and the atoms a
// textbook counts in one cell. The expected values are those of the table
// above, not of a file written again.
TEST_F(Exemples, ShippedFilesHoldTheirCellAndAtoms) {
    for (const Exemple& e : exemples()) {
        SCOPED_TRACE(e.fichier);
        const fs::path chemin = dossier_exemples() / e.fichier;
        initvar();
        ASSERT_EQ(LireStructure(chemin.string().c_str()), 1);
        EXPECT_EQ(drap_rel, 0);
        EXPECT_EQ(n_res, e.n_res);
        EXPECT_FLOAT_EQ(a, e.a);
        EXPECT_FLOAT_EQ(b, e.b);
        EXPECT_FLOAT_EQ(c, e.c);
        EXPECT_EQ((int)Alpha, e.alpha);
        EXPECT_EQ((int)Beta, e.beta);
        EXPECT_EQ((int)Gamma, e.gamma);
        ASSERT_EQ(nbato_motif, (int)e.motif.size());
        for (int i = 1; i <= nbato_motif; ++i) {
            const Atome& m = e.motif[(std::size_t)i - 1];
            SCOPED_TRACE("atom " + std::to_string(i));
            // Positions are kept to three decimals (the thirds of magnesium).
            EXPECT_NEAR(motif[i].xr, m.x, 5e-4);
            EXPECT_NEAR(motif[i].yr, m.y, 5e-4);
            EXPECT_NEAR(motif[i].zr, m.z, 5e-4);
            EXPECT_FLOAT_EQ(motif[i].rayon, m.rayon);
            EXPECT_STREQ(motif[i].nat, m.nat);
            EXPECT_EQ(motif[i].coul, m.coul);
        }
        EXPECT_EQ(type_aff, e.type_aff);
        EXPECT_EQ(eclat, e.eclat);
        EXPECT_EQ(nb_mail, 1);
        EXPECT_EQ(phi, 15);
        EXPECT_EQ(teta, 25);
        EXPECT_EQ(zoompos, 90);
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        int dans_la_maille = 0;
        for (int i = 1; i <= nb_atomax; ++i)
            if (atom[i].samaille == 1) ++dans_la_maille;
        EXPECT_EQ(dans_la_maille, e.atomes_maille);
    }
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
}

// The writer, given the state of a sample, writes the shipped bytes again.
// Run with VITRANE_ECRIRE_EXEMPLES=1 to (re)write the files into the source
// tree (then the test above says whether they hold what they must).
TEST_F(Exemples, TheWriterWritesTheShippedFilesAgain) {
    const bool ecrire = std::getenv("VITRANE_ECRIRE_EXEMPLES") != nullptr;
    if (ecrire) fs::create_directories(dossier_exemples());
    for (const Exemple& e : exemples()) {
        SCOPED_TRACE(e.fichier);
        construire(e);
        if (HasFatalFailure()) return;
        fs::path chemin = dossier_exemples() / e.fichier;
        if (ecrire) {
            ASSERT_EQ(EcrireStructure(chemin.string().c_str()), 1);
        }
        std::ifstream f(chemin, std::ios::binary);
        std::string octets((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(octets, TexteStructure(e.fichier)) << "run with VITRANE_ECRIRE_EXEMPLES=1 to rewrite it";
    }
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
}

// A textbook check of the positions: in every sample the ions touch at the
// sum of their radii within 5 %, and no two atoms overlap by more than 10 %.
TEST_F(Exemples, NearestNeighboursAreAtTheSumOfTheRadii) {
    for (const Exemple& e : exemples()) {
        SCOPED_TRACE(e.fichier);
        construire(e);
        if (HasFatalFailure()) return;
        // Cartesian distances, with the metric of the cell.
        auto distance = [&](int i, int j) {
            double ca = std::cos(Alpha * M_PI / 180), cb = std::cos(Beta * M_PI / 180),
                   cg = std::cos(Gamma * M_PI / 180);
            double dx = (atom[i].xr - atom[j].xr) * a, dy = (atom[i].yr - atom[j].yr) * b,
                   dz = (atom[i].zr - atom[j].zr) * c;
            return std::sqrt(dx * dx + dy * dy + dz * dz + 2 * dx * dy * cg + 2 * dx * dz * cb + 2 * dy * dz * ca);
        };
        double pire = 0, plus_serre = 1e9;
        for (int i = 1; i <= nb_atomax; ++i) {
            // The atoms of the first cell whose neighbours all lie in the
            // block: those on its far faces (coordinate 1) have some beyond it.
            if (atom[i].samaille != 1 || atom[i].xr >= 1.0f || atom[i].yr >= 1.0f || atom[i].zr >= 1.0f) continue;
            double rapport_min = 1e9;
            for (int j = 1; j <= nb_atomax; ++j) {
                if (j == i) continue;
                double somme = motif[atom[i].typ].rayon + motif[atom[j].typ].rayon;
                double r = distance(i, j) / somme;
                if (r < rapport_min) rapport_min = r;
            }
            if (rapport_min > pire) pire = rapport_min;
            if (rapport_min < plus_serre) plus_serre = rapport_min;
        }
        EXPECT_GT(plus_serre, 0.9);
        EXPECT_LT(pire, 1.05);
    }
}

}  // namespace
