// Test driver of the platform layer: answers message boxes and dialogs
// that the program opens, posts input, and keeps a journal of the message
// boxes shown. Used only by the tests (and harmless in the program: with no
// queued answer, boxes and dialogs wait for the user as usual).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plateforme.h"

// Starts the platform for a test program (offscreen when no display is
// set), with the program's resources. Call once, first in main().
void PfTestDemarrer(int argc, char** argv);
// The language of the texts from now on (PF_LANGUE_FRANCAIS, the test
// programs' language at start, or PF_LANGUE_ANGLAIS): menus, dialogs and
// strings made after the call show it.
void PfTestLangue(int langue);

// ---- message boxes
struct PfBoiteJournal {
    std::string texte, titre;
    int style;      // PF_MB_* as passed
    int reponse;    // button that closed it
};
// The next message box is answered with `bouton` (PF_IDOK, PF_IDOUI, ...).
void PfTestRepondreBoite(int bouton);
// Boxes with no queued answer: answered at once with this button when
// nonzero (default PF_IDOK), so that a test never hangs; 0 waits for a user.
void PfTestReponseParDefaut(int bouton);
// `f` runs when the next message box opens, before it is answered: the test
// sees the state the box is shown in.
void PfTestALaBoite(std::function<void()> f);
const std::vector<PfBoiteJournal>& PfTestJournal();
void PfTestViderJournal();

// ---- dialogs
// One step of a scripted answer to a dialog, run after its opening.
struct PfEtapeTest {
    enum Genre { TEXTE, CLIC, COCHE, LISTE, FONCTION, FIN, FRAPPE } genre;
    int id = 0;                 // control id
    std::string texte;          // TEXTE: typed text (replaces the content)
    int valeur = 0;             // COCHE: state; LISTE: index; FIN: result
    std::function<void(HFEN)> fonction;  // FONCTION: called with the dialog
};
PfEtapeTest PfTestTexte(int id, const std::string& texte);   // types into an edit
// Types `texte` key by key into an edit, as the keyboard does: each key
// goes where the caret is and replaces what is selected at that moment.
PfEtapeTest PfTestFrappe(int id, const std::string& texte);
PfEtapeTest PfTestClic(int id);                              // presses a button
PfEtapeTest PfTestCoche(int id, int etat);
PfEtapeTest PfTestListe(int id, int index);                  // selects a list item
PfEtapeTest PfTestFonction(std::function<void(HFEN)> f);
PfEtapeTest PfTestFin(int resultat);                         // ends the dialog
// The next dialog opened (modal or modeless) runs these steps in order.
// `modele` may name the template expected ("" for any); a mismatch fails
// the test through PfTestErreurs.
void PfTestRepondreDialogue(const std::string& modele, std::vector<PfEtapeTest> etapes);
// Runs these steps now on an open dialog (a modeless one the program keeps
// open), in order, as a script runs them after an opening.
void PfTestEtapes(HFEN dlg, std::vector<PfEtapeTest> etapes);
// Names of the templates opened so far, in order.
const std::vector<std::string>& PfTestDialoguesOuverts();
// Problems the driver met (a dialog step naming a missing control, ...).
const std::vector<std::string>& PfTestErreurs();

// ---- input
// Posts input to a window as the user would produce it (queued, in order).
void PfTestPosterClicGauche(HFEN fen, int x, int y, int ctrl = 0);
void PfTestPosterClicDroit(HFEN fen, int x, int y);
void PfTestPosterTouche(HFEN fen, int touche, int ctrl = 0);  // ctrl: with Ctrl held
void PfTestPosterSouris(HFEN fen, int x, int y);
// A left double click: press, release, second press, release.
void PfTestPosterDoubleClic(HFEN fen, int x, int y);
// The cursor leaves the window.
void PfTestPosterSortie(HFEN fen);
// A double click on row `ligne` of table `id` of a dialog, over its first cell.
void PfTestDoubleClicTableau(HFEN dlg, int id, int ligne);
// Delivers a scroll notification as the bar itself would.
void PfTestDefiler(HFEN fen, int barre, int code, int position);
// The thumb of a window's own bar (PF_BARRE_H or PF_BARRE_V) dragged with
// the mouse, as a user turns the view: the press on the thumb's middle, each
// move of the pressed mouse by `pixels` along the bar, the release; each
// posted to the bar's widget and delivered through the event loop.
// PfTestGlisserPoignee runs the loop until the client area of `peinte` has
// been painted again (its paint has returned, with the rest of the
// toolkit's paint of that pass) or `ms` elapse; false when no paint came.
bool PfTestSaisirPoignee(HFEN fen, int barre);
bool PfTestGlisserPoignee(int pixels, HFEN peinte, int ms = 2000);
void PfTestLacherPoignee();
// Chooses a menu item as the user would (the command goes through the queue).
void PfTestChoisirMenu(HFEN fen, int id);
// F1 over the highlighted menu item `id`.
void PfTestF1SurMenu(HFEN fen, int id);
// Opens the menu holding item `id` with that item highlighted and presses
// `touche` in it. With relacher false the key's release never arrives, as
// happens when a modal box takes the keyboard before the user lets go.
void PfTestToucheSurMenu(HFEN fen, int id, int touche, bool relacher = true);

