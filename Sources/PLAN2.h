// Lattice planes (h k l) of the drawn structure: the commands of the
// submenu "&Plan Réticulaire", the section of a plane with the block of
// displayed cells, the side of the plane each atom lies on, the convex
// polygon of the section on the screen, and the drawing of the scene while
// a plane or a row is shown (aff_plan_rang, which the row module shares).
// Files: PLAN2.cpp (the commands, their result boxes, the indices of a
// plane through three atoms), PLAN2_section.cpp (section, side test,
// convex polygon), PLAN2_dessin.cpp (the drawing of a plane or a row),
// PLAN2_famille.cpp (families of lattice planes), PLAN2_projections.cpp
// (the views along a direction); PLAN2_interne.h is what they share.
//
// A plane is the set of reduced points (x, y, z) with h x + k y + l z = t;
// t numbers the plane in its family (t = 0 through the origin). The block of
// displayed cells is [xmin, xmax] x [ymin, ymax] x [zmin, zmax] in reduced
// coordinates, whole numbers given by the block shown (bornes_bloc).
//
// State written: h, k, l, t, xm, ym, zm, nb_inter_axe, u, v, w (the normal
// of three designated atoms), ind, drap_plan, drap_coup, and for the frame
// being drawn pos_plan, sommet, nb_sommet. A plane command changes the
// shown plane only when it succeeds.
#pragma once

#include <cstdint>

#include "DECLAR.h"
#include "VISU2_scene.h"
#include "plateforme.h"

// Value of the plane equation below which an atom lies on the plane.
constexpr float TOLERANCE_PLAN = 0.005f;

// Handler of the plane commands (the menu word carries the id in its low
// 16 bits): 1601 plane by indices, 1602 by three atoms, 1603 erase (a plane
// or a family), 1604 its indices, 1605 the family of the plane, 1606 the cut
// view, 1607 d(hkl), 1608 the reticular density; 1613, 1614 and 1617 the
// views along a plane's normal and the view with heights.
void DoPlanChoice(PfParam wParam);

// The plane indices dialog (SaisieHKLT) for a command that keeps the shown
// plane's indices: the values validated go to *hh, *kk, *ll, *tt, and h, k,
// l, t are left as they were. Returns 1, or 0 when cancelled (abortflag 1).
int DemanderIndicesPlan(int* hh, int* kk, int* ll, int* tt);
// Asks (h, k, l, t) and shows that plane; abortflag 1 unless it is shown.
void plan_par_hkl();
// Shows a plane (hh kk ll t) of the family (hh kk ll), the indices taken as
// given ((2 0 0) is the plane x = t / 2), as the command by indices shows
// it: t is the whole number that puts the plane nearest the centre of the
// block of displayed cells among those that cut it. Other windows (the
// powder pattern) call it. Returns 1 when it is shown; 0 after message 3005
// for (0 0 0), or 3006 when no plane of the family cuts the block.
int plan_par_famille(int hh, int kk, int ll);

// Shows the plane (hh kk ll tt) without a dialog, as plan_par_hkl shows the
// one typed (the exercises draw theirs so). Returns 1 when it is shown, 0
// when (0 0 0) or a plane that does not cut the displayed cells in a
// polygon: nothing changes then and nothing is said.
int montrer_plan_indices(int hh, int kk, int ll, int tt);
// Lets the user designate three atoms and shows the plane through them;
// abortflag 1 unless it is shown.
void plan_par_designation();

// Cross product of P2 - P1 and P3 - P1, the reduced positions of atoms
// tabind[1..3]: proportional to (h, k, l).
void calc_uvw(const std::int32_t* tabind, float* u, float* v, float* w);
// 1 when the normal is not null (the atoms define a plane), else 0.
int forme_plan(float u, float v, float w);
// The reduced coordinates of a typed structure are kept to three decimals,
// and thirds and sixths stand for themselves (AjusterSixieme): all are whole
// multiples of 1 / DENOMINATEUR_POSITIONS, the least common multiple of
// 1000 and 6. CoordonneeEntiere is x as that whole number of 3000ths, its
// thirds and sixths made exact first when sixiemes is 1, else x rounded to
// three decimals. Planes and rows through atoms are found with them exactly.
constexpr long long DENOMINATEUR_POSITIONS = 3000;
long long CoordonneeEntiere(double x, int sixiemes);

