// The symmetry of a crystal: its space group, point group, crystal system
// and Bravais lattice, the Wyckoff position and site symmetry of each atom,
// and the same crystal written on its own lattice among the program's
// fourteen, in the program's setting (monoclinic: unique axis c, centred on
// the bc face "Monoclinique C", angle Gamma obtuse; orthorhombic A, B and C
// as C; R on its primitive rhombohedral cell).
//
// The search is spglib's (its C interface); SYMETRIE.cpp is the one file of
// the program that includes spglib.h. Everything here is a value computed
// from its arguments: no shared state, no message, no platform call. The
// command of the Mesures menu that shows it is in SYMETRIE_commandes.cpp,
// the CIF import and export (CIF.cpp) call it too.
//
// Units: lengths in the cell's own unit (ångströms for a real structure, the
// free unit of a relative one), angles in degrees, positions reduced
// (fractions of the cell edges).
#pragma once

#include <array>
#include <string>
#include <vector>

// Two positions closer than this are the same under a symmetry operation
// (in the cell's length unit: 0.01 Å for a real structure). Coordinates
// given to three decimals in a cell of a few ångströms (0.333 for 1/3) are
// within it.
constexpr double SYMETRIE_TOLERANCE = 0.01;

// A 3 x 3 matrix m[i][j]: row i, column j. As a change of cell, its columns
// are the new edges in terms of the old ones (new a = m[0][0] a + m[1][0] b
// + m[2][0] c ...); reduced coordinates change as old = m new.
using MatriceSym = std::array<std::array<double, 3>, 3>;
using VecteurSym = std::array<double, 3>;

// The relabellings of cell edges the program's setting needs (columns: new
// edges on the old ones); cyclic ones keep the handedness of the axes.
extern const MatriceSym SYM_IDENTITE;
extern const MatriceSym SYM_PERMUTATION_CAB;  // a' = c, b' = a, c' = b
extern const MatriceSym SYM_PERMUTATION_BCA;  // a' = b, b' = c, c' = a
// The primitive rhombohedral cell of an obverse hexagonal R cell:
// a' = (2a + b + c)/3, b' = (-a + b + c)/3, c' = (-a - 2b + c)/3.
extern const MatriceSym SYM_HEXAGONAL_VERS_RHOMBOEDRIQUE;

// A cell: lengths and angles (degrees).
struct MailleSym {
    double a = 0, b = 0, c = 0, alpha = 90, beta = 90, gamma = 90;
};

// An atom of a cell: reduced coordinates and a species (atoms of one
// species are interchangeable; a number >= 0 chosen by the caller).
struct AtomeSym {
    VecteurSym f{};
    int espece = 0;
};

// A symmetry operation x' = rot x + trans in reduced coordinates of the cell
// it was found in; trans in [0, 1).
struct OperationSym {
    int rot[3][3];
    VecteurSym trans;
};

// Crystal systems, in the order of the International Tables.
enum SystemeCristallin : int {
    SYS_TRICLINIQUE, SYS_MONOCLINIQUE, SYS_ORTHORHOMBIQUE, SYS_QUADRATIQUE, SYS_TRIGONAL, SYS_HEXAGONAL,
    SYS_CUBIQUE
};

// What the search found for a cell and its atoms.
struct SymetrieCristal {
    int numero = 0;               // space group number, 1..230
    std::string symbole;          // Hermann-Mauguin symbol, short, spaced: "F m -3 m", "C 2/c", "P 63/m m c"
    std::string groupe_ponctuel;  // "m-3m", "2/m"
    int systeme = SYS_TRICLINIQUE;
    char centrage = 'P';          // of the standard conventional cell: P, A, C, I, F or R
    int n_res = 0;                // the crystal's lattice among the program's (CREATION.h: RES_...)
    // Per atom given, in their order:
    std::vector<std::string> wyckoff;  // multiplicity and letter, "4a"
    std::vector<std::string> site;     // site symmetry, "m-3m", "-6m2"
    std::vector<int> equivalent;       // the first atom given that symmetry maps this one onto
    int atomes_primitive = 0;          // atoms of a primitive cell of the crystal
    // The operations of the space group in the cell given (all of them: the
    // lattice translations the cell holds inside it count as operations).
    std::vector<OperationSym> operations;
    // The crystal on its lattice in the program's setting (see above):
    // the cell, idealised by the symmetry (equal edges equal, right angles
    // right), and the change from the cell given to it.
    MailleSym maille;
    MatriceSym passage{};
    // For MotifDansMaille: the atoms given, the standard conventional cell's
    // atoms as the search gives them (idealised: exact on special
    // positions), and how coordinates relate: std = P given + p.
    std::vector<AtomeSym> atomes_donnes;
    std::vector<AtomeSym> atomes_standard;
    MatriceSym P{};
    VecteurSym p{};
};

