// Speed of the scene redraw alone (the program's Affichage), against two
// yardsticks measured in the same run. What a user waits for, the whole
// path of a turn through the toolkit to the end of the window's paint, is
// timed by bench_tour.
//
// The workloads of charges_scene.h ("scene", "zoom", "grand", "bloc"),
// painted into the off-screen bitmap of a 1920 x 1080 screen (3840 x 2000
// pixels) and copied into a 1920 x 1000 drawing window; also the opening of
// the files of "grand" and "bloc" (OuvertureGrand, OuvertureBloc: read,
// built, drawn).
// Each in the normal and the superior rendering:
// - Tour: a turn of the view (one scroll-bar step of drap_chang_vue), the
//   program's redraw alone (Affichage(1));
// - Reconstruction and PasDeZoom: a rebuild and a zoom step;
// - Peintre: the same turn with every shape drawn by plain QPainter (no
//   antialiasing) into an image of the same size;
// - Limite: what no redraw can beat, on the pixels of two successive frames
//   of the turn: filling the changed region (the pixels that either frame
//   covers) with the background, then writing each covered pixel of the new
//   frame once (each run of covered pixels in one colour: the writes, not
//   the colours, cost);
// - LimitePleine: the same with the whole bitmap filled.
// And the two views built on the redraw, on the first workload in the
// superior rendering: the capture of a 36-frame animation (frames rendered
// and copied into their own surfaces with the progress window, released
// after each capture) and one redraw of the stereoscopic pair (both eyes
// projected, sorted and painted at half width, then composed).
// The tables printed at the end give the medians (then the minima, less
// disturbed by other work on the machine) and the ratios of a turn
// to the limit and to plain QPainter, and of a rebuild and a zoom step to a
// turn. Allocations per frame are counted through the global operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "BLOC.h"
#include "CREATION.h"
#include "Gesfic3.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "REPRESEN.h"
#include "STEREO.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"
#include "ressources_vitrane.h"
#include "charges_scene.h"
#include "outils_banc.h"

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

HSURF g_trame = nullptr;    // the program's bitmap
HSURF g_peintre = nullptr;  // the same size, drawn by plain QPainter
int g_zoompos = 100;        // the workload's zoom position, which a zoom step leaves and comes back to

// The workload drawn into the benchmark's bitmap, its added bonds made,
// seen from (20, 30).
void preparer(const Charge& charge, int mode) {
    static bool fait = false;
    if (!fait) {
        Allocations();
        initvar();
        CreationPalette();
        InitPalette();
        InitBrushs();
        g_trame = PfCreerSurfaceMemoire(LARGEUR, HAUTEUR);
        g_peintre = PfTestSurfacePeintre(LARGEUR, HAUTEUR);
        PfEnregistrerClasse("BancScene", proc_dessin, 0, nullptr);
        hwnddraw = PfCreerFenetre("BancScene", "Dessin", PF_STYLE_VISIBLE, 0, 0, 1920, 1000, nullptr, 0, 0);
        fait = true;
    }
    hdcmem = g_trame;
    initvar();
    DefinirTrame(LARGEUR, HAUTEUR);
    DefinirCharge(charge, mode);
    g_zoompos = charge.zoompos;
    Affichage(0);
    AjouterLiaisonsCharge(charge);
    teta = 30;
    phi = 20;
    drap_chang_vue = 1;
    Affichage(1);
}

void tourner() {
    teta = teta == 30 ? 31 : 30;
    drap_chang_vue = 1;
}

void compteurs(benchmark::State& etat, long allocations) {
    int rayons = 0, nb = 0;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi == 1) {
            rayons += RayonPixels(i);
            ++nb;
        }
    etat.counters["atomes"] = nb;
    etat.counters["rayon"] = nb ? (double)rayons / nb : 0.0;
    etat.counters["traits"] = nb_liai;
    etat.counters["alloc/image"] = (double)allocations / (double)etat.iterations();
}

