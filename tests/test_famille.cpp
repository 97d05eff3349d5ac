// Plane families and the views along a direction: the planes of a family
// over the displayed cells (more than eight of them too), the order from the
// farthest plane, each atom drawn once between the right polygons, the
// family followed when the number of cells changes, and the views along a
// row or a plane normal in cubic, hexagonal and triclinic cells, checked by
// projecting the direction itself; the collinear refusal and the view with
// heights that comes back after the click.
#include <gtest/gtest.h>

#include <cmath>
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
#include "PLAN2.h"
#include "VISU2.h"
#include "test_plans_outils.h"

namespace {

using Point3 = std::tuple<float, float, float>;

constexpr MailleEssai CUBIQUE = {RES_CUBIQUE_P, 4, 4, 4, 90, 90, 90};
constexpr MailleEssai HEXAGONALE = {RES_HEXAGONAL_P, 3.209f, 3.209f, 5.211f, 90, 90, 120};
constexpr MailleEssai TRICLINIQUE = {RES_TRICLINIQUE_P, 5, 6, 7, 70, 80, 100};
constexpr MailleEssai ORTHORHOMBIQUE = {RES_ORTHORHOMBIQUE_P, 3, 6, 4, 90, 90, 90};

// Projection of a cartesian direction (no offset: the projection is linear).
void projeter(float x, float y, float z, double* xp, double* yp, double* profondeur) {
    float px, py, d0, d1, q0, q1;
    cartesien_a_proj(0, 0, 0, &q0, &q1, &d0);
    cartesien_a_proj(x, y, z, &px, &py, &d1);
    *xp = px - q0;
    *yp = py - q1;
    *profondeur = d1 - d0;
}

// Rounding phi and teta to whole degrees leaves a direction at most this
// far (in sine) from the line of sight.
const double ECART_ARRONDI = std::sin(0.75 * M_PI / 180);

class Familles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override { LibereMemoire(); }
};

}  // namespace

// ---------------------------------------------------------------- the planes of a family

