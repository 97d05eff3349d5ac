// The block of cells (see BLOC.h).
#include "BLOC.h"

#include <cctype>

#include "CREATION.h"
#include "TEXTE.h"

// Turns the block number nb_mail into cell counts, axis bounds, cell classes and node numbers, and
// writes and reads the block as text. A query goes from nb_mail through BlocDeNbMail to a Bloc,
// then to its bounds, on which the numbering rests. PoserBloc sets the shared state, nb_mail and
// bloc_choisi, so an answer for NB_MAIL_BLOC depends on the counts held at the time of the call.
Bloc bloc_choisi;

namespace {

// The four first blocks, by nb_mail 1 to 4.
constexpr Bloc PREMIERS[5] = {{1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}};

bool compte_permis(int n) { return n >= 1 && n <= BLOC_MAILLES_MAX; }

}  // namespace

Bloc BlocDeNbMail(int nbmail) {
    if (nbmail >= 1 && nbmail <= 4) return PREMIERS[nbmail];
    // Counts outside 1 to BLOC_MAILLES_MAX fall through to the one-cell block.
    if (nbmail == NB_MAIL_BLOC && compte_permis(bloc_choisi.na) && compte_permis(bloc_choisi.nb) &&
        compte_permis(bloc_choisi.nc))
        return bloc_choisi;
    return Bloc{};
}

Bloc BlocAffiche() { return BlocDeNbMail(nb_mail); }

int NbMailDuBloc(const Bloc& bloc) {
    // Starts at 1 because entry 0 equals entry 1: from 0, a 1 x 1 x 1 block would give nb_mail 0.
    for (int n = 1; n <= 4; ++n)
        if (PREMIERS[n] == bloc) return n;
    return NB_MAIL_BLOC;
}

void PoserBloc(const Bloc& bloc) {
    nb_mail = NbMailDuBloc(bloc);
    // A first block leaves bloc_choisi with its former counts.
    if (nb_mail == NB_MAIL_BLOC) bloc_choisi = bloc;
}

bool BlocLibre(int nbmail) { return nbmail == NB_MAIL_BLOC; }

void BornesDuBloc(const Bloc& bloc, int bas[3], int haut[3]) {
    const int n[3] = {bloc.na, bloc.nb, bloc.nc};
    for (int a = 0; a < 3; ++a) {
        // The division puts the extra cell of an odd count on the upper side: 3 gives -1 to 2.
        bas[a] = -(n[a] / 2);
        haut[a] = bas[a] + n[a];
    }
}

void BornesAffichees(int bas[3], int haut[3]) { BornesDuBloc(BlocAffiche(), bas, haut); }

void BornesConstruitesDuBloc(const Bloc& bloc, int bas[3], int haut[3]) {
    BornesDuBloc(BlocLibre(NbMailDuBloc(bloc)) ? bloc : PREMIERS[4], bas, haut);
}

void BornesConstruites(int nbmail, int bas[3], int haut[3]) {
    BornesConstruitesDuBloc(BlocDeNbMail(nbmail), bas, haut);
}

int ClasseDePosition(int nbmail, double x, double y, double z) {
    if (!BlocLibre(nbmail)) return calc_mail(x, y, z);
    // The first cell with its faces, as class 1 of the first blocks.
    if (x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0 && z >= 0.0 && z <= 1.0) return 1;
    int bas[3], haut[3];
    BornesConstruites(nbmail, bas, haut);
    const double p[3] = {x, y, z};
    // The negated test also puts a NaN coordinate outside the block.
    for (int a = 0; a < 3; ++a)
        if (!(p[a] >= bas[a] && p[a] <= haut[a])) return MAILLE_HORS_BLOC;
    return CLASSE_BLOC;
}

bool ClassePermise(int nbmail, int samaille) {
    if (samaille == MAILLE_HORS_BLOC) return true;
    if (BlocLibre(nbmail)) return samaille == 1 || samaille == CLASSE_BLOC;
    return samaille >= 1 && samaille <= 4;
}

