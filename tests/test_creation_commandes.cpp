// The Creation menu on the real main window, chosen as a user chooses it:
// new relative and real structures on the fourteen lattices with both
// dialogs, the question before a structure is replaced, the modification of
// the motif, of the cell parameters and of the lattice type, and the state
// of the menus, the title and the picture after each of them.
#include <QTimer>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>
#include <tuple>
#include <vector>

#include "outils_textes.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "NATURES.h"
#include "REPRESEN.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {




bool actif(HFEN dlg, int id) { return PfFenetreActive(PfControle(dlg, id)) != 0; }

// Pixels of the off-screen bitmap, one in 7 on each axis: enough to tell two
// pictures apart.
std::vector<PfCouleur> Image() {
    std::vector<PfCouleur> v;
    for (int y = 0; y < y2fen1; y += 7)
        for (int x = 0; x < x2fen1; x += 7) v.push_back(PfLirePixel(hdcmem, x, y));
    return v;
}

bool ImageBlanche() {
    for (PfCouleur p : Image())
        if ((p & 0xFFFFFF) != PF_RGB(255, 255, 255)) return false;
    return true;
}

// Positions of the images of motif atom typ, brought back into the cell.
std::set<std::tuple<float, float, float>> PositionsDansLaMaille(int typ) {
    std::set<std::tuple<float, float, float>> s;
    auto ramener = [](float v) { return v - std::floor(v); };
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].typ == typ) s.insert({ramener(atom[i].xr), ramener(atom[i].yr), ramener(atom[i].zr)});
    return s;
}

const char* const BASE = "[Fichier Nature]\r\n"
                         "Na   1.02 5\r\n"
                         "Cl   1.81 1\r\n";

// The Creation handler that the main window runs, watched: the tests wait
// for the command to return.
GestionnaireMenu g_creation = nullptr;
bool g_commande_finie = false;
void CreationSurveillee(PfParam w) {
    g_creation(w);
    g_commande_finie = true;
}

class MenuCreation : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        erreurs_avant = PfTestErreurs().size();
        racine = fs::temp_directory_path() /
                 ("vitrane_creation_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(racine);
        fs::create_directories(racine / "donnees");
        std::ofstream(racine / "NATU.TCL", std::ios::binary) << BASE;
        NatDossiersEssai(racine.string().c_str(), (racine / "donnees").string().c_str());

        g_creation = RemplacerGestionnaire(MENU_CREATION, CreationSurveillee);
        ASSERT_NE(g_creation, nullptr) << "the Creation menu has no handler";

        // The click that the prompt 3168 waits for, once per prompt; what is
        // on the screen meanwhile is noted.
        invite_vue = 0;
        cliquer.setInterval(10);
        QObject::connect(&cliquer, &QTimer::timeout, [this] {
            HFEN invite = PfControle(hwnddraw, -1);
            if (invite == nullptr) {
                clic_poste = false;
                return;
            }
            if (clic_poste) return;
            ++invite_vue;
            raj_ato_invite = raj_ato;
            htrans_invite = HTrans;
            buff_invite = Buff;
            clic_poste = true;
            PfTestPosterClicGauche(hwnddraw, 5, 5);
        });
        cliquer.start();
    }
    void TearDown() override {
        cliquer.stop();
        if (g_creation) RemplacerGestionnaire(MENU_CREATION, g_creation);
        NatDossiersEssai(nullptr, nullptr);
        fs::remove_all(racine);
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
    }

    // Chooses the menu item and waits for its command to return.
    void Choisir(int id) {
        g_commande_finie = false;
        PfTestChoisirMenu(hwnd, id);
        ASSERT_TRUE(PfTestAttendre([] { return g_commande_finie; }, 20000)) << id;
        Pomper();
    }

    // A relative cubic P structure of two atoms made from the menu.
    void CreerRelative() {
        PfTestRepondreDialogue("PARAMRES", {PfTestClic(PF_IDOK)});
        PfTestRepondreDialogue("SAISIEATOME",
                               {PfTestTexte(ID_ATO_RAYON, "1"), PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT),
                                PfTestTexte(ID_ATO_X, "0.5"), PfTestTexte(ID_ATO_Y, "0.5"), PfTestTexte(ID_ATO_Z, "0.5"),
                                PfTestTexte(ID_ATO_RAYON, "1,5"), PfTestClic(PF_IDOK)});
        Choisir(1101);
    }

    std::string Titre() { return TexteDe(hwnd); }
    int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }

    fs::path racine;
    size_t erreurs_avant = 0;
    QTimer cliquer;
    bool clic_poste = false;
    int invite_vue = 0;
    int raj_ato_invite = -1, htrans_invite = 0;
    std::string buff_invite;
};

}  // namespace

