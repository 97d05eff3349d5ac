// The structure the construction, projection and site benchmarks measure:
// cubic F with 15 typed atoms at general positions, 60 motif entries, 511
// atoms built over four cells (27 + 14 x 8 + 3 x 12 + 42 x 8).
#pragma once

#include <cstdio>

#include "CREATION.h"
#include "DECLAR.h"

// Sets the state of that structure, before its construction. The tables are
// allocated the first time.
inline void PreparerStructureBench() {
    static bool fait = false;
    if (!fait) {
        Allocations();
        fait = true;
    }
    initvar();
    n_res = RES_CUBIQUE_F;
    Set_Mode_Reseau(n_res);
    a = b = c = 5.64f;
    nbato_motif = 15;
    for (int i = 1; i <= nbato_motif; ++i) {
        motif[i] = smotif{};
        if (i > 1) {
            motif[i].xr = 0.031f * i;
            motif[i].yr = 0.043f * i;
            motif[i].zr = 0.057f * i;
        }
        motif[i].rayon = 0.5f;
        std::snprintf(motif[i].nat, sizeof motif[i].nat, "%s", "Na");
    }
    nb_mail = 4;
}
