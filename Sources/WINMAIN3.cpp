// The frame of the application (see WINMAIN3.h).
#include "WINMAIN3.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <cstring>

#include "CIF.h"
#include "CREATION.h"
#include "DIFFRACTION_fenetre.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "Gesfic3.h"
#include "HISTORIQUE.h"
#include "IMAGE.h"
#include "IO.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "RANGEE.h"
#include "REPRESEN.h"
#include "SITE3.h"
#include "STEREO.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

// ---------------------------------------------------------------- command dispatch

// One handler per menu, null while that menu has none yet: its commands then
// do nothing and its items are greyed when the main window opens. A menu
// gets its handler by one line here, e.g. [](PfParam w) { DoFileChoise(w); }.
GestionnaireMenu Gestionnaires[NB_MENUS] = {
    [](PfParam w) { DoFileChoise(w); },
    [](PfParam w) { DoCreateChoice(w); },
    [](PfParam w) { DoRepresenteChoice(w); },
    [](PfParam w) { DoSiteChoice(w); },
    [](PfParam w) { DoPlanChoice(w); },
    [](PfParam w) { DoRangChoice(w); },
    [](PfParam w) { DoMesureChoice(w); },
    [](PfParam w) { DoAnimeChoice(w); },
    [](PfParam w) { DoExerciceChoice(w); },
};

struct PlageCommandes {
    int premier, dernier;  // command ids, inclusive
    int menu;
};

// Which menu's handler runs each command id. The File range includes the
// about box (1000), Quit (1012), the export of the picture (1013), the
// CIF files (1014, 1015), the help's contents and help mode (1020, 1021)
// and the language (3930 French, 3931 English), which the Help menu shows with the memo (1008) and the about box; 1411
// and the ids between the ranges are no command.
constexpr PlageCommandes Plages[] = {
    {1000, 1015, MENU_FICHIER},
    {1020, 1021, MENU_FICHIER},
    {3930, 3931, MENU_FICHIER},
    {1101, 1114, MENU_CREATION},
    {1201, 1217, MENU_CREATION},
    {1220, 1221, MENU_CREATION},
    {1301, 1314, MENU_CREATION},
    {1401, 1410, MENU_REPRESENTATION},
    {1412, 1426, MENU_REPRESENTATION},
    {1430, 1430, MENU_REPRESENTATION},
    {1501, 1515, MENU_SITE},
    {1601, 1608, MENU_PLAN},
    {1613, 1614, MENU_PLAN},
    {1617, 1617, MENU_PLAN},
    {1609, 1612, MENU_RANGEE},
    {1615, 1616, MENU_RANGEE},
    {1701, 1706, MENU_MESURES},
    {1707, 1707, MENU_MESURES},
    {1801, 1803, MENU_ANIMATION},
    {1901, 1905, MENU_EXERCICES},
};

// The commands that exist: an item of the menu whose command is not listed
// here stays greyed whatever the menu state of a structure says, so that no
// enabled item does nothing. A command joins the list, one row here, when
// its handler carries it out.
constexpr int Construites[][2] = {
    {1000, 1000},  // about box
    {1001, 1001},  // screen copy
    {1002, 1004},  // open, save, save as
    {1006, 1007},  // printing, printer setup
    {1008, 1009},  // memo, atom-type database
    {1020, 1021},  // the help's contents, help on a command
    {3930, 3931},  // the language of the next start
    {1012, 1012},  // quit
    {1013, 1013},  // export of the picture
    {1014, 1015},  // CIF import and export
    {1101, 1114},  // relative lattices
    {1201, 1217},  // real lattices, motif, parameters, origin
    {1220, 1221},  // undo, redo
    {1301, 1314},  // change of lattice type
    {1401, 1410},  // cells, exploded and compact views, symbols
    {1412, 1414},  // erased atoms, added and removed bonds
    {1415, 1425},  // class and atom radius and colour, rendering, stereo, background, recentring
    {1426, 1426},  // every erased atom shown again
    {1430, 1430},  // the cells dialog
    {1501, 1514},  // sites: neighbours, polyhedra, centre bonds, their erasing, isolation, completion
    {1515, 1515},  // neighbour tolerance
    {1601, 1608},  // planes: indices, atoms, erase, indices shown, family, cut, d(hkl), density
    {1609, 1612},  // rows: indices, atoms, erase, indices shown
    {1613, 1617},  // views along a plane normal or a row, view with heights
    {1701, 1706},  // measurements, the symmetry of the crystal
    {1707, 1707},  // X-ray powder pattern
    {1801, 1803},  // animation parameters, rotation, oscillation
    {1901, 1905},  // exercises: random, sheets, answers saved, results read, exam mode
};
// The file named on the command line, opened once the main window is up
// (null: none). Its command id belongs to no menu.
const char* fichier_depart = nullptr;
constexpr int ID_FICHIER_DEPART = 999;

