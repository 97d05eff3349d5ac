// Dialogs that collect values: the number helpers every dialog uses.
#pragma once

#include <cstdint>

#include "plateforme.h"

// Shows v formatted "%5.3f" and cut to its first 5 characters
// (1.5 shows "1.500", 12.345 shows "12.34").
void SetDialogueFloat(HFEN hDlg, int id, float v);
// Reads the control's text (at most 98 characters), turns every comma into a
// point and stores its value (0 for an empty or non-numeric text).
void GetDialogueFloat(HFEN hDlg, int id, float* v);
// Replaces every ',' by '.' in place.
void RemplaceVirgule(char* s);
// Centres the dialog on the screen: the window is 10 pixels wider and 30
// higher than its client area (frame and caption).
void CentrerDialogue(HFEN dlg);

// ================================================================ animation dialog
// The parameters of the animation, "SAISIEPARAMETRES"; the code is in
// DIALOG2_animation.cpp.
constexpr int ID_ANIM_NB_IMAGES = 1900;  // number of frames
constexpr int ID_ANIM_MAXIMUM = 101;     // the most frames allowed, shown
constexpr int ID_ANIM_ANGLE = 1901;      // total angle, whole degrees
// Characters a field of the dialog holds.
constexpr int LONGUEUR_CHAMP_ANIMATION = 4;

// Opening: centred, nbimages and anglerotation shown, the maximum of
// NombreMaxImages in text 101, the focus in the number of frames with its
// text selected; the four animation values are kept for "Annuler".
// "Valider" refuses a number of frames that is no whole number above 0
// (3261) or above the maximum (3035), and an angle that is no whole number
// (3262), each time with the field selected and nothing stored; accepted,
// the values are stored and the items 1802 and 1803 enabled. "Annuler" or
// the close box puts the four values back.
int SaisieParametresDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
// Frame geometry of now (CalculBitMap); 1 when nb frames fit, else 0 after
// message 3035 with the maximum.
int VerifierNombreImages(int nb);

// Number fields read with a check. Each returns 1 when the field is empty
// (*v = 0) or holds a number of its kind (EstReelSaisi, a decimal comma
// taken as a point; EstEntierSaisi), and stores it in *v. Any other text
// ("abc", "1e9", "1.5" for a whole number) is refused: message 3430 (3431
// for a whole number) names the field by the text of its label `etiquette`
// and quotes the text, the focus goes to the field with its text selected,
// *v is left alone and the result is 0. The caller keeps its dialog open.
int LireChampReel(HFEN dlg, int id, int etiquette, double* v);
int LireChampReel(HFEN dlg, int id, int etiquette, float* v);
int LireChampEntier(HFEN dlg, int id, int etiquette, std::int32_t* v);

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
// Neighbour tolerance dialog ("TOLERANCEVOISINS"): shows *valeur and its
// unit (*pourcentage 1: percent of the first neighbour distance, 0: the
// length unit); Valider takes a value that TolerancePermise accepts, kept
// to three decimals as the file keeps it, else refuses it (3610, 3611) and
// the dialog stays. Returns 1 with the new values, 0 (abortflag 1) when
// cancelled, the values unchanged.
int SaisieToleranceVoisins(float* valeur, std::int32_t* pourcentage);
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

// Cells dialog "MAILLES" (DIALOG2_mailles.cpp): the counts of cells along
// a, b, c of *bloc, shown at opening; each must be a whole number from 1 to
// BLOC_MAILLES_MAX (refused with 4101, naming the axis and the limit; the
// dialog stays open). 1 and *bloc set when confirmed, 0 when cancelled.
struct Bloc;
int SaisieMailles(Bloc* bloc);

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

// ================================================================ lattice and atom dialogs
// The two modal dialogs that collect a structure, opened in this order by
// the Creation commands; their code is in DIALOG2_saisie.cpp. Both sit at
// the right edge of the screen beside the picture for a relative structure
// and are centred for a real one. Each leaves abortflag at 0 when confirmed
// and at 1 when cancelled (or closed).

