// Speed of the construction and of the per-frame projection: every rotation
// step and animation frame reprojects, rescales and resorts up to 700 atoms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "CREATION.h"
#include "DECLAR.h"
#include "VISU2.h"

namespace {

// Cubic F with 15 typed atoms at general positions: 27 + 14 x 8 + 3 x 12 +
// 42 x 8 = 511 atoms, 60 motif entries.
void preparer() {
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
    x2fen1 = 2732;
    y2fen1 = 1460;
    nb_mail = 4;
    zoom = 90;
}

void BM_construit_struct(benchmark::State& etat) {
    preparer();
    for (auto _ : etat) {
        nb_atomax = construit_struct();
        benchmark::DoNotOptimize(nb_atomax);
    }
    etat.counters["atomes"] = nb_atomax;
}
BENCHMARK(BM_construit_struct);

// One rotation step: reproject, pixels, depth order.
void BM_image_tournee(benchmark::State& etat) {
    preparer();
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    CentrerMailles(0);
    for (auto _ : etat) {
        phi = (phi + 5) % 360;
        maj_coord_projec();
        maj_coord_ecran();
        maj_rang();
        benchmark::DoNotOptimize(rang[1]);
    }
    etat.counters["atomes"] = nb_atomax;
}
BENCHMARK(BM_image_tournee);

}  // namespace

BENCHMARK_MAIN();
