// What the benchmarks of the drawing share: the names of their measures,
// the number of repetitions, their registration, and a report that keeps
// each measure's median and minimum (milliseconds) for the tables they
// print after the runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "charges_scene.h"

// Keeps the median and the minimum of each benchmark (a single run is both).
class RapportMedianes : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianes, minima;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& n = r.run_name.function_name;
            if (r.aggregate_name == "median") medianes[n] = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "min") minima[n] = r.GetAdjustedRealTime();
            else if (r.aggregate_name.empty() && r.repetitions <= 1) medianes[n] = minima[n] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

inline const char* nom_mode(int mode) { return mode == 2 ? "superieur" : "normal"; }

// "Tour/scene/normal": a measure of a workload in a rendering.
inline std::string nom(const char* mesure, const Charge& charge, int mode) {
    return std::string(mesure) + "/" + charge.nom + "/" + nom_mode(mode);
}

// Repetitions of each measure: 5, or VITRANE_BANC_REPETITIONS on a busy
// machine.
inline int repetitions() {
    const char* e = std::getenv("VITRANE_BANC_REPETITIONS");
    const int n = e ? std::atoi(e) : 0;
    return n > 0 ? n : 5;
}

inline double minimum(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// Registers a measure of a workload: in milliseconds, repetitions() times,
// reported as its median and minimum (for RapportMedianes).
inline void enregistrer_mesure(const std::string& nom_mesure, std::function<void(benchmark::State&)> f) {
    benchmark::RegisterBenchmark(nom_mesure.c_str(), std::move(f))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions())
        ->ComputeStatistics("min", minimum)
        ->ReportAggregatesOnly(true);
}