TEST_F(Familles, PlanesThatCutTheDisplayedCells) {
    struct Cas {
        int nbm, h, k, l;
        std::vector<int> t;
        int tmin, tmax;
    } cas[] = {
        {4, 1, 0, 0, {-1, 0, 1}, -1, 1},
        {1, 1, 1, 1, {1, 2}, 0, 2},
        {1, 1, 0, 0, {0, 1}, 0, 1},
        // More planes than the eight rows the family once had.
        {4, 2, 2, 2, {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}, -5, 5},
        {4, 1, -1, 2, {-3, -2, -1, 0, 1, 2, 3}, -3, 3},
        {4, 4, 4, 4, {-11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, -11, 11},
    };
    for (const Cas& c1 : cas) {
        nb_mail = c1.nbm;
        const int n = calc_plan_fam(c1.h, c1.k, c1.l);
        ASSERT_EQ(n, (int)c1.t.size()) << c1.h << c1.k << c1.l;
        EXPECT_EQ(std::vector<int>(t_fam + 1, t_fam + 1 + n), c1.t);
        EXPECT_EQ(tmin, c1.tmin);
        EXPECT_EQ(tmax, c1.tmax);
        // Each row is the section of its own plane with the block of cells
        // ([0, 1] for one cell, [-1, 1] for eight): at least three distinct
        // corners, each on the plane h x + k y + l z = t and on an edge of
        // the block (two coordinates at a bound).
        const float bas = c1.nbm == 1 ? 0.0f : -1.0f, haut = 1.0f;
        for (int p = 1; p <= n; ++p) {
            SCOPED_TRACE("t = " + std::to_string(t_fam[p]));
            const int s = nb_inter[p];
            ASSERT_GE(s, 3);
            std::set<Point3> coins;
            for (int v = 1; v <= s; ++v) {
                const float x = xmf[p][v], y = ymf[p][v], z = zmf[p][v];
                coins.insert({x, y, z});
                EXPECT_NEAR(c1.h * x + c1.k * y + c1.l * z, (float)t_fam[p], 1e-4f);
                int aux_bornes = 0;
                for (float q : {x, y, z}) {
                    EXPECT_GE(q, bas - 1e-5f);
                    EXPECT_LE(q, haut + 1e-5f);
                    aux_bornes += std::fabs(q - bas) < 1e-5f || std::fabs(q - haut) < 1e-5f;
                }
                EXPECT_GE(aux_bornes, 2);
            }
            EXPECT_EQ(coins.size(), (size_t)s) << "a corner twice";
        }
    }
    // One cell, (1 0 0): the square faces x = 0 and x = 1.
    nb_mail = 1;
    calc_plan_fam(1, 0, 0);
    EXPECT_EQ(nb_inter[1], 4);
    EXPECT_EQ(nb_inter[2], 4);
}

TEST_F(Familles, TheFarthestPlaneComesFirstInEveryCell) {
    // Cubic P, eight cells, (1 0 0): from the side x > 1 the planes go from
    // t = -1 up, from the other side down.
    BlocDeNoeuds(CUBIQUE, 4, 0, 0);
    h = 1, k = 0, l = 0;
    nb_plan = calc_plan_fam(h, k, l);
    EXPECT_EQ(sens_famille(), 1);
    BlocDeNoeuds(CUBIQUE, 4, 0, 180);
    EXPECT_EQ(sens_famille(), -1);

    // Checked against the depth along the planes' normal: when going along
    // the reciprocal vector (t growing) comes toward the observer, the
    // smallest t is the farthest. In oblique cells and in a cell whose edges
    // differ.
    struct Cas {
        MailleEssai m;
        int phi, teta, h, k, l;
    } cas[] = {
        {ORTHORHOMBIQUE, 15, 50, 1, -1, 0},
        {HEXAGONALE, 20, -70, 1, 1, 0},
        {TRICLINIQUE, 30, 40, 1, -2, 1},
        {TRICLINIQUE, -25, -130, 0, 1, 1},
    };
    for (const Cas& c1 : cas) {
        BlocDeNoeuds(c1.m, 4, c1.phi, c1.teta);
        h = c1.h, k = c1.k, l = c1.l;
        nb_plan = calc_plan_fam(h, k, l);
        ASSERT_GE(nb_plan, 3);
        float nx, ny, nz;
        normale_plan(h, k, l, &nx, &ny, &nz);
        double xp, yp, prof;
        projeter(nx, ny, nz, &xp, &yp, &prof);
        ASSERT_GT(std::fabs(prof), 1e-3);
        EXPECT_EQ(sens_famille(), prof < 0 ? 1 : -1) << "lattice " << c1.m.reseau;
    }
    // The orthorhombic case: (1 -1 0) seen at teta 50 is visited upwards.
    BlocDeNoeuds(ORTHORHOMBIQUE, 4, 15, 50);
    h = 1, k = -1, l = 0;
    nb_plan = calc_plan_fam(h, k, l);
    EXPECT_EQ(sens_famille(), 1);
}

// ---------------------------------------------------------------- views along a direction

TEST_F(Familles, ViewsAlongRowsAndPlaneNormals) {
    struct Cas {
        MailleEssai m;
        bool plan;  // (h k l) rather than [u v w]
        int i, j, k;
        int teta, phi;  // -999: not given here, only the projection is checked
    } cas[] = {
        {CUBIQUE, false, 0, 0, 1, -90, 90},
        {CUBIQUE, false, 1, 1, 0, 45, 0},
        {CUBIQUE, false, 1, 1, 1, 45, 35},
        {CUBIQUE, false, -1, 0, 0, 180, 0},
        {CUBIQUE, false, 2, 1, 0, 27, 0},
        {CUBIQUE, true, 1, 1, 1, 45, 35},
        {HEXAGONALE, false, 1, 1, 0, 60, 0},
        {HEXAGONALE, true, 1, 0, 0, 30, 0},
        {HEXAGONALE, true, 0, 0, 1, -90, 90},
        {TRICLINIQUE, false, 1, 1, 0, -999, -999},
        {TRICLINIQUE, true, 1, 0, 0, -999, -999},
        {TRICLINIQUE, true, 1, -2, 1, -999, -999},
        {TRICLINIQUE, false, 2, -1, 3, -999, -999},
    };
    for (const Cas& c1 : cas) {
        BlocDeNoeuds(c1.m, 1, 15, 25);
        float x, y, z;
        if (c1.plan)
            normale_plan(c1.i, c1.j, c1.k, &x, &y, &z);
        else
            direction_rangee(c1.i, c1.j, c1.k, &x, &y, &z);
        ASSERT_EQ(MiseEnPlaceObservateur(x, y, z), 1);
        if (c1.teta != -999) {
            EXPECT_EQ(teta, c1.teta) << c1.i << c1.j << c1.k;
            EXPECT_EQ(phi, c1.phi) << c1.i << c1.j << c1.k;
        }
        maj_coord_projec();
        if (!c1.plan) {
            // The row is seen end-on: its direction projects on a point and
            // points toward the observer.
            float dx_, dy_, dz_;
            res_a_cartesien(c1.i, c1.j, c1.k, &dx_, &dy_, &dz_);
            double xp, yp, prof;
            projeter(dx_, dy_, dz_, &xp, &yp, &prof);
            const double L = std::sqrt((double)dx_ * dx_ + (double)dy_ * dy_ + (double)dz_ * dz_);
            EXPECT_LE(std::hypot(xp, yp), L * ECART_ARRONDI) << c1.m.reseau << " [" << c1.i << c1.j << c1.k << "]";
            EXPECT_LT(prof, 0);
        } else {
            // Every atom of one lattice plane at the same depth: the plane
            // (h k l 0) through the nodes of eight cells.
            BlocDeNoeuds(c1.m, 4, phi, teta);
            double dmin = 1e30, dmax = -1e30, etendue = 0;
            for (int n = 1; n <= nb_atomax; ++n) {
                if (c1.i * atom[n].xr + c1.j * atom[n].yr + c1.k * atom[n].zr != 0.0f) continue;
                dmin = std::min(dmin, (double)atom[n].dist);
                dmax = std::max(dmax, (double)atom[n].dist);
                for (int q = 1; q <= nb_atomax; ++q)
                    if (c1.i * atom[q].xr + c1.j * atom[q].yr + c1.k * atom[q].zr == 0.0f)
                        etendue = std::max(etendue, (double)std::hypot(atom[n].xp - atom[q].xp, atom[n].yp - atom[q].yp));
            }
            ASSERT_GT(etendue, 0);
            EXPECT_LE(dmax - dmin, etendue * ECART_ARRONDI) << c1.m.reseau << " (" << c1.i << c1.j << c1.k << ")";
        }
    }
    // Three collinear atoms have no normal; a null direction sets no view.
    BlocDeNoeuds(CUBIQUE, 4, 15, 25);
    std::int32_t liste[4] = {0, 13, 14, 15};  // (-1,0,0), (0,0,0), (1,0,0)
    ASSERT_EQ(atom[13].xr + 1, atom[15].xr - 1);
    float x, y, z;
    EXPECT_EQ(CalculVecteurProjection(liste, &x, &y, &z), 0);
    EXPECT_EQ(MiseEnPlaceObservateur(0, 0, 0), 0);
    EXPECT_EQ(phi, 15);
    EXPECT_EQ(teta, 25);
}

// ---------------------------------------------------------------- on the real window

namespace {

class MenuFamilles : public FenetrePlans {
protected:
    static void cellules(int n) { ASSERT_TRUE(ChoisirEtAttendre(1400 + n)); }
    // Pixel position of a reduced point in the bitmap.
    static PfPoint ecran(float x, float y, float z) {
        float xc, yc, zc, xp, yp, d;
        res_a_cartesien(x, y, z, &xc, &yc, &zc);
        cartesien_a_proj(xc + dx, yc + dy, zc + dz, &xp, &yp, &d);
        PfPoint p;
        projection_a_ecran(xp, yp, &p.x, &p.y);
        return p;
    }
    // Strictly inside the convex quadrilateral q (either turning direction),
    // with a margin of m pixels.
    static bool dedans(const std::vector<PfPoint>& q, PfPoint p, double m) {
        int signe = 0;
        for (size_t s = 0; s < q.size(); ++s) {
            const PfPoint& A = q[s];
            const PfPoint& B = q[(s + 1) % q.size()];
            const double cr = (double)(B.x - A.x) * (p.y - A.y) - (double)(B.y - A.y) * (p.x - A.x);
            const double dist = cr / std::hypot(B.x - A.x, B.y - A.y);
            const int sg = dist > m ? 1 : (dist < -m ? -1 : 0);
            if (sg == 0 || (signe && sg != signe)) return false;
            signe = sg;
        }
        return true;
    }
    static std::vector<PfPoint> face_x(float x) {
        return {ecran(x, -1, -1), ecran(x, 1, -1), ecran(x, 1, 1), ecran(x, -1, 1)};
    }
};

}  // namespace

TEST_F(MenuFamilles, FamilyFromThePlaneThenErasedAndFollowedWhenTheCellsChange) {
    cellules(4);
    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(drap_fam_plan, 1);
    EXPECT_EQ(drap_plan, 0);
    EXPECT_EQ(nb_plan, 3);
    EXPECT_TRUE(Coche(1605));
    // Indices, d(hkl) and density work on the family; the cut view does not.
    EXPECT_FALSE(Grise(1604));
    EXPECT_FALSE(Grise(1607));
    EXPECT_TRUE(Grise(1606));
    EXPECT_TRUE(Grise(1609));
    ASSERT_TRUE(ChoisirEtAttendre(1604));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{"h = 1  k = 0  l = 0  t = 0"});

    // One cell: the faces x = 0 and x = 1.
    cellules(1);
    EXPECT_EQ(drap_fam_plan, 1);
    EXPECT_EQ(nb_plan, 2);
    EXPECT_EQ(std::vector<int>(t_fam + 1, t_fam + 3), std::vector<int>({0, 1}));

    ASSERT_TRUE(ChoisirEtAttendre(1603));
    EXPECT_EQ(drap_fam_plan, 0);
    EXPECT_FALSE(Coche(1605));
    EXPECT_FALSE(Grise(1609));
}

