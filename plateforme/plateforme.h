// Services of the windowing system, as the program needs them.
//
// This header is the whole contract between the program (Sources/) and the
// platform layer. It names no type of any toolkit: handles are opaque
// pointers, parameters are integers, texts are NUL-terminated UTF-8.
// The implementation on Qt 6 lives in plateforme/qt/.
//
// Model. Windows (top-level windows, child controls and dialogs) each have a
// procedure that receives numbered messages with two integer parameters.
// Messages sent with PfEnvoyerMessage run at once; messages posted with
// PfPosterMessage run from the event loop after the current one returns.
// Drawing goes to surfaces (a window's own pixels, a memory bitmap, a
// printer page) with a current pen, brush, text colour and palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------- handles
struct PfObjetFenetre;
struct PfObjetSurface;
struct PfObjetGdi;      // pen, brush or palette
struct PfObjetMenu;

typedef PfObjetFenetre* HFEN;     // window, control or dialog
typedef PfObjetSurface* HSURF;    // drawing surface
typedef PfObjetGdi* HCRAYON;      // pen
typedef PfObjetGdi* HBROSSE;      // brush
typedef PfObjetGdi* HPALETTE;     // 256-entry palette
typedef PfObjetMenu* HMENU_PF;    // menu bar of a window

typedef std::intptr_t PfParam;

// Parameter packing: low and high 16-bit halves. The high half of a scroll
// or mouse parameter is signed (positions may be negative).
#define PF_FAIRE_PARAM(bas, haut) \
    ((PfParam)((((std::uint32_t)(haut) & 0xFFFFu) << 16) | ((std::uint32_t)(bas) & 0xFFFFu)))
#define PF_BAS(p) ((int)((std::uint32_t)(p) & 0xFFFFu))
#define PF_HAUT(p) ((int)(((std::uint32_t)(p) >> 16) & 0xFFFFu))
#define PF_BAS_SIGNE(p) ((int)(std::int16_t)((std::uint32_t)(p) & 0xFFFFu))
#define PF_HAUT_SIGNE(p) ((int)(std::int16_t)(((std::uint32_t)(p) >> 16) & 0xFFFFu))

