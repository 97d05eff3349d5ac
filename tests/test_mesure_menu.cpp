// The Measures menu on the real main window, chosen as a user chooses it:
// distances and angles designated by posted clicks on the drawn atoms, the
// packing fraction, atoms per cell and R+/R- of a drawn structure, the
// refusals of each command, and the picture given back after a designation.
// The results are read from the driver's journal of message boxes.
#include <QTimer>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "TEXTE.h"
#include "test_winmain3_outils.h"

namespace {

// The Measures handler that the main window runs, watched: the tests wait
// for the command to return.
GestionnaireMenu g_mesures = nullptr;
bool g_commande_finie = false;
void MesuresSurveillees(PfParam w) {
    g_mesures(w);
    g_commande_finie = true;
}

class MenuMesures : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        erreurs_avant = PfTestErreurs().size();
        g_mesures = RemplacerGestionnaire(MENU_MESURES, MesuresSurveillees);
        ASSERT_NE(g_mesures, nullptr) << "the Measures menu has no handler";
    }
    void TearDown() override {
        if (g_mesures) RemplacerGestionnaire(MENU_MESURES, g_mesures);
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
    }

    // A real structure drawn with its menu, one cell shown exploded on white.
    void Structure(int reseau, float la, float lc, const std::vector<AtomeMotif>& atomes, int vue_phi = 15,
                   int vue_teta = 25) {
        StructureDeMotif(reseau, la, la, lc, atomes, vue_phi, vue_teta);
        InitLeMenu(0);
        Pomper();
    }

    // Chooses the menu item (then, when asked, presses Escape as a
    // designation awaits) and waits for its command to return.
    void Choisir(int id, bool echap = false) {
        g_commande_finie = false;
        PfTestChoisirMenu(hwnd, id);
        if (echap) PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
        ASSERT_TRUE(PfTestAttendre([] { return g_commande_finie; }, 20000)) << id;
        Pomper();
    }

    // The clickable atom at a reduced position (0 when there is none).
    static int Atome(float x, float y, float z) {
        return PremierCliquable([=](int i) { return EnPosition(i, x, y, z); });
    }

    static std::string Resultat(int numero, double valeur) {
        char t[400];
        FormaterTexte(t, sizeof t, chaine(numero).c_str(), valeur);
        return t;
    }

    int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }

    size_t erreurs_avant = 0;
};

// The colour of the drawing window's pixel (x, y).
PfCouleur Pixel(int x, int y) {
    HSURF s = PfSurfaceFenetre(hwnddraw);
    PfCouleur p = PfLirePixel(s, x, y);
    PfLibererSurface(hwnddraw, s);
    return p & 0xFFFFFF;
}

bool Noir(PfCouleur p) { return PF_ROUGE(p) < 60 && PF_VERT(p) < 60 && PF_BLEU(p) < 60; }

}  // namespace

TEST_F(MenuMesures, DistancesOfSuccessivePairsUntilEscapeThenThePictureComesBack) {
    StructureCubique();  // cubic P, a = 4
    InitLeMenu(0);
    const int origine = Atome(0, 0, 0), oppose = Atome(1, 1, 1), voisin = Atome(1, 0, 0);
    ASSERT_TRUE(origine && oppose && voisin);
    const int xo = XFenetre(origine), yo = YFenetre(origine);
    const PfCouleur avant = Pixel(xo, yo);

    // While the second pair is awaited, the first pair's marks are filled
    // black on the window; then Escape ends the command.
    bool marques_noires = false;
    int boites_a_l_attente = -1;
    QTimer guetteur;
    guetteur.setInterval(10);
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        if (boites_a_l_attente >= 0 || PfTestJournal().size() != 1 || TempFen == nullptr) return;
        boites_a_l_attente = (int)PfTestJournal().size();
        marques_noires = Noir(Pixel(XFenetre(origine), YFenetre(origine))) &&
                         Noir(Pixel(XFenetre(oppose), YFenetre(oppose)));
        CliquerAtome(origine);
        CliquerAtome(voisin);
        PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
    });
    guetteur.start();
    PfTestChoisirMenu(hwnd, 1701);
    CliquerAtome(origine);
    CliquerAtome(oppose);
    g_commande_finie = false;
    ASSERT_TRUE(PfTestAttendre([] { return g_commande_finie; }, 20000));
    guetteur.stop();
    Pomper();

    EXPECT_EQ(boites_a_l_attente, 1);
    EXPECT_TRUE(marques_noires);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{"La distance est : 6.928 Å", "La distance est : 4.000 Å"}));
    for (const PfBoiteJournal& boite : PfTestJournal()) {
        EXPECT_EQ(boite.titre, "Information");
        EXPECT_EQ(boite.style, PF_MB_OK | PF_MB_TACHE_MODALE);
    }
    EXPECT_EQ(TempFen, nullptr);
    EXPECT_EQ(Pixel(xo, yo), avant);  // no mark left
}