TEST_F(MenuFamilles, EachAtomOfTheFamilyIsDrawnOnceBetweenTheRightPolygons) {
    // Cubic P with an atom at the centre of each cell, eight cells, seen
    // from x > 0: planes x = -1, 0, 1 from the farthest. The centres at
    // x = -0.5 lie behind x = 0 and in front of x = -1.
    nbato_motif = 2;
    motif[2] = motif[1];
    motif[2].xr = motif[2].yr = motif[2].zr = 0.5f;
    motif[2].coul = 3;
    motif[2].rayon = 0.6f;
    drap_nouv_struct = 1;
    Affichage(1);
    cellules(4);
    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    ASSERT_EQ(nb_plan, 3);
    ASSERT_EQ(sens_famille(), 1);
    const std::vector<PfPoint> milieu = face_x(0), proche = face_x(1);
    int vus = 0, hors_du_plan_proche = 0, gris = 0;
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].typ != 2 || atom[i].xr != -0.5f || atom[i].samaille > nb_mail) continue;
        const PfPoint p = {atom[i].xec, atom[i].yec};
        if (!dedans(milieu, p, 3)) continue;
        // No atom nearer than the plane x = 0 covers it.
        bool couvert = false;
        for (int j = 1; j <= nb_atomax; ++j)
            if (atom[j].samaille <= nb_mail && atom[j].xr >= 0 &&
                std::hypot(atom[j].xec - p.x, atom[j].yec - p.y) <= RayonPixels(j) + 2)
                couvert = true;
        if (couvert) continue;
        ++vus;
        hors_du_plan_proche += !dedans(proche, p, 0);
        // Covered by the polygon x = 0 (a cell edge drawn over it may pass there).
        const PfCouleur pixel = PfLirePixel(hdcmem, p.x, p.y) & 0xFFFFFF;
        EXPECT_FALSE(PF_ROUGE(pixel) > PF_VERT(pixel) + 60) << "atom " << i;
        gris += pixel == GrisDuPlan();
    }
    ASSERT_GT(vus, 0);
    EXPECT_GT(gris, 0);
    // Some of them are covered by the plane x = 0 alone: drawn again after
    // it they would show.
    EXPECT_GT(hors_du_plan_proche, 0);
}

