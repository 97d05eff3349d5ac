// Lattice planes: the section with the displayed cells, the indices found
// from three atoms (with the sign rule of pgcd), the convex polygon, the
// side of the plane in oblique cells, and the commands of the real menu
// with the plane drawn on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "test_plans_outils.h"

namespace {

using Point3 = std::tuple<float, float, float>;

std::set<Point3> section(int nbm, int hh, int kk, int ll, int tt) {
    nb_mail = nbm;
    float x[11], y[11], z[11];
    const int n = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
    std::set<Point3> s;
    for (int i = 1; i <= n; ++i) s.insert({x[i], y[i], z[i]});
    EXPECT_EQ(s.size(), (size_t)n) << "a vertex twice";
    return s;
}

class Calculs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override { LibereMemoire(); }

    // Atoms 1..3 at the given reduced positions.
    void trois_atomes(const float p[3][3]) {
        for (int i = 0; i < 3; ++i) {
            atom[i + 1].xr = p[i][0];
            atom[i + 1].yr = p[i][1];
            atom[i + 1].zr = p[i][2];
        }
        nb_atomax = 3;
    }
};

}  // namespace

// ---------------------------------------------------------------- section

TEST_F(Calculs, SectionsOfTheBlockOfDisplayedCells) {
    // One cell, (1 1 1 1): nine candidates, three vertices.
    EXPECT_EQ(section(1, 1, 1, 1, 1), (std::set<Point3>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    // One cell, (1 0 0 0): the face x = 0.
    EXPECT_EQ(section(1, 1, 0, 0, 0), (std::set<Point3>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}));
    // Eight cells, (1 1 1 0): the hexagon.
    EXPECT_EQ(section(4, 1, 1, 1, 0),
              (std::set<Point3>{{0, 1, -1}, {0, -1, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 1, 0}, {1, -1, 0}}));
    // Two cells reach x = -1, one cell does not; a corner alone is no plane.
    EXPECT_EQ(section(2, 1, 0, 0, -1).size(), 4u);
    EXPECT_TRUE(section(1, 1, 0, 0, 2).empty());
    EXPECT_TRUE(section(1, 1, 0, 0, -1).empty());
    EXPECT_EQ(section(1, 1, 1, 1, 0).size(), 1u);
    EXPECT_EQ(section(1, 1, 1, 1, 3).size(), 1u);
    // A section off the axes: every vertex lies on the plane and on an edge
    // of the box (two coordinates at a bound).
    for (const Point3& p : section(4, 2, -1, 3, 1)) {
        const auto [x, y, z] = p;
        EXPECT_NEAR(2 * x - y + 3 * z, 1.0f, 1e-5f);
        int aux_bornes = 0;
        for (float q : {x, y, z}) aux_bornes += (q == 1.0f || q == -1.0f);
        EXPECT_GE(aux_bornes, 2);
    }
}

// ---------------------------------------------------------------- indices from three atoms

TEST_F(Calculs, PgcdKeepsTheSignOfItsRemainders) {
    const int cas[][3] = {{6, 4, 2}, {4, 6, 2}, {1, -1, -1}, {-1, -1, -1}, {0, -1, -1},
                          {-4, 6, 2}, {5, 0, 5}, {0, 0, 0}, {-3, 0, -3}};
    for (const auto& c3 : cas) EXPECT_EQ(pgcd(c3[0], c3[1]), c3[2]) << c3[0] << " " << c3[1];
}

TEST_F(Calculs, WholePlaneThroughThreeAtoms) {
    struct Cas {
        float p[3][3];
        int attendu[4];  // 0 0 0 0: no plane
    } cas[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1, 0}},
        // The cross product (0.25, -0.25, -0.25) gives (1 -1 -1 0); pgcd is
        // -1 and turns it into (-1 1 1 0).
        {{{0, 0, 0}, {0.5f, 0.5f, 0}, {0.5f, 0, 0.5f}}, {-1, 1, 1, 0}},
        // Halves and quarters together: (5 6 -4), not (3 3 -2).
        {{{0, 0, 0}, {0, 0.5f, 0.75f}, {0.5f, 0.25f, 1}}, {5, 6, -4, 0}},
        // Thirds kept to three decimals, as a file keeps them: x + y = 1.
        {{{0.333f, 0.667f, 0}, {0.667f, 0.333f, 0}, {0.333f, 0.667f, 1}}, {1, 1, 0, 1}},
        {{{0.25f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1}}, {4, 2, 1, 1}},
        // Collinear, then nearly collinear: no plane.
        {{{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}}, {0, 0, 0, 0}},
        {{{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1.000001f}}, {0, 0, 0, 0}},
    };
    for (const Cas& c1 : cas) {
        trois_atomes(c1.p);
        std::int32_t liste[4] = {0, 1, 2, 3};
        float uu, vv, ww;
        calc_uvw(liste, &uu, &vv, &ww);
        int r[4] = {7, 7, 7, 7};
        const int trouve = forme_plan(uu, vv, ww) && uvw_a_hkl(&r[0], &r[1], &r[2], &r[3], liste, uu, vv, ww);
        const bool plan = c1.attendu[0] || c1.attendu[1] || c1.attendu[2];
        ASSERT_EQ(trouve, plan ? 1 : 0) << c1.p[2][0] << " " << c1.p[2][1] << " " << c1.p[2][2];
        if (!plan) {
            EXPECT_EQ(r[0], 7);  // left as it was
            continue;
        }
        EXPECT_EQ(std::vector<int>(r, r + 4), std::vector<int>(c1.attendu, c1.attendu + 4));
        // Checked against the atoms themselves: each lies on the plane, and
        // the indices have no common factor.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(r[0] * c1.p[i][0] + r[1] * c1.p[i][1] + r[2] * c1.p[i][2], (float)r[3], 0.01f);
        EXPECT_EQ(std::gcd(std::gcd(r[0], r[1]), std::gcd(r[2], r[3])), 1);
    }
}

