// The powder pattern's computation against computations written here: line
// positions of copper, NaCl, magnesium and rutile from Bragg's law with d
// from a metric tensor inverted by elimination and F summed over every atom
// of the cell written out; the extinctions of the centred lattices against
// their textbook conditions, counted reflection by reflection; NaCl's
// (1 1 1) / (2 0 0) ratio from the form factor coefficients of the tables;
// the multiplicities of the holohedries against the textbook values; the
// element named by an atom type's symbol. The window is tested in
// test_diffraction_fenetre.cpp.
#include <gtest/gtest.h>

#include <gemmi/it92.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "DIFFRACTION.h"

namespace {

const double PI = std::acos(-1.0);
// The cell angles and the 2-theta values are in degrees throughout, while the standard
// trigonometric functions take radians: a multiplication by RAD goes into them, a division by RAD
// comes back out.
const double RAD = PI / 180.0;

struct Atome {
    double x, y, z;
    int Z;
};

// 1/d2 = h G^-1 ht, G the metric tensor of the cell, inverted here by
// Gauss-Jordan elimination.
struct Metrique {
    // The inverse metric tensor, in inverse square length units. It is filled once by the
    // constructor, and d() reads nothing else.
    double inv[3][3];
    // Lengths and angles follow the usual convention: al lies between b and c, be between a and c,
    // ga between a and b. The left half of m starts as G and the right half as the identity; the
    // row operations that turn the left half into the identity turn the right half into G^-1. The
    // cell must have a non-zero volume, or a pivot becomes zero.
    Metrique(double a, double b, double c, double al, double be, double ga) {
        const double ca = std::cos(al * RAD), cb = std::cos(be * RAD), cg = std::cos(ga * RAD);
        double m[3][6] = {{a * a, a * b * cg, a * c * cb, 1, 0, 0},
                          {a * b * cg, b * b, b * c * ca, 0, 1, 0},
                          {a * c * cb, b * c * ca, c * c, 0, 0, 1}};
        for (int col = 0; col < 3; ++col) {
            // Partial pivoting: the row with the largest entry in this column, among those not
            // used yet, becomes the pivot row, which keeps the division below away from small
            // values.
            int piv = col;
            for (int r = col + 1; r < 3; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[piv][col])) piv = r;
            for (int j = 0; j < 6; ++j) std::swap(m[col][j], m[piv][j]);
            // The pivot is copied first, because the loop sets m[col][col] to 1 on its way and the
            // columns after it would then be divided by 1.
            const double p = m[col][col];
            for (int j = 0; j < 6; ++j) m[col][j] /= p;
            for (int r = 0; r < 3; ++r)
                if (r != col) {
                    // Copied for the same reason as the pivot: m[r][col] becomes 0 when j reaches
                    // col, and the columns of the right half still need the old factor.
                    const double f = m[r][col];
                    for (int j = 0; j < 6; ++j) m[r][j] -= f * m[col][j];
                }
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) inv[i][j] = m[i][3 + j];
    }
    // Spacing of the planes (h k l), from the quadratic form of the indices in G^-1. For a cubic
    // cell it reduces to a / sqrt(h2 + k2 + l2): copper's (1 1 1) gives 3.615 / 1.732 = 2.087. The
    // indices (0 0 0) give a sum of zero and no finite spacing, so the callers skip them.
    double d(int h, int k, int l) const {
        const int v[3] = {h, k, l};
        double s = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s += v[i] * inv[i][j] * v[j];
        return 1.0 / std::sqrt(s);
    }
};

// Here s is sin(theta) / lambda, which Bragg's law makes equal to 1 / (2 d); callers pass that and
// not the angle. Z indexes the table directly, so it must be an atomic number the table holds.
double f_tables(int Z, double s) {
    // f(s) = c + sum a_i exp(-b_i s2), the coefficients of the tables.
    const auto& co = gemmi::IT92<double>::data[Z].coefs;
    // Layout of the nine coefficients as read here: 0 to 3 are the a_i, 4 to 7 the b_i in the same
    // order, 8 is the constant c.
    double f = co[8];
    for (int i = 0; i < 4; ++i) f += co[i] * std::exp(-co[4 + i] * s * s);
    return f;
}

