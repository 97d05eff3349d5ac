// The X-ray powder pattern of a crystal: the reflections (h k l) of its
// reciprocal lattice within a range of 2-theta, their structure factors over
// the atoms of the cell, their intensities, the lines they form and the
// extinctions with their reason. A computation with no global state, no
// message and no platform call: the window of the pattern
// (DIFFRACTION_fenetre.h) reads the structure, calls it and shows the result.
//
// Conventions
// - Lengths in angstroms (the wavelength, d, the cell of a real structure),
//   2-theta in degrees, s = sin(theta) / lambda = 1 / (2 d) in inverse
//   angstroms, the isotropic displacement B in square angstroms.
// - Bragg's law lambda = 2 d sin(theta); d is the core's d(hkl) of the cell
//   (CRISTAL.h), the one d(hkl) of the program.
// - F(hkl) = sum over the atoms of the cell of f_j(s) exp(-B s2)
//   exp(2 pi i (h x + k y + l z)): each atom of the motif with its centring
//   copies, which factor out as 1 + sum over the centring translations t of
//   exp(2 pi i (h, k, l) . t).
// - Intensity of a family = |F|2 x multiplicity x Lorentz-polarisation
//   (1 + cos2 2theta) / (sin2 theta cos theta); the lines are scaled to 100
//   for the strongest.
// - A family is a set of reflections that the holohedry of the lattice
//   relates and whose |F| are equal: the symmetry of the motif may be lower
//   than its lattice's, and then reflections of one holohedry orbit with
//   different |F| are different families of one line.
#pragma once

#include <string>
#include <vector>

#include "CRISTAL.h"


// ---------------------------------------------------------------- input

// The holohedry of the lattice system, whose operations relate reflections
// of equal d. The monoclinic cells of the program have c as their unique
// axis; the rhombohedral cell is given on its rhombohedral axes.
enum HoloedrieDiffraction : int {
    HOLOEDRIE_TRICLINIQUE = 0,  // -1
    HOLOEDRIE_MONOCLINIQUE,     // 2/m, 2 along c
    HOLOEDRIE_ORTHORHOMBIQUE,   // mmm
    HOLOEDRIE_QUADRATIQUE,      // 4/mmm, 4 along c
    HOLOEDRIE_RHOMBOEDRIQUE,    // -3m, 3 along a + b + c
    HOLOEDRIE_HEXAGONAL,        // 6/mmm, 6 along c, gamma = 120
    HOLOEDRIE_CUBIQUE           // m-3m
};

// One atom of the cell (centring copies are not listed: the centring letter
// brings them).
struct AtomeDiffraction {
    double x = 0, y = 0, z = 0;  // reduced coordinates
    int numero = 0;              // atomic number Z, 1..NUMERO_ATOMIQUE_MAX
};

struct CristalDiffraction {
    Maille maille;               // in angstroms and degrees
    char centrage = 'P';         // 'P', 'I', 'F', 'C', 'A' (TranslationsCentrage)
    int holoedrie = HOLOEDRIE_TRICLINIQUE;
    std::vector<AtomeDiffraction> atomes;
};

struct ConditionsDiffraction {
    double longueur_onde = 1.54056;   // angstroms
    double deux_theta_min = 5.0;      // degrees
    double deux_theta_max = 120.0;
    double B = 0.0;                   // isotropic displacement, square angstroms; 0: none
};

// The anodes offered, with their K-alpha1 wavelength in angstroms; the
// first is the default.
struct AnodeDiffraction {
    const char* nom;
    double longueur_onde;
};
constexpr int NB_ANODES = 6;
extern const AnodeDiffraction ANODES[NB_ANODES];

// The values ConditionsDiffraction may hold, as the window checks them.
constexpr double LONGUEUR_ONDE_MIN = 0.1, LONGUEUR_ONDE_MAX = 5.0;
constexpr double DEUX_THETA_BORNE_MIN = 0.5, DEUX_THETA_BORNE_MAX = 170.0;
constexpr double B_MAX = 20.0;
// Reflections closer than this in 2-theta (degrees) form one line.
constexpr double ECART_RAIES = 0.01;
// Reflections (h k l) and (-h -k -l) counted once, whose F a pattern
// computes at most: beyond it the range or the cell is too large for a
// pattern that can be read.
constexpr int NB_MAX_REFLEXIONS = 300000;
// |F| at most this fraction of the sum of the |f_j| is zero: the motif's
// coordinates are kept with three decimals (1/3 written 0.333).
constexpr double F_NUL_RELATIF = 0.005;