namespace {

// The smallest whole plane through three reduced positions given with three
// decimals, written here on its own: thousandths, the cross product of the
// edges in whole numbers, std::gcd; the signs are left to the comparison.
std::vector<long long> plan_en_millemes(const std::vector<std::vector<double>>& p) {
    long long q[3][3];
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) q[i][c] = std::llround(p[i][c] * 1000);
    long long e1[3], e2[3];
    for (int c = 0; c < 3; ++c) {
        e1[c] = q[1][c] - q[0][c];
        e2[c] = q[2][c] - q[0][c];
    }
    const long long n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    std::vector<long long> r = {n[0] * 1000, n[1] * 1000, n[2] * 1000, n[0] * q[0][0] + n[1] * q[0][1] + n[2] * q[0][2]};
    long long g = 0;
    for (long long e : r) g = std::gcd(g, e);
    if (g == 0) return {};
    for (long long& e : r) e /= g;
    return r;
}

// The atoms of a structure with eight cells, built as a redraw builds them.
void structure_huit_mailles(int reseau, float aa, float bb, float cc, int al, int be, int ga,
                            const std::vector<std::vector<float>>& positions) {
    n_res = reseau;
    Set_Mode_Reseau(n_res);
    a = aa;
    b = bb;
    c = cc;
    Alpha = al;
    Beta = be;
    Gamma = ga;
    nbato_motif = (int)positions.size();
    for (int i = 1; i <= nbato_motif; ++i) {
        motif[i].xr = positions[i - 1][0];
        motif[i].yr = positions[i - 1][1];
        motif[i].zr = positions[i - 1][2];
        motif[i].rayon = 0.3f;
    }
    nb_mail = 4;
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    CentrerMailles(0);
    maj_coord_projec();
}

int atome_en(float x, float y, float z) {
    for (int i = 1; i <= nb_atomax; ++i)
        if (std::fabs(atom[i].xr - x) < 1e-4f && std::fabs(atom[i].yr - y) < 1e-4f && std::fabs(atom[i].zr - z) < 1e-4f)
            return i;
    return 0;
}

}  // namespace

TEST_F(Calculs, PlaneThroughAnyThreeAtomsHoldsThemByTheSideTest) {
    const std::vector<std::vector<float>> rutile = {{0, 0, 0},         {0.5f, 0.5f, 0.5f}, {0.305f, 0.305f, 0},
                                                    {0.695f, 0.695f, 0}, {0.805f, 0.195f, 0.5f}, {0.195f, 0.805f, 0.5f}};
    const std::vector<std::vector<float>> triclinique = {{0, 0, 0}, {0.3f, 0.6f, 0.2f}, {0.125f, 0.815f, 0.45f}};
    struct Structure {
        const char* nom;
        int reseau;
        float a, b, c;
        int al, be, ga;
        const std::vector<std::vector<float>>& motif;
    } structures[] = {{"rutile", RES_QUADRATIQUE_P, 4.594f, 4.594f, 2.959f, 90, 90, 90, rutile},
                      {"triclinique", RES_TRICLINIQUE_P, 5, 6, 7, 80, 95, 105, triclinique}};

    // The triple of rutile that gave (18 18 -9 16): the plane through the
    // three atoms is 100 x + 100 y - 50 z = 89.
    structure_huit_mailles(RES_QUADRATIQUE_P, 4.594f, 4.594f, 2.959f, 90, 90, 90, rutile);
    {
        std::int32_t l3[4] = {0, atome_en(0.695f, -0.305f, -1), atome_en(0.695f, 0.695f, 1),
                              atome_en(-0.305f, 0.695f, -1)};
        ASSERT_TRUE(l3[1] && l3[2] && l3[3]);
        int r[4] = {};
        ASSERT_EQ(uvw_a_hkl(&r[0], &r[1], &r[2], &r[3], l3, 0, 0, 0), PLAN_TROUVE);
        const int s = r[0] > 0 ? 1 : -1;
        EXPECT_EQ(std::vector<int>({s * r[0], s * r[1], s * r[2], s * r[3]}), std::vector<int>({100, 100, -50, 89}));
        for (int e = 1; e <= 3; ++e) EXPECT_EQ(calc_pos_plan(l3[e], r[0], r[1], r[2], r[3]), 0) << e;
    }

    std::mt19937 hasard(24);
    for (const Structure& st : structures) {
        SCOPED_TRACE(st.nom);
        structure_huit_mailles(st.reseau, st.a, st.b, st.c, st.al, st.be, st.ga, st.motif);
        int trouves = 0, trop_grands = 0;
        for (int essai = 0; essai < 400; ++essai) {
            std::uniform_int_distribution<int> tirage(1, nb_atomax);
            std::int32_t l3[4] = {0, tirage(hasard), tirage(hasard), tirage(hasard)};
            std::vector<std::vector<double>> p;
            for (int e = 1; e <= 3; ++e) p.push_back({atom[l3[e]].xr, atom[l3[e]].yr, atom[l3[e]].zr});
            const std::vector<long long> attendu = plan_en_millemes(p);
            int r[4] = {7, 7, 7, 7};
            const int trouve = uvw_a_hkl(&r[0], &r[1], &r[2], &r[3], l3, 0, 0, 0);
            SCOPED_TRACE(std::to_string(l3[1]) + " " + std::to_string(l3[2]) + " " + std::to_string(l3[3]));
            if (attendu.empty()) {
                EXPECT_EQ(trouve, PLAN_AUCUN);  // collinear (or twice the same atom)
                EXPECT_EQ(r[0], 7);
                continue;
            }
            bool petit = true;
            for (long long e : attendu) petit = petit && std::llabs(e) <= INDICE_PLAN_MAX;
            if (!petit) {
                EXPECT_EQ(trouve, PLAN_INDICES_TROP_GRANDS);
                EXPECT_EQ(r[0], 7);
                ++trop_grands;
                continue;
            }
            ASSERT_EQ(trouve, PLAN_TROUVE);
            ++trouves;
            const long long s = (long long)r[0] * attendu[0] + (long long)r[1] * attendu[1] +
                                        (long long)r[2] * attendu[2] + (long long)r[3] * attendu[3] >
                                    0
                                ? 1
                                : -1;
            for (int c = 0; c < 4; ++c) EXPECT_EQ(r[c], s * attendu[(std::size_t)c]) << c;
            // The side test of the drawing puts each atom on the plane.
            for (int e = 1; e <= 3; ++e) EXPECT_EQ(calc_pos_plan(l3[e], r[0], r[1], r[2], r[3]), 0) << e;
        }
        EXPECT_GT(trouves, 100);
        if (st.reseau == RES_QUADRATIQUE_P) {
            EXPECT_GT(trop_grands, 0);
        }
    }
}