// Every atom of the cell: the motif and its centring copies, written out.
std::vector<Atome> avec_copies(const std::vector<Atome>& motif, char centrage) {
    // The zero translation comes first, so the motif itself is always part of the result; a letter
    // not tested below, such as 'P', adds nothing to it. 'F' gives four translations, so NaCl's
    // motif of two atoms becomes eight.
    std::vector<std::array<double, 3>> t = {{0, 0, 0}};
    if (centrage == 'I') t.push_back({0.5, 0.5, 0.5});
    if (centrage == 'C') t.push_back({0.5, 0.5, 0});
    if (centrage == 'A') t.push_back({0, 0.5, 0.5});
    if (centrage == 'F') {
        t.push_back({0, 0.5, 0.5});
        t.push_back({0.5, 0, 0.5});
        t.push_back({0.5, 0.5, 0});
    }
    std::vector<Atome> r;
    // Coordinates may reach 1 or more and are not brought back into the cell. A whole cell of
    // shift changes the phase h x + k y + l z by an integer, which leaves the structure factor
    // unchanged.
    for (const auto& v : t)
        for (const Atome& at : motif) r.push_back({at.x + v[0], at.y + v[1], at.z + v[2], at.Z});
    return r;
}

// One reference crystal: cell lengths in angstroms, angles in degrees, and a motif without its
// centring copies. Both the tested code, through cristal(), and the control, through
// positions_attendues(), start from the same Cas, so a change here moves both sides of a
// comparison.
struct Cas {
    const char* nom;
    double a, b, c, al, be, ga;
    char centrage;
    int holoedrie;
    std::vector<Atome> motif;
};

const Cas CUIVRE = {"cuivre", 3.615, 3.615, 3.615, 90, 90, 90, 'F', HOLOEDRIE_CUBIQUE, {{0, 0, 0, 29}}};
// Chlorine at (1/2 0 0) has the phase pi h: it is opposed to sodium when the indices are all odd
// and in step with it when they are all even. This is where the difference in F(111) and the sum
// in F(200) come from.
const Cas NACL = {"NaCl", 5.640, 5.640, 5.640, 90, 90, 90, 'F', HOLOEDRIE_CUBIQUE, {{0, 0, 0, 11}, {0.5, 0, 0, 17}}};
// The second atom lies half a cell up c, which gives it the phase pi for (0 0 1): the two
// contributions cancel although the lattice is primitive.
const Cas MAGNESIUM = {"magnésium", 3.209, 3.209, 5.211, 90, 90, 120, 'P', HOLOEDRIE_HEXAGONAL,
                       {{0, 0, 0, 12}, {1.0 / 3, 2.0 / 3, 0.5, 12}}};
// The four oxygens come from one parameter, 0.305: 0.695 is 1 - 0.305, 0.805 is 0.5 + 0.305 and
// 0.195 is 0.5 - 0.305. Changing one of them alone breaks the symmetry that the tetragonal
// holohedry assumes.
const Cas RUTILE = {"rutile", 4.594, 4.594, 2.959, 90, 90, 90, 'P', HOLOEDRIE_QUADRATIQUE,
                    {{0, 0, 0, 22}, {0.5, 0.5, 0.5, 22}, {0.305, 0.305, 0, 8}, {0.695, 0.695, 0, 8},
                     {0.805, 0.195, 0.5, 8}, {0.195, 0.805, 0.5, 8}}};

// Passes the motif as it stands and the centring as a letter. The copies are not expanded here,
// unlike in positions_attendues(), so the treatment of the centring is itself under test.
CristalDiffraction cristal(const Cas& c) {
    CristalDiffraction r;
    r.maille = {c.a, c.b, c.c, c.al, c.be, c.ga};
    r.centrage = c.centrage;
    r.holoedrie = c.holoedrie;
    for (const Atome& at : c.motif) r.atomes.push_back({at.x, at.y, at.z, at.Z});
    return r;
}

