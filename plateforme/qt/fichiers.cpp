// Files: the open and save dialogs, the sharing rules between running
// programs, replacing a file in one step, the user's data folder.
//
// Sharing rules are the operating system's advisory locks (flock): a file
// held for reading has a shared lock, one held for writing an exclusive
// lock. Locks never wait: a lock held against the use asked for is a
// refusal. They hold between processes and also between two holds in the
// same process, since each hold opens the file anew.
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fenetres_interne.h"
#include "interne.h"
#include "pilote_interne.h"

struct PfObjetVerrou {
    int fd;
};

namespace {

struct Filtre {
    QString libelle;
    QStringList motifs;
};

// Pairs "label\0pattern\0...\0\0"; patterns separated by ';'. A bound on the
// number of pairs keeps a string without its final double NUL from running on.
std::vector<Filtre> lire_filtres(const char* filtres) {
    std::vector<Filtre> r;
    if (filtres == nullptr) return r;
    const char* p = filtres;
    for (int n = 0; n < 64 && *p != '\0'; ++n) {
        Filtre f;
        f.libelle = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        for (const QString& m : QString::fromUtf8(p).split(';', Qt::SkipEmptyParts)) {
            QString motif = m.trimmed();
            // "*.*" names every file, as on the systems the filters come from;
            // extensions match in either case.
            if (motif == QLatin1String("*.*") || motif == QLatin1String("*")) {
                f.motifs << QStringLiteral("*");
            } else {
                f.motifs << motif.toLower();
                if (motif.toUpper() != motif.toLower()) f.motifs << motif.toUpper();
            }
        }
        if (f.motifs.isEmpty()) f.motifs << QStringLiteral("*");
        r.push_back(f);
        if (*p == '\0') break;
        p += std::strlen(p) + 1;
    }
    return r;
}

// The filter as QFileDialog reads it: the label, then the patterns in
// parentheses (hidden from the user, who sees the label as written).
QString filtre_qt(const Filtre& f) {
    return f.libelle + QStringLiteral(" (") + f.motifs.join(' ') + QStringLiteral(")");
}

bool copier_chemin(const QString& chemin, char* dest, int taille) {
    QByteArray octets = chemin.toUtf8();
    // A path cut to fit would name another file: refuse it.
    if (octets.size() + 1 > taille) return false;
    std::memcpy(dest, octets.constData(), (size_t)octets.size() + 1);
    return true;
}

int dialogue_fichier(PfDialogueFichier* d, bool enregistrer) {
    if (d == nullptr || d->chemin == nullptr || d->taille <= 0) return 0;
    // The initial name, never read past the buffer.
    QString initial = QString::fromUtf8(d->chemin, (qsizetype)strnlen(d->chemin, (size_t)d->taille));
    QString choisi;
    std::string reponse;
    int filtre_choisi = 0;
    // The folder it opens in: the one asked, else that of an initial full
    // path, else the current one (as bytes: a folder named in Latin-1 stays).
    const QFileInfo info_initial(initial);
    std::string depart;
    if (d->dossier != nullptr && d->dossier[0] != '\0')
        depart = d->dossier;
    else if (!initial.isEmpty() && info_initial.isAbsolute())
        depart = info_initial.absolutePath().toStdString();
    else
        depart = QDir::currentPath().toStdString();
    const std::string raccourci = d->raccourci != nullptr ? d->raccourci : "";
    pf_test_dialogue_fichier(depart, raccourci);
    if (pf_test_reponse_fichier(&reponse, &filtre_choisi)) {
        if (reponse.empty()) return 0;
        if (filtre_choisi > 0) d->filtre = filtre_choisi;
        choisi = QString::fromUtf8(reponse.c_str());
        // A full path that is no UTF-8 (a name in Latin-1 bytes, as an older
        // system names a file) goes to the program as those bytes: a QString
        // would not give them back.
        if (reponse[0] == '/' && choisi.toUtf8().toStdString() != reponse) {
            if ((int)reponse.size() + 1 > d->taille) return 0;
            std::memcpy(d->chemin, reponse.c_str(), reponse.size() + 1);
            const std::string dossier = reponse.substr(0, reponse.rfind('/'));
            if (::chdir(dossier.empty() ? "/" : dossier.c_str()) != 0) return 0;
            return 1;
        }
    } else {
        std::vector<Filtre> filtres = lire_filtres(d->filtres);
        QStringList liste;
        for (const Filtre& f : filtres) liste << filtre_qt(f);
        QFileDialog dialogue(pf_widget_proprietaire(d->proprietaire));
        dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
        dialogue.setOption(QFileDialog::HideNameFilterDetails, true);
        dialogue.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::AnyFile);
        dialogue.setWindowTitle(d->titre ? QString::fromUtf8(d->titre)
                                         : QString::fromUtf8(enregistrer ? pf_texte_langue("Enregistrer sous", "Save as")
                                                                        : pf_texte_langue("Ouvrir", "Open")));
        if (!liste.isEmpty()) {
            dialogue.setNameFilters(liste);
            int i = d->filtre >= 1 && d->filtre <= (int)liste.size() ? d->filtre - 1 : 0;
            dialogue.selectNameFilter(liste[i]);
        }
        dialogue.setDirectory(QFile::decodeName(QByteArray::fromStdString(depart)));
        if (!raccourci.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(raccourci))).isDir()) {
            QList<QUrl> places = dialogue.sidebarUrls();
            places << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(raccourci)));
            dialogue.setSidebarUrls(places);
        }
        if (!initial.isEmpty()) dialogue.selectFile(info_initial.fileName());
        for (;;) {
            if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return 0;
            choisi = dialogue.selectedFiles().first();
            if (enregistrer || QFileInfo::exists(choisi)) break;
            // Opening a name that does not exist: ask whether to create it;
            // no goes back to the dialog.
            QMessageBox question(QMessageBox::Question, dialogue.windowTitle(),
                                 QFileInfo(choisi).fileName() +
                                     QString::fromUtf8(pf_texte_langue("\nCe fichier n'existe pas.\nVoulez-vous le créer ?",
                                                                      "\nThis file does not exist.\nDo you want to create it?")),
                                 QMessageBox::NoButton, &dialogue);
            QPushButton* oui = question.addButton(QString::fromUtf8(pf_texte_langue("&Oui", "&Yes")), QMessageBox::YesRole);
            question.addButton(QString::fromUtf8(pf_texte_langue("&Non", "&No")), QMessageBox::NoRole);
            question.exec();
            if (question.clickedButton() == oui) break;
        }
        // With the details hidden the dialog names its filter by the label alone.
        const QString vu = dialogue.selectedNameFilter();
        for (size_t i = 0; i < filtres.size(); ++i)
            if (vu == liste[(qsizetype)i] || vu == filtres[i].libelle) {
                d->filtre = (int)i + 1;
                break;
            }
    }
    QFileInfo info(choisi);
    QString complet = QDir::cleanPath(info.absoluteFilePath());
    if (!copier_chemin(complet, d->chemin, d->taille)) return 0;
    // The chosen file's folder becomes the current directory (the program's
    // Save writes there under the name alone).
    QDir::setCurrent(QFileInfo(complet).absolutePath());
    return 1;
}

}  // namespace

