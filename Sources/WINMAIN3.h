// The frame of the application: the entry point, the main window with its
// bottom control panel and the drawing window, the message loop, the command
// dispatch by menu range, the turning and shifting of the picture with the
// drawing window's scroll bars, the zoom and stereo-gap bars, context help on
// F1, and the release of everything when the main window is destroyed.
//
// Screen metrics, fixed when the main window is created: longe = L = the
// screen width, hauteur = H = the screen height less 38. The drawing window
// is L - 4 by H - 42 pixels; the off-screen bitmap hdcmem is twice that in
// each direction (x2fen1 = 2 L, y2fen1 = 2 (H - 42)) and the drawing window
// shows its part that starts at (x2fen1 / 4 - HTrans, y2fen1 / 4 - VTrans).
#pragma once

#include "plateforme.h"

// Control ids of the panel (the radio buttons' commands reach WndProc).
constexpr int ID_TRANSLATION = 9;
constexpr int ID_ROTATION = 10;
constexpr int ID_ZOOM = 21;          // zoom scroll bar, 0..200
constexpr int ID_ECART_STEREO = 22;  // stereo-gap scroll bar, 0..200

// Limits of the view angles phi and teta, whole degrees.
constexpr int ANGLE_MAX = 180;
// Range of the zoom and stereo-gap bars.
constexpr int POSITION_BARRE_MAX = 200;
// Smallest client area of the main window, pixels: the panel keeps its bars
// and labels, the drawing window a picture.
constexpr int LARGEUR_MINIMALE = 640;
constexpr int HAUTEUR_MINIMALE = 360;

// The program's entry: registers the window classes, allocates the crystal
// state, builds the palette, opens the main window maximized and runs the
// message loop. Returns the loop's exit code (0 after Quit or the close box),
// or 0 when the tables or the main window cannot be made.
// lpszCmdParam names a structure file to open at start instead of showing
// the about box (null or empty: none); it must outlive the loop.
int WinMain(void* hInstance, void* hPrevInstance, char* lpszCmdParam, int nCmdShow);

// The command line, read before the platform starts (so that it works
// without a display). "-h", "--help", "-V" and "--version" print in French
// and give the exit code 0; an unknown option, a platform option without
// its value, or a second file name prints why on the error output and gives
// 2; "--" ends the options. Returns -1 when the program is to start: then
// *fichier is the file named (argv's bytes as the system gave them, never
// decoded, so that a name in any encoding opens) or null, and argv holds
// only what the platform takes (the program's name and the options of
// PfOptionPlateforme, in order), *argc their count.
int OptionsLigneCommande(int* argc, char** argv, const char** fichier);

// Everything WinMain does before its loop: returns 1 with the main window
// up (hwnd, hwnddraw, hdcmem set; the about box posted), 0 on failure with
// nothing left allocated. The tests open the window with it and run the
// loop their own way.
int OuvrirApplication(void* hInstance);

// Main window procedure: creation of the panel, the drawing window and the
// bitmap, the panel's bars, F1, the command dispatch, destruction.
long WndProc(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
// Drawing window procedure: paint as a copy of the visible part of the
// bitmap, its two scroll bars, Ctrl+click on an atom.
long DrawProc(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);

// Writes the reduced coordinates of atom num on the drawing window itself
// (not in the bitmap: the text goes at the next refresh), in red on a
// transparent background: "x=%5.3f", "y=%5.3f", "z=%5.3f" on the lines Y,
// Y + 12, Y + 24 (window pixels), each starting at X minus its own length.
void aff_coord_ato(int X, int Y, int num);

// Places the drawing window's thumbs for the current mode (rotation: phi on
// the vertical bar, -teta on the horizontal one; translation: -HTrans and
// -VTrans) and shows phi and teta in the panel. For every command that sets
// the view angles or the shift (a structure read from a file, ...).
void PlacerCurseurs();

// The menus whose commands the main window hands on, one handler each.
enum MenuVitrane : int {
    MENU_FICHIER, MENU_CREATION, MENU_REPRESENTATION, MENU_SITE,
    MENU_PLAN, MENU_RANGEE, MENU_MESURES, MENU_ANIMATION, MENU_EXERCICES, NB_MENUS
};
// A handler receives the command word (the menu id in its low 16 bits).
typedef void (*GestionnaireMenu)(PfParam wParam);
// The menu whose handler runs command id (MENU_*), -1 for an id that is no
// menu command.
int MenuDeCommande(int id);
// 1 when command id exists (its menu's handler carries it out), 0 otherwise.
// An item whose command does not exist stays greyed: ActiverCommande (DIVERS)
// never enables it.
int CommandeExiste(int id);
// Replaces the handler of a menu and returns the one it had (null: none yet).
// The tests watch the dispatch with it.
GestionnaireMenu RemplacerGestionnaire(int menu, GestionnaireMenu gestionnaire);

// Help context of a menu command (the topic F1 opens on a highlighted item),
// 0 for a command without a topic (1012, 1425, ...).
int ContexteAide(int id);
// "&Aide sur une commande" (1021) and F1 in the window: opens the help's
// contents and enters the help mode, in which the next menu command chosen
// while the help window is shown opens its page instead of running. Escape
// or a click in the drawing window leaves the mode. ModeAide: 1 while in it.
void AideSurUneCommande(HFEN fen);
int ModeAide();