// The 2-theta of every reflection of the range with a non-zero F, each
// (h k l) of the whole box taken, F summed over every atom of the cell.
std::vector<double> positions_attendues(const Cas& c, double lambda, double min2t, double max2t) {
    const Metrique g(c.a, c.b, c.c, c.al, c.be, c.ga);
    const std::vector<Atome> tous = avec_copies(c.motif, c.centrage);
    std::vector<double> r;
    // An index cannot exceed the cell edge divided by d. At 120 degrees with 1.54056, d is at
    // least 0.89, so NaCl's edge of 5.64 gives indices up to 6 and the box of 12 cuts nothing off.
    // A longer cell or a shorter wavelength would need this checked again.
    const int n = 12;
    for (int h = -n; h <= n; ++h)
        for (int k = -n; k <= n; ++k)
            for (int l = -n; l <= n; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                const double d = g.d(h, k, l);
                const double s = lambda / (2 * d);
                // No Bragg angle exists beyond s = 1. The test must come before asin, whose NaN
                // would pass the window test below, since both comparisons with NaN are false.
                if (s >= 1) continue;
                const double tt = 2 * std::asin(s) / RAD;
                if (tt < min2t || tt > max2t) continue;
                std::complex<double> F = 0;
                double total = 0;
                // The phases add up in F while total adds the same form factors without phase,
                // which is the largest |F| these atoms could give at this spacing.
                for (const Atome& at : tous) {
                    const double f = f_tables(at.Z, 1 / (2 * d));
                    F += f * std::exp(std::complex<double>(0, 2 * PI * (h * at.x + k * at.y + l * at.z)));
                    total += f;
                }
                // Contributions that cancel on paper leave a rounding residue, so zero is judged
                // relative to total, at half a percent.
                if (std::abs(F) > 0.005 * total) r.push_back(tt);
            }
    std::sort(r.begin(), r.end());
    // Reflections within 0.01 degree of the previous one are one line.
    std::vector<double> raies;
    // The gap is measured from the previous reflection, not from the start of the line: 40.000,
    // 40.008 and 40.016 make a single line, recorded at 40.000. Symmetry-related reflections share
    // their angle and collapse here too.
    for (std::size_t i = 0; i < r.size(); ++i)
        if (i == 0 || r[i] - r[i - 1] >= 0.01) raies.push_back(r[i]);
    return raies;
}

TEST(Diffraction, PositionsDesRaiesParLaLoiDeBragg) {
    for (const Cas* c : {&CUIVRE, &NACL, &MAGNESIUM, &RUTILE}) {
        SCOPED_TRACE(c->nom);
        DiagrammeDiffraction dg;
        // Left at its defaults: the expected list below is computed with 1.54056 and 5 to 120
        // degrees, so the defaults of ConditionsDiffraction have to agree with these numbers.
        ConditionsDiffraction cond;
        ASSERT_EQ(CalculerDiagramme(cristal(*c), cond, &dg), DIFFRACTION_OK);
        const std::vector<double> attendues = positions_attendues(*c, 1.54056, 5, 120);
        // Fatal on purpose: with unequal sizes the loop would index beyond the shorter list and
        // compare unrelated lines.
        ASSERT_EQ(dg.raies.size(), attendues.size());
        for (std::size_t i = 0; i < attendues.size(); ++i) {
            // A line stands at its strongest family, within 0.01 degree of its first.
            EXPECT_NEAR(dg.raies[i].deux_theta, attendues[i], 0.01) << "raie " << i;
            // Checks that the reported angle and the reported d of a line belong together, by
            // recomputing d from the angle with Bragg's law.
            EXPECT_NEAR(1.54056 / (2 * std::sin(dg.raies[i].deux_theta * RAD / 2)), dg.raies[i].d, 1e-9);
        }
    }
}

TEST(Diffraction, PremieresRaiesDuCuivreEtDuMagnesium) {
    // Copper: no (1 0 0) nor (1 1 0); (1 1 1) at 43.3 degrees with Cu K-alpha1,
    // then (2 0 0). Magnesium: (1 0 0), (0 0 2), (1 0 1); (0 0 1) is missing.
    DiagrammeDiffraction dg;
    ASSERT_EQ(CalculerDiagramme(cristal(CUIVRE), ConditionsDiffraction(), &dg), DIFFRACTION_OK);
    ASSERT_GE(dg.raies.size(), 2u);
    // This reference points into dg, which the magnesium calculation further down fills again, so
    // it must not be read after that call.
    const FamilleDiffraction& f111 = dg.raies[0].familles[0];
    // The indices packed as decimal digits, which is readable as long as they lie between 0 and 9.
    EXPECT_EQ(f111.h * 100 + f111.k * 10 + f111.l, 111);
    EXPECT_EQ(f111.multiplicite, 8);
    // By hand: d = 3.615 / sqrt(3) = 2.0871, sin(theta) = 1.54056 / (2 x 2.0871) = 0.3691, so
    // 2-theta = 43.316.
    EXPECT_NEAR(dg.raies[0].deux_theta, 43.316, 0.002);
    EXPECT_EQ(dg.raies[1].familles[0].h * 100 + dg.raies[1].familles[0].k * 10 + dg.raies[1].familles[0].l, 200);
    EXPECT_EQ(dg.raies[1].familles[0].multiplicite, 6);
    // Intensities are relative, with the strongest line at 100; for copper that is the first one.
    EXPECT_DOUBLE_EQ(dg.raies[0].intensite, 100.0);

    ASSERT_EQ(CalculerDiagramme(cristal(MAGNESIUM), ConditionsDiffraction(), &dg), DIFFRACTION_OK);
    ASSERT_GE(dg.raies.size(), 3u);
    // Columns are h, k, l and the multiplicity.
    const int attendus[3][4] = {{1, 0, 0, 6}, {0, 0, 2, 2}, {1, 0, 1, 12}};
    for (int i = 0; i < 3; ++i) {
        const FamilleDiffraction& f = dg.raies[i].familles[0];
        EXPECT_EQ(f.h, attendus[i][0]);
        EXPECT_EQ(f.k, attendus[i][1]);
        EXPECT_EQ(f.l, attendus[i][2]);
        EXPECT_EQ(f.multiplicite, attendus[i][3]);
    }
    // Stays false if (0 0 1) is not listed at all, so the check covers its presence, its reason
    // and its multiplicity together. The reason has to be the motif, since a primitive lattice
    // extinguishes nothing; the multiplicity 2 counts (0 0 1) and (0 0 -1).
    bool x001 = false;
    for (const ExtinctionDiffraction& x : dg.extinctions)
        if (x.h == 0 && x.k == 0 && x.l == 1) x001 = x.raison == EXTINCTION_MOTIF && x.multiplicite == 2;
    EXPECT_TRUE(x001);
}