TEST_F(MenuFamilles, ViewsFromTheMenuLeaveTheShownPlaneAndRefuseCollinearAtoms) {
    // Along the row through two designated atoms, [1 1 1] (first minus
    // second), then [1 -1 0]: the atoms fall on one pixel, the first in front.
    const int o = Atome(0, 0, 0), d = Atome(1, 1, 1), ex = Atome(1, 0, 0), ey = Atome(0, 1, 0);
    ASSERT_TRUE(ChoisirEtAttendre(1615, [&] {
        CliquerAtome(d);
        CliquerAtome(o);
    }));
    EXPECT_EQ(teta, 45);
    EXPECT_EQ(phi, 35);
    ASSERT_TRUE(ChoisirEtAttendre(1615, [&] {
        CliquerAtome(ex);
        CliquerAtome(ey);
    }));
    EXPECT_EQ(teta, -45);
    EXPECT_EQ(phi, 0);
    EXPECT_LE(std::abs(atom[ex].xec - atom[ey].xec), 1);
    EXPECT_LE(std::abs(atom[ex].yec - atom[ey].yec), 1);
    EXPECT_LT(atom[ex].dist, atom[ey].dist);
    ASSERT_TRUE(Rangee("1", "1", "0", 1616));
    EXPECT_EQ(phi, 0);
    EXPECT_EQ(teta, 45);

    // Three atoms of one row: 3001 and the view stays.
    cellules(2);
    ASSERT_TRUE(Rangee("0", "-1", "2", 1616));
    const int phi0 = phi, teta0 = teta;
    PfTestViderJournal();
    const int g = Atome(-1, 0, 0), dr = Atome(1, 0, 0);
    ASSERT_TRUE(ChoisirEtAttendre(1613, [&] {
        CliquerAtome(g);
        CliquerAtome(o);
        CliquerAtome(dr);
    }));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3001)});
    EXPECT_EQ(teta, teta0);
    EXPECT_EQ(phi, phi0);

    // Along the normal of (0 0 1) asked in the dialog: straight down; the
    // shown plane keeps its indices and its section.
    ASSERT_TRUE(Plan("1", "1", "1", "1"));
    ASSERT_TRUE(Plan("0", "0", "1", "0", 1614));
    EXPECT_EQ(phi, 90);
    EXPECT_EQ(teta, -90);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), 90);
    EXPECT_EQ(TexteDe(hwndphi), "90");
    EXPECT_EQ(TexteDe(hwndteta), "-90");
    EXPECT_EQ(std::vector<int>({h, k, l, t}), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(drap_plan, 1);
    EXPECT_GE(nb_inter_axe, 3);
}

