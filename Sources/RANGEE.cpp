// Lattice rows: commands and the row helpers of the drawing (see RANGEE.h).
#include "RANGEE.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "BLOC.h"
#include "CREATION.h"
#include "CRISTAL.h"
#include "CRISTAL_courant.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

constexpr int ID_RANG_UVW = 1609, ID_RANG_DESIGNATION = 1610, ID_RANG_EFFACER = 1611,
              ID_RANG_INDICES = 1612, ID_VUE_RANGEE_ATOMES = 1615, ID_VUE_RANGEE_UVW = 1616;

constexpr int MSG_INDICES_RANGEE = 3222;        // "u = %d  v = %d  w = %d "
constexpr int MSG_INDICES_RANGEE_4 = 3224;      // the four indices of a hexagonal row
constexpr int MSG_MILLER_BRAVAIS_PLAN = 3223;   // the four indices of a hexagonal plane
constexpr int MSG_INDICES_RANGEE_REELS = 3225;  // a direction without small whole indices
constexpr int MSG_PERIODE_RANGEE = 3619;        // its period, with the unit
constexpr int MSG_DENSITE_LINEAIRE = 3620;      // its nodes per unit of length
constexpr int MSG_UNITE_ANGSTROM = 3621, MSG_UNITE_RELATIVE = 3622;
// Largest index of a row shown in whole numbers.
constexpr long long INDICE_RANGEE_MAX = 200;

// On the row through (px, py, pz) of direction (uu, vv, ww): the offset
// crossed with the direction vanishes.
bool sur_la_droite(float px, float py, float pz, const satome& at, float uu, float vv, float ww) {
    double m = std::fabs(uu);
    if (std::fabs(vv) > m) m = std::fabs(vv);
    if (std::fabs(ww) > m) m = std::fabs(ww);
    if (!(m > 0.0)) return false;
    const double ddx = (double)at.xr - px, ddy = (double)at.yr - py, ddz = (double)at.zr - pz;
    const double seuil = TOLERANCE_RANGEE * m;
    return std::fabs(ddx * vv - ddy * uu) <= seuil && std::fabs(ddx * ww - ddz * uu) <= seuil &&
           std::fabs(ddy * ww - ddz * vv) <= seuil;
}

// The atoms of the displayed cells (erased ones included) on the row through
// (px, py, pz), in atom-number order, into liste[1..]; returns their number
// (the list holds NB_MAX_IND).
int atomes_de_la_rangee(float px, float py, float pz, float uu, float vv, float ww, std::int32_t* liste) {
    int n = 0;
    const int N = dernier_atome();
    for (int i = 1; i <= N && n < NB_MAX_IND; ++i)
        if (ClasseAffichee(atom[i].samaille) && sur_la_droite(px, py, pz, atom[i], uu, vv, ww)) liste[++n] = i;
    return n;
}


void afficher_indices_rangee() {
    long long d[3];
    bool entiers = ind_rang[1] >= 1 && ind_rang[2] >= 1 && DirectionEntiere(ind_rang[1], ind_rang[2], d);
    for (int c = 0; c < 3 && entiers; ++c) entiers = d[c] >= -INDICE_RANGEE_MAX && d[c] <= INDICE_RANGEE_MAX;
    if (!entiers) {
        PfChargerChaine(MSG_INDICES_RANGEE_REELS, Buff, TAILLE_BUFF);
        FormaterTexte(buf, TAILLE_BUFF, Buff, (double)u, (double)v, (double)w);
        AfficherInformation(hwnd, buf);
        return;
    }
    const int r[3] = {(int)d[0], (int)d[1], (int)d[2]};
    PfChargerChaine(MSG_INDICES_RANGEE, Buff, TAILLE_BUFF);
    FormaterTexte(buf, TAILLE_BUFF, Buff, r[0], r[1], r[2]);
    if (n_res == RES_HEXAGONAL_P) {
        const std::size_t n = std::strlen(buf);
        FormaterTexte(buf + n, TAILLE_BUFF - n, "\n%s", LigneMillerBravaisRangee(r).c_str());
    }
    // The period of the row: the shortest lattice translation along it (a
    // centring translation may halve u a + v b + w c), and the nodes per
    // unit of length along it.
    const double periode = ReseauCourant().periode_rangee(r[0], r[1], r[2]);
    if (periode > 0.0) {
        char unite[TAILLE_BUFF], ligne[TAILLE_BUFF];
        PfChargerChaine(drap_rel ? MSG_UNITE_RELATIVE : MSG_UNITE_ANGSTROM, unite, sizeof unite);
        PfChargerChaine(MSG_PERIODE_RANGEE, Buff, TAILLE_BUFF);
        FormaterTexte(ligne, sizeof ligne, Buff, periode, unite);
        std::size_t n = std::strlen(buf);
        FormaterTexte(buf + n, TAILLE_BUFF - n, "\n%s", ligne);
        PfChargerChaine(MSG_DENSITE_LINEAIRE, Buff, TAILLE_BUFF);
        FormaterTexte(ligne, sizeof ligne, Buff, 1.0 / periode, unite);
        n = std::strlen(buf);
        FormaterTexte(buf + n, TAILLE_BUFF - n, "\n%s", ligne);
    }
    AfficherInformation(hwnd, buf);
}