// ---------------------------------------------------------------- creation

TEST_F(MenuCreation, RealSodiumChlorideOnTheFaceCentredCubicLattice) {
    bool blanche_parametres = false, blanche_atomes = false;
    int x = 0, y = 0, l = 0, h = 0;
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([&](HFEN d) {
                                            blanche_parametres = ImageBlanche();
                                            PfPositionFenetre(d, &x, &y, &l, &h);
                                            EXPECT_EQ(texte(d, ID_RES_A), "");
                                            EXPECT_EQ(TempFen, nullptr);
                                        }),
                                        PfTestTexte(ID_RES_A, "5.64"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIEATOME",
                           {PfTestFonction([&](HFEN) { blanche_atomes = ImageBlanche(); }), PfTestTexte(ID_ATO_TYPE, "na"),
                            PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0,5"),
                            PfTestTexte(ID_ATO_Y, "0"), PfTestTexte(ID_ATO_Z, "0"), PfTestTexte(ID_ATO_TYPE, "cl"),
                            PfTestClic(PF_IDOK)});
    Choisir(1203);

    EXPECT_EQ(PfTestDialoguesOuverts().size() >= 2 ? std::vector<std::string>(PfTestDialoguesOuverts().end() - 2,
                                                                               PfTestDialoguesOuverts().end())
                                                    : std::vector<std::string>{},
              (std::vector<std::string>{"PARAMRES", "SAISIEATOME"}));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    // Nothing was drawn while the real structure was typed; the dialogs
    // were centred.
    EXPECT_TRUE(blanche_parametres);
    EXPECT_TRUE(blanche_atomes);
    EXPECT_EQ(x, (longe - (l - 10)) / 2);

    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(drap_rel, 0);
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    EXPECT_STREQ(nom_reseau, "Cubique F");
    EXPECT_EQ(a, 5.64f);
    EXPECT_EQ(c, 5.64f);
    ASSERT_EQ(nbato_motif, 2);
    EXPECT_STREQ(motif[1].nat, "Na");
    EXPECT_EQ(motif[1].rayon, 1.02f);
    EXPECT_EQ(motif[1].coul, 5);
    EXPECT_STREQ(motif[2].nat, "Cl");
    EXPECT_EQ(motif[2].rayon, 1.81f);
    EXPECT_EQ(motif[2].xr, 0.5f);

    // The lattice nodes and the images of both atoms at their four
    // positions in the cell, and nothing else.
    EXPECT_EQ(raj_ato, 0);
    EXPECT_EQ(nb_atomax, 27 + 3 * 12 + 18 + 8 + 18 + 18);
    for (int i = 1; i <= nb_atomax; ++i) ASSERT_TRUE(atom[i].typ == 1 || atom[i].typ == 2) << i;
    using P = std::tuple<float, float, float>;
    EXPECT_EQ(PositionsDansLaMaille(1), (std::set<P>{{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}}));
    EXPECT_EQ(PositionsDansLaMaille(2), (std::set<P>{{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}}));

    // The structure is drawn, with its menu and the start view.
    EXPECT_FALSE(ImageBlanche());
    EXPECT_EQ(Titre(), "Vitrane - [ Sans titre ]");
    EXPECT_EQ(Grise(1003), 1);
    EXPECT_EQ(Grise(1215), 0);
    EXPECT_EQ(Grise(1216), 0);
    EXPECT_EQ(Grise(1308), 0);
    EXPECT_EQ(Grise(1410), 0);  // symbols, for a real structure
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1401), 1);
    EXPECT_EQ(eclat, 3);
    EXPECT_EQ(zoompos, 90);
    EXPECT_EQ(TexteDe(hwndscaleval), "90");
    EXPECT_EQ(phi, 15);
    EXPECT_EQ(teta, 25);
    EXPECT_EQ(TexteDe(hwndphi), "15");
    EXPECT_EQ(HTrans, 0);
    EXPECT_EQ(invite_vue, 0);  // no click prompt for a real structure
}

