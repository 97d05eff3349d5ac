// The main window as a teacher puts it beside a text or a slide: it can be
// made smaller and larger like any window, down to a size that keeps the
// panel usable; the panel follows its bottom edge and the picture stays in
// the middle of the drawing window; its size and place come back at the next
// run (settings of organisation "VITRANE", application "vitrane", keys under
// "fenetre/", in the test program's own configuration folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "DIVERS.h"
#include "REPRESEN.h"
#include "test_winmain3_outils.h"

namespace {

QWidget* cadre_principal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QMenuBar*>() != nullptr) return w;
    return nullptr;
}

void oublier_place() {
    QSettings reglages(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
    reglages.remove(QStringLiteral("fenetre"));
    reglages.sync();
}

class Principale : public FenetrePrincipale {
protected:
    void SetUp() override {
        oublier_place();
        FenetrePrincipale::SetUp();
        StructureCubique();
        InitLeMenu(0);
        ActiverOptions();
    }
    void TearDown() override {
        FenetrePrincipale::TearDown();
        // The next tests start maximized, as on a first run.
        oublier_place();
    }
    // Outer size asked of the main window, then the events it brings.
    void Redimensionner(int x, int y, int l, int h) {
        PfDeplacerFenetre(hwnd, x, y, l, h, 1);
        Pomper(60);
    }
};

}  // namespace

TEST_F(Principale, TheWindowIsResizableDownToAPanelThatStaysUsable) {
    QWidget* cadre = cadre_principal();
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->isMaximized());
    EXPECT_EQ(cadre->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(cadre->maximumHeight(), QWIDGETSIZE_MAX);
    // Where the middle of the picture (the centre of the bitmap) falls in the
    // drawing window, against the window's middle, at full size.
    int ld = 0, hd = 0;
    PfTailleClient(hwnddraw, &ld, &hd);
    const int ecart_x = x2fen1 / 2 - OrigineVueX() - ld / 2, ecart_y = y2fen1 / 2 - OrigineVueY() - hd / 2;

    Redimensionner(20, 30, 700, 520);
    EXPECT_FALSE(cadre->isMaximized());
    int L = 0, H = 0;
    PfTailleClient(hwnd, &L, &H);
    ASSERT_GT(L, 640);
    ASSERT_LT(L, 701);
    ASSERT_LT(H, 521);
    // The panel at the bottom edge, the drawing window above it, all inside.
    int x = 0, y = 0, l = 0, h = 0;
    PfPositionFenetre(hwnddraw, &x, &y, &l, &h);
    EXPECT_EQ(l, L - 4);
    EXPECT_EQ(h, H - 42);
    for (HFEN f : {Cadre1, Cadre2, Cadre3, Cadre4, hwndscale, hwndgap, hwndgapval}) {
        PfPositionFenetre(f, &x, &y, &l, &h);
        EXPECT_GE(x, 0);
        EXPECT_LE(x + l, L);
        EXPECT_LE(y + h, H);
        EXPECT_GE(y, H - 42);
    }
    // The picture stays in the middle of the smaller drawing window.
    PfTailleClient(hwnddraw, &ld, &hd);
    EXPECT_NEAR(x2fen1 / 2 - OrigineVueX() - ld / 2, ecart_x, 2);
    EXPECT_NEAR(y2fen1 / 2 - OrigineVueY() - hd / 2, ecart_y, 2);
    // An atom is still designated where it is drawn.
    const int A = PremierCliquable([](int) { return true; });
    EXPECT_NE(A, 0);

    // Never smaller than the panel needs.
    Redimensionner(20, 30, 200, 150);
    PfTailleClient(hwnd, &L, &H);
    EXPECT_GE(L, LARGEUR_MINIMALE);
    EXPECT_GE(H, HAUTEUR_MINIMALE);
}

