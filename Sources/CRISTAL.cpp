// The crystallographic core (see CRISTAL.h): cell, lattice, centring table,
// whole-number helpers, exact sixths and the periodic grid of
// neighbours. Pure computation, no shared state.
#include "CRISTAL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// ---------------------------------------------------------------- whole numbers

long long PgcdSigne(long long p, long long q) {
    if (q > p) {
        const long long e = p;
        p = q;
        q = e;
    }
    while (q != 0) {
        const long long r = p % q;  // the sign of the dividend p
        p = q;
        q = r;
    }
    return p;
}

long long Pgcd(long long p, long long q) {
    const long long g = PgcdSigne(p, q);
    return g < 0 ? -g : g;
}

// ---------------------------------------------------------------- positions

double ProduitScalaire(PositionCartesienne p, PositionCartesienne q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

double Norme(PositionCartesienne p) { return std::sqrt(ProduitScalaire(p, p)); }

PositionCartesienne ProduitVectoriel(PositionCartesienne p, PositionCartesienne q) {
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

// ---------------------------------------------------------------- cell

namespace {

constexpr double RADIANS_PAR_DEGRE = std::numbers::pi / 180.0;

// Cosine and sine of a cell angle in degrees; 90, 60 and 120 exact, so that a
// right angle leaves no residue in the metric.
void trigonometrie(double degres, double* cosinus, double* sinus) {
    if (degres == 90.0) {
        *cosinus = 0.0;
        *sinus = 1.0;
    } else if (degres == 60.0 || degres == 120.0) {
        *cosinus = degres == 60.0 ? 0.5 : -0.5;
        *sinus = std::sqrt(0.75);
    } else {
        *cosinus = std::cos(degres * RADIANS_PAR_DEGRE);
        *sinus = std::sin(degres * RADIANS_PAR_DEGRE);
    }
}

// Inverse of a 3 x 3 matrix by cofactors; false (inv all zero) when singular.
bool inverser(const double m[3][3], double inv[3][3]) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) inv[i][j] = 0.0;
        return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            inv[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
        }
    return true;
}

double degres_de(double cosinus) {
    if (cosinus > 1.0) cosinus = 1.0;
    if (cosinus < -1.0) cosinus = -1.0;
    return std::acos(cosinus) / RADIANS_PAR_DEGRE;
}

}  // namespace

Maille::Maille(double a, double b, double c, double alpha, double beta, double gamma)
    : a_(a), b_(b), c_(c), alpha_(alpha), beta_(beta), gamma_(gamma) {
    trigonometrie(alpha, &ca_, &sa_);
    trigonometrie(beta, &cb_, &sb_);
    trigonometrie(gamma, &cg_, &sg_);
    g_[0][0] = a * a;
    g_[1][1] = b * b;
    g_[2][2] = c * c;
    g_[0][1] = g_[1][0] = a * b * cg_;
    g_[0][2] = g_[2][0] = a * c * cb_;
    g_[1][2] = g_[2][1] = b * c * ca_;
    const double carre = 1.0 + 2.0 * ca_ * cb_ * cg_ - ca_ * ca_ - cb_ * cb_ - cg_ * cg_;
    facteur_ = carre > 0.0 ? std::sqrt(carre) : 0.0;
    volume_ = a * b * c * facteur_;
    if (!valide()) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) gi_[i][j] = 0.0;
    } else {
        inverser(g_, gi_);
    }
    // a along x, b in the xy plane, c above it.
    const double s = sg_ != 0.0 ? sg_ : 1.0;
    o_[0][0] = a;
    o_[0][1] = b * cg_;
    o_[0][2] = c * cb_;
    o_[1][0] = 0.0;
    o_[1][1] = b * sg_;
    o_[1][2] = sg_ != 0.0 ? c * (ca_ - cb_ * cg_) / s : 0.0;
    o_[2][0] = 0.0;
    o_[2][1] = 0.0;
    o_[2][2] = sg_ != 0.0 ? c * facteur_ / s : 0.0;
}

