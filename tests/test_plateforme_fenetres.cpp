// The windows part of the platform layer, on real Qt widgets (offscreen):
// process services, resources and strings, message boxes and the test
// driver, windows and the event loop, scroll bars, input waits, menus,
// dialogs and help.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "pilote_test.h"
#include "plateforme.h"
#include "ressources.h"

// The page the help window shows (empty when closed): from the platform's help part.
std::string pf_aide_page();

namespace {

// ------------------------------------------------------------ a small resource set
const PfChaine kChaines[] = {
    {10, "Structure"},
    {11, "Rayon trop grand : réduisez-le"},
    {12, ""},
};

// The menu tree is written flat: each PF_MENU_POPUP opens a level that the next unmatched
// PF_MENU_FIN_POPUP closes, so the two must stay balanced. Here 110 sits in a popup nested in the
// first one, and 102 is back in the outer popup. The last field set to 1 marks an item that starts
// greyed, which the menu test expects for 101 and 201.
const PfElementMenu kMenu[] = {
    {PF_MENU_POPUP, 0, "&Fichier", 0},
    {PF_MENU_ELEMENT, 100, "&Ouvrir", 0},
    {PF_MENU_ELEMENT, 101, "&Enregistrer", 1},
    {PF_MENU_SEPARATEUR, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, "&Récents", 0},
    {PF_MENU_ELEMENT, 110, "Un", 0},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
    {PF_MENU_ELEMENT, 102, "&Quitter", 0},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, "&Vue", 0},
    {PF_MENU_ELEMENT, 200, "&Axes", 0},
    {PF_MENU_ELEMENT, 201, "&Mailles", 1},
    {PF_MENU_FIN_POPUP, 0, nullptr, 0},
};
// The entry count is computed from the array, so adding a menu line needs no other change here.
const PfModeleMenu kMenus[] = {{"MENUESSAI", kMenu, (int)(sizeof kMenu / sizeof kMenu[0])}};

// ID_EDIT and ID_LISTE have the same values as the menu ids 101 and 102. The tests keep them apart
// because control ids are looked up through a dialog handle and menu ids through a menu handle.
enum { ID_EDIT = 101, ID_LISTE = 102, ID_CASE = 103, ID_RADIO1 = 104, ID_RADIO2 = 105,
       ID_INACTIF = 106, ID_APPLIQUER = 107, ID_BARRE = 108 };
// Each line gives the kind, id, text, position, size and a greyed flag. The label has id -1 since
// no test addresses it. The two radio buttons follow each other and form the group that
// EtapesDuScriptEtControles expects to be exclusive.
const PfModeleControle kControles[] = {
    {PF_CTL_TEXTE, -1, "Rayon :", 10, 10, 60, 16, 0},
    {PF_CTL_EDIT, ID_EDIT, "", 80, 8, 100, 20, 0},
    {PF_CTL_LISTE, ID_LISTE, "", 10, 40, 170, 80, 0},
    {PF_CTL_CASE, ID_CASE, "Tout", 10, 130, 80, 18, 0},
    {PF_CTL_RADIO, ID_RADIO1, "Un", 100, 130, 40, 18, 0},
    {PF_CTL_RADIO, ID_RADIO2, "Deux", 140, 130, 50, 18, 0},
    {PF_CTL_BOUTON, ID_INACTIF, "Inactif", 10, 160, 60, 22, 1},
    {PF_CTL_BOUTON, ID_APPLIQUER, "Appliquer", 80, 160, 70, 22, 0},
    {PF_CTL_DEFIL_H, ID_BARRE, "", 10, 190, 170, 16, 0},
    {PF_CTL_BOUTON_DEFAUT, PF_IDOK, "OK", 200, 10, 60, 22, 0},
    {PF_CTL_BOUTON, PF_IDANNULER, "Annuler", 200, 40, 60, 22, 0},
};
// One template serves all the dialog tests. Its caption "Essai" is also the caption of the windows
// made by principale(), so a search by title alone cannot tell the two apart.
const PfModeleDialogue kDialogues[] = {
    {"ESSAI", "Essai", 280, 220, kControles, (int)(sizeof kControles / sizeof kControles[0])},
};

// The counts 1, 1 and 3 are written by hand: a line added to kMenus, kDialogues or kChaines is not
// seen until its count here follows. The last field is the help folder, which the Aide fixture
// replaces in a copy of this structure.
const PfRessources kRessources = {kMenus, 1, kDialogues, 1, kChaines, 3, nullptr, 0, "aide"};

// Every test runs over the small resource set above and puts the
// program's back afterwards; the driver starts each test with an empty
// journal and the default answer OK.
class Plateforme : public ::testing::Test {
protected:
    // The current set is read before it is replaced; in the other order TearDown would put back
    // kRessources itself.
    void SetUp() override {
        avant_ = PfLireRessources();
        PfDefinirRessources(&kRessources);
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
    }
    // Some tests leave the default answer at 0, which makes message boxes real and waiting for a
    // press. OK is put back here so that code run after the test does not inherit that.
    void TearDown() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfDefinirRessources(avant_);
    }
    // The set found by SetUp. Only the pointer is kept, so that set must outlive the test.
    const PfRessources* avant_ = nullptr;
};

// ------------------------------------------------------------ process
TEST_F(Plateforme, DossierExecutableEstCeluiDuProgramme) {
    char chemin[1024];
    int n = PfDossierExecutable(chemin, sizeof chemin);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, (int)std::strlen(chemin));
    EXPECT_NE(chemin[n - 1], '/');
    char exe[1024];
    // readlink writes no final zero, so one byte is kept free and the end is marked by hand from
    // the length it returns.
    ssize_t m = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(m, 0);
    exe[m] = '\0';
    // Comparing n + 1 characters checks that the folder stops exactly at a separator of the
    // program's path. For /tmp/b/prog, n is 6 and the first 7 characters must be "/tmp/b/".
    EXPECT_EQ(std::string(exe).substr(0, n + 1), std::string(chemin) + "/");

    // The buffer starts with text in it, so an empty string afterwards proves that the function
    // wrote to it. A path that does not fit gives 0 and an empty string, not a shortened path that
    // would name another folder.
    char petit[4] = "xyz";
    EXPECT_EQ(PfDossierExecutable(petit, sizeof petit), 0);
    EXPECT_STREQ(petit, "");
}

// The current folder belongs to the whole process, so the test notes it first and goes back to it
// at the end; otherwise later tests using relative paths would run from "/".
TEST_F(Plateforme, DossierCourantChange) {
    char avant[1024];
    ASSERT_NE(getcwd(avant, sizeof avant), nullptr);
    EXPECT_EQ(PfChangerDossierCourant("/"), 1);
    char maintenant[1024];
    ASSERT_NE(getcwd(maintenant, sizeof maintenant), nullptr);
    EXPECT_STREQ(maintenant, "/");
    EXPECT_EQ(PfChangerDossierCourant("/nulle/part/ici"), 0);
    EXPECT_EQ(PfChangerDossierCourant(avant), 1);
}

// PfCurseurAttente returns the state it found, and PfRetablirCurseur puts that state back. Nested
// operations must therefore restore in reverse order, the inner value first.
TEST_F(Plateforme, CurseurAttenteSEmboite) {
    ASSERT_EQ(PfCurseurAttenteAffiche(), 0);
    int exterieur = PfCurseurAttente();
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    int interieur = PfCurseurAttente();
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    // The inner operation gives back the cursor it found: still waiting.
    PfRetablirCurseur(interieur);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 1);
    PfRetablirCurseur(exterieur);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
}

TEST_F(Plateforme, TicksAvancent) {
    // The difference is taken on unsigned 32-bit values, so it stays right if the counter wraps
    // between the two readings: from 0xFFFFFFF0 to 0x10 it gives 32. The sleep lasts 20 ms; the
    // lower bound of 15 leaves room for a coarse clock, and the upper one would catch a counter in
    // microseconds, which would give at least 20000.
    std::uint32_t t0 = PfTicks();
    usleep(20000);
    std::uint32_t t1 = PfTicks();
    EXPECT_GE(t1 - t0, 15u);
    EXPECT_LT(t1 - t0, 5000u);
}

// ------------------------------------------------------------ resources and strings
TEST_F(Plateforme, RessourcesTrouveesSansCasse) {
    // Addresses are compared, so the lookups must return entries of the installed tables and not
    // copies. "ESSAIS" shows that the whole name has to match, not just its beginning.
    EXPECT_EQ(PfLireRessources(), &kRessources);
    EXPECT_EQ(PfTrouverDialogue("essai"), &kDialogues[0]);
    EXPECT_EQ(PfTrouverDialogue("ESSAI"), &kDialogues[0]);
    EXPECT_EQ(PfTrouverDialogue("ESSAIS"), nullptr);
    EXPECT_EQ(PfTrouverDialogue(nullptr), nullptr);
    EXPECT_EQ(PfTrouverMenu("MenuEssai"), &kMenus[0]);
    EXPECT_EQ(PfTrouverMenu("autre"), nullptr);
}

