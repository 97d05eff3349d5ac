// Structure files and the File menu.
//
// A structure file is line-oriented Windows-1252 text with CR LF line ends.
// Most lines are a 22-character label ("a                   : ") followed
// by the value from column 22 on; the reader does not look at the labels:
// the order and number of the lines are the format. Sections, in order:
// kind, lattice, cell, motif; representation and view; erased atoms; lattice
// plane; added bonds; coordination sites; added atoms.
//
// Reading is all or nothing: the file is read whole into a copy, checked
// against the capacities of the tables, and only a whole, valid file
// replaces the current structure. Writing goes to a temporary file in the
// target's folder that replaces the target only once everything was
// written.
#pragma once

#include <string>
#include <vector>
#include "DECLAR.h"

#include <string>

#include "plateforme.h"

// Result of the last Open: 1 after a successful read, 0 before the first
// Open and after a failed one.
extern int Ok;
// Handle of the file lock of the original program; always -1 here (the
// locks are held by path, see VerrouilleFichier).
extern int Fic;

// ---------------------------------------------------------------- reader limits
// Longest line the reader takes, in bytes before the line end. Every file
// the writer produces stays within them with the tables at capacity (the
// list of erased atoms: its label, then up to NB_MAX_INVISI numbers of up to
// six digits, each with a space; 489 bytes when the capacity was 100).
constexpr int LIGNE_MAX = 199;            // any line not named below
constexpr int LIGNE_MAX_INVISIBLES = 89 + 7 * NB_MAX_INVISI; // the list line of the erased atoms
constexpr int LIGNE_MAX_RAJOUTES = 248;   // the lines of the added-atom section
// A structure file at capacity (100,000 added atoms, 103,000 bonds) is some
// 30 MB; anything far larger is not one.
constexpr long TAILLE_FICHIER_MAX = 48L * 1024 * 1024;
// Column where the value of a label line begins (the first column is 0).
constexpr int COLONNE_VALEUR = 22;

// Numbers in a structure file. A length or a radius is written "%5.3f" when
// three decimals give it back (every file of the earlier format), else with
// the fewest decimals, up to DECIMALES_MAX, that give back its value to
// DECIMALES_MAX decimals. A reduced coordinate likewise, an exact sixth or
// third (AjusterSixieme, CRISTAL.h) as its three decimals (0.333), which
// the reader takes back to the exact fraction. An angle is written as a
// whole number when it is one ("90", as the earlier format), else with the
// fewest decimals, up to DECIMALES_ANGLE_MAX.
constexpr int DECIMALES_MAX = 6;
constexpr int DECIMALES_ANGLE_MAX = 4;
std::string TexteReel(double v);
std::string TexteCoordonnee(double v);
std::string TexteAngle(double v);
// The value a structure file keeps of a number: v as the texts above write
// it, read back (a coordinate through AjusterSixieme). Lengths, coordinates,
// radii and angles are kept so where they enter (the dialogs, the reader,
// the import, the change of origin), so that a saved structure reopens
// exactly as it was built (0.9999996 is 1 at once, not only in the file,
// where it would add images).
float ValeurEnregistree(float v);
double CoordonneeEnregistree(double v);
double AngleEnregistre(double v);
// Coordinates of an atom added after the construction lie within this many
// cells of the origin (the reader refuses others).
constexpr float COORD_AJOUT_MAX = 10.0f;

// ---------------------------------------------------------------- atoms of their own
// An atom of the list with a colour or a radius of its own, given by "Modif.
// d'un atome": its number in the atom list, its colour code 0..7, its radius
// (0: the radius of its motif atom). A structure file keeps them in an
// optional part "[Atomes modifiés]" after every other (header, the count
// line "Nombre              : N", then one line "numero coul rayon" each):
// older readers stop before it, so older files and older readers are
// unaffected, and a structure without such atoms writes no such part.
struct AtomePropre {
    int numero = 0;
    int coul = 0;
    float rayon = 0.0f;
};
// The atoms of the structure shown that have a colour of their own (a
// generated atom whose colour is not its motif atom's; the added atoms keep
// theirs in their own part) or a radius of their own; while a reading waits
// for its construction, those it read.
std::vector<AtomePropre> AtomesPropres();
// One line of the part: true and *p when it is "numero coul rayon" with a
// number from 1 to total, a colour code 0..7 and a radius of 0 or one that
// a cell of these lengths holds (RegleRayon).
bool LireAtomePropre(const std::string& ligne, int relatif, float la, float lb, float lc, int total, AtomePropre* p);
// Gives the atoms their own colour and radius read with the structure,
// once the construction has made the list (the reading keeps them until
// then). Returns 1 when there were some.
int AppliquerAtomesPropres();