// ---------------------------------------------------------------- convex polygon

TEST_F(Calculs, DirectionAngles) {
    EXPECT_EQ(thet(0, 0, 5, 0), 0.0f);
    EXPECT_EQ(thet(0, 0, 0, 5), 90.0f);
    EXPECT_EQ(thet(0, 0, -5, 0), 180.0f);
    EXPECT_EQ(thet(0, 0, 0, -5), 270.0f);
    EXPECT_EQ(thet(3, 3, 3, 3), 270.0f);
    EXPECT_NEAR(thet(0, 0, 5, 5), 45.0f, 1e-3f);
    EXPECT_NEAR(thet(0, 0, -5, 5), 135.0f, 1e-3f);
    EXPECT_NEAR(thet(0, 0, -5, -5), 225.0f, 1e-3f);
    EXPECT_NEAR(thet(0, 0, 5, -5), 315.0f, 1e-3f);
}

TEST_F(Calculs, HullOfASquareWithItsCentreAndOfPointsOnAnEdge) {
    PfPoint carre[7] = {{}, {5, 5}, {10, 10}, {0, 10}, {10, 0}, {0, 0}};
    ASSERT_EQ(env_convex_plan(carre, 5), 5);
    const std::vector<std::pair<int, int>> attendu = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(std::make_pair(carre[s].x, carre[s].y), attendu[s - 1]) << s;

    // (4, 0) and (8, 0) lie in the same direction from (0, 0): only the farther is a vertex.
    PfPoint triangle[6] = {{}, {4, 0}, {0, 0}, {8, 0}, {0, 8}};
    ASSERT_EQ(env_convex_plan(triangle, 4), 4);
    EXPECT_EQ(triangle[2].x, 8);
    EXPECT_EQ(triangle[3].y, 8);
}

TEST_F(Calculs, HullOfScatteredPointsHoldsThemAllAndTurnsOneWay) {
    std::mt19937 alea(11);
    std::uniform_int_distribution<int> coord(0, 400);
    for (int essai = 0; essai < 200; ++essai) {
        const int n = 3 + essai % 8;
        PfPoint pts[NB_MAX_SOMMET + 1];
        std::vector<PfPoint> entree;
        for (int i = 1; i <= n; ++i) {
            pts[i] = {coord(alea), coord(alea)};
            entree.push_back(pts[i]);
        }
        const int m = env_convex_plan(pts, n) - 1;  // vertices, the closing copy left out
        ASSERT_GE(m, 1);
        EXPECT_EQ(pts[m + 1].x, pts[1].x);
        EXPECT_EQ(pts[m + 1].y, pts[1].y);
        auto croix = [](PfPoint o, PfPoint p, PfPoint q) {
            return (long)(p.x - o.x) * (q.y - o.y) - (long)(p.y - o.y) * (q.x - o.x);
        };
        // Starts from the topmost point (then leftmost).
        for (const PfPoint& p : entree) EXPECT_TRUE(pts[1].y < p.y || (pts[1].y == p.y && pts[1].x <= p.x));
        // Distinct input points that are not all on one line.
        std::set<std::pair<int, int>> distincts;
        for (const PfPoint& p : entree) distincts.insert({p.x, p.y});
        bool alignes = true;
        for (const PfPoint& p : entree)
            if (croix(entree[0], entree[1], p) != 0) alignes = false;
        if (alignes || distincts.size() < 3) continue;
        ASSERT_GE(m, 3);
        // Every turn the same way and none flat; every input point inside or
        // on the polygon.
        long signe = 0;
        for (int s = 1; s <= m; ++s) {
            const long cr = croix(pts[s], pts[s % m + 1], pts[(s + 1) % m + 1]);
            EXPECT_NE(cr, 0) << "a vertex on an edge, trial " << essai;
            if (signe == 0) signe = cr;
            EXPECT_GT(cr * signe, 0) << "trial " << essai;
        }
        for (const PfPoint& p : entree)
            for (int s = 1; s <= m; ++s) EXPECT_GE(croix(pts[s], pts[s % m + 1], p) * signe, 0) << "trial " << essai;
    }
}

