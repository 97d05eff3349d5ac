// Projection pipeline and scene drawing.
//
// The pipeline takes every atom of the atom list from reduced coordinates to
// cartesian coordinates (length unit of a, b, c), centres the displayed block
// on the origin, turns it by the view angles into projected coordinates and
// a depth, scales those into integer pixels of the off-screen bitmap, and
// sorts the atoms by depth. Its parameters are globals of DECLAR.h
// (cosAlph ... cte). The projection is parallel; nothing is clipped.
//
// One redraw runs, in this order: maj_coord_cartesien, CentrerMailles(0),
// maj_coord_projec, CalculRapport and the zoom, maj_coord_ecran, maj_rang.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// ---------------------------------------------------------------- projection pipeline

// Pixel coordinates and sizes are held within +/- PIXEL_LIMITE: far outside
// any surface, and small enough that sums, differences and small multiples
// of them (a centre plus a radius, 28 times a radius) stay within an int.
constexpr int PIXEL_LIMITE = 1 << 24;
// A pixel value, truncated toward zero and held within +/- PIXEL_LIMITE
// (NaN gives 0): every conversion of a computed position or size to pixels
// goes through it. Inline: the drawing calls it for every corner it places.
inline int BornerPixel(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= PIXEL_LIMITE) return PIXEL_LIMITE;
    if (v <= -PIXEL_LIMITE) return -PIXEL_LIMITE;
    return static_cast<int>(v);
}

// The drawing bitmap's size: x1fen1, y1fen1 (0), x2fen1, y2fen1 and its
// corners in cadrebitmap.
void DefinirTrame(std::int32_t largeur, std::int32_t hauteur);

// Cell trigonometry (cosAlph ... sinGamE) and volume from Alpha, Beta, Gamma
// and a, b, c.
void calc_param_cartesien();
// One reduced point to cartesian: edge a along x, b in the xy plane, c above.
void res_a_cartesien(float xr, float yr, float zr, float* xc, float* yc, float* zc);
// The inverse: a cartesian point (without the centring offset dx, dy, dz)
// to reduced coordinates, with the cell trigonometry of the last
// calc_param_cartesien. A flat cell (a zero edge or sine) has no inverse:
// the point then comes back as (0, 0, 0) and the result is 0, else 1.
int cartesien_a_res(float xc, float yc, float zc, float* xr, float* yr, float* zr);
// calc_param_cartesien, every atom to cartesian, then dist_cartesien.
void maj_coord_cartesien();
// Adds the offset that puts the centre of the displayed block (by nb_mail)
// at the origin (choix 0), or removes it again (choix 1).
void CentrerMailles(int choix);
// View trigonometry from phi and teta, observer distance R and position.
// angle_oeil turns the eye about the screen's vertical axis, whole degrees:
// +3 for the right eye and -3 for the left one of the stereoscopic view, 0
// otherwise (cosOeil, sinOeil keep its trigonometry for the projection).
void calc_param_projection(int angle_oeil = 0);
// One cartesian point to projection: xp to the right, yp up, dist the depth
// (larger is farther from the observer), with the projection in force (that
// of the last calc_param_projection, the eye's turn included).
void cartesien_a_proj(float xc, float yc, float zc, float* xp, float* yp, float* dist);
// calc_param_projection(angle_oeil), every atom projected, then
// projec_sur_cartesien.
void maj_coord_projec(int angle_oeil = 0);
// CoefLargLiai and the fit factor rapport of the displayed block (needs diam).
void CalculRapport();
// Screen scale for the drawing bitmap (x0, y0, ymax, cte from zoom and x2fen1 ...).
void calc_param_ecran();
// The same for another target rectangle (the printed page).
void calc_param_imprim(int x1fen1, int x2fen1, int y1fen1, int y2fen1);
// One projected point to pixels, rounded to the nearest pixel; rows grow downward.
void projection_a_ecran(float xp, float yp, std::int32_t* xec, std::int32_t* yec);
// calc_param_ecran, then pixels of every displayed atom (samaille <= nb_mail).
void maj_coord_ecran();
// calc_param_imprim, then the same per-atom loop.
void maj_coord_imprim(int x1, int x2, int y1, int y2);
// Target pixels per pixel of the drawing bitmap, for the pixel mapping in
// force: 1 after calc_param_ecran (the bitmap, the eye pictures), the scale
// of the page or of the exported picture after maj_coord_vue. Sizes that the
// drawing gives in screen pixels (the band of a row) are multiplied by it.
extern double echelle_vue;
// Pixels of every displayed atom for a target that shows what the drawing
// window shows, scaled by `echelle` (target pixels per window pixel), with
// the window's top-left corner at (ox, oy) of the target: the page, the
// exported picture. The screen's shift (HTrans, VTrans) is kept. Changes
// the screen scale (x0, y0, ymax, cte): maj_coord_ecran puts it back.
void maj_coord_vue(double echelle, int ox, int oy);
// A position of the drawing window back to projected coordinates (the
// inverse of projection_a_ecran, without rounding). Returns 1. With the zoom
// at 0 (cte 0) every atom is drawn on one pixel and no position has a
// projected value: xp and yp are then set far off (ECRAN_SANS_VALEUR), where
// no atom lies, and the result is 0.
int ecran_a_projection(std::int32_t xec, std::int32_t yec, float* xp, float* yp);

// The region of the bitmap that the drawing window shows begins at
// (OrigineVueX(), OrigineVueY()), bitmap pixels: a quarter of the bitmap in,
// less the shift of the picture (HTrans, VTrans), plus the offset that keeps
// the picture in the middle of a drawing window smaller than its full size
// (the main window made smaller: the bitmap stays the size of the screen).
// Every mapping between the bitmap and the drawing window goes through it.
int OrigineVueX();
int OrigineVueY();
// That offset, half of what the drawing window lacks of its full size in
// each direction (0 at full size); set by the main window.
void DefinirDecalageVue(int dx, int dy);
constexpr float ECRAN_SANS_VALEUR = 1.0e30f;
// Sorts rang[l..r] ascending by the depth key dist x 100 - typ (Hoare's quicksort).
void trirapide(std::int32_t* rang, int l, int r);
// Refills rang with 1..N (N = nb_atomax + raj_ato) and sorts it: rang[1]
// is the nearest atom.
void maj_rang();
// Key of the depth order of atom i.
float cle_profondeur(int i);
