// Windows: classes, top-level windows, child windows and controls, their
// events, posted and sent messages, the event loop, scroll bars and the
// windows' own pixels.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFont>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyle>
#include <QThreadPool>
#include <QWheelEvent>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "fenetres_interne.h"
#include "interne.h"
#include "pilote_interne.h"

namespace {

// ------------------------------------------------------------ registry
struct Classe {
    // May stay null: pf_appeler then hands the window's messages to PfProcParDefaut.
    PfProcFenetre proc = nullptr;
    // Number of the icon resource, 0 for none.
    int icone = 0;
    std::string menu;
};
std::map<std::string, Classe> g_classes;   // by upper-case name
// The windows still alive. An object leaves this set when it is destroyed while its record stays
// in g_toutes, so a stale handle is recognised by pf_fenetre and still points at readable memory.
std::set<HFEN> g_vivantes;
// Every window ever created: a handle is never reused for another window.
std::vector<std::unique_ptr<PfObjetFenetre>> g_toutes;

// Name of the dynamic property that holds a widget's window handle as a number; written by
// marquer, read by pf_fenetre_de_widget.
const char* kPropriete = "pf_fenetre";

// Folds only a to z; other bytes, those of accented UTF-8 letters included, keep their value, so
// class names are compared without regard to case for plain letters only. Null gives an empty
// string.
std::string majuscules(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return r;
}

void marquer(QObject* w, HFEN fen) {
    if (w) w->setProperty(kPropriete, QVariant::fromValue((quintptr)fen));
}

// Nominal decorations of a captioned top-level window: the sizes the
// program gives are outer sizes, its client area is this much smaller.
constexpr int kBordsLargeur = 10;
constexpr int kBordsHauteur = 30;

// Tells whether the nominal borders separate outer from inner size. They are taken off in
// placer_haut_niveau and added back in PfPositionFenetre, and both must use this same test to
// agree. The main window is left out: its sizes are taken as they are.
bool a_decorations(const PfObjetFenetre* o) {
    if (o->nature == PfObjetFenetre::DIALOGUE) return true;
    return o->nature == PfObjetFenetre::FENETRE && !(o->style & PF_STYLE_ENFANT) &&
           (o->style & PF_STYLE_TITRE) && !(o->style & PF_STYLE_AGRANDI);
}

// Having a parent does not make a window a child: an owned window has one too and is still
// top-level. Only PF_STYLE_ENFANT decides.
bool est_haut_niveau(const PfObjetFenetre* o) {
    return o->nature == PfObjetFenetre::DIALOGUE ||
           (o->nature == PfObjetFenetre::FENETRE && !(o->style & PF_STYLE_ENFANT));
}

// The main window (PF_STYLE_AGRANDI) keeps its size, place and state across
// runs in the user's settings, organisation "VITRANE", application
// "vitrane", under "fenetre/".
bool est_principale(const PfObjetFenetre* o) {
    return o->nature == PfObjetFenetre::FENETRE && !(o->style & PF_STYLE_ENFANT) && (o->style & PF_STYLE_AGRANDI);
}

// Called by detruire while the frame is still on the screen. A hidden frame is not recorded, so
// the settings keep what they held; full screen counts as maximized.
void memoriser_place(const PfObjetFenetre* o) {
    if (o->cadre == nullptr || !o->cadre->isVisible()) return;
    QSettings reglages(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
    const bool agrandie = o->cadre->isMaximized() || o->cadre->isFullScreen();
    reglages.setValue(QStringLiteral("fenetre/agrandie"), agrandie);
    // The geometry of a maximized frame is not written, which preserves the last normal place in
    // the settings.
    if (!agrandie) reglages.setValue(QStringLiteral("fenetre/place"), o->cadre->geometry());
    reglages.sync();
}

// Shows the main window as it was left; maximized the first time, or when
// the place kept no longer lies on a screen.
void montrer_principale(PfObjetFenetre* o) {
    QSettings reglages(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
    const QRect place = reglages.value(QStringLiteral("fenetre/place")).toRect();
    const bool agrandie = reglages.value(QStringLiteral("fenetre/agrandie"), true).toBool();
    QScreen* ecran = place.isValid() ? QGuiApplication::screenAt(place.center()) : nullptr;
    if (!agrandie && ecran != nullptr) {
        const QRect dispo = ecran->availableGeometry();
        QRect g = place;
        // The kept size is raised to the frame's minimum and cut to the screen's available area:
        // with a minimum width of 640 on a screen offering 1920, a kept 300 becomes 640 and a kept
        // 2500 becomes 1920. The position is not changed.
        g.setWidth(std::min(std::max(g.width(), o->cadre->minimumWidth()), dispo.width()));
        g.setHeight(std::min(std::max(g.height(), o->cadre->minimumHeight()), dispo.height()));
        o->cadre->setGeometry(g);
        o->cadre->show();
    } else {
        o->cadre->showMaximized();
    }
}

// ------------------------------------------------------------ events of the loop
enum : int {
    // Numbers above QEvent::User belong to the application; customEvent uses them to tell which
    // structure it may cast the event to.
    kEvMessage = QEvent::User + 101,
    kEvPeinture,
    kEvTravail,
    kEvQuitter
};

// A posted message on its way through Qt's queue. It carries the handle rather than anything read
// from the window, since the window may die before delivery. Once posted, the event belongs to Qt,
// which deletes it after delivery.
struct EvMessage : QEvent {
    EvMessage(HFEN f, unsigned m, PfParam w, PfParam l)
        : QEvent((QEvent::Type)kEvMessage), fen(f), message(m), wParam(w), lParam(l) {}
    HFEN fen;
    unsigned message;
    PfParam wParam, lParam;
};
struct EvPeinture : QEvent {
    explicit EvPeinture(HFEN f) : QEvent((QEvent::Type)kEvPeinture), fen(f) {}
    HFEN fen;
};
// Carries a function given to pf_differer. It is run as soon as it is delivered: unlike a message,
// it is not held back during an input wait.
struct EvTravail : QEvent {
    explicit EvTravail(std::function<void()> t) : QEvent((QEvent::Type)kEvTravail), travail(std::move(t)) {}
    std::function<void()> travail;
};
struct EvQuitter : QEvent {
    explicit EvQuitter(int c) : QEvent((QEvent::Type)kEvQuitter), code(c) {}
    int code;
};

// Set when the quit event is delivered and cleared by PfBoucleMessages on its way out. Between the
// two, PfDialogueModal refuses to start a loop.
bool g_quitte = false;
int g_code_sortie = 0;
// The loops now running, the innermost last: that of PfBoucleMessages and those of modal dialogs.
// They are pointers to local objects, so each must be taken out before its loop goes out of scope.
// A quit event exits them together.
std::vector<QEventLoop*> g_boucles;
// Messages that would start a command, held while an input wait runs.
std::deque<std::unique_ptr<EvMessage>> g_retenus;

// Concerns posted messages only, as those sent through pf_appeler do not pass here. Anything not
// listed is delivered even during a wait.
bool retenu_pendant_attente(unsigned m) {
    switch (m) {
        case PF_COMMANDE: case PF_DEFIL_H: case PF_DEFIL_V: case PF_TOUCHE:
        case PF_BOUTON_GAUCHE: case PF_BOUTON_DROIT: case PF_SOURIS_BOUGE:
        case PF_MENU_ATTENTE: case PF_FERMETURE:
            return true;
        default:
            return false;
    }
}

void peindre(PfObjetFenetre* o);

// The single receiver of the events defined above. Qt's loop calls customEvent for each, in order
// of priority and then of posting, so message handlers, deferred paints and deferred work run one
// after the other unless a handler starts a loop of its own.
class Distributeur : public QObject {
public:
    void customEvent(QEvent* e) override {
        switch ((int)e->type()) {
            case kEvMessage: {
                auto* m = static_cast<EvMessage*>(e);
                // The window may have been destroyed between the post and the delivery; its
                // message is then dropped.
                if (m->fen != nullptr && pf_fenetre(m->fen) == nullptr) return;
                if (pf_attente_en_cours() && retenu_pendant_attente(m->message)) {
                    // Qt deletes the delivered event when this method returns, so a copy is kept
                    // for pf_liberer_retenus to post again.
                    g_retenus.emplace_back(new EvMessage(m->fen, m->message, m->wParam, m->lParam));
                    return;
                }
                if (m->fen == nullptr) return;   // no thread messages other than quitting
                HFEN f = m->fen;
                unsigned msg = m->message;
                PfParam w = m->wParam, l = m->lParam;
                pf_hors_attente([&] { pf_appeler(f, msg, w, l); });
                return;
            }
            case kEvPeinture: {
                auto* p = static_cast<EvPeinture*>(e);
                PfObjetFenetre* o = pf_fenetre(p->fen);
                if (o == nullptr) return;
                // Cleared before painting, so that an invalidation made by the paint handler
                // itself can post another event.
                o->peinture_postee = false;
                // PfMettreAJour may have painted already, in which case nothing remains to do. A
                // hidden window keeps a_peindre set, and PfAfficherFenetre posts a new paint for
                // it.
                if (o->a_peindre && o->cadre && o->cadre->isVisible()) peindre(o);
                return;
            }
            case kEvTravail: {
                auto* t = static_cast<EvTravail*>(e);
                if (t->travail) t->travail();
                return;
            }
            case kEvQuitter: {
                g_quitte = true;
                g_code_sortie = static_cast<EvQuitter*>(e)->code;
                for (QEventLoop* b : g_boucles) b->exit(g_code_sortie);
                return;
            }
            default:
                return;
        }
    }
};

// Created at the first use and not deleted, so whatever is posted later has a receiver.
Distributeur* distributeur() {
    static Distributeur* d = new Distributeur;
    return d;
}

// Keeps at most one paint event per window in the queue: three invalidations before the loop runs
// again lead to one PF_PEINTURE.
void poster_peinture(PfObjetFenetre* o, HFEN fen) {
    if (o->peinture_postee || QCoreApplication::instance() == nullptr) return;
    o->peinture_postee = true;
    // Paints come after everything else waiting, as the system's do.
    QCoreApplication::postEvent(distributeur(), new EvPeinture(fen), Qt::LowEventPriority);
}

// Called before the pixels are shown, replaced or refilled, so that no painter is still at work on
// them. The surfaces stay listed until PfLibererSurface.
void fermer_peintres(PfObjetFenetre* o) {
    for (HSURF s : o->surfaces) pf_fermer_peintre(s);
}

QColor fond_de(const PfObjetFenetre* o, const QWidget* w) {
    if (o->nature == PfObjetFenetre::DIALOGUE) return w->palette().color(QPalette::Window);
    return Qt::white;
}

// Size the pixels to the client area, keeping what they hold.
void ajuster_pixels(PfObjetFenetre* o) {
    if (o->client == nullptr) return;
    // At least 1 by 1, because a QImage with a zero side is null and cannot be painted on.
    QSize t = o->client->size().expandedTo(QSize(1, 1));
    if (!o->pixels.isNull() && o->pixels.size() == t) return;
    pf_vue_appliquer(&o->pixels);
    fermer_peintres(o);
    QImage neuve(t, QImage::Format_RGB32);
    // Background first, then the old pixels at the top left corner: a client growing from 100 to
    // 150 pixels wide shows a 50-pixel strip of background on the right, and one that shrinks
    // loses what lies beyond its new edge.
    neuve.fill(fond_de(o, o->client));
    if (!o->pixels.isNull()) {
        QPainter p(&neuve);
        p.drawImage(0, 0, o->pixels);
    }
    // Replaces the contents but not the address of o->pixels, which pf_pixels_fenetre hands out
    // and a surface may have kept.
    o->pixels = std::move(neuve);
}

void peindre(PfObjetFenetre* o) {
    HFEN fen = o;
    // Cleared before the procedure runs: if it invalidates its window while painting, that request
    // stays set for the next paint.
    o->a_peindre = false;
    // The background is filled only here and not at the time of the request, so several erasing
    // invalidations cost one fill.
    if (o->a_effacer) {
        o->a_effacer = false;
        ajuster_pixels(o);
        fermer_peintres(o);
        pf_vue_oublier(&o->pixels);
        o->pixels.fill(fond_de(o, o->client));
    }
    pf_hors_attente([&] { pf_appeler(fen, PF_PEINTURE, 0, 0); });
    // Passes the handle and not the record, since the procedure may have destroyed the window; the
    // function looks it up again and then does nothing.
    pf_fenetre_modifiee(fen);
}

// An erase request lasts until the next paint: a later call without effacer does not cancel it.
void invalider(PfObjetFenetre* o, bool effacer) {
    o->a_peindre = true;
    if (effacer) o->a_effacer = true;
    poster_peinture(o, o);
}

// ------------------------------------------------------------ widgets
// The client area of a window: shows the window's own pixels and turns
// mouse and keys into the window's messages.
class ClientQt : public QWidget {
public:
    ClientQt(HFEN f, QWidget* parent, bool cadre_noir)
        : QWidget(parent), fen_(f), cadre_noir_(cadre_noir) {
        // Without tracking, Qt reports moves only while a button is held, and PF_SOURIS_BOUGE
        // would be missing for the free pointer.
        setMouseTracking(true);
        // Tells Qt that paintEvent covers its region by itself, which saves an erase before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    // Called by detruire. Qt deletes the widget later, and the events it still receives until then
    // find no window.
    void oublier() { fen_ = nullptr; }

protected:
    // Only the region asked is painted, rectangle by rectangle (after a
    // turn, the blocks of the bitmap that changed).
    void paintEvent(QPaintEvent* e) override {
        // Shows the stored pixels without calling the procedure, so uncovering a window sends no
        // PF_PEINTURE.
        QPainter p(this);
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o != nullptr) {
            ajuster_pixels(o);
            fermer_peintres(o);
            const QRegion& zone = e->region();
            if (!pf_vue_couvre(&o->pixels))
                for (const QRect& r : zone) pf_peindre_image(p, o->pixels, r, r.topLeft());
            pf_vue_peindre(p, &o->pixels, zone);
            ++o->peintures;
        } else {
            p.fillRect(rect(), palette().color(QPalette::Window));
        }
        if (cadre_noir_) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // A one-pixel pen draws the right and bottom sides just outside the rectangle given:
            // for a widget of 100 by 50, the rectangle of 99 by 49 puts them on column 99 and row
            // 49, the last visible ones.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void resizeEvent(QResizeEvent*) override {
        if (PfObjetFenetre* o = pf_fenetre(fen_)) {
            ajuster_pixels(o);
            // A control has no procedure to answer PF_PEINTURE; its kept pixels are simply shown
            // again.
            if (o->nature != PfObjetFenetre::CONTROLE) invalider(o, false);
        }
    }
    void showEvent(QShowEvent*) override {
        if (PfObjetFenetre* o = pf_fenetre(fen_))
            if (o->nature != PfObjetFenetre::CONTROLE) invalider(o, false);
    }
    void mousePressEvent(QMouseEvent* e) override { souris(e, e->button()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The second press as a press, then the double click itself.
        souris(e, e->button());
        // The press handler may have destroyed the window; souris looks the handle up again, so
        // the double click is then not sent.
        if (e->button() == Qt::LeftButton && e->isAccepted()) souris(e, Qt::LeftButton, PF_DOUBLE_CLIC);
    }
    void leaveEvent(QEvent*) override {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o != nullptr && o->nature == PfObjetFenetre::FENETRE) pf_appeler(fen_, PF_SOURIS_SORTIE, 0, 0);
    }
    void mouseMoveEvent(QMouseEvent* e) override { souris(e, Qt::NoButton); }
    void keyPressEvent(QKeyEvent* e) override {
        PfObjetFenetre* o = pf_fenetre(fen_);
        int code = pf_code_touche(e->key());
        if (o == nullptr || o->nature != PfObjetFenetre::FENETRE || code == 0) {
            // An ignored key goes on to the parent widget and so reaches CadreQt::keyPressEvent,
            // where a dialog turns Enter and Escape into commands.
            e->ignore();
            return;
        }
        pf_appeler(fen_, PF_TOUCHE, code, 0);
    }

private:
    // message: the message of a left press (PF_BOUTON_GAUCHE or PF_DOUBLE_CLIC).
    void souris(QMouseEvent* e, Qt::MouseButton bouton, unsigned message = PF_BOUTON_GAUCHE) {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o == nullptr || o->nature != PfObjetFenetre::FENETRE) {
            // Ignoring lets Qt offer the click to the parent widget: one on a black-framed control
            // goes to the client area that holds it.
            e->ignore();
            return;
        }
        // Buttons and modifier keys are joined in one word: a left press with Shift held gives
        // PF_MK_GAUCHE and PF_MK_MAJ together.
        int drapeaux = 0;
        if (e->buttons() & Qt::LeftButton) drapeaux |= PF_MK_GAUCHE;
        if (e->buttons() & Qt::RightButton) drapeaux |= PF_MK_DROIT;
        if (e->modifiers() & Qt::ShiftModifier) drapeaux |= PF_MK_MAJ;
        if (e->modifiers() & Qt::ControlModifier) drapeaux |= PF_MK_CTRL;
        QPoint p = e->position().toPoint();
        PfParam l = PF_FAIRE_PARAM(p.x(), p.y());
        if (bouton == Qt::LeftButton) {
            // The focus comes first, so that it is in place when the procedure runs and the
            // procedure may move it elsewhere. The record is not used after pf_appeler, which may
            // destroy it.
            if (o->client) o->client->setFocus();
            pf_appeler(fen_, message, drapeaux, l);
        } else if (bouton == Qt::RightButton) {
            pf_appeler(fen_, PF_BOUTON_DROIT, drapeaux, l);
        } else if (bouton == Qt::NoButton) {
            pf_appeler(fen_, PF_SOURIS_BOUGE, drapeaux, l);
        }
    }
    HFEN fen_;
    bool cadre_noir_;
};

// The window as a whole: its menu bar, its client area, its own scroll
// bars and its border; the close box and moves reach the procedure.
class CadreQt : public QWidget {
public:
    CadreQt(HFEN f, QWidget* parent, Qt::WindowFlags drapeaux) : QWidget(parent, drapeaux), fen_(f) {}
    void oublier() { fen_ = nullptr; }

    // Places the menu on top, the client below it and the bars on the right and at the bottom,
    // inside the one-pixel border of a child. For a bordered child of 200 by 100 with two bars of
    // 16 pixels, the client is 182 by 82 at 1,1, the vertical bar starts at x 183 and the
    // horizontal one at y 83.
    void agencer() {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o == nullptr) return;
        int b = (o->style & PF_STYLE_BORDURE) && !est_haut_niveau(o) ? 1 : 0;
        int mh = o->barre_menu ? o->barre_menu->sizeHint().height() : 0;
        int e = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        int eh = (o->style & PF_STYLE_DEFIL_H) ? e : 0;
        int ev = (o->style & PF_STYLE_DEFIL_V) ? e : 0;
        int W = width(), H = height();
        if (o->barre_menu) o->barre_menu->setGeometry(0, 0, W, mh);
        int cw = std::max(0, W - 2 * b - ev), ch = std::max(0, H - 2 * b - mh - eh);
        if (o->client) o->client->setGeometry(b, b + mh, cw, ch);
        if (o->barre_v) o->barre_v->setGeometry(b + cw, b + mh, ev, ch);
        if (o->barre_h) o->barre_h->setGeometry(b, b + mh + ch, cw, eh);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The layout comes first, so that PF_TAILLE reports the client's new size. Only the main
        // window is sent that message, with 1 when maximized or full screen and 0 otherwise.
        agencer();
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o != nullptr && est_principale(o) && o->client != nullptr)
            pf_appeler(fen_, PF_TAILLE, (isMaximized() || isFullScreen()) ? 1 : 0,
                       PF_FAIRE_PARAM(o->client->width(), o->client->height()));
    }
    void moveEvent(QMoveEvent*) override {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o == nullptr || o->client == nullptr) return;
        // The point told is the client's top left corner: in screen coordinates for a top-level
        // window, in those of the parent's client area for a child.
        QPoint p = est_haut_niveau(o) ? o->client->mapToGlobal(QPoint(0, 0)) : pos() + o->client->pos();
        pf_appeler(fen_, PF_DEPLACEMENT, 0, PF_FAIRE_PARAM(p.x(), p.y()));
    }
    void closeEvent(QCloseEvent* e) override {
        // The procedure decides: the default one destroys the window, a
        // dialog's turns the close box into its Cancel command.
        e->ignore();
        // During an input wait the close box is simply dropped, whereas a posted PF_FERMETURE is
        // held and delivered afterwards.
        if (fen_ == nullptr || pf_attente_en_cours()) return;
        pf_appeler(fen_, PF_FERMETURE, 0, 0);
    }
    void keyPressEvent(QKeyEvent* e) override {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o != nullptr && o->nature == PfObjetFenetre::DIALOGUE) {
            // Keys that the focused control did not take end up here. The command is sent in the
            // form of a button click, with a null handle when the dialog has no control of that
            // id; 0 leaves the key to Qt.
            int id = pf_commande_clavier_dialogue(fen_, pf_code_touche(e->key()), QApplication::focusWidget());
            if (id != 0) {
                HFEN ctl = PfControle(fen_, id);
                pf_appeler(fen_, PF_COMMANDE, PF_FAIRE_PARAM(id, PF_BN_CLIC), (PfParam)ctl);
                return;
            }
        }
        if (o != nullptr && o->nature == PfObjetFenetre::FENETRE) {
            int code = pf_code_touche(e->key());
            if (code != 0) {
                pf_appeler(fen_, PF_TOUCHE, code, 0);
                return;
            }
        }
        QWidget::keyPressEvent(e);
    }
    // Only what the region asked meets: the toolkit paints the window under
    // its bars whenever a bar's thumb moves, and a whole border drawn
    // through a clip of several rectangles costs as much as a large fill.
    void paintEvent(QPaintEvent* e) override {
        PfObjetFenetre* o = pf_fenetre(fen_);
        if (o == nullptr) return;
        const QRegion& zone = e->region();
        QPainter p(this);
        if (o->barre_h && o->barre_v) {
            // the corner between the two bars
            QRect c(o->barre_v->x(), o->barre_h->y(), o->barre_v->width(), o->barre_h->height());
            if (zone.intersects(c)) p.fillRect(c, palette().color(QPalette::Window));
        }
        if ((o->style & PF_STYLE_BORDURE) && !est_haut_niveau(o)) {
            // The border, side by side, each a one-pixel rectangle.
            const int l = width(), h = height();
            const QRect cotes[4] = {{0, 0, l, 1}, {0, h - 1, l, 1}, {0, 0, 1, h}, {l - 1, 0, 1, h}};
            for (const QRect& c : cotes)
                if (zone.intersects(c)) p.fillRect(c, Qt::black);
        }
    }

