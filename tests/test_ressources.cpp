// The program's resources: the string table against its fixture, the main
// menu against its hand-written fixture, the dialog templates against the
// controls the dialog procedures address, and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pilote_test.h"
#include "plateforme.h"
#include "ressources_vitrane.h"
#include "WINMAIN3.h"

namespace {

// The slash is added here, so callers pass a path without a leading one, such as
// "tests/donnees/menu_attendu.txt".
std::string Source(const std::string& chemin) { return std::string(VITRANE_SOURCE_DIR) + "/" + chemin; }

// Returns the meaningful lines of a fixture, in order, without blank lines and lines that start
// with '#'. A file that cannot be opened records a failure and gives an empty vector, so a caller
// that loops over the result must also check its size. The checks are EXPECT because ASSERT needs
// a function returning void.
std::vector<std::string> LireLignes(const std::string& chemin) {
    // Binary mode keeps line ends untranslated, so a CR LF pair reaches the check below instead of
    // being hidden by the runtime.
    std::ifstream f(chemin, std::ios::binary);
    EXPECT_TRUE(f.good()) << chemin;
    std::vector<std::string> lignes;
    std::string l;
    while (std::getline(f, l)) {
        // getline removes only the LF. The empty test comes first because back() on an empty
        // string is undefined.
        EXPECT_TRUE(l.empty() || l.back() != '\r') << chemin << ": CR in " << l;
        if (l.empty() || l[0] == '#') continue;
        lignes.push_back(l);
    }
    return lignes;
}

// Cuts a line at its tabs into at most nombre_max fields; the last field takes the rest of the
// line, further tabs included. With a limit of 2, "3010", tab, "A", tab, "B" gives "3010" and "A",
// tab, "B". At least one field comes back, even for an empty line, so element 0 can be read
// without a check.
std::vector<std::string> Champs(const std::string& ligne, int nombre_max) {
    std::vector<std::string> champs;
    size_t debut = 0;
    // One field fewer than the limit is cut here, because the push after the loop adds the last
    // one: a limit of 4 allows three cuts.
    while ((int)champs.size() < nombre_max - 1) {
        size_t tab = ligne.find('\t', debut);
        if (tab == std::string::npos) break;
        champs.push_back(ligne.substr(debut, tab - debut));
        debut = tab + 1;
    }
    champs.push_back(ligne.substr(debut));
    return champs;
}

// The fixture escapes only the backslash and the tab.
std::string Desechapper(const std::string& s) {
    // Runs after Champs has cut the line, so a tab written as backslash and t cannot be taken for
    // a field separator.
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        // The character after a backslash is consumed together with it. Two backslashes followed
        // by t therefore give one backslash and a plain t, not a tab. A backslash that ends the
        // string has nothing to escape and is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            r += s[i] == 't' ? '\t' : s[i];
        } else {
            r += s[i];
        }
    }
    return r;
}

// Decodes UTF-8; false on a malformed sequence.
bool DecoderUtf8(const char* s, std::vector<unsigned>& points) {
    // Appends the code points to the caller's vector without clearing it, so callers pass a fresh
    // one when they count characters. On failure the points decoded so far stay in it. Reading
    // through unsigned char gives byte values from 0 to 255 whatever the sign of plain char.
    const unsigned char* p = (const unsigned char*)s;
    while (*p) {
        unsigned c = *p, n;
        // The lead byte sets n, the number of continuation bytes, and keeps only its payload bits.
        // For C3 A9, n is 1 and c becomes 3; the loop then gives 3 * 64 + 0x29 = 0xE9, "é". A
        // continuation byte in the lead position matches no case and is refused.
        if (c < 0x80) { n = 0; }
        else if ((c & 0xE0) == 0xC0) { n = 1; c &= 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; c &= 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; c &= 0x07; }
        else return false;
        ++p;
        for (unsigned k = 0; k < n; ++k, ++p) {
            // The terminating zero fails this test too, so a sequence cut short by the end of the
            // string returns false before p can move past the terminator.
            if ((*p & 0xC0) != 0x80) return false;
            c = (c << 6) | (*p & 0x3F);
        }
        points.push_back(c);
    }
    return true;
}

