// The menu "E&xercices" on the real main window, chosen as a user chooses
// it, its dialogs answered by the test driver: a random question with its
// hint, second try and worked answer; a sheet worked through, its results
// file written, read back and shown beside the right answers; a damaged
// sheet refused with its line; the exam mode (no hint, one try, a changed
// results file seen).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "NATURES.h"
#include "REPRESEN.h"
#include "natures_essai.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

// Control numbers of the EXERCICE dialog alone: 101 is also the list of kinds in EXERCICEGENRE and
// the list of rows in RESULTATSEXERCICES, so a number has meaning only with its dialog.
constexpr int ID_ENONCE = 101, ID_REPONSE = 102, ID_PROGRES = 100;

// Expected texts are fetched by number from the program's own strings, so rewording a message does
// not break the comparisons; changing its number does.
std::string chaine_no(int numero) {
    char t[1024];
    PfChargerChaine(numero, t, sizeof t);
    return t;
}

// Binary mode keeps the line ends and UTF-8 bytes as written. A file that cannot be opened gives
// an empty string, so the failure appears in the caller's parse.
std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
// The stream is closed when the function returns, so the program can open the complete file right
// after the call.
void ecrire(const fs::path& p, const std::string& t) {
    std::ofstream f(p, std::ios::binary);
    f << t;
}

// The handler that was installed before the test, kept so that the wrapper can call it and
// TearDown can put it back.
GestionnaireMenu g_exercices = nullptr;
// Set by the wrapper when the handler has returned; Choisir clears it and waits on it.
bool g_fini = false;
// The handler runs its dialogs and boxes before it returns, so the flag goes up after the last of
// them and not when the menu item is merely received.
void ExercicesSurveilles(PfParam w) {
    g_exercices(w);
    g_fini = true;
}

// Each test queues its answers first (file, boxes, dialogs), then calls Choisir, which runs the
// whole command; what was shown is then read from the journal. The order matters, since the
// dialogs open and close inside Choisir.
class MenuExercices : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        // The error list may already hold entries, so TearDown compares its length with this one
        // and does not require it to be empty.
        erreurs_avant = PfTestErreurs().size();
        // The call returns the handler it replaces; without keeping it, the wrapper would have
        // nothing to call.
        g_exercices = RemplacerGestionnaire(MENU_EXERCICES, ExercicesSurveilles);
        ASSERT_NE(g_exercices, nullptr);
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        dossier = fs::temp_directory_path() / ("vitrane_exercices_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        // The sheets name CUIVRE.TXT without a path, so the structure has to lie in the same
        // folder as the sheet.
        fs::copy_file(fs::path(VITRANE_DONNEES) / "exemples" / "CUIVRE.TXT", dossier / "CUIVRE.TXT",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (g_exercices) RemplacerGestionnaire(MENU_EXERCICES, g_exercices);
        // The text after << is evaluated on a failure, so back() is not called on an empty list
        // when nothing was reported.
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
        std::error_code err;
        // With an error_code, a folder that cannot be removed does not throw and does not fail the
        // test.
        fs::remove_all(dossier, err);
    }
    // Works for items that go through the MENU_EXERCICES handler: another command never sets
    // g_fini and would run into the time limit. A failed ASSERT here leaves this helper, not the
    // test that called it.
    void Choisir(int id) {
        g_fini = false;
        PfTestChoisirMenu(hwnd, id);
        ASSERT_TRUE(PfTestAttendre([] { return g_fini; }, 20000)) << id;
        Pomper();
    }
    // One motif atom on a face-centred cubic lattice of edge 3.615: four atoms per cell and d(1 1
    // 1) = 3.615 / √3 = 2.087, the values the tests below answer with.
    void Cuivre() {
        StructureDeMotif(RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, {{0, 0, 0, 1.28f, "Cu"}});
        InitLeMenu(0);
        Pomper();
    }
    // Texts of the boxes in the order they appeared since the journal was last emptied, so an
    // index tells at which step a box came up.
    std::vector<std::string> Boites() {
        std::vector<std::string> r;
        for (const PfBoiteJournal& b : PfTestJournal()) r.push_back(b.texte);
        return r;
    }
    // A part of the text is enough, since a box may join several messages.
    static bool Contient(const std::vector<std::string>& v, const std::string& t) {
        for (const std::string& s : v)
            if (s.find(t) != std::string::npos) return true;
        return false;
    }
    // 1 when the item is greyed, 0 when it can be chosen.
    int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }
    fs::path dossier;
    size_t erreurs_avant = 0;
};