private:
    HFEN fen_;
};

// ------------------------------------------------------------ scroll bars
// The bar of `fen` (a window's own bar or a scroll-bar control).
QScrollBar* barre_de(PfObjetFenetre* o, int barre, int** position) {
    if (o == nullptr) return nullptr;
    // PF_BARRE_CONTROLE falls to the horizontal case: pf_creer_controle keeps a scroll-bar control
    // in barre_h whatever its direction, and its position is therefore in position_h. When the
    // window is dead *position is left unset, so callers must test the returned bar first.
    if (barre == PF_BARRE_V) {
        *position = &o->position_v;
        return o->barre_v;
    }
    *position = &o->position_h;
    return o->barre_h;
}

// A bar moves only when the program places its thumb: every user action is
// turned into a notification and the thumb is put back where the program
// last placed it.
void brancher_barre(QScrollBar* b, HFEN fen, int barre) {
    // Without tracking, a drag moves only the slider's position and leaves its value, which is the
    // program's to set through PfDefilPosition.
    b->setTracking(false);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    b->setFocusPolicy(Qt::NoFocus);
    // Looks the bar up again by its handle, because the notification just sent may have destroyed
    // the window; the bar is then null and the position is not read.
    auto remettre = [fen, barre]() {
        PfObjetFenetre* o = pf_fenetre(fen);
        int* pos = nullptr;
        QScrollBar* sb = barre_de(o, barre, &pos);
        if (sb) sb->setSliderPosition(*pos);
    };
    // Qt emits this once the slider position has moved but before it becomes the value, so putting
    // the slider back cancels the action. With the thumb at 40, a line down reports 41; the thumb
    // returns to 40 unless the procedure called PfDefilPosition, in which case it goes where that
    // call placed it.
    QObject::connect(b, &QAbstractSlider::actionTriggered, b, [fen, barre, b, remettre](int action) {
        int code = -1;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = PF_SB_LIGNE_HAUT; break;
            case QAbstractSlider::SliderSingleStepAdd: code = PF_SB_LIGNE_BAS; break;
            case QAbstractSlider::SliderPageStepSub: code = PF_SB_PAGE_HAUT; break;
            case QAbstractSlider::SliderPageStepAdd: code = PF_SB_PAGE_BAS; break;
            case QAbstractSlider::SliderToMinimum: code = PF_SB_HAUT; break;
            case QAbstractSlider::SliderToMaximum: code = PF_SB_BAS; break;
            default: break;   // SliderMove: the thumb dragged or released, already told
        }
        if (code >= 0) {
            pf_emettre_defil(fen, barre, code, b->sliderPosition());
            remettre();
        } else {
            // A thumb the program did not place goes back unannounced.
            QSignalBlocker bloque(b);
            remettre();
        }
    });
    // A drag reports each position with PF_SB_PISTE, and its end comes below as PF_SB_POSITION.
    QObject::connect(b, &QAbstractSlider::sliderMoved, b, [fen, barre](int position) {
        pf_emettre_defil(fen, barre, PF_SB_PISTE, position);
    });
    QObject::connect(b, &QAbstractSlider::sliderReleased, b, [fen, barre, b, remettre]() {
        pf_emettre_defil(fen, barre, PF_SB_POSITION, b->sliderPosition());
        remettre();
    });
}

