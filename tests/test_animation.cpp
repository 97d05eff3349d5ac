// The Animation menu on the real main window: the parameter dialog and its
// refusals, the frame that holds the picture at every angle whatever the
// length unit, the step and the angle shown when a posted click or key stops
// a rotation or an oscillation, the picture then drawn at that angle, and the
// release of every frame.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "test_winmain3_outils.h"

namespace {

// Pixels are masked with 0xFFFFFF before being compared with this, so that bits above the three
// colour bytes cannot make a white pixel look drawn.
constexpr PfCouleur BLANC = PF_RGB(255, 255, 255);

// Goes through the program's own FormaterTexte, so an expected message with a number in it is
// built from the same table entry and by the same formatter family as the one shown.
std::string chaine_n(int numero, int n) {
    char t[400];
    FormaterTexte(t, sizeof t, chaine(numero).c_str(), n);
    return t;
}

// Gives each test a main window with a cubic structure, a guard timer for playbacks, and a check
// at the end that the platform recorded no new error.
class MenuAnimation : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        // Counted before the structure is built, so that an error raised by the building or by the
        // menu also fails the test.
        erreurs_avant = PfTestErreurs().size();
        StructureCubique();
        InitLeMenu(0);
        // A key stops a playback that the posted input failed to stop, so
        // that a fault fails the test instead of hanging it.
        secours.setSingleShot(true);
        // Eight seconds, counted only from secours.start(): a test starts the timer just before a
        // playback and stops it just after, so slow dialogs or drawings elsewhere do not trigger
        // the key.
        secours.setInterval(8000);
        QObject::connect(&secours, &QTimer::timeout, [] { PfTestPosterTouche(hwnddraw, PF_VK_ECHAP); });
    }
    // The timer stops first so that it cannot post a key while the queue is being emptied.
    // Draining the queue keeps leftover clicks and keys from reaching the next test. The text
    // after << is evaluated only on failure, so back() is not called on an empty list when no
    // error was ever recorded.
    void TearDown() override {
        secours.stop();
        PfEntree e;
        while (PfLireEntree(nullptr, &e) != PF_ENTREE_AUCUNE) {
        }
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
    }

    // The parameters confirmed in the dialog, as the user gives them.
    void Parametres(int images, int angle) {
        // The answers are registered before the menu command, because the dialog takes them while
        // ChoisirEtAttendre is still running.
        PfTestRepondreDialogue("SAISIEPARAMETRES",
                               {PfTestTexte(ID_ANIM_NB_IMAGES, std::to_string(images)),
                                PfTestTexte(ID_ANIM_ANGLE, std::to_string(angle)), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1801));
        ASSERT_EQ(nbimages, images);
        ASSERT_EQ(anglerotation, angle);
    }

    size_t erreurs_avant = 0;
    QTimer secours;
};

// ---------------------------------------------------------------- dialog