TEST_F(MenuExercices, ARandomPlaneIsDrawnAMultipleOfItsIndicesIsRightAfterAHint) {
    EXPECT_EQ(Grise(1901), 1);  // no structure yet
    Cuivre();
    ASSERT_EQ(Grise(1901), 0);
    PfTestViderJournal();
    // The kinds begin one row down in the list, hence 1 + the kind.
    PfTestRepondreDialogue("EXERCICEGENRE", {PfTestListe(101, 1 + EX_PLAN), PfTestClic(1)});
    // Three answers, three boxes: the first is not a triple of numbers and costs nothing, "0 0 0"
    // can be read but names no plane and uses the first try, and the last is right on the second.
    PfTestRepondreDialogue("EXERCICE", {
        // Unreadable: said, and no try is counted.
        PfTestTexte(ID_REPONSE, "le plan gris"), PfTestClic(1),
        PfTestTexte(ID_REPONSE, "0 0 0"), PfTestClic(1),
        // The drawn plane's indices, doubled and turned: the same plane.
        PfTestFonction([](HFEN dlg) {
            // The indices are read inside the dialog because the question is drawn at random
            // during Choisir; read earlier, h, k and l would be those of a previous plane. A drawn
            // (1 1 0) is answered as (-2 -2 0).
            char t[64];
            std::snprintf(t, sizeof t, "(%d %d %d)", -2 * h, -2 * k, -2 * l);
            PfDefinirTexteControle(dlg, ID_REPONSE, t);
        }),
        PfTestClic(1)});
    Choisir(1901);
    // The question's plane is drawn as the plane command draws it.
    EXPECT_EQ(drap_plan, 1);
    EXPECT_GE(nb_inter_axe, 3);
    const std::vector<std::string> b = Boites();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NE(b[0].find("le plan gris"), std::string::npos);
    // The first wrong answer gives the refusal and, on the next line, the hint holding the method
    // for planes.
    EXPECT_EQ(b[1], chaine_no(3773) + "\n" + FormaterMessage(3751, chaine_no(3752).c_str()));
    EXPECT_EQ(b[2], chaine_no(3772));
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1603), 0);  // the plane can be erased as any plane
}

TEST_F(MenuExercices, TwoWrongAnswersShowTheAnswerAndHowItIsFound) {
    Cuivre();
    PfTestViderJournal();
    // Filled by the dialog's function through references and used after Choisir to compute the
    // expected distance.
    int hh = 0, kk = 0, ll = 0;
    PfTestRepondreDialogue("EXERCICEGENRE", {PfTestListe(101, 1 + EX_DHKL), PfTestClic(1)});
    // The random indices are taken from the statement the user sees. Both answers are wrong
    // whatever was drawn: h² + k² + l² is at least 1, so no d in this cell exceeds 3.615.
    PfTestRepondreDialogue("EXERCICE", {PfTestFonction([&](HFEN dlg) {
                                            char t[600];
                                            PfTexteControle(dlg, ID_ENONCE, t, sizeof t);
                                            const char* p = std::strstr(t, "d(");
                                            // A failed ASSERT leaves this function only; the
                                            // dialog's remaining actions are separate entries of
                                            // the list.
                                            ASSERT_NE(p, nullptr) << t;
                                            ASSERT_EQ(std::sscanf(p, "d(%d %d %d)", &hh, &kk, &ll), 3);
                                        }),
                                        PfTestTexte(ID_REPONSE, "100"), PfTestClic(1), PfTestTexte(ID_REPONSE, "99,5 Å"),
                                        PfTestClic(1)});
    Choisir(1901);
    // d(hkl) of the cubic cell, written here: a / sqrt(h² + k² + l²).
    const double d = 3.615 / std::sqrt(double(hh * hh + kk * kk + ll * ll));
    char valeur[32];
    // Three decimals, as the program shows a length: (1 1 1) gives 2.087 and (2 0 0) gives 1.808.
    std::snprintf(valeur, sizeof valeur, "%.3f", d);
    const std::vector<std::string> b = Boites();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], chaine_no(3773) + "\n" + FormaterMessage(3751, chaine_no(3754).c_str()));
    // rfind with position 0 tests the beginning of the text. The second box opens with the message
    // of the worked answer, then must hold the value with its unit and the method for a cubic
    // lattice.
    EXPECT_EQ(b[1].rfind(chaine_no(3774), 0), 0u) << b[1];
    EXPECT_NE(b[1].find(std::string(valeur) + " Å"), std::string::npos) << b[1] << " " << valeur;
    EXPECT_NE(b[1].find(chaine_no(3754)), std::string::npos);
}

