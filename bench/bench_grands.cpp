// Costs per atom of the user's commands on a small and on a large block.
//
// Blocks of the same kind of crystal, at the same density
// (about 10 cubic length units per motif position, so that a shell of
// neighbours holds about as many atoms in each): eight cells of a cubic F cell of 21 typed
// atoms (84 positions with their centring copies, about 700 atoms in the
// block), eight of one of 625 typed atoms (2,500 positions, about 20,000 atoms);
// and a third, 3 x 3 x 3 cells of a cubic P cell of 740 atoms (about
// 20,000 atoms), as the cells dialog builds it.
// Each block is exploded, with its cell edges and one added bond per atom
// (each atom to its nearest neighbour among the next ones), as after a
// session of coordination displays. For each block:
// - Ouverture: the file read, the structure built, projected, sorted and
//   drawn (what a user waits for after Ouvrir); OuvertureEffaces: the same
//   with every third atom erased; OuvertureSites: the File menu's opening
//   of the file with 96 sites (their neighbour distances searched again);
// - Voisins/1 .. /3: the first, second and third shell of neighbours of an
//   atom (the search of the coordination command);
// - SitesEquivalents: the polyhedra of every displayed centre of one motif
//   atom (the search around each centre, the bonds added, the redraw);
// - TourSites: a turn while only the sites are shown (the polyhedra of
//   every centre of three motif atoms);
// - Famille: a family of lattice planes (1 1 1) computed and drawn;
// - Capture: a 36-frame animation captured and released;
// - AnalyseCif: the reading and checks of the CIF import of the block's
//   cell in P 1 (2,499 atoms at most);
// - ImportCif: the whole import of that file (read, checked, typed from
//   the database, the checks of a typed structure, built and drawn);
// - Historique: the text of the structure file the undo history takes
//   before each command.
// The table at the end gives the medians per atom (microseconds per atom)
// and the ratio of the large block to the small one, and the largest
// resident memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BLOC.h"
#include "CIF.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "IMAGE.h"
#include "NATURES.h"
#include "outils_banc.h"
#include "PLAN2.h"
#include "SITE3.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"
#include "ressources_vitrane.h"

namespace {

constexpr int LARGEUR = 3840, HAUTEUR = 2000;
constexpr double VOLUME_PAR_POSITION = 10.0;  // cubic length units

long proc_dessin(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    return PfProcParDefaut(fen, message, wParam, lParam);
}

struct Taille {
    const char* nom;
    int reseau;  // cubic F or P
    int saisis;  // typed atoms of the motif
    Bloc cellules;   // cells shown
};
const Taille TAILLES[3] = {{"petit", RES_CUBIQUE_F, 21, {2, 2, 2}},
                           {"grand", RES_CUBIQUE_F, 625, {2, 2, 2}},
                           {"bloc", RES_CUBIQUE_P, 740, {3, 3, 3}}};
int positions(const Taille& t) { return t.reseau == RES_CUBIQUE_F ? 4 * t.saisis : t.saisis; }

HSURF g_trame = nullptr;

double frac(double v) { return v - std::floor(v); }

// The block's structure built, projected and drawn, with its added bonds.
void preparer(const Taille& taille) {
    static bool fait = false;
    if (!fait) {
        Allocations();
        initvar();
        CreationPalette();
        InitPalette();
        InitBrushs();
        g_trame = PfCreerSurfaceMemoire(LARGEUR, HAUTEUR);
        PfEnregistrerClasse("BancGrands", proc_dessin, 0, nullptr);
        hwnddraw = PfCreerFenetre("BancGrands", "Dessin", PF_STYLE_VISIBLE, 0, 0, 1920, 1000, nullptr, 0, 0);
        fait = true;
    }
    LibererImages();
    hdcmem = g_trame;
    initvar();
    DefinirTrame(LARGEUR, HAUTEUR);
    n_res = taille.reseau;
    Set_Mode_Reseau(n_res);
    a = b = c = (float)std::cbrt(VOLUME_PAR_POSITION * positions(taille));
    Alpha = Beta = Gamma = 90;
    nbato_motif = taille.saisis;
    motif[1] = smotif{0, 0.0, 0.0, 0.0, 0.6f, "Na", 1};
    // Irrational steps: no symmetry, no two positions at one place.
    for (int i = 2; i <= nbato_motif; ++i) {
        motif[i] = smotif{0, frac(i * 0.6180339887), frac(i * 0.4142135624), frac(i * 0.7320508076),
                          0.4f + 0.05f * (float)(i % 4), "O", i % 7};
        if (i % 2 == 0) std::strcpy(motif[i].nat, "Si");
    }
    PoserBloc(taille.cellules);
    eclat = 2;
    type_aff = 'E';
    couleurdufond = 6;
    zoompos = 100;
    moderepresentation = 2;
    drap_saisie = 1;
    drap_nouv_struct = 1;
    Affichage(0);
    // One added bond per atom: to its nearest neighbour among the next ones
    // within 2.5 (found through a grid of cubes, so that the preparation of
    // the large block stays short).
    const int n = nb_atomax + raj_ato;
    const float pas = 2.5f;
    std::map<std::array<int, 3>, std::vector<int>> grille;
    auto cube = [&](int i) {
        return std::array<int, 3>{(int)std::floor(atom[i].xc / pas), (int)std::floor(atom[i].yc / pas),
                                  (int)std::floor(atom[i].zc / pas)};
    };
    for (int i = 1; i <= n; ++i) grille[cube(i)].push_back(i);
    raj_liai = 0;
    for (int i = 1; i <= n; ++i) {
        const auto q = cube(i);
        int meilleur = 0;
        float dmin = pas * pas;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = grille.find({q[0] + dx, q[1] + dy, q[2] + dz});
                    if (it == grille.end()) continue;
                    for (int j : it->second) {
                        if (j <= i) continue;
                        const float ex = atom[i].xc - atom[j].xc, ey = atom[i].yc - atom[j].yc,
                                    ez = atom[i].zc - atom[j].zc;
                        const float d = ex * ex + ey * ey + ez * ez;
                        if (d < dmin) {
                            dmin = d;
                            meilleur = j;
                        }
                    }
                }
        if (meilleur) liai[++raj_liai] = sliaison{i, meilleur, (i + meilleur) % 8, 0};
    }
    teta = 30;
    phi = 20;
    drap_chang_vue = 1;
    Affichage(1);
}

