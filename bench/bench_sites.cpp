// Speed of the neighbour search of the coordination sites: a shell search
// walks the lattice translates of every motif entry around the centre, and
// the site display asks every atom against every site at each frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "CREATION.h"
#include "DECLAR.h"
#include "SITE3.h"
#include "VISU2.h"
#include "structure_bench.h"

namespace {

// The benchmarks' structure, built.
void preparer() {
    PreparerStructureBench();
    nb_atomax = construit_struct();
    maj_coord_cartesien();
}

// Shells 1, 2, 3 of an atom and its neighbour list.
void BM_cherche_voisins(benchmark::State& etat) {
    preparer();
    const int kind = (int)etat.range(0);
    for (auto _ : etat) {
        cherche_voisins(kind, 100, 0.0f);
        benchmark::DoNotOptimize(nb_voisins);
    }
    etat.counters["voisins"] = nb_voisins_ref;
}
BENCHMARK(BM_cherche_voisins)->Arg(1)->Arg(2)->Arg(3);

// Every place within a distance (below the 150 that would ask for a message).
void BM_voisins_a_distance(benchmark::State& etat) {
    preparer();
    for (auto _ : etat) {
        dist_centre = 0.0f;
        cherche_voisins_ref(4, 100, (float)etat.range(0));
        benchmark::DoNotOptimize(nb_voisins_ref);
    }
    etat.counters["voisins"] = nb_voisins_ref;
}
BENCHMARK(BM_voisins_a_distance)->Arg(2)->Arg(4);

// The site filter of one frame: every atom against 59 sites.
void BM_filtre_sites(benchmark::State& etat) {
    preparer();
    nb_site = NB_MAX_SITE;
    for (int s = 1; s <= nb_site; ++s) site[s] = ssite{5 * s, 1, 3.99f, 1, 0};
    for (auto _ : etat) {
        int montres = 0;
        for (int i = 1; i <= nb_atomax; ++i)
            for (int s = 1; s <= nb_site; ++s)
                if (site[s].centre == i || parmi_voisins(site[s].centre, i, site[s].dist_centre, site[s].tolerance)) {
                    ++montres;
                    break;
                }
        benchmark::DoNotOptimize(montres);
    }
}
BENCHMARK(BM_filtre_sites);

}  // namespace

BENCHMARK_MAIN();
