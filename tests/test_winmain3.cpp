// The main window as the user meets it: the panel and the drawing window
// laid out by the screen size, the start state, the scroll bars in rotation
// and translation mode, the zoom and gap bars, the command dispatch by range,
// F1, Ctrl+click on an atom, the paint of the drawing window, and the quit
// that releases everything.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

#include "IO.h"
#include "test_winmain3_outils.h"

namespace {

// ---------------------------------------------------------------- start

TEST_F(FenetrePrincipale, LePanneauEtLaFenetreDeDessinSuiventLesFormulesDuPlan) {
    // The main window's client area has to fit on the screen. The layout below is computed from
    // that client size, not from the screen size.
    int largeur_ecran = 0, hauteur_ecran = 0;
    PfTailleEcran(&largeur_ecran, &hauteur_ecran);
    // The panel follows the main window's client area.
    int L = 0, H = 0;
    PfTailleClient(hwnd, &L, &H);
    EXPECT_LE(L, largeur_ecran);
    EXPECT_LE(H, hauteur_ecran);
    // The coefficients multiply to 0.25, so s is a quarter of the width, rounded. For L = 800, s =
    // 200, p = 225 + 112 = 337, w1 = 231 - 2 = 229, q = 568, r = 569 and xg = 569 + 57 = 626. The
    // divisions are integer ones, so their order matters: regrouping them can move a control by a
    // pixel and break the exact comparisons below.
    const int s = (int)(L * 0.0015625 * 160 + 0.5);
    const int p = (s + 25) + (s + 25) / 2;
    const int w1 = (L - p - 1) / 2 - 2;
    const int q = p + w1 + 2;
    const int r = L - q + p;
    const int xg = r + (L - r - 1) / 4;
    struct Cas { const char* nom; HFEN fen; int x, y, l, h; };
    // Each row gives a control's expected left, top, width and height. Vertical positions are
    // counted up from the bottom edge H, so the panel keeps its height while the drawing window
    // takes the rest, H - 42.
    const Cas cas[] = {
        {"hwnddraw", hwnddraw, 2, 0, L - 4, H - 42},
        {"Cadre1", Cadre1, 1, H - 41, 106, 38},
        {"hwndRotation", hwndRotation, 5, H - 39, 99, 16},
        {"hwndTranslation", hwndTranslation, 5, H - 23, 99, 16},
        {"Cadre2", Cadre2, 107, H - 41, p - 107, 38},
        {"AffVerti", AffVerti, 112, H - 38, 120, 16},
        {"AffHoriz", AffHoriz, 112, H - 22, 120, 16},
        {"hwndphi", hwndphi, 237, H - 38, 35, 16},
        {"hwndteta", hwndteta, 237, H - 22, 35, 16},
        {"Cadre3", Cadre3, p, H - 41, (L - p) / 2, 38},
        {"hwndscale", hwndscale, p + 1, H - 22, w1, 15},
        {"hwndscalename", hwndscalename, p + 1 + w1 / 3, H - 39, 60, 15},
        {"hwndscaleval", hwndscaleval, p + 1 + w1 / 3 + 60, H - 39, 40, 15},
        {"Cadre4", Cadre4, q, H - 41, L - q - 3, 38},
        {"hwndgap", hwndgap, r, H - 22, L - r - 4, 15},
        {"hwndgapname", hwndgapname, xg, H - 39, 100, 15},
        {"hwndgapval", hwndgapval, xg + 102, H - 39, 25, 15},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // A missing control ends the test here, because the calls below need a valid window.
        ASSERT_NE(k.fen, nullptr);
        EXPECT_EQ(PfParent(k.fen), hwnd);
        int x = 0, y = 0, l = 0, h = 0;
        PfPositionFenetre(k.fen, &x, &y, &l, &h);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(l, k.l);
        EXPECT_EQ(h, k.h);
    }
    // The whole panel lies inside the main window's client area.
    int lc = 0, hc = 0;
    PfTailleClient(hwnd, &lc, &hc);
    EXPECT_GE(hc, H - 3);
    EXPECT_GE(lc, L - 3);
}

TEST_F(FenetrePrincipale, EtatDeDepart) {
    EXPECT_EQ(TexteDe(hwnd), "Vitrane - [Sans titre]");
    EXPECT_EQ(TexteDe(AffVerti), "Angle vertical");
    EXPECT_EQ(TexteDe(AffHoriz), "Angle horizontal");
    EXPECT_EQ(TexteDe(hwndphi), "25");
    EXPECT_EQ(TexteDe(hwndteta), "15");
    EXPECT_EQ(TexteDe(hwndscalename), "Zoom :");
    EXPECT_EQ(TexteDe(hwndscaleval), "100");
    EXPECT_EQ(TexteDe(hwndgapname), "Espacement Stéréo ");
    EXPECT_EQ(TexteDe(hwndgapval), "100");
    EXPECT_EQ(phi, 25);
    EXPECT_EQ(teta, 15);
    EXPECT_EQ(Translation, 0);
    EXPECT_EQ(Libelle[0], '\0');

    EXPECT_EQ(PfEstCoche(hwnd, ID_ROTATION), 1);
    EXPECT_EQ(PfEstCoche(hwnd, ID_TRANSLATION), 0);
    // Thumbs: phi on the vertical bar, minus teta on the horizontal one.
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), 25);
    // The horizontal bar runs against teta, so an angle of 15 puts the thumb at -15.
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_H), -15);
    EXPECT_EQ(PfDefilLirePosition(hwndscale, PF_BARRE_CONTROLE), 100);
    EXPECT_EQ(PfDefilLirePosition(hwndgap, PF_BARRE_CONTROLE), 100);
    // The stereo gap waits for the stereoscopic view.
    EXPECT_EQ(PfFenetreActive(hwndgap), 0);
    EXPECT_EQ(PfFenetreActive(hwndgapname), 0);
    EXPECT_EQ(PfFenetreActive(hwndgapval), 0);
    EXPECT_EQ(PfFenetreActive(hwndscale), 1);

    // The bitmap: twice the drawing window, white, corners in cadrebitmap.
    int l = 0, h = 0;
    // The surface size is compared with the globals longe and hauteur, and x2fen1 and y2fen1 must
    // agree with it. The later tests take the quarter-bitmap offset from those two, so a mismatch
    // here would shift all their coordinates.
    PfTailleSurface(hdcmem, &l, &h);
    EXPECT_EQ(l, 2 * longe);
    EXPECT_EQ(h, 2 * (hauteur - 42));
    EXPECT_EQ(x2fen1, l);
    EXPECT_EQ(y2fen1, h);
    EXPECT_EQ(cadrebitmap[2].x, x2fen1);
    EXPECT_EQ(cadrebitmap[2].y, y2fen1);
    // Three probes: the first pixel, the centre and the last pixel. The last valid coordinates are
    // l - 1 and h - 1.
    for (PfPoint pt : {PfPoint{0, 0}, PfPoint{l / 2, h / 2}, PfPoint{l - 1, h - 1}})
        EXPECT_EQ(PfLirePixel(hdcmem, pt.x, pt.y), PF_RGB(255, 255, 255));

    // The current directory is the executable's folder.
    char exe[1024], courant[1024];
    // The directory is read back from the system and compared as text with the executable's
    // folder, so both buffers must be filled before the comparison means anything.
    ASSERT_GT(PfDossierExecutable(exe, sizeof exe), 0);
    ASSERT_NE(getcwd(courant, sizeof courant), nullptr);
    EXPECT_STREQ(courant, exe);

    // The file dialogs belong to the main window.
    EXPECT_EQ(ofn.proprietaire, hwnd);

    // The rendering group's check mark shows the rendering drawn (superior).
    HMENU_PF menu = PfMenuFenetre(hwnd);
    EXPECT_EQ(moderepresentation, 2);
    EXPECT_EQ(PfMenuCoche(menu, 1421), 1);
    EXPECT_EQ(PfMenuCoche(menu, 1420), 0);
}