// ---------------------------------------------------------------- help

// The help pages are ours; the program only names an index or a context.
struct PlageAide {
    int premier, dernier;
    int contexte;  // -1: the command id itself
};

constexpr PlageAide ContextesAide[] = {
    {1000, 1000, 1000},   {1020, 1021, 1020},   {1001, 1001, 1001},   {1002, 1005, 10019},  {1010, 1011, 10019},
    {1006, 1007, 1006},   {1008, 1008, 1008},   {1009, 1009, 1009},   {1013, 1013, 1013},
    {1014, 1014, 1014},   {1015, 1015, 1015},
    {1101, 1114, 1100},   {1201, 1214, 1200},   {1215, 1215, 1215},   {1216, 1216, 1259},
    {1301, 1314, 1259},   {1217, 1217, 1217},   {1220, 1221, 1220},   {1426, 1426, 1426},   {1430, 1430, 1430},
    {1401, 1404, 14009},  {1405, 1409, 14049},  {1410, 1410, 1410},   {1412, 1412, 1412},
    {1413, 1414, 14129},  {1415, 1416, 14149},  {1417, 1418, 14169},  {1419, 1421, 14189},
    {1422, 1422, 1422},   {1423, 1424, 14229},
    {1501, 1504, 15009},  {1514, 1514, 15009},  {1505, 1506, 15049},  {1507, 1508, 15069},
    {1509, 1512, 15089},  {1513, 1513, 1513},   {1515, 1515, 1515},
    {1601, 1612, -1},     {1701, 1706, -1},     {1707, 1707, -1},
    {1613, 1614, 16129},  {1615, 1616, 16149},  {1617, 1617, 1617},
    {1801, 1803, 14221},
    {1901, 1905, -1},
    {3930, 3931, 1020},
};


// The help mode ("&Aide sur une commande", F1 in the window): the contents
// page opens, and the next menu command chosen while the help window is
// shown opens its own page instead of running. The mode ends with that
// page, with Escape or a click in the drawing window, and when the user has
// closed the help window.
int mode_aide = 0;

// The page of command `id`, or the box saying it has none (3178, 3179).
void aide_de_commande(HFEN fen, int id) {
    const int contexte = ContexteAide(id);
    if (contexte) {
        PfAideContexte(fen, contexte);
    } else {
        char titre[TAILLE_BUFF];
        PfChargerChaine(3179, titre, sizeof titre);
        AfficherMessageTitre(fen, 3178, titre, PF_MB_OK);
    }
}

// ---------------------------------------------------------------- small helpers

int borner(int valeur, int minimum, int maximum) {
    return valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur);
}

// Shows an integer in a panel text through Chaine.
void afficher_entier(HFEN texte, int valeur) {
    if (!texte) return;
    FormaterTexte(Chaine, sizeof Chaine, "%d", valeur);
    PfDefinirTitre(texte, Chaine);
}

void detruire(HFEN& fen) {
    if (fen && PfFenetreExiste(fen)) PfDetruireFenetre(fen);
    fen = nullptr;
}

// ---------------------------------------------------------------- creation

// The panel and the drawing window, laid out by the width L and the height
// H of the main window's client area (see WINMAIN3.h). s is a quarter of L
// rounded half up; the panel's bars share what the mode buttons and the
// angle labels leave. One rectangle per window, in the order of Places.
struct Rect {
    int x, y, l, h;
};
enum : int {
    P_DESSIN, P_CADRE1, P_ROTATION, P_TRANSLATION, P_CADRE2, P_VERTI, P_HORIZ, P_PHI, P_TETA,
    P_CADRE3, P_ZOOM, P_ZOOM_NOM, P_ZOOM_VAL, P_CADRE4, P_ECART, P_ECART_NOM, P_ECART_VAL, NB_PLACES
};
void geometrie_panneau(int L, int H, Rect r[NB_PLACES]) {
    const int s = (int)(L * 0.0015625 * 160 + 0.5);
    const int p = (s + 25) + (s + 25) / 2;
    const int w1 = (L - p - 1) / 2 - 2;
    const int q = p + w1 + 2;
    const int rr = L - q + p;
    const int x_nom_ecart = rr + (L - rr - 1) / 4;
    r[P_DESSIN] = {2, 0, L - 4, H - 42};
    r[P_CADRE1] = {1, H - 41, 106, 38};
    r[P_ROTATION] = {5, H - 39, 99, 16};
    r[P_TRANSLATION] = {5, H - 23, 99, 16};
    r[P_CADRE2] = {107, H - 41, p - 107, 38};
    r[P_VERTI] = {112, H - 38, 120, 16};
    r[P_HORIZ] = {112, H - 22, 120, 16};
    r[P_PHI] = {237, H - 38, 35, 16};
    r[P_TETA] = {237, H - 22, 35, 16};
    r[P_CADRE3] = {p, H - 41, (L - p) / 2, 38};
    r[P_ZOOM] = {p + 1, H - 22, w1, 15};
    r[P_ZOOM_NOM] = {p + 1 + w1 / 3, H - 39, 60, 15};
    r[P_ZOOM_VAL] = {p + 1 + w1 / 3 + 60, H - 39, 40, 15};
    r[P_CADRE4] = {q, H - 41, L - q - 3, 38};
    r[P_ECART] = {rr, H - 22, L - rr - 4, 15};
    r[P_ECART_NOM] = {x_nom_ecart, H - 39, 100, 15};
    r[P_ECART_VAL] = {x_nom_ecart + 102, H - 39, 25, 15};
}