// ---------------------------------------------------------------- file lock
// Takes the lock of the file at path F for reading (ecriture 0: others may
// read it, no other running copy may write it) or for writing (ecriture 1:
// no other reader or writer). Returns 1, or 0 when another running copy
// holds the file against that use (an open failure for the caller).
int VerrouilleFichier(const char* F, int ecriture);
// Releases the lock taken on F.
void LibereFichier(const char* F);

// ---------------------------------------------------------------- format
// The bytes of the structure file of the current state (Windows-1252, CR LF),
// with `nom` on its first line. Applies the one change the writer makes to
// the state: an exploded view (type_aff 'E') with eclat 1 is saved, and
// kept, as eclat 2.
std::string TexteStructure(const char* nom);

// Reads the whole file `chemin` into *octets, held for reading meanwhile
// (see VerrouilleFichier). LECTURE_FAITE; LECTURE_TROP_GRANDE when it has
// more than taille_max bytes (the caller says so); 0 after the box naming
// the problem (message 3085, or the file being written by another copy).
enum : int { LECTURE_FAITE = 1, LECTURE_TROP_GRANDE = 2 };
int LireFichierEntier(const char* chemin, long taille_max, std::string* octets);

// Reads the structure file at `chemin` into the shared state. On success
// returns 1; otherwise returns 0, shows a box naming the problem (owned by
// the main window) and the state is exactly as before. Sets what the reader
// sets (see ChargerValeurs), not Libelle.
int LireStructure(const char* chemin);
// The same on the bytes of a structure file already in memory (a snapshot
// of the structure, see HISTORIQUE); `nom` names it in the messages.
int LireStructureTexte(const std::string& octets, const char* nom);
// ---------------------------------------------------------------- atomic write
// Outcome of EcrireFichierAtomique.
enum : int {
    ECRITURE_FAITE = 1,      // the file holds the bytes
    ECRITURE_PROTEGEE = 2,   // the file exists and is write-protected: unchanged
    ECRITURE_OCCUPEE = 3,    // another running copy holds it: unchanged
    ECRITURE_INTERDITE = 4,  // it did not exist and its folder takes no new file
    ECRITURE_ECHOUEE = 5,    // the write failed: an existing file is unchanged,
                             // a new one is not left behind
    ECRITURE_DOSSIER = 6,    // the path names a folder: nothing written
    ECRITURE_DOSSIER_FERME = 7 // the file exists but its folder takes no new file (the
                               // new content is written beside it first): unchanged
};
// Writes `octets` to the file `chemin` in one step, as every file the
// program saves is written: the file is held exclusively meanwhile (see
// VerrouilleFichier), the bytes go to a temporary file in the same folder,
// which is flushed to the disk and then replaces the target with its
// permissions, through a symbolic link (PfEcrireFichierEntier). Shows
// nothing: returns ECRITURE_*, and
// sets *existait (when not null) to 1 when the file existed before.
int EcrireFichierAtomique(const char* chemin, const std::string& octets, int* existait);

// Writes the current structure to `chemin` (temporary file in the same
// folder, then replaced in one step). Returns 1; 0 after a box naming the
// problem, the previous file intact.
int EcrireStructure(const char* chemin);
// The same for any text of a structure (a structure file, a CIF export):
// writes `texte` with EcrireFichierAtomique; returns 1, or 0 after the box
// naming the problem.
int EcrireFichierSignale(const char* chemin, const std::string& texte);


