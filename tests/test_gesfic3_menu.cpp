// The File menu on the real main window: a sample opened through the real
// open dialog, drawn and turned with the vertical scroll bar; Save, Save as,
// and what a cancelled or refused Open leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <string>

#include <unistd.h>

#include "DIVERS.h"
#include "Gesfic3.h"
#include "IO.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

fs::path exemples() { return fs::path(VITRANE_DONNEES) / "exemples"; }

// Runs `action` on the modal widget of type T as soon as it shows.
template <class T>
void quand_ouvert(std::function<void(T*)> action) {
    auto* minuterie = new QTimer;
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, action]() {
        if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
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
    ASSERT_NE(champ, nullptr);
    champ->setText(nom);
}

// A digest of the visible part of the off-screen bitmap (one pixel in four
// each way), and the number of colours seen there.
struct Image {
    std::uint64_t empreinte = 0;
    std::size_t couleurs = 0;
};
Image image_visible() {
    int largeur = 0, haut = 0;
    PfTailleClient(hwnddraw, &largeur, &haut);
    int x0v = x2fen1 / 4 - HTrans, y0v = y2fen1 / 4 - VTrans;
    Image r;
    std::set<PfCouleur> vues;
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < haut; y += 4)
        for (int x = 0; x < largeur; x += 4) {
            PfCouleur p = PfLirePixel(hdcmem, x0v + x, y0v + y);
            vues.insert(p);
            h = (h ^ p) * 1099511628211ull;
        }
    r.empreinte = h;
    r.couleurs = vues.size();
    return r;
}

std::string titre_principal() {
    char t[600];
    PfLireTitre(hwnd, t, sizeof t);
    return t;
}

bool grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id) != 0; }

