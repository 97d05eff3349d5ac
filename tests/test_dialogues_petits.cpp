// The small dialogs of module DIALOG2 on real widgets: the colour choice and
// its memory, the radius, distance and index dialogs with their refusals,
// the memo of the structure and the about box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "pilote_test.h"

namespace {




// The boxes checked in the open colour dialog.
std::vector<int> cochees(HFEN d) {
    std::vector<int> v;
    // Scans the ids upwards, so the result is sorted and compares directly with a literal such as
    // {123}; two checked boxes would both appear.
    for (int id = ID_COULEUR_PREMIERE; id <= ID_COULEUR_DERNIERE; ++id)
        if (PfEstCoche(d, id)) v.push_back(id);
    return v;
}

// The dialogs exchange their values through global variables, so each test starts again from
// initvar() with an empty journal, and fails at its end if the error list has changed size.
class Dialogues : public ::testing::Test {
protected:
    void SetUp() override {
        // motif is a global that outlives a test, so it is allocated only while still null and the
        // later tests of the same run reuse it.
        if (!motif) Allocations();
        initvar();
        longe = 1024;
        hauteur = 730;
        // The list of errors is not cleared, only measured. The measure comes after initvar(), so
        // an error recorded during the set-up belongs to the baseline and does not fail the test.
        erreurs_avant = PfTestErreurs().size();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
    }
    // The text of the last error is fetched only when the sizes differ, because the streamed part
    // of an assertion is evaluated on failure alone.
    void TearDown() override { ASSERT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back(); }
    size_t erreurs_avant = 0;
};

}  // namespace

// ---------------------------------------------------------------- colour

TEST_F(Dialogues, ColourDialogRemembersTheBoxValidatedLast) {
    // The rest depends on this starting state: the first box, id 123, must be the one found
    // checked at opening.
    ASSERT_EQ(FenCour, ID_COULEUR_PREMIERE);
    std::vector<int> a_l_ouverture;
    // The steps are queued here and run inside ch_coul() below, which is why the lambda captures
    // by reference. It stands before the clicks, so it sees the boxes as the dialog opened them.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestFonction([&](HFEN d) {
                                               a_l_ouverture = cochees(d);
                                               // choixcouleur is 1 only while the dialog is up; the
                                               // check after the call expects 0 again.
                                               EXPECT_EQ(choixcouleur, 1);
                                           }),
                                           PfTestClic(126), PfTestClic(1)});
    // The result is the offset of the checked box from the first one, not its id: 126 - 123 = 3.
    EXPECT_EQ(ch_coul(nullptr), 3);
    EXPECT_EQ(a_l_ouverture, std::vector<int>{123});
    EXPECT_EQ(NouvCoul, 1);
    EXPECT_EQ(abortflag, 0);
    EXPECT_EQ(choixcouleur, 0);

    // Opened again without presetting FenCour: red is checked; "Annuler"
    // gives back the colour checked at opening, whatever was clicked.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestFonction([&](HFEN d) { a_l_ouverture = cochees(d); }),
                                           PfTestClic(129), PfTestClic(2)});
    // Box 129 would have given 6; the 3 shows that the click was dropped by the cancel.
    EXPECT_EQ(ch_coul(nullptr), 3);
    EXPECT_EQ(a_l_ouverture, std::vector<int>{126});
    EXPECT_EQ(NouvCoul, 0);
    EXPECT_EQ(abortflag, 1);
    // FenCour holds a control id, unlike the returned offset, and the cancelled click on 129 must
    // not reach it.
    EXPECT_EQ(FenCour, 126);

    // A caller presetting FenCour gets its own colour checked.
    FenCour = ID_COULEUR_PREMIERE + 6;
    PfTestRepondreDialogue("COLORCHOICE", {PfTestFonction([&](HFEN d) { a_l_ouverture = cochees(d); }),
                                           PfTestClic(1)});
    // No box is clicked, so validating at once returns the preset one: 129 - 123 = 6.
    EXPECT_EQ(ch_coul(nullptr), 6);
    EXPECT_EQ(a_l_ouverture, std::vector<int>{129});
}