// The about box is posted at creation: command 1000 reaches the File
// handler once the window is up, and nothing else does.
std::vector<int> g_commandes;
// A handler receives only the message parameter and returns nothing, so it leaves its trace in a
// global. The command number is the low part of the parameter.
void Enregistrer(PfParam w) { g_commandes.push_back(PF_BAS(w)); }

// The handler is replaced before the application opens, because the command is already in the
// queue when OuvrirApplication returns. The test then closes the window, runs the loop until it
// returns 0, and puts the former handler back for the tests that follow.
TEST(Demarrage, LaBoiteAProposEstPosteeALaCreation) {
    g_commandes.clear();
    GestionnaireMenu avant = RemplacerGestionnaire(MENU_FICHIER, Enregistrer);
    ASSERT_EQ(OuvrirApplication(nullptr), 1);
    EXPECT_TRUE(g_commandes.empty());  // posted, not run during the creation
    EXPECT_TRUE(PfTestAttendre([] { return !g_commandes.empty(); }));
    EXPECT_EQ(g_commandes, std::vector<int>{1000});
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 0);
    RemplacerGestionnaire(MENU_FICHIER, avant);
}

TEST(Demarrage, LaBoiteAProposEstLaPremiereChoseQueLOnVoit) {
    // The reply to the ABOUT dialog is registered before the application opens, since the dialog
    // comes up from the posted command while the test is waiting.
    PfTestRepondreDialogue("ABOUT", {PfTestFin(1)});
    // The list of opened dialogs is not emptied here, so the test counts from its size beforehand:
    // exactly one more entry must appear, and it must be the last.
    const size_t avant = PfTestDialoguesOuverts().size();
    ASSERT_EQ(OuvrirApplication(nullptr), 1);
    EXPECT_TRUE(PfTestAttendre([&] { return PfTestDialoguesOuverts().size() > avant; }));
    ASSERT_EQ(PfTestDialoguesOuverts().size(), avant + 1);
    EXPECT_EQ(PfTestDialoguesOuverts().back(), "ABOUT");
    EXPECT_TRUE(PfTestErreurs().empty());
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 0);
}

// WinMain runs the real loop and returns its code: here the File handler
// closes the window when the posted about command arrives.
void FermerALaPremiereCommande(PfParam) {
    // The close is posted rather than sent, so this handler returns before the window is
    // destroyed. hwnd is null once the window has closed, hence the test before using it.
    if (hwnd) PfPosterMessage(hwnd, PF_FERMETURE, 0, 0);
}

TEST(Demarrage, WinMainRendZeroApresLaFermetureEtLibereTout) {
    // The count of live objects is taken before WinMain and must be the same afterwards. An object
    // created and not released would leave it higher.
    const int objets = PfObjetsVivants();
    GestionnaireMenu avant = RemplacerGestionnaire(MENU_FICHIER, FermerALaPremiereCommande);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    RemplacerGestionnaire(MENU_FICHIER, avant);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(hdcmem, nullptr);
    EXPECT_EQ(motif, nullptr);
    EXPECT_EQ(atom, nullptr);
    EXPECT_EQ(indice, nullptr);
    EXPECT_EQ(CurPal, nullptr);
    EXPECT_EQ(PfObjetsVivants(), objets);
}

// WinMain returns 0 here just as it does after a normal quit, and hwnd is null in both cases. What
// tells the failure apart is the message box: exactly one, with the text of string 3070.
TEST(Demarrage, UnEchecDAllocationRendZeroSansFenetre) {
    const int objets = PfObjetsVivants();
    PfTestViderJournal();
    PfTestEchecAllocation(3);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    // The forced failure is reset straight after WinMain, before the checks load a string and
    // before another test runs.
    PfTestEchecAllocation(0);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(motif, nullptr);
    EXPECT_EQ(PfObjetsVivants(), objets);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    char attendu[300];
    PfChargerChaine(3070, attendu, sizeof attendu);
    EXPECT_EQ(PfTestJournal()[0].texte, attendu);
}

// ---------------------------------------------------------------- quit

TEST_F(FenetrePrincipale, LaFermetureLibereChaqueRessource) {
    // A structure is loaded first so that the quit has more to release than the bare window. The
    // assertion that follows makes sure there really is something to free, otherwise the equality
    // at the end would prove little.
    StructureCubique();
    ASSERT_GT(PfObjetsVivants(), objets_avant);  // palette, brushes
    // The handles are copied because closing sets the globals to null. Without the copies there
    // would be nothing left to ask PfFenetreExiste about.
    HFEN principale = hwnd, dessin = hwnddraw, barre = hwndscale;
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 0);
    EXPECT_FALSE(PfFenetreExiste(principale));
    EXPECT_FALSE(PfFenetreExiste(dessin));
    EXPECT_FALSE(PfFenetreExiste(barre));
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(hwnddraw, nullptr);
    EXPECT_EQ(hwndscale, nullptr);
    EXPECT_EQ(hdcmem, nullptr);
    EXPECT_EQ(CurPal, nullptr);
    EXPECT_EQ(Palette[3][17], nullptr);
    // The tables have different element types; casting each to void* lets one loop check that
    // every pointer was reset, not just freed.
    for (void* table : {(void*)motif, (void*)motiftemp, (void*)atom, (void*)tabliai, (void*)liai,
                        (void*)site, (void*)ind, (void*)ind_rang, (void*)indice})
        EXPECT_EQ(table, nullptr);
    EXPECT_EQ(PfObjetsVivants(), objets_avant);
}

