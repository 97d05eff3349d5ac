// CIF files: a crystal structure read from a CIF file (the format of the
// crystallographic databases) into a real structure of the program, and the
// current structure written as a CIF file for other programs.
//
// The CIF syntax and the space-group tables are gemmi's; this module maps
// them onto the program's model:
// - the lattice: the crystal's own, found by the symmetry search of
//   SYMETRIE in the atoms the file's group expands (tolerance
//   SYMETRIE_TOLERANCE), whatever group the file gives (P 1 with a centred
//   crystal, a primitive cell, a setting gemmi has no table for). The
//   file's cell, its axes relabelled into the program's setting
//   (monoclinic: unique axis c, "Monoclinique C" A-centred, angle obtuse;
//   orthorhombic A and B settings as C; R groups on their primitive
//   rhombohedral cell), is kept when it is a conventional cell of that
//   lattice (for a monoclinic crystal: the usual one, the search's; for a
//   triclinic one: no angle beyond 45 to 135 degrees); otherwise the
//   crystal's conventional cell replaces it. When the search fails, the
//   file's group alone decides as it did (a file in P 1 or P -1 then gets
//   the lattice its cell parameters satisfy, centred when its atoms repeat
//   by a centring translation);
// - the motif: the atoms of the conventional cell, less the copies that the
//   program's centring makes, each once, at the positions the symmetry
//   makes exact, shifted so that the first atom of the file is at the
//   origin; a cell nearly flat, or two atoms closer than CIF_DISTANCE_MIN,
//   is refused;
// - angles: real numbers in degrees, as the file gives them (or as the
//   crystal's conventional cell has them), as everywhere in the program.
// Lengths are in the file's unit, ångströms; coordinates are fractions of
// the program's cell edges.
//
// This module touches no shared state but TabNat (type lookup). The File
// commands that read into the current structure are in CIF_commandes.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DECLAR.h"
#include "plateforme.h"

// Two positions closer than this are one position: the images of an atom on
// a special position, or the species of a mixed site (ångströms).
constexpr double CIF_TOLERANCE_POSITION = 0.05;
// A reduced coordinate of the file that is a multiple of 1/12 written with
// the file's decimals (0.3333 and 0.33333 are 1/3, 0.0833 is 1/12), or
// within CIF_TOLERANCE_FRACTION of one (0.49999 is 1/2), is taken as that
// multiple, so that atoms on faces, edges and centring positions get all
// their images; any other keeps its precision (0.0834, written by the
// program, stays 0.0834). After a change of axes, a coordinate within
// CIF_RESIDU_FRACTION of a multiple of 1/12 is that multiple.
constexpr double CIF_TOLERANCE_FRACTION = 1.0001e-5;
constexpr double CIF_RESIDU_FRACTION = 1e-9;
// Two atoms of the cell closer than this (ångströms), or an atom this close
// to its own image by a lattice translation, and the file is refused: the
// program could not tell them apart, nor its export read back the same.
constexpr double CIF_DISTANCE_MIN = 0.1;
// A lattice translation shorter than this (ångströms) is no crystal's: the
// cell's edges, or a centring vector, of a fraction of an atom. Refused on
// import and export alike; below it, cell choices of the lattice become
// nearly equal and an export could read back in another one.
constexpr double CIF_TRANSLATION_MIN = 1.0;
// A cell whose volume factor (the volume of the cell of unit edges with its
// angles) is below this is nearly flat (beta 0.54 degrees gives 0.009): refused.
constexpr double CIF_FACTEUR_VOLUME_MIN = 0.02;
// Digits of a number in a symmetry operation ("x+1/2", "-y+0.33333").
constexpr int CIF_CHIFFRES_MAX = 6;
// Cell edges that differ by less than this fraction are equal.
constexpr double CIF_TOLERANCE_LONGUEUR = 1e-4;
// Atoms of the file's cell beyond which a file is refused without looking
// further: twice what the motif holds with its centring copies.
constexpr int CIF_IMAGES_MAX = 2 * NB_MAX_MOTIF;
// Largest CIF file read (bytes): a structure the program can hold is a few
// kilobytes; database files with reflections can reach a few megabytes.
constexpr long CIF_TAILLE_MAX = 16L * 1024 * 1024;

// One typed atom of an imported motif.
struct AtomeCif {
    double x, y, z;          // reduced coordinates in the program's cell, in [0, 1)
    std::string symbole;     // as the file gives it (type symbol, else label): "Ca2+", "O1"
    std::string element;     // chemical element ("Ca"), empty when the symbol names none
    int charge = 0;          // formal charge from the type symbol, 0 when none
    // Filled by TypesCif from the atom-type database:
    char nat[TAILLE_NAT] = {};
    float rayon = 0.0f;
    int coul = 0;
};

