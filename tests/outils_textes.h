// Small readers shared by the tests: a control's text, a string-table
// entry, and the texts of the message boxes shown so far.
#pragma once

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

inline std::vector<std::string> textes_journal() {
    std::vector<std::string> v;
    for (const auto& b : PfTestJournal()) v.push_back(b.texte);
    return v;
}
