// The crystallographic core (CRISTAL.h) against computations written here
// by another route: the metric tensor written out by hand, distances and
// d(hkl) from cartesian points of the test's own, densities, periods and
// family factors by enumerating the lattice nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "CRISTAL.h"

namespace {

struct Cas {
    const char* nom;
    char centrage;
    double a, b, c, alpha, beta, gamma;
};

// A centred cubic and orthorhombic cell, an oblique (triclinic and
// monoclinic, centred too) and a hexagonal one, a rhombohedral one with a
// decimal angle.
const Cas CELLULES[] = {
    {"cubique F", 'F', 4.0, 4.0, 4.0, 90, 90, 90},
    {"orthorhombique C", 'C', 3.0, 6.0, 4.0, 90, 90, 90},
    {"orthorhombique I", 'I', 3.0, 6.0, 4.0, 90, 90, 90},
    {"triclinique", 'P', 5.0, 6.0, 7.0, 70, 80, 100},
    {"monoclinique A", 'A', 5.1, 3.42, 4.68, 90, 90, 99.54},
    {"hexagonal", 'P', 3.209, 3.209, 5.211, 90, 90, 120},
    {"rhomboedrique", 'P', 5.128, 5.128, 5.128, 55.29, 55.29, 55.29},
};

constexpr double RAD = std::numbers::pi / 180.0;

// The metric tensor written out: G = [[a2, ab cos g, ac cos b], ...].
void metrique(const Cas& m, double G[3][3]) {
    const double ca = std::cos(m.alpha * RAD), cb = std::cos(m.beta * RAD), cg = std::cos(m.gamma * RAD);
    G[0][0] = m.a * m.a;
    G[1][1] = m.b * m.b;
    G[2][2] = m.c * m.c;
    G[0][1] = G[1][0] = m.a * m.b * cg;
    G[0][2] = G[2][0] = m.a * m.c * cb;
    G[1][2] = G[2][1] = m.b * m.c * ca;
}

double produit(const double G[3][3], const double u[3], const double v[3]) {
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += u[i] * G[i][j] * v[j];
    return s;
}

// Cartesian edges by the textbook construction: a on x, b in the xy plane,
// c from its angles with a and b.
std::array<std::array<double, 3>, 3> aretes(const Cas& m) {
    const double ca = std::cos(m.alpha * RAD), cb = std::cos(m.beta * RAD), cg = std::cos(m.gamma * RAD);
    const double sg = std::sin(m.gamma * RAD);
    const double cx = cb, cy = (ca - cb * cg) / sg, cz = std::sqrt(1 - cx * cx - cy * cy);
    return {{{m.a, 0, 0}, {m.b * cg, m.b * sg, 0}, {m.c * cx, m.c * cy, m.c * cz}}};
}

std::array<double, 3> cartesien(const Cas& m, const double r[3]) {
    const auto e = aretes(m);
    std::array<double, 3> p{};
    for (int i = 0; i < 3; ++i) p[i] = r[0] * e[0][i] + r[1] * e[1][i] + r[2] * e[2][i];
    return p;
}

std::array<double, 3> vectoriel(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
double scalaire(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}

// d(hkl): the distance from the origin to the plane h x + k y + l z = 1,
// from three cartesian points of that plane.
double d_par_le_plan(const Cas& m, int h, int k, int l) {
    double p0[3] = {0, 0, 0};
    if (h != 0) p0[0] = 1.0 / h;
    else if (k != 0) p0[1] = 1.0 / k;
    else p0[2] = 1.0 / l;
    // Two independent directions of the plane h x + k y + l z = 0.
    const double candidats[3][3] = {{(double)k, (double)-h, 0}, {(double)l, 0, (double)-h}, {0, (double)l, (double)-k}};
    std::vector<std::array<double, 3>> dirs;
    for (const auto& d : candidats) {
        const std::array<double, 3> c = cartesien(m, d);
        if (scalaire(c, c) < 1e-12) continue;
        if (!dirs.empty()) {
            const auto x = vectoriel(dirs[0], c);
            if (scalaire(x, x) < 1e-12) continue;
        }
        dirs.push_back(c);
        if (dirs.size() == 2) break;
    }
    const auto n = vectoriel(dirs[0], dirs[1]);
    return std::fabs(scalaire(n, cartesien(m, p0))) / std::sqrt(scalaire(n, n));
}

// Is (X Y Z) / 2 a node of the lattice?
bool est_noeud(char centrage, int X, int Y, int Z) {
    const int px = ((X % 2) + 2) % 2, py = ((Y % 2) + 2) % 2, pz = ((Z % 2) + 2) % 2;
    if (px == 0 && py == 0 && pz == 0) return true;
    switch (centrage) {
        case 'I': return px == 1 && py == 1 && pz == 1;
        case 'C': return px == 1 && py == 1 && pz == 0;
        case 'A': return px == 0 && py == 1 && pz == 1;
        case 'F': return px + py + pz == 2;
        default: return false;
    }
}

// The nodes of +/- 6 cells, as whole numbers of half cells.
std::vector<std::array<int, 3>> noeuds(char centrage) {
    std::vector<std::array<int, 3>> r;
    const int N = 12;
    for (int X = -N; X <= N; ++X)
        for (int Y = -N; Y <= N; ++Y)
            for (int Z = -N; Z <= N; ++Z)
                if ((X || Y || Z) && est_noeud(centrage, X, Y, Z)) r.push_back({X, Y, Z});
    return r;
}

double longueur_demi(const double G[3][3], const std::array<int, 3>& p) {
    const double u[3] = {p[0] / 2.0, p[1] / 2.0, p[2] / 2.0};
    return std::sqrt(produit(G, u, u));
}

const int INDICES[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {1, 1, 1}, {-1, 1, 1},
                          {2, 0, 0}, {2, 2, 0}, {1, 2, 3}, {-2, 1, 3}, {0, 2, -1}, {3, 1, -2}};

}  // namespace

TEST(Cristal, TenseurMetriqueEtVolumeCommeEcrits) {
    for (const Cas& m : CELLULES) {
        const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
        double G[3][3];
        metrique(m, G);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(maille.metrique(i, j), G[i][j], 1e-12 * m.a * m.c) << m.nom;
        const double det = G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1]) -
                           G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0]) +
                           G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]);
        EXPECT_NEAR(maille.volume(), std::sqrt(det), 1e-10 * std::sqrt(det)) << m.nom;
        // The reciprocal cell's metric is the inverse of the cell's.
        const Maille r = maille.reciproque();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0;
                for (int q = 0; q < 3; ++q) s += G[i][q] * r.metrique(q, j);
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-10) << m.nom << " " << i << j;
            }
        EXPECT_NEAR(r.volume() * maille.volume(), 1.0, 1e-10) << m.nom;
        // The cell of the hand-written tensor is the cell.
        const Maille relue = MailleDeTenseur(G);
        const double attendus[6] = {m.a, m.b, m.c, m.alpha, m.beta, m.gamma};
        const double lus[6] = {relue.a(), relue.b(), relue.c(), relue.alpha(), relue.beta(), relue.gamma()};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(lus[i], attendus[i], 1e-9) << m.nom << " " << i;
    }
}