// ---------------------------------------------------------------- drawing window bars

struct CasBarre {
    int barre;     // PF_BARRE_V or PF_BARRE_H
    int code;      // PF_SB_*
    // It counts for PF_SB_PISTE and PF_SB_POSITION; the rows for the other codes pass 0.
    int position;  // thumb position of the notification
    int depart;    // value before
    int attendu;   // value after
    int curseur;   // thumb after
};

// Writes the variable that the bar drives in the current mode, without moving the thumb or
// redrawing. Translation selects the pair: HTrans and VTrans when it is set, teta and phi
// otherwise. Note that the two branches test opposite bars.
void PoserValeur(int barre, int valeur) {
    if (Translation) {
        (barre == PF_BARRE_H ? HTrans : VTrans) = valeur;
    } else {
        (barre == PF_BARRE_V ? phi : teta) = valeur;
    }
}

// Reads back the variable PoserValeur wrote. Both follow Translation, so the mode must not change
// between the two calls.
int LireValeur(int barre) {
    if (Translation) return barre == PF_BARRE_H ? HTrans : VTrans;
    return barre == PF_BARRE_V ? phi : teta;
}

// Sets the start value, scrolls, lets the messages run, then compares value and thumb. The start
// value goes straight into the variable, so the thumb is still where the previous case left it. A
// row that expects no change of value therefore still requires the scroll handling to place the
// thumb: after the row ending at -90, PF_SB_HAUT from 40 must bring it to 40.
void Verifier(const CasBarre& k) {
    SCOPED_TRACE(::testing::Message() << "barre " << k.barre << " code " << k.code << " depart " << k.depart);
    PoserValeur(k.barre, k.depart);
    PfTestDefiler(hwnddraw, k.barre, k.code, k.position);
    Pomper(5);
    EXPECT_EQ(LireValeur(k.barre), k.attendu);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, k.barre), k.curseur);
    // The wait cursor must be gone once the scroll has been handled.
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
}

TEST_F(FenetrePrincipale, BarresEnRotation) {
    const int V = PF_BARRE_V, Hz = PF_BARRE_H;
    // A line moves the angle by 1 and a page by 10, and the result is held within -180..180: 175
    // plus a page gives 185, cut to 180. On the horizontal bar the sign is turned, so a thumb
    // dragged to 40 gives teta = -40. PF_SB_HAUT and PF_SB_BAS leave the angle alone.
    const CasBarre cas[] = {
        // phi: down is +, the thumb sits at phi.
        {V, PF_SB_LIGNE_BAS, 0, 25, 26, 26},
        {V, PF_SB_LIGNE_BAS, 0, 180, 180, 180},
        {V, PF_SB_LIGNE_HAUT, 0, 25, 24, 24},
        {V, PF_SB_LIGNE_HAUT, 0, -180, -180, -180},
        {V, PF_SB_PAGE_BAS, 0, 25, 35, 35},
        {V, PF_SB_PAGE_BAS, 0, 175, 180, 180},
        {V, PF_SB_PAGE_HAUT, 0, -175, -180, -180},
        {V, PF_SB_PISTE, 120, 25, 120, 120},
        {V, PF_SB_POSITION, -90, 25, -90, -90},
        {V, PF_SB_HAUT, 0, 40, 40, 40},
        {V, PF_SB_BAS, 0, 40, 40, 40},
        // teta: the bar runs against it, the thumb sits at -teta.
        {Hz, PF_SB_LIGNE_HAUT, 0, 15, 16, -16},
        {Hz, PF_SB_LIGNE_BAS, 0, 15, 14, -14},
        {Hz, PF_SB_LIGNE_HAUT, 0, 180, 180, -180},
        {Hz, PF_SB_LIGNE_BAS, 0, -180, -180, 180},
        {Hz, PF_SB_PAGE_HAUT, 0, 15, 25, -25},
        {Hz, PF_SB_PAGE_BAS, 0, 15, 5, -5},
        {Hz, PF_SB_PISTE, 40, 15, -40, 40},
        {Hz, PF_SB_POSITION, -170, 15, 170, -170},
        {Hz, PF_SB_BAS, 0, -30, -30, 30},
    };
    for (const CasBarre& k : cas) Verifier(k);
    // The panel shows the angles.
    phi = 25;
    // The table leaves phi at 40 and teta at -30, so both angles are set again before the texts
    // are checked. The two scrolls share one round of messages, and both texts must be up to date
    // after it.
    PfTestDefiler(hwnddraw, V, PF_SB_LIGNE_BAS, 0);
    teta = 15;
    PfTestDefiler(hwnddraw, Hz, PF_SB_LIGNE_BAS, 0);
    Pomper(5);
    EXPECT_EQ(TexteDe(hwndphi), "26");
    EXPECT_EQ(TexteDe(hwndteta), "14");
}

