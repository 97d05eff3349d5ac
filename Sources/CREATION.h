// The crystal model: the fourteen Bravais lattices and their parameter
// rules, the motif, and the construction of the atom list.
//
// The Creation menu commands live in this module too; their declarations
// follow the sections below.
#pragma once

#include "CRISTAL.h"
#include "DECLAR.h"
#include "plateforme.h"

// ---------------------------------------------------------------- lattices
// Lattice numbers n_res, in the order of the menus.
enum : int {
    RES_CUBIQUE_P = 1, RES_CUBIQUE_I, RES_CUBIQUE_F,
    RES_QUADRATIQUE_P, RES_QUADRATIQUE_I,
    RES_HEXAGONAL_P,
    RES_RHOMBOEDRIQUE_P,
    RES_ORTHORHOMBIQUE_P, RES_ORTHORHOMBIQUE_C, RES_ORTHORHOMBIQUE_I, RES_ORTHORHOMBIQUE_F,
    RES_MONOCLINIQUE_P, RES_MONOCLINIQUE_C,
    RES_TRICLINIQUE_P,
    NB_RESEAUX = 14
};

// Lattice number of a menu command (low 16 bits of the command word):
// 1101-1114, 1201-1214 and 1301-1314 give 1-14; any other command gives the
// current n_res.
int ChercheTypeReseau(PfParam wParam);

// Centring letter of a lattice number: 'I' for 2, 5, 10; 'F' for 3, 11;
// 'C' for 9; 'A' for 13; 'P' otherwise.
//
// The monoclinic cells have c as their unique axis (Alpha = Beta = 90,
// Gamma free), so the centred monoclinic lattice, still named "Monoclinique C"
// (the usual C-centred cell with unique axis b, axes relabelled cyclically),
// is centred on the bc face: (0, 1/2, 1/2). Centring the oblique ab face
// would only give a primitive monoclinic lattice again.
char LettreCentrage(int n_res);

// The centring translations of a centring letter: TranslationsCentrage of
// the crystallographic core (CRISTAL.h), the one table of the program.

// The display name of lattice `numero` ("Cubique F", "Monoclinique C"),
// at most taille bytes with its terminator; empty for no lattice.
void NomDuReseau(int numero, char* nom, int taille);

// Sets mode (" P", " I", " F", " C": the letter of the lattice's name) and
// mode_reseau (its centring letter, LettreCentrage) from the lattice number.
void Set_Mode_Reseau(int n_res);

// Blanks the cell (lengths -1.0, angles -1), sets the centring, writes the
// display name ("Cubique P", at most TAILLE_NOM_RESEAU bytes) into nom, sets
// the angles the lattice fixes and, when drap_rel is 1, the relative presets.
void Set_param(int n_res, char* nom);

// Checks the current a, b, c, Alpha, Beta, Gamma against the rules of the
// lattice n_res (the global; nres is not consulted). Returns 1 when they
// hold, else 0 after showing the first broken rule in a refusal box owned by
// hDlg. Beyond the lattice rules, two more are checked last: the angles must
// describe a cell of non-zero volume, and the current motif with the
// centring copies of this lattice must fit in the motif table.
int verifie_reseau(int nres, HFEN hDlg);

// The lattice rules that verifie_reseau applies, on the given cell: the
// message number of the first broken rule (RegleLongueurs, then 3044-3059),
// 0 when all hold.
// Shows nothing; the relative bound and the volume are not part of them.
int RegleReseauViolee(int n_res, float a, float b, float c, double Alpha, double Beta, double Gamma);
// Two cell angles meant to be equal (a rhombohedral cell's three, a
// triclinic cell's that must differ) are compared within this many degrees;
// the angles a lattice fixes (90, 120) hold as typed.
constexpr double TOLERANCE_ANGLE = 1e-4;

// Tells why the radius r is refused (RegleRayon): the value and the range,
// 0 to 4 in a relative structure, 0 to half the longest cell edge (its
// value in angstroms) in a real one.
void MessageRayonRefuse(HFEN proprietaire, float r);

// The range of every cell angle, whatever the lattice: strictly between 0
// and 180 degrees. The message number (3839 Alpha, 3840 Beta, 3841 Gamma,
// formatted with the angle as a double) of the first angle outside, else 0.
// Shows nothing.
int RegleAngles(double alpha, double beta, double gamma);

