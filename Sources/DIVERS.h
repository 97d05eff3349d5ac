// Small services shared by the commands: text and field helpers (this file),
// menu state, the replace-structure question, the click prompt and the title.
#pragma once

#include "plateforme.h"

// Runs a command under the wait cursor and returns what it returns; the
// previous cursor is given back however the command ends (a return from its
// middle, an exception), so that a long command is bracketed in one place.
template <typename F>
decltype(auto) SousCurseurAttente(F&& commande) {
    struct Rendre {
        int jeton;
        ~Rendre() { PfRetablirCurseur(jeton); }
    } rendre{PfCurseurAttente()};
    return commande();
}

// Longest field that LireEntier and LireReel convert, in characters.
constexpr int LONGUEUR_CHAMP_NOMBRE = 19;

// Writes n in decimal into chaine (at least 12 bytes). The radix l is not consulted.
void itoa(int n, char* chaine, int l);
// Removes the spaces at the end of S.
void EnleveBlancs(char* S);
// Appends spaces to S until it has at least Nb characters, never writing
// beyond `taille` bytes (terminator included).
void CompleteBlancs(char* S, int Nb, int taille);
// Removes the spaces at the end of S but never its first character.
void EffaceBlancs(char* S);

// Field readers of a text line. A field runs from position i up to the next
// space, line feed, carriage return or end of text; i then moves past the
// field and over the spaces that follow (not over a line end).
// A number field longer than LONGUEUR_CHAMP_NOMBRE characters is converted
// from its first LONGUEUR_CHAMP_NOMBRE characters and reported in *tronque.
int LireEntier(const char* ligne, int& i, int* tronque = nullptr);
double LireReel(const char* ligne, int& i, int* tronque = nullptr);
// Copies the field into mot (at most taille - 1 characters, terminated).
// Returns 1 when the whole field fitted, 0 when it was cut.
int LireChaine(const char* ligne, char* mot, int& i, int taille);

// ---------------------------------------------------------------- menu state
// Sets item id of the main window's menu to etat (PF_MENU_ACTIF or
// PF_MENU_GRISE); an item whose command does not exist (CommandeExiste,
// WINMAIN3) is greyed instead of enabled. Every change of the menu state
// goes through it.
void ActiverCommande(int id, int etat);
// Enables the menu of a structure that now exists; Save = 1 (a file was
// opened) also enables "&Enregistrer".
void InitLeMenu(int Save);
// The items of the planes and rows follow what is shown: with a plane or a
// family, its commands 1603-1608 and no row commands; with a row, its
// commands 1611-1612 and no plane commands; with neither, the four ways to
// show one. The check mark of the cut view (1606) shows drap_coup.
void MenusPlanRangee();
// Greys the menu of a structure that no longer exists.
void DesactiveMenu();
// 1 when the current structure may be replaced (asks message 3069 when one
// exists; on "Oui" clears the picture and greys the menu), 0 when refused.
int Confirmation();
// The question alone: 1 when no structure exists or on "Oui", 0 otherwise;
// a structure with unsaved changes gets the question of saving them instead
// (1 once saved, or on "Non");
// the picture and the menu stay as they are (Open keeps them until a file
// has been read, so that a refused file leaves the structure in view).
int DemandeRemplacement();
// Shows the one-line prompt over the top of the drawing window (choix 1:
// string 3168, 2: string 3176, other: the text in Buff) and waits for a
// left click or a key; other input is discarded meanwhile.
void InfoEtape(int choix);
// Title of the main window: "Vitrane - [ " + Libelle without its trailing
// spaces + " ]".
void MetAJourTitre();
