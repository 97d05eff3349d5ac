// The atom-type database: loading NATU.TCL, the symbol search, the database
// dialog "MODIFNAT" with its rewrite, the selection dialog "NATURE", and the
// file delivered with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "outils_textes.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "NATURES.h"
#include "TEXTE.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes with no line-end translation, so CR, LF and NUL can be checked exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string lire(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file with exactly these bytes: binary mode leaves CR LF alone, and the string's own
// length carries embedded NULs through. The stream closes on return, so the next load sees the
// whole content.
void ecrire(const fs::path& f, const std::string& octets) {
    std::ofstream out(f, std::ios::binary);
    out << octets;
}

// Lines of a file without their CR LF.
std::vector<std::string> lignes(const std::string& octets) {
    std::vector<std::string> v;
    std::size_t pos = 0;
    while (pos < octets.size()) {
        std::size_t fin = octets.find("\r\n", pos);
        // A last line without CR LF still counts. A lone LF or CR does not split, so it stays
        // visible inside its line.
        if (fin == std::string::npos) fin = octets.size();
        v.push_back(octets.substr(pos, fin - pos));
        // Stepping over the two bytes means a final CR LF adds no empty entry: a header followed
        // by five ended records gives 6 lines.
        pos = fin + 2;
    }
    return v;
}


std::vector<std::string> liste(HFEN dlg, int id) {
    std::vector<std::string> v;
    for (int i = 0; i < PfListeNombre(dlg, id); ++i) {
        char t[256];
        PfListeTexte(dlg, id, i, t, sizeof t);
        v.push_back(t);
    }
    return v;
}


// Columns 0 to 4 hold the symbol padded with spaces, 5 to 9 the radius, and column 10 the colour
// digit. Once loaded and sorted the rows are C 0, Ca 1, Cl 2, N 3, Na 4, and the list positions
// used in the tests below rely on that order.
const char* const BASE = "[Fichier Nature]\r\n"
                         "Na   1.86 5\r\n"
                         "C    0.76 7\r\n"
                         "Cl   1.02 1\r\n"
                         "Ca   1.97 2\r\n"
                         "N    0.71 0\r\n";

