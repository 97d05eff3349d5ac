// Designation of atoms driven by posted clicks on a real drawing window, the
// bond and erase commands built on it, and the change of origin.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "test_winmain3_outils.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "IMAGE.h"
#include "MODIF.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"

namespace {

// Both window classes of these tests use this procedure, which passes each message on to the
// default one, so none of the program's own window handlers takes part.
long proc_essai(HFEN f, unsigned m, PfParam w, PfParam l) { return PfProcParDefaut(f, m, w, l); }


// Text number numero serves as the format and n as its one integer. The tests use it to rebuild
// the prompt they expect to find in buf.
std::string chaine_n(int numero, int n) {
    char t[400];
    FormaterTexte(t, sizeof t, chaine(numero).c_str(), n);
    return t;
}


// The key is posted, not handled at once: it waits in the queue behind the clicks already posted.
// That is why the tests queue all their input first and call the command afterwards.
void echap() { PfTestPosterTouche(hwnddraw, PF_VK_ECHAP); }

// Entries are numbered from 1, and x, y and z are fractions of the cell edges. nbato_motif is not
// touched, so the caller sets it to match.
void motif_entree(int i, float x, float y, float z, float r, const char* nat, int coul) {
    motif[i].xr = x;
    motif[i].yr = y;
    motif[i].zr = z;
    motif[i].rayon = r;
    std::strcpy(motif[i].nat, nat);
    motif[i].coul = coul;
}

// A real drawing window of 800 x 600 in a main window, over a bitmap of
// 1600 x 1200, with the palette of the program.
class Designation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!motif) {
            ASSERT_EQ(Allocations(), 1);
        }
        initvar();
        erreurs_avant = PfTestErreurs().size();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
        objets_avant = PfObjetsVivants();
        PfEnregistrerClasse("essai_principale", proc_essai, 0, nullptr);
        PfEnregistrerClasse("essai_dessin", proc_essai, 0, nullptr);
        hwnd = PfCreerFenetre("essai_principale", "Essai", PF_STYLE_TITRE | PF_STYLE_VISIBLE, 0, 0, 910, 730,
                              nullptr, 0, 0);
        ASSERT_NE(hwnd, nullptr);
        hwnddraw = PfCreerFenetre("essai_dessin", "", PF_STYLE_ENFANT | PF_STYLE_VISIBLE, 0, 0, 800, 600, hwnd, 1, 0);
        ASSERT_NE(hwnddraw, nullptr);
        longe = 1024;
        hauteur = 730;
        DefinirTrame(1600, 1200);
        hdcmem = PfCreerSurfaceMemoire(x2fen1, y2fen1);
        CreationPalette();
        InitPalette();
        InitBrushs();
        PfTestAttendre([] { return false; }, 20);
    }
    void TearDown() override {
        // Input left over (picks beyond an end) must not reach the next test.
        PfEntree e;
        while (PfLireEntree(nullptr, &e) != PF_ENTREE_AUCUNE) {
        }
        PfDetruireFenetre(hwnd);
        hwnd = hwnddraw = nullptr;
        DetruirePalette();
        PfDetruireSurface(hdcmem);
        hdcmem = nullptr;
        raz_struct();
        EXPECT_EQ(PfObjetsVivants(), objets_avant);
        EXPECT_EQ(TempFen, nullptr);
        ASSERT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
    }

    // Cubic P, cell 4, Na at the nodes and Cl at the centre, one cell shown
    // exploded on white, drawn.
    void structure(int phi_vue = 15, int teta_vue = 25) {
        // The default angles give a tilted view that separates the nodes on screen; 0, 0 puts
        // nodes that differ only in x behind one another.
        n_res = RES_CUBIQUE_P;
        Set_Mode_Reseau(n_res);
        drap_rel = 0;
        a = b = c = 4.0f;
        Alpha = Beta = Gamma = 90;
        nbato_motif = 2;
        motif_entree(1, 0, 0, 0, 0.6f, "Na", 0);
        motif_entree(2, 0.5f, 0.5f, 0.5f, 0.7f, "Cl", 1);
        DessinerUneMaille(phi_vue, teta_vue);
    }

    // Filled from index 1, hence the extra element: after selection_ato returns n, the picks are
    // in liste[1] to liste[n].
    std::int32_t liste[NB_MAX_IND + 1] = {};
    int objets_avant = 0;
    size_t erreurs_avant = 0;
};

}  // namespace

