// Message boxes: text, caption, icon and buttons; the answer is the button
// pressed. In a test program the driver answers them; every box goes into
// the driver's journal.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "pilote_interne.h"
#include "fenetres_interne.h"
#include "interne.h"

int PfBoiteMessage(HFEN proprietaire, const char* texte, const char* titre, int style) {
    const char* t = texte ? texte : "";
    const char* c = titre ? titre : "";
    int reponse = 0;
    if (pf_test_reponse_boite(style, &reponse)) {
        pf_test_journaliser_boite(t, c, style, reponse);
        return reponse;
    }

    QMessageBox boite(pf_widget_proprietaire(proprietaire));
    boite.setText(QString::fromUtf8(t));
    boite.setWindowTitle(QString::fromUtf8(c));
    switch (style & 0xF0) {
        case PF_MB_ICONE_STOP: boite.setIcon(QMessageBox::Critical); break;
        case PF_MB_ICONE_QUESTION: boite.setIcon(QMessageBox::Question); break;
        case PF_MB_ICONE_ATTENTION: boite.setIcon(QMessageBox::Warning); break;
        case PF_MB_ICONE_INFO: boite.setIcon(QMessageBox::Information); break;
        default: boite.setIcon(QMessageBox::NoIcon); break;
    }
    // The buttons carry the labels of the run's language whatever
    // translations Qt has; the first one is the default, Escape gives the
    // cancelling one.
    const QString ok = QStringLiteral("OK");
    const QString annuler = QString::fromUtf8(pf_texte_langue("Annuler", "Cancel"));
    const QString oui = QString::fromUtf8(pf_texte_langue("&Oui", "&Yes"));
    const QString non = QString::fromUtf8(pf_texte_langue("&Non", "&No"));
    QPushButton* premier = nullptr;
    QPushButton* echap = nullptr;
    QPushButton* b_ok = nullptr;
    QPushButton* b_annuler = nullptr;
    QPushButton* b_oui = nullptr;
    QPushButton* b_non = nullptr;
    switch (style & 0x0F) {
        case PF_MB_OK_ANNULER:
            b_ok = boite.addButton(ok, QMessageBox::AcceptRole);
            b_annuler = boite.addButton(annuler, QMessageBox::RejectRole);
            premier = b_ok;
            echap = b_annuler;
            break;
        case PF_MB_OUI_NON:
            b_oui = boite.addButton(oui, QMessageBox::YesRole);
            b_non = boite.addButton(non, QMessageBox::NoRole);
            premier = b_oui;
            echap = b_non;
            break;
        case PF_MB_OUI_NON_ANNULER:
            b_oui = boite.addButton(oui, QMessageBox::YesRole);
            b_non = boite.addButton(non, QMessageBox::NoRole);
            b_annuler = boite.addButton(annuler, QMessageBox::RejectRole);
            premier = b_oui;
            echap = b_annuler;
            break;
        default:
            b_ok = boite.addButton(ok, QMessageBox::AcceptRole);
            premier = echap = b_ok;
            break;
    }
    // The box is as wide as its caption needs (a short text would leave the
    // title bar too narrow for it: "Infor... tion"); a long text keeps the
    // width Qt gives it, wrapped.
    {
        const QFontMetrics mesure(QApplication::font("QMdiSubWindowTitleBar"));
        const int titre_l = mesure.horizontalAdvance(boite.windowTitle());
        // The frame's buttons and margins, beside the caption.
        constexpr int CADRE = 140;
        if (QLabel* etiquette = boite.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            etiquette->setMinimumWidth(std::max(etiquette->minimumWidth(), titre_l + CADRE - 60));
        boite.setMinimumWidth(titre_l + CADRE);
    }
    boite.setDefaultButton(premier);
    boite.setEscapeButton(echap);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
    QAbstractButton* presse = boite.clickedButton();
    if (presse == nullptr) presse = echap;
    if (presse == b_ok) reponse = PF_IDOK;
    else if (presse == b_annuler) reponse = PF_IDANNULER;
    else if (presse == b_oui) reponse = PF_IDOUI;
    else if (presse == b_non) reponse = PF_IDNON;
    else reponse = PF_IDANNULER;
    pf_test_journaliser_boite(t, c, style, reponse);
    return reponse;
}