// Each test works in folders of its own: the "executable's folder" and the
// "user's data folder".
class Natures : public ::testing::Test {
protected:
    void SetUp() override {
        racine = fs::temp_directory_path() /
                 ("vitrane_natures_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(racine);
        programme = racine / "programme";
        donnees = racine / "donnees";
        fs::create_directories(programme);
        fs::create_directories(donnees / NAT_SOUS_DOSSIER);
        NatDossiersEssai(programme.string().c_str(), donnees.string().c_str());
        PfTestEchecEcriture(0);
        NatInfo = snatinfo{};
        erreurs_avant = PfTestErreurs().size();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
        if (!motif) Allocations();
        initvar();
        longe = 1024;
        hauteur = 730;
    }
    void TearDown() override {
        NatDossiersEssai(nullptr, nullptr);
        fs::remove_all(racine);
        ASSERT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
    }
    // The user's database and its backup; the delivered file.
    fs::path fichier() const { return donnees / NAT_SOUS_DOSSIER / "NATU.TCL"; }
    fs::path secours() const { return donnees / NAT_SOUS_DOSSIER / "NATU.SOS"; }
    fs::path livre() const { return programme / "NATU.TCL"; }

    // Runs the database dialog with these steps (then the driver closes it).
    void base(std::vector<PfEtapeTest> etapes) {
        // The steps are queued first because DoBase opens the dialog and plays them before it
        // returns. DoBase also loads the file itself, so a test only has to write it. Controls:
        // 101 list, 102 symbol, 103 radius, 109 colour name, 200 count; buttons 108 add, 106
        // modify, 107 delete, 105 colour, 110 validate, 2 cancel.
        PfTestRepondreDialogue("MODIFNAT", std::move(etapes));
        DoBase();
    }

    fs::path racine, programme, donnees;
    size_t erreurs_avant = 0;
};

// Copies only the first NbNat rows; what lies beyond that count is not part of the loaded table.
std::vector<std::string> table() {
    std::vector<std::string> v;
    for (int i = 0; i < NatInfo.NbNat; ++i) v.push_back(TabNat[i]);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- loading

TEST_F(Natures, LoadsSortedByPaddedSymbolAndSkipsLinesWithoutRecord) {
    // A hand-edited file: LF only on one line, an empty line and a short
    // line in the middle, the records after them kept.
    ecrire(fichier(), "[Fichier Nature]\r\nNa   1.86 5\r\nCl   1.02 1\n\r\nxx\r\nC    0.76 7\r\nCa   1.97 2");
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    // Four records survive. The space that pads "C" sorts before any letter, so C comes before Ca
    // and Cl, and the last record counts although no line end follows it.
    EXPECT_EQ(table(), (std::vector<std::string>{"C    0.76 7", "Ca   1.97 2", "Cl   1.02 1", "Na   1.86 5"}));
}

// Separates two results that both leave nothing to show: a header alone is a successful load of
// zero records, while a missing file, here with no NATU.SOS beside it either, returns 0.
TEST_F(Natures, HeaderOnlyGivesAnEmptyTableAndAMissingFileFails) {
    ecrire(fichier(), "[Fichier Nature]\r\n");
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 0);
    fs::remove(fichier());
    EXPECT_EQ(ChargeNatures(nullptr, 0), 0);
}

TEST_F(Natures, LineOneIsAHeaderWhenItOpensWithABracketAndARecordOtherwise) {
    // A file written by hand without its header keeps its first record
    // through "Valider"; a header of its own, or one after a byte order
    // mark, is written back as it was.
    const std::string bom = "\xEF\xBB\xBF";
    struct Cas {
        std::string contenu;
        std::vector<std::string> table, ecrit;
    } cas[] = {
        {"Na   1.86 5\r\nCl   1.02 1\r\n", {"Cl   1.02 1", "Na   1.86 5"},
         {"[Fichier Nature]", "Cl   1.02 1", "Na   1.86 5"}},
        {"Na   1.86 5", {"Na   1.86 5"}, {"[Fichier Nature]", "Na   1.86 5"}},
        {"\r\nNa   1.86 5\r\n", {"Na   1.86 5"}, {"[Fichier Nature]", "Na   1.86 5"}},
        {"[Fichier Nature]\r\nNa   1.86 5\r\n", {"Na   1.86 5"}, {"[Fichier Nature]", "Na   1.86 5"}},
        {"[Types de l'atelier]\r\nNa   1.86 5\r\n", {"Na   1.86 5"}, {"[Types de l'atelier]", "Na   1.86 5"}},
        {bom + "[Fichier Nature]\r\nNa   1.86 5\r\n", {"Na   1.86 5"}, {bom + "[Fichier Nature]", "Na   1.86 5"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu);
        ecrire(fichier(), c.contenu);
        ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
        EXPECT_EQ(table(), c.table);
        PfTestViderJournal();
        base({PfTestClic(110)});
        EXPECT_TRUE(textes_journal().empty());
        EXPECT_EQ(lignes(lire(fichier())), c.ecrit);
        // The file written reads back as the same table.
        ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
        EXPECT_EQ(table(), c.table);
        fs::remove(secours());
    }
}

TEST_F(Natures, OversizedFileStaysInsideTheTableAndLosesNothingOnRewrite) {
    std::string f = "[Fichier Nature]\r\n";
    // 260 records, the first one 40 characters long.
    f += "Aa   1.00 3 and a comment that goes on\r\n";
    for (int i = 1; i < 260; ++i) {
        char r[32];
        // Each record has the normal 11 characters: i = 7 gives "X007 1.07 1". With "Aa" in front,
        // the 259 turns of the loop make 260 records.
        FormaterTexte(r, sizeof r, "X%03d 1.%02d 1", i, i % 100);
        f += std::string(r) + "\r\n";
    }
    ecrire(fichier(), f);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    ASSERT_EQ(NatInfo.NbNat, NB_MAX_NAT);
    // A record that is too long is cut to leave room for its terminating NUL, so it cannot run
    // into the next row of TabNat.
    EXPECT_EQ(std::string(TabNat[0]), std::string("Aa   1.00 3 and a").substr(0, TAILLE_NAT_ENREG - 1));
    for (int i = 0; i < NB_MAX_NAT; ++i) EXPECT_LT(std::strlen(TabNat[i]), (size_t)TAILLE_NAT_ENREG);

    // The dialog says once that it shows 250 of the 260 records.
    PfTestViderJournal();
    // The first opening is cancelled and the second validated. The journal was emptied just
    // before, so the single message expected below covers both openings.
    base({PfTestClic(2)});
    base({PfTestClic(110)});
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine_formatee(3304, 260, 250));
    std::vector<std::string> l = lignes(lire(fichier()));
    ASSERT_EQ(l.size(), 261u);  // header + 250 + the 10 kept aside
    // A set, because the order of the lines is not what matters here, only that each record is
    // still there. The loop below starts at 1 and so leaves out the long "Aa" record.
    std::set<std::string> ecrits(l.begin() + 1, l.end());
    for (int i = 1; i < 260; ++i) {
        char r[32];
        FormaterTexte(r, sizeof r, "X%03d 1.%02d 1", i, i % 100);
        EXPECT_TRUE(ecrits.count(r)) << r;
    }
    EXPECT_EQ(lire(secours()), f);  // the previous file, whole
}

// ---------------------------------------------------------------- search and display

TEST_F(Natures, SearchComparesWholeNormalisedSymbols) {
    ecrire(fichier(), BASE);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    struct Cas {
        const char* tape;
        const char* trouve;  // null: not found
    } cas[] = {
        {"na", "Na   "}, {"Na", "Na   "}, {"n", "N    "}, {"N", "N    "}, {"c", "C    "}, {"ca", "Ca   "},
        {"CL", nullptr},    {"K", nullptr},    {"", nullptr}, {"Nax", nullptr},
    };
    for (const Cas& k : cas) {
        // Row 2 is a marker: a search that fails must leave CurNat as it was, which the else
        // branch checks.
        NatInfo.CurNat = 2;
        // The first letter is raised and the rest compared as typed: "na" finds Na, but "CL" does
        // not match Cl. The whole symbol must agree, so "n" stops at N and not at Na, and "Nax"
        // finds nothing.
        int r = CherchePartiel(k.tape);
        if (k.trouve) {
            ASSERT_EQ(r, 1) << k.tape;
            EXPECT_EQ(std::string(TabNat[NatInfo.CurNat]).substr(0, 5), k.trouve) << k.tape;
        } else {
            EXPECT_EQ(r, 0) << k.tape;
            EXPECT_EQ(NatInfo.CurNat, 2) << k.tape;
        }
    }
}

TEST(NaturesLignes, DisplayLinesAndColourCodes) {
    char l[128];
    PrepareChaine(l, "Na   0.98 3");
    EXPECT_STREQ(l, "   Na              0.98              Rouge");
    PrepareChoix(l, "Na   0.98 3");
    EXPECT_STREQ(l, "Na    0.98 ");
    // A short record, a code outside 0..7 and a missing code read as 0.
    PrepareChaine(l, "H    0.3");
    EXPECT_STREQ(l, "   H               0.3               Bleu");
    EXPECT_EQ(CouleurEnreg("Fe   1.24 4"), 4);
    EXPECT_EQ(CouleurEnreg("Fe   1.24 9"), 0);
    EXPECT_EQ(CouleurEnreg("Fe   1.24 "), 0);
    EXPECT_EQ(CouleurEnreg("Fe   1.24"), 0);
}

// ---------------------------------------------------------------- database dialog

TEST_F(Natures, OpeningShowsTheFirstRecordAndTheCount) {
    ecrire(fichier(), BASE);
    std::vector<std::string> vues;
    base({PfTestFonction([&](HFEN d) {
        // The list is copied while the dialog is open, since its controls can no longer be asked
        // once DoBase has returned.
        vues = liste(d, 101);
        EXPECT_EQ(texte(d, 200), "5");
        EXPECT_EQ(texte(d, 102), "C");
        EXPECT_EQ(texte(d, 103), "0.76");
        EXPECT_EQ(texte(d, 109), "Noir");
        EXPECT_EQ(PfListeCourant(d, 101), 0);
    }), PfTestClic(2)});
    ASSERT_EQ(vues.size(), 5u);
    EXPECT_EQ(vues[0], "   C               0.76              Noir");
    EXPECT_EQ(vues[4], "   Na              1.86              Rose");
}

TEST_F(Natures, AddModifyDeleteThenValidateRewritesTheFile) {
    ecrire(fichier(), BASE);
    base({
        // Add K with a decimal comma; it takes the colour shown last (C's).
        PfTestTexte(102, "k"), PfTestTexte(103, "1,38"), PfTestClic(108),
        PfTestFonction([](HFEN d) {
            // "k" was stored as K and "1,38" as 1.38. K sorts to row 3, between Cl and N, and
            // becomes the current record, so the list selection has to follow CurNat and not stay
            // on C.
            EXPECT_EQ(texte(d, 200), "6");
            EXPECT_EQ(texte(d, 102), "K");
            EXPECT_EQ(PfListeNombre(d, 101), 6);
            EXPECT_EQ(PfListeCourant(d, 101), NatInfo.CurNat);
        }),
        // Give Cl another radius (its own symbol is no duplicate).
        PfTestListe(101, 2), PfTestTexte(103, "0.99"), PfTestClic(106),
        // Rename Ca to Sr (an unknown symbol empties the radius).
        PfTestListe(101, 1), PfTestTexte(102, "Sr"), PfTestTexte(103, "1.97"), PfTestClic(106),
        // Delete N.
        PfTestTexte(102, "N"), PfTestClic(107),
        PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, 200), "5"); }),
        PfTestClic(110),
    });
    EXPECT_TRUE(textes_journal().empty());
    std::vector<std::string> l = lignes(lire(fichier()));
    // Cl and Sr keep the colour digits 1 and 2 of the records they were edited from, and K carries
    // the 7 taken from C. Sr now stands last because the renamed record is sorted again. Typing
    // "N" was enough to make N the record that the delete button removed.
    EXPECT_EQ(l, (std::vector<std::string>{"[Fichier Nature]", "C    0.76 7", "Cl   0.99 1", "K    1.38 7",
                                           "Na   1.86 5", "Sr   1.97 2"}));
    EXPECT_EQ(lire(secours()), BASE);  // the file before the rewrite
    // The file is read back as it was written.
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 5);
}