// One redraw per iteration, after `changer` set what a user's gesture sets.
void mesurer(benchmark::State& etat, const Charge& charge, int mode, HSURF cible, void (*changer)()) {
    preparer(charge, mode);
    hdcmem = cible;
    Affichage(1);
    long allocations = 0;
    for (auto _ : etat) {
        changer();
        const long avant = g_allocations.load(std::memory_order_relaxed);
        Affichage(1);
        allocations += g_allocations.load(std::memory_order_relaxed) - avant;
        benchmark::DoNotOptimize(PfLirePixel(hdcmem, 0, 0));
    }
    compteurs(etat, allocations);
    hdcmem = g_trame;
}

// The pixels of the bitmap after the redraw, row by row.
std::vector<std::uint32_t> lire_trame() {
    std::vector<std::uint32_t> p((size_t)LARGEUR * HAUTEUR);
    for (int y = 0; y < HAUTEUR; ++y)
        for (int x = 0; x < LARGEUR; ++x) p[(size_t)y * LARGEUR + x] = PfLirePixel(g_trame, x, y);
    return p;
}

void mesurer_limite(benchmark::State& etat, const Charge& charge, int mode, bool pleine) {
    preparer(charge, mode);
    PfCouleur fond = 0;
    PfLirePalette(CurPal, couleurdufond, 1, &fond);
    const std::vector<std::uint32_t> avant = lire_trame();
    tourner();
    Affichage(1);
    LimitePixels limite(avant, lire_trame(), LARGEUR, HAUTEUR, fond);
    for (auto _ : etat) {
        limite.ecrire(pleine);
        benchmark::DoNotOptimize(limite.image());
        benchmark::ClobberMemory();
    }
    etat.counters["couverts"] = (double)limite.pixels_couverts;
    etat.counters["region"] = (double)limite.pixels_region;
}

void mesurer_animation(benchmark::State& etat) {
    preparer(CHARGES[0], 2);
    nbimages = 36;
    anglerotation = 360;
    int images = 0;
    for (auto _ : etat) {
        images = CaptureImages();
        LibererImages();
    }
    etat.counters["images"] = images;
    etat.counters["pixels/image"] = (double)tailleX * tailleY;
}

void mesurer_stereo(benchmark::State& etat) {
    preparer(CHARGES[0], 2);
    couleurdufond = 8;
    Affichage(1);
    drap_stereo = 1;
    NormalAStereo();
    for (auto _ : etat) {
        Affichage(1);
        benchmark::DoNotOptimize(PfLirePixel(hdcmem, 0, 0));
    }
    StereoANormal();
}

// Opening the file of the largest block: the file read, the structure
// built, projected, sorted and drawn (what a user waits for after Ouvrir).
void mesurer_ouverture(benchmark::State& etat, const Charge& charge) {
    preparer(charge, 2);
    const std::string chemin = "/tmp/vitrane_banc_" + std::to_string((long)::getpid()) + ".TXT";
    EcrireStructure(chemin.c_str());
    int lu = 0;
    for (auto _ : etat) {
        lu = LireStructure(chemin.c_str());
        drap_nouv_struct = 1;
        Affichage(1);
    }
    std::remove(chemin.c_str());
    etat.counters["atomes"] = nb_atomax + raj_ato;
    etat.counters["lu"] = lu;
}

// The change of block a user makes in the cells dialog on the "bloc"
// structure: 3 x 3 x 3 cells to 2 x 2 x 2 and back (each a rebuild, the
// atoms named kept, and a redraw); the time is that of one change.
void mesurer_changement_bloc(benchmark::State& etat) {
    preparer(CHARGES[3], 2);
    bool grand = true;
    for (auto _ : etat) {
        grand = !grand;
        ChangerDeBloc(grand ? Bloc{3, 3, 3} : Bloc{2, 2, 2});
        benchmark::DoNotOptimize(PfLirePixel(hdcmem, 0, 0));
    }
    etat.counters["atomes"] = nb_atomax;
}

