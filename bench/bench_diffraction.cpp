// The powder pattern over 5-120 degrees with Cu K-alpha1 (target: under
// 100 ms): the benchmarks' structure (cubic F, 15 typed atoms, 60 motif
// entries), and the largest the program holds, 59 typed atoms at general
// positions in a triclinic cell of 40 angstroms, near the number of
// reflections a pattern may have (NB_MAX_REFLEXIONS).
#include <benchmark/benchmark.h>

#include "DIFFRACTION.h"

namespace {

CristalDiffraction cristal(const Maille& m, char centrage, int holoedrie, int atomes) {
    CristalDiffraction c;
    c.maille = m;
    c.centrage = centrage;
    c.holoedrie = holoedrie;
    const int elements[] = {8, 11, 14, 17, 22, 26, 29, 38, 56};
    for (int i = 0; i < atomes; ++i)
        c.atomes.push_back({0.031 * i - (int)(0.031 * i), 0.043 * i - (int)(0.043 * i), 0.057 * i - (int)(0.057 * i),
                            elements[i % 9]});
    return c;
}

void mesurer(benchmark::State& etat, const CristalDiffraction& c) {
    DiagrammeDiffraction d;
    for (auto _ : etat) {
        const int r = CalculerDiagramme(c, ConditionsDiffraction(), &d);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(d.raies.data());
    }
    etat.counters["raies"] = (double)d.raies.size();
    etat.counters["extinctions"] = (double)d.extinctions.size();
}

void BM_diagramme_structure_bench(benchmark::State& etat) {
    mesurer(etat, cristal(Maille(5.64, 5.64, 5.64, 90, 90, 90), 'F', HOLOEDRIE_CUBIQUE, 15));
}
BENCHMARK(BM_diagramme_structure_bench)->Unit(benchmark::kMillisecond);

void BM_diagramme_plus_grande_structure(benchmark::State& etat) {
    mesurer(etat, cristal(Maille(40, 40, 40, 80, 85, 95), 'P', HOLOEDRIE_TRICLINIQUE, 59));
}
BENCHMARK(BM_diagramme_plus_grande_structure)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