TEST(Diffraction, LesRaiesPortentLesIndicesDesFichesDeReference) {
    // A line is named as the reference cards of powder patterns name it: by
    // indices that are all positive or zero when its family holds such a
    // reflection (magnesium's (1 1 0), never (2 -1 0), which 6/mmm relates to
    // it), the largest of those first. The names of the reference card of
    // magnesium (P 63/m m c, Cu K-alpha1), line by line up to 100 degrees,
    // and of rutile's first lines; a triclinic family has no such member.
    struct Attendu {
        const Cas* cas;
        std::vector<std::array<int, 3>> noms;
    } attendus[] = {
        {&MAGNESIUM, {{1, 0, 0}, {0, 0, 2}, {1, 0, 1}, {1, 0, 2}, {1, 1, 0}, {1, 0, 3}, {2, 0, 0}, {1, 1, 2},
                      {2, 0, 1}, {0, 0, 4}, {2, 0, 2}, {1, 0, 4}, {2, 0, 3}, {2, 1, 0}, {2, 1, 1}, {1, 1, 4}}},
        {&RUTILE, {{1, 1, 0}, {1, 0, 1}, {2, 0, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}, {2, 2, 0}, {0, 0, 2},
                   {3, 1, 0}, {2, 2, 1}, {3, 0, 1}, {1, 1, 2}, {3, 1, 1}, {3, 2, 0}}},
    };
    for (const Attendu& k : attendus) {
        SCOPED_TRACE(k.cas->nom);
        DiagrammeDiffraction dg;
        ASSERT_EQ(CalculerDiagramme(cristal(*k.cas), ConditionsDiffraction(), &dg), DIFFRACTION_OK);
        // The lists of names stop before the end of the pattern, so more lines are accepted, but
        // fewer would make the loop read past the end.
        ASSERT_GE(dg.raies.size(), k.noms.size());
        for (std::size_t i = 0; i < k.noms.size(); ++i) {
            const FamilleDiffraction& f = dg.raies[i].familles[0];
            // The extra parentheses around the array keep the preprocessor from splitting the
            // macro's arguments at the commas inside the braces.
            EXPECT_EQ((std::array<int, 3>{f.h, f.k, f.l}), k.noms[i]) << "raie " << i << " " << dg.raies[i].deux_theta;
        }
    }
    // Triclinic: (1 -1 0) and its opposite only; the first index positive.
    const Cas triclinique = {"triclinique", 5, 6, 7, 80, 95, 105, 'P', HOLOEDRIE_TRICLINIQUE, {{0, 0, 0, 12}}};
    DiagrammeDiffraction dg;
    ASSERT_EQ(CalculerDiagramme(cristal(triclinique), ConditionsDiffraction(), &dg), DIFFRACTION_OK);
    for (const RaieDiffraction& r : dg.raies)
        for (const FamilleDiffraction& f : r.familles) {
            // Of a reflection and its opposite, exactly one has its first non-zero index positive:
            // (0 1 -2) passes, (0 -1 2) does not.
            EXPECT_TRUE(f.h > 0 || (f.h == 0 && (f.k > 0 || (f.k == 0 && f.l > 0)))) << f.h << f.k << f.l;
            EXPECT_EQ(f.multiplicite, 2);
        }
}

// The textbook conditions of the centred lattices, on one atom at a general
// position (whose motif extinguishes nothing).
struct CasCentrage {
    const char* nom;
    char centrage;
    int holoedrie;
    double a, b, c, ga;
    bool (*permise)(int h, int k, int l);
};

