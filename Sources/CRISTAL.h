// The crystallographic core: the one place where the geometry of a crystal
// is written. Value types with no global state, no message and no platform
// call; every module that measures, draws or exports asks them.
//
// Conventions
// - Lengths in the structure's own unit (angstroms for a real structure, the
//   relative unit otherwise), angles in degrees, both double.
// - A reduced position (PositionReduite) is in fractions of the edges a, b, c;
//   a cartesian one (PositionCartesienne) is in the length unit, in the frame
//   the drawing uses: a along x, b in the xy plane, c above it (z > 0).
//   The two are distinct types: converting is always an explicit call.
// - A difference of two reduced positions is a reduced vector, held in the
//   same type (as gemmi's Fractional).
// - Miller indices (h k l) and row indices [u v w] are whole numbers taken as
//   given: d(2 0 0) is half of d(1 0 0).
//
// The current structure's cell and lattice (from the shared state) are given
// by MailleCourante() and ReseauCourant() of CRISTAL_courant.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- whole numbers

// Greatest common divisor by remainders, larger argument first (signed
// order), each remainder with the sign of its dividend: it can come out
// negative (PgcdSigne(1, -1) is -1), which turns the signs of a plane divided
// by it into the same plane with other signs. PgcdSigne(0, 0) is 0. The one
// Euclid of the program: Pgcd is its absolute value.
long long PgcdSigne(long long p, long long q);
// Greatest common divisor of |p| and |q|, never negative; 0 when both are 0.
long long Pgcd(long long p, long long q);

// ---------------------------------------------------------------- positions