TEST_F(Plateforme, ChainesChargeesEtCoupees) {
    struct Cas { int numero; int taille; const char* attendu; };
    // taille is the buffer size in bytes with the final zero included, so 4 leaves room for "Str".
    // In string 11 the text before 'é' takes 20 bytes: size 22 leaves 21, which would hold only
    // half of the letter, and size 23 leaves 22, which holds both of its bytes. Number 99 is not
    // in kChaines and reads like the empty entry 12.
    const Cas cas[] = {
        {10, 64, "Structure"},
        {10, 4, "Str"},
        {10, 1, ""},
        {12, 64, ""},
        {99, 64, ""},
        // "Rayon trop grand : r" then the two bytes of 'é': cut before it,
        // never inside it.
        {11, 22, "Rayon trop grand : r"},
        {11, 23, "Rayon trop grand : ré"},
    };
    for (const Cas& c : cas) {
        // The buffer must stay larger than the largest taille of the table, 64, because the byte
        // at index c.taille is read below. Filling it with '#' makes a byte written past the
        // announced size visible.
        char tampon[80];
        std::memset(tampon, '#', sizeof tampon);
        int n = PfChargerChaine(c.numero, tampon, c.taille);
        EXPECT_STREQ(tampon, c.attendu) << c.numero << " / " << c.taille;
        EXPECT_EQ(n, (int)std::strlen(c.attendu)) << c.numero << " / " << c.taille;
        EXPECT_EQ(tampon[c.taille], '#') << "written past the buffer";
    }
}

// ------------------------------------------------------------ message boxes
TEST_F(Plateforme, BoitesVontAuJournalAvecLesReponsesEnFile) {
    // Queued answers are used in the order given, one for each box, and take precedence over the
    // default answer that SetUp has set.
    PfTestRepondreBoite(PF_IDNON);
    PfTestRepondreBoite(PF_IDANNULER);
    EXPECT_EQ(PfBoiteMessage(nullptr, "Effacer la structure ?", "", PF_MB_OUI_NON | PF_MB_ICONE_QUESTION),
              PF_IDNON);
    EXPECT_EQ(PfBoiteMessage(nullptr, "Imprimer ?", "Impression", PF_MB_OK_ANNULER), PF_IDANNULER);
    // Queue empty: the default answer.
    EXPECT_EQ(PfBoiteMessage(nullptr, "Fini", "Information", PF_MB_OK), PF_IDOK);

    // Each box leaves one entry in call order, with its style flags as passed and the answer it
    // got, whether that came from the queue or from the default.
    const auto& j = PfTestJournal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].texte, "Effacer la structure ?");
    EXPECT_EQ(j[0].titre, "");
    EXPECT_EQ(j[0].style, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION);
    EXPECT_EQ(j[0].reponse, PF_IDNON);
    EXPECT_EQ(j[1].titre, "Impression");
    EXPECT_EQ(j[1].reponse, PF_IDANNULER);
    EXPECT_EQ(j[2].texte, "Fini");
    EXPECT_EQ(j[2].reponse, PF_IDOK);
    PfTestViderJournal();
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Plateforme, ReponseParDefautPresseUnBoutonDeLaBoite) {
    // defaut is the answer set beforehand, style gives the buttons the box has, and attendu is the
    // answer that must come out of the two.
    struct Cas { int defaut; int style; int attendu; };
    const Cas cas[] = {
        {PF_IDOK, PF_MB_OK, PF_IDOK},
        {PF_IDOK, PF_MB_OK_ANNULER, PF_IDOK},
        {PF_IDANNULER, PF_MB_OK_ANNULER, PF_IDANNULER},
        {PF_IDNON, PF_MB_OUI_NON, PF_IDNON},
        // A box without that button: its first (default) button.
        {PF_IDOK, PF_MB_OUI_NON | PF_MB_ICONE_QUESTION, PF_IDOUI},
        {PF_IDNON, PF_MB_OK | PF_MB_ICONE_STOP | PF_MB_TACHE_MODALE, PF_IDOK},
    };
    // Nothing is queued, so the default answer alone decides. An answer whose button is missing is
    // not returned as it is: callers only ever see an id that their box offers, such as PF_IDOUI
    // for a yes/no box when the default is OK.
    for (const Cas& c : cas) {
        PfTestReponseParDefaut(c.defaut);
        EXPECT_EQ(PfBoiteMessage(nullptr, "?", "", c.style), c.attendu) << c.defaut << " " << c.style;
    }
    EXPECT_EQ(PfTestJournal().size(), sizeof cas / sizeof cas[0]);
}

// With no answer at all, the box is a real one: French buttons, its icon,
// and the button the user presses.
TEST_F(Plateforme, BoiteReelleSansReponse) {
    // A default answer of 0 together with an empty queue means that there is no answer, and the
    // box is then shown for real.
    PfTestReponseParDefaut(0);
    QString texte, titre, boutons;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    // The timer is armed before the call because PfBoiteMessage does not return until a button is
    // pressed. It fires inside the box's own event loop, reads what is shown, then presses the
    // button that ends the call.
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        texte = b->text();
        titre = b->windowTitle();
        icone = b->icon();
        // All the labels are collected before the second loop clicks, since the click closes the
        // box. The ';' after each one lets the checks below match the end of a label without
        // depending on the order of the buttons.
        for (QAbstractButton* x : b->buttons()) boutons += x->text() + ";";
        for (QAbstractButton* x : b->buttons())
            if (x->text() == "&Non") x->click();
    });
    EXPECT_EQ(PfBoiteMessage(nullptr, "Voulez-vous écraser la structure courante ?", "",
                             PF_MB_OUI_NON | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE),
              PF_IDNON);
    EXPECT_EQ(texte.toStdString(), "Voulez-vous écraser la structure courante ?");
    EXPECT_EQ(titre.toStdString(), "");
    EXPECT_EQ(icone, QMessageBox::Question);
    EXPECT_TRUE(boutons.contains("&Oui;")) << boutons.toStdString();
    EXPECT_TRUE(boutons.contains("&Non;")) << boutons.toStdString();
    // A box answered by a press on the screen is recorded in the journal like one answered by the
    // driver.
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].reponse, PF_IDNON);
}

TEST_F(Plateforme, UneBoiteEstAssezLargePourSonTitre) {
    // A short text under a longer caption: the box is as wide as the
    // caption needs, whatever the text.
    PfTestReponseParDefaut(0);
    for (const char* titre : {"Information", "Liste des voisins du site choisi"}) {
        SCOPED_TRACE(titre);
        int largeur = 0, besoin = 0;
        // The box exists only during the call, so both widths are taken from inside its loop and
        // kept in variables that outlive it.
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(b, nullptr);
            largeur = b->width();
            // The caption is measured in the font Qt gives for that title bar class. The check
            // after the call asks for 100 pixels beyond that width.
            besoin = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(b->windowTitle());
            b->buttons().first()->click();
        });
        PfBoiteMessage(nullptr, "1", titre, PF_MB_OK | PF_MB_TACHE_MODALE);
        EXPECT_GE(largeur, besoin + 100);
    }
}

// ------------------------------------------------------------ a window that records its messages
struct Recu {
    // A record can outlive its window: after a destruction the tests compare this handle with the
    // one they know and do not use it to reach the window.
    HFEN fen;
    unsigned message;
    PfParam w, l;
};
// Filled by ProcEssai for each window of the two test classes, in order of arrival. Tests empty it
// just before the step they want to observe, so that earlier creation and paint messages do not
// count.
std::vector<Recu> g_recus;
// What the procedure does on a message, set by each test.
std::function<long(HFEN, unsigned, PfParam, PfParam)> g_reaction;

// The message is recorded before the reaction runs, so one sent from inside a reaction is listed
// after the one that caused it. A reaction can re-enter this procedure that way, and the vector
// may then move its contents, so no reference to an entry should be held across a call.
long ProcEssai(HFEN fen, unsigned message, PfParam w, PfParam l) {
    g_recus.push_back({fen, message, w, l});
    if (g_reaction) {
        // The literal is the value of kDefaut, defined just below; the two must change together,
        // or reactions that ask for the default handling would have that number returned as their
        // result.
        long r = g_reaction(fen, message, w, l);
        if (r != -12345) return r;
    }
    return PfProcParDefaut(fen, message, w, l);
}
constexpr long kDefaut = -12345;   // g_reaction: go on with the default procedure