// The drawing window's size when the main window was last maximized (or
// first shown), the size the picture was fitted to; 0 until then.
int dessin_plein_l = 0, dessin_plein_h = 0;

HFEN* places_panneau(int i) {
    HFEN* fenetres[NB_PLACES] = {&hwnddraw, &Cadre1, &hwndRotation, &hwndTranslation, &Cadre2, &AffVerti,
                                 &AffHoriz, &hwndphi, &hwndteta, &Cadre3, &hwndscale, &hwndscalename,
                                 &hwndscaleval, &Cadre4, &hwndgap, &hwndgapname, &hwndgapval};
    return fenetres[i];
}

// The main window's client area changed size: the panel follows its bottom
// edge and the drawing window fills the rest, the picture kept centred in
// it (the bitmap stays the size of the screen).
void placer_panneau(int L, int H, bool agrandie) {
    if (L <= 0 || H <= 0 || hwnddraw == nullptr) return;
    Rect r[NB_PLACES];
    geometrie_panneau(L, H, r);
    for (int i = 0; i < NB_PLACES; ++i)
        if (HFEN f = *places_panneau(i)) PfDeplacerFenetre(f, r[i].x, r[i].y, r[i].l, r[i].h, 1);
    if (agrandie || dessin_plein_l == 0) {
        dessin_plein_l = r[P_DESSIN].l;
        dessin_plein_h = r[P_DESSIN].h;
    }
    DefinirDecalageVue((dessin_plein_l - r[P_DESSIN].l) / 2, (dessin_plein_h - r[P_DESSIN].h) / 2);
    ReAffichage();
}

