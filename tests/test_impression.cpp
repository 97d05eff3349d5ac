// The picture outside the program, from the real File menu: the page printed
// through the test printer (a PDF file, read back and rendered), the screen
// copy on the clipboard, and the exported PNG, SVG and PDF files read back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPrinter>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "DIVERS.h"
#include "Gesfic3.h"
#include "IMAGE.h"
#include "IMPRIM.h"
#include "MODIF.h"
#include "VISU2.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

fs::path dossier_essai() {
    fs::path d = fs::temp_directory_path() / ("vitrane_impression_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool blanc(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

bool proche(QRgb a, QRgb b, int tol) {
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Bounding box of the pixels that are not white: x1, y1 included, x2, y2
// excluded; empty (x2 <= x1) when the picture is blank.
struct Boite {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int largeur() const { return x2 - x1; }
    int hauteur() const { return y2 - y1; }
};
Boite boite_image(const QImage& im) {
    Boite b{im.width(), im.height(), 0, 0};
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (!blanc(im.pixel(x, y))) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x + 1);
                b.y2 = std::max(b.y2, y + 1);
            }
    return b;
}

// What the drawing window shows, as an image.
QImage image_fenetre() {
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    QImage im(l, h, QImage::Format_RGB32);
    HSURF s = PfSurfaceFenetre(hwnddraw);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            PfCouleur c = PfLirePixel(s, x, y);
            im.setPixel(x, y, qRgb(PF_ROUGE(c), PF_VERT(c), PF_BLEU(c)));
        }
    PfLibererSurface(hwnddraw, s);
    return im;
}

// Pixel coordinates of every atom, for "nothing moved".
std::vector<std::pair<int, int>> coordonnees() {
    std::vector<std::pair<int, int>> v;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i) v.push_back({atom[i].xec, atom[i].yec});
    return v;
}

// The atom nearest to the observer that a click on its centre designates.
int atome_cliquable() {
    for (int n = 1; n <= nb_atomax + raj_ato; ++n) {
        const int i = rang[n];
        if (atom[i].samaille > nb_mail || atom[i].visi != 1) continue;
        float xp, yp;
        std::int32_t liste[NB_MAX_IND + 1] = {};
        ecran_a_projection(XFenetre(i), YFenetre(i), &xp, &yp);
        if (identifier_ato(xp, yp, TOLERANCE_DESIGNATION, 0, nb_mail, liste) && liste[1] == i) return i;
    }
    return 0;
}

QImage page_rendue(const fs::path& pdf, int ppp, QSizeF* points = nullptr) {
    QPdfDocument doc;
    EXPECT_EQ(doc.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
    if (doc.pageCount() < 1) return QImage();
    const QSizeF taille = doc.pagePointSize(0);
    if (points) *points = taille;
    const QSize pixels((int)std::lround(taille.width() * ppp / 72.0), (int)std::lround(taille.height() * ppp / 72.0));
    // The page is rendered transparent where nothing is drawn: onto paper.
    QImage rendu = doc.render(0, pixels);
    QImage papier(pixels, QImage::Format_RGB32);
    papier.fill(Qt::white);
    QPainter p(&papier);
    p.drawImage(0, 0, rendu);
    p.end();
    return papier;
}

class Impression : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        dossier = dossier_essai();
        StructureCubique();
        InitLeMenu(1);  // the menu of a structure, as after Open
    }
    void TearDown() override {
        std::error_code err;
        fs::remove_all(dossier, err);
        FenetrePrincipale::TearDown();
    }
    void commande(int id) {
        PfTestChoisirMenu(hwnd, id);
        Pomper(60);
    }
    // Sizes the drawing window's client area (the window less its scroll bars).
    static void taille_client(int largeur, int hauteur) {
        int x = 0, y = 0, l = 0, h = 0, lc = 0, hc = 0;
        PfPositionFenetre(hwnddraw, &x, &y, &l, &h);
        PfTailleClient(hwnddraw, &lc, &hc);
        PfDeplacerFenetre(hwnddraw, x, y, largeur + l - lc, hauteur + h - hc, 1);
        ReAffichage();
        Pomper();
    }
    fs::path dossier;
};

}  // namespace