// The result is a copy taken at the time of the call. It stays valid when g_recus is emptied or
// grows, but a test must call again to see later messages.
std::vector<Recu> recus(unsigned message) {
    std::vector<Recu> r;
    for (const Recu& x : g_recus)
        if (x.message == message) r.push_back(x);
    return r;
}

// Adds to the resource set two window classes that share ProcEssai, one without a menu and one
// with the test menu, and cleans up the windows a test has opened.
class Fenetres : public Plateforme {
protected:
    // The base runs first so that the resource set holding the menu is installed before a class
    // names that menu. "menuessai" finds "MENUESSAI" because the lookup ignores case.
    void SetUp() override {
        Plateforme::SetUp();
        g_recus.clear();
        g_reaction = nullptr;
        PfEnregistrerClasse("Essai", ProcEssai, 0, nullptr);
        PfEnregistrerClasse("Essai Menu", ProcEssai, 0, "menuessai");
        // The driver's error list is not emptied between tests, so its length is noted here and
        // nouvelles_erreurs() reports only what came after.
        erreurs_avant_ = PfTestErreurs().size();
    }
    // A test may already have destroyed some of its windows, hence the check on each handle.
    // Events still waiting are then served here, with no reaction set and with the test resources
    // still installed, so that they do not run into the next test.
    void TearDown() override {
        for (HFEN f : a_detruire_)
            if (PfFenetreExiste(f)) PfDetruireFenetre(f);
        g_reaction = nullptr;
        PfTraiterEvenements();
        Plateforme::TearDown();
    }
    // The caption "Essai" matters: barre_sous and several tests find the Qt widget behind the
    // window by it. The window is noted for destruction in TearDown, so callers need not destroy
    // it themselves.
    HFEN principale(const char* classe = "Essai", int style = PF_STYLE_TITRE | PF_STYLE_VISIBLE) {
        HFEN f = PfCreerFenetre(classe, "Essai", style, 10, 10, 400, 300, nullptr, 0, 0);
        a_detruire_.push_back(f);
        return f;
    }
    // Skips the errors counted in SetUp and copies the rest. This relies on the list only growing
    // during a test.
    std::vector<std::string> nouvelles_erreurs() const {
        const auto& e = PfTestErreurs();
        return std::vector<std::string>(e.begin() + (long)erreurs_avant_, e.end());
    }
    std::vector<HFEN> a_detruire_;
    size_t erreurs_avant_ = 0;
};

// ------------------------------------------------------------ windows
TEST_F(Fenetres, CreationAvantRetourEtDestructionDesEnfants) {
    HFEN vu_a_la_creation = nullptr;
    PfParam parametre_vu = 0;
    // The reaction must be in place before PfCreerFenetre is called, because PF_CREATION arrives
    // during that call. Its l is the last argument given to the creation, here 42.
    g_reaction = [&](HFEN f, unsigned m, PfParam, PfParam l) -> long {
        if (m == PF_CREATION) {
            vu_a_la_creation = f;
            parametre_vu = l;
        }
        return kDefaut;
    };
    // The class was registered as "Essai": class names are matched without regard to case.
    HFEN f = PfCreerFenetre("ESSAI", "Titre é", PF_STYLE_TITRE | PF_STYLE_VISIBLE, 0, 0, 300, 200, nullptr, 0, 42);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(vu_a_la_creation, f);
    EXPECT_EQ(parametre_vu, 42);
    char titre[32];
    // The length is counted in bytes: "Titre é" has 7 letters and spaces but takes 8 bytes, as 'é'
    // takes two.
    EXPECT_EQ(PfLireTitre(f, titre, sizeof titre), (int)std::strlen("Titre é"));
    EXPECT_STREQ(titre, "Titre é");
    // A class that was not registered gives a null handle, so callers can test the result.
    EXPECT_EQ(PfCreerFenetre("Inconnue", "", 0, 0, 0, 10, 10, nullptr, 0, 0), nullptr);

    HFEN enfant = PfCreerFenetre("Essai", "", PF_STYLE_ENFANT | PF_STYLE_BORDURE | PF_STYLE_VISIBLE,
                                 5, 5, 100, 80, f, 7, 0);
    ASSERT_NE(enfant, nullptr);
    EXPECT_EQ(PfParent(enfant), f);
    int l = 0, h = 0;
    PfTailleClient(enfant, &l, &h);
    EXPECT_EQ(l, 98);   // the border takes a pixel on each side
    EXPECT_EQ(h, 78);
    // This control has its own kind and not the class "Essai", so ProcEssai is not called for it.
    // That is why only two destructions are recorded below although three windows disappear.
    HFEN texte = PfCreerControle(PF_CTL_TEXTE, "Zoom :", 2, 2, 50, 15, enfant, 0);
    ASSERT_NE(texte, nullptr);

    g_recus.clear();
    PfDetruireFenetre(f);
    auto d = recus(PF_DESTRUCTION);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].fen, f);        // the parent is told first, then its children
    EXPECT_EQ(d[1].fen, enfant);
    EXPECT_FALSE(PfFenetreExiste(f));
    EXPECT_FALSE(PfFenetreExiste(enfant));
    EXPECT_FALSE(PfFenetreExiste(texte));
    // A destroyed handle is harmless.
    PfDefinirTitre(f, "x");
    EXPECT_EQ(PfEnvoyerMessage(f, PF_UTILISATEUR, 0, 0), 0);
    EXPECT_EQ(PfPosterMessage(f, PF_UTILISATEUR, 0, 0), 0);
}

TEST_F(Fenetres, FermetureParDefautDetruit) {
    // With no reaction set, the close message goes on to PfProcParDefaut, which destroys the
    // window.
    HFEN f = principale();
    PfEnvoyerMessage(f, PF_FERMETURE, 0, 0);
    EXPECT_FALSE(PfFenetreExiste(f));
    EXPECT_EQ(recus(PF_DESTRUCTION).size(), 1u);

    // A procedure that keeps its window open on the close box.
    HFEN g = principale();
    // Returning 0 for PF_FERMETURE marks it as handled, so the default procedure and its
    // destruction are not reached. Other messages still go on to the default.
    g_reaction = [](HFEN, unsigned m, PfParam, PfParam) -> long { return m == PF_FERMETURE ? 0 : kDefaut; };
    // The HFEN does not give the Qt widget, so it is found by its caption. The first window has
    // been destroyed, which leaves the second as the visible one with that caption.
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->windowTitle() == "Essai") w = t;
    ASSERT_NE(w, nullptr);
    // close() follows Qt's own path, as a press on the close box does. It has to reach the
    // procedure as PF_FERMETURE, and the 0 returned there has to keep the widget on the screen.
    w->close();
    EXPECT_TRUE(PfFenetreExiste(g));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(recus(PF_FERMETURE).empty());
}

TEST_F(Fenetres, MessagePosteApresLeMessageCourant) {
    HFEN f = principale();
    std::vector<int> ordre;
    g_reaction = [&](HFEN fen, unsigned m, PfParam w, PfParam) -> long {
        if (m == PF_UTILISATEUR) {
            // Posting puts 11 in the queue, while sending runs the procedure at once, nested in
            // this call. So 22 is noted first, then 1 when the send returns, and 11 once the loop
            // serves the queue: 22, 1, 11.
            PfPosterMessage(fen, PF_UTILISATEUR + 1, 11, 0);
            PfEnvoyerMessage(fen, PF_UTILISATEUR + 2, 22, 0);
            ordre.push_back((int)w);
        } else if (m == PF_UTILISATEUR + 1 || m == PF_UTILISATEUR + 2) {
            ordre.push_back((int)w);
        }
        return kDefaut;
    };
    PfPosterMessage(f, PF_UTILISATEUR, 1, 0);
    EXPECT_TRUE(ordre.empty()) << "a posted message waits for the loop";
    ASSERT_TRUE(PfTestAttendre([&] { return ordre.size() == 3; }));
    EXPECT_EQ(ordre, (std::vector<int>{22, 1, 11}));
}

TEST_F(Fenetres, BoucleFinitAvecLeCodeDeQuitter) {
    HFEN f = principale();
    bool servi = false;
    g_reaction = [&](HFEN, unsigned m, PfParam, PfParam) -> long {
        if (m == PF_UTILISATEUR) {
            servi = true;
            PfQuitter(7);
        }
        return kDefaut;
    };
    // The message is posted before the loop starts because PfBoucleMessages does not return until
    // PfQuitter is called, here from the reaction to this very message.
    PfPosterMessage(f, PF_UTILISATEUR, 0, 0);
    EXPECT_EQ(PfBoucleMessages(), 7);
    EXPECT_TRUE(servi);
    // A quit asked before the loop runs ends it at once, once.
    PfQuitter(3);
    // Serving events between the request and the loop must not use up the request: the loop still
    // returns 3.
    PfTraiterEvenements();
    EXPECT_EQ(PfBoucleMessages(), 3);
}

