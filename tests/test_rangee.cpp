// Lattice rows: the band along a row, the atoms on a row (coordinates kept
// to three decimals included), and the row commands of the real menu: by
// indices (with the row through another node when the origin's leaves the
// cells at once), by two designated atoms, the indices shown, the refusals,
// and a row of the hexagonal sample file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "RANGEE.h"
#include "TEXTE.h"
#include "test_plans_outils.h"

namespace {

double aire(const PfPoint* p) {
    double s = 0;
    for (int i = 1; i <= 4; ++i) {
        const PfPoint& q = p[i];
        const PfPoint& r = p[i % 4 + 1];
        s += (double)q.x * r.y - (double)r.x * q.y;
    }
    return std::fabs(s) / 2;
}

}  // namespace

TEST(Bande, CornersAlongTheNormalOfTheRowOnTheScreen) {
    // Horizontal: L (10, 20), R (110, 20); the band 10 pixels high.
    PfPoint p[NB_MAX_SOMMET + 1] = {{}, {60, 20}, {110, 20}, {10, 20}};
    int n = 3;
    conv_rang(p, &n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<int>({p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, p[4].x, p[4].y}),
              std::vector<int>({10, 15, 10, 25, 110, 25, 110, 15}));
    // Vertical: L is the topmost point, R the bottommost.
    PfPoint q[NB_MAX_SOMMET + 1] = {{}, {40, 90}, {40, 10}, {40, 50}};
    n = 3;
    conv_rang(q, &n);
    EXPECT_EQ(q[1].y, 10);
    EXPECT_EQ(q[3].y, 90);
    EXPECT_NEAR(aire(q), 80 * 10, 1);
    // A diagonal row (down to the right) still gets a band of its width.
    PfPoint d[NB_MAX_SOMMET + 1] = {{}, {0, 0}, {100, 100}};
    n = 2;
    conv_rang(d, &n);
    EXPECT_NEAR(aire(d), 100 * std::sqrt(2.0) * 10, 250);
    // One point: a small square around it.
    PfPoint s[NB_MAX_SOMMET + 1] = {{}, {7, 9}};
    n = 1;
    conv_rang(s, &n);
    EXPECT_EQ(n, 4);
    EXPECT_NEAR(aire(s), 100, 1);
}

