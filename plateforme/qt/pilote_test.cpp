// Test driver: answers message boxes, dialogs, file and print dialogs,
// posts input as a user would, and keeps a journal of what was shown.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <memory>

#include "../pilote_test.h"
#include "fenetres_interne.h"
#include "pilote_interne.h"
#include "surfaces_interne.h"

namespace {

// Lets a test prepare answers, dialog steps and failures ahead of time, which the services then
// fetch through the pf_test_ functions as each box, dialog or print job comes up. The state is
// global and mostly first in, first out, so a test must queue its answers in the order the program
// will ask for them. Most of the fetching functions refuse until this flag is set. Mistakes met on
// the way do not stop the run: they collect in g_erreurs for the test to read.
bool g_actif = false;
// 0 means no default: boxes without a queued answer are then shown, and a modal dialog without a
// script stays open.
int g_reponse_defaut = 0;
std::deque<int> g_reponses_boites;
std::vector<PfBoiteJournal> g_journal;

struct ScriptDialogue {
    std::string modele;
    std::vector<PfEtapeTest> etapes;
};
// One script is taken from the front for each dialog opened while the driver is active, whether or
// not its name matches.
std::deque<ScriptDialogue> g_scripts;
std::vector<std::string> g_dialogues_ouverts;
std::vector<std::string> g_erreurs;

struct ReponseFichier {
    std::string chemin;
    int filtre;
};
std::deque<ReponseFichier> g_reponses_fichiers;
struct ReponseImprimante {
    std::string pdf;
    bool aucune;
};
std::deque<ReponseImprimante> g_imprimantes;
// The print step that must fail, or 0 when no failure is asked for.
int g_echec_impression = 0;
bool g_echec_presse_papier = false;
bool g_echec_image = false;
std::vector<int> g_aides;

// Fills only the three plain fields; the callers that need a text or a function set it afterwards.
PfEtapeTest etape(PfEtapeTest::Genre genre, int id, int valeur) {
    PfEtapeTest e;
    e.genre = genre;
    e.id = id;
    e.valeur = valeur;
    return e;
}

// Buttons of a box style, the first being its default one.
std::vector<int> boutons_du_style(int style) {
    // Only the low four bits choose the set of buttons, so other flags in the style are ignored
    // here. A style that matches no case counts as a box with OK alone.
    switch (style & 0x0F) {
        case PF_MB_OK_ANNULER: return {PF_IDOK, PF_IDANNULER};
        case PF_MB_OUI_NON: return {PF_IDOUI, PF_IDNON};
        case PF_MB_OUI_NON_ANNULER: return {PF_IDOUI, PF_IDNON, PF_IDANNULER};
        default: return {PF_IDOK};
    }
}

}  // namespace

// ------------------------------------------------------------ start
void PfTestDemarrer(int argc, char** argv) {
    // Without a display, windows live on Qt's offscreen platform.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_actif = true;
    g_reponse_defaut = PF_IDOK;
    // The tests read the French texts whatever the system's language.
    PfTestLangue(PF_LANGUE_FRANCAIS);
    // Comes last, so that the start of the program already finds the driver active, OK as the
    // default answer, the texts in French and the platform chosen in the environment.
    PfDemarrer(argc, argv);
}

bool pf_test_actif() { return g_actif; }

// ------------------------------------------------------------ message boxes
void PfTestRepondreBoite(int bouton) { g_reponses_boites.push_back(bouton); }

// Used only when no answer is queued; passing 0 turns the default answers off.
void PfTestReponseParDefaut(int bouton) { g_reponse_defaut = bouton; }

namespace {
// Runs once, at the next box the driver is asked about.
std::function<void()> g_a_la_boite;
}  // namespace

void PfTestALaBoite(std::function<void()> f) { g_a_la_boite = std::move(f); }

// Refers to the live journal: boxes met later appear in it, and PfTestViderJournal empties what
// the caller is looking at.
const std::vector<PfBoiteJournal>& PfTestJournal() { return g_journal; }

void PfTestViderJournal() { g_journal.clear(); }

