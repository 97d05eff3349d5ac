// Files of the platform layer: the open and save dialogs (answered by the
// test driver, and the real dialog driven as a user would), the sharing
// rules between processes, replacing a file, the data folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "pilote_test.h"
#include "plateforme.h"

namespace fs = std::filesystem;

namespace {

// Each filter is a label then its pattern, both NUL-ended. The literal's own implicit NUL follows
// the last written one, so the list closes on an empty string. It must stay a char array with its
// inner NULs: copied through a plain C string it would stop after the first label.
const char FILTRES[] =
    "Tous les fichiers (*.*)\0*.*\0Fichiers Texte (*.TXT)\0*.txt\0Fichiers ASCII (*.ASC)\0*.asc\0";

// A fresh folder per test; the current directory is put back at the end.
class Fichiers : public ::testing::Test {
protected:
    // courant holds the directory in force before the test, because a successful dialog call moves
    // the whole process to another one.
    fs::path dossier, courant;
    void SetUp() override {
        courant = fs::current_path();
        // The process id and the test name keep test programs running at the same time out of each
        // other's folders.
        dossier = fs::temp_directory_path() /
                  ("vitrane_fichiers_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override {
        // Leave the folder before deleting it, so that the next test does not start in a directory
        // that no longer exists.
        fs::current_path(courant);
        fs::remove_all(dossier);
    }
    std::string ecrire(const std::string& nom, const std::string& contenu) {
        fs::path p = dossier / nom;
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the path is returned. Binary mode keeps "\r\n" as given.
        std::ofstream(p, std::ios::binary) << contenu;
        return p.string();
    }
    static std::string lire(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        // The empty braces build the end-of-stream iterator. A file that cannot be opened reads as
        // an empty string, not as an error.
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

// The structure keeps the caller's buffer by pointer, so chemin must outlive it. Fields not set
// here are zero. filtre counts from 1, so 1 is the "Tous les fichiers" pair.
PfDialogueFichier dialogue(char* chemin, int taille) {
    PfDialogueFichier d = {};
    d.filtres = FILTRES;
    d.filtre = 1;
    d.chemin = chemin;
    d.taille = taille;
    return d;
}

// Runs `action` on the modal widget of type T as soon as it shows.
template <class T>
void quand_ouvert(std::function<void(T*)> action) {
    // Call this before the dialog function, which blocks: the timer then fires inside the dialog's
    // own event loop. It is on the heap because it outlives this call.
    auto* minuterie = new QTimer;
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, action]() {
        if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stop before acting: the action may open a second modal box with its own event loop,
            // where a timer still running could start the action again. deleteLater() is used
            // because this code runs inside the timer's own signal.
            minuterie->stop();
            minuterie->deleteLater();
            action(w);
        }
    });
    minuterie->start();
}

// Types a name into the dialog's name field, as the user would. (The
// dialog's selectFile() leaves the field alone once it has the focus, which
// on a window being activated is a matter of timing.)
void taper_nom(QFileDialog* dlg, const QString& nom) {
    QLineEdit* champ = dlg->findChild<QLineEdit*>("fileNameEdit");
    // A failed ASSERT leaves only this helper; the caller's action goes on and still closes the
    // dialog.
    ASSERT_NE(champ, nullptr);
    champ->setText(nom);
}

// In a child process: 1 when the lock is granted there, 0 when refused.
int verrou_dans_un_autre_processus(const std::string& chemin, int usage) {
    pid_t pid = ::fork();
    if (pid == 0) {
        HVERROU v = PfVerrouiller(chemin.c_str(), usage);
        ::_exit(v ? 11 : 22);
    }
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    // A child killed by a signal gives -1, which matches neither expected value and so fails the
    // test.
    if (!WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat) == 11 ? 1 : WEXITSTATUS(etat) == 22 ? 0 : -1;
}

}  // namespace

TEST_F(Fichiers, SharingRulesHoldBetweenProcesses) {
    const std::string f = ecrire("structure.txt", "VITRANE\r\n");
    struct Cas { int tenu, demande, accorde; const char* quoi; };
    const Cas cas[] = {
        {PF_VERROU_LECTURE, PF_VERROU_ECRITURE, 0, "a file being read cannot be written elsewhere"},
        {PF_VERROU_LECTURE, PF_VERROU_LECTURE, 1, "a file being read can be read elsewhere"},
        {PF_VERROU_ECRITURE, PF_VERROU_LECTURE, 0, "a file being written is held exclusively"},
        {PF_VERROU_ECRITURE, PF_VERROU_ECRITURE, 0, "a file being written is held exclusively"},
    };
    for (const Cas& c : cas) {
        HVERROU v = PfVerrouiller(f.c_str(), c.tenu);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(verrou_dans_un_autre_processus(f, c.demande), c.accorde) << c.quoi;
        PfDeverrouiller(v);
        // The same request must now succeed, which shows that the refusal came from the hold and
        // not from the file. First row: held for reading, a write request gives 0, then 1 once
        // released.
        EXPECT_EQ(verrou_dans_un_autre_processus(f, c.demande), 1) << "released: " << c.quoi;
    }
    EXPECT_EQ(lire(f), "VITRANE\r\n") << "holding a file changes nothing in it";
}