// The node atom at a reduced position (0 when none).
int Noeud(float x, float y, float z) {
    // Atoms are numbered from 1, which leaves 0 free for "none". Exact comparison suits the
    // coordinates asked for here, 0 and 1, which a float holds exactly; a value such as 0.333
    // would need a tolerance.
    for (int i = 1; i <= NB_NOEUDS; ++i)
        if (atom[i].xr == x && atom[i].yr == y && atom[i].zr == z) return i;
    return 0;
}

// Two wrong answers are given each time because the marks belong to the worked answer, which comes
// after the second.
TEST_F(MenuExercices, TheWorkedAnswerMarksThePlanesIntersectionsAndTheCountedAtoms) {
    Cuivre();
    PfTestRepondreDialogue("EXERCICEGENRE", {PfTestListe(101, 1 + EX_PLAN), PfTestClic(1)});
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "0 0 0"), PfTestClic(1), PfTestTexte(ID_REPONSE, "0 0 0"),
                                        PfTestClic(1)});
    Choisir(1901);
    ASSERT_EQ(drap_plan, 1);
    // The view is a rotation: a reduced point's pixel is that of the origin
    // node plus x, y, z times those of the edges, read on the node atoms.
    const int o = Noeud(0, 0, 0), ea = Noeud(1, 0, 0), eb = Noeud(0, 1, 0), ec = Noeud(0, 0, 1);
    ASSERT_TRUE(o && ea && eb && ec);
    const int ind[3] = {h, k, l};
    const int aretes[3] = {ea, eb, ec};
    HSURF s = PfSurfaceFenetre(hwnddraw);
    ASSERT_NE(s, nullptr);
    int marques = 0;
    for (int axe = 0; axe < 3; ++axe) {
        // A zero index means the plane is parallel to this axis: there is no intersection to look
        // for, and the division below would be by zero.
        if (ind[axe] == 0) continue;
        // The plane h x + k y + l z = t cuts an axis at t / index: with t = 1 and index 2, halfway
        // along the edge.
        const double f = (double)t / ind[axe];
        const double x = XFenetre(o) + f * (XFenetre(aretes[axe]) - XFenetre(o));
        const double y = YFenetre(o) + f * (YFenetre(aretes[axe]) - YFenetre(o));
        const PfCouleur p = PfLirePixel(s, (int)std::lround(x), (int)std::lround(y));
        EXPECT_EQ(p, PF_RGB(255, 0, 0)) << "axis " << axe << " at " << x << ", " << y;
        ++marques;
    }
    PfLibererSurface(hwnddraw, s);
    // Keeps the loop from passing without having checked a single pixel.
    EXPECT_GE(marques, 1);

    // Atoms per cell: the counted atoms are marked as a designation marks them.
    PfTestRepondreDialogue("EXERCICEGENRE", {PfTestListe(101, 1 + EX_ATOMES_MAILLE), PfTestClic(1)});
    // Copper has 4 atoms per cell, so 9 is refused twice and the marks are drawn.
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "9"), PfTestClic(1), PfTestTexte(ID_REPONSE, "9"),
                                        PfTestClic(1)});
    Choisir(1901);
    // The surface is taken again after the second question, since the earlier one was released and
    // shows the earlier drawing.
    s = PfSurfaceFenetre(hwnddraw);
    const PfCouleur centre = PfLirePixel(s, XFenetre(o), YFenetre(o));
    PfLibererSurface(hwnddraw, s);
    // The three channels together stay under 100 out of 765, so the centre of the origin atom is
    // nearly black, far from the copper-coloured or red pixels a sum could give.
    EXPECT_EQ(PF_ROUGE(centre) + PF_VERT(centre) + PF_BLEU(centre) < 100, true) << std::hex << centre;
}