TEST(Cristal, AnglesExactsSansResidu) {
    // A right angle and the hexagonal 120 degrees leave no residue.
    const Maille hex(3.209, 3.209, 5.211, 90, 90, 120);
    EXPECT_EQ(hex.metrique(0, 2), 0.0);
    EXPECT_EQ(hex.metrique(1, 2), 0.0);
    EXPECT_EQ(hex.metrique(0, 1), -0.5 * 3.209 * 3.209);
    EXPECT_EQ(hex.orthogonaliser({0, 0, 1}).x, 0.0);
    EXPECT_EQ(hex.orthogonaliser({0, 0, 1}).y, 0.0);
}

TEST(Cristal, DistancesEtCartesiennesDuTest) {
    const double paires[][6] = {{0, 0, 0, 1, 0, 0},          {0.1, 0.2, 0.3, 0.7, -0.4, 1.1},
                                {1.0 / 3, 2.0 / 3, 0.25, 2.0 / 3, 1.0 / 3, 0.75}, {0.5, 0.5, 0.5, -0.5, 0.25, 0}};
    for (const Cas& m : CELLULES) {
        const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
        for (const auto& p : paires) {
            const auto P = cartesien(m, p), Q = cartesien(m, p + 3);
            const std::array<double, 3> D = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
            const double attendu = std::sqrt(scalaire(D, D));
            EXPECT_NEAR(maille.distance({p[0], p[1], p[2]}, {p[3], p[4], p[5]}), attendu, 1e-10 * m.c) << m.nom;
            const PositionCartesienne c = maille.orthogonaliser({p[3], p[4], p[5]});
            EXPECT_NEAR(c.x, Q[0], 1e-10 * m.c) << m.nom;
            EXPECT_NEAR(c.y, Q[1], 1e-10 * m.c) << m.nom;
            EXPECT_NEAR(c.z, Q[2], 1e-10 * m.c) << m.nom;
            const PositionReduite r = maille.fractionner(c);
            EXPECT_NEAR(r.x, p[3], 1e-12) << m.nom;
            EXPECT_NEAR(r.y, p[4], 1e-12) << m.nom;
            EXPECT_NEAR(r.z, p[5], 1e-12) << m.nom;
        }
    }
}

