// The fast drawing writes the pixels of the reference drawing: every scene,
// sphere, bond and polygon is drawn into the same bitmap with the test
// driver's reference drawing (each primitive rasterised on its own, as the
// program always drew), as the program draws by default (stamps, combined
// bands, integer polygon spans), and held back in a lot and drawn band by
// band on the drawing's threads (as a redraw is), and the bitmaps must be
// equal pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "environnement_dessin.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"
#include "plateforme.h"

namespace {

const auto* const environnement = ::testing::AddGlobalTestEnvironment(new EnvironnementDessin);

std::vector<PfCouleur> pixels(HSURF s) {
    int l = 0, h = 0;
    PfTailleSurface(s, &l, &h);
    std::vector<PfCouleur> p((size_t)l * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) p[(size_t)y * l + x] = PfLirePixel(s, x, y);
    return p;
}

// Draws with the reference, then with the fast drawing, into s (dessiner
// paints the whole picture, background included), and compares. Two blank
// pictures are no proof: the reference must hold more than one colour, so
// that a drawing that draws nothing fails here. A case that may rightly
// leave the picture blank (shapes far beyond the bitmap, a bond seen
// end-on) passes a counter instead, raised when something was drawn, and
// its test says how many such cases must draw.
// `sans_dessin`, when given, paints the picture without what is tested (the
// background and a polygon over the scene): the reference must differ from it.
::testing::AssertionResult memes_pixels(HSURF s, const std::function<void()>& dessiner, int* dessines = nullptr,
                                        const std::function<void()>& sans_dessin = nullptr) {
    std::vector<PfCouleur> vide_attendu;
    if (sans_dessin) {
        sans_dessin();
        vide_attendu = pixels(s);
    }
    PfTestDessinReference(1);
    dessiner();
    const std::vector<PfCouleur> reference = pixels(s);
    PfTestDessinReference(0);
    dessiner();
    const std::vector<PfCouleur> rapide = pixels(s);
    PfDebutLot(s);
    dessiner();
    PfFinLot(s);
    const std::vector<PfCouleur> par_bandes = pixels(s);
    int l = 0, h = 0;
    PfTailleSurface(s, &l, &h);
    const bool vide =
        sans_dessin ? reference == vide_attendu
                    : std::all_of(reference.begin(), reference.end(), [&](PfCouleur p) { return p == reference.front(); });
    if (vide && !dessines) return ::testing::AssertionFailure() << "the reference picture is blank: nothing was drawn";
    if (!vide && dessines) ++*dessines;
    using Dessin = std::pair<const std::vector<PfCouleur>*, const char*>;
    for (const auto& [dessin, nom] : {Dessin{&rapide, "fast"}, Dessin{&par_bandes, "in bands"}}) {
        long differents = 0;
        size_t premier = 0;
        for (size_t k = 0; k < reference.size(); ++k)
            if (reference[k] != (*dessin)[k] && differents++ == 0) premier = k;
        if (differents == 0) continue;
        char t[160];
        std::snprintf(t, sizeof t, "%ld pixels differ, the first at (%d, %d): reference %06X, %s %06X", differents,
                      (int)(premier % l), (int)(premier / l), reference[premier] & 0xFFFFFFu, nom,
                      (*dessin)[premier] & 0xFFFFFFu);
        return ::testing::AssertionFailure() << t;
    }
    return ::testing::AssertionSuccess();
}

// A bitmap with the palette selected, filled with the base colour of a code
// (8: white).
struct Toile {
    HSURF s;
    int l, h;
    Toile(int l_, int h_) : s(PfCreerSurfaceMemoire(l_, h_)), l(l_), h(h_) { PfChoisirPalette(s, CurPal); }
    ~Toile() { PfDetruireSurface(s); }
    void fond(int code) {
        if (code == 8) {
            PfRemplir(s, 0, 0, l, h, PF_REMPLIR_BLANC);
            return;
        }
        HCRAYON c = PfChoisirCrayon(s, PfCrayonNul());
        HBROSSE b = PfChoisirBrosse(s, Palette[code][0]);
        PfRectangle(s, 0, 0, l, h);
        PfChoisirBrosse(s, b);
        PfChoisirCrayon(s, c);
    }
};

struct Sphere { int x, y, rayon, couleur; };

std::vector<Sphere> spheres_au_hasard(unsigned graine, int nombre, int xmin, int xmax, int ymin, int ymax,
                                      int rmax) {
    std::mt19937 gen(graine);
    std::vector<Sphere> v;
    for (int i = 0; i < nombre; ++i)
        v.push_back({std::uniform_int_distribution<int>(xmin, xmax)(gen),
                     std::uniform_int_distribution<int>(ymin, ymax)(gen),
                     std::uniform_int_distribution<int>(0, rmax)(gen),
                     std::uniform_int_distribution<int>(0, 7)(gen)});
    return v;
}

}  // namespace

