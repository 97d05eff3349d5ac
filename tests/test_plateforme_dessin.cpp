// Drawing surfaces of the platform layer: the pixel conventions of the
// primitives, the palette, the object count, text, block copies, pictures,
// the printer page and the clipboard.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "pilote_test.h"
#include "plateforme.h"
#include "ressources.h"

namespace {

const PfCouleur BLANC = PF_RGB(255, 255, 255);
const PfCouleur NOIR = PF_RGB(0, 0, 0);
const PfCouleur ROUGE = PF_RGB(255, 0, 0);
const PfCouleur BLEU = PF_RGB(0, 0, 255);

// A memory surface with a pen and a brush of its own, released at the end
// (objects put back first, as the program does).
struct Toile {
    HSURF s;
    HCRAYON crayon = nullptr, ancien_crayon = nullptr;
    HBROSSE brosse = nullptr, ancienne_brosse = nullptr;
    Toile(int l, int h) : s(PfCreerSurfaceMemoire(l, h)) {}
    void crayon_de(PfCouleur c) { changer_crayon(PfCreerCrayon(c)); }
    void changer_crayon(HCRAYON c) {
        HCRAYON ancien = PfChoisirCrayon(s, c);
        if (ancien_crayon == nullptr) ancien_crayon = ancien;
        if (crayon) PfDetruireObjet(crayon);
        crayon = c;
    }
    void brosse_de(PfCouleur c) { changer_brosse(PfCreerBrosse(c)); }
    void changer_brosse(HBROSSE b) {
        HBROSSE ancienne = PfChoisirBrosse(s, b);
        if (ancienne_brosse == nullptr) ancienne_brosse = ancienne;
        if (brosse) PfDetruireObjet(brosse);
        brosse = b;
    }
    PfCouleur px(int x, int y) const { return PfLirePixel(s, x, y); }
    ~Toile() {
        if (ancien_crayon) PfChoisirCrayon(s, ancien_crayon);
        if (ancienne_brosse) PfChoisirBrosse(s, ancienne_brosse);
        PfDetruireObjet(crayon);
        PfDetruireObjet(brosse);
        PfDetruireSurface(s);
    }
};

int compter(const Toile& t, int x0, int y0, int x1, int y1, PfCouleur c) {  // [x0,x1) x [y0,y1)
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (t.px(x, y) == c) ++n;
    return n;
}

std::filesystem::path chemin_temporaire() {
    return std::filesystem::temp_directory_path() / ("vitrane_dessin_" + std::to_string(::getpid()));
}

std::string dossier_temporaire() {
    std::filesystem::create_directories(chemin_temporaire());
    return chemin_temporaire().string();
}

// The folder goes with the test program.
class DossierTemporaire : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code err;
        std::filesystem::remove_all(chemin_temporaire(), err);
    }
};
const auto* const dossier_retire = ::testing::AddGlobalTestEnvironment(new DossierTemporaire);

}  // namespace

TEST(Surface, CreatedWhiteAt96PixelsPerInch) {
    Toile t(7, 5);
    ASSERT_NE(t.s, nullptr);
    int l = 0, h = 0, px = 0, py = 0;
    PfTailleSurface(t.s, &l, &h);
    PfResolutionSurface(t.s, &px, &py);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(px, 96);
    EXPECT_EQ(py, 96);
    EXPECT_EQ(compter(t, 0, 0, 7, 5, BLANC), 35);
    EXPECT_EQ(t.px(7, 0), 0xFFFFFFFFu) << "outside the surface";
    EXPECT_EQ(PfCreerSurfaceMemoire(0, 10), nullptr);
    EXPECT_EQ(PfCreerSurfaceMemoire(-3, 10), nullptr);
}