// The characters Windows-1252 can hold: ASCII, Latin-1 from 0xA0, and the
// 27 characters it places in 0x80-0x9F.
bool DansWindows1252(unsigned c) {
    // Static, so the set is built on the first call and then reused for each character tested.
    static const std::set<unsigned> extras = {
        0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    // Control characters, tab and line feed among them, fall below 0x20 and are refused, as are
    // 0x7F and the code points 0x80 to 0x9F themselves.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) || extras.count(c) > 0;
}

// ------------------------------------------------------------------ strings

struct ChaineAttendue {
    int numero;
    std::string texte;
};

// Reads one string per line: its number, a tab, then its escaped text. A line without a tab is
// reported and left out, because c[1] would not exist. A number that stoi cannot read throws,
// which ends the calling test as a failure.
std::vector<ChaineAttendue> ChainesAttendues() {
    std::vector<ChaineAttendue> r;
    for (const std::string& l : LireLignes(Source("tests/donnees/chaines_attendues.txt"))) {
        std::vector<std::string> c = Champs(l, 2);
        EXPECT_EQ(c.size(), 2u) << l;
        if (c.size() != 2) continue;
        r.push_back({std::stoi(c[0]), Desechapper(c[1])});
    }
    return r;
}

TEST(Chaines, EveryQuotedStringLoadsWithItsExactText) {
    std::vector<ChaineAttendue> attendues = ChainesAttendues();
    // Without this floor an unreadable or nearly empty fixture would leave the loop with little to
    // compare and the test could pass.
    ASSERT_GT(attendues.size(), 140u);
    for (const ChaineAttendue& a : attendues) {
        char texte[400];
        // The buffer starts full of 'X', so a text loaded without its terminator would show up as
        // extra characters in the comparison.
        std::memset(texte, 'X', sizeof texte);
        int n = PfChargerChaine(a.numero, texte, (int)sizeof texte);
        EXPECT_EQ(std::string(texte), a.texte) << "string " << a.numero;
        // The count returned is compared with size(), which is in bytes: an "é" counts for two.
        EXPECT_EQ(n, (int)a.texte.size()) << "string " << a.numero;
    }
}

// These texts are written in the test itself, so they still hold the table to account if the table
// and its fixture were changed together. The space that ends 3170 and the %d and %f formats are
// part of the expected text.
TEST(Chaines, SampleOfTrickyTexts) {
    // Trailing spaces, double spaces, accents, the degree sign, formats.
    struct { int numero; const char* texte; } cas[] = {
        {3170, "Espacement Stéréo "},
        {3130, "Angle vertical = "},
        {3063, "Les coordonnées x, y, z de l'atome %d ne sont pas dans l'intervalle ]-1,1["},
        {3048, "Alpha doit être égal à 90°"},
        {3064, "La position de l'atome %d est confondue avec celle de l'atome %d"},
        {3082, "Attention, êtes-vous sûr de vouloir écraser l'ancien %s ?"},
        {3010, "Le rapport est : %f"},
        {3120, "ORTHOROMBIQUE P"},
        {3106, "Orthorhombique"},
        {3142, "ECLATE 4"},
        {2000, "VITRANE 2.5"},
    };
    for (const auto& c : cas) {
        char texte[300];
        PfChargerChaine(c.numero, texte, (int)sizeof texte);
        EXPECT_STREQ(texte, c.texte) << c.numero;
    }
}

// Walks the table entry by entry instead of loading by number, which lets it see a number used
// twice; a lookup by number could not show that.
TEST(Chaines, TableIsSoundForTheMessageBuffer) {
    const PfRessources& r = RessourcesVitrane;
    std::set<int> vus;
    for (int i = 0; i < r.nb_chaines; ++i) {
        const PfChaine& c = r.chaines[i];
        // insert gives false in second when the number is already in the set.
        EXPECT_TRUE(vus.insert(c.numero).second) << "string " << c.numero << " twice";
        // An ASSERT, because the decoder reads through this pointer.
        ASSERT_NE(c.texte, nullptr) << c.numero;
        // One element per character, not per byte, so the limit of 150 below counts an accented
        // letter once.
        std::vector<unsigned> points;
        ASSERT_TRUE(DecoderUtf8(c.texte, points)) << "string " << c.numero << " is not UTF-8";
        // Messages are loaded into a 150-character buffer and may be written
        // to 8-bit files: every character must exist in Windows-1252.
        EXPECT_LE(points.size(), 150u) << c.numero;
        for (unsigned p : points) EXPECT_TRUE(DansWindows1252(p)) << "string " << c.numero << " U+" << std::hex << p;
    }
}

TEST(Chaines, NumbersWithoutTextOfTheirOwnHaveOne) {
    // The neighbour capacity box and the no-help box (text and caption).
    for (int numero : {3177, 3178, 3179}) {
        char texte[300];
        EXPECT_GT(PfChargerChaine(numero, texte, (int)sizeof texte), 0) << numero;
    }
    // The buffer holds "x" beforehand, so the last check proves that loading 3071, a number
    // without text, writes an empty string and does not just leave the buffer alone.
    char texte[300] = "x";
    EXPECT_EQ(PfChargerChaine(3071, texte, (int)sizeof texte), 0);
    EXPECT_STREQ(texte, "");
}

TEST(Chaines, StructureFileLabelsAreTwentyTwoCharacters) {
    // The reader takes every value from column 22: a label is its text
    // padded with spaces, a colon and one space, 22 characters in all.
    for (int numero : {3137, 3144, 3146, 3147, 3149, 3174}) {
        char texte[300];
        PfChargerChaine(numero, texte, (int)sizeof texte);
        std::vector<unsigned> points;
        ASSERT_TRUE(DecoderUtf8(texte, points));
        // Counted in code points, since an accented letter takes two bytes but one column. The
        // ending can be compared by bytes because the colon and the space are ASCII.
        EXPECT_EQ(points.size(), 22u) << numero << " '" << texte << "'";
        EXPECT_EQ(std::string(texte).substr(std::strlen(texte) - 2), ": ") << numero;
    }
    // The site lines carry their value in the text itself, at column 22.
    for (int numero : {3155, 3156, 3157}) {
        char texte[300];
        PfChargerChaine(numero, texte, (int)sizeof texte);
        std::vector<unsigned> points;
        ASSERT_TRUE(DecoderUtf8(texte, points));
        // Counting from 0, the colon is at 20 and the value at 22, which makes 23 characters. This
        // must be an ASSERT because the next line reads points[20].
        ASSERT_EQ(points.size(), 23u) << numero;
        EXPECT_EQ(points[20], (unsigned)':') << numero;
    }
}

// --------------------------------------------------------------------- menu

struct EntreeMenu {
    // The id and the grey state carry meaning only for PF_MENU_ELEMENT and are 0 for the other
    // kinds; the text is empty for separators and popup ends.
    PfGenreMenu genre;
    int id;
    int grise;
    std::string texte;
};

// Turns the menu fixture into a flat list in which a popup is opened by P and closed by F, as in
// the resource. S is a separator, and E carries an id, a grey state and a text: E, 1003, 1 and a
// text make command 1003, greyed. A line with the wrong number of fields is reported and adds no
// entry.
std::vector<EntreeMenu> MenuAttendu() {
    std::vector<EntreeMenu> r;
    for (const std::string& l : LireLignes(Source("tests/donnees/menu_attendu.txt"))) {
        // The fourth field takes the rest of the line, so a tab inside the text of a command stays
        // in it. Desechapper is not applied here: the text is compared as the fixture writes it.
        std::vector<std::string> c = Champs(l, 4);
        if (c[0] == "P" && c.size() == 2) r.push_back({PF_MENU_POPUP, 0, 0, c[1]});
        else if (c[0] == "F" && c.size() == 1) r.push_back({PF_MENU_FIN_POPUP, 0, 0, ""});
        else if (c[0] == "S" && c.size() == 1) r.push_back({PF_MENU_SEPARATEUR, 0, 0, ""});
        else if (c[0] == "E" && c.size() == 4) r.push_back({PF_MENU_ELEMENT, std::stoi(c[1]), std::stoi(c[2]), c[3]});
        else ADD_FAILURE() << "bad fixture line: " << l;
    }
    return r;
}

TEST(Menu, MatchesTheFixtureEntryByEntry) {
    const PfModeleMenu* m = PfTrouverMenu("WINMAINMENU");  // names compare without case
    ASSERT_NE(m, nullptr);
    // Comparing the pointers shows that both spellings find the same template, not just two equal
    // ones.
    ASSERT_EQ(m, PfTrouverMenu("winmainmenu"));
    std::vector<EntreeMenu> attendu = MenuAttendu();
    // Must stop the test on a mismatch, since the loop indexes the fixture list with the positions
    // of the template. One missing entry would also shift each later comparison.
    ASSERT_EQ(m->nombre, (int)attendu.size());
    for (int i = 0; i < m->nombre; ++i) {
        const PfElementMenu& e = m->elements[i];
        const EntreeMenu& a = attendu[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " (" + a.texte + ")");
        EXPECT_EQ(e.genre, a.genre);
        // The id is compared for commands only; the other kinds just have to be not greyed.
        if (a.genre == PF_MENU_ELEMENT) {
            EXPECT_EQ(e.id, a.id);
            EXPECT_EQ(e.grise, a.grise);
        } else {
            EXPECT_EQ(e.grise, 0);
        }
        if (a.genre == PF_MENU_ELEMENT || a.genre == PF_MENU_POPUP) {
            ASSERT_NE(e.texte, nullptr);
            EXPECT_EQ(std::string(e.texte), a.texte);
        }
    }
}

// Checks the nesting and the ids without the fixture, so an error copied into both the menu and
// its fixture is still caught. A new command outside the ranges below fails here until its range
// is added, and it also changes the totals at the end.
TEST(Menu, WellFormedAndEveryCommandReachesAHandler) {
    const PfModeleMenu* m = PfTrouverMenu("winmainmenu");
    ASSERT_NE(m, nullptr);
    // Command ranges of the dispatch of the main window.
    const int plages[][2] = {{1000, 1015}, {1020, 1021}, {1101, 1114}, {1201, 1217}, {1220, 1221}, {1301, 1314},
                             {1401, 1410}, {1412, 1426}, {1430, 1430}, {1501, 1515}, {1601, 1617},
                             {1701, 1706}, {1707, 1707}, {1801, 1803}, {1901, 1905}, {3930, 3931}};
    // The depth works as a bracket counter: 0 is the menu bar, 1 a popup on the bar, and so on. It
    // rises at each popup and falls at each popup end.
    int profondeur = 0, popups = 0, max_profondeur = 0;
    std::set<int> ids;
    for (int i = 0; i < m->nombre; ++i) {
        const PfElementMenu& e = m->elements[i];
        switch (e.genre) {
        case PF_MENU_POPUP:
            ++popups;
            // The depth is raised before it is compared, so the popup being opened counts in the
            // maximum.
            max_profondeur = std::max(max_profondeur, ++profondeur);
            break;
        case PF_MENU_FIN_POPUP:
            // Checked before the decrement: a popup end at depth 0 closes nothing. With the final
            // check for 0, this proves that each popup has its own end.
            EXPECT_GT(profondeur, 0) << "entry " << i;
            --profondeur;
            break;
        case PF_MENU_SEPARATEUR:
            EXPECT_GT(profondeur, 0) << "separator on the menu bar, entry " << i;
            break;
        case PF_MENU_ELEMENT: {
            EXPECT_GT(profondeur, 0) << "command on the menu bar, entry " << i;
            EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice";
            bool servi = false;
            // Both bounds of a range are included, so a range of one command repeats its number,
            // as 1430 does.
            for (const auto& p : plages) servi = servi || (e.id >= p[0] && e.id <= p[1]);
            EXPECT_TRUE(servi) << "id " << e.id << " reaches no handler";
            break;
        }
        }
    }
    EXPECT_EQ(profondeur, 0);
    EXPECT_EQ(max_profondeur, 3);   // Création > Modification réseau > Type
    // A set holds each id once, so this is the number of distinct commands. The test on a real
    // window counts the same 137 from the fixture; adding or removing a command changes both
    // figures.
    EXPECT_EQ(ids.size(), 137u);
    EXPECT_EQ(popups, 29);
}

TEST(Menu, StartStateIsThatOfNoStructure) {
    // Greyed at start: 1003, 1004, 1006, 1008, 1013, 1015 and every item from 1215
    // on, except the lattice choices 1101-1114 and 1201-1214.
    const PfModeleMenu* m = PfTrouverMenu("winmainmenu");
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < m->nombre; ++i) {
        const PfElementMenu& e = m->elements[i];
        if (e.genre != PF_MENU_ELEMENT) continue;
        // The general rule comes first and the exceptions must follow it. For 1902 the test "at
        // least 1215" gives true, and the line for the exercises then sets it back to false.
        bool grise = e.id == 1003 || e.id == 1004 || e.id == 1006 || e.id == 1008 || e.id == 1013 || e.id == 1015 || e.id >= 1215;
        // A sheet of exercises and a results file name their own structures.
        if (e.id == 1902 || e.id == 1904) grise = false;
        // The language of the next start can always be chosen.
        if (e.id == 3930 || e.id == 3931) grise = false;
        EXPECT_EQ(e.grise, grise ? 1 : 0) << "id " << e.id;
    }
}

