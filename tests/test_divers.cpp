// Text and field helpers: the readers of structure-file lines and the
// blank trimming used by the file writer and the atom-type database.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <stdexcept>
#include <string>

#include "DIVERS.h"
#include "TEXTE.h"

TEST(Blancs, TrimAndPad) {
    char s[16] = "abc   ";
    EnleveBlancs(s);
    EXPECT_STREQ(s, "abc");

    // Text made only of blanks shrinks to a single blank rather than to nothing, while an empty
    // string stays empty.
    char t[16] = "   ";
    EffaceBlancs(t);
    EXPECT_STREQ(t, " ");
    char vide[4] = "";
    EffaceBlancs(vide);
    EXPECT_STREQ(vide, "");
    char u[16] = "Na  ";
    EffaceBlancs(u);
    EXPECT_STREQ(u, "Na");

    // The second argument is the total width wanted, not the number of blanks to add: "Na" gets
    // three to reach 5. Text already longer than the width is left whole.
    char na[16] = "Na";
    CompleteBlancs(na, 5, sizeof na);
    EXPECT_STREQ(na, "Na   ");
    char long_[16] = "Chlore";
    CompleteBlancs(long_, 3, sizeof long_);
    EXPECT_STREQ(long_, "Chlore");
}

TEST(Blancs, PaddingNeverPassesTheBuffer) {
    char garde[12];
    std::memset(garde, '#', sizeof garde);
    char* s = garde;  // an 8-byte buffer followed by 4 guard bytes
    std::strcpy(s, "ab");
    // The width of 40 exceeds the capacity of 8, so the capacity wins; a write past s[7] would
    // alter a '#'.
    CompleteBlancs(s, 40, 8);
    EXPECT_STREQ(s, "ab     ");  // 7 characters + terminator
    for (int k = 8; k < 12; ++k) EXPECT_EQ(garde[k], '#');
}

TEST(Champs, ReadersFollowTheLine) {
    const char* ligne = "12  34\n";
    int i = 0;
    // The reader moves i past the number and the blanks after it, so successive calls walk along
    // the line. The newline is not skipped.
    EXPECT_EQ(LireEntier(ligne, i), 12);
    EXPECT_EQ(ligne[i], '3');
    EXPECT_EQ(LireEntier(ligne, i), 34);
    EXPECT_EQ(ligne[i], '\n');

    int j = 0;
    EXPECT_FLOAT_EQ(LireReel("0,5 1", j), 0.0f);  // the comma ends the number
    int k = 0;
    EXPECT_FLOAT_EQ(LireReel("-0.25e1 x", k), -2.5f);
    int m = 0;
    EXPECT_EQ(LireEntier("abc", m), 0);

    char mot[6];
    int p = 0;
    // Returns 1 when the whole word fits; p also passes the blank, from 0 to 3.
    EXPECT_EQ(LireChaine("Na 0.5", mot, p, sizeof mot), 1);
    EXPECT_STREQ(mot, "Na");
    EXPECT_EQ(p, 3);
}

TEST(Champs, LongFieldsAreCutNotOverrun) {
    // 25 digits: converted from the first 19, reported as cut, position past all.
    const char* ligne = "1234567890123456789012345 7";
    int i = 0, tronque = 0;
    LireEntier(ligne, i, &tronque);
    EXPECT_EQ(tronque, 1);
    EXPECT_EQ(ligne[i], '7');

    // Four bytes hold three characters and the terminator. The cut word is still passed entirely,
    // so the next read from p finds the 1.
    char mot[4];
    int p = 0;
    EXPECT_EQ(LireChaine("Chlorure 1", mot, p, sizeof mot), 0);
    EXPECT_STREQ(mot, "Chl");
    EXPECT_EQ(LireEntier("Chlorure 1", p), 1);
}

TEST(Champs, CarriageReturnEndsAField) {
    int i = 0;
    EXPECT_FLOAT_EQ(LireReel("4.05\r\n", i), 4.05f);
}

