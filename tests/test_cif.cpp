// CIF import and export on the real main window, from the File menu: the
// published structures of tests/donnees/cif give the lattice, the atoms per
// cell and a first-neighbour distance checked against the published value
// and against a brute force over lattice translates with the metric tensor;
// an export read back gives the same atoms; every refusal leaves the
// structure shown as it was.
#include <gtest/gtest.h>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "CIF.h"
#include "CREATION.h"
#include "CRISTAL_courant.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "IO.h"
#include "MESURE.h"
#include "NATURES.h"
#include "outils_textes.h"
#include "natures_essai.h"
#include "noeuds_reseaux.h"
#include "Gesfic3.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

fs::path fixture(const std::string& nom) { return fs::path(VITRANE_SOURCE_DIR) / "tests/donnees/cif" / nom; }
fs::path regression(const std::string& nom) {
    return fs::path(VITRANE_SOURCE_DIR) / "tests/donnees/fuzz/regressions/cif" / nom;
}

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string symbole(int typ) {
    char nat[TAILLE_NAT];
    std::memcpy(nat, motif[typ].nat, TAILLE_NAT);
    nat[TAILLE_NAT - 1] = '\0';
    EnleveBlancs(nat);
    return nat;
}

// Shortest distance between atoms of types s1 and s2 over the built block,
// with the program's own distance.
double voisin_programme(const std::string& s1, const std::string& s2) {
    double d = 1e9;
    for (int i = 1; i <= nb_atomax; ++i)
        for (int j = 1; j <= nb_atomax; ++j) {
            if (i == j || symbole(atom[i].typ) != s1 || symbole(atom[j].typ) != s2) continue;
            d = std::min(d, (double)dist_ato(i, j));
        }
    return d;
}

// The same from the motif and its centring copies alone: every lattice
// translate within two cells, lengths from the metric tensor of the cell.
double voisin_force_brute(const std::string& s1, const std::string& s2) {
    const double r = std::numbers::pi / 180.0;
    const double ca = std::cos(Alpha * r), cb = std::cos(Beta * r), cg = std::cos(Gamma * r);
    const double G[3][3] = {{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}};
    auto typ = [](int i) { return i <= nbato_motif ? i : type[i - nbato_motif]; };
    double d2 = 1e18;
    for (int i = 1; i <= nbato_motif + raj_ato_motif; ++i)
        for (int j = 1; j <= nbato_motif + raj_ato_motif; ++j) {
            if (symbole(typ(i)) != s1 || symbole(typ(j)) != s2) continue;
            for (int u = -2; u <= 2; ++u)
                for (int v = -2; v <= 2; ++v)
                    for (int w = -2; w <= 2; ++w) {
                        double f[3] = {motif[j].xr - motif[i].xr + u, motif[j].yr - motif[i].yr + v,
                                       motif[j].zr - motif[i].zr + w};
                        double s = 0;
                        for (int p = 0; p < 3; ++p)
                            for (int q = 0; q < 3; ++q) s += f[p] * G[p][q] * f[q];
                        if (s > 1e-6) d2 = std::min(d2, s);
                    }
        }
    return std::sqrt(d2);
}

class Cif : public FenetrePrincipale {
protected:
    fs::path dossier;
    void SetUp() override {
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        dossier = fs::temp_directory_path() /
                  ("vitrane_cif_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        // The delivered atom-type database, as the program finds it.
        BaseLivreeDansDossier(dossier);
        szFichierCif[0] = '\0';
        PfTestViderJournal();
    }
    void TearDown() override {
        NatDossiersEssai(nullptr, nullptr);
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    bool grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id) != 0; }
    void choisir(int id, const fs::path& fichier) {
        ASSERT_FALSE(grise(id)) << id;
        PfTestRepondreFichier(fichier.string());
        PfTestChoisirMenu(hwnd, id);
        Pomper(80);
    }
    // Imports through the menu, over a shown structure when there is one:
    // "Oui" to replacing it, or "Non" to saving it once a command changed it.
    void importer(const fs::path& fichier) {
        if (drap_saisie) PfTestRepondreBoite(StructureModifiee() ? PF_IDNON : PF_IDOUI);
        choisir(1014, fichier);
    }
    fs::path ecrire(const std::string& nom, const std::string& texte) {
        fs::path p = dossier / nom;
        std::ofstream(p, std::ios::binary) << texte;
        return p;
    }
};

struct Publie {
    const char* fichier;
    int n_res;
    int atomes_maille, motif;
    const char *s1, *s2;
    // The published first-neighbour distance, and the precision of the
    // published values it is computed from.
    double distance, tolerance;
};

TEST_F(Cif, PublishedStructuresGiveTheirLatticeAtomsAndNeighbourDistance) {
    const Publie cas[] = {
        // a / 2
        {"halite.cif", RES_CUBIQUE_F, 8, 2, "Na+", "Cl-", 2.8201, 1e-4},
        // four equatorial Ti-O of 1.9485, two apical of 1.9800
        {"rutile.cif", RES_QUADRATIQUE_P, 6, 6, "Ti4+", "O2-", 1.9485, 5e-4},
        // sqrt(a^2/3 + c^2/4), between two layers
        {"magnesium.cif", RES_HEXAGONAL_P, 2, 2, "Mg", "Mg", 3.1969, 1e-4},
        // beta 99.54 deg kept
        {"tenorite.cif", RES_MONOCLINIQUE_C, 8, 4, "Cu2+", "O2-", 1.9509, 5e-4},
        // x a; alpha of the rhombohedral cell 46.08 deg kept
        {"calcite.cif", RES_RHOMBOEDRIQUE_P, 10, 10, "C", "O2-", 1.2863, 5e-4},
        // the shortest Si-O (T2m-OCO)
        {"albite.cif", RES_TRICLINIQUE_P, 26, 26, "Si", "O", 1.591, 2e-3},
        // the same in its published C-centred cell, taken on a primitive one
        {"albite-c1.cif", RES_TRICLINIQUE_P, 26, 26, "Si", "O", 1.591, 2e-3},
    };
    for (const Publie& k : cas) {
        SCOPED_TRACE(k.fichier);
        PfTestViderJournal();
        importer(fixture(k.fichier));
        ASSERT_EQ(drap_saisie, 1);
        ASSERT_EQ(PfTestJournal().size(), (std::size_t)(k.fichier == cas[0].fichier ? 1 : 2))
            << ::testing::PrintToString(textes_journal());
        EXPECT_EQ(PfTestJournal().back().titre, "Information");
        EXPECT_EQ(n_res, k.n_res);
        EXPECT_EQ(drap_rel, 0);
        EXPECT_EQ(nbato_motif, k.motif);
        // The cell holds the motif and the copies its centring made.
        EXPECT_EQ(nbato_motif + raj_ato_motif, k.atomes_maille);
        EXPECT_EQ(RegleReseauViolee(n_res, a, b, c, Alpha, Beta, Gamma), 0);
        EXPECT_EQ(motif[1].xr, 0.0f);
        EXPECT_EQ(motif[1].yr, 0.0f);
        EXPECT_EQ(motif[1].zr, 0.0f);
        double d = voisin_programme(k.s1, k.s2);
        EXPECT_NEAR(d, voisin_force_brute(k.s1, k.s2), 1e-3);
        EXPECT_NEAR(d, k.distance, k.tolerance);
        EXPECT_FALSE(grise(1015));
        EXPECT_TRUE(grise(1003)) << "no file yet: Save as";
    }
}

// ---------------------------------------------------------------- the true lattice

// A CIF text: the cell, the group (a Hermann-Mauguin symbol, or the listed
// operations when `operations` is not empty) and the atoms "label symbol x y z".
std::string texte_cif(const std::string& bloc, const double maille[6], const std::string& groupe,
                      const std::vector<std::string>& operations, const std::vector<std::string>& atomes) {
    char t[400];
    std::snprintf(t, sizeof t,
                  "data_%s\n_cell_length_a %.6f\n_cell_length_b %.6f\n_cell_length_c %.6f\n_cell_angle_alpha %.6f\n"
                  "_cell_angle_beta %.6f\n_cell_angle_gamma %.6f\n",
                  bloc.c_str(), maille[0], maille[1], maille[2], maille[3], maille[4], maille[5]);
    std::string r = t;
    if (!groupe.empty()) r += "_space_group_name_H-M_alt '" + groupe + "'\n";
    if (!operations.empty()) {
        r += "loop_\n_space_group_symop_operation_xyz\n";
        for (const std::string& o : operations) r += "'" + o + "'\n";
    }
    r += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    for (const std::string& at : atomes) r += at + "\n";
    return r;
}