TEST_F(Fenetres, PeintureVientDeLaBoucleEtLesPixelsRestent) {
    HFEN f = principale();
    ASSERT_TRUE(PfTestAttendre([] { return !recus(PF_PEINTURE).empty(); })) << "first paint when shown";
    int l = 0, h = 0;
    PfTailleClient(f, &l, &h);
    ASSERT_GT(l, 20);
    ASSERT_GT(h, 20);

    // White at first; what is drawn outside of a paint stays.
    HSURF s = PfSurfaceFenetre(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PfLirePixel(s, 5, 5), PF_RGB(255, 255, 255));
    // The square covers 0 to 9 in both directions, while the reaction below draws from x = 20. So
    // (5, 5) shows only what was drawn here and (21, 1) only what a paint draws.
    PfRemplir(s, 0, 0, 10, 10, PF_REMPLIR_NOIR);
    PfLibererSurface(f, s);

    g_recus.clear();
    int peintures = 0;
    g_reaction = [&](HFEN fen, unsigned m, PfParam, PfParam) -> long {
        if (m == PF_PEINTURE) {
            ++peintures;
            // The paint is handled between PfDebutPeinture and PfFinPeinture, and the surface is
            // used only between the two. Returning 0 keeps the message from the default procedure.
            HSURF p = PfDebutPeinture(fen);
            PfRemplir(p, 20, 0, 5, 5, PF_REMPLIR_NOIR);
            PfFinPeinture(fen, p);
            return 0;
        }
        return kDefaut;
    };
    // With 0 as second argument the window is repainted without being cleared, so the black square
    // drawn outside of a paint must still be there afterwards.
    PfInvalider(f, 0);
    EXPECT_EQ(peintures, 0) << "the paint comes from the loop";
    ASSERT_TRUE(PfTestAttendre([&] { return peintures == 1; }));
    s = PfSurfaceFenetre(f);
    EXPECT_EQ(PfLirePixel(s, 5, 5), PF_RGB(0, 0, 0)) << "kept across paints";
    EXPECT_EQ(PfLirePixel(s, 21, 1), PF_RGB(0, 0, 0));
    PfLibererSurface(f, s);

    // Erasing clears to white before the paint; PfMettreAJour paints now.
    PfInvalider(f, 1);
    // No wait is needed after this call: the second paint has already run when it returns. The
    // square at (5, 5) is gone since no paint draws it again, while (21, 1) is black because the
    // reaction has redrawn it.
    PfMettreAJour(f);
    EXPECT_EQ(peintures, 2);
    s = PfSurfaceFenetre(f);
    EXPECT_EQ(PfLirePixel(s, 5, 5), PF_RGB(255, 255, 255));
    EXPECT_EQ(PfLirePixel(s, 21, 1), PF_RGB(0, 0, 0));
    PfLibererSurface(f, s);

    // A bigger client area keeps the pixels and adds white.
    PfDeplacerFenetre(f, 10, 10, 500, 400, 1);
    int l2 = 0, h2 = 0;
    PfTailleClient(f, &l2, &h2);
    EXPECT_EQ(l2, l + 100);
    EXPECT_EQ(h2, h + 100);
    // The surface is asked for again after the move, and its size must follow the new client area.
    // The point two pixels from the far corner lies in the part that was added.
    s = PfSurfaceFenetre(f);
    int ls = 0, hs = 0;
    PfTailleSurface(s, &ls, &hs);
    EXPECT_EQ(ls, l2);
    EXPECT_EQ(hs, h2);
    EXPECT_EQ(PfLirePixel(s, 21, 1), PF_RGB(0, 0, 0));
    EXPECT_EQ(PfLirePixel(s, l2 - 2, h2 - 2), PF_RGB(255, 255, 255));
    PfLibererSurface(f, s);
}

TEST_F(Fenetres, ActiverEtPositionner) {
    HFEN f = principale();
    HFEN b = PfCreerControle(PF_CTL_BOUTON, "Rotation", 5, 6, 99, 16, f, 10);
    // A control is active when created, and PfActiverFenetre switches that state both ways. The
    // same calls work on controls and on windows, as the positions below show.
    EXPECT_EQ(PfFenetreActive(b), 1);
    PfActiverFenetre(b, 0);
    EXPECT_EQ(PfFenetreActive(b), 0);
    PfActiverFenetre(b, 1);
    EXPECT_EQ(PfFenetreActive(b), 1);
    int x, y, l, h;
    PfPositionFenetre(b, &x, &y, &l, &h);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(l, 99);
    EXPECT_EQ(h, 16);
    PfDeplacerFenetre(f, 30, 40, 360, 250, 0);
    PfPositionFenetre(f, &x, &y, &l, &h);
    EXPECT_EQ(l, 360);
    EXPECT_EQ(h, 250);
    // The two lookups are the inverse of each other: from the control to its id, and from the
    // parent and the id back to the control.
    EXPECT_EQ(PfIdControle(b), 10);
    EXPECT_EQ(PfControle(f, 10), b);
}

// ------------------------------------------------------------ scroll bars
QScrollBar* barre_sous(HFEN fen, Qt::Orientation sens) {
    // The bar is chosen by its direction, its visibility and the caption of its window, and the
    // first match is returned. A test must therefore have just one such bar on the screen in an
    // "Essai" window.
    for (QWidget* t : QApplication::topLevelWidgets())
        for (QScrollBar* b : t->findChildren<QScrollBar*>())
            if (b->orientation() == sens && b->isVisible() && b->window()->windowTitle() == "Essai") return b;
    (void)fen;
    return nullptr;
}

TEST_F(Fenetres, BarreNeBougeQuePlaceeParLeProgramme) {
    HFEN f = principale("Essai", PF_STYLE_TITRE | PF_STYLE_VISIBLE | PF_STYLE_DEFIL_V);
    // The range is set before the position, because a position is kept inside the range in force.
    PfDefilPlage(f, PF_BARRE_V, -180, 180);
    PfDefilPosition(f, PF_BARRE_V, 25);
    QScrollBar* b = barre_sous(f, Qt::Vertical);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value(), 25);

    // The program answers line down by placing the thumb one further,
    // except at the end of its range.
    bool placer = false;
    // Only line down is answered, and only once placer is true. With placer false the same action
    // must leave the bar where it was, which shows that the move comes from the program and not
    // from Qt.
    g_reaction = [&](HFEN fen, unsigned m, PfParam w, PfParam) -> long {
        if (m == PF_DEFIL_V && placer && PF_BAS(w) == PF_SB_LIGNE_BAS)
            PfDefilPosition(fen, PF_BARRE_V, PfDefilLirePosition(fen, PF_BARRE_V) + 1);
        return kDefaut;
    };
    // triggerAction does what a press on the bar's arrow does. Qt would move the bar by itself, so
    // the platform has to undo that move when the procedure did not place the thumb.
    b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    auto v = recus(PF_DEFIL_V);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(PF_BAS(v[0].w), PF_SB_LIGNE_BAS);
    EXPECT_EQ(v[0].l, 0) << "a window's own bar";
    EXPECT_EQ(b->value(), 25) << "not placed: the bar stays";
    EXPECT_EQ(PfDefilLirePosition(f, PF_BARRE_V), 25);

    placer = true;
    b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(b->value(), 26);
    // The reaction does not answer page up, so the message arrives but the value stays at the 26
    // reached by the line down before it.
    b->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(PF_BAS(g_recus.back().w), PF_SB_PAGE_HAUT);
    EXPECT_EQ(b->value(), 26);

    // Dragging the thumb: tracking at each position, then its release.
    g_recus.clear();
    placer = false;
    // Press, move and release, as a user drags. The low half of w holds the scroll code and the
    // high half the position, which must be read as signed because the range starts at -180.
    b->setSliderDown(true);
    b->setSliderPosition(-40);
    b->setSliderDown(false);
    v = recus(PF_DEFIL_V);
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(PF_BAS(v[0].w), PF_SB_PISTE);
    EXPECT_EQ(PF_HAUT_SIGNE(v[0].w), -40);
    EXPECT_EQ(PF_BAS(v[1].w), PF_SB_POSITION);
    EXPECT_EQ(PF_HAUT_SIGNE(v[1].w), -40);
    EXPECT_EQ(b->value(), 26) << "released where the program did not place it: back";

    PfDefilPosition(f, PF_BARRE_V, 500);
    EXPECT_EQ(PfDefilLirePosition(f, PF_BARRE_V), 180) << "kept inside the range";
}