TEST(Diffraction, ExtinctionsDesReseauxCentres) {
    // The conditions look at parity alone. For F the three indices must be all even or all odd: (2
    // 0 0) and (1 1 1) pass, (1 1 0) does not.
    const CasCentrage cas[] = {
        {"F", 'F', HOLOEDRIE_CUBIQUE, 4.1, 4.1, 4.1, 90,
         [](int h, int k, int l) { return (h % 2 == 0) == (k % 2 == 0) && (k % 2 == 0) == (l % 2 == 0); }},
        {"I", 'I', HOLOEDRIE_CUBIQUE, 3.3, 3.3, 3.3, 90, [](int h, int k, int l) { return (h + k + l) % 2 == 0; }},
        {"C", 'C', HOLOEDRIE_ORTHORHOMBIQUE, 3.9, 4.7, 5.3, 90, [](int h, int k, int) { return (h + k) % 2 == 0; }},
        {"A monoclinique", 'A', HOLOEDRIE_MONOCLINIQUE, 4.2, 5.1, 5.9, 104,
         [](int, int k, int l) { return (k + l) % 2 == 0; }},
    };
    for (const CasCentrage& c : cas) {
        SCOPED_TRACE(c.nom);
        CristalDiffraction cr;
        cr.maille = {c.a, c.b, c.c, 90, 90, c.ga};
        cr.centrage = c.centrage;
        cr.holoedrie = c.holoedrie;
        // With a single atom in the motif, the contributions of its centring copies either all add
        // up or cancel, whatever the coordinates; an extinction can then have no cause but the
        // centring.
        cr.atomes = {{0.1, 0.2, 0.3, 26}};
        DiagrammeDiffraction dg;
        ASSERT_EQ(CalculerDiagramme(cr, ConditionsDiffraction(), &dg), DIFFRACTION_OK);
        // Count reflection by reflection over the whole box.
        const Metrique g(c.a, c.b, c.c, 90, 90, c.ga);
        // Both counters count single reflections, not families. The conditional expression in the
        // loop selects which of the two is incremented.
        int permises = 0, eteintes = 0;
        for (int h = -15; h <= 15; ++h)
            for (int k = -15; k <= 15; ++k)
                for (int l = -15; l <= 15; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    const double s = 1.54056 / (2 * g.d(h, k, l));
                    if (s >= 1) continue;
                    const double tt = 2 * std::asin(s) / RAD;
                    if (tt < 5 || tt > 120) continue;
                    (c.permise(std::abs(h), std::abs(k), std::abs(l)) ? permises : eteintes)++;
                }
        int dans_raies = 0, dans_extinctions = 0;
        for (const RaieDiffraction& r : dg.raies)
            for (const FamilleDiffraction& f : r.familles) {
                EXPECT_TRUE(c.permise(std::abs(f.h), std::abs(f.k), std::abs(f.l))) << f.h << f.k << f.l;
                // Adding multiplicities turns families back into single reflections, comparable
                // with the count over the box. In the F case the family (1 1 1) adds 8 here, while
                // (1 0 0) adds 6 to the extinctions.
                dans_raies += f.multiplicite;
            }
        for (const ExtinctionDiffraction& x : dg.extinctions) {
            EXPECT_FALSE(c.permise(std::abs(x.h), std::abs(x.k), std::abs(x.l))) << x.h << x.k << x.l;
            EXPECT_EQ(x.raison, EXTINCTION_CENTRAGE);
            dans_extinctions += x.multiplicite;
        }
        EXPECT_EQ(dans_raies, permises);
        EXPECT_EQ(dans_extinctions, eteintes);
        // Guards against an empty check: without extinct reflections in the range, the comparisons
        // on dg.extinctions would pass without testing anything.
        EXPECT_GT(eteintes, 0);
    }
}

