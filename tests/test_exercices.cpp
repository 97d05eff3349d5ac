// The exercises' questions on a centred cell (copper, cubic F), an oblique
// one (a triclinic structure) and a hexagonal one (magnesium): for each
// kind, a right answer accepted, a multiple or the opposite accepted where
// it names the same plane or row, a wrong one refused with the hint of the
// method, an unreadable one costing no try; and the answer the program shows
// equal to a computation written here (the metric tensor, brute-force
// counts over the nodes and the atoms of the crystal). Then the random
// questions, the reading of a sheet and of a results file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "MESSAGES.h"
#include "PLAN2.h"
#include "SITE3.h"
#include "TEXTE.h"
#include "test_winmain3_outils.h"

namespace {

std::string chaine_no(int numero) {
    char t[1024];
    PfChargerChaine(numero, t, sizeof t);
    return t;
}

// ---------------------------------------------------------------- the structures

struct Maille {
    const char* nom;
    int reseau;
    float a, b, c;
    int alpha, beta, gamma;
    char centrage;  // the nodes this test counts: P, I, F
    std::vector<AtomeMotif> motif;
};

const Maille CUIVRE = {"cuivre", RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, 90, 90, 90, 'F', {{0, 0, 0, 1.28f, "Cu"}}};
const Maille TRICLINIQUE = {"triclinique", RES_TRICLINIQUE_P, 4.0f, 5.0f, 6.0f, 80, 95, 105, 'P',
                            {{0, 0, 0, 1.0f, "Si"}, {0.3f, 0.4f, 0.2f, 0.6f, "O"}}};
const Maille MAGNESIUM = {"magnésium", RES_HEXAGONAL_P, 3.209f, 3.209f, 5.211f, 90, 90, 120, 'P',
                          {{0, 0, 0, 1.6f, "Mg"}, {0.333f, 0.667f, 0.5f, 1.6f, "Mg"}}};

void Construire(const Maille& m) {
    n_res = m.reseau;
    Set_param(n_res, nom_reseau);
    drap_rel = 0;
    a = m.a;
    b = m.b;
    c = m.c;
    Alpha = m.alpha;
    Beta = m.beta;
    Gamma = m.gamma;
    nbato_motif = (int)m.motif.size();
    raj_ato_motif = 0;
    for (int i = 1; i <= nbato_motif; ++i) {
        const AtomeMotif& x = m.motif[(size_t)i - 1];
        motif[i].xr = x.x;
        motif[i].yr = x.y;
        motif[i].zr = x.z;
        motif[i].rayon = x.rayon;
        std::strcpy(motif[i].nat, x.nat);
        // Atoms of one type alike (one colour), as the symmetry takes them.
        motif[i].coul = i - 1;
        for (int j = 1; j < i; ++j)
            if (std::strcmp(motif[j].nat, x.nat) == 0) motif[i].coul = motif[j].coul;
    }
    DessinerUneMaille(15, 25);
    InitLeMenu(0);
    Pomper();
}

// ---------------------------------------------------------------- independent geometry

struct Metrique {
    double G[3][3], Ginv[3][3], V;
};
Metrique metrique(const Maille& m) {
    const double r = M_PI / 180.0;
    const double ca = std::cos(m.alpha * r), cb = std::cos(m.beta * r), cg = std::cos(m.gamma * r);
    Metrique x{};
    const double A = m.a, B = m.b, C = m.c;
    const double G[3][3] = {{A * A, A * B * cg, A * C * cb}, {A * B * cg, B * B, B * C * ca}, {A * C * cb, B * C * ca, C * C}};
    double det = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) x.G[i][j] = G[i][j];
    det = G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1]) - G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0]) +
          G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            x.Ginv[i][j] = (G[i1][j1] * G[i2][j2] - G[i1][j2] * G[i2][j1]) / det;
        }
    x.V = std::sqrt(det);
    return x;
}
double forme(const double M[3][3], const double u[3], const double v[3]) {
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += u[i] * M[i][j] * v[j];
    return s;
}
double longueur(const Metrique& g, const double v[3]) { return std::sqrt(forme(g.G, v, v)); }
double dhkl(const Metrique& g, int h_, int k_, int l_) {
    const double x[3] = {(double)h_, (double)k_, (double)l_};
    return 1.0 / std::sqrt(forme(g.Ginv, x, x));
}