class MenuFichier : public FenetrePrincipale {
protected:
    fs::path dossier, courant, programme, lien;
    void SetUp() override {
        courant = fs::current_path();
        dossier = fs::temp_directory_path() /
                  ("vitrane_menu_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        // The program's data folder, of the test's own, with the samples in
        // it as they are beside the program.
        programme = dossier.string() + "_programme";
        fs::remove_all(programme);
        fs::create_directories(programme);
        lien = programme / "exemples";
        fs::create_directory_symlink(exemples(), lien);
        PfTestDossierProgramme(programme.string().c_str());
        // Each test starts as a fresh start of the program, the first run:
        // no folder is remembered.
        szFileName[0] = szTitleName[0] = '\0';
        for (const char* cle : {CLE_DOSSIER_STRUCTURES, CLE_DOSSIER_CIF, CLE_DOSSIER_IMAGES}) PfEcrireReglage(cle, "");
        Ok = 0;
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        PfTestViderJournal();
    }
    void TearDown() override {
        FenetrePrincipale::TearDown();
        PfTestDossierProgramme(nullptr);
        fs::current_path(courant);
        fs::remove_all(dossier);
        fs::remove_all(programme);
    }
    // Chooses a command of the File menu as the user does and lets it run.
    void choisir(int id) {
        ASSERT_FALSE(grise(id)) << id;
        PfTestChoisirMenu(hwnd, id);
        Pomper(60);
    }
    // Opens a file through the menu, the driver answering the dialog.
    void ouvrir(const fs::path& p) {
        PfTestRepondreFichier(p.string());
        choisir(1002);
    }
};

TEST_F(MenuFichier, SampleOpenedThroughTheRealDialogIsDrawnAndTurns) {
    EXPECT_TRUE(grise(1003));
    EXPECT_TRUE(grise(1004));
    Image vide = image_visible();

    // The dialog of a first run opens in the user's documents folder, never
    // in the installed folder, and offers the samples beside the user's places.
    QString dossier_vu;
    QStringList filtres;
    QList<QUrl> places;
    quand_ouvert<QFileDialog>([&](QFileDialog* dlg) {
        dossier_vu = dlg->directory().absolutePath();
        filtres = dlg->nameFilters();
        places = dlg->sidebarUrls();
        taper_nom(dlg, QString::fromStdString((exemples() / "NACL.TXT").string()));
        static_cast<QDialog*>(dlg)->accept();
    });
    choisir(1002);
    ASSERT_TRUE(PfTestAttendre([] { return drap_saisie == 1; }, 3000));
    Pomper(60);
    EXPECT_EQ(filtres.size(), 4);
    EXPECT_TRUE(filtres.value(0).startsWith("Tous les fichiers (*.*)"));
    EXPECT_TRUE(filtres.value(1).startsWith("Structures VITRANE (*.vitr)"));
    EXPECT_TRUE(filtres.value(2).startsWith("Fichiers Texte (*.TXT)"));
    EXPECT_TRUE(filtres.value(3).startsWith("Fichiers ASCII (*.ASC)"));
    char documents[1024];
    ASSERT_GT(PfDossierDocuments(documents, sizeof documents), 0);
    EXPECT_EQ(dossier_vu.toStdString(), std::string(documents));
    EXPECT_TRUE(places.contains(QUrl::fromLocalFile(QString::fromStdString(lien.string()))));

    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
    EXPECT_EQ(Ok, 1);
    EXPECT_STREQ(Libelle, "NACL.TXT");
    EXPECT_EQ(titre_principal(), "Vitrane - [ NACL.TXT ]");
    EXPECT_EQ(fs::current_path(), fs::canonical(exemples()));
    EXPECT_EQ(n_res, 3);
    EXPECT_EQ(mode_reseau, 'F');
    EXPECT_EQ(nb_atomax, 27 + 18 + 36 + 8 + 18 + 18);
    EXPECT_FALSE(grise(1003));
    EXPECT_FALSE(grise(1004));
    // The view controls show the values of the file.
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), 15);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_H), -25);
    EXPECT_EQ(PfDefilLirePosition(hwndscale, PF_BARRE_CONTROLE), 90);
    EXPECT_EQ(TexteDe(hwndphi), "15");
    EXPECT_EQ(TexteDe(hwndscaleval), "90");

    Image dessinee = image_visible();
    EXPECT_GT(dessinee.couleurs, 20u) << "shaded spheres";
    EXPECT_NE(dessinee.empreinte, vide.empreinte);

    // The vertical scroll bar turns it by one degree.
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_BAS, 0);
    Pomper(60);
    EXPECT_EQ(phi, 16);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_V), 16);
    Image tournee = image_visible();
    EXPECT_NE(tournee.empreinte, dessinee.empreinte);
    EXPECT_GT(tournee.couleurs, 20u);
}

TEST_F(MenuFichier, SaveAsThenReopenGivesTheSamePicture) {
    ouvrir(exemples() / "PEROVSKITE.TXT");
    ASSERT_EQ(drap_saisie, 1);
    EXPECT_EQ(raj_liai, 6);
    EXPECT_EQ(nb_site, 1);
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_PAGE_BAS, 0);  // phi 25
    Pomper(60);
    ASSERT_EQ(phi, 25);
    Image avant = image_visible();

    fs::path copie = dossier / "COPIE.TXT";
    PfTestRepondreFichier(copie.string());
    choisir(1004);
    ASSERT_TRUE(fs::exists(copie));
    EXPECT_STREQ(Libelle, "COPIE.TXT");
    EXPECT_EQ(titre_principal(), "Vitrane - [ COPIE.TXT ]");
    EXPECT_EQ(fs::current_path(), dossier);
    // The sample's bytes but for its name and the angle turned.
    std::string attendu = lire(exemples() / "PEROVSKITE.TXT");
    attendu.replace(0, std::string("[PEROVSKITE.TXT]").size(), "[COPIE.TXT]");
    std::size_t p = attendu.find("phi                 : 15\r\n");
    ASSERT_NE(p, std::string::npos);
    attendu.replace(p, 26, "phi                 : 25\r\n");
    EXPECT_EQ(lire(copie), attendu);

    // Reopened over the structure shown: the question, then the same picture.
    phi = 0;
    PfTestRepondreBoite(PF_IDOUI);
    ouvrir(copie);
    ASSERT_FALSE(PfTestJournal().empty());
    EXPECT_EQ(PfTestJournal()[0].texte, "Voulez-vous \xC3\xA9" "craser la structure courante ?");
    EXPECT_EQ(phi, 25);
    EXPECT_EQ(raj_liai, 6);
    EXPECT_EQ(image_visible().empreinte, avant.empreinte);
}

