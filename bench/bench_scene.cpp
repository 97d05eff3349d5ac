// Speed of the scene redraw on a 700-atom structure: a cubic F block of
// eight cells with a motif of several atoms, exploded, with the cell edges
// and added bonds, painted into the off-screen bitmap of a 1920 x 1080
// screen (3840 x 2000 pixels) and copied into a 1920 x 1000 drawing window.
// Three cases a user meets: a rebuild, a turn of the view (one scroll-bar
// step of drap_chang_vue) and a zoom step; each in the normal and in the
// superior rendering; and the two views built on it, the capture of a
// 36-frame animation and one redraw of the stereoscopic pair. Allocations
// per frame are counted through the global operator new (the drawing
// objects, one pen per atom or bond in the normal rendering, are among
// them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "CREATION.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "STEREO.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"
#include "ressources_vitrane.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int LARGEUR = 3840, HAUTEUR = 2000;

long proc_dessin(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    return PfProcParDefaut(fen, message, wParam, lParam);
}

int g_atomes = 0, g_liaisons = 0;

// Cubic F, a = 9: the node, ten atoms on the cell edges ((t, 0, 0) and its
// like: 50 atoms each with their centring copies) and four at general
// positions (32 each): 63 + 500 + 128 = 691 atoms; eight cells, exploded 2.
void preparer() {
    static bool fait = false;
    if (!fait) {
        Allocations();
        initvar();
        CreationPalette();
        InitPalette();
        InitBrushs();
        hdcmem = PfCreerSurfaceMemoire(LARGEUR, HAUTEUR);
        PfEnregistrerClasse("BancScene", proc_dessin, 0, nullptr);
        hwnddraw = PfCreerFenetre("BancScene", "Dessin", PF_STYLE_VISIBLE, 0, 0, 1920, 1000, nullptr, 0, 0);
        fait = true;
    }
    initvar();
    x1fen1 = y1fen1 = 0;
    x2fen1 = LARGEUR;
    y2fen1 = HAUTEUR;
    const PfPoint coins[5] = {{0, 0}, {LARGEUR, 0}, {LARGEUR, HAUTEUR}, {0, HAUTEUR}, {0, 0}};
    std::memcpy(cadrebitmap, coins, sizeof coins);
    n_res = RES_CUBIQUE_F;
    Set_Mode_Reseau(n_res);
    a = b = c = 9.0f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 15;
    motif[1] = smotif{0, 0.0f, 0.0f, 0.0f, 0.9f, "Na", 1};
    for (int i = 2; i <= 11; ++i) {
        const float t = 0.07f * (float)i;
        const int axe = i % 3;
        motif[i] = smotif{0, axe == 0 ? t : 0.0f, axe == 1 ? t : 0.0f, axe == 2 ? t : 0.0f,
                          0.4f + 0.05f * (float)(i % 4), "Cl", i % 7};
    }
    for (int i = 12; i <= 15; ++i)
        motif[i] = smotif{0, 0.11f * (float)(i - 10), 0.13f * (float)(i - 11), 0.17f * (float)(i - 11),
                          0.5f, "K", i % 8};
    nb_mail = 4;
    eclat = 2;
    type_aff = 'E';
    couleurdufond = 6;
    zoompos = 100;
    drap_saisie = 1;
    drap_nouv_struct = 1;
    Affichage(0);
    g_atomes = nb_atomax + raj_ato;
    // Added bonds: each atom to its first neighbours among the next ones,
    // as a coordination display would leave them (up to 300).
    raj_liai = 0;
    for (int i = 1; i <= g_atomes && raj_liai < 300; ++i)
        for (int j = i + 1; j <= g_atomes && raj_liai < 300; ++j) {
            const float ddx = atom[i].xc - atom[j].xc, ddy = atom[i].yc - atom[j].yc, ddz = atom[i].zc - atom[j].zc;
            if (ddx * ddx + ddy * ddy + ddz * ddz < 1.6f * 1.6f) {
                ++raj_liai;
                liai[raj_liai] = sliaison{i, j, (i + j) % 8, 0};
            }
        }
}

void mesurer(benchmark::State& etat, void (*preparer_image)()) {
    preparer();
    moderepresentation = (int)etat.range(0);
    Affichage(1);
    long allocations = 0;
    for (auto _ : etat) {
        preparer_image();
        const long avant = g_allocations.load(std::memory_order_relaxed);
        Affichage(1);
        allocations += g_allocations.load(std::memory_order_relaxed) - avant;
        benchmark::DoNotOptimize(PfLirePixel(hdcmem, 0, 0));
    }
    g_liaisons = nb_liai;
    etat.counters["atomes"] = g_atomes;
    etat.counters["traits"] = g_liaisons;
    etat.counters["alloc/image"] = (double)allocations / (double)etat.iterations();
    etat.SetLabel(moderepresentation == 2 ? "rendu superieur" : "rendu normal");
}

void BM_Reconstruction(benchmark::State& etat) {
    mesurer(etat, [] { drap_nouv_struct = 1; });
}
void BM_TourDeVue(benchmark::State& etat) {
    mesurer(etat, [] {
        teta = (teta + 1) % 360;
        drap_chang_vue = 1;
    });
}
void BM_PasDeZoom(benchmark::State& etat) {
    mesurer(etat, [] {
        zoompos = zoompos == 100 ? 105 : 100;
        zoom = (std::int32_t)((float)zoompos * rapport);
        drap_chang_zoom = 1;
    });
}

// The capture of an animation: 36 frames (10 degrees each) rendered and
// copied into their own surfaces, with the progress window, in the superior
// rendering; the frames are released after each capture.
void BM_CaptureAnimation(benchmark::State& etat) {
    preparer();
    moderepresentation = 2;
    Affichage(1);
    nbimages = 36;
    anglerotation = 360;
    int images = 0;
    for (auto _ : etat) {
        images = CaptureImages();
        LibererImages();
    }
    etat.counters["images"] = images;
    etat.counters["pixels/image"] = (double)tailleX * tailleY;
    etat.counters["atomes"] = g_atomes;
}

// One redraw of the stereoscopic view: both eyes projected, sorted and
// painted at half width, then composed (superior rendering).
void BM_RedessinStereo(benchmark::State& etat) {
    preparer();
    moderepresentation = 2;
    couleurdufond = 8;
    Affichage(1);
    drap_stereo = 1;
    NormalAStereo();
    for (auto _ : etat) {
        Affichage(1);
        benchmark::DoNotOptimize(PfLirePixel(hdcmem, 0, 0));
    }
    StereoANormal();
    etat.counters["atomes"] = g_atomes;
}

BENCHMARK(BM_CaptureAnimation)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RedessinStereo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Reconstruction)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TourDeVue)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PasDeZoom)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