// The cell of the metric tensor g: a, b, c, alpha, beta, gamma.
std::vector<double> maille_de_metrique(const double g[3][3]) {
    const double d = 180.0 / std::numbers::pi;
    const double a = std::sqrt(g[0][0]), b = std::sqrt(g[1][1]), c = std::sqrt(g[2][2]);
    return {a, b, c, std::acos(g[1][2] / (b * c)) * d, std::acos(g[0][2] / (a * c)) * d, std::acos(g[0][1] / (a * b)) * d};
}

struct VraiReseau {
    std::string nom, texte;
    int n_res, motif, atomes_maille;
    double a, b, c, angle;    // the program's cell; angle: Gamma (monoclinic) or Alpha
    const char *s1, *s2;
    double distance;          // published first-neighbour distance
    const char* resume;       // in the summary
};

TEST_F(Cif, EachCrystalComesInOnItsTrueLattice) {
    // Tenorite, CuO (Asbrink and Norrby 1970): C 1 2/c 1, a = 4.6837,
    // b = 3.4226, c = 5.1288 A, beta = 99.54 deg; Cu on 4c, O on 4e (y = 0.4184).
    const double aC = 4.6837, bC = 3.4226, cC = 5.1288, beta = 99.54 * std::numbers::pi / 180.0;
    const double gC[3][3] = {{aC * aC, 0, aC * cC * std::cos(beta)}, {0, bC * bC, 0}, {aC * cC * std::cos(beta), 0, cC * cC}};
    // Its I-centred cell (cell choice 3): a' = c, b' = b, c' = -a - c;
    // x_C = M x_I with the columns of M the new edges.
    const double M[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, -1}};
    double gI[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l) gI[i][j] += M[k][i] * gC[k][l] * M[l][j];
    const std::vector<double> mI = maille_de_metrique(gI);
    const double I[6] = {mI[0], mI[1], mI[2], mI[3], mI[4], mI[5]};
    // The eight atoms of the C cell, in the I cell: x_I = z_C - x_C, z_I = -x_C.
    const double y = 0.4184;
    const double cuivre_oxygene[8][3] = {{0.25, 0.25, 0}, {0.75, 0.25, 0.5}, {0.75, 0.75, 0}, {0.25, 0.75, 0.5},
                                          {0, y, 0.25}, {0, -y, 0.75}, {0.5, 0.5 + y, 0.25}, {0.5, 0.5 - y, 0.75}};
    std::vector<std::string> huit;
    for (int i = 0; i < 8; ++i) {
        const double* x = cuivre_oxygene[i];
        char ligne[120];
        std::snprintf(ligne, sizeof ligne, "%s%d %s %.6f %.6f %.6f", i < 4 ? "Cu" : "O", i + 1, i < 4 ? "Cu2+" : "O2-",
                      x[2] - x[0], x[1], -x[0]);
        huit.push_back(ligne);
    }
    // Bismuth (Cucka and Barrett 1962): R -3 m, a = 4.5460, c = 11.8622 A,
    // Bi on 6c (0, 0, 0.23389), written on reverse hexagonal axes: the
    // rotations of -3 m with the centring (1/3, 2/3, 1/3), (2/3, 1/3, 2/3).
    const char* rotations[] = {"x,y,z",   "-y,x-y,z",   "-x+y,-x,z", "y,x,-z",  "x-y,-y,-z", "-x,-x+y,-z",
                               "-x,-y,-z", "y,-x+y,-z", "x-y,x,-z",  "-y,-x,z", "-x+y,y,z",  "x,x-y,z"};
    std::vector<std::string> inverse;
    for (const char* t : {"", "+1/3", "+2/3"})
        for (const char* r : rotations) {
            // Each part of the operation gets its centring shift.
            std::string o = r, decale;
            const std::string d = t;
            const std::string second = d == "+1/3" ? "+2/3" : d == "+2/3" ? "+1/3" : "";
            std::size_t v1 = o.find(','), v2 = o.find(',', v1 + 1);
            decale = o.substr(0, v1) + d + "," + o.substr(v1 + 1, v2 - v1 - 1) + second + "," + o.substr(v2 + 1) + d;
            inverse.push_back(decale);
        }
    const double ah = 4.5460, ch = 11.8622;
    const double hexagonal[6] = {ah, ah, ch, 90, 90, 120};
    // The rhombohedral cell of a hexagonal R cell (textbook formulas).
    const double ar = std::sqrt(ah * ah / 3 + ch * ch / 9);
    const double alpha_r = std::acos((2 * ch * ch - 3 * ah * ah) / (2 * ch * ch + 6 * ah * ah)) * 180.0 / std::numbers::pi;
    const double cuivre[6] = {2.556, 2.556, 2.556, 60, 60, 60};
    const double quadratique[6] = {4, 4, 5, 90, 90, 90};
    const std::vector<double> tI = maille_de_metrique(gI);
    const VraiReseau cas[] = {
        // The primitive cell of copper: cubic F with a = 2.556 sqrt 2 (it
        // was rhombohedral, then refused for its radius).
        {"cuivre_primitif.cif", texte_cif("cuivre", cuivre, "P 1", {}, {"Cu1 Cu 0 0 0"}), RES_CUBIQUE_F, 1, 4,
         2.556 * std::sqrt(2.0), 2.556 * std::sqrt(2.0), 2.556 * std::sqrt(2.0), 90, "Cu", "Cu", 2.556,
         "Maille choisie : la maille conventionnelle du cristal"},
        // An I-centred monoclinic crystal written in P 1 (it came in as
        // monoclinic P with eight atoms).
        {"tenorite_p1.cif", texte_cif("tenorite", I, "P 1", {}, huit), RES_MONOCLINIQUE_C, 4, 8, cC, aC, bC, 99.54,
         "Cu2+", "O2-", 1.9509, "Groupe d'espace : C 2/c (n\xC2\xB0 15)"},
        // The same in the setting I 1 2/a 1, two sites (it came in with an
        // acute angle).
        {"tenorite_i2a.cif", texte_cif("tenorite", I, "I 1 2/a 1", {}, {huit[0], huit[4]}), RES_MONOCLINIQUE_C, 4, 8,
         cC, aC, bC, 99.54, "Cu2+", "O2-", 1.9509, "Maille choisie : la maille conventionnelle du cristal"},
        // R -3 m on reverse axes (it was refused: "le groupe d'espace 166
        // est inconnu").
        {"bismuth_inverse.cif", texte_cif("bismuth", hexagonal, "R -3 m", inverse, {"Bi1 Bi 0 0 0.23389"}),
         RES_RHOMBOEDRIQUE_P, 2, 2, ar, ar, ar, alpha_r, "Bi", "Bi", 3.0712, "Groupe d'espace : R -3 m (n\xC2\xB0 166)"},
        // P m m m with a = b and one atom: the crystal is tetragonal (it
        // was refused by the orthorhombic rules).
        {"quadratique.cif", texte_cif("quadratique", quadratique, "P m m m", {}, {"Na1 Na 0 0 0"}), RES_QUADRATIQUE_P,
         1, 1, 4, 4, 5, 90, "Na", "Na", 4.0, "Groupe d'espace : P 4/m m m (n\xC2\xB0 123)"},
    };
    EXPECT_NEAR(tI[4], 133.3, 0.1);  // the I cell's own angle: 180 - 46.7
    for (const VraiReseau& k : cas) {
        SCOPED_TRACE(k.nom);
        PfTestViderJournal();
        importer(ecrire(k.nom, k.texte));
        ASSERT_EQ(drap_saisie, 1);
        ASSERT_EQ(PfTestJournal().back().titre, "Information") << PfTestJournal().back().texte;
        const std::string& resume = PfTestJournal().back().texte;
        EXPECT_NE(resume.find(k.resume), std::string::npos) << resume;
        EXPECT_EQ(n_res, k.n_res) << resume;
        EXPECT_EQ(nbato_motif, k.motif);
        EXPECT_EQ(nbato_motif + raj_ato_motif, k.atomes_maille);
        EXPECT_EQ(RegleReseauViolee(n_res, a, b, c, Alpha, Beta, Gamma), 0);
        EXPECT_NEAR(a, k.a, 1e-3);
        EXPECT_NEAR(b, k.b, 1e-3);
        EXPECT_NEAR(c, k.c, 1e-3);
        if (n_res == RES_MONOCLINIQUE_C) EXPECT_NEAR(Gamma, k.angle, 0.5);
        else EXPECT_NEAR(Alpha, k.angle, 0.5);
        const double d = voisin_programme(k.s1, k.s2);
        EXPECT_NEAR(d, voisin_force_brute(k.s1, k.s2), 1e-3);
        EXPECT_NEAR(d, k.distance, 0.02);
        // Special positions exact: copper of tenorite on quarters.
        if (k.n_res == RES_MONOCLINIQUE_C) {
            for (int i = 1; i <= nbato_motif; ++i) {
                if (symbole(i) != "Cu2+") continue;
                for (double v : {(double)motif[i].xr, (double)motif[i].yr, (double)motif[i].zr}) EXPECT_EQ(v * 4, std::round(v * 4)) << i;
            }
        }
    }
}

