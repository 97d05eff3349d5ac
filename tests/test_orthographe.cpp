// French spelling of every text the user sees: the string table, the menu,
// the dialog templates and the help pages are searched for a list of
// mistakes often made (missing accents, wrong verb forms, doubled letters
// lost, a bracket left open). The keywords of the structure file and of
// NATU.TCL are written as the files have always had them and are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ressources_vitrane.h"

namespace {

// Words and phrases that are always a mistake where a user reads them.
// A match is reported with the text it was found in.
const char* const FAUTES[] = {
    "Densite ", "Densite=", "coordonée", "écrasez la", "negatif", "négatif de", "inferieur", "superieur",
    "insufisant", "Depassement", "êtes-vous sur ", "Supression", "côtée", "Rhomboedrique",
    "Eclat", "Gamme ", "Vet Clair", "Vet ", "Bleue", "A Propos", "A propos", "A la distance",
    "par mailles", "celle l'", ", doivent", "reseau", "Reseau", "parametre", "Parametre",
    "interval ", "dimention", "Etat", "Echap", "Ecran", "Element", "atome(s) ", "tout les",
    "Nombre de maille ", "nombre maximal d'atome\"", "Ouverture du fichier Nature",
};

// Strings that are keywords or labels of the structure file and of
// NATU.TCL: they are read back by older files' readers and stay as written.
bool MotCleDeFichier(int numero) {
    return (numero >= 3113 && numero <= 3126) || (numero >= 3135 && numero <= 3158) || numero == 3166 ||
           numero == 3174;
}

void Verifier(const std::string& ou, const std::string& texte) {
    for (const char* faute : FAUTES)
        EXPECT_EQ(texte.find(faute), std::string::npos) << ou << ": \"" << faute << "\" in \"" << texte << "\"";
    // Two spaces between words; a format's aligned numbers ("%d  k") and the
    // columns of the command line's help (lines that begin with spaces)
    // keep theirs.
    static const std::regex double_espace("[A-Za-zéèêàâôûç]{2}  +[a-zéèêàâôûç]");
    if (texte.rfind("  ", 0) != 0) {
        EXPECT_FALSE(std::regex_search(texte, double_espace)) << ou << ": double space in \"" << texte << "\"";
    }
}

int Compter(const std::string& s, char c) {
    int n = 0;
    for (char x : s) n += x == c;
    return n;
}

TEST(Orthographe, StringTableHasNoCommonMistakeAndClosesItsBrackets) {
    const PfRessources& r = RessourcesVitrane;
    ASSERT_GT(r.nb_chaines, 100);
    for (int i = 0; i < r.nb_chaines; ++i) {
        const PfChaine& c = r.chaines[i];
        if (MotCleDeFichier(c.numero)) continue;
        const std::string texte = c.texte;
        Verifier("string " + std::to_string(c.numero), texte);
        EXPECT_EQ(Compter(texte, '('), Compter(texte, ')')) << "string " << c.numero << ": " << texte;
    }
}

TEST(Orthographe, MenuAndDialogsHaveNoCommonMistake) {
    const PfRessources& r = RessourcesVitrane;
    int elements = 0;
    for (int m = 0; m < r.nb_menus; ++m)
        for (int i = 0; i < r.menus[m].nombre; ++i) {
            const PfElementMenu& e = r.menus[m].elements[i];
            if (!e.texte) continue;
            std::string texte;
            for (const char* p = e.texte; *p; ++p)
                if (*p != '&') texte += *p;
            Verifier(std::string("menu item ") + std::to_string(e.id), texte);
            ++elements;
        }
    EXPECT_GT(elements, 100);
    for (int d = 0; d < r.nb_dialogues; ++d) {
        const PfModeleDialogue& dlg = r.dialogues[d];
        if (dlg.titre) Verifier(std::string("dialog ") + dlg.nom, dlg.titre);
        for (int i = 0; i < dlg.nombre; ++i)
            if (dlg.controles[i].texte)
                Verifier(std::string("dialog ") + dlg.nom + " control " + std::to_string(dlg.controles[i].id),
                         dlg.controles[i].texte);
    }
}

TEST(Orthographe, HelpPagesHaveNoCommonMistake) {
    namespace fs = std::filesystem;
    int pages = 0;
    for (const auto& e : fs::directory_iterator(std::string(VITRANE_SOURCE_DIR) + "/resources/aide")) {
        if (e.path().extension() != ".html") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        // The text without its markup, one line at a time.
        const std::string texte = std::regex_replace(ss.str(), std::regex("<[^>]*>"), "");
        std::istringstream lignes(texte);
        std::string ligne;
        while (std::getline(lignes, ligne))
            for (const char* faute : FAUTES)
                EXPECT_EQ(ligne.find(faute), std::string::npos)
                    << e.path().filename() << ": \"" << faute << "\" in \"" << ligne << "\"";
        ++pages;
    }
    EXPECT_GT(pages, 40);
}

}  // namespace
