// The two languages of the interface: every text of the string table, the
// menu and the dialog templates has its English beside its French, with the
// same printf formats; no English dialog text is cut; an English run shows
// the English texts on real widgets and in message boxes; the language of
// the next start is kept in the settings; and the program's files are
// written the same, French keywords, in both languages.
//
// Each failure says what to add and where: whoever adds a French text
// meets these tests and gives its English at once.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CREATION.h"
#include "Gesfic3.h"
#include "pilote_test.h"
#include "plateforme.h"
#include "ressources_vitrane.h"
#include "test_winmain3_outils.h"

namespace {

// Back to the test programs' language whatever a test did.
struct EnAnglais {
    EnAnglais() { PfTestLangue(PF_LANGUE_ANGLAIS); }
    ~EnAnglais() { PfTestLangue(PF_LANGUE_FRANCAIS); }
};

// The conversions of a printf format, in order ("%5.3f" gives "f", "%%"
// none, "%lf" gives "lf"): what the callers pass must suit both texts.
std::vector<std::string> Conversions(const char* texte) {
    std::vector<std::string> r;
    for (const char* p = texte; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0123456789.*", *p)) ++p;
        std::string c;
        while (*p && std::strchr("hlLqjzt", *p)) c += *p++;
        if (*p == '\0') break;
        c += *p;
        r.push_back(c);
    }
    return r;
}

std::string Liste(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& c : v) s += " %" + c;
    return s.empty() ? " none" : s;
}

TEST(Langues, EveryStringHasItsEnglishWithTheSameFormats) {
    const PfRessources& r = RessourcesVitrane;
    ASSERT_GT(r.nb_chaines, 400);
    for (int i = 0; i < r.nb_chaines; ++i) {
        const PfChaine& c = r.chaines[i];
        if (c.anglais == nullptr || (c.anglais[0] == '\0' && c.texte[0] != '\0')) {
            ADD_FAILURE() << "string " << c.numero << " \"" << c.texte
                          << "\" has no English text: add it as the third field of its entry in "
                             "resources/chaines.cpp, {"
                          << c.numero << ", \"French\", \"English\"}";
            continue;
        }
        EXPECT_EQ(Conversions(c.texte), Conversions(c.anglais))
            << "string " << c.numero << ": the English text has the formats" << Liste(Conversions(c.anglais))
            << " where the French has" << Liste(Conversions(c.texte))
            << ": give both the same in resources/chaines.cpp";
    }
}

TEST(Langues, EveryMenuItemHasItsEnglish) {
    const PfModeleMenu* m = PfTrouverMenu("winmainmenu");
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < m->nombre; ++i) {
        const PfElementMenu& e = m->elements[i];
        if (e.genre != PF_MENU_ELEMENT && e.genre != PF_MENU_POPUP) continue;
        if (e.anglais == nullptr || e.anglais[0] == '\0') {
            ADD_FAILURE() << "menu " << (e.genre == PF_MENU_POPUP ? "popup" : "item " + std::to_string(e.id))
                          << " \"" << e.texte
                          << "\" has no English text: add it as the last argument of its line in resources/menu.cpp";
            continue;
        }
        // The key after the tab is the same in both languages.
        const char* tf = std::strchr(e.texte, '\t');
        const char* ta = std::strchr(e.anglais, '\t');
        EXPECT_EQ(std::string(tf ? tf : ""), std::string(ta ? ta : ""))
            << "menu \"" << e.texte << "\": the English text must end with the same key as the French one";
    }
}

TEST(Langues, EveryDialogTextHasItsEnglish) {
    const PfRessources& r = RessourcesVitrane;
    for (int k = 0; k < r.nb_dialogues; ++k) {
        const PfModeleDialogue& d = r.dialogues[k];
        if (d.titre != nullptr && d.titre[0] != '\0' && (d.titre_anglais == nullptr || d.titre_anglais[0] == '\0'))
            ADD_FAILURE() << "dialog " << d.nom << " \"" << d.titre
                          << "\" has no English caption: add it as the last field of its line in DialoguesVitrane "
                             "(resources/dialogues.cpp)";
        for (int i = 0; i < d.nombre; ++i) {
            const PfModeleControle& c = d.controles[i];
            if (c.texte == nullptr || c.texte[0] == '\0') continue;
            if (c.anglais == nullptr || c.anglais[0] == '\0')
                ADD_FAILURE() << "dialog " << d.nom << ", control " << c.id << " \"" << c.texte
                              << "\" has no English text: add it after the French text in resources/dialogues.cpp";
        }
    }
}

// Room a title bar takes besides its text, as the French layout test counts it.
constexpr int LARGEUR_BOUTONS_TITRE = 110;