TEST(Diffraction, RapportDesRaies111Et200DeNaCl) {
    DiagrammeDiffraction dg;
    // B = 0 tests the ratio without thermal motion. B = 1.5 adds a damping that differs between
    // the two lines because their spacings differ, so it does not cancel in the ratio.
    for (double B : {0.0, 1.5}) {
        SCOPED_TRACE(B);
        ConditionsDiffraction cond;
        cond.B = B;
        ASSERT_EQ(CalculerDiagramme(cristal(NACL), cond, &dg), DIFFRACTION_OK);
        // Both pointers aim into dg.raies and hold only until the next calculation, which is why
        // they are declared inside the loop.
        const RaieDiffraction* r111 = nullptr;
        const RaieDiffraction* r200 = nullptr;
        for (const RaieDiffraction& r : dg.raies) {
            const FamilleDiffraction& f = r.familles[0];
            if (f.h == 1 && f.k == 1 && f.l == 1) r111 = &r;
            if (f.h == 2 && f.k == 0 && f.l == 0) r200 = &r;
        }
        ASSERT_TRUE(r111 && r200);
        // F(111) = 4 (fNa - fCl), F(200) = 4 (fNa + fCl); multiplicities 8 and 6.
        const double a = 5.640;
        // Intensity up to a common scale: F squared, multiplicity and the Lorentz-polarisation
        // factor for a powder. The scale to 100 cancels in the ratio taken below. The flag somme
        // selects fNa + fCl for even indices or fNa - fCl for odd ones.
        auto intensite = [&](int m, double d, bool somme) {
            const double s = 1 / (2 * d);
            // Applied to the amplitude, so the intensity is damped by its square, exp(-2 B s2).
            // Both atoms share the same B, which lets the factor stand outside the sum.
            const double debye = std::exp(-B * s * s);
            const double F = 4 * (f_tables(11, s) + (somme ? 1 : -1) * f_tables(17, s)) * debye;
            // Since s is sin(theta) / lambda, the wavelength times s gives sin(theta) back.
            const double t = std::asin(1.54056 * s);
            const double lp = (1 + std::cos(2 * t) * std::cos(2 * t)) / (std::sin(t) * std::sin(t) * std::cos(t));
            return F * F * m * lp;
        };
        // The cubic spacings are a / sqrt(3) = 3.256 for (1 1 1) and a / 2 = 2.820 for (2 0 0).
        const double attendu = intensite(8, a / std::sqrt(3.0), false) / intensite(6, a / 2, true);
        EXPECT_NEAR(r111->intensite / r200->intensite, attendu, 1e-9 * attendu);
        // Unlike the intensity, module_F is on an absolute scale: electrons per whole cell, hence
        // the factor 4, with thermal damping included. For (1 1 1), s2 = 3 / (4 a2) = 0.0236, so B
        // = 1.5 multiplies it by exp(-0.0354) = 0.965. The absolute value is needed because
        // chlorine scatters more than sodium and the difference is negative.
        EXPECT_NEAR(r111->familles[0].module_F, std::fabs(4 * (f_tables(11, std::sqrt(3.0) / (2 * a)) -
                                                             f_tables(17, std::sqrt(3.0) / (2 * a)))) *
                                                      std::exp(-B * 3 / (4 * a * a)),
                    1e-9);
        EXPECT_DOUBLE_EQ(r200->intensite, 100.0);
    }
}

TEST(Diffraction, MultiplicitesDesHoloedries) {
    // The multiplicity is the number of distinct indices the holohedry makes from one reflection.
    // Cubic (3 2 1) gives 6 permutations times 8 sign choices, 48; (1 0 0) gives 3 positions times
    // 2 signs, 6. The rhombohedral rows use rhombohedral axes, where (1 1 1) lies along the
    // threefold axis and has only its opposite, 2 instead of the cubic 8.
    struct {
        int holoedrie, h, k, l, m;
    } cas[] = {
        {HOLOEDRIE_CUBIQUE, 1, 0, 0, 6},        {HOLOEDRIE_CUBIQUE, 1, 1, 0, 12},
        {HOLOEDRIE_CUBIQUE, 1, 1, 1, 8},        {HOLOEDRIE_CUBIQUE, 2, 1, 0, 24},
        {HOLOEDRIE_CUBIQUE, 2, 1, 1, 24},       {HOLOEDRIE_CUBIQUE, 3, 2, 1, 48},
        {HOLOEDRIE_HEXAGONAL, 1, 0, 0, 6},      {HOLOEDRIE_HEXAGONAL, 0, 0, 2, 2},
        {HOLOEDRIE_HEXAGONAL, 1, 1, 0, 6},      {HOLOEDRIE_HEXAGONAL, 1, 0, 1, 12},
        {HOLOEDRIE_HEXAGONAL, 1, 1, 2, 12},     {HOLOEDRIE_HEXAGONAL, 2, 1, 0, 12},
        {HOLOEDRIE_HEXAGONAL, 2, 1, 1, 24},     {HOLOEDRIE_QUADRATIQUE, 1, 0, 0, 4},
        {HOLOEDRIE_QUADRATIQUE, 0, 0, 1, 2},    {HOLOEDRIE_QUADRATIQUE, 1, 1, 0, 4},
        {HOLOEDRIE_QUADRATIQUE, 1, 0, 1, 8},    {HOLOEDRIE_QUADRATIQUE, 2, 1, 0, 8},
        {HOLOEDRIE_QUADRATIQUE, 2, 1, 1, 16},   {HOLOEDRIE_ORTHORHOMBIQUE, 1, 0, 0, 2},
        {HOLOEDRIE_ORTHORHOMBIQUE, 1, 1, 0, 4}, {HOLOEDRIE_ORTHORHOMBIQUE, 1, 1, 1, 8},
        {HOLOEDRIE_MONOCLINIQUE, 0, 0, 1, 2},   {HOLOEDRIE_MONOCLINIQUE, 1, 0, 0, 2},
        {HOLOEDRIE_MONOCLINIQUE, 1, 1, 1, 4},   {HOLOEDRIE_TRICLINIQUE, 1, 1, 1, 2},
        {HOLOEDRIE_RHOMBOEDRIQUE, 1, 0, 0, 6},  {HOLOEDRIE_RHOMBOEDRIQUE, 1, 1, 1, 2},
        {HOLOEDRIE_RHOMBOEDRIQUE, 1, 1, 0, 6},  {HOLOEDRIE_RHOMBOEDRIQUE, 1, -1, 0, 6},
        {HOLOEDRIE_RHOMBOEDRIQUE, 2, 1, 0, 12},
    };
    for (const auto& c : cas)
        EXPECT_EQ(MultipliciteHoloedrie(c.holoedrie, c.h, c.k, c.l), c.m)
            << c.holoedrie << " (" << c.h << " " << c.k << " " << c.l << ")";
}