// ---------------------------------------------------------------- commands
// The current directory ("" when it cannot be read). Save writes the
// structure under its name there; a file dialog makes the chosen file's
// folder current, so a command whose file is not the structure's puts the
// folder back afterwards with RetablirDossier.
std::string DossierCourant();
// Makes `dossier` the current directory again (nothing for "").
void RetablirDossier(const std::string& dossier);
// Writes the current structure: mode 1 to the file Libelle in the current
// directory, any other mode to a file chosen with the save dialog (which
// then sets Libelle and makes the file's folder current). Ends with a copy
// of the picture to the drawing window. Returns 1 when the file was written,
// 0 after a failure (with its box) or a cancelled dialog.
int Sauvegarde(int mode);

// ---------------------------------------------------------------- unsaved changes
// A structure has unsaved changes once a command has changed what its file
// would hold (the view angles and the zoom apart) since it was read or
// written; a structure made from the Creation menu has them until saved.
//
// What the file of the current structure would hold, the view apart (empty
// while no structure exists).
std::string TexteEnregistrable();
// The main window calls AvantCommande before each command and NoterCommande
// with its result after it: the change the command made is counted, unless
// the command read or wrote the structure's file.
std::string AvantCommande();
void NoterCommande(const std::string& avant);
// The structure shown is the one its file holds (after Open or Save).
void MarquerEnregistre();
// The structure shown has changes its file does not hold (one given back
// as it was after a command that had to replace it and was refused).
void MarquerModifiee();
// 1 when the structure shown has unsaved changes.
int StructureModifiee();
// Before the structure is left (Quit, close, Open, a new structure): with
// unsaved changes asks whether to save them (3425: Oui, Non, Annuler). Oui
// writes the structure to its file, or through the save dialog when it has
// none. Returns 1 to go on (nothing to save, Non, or saved), 0 to keep
// everything as it is (Annuler, or a save that failed or was cancelled).
int ProposerEnregistrement();

// Puts back the structure of `texte` (bytes TexteEnregistrable gave): read
// as a file is read, built and drawn as a file opened is, seen with the view
// angles and zoom given (the text holds none). Does not touch the title, the
// file of the structure, or what counts as saved. Returns 1, or 0 after the
// box of the reader (the state as it was).
int RestaurerStructure(const std::string& texte, int vue_phi, int vue_teta, int vue_zoompos);

// Asks for a file with the open dialog and reads it (LireStructure). Returns
// 1 when it was read: Libelle is then the file's name and its folder the
// current directory. 0 after message 3085 (cancelled dialog) or after the
// box naming why the file was refused; nothing changed.
int ChargerValeurs();

// File menu, commands 1000-1015 (low 16 bits of wParam): 1000 the about
// box, 1001 the screen copy, 1002 Open, 1003 Save, 1004 Save as, 1006
// printing (IMPRIM), 1007 the printer setup (paper, orientation, margins of
// the next prints),
// 1008 the memo, 1009 the atom-type database, 1012 closes the main window as
// its close box does, 1013 the export of the picture (IMPRIM), 1014 and 1015
// import and export a CIF file (module CIF).
// 3930 and 3931 keep French or English as the language of the next start.
void DoFileChoise(PfParam wParam);
// Checks, in the Help menu's language items, the language of the next start
// (the one chosen, else that of this run).
void CocherLangue();
// "Copie d'écran": puts on the clipboard, as a bitmap, the region of the
// off-screen bitmap that the drawing window shows (its client size, from
// (x2fen1 / 4 - HTrans, y2fen1 / 4 - VTrans)). Returns 1; 0 after a box
// when the clipboard refused it.
int DoCopy();
// "&Ouvrir": asks before replacing a shown structure, reads a file, draws it.
void DoOpen();
// Opens the structure file at `chemin` as "&Ouvrir" opens the one chosen in
// its dialog (the same question, checks and messages): the file named on the
// command line.
void OuvrirFichier(const char* chemin);
// The same without the question about the structure shown (the caller has
// asked it once, as a sheet of exercises does for all its structures).
// Returns 1 when the file was read and drawn, 0 after the box naming why.
int OuvrirStructure(const char* chemin);
// "&Enregistrer": confirms (message 3082) and rewrites the file Libelle.
void DoSave();
// "E&nregistrer sous ...": writes to a file chosen in the save dialog.
void DoSaveAs();