TEST_F(Fenetres, BarreControleSignaleASonParent) {
    HFEN f = principale();
    HFEN zoom = PfCreerControle(PF_CTL_DEFIL_H, "", 10, 10, 150, 15, f, 21);
    ASSERT_NE(zoom, nullptr);
    // A bar that is a control is addressed by its own handle with PF_BARRE_CONTROLE, where a
    // window's own bar takes the window's handle and PF_BARRE_V.
    PfDefilPlage(zoom, PF_BARRE_CONTROLE, 0, 200);
    PfDefilPosition(zoom, PF_BARRE_CONTROLE, 100);
    QScrollBar* b = barre_sous(f, Qt::Horizontal);
    ASSERT_NE(b, nullptr);
    // The message goes to the parent's procedure with the control's handle in l, which is how a
    // parent tells several bars apart. Nothing places the thumb, so the jump to the end is undone
    // and the bar stays at 100.
    b->triggerAction(QAbstractSlider::SliderToMaximum);
    auto v = recus(PF_DEFIL_H);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].fen, f);
    EXPECT_EQ(v[0].l, (PfParam)zoom);
    EXPECT_EQ(PF_BAS(v[0].w), PF_SB_BAS);
    EXPECT_EQ(PfDefilLirePosition(zoom, PF_BARRE_CONTROLE), 100);
    EXPECT_EQ(b->value(), 100);

    // The driver gives the code and the position directly, without moving the Qt bar. The message
    // is already recorded when the call returns, so no wait follows.
    PfTestDefiler(zoom, PF_BARRE_CONTROLE, PF_SB_PISTE, 150);
    v = recus(PF_DEFIL_H);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(PF_BAS(v[1].w), PF_SB_PISTE);
    EXPECT_EQ(PF_HAUT(v[1].w), 150);
}

// ------------------------------------------------------------ input waits
TEST_F(Fenetres, AttenteRendUnClicDroitEtRetientLaCommande) {
    HFEN f = principale();
    HFEN dessin = PfCreerFenetre("Essai", "", PF_STYLE_ENFANT | PF_STYLE_VISIBLE, 20, 30, 200, 150, f, 0, 0);
    // The first paint is let through before the records are emptied.
    ASSERT_TRUE(PfTestAttendre([] { return !recus(PF_PEINTURE).empty(); }));
    g_recus.clear();
    // The command is posted between two clicks on purpose: the second wait must pass over it to
    // reach the left click, and must keep it for later instead of running or losing it.
    PfTestPosterClicDroit(dessin, 15, 25);
    PfPosterMessage(f, PF_COMMANDE, PF_FAIRE_PARAM(1002, 0), 0);
    PfTestPosterClicGauche(dessin, 40, 50, 1);

    PfEntree e{};
    EXPECT_EQ(PfAttendreEntree(dessin, &e), PF_ENTREE_CLIC_DROIT);
    EXPECT_EQ(e.fenetre, dessin);
    EXPECT_EQ(e.x, 15);
    EXPECT_EQ(e.y, 25);
    // Positions relative to another window: the parent's client area.
    EXPECT_EQ(PfAttendreEntree(f, &e), PF_ENTREE_CLIC_GAUCHE);
    EXPECT_EQ(e.x, 60);
    EXPECT_EQ(e.y, 80);
    EXPECT_EQ(e.ctrl, 1);
    EXPECT_TRUE(recus(PF_COMMANDE).empty()) << "no command runs during the wait";
    EXPECT_TRUE(recus(PF_BOUTON_GAUCHE).empty()) << "input taken is not dispatched";
    // PfLireEntree does not wait: with no input left it returns PF_ENTREE_AUCUNE, although the
    // command is still held.
    EXPECT_EQ(PfLireEntree(dessin, &e), PF_ENTREE_AUCUNE);
    PfTestPosterSouris(dessin, 7, 8);
    EXPECT_EQ(PfLireEntree(dessin, &e), PF_ENTREE_SOURIS);
    EXPECT_EQ(e.x, 7);
    EXPECT_EQ(e.y, 8);

    // Once the waits are over, the ordinary loop delivers the command that was held back.
    ASSERT_TRUE(PfTestAttendre([] { return !recus(PF_COMMANDE).empty(); }));
    EXPECT_EQ(PF_BAS(recus(PF_COMMANDE)[0].w), 1002);
}

TEST_F(Fenetres, AttenteServantLesPeinturesEtLesTouches) {
    HFEN f = principale();
    ASSERT_TRUE(PfTestAttendre([] { return !recus(PF_PEINTURE).empty(); }));
    // The click arrives only from the paint: the wait must serve it.
    g_reaction = [&](HFEN fen, unsigned m, PfParam, PfParam) -> long {
        // Nothing else posts an input here, so a wait that did not serve paints would not end.
        if (m == PF_PEINTURE) PfTestPosterTouche(fen, PF_VK_ECHAP);
        return kDefaut;
    };
    PfInvalider(f, 0);
    PfEntree e{};
    EXPECT_EQ(PfAttendreEntree(f, &e), PF_ENTREE_TOUCHE);
    EXPECT_EQ(e.touche, PF_VK_ECHAP);
    // Removed before the next part, or a later paint would post another Escape and upset the count
    // of keys.
    g_reaction = nullptr;

    // Outside of a wait the same input reaches the procedure.
    g_recus.clear();
    PfTestPosterClicGauche(f, 3, 4, 1);
    PfTestPosterTouche(f, 'A');
    PfTestPosterTouche(f, PF_VK_F1);
    // The click was posted before the keys, so once both keys have arrived it has been delivered
    // too. In its message l holds x in the low half and y in the high half, and w holds the state
    // of the modifier keys.
    ASSERT_TRUE(PfTestAttendre([] { return recus(PF_TOUCHE).size() == 2; }));
    auto c = recus(PF_BOUTON_GAUCHE);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(PF_BAS(c[0].l), 3);
    EXPECT_EQ(PF_HAUT(c[0].l), 4);
    EXPECT_TRUE(c[0].w & PF_MK_CTRL);
    EXPECT_EQ(recus(PF_TOUCHE)[0].w, 'A');
    EXPECT_EQ(recus(PF_TOUCHE)[1].w, PF_VK_F1);
}

// A black frame is an area the program draws into (the prompts): the
// widget shows the pixels drawn there, inside a one-pixel black frame.
TEST_F(Fenetres, CadreNoirMontreCeQuiYEstDessine) {
    HFEN f = principale();
    HFEN invite = PfCreerControle(PF_CTL_CADRE_NOIR, "Information", 3, 1, 60, 40, f, 0);
    ASSERT_NE(invite, nullptr);
    HSURF s = PfSurfaceFenetre(invite);
    ASSERT_NE(s, nullptr);
    // The square covers 10 to 29, so (15, 15) falls inside it, while (5, 5) lies between it and
    // the frame, and (0, 20) lies on the frame's left edge.
    PfRemplir(s, 10, 10, 20, 20, PF_REMPLIR_NOIR);
    PfEntree e{};
    PfLireEntree(f, &e);
    // The widget is found by the rectangle given at creation, since the handle does not lead to
    // it. No other child of the window may have the same geometry.
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->windowTitle() == "Essai")
            for (QWidget* c : t->findChildren<QWidget*>())
                if (c->geometry() == QRect(3, 1, 60, 40)) w = c;
    ASSERT_NE(w, nullptr);
    QImage vu = w->grab().toImage();
    EXPECT_EQ(QColor(vu.pixel(15, 15)), QColor(Qt::black)) << "what was drawn";
    EXPECT_EQ(QColor(vu.pixel(5, 5)), QColor(Qt::white)) << "the rest is white";
    EXPECT_EQ(QColor(vu.pixel(0, 20)), QColor(Qt::black)) << "the frame";
    // The surface is given back before the control it belongs to is destroyed.
    PfLibererSurface(invite, s);
    PfDetruireFenetre(invite);
}

