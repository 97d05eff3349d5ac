// The entries of the fuzz targets (see entrees_fuzz.h).
#include "entrees_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CIF.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "NATURES.h"
#include "VISU2.h"
#include "WINMAIN3.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dossier;
// What the last CIF entry found wrong with the export of what it imported.
std::string g_probleme_cif;

// The events the command left behind (windows to delete, repaints), as the
// program's message loop takes them between two commands.
void pomper() {
    PfTestAttendre([] { return false; }, 1);
}

void ecrire(const fs::path& f, const std::uint8_t* octets, std::size_t taille) {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(octets), (std::streamsize)taille);
}

}  // namespace

int FuzzPreparer() {
    if (hwnd != nullptr) return 1;
    PfTestReponseParDefaut(PF_IDOK);
    g_dossier = fs::temp_directory_path() / ("vitrane_fuzz_" + std::to_string((long)::getpid()));
    std::error_code err;
    fs::create_directories(g_dossier, err);
    // The delivered folder stays empty: the database fuzzed is the user's.
    fs::create_directories(g_dossier / "livre", err);
    fs::create_directories(g_dossier / NAT_SOUS_DOSSIER, err);
    NatDossiersEssai((g_dossier / "livre").string().c_str(), g_dossier.string().c_str());
    return OuvrirApplication(nullptr);
}

void FuzzTerminer() {
    if (hwnd != nullptr) {
        PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
        PfBoucleMessages();
    }
    NatDossiersEssai(nullptr, nullptr);
    std::error_code err;
    fs::remove_all(g_dossier, err);
}

void FuzzStructure(const std::uint8_t* octets, std::size_t taille) {
    const fs::path f = g_dossier / "FUZZ.TXT";
    ecrire(f, octets, taille);
    PfTestViderJournal();
    OuvrirFichier(f.string().c_str());
    pomper();
}

void FuzzNatures(const std::uint8_t* octets, std::size_t taille) {
    const fs::path tcl = g_dossier / NAT_SOUS_DOSSIER / "NATU.TCL", sos = g_dossier / NAT_SOUS_DOSSIER / "NATU.SOS";
    std::error_code err;
    fs::remove(sos, err);
    if (taille > 0 && (octets[0] & 1)) {
        ecrire(tcl, octets, 0);
        ecrire(sos, octets, taille);
    } else {
        ecrire(tcl, octets, taille);
    }
    PfTestViderJournal();
    // "Valider" rewrites the file; the driver closes the dialog should it stay.
    PfTestRepondreDialogue("MODIFNAT", {PfTestClic(110)});
    DoBase();
    pomper();
}

void FuzzCif(const std::uint8_t* octets, std::size_t taille) {
    // The types of the seeds; the others get the default radius.
    const char base[] = "[Fichier Nature]\r\nC    0.76 7\r\nCa2+ 1.00 0\r\nCl-  1.81 1\r\nCu2+ 0.73 0\r\n"
                        "Mg   1.60 2\r\nNa+  1.02 0\r\nO    0.66 3\r\nO2-  1.40 3\r\nSi   1.11 6\r\n"
                        "Ti4+ 0.6056\r\n";
    ecrire(g_dossier / "NATU.TCL", reinterpret_cast<const std::uint8_t*>(base), sizeof base - 1);
    const fs::path f = g_dossier / "FUZZ.cif";
    ecrire(f, octets, taille);
    PfTestViderJournal();
    g_probleme_cif.clear();
    if (!ImporterCif(f.string().c_str())) return;
    StructureCif relu;
    const std::string cause = AnalyserCif(TexteCif("fuzz"), &relu);
    if (!cause.empty())
        g_probleme_cif = "the export of an imported structure is refused: " + cause;
    else if (relu.a != a || relu.b != b || relu.c != c || relu.Alpha != Alpha || relu.Beta != Beta ||
             relu.Gamma != Gamma || relu.atomes_maille != nbato_motif + raj_ato_motif)
        g_probleme_cif = "the export of an imported structure reads back as another cell or other atoms";
}

std::string VerifierEtat() {
    if (!g_probleme_cif.empty()) return g_probleme_cif;
    if (nb_atomax < 0 || raj_ato < 0 || nb_atomax + raj_ato > NB_MAX_ATOM) return "atom table overrun";
    if (nbato_motif < 0 || nbato_motif + raj_ato_motif > NB_MAX_MOTIF) return "motif table overrun";
    if (raj_liai < 0 || raj_liai > NB_MAX_LIAI) return "bond table overrun";
    if (nb_site < 0 || nb_site > NB_MAX_SITE) return "site table overrun";
    if (nb_invisi < 0 || nb_invisi > NB_MAX_INVISI) return "erased-atom table overrun";
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].xec > PIXEL_LIMITE || atom[i].xec < -PIXEL_LIMITE || atom[i].yec > PIXEL_LIMITE ||
            atom[i].yec < -PIXEL_LIMITE)
            return "pixel out of bounds";
    for (int j = 1; j <= raj_liai; ++j)
        if (liai[j].dep < 1 || liai[j].dep > nb_atomax + raj_ato || liai[j].arr < 1 ||
            liai[j].arr > nb_atomax + raj_ato)
            return "bond to an atom that does not exist";
    return std::string();
}