void creer_panneau(HFEN fen) {
    Rect r[NB_PLACES];
    geometrie_panneau(longe, hauteur, r);
    char texte[TAILLE_BUFF];

    hwnddraw = PfCreerFenetre("Draw Window", "",
                              PF_STYLE_ENFANT | PF_STYLE_BORDURE | PF_STYLE_DEFIL_H |
                                  PF_STYLE_DEFIL_V | PF_STYLE_VISIBLE,
                              r[P_DESSIN].x, r[P_DESSIN].y, r[P_DESSIN].l, r[P_DESSIN].h, fen, 0, 0);
    auto controle = [&](int place, PfGenreControle genre, const char* t, int id) {
        return PfCreerControle(genre, t, r[place].x, r[place].y, r[place].l, r[place].h, fen, id);
    };

    Cadre1 = controle(P_CADRE1, PF_CTL_CADRE_GRIS, "", 0);
    hwndRotation = controle(P_ROTATION, PF_CTL_RADIO, "Rotation", ID_ROTATION);
    hwndTranslation = controle(P_TRANSLATION, PF_CTL_RADIO, "Translation", ID_TRANSLATION);

    Cadre2 = controle(P_CADRE2, PF_CTL_CADRE_GRIS, "", 0);
    PfChargerChaine(3172, texte, sizeof texte);
    AffVerti = controle(P_VERTI, PF_CTL_TEXTE, texte, 0);
    PfChargerChaine(3173, texte, sizeof texte);
    AffHoriz = controle(P_HORIZ, PF_CTL_TEXTE, texte, 0);
    FormaterTexte(texte, sizeof texte, "%d", phi);
    hwndphi = controle(P_PHI, PF_CTL_TEXTE, texte, 0);
    FormaterTexte(texte, sizeof texte, "%d", teta);
    hwndteta = controle(P_TETA, PF_CTL_TEXTE, texte, 0);

    Cadre3 = controle(P_CADRE3, PF_CTL_CADRE_GRIS, "", 0);
    hwndscale = controle(P_ZOOM, PF_CTL_DEFIL_H, "", ID_ZOOM);
    PfChargerChaine(3938, texte, sizeof texte);
    hwndscalename = controle(P_ZOOM_NOM, PF_CTL_TEXTE, texte, 0);
    FormaterTexte(texte, sizeof texte, "%d", zoompos);
    hwndscaleval = controle(P_ZOOM_VAL, PF_CTL_TEXTE, texte, 0);

    Cadre4 = controle(P_CADRE4, PF_CTL_CADRE_GRIS, "", 0);
    hwndgap = controle(P_ECART, PF_CTL_DEFIL_H, "", ID_ECART_STEREO);
    PfChargerChaine(3170, texte, sizeof texte);
    hwndgapname = controle(P_ECART_NOM, PF_CTL_TEXTE, texte, 0);
    FormaterTexte(texte, sizeof texte, "%d", gappos);
    hwndgapval = controle(P_ECART_VAL, PF_CTL_TEXTE, texte, 0);

    PfDefilPlage(hwndscale, PF_BARRE_CONTROLE, 0, POSITION_BARRE_MAX);
    PfDefilPosition(hwndscale, PF_BARRE_CONTROLE, zoompos);
    PfDefilPlage(hwndgap, PF_BARRE_CONTROLE, 0, POSITION_BARRE_MAX);
    PfDefilPosition(hwndgap, PF_BARRE_CONTROLE, gappos);
    if (hwnddraw) {
        PfDefilPlage(hwnddraw, PF_BARRE_V, -ANGLE_MAX, ANGLE_MAX);
        PfDefilPlage(hwnddraw, PF_BARRE_H, -ANGLE_MAX, ANGLE_MAX);
    }
    // The stereo gap means something only while the stereoscopic view is shown.
    PfActiverFenetre(hwndgap, 0);
    PfActiverFenetre(hwndgapname, 0);
    PfActiverFenetre(hwndgapval, 0);
    // The window may be made smaller, down to a panel that keeps its bars
    // and labels and a drawing window that still shows a picture.
    PfTailleMinimale(fen, LARGEUR_MINIMALE, HAUTEUR_MINIMALE);
    DefinirDecalageVue(0, 0);
    dessin_plein_l = dessin_plein_h = 0;
}

void creation(HFEN fen, PfParam lParam) {
    hwnd = fen;
    hInst = (void*)lParam;

    int largeur = 0, haut = 0;
    PfTailleEcran(&largeur, &haut);
    longe = largeur;
    hauteur = haut - 38;
    // 38 is what a caption and a menu bar take on the screen; where the
    // desktop keeps more (a taskbar, a taller menu bar), the client area the
    // maximized window really has is the limit, so that the panel shows.
    int largeur_client = 0, hauteur_client = 0;
    PfTailleClient(fen, &largeur_client, &hauteur_client);
    if (largeur_client > 0 && largeur_client < longe) longe = largeur_client;
    if (hauteur_client > 0 && hauteur_client < hauteur) hauteur = hauteur_client;
    // A screen too small for the panel still gets a bitmap of one row.
    DefinirTrame(2 * longe, hauteur - 42 > 0 ? 2 * (hauteur - 42) : 1);
    FileInitialize(fen);

    creer_panneau(fen);
    // No structure yet: nothing to save.
    MarquerEnregistre();

    // The program finds NATU.TCL, the samples and its help in the folder of
    // its delivered data (beside it, or the installation's data folder).
    char dossier[1024];
    if (PfDossierProgramme(dossier, sizeof dossier) > 0) PfChangerDossierCourant(dossier);

    PfCocher(fen, ID_ROTATION, 1);
    PfCocher(fen, ID_TRANSLATION, 0);
    // Once the window is up, the about box opens: it is the first thing
    // seen; or, when the program was started on a file, that file opens.
    PfPosterMessage(fen, PF_COMMANDE, PF_FAIRE_PARAM(fichier_depart ? ID_FICHIER_DEPART : 1000, 0), 0);

    // These replace the start values of initvar until a structure is made.
    Translation = 0;
    phi = 25;
    teta = 15;
    PlacerCurseurs();

    char sans_titre[TAILLE_BUFF];
    char titre[TAILLE_BUFF];
    PfChargerChaine(3101, sans_titre, sizeof sans_titre);
    FormaterTexte(titre, sizeof titre, "Vitrane - [%s]", sans_titre);
    PfDefinirTitre(fen, titre);

    // The off-screen bitmap comes white; this surface is also its bitmap.
    hdcmem = PfCreerSurfaceMemoire(x2fen1, y2fen1);
    hbitmapmem = hdcmem;
    hbitmapsave = nullptr;
    if (hdcmem) PfRemplir(hdcmem, 0, 0, x2fen1, y2fen1, PF_REMPLIR_BLANC);

    CocherLangue();

    // The items whose command does not exist cannot be chosen.
    HMENU_PF menu = PfMenuFenetre(fen);
    if (menu) {
        for (const PlageCommandes& plage : Plages)
            for (int id = plage.premier; id <= plage.dernier; ++id)
                if (!CommandeExiste(id)) PfActiverMenu(menu, id, PF_MENU_GRISE);
        // The check mark of the rendering group shows the rendering drawn.
        PfCocherMenu(menu, ItemDuRendu(moderepresentation), 1);
    }
    Libelle[0] = '\0';
}

