// Menus: the menu bar of a window built from a menu template; items
// enabled, greyed and checked by id; F1 on a highlighted item.
//
// Choosing an item posts its command (PF_COMMANDE, notification 0, no
// control) to the window. A key pressed while a menu is open reaches the
// window as PF_MENU_ATTENTE with the key; the program may then choose the
// highlighted item with PfMenuChoisirSurligne (this is how F1 on an item
// asks for its help).
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <vector>

#include "fenetres_interne.h"
#include "interne.h"
#include "../ressources.h"

struct PfObjetMenu {
    HFEN fenetre = nullptr;
    QMenuBar* barre = nullptr;
    std::map<int, QAction*> actions;   // by command id (the first item of an id)
    std::vector<QMenu*> menus;
};

namespace {

// Keys pressed in an open menu go to the window first.
class FiltreMenu : public QObject {
public:
    FiltreMenu(HFEN f, QObject* parent) : QObject(parent), fen_(f) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        int code = pf_code_touche(static_cast<QKeyEvent*>(e)->key());
        if (code == 0 || pf_fenetre(fen_) == nullptr) return false;
        pf_appeler(fen_, PF_MENU_ATTENTE, code, 0);
        // F1 belongs to the program; other keys keep moving in the menu.
        return code == PF_VK_F1;
    }

private:
    HFEN fen_;
};

void brancher(PfObjetMenu* m, QMenu* menu) {
    m->menus.push_back(menu);
    menu->installEventFilter(new FiltreMenu(m->fenetre, menu));
}

QMenu* menu_ouvert() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

PfObjetMenu* objet(HMENU_PF menu) { return menu; }

}  // namespace

PfObjetMenu* pf_creer_menu(HFEN fen, QWidget* cadre, const char* nom, QMenuBar** barre) {
    const PfModeleMenu* modele = PfTrouverMenu(nom);
    *barre = nullptr;
    if (modele == nullptr) return nullptr;
    auto* m = new PfObjetMenu;
    m->fenetre = fen;
    m->barre = new QMenuBar(cadre);
    m->barre->setNativeMenuBar(false);
    *barre = m->barre;
    std::vector<QMenu*> pile;   // innermost open popup last
    for (int i = 0; i < modele->nombre; ++i) {
        const PfElementMenu& e = modele->elements[i];
        const char* t = pf_texte_langue(e.texte, e.anglais);
        QString texte = QString::fromUtf8(t ? t : "");
        switch (e.genre) {
            case PF_MENU_POPUP: {
                QMenu* sous = pile.empty() ? m->barre->addMenu(texte) : pile.back()->addMenu(texte);
                brancher(m, sous);
                pile.push_back(sous);
                break;
            }
            case PF_MENU_FIN_POPUP:
                if (!pile.empty()) pile.pop_back();
                break;
            case PF_MENU_SEPARATEUR:
                if (!pile.empty()) pile.back()->addSeparator();
                break;
            case PF_MENU_ELEMENT: {
                // A text "&Annuler\tCtrl+Z" names the item's key after the
                // tab: the key chooses the item while the window has the focus.
                const int tab = texte.indexOf(QLatin1Char('\t'));
                const QString touche = tab >= 0 ? texte.mid(tab + 1) : QString();
                if (tab >= 0) texte.truncate(tab);
                QAction* a = pile.empty() ? m->barre->addAction(texte) : pile.back()->addAction(texte);
                if (!touche.isEmpty()) {
                    a->setShortcut(QKeySequence(touche, QKeySequence::PortableText));
                    a->setShortcutContext(Qt::WindowShortcut);
                }
                a->setEnabled(!e.grise);
                int id = e.id;
                QObject::connect(a, &QAction::triggered, a, [a, fen, id]() {
                    // Only the program checks and unchecks an item: the
                    // toggle that a checked action makes when it is chosen
                    // is undone.
                    if (a->isCheckable()) a->setChecked(!a->isChecked());
                    PfPosterMessage(fen, PF_COMMANDE, PF_FAIRE_PARAM(id, PF_BN_CLIC), 0);
                });
                if (m->actions.find(id) == m->actions.end()) m->actions[id] = a;
                break;
            }
        }
    }
    return m;
}

void pf_detruire_menu(PfObjetMenu* menu) {
    // The widgets go with their window; only the record is ours.
    delete menu;
}

HMENU_PF PfMenuFenetre(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    return o ? o->menu : nullptr;
}

static QAction* action(HMENU_PF menu, int id) {
    PfObjetMenu* m = objet(menu);
    if (m == nullptr || pf_fenetre(m->fenetre) == nullptr) return nullptr;
    auto it = m->actions.find(id);
    return it == m->actions.end() ? nullptr : it->second;
}

void PfActiverMenu(HMENU_PF menu, int id, int etat) {
    if (QAction* a = action(menu, id)) a->setEnabled(etat != PF_MENU_GRISE);
}

void PfCocherMenu(HMENU_PF menu, int id, int coche) {
    QAction* a = action(menu, id);
    if (a == nullptr) return;
    // Only a checked item shows a mark.
    a->setCheckable(coche != 0);
    a->setChecked(coche != 0);
}

int PfMenuGrise(HMENU_PF menu, int id) {
    QAction* a = action(menu, id);
    return (a != nullptr && !a->isEnabled()) ? 1 : 0;
}

int PfMenuCoche(HMENU_PF menu, int id) {
    QAction* a = action(menu, id);
    return (a != nullptr && a->isChecked()) ? 1 : 0;
}

int PfMenuChoisirSurligne(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    QMenu* ouvert = menu_ouvert();
    if (o == nullptr || o->menu == nullptr || ouvert == nullptr) return 0;
    QAction* a = ouvert->activeAction();
    if (a == nullptr || a->menu() != nullptr || a->isSeparator()) return 0;
    bool connu = false;
    for (QMenu* m : o->menu->menus) connu = connu || m == ouvert;
    if (!connu) return 0;
    // Close the whole menu, then choose as a click would.
    for (QMenu* m : o->menu->menus) m->hide();
    if (!a->isEnabled()) return 0;
    a->trigger();
    return 1;
}

// For the test driver: the popup holding item `id` of `fen`'s menu, opened
// with that item highlighted.
bool pf_menu_ouvrir_sur(HFEN fen, int id) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->menu == nullptr) return false;
    QAction* a = action(o->menu, id);
    if (a == nullptr) return false;
    for (QMenu* m : o->menu->menus) {
        if (!m->actions().contains(a)) continue;
        m->popup(o->cadre ? o->cadre->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0));
        m->setActiveAction(a);
        return true;
    }
    return false;
}

void pf_menu_fermer(HFEN fen) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->menu == nullptr) return;
    for (QMenu* m : o->menu->menus) m->hide();
}

bool pf_menu_choisir(HFEN fen, int id) {
    PfObjetFenetre* o = pf_fenetre(fen);
    if (o == nullptr || o->menu == nullptr) return false;
    QAction* a = action(o->menu, id);
    if (a == nullptr || !a->isEnabled()) return false;
    a->trigger();
    return true;
}