TEST_F(Cif, SummaryNamesGroupLatticeAndRelabelling) {
    importer(fixture("tenorite.cif"));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte,
              "Structure import\xC3\xA9" "e : Tenorite\n"
              "Groupe d'espace : C 2/c (n\xC2\xB0 15)\n"
              "Sym\xC3\xA9trie cherch\xC3\xA9" "e \xC3\xA0 0.01 \xC3\x85 pr\xC3\xA8s ; les positions particuli\xC3\xA8res sont "
              "rendues exactes.\n"
              "R\xC3\xA9seau choisi : Monoclinique C\n"
              "Maille choisie : celle du fichier\n"
              "Atomes par maille : 8, dont 4 dans le motif (les autres sont leurs copies de centrage)\n"
              "Maille du fichier transform\xC3\xA9" "e : a' = c, b' = a, c' = b");
    EXPECT_STREQ(Libelle, "Tenorite");
    // The published cell as the file gives it, no angle rounded.
    EXPECT_EQ(a, 5.1288f);
    EXPECT_EQ(b, 4.6837f);
    EXPECT_EQ(c, 3.4226f);
    EXPECT_EQ(Alpha, 90.0);
    EXPECT_EQ(Beta, 90.0);
    EXPECT_EQ(Gamma, 99.54);

    // The rhombohedral cell of calcite from its hexagonal axes: a = 6.375 A.
    PfTestViderJournal();
    importer(fixture("calcite.cif"));
    ASSERT_EQ(PfTestJournal().size(), 2u);
    EXPECT_NE(PfTestJournal()[1].texte.find("a' = (2a + b + c)/3, b' = (-a + b + c)/3, c' = (-a - 2b + c)/3"),
              std::string::npos)
        << PfTestJournal()[1].texte;
    EXPECT_NEAR(a, 6.3753, 1e-3);
    // Its angle to the 4 decimals a structure file keeps, the three equal.
    EXPECT_NEAR(Alpha, 46.076, 1e-3);
    EXPECT_EQ(Alpha, std::round(Alpha * 1e4) / 1e4);
    EXPECT_EQ(Beta, Alpha);
    EXPECT_EQ(Gamma, Alpha);
}

TEST_F(Cif, MixedSitesMissingCoordinatesAndUnknownTypesAreCounted) {
    fs::path f = ecrire("melange.cif",
                        "data_melange\n"
                        "_cell_length_a 5.7\n_cell_length_b 5.7\n_cell_length_c 5.7\n"
                        "_space_group_name_H-M_alt 'F m -3 m'\n"
                        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
                        "K1 K+ 0 0 0 0.3\nNa1 Na+ 0 0 0 0.7\nCl1 Cl- 0.5 0.5 0.5 1\n"
                        "H1 H ? ? ? 1\nZz1 Zz 0.25 0.25 0.25 1\n");
    importer(f);
    ASSERT_EQ(drap_saisie, 1);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const std::string& r = PfTestJournal()[0].texte;
    EXPECT_NE(r.find("Sites \xC3\xA0 occupation partielle : 2 (l'esp\xC3\xA8" "ce majoritaire de chaque position est "
                     "gard\xC3\xA9" "e ; sites \xC3\xA9" "cart\xC3\xA9" "s : 1)"),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("Sites \xC3\xA9" "cart\xC3\xA9" "s faute de coordonn\xC3\xA9" "es : 1"), std::string::npos) << r;
    EXPECT_NE(r.find("(rayon 1, couleur Gris) : Zz"), std::string::npos) << r;
    // "melange" is the block's name: no mineral, no formula.
    EXPECT_STREQ(Libelle, "melange");
    // Zz on 8c: two atoms per lattice node.
    ASSERT_EQ(nbato_motif, 4);
    EXPECT_EQ(symbole(1), "Na+");
    EXPECT_EQ(symbole(2), "Cl-");
    EXPECT_EQ(symbole(3), "Zz");
    EXPECT_EQ(symbole(4), "Zz");
    EXPECT_EQ(motif[3].rayon, 1.0f);
    EXPECT_EQ(motif[3].coul, 6);
    // The ion's record of the database: radius 1.02 and colour 0.
    EXPECT_FLOAT_EQ(motif[1].rayon, 1.02f);
    EXPECT_EQ(motif[1].coul, 0);
}

// Every atom of the current cell, type symbol and position in [0, 1): the
// motif with its copies by the centring translations, written here from
// the lattice number.
std::vector<std::pair<std::string, std::array<double, 3>>> atomes_de_la_maille() {
    std::vector<std::array<double, 3>> t = {{0, 0, 0}};
    switch (n_res) {
        case RES_CUBIQUE_I: case RES_QUADRATIQUE_I: case RES_ORTHORHOMBIQUE_I: t.push_back({0.5, 0.5, 0.5}); break;
        case RES_CUBIQUE_F: case RES_ORTHORHOMBIQUE_F:
            t.insert(t.end(), {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}});
            break;
        case RES_ORTHORHOMBIQUE_C: t.push_back({0.5, 0.5, 0}); break;
        case RES_MONOCLINIQUE_C: t.push_back({0, 0.5, 0.5}); break;
        default: break;
    }
    std::vector<std::pair<std::string, std::array<double, 3>>> r;
    for (int i = 1; i <= nbato_motif; ++i)
        for (const auto& d : t) {
            std::array<double, 3> x = {motif[i].xr + d[0], motif[i].yr + d[1], motif[i].zr + d[2]};
            for (double& v : x) v -= std::floor(v);
            r.push_back({symbole(i), x});
        }
    return r;
}

// The same atoms, whatever their order (positions within 1e-5, a whole cell apart).
bool memes_atomes(std::vector<std::pair<std::string, std::array<double, 3>>> p,
                  std::vector<std::pair<std::string, std::array<double, 3>>> q) {
    if (p.size() != q.size()) return false;
    for (const auto& x : p) {
        auto y = std::find_if(q.begin(), q.end(), [&](const auto& z) {
            if (z.first != x.first) return false;
            for (int k = 0; k < 3; ++k) {
                const double d = z.second[(std::size_t)k] - x.second[(std::size_t)k];
                if (std::fabs(d - std::round(d)) > 1e-5) return false;
            }
            return true;
        });
        if (y == q.end()) return false;
        q.erase(y);
    }
    return true;
}

