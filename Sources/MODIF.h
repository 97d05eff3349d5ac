// Designating atoms with the mouse, and the editing commands that rest on
// it: added bonds, erased atoms, the change of origin.
//
// The designation is modal: selection_ato returns only when the user has
// clicked the requested number of atoms or stopped (right button or Escape).
// Meanwhile it takes the input off the queue itself; nothing else runs.
// Positions of clicks are pixels of the drawing window; the atom under a
// click is found in projected coordinates (the inverse of the screen
// mapping), the front-most one winning.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// Half-side of the square, in projected units (the length unit of the cell),
// within which a click designates an atom.
constexpr float TOLERANCE_DESIGNATION = 0.3f;

// Special counts of selection_ato.
constexpr int SELECTION_EFFACEMENT = 100;      // erase: up to 100 - nb_invisi atoms, no atom twice
constexpr int SELECTION_AJOUT_LIAISONS = 1440; // add bonds: pairs, up to 720 - raj_liai
constexpr int SELECTION_SUPP_LIAISONS = 1441;  // remove bonds: pairs, up to 720

// Picks of one designation, at most: the caller's list and indice hold 100.
// A bond designation that reaches it ends as if Escape were pressed.
constexpr int NB_MAX_DESIGNATION = NB_MAX_IND;

// Lets the user designate atoms by clicking them. ind (room for 101 entries,
// filled from slot 1; every pick is also copied into indice) receives the
// atom numbers; nb is the number wanted, or one of the special counts above.
// Shows the prompt box TempFen meanwhile and marks each pick with a small
// white circle on the window. In the bond modes (drap_ajout set) each
// completed pair is marked black and, when adding (drap_at set), asks a
// colour that goes to the coul field of liai[raj_liai + pair number].
// Returns the number of atoms designated; the marks stay until the caller
// restores the picture.
int selection_ato(std::int32_t* ind, int nb);

// Marks atoms liste[1..n] on the drawing window as the designation a result
// was shown for: the circles of the picks, filled with the palette brush of
// "Noir". They stay until the caller restores the picture.
void marquer_designation(const std::int32_t* liste, int n);

// Hit test: the first atom in depth order (nearest first) that is displayed
// (samaille <= nbmail, visi != 0) and whose projected position lies within
// env of (xp, yp) on both axes. Stores it in tabind[n + 1] and indice[n + 1]
// and returns 1; 0 when none (or when n + 1 is beyond the lists).
int identifier_ato(float xp, float yp, float env, int n, int nbmail, std::int32_t* tabind);

// Waits for the next left press (*boutons 1, *colonne and *ligne its position
// in the drawing window), right press or Escape (*boutons 2); other input is
// taken off the queue and dropped.
void renv_pos(int* boutons, int* colonne, int* ligne);

// Index in liai of the first added bond joining atoms i and j, in either
// order (the table read no further than its capacity), 0 if none.
int liaison_ajoutee(int i, int j);

// The refusals shared by the commands that work on designated atoms (bonds,
// erasing, planes, rows): no structure and no cell, message 3002; no
// structure, 3003; no cell, 3004. Returns 1 when a structure is shown.
int verifier_etat();

// Message 3024: this atom has already been designated.
void doublet();

// Bonds drawn between atoms: ch 1 adds (menu 1413 "&Ajout"), ch 2 removes
// (menu 1414 "Supression"); the user designates the pairs.
void sup_liai(int ch);

// Removes the first added bond joining atoms liste[2p - 1] and liste[2p]
// (either order); the later bonds move down one slot.
void EffacerLiaison(const std::int32_t* liste, int p);

// Erases the atoms the user designates (menu 1412 "E&ffacement Atomes").
void eff_ato();

// Colour code of the motif entry atom z was built from.
int maj_coul(int z);

// Change of origin (menu 1217 "&Changement d'origine"): the user designates
// one atom and its motif entry becomes the origin of the cell.
void ChangementOrigine();

// The Representation menu rows 1412 to 1414: nothing while no structure is
// entered, else eff_ato, sup_liai(1), sup_liai(2).
void DoEffacementAtomes();   // 1412
void DoAjoutLiaisons();      // 1413
void DoSuppressionLiaisons(); // 1414