// Tries the sources in order: the one-time function, then the queued answers, then the default.
// The button is only reported back to the caller; no box exists on the screen.
bool pf_test_reponse_boite(int style, int* reponse) {
    if (!g_actif) return false;
    if (g_a_la_boite) {
        // Taken out and cleared before the call, so that the function may set another one for the
        // next box, or bring up a box itself, without being run again. It runs before the queue is
        // read, so an answer it queues can serve this very box.
        std::function<void()> f = std::move(g_a_la_boite);
        g_a_la_boite = nullptr;
        f();
    }
    std::vector<int> boutons = boutons_du_style(style);
    if (!g_reponses_boites.empty()) {
        int r = g_reponses_boites.front();
        g_reponses_boites.pop_front();
        bool offert = false;
        for (int b : boutons) offert = offert || b == r;
        // A button the box does not have is noted as an error but still returned, and the answer
        // is used up, so the following answers stay in step with their boxes.
        if (!offert)
            pf_test_erreur("réponse " + std::to_string(r) + " donnée à une boîte qui n'a pas ce bouton");
        *reponse = r;
        return true;
    }
    if (g_reponse_defaut == 0) return false;
    // The default answer presses that button when the box has it, and the
    // box's default (first) button otherwise.
    int r = boutons.front();
    // With OK as the default, a Yes/No box has no such button and keeps Yes, its first; an
    // OK/Cancel box gets OK.
    for (int b : boutons)
        if (b == g_reponse_defaut) r = b;
    *reponse = r;
    return true;
}

// Null texts are kept as empty strings. The journal grows even when the driver is not active.
void pf_test_journaliser_boite(const char* texte, const char* titre, int style, int reponse) {
    g_journal.push_back(PfBoiteJournal{texte ? texte : "", titre ? titre : "", style, reponse});
}

// ------------------------------------------------------------ dialogs
PfEtapeTest PfTestTexte(int id, const std::string& texte) {
    // Puts the whole text in the field with one call, unlike PfTestFrappe, which sends it one
    // character at a time.
    PfEtapeTest e = etape(PfEtapeTest::TEXTE, id, 0);
    e.texte = texte;
    return e;
}
PfEtapeTest PfTestFrappe(int id, const std::string& texte) {
    PfEtapeTest e = etape(PfEtapeTest::FRAPPE, id, 0);
    e.texte = texte;
    return e;
}
PfEtapeTest PfTestClic(int id) {
    PfEtapeTest e = etape(PfEtapeTest::CLIC, id, 0);
    return e;
}
// Asks for a state rather than a click: a checkable button already in that state is left alone.
PfEtapeTest PfTestCoche(int id, int etat) {
    PfEtapeTest e = etape(PfEtapeTest::COCHE, id, etat);
    return e;
}
PfEtapeTest PfTestListe(int id, int index) {
    PfEtapeTest e = etape(PfEtapeTest::LISTE, id, index);
    return e;
}
// The function receives the dialog's handle and runs at its turn among the steps, so it can check
// or change the dialog midway.
PfEtapeTest PfTestFonction(std::function<void(HFEN)> f) {
    PfEtapeTest e = etape(PfEtapeTest::FONCTION, 0, 0);
    e.fonction = std::move(f);
    return e;
}
// Ends the dialog directly with this result, without passing through any button.
PfEtapeTest PfTestFin(int resultat) {
    PfEtapeTest e = etape(PfEtapeTest::FIN, 0, resultat);
    return e;
}

// An empty name accepts whichever dialog opens next; otherwise the names are compared without
// regard to case.
void PfTestRepondreDialogue(const std::string& modele, std::vector<PfEtapeTest> etapes) {
    g_scripts.push_back(ScriptDialogue{modele, std::move(etapes)});
}

const std::vector<std::string>& PfTestDialoguesOuverts() { return g_dialogues_ouverts; }

const std::vector<std::string>& PfTestErreurs() { return g_erreurs; }

void pf_test_erreur(const std::string& texte) { g_erreurs.push_back(texte); }