TEST_F(MenuFamilles, ViewWithHeightsComesBackAfterTheClick) {
    drap_symb = 1;
    const int phi0 = phi, teta0 = teta;
    // The click that ends the prompt, queued behind the command.
    ASSERT_TRUE(ChoisirEtAttendre(1617, [] { PfTestPosterClicGauche(hwnddraw, 5, 5); }));
    EXPECT_EQ(phi, phi0);
    EXPECT_EQ(teta, teta0);
    EXPECT_EQ(drap_symb, 1);
    EXPECT_EQ(drap_cote, 0);

    // The heights are drawn over a family too.
    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    auto image = [] {
        std::vector<PfCouleur> v;
        for (int y = 0; y < y2fen1; y += 2)
            for (int x = 0; x < x2fen1; x += 2) v.push_back(PfLirePixel(hdcmem, x, y) & 0xFFFFFF);
        return v;
    };
    const std::vector<PfCouleur> sans = image();
    drap_cote = 1;
    Affichage(1);
    const std::vector<PfCouleur> avec = image();
    drap_cote = 0;
    int clairs = 0;
    for (size_t i = 0; i < avec.size(); ++i) clairs += avec[i] != sans[i] && PF_ROUGE(avec[i]) > 200 && PF_VERT(avec[i]) > 200;
    EXPECT_GT(clairs, 10);
}