TEST_F(Fichiers, SharingRulesHoldWithinTheProcessAndForMissingFiles) {
    const std::string f = ecrire("natu.tcl", "x");
    HVERROU lecture1 = PfVerrouiller(f.c_str(), PF_VERROU_LECTURE);
    HVERROU lecture2 = PfVerrouiller(f.c_str(), PF_VERROU_LECTURE);
    EXPECT_NE(lecture1, nullptr);
    EXPECT_NE(lecture2, nullptr);
    // A refused request returns null, so there is nothing to release afterwards.
    EXPECT_EQ(PfVerrouiller(f.c_str(), PF_VERROU_ECRITURE), nullptr);
    PfDeverrouiller(lecture1);
    EXPECT_EQ(PfVerrouiller(f.c_str(), PF_VERROU_ECRITURE), nullptr) << "still read by the other hold";
    PfDeverrouiller(lecture2);
    HVERROU ecriture = PfVerrouiller(f.c_str(), PF_VERROU_ECRITURE);
    EXPECT_NE(ecriture, nullptr);
    PfDeverrouiller(ecriture);
    // Releasing a null hold must be harmless, so callers may release the result of a refused
    // request.
    PfDeverrouiller(nullptr);

    const std::string absent = (dossier / "absent.txt").string();
    EXPECT_EQ(PfVerrouiller(absent.c_str(), PF_VERROU_LECTURE), nullptr) << "nothing to read";
    HVERROU nouveau = PfVerrouiller(absent.c_str(), PF_VERROU_ECRITURE);
    EXPECT_NE(nouveau, nullptr) << "a file to be written may not exist yet";
    EXPECT_FALSE(fs::exists(absent)) << "holding it creates no empty file";
    PfDeverrouiller(nouveau);
    EXPECT_EQ(PfVerrouiller((dossier / "non/plus/ici").string().c_str(), PF_VERROU_ECRITURE), nullptr);
}

TEST_F(Fichiers, DialogAnsweredByTheDriverGivesTheFullPathAndItsFolderBecomesCurrent) {
    const std::string f = ecrire("quartz.txt", "");
    char chemin[1024] = "ancien.txt";
    PfDialogueFichier d = dialogue(chemin, sizeof chemin);

    // The answer has to be set before the call that uses it.
    PfTestRepondreFichier(f);
    ASSERT_EQ(PfDialogueOuvrir(&d), 1);
    EXPECT_STREQ(chemin, f.c_str());
    EXPECT_EQ(fs::current_path(), dossier);

    fs::create_directories(dossier / "sous");
    PfTestRepondreFichier("sous/nouveau.asc");  // relative to the current directory
    ASSERT_EQ(PfDialogueEnregistrer(&d), 1);
    EXPECT_EQ(std::string(chemin), (dossier / "sous" / "nouveau.asc").string());
    EXPECT_EQ(fs::current_path(), dossier / "sous");

    PfTestRepondreFichier("");  // cancelled: nothing changes
    EXPECT_EQ(PfDialogueOuvrir(&d), 0);
    EXPECT_EQ(std::string(chemin), (dossier / "sous" / "nouveau.asc").string());
    EXPECT_EQ(d.filtre, 1);
}

TEST_F(Fichiers, PathLongerThanTheBufferIsRefusedNotCut) {
    // Char arrays need no padding, so garde directly follows chemin and a write past the 16 bytes
    // would change its 'G's.
    struct { char chemin[16]; char garde[8]; } tampon;
    std::memset(tampon.garde, 'G', sizeof tampon.garde);
    std::strcpy(tampon.chemin, "court");
    PfDialogueFichier d = dialogue(tampon.chemin, sizeof tampon.chemin);
    // The file name alone has 40 characters, so the full path cannot fit in 16 bytes. The file
    // exists, so its absence cannot be the cause of the refusal.
    PfTestRepondreFichier(ecrire("un_nom_bien_trop_long_pour_le_tampon.txt", ""));
    EXPECT_EQ(PfDialogueOuvrir(&d), 0);
    EXPECT_STREQ(tampon.chemin, "court");
    for (char c : tampon.garde) EXPECT_EQ(c, 'G');
}