// A format for snprintf: its one %s receives oui or non, and a literal percent sign would have to
// be doubled. The points are 2, 3 and, where none is given, 1, so 6 in all. The plane 2 2 2 2 is
// the same as 1 1 1 1.
const char FEUILLE[] =
    "# Une feuille d'essai\n"
    "titre : Essai\n"
    "examen : %s\n"
    "structure : CUIVRE.TXT\n"
    "question : atomes_maille ; points 2\n"
    "question : plan 2 2 2 2 ; points 3 ; texte Le plan gris.\n"
    "question : dhkl 1 1 1\n";

std::string Feuille(bool examen) {
    char t[1000];
    std::snprintf(t, sizeof t, FEUILLE, examen ? "oui" : "non");
    return t;
}

TEST_F(MenuExercices, ASheetIsWorkedThroughItsResultsSavedReadBackAndShownBesideTheRightAnswers) {
    Cuivre();
    ecrire(dossier / "essai.txt", Feuille(false));
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "essai.txt").string());
    PfTestRepondreBoite(PF_IDOUI);  // the structure shown may go
    std::string progres1, enonce2;
    // One queued reply serves one opening of the dialog, and there is one opening per question;
    // several tries therefore stand in the same list. The progress text is read before the answer
    // changes the score.
    PfTestRepondreDialogue("EXERCICE", {PfTestFonction([&](HFEN dlg) {
                                            char t[400];
                                            PfTexteControle(dlg, ID_PROGRES, t, sizeof t);
                                            progres1 = t;
                                        }),
                                        PfTestTexte(ID_REPONSE, "4"), PfTestClic(1)});
    PfTestRepondreDialogue("EXERCICE", {PfTestFonction([&](HFEN dlg) {
                                            char t[600];
                                            PfTexteControle(dlg, ID_ENONCE, t, sizeof t);
                                            enonce2 = t;
                                        }),
                                        PfTestTexte(ID_REPONSE, "1 1 1"), PfTestClic(1)});
    // The right value is 2.087, so both tries fail and the question earns nothing.
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "5"), PfTestClic(1), PfTestTexte(ID_REPONSE, "5"),
                                        PfTestClic(1)});
    Choisir(1902);
    // Title, question 1 of 3, then 0 points out of 6.
    EXPECT_EQ(progres1, FormaterMessage(3781, "Essai", 1, 3, 0, 6));
    EXPECT_EQ(enonce2.rfind("Le plan gris.\n", 0), 0u) << enonce2;
    EXPECT_EQ(std::string(Libelle), "CUIVRE.TXT");  // the sheet's structure, beside it
    std::vector<std::string> b = Boites();
    ASSERT_GE(b.size(), 4u);
    // 2 + 3 + 0 points out of 6. The time spent varies from run to run, so the comparison stops
    // before ", en", where it begins.
    const std::string fin = FormaterMessage(3783, 5, 6, 0u, 0u);
    EXPECT_EQ(b.back().rfind(fin.substr(0, fin.find(", en")), 0), 0u) << b.back();
    EXPECT_EQ(Grise(1903), 0);
    EXPECT_EQ(Grise(1905), 1);  // not an exam sheet
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1905), 0);

    // Saved, and read back as the teacher's program reads it.
    PfTestRepondreFichier((dossier / "essai_reponses.txt").string());
    Choisir(1903);
    Resultats r;
    int ligne = 0;
    // The saved text goes through the parser, which checks that writing and reading agree and not
    // just that a file appeared.
    ASSERT_EQ(LireResultats(lire(dossier / "essai_reponses.txt"), &r, &ligne), 1) << ligne;
    EXPECT_EQ(r.feuille, "essai.txt");
    EXPECT_EQ(r.score, 5);
    EXPECT_EQ(r.total, 6);
    ASSERT_EQ(r.reponses.size(), 3u);
    EXPECT_EQ(r.reponses[0].saisies, std::vector<std::string>{"4"});
    EXPECT_EQ(r.reponses[1].juste, 1);
    // Both tries are kept, in order. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(r.reponses[2].saisies, (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(r.reponses[2].juste, 0);
    EXPECT_FALSE(r.somme_presente);

    // Opened beside the right answers, computed again on the structure.
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "essai_reponses.txt").string());
    PfTestRepondreBoite(PF_IDOUI);
    std::vector<std::string> lignes;
    // The rows have to be copied while the dialog is open, because the list goes with it when it
    // closes.
    PfTestRepondreDialogue("RESULTATSEXERCICES", {PfTestFonction([&](HFEN dlg) {
                                                      char t[400];
                                                      for (int i = 0; i < PfListeNombre(dlg, 101); ++i) {
                                                          PfListeTexte(dlg, 101, i, t, sizeof t);
                                                          lignes.push_back(t);
                                                      }
                                                  }),
                                                  PfTestClic(1)});
    Choisir(1904);
    ASSERT_EQ(lignes.size(), 3u);
    char d[32];
    std::snprintf(d, sizeof d, "%.3f", 3.615 / std::sqrt(3.0));
    EXPECT_NE(lignes[0].find("2/2"), std::string::npos) << lignes[0];
    // The answer typed was "1 1 1"; the form with parentheses is the one the program gives for the
    // right answer, reduced from the sheet's 2 2 2.
    EXPECT_NE(lignes[1].find("(1 1 1)"), std::string::npos) << lignes[1];
    EXPECT_NE(lignes[2].find("5 / 5"), std::string::npos) << lignes[2];
    EXPECT_NE(lignes[2].find(d), std::string::npos) << lignes[2];
    EXPECT_NE(lignes[2].find("0/1"), std::string::npos) << lignes[2];
    // The warning about a changed file must stay away: this sheet is not an exam and its results
    // carry no checksum.
    EXPECT_FALSE(Contient(Boites(), chaine_no(3795)));
}