// ---------------------------------------------------------------- the hit test

TEST_F(Designation, FrontMostOfAlignedAtomsHiddenOnesNeverPicked) {
    // Looking along -x, the nodes at x = 1, 0 and -1 lie behind each other.
    structure(0, 0);
    int devant = PremierCliquable([](int i) { return EnPosition(i, 1, 0, 0); });
    int milieu = 0, derriere = 0;
    // The two nodes behind cannot be found with PremierCliquable, since the front one covers them,
    // so they are looked up by position alone.
    for (int i = 1; i <= NB_NOEUDS; ++i) {
        if (EnPosition(i, 0, 0, 0)) milieu = i;
        if (EnPosition(i, -1, 0, 0)) derriere = i;
    }
    ASSERT_TRUE(devant && milieu && derriere);
    ASSERT_EQ(atom[derriere].samaille, 2);  // a cell beyond the one shown

    // The click is aimed at the middle node, but all three share that point on screen, so the
    // front one must be returned.
    CliquerAtome(milieu);
    EXPECT_EQ(selection_ato(liste, 1), 1);
    EXPECT_EQ(liste[1], devant);
    EXPECT_EQ(indice[1], devant);

    // Nothing is redrawn here: the hit test has to follow the visi flag, not the picture.
    atom[devant].visi = 0;  // erased: the one behind it is picked
    CliquerAtome(milieu);
    EXPECT_EQ(selection_ato(liste, 1), 1);
    EXPECT_EQ(liste[1], milieu);

    atom[milieu].visi = 0;  // only an atom of a hidden cell is left there
    CliquerAtome(milieu);
    // No atom can be picked here, so the designation needs Escape to end.
    echap();
    EXPECT_EQ(selection_ato(liste, 1), 0);
}

TEST_F(Designation, ClicksOffTheAtomsOrOffThePictureChangeNothing) {
    structure();
    int n1 = PremierCliquable([](int i) { return EnPosition(i, 0, 0, 0); });
    int n2 = PremierCliquable([](int i) { return EnPosition(i, 1, 0, 0); });
    ASSERT_TRUE(n1 && n2);
    // Halfway along the edge between two nodes there is no atom.
    int xm = (XFenetre(n1) + XFenetre(n2)) / 2, ym = (YFenetre(n1) + YFenetre(n2)) / 2;
    float xp, yp;
    // Checks through the hit test itself that the midpoint is empty; otherwise the click below
    // could pick an atom and the test would prove nothing.
    ecran_a_projection(xm, ym, &xp, &yp);
    std::int32_t essai[NB_MAX_IND + 1] = {};
    ASSERT_EQ(identifier_ato(xp, yp, TOLERANCE_DESIGNATION, 0, nb_mail, essai), 0);

    PfTestPosterClicGauche(hwnddraw, xm, ym);
    // x = 850 lies to the right of the drawing window, which is 800 wide, but still inside the
    // main window.
    PfTestPosterClicGauche(hwnd, 850, 650);  // on the main window, beside the picture
    // The right click falls on an atom, yet it must end the designation rather than pick that
    // atom.
    PfTestPosterClicDroit(hwnddraw, XFenetre(n1), YFenetre(n1));
    EXPECT_EQ(selection_ato(liste, 1), 0);
    EXPECT_TRUE(PfTestJournal().empty());
    // Nothing was picked, so the prompt still asks for atom 1.
    EXPECT_EQ(std::string(buf), chaine_n(3026, 1));
}

TEST_F(Designation, SameAtomTwiceIsRefusedAndThePromptRepeated) {
    structure();
    int n1 = PremierCliquable([](int i) { return EnPosition(i, 0, 0, 0); });
    ASSERT_NE(n1, 0);
    CliquerAtome(n1);
    CliquerAtome(n1);
    echap();
    EXPECT_EQ(selection_ato(liste, 2), 1);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3024)});
    // The mask keeps the icon bits of the style and leaves out the buttons and the modality.
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_STOP);
    // The refused click does not count: one atom is held, so the prompt still asks for the second.
    EXPECT_EQ(std::string(buf), chaine_n(3028, 2));
    // The pick is marked on the window: a white disc over the blue atom.
    HSURF s = PfSurfaceFenetre(hwnddraw);
    EXPECT_EQ(PfLirePixel(s, XFenetre(n1), YFenetre(n1)), PF_RGB(255, 255, 255));
    PfLibererSurface(hwnddraw, s);
}