// ---------------------------------------------------------------- the page geometry

TEST(CadrePage, PhysicalSizeWhenItFitsElseScaledDownKeepingProportions) {
    struct Cas {
        int l, h, ppp_ecran, ppp, page_l, page_h;
        int lW, lH;
        bool tient;
    };
    const Cas cas[] = {
        {640, 480, 96, 600, 4960, 7016, 4000, 3000, true},      // A4 at 600 ppi
        {640, 480, 96, 96, 794, 1123, 640, 480, true},          // the screen's resolution: as many pixels
        {1920, 1000, 96, 600, 4800, 6600, 12000, 6250, false},  // wider than the page
        {600, 1400, 96, 600, 4800, 6600, 3750, 8750, false},    // taller than the page
        {1000, 1000, 96, 300, 3125, 3125, 3125, 3125, true},    // exactly the page
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(::testing::Message() << k.l << "x" << k.h << " at " << k.ppp);
        CadrePage c;
        ASSERT_EQ(calc_cadre_page(k.l, k.h, k.ppp_ecran, k.ppp_ecran, k.ppp, k.ppp, k.page_l, k.page_h, &c), 1);
        EXPECT_EQ(c.lW, k.lW);
        EXPECT_EQ(c.lH, k.lH);
        // Inside the printable area, centred on it.
        EXPECT_LE(c.largeur, k.page_l);
        EXPECT_LE(c.hauteur, k.page_h);
        EXPECT_LE(std::abs(2 * c.x + c.largeur - k.page_l), 1);
        EXPECT_LE(std::abs(2 * c.y + c.hauteur - k.page_h), 1);
        if (k.tient) {
            EXPECT_EQ(c.largeur, k.lW);
            EXPECT_EQ(c.hauteur, k.lH);
        } else {
            // One side reaches the area, the proportions are those of the window.
            EXPECT_TRUE(c.largeur == k.page_l || c.hauteur == k.page_h);
            EXPECT_NEAR((double)c.largeur / c.hauteur, (double)k.l / k.h, 2.0 / std::min(c.largeur, c.hauteur));
        }
        EXPECT_NEAR(c.echelle, (double)c.largeur / k.l, 1e-12);
    }
    CadrePage c;
    EXPECT_EQ(calc_cadre_page(0, 480, 96, 96, 600, 600, 4960, 7016, &c), 0);
    EXPECT_EQ(calc_cadre_page(640, 480, 96, 96, 600, 600, 0, 7016, &c), 0);
}

// ---------------------------------------------------------------- printing

namespace {

// The printable area of the test printer (a PDF at 600 ppi): in points from
// the page's top-left corner, and its size in printer pixels.
struct Zone {
    QRectF points;
    int l600, h600;
};
Zone zone_imprimable() {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setResolution(600);
    return {p.pageLayout().paintRect(QPageLayout::Point), p.width(), p.height()};
}

}  // namespace