TEST_F(Dialogues, ColourBoxesActAsOneChoice) {
    std::vector<std::vector<int>> vus;
    // Both the steps and this lambda share the one vector by reference, so each snapshot is
    // appended in the order of the clicks.
    auto noter = [&](HFEN d) { vus.push_back(cochees(d)); };
    PfTestRepondreDialogue("COLORCHOICE",
                           {PfTestClic(124), PfTestFonction(noter), PfTestClic(130), PfTestFonction(noter),
                            // Clicking the checked box keeps it checked.
                            PfTestClic(130), PfTestFonction(noter), PfTestClic(1)});
    EXPECT_EQ(ch_coul(nullptr), 7);
    // Whole snapshots are compared, so a box left checked by mistake would show, for instance as
    // {124, 130} in the second one.
    EXPECT_EQ(vus, (std::vector<std::vector<int>>{{124}, {130}, {130}}));
}

// ---------------------------------------------------------------- radius and distance

// The radius and distance dialogs: what they show at opening, the texts they
// refuse (each with its stop box, the dialog staying open), the decimal
// comma taken, and a cancel that leaves the value.
TEST_F(Dialogues, RadiusAndDistanceDialogsReadACommaAndRefuseZeroOrNothing) {
    struct Refus { std::string saisi, message; };
    // One row drives one dialog: depart is the value handed in, montre the text expected in field
    // 102 at opening, then come the refused texts in order and the one accepted.
    struct Cas {
        const char* modele;
        int (*saisir)(float*);
        float depart;
        const char* montre;
        std::vector<Refus> refus;
        const char* accepte;
        float valeur;
    };
    // The radius shows its starting value with three decimals, 1.25 as "1.250", whereas the
    // distance ignores the 7.0 it is given. Zero and an empty field share one message; "abc" gets
    // the one that names the field.
    const Cas cas[] = {
        {"SAISIERAYON", SaisieDuRayon, 1.25f, "1.250",
         {{"0", chaine(3036)}, {"", chaine(3036)}, {"abc", refus_nombre("Nouveau rayon", "abc")}}, "1,5", 1.5f},
        // The distance opens empty: "Valider" at once is refused.
        {"SAISIEDISTANCE", SaisieDeLaDistance, 7.0f, "", {{"", chaine(3037)}, {"0", chaine(3037)}}, "2,75", 2.75f},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.modele);
        PfTestViderJournal();
        float v = k.depart;
        // Starts at a text no dialog shows, so a reading step that never ran cannot pass for the
        // empty field expected of the distance.
        std::string montre = "?";
        std::vector<PfEtapeTest> etapes = {PfTestFonction([&](HFEN d) { montre = texte(d, 102); })};
        std::vector<std::string> messages;
        // Each refused text is typed and validated in the same opening of the dialog, and its
        // message is noted in the same order for the comparison with the journal.
        for (const Refus& r : k.refus) {
            etapes.push_back(PfTestTexte(102, r.saisi));
            etapes.push_back(PfTestClic(1));
            messages.push_back(r.message);
        }
        etapes.push_back(PfTestTexte(102, k.accepte));
        etapes.push_back(PfTestClic(1));
        PfTestRepondreDialogue(k.modele, etapes);
        // A single call goes through all the refusals and returns 1 only for the accepted text at
        // the end.
        EXPECT_EQ(k.saisir(&v), 1);
        EXPECT_EQ(montre, k.montre);
        EXPECT_FLOAT_EQ(v, k.valeur);
        EXPECT_EQ(abortflag, 0);
        // Compares number and order as well as wording. It also guards the loop below, which would
        // check nothing on an empty journal.
        EXPECT_EQ(textes_journal(), messages);
        for (const auto& b : PfTestJournal()) {
            EXPECT_EQ(b.titre, "");
            // The mask keeps bits 4 to 7 of the style, where the icon is coded, so the choice of
            // buttons does not matter here.
            EXPECT_EQ(b.style & 0xF0, PF_MB_ICONE_STOP);
        }
        // A cancel leaves the value untouched.
        PfTestRepondreDialogue(k.modele, {PfTestTexte(102, "3"), PfTestClic(2)});
        // "3" is a text the dialog would accept, so only the cancel explains that v keeps the
        // value validated before.
        EXPECT_EQ(k.saisir(&v), 0);
        EXPECT_FLOAT_EQ(v, k.valeur);
        EXPECT_EQ(abortflag, 1);
    }
    // A negative radius is taken.
    float r = 1.0f;
    // Together with the refused "0" above, this shows that the radius check rejects zero, not
    // everything below it.
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(102, "-2"), PfTestClic(1)});
    EXPECT_EQ(SaisieDuRayon(&r), 1);
    EXPECT_FLOAT_EQ(r, -2.0f);
}