void enregistrer() {
    benchmark::RegisterBenchmark("CaptureAnimation36", mesurer_animation)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("OuvertureGrand", [](benchmark::State& e) { mesurer_ouverture(e, CHARGES[2]); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("OuvertureBloc", [](benchmark::State& e) { mesurer_ouverture(e, CHARGES[3]); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ChangementBloc", mesurer_changement_bloc)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("RedessinStereo", mesurer_stereo)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    for (const Charge& ch : CHARGES)
        for (int mode = 1; mode <= 2; ++mode) {
            const Charge* c = &ch;
            auto ajouter = [&](const char* mesure, std::function<void(benchmark::State&)> f) {
                enregistrer_mesure(nom(mesure, ch, mode), std::move(f));
            };
            ajouter("Tour", [c, mode](benchmark::State& e) { mesurer(e, *c, mode, g_trame, tourner); });
            ajouter("Peintre", [c, mode](benchmark::State& e) { mesurer(e, *c, mode, g_peintre, tourner); });
            ajouter("Limite", [c, mode](benchmark::State& e) { mesurer_limite(e, *c, mode, false); });
            ajouter("LimitePleine", [c, mode](benchmark::State& e) { mesurer_limite(e, *c, mode, true); });
            ajouter("Reconstruction",
                    [c, mode](benchmark::State& e) { mesurer(e, *c, mode, g_trame, [] { drap_nouv_struct = 1; }); });
            ajouter("PasDeZoom", [c, mode](benchmark::State& e) {
                mesurer(e, *c, mode, g_trame, [] {
                    zoompos = zoompos == g_zoompos ? g_zoompos + 5 : g_zoompos;
                    zoom = (std::int32_t)((float)zoompos * rapport);
                    drap_chang_zoom = 1;
                });
            });
        }
}

void tableau(const std::map<std::string, double>& m, const char* titre, bool vues) {
    auto v = [&](const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? 0.0 : it->second;
    };
    auto q = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("\n%s (ms) and ratios\n", titre);
    std::printf("%-16s %7s %7s %7s %7s %9s %9s %9s %9s %9s\n", "", "tour", "limite", "peintre", "pleine",
                "t/limite", "t/peintre", "t/pleine", "recon/t", "zoom/t");
    for (const Charge& ch : CHARGES)
        for (int mode = 1; mode <= 2; ++mode) {
            const double t = v(nom("Tour", ch, mode)), l = v(nom("Limite", ch, mode));
            const double p = v(nom("Peintre", ch, mode)), lp = v(nom("LimitePleine", ch, mode));
            const double r = v(nom("Reconstruction", ch, mode)), z = v(nom("PasDeZoom", ch, mode));
            std::printf("%-16s %7.2f %7.2f %7.2f %7.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n",
                        (std::string(ch.nom) + "/" + nom_mode(mode)).c_str(), t, l, p, lp, q(t, l), q(t, p),
                        q(t, lp), q(r, t), q(z, t));
        }
    if (vues)
        std::printf("36-frame animation capture %.2f ms, stereo redraw %.2f ms (scene, superior rendering)\n",
                v("CaptureAnimation36"), v("RedessinStereo"));
    if (vues)
        std::printf("opening: 20,031-atom block %.2f ms, 20,017-atom 3 x 3 x 3 block %.2f ms; "
                    "change of block 3 x 3 x 3 <-> 2 x 2 x 2 %.2f ms\n",
                    v("OuvertureGrand"), v("OuvertureBloc"), v("ChangementBloc"));
}

}  // namespace

int main(int argc, char** argv) {
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    enregistrer();
    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    tableau(rapport.medianes, "Medians", true);
    tableau(rapport.minima, "Minima (the least disturbed runs on a busy machine)", false);
    benchmark::Shutdown();
    return 0;
}
