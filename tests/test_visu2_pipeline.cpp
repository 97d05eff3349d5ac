// Projection pipeline: cartesian geometry of every lattice against a metric
// tensor computed here, the centring of the displayed block, the view frame,
// the fit factor, the screen mapping and its inverse, the depth order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <ostream>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"

namespace {

constexpr double PI = 3.14159265358979323846;
double rad(double degres) { return degres * PI / 180.0; }

// The pipeline works on global arrays and parameters, so the fixture allocates them before a test
// and frees them after it. Tests can then change cells, angles and atoms without leaving anything
// behind for the next one.
class Pipeline : public ::testing::Test {
protected:
    void SetUp() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfTestViderJournal();
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown(), so
        // LibereMemoire() also runs after an incomplete allocation.
        ASSERT_EQ(Allocations(), 1);
        // The assignments below come after initvar() so that they win over whatever it sets. The
        // tests count on this bitmap size: its centre is (1024, 718), and cte is zoom times 0.16.
        initvar();
        x1fen1 = y1fen1 = 0;
        x2fen1 = 2048;
        y2fen1 = 1436;
        nb_mail = 1;
        eclat = 3;
        zoompos = 90;
    }
    void TearDown() override { LibereMemoire(); }
};

struct MailleEssai {
    int n_res;
    float a, b, c;
    int A, B, G;
};

void PrintTo(const MailleEssai& m, std::ostream* os) {
    *os << "réseau " << m.n_res << " (" << m.a << ", " << m.b << ", " << m.c << ", " << m.A << ", " << m.B << ", "
        << m.G << ")";
}

void poser_maille(const MailleEssai& m) {
    n_res = m.n_res;
    drap_rel = 0;
    a = m.a; b = m.b; c = m.c;
    Alpha = m.A; Beta = m.B; Gamma = m.G;
    Set_Mode_Reseau(n_res);
}

// Motif: the origin atom and one atom at a general position.
void poser_motif() {
    // Motif entries are numbered from 1. Assigning smotif{} first zeroes the fields not set below,
    // which is what puts atom 1 at the origin. The three coordinates of atom 2 differ, so swapping
    // two axes would change its position.
    nbato_motif = 2;
    motif[1] = smotif{};
    motif[1].rayon = 0.5f;
    std::snprintf(motif[1].nat, sizeof motif[1].nat, "%s", "Na");
    motif[2] = smotif{};
    motif[2].xr = 0.2f; motif[2].yr = 0.35f; motif[2].zr = 0.6f;
    motif[2].rayon = 0.8f;
    motif[2].coul = 3;
    std::snprintf(motif[2].nat, sizeof motif[2].nat, "%s", "Cl");
}

// The redraw's computation for a new structure, as the program runs it
// (without painting).
void chaine_complete() {
    drap_saisie = 1;
    drap_nouv_struct = 1;
    maj_changements(1);
}