// The page holds what the window shows, at its physical size when it fits
// (a 640-pixel window at 600 ppi: 4000 printer pixels), else scaled down to
// the printable area with its proportions; centred on that area. A picture
// shifted partly out of the window is cut on the page where the window cuts it.
TEST_F(Impression, PageHoldsTheWindowsPictureAtItsSizeOrFittedToThePage) {
    struct Cas { int l, h, decalage; };
    for (const Cas k : {Cas{640, 400, 0}, Cas{780, 704, 0}, Cas{780, 704, 250}}) {
        SCOPED_TRACE(::testing::Message() << k.l << " x " << k.h << " shifted " << k.decalage);
        HTrans = k.decalage;
        taille_client(k.l, k.h);
        int l = 0, h = 0;
        PfTailleClient(hwnddraw, &l, &h);
        ASSERT_EQ(l, k.l);
        ASSERT_EQ(h, k.h);
        const Boite fenetre = boite_image(image_fenetre());
        ASSERT_GT(fenetre.largeur(), 100);
        if (k.decalage) {
            ASSERT_EQ(fenetre.x2, k.l) << "the window cuts the picture";
        }
        const auto avant = coordonnees();
        const std::int32_t zoom_avant = zoom;

        const fs::path pdf = dossier / ("page" + std::to_string(k.l) + "_" + std::to_string(k.decalage) + ".pdf");
        PfTestViderJournal();
        PfTestImprimanteFichier(pdf.string());
        commande(1006);
        EXPECT_TRUE(textes_journal().empty());
        constexpr int R = 150;  // rendering of the page, pixels per inch
        const QImage page = page_rendue(pdf, R);
        const Boite imprime = boite_image(page);

        // Expected, in printer pixels: the window at 600 / 96, reduced when
        // it does not fit, in the middle of the printable area.
        const Zone z = zone_imprimable();
        double e = 600.0 / 96.0;
        e = std::min({e, (double)z.l600 / k.l, (double)z.h600 / k.h});
        const double gauche = z.points.left() / 72.0 * 600 + (z.l600 - k.l * e) / 2;
        const double haut = z.points.top() / 72.0 * 600 + (z.h600 - k.h * e) / 2;
        auto en_rendu = [](double pixels600) { return pixels600 * R / 600.0; };
        const double tol = 2.5;
        EXPECT_NEAR(imprime.x1, en_rendu(gauche + fenetre.x1 * e), tol);
        EXPECT_NEAR(imprime.x2, en_rendu(gauche + fenetre.x2 * e), tol);
        EXPECT_NEAR(imprime.y1, en_rendu(haut + fenetre.y1 * e), tol);
        EXPECT_NEAR(imprime.y2, en_rendu(haut + fenetre.y2 * e), tol);
        if (k.l == 640) EXPECT_EQ(e, 6.25) << "at its physical size";
        else EXPECT_LT(e, 6.25) << "reduced to fit";

        // Nothing of the screen's state moved.
        EXPECT_EQ(zoom, zoom_avant);
        EXPECT_EQ(coordonnees(), avant);
    }
}

// A page printed while a lattice plane or a row is shown shows it: the grey
// of the plane's section or of the row's band covers as much of the page's
// picture as of the window, beyond what the plain scene has of that grey
// (the blended edges of the rendered page); the row is seen in the compact
// view, where no bond covers its band. A 640-pixel window prints at
// 6.25 printer pixels a pixel: the page rendered at 96 ppi is the window's
// size again.
TEST_F(Impression, PageOfAPlaneAndOfARowShowsThem) {
    constexpr int L = 640, H = 720;
    taille_client(L, H);
    PfCouleur g = 0;
    PfLirePalette(CurPal, EntreeTeinte(6, 14), 1, &g);
    const QRgb gris = qRgb(PF_ROUGE(g), PF_VERT(g), PF_BLEU(g));
    auto compter = [gris](const QImage& im, int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + H; ++y)
            for (int x = x0; x < x0 + L; ++x) n += proche(im.pixel(x, y), gris, 4);
        return n;
    };
    // The picture's place on the rendered page.
    const Zone z = zone_imprimable();
    const int x0 = (int)std::lround(z.points.left() * 96 / 72.0 + (z.l600 - L * 6.25) / 2 * 96 / 600.0);
    const int y0 = (int)std::lround(z.points.top() * 96 / 72.0 + (z.h600 - H * 6.25) / 2 * 96 / 600.0);
    auto imprimer = [&](int numero) {
        const fs::path pdf = dossier / ("page" + std::to_string(numero) + ".pdf");
        PfTestViderJournal();
        PfTestImprimanteFichier(pdf.string());
        commande(1006);
        EXPECT_TRUE(PfTestJournal().empty());
        return compter(page_rendue(pdf, 96), x0, y0);
    };
    ASSERT_EQ(compter(image_fenetre(), 0, 0), 0);
    const int fond_page = imprimer(0);

    struct Cas {
        const char* quoi;
        const char* dialogue;
        std::vector<std::pair<int, std::string>> champs;
        int commande, effacer;
    };
    const Cas cas[] = {
        {"plane (2 0 0 1)", "SAISIEHKLT", {{1704, "2"}, {1705, "0"}, {1706, "0"}, {1707, "1"}}, 1601, 1603},
        {"row [1 0 0]", "SAISIEUVW", {{1708, "1"}, {1709, "0"}, {1710, "0"}}, 1609, 1611},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        if (k.commande == 1609) {
            // The compact view draws no bond over the row's band.
            type_aff = 'C';
            eclat = 1;
            drap_nouv_struct = 1;
            Affichage(1);
        }
        std::vector<PfEtapeTest> etapes;
        for (const auto& c : k.champs) etapes.push_back(PfTestTexte(c.first, c.second));
        etapes.push_back(PfTestClic(PF_IDOK));
        PfTestRepondreDialogue(k.dialogue, etapes);
        ASSERT_TRUE(ChoisirEtAttendre(k.commande));
        ASSERT_TRUE(drap_plan || drap_rang);
        const int dans_fenetre = compter(image_fenetre(), 0, 0);
        ASSERT_GT(dans_fenetre, 100);
        const int sur_page = imprimer(k.commande) - fond_page;
        EXPECT_NEAR(sur_page, dans_fenetre, 0.25 * dans_fenetre);
        ASSERT_TRUE(ChoisirEtAttendre(k.effacer));  // a row waits for the plane to go
    }
}