TEST_F(Cif, AnExportReadBackGivesTheSameCrystal) {
    struct Cas {
        const char* fichier;
        int numero;           // the crystal's group, written with its operations
        int asymetriques;     // atoms of the asymmetric unit written
    };
    const Cas cas[] = {{"halite.cif", 225, 2}, {"tenorite.cif", 15, 2}, {"calcite.cif", 167, 3},
                       {"rutile.cif", 136, 2}, {"magnesium.cif", 194, 1}, {"albite.cif", 2, 13},
                       {"albite-c1.cif", 2, 13}};
    for (const Cas& k : cas)
        for (int p1 : {0, 1}) {
            SCOPED_TRACE(std::string(k.fichier) + (p1 ? " in P 1" : " with its group"));
            importer(fixture(k.fichier));
            ASSERT_EQ(drap_saisie, 1);
            const int reseau = n_res, nb = nbato_motif;
            const float cellule[3] = {a, b, c};
            const double angles[3] = {Alpha, Beta, Gamma};
            std::vector<smotif> avant(&motif[1], &motif[1] + nbato_motif);
            const auto maille_avant = atomes_de_la_maille();

            // The second type of the save dialog: P 1 and every atom.
            fs::path f = dossier / "export.cif";
            ASSERT_FALSE(grise(1015));
            PfTestRepondreFichier(f.string(), p1 ? 2 : 0);
            PfTestChoisirMenu(hwnd, 1015);
            Pomper(80);
            ASSERT_TRUE(fs::exists(f));
            const std::string texte = lire(f);
            EXPECT_NE(texte.find("data_export\n"), std::string::npos);
            int lignes_atomes = 0;
            {
                // Rows of the atom loop: after its last tag, to the end.
                const std::size_t debut = texte.find("_atom_site_occupancy\n");
                ASSERT_NE(debut, std::string::npos);
                lignes_atomes = (int)std::count(texte.begin() + (long)debut + 21, texte.end(), '\n');
            }
            if (p1) {
                EXPECT_NE(texte.find("_space_group_name_H-M_alt 'P 1'"), std::string::npos);
                EXPECT_EQ(lignes_atomes, (int)maille_avant.size());
            } else {
                EXPECT_NE(texte.find("_space_group_IT_number " + std::to_string(k.numero) + "\n"), std::string::npos)
                    << texte;
                EXPECT_NE(texte.find("_space_group_symop_operation_xyz\n"), std::string::npos);
                EXPECT_EQ(lignes_atomes, k.asymetriques) << texte;
            }

            PfTestViderJournal();
            importer(f);
            ASSERT_EQ(PfTestJournal().size(), 2u);
            const std::string& resume = PfTestJournal()[1].texte;
            EXPECT_NE(resume.find("Groupe d'espace : "), std::string::npos);
            EXPECT_NE(resume.find("(n\xC2\xB0 " + std::to_string(k.numero) + ")\n"), std::string::npos) << resume;
            EXPECT_NE(resume.find("Maille choisie : celle du fichier\n"), std::string::npos) << resume;
            EXPECT_EQ(resume.find("transform"), std::string::npos) << resume;
            EXPECT_EQ(n_res, reseau);
            EXPECT_EQ(a, cellule[0]);
            EXPECT_EQ(b, cellule[1]);
            EXPECT_EQ(c, cellule[2]);
            EXPECT_EQ(Alpha, angles[0]);
            EXPECT_EQ(Beta, angles[1]);
            EXPECT_EQ(Gamma, angles[2]);
            ASSERT_EQ(nbato_motif, nb);
            // The same atoms in the cell; from P 1, the same motif too.
            EXPECT_TRUE(memes_atomes(atomes_de_la_maille(), maille_avant));
            if (!p1) continue;
            for (int i = 1; i <= nb; ++i) {
                SCOPED_TRACE(i);
                EXPECT_STREQ(motif[i].nat, avant[(std::size_t)i - 1].nat);
                EXPECT_EQ(motif[i].xr, avant[(std::size_t)i - 1].xr);
                EXPECT_EQ(motif[i].yr, avant[(std::size_t)i - 1].yr);
                EXPECT_EQ(motif[i].zr, avant[(std::size_t)i - 1].zr);
            }
        }
}

// The distances, shortest first, from the first motif atom of symbol s1 to
// every atom of symbol s2 of the lattice translates within two cells, by the
// program's own distance (dist_reduite) on the imported cell.
std::vector<double> distances_programme(const std::string& s1, const std::string& s2) {
    auto typ = [](int i) { return i <= nbato_motif ? i : type[i - nbato_motif]; };
    int centre = 0;
    for (int i = 1; i <= nbato_motif && centre == 0; ++i)
        if (symbole(i) == s1) centre = i;
    std::vector<double> d;
    if (centre == 0) return d;
    for (int j = 1; j <= nbato_motif + raj_ato_motif; ++j) {
        if (symbole(typ(j)) != s2) continue;
        for (int u = -2; u <= 2; ++u)
            for (int v = -2; v <= 2; ++v)
                for (int w = -2; w <= 2; ++w) {
                    const double r = dist_reduite(motif[j].xr - motif[centre].xr + u, motif[j].yr - motif[centre].yr + v,
                                                  motif[j].zr - motif[centre].zr + w);
                    if (r > 1e-6) d.push_back(r);
                }
    }
    std::sort(d.begin(), d.end());
    return d;
}

// The same from the published description: the file's own cell (metric
// written out here) and the positions its group gives, listed in the test.
std::vector<double> distances_publiees(const double cellule[6], const double centre[3],
                                       const std::vector<std::array<double, 3>>& autres) {
    const double r = std::numbers::pi / 180.0;
    const double A = cellule[0], B = cellule[1], C = cellule[2];
    const double ca = std::cos(cellule[3] * r), cb = std::cos(cellule[4] * r), cg = std::cos(cellule[5] * r);
    const double G[3][3] = {{A * A, A * B * cg, A * C * cb}, {A * B * cg, B * B, B * C * ca}, {A * C * cb, B * C * ca, C * C}};
    std::vector<double> d;
    for (const auto& p : autres)
        for (int u = -2; u <= 2; ++u)
            for (int v = -2; v <= 2; ++v)
                for (int w = -2; w <= 2; ++w) {
                    const double f[3] = {p[0] - centre[0] + u, p[1] - centre[1] + v, p[2] - centre[2] + w};
                    double s2 = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) s2 += f[i] * G[i][j] * f[j];
                    if (s2 > 1e-12) d.push_back(std::sqrt(s2));
                }
    std::sort(d.begin(), d.end());
    return d;
}

// Structures of the databases keep their published cell, angles and special
// positions: corundum's rhombohedral cell (alpha 55.29 deg) has the volume
// and the Al-O bonds of the hexagonal description, tenorite (beta 99.54 deg)
// its Cu-O bonds, MgI2 its six equal Mg-I bonds (thirds written 0.3333).
TEST_F(Cif, PublishedCellsAnglesAndSpecialPositionsAreKept) {
    // Corundum, hexagonal axes; O on 18e with the R centring.
    const double x = 0.30624, z = 0.35216;
    std::vector<std::array<double, 3>> o_corindon;
    for (const auto& t : {std::array<double, 3>{0, 0, 0}, {2.0 / 3, 1.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3, 2.0 / 3}})
        for (const auto& p : {std::array<double, 3>{x, 0, 0.25}, {0, x, 0.25}, {-x, -x, 0.25}, {-x, 0, 0.75},
                              {0, -x, 0.75}, {x, x, 0.75}})
            o_corindon.push_back({p[0] + t[0], p[1] + t[1], p[2] + t[2]});
    // Tenorite, unique axis b; O on 4e (0, y, 1/4) with the C centring.
    const double y = 0.4184;
    const std::vector<std::array<double, 3>> o_tenorite = {{0, y, 0.25}, {0, -y, 0.75}, {0.5, 0.5 + y, 0.25},
                                                           {0.5, 0.5 - y, 0.75}};
    struct Cas {
        const char* fichier;
        int n_res;
        const char *s1, *s2;
        double cellule[6];
        double centre[3];
        std::vector<std::array<double, 3>> autres;
        int liaisons;          // bonds compared
        double volume_maille;  // volume of the program's cell over the file's
    } cas[] = {
        {"corundum.cif", RES_RHOMBOEDRIQUE_P, "Al3+", "O2-", {4.7602, 4.7602, 12.9933, 90, 90, 120}, {0, 0, z},
         o_corindon, 6, 1.0 / 3.0},
        {"tenorite.cif", RES_MONOCLINIQUE_C, "Cu2+", "O2-", {4.6837, 3.4226, 5.1288, 90, 99.54, 90}, {0.25, 0.25, 0},
         o_tenorite, 4, 1.0},
        {"mgi2.cif", RES_HEXAGONAL_P, "Mg2+", "I-", {4.14, 4.14, 6.88, 90, 90, 120}, {0, 0, 0},
         {{1.0 / 3, 2.0 / 3, 0.25}, {2.0 / 3, 1.0 / 3, 0.75}}, 6, 1.0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.fichier);
        PfTestViderJournal();
        importer(fixture(k.fichier));
        ASSERT_EQ(drap_saisie, 1);
        EXPECT_EQ(n_res, k.n_res);
        const std::vector<double> programme = distances_programme(k.s1, k.s2);
        const std::vector<double> publie = distances_publiees(k.cellule, k.centre, k.autres);
        ASSERT_GE(programme.size(), (std::size_t)k.liaisons + 1);
        for (int i = 0; i < k.liaisons; ++i) EXPECT_NEAR(programme[(std::size_t)i], publie[(std::size_t)i], 1e-4) << i;
        // The next neighbour is farther: the bonds are those of the crystal.
        EXPECT_GT(programme[(std::size_t)k.liaisons], programme[(std::size_t)k.liaisons - 1] + 0.05);
        // The cell's volume, from the file's parameters written out here.
        const double r = std::numbers::pi / 180.0;
        const double ca = std::cos(k.cellule[3] * r), cb = std::cos(k.cellule[4] * r), cg = std::cos(k.cellule[5] * r);
        const double v_fichier = k.cellule[0] * k.cellule[1] * k.cellule[2] *
                                 std::sqrt(1 + 2 * ca * cb * cg - ca * ca - cb * cb - cg * cg);
        const double v = MailleCourante().volume();
        EXPECT_NEAR(v, v_fichier * k.volume_maille, 2e-5 * v) << v;
    }
    // Corundum: alpha of the rhombohedral cell, 2 asin(a / 2 a_r).
    importer(fixture("corundum.cif"));
    const double ar = std::sqrt(4.7602 * 4.7602 / 3 + 12.9933 * 12.9933 / 9);
    EXPECT_NEAR(a, ar, 2e-5);
    EXPECT_NEAR(Alpha, 2 * std::asin(4.7602 / (2 * ar)) * 180 / std::numbers::pi, 1e-4);
    EXPECT_NEAR(Alpha, 55.29, 0.01);
    EXPECT_EQ(Beta, Alpha);
    EXPECT_EQ(Gamma, Alpha);
    // MgI2: the six bonds are one, sqrt(a^2/3 + (c/4)^2).
    importer(fixture("mgi2.cif"));
    const std::vector<double> mg_i = distances_programme("Mg2+", "I-");
    ASSERT_GE(mg_i.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mg_i[(std::size_t)i], std::sqrt(4.14 * 4.14 / 3 + 1.72 * 1.72), 1e-6) << i;
    // Tenorite: the published bonds, 2 x 1.951 and 2 x 1.961 A.
    importer(fixture("tenorite.cif"));
    const std::vector<double> cu_o = distances_programme("Cu2+", "O2-");
    ASSERT_GE(cu_o.size(), 4u);
    EXPECT_NEAR(cu_o[0], 1.951, 1e-3);
    EXPECT_NEAR(cu_o[1], cu_o[0], 1e-6);
    EXPECT_NEAR(cu_o[2], 1.961, 1e-3);
    EXPECT_NEAR(cu_o[3], cu_o[2], 1e-6);
}