// ---------------------------------------------------------------- bonds

TEST_F(Designation, BondsAddedWithAColourPerPairAndRemovedInEitherOrder) {
    structure();
    int A = PremierCliquable([](int i) { return EnPosition(i, 0, 0, 0); });
    int B = PremierCliquable([](int i) { return EnPosition(i, 1, 0, 0); });
    int D = PremierCliquable([](int i) { return EnPosition(i, 0.5f, 0.5f, 0.5f); });
    ASSERT_TRUE(A && B && D);
    raj_liai = 0;
    // Picks are taken two by two: A, B, B, D gives the bonds A-B and B-D. An atom may therefore
    // come back in another pair.
    CliquerAtome(A);
    CliquerAtome(B);
    CliquerAtome(B);
    CliquerAtome(D);
    echap();
    // One reply per pair, queued before the command runs: control 126 then button 1 gives colour
    // 3, and 127 gives colour 4.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(126), PfTestClic(1)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(127), PfTestClic(1)});
    DoAjoutLiaisons();
    ASSERT_EQ(raj_liai, 2);
    EXPECT_EQ(PfTestDialoguesOuverts().back(), "COLORCHOICE");
    EXPECT_EQ(liai[1].dep, A);
    EXPECT_EQ(liai[1].arr, B);
    EXPECT_EQ(liai[1].coul, 3);
    EXPECT_EQ(liai[2].dep, B);
    EXPECT_EQ(liai[2].arr, D);
    EXPECT_EQ(liai[2].coul, 4);
    EXPECT_EQ(liai[3].coul, 0);  // nothing left above the bonds
    // Four picks were accepted before Escape, so the last prompt asked for the fifth.
    EXPECT_EQ(std::string(buf), chaine_n(3028, 5));

    // A pair already joined (in the other order) adds nothing; an atom
    // joined to itself is no bond.
    CliquerAtome(B);
    CliquerAtome(A);
    CliquerAtome(D);
    CliquerAtome(D);
    echap();
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    sup_liai(1);
    EXPECT_EQ(raj_liai, 2);

    // Removing: a pair never joined changes nothing, B-A removes A-B and
    // moves B-D down.
    CliquerAtome(A);
    CliquerAtome(D);
    CliquerAtome(B);
    CliquerAtome(A);
    echap();
    DoSuppressionLiaisons();
    ASSERT_EQ(raj_liai, 1);
    EXPECT_EQ(liai[1].dep, B);
    EXPECT_EQ(liai[1].arr, D);
    // The colour moves down with its bond: 4 was chosen for B-D while it was entry 2.
    EXPECT_EQ(liai[1].coul, 4);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Designation, FivePicksMakeTwoPairsAndPairsAreMarkedBlack) {
    structure();
    std::vector<int> n;
    // Keeps atoms of the displayed cells that a click can really reach, so that each of the five
    // clicks picks the atom intended.
    for (int i = 1; i <= nb_atomax && n.size() < 5; ++i)
        if (atom[i].samaille <= nb_mail && Cliquable(i)) n.push_back(i);
    ASSERT_EQ(n.size(), 5u);
    for (int i : n) CliquerAtome(i);
    echap();
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    // selection_ato is called directly here, so the test sets the flags itself and puts drap_ajout
    // back afterwards.
    drap_at = 1;
    drap_ajout = 1;
    EXPECT_EQ(selection_ato(liste, SELECTION_AJOUT_LIAISONS), 5);
    drap_ajout = 0;
    HSURF s = PfSurfaceFenetre(hwnddraw);
    // n counts from 0: n[3] is the fourth pick and completes the second pair, so it is black; n[4]
    // is the fifth, has no partner and stays white.
    EXPECT_EQ(PfLirePixel(s, XFenetre(n[3]), YFenetre(n[3])), PF_RGB(0, 0, 0));
    EXPECT_EQ(PfLirePixel(s, XFenetre(n[4]), YFenetre(n[4])), PF_RGB(255, 255, 255));
    PfLibererSurface(hwnddraw, s);

    for (int i : n) CliquerAtome(i);
    echap();
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(1)});
    sup_liai(1);
    // The fifth pick has no partner and makes no bond: the pairs are n[0]-n[1] and n[2]-n[3].
    ASSERT_EQ(raj_liai, 2);
    EXPECT_EQ(liai[1].dep, n[0]);
    EXPECT_EQ(liai[2].arr, n[3]);
}

