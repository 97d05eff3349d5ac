// Menu state and prompts on the real main window: the items enabled and
// greyed by InitLeMenu and DesactiveMenu, the question before a structure
// is replaced, and the click prompt that stops the program until a click
// or a key.
#include <QTimer>

#include <functional>
#include <vector>

#include "DIVERS.h"
#include "REPRESEN.h"
#include "WINMAIN3.h"
#include "ressources.h"
#include "test_winmain3_outils.h"

namespace {

// Every command item of the main menu.
std::vector<int> ElementsDuMenu() {
    std::vector<int> ids;
    const PfModeleMenu* m = PfTrouverMenu("winmainmenu");
    for (int i = 0; m && i < m->nombre; ++i)
        if (m->elements[i].genre == PF_MENU_ELEMENT) ids.push_back(m->elements[i].id);
    return ids;
}

void ToutMettre(int etat) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    for (int id : ElementsDuMenu()) PfActiverMenu(menu, id, etat);
}

template <typename Plages>
bool Dans(int id, const Plages& plages) {
    for (auto p : plages)
        if (id >= p.first && id <= p.second) return true;
    return false;
}

using MenuEtat = FenetrePrincipale;

// Items InitLeMenu always enables, and those it always greys.
const std::initializer_list<std::pair<int, int>> kActives = {
    {1004, 1004}, {1006, 1006}, {1008, 1008}, {1013, 1013}, {1015, 1015}, {1215, 1217}, {1301, 1314}, {1401, 1408},
    {1412, 1412}, {1415, 1418}, {1420, 1425}, {1501, 1504}, {1514, 1515}, {1601, 1602},
    {1609, 1610}, {1613, 1617}, {1701, 1706}, {1801, 1801}, {1901, 1901}, {1430, 1430}};
const std::initializer_list<std::pair<int, int>> kGrises = {{1603, 1608}, {1611, 1612}, {1802, 1803}};
// Items of the menu whose command is not built yet (greyed whatever the
// structure): none today. A half-built feature adds its item here.
const std::vector<std::pair<int, int>> kNonConstruites = {};
// Never touched by the menu state.
const std::initializer_list<std::pair<int, int>> kIntouches = {
    {1000, 1002}, {1007, 1007}, {1009, 1009}, {1012, 1012}, {1014, 1014}, {1020, 1021}, {1101, 1114}, {1201, 1214},
    {1902, 1905}, {1220, 1221}, {1426, 1426}, {3930, 3931}};  // the history keeps 1220, 1221, 1426 (HISTORIQUE)

TEST_F(MenuEtat, InitLeMenuSelonLaStructure) {
    struct Cas {
        int Save, rel;
        char vue;
        int sites;
        int e1003, e1409, e1410, e1413, e1505;  // expected greyed (1) or enabled (0)
    };
    const Cas cas[] = {
        {0, 1, 'E', 0, /*1003*/ 1, /*1409*/ 1, /*1410*/ 1, /*1413*/ 0, /*1505*/ 1},
        {1, 0, 'E', 0, 0, 0, 0, 0, 1},
        {0, 1, 'C', 3, 1, 0, 1, 1, 0},
        {1, 0, 'C', 1, 0, 0, 0, 1, 0},
    };
    for (const Cas& k : cas) {
        for (int depart : {PF_MENU_GRISE, PF_MENU_ACTIF}) {
            SCOPED_TRACE(::testing::Message() << "Save " << k.Save << " rel " << k.rel << " vue " << k.vue
                                              << " sites " << k.sites << " depart " << depart);
            ToutMettre(depart);
            drap_rel = k.rel;
            type_aff = k.vue;
            nb_site = k.sites;
            InitLeMenu(k.Save);
            HMENU_PF menu = PfMenuFenetre(hwnd);
            for (int id : ElementsDuMenu()) {
                int attendu = -1;
                if (id == 1003) attendu = k.e1003;
                else if (id == 1409) attendu = k.e1409;
                else if (id == 1410 || id == 1707) attendu = k.e1410;
                else if (id == 1413 || id == 1414 || id == 1419) attendu = k.e1413;
                else if (id >= 1505 && id <= 1513) attendu = k.e1505;
                else if (Dans(id, kActives)) attendu = 0;
                else if (Dans(id, kGrises)) attendu = 1;
                else if (Dans(id, kIntouches)) attendu = depart == PF_MENU_GRISE ? 1 : 0;
                ASSERT_NE(attendu, -1) << "item " << id << " not covered";
                // InitLeMenu never enables a command that is not built;
                // the program's own list of the built ones agrees.
                if (!Dans(id, kIntouches) && Dans(id, kNonConstruites)) attendu = 1;
                EXPECT_EQ(CommandeExiste(id), Dans(id, kNonConstruites) ? 0 : 1) << "item " << id;
                EXPECT_EQ(PfMenuGrise(menu, id), attendu) << "item " << id;
            }
        }
    }
    nb_site = 0;
}