TEST_F(MenuExercices, ADamagedSheetIsRefusedWithItsLineAndTheStructureShownComesBack) {
    Cuivre();
    struct Cas {
        std::string texte;
        int ligne;
        std::string raison;
        bool lue;  // read whole: the structure shown may go, then its structures are read
    };
    const std::string debut = "titre : Essai\nstructure : CUIVRE.TXT\n";
    const Cas cas[] = {
        {debut + "question : atomes_maille\nquestion : plan 1 1\n", 4, FormaterMessage(3788, "plan h k l t"), false},
        // Found when the sheet's structure is read: no atom at that place.
        {debut + "question : atomes_maille\n\nquestion : coordinence 0,25 0,25 0,25\n", 5, chaine_no(3791), true},
        {debut + "question : plan 1 1 1 9\n", 3, chaine_no(3792), true},
        {"titre : Essai\nstructure : ABSENT.TXT\nquestion : compacite\n", 3, FormaterMessage(3789, "ABSENT.TXT"), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        ecrire(dossier / "abimee.txt", c.texte);
        PfTestViderJournal();
        // Comparing this count after the refusal shows that no dialog, and so no question, was
        // opened.
        const size_t dialogues = PfTestDialoguesOuverts().size();
        MenusExercices();  // the items of the answers kept by the program from an earlier test
        const int enregistrer = Grise(1903);
        // The structure shown has changes of its own; the user lets it go
        // without saving them (Non), then the sheet is refused.
        MarquerModifiee();
        // Taken once the structure is marked as changed and before the command, as the state the
        // refusal must give back.
        const std::string avant = TexteEnregistrable(), libelle = Libelle;
        PfTestRepondreFichier((dossier / "abimee.txt").string());
        // The question about the unsaved changes comes after the sheet has been read whole; a
        // sheet refused while being read asks nothing, so no reply is queued for it.
        if (c.lue) PfTestRepondreBoite(PF_IDNON);
        Choisir(1902);
        // It is given back as it was, its changes still unsaved.
        EXPECT_EQ(TexteEnregistrable(), avant);
        EXPECT_EQ(std::string(Libelle), libelle);
        EXPECT_EQ(StructureModifiee(), 1);
        EXPECT_EQ(drap_saisie, 1);
        EXPECT_EQ(PfTestDialoguesOuverts().size(), dialogues);
        EXPECT_TRUE(Contient(Boites(), FormaterMessage(3785, "abimee.txt", c.ligne, c.raison.c_str()))) << Boites().back();
        // No sheet was opened: the answers that can be saved are those of before.
        EXPECT_EQ(Grise(1903), enregistrer);
    }
}

// No structure is shown at the start, so opening the sheet raises no question about replacing one.
// Each dialog gets a single answer: the exam mode goes on to the next question after it, right or
// wrong.
TEST_F(MenuExercices, ExamModeGivesNoHintOneTryAndAChangedResultsFileIsSeen) {
    ecrire(dossier / "examen.txt", Feuille(true));
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "examen.txt").string());
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "8"), PfTestClic(1)});
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "1 1 0"), PfTestClic(1)});
    // The one right answer, worth 1 point: 3.615 / √3 = 2.0871, within the tolerance.
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "2,087"), PfTestClic(1)});
    Choisir(1902);
    const std::vector<std::string> b = Boites();
    ASSERT_EQ(b.size(), 4u);
    // The same message follows the two wrong answers and the right one, so the boxes do not tell
    // the pupil which is which.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b[(size_t)i], chaine_no(3779));
    EXPECT_EQ(b[3], chaine_no(3784));
    EXPECT_FALSE(Contient(b, "Indice"));
    EXPECT_EQ(PfMenuCoche(PfMenuFenetre(hwnd), 1905), 1);
    EXPECT_EQ(Grise(1905), 0);
    PfTestViderJournal();
    // While the exam is on, its own item stays available and answers with a message.
    Choisir(1905);
    EXPECT_EQ(Boites(), std::vector<std::string>{chaine_no(3797)});

    PfTestRepondreFichier((dossier / "examen_reponses.txt").string());
    Choisir(1903);
    const std::string texte = lire(dossier / "examen_reponses.txt");
    Resultats r;
    int ligne = 0;
    ASSERT_EQ(LireResultats(texte, &r, &ligne), 1);
    EXPECT_TRUE(r.somme_presente && r.somme_juste);
    EXPECT_EQ(r.score, 1);
    ASSERT_EQ(r.reponses.size(), 3u);
    for (const ReponseEleve& e : r.reponses) EXPECT_EQ(e.saisies.size(), 1u);

    // The file as the program wrote it opens without a warning ...
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "examen_reponses.txt").string());
    PfTestRepondreBoite(PF_IDOUI);
    PfTestRepondreDialogue("RESULTATSEXERCICES", {PfTestClic(1)});
    Choisir(1904);
    EXPECT_FALSE(Contient(Boites(), chaine_no(3795)));
    // ... one changed by hand is seen.
    std::string change = texte;
    // The first question, worth 2 points. The replacement keeps the layout and the sums plausible,
    // so the file still parses and the checksum alone gives the change away.
    const std::string faux = "résultat : faux\npoints : 0 / 2";
    ASSERT_NE(change.find(faux), std::string::npos) << change;
    change.replace(change.find(faux), faux.size(), "résultat : juste\npoints : 2 / 2");
    ecrire(dossier / "examen_reponses.txt", change);
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "examen_reponses.txt").string());
    PfTestRepondreBoite(PF_IDOK);   // the warning, first
    PfTestRepondreBoite(PF_IDOUI);
    PfTestRepondreDialogue("RESULTATSEXERCICES", {PfTestClic(1)});
    Choisir(1904);
    EXPECT_TRUE(Contient(Boites(), chaine_no(3795)));
}