TEST_F(MenuFichier, SaveAsksThenRewritesTheFileInItsFolder) {
    fs::copy_file(exemples() / "CUIVRE.TXT", dossier / "CUIVRE.TXT");
    ouvrir(dossier / "CUIVRE.TXT");
    ASSERT_EQ(drap_saisie, 1);
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_HAUT, 0);  // phi 14
    Pomper(60);

    // Cancel: nothing written.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDANNULER);
    choisir(1003);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte,
              "Attention, \xC3\xAA" "tes-vous s\xC3\xBBr de vouloir \xC3\xA9" "craser l'ancien CUIVRE.TXT ?");
    EXPECT_EQ(PfTestJournal()[0].style, PF_MB_OK_ANNULER | PF_MB_TACHE_MODALE);
    EXPECT_EQ(lire(dossier / "CUIVRE.TXT"), lire(exemples() / "CUIVRE.TXT"));

    // OK: the same file, with the new view.
    PfTestRepondreBoite(PF_IDOK);
    choisir(1003);
    EXPECT_NE(lire(dossier / "CUIVRE.TXT").find("phi                 : 14\r\n"), std::string::npos);
}

// The question names the file; a name too long for the message is cut
// between two characters, never inside one.
TEST_F(MenuFichier, TheSaveQuestionNeverCutsANameInsideACharacter) {
    StructureCubique();
    InitLeMenu(1);
    // The structure's folder is one the program saves into.
    fs::current_path(dossier);
    for (int decalage : {0, 1}) {
        std::string nom = std::string((std::size_t)decalage, 'x');
        for (int i = 0; i < 140; ++i) nom += "é";
        std::snprintf(Libelle, sizeof Libelle, "%s", nom.c_str());
        PfTestViderJournal();
        PfTestRepondreBoite(PF_IDANNULER);
        choisir(1003);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        const std::string vu = PfTestJournal()[0].texte;
        const std::string debut = "Attention, \xC3\xAAtes-vous s\xC3\xBBr de vouloir \xC3\xA9" "craser l'ancien ";
        ASSERT_EQ(vu.compare(0, debut.size(), debut), 0) << vu;
        const std::string reste = vu.substr(debut.size());
        EXPECT_EQ(reste, nom.substr(0, reste.size())) << "a prefix of the name";
        EXPECT_EQ(reste.size() % 2, (std::size_t)decalage) << "whole characters only";
        EXPECT_GT(reste.size(), 200u);
        EXPECT_LT(reste.size(), nom.size()) << "cut to fit the message";
    }
}

TEST_F(MenuFichier, SaveAsWorksForACreatedStructureAndACancelStillEnablesSave) {
    StructureCubique();
    InitLeMenu(0);
    std::strcpy(Libelle, "Sans titre");
    ASSERT_TRUE(grise(1003));

    PfTestRepondreFichier("");
    choisir(1004);
    EXPECT_STREQ(Libelle, "Sans titre");
    EXPECT_FALSE(grise(1003)) << "enabled even after a cancelled dialog";

    fs::path f = dossier / "CUBE.TXT";
    PfTestRepondreFichier(f.string());
    choisir(1004);
    ASSERT_TRUE(fs::exists(f));
    EXPECT_STREQ(Libelle, "CUBE.TXT");
    EXPECT_EQ(titre_principal(), "Vitrane - [ CUBE.TXT ]");
    EXPECT_NE(lire(f).find("CUBIQUE P"), std::string::npos);
}