// ------------------------------------------------------------ menus
TEST_F(Fenetres, MenuDuModeleGriseEtCoche) {
    HFEN f = principale("Essai Menu");
    HMENU_PF m = PfMenuFenetre(f);
    ASSERT_NE(m, nullptr);
    struct Cas { int id; int grise; };
    // The expected states repeat the last field of kMenu. Items are found by id from the window's
    // menu at whatever depth they are, as 110 in the nested popup shows.
    for (Cas c : {Cas{100, 0}, Cas{101, 1}, Cas{110, 0}, Cas{102, 0}, Cas{200, 0}, Cas{201, 1}})
        EXPECT_EQ(PfMenuGrise(m, c.id), c.grise) << c.id;
    PfActiverMenu(m, 101, PF_MENU_ACTIF);
    PfActiverMenu(m, 100, PF_MENU_GRISE);
    EXPECT_EQ(PfMenuGrise(m, 101), 0);
    EXPECT_EQ(PfMenuGrise(m, 100), 1);
    EXPECT_EQ(PfMenuCoche(m, 200), 0);
    PfCocherMenu(m, 200, 1);
    EXPECT_EQ(PfMenuCoche(m, 200), 1);
    PfCocherMenu(m, 200, 0);
    EXPECT_EQ(PfMenuCoche(m, 200), 0);
    // A window whose class names no menu gives a null handle.
    EXPECT_EQ(PfMenuFenetre(principale()), nullptr);

    // Choosing an item: its command comes through the queue; a greyed one
    // cannot be chosen.
    PfTestChoisirMenu(f, 101);
    EXPECT_TRUE(recus(PF_COMMANDE).empty());
    ASSERT_TRUE(PfTestAttendre([] { return !recus(PF_COMMANDE).empty(); }));
    EXPECT_EQ(PF_BAS(recus(PF_COMMANDE)[0].w), 101);
    EXPECT_EQ(recus(PF_COMMANDE)[0].l, 0);
    PfTestChoisirMenu(f, 100);
    // The condition is never true, so the loop runs until the limit given. A command wrongly
    // posted for the greyed item would have the time to arrive and be counted.
    PfTestAttendre([] { return false; }, 50);
    EXPECT_EQ(recus(PF_COMMANDE).size(), 1u);
    // The refused choice is reported as an error of the test driver, so a script that presses a
    // greyed item does not go unnoticed.
    EXPECT_EQ(nouvelles_erreurs().size(), 1u);
}

TEST_F(Fenetres, F1SurUnElementDeMenu) {
    HFEN f = principale("Essai Menu");
    // The program's way: on F1 in an open menu, note it and choose the
    // highlighted item; the command then knows it came from F1.
    bool par_f1 = false;
    int aide_pour = 0, commande = 0;
    g_reaction = [&](HFEN fen, unsigned m, PfParam w, PfParam) -> long {
        // While a menu is open, a key reaches the window as PF_MENU_ATTENTE with its code in w.
        // The choice made here only queues the command, so par_f1 carries the reason over to the
        // PF_COMMANDE that follows.
        if (m == PF_MENU_ATTENTE && w == PF_VK_F1) {
            par_f1 = true;
            EXPECT_EQ(PfMenuChoisirSurligne(fen), 1);
            return 0;
        }
        if (m == PF_COMMANDE) {
            // The flag is used up by the first command: for 110 chosen through F1, aide_pour
            // becomes 110 and commande stays 0. Left set, it would turn the next ordinary command
            // into a request for help.
            if (par_f1) aide_pour = PF_BAS(w);
            else commande = PF_BAS(w);
            par_f1 = false;
            return 0;
        }
        return kDefaut;
    };
    PfTestF1SurMenu(f, 110);
    ASSERT_TRUE(PfTestAttendre([&] { return aide_pour != 0; }));
    EXPECT_EQ(aide_pour, 110);
    EXPECT_EQ(commande, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";
    // With no highlighted item to choose, the function returns 0 where it returned 1 during the
    // open menu.
    EXPECT_EQ(PfMenuChoisirSurligne(f), 0) << "no menu open";
    EXPECT_TRUE(nouvelles_erreurs().empty());
}

// ------------------------------------------------------------ dialogs
// What the test dialog's procedure saw.
struct VuDialogue {
    std::vector<std::pair<int, int>> commandes;   // (id, notification)
    std::string texte_au_changement;             // edit text when last notified
    int init = 0;
    PfParam parametre = 0;
};
// Global because the dialog procedure is a plain function and can capture nothing. The Dialogues
// fixture resets it before each test.
VuDialogue g_vu;
// Asked first on each dialog message. A result of 0 or more is returned as the procedure's own,
// and a negative one lets the standard handling go on; this differs from g_reaction, which uses
// kDefaut for that.
std::function<int(HFEN, unsigned, PfParam, PfParam)> g_reaction_dlg;

// Returns 1 for a message it has handled and 0 otherwise. It fills the list when the dialog opens,
// keeps each command, and ends the dialog on OK or Cancel with that button's id as the result.
int ProcDialogueEssai(HFEN dlg, unsigned m, PfParam w, PfParam l) {
    if (g_reaction_dlg) {
        int r = g_reaction_dlg(dlg, m, w, l);
        if (r >= 0) return r;
    }
    switch (m) {
        case PF_INIT_DIALOGUE:
            ++g_vu.init;
            g_vu.parametre = l;
            // After the opening "Na" has index 0 and "Cl" index 1; the list tests count on this
            // order and on there being two items.
            PfListeAjouter(dlg, ID_LISTE, "Na");
            PfListeAjouter(dlg, ID_LISTE, "Cl");
            // The program sets the text: the change is told as typing is.
            PfDefinirTexteControle(dlg, ID_EDIT, "1,5");
            return 1;
        case PF_COMMANDE: {
            g_vu.commandes.push_back({PF_BAS(w), PF_HAUT(w)});
            // The text is read at the moment of the notification, which shows that the control
            // already holds the new text when the procedure is told of the change.
            if (PF_BAS(w) == ID_EDIT && PF_HAUT(w) == PF_EN_CHANGEMENT) {
                char t[32];
                PfTexteControle(dlg, ID_EDIT, t, sizeof t);
                g_vu.texte_au_changement = t;
            }
            // These two ids are the only commands that close the dialog, so a script has to press
            // one of them or end the dialog itself.
            if (PF_BAS(w) == PF_IDOK || PF_BAS(w) == PF_IDANNULER) PfFinDialogue(dlg, PF_BAS(w));
            return 1;
        }
        default:
            return 0;
    }
}

class Dialogues : public Fenetres {
protected:
    // The recorded commands and the reaction are cleared after the base has prepared the windows,
    // so each dialog test starts from the standard procedure.
    void SetUp() override {
        Fenetres::SetUp();
        g_vu = VuDialogue{};
        g_reaction_dlg = nullptr;
    }
    void TearDown() override {
        g_reaction_dlg = nullptr;
        Fenetres::TearDown();
    }
    // Tells whether a control sent a given notification at least once; it says nothing of how
    // often or in which order.
    bool vu(int id, int notification) const {
        for (auto c : g_vu.commandes)
            if (c.first == id && c.second == notification) return true;
        return false;
    }
};

TEST_F(Dialogues, ChangementSignaleAussiQuandLeProgrammeEcrit) {
    std::string texte_final;
    // The script is handed over before the dialog opens, since PfDialogueModal returns only when
    // it has closed. Steps run in the order written, after the opening message, and the name is
    // matched without regard to case.
    PfTestRepondreDialogue("essai", {
        PfTestFonction([&](HFEN) {
            EXPECT_EQ(g_vu.texte_au_changement, "1,5") << "told during the opening";
            g_vu.commandes.clear();
        }),
        PfTestTexte(ID_EDIT, "2.75"),
        PfTestFonction([&](HFEN dlg) {
            char t[8];
            // A size of 3 leaves room for two characters and the final zero, so "2.75" comes back
            // as "2." with length 2.
            EXPECT_EQ(PfTexteControle(dlg, ID_EDIT, t, 3), 2);
            EXPECT_STREQ(t, "2.");
            PfTexteControle(dlg, ID_EDIT, t, sizeof t);
            texte_final = t;
        }),
        PfTestClic(PF_IDOK),
    });
    // The last argument reaches PF_INIT_DIALOGUE in l, and the result is the id that
    // ProcDialogueEssai passes to PfFinDialogue.
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 77), PF_IDOK);
    EXPECT_EQ(g_vu.init, 1);
    EXPECT_EQ(g_vu.parametre, 77);
    EXPECT_TRUE(vu(ID_EDIT, PF_EN_CHANGEMENT));
    EXPECT_EQ(g_vu.texte_au_changement, "2.75");
    EXPECT_EQ(texte_final, "2.75");
    ASSERT_FALSE(PfTestDialoguesOuverts().empty());
    EXPECT_EQ(PfTestDialoguesOuverts().back(), "ESSAI");
    EXPECT_TRUE(nouvelles_erreurs().empty());
}