// Fields of the cell-parameter dialog "PARAMRES" (labels 101-106).
constexpr int ID_RES_A = 109;
constexpr int ID_RES_B = 110;
constexpr int ID_RES_C = 111;
constexpr int ID_RES_ALPHA = 112;
constexpr int ID_RES_BETA = 113;
constexpr int ID_RES_GAMMA = 114;
// The two centred lines of the rule window TempFen: "Réseau" and the
// family name, then the rule line of the lattice.
constexpr int ID_INFOS_FAMILLE = 1;
constexpr int ID_INFOS_REGLE = 2;

// Controls of the atom dialog "SAISIEATOME".
constexpr int ID_ATO_NB = 115;          // number of typed atoms, 1..59
constexpr int ID_ATO_PLUS = 122;
constexpr int ID_ATO_MOINS = 123;
constexpr int ID_ATO_NUM = 144;         // number of the atom shown
constexpr int ID_ATO_SUIVANT = 124;
constexpr int ID_ATO_PRECEDENT = 125;
constexpr int ID_ATO_X = 136;           // reduced coordinates
constexpr int ID_ATO_Y = 137;
constexpr int ID_ATO_Z = 138;
constexpr int ID_ATO_RAYON = 139;
constexpr int ID_ATO_TYPE = 140;        // type symbol, looked up in the database as it is typed
constexpr int ID_ATO_COULEUR = 131;     // colour name
constexpr int ID_ATO_COUL_PLUS = 132;
constexpr int ID_ATO_COUL_MOINS = 133;
constexpr int ID_ATO_BASE = 141;        // "Base de données": the dialog "NATURE"

// Cell-parameter dialog. Opening shows the cell of n_res (PoseValeurs),
// enables the fields the lattice leaves free (InvalideChamps) and, for a
// relative structure, the rule window (AfficheInfosSaisie). Typing in a or
// Alpha copies the text into the fields that follow it (MetAJour).
// "Valider" reads the fields (RecupereValeurs: lengths as decimal numbers,
// the comma taken as a point; angles as whole numbers; an empty field 0; a
// text that is no number refused, naming its field, and then nothing is
// read: RecupereValeurs returns 0) and ends only when verifie_reseau
// accepts them. "Annuler" puts back the six
// parameters of the opening.
int DialProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
// Field limits of 5 characters; window text "Réseau " + nom_reseau; a, b, c
// as "%3.3f" cut to 5 characters and the angles as "%d", a value of -1
// leaving its field empty.
void PoseValeurs(HFEN hDlg);
void InvalideChamps(HFEN hDlg);
int RecupereValeurs(HFEN hDlg);
void MetAJour(HFEN hDlg);
// The framed window TempFen, a child of the main window 400 x 50 pixels
// centred near the bottom of the picture, with the family name and the
// rule line of lattice n_res. It lives while the parameter dialog of a
// relative structure is open.
void AfficheInfosSaisie();

// Atom dialog: walks through the motif one atom at a time (numatomes the
// atom shown, numtemp its entry: numatomes + 1 in a relative structure,
// whose motif is in input layout while the dialog is open). It saves the
// motif when it opens; "Annuler" restores it. "Valider" refuses a new
// structure whose atoms were not all passed (3032), then normalises every
// symbol and checks every atom with verifier_ato, and the size of the motif
// with the centring copies; it ends only when all pass. A coordinate or a
// radius that is no number stops "Valider", "Atome Suivant" and "Atome
// Précédent" with its refusal, on the atom shown. Without the atom-type
// database it shows 3031 and closes as cancelled.
int SaisieAtomeDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
// Shows motif entry numtemp: coordinates and radius ("%5.3f", empty when
// negative, that is not yet placed), colour name, type symbol; the
// coordinate fields are disabled for the first typed atom, which stays at
// the origin.
void Set_Param_atome(HFEN hDlg);

// Type symbol as the atom dialog stores it: letters in lower case with the
// first one in upper case ("cl" and "CL" give "Cl"); a symbol that begins
// with another character keeps it as it is ("1a" stays "1a"); an empty
// symbol becomes "Inc" (string 3109), the type not yet chosen.
void NormaliserSymbole(char* nat);
// Removes the blanks at the end of a symbol (the database pads its symbols
// to 5 characters).
void EnleveBlancsSymbole(char* nat);
// ================================================================ end of lattice and atom dialogs