TEST(Nombres, IndependentOfTheUserLocale) {
    // A French desktop locale must not turn "2.5" into 2 or print "2,500".
    // The set-up script generates fr_FR.UTF-8; without it the test proves
    // nothing, so it says so instead of passing.
    const char* ancien = std::setlocale(LC_NUMERIC, nullptr);
    std::string garde = ancien ? ancien : "C";
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "locale fr_FR.UTF-8 absente (scripts/installer.sh la génère) : "
                        "la virgule décimale n'est pas essayée";
    }
    struct Retour {  // the user's locale back, whatever the test finds
        std::string nom;
        ~Retour() { std::setlocale(LC_NUMERIC, nom.c_str()); }
    } retour{garde};
    // The locale is really in force: the C library now reads a comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_DOUBLE_EQ(std::strtod("2,5", nullptr), 2.5);

    EXPECT_DOUBLE_EQ(ConvertirReel("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ConvertirReel("2,5"), 2.0);  // the comma ends the number
    int i = 0;
    EXPECT_FLOAT_EQ(LireReel("0.75 1", i), 0.75f);
    EXPECT_EQ(EstReelSaisi("0.5"), 1);
    EXPECT_EQ(EstReelSaisi("0,5"), 0);
    char s[16];
    FormaterTexte(s, sizeof s, "%5.3f", 1.5);
    EXPECT_STREQ(s, "1.500");
}

TEST(Nombres, Conversions) {
    struct Cas { const char* texte; double attendu; } cas[] = {
        {"", 0}, {"abc", 0}, {"  +3.5", 3.5}, {"-.5", -0.5}, {".", 0},
        {"1e3", 1000}, {"7x", 7}, {"2,5", 2},
    };
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(ConvertirReel(c.texte), c.attendu) << c.texte;
    // A value beyond the int range saturates at the largest int instead of wrapping.
    EXPECT_EQ(ConvertirEntier("99999999999999"), 2147483647);
    EXPECT_EQ(ConvertirEntier(" -12abc"), -12);
}

TEST(Nombres, WhatAFieldAcceptsAsANumber) {
    // Texts typed in a number field: the whole text must be the number.
    struct Cas { const char* texte; int reel, entier; } cas[] = {
        {"0", 1, 1},       {" 12 ", 1, 1},   {"-3", 1, 1},    {"+4", 1, 1},   {"0.5", 1, 0},
        {".5", 1, 0},      {"2.", 1, 0},     {"-.25", 1, 0},  {"", 0, 0},     {"  ", 0, 0},
        {"-", 0, 0},       {".", 0, 0},      {"abc", 0, 0},   {"1e9", 0, 0},  {"1.5x", 0, 0},
        {"1.2.3", 0, 0},   {"2 5", 0, 0},    {"--1", 0, 0},   {"0x10", 0, 0}, {"1,5", 0, 0},
    };
    // Stricter than the conversions above: "7x" converts to 7, but trailing text such as "1.5x" is
    // refused here, and so is an exponent.
    for (const auto& c : cas) {
        EXPECT_EQ(EstReelSaisi(c.texte), c.reel) << '"' << c.texte << '"';
        EXPECT_EQ(EstEntierSaisi(c.texte), c.entier) << '"' << c.texte << '"';
    }
}

// The wait-cursor bracket gives the previous cursor back on every way out of
// the command: its end, a return from its middle, an exception; it returns
// the command's result, and an outer wait cursor stays shown after it.
TEST(CurseurAttente, GivenBackOnEveryPathAndTheResultPassesThrough) {
    ASSERT_EQ(PfCurseurAttenteAffiche(), 0);
    int vu = -1;
    const int resultat = SousCurseurAttente([&] {
        vu = PfCurseurAttenteAffiche();
        if (vu == 1) return 7;
        return 0;
    });
    EXPECT_EQ(vu, 1);
    EXPECT_EQ(resultat, 7);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);

    EXPECT_THROW(SousCurseurAttente([] { throw std::runtime_error("interrompu"); }), std::runtime_error);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);

    const int exterieur = PfCurseurAttente();
    SousCurseurAttente([] {});
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    PfRetablirCurseur(exterieur);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
}