// Spheres anywhere: cut by each edge of the bitmap, centres outside it,
// near the top where the highlight's radials truncate towards zero, radii
// from 0 to beyond the largest stamp, every colour, several at the same
// radius and colour (stamps used again at other places), overlapping in
// the painter's order.
TEST(MemesPixels, SpheresInBothRenderings) {
    struct Cas { const char* nom; int l, h, xmin, xmax, ymin, ymax, rmax, nombre; int fond; };
    const Cas cas[] = {
        {"everywhere, coloured background", 640, 480, -150, 790, -150, 630, 170, 260, 6},
        {"small radii, white background", 640, 480, -20, 660, -20, 500, 12, 600, 8},
        {"a wide strip: large abscissas, centres above the top", 3900, 60, -40, 3940, -45, 70, 45, 400, 0},
    };
    for (const Cas& k : cas)
        for (int mode = 1; mode <= 2; ++mode) {
            SCOPED_TRACE(std::string(k.nom) + (mode == 1 ? ", normal" : ", superior"));
            Toile t(k.l, k.h);
            const std::vector<Sphere> v = spheres_au_hasard(7 + mode, k.nombre, k.xmin, k.xmax, k.ymin, k.ymax, k.rmax);
            EXPECT_TRUE(memes_pixels(t.s, [&] {
                t.fond(k.fond);
                for (const Sphere& p : v) {
                    if (mode == 1) Cercle1(t.s, p.x, p.y, p.rayon, p.couleur);
                    else Cercle2(t.s, p.x, p.y, p.rayon, p.couleur);
                }
            }));
        }
}

namespace {

// Two atoms for a bond: 1 at (ax, ay) at depth ad, 2 at (bx, by) at depth bd;
// their projected coordinates follow the pixels (cte = 1).
void deux_atomes(int ax, int ay, float ad, int bx, int by, float bd) {
    cte = 1.0f;
    diam[1] = 6.0f;
    atom[1].xec = ax; atom[1].yec = ay; atom[1].xp = (float)ax; atom[1].yp = (float)ay; atom[1].dist = ad;
    atom[2].xec = bx; atom[2].yec = by; atom[2].xp = (float)bx; atom[2].yp = (float)by; atom[2].dist = bd;
}

}  // namespace

