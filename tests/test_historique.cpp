// Undo and redo on the real main window: every command that changes the
// structure (erased atoms, added bonds, colours and radii of a class or of
// one atom, the lattice) is taken back by "Annuler" and made again by
// "Rétablir", exactly, the view kept; a new change drops what could be
// redone; at least fifty steps; the items greyed when there is nothing to
// do; "Réafficher tous les atomes" shows the erased atoms again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QWidget>

#include <string>
#include <vector>

#include "DIALOG2.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "HISTORIQUE.h"
#include "REPRESEN.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace {

constexpr int ID_COULEUR_PREMIERE = 123;
constexpr int ID_RAYON = 102;

void Echap() { PfTestPosterTouche(hwnddraw, PF_VK_ECHAP); }

class Historique : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        StructureCubique();
        InitLeMenu(0);
        ActiverOptions();
        HistoriqueVider();
        MenusHistorique();
    }
    int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }
    // The structure's state as a file would hold it.
    std::string Etat() { return TexteEnregistrable(); }

    // The changing commands of the table, each on atoms of the picture.
    void Effacer(int i) { ASSERT_TRUE(ChoisirEtAttendre(1412, [&] { CliquerAtome(i); Echap(); })); }
    void CouleurClasse(int i, int code) {
        PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + code), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1416, [&] { CliquerAtome(i); }));
    }
    void RayonClasse(int i, const char* r) {
        PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, r), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1415, [&] { CliquerAtome(i); }));
    }
    void CouleurAtome(int i, int code) {
        PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + code), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1418, [&] { CliquerAtome(i); Echap(); }));
    }
    void RayonAtome(int i, const char* r) {
        PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, r), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1417, [&] { CliquerAtome(i); }));
    }
    void Lier(int i, int j) { ASSERT_TRUE(ChoisirEtAttendre(1413, [&] { CliquerAtome(i); CliquerAtome(j); Echap(); })); }
};

}  // namespace

TEST_F(Historique, EachChangeIsUndoneAndRedoneExactlyWithTheViewKept) {
    EXPECT_TRUE(Grise(ID_ANNULER));
    EXPECT_TRUE(Grise(ID_RETABLIR));
    EXPECT_TRUE(Grise(ID_REAFFICHER_ATOMES));
    const int A = PremierCliquable([](int) { return true; });
    const int B = PremierCliquable([&](int i) { return i != A; });
    const int C = PremierCliquable([&](int i) { return i != A && i != B; });
    ASSERT_TRUE(A && B && C);

    // The states, before each change and after the last.
    std::vector<std::string> etats = {Etat()};
    Lier(A, B);
    ASSERT_EQ(raj_liai, 1);
    etats.push_back(Etat());
    CouleurAtome(C, 3);
    ASSERT_EQ(atom[C].coul, 3);
    etats.push_back(Etat());
    RayonAtome(B, "0,5");
    etats.push_back(Etat());
    CouleurClasse(A, 1);
    etats.push_back(Etat());
    RayonClasse(A, "1.5");
    etats.push_back(Etat());
    Effacer(C);
    ASSERT_EQ(atom[C].visi, 0);
    etats.push_back(Etat());
    for (std::size_t i = 1; i < etats.size(); ++i) ASSERT_NE(etats[i], etats[i - 1]) << i;
    EXPECT_EQ(HistoriqueAnnulables(), 6);
    EXPECT_FALSE(Grise(ID_ANNULER));
    EXPECT_TRUE(Grise(ID_RETABLIR));
    EXPECT_FALSE(Grise(ID_REAFFICHER_ATOMES));

    // Turning the picture is no change, and undoing keeps the view.
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_PAGE_BAS, 0);
    Pomper();
    const int vue = phi;
    EXPECT_EQ(HistoriqueAnnulables(), 6);

    for (int pas = (int)etats.size() - 2; pas >= 0; --pas) {
        SCOPED_TRACE(pas);
        ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
        EXPECT_EQ(Etat(), etats[(std::size_t)pas]);
        EXPECT_EQ(phi, vue);
    }
    // Back at the start: every atom shown and blue, no bond.
    EXPECT_EQ(raj_liai, 0);
    EXPECT_EQ(nb_invisi, 0);
    EXPECT_EQ(atom[C].visi, 1);
    EXPECT_EQ(atom[C].coul, 0);
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.0f);
    EXPECT_FLOAT_EQ(motif[1].rayon, 1.0f);
    EXPECT_TRUE(Grise(ID_ANNULER));
    EXPECT_FALSE(Grise(ID_RETABLIR));

    for (std::size_t pas = 1; pas < etats.size(); ++pas) {
        SCOPED_TRACE(pas);
        ASSERT_TRUE(ChoisirEtAttendre(ID_RETABLIR));
        EXPECT_EQ(Etat(), etats[pas]);
    }
    EXPECT_EQ(atom[C].visi, 0);
    EXPECT_EQ(atom[C].coul, 1);  // the class colour came after its own
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.5f);
    EXPECT_TRUE(Grise(ID_RETABLIR));

    // A new change after an undo drops what could be redone.
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_FALSE(Grise(ID_RETABLIR));
    Lier(A, C);
    EXPECT_TRUE(Grise(ID_RETABLIR));
    EXPECT_EQ(HistoriqueRetablissables(), 0);
}