int nb_atomes() { return nb_atomax + raj_ato; }

// An atom of the motif's first typed atom near the middle of the block.
int centre_du_bloc() {
    int meilleur = 0;
    double dmin = 1e30;
    for (int i = 1; i <= nb_atomax; ++i) {
        if (atom[i].typ != 2) continue;
        const double d = std::pow(atom[i].xr - 0.5, 2) + std::pow(atom[i].yr - 0.5, 2) + std::pow(atom[i].zr - 0.5, 2);
        if (d < dmin) {
            dmin = d;
            meilleur = i;
        }
    }
    return meilleur;
}

void par_atome(benchmark::State& etat, int atomes) {
    etat.counters["atomes"] = atomes;
}

void mesurer_ouverture(benchmark::State& etat, const Taille& taille, bool preparee = false) {
    if (!preparee) preparer(taille);
    const std::string chemin = "/tmp/vitrane_banc_grands_" + std::to_string((long)::getpid()) + ".TXT";
    EcrireStructure(chemin.c_str());
    int lu = 0;
    for (auto _ : etat) {
        lu = LireStructure(chemin.c_str());
        drap_nouv_struct = 1;
        Affichage(1);
    }
    std::remove(chemin.c_str());
    etat.counters["lu"] = lu;
    par_atome(etat, nb_atomes());
}

// The same with a third of the atoms erased (every third one), as a
// teacher leaves a layer shown.
void mesurer_ouverture_effaces(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    nb_invisi = 0;
    for (int i = 3; i <= nb_atomes() && nb_invisi < NB_MAX_INVISI; i += 3) {
        invisi[++nb_invisi] = i;
        atom[i].visi = 0;
    }
    mesurer_ouverture(etat, taille, true);
    etat.counters["effaces"] = nb_invisi;
}

// The polyhedra of every centre of three motif atoms, registered as sites.
void poser_sites() {
    mem_coul = 3;
    for (int typ = 2; typ <= 4; ++typ) {
        int centre = 0;
        for (int i = 1; i <= nb_atomax && !centre; ++i)
            if (atom[i].typ == typ && atom[i].samaille == 1) centre = i;
        inde[1] = centre;
        type_voisin = 1;
        cherche_voisins(1, centre, 0.0f);
        PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(PF_IDOK)});
        enveloppe_equivalent(nb_voisins);
    }
}

// The File menu's opening of the block's file with its sites (the
// polyhedra of every centre of three motif atoms): read, built, drawn, and
// the neighbour distance of each site found again by a search around its
// centre, the menu of the structure set.
void mesurer_ouverture_commande(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    poser_sites();
    const std::string chemin = "/tmp/vitrane_banc_grands_sites_" + std::to_string((long)::getpid()) + ".TXT";
    EcrireStructure(chemin.c_str());
    int lu = 0;
    for (auto _ : etat) lu = OuvrirStructure(chemin.c_str());
    std::remove(chemin.c_str());
    etat.counters["lu"] = lu;
    etat.counters["sites"] = nb_site;
    par_atome(etat, nb_atomes());
}

