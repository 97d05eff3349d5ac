// Unsaved changes: a structure changed by a command is offered for saving
// before it is left (Quit, the close box, Open, a new structure), with the
// answers "Oui", "Non" and "Annuler"; a structure just opened or saved, or
// only turned and zoomed, has nothing to save.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "Gesfic3.h"
#include "IO.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Modifications : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        dossier = fs::temp_directory_path() /
                  ("vitrane_modifications_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        fichier = dossier / "CUIVRE.TXT";
        fs::copy_file(fs::path(VITRANE_DONNEES) / "exemples" / "CUIVRE.TXT", fichier);
        original = lire(fichier);
        // The file named on the command line opens as Open opens it.
        OuvrirFichier(fichier.string().c_str());
        ASSERT_EQ(drap_saisie, 1);
        ASSERT_EQ(TexteDe(hwnd), "Vitrane - [ CUIVRE.TXT ]");
        PfTestViderJournal();
    }
    void TearDown() override {
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    // "&4 mailles" or "&8 mailles": a change that the file holds (its number
    // of cells; the sample shows one).
    void Changer() {
        ASSERT_TRUE(ChoisirEtAttendre(nb_mail == 3 ? 1404 : 1403));
        ASSERT_EQ(StructureModifiee(), 1);
    }
    std::string question() const {
        std::string q = chaine(3425);
        q.replace(q.find("%s"), 2, "CUIVRE.TXT");
        return q;
    }
    fs::path dossier, fichier;
    std::string original;
};

TEST_F(Modifications, OpenedThenTurnedAndZoomedHasNothingToSave) {
    EXPECT_EQ(StructureModifiee(), 0);
    // The scroll bars turn and zoom the picture; a command that changes
    // nothing of the file changes nothing either.
    PfEnvoyerMessage(hwnddraw, PF_DEFIL_V, PF_FAIRE_PARAM(PF_SB_PAGE_BAS, 0), 0);
    PfEnvoyerMessage(hwnddraw, PF_DEFIL_H, PF_FAIRE_PARAM(PF_SB_PAGE_BAS, 0), 0);
    PfEnvoyerMessage(hwnd, PF_DEFIL_H, PF_FAIRE_PARAM(PF_SB_PAGE_BAS, 0), (PfParam)hwndscale);
    Pomper();
    ASSERT_TRUE(ChoisirEtAttendre(1425));  // "&Recentrage de l'image"
    EXPECT_EQ(StructureModifiee(), 0);
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 0);
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal()[0].texte;
    EXPECT_EQ(lire(fichier), original);
}

struct CasQuitter {
    int reponse;
    bool ferme;    // the program ends
    bool ecrit;    // the file holds the changed structure
};

TEST_F(Modifications, QuitAsksAndEachAnswerDoesWhatItSays) {
    const CasQuitter cas[] = {
        {PF_IDANNULER, false, false},
        {PF_IDNON, true, false},
        {PF_IDOUI, true, true},
    };
    for (const CasQuitter& k : cas) {
        SCOPED_TRACE(k.reponse);
        if (hwnd == nullptr) {
            // The previous answer ended the program: start it again on the file.
            fs::copy_file(fs::path(VITRANE_DONNEES) / "exemples" / "CUIVRE.TXT", fichier,
                          fs::copy_options::overwrite_existing);
            ASSERT_EQ(OuvrirApplication(nullptr), 1);
            PfTestReponseParDefaut(PF_IDOK);
            GestionnaireMenu fichier_menu = RemplacerGestionnaire(MENU_FICHIER, IgnorerCommande);
            Pomper();
            RemplacerGestionnaire(MENU_FICHIER, fichier_menu);
            OuvrirFichier(fichier.string().c_str());
        }
        Changer();
        const std::string attendu = TexteStructure("CUIVRE.TXT");
        ASSERT_NE(attendu, original);
        PfTestViderJournal();
        PfTestRepondreBoite(k.reponse);
        // "&Quitter" as the user chooses it.
        PfTestChoisirMenu(hwnd, 1012);
        if (k.ferme) {
            EXPECT_EQ(PfBoucleMessages(), 0);
        } else {
            Pomper(100);
        }
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte, question());
        EXPECT_EQ(PfTestJournal()[0].style, PF_MB_OUI_NON_ANNULER | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE);
        EXPECT_EQ(hwnd == nullptr, k.ferme);
        EXPECT_EQ(lire(fichier), k.ecrit ? attendu : original);
        if (!k.ferme) {
            // "Annuler" keeps the program and the structure as they were.
            EXPECT_EQ(drap_saisie, 1);
            EXPECT_EQ(StructureModifiee(), 1);
        }
    }
}

TEST_F(Modifications, OpenAsksInsteadOfTheReplaceQuestionAndAnnulerKeepsTheStructure) {
    Changer();
    const int cellules = nb_mail;
    PfTestRepondreBoite(PF_IDANNULER);
    ASSERT_TRUE(ChoisirEtAttendre(1002));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, question());
    EXPECT_EQ(nb_mail, cellules);
    EXPECT_EQ(StructureModifiee(), 1);
    EXPECT_EQ(lire(fichier), original);
}

TEST_F(Modifications, SavedHasNothingToSave) {
    Changer();
    PfTestRepondreBoite(PF_IDOK);  // 3082: rewrite the file
    ASSERT_TRUE(ChoisirEtAttendre(1003));
    EXPECT_EQ(StructureModifiee(), 0);
    EXPECT_NE(lire(fichier), original);
    PfTestViderJournal();
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 0);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Modifications, SaveAsOffersANewStructureUnderItsOwnNameNotOverTheLastFile) {
    // A new structure after the sample: the save dialog proposes its own name
    // in the sample's folder, not the sample's file, with the extension of
    // the program's own files.
    StructureCubique();
    std::strcpy(Libelle, "Sans titre");
    PfTestRepondreFichier("");  // the dialog is cancelled
    ASSERT_TRUE(ChoisirEtAttendre(1004));
    EXPECT_EQ(fs::path(szFileName), dossier / "Sans titre.vitr");
    EXPECT_EQ(lire(fichier), original);
}

}  // namespace
