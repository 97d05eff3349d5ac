// The dialog templates. Positions and sizes are pixels of the dialog's client
// area. Conventions: labels stand left of their field, 4 pixels lower than a
// 24-pixel edit (a label's text is aligned to its top) so that the texts
// share a line; buttons are 28 high and sit at the bottom; 12 pixels of
// margin; a dialog is wide enough for its caption beside the buttons of a
// title bar. "Valider" or "OK" is id 1 and the default button, "Annuler" is
// id 2, except in the database dialog whose "Valider" is 110. A label the
// program never addresses has id -1. Texts the program fills in itself
// (values, colour names, counts) start empty.
#include "ressources.h"

namespace {

// Each text in French, then in English (one given alone is shown in both
// languages, and a test names it).
constexpr PfModeleControle T(int id, const char* texte, const char* anglais, int x, int y, int l, int h) {
    return {PF_CTL_TEXTE, id, texte, x, y, l, h, 0, anglais};
}
constexpr PfModeleControle T(int id, const char* texte, int x, int y, int l, int h) {
    return T(id, texte, nullptr, x, y, l, h);
}
constexpr PfModeleControle TC(int id, const char* texte, const char* anglais, int x, int y, int l, int h) {
    return {PF_CTL_TEXTE_CENTRE, id, texte, x, y, l, h, 0, anglais};
}
constexpr PfModeleControle TC(int id, const char* texte, int x, int y, int l, int h) {
    return TC(id, texte, nullptr, x, y, l, h);
}
constexpr PfModeleControle E(int id, int x, int y, int l) {
    return {PF_CTL_EDIT, id, "", x, y, l, 24, 0};
}
constexpr PfModeleControle B(int id, const char* texte, const char* anglais, int x, int y, int l) {
    return {PF_CTL_BOUTON, id, texte, x, y, l, 28, 0, anglais};
}
constexpr PfModeleControle BD(int id, const char* texte, const char* anglais, int x, int y, int l) {
    return {PF_CTL_BOUTON_DEFAUT, id, texte, x, y, l, 28, 0, anglais};
}
constexpr PfModeleControle L(int id, int x, int y, int l, int h) {
    return {PF_CTL_LISTE, id, "", x, y, l, h, 0};
}
// A colour box of the colour dialog: an unlabelled check box, its name
// being the static beside it.
constexpr PfModeleControle C(int id, int x, int y) {
    return {PF_CTL_CASE, id, "", x, y, 20, 20, 0};
}

// Neighbour list (modeless): one line per neighbour, "%d     %5.3lf".
const PfModeleControle liste[] = {
    T(100, "Num   Distance", "No.   Distance", 12, 10, 216, 18),
    L(101, 12, 30, 216, 222),
    // How many neighbours the crystal has and how many are shown; what shows them all.
    T(102, "", 12, 258, 216, 18),
    T(103, "", 12, 280, 216, 18),
};

// Animation parameters. Text 101 shows the largest number of frames that
// fits in memory for the current zoom.
const PfModeleControle saisieparametres[] = {
    T(-1, "Nombre d'images ", "Number of frames", 12, 16, 140, 20),
    E(1900, 160, 12, 70),
    T(-1, "Nombre maximal  ", "Largest number", 12, 46, 140, 20),
    T(101, "", 160, 46, 70, 20),
    T(-1, "Angle de rotation", "Rotation angle", 12, 80, 140, 20),
    E(1901, 160, 76, 70),
    BD(1, "Valider", "OK", 20, 118, 96),
    B(2, "Annuler", "Cancel", 134, 118, 96),
};

// Cell parameters: the lengths on the left, the angles on the right. The
// program writes "Réseau" and the lattice name as the window text.
const PfModeleControle paramres[] = {
    T(101, "a =", "a =", 12, 16, 60, 20),
    E(109, 76, 12, 70),
    T(102, "b =", "b =", 12, 48, 60, 20),
    E(110, 76, 44, 70),
    T(103, "c =", "c =", 12, 80, 60, 20),
    E(111, 76, 76, 70),
    T(104, "Alpha     =", "Alpha     =", 166, 16, 84, 20),
    E(112, 254, 12, 80),
    T(105, "Beta      =", "Beta      =", 166, 48, 84, 20),
    E(113, 254, 44, 80),
    T(106, "Gamma  =", "Gamma  =", 166, 80, 84, 20),
    E(114, 254, 76, 80),
    BD(1, "Valider", "OK", 62, 118, 100),
    B(2, "Annuler", "Cancel", 184, 118, 100),
};

// Motif atoms, one at a time: count, navigation, coordinates, type and
// radius, colour, then the database and the two closing buttons.
const PfModeleControle saisieatome[] = {
    T(120, "Nb Atomes = ", "Atoms = ", 12, 16, 100, 20),
    E(115, 116, 12, 50),
    B(122, "+", "+", 172, 10, 30),
    B(123, "-", "-", 206, 10, 30),
    T(143, "Num Atome :", "Atom No.:", 12, 50, 100, 20),
    E(144, 116, 46, 50),
    B(125, "Atome Précédent", "Previous atom", 12, 80, 140),
    B(124, "Atome Suivant", "Next atom", 164, 80, 140),
    T(126, "X : ", "X: ", 12, 128, 40, 20),
    E(136, 56, 124, 80),
    T(127, "Y : ", "Y: ", 12, 160, 40, 20),
    E(137, 56, 156, 80),
    T(128, "Z : ", "Z: ", 12, 192, 40, 20),
    E(138, 56, 188, 80),
    T(130, "Type : ", "Type: ", 164, 128, 64, 20),
    E(140, 232, 124, 72),
    T(129, "Rayon : ", "Radius: ", 164, 160, 64, 20),
    E(139, 232, 156, 72),
    T(114, "Couleur :", "Colour:", 12, 226, 72, 20),
    T(131, "", 88, 226, 140, 20),
    B(133, "-", "-", 240, 222, 30),
    B(132, "+", "+", 274, 222, 30),
    B(141, "Base de données", "Atom database", 12, 262, 292),
    BD(1, "Valider", "OK", 40, 304, 104),
    B(2, "Annuler", "Cancel", 172, 304, 104),
};

// Colour choice: eight boxes of which the program keeps exactly one checked,
// codes 0 to 3 in the left column, 4 to 7 in the right one.
const PfModeleControle colorchoice[] = {
    C(123, 20, 14),  T(108, "Bleu", "Blue", 46, 14, 90, 20),
    C(124, 20, 46),  T(109, "Vert", "Green", 46, 46, 90, 20),
    C(125, 20, 78),  T(110, "Vert clair", "Light green", 46, 78, 90, 20),
    C(126, 20, 110), T(111, "Rouge", "Red", 46, 110, 90, 20),
    C(127, 150, 14), T(112, "Orange", "Orange", 176, 14, 90, 20),
    C(128, 150, 46), T(113, "Rose", "Pink", 176, 46, 90, 20),
    C(129, 150, 78), T(114, "Gris", "Grey", 176, 78, 90, 20),
    C(130, 150, 110), T(115, "Noir", "Black", 176, 110, 90, 20),
    BD(1, "Valider", "OK", 20, 150, 100),
    B(2, "Annuler", "Cancel", 150, 150, 100),
};

const PfModeleControle saisierayon[] = {
    T(101, "Nouveau rayon", "New radius", 12, 18, 110, 20),
    E(102, 126, 14, 90),
    BD(1, "Valider", "OK", 12, 54, 98),
    B(2, "Annuler", "Cancel", 118, 54, 98),
};

const PfModeleControle saisiedistance[] = {
    T(101, "Distance", "Distance", 12, 18, 110, 20),
    E(102, 126, 14, 90),
    BD(1, "Valider", "OK", 12, 54, 98),
    B(2, "Annuler", "Cancel", 118, 54, 98),
};

// Neighbour tolerance of the shells: the value, and its unit (one of the
// two radio buttons checked).
const PfModeleControle tolerancevoisins[] = {
    T(101, "Tolérance", "Tolerance", 12, 18, 110, 20),
    E(102, 126, 14, 90),
    {PF_CTL_RADIO, 103, "en Å", 12, 50, 260, 22, 0, "in Å"},
    {PF_CTL_RADIO, 104, "en % de la distance des premiers voisins", 12, 76, 300, 22, 0,
     "in % of the nearest-neighbour distance"},
    BD(1, "Valider", "OK", 40, 114, 110),
    B(2, "Annuler", "Cancel", 170, 114, 110),
};

// Plane indices h k l t (t is the fourth Miller-Bravais index of the
// hexagonal lattice). The labels 101 ... name their field in a refusal.
const PfModeleControle saisiehklt[] = {
    T(101, "Paramètre H :", "Index H:", 12, 18, 110, 20),
    E(1704, 126, 14, 80),
    T(102, "Paramètre K :", "Index K:", 12, 50, 110, 20),
    E(1705, 126, 46, 80),
    T(103, "Paramètre L :", "Index L:", 12, 82, 110, 20),
    E(1706, 126, 78, 80),
    T(104, "Paramètre T :", "Index T:", 12, 114, 110, 20),
    E(1707, 126, 110, 80),
    BD(1, "Valider", "OK", 12, 152, 94),
    B(2, "Annuler", "Cancel", 112, 152, 94),
};

const PfModeleControle saisieuvw[] = {
    T(101, "Paramètre U :", "Index U:", 12, 18, 110, 20),
    E(1708, 126, 14, 80),
    T(102, "Paramètre V :", "Index V:", 12, 50, 110, 20),
    E(1709, 126, 46, 80),
    T(103, "Paramètre W :", "Index W:", 12, 82, 110, 20),
    E(1710, 126, 78, 80),
    BD(1, "Valider", "OK", 12, 120, 94),
    B(2, "Annuler", "Cancel", 112, 120, 94),
};

// The block of cells: the counts along a, b and c.
const PfModeleControle mailles[] = {
    T(101, "Mailles suivant a :", "Cells along a:", 12, 18, 130, 20),
    E(1431, 146, 14, 60),
    T(102, "Mailles suivant b :", "Cells along b:", 12, 50, 130, 20),
    E(1432, 146, 46, 60),
    T(103, "Mailles suivant c :", "Cells along c:", 12, 82, 130, 20),
    E(1433, 146, 78, 60),
    BD(1, "Valider", "OK", 12, 120, 94),
    B(2, "Annuler", "Cancel", 112, 120, 94),
};

// Memo of the current structure; every text is filled in at opening. The
// column titles stand over the list lines "  %3d     %9s %9s  %9s %9s    %-8s"
// at 7 pixels a character.
const PfModeleControle aidememo[] = {
    T(100, "", 12, 10, 436, 20),
    T(101, "", 12, 32, 436, 20),
    T(102, "", 12, 58, 140, 20),
    T(103, "", 160, 58, 140, 20),
    T(104, "", 308, 58, 140, 20),
    T(105, "", 12, 80, 140, 20),
    T(106, "", 160, 80, 140, 20),
    T(107, "", 308, 80, 140, 20),
    T(108, "", 12, 106, 436, 20),
    T(109, "Num", "No.", 18, 130, 40, 18),
    T(110, "x/a", "x/a", 110, 130, 50, 18),
    T(111, "y/b", "y/b", 180, 130, 50, 18),
    T(112, "z/c", "z/c", 257, 130, 50, 18),
    T(113, "r", "r", 334, 130, 40, 18),
    T(114, "Type", "Type", 390, 130, 56, 18),
    L(120, 12, 150, 436, 140),
    T(115, "", 12, 300, 436, 20),
    T(116, "", 12, 322, 436, 20),
    T(117, "", 12, 344, 436, 20),
    T(118, "", 12, 366, 436, 20),
    BD(1, "OK", "OK", 180, 398, 100),
};

// About box: the program draws the picture "KORVELIN" (300 x 200) centred,
// 10 pixels below the top; the texts and the button stand under it.
const PfModeleControle about[] = {
    TC(100, "", 10, 220, 380, 22),
    TC(-1, "Logiciel d'enseignement de la cristallographie", "Software for teaching crystallography", 10, 244, 380, 20),
    // The licence and the libraries, from the string table.
    TC(101, "", 10, 268, 380, 20),
    TC(102, "", 10, 290, 380, 20),
    BD(1, "OK", "OK", 150, 322, 100),
};

// Atom-type database. The list shows "   " symbol(5) 11 spaces radius(5)
// 13 spaces colour name; the titles stand over those columns at 7 pixels
// a character.
const PfModeleControle modifnat[] = {
    T(-1, "Type", "Type", 33, 10, 60, 18),
    T(-1, "Rayon", "Radius", 145, 10, 60, 18),
    T(-1, "Couleur", "Colour", 271, 10, 80, 18),
    L(101, 12, 30, 380, 200),
    T(-1, "Type :", "Type:", 12, 246, 60, 20),
    E(102, 76, 242, 80),
    T(111, "Rayon :", "Radius:", 176, 246, 60, 20),
    E(103, 240, 242, 80),
    T(-1, "Couleur :", "Colour:", 12, 278, 60, 20),
    T(109, "", 76, 278, 140, 20),
    B(105, "Couleur", "Colour", 240, 274, 80),
    B(106, "Modifier", "Change", 12, 314, 116),
    B(107, "Supprimer", "Delete", 144, 314, 116),
    B(108, "Ajouter", "Add", 276, 314, 116),
    T(-1, "Nombre de types :", "Number of types:", 12, 354, 130, 20),
    T(200, "", 146, 354, 60, 20),
    BD(110, "Valider", "OK", 92, 386, 100),
    B(2, "Annuler", "Cancel", 212, 386, 100),
};

// Atom type of the atom being entered: pick it in the list or type its
// symbol; label 107 shows its radius (greyed: it is not typed).
const PfModeleControle nature[] = {
    L(101, 12, 12, 236, 200),
    T(-1, "Type :", "Type:", 12, 226, 60, 20),
    E(106, 76, 222, 80),
    T(-1, "Rayon :", "Radius:", 12, 256, 60, 20),
    {PF_CTL_TEXTE, 107, "", 76, 256, 80, 20, 1},
    BD(1, "Valider", "OK", 12, 290, 114),
    B(2, "Annuler", "Cancel", 134, 290, 114),
};

// X-ray powder pattern (modeless): the radiation (radio buttons 101-106 for
// the anodes, 107 for a wavelength typed in edit 108), the 2-theta range
// (109, 110), B (111), the profile and its width (112, 113), the four-index
// labels (114), the table of extinctions (115); the plot area is a window
// the program places under them (at 12, 72, 876 x 300); 116 the hovered
// line or a summary, 117 the table, 118-121 copy and exports, 2 closes.
constexpr PfModeleControle R(int id, const char* texte, const char* anglais, int x, int y, int l) {
    return {PF_CTL_RADIO, id, texte, x, y, l, 20, 0, anglais};
}
constexpr PfModeleControle K(int id, const char* texte, const char* anglais, int x, int y, int l) {
    return {PF_CTL_CASE, id, texte, x, y, l, 20, 0, anglais};
}
const PfModeleControle diffraction[] = {
    T(-1, "Anode :", "Anode:", 12, 14, 54, 20),
    R(101, "Cu", "Cu", 68, 12, 44),
    R(102, "Co", "Co", 114, 12, 44),
    R(103, "Fe", "Fe", 160, 12, 44),
    R(104, "Cr", "Cr", 206, 12, 44),
    R(105, "Mo", "Mo", 252, 12, 44),
    R(106, "Ag", "Ag", 298, 12, 44),
    R(107, "Autre", "Other", 344, 12, 60),
    T(-1, "λ (Å) :", "λ (Å):", 408, 14, 50, 20),
    E(108, 458, 10, 76),
    T(-1, "2θ de", "2θ from", 546, 14, 48, 20),
    E(109, 596, 10, 56),
    T(-1, "à", "to", 656, 14, 14, 20),
    E(110, 672, 10, 56),
    T(-1, "B (Å²) :", "B (Å²):", 734, 14, 56, 20),
    E(111, 792, 10, 56),
    K(112, "Profil pseudo-Voigt, largeur (°) :", "Pseudo-Voigt profile, width (°):", 12, 44, 236),
    E(113, 252, 40, 56),
    K(114, "(h k i l)", "(h k i l)", 330, 44, 100),
    K(115, "Lister les extinctions", "List the extinctions", 440, 44, 200),
    T(116, "", 12, 378, 876, 20),
    {PF_CTL_TABLEAU, 117, "", 12, 402, 730, 206, 0},
    B(118, "Copier", "Copy", 754, 402, 134),
    B(119, "Exporter CSV", "Export CSV", 754, 436, 134),
    B(120, "Image PNG", "PNG image", 754, 470, 134),
    B(121, "Image SVG", "SVG image", 754, 504, 134),
    B(2, "Fermer", "Close", 754, 580, 134),
};

// Exercises: the kind of a random question (the first line is "any kind").
const PfModeleControle exercicegenre[] = {
    L(101, 12, 12, 296, 250),
    BD(1, "Valider", "OK", 40, 276, 104),
    B(2, "Annuler", "Cancel", 176, 276, 104),
};

// One question: the progress of a sheet (100), the statement (101, on
// several lines), the answer (102), the hint of the second try (103).
// "Arrêter la feuille" (3) is enabled only while a sheet is worked through.
const PfModeleControle exercice[] = {
    T(100, "", 12, 10, 496, 20),
    T(101, "", 12, 36, 496, 100),
    T(-1, "Réponse :", "Answer:", 12, 150, 80, 20),
    E(102, 96, 146, 220),
    T(103, "", 12, 180, 496, 84),
    BD(1, "Valider", "OK", 12, 276, 150),
    B(2, "Passer", "Skip", 184, 276, 150),
    B(3, "Arrêter la feuille", "Stop the sheet", 356, 276, 152),
};

// A results file beside the right answers: one line per question,
// "%2d  %-24s %-16s %d/%d" (number, the student's answers, the right one,
// the points) under the column titles, at 7 pixels a character.
const PfModeleControle resultatsexercices[] = {
    T(100, "", 12, 10, 596, 20),
    T(-1, "N°  Réponses de l'élève", "No. Student's answers", 12, 36, 196, 18),
    T(-1, "Bonne réponse", "Right answer", 215, 36, 112, 18),
    T(-1, "Points", "Points", 334, 36, 80, 18),
    L(101, 12, 56, 596, 300),
    BD(1, "OK", "OK", 260, 370, 100),
};

#define NB(t) (int)(sizeof(t) / sizeof(t[0]))

}  // namespace