TEST_F(MenuCreation, RelativeStructureIsDrawnWhileItIsTyped) {
    StructureCubique();
    InitLeMenu(0);
    std::vector<PfCouleur> reseau_seul;
    bool blanche = true;
    int htrans_parametres = 0, zoom_parametres = 0, saisie_parametres = -1;
    int x = 0, y = 0, l = 0, h = 0;
    std::string regle;
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([&](HFEN d) {
                                            blanche = ImageBlanche();
                                            reseau_seul = Image();
                                            htrans_parametres = HTrans;
                                            zoom_parametres = zoompos;
                                            saisie_parametres = drap_saisie;
                                            PfPositionFenetre(d, &x, &y, &l, &h);
                                            EXPECT_EQ(texte(d, ID_RES_A), "9.000");
                                            ASSERT_NE(TempFen, nullptr);
                                            char t[100];
                                            PfLireTitre(PfControle(TempFen, ID_INFOS_REGLE), t, sizeof t);
                                            regle = t;
                                        }),
                                        PfTestTexte(ID_RES_A, "6"), PfTestClic(PF_IDOK)});
    std::vector<PfCouleur> avec_motif;
    PfTestRepondreDialogue(
        "SAISIEATOME",
        {PfTestFonction([&](HFEN d) {
             EXPECT_EQ(numtemp, 2);
             EXPECT_FALSE(actif(d, ID_ATO_X));
             EXPECT_EQ(texte(d, ID_ATO_X), "0.000");
             EXPECT_EQ(TempFen, nullptr);
         }),
         PfTestTexte(ID_ATO_RAYON, "1"), PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT),
         PfTestTexte(ID_ATO_X, "0.5"), PfTestTexte(ID_ATO_Y, "0.5"), PfTestTexte(ID_ATO_Z, "0.5"),
         PfTestTexte(ID_ATO_RAYON, "1,5"), PfTestClic(ID_ATO_PRECEDENT),
         // The motif typed so far is drawn over the lattice.
         PfTestFonction([&](HFEN) {
             avec_motif = Image();
             EXPECT_EQ(drap_saisie, 0);
         }),
         PfTestClic(PF_IDOK)});
    Choisir(1101);

    // The question before the structure was replaced, answered "Oui".
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3069)});
    // The bare lattice was drawn shifted left, the dialogs at the right edge.
    EXPECT_FALSE(blanche);
    EXPECT_EQ(htrans_parametres, -150);
    EXPECT_EQ(zoom_parametres, 80);
    EXPECT_EQ(saisie_parametres, 0);
    EXPECT_EQ(x + l, longe - 9);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(regle, "a = b = c        Alpha = Beta = Gamma = 90°");
    EXPECT_NE(avec_motif, reseau_seul);
    // After "Valider" the complete motif waited for a click, then the
    // structure was drawn centred.
    EXPECT_EQ(invite_vue, 1);
    EXPECT_EQ(buff_invite, chaine(3168));
    EXPECT_EQ(raj_ato_invite, 2);
    EXPECT_EQ(htrans_invite, 0);
    EXPECT_EQ(HTrans, 0);

    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(drap_rel, 1);
    EXPECT_EQ(a, 6.0f);
    ASSERT_EQ(nbato_motif, 2);
    // The motif in its stored layout.
    EXPECT_EQ(motif[1].xr, 0.0f);
    EXPECT_EQ(motif[1].rayon, 1.0f);
    EXPECT_EQ(motif[2].xr, 0.5f);
    EXPECT_EQ(motif[2].rayon, 1.5f);
    EXPECT_EQ(nb_atomax, 27 + 8);
    EXPECT_EQ(raj_ato, 0);
    EXPECT_EQ(Grise(1410), 1);  // no symbols in a relative structure
    EXPECT_EQ(Grise(1215), 0);
    EXPECT_EQ(Titre(), "Vitrane - [ Sans titre ]");
}

