// The entries of the fuzz targets (see entrees_fuzz.h).
#include "entrees_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "CIF.h"
#include "DECLAR.h"
#include "EXERCICES.h"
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
// What the structure entry found broken (empty: nothing).
std::string g_probleme_structure;
// What the last atom-type entry lost.
std::string g_probleme_natures;
// What the last sheet entry found wrong with the results file of a sheet read.
std::string g_probleme_feuille;

// The events the command left behind (windows to delete, repaints), as the
// program's message loop takes them between two commands.
void pomper() {
    // The condition never holds, so the event loop runs for the whole 1 ms instead of stopping at
    // the first event.
    PfTestAttendre([] { return false; }, 1);
}

void ecrire(const fs::path& f, const std::uint8_t* octets, std::size_t taille) {
    // Binary mode keeps the input's bytes unchanged, and truncation drops the tail of a longer
    // previous input.
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(octets), (std::streamsize)taille);
}

// The lines of a text as the database reads them: cut at each LF, one CR
// before it taken as part of the line end; any other byte (NUL, a lone CR)
// stays in its line.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> v;
    std::size_t pos = 0;
    while (pos < texte.size()) {
        std::size_t fin = texte.find('\n', pos);
        if (fin == std::string::npos) fin = texte.size();
        std::string l = texte.substr(pos, fin - pos);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        v.push_back(l);
        pos = fin + 1;
    }
    return v;
}

std::string lire_tout(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Whether a line of the database holds a record by the file's own rule:
// more than the 5 columns of the symbol once its trailing
// blanks are removed (an empty or shorter line holds none).
bool ligne_enregistrement(const std::string& l) {
    const std::size_t utile = l.find_last_not_of(" \t");
    return utile != std::string::npos && utile + 1 > 5;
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
        // Serves what the closing left queued, until the loop is told to quit.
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
    g_probleme_structure.clear();
    OuvrirFichier(f.string().c_str());
    pomper();
    // The structure shown (the file's, or the one a refusal kept) is saved
    // as a file that reads back the same, byte for byte.
    if (!drap_saisie) return;
    const std::string texte = TexteEnregistrable();
    if (RestaurerStructure(texte, phi, teta, zoompos) != 1)
        g_probleme_structure = "the file of an accepted structure is refused";
    else if (TexteEnregistrable() != texte)
        g_probleme_structure = "the file of an accepted structure reads back as another";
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
    g_probleme_natures.clear();
    // "Valider" rewrites the file; the driver closes the dialog should it stay.
    PfTestRepondreDialogue("MODIFNAT", {PfTestClic(110)});
    DoBase();
    pomper();
    // Nothing is lost: every record line of the input is a line of the
    // database again, byte for byte, or of its backup NATU.SOS when the user
    // was told something. Line 1 too, which may be a header (it then comes
    // back as line 1) or, in a file without one, a record.
    const std::vector<std::string> entree =
        lignes(std::string(reinterpret_cast<const char*>(octets), taille));
    const std::vector<std::string> lignes_tcl = lignes(lire_tout(tcl)), lignes_sos = lignes(lire_tout(sos));
    const std::set<std::string> dans_tcl(lignes_tcl.begin() + (lignes_tcl.empty() ? 0 : 1), lignes_tcl.end());
    const std::set<std::string> dans_sos(lignes_sos.begin() + (lignes_sos.empty() ? 0 : 1), lignes_sos.end());
    const bool dit = !PfTestJournal().empty();
    for (std::size_t n = 0; n < entree.size(); ++n) {
        const std::string& l = entree[n];
        if (!ligne_enregistrement(l) || dans_tcl.count(l) || (dit && dans_sos.count(l))) continue;
        if (n == 0 && ((!lignes_tcl.empty() && lignes_tcl[0] == l) || (dit && !lignes_sos.empty() && lignes_sos[0] == l)))
            continue;
        g_probleme_natures = "the record of line " + std::to_string(n + 1) + " of the atom-type file is lost";
        break;
    }
}

namespace {
// A cell and its atom count, to the digits that the comparison sees.
std::string texte_maille(double a_, double b_, double c_, double al, double be, double ga, int atomes) {
    char t[200];
    std::snprintf(t, sizeof t, "%.7g %.7g %.7g %.9g %.9g %.9g, %d atoms", a_, b_, c_, al, be, ga, atomes);
    return t;
}
}  // namespace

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
    // Both exports: the space group with the asymmetric unit, and P 1.
    for (int p1 : {0, 1}) {
        StructureCif relu;
        const std::string cause = AnalyserCif(TexteCif("fuzz", p1), &relu);
        if (!cause.empty())
            g_probleme_cif = "the export of an imported structure is refused: " + cause;
        else if (relu.a != a || relu.b != b || relu.c != c || relu.Alpha != Alpha || relu.Beta != Beta ||
                 relu.Gamma != Gamma || relu.atomes_maille != nbato_motif + raj_ato_motif)
            g_probleme_cif = "the export of an imported structure (" + std::string(p1 ? "P 1" : "its group") +
                             ") reads back as another cell or other atoms: " + texte_maille(relu.a, relu.b, relu.c,
                             relu.Alpha, relu.Beta, relu.Gamma, relu.atomes_maille) + " instead of " +
                             texte_maille(a, b, c, Alpha, Beta, Gamma, nbato_motif + raj_ato_motif);
        if (!g_probleme_cif.empty()) return;
    }
}