TEST(Menu, BuiltOnAWindowWithTheStartGreying) {
    // The menu as the platform builds it for a window of a class that
    // names it: every command exists, greyed or not as at start.
    ASSERT_TRUE(PfEnregistrerClasse("Test Ressources Menu", PfProcParDefaut, 50, "winmainmenu"));
    HFEN fen = PfCreerFenetre("Test Ressources Menu", "", PF_STYLE_TITRE | PF_STYLE_VISIBLE,
                              0, 0, 640, 480, nullptr, 0, 0);
    ASSERT_NE(fen, nullptr);
    HMENU_PF menu = PfMenuFenetre(fen);
    ASSERT_NE(menu, nullptr);
    int commandes = 0;
    // The expected entries lead the loop, not the template, so the built menu is checked against
    // the fixture directly. No command may be ticked yet: the ticks depend on a state that this
    // bare window does not have.
    for (const EntreeMenu& e : MenuAttendu()) {
        if (e.genre != PF_MENU_ELEMENT) continue;
        ++commandes;
        EXPECT_EQ(PfMenuGrise(menu, e.id), e.grise) << "id " << e.id << " " << e.texte;
        EXPECT_EQ(PfMenuCoche(menu, e.id), 0) << "id " << e.id;
    }
    EXPECT_EQ(commandes, 137);
    PfDetruireFenetre(fen);
}

// ------------------------------------------------------------------ dialogs

enum Famille { TEXTE, BOUTON, EDIT, LISTE, CASE, RADIO };

// Groups the kinds that the tests treat alike: plain and centred text, ordinary and default
// buttons. The switch has no default, so a compiler that warns about unhandled enumerators points
// here when a family is added; the last return serves only a value outside the enumeration.
bool DeLaFamille(PfGenreControle g, Famille f) {
    switch (f) {
    case TEXTE: return g == PF_CTL_TEXTE || g == PF_CTL_TEXTE_CENTRE;
    case BOUTON: return g == PF_CTL_BOUTON || g == PF_CTL_BOUTON_DEFAUT;
    case EDIT: return g == PF_CTL_EDIT;
    case LISTE: return g == PF_CTL_LISTE;
    case CASE: return g == PF_CTL_CASE;
    case RADIO: return g == PF_CTL_RADIO;
    }
    return false;
}

struct ControleAttendu {
    // The name must be spelled as in modeles_attendus, because the test that opens the dialogs
    // compares the two with strcmp, case included. A row with id -1 needs a text, since the search
    // passes it to strcmp.
    const char* modele;
    int id;            // -1: a label without id, found by its text
    Famille famille;
    const char* texte; // null: filled by the program, not checked
};

