// Help: our own help window showing the HTML pages of the folder
// PfRessources::dossier_aide of the program's data folder (or of that
// absolute path, as the tests give one of their own): the French pages in
// it, the English ones in its subfolder en/, which an English run shows (a
// page missing there is shown in French). The index is index.html; context
// number N is the page N.html, or the index when the page does not exist.
//
// The window is a browser with the buttons a help window has ("Précédent",
// "Suivant", "Sommaire", "Fermer", and Alt+Left, Alt+Right); Escape closes it. Its caption names the
// page shown ("Aide de VITRANE - " and the page's title). It opens beside
// the program's menus, never over them: its top stands below the owner's
// menu bar, at the right of the screen.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <string>

#include "../ressources.h"
#include "fenetres_interne.h"
#include "interne.h"
#include "pilote_interne.h"

namespace {

// Size the window asks for, within the room the screen leaves it.
constexpr int kLargeurAide = 640;
constexpr int kHauteurAide = 560;
// Gap kept to the edges of the screen and to the menu bar.
constexpr int kMarge = 8;

QString texte(const char* francais, const char* anglais) {
    return QString::fromUtf8(pf_texte_langue(francais, anglais));
}

QString titre_aide() { return texte("Aide de VITRANE", "VITRANE Help"); }

// A link of an English page to a page that has no English yet leads to the
// French page of that name, in the folder above (from which its own links go
// on in French).
class NavigateurAide : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override {
        QUrl vers = url.isRelative() && source().isLocalFile() ? source().resolved(url) : url;
        if (vers.isLocalFile()) {
            const QFileInfo page(vers.toLocalFile());
            if (!page.exists() && page.dir().dirName() == QStringLiteral("en")) {
                const QString francaise = page.dir().absolutePath() + "/../" + page.fileName();
                if (QFileInfo::exists(francaise)) {
                    const QString ancre = vers.fragment();
                    vers = QUrl::fromLocalFile(QDir::cleanPath(francaise));
                    vers.setFragment(ancre);
                }
            }
        }
        QTextBrowser::doSetSource(vers, type);
    }
};

