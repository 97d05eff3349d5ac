// Exercises on the current structure: the questions (their kinds, their
// parameters, their statement), the right answer computed now by the
// program's own geometry (never a stored value), the reading and checking
// of a student's answer, the hints and the worked answer; the sheets of
// exercises a teacher writes (plain UTF-8 text) and the results file of a
// student, with its checksum in exam mode. No dialog and no drawing here:
// the menu "E&xercices" (EXERCICES_commandes.cpp) asks and shows.
//
// Conventions. A plane is the drawn plane h x + k y + l z = t in reduced
// coordinates (as PLAN2 draws it); its Miller indices are the smallest
// whole numbers proportional to (h k l), and any nonzero multiple of them,
// opposite included, names the same plane (h x + k y + l z = t and
// 2 h x + 2 k y + 2 l z = 2 t are one set of points). A row is a line
// through two lattice nodes; [u v w], its opposite and its multiples name
// it. Lengths are in the structure's length unit (Angstrom for a real
// structure), angles in degrees, densities in nodes per square length
// unit, the packing fraction a number from 0 to 1 (typed in % too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plateforme.h"

enum GenreExercice : int {
    EX_PLAN = 0,          // indices of the drawn plane
    EX_RANGEE,            // indices of the drawn row
    EX_DHKL,              // d(hkl) of planes given by their indices
    EX_DENSITE,           // reticular density of planes given by their indices
    EX_PERIODE,           // period of the row [u v w]
    EX_ATOMES_MAILLE,     // atoms per conventional cell
    EX_COMPACITE,         // packing fraction
    EX_RAYONS,            // R+/R-: smallest over largest radius
    EX_COORDINENCE,       // number of first neighbours of a designated atom
    EX_DISTANCE_VOISINS,  // distance of a designated atom to its first neighbours
    EX_DISTANCE,          // distance between two designated atoms
    EX_ANGLE,             // angle at the middle one of three designated atoms
    EX_GROUPE,            // space group: its Hermann-Mauguin symbol or its number
    NB_GENRES_EXERCICE
};

// Relative tolerance of a numeric answer unless the question gives its own.
constexpr double TOLERANCE_EXERCICE = 0.01;
// Largest |index| of a plane or a row the random questions use.
constexpr int INDICE_MAX_EXERCICE = 3;

struct Exercice {
    GenreExercice genre = EX_PLAN;
    // EX_PLAN, EX_DHKL, EX_DENSITE: (h k l); EX_PERIODE: [u v w].
    int indices[3] = {0, 0, 0};
    int t = 0;                     // EX_PLAN: the drawn plane's h x + k y + l z = t
    // Designated atoms: reduced positions (from a sheet, or of the atoms
    // drawn at random) and their numbers in the atom table once resolved.
    // EX_RANGEE: the row's two nodes; EX_COORDINENCE, EX_DISTANCE_VOISINS:
    // the atom; EX_DISTANCE: the pair; EX_ANGLE: three, the vertex second.
    int nb_atomes = 0;
    float positions[3][3] = {};
    int atomes[3] = {0, 0, 0};
    double tolerance = TOLERANCE_EXERCICE;  // relative
    int points = 1;
    std::string texte;             // the teacher's own text, shown above the question
};

// How many atoms a kind designates.
int AtomesDuGenre(GenreExercice genre);
// 1 for the kinds whose answer is whole numbers (indices, counts).
int GenreEntier(GenreExercice genre);

// Finds the displayed atoms at e->positions and stores their numbers in
// e->atomes. Returns 1, 0 when one position holds no displayed atom.
int ResoudreAtomes(Exercice* e);

// The right answer, computed now on the current structure.
struct Solution {
    int entiers[3] = {0, 0, 0};    // indices (smallest whole numbers) or a count in [0]
    double valeur = 0.0;           // numeric kinds
    double intersections[3] = {};  // EX_PLAN: t / h, t / k, t / l (0: parallel, no intersection)
    double vecteur[3] = {};        // EX_RANGEE: node 2 minus node 1, reduced
    std::string symbole;           // EX_GROUPE: "F m -3 m" (number in entiers[0])
    int cubique = 0;               // EX_GROUPE: of the cubic system
};
// Returns 1, or 0 when the question cannot be asked on the current
// structure (no structure, a plane that names none, atoms not resolved, a
// radius ratio of one radius, an angle that is not defined...).
int CalculerSolution(const Exercice& e, Solution* s);

// Outcome of a check.
enum : int { VERDICT_ILLISIBLE = -1, VERDICT_FAUX = 0, VERDICT_JUSTE = 1 };
// Reads the student's answer and checks it against CalculerSolution.
// VERDICT_ILLISIBLE (the answer is not in a form the kind takes: *message
// says what is expected, and it costs no try); VERDICT_FAUX with *message
// empty, or the specific reason for a hexagonal (h k i l) whose i is not
// -(h + k); VERDICT_JUSTE.
int VerifierReponse(const Exercice& e, const char* saisie, std::string* message);

