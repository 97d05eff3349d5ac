// The crystallographic core (CRISTAL.h) applied to the current structure:
// its cell and lattice read from the shared state (a, b, c, Alpha, Beta,
// Gamma, mode_reseau), and the reduced positions of the atom list. The only
// part of the core that reads the shared state; it writes nothing.
#pragma once

#include "CRISTAL.h"

// The cell of the current structure. The value is kept between calls and
// made again only when a parameter changed, so that loops may call it.
const Maille& MailleCourante();
// The lattice of the current structure: that cell with mode_reseau.
Reseau ReseauCourant();
// Reduced position of atom i of the atom list (no check of i).
PositionReduite PositionAtome(int i);
