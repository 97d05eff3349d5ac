// UTF-8 <-> Windows-1252, the code page of the files the program writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CP1252.h"

TEST(Cp1252, CharactersOfTheFilesBothWays) {
    struct Cas {
        const char* utf8;
        const char* octets;
    };
    const Cas cas[] = {
        {"Réseau", "R\xE9seau"},
        {"Arrivée", "Arriv\xE9" "e"},
        {"à ç ù ô ï", "\xE0 \xE7 \xF9 \xF4 \xEF"},
        {"90°", "90\xB0"},
        {"€", "\x80"},
        {"Œuvre “x” – …", "\x8Cuvre \x93x\x94 \x96 \x85"},
        {"ÿ Ÿ", "\xFF \x9F"},
        {"plain ASCII 0.500", "plain ASCII 0.500"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Utf8VersCp1252(c.utf8), std::string(c.octets)) << c.utf8;
        EXPECT_EQ(Cp1252VersUtf8(c.octets), std::string(c.utf8)) << c.utf8;
    }
}

TEST(Cp1252, EveryByteSurvivesAReadAndAWrite) {
    std::string tous;
    for (int o = 1; o < 256; ++o) tous += (char)o;
    int remplaces = -1;
    EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous), &remplaces), tous);
    EXPECT_EQ(remplaces, 0);
}

TEST(Cp1252, MissingCharactersAndBadBytesBecomeQuestionMarks) {
    int remplaces = 0;
    // A Greek letter, a CJK character, an emoji (4 bytes) and two broken sequences.
    EXPECT_EQ(Utf8VersCp1252("α中😀|\xC3|\xE9z", &remplaces), "???|?|?z");
    EXPECT_EQ(remplaces, 5);
    // Overlong encoding of '/' and an encoded surrogate are not characters.
    EXPECT_EQ(Utf8VersCp1252("\xC0\xAF \xED\xA0\x80", &remplaces), "?? ???");
}

TEST(Cp1252, FixedBufferNeverCutsACharacter) {
    char dest[6];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(Cp1252VersUtf8("Na", dest, sizeof dest), 1);
    EXPECT_STREQ(dest, "Na");
    // "Naéé" needs 7 bytes with its terminator: "Naé" fits in 5, and the
    // last "é" is left out whole rather than cut in half.
    EXPECT_EQ(Cp1252VersUtf8("Na\xE9\xE9", dest, sizeof dest), 0);
    EXPECT_STREQ(dest, "Naé");
    EXPECT_EQ(Cp1252VersUtf8("Nae\xE9", dest, sizeof dest), 1);
    EXPECT_STREQ(dest, "Naeé");
}