TEST_F(Natures, RefusedEntriesLeaveTheTableUnchanged) {
    ecrire(fichier(), BASE);
    struct Cas {
        // The expected messages are 3075 for an empty symbol, 3076 for an empty radius, 3077 for a
        // radius that is zero or no number, and 3078 for adding a symbol already in the table.
        const char *type, *rayon;
        int bouton;
        int message;
    } cas[] = {
        {"", "1.0", 108, 3075},  {"K", "", 108, 3076},    {"K", "0", 108, 3077},   {"K", "abc", 108, 3077},
        {"Na", "1.0", 108, 3078}, {"", "1.0", 106, 3075}, {"Ca", "0.0", 106, 3077},
    };
    for (const Cas& k : cas) {
        PfTestViderJournal();
        // Cl is current; renaming it to an existing symbol is refused too.
        base({PfTestListe(101, 2), PfTestTexte(102, k.type), PfTestTexte(103, k.rayon), PfTestClic(k.bouton),
              PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, 200), "5"); }), PfTestClic(2)});
        ASSERT_EQ(PfTestJournal().size(), 1u) << k.type << "/" << k.rayon;
        char attendu[200];
        PfChargerChaine(k.message, attendu, sizeof attendu);
        EXPECT_EQ(PfTestJournal()[0].texte, attendu);
        // The mask keeps bits 4 to 7, which hold the icon, so the rest of the style does not
        // affect the comparison.
        EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);
        EXPECT_EQ(NatInfo.NbNat, 5);
    }
    // A radius that holds more than a number never reaches the file.
    for (const char* rayon : {"1.5x", "2e3", "1..2"}) {
        PfTestViderJournal();
        base({PfTestListe(101, 2), PfTestTexte(102, "K"), PfTestTexte(103, rayon), PfTestClic(108),
              PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, 200), "5"); }), PfTestClic(2)});
        EXPECT_EQ(textes_journal(), std::vector<std::string>{refus_nombre("Rayon", rayon)});
        EXPECT_EQ(NatInfo.NbNat, 5);
    }
    base({PfTestListe(101, 2), PfTestTexte(102, "Na"), PfTestClic(106), PfTestClic(2)});
    // One comparison at the end covers the whole test, because each of its openings was left with
    // button 2.
    EXPECT_EQ(lire(fichier()), BASE);  // "Annuler" writes nothing
}

