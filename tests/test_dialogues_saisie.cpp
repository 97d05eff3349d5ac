// The two dialogs that collect a structure, driven as a user drives them:
// the cell parameters "PARAMRES" (free fields, copies while typing, reading
// back, refusals, Cancel, the rule window of a relative structure) and the
// motif atoms "SAISIEATOME" (count, navigation, coordinates, type looked up
// in the atom-type database, colours, "Valider" checks, "Annuler").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "NATURES.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {




// Message numero formatted with the number of an atom, as it is shown.
std::string message(int numero, int n) {
    // The text of the message is itself the format string, so this helper fits a message with one
    // int conversion and nothing else. A text longer than 399 characters would be cut, and
    // comparing it with the box would then fail.
    char t[400];
    std::snprintf(t, sizeof t, chaine(numero).c_str(), n);
    return t;
}

// Each exact match adds 1, since the comparison is a bool used as a number. It lets a test look
// for one box in a journal that may hold others.
int compte(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s;
    return n;
}

// The nonzero result is turned into a real bool, so that the states of several fields can be
// gathered in a vector<bool> and compared in one go.
bool actif(HFEN dlg, int id) { return PfFenetreActive(PfControle(dlg, id)) != 0; }

// The database of these tests.
const char* const BASE = "[Fichier Nature]\r\n"
                         "Na   1.86 5\r\n"
                         "Cl   1.02 1\r\n"
                         "C    0.76 7\r\n";

// Every message goes to the default handling: the main window only has to exist as the parent of
// the dialogs.
long ProcEssai(HFEN fen, unsigned message, PfParam w, PfParam l) { return PfProcParDefaut(fen, message, w, l); }

// A plain main window (the rule window is its child), the database in a
// folder of the test's own, the crystal state at its start values.
class Saisie : public ::testing::Test {
protected:
    void SetUp() override {
        // motif is shared by the whole program and TearDown does not free it, so the allocation is
        // done by the first test of a process and reused by the next ones. Entries written by one
        // test can therefore still be there in another, and each test fills those it reads.
        if (!motif) {
            ASSERT_EQ(Allocations(), 1);
        }
        initvar();
        // The parameter dialog is placed from this width. With 1024, the right edge expected for a
        // relative structure is 1024 - 19 + 10 = 1015.
        longe = 1024;
        hauteur = 730;
        // The error list is not emptied here, unlike the journal of boxes. Its length is kept
        // instead, and TearDown compares against it so that a test answers only for the errors it
        // added.
        erreurs_avant = PfTestErreurs().size();
        PfTestViderJournal();
        // Boxes opened by the dialogs get this answer, which is why no scripted step in the tests
        // deals with a box.
        PfTestReponseParDefaut(PF_IDOK);
        // The process number and the test name together keep apart tests that run at the same time
        // in several processes.
        racine = fs::temp_directory_path() /
                 ("vitrane_saisie_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come back, so a folder left by an interrupted run is emptied before
        // the new one is made.
        fs::remove_all(racine);
        fs::create_directories(racine / "donnees");
        // Binary mode keeps the \r\n of BASE as written on every platform. The stream is a
        // temporary, closed at the end of this statement, so the file is complete before any
        // dialog reads it.
        std::ofstream(racine / "NATU.TCL", std::ios::binary) << BASE;
        NatDossiersEssai(racine.string().c_str(), (racine / "donnees").string().c_str());
        NatInfo = snatinfo{};
        // The class has to be registered before the window that names it is created.
        PfEnregistrerClasse("EssaiSaisie", ProcEssai, 0, nullptr);
        hwnd = PfCreerFenetre("EssaiSaisie", "Essai", PF_STYLE_VISIBLE, 0, 0, 1024, 768, nullptr, 0, 0);
        ASSERT_NE(hwnd, nullptr);
        // The parameter dialog sets this handle when it opens the rule window. Starting from null
        // lets a test tell a window opened by its own dialog from an older one.
        TempFen = nullptr;
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an ASSERT in SetUp stopped it, so the window may not
        // exist.
        if (hwnd) PfDetruireFenetre(hwnd);
        hwnd = nullptr;
        TempFen = nullptr;
        // The test folders are given up before they are deleted, so that the type database no
        // longer points to a folder that is gone.
        NatDossiersEssai(nullptr, nullptr);
        fs::remove_all(racine);
        // The streamed part is evaluated only when the check fails; if errors were added, the list
        // then has a last element to show.
        ASSERT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
    }

    // A lattice chosen for a new structure, as the creation command leaves it.
    void reseau(int numero, int relatif) {
        // The relative flag is set before Set_param because the start values depend on it: a
        // relative cubic lattice starts with a length of 9, a real one with -1, which the dialog
        // shows as an empty field.
        n_res = numero;
        drap_rel = relatif;
        Set_param(n_res, nom_reseau);
    }
    // The first input of a new structure; a relative one has the lattice
    // node of its preview in entry 1.
    void nouvelle_structure(int relatif) {
        // This call must come first, since Set_param writes the cell lengths. A real lattice would
        // be left at -1, hence the 5 given just after; a relative one keeps its start lengths.
        reseau(RES_CUBIQUE_P, relatif);
        if (!relatif) a = b = c = 5.0f;
        // These two flags mark a structure being entered for the first time. In that state
        // "Valider" is refused until each atom has been shown, which structure_reelle avoids with
        // the opposite values.
        drap_saisie = 0;
        drap_prem = 1;
        nbato_motif = 1;
        numatomes = 1;
        if (relatif) {
            // The preview node takes entry 1, so atom n of a relative structure is motif[n + 1],
            // against motif[n] for a real one. The radius 0.4 differs from the default 1.0, which
            // lets a test see whether the dialog overwrote the node.
            motif[1] = smotif{};
            motif[1].rayon = 0.4f;
            motif[1].coul = 1;
        }
    }
    // A real structure that exists, opened again for a modification.
    void structure_reelle(const std::vector<smotif>& atomes) {
        // The lattice is set before the lengths for the same reason as in nouvelle_structure. A
        // test that wants another lattice calls reseau again afterwards and must then give the
        // lengths again too.
        reseau(RES_CUBIQUE_P, 0);
        a = b = c = 6.0f;
        nbato_motif = (int)atomes.size();
        // Entry 0 is left alone: atoms are numbered from 1, so atomes[0] becomes motif[1]. The
        // list must fit in the motif table, as nothing here checks its length.
        for (std::size_t i = 0; i < atomes.size(); ++i) motif[i + 1] = atomes[i];
        drap_saisie = 1;
        drap_prem = 0;
        numatomes = 1;
    }

    // The steps are queued before the dialog opens because the modal call returns only once it is
    // closed. A script must therefore end with a click that closes it: Cancel, or an OK that is
    // accepted. Lambdas in the steps may capture the locals of the test by reference, since they
    // run before this returns.
    int parametres(std::vector<PfEtapeTest> etapes) {
        PfTestRepondreDialogue("PARAMRES", std::move(etapes));
        return PfDialogueModal("PARAMRES", hwnd, DialProc, 0);
    }
    // Works like parametres. The state to edit (motif, nbato_motif, numatomes and the flags) must
    // be in place before the call, and the outcome is read afterwards in abortflag and motif.
    int atomes(std::vector<PfEtapeTest> etapes) {
        PfTestRepondreDialogue("SAISIEATOME", std::move(etapes));
        return PfDialogueModal("SAISIEATOME", hwnd, SaisieAtomeDlgProc, 0);
    }

    fs::path racine;
    size_t erreurs_avant = 0;
};

// The braces zero the members not set below. nat must fit in m.nat with its final zero, since
// strcpy does not check the room.
smotif atome(float x, float y, float z, float r, const char* nat, int couleur) {
    smotif m{};
    m.xr = x;
    m.yr = y;
    m.zr = z;
    m.rayon = r;
    std::strcpy(m.nat, nat);
    m.coul = couleur;
    return m;
}

}  // namespace