// Bonds as the scene draws them, in the three renderings: flat, sloped,
// vertical, horizontal, seen end-on, very short, wide, cut by the bitmap's
// edges, reaching far outside it, and in colour 11.
TEST(MemesPixels, BondsInEveryRendering) {
    struct Cas { const char* nom; int ax, ay; float ad; int bx, by; float bd; int larg, coul; };
    const Cas cas[] = {
        {"flat", 40, 50, 5.0f, 260, 120, 5.0f, 300, 3},
        {"sloped", 300, 40, 10.0f, 120, 210, 14.0f, 600, 0},
        {"vertical", 150, 20, 5.0f, 150, 220, 8.0f, 400, 7},
        {"horizontal", 20, 130, 9.0f, 290, 130, 5.0f, 900, 11},
        {"seen end-on", 160, 120, 9.0f, 160, 120, 4.0f, 500, 4},
        {"very short", 100, 100, 5.0f, 103, 101, 5.5f, 200, 5},
        {"wide", 60, 200, 5.0f, 250, 30, 5.0f, 3000, 1},
        {"cut by the top left corner", -30, -20, 6.0f, 90, 70, 5.0f, 800, 2},
        {"far outside", -5000000, 100, 6.0f, 200, 150, 5.0f, 800, 6},
    };
    Toile t(320, 240);
    const int ancien = moderepresentation;
    CoefLargLiai = 3.0f;
    // The bonds of no length on the screen (seen end-on, very short) may
    // draw nothing in a rendering; the others always draw.
    int courtes_dessinees = 0;
    for (int mode = 1; mode <= 3; ++mode)
        for (const Cas& k : cas) {
            SCOPED_TRACE(std::string(k.nom) + ", rendering " + std::to_string(mode));
            moderepresentation = mode;
            const bool courte = std::abs(k.bx - k.ax) + std::abs(k.by - k.ay) < 5;
            EXPECT_TRUE(memes_pixels(t.s, [&] {
                t.fond(mode == 2 ? 8 : 6);
                deux_atomes(k.ax, k.ay, k.ad, k.bx, k.by, k.bd);
                liaison(t.s, 1, 2, 1, k.larg, k.coul);
                liaison(t.s, 2, 1, 1, k.larg / 2, (k.coul + 3) % 8);
            }, courte ? &courtes_dessinees : nullptr));
        }
    EXPECT_GE(courtes_dessinees, 3);
    moderepresentation = ancien;
}

// Quadrilaterals of every shape (convex, crossed, flat, points only, far
// beyond the bitmap and beyond the integer walk's bounds) filled one after
// the other, and polygons of 3 to 12 corners.
TEST(MemesPixels, BandsAndPolygons) {
    Toile t(300, 200);
    std::mt19937 gen(11);
    auto coord = [&](int etendue) { return std::uniform_int_distribution<int>(-etendue, etendue)(gen) + 150; };
    // Corners millions of pixels away try the walk's bounds and leave the
    // bitmap one colour (a shape covering it or missing it); those near it
    // always draw.
    int lointains_dessines = 0;
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE("draw " + std::to_string(essai));
        const int etendue = essai < 30 ? 200 : (essai < 36 ? 3000000 : 9000000);
        const int nombre = 1 + essai % 21;
        std::vector<PfPoint> coins;
        std::vector<HBROSSE> brosses;
        for (int k = 0; k < nombre; ++k) {
            for (int i = 0; i < 4; ++i) coins.push_back({coord(etendue), coord(etendue)});
            if (essai % 5 == 0 && k > 0) {  // the same band twice: the later one covers it
                std::copy(coins.end() - 8, coins.end() - 4, coins.end() - 4);
            }
            brosses.push_back(k % 7 == 6 ? PfBrosseNulle() : Palette[k % 8][1 + k]);
        }
        std::vector<PfPoint> poly;
        const int sommets = 3 + essai % 10;
        for (int i = 0; i < sommets; ++i) poly.push_back({coord(etendue), coord(etendue)});
        EXPECT_TRUE(memes_pixels(t.s, [&] {
            t.fond(8);
            PfBandes(t.s, coins.data(), brosses.data(), nombre);
            HCRAYON c = PfChoisirCrayon(t.s, essai % 2 ? PfCrayonNul() : nullptr);
            HBROSSE b = PfChoisirBrosse(t.s, Palette[essai % 8][20]);
            PfPolygone(t.s, poly.data(), sommets);
            PfChoisirBrosse(t.s, b);
            PfChoisirCrayon(t.s, c);
        }, etendue > 200 ? &lointains_dessines : nullptr));
    }
}