TEST_F(FenetrePrincipale, BarresEnTranslationBorneesAUnQuartDuBitmap) {
    // The command is sent, not posted, so Translation is already 1 on the next line. PoserValeur
    // and LireValeur depend on it to pick the shifts instead of the angles.
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(ID_TRANSLATION, PF_BN_CLIC), (PfParam)hwndTranslation);
    ASSERT_EQ(Translation, 1);
    // The bitmap is twice the window, so the centred window starts a quarter of the way in. A
    // shift of a quarter brings the window exactly to the bitmap's edge, and a larger one would
    // show what lies outside it.
    const int lh = x2fen1 / 4, lv = y2fen1 / 4;
    const int V = PF_BARRE_V, Hz = PF_BARRE_H;
    // The drawing window's bars keep their -180..180 range: the thumb stops
    // at its ends while the shift goes on to a quarter of the bitmap.
    auto pouce = [](int v) { return v < -180 ? -180 : (v > 180 ? 180 : v); };
    // Here both bars run against their value, the vertical one too: a line up adds 1, whereas in
    // rotation it takes 1 from phi. With x2fen1 = 1600, lh is 400; a page down from -397 gives
    // -407, held at -400, and the thumb, which would be at 400, stops at 180.
    const CasBarre cas[] = {
        {Hz, PF_SB_LIGNE_HAUT, 0, 0, 1, -1},
        {Hz, PF_SB_LIGNE_BAS, 0, 0, -1, 1},
        {Hz, PF_SB_PAGE_HAUT, 0, 0, 10, -10},
        {Hz, PF_SB_PAGE_BAS, 0, 0, -10, 10},
        {Hz, PF_SB_PISTE, 50, 0, -50, 50},
        {Hz, PF_SB_LIGNE_HAUT, 0, lh, lh, pouce(-lh)},
        {Hz, PF_SB_PAGE_BAS, 0, -lh + 3, -lh, pouce(lh)},
        {Hz, PF_SB_HAUT, 0, 7, 7, -7},
        {V, PF_SB_LIGNE_HAUT, 0, 0, 1, -1},
        {V, PF_SB_LIGNE_BAS, 0, 0, -1, 1},
        {V, PF_SB_PAGE_HAUT, 0, 0, 10, -10},
        {V, PF_SB_POSITION, -60, 0, 60, -60},
        {V, PF_SB_PAGE_HAUT, 0, lv - 4, lv, pouce(-lv)},
        {V, PF_SB_LIGNE_BAS, 0, -lv, -lv, pouce(lv)},
    };
    for (const CasBarre& k : cas) Verifier(k);
    // The angles did not move.
    EXPECT_EQ(phi, 25);
    EXPECT_EQ(teta, 15);
}

TEST_F(FenetrePrincipale, LesBoutonsDeModePlacentLesCurseurs) {
    // The shifts are written directly, so no thumb has moved yet. The mode command itself must
    // place both from the current values: 30 gives -30 on the horizontal bar and -20 gives 20 on
    // the vertical one.
    HTrans = 30;
    VTrans = -20;
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(ID_TRANSLATION, PF_BN_CLIC), (PfParam)hwndTranslation);
    EXPECT_EQ(Translation, 1);
    EXPECT_EQ(PfEstCoche(hwnd, ID_TRANSLATION), 1);
    EXPECT_EQ(PfEstCoche(hwnd, ID_ROTATION), 0);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_H), -30);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), 20);
    // Going back to rotation must put the thumbs back on the angles, since the same two bars serve
    // both modes.
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(ID_ROTATION, PF_BN_CLIC), (PfParam)hwndRotation);
    EXPECT_EQ(Translation, 0);
    EXPECT_EQ(PfEstCoche(hwnd, ID_TRANSLATION), 0);
    EXPECT_EQ(PfEstCoche(hwnd, ID_ROTATION), 1);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), phi);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_H), -teta);
    EXPECT_EQ(HTrans, 30);  // the shift stays until the picture is recentred
}

TEST_F(FenetrePrincipale, UneStructureTourneAvecLesBarres) {
    StructureCubique();
    // The atom's number is kept in i so that the same atom is compared before and after, whatever
    // place the redraw gives it in rang.
    const int i = rang[1];
    const float yp_avant = atom[i].yp, xp_avant = atom[i].xp;
    // A page on the vertical bar takes phi from 25 to 35. The change of view must reach the atom's
    // projected coordinates, not only the angle shown in the panel.
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_PAGE_BAS, 0);
    Pomper(5);
    EXPECT_EQ(phi, 35);
    EXPECT_EQ(drap_chang_vue, 0);  // consumed by the redraw
    EXPECT_NE(atom[i].yp, yp_avant);
    PfTestDefiler(hwnddraw, PF_BARRE_H, PF_SB_PAGE_HAUT, 0);
    Pomper(5);
    EXPECT_EQ(teta, 25);
    EXPECT_NE(atom[i].xp, xp_avant);
    // What the window shows is the new picture.
    int x = XFenetre(rang[1]), y = YFenetre(rang[1]);
    // The same atom centre is read twice: in the window through XFenetre and YFenetre, and in the
    // bitmap at xec and yec. Equal colours mean the window was repainted from the new bitmap.
    // rang[1] is read again because the rotation may have put another atom first.
    HSURF s = PfSurfaceFenetre(hwnddraw);
    EXPECT_EQ(PfLirePixel(s, x, y), PfLirePixel(hdcmem, atom[rang[1]].xec, atom[rang[1]].yec));
    // Every surface obtained from the window is given back to that window once the pixels are
    // read.
    PfLibererSurface(hwnddraw, s);
}

TEST_F(FenetrePrincipale, LaTranslationDecaleLaFenetreSansRecalculer) {
    StructureCubique();
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(ID_TRANSLATION, PF_BN_CLIC), (PfParam)hwndTranslation);
    const int i = rang[1];
    const int xec = atom[i].xec, yec = atom[i].yec;
    // The colour at the atom's centre must differ from the white background, otherwise finding it
    // again in the window would say nothing about the shift.
    const PfCouleur centre = PfLirePixel(hdcmem, xec, yec);
    ASSERT_NE(centre, PF_RGB(255, 255, 255));
    PfTestDefiler(hwnddraw, PF_BARRE_H, PF_SB_PAGE_HAUT, 0);   // HTrans 10
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_PISTE, -25);     // VTrans 25
    Pomper(10);
    ASSERT_EQ(HTrans, 10);
    ASSERT_EQ(VTrans, 25);
    EXPECT_EQ(atom[i].xec, xec);  // no recomputation
    // From bitmap to window: take off a quarter of the bitmap, then add the shift. With x2fen1 =
    // 1600 and xec = 800, x is 800 - 400 + 10 = 410, ten pixels right of the centre of an
    // 800-pixel window.
    const int x = xec - x2fen1 / 4 + 10, y = yec - y2fen1 / 4 + 25;
    HSURF s = PfSurfaceFenetre(hwnddraw);
    EXPECT_EQ(PfLirePixel(s, x, y), centre);
    PfLibererSurface(hwnddraw, s);
}

// ---------------------------------------------------------------- panel bars