TEST_F(MenuAnimation, LeDialogueRefuseCeQuiNeDonneAucuneImage) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    EXPECT_EQ(PfMenuGrise(menu, 1802), 1) << "greyed until the parameters are confirmed";
    EXPECT_EQ(PfMenuGrise(menu, 1803), 1);
    CalculBitMap();
    // The frame holds every disc shown, within the part of the bitmap that
    // the drawing window shows (its origin x2fen1 / 4 - HTrans).
    int l = 0, hc = 0;
    PfTailleClient(hwnddraw, &l, &hc);
    const int x0 = x2fen1 / 4 - HTrans, y0 = y2fen1 / 4 - VTrans;
    EXPECT_GE(xOrigine, x0);
    EXPECT_GE(yOrigine, y0);
    EXPECT_LE(xOrigine + tailleX, x0 + l);
    EXPECT_LE(yOrigine + tailleY, y0 + hc);
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].visi != 1 || atom[i].samaille > nb_mail) continue;
        const int r = RayonPixels(i);
        EXPECT_LE(xOrigine, atom[i].xec - r) << i;
        EXPECT_GE(xOrigine + tailleX, atom[i].xec + r) << i;
        EXPECT_LE(yOrigine, atom[i].yec - r) << i;
        EXPECT_GE(yOrigine + tailleY, atom[i].yec + r) << i;
    }
    // As many frames of 4 bytes a pixel as 256 MiB hold, 100 at most.
    const long long octets = 4LL * tailleX * tailleY;
    const int maximum = (int)std::min<long long>(100, (256LL << 20) / octets);
    ASSERT_GT(maximum, 1) << "the test needs a maximum it can pass";
    std::string montre, nb_montre, angle_montre;
    PfTestViderJournal();
    PfTestRepondreDialogue(
        "SAISIEPARAMETRES",
        {PfTestFonction([&](HFEN d) {
             montre = texte(d, ID_ANIM_MAXIMUM);
             nb_montre = texte(d, ID_ANIM_NB_IMAGES);
             angle_montre = texte(d, ID_ANIM_ANGLE);
         }),
         PfTestTexte(ID_ANIM_NB_IMAGES, "0"), PfTestClic(PF_IDOK), PfTestTexte(ID_ANIM_NB_IMAGES, "-3"),
         PfTestClic(PF_IDOK), PfTestTexte(ID_ANIM_NB_IMAGES, "abc"), PfTestClic(PF_IDOK),
         PfTestTexte(ID_ANIM_NB_IMAGES, "1x"), PfTestClic(PF_IDOK), PfTestTexte(ID_ANIM_NB_IMAGES, "12"),
         PfTestTexte(ID_ANIM_ANGLE, "a"), PfTestClic(PF_IDOK), PfTestTexte(ID_ANIM_ANGLE, "-90"),
         PfTestTexte(ID_ANIM_NB_IMAGES, std::to_string(maximum + 1)), PfTestClic(PF_IDOK),
         PfTestFonction([](HFEN) { EXPECT_EQ(nbimages, 10) << "nothing refused is stored"; }),
         PfTestTexte(ID_ANIM_NB_IMAGES, "12"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1801));
    EXPECT_EQ(montre, std::to_string(maximum));
    EXPECT_EQ(nb_montre, "10");
    EXPECT_EQ(angle_montre, "360");
    const std::vector<std::string> attendu = {chaine(3261), chaine(3261), chaine(3261), chaine(3261),
                                              chaine(3262), chaine_n(3035, maximum)};
    EXPECT_EQ(textes_journal(), attendu);
    for (const auto& b : PfTestJournal()) {
        EXPECT_EQ(b.titre, "");
        EXPECT_EQ(b.style, PF_MB_OK | PF_MB_ICONE_STOP | PF_MB_TACHE_MODALE);
    }
    EXPECT_EQ(nbimages, 12);
    EXPECT_EQ(anglerotation, -90);
    EXPECT_EQ(PfMenuGrise(menu, 1802), 0);
    EXPECT_EQ(PfMenuGrise(menu, 1803), 0);

    // "Annuler" puts the values back.
    PfTestRepondreDialogue("SAISIEPARAMETRES", {PfTestTexte(ID_ANIM_NB_IMAGES, "5"), PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(1801));
    EXPECT_EQ(nbimages, 12);
    EXPECT_EQ(anglerotation, -90);
}

TEST_F(MenuAnimation, ZoomNulLeMaximumEstCent) {
    // At zoom position 0 the expected limit is the ceiling of 100 itself, with no picture size
    // entering the expectation. OK is then pressed on the untouched fields.
    PfTestDefiler(hwndscale, PF_BARRE_CONTROLE, PF_SB_PISTE, 0);
    Pomper();
    ASSERT_EQ(zoompos, 0);
    std::string montre;
    PfTestRepondreDialogue("SAISIEPARAMETRES",
                           {PfTestFonction([&](HFEN d) { montre = texte(d, ID_ANIM_MAXIMUM); }), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1801));
    EXPECT_EQ(montre, "100");
}

// ---------------------------------------------------------------- frame

// Copper, face-centred cubic, in one length unit or in a tenth of it.
void Cuivre(float facteur) {
    n_res = RES_CUBIQUE_F;
    Set_param(n_res, nom_reseau);
    Set_Mode_Reseau(n_res);
    drap_rel = 0;
    // The edge and the radius below are scaled by the same factor, so their ratio stays 1.28 /
    // 3.61 and the drawing should not depend on the unit.
    a = b = c = 3.61f * facteur;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 1;
    // The motif is indexed from 1, so with nbato_motif at 1 this is its one atom.
    motif[1] = smotif{0, 0.0f, 0.0f, 0.0f, 1.28f * facteur, "Cu", 4};
    nb_mail = 1;
    eclat = 2;
    type_aff = 'E';
    couleurdufond = 8;
    phi = 25;
    teta = 15;
    // Raised once all the parameters are in place and before Affichage, which draws from them.
    drap_saisie = 1;
    drap_nouv_struct = 1;
    Affichage(1);
}

TEST_F(MenuAnimation, LImageTientLeDessinATousLesAnglesQuelleQueSoitLUnite) {
    Cuivre(1.0f);
    CalculBitMap();
    const int x = xOrigine, y = yOrigine, l = tailleX, h = tailleY;
    Cuivre(0.1f);
    CalculBitMap();
    // A pixel or two of tolerance absorbs the rounding of sizes computed from lengths ten times
    // smaller.
    EXPECT_NEAR(tailleX, l, 2);
    EXPECT_NEAR(tailleY, h, 2);
    EXPECT_NEAR(xOrigine, x, 1);
    EXPECT_NEAR(yOrigine, y, 1);
    // Not the window: the picture's own size.
    int lc = 0, hc = 0;
    PfTailleClient(hwnddraw, &lc, &hc);
    EXPECT_LT(tailleX, lc);
    // CalculBitMap is not called again in this loop: the frame measured once, at phi 25, has to
    // hold the drawing at every angle listed.
    for (int angle : {25, 90, -60, 150, 180}) {
        SCOPED_TRACE(angle);
        phi = angle;
        drap_chang_vue = 1;
        Affichage(1);
        int dehors = 0, dedans = 0;
        // The scan covers an area of the client's size starting at (x2fen1 / 4, y2fen1 / 4) in the
        // bitmap, which is larger than the frame, so drawing that spills over is seen. Every
        // second row and column is read.
        for (int py = y2fen1 / 4; py < y2fen1 / 4 + hc; py += 2)
            for (int px = x2fen1 / 4; px < x2fen1 / 4 + lc; px += 2) {
                if ((PfLirePixel(hdcmem, px, py) & 0xFFFFFF) == BLANC) continue;
                const bool dans = px >= xOrigine && px < xOrigine + tailleX && py >= yOrigine && py < yOrigine + tailleY;
                (dans ? dedans : dehors) += 1;
            }
        // Without this, a blank bitmap would pass, having nothing outside the frame either.
        EXPECT_GT(dedans, 100);
        EXPECT_EQ(dehors, 0);
    }
}

// ---------------------------------------------------------------- playback

TEST_F(MenuAnimation, UnClicArreteEtLAngleMontreEstCeluiDeLImageSuivante) {
    struct Cas {
        int commande, images, angle;
        int messages_avant;  // right clicks, which do not stop, before the left click
        int phi_attendu;
    };
    // The frame expected is number messages_avant + 1, and its angle is 25 plus that number times
    // angle / images in whole degrees, brought back by 360 when it leaves the half-turn range.
    // With 4 right clicks: 25 + 5 x 36 = 205, shown as -155. Command 1802 starts again at frame 0
    // after the last; 1803 goes back and forth.
    const Cas cas[] = {
        {1802, 10, 360, 0, 25 + 36},   // step 36
        {1802, 7, 360, 0, 25 + 51},    // step 51 (360 / 7)
        {1802, 10, 360, 4, -155},      // frame 5: 205, from above 180 to the negative side
        {1802, 10, -360, 6, 133},      // frame 7: -227, from below -180 to the positive side
        {1802, 10, 360, 9, 25},        // after the last frame, the first again
        {1803, 3, 90, 5, 85},          // 0 1 2 1 0 1, then frame 2
        {1803, 1, 90, 3, 25},          // one frame: always that one
        {1803, 4, 0, 2, 25},           // no turn: the same picture
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(::testing::Message() << k.commande << " " << k.images << " " << k.angle << " "
                                          << k.messages_avant);
        // The previous case left phi at its stopping angle, so the view, the sliders and the
        // picture are all put back to the same start.
        phi = 25;
        teta = 15;
        PlacerCurseurs();
        drap_chang_vue = 1;
        Affichage(1);
        Parametres(k.images, k.angle);
        // Counted after the parameter dialog has closed, so that the comparison below concerns the
        // playback alone.
        const int surfaces = PfSurfacesVivantes(), objets = PfObjetsVivants();
        secours.start();
        // The right clicks are posted ahead of the left one, so the playback meets them first and
        // has to go on through them.
        ASSERT_TRUE(ChoisirEtAttendre(k.commande, [&] {
            for (int m = 0; m < k.messages_avant; ++m) PfTestPosterClicDroit(hwnddraw, 5, 5);
            PfTestPosterClicGauche(hwnddraw, 5, 5);
        }));
        secours.stop();
        EXPECT_EQ(phi, k.phi_attendu);
        EXPECT_EQ(teta, 15);
        EXPECT_EQ(TexteDe(hwndphi), std::to_string(k.phi_attendu));
        EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), k.phi_attendu);
        EXPECT_EQ(drap_chang_vue, 0) << "the picture is drawn again at the angle shown";
        // Every frame and drawing object is released, the progress window gone.
        EXPECT_EQ(PfSurfacesVivantes(), surfaces);
        EXPECT_EQ(PfObjetsVivants(), objets);
        Pomper(5);
    }
}