// A coordinate keeps the precision the file gives: a multiple of 1/12 as
// the file's decimals write it (0.0833, 0.33333) is that multiple, any other
// value stays as written (0.0834 in the program's own export, not 1/12).
TEST(CifPrecision, CoordinatesKeepTheirDecimals) {
    ASSERT_EQ(Allocations(), 1);
    initvar();
    drap_rel = 0;
    n_res = RES_ORTHORHOMBIQUE_P;
    Set_Mode_Reseau(n_res);
    a = 4.1f;
    b = 5.3f;
    c = 6.7f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 2;
    std::strcpy(motif[1].nat, "Na");
    motif[1].xr = motif[1].yr = motif[1].zr = 0;
    motif[1].rayon = 1;
    std::strcpy(motif[2].nat, "Cl");
    motif[2].xr = 0.0834;
    motif[2].yr = 0.371245;
    motif[2].zr = 0.5;
    motif[2].rayon = 1;
    struct Cas {
        std::string texte;
        double attendus[3];  // Cl's coordinates in any order of the axes
    } cas[] = {
        {TexteCif("precision"), {0.0834, 0.371245, 0.5}},
        {"data_d\n_cell_length_a 4.1\n_cell_length_b 5.3\n_cell_length_c 6.7\n"
         "_space_group_name_H-M_alt 'P 1'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
         "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
         "Na1 Na 0 0 0\nCl1 Cl 0.0833 0.33333 0.49999\n",
         {0.083333, 1.0 / 3.0, 0.5}},
    };
    for (const Cas& k : cas) {
        StructureCif s;
        ASSERT_EQ(AnalyserCif(k.texte, &s), "") << k.texte;
        ASSERT_EQ(s.motif.size(), 2u);
        std::vector<double> lus = {s.motif[1].x, s.motif[1].y, s.motif[1].z};
        std::vector<double> attendus(k.attendus, k.attendus + 3);
        std::sort(lus.begin(), lus.end());
        std::sort(attendus.begin(), attendus.end());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lus[(std::size_t)i], attendus[(std::size_t)i]) << k.texte;
    }
    LibereMemoire();
}

TEST_F(Cif, EveryTabulatedHallSymbolIsReadAndAScrewOnADiagonalIsRefused) {
    // Every setting of gemmi's tables, given by its Hall symbol alone, is
    // its group; a symbol whose screw subscript has no axis is refused
    // before gemmi's parser would index a translation by no axis.
    auto fichier = [](const std::string& hall) {
        return "data_h\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 70\n"
               "_cell_angle_beta 70\n_cell_angle_gamma 70\n_space_group_name_Hall '" + hall +
               "'\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
               "Na1 0 0 0\n";
    };
    int lus = 0;
    for (const gemmi::SpaceGroup& sg : gemmi::spacegroup_tables::main) {
        StructureCif s;
        AnalyserCif(fichier(sg.hall), &s);
        EXPECT_EQ(s.numero_groupe, sg.number) << sg.hall;
        ++lus;
    }
    EXPECT_GT(lus, 500);
    for (const char* hall : {"-P 3c*2c", "P 31*"}) {
        StructureCif s;
        const std::string cause = AnalyserCif(fichier(hall), &s);
        EXPECT_NE(cause.find("est inconnu"), std::string::npos) << hall << ": " << cause;
    }
}

TEST_F(Cif, AnImportSavedAsAStructureFileReopensAsItWasBuilt) {
    for (const char* nom : {"tenorite.cif", "calcite.cif", "albite-c1.cif"}) {
        SCOPED_TRACE(nom);
        importer(fixture(nom));
        ASSERT_EQ(drap_saisie, 1);
        const int reseau = n_res, nb = nbato_motif, atomes = nb_atomax;
        std::vector<smotif> avant(&motif[1], &motif[1] + nbato_motif);
        fs::path f = dossier / "STRUCTURE.TXT";
        choisir(1004, f);
        ASSERT_TRUE(fs::exists(f));
        PfTestViderJournal();
        PfTestRepondreBoite(PF_IDOUI);
        choisir(1002, f);
        ASSERT_EQ(PfTestJournal().size(), 1u) << ::testing::PrintToString(textes_journal());
        EXPECT_EQ(n_res, reseau);
        EXPECT_EQ(nb_atomax, atomes);
        ASSERT_EQ(nbato_motif, nb);
        for (int i = 1; i <= nb; ++i) {
            EXPECT_EQ(motif[i].xr, avant[(std::size_t)i - 1].xr) << i;
            EXPECT_EQ(motif[i].yr, avant[(std::size_t)i - 1].yr) << i;
            EXPECT_EQ(motif[i].zr, avant[(std::size_t)i - 1].zr) << i;
            EXPECT_EQ(motif[i].rayon, avant[(std::size_t)i - 1].rayon) << i;
        }
    }
}

TEST_F(Cif, AStructureOffItsTrueLatticeIsExportedWithItsCrystalsGroup) {
    // Rock salt typed on cubic P with the eight atoms of the cube.
    StructureDeMotif(RES_CUBIQUE_P, 5.64f, 5.64f, 5.64f,
                     {{0, 0, 0, 1.02f, "Na+"}, {0.5f, 0.5f, 0, 1.02f, "Na+"}, {0.5f, 0, 0.5f, 1.02f, "Na+"},
                      {0, 0.5f, 0.5f, 1.02f, "Na+"}, {0.5f, 0, 0, 1.81f, "Cl-"}, {0, 0.5f, 0, 1.81f, "Cl-"},
                      {0, 0, 0.5f, 1.81f, "Cl-"}, {0.5f, 0.5f, 0.5f, 1.81f, "Cl-"}});
    // Drawn alike: the four Na one colour, the four Cl another.
    for (int i = 1; i <= 8; ++i) motif[i].coul = i <= 4 ? 0 : 1;
    drap_nouv_struct = 1;
    Affichage(1);
    InitLeMenu(0);
    Pomper();
    const auto avant = atomes_de_la_maille();
    fs::path f = dossier / "nacl.cif";
    choisir(1015, f);
    const std::string texte = lire(f);
    // F m -3 m with its 192 operations (the centring ones too), Na and Cl.
    EXPECT_NE(texte.find("_space_group_name_H-M_alt 'F m -3 m'\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\n192 '"), std::string::npos);
    EXPECT_EQ(texte.find("\n193 '"), std::string::npos);
    EXPECT_NE(texte.find("Na1 Na+ 4 a "), std::string::npos) << texte;
    EXPECT_NE(texte.find("Cl2 Cl- 4 b "), std::string::npos) << texte;
    PfTestViderJournal();
    importer(f);
    // The same crystal on its own lattice: the same cell holds the same atoms.
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    EXPECT_EQ(nbato_motif, 2);
    EXPECT_EQ(a, 5.64f);
    EXPECT_TRUE(memes_atomes(atomes_de_la_maille(), avant));
}