std::vector<std::array<double, 3>> centrages(char c) {
    if (c == 'I') return {{0, 0, 0}, {.5, .5, .5}};
    if (c == 'F') return {{0, 0, 0}, {0, .5, .5}, {.5, 0, .5}, {.5, .5, 0}};
    return {{0, 0, 0}};
}

// Lattice nodes with each coordinate in [-n, n].
std::vector<std::array<double, 3>> noeuds(char centrage, int n) {
    std::vector<std::array<double, 3>> r;
    for (const auto& t : centrages(centrage))
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j)
                for (int k2 = -n; k2 <= n; ++k2) r.push_back({i + t[0], j + t[1], k2 + t[2]});
    return r;
}

// Nodes per area of the planes (h k l): the nodes per cell over the volume,
// times the spacing of the node planes, the smallest positive h x + k y + l z
// over the nodes times d(hkl) of the coprime indices.
double densite(const Maille& m, int h_, int k_, int l_) {
    const Metrique g = metrique(m);
    double smin = 1e9;
    for (const auto& x : noeuds(m.centrage, 2)) {
        const double s = h_ * x[0] + k_ * x[1] + l_ * x[2];
        if (s > 1e-9 && s < smin) smin = s;
    }
    return centrages(m.centrage).size() / g.V * smin * dhkl(g, h_, k_, l_);
}

// The shortest node vector along [u v w].
double periode(const Maille& m, int u_, int v_, int w_) {
    const Metrique g = metrique(m);
    double best = 1e9;
    for (const auto& x : noeuds(m.centrage, 3)) {
        const double cx = x[1] * w_ - x[2] * v_, cy = x[2] * u_ - x[0] * w_, cz = x[0] * v_ - x[1] * u_;
        if (std::fabs(cx) + std::fabs(cy) + std::fabs(cz) > 1e-9) continue;
        const double d[3] = {x[0], x[1], x[2]};
        const double L = longueur(g, d);
        if (L > 1e-9 && L < best) best = L;
    }
    return best;
}

// Every atom place of the crystal around the cell: motif and centring copies, translated.
struct Place {
    double x[3];
    float rayon;
};
std::vector<Place> places(const Maille& m) {
    std::vector<Place> r;
    for (const AtomeMotif& at : m.motif)
        for (const auto& t : centrages(m.centrage))
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j)
                    for (int k2 = -2; k2 <= 2; ++k2)
                        r.push_back({{at.x + t[0] + i, at.y + t[1] + j, at.z + t[2] + k2}, at.rayon});
    return r;
}

// Atoms per cell: every place in [0, 1]^3 counted for its share of the cell
// (a half for each coordinate on a face).
double atomes_par_maille(const Maille& m, double* volume_atomes) {
    double z = 0;
    *volume_atomes = 0;
    for (const Place& p : places(m)) {
        double part = 1;
        for (double x : p.x) {
            if (x < -1e-6 || x > 1 + 1e-6) part = 0;
            else if (std::fabs(x) < 1e-6 || std::fabs(x - 1) < 1e-6) part *= 0.5;
        }
        z += part;
        *volume_atomes += part * 4.0 / 3.0 * M_PI * p.rayon * p.rayon * p.rayon;
    }
    return z;
}

// First neighbours of the place p: their number and distance (the shell is
// the program's: the nearest distance plus TOLERANCE_VOISIN).
int voisins(const Maille& m, const double p[3], double* d1) {
    const Metrique g = metrique(m);
    std::vector<double> d;
    for (const Place& q : places(m)) {
        const double v[3] = {q.x[0] - p[0], q.x[1] - p[1], q.x[2] - p[2]};
        const double L = longueur(g, v);
        if (L > 1e-4) d.push_back(L);
    }
    *d1 = *std::min_element(d.begin(), d.end());
    int n = 0;
    for (double x : d) n += x <= *d1 + TOLERANCE_VOISIN;
    return n;
}

double angle(const Maille& m, const double p1[3], const double p2[3], const double p3[3]) {
    const Metrique g = metrique(m);
    const double u[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]}, v[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    return std::acos(forme(g.G, u, v) / (longueur(g, u) * longueur(g, v))) * 180.0 / M_PI;
}