// Lines anywhere (across many bands of rows, steep and flat, horizontal and
// vertical, ends far beyond the bitmap), more than a lot holds at once,
// polygons with their outline, and in the middle of the drawing what must
// see the shapes held back as drawn: a pixel read, a text drawn with the
// painter and shapes drawn over it, a stamp drawn on a surface of its own
// and destroyed.
TEST(MemesPixels, LinesAndWhatReadsOrPaintsInTheMiddle) {
    Toile t(700, 500);
    std::mt19937 gen(5);
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    struct Trait { int x0, y0, x1, y1, couleur; };
    std::vector<Trait> traits;
    for (int i = 0; i < 400; ++i) {
        const int etendue = i % 10 == 9 ? 3000000 : 900;
        Trait k{u(-etendue, 700 + etendue), u(-etendue, 500 + etendue), u(-200, 900), u(-200, 700), u(0, 7)};
        if (i % 13 == 0) k.y1 = k.y0;  // horizontal
        if (i % 17 == 0) k.x1 = k.x0;  // vertical
        traits.push_back(k);
    }
    std::vector<PfPoint> poly;
    for (int i = 0; i < 7; ++i) poly.push_back({u(-100, 800), u(-100, 600)});
    std::vector<PfCouleur> lus;  // the pixel read in the middle, by each drawing
    EXPECT_TRUE(memes_pixels(t.s, [&] {
        t.fond(6);
        HCRAYON c0 = PfChoisirCrayon(t.s, nullptr);
        for (size_t i = 0; i < traits.size(); ++i) {
            const Trait& k = traits[i];
            HCRAYON crayon = PfCreerCrayon(PF_RGB(40 * k.couleur, 255 - 30 * k.couleur, 90));
            PfChoisirCrayon(t.s, crayon);
            PfDeplacerA(t.s, k.x0, k.y0);
            PfLigneVers(t.s, k.x1, k.y1);
            PfChoisirCrayon(t.s, nullptr);
            PfDetruireObjet(crayon);
            if (i == 150) {
                lus.push_back(PfLirePixel(t.s, traits[149].x1 == traits[149].x0 ? 10 : 350, 250));
                PfCouleurTexte(t.s, PF_RGB(255, 255, 0));
                PfTexte(t.s, 300, 240, "VITRANE", -1);
            }
            if (i == 250) {  // a stamp made, copied and destroyed among the shapes
                HSURF tampon = PfCreerSurfaceTransparente(80, 60);
                HBROSSE b = PfChoisirBrosse(tampon, Palette[3][15]);
                PfEllipse(tampon, 2, 3, 78, 57);
                PfChoisirBrosse(tampon, b);
                PfCopierBloc(t.s, 300, 220, 80, 60, tampon, 0, 0, PF_SUPERPOSER);
                PfDetruireSurface(tampon);
            }
        }
        // More shapes than a lot holds at once: it is drawn on the way.
        HCRAYON court = PfCreerCrayon(PF_RGB(250, 20, 140));
        PfChoisirCrayon(t.s, court);
        for (int i = 0; i < 20000; ++i) {
            const int x = (i * 37) % 720 - 10, y = (i * 53) % 520 - 10;
            PfDeplacerA(t.s, x, y);
            PfLigneVers(t.s, x + i % 7 - 3, y + i % 5 - 2);
        }
        PfChoisirCrayon(t.s, nullptr);
        PfDetruireObjet(court);
        HBROSSE b0 = PfChoisirBrosse(t.s, Palette[4][12]);
        PfPolygone(t.s, poly.data(), (int)poly.size());
        PfChoisirBrosse(t.s, b0);
        PfChoisirCrayon(t.s, c0);
    }));
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[1], lus[0]) << "the pixel read in the middle of the fast drawing";
    EXPECT_EQ(lus[2], lus[0]) << "the pixel read in the middle of a lot";
}

// A bitmap of more bands than one pass of the drawing's team gives out
// (2 pixels wide, 2.2 million rows: about 69,000 bands).
TEST(MemesPixels, ABitmapOfMoreBandsThanAPass) {
    Toile t(2, 2200000);
    const PfPoint coins[4] = {{0, 3}, {2, 1000}, {1, 2199990}, {-1, 1100000}};
    EXPECT_TRUE(memes_pixels(t.s, [&] {
        t.fond(6);
        HCRAYON c = PfChoisirCrayon(t.s, PfCrayonNul());
        HBROSSE b = PfChoisirBrosse(t.s, Palette[2][14]);
        PfPolygone(t.s, coins, 4);
        PfChoisirBrosse(t.s, b);
        PfChoisirCrayon(t.s, c);
        HCRAYON rouge = PfCreerCrayon(PF_RGB(255, 0, 0));
        PfChoisirCrayon(t.s, rouge);
        PfDeplacerA(t.s, 1, 0);
        PfLigneVers(t.s, 0, 2200000);
        PfChoisirCrayon(t.s, c);
        PfDetruireObjet(rouge);
    }));
}

