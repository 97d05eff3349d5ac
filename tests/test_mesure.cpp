// Measurements: the interatomic distance, the angle and the interplanar
// distance against an independent metric tensor, for cells of every shape;
// the reticular density against the textbook values and against the plane
// lattice found by enumerating the nodes of a plane, for the fourteen
// lattices; the packing fraction, atoms per cell and R+/R- of small motifs.
// The commands on the real menu are tested in test_mesure_menu.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <cmath>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "TEXTE.h"
#include "VISU2.h"

namespace {

class Mesure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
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

// The metric tensor G_ij = a_i·a_j of a cell.
void metrique(double la, double lb, double lc, int al, int be, int ga, double G[3][3]) {
    const double pi = std::acos(-1.0);
    const double ca = std::cos(al * pi / 180), cb = std::cos(be * pi / 180), cg = std::cos(ga * pi / 180);
    const double M[3][3] = {{la * la, la * lb * cg, la * lc * cb},
                            {la * lb * cg, lb * lb, lb * lc * ca},
                            {la * lc * cb, lb * lc * ca, lc * lc}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) G[i][j] = M[i][j];
}

double produit(const double G[3][3], const double u[3], const double v[3]) {
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += u[i] * G[i][j] * v[j];
    return s;
}

struct MailleEssai {
    int reseau;
    float a, b, c;
    int alpha, beta, gamma;
};

// A cell of each of the fourteen lattices, with lengths and angles that
// keep nothing accidentally equal where the lattice leaves them free.
const MailleEssai MAILLES[] = {
    {RES_CUBIQUE_P, 4.0f, 4.0f, 4.0f, 90, 90, 90},
    {RES_CUBIQUE_I, 3.3f, 3.3f, 3.3f, 90, 90, 90},
    {RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, 90, 90, 90},
    {RES_QUADRATIQUE_P, 4.0f, 4.0f, 6.5f, 90, 90, 90},
    {RES_QUADRATIQUE_I, 3.5f, 3.5f, 7.0f, 90, 90, 90},
    {RES_HEXAGONAL_P, 3.209f, 3.209f, 5.211f, 90, 90, 120},
    {RES_RHOMBOEDRIQUE_P, 5.0f, 5.0f, 5.0f, 70, 70, 70},
    {RES_ORTHORHOMBIQUE_P, 3.0f, 5.0f, 7.0f, 90, 90, 90},
    {RES_ORTHORHOMBIQUE_C, 3.0f, 5.0f, 7.0f, 90, 90, 90},
    {RES_ORTHORHOMBIQUE_I, 3.0f, 5.0f, 7.0f, 90, 90, 90},
    {RES_ORTHORHOMBIQUE_F, 3.0f, 5.0f, 7.0f, 90, 90, 90},
    {RES_MONOCLINIQUE_P, 4.0f, 5.0f, 6.0f, 90, 90, 70},
    {RES_MONOCLINIQUE_C, 4.0f, 5.0f, 6.0f, 90, 90, 70},
    {RES_TRICLINIQUE_P, 5.0f, 6.0f, 7.0f, 80, 95, 105},
};

void installer(const MailleEssai& m) {
    Set_Mode_Reseau(m.reseau);
    a = m.a;
    b = m.b;
    c = m.c;
    Alpha = m.alpha;
    Beta = m.beta;
    Gamma = m.gamma;
    calc_param_cartesien();
}

const int INDICES[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1},  {1, 1, 0},  {1, -1, 0}, {0, 1, 1},
                          {1, 1, 1}, {-1, 1, 1}, {2, 0, 0}, {-1, 2, 1}, {2, -1, 3}, {0, -2, 2}};

TEST_F(Mesure, DistanceInterreticulaireSuitLaMetriqueReciproque) {
    // Textbook values: cubic a = 4.
    installer(MAILLES[0]);
    EXPECT_NEAR(dist_ret(1, 1, 0), 2.828, 5e-4);
    EXPECT_NEAR(dist_ret(1, 1, 1), 2.309, 5e-4);
    EXPECT_NEAR(dist_ret(-2, 0, 0), 2.0, 1e-5);
    EXPECT_EQ(dist_ret(0, 0, 0), 0.0f);
    // Every cell: 1/d² = hᵀ G⁻¹ h, G⁻¹ the inverse of the metric tensor.
    for (const MailleEssai& m : MAILLES) {
        installer(m);
        double G[3][3];
        metrique(m.a, m.b, m.c, m.alpha, m.beta, m.gamma, G);
        const double det = G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1])
                           - G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0])
                           + G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]);
        double inv[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
                inv[i][j] = (G[i1][j1] * G[i2][j2] - G[i1][j2] * G[i2][j1]) / det;
            }
        for (const auto& hkl : INDICES) {
            const double v[3] = {(double)hkl[0], (double)hkl[1], (double)hkl[2]};
            const double attendu = 1.0 / std::sqrt(produit(inv, v, v));
            EXPECT_NEAR(dist_ret(hkl[0], hkl[1], hkl[2]), attendu, 1e-4 * attendu)
                << m.reseau << " (" << hkl[0] << " " << hkl[1] << " " << hkl[2] << ")";
        }
    }
}