extern const PfModeleDialogue DialoguesVitrane[] = {
    {"LISTE", "Liste des voisins", 240, 312, liste, NB(liste), "Neighbour list"},
    {"SAISIEPARAMETRES", "Paramètres d'animation", 260, 158, saisieparametres, NB(saisieparametres), "Animation parameters"},
    {"PARAMRES", "Réseau", 346, 158, paramres, NB(paramres), "Lattice"},
    {"SAISIEATOME", "Saisie des Atomes", 316, 344, saisieatome, NB(saisieatome), "Atoms of the motif"},
    {"COLORCHOICE", "Choix de la couleur", 270, 190, colorchoice, NB(colorchoice), "Colour choice"},
    {"SAISIERAYON", "Saisie du rayon", 228, 94, saisierayon, NB(saisierayon), "Enter the radius"},
    {"SAISIEDISTANCE", "Saisie de la distance", 240, 94, saisiedistance, NB(saisiedistance), "Enter the distance"},
    {"TOLERANCEVOISINS", "Tolérance des voisins", 324, 154, tolerancevoisins, NB(tolerancevoisins), "Neighbour tolerance"},
    {"SAISIEHKLT", "Paramètres H K L T", 232, 192, saisiehklt, NB(saisiehklt), "Indices H K L T"},
    {"SAISIEUVW", "Paramètres U V W", 232, 160, saisieuvw, NB(saisieuvw), "Indices U V W"},
    {"MAILLES", "Nombre de mailles", 232, 160, mailles, NB(mailles), "Number of cells"},
    {"AIDEMEMO", "Aide-mémoire", 460, 438, aidememo, NB(aidememo), "Memo"},
    {"ABOUT", "À propos de Vitrane ...", 400, 362, about, NB(about), "About Vitrane ..."},
    {"MODIFNAT", "Base de données des atomes", 404, 426, modifnat, NB(modifnat), "Atom database"},
    {"NATURE", "Choix du type d'atome", 260, 330, nature, NB(nature), "Atom type"},
    {"DIFFRACTION", "Diffraction X (poudre)", 900, 620, diffraction, NB(diffraction), "X-ray diffraction (powder)"},
    {"EXERCICEGENRE", "Exercice au hasard", 320, 316, exercicegenre, NB(exercicegenre), "Random exercise"},
    {"EXERCICE", "Exercice", 520, 316, exercice, NB(exercice), "Exercise"},
    {"RESULTATSEXERCICES", "Résultats d'exercices", 620, 410, resultatsexercices, NB(resultatsexercices), "Exercise results"},
};
extern const int NbDialoguesVitrane = NB(DialoguesVitrane);