// Parallelograms one inside the next with borders in common, as the bands
// of a bond mostly are: the same cross vector and a longer axis, the same
// axis and a narrower cross vector, the next one touching the previous one
// from outside, a flat one. A band found inside the next one is not filled;
// its pixels must still be those the next one paints over it.
TEST(MemesPixels, NestedBandsWithBordersInCommon) {
    Toile t(240, 200);
    std::mt19937 gen(5);
    auto tirage = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int dessinees = 0;
    for (int essai = 0; essai < 60; ++essai) {
        SCOPED_TRACE("draw " + std::to_string(essai));
        // Axis from (x, y) along (dx, dy), cross vector (u, v).
        const int x = tirage(60, 180), y = tirage(50, 150), dx = tirage(-9, 9), dy = tirage(-9, 9);
        int u = tirage(-6, 6), v = tirage(-6, 6);
        std::vector<PfPoint> coins;
        std::vector<HBROSSE> brosses;
        int debut = tirage(0, 2), fin = debut + tirage(1, 4);
        for (int k = 0; k < 12; ++k) {
            const PfPoint a{x + debut * dx, y + debut * dy}, b{x + fin * dx, y + fin * dy};
            const int signe = essai % 3 == 2 && k % 4 == 3 ? -1 : 1;  // a crossed band now and then
            coins.push_back({a.x + u, a.y + v});
            coins.push_back({a.x - u, a.y - v});
            coins.push_back({b.x - signe * u, b.y - signe * v});
            coins.push_back({b.x + signe * u, b.y + signe * v});
            brosses.push_back(Palette[k % 8][27 - 2 * k]);
            switch (tirage(0, 4)) {
                case 0: if (debut > 0) --debut; break;              // longer at one end
                case 1: ++fin; break;                                // longer at the other
                case 2: u -= (u > 0) - (u < 0); v -= (v > 0) - (v < 0); break;  // narrower
                case 3: debut = fin; fin += tirage(0, 3); break;    // the next segment, touching
                default: break;                                      // the same band again
            }
        }
        EXPECT_TRUE(memes_pixels(t.s, [&] {
            t.fond(8);
            PfBandes(t.s, coins.data(), brosses.data(), (int)brosses.size());
        }, &dessinees));
    }
    // A draw narrowed down to flat bands paints nothing; most paint.
    EXPECT_GE(dessinees, 50);
}

// The fast drawing is for bitmaps: not on a surface drawn by the painter,
// nor on a printer page, nor while the reference is asked for.
TEST(MemesPixels, FastDrawingOnlyOnBitmaps) {
    HSURF bitmap = PfCreerSurfaceMemoire(20, 20);
    HSURF tampon = PfCreerSurfaceTransparente(20, 20);
    HSURF peintre = PfTestSurfacePeintre(20, 20);
    EXPECT_EQ(PfSurfaceEnPixels(bitmap), 1);
    EXPECT_EQ(PfSurfaceEnPixels(tampon), 1);
    EXPECT_EQ(PfSurfaceEnPixels(peintre), 0);
    EXPECT_EQ(PfSurfaceEnPixels(nullptr), 0);
    PfTestDessinReference(1);
    EXPECT_EQ(PfSurfaceEnPixels(bitmap), 0);
    PfTestDessinReference(0);
    const std::string pdf = ::testing::TempDir() + "vitrane_rapide_" + std::to_string(::getpid()) + ".pdf";
    PfTestImprimanteFichier(pdf);
    HSURF page = PfDialogueImpression(nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PfSurfaceEnPixels(page), 0);
    PfLibererImprimante(page);
    std::remove(pdf.c_str());
    PfDetruireSurface(peintre);
    PfDetruireSurface(tampon);
    PfDetruireSurface(bitmap);
}

