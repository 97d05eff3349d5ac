// The lattice nodes of the conventional cell of each of the fourteen
// lattices, counted by hand for the tests (never taken from the program's
// centring table): 1 for a primitive cell (the rhombohedral one included),
// 2 for a body-centred or a one-face-centred cell, 4 for an all-face-centred one.
#pragma once

#include "CREATION.h"

inline int NoeudsParMaille(int n_res) {
    switch (n_res) {
        case RES_CUBIQUE_I: case RES_QUADRATIQUE_I: case RES_ORTHORHOMBIQUE_I:
        case RES_ORTHORHOMBIQUE_C: case RES_MONOCLINIQUE_C:
            return 2;
        case RES_CUBIQUE_F: case RES_ORTHORHOMBIQUE_F:
            return 4;
        default:
            return 1;
    }
}