TEST_F(Dialogues, EtapesDuScriptEtControles) {
    // A step that cannot be carried out is reported as an error and the script goes on: the steps
    // after the missing control 999 still run.
    PfTestRepondreDialogue("", {
        PfTestListe(ID_LISTE, 1),
        PfTestCoche(ID_CASE, 1),
        PfTestClic(ID_RADIO1),
        PfTestClic(ID_RADIO2),
        PfTestClic(ID_APPLIQUER),
        PfTestClic(ID_INACTIF),      // greyed: a user cannot press it
        PfTestClic(999),             // no such control
        PfTestFonction([](HFEN dlg) {
            EXPECT_EQ(PfListeCourant(dlg, ID_LISTE), 1);
            EXPECT_EQ(PfListeNombre(dlg, ID_LISTE), 2);
            char t[8];
            EXPECT_EQ(PfListeTexte(dlg, ID_LISTE, 1, t, sizeof t), 2);
            EXPECT_STREQ(t, "Cl");
            EXPECT_EQ(PfEstCoche(dlg, ID_CASE), 1);
            EXPECT_EQ(PfEstCoche(dlg, ID_RADIO1), 0) << "radio buttons of a group exclude each other";
            EXPECT_EQ(PfEstCoche(dlg, ID_RADIO2), 1);
            PfCocher(dlg, ID_RADIO2, 0);
            EXPECT_EQ(PfEstCoche(dlg, ID_RADIO2), 0) << "the program may clear the group";
            // Inserting at 0 gives K, Na, Cl; removing index 2 then takes "Cl" away and leaves K,
            // Na.
            PfListeInserer(dlg, ID_LISTE, 0, "K");
            PfListeSupprimer(dlg, ID_LISTE, 2);
            EXPECT_EQ(PfListeNombre(dlg, ID_LISTE), 2);
            PfListeTexte(dlg, ID_LISTE, 0, t, sizeof t);
            EXPECT_STREQ(t, "K");
            // An index of -1 clears the selection, and PfListeCourant gives the same -1 when
            // nothing is selected.
            PfListeSelectionner(dlg, ID_LISTE, -1);
            EXPECT_EQ(PfListeCourant(dlg, ID_LISTE), -1);
            PfListeVider(dlg, ID_LISTE);
            EXPECT_EQ(PfListeNombre(dlg, ID_LISTE), 0);
            PfActiverControle(dlg, ID_APPLIQUER, 0);
        }),
        PfTestClic(ID_APPLIQUER),
        PfTestFin(9),
    });
    // The dialog is ended by the last step, so its result is the 9 given there and not the id of a
    // button.
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), 9);
    EXPECT_TRUE(vu(ID_LISTE, PF_LBN_SELECTION));
    EXPECT_TRUE(vu(ID_CASE, PF_BN_CLIC));
    EXPECT_TRUE(vu(ID_RADIO2, PF_BN_CLIC));
    int appliquer = 0;
    // Each comparison adds 0 or 1, so the sum is the number of commands from that button. vu()
    // could not tell one press from two.
    for (auto c : g_vu.commandes) appliquer += c.first == ID_APPLIQUER;
    EXPECT_EQ(appliquer, 1) << "pressed once while active, refused once greyed";
    EXPECT_FALSE(vu(ID_INACTIF, PF_BN_CLIC));
    EXPECT_EQ(nouvelles_erreurs().size(), 3u) << ::testing::PrintToString(nouvelles_erreurs());   // the greyed button twice, the missing control
}

TEST_F(Dialogues, FermetureEchapEtEntree) {
    struct Cas { const char* nom; std::function<void(HFEN)> geste; int attendu; };
    // The keys are posted to the edit control and not to the dialog, so they must act on the
    // dialog even when one of its controls receives them.
    const Cas cas[] = {
        // The close box stands for Cancel.
        {"case de fermeture", [](HFEN dlg) { PfEnvoyerMessage(dlg, PF_FERMETURE, 0, 0); }, PF_IDANNULER},
        {"Echap", [](HFEN dlg) { PfTestPosterTouche(PfControle(dlg, ID_EDIT), PF_VK_ECHAP); }, PF_IDANNULER},
        // Enter in an edit presses the default button.
        {"Entrée", [](HFEN dlg) { PfTestPosterTouche(PfControle(dlg, ID_EDIT), PF_VK_RETOUR); }, PF_IDOK},
    };
    for (const Cas& c : cas) {
        // The only step is the gesture itself; it has to close the dialog for PfDialogueModal to
        // return with the expected id.
        PfTestRepondreDialogue("ESSAI", {PfTestFonction(c.geste)});
        EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), c.attendu) << c.nom;
    }
    EXPECT_TRUE(nouvelles_erreurs().empty());
    // The real close box of the window.
    PfTestRepondreDialogue("ESSAI", {PfTestFonction([](HFEN) {
        // Ordinary test windows have the same caption, so isModal() picks out the dialog.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->windowTitle() == "Essai" && t->isModal()) t->close();
    })});
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), PF_IDANNULER);
}

TEST_F(Dialogues, ModeleInconnuFinALOuvertureEtSansScript) {
    // A missing template gives -1 from a modal dialog and a null handle from a non-modal one, and
    // no procedure is run.
    EXPECT_EQ(PfDialogueModal("ABSENT", nullptr, ProcDialogueEssai, 0), -1);
    EXPECT_EQ(PfDialogueNonModal("ABSENT", nullptr, ProcDialogueEssai, 0), nullptr);

    // Ended by its own opening: no loop, the result comes back.
    g_reaction_dlg = [](HFEN dlg, unsigned m, PfParam, PfParam) -> int {
        if (m == PF_INIT_DIALOGUE) {
            // The dialog is ended while it is still opening. The result 4 must be kept and
            // returned even though no button was pressed.
            PfFinDialogue(dlg, 4);
            return 1;
        }
        return -1;
    };
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), 4);
    g_reaction_dlg = nullptr;

    // No script in a test: cancelled as Escape would, no hang.
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), PF_IDANNULER);

    // A script naming another template is an error.
    PfTestRepondreDialogue("AUTRE", {PfTestFin(1)});
    // The script does not match the dialog that opens, so the dialog is cancelled as if there were
    // none, and the mismatch is reported as one error.
    EXPECT_EQ(PfDialogueModal("ESSAI", nullptr, ProcDialogueEssai, 0), PF_IDANNULER);
    EXPECT_EQ(nouvelles_erreurs().size(), 1u);
}

TEST_F(Dialogues, ModalImbriqueEtNonModal) {
    HFEN f = principale();
    // A button of the first dialog opens a second one; the first one's
    // next step waits until the second is done.
    int interieur = 0;
    g_reaction_dlg = [&](HFEN dlg, unsigned m, PfParam w, PfParam) -> int {
        if (m == PF_COMMANDE && PF_BAS(w) == ID_APPLIQUER) {
            g_reaction_dlg = nullptr;
            interieur = PfDialogueModal("ESSAI", dlg, ProcDialogueEssai, 0);
            return 1;
        }
        return -1;
    };
    // Scripts are taken in the order given. The outer dialog takes the first, and its click opens
    // the inner dialog, which takes the second and ends with 6. Only then does the outer script
    // reach its own end, with 5.
    PfTestRepondreDialogue("ESSAI", {PfTestClic(ID_APPLIQUER), PfTestFin(5)});
    PfTestRepondreDialogue("ESSAI", {PfTestFin(6)});
    EXPECT_EQ(PfDialogueModal("ESSAI", f, ProcDialogueEssai, 0), 5);
    EXPECT_EQ(interieur, 6);

    // A non-modal dialog returns its handle at once, and its opening message has already run: the
    // list holds its two items.
    HFEN liste = PfDialogueNonModal("essai", f, ProcDialogueEssai, 0);
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(PfFenetreExiste(liste));
    EXPECT_EQ(PfListeNombre(liste, ID_LISTE), 2);
    int x, y, l, h;
    int deplacements = 0;
    g_reaction_dlg = [&](HFEN, unsigned m, PfParam, PfParam) -> int {
        if (m == PF_DEPLACEMENT) ++deplacements;
        return -1;
    };
    // The size given is that of the whole window. The frame takes 10 of the width and 30 of the
    // height, so 290 by 252 leaves a client area of 280 by 222.
    PfDeplacerFenetre(liste, 300, 40, 290, 252, 1);
    EXPECT_TRUE(PfTestAttendre([&] { return deplacements > 0; })) << "the dialog is told it moved";
    PfPositionFenetre(liste, &x, &y, &l, &h);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(l, 290);
    EXPECT_EQ(h, 252);
    int cl, ch;
    PfTailleClient(liste, &cl, &ch);
    EXPECT_EQ(cl, 280);
    EXPECT_EQ(ch, 222);
    // Ending a non-modal dialog destroys it before the call returns, so its handle must not be
    // used as a live window afterwards.
    PfFinDialogue(liste, 0);
    EXPECT_FALSE(PfFenetreExiste(liste));
    EXPECT_TRUE(nouvelles_erreurs().empty());
}