namespace {

// Gives "?" for a dialog already gone, so that an error message can still be built.
std::string nom_dialogue(HFEN dlg) {
    PfObjetFenetre* d = pf_fenetre(dlg);
    return d ? d->modele : std::string("?");
}

// A modal dialog left open by its script (or opened with none) is closed
// as Escape would close it, so that a test never hangs on it.
void fermer_si_ouvert(HFEN dlg, bool avec_erreur) {
    PfObjetFenetre* d = pf_fenetre(dlg);
    // Modeless dialogs may rightly outlive their script, and a dialog that has ended needs nothing
    // more.
    if (d == nullptr || !d->modal || d->fini) return;
    if (avec_erreur) pf_test_erreur("dialogue " + d->modele + " resté ouvert après son script");
    HFEN annuler = PfControle(dlg, PF_IDANNULER);
    PfEnvoyerMessage(dlg, PF_COMMANDE, PF_FAIRE_PARAM(PF_IDANNULER, PF_BN_CLIC), (PfParam)annuler);
    // Looked up again because handling Cancel may have destroyed the dialog, which would leave the
    // earlier pointer dangling.
    d = pf_fenetre(dlg);
    if (d != nullptr && !d->fini) {
        pf_test_erreur("dialogue " + d->modele + " ne se ferme pas par Annuler");
        // Last resort when the dialog's own handling of Cancel did not end it: without this, the
        // modal call would keep waiting.
        PfFinDialogue(dlg, PF_IDANNULER);
    }
}

// Runs one step as the user would do it.
void executer(HFEN dlg, const PfEtapeTest& e) {
    // Prefix of the error messages below, built first because a step may close the dialog.
    std::string ou = "dialogue " + nom_dialogue(dlg) + ", contrôle " + std::to_string(e.id);
    PfObjetFenetre* c = nullptr;
    if (e.genre == PfEtapeTest::TEXTE || e.genre == PfEtapeTest::FRAPPE || e.genre == PfEtapeTest::CLIC ||
        e.genre == PfEtapeTest::COCHE || e.genre == PfEtapeTest::LISTE) {
        // Only the steps that act on a control need it found and enabled; FONCTION and FIN skip
        // these checks and leave c null.
        c = pf_fenetre(PfControle(dlg, e.id));
        if (c == nullptr && e.genre == PfEtapeTest::CLIC && (e.id == PF_IDOK || e.id == PF_IDANNULER)) {
            // OK and Cancel exist as Enter and Escape even without a button.
            PfEnvoyerMessage(dlg, PF_COMMANDE, PF_FAIRE_PARAM(e.id, PF_BN_CLIC), 0);
            return;
        }
        if (c == nullptr || c->cadre == nullptr) {
            pf_test_erreur(ou + " : contrôle absent");
            return;
        }
        // A user could not operate a greyed control, so the step is refused instead of forcing it.
        if (!c->cadre->isEnabled()) {
            pf_test_erreur(ou + " : contrôle inactif");
            return;
        }
    }
    switch (e.genre) {
        case PfEtapeTest::TEXTE:
            if (qobject_cast<QLineEdit*>(c->cadre) == nullptr) {
                pf_test_erreur(ou + " : pas une zone de saisie");
                return;
            }
            PfDefinirTexteControle(dlg, e.id, e.texte.c_str());
            break;
        case PfEtapeTest::FRAPPE: {
            auto* champ = qobject_cast<QLineEdit*>(c->cadre);
            if (champ == nullptr) {
                pf_test_erreur(ou + " : pas une zone de saisie");
                return;
            }
            champ->setFocus();
            // The text is decoded from UTF-8 first, so an accented letter of two bytes is typed as
            // one key. The key code stays 0: the character travels in the event's text, which is
            // what the field inserts.
            for (QChar car : QString::fromUtf8(e.texte.c_str())) {
                QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(car));
                QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(car));
                QCoreApplication::sendEvent(champ, &appui);
                QCoreApplication::sendEvent(champ, &relache);
                // What the program does with each change runs before the next key.
                QCoreApplication::processEvents();
            }
            break;
        }
        case PfEtapeTest::CLIC:
        case PfEtapeTest::COCHE: {
            auto* b = qobject_cast<QAbstractButton*>(c->cadre);
            if (b == nullptr) {
                pf_test_erreur(ou + " : pas un bouton");
                return;
            }
            // A box already checked with a wanted state of 1 gets no click, since a click would
            // uncheck it; an unchecked one falls through and is clicked. Any nonzero state counts
            // as checked.
            if (e.genre == PfEtapeTest::COCHE && b->isCheckable() && b->isChecked() == (e.valeur != 0)) return;
            b->click();
            break;
        }
        case PfEtapeTest::LISTE: {
            auto* l = qobject_cast<QListWidget*>(c->cadre);
            // Lines count from 0, so a list of 3 lines accepts 0 to 2.
            if (l == nullptr || e.valeur < 0 || e.valeur >= l->count()) {
                pf_test_erreur(ou + " : pas de ligne " + std::to_string(e.valeur));
                return;
            }
            // As a click on the line: the selection changes and is told.
            if (l->currentRow() == e.valeur) l->setCurrentRow(-1);
            // When the line was already current, the selection was dropped just before, because
            // setting the same row again would signal no change.
            l->setCurrentRow(e.valeur);
            break;
        }
        case PfEtapeTest::FONCTION:
            if (e.fonction) e.fonction(dlg);
            break;
        case PfEtapeTest::FIN:
            PfFinDialogue(dlg, e.valeur);
            break;
    }
}