// The real dialog: the filters of the program, the one shown first, the
// choice remembered; the folder and name proposed.
TEST_F(Fichiers, RealDialogOffersTheFiltersAndRemembersTheChoice) {
    const std::string f = ecrire("cuivre.asc", "");
    char chemin[1024];
    std::strcpy(chemin, f.c_str());
    PfDialogueFichier d = dialogue(chemin, sizeof chemin);
    d.filtre = 2;
    QStringList filtres_vus;
    QString filtre_initial, dossier_vu, titre;
    // Capturing locals by reference works because PfDialogueOuvrir returns only after the dialog
    // has closed.
    quand_ouvert<QFileDialog>([&](QFileDialog* dlg) {
        filtres_vus = dlg->nameFilters();
        filtre_initial = dlg->selectedNameFilter();
        dossier_vu = dlg->directory().absolutePath();
        titre = dlg->windowTitle();
        // The Qt list counts from 0 and filtre from 1: entry 2 is the ASCII filter, read back
        // below as 3.
        dlg->selectNameFilter(dlg->nameFilters().value(2));
        taper_nom(dlg, QString::fromStdString(f));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dlg)->accept();  // as the Open button does
    });
    ASSERT_EQ(PfDialogueOuvrir(&d), 1);
    ASSERT_EQ(filtres_vus.size(), 3);
    EXPECT_TRUE(filtres_vus[0].startsWith("Tous les fichiers (*.*)"));
    EXPECT_TRUE(filtres_vus[0].endsWith("(*)")) << "every file, with or without a dot";
    EXPECT_TRUE(filtres_vus[1].contains("*.txt") && filtres_vus[1].contains("*.TXT"));
    EXPECT_TRUE(filtre_initial.startsWith("Fichiers Texte (*.TXT)")) << filtre_initial.toStdString();
    EXPECT_EQ(dossier_vu.toStdString(), dossier.string());
    EXPECT_EQ(titre, "Ouvrir");
    EXPECT_EQ(d.filtre, 3);
    EXPECT_STREQ(chemin, f.c_str());

    quand_ouvert<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
    EXPECT_EQ(PfDialogueEnregistrer(&d), 0);
    EXPECT_STREQ(chemin, f.c_str());
}

// Opening a name that does not exist asks whether to create it.
TEST_F(Fichiers, RealOpenDialogAsksBeforeANameThatDoesNotExist) {
    char chemin[1024] = "";
    PfDialogueFichier d = dialogue(chemin, sizeof chemin);
    d.dossier = nullptr;
    fs::current_path(dossier);
    QString question;
    quand_ouvert<QFileDialog>([&](QFileDialog* dlg) {
        // Armed before accept(), which blocks while the question is shown. Until then the active
        // modal widget is the file dialog, the cast to QMessageBox gives null, and the timer keeps
        // waiting.
        quand_ouvert<QMessageBox>([&](QMessageBox* boite) {
            question = boite->text();
            for (QAbstractButton* b : boite->buttons())
                if (b->text() == "&Oui") b->click();
        });
        taper_nom(dlg, "inconnu.txt");
        static_cast<QDialog*>(dlg)->accept();  // as the Open button does
    });
    ASSERT_EQ(PfDialogueOuvrir(&d), 1);
    EXPECT_TRUE(question.contains("inconnu.txt")) << question.toStdString();
    EXPECT_EQ(std::string(chemin), (dossier / "inconnu.txt").string());
    EXPECT_FALSE(fs::exists(dossier / "inconnu.txt")) << "the dialog creates nothing";
}

TEST_F(Fichiers, ReplacedInOneStep) {
    const std::string cible = ecrire("NATU.TCL", "ancien");
    const std::string source = ecrire("NATU.NEW", "nouveau");
    EXPECT_EQ(PfRemplacerFichier(source.c_str(), cible.c_str()), 1);
    EXPECT_EQ(lire(cible), "nouveau");
    EXPECT_FALSE(fs::exists(source));
    // The failed second call must also leave the target as it was, which the next line checks.
    EXPECT_EQ(PfRemplacerFichier(source.c_str(), cible.c_str()), 0) << "no source any more";
    EXPECT_EQ(lire(cible), "nouveau");
}

TEST_F(Fichiers, DataFolderExists) {
    char chemin[1024];
    ASSERT_GT(PfDossierDonnees(chemin, sizeof chemin), 0);
    EXPECT_TRUE(fs::is_directory(chemin));
    char petit[2];
    EXPECT_EQ(PfDossierDonnees(petit, sizeof petit), 0);
    // petit is never initialised, so this passes only if the refused call itself writes an empty
    // string.
    EXPECT_STREQ(petit, "");
}

TEST_F(Fichiers, TheProgramIsNamedVitraneAndKeepsItsDataFolder) {
    // The platform shows the application's name where a box has no caption.
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Vitrane");
    // The data folder keeps the name it had before, whatever the name shown.
    char chemin[1024];
    ASSERT_GT(PfDossierDonnees(chemin, sizeof chemin), 0);
    // filename() is empty for a path ending in a separator, so this also requires a path without
    // one.
    EXPECT_EQ(fs::path(chemin).filename(), "vitrane");
}