// ---------------------------------------------------------------- result

// One family of a line: the reflection it is named by (of the family, the
// one with the fewest negative indices, then the largest in the order of h,
// then k, then l: magnesium's (1 1 0), not (2 -1 0)), the reflections it
// holds, |F| and its intensity before scaling (|F|2 x multiplicity x LP).
struct FamilleDiffraction {
    int h = 0, k = 0, l = 0;
    int multiplicite = 0;
    double module_F = 0;
    double intensite = 0;
};

struct RaieDiffraction {
    double deux_theta = 0;   // of its strongest family, degrees
    double d = 0;            // of its strongest family, angstroms
    double intensite = 0;    // sum of its families, scaled: 100 for the strongest line
    std::vector<FamilleDiffraction> familles;  // in increasing 2-theta
};

enum RaisonExtinction : int {
    EXTINCTION_CENTRAGE = 1,  // the centring translations cancel F whatever the motif
    EXTINCTION_MOTIF = 2      // the atoms of the motif cancel F
};

// A family of reflections in the range whose F is zero.
struct ExtinctionDiffraction {
    int h = 0, k = 0, l = 0;
    int multiplicite = 0;
    double deux_theta = 0, d = 0;
    int raison = EXTINCTION_MOTIF;
};

struct DiagrammeDiffraction {
    std::vector<RaieDiffraction> raies;              // in increasing 2-theta
    std::vector<ExtinctionDiffraction> extinctions;  // in increasing 2-theta
};

// Result of CalculerDiagramme.
enum : int {
    DIFFRACTION_OK = 0,
    DIFFRACTION_SANS_ATOME,          // no atom in the cell
    DIFFRACTION_MAILLE_PLATE,        // the cell has no volume
    DIFFRACTION_CONDITIONS,          // wavelength, range or B outside the bounds above
    DIFFRACTION_TROP_DE_REFLEXIONS   // more than NB_MAX_REFLEXIONS
};

// The pattern of a crystal under the conditions. Returns DIFFRACTION_OK and
// fills *diagramme, or another code and leaves it empty.
int CalculerDiagramme(const CristalDiffraction& cristal, const ConditionsDiffraction& conditions,
                      DiagrammeDiffraction* diagramme);

// ---------------------------------------------------------------- parts

// Largest atomic number with form factors of the International Tables
// (californium).
constexpr int NUMERO_ATOMIQUE_MAX = 98;
// The element an atom type's symbol names: its letters (one or two, the
// case ignored) are an element's symbol and what follows is at most a
// charge, digits and signs ("Na", "Na+", "NA", "O2-", "Fe3+" are sodium,
// oxygen and iron). Returns the atomic number, 0 for any other symbol
// ("Inc", "X", "FICT", "Ow1").
int ElementDuSymbole(const char* symbole);
// The element's symbol as the tables write it ("Na"), "" for 0.
const char* SymboleElement(int numero);
// Atomic form factor of the International Tables (four Gaussians and a
// constant) of element `numero` at s = sin(theta) / lambda, in electrons.
double FacteurDiffusion(int numero, double s);
// (1 + cos2 2theta) / (sin2 theta cos theta) for 2-theta in degrees.
double FacteurLorentzPolarisation(double deux_theta);
// The number of (h k l) that the holohedry relates to this one, itself
// included: its multiplicity in a powder.
int MultipliciteHoloedrie(int holoedrie, int h, int k, int l);
// 1 + sum over the centring translations of exp(2 pi i (h, k, l) . t): the
// number of lattice nodes per cell, or 0 when the centring extinguishes
// (h k l).
int FacteurReseau(char centrage, int h, int k, int l);
// A pseudo-Voigt profile of height 1 at x = 0 and full width at half
// maximum fwhm (same unit as x), half Lorentzian and half Gaussian.
double ProfilPseudoVoigt(double x, double fwhm);