TEST_F(Principale, ItsSizeAndPlaceComeBackAtTheNextRun) {
    Redimensionner(40, 50, 700, 500);
    QWidget* cadre = cadre_principal();
    ASSERT_NE(cadre, nullptr);
    const QRect avant = cadre->geometry();

    // Closed, as Quit closes it, then opened again as at start.
    PfTestReponseParDefaut(PF_IDNON);
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    PfBoucleMessages();
    {
        QSettings reglages(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
        EXPECT_FALSE(reglages.value(QStringLiteral("fenetre/agrandie")).toBool());
        EXPECT_EQ(reglages.value(QStringLiteral("fenetre/place")).toRect(), avant);
    }
    PfTestReponseParDefaut(PF_IDOK);
    GestionnaireMenu fichier = RemplacerGestionnaire(MENU_FICHIER, IgnorerCommande);
    ASSERT_EQ(OuvrirApplication(nullptr), 1);
    Pomper();
    RemplacerGestionnaire(MENU_FICHIER, fichier);
    cadre = cadre_principal();
    ASSERT_NE(cadre, nullptr);
    EXPECT_FALSE(cadre->isMaximized());
    EXPECT_EQ(cadre->geometry().size(), avant.size());
    // The panel laid out for that size.
    int L = 0, H = 0, x = 0, y = 0, l = 0, h = 0;
    PfTailleClient(hwnd, &L, &H);
    PfPositionFenetre(hwnddraw, &x, &y, &l, &h);
    EXPECT_EQ(l, L - 4);
    EXPECT_EQ(h, H - 42);

    // Maximized when it was closed maximized.
    PfDeplacerFenetre(hwnd, 0, 0, 900, 600, 1);
    cadre->showMaximized();
    Pomper(60);
    PfTestReponseParDefaut(PF_IDNON);
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    PfBoucleMessages();
    {
        QSettings reglages(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
        EXPECT_TRUE(reglages.value(QStringLiteral("fenetre/agrandie")).toBool());
    }
    PfTestReponseParDefaut(PF_IDOK);
    fichier = RemplacerGestionnaire(MENU_FICHIER, IgnorerCommande);
    ASSERT_EQ(OuvrirApplication(nullptr), 1);
    Pomper();
    RemplacerGestionnaire(MENU_FICHIER, fichier);
    cadre = cadre_principal();
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->isMaximized());
}

TEST_F(Principale, TheViewWithHeightsShowsItsAnglesAndTheWholeBlock) {
    // A picture shifted and turned; during the view with heights the panel
    // shows 90 and 0 and the block is back in the middle; after it, all as it was.
    HTrans = 120;
    VTrans = -40;
    phi = 20;
    teta = 30;
    PlacerCurseurs();
    std::string phi_vu, teta_vu;
    int htrans_vu = -1, vtrans_vu = -1;
    QTimer pendant;
    pendant.setSingleShot(true);
    pendant.setInterval(300);
    QObject::connect(&pendant, &QTimer::timeout, [&] {
        phi_vu = TexteDe(hwndphi);
        teta_vu = TexteDe(hwndteta);
        htrans_vu = HTrans;
        vtrans_vu = VTrans;
        PfTestPosterClicGauche(hwnddraw, 5, 5);
    });
    ASSERT_TRUE(ChoisirEtAttendre(1617, [&] { pendant.start(); }));
    EXPECT_EQ(phi_vu, "90");
    EXPECT_EQ(teta_vu, "0");
    EXPECT_EQ(htrans_vu, 0);
    EXPECT_EQ(vtrans_vu, 0);
    EXPECT_EQ(phi, 20);
    EXPECT_EQ(teta, 30);
    EXPECT_EQ(HTrans, 120);
    EXPECT_EQ(VTrans, -40);
    EXPECT_EQ(TexteDe(hwndphi), "20");
}

namespace {

// What the screen shows of the drawing window, once the paints waiting are
// made, against the region of the bitmap the window shows: every pixel.
::testing::AssertionResult EcranMontreLeBitmap() {
    Pomper(60);
    std::vector<PfCouleur> ecran;
    int l = 0, h = 0;
    if (!PfTestPixelsEcran(hwnddraw, ecran, &l, &h)) return ::testing::AssertionFailure() << "no screen to read";
    long differents = 0;
    int px = -1, py = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            const PfCouleur attendu = PfLirePixel(hdcmem, OrigineVueX() + x, OrigineVueY() + y) & 0xFFFFFFu;
            if ((ecran[(size_t)y * l + x] & 0xFFFFFFu) != attendu && differents++ == 0) {
                px = x;
                py = y;
            }
        }
    if (differents == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differents << " of " << (long)l * h << " pixels differ, the first at ("
                                         << px << ", " << py << ")";
}

// What the screen shows of the drawing window's bars (the widest
// horizontal bar and the tallest vertical one), against each bar painted
// whole as it stands (its thumb where the program placed it).
::testing::AssertionResult EcranMontreLesBarres() {
    QWidget* cadre = cadre_principal();
    if (cadre == nullptr) return ::testing::AssertionFailure() << "no main window";
    QScrollBar* barres[2] = {nullptr, nullptr};
    for (QScrollBar* b : cadre->findChildren<QScrollBar*>()) {
        if (!b->isVisible()) continue;
        const bool h = b->orientation() == Qt::Horizontal;
        QScrollBar*& pris = barres[h ? 0 : 1];
        if (pris == nullptr || (h ? b->width() > pris->width() : b->height() > pris->height())) pris = b;
    }
    for (QScrollBar* barre : barres) {
        if (barre == nullptr) return ::testing::AssertionFailure() << "a bar of the drawing window missing";
        const QPoint coin = barre->mapTo(cadre, QPoint(0, 0));
        const QImage ecran = cadre->screen()
                                 ->grabWindow(cadre->winId(), coin.x(), coin.y(), barre->width(), barre->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage entiere = barre->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (ecran != entiere)
            return ::testing::AssertionFailure() << "the bar of " << barre->width() << " x " << barre->height()
                                                 << " shows another picture than its own";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// After each turn the window is painted again only where the bitmap
// changed: the one cell in the middle of the window changes a few blocks
// at each step of a drag. Whatever the steps, what the screen shows is the
// bitmap, pixel for pixel: stale pixels left by a paint that missed a
// changed block, a thumb or a view shown out of date, would differ.
TEST_F(Principale, TheScreenShowsTheBitmapAfterEveryTurnExposeResizeAndDialog) {
    ASSERT_TRUE(EcranMontreLeBitmap()) << "as opened";
    struct Etape {
        const char* nom;
        std::function<void()> faire;
        bool tourne;  // the view turns
    };
    const Etape etapes[] = {
        {"the thumb pressed", [] { ASSERT_TRUE(PfTestSaisirPoignee(hwnddraw, PF_BARRE_H)); }, false},
        {"a drag of a few degrees", [] { EXPECT_TRUE(PfTestGlisserPoignee(9, hwnddraw)); }, true},
        {"a drag of one pixel", [] { PfTestGlisserPoignee(1, hwnddraw, 300); }, false},
        {"dragged back further", [] { EXPECT_TRUE(PfTestGlisserPoignee(-40, hwnddraw)); }, true},
        {"released", [] { PfTestLacherPoignee(); }, false},
        {"a step of the vertical bar", [] { PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_BAS, 0); }, true},
        {"two turns before one paint", [] {
             PfTestDefiler(hwnddraw, PF_BARRE_H, PF_SB_LIGNE_BAS, 0);
             PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_PAGE_HAUT, 0);
         }, true},
        {"hidden and shown again", [] {
             PfAfficherFenetre(hwnd, 0);
             Pomper(30);
             PfAfficherFenetre(hwnd, 1);
         }, false},
        {"made smaller", [] {
             PfDeplacerFenetre(hwnd, 40, 30, 900, 640, 1);
             Pomper(60);
             PfTestDefiler(hwnddraw, PF_BARRE_H, PF_SB_LIGNE_HAUT, 0);
         }, true},
        {"the about box over it", [] {
             PfTestRepondreDialogue("ABOUT", {PfTestFin(1)});
             PfTestChoisirMenu(hwnd, 1000);
             Pomper(60);
             PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_HAUT, 0);
         }, true},
        {"a mark on the window, then a turn", [] {
             HSURF f = PfSurfaceFenetre(hwnddraw);
             PfRemplir(f, 5, 5, 30, 20, PF_REMPLIR_NOIR);
             PfLibererSurface(hwnddraw, f);
             Pomper(30);
             PfTestDefiler(hwnddraw, PF_BARRE_H, PF_SB_LIGNE_BAS, 0);
         }, true},
    };
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.nom);
        const int phi0 = phi, teta0 = teta;
        e.faire();
        EXPECT_EQ(phi != phi0 || teta != teta0, e.tourne);
        EXPECT_TRUE(EcranMontreLeBitmap());
        EXPECT_TRUE(EcranMontreLesBarres());
    }
    EXPECT_TRUE(PfTestErreurs().empty());
}