// The printer setup's orientation is that of the next pages; the picture
// still fits the printable area.
TEST_F(Impression, ThePrintedDocumentIsNamedAfterTheStructure) {
    struct Cas { const char* libelle; const char* titre; };
    for (const Cas& k : {Cas{"NACL.TXT", "NACL.TXT"}, Cas{"", "Sans titre"}}) {
        SCOPED_TRACE(k.libelle);
        std::snprintf(Libelle, sizeof Libelle, "%s", k.libelle);
        const fs::path pdf = dossier / "titre.pdf";
        PfTestImprimanteFichier(pdf.string());
        commande(1006);
        QPdfDocument doc;
        ASSERT_EQ(doc.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
        EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString().toStdString(), k.titre);
    }
}

TEST_F(Impression, PrinterSetupTurnsTheNextPages) {
    struct Cas { int paysage; bool large; };
    for (const Cas k : {Cas{1, true}, Cas{-1, true}, Cas{0, false}}) {
        SCOPED_TRACE(k.paysage);
        PfTestRepondreConfiguration(k.paysage);
        commande(1007);
        const fs::path pdf = dossier / ("page" + std::to_string(k.paysage + 1) + ".pdf");
        PfTestImprimanteFichier(pdf.string());
        commande(1006);
        QSizeF points;
        const QImage page = page_rendue(pdf, 50, &points);
        EXPECT_EQ(points.width() > points.height(), k.large);  // a cancelled setup keeps landscape
        const Boite b = boite_image(page);
        EXPECT_GT(b.largeur(), 50);
        EXPECT_GT(b.x1, 0);
        EXPECT_GT(b.y1, 0);
        EXPECT_LT(b.x2, page.width());
        EXPECT_LT(b.y2, page.height());
    }
}

// The page is paper: it shows no background, and what is written on the
// picture (the axis names) is as legible on it whatever the background
// colour of the screen.
TEST_F(Impression, PageIsTheSameWhateverTheScreensBackground) {
    taille_client(640, 480);
    auto imprimer = [&](int fond) {
        couleurdufond = fond;
        Affichage(1);
        const fs::path pdf = dossier / ("fond" + std::to_string(fond) + ".pdf");
        PfTestViderJournal();
        PfTestImprimanteFichier(pdf.string());
        commande(1006);
        EXPECT_TRUE(PfTestJournal().empty());
        return page_rendue(pdf, 96);
    };
    const QImage blanche = imprimer(8);
    ASSERT_GT(boite_image(blanche).largeur(), 100);
    for (int fond : {7, 0, 6}) EXPECT_TRUE(imprimer(fond) == blanche) << "background " << fond;
}