TEST_F(MenuAnimation, UneToucheArreteCommeUnClic) {
    // The key goes where the keyboard is once the frames are made, as a
    // user's key does; without a window holding the keyboard it is lost.
    Parametres(10, 360);
    secours.start();
    bool postee = false;
    QTimer touche;
    touche.setSingleShot(true);
    touche.setInterval(1000);
    QObject::connect(&touche, &QTimer::timeout, [&] {
        QWidget* w = QApplication::focusWidget();
        EXPECT_NE(w, nullptr) << "no window holds the keyboard during the playback";
        if (w == nullptr) return;
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
        postee = true;
    });
    QElapsedTimer duree;
    duree.start();
    ASSERT_TRUE(ChoisirEtAttendre(1802, [&] { touche.start(); }, 12000));
    secours.stop();
    EXPECT_TRUE(postee);
    EXPECT_LT(duree.elapsed(), 7000) << "stopped by the fallback key, not by the key pressed";
    EXPECT_EQ(drap_chang_vue, 0);
}

TEST_F(MenuAnimation, ApresLArretLImageEstCelleDeLAngleMontre) {
    // The capture leaves the last frame (25 + 3 x 90) in the bitmap; once
    // stopped, the window shows the structure at the angle of the panel.
    phi = 25;
    teta = 15;
    PlacerCurseurs();
    drap_chang_vue = 1;
    Affichage(1);
    Parametres(4, 360);
    secours.start();
    ASSERT_TRUE(ChoisirEtAttendre(1802, [] { PfTestPosterClicGauche(hwnddraw, 5, 5); }));
    secours.stop();
    // The click is already waiting when playback begins, so it stops on frame 1: 25 + 360 / 4 =
    // 115.
    ASSERT_EQ(phi, 115);
    ASSERT_EQ(TexteDe(hwndphi), "115");
    Pomper();
    CalculBitMap();
    // Reads one pixel in nine from a given corner, so that the window and the bitmap, whose
    // origins differ, are sampled on the same grid.
    auto region = [](HSURF s, int x0, int y0) {
        std::vector<PfCouleur> v;
        for (int y = 0; y < tailleY; y += 3)
            for (int x = 0; x < tailleX; x += 3) v.push_back(PfLirePixel(s, x0 + x, y0 + y) & 0xFFFFFF);
        return v;
    };
    HSURF fenetre = PfSurfaceFenetre(hwnddraw);
    ASSERT_NE(fenetre, nullptr);
    // The window's corner lies at (x2fen1 / 4 - HTrans, y2fen1 / 4 - VTrans) in the bitmap, so
    // subtracting it turns bitmap coordinates into window ones. With x2fen1 = 800, HTrans = 20 and
    // xOrigine = 350, xf is 350 - 180 = 170.
    const int xf = xOrigine - (x2fen1 / 4 - HTrans), yf = yOrigine - (y2fen1 / 4 - VTrans);
    const std::vector<PfCouleur> montree = region(fenetre, xf, yf);
    PfLibererSurface(hwnddraw, fenetre);
    // Must be read before the forced redraw below, which overwrites the bitmap and serves as the
    // reference for the angle shown.
    const std::vector<PfCouleur> dans_le_bitmap = region(hdcmem, xOrigine, yOrigine);
    drap_chang_vue = 1;
    Affichage(1);
    EXPECT_EQ(region(hdcmem, xOrigine, yOrigine), dans_le_bitmap) << "the bitmap holds another angle";
    EXPECT_EQ(montree, dans_le_bitmap) << "the window shows another picture";
}