// ---------------------------------------------------------------- parameter dialog

TEST_F(Saisie, RelativeCubicCopiesAIntoBAndCAndShowsItsRules) {
    reseau(RES_CUBIQUE_P, 1);
    std::string titre, famille, regle;
    int x = 0, y = 0, l = 0, h = 0;
    std::vector<bool> libres;
    parametres({PfTestFonction([&](HFEN d) {
                    // Titles, field states and position are copied out while the dialog is open,
                    // because its window no longer exists when the checks after parametres run.
                    titre = [&] { char t[100]; PfLireTitre(d, t, sizeof t); return std::string(t); }();
                    // The loop relies on the identifiers from ID_RES_A to ID_RES_GAMMA being
                    // consecutive, in the order a, b, c, Alpha, Beta, Gamma.
                    for (int id = ID_RES_A; id <= ID_RES_GAMMA; ++id) libres.push_back(actif(d, id));
                    EXPECT_EQ(texte(d, ID_RES_A), "9.000");
                    EXPECT_EQ(texte(d, ID_RES_ALPHA), "90");
                    PfPositionFenetre(d, &x, &y, &l, &h);
                    // An ASSERT inside a lambda leaves the lambda, not the test. The next two
                    // lines are then skipped, the strings stay empty and the checks on them fail
                    // as well.
                    ASSERT_NE(TempFen, nullptr);
                    famille = [] { char t[100]; PfLireTitre(PfControle(TempFen, ID_INFOS_FAMILLE), t, sizeof t); return std::string(t); }();
                    regle = [] { char t[100]; PfLireTitre(PfControle(TempFen, ID_INFOS_REGLE), t, sizeof t); return std::string(t); }();
                }),
                PfTestTexte(ID_RES_A, "7"), PfTestFonction([](HFEN d) {
                    // The copy is the text as typed, "7" and not "7.000": the field is filled
                    // while the user types, before any number is read or formatted.
                    EXPECT_EQ(texte(d, ID_RES_B), "7");
                    EXPECT_EQ(texte(d, ID_RES_C), "7");
                }),
                PfTestClic(PF_IDOK)});
    EXPECT_EQ(titre, "Réseau Cubique P");
    EXPECT_EQ(libres, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(famille, "Réseau Cubique");
    EXPECT_EQ(regle, "a = b = c        Alpha = Beta = Gamma = 90°");
    // Beside the picture at the right edge, 40 pixels down.
    EXPECT_EQ(x + l, longe - 19 + 10);
    EXPECT_EQ(y, 40);
    // abortflag is how both dialogs report their end: 0 after an accepted OK, 1 after Cancel.
    EXPECT_EQ(abortflag, 0);
    EXPECT_EQ(a, 7.0f);
    EXPECT_EQ(b, 7.0f);
    EXPECT_EQ(c, 7.0f);
    EXPECT_EQ(Alpha, 90);
    EXPECT_EQ(TempFen, nullptr);  // gone with the dialog
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Saisie, EachLatticeFreesItsFieldsAndCopiesWhatFollows) {
    struct Cas {
        int reseau;
        // Index 3 is Alpha, which decides further down whether an angle is typed.
        std::vector<bool> libres;     // a, b, c, Alpha, Beta, Gamma
        std::string b, c, beta, gamma;  // after typing 4 in a and 70 in Alpha
    };
    // Three decimals in an expected text mean a start value left alone; a bare "4" or "70" means a
    // copy of what was typed. In the tetragonal row, 4 in a goes to b while c keeps 6.000; in the
    // rhombohedral row, 4 goes to b and c, and 70 goes from Alpha to Beta and Gamma.
    const Cas cas[] = {
        {RES_CUBIQUE_F, {1, 0, 0, 0, 0, 0}, "4", "4", "90", "90"},
        {RES_QUADRATIQUE_I, {1, 0, 1, 0, 0, 0}, "4", "6.000", "90", "90"},
        {RES_HEXAGONAL_P, {1, 0, 1, 0, 0, 0}, "4", "6.000", "90", "120"},
        {RES_RHOMBOEDRIQUE_P, {1, 0, 0, 1, 0, 0}, "4", "4", "70", "70"},
        {RES_ORTHORHOMBIQUE_C, {1, 1, 1, 0, 0, 0}, "6.000", "9.000", "90", "90"},
        {RES_MONOCLINIQUE_P, {1, 1, 1, 0, 0, 1}, "6.000", "9.000", "90", "60"},
        {RES_TRICLINIQUE_P, {1, 1, 1, 1, 1, 1}, "6.000", "9.000", "60", "80"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.reseau);
        reseau(k.reseau, 1);
        // The values to find again are taken after reseau, since each lattice has its own start
        // values.
        const float a0 = a, b0 = b, c0 = c;
        // An int is enough as long as the start angles are whole, like the 60, 80, 90 and 120 of
        // the table. A start angle with decimals would make the comparison after Cancel fail.
        const int al0 = Alpha, be0 = Beta, ga0 = Gamma;
        std::vector<bool> libres;
        std::vector<PfEtapeTest> etapes = {PfTestFonction([&](HFEN d) {
                                               for (int id = ID_RES_A; id <= ID_RES_GAMMA; ++id)
                                                   libres.push_back(actif(d, id));
                                           }),
                                           PfTestTexte(ID_RES_A, "4")};
        // Only a lattice that frees Alpha gets this step, as a user could not type in a locked
        // field.
        if (k.libres[3]) etapes.push_back(PfTestTexte(ID_RES_ALPHA, "70"));
        etapes.push_back(PfTestFonction([&](HFEN d) {
            EXPECT_EQ(texte(d, ID_RES_B), k.b);
            EXPECT_EQ(texte(d, ID_RES_C), k.c);
            EXPECT_EQ(texte(d, ID_RES_BETA), k.beta);
            EXPECT_EQ(texte(d, ID_RES_GAMMA), k.gamma);
        }));
        etapes.push_back(PfTestClic(PF_IDANNULER));
        parametres(etapes);
        EXPECT_EQ(libres, k.libres);
        // Cancelled: nothing typed stays.
        EXPECT_EQ(abortflag, 1);
        // The comparison is exact: Cancel has to put back the very values of the opening, not
        // values read again from the formatted fields.
        EXPECT_EQ(a, a0);
        EXPECT_EQ(b, b0);
        EXPECT_EQ(c, c0);
        EXPECT_EQ(Alpha, al0);
        EXPECT_EQ(Beta, be0);
        EXPECT_EQ(Gamma, ga0);
    }
}

TEST_F(Saisie, LengthsAreReadWithTheDecimalCommaAndTheRealDialogIsCentred) {
    // A real tetragonal lattice: every length starts empty.
    reseau(RES_QUADRATIQUE_P, 0);
    int x = 0, y = 0, l = 0, h = 0;
    parametres({PfTestFonction([&](HFEN d) {
                    // A length of -1 means not entered yet and is shown as an empty field rather
                    // than as a number.
                    EXPECT_EQ(texte(d, ID_RES_A), "");
                    EXPECT_EQ(texte(d, ID_RES_C), "");
                    EXPECT_EQ(TempFen, nullptr);  // no rule window for a real structure
                    PfPositionFenetre(d, &x, &y, &l, &h);
                }),
                PfTestTexte(ID_RES_A, "2,5"), PfTestTexte(ID_RES_C, "3.25"), PfTestClic(PF_IDOK)});
    EXPECT_EQ(abortflag, 0);
    // As in every value field, the comma is a decimal point (it no longer
    // cuts "2,5" to 2 without a word).
    EXPECT_EQ(a, 2.5f);
    // b was not typed; it follows a in a tetragonal lattice, and the value read from the copied
    // text has its decimals too.
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(c, 3.25f);
    // The division is between integers, so an odd remainder is dropped. A dialog 310 wide, for
    // example, would stand at (1024 - 300) / 2 = 362.
    EXPECT_EQ(x, (longe - (l - 10)) / 2);
}

TEST_F(Saisie, CellFieldsThatHoldNoNumberAreRefusedByNameAndNothingIsRead) {
    struct Cas {
        int reseau, champ;
        const char* saisi;
        const char* nom;
        // False in all six cases: the angle fields take decimals as the lengths do, so none of
        // them is announced as a whole number.
        bool entier;
    } cas[] = {
        {RES_CUBIQUE_P, ID_RES_A, "abc", "a", false},
        {RES_QUADRATIQUE_P, ID_RES_C, "3.2.1", "c", false},
        {RES_ORTHORHOMBIQUE_P, ID_RES_B, "1e3", "b", false},
        {RES_TRICLINIQUE_P, ID_RES_ALPHA, "1e9", "Alpha", false},
        {RES_TRICLINIQUE_P, ID_RES_BETA, "90.5.1", "Beta", false},
        {RES_MONOCLINIQUE_P, ID_RES_GAMMA, "x", "Gamma", false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.saisi);
        reseau(k.reseau, 0);
        // Valid values are set after reseau, so that the field under test is the sole reason for a
        // refusal. They also differ from the 5 typed in a below.
        a = b = c = 4.0f;
        Alpha = Beta = Gamma = 90;
        PfTestViderJournal();
        // Set by the step that follows the refused OK. If that click had closed the dialog, the
        // step could not show it still open, and Cancel could not set abortflag to 1.
        bool ouvert_apres = false;
        parametres({PfTestTexte(ID_RES_A, "5"), PfTestTexte(k.champ, k.saisi), PfTestClic(PF_IDOK),
                    PfTestFonction([&](HFEN) { ouvert_apres = true; }), PfTestClic(PF_IDANNULER)});
        // Comparing the whole journal checks two things at once: the box quotes the field and the
        // text typed, and there is no second box.
        EXPECT_EQ(textes_journal(), std::vector<std::string>{refus_nombre(k.nom, k.saisi, k.entier)});
        EXPECT_TRUE(ouvert_apres);
        EXPECT_EQ(abortflag, 1);
        // a held a valid 5 when OK was clicked, except in the first case where "abc" replaced it.
        // Finding 4 shows that no field is stored before all of them have been checked.
        EXPECT_EQ(a, 4.0f);
        EXPECT_EQ(Alpha, 90);
    }
}

TEST_F(Saisie, AtomFieldsThatHoldNoNumberStopTheMoveAndValider) {
    structure_reelle({atome(0, 0, 0, 1.0f, "Na", 5), atome(0.5f, 0.5f, 0.5f, 1.5f, "Cl", 1)});
    // The dialog opens on atom 2 because the coordinates of atom 1 are locked and could not be
    // typed.
    numatomes = 2;
    // A copy, not a reference: the dialog writes to motif[2] while it is open.
    const smotif avant = motif[2];
    PfTestViderJournal();
    // y gets a valid value before x gets a bad one, so a dialog that stored fields one after the
    // other would be caught with y already changed. The same is tried again on OK, with a valid x
    // and a bad radius.
    atomes({PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NUM), "2"); }),
            PfTestTexte(ID_ATO_Y, "0,25"), PfTestTexte(ID_ATO_X, "abc"), PfTestClic(ID_ATO_PRECEDENT),
            PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NUM), "2"); }),  // no move
            PfTestTexte(ID_ATO_X, "0.25"), PfTestTexte(ID_ATO_RAYON, "1..2"), PfTestClic(PF_IDOK),
            PfTestFonction([&](HFEN) {
                // Nothing of the atom was read: y is not 0.25 yet.
                EXPECT_EQ(motif[2].xr, avant.xr);
                EXPECT_EQ(motif[2].yr, avant.yr);
                EXPECT_EQ(motif[2].rayon, avant.rayon);
            }),
            PfTestTexte(ID_ATO_RAYON, "1,25"), PfTestClic(PF_IDOK)});
    // The order follows the clicks: the move back is stopped by X, then "Valider" by the radius.
    // The last OK adds no box.
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{refus_nombre("X", "abc"), refus_nombre("Rayon", "1..2")}));
    EXPECT_EQ(abortflag, 0);
    // 0.25 and 1.25 are exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(motif[2].xr, 0.25f);
    EXPECT_EQ(motif[2].yr, 0.25f);
    EXPECT_EQ(motif[2].rayon, 1.25f);
}