// After printing, a click designates the atom it designated before.
TEST_F(Impression, AClickStillPicksTheSameAtomAfterPrinting) {
    const int i = atome_cliquable();
    ASSERT_NE(i, 0);
    const int x = XFenetre(i), y = YFenetre(i);
    PfTestImprimanteFichier((dossier / "page.pdf").string());
    commande(1006);
    ASSERT_TRUE(fs::exists(dossier / "page.pdf"));
    ind[1] = 0;
    PfTestPosterClicGauche(hwnddraw, x, y, 1);
    Pomper();
    EXPECT_EQ(ind[1], i);
}

TEST_F(Impression, ACancelledDialogShowsNothingAndNoPrinterIsSaid) {
    PfTestViderJournal();
    PfTestImprimanteFichier("");
    commande(1006);
    EXPECT_TRUE(PfTestJournal().empty());
    PfTestImprimanteFichier("");
    EXPECT_EQ(Impression2(hwnddraw), 0);
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_TRUE(fs::is_empty(dossier));
}

TEST_F(Impression, EveryFailingStepOfTheJobIsReported) {
    struct Cas {
        int etape;   // -1: no printer
        int message;
    };
    const Cas cas[] = {
        {-1, 3280},
        {PF_TEST_DEBUT_DOCUMENT, 3282},
        {PF_TEST_DEBUT_PAGE, 3617},
        {PF_TEST_FIN_PAGE, 3283},
        {PF_TEST_FIN_DOCUMENT, 3283},
    };
    const auto avant = coordonnees();
    const int objets = PfObjetsVivants();
    const int non_termines = PfTestDocumentsNonTermines();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.etape);
        PfTestViderJournal();
        if (k.etape < 0) {
            PfTestSansImprimante();
        } else {
            PfTestImprimanteFichier((dossier / "page.pdf").string());
            PfTestEchecImpression(k.etape);
        }
        EXPECT_EQ(Impression2(hwnddraw), 0);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte, chaine(k.message));
        EXPECT_EQ(PfTestJournal()[0].titre, "");
        EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);
        EXPECT_EQ(coordonnees(), avant);
        EXPECT_EQ(PfObjetsVivants(), objets) << "every pen made for the page is deleted";
        // A document started is ended before its printer is released.
        EXPECT_EQ(PfTestDocumentsNonTermines(), non_termines);
    }
}

// ---------------------------------------------------------------- screen copy

TEST_F(Impression, TheCopyAfterAShiftHoldsWhatTheWindowShows) {
    const QImage centre = image_fenetre();
    HTrans = 37;
    VTrans = -23;
    ReAffichage();
    Pomper();
    const QImage vue = image_fenetre();
    ASSERT_NE(vue, centre);
    QGuiApplication::clipboard()->clear();
    PfTestViderJournal();
    commande(1001);
    EXPECT_TRUE(PfTestJournal().empty());
    const QImage copie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copie, vue);

    PfTestEchecPressePapier();
    commande(1001);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3284));
}

// ---------------------------------------------------------------- export

namespace {

QRgb pixel_fenetre(const QImage& fenetre, int i) { return fenetre.pixel(XFenetre(i), YFenetre(i)); }

// Displayed atoms.
std::vector<int> affiches() {
    std::vector<int> v;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi == 1) v.push_back(i);
    return v;
}

}  // namespace

// The axis names grow with the exported picture: their black pixels (the
// only black of this blue structure on white) cover f x f times as much at
// f times the size, as the rest of the picture does.
TEST_F(Impression, TheAxisLabelsFollowTheScaleOfTheExport) {
    auto noirs = [](const QImage& im) {
        long n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) n += (im.pixel(x, y) & 0xFFFFFF) == 0;
        return n;
    };
    long un = 0;
    for (int filtre : {1, 3}) {
        const int f = filtre == 1 ? 1 : 4;
        SCOPED_TRACE(f);
        const fs::path nom = dossier / ("axes" + std::to_string(f));
        PfTestRepondreFichier(nom.string(), filtre);
        commande(1013);
        QImage lue(QString::fromStdString(nom.string() + ".png"));
        ASSERT_FALSE(lue.isNull());
        lue = lue.convertToFormat(QImage::Format_RGB32);
        const long n = noirs(lue);
        if (f == 1) {
            un = n;
            ASSERT_GT(un, 10) << "the three names are drawn";
        } else {
            EXPECT_GT(n, 8 * un) << "labels at screen size in a picture four times larger";
        }
    }
}