TEST(SurRangee, ThirdsKeptToThreeDecimalsStayOnTheirRow) {
    ASSERT_EQ(Allocations(), 1);
    const float pos[][3] = {{0, 0, 0}, {0.333f, 0.667f, 0.5f}, {0.667f, 0.333f, 0.5f}, {0.333f, 0.687f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        atom[i + 1].xr = pos[i][0];
        atom[i + 1].yr = pos[i][1];
        atom[i + 1].zr = pos[i][2];
    }
    EXPECT_EQ(sur_rangee(1, 2, 2, 4, 3), 1);   // (1/3, 2/3, 1/2) = [2 4 3] / 6
    EXPECT_EQ(sur_rangee(1, 3, 4, 2, 3), 1);
    EXPECT_EQ(sur_rangee(1, 3, 2, 4, 3), 0);
    EXPECT_EQ(sur_rangee(1, 4, 2, 4, 3), 0);   // 0.02 off the row
    EXPECT_EQ(sur_rangee(2, 3, 1, -1, 0), 1);  // through an atom other than the origin
    EXPECT_EQ(sur_rangee(1, 2, 0, 0, 0), 0);   // no direction, no row
    LibereMemoire();
}

namespace {

class MenuRangees : public FenetrePlans {
protected:
    void SetUp() override {
        FenetrePlans::SetUp();
        if (HasFatalFailure()) return;
        // Each test makes its structure.
        drap_saisie = 0;
        DesactiveMenu();
    }
    void cubique() {
        StructureCubique();
        InitLeMenu(0);
        PfTestViderJournal();
    }
    std::vector<int> liste_rangee() {
        std::vector<int> r;
        for (int i = 1; i <= NB_MAX_IND && ind_rang[i]; ++i) r.push_back(ind_rang[i]);
        return r;
    }
    std::string indices_montres() {
        PfTestViderJournal();
        EXPECT_TRUE(ChoisirEtAttendre(1612));
        return PfTestJournal().empty() ? "" : PfTestJournal().back().texte;
    }
    // Pixels of the band's grey in the bitmap.
    static int pixels_gris() {
        const PfCouleur g = GrisDuPlan();
        int n = 0;
        for (int y = 0; y < y2fen1; y += 2)
            for (int x = 0; x < x2fen1; x += 2) n += (PfLirePixel(hdcmem, x, y) & 0xFFFFFF) == g;
        return n;
    }
};

}  // namespace

TEST_F(MenuRangees, RowByIndicesDrawsItsBandAndShowsTheSmallestIndices) {
    cubique();
    ASSERT_EQ(pixels_gris(), 0);
    const int o = Atome(0, 0, 0), x1 = Atome(1, 0, 0);
    ASSERT_TRUE(Rangee("1", "0", "0"));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(drap_rang, 1);
    EXPECT_EQ(liste_rangee(), std::vector<int>({o, x1}));
    // The band runs from one atom of the row to the other on the screen.
    EXPECT_GT(pixels_gris(), 20);
    for (int id = 1601; id <= 1608; ++id) EXPECT_TRUE(Grise(id)) << id;
    EXPECT_FALSE(Grise(1611));
    EXPECT_FALSE(Grise(1612));
    EXPECT_FALSE(Grise(1609));
    // From the first atom to the second, in whole numbers, with the period
    // of the row (the cell edge, 4) and its nodes per unit of length.
    EXPECT_EQ(indices_montres(), "u = 1  v = 0  w = 0 \nPériode de la rangée : 4.000 Å\n"
                                 "Densité linéaire de nœuds : 0.250 nœud par Å");

    // [2 0 0] is the same row.
    ASSERT_TRUE(Rangee("2", "0", "0"));
    EXPECT_EQ(liste_rangee(), std::vector<int>({o, x1}));
    EXPECT_EQ(indices_montres().substr(0, 20), "u = 1  v = 0  w = 0 ");
    // Typed the other way, the row's atoms come in the other order.
    ASSERT_TRUE(Rangee("-1", "0", "0"));
    EXPECT_EQ(liste_rangee(), std::vector<int>({x1, o}));
    EXPECT_EQ(indices_montres().substr(0, 21), "u = -1  v = 0  w = 0 ");
    ASSERT_TRUE(Rangee("1", "1", "1"));
    EXPECT_EQ(liste_rangee(), std::vector<int>({o, Atome(1, 1, 1)}));

    // [1 -1 0] through the origin leaves the cell at once: the row through
    // the first node that holds two atoms of it is shown.
    PfTestViderJournal();
    ASSERT_TRUE(Rangee("1", "-1", "0"));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    const std::vector<int> r = liste_rangee();
    ASSERT_GE(r.size(), 2u);
    for (int i : r) EXPECT_FLOAT_EQ(atom[i].xr + atom[i].yr, atom[r[0]].xr + atom[r[0]].yr);
    EXPECT_EQ(atom[r[0]].zr, atom[r[1]].zr);

    // [1 2 3] has no two atoms on any row of the cell: 3009, the row stays.
    PfTestViderJournal();
    ASSERT_TRUE(Rangee("1", "2", "3"));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3009)});
    EXPECT_EQ(drap_rang, 1);
    EXPECT_EQ(liste_rangee(), r);

    ASSERT_TRUE(ChoisirEtAttendre(1611));
    EXPECT_EQ(drap_rang, 0);
    EXPECT_EQ(pixels_gris(), 0);
    EXPECT_FALSE(Grise(1601));
    EXPECT_TRUE(Grise(1611));
    EXPECT_TRUE(Grise(1612));
}

TEST_F(MenuRangees, RowThroughTwoDesignatedAtomsAndNoRowWhileAPlaneIsShown) {
    cubique();
    const int o = Atome(0, 0, 0), d = Atome(1, 1, 0);
    ASSERT_TRUE(ChoisirEtAttendre(1610, [&] {
        CliquerAtome(o);
        CliquerAtome(d);
    }));
    EXPECT_EQ(drap_rang, 1);
    EXPECT_EQ(liste_rangee(), std::vector<int>({o, d}));
    EXPECT_EQ(indices_montres().substr(0, 20), "u = 1  v = 1  w = 0 ");
    ASSERT_TRUE(ChoisirEtAttendre(1611));
    // The other way round: from the second atom designated first.
    ASSERT_TRUE(ChoisirEtAttendre(1610, [&] {
        CliquerAtome(d);
        CliquerAtome(o);
    }));
    EXPECT_EQ(indices_montres().substr(0, 22), "u = -1  v = -1  w = 0 ");
    ASSERT_TRUE(ChoisirEtAttendre(1611));

    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    EXPECT_TRUE(Grise(1609));
    // Reached all the same (the item is greyed): refused with 3007.
    PfTestViderJournal();
    DoRangChoice(1609);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3007)});
    EXPECT_EQ(PfTestJournal()[0].style, STYLE_REFUS);
    EXPECT_EQ(drap_rang, 0);
    EXPECT_EQ(drap_plan, 1);
}

