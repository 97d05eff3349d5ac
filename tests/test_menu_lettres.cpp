// The keyboard letters of the main menu, in French and in English: in the
// menu bar and in every menu and sub-menu, each item has a letter of its own
// (marked with '&'), so that typing it opens or runs that item and no other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ressources_vitrane.h"

namespace {

// The letter after the '&' of a text, lower case ("É" and "é" are one
// letter); empty when the text has none.
std::string Lettre(const char* texte) {
    for (const char* p = texte; *p; ++p) {
        if (*p != '&' || p[1] == '\0') continue;
        const unsigned char c = (unsigned char)p[1];
        if (c < 0x80) return std::string(1, (char)std::tolower(c));
        // A two-byte UTF-8 letter: É (C3 89) and é (C3 A9) differ by 0x20.
        std::string l(p + 1, 2);
        if ((unsigned char)l[0] == 0xC3 && (unsigned char)l[1] >= 0x80 && (unsigned char)l[1] < 0xA0)
            l[1] = (char)((unsigned char)l[1] + 0x20);
        return l;
    }
    return std::string();
}

// In each language of the interface: the French texts, then the English ones.
class LettresDuMenu : public ::testing::TestWithParam<bool> {};

TEST_P(LettresDuMenu, EveryMenuGivesEachOfItsItemsALetterOfItsOwn) {
    const bool anglais = GetParam();
    const PfModeleMenu* m = PfTrouverMenu("winmainmenu");
    ASSERT_NE(m, nullptr);
    // The items of each open menu, innermost last; the menu bar first.
    struct Niveau {
        std::string nom;
        std::map<std::string, std::string> lettres;
    };
    std::vector<Niveau> pile = {{"menu bar", {}}};
    int menus = 0;
    for (int i = 0; i < m->nombre; ++i) {
        const PfElementMenu& e = m->elements[i];
        if (e.genre == PF_MENU_FIN_POPUP) {
            pile.pop_back();
            ASSERT_FALSE(pile.empty());
            continue;
        }
        if (e.genre == PF_MENU_SEPARATEUR) continue;
        const char* t = anglais && e.anglais ? e.anglais : e.texte;
        const std::string texte = t ? t : "";
        const std::string l = Lettre(texte.c_str());
        EXPECT_FALSE(l.empty()) << "\"" << texte << "\" in " << pile.back().nom << " has no letter";
        if (!l.empty()) {
            auto deja = pile.back().lettres.find(l);
            EXPECT_TRUE(deja == pile.back().lettres.end())
                << pile.back().nom << ": \"" << texte << "\" and \""
                << (deja != pile.back().lettres.end() ? deja->second : "") << "\" share the letter " << l;
            pile.back().lettres[l] = texte;
        }
        if (e.genre == PF_MENU_POPUP) {
            pile.push_back({texte, {}});
            ++menus;
        }
    }
    EXPECT_EQ(pile.size(), 1u);
    EXPECT_GT(menus, 20);
}

INSTANTIATE_TEST_SUITE_P(Langues, LettresDuMenu, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "anglais" : "francais"; });

}  // namespace