TEST(Langues, NoEnglishDialogTextIsCut) {
    // Measured in the platform's own font, as the dialog will show it.
    HSURF s = PfCreerSurfaceMemoire(8, 8);
    ASSERT_NE(s, nullptr);
    const PfRessources& r = RessourcesVitrane;
    for (int k = 0; k < r.nb_dialogues; ++k) {
        const PfModeleDialogue& d = r.dialogues[k];
        if (d.titre_anglais != nullptr && d.titre_anglais[0] != '\0') {
            const int l = PfLargeurTexte(s, d.titre_anglais, (int)std::strlen(d.titre_anglais));
            EXPECT_LE(l + LARGEUR_BOUTONS_TITRE, d.largeur)
                << "dialog " << d.nom << ": the English caption \"" << d.titre_anglais << "\" needs a dialog "
                << l + LARGEUR_BOUTONS_TITRE << " pixels wide, it is " << d.largeur
                << ": widen the dialog or shorten the caption in resources/dialogues.cpp";
        }
        for (int i = 0; i < d.nombre; ++i) {
            const PfModeleControle& c = d.controles[i];
            if (c.anglais == nullptr || c.anglais[0] == '\0') continue;
            if (c.genre == PF_CTL_EDIT || c.genre == PF_CTL_LISTE) continue;
            // A label needs its width, a button some margin, a box or a
            // radio button the room of its mark.
            int marge = 0;
            if (c.genre == PF_CTL_BOUTON || c.genre == PF_CTL_BOUTON_DEFAUT) marge = 12;
            if (c.genre == PF_CTL_CASE || c.genre == PF_CTL_RADIO) marge = 24;
            const int l = PfLargeurTexte(s, c.anglais, (int)std::strlen(c.anglais));
            EXPECT_LE(l + marge, c.largeur)
                << "dialog " << d.nom << ", control " << c.id << ": the English text \"" << c.anglais << "\" needs "
                << l + marge << " pixels, the control is " << c.largeur
                << " wide: widen it (and its neighbours) or shorten the text in resources/dialogues.cpp";
        }
    }
    PfDetruireSurface(s);
}

// ------------------------------------------------------------ an English run

TEST(Langues, AnEnglishRunLoadsTheEnglishAndTheFilesKeepTheFrench) {
    char texte[200];
    {
        EnAnglais en;
        EXPECT_EQ(PfLangue(), PF_LANGUE_ANGLAIS);
        PfChargerChaine(3726, texte, sizeof texte);
        EXPECT_STREQ(texte, "Packing fraction");
        PfChargerChaine(3103, texte, sizeof texte);
        EXPECT_STREQ(texte, "Tetragonal");
        // The keywords of the structure file stay French.
        PfChargerChaineFichier(3136, texte, sizeof texte);
        EXPECT_STREQ(texte, "Réelle");
        PfChargerChaineFichier(3116, texte, sizeof texte);
        EXPECT_STREQ(texte, "QUADRATIQUE P");
    }
    EXPECT_EQ(PfLangue(), PF_LANGUE_FRANCAIS);
    PfChargerChaine(3726, texte, sizeof texte);
    EXPECT_STREQ(texte, "Compacité");
}

int ProcSansEffet(HFEN, unsigned message, PfParam, PfParam) { return message == PF_INIT_DIALOGUE ? 1 : 0; }

TEST(Langues, AnEnglishRunBuildsItsDialogsMenusAndBoxesInEnglish) {
    EnAnglais en;
    // A dialog: its caption and its texts.
    std::string titre, bouton, etiquette;
    PfTestRepondreDialogue("SAISIERAYON", {PfTestFonction([&](HFEN dlg) {
                                               char t[100];
                                               PfLireTitre(dlg, t, sizeof t);
                                               titre = t;
                                               PfTexteControle(dlg, 2, t, sizeof t);
                                               bouton = t;
                                               PfTexteControle(dlg, 101, t, sizeof t);
                                               etiquette = t;
                                           }),
                                           PfTestFin(2)});
    PfDialogueModal("SAISIERAYON", nullptr, ProcSansEffet, 0);
    EXPECT_EQ(titre, "Enter the radius");
    EXPECT_EQ(bouton, "Cancel");
    EXPECT_EQ(etiquette, "New radius");
    // A message box in English, its buttons too.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDNON);
    EXPECT_EQ(PfBoiteMessage(nullptr, "Overwrite?", "", PF_MB_OUI_NON), PF_IDNON);
    ASSERT_EQ(PfTestJournal().size(), 1u);
}


// ------------------------------------------------------------ the main window

// ------------------------------------------------------------ help pages

std::string Source(const std::string& chemin) { return std::string(VITRANE_SOURCE_DIR) + "/" + chemin; }

std::map<std::string, std::string> PagesDe(const std::string& dossier) {
    std::map<std::string, std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
        if (e.path().extension() != ".html") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        pages[e.path().filename().string()] = ss.str();
    }
    return pages;
}