TEST_F(MenuExercices, ASheetNamesACifFileBesideIt) {
    fs::copy_file(fs::path(VITRANE_SOURCE_DIR) / "tests" / "donnees" / "cif" / "halite.cif", dossier / "halite.cif",
                  fs::copy_options::overwrite_existing);
    // The delivered atom-type database, as the import finds it.
    BaseLivreeDansDossier(dossier / "donnees");
    ecrire(dossier / "cif.txt", "titre : Sel\nstructure : halite.cif\nquestion : atomes_maille\nquestion : groupe\n");
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "cif.txt").string());
    // The box asking to replace a structure comes when one is present; the reply is queued under
    // the same condition.
    if (drap_saisie) PfTestRepondreBoite(PF_IDOUI);
    // Halite has four Na and four Cl per cell, hence 8.
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "8"), PfTestClic(1)});
    PfTestRepondreDialogue("EXERCICE", {PfTestTexte(ID_REPONSE, "Fm-3m"), PfTestClic(1)});
    Choisir(1902);
    const std::vector<std::string> b = Boites();
    ASSERT_FALSE(b.empty());
    // Both answers accepted at the first try; at one point each, the closing text reads 2 out of
    // 2.
    EXPECT_EQ(std::count(b.begin(), b.end(), chaine_no(3772)), 2) << b.back();
    EXPECT_EQ(b.back().rfind("Feuille terminée : 2 points sur 2", 0), 0u) << b.back();
    NatDossiersEssai(nullptr, nullptr);
}

