// The windows part of the platform layer, on real Qt widgets (offscreen):
// process services, resources and strings, message boxes and the test
// driver, windows and the event loop, scroll bars, input waits, menus,
// dialogs and help.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "pilote_test.h"
#include "plateforme.h"
#include "ressources.h"

namespace {

// ------------------------------------------------------------ a small resource set
const PfChaine kChaines[] = {
    {10, "Structure"},
    {11, "Rayon trop grand : réduisez-le"},
    {12, ""},
};

const PfElementMenu kMenu[] = {
    {PF_MENU_POPUP, 0, "&Fichier", 0},
    {PF_MENU_ELEMENT, 100, "&Ouvrir", 0},
    {PF_MENU_ELEMENT, 101, "&Enregistrer", 1},
    {PF_MENU_SEPARATEUR, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, "&Récents", 0},
    {PF_MENU_ELEMENT, 110, "Un", 0},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
    {PF_MENU_ELEMENT, 102, "&Quitter", 0},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, "&Vue", 0},
    {PF_MENU_ELEMENT, 200, "&Axes", 0},
    {PF_MENU_ELEMENT, 201, "&Mailles", 1},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
};
const PfModeleMenu kMenus[] = {{"MENUESSAI", kMenu, (int)(sizeof kMenu / sizeof kMenu[0])}};

enum { ID_EDIT = 101, ID_LISTE = 102, ID_CASE = 103, ID_RADIO1 = 104, ID_RADIO2 = 105,
       ID_INACTIF = 106, ID_APPLIQUER = 107, ID_BARRE = 108 };
const PfModeleControle kControles[] = {
    {PF_CTL_TEXTE, -1, "Rayon :", 10, 10, 60, 16, 0},
    {PF_CTL_EDIT, ID_EDIT, "", 80, 8, 100, 20, 0},
    {PF_CTL_LISTE, ID_LISTE, "", 10, 40, 170, 80, 0},
    {PF_CTL_CASE, ID_CASE, "Tout", 10, 130, 80, 18, 0},
    {PF_CTL_RADIO, ID_RADIO1, "Un", 100, 130, 40, 18, 0},
    {PF_CTL_RADIO, ID_RADIO2, "Deux", 140, 130, 50, 18, 0},
    {PF_CTL_BOUTON, ID_INACTIF, "Inactif", 10, 160, 60, 22, 1},
    {PF_CTL_BOUTON, ID_APPLIQUER, "Appliquer", 80, 160, 70, 22, 0},
    {PF_CTL_DEFIL_H, ID_BARRE, "", 10, 190, 170, 16, 0},
    {PF_CTL_BOUTON_DEFAUT, PF_IDOK, "OK", 200, 10, 60, 22, 0},
    {PF_CTL_BOUTON, PF_IDANNULER, "Annuler", 200, 40, 60, 22, 0},
};
const PfModeleDialogue kDialogues[] = {
    {"ESSAI", "Essai", 280, 220, kControles, (int)(sizeof kControles / sizeof kControles[0])},
};

const PfRessources kRessources = {kMenus, 1, kDialogues, 1, kChaines, 3, nullptr, 0, "aide"};

// Every test runs over the small resource set above and puts the
// program's back afterwards; the driver starts each test with an empty
// journal and the default answer OK.
class Plateforme : public ::testing::Test {
protected:
    void SetUp() override {
        avant_ = PfLireRessources();
        PfDefinirRessources(&kRessources);
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
    }
    void TearDown() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfDefinirRessources(avant_);
    }
    const PfRessources* avant_ = nullptr;
};

// ------------------------------------------------------------ process
TEST_F(Plateforme, DossierExecutableEstCeluiDuProgramme) {
    char chemin[1024];
    int n = PfDossierExecutable(chemin, sizeof chemin);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, (int)std::strlen(chemin));
    EXPECT_NE(chemin[n - 1], '/');
    char exe[1024];
    ssize_t m = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(m, 0);
    exe[m] = '\0';
    EXPECT_EQ(std::string(exe).substr(0, n + 1), std::string(chemin) + "/");

    char petit[4] = "xyz";
    EXPECT_EQ(PfDossierExecutable(petit, sizeof petit), 0);
    EXPECT_STREQ(petit, "");
}

TEST_F(Plateforme, DossierCourantChange) {
    char avant[1024];
    ASSERT_NE(getcwd(avant, sizeof avant), nullptr);
    EXPECT_EQ(PfChangerDossierCourant("/"), 1);
    char maintenant[1024];
    ASSERT_NE(getcwd(maintenant, sizeof maintenant), nullptr);
    EXPECT_STREQ(maintenant, "/");
    EXPECT_EQ(PfChangerDossierCourant("/nulle/part/ici"), 0);
    EXPECT_EQ(PfChangerDossierCourant(avant), 1);
}