TEST_F(Historique, FiftyFiveStepsAreTakenBackOneByOne) {
    const int A = PremierCliquable([](int) { return true; });
    ASSERT_NE(A, 0);
    const std::string depart = Etat();
    std::vector<std::string> etats;
    for (int n = 0; n < 55; ++n) {
        etats.push_back(Etat());
        RayonClasse(A, n % 2 ? "1.2" : "0.8");
        // The same radius twice is no change: the radii alternate.
    }
    EXPECT_EQ(HistoriqueAnnulables(), 55);
    for (int n = 54; n >= 0; --n) {
        ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER)) << n;
        ASSERT_EQ(Etat(), etats[(std::size_t)n]) << n;
    }
    EXPECT_EQ(Etat(), depart);
    EXPECT_TRUE(Grise(ID_ANNULER));
}

TEST_F(Historique, EveryErasedAtomIsShownAgainAndThatIsUndoneToo) {
    const int A = PremierCliquable([](int) { return true; });
    const int B = PremierCliquable([&](int i) { return i != A; });
    ASSERT_TRUE(A && B);
    Effacer(A);
    Effacer(B);
    ASSERT_EQ(nb_invisi, 2);
    const std::string efface = Etat();
    ASSERT_FALSE(Grise(ID_REAFFICHER_ATOMES));
    ASSERT_TRUE(ChoisirEtAttendre(ID_REAFFICHER_ATOMES));
    EXPECT_EQ(nb_invisi, 0);
    EXPECT_EQ(atom[A].visi, 1);
    EXPECT_EQ(atom[B].visi, 1);
    EXPECT_TRUE(Cliquable(A));
    EXPECT_TRUE(Grise(ID_REAFFICHER_ATOMES));
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_EQ(Etat(), efface);
    EXPECT_EQ(atom[A].visi, 0);
    EXPECT_EQ(atom[B].visi, 0);
}

TEST_F(Historique, AChangeOfLatticeIsUndoneAndTheItemsHaveTheirKeys) {
    const std::string avant = Etat();
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "5"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1216));
    ASSERT_EQ(a, 5.0f);
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(Etat(), avant);

    // Ctrl+Z and Ctrl+Y choose the two items.
    int vus = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QMenuBar*>() != nullptr)
        for (QAction* action : w->findChildren<QAction*>()) {
            if (action->text() == QString::fromUtf8("&Annuler")) {
                EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
                ++vus;
            }
            if (action->text() == QString::fromUtf8("&Rétablir")) {
                EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
                ++vus;
            }
        }
    EXPECT_EQ(vus, 2);
}
