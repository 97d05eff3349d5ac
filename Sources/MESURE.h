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
