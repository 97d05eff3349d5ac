// Dialogs that collect values: the number helpers every dialog uses.
#pragma once

#include "plateforme.h"

// Shows v formatted "%5.3f" and cut to its first 5 characters
// (1.5 shows "1.500", 12.345 shows "12.34").
void SetDialogueFloat(HFEN hDlg, int id, float v);
// Reads the control's text (at most 98 characters), turns every comma into a
// point and stores its value (0 for an empty or non-numeric text).
void GetDialogueFloat(HFEN hDlg, int id, float* v);
// Replaces every ',' by '.' in place.
void RemplaceVirgule(char* s);

// ================================================================ small dialogs
// The modal dialogs that ask one value (colour, radius, distance, plane and
// row indices), the memo of the current structure and the about box; their
// code is in DIALOG2_petits.cpp. Every asking dialog leaves abortflag at 0
// after "Valider" and at 1 after "Annuler" (or the close box).

// Check boxes of the colour dialog "COLORCHOICE": box 123 + c is colour code c.
constexpr int ID_COULEUR_PREMIERE = 123;
constexpr int ID_COULEUR_DERNIERE = 130;

// Colour dialog "COLORCHOICE" owned by hDlg. It opens with box FenCour checked
// (the box validated last, unless the caller set FenCour to 123 + a colour
// code first). Returns the colour validated (NouvCoul 1, abortflag 0), or
// after "Annuler" the colour that was checked at opening (NouvCoul 0,
// abortflag 1). choixcouleur is 1 while it is open. The picture of the
// drawing window is copied again from the bitmap before it returns.
int ch_coul(HFEN hDlg);
int SaisieCouleurDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Radius dialog "SAISIERAYON" on *Rayon: 1 and *Rayon = NouveauRayon when
// validated, 0 and *Rayon untouched when cancelled. A radius of 0 (also an
// empty or non-numeric text) is refused with message 3036.
int SaisieDuRayon(float* Rayon);
int SaisieRayonDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Distance dialog "SAISIEDISTANCE": 1 and *Distance = NouvelleDistance when
// validated, 0 otherwise. 0 is refused with message 3037.
int SaisieDeLaDistance(float* Distance);
int SaisieDistanceDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Plane indices dialog "SAISIEHKLT": writes h, k, l, t at each "Valider"
// (before its checks); refuses h = k = l = 0 (3038) and any index outside
// -4..4 (3039). The caller reads abortflag, then h, k, l, t.
void SaisieHKLT();
int SaisieHkltDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Row indices dialog "SAISIEUVW": the same with tu, tv, tw; all three 0 is
// refused with 3040, any outside -4..4 with 3039.
void SaisieUVW();
int SaisieUVWDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);

// Memo "AIDEMEMO" of the current structure (lattice, cell, motif, view),
// filled at opening and only read. File command 1008 opens it: DoAideMemo.
int AideMemoire(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
void DoAideMemo();

// About box "ABOUT" with "VITRANE 2.5" and the picture "KORVELIN". File
// command 1000 opens it (and the main window posts that command at start):
// DoApropos.
int AboutDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
void DoApropos();

// Name of the picture of the about box.
constexpr const char* IMAGE_APROPOS = "KORVELIN";
// ================================================================ end of small dialogs