TEST_F(MenuFamilles, ThePlaneAndFamilyDrawingsDrawEveryBondBetweenShownAtomsOnce) {
    // Exploded view with an atom at each cell centre, added bonds in both
    // orders of their ends, one from an atom to itself, one to an erased
    // atom and one to an index beyond the list. Every drawing must record
    // each bond between shown atoms once: the added bonds and the cell
    // edges, as found here by going through the whole tables.
    nbato_motif = 2;
    motif[2] = motif[1];
    motif[2].xr = motif[2].yr = motif[2].zr = 0.5f;
    motif[2].rayon = 0.3f;
    type_aff = 'E';
    drap_nouv_struct = 1;
    Affichage(1);
    cellules(4);
    const int n = nb_atomax + raj_ato;
    ASSERT_EQ(n, 27 + 8);
    raj_liai = 0;
    for (int i = 1; i + 7 <= n; i += 3) liai[++raj_liai] = sliaison{i % 2 ? i : i + 7, i % 2 ? i + 7 : i, i % 8, 0};
    liai[++raj_liai] = sliaison{5, 5, 2, 0};
    liai[++raj_liai] = sliaison{9, n + 3, 2, 0};
    atom[12].visi = 0;
    liai[++raj_liai] = sliaison{12, 20, 2, 0};
    auto attendues = [] {
        std::set<std::pair<int, int>> e;
        const int m = nb_atomax + raj_ato;
        auto montre = [m](int i) { return i >= 1 && i <= m && atom[i].samaille <= nb_mail && atom[i].visi == 1; };
        for (int k = 1; k <= raj_liai; ++k)
            if (montre(liai[k].dep) && montre(liai[k].arr))
                e.insert({std::min(liai[k].dep, liai[k].arr), std::max(liai[k].dep, liai[k].arr)});
        for (int i = 1; i <= m; ++i)
            for (const slien* p = atom[i].pt_lien; p; p = p->suiv)
                if (montre(i) && montre(p->num)) e.insert({std::min(i, p->num), std::max(i, p->num)});
        return e;
    };
    auto dessinees = [] {
        std::set<std::pair<int, int>> e;
        for (int k = 1; k <= nb_liai; ++k) {
            EXPECT_TRUE(e.insert({tabliai[k].dep, tabliai[k].arr}).second) << "drawn twice: " << k;
        }
        return e;
    };
    ASSERT_TRUE(Plan("1", "0", "0", "0"));
    ASSERT_EQ(drap_plan, 1);
    Affichage(1);
    EXPECT_EQ(dessinees(), attendues()) << "plane";
    // A bond added since the last drawing is drawn by the next one.
    liai[++raj_liai] = sliaison{30, 3, 1, 0};
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    ASSERT_EQ(drap_fam_plan, 1);
    Affichage(1);
    const auto famille = dessinees();
    EXPECT_EQ(famille, attendues()) << "family";
    EXPECT_EQ(famille.count({5, 5}), 1u);
    EXPECT_EQ(famille.count({3, 30}), 1u);
    raj_liai = 0;
}
