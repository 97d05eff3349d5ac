// The files of the CIF commands as the user meets them: the import's
// refusals of a file too large, of a missing atom-type database and of an
// empty path; the export's failed write, its cancelled dialog and the
// overwriting of a file; names with blanks, quotes and accents, and folders
// and files named with accents or in Latin-1 bytes, through the import and
// the export. Each test works in a folder of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "CIF.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "IO.h"
#include "natures_essai.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

fs::path fixture(const std::string& nom) { return fs::path(VITRANE_SOURCE_DIR) / "tests/donnees/cif" / nom; }

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class CifFichiers : public FenetrePrincipale {
protected:
    fs::path dossier;
    void SetUp() override {
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        dossier = fs::temp_directory_path() /
                  ("vitrane_cif_fichiers_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        BaseLivreeDansDossier(dossier);
        szFichierCif[0] = '\0';
        PfTestViderJournal();
    }
    void TearDown() override {
        NatDossiersEssai(nullptr, nullptr);
        PfTestEchecEcriture(0);
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    void choisir(int id, const std::string& fichier) {
        ASSERT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), id), 0) << id;
        PfTestRepondreFichier(fichier);
        PfTestChoisirMenu(hwnd, id);
        Pomper(80);
    }
    // Imports through the menu; over a shown structure, "Oui" to replacing it.
    void importer(const std::string& fichier) {
        if (drap_saisie) PfTestRepondreBoite(StructureModifiee() ? PF_IDNON : PF_IDOUI);
        choisir(1014, fichier);
    }
    // The halite of the fixtures, imported: the structure the exports write.
    void halite() {
        importer(fixture("halite.cif").string());
        ASSERT_EQ(drap_saisie, 1);
        ASSERT_EQ(n_res, RES_CUBIQUE_F);
        PfTestViderJournal();
    }
    // The refusal box of the import: it names the file, then the cause.
    static std::string refus(const std::string& nom, int cause) {
        return chaine_formatee(3360, nom.c_str(), chaine(cause).c_str());
    }
};

// The structure shown, to see that a refusal leaves it.
struct Etat {
    int reseau, motifs, atomes;
    float longueur;
    std::string titre;
    static Etat present() { return {n_res, nbato_motif, nb_atomax, a, TexteDe(hwnd)}; }
    bool operator==(const Etat& o) const {
        return reseau == o.reseau && motifs == o.motifs && atomes == o.atomes && longueur == o.longueur &&
               titre == o.titre;
    }
};

}  // namespace

// ---------------------------------------------------------------- import

// A file above the largest CIF read (16 MiB) is refused by its size, before
// it is read; the structure shown stays.
TEST_F(CifFichiers, AFileTooLargeIsRefusedByItsSize) {
    halite();
    const Etat avant = Etat::present();
    const fs::path gros = dossier / "gros.cif";
    {
        std::ofstream f(gros, std::ios::binary);
        f << "data_gros\n";
        const std::string ligne(1023, '#');
        for (long i = 0; i < CIF_TAILLE_MAX / 1024 + 2; ++i) f << ligne << '\n';
    }
    ASSERT_GT((long)fs::file_size(gros), CIF_TAILLE_MAX);
    importer(gros.string());
    const auto& j = PfTestJournal();
    ASSERT_EQ(j.size(), 2u);  // the question, the refusal
    EXPECT_EQ(j[1].texte, refus("gros.cif", 3368));
    EXPECT_EQ(j[1].style & 0xF0, PF_MB_ICONE_ATTENTION);
    EXPECT_TRUE(Etat::present() == avant);
}

// Without NATU.TCL (nor its backup) the types cannot be given their radii:
// the import says so and changes nothing.
TEST_F(CifFichiers, AMissingAtomTypeDatabaseIsSaid) {
    halite();
    const Etat avant = Etat::present();
    fs::remove(dossier / "programme" / "NATU.TCL");
    ASSERT_FALSE(fs::exists(dossier / "donnees" / "NATU.TCL"));
    importer(fixture("rutile.cif").string());
    const auto& j = PfTestJournal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1].texte, refus("rutile.cif", 3389));
    EXPECT_TRUE(Etat::present() == avant);
    // The database back, the same file imports.
    BaseLivreeDansDossier(dossier);
    PfTestViderJournal();
    importer(fixture("rutile.cif").string());
    EXPECT_EQ(n_res, RES_QUADRATIQUE_P);
}

// No path at all (a caller's fault, or a dialog that gave none): the box
// that no file can be opened, nothing else.
TEST_F(CifFichiers, AnEmptyPathOpensNothing) {
    halite();
    const Etat avant = Etat::present();
    for (const char* chemin : {"", static_cast<const char*>(nullptr)}) {
        PfTestViderJournal();
        EXPECT_EQ(ImporterCif(chemin), 0);
        EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3085)});
        EXPECT_TRUE(Etat::present() == avant);
    }
}

// ---------------------------------------------------------------- export

// A write that fails (the platform's fault injection) says so, names the
// file and leaves it as it was: absent, or with its old bytes.
TEST_F(CifFichiers, AFailedWriteIsSaidAndLeavesTheFileAsItWas) {
    halite();
    const fs::path neuf = dossier / "neuf.cif";
    PfTestEchecEcriture(1);
    choisir(1015, neuf.string());
    EXPECT_FALSE(fs::exists(neuf));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine_formatee(3435, "neuf.cif"));
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);

    const fs::path ancien = dossier / "ancien.cif";
    std::ofstream(ancien, std::ios::binary) << "data_ancien\n";
    PfTestViderJournal();
    PfTestEchecEcriture(1);
    choisir(1015, ancien.string());
    EXPECT_EQ(lire(ancien), "data_ancien\n");
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine_formatee(3436, "ancien.cif"));
    // Nothing left beside them.
    int fichiers = 0;
    for (const auto& e : fs::directory_iterator(dossier)) fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, 1);
    EXPECT_EQ(drap_saisie, 1);
}

