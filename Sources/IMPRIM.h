// The picture outside the program: printed on one page ("&Imprimer"), and
// exported as a picture file ("E&xporter l'image..."). Both draw what the
// drawing window shows again, at the scale of their target, through the
// scene drawing that the screen uses (aff_vue, VISU2_scene.h): the page and
// the file show the plane, the row or the family that the screen shows.
// Neither changes the state: the zoom and the screen coordinates are those
// of before when they return.
#pragma once

#include <string>

#include "plateforme.h"

// ---------------------------------------------------------------- page

// Where the picture goes on the page. lW x lH is its physical size in
// printer pixels: the drawing window's client size times the printer's
// pixels per inch over the screen's, truncated. The picture keeps that size
// when it fits the printable area; otherwise it is the largest rectangle of
// the same proportions that fits. Either way it is centred on the printable
// area, whose top-left corner is the page surface's (0, 0).
struct CadrePage {
    int lW, lH;          // physical size, printer pixels
    int x, y;            // top-left corner of the printed picture
    int largeur, hauteur;
    double echelle;      // printer pixels per window pixel
};
// Fills *cadre for a largeur x hauteur window (screen ppp_ecran_x,
// ppp_ecran_y pixels per inch) printed at ppp_x, ppp_y pixels per inch on a
// printable area of page_l x page_h printer pixels. Returns 0 (and an empty
// cadre) when any of these is not positive.
int calc_cadre_page(int largeur, int hauteur, int ppp_ecran_x, int ppp_ecran_y, int ppp_x, int ppp_y,
                    int page_l, int page_h, CadrePage* cadre);

// "&Imprimer" (1006): asks for the printer, then prints on one page what the
// drawing window `hwnd` shows, at its size on the screen (CadrePage), on
// white paper. A cancelled print dialog is no failure and shows nothing.
// Returns 1 when the page was printed; 0 after a cancel, or after a box
// saying what failed (no printer, the document or the page refused).
int Impression2(HFEN hwnd);

// ---------------------------------------------------------------- picture files

// Kinds of picture file, in the order of the types of the export dialog.
enum FormatExport : int {
    EXPORT_PNG_1 = 1,   // PNG at the window's size
    EXPORT_PNG_2,       // PNG twice as large each way
    EXPORT_PNG_4,       // PNG four times as large each way
    EXPORT_SVG,         // vector, at the window's size
    EXPORT_PDF          // vector, one page the window's size (at 96 ppi)
};
// The bytes of the picture file of what the drawing window shows, with its
// background, in that format. PNG is drawn again on a surface 1, 2 or 4
// times the window's size; SVG and PDF record the drawing as vector shapes.
// Returns 1; 0 when the picture could not be made (octets empty).
int ImageExport(int format, std::string* octets);
// Writes that picture to the file `chemin` (atomically, as structure files
// are written). Returns 1; 0 after a box saying what failed.
int ExporterVers(const char* chemin, int format);
// "E&xporter l'image..." (1013): the save dialog with the five file types,
// then ExporterVers. The type is the one chosen in the dialog; a name that
// ends in .png, .svg or .pdf takes that format instead (a PNG at the size of
// the chosen PNG type, else at the window's), and a name without one of
// these gets the chosen type's. Returns 1 when the file was written.
int ExporterImage();