// The two bars of the panel, zoom and stereoscopic gap (0 to 200 %): every
// scroll code moves the value, the thumb and the text alike.
TEST_F(FenetrePrincipale, BarresDuZoomEtDeLEcart) {
    StructureCubique();
    struct Cas { int code, position, depart, attendu; };
    struct Barre {
        const char* nom;
        HFEN barre, texte;
        // Points at the global behind the bar, so one loop can set the start value and read the
        // result for either bar.
        std::int32_t* valeur;
        std::vector<Cas> cas;
    };
    // A line moves the value by 1 and a page by 20, held within 0..200: 190 plus a page would be
    // 210 and gives 200, 15 less a page would be -5 and gives 0. PF_SB_HAUT and PF_SB_FIN leave
    // the value as it is.
    const Barre barres[] = {
        {"zoom", hwndscale, hwndscaleval, &zoompos,
         {{PF_SB_LIGNE_BAS, 0, 100, 101}, {PF_SB_LIGNE_HAUT, 0, 100, 99},
          {PF_SB_PAGE_BAS, 0, 100, 120},  {PF_SB_PAGE_HAUT, 0, 100, 80},
          {PF_SB_PAGE_BAS, 0, 190, 200},  {PF_SB_PAGE_HAUT, 0, 15, 0},
          {PF_SB_LIGNE_BAS, 0, 200, 200}, {PF_SB_LIGNE_HAUT, 0, 0, 0},
          {PF_SB_PISTE, 150, 100, 150},   {PF_SB_POSITION, 37, 100, 37},
          {PF_SB_HAUT, 0, 64, 64},        {PF_SB_FIN, 0, 64, 64}}},
        {"gap", hwndgap, hwndgapval, &gappos,
         {{PF_SB_LIGNE_BAS, 0, 100, 101}, {PF_SB_PAGE_HAUT, 0, 100, 80},
          {PF_SB_PAGE_BAS, 0, 195, 200},  {PF_SB_LIGNE_HAUT, 0, 0, 0},
          {PF_SB_PISTE, 12, 100, 12}}},
    };
    // The zoom of the fitted picture, at 100 %.
    zoompos = 100;
    // Dragging to 100 makes the program compute and draw at 100 %, and the zoom it arrives at is
    // the reference for every percentage below.
    PfTestDefiler(hwndscale, PF_BARRE_CONTROLE, PF_SB_PISTE, 100);
    Pomper(5);
    const std::int32_t zoom_cent = zoom;
    // A reference of zero would make every expected zoom zero as well, and the comparisons would
    // hold without proving anything.
    ASSERT_GT(zoom_cent, 0);
    // The order of the bars matters: the zoom rows come first and end with zoompos at 64. The gap
    // rows then run without setting it, which is what the check after the loops relies on.
    for (const Barre& b : barres)
        for (const Cas& k : b.cas) {
            SCOPED_TRACE(::testing::Message() << b.nom << " code " << k.code << " depart " << k.depart);
            *b.valeur = k.depart;
            PfTestDefiler(b.barre, PF_BARRE_CONTROLE, k.code, k.position);
            Pomper(5);
            EXPECT_EQ(*b.valeur, k.attendu);
            // The start value was written straight into the variable, so thumb and text follow
            // only if the scroll handling refreshes them. That is required of every code in the
            // rows except PF_SB_FIN, for which the value alone is checked.
            if (k.code == PF_SB_FIN) continue;
            EXPECT_EQ(PfDefilLirePosition(b.barre, PF_BARRE_CONTROLE), k.attendu);
            EXPECT_EQ(TexteDe(b.texte), std::to_string(k.attendu));
            // Only the zoom bar acts on zoom. With a reference of 250, a value of 37 expects 92.5,
            // and the tolerance of 2 leaves room for zoom being an integer.
            if (b.valeur == &zoompos) {
                // In percent of the fitted picture's zoom (to the unit).
                EXPECT_NEAR(zoom, k.attendu * zoom_cent / 100.0, 2.0);
                EXPECT_EQ(drap_chang_zoom, 0);  // consumed by the redraw
            }
        }
    // The gap bar leaves the zoom.
    EXPECT_EQ(zoompos, 64);
    // A larger zoom spreads the atoms apart (two atoms of the cell shown).
    std::vector<int> vus;
    // Atoms are numbered from 1. Only those whose samaille is within nb_mail are taken, and the
    // search stops at two.
    for (int i = 1; i <= nb_atomax && vus.size() < 2; ++i)
        if (atom[i].samaille <= nb_mail) vus.push_back(i);
    ASSERT_EQ(vus.size(), 2u);
    // The distance is the sum of the horizontal and vertical gaps in bitmap pixels. It is a lambda
    // because xec and yec change with each redraw and must be read afresh.
    auto ecart = [&] { return std::abs(atom[vus[0]].xec - atom[vus[1]].xec) + std::abs(atom[vus[0]].yec - atom[vus[1]].yec); };
    zoompos = 100;
    PfTestDefiler(hwndscale, PF_BARRE_CONTROLE, PF_SB_PISTE, 100);
    Pomper(5);
    const int ecart100 = ecart();
    PfTestDefiler(hwndscale, PF_BARRE_CONTROLE, PF_SB_PISTE, 150);
    Pomper(5);
    const int ecart150 = ecart();
    EXPECT_GT(ecart150, ecart100);
    EXPECT_EQ(TexteDe(hwndscaleval), "150");
}

// ---------------------------------------------------------------- dispatch

TEST(Dispatch, ChaqueCommandeVaAuMenuDeSaPlage) {
    struct Cas { int id, menu; };
    // The rows take the ends of the ranges and the numbers just outside them. The ranges are not
    // all in one piece: 1609 to 1612, 1615 and 1616 go to MENU_RANGEE although 1608, 1613, 1614
    // and 1617 around them go to MENU_PLAN, and 1411 belongs to no menu while 1410 and 1412 do. A
    // simple test by hundreds would fail here.
    const Cas cas[] = {
        {1000, MENU_FICHIER}, {1002, MENU_FICHIER}, {1012, MENU_FICHIER}, {1013, MENU_FICHIER}, {1014, MENU_FICHIER},
        {1015, MENU_FICHIER},
        {1101, MENU_CREATION}, {1114, MENU_CREATION}, {1201, MENU_CREATION}, {1217, MENU_CREATION},
        {1301, MENU_CREATION}, {1314, MENU_CREATION},
        {1401, MENU_REPRESENTATION}, {1410, MENU_REPRESENTATION}, {1412, MENU_REPRESENTATION},
        {1425, MENU_REPRESENTATION}, {1426, MENU_REPRESENTATION}, {1220, MENU_CREATION}, {1221, MENU_CREATION},
        {1501, MENU_SITE}, {1515, MENU_SITE},
        {1601, MENU_PLAN}, {1608, MENU_PLAN}, {1613, MENU_PLAN}, {1614, MENU_PLAN}, {1617, MENU_PLAN},
        {1609, MENU_RANGEE}, {1612, MENU_RANGEE}, {1615, MENU_RANGEE}, {1616, MENU_RANGEE},
        {1701, MENU_MESURES}, {1705, MENU_MESURES}, {1706, MENU_MESURES},
        {1801, MENU_ANIMATION}, {1803, MENU_ANIMATION},
        // No command: between the ranges, and the panel's own buttons.
        {999, -1}, {1016, -1}, {1100, -1}, {1115, -1}, {1218, -1}, {1222, -1}, {1315, -1}, {1400, -1},
        {1411, -1}, {1427, -1}, {1516, -1}, {1618, -1}, {1708, -1}, {1804, -1},
        {ID_TRANSLATION, -1}, {ID_ROTATION, -1}, {0, -1},
    };
    for (const Cas& k : cas) EXPECT_EQ(MenuDeCommande(k.id), k.menu) << k.id;
}