TEST_F(Mesure, DensiteReticulaireCompteLesNoeudsDesMaillesCentrees) {
    const double A = 3.615;  // Cu, cubic F
    installer(MAILLES[2]);
    EXPECT_NEAR(dens_ret(1, 0, 0), 2 / (A * A), 1e-4);
    EXPECT_NEAR(dens_ret(1, 1, 0), std::sqrt(2.0) / (A * A), 1e-4);
    EXPECT_NEAR(dens_ret(1, 1, 1), 4 / (std::sqrt(3.0) * A * A), 1e-4);
    EXPECT_NEAR(dens_ret(-2, 0, 0), 2 / (A * A), 1e-4);  // the same planes as (1 0 0)
    installer(MAILLES[1]);  // cubic I, a = 3.3
    EXPECT_NEAR(dens_ret(1, 1, 0), std::sqrt(2.0) / (3.3 * 3.3), 1e-4);
    EXPECT_NEAR(dens_ret(1, 0, 0), 1 / (3.3 * 3.3), 1e-4);
    EXPECT_EQ(dens_ret(0, 0, 0), 0.0f);
}

// The nodes of a lattice in half cell units: every whole (X Y Z) / 2 whose
// parities are those of a corner or of a centring node.
bool est_noeud(char centrage, int X, int Y, int Z) {
    const int px = X & 1, py = Y & 1, pz = Z & 1;
    if (px == 0 && py == 0 && pz == 0) return true;
    switch (centrage) {
        case 'I': return px == 1 && py == 1 && pz == 1;
        case 'C': return px == 1 && py == 1 && pz == 0;
        case 'A': return px == 0 && py == 1 && pz == 1;
        case 'F': return px + py + pz == 2;
        default: return false;
    }
}

// Nodes per unit area of the lattice plane through the origin normal to
// (h k l), found by enumeration: the two shortest independent nodes of the
// plane span its plane lattice, whose cell area is then |v1 × v2|.
double densite_par_enumeration(const MailleEssai& m, int h, int k, int l) {
    double G[3][3];
    metrique(m.a, m.b, m.c, m.alpha, m.beta, m.gamma, G);
    const char centrage = LettreCentrage(m.reseau);
    const int N = 16;  // ±8 cells
    std::vector<std::array<int, 3>> plan;
    for (int X = -N; X <= N; ++X)
        for (int Y = -N; Y <= N; ++Y)
            for (int Z = -N; Z <= N; ++Z)
                if ((X || Y || Z) && h * X + k * Y + l * Z == 0 && est_noeud(centrage, X, Y, Z))
                    plan.push_back({X, Y, Z});
    auto longueur2 = [&](const std::array<int, 3>& p) {
        const double u[3] = {p[0] / 2.0, p[1] / 2.0, p[2] / 2.0};
        return produit(G, u, u);
    };
    std::sort(plan.begin(), plan.end(), [&](const auto& p, const auto& q) { return longueur2(p) < longueur2(q); });
    const auto& v1 = plan.at(0);
    for (const auto& v2 : plan) {
        const long long cx = (long long)v1[1] * v2[2] - (long long)v1[2] * v2[1];
        const long long cy = (long long)v1[2] * v2[0] - (long long)v1[0] * v2[2];
        const long long cz = (long long)v1[0] * v2[1] - (long long)v1[1] * v2[0];
        if (cx == 0 && cy == 0 && cz == 0) continue;
        const double u[3] = {v1[0] / 2.0, v1[1] / 2.0, v1[2] / 2.0};
        const double w[3] = {v2[0] / 2.0, v2[1] / 2.0, v2[2] / 2.0};
        const double aire2 = produit(G, u, u) * produit(G, w, w) - produit(G, u, w) * produit(G, u, w);
        return 1.0 / std::sqrt(aire2);
    }
    return 0.0;
}

TEST_F(Mesure, DensiteReticulaireEgaleLeComptageDesNoeudsDuPlan) {
    for (const MailleEssai& m : MAILLES) {
        installer(m);
        for (const auto& hkl : INDICES) {
            const double attendu = densite_par_enumeration(m, hkl[0], hkl[1], hkl[2]);
            EXPECT_NEAR(dens_ret(hkl[0], hkl[1], hkl[2]), attendu, 2e-4 * attendu)
                << "réseau " << m.reseau << " (" << hkl[0] << " " << hkl[1] << " " << hkl[2] << ")";
        }
    }
}