// ---------------------------------------------------------------- indices

// The plane (h k l t) and row (u v w) dialogs: each try types into some
// fields (nullptr: left as it is) and clicks "Valider"; a refusal shows its
// box and keeps the dialog open, then the next try or a cancel. The indices
// are stored before they are checked: refused values stay after the cancel.
TEST_F(Dialogues, IndicesAreCheckedAfterBeingStored) {
    // The texts go with the field ids by position. An empty string clears a field, while nullptr
    // leaves what an earlier try typed there.
    struct Essai {
        std::vector<const char*> textes;
        int message;  // 0: accepted
    };
    struct Cas {
        const char* modele;
        std::vector<Essai> essais;
        std::vector<int> attendu;  // h k l t or tu tv tw after the dialog; empty: not checked
    };
    // A plane needs one of h, k, l nonzero: 0 0 0 1 is refused with 3038, whatever t is. Each
    // index must lie within -4 to 4, ends included, so 5 and -5 get 3039. An empty field counts as
    // 0 and spaces around a number are accepted. In the last row u is typed once as -4, survives
    // the refusal of 9, and ends up in -4 4 0.
    const Cas cas[] = {
        {"SAISIEHKLT", {{{"0", "0", "0", "1"}, 3038}}, {}},
        {"SAISIEHKLT", {{{"", "", "", ""}, 3038}}, {}},
        {"SAISIEHKLT", {{{"5", "0", "0", "0"}, 3039}}, {}},
        {"SAISIEHKLT", {{{"1", "0", "0", "5"}, 3039}}, {}},
        {"SAISIEHKLT", {{{"0", "-5", "1", "0"}, 3039}}, {}},
        {"SAISIEHKLT", {{{"1", "-1", "0", "0"}, 0}}, {}},
        {"SAISIEHKLT", {{{"-4", "4", "", " 0 "}, 0}}, {}},
        {"SAISIEHKLT", {{{"5", "1", "2", "-3"}, 3039}}, {5, 1, 2, -3}},
        {"SAISIEUVW",
         {{{nullptr, nullptr, nullptr}, 3040}, {{"-4", "9", nullptr}, 3039}, {{nullptr, "4", "0"}, 0}},
         {-4, 4, 0}},
    };
    for (const Cas& c : cas) {
        const bool plan = std::string(c.modele) == "SAISIEHKLT";
        // The ids must stay in the order h k l t and u v w, since the texts and the expected
        // values are matched to them by position.
        const std::vector<int> champs = plan ? std::vector<int>{1704, 1705, 1706, 1707} : std::vector<int>{1708, 1709, 1710};
        // Builds a label from the typed texts, since many rows share one dialog name; a dash marks
        // a field left alone, as a string cannot be built from nullptr.
        std::string nom = c.modele;
        for (const Essai& e : c.essais)
            for (const char* t : e.textes) nom += std::string(" ") + (t ? "\"" + std::string(t) + "\"" : "-");
        SCOPED_TRACE(nom);
        PfTestViderJournal();
        std::vector<PfEtapeTest> etapes;
        std::vector<std::string> messages;
        for (const Essai& e : c.essais) {
            for (std::size_t i = 0; i < e.textes.size(); ++i)
                if (e.textes[i]) etapes.push_back(PfTestTexte(champs[i], e.textes[i]));
            etapes.push_back(PfTestClic(1));
            if (e.message) messages.push_back(chaine(e.message));
        }
        // Only the last try decides how the dialog ends: after a refusal it is still open and
        // needs a cancel, after an acceptance it has closed.
        const bool refuse = c.essais.back().message != 0;
        if (refuse) etapes.push_back(PfTestClic(2));
        PfTestRepondreDialogue(c.modele, etapes);
        if (plan) SaisieHKLT();
        else SaisieUVW();
        EXPECT_EQ(textes_journal(), messages);
        EXPECT_EQ(abortflag, refuse ? 1 : 0);
        if (!c.attendu.empty()) {
            // Read after the dialog has ended. For 5 1 2 -3 this finds the refused 5 still in h,
            // even though the cancel set abortflag.
            const std::vector<int> lus = plan ? std::vector<int>{h, k, l, t} : std::vector<int>{tu, tv, tw};
            EXPECT_EQ(lus, c.attendu);
        }
    }
}

