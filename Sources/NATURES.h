// The atom-type database NATU.TCL: chemical symbols with a default radius
// and colour, loaded into TabNat, edited in the dialog "MODIFNAT" (File
// command 1009) and picked from in the dialog "NATURE" (opened by the atom
// dialog).
//
// File format (Windows-1252, CR LF): line 1 is "[Fichier Nature]" (a line 1
// opening with '[' is taken as the header and written back as it was; a file
// written by hand without one has a record there, read as the others); every
// further line is one record of 11 characters, columns counted from 0:
//   0-4   symbol, padded with spaces ("Na   ")
//   5-9   radius as typed, decimal point, padded ("0.98 ")
//   10    colour code 0..7 (the eight colours of the palette)
// Lines of 5 characters or fewer (an empty line) hold no record and are
// skipped; the records after them are kept.
//
// Where the file lives: the delivered file, in the folder of the program's
// data, is read and never written. The database the user changes is
// CheminNat/NATU.TCL, in the folder NAT_SOUS_DOSSIER of the user's data
// folder ($XDG_DATA_HOME/vitrane/utilisateur, for root too), which no
// installation reaches whatever its prefix; until the user first changes
// it, the delivered file is read. A database edited with an earlier
// version, in the data folder itself, is moved there once.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// Capacity of TabNat, and room of one slot (17 characters + terminator).
constexpr int NB_MAX_NAT = 250;
constexpr int TAILLE_NAT_ENREG = 18;
// Columns of a record.
constexpr int NAT_LONG_SYMBOLE = 5;
constexpr int NAT_COL_RAYON = 5;
constexpr int NAT_LONG_RAYON = 5;
constexpr int NAT_COL_COULEUR = 10;
constexpr int TAILLE_CHEMIN_NAT = 1024;

// The records, as their Windows-1252 text without line end, sorted by byte
// comparison (so by padded symbol: "C    " before "Ca   "); slots
// 0..NatInfo.NbNat - 1 are in use.
extern char TabNat[NB_MAX_NAT][TAILLE_NAT_ENREG];
// The folder of the user's NATU.TCL, without a trailing separator (empty
// when the platform gives no user data folder: nothing can be saved).
extern char CheminNat[TAILLE_CHEMIN_NAT];
// "utilisateur", set by the build (which the installation names too).
constexpr const char* NAT_SOUS_DOSSIER = VITRANE_SOUS_DOSSIER_NAT;
// Name of colour code 0..7 (strings 3830 to 3837; a code outside gives the
// name of 0), as the dialogs and the database list show it.
const char* NomCouleur(int code);

// Loads NATU.TCL into TabNat (sorted) and sets NbNat; with Modif non-zero
// also fills list 101 of hDlg with the database display line of each record,
// in table order. Returns 1, or 0 when the file cannot be opened or is held
// by a program writing it (the caller shows its message).
// When NATU.TCL is missing or empty and NATU.SOS (the copy of the file
// before the last rewrite) holds something, NATU.SOS is loaded and message
// 3301 or 3302 says so, once until NATU.TCL is read again.
// Records beyond the 250 slots are kept aside unchanged and written back
// after the others by the next rewrite (message 3304 in the dialog, once
// until the file fits); so are the lines with a NUL or a carriage return
// inside them, which are no records (message 3303 names the first one). A
// line longer than a slot keeps its first 17 characters in TabNat and the
// rest beside it: the record is written back whole by the next rewrite, and
// "Modifier" keeps what follows the record's columns.
int ChargeNatures(HFEN hDlg, int Modif);

// Looks up a symbol (at most 6 characters, Windows-1252): padded to 5, its
// first letter made upper case, compared with the first 5 characters of each
// record. Found: CurNat = its index, returns 1. Otherwise 0, CurNat unchanged.
int CherchePartiel(const char* Type);

// Atom dialog hDlg: the current record's radius in control 139 and colour
// name in control 131; radius and colour go to motif entry numtemp (and
// coul[numtemp], Couleur). Nothing when the table is empty.
void MetAJourSelection(HFEN hDlg);

// Database dialog "MODIFNAT" (list, edits of symbol and radius, "Couleur",
// "Modifier", "Supprimer", "Ajouter", "Valider" rewrites the file,
// "Annuler").
int ModifNatDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
// File command 1009: opens it.
void DoBase();

// Selection dialog "NATURE": the type of motif entry numtemp (symbol, radius,
// colour). Always ends with result 0; "Annuler" leaves the entry as it was.
int SaisieNatureDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Database display line of a record (3 spaces, symbol, 11 spaces, radius,
// 13 spaces, colour name), UTF-8, into Dest (at least 80 bytes).
void PrepareChaine(char* Dest, const char* Source);
// Selection display line (symbol, one space, radius), UTF-8.
void PrepareChoix(char* Dest, const char* Source);
// Radius of a record (columns 5 to 9, trimmed; 0 when not a number).
float RayonEnreg(const char* enreg);
// Colour code of a record (columns 10 and 11); a code outside 0..7 reads as 0.
int CouleurEnreg(const char* Source);

// ---------------------------------------------------------------- for the tests
// Folders used instead of the program's data folder and of the user's data
// folder (null: the platform's).
void NatDossiersEssai(const char* programme, const char* donnees);