void PasDesNoeuds(int nbmail, int pas[3]) {
    int bas[3], haut[3];
    BornesConstruites(nbmail, bas, haut);
    pas[0] = 1;
    pas[1] = haut[0] - bas[0] + 1;
    // A 3 x 3 x 1 block has 4 x 4 x 2 nodes, hence strides 1, 4, 16.
    pas[2] = pas[1] * (haut[1] - bas[1] + 1);
}

int NbNoeuds(int nbmail) { return NbNoeudsDuBloc(BlocDeNbMail(nbmail)); }

int NbNoeudsDuBloc(const Bloc& bloc) {
    int bas[3], haut[3];
    BornesConstruitesDuBloc(bloc, bas, haut);
    return (haut[0] - bas[0] + 1) * (haut[1] - bas[1] + 1) * (haut[2] - bas[2] + 1);
}

int NoeudEn(int nbmail, int x, int y, int z) {
    int bas[3], haut[3], pas[3];
    BornesConstruites(nbmail, bas, haut);
    PasDesNoeuds(nbmail, pas);
    const int p[3] = {x, y, z};
    // Entries start at 1, which leaves 0 to mean outside. In a 3 x 3 x 1 block, node (0, 0, 0) is
    // 1 + 1 + 4 + 0 = 6.
    int n = 1;
    for (int a = 0; a < 3; ++a) {
        if (p[a] < bas[a] || p[a] > haut[a]) return 0;
        n += (p[a] - bas[a]) * pas[a];
    }
    return n;
}

int NombreImages(const int bas[3], const int haut[3], double x, double y, double z) {
    return ParcourirImages(bas, haut, x, y, z, [](double, double, double) {});
}

std::string TexteCellulesFichier() {
    const Bloc bloc = BlocAffiche();
    char texte[40];
    if (!BlocLibre(nb_mail))
        FormaterTexte(texte, sizeof texte, "%d", bloc.mailles());
    else
        FormaterTexte(texte, sizeof texte, "%d x %d x %d", bloc.na, bloc.nb, bloc.nc);
    return texte;
}

bool LireCellulesFichier(const std::string& valeur, int* nbmail, Bloc* bloc) {
    // "N x N x N", blanks allowed around the x (either case).
    std::size_t p = 0;
    auto blancs = [&] {
        while (p < valeur.size() && (valeur[p] == ' ' || valeur[p] == '\t')) ++p;
    };
    auto chiffre = [&](int* n) {
        blancs();
        if (p >= valeur.size() || !std::isdigit((unsigned char)valeur[p])) return false;
        *n = 0;
        // Stops once the value passes the maximum, so a long number cannot overflow: "555" stops
        // at 55, and the digit left over makes the read fail.
        while (p < valeur.size() && std::isdigit((unsigned char)valeur[p]) && *n <= BLOC_MAILLES_MAX)
            *n = *n * 10 + (valeur[p++] - '0');
        return !(p < valeur.size() && std::isdigit((unsigned char)valeur[p]));
    };
    auto fois = [&] {
        blancs();
        if (p < valeur.size() && (valeur[p] == 'x' || valeur[p] == 'X')) {
            ++p;
            return true;
        }
        return false;
    };
    int n[3] = {0, 0, 0};
    // A plain count such as "8" fails at the first missing x and is read again, whole, by the
    // switch below.
    bool produit = chiffre(&n[0]) && fois() && chiffre(&n[1]) && fois() && chiffre(&n[2]);
    if (produit) {
        blancs();
        if (p != valeur.size()) return false;
        for (int v : n)
            if (!compte_permis(v)) return false;
        *bloc = Bloc{n[0], n[1], n[2]};
        *nbmail = NbMailDuBloc(*bloc);
        return true;
    }
    // The counts files always had.
    switch (ConvertirEntier(valeur.c_str())) {
        // The case is a number of cells, the result an index in PREMIERS: 4 cells is entry 3.
        // Another count returns with both outputs untouched.
        case 1: *nbmail = 1; break;
        case 2: *nbmail = 2; break;
        case 4: *nbmail = 3; break;
        case 8: *nbmail = 4; break;
        default: return false;
    }
    *bloc = PREMIERS[*nbmail];
    return true;
}