// Unlike an index out of range, which is stored and then refused, a text that is no number must
// leave the globals and the caller's value as they were.
TEST_F(Dialogues, AFieldThatHoldsNoNumberIsRefusedByItsNameAndNothingIsRead) {
    struct Cas {
        const char* modele;
        int champ;
        const char* saisi;
        const char* nom;
        // Selects the wording of the expected refusal for a whole-number field. There "1.5" and
        // "-1,0" are refused for their decimals; an exponent is refused in both kinds of field.
        bool entier;
    } cas[] = {
        {"SAISIERAYON", 102, "abc", "Nouveau rayon", false},
        {"SAISIERAYON", 102, "1.5x", "Nouveau rayon", false},
        {"SAISIERAYON", 102, "1e3", "Nouveau rayon", false},
        {"SAISIERAYON", 102, "1.2.3", "Nouveau rayon", false},
        {"SAISIERAYON", 102, "-", "Nouveau rayon", false},
        {"SAISIEDISTANCE", 102, "2 5", "Distance", false},
        {"SAISIEHKLT", 1706, "x", "Paramètre L", true},
        {"SAISIEHKLT", 1704, "1.5", "Paramètre H", true},
        {"SAISIEHKLT", 1707, "1e9", "Paramètre T", true},
        {"SAISIEUVW", 1709, "deux", "Paramètre V", true},
        {"SAISIEUVW", 1710, "-1,0", "Paramètre W", true},
    };
    // Named k_ because a plain k would hide the global index that the loop body sets and sums.
    for (const Cas& k_ : cas) {
        SCOPED_TRACE(std::string(k_.modele) + " " + k_.saisi);
        PfTestViderJournal();
        NouveauRayon = NouvelleDistance = 7.0f;
        // Seven indices at 3 give the sum of 21 checked at the end.
        h = k = l = t = tu = tv = tw = 3;
        float valeur = 7.0f;
        bool ouvert_apres = false;
        // The other fields hold valid values; the dialog stays open after
        // the refusal.
        const std::string m = k_.modele;
        std::vector<PfEtapeTest> etapes;
        // Gives a valid neighbour to the bad field, to show that it is not stored either. The
        // radius and distance dialogs are driven through field 102 alone.
        if (m == "SAISIEHKLT") etapes.push_back(PfTestTexte(1705, "1"));
        if (m == "SAISIEUVW") etapes.push_back(PfTestTexte(1708, "1"));
        etapes.push_back(PfTestTexte(k_.champ, k_.saisi));
        etapes.push_back(PfTestClic(1));
        // Placed between the refused validation and the cancel, so the flag is set only if the
        // dialog still runs its steps after the message.
        etapes.push_back(PfTestFonction([&](HFEN) { ouvert_apres = true; }));
        etapes.push_back(PfTestClic(2));
        PfTestRepondreDialogue(k_.modele, etapes);
        if (m == "SAISIERAYON") SaisieDuRayon(&valeur);
        else if (m == "SAISIEDISTANCE") SaisieDeLaDistance(&valeur);
        else if (m == "SAISIEHKLT") SaisieHKLT();
        else SaisieUVW();
        EXPECT_EQ(textes_journal(), std::vector<std::string>{refus_nombre(k_.nom, k_.saisi, k_.entier)});
        EXPECT_TRUE(ouvert_apres);
        EXPECT_EQ(abortflag, 1);
        EXPECT_EQ(valeur, 7.0f);
        EXPECT_EQ(NouveauRayon, 7.0f);
        EXPECT_EQ(NouvelleDistance, 7.0f);
        // Storing just the valid neighbour would already show: six indices at 3 and one at 1 make
        // 19.
        EXPECT_EQ(h + k + l + t + tu + tv + tw, 21) << "an index was read";
    }
}

// ---------------------------------------------------------------- memo and about box

