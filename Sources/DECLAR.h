// Shared state of the program: the crystal records, the tables with their
// capacities, and every global scalar and flag.
//
// Conventions
// - Every table is used from index 1; entry 0 exists, stays all zero and
//   holds no element of the list. A table of capacity N therefore has N + 1
//   entries (a few have N, as noted: their last usable index is N - 1).
// - Loops over all atoms run from 1 to nb_atomax + raj_ato.
// - Reduced coordinates are fractions of the cell edges a, b, c; cartesian
//   coordinates are in the length unit of a, b, c (the program names none);
//   projected coordinates are the cartesian ones turned by the view angles;
//   screen coordinates are integer pixels of the off-screen bitmap.
// - Angles of the cell are degrees held as real numbers (99.54); angles of
//   the view are whole degrees.
// - "Start" below is the value that initvar() sets at start-up; a variable
//   whose start is not given starts at 0 (or null, or the empty text).
#pragma once

// <math.h> declares a Bessel function y0() at global scope, which would clash
// with the screen origin y0 declared below; it is included once here, before
// y0 is renamed for the linker (see the definition of y0 further down).
#include <cmath>
#include <math.h>
#include <cstdint>

#include "plateforme.h"
#include "TABLE.h"

// ---------------------------------------------------------------- capacities
// Last usable index of each table (the table has one more entry, entry 0).
// Sized for real structures (a zeolite or a garnet, a few cells of them);
// a structure within the first, smaller capacities (motif 60, atoms 700,
// bonds 720, sites 59, erased atoms 100) is stored in the same tables and
// written to a file exactly as before.
constexpr int NB_MAX_MOTIF = 2500;      // motif, motiftemp, coul, diam: typed atoms + centring copies
constexpr int NB_MAX_ATOMES_SAISIS = NB_MAX_MOTIF - 1; // typed atoms the atom dialog accepts (one entry more in a relative structure)
constexpr int NB_MAX_TYPE = NB_MAX_MOTIF - 1;  // type: indices 1..NB_MAX_TYPE
constexpr int NB_MAX_ATOM = 100000;     // atom, rang
constexpr int NB_MAX_LIAI = 103000;     // liai (added bonds), in the first proportion of 720 to 700 atoms
constexpr int NB_MAX_TABLIAI = NB_MAX_LIAI - 1; // tabliai: indices 1..NB_MAX_TABLIAI
constexpr int NB_MAX_SITE = NB_MAX_MOTIF - 1;   // site: indices 1..NB_MAX_SITE
constexpr int NB_MAX_IND = 100;         // ind, ind_rang, indice
constexpr int NB_MAX_INVISI = 15000;    // invisi (erased atoms), in the first proportion of 100 to 700 atoms
constexpr int NB_MAX_ENV = 150;         // ind_env (neighbours of a coordination display)
constexpr int NB_NOEUDS = 27;           // lattice nodes of the 2 x 2 x 2 block (another block: NbNoeuds, BLOC.h)

// Text buffers. Texts are UTF-8 inside the program, so a buffer that must
// hold N characters of French text gets room for 2 bytes per character.
constexpr int TAILLE_BUFF = 300;        // Buff, buf: one message of up to 150 characters
constexpr int TAILLE_LIBELLE = 300;     // Libelle: a file name without folder (255 bytes on most systems) + room
constexpr int TAILLE_CHAINE = 40;       // Chaine: a number shown beside a scroll bar
constexpr int TAILLE_NOM_RESEAU = 40;   // nom_reseau
constexpr int TAILLE_MODE = 30;         // mode
// A type symbol holds at most 5 characters (one byte each in the files);
// smotif::nat keeps it in UTF-8, up to 3 bytes a character, + terminator.
constexpr int NAT_CARACTERES = 5;
constexpr int TAILLE_NAT = 3 * NAT_CARACTERES + 1;

// Default neighbour tolerance of the coordination shells, in the length unit
// (see tolerance_voisins).
constexpr float TOLERANCE_VOISIN = 0.015f;

// Cell class of a position outside the 2 x 2 x 2 block.
constexpr int MAILLE_HORS_BLOC = 999;

