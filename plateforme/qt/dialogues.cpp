// Dialogs built from templates: modal (PfDialogueModal blocks until
// PfFinDialogue) and modeless; their default handling (the close box is
// the Cancel command, Enter the default button, Escape Cancel) and the
// operations on their controls.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "../ressources.h"
#include "fenetres_interne.h"
#include "interne.h"
#include "pilote_interne.h"

namespace {

// The widget of control `id` of a dialog (or of a window's children).
PfObjetFenetre* controle(HFEN dlg, int id) { return pf_fenetre(PfControle(dlg, id)); }

// Gives the control's widget as the Qt class W, or null when the id is unknown or the widget is of
// another class. The functions below rely on that null to ignore a wrong id, so a list operation
// asked of an edit does nothing.
template <class W>
W* widget(HFEN dlg, int id) {
    PfObjetFenetre* c = controle(dlg, id);
    return c ? qobject_cast<W*>(c->cadre) : nullptr;
}

// Walks the children in creation order, which is the template's order, and stops at the first
// enabled one that accepts the focus and is an edit, list, button, radio button or check box.
// Other kinds, such as labels and tables, are passed over; null means that nothing qualifies.
QWidget* premier_controle_actif(PfObjetFenetre* d) {
    for (HFEN e : d->enfants) {
        PfObjetFenetre* c = pf_fenetre(e);
        if (c == nullptr || c->nature != PfObjetFenetre::CONTROLE || c->cadre == nullptr) continue;
        if (!c->cadre->isEnabled() || c->cadre->focusPolicy() == Qt::NoFocus) continue;
        switch (c->genre) {
            case PF_CTL_EDIT: case PF_CTL_LISTE: case PF_CTL_BOUTON: case PF_CTL_BOUTON_DEFAUT:
            case PF_CTL_RADIO: case PF_CTL_CASE:
                return c->cadre;
            default:
                break;
        }
    }
    return nullptr;
}

// Builds and opens the dialog; returns its handle, which may already be
// destroyed or ended when its opening closed it.
HFEN ouvrir(const char* modele, HFEN parent, PfProcDialogue proc, PfParam parametre, bool modal) {
    const PfModeleDialogue* m = PfTrouverDialogue(modele);
    if (m == nullptr || QCoreApplication::instance() == nullptr) return nullptr;
    HFEN dlg = pf_creer_cadre_dialogue(parent, pf_texte_langue(m->titre, m->titre_anglais), m->largeur, m->hauteur, modal);
    PfObjetFenetre* d = pf_fenetre(dlg);
    if (d == nullptr) return nullptr;
    d->proc_dialogue = proc;
    d->modele = m->nom ? m->nom : "";
    for (int i = 0; i < m->nombre; ++i) {
        const PfModeleControle& c = m->controles[i];
        pf_creer_controle(c.genre, pf_texte_langue(c.texte, c.anglais), c.x, c.y, c.largeur, c.hauteur, dlg, c.id, c.inactif);
    }
    // Showing the frame comes before PF_INIT_DIALOGUE, so the procedure, attached above, can
    // already receive a message such as PF_DEPLACEMENT before its initialisation.
    d->cadre->show();
    d->cadre->raise();
    d->cadre->activateWindow();
    long r = pf_appeler(dlg, PF_INIT_DIALOGUE, 0, parametre);
    // The initialisation runs program code that may have destroyed or ended the dialog, so the
    // handle is looked up again before the record is used. A dialog already closed gets no focus
    // and is not announced to the driver.
    d = pf_fenetre(dlg);
    if (d == nullptr || d->fini) return dlg;
    // A non-zero answer asks for the default focus; with zero the focus stays wherever the
    // procedure put it.
    if (r != 0)
        if (QWidget* w = premier_controle_actif(d)) w->setFocus();
    // The driver records it and, in a test, queues its scripted answer.
    pf_test_dialogue_ouvert(d->modele.c_str(), dlg);
    return dlg;
}

}  // namespace

// Runs a nested event loop until PfFinDialogue, the dialog's destruction or a quit makes it exit,
// then destroys what is left and returns the recorded result. It returns -1 when the dialog could
// not be built. A dialog ended during its own opening skips the loop.
int PfDialogueModal(const char* modele, HFEN parent, PfProcDialogue proc, PfParam parametre) {
    if (PfTrouverDialogue(modele) == nullptr) return -1;
    HFEN dlg = ouvrir(modele, parent, proc, parametre, true);
    if (dlg == nullptr) return -1;
    PfObjetFenetre* d = pf_fenetre(dlg);
    // A quit event exits the loops registered at that moment. One started afterwards would not get
    // that exit, so none is started once pf_quitte is true.
    if (d != nullptr && !d->fini && !pf_quitte()) {
        QEventLoop boucle;
        // PfFinDialogue and detruire stop the loop through this pointer. It points at a local
        // object, so it is cleared after exec if the dialog still lives.
        d->boucle = &boucle;
        pf_enregistrer_boucle(&boucle, true);
        pf_hors_attente([&] { boucle.exec(); });
        pf_enregistrer_boucle(&boucle, false);
        if ((d = pf_fenetre(dlg)) != nullptr) d->boucle = nullptr;
    }
    // Handles outlive their window: the record is still readable here.
    PfObjetFenetre* fin = dlg;
    // Quitting (or destroying the dialog) ends it as Cancel would.
    int resultat = fin->fini ? fin->resultat : PF_IDANNULER;
    // PfFinDialogue only hides a modal dialog; its destruction is left to this point, after the
    // result has been read.
    if (pf_fenetre(dlg) != nullptr) PfDetruireFenetre(dlg);
    return resultat;
}