TEST_F(MenuCreation, EveryLatticeRelativeAndReal) {
    struct Cas {
        int reseau;
        std::vector<std::pair<int, std::string>> reel;  // fields typed for a real structure
        int atomes;                                     // built from one atom at the origin
    };
    const std::vector<std::pair<int, std::string>> abc = {{ID_RES_A, "4"}, {ID_RES_B, "5"}, {ID_RES_C, "6"}};
    auto plus = [](std::vector<std::pair<int, std::string>> v, std::vector<std::pair<int, std::string>> w) {
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    const Cas cas[] = {
        {1, {{ID_RES_A, "4"}}, 27},
        {2, {{ID_RES_A, "4"}}, 35},
        {3, {{ID_RES_A, "4"}}, 63},
        {4, {{ID_RES_A, "4"}, {ID_RES_C, "6"}}, 27},
        {5, {{ID_RES_A, "4"}, {ID_RES_C, "6"}}, 35},
        {6, {{ID_RES_A, "4"}, {ID_RES_C, "6"}}, 27},
        {7, {{ID_RES_A, "4"}, {ID_RES_ALPHA, "70"}}, 27},
        {8, abc, 27},
        {9, abc, 39},
        {10, abc, 35},
        {11, abc, 63},
        {12, plus(abc, {{ID_RES_GAMMA, "100"}}), 27},
        {13, plus(abc, {{ID_RES_GAMMA, "100"}}), 39},
        {14, plus(abc, {{ID_RES_ALPHA, "70"}, {ID_RES_BETA, "80"}, {ID_RES_GAMMA, "100"}}), 27},
    };
    // From the second structure on, the one made before has not been saved:
    // the question of its changes comes instead of 3069, answered "Non".
    PfTestReponseParDefaut(PF_IDNON);
    std::string question = chaine(3425);
    question.replace(question.find("%s"), 2, "Sans titre");
    for (int relatif : {1, 0}) {
        for (const Cas& k : cas) {
            SCOPED_TRACE(::testing::Message() << "réseau " << k.reseau << " relatif " << relatif);
            PfTestViderJournal();
            std::vector<PfEtapeTest> etapes;
            if (!relatif)
                for (const auto& [id, valeur] : k.reel) etapes.push_back(PfTestTexte(id, valeur));
            etapes.push_back(PfTestClic(PF_IDOK));
            PfTestRepondreDialogue("PARAMRES", etapes);
            PfTestRepondreDialogue("SAISIEATOME", {PfTestClic(PF_IDOK)});
            const int invites = invite_vue;
            Choisir((relatif ? 1100 : 1200) + k.reseau);
            EXPECT_EQ(drap_saisie, 1);
            EXPECT_EQ(n_res, k.reseau);
            EXPECT_EQ(drap_rel, relatif);
            EXPECT_EQ(nb_atomax, k.atomes);
            EXPECT_EQ(invite_vue - invites, relatif);
            EXPECT_EQ(Grise(1215), 0);
            for (const auto& t : textes_journal()) EXPECT_EQ(t, question);
        }
    }
}

TEST_F(MenuCreation, NoToTheQuestionKeepsTheCurrentStructure) {
    StructureCubique();
    InitLeMenu(0);
    const auto image = Image();
    const int atomes = nb_atomax;
    PfTestRepondreBoite(PF_IDNON);
    const auto ouverts = PfTestDialoguesOuverts().size();
    Choisir(1201);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3069)});
    EXPECT_EQ(PfTestDialoguesOuverts().size(), ouverts);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(n_res, RES_CUBIQUE_P);
    EXPECT_EQ(drap_rel, 0);
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(nb_atomax, atomes);
    EXPECT_EQ(Image(), image);
    EXPECT_EQ(Grise(1215), 0);
}