TEST_F(Dialogues, MemoSumsUpTheStructure) {
    drap_rel = 0;
    n_res = 3;  // cubic F
    a = b = c = 5.64f;
    Alpha = Beta = Gamma = 90;
    // Atoms are numbered from 1, so row 0 of pos and nat is a filler that the loop skips.
    nbato_motif = 3;
    const float pos[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 1.02f}, {0.5f, 0, 0, 1.81f}, {0.25f, 0.25f, 0.25f, 0.5f}};
    const char* nat[4] = {"", "Na", "Cl", "X"};
    for (int i = 1; i <= 3; ++i) {
        motif[i].xr = pos[i][0];
        motif[i].yr = pos[i][1];
        motif[i].zr = pos[i][2];
        motif[i].rayon = pos[i][3];
        std::strcpy(motif[i].nat, nat[i]);
    }
    phi = 15;
    teta = -25;
    zoompos = 120;
    // These two locals hide the global indices l and t for the rest of the test.
    std::vector<std::string> l;
    std::string t[19];
    // The texts and the list lines are copied while the dialog is open, since the checks run after
    // it has closed. Control ids 100 to 118 land in t[0] to t[18].
    PfTestRepondreDialogue("AIDEMEMO", {PfTestFonction([&](HFEN d) {
                                            for (int id = 100; id <= 118; ++id) t[id - 100] = texte(d, id);
                                            for (int i = 0; i < PfListeNombre(d, 120); ++i) {
                                                char s[200];
                                                PfListeTexte(d, 120, i, s, sizeof s);
                                                l.push_back(s);
                                            }
                                        }),
                                        PfTestClic(1)});
    DoAideMemo();
    EXPECT_EQ(t[0], chaine(3112));
    EXPECT_EQ(t[1], chaine(3110) + " " + chaine(3115));
    EXPECT_EQ(t[2], "a = 5.640");
    EXPECT_EQ(t[5], "Alpha = 90");
    EXPECT_EQ(t[8], chaine(3127) + " 3 " + chaine(3128));
    EXPECT_EQ(t[15], chaine(3129));
    EXPECT_EQ(t[16], chaine(3130) + "15");
    EXPECT_EQ(t[17], chaine(3131) + "-25");
    EXPECT_EQ(t[18], "Zoom = 120");
    // Stops the test here when the count is wrong, because l[0] and l[2] are read next.
    ASSERT_EQ(l.size(), 3u);
    // The full line is compared, so column widths count too: number, three coordinates and radius
    // with three decimals, then the name padded to eight characters.
    EXPECT_EQ(l[0], "    1         0.000     0.000      0.000     1.020    Na      ");
    EXPECT_EQ(l[2], "    3         0.250     0.250      0.250     0.500    X       ");
}

TEST_F(Dialogues, AboutBoxShowsTheNameAndThePicture) {
    std::string nom;
    int pixels_non_fond = 0;
    // The window is invalidated and updated first, so that its surface holds a fresh drawing when
    // the pixels are read. The picture is expected centred across the client area with its top at
    // 10: a width of 400 and a picture of 200 give columns 100 to 299. Column 98, two pixels
    // before it, must still have the background colour sampled at (2, 2).
    PfTestRepondreDialogue("ABOUT", {PfTestFonction([&](HFEN d) {
                                         nom = texte(d, 100);
                                         PfInvalider(d, 1);
                                         PfMettreAJour(d);
                                         int lc, hc, li = 0, hi = 0;
                                         PfTailleClient(d, &lc, &hc);
                                         ASSERT_TRUE(PfTailleImage(IMAGE_APROPOS, &li, &hi));
                                         HSURF s = PfSurfaceFenetre(d);
                                         PfCouleur fond = PfLirePixel(s, 2, 2);
                                         // Across the picture's middle row.
                                         for (int x = (lc - li) / 2; x < (lc + li) / 2; ++x)
                                             if (PfLirePixel(s, x, 10 + hi / 2) != fond) ++pixels_non_fond;
                                         EXPECT_EQ(PfLirePixel(s, (lc - li) / 2 - 2, 10 + hi / 2), fond);
                                         PfLibererSurface(d, s);
                                     }),
                                     PfTestClic(1)});
    DoApropos();
    EXPECT_EQ(nom, "VITRANE 2.5");
    // The counter starts at 0, so this also fails if the step that reads the pixels never ran.
    EXPECT_GT(pixels_non_fond, 10);
}