// ---------------------------------------------------------------- destruction

void destruction() {
    PfAideFermer();
    StereoANormal();
    FermerDiffraction();
    if (PleinEcran) {
        PfFinDialogue(PleinEcran, 0);
        PleinEcran = nullptr;
    }
    DetruirePalette();
    if (hdcmem) PfDetruireSurface(hdcmem);
    hdcmem = hbitmapmem = hbitmapsave = nullptr;

    HFEN* panneau[] = {&Cadre1, &Cadre2, &Cadre3, &Cadre4,
                       &hwndRotation, &hwndTranslation, &AffVerti, &AffHoriz,
                       &hwndphi, &hwndteta, &hwndscale, &hwndscalename,
                       &hwndscaleval, &hwndgap, &hwndgapname, &hwndgapval};
    for (HFEN* controle : panneau) detruire(*controle);
    detruire(hwnddraw);
    LibereMemoire();
    hwnd = nullptr;
    PfQuitter(0);
}

// ---------------------------------------------------------------- panel bars

// Change asked by a notification of the zoom or gap bar; `encore` is 0 for
// the end-of-scroll notification, which changes nothing.
int changement_barre_panneau(int code, int position, int valeur, int* encore) {
    *encore = 1;
    switch (code) {
        case PF_SB_LIGNE_HAUT: return -1;
        case PF_SB_LIGNE_BAS: return 1;
        case PF_SB_PAGE_HAUT: return -20;
        case PF_SB_PAGE_BAS: return 20;
        case PF_SB_POSITION:
        case PF_SB_PISTE: return position - valeur;
        case PF_SB_HAUT:
        case PF_SB_BAS: return 0;
        default: *encore = 0; return 0;
    }
}

void barre_zoom(int code, int position) {
    int encore = 0;
    const int change = changement_barre_panneau(code, position, zoompos, &encore);
    if (!encore) return;
    SousCurseurAttente([change] {
        zoompos = borner(zoompos + change, 0, POSITION_BARRE_MAX);
        PfDefilPosition(hwndscale, PF_BARRE_CONTROLE, zoompos);
        afficher_entier(hwndscaleval, zoompos);
        zoom = (std::int32_t)(zoompos * rapport);
        drap_chang_zoom = 1;
        Affichage(1);
    });
}

void barre_ecart(int code, int position) {
    int encore = 0;
    const int change = changement_barre_panneau(code, position, gappos, &encore);
    if (!encore) return;
    gappos = borner(gappos + change, 0, POSITION_BARRE_MAX);
    PfDefilPosition(hwndgap, PF_BARRE_CONTROLE, gappos);
    afficher_entier(hwndgapval, gappos);
    // Only the pair is composed again; the eyes are not drawn again.
    if (drap_stereo) {
        CollerDeuxYeux();
        ReAffichage();
    }
}

// ---------------------------------------------------------------- drawing window bars

// New value of a bar's variable after a notification. sens is +1 when the
// variable grows with the bar (phi), -1 when it runs against it (teta,
// HTrans, VTrans: the thumb sits at minus the value). To top and to bottom
// change nothing.
int nouvelle_valeur(int valeur, int code, int t, int sens, int pas_page) {
    switch (code) {
        case PF_SB_LIGNE_HAUT: return valeur - sens;
        case PF_SB_LIGNE_BAS: return valeur + sens;
        case PF_SB_PAGE_HAUT: return valeur - sens * pas_page;
        case PF_SB_PAGE_BAS: return valeur + sens * pas_page;
        case PF_SB_POSITION:
        case PF_SB_PISTE: return sens * t;
        default: return valeur;
    }
}

void redessiner_vue() {
    // Affichage sends the redraw to the stereoscopic pass while that view is shown.
    drap_chang_vue = 1;
    Affichage(1);
}