TEST_F(MenuCreation, ACancelledCreationKeepsTheStructureShownUntilTheNewOneIsBuilt) {
    struct Cas {
        int commande;
        bool dans_les_atomes;  // cancelled in the atom dialog (else in the parameter dialog)
    };
    for (const Cas& k : {Cas{1101, true}, Cas{1102, false}, Cas{1203, true}, Cas{1204, false}}) {
        SCOPED_TRACE(k.commande);
        StructureCubique();
        InitLeMenu(0);
        std::strcpy(Libelle, "CUBE.TXT");
        MetAJourTitre();
        const auto image = Image();
        const int atomes = nb_atomax;
        const int vue_phi = phi, vue_teta = teta;
        if (k.dans_les_atomes) {
            PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "5"), PfTestClic(PF_IDOK)});
            PfTestRepondreDialogue("SAISIEATOME", {PfTestTexte(ID_ATO_NB, "2"), PfTestClic(PF_IDANNULER)});
        } else {
            PfTestRepondreDialogue("PARAMRES", {PfTestClic(PF_IDANNULER)});
        }
        Choisir(k.commande);
        // The question was answered Oui, but nothing replaced the structure.
        EXPECT_EQ(drap_saisie, 1);
        EXPECT_EQ(n_res, RES_CUBIQUE_P);
        EXPECT_EQ(drap_rel, 0);
        EXPECT_EQ(a, 4.0f);
        EXPECT_EQ(nbato_motif, 1);
        EXPECT_EQ(nb_atomax, atomes);
        EXPECT_EQ(phi, vue_phi);
        EXPECT_EQ(teta, vue_teta);
        EXPECT_EQ(Grise(1215), 0);
        EXPECT_EQ(Grise(1301), 0);
        EXPECT_EQ(Titre(), "Vitrane - [ CUBE.TXT ]");
        EXPECT_EQ(TempFen, nullptr);
        EXPECT_EQ(invite_vue, 0);
        EXPECT_EQ(HTrans, 0);
        EXPECT_EQ(Image(), image);
    }
    // Without a structure shown, a cancelled creation leaves none.
    drap_saisie = 0;
    DesactiveMenu();
    PfTestRepondreDialogue("PARAMRES", {PfTestClic(PF_IDANNULER)});
    Choisir(1201);
    EXPECT_EQ(drap_saisie, 0);
    EXPECT_EQ(Grise(1215), 1);
    EXPECT_EQ(Titre(), "Vitrane - [ Sans titre ]");
}

// ---------------------------------------------------------------- modifications

TEST_F(MenuCreation, ParametersThenCancelChangeNothing) {
    StructureCubique();
    InitLeMenu(0);
    const auto image = Image();
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_RES_A), "4.000"); }),
                                        PfTestTexte(ID_RES_A, "0"), PfTestClic(PF_IDOK), PfTestFonction([](HFEN) {}),
                                        PfTestClic(PF_IDANNULER)});
    Choisir(1216);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3041)});
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(b, 4.0f);
    EXPECT_EQ(c, 4.0f);
    EXPECT_EQ(Alpha, 90);
    EXPECT_EQ(drap_nouv_struct, 0);
    EXPECT_EQ(Image(), image);

    // Confirmed, the structure is rebuilt on the new cell.
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "3"), PfTestClic(PF_IDOK)});
    Choisir(1216);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(c, 3.0f);
    EXPECT_NEAR(std::hypot(atom[2].xc - atom[1].xc, atom[2].yc - atom[1].yc, atom[2].zc - atom[1].zc), 3.0, 1e-4);
    EXPECT_NE(Image(), image);
}

TEST_F(MenuCreation, CubicPToCubicFPresetsTheRelativeCellAgain) {
    CreerRelative();
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "5"), PfTestClic(PF_IDOK)});
    Choisir(1216);
    ASSERT_EQ(a, 5.0f);
    std::string titre;
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([&](HFEN d) {
                                            char t[100];
                                            PfLireTitre(d, t, sizeof t);
                                            titre = t;
                                            EXPECT_EQ(texte(d, ID_RES_A), "9.000");
                                            EXPECT_EQ(texte(d, ID_RES_B), "9.000");
                                            EXPECT_EQ(texte(d, ID_RES_C), "9.000");
                                        }),
                                        PfTestClic(PF_IDOK)});
    Choisir(1303);
    EXPECT_EQ(titre, "Réseau Cubique F");
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    EXPECT_EQ(mode_reseau, 'F');
    EXPECT_EQ(a, 9.0f);
    EXPECT_EQ(nbato_motif, 2);  // the motif does not change
    // The F centring copies of both atoms: 27 + 3 x 12 for the origin,
    // 8 + 3 x 18 for the atom at the centre (its copies land on the edges).
    EXPECT_EQ(nb_atomax, 27 + 36 + 8 + 3 * 18);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1401), 1);
}