TEST_F(Saisie, RefusedParametersKeepTheDialogOpenAndCancelPutsThemBack) {
    reseau(RES_CUBIQUE_P, 0);
    // Nothing typed: the empty length reads 0 and is refused.
    parametres({PfTestClic(PF_IDOK), PfTestTexte(ID_RES_A, "4"),
                PfTestFonction([](HFEN) {}), PfTestClic(PF_IDANNULER)});
    // One box for the first OK. The 4 typed next is not confirmed, so Cancel has nothing to check
    // and opens no box.
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3041)});
    // The mask keeps the icon bits only, so the buttons of the box may change without breaking
    // this check.
    EXPECT_EQ(PfTestJournal()[0].style & PF_MB_ICONE_STOP, PF_MB_ICONE_STOP);
    EXPECT_EQ(abortflag, 1);
    // Back to the "not entered" mark, although 4 was in the field when the dialog was cancelled.
    EXPECT_EQ(a, -1.0f);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(Alpha, 90);
}

// A refused length keeps the dialog open with its box; the length corrected
// is then accepted: a relative length above 9 (exactly 9 accepted), a
// negative length.
TEST_F(Saisie, ARefusedLengthCorrectedIsAccepted) {
    struct Champ { int id; const char* texte; };
    struct Cas {
        int res, relatif;
        // Everything typed before the first OK. The orthorhombic case needs all three lengths, so
        // that the negative one is the only thing left to refuse.
        std::vector<Champ> refuse;
        int message;
        Champ corrige;
        // Points at the global a or b, read through the pointer once the dialog has stored the
        // corrected value.
        float* longueur;
        float valeur;
    };
    const Cas cas[] = {
        {RES_CUBIQUE_P, 1, {{ID_RES_A, "9.5"}}, 3060, {ID_RES_A, "9"}, &a, 9.0f},
        {RES_ORTHORHOMBIQUE_P, 0, {{ID_RES_A, "3"}, {ID_RES_B, "-4"}, {ID_RES_C, "5"}}, 3306, {ID_RES_B, "4"}, &b, 4.0f},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.message);
        reseau(k.res, k.relatif);
        PfTestViderJournal();
        bool ouvert = false;
        std::vector<PfEtapeTest> etapes;
        for (const Champ& c : k.refuse) etapes.push_back(PfTestTexte(c.id, c.texte));
        etapes.push_back(PfTestClic(PF_IDOK));
        // Runs between the two OK clicks, so it sees the dialog just after the refusal.
        etapes.push_back(PfTestFonction([&](HFEN d) { ouvert = PfFenetreExiste(d); }));
        etapes.push_back(PfTestTexte(k.corrige.id, k.corrige.texte));
        etapes.push_back(PfTestClic(PF_IDOK));
        parametres(etapes);
        EXPECT_TRUE(ouvert);
        // A single message for two OK clicks: the first was refused, the second accepted without a
        // box. For the relative case this also fixes the limit: 9.5 is refused and 9 is not.
        EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(k.message)});
        EXPECT_EQ(abortflag, 0);
        EXPECT_EQ(*k.longueur, k.valeur);
        EXPECT_EQ(TempFen, nullptr);
    }
}