// The controls each dialog procedure addresses, with the texts they show.
const ControleAttendu controles_attendus[] = {
    {"LISTE", 100, TEXTE, "Num   Distance"},
    {"LISTE", 101, LISTE, nullptr},

    {"SAISIEPARAMETRES", 1900, EDIT, nullptr},
    {"SAISIEPARAMETRES", 101, TEXTE, nullptr},
    {"SAISIEPARAMETRES", 1901, EDIT, nullptr},
    {"SAISIEPARAMETRES", -1, TEXTE, "Nombre d'images "},
    {"SAISIEPARAMETRES", -1, TEXTE, "Nombre maximal  "},
    {"SAISIEPARAMETRES", -1, TEXTE, "Angle de rotation"},
    {"SAISIEPARAMETRES", 1, BOUTON, "Valider"},
    {"SAISIEPARAMETRES", 2, BOUTON, "Annuler"},

    {"PARAMRES", 101, TEXTE, "a ="},
    {"PARAMRES", 102, TEXTE, "b ="},
    {"PARAMRES", 103, TEXTE, "c ="},
    {"PARAMRES", 104, TEXTE, "Alpha     ="},
    {"PARAMRES", 105, TEXTE, "Beta      ="},
    {"PARAMRES", 106, TEXTE, "Gamma  ="},
    {"PARAMRES", 109, EDIT, nullptr},
    {"PARAMRES", 110, EDIT, nullptr},
    {"PARAMRES", 111, EDIT, nullptr},
    {"PARAMRES", 112, EDIT, nullptr},
    {"PARAMRES", 113, EDIT, nullptr},
    {"PARAMRES", 114, EDIT, nullptr},
    {"PARAMRES", 1, BOUTON, "Valider"},
    {"PARAMRES", 2, BOUTON, "Annuler"},

    {"SAISIEATOME", 120, TEXTE, "Nb Atomes = "},
    {"SAISIEATOME", 115, EDIT, nullptr},
    {"SAISIEATOME", 122, BOUTON, "+"},
    {"SAISIEATOME", 123, BOUTON, "-"},
    {"SAISIEATOME", 143, TEXTE, "Num Atome :"},
    {"SAISIEATOME", 144, EDIT, nullptr},
    {"SAISIEATOME", 125, BOUTON, "Atome Précédent"},
    {"SAISIEATOME", 124, BOUTON, "Atome Suivant"},
    {"SAISIEATOME", 126, TEXTE, "X : "},
    {"SAISIEATOME", 127, TEXTE, "Y : "},
    {"SAISIEATOME", 128, TEXTE, "Z : "},
    {"SAISIEATOME", 136, EDIT, nullptr},
    {"SAISIEATOME", 137, EDIT, nullptr},
    {"SAISIEATOME", 138, EDIT, nullptr},
    {"SAISIEATOME", 130, TEXTE, "Type : "},
    {"SAISIEATOME", 140, EDIT, nullptr},
    {"SAISIEATOME", 129, TEXTE, "Rayon : "},
    {"SAISIEATOME", 139, EDIT, nullptr},
    {"SAISIEATOME", 114, TEXTE, "Couleur :"},
    {"SAISIEATOME", 131, TEXTE, nullptr},
    {"SAISIEATOME", 133, BOUTON, "-"},
    {"SAISIEATOME", 132, BOUTON, "+"},
    {"SAISIEATOME", 141, BOUTON, "Base de données"},
    {"SAISIEATOME", 1, BOUTON, "Valider"},
    {"SAISIEATOME", 2, BOUTON, "Annuler"},

    {"COLORCHOICE", 123, CASE, nullptr},
    {"COLORCHOICE", 124, CASE, nullptr},
    {"COLORCHOICE", 125, CASE, nullptr},
    {"COLORCHOICE", 126, CASE, nullptr},
    {"COLORCHOICE", 127, CASE, nullptr},
    {"COLORCHOICE", 128, CASE, nullptr},
    {"COLORCHOICE", 129, CASE, nullptr},
    {"COLORCHOICE", 130, CASE, nullptr},
    {"COLORCHOICE", 108, TEXTE, "Bleu"},
    {"COLORCHOICE", 109, TEXTE, "Vert"},
    {"COLORCHOICE", 110, TEXTE, "Vert clair"},
    {"COLORCHOICE", 111, TEXTE, "Rouge"},
    {"COLORCHOICE", 112, TEXTE, "Orange"},
    {"COLORCHOICE", 113, TEXTE, "Rose"},
    {"COLORCHOICE", 114, TEXTE, "Gris"},
    {"COLORCHOICE", 115, TEXTE, "Noir"},
    {"COLORCHOICE", 1, BOUTON, "Valider"},
    {"COLORCHOICE", 2, BOUTON, "Annuler"},

    {"SAISIERAYON", 101, TEXTE, "Nouveau rayon"},
    {"SAISIERAYON", 102, EDIT, nullptr},
    {"SAISIERAYON", 1, BOUTON, "Valider"},
    {"SAISIERAYON", 2, BOUTON, "Annuler"},

    {"SAISIEDISTANCE", 101, TEXTE, "Distance"},
    {"SAISIEDISTANCE", 102, EDIT, nullptr},
    {"SAISIEDISTANCE", 1, BOUTON, "Valider"},
    {"SAISIEDISTANCE", 2, BOUTON, "Annuler"},

    {"TOLERANCEVOISINS", 101, TEXTE, "Tolérance"},
    {"TOLERANCEVOISINS", 102, EDIT, nullptr},
    {"TOLERANCEVOISINS", 103, RADIO, "en Å"},
    {"TOLERANCEVOISINS", 104, RADIO, "en % de la distance des premiers voisins"},
    {"TOLERANCEVOISINS", 1, BOUTON, "Valider"},
    {"TOLERANCEVOISINS", 2, BOUTON, "Annuler"},

    {"SAISIEHKLT", 1704, EDIT, nullptr},
    {"SAISIEHKLT", 1705, EDIT, nullptr},
    {"SAISIEHKLT", 1706, EDIT, nullptr},
    {"SAISIEHKLT", 1707, EDIT, nullptr},
    {"SAISIEHKLT", 101, TEXTE, "Paramètre H :"},
    {"SAISIEHKLT", 102, TEXTE, "Paramètre K :"},
    {"SAISIEHKLT", 103, TEXTE, "Paramètre L :"},
    {"SAISIEHKLT", 104, TEXTE, "Paramètre T :"},
    {"SAISIEHKLT", 1, BOUTON, "Valider"},
    {"SAISIEHKLT", 2, BOUTON, "Annuler"},

    {"SAISIEUVW", 1708, EDIT, nullptr},
    {"SAISIEUVW", 1709, EDIT, nullptr},
    {"SAISIEUVW", 1710, EDIT, nullptr},
    {"SAISIEUVW", 101, TEXTE, "Paramètre U :"},
    {"SAISIEUVW", 102, TEXTE, "Paramètre V :"},
    {"SAISIEUVW", 103, TEXTE, "Paramètre W :"},
    {"SAISIEUVW", 1, BOUTON, "Valider"},
    {"SAISIEUVW", 2, BOUTON, "Annuler"},
    {"MAILLES", 1431, EDIT, nullptr},
    {"MAILLES", 1432, EDIT, nullptr},
    {"MAILLES", 1433, EDIT, nullptr},
    {"MAILLES", 101, TEXTE, "Mailles suivant a :"},
    {"MAILLES", 102, TEXTE, "Mailles suivant b :"},
    {"MAILLES", 103, TEXTE, "Mailles suivant c :"},
    {"MAILLES", 1, BOUTON, "Valider"},
    {"MAILLES", 2, BOUTON, "Annuler"},

    {"AIDEMEMO", 100, TEXTE, nullptr},
    {"AIDEMEMO", 101, TEXTE, nullptr},
    {"AIDEMEMO", 102, TEXTE, nullptr},
    {"AIDEMEMO", 103, TEXTE, nullptr},
    {"AIDEMEMO", 104, TEXTE, nullptr},
    {"AIDEMEMO", 105, TEXTE, nullptr},
    {"AIDEMEMO", 106, TEXTE, nullptr},
    {"AIDEMEMO", 107, TEXTE, nullptr},
    {"AIDEMEMO", 108, TEXTE, nullptr},
    {"AIDEMEMO", 109, TEXTE, nullptr},
    {"AIDEMEMO", 110, TEXTE, nullptr},
    {"AIDEMEMO", 111, TEXTE, nullptr},
    {"AIDEMEMO", 112, TEXTE, nullptr},
    {"AIDEMEMO", 113, TEXTE, nullptr},
    {"AIDEMEMO", 114, TEXTE, nullptr},
    {"AIDEMEMO", 115, TEXTE, nullptr},
    {"AIDEMEMO", 116, TEXTE, nullptr},
    {"AIDEMEMO", 117, TEXTE, nullptr},
    {"AIDEMEMO", 118, TEXTE, nullptr},
    {"AIDEMEMO", 120, LISTE, nullptr},
    {"AIDEMEMO", 1, BOUTON, "OK"},

    {"ABOUT", 100, TEXTE, nullptr},
    {"ABOUT", 101, TEXTE, nullptr},
    {"ABOUT", 102, TEXTE, nullptr},
    {"ABOUT", 1, BOUTON, "OK"},

    {"MODIFNAT", 101, LISTE, nullptr},
    {"MODIFNAT", 102, EDIT, nullptr},
    {"MODIFNAT", 103, EDIT, nullptr},
    {"MODIFNAT", 105, BOUTON, "Couleur"},
    {"MODIFNAT", 106, BOUTON, "Modifier"},
    {"MODIFNAT", 107, BOUTON, "Supprimer"},
    {"MODIFNAT", 108, BOUTON, "Ajouter"},
    {"MODIFNAT", 110, BOUTON, "Valider"},
    {"MODIFNAT", 2, BOUTON, "Annuler"},
    {"MODIFNAT", 109, TEXTE, nullptr},
    {"MODIFNAT", 200, TEXTE, nullptr},
    {"MODIFNAT", -1, TEXTE, "Type"},
    {"MODIFNAT", -1, TEXTE, "Rayon"},
    {"MODIFNAT", -1, TEXTE, "Couleur"},

    {"NATURE", 101, LISTE, nullptr},
    {"NATURE", 106, EDIT, nullptr},
    {"NATURE", 107, TEXTE, nullptr},
    {"NATURE", 1, BOUTON, "Valider"},
    {"NATURE", 2, BOUTON, "Annuler"},

    {"DIFFRACTION", 108, EDIT, nullptr},
    {"DIFFRACTION", 109, EDIT, nullptr},
    {"DIFFRACTION", 110, EDIT, nullptr},
    {"DIFFRACTION", 111, EDIT, nullptr},
    {"DIFFRACTION", 112, CASE, "Profil pseudo-Voigt, largeur (°) :"},
    {"DIFFRACTION", 113, EDIT, nullptr},
    {"DIFFRACTION", 114, CASE, "(h k i l)"},
    {"DIFFRACTION", 115, CASE, "Lister les extinctions"},
    {"DIFFRACTION", 116, TEXTE, nullptr},
    {"DIFFRACTION", 118, BOUTON, "Copier"},
    {"DIFFRACTION", 119, BOUTON, "Exporter CSV"},
    {"DIFFRACTION", 120, BOUTON, "Image PNG"},
    {"DIFFRACTION", 121, BOUTON, "Image SVG"},
    {"DIFFRACTION", 2, BOUTON, "Fermer"},
    {"EXERCICEGENRE", 101, LISTE, nullptr},
    {"EXERCICEGENRE", 1, BOUTON, "Valider"},
    {"EXERCICE", 100, TEXTE, nullptr},
    {"EXERCICE", 101, TEXTE, nullptr},
    {"EXERCICE", 102, EDIT, nullptr},
    {"EXERCICE", 103, TEXTE, nullptr},
    {"EXERCICE", 1, BOUTON, "Valider"},
    {"EXERCICE", 2, BOUTON, "Passer"},
    {"EXERCICE", 3, BOUTON, "Arrêter la feuille"},
    {"RESULTATSEXERCICES", 101, LISTE, nullptr},
};