TEST_F(MenuEtat, DesactiveMenuGriseLeMenuDUneStructureEtLaisseLeReste) {
    const auto grises = {
        std::pair{1003, 1004}, {1006, 1006}, {1008, 1008}, {1013, 1013}, {1015, 1015}, {1215, 1217}, {1301, 1314},
        {1401, 1410}, {1412, 1425}, {1501, 1515}, {1601, 1602}, {1605, 1605}, {1609, 1610},
        {1613, 1617}, {1701, 1706}, {1707, 1707}, {1801, 1803}, {1901, 1901}, {1430, 1430}};
    for (int depart : {PF_MENU_ACTIF, PF_MENU_GRISE}) {
        SCOPED_TRACE(depart);
        ToutMettre(depart);
        DesactiveMenu();
        HMENU_PF menu = PfMenuFenetre(hwnd);
        for (int id : ElementsDuMenu()) {
            // 1603, 1604, 1606-1608, 1611, 1612 are the plane and row
            // commands' own; the File items and lattice choices stay.
            const int attendu = Dans(id, grises) ? 1 : (depart == PF_MENU_GRISE ? 1 : 0);
            EXPECT_EQ(PfMenuGrise(menu, id), attendu) << "item " << id;
        }
    }
    // The plane commands keep the state they had.
    ToutMettre(PF_MENU_GRISE);
    HMENU_PF menu = PfMenuFenetre(hwnd);
    PfActiverMenu(menu, 1603, PF_MENU_ACTIF);
    PfActiverMenu(menu, 1611, PF_MENU_ACTIF);
    DesactiveMenu();
    EXPECT_EQ(PfMenuGrise(menu, 1603), 0);
    EXPECT_EQ(PfMenuGrise(menu, 1611), 0);
    EXPECT_EQ(PfMenuGrise(menu, 1604), 1);
}

// Every item that the menu state leaves enabled has a command: at start, and
// for a structure in each of the states that InitLeMenu distinguishes.
TEST_F(MenuEtat, AucunElementActifSansCommande) {
    auto verifier = [](const char* quand) {
        HMENU_PF menu = PfMenuFenetre(hwnd);
        for (int id : ElementsDuMenu()) {
            if (!PfMenuGrise(menu, id)) {
                EXPECT_TRUE(CommandeExiste(id)) << quand << ": item " << id;
            }
        }
    };
    verifier("start");
    StructureCubique();
    for (int rel : {0, 1})
        for (char vue : {'E', 'C'})
            for (int sites : {0, 2}) {
                drap_rel = rel;
                type_aff = vue;
                nb_site = sites;
                InitLeMenu(1);
                ActiverOptions();
                verifier(vue == 'E' ? "exploded" : "compact");
            }
    nb_site = 0;
    // A menu without a handler has no command: its items stay greyed.
    GestionnaireMenu g = RemplacerGestionnaire(MENU_REPRESENTATION, nullptr);
    InitLeMenu(1);
    ActiverOptions();
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1412), 1);
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1413), 1);
    RemplacerGestionnaire(MENU_REPRESENTATION, g);
    InitLeMenu(1);
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1412), 0);
}

// ---------------------------------------------------------------- Confirmation