// The atoms liste[1..n] of a row of direction (uu, vv, ww) in their order
// along it, so that the second comes after the first in that direction.
void ordonner_le_long(std::int32_t* liste, int n, float uu, float vv, float ww) {
    auto abscisse = [&](int i) { return (double)atom[i].xr * uu + (double)atom[i].yr * vv + (double)atom[i].zr * ww; };
    for (int i = 2; i <= n; ++i)
        for (int j = i; j > 1 && abscisse(liste[j]) < abscisse(liste[j - 1]); --j) std::swap(liste[j], liste[j - 1]);
}

// Commits a row of liste[1..n] (n >= 2).
void montrer_rangee(const std::int32_t* liste, int n) {
    for (int i = 1; i <= NB_MAX_IND; ++i) ind_rang[i] = i <= n ? liste[i] : 0;
    for (int i = 1; i <= n && i <= NB_MAX_IND; ++i) indice[i] = liste[i];
    drap_rang = 1;
    drap_indr = 1;
    drap_plan = 0;
    drap_fam_plan = 0;
    Affichage(1);
}

}  // namespace

bool DirectionEntiere(int i1, int i2, long long r[3]) {
    const double p1[3] = {atom[i1].xr, atom[i1].yr, atom[i1].zr}, p2[3] = {atom[i2].xr, atom[i2].yr, atom[i2].zr};
    long long g = 0;
    for (int c = 0; c < 3; ++c) {
        r[c] = CoordonneeEntiere(p2[c], 1) - CoordonneeEntiere(p1[c], 1);
        g = Pgcd(g, r[c]);
    }
    if (g == 0) return false;
    for (int c = 0; c < 3; ++c) r[c] /= g;
    return true;
}

void calc_rangee(const std::int32_t* tabind, float* uu, float* vv, float* ww) {
    *uu = atom[tabind[2]].xr - atom[tabind[1]].xr;
    *vv = atom[tabind[2]].yr - atom[tabind[1]].yr;
    *ww = atom[tabind[2]].zr - atom[tabind[1]].zr;
}

int sur_rangee(int n, int num, float uu, float vv, float ww) {
    const satome& origine = atom[n];
    return sur_la_droite(origine.xr, origine.yr, origine.zr, atom[num], uu, vv, ww) ? 1 : 0;
}

void conv_rang(PfPoint* tab, int* j) {
    PfPoint L = {32767, 0}, R = {-32767, 0};
    for (int i = 1; i <= *j; ++i) {
        if (tab[i].x < L.x || (tab[i].x == L.x && tab[i].y < L.y)) L = tab[i];
        if (tab[i].x > R.x || (tab[i].x == R.x && tab[i].y > R.y)) R = tab[i];
    }
    const double lx = (double)R.x - L.x, ly = (double)R.y - L.y;
    const double longueur = std::sqrt(lx * lx + ly * ly);
    if (*j < 1 || !(longueur > 0.0)) {
        const PfPoint P = *j >= 1 ? L : PfPoint{0, 0};
        const int e = (int)std::lround(DEMI_LARGEUR_BANDE * echelle_vue);
        tab[1] = {P.x - e, P.y - e};
        tab[2] = {P.x + e, P.y - e};
        tab[3] = {P.x + e, P.y + e};
        tab[4] = {P.x - e, P.y + e};
        *j = 4;
        return;
    }
    // Normal of L R on the screen, DEMI_LARGEUR_BANDE screen pixels long.
    const double demi = DEMI_LARGEUR_BANDE * echelle_vue;
    const int nx = (int)std::lround(-ly / longueur * demi);
    const int ny = (int)std::lround(lx / longueur * demi);
    tab[1] = {L.x - nx, L.y - ny};
    tab[2] = {L.x + nx, L.y + ny};
    tab[3] = {R.x + nx, R.y + ny};
    tab[4] = {R.x - nx, R.y - ny};
    *j = 4;
}