bool Maille::valide(double minimum) const {
    return a_ > 0.0 && b_ > 0.0 && c_ > 0.0 && facteur_ > minimum && std::isfinite(volume_);
}

Maille Maille::reciproque() const {
    if (!valide()) return Maille();
    const double V = volume_;
    const double ra = b_ * c_ * sa_ / V, rb = a_ * c_ * sb_ / V, rc = a_ * b_ * sg_ / V;
    const double cra = (cb_ * cg_ - ca_) / (sb_ * sg_);
    const double crb = (ca_ * cg_ - cb_) / (sa_ * sg_);
    const double crc = (ca_ * cb_ - cg_) / (sa_ * sb_);
    return Maille(ra, rb, rc, degres_de(cra), degres_de(crb), degres_de(crc));
}

double Maille::produit_scalaire(PositionReduite u, PositionReduite v) const {
    const double p[3] = {u.x, u.y, u.z}, q[3] = {v.x, v.y, v.z};
    double s = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += p[i] * g_[i][j] * q[j];
    return s;
}

double Maille::longueur(PositionReduite v) const {
    const double s = produit_scalaire(v, v);
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

double Maille::distance(PositionReduite p, PositionReduite q) const { return longueur(q - p); }

double Maille::d_hkl(int h, int k, int l) const {
    const double m[3] = {(double)h, (double)k, (double)l};
    double s = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += m[i] * gi_[i][j] * m[j];
    return s > 0.0 ? 1.0 / std::sqrt(s) : 0.0;
}

double Maille::angle_rangees(PositionReduite u, PositionReduite v) const {
    const double lu = longueur(u), lv = longueur(v);
    if (!(lu > 0.0) || !(lv > 0.0)) return 0.0;
    return degres_de(produit_scalaire(u, v) / (lu * lv));
}

double Maille::angle_plans(int h1, int k1, int l1, int h2, int k2, int l2) const {
    const PositionCartesienne n1 = normale_plan(h1, k1, l1), n2 = normale_plan(h2, k2, l2);
    const double l = Norme(n1) * Norme(n2);
    if (!(l > 0.0)) return 0.0;
    return degres_de(ProduitScalaire(n1, n2) / l);
}

PositionCartesienne Maille::orthogonaliser(PositionReduite p) const {
    return {o_[0][0] * p.x + o_[0][1] * p.y + o_[0][2] * p.z, o_[1][1] * p.y + o_[1][2] * p.z, o_[2][2] * p.z};
}

PositionReduite Maille::fractionner(PositionCartesienne p) const {
    if (o_[0][0] == 0.0 || o_[1][1] == 0.0 || o_[2][2] == 0.0) return {};
    // Upper triangular: solved from z up.
    const double z = p.z / o_[2][2];
    const double y = (p.y - o_[1][2] * z) / o_[1][1];
    const double x = (p.x - o_[0][1] * y - o_[0][2] * z) / o_[0][0];
    return {x, y, z};
}

PositionCartesienne Maille::normale_plan(int h, int k, int l) const {
    // The rows of the inverse of the orthogonalisation matrix are the
    // reciprocal vectors a*, b*, c* in cartesian components.
    double inv[3][3];
    if (!inverser(o_, inv)) return {};
    const double m[3] = {(double)h, (double)k, (double)l};
    PositionCartesienne n;
    n.x = m[0] * inv[0][0] + m[1] * inv[1][0] + m[2] * inv[2][0];
    n.y = m[0] * inv[0][1] + m[1] * inv[1][1] + m[2] * inv[2][1];
    n.z = m[0] * inv[0][2] + m[1] * inv[1][2] + m[2] * inv[2][2];
    return n;
}

Maille MailleDeTenseur(const double g[3][3]) {
    const double a = std::sqrt(g[0][0]), b = std::sqrt(g[1][1]), c = std::sqrt(g[2][2]);
    return Maille(a, b, c, degres_de(g[1][2] / (b * c)), degres_de(g[0][2] / (a * c)), degres_de(g[0][1] / (a * b)));
}

// ---------------------------------------------------------------- centring

namespace {

// The one table of centring translations, as numerators over
// DENOMINATEUR_CENTRAGE.
struct Centrage {
    char lettre;
    int nombre;
    int n[NB_MAX_TRANSLATIONS][3];
};
constexpr Centrage CENTRAGES[] = {
    {'I', 1, {{1, 1, 1}}},
    {'C', 1, {{1, 1, 0}}},
    {'A', 1, {{0, 1, 1}}},
    {'F', 3, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
};

const Centrage* centrage_de(char lettre) {
    for (const Centrage& c : CENTRAGES)
        if (c.lettre == lettre) return &c;
    return nullptr;
}

// The table in the two forms the program reads, built from CENTRAGES.
struct Formes {
    PositionReduite reduites[4][NB_MAX_TRANSLATIONS];
    float flottants[4][NB_MAX_TRANSLATIONS][3];
    Formes() {
        for (int c = 0; c < 4; ++c)
            for (int t = 0; t < CENTRAGES[c].nombre; ++t) {
                const int* n = CENTRAGES[c].n[t];
                reduites[c][t] = {(double)n[0] / DENOMINATEUR_CENTRAGE, (double)n[1] / DENOMINATEUR_CENTRAGE,
                                  (double)n[2] / DENOMINATEUR_CENTRAGE};
                for (int i = 0; i < 3; ++i) flottants[c][t][i] = (float)n[i] / DENOMINATEUR_CENTRAGE;
            }
    }
};
const Formes& formes() {
    static const Formes f;
    return f;
}

}  // namespace

int TranslationsCentrage(char centrage, const PositionReduite** t) {
    const Centrage* c = centrage_de(centrage);
    if (c == nullptr) {
        *t = nullptr;
        return 0;
    }
    *t = formes().reduites[c - CENTRAGES];
    return c->nombre;
}

int TranslationsCentrage(char centrage, const float (**t)[3]) {
    const Centrage* c = centrage_de(centrage);
    if (c == nullptr) {
        *t = nullptr;
        return 0;
    }
    *t = formes().flottants[c - CENTRAGES];
    return c->nombre;
}

// ---------------------------------------------------------------- lattice

int Reseau::noeuds_par_maille() const {
    const Centrage* c = centrage_de(centrage_);
    return 1 + (c != nullptr ? c->nombre : 0);
}

int Reseau::facteur_famille(int h, int k, int l) const {
    const long long g = Pgcd(Pgcd(h, k), l);
    if (g == 0) return 0;
    const long long h0 = h / g, k0 = k / g, l0 = l / g;
    // Translation n / D lies on a plane h0 x + k0 y + l0 z = t / m when
    // m (h0 n_x + k0 n_y + l0 n_z) / D is whole: m = D / gcd(D, those sums).
    long long commun = DENOMINATEUR_CENTRAGE;
    if (const Centrage* c = centrage_de(centrage_))
        for (int t = 0; t < c->nombre; ++t) commun = Pgcd(commun, h0 * c->n[t][0] + k0 * c->n[t][1] + l0 * c->n[t][2]);
    return (int)(DENOMINATEUR_CENTRAGE / commun);
}

double Reseau::espacement_plans(int h, int k, int l) const {
    const int m = facteur_famille(h, k, l);
    if (m == 0) return 0.0;
    const long long g = Pgcd(Pgcd(h, k), l);
    return maille_.d_hkl((int)(h / g), (int)(k / g), (int)(l / g)) / m;
}

double Reseau::densite_plan(int h, int k, int l) const {
    if (!maille_.valide()) return 0.0;
    return noeuds_par_maille() * espacement_plans(h, k, l) / maille_.volume();
}

PositionReduite Reseau::vecteur_periode(int u, int v, int w) const {
    const long long g = Pgcd(Pgcd(u, v), w);
    if (g == 0) return {};
    const long long t0[3] = {u / g, v / g, w / g};
    // The shortest lattice vector along a primitive whole vector t0 is
    // (j / D) t0 for the smallest j in 1..D that lands on a node: j t0 - n
    // divisible by D for a centring translation n / D (or n = 0, j = D).
    const Centrage* c = centrage_de(centrage_);
    for (int j = 1; j < DENOMINATEUR_CENTRAGE; ++j) {
        for (int t = 0; c != nullptr && t < c->nombre; ++t) {
            bool noeud = true;
            for (int i = 0; i < 3; ++i) noeud = noeud && (j * t0[i] - c->n[t][i]) % DENOMINATEUR_CENTRAGE == 0;
            if (noeud) {
                const double s = (double)j / DENOMINATEUR_CENTRAGE;
                return {s * t0[0], s * t0[1], s * t0[2]};
            }
        }
    }
    return {(double)t0[0], (double)t0[1], (double)t0[2]};
}

double Reseau::periode_rangee(int u, int v, int w) const { return maille_.longueur(vecteur_periode(u, v, w)); }

// ---------------------------------------------------------------- special coordinates

double AjusterSixieme(double x) {
    if (!std::isfinite(x) || std::fabs(x) > 1e6) return x;
    // Odd: -0.333 is the negative of 0.333, one rounding for both signs.
    if (x < 0.0) return -AjusterSixieme(-x);
    const double entier = std::floor(x);
    const double f = x - entier;
    // Sixths and thirds that three decimals cannot write, with the values
    // files of three decimals hold for them.
    static const double exacts[4] = {1.0 / 6.0, 1.0 / 3.0, 2.0 / 3.0, 5.0 / 6.0};
    static const double trois_decimales[4] = {0.167, 0.333, 0.667, 0.833};
    for (int i = 0; i < 4; ++i)
        if (std::fabs(f - exacts[i]) < TOLERANCE_SIXIEME || std::fabs(f - trois_decimales[i]) < ECART_TROIS_DECIMALES)
            return entier + exacts[i];
    return x;
}

// ---------------------------------------------------------------- neighbours in the cell

GrillePeriodique::GrillePeriodique(const std::array<double, 3>& longueurs_reciproques, double rayon) {
    for (int k = 0; k < 3; ++k) {
        const double rec = longueurs_reciproques[(std::size_t)k];
        // A margin of 0.1 % against the rounding of the slices' bounds.
        const double tranches = rec > 0.0 && rayon > 0.0 ? std::floor(1.0 / (1.001 * rayon * rec)) : 1.0;
        n_[k] = tranches >= 3.0 ? (int)std::min(tranches, 64.0) : 1;
    }
}

std::size_t GrillePeriodique::nombre_boites() const { return (std::size_t)n_[0] * (std::size_t)n_[1] * (std::size_t)n_[2]; }

std::array<int, 3> GrillePeriodique::boite(const std::array<double, 3>& f) const {
    std::array<int, 3> b{};
    for (int k = 0; k < 3; ++k) {
        const double x = f[(std::size_t)k] - std::floor(f[(std::size_t)k]);
        b[(std::size_t)k] = std::min(n_[k] - 1, std::max(0, (int)(x * n_[k])));
    }
    return b;
}

std::size_t GrillePeriodique::indice(const std::array<int, 3>& b) const {
    return ((std::size_t)b[0] * (std::size_t)n_[1] + (std::size_t)b[1]) * (std::size_t)n_[2] + (std::size_t)b[2];
}

int GrillePeriodique::voisines(const std::array<int, 3>& b, std::size_t voisines[27]) const {
    int nombre = 0;
    for (int du = -1; du <= 1; ++du)
        for (int dv = -1; dv <= 1; ++dv)
            for (int dw = -1; dw <= 1; ++dw) {
                const int d[3] = {du, dv, dw};
                std::array<int, 3> v{};
                bool hors = false;  // one slice: its neighbours are itself, taken once
                for (int k = 0; k < 3; ++k) {
                    if (n_[k] == 1 && d[k] != 0) hors = true;
                    v[(std::size_t)k] = (b[(std::size_t)k] + d[k] + n_[k]) % n_[k];
                }
                if (!hors) voisines[nombre++] = indice(v);
            }
    return nombre;
}