TEST_F(Natures, NegativeRadiusAndLongFieldsAreCutToTheirColumns) {
    ecrire(fichier(), BASE);
    base({PfTestTexte(102, "abcdefg"), PfTestTexte(103, "-1.23456"), PfTestClic(108), PfTestClic(110)});
    std::vector<std::string> l = lignes(lire(fichier()));
    // The symbol is cut to five characters, "Abcde", and the radius to five, "-1.23"; the colour 7
    // comes from C, shown at opening. With both fields full no space separates them, so the
    // columns alone tell them apart.
    EXPECT_NE(std::find(l.begin(), l.end(), "Abcde-1.237"), l.end());
}

TEST_F(Natures, DeletingTheLastRecordMakesThePreviousCurrentAndTheOnlyOneEmpties) {
    ecrire(fichier(), BASE);
    // Row 4 is Na, the last one. Once it is gone CurNat must step back to 3, or it would point
    // past the four records left.
    base({PfTestListe(101, 4), PfTestClic(107), PfTestFonction([](HFEN d) {
              EXPECT_EQ(NatInfo.CurNat, 3);
              EXPECT_EQ(texte(d, 102), "N");
              EXPECT_EQ(PfListeCourant(d, 101), 3);
          }),
          PfTestClic(2)});
    ecrire(fichier(), "[Fichier Nature]\r\nNa   1.86 5\r\n");
    base({PfTestClic(107), PfTestFonction([](HFEN d) {
              EXPECT_EQ(NatInfo.NbNat, 0);
              EXPECT_EQ(texte(d, 102), "");
              EXPECT_EQ(texte(d, 103), "");
              EXPECT_EQ(texte(d, 200), "0");
          }),
          // With no record, "Modifier" and "Supprimer" do nothing.
          PfTestClic(106), PfTestClic(107), PfTestClic(110)});
    EXPECT_TRUE(textes_journal().empty());
    // Validating an empty table still writes the header, which is what lets the file load again as
    // an empty table.
    EXPECT_EQ(lignes(lire(fichier())), (std::vector<std::string>{"[Fichier Nature]"}));
}