TEST_F(Designation, ABondDesignationEndsWhenTheListIsFull) {
    structure();
    int A = PremierCliquable([](int i) { return EnPosition(i, 0, 0, 0); });
    int B = PremierCliquable([](int i) { return EnPosition(i, 1, 0, 0); });
    // This posts 102 clicks and no Escape, so the designation must stop by itself at
    // NB_MAX_DESIGNATION. TearDown removes the clicks left over.
    for (int p = 0; p < 51; ++p) {
        CliquerAtome(A);
        CliquerAtome(B);
    }
    drap_at = 0;
    drap_ajout = 1;
    EXPECT_EQ(selection_ato(liste, SELECTION_SUPP_LIAISONS), NB_MAX_DESIGNATION);
    drap_ajout = 0;
    // Buff holds the prompt as loaded, before the number is put in, unlike buf, which holds the
    // formatted text.
    EXPECT_EQ(std::string(Buff), chaine(3028));  // the last prompt loaded
}

// ---------------------------------------------------------------- erasing

TEST_F(Designation, EraseUpToTheLastPlaceOfTheErasedTable) {
    structure();
    // All places but 5 of the erased table taken: the prompt offers 5.
    nb_invisi = NB_MAX_INVISI - 5;
    for (int k = 1; k <= NB_MAX_INVISI - 5; ++k) invisi[k] = 1;
    echap();
    eff_ato();
    EXPECT_EQ(std::string(buf), chaine_n(3027, 5));
    EXPECT_EQ(nb_invisi, NB_MAX_INVISI - 5);

    // Five picks end the designation by itself; a sixth click is left.
    std::vector<int> n;
    for (int i = 2; i <= nb_atomax && n.size() < 6; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi && Cliquable(i)) n.push_back(i);
    ASSERT_EQ(n.size(), 6u);
    for (int i : n) CliquerAtome(i);
    eff_ato();
    ASSERT_EQ(nb_invisi, NB_MAX_INVISI);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(invisi[NB_MAX_INVISI - 4 + k], n[k]);
        EXPECT_EQ(atom[n[k]].visi, 0);  // still hidden after the redraw
    }
    EXPECT_EQ(atom[n[5]].visi, 1);
    PfTestViderJournal();
    eff_ato();
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3025)});
}

TEST_F(Designation, StoppingBeforeAnyPickChangesNothing) {
    structure();
    liai[1] = sliaison{3, 4, 2, 0};
    raj_liai = 1;
    const size_t dialogues = PfTestDialoguesOuverts().size();
    const int touches[] = {0, 1, 2};  // Escape, right click, Escape
    for (int touche : touches) {
        if (touche == 1)
            PfTestPosterClicDroit(hwnddraw, 10, 10);
        else
            echap();
        if (touche == 2) {
            ChangementOrigine();
        } else {
            if (touche == 0) sup_liai(1); else eff_ato();
        }
    }
    EXPECT_EQ(raj_liai, 1);
    EXPECT_EQ(liai[1].dep, 3);
    EXPECT_EQ(nb_invisi, 0);
    EXPECT_FLOAT_EQ(motif[2].xr, 0.5f);
    EXPECT_STREQ(motif[1].nat, "Na");
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(PfTestDialoguesOuverts().size(), dialogues);  // no colour asked
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
}