// Reads a number as a student types it: a comma or a point, then
// optionally a unit among `unites` (compared without case, blanks, and
// with Å, ², ⁻ written as a, 2, -), or "%" when pourcent (the value is
// then divided by 100). Returns 1 and *valeur, 0 when it is not that.
int LireNombreEleve(const char* saisie, GenreExercice genre, double* valeur);
// Reads 3 or 4 whole numbers: "1 -1 0", "(1,-1,0)", "[110]", "1-10".
// Returns how many (0 when it is not a list of whole numbers).
int LireIndicesEleve(const char* saisie, int* n, int taille);

// Texts of a question, from the string table, with the numbers of the
// current structure: the statement (with the teacher's text first), the
// hint (the method) and the worked answer (the answer and how it is found).
std::string EnonceExercice(const Exercice& e);
std::string IndiceExercice(const Exercice& e);
std::string SolutionExercice(const Exercice& e);
// A fraction num / den of whole numbers as the worked answers write it,
// reduced: "1/2", "-1", "infini" for den = 0.
std::string TexteFraction(int num, int den);
// The answer alone, as a results file shows it ("(1 1 1)", "2.087").
std::string ReponseJuste(const Exercice& e);

// A random question of the kind (or of any kind the structure allows, for
// -1) on the current structure, at a first-year level (see the note of
// TirerExercice in EXERCICES.cpp). *graine advances. Returns 1, 0 when the
// structure allows no question of that kind.
int TirerExercice(int genre, std::uint32_t* graine, Exercice* e);

// ---------------------------------------------------------------- sheets
// A sheet, as the help page documents it: lines "clé : valeur", "#"
// comments, blank lines; keys "titre", "examen" (oui / non), "structure"
// (a structure file beside the sheet, or a sample), "question" (the kind's
// keyword, its parameters, then "; points N", "; tolérance X %",
// "; texte ..."). The keyword of a kind and the form of its parameters:
// KindKeyword / FormeParametres.
struct QuestionFeuille {
    Exercice exercice;
    std::string structure;  // as written in the sheet
    std::string question;   // the text after "question :", as written
    int ligne = 0;
};
struct Feuille {
    std::string titre;
    int examen = 0;
    std::vector<QuestionFeuille> questions;
};
// Parses a sheet. Returns 1, or 0 with *ligne the line refused (1-based)
// and *raison the reason (a string-table text).
int LireFeuille(const std::string& texte, Feuille* f, int* ligne, std::string* raison);
// Parses the text after "question :" into *e. Returns 1, or 0 with *raison.
int LireQuestion(const std::string& texte, Exercice* e, std::string* raison);
const char* MotCleGenre(GenreExercice genre);

// ---------------------------------------------------------------- answers and results
struct ReponseEleve {
    std::vector<std::string> saisies;  // the answers typed, in order (readable ones)
    int juste = 0;
    int repondu = 0;                   // 0: passed or not reached
};
// Points a question gives for this answer (its points when right, else 0).
int PointsObtenus(const QuestionFeuille& q, const ReponseEleve& r);

// The results file: UTF-8 text, one line per question with its sheet line,
// its structure, its question text, the answers typed, right or wrong and
// the points; the score and the time taken; in exam mode a last line with
// a checksum of every byte before it.
std::string TexteResultats(const std::string& nom_feuille, const Feuille& f, const std::vector<ReponseEleve>& r,
                           unsigned duree_secondes);
// What a results file says, read back.
struct Resultats {
    std::string feuille, titre;
    int examen = 0;
    int score = 0, total = 0;
    unsigned duree = 0;
    std::vector<QuestionFeuille> questions;
    std::vector<ReponseEleve> reponses;
    int somme_presente = 0;  // exam mode: a checksum line was found
    int somme_juste = 0;     // ... and it matches the content
};
// Returns 1, or 0 with *ligne the line that is not of a results file.
int LireResultats(const std::string& texte, Resultats* r, int* ligne);
// Checksum written by the exam mode: 16 hex digits.
std::string SommeControle(const std::string& contenu);

// ---------------------------------------------------------------- the menu
// Handler of the menu "E&xercices" (low 16 bits of the command word): 1901
// a random question, 1902 a sheet, 1903 the student's answers saved, 1904
// a results file read back beside the right answers, 1905 what the exam
// mode of the open sheet means.
void DoExerciceChoice(PfParam wParam);
// The items 1903 and 1905 for the sheet worked through: 1903 enabled once a
// sheet was opened, 1905 enabled and checked while it is an exam sheet.
void MenusExercices();