std::vector<std::pair<int, int>> g_appels;  // (menu, id)
// The handler is not told which menu it was called for, so the menu number is fixed at compile
// time: one instance per slot, each writing its own number.
template <int Menu>
void Noter(PfParam w) { g_appels.push_back({Menu, PF_BAS(w)}); }

// Runs the real window with every menu handler replaced by a recorder, so a test can see which
// handler a command reached, and in what order, without running the command.
class DispatchReel : public FenetrePrincipale {
protected:
    void SetUp() override {
        g_appels.clear();
        // The template argument equals the slot index, which makes the recorded numbers comparable
        // with the MENU_ constants. If NB_MENUS grows, the list needs a further Noter, since slots
        // left out of the initializer are null.
        GestionnaireMenu notes[NB_MENUS] = {Noter<0>, Noter<1>, Noter<2>, Noter<3>,
                                            Noter<4>, Noter<5>, Noter<6>, Noter<7>};
        // The recorders go in before the base SetUp, because the about command posted at creation
        // would otherwise reach the real File handler.
        for (int m = 0; m < NB_MENUS; ++m) avant[m] = RemplacerGestionnaire(m, notes[m]);
        FenetrePrincipale::SetUp();
        g_appels.clear();  // the about command of the creation
    }
    void TearDown() override {
        // The reverse order of SetUp: the window goes first, and the real handlers come back once
        // no command can arrive from it.
        FenetrePrincipale::TearDown();
        for (int m = 0; m < NB_MENUS; ++m) RemplacerGestionnaire(m, avant[m]);
    }
    // The handlers found at SetUp, one per slot, kept so that TearDown can restore them.
    GestionnaireMenu avant[NB_MENUS] = {};
};

TEST_F(DispatchReel, UneCommandeDeChaquePlageAtteintSonGestionnaire) {
    // Seventeen commands are posted and fourteen must arrive: 1411, 1700 and 1900 belong to no
    // menu.
    const int ids[] = {1001, 1107, 1216, 1303, 1404, 1420, 1502, 1606, 1614, 1617,
                       1610, 1616, 1703, 1802, 1411, 1700, 1900};
    for (int id : ids) PfPosterMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(id, 0), 0);
    ASSERT_TRUE(PfTestAttendre([] { return g_appels.size() >= 14; }));
    // The wait ends at the fourteenth call, but the last three commands come after it in the
    // queue. This extra round gives them time to reach a handler wrongly, which the comparison of
    // the whole list would show. It checks the order as well.
    Pomper(10);
    const std::vector<std::pair<int, int>> attendu = {
        {MENU_FICHIER, 1001}, {MENU_CREATION, 1107}, {MENU_CREATION, 1216}, {MENU_CREATION, 1303},
        {MENU_REPRESENTATION, 1404}, {MENU_REPRESENTATION, 1420}, {MENU_SITE, 1502},
        {MENU_PLAN, 1606}, {MENU_PLAN, 1614}, {MENU_PLAN, 1617}, {MENU_RANGEE, 1610},
        {MENU_RANGEE, 1616}, {MENU_MESURES, 1703}, {MENU_ANIMATION, 1802},
    };
    EXPECT_EQ(g_appels, attendu);
}

TEST_F(DispatchReel, UnElementDuMenuArriveParLaFile) {
    PfTestChoisirMenu(hwnd, 1002);
    // Nothing has been called yet: choosing an item only puts the command in the queue, and the
    // handler runs once messages are processed.
    EXPECT_TRUE(g_appels.empty());
    ASSERT_TRUE(PfTestAttendre([] { return !g_appels.empty(); }));
    EXPECT_EQ(g_appels[0], std::make_pair((int)MENU_FICHIER, 1002));
}

TEST_F(FenetrePrincipale, UnMenuSansGestionnaireResteGrise) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    for (int id : {1000, 1002, 1012, 1101, 1201, 1801}) {
        const int plage = MenuDeCommande(id);
        // There is no call here that just reads a handler, so it is swapped for null and put back
        // at once. Ranges that do have a handler are passed over.
        GestionnaireMenu g = RemplacerGestionnaire(plage, nullptr);
        RemplacerGestionnaire(plage, g);
        if (g == nullptr) {
            EXPECT_EQ(PfMenuGrise(menu, id), 1) << id;
        }
    }
    // Its commands, should they come anyway, do nothing.
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(1801, 0), 0);
    EXPECT_TRUE(PfFenetreExiste(hwnd));
}

TEST_F(FenetrePrincipale, UneCommandeFermeDAbordLaListeDesVoisins) {
    CreeInfoVoisins();
    Pomper();
    ASSERT_NE(PleinEcran, nullptr);
    // PleinEcran is null after the command, so the handle is copied to check that the window
    // itself is gone too. The command is a panel button, which belongs to no menu range, and must
    // close the list all the same.
    HFEN liste = PleinEcran;
    PfEnvoyerMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(ID_ROTATION, PF_BN_CLIC), 0);
    EXPECT_EQ(PleinEcran, nullptr);
    EXPECT_FALSE(PfFenetreExiste(liste));
}

// ---------------------------------------------------------------- help