// Box (10,10)-(30,30): the disc covers pixels 10..29 in both directions.
TEST(Ellipse, FilledInsideOutlinedOnItsEdgeRightAndBottomExcluded) {
    Toile t(40, 40);
    t.crayon_de(ROUGE);
    t.brosse_de(BLEU);
    PfEllipse(t.s, 10, 10, 30, 30);
    struct Cas { int x, y; PfCouleur attendu; const char* quoi; };
    const Cas cas[] = {
        {19, 19, BLEU, "centre filled with the brush"},
        {20, 20, BLEU, "centre filled with the brush"},
        {10, 19, ROUGE, "left end of the middle row: the outline"},
        {29, 20, ROUGE, "right end of the middle row: the outline"},
        {19, 10, ROUGE, "top of the middle column"},
        {20, 29, ROUGE, "bottom of the middle column"},
        {30, 19, BLANC, "right edge of the box excluded"},
        {20, 30, BLANC, "bottom edge of the box excluded"},
        {9, 19, BLANC, "outside on the left"},
        {10, 10, BLANC, "corner of the box outside the ellipse"},
        {11, 19, BLEU, "just inside the outline"},
    };
    for (const Cas& c : cas) EXPECT_EQ(t.px(c.x, c.y), c.attendu) << c.quoi << " at " << c.x << "," << c.y;
    // Symmetric: as many outline pixels in each half.
    EXPECT_EQ(compter(t, 0, 0, 20, 40, ROUGE), compter(t, 20, 0, 40, 40, ROUGE));
    EXPECT_EQ(compter(t, 0, 0, 40, 20, ROUGE), compter(t, 0, 20, 40, 40, ROUGE));
}