TEST_F(Plateforme, CurseurAttenteSEmboite) {
    ASSERT_EQ(PfCurseurAttenteAffiche(), 0);
    int exterieur = PfCurseurAttente();
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    int interieur = PfCurseurAttente();
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    // The inner operation gives back the cursor it found: still waiting.
    PfRetablirCurseur(interieur);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    PfRetablirCurseur(exterieur);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
}

TEST_F(Plateforme, TicksAvancent) {
    std::uint32_t t0 = PfTicks();
    usleep(20000);
    std::uint32_t t1 = PfTicks();
    EXPECT_GE(t1 - t0, 15u);
    EXPECT_LT(t1 - t0, 5000u);
}

// ------------------------------------------------------------ resources and strings
TEST_F(Plateforme, RessourcesTrouveesSansCasse) {
    EXPECT_EQ(PfLireRessources(), &kRessources);
    EXPECT_EQ(PfTrouverDialogue("essai"), &kDialogues[0]);
    EXPECT_EQ(PfTrouverDialogue("ESSAI"), &kDialogues[0]);
    EXPECT_EQ(PfTrouverDialogue("ESSAIS"), nullptr);
    EXPECT_EQ(PfTrouverDialogue(nullptr), nullptr);
    EXPECT_EQ(PfTrouverMenu("MenuEssai"), &kMenus[0]);
    EXPECT_EQ(PfTrouverMenu("autre"), nullptr);
}

TEST_F(Plateforme, ChainesChargeesEtCoupees) {
    struct Cas { int numero; int taille; const char* attendu; };
    const Cas cas[] = {
        {10, 64, "Structure"},
        {10, 4, "Str"},
        {10, 1, ""},
        {12, 64, ""},
        {99, 64, ""},
        // "Rayon trop grand : r" then the two bytes of 'é': cut before it,
        // never inside it.
        {11, 22, "Rayon trop grand : r"},
        {11, 23, "Rayon trop grand : ré"},
    };
    for (const Cas& c : cas) {
        char tampon[80];
        std::memset(tampon, '#', sizeof tampon);
        int n = PfChargerChaine(c.numero, tampon, c.taille);
        EXPECT_STREQ(tampon, c.attendu) << c.numero << " / " << c.taille;
        EXPECT_EQ(n, (int)std::strlen(c.attendu)) << c.numero << " / " << c.taille;
        EXPECT_EQ(tampon[c.taille], '#') << "written past the buffer";
    }
}

// ------------------------------------------------------------ message boxes
TEST_F(Plateforme, BoitesVontAuJournalAvecLesReponsesEnFile) {
    PfTestRepondreBoite(PF_IDNON);
    PfTestRepondreBoite(PF_IDANNULER);
    EXPECT_EQ(PfBoiteMessage(nullptr, "Effacer la structure ?", "", PF_MB_OUI_NON | PF_MB_ICONE_QUESTION),
              PF_IDNON);
    EXPECT_EQ(PfBoiteMessage(nullptr, "Imprimer ?", "Impression", PF_MB_OK_ANNULER), PF_IDANNULER);
    // Queue empty: the default answer.
    EXPECT_EQ(PfBoiteMessage(nullptr, "Fini", "Information", PF_MB_OK), PF_IDOK);

    const auto& j = PfTestJournal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].texte, "Effacer la structure ?");
    EXPECT_EQ(j[0].titre, "");
    EXPECT_EQ(j[0].style, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION);
    EXPECT_EQ(j[0].reponse, PF_IDNON);
    EXPECT_EQ(j[1].titre, "Impression");
    EXPECT_EQ(j[1].reponse, PF_IDANNULER);
    EXPECT_EQ(j[2].texte, "Fini");
    EXPECT_EQ(j[2].reponse, PF_IDOK);
    PfTestViderJournal();
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Plateforme, ReponseParDefautPresseUnBoutonDeLaBoite) {
    struct Cas { int defaut; int style; int attendu; };
    const Cas cas[] = {
        {PF_IDOK, PF_MB_OK, PF_IDOK},
        {PF_IDOK, PF_MB_OK_ANNULER, PF_IDOK},
        {PF_IDANNULER, PF_MB_OK_ANNULER, PF_IDANNULER},
        {PF_IDNON, PF_MB_OUI_NON, PF_IDNON},
        // A box without that button: its first (default) button.
        {PF_IDOK, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION, PF_IDOUI},
        {PF_IDNON, PF_MB_OK | PF_MB_ICONE_STOP | PF_MB_TACHE_MODALE, PF_IDOK},
    };
    for (const Cas& c : cas) {
        PfTestReponseParDefaut(c.defaut);
        EXPECT_EQ(PfBoiteMessage(nullptr, "?", "", c.style), c.attendu) << c.defaut << " " << c.style;
    }
    EXPECT_EQ(PfTestJournal().size(), sizeof cas / sizeof cas[0]);
}

}  // namespace
