// The block of cells: which cells the structure is built in and shown in,
// the cell class of a reduced position, the numbering of the lattice nodes,
// the images of a motif position and the bounds of the block. Every module
// that needs one of these asks here; this module owns the counts chosen in
// the cells dialog and nothing else of the shared state.
//
// A block is na x nb x nc cells along a, b, c (1 to BLOC_MAILLES_MAX each).
// On an axis a block of n cells spans the reduced interval
// [-(n / 2), n - n / 2] (integer division): one cell [0, 1], two [-1, 1],
// three [-1, 2], four [-2, 2], five [-2, 3]. The first cell [0, 1]^3 is
// always in the block, and near its middle.
//
// Two kinds of block, told by nb_mail:
// - the four first blocks, 1, 2, 4 and 8 cells (nb_mail 1 to 4, the items
//   "&1 maille" to "&8 mailles", the blocks 1 x 1 x 1, 2 x 1 x 1, 2 x 2 x 1
//   and 2 x 2 x 2): the atom list is always that of the 2 x 2 x 2 block
//   [-1, 1]^3, each atom in its cell class 1 to 4 (calc_mail), and nb_mail is
//   the largest class shown. Changing among them rebuilds nothing, so the
//   numbers of atoms (erased atoms, bonds, sites of a file) stay.
// - any other block, chosen in the cells dialog (nb_mail = NB_MAIL_BLOC):
//   the list holds exactly the atoms of the block, class 1 in the first
//   cell, CLASSE_BLOC in the others. Choosing it rebuilds the list.
// In both, an atom is shown when its class is at most nb_mail.
#pragma once

#include <string>

#include "DECLAR.h"

constexpr int BLOC_MAILLES_MAX = 5;  // cells along one axis
// nb_mail of a block chosen in the dialog, and the class of its atoms outside
// the first cell: above the four first classes, so that "samaille <= nb_mail"
// shows them, and below MAILLE_HORS_BLOC.
constexpr int NB_MAIL_BLOC = 5;
constexpr int CLASSE_BLOC = 5;
// Menu item of the cells dialog (Representation menu, beside 1401-1404).
constexpr int ID_MAILLES_BLOC = 1430;

struct Bloc {
    int na = 1, nb = 1, nc = 1;  // cells along a, b, c
    int mailles() const { return na * nb * nc; }
    bool operator==(const Bloc&) const = default;
};

// The counts chosen in the dialog, read while nb_mail is NB_MAIL_BLOC.
extern Bloc bloc_choisi;

// The block of nb_mail (1 to 4: the first blocks; NB_MAIL_BLOC: bloc_choisi;
// anything else, no structure: one cell).
Bloc BlocDeNbMail(int nbmail);
// The block shown.
Bloc BlocAffiche();
// nb_mail that shows `bloc`: 1 to 4 for the four first blocks, else NB_MAIL_BLOC.
int NbMailDuBloc(const Bloc& bloc);
// Sets the block shown (nb_mail and, for another block, bloc_choisi); does
// not rebuild (see ChangerDeBloc in REPRESEN).
void PoserBloc(const Bloc& bloc);
// True when nb_mail shows a block that is not one of the four first.
bool BlocLibre(int nbmail);

// Bounds of `bloc` on each axis (index 0 a, 1 b, 2 c), whole cells.
void BornesDuBloc(const Bloc& bloc, int bas[3], int haut[3]);
// Bounds of the block shown.
void BornesAffichees(int bas[3], int haut[3]);
// Bounds of the block the atom list of nb_mail is built on: [-1, 1]^3 for
// the four first blocks, the block itself for another.
void BornesConstruites(int nbmail, int bas[3], int haut[3]);
// Bounds of the list built to show `bloc`.
void BornesConstruitesDuBloc(const Bloc& bloc, int bas[3], int haut[3]);

// Cell class of a reduced position in the list built for nb_mail: calc_mail
// for the four first blocks; 1 in the first cell, CLASSE_BLOC elsewhere in
// the block, MAILLE_HORS_BLOC outside it for another.
int ClasseDePosition(int nbmail, double x, double y, double z);
// Whether an atom of class `samaille` is in the cells shown.
inline bool ClasseAffichee(int samaille) { return samaille <= nb_mail; }
// The classes an atom of the list of nb_mail may have (a file's added atom
// is checked with it).
bool ClassePermise(int nbmail, int samaille);

// Lattice nodes of the list of nb_mail: entries 1 to NbNoeuds of atom, the
// node at whole position (x, y, z) being entry
// 1 + (x - bx) + Nx (y - by) + Nx Ny (z - bz), with (bx, by, bz) the lower
// bounds and Nx, Ny the nodes along a and b (27 nodes for [-1, 1]^3:
// 1 + (x + 1) + 3 (y + 1) + 9 (z + 1)).
int NbNoeuds(int nbmail);
int NbNoeudsDuBloc(const Bloc& bloc);
// The entry of the node at whole position (x, y, z), 0 outside the block.
int NoeudEn(int nbmail, int x, int y, int z);
// The strides of the numbering: +1 along a, +Nx along b, +Nx Ny along c.
void PasDesNoeuds(int nbmail, int pas[3]);

// The images in the block [bas, haut] of a motif position (x, y, z) with
// coordinates in [0, 1]: every whole offset from bas on each axis whose sum
// stays <= haut, a coordinate of exactly 1 generated as 0 (the same images).
// Visits them offset z outermost, then y, then x, each upwards, calling
// f(px, py, pz). Returns their number.
template <class F>
int ParcourirImages(const int bas[3], const int haut[3], double x, double y, double z, F&& f) {
    const double p[3] = {x == 1.0 ? 0.0 : x, y == 1.0 ? 0.0 : y, z == 1.0 ? 0.0 : z};
    int n = 0;
    for (int dz = bas[2]; dz <= haut[2]; ++dz) {
        const double pz = dz + p[2];
        if (!(pz <= haut[2])) continue;
        for (int dy = bas[1]; dy <= haut[1]; ++dy) {
            const double py = dy + p[1];
            if (!(py <= haut[1])) continue;
            for (int dx = bas[0]; dx <= haut[0]; ++dx) {
                const double px = dx + p[0];
                if (!(px <= haut[0])) continue;
                f(px, py, pz);
                ++n;
            }
        }
    }
    return n;
}
// Their number only.
int NombreImages(const int bas[3], const int haut[3], double x, double y, double z);

// The value of the line "Nombre de maille" of a file for the block shown:
// 1, 2, 4 or 8 for the four first blocks (as files always had), "3 x 3 x 1"
// for another.
std::string TexteCellulesFichier();
// Reads that value: true with *nbmail (1 to 4 or NB_MAIL_BLOC) and *bloc
// when it names a block; false for any other text (the reader then shows
// its message and takes one cell).
bool LireCellulesFichier(const std::string& valeur, int* nbmail, Bloc* bloc);