// Whole degrees to radians: pi/180 rounded to single precision, as every
// angle of the view is converted (the cell's angles are the core's, in
// double: CRISTAL.h).
constexpr float DEG_RAD = 0.017453292f;

// ---------------------------------------------------------------- records

// One motif atom (tables motif and motiftemp).
struct smotif {
    std::int32_t numtyp;   // reserved; nothing reads or writes it
    double xr, yr, zr;     // reduced coordinates in the cell, in [0, 1] once checked (double: an exact third stays one)
    float rayon;           // radius, in the length unit (real structure) or in relative units, 0 < rayon <= 4
    char nat[TAILLE_NAT];  // type symbol, NUL-terminated: "Na"; "Inc" not yet chosen; "FICT" fictitious (exact match)
    std::int32_t coul;     // colour code 0..7
};

// One cell-edge neighbour of a lattice node, singly linked. The atom that
// heads the list owns its cells; they are freed by raz_struct().
struct slien {
    std::int32_t num;      // index in atom of the neighbouring lattice node
    slien* suiv;           // next cell, null at the end
};

// One atom of the built structure (table atom).
struct satome {
    std::int32_t typ;      // index in motif of the motif atom this is an image of (1 for the lattice nodes;
                           // for an image of a centring copy, the typed atom that was copied)
    std::int32_t coul;     // colour code, copied from motif[typ] by the construction
    float rayon;           // per-atom radius; 0: the radius of motif[typ] applies
    double xr, yr, zr;     // reduced coordinates, in [-1, 1] (double, as the motif's)
    float xc, yc, zc;      // cartesian coordinates
    float xp, yp;          // projected coordinates
    float dist;            // depth after projection: larger is farther
    std::int32_t xec, yec; // pixels of the off-screen bitmap
    std::int32_t samaille; // cell class 1, 2, 3, 4, CLASSE_BLOC or MAILLE_HORS_BLOC (BLOC.h)
    slien* pt_lien;        // cell-edge neighbours (lattice nodes only), else null
    std::int32_t visi;     // 1 shown, 0 erased by the user
    std::int32_t pos_plan; // side of the current lattice plane (plane drawing)
};

// One bond (tables liai and tabliai). Unordered: (i, j) is (j, i).
struct sliaison {
    std::int32_t dep;      // index in atom of one end
    std::int32_t arr;      // index in atom of the other end
    std::int32_t coul;     // colour code of the bond
    std::int32_t type;     // reserved; nothing reads or writes it
};

// One coordination site (table site).
struct ssite {
    std::int32_t centre;       // index in atom of the central atom
    std::int32_t type_voisins; // which neighbours define the site
    float dist_centre;         // neighbour distance of the site
    std::int32_t env;          // 1 when the polyhedron is shown
    std::int32_t liai;         // 1 when the bonds to the centre are shown
    float tolerance = TOLERANCE_VOISIN; // neighbour tolerance of the site, length unit (not stored, as dist_centre)
};

// One neighbour place of the reference centre of a coordination search
// (table ind_env_ref): a position of the crystal, which may lie outside the
// built block and need not hold an atom of the list.
struct svoisin {
    std::int32_t typ;      // motif atom of the place, as satome::typ
    double xr, yr, zr;     // reduced coordinates
};

// State of the atom-type choice (variable NatInfo).
struct snatinfo {
    std::int32_t NbNat;    // number of records of the database
    std::int32_t CurNat;   // index of the current record
    std::int32_t Couleur;  // colour code of the current record, or the colour last chosen
};