// Largest |h|, |k|, |l|, |t| of a plane through three atoms that the
// program shows.
constexpr int INDICE_PLAN_MAX = 200;
// 1 when atom i lies on the plane (h k l t): the equation within
// TOLERANCE_PLAN, the test of the side of the plane (calc_pos_plan 0).
int sur_le_plan(int i, int h, int k, int l, int t);
// Outcome of uvw_a_hkl.
enum : int { PLAN_AUCUN = 0, PLAN_TROUVE = 1, PLAN_INDICES_TROP_GRANDS = 2 };
// The smallest whole plane (h k l t) through the atoms tabind[1..3], found
// exactly: their reduced coordinates as whole numbers of 3000ths (three
// decimals, thirds and sixths exact), the cross product of the two edges,
// the plane scaled to whole numbers and divided by the greatest common
// divisor of the four (PgcdSigne). The plane is taken only when the side
// test puts each of the three atoms on it (sur_le_plan). PLAN_TROUVE;
// PLAN_AUCUN when the atoms are collinear; PLAN_INDICES_TROP_GRANDS when the
// smallest whole indices exceed INDICE_PLAN_MAX. The outputs change only
// with PLAN_TROUVE. (u, v, w), the float normal, is not used.
int uvw_a_hkl(int* h, int* k, int* l, int* t, const std::int32_t* tabind, float u, float v, float w);
// Greatest common divisor by remainders, larger argument first (signed
// order), each remainder with the sign of its dividend: it can come out
// negative (pgcd(1, -1) is -1), which turns the signs of a plane divided by
// it, the same plane. pgcd(0, 0) is 0. The core's PgcdSigne (CRISTAL.h).
int pgcd(int p, int q);
// The smallest whole numbers r[0..n-1] proportional to x[0..n-1], with the
// signs of x: values below 1e-4 of the largest count as zero, and the
// multiplier of the largest value is searched from `depuis` up to 200, each
// whole number within 0.02 of its exact value. Returns the multiplier found
// (the largest |r|), or 0 when x is all zero or none fits.
int entiers_proportionnels(const double* x, int n, int* r, int depuis = 1);

// Lower corner of the block of displayed cells (BornesAffichees, BLOC.h).
void bornes_bloc(float* xmin, float* ymin, float* zmin);
// Both corners: the block is [xmin, xmax] x [ymin, ymax] x [zmin, zmax].
void bornes_bloc(float* xmin, float* ymin, float* zmin, float* xmax, float* ymax, float* zmax);
// Section of the plane with the block of displayed cells: its vertices, in
// reduced coordinates, in slots 1.. of xm, ym, zm (11 entries each), in no
// particular order. Returns their number (0 to 6; under 3 the plane cannot
// be drawn). Single precision, as the vertices are compared exactly.
int intersection_plan_axes(int h, int k, int l, int t, float* xm, float* ym, float* zm);
// Recomputes the section of the shown plane after a rebuild or a change of
// the number of cells. A plane that no longer cuts the displayed cells is
// cleared (drap_plan, drap_coup) and the menu follows. Returns 1 while the
// plane is still shown (or none was), 0 when cleared: the caller, inside a
// redraw, has message 3006 shown once the picture is drawn.
int recalc_section_plan();

// Side of the plane (h k l t) of atom i: 0 on it (the equation within
// TOLERANCE_PLAN), 1 on the observer's side, -1 on the other side. The
// observer is taken in reduced coordinates of the same frame as the atoms.
int calc_pos_plan(int i, int h, int k, int l, int t);

// Reorders the points tab[1..nbpoints] as a convex polygon walked from the
// topmost point (smallest y, then smallest x) with increasing direction
// angles; points inside or on an edge between two vertices are left out.
// Uses slot nbpoints + 1. Returns the vertex count plus one: the closing
// point, a copy of the first, follows the last vertex.
int env_convex_plan(PfPoint* tab, int nbpoints);
// Direction angle in degrees, [0, 360), of the vector from point 1 to
// point 2 in pixels (y down): 90 straight down, 270 straight up (also for
// two equal points).
float thet(float x1, float y1, float x2, float y2);
// Whichever of slots ib and ic of tab is farther from slot ia (ib when equal).
int comp_dist(const PfPoint* tab, int ia, int ib, int ic);