TEST(Cristal, DhklEtNormaleParTroisPointsDuPlan) {
    for (const Cas& m : CELLULES) {
        const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
        for (const auto& hkl : INDICES) {
            const double attendu = d_par_le_plan(m, hkl[0], hkl[1], hkl[2]);
            EXPECT_NEAR(maille.d_hkl(hkl[0], hkl[1], hkl[2]), attendu, 1e-10 * attendu)
                << m.nom << " (" << hkl[0] << hkl[1] << hkl[2] << ")";
            // The normal is perpendicular to the plane's directions and 1/d long.
            const PositionCartesienne n = maille.normale_plan(hkl[0], hkl[1], hkl[2]);
            EXPECT_NEAR(Norme(n), 1.0 / attendu, 1e-9 / attendu) << m.nom;
            const double dir[3] = {(double)hkl[1], (double)-hkl[0], 0};
            const auto c = cartesien(m, dir);
            EXPECT_NEAR(n.x * c[0] + n.y * c[1] + n.z * c[2], 0.0, 1e-9) << m.nom;
        }
        EXPECT_EQ(maille.d_hkl(0, 0, 0), 0.0);
    }
}

TEST(Cristal, AnglesEntreRangees) {
    struct Angle {
        Cas m;
        double u[3], v[3];
        double degres;
    } cas[] = {
        {CELLULES[0], {1, 0, 0}, {1, 1, 0}, 45.0},
        {CELLULES[0], {1, 1, 1}, {1, -1, -1}, std::acos(-1.0 / 3.0) / RAD},
        {CELLULES[5], {1, 0, 0}, {0, 1, 0}, 120.0},
        {CELLULES[5], {1, 0, 0}, {1, 1, 0}, 60.0},
        {CELLULES[5], {1, 0, 0}, {0, 0, 1}, 90.0},
        {CELLULES[3], {1, 0, 0}, {0, 1, 0}, 100.0},
        {CELLULES[3], {0, 1, 0}, {0, 0, -1}, 110.0},
        {CELLULES[4], {1, 0, 0}, {0, 1, 0}, 99.54},
    };
    for (const Angle& q : cas) {
        const Maille maille(q.m.a, q.m.b, q.m.c, q.m.alpha, q.m.beta, q.m.gamma);
        EXPECT_NEAR(maille.angle_rangees({q.u[0], q.u[1], q.u[2]}, {q.v[0], q.v[1], q.v[2]}), q.degres, 1e-9)
            << q.m.nom;
    }
}