TEST_F(Natures, AddingAtFullCapacityDoesNothing) {
    std::string f = "[Fichier Nature]\r\n";
    for (int i = 0; i < NB_MAX_NAT; ++i) {
        char r[32];
        FormaterTexte(r, sizeof r, "Y%03d 1.00 1", i);
        f += std::string(r) + "\r\n";
    }
    ecrire(fichier(), f);
    base({PfTestTexte(102, "Zz"), PfTestTexte(103, "1"), PfTestClic(108),
          PfTestFonction([](HFEN d) { EXPECT_EQ(texte(d, 200), "250"); }), PfTestClic(2)});
    EXPECT_EQ(NatInfo.NbNat, NB_MAX_NAT);
    // No message means two things here: exactly NB_MAX_NAT records do not set off the 3304 warning
    // about records left out, and the refused addition is silent.
    EXPECT_TRUE(textes_journal().empty());
}

TEST_F(Natures, ColourButtonRewritesTheRecordAndItsCancelChangesNothing) {
    ecrire(fichier(), BASE);
    FenCour = 130;  // a box left by another colour dialog
    // Both colour dialogs must be queued before DoBase runs; they are used in order, one for each
    // click on 105. In the first, button 128 stands for code 5 and 126 for code 3, and the choice
    // is validated. In the second, 124 is chosen but cancelled.
    PfTestRepondreDialogue("MODIFNAT", {PfTestListe(101, 4),
                                        // The colour dialog opens on the record's colour (Rose).
                                        PfTestClic(105), PfTestClic(105), PfTestClic(110)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestFonction([](HFEN d) { EXPECT_EQ(PfEstCoche(d, 128), 1); }),
                                           PfTestClic(126), PfTestClic(1)});
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(124), PfTestClic(2)});
    DoBase();
    std::vector<std::string> l = lignes(lire(fichier()));
    // Only the digit in column 10 has gone from 5 to 3. A digit of 1 here would mean that the
    // cancelled choice had been kept.
    EXPECT_NE(std::find(l.begin(), l.end(), "Na   1.86 3"), l.end());
}

TEST_F(Natures, FailedWritePutsTheOldFileBackAndKeepsTheDialogOpen) {
    ecrire(fichier(), BASE);
    PfTestEchecEcriture(2);  // the copy to NATU.SOS succeeds, NATU.TCL fails
    bool encore_ouvert = false;
    base({PfTestTexte(102, "K"), PfTestTexte(103, "1.38"), PfTestClic(108), PfTestClic(110),
          PfTestFonction([&](HFEN d) { encore_ouvert = PfFenetreExiste(d); }), PfTestClic(2)});
    EXPECT_TRUE(encore_ouvert);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    char attendu[200];
    PfChargerChaine(3079, attendu, sizeof attendu);
    EXPECT_EQ(PfTestJournal()[0].texte, attendu);
    EXPECT_EQ(lire(fichier()), BASE);
    EXPECT_EQ(lire(secours()), BASE);
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(fichier().parent_path())) restes.push_back(e.path().filename().string());
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{"NATU.SOS", "NATU.TCL"})) << "no temporary file left";
}

TEST_F(Natures, TheRewriteWaitsForNoRunningCopyThatReadsTheFile) {
    ecrire(fichier(), BASE);
    // The read lock plays the part of another running copy that is loading the file. The rewrite
    // must give up with 3079, the same message as a failed write, and leave the dialog open.
    HVERROU lecteur = PfVerrouiller(fichier().string().c_str(), PF_VERROU_LECTURE);
    ASSERT_NE(lecteur, nullptr);
    bool encore_ouvert = false;
    base({PfTestTexte(102, "K"), PfTestTexte(103, "1.38"), PfTestClic(108), PfTestClic(110),
          PfTestFonction([&](HFEN d) { encore_ouvert = PfFenetreExiste(d); }), PfTestClic(2)});
    // Released before the file is read back below and before TearDown deletes the folder.
    PfDeverrouiller(lecteur);
    EXPECT_TRUE(encore_ouvert);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3079)}));
    EXPECT_EQ(lire(fichier()), BASE);
}