// A bar whose thumb is drawn only where the program places it, and whose
// repaint after a move of the thumb covers the thumb's old and new places
// (the rest of the bar is unchanged), not the whole bar.
class BarreQt : public QScrollBar {
public:
    BarreQt(Qt::Orientation sens, QWidget* parent) : QScrollBar(sens, parent) {}
    // The thumb's rectangle in the bar.
    QRect poignee() const {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    }

protected:
    void sliderChange(SliderChange change) override {
        // Changes of range, step or orientation can alter the whole bar, so they keep Qt's full
        // repaint; only a moved thumb takes the narrower one.
        if (change != SliderValueChange || !isVisible()) {
            QScrollBar::sliderChange(change);
            return;
        }
        repeindre_poignee();
    }
    // The toolkit repaints the thumb pressed or released within its
    // rectangle only, which leaves a column of its edge as it was.
    void mousePressEvent(QMouseEvent* e) override {
        QScrollBar::mousePressEvent(e);
        repeindre_poignee();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QScrollBar::mouseReleaseEvent(e);
        repeindre_poignee();
    }
    // The style's fills of the bar (lines and rectangles of the thumb) are
    // handed by the raster engine to the global thread pool in segments,
    // the paint waiting for them: one thread of the pool for them wakes one
    // thread instead of one a segment, which costs less than the fills on a
    // busy machine. The pool's other users get their threads back after.
    void paintEvent(QPaintEvent* e) override {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int fils = pool->maxThreadCount();
        pool->setMaxThreadCount(FILS_PEINTURE);
        QScrollBar::paintEvent(e);
        pool->setMaxThreadCount(fils);
        montree_ = poignee();
    }
    void resizeEvent(QResizeEvent* e) override {
        QScrollBar::resizeEvent(e);
        // The recorded thumb place was measured at the old size, so the whole bar is repainted and
        // paintEvent measures it again.
        update();
    }
    // A drag tells the program the thumb's new position (sliderMoved)
    // without drawing the thumb there first: the toolkit repaints the whole
    // bar for a thumb moved while not tracking, and nothing while tracking.
    void mouseMoveEvent(QMouseEvent* e) override {
        // While tracking is on, Qt follows sliderMoved with a SliderMove action, which
        // brancher_barre answers by silently putting the thumb back where the program last placed
        // it. The former setting is restored afterwards because the rest of the bar's handling
        // relies on tracking being off.
        const bool suivi = hasTracking();
        setTracking(true);
        QScrollBar::mouseMoveEvent(e);
        setTracking(suivi);
    }

private:
    // Every move since the last paint adds its places: the region asked
    // holds the thumb as the screen shows it and as it is now. The style
    // draws the thumb's edges a pixel or two beyond its rectangle: the
    // bar's whole thickness, with a margin along it.
    void repeindre_poignee() {
        const QRect z = poignee().united(montree_);
        // For a thumb 30 pixels long moved from 20 to 30, the union covers 40 pixels from 20, and
        // the region asked 46 pixels from 17.
        constexpr int marge = 3;
        update(orientation() == Qt::Horizontal ? QRect(z.left() - marge, 0, z.width() + 2 * marge, height())
                                               : QRect(0, z.top() - marge, width(), z.height() + 2 * marge));
    }
    static constexpr int FILS_PEINTURE = 1;  // threads of the pool for the bar's paint
    QRect montree_;                          // the thumb where the last paint drew it
};