// One row per dialog: the row count must equal the number of dialogs in the resources. A new
// dialog also needs at least one control with an id in the table above, or the test that opens it
// finds nothing to verify. A null title leaves the wording free, but the template must still have
// a title.
const struct {
    const char* modele;
    const char* titre;  // null: not fixed
} modeles_attendus[] = {
    {"LISTE", "Liste des voisins"},
    {"SAISIEPARAMETRES", "Paramètres d'animation"},
    {"PARAMRES", nullptr},
    {"SAISIEATOME", "Saisie des Atomes"},
    {"COLORCHOICE", "Choix de la couleur"},
    {"SAISIERAYON", "Saisie du rayon"},
    {"SAISIEDISTANCE", "Saisie de la distance"},
    {"TOLERANCEVOISINS", "Tolérance des voisins"},
    {"SAISIEHKLT", "Paramètres H K L T"},
    {"SAISIEUVW", "Paramètres U V W"},
    {"MAILLES", "Nombre de mailles"},
    {"AIDEMEMO", "Aide-mémoire"},
    {"ABOUT", "À propos de Vitrane ..."},
    {"MODIFNAT", nullptr},
    {"NATURE", nullptr},
    {"DIFFRACTION", "Diffraction X (poudre)"},
    {"EXERCICEGENRE", "Exercice au hasard"},
    {"EXERCICE", "Exercice"},
    {"RESULTATSEXERCICES", "Résultats d'exercices"},
};