TEST_F(Saisie, EveryAngleOfEveryFreeLatticeIsCheckedAgainstItsRangeBeforeAnythingIsBuilt) {
    // An angle outside ]0, 180[ is refused by name with its value, the
    // dialog stays open, and the cell keeps what it had; the same angle
    // brought into the range is accepted.
    struct Cas { int reseau; int champ; const char* refuse; double valeur; int message; const char* accepte; };
    const Cas cas[] = {
        {RES_TRICLINIQUE_P, ID_RES_ALPHA, "400", 400, 3839, "70"},
        {RES_TRICLINIQUE_P, ID_RES_BETA, "180", 180, 3840, "80"},
        {RES_TRICLINIQUE_P, ID_RES_GAMMA, "-100", -100, 3841, "100"},
        {RES_MONOCLINIQUE_P, ID_RES_GAMMA, "200", 200, 3841, "100"},
        {RES_MONOCLINIQUE_C, ID_RES_GAMMA, "270", 270, 3841, "110"},
        {RES_RHOMBOEDRIQUE_P, ID_RES_ALPHA, "420", 420, 3839, "60"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.refuse);
        reseau(k.reseau, 0);
        Alpha = Beta = Gamma = 90;
        PfTestViderJournal();
        // Only a triclinic lattice has all three angles to type; the monoclinic ones take Gamma
        // alone.
        const bool trois = k.reseau == RES_TRICLINIQUE_P;
        std::vector<PfEtapeTest> etapes = {PfTestTexte(ID_RES_A, "3")};
        // A rhombohedral cell copies a into b and c, and Alpha into Beta and Gamma, so a and Alpha
        // are all that is typed for it.
        if (k.reseau != RES_RHOMBOEDRIQUE_P) {
            etapes.push_back(PfTestTexte(ID_RES_B, "4"));
            etapes.push_back(PfTestTexte(ID_RES_C, "5"));
        }
        if (trois) {
            // Three valid and different angles come first, because two equal ones break a rule of
            // the triclinic lattice (message 3059 in DecimalAnglesAreKeptAsTyped). The angle under
            // test then replaces one of them.
            etapes.push_back(PfTestTexte(ID_RES_ALPHA, "70"));
            etapes.push_back(PfTestTexte(ID_RES_BETA, "80"));
            etapes.push_back(PfTestTexte(ID_RES_GAMMA, "100"));
        } else if (k.reseau != RES_RHOMBOEDRIQUE_P) {
            etapes.push_back(PfTestTexte(ID_RES_GAMMA, "100"));
        }
        etapes.push_back(PfTestTexte(k.champ, k.refuse));
        etapes.push_back(PfTestClic(PF_IDOK));
        // Checked inside the dialog, before the correction, so the box is known to come from the
        // first OK. For the first case, 400 is formatted into message 3839.
        etapes.push_back(PfTestFonction([&](HFEN) {
            char attendu[300];
            std::snprintf(attendu, sizeof attendu, chaine(k.message).c_str(), k.valeur);
            EXPECT_EQ(textes_journal(), std::vector<std::string>{attendu});
        }));
        etapes.push_back(PfTestTexte(k.champ, k.accepte));
        etapes.push_back(PfTestClic(PF_IDOK));
        parametres(etapes);
        // Still one box after the second OK: the corrected angle was accepted without a word.
        EXPECT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(abortflag, 0);
        for (int angle : {(int)Alpha, (int)Beta, (int)Gamma}) {
            EXPECT_GT(angle, 0);
            EXPECT_LT(angle, 180);
        }
    }
}

TEST_F(Saisie, ValuesAreShownWithTheDecimalsTheyNeed) {
    reseau(RES_ORTHORHOMBIQUE_P, 0);
    // Set after reseau, which would overwrite them with the start values of the lattice.
    a = 12.3456f;
    b = 3.0f;
    c = -1.0f;
    Gamma = -1;
    // At least three decimals are shown, more when the value has them: 3 gives "3.000", 12.3456
    // keeps its four. The step after this one types eleven digits and finds ten, the length a
    // field accepts.
    parametres({PfTestFonction([](HFEN d) {
                    EXPECT_EQ(texte(d, ID_RES_A), "12.3456");
                    EXPECT_EQ(texte(d, ID_RES_B), "3.000");
                    EXPECT_EQ(texte(d, ID_RES_C), "");
                    EXPECT_EQ(texte(d, ID_RES_GAMMA), "");
                    EXPECT_EQ(texte(d, ID_RES_ALPHA), "90");
                }),
                PfTestTexte(ID_RES_A, "12345678901"),
                PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_RES_A), "1234567890"); }),
                PfTestClic(PF_IDANNULER)});
}