// The thumb of a bar made by creer_barre (null rectangle for another).
QRect poignee_barre(QScrollBar* b) {
    auto* barre = dynamic_cast<BarreQt*>(b);
    return barre ? barre->poignee() : QRect();
}

// Mouse releases end a scroll; the wheel steps line by line.
class FiltreBarre : public QObject {
public:
    FiltreBarre(HFEN f, int barre, QObject* parent) : QObject(parent), fen_(f), barre_(barre) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            pf_emettre_defil(fen_, barre_, PF_SB_FIN, 0);
        } else if (e->type() == QEvent::Wheel) {
            int d = static_cast<QWheelEvent*>(e)->angleDelta().y();
            if (d != 0) {
                // One wheel event is one line whatever its angle: 120 and 240 each send a single
                // PF_SB_LIGNE_HAUT. If that first notification destroys the window, the second
                // finds a dead handle and does nothing.
                pf_emettre_defil(fen_, barre_, d > 0 ? PF_SB_LIGNE_HAUT : PF_SB_LIGNE_BAS, 0);
                pf_emettre_defil(fen_, barre_, PF_SB_FIN, 0);
            }
            // Keeps the wheel from the bar, which would otherwise scroll by itself. A purely
            // horizontal wheel movement is swallowed too.
            return true;
        }
        return false;
    }

private:
    HFEN fen_;
    int barre_;
};

// Makes the bars of windows and the scroll-bar controls alike, with a range of 0 to 100 until
// PfDefilPlage sets another. The filter has the bar as its parent and is deleted with it.
QScrollBar* creer_barre(Qt::Orientation sens, QWidget* parent, HFEN fen, int barre) {
    auto* b = new BarreQt(sens, parent);
    b->setRange(0, 100);
    b->setValue(0);
    brancher_barre(b, fen, barre);
    b->installEventFilter(new FiltreBarre(fen, barre, b));
    marquer(b, fen);
    return b;
}

// The copy key of a table: its titles and its selected row (every row when
// none is selected) on the clipboard, cells separated by tabulations.
class CopieTableau : public QObject {
public:
    explicit CopieTableau(QTableWidget* t) : QObject(t), t_(t) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) return false;
        // Joins the cells of one line, whose text comes from the function passed, so titles and
        // rows share the same layout: titles A and B over a row 1 and 2 give A, tab, B, newline,
        // then 1, tab, 2, newline.
        auto ligne = [this](auto cellule) {
            QStringList l;
            for (int c = 0; c < t_->columnCount(); ++c) l << cellule(c);
            return l.join(QLatin1Char('\t')) + QLatin1Char('\n');
        };
        QString texte = ligne([this](int c) {
            QTableWidgetItem* it = t_->horizontalHeaderItem(c);
            // A missing title or cell becomes an empty text and still gets its tabulation, which
            // keeps the columns in line.
            return it ? it->text() : QString();
        });
        const int courante = t_->currentRow();
        for (int r = 0; r < t_->rowCount(); ++r) {
            // currentRow is -1 when there is no current row, and then every row is copied.
            if (courante >= 0 && r != courante) continue;
            texte += ligne([this, r](int c) {
                QTableWidgetItem* it = t_->item(r, c);
                return it ? it->text() : QString();
            });
        }
        if (QClipboard* presse = QGuiApplication::clipboard()) presse->setText(texte);
        return true;
    }

private:
    QTableWidget* t_;
};

// ------------------------------------------------------------ texts
QString sans_mnemonique(const char* texte) {
    QString s = QString::fromUtf8(texte ? texte : "");
    QString r;
    // Drops the marks of keyboard shortcuts and keeps doubled ones as a single sign: "&Open"
    // becomes "Open", "A && B" becomes "A & B", and a lone sign at the end disappears.
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                r += '&';
                ++i;
            }
            continue;
        }
        r += s[i];
    }
    return r;
}

// g_toutes owns the record and does not release it on destruction; the handle is its plain
// address. The object counts as alive before its widgets exist, so code that takes a handle must
// expect a null cadre or client.
PfObjetFenetre* nouvel_objet() {
    g_toutes.emplace_back(new PfObjetFenetre);
    PfObjetFenetre* o = g_toutes.back().get();
    g_vivantes.insert(o);
    return o;
}

// Children go inside the client area, so their coordinates start at its corner, below a menu bar
// and within a border.
QWidget* widget_parent(PfObjetFenetre* parent) {
    if (parent == nullptr) return nullptr;
    return parent->client ? parent->client : parent->cadre;
}

// Top-level windows take the size the program gives them, never the user.
void placer_haut_niveau(PfObjetFenetre* o, int x, int y, int largeur, int hauteur) {
    // A captioned window asked for at 400 by 300 gets a frame of 390 by 270; the result is kept to
    // at least 1 by 1.
    int dx = a_decorations(o) ? kBordsLargeur : 0;
    int dy = a_decorations(o) ? kBordsHauteur : 0;
    QSize t(std::max(1, largeur - dx), std::max(1, hauteur - dy));
    if (est_principale(o)) {
        // The main window stays resizable by the user.
        if (o->cadre->isMaximized()) o->cadre->showNormal();
        o->cadre->resize(t);
        o->cadre->move(x, y);
        return;
    }
    o->cadre->setFixedSize(t);
    o->cadre->move(x, y);
}