// A structure read from a CIF file, in the program's setting.
struct StructureCif {
    std::string nom;           // mineral name, else formula, else block name (UTF-8)
    std::string groupe;        // space group as gemmi names it: "P 42/m n m", "R -3 c:H"
    int numero_groupe = 0;     // its number in the International Tables, 1..230
    int n_res = 0;             // lattice chosen, 1..14
    double a = 0, b = 0, c = 0;                  // program's cell, ångströms
    double alpha = 0, beta = 0, gamma = 0;       // its angles as computed from the file, degrees
    double Alpha = 0, Beta = 0, Gamma = 0;       // as the program keeps them: within TOLERANCE_ANGLE of 60, 90
                                                 // or 120 that angle, then as a structure file keeps it
                                                 // (AngleEnregistre: up to 4 decimals)
    std::vector<AtomeCif> motif;                 // motif[0] is at (0, 0, 0)
    int atomes_maille = 0;     // atoms of the program's cell: the motif with its centring copies
    std::string groupe_cristal;// the crystal's space group as the symmetry search finds it ("F m -3 m"), empty when not found
    int numero_cristal = 0;    // its number, 0 when not found
    int maille_cristal = 0;    // 1 when the crystal's conventional cell replaced the file's (see AnalyserCif)
    std::string transformation;// the file's axes in the program's terms ("a' = c, b' = a, c' = b"), empty when kept
    int sites_partiels = 0;    // sites of the file with an occupancy below 1
    int sites_minoritaires = 0;// sites left out as the minority species of a mixed position
    int sans_coordonnees = 0;  // sites left out for want of numeric coordinates
    std::string sans_type;     // symbols TypesCif did not find in the database, ", "-separated
};

// Reads the CIF text `octets` (the first data block with a cell and atom
// sites) into *s. Returns an empty text when it was read, else the cause of
// the refusal as a French phrase ending with a full stop ("le groupe
// d'espace P 7 est inconnu."). Nothing of the program's state is read or
// changed.
std::string AnalyserCif(const std::string& octets, StructureCif* s);

// Gives every atom of s its symbol, radius and colour from the atom-type
// database (TabNat, loaded): the ion's record when the file gives a charge
// and the database has that ion ("Ca2+"), else the element's ("Ca"), else
// the file's own symbol; a symbol found nowhere keeps its name, radius 1 and
// colour 6 (grey), and is listed in sans_type.
void TypesCif(StructureCif* s);

// Why the current structure cannot be exported: a phrase ending with a full
// stop, as the import would refuse the file (a nearly flat cell, two atoms
// closer than CIF_DISTANCE_MIN); empty when it can.
std::string RefusExportCif();

// The current real structure as a CIF file: the cell, the space group the
// symmetry search finds (its symbol in the program's setting when gemmi's
// tables have that setting, its number, its operations in the program's
// cell) and the asymmetric unit (one typed atom of each orbit, with its
// multiplicity and Wyckoff letter), as databases write their files; or,
// when tous_les_atomes is 1 (or no symmetry is found), the space group P 1
// and every atom of the cell (the motif and its centring copies). The
// fictitious atoms are left out. `nom` names the data block. ASCII text
// with LF line ends.
std::string TexteCif(const char* nom, int tous_les_atomes = 0);

// ---------------------------------------------------------------- File commands
// A typed structure given by its values: what the lattice and atom dialogs
// would have filled.
struct StructureSaisie {
    int n_res = 0;                          // 1..14
    int relatif = 0;                        // 1 relative structure, 0 real
    double a = 0, b = 0, c = 0;             // cell edges, the structure's unit
    double alpha = 90, beta = 90, gamma = 90;  // degrees
    std::vector<smotif> atomes;             // typed atoms, the first at (0, 0, 0)
};
// Puts s in the shared state in place of the current structure once the
// checks of a typed structure pass on it (the lattice rules, every atom, the
// capacities; their own boxes are shown, owned by the main window). Returns
// an empty text when it is in place (not yet built), else the cause of the
// refusal as a phrase ending with a full stop, every value the checks were
// run on as it was.
// controle, when given, is a last check run on the placed state (its
// refusal, not empty, puts the values back likewise).
std::string PlacerStructure(const StructureSaisie& s, const std::function<std::string()>& controle = {});
// Once a structure is placed: what was numbered by the atoms of the previous
// construction goes (site, row, plane, family and coordination shown, the
// neighbours, erased, added atoms and bonds, the sites).
void OublierConstructionPrecedente();

// "&Importer un fichier CIF..." (1014): asks before replacing a shown
// structure, lets the user choose a file, reads it into a copy, runs the
// checks of a typed structure and, when all pass, builds and draws it and
// shows a summary. A refused file leaves the structure shown as it was.
void DoImportCif();
// 1 when `chemin` names a CIF file by its ending ".cif", in either case.
int EstFichierCif(const char* chemin);

// The version of gemmi the program was built with ("0.5.7"), for the about box.
const char* VersionGemmi();
// Reads the CIF file `chemin` as the command does once the file is chosen.
// Returns 1 when the structure was replaced, 0 after a box naming the cause.
int ImporterCif(const char* chemin);
// "E&xporter en CIF..." (1015): writes the current real structure to a file
// chosen in the save dialog, with its space group and asymmetric unit, or
// in P 1 with every atom of the cell when that type of file is chosen; a
// relative structure is refused.
void DoExportCif();
