// Shared internals of the windows part of the Qt implementation: window
// objects, messages, the input queue, menus and dialogs. Never included
// outside plateforme/qt/.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "../plateforme.h"

class QScrollBar;
class QMenuBar;
class QEventLoop;
class QButtonGroup;

// A window, a control or a dialog. Handles stay allocated after the window
// is destroyed (PfFenetreExiste answers 0 for them), so that a handle kept
// by the program never points to another window.
struct PfObjetFenetre {
    enum Nature { FENETRE, CONTROLE, DIALOGUE } nature = FENETRE;
    std::string classe;                  // FENETRE: its class
    PfProcFenetre proc = nullptr;        // FENETRE
    PfProcDialogue proc_dialogue = nullptr;  // DIALOGUE
    PfGenreControle genre = PF_CTL_TEXTE;    // CONTROLE
    int style = 0;
    int id = 0;
    HFEN parent = nullptr;               // parent (child windows, controls) or owner (popups, dialogs)
    std::vector<HFEN> enfants;           // children and controls, in creation order

    QWidget* cadre = nullptr;            // the window as a whole: moved, sized, shown
    QWidget* client = nullptr;           // its client area: coordinates, pixels, input
    QScrollBar* barre_h = nullptr;       // own bars, or the bar of a scroll-bar control (barre_h)
    QScrollBar* barre_v = nullptr;
    int position_h = 0, position_v = 0;  // thumb positions placed by the program
    QMenuBar* barre_menu = nullptr;
    PfObjetMenu* menu = nullptr;
    QButtonGroup* groupe_radio = nullptr;    // radio buttons: their exclusive group

    QImage pixels;                       // the window's own pixels (client size)
    std::vector<HSURF> surfaces;         // surfaces open over those pixels
    bool a_peindre = false;              // marked for PF_PEINTURE
    bool a_effacer = false;              // ... with its pixels cleared first
    bool peinture_postee = false;
    long peintures = 0;                  // paints of the client area done (the test driver waits for one)
    bool detruite = false;

    // dialogs
    std::string modele;
    bool modal = false;
    bool fini = false;
    int resultat = 0;
    QEventLoop* boucle = nullptr;
};

// --- windows (fenetres.cpp)
// The live window of a handle, or null (destroyed, null or unknown).
PfObjetFenetre* pf_fenetre(HFEN fen);
// The window whose widget (or one of its parts) is `w`, or null.
HFEN pf_fenetre_de_widget(QWidget* w);
// The widget that owns boxes and dialogs opened for `fen` (its top-level
// window); null when fen is null or gone.
QWidget* pf_widget_proprietaire(HFEN fen);
// Calls the procedure of a window or a dialog (default handling included).
long pf_appeler(HFEN fen, unsigned message, PfParam wParam, PfParam lParam);
// Sends the command of control `ctl` (id, notification) to its parent.
void pf_notifier_parent(HFEN ctl, int notification);
// Creates the widgets of a control under `parent` (a window or a dialog).
HFEN pf_creer_controle(PfGenreControle genre, const char* texte, int x, int y, int largeur,
                       int hauteur, HFEN parent, int id, int inactif);
// Runs a job from the event loop, after the messages already posted.
void pf_differer(std::function<void()> travail);
// Loops that quitting must end (the main loop, modal dialogs).
void pf_enregistrer_boucle(QEventLoop* boucle, bool ajouter);
// Has the loop been told to quit (PfQuitter) and not yet ended?
bool pf_quitte();
// Sets and reads a control's or window's text as the user sees it (an
// edit notifies its parent of the change).
void pf_definir_texte(HFEN fen, const char* texte);
std::string pf_lire_texte(HFEN fen);
// Copies UTF-8 `source` into `texte` of `taille` bytes, cut at a character
// boundary; returns the length copied.
int pf_copier_texte(const std::string& source, char* texte, int taille);
// Windows drawn on through surfaces still held are shown as they are now
// (before a wait, so that a prompt being drawn is seen).
void pf_montrer_surfaces_ouvertes();
// Messages held back during an input wait go back to the queue, first.
void pf_liberer_retenus();
// The thumb's rectangle in a bar the windows part made (null for another).
QRect pf_poignee_barre(QScrollBar* b);
// Delivers a scroll notification of `fen`'s bar `barre` as the bar does.
void pf_emettre_defil(HFEN fen, int barre, int code, int position);

// --- input (entrees.cpp)
// Input queue: the application-wide event filter that holds mouse and key
// input while the program waits for it (installed by PfDemarrer).
void pf_installer_filtre_entrees();
// Is this key (PF_VK_* or letter code) held down, as seen by the filter?
bool pf_touche_tenue(int touche);
// Key code of a Qt key (0 when the program has no code for it) and back.
int pf_code_touche(int cle_qt);
int pf_cle_qt(int touche);
// Is an input wait running (input goes to the queue, commands are held)?
bool pf_attente_en_cours();
// Runs `f` as an ordinary dispatch even inside an input wait (a box or a
// dialog opened by a served message gets its input as usual).
void pf_hors_attente(const std::function<void()>& f);

// --- menus (menus.cpp)
// Builds the menu bar of a window from the menu template `nom`.
PfObjetMenu* pf_creer_menu(HFEN fen, QWidget* cadre, const char* nom, QMenuBar** barre);
void pf_detruire_menu(PfObjetMenu* menu);
// Test driver: opens the popup holding item `id` with it highlighted,
// closes the menus, chooses an item as a click does (false when greyed
// or unknown).
bool pf_menu_ouvrir_sur(HFEN fen, int id);
void pf_menu_fermer(HFEN fen);
bool pf_menu_choisir(HFEN fen, int id);

// An empty dialog window (client area largeur x hauteur) owned by `parent`.
HFEN pf_creer_cadre_dialogue(HFEN parent, const char* titre, int largeur, int hauteur, bool modal);

// --- dialogs (dialogues.cpp)
// Default handling of a dialog message that its procedure left (returned 0).
long pf_dialogue_par_defaut(HFEN dlg, unsigned message, PfParam wParam, PfParam lParam);
// Enter and Escape in a dialog: the command they stand for (0: none).
int pf_commande_clavier_dialogue(HFEN dlg, int touche, QWidget* focus);
