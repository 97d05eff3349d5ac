// What a structure file keeps of the structure it was saved from, on the
// real main window: an atom's own colour and radius ("Modif. d'un atome")
// come back when the file is reopened, in an optional part that a structure
// without them never writes and that a file without it does not need; the
// plane indices are those of the structure's own plane or none; the
// "Paramètres" dialog names the lattice of the structure shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "REPRESEN.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

constexpr int ID_COULEUR_PREMIERE = 123;
constexpr int ID_RAYON = 102;

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class AtomesPropres : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        dossier = fs::temp_directory_path() / ("vitrane_propres_" + std::to_string(getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        StructureCubique();
        InitLeMenu(0);
        ActiverOptions();
    }
    void TearDown() override {
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    // Opens a file as "Ouvrir" does: the structure shown may go, unsaved.
    void rouvrir(const fs::path& p) {
        PfTestRepondreBoite(StructureModifiee() ? PF_IDNON : PF_IDOUI);
        OuvrirFichier(p.string().c_str());
        Pomper();
    }
    fs::path dossier;
};

}  // namespace

TEST_F(AtomesPropres, AnAtomsOwnColourAndRadiusComeBackWhenTheFileIsReopened) {
    // Saved before any change: no part of its own (the bytes of today).
    const std::string sans = TexteStructure("C.TXT");
    EXPECT_EQ(sans.find("[Atomes modifi"), std::string::npos);

    const int A = PremierCliquable([](int) { return true; });
    const int B = PremierCliquable([&](int i) { return i != A; });
    ASSERT_TRUE(A && B);
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + 3), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1418, [&] {
        CliquerAtome(A);
        PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
    }));
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "0,5"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1417, [&] { CliquerAtome(B); }));
    ASSERT_EQ(atom[A].coul, 3);
    ASSERT_FLOAT_EQ(atom[B].rayon, 0.5f);
    // Changing one atom is a change of the structure.
    EXPECT_EQ(StructureModifiee(), 1);

    const fs::path fichier = dossier / "C.TXT";
    ASSERT_EQ(EcrireStructure(fichier.string().c_str()), 1);
    const std::string ecrit = lire(fichier);
    // Everything before the part is what an older version wrote.
    const std::size_t partie = ecrit.find("[Atomes modifi\xE9s]\r\n");
    ASSERT_NE(partie, std::string::npos);
    EXPECT_EQ(ecrit.substr(0, partie), sans);
    const std::string attendue = "[Atomes modifi\xE9s]\r\nNombre              : 2\r\n" +
                                 std::to_string(std::min(A, B)) + (A < B ? " 3 0.000" : " 0 0.500") + "\r\n" +
                                 std::to_string(std::max(A, B)) + (A < B ? " 0 0.500" : " 3 0.000") + "\r\n";
    EXPECT_EQ(ecrit.substr(partie), attendue);

    // Another structure, then the file again: both atoms as they were.
    StructureCubique();
    ASSERT_EQ(atom[A].coul, 0);
    rouvrir(fichier);
    EXPECT_EQ(atom[A].coul, 3);
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.5f);
    EXPECT_FLOAT_EQ(atom[A].rayon, 0.0f);
    EXPECT_EQ(StructureModifiee(), 0);
    const PfCouleur centre = PfLirePixel(hdcmem, atom[A].xec, atom[A].yec);
    EXPECT_GT(PF_ROUGE(centre), PF_BLEU(centre) + 60) << "A is drawn red";
    // Written again, the same bytes.
    EXPECT_EQ(TexteStructure("C.TXT"), ecrit);

    // The file without its part reads as the structure without its own
    // colours, as an older reader reads it.
    const fs::path ancien = dossier / "ANCIEN.TXT";
    std::ofstream(ancien, std::ios::binary) << ecrit.substr(0, partie);
    rouvrir(ancien);
    EXPECT_EQ(atom[A].coul, 0);
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.0f);
}

TEST_F(AtomesPropres, APartThatNamesNoAtomOrAColourOrARadiusNoCellHoldsIsRefused) {
    const std::string base = TexteStructure("R.TXT");
    const char* const lignes[] = {"999 3 0.000", "1 8 0.000", "1 3 99.000", "1 3", "1 x 0.5", "0 1 0.000"};
    for (const char* l : lignes) {
        SCOPED_TRACE(l);
        PfTestViderJournal();
        const fs::path f = dossier / "R.TXT";
        std::ofstream(f, std::ios::binary) << base << "[Atomes modifi\xE9s]\r\nNombre              : 1\r\n" << l << "\r\n";
        EXPECT_EQ(LireStructure(f.string().c_str()), 0);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_NE(PfTestJournal()[0].texte.find("atome modifi"), std::string::npos) << PfTestJournal()[0].texte;
    }
}

TEST_F(AtomesPropres, ThePlaneIndicesOfAPreviousStructureDoNotReachTheFileOfTheNext) {
    // A plane drawn on one structure, then a new structure without a plane.
    drap_plan = 1;
    h = 1;
    k = 1;
    l = 1;
    t = 1;
    drap_plan = 0;
    StructureDeMotif(RES_QUADRATIQUE_P, 3, 3, 5, {{0, 0, 0, 1, "Na"}});
    const std::string texte = TexteStructure("Q.TXT");
    EXPECT_NE(texte.find("Plan d\xE9" "fini         : N\r\nh                   : 0\r\nk                   : 0\r\n"
                         "l                   : 0\r\nt                   : 0\r\n"),
              std::string::npos);
}

TEST_F(AtomesPropres, TheParametersDialogNamesTheLatticeOfTheStructureShown) {
    // Created last: a body-centred cubic lattice; shown: the hexagonal
    // magnesium of the samples.
    StructureDeMotif(RES_CUBIQUE_I, 4, 4, 4, {{0, 0, 0, 1, "Na"}});
    rouvrir(fs::path(VITRANE_DONNEES) / "exemples" / "MAGNESIUM.TXT");
    ASSERT_EQ(n_res, RES_HEXAGONAL_P);
    std::string titre;
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([&](HFEN d) { titre = TexteDe(d); }),
                                        PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(1216));
    EXPECT_EQ(titre, "R\xC3\xA9seau Hexagonal P");
}