// A stamp copies only what was drawn on it, clipped by the target's edges.
TEST(MemesPixels, TransparentSurfaceCopiesOnlyItsDrawing) {
    HSURF tampon = PfCreerSurfaceTransparente(10, 10);
    HBROSSE rouge = PfCreerBrosse(PF_RGB(255, 0, 0));
    HBROSSE b = PfChoisirBrosse(tampon, rouge);
    HCRAYON c = PfChoisirCrayon(tampon, PfCrayonNul());
    PfRectangle(tampon, 2, 2, 5, 5);
    HSURF cible = PfCreerSurfaceMemoire(8, 8);
    PfCopierBloc(cible, -1, -1, 10, 10, tampon, 0, 0, PF_SUPERPOSER);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool dessine = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            EXPECT_EQ(PfLirePixel(cible, x, y), dessine ? PF_RGB(255, 0, 0) : PF_RGB(255, 255, 255)) << x << "," << y;
        }
    // Drawn again, the stamp's new pixels are copied too.
    PfRectangle(tampon, 6, 6, 7, 7);
    PfCopierBloc(cible, 0, 0, 10, 10, tampon, 0, 0, PF_SUPERPOSER);
    EXPECT_EQ(PfLirePixel(cible, 6, 6), PF_RGB(255, 0, 0));
    EXPECT_EQ(PfLirePixel(cible, 5, 5), PF_RGB(255, 255, 255));
    PfChoisirCrayon(tampon, c);
    PfChoisirBrosse(tampon, b);
    PfDetruireObjet(rouge);
    PfDetruireSurface(cible);
    PfDetruireSurface(tampon);
}

namespace {

// Wider than 64 blocks of 16 pixels, so that the changed blocks of a row
// take two words and runs cross from one into the other.
constexpr int L = 1536, H = 768;

// A cubic F block of eight cells, a = 9, with the node (green), an atom on
// the cell edges ("Noir") and one at a general position (red), exploded,
// with added bonds between near atoms.
class Scene : public ::testing::Test {
protected:
    void SetUp() override {
        initvar();
        hdcmem = PfCreerSurfaceMemoire(L, H);
        DefinirTrame(L, H);
        n_res = RES_CUBIQUE_F;
        Set_Mode_Reseau(n_res);
        a = b = c = 9.0f;
        Alpha = Beta = Gamma = 90;
        nbato_motif = 3;
        motif[1] = smotif{0, 0.0f, 0.0f, 0.0f, 1.4f, "Na", 1};
        motif[2] = smotif{0, 0.5f, 0.0f, 0.0f, 1.0f, "Cl", 7};
        motif[3] = smotif{0, 0.25f, 0.25f, 0.25f, 0.8f, "K", 3};
        nb_mail = 4;
        eclat = 2;
        type_aff = 'E';
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(0);
        raj_liai = 0;
        const int n = nb_atomax + raj_ato;
        for (int i = 1; i <= n && raj_liai < 200; ++i)
            for (int j = i + 1; j <= n && raj_liai < 200; ++j) {
                const float dx = atom[i].xc - atom[j].xc, dy = atom[i].yc - atom[j].yc, dz = atom[i].zc - atom[j].zc;
                if (dx * dx + dy * dy + dz * dz < 4.0f * 4.0f) {
                    ++raj_liai;
                    liai[raj_liai] = sliaison{i, j, (i + 2 * j) % 12, 0};
                }
            }
    }
    void TearDown() override {
        raj_liai = 0;
        PfDetruireSurface(hdcmem);
        hdcmem = nullptr;
    }
};

}  // namespace