TEST(Dialogues, EveryTemplateExistsWithItsTitle) {
    // Equal counts, with each listed name found below, mean that a dialog absent from the list
    // makes the test fail.
    EXPECT_EQ(RessourcesVitrane.nb_dialogues, (int)(sizeof modeles_attendus / sizeof modeles_attendus[0]));
    for (const auto& m : modeles_attendus) {
        const PfModeleDialogue* d = PfTrouverDialogue(m.modele);
        ASSERT_NE(d, nullptr) << m.modele;
        std::string minuscules = m.modele;
        // tolower is undefined for a negative value other than EOF, hence the cast through
        // unsigned char.
        for (char& c : minuscules) c = (char)std::tolower((unsigned char)c);
        EXPECT_EQ(PfTrouverDialogue(minuscules.c_str()), d) << m.modele;
        ASSERT_NE(d->titre, nullptr) << m.modele;
        if (m.titre != nullptr) {
            EXPECT_STREQ(d->titre, m.titre) << m.modele;
        }
        EXPECT_GT(d->largeur, 0);
        EXPECT_GT(d->hauteur, 0);
    }
}

// Looks each expected control up in its template, without opening a window, and compares its kind
// and, where one is given, its text.
TEST(Dialogues, EveryAddressedControlHasItsIdKindAndText) {
    for (const ControleAttendu& a : controles_attendus) {
        SCOPED_TRACE(std::string(a.modele) + " control " + std::to_string(a.id) +
                     (a.texte ? std::string(" '") + a.texte + "'" : std::string()));
        const PfModeleDialogue* d = PfTrouverDialogue(a.modele);
        ASSERT_NE(d, nullptr);
        const PfModeleControle* trouve = nullptr;
        for (int i = 0; i < d->nombre; ++i) {
            const PfModeleControle& c = d->controles[i];
            // A control with an id is found by the id alone. A label without one is found by its
            // text, and only among controls whose id is -1: in MODIFNAT, "Couleur" is both button
            // 105 and a label, and this condition keeps the button from being taken for the label.
            if (a.id != -1 ? c.id == a.id
                           : (c.id == -1 && c.texte != nullptr && std::strcmp(c.texte, a.texte) == 0)) {
                trouve = &c;
                break;
            }
        }
        // Stops this test before the pointer is used. For a label found by its text the comparison
        // of texts below cannot fail, so its kind is what remains to be checked.
        ASSERT_NE(trouve, nullptr);
        EXPECT_TRUE(DeLaFamille(trouve->genre, a.famille)) << "kind " << trouve->genre;
        ASSERT_NE(trouve->texte, nullptr);
        if (a.texte != nullptr) {
            EXPECT_STREQ(trouve->texte, a.texte);
        }
    }
}

// Room a title bar takes besides its text: the window's icon and the
// minimise, maximise and close buttons, with their margins.
constexpr int LARGEUR_BOUTONS_TITRE = 110;

// Checks the geometry of each template pair by pair and text by text. The figures depend on the
// font of the platform, so a longer caption or label may need a wider control or dialog to pass.
TEST(Dialogues, LayoutIsSound) {
    // Measured in the platform's own font, as the dialog will show it.
    HSURF s = PfCreerSurfaceMemoire(8, 8);
    ASSERT_NE(s, nullptr);
    const PfRessources& r = RessourcesVitrane;
    for (int k = 0; k < r.nb_dialogues; ++k) {
        const PfModeleDialogue& d = r.dialogues[k];
        SCOPED_TRACE(d.nom);
        // The caption is not cut: a title bar holds its text beside the
        // window's icon and its buttons.
        if (d.titre != nullptr && d.titre[0] != '\0') {
            // A caption that measures 200 pixels needs a dialog at least 310 wide.
            EXPECT_LE(PfLargeurTexte(s, d.titre, (int)std::strlen(d.titre)) + LARGEUR_BOUTONS_TITRE, d.largeur)
                << "caption cut";
        }
        std::set<int> ids;
        int defauts = 0;
        for (int i = 0; i < d.nombre; ++i) {
            const PfModeleControle& c = d.controles[i];
            SCOPED_TRACE("control " + std::to_string(c.id) + " '" + (c.texte ? c.texte : "") + "'");
            ASSERT_NE(c.texte, nullptr);
            if (c.id != -1) {
                // Labels that share the id -1 are left out; any other id must be unique in its
                // dialog, or looking a control up by id would be ambiguous.
                EXPECT_TRUE(ids.insert(c.id).second) << "id twice";
            }
            // Inside the client area, with room for the platform's frame.
            EXPECT_GE(c.x, 4);
            EXPECT_GE(c.y, 4);
            // A margin of 4 on each side: in a dialog 300 wide, the right edge of a control may
            // reach 296.
            EXPECT_LE(c.x + c.largeur, d.largeur - 4);
            EXPECT_LE(c.y + c.hauteur, d.hauteur - 4);
            if (c.genre == PF_CTL_BOUTON_DEFAUT) ++defauts;
            // No two controls overlap.
            for (int j = i + 1; j < d.nombre; ++j) {
                const PfModeleControle& o = d.controles[j];
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges are allowed: x 10 with width 20 ends at 30, and a neighbour may
                // begin at 30.
                bool disjoints = c.x + c.largeur <= o.x || o.x + o.largeur <= c.x ||
                                 c.y + c.hauteur <= o.y || o.y + o.hauteur <= c.y;
                EXPECT_TRUE(disjoints) << "overlaps control " << o.id << " '" << o.texte << "'";
            }
            // The text fits: a label needs its width, a button some margin.
            int marge = (c.genre == PF_CTL_BOUTON || c.genre == PF_CTL_BOUTON_DEFAUT) ? 12 : 0;
            // Edit fields, lists and empty texts are exempt from the width check. A button whose
            // text measures 48 needs a width of at least 60, while a label of the same text needs
            // 48.
            if (c.genre != PF_CTL_EDIT && c.genre != PF_CTL_LISTE && c.texte[0] != '\0') {
                EXPECT_LE(PfLargeurTexte(s, c.texte, (int)std::strlen(c.texte)) + marge, c.largeur);
            }
            EXPECT_GE(c.hauteur, PfHauteurTexte(s)) << "shorter than a line of text";
        }
        // The dialogs that close by a button have exactly one default button,
        // the one that validates; the modeless windows that stay open beside
        // the structure have none (Enter in their fields closes nothing).
        if (std::strcmp(d.nom, "LISTE") != 0 && std::strcmp(d.nom, "DIFFRACTION") != 0) {
            EXPECT_EQ(defauts, 1);
            for (int i = 0; i < d.nombre; ++i) {
                if (d.controles[i].genre == PF_CTL_BOUTON_DEFAUT) {
                    // The validating button has id 1, except in MODIFNAT, where "Valider" has id
                    // 110.
                    EXPECT_TRUE(d.controles[i].id == 1 || d.controles[i].id == 110) << d.controles[i].id;
                }
            }
        }
    }
    PfDetruireSurface(s);
}