// ------------------------------------------------------------ help

// The help pages of a test, in a folder of its own that the resources name
// (an absolute folder, instead of "aide" beside the program); removed after.
class Aide : public Fenetres {
protected:
    void SetUp() override {
        Fenetres::SetUp();
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder. Whatever an earlier run with the same id may have left is removed first.
        dossier_ = std::filesystem::temp_directory_path() / ("vitrane_aide_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        // ressources_ keeps a pointer into this string, so it must not be modified once the next
        // lines have run.
        aide = dossier_.string();
        ressources_ = kRessources;
        ressources_.dossier_aide = aide.c_str();
        PfDefinirRessources(&ressources_);
    }
    // The help window is closed before its folder goes. The base class then puts the earlier
    // resources back, which has to happen before ressources_ is destroyed along with the fixture.
    void TearDown() override {
        PfAideFermer();
        Fenetres::TearDown();
        std::filesystem::remove_all(dossier_);
    }
    std::filesystem::path dossier_;
    std::string aide;
    PfRessources ressources_{};
};

TEST_F(Aide, AideOuvreLaPageDuContexteOuLIndex) {
    // Each stream is a temporary closed at the end of its statement, so the page is complete on
    // disk before the help opens it.
    std::ofstream(aide + "/index.html") << "<html><body><h1>Sommaire</h1></body></html>";
    std::ofstream(aide + "/1006.html") << "<html><body><h1>Imprimer</h1></body></html>";

    // The list of help requests is not emptied between tests, so the checks count from its present
    // length. The index is recorded as 0, and 4242 as the context asked for even though it has no
    // page.
    size_t avant = PfTestAidesOuvertes().size();
    PfAideIndex(nullptr);
    PfAideContexte(nullptr, 1006);
    PfAideContexte(nullptr, 4242);
    const auto& ouvertes = PfTestAidesOuvertes();
    ASSERT_EQ(ouvertes.size(), avant + 3);
    EXPECT_EQ(ouvertes[avant], 0);
    EXPECT_EQ(ouvertes[avant + 1], 1006);
    EXPECT_EQ(ouvertes[avant + 2], 4242);
    PfAideContexte(nullptr, 1006);
    EXPECT_EQ(pf_aide_page(), aide + "/1006.html");
    PfAideContexte(nullptr, 4242);
    EXPECT_EQ(pf_aide_page(), aide + "/index.html") << "no page for that context: the index";
    PfAideFermer();
    EXPECT_EQ(pf_aide_page(), "");
}

TEST_F(Aide, UneSessionAnglaiseOuvreLesPagesAnglaisesSinonLesFrancaises) {
    std::filesystem::create_directories(aide + "/en");
    std::ofstream(aide + "/index.html") << "<html><body><h1>Sommaire</h1></body></html>";
    std::ofstream(aide + "/1006.html") << "<html><body><h1>Imprimer</h1></body></html>";
    std::ofstream(aide + "/1007.html") << "<html><body><h1>Configuration</h1></body></html>";
    std::ofstream(aide + "/en/index.html") << "<html><body><h1>Contents</h1></body></html>";
    std::ofstream(aide + "/en/1006.html") << "<html><body><a href=\"1007.html\">Setup</a></body></html>";
    // The three kinds of page show the order of the search: the English page of the context, then
    // its French page, then the English index. So 1007 opens in French, while 4242, which has no
    // page in either language, opens en/index.html.
    PfTestLangue(PF_LANGUE_ANGLAIS);
    PfAideContexte(nullptr, 1006);
    EXPECT_EQ(pf_aide_page(), aide + "/en/1006.html");
    PfAideContexte(nullptr, 4242);
    EXPECT_EQ(pf_aide_page(), aide + "/en/index.html") << "no page for that context: the English index";
    // A page with no English yet opens in French, by its context or by a
    // link of an English page.
    PfAideContexte(nullptr, 1007);
    EXPECT_EQ(pf_aide_page(), aide + "/1007.html");
    PfAideContexte(nullptr, 1006);
    QTextBrowser* navigateur = nullptr;
    // The window shown: one closed by an earlier test may wait for its
    // deletion, hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("aide") && w->isVisible()) navigateur = w->findChild<QTextBrowser*>();
    ASSERT_NE(navigateur, nullptr);
    // Taken relative to the current page, the link names en/1007.html, which does not exist; the
    // window must fall back to the French page in the folder above.
    navigateur->setSource(QUrl(QStringLiteral("1007.html")));
    EXPECT_EQ(pf_aide_page(), aide + "/1007.html");
    // The language is put back to French, which also leaves it so for the tests that follow.
    PfTestLangue(PF_LANGUE_FRANCAIS);
    PfAideContexte(nullptr, 1006);
    EXPECT_EQ(pf_aide_page(), aide + "/1006.html");
}

TEST_F(Aide, LAideSOuvreSousLesMenusAvecPrecedentSuivantEtSeFermeParEchap) {
    HFEN f = principale("Essai Menu");
    std::ofstream(aide + "/index.html")
        << "<html><head><title>Sommaire</title></head><body><a href=\"a.html\">A</a></body></html>";
    std::ofstream(aide + "/a.html") << "<html><head><title>Page A</title></head><body>A</body></html>";
    std::ofstream(aide + "/1006.html") << "<html><head><title>Imprimer</title></head><body>I</body></html>";

    PfAideIndex(f);
    QWidget* fenetre = nullptr;
    QMenuBar* barre = nullptr;
    // One pass finds both widgets: the help window by its object name and the menu bar as a
    // visible child of the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "aide" && w->isVisible()) fenetre = w;
        if (QMenuBar* m = w->findChild<QMenuBar*>(); m != nullptr && m->isVisible()) barre = m;
    }
    ASSERT_NE(fenetre, nullptr);
    ASSERT_NE(barre, nullptr);
    // Beside the menus, not over them: the program's menu bar stays in reach.
    EXPECT_GE(fenetre->frameGeometry().top(), barre->mapToGlobal(QPoint(0, barre->height())).y());
    // The caption ends with the title element of the page shown, so it must change each time
    // another page is opened.
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Aide de VITRANE - Sommaire");

    auto* navigateur = fenetre->findChild<QTextBrowser*>();
    ASSERT_NE(navigateur, nullptr);
    auto bouton = [&](const char* nom) { return fenetre->findChild<QPushButton*>(nom); };
    for (const char* nom : {"precedent", "suivant", "sommaire", "fermer"}) ASSERT_NE(bouton(nom), nullptr) << nom;
    // Right after the opening the history holds only the index, so there is nowhere to go in
    // either direction.
    EXPECT_FALSE(bouton("precedent")->isEnabled());
    EXPECT_FALSE(bouton("suivant")->isEnabled());

    // A link followed, as a click on it follows it; then back and forward.
    navigateur->setSource(QUrl::fromLocalFile(QString::fromStdString(aide + "/a.html")));
    EXPECT_EQ(pf_aide_page(), aide + "/a.html");
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Aide de VITRANE - Page A");
    ASSERT_TRUE(bouton("precedent")->isEnabled());
    bouton("precedent")->click();
    EXPECT_EQ(pf_aide_page(), aide + "/index.html");
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Aide de VITRANE - Sommaire");
    ASSERT_TRUE(bouton("suivant")->isEnabled());
    bouton("suivant")->click();
    EXPECT_EQ(pf_aide_page(), aide + "/a.html");
    // F1 on a command while the window is open: its page, and back leads
    // to the page shown before.
    PfAideContexte(f, 1006);
    // The page is added to the history as if a link had been followed: after a.html comes
    // 1006.html, so back returns to a.html.
    EXPECT_EQ(pf_aide_page(), aide + "/1006.html");
    bouton("precedent")->click();
    EXPECT_EQ(pf_aide_page(), aide + "/a.html");
    bouton("sommaire")->click();
    EXPECT_EQ(pf_aide_page(), aide + "/index.html");

    // Escape where the keyboard is, in the page, closes the window.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to the page widget, which would normally receive it, and not to the window.
    // sendEvent runs the handlers before it returns, so the event can live on the stack.
    QApplication::sendEvent(navigateur, &echap);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(pf_aide_page(), "");
    // "Fermer" too.
    PfAideIndex(f);
    // The same widget must be shown again, so Escape has to hide the window without deleting it;
    // the button lookup below also depends on that.
    EXPECT_TRUE(fenetre->isVisible());
    bouton("fermer")->click();
    EXPECT_EQ(pf_aide_page(), "");
    // Closing the help when it is already closed must do nothing and report no error, since the
    // fixture's TearDown closes it once more.
    PfAideFermer();
    EXPECT_TRUE(nouvelles_erreurs().empty());
}

}  // namespace