// Every scene the program paints: three renderings, exploded and compact,
// white and coloured backgrounds, the structure as it opens and seen so
// close that spheres are cut by the bitmap's edges, and a polygon drawn
// over it (as a lattice plane is).
TEST_F(Scene, EveryRenderingViewAndBackground) {
    struct Vue { const char* nom; int zoompos, phi, teta; };
    const Vue vues[] = {{"as it opens", 100, 20, 30}, {"close, cut by the edges", 420, -35, 140}};
    int squelettes_dessines = 0;
    for (const Vue& v : vues)
        for (int mode = 1; mode <= 3; ++mode)
            for (char aff : {'E', 'C'})
                for (int fond : {8, 6}) {
                    SCOPED_TRACE(std::string(v.nom) + ", rendering " + std::to_string(mode) + ", view " + aff +
                                 ", background " + std::to_string(fond));
                    moderepresentation = mode;
                    type_aff = aff;
                    couleurdufond = fond;
                    zoompos = v.zoompos;
                    phi = v.phi;
                    teta = v.teta;
                    const auto polygone = [] {
                        const PfPoint plan[6] = {{-40, 300}, {500, -60}, {900, 200}, {1100, 700}, {420, 520}, {60, 760}};
                        HCRAYON cr = PfChoisirCrayon(hdcmem, nullptr);
                        HBROSSE br = PfChoisirBrosse(hdcmem, Palette[2][9]);
                        PfPolygone(hdcmem, plan, 6);
                        PfChoisirBrosse(hdcmem, br);
                        PfChoisirCrayon(hdcmem, cr);
                    };
                    EXPECT_TRUE(memes_pixels(
                        hdcmem,
                        [&] {
                            drap_nouv_struct = 1;
                            Affichage(0);
                            polygone();
                        },
                        // The skeleton of the compact view draws no disc
                        // and no bond: the polygon may hide all of it.
                        mode == 3 && aff == 'C' ? &squelettes_dessines : nullptr,
                        [&] {
                            PeindreFond(hdcmem);
                            polygone();
                        }));
                }
    EXPECT_GE(squelettes_dessines, 1);
}

namespace {

long proc_fenetre(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    return PfProcParDefaut(fen, message, wParam, lParam);
}

::testing::AssertionResult egales(const std::vector<PfCouleur>& attendu, const std::vector<PfCouleur>& vu) {
    if (attendu.size() != vu.size()) return ::testing::AssertionFailure() << "sizes differ";
    long n = 0;
    for (size_t k = 0; k < attendu.size(); ++k) n += attendu[k] != vu[k];
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ";
}

}  // namespace