// Indices (H K L) of the lattice planes parallel to (h k l): the indices
// divided by their greatest common divisor, times the family factor of the
// lattice (facteur_famille), so that the planes H x + K y + L z = t for
// whole t are the lattice planes, every node on one of them, d(hkl) / m
// apart (Reseau::espacement_plans): in copper (1 0 0) gives (2 0 0), the
// planes x = 0, 1/2, 1. (0 0 0) for (0 0 0).
void indices_famille(int h, int k, int l, int* H, int* K, int* L);
// Family of the planes (h k l t) that cut the block of displayed cells:
// t_fam[1..], nb_inter, xmf, ymf, zmf in increasing t, and tmin, tmax.
// Returns the number of planes; beyond NB_MAX_PLANS_FAMILLE they are counted
// but not kept.
int calc_plan_fam(int h, int k, int l);
// Order in which the family (h k l, t_fam[1..nb_plan]) is drawn: 1 from
// t_fam[1] up, -1 from t_fam[nb_plan] down, so that the plane farthest from
// the observer comes first.
int sens_famille();
// Shows the family of the lattice planes of the current plane's indices
// (drap_fam_plan, nb_plan; indices_famille) instead of the plane. Returns 1, or 0 when it has no plane or too many
// for the tables (message 3400); nothing changes then.
int montrer_famille();
// The family of a shown family's indices for a new block of cells; a family
// left without planes (or with too many) is cleared with a message and the
// menu follows. Returns 1 while the family is still shown (or none was).
int recalc_famille();
// Draws the whole scene while a family is shown: from the farthest plane to
// the nearest, the atoms behind a plane, its polygon, the atoms on it; then
// the atoms in front of every plane. Each atom is drawn once, with its
// symbol and its height label when those are on. Ends with the axis names.
void aff_fam_plan(HSURF cible, const VueDessin& vue = VueEcran());

// Draws the whole scene into the target while a plane (drap_plan) or a row
// (drap_rang) is shown, liste being ind or ind_rang: the atoms behind the
// plane, its polygon, the atoms on it, then those in front (in the cut
// view drap_coup: no polygon and no atoms in front); for a row, every atom
// far to near with the row's band after the farthest atom on it. Ends with
// the axis names. The visibility of the atoms is left as it was.
void aff_plan_rang(HSURF cible, const std::int32_t* liste, const VueDessin& vue = VueEcran());

// ---------------------------------------------------------------- views along a direction
// Each sets phi and teta so that the observer looks along the direction (the
// bars and their labels follow), then redraws; a designation stopped early,
// a cancelled dialog or null indices leave the view as it was.

// Places the observer on the cartesian direction (xpr, ypr, zpr): teta its
// horizontal angle, phi its height, to the nearest degree; straight up or
// down teta is -90. Returns 0 (nothing changed) for a null direction.
int MiseEnPlaceObservateur(float xpr, float ypr, float zpr);
// Normal, in cartesian components, of the plane through the atoms
// liste[1..3]: (P1 - P2) x (P3 - P2) of their cartesian positions. Returns 0
// when the atoms are collinear (no normal).
int CalculVecteurProjection(const std::int32_t* liste, float* xpr, float* ypr, float* zpr);
// Normal of the planes (h k l): the reciprocal vector h a* + k b* + l c*.
void normale_plan(int h, int k, int l, float* xpr, float* ypr, float* zpr);
// The row [u v w] as the cartesian vector u a + v b + w c.
void direction_rangee(float u, float v, float w, float* xpr, float* ypr, float* zpr);
// 1613: along the normal of the plane through three designated atoms
// (collinear ones: message 3001, the view stays).
void ProjectionPlanDesignation();
// 1614: along the normal of (h k l) asked in the dialog; the shown plane
// keeps its indices.
void ProjectionPlanHKL();
// 1615: along the row through two designated atoms (first minus second).
void ProjectionDroiteDesignation();
// 1616: along the row [u v w] asked in the dialog.
void ProjectionDroiteUVW();
// 1617: straight down the cartesian z axis with the height of every atom
// and no symbols, until the user clicks; then the previous view and symbols.
void ProjectionCotee();