TEST_F(MenuEtat, ConfirmationSansStructureNeDemandeRien) {
    drap_saisie = 0;
    PfTestViderJournal();
    EXPECT_EQ(Confirmation(), 1);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(MenuEtat, ConfirmationAvecUneStructure) {
    StructureCubique();
    InitLeMenu(1);
    const int i = rang[1];
    const PfCouleur atome = PfLirePixel(hdcmem, atom[i].xec, atom[i].yec);
    ASSERT_NE(atome, PF_RGB(255, 255, 255));
    char question[300];
    PfChargerChaine(3069, question, sizeof question);

    // "Non": nothing changes.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDNON);
    EXPECT_EQ(Confirmation(), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, question);
    EXPECT_EQ(PfTestJournal()[0].titre, "");
    EXPECT_EQ(PfTestJournal()[0].style, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE);
    EXPECT_EQ(PfLirePixel(hdcmem, atom[i].xec, atom[i].yec), atome);
    HMENU_PF menu = PfMenuFenetre(hwnd);
    EXPECT_EQ(PfMenuGrise(menu, 1003), 0);
    EXPECT_EQ(PfMenuGrise(menu, 1215), 0);

    // "Oui": the picture is cleared and the menu of the structure greyed.
    const int ouvrir = PfMenuGrise(menu, 1002);
    PfTestRepondreBoite(PF_IDOUI);
    EXPECT_EQ(Confirmation(), 1);
    EXPECT_EQ(PfTestJournal().size(), 2u);
    EXPECT_EQ(PfLirePixel(hdcmem, atom[i].xec, atom[i].yec), PF_RGB(255, 255, 255));
    Pomper();
    HSURF s = PfSurfaceFenetre(hwnddraw);
    EXPECT_EQ(PfLirePixel(s, XFenetre(i), YFenetre(i)), PF_RGB(255, 255, 255));
    PfLibererSurface(hwnddraw, s);
    EXPECT_EQ(PfMenuGrise(menu, 1003), 1);
    EXPECT_EQ(PfMenuGrise(menu, 1215), 1);
    EXPECT_EQ(PfMenuGrise(menu, 1002), ouvrir);
}

// ---------------------------------------------------------------- InfoEtape

// Runs `pendant` from the event loop `ms` milliseconds after the wait began.
void Plus_tard(int ms, std::function<void()> pendant) {
    QTimer::singleShot(ms, pendant);
}

TEST_F(MenuEtat, InfoEtapeAttendUnClicEtMontreLInvite) {
    bool clic_poste = false;
    int texte_sombre = 0;
    char attendu[300];
    PfChargerChaine(3168, attendu, sizeof attendu);
    Plus_tard(80, [&] {
        // Meanwhile the prompt is up over the top of the drawing window.
        HFEN invite = PfControle(hwnddraw, -1);
        if (invite) {
            HSURF s = PfSurfaceFenetre(invite);
            for (int y = 8; y < 30; ++y)
                for (int x = 5; x < 200; ++x) {
                    PfCouleur p = PfLirePixel(s, x, y);
                    texte_sombre += PF_ROUGE(p) < 100 && PF_VERT(p) < 100 && PF_BLEU(p) < 100;
                }
            PfLibererSurface(invite, s);
        }
        PfTestPosterSouris(hwnddraw, 50, 60);
        PfTestPosterClicDroit(hwnddraw, 50, 60);
        clic_poste = true;
        PfTestPosterClicGauche(hwnddraw, 50, 60);
    });
    InfoEtape(1);
    EXPECT_TRUE(clic_poste);  // it did not return before the click
    EXPECT_STREQ(Buff, attendu);
    EXPECT_GT(texte_sombre, 20);
    EXPECT_EQ(PfControle(hwnddraw, -1), nullptr);  // the prompt is gone
    PfEntree e{};
    EXPECT_EQ(PfLireEntree(nullptr, &e), PF_ENTREE_AUCUNE);  // nothing left over
}

TEST_F(MenuEtat, InfoEtapeSeTermineSurUneToucheEtJetteLeReste) {
    bool touche_postee = false;
    Plus_tard(50, [&] {
        PfTestPosterClicDroit(hwnddraw, 10, 10);
        PfTestPosterSouris(hwnddraw, 30, 30);
        PfTestPosterClicDroit(hwnddraw, 40, 10);
        touche_postee = true;
        PfTestPosterTouche(hwnddraw, 'A');
    });
    InfoEtape(2);
    EXPECT_TRUE(touche_postee);
    char attendu[300];
    PfChargerChaine(3176, attendu, sizeof attendu);
    EXPECT_STREQ(Buff, attendu);
    PfEntree e{};
    EXPECT_EQ(PfLireEntree(nullptr, &e), PF_ENTREE_AUCUNE);
}

TEST_F(MenuEtat, InfoEtapeLaisseLaSuiteAuProgramme) {
    // Input after the click that ends the prompt is the program's again: a
    // Ctrl+click on an atom then shows its coordinates.
    StructureCubique();
    const int i = rang[1];
    const int x = XFenetre(i), y = YFenetre(i);
    Plus_tard(50, [&] {
        PfTestPosterClicDroit(hwnddraw, x, y);
        PfTestPosterClicGauche(hwnddraw, 5, 5);
    });
    InfoEtape(1);
    ind[1] = 0;
    PfTestPosterClicGauche(hwnddraw, x, y, 1);
    Pomper();
    EXPECT_EQ(ind[1], i);
    EXPECT_GT(PixelsRouges(x - 12, y - 2, x + 80, y + 40), 20);
}

// ---------------------------------------------------------------- title

TEST_F(MenuEtat, TitreDuLibelle) {
    std::strcpy(Libelle, "Sans titre");
    MetAJourTitre();
    EXPECT_EQ(TexteDe(hwnd), "Vitrane - [ Sans titre ]");
    std::strcpy(Libelle, "NACL.TXT     ");
    MetAJourTitre();
    EXPECT_EQ(TexteDe(hwnd), "Vitrane - [ NACL.TXT ]");
}

}  // namespace