// ---------------------------------------------------------------- side of the plane

TEST_F(Calculs, SideOfThePlaneFollowsTheViewInObliqueCells) {
    struct Cas {
        MailleEssai m;
        int nbm, phi, teta;
        int h, k, l, t;
    } cas[] = {
        {{RES_ORTHORHOMBIQUE_P, 3, 6, 4, 90, 90, 90}, 1, 15, 50, 1, -1, 0, 0},
        {{RES_HEXAGONAL_P, 3.209f, 3.209f, 5.211f, 90, 90, 120}, 4, 20, -70, 1, 1, 0, 1},
        {{RES_TRICLINIQUE_P, 5, 6, 7, 70, 80, 100}, 4, 30, 40, 1, -2, 1, 0},
        {{RES_MONOCLINIQUE_P, 4, 5, 6, 90, 110, 90}, 4, -20, 120, 2, 0, -1, 1},
    };
    for (const Cas& c1 : cas) {
        BlocDeNoeuds(c1.m, c1.nbm, c1.phi, c1.teta);
        // The viewer's direction in reduced components, solved here from the
        // three cell edges in cartesian components (Cramer's rule).
        float e[3][3];
        res_a_cartesien(1, 0, 0, &e[0][0], &e[0][1], &e[0][2]);
        res_a_cartesien(0, 1, 0, &e[1][0], &e[1][1], &e[1][2]);
        res_a_cartesien(0, 0, 1, &e[2][0], &e[2][1], &e[2][2]);
        const double ph = c1.phi * M_PI / 180, te = c1.teta * M_PI / 180;
        const double vue[3] = {std::cos(ph) * std::cos(te), std::cos(ph) * std::sin(te), std::sin(ph)};
        auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        double M[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) M[i][j] = e[j][i];  // columns: the edges
        const double D = det(M);
        double r[3];
        for (int col = 0; col < 3; ++col) {
            double Mc[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) Mc[i][j] = j == col ? vue[i] : M[i][j];
            r[col] = det(Mc) / D;
        }
        const double vers_vue = c1.h * r[0] + c1.k * r[1] + c1.l * r[2];
        ASSERT_GT(std::fabs(vers_vue), 0.05) << "plane seen edge-on";
        int devant = 0, derriere = 0;
        for (int i = 1; i <= nb_atomax; ++i) {
            if (atom[i].samaille > nb_mail) continue;
            const double s = c1.h * atom[i].xr + c1.k * atom[i].yr + c1.l * atom[i].zr - c1.t;
            const int attendu = std::fabs(s) < 0.005 ? 0 : (s * vers_vue > 0 ? 1 : -1);
            EXPECT_EQ(calc_pos_plan(i, c1.h, c1.k, c1.l, c1.t), attendu) << "lattice " << c1.m.reseau << " atom " << i;
            devant += attendu == 1;
            derriere += attendu == -1;
        }
        EXPECT_GT(devant, 0);
        EXPECT_GT(derriere, 0);
    }
    // The orthorhombic case of the first row: the node (1, 0, 0) is in front.
    BlocDeNoeuds({RES_ORTHORHOMBIQUE_P, 3, 6, 4, 90, 90, 90}, 1, 15, 50);
    atom[1].xr = 1.0f;
    atom[1].yr = atom[1].zr = 0.0f;
    EXPECT_EQ(calc_pos_plan(1, 1, -1, 0, 0), 1);
    // On the plane within 0.005 of its equation.
    atom[1].xr = 0.004f;
    EXPECT_EQ(calc_pos_plan(1, 1, -1, 0, 0), 0);
    atom[1].xr = 0.006f;
    EXPECT_NE(calc_pos_plan(1, 1, -1, 0, 0), 0);
}

// ---------------------------------------------------------------- the commands on the real window

namespace {

class MenuPlans : public FenetrePlans {
protected:
    // Shows n cells as the Representation menu does: the old centring is
    // taken back, then the redraw recentres.
    static void cellules(int n) {
        CentrerMailles(1);
        nb_mail = n;
        drap_chang_nb_mail = 1;
        Affichage(1);
    }

    static PfCouleur pixel(int i) { return PfLirePixel(hdcmem, atom[i].xec, atom[i].yec) & 0xFFFFFF; }
    // Posts clicks on the atoms, for the designation a command waits for.
    static std::function<void()> Cliquer(std::vector<int> atomes) {
        return [atomes] {
            for (int i : atomes) CliquerAtome(i);
        };
    }
    static bool bleu(PfCouleur p) { return PF_BLEU(p) > PF_ROUGE(p) + 60 && PF_BLEU(p) > PF_VERT(p) + 60; }
};

}  // namespace