// ---------------------------------------------------------------- tables
// Allocated zero-filled by Allocations() (null before, and after LibereMemoire()).
// motif and motiftemp grow on demand (TABLE.h) up to NB_MAX_MOTIF; the
// entries motif gains after InitMotif are blank, as InitMotif leaves them.
extern TableExtensible<smotif> motif;     // typed atoms 1..nbato_motif, then raj_ato_motif centring copies
extern TableExtensible<smotif> motiftemp; // copy of motif kept for Cancel of the atom dialog
// atom grows on demand (TABLE.h): 1..nb_atomax generated, then raj_ato added; up to NB_MAX_ATOM.
extern TableExtensible<satome> atom;
// These grow on demand too (TABLE.h), up to the capacity named:
extern TableExtensible<sliaison> tabliai; // NB_MAX_TABLIAI: bonds drawn in the frame being drawn (dep <= arr)
extern TableExtensible<sliaison> liai;    // NB_MAX_LIAI: bonds added by the user, 1..raj_liai
extern TableExtensible<ssite> site;       // NB_MAX_SITE: coordination sites, 1..nb_site
extern std::int32_t* ind;      // NB_MAX_IND + 1 entries: atoms designating a plane; ind[1] also the atom under the mouse
extern std::int32_t* ind_rang; // NB_MAX_IND + 1 entries: atoms on a row
extern std::int32_t* indice;   // NB_MAX_IND + 1 entries: atoms picked for angles and rows

// Fixed tables (zero at start).
extern std::int32_t type[NB_MAX_TYPE + 1];   // type[k]: motif index of the typed atom centring copy k was made of
extern std::int32_t coul[NB_MAX_MOTIF + 1];  // colour code of each motif entry while the atom dialog is open
extern float diam[NB_MAX_MOTIF + 1];         // drawn radius of each motif atom, in projected units
extern std::int32_t rang[NB_MAX_ATOM + 1];   // atom indices in depth order: rang[1] nearest
extern std::int32_t ind_env[NB_MAX_ENV + 1];
// Indices in atom of the erased atoms, 1..nb_invisi (grows on demand, up
// to NB_MAX_INVISI; allocated by Allocations after the tables above).
extern TableExtensible<std::int32_t> invisi; // neighbours of the current coordination display, 1..nb_voisins

// Atoms read from a structure file, entries 1..raj_ato (entry 0 unused);
// null when none. Allocated with std::calloc (raj_ato + 1 entries) and
// released with std::free by the construction that appends them.
extern satome* atom_rajoute;

// ---------------------------------------------------------------- lattice
extern std::int32_t n_res;     // lattice number 1..14; start 0 (none chosen)
extern std::int32_t drap_rel;  // 1 relative structure, 0 real structure; start 0
extern float a, b, c;          // cell edges; -1.0 not entered; start 9.0 each
extern double Alpha, Beta, Gamma;  // cell angles, degrees (a file keeps up to 4 decimals); -1 not entered; start 90 each
extern char nom_reseau[TAILLE_NOM_RESEAU]; // display name, "Cubique P"; start empty
extern char mode[TAILLE_MODE]; // centring suffix " P", " I", " F" or " C"; start empty
extern char mode_reseau;       // centring letter 'P', 'I', 'F', 'C' or 'A' (LettreCentrage); start 0
extern float volume;           // cell volume, cube of the length unit; start 0

// ---------------------------------------------------------------- motif
extern std::int32_t nbato_motif;      // typed motif atoms; start 1
extern std::int32_t raj_ato_motif;    // centring copies after the typed atoms; start 0
extern std::int32_t numatomes;        // 1-based number of the atom shown in the atom dialog; start 1
extern std::int32_t numtemp;          // its index in motif (numatomes, + 1 in a relative structure)
extern std::int32_t nb_saisi;         // atoms confirmed in the atom dialog
extern std::int32_t nb_ato_motiftemp; // nbato_motif saved with motiftemp
extern std::int32_t numatomestemp;    // numatomes saved with motiftemp

// ---------------------------------------------------------------- structure
extern std::int32_t nb_atomax;       // generated atoms (result of construit_struct)
extern std::int32_t raj_ato;         // atoms added after the generated ones
extern std::int32_t raj_ato_fichier; // 1 when atom_rajoute holds raj_ato atoms read from a file
extern std::int32_t nb_invisi;       // erased atoms in invisi
extern std::int32_t raj_liai;        // bonds in liai
extern std::int32_t nb_liai;         // bonds in tabliai in the frame being drawn
extern std::int32_t nb_site;         // sites in site
extern std::int32_t nb_voisins;      // neighbours found for the current site
extern float dist_centre;            // neighbour distance of the current site
// Neighbour tolerance of the shells (TOLERANCE_VOISIN by default), chosen in the Site menu: a neighbour
// lies at most this far beyond its shell's distance, and the next shell is
// looked for beyond it too. tolerance_voisins is in the length unit, or,
// with tolerance_en_pourcentage 1, in percent of the centre's first
// neighbour distance. Start TOLERANCE_VOISIN, 0. tolerance_centre is the
// tolerance of the current search in the length unit.
extern float tolerance_voisins;
extern std::int32_t tolerance_en_pourcentage;
extern float tolerance_centre;

