// The main window as a teacher puts it beside a text or a slide: it can be
// made smaller and larger like any window, down to a size that keeps the
// panel usable; the panel follows its bottom edge and the picture stays in
// the middle of the drawing window; its size and place come back at the next
// run (settings of organisation "VITRANE", application "vitrane", keys under
// "fenetre/", in the test program's own configuration folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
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