// Each step runs from the event loop after the previous one, so that what
// a step posts (a dialog posting itself a command) runs before the next.
void etape_suivante(HFEN dlg, std::shared_ptr<std::vector<PfEtapeTest>> etapes, size_t i) {
    // The steps are shared by pointer, so each deferred call keeps them alive after the function
    // that queued it has returned. The dialog is captured by handle and looked up anew, since it
    // may close between two steps.
    pf_differer([dlg, etapes, i]() {
        PfObjetFenetre* d = pf_fenetre(dlg);
        // An ended modal dialog counts as closed even while its record still exists.
        if (d == nullptr || (d->modal && d->fini)) {
            // If the second of three steps closes the dialog, i is 2 here and the error names step
            // 3. If the last step closes it, i equals the number of steps and nothing is reported.
            if (i < etapes->size())
                pf_test_erreur("dialogue fermé avant l'étape " + std::to_string(i + 1) + " de son script");
            return;
        }
        // All steps are done and the dialog is still there: a modal one is reported and cancelled,
        // a modeless one is left open.
        if (i >= etapes->size()) {
            fermer_si_ouvert(dlg, true);
            return;
        }
        executer(dlg, (*etapes)[i]);
        etape_suivante(dlg, etapes, i + 1);
    });
}

}  // namespace

// For a dialog already open, such as a modeless one; the steps start from the event loop, not
// during this call.
void PfTestEtapes(HFEN dlg, std::vector<PfEtapeTest> etapes) {
    if (pf_fenetre(dlg) == nullptr) {
        pf_test_erreur("étapes données à un dialogue absent");
        return;
    }
    etape_suivante(dlg, std::make_shared<std::vector<PfEtapeTest>>(std::move(etapes)), 0);
}

void pf_test_dialogue_ouvert(const char* modele, HFEN dlg) {
    std::string nom = modele ? modele : "";
    // Noted before the check below, so the list of opened dialogs is kept even when the driver is
    // not active.
    g_dialogues_ouverts.push_back(nom);
    if (!g_actif) return;
    if (!g_scripts.empty()) {
        ScriptDialogue s = std::move(g_scripts.front());
        g_scripts.pop_front();
        // Equal sizes are required first, which also keeps the index within both names in the
        // loop.
        bool meme = s.modele.size() == nom.size();
        for (size_t i = 0; meme && i < nom.size(); ++i)
            meme = std::toupper((unsigned char)s.modele[i]) == std::toupper((unsigned char)nom[i]);
        if (meme || s.modele.empty()) {
            etape_suivante(dlg, std::make_shared<std::vector<PfEtapeTest>>(std::move(s.etapes)), 0);
            return;
        }
        // The script that did not match is lost, and the dialog is then treated as one without a
        // script.
        pf_test_erreur("dialogue " + nom + " ouvert à la place de " + s.modele);
    }
    // No script: in a test, a modal dialog is cancelled as Escape would.
    if (g_reponse_defaut != 0) pf_differer([dlg]() { fermer_si_ouvert(dlg, false); });
}