double distance(const Maille& m, const double p[3], const double q[3]) {
    const double v[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    return longueur(metrique(m), v);
}

// A decimal comma, as a French student types it.
std::string virgule(double v, int decimales = 3) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*f", decimales, v);
    std::string s = t;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

Exercice question(GenreExercice g, std::vector<int> x = {}, std::vector<std::vector<float>> pos = {}) {
    Exercice e;
    e.genre = g;
    for (size_t i = 0; i < x.size() && i < 3; ++i) e.indices[i] = x[i];
    if (x.size() == 4) e.t = x[3];
    e.nb_atomes = (int)pos.size();
    for (size_t i = 0; i < pos.size(); ++i)
        for (int j = 0; j < 3; ++j) e.positions[i][j] = pos[i][(size_t)j];
    return e;
}

// ---------------------------------------------------------------- the table of cases

struct Cas {
    const Maille* maille;
    Exercice exercice;
    double attendu;                    // the independent value (numeric kinds, counts)
    std::vector<std::string> justes;   // accepted (right, multiples, opposite, other forms)
    std::vector<std::string> fausses;  // refused
    int methode;                       // string of the hint's method
};

std::vector<Cas> Table() {
    std::vector<Cas> t;
    auto num = [&](const Maille* m, Exercice e, double v, int methode, const std::string& unite) {
        t.push_back({m, e, v, {virgule(v), virgule(v * 1.004) + unite, std::to_string(v)}, {virgule(v * 1.05), virgule(v * 0.5) + unite}, methode});
    };
    for (const Maille* m : {&CUIVRE, &TRICLINIQUE, &MAGNESIUM}) {
        const Metrique g = metrique(*m);
        // Planes: the indices, a multiple and the opposite name the drawn plane.
        t.push_back({m, question(EX_PLAN, {1, 1, 1, 1}), 0, {"1 1 1", "(2 2 2)", "-1 -1 -1", "[111]"}, {"1 1 0", "0 0 0"}, 3752});
        t.push_back({m, question(EX_PLAN, {2, 2, 0, 2}), 0, {"(1 1 0)", "-3 -3 0", "1,1,0"}, {"1 -1 0", "2 2 1"}, 3752});
        // Rows between two nodes.
        t.push_back({m, question(EX_RANGEE, {}, {{0, 0, 0}, {1, 1, 0}}), 0, {"1 1 0", "[-1 -1 0]", "2 2 0"}, {"1 0 0", "1 -1 0"}, 3753});
        t.push_back({m, question(EX_RANGEE, {}, {{1, 0, 1}, {0, 1, 0}}), 0, {"1 -1 1", "-1 1 -1"}, {"1 1 1"}, 3753});
        const int dh = m == &CUIVRE ? 3754 : (m == &MAGNESIUM ? 3755 : 3756);
        num(m, question(EX_DHKL, {1, 1, 1}), dhkl(g, 1, 1, 1), dh, " Å");
        num(m, question(EX_DHKL, {1, -1, 0}), dhkl(g, 1, -1, 0), dh, "Å");
        num(m, question(EX_DHKL, {0, 0, 2}), dhkl(g, 0, 0, 2), dh, " A");
        num(m, question(EX_DENSITE, {1, 1, 1}), densite(*m, 1, 1, 1), 3757, " nœuds/Å²");
        num(m, question(EX_DENSITE, {1, 0, -1}), densite(*m, 1, 0, -1), 3757, "");
        num(m, question(EX_DENSITE, {2, 0, 0}), densite(*m, 1, 0, 0), 3757, "");
        num(m, question(EX_PERIODE, {1, 1, 0}), periode(*m, 1, 1, 0), 3758, " Å");
        num(m, question(EX_PERIODE, {1, -1, 1}), periode(*m, 1, -1, 1), 3758, "");
        double va = 0;
        const double z = atomes_par_maille(*m, &va);
        t.push_back({m, question(EX_ATOMES_MAILLE), z, {std::to_string((int)std::lround(z)), std::to_string((int)std::lround(z)) + " atomes"},
                     {std::to_string((int)std::lround(z) + 1), "0"}, 3759});
        num(m, question(EX_COMPACITE), va / g.V, 3760, "");
        t.push_back({m, question(EX_COMPACITE), va / g.V, {virgule(va / g.V * 100, 1) + " %"}, {virgule(va / g.V * 90, 1) + " %"}, 3760});
        const std::vector<float> p0 = {0, 0, 0};
        const double o[3] = {0, 0, 0};
        double d1 = 0;
        const int n = voisins(*m, o, &d1);
        t.push_back({m, question(EX_COORDINENCE, {}, {p0}), (double)n, {std::to_string(n)}, {std::to_string(n - 2)}, 3762});
        num(m, question(EX_DISTANCE_VOISINS, {}, {p0}), d1, 3763, " Å");
        const double q[3] = {1, 1, 1};
        num(m, question(EX_DISTANCE, {}, {p0, {1, 1, 1}}), distance(*m, o, q), 3763, " Å");
        const double x1[3] = {1, 0, 0}, x3[3] = {0, 1, 1};
        num(m, question(EX_ANGLE, {}, {{1, 0, 0}, p0, {0, 1, 1}}), angle(*m, x1, o, x3), 3764, "°");
    }
    // Radius ratio: two radii in the triclinic motif; magnesium's one plane in (h k i l).
    t.push_back({&TRICLINIQUE, question(EX_RAYONS), 0.6, {"0,6", "0.600"}, {"1,667", "0,5"}, 3761});
    t.push_back({&MAGNESIUM, question(EX_PLAN, {1, 0, 1, 1}), 0, {"1 0 -1 1", "(2 0 -2 2)", "1 0 1"}, {"1 0 1 1", "0 0 1"}, 3752});
    // Hexagonal rows in four indices [u' v' t' w']: [1 1 0] is [1 1 -2 0], [1 -1 1] is [1 -1 0 1].
    t.push_back({&MAGNESIUM, question(EX_RANGEE, {}, {{0, 0, 0}, {1, 1, 0}}), 0, {"1 1 -2 0", "[-1 -1 2 0]", "2 2 -4 0"},
                 {"1 1 2 0", "1 0 -1 0", "2 -1 -1 0"}, 3753});
    t.push_back({&MAGNESIUM, question(EX_RANGEE, {}, {{1, 0, 1}, {0, 1, 0}}), 0, {"1 -1 0 1", "-1 1 0 -1"}, {"1 -1 0 3"}, 3753});
    t.push_back({&MAGNESIUM, question(EX_DISTANCE, {}, {{0, 0, 0}, {0.333f, 0.667f, 0.5f}}),
                 [] {
                     const double p[3] = {0, 0, 0}, q[3] = {0.333, 0.667, 0.5};
                     return distance(MAGNESIUM, p, q);
                 }(),
                 {}, {"3,5"}, 3763});
    t.back().justes = {virgule(t.back().attendu)};
    // The space group, from the tables: copper Fm-3m (225), magnesium
    // P63/mmc (194), the triclinic motif of two atoms without a centre P1 (1).
    t.push_back({&CUIVRE, question(EX_GROUPE), 225, {"225", "F m -3 m", "Fm-3m", "Fm3m", "F m −3 m"}, {"Fm-3c", "229", "Im-3m"}, 3767});
    t.push_back({&MAGNESIUM, question(EX_GROUPE), 194, {"194", "P 63/m m c", "P63/mmc"}, {"P6/mmm", "P63mc", "186"}, 3767});
    t.push_back({&TRICLINIQUE, question(EX_GROUPE), 1, {"1", "P 1", "P1"}, {"P-1", "2"}, 3767});
    return t;
}

using Exercices = FenetrePrincipale;

// The indices of the drawn plane, from its polygon: two edges' cross
// product in reduced coordinates, made whole, on the side of positive t.
void IndicesDuPolygone(int r[3]) {
    const double e1[3] = {xm[2] - xm[1], ym[2] - ym[1], zm[2] - zm[1]}, e2[3] = {xm[3] - xm[1], ym[3] - ym[1], zm[3] - zm[1]};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    double mx = 0;
    for (double x : n) mx = std::max(mx, std::fabs(x));
    for (double& x : n) x /= mx;
    // Smallest multiplier making every component whole.
    for (int mult = 1; mult <= 12; ++mult) {
        bool entiers = true;
        for (double x : n) entiers = entiers && std::fabs(x * mult - std::round(x * mult)) < 1e-3;
        if (!entiers) continue;
        for (int i = 0; i < 3; ++i) r[i] = (int)std::lround(n[i] * mult);
        break;
    }
    if (r[0] * xm[1] + r[1] * ym[1] + r[2] * zm[1] < 0)
        for (int i = 0; i < 3; ++i) r[i] = -r[i];
}

TEST_F(Exercices, EveryKindAcceptsTheRightAnswersRefusesTheWrongOnesAndShowsTheComputedAnswer) {
    const Maille* construite = nullptr;
    for (Cas& k : Table()) {
        if (k.maille != construite) {
            Construire(*k.maille);
            construite = k.maille;
        }
        Exercice& e = k.exercice;
        SCOPED_TRACE(std::string(k.maille->nom) + " " + MotCleGenre(e.genre) + " " + std::to_string(e.indices[0]) +
                     std::to_string(e.indices[1]) + std::to_string(e.indices[2]));
        ASSERT_EQ(ResoudreAtomes(&e), 1);
        Solution s;
        ASSERT_EQ(CalculerSolution(e, &s), 1);
        const std::string montree = ReponseJuste(e);
        // The answer shown is the independent computation.
        if (e.genre == EX_PLAN) {
            ASSERT_EQ(montrer_plan_indices(e.indices[0], e.indices[1], e.indices[2], e.t), 1);
            int r[3] = {0, 0, 0};
            IndicesDuPolygone(r);
            char t[64];
            std::snprintf(t, sizeof t, "(%d %d %d)", r[0], r[1], r[2]);
            EXPECT_EQ(montree, t);
        } else if (e.genre == EX_RANGEE) {
            // From the first node to the second, as the row command gives
            // the row drawn through them (first atom, then second).
            int r[3];
            for (int i = 0; i < 3; ++i) r[i] = (int)std::lround(e.positions[1][i] - e.positions[0][i]);
            char t[64];
            std::snprintf(t, sizeof t, "[%d %d %d]", r[0], r[1], r[2]);
            EXPECT_EQ(montree, t);
        } else if (e.genre == EX_GROUPE) {
            EXPECT_EQ(s.entiers[0], (int)k.attendu);
            EXPECT_EQ(montree.rfind(k.justes[1] + " (", 0), 0u) << montree;
        } else if (GenreEntier(e.genre)) {
            EXPECT_EQ(montree, std::to_string((int)std::lround(k.attendu)));
        } else {
            EXPECT_NEAR(ConvertirReel(montree.c_str()), k.attendu, 6e-4 + 1e-3 * k.attendu) << montree;
        }
        std::string message;
        for (const std::string& j : k.justes) EXPECT_EQ(VerifierReponse(e, j.c_str(), &message), VERDICT_JUSTE) << j;
        for (const std::string& f : k.fausses) {
            const int v = VerifierReponse(e, f.c_str(), &message);
            EXPECT_EQ(v, VERDICT_FAUX) << f << " " << message;
        }
        if (e.genre != EX_GROUPE) {  // any text may be a symbol
            EXPECT_EQ(VerifierReponse(e, "je ne sais pas", &message), VERDICT_ILLISIBLE);
            EXPECT_NE(message.find("je ne sais pas"), std::string::npos) << message;
        }
        // The hint gives the method of this kind (for d(hkl), that of this lattice).
        EXPECT_EQ(IndiceExercice(e), FormaterMessage(3751, chaine_no(k.methode).c_str()));
        EXPECT_NE(SolutionExercice(e).find(e.genre == EX_PLAN || e.genre == EX_RANGEE ? montree.substr(1, montree.size() - 2)
                                                                                       : montree),
                  std::string::npos)
            << SolutionExercice(e);
    }
}

TEST_F(Exercices, AHexagonalFourthIndexThatIsNotMinusHPlusKIsSaidSo) {
    Construire(MAGNESIUM);
    Exercice e = question(EX_PLAN, {1, 0, 1, 1});
    std::string message;
    EXPECT_EQ(VerifierReponse(e, "1 0 1 1", &message), VERDICT_FAUX);
    EXPECT_EQ(message, FormaterMessage(3765, 1, 0, 1, 1));
    Exercice r = question(EX_RANGEE, {}, {{0, 0, 0}, {1, 1, 0}});
    ASSERT_EQ(ResoudreAtomes(&r), 1);
    EXPECT_EQ(VerifierReponse(r, "1 1 2 0", &message), VERDICT_FAUX);
    EXPECT_EQ(message, FormaterMessage(3765, 1, 1, 2, 0));
    // The worked answer gives the four indices too, as the row command does.
    EXPECT_NE(SolutionExercice(r).find(FormaterMessage(3224, 1, 1, -2, 0)), std::string::npos) << SolutionExercice(r);
    // Four indices name no plane of a cell that is not hexagonal.
    Construire(CUIVRE);
    EXPECT_EQ(VerifierReponse(e, "1 0 -1 1", &message), VERDICT_ILLISIBLE);
}

TEST_F(Exercices, RandomQuestionsStayAtAFirstYearLevelAndAreAlwaysAnswerable) {
    for (const Maille* m : {&CUIVRE, &TRICLINIQUE, &MAGNESIUM}) {
        Construire(*m);
        std::uint32_t graine = 12345;
        for (int g = -1; g < NB_GENRES_EXERCICE; ++g)
            for (int n = 0; n < 15; ++n) {
                SCOPED_TRACE(std::string(m->nom) + " kind " + std::to_string(g));
                Exercice e;
                if (!TirerExercice(g, &graine, &e)) {
                    // Only a radius ratio of a motif with one radius is impossible.
                    EXPECT_TRUE(g == EX_RAYONS && m != &TRICLINIQUE) << g;
                    break;
                }
                if (g >= 0) {
                    EXPECT_EQ(e.genre, g);
                }
                Solution s;
                ASSERT_EQ(CalculerSolution(e, &s), 1);
                for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(e.indices[i]), INDICE_MAX_EXERCICE);
                if (e.genre == EX_PLAN) {
                    // Through a node, every intersection on an edge of the one displayed cell.
                    EXPECT_GE(e.t, 1);
                    for (int i = 0; i < 3; ++i)
                        if (e.indices[i]) {
                            const double x = (double)e.t / e.indices[i];
                            EXPECT_TRUE(x > 0 && x <= 1.0) << x;
                        }
                    EXPECT_EQ(montrer_plan_indices(e.indices[0], e.indices[1], e.indices[2], e.t), 1);
                }
                for (int i = 0; i < e.nb_atomes; ++i) {
                    EXPECT_TRUE(atome_affiche(e.atomes[i])) << e.atomes[i];
                    EXPECT_FALSE(EstFictif(motif[atom[e.atomes[i]].typ]));
                }
                // Its own answer is right.
                std::string message;
                const std::string juste = e.genre == EX_GROUPE ? std::to_string(s.entiers[0]) : ReponseJuste(e);
                EXPECT_EQ(VerifierReponse(e, juste.c_str(), &message), VERDICT_JUSTE) << juste;
            }
    }
}