TEST_F(MenuMesures, AngleAtTheSecondAtomOfAHexagonalCell) {
    Structure(RES_HEXAGONAL_P, 3.209f, 5.211f, {{0, 0, 0, 0.5f, "Mg"}});
    ASSERT_EQ(Gamma, 120);
    const int p1 = Atome(1, 0, 0), p2 = Atome(0, 0, 0), p3 = Atome(0, 1, 0), p4 = Atome(1, 1, 0);
    ASSERT_TRUE(p1 && p2 && p3 && p4);
    PfTestChoisirMenu(hwnd, 1702);
    for (int i : {p1, p2, p3, p1, p4, p3, p2, p1, p4}) CliquerAtome(i);
    PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
    g_commande_finie = false;
    ASSERT_TRUE(PfTestAttendre([] { return g_commande_finie; }, 20000));
    // At (0,0,0) between a and b, and at (1,1,0) between -b and -a: 120°;
    // at (1,0,0) between -a and b: 60°.
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{"L'angle est : 120.000°", "L'angle est : 120.000°",
                                                           "L'angle est : 60.000°"}));
    EXPECT_EQ(PfTestJournal()[0].titre, "Information");
}

TEST_F(MenuMesures, CellValuesOfSodiumChloride) {
    EXPECT_EQ(Grise(1703), 1);  // no structure yet
    Structure(RES_CUBIQUE_F, 5.64f, 5.64f, {{0, 0, 0, 1.02f, "Na"}, {0.5f, 0, 0, 1.81f, "Cl"}});
    for (int id = 1701; id <= 1705; ++id) EXPECT_EQ(Grise(id), 0) << id;
    Choisir(1703);
    Choisir(1704);
    Choisir(1705);
    const double pi = std::acos(-1.0);
    const double compacite_nacl = 4 * (4 * pi / 3) * (1.02 * 1.02 * 1.02 + 1.81 * 1.81 * 1.81) / (5.64 * 5.64 * 5.64);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{Resultat(3020, compacite_nacl), "Le rapport est : 0.563536",
                                                           "Nombre d'atomes par maille : 8"}));
    for (const PfBoiteJournal& boite : PfTestJournal()) {
        EXPECT_EQ(boite.titre, "Information");
        EXPECT_EQ(boite.style, PF_MB_OK | PF_MB_TACHE_MODALE);
    }
    DesactiveMenu();
    for (int id = 1701; id <= 1705; ++id) EXPECT_EQ(Grise(id), 1) << id;
}

struct CasRefus {
    int commande;
    int saisie, mailles, relatif;
    int message;  // 0: the command goes on to designate
};

TEST_F(MenuMesures, EachCommandRefusesInTheOrderOfItsChecks) {
    const CasRefus cas[] = {
        {1701, 0, 0, 0, 3014}, {1701, 0, 1, 0, 3015}, {1701, 1, 1, 1, 3016}, {1701, 0, 0, 1, 3014},
        {1702, 0, 0, 0, 3017}, {1702, 1, 0, 0, 3014}, {1702, 1, 1, 1, 0},
        {1704, 0, 0, 1, 3013}, {1704, 0, 1, 0, 3012}, {1704, 1, 0, 0, 3011},
    };
    StructureCubique();
    InitLeMenu(0);
    for (const CasRefus& k : cas) {
        drap_saisie = k.saisie;
        nb_mail = k.mailles;
        drap_rel = k.relatif;
        PfTestViderJournal();
        Choisir(k.commande, k.message == 0);  // Escape leaves a designation
        if (k.message == 0) {
            EXPECT_TRUE(PfTestJournal().empty()) << k.commande;
            continue;
        }
        ASSERT_EQ(PfTestJournal().size(), 1u) << k.commande;
        EXPECT_EQ(PfTestJournal()[0].texte, chaine(k.message)) << k.commande;
        EXPECT_EQ(PfTestJournal()[0].titre, "");
        EXPECT_EQ(PfTestJournal()[0].style, STYLE_REFUS);
        EXPECT_EQ(TempFen, nullptr);
    }
    drap_saisie = 1;
    nb_mail = 1;
    drap_rel = 0;
}
