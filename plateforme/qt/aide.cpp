// Help: our own help window showing the French HTML pages of the folder
// PfRessources::dossier_aide of the program's data folder. The index is
// index.html; context number N is the page N.html, or the index when the
// page does not exist.
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <string>

#include "../ressources.h"
#include "fenetres_interne.h"
#include "pilote_interne.h"

namespace {

// A window of its own, as the help engine is: it outlives no program window
// that owns it, and is closed by PfAideFermer.
QPointer<QTextBrowser> g_aide;

QString dossier_aide() {
    char dossier[4096];
    if (PfDossierProgramme(dossier, sizeof dossier) == 0) return QString();
    const PfRessources* r = PfLireRessources();
    QString d = QString::fromUtf8(dossier);
    if (r != nullptr && r->dossier_aide != nullptr && r->dossier_aide[0] != '\0')
        d += "/" + QString::fromUtf8(r->dossier_aide);
    return d;
}

void ouvrir(HFEN proprietaire, int contexte) {
    pf_test_aide_ouverte(contexte);
    QString d = dossier_aide();
    QString page = d + "/index.html";
    if (contexte != 0) {
        QString p = d + "/" + QString::number(contexte) + ".html";
        if (QFileInfo::exists(p)) page = p;
    }
    if (g_aide == nullptr) {
        (void)proprietaire;
        g_aide = new QTextBrowser;
        g_aide->setAttribute(Qt::WA_DeleteOnClose, false);
        g_aide->setWindowTitle(QStringLiteral("Aide de VITRANE"));
        g_aide->setOpenExternalLinks(false);
        // The caption names the page shown, as a help viewer does.
        QObject::connect(g_aide, &QTextBrowser::sourceChanged, g_aide, [](const QUrl&) {
            const QString page = g_aide->documentTitle();
            g_aide->setWindowTitle(page.isEmpty() ? QStringLiteral("Aide de VITRANE")
                                                  : QStringLiteral("Aide de VITRANE - ") + page);
        });
        g_aide->resize(640, 520);
    }
    g_aide->setSearchPaths({d});
    if (QFileInfo::exists(page))
        g_aide->setSource(QUrl::fromLocalFile(page));
    else
        g_aide->setHtml(QStringLiteral("<p>L'aide n'est pas installée.</p>"));
    g_aide->show();
    g_aide->raise();
}

}  // namespace

void PfAideIndex(HFEN proprietaire) { ouvrir(proprietaire, 0); }

void PfAideContexte(HFEN proprietaire, int contexte) { ouvrir(proprietaire, contexte); }

void PfAideFermer() {
    if (g_aide == nullptr) return;
    g_aide->hide();
    g_aide->deleteLater();
    g_aide = nullptr;
}

// For tests: the page the help window shows (empty when closed).
std::string pf_aide_page() {
    if (g_aide == nullptr || !g_aide->isVisible()) return std::string();
    return g_aide->source().toLocalFile().toStdString();
}
