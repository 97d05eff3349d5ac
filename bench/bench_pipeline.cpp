// Speed of the construction and of the per-frame projection: every rotation
// step and animation frame reprojects, rescales and resorts up to 700 atoms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "CREATION.h"
#include "DECLAR.h"
#include "VISU2.h"
#include "structure_bench.h"

namespace {

// The benchmarks' structure, on a bitmap of a 1366 x 768 screen.
void preparer() {
    PreparerStructureBench();
    x2fen1 = 2732;
    y2fen1 = 1460;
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
