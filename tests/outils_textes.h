// Small readers shared by the tests: a control's text, a string-table
// entry, and the texts of the message boxes shown so far.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "pilote_test.h"
#include "plateforme.h"

inline std::string texte(HFEN dlg, int id) {
    char t[400];
    PfTexteControle(dlg, id, t, sizeof t);
    return t;
}

inline std::string chaine(int numero) {
    char t[400];
    PfChargerChaine(numero, t, sizeof t);
    return t;
}

// A string-table entry that carries numbers or names, formatted as the
// program formats it (the texts of 150 bytes at most).
template <typename... Args>
std::string chaine_formatee(int numero, Args... args) {
    char t[2000];
    std::snprintf(t, sizeof t, chaine(numero).c_str(), args...);
    return t;
}

inline std::vector<std::string> textes_journal() {
    std::vector<std::string> v;
    for (const auto& b : PfTestJournal()) v.push_back(b.texte);
    return v;
}

// The refusal of a number field named `nom` that holds `saisi` (message
// 3430 for a decimal number, 3431 for a whole one), as it is shown.
inline std::string refus_nombre(const std::string& nom, const std::string& saisi, bool entier = false) {
    char t[400];
    std::snprintf(t, sizeof t, chaine(entier ? 3431 : 3430).c_str(), nom.c_str(), saisi.c_str());
    return t;
}