void defilement_dessin(int barre, int code, int t) {
    if (code == PF_SB_FIN) return;
    SousCurseurAttente([barre, code, t] {
        if (!Translation) {
            if (barre == PF_BARRE_V) {
                phi = borner(nouvelle_valeur(phi, code, t, 1, 10), -ANGLE_MAX, ANGLE_MAX);
                PfDefilPosition(hwnddraw, PF_BARRE_V, phi);
                afficher_entier(hwndphi, phi);
            } else {
                teta = borner(nouvelle_valeur(teta, code, t, -1, 10), -ANGLE_MAX, ANGLE_MAX);
                PfDefilPosition(hwnddraw, PF_BARRE_H, -teta);
                afficher_entier(hwndteta, teta);
            }
            redessiner_vue();
        } else {
            // A shift never shows more than the bitmap: at most a quarter of it,
            // half the drawing window, either way.
            if (barre == PF_BARRE_H) {
                const int limite = x2fen1 / 4;
                HTrans = borner(nouvelle_valeur(HTrans, code, t, -1, 10), -limite, limite);
                PfDefilPosition(hwnddraw, PF_BARRE_H, -HTrans);
            } else {
                const int limite = y2fen1 / 4;
                VTrans = borner(nouvelle_valeur(VTrans, code, t, -1, 10), -limite, limite);
                PfDefilPosition(hwnddraw, PF_BARRE_V, -VTrans);
            }
            ReAffichage();
        }
    });
}

// ---------------------------------------------------------------- commands

void commande(HFEN fen, unsigned message, PfParam wParam, PfParam lParam, long* resultat) {
    *resultat = 0;
    TestF1 = TestF1 ? 0 : 1;
    // Any command closes the neighbour list first.
    if (PleinEcran) {
        PfFinDialogue(PleinEcran, 0);
        PleinEcran = nullptr;
        ReAffichage();
    }
    const int id = PF_BAS(wParam);
    if (bHelp == 1 && TestF1 == 0) {
        // The command came from F1 on a highlighted item: its help, not the command.
        bHelp = TestF1 = 0;
        mode_aide = 0;
        aide_de_commande(fen, id);
        *resultat = PfProcParDefaut(fen, message, wParam, lParam);
        return;
    }
    TestF1 = 0;
    if (mode_aide && MenuDeCommande(id) >= 0) {
        mode_aide = 0;
        if (PfAideOuverte()) {
            aide_de_commande(fen, id);
            return;
        }
    }
    if (id == ID_FICHIER_DEPART) {
        // A CIF file goes through the import, any other is a structure file.
        if (fichier_depart) {
            const std::string avant = AvantCommande();
            CopierAlertesSurSortieErreur(1);
            if (EstFichierCif(fichier_depart))
                ImporterCif(fichier_depart);
            else
                OuvrirFichier(fichier_depart);
            CopierAlertesSurSortieErreur(0);
            NoterCommande(avant);
            HistoriqueApresCommande(id, avant);
        }
        return;
    }
    if (id == ID_TRANSLATION || id == ID_ROTATION) {
        Translation = id == ID_TRANSLATION ? 1 : 0;
        PfCocher(fen, ID_TRANSLATION, Translation);
        PfCocher(fen, ID_ROTATION, !Translation);
        PlacerCurseurs();
        return;
    }
    const int menu = MenuDeCommande(id);
    if (menu >= 0 && Gestionnaires[menu]) {
        const std::string avant = AvantCommande();
        Gestionnaires[menu](wParam);
        NoterCommande(avant);
        // The step the command made, for "&Annuler" and "&Rétablir".
        HistoriqueApresCommande(id, avant);
    }
}

}  // namespace

// ---------------------------------------------------------------- exported

int MenuDeCommande(int id) {
    for (const PlageCommandes& plage : Plages)
        if (id >= plage.premier && id <= plage.dernier) return plage.menu;
    return -1;
}

int CommandeExiste(int id) {
    const int menu = MenuDeCommande(id);
    if (menu < 0 || !Gestionnaires[menu]) return 0;
    for (const auto& plage : Construites)
        if (id >= plage[0] && id <= plage[1]) return 1;
    return 0;
}

GestionnaireMenu RemplacerGestionnaire(int menu, GestionnaireMenu gestionnaire) {
    if (menu < 0 || menu >= NB_MENUS) return nullptr;
    GestionnaireMenu avant = Gestionnaires[menu];
    Gestionnaires[menu] = gestionnaire;
    return avant;
}

void AideSurUneCommande(HFEN fen) {
    mode_aide = 1;
    PfAideIndex(fen);
}

int ModeAide() { return mode_aide; }

int ContexteAide(int id) {
    for (const PlageAide& plage : ContextesAide)
        if (id >= plage.premier && id <= plage.dernier) return plage.contexte < 0 ? id : plage.contexte;
    return 0;
}