// ------------------------------------------------------------ input
namespace {

// Input goes to the client widget, not to the frame, so coordinates are those of the client area.
QWidget* cible(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    return o ? o->client : nullptr;
}

// The event is posted, not sent: nothing has happened yet when this returns, and the test must let
// the event loop run. Qt's queue takes ownership of the event.
void poster_souris(HFEN fen, QEvent::Type type, int x, int y, Qt::MouseButton bouton, int ctrl) {
    QWidget* w = cible(fen);
    if (w == nullptr) {
        pf_test_erreur("entrée postée à une fenêtre absente");
        return;
    }
    QPointF local(x, y);
    QPointF global = w->mapToGlobal(QPoint(x, y));
    // Qt reports the buttons held after the event, so a press includes its own button and a
    // release does not.
    Qt::MouseButtons boutons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(bouton) : Qt::NoButton;
    Qt::KeyboardModifiers mod = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QCoreApplication::postEvent(w, new QMouseEvent(type, local, global, bouton, boutons, mod));
}

}  // namespace

void PfTestPosterClicGauche(HFEN fen, int x, int y, int ctrl) {
    poster_souris(fen, QEvent::MouseButtonPress, x, y, Qt::LeftButton, ctrl);
    poster_souris(fen, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, ctrl);
}

void PfTestPosterClicDroit(HFEN fen, int x, int y) {
    poster_souris(fen, QEvent::MouseButtonPress, x, y, Qt::RightButton, 0);
    poster_souris(fen, QEvent::MouseButtonRelease, x, y, Qt::RightButton, 0);
}

void PfTestPosterSouris(HFEN fen, int x, int y) { poster_souris(fen, QEvent::MouseMove, x, y, Qt::NoButton, 0); }

// The second press is replaced by the double-click event, which is the sequence Qt delivers for a
// real double click.
void PfTestPosterDoubleClic(HFEN fen, int x, int y) {
    poster_souris(fen, QEvent::MouseButtonPress, x, y, Qt::LeftButton, 0);
    poster_souris(fen, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, 0);
    poster_souris(fen, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, 0);
    poster_souris(fen, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, 0);
}

// ------------------------------------------------------------ a dragged thumb
namespace {

// The bar being dragged and where the pressed mouse is on it.
QScrollBar* g_barre_tenue = nullptr;
// In the bar's own coordinates; it moves along with each PfTestGlisserPoignee.
QPoint g_point_tenu;

QScrollBar* barre_de_fenetre(HFEN fen, int barre) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return nullptr;
    // Any value other than PF_BARRE_V selects the horizontal bar.
    return barre == PF_BARRE_V ? o->barre_v : o->barre_h;
}

void poster_sur_barre(QScrollBar* b, QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QCoreApplication::postEvent(b, new QMouseEvent(type, QPointF(g_point_tenu), QPointF(b->mapToGlobal(g_point_tenu)),
                                                   bouton, boutons, Qt::NoModifier));
}

}  // namespace