// Smallest volume factor sqrt(1 + 2 cos a cos b cos g - cos2 a - cos2 b - cos2 g)
// that verifie_reseau accepts: below it the cell is flat (or impossible) and
// the projection would have nothing to show.
constexpr double FACTEUR_VOLUME_MIN = 1e-3;

// The square of the factor above for angles in degrees, as the core
// computes it (Maille::facteur_volume); 0 when the angles describe no cell.
double FacteurVolumeCarre(double alpha, double beta, double gamma);

// ---------------------------------------------------------------- motif
// Blank entries (not yet filled by the user): coordinates -100.0, radius 1.0,
// colour 0, type symbol "Inc" (string 3109).
constexpr float COORD_NON_SAISIE = -100.0f;

// Makes blank the motif entries from 2 (relative structure) or 1 (real
// structure) up to NB_MAX_MOTIF: those the table holds, and those it gains
// later (its blank entry).
void InitMotif();
// Copies the entries motif holds (1..motif.taille() - 1) into dest and saves
// nbato_motif and numatomes (so that Cancel of the atom dialog can restore
// them: the entries motif gains meanwhile go back to blank).
void InitMotifTemp(TableExtensible<smotif>& dest, std::int32_t* nb_ato_motiftemp, std::int32_t* numatomestemp);
// The reverse copy; also sets nbato_motif and numatomes.
void RecupMotif(const TableExtensible<smotif>& source, std::int32_t nb_ato_motiftemp, std::int32_t numatomestemp);
// Input layout (typed atoms at 2..nbato_motif + 1) to stored layout (1..nbato_motif).
void DecalageGauche();
// Stored layout to input layout; entry 1 receives the all-zero entry 0.
void DecalageDroite();
// Appends a centring copy of typed atom typ at (xr, yr, zr): raj_ato_motif
// grows by one, type[raj_ato_motif] = typ. Returns 1, or 0 (nothing written)
// when the motif table or the type table is full.
int mis_a_jour_motif(int typ, double xr, double yr, double zr);
// The largest cell length, in the structure's unit: a file keeps it in a
// few characters and the drawing scales it safely.
constexpr float LONGUEUR_MAX = 100000.0f;
// The values a cell can hold, as the dialogs and the file reader check them;
// each returns 0, or the number of the message of the first broken rule.
// Lengths: 3041-3043 for a zero a, b, c; 3305-3307 for a negative one (or
// not a number); 3308 above LONGUEUR_MAX.
int RegleLongueurs(float a, float b, float c);
// Reduced coordinates in [0, 1] (3063).
int RegleCoordonnees(double xr, double yr, double zr);
// Radius of an atom: in (0, 4] for a relative structure (3065); at most
// half the largest length (3066) and positive (3067) for a real one.
int RegleRayon(float rayon, int relatif, float a, float b, float c);

// Checks motif entry i (rules 0 to 7). Returns 0 when valid, else the code of
// the broken rule after showing its message in a refusal box owned by hDlg.
// Negative coordinates of entry i are raised by 1 first (rule 0).
int verifier_ato(int i, int nb_saisi, HFEN hDlg);

// The typed atom (1..nbato_motif) that motif entry m stands for: m itself
// for a typed atom, the atom a centring copy was made of for a copy; 0 for
// an entry beyond the copies. Its radius, colour and type symbol are the
// copy's: a change of them (the Representation menu changes a class radius
// without a rebuild) is read there.
int AtomeSaisiDeLEntree(int m);

// Is this motif entry a fictitious atom (type symbol exactly "FICT")?
int EstFictif(const smotif& m);
// Number of motif entries that nbato typed atoms, starting at entry premier
// of motif, need with the centring copies of `centrage` (LettreCentrage).
int NbEntreesMotif(int premier, int nbato, char centrage);
// Refuses (message in a box owned by hDlg, result 0) a motif whose typed
// atoms premier..premier + nbato - 1 and their centring copies would need
// more than NB_MAX_MOTIF entries, or would build more than NB_MAX_ATOM
// atoms (message 3311); 1 otherwise. The atom dialog calls it when
// the motif is confirmed, the file reader after a motif was read.
int verifie_taille_motif(int premier, int nbato, char centrage, HFEN hDlg);