TEST_F(Natures, AMissingOrEmptyFileFallsBackOnTheBackupAndSaysSoOnce) {
    for (bool vide : {false, true}) {
        SCOPED_TRACE(vide ? "empty" : "missing");
        fs::remove(fichier());
        if (vide) ecrire(fichier(), "");
        // Written again in each round, because validating at the end of the first round rewrites
        // the files.
        ecrire(secours(), BASE);
        PfTestViderJournal();
        ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
        EXPECT_EQ(NatInfo.NbNat, 5);
        ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
        // Two loads have run but one text is expected: 3301 when NATU.TCL is missing, 3302 when it
        // is empty. The second round must still get its own message after the first round had one.
        EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(vide ? 3302 : 3301)}));
        // "Valider" writes NATU.TCL again from what was loaded.
        base({PfTestClic(110)});
        EXPECT_EQ(lignes(lire(fichier())).size(), 6u);
        ASSERT_EQ(ChargeNatures(nullptr, 0), 1);  // from NATU.TCL: nothing said
        // Still the one message from the start of the round: neither the load made by the dialog
        // nor the one from the rewritten file added another.
        EXPECT_EQ(PfTestJournal().size(), 1u);
    }
}

TEST_F(Natures, RecordsWithANulOrACarriageReturnAreKeptWholeAndNamed) {
    // The length is given because a plain C string would end after "1.0". Twelve characters take
    // in the NUL in the middle and the one that closes the literal.
    const std::string avec_nul = std::string("Xx   1.0\0 2", 12);
    const std::string avec_cr = "Yy \r 1.50 3";
    ecrire(fichier(), std::string(BASE) + avec_nul + "\r\n" + avec_cr + "\r\n");
    base({PfTestClic(110)});
    // Line 7 is the first such line; both stay as they were.
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine_formatee(3303, 7, 2)}));
    EXPECT_EQ(NatInfo.NbNat, 5);
    const std::string ecrit = lire(fichier());
    EXPECT_NE(ecrit.find(avec_nul + "\r\n"), std::string::npos);
    EXPECT_NE(ecrit.find(avec_cr + "\r\n"), std::string::npos);
    // Header, five records and the two kept lines make 8. The lone CR inside the Yy record does
    // not split it, since only CR LF ends a line here.
    EXPECT_EQ(lignes(ecrit).size(), 8u);
}

TEST_F(Natures, LinesLongerThanASlotAreWrittenBackWholeThroughEveryChange) {
    // A record with a comment after it, one of 12 to 17 bytes, and one that
    // sorts among the others; "Valider" twice, then each change of the
    // table: nothing of the lines is lost, in NATU.TCL or in NATU.SOS.
    const std::string longue = "Na   0.98 4 ionic radius, Shannon 1976";
    const std::string moyenne = "Cl   1.81 1 (Cl-)";
    const std::string fichier_long = "[Fichier Nature]\r\n" + longue + "\r\nC    0.76 7\r\n" + moyenne + "\r\n";
    ecrire(fichier(), fichier_long);
    const std::vector<std::string> triees = {"[Fichier Nature]", "C    0.76 7", moyenne, longue};
    base({PfTestClic(110)});
    EXPECT_EQ(lignes(lire(fichier())), triees);
    EXPECT_EQ(lire(secours()), fichier_long);
    base({PfTestClic(110)});
    EXPECT_EQ(lignes(lire(fichier())), triees);
    EXPECT_EQ(lignes(lire(secours())), triees);
    EXPECT_EQ(std::string(TabNat[2]), longue.substr(0, 17));

    // Added before them, the long lines move with their records; a record
    // modified keeps the text after its columns; a deleted one takes its
    // text away.
    base({PfTestTexte(102, "Ba"), PfTestTexte(103, "1.35"), PfTestClic(108), PfTestListe(101, 3),
          PfTestTexte(102, "Na"), PfTestTexte(103, "1.02"), PfTestClic(106), PfTestListe(101, 2), PfTestClic(107),
          PfTestClic(110)});
    EXPECT_TRUE(textes_journal().empty());
    EXPECT_EQ(lignes(lire(fichier())), (std::vector<std::string>{"[Fichier Nature]", "Ba   1.35 7", "C    0.76 7",
                                                              "Na   1.02 4 ionic radius, Shannon 1976"}));
}

TEST_F(Natures, AnOldBackupIsReplacedByTheNextCompleteRewrite) {
    ecrire(fichier(), BASE);
    ecrire(secours(), "left by an interrupted rewrite");
    base({PfTestClic(110)});
    EXPECT_EQ(lire(secours()), BASE);
    // Nothing was edited, yet the file differs from BASE: validating writes the table in its
    // sorted order.
    EXPECT_EQ(lignes(lire(fichier())), (std::vector<std::string>{"[Fichier Nature]", "C    0.76 7", "Ca   1.97 2",
                                                              "Cl   1.02 1", "N    0.71 0", "Na   1.86 5"}));
}