void placer(int i, double x, double y, double z) {
    atom[i].xr = (float)x;
    atom[i].yr = (float)y;
    atom[i].zr = (float)z;
}

std::string texte_formate(int numero, double valeur) {
    char t[400];
    FormaterTexte(t, sizeof t, chaine(numero).c_str(), valeur);
    return t;
}

struct CasAngle {
    MailleEssai maille;
    double p1[3], p2[3], p3[3];
    const char* attendu;  // the box's value as shown, or nullptr: from the metric
};

TEST_F(Mesure, AngleAuDeuxiemeAtomeSuitLaMetriqueEtResteDefini) {
    const MailleEssai cubique4 = MAILLES[0], hexagonale = MAILLES[5], cuivre = MAILLES[2];
    const CasAngle cas[] = {
        {hexagonale, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, "120.000"},
        {cubique4, {0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, "180.000"},  // x is exactly -1
        {cuivre, {-1, -1, 0}, {0, 0, 0}, {0.5, 0.5, 0}, "180.000"},
        // Straight angles whose cosine rounds below -1.
        {cuivre, {-1, 0, 0}, {0, 0, 0}, {0.5, 0, 0}, "180.000"},
        {hexagonale, {-1, -1, 0}, {0, 0, 0}, {0.5, 0.5, 0}, "180.000"},
        {MAILLES[6], {-1, -1, -1}, {0, 0, 0}, {0.5, 0.5, 0.5}, "180.000"},
        {cubique4, {1, 0, 0}, {0, 0, 0}, {1, 0, 0.0}, "0.000"},     // atoms 1 and 3 at one place
        {cubique4, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, "90.000"},
        {cubique4, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, nullptr},
        {MAILLES[13], {0.1, 0.2, 0.3}, {0.6, -0.2, 0.9}, {-0.4, 1, 0}, nullptr},  // triclinic
        {MAILLES[6], {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, "70.000"},                  // rhombohedral α
        {MAILLES[12], {0.5, 0.5, 0}, {0, 0, 0}, {0, 0, 1}, "90.000"},            // monoclinic C
    };
    for (const CasAngle& k : cas) {
        installer(k.maille);
        placer(1, k.p1[0], k.p1[1], k.p1[2]);
        placer(2, k.p2[0], k.p2[1], k.p2[2]);
        placer(3, k.p3[0], k.p3[1], k.p3[2]);
        double G[3][3];
        const MailleEssai& m = k.maille;
        metrique(m.a, m.b, m.c, m.alpha, m.beta, m.gamma, G);
        const double u[3] = {k.p1[0] - k.p2[0], k.p1[1] - k.p2[1], k.p1[2] - k.p2[2]};
        const double v[3] = {k.p3[0] - k.p2[0], k.p3[1] - k.p2[1], k.p3[2] - k.p2[2]};
        double cosinus = produit(G, u, v) / std::sqrt(produit(G, u, u) * produit(G, v, v));
        cosinus = std::fmax(-1.0, std::fmin(1.0, cosinus));
        const double degres = std::acos(cosinus) * 180 / std::acos(-1.0);

        float angle = -1;
        ASSERT_EQ(calc_angle_ato(1, 2, 3, &angle), 1);
        EXPECT_NEAR(angle, degres, 0.05) << m.reseau;
        PfTestViderJournal();
        const std::int32_t liste[4] = {0, 1, 2, 3};
        angle_ato(liste);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        const PfBoiteJournal& boite = PfTestJournal()[0];
        if (k.attendu) {
            EXPECT_EQ(boite.texte, "L'angle est : " + std::string(k.attendu) + "°");
        }
        EXPECT_EQ(boite.texte.find("nan"), std::string::npos) << boite.texte;
        EXPECT_EQ(boite.titre, "Information");
        EXPECT_EQ(boite.style, PF_MB_OK | PF_MB_TACHE_MODALE);
    }
}

TEST_F(Mesure, AngleAuSommetConfonduAvecUnAutreAtomeEstRefuse) {
    installer(MAILLES[0]);
    placer(1, 0.5, 0.5, 0.5);
    placer(2, 0.5, 0.5, 0.5);
    placer(3, 1, 0, 0);
    float angle = 12345;
    EXPECT_EQ(calc_angle_ato(1, 2, 3, &angle), 0);
    EXPECT_EQ(calc_angle_ato(3, 2, 1, &angle), 0);
    EXPECT_EQ(angle, 12345);
    const std::int32_t liste[4] = {0, 3, 1, 2};
    angle_ato(liste);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3200));
    EXPECT_EQ(PfTestJournal()[0].style, STYLE_REFUS);
    EXPECT_EQ(PfTestJournal()[0].titre, "");
}