void mesurer_voisins(benchmark::State& etat, const Taille& taille, int couche) {
    preparer(taille);
    const int centre = centre_du_bloc();
    for (auto _ : etat) {
        cherche_voisins(couche, centre, 0.0f);
        benchmark::DoNotOptimize(nb_voisins);
    }
    etat.counters["voisins"] = nb_voisins;
    par_atome(etat, nb_atomes());
}

void mesurer_sites(benchmark::State& etat, const Taille& taille) {
    int sites = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        preparer(taille);
        inde[1] = centre_du_bloc();
        type_voisin = 1;
        cherche_voisins(1, inde[1], 0.0f);
        mem_coul = 3;
        PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(PF_IDOK)});
        etat.ResumeTiming();
        enveloppe_equivalent(nb_voisins);
        sites = nb_site;
    }
    etat.counters["sites"] = sites;
    par_atome(etat, nb_atomes());
}

// A turn while only the registered sites are shown (their centres and
// neighbours): the polyhedra of every centre of three motif atoms.
void mesurer_tour_sites(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    poser_sites();
    drap_site = 1;
    for (auto _ : etat) {
        teta = teta == 30 ? 31 : 30;
        drap_chang_vue = 1;
        Affichage(1);
    }
    drap_site = 0;
    etat.counters["sites"] = nb_site;
    par_atome(etat, nb_atomes());
}

void mesurer_famille(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    h = k = l = 1;
    int plans = 0;
    for (auto _ : etat) {
        montrer_famille();
        plans = nb_plan;
    }
    drap_fam_plan = 0;
    etat.counters["plans"] = plans;
    par_atome(etat, nb_atomes());
}

void mesurer_capture(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    nbimages = 36;
    anglerotation = 360;
    int images = 0;
    for (auto _ : etat) {
        images = CaptureImages();
        LibererImages();
    }
    etat.counters["images"] = images;
    etat.counters["pixels/image"] = (double)tailleX * tailleY;
    par_atome(etat, nb_atomes());
}

// The CIF text of the block's cell in P 1: every position of the cell (the
// typed atoms and their centring copies, 2,499 at most: the atoms a P 1
// motif may hold).
// With `triclinique`, the edges 0.96, 1 and 1.04 times that of the cube and
// angles of 86, 92 and 95 degrees: a cell the triclinic lattice accepts (the
// import builds a P 1 file on it).
std::string cif_du_bloc(const Taille& taille, bool triclinique = false) {
    const int n = std::min(positions(taille), NB_MAX_ATOMES_SAISIS);
    const double arete = std::cbrt(VOLUME_PAR_POSITION * n);
    std::string t = "data_bloc\n";
    const double facteurs[3] = {0.96, 1.0, 1.04};
    int k = 0;
    for (const char* axe : {"a", "b", "c"})
        t += std::string("_cell_length_") + axe + " " + std::to_string(arete * (triclinique ? facteurs[k++] : 1.0)) + "\n";
    if (triclinique) t += "_cell_angle_alpha 86\n_cell_angle_beta 92\n_cell_angle_gamma 95\n";
    t += "_space_group_name_H-M_alt 'P 1'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
         "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    for (int i = 0; i < n; ++i)
        t += "X" + std::to_string(i + 1) + (i % 2 ? " O " : " Si ") + std::to_string(frac(i * 0.6180339887)) + " " +
             std::to_string(frac(i * 0.4142135624)) + " " + std::to_string(frac(i * 0.7320508076)) + "\n";
    return t;
}

// The reading and checks of the CIF import (no state of the program).
void mesurer_cif(benchmark::State& etat, const Taille& taille) {
    const std::string texte = cif_du_bloc(taille);
    std::string cause;
    int atomes = 0;
    for (auto _ : etat) {
        StructureCif s;
        cause = AnalyserCif(texte, &s);
        atomes = (int)s.motif.size();
    }
    if (!cause.empty()) etat.SkipWithError(cause.c_str());
    etat.counters["atomes"] = atomes;
}

// The text of the structure file that the undo history takes before each
// command.
void mesurer_historique(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    std::size_t octets = 0;
    for (auto _ : etat) octets = TexteEnregistrable().size();
    etat.counters["octets"] = (double)octets;
    par_atome(etat, nb_atomes());
}