TEST_F(Natures, MissingFileShowsMessage3080AndClosesTheDialog) {
    // No steps are queued: with neither NATU.TCL nor NATU.SOS to load, DoBase has to show its
    // message and return without waiting for a click.
    DoBase();
    ASSERT_EQ(PfTestJournal().size(), 1u);
    char attendu[200];
    PfChargerChaine(3080, attendu, sizeof attendu);
    EXPECT_EQ(PfTestJournal()[0].texte, attendu);
}

TEST_F(Natures, TheDeliveredFileIsReadUntilTheUserChangesTheDatabaseAndNeverWritten) {
    // No database of the user's own: the delivered one is read.
    ecrire(livre(), BASE);
    fs::remove_all(donnees / NAT_SOUS_DOSSIER);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 5);
    EXPECT_TRUE(PfTestJournal().empty());
    base({PfTestTexte(102, "K"), PfTestTexte(103, "1.38"), PfTestClic(108), PfTestClic(110)});
    EXPECT_EQ(lire(livre()), BASE);
    // The delivered folder holds what it held: no copy, backup or probe.
    std::vector<std::string> livres;
    for (const auto& e : fs::directory_iterator(programme)) livres.push_back(e.path().filename().string());
    EXPECT_EQ(livres, std::vector<std::string>{"NATU.TCL"});
    EXPECT_EQ(lignes(lire(fichier())).size(), 7u);
    // The next opening reads the user's database, whatever the delivered one holds.
    ecrire(livre(), "[Fichier Nature]\r\nC    0.76 7\r\n");
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 6);
}

TEST_F(Natures, ADatabaseOfAnEarlierVersionMovesOnceWithItsBackup) {
    // An earlier version kept the user's database in the data folder itself.
    ecrire(livre(), "[Fichier Nature]\r\nC    0.76 7\r\n");
    fs::remove_all(donnees / NAT_SOUS_DOSSIER);
    ecrire(donnees / "NATU.TCL", BASE);
    ecrire(donnees / "NATU.SOS", "the backup");
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 5);
    EXPECT_EQ(lire(fichier()), BASE);
    EXPECT_EQ(lire(secours()), "the backup");
    EXPECT_FALSE(fs::exists(donnees / "NATU.TCL"));
    EXPECT_FALSE(fs::exists(donnees / "NATU.SOS"));
    // Once: a file that appears there later is not taken over the user's.
    ecrire(donnees / "NATU.TCL", "[Fichier Nature]\r\n");
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 5);
    EXPECT_TRUE(fs::exists(donnees / "NATU.TCL"));
}

TEST_F(Natures, AnInstallationInTheDataFolderKeepsItsDeliveredFile) {
    // Installed with the prefix ~/.local, the program's data folder is the
    // user's data folder: its NATU.TCL is the delivered file, read and kept.
    NatDossiersEssai(donnees.string().c_str(), donnees.string().c_str());
    fs::remove_all(donnees / NAT_SOUS_DOSSIER);
    ecrire(donnees / "NATU.TCL", BASE);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    EXPECT_EQ(NatInfo.NbNat, 5);
    base({PfTestTexte(102, "K"), PfTestTexte(103, "1.38"), PfTestClic(108), PfTestClic(110)});
    EXPECT_EQ(lire(donnees / "NATU.TCL"), BASE);
    EXPECT_FALSE(fs::exists(donnees / "NATU.SOS"));
    EXPECT_EQ(lignes(lire(fichier())).size(), 7u);
}

// ---------------------------------------------------------------- selection dialog