// Starts a drag that PfTestGlisserPoignee continues and PfTestLacherPoignee ends. It runs the
// event loop until the bar reports its thumb held, for at most two seconds.
bool PfTestSaisirPoignee(HFEN fen, int barre) {
    QScrollBar* b = barre_de_fenetre(fen, barre);
    // A missing window, a missing bar and a bar without a thumb all end up as an empty rectangle
    // and share one error.
    const QRect p = b ? pf_poignee_barre(b) : QRect();
    if (p.isEmpty()) {
        pf_test_erreur("poignée d'une barre absente");
        return false;
    }
    g_barre_tenue = b;
    g_point_tenu = p.center();
    poster_sur_barre(b, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    PfTestAttendre([b] { return b->isSliderDown(); }, 2000);
    return b->isSliderDown();
}

bool PfTestGlisserPoignee(int pixels, HFEN peinte, int ms) {
    PfObjetFenetre* o = pf_fenetre(peinte);
    if (g_barre_tenue == nullptr || o == nullptr) {
        pf_test_erreur("glissement sans poignée tenue");
        return false;
    }
    // Moves add up from the centre of the thumb: 10 pixels and then 5 leave the mouse 15 away from
    // where it was pressed.
    if (g_barre_tenue->orientation() == Qt::Horizontal) g_point_tenu.rx() += pixels;
    else g_point_tenu.ry() += pixels;
    // Read before the move is posted, so that a paint caused by it is sure to change the count.
    const long avant = o->peintures;
    poster_sur_barre(g_barre_tenue, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    // Each pass of the loop delivers what is queued, the toolkit's paint of
    // the windows included: once the paint of `peinte` has returned, the
    // pass that made it has painted and flushed everything it had to.
    while (pf_fenetre(peinte) == o && o->peintures == avant && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // False when the time ran out without a paint, or when the window disappeared while waiting.
    return pf_fenetre(peinte) == o && o->peintures != avant;
}

void PfTestLacherPoignee() {
    if (g_barre_tenue == nullptr) return;
    poster_sur_barre(g_barre_tenue, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // A local copy is kept because the global is cleared before the wait, which still needs the
    // bar.
    QScrollBar* b = g_barre_tenue;
    g_barre_tenue = nullptr;
    PfTestAttendre([b] { return !b->isSliderDown(); }, 2000);
}

void PfTestPosterSortie(HFEN fen) {
    QWidget* w = cible(fen);
    if (w == nullptr) {
        pf_test_erreur("sortie postée à une fenêtre absente");
        return;
    }
    QCoreApplication::postEvent(w, new QEvent(QEvent::Leave));
}

void PfTestDoubleClicTableau(HFEN dlg, int id, int ligne) {
    PfObjetFenetre* c = pf_fenetre(PfControle(dlg, id));
    auto* t = c ? qobject_cast<QTableWidget*>(c->cadre) : nullptr;
    if (t == nullptr || ligne < 0 || ligne >= t->rowCount()) {
        pf_test_erreur("double clic sur une ligne absente du tableau " + std::to_string(id));
        return;
    }
    // Over the row's first cell, in the coordinates of the table's viewport,
    // which takes the mouse; the row is shown first.
    t->scrollToItem(t->item(ligne, 0));
    // Computed after the scrolling, which changes where the row lies in the viewport.
    const QPoint p = t->visualRect(t->model()->index(ligne, 0)).center();
    QWidget* v = t->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QCoreApplication::postEvent(v, new QMouseEvent(type, QPointF(p), QPointF(v->mapToGlobal(p)), Qt::LeftButton,
                                                       boutons, Qt::NoModifier));
    }
}

void PfTestPosterTouche(HFEN fen, int touche, int ctrl) {
    QWidget* w = cible(fen);
    if (w == nullptr) {
        pf_test_erreur("touche postée à une fenêtre absente");
        return;
    }
    int cle = pf_cle_qt(touche);
    QString texte;
    // Only printable ASCII carries a text: 0x41 gives "A", while 0x0D gives none and is known by
    // its key code alone.
    if (touche >= 0x20 && touche < 0x7F) texte = QChar(touche);
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, cle, ctrl ? Qt::ControlModifier : Qt::NoModifier, texte));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, cle, ctrl ? Qt::ControlModifier : Qt::NoModifier, texte));
}

void PfTestDefiler(HFEN fen, int barre, int code, int position) {
    if (pf_fenetre(fen) == nullptr) {
        pf_test_erreur("défilement d'une fenêtre absente");
        return;
    }
    // Bypasses the mouse and the bar: the given code and position are handed over as they are.
    pf_emettre_defil(fen, barre, code, position);
}

void PfTestChoisirMenu(HFEN fen, int id) {
    // The item is triggered without opening its menu. Its command is posted, so the window
    // receives it only once the event loop runs.
    if (!pf_menu_choisir(fen, id)) pf_test_erreur("élément de menu " + std::to_string(id) + " absent ou grisé");
}

void PfTestToucheSurMenu(HFEN fen, int id, int touche, bool relacher) {
    if (!pf_menu_ouvrir_sur(fen, id)) {
        pf_test_erreur("élément de menu " + std::to_string(id) + " absent");
        return;
    }
    // The key goes to the open popup, not to the window: the popup's event filter then passes it
    // to the program as PF_MENU_ATTENTE.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        const int cle = pf_cle_qt(touche);
        QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, cle, Qt::NoModifier));
        if (relacher) QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyRelease, cle, Qt::NoModifier));
    }
    // Whatever the program did with the key, the menu does not stay open.
    pf_differer([fen]() { pf_menu_fermer(fen); });
}