// ouvrir returns the handle even when the initialisation destroyed the dialog; the check turns
// that case into null.
HFEN PfDialogueNonModal(const char* modele, HFEN parent, PfProcDialogue proc, PfParam parametre) {
    HFEN dlg = ouvrir(modele, parent, proc, parametre, false);
    return pf_fenetre(dlg) ? dlg : nullptr;
}

// A modeless dialog is destroyed at once and its result dropped. A modal one is marked as ended,
// hidden and its loop told to exit, so the procedure that called this still works on a living
// window until PfDialogueModal regains control.
void PfFinDialogue(HFEN dlg, int resultat) {
    PfObjetFenetre* d = pf_fenetre(dlg);
    if (d == nullptr || d->nature != PfObjetFenetre::DIALOGUE) return;
    if (!d->modal) {
        PfDetruireFenetre(dlg);
        return;
    }
    // The first call wins: a later one does not replace the result.
    if (d->fini) return;
    d->fini = true;
    d->resultat = resultat;
    if (d->cadre) d->cadre->hide();
    // There is no loop yet when the dialog ends during PF_INIT_DIALOGUE; the fini mark alone then
    // keeps PfDialogueModal from starting one.
    if (d->boucle) d->boucle->exit(0);
}

// Reached from pf_appeler when the dialog's procedure answered 0, that is, left the message
// unhandled.
long pf_dialogue_par_defaut(HFEN dlg, unsigned message, PfParam, PfParam) {
    switch (message) {
        case PF_FERMETURE: {
            // The close box stands for the Cancel command.
            HFEN ctl = PfControle(dlg, PF_IDANNULER);
            // The command goes back through the procedure, which decides whether the dialog
            // closes. Without a Cancel control ctl is null and the command is sent all the same.
            PfEnvoyerMessage(dlg, PF_COMMANDE, PF_FAIRE_PARAM(PF_IDANNULER, PF_BN_CLIC), (PfParam)ctl);
            return 0;
        }
        default:
            return 0;
    }
}

// Returns the command id a key stands for, or 0 for none; CadreQt::keyPressEvent sends it as a
// button click. A disabled button gives 0 at once, so Enter does not fall through to another
// button or to OK.
int pf_commande_clavier_dialogue(HFEN dlg, int touche, QWidget* focus) {
    PfObjetFenetre* d = pf_fenetre(dlg);
    if (d == nullptr) return 0;
    if (touche == PF_VK_ECHAP) return PF_IDANNULER;
    if (touche != PF_VK_RETOUR) return 0;
    // Enter presses the button that has the focus, else the default button,
    // else OK.
    if (HFEN f = pf_fenetre_de_widget(focus)) {
        PfObjetFenetre* c = pf_fenetre(f);
        if (c && c->parent == dlg && (c->genre == PF_CTL_BOUTON || c->genre == PF_CTL_BOUTON_DEFAUT) &&
            c->nature == PfObjetFenetre::CONTROLE)
            return c->cadre->isEnabled() ? c->id : 0;
    }
    for (HFEN e : d->enfants) {
        PfObjetFenetre* c = pf_fenetre(e);
        if (c && c->nature == PfObjetFenetre::CONTROLE && c->genre == PF_CTL_BOUTON_DEFAUT)
            return c->cadre->isEnabled() ? c->id : 0;
    }
    return PF_IDOK;
}

// ------------------------------------------------------------ controls
HFEN PfControle(HFEN dlg, int id) {
    PfObjetFenetre* d = pf_fenetre(dlg);
    if (d == nullptr) return nullptr;
    // The first match in creation order wins when two children share an id. Owned top-level
    // windows and dialogs are in the same list but do not count.
    for (HFEN e : d->enfants) {
        PfObjetFenetre* c = pf_fenetre(e);
        if (c && c->id == id && (c->nature == PfObjetFenetre::CONTROLE || (c->style & PF_STYLE_ENFANT)))
            return e;
    }
    return nullptr;
}

int PfIdControle(HFEN ctl) {
    PfObjetFenetre* c = pf_fenetre(ctl);
    return c ? c->id : 0;
}

// Returns the number of bytes copied, without the final zero. A missing control empties the
// buffer, so the caller does not read what it held before.
int PfTexteControle(HFEN dlg, int id, char* texte, int taille) {
    HFEN c = PfControle(dlg, id);
    if (c == nullptr) {
        if (texte && taille > 0) texte[0] = '\0';
        return 0;
    }
    return pf_copier_texte(pf_lire_texte(c), texte, taille);
}