// Window procedure. Returns the message's result.
typedef long (*PfProcFenetre)(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
// Dialog procedure. Returns 1 when it handled the message, 0 otherwise.
typedef int (*PfProcDialogue)(HFEN dlg, unsigned message, PfParam wParam, PfParam lParam);

// ---------------------------------------------------------------- messages
enum : unsigned {
    PF_CREATION = 1,      // window created; lParam = creation parameter
    PF_DESTRUCTION,       // window being destroyed
    PF_FERMETURE,         // close box; default procedure destroys the window
    PF_PEINTURE,          // the window must repaint; use PfDebutPeinture/PfFinPeinture
    PF_COMMANDE,          // wParam = PF_FAIRE_PARAM(id, notification); lParam = control (HFEN) or 0
    PF_DEFIL_H,           // horizontal scroll; wParam = PF_FAIRE_PARAM(code, position), lParam = bar control or 0
    PF_DEFIL_V,           // vertical scroll; same parameters
    PF_TOUCHE,            // key down; wParam = key code (PF_VK_*)
    PF_BOUTON_GAUCHE,     // left button down; wParam = PF_MK_* flags, lParam = PF_FAIRE_PARAM(x, y) client pixels
    PF_BOUTON_DROIT,      // right button down; same parameters
    PF_SOURIS_BOUGE,      // mouse move; same parameters
    PF_DEPLACEMENT,       // window moved; lParam = PF_FAIRE_PARAM(x, y) of its client origin
    PF_QUITTER,           // the loop ends; wParam = exit code (never reaches a procedure)
    PF_MENU_ATTENTE,      // a menu is open and a key was pressed in it; wParam = key code
    PF_INIT_DIALOGUE,     // dialog opening; lParam = creation parameter; return 1 to let focus go to the first control
    PF_DOUBLE_CLIC,       // left button double-clicked, after the PF_BOUTON_GAUCHE of its second press;
                          // same parameters as PF_BOUTON_GAUCHE
    PF_SOURIS_SORTIE,     // the cursor left the window's client area
    PF_TAILLE,            // the main window's client area changed size; lParam = PF_FAIRE_PARAM(width, height),
                          // wParam = 1 when the window is maximized
    PF_UTILISATEUR = 0x400 // first message number free for the program
};

// Notifications carried in the high half of PF_COMMANDE's wParam.
enum : int {
    PF_BN_CLIC = 0,        // button pressed (also menu commands, notification 0)
    PF_EN_CHANGEMENT = 0x300, // edit text changed, also when set by the program
    PF_LBN_SELECTION = 1,  // list selection changed by the user
    PF_LBN_DOUBLECLIC = 2  // list item double-clicked
};

// Scroll codes carried in the low half of PF_DEFIL_*'s wParam.
enum : int {
    PF_SB_LIGNE_HAUT = 0,  // line up / line left
    PF_SB_LIGNE_BAS = 1,   // line down / line right
    PF_SB_PAGE_HAUT = 2,
    PF_SB_PAGE_BAS = 3,
    PF_SB_POSITION = 4,    // thumb released at position
    PF_SB_PISTE = 5,       // thumb being dragged at position
    PF_SB_HAUT = 6,        // to top / to the left end
    PF_SB_BAS = 7,         // to bottom / to the right end
    PF_SB_FIN = 8          // end of scroll
};

// Mouse flags in PF_BOUTON_* wParam.
enum : int { PF_MK_GAUCHE = 1, PF_MK_DROIT = 2, PF_MK_MAJ = 4, PF_MK_CTRL = 8 };

// Key codes.
enum : int {
    PF_VK_RETOUR = 0x0D, PF_VK_ECHAP = 0x1B, PF_VK_ESPACE = 0x20,
    PF_VK_GAUCHE = 0x25, PF_VK_HAUT = 0x26, PF_VK_DROITE = 0x27, PF_VK_BAS = 0x28,
    PF_VK_TAB = 0x09, PF_VK_CTRL = 0x11, PF_VK_MAJ = 0x10,
    PF_VK_F1 = 0x70
    // letters and digits: their upper-case ASCII code
};

// ---------------------------------------------------------------- process
// The version of the windowing library under the platform ("6.4.2"), for
// the about box; its name is "Qt".
const char* PfVersionPlateforme();
// Starts the platform (once, before anything else) with the command line's
// platform options (see PfOptionPlateforme). Returns 1; 0 when no display
// can be had (none is named by the environment or the options), before
// anything is shown or allocated, so that the caller can say so and end.
int PfDemarrer(int argc, char** argv);
// Whether a command-line option is one the platform takes for itself (read
// before the platform starts): 0 not one of its own, 1 an option alone, 2 an
// option followed by its value (as "-platform offscreen").
int PfOptionPlateforme(const char* option);
// Folder of the executable, without the final separator. Returns the length.
int PfDossierExecutable(char* chemin, int taille);
// Folder of the data delivered with the program (help pages, NATU.TCL,
// sample structures), without the final separator: the executable's folder
// when they lie beside it (a build tree), else the installation's data
// folder (share/vitrane beside the executable's bin/). Returns the length.
int PfDossierProgramme(char* chemin, int taille);
// The arguments of the command line that the platform did not take for
// itself, the program's name excepted: their number, and argument i
// (0-based, UTF-8), or null past the end.
int PfNombreArguments();
const char* PfArgument(int i);
// Current directory. Returns 1 on success.
int PfChangerDossierCourant(const char* chemin);
// Milliseconds since an arbitrary start.
std::uint32_t PfTicks();
// Global memory: `nombre` zero-filled elements of `taille` bytes, or null
// when it cannot be had; released with PfLibererMemoire (null is ignored).
void* PfAllouer(std::size_t nombre, std::size_t taille);
void PfLibererMemoire(void* bloc);
// Shows the wait cursor; returns a token for the previous cursor.
int PfCurseurAttente();
// Gives back the cursor that the token names.
void PfRetablirCurseur(int jeton);
// Is the wait cursor shown (for tests and the redraw's own checks)?
int PfCurseurAttenteAffiche();
// Screen size in pixels.
void PfTailleEcran(int* largeur, int* hauteur);
// Is this key held down now?
int PfToucheEnfoncee(int touche);

// ---------------------------------------------------------------- windows
enum : int {
    PF_STYLE_ENFANT = 1,        // child window
    PF_STYLE_BORDURE = 2,       // thin border
    PF_STYLE_DEFIL_H = 4,       // own horizontal scroll bar
    PF_STYLE_DEFIL_V = 8,       // own vertical scroll bar
    PF_STYLE_TITRE = 16,        // caption
    PF_STYLE_MENU_SYSTEME = 32, // system menu (close box)
    PF_STYLE_REDUIRE = 64,      // minimize box
    PF_STYLE_AGRANDI = 128,     // the main window: resizable, shown maximized the first time, then with
                                // the size, place and state it had when it was last closed
    PF_STYLE_POPUP = 256,       // owned popup
    PF_STYLE_VISIBLE = 512
};

// Registers a window class. `icone` is a resource number (0: the system's
// application icon), `menu` a menu resource name or null. Returns 1.
int PfEnregistrerClasse(const char* classe, PfProcFenetre proc, int icone, const char* menu);
// Creates a window of a registered class. The procedure gets PF_CREATION
// (with lParam = parametre) before this returns. Returns null on failure.
HFEN PfCreerFenetre(const char* classe, const char* titre, int style,
                    int x, int y, int largeur, int hauteur, HFEN parent, int id,
                    PfParam parametre);

// Kinds of controls (children without a class of the program).
enum PfGenreControle : int {
    PF_CTL_TEXTE = 1,          // static text, left aligned
    PF_CTL_TEXTE_CENTRE,       // static text, centred
    PF_CTL_CADRE_GRIS,         // grey frame
    PF_CTL_CADRE_NOIR,         // black frame (a static area the program can draw into)
    PF_CTL_RADIO,              // auto radio button
    PF_CTL_CASE,               // auto check box
    PF_CTL_BOUTON,             // push button
    PF_CTL_BOUTON_DEFAUT,      // default push button (Enter)
    PF_CTL_EDIT,               // one-line edit
    PF_CTL_LISTE,              // list box (one selection)
    PF_CTL_DEFIL_H,            // horizontal scroll-bar control
    PF_CTL_DEFIL_V,            // vertical scroll-bar control
    PF_CTL_GROUPE,             // group box with a caption
    PF_CTL_IMAGE,              // picture; the text names the picture resource
    PF_CTL_TABLEAU             // table: rows of cells under column titles, one row selected
                               // (PF_LBN_SELECTION, PF_LBN_DOUBLECLIC as a list box)
};
HFEN PfCreerControle(PfGenreControle genre, const char* texte, int x, int y,
                     int largeur, int hauteur, HFEN parent, int id);

void PfDetruireFenetre(HFEN fen);               // sends PF_DESTRUCTION first
int PfFenetreExiste(HFEN fen);
void PfAfficherFenetre(HFEN fen, int visible);
void PfDefinirTitre(HFEN fen, const char* titre);
int PfLireTitre(HFEN fen, char* titre, int taille);  // also a control's text
void PfDeplacerFenetre(HFEN fen, int x, int y, int largeur, int hauteur, int repeindre);
void PfTailleClient(HFEN fen, int* largeur, int* hauteur);
// The smallest client area the user may give a resizable window (PF_STYLE_AGRANDI).
void PfTailleMinimale(HFEN fen, int largeur, int hauteur);
void PfPositionFenetre(HFEN fen, int* x, int* y, int* largeur, int* hauteur);
void PfActiverFenetre(HFEN fen, int actif);     // enable (1) or disable (0)
int PfFenetreActive(HFEN fen);
// Marks the window for repaint; effacer = 1 clears its pixels to the class
// background first. The repaint comes from the event loop.
void PfInvalider(HFEN fen, int effacer);
// Repaints now when the window is marked.
void PfMettreAJour(HFEN fen);
HFEN PfParent(HFEN fen);
void PfDonnerFocus(HFEN fen);

long PfEnvoyerMessage(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
int PfPosterMessage(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
long PfProcParDefaut(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
// Runs the event loop until PfQuitter; returns its code.
int PfBoucleMessages();
void PfQuitter(int code);
// Runs pending events once (paints, posted messages), without waiting.
void PfTraiterEvenements();

// Scroll bars: barre is PF_BARRE_H or PF_BARRE_V for a window's own bars,
// PF_BARRE_CONTROLE for a scroll-bar control. A bar moves only when the
// program places its thumb.
enum : int { PF_BARRE_H = 0, PF_BARRE_V = 1, PF_BARRE_CONTROLE = 2 };
void PfDefilPlage(HFEN fen, int barre, int min, int max);
void PfDefilPosition(HFEN fen, int barre, int position);
int PfDefilLirePosition(HFEN fen, int barre);

// Painting inside PF_PEINTURE: the surface is the window's own pixels.
HSURF PfDebutPeinture(HFEN fen);
void PfFinPeinture(HFEN fen, HSURF surface);
// The window's own pixels, outside of a paint (what is drawn there stays
// until the window is repainted).
HSURF PfSurfaceFenetre(HFEN fen);
void PfLibererSurface(HFEN fen, HSURF surface);

// ---------------------------------------------------------------- input waits
enum PfGenreEntree : int {
    PF_ENTREE_AUCUNE = 0,
    PF_ENTREE_CLIC_GAUCHE,   // x, y: position relative to `fenetre`
    PF_ENTREE_CLIC_DROIT,
    PF_ENTREE_TOUCHE,        // touche: key code
    PF_ENTREE_SOURIS         // x, y: cursor position relative to `fenetre`
};
struct PfEntree {
    PfGenreEntree genre;
    HFEN fenetre;            // window under the input (may be a child)
    int x, y;                // relative to the window passed to PfAttendreEntree
    int touche;
    int ctrl;                // Ctrl held
};
// Takes the next input event off the queue without dispatching it; paint
// and posted non-input messages keep being served meanwhile. Positions are
// given relative to `reference` (or to the window under the input when null).
// Returns the kind; PF_ENTREE_AUCUNE only when the loop is quitting.
PfGenreEntree PfAttendreEntree(HFEN reference, PfEntree* entree);
// Same, without waiting: returns PF_ENTREE_AUCUNE when no input is queued.
PfGenreEntree PfLireEntree(HFEN reference, PfEntree* entree);

// ---------------------------------------------------------------- menus
HMENU_PF PfMenuFenetre(HFEN fen);
enum : int { PF_MENU_ACTIF = 0, PF_MENU_GRISE = 1 };
void PfActiverMenu(HMENU_PF menu, int id, int etat);
void PfCocherMenu(HMENU_PF menu, int id, int coche);
int PfMenuGrise(HMENU_PF menu, int id);
int PfMenuCoche(HMENU_PF menu, int id);
// Chooses the item highlighted in the open menu (its command arrives as
// PF_COMMANDE). Returns 0 when no item is highlighted.
int PfMenuChoisirSurligne(HFEN fen);

// ---------------------------------------------------------------- dialogs
// Modal dialog from the template `modele`; returns the result given to
// PfFinDialogue, or -1 when the template does not exist.
int PfDialogueModal(const char* modele, HFEN parent, PfProcDialogue proc, PfParam parametre);
// Modeless dialog; returns its handle (null on failure).
HFEN PfDialogueNonModal(const char* modele, HFEN parent, PfProcDialogue proc, PfParam parametre);
void PfFinDialogue(HFEN dlg, int resultat);     // modeless: destroys it
HFEN PfControle(HFEN dlg, int id);
int PfIdControle(HFEN ctl);
int PfTexteControle(HFEN dlg, int id, char* texte, int taille);   // returns length
void PfDefinirTexteControle(HFEN dlg, int id, const char* texte); // edits notify PF_EN_CHANGEMENT
void PfActiverControle(HFEN dlg, int id, int actif);
void PfFocusControle(HFEN dlg, int id);
void PfSelectionnerTexte(HFEN dlg, int id, int debut, int fin);
void PfLimiterTexte(HFEN dlg, int id, int longueur);
void PfCocher(HFEN dlg, int id, int coche);
int PfEstCoche(HFEN dlg, int id);
int PfListeAjouter(HFEN dlg, int id, const char* texte);          // returns the index
int PfListeInserer(HFEN dlg, int id, int index, const char* texte);
void PfListeSupprimer(HFEN dlg, int id, int index);
void PfListeVider(HFEN dlg, int id);
void PfListeSelectionner(HFEN dlg, int id, int index);           // -1: none
int PfListeCourant(HFEN dlg, int id);                            // -1: none
int PfListeNombre(HFEN dlg, int id);
int PfListeTexte(HFEN dlg, int id, int index, char* texte, int taille);

// Tables (PF_CTL_TABLEAU). Texts of a row or of the titles hold their cells
// separated by tabulations ('\t'); rows are numbered from 0.
// Sets the column titles (their number is that of the titles) and empties
// the table.
void PfTableauColonnes(HFEN dlg, int id, const char* titres);
// Adds a row at the end; returns its index (-1 for no table).
int PfTableauAjouter(HFEN dlg, int id, const char* cellules);
void PfTableauVider(HFEN dlg, int id);
int PfTableauNombre(HFEN dlg, int id);
int PfTableauCourant(HFEN dlg, int id);                          // -1: none
void PfTableauSelectionner(HFEN dlg, int id, int ligne);         // -1: none
// Text of one cell; returns its length (0 beyond the table).
int PfTableauTexte(HFEN dlg, int id, int ligne, int colonne, char* texte, int taille);

// ---------------------------------------------------------------- message boxes
enum : int {
    PF_MB_OK = 0, PF_MB_OK_ANNULER = 1, PF_MB_OUI_NON_ANNULER = 3, PF_MB_OUI_NON = 4,
    PF_MB_ICONE_STOP = 0x10, PF_MB_ICONE_QUESTION = 0x20,
    PF_MB_ICONE_ATTENTION = 0x30, PF_MB_ICONE_INFO = 0x40,
    PF_MB_TACHE_MODALE = 0x2000
};
enum : int { PF_IDOK = 1, PF_IDANNULER = 2, PF_IDOUI = 6, PF_IDNON = 7 };
int PfBoiteMessage(HFEN proprietaire, const char* texte, const char* titre, int style);

// ---------------------------------------------------------------- strings
// Copies string `numero` of the string table into `texte` (cut to fit).
// Returns its length, 0 when the table has no such entry (texte empty).
// The text is that of the language of the run.
int PfChargerChaine(int numero, char* texte, int taille);
// The same in French whatever the language: the program's files (structure
// files, NATU.TCL) keep their French keywords in both languages.
int PfChargerChaineFichier(int numero, char* texte, int taille);

// ---------------------------------------------------------------- language
// The language of the texts the user sees, fixed for the run at its first
// use: the setting "langue" ("fr" or "en") when the user chose one, else the
// system's (French when LC_ALL, LC_MESSAGES or LANG, the first set, names
// French, or with none set when the system's locale is French), else English.
enum PfLangue : int { PF_LANGUE_FRANCAIS = 0, PF_LANGUE_ANGLAIS = 1 };
int PfLangue();
// The language the user chose for the next start, -1 when none (the
// system's language is followed).
int PfLangueChoisie();
// Keeps `langue` for the next start; returns 1 when it is kept.
int PfChoisirLangue(int langue);

// ---------------------------------------------------------------- drawing
typedef std::uint32_t PfCouleur;  // 0x00BBGGRR, or a palette index
#define PF_RGB(r, g, b) ((PfCouleur)(((std::uint32_t)(r) & 0xFF) | (((std::uint32_t)(g) & 0xFF) << 8) | (((std::uint32_t)(b) & 0xFF) << 16)))
// A colour that names entry i of the palette selected in the target.
#define PF_INDEX_PALETTE(i) ((PfCouleur)(0x01000000u | ((std::uint32_t)(i) & 0xFF)))
#define PF_ROUGE(c) ((int)((c) & 0xFF))
#define PF_VERT(c) ((int)(((c) >> 8) & 0xFF))
#define PF_BLEU(c) ((int)(((c) >> 16) & 0xFF))

struct PfPoint { int x, y; };

HPALETTE PfCreerPalette(const PfCouleur entrees[256]);
void PfLirePalette(HPALETTE pal, int debut, int nombre, PfCouleur* entrees);
void PfEcrirePalette(HPALETTE pal, int debut, int nombre, const PfCouleur* entrees);
HPALETTE PfChoisirPalette(HSURF s, HPALETTE pal);   // returns the previous one
HBROSSE PfCreerBrosse(PfCouleur couleur);           // solid brush
HCRAYON PfCreerCrayon(PfCouleur couleur);           // solid 1-pixel pen
HCRAYON PfCrayonNul();                              // stock pen that draws nothing
HBROSSE PfBrosseNulle();                            // stock brush that fills nothing
void PfDetruireObjet(PfObjetGdi* objet);            // stock objects are ignored
HBROSSE PfChoisirBrosse(HSURF s, HBROSSE brosse);   // returns the previous one
HCRAYON PfChoisirCrayon(HSURF s, HCRAYON crayon);   // returns the previous one
// Number of pens, brushes and palettes created and not yet destroyed.
int PfObjetsVivants();

// Memory surface (an off-screen bitmap) of the given size, filled white.
HSURF PfCreerSurfaceMemoire(int largeur, int hauteur);
// Memory surface whose pixels start transparent: what is drawn on it is
// opaque, and PF_SUPERPOSER copies only that (a stamp drawn once and
// copied many times).
HSURF PfCreerSurfaceTransparente(int largeur, int hauteur);
// 1 when shapes drawn on the surface become pixels that a copy reproduces
// exactly (a memory surface or a window), so that a picture drawn once on a
// stamp and copied is the picture drawn in place; 0 for a printer page or a
// vector surface, where shapes stay shapes.
int PfSurfaceEnPixels(HSURF s);
void PfDetruireSurface(HSURF s);
void PfTailleSurface(HSURF s, int* largeur, int* hauteur);
// Pixels per inch of a surface (96 for the screen and memory surfaces).
void PfResolutionSurface(HSURF s, int* ppp_x, int* ppp_y);

// Filled with the brush and outlined with the pen, in the box (x1, y1)-(x2, y2),
// right and bottom edges excluded.
void PfEllipse(HSURF s, int x1, int y1, int x2, int y2);
// Outline of the ellipse in the box, counterclockwise from the radial
// through (xd, yd) to the radial through (xf, yf), with the pen.
void PfArc(HSURF s, int x1, int y1, int x2, int y2, int xd, int yd, int xf, int yf);
void PfPolygone(HSURF s, const PfPoint* points, int nombre);
// Fills `nombre` quadrilaterals (4 corners each in `coins`) one after the
// other, each with its brush and no outline: the pixels are those of as many
// PfPolygone calls with the null pen. The surface keeps its pen and brush.
void PfBandes(HSURF s, const PfPoint* coins, const HBROSSE* brosses, int nombre);
// A redraw of a whole memory bitmap: between the two calls the shapes drawn
// on s may be held back and drawn when the bitmap's pixels are next read or
// written otherwise, at the latest at PfFinLot, band of rows after band of
// rows (each band stays in the processor's cache). The pixels are those of
// the shapes drawn one after the other; anything that reads the pixels in
// between sees them drawn.
void PfDebutLot(HSURF s);
void PfFinLot(HSURF s);
void PfDeplacerA(HSURF s, int x, int y);
void PfLigneVers(HSURF s, int x, int y);     // last pixel excluded
void PfRectangle(HSURF s, int x1, int y1, int x2, int y2);
void PfCadre(HSURF s, int x1, int y1, int x2, int y2, HBROSSE brosse);  // 1-pixel frame
PfCouleur PfCouleurTexte(HSURF s, PfCouleur couleur);   // returns the previous one
void PfFondTransparent(HSURF s, int transparent);
// Text whose top-left corner is at (x, y), in the surface's font.
void PfTexte(HSURF s, int x, int y, const char* texte, int longueur);
int PfLargeurTexte(HSURF s, const char* texte, int longueur);
int PfHauteurTexte(HSURF s);
enum : int { PF_REMPLIR_BLANC = 0, PF_REMPLIR_NOIR = 1 };
void PfRemplir(HSURF s, int x, int y, int largeur, int hauteur, int genre);
enum : int { PF_COPIE = 0, PF_ET = 1, PF_SUPERPOSER = 2 };
// Copies a width x height block from src at (xs, ys) to dst at (xd, yd);
// PF_ET combines the pixels with AND; PF_SUPERPOSER copies only the pixels
// drawn on a transparent surface (all pixels of any other).
void PfCopierBloc(HSURF dst, int xd, int yd, int largeur, int hauteur,
                  HSURF src, int xs, int ys, int mode);
// Draws the picture resource `nom` at its own size; returns 0 if unknown.
int PfDessinerImage(HSURF s, int x, int y, const char* nom);
int PfTailleImage(const char* nom, int* largeur, int* hauteur);
// RGB of a pixel (for tests and checks).
PfCouleur PfLirePixel(HSURF s, int x, int y);
// Saves a surface as a PNG file (for tests and screenshots). Returns 1.
int PfEnregistrerSurfacePng(HSURF s, const char* chemin);

// ---------------------------------------------------------------- files
struct PfDialogueFichier {
    HFEN proprietaire;
    const char* filtres;   // pairs "label\0pattern\0...\0\0", patterns separated by ';'
    int filtre;            // 1-based filter shown first; updated with the user's choice
    const char* dossier;   // initial folder or null
    const char* titre;     // null: the platform's own title
    char* chemin;          // in: initial name; out: chosen full path
    int taille;            // size of chemin
    const char* raccourci; // a folder offered beside the user's places (the samples), or null
};
int PfDialogueOuvrir(PfDialogueFichier* d);     // 1 chosen, 0 cancelled
int PfDialogueEnregistrer(PfDialogueFichier* d);

// Sharing rules between running programs: a file held for writing is held
// exclusively; a file held for reading can be read by others but not written.
// Returns null when the file is held against that use (or cannot be opened).
// Holding a file that does not exist yet for writing succeeds and holds
// nothing: it creates no file (the write that follows creates it whole).
struct PfObjetVerrou;
typedef PfObjetVerrou* HVERROU;
enum : int { PF_VERROU_LECTURE = 0, PF_VERROU_ECRITURE = 1 };
HVERROU PfVerrouiller(const char* chemin, int usage);
void PfDeverrouiller(HVERROU v);
// Replaces `cible` by `source` in one step (same folder). Returns 1.
int PfRemplacerFichier(const char* source, const char* cible);
// Makes `taille` bytes the whole content of the file `chemin`, in one step:
// they go to a temporary file in the folder of the file the path names in
// the end (a symbolic link is followed: the link stays, its target is
// replaced), which is flushed to the disk, given the permissions of the file
// it replaces, and renamed over it; the folder is flushed last. The
// temporary files that ended processes left in that folder are removed
// first. Returns 1;
// -1 when the folder takes no new file, 0 when anything else failed: the
// file is then as it was and no temporary is left.
int PfEcrireFichierEntier(const char* chemin, const void* octets, std::size_t taille);
// The user's data folder for this program (created when missing).
int PfDossierDonnees(char* chemin, int taille);
// The user's documents folder (their home folder when it has none).
// Returns the length, 0 when none can be had.
int PfDossierDocuments(char* chemin, int taille);
// 1 when the process can create files in the folder.
int PfDossierInscriptible(const char* dossier);
// Settings kept from one run to the next, by key ("dossiers/structures"),
// in the user's configuration folder ($XDG_CONFIG_HOME/VITRANE/vitrane.conf).
// A value is bytes (a path as the system names it). PfLireReglage returns
// the value's length, 0 when the key has none or it does not fit.
int PfLireReglage(const char* cle, char* valeur, int taille);
int PfEcrireReglage(const char* cle, const char* valeur);

// ---------------------------------------------------------------- printer, clipboard
// Print dialog; returns a page surface for the chosen printer, or null. Its
// size (PfTailleSurface) is the printable area of the page, whose top-left
// corner is (0, 0). When null, *annule (if given) tells why: 1 the user
// cancelled the dialog, 0 no printer could be had.
HSURF PfDialogueImpression(HFEN proprietaire, int* annule = nullptr);
int PfDebutDocument(HSURF page, const char* nom);
int PfDebutPage(HSURF page);
int PfFinPage(HSURF page);
int PfFinDocument(HSURF page);
void PfLibererImprimante(HSURF page);
// Printer setup dialog.
int PfConfigurationImpression(HFEN proprietaire);
// Puts a block of a surface on the clipboard as a bitmap. Returns 1.
int PfPressePapierImage(HSURF src, int x, int y, int largeur, int hauteur);
// Puts a text (UTF-8; lines ended by '\n', cells of a table separated by
// '\t', as spreadsheets paste them) on the clipboard. Returns 1.
int PfPressePapierTexte(const char* texte);
// Keeps what is drawn next on a printer page or a vector surface inside the
// rectangle (x, y, largeur, hauteur); a null width takes the limit away.
// Memory and window surfaces are not limited.
void PfLimiterDessin(HSURF s, int x, int y, int largeur, int hauteur);

// ---------------------------------------------------------------- picture files
enum : int { PF_IMAGE_PNG = 0, PF_IMAGE_SVG = 1, PF_IMAGE_PDF = 2 };
// A surface for an SVG or PDF file of `largeur` x `hauteur` pixels at 96
// pixels per inch: every primitive drawn on it is recorded as a vector
// shape (ellipses, arcs, polygons, lines, text), never as a bitmap. A PDF
// is one page of exactly that size. `titre` names the document. Null on
// failure. Destroyed by PfDetruireSurface.
HSURF PfCreerSurfaceVectorielle(int format, int largeur, int hauteur, const char* titre);
// Pixels per inch of a memory surface (96 until set): text is drawn at its
// screen size times ppp / 96, and a PNG of the surface records it.
void PfDefinirResolution(HSURF s, int ppp);
// The bytes of the picture file of a surface: a memory surface as PNG
// (format PF_IMAGE_PNG), a vector surface in its own format, whose drawing
// then ends (what is drawn on it afterwards is lost). Returns 1, 0 on
// failure (octets is then empty).
int PfOctetsImage(HSURF s, int format, std::string* octets);

// ---------------------------------------------------------------- help
void PfAideIndex(HFEN proprietaire);
void PfAideContexte(HFEN proprietaire, int contexte);
void PfAideFermer();
// 1 while the help window is shown (the user has not closed it).
int PfAideOuverte();

// ---------------------------------------------------------------- animation and stereo pair
// Combines a block of src into dst at (xd, yd), keeping component by
// component the darker of the two pixels: on white this keeps every drawn
// pixel of both pictures, as an AND of the pixels does, but where two
// colours meet it gives the darker of each component rather than a colour
// that neither picture has. Clipped to both surfaces like PfCopierBloc.
void PfCombinerMinimum(HSURF dst, int xd, int yd, int largeur, int hauteur, HSURF src, int xs, int ys);
// Bytes that the pixels of a memory surface of this size take as stored
// (0 for an empty size).
long long PfOctetsSurface(int largeur, int hauteur);
// Surfaces created and not yet destroyed or released (memory, window and
// printer surfaces), for the checks of the tests. Transparent surfaces are
// not counted: the drawing keeps its stamps from one picture to the next.
int PfSurfacesVivantes();
// Waits the given milliseconds without keeping the processor busy. Windows
// keep repainting meanwhile and input goes to the queue that PfLireEntree
// takes from, as during an input wait. Returns 1 as soon as a click or a key
// is queued (it stays in the queue), 0 when the whole delay has passed.
int PfDormir(int millisecondes);
