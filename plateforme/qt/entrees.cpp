// Input waits: the application-wide event filter and the queue of input
// events that PfAttendreEntree and PfLireEntree take from.
//
// While a wait runs, every mouse press, mouse move and key press aimed at
// one of the program's windows (its client area, its controls, its bars or
// its menu bar) goes into the queue instead of reaching the window: nothing
// else can start meanwhile. Paints and posted messages other than commands
// keep being served; commands posted meanwhile run when the wait is over.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <set>

#include "fenetres_interne.h"

namespace {

// Codes, as given by pf_code_touche, of the keys now down. Kept up to date outside waits as well.
std::set<int> g_touches_tenues;
int g_attente = 0;   // depth of running waits

// One queued input event. Its position stays in screen coordinates because the reference window is
// known only when the event is taken.
struct Capture {
    PfGenreEntree genre;
    HFEN fenetre;        // window that received it
    QPoint global;       // screen position of a mouse event
    int touche;
    int ctrl;
};
// Oldest first, and shared by all waits. It is not emptied when a wait ends, so leftover events go
// to the next one.
std::deque<Capture> g_file;

// Installed on the application, it sees events before their target does. Returning true swallows
// the event, false lets it through.
class FiltreEntrees : public QObject {
protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* k = static_cast<QKeyEvent*>(e);
                // Auto-repeat can produce release and press pairs while the key stays down;
                // counting them would make the key seem to be let go.
                if (!k->isAutoRepeat()) {
                    int code = pf_code_touche(k->key());
                    if (code != 0) {
                        if (e->type() == QEvent::KeyPress) g_touches_tenues.insert(code);
                        else g_touches_tenues.erase(code);
                    }
                }
                // No return here: during a wait the same event must still reach the second switch.
                break;
            }
            default:
                break;
        }
        // Qt also passes input through window objects that are not widgets. Queuing only at the
        // widget avoids recording such an event twice.
        if (g_attente == 0 || !objet->isWidgetType()) return false;
        HFEN fen = pf_fenetre_de_widget(static_cast<QWidget*>(objet));
        if (fen == nullptr) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            // Qt sends this in place of the second press, so a double click enters the queue as
            // two clicks.
            case QEvent::MouseButtonDblClick: {
                auto* m = static_cast<QMouseEvent*>(e);
                PfGenreEntree g = PF_ENTREE_AUCUNE;
                if (m->button() == Qt::LeftButton) g = PF_ENTREE_CLIC_GAUCHE;
                else if (m->button() == Qt::RightButton) g = PF_ENTREE_CLIC_DROIT;
                if (g != PF_ENTREE_AUCUNE)
                    g_file.push_back({g, fen, m->globalPosition().toPoint(), 0,
                                      (m->modifiers() & Qt::ControlModifier) ? 1 : 0});
                // Other buttons are swallowed too, just not queued.
                return true;
            }
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                // Three moves followed by a click leave one move and the click. A move after that
                // click starts a new entry, which keeps the order of events.
                Capture c{PF_ENTREE_SOURIS, fen, m->globalPosition().toPoint(), 0,
                          (m->modifiers() & Qt::ControlModifier) ? 1 : 0};
                // Only the latest position of a run of moves matters.
                if (!g_file.empty() && g_file.back().genre == PF_ENTREE_SOURIS)
                    g_file.back() = c;
                else
                    g_file.push_back(c);
                return true;
            }
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                // Repeats are queued as well, and so are keys without a code, with `touche` at 0.
                g_file.push_back({PF_ENTREE_TOUCHE, fen, QPoint(), pf_code_touche(k->key()),
                                  (k->modifiers() & Qt::ControlModifier) ? 1 : 0});
                return true;
            }
            // Dropped without being queued, so that windows do not get the release of a press they
            // never saw. The set of held keys was already updated above.
            case QEvent::MouseButtonRelease:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }
};

// Takes the oldest event and fills `entree`. On an empty queue `entree` is left alone; the callers
// have already reset it.
PfGenreEntree prendre(HFEN reference, PfEntree* entree) {
    if (g_file.empty()) return PF_ENTREE_AUCUNE;
    Capture c = g_file.front();
    g_file.pop_front();
    PfEntree r{};
    r.genre = c.genre;
    // The window may have been destroyed since the event was queued; the field is then null.
    r.fenetre = pf_fenetre(c.fenetre);
    r.touche = c.touche;
    r.ctrl = c.ctrl;
    if (c.genre == PF_ENTREE_CLIC_GAUCHE || c.genre == PF_ENTREE_CLIC_DROIT || c.genre == PF_ENTREE_SOURIS) {
        PfObjetFenetre* ref = pf_fenetre(reference);
        // Without a valid reference window, positions are relative to the window that received the
        // event.
        if (ref == nullptr) ref = pf_fenetre(c.fenetre);
        if (ref != nullptr && ref->client != nullptr) {
            // With the client area's corner at (100, 50) on screen, a click at (130, 90) gives
            // (30, 40). Values can be negative or exceed the area.
            QPoint p = ref->client->mapFromGlobal(c.global);
            r.x = p.x();
            r.y = p.y();
        }
    }
    if (entree) *entree = r;
    return r.genre;
}

void fin_attente() {
    // Only the end of the outermost wait releases what was held back; a nested one just lowers the
    // depth.
    if (--g_attente == 0) pf_liberer_retenus();
}

}  // namespace

void pf_installer_filtre_entrees() {
    static FiltreEntrees* filtre = nullptr;
    // Called before the application exists, this does nothing and may be tried again; later calls
    // never install a second filter.
    if (filtre != nullptr || QCoreApplication::instance() == nullptr) return;
    filtre = new FiltreEntrees;
    QCoreApplication::instance()->installEventFilter(filtre);
}

