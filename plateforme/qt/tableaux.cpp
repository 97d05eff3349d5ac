// Tables (controls PF_CTL_TABLEAU): column titles, rows of cells given as
// texts separated by tabulations, the selected row, a cell's text.
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "fenetres_interne.h"

namespace {

// Gives null both when the dialog has no such control and when the control's widget is not a
// table, so callers need only one test.
QTableWidget* tableau(HFEN dlg, int id) {
    PfObjetFenetre* c = pf_fenetre(PfControle(dlg, id));
    return c ? qobject_cast<QTableWidget*>(c->cadre) : nullptr;
}

// Empty fields are kept: "a\t\tb" gives three cells, and a null or empty text gives one empty
// cell, not none.
QStringList cellules(const char* texte) { return QString::fromUtf8(texte ? texte : "").split(QLatin1Char('\t')); }

}  // namespace

void PfTableauColonnes(HFEN dlg, int id, const char* titres) {
    QTableWidget* t = tableau(dlg, id);
    if (t == nullptr) return;
    const QStringList l = cellules(titres);
    // The table's own signals stay blocked until the function returns, so this change does not
    // reach its listeners as a user's selection.
    QSignalBlocker bloque(t);
    t->setRowCount(0);
    t->setColumnCount((int)l.size());
    t->setHorizontalHeaderLabels(l);
}

int PfTableauAjouter(HFEN dlg, int id, const char* texte) {
    QTableWidget* t = tableau(dlg, id);
    if (t == nullptr) return -1;
    const QStringList l = cellules(texte);
    const int ligne = t->rowCount();
    QSignalBlocker bloque(t);
    t->insertRow(ligne);
    // Cells beyond the last column are dropped. With three columns, "a\tb" leaves column 2 without
    // an item, which PfTableauTexte reads as empty text. The table owns the items.
    for (int c = 0; c < (int)l.size() && c < t->columnCount(); ++c) t->setItem(ligne, c, new QTableWidgetItem(l[c]));
    return ligne;
}

void PfTableauVider(HFEN dlg, int id) {
    if (QTableWidget* t = tableau(dlg, id)) {
        QSignalBlocker bloque(t);
        t->setRowCount(0);
    }
}

int PfTableauNombre(HFEN dlg, int id) {
    QTableWidget* t = tableau(dlg, id);
    return t ? t->rowCount() : 0;
}

int PfTableauCourant(HFEN dlg, int id) {
    QTableWidget* t = tableau(dlg, id);
    if (t == nullptr) return -1;
    const int r = t->currentRow();
    return r >= 0 && r < t->rowCount() ? r : -1;
}

void PfTableauSelectionner(HFEN dlg, int id, int ligne) {
    QTableWidget* t = tableau(dlg, id);
    if (t == nullptr) return;
    QSignalBlocker bloque(t);
    if (ligne < 0 || ligne >= t->rowCount()) {
        // Clearing the selection alone would leave a current row for PfTableauCourant to report.
        t->setCurrentCell(-1, -1);
        t->clearSelection();
        return;
    }
    t->setCurrentCell(ligne, 0);
    t->selectRow(ligne);
    t->scrollToItem(t->item(ligne, 0));
}

int PfTableauTexte(HFEN dlg, int id, int ligne, int colonne, char* texte, int taille) {
    QTableWidget* t = tableau(dlg, id);
    std::string s;
    // A missing table, an index out of range or a cell without an item leaves s empty, and the
    // copy below still runs.
    if (t != nullptr && ligne >= 0 && ligne < t->rowCount() && colonne >= 0 && colonne < t->columnCount())
        if (QTableWidgetItem* it = t->item(ligne, colonne)) s = it->text().toStdString();
    return pf_copier_texte(s, texte, taille);
}
