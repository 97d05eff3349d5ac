// Palette, brushes and the drawing primitives of IMAGE, checked on the
// pixels of memory surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "environnement_dessin.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "VISU2_scene.h"
#include "plateforme.h"

namespace {

// Draws with the palette brushes, sphere, bond and label routines on memory surfaces, then reads
// the pixels back. Expected colours come either from written-out values or from entries read
// through CurPal; labels are compared pixel by pixel with a second surface written by plain
// platform text calls. Input reaches the routines largely through globals (atom, motif, cte, diam,
// CoefLargLiai, moderepresentation), so a test has to set what its drawing reads first. The tests
// that change moderepresentation put it back; the other globals keep their last values.
const PfCouleur BLANC = PF_RGB(255, 255, 255);
const PfCouleur NOIR = PF_RGB(0, 0, 0);

// Colours are compared as text so that a failure prints the three channels instead of one packed
// number.
std::string rvb(PfCouleur c) {
    char t[32];
    std::snprintf(t, sizeof t, "(%d, %d, %d)", PF_ROUGE(c), PF_VERT(c), PF_BLEU(c));
    return t;
}

// Masks off the top byte, as Toile::px does, so that a palette entry and a pixel compare on their
// three channels alone.
PfCouleur entree(int e) {
    PfCouleur c = 0;
    PfLirePalette(CurPal, e, 1, &c);
    return c & 0xFFFFFFu;
}

// Shade 0 is the base colour, stored at the entry numbered like the code itself; shades from 1 up
// are located by EntreeTeinte.
PfCouleur teinte(int code, int j) { return entree(j == 0 ? code : EntreeTeinte(code, j)); }

// Registered during static initialisation, so its set-up runs before the first test. GoogleTest
// takes ownership of the object, which must not be deleted here; the variable exists to give the
// call a place at namespace scope.
const auto* const environnement = ::testing::AddGlobalTestEnvironment(new EnvironnementDessin);

// A memory surface with the palette selected, as the drawings expect.
struct Toile {
    // Owned by the Toile and destroyed with it, hence egale() takes the other one by reference.
    HSURF s;
    Toile(int l, int h) : s(PfCreerSurfaceMemoire(l, h)) { PfChoisirPalette(s, CurPal); }
    ~Toile() { PfDetruireSurface(s); }
    PfCouleur px(int x, int y) const { return PfLirePixel(s, x, y) & 0xFFFFFFu; }
    // Counts exact matches only. A fresh surface is expected to be white, so compter(BLANC) tells
    // how much was left unpainted.
    int compter(PfCouleur c) const {
        int l, h, n = 0;
        PfTailleSurface(s, &l, &h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
                if (px(x, y) == c) ++n;
        return n;
    }
    // Walks the size of this surface alone; both surfaces must be created with the same dimensions
    // for the answer to cover everything.
    bool egale(const Toile& autre) const {
        int l, h;
        PfTailleSurface(s, &l, &h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
                if (px(x, y) != autre.px(x, y)) return false;
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------- palette

TEST(Palette, ShadesAndOutlinesOfEveryColour) {
    // The number in t1, t6, t17 and t27 is the shade. Each channel falls by a fixed step per
    // shade: 255 in code 0 loses 5 each time, giving 250, 225, 170 and 120. Black is the
    // exception, its shades descending from 128 (128 - 4 = 124) rather than from its base of 0.
    struct Ligne { int code; PfCouleur base, t1, t6, t17, t27, contour; };
    const Ligne table[] = {
        {0, PF_RGB(50, 50, 255), PF_RGB(49, 49, 250), PF_RGB(44, 44, 225), PF_RGB(33, 33, 170), PF_RGB(23, 23, 120), PF_RGB(49, 49, 250)},
        {1, PF_RGB(50, 180, 50), PF_RGB(49, 176, 49), PF_RGB(44, 156, 44), PF_RGB(33, 112, 33), PF_RGB(23, 72, 23), PF_RGB(48, 172, 48)},
        {2, PF_RGB(50, 255, 50), PF_RGB(49, 251, 49), PF_RGB(44, 231, 44), PF_RGB(33, 187, 33), PF_RGB(23, 147, 23), PF_RGB(47, 243, 47)},
        {3, PF_RGB(255, 0, 0), PF_RGB(250, 0, 0), PF_RGB(225, 0, 0), PF_RGB(170, 0, 0), PF_RGB(120, 0, 0), PF_RGB(235, 0, 0)},
        {4, PF_RGB(255, 128, 0), PF_RGB(250, 125, 0), PF_RGB(225, 110, 0), PF_RGB(170, 77, 0), PF_RGB(120, 47, 0), PF_RGB(230, 113, 0)},
        {5, PF_RGB(255, 128, 255), PF_RGB(250, 125, 250), PF_RGB(225, 110, 225), PF_RGB(170, 77, 170), PF_RGB(120, 47, 120), PF_RGB(225, 110, 225)},
        {6, PF_RGB(190, 190, 190), PF_RGB(186, 186, 186), PF_RGB(166, 166, 166), PF_RGB(122, 122, 122), PF_RGB(82, 82, 82), PF_RGB(162, 162, 162)},
        {7, PF_RGB(0, 0, 0), PF_RGB(124, 124, 124), PF_RGB(104, 104, 104), PF_RGB(60, 60, 60), PF_RGB(20, 20, 20), PF_RGB(96, 96, 96)},
    };
    // Outline entries lie 28 apart, and the colour expected there is that of shade code + 1: code
    // 3 has entry 92 and (235, 0, 0), four steps of 5 below 255.
    const int contours[] = {8, 36, 64, 92, 120, 148, 176, 204};
    for (const Ligne& li : table) {
        SCOPED_TRACE("code " + std::to_string(li.code));
        EXPECT_EQ(rvb(teinte(li.code, 0)), rvb(li.base));
        EXPECT_EQ(rvb(teinte(li.code, 1)), rvb(li.t1));
        EXPECT_EQ(rvb(teinte(li.code, 6)), rvb(li.t6));
        EXPECT_EQ(rvb(teinte(li.code, 17)), rvb(li.t17));
        EXPECT_EQ(rvb(teinte(li.code, 27)), rvb(li.t27));
        EXPECT_EQ(EntreeContour(li.code), contours[li.code]);
        EXPECT_EQ(rvb(entree(contours[li.code])), rvb(li.contour));
        // Every shade is one step darker than the one before it.
        for (int j = 2; j <= 27; ++j) {
            // The comparison starts with shade 2 against shade 1, because shade 1 of black (124)
            // is lighter than its base (0).
            EXPECT_LT(PF_ROUGE(teinte(li.code, j)) + PF_VERT(teinte(li.code, j)) + PF_BLEU(teinte(li.code, j)),
                      PF_ROUGE(teinte(li.code, j - 1)) + PF_VERT(teinte(li.code, j - 1)) + PF_BLEU(teinte(li.code, j - 1)));
        }
    }
    for (int e = 225; e < 256; ++e) EXPECT_EQ(entree(e), NOIR) << "entry " << e;
    EXPECT_EQ(LogPal, nullptr);
}

// Each brush fills one pixel of a one-row surface, at column 28 * c + j: brush [2][5] paints
// column 61. Neighbouring brushes therefore cannot hide each other's result.
TEST(Palette, BrushesPaintTheirEntryAndSlotsBeyond27AreEmpty) {
    Toile t(8 * 28, 1);
    for (int c = 0; c < 8; ++c) {
        for (int j = 0; j < 28; ++j) {
            ASSERT_NE(Palette[c][j], nullptr);
            HBROSSE prec = PfChoisirBrosse(t.s, Palette[c][j]);
            // With the null pen no border is drawn; any other pen could cover the single pixel
            // that the brush has to colour.
            HCRAYON crayon_prec = PfChoisirCrayon(t.s, PfCrayonNul());
            const PfPoint carre[4] = {{28 * c + j, 0}, {28 * c + j + 1, 0}, {28 * c + j + 1, 1}, {28 * c + j, 1}};
            PfPolygone(t.s, carre, 4);
            PfChoisirBrosse(t.s, prec);
            PfChoisirCrayon(t.s, crayon_prec);
            EXPECT_EQ(rvb(t.px(28 * c + j, 0)), rvb(teinte(c, j))) << "Palette[" << c << "][" << j << "]";
        }
        for (int j = 28; j < 32; ++j) EXPECT_EQ(Palette[c][j], nullptr);
    }
}

// ---------------------------------------------------------------- spheres

// Centre and rim of a large sphere in both renderings. The rim pixel lies
// inside the outermost disc of the superior rendering and outside the next.
TEST(Spheres, CentreAndRimShades) {
    // The disc spans columns 18 to 242 of a 260-pixel surface, which leaves white on both sides
    // for the checks outside the rim.
    const int R = 112, X = 130, Y = 130;
    // Mode 2 goes to Cercle2, shaded from base colour at the centre to shade 27 at the rim, with
    // black starting at shade 1. Mode 1 goes to Cercle1, whose fill is shade 17 throughout the two
    // sampled points.
    struct Cas { int mode, code; PfCouleur centre, rim; };
    for (int code = 0; code < 8; ++code) {
        const Cas cas[] = {
            {2, code, code == 7 ? PF_RGB(124, 124, 124) : teinte(code, 0), teinte(code, 27)},
            {1, code, teinte(code, 17), teinte(code, 17)},
        };
        for (const Cas& k : cas) {
            SCOPED_TRACE("mode " + std::to_string(k.mode) + ", code " + std::to_string(code));
            Toile t(260, 260);
            if (k.mode == 2) Cercle2(t.s, X, Y, R, code);
            else Cercle1(t.s, X, Y, R, code);
            EXPECT_EQ(rvb(t.px(X, Y)), rvb(k.centre));
            // Left rim, away from the highlight arcs of the upper right.
            EXPECT_EQ(rvb(t.px(X - R + 2, Y)), rvb(k.rim));
            EXPECT_EQ(t.px(X - R - 2, Y), BLANC);
            if (k.mode == 1) {
                // The outline: the first painted pixel from the left.
                int x = X - R - 3;
                while (x < X && t.px(x, Y) == BLANC) ++x;
                // The scan stops at the centre at the latest, so a sphere that was not drawn fails
                // here instead of running off the surface.
                EXPECT_EQ(rvb(t.px(x, Y)), rvb(entree(EntreeContour(code))));
                // A highlight arc crosses the 45-degree direction of the upper right.
                bool reflet = false;
                // Samples the diagonal from half the radius outwards; 0.7071 is the cosine of 45
                // degrees, and y is subtracted because pixel rows grow downwards.
                for (int r = R / 2; r < R; ++r)
                    if (t.px(X + (int)(r * 0.7071), Y - (int)(r * 0.7071)) == entree(EntreeContour(code))) reflet = true;
                EXPECT_TRUE(reflet);
            }
        }
    }
}

// Small spheres in both renderings: a black atom has no pure black pixel
// (its shades start at grey) and leaves white around it; a radius of 0 paints
// at most its centre pixel.
TEST(Spheres, BlackAtomIsNeverPureBlackAndRadiusZeroDrawsAtMostItsCentre) {
    struct Cas { const char* nom; int taille, rayon, code, noirs_max, blancs_min; };
    const Cas cas[] = {
        {"black atom", 100, 40, 7, 0, 1},
        {"radius 0", 20, 0, 3, 20 * 20, 20 * 20 - 1},
    };
    for (const Cas& k : cas)
        for (int mode = 1; mode <= 2; ++mode) {
            SCOPED_TRACE(std::string(k.nom) + ", mode " + std::to_string(mode));
            Toile t(k.taille, k.taille);
            const int c = k.taille / 2;
            if (mode == 2) Cercle2(t.s, c, c, k.rayon, k.code);
            else Cercle1(t.s, c, c, k.rayon, k.code);
            EXPECT_LE(t.compter(NOIR), k.noirs_max);
            EXPECT_GE(t.compter(BLANC), k.blancs_min);
        }
}

// ---------------------------------------------------------------- bonds

namespace {

// Two atoms: 1 at pixel (x1, y1), 2 at (x2, y2), 10 pixels per projection
// unit, with the given depths.
void deux_atomes(int x1, int y1, float d1, int x2, int y2, float d2) {
    // Pixels per projection unit: positions in xp, yp and the diameter are in units, while xec,
    // yec are in pixels.
    cte = 10.0f;
    // Clears atoms 1 and 2 together, so that no field survives from an earlier test; atom 0 is not
    // touched.
    std::memset(&atom[1], 0, 2 * sizeof(satome));
    // yp is negated because projection y points up while pixel y points down; pixel row 50 becomes
    // -5.0.
    atom[1].xec = x1; atom[1].yec = y1; atom[1].xp = x1 / 10.0f; atom[1].yp = -y1 / 10.0f; atom[1].dist = d1;
    atom[2].xec = x2; atom[2].yec = y2; atom[2].xp = x2 / 10.0f; atom[2].yp = -y2 / 10.0f; atom[2].dist = d2;
    diam[1] = 2.0f;  // 20 pixels
}

}  // namespace

// Flat case: the direction (30, -40) has length 50, so 10 pixels along it lead from (100, 100) to
// (106, 92). Sloped case: cosine 1/2 halves both the inset, 5 pixels from (100, 100) to (103, 96),
// and the width, 16 to 8. End-on the width falls to 0.
TEST(Liaison, EndPoints) {
    struct Cas {
        const char* nom;
        int ax, ay; float ad; int bx, by; float bd;  // atoms 1 and 2
        int x1, y1, x2, y2, l;
    };
    // The atoms are 50 pixels, or 5 units, apart on the screen; a depth difference of 5 * tan 60°
    // = 8.660254 gives the 60-degree slope.
    const float pente = 8.660254f;  // the bond rises at 60 degrees: cosine 1/2
    const Cas cas[] = {
        // flat bond: starts half the radius (10 px) into atom 1, ends at atom 2's centre
        {"flat", 100, 100, 5.0f, 130, 60, 5.0f, 106, 92, 130, 60, 16},
        // atom 2 is the farther one: the bond starts inside it, cosine 1/2
        {"sloped", 130, 60, 10.0f, 100, 100, 10.0f + pente, 103, 96, 130, 60, 8},
        // end-on: from the farther centre to the nearer one moved up and left
        {"end-on", 50, 50, 9.0f, 50, 50, 4.0f, 50, 50, 48, 48, 0},
        // horizontal: the end moves left by the radius in projection units
        {"horizontal", 100, 100, 5.0f, 150, 100, 5.0f, 110, 100, 148, 100, 16},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        deux_atomes(k.ax, k.ay, k.ad, k.bx, k.by, k.bd);
        // l goes in as the full width and comes back foreshortened, so it is set to 16 afresh for
        // each case.
        int x1, y1, x2, y2, l = 16;
        pointsextremes(1, 2, 1, &x1, &y1, &x2, &y2, &l);
        EXPECT_EQ(x1, k.x1);
        EXPECT_EQ(y1, k.y1);
        EXPECT_EQ(x2, k.x2);
        EXPECT_EQ(y2, k.y2);
        EXPECT_EQ(l, k.l);
    }
}

// A bond from atom 1 to atom 2 in each rendering, drawn on a fresh white
// bitmap with no object left behind, then what that rendering must show.
TEST(Liaison, EachRenderingDrawsItsBand) {
    struct Cas {
        const char* nom;
        int mode;
        int x1, y1;
        float d1;
        int x2, y2;
        float d2;
        int largeur, couleur;
        std::function<void(const Toile&)> verifier;
    };
    const Cas cas[] = {
        {"normal: a band of shade 6 with outlined edges", 1, 40, 50, 5.0f, 160, 50, 5.0f, 100, 3,
         [](const Toile& t) {  // width 16: half-width 4
             EXPECT_EQ(rvb(t.px(100, 50)), rvb(teinte(3, 6)));
             EXPECT_EQ(rvb(t.px(100, 48)), rvb(teinte(3, 6)));
             EXPECT_EQ(t.px(100, 50 - 7), BLANC);
             EXPECT_EQ(t.px(100, 50 + 7), BLANC);
             // The two long edges in the outline colour, one on each side.
             int dessus = 0, dessous = 0;
             for (int y = 40; y < 50; ++y) dessus += t.px(100, y) == entree(EntreeContour(3));
             for (int y = 51; y < 60; ++y) dessous += t.px(100, y) == entree(EntreeContour(3));
             EXPECT_EQ(dessus, 1);
             EXPECT_EQ(dessous, 1);
         }},
        {"superior: dark at its edges, light in its middle", 2, 40, 50, 5.0f, 160, 50, 5.0f, 300, 0,
         [](const Toile& t) {  // width 30: half-width 7
             int ombre = -1, milieu = -1;
             for (int j = 1; j <= 27; ++j) {
                 if (t.px(100, 50 - 6) == teinte(0, j)) ombre = j;
                 if (t.px(100, 50) == teinte(0, j)) milieu = j;
             }
             EXPECT_GE(ombre, 20);
             EXPECT_GE(milieu, 7);
             EXPECT_LT(milieu, ombre);
             EXPECT_EQ(t.px(100, 50 - 8), BLANC);
         }},
        {"skeleton: from centre to centre, unclipped", 3, 40, 50, 9.0f, 160, 50, 5.0f, 100, 3,
         [](const Toile& t) {
             EXPECT_EQ(rvb(t.px(42, 50)), rvb(teinte(3, 6)));
             EXPECT_EQ(rvb(t.px(158, 50)), rvb(teinte(3, 6)));
         }},
    };
    CoefLargLiai = 3.0f;
    const int anc = moderepresentation;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        moderepresentation = k.mode;
        deux_atomes(k.x1, k.y1, k.d1, k.x2, k.y2, k.d2);
        Toile t(200, 100);
        const int vivants = PfObjetsVivants();
        liaison(t.s, 1, 2, 1, k.largeur, k.couleur);
        EXPECT_EQ(PfObjetsVivants(), vivants);
        k.verifier(t);
    }
    // Colour 11 is drawn as pink (5) in every rendering.
    for (int mode = 1; mode <= 3; ++mode) {
        moderepresentation = mode;
        deux_atomes(30, 20, 5.0f, 150, 90, 6.0f);
        Toile onze(200, 120), rose(200, 120);
        liaison(onze.s, 1, 2, 1, 200, 11);
        liaison(rose.s, 1, 2, 1, 200, 5);
        EXPECT_TRUE(onze.egale(rose)) << "mode " << mode;
        EXPECT_LT(onze.compter(BLANC), 200 * 120) << "mode " << mode;
    }
    moderepresentation = anc;
}

TEST(Dessin, PrimitivesPutBackThePenAndBrushTheyFound) {
    Toile t(100, 100);
    // Colours of its own make this pen and brush distinct objects from those the drawing routines
    // select.
    HBROSSE brosse = PfCreerBrosse(PF_RGB(1, 2, 3));
    HCRAYON crayon = PfCreerCrayon(PF_RGB(4, 5, 6));
    HBROSSE brosse_prec = PfChoisirBrosse(t.s, brosse);
    HCRAYON crayon_prec = PfChoisirCrayon(t.s, crayon);
    deux_atomes(10, 10, 5.0f, 90, 80, 5.0f);
    CoefLargLiai = 3.0f;
    const int anc = moderepresentation;
    const int vivants = PfObjetsVivants();
    Cercle1(t.s, 50, 50, 20, 2);
    Cercle2(t.s, 50, 50, 20, 2);
    for (int mode = 1; mode <= 3; ++mode) {
        moderepresentation = mode;
        liaison(t.s, 1, 2, 1, 100, 4);
    }
    moderepresentation = anc;
    EXPECT_EQ(PfObjetsVivants(), vivants);
    // Selecting returns the object it replaces: one call both proves that the brush was still in
    // place and takes it off the surface, which must happen before it is destroyed.
    EXPECT_EQ(PfChoisirBrosse(t.s, brosse_prec), brosse);
    EXPECT_EQ(PfChoisirCrayon(t.s, crayon_prec), crayon);
    PfDetruireObjet(brosse);
    PfDetruireObjet(crayon);
}

// ---------------------------------------------------------------- labels

// Each label is its text, in its colour, at its place: drawn beside the same
// text written by the test in that colour at that place. The height shows
// four characters unless that cuts a digit (only a trailing 0 is cut from a
// negative height: -0.25 is not -0.2); the symbol's colour contrasts with the
// atom's (an unknown code keeps the target's colour); the neighbour number is
// red, left of the atom's centre.
TEST(Etiquettes, EachLabelIsItsTextInItsColourAtItsPlace) {
    struct Cas {
        std::string nom;
        int l, h;
        bool fond_noir;
        std::function<void(HSURF)> dessiner;
        PfCouleur couleur;
        int x, y;
        std::string texte;
    };
    std::vector<Cas> cas;
    const PfCouleur gris = PF_RGB(230, 230, 230);
    const std::pair<float, const char*> cotes[] = {{1.0f, "1.00"}, {-1.0f, "-1.0"}, {-0.5f, "-0.5"}, {0.25f, "0.25"},
                                                   {-0.25f, "-0.25"}, {-0.667f, "-0.67"}, {-0.333f, "-0.33"}};
    for (const auto& [zr, texte] : cotes)
        cas.push_back({std::string("height ") + texte, 80, 30, true,
                       [zr = zr](HSURF s) {
                           atom[3].zr = zr;
                           AfficherCote(s, 5, 5, 3);
                       },
                       gris, 5, 5, texte});
    const PfCouleur rouge = PF_RGB(255, 0, 0), bleu = PF_RGB(0, 0, 255);
    const PfCouleur vert = PF_RGB(0, 128, 0);  // the target's colour, kept for an unknown code
    const std::pair<int, PfCouleur> symboles[] = {{0, rouge}, {1, rouge}, {2, rouge}, {7, rouge}, {3, bleu},
                                                  {4, NOIR},  {5, NOIR},  {6, NOIR},  {9, vert}};
    for (const auto& [code, couleur] : symboles)
        cas.push_back({"symbol, code " + std::to_string(code), 60, 30, false,
                       [code = code, vert](HSURF s) {
                           std::strcpy(motif[2].nat, "Na");
                           motif[2].coul = code;
                           PfCouleurTexte(s, vert);
                           AfficherSymbole(s, 20, 15, 2);
                       },
                       couleur, 13, 8, "Na"});
    cas.push_back({"neighbour number", 60, 40, false,
                   [](HSURF s) {
                       atom[4].xec = 30;
                       atom[4].yec = 10;
                       AfficherNum(s, 4, 12);
                   },
                   rouge, 27, 10, "12"});
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Toile t(k.l, k.h), reference(k.l, k.h);
        if (k.fond_noir) {
            PfRemplir(t.s, 0, 0, k.l, k.h, PF_REMPLIR_NOIR);
            PfRemplir(reference.s, 0, 0, k.l, k.h, PF_REMPLIR_NOIR);
        }
        k.dessiner(t.s);
        PfCouleurTexte(reference.s, k.couleur);
        PfFondTransparent(reference.s, 1);
        PfTexte(reference.s, k.x, k.y, k.texte.c_str(), (int)k.texte.size());
        EXPECT_GT(t.compter(k.couleur), 0);
        EXPECT_TRUE(t.egale(reference));
    }
}

TEST(Etiquettes, TheWidthTheLabelsArePlacedByHoldsTheirInk) {
    // The width the labels are placed by holds the ink of the text drawn,
    // which takes most of it.
    Toile t(60, 40), reference(60, 40);
    PfCouleurTexte(reference.s, PF_RGB(255, 0, 0));
    PfFondTransparent(reference.s, 1);
    PfTexte(reference.s, 27, 10, "12", 2);
    int gauche = 60, droite = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((PfLirePixel(reference.s, x, y) & 0xFFFFFF) != PF_RGB(255, 255, 255)) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    ASSERT_GE(droite, gauche);
    EXPECT_LE(droite - gauche + 1, GetTextExtent(t.s, "12", 2));
    EXPECT_GE(2 * (droite - gauche + 1), GetTextExtent(t.s, "12", 2));
    EXPECT_GT(GetTextExtent(t.s, "12", 2), GetTextExtent(t.s, "12", 1));
}