void PfTestF1SurMenu(HFEN fen, int id) { PfTestToucheSurMenu(fen, id, PF_VK_F1); }

// ------------------------------------------------------------ files, printer, help
void PfTestRepondreFichier(const std::string& chemin, int filtre) { g_reponses_fichiers.push_back({chemin, filtre}); }

namespace {
std::string g_dossier_dialogue, g_raccourci_dialogue;
}  // namespace

// Only the latest folder and shortcut are kept; each call replaces the previous ones.
void pf_test_dialogue_fichier(const std::string& dossier, const std::string& raccourci) {
    g_dossier_dialogue = dossier;
    g_raccourci_dialogue = raccourci;
}
const std::string& PfTestDossierDialogueFichier() { return g_dossier_dialogue; }
const std::string& PfTestRaccourciDialogueFichier() { return g_raccourci_dialogue; }

namespace {
// Calls left before the failing one (1: the next one fails); 0: none asked.
int g_echec_ecriture = 0;
int g_dossier_ferme = 0;
int g_echec_allocation = 0;

// Fails exactly once. With 3 asked for, the first two calls bring the count to 2 and then 1 and
// succeed, the third reaches 0 and fails, and later calls succeed again.
bool echouer(int& reste) {
    if (reste <= 0) return false;
    return --reste == 0;
}
}  // namespace

// Counts from the next write; 0 or a negative number cancels a failure asked for earlier.
void PfTestEchecEcriture(int n) { g_echec_ecriture = n > 0 ? n : 0; }
void PfTestDossierFerme(int n) { g_dossier_ferme = n > 0 ? n : 0; }
bool pf_test_dossier_ferme() { return echouer(g_dossier_ferme); }

namespace {
std::string g_dossier_programme;
}  // namespace

// Null has the same effect as an empty string.
void PfTestDossierProgramme(const char* dossier) { g_dossier_programme = dossier ? dossier : ""; }

const std::string& pf_test_dossier_programme() { return g_dossier_programme; }

void PfTestEchecAllocation(int n) { g_echec_allocation = n > 0 ? n : 0; }
bool pf_test_echec_ecriture() { return echouer(g_echec_ecriture); }
bool pf_test_echec_allocation() { return echouer(g_echec_allocation); }

// Either output may be null; the queued answer is used up all the same.
bool pf_test_reponse_fichier(std::string* chemin, int* filtre) {
    if (!g_actif || g_reponses_fichiers.empty()) return false;
    if (chemin) *chemin = g_reponses_fichiers.front().chemin;
    if (filtre) *filtre = g_reponses_fichiers.front().filtre;
    g_reponses_fichiers.pop_front();
    return true;
}

// An empty path here stands for a cancelled dialog.
void PfTestImprimanteFichier(const std::string& chemin_pdf) { g_imprimantes.push_back({chemin_pdf, false}); }
// The path is empty as for a cancelled dialog; only the flag tells the two apart.
void PfTestSansImprimante() { g_imprimantes.push_back({std::string(), true}); }

bool pf_test_imprimante(std::string* chemin_pdf, bool* aucune) {
    if (!g_actif || g_imprimantes.empty()) return false;
    if (chemin_pdf) *chemin_pdf = g_imprimantes.front().pdf;
    if (aucune) *aucune = g_imprimantes.front().aucune;
    g_imprimantes.pop_front();
    return true;
}

namespace {
std::deque<int> g_configurations;
}  // namespace

void PfTestRepondreConfiguration(int paysage) { g_configurations.push_back(paysage); }

// False with nothing queued, so the caller knows that the driver has no answer for this dialog.
bool pf_test_configuration(int* paysage) {
    if (!g_actif || g_configurations.empty()) return false;
    if (paysage) *paysage = g_configurations.front();
    g_configurations.pop_front();
    return true;
}

void PfTestEchecImpression(int etape) { g_echec_impression = etape; }

namespace {
int g_documents_non_termines = 0;
}  // namespace