// A decimal angle is taken as typed, with a comma or a point; the rules of
// the lattice hold on it (equal rhombohedral angles, a monoclinic gamma).
TEST_F(Saisie, DecimalAnglesAreKeptAsTyped) {
    struct Cas {
        // The members Alpha and Gamma hide the globals of the same name inside this struct only;
        // in the checks, the plain names are the globals and k.Alpha and k.Gamma the expected
        // values.
        int reseau;
        const char* a;
        const char* alpha;
        const char* gamma;
        double Alpha, Gamma;
    } cas[] = {
        {RES_MONOCLINIQUE_P, "5.1288", "90", "99,54", 90.0, 99.54},
        {RES_MONOCLINIQUE_P, "5.1288", "90", "99.5412", 90.0, 99.5412},
        {RES_RHOMBOEDRIQUE_P, "5.128", "55.29", "55.29", 55.29, 55.29},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.gamma);
        reseau(k.reseau, 0);
        PfTestViderJournal();
        std::vector<PfEtapeTest> actions = {PfTestTexte(ID_RES_A, k.a)};
        // The monoclinic cases leave Alpha at its start value, so their "90" is not typed. The
        // rhombohedral case types Alpha only, and its Gamma of 55.29 must come from the copy.
        if (k.reseau == RES_MONOCLINIQUE_P) {
            actions.push_back(PfTestTexte(ID_RES_B, "3.4226"));
            actions.push_back(PfTestTexte(ID_RES_C, "4.6837"));
            actions.push_back(PfTestTexte(ID_RES_GAMMA, k.gamma));
        } else {
            actions.push_back(PfTestTexte(ID_RES_ALPHA, k.alpha));
        }
        actions.push_back(PfTestClic(PF_IDOK));
        parametres(actions);
        // The text after << is evaluated only on failure, when the journal has at least one entry,
        // so index 0 exists.
        EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
        EXPECT_EQ(abortflag, 0);
        // Exact equality between doubles: an angle that went through a float or an int on the way
        // would no longer equal 99.54.
        EXPECT_EQ(Alpha, k.Alpha);
        EXPECT_EQ(Gamma, k.Gamma);
        if (k.reseau == RES_MONOCLINIQUE_P) {
            EXPECT_EQ(b, 3.4226f);
        }
    }
    // Angles meant to be equal are compared within 1e-4 degree (55.29 and
    // 55.2902 are two angles); those a lattice fixes hold as typed.
    const struct {
        int reseau;
        double al, be, ga;
        // The number of the message for the broken rule, or 0 when the cell fits the lattice.
        // Within the tolerance, 55.29 and 55.29005 count as equal and pass for a rhombohedral
        // cell, while 55.2902 gives 3055. A triclinic cell wants the reverse: 70 and 70.00005 are
        // refused as equal, 70.0002 passes. A fixed angle has no such margin: 119.99995 instead of
        // 120 gives 3053.
        int regle;
    } regles[] = {
        {RES_RHOMBOEDRIQUE_P, 55.29, 55.29, 55.29, 0},    {RES_RHOMBOEDRIQUE_P, 55.29, 55.29005, 55.29, 0},
        {RES_RHOMBOEDRIQUE_P, 55.29, 55.2902, 55.29, 3055}, {RES_TRICLINIQUE_P, 70, 70.00005, 80, 3059},
        {RES_TRICLINIQUE_P, 70, 70.0002, 80, 0},          {RES_MONOCLINIQUE_P, 90, 90, 99.54, 0},
        {RES_MONOCLINIQUE_P, 90.00005, 90, 99.54, 3057},  {RES_HEXAGONAL_P, 90, 90, 119.99995, 3053},
    };
    for (const auto& r : regles) {
        // The lengths are made to suit each lattice (5, 5, 5 rhombohedral; 6, 6, 7 hexagonal; 5,
        // 6, 7 for the others), so that only the angles can break a rule.
        const float lb = r.reseau == RES_RHOMBOEDRIQUE_P ? 5.0f : 6.0f, lc = r.reseau == RES_RHOMBOEDRIQUE_P ? 5.0f : 7.0f;
        const float la = r.reseau == RES_HEXAGONAL_P ? 6.0f : 5.0f;
        EXPECT_EQ(RegleReseauViolee(r.reseau, la, lb, lc, r.al, r.be, r.ga), r.regle) << r.reseau << " " << r.be;
    }
}

// ---------------------------------------------------------------- atom dialog

TEST_F(Saisie, FirstAtomOfANewStructureStaysAtTheOrigin) {
    for (int relatif : {0, 1}) {
        SCOPED_TRACE(relatif);
        nouvelle_structure(relatif);
        atomes({PfTestFonction([&](HFEN d) {
                    EXPECT_EQ(texte(d, ID_ATO_NB), "1");
                    EXPECT_EQ(texte(d, ID_ATO_NUM), "1");
                    // The first atom defines the origin of the motif: its coordinates are shown
                    // but locked.
                    for (int id : {ID_ATO_X, ID_ATO_Y, ID_ATO_Z}) {
                        EXPECT_EQ(texte(d, id), "0.000");
                        EXPECT_FALSE(actif(d, id));
                    }
                    EXPECT_EQ(texte(d, ID_ATO_RAYON), "1.000");
                    EXPECT_EQ(texte(d, ID_ATO_TYPE), "Inc");
                    EXPECT_EQ(texte(d, ID_ATO_COULEUR), "Bleu");
                    // numtemp is the entry in motif, not the number shown: atom 1 is entry 2 when
                    // the preview node takes entry 1.
                    EXPECT_EQ(numtemp, 1 + relatif);
                }),
                PfTestTexte(ID_ATO_RAYON, "0,8"), PfTestClic(PF_IDOK)});
        EXPECT_EQ(abortflag, 0);
        const smotif& m = motif[1 + relatif];
        EXPECT_EQ(m.xr, 0.0f);
        EXPECT_EQ(m.rayon, 0.8f);
        // The count of atoms passed leaves out the preview node: 1 in both cases.
        EXPECT_EQ(nb_saisi, 1);
        EXPECT_EQ(drap_saisie, 0);  // the dialog does not make the structure
        if (relatif) {
            EXPECT_EQ(motif[1].rayon, 0.4f);  // the lattice node of the preview
        }
    }
}

// A negative length would mirror the picture: refused with its own message,
// the dialog open.
TEST_F(Saisie, CoordinatesAcceptTheDecimalCommaAndAFailedCheckStillMoves) {
    nouvelle_structure(0);
    // Going to atom 2 needs nothing typed for atom 1, whose coordinates are fixed. On the way back
    // the three fields are read and stored, then checked; unlike a text that is no number, a value
    // out of range does not hold the move back.
    atomes({PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT), PfTestFonction([](HFEN d) {
                EXPECT_TRUE(actif(d, ID_ATO_X));
                EXPECT_EQ(texte(d, ID_ATO_X), "");  // not yet placed
                EXPECT_EQ(texte(d, ID_ATO_NUM), "2");
            }),
            PfTestTexte(ID_ATO_X, "2,5"), PfTestTexte(ID_ATO_Y, "0,5"), PfTestTexte(ID_ATO_Z, "-0,5"),
            PfTestClic(ID_ATO_PRECEDENT), PfTestFonction([](HFEN d) {
                // Read, checked (x is beyond 1), and the dialog moved back.
                EXPECT_EQ(motif[2].xr, 2.5f);
                EXPECT_EQ(motif[2].yr, 0.5f);
                EXPECT_EQ(motif[2].zr, 0.5f);  // -0.5 stands for 0.5
                EXPECT_EQ(texte(d, ID_ATO_NUM), "1");
                EXPECT_EQ(numtemp, 1);
            }),
            PfTestClic(PF_IDANNULER)});
    // Counted in the journal rather than compared with all of it, so the test does not depend on
    // other boxes.
    EXPECT_EQ(compte(textes_journal(), message(3063, 2)), 1);
    EXPECT_EQ(abortflag, 1);
    EXPECT_EQ(nbato_motif, 1);  // the count of the opening is back
}