TEST_F(MenuPlans, PlaneByIndicesHidesWhatLiesBehindAndTheCutViewRemovesWhatIsInFront) {
    // Cubic P, one cell, seen from x > 0 and above: the nodes at x = 0 are
    // behind the plane x = 1/2, those at x = 1 in front. On the screen the
    // origin lies inside the square section, and no node lies behind (1,0,0).
    ASSERT_GT(xob, 0.0f);
    const int derriere = Atome(0, 0, 0), devant = Atome(1, 0, 0);
    ASSERT_TRUE(derriere && devant);
    ASSERT_TRUE(bleu(pixel(derriere))) << std::hex << pixel(derriere);
    ASSERT_TRUE(bleu(pixel(devant))) << std::hex << pixel(devant);
    EXPECT_FALSE(Grise(1601));
    EXPECT_TRUE(Grise(1603));

    ASSERT_TRUE(Plan("2", "0", "0", "1"));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(nb_inter_axe, 4);
    EXPECT_EQ(atom[derriere].pos_plan, -1);
    EXPECT_EQ(atom[devant].pos_plan, 1);
    // The polygon covers the node behind it; the node in front covers the polygon.
    EXPECT_EQ(pixel(derriere), GrisDuPlan());
    EXPECT_TRUE(bleu(pixel(devant)));
    // The rows wait until the plane is erased; the plane's own commands are on.
    EXPECT_TRUE(Grise(1609));
    EXPECT_TRUE(Grise(1610));
    for (int id : {1603, 1604, 1606, 1607, 1608}) EXPECT_FALSE(Grise(id)) << id;

    ASSERT_TRUE(ChoisirEtAttendre(1606));
    EXPECT_EQ(drap_coup, 1);
    EXPECT_TRUE(PfMenuCoche(PfMenuFenetre(hwnd), 1606));
    // No polygon and no atoms in front: the node behind shows again, the
    // place of the node in front is background.
    EXPECT_TRUE(bleu(pixel(derriere)));
    EXPECT_EQ(pixel(devant), PF_RGB(255, 255, 255));
    EXPECT_EQ(atom[devant].visi, 1);  // hidden for the frame only

    ASSERT_TRUE(ChoisirEtAttendre(1603));
    EXPECT_EQ(drap_plan, 0);
    EXPECT_EQ(drap_coup, 0);
    EXPECT_FALSE(PfMenuCoche(PfMenuFenetre(hwnd), 1606));
    EXPECT_TRUE(bleu(pixel(derriere)));
    EXPECT_TRUE(bleu(pixel(devant)));
    EXPECT_FALSE(Grise(1609));
    for (int id : {1603, 1604, 1606, 1607, 1608}) EXPECT_TRUE(Grise(id)) << id;
}

TEST_F(MenuPlans, RefusedPlaneKeepsTheShownOne) {
    ASSERT_TRUE(Plan("1", "1", "1", "1"));
    ASSERT_EQ(drap_plan, 1);
    ASSERT_EQ(nb_inter_axe, 3);
    // (1 0 0 2) does not cut the cell: 3006, and the triangle stays.
    ASSERT_TRUE(Plan("1", "0", "0", "2"));
    ASSERT_EQ(textes_journal(), std::vector<std::string>{chaine(3006)});
    EXPECT_EQ(PfTestJournal()[0].style, STYLE_REFUS);
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(nb_inter_axe, 3);
    // Cancelled: the same.
    PfTestViderJournal();
    PfTestRepondreDialogue("SAISIEHKLT", {PfTestTexte(1704, "3"), PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(1601));
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({1, 1, 1, 1}));

    ASSERT_TRUE(ChoisirEtAttendre(1604));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, "h = 1  k = 1  l = 1  t = 1");
    EXPECT_EQ(PfTestJournal()[0].titre, "Information");
}

TEST_F(MenuPlans, PlaneThatLeavesTheDisplayedCellsIsClearedWith3006) {
    // Two cells: the face x = -1 is a plane; back to one cell it is not.
    cellules(2);
    ASSERT_TRUE(Plan("1", "0", "0", "-1"));
    ASSERT_EQ(drap_plan, 1);
    PfTestViderJournal();
    cellules(1);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3006)});
    EXPECT_EQ(drap_plan, 0);
    EXPECT_FALSE(Grise(1609));
    EXPECT_TRUE(Grise(1603));
}

TEST_F(MenuPlans, The3006OfARedrawIsShownOnceThePictureIsDrawn) {
    // With the normal view and with the stereoscopic one, whose pass draws
    // the eyes at half the width: the box opens after the whole picture,
    // the change consumed and the width of the bitmap back.
    for (int stereo : {0, 1}) {
        SCOPED_TRACE(stereo);
        cellules(2);
        ASSERT_TRUE(Plan("1", "0", "0", "-1"));
        ASSERT_EQ(drap_plan, 1);
        if (stereo) {
            ASSERT_TRUE(ChoisirEtAttendre(1422));
        }
        ASSERT_EQ(drap_stereo, stereo);
        const int largeur = x2fen1;
        bool vue = false;
        PfTestALaBoite([&] {
            vue = true;
            EXPECT_EQ(drap_chang_nb_mail, 0);
            EXPECT_EQ(drap_plan, 0);
            EXPECT_EQ(x2fen1, largeur);
        });
        PfTestViderJournal();
        cellules(1);
        EXPECT_TRUE(vue);
        EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3006)});
        if (stereo) {
            ASSERT_TRUE(ChoisirEtAttendre(1422));
        }
        PfTestALaBoite(nullptr);
    }
}