TEST(Cristal, DensitesPeriodesEtFacteursParEnumerationDesNoeuds) {
    for (const Cas& m : CELLULES) {
        const Reseau reseau(Maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma), m.centrage);
        double G[3][3];
        metrique(m, G);
        const auto N = noeuds(m.centrage);
        for (const auto& hkl : INDICES) {
            const int h = hkl[0], k = hkl[1], l = hkl[2];
            // Density: the two shortest independent nodes of the plane through
            // the origin span its plane lattice.
            std::vector<std::array<int, 3>> plan;
            for (const auto& p : N)
                if (h * p[0] + k * p[1] + l * p[2] == 0) plan.push_back(p);
            std::sort(plan.begin(), plan.end(),
                      [&](const auto& p, const auto& q) { return longueur_demi(G, p) < longueur_demi(G, q); });
            double aire = 0;
            for (const auto& v2 : plan) {
                const auto& v1 = plan.at(0);
                const double u[3] = {v1[0] / 2.0, v1[1] / 2.0, v1[2] / 2.0};
                const double w[3] = {v2[0] / 2.0, v2[1] / 2.0, v2[2] / 2.0};
                const double a2 = produit(G, u, u) * produit(G, w, w) - produit(G, u, w) * produit(G, u, w);
                if (a2 > 1e-9 * produit(G, u, u) * produit(G, w, w)) {
                    aire = std::sqrt(a2);
                    break;
                }
            }
            ASSERT_GT(aire, 0.0);
            EXPECT_NEAR(reseau.densite_plan(h, k, l), 1.0 / aire, 1e-9 / aire)
                << m.nom << " (" << h << k << l << ")";
            // Family factor: the nodes lie on the planes h0 x + k0 y + l0 z = t / m.
            const int g = std::gcd(std::gcd(std::abs(h), std::abs(k)), std::abs(l));
            int plus_petit = 1 << 30;  // twice the smallest positive value of h0 x + k0 y + l0 z
            for (const auto& p : N) {
                const int s = (h / g) * p[0] + (k / g) * p[1] + (l / g) * p[2];
                if (s > 0) plus_petit = std::min(plus_petit, s);
            }
            EXPECT_EQ(reseau.facteur_famille(h, k, l), 2 / plus_petit) << m.nom << " (" << h << k << l << ")";
            // Period of the row [h k l]: the shortest node along it.
            double periode = 0;
            for (const auto& p : N) {
                const long long cx = (long long)p[1] * l - (long long)p[2] * k;
                const long long cy = (long long)p[2] * h - (long long)p[0] * l;
                const long long cz = (long long)p[0] * k - (long long)p[1] * h;
                if (cx || cy || cz) continue;
                const double lg = longueur_demi(G, p);
                if (periode == 0 || lg < periode) periode = lg;
            }
            EXPECT_NEAR(reseau.periode_rangee(h, k, l), periode, 1e-10 * periode)
                << m.nom << " [" << h << k << l << "]";
        }
        EXPECT_EQ(reseau.facteur_famille(0, 0, 0), 0);
        EXPECT_EQ(reseau.densite_plan(0, 0, 0), 0.0);
        EXPECT_EQ(reseau.periode_rangee(0, 0, 0), 0.0);
    }
}

TEST(Cristal, TableDesCentragesUnique) {
    const struct {
        char lettre;
        int nombre;
    } cas[] = {{'P', 0}, {'I', 1}, {'C', 1}, {'A', 1}, {'F', 3}, {'X', 0}};
    for (const auto& q : cas) {
        const PositionReduite* t;
        const float(*f)[3];
        EXPECT_EQ(TranslationsCentrage(q.lettre, &t), q.nombre);
        EXPECT_EQ(TranslationsCentrage(q.lettre, &f), q.nombre);
        for (int i = 0; i < q.nombre; ++i) {
            EXPECT_EQ(t[i].x, f[i][0]);
            EXPECT_EQ(t[i].y, f[i][1]);
            EXPECT_EQ(t[i].z, f[i][2]);
            // Every translation is a node of its own lattice.
            EXPECT_TRUE(est_noeud(q.lettre, (int)(2 * t[i].x), (int)(2 * t[i].y), (int)(2 * t[i].z)));
        }
        EXPECT_EQ(Reseau(Maille(), q.lettre).noeuds_par_maille(), 1 + q.nombre);
    }
}