// Takes a window down in a fixed order: the procedure hears PF_DESTRUCTION while the handle and
// the children still answer, then the children go, then the parent forgets the window, and only
// then does the handle die. The widgets and pointers are dropped last; the record itself remains.
void detruire(PfObjetFenetre* o) {
    // The mark is set before the message is sent, so a procedure that destroys its window again
    // while handling PF_DESTRUCTION returns here at once.
    if (o->detruite) return;
    o->detruite = true;
    HFEN fen = o;
    if (est_principale(o)) memoriser_place(o);
    pf_appeler(fen, PF_DESTRUCTION, 0, 0);
    // Each child removes itself from o->enfants as it goes, so the loop needs a copy. One child
    // may also take another with it, hence the check of each handle.
    std::vector<HFEN> enfants = o->enfants;
    for (HFEN e : enfants)
        if (PfObjetFenetre* oe = pf_fenetre(e)) detruire(oe);
    if (PfObjetFenetre* p = pf_fenetre(o->parent)) {
        auto& v = p->enfants;
        v.erase(std::remove(v.begin(), v.end(), fen), v.end());
    }
    g_vivantes.erase(fen);
    fermer_peintres(o);
    pf_vue_oublier(&o->pixels);
    // A surface still held points at these pixels; they are then kept, and PfLibererSurface drops
    // them with the last surface.
    if (o->surfaces.empty()) o->pixels = QImage();
    if (o->menu) {
        pf_detruire_menu(o->menu);
        o->menu = nullptr;
    }
    if (auto* c = dynamic_cast<ClientQt*>(o->client)) c->oublier();
    if (auto* c = dynamic_cast<CadreQt*>(o->cadre)) c->oublier();
    if (o->cadre) {
        // The property stays valid with a null handle, so pf_fenetre_de_widget stops at this
        // widget and answers null instead of climbing to the parent's window.
        marquer(o->cadre, nullptr);
        o->cadre->hide();
        // This code may be running inside an event handler of the very widget, so its deletion is
        // left to the event loop.
        o->cadre->deleteLater();
    }
    o->cadre = o->client = nullptr;
    o->barre_h = o->barre_v = nullptr;
    o->barre_menu = nullptr;
    o->groupe_radio = nullptr;
    // A modal dialog destroyed without PfFinDialogue must still be marked as ended and its loop
    // released, or PfDialogueModal would go on waiting.
    if (o->modal && !o->fini) {
        o->fini = true;
        if (o->boucle) o->boucle->exit(0);
    }
}

}  // namespace

// ------------------------------------------------------------ internals
PfObjetFenetre* pf_fenetre(HFEN fen) {
    // Turns a handle into its record, or into null when it is null or dead. The set is searched by
    // address without reading through the pointer. Since any call into the program can destroy
    // windows, the lookup has to be repeated after each one.
    if (fen == nullptr || g_vivantes.count(fen) == 0) return nullptr;
    return fen;
}

// Climbs from the widget to the nearest marked one, because the inner parts of a control, such as
// a list's viewport, carry no mark of their own.
HFEN pf_fenetre_de_widget(QWidget* w) {
    for (QWidget* v = w; v != nullptr; v = v->parentWidget()) {
        QVariant p = v->property(kPropriete);
        if (p.isValid()) return pf_fenetre((HFEN)p.value<quintptr>());
    }
    return nullptr;
}

// Gives the top-level widget that holds the window, so a dialog opened from a child window or a
// control is owned by the whole window around it.
QWidget* pf_widget_proprietaire(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr) return nullptr;
    return o->cadre->window();
}

// Calls the window's procedure at once and returns its answer; nothing is queued. For a dialog, a
// non-zero answer means handled and 0 passes the message to pf_dialogue_par_defaut. Controls have
// no procedure, so a message sent to one gives 0.
long pf_appeler(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return 0;
    switch (o->nature) {
        case PfObjetFenetre::FENETRE:
            return o->proc ? o->proc(fen, message, wParam, lParam) : PfProcParDefaut(fen, message, wParam, lParam);
        case PfObjetFenetre::DIALOGUE: {
            int r = o->proc_dialogue ? o->proc_dialogue(fen, message, wParam, lParam) : 0;
            if (r != 0) return r;
            return pf_dialogue_par_defaut(fen, message, wParam, lParam);
        }
        case PfObjetFenetre::CONTROLE:
        default:
            return 0;
    }
}

// The parent receives the control's id and the notification packed in wParam and the control's
// handle in lParam. The call is direct: when it returns, the control may no longer exist.
void pf_notifier_parent(HFEN ctl, int notification) {
    PfObjetFenetre* o = pf_fenetre(ctl);
    if (o == nullptr) return;
    pf_appeler(o->parent, PF_COMMANDE, PF_FAIRE_PARAM(o->id, notification), (PfParam)ctl);
}

// The function runs at a later turn of the event loop, after the present handler has returned.
// Windows may be destroyed meanwhile, so it should keep handles and look them up again.
void pf_differer(std::function<void()> travail) {
    QCoreApplication::postEvent(distributeur(), new EvTravail(std::move(travail)));
}

bool pf_quitte() { return g_quitte; }

void pf_liberer_retenus() {
    // Back to the queue ahead of what was posted meanwhile, in their order.
    while (!g_retenus.empty()) {
        std::unique_ptr<EvMessage> m = std::move(g_retenus.front());
        g_retenus.pop_front();
        // release hands the event over to Qt, which will delete it. Events of equal priority keep
        // the order of their posting, and taking them from the front preserves the original one.
        QCoreApplication::postEvent(distributeur(), m.release(), Qt::HighEventPriority);
    }
}

void pf_montrer_surfaces_ouvertes() {
    // What was drawn through a surface still held shows on the screen too.
    for (HFEN f : g_vivantes)
        if (!f->surfaces.empty() && f->client != nullptr) {
            fermer_peintres(f);
            f->client->update();
        }
}

QRect pf_poignee_barre(QScrollBar* b) { return poignee_barre(b); }

void pf_emettre_defil(HFEN fen, int barre, int code, int position) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return;
    PfParam w = PF_FAIRE_PARAM(code, position);
    // A scroll-bar control reports to its parent with its own handle in lParam; a window's own bar
    // reports to the window itself with 0 there. The procedure can tell the two apart by that
    // value.
    if (o->nature == PfObjetFenetre::CONTROLE) {
        unsigned m = o->genre == PF_CTL_DEFIL_V ? PF_DEFIL_V : PF_DEFIL_H;
        pf_appeler(o->parent, m, w, (PfParam)fen);
    } else {
        pf_appeler(fen, barre == PF_BARRE_V ? PF_DEFIL_V : PF_DEFIL_H, w, 0);
    }
}

int pf_copier_texte(const std::string& source, char* texte, int taille) {
    if (texte == nullptr || taille <= 0) return 0;
    int n = (int)source.size();
    // The cut must not split a UTF-8 character, whose following bytes have the form 10xxxxxx. The
    // text "né" is 3 bytes, 6E C3 A9: with taille 3, n starts at 2, source[2] is A9, so n steps
    // back to 1 and only "n" is copied. The result counts bytes, not characters.
    if (n > taille - 1) {
        n = taille - 1;
        while (n > 0 && (((unsigned char)source[n]) & 0xC0) == 0x80) --n;
    }
    std::copy(source.begin(), source.begin() + n, texte);
    texte[n] = '\0';
    return n;
}

void pf_definir_texte(HFEN fen, const char* texte) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return;
    QString t = QString::fromUtf8(texte ? texte : "");
    if (o->nature != PfObjetFenetre::CONTROLE) {
        if (o->cadre) o->cadre->setWindowTitle(t);
        return;
    }
    QWidget* w = o->cadre;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Setting an edit's text notifies its parent as typing does, even
        // when the text stays the same.
        {
            QSignalBlocker bloque(e);
            e->setText(t);
        }
        pf_notifier_parent(fen, PF_EN_CHANGEMENT);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // The same text again repaints nothing (an angle label at each turn).
        const QString nouveau = sans_mnemonique(texte);
        if (l->text() != nouveau) l->setText(nouveau);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // Qt itself reads the & of a button's text as its keyboard shortcut, so the text is passed
        // whole, unlike a label's.
        b->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(t);
    } else {
        w->setWindowTitle(t);
    }
}

std::string pf_lire_texte(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr) return std::string();
    QWidget* w = o->cadre;
    QString t;
    // The text comes from the widget and not from a stored copy, so a label's is read back without
    // the & signs it may have been given.
    if (o->nature != PfObjetFenetre::CONTROLE) t = w->windowTitle();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
    else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
    else t = w->windowTitle();
    return t.toStdString();
}