// ---------------------------------------------------------------- view
extern std::int32_t phi;           // vertical view angle (degrees); start 15
extern std::int32_t teta;          // horizontal view angle (degrees); start 25
extern std::int32_t zoompos;       // zoom scroll bar position 0..200; start 100
extern std::int32_t zoom;          // effective scale, trunc(zoompos x rapport); start 0
extern float rapport;              // fit factor of the displayed block; start 0.0
extern std::int32_t gappos;        // stereo-gap scroll bar position 0..200; start 100
extern std::int32_t HTrans, VTrans; // shift of the picture, bitmap pixels; start 0
extern std::int32_t nb_mail;       // cell-class threshold 1..4 (1, 2, 4, 8 cells), NB_MAIL_BLOC another block (BLOC.h); 0 no structure; start 0
extern std::int32_t eclat;         // divisor of the drawn radii: 1 compact, 2..5 exploded; start 0
extern char type_aff;              // 'E' exploded view, 'C' compact view; start 'E'
extern std::int32_t moderepresentation; // 1 normal, 2 superior, 3 skeleton; start 2
extern std::int32_t couleurdufond; // background colour code, 8 white; start 6
extern std::int32_t drap_stereo;   // 1 while the stereoscopic view is shown
extern std::int32_t drap_symb;     // 1 when atom symbols are drawn
extern std::int32_t drap_cote;     // 1 while a dimensioned projection is shown
extern std::int32_t Translation;   // 1: the drawing window's bars shift the picture; 0: they turn it
extern std::int32_t anglerotation; // animation: total angle in degrees; start 360
extern std::int32_t nbimages;      // animation: number of frames; start 10
extern std::int32_t drap_animhoriz; // animation turns teta; start 0
extern std::int32_t drap_animvert;  // animation turns phi; start 1

// ---------------------------------------------------------------- process flags
extern std::int32_t drap_saisie;       // 1 when a complete structure exists
extern std::int32_t drap_nouv_struct;  // lattice or motif changed: the next redraw rebuilds
extern std::int32_t drap_chang_vue;    // view angles changed: reproject and resort
extern std::int32_t drap_chang_nb_mail; // nb_mail changed: recentre, rescale, resort
extern std::int32_t drap_chang_zoom;   // zoom changed: recompute the pixels
extern std::int32_t drap_prem;         // 1 during the first motif input of a new structure
extern std::int32_t abortflag;         // 1 when the last input dialog was cancelled
extern std::int32_t drap_plan, drap_rang, drap_fam_plan, drap_site, drap_coord; // active displays

// ---------------------------------------------------------------- per-feature state
// Lattice planes and rows.
extern std::int32_t h, k, l, t;        // plane indices (h k l) and plane number t
extern float u, v, w;                  // row indices
extern std::int32_t tu, tv, tw;        // row indices as entered in the u v w dialog
extern std::int32_t drap_coup;         // cut view on
extern std::int32_t drap_indr;         // the row's indices may be shown
extern std::int32_t nb_ato_sur_plan;
extern std::int32_t nb_inter_axe;      // section vertices in xm, ym, zm (slots 1..)
extern float xm[11], ym[11], zm[11];   // section of the current plane, reduced coordinates
// A family of planes (h_fam k_fam l_fam t) for t = t_fam[1..nb_plan], in
// increasing t. The family shown for (h k l) is that of its lattice planes
// (indices_famille): the plane indices -4..4 of the dialog give at most 23
// planes over eight cells (t from -11 to 11), 45 in a centred lattice whose
// planes lie twice as close; the tables hold 50.
constexpr int NB_MAX_PLANS_FAMILLE = 50;
extern std::int32_t nb_plan;           // planes of the shown family
extern std::int32_t h_fam, k_fam, l_fam; // indices of the planes t_fam
extern std::int32_t t_fam[NB_MAX_PLANS_FAMILLE + 1];   // t of plane p
extern std::int32_t nb_inter[NB_MAX_PLANS_FAMILLE + 1]; // section vertices of plane p
extern std::int32_t tmin, tmax;        // smallest t <= -1 and largest t >= 1 with a section, else 0
extern float xmf[NB_MAX_PLANS_FAMILLE + 1][11], ymf[NB_MAX_PLANS_FAMILLE + 1][11],
    zmf[NB_MAX_PLANS_FAMILLE + 1][11]; // xmf[p][s]: vertex s of the section of plane p
