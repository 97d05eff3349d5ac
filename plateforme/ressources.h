// Resource tables: the menu, the dialog templates, the string table and the
// pictures, as plain data. The program's own tables live in resources/ and
// are handed to the platform layer once, before anything else runs.
#pragma once

#include "plateforme.h"

// Every text the user reads is given in French and in English; the platform
// shows the one of the language of the run (PfLangue).

// One entry of a menu, in order of appearance. A popup lists its items
// after it and ends with an entry of kind PF_MENU_FIN_POPUP.
enum PfGenreMenu : int {
    PF_MENU_ELEMENT = 0,     // command item: id, texte
    PF_MENU_SEPARATEUR,
    PF_MENU_POPUP,           // opens a popup: texte
    PF_MENU_FIN_POPUP        // closes the innermost popup
};
struct PfElementMenu {
    PfGenreMenu genre;
    int id;
    const char* texte;       // UTF-8, '&' marks the mnemonic
    int grise;               // 1 greyed at start
    const char* anglais = nullptr;  // the English text (null: the French one is shown)
};
struct PfModeleMenu {
    const char* nom;         // resource name, compared without case
    const PfElementMenu* elements;
    int nombre;
};

// One control of a dialog template; positions in pixels of the dialog's
// client area.
struct PfModeleControle {
    PfGenreControle genre;
    int id;                  // -1 for a static without id
    const char* texte;
    int x, y, largeur, hauteur;
    int inactif;             // 1 disabled at opening
    const char* anglais = nullptr;  // the English text (null: the French one is shown)
};
struct PfModeleDialogue {
    const char* nom;         // resource name, compared without case
    const char* titre;
    int largeur, hauteur;    // client size in pixels
    const PfModeleControle* controles;
    int nombre;
    const char* titre_anglais = nullptr;  // the English caption (null: the French one)
};

// One string in both languages of the interface. An entry without English
// shows its French text in an English run (and a test names it).
struct PfChaine {
    int numero;
    const char* texte;       // UTF-8, French
    const char* anglais = nullptr;  // UTF-8, English
};

// A picture: PNG bytes linked into the program.
struct PfImage {
    const char* nom;         // resource name ("KORVELIN"), or "#50" for icon 50
    const unsigned char* octets;
    int taille;
};

struct PfRessources {
    const PfModeleMenu* menus; int nb_menus;
    const PfModeleDialogue* dialogues; int nb_dialogues;
    const PfChaine* chaines; int nb_chaines;
    const PfImage* images; int nb_images;
    const char* dossier_aide;   // folder of the help pages, relative to the program's data
                                // folder (an absolute path is taken as it is)
};

// Hands the resource tables to the platform layer (kept by pointer).
void PfDefinirRessources(const PfRessources* ressources);
const PfRessources* PfLireRessources();
const PfModeleDialogue* PfTrouverDialogue(const char* nom);
const PfModeleMenu* PfTrouverMenu(const char* nom);