TEST_F(MenuFichier, LongFileNamesAreKeptWhole) {
    StructureCubique();
    InitLeMenu(0);
    std::string nom = std::string(240, 'n') + ".TXT";
    fs::path f = dossier / nom;
    PfTestRepondreFichier(f.string());
    choisir(1004);
    ASSERT_TRUE(fs::exists(f));
    EXPECT_EQ(std::string(Libelle), nom);
    // Save writes to that same file, not to a name cut short.
    phi = 33;
    PfTestRepondreBoite(PF_IDOK);
    choisir(1003);
    EXPECT_NE(lire(f).find("phi                 : 33\r\n"), std::string::npos);
    int fichiers = 0;
    for (const auto& e : fs::directory_iterator(dossier)) (void)e, ++fichiers;
    EXPECT_EQ(fichiers, 1);
}

TEST_F(MenuFichier, CancelledOrRefusedOpenGivesBackTheStructureShown) {
    ouvrir(exemples() / "RUTILE.TXT");
    ASSERT_EQ(drap_saisie, 1);
    Image rutile = image_visible();
    const fs::path avant = fs::current_path();

    // No structure question is asked when none is shown; here it is, then
    // the dialog is cancelled: no message (a cancel is no failure), the
    // rutile again.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDOUI);
    PfTestRepondreFichier("");
    choisir(1002);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_QUESTION);
    EXPECT_EQ(Ok, 0);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_STREQ(Libelle, "RUTILE.TXT");
    EXPECT_FALSE(grise(1004));
    EXPECT_FALSE(grise(1003));
    EXPECT_EQ(image_visible().empreinte, rutile.empreinte);

    // A damaged file in another folder: its message, the rutile again, and
    // Save still writes beside the rutile's file.
    std::string abime = lire(exemples() / "NACL.TXT");
    abime.resize(abime.size() / 2);
    std::ofstream(dossier / "ABIME.TXT", std::ios::binary) << abime;
    // While its refusal is on the screen, the rutile stays in view.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDOUI);
    PfTestReponseParDefaut(0);
    bool vu = false;
    Image pendant;
    quand_ouvert<QMessageBox>([&](QMessageBox* boite) {
        vu = true;
        pendant = image_visible();
        boite->accept();
    });
    ouvrir(dossier / "ABIME.TXT");
    PfTestReponseParDefaut(PF_IDOK);
    ASSERT_TRUE(vu);
    EXPECT_EQ(pendant.empreinte, rutile.empreinte);
    ASSERT_EQ(PfTestJournal().size(), 2u);
    EXPECT_NE(PfTestJournal()[1].texte.find("incomplet"), std::string::npos) << PfTestJournal()[1].texte;
    EXPECT_EQ(n_res, RES_QUADRATIQUE_P);
    EXPECT_STREQ(Libelle, "RUTILE.TXT");
    EXPECT_EQ(titre_principal(), "Vitrane - [ RUTILE.TXT ]");
    EXPECT_EQ(fs::current_path(), avant);
    EXPECT_EQ(image_visible().empreinte, rutile.empreinte);
    // The reading stopped halfway gives the cursor back.
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);

    // Refusing the question changes nothing and opens no dialog.
    PfTestViderJournal();
    PfTestRepondreBoite(PF_IDNON);
    choisir(1002);
    EXPECT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(image_visible().empreinte, rutile.empreinte);
}

TEST_F(MenuFichier, NoQuestionWithoutAStructureAndTheLastPathIsProposed) {
    ouvrir(exemples() / "CSCL.TXT");
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(std::string(szFileName), (exemples() / "CSCL.TXT").string());
    QString propose;
    quand_ouvert<QFileDialog>([&](QFileDialog* dlg) {
        propose = dlg->selectedFiles().value(0);
        dlg->reject();
    });
    PfTestRepondreBoite(PF_IDOUI);
    choisir(1002);
    EXPECT_TRUE(propose.endsWith("CSCL.TXT")) << propose.toStdString();
}