// PNG at 1, 2 and 4 times: the picture of the window, drawn again larger.
TEST_F(Impression, PngAtOneTwoAndFourTimesTheWindow) {
    const QImage fenetre = image_fenetre();
    const int i = atome_cliquable();
    ASSERT_NE(i, 0);
    for (int filtre : {1, 2, 3}) {
        const int f = filtre == 1 ? 1 : (filtre == 2 ? 2 : 4);
        SCOPED_TRACE(f);
        const fs::path nom = dossier / ("image" + std::to_string(f));
        PfTestViderJournal();
        PfTestRepondreFichier(nom.string(), filtre);
        commande(1013);
        EXPECT_TRUE(PfTestJournal().empty());
        const fs::path png = nom.string() + ".png";  // the type's extension added
        QImage lue(QString::fromStdString(png.string()));
        ASSERT_FALSE(lue.isNull());
        lue = lue.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(lue.width(), fenetre.width() * f);
        EXPECT_EQ(lue.height(), fenetre.height() * f);
        // The centre of a sphere has the colour it has on the screen (to
        // within a shade or two: the rings are drawn again at that size).
        EXPECT_TRUE(proche(lue.pixel(XFenetre(i) * f + f / 2, YFenetre(i) * f + f / 2), pixel_fenetre(fenetre, i), 12));
        if (f == 1) {
            EXPECT_EQ(lue, fenetre) << "at the window's size, the window's pixels";
        } else {
            // Drawn again, not stretched: the blocks of f x f pixels that a
            // stretched picture would fill with one colour are not all uniform.
            int melanges = 0;
            for (int y = 0; y + f <= lue.height(); y += f)
                for (int x = 0; x + f <= lue.width(); x += f) {
                    bool uniforme = true;
                    for (int dy = 0; dy < f && uniforme; ++dy)
                        for (int dx = 0; dx < f && uniforme; ++dx) uniforme = lue.pixel(x + dx, y + dy) == lue.pixel(x, y);
                    melanges += !uniforme;
                }
            EXPECT_GT(melanges, 200);
        }
    }
}