TEST(Diffraction, FamillesDesSeptSystemesSontLesOrbitesEntieresDeLHoloedrie) {
    // One atom at the origin: |F| depends on d alone, so each family is a
    // whole orbit of the holohedry, which holds only reflections of one d
    // when the operations suit the cell; the families together hold every
    // reflection of the range, counted here one by one.
    const struct {
        const char* nom;
        int holoedrie;
        double a, b, c, al, be, ga;
    } cas[] = {
        {"cubique", HOLOEDRIE_CUBIQUE, 3.1, 3.1, 3.1, 90, 90, 90},
        {"quadratique", HOLOEDRIE_QUADRATIQUE, 3.1, 3.1, 4.3, 90, 90, 90},
        {"hexagonal", HOLOEDRIE_HEXAGONAL, 3.1, 3.1, 5.2, 90, 90, 120},
        {"rhomboédrique", HOLOEDRIE_RHOMBOEDRIQUE, 4.1, 4.1, 4.1, 70, 70, 70},
        {"orthorhombique", HOLOEDRIE_ORTHORHOMBIQUE, 3.1, 4.3, 5.2, 90, 90, 90},
        {"monoclinique", HOLOEDRIE_MONOCLINIQUE, 3.1, 4.3, 5.2, 90, 90, 100},
        {"triclinique", HOLOEDRIE_TRICLINIQUE, 3.1, 4.3, 5.2, 80, 85, 95},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The centring is left at its default, which must act as a primitive lattice: the test
        // expects no extinction.
        CristalDiffraction cr;
        cr.maille = {c.a, c.b, c.c, c.al, c.be, c.ga};
        cr.holoedrie = c.holoedrie;
        // At the origin the phase is zero for all indices, so F equals the form factor and no
        // reflection vanishes.
        cr.atomes = {{0, 0, 0, 26}};
        DiagrammeDiffraction dg;
        ASSERT_EQ(CalculerDiagramme(cr, ConditionsDiffraction(), &dg), DIFFRACTION_OK);
        int total = 0;
        for (const RaieDiffraction& r : dg.raies)
            for (const FamilleDiffraction& f : r.familles) {
                // A family split in two, or one merged with another of the same d, would show here
                // as a multiplicity different from the orbit's size.
                EXPECT_EQ(f.multiplicite, MultipliciteHoloedrie(c.holoedrie, f.h, f.k, f.l))
                    << "(" << f.h << " " << f.k << " " << f.l << ")";
                total += f.multiplicite;
            }
        EXPECT_TRUE(dg.extinctions.empty());
        const Metrique g(c.a, c.b, c.c, c.al, c.be, c.ga);
        int attendu = 0;
        // The longest edge is 5.2, so indices stay at 5 or below up to 120 degrees and the box of
        // 12 is ample.
        for (int h = -12; h <= 12; ++h)
            for (int k = -12; k <= 12; ++k)
                for (int l = -12; l <= 12; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    const double s = 1.54056 / (2 * g.d(h, k, l));
                    // The test s < 1 comes first so that asin is evaluated only where an angle
                    // exists.
                    if (s < 1 && 2 * std::asin(s) / RAD >= 5 && 2 * std::asin(s) / RAD <= 120) ++attendu;
                }
        // Complements the check on each family: a whole orbit lost or listed twice keeps correct
        // multiplicities but changes this sum.
        EXPECT_EQ(total, attendu);
    }
}