TEST(Ellipse, NullPenFillsTheWholeShapeAndEmptyBoxDrawsNothing) {
    Toile t(30, 30);
    t.changer_crayon(PfCrayonNul());
    t.brosse_de(BLEU);
    PfEllipse(t.s, 5, 5, 15, 15);
    EXPECT_EQ(t.px(5, 9), BLEU);
    EXPECT_EQ(t.px(14, 10), BLEU);
    EXPECT_EQ(t.px(15, 10), BLANC);
    PfEllipse(t.s, 20, 20, 20, 20);  // a sphere of radius 0
    EXPECT_EQ(compter(t, 16, 16, 30, 30, BLEU), 0);
    // A box far outside the surface, or huge, costs nothing and draws what shows.
    PfEllipse(t.s, -2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(t.px(0, 0), BLEU);
}

// The arc runs counterclockwise on the screen from the start radial to the
// end radial: from the right to the top is the upper-right quarter.
TEST(Arc, DrawnOnlyInItsCounterclockwiseSpan) {
    const int X1 = 0, Y1 = 0, X2 = 41, Y2 = 41;  // centre pixel 20
    auto quartiers = [&](int xd, int yd, int xf, int yf, int n[4]) {
        Toile t(41, 41);
        t.crayon_de(NOIR);
        PfArc(t.s, X1, Y1, X2, Y2, xd, yd, xf, yf);
        // Quarters away from the axes: 0 upper right, 1 upper left, 2 lower left, 3 lower right.
        n[0] = compter(t, 22, 0, 41, 19, NOIR);
        n[1] = compter(t, 0, 0, 19, 19, NOIR);
        n[2] = compter(t, 0, 22, 19, 41, NOIR);
        n[3] = compter(t, 22, 22, 41, 41, NOIR);
        EXPECT_EQ(t.px(20, 20), BLANC) << "an arc never fills";
    };
    int n[4];
    quartiers(40, 20, 20, 0, n);  // right to top
    EXPECT_GT(n[0], 5);
    EXPECT_EQ(n[1], 0);
    EXPECT_EQ(n[2], 0);
    EXPECT_EQ(n[3], 0);
    quartiers(20, 0, 40, 20, n);  // top to right: the other three quarters
    EXPECT_EQ(n[0], 0);
    EXPECT_GT(n[1], 5);
    EXPECT_GT(n[2], 5);
    EXPECT_GT(n[3], 5);
    quartiers(40, 20, 40, 20, n);  // same radial: the whole outline
    for (int q = 0; q < 4; ++q) EXPECT_GT(n[q], 5) << q;
}

// The highlight arcs of a shaded sphere stay on the outline of their circle,
// between the radials, in the upper-right quarter.
TEST(Arc, FollowsTheOutlineOfTheEllipse) {
    Toile disque(60, 60), arc(60, 60);
    disque.crayon_de(NOIR);
    disque.changer_brosse(PfBrosseNulle());
    arc.crayon_de(NOIR);
    PfEllipse(disque.s, 10, 10, 50, 50);
    PfArc(arc.s, 10, 10, 50, 50, 50, 30, 30, 10);
    int sur_contour = 0, hors = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (arc.px(x, y) == NOIR) (disque.px(x, y) == NOIR ? sur_contour : hors)++;
    EXPECT_GT(sur_contour, 20);
    EXPECT_EQ(hors, 0);
}

TEST(Primitives, LinesRectanglesPolygonsAndFrames) {
    Toile t(40, 40);
    t.crayon_de(ROUGE);
    t.brosse_de(BLEU);
    PfDeplacerA(t.s, 2, 2);
    PfLigneVers(t.s, 10, 2);
    EXPECT_EQ(compter(t, 0, 2, 40, 3, ROUGE), 8) << "pixels 2..9: the last one is excluded";
    EXPECT_EQ(t.px(10, 2), BLANC);
    PfLigneVers(t.s, 10, 8);  // goes on from the current point
    EXPECT_EQ(t.px(10, 2), ROUGE);
    EXPECT_EQ(t.px(10, 7), ROUGE);
    EXPECT_EQ(t.px(10, 8), BLANC);

    Toile r(40, 40);
    r.crayon_de(ROUGE);
    r.brosse_de(BLEU);
    PfRectangle(r.s, 5, 5, 15, 12);
    EXPECT_EQ(r.px(5, 5), ROUGE);
    EXPECT_EQ(r.px(14, 11), ROUGE);
    EXPECT_EQ(r.px(15, 11), BLANC);
    EXPECT_EQ(r.px(10, 8), BLEU);
    EXPECT_EQ(compter(r, 0, 0, 40, 40, ROUGE) + compter(r, 0, 0, 40, 40, BLEU), 10 * 7);

    // Polygon vertices are pixel corners: the fill covers 20..29, the pen
    // adds the far edges at 30.
    Toile p(40, 40);
    p.changer_crayon(PfCrayonNul());
    p.brosse_de(BLEU);
    const PfPoint carre[] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
    PfPolygone(p.s, carre, 4);
    EXPECT_EQ(compter(p, 0, 0, 40, 40, BLEU), 100);
    EXPECT_EQ(p.px(29, 29), BLEU);
    EXPECT_EQ(p.px(30, 25), BLANC);
    p.crayon_de(ROUGE);
    PfPolygone(p.s, carre, 4);
    EXPECT_EQ(p.px(30, 25), ROUGE);
    EXPECT_EQ(p.px(30, 30), ROUGE);
    EXPECT_EQ(p.px(25, 25), BLEU);
    // A band whose ends coincide: a horizontal segment through the point.
    const PfPoint plat[] = {{5, 5}, {1, 5}, {1, 5}, {5, 5}};
    PfPolygone(p.s, plat, 4);
    EXPECT_EQ(compter(p, 0, 5, 10, 6, ROUGE), 5);

    HBROSSE noire = PfCreerBrosse(NOIR);
    PfCadre(p.s, 2, 10, 8, 14, noire);
    PfDetruireObjet(noire);
    EXPECT_EQ(compter(p, 0, 9, 10, 15, NOIR), 2 * 6 + 2 * 2);
    EXPECT_EQ(p.px(4, 12), BLANC);

    PfRemplir(p.s, 0, 0, 40, 40, PF_REMPLIR_NOIR);
    EXPECT_EQ(compter(p, 0, 0, 40, 40, NOIR), 1600);
    PfRemplir(p.s, 35, 35, 100, 100, PF_REMPLIR_BLANC);
    EXPECT_EQ(compter(p, 0, 0, 40, 40, BLANC), 25);
}

TEST(Palette, IndexColoursTakeTheEntriesOfTheSelectedPaletteWhenDrawn) {
    PfCouleur entrees[256] = {};
    entrees[5] = PF_RGB(10, 20, 30);
    HPALETTE pal = PfCreerPalette(entrees);
    PfCouleur lu[3] = {};
    PfLirePalette(pal, 4, 3, lu);
    EXPECT_EQ(lu[1], PF_RGB(10, 20, 30));

    Toile t(20, 20);
    t.changer_crayon(PfCrayonNul());
    t.brosse_de(PF_INDEX_PALETTE(5));
    EXPECT_EQ(PfChoisirPalette(t.s, pal), nullptr);
    PfRectangle(t.s, 0, 0, 5, 5);
    EXPECT_EQ(t.px(2, 2), PF_RGB(10, 20, 30));
    // The brush names the entry, not its colour at creation.
    const PfCouleur nouvelle = PF_RGB(200, 100, 50);
    PfEcrirePalette(pal, 5, 1, &nouvelle);
    PfRectangle(t.s, 5, 0, 10, 5);
    EXPECT_EQ(t.px(7, 2), nouvelle);
    EXPECT_EQ(t.px(2, 2), PF_RGB(10, 20, 30)) << "what was drawn stays";
    // Text colours and pens resolve the same way.
    PfCouleurTexte(t.s, PF_INDEX_PALETTE(5));
    t.crayon_de(PF_INDEX_PALETTE(5));
    PfDeplacerA(t.s, 0, 10);
    PfLigneVers(t.s, 5, 10);
    EXPECT_EQ(t.px(3, 10), nouvelle);
    EXPECT_EQ(PfChoisirPalette(t.s, nullptr), pal);
    PfDetruireObjet(pal);
}

TEST(Objets, CountedFromCreationToDestruction) {
    const int avant = PfObjetsVivants();
    PfCouleur entrees[256] = {};
    HCRAYON c = PfCreerCrayon(ROUGE);
    HBROSSE b = PfCreerBrosse(BLEU);
    HPALETTE p = PfCreerPalette(entrees);
    EXPECT_EQ(PfObjetsVivants(), avant + 3);
    HSURF s = PfCreerSurfaceMemoire(10, 10);
    HCRAYON ancien = PfChoisirCrayon(s, c);
    HBROSSE ancienne = PfChoisirBrosse(s, b);
    EXPECT_NE(ancien, nullptr);
    EXPECT_NE(ancienne, nullptr);
    EXPECT_EQ(PfChoisirCrayon(s, c), c);
    EXPECT_EQ(PfChoisirBrosse(s, ancienne), b);
    EXPECT_EQ(PfChoisirCrayon(s, ancien), c);
    PfDetruireObjet(c);
    PfDetruireObjet(b);
    PfDetruireObjet(p);
    EXPECT_EQ(PfObjetsVivants(), avant);
    PfDetruireObjet(c);
    EXPECT_EQ(PfObjetsVivants(), avant) << "a second destruction is ignored";
    // Destroying the stock objects removes nothing that is counted, and
    // takes no other object with it.
    HCRAYON autre = PfCreerCrayon(ROUGE);
    PfDetruireObjet(PfCrayonNul());
    PfDetruireObjet(PfBrosseNulle());
    EXPECT_EQ(PfObjetsVivants(), avant + 1) << "stock objects are not counted";
    PfDetruireObjet(autre);
    EXPECT_EQ(PfObjetsVivants(), avant);
    PfDetruireSurface(s);
}

// An object destroyed while still selected leaves the surface with the
// default pen, not with freed memory.
TEST(Objets, DestroyedWhileSelectedFallsBackToTheDefault) {
    HSURF s = PfCreerSurfaceMemoire(10, 10);
    HCRAYON c = PfCreerCrayon(ROUGE);
    PfChoisirCrayon(s, c);
    PfDetruireObjet(c);
    PfDeplacerA(s, 0, 0);
    PfLigneVers(s, 5, 0);
    EXPECT_EQ(PfLirePixel(s, 2, 0), NOIR);
    PfDetruireSurface(s);
}

TEST(Texte, DrawnInItsColourWithTransparentOrWhiteBackground) {
    const char* mot = "Wg";
    Toile t(60, 30);
    const int l = PfLargeurTexte(t.s, mot, 2), h = PfHauteurTexte(t.s);
    EXPECT_GT(l, 8);
    EXPECT_GT(h, 8);
    EXPECT_LT(PfLargeurTexte(t.s, mot, 1), l) << "only the first character";
    EXPECT_EQ(PfLargeurTexte(t.s, "abc", 10), PfLargeurTexte(t.s, "abc", 3)) << "never past the end";

    // Transparent on a black background: red glyph pixels, the rest stays black.
    PfRemplir(t.s, 0, 0, 60, 30, PF_REMPLIR_NOIR);
    PfCouleurTexte(t.s, ROUGE);
    PfFondTransparent(t.s, 1);
    PfTexte(t.s, 5, 4, mot, 2);
    const int rouges = compter(t, 5, 4, 5 + l, 4 + h, ROUGE);
    EXPECT_GT(rouges, 10);
    EXPECT_EQ(rouges + compter(t, 0, 0, 60, 30, NOIR), 60 * 30) << "only red glyph pixels on black";
    EXPECT_EQ(compter(t, 0, 0, 60, 4, ROUGE), 0) << "the text hangs below its top-left corner";
    EXPECT_EQ(compter(t, 0, 0, 5, 30, ROUGE), 0);

    // Opaque: the box of the text turns white behind the glyphs.
    PfFondTransparent(t.s, 0);
    PfTexte(t.s, 30, 4, mot, 2);
    EXPECT_EQ(compter(t, 30, 4, 30 + l, 4 + h, ROUGE), rouges) << "same glyphs";
    EXPECT_EQ(compter(t, 30, 4, 30 + l, 4 + h, BLANC) + rouges, l * h);
    // The pixels can be read back between texts (the painter is closed for it).
    PfTexte(t.s, 5, 4 + h, "e", 1);
    EXPECT_GT(compter(t, 5, 4 + h, 5 + l, 30, ROUGE), 0);
}

TEST(CopierBloc, CopiesAndCombinesWithAndAtAPixel) {
    Toile src(20, 20), dst(20, 20);
    src.changer_crayon(PfCrayonNul());
    src.brosse_de(PF_RGB(0x0F, 0xF0, 0x55));
    PfRectangle(src.s, 0, 0, 20, 20);
    dst.changer_crayon(PfCrayonNul());
    dst.brosse_de(PF_RGB(0xFF, 0x33, 0x0F));
    PfRectangle(dst.s, 0, 0, 20, 20);
    PfRemplir(dst.s, 0, 0, 2, 2, PF_REMPLIR_BLANC);
    // AND of a 3 x 3 block from (1, 1) to (10, 10).
    PfCopierBloc(dst.s, 10, 10, 3, 3, src.s, 1, 1, PF_ET);
    EXPECT_EQ(dst.px(11, 11), PF_RGB(0x0F, 0x30, 0x05));
    EXPECT_EQ(dst.px(9, 11), PF_RGB(0xFF, 0x33, 0x0F));
    EXPECT_EQ(dst.px(13, 11), PF_RGB(0xFF, 0x33, 0x0F));
    // On white the AND keeps the drawn picture.
    PfCopierBloc(dst.s, 0, 0, 1, 1, src.s, 0, 0, PF_ET);
    EXPECT_EQ(dst.px(0, 0), PF_RGB(0x0F, 0xF0, 0x55));
    EXPECT_EQ(dst.px(1, 1), BLANC);
    // Plain copy, clipped where the blocks leave their surfaces.
    PfCopierBloc(dst.s, 15, -3, 10, 10, src.s, -2, 0, PF_COPIE);
    EXPECT_EQ(dst.px(17, 0), PF_RGB(0x0F, 0xF0, 0x55));
    EXPECT_EQ(dst.px(16, 0), PF_RGB(0xFF, 0x33, 0x0F)) << "source pixels left of 0 do not exist";
    EXPECT_EQ(dst.px(19, 6), PF_RGB(0x0F, 0xF0, 0x55));
    EXPECT_EQ(dst.px(17, 7), PF_RGB(0xFF, 0x33, 0x0F)) << "source rows 3..9 only";
    // Within one surface, overlapping: the block moves intact.
    Toile m(20, 1);
    for (int x = 0; x < 5; ++x) {
        m.crayon_de(PF_RGB(x * 40, 0, 0));
        PfDeplacerA(m.s, x, 0);
        PfLigneVers(m.s, x + 1, 0);
    }
    PfCopierBloc(m.s, 2, 0, 5, 1, m.s, 0, 0, PF_COPIE);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(m.px(x + 2, 0), PF_RGB(x * 40, 0, 0)) << x;
}

TEST(Image, PictureResourceDrawnAtItsOwnSize) {
    QImage motif(3, 2, QImage::Format_RGB32);
    motif.fill(QColor(0, 128, 0));
    motif.setPixel(2, 1, qRgb(255, 0, 0));
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(motif.save(&tampon, "PNG"));
    const PfImage images[] = {{"ESSAI", reinterpret_cast<const unsigned char*>(png.constData()), (int)png.size()}};
    PfRessources mes_ressources = {};
    mes_ressources.images = images;
    mes_ressources.nb_images = 1;
    const PfRessources* programme = PfLireRessources();
    PfDefinirRessources(&mes_ressources);

    int l = 0, h = 0;
    EXPECT_EQ(PfTailleImage("essai", &l, &h), 1) << "names compared without case";
    EXPECT_EQ(l, 3);
    EXPECT_EQ(h, 2);
    Toile t(10, 10);
    EXPECT_EQ(PfDessinerImage(t.s, 4, 5, "ESSAI"), 1);
    EXPECT_EQ(t.px(4, 5), PF_RGB(0, 128, 0));
    EXPECT_EQ(t.px(6, 6), PF_RGB(255, 0, 0));
    EXPECT_EQ(t.px(7, 6), BLANC);
    EXPECT_EQ(t.px(4, 7), BLANC);
    EXPECT_EQ(PfDessinerImage(t.s, 0, 0, "INCONNUE"), 0);
    EXPECT_EQ(PfTailleImage("INCONNUE", &l, &h), 0);

    PfDefinirRessources(programme);
}

TEST(Image, SavedAsPng) {
    Toile t(8, 6);
    PfRemplir(t.s, 0, 0, 4, 6, PF_REMPLIR_NOIR);
    const std::string chemin = dossier_temporaire() + "/surface.png";
    ASSERT_EQ(PfEnregistrerSurfacePng(t.s, chemin.c_str()), 1);
    QImage relue(QString::fromStdString(chemin));
    ASSERT_EQ(relue.size(), QSize(8, 6));
    EXPECT_EQ(relue.pixel(3, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(relue.pixel(4, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(PfEnregistrerSurfacePng(t.s, "/dossier/qui/n/existe/pas.png"), 0);
    std::filesystem::remove(chemin);
}

TEST(Imprimante, PdfPrintedThroughTheTestPrinter) {
    const std::string pdf = dossier_temporaire() + "/page.pdf";
    std::filesystem::remove(pdf);
    PfTestImprimanteFichier(pdf);
    HSURF page = PfDialogueImpression(nullptr);
    ASSERT_NE(page, nullptr);
    int px = 0, py = 0, l = 0, h = 0;
    PfResolutionSurface(page, &px, &py);
    PfTailleSurface(page, &l, &h);
    EXPECT_EQ(px, 600);
    EXPECT_EQ(py, 600);
    EXPECT_GT(l, 4000) << "an A4 or letter page at 600 ppi";
    EXPECT_GT(h, 5000);
    EXPECT_GT(PfHauteurTexte(page), PfHauteurTexte(nullptr) * 4) << "labels keep their size on paper";
    EXPECT_EQ(PfDebutDocument(page, "print test"), 1);
    EXPECT_EQ(PfDebutPage(page), 1);
    HBROSSE b = PfCreerBrosse(BLEU);
    HBROSSE ancienne = PfChoisirBrosse(page, b);
    PfEllipse(page, 100, 100, 900, 900);
    PfArc(page, 100, 100, 900, 900, 900, 500, 500, 100);
    PfTexte(page, 100, 1000, "Vitrane", 7);
    PfChoisirBrosse(page, ancienne);
    PfDetruireObjet(b);
    EXPECT_EQ(PfFinPage(page), 1);
    EXPECT_EQ(PfFinDocument(page), 1);
    const auto taille = std::filesystem::file_size(pdf);
    PfRectangle(page, 0, 0, 10, 10);  // too late: the document is written
    PfLibererImprimante(page);
    EXPECT_EQ(std::filesystem::file_size(pdf), taille);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 200u);
    std::ifstream f(pdf, std::ios::binary);
    char debut[5] = {};
    f.read(debut, 4);
    EXPECT_STREQ(debut, "%PDF");
    std::filesystem::remove(pdf);

    PfTestImprimanteFichier("");  // cancelled
    EXPECT_EQ(PfDialogueImpression(nullptr), nullptr);
}

TEST(PressePapier, HoldsTheShownBlockAsAnImage) {
    Toile t(50, 40);
    t.crayon_de(ROUGE);
    PfDeplacerA(t.s, 12, 7);
    PfLigneVers(t.s, 13, 7);
    ASSERT_EQ(PfPressePapierImage(t.s, 10, 5, 20, 15), 1);
    QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(20, 15));
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFF, 0xFFFFFFu);
    // A block reaching past the surface: the outside is white, the size as asked.
    ASSERT_EQ(PfPressePapierImage(t.s, 40, 30, 30, 20), 1);
    image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixel(25, 15) & 0xFFFFFF, 0xFFFFFFu);
}
