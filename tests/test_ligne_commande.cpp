// The command line as the program reads it before the platform starts: the
// options of its own and their exit codes, what it passes to the platform,
// and the file name kept as the bytes the system gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WINMAIN3.h"

namespace {

struct Cas {
    std::vector<std::string> arguments;  // after the program's name
    int code;                            // -1: the program starts
    std::string sortie;                  // start of the standard output
    std::string erreur;                  // a part of the error output ("" none at all)
    const char* fichier;                 // the file kept, null none
    std::vector<std::string> plateforme; // what the platform gets after the program's name
};

TEST(LigneCommande, OptionsCodesEtFichier) {
    const std::string latin1 = "/tmp/cuivre-\xE9t\xE9.TXT";  // "été" in Latin-1 bytes
    const Cas cas[] = {
        {{}, -1, "", "", nullptr, {}},
        {{"-h"}, 0, "Usage : vitrane [OPTION] [FICHIER]\n", "", nullptr, {}},
        {{"--help"}, 0, "Usage : vitrane [OPTION] [FICHIER]\n", "", nullptr, {}},
        {{"-V"}, 0, "VITRANE 2.5\n", "", nullptr, {}},
        {{"--version"}, 0, "VITRANE 2.5\n", "", nullptr, {}},
        // The first option decides: help before a bad option, a bad one before help.
        {{"CUIVRE.TXT", "-h", "--inconnue"}, 0, "Usage", "", nullptr, {}},
        {{"--inconnue", "-h"}, 2, "", "option inconnue « --inconnue »", nullptr, {}},
        {{"-x"}, 2, "", "option inconnue « -x »", nullptr, {}},
        {{"-help"}, 2, "", "option inconnue « -help »", nullptr, {}},
        {{"a.TXT", "b.TXT"}, 2, "", "« b.TXT » est de trop", nullptr, {}},
        {{"-platform"}, 2, "", "« -platform » attend une valeur", nullptr, {}},
        // The platform's own options go to it, in order, with their values.
        {{"-platform", "offscreen", latin1}, -1, "", "", "latin1", {"-platform", "offscreen"}},
        {{"a.TXT", "-reverse", "-style", "Fusion"}, -1, "", "", "a.TXT", {"-reverse", "-style", "Fusion"}},
        // After "--" everything is a name; a dash alone is a name.
        {{"--", "-h"}, -1, "", "", "-h", {}},
        {{"-"}, -1, "", "", "-", {}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> textes = {"vitrane"};
        textes.insert(textes.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& t : textes) argv.push_back(t.data());
        argv.push_back(nullptr);
        int argc = (int)textes.size();
        const char* fichier = reinterpret_cast<const char*>(1);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = OptionsLigneCommande(&argc, argv.data(), &fichier);
        const std::string sortie = testing::internal::GetCapturedStdout();
        const std::string erreur = testing::internal::GetCapturedStderr();
        const std::string nom = c.arguments.empty() ? std::string() : c.arguments[0];
        SCOPED_TRACE(nom);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(sortie.substr(0, c.sortie.size()), c.sortie);
        if (c.erreur.empty())
            EXPECT_EQ(erreur, "");
        else
            EXPECT_NE(erreur.find(c.erreur), std::string::npos) << erreur;
        if (c.code != -1) continue;
        const std::string attendu = c.fichier == nullptr ? "" : (std::string(c.fichier) == "latin1" ? latin1 : c.fichier);
        if (c.fichier == nullptr) {
            EXPECT_EQ(fichier, nullptr);
        } else {
            ASSERT_NE(fichier, nullptr);
            EXPECT_EQ(std::string(fichier), attendu);  // byte for byte
        }
        ASSERT_EQ(argc, 1 + (int)c.plateforme.size());
        EXPECT_STREQ(argv[0], "vitrane");
        for (std::size_t i = 0; i < c.plateforme.size(); ++i) EXPECT_EQ(std::string(argv[i + 1]), c.plateforme[i]);
        EXPECT_EQ(argv[(std::size_t)argc], nullptr);
    }
}

}  // namespace