void PlacerCurseurs() {
    if (hwnddraw) {
        if (Translation) {
            PfDefilPosition(hwnddraw, PF_BARRE_H, -HTrans);
            PfDefilPosition(hwnddraw, PF_BARRE_V, -VTrans);
        } else {
            PfDefilPosition(hwnddraw, PF_BARRE_V, phi);
            PfDefilPosition(hwnddraw, PF_BARRE_H, -teta);
        }
    }
    afficher_entier(hwndphi, phi);
    afficher_entier(hwndteta, teta);
}

void aff_coord_ato(int X, int Y, int num) {
    if (!hwnddraw || !atom || num < 1 || num > dernier_atome()) return;
    HSURF s = PfSurfaceFenetre(hwnddraw);
    if (!s) return;
    const PfCouleur avant = PfCouleurTexte(s, PF_RGB(255, 0, 0));
    PfFondTransparent(s, 1);
    const double valeurs[3] = {atom[num].xr, atom[num].yr, atom[num].zr};
    const char* formats[3] = {"x=%5.3f", "y=%5.3f", "z=%5.3f"};
    for (int ligne = 0; ligne < 3; ++ligne) {
        char texte[40];
        const int n = FormaterTexte(texte, sizeof texte, formats[ligne], (double)valeurs[ligne]);
        PfTexte(s, X - n, Y + 12 * ligne, texte, n);
    }
    PfCouleurTexte(s, avant);
    PfLibererSurface(hwnddraw, s);
}

long WndProc(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    switch (message) {
        case PF_CREATION:
            creation(fen, lParam);
            return 0;
        case PF_PEINTURE: {
            // Nothing is drawn on the main window itself; the platform keeps
            // it maximized at a fixed size.
            HSURF s = PfDebutPeinture(fen);
            if (s && CurPal) PfChoisirPalette(s, CurPal);
            PfFinPeinture(fen, s);
            return 0;
        }
        case PF_DEFIL_H: {
            HFEN barre = (HFEN)lParam;
            const int id = barre ? PfIdControle(barre) : 0;
            if (id == ID_ZOOM)
                barre_zoom(PF_BAS(wParam), PF_HAUT_SIGNE(wParam));
            else if (id == ID_ECART_STEREO)
                barre_ecart(PF_BAS(wParam), PF_HAUT_SIGNE(wParam));
            return 0;
        }
        case PF_TAILLE:
            placer_panneau(PF_BAS(lParam), PF_HAUT(lParam), wParam != 0);
            return 0;
        case PF_TOUCHE:
            if (wParam == PF_VK_F1) AideSurUneCommande(fen);
            if (wParam == PF_VK_ECHAP) mode_aide = 0;
            return 0;
        case PF_MENU_ATTENTE:
            // Only the key that just arrived counts: whether F1 is still
            // held is not known for sure (a modal box opened by the help
            // can swallow its release), and a stale "held" would turn every
            // arrow key in a menu into a help request.
            if (wParam == PF_VK_F1) {
                // The highlighted item's command comes next, marked as help.
                TestF1 = 1;
                bHelp = 1;
                if (!PfMenuChoisirSurligne(fen)) {
                    // No item under the highlight: no command will come to
                    // consume the mark, so F1 opens the index instead.
                    TestF1 = bHelp = 0;
                    PfAideIndex(fen);
                }
            } else {
                bHelp = 0;
            }
            return 0;
        case PF_COMMANDE: {
            long resultat = 0;
            commande(fen, message, wParam, lParam, &resultat);
            return resultat;
        }
        case PF_FERMETURE:
            // Quit and the close box: unsaved changes are offered for saving
            // first, and "Annuler" keeps the program running.
            if (!ProposerEnregistrement()) return 0;
            return PfProcParDefaut(fen, message, wParam, lParam);
        case PF_DESTRUCTION:
            destruction();
            return 0;
        default:
            return PfProcParDefaut(fen, message, wParam, lParam);
    }
}

long DrawProc(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    switch (message) {
        case PF_BOUTON_GAUCHE:
            mode_aide = 0;
            // The stereo pair has no single mapping back to the atoms.
            if ((wParam & PF_MK_CTRL) && drap_saisie && !drap_stereo) {
                const int x = PF_BAS_SIGNE(lParam);
                const int y = PF_HAUT_SIGNE(lParam);
                float xp = 0.0f, yp = 0.0f;
                if (ecran_a_projection(x, y, &xp, &yp) &&
                    identifier_ato(xp, yp, TOLERANCE_DESIGNATION, 0, nb_mail, ind))
                    aff_coord_ato(x, y, ind[1]);
            }
            return 0;
        case PF_PEINTURE: {
            HSURF s = PfDebutPeinture(fen);
            if (s && hdcmem) {
                int largeur = 0, haut = 0;
                PfTailleClient(fen, &largeur, &haut);
                PfCopierBloc(s, 0, 0, largeur, haut, hdcmem, OrigineVueX(), OrigineVueY(), PF_COPIE);
            }
            PfFinPeinture(fen, s);
            return 0;
        }
        case PF_DEFIL_H:
            defilement_dessin(PF_BARRE_H, PF_BAS(wParam), PF_HAUT_SIGNE(wParam));
            return 0;
        case PF_DEFIL_V:
            defilement_dessin(PF_BARRE_V, PF_BAS(wParam), PF_HAUT_SIGNE(wParam));
            return 0;
        default:
            return PfProcParDefaut(fen, message, wParam, lParam);
    }
}