// Answers 1 to the initialisation message and 0 to the rest, so it neither fills a control nor
// closes the dialog. The texts seen in the test below are therefore those of the template, and the
// end comes from the scripted answer.
int ProcSansEffet(HFEN, unsigned message, PfParam, PfParam) { return message == PF_INIT_DIALOGUE ? 1 : 0; }

TEST(Dialogues, EveryTemplateOpensOnRealWidgets) {
    // Each dialog opens from its template with its caption and every
    // control the procedures address, showing the template's texts.
    for (const auto& m : modeles_attendus) {
        SCOPED_TRACE(m.modele);
        const PfModeleDialogue* modele = PfTrouverDialogue(m.modele);
        ASSERT_NE(modele, nullptr);
        // Counts the controls examined inside the callback. If the callback never ran, the checks
        // in it would be silently skipped, and the final test for more than 0 reveals that.
        int verifies = 0;
        // The answer is queued before the dialog opens. The callback captures local variables by
        // reference, so it must have run before this turn of the loop ends: the modal call returns
        // only after the dialog is closed, and the modeless branch waits for the window to
        // disappear.
        PfTestRepondreDialogue(m.modele, {PfTestFonction([&](HFEN dlg) {
                                              char titre[200] = "";
                                              PfLireTitre(dlg, titre, (int)sizeof titre);
                                              EXPECT_STREQ(titre, modele->titre);
                                              for (const ControleAttendu& a : controles_attendus) {
                                                  // Labels with id -1 are passed over, since one id
                                                  // cannot tell them apart.
                                                  if (std::strcmp(a.modele, m.modele) != 0 || a.id == -1) continue;
                                                  ++verifies;
                                                  EXPECT_NE(PfControle(dlg, a.id), nullptr) << "control " << a.id;
                                                  // The existence check above still covers static
                                                  // texts; their wording is compared in the template
                                                  // by the previous test.
                                                  if (a.texte == nullptr || a.famille == TEXTE) continue;
                                                  char texte[200] = "";
                                                  PfTexteControle(dlg, a.id, texte, (int)sizeof texte);
                                                  EXPECT_STREQ(texte, a.texte) << "control " << a.id;
                                              }
                                          }),
                                          PfTestFin(7)});
        if (std::strcmp(m.modele, "LISTE") == 0 || std::strcmp(m.modele, "DIFFRACTION") == 0) {
            // The neighbour list and the powder pattern are modeless; ending
            // them destroys them.
            HFEN dlg = PfDialogueNonModal(m.modele, nullptr, ProcSansEffet, 0);
            ASSERT_NE(dlg, nullptr);
            EXPECT_TRUE(PfTestAttendre([&] { return PfFenetreExiste(dlg) == 0; }));
        } else {
            // The 7 is the value given to PfTestFin, so getting it back shows that the script
            // ended the dialog.
            EXPECT_EQ(PfDialogueModal(m.modele, nullptr, ProcSansEffet, 0), 7);
        }
        EXPECT_GT(verifies, 0);
    }
    // front() is evaluated only when the check fails, that is when the list is not empty.
    EXPECT_TRUE(PfTestErreurs().empty()) << PfTestErreurs().front();
}

TEST(Dialogues, AboutBoxLeavesRoomForThePicture) {
    // The picture is drawn centred, 10 pixels below the top of the box.
    const PfModeleDialogue* d = PfTrouverDialogue("ABOUT");
    ASSERT_NE(d, nullptr);
    int l = 0, h = 0;
    ASSERT_TRUE(PfTailleImage("KORVELIN", &l, &h));
    // Ten pixels are kept on each side of the picture: at a width of 300, the box must be at least
    // 320 wide.
    EXPECT_GE(d->largeur, l + 20);
    // The picture begins at 10 and is h high. With a height of 200, no control may begin above
    // 210.
    for (int i = 0; i < d->nombre; ++i) EXPECT_GE(d->controles[i].y, 10 + h) << d->controles[i].id;
}

// ----------------------------------------------------------------- pictures

void TaillePng(const PfImage& im, int* l, int* h) {
    // Reads the size from the file header without decoding the picture. A PNG file begins with 8
    // signature bytes, then the length and the name of the IHDR chunk, so the name is at 12, the
    // width at 16 and the height at 20. The function returns void because ASSERT requires it;
    // after a failure the caller's variables keep their values.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The last byte read below is number 23, so the size must be checked before anything else.
    ASSERT_GT(im.taille, 24);
    ASSERT_EQ(std::memcmp(im.octets, signature, 8), 0) << im.nom;
    ASSERT_EQ(std::memcmp(im.octets + 12, "IHDR", 4), 0) << im.nom;
    auto mot = [&](int k) {
        // PNG stores numbers with the highest byte first: 0, 0, 1, 44 gives 256 + 44 = 300. The
        // casts to unsigned keep a high byte of 0x80 or more from overflowing an int when it is
        // shifted by 24.
        return (int)((unsigned)im.octets[k] << 24 | (unsigned)im.octets[k + 1] << 16 |
                     (unsigned)im.octets[k + 2] << 8 | im.octets[k + 3]);
    };
    *l = mot(16);
    *h = mot(20);
}

TEST(Images, IconAndAboutPictureDecodeAtTheirSizes) {
    const PfRessources& r = RessourcesVitrane;
    std::vector<std::pair<int, int>> icone;
    int korvelin = 0;
    for (int i = 0; i < r.nb_images; ++i) {
        int l = 0, h = 0;
        TaillePng(r.images[i], &l, &h);
        // The two sizes of the icon share one name, so they are collected in table order, and that
        // order is what the checks below compare.
        if (std::strcmp(r.images[i].nom, "#50") == 0) icone.push_back({l, h});
        if (std::strcmp(r.images[i].nom, "KORVELIN") == 0) {
            ++korvelin;
            EXPECT_EQ(l, 300);
            EXPECT_EQ(h, 200);
        }
    }
    EXPECT_EQ(korvelin, 1);
    // The icon in two sizes, smallest first.
    ASSERT_EQ(icone.size(), 2u);
    EXPECT_EQ(icone[0], std::make_pair(32, 32));
    EXPECT_EQ(icone[1], std::make_pair(64, 64));

    // The platform decodes them.
    int l = 0, h = 0;
    ASSERT_TRUE(PfTailleImage("KORVELIN", &l, &h));
    EXPECT_EQ(l, 300);
    EXPECT_EQ(h, 200);
    // For a name that has two pictures, the size expected is that of the smaller one, which also
    // comes first in the table.
    ASSERT_TRUE(PfTailleImage("#50", &l, &h));
    EXPECT_EQ(l, 32);
    EXPECT_EQ(h, 32);
}