TEST_F(MenuExercices, TheSampleSheetsOpenOnTheSamples) {
    for (const char* nom : {"CUIVRE_NACL.txt", "MAGNESIUM_RUTILE.txt"}) {
        SCOPED_TRACE(nom);
        PfTestViderJournal();
        PfTestRepondreFichier((fs::path(VITRANE_DONNEES) / "exemples" / "feuilles" / nom).string());
        if (drap_saisie) PfTestRepondreBoite(PF_IDOUI);
        // Every question was checked on its structure before the first is asked.
        PfTestRepondreDialogue("EXERCICE", {PfTestClic(3)});
        Choisir(1902);
        const std::vector<std::string> b = Boites();
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.back().rfind("Feuille terminée : 0 points sur", 0), 0u) << b.back();
    }
}

}  // namespace

// Questions may place atoms outside the cell from 0 to 1 when the saved structure displays several
// cells; the positions are looked up in that block.
TEST_F(MenuExercices, ASheetNamesAtomsOfTheLargeBlockItsStructureIsSavedIn) {
    // Copper saved in 3 x 3 x 3 cells: atoms from -1 to 2 along each axis.
    Cuivre();
    ActiverOptions();
    PfTestRepondreDialogue("MAILLES", {PfTestTexte(1431, "3"), PfTestTexte(1432, "3"), PfTestTexte(1433, "3"),
                                       PfTestClic(PF_IDOK)});
    // The number of cells is not an item of the exercises' handler, so it needs this wait and not
    // Choisir.
    ASSERT_TRUE(ChoisirEtAttendre(1430));
    ecrire(dossier / "CUIVRE3.TXT", TexteEnregistrable());
    // The atom at 2, 1.5, 0.5 lies on the outer face of the block, where some neighbours are not
    // displayed; the expected count is still that of the whole crystal.
    ecrire(dossier / "bloc.txt",
           "titre : Bloc\nstructure : CUIVRE3.TXT\nquestion : distance -1 -1 -1 2 2 2\n"
           "question : coordinence 2 1,5 0,5\nquestion : angle -1 0 0 0 0 0 0,5 0,5 0\n");
    PfTestViderJournal();
    PfTestRepondreFichier((dossier / "bloc.txt").string());
    PfTestRepondreBoite(PF_IDNON);  // the changed structure shown is not saved
    // The body diagonal of 3 x 3 x 3 cells, the twelve first neighbours, and
    // the angle between -a and the face diagonal.
    const double diagonale = 3.0 * std::sqrt(3.0) * 3.615;
    char distance[40];
    std::snprintf(distance, sizeof distance, "%.3f", diagonale);
    std::vector<std::string> enonces;
    // One function put in the three dialogs; it adds each statement to the same vector, whose size
    // then shows that the three questions were asked.
    auto enonce = PfTestFonction([&](HFEN dlg) {
        char t[600];
        PfTexteControle(dlg, ID_ENONCE, t, sizeof t);
        enonces.push_back(t);
    });
    PfTestRepondreDialogue("EXERCICE", {enonce, PfTestTexte(ID_REPONSE, distance), PfTestClic(1)});
    PfTestRepondreDialogue("EXERCICE", {enonce, PfTestTexte(ID_REPONSE, "12"), PfTestClic(1)});
    // Between -a and (a + b) / 2 the cosine is -1 / √2, which makes 135 degrees.
    PfTestRepondreDialogue("EXERCICE", {enonce, PfTestTexte(ID_REPONSE, "135"), PfTestClic(1)});
    Choisir(1902);
    const std::vector<std::string> b = Boites();
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(enonces.size(), 3u);
    EXPECT_EQ(std::count(b.begin(), b.end(), chaine_no(3772)), 3) << b.back();
    EXPECT_EQ(b.back().rfind("Feuille terminée : 3 points sur 3", 0), 0u) << b.back();
    EXPECT_EQ(std::string(Libelle), "CUIVRE3.TXT");
}