int OuvrirApplication(void* hInstance) {
    PfEnregistrerClasse("Principal Window", WndProc, 50, "winmainmenu");
    PfEnregistrerClasse("Draw Window", DrawProc, 0, nullptr);
    if (!Allocations()) return 0;
    initvar();
    CreationPalette();
    InitPalette();
    InitBrushs();
    int largeur = 0, haut = 0;
    PfTailleEcran(&largeur, &haut);
    HFEN fen = PfCreerFenetre("Principal Window", "",
                              PF_STYLE_TITRE | PF_STYLE_MENU_SYSTEME | PF_STYLE_REDUIRE | PF_STYLE_AGRANDI,
                              0, 0, largeur, haut, nullptr, 0, (PfParam)hInstance);
    if (!fen) {
        // Nothing stays allocated after a failed start.
        DetruirePalette();
        if (hdcmem) PfDetruireSurface(hdcmem);
        hdcmem = hbitmapmem = hbitmapsave = nullptr;
        LibereMemoire();
        hwnd = nullptr;
        return 0;
    }
    hwnd = fen;
    PfAfficherFenetre(fen, 1);
    PfMettreAJour(fen);
    return 1;
}

int WinMain(void* hInstance, void* /*hPrevInstance*/, char* lpszCmdParam, int /*nCmdShow*/) {
    // The name is taken as the user gave it, from the folder the program was
    // started in: made whole now, before the program moves to its data folder.
    static std::string depart;
    fichier_depart = nullptr;
    if (lpszCmdParam != nullptr && lpszCmdParam[0] != '\0') {
        std::error_code err;
        const std::filesystem::path p = std::filesystem::absolute(lpszCmdParam, err);
        depart = err ? std::string(lpszCmdParam) : p.lexically_normal().string();
        fichier_depart = depart.c_str();
    }
    if (!OuvrirApplication(hInstance)) return 0;
    return PfBoucleMessages();
}

namespace {

void ecrire_chaine(std::FILE* sortie, int numero, const char* valeur = nullptr) {
    char texte[TAILLE_BUFF];
    PfChargerChaine(numero, texte, sizeof texte);
    if (valeur == nullptr) {
        std::fprintf(sortie, "%s\n", texte);
        return;
    }
    char ligne[TAILLE_BUFF + 1024];
    FormaterTexte(ligne, sizeof ligne, texte, valeur);
    std::fprintf(sortie, "%s\n", ligne);
}

}  // namespace

int OptionsLigneCommande(int* argc, char** argv, const char** fichier) {
    *fichier = nullptr;
    const int n = argv != nullptr ? *argc : 0;
    int garde = n > 0 ? 1 : 0;
    bool options = true;
    for (int i = 1; i < n && argv[i] != nullptr; ++i) {
        char* a = argv[i];
        // A dash alone is a name, as the shells' tools take it.
        if (options && a[0] == '-' && a[1] != '\0') {
            if (std::strcmp(a, "--") == 0) {
                options = false;
                continue;
            }
            if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
                for (int numero = 3420; numero <= 3423; ++numero) ecrire_chaine(stdout, numero);
                ecrire_chaine(stdout, 3800);
                return 0;
            }
            if (std::strcmp(a, "-V") == 0 || std::strcmp(a, "--version") == 0) {
                ecrire_chaine(stdout, 2000);
                return 0;
            }
            const int genre = PfOptionPlateforme(a);
            if (genre == 0) {
                ecrire_chaine(stderr, 3424, a);
                return 2;
            }
            if (genre == 2 && (i + 1 >= n || argv[i + 1] == nullptr)) {
                ecrire_chaine(stderr, 3803, a);
                return 2;
            }
            argv[garde++] = a;
            if (genre == 2) argv[garde++] = argv[++i];
            continue;
        }
        if (*fichier != nullptr) {
            ecrire_chaine(stderr, 3801, a);
            return 2;
        }
        *fichier = a;
    }
    if (argv != nullptr) {
        argv[garde] = nullptr;
        *argc = garde;
    }
    return -1;
}
