// Lattice rows [u v w] of the drawn structure: the commands of the submenu
// "Ran&gée" (a row through the origin by its indices, or through two
// designated atoms) and the three helpers the plane and row drawing
// (aff_plan_rang, PLAN2) calls while a row is shown.
//
// A row is the line through atom ind_rang[1] with the direction from it to
// ind_rang[2] (ind_rang[2] - ind_rang[1]) in reduced coordinates; every
// frame drawn copies that direction into u, v, w. A row by its indices
// lists its atoms in their order along [u v w]. Its indices are shown in
// the smallest whole numbers, with its period and linear node density. A row and a plane are never shown
// together. State written: u, v, w, ind_rang, indice, drap_rang, drap_indr;
// a row command changes the shown row only when it succeeds.
#pragma once

#include <cstdint>
#include <string>

#include "DECLAR.h"
#include "plateforme.h"

// Tolerance of "on the row": the cross product of the offset from the row's
// atom and the direction, over the largest component of the direction, in
// reduced units. Coordinates kept to three decimals (0.333 for 1/3) stay on
// their rows.
constexpr float TOLERANCE_RANGEE = 0.005f;

// Half-width of the band drawn along a row, in pixels.
constexpr int DEMI_LARGEUR_BANDE = 5;

// Handler of the row commands (the menu word carries the id in its low 16
// bits): 1609 row by indices, 1610 by two atoms, 1611 erase, 1612 its
// indices; 1615 and 1616 the views along a row (PLAN2).
void DoRangChoice(PfParam wParam);

// Asks [u v w] and shows the row of that direction through the origin, or
// through the first lattice node of the displayed cells whose row holds two
// displayed atoms. abortflag 0 only when a row is shown.
void mil_ran();
// Lets the user designate two atoms and shows the row through them.
// Returns 1 when the row is shown, 0 otherwise.
int Rangee();

// Hexagonal rows: the four-index direction [u' v' t' w'] (t' = -(u' + v'))
// of the three-index [U V W], in smallest whole numbers, and back (the
// three indices then proportional to the row's, not reduced).
void rangee_quatre_indices(const int r[3], int q[4]);
void rangee_trois_indices(const int q[4], int r[3]);
// The Miller-Bravais lines of the result boxes (strings 3223, 3224): the
// plane (h k l) as "(h k i l)" with i = -(h + k), the row [U V W] with its
// four indices.
std::string LigneMillerBravaisPlan(int h, int k, int l);
std::string LigneMillerBravaisRangee(const int r[3]);

// Shows the row through atoms i1 and i2 (two different places) without a
// designation, as the designation of those two atoms shows it.
void montrer_rangee_atomes(int i1, int i2);

// The direction from atom i1 to atom i2 in the smallest whole numbers, from
// their coordinates in 3000ths (thirds and sixths exact) divided by their
// greatest common divisor: the indices the row command shows. False for one
// place twice.
bool DirectionEntiere(int i1, int i2, long long r[3]);
// Direction of the row of tabind: reduced position of tabind[2] minus that
// of tabind[1], from the first atom to the second.
void calc_rangee(const std::int32_t* tabind, float* u, float* v, float* w);
// 1 when atom num lies on the line through atom n with direction (u, v, w),
// within TOLERANCE_RANGEE; 0 otherwise (and for a null direction).
int sur_rangee(int n, int num, float u, float v, float w);
// The points tab[1..*j] are replaced by the four corners of the band from
// L (smallest x, then smallest y) to R (largest x, then largest y), each end
// moved DEMI_LARGEUR_BANDE screen pixels (times echelle_vue) both ways
// along the normal of L R; a single point (or L = R) gets a square of that
// half-width. *j becomes 4.
void conv_rang(PfPoint* tab, int* j);