TEST_F(Cif, AStructureWhoseFileWouldNotReadBackIsNotExported) {
    struct Cas {
        const char* quoi;
        int reseau;
        double gamma;
        std::vector<AtomeMotif> atomes;
        const char* cause;
        float a = 5.0f;
    };
    const Cas cas[] = {
        {"two atoms 0.05 A apart", RES_CUBIQUE_P, 90, {{0, 0, 0, 1.0f, "Na+"}, {0.01f, 0, 0, 1.0f, "Cl-"}},
         "deux atomes, Na+ et Cl-, ne sont qu'\xC3\xA0 0.050 \xC3\x85 l'un de l'autre"},
        // The program takes a cell down to a volume factor of 1e-3 (here 0.017).
        {"an edge of 0.8 A", RES_MONOCLINIQUE_P, 90, {{0, 0, 0, 1.0f, "Na+"}},
         "la plus courte translation du r\xC3\xA9seau ne mesure que 0.800 \xC3\x85", 0.8f},
        {"a nearly flat cell", RES_MONOCLINIQUE_P, 1, {{0, 0, 0, 1.0f, "Na+"}},
         "la maille du fichier est presque plate (Alpha 90.00\xC2\xB0, Beta 90.00\xC2\xB0, Gamma 1.00\xC2\xB0)"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        StructureDeMotif(k.reseau, k.a, 6.0f, 7.0f, k.atomes);
        Gamma = k.gamma;
        InitLeMenu(0);
        Pomper();
        PfTestViderJournal();
        ASSERT_FALSE(grise(1015));
        // Refused before the dialog: no file.
        PfTestChoisirMenu(hwnd, 1015);
        Pomper(80);
        EXPECT_TRUE(fs::is_empty(dossier / "donnees"));
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte.rfind("La structure ne peut pas \xC3\xAAtre export\xC3\xA9" "e en CIF", 0), 0u);
        EXPECT_NE(PfTestJournal()[0].texte.find(k.cause), std::string::npos) << PfTestJournal()[0].texte;
        EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_STOP);
    }
}

TEST_F(Cif, RelativeStructureIsNotExported) {
    StructureCubique();
    drap_rel = 1;
    InitLeMenu(0);
    // Refused before any dialog opens.
    ASSERT_FALSE(grise(1015));
    PfTestChoisirMenu(hwnd, 1015);
    Pomper(80);
    EXPECT_TRUE(fs::is_empty(dossier / "donnees"));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3378));
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_STOP);
}

struct Refus {
    const char* nom;
    std::string texte;
    std::string cause;        // in the refusal box
    const char* regle = "";   // the box of the program's own check that comes first, if any
};

TEST_F(Cif, EveryRefusalNamesItsCauseAndLeavesTheStructureShown) {
    const std::string maille = "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n";
    const std::string atomes = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    // One atom more than the atom dialog takes (2499), on a sequence of
    // irrational steps (no symmetry, no two atoms close).
    std::string soixante = "data_trop\n_cell_length_a 100\n_cell_length_b 100\n_cell_length_c 100\n"
                           "_space_group_name_H-M_alt 'P 1'\n" + atomes;
    for (int i = 0; i < 2500; ++i) {
        auto frac = [](double v) { return v - std::floor(v); };
        soixante += "C" + std::to_string(i + 1) + " " + std::to_string(frac(i * 0.6180339887)) + " " +
                    std::to_string(frac(i * 0.4142135624)) + " " + std::to_string(frac(i * 0.7320508076)) + "\n";
    }
    // More atoms than a cell could ever hold: refused before they are compared.
    std::string enorme = "data_enorme\n_cell_length_a 90\n_cell_length_b 91\n_cell_length_c 92\n"
                         "_space_group_name_H-M_alt 'P 1'\n" + atomes;
    for (int i = 0; i < 5001; ++i) enorme += "C " + std::to_string(i / 5001.0) + " 0.5 0.5\n";
    const Refus cas[] = {
        {"syntaxe.cif", "data_x\n_cell_length_a 4\n_chemical_name_mineral 'Halite\n" + maille, "ligne 3."},
        {"vide.cif", "# nothing\n", "aucun bloc de donn\xC3\xA9" "es ne donne une maille lisible"},
        {"sans_maille.cif", "data_x\n_space_group_name_H-M_alt 'P 1'\n" + atomes + "Na 0 0 0\n",
         "aucun bloc de donn\xC3\xA9" "es ne donne une maille lisible"},
        {"sans_atome.cif", "data_blocA\n" + maille + "_space_group_name_H-M_alt 'P 1'\n",
         "le bloc data_blocA donne une maille mais aucun atome"},
        {"groupe.cif", "data_x\n" + maille + "_space_group_name_H-M_alt 'P 7'\n" + atomes + "Na 0 0 0\n",
         "le groupe d'espace P 7 est inconnu."},
        {"sans_groupe.cif", "data_x\n" + maille + atomes + "Na 0 0 0\n", "ne donne pas le groupe d'espace"},
        {"trop.cif", soixante, "la maille compterait 2500 atomes"},
        {"enorme.cif", enorme, "la maille du fichier compterait plus de 5000 atomes"},
        {"texte.cif", "Ceci n'est pas un CIF.\n", "syntaxe incorrecte, ligne 1."},
        {"double.cif", "data_x\n" + maille + "_cell_length_a 5\n",
         "\xC3\xA9tiquette sans valeur ou en double : _cell_length_a, ligne 5."},
        {"valeur.cif", "data_x\n_cell_length_a\n_cell_length_b 4\n",
         "\xC3\xA9tiquette sans valeur ou en double : _cell_length_a, ligne 2."},
        {"boucle.cif", "data_x\n" + maille + atomes + "Na 0 0\n", "boucle loop_ dont le nombre de valeurs"},
        // Fuzzing: a number gemmi's parser would overflow, a flat cell whose
        // export lost an atom, two atoms whose export merged them.
        {"operation_enorme.cif", lire(regression("operation_enorme.cif")),
         "l'op\xC3\xA9ration de sym\xC3\xA9trie \xC2\xAB x,y,999999999999999999 \xC2\xBB n'est pas lisible"},
        {"monoclinique_plat.cif", lire(regression("monoclinique_plat.cif")),
         "la maille du fichier est presque plate (Alpha 90.00\xC2\xB0, Beta 0.54\xC2\xB0, Gamma 90.00\xC2\xB0)"},
        // A hexagonal R cell with a long c: fine as the file gives it, but its
        // primitive rhombohedral cell (alpha 8.57, volume factor 0.019) is flat.
        {"rhomboedre_plat.cif", lire(regression("rhomboedre_plat.cif")),
         "la maille que le programme prendrait pour ce cristal est presque plate (Alpha 8.57\xC2\xB0"},
        // Fuzzing: edges of a fraction of an atom, whose cell choices are so
        // close that the export read back in another one.
        {"maille_minuscule.cif", lire(regression("maille_minuscule.cif")),
         "la plus courte translation du r\xC3\xA9seau ne mesure que 0.200 \xC3\x85"},
        // Fuzzing: a symmetry found higher in the file's atoms than in the
        // program's, whose export read back on another lattice.
        {"symetrie_ambigue.cif", lire(regression("symetrie_ambigue.cif")),
         "ce cristal ne se relirait pas tel quel du CIF que le programme en \xC3\xA9" "crirait"},
        {"atomes_proches.cif", lire(regression("atomes_proches.cif")),
         "deux atomes, Na1 et Cl1, ne sont qu'\xC3\xA0 0.050 \xC3\x85 l'un de l'autre"},
        {"rayon.cif",
         "data_x\n_cell_length_a 2\n_cell_length_b 2\n_cell_length_c 2\n_space_group_name_H-M_alt 'P m -3 m'\n" +
             atomes + "Cs 0 0 0\n",
         "l'atome 1 (Cs) ne passe pas les contr\xC3\xB4les", "Le rayon de l'atome 1 est trop grand"},
    };
    importer(fixture("rutile.cif"));
    ASSERT_EQ(n_res, RES_QUADRATIQUE_P) << ::testing::PrintToString(textes_journal());
    const float avant_a = a, avant_c = c;
    const int avant_nb = nbato_motif, avant_atomes = nb_atomax;
    const std::string titre_avant = TexteDe(hwnd);
    std::vector<smotif> avant(&motif[1], &motif[1] + nbato_motif);
    for (const Refus& k : cas) {
        SCOPED_TRACE(k.nom);
        PfTestViderJournal();
        importer(ecrire(k.nom, k.texte));
        const auto& j = PfTestJournal();
        // The question, the program's own check when it refuses, the refusal.
        ASSERT_EQ(j.size(), k.regle[0] ? 3u : 2u);
        if (k.regle[0]) {
            EXPECT_EQ(j[1].texte, k.regle);
        }
        const std::string& refus = j.back().texte;
        EXPECT_EQ(refus.rfind(std::string("Le fichier ") + k.nom + " n'a pas \xC3\xA9t\xC3\xA9 import\xC3\xA9 : ", 0), 0u)
            << refus;
        EXPECT_NE(refus.find(k.cause), std::string::npos) << refus;
        EXPECT_NE(refus.find("La structure affich\xC3\xA9" "e n'a pas chang\xC3\xA9."), std::string::npos);
        EXPECT_EQ(j.back().style & 0xF0, PF_MB_ICONE_ATTENTION);
        // Nothing of the structure shown has changed, and it is shown again.
        EXPECT_EQ(drap_saisie, 1);
        EXPECT_EQ(n_res, RES_QUADRATIQUE_P);
        EXPECT_EQ(mode_reseau, 'P');
        EXPECT_EQ(a, avant_a);
        EXPECT_EQ(c, avant_c);
        EXPECT_EQ(Alpha, 90);
        EXPECT_EQ(drap_rel, 0);
        ASSERT_EQ(nbato_motif, avant_nb);
        for (int i = 1; i <= avant_nb; ++i) {
            EXPECT_EQ(motif[i].xr, avant[(std::size_t)i - 1].xr);
            EXPECT_STREQ(motif[i].nat, avant[(std::size_t)i - 1].nat);
            EXPECT_EQ(motif[i].rayon, avant[(std::size_t)i - 1].rayon);
        }
        EXPECT_EQ(nb_atomax, avant_atomes);
        EXPECT_EQ(TexteDe(hwnd), titre_avant);
        EXPECT_FALSE(grise(1015));
        EXPECT_FALSE(grise(1215));
    }
}