// The whole CIF import of that file as the command runs it once the file is
// chosen: read, checked, types from the database, the program's checks of a
// typed structure, built and drawn.
void mesurer_import_cif(benchmark::State& etat, const Taille& taille) {
    preparer(taille);
    const std::string dossier = "/tmp/vitrane_banc_grands_cif_" + std::to_string((long)::getpid());
    std::filesystem::create_directories(dossier);
    NatDossiersEssai(VITRANE_DONNEES, dossier.c_str());
    const std::string chemin = dossier + "/bloc.cif";
    {
        std::FILE* f = std::fopen(chemin.c_str(), "wb");
        const std::string t = cif_du_bloc(taille, true);
        std::fwrite(t.data(), 1, t.size(), f);
        std::fclose(f);
    }
    PfTestReponseParDefaut(PF_IDOK);
    int fait = 0;
    for (auto _ : etat) {
        fait = ImporterCif(chemin.c_str());
        if (!fait) break;
    }
    if (!fait) etat.SkipWithError(PfTestJournal().empty() ? "import refused" : PfTestJournal().back().texte.c_str());
    NatDossiersEssai(nullptr, nullptr);
    std::filesystem::remove_all(dossier);
    PfTestViderJournal();
    par_atome(etat, nb_atomes());
}

struct Mesure {
    const char* nom;
    void (*f)(benchmark::State&, const Taille&);
};
const Mesure MESURES[] = {
    {"Ouverture", [](benchmark::State& e, const Taille& t) { mesurer_ouverture(e, t); }},
    {"OuvertureEffaces", mesurer_ouverture_effaces},
    {"OuvertureSites", mesurer_ouverture_commande},
    {"Voisins1", [](benchmark::State& e, const Taille& b) { mesurer_voisins(e, b, 1); }},
    {"Voisins2", [](benchmark::State& e, const Taille& b) { mesurer_voisins(e, b, 2); }},
    {"Voisins3", [](benchmark::State& e, const Taille& b) { mesurer_voisins(e, b, 3); }},
    {"SitesEquivalents", mesurer_sites},
    {"TourSites", mesurer_tour_sites},
    {"Famille", mesurer_famille},
    {"Capture", mesurer_capture},
    {"AnalyseCif", mesurer_cif},
    {"ImportCif", mesurer_import_cif},
    {"Historique", mesurer_historique},
};

class Rapport : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianes;  // microseconds per atom
    std::map<std::string, double> totales;   // milliseconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") {
                auto it = r.counters.find("atomes");
                const double n = it == r.counters.end() ? 1.0 : it->second.value;
                const double ms = r.GetAdjustedRealTime();
                totales[r.run_name.function_name] = ms;
                medianes[r.run_name.function_name] = ms * 1000.0 / n;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // VITRANE_BANC_FICHIER=path: the structure file of each block written
    // to path.petit.TXT, path.grand.TXT and path.bloc.TXT (to open them in
    // the program itself, for its memory), and nothing measured.
    if (const char* f = std::getenv("VITRANE_BANC_FICHIER")) {
        for (const Taille& t : TAILLES) {
            preparer(t);
            EcrireStructure((std::string(f) + "." + t.nom + ".TXT").c_str());
        }
        return 0;
    }
    for (const Mesure& m : MESURES)
        for (const Taille& b : TAILLES) {
            const Mesure* pm = &m;
            const Taille* pb = &b;
            benchmark::RegisterBenchmark((std::string(m.nom) + "/" + b.nom).c_str(),
                                         [pm, pb](benchmark::State& e) { pm->f(e, *pb); })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(repetitions())
                ->ReportAggregatesOnly(true);
        }
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\nMedians: ms, microseconds per atom, and large / small per atom\n");
    std::printf("%-18s %10s %10s %10s %10s %10s %10s %8s %8s\n", "", "petit ms", "grand ms", "bloc ms", "petit us",
                "grand us", "bloc us", "g/p", "b/p");
    for (const Mesure& m : MESURES) {
        const std::string p = std::string(m.nom) + "/petit", g = std::string(m.nom) + "/grand",
                          bl = std::string(m.nom) + "/bloc";
        const double up = rapport.medianes[p], ug = rapport.medianes[g], ub = rapport.medianes[bl];
        std::printf("%-18s %10.3f %10.3f %10.3f %10.4f %10.4f %10.4f %8.2f %8.2f\n", m.nom, rapport.totales[p],
                    rapport.totales[g], rapport.totales[bl], up, ug, ub, up > 0 ? ug / up : 0.0, up > 0 ? ub / up : 0.0);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("Largest resident memory of the process: %.1f MB\n", (double)u.ru_maxrss / 1024.0);
    benchmark::Shutdown();
    return 0;
}
