// A turn of the view as the user waits for it: the thumb of the drawing
// window's horizontal bar dragged with the mouse, from the move of the mouse
// to the end of the window's paint.
//
// How the whole path is timed: the program's real main window (opened as
// WinMain opens it, on Qt's offscreen platform with a 1920 x 1080 screen)
// shows a workload of charges_scene.h. The mouse is pressed on the thumb,
// then each turn is one move of the pressed mouse by PAS pixels along the
// bar, posted to the bar's widget (PfTestGlisserPoignee); the clock runs
// from the posting until the event loop has delivered the move (the bar's
// sliderMoved, the program's scroll handler: the angle, the thumb, the
// label, the redraw of the bitmap and its copy to the window) and has
// returned from the pass in which the toolkit painted the drawing window
// (its paintEvent, the bar's and the label's paints, the flush of the
// backing store): the driver counts the drawing window's paints and loops
// until one more has returned. Moves go one way then back, so the view
// turns between two angles.
//
// For each workload and rendering (normal, superior):
// - Tour: that turn, the program's drawing;
// - Peintre: the same turn with the bitmap drawn by plain QPainter (no
//   antialiasing): every shape through the toolkit's painter, then the same
//   copy and window paint;
// - Redessin: the program's redraw alone (Affichage(1)) in the same
//   window, without the toolkit: the rest of Tour is the path around it;
// - Limite: the pixel limit of the program's two frames (charges_scene.h:
//   one fill of what either frame covers plus one write per covered pixel,
//   in 16-byte SSE2 stores written with intrinsics, on one thread; the
//   program draws a redraw's bands, and copies the rows the window's paint
//   shows, on the drawing's team of threads).
// The tables give the medians and the minima of the repetitions (the
// minima are the least disturbed runs on a busy machine), the ratios
// turn / limit and turn / QPainter, and whether each target holds on the
// medians: scene and zoom within 3 times the limit in the superior
// rendering, 2 times in the normal one; grand and bloc under 16 ms and at
// most half of plain QPainter's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "CREATION.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"
#include "charges_scene.h"
#include "outils_banc.h"
#include "pilote_test.h"
#include "ressources_vitrane.h"

namespace {

// Pixels of a move of the mouse: a few degrees of the view on a bar of
// about 1,900 pixels for 361 positions.
constexpr int PAS = 12;

HSURF g_programme = nullptr;  // the program's bitmap
HSURF g_peintre = nullptr;    // the same size, drawn by plain QPainter

void ignorer(PfParam) {}

bool ouvrir_programme() {
    GestionnaireMenu fichier = RemplacerGestionnaire(MENU_FICHIER, nullptr);
    RemplacerGestionnaire(MENU_FICHIER, ignorer);  // the about box the creation posts
    const int ouverte = OuvrirApplication(nullptr);
    PfTestAttendre([] { return false; }, 200);
    RemplacerGestionnaire(MENU_FICHIER, fichier);
    if (!ouverte) return false;
    g_programme = hdcmem;
    g_peintre = PfTestSurfacePeintre(x2fen1, y2fen1);
    return true;
}

// The workload built and shown in the window, seen from (20, 30), the
// thumbs where the program places them.
void preparer(const Charge& charge, int mode, HSURF cible) {
    hdcmem = g_programme;
    initvar();
    DefinirCharge(charge, mode);
    zoom = 0;
    Affichage(1);
    AjouterLiaisonsCharge(charge);
    teta = 30;
    phi = 20;
    PlacerCurseurs();
    hdcmem = cible;
    if (cible != g_programme) PfChoisirPalette(cible, CurPal);
    drap_chang_vue = 1;
    Affichage(1);
    PfTestAttendre([] { return false; }, 50);
}

void mesurer_tour(benchmark::State& etat, const Charge& charge, int mode, HSURF cible) {
    preparer(charge, mode, cible);
    if (!PfTestSaisirPoignee(hwnddraw, PF_BARRE_H)) {
        etat.SkipWithError("no thumb to press");
        return;
    }
    int sens = 1, tours = 0;
    const int teta0 = teta;
    for (auto _ : etat) {
        if (!PfTestGlisserPoignee(sens * PAS, hwnddraw)) {
            etat.SkipWithError("no paint after the move");
            break;
        }
        tours += teta != teta0 || sens < 0;
        sens = -sens;
    }
    PfTestLacherPoignee();
    if (tours != (int)etat.iterations()) etat.SkipWithError("a move did not turn the view");
    int nb = 0;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i) nb += atom[i].samaille <= nb_mail && atom[i].visi == 1;
    etat.counters["atomes"] = nb;
    etat.counters["traits"] = nb_liai;
    hdcmem = g_programme;
}

// The program's redraw alone in the same window (the angle changed as the
// drag changes it, Affichage(1) with its copy to the window), no toolkit
// event and no paint: what the whole path adds is Tour minus this.
void mesurer_redessin(benchmark::State& etat, const Charge& charge, int mode) {
    preparer(charge, mode, g_programme);
    const int teta0 = teta;
    for (auto _ : etat) {
        teta = teta == teta0 ? teta0 - 3 : teta0;
        drap_chang_vue = 1;
        Affichage(1);
    }
    PfTestAttendre([] { return false; }, 20);
}