TEST_F(Saisie, TheCountStaysWithinOneAndTheLimit) {
    nouvelle_structure(0);
    char refus[300];
    // Message 3838 takes two numbers, the count refused and the limit, so the one-number helper
    // message() cannot build it.
    std::snprintf(refus, sizeof refus, chaine(3838).c_str(), 2500, NB_MAX_ATOMES_SAISIS);
    atomes({PfTestTexte(ID_ATO_NB, "2500"), PfTestFonction([&](HFEN d) {
                // Refused once by a box that names the limit; the count before stays.
                EXPECT_EQ(textes_journal(), std::vector<std::string>{refus});
                EXPECT_EQ(texte(d, ID_ATO_NB), "1");
                EXPECT_EQ(nbato_motif, 1);
                // Emptied here so that the check at the end of the test covers the later steps:
                // going past the limits with the buttons, typing 0 or "x2", all without a box.
                PfTestViderJournal();
            }),
            PfTestTexte(ID_ATO_NB, "2499"), PfTestFonction([](HFEN d) {
                EXPECT_EQ(texte(d, ID_ATO_NB), "2499");
                EXPECT_EQ(nbato_motif, 2499);
                // The new entries are blank, up to the last one.
                EXPECT_EQ(motif[2499].xr, COORD_NON_SAISIE);
                // A blank atom has the default radius 1 and the type "Inc", with coordinates
                // marked as not entered. The last entry is looked at because it shows the filling
                // reached the end.
                EXPECT_EQ(motif[2499].rayon, 1.0f);
                EXPECT_STREQ(motif[2499].nat, "Inc");
            }),
            PfTestClic(ID_ATO_PLUS), PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NB), "2499"); }),
            PfTestTexte(ID_ATO_NB, "0"), PfTestFonction([](HFEN d) {
                // 0 is raised to 1 silently, whereas a count above the limit opens a box.
                EXPECT_EQ(texte(d, ID_ATO_NB), "1");
                EXPECT_EQ(nbato_motif, 1);
            }),
            PfTestClic(ID_ATO_MOINS), PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NB), "1"); }),
            PfTestTexte(ID_ATO_NB, "x2"), PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NB), "1"); }),
            PfTestClic(ID_ATO_PLUS), PfTestClic(ID_ATO_PLUS), PfTestFonction([](HFEN d) {
                // The refused "x2" left 1, and two clicks on the plus button make 3.
                EXPECT_EQ(texte(d, ID_ATO_NB), "3");
                EXPECT_EQ(nbato_motif, 3);
            }),
            PfTestClic(PF_IDANNULER)});
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Saisie, ACountOfSeveralDigitsCanBeTypedKeyByKey) {
    // The field is selected when the dialog opens, so the first key
    // replaces the count; every later key must add to what was typed.
    // A key that takes the count above 2499 is refused by one box and the
    // count before it stays ("5000" stops at its fourth key: "500").
    struct Cas { const char* frappe; int nombre; const char* montre; unsigned boites; };
    // Trace of "2500": 2, 25 and 250 are taken in turn, the fourth key would make 2500, above
    // 2499, so one box opens and 250 stays. "2499" goes through with its four keys, and "0"
    // becomes 1 without a box.
    const Cas cas[] = {{"30", 30, "30", 0}, {"12", 12, "12", 0}, {"75", 75, "75", 0}, {"5000", 500, "500", 1}, {"2500", 250, "250", 1}, {"2499", 2499, "2499", 0}, {"0", 1, "1", 0}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.frappe);
        nouvelle_structure(0);
        atomes({PfTestFrappe(ID_ATO_NB, k.frappe), PfTestFonction([&](HFEN d) {
                    EXPECT_EQ(texte(d, ID_ATO_NB), k.montre);
                    EXPECT_EQ(nbato_motif, k.nombre);
                }),
                PfTestClic(PF_IDANNULER)});
        // The journal is read after the dialog closed, then emptied so that the next case counts
        // its own boxes only.
        EXPECT_EQ(PfTestJournal().size(), k.boites);
        PfTestViderJournal();
    }
}

TEST_F(Saisie, LoweringTheCountBelowTheAtomShownMovesToTheLastAtomKept) {
    nouvelle_structure(0);
    std::vector<PfEtapeTest> etapes = {PfTestTexte(ID_ATO_NB, "5")};
    // Element 0 is a filler for atom 1, which stays at the origin. x[i] belongs to atom i + 1, so
    // atom 3 is given 0.2.
    const char* const x[] = {"", "0.1", "0.2", "0.3", "0.4"};
    for (int i = 1; i < 5; ++i) {
        etapes.push_back(PfTestClic(ID_ATO_SUIVANT));
        etapes.push_back(PfTestTexte(ID_ATO_X, x[i]));
        etapes.push_back(PfTestTexte(ID_ATO_Y, "0"));
        etapes.push_back(PfTestTexte(ID_ATO_Z, "0"));
    }
    etapes.push_back(PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NUM), "5"); }));
    // Atom 5 is on display when the count falls to 3, so the dialog has to leave an atom that no
    // longer belongs to the motif.
    etapes.push_back(PfTestTexte(ID_ATO_NB, "3"));
    etapes.push_back(PfTestFonction([](HFEN d) {
        EXPECT_EQ(texte(d, ID_ATO_NUM), "3");
        EXPECT_EQ(numatomes, 3);
        EXPECT_EQ(numtemp, 3);
        // "0.200" where "0.2" was typed: the field is filled again from motif, not from the text
        // left in it.
        EXPECT_EQ(texte(d, ID_ATO_X), "0.200");  // atom 3 as it was confirmed
        EXPECT_EQ(nbato_motif, 3);
        // The count of atoms passed comes down with the number of atoms; all three were shown, so
        // the OK that follows is accepted.
        EXPECT_EQ(nb_saisi, 3);
    }));
    etapes.push_back(PfTestClic(PF_IDOK));
    atomes(etapes);
    EXPECT_EQ(abortflag, 0);
    EXPECT_EQ(nbato_motif, 3);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Saisie, NavigationStopsAtBothEnds) {
    nouvelle_structure(0);
    // "Précédent" on atom 1 gives 3033 and "Suivant" on atom 2 of 2 gives 3034. The coordinates
    // are typed before the last move because leaving an atom reads and checks it, and an empty
    // field could add a box of its own.
    atomes({PfTestClic(ID_ATO_PRECEDENT), PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT),
            PfTestTexte(ID_ATO_X, "0.5"), PfTestTexte(ID_ATO_Y, "0.5"), PfTestTexte(ID_ATO_Z, "0.5"),
            PfTestClic(ID_ATO_SUIVANT), PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_NUM), "2"); }),
            PfTestClic(PF_IDANNULER)});
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3033), chaine(3034)}));
    for (const auto& boite : PfTestJournal()) {
        EXPECT_EQ(boite.titre, "");
        EXPECT_EQ(boite.style & PF_MB_ICONE_STOP, PF_MB_ICONE_STOP);
    }
}