// A running total for the whole program: a test compares it with the value read before its own
// printing.
int PfTestDocumentsNonTermines() { return g_documents_non_termines; }
void pf_test_document_non_termine() { ++g_documents_non_termines; }
void PfTestEchecPressePapier() { g_echec_presse_papier = true; }

std::string PfTestTextePressePapier() {
    QClipboard* presse = QGuiApplication::clipboard();
    return presse ? presse->text().toStdString() : std::string();
}
void PfTestEchecImage() { g_echec_image = true; }

bool pf_test_echec_impression(int etape) {
    // Another step leaves the request armed, so a failure asked for at step 2 passes step 1
    // untouched and strikes when step 2 asks.
    if (!g_actif || g_echec_impression == 0 || g_echec_impression != etape) return false;
    g_echec_impression = 0;
    return true;
}

bool pf_test_echec_presse_papier() {
    if (!g_actif || !g_echec_presse_papier) return false;
    // Cleared when reported, so that only one clipboard operation fails per request.
    g_echec_presse_papier = false;
    return true;
}

bool pf_test_echec_image() {
    if (!g_actif || !g_echec_image) return false;
    g_echec_image = false;
    return true;
}

const std::vector<int>& PfTestAidesOuvertes() { return g_aides; }

void pf_test_aide_ouverte(int contexte) { g_aides.push_back(contexte); }

// ------------------------------------------------------------ waiting
bool PfTestAttendre(std::function<bool()> condition, int ms) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before any event is handled, so one that already holds returns at
    // once.
    while (!condition()) {
        // The condition gets one last test at the deadline, for work done in the final pass.
        if (t.elapsed() >= ms) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        // Gives up the processor briefly, so that the wait does not spin while the queue is empty.
        QThread::msleep(1);
    }
    return true;
}

// ------------------------------------------------------------ drawing
namespace {

// An image's pixels as PF_RGB colours, row after row, and its size.
void pixels_de_l_image(const QImage& image, std::vector<PfCouleur>& pixels, int* l, int* h) {
    *l = image.width();
    *h = image.height();
    // Widened before multiplying, so that the product is not computed as an int.
    pixels.resize((size_t)image.width() * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // In an image 4 wide, the pixel at x 1, y 2 goes to index 9.
            pixels[(size_t)y * image.width() + x] = PF_RGB(qRed(p), qGreen(p), qBlue(p));
        }
}

}  // namespace

// A surface that could not be created comes back as null, without the flag.
HSURF PfTestSurfacePeintre(int largeur, int hauteur) {
    HSURF s = PfCreerSurfaceMemoire(largeur, hauteur);
    if (s != nullptr) s->peintre_seul = true;
    return s;
}

void PfTestDessinReference(int actif) { pf_dessin_reference(actif != 0); }

// Paints the widget afresh, so it shows what the window would draw now, whether or not the screen
// has been updated; PfTestPixelsEcran reads what was really flushed. On failure the outputs are
// left untouched.
bool PfTestPixelsAffiches(HFEN fen, std::vector<PfCouleur>& pixels, int* l, int* h) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->client == nullptr) return false;
    // The widget painted into an image, as it paints itself on the screen.
    QImage image(o->client->size(), QImage::Format_RGB32);
    // Places the widget does not paint come out black instead of holding undefined memory.
    image.fill(0u);
    o->client->render(&image);
    pixels_de_l_image(image, pixels, l, h);
    return true;
}

bool PfTestPixelsEcran(HFEN fen, std::vector<PfCouleur>& pixels, int* l, int* h) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->client == nullptr) return false;
    QWidget* haut = o->client->window();
    QScreen* ecran = haut ? haut->screen() : nullptr;
    if (ecran == nullptr) return false;
    // What the window system holds of the top-level window (the offscreen
    // platform: its backing store as last flushed), over the client area.
    const QPoint coin = o->client->mapTo(haut, QPoint(0, 0));
    const QImage image = ecran->grabWindow(haut->winId(), coin.x(), coin.y(), o->client->width(), o->client->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // A failed grab, or one at another scale, has a different size, and its pixels could not be
    // matched one to one with the client area.
    if (image.size() != o->client->size()) return false;
    pixels_de_l_image(image, pixels, l, h);
    return true;
}