TEST(Cristal, PgcdUnSeulEtSonSigne) {
    const long long cas[][4] = {{6, 4, 2, 2}, {4, 6, 2, 2},  {1, -1, -1, 1}, {-1, -1, -1, 1}, {0, -1, -1, 1},
                                {-4, 6, 2, 2}, {5, 0, 5, 5}, {0, 0, 0, 0},   {-3, 0, -3, 3},  {12, -18, -6, 6}};
    for (const auto& q : cas) {
        EXPECT_EQ(PgcdSigne(q[0], q[1]), q[2]) << q[0] << " " << q[1];
        EXPECT_EQ(Pgcd(q[0], q[1]), q[3]) << q[0] << " " << q[1];
    }
}

TEST(Cristal, SixiemesExacts) {
    const double cas[][2] = {
        {0.333, 1.0 / 3},       {0.3333, 1.0 / 3},     {0.66667, 2.0 / 3},   {0.667, 2.0 / 3},
        {0.167, 1.0 / 6},       {0.833, 5.0 / 6},      {-0.333, -1.0 / 3},   {-0.667, -2.0 / 3},
        {1.333, 4.0 / 3},       {(float)0.333, 1.0 / 3}, {(float)0.833, 5.0 / 6}, {0.5, 0.5},
        {0.25, 0.25},           {0.3332, 0.3332},      {0.334, 0.334},       {0.3335, 0.3335},
        {0.49996, 0.49996},     {0.0, 0.0},            {0.166, 0.166},       {0.123456, 0.123456},
    };
    for (const auto& q : cas) EXPECT_EQ(AjusterSixieme(q[0]), q[1]) << q[0];
}

// The periodic grid: every pair of positions within the radius of each
// other, modulo the cell (measured over the 27 translates with the metric
// written out, its reciprocal lengths from the inverse of that metric), has
// its second box among the neighbours of the first, which are distinct.
TEST(Cristal, GrillePeriodiqueTientToutePaireProche) {
    for (const Cas& m : CELLULES) {
        SCOPED_TRACE(m.nom);
        double G[3][3];
        metrique(m, G);
        // The inverse of G by its cofactors.
        const double det = G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1]) -
                           G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0]) +
                           G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]);
        const std::array<double, 3> rec = {std::sqrt((G[1][1] * G[2][2] - G[1][2] * G[2][1]) / det),
                                           std::sqrt((G[0][0] * G[2][2] - G[0][2] * G[2][0]) / det),
                                           std::sqrt((G[0][0] * G[1][1] - G[0][1] * G[1][0]) / det)};
        for (const double rayon : {0.4, 1.2}) {
            const GrillePeriodique grille(rec, rayon);
            std::vector<std::array<double, 3>> x;
            unsigned graine = 12345;
            auto hasard = [&] {
                graine = graine * 1103515245u + 12345u;
                return (double)((graine >> 8) & 0xFFFF) / 65536.0 * 3.0 - 1.0;  // beyond the cell too
            };
            for (int i = 0; i < 250; ++i) x.push_back({hasard(), hasard(), hasard()});
            int proches = 0;
            for (std::size_t i = 0; i < x.size(); ++i) {
                std::size_t v[27];
                const int n = grille.voisines(grille.boite(x[i]), v);
                std::vector<std::size_t> triees(v, v + n);
                std::sort(triees.begin(), triees.end());
                ASSERT_TRUE(std::adjacent_find(triees.begin(), triees.end()) == triees.end());
                for (std::size_t j = 0; j < x.size(); ++j) {
                    double plus_court = 1e300;
                    for (int u = -3; u <= 3; ++u)
                        for (int w = -3; w <= 3; ++w)
                            for (int t = -3; t <= 3; ++t) {
                                const double d[3] = {x[j][0] - x[i][0] + u, x[j][1] - x[i][1] + w, x[j][2] - x[i][2] + t};
                                plus_court = std::min(plus_court, std::sqrt(produit(G, d, d)));
                            }
                    if (plus_court > rayon) continue;
                    ++proches;
                    EXPECT_TRUE(std::binary_search(triees.begin(), triees.end(), grille.indice(grille.boite(x[j]))))
                        << "positions " << i << " and " << j << " at " << plus_court;
                }
            }
            EXPECT_GT(proches, (int)x.size());  // pairs beyond each position with itself
        }
    }
}