TEST(Images, AboutPictureIsDrawnOpaque) {
    // Drawn on a white surface it covers every pixel with something other
    // than plain white, and holds dark text and coloured spheres.
    HSURF s = PfCreerSurfaceMemoire(300, 200);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(PfDessinerImage(s, 0, 0, "KORVELIN"));
    int blancs = 0, sombres = 0, verts = 0;
    // One pixel in two on each axis gives 100 * 150 = 15000 samples. The limits below count
    // samples, not pixels.
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 300; x += 2) {
            PfCouleur c = PfLirePixel(s, x, y);
            int r = PF_ROUGE(c), g = PF_VERT(c), b = PF_BLEU(c);
            if (r == 255 && g == 255 && b == 255) ++blancs;
            if (r + g + b < 200) ++sombres;
            // Green must exceed both red and blue by more than 60: (40, 160, 50) counts, while
            // (120, 160, 50) does not.
            if (g > r + 60 && g > b + 60) ++verts;
        }
    PfDetruireSurface(s);
    // A single white sample fails: it would be either the background showing through or plain
    // white in the picture.
    EXPECT_EQ(blancs, 0);
    EXPECT_GT(sombres, 100);
    EXPECT_GT(verts, 1000);
}

// --------------------------------------------------------------------- help

TEST(Aide, IndexListsEveryHelpContext) {
    EXPECT_STREQ(RessourcesVitrane.dossier_aide, "aide");
    std::ifstream f(Source("resources/aide/index.html"), std::ios::binary);
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string page = ss.str();
    std::vector<unsigned> points;
    EXPECT_TRUE(DecoderUtf8(page.c_str(), points));
    EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
    // The contexts F1 on a menu command opens.
    const int contextes[] = {1000, 1001, 10019, 1006, 1008, 1009, 1013, 1014, 1015, 1100, 1200, 1215, 1259,
                             1217, 14009, 1430, 14049, 1410, 1412, 14129, 14149, 14169, 14189,
                             1422, 14229, 14221, 15009, 15049, 15069, 15089, 1513, 1601,
                             1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1610, 1611,
                             1612, 16129, 16149, 1617, 1701, 1702, 1703, 1704, 1705, 1706, 1707};
    // The closing quote and the extension are part of the text sought, so a link to 10019.html
    // cannot pass for one to 1001.html.
    for (int c : contextes)
        EXPECT_NE(page.find("href=\"" + std::to_string(c) + ".html\""), std::string::npos) << c;
    // Copied next to the executable, where the program looks for it.
    std::ifstream copie(std::string(VITRANE_DONNEES) + "/aide/index.html");
    EXPECT_TRUE(copie.good());
}

// Loads the pages first and follows the links afterwards, because a link may lead to a page read
// later. It then checks the way in from the program: the help context of a command must have its
// page.
TEST(Aide, EveryLinkOfEveryPageLeadsToAPage) {
    namespace fs = std::filesystem;
    // Every page of the help folder, by name.
    std::map<std::string, std::string> pages;
    // Only the folder itself is listed, not its subfolders, and pages are keyed by bare file name.
    // A link must therefore name its page without a path.
    for (const auto& e : fs::directory_iterator(Source("resources/aide"))) {
        if (e.path().extension() != ".html") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        pages[e.path().filename().string()] = ss.str();
    }
    ASSERT_GT(pages.size(), 1u);
    // Finds an anchor written as an id or as a name attribute. The quotes make the match exact, so
    // an anchor that merely begins with the same letters does not count.
    auto a_l_ancre = [](const std::string& page, const std::string& ancre) {
        return page.find("id=\"" + ancre + "\"") != std::string::npos ||
               page.find("name=\"" + ancre + "\"") != std::string::npos;
    };
    for (const auto& [nom, page] : pages) {
        SCOPED_TRACE(nom);
        // The help window's caption names the page by its title.
        const size_t t = page.find("<title>"), u = page.find("</title>");
        // "<title>" is 7 characters long, so an end tag beyond t + 7 means that the title holds at
        // least one character.
        ASSERT_TRUE(t != std::string::npos && u != std::string::npos && u > t + 7) << "no title";
        int liens = 0;
        for (size_t p = page.find("href=\""); p != std::string::npos; p = page.find("href=\"", p + 1)) {
            // href=" is 6 characters long; the target runs from there to the next quote.
            const size_t debut = p + 6, fin = page.find('"', debut);
            ASSERT_NE(fin, std::string::npos);
            const std::string cible = page.substr(debut, fin - debut);
            ++liens;
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Outside links count in liens but are not followed.
            if (cible.rfind("http:", 0) == 0 || cible.rfind("https:", 0) == 0 || cible.rfind("mailto:", 0) == 0)
                continue;
            const size_t diese = cible.find('#');
            // Without a '#', diese is npos and substr keeps the whole target. A target that is
            // only an anchor gives an empty file name, which means the current page.
            const std::string fichier = cible.substr(0, diese);
            const std::string ancre = diese == std::string::npos ? "" : cible.substr(diese + 1);
            const auto vers = fichier.empty() ? pages.find(nom) : pages.find(fichier);
            EXPECT_NE(vers, pages.end()) << "link to " << cible;
            // The missing page was only reported above, so end() must be ruled out here before the
            // iterator is used.
            if (vers != pages.end() && !ancre.empty()) {
                EXPECT_TRUE(a_l_ancre(vers->second, ancre)) << "link to " << cible;
            }
        }
        if (nom != "index.html") {
            EXPECT_GT(liens, 0) << "a page that leads nowhere, not even to the index";
        }
    }
    // F1 on any command asks for a page that exists.
    for (int id = 1000; id < 2000; ++id) {
        // The ids from 1000 to 1999 are tried whether or not a menu item uses them. A context of 0
        // stands for no help page and is passed over; any other value names the file, so 10019
        // needs 10019.html.
        const int contexte = ContexteAide(id);
        if (contexte != 0) {
            EXPECT_EQ(pages.count(std::to_string(contexte) + ".html"), 1u) << "command " << id;
        }
    }
}

}  // namespace