void FuzzFeuille(const std::uint8_t* octets, std::size_t taille) {
    g_probleme_feuille.clear();
    const std::string texte(reinterpret_cast<const char*>(octets), taille);
    // The same questions back, each question's text read again as the same kind.
    auto relire = [](const Feuille& f, const std::string& resultats) -> std::string {
        Resultats r;
        int ligne = 0;
        if (!LireResultats(resultats, &r, &ligne)) return "the results file of a sheet read is refused";
        if (r.questions.size() != f.questions.size()) return "the results file of a sheet lost questions";
        for (std::size_t i = 0; i < f.questions.size(); ++i)
            if (r.questions[i].exercice.genre != f.questions[i].exercice.genre ||
                r.questions[i].structure != f.questions[i].structure || r.questions[i].ligne != f.questions[i].ligne)
                return "the results file of a sheet reads back another question";
        if (f.examen && !(r.somme_presente && r.somme_juste)) return "the checksum of a results file is refused";
        return "";
    };
    Feuille f;
    int ligne = 0;
    std::string raison;
    if (LireFeuille(texte, &f, &ligne, &raison)) {
        std::vector<ReponseEleve> rien(f.questions.size()), une(f.questions.size());
        for (std::size_t i = 0; i < une.size(); ++i) {
            // An answer as the edit takes it: any bytes of the input but a line end.
            std::string s = texte.substr(i % (texte.size() + 1), 20);
            for (char& c : s)
                if (c == '\n' || c == '\r') c = ' ';
            une[i].saisies = {s};
            une[i].repondu = 1;
            une[i].juste = (int)(i % 2);
        }
        g_probleme_feuille = relire(f, TexteResultats("fuzz.txt", f, rien, 0));
        if (g_probleme_feuille.empty()) g_probleme_feuille = relire(f, TexteResultats("fuzz.txt", f, une, 12));
        if (!g_probleme_feuille.empty()) return;
    }
    Resultats r;
    if (LireResultats(texte, &r, &ligne)) {
        Feuille g;
        g.titre = r.titre;
        g.examen = r.examen;
        g.questions = r.questions;
        Resultats relu;
        if (!LireResultats(TexteResultats(r.feuille, g, r.reponses, r.duree), &relu, &ligne) ||
            relu.questions.size() != r.questions.size())
            g_probleme_feuille = "a results file read is not written again as one";
    }
}

std::string VerifierEtat() {
    if (!g_probleme_feuille.empty()) return g_probleme_feuille;
    if (!g_probleme_cif.empty()) return g_probleme_cif;
    if (!g_probleme_structure.empty()) return g_probleme_structure;
    if (!g_probleme_natures.empty()) return g_probleme_natures;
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