int PfDialogueOuvrir(PfDialogueFichier* d) { return dialogue_fichier(d, false); }
int PfDialogueEnregistrer(PfDialogueFichier* d) { return dialogue_fichier(d, true); }

HVERROU PfVerrouiller(const char* chemin, int usage) {
    if (chemin == nullptr || chemin[0] == '\0') return nullptr;
    bool ecriture = usage == PF_VERROU_ECRITURE;
    // flock needs no write access: the lock opens the file for reading. A
    // file to be written that does not exist yet is not created (a crash
    // would leave it empty): there is nothing to hold until it is written,
    // whole, by PfEcrireFichierEntier. Its folder must exist.
    int fd = ::open(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (!ecriture || errno != ENOENT) return nullptr;
        QFileInfo info(QString::fromUtf8(chemin));
        if (!info.absoluteDir().exists()) return nullptr;
        return new PfObjetVerrou{-1};
    }
    int operation = (ecriture ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, operation) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return nullptr;
    }
    return new PfObjetVerrou{fd};
}

void PfDeverrouiller(HVERROU v) {
    if (v == nullptr) return;
    if (v->fd >= 0) {
        ::flock(v->fd, LOCK_UN);
        ::close(v->fd);
    }
    delete v;
}

namespace {

// The file a path names in the end: its symbolic links followed (a link
// whose target does not exist yet names that target).
std::string fichier_final(const std::string& chemin) {
    std::string p = chemin;
    for (int n = 0; n < 40; ++n) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> cible(4096);
        ssize_t lg = ::readlink(p.c_str(), cible.data(), cible.size() - 1);
        if (lg <= 0) return p;
        std::string c(cible.data(), (std::size_t)lg);
        if (c[0] != '/') {
            std::size_t barre = p.rfind('/');
            c = (barre == std::string::npos ? std::string() : p.substr(0, barre + 1)) + c;
        }
        p = c;
    }
    return p;
}

std::string dossier_de(const std::string& chemin) {
    std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    return barre == 0 ? std::string("/") : chemin.substr(0, barre);
}

bool tout_ecrire(int fd, const char* octets, std::size_t taille) {
    while (taille > 0) {
        ssize_t n = ::write(fd, octets, taille);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        octets += n;
        taille -= (std::size_t)n;
    }
    return true;
}