TEST_F(MenuAnimation, LaCaptureRendChaqueImageASonAngle) {
    Parametres(4, 360);
    phi = 25;
    drap_chang_vue = 1;
    Affichage(1);
    CalculBitMap();
    // Reads xOrigine, yOrigine and the size at each call; CalculBitMap is not called again by the
    // test, so the three samples are meant to cover the same area.
    auto region = [] {
        std::vector<PfCouleur> v;
        for (int y = yOrigine; y < yOrigine + tailleY; y += 3)
            for (int x = xOrigine; x < xOrigine + tailleX; x += 3) v.push_back(PfLirePixel(hdcmem, x, y));
        return v;
    };
    const std::vector<PfCouleur> depart = region();
    const int surfaces = PfSurfacesVivantes();
    ASSERT_EQ(CaptureImages(), 4);
    // Each captured frame keeps one surface until LibererImages gives them back.
    EXPECT_EQ(PfSurfacesVivantes(), surfaces + 4);
    EXPECT_EQ(phi, 25) << "the start angle is back after the capture";
    EXPECT_EQ(TexteDe(hwndphi), "25");
    // The bitmap keeps the last frame rendered: 25 + 3 x 90 = 295, that is -65.
    const std::vector<PfCouleur> derniere = region();
    LibererImages();
    EXPECT_EQ(PfSurfacesVivantes(), surfaces);
    phi = -65;
    drap_chang_vue = 1;
    Affichage(1);
    EXPECT_EQ(derniere, region());
    // Shows that the comparison above can tell angles apart: two blank or unchanging pictures
    // would also have been equal.
    EXPECT_NE(derniere, depart);
}

