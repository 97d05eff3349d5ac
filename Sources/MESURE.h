// Measurements on the current structure (menu "&Mesures"): distances and
// angles between designated atoms, packing fraction, radius ratio, atoms per
// cell; the distance dist_ato that every module comparing atoms by distance
// calls (neighbour search, polyhedra, bond labels); and the interplanar
// distance and reticular density that the plane commands show.
//
// Lengths are in the structure's own length unit (that of a, b, c), angles
// in degrees. Nothing here changes the crystal state; the commands only show
// their results (caption "Information") or their refusals (stop icon).
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// The menu's handler: 1701 distance, 1702 angle, 1703 packing fraction,
// 1704 R+/R-, 1705 atoms per cell, 1706 the symmetry of the crystal (module
// SYMETRIE), 1707 the X-ray powder pattern (DIFFRACTION_fenetre.h) (low 16
// bits of the command word); any other command does nothing.
void DoMesureChoice(PfParam wParam);

// Distance between atoms p1 and p2 of the atom table, from their reduced
// coordinates with the cell metric (a, b, c, Alpha, Beta, Gamma), so it holds
// for every lattice, oblique cells included.
float dist_ato(int p1, int p2);
// Length of the vector whose reduced components (fractions of a, b, c) are
// dxr, dyr, dzr, with the same cell metric: what dist_ato measures between
// two atoms, for any two positions of the crystal.
float dist_reduite(double dxr, double dyr, double dzr);

// Interplanar distance d(hkl) of the planes (h k l) of the current cell, from
// the general formula with the cell trigonometry and volume of the projection
// pipeline (calc_param_cartesien). The indices are taken as given: d(2 0 0) is
// half of d(1 0 0). Returns 0 for (0 0 0), which names no plane.
float dist_ret(int h, int k, int l);

// Reticular density of the planes parallel to (h k l): lattice nodes per unit
// area (inverse square of the length unit). The indices are reduced to
// coprime (h0 k0 l0); the lattice planes of that family lie d(h0 k0 l0) / m
// apart, m being the smallest positive whole number for which
// m (h0 x + k0 y + l0 z) is whole for every centring translation (x y z) of
// the lattice (mode_reseau); the density is the number of nodes per cell
// times that spacing over the cell volume. Returns 0 for (0 0 0).
float dens_ret(int h, int k, int l);

// Angle in degrees at atom p2 of the atoms p1, p2, p3, from their three
// distances (the cosine kept within [-1, 1] against rounding). Returns 1 and
// stores it in *angle, or 0 when p2 lies at the position of p1 or of p3: the
// angle is then not defined.
int calc_angle_ato(int p1, int p2, int p3, float* angle);

// Packing fraction (4 pi / 3) sum r3 / V over the atoms of the conventional
// cell (motif and centring copies), fictitious atoms left out; 0 while the
// cell has no volume.
float compacite();

// Atoms of the conventional cell (motif and centring copies) that are not
// fictitious.
int nb_atome_maille();

// Smallest over largest radius of the typed motif atoms (fictitious ones
// included); 0 when there is none.
float rapport_rayons();

// The commands. dodistance_ato and doangle_ato repeat designations (2 or 3
// atoms) and show each result until the user stops, then restore the
// picture; the others show one value.
void dodistance_ato();
void doangle_ato();
void aff_compacite();
void Rplus_sur_Rmoins();
void aff_nb_atome_maille();

// The result boxes of one designation: the distance of liste[1], liste[2]
// (message 3018); the angle at liste[2] of liste[1..3] (message 3019, or
// 3200 when it is not defined).
void aff_dist_ato(const std::int32_t* liste);
void angle_ato(const std::int32_t* liste);