// Returns the address of the image inside the record, first fitted to the client area. The address
// stays the same over later resizes, but the size and the bits behind it do not.
QImage* pf_pixels_fenetre(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return nullptr;
    ajuster_pixels(o);
    return &o->pixels;
}

void pf_fenetre_modifiee(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->client == nullptr) return;
    // A window shown from a bitmap: only the blocks the drawing changed.
    QRegion zone;
    if (pf_vue_changements(&o->pixels, zone)) {
        if (!zone.isEmpty()) o->client->update(zone);
    } else {
        o->client->update();
    }
}

// ------------------------------------------------------------ classes and windows
int PfEnregistrerClasse(const char* classe, PfProcFenetre proc, int icone, const char* menu) {
    if (classe == nullptr || classe[0] == '\0') return 0;
    Classe c;
    c.proc = proc;
    c.icone = icone;
    c.menu = menu ? menu : "";
    // Registering a name again replaces the class for windows created later; existing ones keep
    // the procedure copied into their record.
    g_classes[majuscules(classe)] = c;
    return 1;
}

// Builds the record, the frame, the menu, the client and the bars, lays them out, then lets the
// procedure accept or refuse through PF_CREATION. Returns null for an unknown class, without an
// application, for a child whose parent is not alive, or when the window does not survive its
// creation.
HFEN PfCreerFenetre(const char* classe, const char* titre, int style, int x, int y, int largeur,
                    int hauteur, HFEN parent, int id, PfParam parametre) {
    auto it = g_classes.find(majuscules(classe));
    if (it == g_classes.end() || QCoreApplication::instance() == nullptr) return nullptr;
    PfObjetFenetre* p = pf_fenetre(parent);
    if ((style & PF_STYLE_ENFANT) && p == nullptr) return nullptr;

    PfObjetFenetre* o = nouvel_objet();
    HFEN fen = o;
    o->nature = PfObjetFenetre::FENETRE;
    o->classe = classe;
    o->proc = it->second.proc;
    o->style = style;
    o->id = id;
    o->parent = p;

    CadreQt* cadre;
    if (style & PF_STYLE_ENFANT) {
        cadre = new CadreQt(fen, widget_parent(p), Qt::Widget);
    } else {
        Qt::WindowFlags f = Qt::Window;
        if (p != nullptr) f |= Qt::Tool;   // owned: stays above its owner
        if (!(style & PF_STYLE_TITRE)) f |= Qt::FramelessWindowHint;
        cadre = new CadreQt(fen, pf_widget_proprietaire(p), f);
        // Keeps Qt from deleting the frame when it closes; that is left to detruire.
        cadre->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    o->cadre = cadre;
    marquer(cadre, fen);
    if (!(style & PF_STYLE_ENFANT) && !it->second.menu.empty())
        o->menu = pf_creer_menu(fen, cadre, it->second.menu.c_str(), &o->barre_menu);
    auto* client = new ClientQt(fen, cadre, false);
    client->setFocusPolicy((style & PF_STYLE_ENFANT) ? Qt::ClickFocus : Qt::StrongFocus);
    o->client = client;
    marquer(client, fen);
    if (style & PF_STYLE_DEFIL_H) o->barre_h = creer_barre(Qt::Horizontal, cadre, fen, PF_BARRE_H);
    if (style & PF_STYLE_DEFIL_V) o->barre_v = creer_barre(Qt::Vertical, cadre, fen, PF_BARRE_V);
    // The parent knows the window before PF_CREATION is sent, so destroying the parent from that
    // handler destroys this window as well.
    if (p != nullptr) p->enfants.push_back(fen);

    cadre->setWindowTitle(QString::fromUtf8(titre ? titre : ""));
    if (!(style & PF_STYLE_ENFANT) && it->second.icone != 0) {
        // Icon resources are the pictures named "#<number>".
        std::string nom = "#" + std::to_string(it->second.icone);
        if (const QImage* im = pf_image_ressource(nom.c_str())) cadre->setWindowIcon(QPixmap::fromImage(*im));
    }
    if (style & PF_STYLE_ENFANT) {
        cadre->setGeometry(x, y, std::max(0, largeur), std::max(0, hauteur));
    } else if (style & PF_STYLE_AGRANDI) {
        // The whole screen until it is shown (see montrer_principale), so
        // that the program lays itself out for the largest client area.
        QRect g = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, 1024, 768);
        cadre->setGeometry(g);
    } else {
        placer_haut_niveau(o, x, y, largeur, hauteur);
    }
    // The frame is still hidden, and Qt delays a hidden widget's resize event until it is shown.
    // Laying out now gives the client its real size before the procedure asks for it in
    // PF_CREATION.
    cadre->agencer();

    // Only -1 refuses the window; any other answer accepts it.
    if (pf_appeler(fen, PF_CREATION, 0, parametre) == -1) {
        PfDetruireFenetre(fen);
        return nullptr;
    }
    // The procedure may also have destroyed its window without answering -1.
    if (pf_fenetre(fen) == nullptr) return nullptr;
    // Shown only after PF_CREATION, so that children made there appear together with the window.
    if (style & PF_STYLE_VISIBLE) PfAfficherFenetre(fen, 1);
    return fen;
}