TEST_F(Exercices, ASheetIsReadAndADamagedOneIsRefusedWithItsLine) {
    Feuille f;
    int ligne = 0;
    std::string raison;
    const std::string bonne =
        "# essai\n"
        "titre : Essai\r\n"
        "examen : oui\n"
        "\n"
        "structure : CUIVRE.TXT\n"
        "question : plan 1 1 1 1 ; points 2 ; tolérance 0,5 % ; texte Le plan ; dessiné\n"
        "question : distance 0 0 0 0,5 0,5 0\n";
    // "texte" takes the rest of its field only: a ';' in it starts a new option.
    ASSERT_EQ(LireFeuille(bonne, &f, &ligne, &raison), 0);
    EXPECT_EQ(ligne, 6);
    EXPECT_EQ(raison, FormaterMessage(3793, "dessiné"));
    const std::string juste =
        "# essai\n"
        "titre : Essai\r\n"
        "examen : oui\n"
        "\n"
        "structure : CUIVRE.TXT\n"
        "question : plan 1 1 1 1 ; points 2 ; tolérance 0,5 % ; texte Le plan dessiné\n"
        "question : distance 0 0 0 0,5 0,5 0\n";
    ASSERT_EQ(LireFeuille(juste, &f, &ligne, &raison), 1) << raison;
    EXPECT_EQ(f.titre, "Essai");
    EXPECT_EQ(f.examen, 1);
    ASSERT_EQ(f.questions.size(), 2u);
    EXPECT_EQ(f.questions[0].ligne, 6);
    EXPECT_EQ(f.questions[0].structure, "CUIVRE.TXT");
    EXPECT_EQ(f.questions[0].exercice.points, 2);
    EXPECT_DOUBLE_EQ(f.questions[0].exercice.tolerance, 0.005);
    EXPECT_EQ(f.questions[0].exercice.texte, "Le plan dessiné");
    EXPECT_EQ(f.questions[1].exercice.genre, EX_DISTANCE);
    EXPECT_FLOAT_EQ(f.questions[1].exercice.positions[1][1], 0.5f);

    struct Refus {
        std::string texte;
        int ligne;
        std::string raison;
    };
    const std::string debut = "titre : x\nstructure : CUIVRE.TXT\n";
    const Refus refus[] = {
        {debut + "question : plan 1 1\n", 3, FormaterMessage(3788, "plan h k l t")},
        {debut + "question : plan 0 0 0 1\n", 3, FormaterMessage(3788, "plan h k l t")},
        {debut + "question : dhkl 1 1 un\n", 3, FormaterMessage(3788, "dhkl h k l")},
        {debut + "question : distance 0 0 0 0,5 0,5\n", 3, FormaterMessage(3788, "distance x1 y1 z1 x2 y2 z2")},
        {debut + "question : coordinence 4 0 0\n", 3, FormaterMessage(3788, "coordinence x y z")},
        {debut + "question : coordinence 0 3,5 0\n", 3, FormaterMessage(3788, "coordinence x y z")},
        {debut + "question : distance 0 0 0 0 0 -2,5\n", 3, FormaterMessage(3788, "distance x1 y1 z1 x2 y2 z2")},
        {debut + "question : volume\n", 3, FormaterMessage(3787, "volume")},
        {debut + "question : compacite ; points beaucoup\n", 3, FormaterMessage(3793, "points beaucoup")},
        {debut + "\n# rien\nquestoin : compacite\n", 5, chaine_no(3786)},
        {"titre : x\nquestion : compacite\n", 2, chaine_no(3790)},
        {"titre : x\nexamen : peut-être\n", 2, FormaterMessage(3788, "examen : oui / non")},
        {debut, 3, chaine_no(3794)},
    };
    for (const Refus& r : refus) {
        SCOPED_TRACE(r.texte);
        EXPECT_EQ(LireFeuille(r.texte, &f, &ligne, &raison), 0);
        EXPECT_EQ(ligne, r.ligne);
        EXPECT_EQ(raison, r.raison);
    }
}