TEST_F(MenuPlans, PlaneThroughThreeDesignatedAtoms) {
    const int o = Atome(0, 0, 0), x1 = Atome(1, 0, 0), y1 = Atome(0, 1, 0), d = Atome(1, 1, 1), z1 = Atome(0, 0, 1);
    ASSERT_TRUE(o && x1 && y1 && d && z1);
    ASSERT_TRUE(ChoisirEtAttendre(1602, Cliquer({o, x1, y1})));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({0, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>({ind[1], ind[2], ind[3]}), std::vector<int>({o, x1, y1}));
    EXPECT_TRUE(Grise(1609));
    // The diagonal plane through (0,0,0), (1,1,1), (0,0,1): the normal
    // (1 -1 0) comes out as (-1 1 0 0) by the sign rule of pgcd.
    ASSERT_TRUE(ChoisirEtAttendre(1602, Cliquer({o, d, z1})));
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({-1, 1, 0, 0}));
    EXPECT_EQ(nb_inter_axe, 4);
}

TEST_F(MenuPlans, CollinearAtomsGive3001AndTheShownPlaneStays) {
    cellules(2);
    ASSERT_TRUE(Plan("0", "0", "1", "1"));
    ASSERT_EQ(drap_plan, 1);
    const int g = Atome(-1, 0, 0), o = Atome(0, 0, 0), dr = Atome(1, 0, 0);
    ASSERT_TRUE(g && o && dr);
    ASSERT_TRUE(ChoisirEtAttendre(1602, Cliquer({g, o, dr})));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3001)});
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({0, 0, 1, 1}));
    // Stopped after two atoms: nothing changes, no message.
    PfTestViderJournal();
    ASSERT_TRUE(ChoisirEtAttendre(1602, [&] {
        Cliquer({g, o})();
        PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
    }));
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({0, 0, 1, 1}));
}

TEST_F(MenuPlans, TheDistanceBoxGivesTheLatticePlanesOfCentredLattices) {
    // d(h k l) of the cell's planes and, where it differs, the distance
    // between the lattice planes that hold every node, with the reason.
    // The expected spacings: the nodes of the lattice (centring written out
    // here) projected on the normal of (h k l), the smallest positive gap
    // between the values h x + k y + l z they take, times d(h k l).
    struct Cas {
        const char* nom;
        int reseau;
        float a, b, c;
        int al, be, ga;
        int hh, kk, ll;
        const char* raison;  // null: one distance only
    } cas[] = {
        {"cuivre", RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, 90, 90, 90, 1, 0, 0, "Réseau F : les nœuds du centre des faces"},
        {"cuivre", RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, 90, 90, 90, 1, 1, 1, nullptr},
        {"sel gemme", RES_CUBIQUE_F, 5.64f, 5.64f, 5.64f, 90, 90, 90, 1, 1, 0, "Réseau F"},
        {"fer", RES_CUBIQUE_I, 2.866f, 2.866f, 2.866f, 90, 90, 90, 1, 0, 0, "Réseau I"},
        {"monoclinique A", RES_MONOCLINIQUE_C, 6, 5, 4.5f, 90, 90, 110, 0, 1, 0, "Réseau A"},
        {"monoclinique A", RES_MONOCLINIQUE_C, 6, 5, 4.5f, 90, 90, 110, 1, 0, 0, nullptr},
        {"orthorhombique C", RES_ORTHORHOMBIQUE_C, 4, 5, 6, 90, 90, 90, 1, 0, 1, "Réseau C"},
    };
    for (const Cas& k1 : cas) {
        SCOPED_TRACE(std::string(k1.nom) + " " + std::to_string(k1.hh) + std::to_string(k1.kk) + std::to_string(k1.ll));
        n_res = k1.reseau;
        Set_Mode_Reseau(n_res);
        a = k1.a, b = k1.b, c = k1.c;
        Alpha = k1.al, Beta = k1.be, Gamma = k1.ga;
        drap_nouv_struct = 1;
        Affichage(1);
        ASSERT_TRUE(Plan(std::to_string(k1.hh).c_str(), std::to_string(k1.kk).c_str(), std::to_string(k1.ll).c_str(), "1"));
        ASSERT_EQ(std::vector<int>({h, k, l}), std::vector<int>({k1.hh, k1.kk, k1.ll}));
        PfTestViderJournal();
        ASSERT_TRUE(ChoisirEtAttendre(1607));
        ASSERT_EQ(PfTestJournal().size(), 1u);
        const std::string texte = PfTestJournal()[0].texte;
        // d(h k l) with the metric tensor.
        const double ca = std::cos(k1.al * M_PI / 180), cb = std::cos(k1.be * M_PI / 180), cg = std::cos(k1.ga * M_PI / 180);
        const double G[3][3] = {{(double)k1.a * k1.a, (double)k1.a * k1.b * cg, (double)k1.a * k1.c * cb},
                                {(double)k1.a * k1.b * cg, (double)k1.b * k1.b, (double)k1.b * k1.c * ca},
                                {(double)k1.a * k1.c * cb, (double)k1.b * k1.c * ca, (double)k1.c * k1.c}};
        // |h a* + k b* + l c*|^2 = hkl . G^-1 . hkl, G^-1 by cofactors.
        const double det = G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1]) -
                           G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0]) +
                           G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]);
        double inv[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
                inv[i][j] = (G[i1][j1] * G[i2][j2] - G[i1][j2] * G[i2][j1]) / det;
            }
        const double hkl[3] = {(double)k1.hh, (double)k1.kk, (double)k1.ll};
        double q = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) q += hkl[i] * inv[i][j] * hkl[j];
        const double d = 1 / std::sqrt(q);
        std::vector<std::vector<double>> centrage = {{0, 0, 0}};
        if (k1.reseau == RES_CUBIQUE_F) centrage = {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
        if (k1.reseau == RES_CUBIQUE_I) centrage = {{0, 0, 0}, {0.5, 0.5, 0.5}};
        if (k1.reseau == RES_MONOCLINIQUE_C) centrage = {{0, 0, 0}, {0, 0.5, 0.5}};
        if (k1.reseau == RES_ORTHORHOMBIQUE_C) centrage = {{0, 0, 0}, {0.5, 0.5, 0}};
        double ecart = 1e9;
        for (const auto& tr : centrage)
            for (int n0 = -2; n0 <= 2; ++n0)
                for (int n1 = -2; n1 <= 2; ++n1)
                    for (int n2 = -2; n2 <= 2; ++n2) {
                        const double v = k1.hh * (tr[0] + n0) + k1.kk * (tr[1] + n1) + k1.ll * (tr[2] + n2);
                        if (v > 1e-9 && v < ecart) ecart = v;
                    }
        const double espacement = ecart * d;
        char ligne[200];
        std::snprintf(ligne, sizeof ligne, "d(h,k,l) = %5.3f Å", d);
        EXPECT_EQ(texte.substr(0, std::strlen(ligne)), ligne);
        if (k1.raison == nullptr) {
            EXPECT_NEAR(espacement, d, 1e-9);
            EXPECT_EQ(texte, ligne);
        } else {
            std::snprintf(ligne, sizeof ligne, "Distance entre les plans réticulaires de la famille : %5.4f Å", espacement);
            EXPECT_NE(texte.find(ligne), std::string::npos) << texte;
            EXPECT_NE(texte.find(k1.raison), std::string::npos) << texte;
        }
    }
    // The textbook values: copper (1 0 0) 3.615 and 1.8075 (F).
    EXPECT_NEAR(3.615 / 2, 1.8075, 1e-12);
}