TEST_F(Designation, CommandsRefuseWithoutAStructure) {
    struct Cas {
        int saisie, mail;
        int message;
    } cas[] = {{0, 0, 3002}, {0, 1, 3003}, {1, 0, 3004}};
    // Each of the three states is tried with all three commands, and the refusal depends on the
    // state alone, not on the command.
    for (const Cas& k : cas) {
        for (int commande = 0; commande < 3; ++commande) {
            PfTestViderJournal();
            drap_saisie = k.saisie;
            nb_mail = k.mail;
            if (commande == 0) sup_liai(1);
            if (commande == 1) sup_liai(2);
            if (commande == 2) eff_ato();
            EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(k.message)}) << k.saisie << k.mail << commande;
        }
    }
    // The menu rows do nothing at all while no structure is entered.
    PfTestViderJournal();
    drap_saisie = 0;
    DoEffacementAtomes();
    DoAjoutLiaisons();
    DoSuppressionLiaisons();
    EXPECT_TRUE(PfTestJournal().empty());

    structure();
    // With the bond table full, adding is refused before any pick, so no input is queued.
    raj_liai = NB_MAX_LIAI;
    PfTestViderJournal();
    sup_liai(1);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3022)});
}

// ---------------------------------------------------------------- change of origin

// The picked atom becomes the origin: a node keeps the motif; a typed atom
// swaps into entry one, the others moved by the opposite of its position; a
// centring copy uses its typed atom, the others moved by the opposite of the
// copy's position. Every change of origin clears the erased atoms, the
// plane, row and site shown and the added bonds (they named atoms of the old
// numbering), and redraws.
TEST_F(Designation, ChangeOfOriginPutsThePickedAtomAtTheOriginAndClearsTheDisplays) {
    struct Entree { const char* nat; float x, y, z, rayon; int coul; };
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        std::function<bool(int)> choisir;
        Entree un, deux;
    };
    auto cubique_i = [] {
        n_res = RES_CUBIQUE_I;
        Set_Mode_Reseau(n_res);
        drap_rel = 0;
        a = b = c = 4.0f;
        Alpha = Beta = Gamma = 90;
        nbato_motif = 2;
        motif_entree(1, 0, 0, 0, 0.5f, "Na", 0);
        motif_entree(2, 0.25f, 0.25f, 0.25f, 0.4f, "X", 3);
        nb_mail = 1;
        eclat = 2;
        type_aff = 'E';
        couleurdufond = 8;
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
    };
    const Cas cas[] = {
        {"a node", [this] { structure(); }, [](int i) { return atom[i].typ == 1; },
         {"Na", 0, 0, 0, 0.6f, 0}, {"Cl", 0.5f, 0.5f, 0.5f, 0.7f, 1}},
        {"a typed atom", [this] { structure(); }, [](int i) { return atom[i].typ == 2; },
         {"Cl", 0, 0, 0, 0.7f, 1}, {"Na", 0.5f, 0.5f, 0.5f, 0.6f, 0}},
        // An image of the copy of X at (3/4, 3/4, 3/4).
        {"a centring copy", cubique_i,
         [](int i) { return atom[i].typ == 2 && EnPosition(i, 0.75f, 0.75f, 0.75f); },
         {"X", 0, 0, 0, 0.4f, 3}, {"Na", 0.75f, 0.75f, 0.75f, 0.5f, 0}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        k.preparer();
        nb_invisi = 1;
        invisi[1] = 5;
        drap_plan = drap_rang = drap_site = 1;
        raj_liai = 1;
        liai[1] = sliaison{1, 2, 3, 0};
        const int choisi = PremierCliquable(k.choisir);
        ASSERT_NE(choisi, 0);
        CliquerAtome(choisi);
        ChangementOrigine();
        EXPECT_EQ(nbato_motif, 2);
        const Entree* attendu[2] = {&k.un, &k.deux};
        for (int e = 1; e <= 2; ++e) {
            SCOPED_TRACE("entry " + std::to_string(e));
            const Entree& w = *attendu[e - 1];
            EXPECT_STREQ(motif[e].nat, w.nat);
            EXPECT_FLOAT_EQ(motif[e].xr, w.x);
            EXPECT_FLOAT_EQ(motif[e].yr, w.y);
            EXPECT_FLOAT_EQ(motif[e].zr, w.z);
            EXPECT_FLOAT_EQ(motif[e].rayon, w.rayon);
            EXPECT_EQ(motif[e].coul, w.coul);
        }
        EXPECT_EQ(nb_invisi, 0);
        EXPECT_EQ(drap_plan + drap_rang + drap_site, 0);
        EXPECT_EQ(raj_liai, 0);
        EXPECT_EQ(drap_nouv_struct, 0);  // redrawn
        EXPECT_EQ(atom[5].visi, 1);
    }
}
