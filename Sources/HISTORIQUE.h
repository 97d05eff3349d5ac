// Undo and redo ("&Annuler", Ctrl+Z and "&Rétablir", Ctrl+Y): a snapshot of
// the structure's state before each command that changes it.
//
// The snapshot is the text of the structure file of that state, as
// TexteEnregistrable gives it (lattice, motif, representation, erased atoms,
// plane, added bonds, sites and their polyhedra, added atoms, colours and
// radii of classes and of single atoms, neighbour tolerance; the view angles
// and the zoom are not part of it: turning the picture is no change). Going
// back reads that text as a file is read and rebuilds the structure, keeping
// the view. A command is a change when the text after it differs from the
// text before it, the first line (the file's name) apart, so that a save is
// none. The history holds HISTORIQUE_MAX steps back; the oldest goes first.
// A structure that replaces the one shown (a file opened, a CIF imported, a
// new structure created) starts a history of its own.
#pragma once

#include <string>

constexpr int HISTORIQUE_MAX = 100;
// The menu items (Modification menu) and the item "Réafficher tous les
// atomes" (Representation menu), whose state this module keeps.
constexpr int ID_ANNULER = 1220;
constexpr int ID_RETABLIR = 1221;
constexpr int ID_REAFFICHER_ATOMES = 1426;

// After command `id` (the main window's dispatch), with the text
// TexteEnregistrable gave before it: records the step when the command
// changed the structure, then sets the state of the three items.
void HistoriqueApresCommande(int id, const std::string& avant);
// Forgets every step (no structure, or a new one).
void HistoriqueVider();
// Steps that can be undone and redone.
int HistoriqueAnnulables();
int HistoriqueRetablissables();
// The commands: put back the state before the last change / the change
// undone last. Nothing when there is none.
void Annuler();
void Retablir();
// "Réafficher tous les atomes": every erased atom shown again.
void ReafficherTousLesAtomes();
// Enables or greys the three items from the history and the erased atoms.
void MenusHistorique();