TEST(Attente, UnClicOuUneToucheAbregentLAttenteEtRestentDansLaFile) {
    // The window needs no behaviour of its own; it exists to receive the posted input.
    PfEnregistrerClasse("essai_attente", [](HFEN f, unsigned m, PfParam w, PfParam l) -> long {
        return PfProcParDefaut(f, m, w, l);
    }, 0, nullptr);
    HFEN fen = PfCreerFenetre("essai_attente", "", PF_STYLE_TITRE | PF_STYLE_VISIBLE, 0, 0, 200, 100, nullptr, 0, 0);
    ASSERT_NE(fen, nullptr);
    // The condition never holds, so this runs to its limit and lets the events of the window's
    // creation pass before the waits are checked.
    PfTestAttendre([] { return false; }, 20);
    EXPECT_EQ(PfDormir(30), 0);
    PfTestPosterSouris(fen, 10, 10);
    EXPECT_EQ(PfDormir(30), 0) << "a move does not end the wait";
    PfTestPosterTouche(fen, 'K');
    // The result 1 means input cut the wait short, where 0 above means it ran out. The key must
    // still be readable afterwards.
    EXPECT_EQ(PfDormir(5000), 1);
    PfEntree e;
    PfGenreEntree g = PfLireEntree(fen, &e);
    // The earlier mouse move may still be queued ahead of the key, since the wait removes nothing;
    // it is skipped if it comes first.
    if (g == PF_ENTREE_SOURIS) g = PfLireEntree(fen, &e);
    EXPECT_EQ(g, PF_ENTREE_TOUCHE);
    EXPECT_EQ(e.touche, 'K');
    PfDetruireFenetre(fen);
}

}  // namespace