extern float xob, yob, zob;            // cartesian position of the observer
// Polygon drawn for the plane or the row band of the frame being drawn, in
// pixels of the target, slots 0..nb_sommet (the last repeats slot 0).
constexpr int NB_MAX_SOMMET = 50;
extern PfPoint sommet[NB_MAX_SOMMET + 1];
extern std::int32_t nb_sommet;
// Coordination sites.
extern std::int32_t inde[2];           // inde[1]: the designated central atom
extern std::int32_t type_voisin;       // kind 1..4 of the last neighbour search
extern std::int32_t centre_ref;        // reference centre of the last search (0: none)
extern svoisin ind_env_ref[NB_MAX_ENV + 1]; // its neighbour places, 1..nb_voisins_ref, nearest first
extern std::int32_t nb_voisins_ref;
extern std::int32_t Completer_Site;    // 1: a search creates the neighbours missing from the atom list
extern std::int32_t ajout_ato;         // 1 when a search created atoms (their coordinates are due)
extern std::int32_t mem_coul;          // colour code of the last polyhedron or centre bonds
// Designation of bonds.
extern std::int32_t drap_ajout;        // a bond command designates atoms
extern std::int32_t drap_at;           // that command adds (1) or removes (0)
// Small dialogs.
extern std::int32_t choixcouleur;      // 1 while the colour dialog is open
extern std::int32_t couleurchoisie;    // colour code returned by the colour dialog
extern std::int32_t couleurprec;       // colour checked when the colour dialog opened
extern std::int32_t CurCoul;           // colour checked last in the open colour dialog
extern std::int32_t NouvCoul;          // 1 after Valider of the colour dialog, 0 after Annuler
extern std::int32_t FenCour, FenPrec;  // check box 123..130 to check at opening / checked at opening; start 123
extern float NouveauRayon;             // radius of the radius dialog
extern float NouvelleDistance;         // distance of the distance dialog
// Animation.
extern std::int32_t nbimagestemp, anglerotationtemp, drap_animhoriztemp, drap_animverttemp;
extern std::int32_t EffaceMenus;
extern std::int32_t xOrigine, yOrigine, tailleX, tailleY; // captured rectangle of the bitmap, pixels
// Palette and brushes.
extern HBROSSE Palette[8][32];         // Palette[c][0] base colour c, Palette[c][j] shade j (1..27)
extern HPALETTE CurPal;                // the 256-entry palette
extern PfCouleur* LogPal;              // description used while CurPal is created, else null
// Atom-type database.
extern snatinfo NatInfo;