TEST_F(Cif, CancelledDialogChangesNothingAndAFreshStartOffersTheImportOnly) {
    // As at start: no structure.
    drap_saisie = 0;
    DesactiveMenu();
    EXPECT_FALSE(grise(1014));
    EXPECT_TRUE(grise(1015));
    choisir(1014, "");
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(drap_saisie, 0);
    EXPECT_TRUE(grise(1015));
    // The import keeps the current directory: Save writes beside the structure's file.
    const fs::path courant = fs::current_path();
    importer(fixture("halite.cif"));
    EXPECT_EQ(fs::current_path(), courant);
}

// ---------------------------------------------------------------- the mapping alone

// det of the metric tensor of a cell: the square of its volume.
double volume(double a, double b, double c, double al, double be, double ga) {
    const double r = std::numbers::pi / 180.0;
    const double ca = std::cos(al * r), cb = std::cos(be * r), cg = std::cos(ga * r);
    return a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
}

struct Reglage {
    const char* groupe;
    double a, b, c, alpha, beta, gamma;
    int ordre;      // operations of the group with its centring: atoms of a general position in the file's cell
    int n_res;
    const char* transformation;
};

TEST(CifReseau, EverySettingGivesItsLatticeAndKeepsTheAtomsPerVolume) {
    const Reglage cas[] = {
        {"P 1 21/c 1", 5, 6, 7, 90, 100, 90, 4, RES_MONOCLINIQUE_P, "a' = c, b' = a, c' = b"},
        // An acute angle is made obtuse.
        {"P 1 21/c 1", 5, 6, 7, 90, 80, 90, 4, RES_MONOCLINIQUE_P, "a' = -c, b' = a, c' = -b"},
        {"P 1 1 21/b", 5, 6, 7, 90, 90, 100, 4, RES_MONOCLINIQUE_P, ""},
        {"C 1 2/c 1", 5, 6, 7, 90, 100, 90, 8, RES_MONOCLINIQUE_C, "a' = c, b' = a, c' = b"},
        {"A 1 2/n 1", 5, 6, 7, 90, 100, 90, 8, RES_MONOCLINIQUE_C, "a' = a, b' = c, c' = -b"},
        // The usual C-centred cell of the crystal, with its obtuse angle
        // (118.77 degrees), not the acute one of the I cell's b' = a + c (38.7).
        {"I 1 2/a 1", 5, 6, 7, 90, 100, 90, 8, RES_MONOCLINIQUE_C, "a' = -a, b' = a + c, c' = b"},
        {"B 1 1 2/b", 5, 6, 7, 90, 90, 100, 8, RES_MONOCLINIQUE_C, "a' = b, b' = a, c' = -c"},
        {"C m c m", 5, 6, 7, 90, 90, 90, 16, RES_ORTHORHOMBIQUE_C, ""},
        {"A m m 2", 5, 6, 7, 90, 90, 90, 8, RES_ORTHORHOMBIQUE_C, "a' = b, b' = c, c' = a"},
        {"F d d d:2", 5, 6, 7, 90, 90, 90, 32, RES_ORTHORHOMBIQUE_F, ""},
        {"I b a m", 5, 6, 7, 90, 90, 90, 16, RES_ORTHORHOMBIQUE_I, ""},
        {"P b c a", 5, 6, 7, 90, 90, 90, 8, RES_ORTHORHOMBIQUE_P, ""},
        {"I 41/a m d:2", 5, 5, 7, 90, 90, 90, 32, RES_QUADRATIQUE_I, ""},
        {"F d -3 m:2", 5, 5, 5, 90, 90, 90, 192, RES_CUBIQUE_F, ""},
        {"I a -3 d", 5, 5, 5, 90, 90, 90, 96, RES_CUBIQUE_I, ""},
        {"P 3 2 1", 5, 5, 7, 90, 90, 120, 6, RES_HEXAGONAL_P, ""},
        {"R -3 m:H", 5, 5, 7, 90, 90, 120, 36, RES_RHOMBOEDRIQUE_P, "a' = (2a + b + c)/3, b' = (-a + b + c)/3, c' = (-a - 2b + c)/3"},
        {"R -3 m:R", 5, 5, 5, 70, 70, 70, 12, RES_RHOMBOEDRIQUE_P, ""},
        {"P -1", 5, 6, 7, 80, 100, 110, 2, RES_TRICLINIQUE_P, ""},
    };
    for (const Reglage& k : cas) {
        SCOPED_TRACE(k.groupe);
        char texte[1200];
        std::snprintf(texte, sizeof texte,
                      "data_x\n_cell_length_a %g\n_cell_length_b %g\n_cell_length_c %g\n_cell_angle_alpha %g\n"
                      "_cell_angle_beta %g\n_cell_angle_gamma %g\n_space_group_name_H-M_alt '%s'\n"
                      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                      "C1 0.0312 0.1457 0.3721\n",
                      k.a, k.b, k.c, k.alpha, k.beta, k.gamma, k.groupe);
        StructureCif s;
        ASSERT_EQ(AnalyserCif(texte, &s), "");
        EXPECT_EQ(s.n_res, k.n_res);
        EXPECT_EQ(s.transformation, k.transformation);
        EXPECT_EQ(RegleReseauViolee(s.n_res, (float)s.a, (float)s.b, (float)s.c, s.Alpha, s.Beta, s.Gamma), 0);
        if (s.n_res == RES_MONOCLINIQUE_P || s.n_res == RES_MONOCLINIQUE_C) {
            EXPECT_GT(s.gamma, 90.0);
        }
        // The same atoms per unit volume in the program's cell as in the
        // file's (a new cell's edges are kept to 1e-5 A).
        double v_fichier = volume(k.a, k.b, k.c, k.alpha, k.beta, k.gamma);
        double v_programme = volume(s.a, s.b, s.c, s.alpha, s.beta, s.gamma);
        EXPECT_NEAR(s.atomes_maille / v_programme * v_fichier / k.ordre, 1.0, 1e-5);
        EXPECT_EQ((int)s.motif.size() * NoeudsParMaille(k.n_res), s.atomes_maille);
    }
}