void PfDefinirTexteControle(HFEN dlg, int id, const char* texte) {
    if (HFEN c = PfControle(dlg, id)) pf_definir_texte(c, texte);
}

void PfActiverControle(HFEN dlg, int id, int actif) {
    if (PfObjetFenetre* c = controle(dlg, id))
        if (c->cadre) c->cadre->setEnabled(actif != 0);
}

void PfFocusControle(HFEN dlg, int id) {
    PfObjetFenetre* c = controle(dlg, id);
    if (c == nullptr || c->cadre == nullptr) return;
    c->cadre->window()->activateWindow();
    c->cadre->setFocus(Qt::OtherFocusReason);
}

void PfSelectionnerTexte(HFEN dlg, int id, int debut, int fin) {
    auto* e = widget<QLineEdit>(dlg, id);
    if (e == nullptr) return;
    int n = (int)e->text().size();
    // A negative end means the end of the text; the range is kept inside it.
    if (fin < 0 || fin > n) fin = n;
    // With a text of 5 characters, debut 9 and fin -1 both become 5, an empty selection; debut 4
    // and fin 1 are swapped and select the 3 characters from position 1.
    debut = std::clamp(debut, 0, n);
    if (fin < debut) std::swap(debut, fin);
    e->setSelection(debut, fin - debut);
}

// Zero or less restores 32767, the default limit of a QLineEdit.
void PfLimiterTexte(HFEN dlg, int id, int longueur) {
    if (auto* e = widget<QLineEdit>(dlg, id)) e->setMaxLength(longueur > 0 ? longueur : 32767);
}

void PfCocher(HFEN dlg, int id, int coche) {
    PfObjetFenetre* c = controle(dlg, id);
    if (c == nullptr) return;
    auto* b = qobject_cast<QAbstractButton*>(c->cadre);
    if (b == nullptr || !b->isCheckable()) return;
    QSignalBlocker bloque(b);
    if (!coche && c->groupe_radio) {
        // An exclusive group refuses to uncheck its checked button: the
        // program may still clear it.
        c->groupe_radio->setExclusive(false);
        b->setChecked(false);
        c->groupe_radio->setExclusive(true);
        return;
    }
    b->setChecked(coche != 0);
}

int PfEstCoche(HFEN dlg, int id) {
    auto* b = widget<QAbstractButton>(dlg, id);
    return (b != nullptr && b->isCheckable() && b->isChecked()) ? 1 : 0;
}

int PfListeAjouter(HFEN dlg, int id, const char* texte) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr) return -1;
    QSignalBlocker bloque(l);
    l->addItem(QString::fromUtf8(texte ? texte : ""));
    return l->count() - 1;
}

int PfListeInserer(HFEN dlg, int id, int index, const char* texte) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr) return -1;
    // An index out of range means the end: in a list of 3 lines, -1 and 9 both insert at 3, and 3
    // is returned.
    if (index < 0 || index > l->count()) index = l->count();
    QSignalBlocker bloque(l);
    l->insertItem(index, QString::fromUtf8(texte ? texte : ""));
    return index;
}

void PfListeSupprimer(HFEN dlg, int id, int index) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr || index < 0 || index >= l->count()) return;
    // Removing a line can change the current row, which would notify the parent with
    // PF_LBN_SELECTION as a user's choice does.
    QSignalBlocker bloque(l);
    // takeItem gives up the list's ownership of the item, so it must be deleted here.
    delete l->takeItem(index);
}

void PfListeVider(HFEN dlg, int id) {
    if (auto* l = widget<QListWidget>(dlg, id)) {
        QSignalBlocker bloque(l);
        l->clear();
    }
}

void PfListeSelectionner(HFEN dlg, int id, int index) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr) return;
    QSignalBlocker bloque(l);
    if (index < 0 || index >= l->count()) {
        // Qt keeps the current row and the selection apart, so both are cleared.
        l->setCurrentRow(-1);
        l->clearSelection();
        return;
    }
    l->setCurrentRow(index);
    l->scrollToItem(l->item(index));
}

// Reads the selection and not Qt's current row, which can exist without being selected; -1 means
// that no line is chosen.
int PfListeCourant(HFEN dlg, int id) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr) return -1;
    QList<QListWidgetItem*> choisis = l->selectedItems();
    if (choisis.isEmpty()) return -1;
    return l->row(choisis.front());
}

int PfListeNombre(HFEN dlg, int id) {
    auto* l = widget<QListWidget>(dlg, id);
    return l ? l->count() : 0;
}

// Returns the bytes copied, so 0 is an empty line while -1 is a missing list or line.
int PfListeTexte(HFEN dlg, int id, int index, char* texte, int taille) {
    auto* l = widget<QListWidget>(dlg, id);
    if (l == nullptr || index < 0 || index >= l->count()) {
        if (texte && taille > 0) texte[0] = '\0';
        return -1;
    }
    return pf_copier_texte(l->item(index)->text().toStdString(), texte, taille);
}