TEST_F(MenuFichier, AboutAndMemoOpenTheirDialogs) {
    StructureCubique();
    const std::pair<int, const char*> cas[] = {{1000, "ABOUT"}, {1008, "AIDEMEMO"}};
    for (auto [id, modele] : cas) {
        std::size_t avant = PfTestDialoguesOuverts().size();
        PfTestRepondreDialogue(modele, {PfTestFin(0)});
        DoFileChoise(id);
        Pomper();
        ASSERT_EQ(PfTestDialoguesOuverts().size(), avant + 1) << id;
        EXPECT_EQ(PfTestDialoguesOuverts().back(), modele);
    }
    EXPECT_TRUE(PfTestErreurs().empty());
}

TEST_F(MenuFichier, CancelledConfigurationChangesNothingAndQuitClosesTheWindow) {
    PfTestRepondreConfiguration(-1);
    DoFileChoise(1007);
    Pomper();
    EXPECT_NE(hwnd, nullptr);
    EXPECT_TRUE(PfTestJournal().empty());
    DoFileChoise(PF_FAIRE_PARAM(1012, 0));
    EXPECT_EQ(PfBoucleMessages(), 0);
    EXPECT_EQ(hwnd, nullptr);
}

}  // namespace

// Folders and files named with accents (UTF-8) or in Latin-1 bytes (as an
// older system names them): Open reads them, Save rewrites the same file in
// its folder, Save as writes beside it, and that file opens again.
TEST_F(MenuFichier, AccentedAndLatin1PathsThroughOpenSaveAndSaveAs) {
    const fs::path accents = dossier / "cours d'été";
    fs::create_directories(accents);
    struct Cas { const char* quoi; std::string nom, copie; };
    const Cas cas[] = {
        {"UTF-8", "cuivre à Noël.TXT", "copie é ç.TXT"},
        {"Latin-1", "cuivre-\xE9t\xE9.TXT", "copie-\xE0-\xE7.TXT"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        const fs::path f = accents / k.nom, copie = accents / k.copie;
        fs::copy_file(exemples() / "CUIVRE.TXT", f, fs::copy_options::overwrite_existing);
        if (drap_saisie) PfTestRepondreBoite(PF_IDOUI);
        PfTestViderJournal();
        ouvrir(f);
        ASSERT_EQ(drap_saisie, 1) << (PfTestJournal().empty() ? "" : PfTestJournal().back().texte);
        EXPECT_EQ(std::string(szFileName), f.string());
        EXPECT_EQ(fs::current_path(), accents);
        if (std::string(k.quoi) == "UTF-8") {
            EXPECT_EQ(std::string(Libelle), k.nom);
        }
        const int phi_lu = phi;

        // Save: the same file, rewritten with the view turned.
        PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_HAUT, 0);
        Pomper(60);
        ASSERT_EQ(phi, phi_lu - 1);
        PfTestRepondreBoite(PF_IDOK);
        choisir(1003);
        const std::string phi_ecrit = "phi                 : " + std::to_string(phi_lu - 1) + "\r\n";
        EXPECT_NE(lire(f).find(phi_ecrit), std::string::npos);

        // Save as: beside it; reopened, the same view.
        PfTestRepondreFichier(copie.string());
        choisir(1004);
        ASSERT_TRUE(fs::exists(copie));
        EXPECT_NE(lire(copie).find(phi_ecrit), std::string::npos);
        phi = 0;
        PfTestRepondreBoite(PF_IDOUI);
        ouvrir(copie);
        EXPECT_EQ(phi, phi_lu - 1);
        EXPECT_EQ(std::string(szFileName), copie.string());
    }
    // Nothing else was written in the folder.
    int fichiers = 0;
    for (const auto& e : fs::directory_iterator(accents)) fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, 4);
}