// A motif entry of a typed atom.
void entree(int i, double x, double y, double z, float rayon, const char* nat) {
    motif[i].xr = (float)x;
    motif[i].yr = (float)y;
    motif[i].zr = (float)z;
    motif[i].rayon = rayon;
    std::snprintf(motif[i].nat, sizeof motif[i].nat, "%s", nat);
}

// The typed atoms of the cell are set; the centring copies follow them as
// the construction makes them.
void centrer(const MailleEssai& m, int nbato) {
    installer(m);
    nbato_motif = nbato;
    raj_ato_motif = 0;
    complete_motif(mode_reseau);
}

TEST_F(Mesure, CompaciteEtAtomesParMailleDesMaillesCentrees) {
    const double A = 3.615, pi = std::acos(-1.0);
    // Copper: one atom of radius a√2/4 per node of the cubic F lattice.
    entree(1, 0, 0, 0, (float)(A * std::sqrt(2.0) / 4), "Cu");
    centrer(MAILLES[2], 1);
    EXPECT_EQ(nb_atome_maille(), 4);
    EXPECT_NEAR(compacite(), pi / (3 * std::sqrt(2.0)), 1e-5);
    aff_compacite();
    aff_nb_atome_maille();
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{"La compacité est : 0.740",
                                                           "Nombre d'atomes par maille : 4"}));
    // Iron: cubic I, r = a√3/4, two atoms per cell.
    entree(1, 0, 0, 0, (float)(2.866 * std::sqrt(3.0) / 4), "Fe");
    MailleEssai fer = MAILLES[1];
    fer.a = fer.b = fer.c = 2.866f;
    centrer(fer, 1);
    EXPECT_EQ(nb_atome_maille(), 2);
    EXPECT_NEAR(compacite(), pi * std::sqrt(3.0) / 8, 1e-5);
    // A fictitious atom among two real ones on cubic I: it has no centring
    // copy and is not counted; its volume is not in the packing fraction.
    entree(1, 0, 0, 0, 1.0f, "Na");
    entree(2, 0.5, 0, 0, 1.5f, "Cl");
    entree(3, 0.25, 0.25, 0.25, 0.5f, "FICT");
    centrer(fer, 3);
    EXPECT_EQ(raj_ato_motif, 2);
    EXPECT_EQ(nb_atome_maille(), 4);
    const double V = 2.866 * 2.866 * 2.866;
    EXPECT_NEAR(compacite(), 4 * pi / 3 * 2 * (1.0 + 1.5 * 1.5 * 1.5) / V, 1e-4);
    // "FICT" exactly: a longer name is an ordinary atom.
    entree(3, 0.25, 0.25, 0.25, 0.5f, "FICTX");
    centrer(fer, 3);
    EXPECT_EQ(nb_atome_maille(), 6);
}

struct CasRapport {
    float rayons[3];
    const char* nats[3];
    int nb;
    double attendu;
};

TEST_F(Mesure, RapportDesRayonsExtremesSaisisFictifsCompris) {
    const CasRapport cas[] = {
        {{1.02f, 1.81f}, {"Na", "Cl"}, 2, 1.02 / 1.81},
        {{1.0f, 2.0f, 0.5f}, {"Na", "Cl", "FICT"}, 3, 0.25},  // the fictitious radius counts
        {{25.0f, 50.0f}, {"K", "I"}, 2, 0.5},                  // radii above 20
        {{0.102f, 0.181f}, {"Na", "Cl"}, 2, 0.102 / 0.181},    // in nanometres
        {{1.5f}, {"Cu"}, 1, 1.0},
    };
    for (const CasRapport& k : cas) {
        for (int i = 0; i < k.nb; ++i) entree(i + 1, 0.1 * i, 0, 0, k.rayons[i], k.nats[i]);
        centrer(MAILLES[2], k.nb);  // the centring copies are not entered radii
        motif[nbato_motif + 1].rayon = 0.01f;
        EXPECT_NEAR(rapport_rayons(), k.attendu, 1e-6) << k.rayons[0];
        drap_saisie = 1;
        nb_mail = 1;
        drap_rel = 0;
        PfTestViderJournal();
        Rplus_sur_Rmoins();
        EXPECT_EQ(textes_journal(), std::vector<std::string>{texte_formate(3010, k.attendu)});
    }
}

}  // namespace