void mil_ran() {
    abortflag = 1;
    if (!verifier_etat()) return;
    SaisieUVW();
    if (abortflag) return;
    abortflag = 1;
    const float uu = (float)tu, vv = (float)tv, ww = (float)tw;
    if (uu == 0.0f && vv == 0.0f && ww == 0.0f) {
        AfficherMessage(hwnd, 3008, STYLE_REFUS);
        return;
    }
    std::int32_t liste[NB_MAX_IND + 1] = {};
    int n = atomes_de_la_rangee(0.0f, 0.0f, 0.0f, uu, vv, ww, liste);
    // A direction whose row through the origin leaves the displayed cells
    // at once: the row of the same direction through another node.
    const int noeuds = NbNoeuds(nb_mail);
    for (int noeud = 1; n < 2 && noeud <= noeuds && noeud <= dernier_atome(); ++noeud) {
        if (!ClasseAffichee(atom[noeud].samaille)) continue;
        n = atomes_de_la_rangee(atom[noeud].xr, atom[noeud].yr, atom[noeud].zr, uu, vv, ww, liste);
    }
    if (n < 2) {
        AfficherMessage(hwnd, 3009, STYLE_REFUS);
        return;
    }
    ordonner_le_long(liste, n, uu, vv, ww);
    u = uu;
    v = vv;
    w = ww;
    abortflag = 0;
    montrer_rangee(liste, n);
}

int Rangee() {
    if (!verifier_etat()) return 0;
    std::int32_t liste[NB_MAX_IND + 1] = {};
    const int n = selection_ato(liste, 2);
    if (n != 2) {
        if (n > 0) ReAffichage();
        return 0;
    }
    montrer_rangee(liste, 2);
    return 1;
}

void rangee_quatre_indices(const int r[3], int q[4]) {
    // [u' v' t' w'] = [2U - V, 2V - U, -(U + V), 3W] / 3, brought to whole numbers.
    q[0] = 2 * r[0] - r[1];
    q[1] = 2 * r[1] - r[0];
    q[2] = -(r[0] + r[1]);
    q[3] = 3 * r[2];
    int g = 0;
    for (int i = 0; i < 4; ++i) g = (int)Pgcd(g, q[i]);
    if (g > 1)
        for (int i = 0; i < 4; ++i) q[i] /= g;
}

std::string LigneMillerBravaisPlan(int hh, int kk, int ll) {
    return FormaterMessage(MSG_MILLER_BRAVAIS_PLAN, hh, kk, -(hh + kk), ll);
}

std::string LigneMillerBravaisRangee(const int r[3]) {
    int q[4];
    rangee_quatre_indices(r, q);
    return FormaterMessage(MSG_INDICES_RANGEE_4, q[0], q[1], q[2], q[3]);
}

void rangee_trois_indices(const int q[4], int r[3]) {
    // U = u' - t', V = v' - t', W = w' (the inverse of the above, up to a factor).
    r[0] = q[0] - q[2];
    r[1] = q[1] - q[2];
    r[2] = q[3];
}

void montrer_rangee_atomes(int i1, int i2) {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    liste[1] = i1;
    liste[2] = i2;
    montrer_rangee(liste, 2);
}

void DoRangChoice(PfParam wParam) {
    switch (PF_BAS(wParam)) {
        case ID_RANG_UVW:
        case ID_RANG_DESIGNATION: {
            // A family is planes too: it is erased before a row is shown.
            if (drap_plan || drap_fam_plan) {
                AfficherMessage(hwnd, 3007, STYLE_REFUS);
                break;
            }
            int montre;
            if (PF_BAS(wParam) == ID_RANG_UVW) {
                mil_ran();
                montre = !abortflag;
            } else {
                montre = Rangee();
            }
            if (montre) MenusPlanRangee();
            break;
        }
        case ID_RANG_EFFACER: {
            if (!drap_rang) break;
            SousCurseurAttente([] {
                drap_rang = 0;
                drap_indr = 0;
                Affichage(1);
                MenusPlanRangee();
            });
            break;
        }
        case ID_RANG_INDICES:
            if (drap_rang && drap_indr) afficher_indices_rangee();
            break;
        case ID_VUE_RANGEE_ATOMES:
            ProjectionDroiteDesignation();
            break;
        case ID_VUE_RANGEE_UVW:
            ProjectionDroiteUVW();
            break;
        default:
            break;
    }
}