TEST(CifReseau, TypeSymbolsTakeTheIonTheElementOrTheirOwnName) {
    const fs::path donnees = fs::temp_directory_path() / ("vitrane_cif_types_" + std::to_string(::getpid()));
    BaseLivreeDansDossier(donnees);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    StructureCif s;
    ASSERT_EQ(AnalyserCif("data_t\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 80\n"
                          "_cell_angle_beta 100\n_cell_angle_gamma 110\n_space_group_name_H-M_alt 'P 1'\n"
                          "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                          "_atom_site_fract_y\n_atom_site_fract_z\n"
                          "A Fe3+ 0 0 0\nB Fe6+ 0.1 0 0\nC OH- 0.2 0 0\nD Inc 0.3 0 0\nE O2 0.4 0 0\n"
                          "F Na+1 0.5 0 0\nG FICT 0.6 0 0\n",
                          &s),
              "");
    TypesCif(&s);
    NatDossiersEssai(nullptr, nullptr);
    fs::remove_all(donnees);
    struct Attendu {
        const char* nat;
        float rayon;
    };
    // Fe3+ is in the database, Fe6+ only as Fe; OH- and Inc are names, not
    // an element with a charge; a type symbol with digits only is its element;
    // an atom of a file is never the program's fictitious atom.
    const Attendu attendus[] = {{"Fe3+", 0.645f}, {"Fe", 1.24f}, {"OH-", 1.37f}, {"Inc", 1.0f}, {"O", 0.66f},
                                {"Na+", 1.02f}, {"Fict", 1.0f}};
    ASSERT_EQ(s.motif.size(), std::size(attendus));
    for (std::size_t i = 0; i < s.motif.size(); ++i) {
        EXPECT_STREQ(s.motif[i].nat, attendus[i].nat) << i;
        EXPECT_FLOAT_EQ(s.motif[i].rayon, attendus[i].rayon) << i;
    }
    EXPECT_EQ(s.sans_type, "Inc, Fict");
}

// Damaged copies of the fixtures: every one is refused with a cause or read
// into a structure the program can take; none brings the reader down (the
// sanitizer build runs this too).
TEST(CifReseau, DamagedFilesAreRefusedOrReadNeverOverrun) {
    unsigned graine = 12345;
    auto hasard = [&graine](unsigned n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    const char* octets_hasard = "0123456789.-+'\"_;#\n ()?xyzXYZ/\xE9\x01";
    for (const char* nom : {"halite.cif", "rutile.cif", "magnesium.cif", "tenorite.cif", "calcite.cif", "albite-c1.cif"}) {
        const std::string original = lire(fixture(nom));
        for (int essai = 0; essai < 150; ++essai) {
            std::string texte = original;
            for (int n = 1 + (int)hasard(4); n > 0; --n) {
                std::size_t p = hasard((unsigned)texte.size());
                switch (hasard(3)) {
                    case 0: texte[p] = octets_hasard[hasard((unsigned)std::strlen(octets_hasard))]; break;
                    case 1: texte.erase(p, 1 + hasard(20)); break;
                    default: texte.insert(p, 1, octets_hasard[hasard((unsigned)std::strlen(octets_hasard))]); break;
                }
            }
            StructureCif s;
            std::string cause = AnalyserCif(texte, &s);
            if (!cause.empty()) {
                EXPECT_EQ(cause.back(), '.') << nom << " " << essai << ": " << cause;
                continue;
            }
            ASSERT_GE(s.n_res, 1);
            ASSERT_LE(s.n_res, NB_RESEAUX);
            ASSERT_FALSE(s.motif.empty());
            EXPECT_EQ(s.motif[0].x, 0.0);
            for (const AtomeCif& at : s.motif) {
                EXPECT_TRUE(at.x >= 0 && at.x < 1 && at.y >= 0 && at.y < 1 && at.z >= 0 && at.z < 1) << nom << " " << essai;
            }
        }
    }
}

}  // namespace

TEST(CifReseau, MixedPositionsAcrossTheCellEdgesAreOnePosition) {
    // Two sites of a triclinic P 1 cell, one each side of a face, an edge or
    // a corner of the cell, with a third atom far from them: the same
    // position when they lie within the tolerance (the metric tensor's
    // distance of the nearest translate, written here), kept with the
    // species of larger occupancy whichever comes first; two atoms too close
    // to each other otherwise.
    const double A = 5, B = 6, C = 7, AL = 80, BE = 100, GA = 110;
    const double ca = std::cos(AL * M_PI / 180), cb = std::cos(BE * M_PI / 180), cg = std::cos(GA * M_PI / 180);
    const double G[3][3] = {{A * A, A * B * cg, A * C * cb}, {A * B * cg, B * B, B * C * ca}, {A * C * cb, B * C * ca, C * C}};
    struct Paire { double p[3], q[3]; };
    const Paire cas[] = {
        {{0.998, 0.3, 0.4}, {0.003, 0.3, 0.4}},        // across x = 0
        {{0.2, 0.9985, 0.6}, {0.2, 0.0035, 0.6}},      // across y = 0
        {{0.7, 0.4, 0.0015}, {0.7, 0.4, 0.9982}},      // across z = 0
        {{0.999, 0.9995, 0.0003}, {0.0004, 0.0002, 0.9996}},  // across a corner
        {{0.994, 0.3, 0.4}, {0.008, 0.3, 0.4}},        // across x = 0, beyond the tolerance
        {{0.5, 0.25, 0.25}, {0.5, 0.2561, 0.25}},      // inside the cell, just beyond it
        {{0.5, 0.25, 0.25}, {0.5, 0.2538, 0.25}},      // inside the cell, within it
    };
    for (const Paire& k : cas)
        for (int ordre = 0; ordre < 2; ++ordre) {
            double d = HUGE_VAL;
            for (int u = -1; u <= 1; ++u)
                for (int v = -1; v <= 1; ++v)
                    for (int w = -1; w <= 1; ++w) {
                        const double e[3] = {k.q[0] - k.p[0] + u, k.q[1] - k.p[1] + v, k.q[2] - k.p[2] + w};
                        double s2 = 0;
                        for (int i = 0; i < 3; ++i)
                            for (int j = 0; j < 3; ++j) s2 += e[i] * G[i][j] * e[j];
                        d = std::min(d, std::sqrt(s2));
                    }
            SCOPED_TRACE(std::to_string(k.p[0]) + " " + std::to_string(k.p[1]) + " " + std::to_string(k.p[2]) +
                         ", distance " + std::to_string(d) + (ordre ? ", K first" : ""));
            ASSERT_GT(std::fabs(d - CIF_TOLERANCE_POSITION), 0.003);
            char na[100], kk[100];
            std::snprintf(na, sizeof na, "Na1 Na %.4f %.4f %.4f 0.6\n", k.p[0], k.p[1], k.p[2]);
            std::snprintf(kk, sizeof kk, "K1 K %.4f %.4f %.4f 0.4\n", k.q[0], k.q[1], k.q[2]);
            const std::string texte =
                "data_m\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 80\n"
                "_cell_angle_beta 100\n_cell_angle_gamma 110\n_space_group_name_H-M_alt 'P 1'\n"
                "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                "_atom_site_fract_z\n_atom_site_occupancy\n" +
                std::string(ordre ? kk : na) + (ordre ? na : kk) + "O1 O 0.55 0.75 0.8 1\n";
            StructureCif s;
            const std::string cause = AnalyserCif(texte, &s);
            if (d < CIF_TOLERANCE_POSITION) {
                ASSERT_EQ(cause, "");
                ASSERT_EQ(s.motif.size(), 2u);
                EXPECT_EQ(s.sites_minoritaires, 1);
                int na_vus = 0, k_vus = 0;
                for (const AtomeCif& at : s.motif) {
                    na_vus += at.element == "Na";
                    k_vus += at.element == "K";
                }
                EXPECT_EQ(na_vus, 1);
                EXPECT_EQ(k_vus, 0);
            } else {
                EXPECT_NE(cause.find("ne sont qu"), std::string::npos) << cause;
            }
        }
}