TEST_F(MenuPlans, TheFamilyOfACentredLatticeHoldsEveryNode) {
    // Copper's (1 0 0) in one cell: the planes x = 0, 1/2 and 1, the middle
    // one through the nodes at the centres of the faces x = 1/2.
    n_res = RES_CUBIQUE_F;
    Set_Mode_Reseau(n_res);
    drap_nouv_struct = 1;
    Affichage(1);
    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    ASSERT_EQ(drap_fam_plan, 1);
    ASSERT_EQ(nb_plan, 3);
    std::vector<float> plans;
    for (int p = 1; p <= nb_plan; ++p) {
        std::set<float> xs;
        for (int s = 1; s <= nb_inter[p]; ++s) xs.insert(xmf[p][s]);
        ASSERT_EQ(xs.size(), 1u);
        plans.push_back(*xs.begin());
    }
    EXPECT_EQ(plans, std::vector<float>({0.0f, 0.5f, 1.0f}));
    // Every node of the cell lies on a plane of the family.
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        bool sur = false;
        for (int p = 1; p <= nb_plan; ++p) sur = sur || calc_pos_plan(i, h_fam, k_fam, l_fam, t_fam[p]) == 0;
        EXPECT_TRUE(sur) << atom[i].xr << " " << atom[i].yr << " " << atom[i].zr;
    }
    ASSERT_TRUE(ChoisirEtAttendre(1603));
}

TEST_F(MenuPlans, DistanceDensityAndMillerBravaisIndices) {
    ASSERT_TRUE(Plan("2", "0", "0", "1"));
    ASSERT_TRUE(ChoisirEtAttendre(1607));
    ASSERT_TRUE(ChoisirEtAttendre(1608));
    // The planes (2 0 0) of the cubic P cell, a = 4, lie a / 2 apart, the
    // lattice planes of their family a apart; their density is that of the
    // family (1 0 0): one node per face of a x a.
    char attendu[TAILLE_BUFF];
    FormaterTexte(attendu, sizeof attendu, chaine(3000).c_str(), 1.0 / (4.0 * 4.0), "Å²");
    EXPECT_EQ(textes_journal(),
              (std::vector<std::string>{"d(h,k,l) = 2.000 Å\nDistance entre les plans réticulaires de la famille : "
                                        "4.0000 Å\nLes indices (2 0 0) ont le facteur commun 2 : les plans "
                                        "réticulaires de la famille sont ceux de (1 0 0).",
                                        attendu}));

    // Hexagonal: the four indices (h k i l) with i = -(h + k).
    n_res = RES_HEXAGONAL_P;
    Set_Mode_Reseau(n_res);
    Gamma = 120;
    drap_nouv_struct = 1;
    Affichage(1);
    ASSERT_TRUE(Plan("1", "-2", "1", "0"));
    PfTestViderJournal();
    ASSERT_TRUE(ChoisirEtAttendre(1604));
    EXPECT_EQ(textes_journal(),
              std::vector<std::string>{"h = 1  k = -2  l = 1  t = 0\nIndices de Miller-Bravais : (1 -2 1 1)"});
}