// SVG: the discs are vector shapes centred on the atoms, nothing is a bitmap.
TEST_F(Impression, SvgHoldsTheDiscsAsShapes) {
    ASSERT_EQ(moderepresentation, 2);  // shaded: 28 discs an atom
    // The structure's name is the document's title: the characters of markup
    // in it are left out, and the file stays well-formed.
    char libelle_avant[sizeof Libelle];
    std::memcpy(libelle_avant, Libelle, sizeof Libelle);
    std::strcpy(Libelle, "NaCl <b>&amp; \"x\".TXT");
    const fs::path nom = dossier / "image";
    PfTestRepondreFichier(nom.string(), EXPORT_SVG);
    commande(1013);
    QFile f(QString::fromStdString(nom.string() + ".svg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    std::map<std::pair<int, int>, int> disques;  // centre -> discs
    int images = 0, textes = 0;
    QString boite, titre;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString nom_element = xml.name().toString();
        const auto at = xml.attributes();
        if (nom_element == "svg") boite = at.value("viewBox").toString();
        if (nom_element == "circle" || nom_element == "ellipse")
            ++disques[{(int)std::lround(at.value("cx").toDouble()), (int)std::lround(at.value("cy").toDouble())}];
        if (nom_element == "image") ++images;
        if (nom_element == "text") ++textes;
        if (nom_element == "title") titre = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " line " << xml.lineNumber();
    EXPECT_EQ(boite, QString("0 0 %1 %2").arg(l).arg(h));
    EXPECT_EQ(titre.toStdString(), "NaCl _b__amp; _x_.TXT");
    std::memcpy(Libelle, libelle_avant, sizeof Libelle);
    EXPECT_EQ(images, 0);
    EXPECT_GE(textes, 3) << "the axis names";
    // One centre per displayed atom, each with its 28 shades.
    const std::vector<int> atomes = affiches();
    std::map<std::pair<int, int>, int> attendus;
    for (int i : atomes) attendus[{XFenetre(i), YFenetre(i)}] += 28;
    EXPECT_EQ(disques, attendus);
}

// PDF: one page of the picture's own size, with the picture on it.
TEST_F(Impression, PdfIsOnePageOfThePicturesSize) {
    const QImage fenetre = image_fenetre();
    const fs::path nom = dossier / "image";
    PfTestRepondreFichier(nom.string(), EXPORT_PDF);
    commande(1013);
    QSizeF points;
    const QImage page = page_rendue(nom.string() + ".pdf", 96, &points);
    EXPECT_NEAR(points.width(), fenetre.width() * 0.75, 0.5);
    EXPECT_NEAR(points.height(), fenetre.height() * 0.75, 0.5);
    ASSERT_EQ(page.size(), fenetre.size());
    const Boite a = boite_image(fenetre), b = boite_image(page);
    EXPECT_NEAR(b.x1, a.x1, 2);
    EXPECT_NEAR(b.x2, a.x2, 2);
    EXPECT_NEAR(b.y1, a.y1, 2);
    EXPECT_NEAR(b.y2, a.y2, 2);
    const int i = atome_cliquable();
    EXPECT_TRUE(proche(page.pixel(XFenetre(i), YFenetre(i)), pixel_fenetre(fenetre, i), 3));
}

TEST_F(Impression, ExportNamesAnswersAndFailures) {
    const std::string dossier_avant = DossierCourant();
    // A name ending in .pdf is a PDF whatever the type chosen.
    const fs::path pdf = dossier / "x.PDF";
    PfTestRepondreFichier(pdf.string(), EXPORT_PNG_2);
    commande(1013);
    EXPECT_EQ(lire(pdf).substr(0, 4), "%PDF");
    EXPECT_FALSE(fs::exists(dossier / "x.PDF.png"));
    // The export leaves the folder where Save writes the structure.
    EXPECT_EQ(DossierCourant(), dossier_avant);

    // The extension added to the name makes another file: asked about.
    const fs::path svg = dossier / "cours.svg";
    std::ofstream(svg) << "ancien";
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDNON);
    PfTestRepondreFichier((dossier / "cours").string(), EXPORT_SVG);
    commande(1013);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, "Le fichier cours.svg existe déjà. Voulez-vous le remplacer ?");
    EXPECT_EQ(lire(svg), "ancien");
    PfTestRepondreBoite(PF_IDOUI);
    PfTestRepondreFichier((dossier / "cours").string(), EXPORT_SVG);
    commande(1013);
    EXPECT_NE(lire(svg).find("<svg"), std::string::npos);

    // Failures: a box that says what, the file as it was.
    struct Cas {
        fs::path chemin;
        bool echec_image;
        std::string message;
    };
    std::ofstream(dossier / "garde.png") << "ancien";
    const Cas cas[] = {
        {dossier / "absent" / "image.png", false,
         "L'image n'a pas été exportée : le dossier du fichier image.png n'accepte pas d'écriture."},
        {dossier / "garde.png", true, chaine(3295)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.chemin.string());
        PfTestViderJournal();
        if (k.echec_image) PfTestEchecImage();
        PfTestRepondreFichier(k.chemin.string(), EXPORT_PNG_1);
        commande(1013);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte, k.message);
        EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);
    }
    EXPECT_FALSE(fs::exists(dossier / "absent"));
    EXPECT_EQ(lire(dossier / "garde.png"), "ancien");

    // A cancelled dialog writes nothing and says nothing.
    const auto avant = std::distance(fs::directory_iterator(dossier), fs::directory_iterator());
    PfTestViderJournal();
    PfTestRepondreFichier("");
    commande(1013);
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), avant);
}

// ---------------------------------------------------------------- the stereoscopic pair and a shown plane