namespace {

std::string documents() {
    char d[1024];
    return PfDossierDocuments(d, sizeof d) > 0 ? std::string(d) : std::string();
}

}  // namespace

// "&Enregistrer" on a sample of the installed folder writes nothing there:
// it goes through Save as, which starts in the user's documents folder.
TEST_F(MenuFichier, SaveOfAnInstalledSampleGoesThroughSaveAsInTheDocuments) {
    const std::string avant = lire(lien / "CUIVRE.TXT");
    ouvrir(lien / "CUIVRE.TXT");
    ASSERT_EQ(drap_saisie, 1);
    PfTestDefiler(hwnddraw, PF_BARRE_V, PF_SB_LIGNE_HAUT, 0);
    Pomper(60);
    PfTestViderJournal();
    const fs::path copie = dossier / "CUIVRE.TXT";
    PfTestRepondreFichier(copie.string());
    choisir(1003);
    // No question about overwriting the sample: the save dialog, in the documents.
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
    EXPECT_EQ(PfTestDossierDialogueFichier(), documents());
    ASSERT_TRUE(fs::exists(copie));
    EXPECT_EQ(lire(lien / "CUIVRE.TXT"), avant);
    EXPECT_STREQ(Libelle, "CUIVRE.TXT");
    // From then on the structure is the copy's: Save writes there after its question.
    PfTestRepondreBoite(PF_IDOK);
    choisir(1003);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("CUIVRE.TXT"), std::string::npos);
    EXPECT_EQ(lire(lien / "CUIVRE.TXT"), avant);
}

// The dialogs start in the folder of the last file used, also in the next
// run (a fresh start of the program reads it back from the settings); the
// save dialog of a structure from the samples never starts among them.
TEST_F(MenuFichier, TheDialogsStartInTheLastFoldersUsedAcrossRuns) {
    const fs::path ici = dossier / "cours";
    fs::create_directories(ici);
    fs::copy_file(exemples() / "CUIVRE.TXT", ici / "CUIVRE.TXT");
    ouvrir(ici / "CUIVRE.TXT");
    ASSERT_EQ(drap_saisie, 1);
    EXPECT_EQ(PfTestDossierDialogueFichier(), documents());  // the first run's first dialog
    PfTestRepondreFichier("");
    choisir(1004);
    EXPECT_EQ(PfTestDossierDialogueFichier(), ici.string());

    // The next run: nothing chosen yet in it, the folder comes from the settings.
    PfTestReponseParDefaut(PF_IDNON);
    PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
    PfBoucleMessages();
    szFileName[0] = szTitleName[0] = '\0';
    ASSERT_EQ(OuvrirApplication(nullptr), 1);
    Pomper();
    PfTestReponseParDefaut(PF_IDOK);
    PfTestViderJournal();
    PfTestRepondreFichier("");
    choisir(1002);
    EXPECT_EQ(PfTestDossierDialogueFichier(), ici.string());
    char garde[1024];
    ASSERT_GT(PfLireReglage(CLE_DOSSIER_STRUCTURES, garde, sizeof garde), 0);
    EXPECT_EQ(std::string(garde), ici.string());

    // Open a sample: the open dialog comes back to the samples, the save
    // dialog goes to the documents.
    PfTestRepondreBoite(PF_IDOUI);  // the structure shown is replaced
    ouvrir(lien / "CSCL.TXT");
    ASSERT_STREQ(Libelle, "CSCL.TXT");
    PfTestRepondreFichier("");
    choisir(1002);
    EXPECT_EQ(PfTestDossierDialogueFichier(), lien.string());
    EXPECT_EQ(PfTestRaccourciDialogueFichier(), lien.string());
    PfTestRepondreFichier("");
    choisir(1004);
    EXPECT_EQ(PfTestDossierDialogueFichier(), documents());
}