// ---------------------------------------------------------------- projection pipeline
// Written by VISU2 (see VISU2.h for the operations); float32 unless said.
extern float cosAlph, cosBet, cosGam, sinAlph, sinBet, sinGam; // of the cell angles
extern float cosGamE, sinGamE;         // of the reciprocal angle alpha* that places the c edge
extern float dist_cartesien;           // cartesian distance between atoms 4 and 1
extern float dx, dy, dz;               // cartesian offset last added by CentrerMailles
extern float cosPhi, sinPhi, cosTeta, sinTeta;
extern float cosTetasinPhi, sinTetasinPhi, cosPhicosTeta, sinTetacosPhi;
// Trigonometry of the turn of the eye of the projection in force
// (calc_param_projection): 1 and 0 but for an eye of the stereoscopic view.
extern float cosOeil, sinOeil;
extern std::int32_t R;                 // observer distance, whole length units
extern float projec_sur_cartesien;     // projected / cartesian length, measured on atoms 1 and 4
// The screen origin is named x0, y0 in the program; the linker sees y0 as
// y0_ecran because the C library already has a global function y0().
#define y0 y0_ecran
extern float x0, y0;                   // pixel position of the projection origin
extern std::int32_t ymax;              // height of the target in pixels
extern float cte;                      // pixels per projection unit
extern float CoefLargLiai;             // one third of the smallest cell edge (bond width)

// ---------------------------------------------------------------- windows and texts
extern void* hInst;                    // instance handle (opaque; null on this platform)
extern HFEN hwnd;                      // main window
extern HFEN hwnddraw;                  // drawing window
extern HFEN PleinEcran;                // the modeless window that is open, else null
extern HFEN TempFen;                   // prompt box / rule line window while it exists
extern HFEN Cadre1, Cadre2, Cadre3, Cadre4;
extern HFEN hwndRotation, hwndTranslation, AffVerti, AffHoriz, hwndphi, hwndteta;
extern HFEN hwndscale, hwndscalename, hwndscaleval, hwndgap, hwndgapname, hwndgapval;
extern std::int32_t longe, hauteur;    // screen width; screen height less 38
extern std::int32_t x1fen1, y1fen1;    // origin of the drawing bitmap (0)
extern std::int32_t x2fen1, y2fen1;    // width and height of the drawing bitmap
extern PfPoint cadrebitmap[5];         // corners of the bitmap, closed (first repeated last)
extern HSURF hdcmem;                   // the off-screen drawing surface
extern HSURF hbitmapmem, hbitmapsave;  // its bitmap (the same surface on this platform), and the saved one
extern char Libelle[TAILLE_LIBELLE];   // structure's name in the title
extern char Buff[TAILLE_BUFF];         // text of the string-table message being shown
extern char buf[TAILLE_BUFF];          // the same after formatting with numbers
extern char Chaine[TAILLE_CHAINE];     // text of a value shown beside a scroll bar
extern std::int32_t bHelp, TestF1;     // F1 on a menu item

// ---------------------------------------------------------------- lifecycle
// Allocates and zero-fills motif, motiftemp, atom, tabliai, liai, site, ind,
// ind_rang, indice and invisi, in this order (the tables that grow get their
// first block). Returns 1, or 0 after the first failure
// (message 3070 shown; the tables already allocated are released).
int Allocations();
// Sets the start values of the shared state (the "start" of each variable).
void initvar();
// Releases the tables of Allocations, the cell-edge lists and atom_rajoute.
void LibereMemoire();
// Frees every cell-edge list of the atom table (the pt_lien of the nodes).
// It walks the entries up to the highest one given a list since the last
// call (NoterListeLiens), not the whole table.
void LibererLiens();
// Records that atom[i] heads a cell-edge list (called where a list is made).
void NoterListeLiens(int i);
// Makes entries 1..dernier of the atom table usable (dernier is taken down
// to NB_MAX_ATOM, whose refusal is the caller's), growing its storage. When
// the platform has no memory for it, message 4200 naming dernier is shown in
// a box owned by proprietaire, the table is as it was, and the result is 0;
// 1 otherwise. Called before a command writes atoms past the storage.
int ReserverAtomes(int dernier, HFEN proprietaire);
// The same for the motif (message 4201, the typed atoms and their centring
// copies), the added bonds (4202), the sites (4203) and the erased atoms (4204).
int ReserverMotif(int dernier, HFEN proprietaire);
int ReserverLiaisons(int dernier, HFEN proprietaire);
int ReserverSites(int dernier, HFEN proprietaire);
int ReserverEffaces(int dernier, HFEN proprietaire);
// Index of the last atom of the list, nb_atomax + raj_ato, never beyond
// the table: loops over the atoms run from 1 to it.
int dernier_atome();
