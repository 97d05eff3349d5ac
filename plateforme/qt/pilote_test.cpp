// Test driver: answers message boxes, dialogs, file and print dialogs,
// posts input as a user would, and keeps a journal of what was shown.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <cstdlib>
#include <deque>

#include "../pilote_test.h"
#include "fenetres_interne.h"
#include "pilote_interne.h"

namespace {

bool g_actif = false;
int g_reponse_defaut = 0;
std::deque<int> g_reponses_boites;
std::vector<PfBoiteJournal> g_journal;

struct ScriptDialogue {
    std::string modele;
    std::vector<PfEtapeTest> etapes;
};
std::deque<ScriptDialogue> g_scripts;
std::vector<std::string> g_dialogues_ouverts;
std::vector<std::string> g_erreurs;

std::deque<std::string> g_reponses_fichiers;
std::deque<std::string> g_imprimantes;
std::vector<int> g_aides;

PfEtapeTest etape(PfEtapeTest::Genre genre, int id, int valeur) {
    PfEtapeTest e;
    e.genre = genre;
    e.id = id;
    e.valeur = valeur;
    return e;
}

// Buttons of a box style, the first being its default one.
std::vector<int> boutons_du_style(int style) {
    switch (style & 0x0F) {
        case PF_MB_OK_ANNULER: return {PF_IDOK, PF_IDANNULER};
        case PF_MB_OUI_NON: return {PF_IDOUI, PF_IDNON};
        default: return {PF_IDOK};
    }
}

}  // namespace

// ------------------------------------------------------------ start
void PfTestDemarrer(int argc, char** argv) {
    // Without a display, windows live on Qt's offscreen platform.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_actif = true;
    g_reponse_defaut = PF_IDOK;
    PfDemarrer(argc, argv);
}

bool pf_test_actif() { return g_actif; }

// ------------------------------------------------------------ message boxes
void PfTestRepondreBoite(int bouton) { g_reponses_boites.push_back(bouton); }

void PfTestReponseParDefaut(int bouton) { g_reponse_defaut = bouton; }

const std::vector<PfBoiteJournal>& PfTestJournal() { return g_journal; }

void PfTestViderJournal() { g_journal.clear(); }

bool pf_test_reponse_boite(int style, int* reponse) {
    if (!g_actif) return false;
    std::vector<int> boutons = boutons_du_style(style);
    if (!g_reponses_boites.empty()) {
        int r = g_reponses_boites.front();
        g_reponses_boites.pop_front();
        bool offert = false;
        for (int b : boutons) offert = offert || b == r;
        if (!offert)
            pf_test_erreur("réponse " + std::to_string(r) + " donnée à une boîte qui n'a pas ce bouton");
        *reponse = r;
        return true;
    }
    if (g_reponse_defaut == 0) return false;
    // The default answer presses that button when the box has it, and the
    // box's default (first) button otherwise.
    int r = boutons.front();
    for (int b : boutons)
        if (b == g_reponse_defaut) r = b;
    *reponse = r;
    return true;
}

void pf_test_journaliser_boite(const char* texte, const char* titre, int style, int reponse) {
    g_journal.push_back(PfBoiteJournal{texte ? texte : "", titre ? titre : "", style, reponse});
}

// ------------------------------------------------------------ dialogs
PfEtapeTest PfTestTexte(int id, const std::string& texte) {
    PfEtapeTest e = etape(PfEtapeTest::TEXTE, id, 0);
    e.texte = texte;
    return e;
}
PfEtapeTest PfTestClic(int id) {
    PfEtapeTest e = etape(PfEtapeTest::CLIC, id, 0);
    return e;
}
PfEtapeTest PfTestCoche(int id, int etat) {
    PfEtapeTest e = etape(PfEtapeTest::COCHE, id, etat);
    return e;
}
PfEtapeTest PfTestListe(int id, int index) {
    PfEtapeTest e = etape(PfEtapeTest::LISTE, id, index);
    return e;
}
PfEtapeTest PfTestFonction(std::function<void(HFEN)> f) {
    PfEtapeTest e = etape(PfEtapeTest::FONCTION, 0, 0);
    e.fonction = std::move(f);
    return e;
}
PfEtapeTest PfTestFin(int resultat) {
    PfEtapeTest e = etape(PfEtapeTest::FIN, 0, resultat);
    return e;
}

void PfTestRepondreDialogue(const std::string& modele, std::vector<PfEtapeTest> etapes) {
    g_scripts.push_back(ScriptDialogue{modele, std::move(etapes)});
}

const std::vector<std::string>& PfTestDialoguesOuverts() { return g_dialogues_ouverts; }

const std::vector<std::string>& PfTestErreurs() { return g_erreurs; }

void pf_test_erreur(const std::string& texte) { g_erreurs.push_back(texte); }

void pf_test_dialogue_ouvert(const char* modele, HFEN dlg) {
    g_dialogues_ouverts.push_back(modele ? modele : "");
    (void)dlg;
}

// ------------------------------------------------------------ files, printer, help
void PfTestRepondreFichier(const std::string& chemin) { g_reponses_fichiers.push_back(chemin); }

bool pf_test_reponse_fichier(std::string* chemin) {
    if (!g_actif || g_reponses_fichiers.empty()) return false;
    if (chemin) *chemin = g_reponses_fichiers.front();
    g_reponses_fichiers.pop_front();
    return true;
}

void PfTestImprimanteFichier(const std::string& chemin_pdf) { g_imprimantes.push_back(chemin_pdf); }

bool pf_test_imprimante(std::string* chemin_pdf) {
    if (!g_actif || g_imprimantes.empty()) return false;
    if (chemin_pdf) *chemin_pdf = g_imprimantes.front();
    g_imprimantes.pop_front();
    return true;
}

const std::vector<int>& PfTestAidesOuvertes() { return g_aides; }

void pf_test_aide_ouverte(int contexte) { g_aides.push_back(contexte); }

// ------------------------------------------------------------ waiting
bool PfTestAttendre(std::function<bool()> condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() >= ms) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        QThread::msleep(1);
    }
    return true;
}