// Reduced coordinates: fractions of the cell edges a, b, c.
struct PositionReduite {
    double x = 0.0, y = 0.0, z = 0.0;
};
// Cartesian coordinates, in the length unit of the cell.
struct PositionCartesienne {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline PositionReduite operator+(PositionReduite p, PositionReduite q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline PositionReduite operator-(PositionReduite p, PositionReduite q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline PositionReduite operator*(double s, PositionReduite p) { return {s * p.x, s * p.y, s * p.z}; }
inline PositionCartesienne operator+(PositionCartesienne p, PositionCartesienne q) {
    return {p.x + q.x, p.y + q.y, p.z + q.z};
}
inline PositionCartesienne operator-(PositionCartesienne p, PositionCartesienne q) {
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}
double Norme(PositionCartesienne p);
double ProduitScalaire(PositionCartesienne p, PositionCartesienne q);
PositionCartesienne ProduitVectoriel(PositionCartesienne p, PositionCartesienne q);

// ---------------------------------------------------------------- cell

// A unit cell: a, b, c in the length unit, alpha (between b and c), beta
// (c, a) and gamma (a, b) in degrees. The trigonometry and the metric tensor
// are computed once by the constructor; an angle of exactly 90, 60 or 120
// degrees has its exact cosine (0, 1/2, -1/2), so right angles stay right.
class Maille {
public:
    Maille() : Maille(1.0, 1.0, 1.0, 90.0, 90.0, 90.0) {}
    Maille(double a, double b, double c, double alpha, double beta, double gamma);

    double a() const { return a_; }
    double b() const { return b_; }
    double c() const { return c_; }
    double alpha() const { return alpha_; }
    double beta() const { return beta_; }
    double gamma() const { return gamma_; }
    double cos_alpha() const { return ca_; }
    double cos_beta() const { return cb_; }
    double cos_gamma() const { return cg_; }
    double sin_alpha() const { return sa_; }
    double sin_beta() const { return sb_; }
    double sin_gamma() const { return sg_; }

    // Metric tensor G[i][j] = e_i . e_j of the edges e = (a, b, c), square
    // length unit: G = [[a2, ab cos g, ac cos b], [ab cos g, b2, bc cos a],
    // [ac cos b, bc cos a, c2]].
    double metrique(int i, int j) const { return g_[i][j]; }
    // sqrt(1 + 2 cos a cos b cos g - cos2 a - cos2 b - cos2 g): the volume of
    // the cell of unit edges with these angles; 0 (never NaN) when the angles
    // describe no cell.
    double facteur_volume() const { return facteur_; }
    // Volume a b c facteur_volume(), cube of the length unit.
    double volume() const { return volume_; }
    // The cell has a volume: positive edges and a volume factor above
    // `minimum`.
    bool valide(double minimum = 1e-9) const;

    // Reciprocal cell: a* = b c sin(alpha) / V ... (inverse length unit),
    // cos alpha* = (cos b cos g - cos a) / (sin b sin g) ... Its metric tensor
    // is the inverse of this one's. The cell of a flat cell is the default one.
    Maille reciproque() const;

    // Scalar product u . v of two reduced vectors with the metric tensor,
    // square length unit.
    double produit_scalaire(PositionReduite u, PositionReduite v) const;
    // Length of a reduced vector.
    double longueur(PositionReduite v) const;
    // Distance between two reduced positions (no wrapping into the cell).
    double distance(PositionReduite p, PositionReduite q) const;
    // Interplanar distance d(hkl) = 1 / |h a* + k b* + l c*|, length unit;
    // 0 for (0 0 0), which names no plane, and for a flat cell.
    double d_hkl(int h, int k, int l) const;
    // Angle in degrees, [0, 180], between the rows of reduced directions u
    // and v; 0 when either is null.
    double angle_rangees(PositionReduite u, PositionReduite v) const;
    // Angle in degrees, [0, 180], between the normals of the planes
    // (h1 k1 l1) and (h2 k2 l2); 0 when either is (0 0 0).
    double angle_plans(int h1, int k1, int l1, int h2, int k2, int l2) const;

    // Reduced to cartesian, in the frame a along x, b in the xy plane, c above.
    PositionCartesienne orthogonaliser(PositionReduite p) const;
    // The inverse; a flat cell gives (0 0 0).
    PositionReduite fractionner(PositionCartesienne p) const;
    // Cartesian components of the reciprocal vector h a* + k b* + l c* (the
    // normal of the planes (h k l)), inverse length unit.
    PositionCartesienne normale_plan(int h, int k, int l) const;

private:
    double a_, b_, c_, alpha_, beta_, gamma_;
    double ca_, cb_, cg_, sa_, sb_, sg_;
    double g_[3][3];
    double gi_[3][3];     // inverse of g_: the reciprocal metric (zero for a flat cell)
    double facteur_, volume_;
    double o_[3][3];      // orthogonalisation matrix (upper triangular), cartesian = o_ . reduced
};

// The cell whose metric tensor is g (square length unit): a = sqrt(g00) ...,
// cos alpha = g12 / (b c) ... (each cosine kept within [-1, 1]). What a
// change of axes gives: the cell of the new edges from M^T G M.
Maille MailleDeTenseur(const double g[3][3]);

// ---------------------------------------------------------------- centring

// Every centring translation is a whole multiple of 1 / DENOMINATEUR_CENTRAGE
// on each axis (halves): the family factor is computed exactly from them.
constexpr int DENOMINATEUR_CENTRAGE = 2;
constexpr int NB_MAX_TRANSLATIONS = 3;

// The centring translations of a centring letter, the one table of the
// program, in reduced coordinates: 'I' (1/2, 1/2, 1/2); 'C' (1/2, 1/2, 0);
// 'A' (0, 1/2, 1/2); 'F' (0, 1/2, 1/2), (1/2, 0, 1/2), (1/2, 1/2, 0) in this
// order; none for 'P' or any other letter. Returns their number and points
// *t at them (null when none). The lattice has 1 + that number of nodes per
// cell. The float form serves the float records of the motif (halves are
// exact in both).
int TranslationsCentrage(char centrage, const PositionReduite** t);
int TranslationsCentrage(char centrage, const float (**t)[3]);

// ---------------------------------------------------------------- lattice

// A Bravais lattice: a cell and its centring letter.
class Reseau {
public:
    Reseau() = default;
    Reseau(const Maille& maille, char centrage) : maille_(maille), centrage_(centrage) {}

    const Maille& maille() const { return maille_; }
    char centrage() const { return centrage_; }
    // Lattice nodes per cell: 1 + the centring translations.
    int noeuds_par_maille() const;

    // Family factor of the lattice planes parallel to (h k l): with (h0 k0 l0)
    // the indices divided by their common divisor, the smallest whole m >= 1
    // that puts every centring translation (x y z) on a plane
    // h0 x + k0 y + l0 z = t / m. It divides DENOMINATEUR_CENTRAGE (1 or 2
    // here). 0 for (0 0 0), which names no family.
    int facteur_famille(int h, int k, int l) const;
    // Distance between neighbouring lattice planes parallel to (h k l):
    // d(h0 k0 l0) / facteur_famille; 0 for (0 0 0).
    double espacement_plans(int h, int k, int l) const;
    // Node density of the lattice planes parallel to (h k l): nodes per unit
    // area (inverse square of the length unit), noeuds_par_maille x
    // espacement_plans / volume; 0 for (0 0 0) or a flat cell.
    double densite_plan(int h, int k, int l) const;
    // Period of the row [u v w]: the length of the shortest lattice vector
    // along it (a centring translation can halve |u0 a + v0 b + w0 c|, the
    // indices divided by their common divisor); 0 for [0 0 0].
    double periode_rangee(int u, int v, int w) const;
    // The reduced vector of that period.
    PositionReduite vecteur_periode(int u, int v, int w) const;

private:
    Maille maille_;
    char centrage_ = 'P';
};

// ---------------------------------------------------------------- special coordinates

// A reduced coordinate within TOLERANCE_SIXIEME of a sixth or a third that
// three decimals cannot write (1/6, 1/3, 2/3, 5/6, their negatives and the
// same plus or minus a whole number), or written with three decimals as the
// nearest value of one (0.167, 0.333, 0.667, 0.833, -0.333 ...: what files
// of three decimals hold, read within ECART_TROIS_DECIMALES of it), is that
// exact fraction; any other value (halves and whole numbers included) is
// returned unchanged. Values are kept to 6 significant digits at least
// elsewhere, so a coordinate this close to a third is one.
constexpr double TOLERANCE_SIXIEME = 1e-4;
constexpr double ECART_TROIS_DECIMALES = 1e-6;
double AjusterSixieme(double x);

// ---------------------------------------------------------------- neighbours in the cell

// Boxes over the cell for finding positions within `rayon` of one another,
// modulo the cell: each axis k is cut into slices at least rayon thick (the
// cell's thickness along k is 1 / |k*|, the length of the reciprocal row),
// so that two such positions lie in the same box or in neighbouring ones.
// An axis too thin for three slices is one slice; at most 64 slices an axis.
class GrillePeriodique {
public:
    // longueurs_reciproques: |a*|, |b*|, |c*| in the inverse length unit.
    GrillePeriodique(const std::array<double, 3>& longueurs_reciproques, double rayon);
    std::size_t nombre_boites() const;
    // The box of reduced coordinates taken modulo the cell.
    std::array<int, 3> boite(const std::array<double, 3>& f) const;
    std::size_t indice(const std::array<int, 3>& b) const;
    // The boxes within one slice of b on every axis, modulo the cell, b's own
    // included, each once (27 at most): their indices into `voisines`, and
    // their count.
    int voisines(const std::array<int, 3>& b, std::size_t voisines[27]) const;

private:
    int n_[3];
};