bool pf_touche_tenue(int touche) { return g_touches_tenues.count(touche) != 0; }

bool pf_attente_en_cours() { return g_attente > 0; }

// Runs `f` as if no wait were active, then restores the depth, so the interrupted wait goes on
// capturing.
void pf_hors_attente(const std::function<void()>& f) {
    int garde = g_attente;
    g_attente = 0;
    f();
    g_attente = garde;
}

// Translates a Qt key to the program's code, or 0 if it has none. Ranges map by offset: F5 gives
// PF_VK_F1 + 4.
int pf_code_touche(int cle) {
    if (cle >= Qt::Key_A && cle <= Qt::Key_Z) return 'A' + (cle - Qt::Key_A);
    if (cle >= Qt::Key_0 && cle <= Qt::Key_9) return '0' + (cle - Qt::Key_0);
    if (cle >= Qt::Key_F1 && cle <= Qt::Key_F12) return PF_VK_F1 + (cle - Qt::Key_F1);
    switch (cle) {
        case Qt::Key_Return: case Qt::Key_Enter: return PF_VK_RETOUR;
        case Qt::Key_Escape: return PF_VK_ECHAP;
        case Qt::Key_Space: return PF_VK_ESPACE;
        case Qt::Key_Left: return PF_VK_GAUCHE;
        case Qt::Key_Up: return PF_VK_HAUT;
        case Qt::Key_Right: return PF_VK_DROITE;
        case Qt::Key_Down: return PF_VK_BAS;
        case Qt::Key_Tab: return PF_VK_TAB;
        case Qt::Key_Control: return PF_VK_CTRL;
        case Qt::Key_Shift: return PF_VK_MAJ;
        default: return 0;
    }
}

// The reverse of pf_code_touche, except that both Enter keys share one code, which comes back as
// Key_Return.
int pf_cle_qt(int touche) {
    // Letters are their upper-case code; 0x70 and up are the function keys.
    if (touche >= 'A' && touche <= 'Z') return Qt::Key_A + (touche - 'A');
    if (touche >= '0' && touche <= '9') return Qt::Key_0 + (touche - '0');
    if (touche >= PF_VK_F1 && touche < PF_VK_F1 + 12) return Qt::Key_F1 + (touche - PF_VK_F1);
    switch (touche) {
        case PF_VK_RETOUR: return Qt::Key_Return;
        case PF_VK_ECHAP: return Qt::Key_Escape;
        case PF_VK_ESPACE: return Qt::Key_Space;
        case PF_VK_GAUCHE: return Qt::Key_Left;
        case PF_VK_HAUT: return Qt::Key_Up;
        case PF_VK_DROITE: return Qt::Key_Right;
        case PF_VK_BAS: return Qt::Key_Down;
        case PF_VK_TAB: return Qt::Key_Tab;
        case PF_VK_CTRL: return Qt::Key_Control;
        case PF_VK_MAJ: return Qt::Key_Shift;
        default: return Qt::Key_unknown;
    }
}

// Blocks until an event is available. PF_ENTREE_AUCUNE means that the program is quitting or that
// there is no application.
PfGenreEntree PfAttendreEntree(HFEN reference, PfEntree* entree) {
    if (entree) *entree = PfEntree{};
    if (QCoreApplication::instance() == nullptr) return PF_ENTREE_AUCUNE;
    pf_montrer_surfaces_ouvertes();
    ++g_attente;
    PfGenreEntree g = PF_ENTREE_AUCUNE;
    QEventLoop boucle;
    while (true) {
        // The queue is tried before sleeping, so an event left by an earlier wait is returned at
        // once.
        g = prendre(reference, entree);
        if (g != PF_ENTREE_AUCUNE || pf_quitte()) break;
        boucle.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    fin_attente();
    return g;
}

// The version that does not block: pending events are processed only if the queue is empty, then
// it is tried once more.
PfGenreEntree PfLireEntree(HFEN reference, PfEntree* entree) {
    if (entree) *entree = PfEntree{};
    if (QCoreApplication::instance() == nullptr) return PF_ENTREE_AUCUNE;
    pf_montrer_surfaces_ouvertes();
    ++g_attente;
    PfGenreEntree g = prendre(reference, entree);
    if (g == PF_ENTREE_AUCUNE) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        g = prendre(reference, entree);
    }
    fin_attente();
    return g;
}

// Returns 1 if a click or key cut the pause short, 0 if the time ran out or the program is
// quitting.
int PfDormir(int millisecondes) {
    if (millisecondes <= 0) return 0;
    // Mouse moves do not interrupt. The click or key that does stays in the queue for the next
    // read.
    auto clic_ou_touche = [] {
        for (const Capture& c : g_file)
            if (c.genre != PF_ENTREE_SOURIS) return true;
        return false;
    };
    if (QCoreApplication::instance() == nullptr) return 0;
    pf_montrer_surfaces_ouvertes();
    ++g_attente;
    QEventLoop boucle;
    // The timer only wakes the loop now and then; between two ticks it
    // sleeps in the wait for events.
    QTimer reveil;
    // Ticks every 10 ms at most, or sooner for a shorter pause: 3 ms gives a 3 ms tick. Without it
    // the wait below could sleep past the deadline.
    reveil.start(std::min(millisecondes, 10));
    QElapsedTimer ecoule;
    ecoule.start();
    int interrompu = 0;
    while (!pf_quitte()) {
        QCoreApplication::sendPostedEvents();
        // Tested before the elapsed time, so an event already queued at the call ends the pause
        // immediately.
        if (clic_ou_touche()) {
            interrompu = 1;
            break;
        }
        if (ecoule.elapsed() >= millisecondes) break;
        boucle.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    fin_attente();
    return interrompu;
}