// The temporary files below are named ".vitrane-PID-...tmp" after the
// process that writes them. One whose process has ended (killed in the
// middle of a save, or a power cut) is left over: the next save in its
// folder removes it. Never one of a running process, nor a file of another
// user.
constexpr const char* PREFIXE_TEMPORAIRE = ".vitrane-";
constexpr const char* SUFFIXE_TEMPORAIRE = ".tmp";

void oter_temporaires_orphelins(const std::string& dossier) {
    DIR* d = ::opendir(dossier.c_str());
    if (d == nullptr) return;
    const std::size_t lp = std::strlen(PREFIXE_TEMPORAIRE), ls = std::strlen(SUFFIXE_TEMPORAIRE);
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom.size() <= lp + ls || nom.compare(0, lp, PREFIXE_TEMPORAIRE) != 0 ||
            nom.compare(nom.size() - ls, ls, SUFFIXE_TEMPORAIRE) != 0)
            continue;
        char* fin = nullptr;
        const long pid = std::strtol(nom.c_str() + lp, &fin, 10);
        if (pid <= 0 || fin == nullptr || *fin != '-' || pid == (long)::getpid()) continue;
        if (::kill((pid_t)pid, 0) == 0 || errno != ESRCH) continue;  // running, or not ours to ask
        const std::string chemin = dossier + "/" + nom;
        struct stat st;
        if (::lstat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        ::unlink(chemin.c_str());
    }
    ::closedir(d);
}

}  // namespace

int PfEcrireFichierEntier(const char* chemin, const void* octets, std::size_t taille) {
    if (chemin == nullptr || chemin[0] == '\0' || (octets == nullptr && taille > 0)) return 0;
    const std::string cible = fichier_final(chemin);
    const std::string dossier = dossier_de(cible);
    struct stat st;
    const bool existe = ::stat(cible.c_str(), &st) == 0;
    if (existe && !S_ISREG(st.st_mode)) return 0;
    oter_temporaires_orphelins(dossier);
    if (pf_test_dossier_ferme()) return -1;

    // A name not used yet in the same folder (kept short: the target's own
    // name may be as long as a name can be); O_EXCL overwrites nothing.
    std::string temporaire;
    int fd = -1;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        char nom[64];
        std::snprintf(nom, sizeof nom, "/%s%d-%u-%d%s", PREFIXE_TEMPORAIRE, (int)::getpid(), (unsigned)PfTicks(), n,
                      SUFFIXE_TEMPORAIRE);
        temporaire = dossier + nom;
        fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno == EACCES || errno == EROFS || errno == EPERM ? -1 : 0;
    }
    if (fd < 0) return 0;
    bool ok = tout_ecrire(fd, static_cast<const char*>(octets), taille);
    if (ok && pf_test_echec_ecriture()) ok = false;
    // The permissions of the file replaced (a new file has the default ones).
    if (ok && existe) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    // On the disk before it takes the target's name: a power cut then leaves
    // either the old file or the new one, never an empty one.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temporaire.c_str(), cible.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaire.c_str());
        return 0;
    }
    // The new name itself is on the disk once the folder is.
    int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 1;
}

int PfRemplacerFichier(const char* source, const char* cible) {
    if (source == nullptr || cible == nullptr || source[0] == '\0' || cible[0] == '\0') return 0;
    return std::rename(source, cible) == 0 ? 1 : 0;
}

int PfDossierDonnees(char* chemin, int taille) {
    if (chemin == nullptr || taille <= 0) return 0;
    chemin[0] = '\0';
    // Always the folder "vitrane" of the user's data, whatever the name the
    // platform shows for the program: a copy of NATU.TCL the user edited
    // there stays found.
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dossier.isEmpty()) return 0;
    dossier += QStringLiteral("/vitrane");
    if (!QDir().mkpath(dossier)) return 0;
    dossier = QDir::cleanPath(dossier);
    if (!copier_chemin(dossier, chemin, taille)) return 0;
    return (int)std::strlen(chemin);
}

int PfDossierDocuments(char* chemin, int taille) {
    if (chemin == nullptr || taille <= 0) return 0;
    chemin[0] = '\0';
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) dossier = QDir::homePath();
    if (dossier.isEmpty()) return 0;
    if (!copier_chemin(QDir::cleanPath(dossier), chemin, taille)) return 0;
    return (int)std::strlen(chemin);
}

int PfDossierInscriptible(const char* dossier) {
    if (dossier == nullptr || dossier[0] == '\0') return 0;
    struct stat st;
    if (::stat(dossier, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    return ::access(dossier, W_OK | X_OK) == 0 ? 1 : 0;
}