std::vector<std::uint32_t> lire_bitmap() {
    std::vector<std::uint32_t> p((size_t)x2fen1 * y2fen1);
    for (int y = 0; y < y2fen1; ++y)
        for (int x = 0; x < x2fen1; ++x) p[(size_t)y * x2fen1 + x] = PfLirePixel(g_programme, x, y);
    return p;
}

void mesurer_limite(benchmark::State& etat, const Charge& charge, int mode) {
    preparer(charge, mode, g_programme);
    PfCouleur fond = 0;
    PfLirePalette(CurPal, couleurdufond, 1, &fond);
    // The two frames the turn goes between.
    PfTestSaisirPoignee(hwnddraw, PF_BARRE_H);
    PfTestGlisserPoignee(PAS, hwnddraw);
    const std::vector<std::uint32_t> avant = lire_bitmap();
    PfTestGlisserPoignee(-PAS, hwnddraw);
    PfTestLacherPoignee();
    LimitePixels limite(avant, lire_bitmap(), x2fen1, y2fen1, fond);
    for (auto _ : etat) {
        limite.ecrire(false);
        benchmark::DoNotOptimize(limite.image());
        benchmark::ClobberMemory();
    }
    etat.counters["couverts"] = (double)limite.pixels_couverts;
    etat.counters["region"] = (double)limite.pixels_region;
}

void enregistrer() {
    for (const Charge& ch : CHARGES)
        for (int mode = 1; mode <= 2; ++mode) {
            const Charge* c = &ch;
            auto ajouter = [&](const char* mesure, std::function<void(benchmark::State&)> f) {
                enregistrer_mesure(nom(mesure, ch, mode), std::move(f));
            };
            ajouter("Tour", [c, mode](benchmark::State& e) { mesurer_tour(e, *c, mode, g_programme); });
            ajouter("Peintre", [c, mode](benchmark::State& e) { mesurer_tour(e, *c, mode, g_peintre); });
            ajouter("Limite", [c, mode](benchmark::State& e) { mesurer_limite(e, *c, mode); });
            ajouter("Redessin", [c, mode](benchmark::State& e) { mesurer_redessin(e, *c, mode); });
        }
}

void tableau(const std::map<std::string, double>& m, const char* titre, bool cibles) {
    auto v = [&](const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? 0.0 : it->second;
    };
    auto q = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("\n%s: whole path of a turn (ms) and ratios\n", titre);
    std::printf("%-16s %8s %8s %8s %8s %9s %9s  %s\n", "", "tour", "redessin", "limite", "peintre", "t/limite",
                "t/peintre", cibles ? "target" : "");
    for (const Charge& ch : CHARGES)
        for (int mode = 1; mode <= 2; ++mode) {
            const double t = v(nom("Tour", ch, mode)), l = v(nom("Limite", ch, mode));
            const double p = v(nom("Peintre", ch, mode)), r = v(nom("Redessin", ch, mode));
            if (t == 0.0) continue;
            std::string cible;
            if (cibles && (l == 0.0 || p == 0.0)) {
                cible = "limit or QPainter not measured";
            } else if (cibles) {
                char texte[80];
                if (ch.grande) {
                    const bool tient = t < 16.0 && q(t, p) <= 0.5;
                    std::snprintf(texte, sizeof texte, "< 16 ms and <= 0.5 x peintre: %s", tient ? "holds" : "MISSED");
                } else {
                    const double k = mode == 2 ? 3.0 : 2.0;
                    std::snprintf(texte, sizeof texte, "<= %.0f x limite: %s", k, q(t, l) <= k ? "holds" : "MISSED");
                }
                cible = texte;
            }
            std::printf("%-16s %8.2f %8.2f %8.2f %8.2f %9.2f %9.2f  %s\n",
                        (std::string(ch.nom) + "/" + nom_mode(mode)).c_str(), t, r, l, p, q(t, l), q(t, p),
                        cible.c_str());
        }
}

}  // namespace

int main(int argc, char** argv) {
    // A screen of 1920 x 1080 for the offscreen platform, and settings and
    // data in a folder of the run's own.
    const std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / ("vitrane_banc_tour_" + std::to_string((long)::getpid()));
    std::filesystem::create_directories(dossier);
    const std::string ecran = (dossier / "ecran.json").string();
    std::ofstream(ecran) << R"({"screens": [{"name": "Banc", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                         << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ecran).c_str(), 1);
    setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
    setenv("XDG_DATA_HOME", dossier.c_str(), 1);
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!ouvrir_programme()) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    std::printf("drawing window %d x %d, bitmap %d x %d\n", l, h, (int)x2fen1, (int)y2fen1);
    enregistrer();
    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    tableau(rapport.medianes, "Medians", true);
    tableau(rapport.minima, "Minima", false);
    benchmark::Shutdown();
    PfTestReponseParDefaut(PF_IDNON);
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    std::filesystem::remove_all(dossier);
    return 0;
}
