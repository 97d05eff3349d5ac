// Measurements: the interatomic distance against an independent metric
// tensor, for cells of every shape.
#include <gtest/gtest.h>

#include <cmath>

#include "DECLAR.h"
#include "MESURE.h"

namespace {

class Mesure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override { LibereMemoire(); }
};

// d² = Δᵀ G Δ with the metric tensor G_ij = a_i·a_j, written out here
// independently of the program.
double distance_metrique(double la, double lb, double lc, int al, int be, int ga, const double d1[3],
                         const double d2[3]) {
    const double pi = std::acos(-1.0);
    const double ca = std::cos(al * pi / 180), cb = std::cos(be * pi / 180), cg = std::cos(ga * pi / 180);
    const double G[3][3] = {{la * la, la * lb * cg, la * lc * cb},
                            {la * lb * cg, lb * lb, lb * lc * ca},
                            {la * lc * cb, lb * lc * ca, lc * lc}};
    const double d[3] = {d2[0] - d1[0], d2[1] - d1[1], d2[2] - d1[2]};
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += d[i] * G[i][j] * d[j];
    return std::sqrt(s);
}

struct CasDistance {
    float a, b, c;
    int alpha, beta, gamma;
    double p1[3], p2[3];
};

TEST_F(Mesure, DistanceEntreAtomesSuitLaMetriqueDeLaMaille) {
    const CasDistance cas[] = {
        {3.615f, 3.615f, 3.615f, 90, 90, 90, {0, 0, 0}, {0.5, 0.5, 0}},        // Cu, a√2/2
        {3.209f, 3.209f, 5.211f, 90, 90, 120, {0, 0, 0}, {1. / 3, 2. / 3, 0.5}}, // Mg, hexagonal
        {3.209f, 3.209f, 5.211f, 90, 90, 120, {0, 0, 0}, {-1, -1, 0}},         // a+b of a 120° cell
        {5.0f, 6.0f, 7.0f, 80, 95, 105, {0.1, 0.2, 0.3}, {-0.4, 0.9, 1.0}},    // triclinic
        {4.0f, 5.0f, 6.0f, 90, 90, 70, {0, 0, 0}, {0.5, -0.5, 0.5}},          // monoclinic, γ ≠ 90
    };
    for (const CasDistance& k : cas) {
        a = k.a;
        b = k.b;
        c = k.c;
        Alpha = k.alpha;
        Beta = k.beta;
        Gamma = k.gamma;
        atom[1].xr = (float)k.p1[0];
        atom[1].yr = (float)k.p1[1];
        atom[1].zr = (float)k.p1[2];
        atom[2].xr = (float)k.p2[0];
        atom[2].yr = (float)k.p2[1];
        atom[2].zr = (float)k.p2[2];
        const double attendu = distance_metrique(k.a, k.b, k.c, k.alpha, k.beta, k.gamma, k.p1, k.p2);
        EXPECT_NEAR(dist_ato(1, 2), attendu, 1e-4 * attendu) << k.a << " " << k.gamma;
        EXPECT_FLOAT_EQ(dist_ato(1, 2), dist_ato(2, 1));
    }
    EXPECT_EQ(dist_ato(1, 1), 0.0f);
}

}  // namespace