// A cancelled dialog writes nothing and says nothing.
TEST_F(CifFichiers, ACancelledExportWritesNothing) {
    halite();
    const Etat avant = Etat::present();
    choisir(1015, "");
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    for (const auto& e : fs::directory_iterator(dossier)) EXPECT_FALSE(e.is_regular_file()) << e.path();
    EXPECT_TRUE(Etat::present() == avant);
}

// A file chosen again is replaced whole by the export (the dialog asked the
// user), and the new file reads back as the structure.
TEST_F(CifFichiers, AnExportOverAFileReplacesItWhole) {
    halite();
    const fs::path f = dossier / "sel.cif";
    std::ofstream(f, std::ios::binary) << std::string(5000, 'x') << "\ndata_autre\n_cell_length_a 9\n";
    choisir(1015, f.string());
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    const std::string texte = lire(f);
    EXPECT_EQ(texte.find("xxx"), std::string::npos);
    EXPECT_EQ(texte.find("data_autre"), std::string::npos);
    StructureCif relu;
    ASSERT_EQ(AnalyserCif(texte, &relu), "");
    EXPECT_EQ(relu.a, a);
    EXPECT_EQ(relu.atomes_maille, nbato_motif + raj_ato_motif);
}

// A structure named with blanks, quotes and accents, exported to a file of
// such a name: the data block's name is one CIF word (no blank, no quote,
// ASCII), the file reads back, and the structure's name stays as it was.
TEST_F(CifFichiers, NamesWithBlanksQuotesAndAccentsGoThroughTheExport) {
    const std::string cif = "data_sel\n_chemical_name_mineral 'Sel \"gemme\" d\xC3\xA9j\xC3\xA0 vu'\n"
                            "_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                            "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                            "_space_group_name_H-M_alt 'F m -3 m'\nloop_\n_atom_site_label\n"
                            "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                            "Na1 Na+ 0 0 0\nCl1 Cl- 0.5 0.5 0.5\n";
    const fs::path source = dossier / "sel nommé.cif";
    std::ofstream(source, std::ios::binary) << cif;
    importer(source.string());
    ASSERT_EQ(drap_saisie, 1) << ::testing::PrintToString(textes_journal());
    const std::string nom = Libelle;
    EXPECT_NE(nom.find("\"gemme\""), std::string::npos) << nom;
    EXPECT_NE(nom.find("d\xC3\xA9j\xC3\xA0"), std::string::npos) << nom;

    PfTestViderJournal();
    const fs::path f = dossier / "l'été \"chaud\" à Nîmes.cif";
    choisir(1015, f.string());
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    ASSERT_TRUE(fs::exists(f));
    const std::string texte = lire(f);
    const std::size_t debut = texte.find("data_");
    ASSERT_NE(debut, std::string::npos);
    const std::string bloc = texte.substr(debut + 5, texte.find('\n', debut) - debut - 5);
    ASSERT_FALSE(bloc.empty());
    for (unsigned char ch : bloc) EXPECT_TRUE(ch > 0x20 && ch < 0x7F && ch != '\'' && ch != '"') << bloc;
    StructureCif relu;
    ASSERT_EQ(AnalyserCif(texte, &relu), "");
    EXPECT_EQ(relu.a, a);
    EXPECT_EQ(relu.atomes_maille, nbato_motif + raj_ato_motif);
    EXPECT_EQ(std::string(Libelle), nom);

    // And the exported file imports through the menu.
    PfTestViderJournal();
    importer(f.string());
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    ASSERT_FALSE(PfTestJournal().empty());
    EXPECT_EQ(PfTestJournal().back().titre, "Information") << PfTestJournal().back().texte;
}

// ---------------------------------------------------------------- paths

// Folders and files named with accents (UTF-8) and a file named in Latin-1
// bytes (as an older system names it): the import reads them, the export
// writes there, and what it writes imports again.
TEST_F(CifFichiers, AccentedAndLatin1PathsThroughImportAndExport) {
    const fs::path accents = dossier / "données été";
    fs::create_directories(accents);
    const std::string latin1 = (accents / "sel-\xE9t\xE9.cif").string();  // "sel-été" in Latin-1
    struct Cas { const char* nom; std::string source, export_; };
    const Cas cas[] = {
        {"UTF-8", (accents / "halite à Noël.cif").string(), (accents / "exporté ç.cif").string()},
        {"Latin-1", latin1, (accents / "export-\xE0-\xE7.cif").string()},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        fs::copy_file(fixture("halite.cif"), fs::path(k.source), fs::copy_options::overwrite_existing);
        PfTestViderJournal();
        importer(k.source);
        ASSERT_EQ(drap_saisie, 1) << ::testing::PrintToString(textes_journal());
        EXPECT_EQ(n_res, RES_CUBIQUE_F);
        ASSERT_FALSE(PfTestJournal().empty());
        EXPECT_EQ(PfTestJournal().back().titre, "Information") << PfTestJournal().back().texte;

        PfTestViderJournal();
        choisir(1015, k.export_);
        EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
        ASSERT_TRUE(fs::exists(fs::path(k.export_)));
        StructureCif relu;
        EXPECT_EQ(AnalyserCif(lire(fs::path(k.export_)), &relu), "");

        PfTestViderJournal();
        importer(k.export_);
        EXPECT_EQ(drap_saisie, 1);
        EXPECT_EQ(n_res, RES_CUBIQUE_F);
        ASSERT_FALSE(PfTestJournal().empty());
        EXPECT_EQ(PfTestJournal().back().titre, "Information") << PfTestJournal().back().texte;
    }
}