// Each case makes the widget in the parent's client area and connects its signals; the common end
// places it and adds it to the parent. The connected functions keep only the handle, which
// pf_notifier_parent checks, so a late signal from a destroyed control does nothing.
HFEN pf_creer_controle(PfGenreControle genre, const char* texte, int x, int y, int largeur, int hauteur,
                       HFEN parent, int id, int inactif) {
    PfObjetFenetre* p = pf_fenetre(parent);
    if (p == nullptr || p->client == nullptr) return nullptr;
    PfObjetFenetre* o = nouvel_objet();
    HFEN fen = o;
    o->nature = PfObjetFenetre::CONTROLE;
    o->genre = genre;
    o->style = PF_STYLE_ENFANT | PF_STYLE_VISIBLE;
    o->id = id;
    o->parent = p;
    QWidget* pw = p->client;
    QString t = QString::fromUtf8(texte ? texte : "");
    QWidget* w = nullptr;
    switch (genre) {
        case PF_CTL_TEXTE:
        case PF_CTL_TEXTE_CENTRE: {
            auto* l = new QLabel(sans_mnemonique(texte), pw);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAlignment((genre == PF_CTL_TEXTE ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
            // A text inside a grey frame would inherit the frame's grey line
            // colour: texts keep the application's text colour.
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
            l->setPalette(pal);
            w = l;
            break;
        }
        case PF_CTL_CADRE_GRIS: {
            auto* f = new QFrame(pw);
            f->setFrameStyle(QFrame::Box | QFrame::Plain);
            QPalette pal = f->palette();
            // A plain QFrame draws its line in the WindowText colour, so that colour is the one to
            // change.
            pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
            f->setPalette(pal);
            // The frame is only decoration: clicks on it go to what lies beneath.
            f->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = f;
            break;
        }
        case PF_CTL_CADRE_NOIR: {
            // A static area the program draws into: it has pixels of its own.
            auto* c = new ClientQt(fen, pw, true);
            o->client = c;
            w = c;
            break;
        }
        case PF_CTL_RADIO: {
            auto* r = new QRadioButton(t, pw);
            // By default Qt makes all radio buttons of one parent exclude each other; this leaves
            // that to the group chosen below.
            r->setAutoExclusive(false);
            // Radio buttons of one parent form one group, split by the group
            // boxes created before them that hold them.
            QButtonGroup* groupe = nullptr;
            HFEN boite = nullptr;
            QRect ici(x, y, largeur, hauteur);
            // Finds the box holding the centre of the new button: one at 10,20 of 80 by 16 has its
            // centre at 49,27, inside a box at 0,0 of 100 by 100. The last box found wins, so with
            // nested boxes created from the outside in, the inner one is taken.
            for (HFEN e : p->enfants) {
                PfObjetFenetre* oe = pf_fenetre(e);
                if (oe && oe->genre == PF_CTL_GROUPE && oe->nature == PfObjetFenetre::CONTROLE &&
                    oe->cadre->geometry().contains(ici.center()))
                    boite = e;
            }
            for (HFEN e : p->enfants) {
                PfObjetFenetre* oe = pf_fenetre(e);
                if (!oe || oe->genre != PF_CTL_RADIO || oe->nature != PfObjetFenetre::CONTROLE) continue;
                HFEN boite_e = nullptr;
                for (HFEN g : p->enfants) {
                    PfObjetFenetre* og = pf_fenetre(g);
                    if (og && og->genre == PF_CTL_GROUPE && og->nature == PfObjetFenetre::CONTROLE &&
                        og->cadre->geometry().contains(oe->cadre->geometry().center()))
                        boite_e = g;
                }
                // Two buttons outside any box both have a null box and therefore share a group
                // too.
                if (boite_e == boite) groupe = oe->groupe_radio;
            }
            if (groupe == nullptr) groupe = new QButtonGroup(pw);
            groupe->addButton(r);
            o->groupe_radio = groupe;
            // clicked follows a user's action, not a state set by PfCocher, and the button that
            // the group unchecks sends nothing.
            QObject::connect(r, &QAbstractButton::clicked, r, [fen]() { pf_notifier_parent(fen, PF_BN_CLIC); });
            w = r;
            break;
        }
        case PF_CTL_CASE: {
            auto* c = new QCheckBox(t, pw);
            QObject::connect(c, &QAbstractButton::clicked, c, [fen]() { pf_notifier_parent(fen, PF_BN_CLIC); });
            w = c;
            break;
        }
        case PF_CTL_BOUTON:
        case PF_CTL_BOUTON_DEFAUT: {
            auto* b = new QPushButton(t, pw);
            b->setAutoDefault(false);
            b->setDefault(genre == PF_CTL_BOUTON_DEFAUT);
            QObject::connect(b, &QAbstractButton::clicked, b, [fen]() { pf_notifier_parent(fen, PF_BN_CLIC); });
            w = b;
            break;
        }
        case PF_CTL_EDIT: {
            auto* e = new QLineEdit(t, pw);
            // textEdited comes from typing only; for a text set by the program, pf_definir_texte
            // sends the notification itself.
            QObject::connect(e, &QLineEdit::textEdited, e,
                             [fen](const QString&) { pf_notifier_parent(fen, PF_EN_CHANGEMENT); });
            w = e;
            break;
        }
        case PF_CTL_LISTE: {
            auto* l = new QListWidget(pw);
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            // The program lays out list lines in columns of characters (the
            // database and the memo, with their column titles above): a
            // fixed-pitch font of about 7 pixels a character keeps them aligned.
            QFont fixe(QStringLiteral("DejaVu Sans Mono"));
            fixe.setStyleHint(QFont::Monospace);
            fixe.setFixedPitch(true);
            fixe.setPixelSize(12);
            l->setFont(fixe);
            QObject::connect(l, &QListWidget::currentRowChanged, l,
                             [fen](int) { pf_notifier_parent(fen, PF_LBN_SELECTION); });
            QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                             [fen](QListWidgetItem*) { pf_notifier_parent(fen, PF_LBN_DOUBLECLIC); });
            w = l;
            break;
        }
        case PF_CTL_DEFIL_H:
        case PF_CTL_DEFIL_V: {
            QScrollBar* b = creer_barre(genre == PF_CTL_DEFIL_H ? Qt::Horizontal : Qt::Vertical, pw, fen,
                                        PF_BARRE_CONTROLE);
            // Both directions are kept in barre_h, where barre_de looks for PF_BARRE_CONTROLE.
            o->barre_h = b;
            w = b;
            break;
        }
        case PF_CTL_GROUPE: {
            auto* g = new QGroupBox(sans_mnemonique(texte), pw);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = g;
            break;
        }
        case PF_CTL_TABLEAU: {
            auto* t = new QTableWidget(pw);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->verticalHeader()->setVisible(false);
            t->horizontalHeader()->setStretchLastSection(true);
            t->setWordWrap(false);
            // Sent when the current cell changes, so moving to another column of the same row
            // notifies as well.
            QObject::connect(t, &QTableWidget::currentCellChanged, t,
                             [fen](int, int, int, int) { pf_notifier_parent(fen, PF_LBN_SELECTION); });
            QObject::connect(t, &QTableWidget::cellDoubleClicked, t,
                             [fen](int, int) { pf_notifier_parent(fen, PF_LBN_DOUBLECLIC); });
            t->installEventFilter(new CopieTableau(t));
            w = t;
            break;
        }
        case PF_CTL_IMAGE: {
            auto* l = new QLabel(pw);
            if (const QImage* im = pf_image_ressource(texte)) l->setPixmap(QPixmap::fromImage(*im));
            w = l;
            break;
        }
    }
    // A kind without a case above makes no widget. The record is taken out of the living again; it
    // is not yet in the parent's list, so nothing else has to be undone.
    if (w == nullptr) {
        g_vivantes.erase(fen);
        return nullptr;
    }
    o->cadre = w;
    // For a control, client and cadre are the same widget, which lets functions that work on the
    // client area, such as PfDonnerFocus, serve controls too.
    if (o->client == nullptr) o->client = w;
    marquer(w, fen);
    w->setGeometry(x, y, std::max(0, largeur), std::max(0, hauteur));
    // Puts the box under its siblings, so that it does not cover controls created before it.
    if (genre == PF_CTL_GROUPE) w->lower();
    w->setEnabled(!inactif);
    p->enfants.push_back(fen);
    w->show();
    return fen;
}

// Makes only an empty, hidden frame with no procedure; ouvrir adds the procedure and the controls
// and shows it. Here largeur and hauteur are the inner size, without the nominal borders taken off
// for other captioned windows.
HFEN pf_creer_cadre_dialogue(HFEN parent, const char* titre, int largeur, int hauteur, bool modal) {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    PfObjetFenetre* p = pf_fenetre(parent);
    PfObjetFenetre* o = nouvel_objet();
    HFEN dlg = o;
    o->nature = PfObjetFenetre::DIALOGUE;
    o->style = PF_STYLE_TITRE | PF_STYLE_MENU_SYSTEME | PF_STYLE_POPUP;
    o->parent = p;
    o->modal = modal;
    QWidget* proprietaire = pf_widget_proprietaire(p);
    auto* cadre = new CadreQt(dlg, proprietaire, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowCloseButtonHint);
    o->cadre = cadre;
    marquer(cadre, dlg);
    auto* client = new ClientQt(dlg, cadre, false);
    // The focus stays with the controls, and the keys they do not use climb to
    // CadreQt::keyPressEvent.
    client->setFocusPolicy(Qt::NoFocus);
    o->client = client;
    marquer(client, dlg);
    if (p != nullptr) p->enfants.push_back(dlg);
    cadre->setWindowTitle(QString::fromUtf8(titre ? titre : ""));
    if (modal) cadre->setWindowModality(Qt::ApplicationModal);
    QSize t(std::max(1, largeur), std::max(1, hauteur));
    cadre->setFixedSize(t);
    // Centred over its owner, or over the screen.
    QRect zone = proprietaire ? proprietaire->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                   : QRect(0, 0, 1024, 768));
    // Over an area of 1000 by 800 at 0,0, whose centre is 499,399, a dialog of 300 by 200 goes to
    // 349,299.
    cadre->move(zone.center() - QPoint(t.width() / 2, t.height() / 2));
    cadre->agencer();
    return dlg;
}

HFEN PfCreerControle(PfGenreControle genre, const char* texte, int x, int y, int largeur, int hauteur,
                     HFEN parent, int id) {
    return pf_creer_controle(genre, texte, x, y, largeur, hauteur, parent, id, 0);
}

void PfDetruireFenetre(HFEN fen) {
    if (PfObjetFenetre* o = pf_fenetre(fen)) detruire(o);
}

int PfFenetreExiste(HFEN fen) { return pf_fenetre(fen) != nullptr ? 1 : 0; }

void PfAfficherFenetre(HFEN fen, int visible) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr) return;
    if (!visible) {
        o->cadre->hide();
        return;
    }
    // The kept place is used only when the main window goes from hidden to shown; showing it again
    // while visible leaves the user's size alone.
    if (est_principale(o) && !o->cadre->isVisible())
        montrer_principale(o);
    else
        o->cadre->show();
    if (est_haut_niveau(o)) {
        o->cadre->raise();
        o->cadre->activateWindow();
        if (o->client && o->nature == PfObjetFenetre::FENETRE) o->client->setFocus();
    }
    // A paint event delivered while the window was hidden did nothing, so a request still pending
    // is posted again.
    if (o->a_peindre) poster_peinture(o, fen);
}

void PfDefinirTitre(HFEN fen, const char* titre) { pf_definir_texte(fen, titre); }

int PfLireTitre(HFEN fen, char* titre, int taille) { return pf_copier_texte(pf_lire_texte(fen), titre, taille); }

void PfDeplacerFenetre(HFEN fen, int x, int y, int largeur, int hauteur, int repeindre) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr) return;
    if (est_haut_niveau(o))
        placer_haut_niveau(o, x, y, largeur, hauteur);
    else
        o->cadre->setGeometry(x, y, std::max(0, largeur), std::max(0, hauteur));
    // Lays out at once, since a hidden frame gets its resize event only when shown. A control has
    // no CadreQt and needs no layout.
    if (auto* c = dynamic_cast<CadreQt*>(o->cadre)) c->agencer();
    if (repeindre) invalider(o, false);
}

