// Measurements on the current structure (menu "&Mesures"): distances and
// angles between designated atoms, packing fraction, radius ratio, atoms per
// cell; and the distance dist_ato that every module comparing atoms by
// distance calls (neighbour search, polyhedra, bond labels).
//
// Lengths are in the structure's own length unit (that of a, b, c).
#pragma once

#include "DECLAR.h"

// Distance between atoms p1 and p2 of the atom table, from their reduced
// coordinates with the cell metric (a, b, c, Alpha, Beta, Gamma), so it holds
// for every lattice, oblique cells included.
float dist_ato(int p1, int p2);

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