TEST(Diffraction, RaiesConfonduesListentChaqueFamille) {
    // Cubic P: (3 0 0) and (2 2 1) have the same d, one line of two families.
    CristalDiffraction cr;
    // With a = 3, both families have h2 + k2 + l2 = 9 and d = 3 / 3 = 1, which puts them near
    // 100.8 degrees, inside the default range.
    cr.maille = {3.0, 3.0, 3.0, 90, 90, 90};
    cr.holoedrie = HOLOEDRIE_CUBIQUE;
    cr.atomes = {{0, 0, 0, 26}};
    DiagrammeDiffraction dg;
    ASSERT_EQ(CalculerDiagramme(cr, ConditionsDiffraction(), &dg), DIFFRACTION_OK);
    bool trouvee = false;
    for (const RaieDiffraction& r : dg.raies) {
        // Up to 120 degrees the sum h2 + k2 + l2 reaches 11 at most, and 9 is the only value that
        // two cubic families share.
        if (r.familles.size() != 2) continue;
        const FamilleDiffraction& p = r.familles[0];
        const FamilleDiffraction& q = r.familles[1];
        // The order of two families within a line is not part of what is tested, so both orders
        // are accepted; the multiplicities 24 for (2 2 1) and 6 for (3 0 0) are.
        if (p.h == 2 && p.k == 2 && p.l == 1 && q.h == 3 && q.k == 0 && q.l == 0) {
            trouvee = p.multiplicite == 24 && q.multiplicite == 6;
        } else if (q.h == 2 && q.k == 2 && q.l == 1 && p.h == 3 && p.k == 0 && p.l == 0) {
            trouvee = q.multiplicite == 24 && p.multiplicite == 6;
        }
    }
    EXPECT_TRUE(trouvee);
}

TEST(Diffraction, ElementDuSymboleDuType) {
    // Case is ignored and a trailing charge is accepted, but the letters must form a symbol as a
    // whole: "Inc" is not read as indium, nor "Ow" as oxygen. Zero stands for no element; it is
    // also expected for "Na 1", where a space follows the symbol, and for "Es".
    const struct {
        const char* symbole;
        int Z;
    } cas[] = {{"Na", 11}, {"Na+", 11}, {"NA", 11}, {"na", 11}, {"Cl-", 17}, {"O2-", 8}, {"Fe3+", 26},
               {"Ti4+", 22}, {"C", 6}, {"Mg", 12}, {"Inc", 0}, {"FICT", 0}, {"X", 0}, {"", 0}, {"Ow", 0},
               {"Na 1", 0}, {"Es", 0}, {"+", 0}, {"Q", 0}};
    for (const auto& c : cas) EXPECT_EQ(ElementDuSymbole(c.symbole), c.Z) << c.symbole;
}

TEST(Diffraction, ConditionsHorsBornesEtMailleTropGrandeRefusees) {
    DiagrammeDiffraction dg;
    ConditionsDiffraction cond;
    // An inverted window, with the minimum above the maximum, must be refused and not treated as
    // an empty pattern.
    cond.deux_theta_min = 60;
    cond.deux_theta_max = 50;
    EXPECT_EQ(CalculerDiagramme(cristal(CUIVRE), cond, &dg), DIFFRACTION_CONDITIONS);
    // Reset to the defaults so that the zero wavelength is the only fault left; otherwise the
    // inverted window would still explain the refusal.
    cond = ConditionsDiffraction();
    cond.longueur_onde = 0;
    EXPECT_EQ(CalculerDiagramme(cristal(CUIVRE), cond, &dg), DIFFRACTION_CONDITIONS);
    CristalDiffraction grand = cristal(CUIVRE);
    // The number of reflections grows with the cell volume: an edge of 500 puts roughly 700
    // million lattice points within the default range, and the calculation must refuse with its
    // own code.
    grand.maille = {500, 500, 500, 90, 90, 90};
    EXPECT_EQ(CalculerDiagramme(grand, ConditionsDiffraction(), &dg), DIFFRACTION_TROP_DE_REFLEXIONS);
    EXPECT_TRUE(dg.raies.empty());
    CristalDiffraction vide = cristal(CUIVRE);
    // The cell and conditions stay valid, so the empty atom list alone has to produce this code.
    vide.atomes.clear();
    EXPECT_EQ(CalculerDiagramme(vide, ConditionsDiffraction(), &dg), DIFFRACTION_SANS_ATOME);
}

}  // namespace