class FenetreAide : public QWidget {
public:
    FenetreAide() {
        setObjectName(QStringLiteral("aide"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        setWindowTitle(titre_aide());

        navigateur = new NavigateurAide(this);
        navigateur->setOpenExternalLinks(false);
        precedent = new QPushButton(texte("< Précédent", "< Back"), this);
        precedent->setObjectName(QStringLiteral("precedent"));
        suivant = new QPushButton(texte("Suivant >", "Forward >"), this);
        suivant->setObjectName(QStringLiteral("suivant"));
        sommaire = new QPushButton(texte("Sommaire", "Contents"), this);
        sommaire->setObjectName(QStringLiteral("sommaire"));
        auto* fermer = new QPushButton(texte("Fermer", "Close"), this);
        fermer->setObjectName(QStringLiteral("fermer"));
        for (QPushButton* b : {precedent, suivant, sommaire, fermer}) b->setAutoDefault(false);
        precedent->setEnabled(false);
        suivant->setEnabled(false);

        auto* boutons = new QHBoxLayout;
        boutons->addWidget(precedent);
        boutons->addWidget(suivant);
        boutons->addWidget(sommaire);
        boutons->addStretch(1);
        boutons->addWidget(fermer);
        auto* colonne = new QVBoxLayout(this);
        colonne->addLayout(boutons);
        colonne->addWidget(navigateur, 1);

        connect(precedent, &QPushButton::clicked, navigateur, &QTextBrowser::backward);
        connect(suivant, &QPushButton::clicked, navigateur, &QTextBrowser::forward);
        connect(sommaire, &QPushButton::clicked, navigateur, &QTextBrowser::home);
        connect(fermer, &QPushButton::clicked, this, &QWidget::hide);
        connect(navigateur, &QTextBrowser::backwardAvailable, precedent, &QWidget::setEnabled);
        connect(navigateur, &QTextBrowser::forwardAvailable, suivant, &QWidget::setEnabled);
        connect(navigateur, &QTextBrowser::sourceChanged, this, [this] { titrer(); });
        // The browser itself goes back and forward on Alt+Left and Alt+Right.
        navigateur->setFocus();
    }

    // Shows `page` of folder `dossier`; the index is where "Sommaire" leads.
    void montrer(const QString& dossier, const QString& index, const QString& page) {
        navigateur->setSearchPaths({dossier});
        if (!QFileInfo::exists(page)) {
            dossier_.clear();
            navigateur->clearHistory();
            navigateur->setHtml(texte("<p>L'aide n'est pas installée.</p>", "<p>The help is not installed.</p>"));
            titrer();
            return;
        }
        const QUrl voulue = QUrl::fromLocalFile(page);
        if (dossier != dossier_ && QFileInfo::exists(index)) {
            // The first opening (or another folder): the index becomes home,
            // the first entry of the history.
            dossier_ = dossier;
            navigateur->clearHistory();
            navigateur->setSource(QUrl::fromLocalFile(index));
            navigateur->clearHistory();
        }
        if (navigateur->source() != voulue) navigateur->setSource(voulue);
        titrer();
    }

    QTextBrowser* navigateur = nullptr;

protected:
    // Escape closes the window, from the browser too (which leaves it to
    // its window).
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            hide();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    void titrer() {
        const QString titre = navigateur->documentTitle().trimmed();
        setWindowTitle(titre.isEmpty() ? titre_aide() : titre_aide() + " - " + titre);
    }

    QPushButton* precedent = nullptr;
    QPushButton* suivant = nullptr;
    QPushButton* sommaire = nullptr;
    QString dossier_;   // folder of the pages shown, whose index is home
};

// A window of its own, as the help engine is: it outlives no program window
// that owns it, and is closed by PfAideFermer.
QPointer<FenetreAide> g_aide;

QString dossier_aide() {
    const PfRessources* r = PfLireRessources();
    const bool nomme = r != nullptr && r->dossier_aide != nullptr && r->dossier_aide[0] != '\0';
    if (nomme && r->dossier_aide[0] == '/') return QString::fromUtf8(r->dossier_aide);
    char dossier[4096];
    if (PfDossierProgramme(dossier, sizeof dossier) == 0) return QString();
    QString d = QString::fromUtf8(dossier);
    if (nomme) d += "/" + QString::fromUtf8(r->dossier_aide);
    return d;
}

// At the right of the screen, its top below the owner's menu bar (or the
// top of the screen), its bottom within the screen.
void placer(QWidget* w, HFEN proprietaire) {
    QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    int haut = zone.top() + kMarge;
    if (PfObjetFenetre* o = pf_fenetre(proprietaire)) {
        if (o->barre_menu != nullptr && o->barre_menu->isVisible())
            haut = std::max(haut, o->barre_menu->mapToGlobal(QPoint(0, o->barre_menu->height())).y() + kMarge);
    }
    const int largeur = std::min(kLargeurAide, zone.width() - 2 * kMarge);
    const int hauteur = std::max(200, std::min(kHauteurAide, zone.bottom() - kMarge - haut));
    w->resize(largeur, hauteur);
    w->move(zone.right() - kMarge - largeur, haut);
}

void ouvrir(HFEN proprietaire, int contexte) {
    pf_test_aide_ouverte(contexte);
    const QString francais = dossier_aide();
    const QString anglais = francais + "/en";
    const QString nom = contexte != 0 ? QString::number(contexte) + ".html" : QStringLiteral("index.html");
    // The English pages where the run is English and they hold this one.
    const bool en_anglais = PfLangue() == PF_LANGUE_ANGLAIS && QFileInfo::exists(anglais + "/index.html") &&
                            (QFileInfo::exists(anglais + "/" + nom) || !QFileInfo::exists(francais + "/" + nom));
    const QString d = en_anglais ? anglais : francais;
    const QString index = d + "/index.html";
    QString page = index;
    if (contexte != 0) {
        QString p = d + "/" + nom;
        if (QFileInfo::exists(p)) page = p;
    }
    const bool nouvelle = g_aide == nullptr;
    if (nouvelle) g_aide = new FenetreAide;
    if (nouvelle || !g_aide->isVisible()) placer(g_aide, proprietaire);
    g_aide->montrer(d, index, page);
    g_aide->show();
    g_aide->raise();
    g_aide->activateWindow();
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

int PfAideOuverte() { return g_aide != nullptr && g_aide->isVisible() ? 1 : 0; }

// For tests: the page the help window shows (empty when closed).
std::string pf_aide_page() {
    if (g_aide == nullptr || !g_aide->isVisible()) return std::string();
    return g_aide->navigateur->source().toLocalFile().toStdString();
}