// A dead window gives 0 by 0, and either pointer may be null.
void PfTailleClient(HFEN fen, int* largeur, int* hauteur) {
    PfObjetFenetre* o = pf_fenetre(fen);
    int l = 0, h = 0;
    if (o != nullptr && o->client != nullptr) {
        l = o->client->width();
        h = o->client->height();
    }
    if (largeur) *largeur = l;
    if (hauteur) *hauteur = h;
}

void PfTailleMinimale(HFEN fen, int largeur, int hauteur) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr || !est_principale(o)) return;
    // The minimum given is for the area below the menu bar, whose height is added: 400 with a bar
    // of 25 pixels makes a frame of at least 425. Windows other than the main one are left
    // unchanged.
    const int menu = o->barre_menu ? o->barre_menu->sizeHint().height() : 0;
    o->cadre->setMinimumSize(std::max(0, largeur), std::max(0, hauteur) + menu);
}

void PfPositionFenetre(HFEN fen, int* x, int* y, int* largeur, int* hauteur) {
    PfObjetFenetre* o = pf_fenetre(fen);
    QRect g;
    if (o != nullptr && o->cadre != nullptr) {
        g = o->cadre->geometry();
        // Reverses placer_haut_niveau: pos includes the window's decorations while geometry does
        // not, and the nominal borders are added to the size, so a frame of 390 by 270 is reported
        // as 400 by 300. A dead window gives zeros.
        if (est_haut_niveau(o)) {
            g.moveTopLeft(o->cadre->pos());
            if (a_decorations(o)) g.setSize(g.size() + QSize(kBordsLargeur, kBordsHauteur));
        }
    }
    if (x) *x = g.x();
    if (y) *y = g.y();
    if (largeur) *largeur = g.width();
    if (hauteur) *hauteur = g.height();
}

void PfActiverFenetre(HFEN fen, int actif) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o != nullptr && o->cadre != nullptr) o->cadre->setEnabled(actif != 0);
}

int PfFenetreActive(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->cadre == nullptr) return 0;
    return o->cadre->testAttribute(Qt::WA_Disabled) ? 0 : 1;
}

void PfInvalider(HFEN fen, int effacer) {
    if (PfObjetFenetre* o = pf_fenetre(fen)) invalider(o, effacer != 0);
}

// Paints now instead of waiting for the queue. A paint event already posted then finds a_peindre
// cleared and does nothing, so the window is not painted twice.
void PfMettreAJour(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o != nullptr && o->a_peindre) peindre(o);
}

HFEN PfParent(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    return o ? pf_fenetre(o->parent) : nullptr;
}

void PfDonnerFocus(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->client == nullptr) return;
    if (QWidget* t = o->client->window()) t->activateWindow();
    o->client->setFocus();
}

// ------------------------------------------------------------ messages and loop
long PfEnvoyerMessage(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    return pf_appeler(fen, message, wParam, lParam);
}

int PfPosterMessage(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    if (QCoreApplication::instance() == nullptr) return 0;
    // Quitting is not addressed to a window: fen may be null, and wParam is the exit code.
    if (message == PF_QUITTER) {
        PfQuitter((int)wParam);
        return 1;
    }
    // A dead handle is refused with 0. A result of 1 only means queued, as the window can still be
    // destroyed before the delivery.
    if (pf_fenetre(fen) == nullptr) return 0;
    QCoreApplication::postEvent(distributeur(), new EvMessage(fen, message, wParam, lParam));
    return 1;
}

// What a window does with the messages its procedure does not treat: closing destroys it, F1
// climbs from child to parent, and the rest gives 0. A procedure has to call it itself, since
// pf_appeler does so only for a class without one.
long PfProcParDefaut(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return 0;
    switch (message) {
        case PF_FERMETURE:
            PfDetruireFenetre(fen);
            return 0;
        case PF_TOUCHE:
            // Help asked in a child window goes up to its parent.
            if (wParam == PF_VK_F1 && (o->style & PF_STYLE_ENFANT) && o->parent)
                return pf_appeler(o->parent, PF_TOUCHE, wParam, lParam);
            return 0;
        default:
            return 0;
    }
}

int PfBoucleMessages() {
    if (QCoreApplication::instance() == nullptr) return 0;
    // A quit already delivered, for instance during PfTraiterEvenements, ends the loop before it
    // starts.
    if (!g_quitte) {
        QEventLoop boucle;
        g_boucles.push_back(&boucle);
        boucle.exec();
        g_boucles.erase(std::remove(g_boucles.begin(), g_boucles.end(), &boucle), g_boucles.end());
    }
    // Cleared so that a later call runs normally; the exit code stays for the return.
    g_quitte = false;
    return g_code_sortie;
}

void PfQuitter(int code) {
    if (QCoreApplication::instance() == nullptr) return;
    // As a quit message: it ends the loop once what is queued has run.
    QCoreApplication::postEvent(distributeur(), new EvQuitter(code), Qt::LowEventPriority);
}

// Lets a long piece of work handle what is pending, then returns without waiting for more.
// Handlers run inside this call, so the caller's windows may be gone afterwards.
void PfTraiterEvenements() {
    if (QCoreApplication::instance() == nullptr) return;
    pf_montrer_surfaces_ouvertes();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pf_enregistrer_boucle(QEventLoop* boucle, bool ajouter) {
    if (ajouter)
        g_boucles.push_back(boucle);
    else
        g_boucles.erase(std::remove(g_boucles.begin(), g_boucles.end(), boucle), g_boucles.end());
}

// ------------------------------------------------------------ scroll bars
void PfDefilPlage(HFEN fen, int barre, int min, int max) {
    int* pos = nullptr;
    QScrollBar* b = barre_de(pf_fenetre(fen), barre, &pos);
    if (b == nullptr) return;
    if (max < min) std::swap(min, max);
    QSignalBlocker bloque(b);
    b->setRange(min, max);
    // A page is a tenth of the range and at least 1: 0 to 250 gives 25, and 0 to 5 gives 1.
    b->setPageStep(std::max(1, (max - min) / 10));
    *pos = std::clamp(*pos, min, max);
    // The position is kept inside the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    // Signals are blocked, so the program is not notified of its own change.
    b->setValue(*pos);
}

void PfDefilPosition(HFEN fen, int barre, int position) {
    int* pos = nullptr;
    QScrollBar* b = barre_de(pf_fenetre(fen), barre, &pos);
    if (b == nullptr) return;
    *pos = std::clamp(position, b->minimum(), b->maximum());
    // Moving the slider while the user holds it would emit sliderMoved and come back to the
    // program as PF_SB_PISTE.
    QSignalBlocker bloque(b);
    b->setValue(*pos);
    b->setSliderPosition(*pos);
}

// Gives the position the program last placed, not the one the user is dragging to, which is told
// only in the notifications. A missing bar gives 0.
int PfDefilLirePosition(HFEN fen, int barre) {
    int* pos = nullptr;
    QScrollBar* b = barre_de(pf_fenetre(fen), barre, &pos);
    return b ? *pos : 0;
}

// ------------------------------------------------------------ painting
HSURF PfDebutPeinture(HFEN fen) { return PfSurfaceFenetre(fen); }

void PfFinPeinture(HFEN fen, HSURF surface) { PfLibererSurface(fen, surface); }

// Each surface obtained here must be returned through PfLibererSurface. The pixels are fitted
// first, so it starts at the client's present size, and it is listed in the window so that its
// painter can be closed before the pixels are shown or replaced.
HSURF PfSurfaceFenetre(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr) return nullptr;
    ajuster_pixels(o);
    HSURF s = pf_creer_surface_fenetre(fen);
    if (s) o->surfaces.push_back(s);
    return s;
}

void PfLibererSurface(HFEN fen, HSURF surface) {
    if (surface == nullptr) return;
    // The handle may outlive its window: look for the surface everywhere.
    for (auto& u : g_toutes) {
        auto& v = u->surfaces;
        auto it = std::find(v.begin(), v.end(), surface);
        if (it != v.end()) {
            // Taken off the list before it is freed, because fermer_peintres walks that list and
            // must not meet a freed surface.
            v.erase(it);
            pf_liberer_surface_fenetre(surface);
            // Completes what detruire put off: with its last surface returned, a destroyed window
            // gives up its pixels.
            if (u->detruite && v.empty()) {
                pf_vue_oublier(&u->pixels);
                u->pixels = QImage();
            }
            // Shows what was drawn; for a destroyed window the lookup fails and nothing happens.
            pf_fenetre_modifiee(u.get());
            return;
        }
    }
    (void)fen;
}