struct Vec { double x, y, z; };
Vec moins(Vec p, Vec q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
double scal(Vec p, Vec q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
double norme(Vec p) { return std::sqrt(scal(p, p)); }
// Result in degrees, from 0 to 180. Neither vector may be null: the division would give NaN, which
// fails any EXPECT_NEAR.
double angle(Vec p, Vec q) { return std::acos(scal(p, q) / (norme(p) * norme(q))) * 180.0 / PI; }
Vec cart(int i) { return {atom[i].xc, atom[i].yc, atom[i].zc}; }

// Metric tensor of the cell, in double precision from the whole-degree angles.
struct Metrique {
    double g[3][3];
    explicit Metrique(const MailleEssai& m) {
        double ca = std::cos(rad(m.A)), cb = std::cos(rad(m.B)), cg = std::cos(rad(m.G));
        double l[3] = {m.a, m.b, m.c};
        double co[3][3] = {{1, cg, cb}, {cg, 1, ca}, {cb, ca, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) g[i][j] = l[i] * l[j] * co[i][j];
    }
    double carre(double u, double v, double w) const {
        double r[3] = {u, v, w};
        double s = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s += r[i] * g[i][j] * r[j];
        return s;
    }
    double volume() const {
        double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                     g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
        return std::sqrt(det);
    }
};

// Cells of known crystals (lengths in angstroms), one per lattice.
const MailleEssai MAILLES[] = {
    {RES_CUBIQUE_P, 4.12f, 4.12f, 4.12f, 90, 90, 90},        // CsCl
    {RES_CUBIQUE_I, 2.87f, 2.87f, 2.87f, 90, 90, 90},        // alpha iron
    {RES_CUBIQUE_F, 5.64f, 5.64f, 5.64f, 90, 90, 90},        // NaCl
    {RES_QUADRATIQUE_P, 4.59f, 4.59f, 2.96f, 90, 90, 90},    // rutile
    {RES_QUADRATIQUE_I, 3.78f, 3.78f, 9.51f, 90, 90, 90},    // anatase
    {RES_HEXAGONAL_P, 3.21f, 3.21f, 5.21f, 90, 90, 120},     // magnesium
    {RES_RHOMBOEDRIQUE_P, 6.37f, 6.37f, 6.37f, 46, 46, 46},  // calcite
    {RES_ORTHORHOMBIQUE_P, 4.76f, 10.2f, 5.98f, 90, 90, 90}, // olivine
    {RES_ORTHORHOMBIQUE_C, 3.0f, 4.5f, 7.2f, 90, 90, 90},
    {RES_ORTHORHOMBIQUE_I, 2.9f, 5.1f, 8.0f, 90, 90, 90},
    {RES_ORTHORHOMBIQUE_F, 10.46f, 12.87f, 24.49f, 90, 90, 90}, // alpha sulphur
    {RES_MONOCLINIQUE_P, 5.15f, 5.21f, 5.31f, 90, 90, 99},   // baddeleyite (b unique set as gamma)
    {RES_MONOCLINIQUE_C, 8.56f, 12.96f, 7.21f, 90, 90, 116}, // orthoclase
    {RES_TRICLINIQUE_P, 8.14f, 12.79f, 7.16f, 94, 116, 88},  // albite
};

class PipelineReseaux : public Pipeline, public ::testing::WithParamInterface<MailleEssai> {};

TEST_P(PipelineReseaux, GéométrieCartésienneConformeAuTenseurMétrique) {
    const MailleEssai m = GetParam();
    poser_maille(m);
    ASSERT_EQ(verifie_reseau(0, nullptr), 1) << "la maille de référence doit être acceptée";
    poser_motif();
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    const Metrique G(m);
    const double echelle = std::max({m.a, m.b, m.c});
    const double tol = 2e-6 * echelle;

    // Edges from the node at the origin (entry 14) to the nodes along +a, +b, +c.
    Vec ea = moins(cart(15), cart(14)), eb = moins(cart(17), cart(14)), ec = moins(cart(23), cart(14));
    EXPECT_NEAR(norme(ea), m.a, tol);
    EXPECT_NEAR(norme(eb), m.b, tol);
    EXPECT_NEAR(norme(ec), m.c, tol);
    EXPECT_NEAR(angle(eb, ec), m.A, 1e-4);
    EXPECT_NEAR(angle(ea, ec), m.B, 1e-4);
    EXPECT_NEAR(angle(ea, eb), m.G, 1e-4);
    // Right-handed: c on the positive side of the a, b plane.
    Vec n = {ea.y * eb.z - ea.z * eb.y, ea.z * eb.x - ea.x * eb.z, ea.x * eb.y - ea.y * eb.x};
    EXPECT_GT(scal(n, ec), 0.0);
    EXPECT_NEAR(volume, G.volume(), 1e-5 * G.volume());
    EXPECT_NEAR(dist_cartesien, m.b, tol);

    // Every atom: its distance to the origin node is the metric one.
    for (int i = 1; i <= nb_atomax; ++i) {
        const satome& at = atom[i];
        double attendu = std::sqrt(G.carre(at.xr, at.yr, at.zr));
        EXPECT_NEAR(norme(cart(i)), attendu, tol) << i;
    }
    // And between two atoms chosen across the block.
    for (int i = 1; i <= nb_atomax; i += 7)
        for (int j = 2; j <= nb_atomax; j += 11) {
            double attendu = std::sqrt(G.carre(atom[i].xr - atom[j].xr, atom[i].yr - atom[j].yr, atom[i].zr - atom[j].zr));
            EXPECT_NEAR(norme(moins(cart(i), cart(j))), attendu, 2 * tol) << i << " " << j;
        }
}

TEST_P(PipelineReseaux, ProjectionPixelsEtOrdreDeProfondeur) {
    const MailleEssai m = GetParam();
    poser_maille(m);
    poser_motif();
    phi = 15;
    teta = 25;
    nb_mail = 4;
    chaine_complete();
    const int N = nb_atomax + raj_ato;
    const double echelle = std::max({m.a, m.b, m.c});

    // The displayed block is centred: its lattice nodes average to the origin.
    for (int bloc = 4; bloc >= 1; --bloc) {
        CentrerMailles(1);
        nb_mail = bloc;
        CentrerMailles(0);
        Vec somme{0, 0, 0};
        int nombre = 0;
        for (int i = 1; i <= 27; ++i)
            if (atom[i].samaille <= nb_mail) {
                somme = {somme.x + atom[i].xc, somme.y + atom[i].yc, somme.z + atom[i].zc};
                ++nombre;
            }
        EXPECT_NEAR(norme(somme) / nombre, 0.0, 1e-5 * echelle) << "nb_mail " << bloc;
    }
    maj_coord_projec();
    maj_coord_ecran();
    maj_rang();

    // View frame computed here: e1 to the right, e2 up, u towards the observer.
    double th = rad(teta), ph = rad(phi);
    Vec e1 = {-std::sin(th), std::cos(th), 0};
    Vec e2 = {-std::cos(th) * std::sin(ph), -std::sin(th) * std::sin(ph), std::cos(ph)};
    Vec u = {std::cos(ph) * std::cos(th), std::cos(ph) * std::sin(th), std::sin(ph)};
    // The observer stands outside the block, every atom in front of it; for
    // CsCl (a = 4.12) at 50 times the whole part of the longest edge.
    if (m.n_res == RES_CUBIQUE_P) {
        EXPECT_EQ(R, 200);
    }
    for (int i = 1; i <= N; ++i) EXPECT_GT(atom[i].dist, 0.0f) << i;
    EXPECT_NEAR(xob, R * u.x, 1e-3);
    EXPECT_NEAR(zob, R * u.z, 1e-3);
    const double tol = 1e-5 * echelle;
    for (int i = 1; i <= N; ++i) {
        Vec r = cart(i);
        EXPECT_NEAR(atom[i].xp, scal(e1, r), tol) << i;
        EXPECT_NEAR(atom[i].yp, scal(e2, r), tol) << i;
        EXPECT_NEAR(atom[i].dist, R - scal(u, r), tol + 1e-6 * R) << i;
    }
    EXPECT_NEAR(projec_sur_cartesien, 1.0, 1e-5);

    // Pixels: the nearest pixel to the scaled point, origin at the bitmap
    // centre, one scale for both axes; the fitted block lies in the bitmap.
    EXPECT_GT(zoom, 0);
    for (int i = 1; i <= N; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        double x = x2fen1 / 2 + atom[i].xp * double(cte);
        double y = y2fen1 - (y2fen1 / 2 + atom[i].yp * double(cte));
        EXPECT_LE(std::fabs(atom[i].xec - x), 0.5 + 1e-6) << i;
        EXPECT_LE(std::fabs(atom[i].yec - y), 0.5 + 1e-6) << i;
        EXPECT_GE(atom[i].xec, 0) << i;
        EXPECT_LE(atom[i].xec, x2fen1) << i;
        EXPECT_GE(atom[i].yec, 0) << i;
        EXPECT_LE(atom[i].yec, y2fen1) << i;
    }
    // The scale follows the zoom: twice the zoom, twice every distance from
    // the centre of the bitmap (to a pixel).
    {
        std::vector<std::array<int, 2>> avant;
        for (int i = 1; i <= N; ++i) avant.push_back({atom[i].xec - x2fen1 / 2, atom[i].yec - y2fen1 / 2});
        const std::int32_t zoom_garde = zoom;
        zoom = 2 * zoom_garde;
        maj_coord_ecran();
        for (int i = 1; i <= N; ++i) {
            if (atom[i].samaille > nb_mail) continue;
            EXPECT_NEAR(atom[i].xec - x2fen1 / 2, 2 * avant[i - 1][0], 1.5) << i;
            EXPECT_NEAR(atom[i].yec - y2fen1 / 2, 2 * avant[i - 1][1], 1.5) << i;
        }
        zoom = zoom_garde;
        maj_coord_ecran();
    }

    // Depth order: a permutation of 1..N, nearest first, ties by larger typ first.
    std::vector<int> vus(rang + 1, rang + N + 1);
    std::sort(vus.begin(), vus.end());
    std::vector<int> tous(N);
    std::iota(tous.begin(), tous.end(), 1);
    EXPECT_EQ(vus, tous);
    for (int n = 1; n < N; ++n) {
        EXPECT_LE(cle_profondeur(rang[n]), cle_profondeur(rang[n + 1])) << n;
        EXPECT_LE(atom[rang[n]].dist, atom[rang[n + 1]].dist + 0.02f) << n;
    }
    double plus_proche = 1e30;
    for (int i = 1; i <= N; ++i) plus_proche = std::min(plus_proche, double(atom[i].dist));
    EXPECT_NEAR(atom[rang[1]].dist, plus_proche, 0.011);
}

// Two parameterised tests over fourteen cells give 28 runs. A cell added to MAILLES is picked up
// without any change here.
INSTANTIATE_TEST_SUITE_P(QuatorzeRéseaux, PipelineReseaux, ::testing::ValuesIn(MAILLES));

TEST_F(Pipeline, TricliniqueAnglesDesArêtesExacts) {
    poser_maille({RES_TRICLINIQUE_P, 3, 4, 5, 70, 80, 100});
    poser_motif();
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    Vec ea = moins(cart(15), cart(14)), eb = moins(cart(17), cart(14)), ec = moins(cart(23), cart(14));
    EXPECT_NEAR(angle(eb, ec), 70.0, 1e-5);
    EXPECT_NEAR(angle(ea, ec), 80.0, 1e-5);
    EXPECT_NEAR(angle(ea, eb), 100.0, 1e-5);
    EXPECT_NEAR(norme(ea), 3.0, 1e-6);
    EXPECT_NEAR(norme(eb), 4.0, 1e-6);
    EXPECT_NEAR(norme(ec), 5.0, 1e-6);
    // Edge a along x, b in the xy plane.
    EXPECT_NEAR(ea.y, 0.0, 1e-7);
    EXPECT_NEAR(ea.z, 0.0, 1e-7);
    EXPECT_NEAR(eb.z, 0.0, 1e-7);
    // alpha* of this cell, from the reciprocal-cell formula.
    double ca = std::cos(rad(70)), cb = std::cos(rad(80)), cg = std::cos(rad(100));
    // With these angles the value is (-0.1736 x 0.1736 - 0.3420) / (0.9848 x 0.9848), about
    // -0.384.
    EXPECT_NEAR(cosGamE, (cg * cb - ca) / (std::sin(rad(100)) * std::sin(rad(80))), 1e-6);
    // Metrique does not read the lattice number, so the 14 has no influence. The expected volume
    // is about 53.74, against 60 for the same edges at right angles.
    EXPECT_NEAR(volume, Metrique({14, 3, 4, 5, 70, 80, 100}).volume(), 1e-4);
}

TEST_F(Pipeline, CubiqueVuDeFaceSelonMoinsX) {
    poser_maille({RES_CUBIQUE_P, 9, 9, 9, 90, 90, 90});
    poser_motif();
    phi = teta = 0;
    chaine_complete();
    for (int i = 1; i <= nb_atomax; ++i) {
        EXPECT_FLOAT_EQ(atom[i].xp, atom[i].yc) << i;
        EXPECT_FLOAT_EQ(atom[i].yp, atom[i].zc) << i;
        EXPECT_NEAR(atom[i].dist, R - atom[i].xc, 1e-4) << i;
    }
    std::int32_t xe, ye;
    projection_a_ecran(0, 0, &xe, &ye);
    EXPECT_EQ(xe, x2fen1 / 2);
    EXPECT_EQ(ye, y2fen1 - y2fen1 / 2);
    // The centre of the shown cell is the origin of the projection.
    float xc, yc, zc;
    // res_a_cartesien() gives the position before centring, and dx, dy, dz hold the shift. The
    // middle of the cell is at 4.5 on each axis, so each shift must be about -4.5.
    res_a_cartesien(0.5f, 0.5f, 0.5f, &xc, &yc, &zc);
    EXPECT_NEAR(xc + dx, 0.0, 1e-6);
    EXPECT_NEAR(yc + dy, 0.0, 1e-6);
    EXPECT_NEAR(zc + dz, 0.0, 1e-6);
}

TEST_F(Pipeline, CentrerMaillesPuisAnnulerRestaure) {
    poser_maille({RES_TRICLINIQUE_P, 3, 4, 5, 70, 80, 100});
    poser_motif();
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    std::vector<Vec> avant;
    for (int i = 1; i <= nb_atomax; ++i) avant.push_back(cart(i));
    for (int bloc : {0, 1, 2, 3, 4, 6}) {
        nb_mail = bloc;
        CentrerMailles(0);
        bool bouge = false;
        for (int i = 1; i <= nb_atomax; ++i) bouge = bouge || norme(moins(cart(i), avant[i - 1])) > 1e-6;
        // Only 1, 2 and 3 move the block; 4 (eight cells) and values that
        // name no block do not.
        EXPECT_EQ(bouge, bloc >= 1 && bloc <= 3) << bloc;
        CentrerMailles(1);
        for (int i = 1; i <= nb_atomax; ++i) EXPECT_NEAR(norme(moins(cart(i), avant[i - 1])), 0.0, 2e-6) << bloc;
    }
}

TEST_F(Pipeline, DistanceDeLObservateur) {
    struct Cas { float a, b, c; int R; };
    const Cas cas[] = {
        {9.0f, 9.0f, 9.5f, 450},  // 9 < 9.5, so R = trunc(9.5) = 9
        {3, 6, 9, 450},
        {2.5f, 1, 1, 100},
        {4.12f, 4.12f, 4.12f, 200},
        {1, 9.99f, 9.5f, 450},
        {0.5f, 0.5f, 0.5f, 0},
    };
    for (const Cas& k : cas) {
        a = k.a; b = k.b; c = k.c;
        // The expected R is 50 times the longest edge cut to a whole number: edges 1, 9.99 and 9.5
        // give 9 and 450, not 500. Edges all below 1 give 0.
        calc_param_projection();
        EXPECT_EQ(R, k.R) << k.a << " " << k.b << " " << k.c;
    }
}

TEST_F(Pipeline, FacteurDAjustementSelonLeBlocAffiché) {
    // The expected factor is 24 over a size plus the largest radius. The size is the longest edge
    // for one cell or for 0, and 0.75 of the longest extent for two or three, with b doubled for
    // two and a and b for three. For four, the cube of edge 9 gives 1.75 x 9 = 15.75.
    struct Cas { float a, b, c; int nb_mail; float dmax; float rapport; };
    const Cas cas[] = {
        {9, 9, 9, 1, 0, 24.0f / 9},
        {9, 9, 9, 2, 0, 24.0f / 13.5f},
        {9, 9, 9, 3, 0, 24.0f / 13.5f},
        {9, 9, 9, 4, 0, 24.0f / 15.75f},
        {9, 9, 9, 0, 0, 24.0f / 9},
        {3, 6, 9, 2, 0, 24.0f / 6.75f},    // max(9, 6) = 9
        {6, 6, 9, 2, 0, 24.0f / 9.0f},     // max(9, 12) = 12
        {6, 7, 9, 3, 0, 24.0f / 10.5f},    // max(9, 12, 14) = 14
        {2, 2, 20, 3, 0, 24.0f / 15.0f},   // flat cell: c stays the largest
        {9, 9, 9, 1, 1.5f, 24.0f / 10.5f}, // largest drawn radius added
    };
    for (const Cas& k : cas) {
        a = k.a; b = k.b; c = k.c;
        nb_mail = k.nb_mail;
        nbato_motif = 3;
        // The largest radius sits in the middle entry, so taking the first or the last one instead
        // of the maximum would fail.
        diam[1] = 0.5f * k.dmax;
        diam[2] = k.dmax;
        diam[3] = 0.25f * k.dmax;
        diam[4] = 100.0f;  // beyond nbato_motif: not read
        CalculRapport();
        EXPECT_FLOAT_EQ(rapport, k.rapport) << k.a << " " << k.b << " " << k.c << " nb_mail " << k.nb_mail;
        EXPECT_FLOAT_EQ(CoefLargLiai, std::min({k.a, k.b, k.c}) / 3.0f);
    }
}

TEST_F(Pipeline, CorrespondanceÉcranEtSonArrondi) {
    zoom = 100;  // cte = 100 x 0.01 x 2048 / 128 = 16
    calc_param_ecran();
    EXPECT_EQ(cte, 16.0f);
    EXPECT_EQ(x0, 1024.0f);
    EXPECT_EQ(y0, 718.0f);
    EXPECT_EQ(ymax, 1436);
    struct Cas { float xp, yp; int xec, yec; };
    const Cas cas[] = {
        {0, 0, 1024, 718},
        {1, 1, 1040, 702},
        {-1, -1, 1008, 734},
        {0.03125f, 0.03125f, 1025, 717},    // exactly half a pixel: rounds up
        {-0.03125f, -0.03125f, 1024, 718},  // minus half a pixel: rounds up too
        {0.0624f, -0.0624f, 1025, 719},
        {-70, 50, -96, -82},                // no clipping
    };
    for (const Cas& k : cas) {
        std::int32_t xe, ye;
        // The vertical value fits a rounding done before the flip: yp = 0.03125 gives 718.5,
        // rounded up to 719, and 1436 - 719 = 717. Rounding after the flip would give 718.
        projection_a_ecran(k.xp, k.yp, &xe, &ye);
        EXPECT_EQ(xe, k.xec) << k.xp;
        EXPECT_EQ(ye, k.yec) << k.yp;
    }
    // Another target: the scale takes the right edge, not the width.
    calc_param_imprim(0, 4000, 0, 3000);
    EXPECT_EQ(x0, 2000.0f);
    EXPECT_EQ(y0, 1500.0f);
    EXPECT_EQ(ymax, 3000);
    EXPECT_FLOAT_EQ(cte, 31.25f);
    // Arguments run left, right, top, bottom. The height is 3051 - 50 = 3001 and its half is
    // truncated to 1500, while cte is taken from the right edge 4101 and not from the width 4001.
    calc_param_imprim(100, 4101, 50, 3051);
    EXPECT_EQ(x0, 2000.0f);  // (4101 - 100) / 2 truncated
    EXPECT_EQ(ymax, 3001);
    EXPECT_EQ(y0, 1500.0f);
    EXPECT_FLOAT_EQ(cte, 4101 / 128.0f);
}

TEST_F(Pipeline, ÉcranVersProjectionInverseLaCorrespondance) {
    poser_maille({RES_HEXAGONAL_P, 3.21f, 3.21f, 5.21f, 90, 90, 120});
    poser_motif();
    nb_mail = 3;
    phi = 33;
    teta = -41;
    chaine_complete();
    // The shifts are set after the chain because they move the window over the bitmap, not the
    // atoms in it: xec and yec stay valid.
    HTrans = 37;
    VTrans = -21;
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        float xp, yp;
        // Position in the drawing window, which shows the bitmap from
        // (x2fen1/4 - HTrans, y2fen1/4 - VTrans).
        ASSERT_EQ(ecran_a_projection(atom[i].xec - (x2fen1 / 4 - HTrans), atom[i].yec - (y2fen1 / 4 - VTrans), &xp, &yp), 1);
        // A pixel is up to half a unit away from the exact point, and dividing by cte turns that
        // into projection units. The added 1e-5 covers float rounding.
        EXPECT_LE(std::fabs(xp - atom[i].xp), 0.5 / cte + 1e-5) << i;
        EXPECT_LE(std::fabs(yp - atom[i].yp), 0.5 / cte + 1e-5) << i;
    }
}

TEST_F(Pipeline, ZoomÀZéroDessineAuCentreSansValeurInverse) {
    poser_maille({RES_CUBIQUE_F, 5.64f, 5.64f, 5.64f, 90, 90, 90});
    poser_motif();
    // A zero zoom makes cte zero, so all points land on the centre and the inverse would have to
    // divide by zero. ecran_a_projection() must return 0 and store the finite marker instead.
    zoompos = 0;
    chaine_complete();
    EXPECT_EQ(zoom, 0);
    EXPECT_EQ(cte, 0.0f);
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        EXPECT_EQ(atom[i].xec, x2fen1 / 2);
        EXPECT_EQ(atom[i].yec, y2fen1 - y2fen1 / 2);
    }
    float xp = 0, yp = 0;
    EXPECT_EQ(ecran_a_projection(x2fen1 / 4, y2fen1 / 4, &xp, &yp), 0);
    EXPECT_EQ(xp, ECRAN_SANS_VALEUR);
    EXPECT_EQ(yp, ECRAN_SANS_VALEUR);
    EXPECT_TRUE(std::isfinite(xp));
}

TEST_F(Pipeline, SeulsLesAtomesAffichésRecoiventDesPixels) {
    poser_maille({RES_CUBIQUE_P, 4, 4, 4, 90, 90, 90});
    poser_motif();
    chaine_complete();
    // The marker is far outside the bitmap, so a value that changed proves a write. The test works
    // in both directions: displayed atoms must lose it, the others must keep it.
    for (int i = 1; i <= nb_atomax; ++i) atom[i].xec = atom[i].yec = -12345;
    maj_coord_ecran();
    for (int i = 1; i <= nb_atomax; ++i) {
        bool affiche = atom[i].samaille <= nb_mail;
        EXPECT_EQ(atom[i].xec != -12345, affiche) << i;
    }
}

TEST_F(Pipeline, TriParProfondeurEgalitésDépartagéesParLeType) {
    nb_atomax = 6;
    raj_ato = 0;
    // Entry 0 is padding, since atoms and ranks are numbered from 1.
    const float dists[] = {0, 5.0f, 5.0f, 2.0f, 5.0f, 2.0f, 9.0f};
    const int typs[] = {0, 1, 3, 1, 2, 4, 1};
    for (int i = 1; i <= 6; ++i) {
        atom[i].dist = dists[i];
        atom[i].typ = typs[i];
    }
    maj_rang();
    // Depth 2: typ 4 (atom 5) before typ 1 (atom 3); depth 5: typ 3, 2, 1.
    const int attendu[] = {0, 5, 3, 2, 4, 1, 6};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(rang[n], attendu[n]) << n;
}

TEST_F(Pipeline, TriParProfondeurSurUneListePleineAvecDoublons) {
    nb_atomax = NB_MAX_ATOM;
    raj_ato = 0;
    unsigned graine = 12345;
    for (int i = 1; i <= NB_MAX_ATOM; ++i) {
        graine = graine * 1103515245u + 12345u;
        atom[i].dist = static_cast<float>((graine >> 16) % 40) * 0.25f;  // many equal depths
        atom[i].typ = 1 + static_cast<int>((graine >> 8) % 5);
    }
    maj_rang();
    std::vector<int> vus(rang + 1, rang + NB_MAX_ATOM + 1);
    for (int n = 1; n < NB_MAX_ATOM; ++n) ASSERT_LE(cle_profondeur(rang[n]), cle_profondeur(rang[n + 1])) << n;
    std::sort(vus.begin(), vus.end());
    for (int n = 0; n < NB_MAX_ATOM; ++n) ASSERT_EQ(vus[n], n + 1);
    // The order, ties between different atoms included, is the one the
    // quicksort on the atom table gives (the order the drawing has always
    // painted in).
    const std::vector<int> ordre(rang + 1, rang + NB_MAX_ATOM + 1);
    for (int i = 1; i <= NB_MAX_ATOM; ++i) rang[i] = i;
    trirapide(rang, 1, NB_MAX_ATOM);
    ASSERT_TRUE(std::equal(ordre.begin(), ordre.end(), rang + 1));
    // Sorting a part only touches that part.
    for (int i = 1; i <= 10; ++i) rang[i] = 11 - i;
    trirapide(rang, 3, 3);
    EXPECT_EQ(rang[3], 8);
    EXPECT_EQ(rang[2], 9);
}

TEST_F(Pipeline, ParamètresSansMailleNeProduisentNiNaNNiDivisionParZéro) {
    // Such cells are refused when confirmed; a file could still bring one.
    const MailleEssai cas[] = {
        {RES_MONOCLINIQUE_P, 3, 4, 5, 90, 90, 180},
        {RES_TRICLINIQUE_P, 3, 4, 5, 30, 60, 100},
        {RES_TRICLINIQUE_P, 3, 4, 5, 180, 180, 180},
    };
    for (const MailleEssai& m : cas) {
        poser_maille(m);
        poser_motif();
        chaine_complete();
        EXPECT_TRUE(std::isfinite(volume));
        EXPECT_TRUE(std::isfinite(cosGamE));
        EXPECT_TRUE(std::isfinite(sinGamE));
        for (int i = 1; i <= nb_atomax; ++i) {
            EXPECT_TRUE(std::isfinite(atom[i].xc) && std::isfinite(atom[i].dist)) << i;
        }
    }
}

}  // namespace
