// The open and save dialogs of the structure files.
//
// Both dialogs share one set of settings (ofn): the main window as owner,
// the four file types "Tous les fichiers (*.*)", "Structures VITRANE
// (*.vitr)", "Fichiers Texte (*.TXT)", "Fichiers ASCII (*.ASC)" with the
// first one selected, and the path of the file last chosen (szFileName),
// which each dialog proposes again.
#pragma once

#include <string>

#include "plateforme.h"

constexpr int TAILLE_NOM_FICHIER = 1024;   // szFileName: a full path
// The extension of the program's own structure files, given to a new file
// (the desktop knows the type by it); files named *.TXT, as earlier
// versions named them, are read and written the same.
constexpr const char* EXTENSION_STRUCTURE = ".vitr";
constexpr int TAILLE_TITRE_FICHIER = 512;  // szTitleName: the name without folder

extern PfDialogueFichier ofn;
// Full path of the file last chosen in a dialog; empty at start, never
// cleared (even when the chosen file then could not be read or written).
extern char szFileName[TAILLE_NOM_FICHIER];
// The same file's name without its folder.
extern char szTitleName[TAILLE_TITRE_FICHIER];

// Fills ofn. Called once, when the main window is created.
void FileInitialize(HFEN hwnd);

// Shows the open dialog on the last chosen path, in the folder given by
// DossierDeDepart, with the folder of the sample structures offered beside
// the user's places. When the user chooses
// a file, sets szFileName and szTitleName and returns 1; 0 when cancelled.
// Opening the file is the caller's: the structure is read as a whole first,
// so that a file that cannot be read changes nothing.
int doopen();
// Proposes `nom` to the next save dialog, in the folder of the file last
// chosen (or the current folder), with EXTENSION_STRUCTURE when it has no
// extension.
void ProposerNom(const char* nom);
// The file named on the command line, as if chosen in the open dialog: sets
// szFileName (made absolute) and szTitleName and makes its folder current.
// Returns 1, 0 when the path is empty or too long.
int FichierDonne(const char* chemin);
// The same with the save dialog (the platform's dialog asks before an
// existing file is replaced).
int dosave();

// Where the file dialogs start, by kind of file (the keys of the settings
// that remember it across runs): the folder of the file of that kind last
// used, else the folder remembered from an earlier run, else the user's
// documents folder. For a save (enregistrer 1), a folder the program may
// not write into (the delivered data, with its samples, or a folder the
// user cannot write) is passed over.
constexpr const char* CLE_DOSSIER_STRUCTURES = "dossiers/structures";
constexpr const char* CLE_DOSSIER_CIF = "dossiers/cif";
constexpr const char* CLE_DOSSIER_IMAGES = "dossiers/images";
std::string DossierDeDepart(const char* cle, const char* dernier, int enregistrer);
// Remembers the folder of `fichier`, just chosen or opened, under `cle`.
void NoterDossier(const char* cle, const char* fichier);
// 1 when the program saves into `dossier`: it exists, is not the delivered
// data folder nor inside it, and the user can write there.
int DossierEnregistrable(const char* dossier);

// Folder of szFileName (without the final separator) into dossier; returns
// its length, 0 when the path has no folder or the buffer is too small.
int DossierDuFichier(const char* chemin, char* dossier, int taille);

// The open (enregistrer 0) or save (1) dialog of CIF files: the types
// "Fichiers CIF (*.cif)" (string 3379) and "Tous les fichiers (*.*)", on the
// CIF file last chosen (szFichierCif). The current directory is kept: a
// CIF file is not the structure's file, which Save writes in that folder.
// The save dialog offers two types of CIF file: the space group with the
// asymmetric unit (string 3593, first), or P 1 with every atom of the cell
// (3594); *p1 (when not null) receives 1 when the user chose the second.
// Returns 1 and sets szFichierCif when the user chose a file, 0 otherwise.
int DialogueCif(int enregistrer, int* p1 = nullptr);
extern char szFichierCif[TAILLE_NOM_FICHIER];