TEST(Langues, EveryHelpPageHasItsEnglishPageThatLeadsToPages) {
    const auto francaises = PagesDe(Source("resources/aide"));
    const auto anglaises = PagesDe(Source("resources/aide/en"));
    ASSERT_GT(anglaises.size(), 0u);
    ASSERT_EQ(anglaises.count("index.html"), 1u);
    auto a_l_ancre = [](const std::string& page, const std::string& ancre) {
        return page.find("id=\"" + ancre + "\"") != std::string::npos ||
               page.find("name=\"" + ancre + "\"") != std::string::npos;
    };
    for (const auto& [nom, page] : anglaises) {
        SCOPED_TRACE("resources/aide/en/" + nom);
        EXPECT_EQ(francaises.count(nom), 1u) << "an English page with no French page of that name in resources/aide";
        EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos) << "write <html lang=\"en\">";
        EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
        const size_t t = page.find("<title>"), u = page.find("</title>");
        EXPECT_TRUE(t != std::string::npos && u != std::string::npos && u > t + 7) << "no title";
        // Each link leads to an English page, or to the French page of that
        // name while it has no English (the help window shows it).
        for (size_t p = page.find("href=\""); p != std::string::npos; p = page.find("href=\"", p + 1)) {
            const size_t debut = p + 6, fin = page.find('"', debut);
            ASSERT_NE(fin, std::string::npos);
            const std::string cible = page.substr(debut, fin - debut);
            if (cible.rfind("http:", 0) == 0 || cible.rfind("https:", 0) == 0 || cible.rfind("mailto:", 0) == 0)
                continue;
            const size_t diese = cible.find('#');
            const std::string fichier = diese == std::string::npos ? cible : cible.substr(0, diese);
            const std::string ancre = diese == std::string::npos ? "" : cible.substr(diese + 1);
            auto vers = anglaises.find(fichier.empty() ? nom : fichier);
            if (vers == anglaises.end()) vers = francaises.find(fichier);
            if (vers == francaises.end()) {
                ADD_FAILURE() << "link to " << cible << ": no such page in resources/aide/en nor in resources/aide";
                continue;
            }
            if (!ancre.empty()) {
                EXPECT_TRUE(a_l_ancre(vers->second, ancre)) << "link to " << cible;
            }
        }
    }
    // Every French page has its English one.
    for (const auto& [nom, page] : francaises)
        EXPECT_EQ(anglaises.count(nom), 1u)
            << "help page resources/aide/" << nom << " has no English page: add resources/aide/en/" << nom
            << " (the same headings, lists and links, in English)";
    // Copied next to the executable with the French pages.
    EXPECT_TRUE(std::ifstream(std::string(VITRANE_DONNEES) + "/aide/en/index.html").good());
}

class LangueFenetre : public FenetrePrincipale {};

TEST_F(LangueFenetre, TheHelpMenuKeepsTheLanguageOfTheNextStart) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    ASSERT_NE(menu, nullptr);
    struct Cas {
        int id, langue, message;
        const char* valeur;
    };
    for (const Cas& k : {Cas{3931, PF_LANGUE_ANGLAIS, 3933, "en"}, Cas{3930, PF_LANGUE_FRANCAIS, 3932, "fr"}}) {
        SCOPED_TRACE(k.id);
        PfTestViderJournal();
        PfTestChoisirMenu(hwnd, k.id);
        Pomper();
        // Kept in the settings, checked in the menu, said in a box; this
        // run keeps its language.
        EXPECT_EQ(PfLangueChoisie(), k.langue);
        char valeur[8];
        ASSERT_GT(PfLireReglage("langue", valeur, sizeof valeur), 0);
        EXPECT_STREQ(valeur, k.valeur);
        EXPECT_EQ(PfMenuCoche(menu, k.id), 1);
        EXPECT_EQ(PfMenuCoche(menu, k.id == 3930 ? 3931 : 3930), 0);
        char attendu[200];
        PfChargerChaine(k.message, attendu, sizeof attendu);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte, attendu);
        EXPECT_EQ(PfLangue(), PF_LANGUE_FRANCAIS);
    }
}

TEST_F(LangueFenetre, AStructureIsWrittenTheSameInBothLanguages) {
    // Every part of the format that has a keyword: a real tetragonal
    // structure of two atoms, compact view.
    const std::vector<AtomeMotif> motif = {{0, 0, 0, 1.2f, "Ti"}, {0.3f, 0.3f, 0, 0.6f, "O"}};
    StructureDeMotif(RES_QUADRATIQUE_P, 4.59f, 4.59f, 2.96f, motif);
    const std::string francais = TexteEnregistrable();
    std::string anglais;
    {
        EnAnglais en;
        StructureDeMotif(RES_QUADRATIQUE_P, 4.59f, 4.59f, 2.96f, motif);
        anglais = TexteEnregistrable();
        // Read back in the other language as it was written.
        EXPECT_EQ(RestaurerStructure(francais, 15, 25, 0), 1);
        EXPECT_EQ(TexteEnregistrable(), francais);
    }
    EXPECT_EQ(anglais, francais);
    EXPECT_NE(francais.find("QUADRATIQUE P"), std::string::npos);
    EXPECT_EQ(RestaurerStructure(anglais, 15, 25, 0), 1);
    EXPECT_EQ(TexteEnregistrable(), francais);
}

}  // namespace