// A user's session, frame after frame: each redraw fills again only what
// the last frames covered and copies to the window only what changed (the
// window shows the bitmap's region until its own pixels are used). After
// every step the bitmap must be the reference drawing of that state, the
// window the copy of its shown region, and what the window shows on the
// screen its pixels, whatever happened in between: a turn,
// a zoom step, another rendering, another background, labels, a mark drawn
// on the window, a shift of the shown region, a write into the bitmap by
// another service, a picture drawn with the painter.
TEST_F(Scene, SuccessiveFramesFillAndCopyOnlyWhatChanged) {
    static bool classe = false;
    if (!classe) classe = PfEnregistrerClasse("TestRapide", proc_fenetre, 0, nullptr) == 1;
    hwnddraw = PfCreerFenetre("TestRapide", "Dessin", PF_STYLE_VISIBLE, 0, 0, L / 2, H / 2, nullptr, 0, 0);
    ASSERT_NE(hwnddraw, nullptr);
    HSURF autre = PfCreerSurfaceMemoire(L, H);
    PfRemplir(autre, 0, 0, L, H, PF_REMPLIR_BLANC);
    PfRemplir(autre, 300, 200, 40, 30, PF_REMPLIR_NOIR);
    HTrans = VTrans = 0;
    moderepresentation = 2;
    couleurdufond = 6;
    zoompos = 100;
    phi = 20;
    teta = 30;
    drap_chang_vue = 1;
    Affichage(1);
    struct Etape { const char* nom; std::function<void()> faire; };
    const Etape etapes[] = {
        {"a turn", [] { teta += 3; drap_chang_vue = 1; }},
        {"another turn", [] { phi -= 4; drap_chang_vue = 1; }},
        {"a zoom step", [] { zoompos = 180; zoom = (std::int32_t)((float)zoompos * rapport); drap_chang_zoom = 1; }},
        {"the normal rendering", [] { moderepresentation = 1; drap_chang_vue = 1; }},
        {"a white background", [] { couleurdufond = 8; drap_chang_vue = 1; }},
        {"symbols shown", [] { drap_symb = 1; drap_rel = 0; drap_chang_vue = 1; }},
        {"a mark on the window", [] {
             HSURF f = PfSurfaceFenetre(hwnddraw);
             int l = 0, h = 0;
             PfTailleSurface(f, &l, &h);
             for (int k = 0; k < 4; ++k) PfRemplir(f, (k % 2) * (l - 12) + 1, (k / 2) * (h - 12) + 1, 10, 10, PF_REMPLIR_NOIR);
             PfLibererSurface(hwnddraw, f);
             teta += 2;
             drap_chang_vue = 1;
         }},
        {"the shown region shifted", [] { HTrans = 37; VTrans = -21; drap_chang_vue = 1; }},
        {"a combine into the bitmap", [&] {
             PfCombinerMinimum(hdcmem, 0, 0, L, H, autre, 0, 0);
             teta += 1;
             drap_chang_vue = 1;
         }},
        {"a picture drawn with the painter", [] {
             PfDessinerImage(hdcmem, 500, 300, "KORVELIN");
             teta += 1;
             drap_chang_vue = 1;
         }},
        {"the compact view, far", [] { type_aff = 'C'; zoompos = 60; zoom = (std::int32_t)((float)zoompos * rapport); drap_chang_zoom = 1; }},
        {"the superior rendering again", [] { moderepresentation = 2; drap_chang_vue = 1; }},
    };
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.nom);
        e.faire();
        Affichage(1);
        // What the window shows on the screen, painted before its own pixels
        // are read (which makes the copy the window may still owe them).
        std::vector<PfCouleur> montre;
        int lm = 0, hm = 0;
        ASSERT_TRUE(PfTestPixelsAffiches(hwnddraw, montre, &lm, &hm));
        HSURF f = PfSurfaceFenetre(hwnddraw);
        const std::vector<PfCouleur> fenetre = pixels(f);
        PfLibererSurface(hwnddraw, f);
        EXPECT_TRUE(egales(montre, fenetre)) << "what the window shows";
        const std::vector<PfCouleur> bitmap = pixels(hdcmem);
        PfTestDessinReference(1);
        drap_chang_vue = 1;
        Affichage(1);
        PfTestDessinReference(0);
        f = PfSurfaceFenetre(hwnddraw);
        EXPECT_TRUE(egales(pixels(f), fenetre)) << "the window";
        PfLibererSurface(hwnddraw, f);
        EXPECT_TRUE(egales(pixels(hdcmem), bitmap)) << "the bitmap";
        // The next step starts from a fast frame, as a user's would.
        drap_chang_vue = 1;
        Affichage(1);
    }
    drap_symb = 0;
    PfDetruireSurface(autre);
    PfDetruireFenetre(hwnddraw);
    hwnddraw = nullptr;
}

// A lattice plane shown with its polygon, and the cut view without what
// lies in front of it, in every rendering, on white and on a colour.
TEST_F(Scene, PlanesWithTheirPolygon) {
    struct Plan { int h, k, l, t; };
    const Plan plans[] = {{1, 1, 1, 1}, {2, 0, 0, 1}, {1, -1, 0, 0}};
    phi = 25;
    teta = -40;
    zoompos = 140;
    for (const Plan& p : plans)
        for (int mode = 1; mode <= 3; ++mode)
            for (int coupe = 0; coupe <= 1; ++coupe) {
                SCOPED_TRACE("(" + std::to_string(p.h) + " " + std::to_string(p.k) + " " + std::to_string(p.l) +
                             ") t = " + std::to_string(p.t) + ", rendering " + std::to_string(mode) +
                             (coupe ? ", cut" : ""));
                h = p.h;
                k = p.k;
                l = p.l;
                t = p.t;
                drap_plan = 1;
                drap_coup = coupe;
                moderepresentation = mode;
                couleurdufond = mode == 2 ? 8 : 0;
                EXPECT_TRUE(memes_pixels(hdcmem, [&] {
                    drap_nouv_struct = 1;
                    Affichage(0);
                }));
                EXPECT_EQ(drap_plan, 1) << "the plane is shown";
            }
    drap_plan = 0;
    drap_coup = 0;
}