TEST_F(MenuCreation, ACancelledChangeOfTypeGivesThePreviousLatticeBack) {
    StructureCubique();
    InitLeMenu(0);
    ActiverOptions();
    drap_plan = 1;
    const auto image = Image();
    PfTestRepondreDialogue("PARAMRES", {PfTestFonction([](HFEN d) {
                                            EXPECT_EQ(texte(d, ID_RES_A), "");  // real: the presets are empty
                                            EXPECT_TRUE(actif(d, ID_RES_C));
                                            EXPECT_EQ(drap_plan, 0);
                                        }),
                                        PfTestTexte(ID_RES_A, "3"), PfTestClic(PF_IDANNULER)});
    Choisir(1305);
    EXPECT_EQ(n_res, RES_CUBIQUE_P);
    EXPECT_STREQ(nom_reseau, "Cubique P");
    EXPECT_EQ(mode_reseau, 'P');
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(c, 4.0f);
    EXPECT_EQ(Gamma, 90);
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(drap_nouv_struct, 0);
    EXPECT_EQ(nb_atomax, 27);
    EXPECT_EQ(Image(), image);
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1401), 1);

    // Confirmed, the new lattice is built with the same motif.
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "3"), PfTestTexte(ID_RES_C, "5"), PfTestClic(PF_IDOK)});
    Choisir(1305);
    EXPECT_EQ(n_res, RES_QUADRATIQUE_I);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(c, 5.0f);
    EXPECT_EQ(nb_atomax, 35);
}

TEST_F(MenuCreation, MotifModificationRightAfterARelativeCreation) {
    CreerRelative();
    const auto image = Image();
    const int atomes = nb_atomax;
    // Cancelled: the motif and the picture stay as they were.
    PfTestRepondreDialogue("SAISIEATOME", {PfTestFonction([](HFEN d) {
                                               EXPECT_EQ(texte(d, ID_ATO_NUM), "1");
                                               EXPECT_EQ(texte(d, ID_ATO_NB), "2");
                                               EXPECT_EQ(texte(d, ID_ATO_X), "0.000");
                                               EXPECT_FALSE(actif(d, ID_ATO_X));
                                           }),
                                           PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.25"),
                                           PfTestTexte(ID_ATO_NB, "3"), PfTestClic(PF_IDANNULER)});
    Choisir(1215);
    EXPECT_EQ(nbato_motif, 2);
    EXPECT_EQ(motif[1].rayon, 1.0f);
    EXPECT_EQ(motif[2].xr, 0.5f);
    EXPECT_EQ(motif[2].rayon, 1.5f);
    EXPECT_EQ(raj_ato, 0);
    EXPECT_EQ(nb_atomax, atomes);
    EXPECT_EQ(drap_nouv_struct, 0);
    EXPECT_EQ(Image(), image);

    // Confirmed: the structure is rebuilt with the new motif; the sites go,
    // the erased atoms stay.
    nb_site = 2;
    drap_site = 1;
    nb_invisi = 1;
    invisi[1] = 5;
    PfTestRepondreDialogue("SAISIEATOME", {PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.25"),
                                           PfTestTexte(ID_ATO_RAYON, "2"), PfTestClic(PF_IDOK)});
    Choisir(1215);
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(motif[2].xr, 0.25f);
    EXPECT_EQ(motif[2].rayon, 2.0f);
    EXPECT_EQ(motif[1].rayon, 1.0f);  // the stored layout again
    EXPECT_EQ(nb_site, 0);
    EXPECT_EQ(drap_site, 0);
    EXPECT_EQ(atom[5].visi, 0);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(drap_nouv_struct, 0);
    EXPECT_NE(Image(), image);
}