// Finds the symmetry of the atoms `atomes` of `maille` with the tolerance
// `tolerance` (length unit of the cell). Returns 1 and fills *s, or 0 when
// no symmetry could be found (no atom, or atoms closer than the tolerance).
int AnalyserSymetrie(const MailleSym& maille, const std::vector<AtomeSym>& atomes, double tolerance,
                     SymetrieCristal* s);

// The motif of the crystal s in a cell of its lattice `n_res`: the cell's
// edges are the columns of `m` in terms of the cell s was found in. The
// atoms given, in their order, each at its position made exact by the
// symmetry (1/3, 1/4 on special positions), written in that cell, less
// those that are another's copy by a lattice translation (the program's
// centring of n_res included), the first atom given at the origin;
// coordinates in [0, 1). Returns 0 when m is no cell of the crystal's
// lattice with the volume of its conventional cell (nothing written).
// `source` (when not null) receives for each motif atom the atom given it
// is.
int MotifDansMaille(const SymetrieCristal& s, const MatriceSym& m, int n_res, std::vector<AtomeSym>* motif,
                    std::vector<int>* source);

// Shortest distance between two atoms of the cell (each with every lattice
// translate of the others and of itself), in the cell's length unit, and
// the two atoms (indices in `atomes`). 0 atoms: a very large value.
double DistanceMinimale(const MailleSym& maille, const std::vector<AtomeSym>& atomes, int* i, int* j);

// Helpers of the cell changes, shared with the CIF module.
MatriceSym ProduitSym(const MatriceSym& p, const MatriceSym& q);
MatriceSym InverseSym(const MatriceSym& m);
double DeterminantSym(const MatriceSym& m);
VecteurSym AppliquerSym(const MatriceSym& m, const VecteurSym& v);
// Metric tensor of a cell, and the cell of a metric tensor.
MatriceSym MetriqueSym(const MailleSym& m);
MailleSym MailleDeMetrique(const MatriceSym& g);

// ---------------------------------------------------------------- the command
// In SYMETRIE_commandes.cpp: these read the shared state of the current
// structure.

// The atoms of the current structure's cell as the search takes them: the
// typed atoms that are not fictitious, then their centring copies; one
// species per type symbol, radius and colour (atoms drawn alike are alike).
struct AtomesDeLaStructure {
    MailleSym maille;               // a, b, c, Alpha, Beta, Gamma
    std::vector<AtomeSym> atomes;
    std::vector<int> typ;           // the typed atom (motif index) each atom stands for
    int saisis = 0;                 // typed atoms that are not fictitious
    int fictifs = 0;                // typed atoms left out
};
AtomesDeLaStructure AtomesStructure();
// The type symbol of typed atom typ (motif index), trailing blanks taken
// off: how the symmetry box and the CIF export name an atom.
std::string SymboleDuMotif(int typ);

// "&Symétrie du cristal..." (1706, menu Mesures): the space group, crystal
// system, point group and Bravais lattice of the current structure, and the
// Wyckoff position and site symmetry of each typed atom, found with the
// tolerance SYMETRIE_TOLERANCE. When the crystal's lattice is not the one
// the structure was built on, the box says so and asks whether to rebuild
// the same crystal on its own lattice (Oui / Non).
void DoSymetrie();

// The version of spglib the program runs with ("2.0.2"), for the about box.
const char* VersionSpglib();