TEST(Aide, ContextesDesCommandes) {
    struct Cas { int id, contexte; };
    // Several commands share one page, and the groups do not always follow the numbers: 1514 goes
    // with 1501 to 1504, while 1513 has its own. A context of 0 means the command has no page, as
    // for 1012; this is not the same as opening page 0, which is the index.
    const Cas cas[] = {
        {1000, 1000}, {1001, 1001}, {1002, 10019}, {1004, 10019}, {1006, 1006}, {1007, 1006},
        {1008, 1008}, {1009, 1009}, {1012, 0}, {1013, 1013}, {1014, 1014}, {1015, 1015},
        {1101, 1100}, {1114, 1100}, {1201, 1200}, {1214, 1200}, {1215, 1215}, {1216, 1259},
        {1301, 1259}, {1314, 1259}, {1217, 1217},
        {1401, 14009}, {1404, 14009}, {1405, 14049}, {1409, 14049}, {1410, 1410}, {1412, 1412},
        {1413, 14129}, {1414, 14129}, {1415, 14149}, {1418, 14169}, {1419, 14189}, {1421, 14189},
        {1422, 1422}, {1423, 14229}, {1424, 14229}, {1425, 0},
        {1501, 15009}, {1504, 15009}, {1514, 15009}, {1505, 15049}, {1506, 15049},
        {1507, 15069}, {1508, 15069}, {1509, 15089}, {1512, 15089}, {1513, 1513}, {1515, 1515},
        {1601, 1601}, {1605, 1605}, {1612, 1612}, {1613, 16129}, {1614, 16129},
        {1615, 16149}, {1616, 16149}, {1617, 1617},
        {1701, 1701}, {1705, 1705}, {1706, 1706}, {1801, 14221}, {1803, 14221}, {ID_ROTATION, 0},
    };
    for (const Cas& k : cas) EXPECT_EQ(ContexteAide(k.id), k.contexte) << k.id;
}

// F1 on an item opens its page, or the index for a greyed item (which cannot
// be chosen, so no command comes to carry the help mark), without running
// anything; the help mode ends there, and the next command runs as usual.
TEST_F(DispatchReel, F1SurUnElementOuvreSaPageSansLExecuter) {
    struct Cas { int id, grise, page; };
    const Cas cas[] = {{1002, 0, 10019}, {1003, 1, 0}};
    HMENU_PF menu = PfMenuFenetre(hwnd);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.id);
        // The pass before ended by running command 1002, so the record is emptied before checking
        // that F1 runs nothing.
        g_appels.clear();
        // Makes sure the item really is enabled or greyed as the row says, since the two reach the
        // help by different ways.
        ASSERT_EQ(PfMenuGrise(menu, k.id), k.grise);
        const size_t aides = PfTestAidesOuvertes().size();
        PfTestF1SurMenu(hwnd, k.id);
        ASSERT_TRUE(PfTestAttendre([&] { return PfTestAidesOuvertes().size() > aides; }));
        // Help has opened by now; these further messages leave time for a command that should not
        // have been sent to show up in g_appels.
        Pomper(10);
        EXPECT_EQ(PfTestAidesOuvertes().back(), k.page);
        EXPECT_TRUE(g_appels.empty());
        EXPECT_EQ(bHelp, 0);
        EXPECT_EQ(TestF1, 0);
        PfTestChoisirMenu(hwnd, 1002);
        ASSERT_TRUE(PfTestAttendre([] { return !g_appels.empty(); }));
        EXPECT_EQ(g_appels[0], std::make_pair((int)MENU_FICHIER, 1002));
        // The ordinary choice must not open a second page: the count stays one above where it
        // started.
        EXPECT_EQ(PfTestAidesOuvertes().size(), aides + 1);
    }
}

TEST_F(DispatchReel, F1SurQuitterMontreLaBoiteSansAideEtNeQuittePas) {
    // The journal is emptied first so that its first entry is the box opened by this F1.
    PfTestViderJournal();
    PfTestF1SurMenu(hwnd, 1012);
    ASSERT_TRUE(PfTestAttendre([] { return !PfTestJournal().empty(); }));
    Pomper(10);
    const PfBoiteJournal& boite = PfTestJournal()[0];
    char texte[300], titre[300];
    // The expected texts are loaded from the same string resources as the program's, so rewording
    // them does not break the test. The check for a non-empty text keeps two failed loads from
    // passing as equal.
    PfChargerChaine(3178, texte, sizeof texte);
    PfChargerChaine(3179, titre, sizeof titre);
    EXPECT_EQ(boite.texte, texte);
    EXPECT_EQ(boite.titre, titre);
    EXPECT_FALSE(boite.texte.empty());
    EXPECT_EQ(boite.style, PF_MB_OK);
    EXPECT_TRUE(g_appels.empty());  // Quit did not run
    EXPECT_TRUE(PfFenetreExiste(hwnd));
}

TEST_F(DispatchReel, ApresLaBoiteSansAideLesFlechesDuMenuNOuvrentPasDAide) {
    // The no-help box is modal: under X11 it takes the keyboard before F1 is
    // let go, so the release never reaches the program. Help mode must not
    // outlive the box: an arrow key in a menu then only moves in it.
    PfTestViderJournal();
    PfTestToucheSurMenu(hwnd, 1012, PF_VK_F1, /*relacher=*/false);
    ASSERT_TRUE(PfTestAttendre([] { return !PfTestJournal().empty(); }));
    Pomper(10);
    // Counted after the box has appeared, and the journal is emptied next, so whatever is added
    // from here on comes from the arrow keys.
    const size_t aides = PfTestAidesOuvertes().size();
    PfTestViderJournal();
    // Items with a help page and Quit, which has none, are both tried: if help mode were still on,
    // the first two would open a page and the last would show the box again.
    for (int id : {1002, 1009, 1012}) {
        PfTestToucheSurMenu(hwnd, id, PF_VK_BAS);
        Pomper(20);
    }
    EXPECT_EQ(PfTestAidesOuvertes().size(), aides);
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(bHelp, 0);
    EXPECT_TRUE(g_appels.empty());
    PfTestChoisirMenu(hwnd, 1002);
    ASSERT_TRUE(PfTestAttendre([] { return !g_appels.empty(); }));
    EXPECT_EQ(g_appels[0], std::make_pair((int)MENU_FICHIER, 1002));
}

TEST_F(FenetrePrincipale, F1DansLaFenetreOuvreLIndex) {
    const size_t aides = PfTestAidesOuvertes().size();
    // The key goes to the window with no menu item involved, so there is no command to give a
    // context and page 0, the index, opens.
    PfTestPosterTouche(hwnd, PF_VK_F1);
    ASSERT_TRUE(PfTestAttendre([&] { return PfTestAidesOuvertes().size() > aides; }));
    EXPECT_EQ(PfTestAidesOuvertes().back(), 0);
}