TEST_F(Saisie, ValiderBeforeEveryAtomWasPassedIsRefusedInANewStructure) {
    for (int relatif : {0, 1}) {
        SCOPED_TRACE(relatif);
        PfTestViderJournal();
        nouvelle_structure(relatif);
        // Lowering the count does not count the atoms left as passed.
        atomes({PfTestTexte(ID_ATO_NB, "3"), PfTestTexte(ID_ATO_NB, "2"), PfTestClic(PF_IDOK), PfTestFonction([](HFEN) {}),
                PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.5"), PfTestTexte(ID_ATO_Y, "0.5"),
                PfTestTexte(ID_ATO_Z, "0.5"), PfTestClic(PF_IDOK)});
        // One box only, from the first OK, clicked while atom 2 had not been shown. Once it has
        // been visited and filled, the second OK passes.
        EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3032)});
        EXPECT_EQ(abortflag, 0);
        EXPECT_EQ(nbato_motif, 2);
        // Atom 2 is entry 2 of a real structure and entry 3 of a relative one.
        EXPECT_EQ(motif[2 + relatif].xr, 0.5f);
        EXPECT_EQ(drap_saisie, 0);
    }
}

TEST_F(Saisie, TypeIsLookedUpWhileTypedAndStoredWithItsFirstLetterUpperCase) {
    nouvelle_structure(0);
    // "cl" finds "Cl" whatever the case, with no other key or button: radius, colour and motif
    // follow the text while it is typed.
    atomes({PfTestTexte(ID_ATO_TYPE, "cl"), PfTestFonction([](HFEN d) {
                // The database gives its radius and colour.
                EXPECT_EQ(texte(d, ID_ATO_RAYON), "1.02");
                EXPECT_EQ(texte(d, ID_ATO_COULEUR), "Vert");
                EXPECT_EQ(motif[1].coul, 1);
                // coul holds the colour in use beside the one stored in motif; both have to follow
                // the type.
                EXPECT_EQ(coul[1], 1);
            }),
            PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.5"),
            PfTestTexte(ID_ATO_Y, "0.5"), PfTestTexte(ID_ATO_Z, "0.5"), PfTestTexte(ID_ATO_TYPE, "NA"),
            PfTestTexte(ID_ATO_RAYON, "1.5"), PfTestClic(PF_IDOK)});
    EXPECT_EQ(abortflag, 0);
    EXPECT_STREQ(motif[1].nat, "Cl");
    EXPECT_EQ(motif[1].rayon, 1.02f);
    EXPECT_STREQ(motif[2].nat, "Na");
    // The radius typed after the type wins over the 1.86 of the database. In the other order, the
    // lookup would replace the typed radius.
    EXPECT_EQ(motif[2].rayon, 1.5f);
}

TEST_F(Saisie, SymbolNormalisation) {
    // The first character goes to upper case and the rest to lower case, so "1aB" only loses its
    // capital. An empty symbol becomes "Inc", the type of a blank atom.
    const std::pair<const char*, const char*> cas[] = {
        {"cl", "Cl"}, {"NA", "Na"}, {"fICT", "Fict"}, {"o", "O"}, {"1aB", "1ab"}, {"*", "*"}, {"", "Inc"},
    };
    for (const auto& k : cas) {
        // The symbol is changed in place, and an empty one grows to three letters, so the buffer
        // has the full size of a symbol and not that of its text.
        char nat[TAILLE_NAT];
        std::strcpy(nat, k.first);
        NormaliserSymbole(nat);
        EXPECT_STREQ(nat, k.second) << k.first;
    }
}

TEST_F(Saisie, TypedSymbolsLoseTheirBlanksAndKeepFourCharacters) {
    nouvelle_structure(0);
    // The blank inside " n a " is removed as well as those at the ends, before the case is set.
    // Each of the three atoms tries one text: blanks, accented letters with too many characters,
    // and nothing.
    atomes({PfTestTexte(ID_ATO_TYPE, " n a "), PfTestTexte(ID_ATO_NB, "3"), PfTestClic(ID_ATO_SUIVANT),
            PfTestTexte(ID_ATO_X, "0.5"), PfTestTexte(ID_ATO_Y, "0.5"), PfTestTexte(ID_ATO_Z, "0.5"),
            PfTestTexte(ID_ATO_TYPE, "éèaXYZ"), PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.5"),
            PfTestTexte(ID_ATO_Y, "0"), PfTestTexte(ID_ATO_Z, "0"), PfTestTexte(ID_ATO_TYPE, ""),
            PfTestClic(PF_IDOK)});
    EXPECT_EQ(abortflag, 0);
    EXPECT_STREQ(motif[1].nat, "Na");
    // In UTF-8 the two accented letters take two bytes each, so these four characters are six
    // bytes long; a cut after four bytes would lose the "a" and the "x".
    EXPECT_STREQ(motif[2].nat, "éèax");  // four characters, whatever their bytes
    EXPECT_STREQ(motif[3].nat, "Inc");
}

TEST_F(Saisie, ColourButtonsStopAtTheFirstAndTheLastColour) {
    nouvelle_structure(0);
    // The first click tries to go below the first colour and must leave "Bleu".
    std::vector<PfEtapeTest> etapes = {PfTestClic(ID_ATO_COUL_MOINS),
                                       PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, ID_ATO_COULEUR), "Bleu"); })};
    // noms[k] is the name expected after k clicks. "Noir" stands twice because the eighth click
    // finds the last colour already reached.
    const char* const noms[] = {"Bleu", "Vert", "Vert clair", "Rouge", "Orange", "Rose", "Gris", "Noir", "Noir"};
    for (int k = 1; k <= 8; ++k) {
        etapes.push_back(PfTestClic(ID_ATO_COUL_PLUS));
        // k is copied since the step runs after the loop has ended; noms can be a reference
        // because it lives until atomes returns.
        etapes.push_back(PfTestFonction([k, &noms](HFEN d) {
            EXPECT_EQ(texte(d, ID_ATO_COULEUR), noms[k]);
            EXPECT_EQ(coul[1], k < 8 ? k : 7);
        }));
    }
    etapes.push_back(PfTestClic(ID_ATO_COUL_MOINS));
    etapes.push_back(PfTestClic(PF_IDOK));
    atomes(etapes);
    // One step back from 7, the last colour. The stored value is checked after OK, while the steps
    // above followed coul.
    EXPECT_EQ(motif[1].coul, 6);
}

