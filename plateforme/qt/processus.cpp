// Process services: the application object, the executable's folder, the
// current directory, the tick counter, global memory, the wait cursor, the screen, and the
// state of the keyboard.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "fenetres_interne.h"
#include "pilote_interne.h"

namespace {

// QApplication keeps a reference to argc and the argv array: they must
// outlive it.
int g_argc = 0;
char* g_argv_defaut[] = {const_cast<char*>("vitrane"), nullptr};
char** g_argv = g_argv_defaut;

QApplication* g_application = nullptr;

QElapsedTimer& chrono() {
    static QElapsedTimer c;
    if (!c.isValid()) c.start();
    return c;
}

// Cursor shown over the program's windows: 0 the arrow, 1 the wait cursor.
// A token names one of these states.
int g_curseur = 0;

bool defini(const char* variable) {
    const char* v = std::getenv(variable);
    return v != nullptr && v[0] != '\0';
}

// Whether the windowing plugin Qt will load finds a display: Qt aborts the
// process when it finds none. The plugin is named by -platform, else by
// QT_QPA_PLATFORM, else it is the desktop's own (X11 or Wayland).
bool affichage_disponible(int argc, char** argv) {
    std::string plugin;
    bool display_donne = false;
    for (int i = 1; argv != nullptr && i + 1 < argc && argv[i] != nullptr; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) plugin = argv[i + 1];
        if (std::strcmp(argv[i], "-display") == 0) display_donne = true;
    }
    if (plugin.empty() && defini("QT_QPA_PLATFORM")) plugin = std::getenv("QT_QPA_PLATFORM");
    // Of a list of plugins ("wayland;xcb") any one will do.
    if (plugin.empty()) return defini("DISPLAY") || defini("WAYLAND_DISPLAY") || display_donne;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = plugin.find(';', debut);
        const std::string nom = plugin.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (nom.rfind("xcb", 0) == 0) {
            if (defini("DISPLAY") || display_donne) return true;
        } else if (nom.rfind("wayland", 0) == 0) {
            if (defini("WAYLAND_DISPLAY")) return true;
        } else if (!nom.empty()) {
            return true;  // offscreen, vnc, eglfs...: no display server to reach
        }
        if (fin == std::string::npos) return false;
        debut = fin + 1;
    }
}

}  // namespace

const char* PfVersionPlateforme() { return qVersion(); }

int PfOptionPlateforme(const char* option) {
    // The few options of Qt's own that a user of the program may want: the
    // windowing plugin, the X display, the widget style, right to left.
    static const struct {
        const char* nom;
        int genre;
    } options[] = {{"-platform", 2}, {"-display", 2}, {"-style", 2}, {"-reverse", 1}};
    if (option == nullptr) return 0;
    for (const auto& o : options)
        if (std::strcmp(option, o.nom) == 0) return o.genre;
    return 0;
}

int PfDemarrer(int argc, char** argv) {
    if (g_application != nullptr || QCoreApplication::instance() != nullptr) return 1;
    if (!affichage_disponible(argc, argv)) return 0;
    if (argc > 0 && argv != nullptr) {
        g_argc = argc;
        g_argv = argv;
    } else {
        g_argc = 1;
        g_argv = g_argv_defaut;
    }
    chrono();
    g_application = new QApplication(g_argc, g_argv);
    // The name the platform shows where a window has no caption of its own
    // (message boxes of the program have an empty caption).
    QCoreApplication::setApplicationName(QStringLiteral("Vitrane"));
    // The desktop entry (resources/bureau) that launches the program: a
    // desktop shell ties the windows to it (on X11 the window class
    // "Vitrane" is the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.vitrane.Vitrane"));
    // Qt sets the C library's locale from the user's environment; numbers in
    // the program's files and texts always use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // In a French run the platform's own dialogs (file, print) speak French
    // too when Qt's translations are installed; Qt's own texts are English.
    static QTranslator traduction;
    if (PfLangue() == PF_LANGUE_FRANCAIS && traduction.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduction);
    // Closing the last window does not end the loop: PfQuitter does.
    QApplication::setQuitOnLastWindowClosed(false);
    pf_installer_filtre_entrees();
    return 1;
}