TEST_F(Natures, SelectionDialogSetsTheMotifEntryOnlyWhenValidated) {
    ecrire(fichier(), BASE);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    // numtemp selects the motif entry that the dialog fills. The values put in it match no record
    // of BASE, so a change to the radius or the symbol shows up in the checks after the cancel.
    numtemp = 2;
    motif[2].rayon = 0.5f;
    std::strcpy(motif[2].nat, "Inc");
    motif[2].coul = 6;

    // Typing a symbol shows its radius; "Annuler" puts the radius back.
    PfTestRepondreDialogue("NATURE", {PfTestTexte(106, "cl"), PfTestFonction([](HFEN d) {
                                          EXPECT_EQ(texte(d, 107), "1.02");
                                          EXPECT_EQ(PfListeCourant(d, 101), 2);
                                      }),
                                      PfTestClic(2)});
    EXPECT_EQ(PfDialogueModal("NATURE", nullptr, SaisieNatureDlgProc, 0), 0);
    EXPECT_FLOAT_EQ(motif[2].rayon, 0.5f);
    EXPECT_STREQ(motif[2].nat, "Inc");

    // An unknown symbol is refused with 3081; then a known one is taken.
    PfTestRepondreDialogue("NATURE", {PfTestTexte(106, "xy"), PfTestFonction([](HFEN d) {
                                          EXPECT_EQ(texte(d, 107), "");
                                          EXPECT_EQ(PfListeCourant(d, 101), -1);
                                      }),
                                      PfTestClic(1), PfTestTexte(106, "na"), PfTestClic(1)});
    // The dialog returns 0 when validated just as when cancelled, so the result says nothing about
    // the outcome; only the content of motif[2] does.
    EXPECT_EQ(PfDialogueModal("NATURE", nullptr, SaisieNatureDlgProc, 0), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    char attendu[200];
    PfChargerChaine(3081, attendu, sizeof attendu);
    EXPECT_EQ(PfTestJournal()[0].texte, attendu);
    // The symbol is stored with its padding, all five columns, while the edit field of the dialog
    // shows it without, as the check for "Na" below expects.
    EXPECT_STREQ(motif[2].nat, "Na   ");
    EXPECT_FLOAT_EQ(motif[2].rayon, 1.86f);
    EXPECT_EQ(motif[2].coul, 5);

    // It opens on the record that was current last; a double click validates.
    std::vector<std::string> vues;
    PfTestRepondreDialogue("NATURE", {PfTestFonction([&](HFEN d) {
                                          vues = liste(d, 101);
                                          EXPECT_EQ(texte(d, 106), "Na");
                                          EXPECT_EQ(PfListeCourant(d, 101), 4);
                                      }),
                                      PfTestClic(2)});
    PfDialogueModal("NATURE", nullptr, SaisieNatureDlgProc, 0);
    ASSERT_EQ(vues.size(), 5u);
    EXPECT_EQ(vues[0], "C     0.76 ");
}

TEST_F(Natures, AtomDialogTakesTheCurrentRecord) {
    ecrire(fichier(), BASE);
    ASSERT_EQ(ChargeNatures(nullptr, 0), 1);
    ASSERT_EQ(CherchePartiel("ca"), 1);
    numtemp = 3;
    std::string rayon, couleur;
    PfTestRepondreDialogue("SAISIEATOME", {PfTestFonction([&](HFEN d) {
                               MetAJourSelection(d);
                               rayon = texte(d, 139);
                               couleur = texte(d, 131);
                           }),
                           PfTestFin(0)});
    PfDialogueModal("SAISIEATOME", nullptr, [](HFEN, unsigned, PfParam, PfParam) { return 0; }, 0);
    EXPECT_EQ(rayon, "1.97");
    EXPECT_EQ(couleur, "Vert clair");
    EXPECT_FLOAT_EQ(motif[3].rayon, 1.97f);
    EXPECT_EQ(motif[3].coul, 2);
    EXPECT_EQ(coul[3], 2);
    EXPECT_EQ(NatInfo.Couleur, 2);
}

// ---------------------------------------------------------------- the delivered file

TEST(NaturesLivre, EveryElementFromHToUAndTheCommonIons) {
    const std::string octets = lire(fs::path(VITRANE_SOURCE_DIR) / "resources" / "NATU.TCL");
    ASSERT_FALSE(octets.empty());
    ASSERT_EQ(octets.substr(octets.size() - 2), "\r\n");
    std::vector<std::string> l = lignes(octets);
    ASSERT_EQ(l[0], "[Fichier Nature]");
    std::set<std::string> symboles;
    for (size_t i = 1; i < l.size(); ++i) {
        const std::string& r = l[i];
        ASSERT_EQ(r.size(), 11u) << r;
        std::string sym = r.substr(0, 5);
        sym.erase(sym.find_last_not_of(' ') + 1);
        EXPECT_TRUE(symboles.insert(sym).second) << "twice: " << sym;
        double rayon = ConvertirReel(r.substr(5, 5).c_str());
        EXPECT_GT(rayon, 0.2) << r;
        EXPECT_LT(rayon, 3.0) << r;
        EXPECT_GE(r[10], '0');
        EXPECT_LE(r[10], '7');
    }
    const char* elements =
        "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr "
        "Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb "
        "Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U "
        "Na+ Cl- O2- Cs+ K+ F- Ca2+ Zn2+ S2-";
    std::istringstream in(elements);
    std::string s;
    std::set<std::string> neutres_listes;
    while (in >> s) {
        EXPECT_TRUE(symboles.count(s)) << s;
        if (s.find_first_of("+-") == std::string::npos) neutres_listes.insert(s);
    }
    // The neutral symbols of the file are the elements listed, and no other.
    std::set<std::string> neutres_du_fichier;
    for (const std::string& sym : symboles)
        if (sym.find_first_of("+-") == std::string::npos) neutres_du_fichier.insert(sym);
    EXPECT_EQ(neutres_du_fichier, neutres_listes);
    EXPECT_LE(l.size() - 1, (size_t)NB_MAX_NAT);
}