TEST_F(MenuPlans, PlaneReadFromAFileIsShownWithItsCommandsOrClearedWhenItCannotBe) {
    // The copper sample with the plane (1 1 1 1), then with (1 0 0 3),
    // which does not cut its one cell.
    std::ifstream source(std::string(VITRANE_SOURCE_DIR) + "/resources/exemples/CUIVRE.TXT", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    std::vector<std::string> fichiers;
    auto avec_plan = [&](const char* hh, const char* tt) {
        std::string s = original;
        const auto remplacer = [&s](const std::string& avant, const std::string& apres) {
            const size_t p = s.find(avant);
            ASSERT_NE(p, std::string::npos) << avant;
            s.replace(p, avant.size(), apres);
        };
        remplacer(": N\r\nh                   : 0", std::string(": O\r\nh                   : ") + hh);
        remplacer("k                   : 0\r\nl                   : 0\r\nt                   : 0",
                  std::string("k                   : 1\r\nl                   : 1\r\nt                   : ") + tt);
        // One file per process: other builds may run this test meanwhile.
        const std::string chemin = ::testing::TempDir() + "plan_lu_" + std::to_string(::getpid()) + ".txt";
        std::ofstream(chemin, std::ios::binary) << s;
        fichiers.push_back(chemin);
        return chemin;
    };
    PfTestRepondreBoite(PF_IDOUI);  // the shown structure is replaced
    PfTestRepondreFichier(avec_plan("1", "1"));
    ASSERT_TRUE(ChoisirEtAttendre(1002));
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(nb_inter_axe, 3);
    EXPECT_FALSE(Grise(1603));
    EXPECT_FALSE(Grise(1604));
    EXPECT_TRUE(Grise(1609));

    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDOUI);
    PfTestRepondreFichier(avec_plan("0", "3"));
    ASSERT_TRUE(ChoisirEtAttendre(1002));
    ASSERT_EQ(drap_saisie, 1);
    EXPECT_EQ(drap_plan, 0);
    EXPECT_EQ(textes_journal().back(), chaine(3006));
    EXPECT_TRUE(Grise(1603));
    EXPECT_FALSE(Grise(1609));
    for (const std::string& f : fichiers) std::remove(f.c_str());
}

TEST_F(MenuPlans, EdgesSeenFaceOnAreDrawnWithARowAPlaneOrAFamily) {
    // Looking along x, the edges along y and z have both ends at the same
    // depth: each must still show its colour in the middle, whatever is shown.
    moderepresentation = 1;
    phi = 0;
    teta = 0;
    PlacerCurseurs();
    drap_chang_vue = 1;
    Affichage(1);
    // The normal rendering fills an edge with shade 6 of its colour (7);
    // the black outline of a polygon runs along the face-on edges here.
    PfCouleur teinte_arete = 0;
    PfLirePalette(CurPal, EntreeTeinte(7, 6), 1, &teinte_arete);
    teinte_arete &= 0xFFFFFF;
    auto aretes_de_face = [&](const char* quoi) {
        int vues = 0;
        for (int i = 1; i <= dernier_atome(); ++i)
            for (const slien* p = atom[i].pt_lien; p; p = p->suiv) {
                const int j = p->num;
                if (j < i || !atome_affiche(i) || !atome_affiche(j)) continue;
                if (std::fabs(atom[i].dist - atom[j].dist) > 1e-4f) continue;
                ++vues;
                const int x = (atom[i].xec + atom[j].xec) / 2, y = (atom[i].yec + atom[j].yec) / 2;
                EXPECT_EQ(PfLirePixel(hdcmem, x, y) & 0xFFFFFF, teinte_arete) << quoi << ": edge " << i << "-" << j;
            }
        EXPECT_EQ(vues, 8) << quoi;  // the y and z edges of the faces x = 0 and x = 1
    };
    aretes_de_face("scene");
    ASSERT_TRUE(Rangee("1", "0", "0"));
    ASSERT_EQ(drap_rang, 1);
    aretes_de_face("row [1 0 0]");
    ASSERT_TRUE(ChoisirEtAttendre(1611));
    ASSERT_TRUE(Plan("1", "0", "0", "1"));
    ASSERT_EQ(drap_plan, 1);
    aretes_de_face("plane (1 0 0) t = 1");
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    ASSERT_EQ(drap_fam_plan, 1);
    aretes_de_face("family (1 0 0)");
}

TEST_F(MenuPlans, PlaneOfAFamilyIsTheOneNearestTheCentreOfTheDisplayedCells) {
    // The plane another window asks for by its indices alone (a line of the
    // powder pattern): of the planes (h k l t) that cut the block, the one
    // whose t is nearest h x + k y + l z at the block's centre.
    const int familles[][3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 1}, {-1, 1, 0}, {4, 2, 0}, {0, 0, 3}, {3, -1, 2}};
    for (int n : {1, 8}) {
        cellules(n);
        float xmin, ymin, zmin;
        bornes_bloc(&xmin, &ymin, &zmin);
        for (const auto& f : familles) {
            SCOPED_TRACE(::testing::Message() << n << " cells (" << f[0] << " " << f[1] << " " << f[2] << ")");
            ASSERT_EQ(plan_par_famille(f[0], f[1], f[2]), 1);
            EXPECT_EQ(drap_plan, 1);
            EXPECT_EQ(h, f[0]);
            EXPECT_EQ(k, f[1]);
            EXPECT_EQ(l, f[2]);
            EXPECT_GE(nb_inter_axe, 3);
            const double centre = f[0] * (xmin + 1) / 2.0 + f[1] * (ymin + 1) / 2.0 + f[2] * (zmin + 1) / 2.0;
            float x[11], y[11], z[11];
            for (int tt = -30; tt <= 30; ++tt)
                if (intersection_plan_axes(f[0], f[1], f[2], tt, x, y, z) >= 3) {
                    EXPECT_LE(std::fabs(t - centre), std::fabs(tt - centre) + 1e-9) << "t " << t << " vs " << tt;
                }
        }
    }
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(plan_par_famille(0, 0, 0), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, "Les indices saisis ne déterminent pas un plan");
}