TEST_F(Saisie, DatabaseDialogGivesTheTypeRadiusAndColour) {
    nouvelle_structure(0);
    // Two scripts are queued under the names of their dialogs before anything opens: the click on
    // ID_ATO_BASE opens "NATURE" inside "SAISIEATOME", and the steps after it resume once the
    // inner dialog has closed.
    PfTestRepondreDialogue("SAISIEATOME", {PfTestClic(ID_ATO_BASE), PfTestFonction([](HFEN d) {
                                               EXPECT_EQ(texte(d, ID_ATO_TYPE), "Na");
                                               EXPECT_EQ(texte(d, ID_ATO_RAYON), "1.860");
                                               EXPECT_EQ(texte(d, ID_ATO_COULEUR), "Rose");
                                               EXPECT_EQ(coul[1], 5);
                                           }),
                                           PfTestClic(PF_IDOK)});
    // The table is sorted: C, Cl, Na.
    PfTestRepondreDialogue("NATURE", {PfTestListe(101, 2), PfTestClic(PF_IDOK)});
    PfDialogueModal("SAISIEATOME", hwnd, SaisieAtomeDlgProc, 0);
    EXPECT_EQ(abortflag, 0);
    EXPECT_STREQ(motif[1].nat, "Na");
    EXPECT_EQ(motif[1].rayon, 1.86f);
    EXPECT_EQ(motif[1].coul, 5);
}

TEST_F(Saisie, ValiderChecksEveryAtomAndCancelGivesTheMotifBack) {
    // Atom 2 has no radius, atom 3 sits on atom 2: both are told.
    structure_reelle({atome(0, 0, 0, 1, "Na", 5), atome(0.5f, 0.5f, 0.5f, 0, "Cl", 1),
                      atome(0.5f, 0.5f, 0.5f, 1, "Cl", 1)});
    // The table has entries 0 to NB_MAX_MOTIF, and all of it is copied: raising the count to 4
    // blanks an entry beyond the three atoms, which Cancel must give back too.
    std::vector<smotif> avant(NB_MAX_MOTIF + 1);
    for (int i = 0; i <= NB_MAX_MOTIF; ++i) avant[(std::size_t)i] = motif[i];
    atomes({PfTestFonction([](HFEN d) {
                EXPECT_EQ(texte(d, ID_ATO_NB), "3");
                EXPECT_EQ(texte(d, ID_ATO_TYPE), "Na");
                EXPECT_FALSE(actif(d, ID_ATO_X));
            }),
            PfTestTexte(ID_ATO_RAYON, "2"), PfTestTexte(ID_ATO_NB, "4"), PfTestClic(PF_IDOK),
            // One box a "Valider": the first atom refused is told and shown.
            PfTestFonction([](HFEN d) {
                // Atom 3 is wrong at this point as well, yet a single box opens. Correcting atom 2
                // brings the next OK to atom 3, where moving x from 0.5 to 0.25 takes it off atom
                // 2.
                EXPECT_EQ(textes_journal().size(), 1u);
                EXPECT_EQ(texte(d, ID_ATO_NUM), "2");
            }),
            PfTestTexte(ID_ATO_RAYON, "1"), PfTestClic(PF_IDOK),
            PfTestFonction([](HFEN d) {
                EXPECT_EQ(textes_journal().size(), 2u);
                EXPECT_EQ(texte(d, ID_ATO_NUM), "3");
            }),
            PfTestTexte(ID_ATO_X, "0.25"), PfTestClic(PF_IDOK),
            // The fourth atom was never typed: it is not checked, the box says
            // that not every atom was entered and the dialog shows it.
            PfTestFonction([](HFEN d) {
                EXPECT_EQ(textes_journal().size(), 3u);
                EXPECT_EQ(texte(d, ID_ATO_NUM), "4");
            }),
            PfTestClic(PF_IDANNULER)});
    const auto j = textes_journal();
    ASSERT_EQ(j.size(), 3u);
    // Only the number of the atom is looked for, so the wording of the message stays free.
    EXPECT_NE(j[0].find('2'), std::string::npos);
    EXPECT_NE(j[1].find('3'), std::string::npos);
    EXPECT_EQ(j[2], chaine(3032));
    EXPECT_EQ(abortflag, 1);
    EXPECT_EQ(nbato_motif, 3);
    // This covers the radius of atom 1, the corrections made to atoms 2 and 3, and the blank
    // fourth entry.
    for (int i = 1; i <= NB_MAX_MOTIF; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(motif[i].xr, avant[i].xr);
        EXPECT_EQ(motif[i].rayon, avant[i].rayon);
        EXPECT_STREQ(motif[i].nat, avant[i].nat);
        EXPECT_EQ(motif[i].coul, avant[i].coul);
    }
    // The structure still counts as existing: cancelling a modification does not turn it into a
    // new one.
    EXPECT_EQ(drap_saisie, 1);
}

TEST_F(Saisie, AModifiedStructureNeedNotPassEveryAtom) {
    structure_reelle({atome(0, 0, 0, 1, "Na", 5), atome(0.5f, 0.5f, 0.5f, 1, "Cl", 1)});
    // OK is clicked without atom 2 having been shown, which a new structure refuses with message
    // 3032.
    atomes({PfTestTexte(ID_ATO_RAYON, "1.5"), PfTestClic(PF_IDOK)});
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(abortflag, 0);
    EXPECT_EQ(motif[1].rayon, 1.5f);
    EXPECT_EQ(motif[2].xr, 0.5f);
}

TEST_F(Saisie, AMotifThatTheCentringCopiesWouldOverflowIsRefused) {
    // 626 atoms on a face-centred lattice need 2,504 entries, 625 need 2,500.
    std::vector<smotif> v;
    // Steps of 0.001 along x keep the atoms apart and within the cell, the last one at 0.625, so
    // neither a shared place nor a coordinate beyond 1 can cause the refusal.
    for (int i = 0; i < 626; ++i)
        v.push_back(i == 0 ? atome(0, 0, 0, 0.1f, "C", 7) : atome(0.001f * i, 0.1f, 0.2f, 0.1f, "C", 7));
    structure_reelle(v);
    // structure_reelle chose the primitive lattice, so the face-centred one is set after it;
    // reseau resets the lengths, which is why they are given again.
    reseau(RES_CUBIQUE_F, 0);
    a = b = c = 6.0f;
    atomes({PfTestClic(PF_IDOK), PfTestTexte(ID_ATO_NB, "625"), PfTestClic(PF_IDOK)});
    // The box comes from the first OK with 626 atoms. Lowering the count to 625 is enough for the
    // second to pass.
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(abortflag, 0);
    EXPECT_EQ(nbato_motif, 625);
}

TEST_F(Saisie, WithoutTheDatabaseTheDialogClosesAsCancelled) {
    // SetUp has written the file, so it is taken away before the dialog tries to read it.
    fs::remove(racine / "NATU.TCL");
    structure_reelle({atome(0, 0, 0, 1, "Na", 5)});
    // Cleared first, so that the 1 found at the end can only come from the dialog.
    abortflag = 0;
    // No steps at all: the dialog has to close by itself when it opens, since nothing here would
    // click Cancel.
    PfTestRepondreDialogue("SAISIEATOME", {});
    PfDialogueModal("SAISIEATOME", hwnd, SaisieAtomeDlgProc, 0);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3031)});
    EXPECT_EQ(abortflag, 1);
    EXPECT_STREQ(motif[1].nat, "Na");
}