// ---------------------------------------------------------------- drawing window

TEST_F(FenetrePrincipale, LaPeintureCopieLaRegionVisibleDuBitmap) {
    // A black block in the bitmap where the window's top-left corner shows it.
    const int x0b = x2fen1 / 4 - HTrans, y0b = y2fen1 / 4 - VTrans;
    // The block is 30 by 15 pixels, and x0b, y0b is the bitmap point shown at the window's origin.
    // It must therefore cover 10..39 across and 20..34 down in the window: (39, 34) is its last
    // black pixel, while (40, 20) and (9, 20) are just outside.
    PfRemplir(hdcmem, x0b + 10, y0b + 20, 30, 15, PF_REMPLIR_NOIR);
    // Only the bitmap was changed so far, so the window has to be asked to repaint. The block
    // would be lost if painting rebuilt the picture instead of copying it.
    PfInvalider(hwnddraw, 0);
    Pomper();
    HSURF s = PfSurfaceFenetre(hwnddraw);
    EXPECT_EQ(PfLirePixel(s, 10, 20), PF_RGB(0, 0, 0));
    EXPECT_EQ(PfLirePixel(s, 39, 34), PF_RGB(0, 0, 0));
    EXPECT_EQ(PfLirePixel(s, 40, 20), PF_RGB(255, 255, 255));
    EXPECT_EQ(PfLirePixel(s, 9, 20), PF_RGB(255, 255, 255));
    PfLibererSurface(hwnddraw, s);
}

TEST_F(FenetrePrincipale, CtrlClicSurUnAtomeAfficheSesCoordonnees) {
    StructureCubique();
    const int i = rang[1];
    const int x = XFenetre(i), y = YFenetre(i);
    // The zone is wide enough for three lines of text 12 pixels apart that start a few pixels left
    // of the click. It must hold no red beforehand, otherwise the atom's own colour would be
    // counted as text.
    ASSERT_EQ(PixelsRouges(x - 12, y - 2, x + 80, y + 40), 0);

    // Without Ctrl nothing happens.
    PfTestPosterClicGauche(hwnddraw, x, y, 0);
    Pomper();
    EXPECT_EQ(PixelsRouges(x - 12, y - 2, x + 80, y + 40), 0);

    // Cleared so that finding i there afterwards can only come from this click.
    ind[1] = 0;
    PfTestPosterClicGauche(hwnddraw, x, y, 1);
    Pomper();
    EXPECT_EQ(ind[1], i);  // the front-most atom under the click
    EXPECT_GT(PixelsRouges(x - 12, y - 2, x + 80, y + 40), 20);
    // Written on the window only: the bitmap stays as it was, and the next
    // refresh wipes the text.
    EXPECT_EQ(PixelsRouges(0, 0, 1, 1), 0);
    ReAffichage();
    Pomper();
    EXPECT_EQ(PixelsRouges(x - 12, y - 2, x + 80, y + 40), 0);
}

TEST_F(FenetrePrincipale, CtrlClicDansLeVideNAfficheRien) {
    StructureCubique();
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    ind[1] = 0;
    // The point lies near the bottom left corner, away from the structure. ind[1] was set to 0 and
    // must stay so, as no atom is found.
    PfTestPosterClicGauche(hwnddraw, 20, h - 60, 1);
    Pomper();
    EXPECT_EQ(ind[1], 0);
    EXPECT_EQ(PixelsRouges(0, h - 70, 120, h - 20), 0);
}

TEST_F(FenetrePrincipale, CoordonneesEcritesALaPositionDonnee) {
    StructureCubique();
    // Three lines at Y, Y + 12, Y + 24, each starting at X minus its length:
    // the red pixels are those of these texts written there.
    atom[5].xr = 0.5f;
    atom[5].yr = 0.25f;
    atom[5].zr = 1.0f;
    ASSERT_EQ(PixelsRouges(200, 80, 420, 160), 0);
    aff_coord_ato(300, 100, 5);
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    // The expected image is drawn in a memory surface as large as the window, so the same
    // coordinates apply to both. It starts white, with red text on a transparent background.
    HSURF reference = PfCreerSurfaceMemoire(l, h);
    PfRemplir(reference, 0, 0, l, h, PF_REMPLIR_BLANC);
    PfCouleurTexte(reference, PF_RGB(255, 0, 0));
    PfFondTransparent(reference, 1);
    const char* lignes[3] = {"x=0.500", "y=0.250", "z=1.000"};
    // Each text has 7 characters, so the lines start at x = 293, with y = 100, 112 and 124. The
    // offset is the number of characters, not the width in pixels.
    for (int k = 0; k < 3; ++k)
        PfTexte(reference, 300 - (int)std::strlen(lignes[k]), 100 + 12 * k, lignes[k], (int)std::strlen(lignes[k]));
    auto rouges = [](HSURF s) {
        std::vector<int> r;
        for (int y = 80; y < 160; ++y)
            for (int x = 200; x < 420; ++x) {
                const PfCouleur p = PfLirePixel(s, x, y);
                // The thresholds accept slightly blended reds. Each pixel becomes one number,
                // unique because x stays below 1000: the pixel at x = 293, y = 100 gives 100293.
                // Both lists are filled in the same scan order, so they can be compared directly.
                if (PF_ROUGE(p) > 180 && PF_VERT(p) < 90 && PF_BLEU(p) < 90) r.push_back(y * 1000 + x);
            }
        return r;
    };
    HSURF fenetre = PfSurfaceFenetre(hwnddraw);
    const std::vector<int> ecrits = rouges(fenetre), attendus = rouges(reference);
    PfLibererSurface(hwnddraw, fenetre);
    // The reference was created by the test and is destroyed, whereas the window's surface is only
    // given back.
    PfDetruireSurface(reference);
    // Without a minimum, two empty lists would compare equal and a text that was never drawn would
    // pass.
    EXPECT_GT(attendus.size(), 30u);
    EXPECT_EQ(ecrits, attendus);
    // An atom number outside the list writes nothing.
    ReAffichage();
    Pomper();
    // Atoms count from 1, so 0 lies just below the list and nb_atomax + raj_ato + 1 just above it.
    // The window was refreshed before, so any red found now would come from these two calls.
    aff_coord_ato(300, 100, 0);
    aff_coord_ato(300, 100, nb_atomax + raj_ato + 1);
    EXPECT_EQ(PixelsRouges(280, 90, 380, 150), 0);
}

}  // namespace