// ---- files, memory and printer
// The n-th next whole-file write (PfEcrireFichierEntier) fails, the file left
// as it was (0: none).
void PfTestEchecEcriture(int n);
// The n-th next whole-file write finds its folder taking no new file, as a
// folder without write permission does for a user (0: none).
void PfTestDossierFerme(int n);
// The n-th next allocation of global memory (PfAllouer) fails (0: none).
void PfTestEchecAllocation(int n);
// The next open / save dialog answers with this path ("" cancels); a
// nonzero `filtre` is the 1-based file type chosen in it. A full path that
// is no UTF-8 (a name in Latin-1 bytes) reaches the program as those bytes,
// as the system names the file.
void PfTestRepondreFichier(const std::string& chemin, int filtre = 0);
// The folder the last file dialog started in, and the folder it offered
// beside the user's places (empty: none).
const std::string& PfTestDossierDialogueFichier();
const std::string& PfTestRaccourciDialogueFichier();
// The next print dialog gives a PDF file as the printer ("" cancels).
void PfTestImprimanteFichier(const std::string& chemin_pdf);
// The next print dialog finds no printer.
void PfTestSansImprimante();
// The next printer setup dialog is answered: 1 landscape, 0 portrait, -1
// cancelled.
void PfTestRepondreConfiguration(int paysage);
// The next print job fails at this step (the call returns 0).
enum : int { PF_TEST_DEBUT_DOCUMENT = 1, PF_TEST_DEBUT_PAGE, PF_TEST_FIN_PAGE, PF_TEST_FIN_DOCUMENT };
void PfTestEchecImpression(int etape);
// How many printers were released with a document started and not ended
// (PfDebutDocument without its PfFinDocument), since the start.
int PfTestDocumentsNonTermines();
// The next clipboard call fails.
void PfTestEchecPressePapier();
// The text on the clipboard ("" when it holds none).
std::string PfTestTextePressePapier();
// The next picture file (PfCreerSurfaceVectorielle or PfOctetsImage) fails,
// as when memory runs out.
void PfTestEchecImage();
// PfDossierProgramme answers this folder instead of the program's own (null
// or "": the program's own again), so that a test finds its data (samples,
// help pages) in a folder of its own and never writes beside the program.
void PfTestDossierProgramme(const char* dossier);
// Help pages asked for (context numbers; 0 for the index), in order.
const std::vector<int>& PfTestAidesOuvertes();

// ---- drawing
// A memory surface on which every shape is drawn by the toolkit's own
// painter, as on a printer page (the plain drawing the benchmarks compare
// with). Destroyed with PfDetruireSurface.
HSURF PfTestSurfacePeintre(int largeur, int hauteur);
// While set, every shape is rasterised one primitive at a time as it always
// was (no stamp, no combined pass): the reference that the fast drawing must
// match pixel for pixel. PfSurfaceEnPixels answers 0 meanwhile.
void PfTestDessinReference(int actif);
// What the window's client area shows on the screen, as its painting puts it
// there (row after row; l x h pixels). False for an unknown window.
bool PfTestPixelsAffiches(HFEN fen, std::vector<PfCouleur>& pixels, int* l, int* h);

// What the window system shows of the window's client area: the pixels the
// toolkit's paints put on the screen (a paint that left part of the window
// out leaves there what an earlier one put), row after row. False when the
// screen cannot be read.
bool PfTestPixelsEcran(HFEN fen, std::vector<PfCouleur>& pixels, int* l, int* h);

// Runs the event loop until `condition` holds or `ms` elapse. Returns the condition.
bool PfTestAttendre(std::function<bool()> condition, int ms = 2000);