int PfDossierExecutable(char* chemin, int taille) {
    if (chemin == nullptr || taille <= 0) return 0;
    std::string dossier;
    if (QCoreApplication::instance() != nullptr) {
        dossier = QCoreApplication::applicationDirPath().toStdString();
    } else {
        std::error_code err;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", err);
        if (!err) dossier = exe.parent_path().string();
    }
    while (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    // A path that does not fit is of no use cut: give nothing.
    if (dossier.empty() || (int)dossier.size() >= taille) {
        chemin[0] = '\0';
        return 0;
    }
    std::memcpy(chemin, dossier.c_str(), dossier.size() + 1);
    return (int)dossier.size();
}

int PfDossierProgramme(char* chemin, int taille) {
    if (chemin == nullptr || taille <= 0) return 0;
    if (const std::string& essai = pf_test_dossier_programme(); !essai.empty()) {
        if ((int)essai.size() >= taille) {
            chemin[0] = '\0';
            return 0;
        }
        std::memcpy(chemin, essai.c_str(), essai.size() + 1);
        return (int)essai.size();
    }
    char exe[4096];
    if (PfDossierExecutable(exe, sizeof exe) == 0) {
        chemin[0] = '\0';
        return 0;
    }
    // The build copies the data next to the executable; an installation
    // keeps them in its data folder, found relative to bin/ so that the
    // installed tree can be moved as a whole.
    std::string dossier = exe;
    const std::filesystem::path installe =
        std::filesystem::path(exe) / VITRANE_DONNEES_RELATIF;
    std::error_code err;
    if (!std::filesystem::exists(std::filesystem::path(exe) / "NATU.TCL", err) &&
        std::filesystem::exists(installe / "NATU.TCL", err))
        dossier = installe.lexically_normal().string();
    while (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    if ((int)dossier.size() >= taille) {
        chemin[0] = '\0';
        return 0;
    }
    std::memcpy(chemin, dossier.c_str(), dossier.size() + 1);
    return (int)dossier.size();
}

int PfNombreArguments() {
    return QCoreApplication::instance() ? (int)QCoreApplication::arguments().size() - 1 : 0;
}

const char* PfArgument(int i) {
    // The texts live as long as the process: the program keeps the pointer.
    static std::vector<std::string> arguments;
    if (arguments.empty() && QCoreApplication::instance() != nullptr)
        for (const QString& a : QCoreApplication::arguments()) arguments.push_back(a.toStdString());
    if (i < 0 || i + 1 >= (int)arguments.size()) return nullptr;
    return arguments[(std::size_t)i + 1].c_str();
}

int PfChangerDossierCourant(const char* chemin) {
    if (chemin == nullptr || chemin[0] == '\0') return 0;
    return ::chdir(chemin) == 0 ? 1 : 0;
}

std::uint32_t PfTicks() { return (std::uint32_t)chrono().elapsed(); }

void* PfAllouer(std::size_t nombre, std::size_t taille) {
    if (pf_test_echec_allocation()) return nullptr;
    return std::calloc(nombre, taille);
}

void PfLibererMemoire(void* bloc) { std::free(bloc); }

int PfCurseurAttente() {
    int precedent = g_curseur;
    if (g_curseur != 1 && QCoreApplication::instance() != nullptr)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_curseur = 1;
    return precedent;
}

void PfRetablirCurseur(int jeton) {
    int voulu = jeton == 1 ? 1 : 0;
    if (voulu == g_curseur) return;
    if (QCoreApplication::instance() != nullptr) {
        if (voulu == 1)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    }
    g_curseur = voulu;
}

int PfCurseurAttenteAffiche() { return g_curseur; }

void PfTailleEcran(int* largeur, int* hauteur) {
    int l = 1024, h = 768;
    if (QGuiApplication::instance() != nullptr) {
        if (QScreen* ecran = QGuiApplication::primaryScreen()) {
            QRect g = ecran->geometry();
            l = g.width();
            h = g.height();
        }
    }
    if (largeur) *largeur = l;
    if (hauteur) *hauteur = h;
}

int PfToucheEnfoncee(int touche) {
    if (QGuiApplication::instance() != nullptr) {
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        if (touche == PF_VK_CTRL) return (m & Qt::ControlModifier) ? 1 : 0;
        if (touche == PF_VK_MAJ) return (m & Qt::ShiftModifier) ? 1 : 0;
    }
    return pf_touche_tenue(touche) ? 1 : 0;
}