// Refuses (message 3470 in a box owned by hDlg, result 0) a motif whose
// typed atoms premier..premier + nbato - 1 include one at the place where
// the centring `centrage` puts a copy of an earlier one (within 0.0005 of
// each reduced coordinate, whole cells apart): the lattice would hold two
// atoms there, and the atoms per cell and the packing fraction would count
// both. Fictitious atoms neither have nor are such copies. 1 otherwise.
// The atom dialog calls it when the motif is confirmed, the lattice check
// (verifie_reseau) when a change of type keeps the motif.
int verifie_centrage_motif(int premier, int nbato, char centrage, HFEN hDlg);

// ---------------------------------------------------------------- construction
// Rebuilds the atom list: centring copies, the lattice nodes with their cell
// edges, the images of every other motif entry in the block built for
// nb_mail (BLOC.h: the 27 nodes of the 2 x 2 x 2 block for the four first
// blocks), the atoms of a file, the erased atoms hidden. Returns the number of generated
// atoms (not counting those of the file), at most NB_MAX_ATOM.
int construit_struct();
// The number of atoms construit_struct generates (the nodes and the
// images of every other entry and of the centring copies) from the typed
// atoms m[1..nbato] with the centring letter `centrage`, without touching
// the shared state (it may exceed NB_MAX_ATOM: the table is not written).
// *entrees (when not null) receives the number of motif entries, typed atoms
// and copies. The file reader checks a motif with it before accepting it.
int CompterAtomesGeneres(const smotif* m, int nbato, char centrage, int* entrees);
// The same for the list built to show `bloc` (BLOC.h), whatever the block
// shown (CompterAtomesGeneres counts for the block shown).
struct Bloc;
int CompterAtomesBloc(const Bloc& bloc, const smotif* m, int nbato, char centrage, int* entrees);
// Releases the cell-edge lists of atoms 1..NB_MAX_ATOM.
void raz_struct();
// Appends the centring copies of the typed atoms, one per translation of
// TranslationsCentrage(mode) (I, C, A: one per atom; F: three).
void complete_motif(char mode);
// Motif entry i translated by (dx, dy, dz), each coordinate wrapped: above 1
// minus 1, then below 0 plus 1 (exactly 1 stays 1).
void translate_ato(int i, double dx, double dy, double dz, double* xr, double* yr, double* zr);
// Cell class of a reduced position: 1, 2, 3, 4, or MAILLE_HORS_BLOC.
int calc_mail(double xr, double yr, double zr);

// ---------------------------------------------------------------- Creation menu
// The commands of the Creation menu; their code is in CREATION_commandes.cpp.
// Each chains the parameter dialog and the atom dialog (module DIALOG2),
// resets what the change invalidates and asks for a rebuild and redraw.

// The menu's handler: 1101-1114 create a relative structure on lattice
// id - 1100, 1201-1214 a real one on lattice id - 1200; 1301-1314 change the
// lattice type to id - 1300; 1215 modifies the motif, 1216 the cell
// parameters, 1217 changes the origin (module MODIF). id is the low 16 bits
// of the command word.
void DoCreateChoice(PfParam wParam);
// A new structure on lattice `reseau` (1..14), relative (relatif 1) or real
// (relatif 0), after the question 3069 when a structure exists ("Non"
// changes nothing). A relative structure draws its bare lattice shifted left
// and its motif while it is typed, then waits for a click (3168) before the
// full structure is drawn centred; a real one draws nothing until both
// dialogs are confirmed. A Cancel in either dialog leaves no structure.
void CreeReseau(int reseau, int relatif);
// The motif of the current structure in the atom dialog; confirmed, the
// structure is rebuilt (the sites and the added atoms are dropped, the added
// bonds and the erased atoms stay); cancelled, nothing changes.
void ModificationDesAtomes();
// The cell parameters of the current structure in the parameter dialog;
// confirmed, the structure is rebuilt; cancelled, nothing changes.
void ModifieParametresReseau();
// Change of lattice type to n_res (set by the caller; the lattice it
// replaces is given by DoCreateChoice): new name, centring and presets, the
// parameter dialog, and with the same motif a rebuild on the new lattice.
// Cancelled, the previous type, its name, centring and cell come back.
void ModifieTypeReseau();