TEST_F(Exercices, AResultsFileReadsBackAndItsChecksumSeesAChange) {
    Feuille f;
    int ligne = 0;
    std::string raison;
    ASSERT_EQ(LireFeuille("titre : Essai\nexamen : oui\nstructure : CUIVRE.TXT\nquestion : atomes_maille ; points 3\n"
                          "question : dhkl 1 1 1\n",
                          &f, &ligne, &raison),
              1);
    std::vector<ReponseEleve> r(2);
    r[0].saisies = {"4"};
    r[0].juste = r[0].repondu = 1;
    r[1].saisies = {"3,1 Å"};
    r[1].repondu = 1;
    const std::string texte = TexteResultats("essai.txt", f, r, 125);
    Resultats lu;
    ASSERT_EQ(LireResultats(texte, &lu, &ligne), 1) << ligne << "\n" << texte;
    EXPECT_EQ(lu.feuille, "essai.txt");
    EXPECT_EQ(lu.score, 3);
    EXPECT_EQ(lu.total, 4);
    EXPECT_EQ(lu.duree, 125u);
    ASSERT_EQ(lu.questions.size(), 2u);
    EXPECT_EQ(lu.questions[1].exercice.genre, EX_DHKL);
    EXPECT_EQ(lu.questions[1].structure, "CUIVRE.TXT");
    EXPECT_EQ(lu.reponses[1].saisies, std::vector<std::string>{"3,1 Å"});
    EXPECT_EQ(lu.reponses[0].juste, 1);
    EXPECT_EQ(lu.reponses[1].juste, 0);
    EXPECT_TRUE(lu.somme_presente && lu.somme_juste);

    // One answer changed by hand: the checksum no longer matches.
    std::string change = texte;
    change.replace(change.find("résultat : faux"), std::strlen("résultat : faux"), "résultat : juste");
    ASSERT_EQ(LireResultats(change, &lu, &ligne), 1);
    EXPECT_TRUE(lu.somme_presente);
    EXPECT_FALSE(lu.somme_juste);
    // Not a results file.
    EXPECT_EQ(LireResultats("titre : Essai\n", &lu, &ligne), 0);
    EXPECT_EQ(ligne, 1);
    // Outside exam mode there is no checksum.
    f.examen = 0;
    ASSERT_EQ(LireResultats(TexteResultats("essai.txt", f, r, 1), &lu, &ligne), 1);
    EXPECT_FALSE(lu.somme_presente);
}

}  // namespace
