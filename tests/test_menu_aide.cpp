// The Help menu on the real main window: the contents, the help mode that
// opens the page of the next command chosen instead of running it (entered
// by its item or by F1 in the window, left by Escape, a click in the drawing
// or the help window closed), and the about box with its version, licence
// and libraries.
#include <string>
#include <vector>

#include "Gesfic3.h"
#include "test_winmain3_outils.h"

namespace {

// The File handler's commands as they arrive; those of the Help menu are
// carried out, the others (Open...) only noted.
std::vector<int> g_fichier;
void NoterFichier(PfParam w) {
    const int id = PF_BAS(w);
    g_fichier.push_back(id);
    if (id == 1000 || id == 1020 || id == 1021) DoFileChoise(w);
}

bool A_Couru(int id) {
    for (int i : g_fichier)
        if (i == id) return true;
    return false;
}

class MenuAide : public FenetrePrincipale {
protected:
    void SetUp() override {
        avant = RemplacerGestionnaire(MENU_FICHIER, NoterFichier);
        FenetrePrincipale::SetUp();
        g_fichier.clear();
    }
    void TearDown() override {
        PfAideFermer();
        FenetrePrincipale::TearDown();
        RemplacerGestionnaire(MENU_FICHIER, avant);
    }
    GestionnaireMenu avant = nullptr;
};

TEST_F(MenuAide, SommaireOuvreLIndexSansModeAide) {
    const size_t aides = PfTestAidesOuvertes().size();
    PfTestChoisirMenu(hwnd, 1020);
    ASSERT_TRUE(PfTestAttendre([&] { return PfTestAidesOuvertes().size() > aides; }));
    EXPECT_EQ(PfTestAidesOuvertes().back(), 0);
    EXPECT_EQ(ModeAide(), 0);
    EXPECT_EQ(PfAideOuverte(), 1);
    // The next command runs.
    PfTestChoisirMenu(hwnd, 1002);
    ASSERT_TRUE(PfTestAttendre([] { return A_Couru(1002); }));
}

TEST_F(MenuAide, LaCommandeSuivanteOuvreSaPageSansSExecuter) {
    // By the menu item, and by F1 in the window.
    for (bool par_f1 : {false, true}) {
        SCOPED_TRACE(par_f1 ? "F1" : "Aide sur une commande");
        g_fichier.clear();
        const size_t aides = PfTestAidesOuvertes().size();
        if (par_f1)
            PfTestPosterTouche(hwnd, PF_VK_F1);
        else
            PfTestChoisirMenu(hwnd, 1021);
        ASSERT_TRUE(PfTestAttendre([&] { return PfTestAidesOuvertes().size() == aides + 1; }));
        EXPECT_EQ(PfTestAidesOuvertes().back(), 0);  // the contents first
        EXPECT_EQ(ModeAide(), 1);
        PfTestChoisirMenu(hwnd, 1002);
        ASSERT_TRUE(PfTestAttendre([&] { return PfTestAidesOuvertes().size() == aides + 2; }));
        Pomper(10);
        EXPECT_EQ(PfTestAidesOuvertes().back(), 10019);
        EXPECT_FALSE(A_Couru(1002));
        EXPECT_EQ(ModeAide(), 0);
        // One page a time: the next command runs.
        PfTestChoisirMenu(hwnd, 1002);
        ASSERT_TRUE(PfTestAttendre([] { return A_Couru(1002); }));
        EXPECT_EQ(PfTestAidesOuvertes().size(), aides + 2);
    }
}

TEST_F(MenuAide, EchapUnClicOuLaFenetreFermeeQuittentLeMode) {
    const struct {
        const char* nom;
        void (*sortir)();
    } cas[] = {
        {"Echap", [] { PfTestPosterTouche(hwnd, PF_VK_ECHAP); }},
        {"clic dans le dessin", [] { PfTestPosterClicGauche(hwnddraw, 20, 20); }},
        {"fenetre d'aide fermee", [] { PfAideFermer(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        g_fichier.clear();
        PfTestChoisirMenu(hwnd, 1021);
        ASSERT_TRUE(PfTestAttendre([] { return ModeAide() == 1; }));
        const size_t aides = PfTestAidesOuvertes().size();
        c.sortir();
        Pomper(20);
        PfTestChoisirMenu(hwnd, 1002);
        ASSERT_TRUE(PfTestAttendre([] { return A_Couru(1002); }));
        EXPECT_EQ(PfTestAidesOuvertes().size(), aides);
        EXPECT_EQ(ModeAide(), 0);
    }
}

TEST_F(MenuAide, AProposMontreVersionLicenceEtBibliotheques) {
    std::string version, licence, bibliotheques;
    auto texte = [](HFEN d, int id) {
        char t[300] = "";
        PfTexteControle(d, id, t, sizeof t);
        return std::string(t);
    };
    PfTestRepondreDialogue("ABOUT", {PfTestFonction([&](HFEN d) {
                                         version = texte(d, 100);
                                         licence = texte(d, 101);
                                         bibliotheques = texte(d, 102);
                                     }),
                                     PfTestClic(1)});
    PfTestChoisirMenu(hwnd, 1000);
    ASSERT_TRUE(PfTestAttendre([] { return A_Couru(1000); }));
    Pomper(20);
    EXPECT_EQ(version, "VITRANE 2.5");
    EXPECT_EQ(licence, "Licence : GNU GPL version 3 ou ultérieure");
    EXPECT_EQ(bibliotheques.rfind("Bibliothèques : Qt 6.", 0), 0u) << bibliotheques;
    EXPECT_NE(bibliotheques.find(", gemmi 0."), std::string::npos) << bibliotheques;
    EXPECT_NE(bibliotheques.find(", spglib 2."), std::string::npos) << bibliotheques;
}

}  // namespace
