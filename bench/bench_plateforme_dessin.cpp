// Drawing speed of the platform layer on the scene the program redraws at
// every scroll step: several hundred shaded spheres into the off-screen
// bitmap (twice a 1920 x 1000 screen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "plateforme.h"

namespace {

// The off-screen bitmap is 3840 x 2000; the copy benchmark derives its window size and source
// corner from these two values by halving and quartering.
constexpr int LARGEUR = 3840, HAUTEUR = 2000;
constexpr int SPHERES = 700, RAYON = 40;

struct Scene {
    HSURF bitmap = nullptr;
    HPALETTE palette = nullptr;
    HBROSSE brosses[28] = {};
    HCRAYON contour = nullptr;
    std::vector<PfPoint> centres;

    Scene() {
        // Base colour then 27 darker shades, as the program's palette.
        PfCouleur entrees[256] = {};
        // The last shade, j = 27, is (120, 47, 120), so no component leaves 0..255; entries 28 to
        // 255 stay zero.
        for (int j = 0; j < 28; ++j) entrees[j] = PF_RGB(255 - 5 * j, 128 - 3 * j, 255 - 5 * j);
        palette = PfCreerPalette(entrees);
        for (int j = 0; j < 28; ++j) brosses[j] = PfCreerBrosse(PF_INDEX_PALETTE(j));
        contour = PfCreerCrayon(PF_INDEX_PALETTE(1));
        bitmap = PfCreerSurfaceMemoire(LARGEUR, HAUTEUR);
        PfChoisirPalette(bitmap, palette);
        // The fixed seed gives the same centres on each run, which keeps timings comparable.
        // Unsigned arithmetic wraps by definition, and the shift by 8 drops the generator's low
        // bits, which repeat with short periods.
        unsigned graine = 12345;
        for (int i = 0; i < SPHERES; ++i) {
            graine = graine * 1103515245u + 12345u;
            int x = (int)((graine >> 8) % LARGEUR);
            graine = graine * 1103515245u + 12345u;
            int y = (int)((graine >> 8) % HAUTEUR);
            centres.push_back({x, y});
        }
    }
    ~Scene() {
        PfDetruireSurface(bitmap);
        for (HBROSSE b : brosses) PfDetruireObjet(b);
        PfDetruireObjet(contour);
        PfDetruireObjet(palette);
    }
};

Scene& scene() {
    // Built on the first call, so after main has started the platform, then shared. Each benchmark
    // calls it before its loop, which keeps the construction out of the timings.
    static Scene s;
    return s;
}

// Superior rendering: 28 concentric discs, darkest outside, no outline.
void BM_SpheresOmbrees(benchmark::State& etat) {
    Scene& s = scene();
    HCRAYON ancien_crayon = PfChoisirCrayon(s.bitmap, PfCrayonNul());
    HBROSSE ancienne_brosse = PfChoisirBrosse(s.bitmap, s.brosses[0]);
    for (auto _ : etat) {
        PfRemplir(s.bitmap, 0, 0, LARGEUR, HAUTEUR, PF_REMPLIR_BLANC);
        for (const PfPoint& c : s.centres)
            for (int i = 27; i >= 0; --i) {
                // Integer radius from 40 at i = 27, through 20 at i = 13, down to 1 at i = 0. The
                // largest disc must come first, or it would cover the smaller ones.
                int r = ((i + 1) * RAYON) / 28;
                PfChoisirBrosse(s.bitmap, s.brosses[i]);
                PfEllipse(s.bitmap, c.x - r, c.y - r, c.x + r, c.y + r);
            }
        benchmark::DoNotOptimize(PfLirePixel(s.bitmap, 0, 0));
    }
    // The bitmap outlives this benchmark, so it gets back the pen and brush it had before.
    PfChoisirCrayon(s.bitmap, ancien_crayon);
    PfChoisirBrosse(s.bitmap, ancienne_brosse);
    // The rate is 700 times the iteration count, divided by the measured time.
    etat.counters["spheres/s"] = benchmark::Counter((double)SPHERES, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SpheresOmbrees)->Unit(benchmark::kMillisecond);

// Normal rendering: one outlined disc and 13 highlight arcs.
void BM_SpheresNormales(benchmark::State& etat) {
    Scene& s = scene();
    HCRAYON ancien_crayon = PfChoisirCrayon(s.bitmap, s.contour);
    HBROSSE ancienne_brosse = PfChoisirBrosse(s.bitmap, s.brosses[17]);
    for (auto _ : etat) {
        PfRemplir(s.bitmap, 0, 0, LARGEUR, HAUTEUR, PF_REMPLIR_BLANC);
        for (const PfPoint& c : s.centres) {
            PfEllipse(s.bitmap, c.x - RAYON, c.y - RAYON, c.x + RAYON, c.y + RAYON);
            for (int i = 1; i <= 13; ++i) {
                // At i = 1, r is 38 and off 2.66; at i = 13, r is 19 and off 17.29. As off nears
                // r, both end points close in on the upper-right diagonal, so the arcs shorten as
                // they move inwards.
                int r = (int)(RAYON * (1 - 0.04 * i));
                double off = 0.07 * i * r;
                PfArc(s.bitmap, c.x - r, c.y - r, c.x + r, c.y + r, c.x + r, (int)(c.y - off),
                      (int)(c.x + off), c.y - r);
            }
        }
        benchmark::DoNotOptimize(PfLirePixel(s.bitmap, 0, 0));
    }
    PfChoisirCrayon(s.bitmap, ancien_crayon);
    PfChoisirBrosse(s.bitmap, ancienne_brosse);
}
BENCHMARK(BM_SpheresNormales)->Unit(benchmark::kMillisecond);

// The copy of the shown region into a window-sized surface.
void BM_CopieRegionVisible(benchmark::State& etat) {
    Scene& s = scene();
    HSURF fenetre = PfCreerSurfaceMemoire(LARGEUR / 2, HAUTEUR / 2);
    for (auto _ : etat) {
        // Copies the central 1920 x 1000 pixels, from (960, 500) up to (2880, 1500).
        PfCopierBloc(fenetre, 0, 0, LARGEUR / 2, HAUTEUR / 2, s.bitmap, LARGEUR / 4, HAUTEUR / 4, PF_COPIE);
        benchmark::DoNotOptimize(PfLirePixel(fenetre, 0, 0));
    }
    PfDetruireSurface(fenetre);
}
BENCHMARK(BM_CopieRegionVisible)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Memory surfaces need no display; the platform still starts as the
    // program's does.
    if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Comes after setenv because Qt reads QT_QPA_PLATFORM when its application starts; the final 0
    // keeps a value that is already set.
    PfDemarrer(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