namespace {

QImage png_lu(const fs::path& f) {
    const std::string octets = lire(f);
    QImage im;
    im.loadFromData(QByteArray(octets.data(), (qsizetype)octets.size()), "PNG");
    return im.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The pair is a device of the screen: printed and exported, the stereoscopic
// view gives the one picture of the normal view at the same angles, and the
// screen still shows the pair afterwards.
TEST_F(Impression, TheStereoPairPrintsAndExportsAsTheNormalPicture) {
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_EQ(drap_stereo, 1);
    const QImage paire = image_fenetre();
    // The pair: two pictures side by side, something drawn in each half.
    const Boite gauche = boite_image(paire.copy(0, 0, paire.width() / 2, paire.height()));
    const Boite droite = boite_image(paire.copy(paire.width() / 2, 0, paire.width() / 2, paire.height()));
    ASSERT_GT(gauche.largeur(), 0);
    ASSERT_GT(droite.largeur(), 0);

    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "stereo").string(), EXPORT_PNG_1);
    commande(1013);
    PfTestImprimanteFichier((dossier / "stereo.pdf").string());
    commande(1006);
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(drap_stereo, 1);
    EXPECT_EQ(image_fenetre(), paire) << "the screen still shows the pair";
    const QImage exportee = png_lu(dossier / "stereo.png");
    ASSERT_FALSE(exportee.isNull());
    EXPECT_NE(exportee, paire);
    const QImage page = page_rendue(dossier / "stereo.pdf", 96);

    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_EQ(drap_stereo, 0);
    PfTestRepondreFichier((dossier / "normale").string(), EXPORT_PNG_1);
    commande(1013);
    PfTestImprimanteFichier((dossier / "normale.pdf").string());
    commande(1006);
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(exportee, png_lu(dossier / "normale.png"));
    EXPECT_EQ(exportee, image_fenetre());
    EXPECT_EQ(page, page_rendue(dossier / "normale.pdf", 96));
    EXPECT_GT(boite_image(page).largeur(), 0);
}

// A lattice plane shown: the exported picture holds its polygon, as the
// window does, at one and at twice the window's size.
TEST_F(Impression, TheExportedPictureShowsThePlane) {
    PfTestRepondreDialogue("SAISIEHKLT", {PfTestTexte(1704, "2"), PfTestTexte(1705, "0"), PfTestTexte(1706, "0"),
                                          PfTestTexte(1707, "1"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1601));
    ASSERT_EQ(drap_plan, 1);
    PfCouleur g = 0;
    PfLirePalette(CurPal, EntreeTeinte(6, 14), 1, &g);
    const QRgb gris = qRgb(PF_ROUGE(g), PF_VERT(g), PF_BLEU(g));
    auto compter = [gris](const QImage& im) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) n += proche(im.pixel(x, y), gris, 4);
        return n;
    };
    const QImage fenetre = image_fenetre();
    const int dans_fenetre = compter(fenetre);
    ASSERT_GT(dans_fenetre, 100);
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "plan1").string(), EXPORT_PNG_1);
    commande(1013);
    PfTestRepondreFichier((dossier / "plan2").string(), EXPORT_PNG_2);
    commande(1013);
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(png_lu(dossier / "plan1.png"), fenetre);
    EXPECT_NEAR(compter(png_lu(dossier / "plan2.png")), 4.0 * dans_fenetre, 0.25 * 4 * dans_fenetre);
    EXPECT_EQ(drap_plan, 1);
}

// ---------------------------------------------------------------- paths

// The picture exported into a folder named with accents, under a name with
// accents or in Latin-1 bytes: written there, the type's extension added.
TEST_F(Impression, ThePictureGoesToAccentedAndLatin1Names) {
    const fs::path accents = dossier / "images été";
    fs::create_directories(accents);
    const QImage fenetre = image_fenetre();
    for (const std::string& nom : {std::string("vue à Noël"), std::string("vue-\xE9t\xE9")}) {
        SCOPED_TRACE(nom);
        PfTestViderJournal();
        PfTestRepondreFichier((accents / nom).string(), EXPORT_PNG_1);
        commande(1013);
        EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
        const fs::path png = accents / (nom + ".png");
        ASSERT_TRUE(fs::exists(png));
        EXPECT_EQ(png_lu(png), fenetre);
    }
}
