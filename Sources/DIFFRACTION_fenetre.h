// The window of the X-ray powder pattern (Mesures, "&Diffraction X
// (poudre)...", 1707): a modeless dialog "DIFFRACTION" beside the main
// window, so that the structure stays usable. It reads the current structure
// (the cell, the lattice's centring, the typed atoms of the motif with the
// element their type names), asks DIFFRACTION.h for the pattern and shows it:
// the radiation and range, the plot (drawn through the platform's
// primitives, with the hover information and the (h k l) labels), the table
// of lines or of extinctions, the copy and the exports (CSV, PNG, SVG). A
// double click on a line draws the plane of its first family in the 3D view
// (plan_par_famille of PLAN2). The pattern is recomputed after every rebuild
// of the structure while the window is open.
//
// State: the window's own (its handle, its conditions, the pattern shown);
// the crystal state is only read, except for the plane a double click shows.
#pragma once

#include <string>

#include "DIFFRACTION.h"
#include "plateforme.h"

// The command 1707. Refuses (a box owned by the main window, nothing opens)
// a structure with an atom type that names no element (3661, with the atom
// and its type) or whose pattern cannot be computed; otherwise opens the
// window, or brings it forward with its pattern recomputed when it is open.
void OuvrirDiffraction();
// The structure was rebuilt: an open window recomputes its pattern (posted,
// so that it runs after the command that changed the structure).
void DiffractionStructureChangee();
// The structure is gone: the window closes.
void FermerDiffraction();

// The open window, or null.
HFEN FenetreDiffraction();
// Its plot area (a child window), or null.
HFEN TraceDiffraction();
// The pattern shown (empty when none).
const DiagrammeDiffraction& DiagrammeAffiche();

// Controls of the dialog "DIFFRACTION".
enum : int {
    ID_DIFF_ANODE = 101,             // radio buttons 101..106: the anodes of ANODES, in order
    ID_DIFF_AUTRE = 107,             // radio: a wavelength typed in
    ID_DIFF_LONGUEUR_ONDE = 108,     // edit: the wavelength, angstroms
    ID_DIFF_MIN = 109,               // edits: the 2-theta range, degrees
    ID_DIFF_MAX = 110,
    ID_DIFF_B = 111,                 // edit: B, square angstroms
    ID_DIFF_PROFIL = 112,            // check box: the pseudo-Voigt profile
    ID_DIFF_LARGEUR = 113,           // edit: its FWHM, degrees
    ID_DIFF_HKIL = 114,              // check box: (h k i l) labels of a hexagonal cell
    ID_DIFF_EXTINCTIONS = 115,       // check box: the table lists the extinctions
    ID_DIFF_ETAT = 116,              // text under the plot: the hovered line, or a summary, or what is wrong
    ID_DIFF_TABLEAU = 117,           // table of the lines (or extinctions)
    ID_DIFF_COPIER = 118,            // buttons
    ID_DIFF_CSV = 119,
    ID_DIFF_PNG = 120,
    ID_DIFF_SVG = 121,
    ID_DIFF_TRACE = 130              // id of the plot area
};

// Place of the plot area in the dialog, pixels of its client area.
constexpr int DIFF_TRACE_X = 12, DIFF_TRACE_Y = 72, DIFF_TRACE_LARGEUR = 876, DIFF_TRACE_HAUTEUR = 300;
// Margins of the axes in the plot, pixels: the 2-theta axis runs from
// DIFF_MARGE_GAUCHE to width - DIFF_MARGE_DROITE, the intensity 0 lies
// DIFF_MARGE_BAS above the bottom.
constexpr int DIFF_MARGE_GAUCHE = 56, DIFF_MARGE_DROITE = 16, DIFF_MARGE_HAUT = 30, DIFF_MARGE_BAS = 40;
// A line is under the cursor within this many pixels of its stick.
constexpr int DIFF_PROXIMITE = 4;
// Lines above this percentage carry their (h k l).
constexpr double DIFF_SEUIL_ETIQUETTE = 5.0;
// Default full width at half maximum of the profile, degrees; its bounds.
constexpr double DIFF_LARGEUR_DEFAUT = 0.1, DIFF_LARGEUR_MIN = 0.01, DIFF_LARGEUR_MAX = 5.0;

// Column of pixels of 2-theta (degrees) in a plot `largeur` pixels wide
// over the range [min, max].
int PixelDeuxTheta(double deux_theta, double min, double max, int largeur);
// Draws the plot of the pattern shown into s, largeur x hauteur pixels (the
// plot area, the PNG and the SVG export); the line `survolee` (index in
// the pattern's lines, -1: none) is drawn in red.
void DessinerDiagramme(HSURF s, int largeur, int hauteur, int survolee);
// The lines of the pattern shown as text: one line per row, cells separated
// by `separateur` (a tabulation for the clipboard, a comma for CSV), the
// column titles first.
std::string TexteDesRaies(char separateur);
// The label of a family: "(1 1 1)", or "(1 0 -1 1)" with the hexagonal
// four-index option.
std::string IndicesFamille(int h, int k, int l, bool quatre_indices);