TEST_F(MenuRangees, MoreAtomsOnARowThanThePolygonHoldsStillGiveTheWholeBand) {
    // Cubic P, eight cells, 30 atoms along x: 61 atoms on the row [1 0 0].
    StructureCubique();
    nbato_motif = 30;
    for (int i = 2; i <= 30; ++i) {
        motif[i] = motif[1];
        motif[i].xr = (float)(i - 1) / 30.0f;
        motif[i].rayon = 0.05f;
    }
    nb_mail = 4;
    drap_nouv_struct = 1;
    Affichage(1);
    InitLeMenu(0);
    PfTestViderJournal();
    ASSERT_TRUE(Rangee("1", "0", "0"));
    int sur = 0, gauche = 0, droite = 0;
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].yr != 0 || atom[i].zr != 0 || atom[i].samaille > nb_mail) continue;
        ++sur;
        if (!gauche || atom[i].xec < atom[gauche].xec) gauche = i;
        if (!droite || atom[i].xec > atom[droite].xec) droite = i;
    }
    ASSERT_GT(sur, NB_MAX_SOMMET);
    ASSERT_EQ(nb_sommet, 4);
    // The band's ends are the two extreme atoms of the row.
    auto pres = [](const PfPoint& p, int i) {
        return std::abs(p.x - atom[i].xec) <= DEMI_LARGEUR_BANDE + 1 && std::abs(p.y - atom[i].yec) <= DEMI_LARGEUR_BANDE + 1;
    };
    EXPECT_TRUE(pres(sommet[0], gauche) && pres(sommet[1], gauche));
    EXPECT_TRUE(pres(sommet[2], droite) && pres(sommet[3], droite));
}

TEST_F(MenuRangees, RowOfTheHexagonalSampleReadFromItsFile) {
    PfTestRepondreFichier(std::string(VITRANE_SOURCE_DIR) + "/resources/exemples/MAGNESIUM.TXT");
    ASSERT_TRUE(ChoisirEtAttendre(1002));
    ASSERT_EQ(drap_saisie, 1);
    ASSERT_EQ(n_res, RES_HEXAGONAL_P);
    // The file keeps 1/3 as 0.333, read back as the exact third.
    const int o = Atome(0, 0, 0), mg = Atome(1.0 / 3, 2.0 / 3, 0.5);
    ASSERT_TRUE(o && mg);
    EXPECT_EQ(atom[mg].xr, 1.0 / 3);
    EXPECT_EQ(atom[mg].yr, 2.0 / 3);
    PfTestViderJournal();
    ASSERT_TRUE(Rangee("2", "4", "3"));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(liste_rangee(), std::vector<int>({o, mg}));
    // The period is that of the lattice along [2 4 3]: |2a + 4b + 3c|, the
    // magnesium at (1/3 2/3 1/2) being no lattice node.
    const double a2 = 3.209 * 3.209, c2 = 5.211 * 5.211;
    const double periode = std::sqrt(4 * a2 + 16 * a2 + 2 * 2 * 4 * a2 * (-0.5) + 9 * c2);
    char attendu[300];
    std::snprintf(attendu, sizeof attendu,
                  "u = 2  v = 4  w = 3 \nIndices de Miller-Bravais : [0 2 -2 3]\nPériode de la rangée : %5.3f Å\n"
                  "Densité linéaire de nœuds : %5.3f nœud par Å",
                  periode, 1 / periode);
    EXPECT_EQ(indices_montres(), attendu);
}

TEST_F(MenuRangees, ThePeriodOfARowIsTheShortestLatticeTranslationAlongIt) {
    // Centred lattices: a centring translation along the row halves it.
    struct Cas {
        const char* fichier;
        const char *uu, *vv, *ww;
        double periode;
    } cas[] = {
        {"CUIVRE.TXT", "1", "0", "0", 3.615},                     // F: (1/2 1/2 0) is no node of [1 0 0]
        {"CUIVRE.TXT", "1", "1", "0", 3.615 / std::sqrt(2.0)},    // (1/2 1/2 0) is
        {"CUIVRE.TXT", "1", "1", "1", 3.615 * std::sqrt(3.0)},
        {"FER_ALPHA.TXT", "1", "1", "1", 2.866 * std::sqrt(3.0) / 2},  // I: (1/2 1/2 1/2)
        {"FER_ALPHA.TXT", "2", "0", "0", 2.866},
        {"FER_ALPHA.TXT", "1", "1", "0", 2.866 * std::sqrt(2.0)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.fichier) + " " + k.uu + k.vv + k.ww);
        if (drap_saisie) {
            PfTestRepondreBoite(PF_IDOUI);
        }
        PfTestRepondreFichier(std::string(VITRANE_SOURCE_DIR) + "/resources/exemples/" + k.fichier);
        ASSERT_TRUE(ChoisirEtAttendre(1002));
        ASSERT_EQ(drap_saisie, 1);
        PfTestViderJournal();
        ASSERT_TRUE(Rangee(k.uu, k.vv, k.ww));
        ASSERT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
        const std::string texte = indices_montres();
        char attendu[200];
        std::snprintf(attendu, sizeof attendu, "Période de la rangée : %5.3f Å\nDensité linéaire de nœuds : %5.3f nœud par Å",
                      k.periode, 1 / k.periode);
        EXPECT_NE(texte.find(attendu), std::string::npos) << texte;
        ASSERT_TRUE(ChoisirEtAttendre(1611));
    }
}
