// Lattice planes: the plane commands of the submenu "&Plan Réticulaire"
// and the views along a plane's normal they lead to, the result boxes, and
// the indices of a plane through three atoms (see PLAN2.h). The section of
// a plane with the block and the side test are in PLAN2_section.cpp, the
// drawing of a plane or a row in PLAN2_dessin.cpp, the families in
// PLAN2_famille.cpp.
#include "PLAN2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CREATION.h"
#include "CRISTAL.h"
#include "CRISTAL_courant.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "MODIF.h"
#include "PLAN2_interne.h"
#include "RANGEE.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

// Largest multiplier tried when whole indices are looked for.
constexpr int MULTIPLICATEUR_MAX = 200;

// Menu items of the planes.
constexpr int ID_PLAN_HKL = 1601, ID_PLAN_DESIGNATION = 1602, ID_PLAN_EFFACER = 1603,
              ID_PLAN_INDICES = 1604, ID_PLAN_FAMILLE = 1605, ID_PLAN_COUPE = 1606, ID_PLAN_DISTANCE = 1607,
              ID_PLAN_DENSITE = 1608, ID_VUE_PLAN_ATOMES = 1613, ID_VUE_PLAN_HKL = 1614,
              ID_VUE_COTEE = 1617;

// Message texts of the plane results.
constexpr int MSG_INDICES_PLAN = 3220;      // "h = %d  k = %d  l = %d  t = %d"
constexpr int MSG_DISTANCE_PLAN = 3221;     // "d(h,k,l) = %5.3f"
constexpr int MSG_DENSITE = 3000;
constexpr int MSG_UNITE_SURFACE = 3847, MSG_UNITE_SURFACE_RELATIVE = 3848;
// The plane through three atoms: its indices exceed the largest.
constexpr int MSG_INDICES_TROP_GRANDS = 3618;
// The d(hkl) box: the distance between lattice planes, its unit, and why it
// differs from d(hkl).
constexpr int MSG_ESPACEMENT_RETICULAIRE = 3623, MSG_FACTEUR_COMMUN = 3624, MSG_CENTRAGE_F = 3625,
              MSG_CENTRAGE_I = 3626, MSG_CENTRAGE_C = 3627, MSG_CENTRAGE_A = 3628;
constexpr int MSG_UNITE_ANGSTROM = 3621, MSG_UNITE_RELATIVE = 3622;

void afficher_indices_plan() {
    PfChargerChaine(MSG_INDICES_PLAN, Buff, TAILLE_BUFF);
    FormaterTexte(buf, TAILLE_BUFF, Buff, h, k, l, t);
    if (n_res == RES_HEXAGONAL_P) {
        const std::size_t n = std::strlen(buf);
        FormaterTexte(buf + n, TAILLE_BUFF - n, "\n%s", LigneMillerBravaisPlan(h, k, l).c_str());
    }
    AfficherInformation(hwnd, buf);
}

// d(h k l) of the cell's planes (h k l) and, where it differs, the
// distance between the lattice planes of the family, with the reason: the
// indices have a common factor (one plane of the cell in g holds no node),
// or the centring puts nodes between the planes (h k l) of the cell.
void afficher_distances_plans() {
    const std::string unite = FormaterMessage(drap_rel ? MSG_UNITE_RELATIVE : MSG_UNITE_ANGSTROM);
    std::string texte = FormaterMessage(MSG_DISTANCE_PLAN, (double)dist_ret(h, k, l), unite.c_str());
    const Reseau reseau = ReseauCourant();
    const double d = reseau.maille().d_hkl(h, k, l), e = reseau.espacement_plans(h, k, l);
    if (e > 0.0 && std::fabs(e - d) > 1e-6 * e) {
        texte += "\n" + FormaterMessage(MSG_ESPACEMENT_RETICULAIRE, e, unite.c_str());
        const int g = (int)Pgcd(Pgcd(h, k), l);
        if (g > 1) {
            texte += "\n" + FormaterMessage(MSG_FACTEUR_COMMUN, h, k, l, g, h / g, k / g, l / g);
        } else {
            int numero = 0;
            switch (reseau.centrage()) {
                case 'F': numero = MSG_CENTRAGE_F; break;
                case 'I': numero = MSG_CENTRAGE_I; break;
                case 'C': numero = MSG_CENTRAGE_C; break;
                case 'A': numero = MSG_CENTRAGE_A; break;
                default: break;
            }
            if (numero) texte += "\n" + FormaterMessage(numero, h, k, l);
        }
    }
    AfficherInformation(hwnd, texte.c_str());
}

// Commits a plane whose section has at least 3 vertices.
void montrer_plan(int hh, int kk, int ll, int tt, const float* x, const float* y, const float* z, int n) {
    h = hh;
    k = kk;
    l = ll;
    t = tt;
    for (int s = 1; s <= n; ++s) {
        xm[s] = x[s];
        ym[s] = y[s];
        zm[s] = z[s];
    }
    nb_inter_axe = n;
    // A plane replaces a row or a family.
    drap_rang = 0;
    drap_indr = 0;
    drap_fam_plan = 0;
    drap_plan = 1;
    Affichage(1);
}

}  // namespace

// ---------------------------------------------------------------- indices

int pgcd(int p, int q) { return (int)PgcdSigne(p, q); }

int entiers_proportionnels(const double* x, int n, int* r, int depuis) {
    double maxi = 0.0;
    for (int i = 0; i < n; ++i)
        if (std::fabs(x[i]) > maxi) maxi = std::fabs(x[i]);
    if (!(maxi > 0.0)) return 0;
    if (depuis < 1) depuis = 1;
    for (int m = depuis; m <= MULTIPLICATEUR_MAX; ++m) {
        bool entiers = true;
        for (int i = 0; i < n && entiers; ++i) {
            const double q = std::fabs(x[i]) < 1e-4 * maxi ? 0.0 : m * x[i] / maxi;
            const double arrondi = std::floor(q + 0.5);
            if (std::fabs(q - arrondi) > 0.02) entiers = false;
            r[i] = (int)arrondi;
        }
        if (entiers) return m;
    }
    return 0;
}

void calc_uvw(const std::int32_t* tabind, float* uu, float* vv, float* ww) {
    const satome &p1 = atom[tabind[1]], &p2 = atom[tabind[2]], &p3 = atom[tabind[3]];
    const float ax = p2.xr - p1.xr, ay = p2.yr - p1.yr, az = p2.zr - p1.zr;
    const float bx = p3.xr - p1.xr, by = p3.yr - p1.yr, bz = p3.zr - p1.zr;
    *uu = ay * bz - az * by;
    *vv = az * bx - ax * bz;
    *ww = ax * by - ay * bx;
}

int forme_plan(float uu, float vv, float ww) { return (uu != 0.0f || vv != 0.0f || ww != 0.0f) ? 1 : 0; }

namespace {

long long en_3000e(double x, bool sixiemes) { return CoordonneeEntiere(x, sixiemes); }

// The plane through the atoms tabind[1..3] from their coordinates in
// 3000ths: the cross product of the two edges (whole numbers), the plane
// h x + k y + l z = t multiplied by the denominator so that t is whole too,
// then divided by the greatest common divisor of the four (with its sign
// rule). False when the atoms are collinear.
bool plan_exact(const std::int32_t* tabind, bool sixiemes, long long r[4]) {
    long long p[3][3];
    for (int e = 0; e < 3; ++e) {
        const satome& at = atom[tabind[e + 1]];
        p[e][0] = en_3000e(at.xr, sixiemes);
        p[e][1] = en_3000e(at.yr, sixiemes);
        p[e][2] = en_3000e(at.zr, sixiemes);
    }
    long long a1[3], a2[3];
    for (int c = 0; c < 3; ++c) {
        a1[c] = p[1][c] - p[0][c];
        a2[c] = p[2][c] - p[0][c];
    }
    // Coordinates stay within a few tens of cells: the products fit.
    const long long n[3] = {a1[1] * a2[2] - a1[2] * a2[1], a1[2] * a2[0] - a1[0] * a2[2],
                            a1[0] * a2[1] - a1[1] * a2[0]};
    if (n[0] == 0 && n[1] == 0 && n[2] == 0) return false;
    // n . X = n . P1, with P1 = p[0] / 3000: times 3000, every term is whole.
    long long q[4] = {n[0] * DENOMINATEUR_POSITIONS, n[1] * DENOMINATEUR_POSITIONS, n[2] * DENOMINATEUR_POSITIONS,
                      n[0] * p[0][0] + n[1] * p[0][1] + n[2] * p[0][2]};
    const long long g = PgcdSigne(PgcdSigne(PgcdSigne(q[0], q[1]), q[2]), q[3]);
    for (int c = 0; c < 4; ++c) r[c] = q[c] / g;
    return true;
}

}  // namespace

long long CoordonneeEntiere(double x, int sixiemes) {
    const double v = sixiemes ? AjusterSixieme(x) : std::floor(x * 1000.0 + 0.5) / 1000.0;
    return (long long)std::llround(v * (double)DENOMINATEUR_POSITIONS);
}

int sur_le_plan(int i, int hh, int kk, int ll, int tt) {
    const satome& at = atom[i];
    const float s = hh * at.xr + kk * at.yr + ll * at.zr - (float)tt;
    return std::fabs(s) < TOLERANCE_PLAN ? 1 : 0;
}

int uvw_a_hkl(int* hh, int* kk, int* ll, int* tt, const std::int32_t* tabind, float, float, float) {
    // Thirds and sixths first, as the structure means them; then the
    // coordinates as the atom list holds them, three decimals.
    bool trop_grands = false, plan = false;
    for (bool sixiemes : {true, false}) {
        long long r[4];
        if (!plan_exact(tabind, sixiemes, r)) continue;
        plan = true;
        bool petits = true;
        for (long long e : r) petits = petits && e >= -INDICE_PLAN_MAX && e <= INDICE_PLAN_MAX;
        if (!petits) {
            trop_grands = true;
            continue;
        }
        const int q[4] = {(int)r[0], (int)r[1], (int)r[2], (int)r[3]};
        bool tient = true;
        for (int e = 1; e <= 3; ++e) tient = tient && sur_le_plan(tabind[e], q[0], q[1], q[2], q[3]);
        if (!tient) continue;
        *hh = q[0];
        *kk = q[1];
        *ll = q[2];
        *tt = q[3];
        return PLAN_TROUVE;
    }
    if (trop_grands) return PLAN_INDICES_TROP_GRANDS;
    (void)plan;
    return PLAN_AUCUN;
}

// ---------------------------------------------------------------- commands

int DemanderIndicesPlan(int* hh, int* kk, int* ll, int* tt) {
    // The dialog writes h, k, l, t as it reads them.
    const int h0 = h, k0 = k, l0 = l, t0 = t;
    SaisieHKLT();
    *hh = h;
    *kk = k;
    *ll = l;
    *tt = t;
    h = h0;
    k = k0;
    l = l0;
    t = t0;
    return abortflag ? 0 : 1;
}

void plan_par_hkl() {
    abortflag = 0;
    if (!verifier_etat()) {
        abortflag = 1;
        return;
    }
    // The shown plane keeps its indices unless the new ones give a plane.
    int hh, kk, ll, tt;
    if (!DemanderIndicesPlan(&hh, &kk, &ll, &tt)) return;
    if (hh == 0 && kk == 0 && ll == 0) {
        abortflag = 1;
        AfficherMessage(hwnd, 3005, STYLE_REFUS);
        return;
    }
    float x[NB_MAX_SECTION + 1], y[NB_MAX_SECTION + 1], z[NB_MAX_SECTION + 1];
    const int n = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
    if (n < 3) {
        abortflag = 1;
        AfficherMessage(hwnd, 3006, STYLE_REFUS);
        return;
    }
    montrer_plan(hh, kk, ll, tt, x, y, z, n);
}

int plan_par_famille(int hh, int kk, int ll) {
    if (!verifier_etat()) return 0;
    if (hh == 0 && kk == 0 && ll == 0) {
        AfficherMessage(hwnd, 3005, STYLE_REFUS);
        return 0;
    }
    float xmin, ymin, zmin, xmax, ymax, zmax;
    bornes_bloc(&xmin, &ymin, &zmin, &xmax, &ymax, &zmax);
    const double centre = hh * ((double)xmin + xmax) / 2.0 + kk * ((double)ymin + ymax) / 2.0 +
                          ll * ((double)zmin + zmax) / 2.0;
    const int t0 = (int)std::lround(centre);
    // Planes of the family lie one unit of t apart: at most |h| + |k| + |l|
    // + 1 of them meet a cell, n times that a block of at most n cells a side.
    const int cote = (int)std::max({xmax - xmin, ymax - ymin, zmax - zmin, 2.0f});
    const int portee = cote * (std::abs(hh) + std::abs(kk) + std::abs(ll)) + 2;
    float x[NB_MAX_SECTION + 1], y[NB_MAX_SECTION + 1], z[NB_MAX_SECTION + 1];
    for (int ecart = 0; ecart <= portee; ++ecart)
        for (int signe : {1, -1}) {
            if (ecart == 0 && signe < 0) continue;
            const int tt = t0 + signe * ecart;
            const int n = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
            if (n < 3) continue;
            montrer_plan(hh, kk, ll, tt, x, y, z, n);
            MenusPlanRangee();
            return 1;
        }
    AfficherMessage(hwnd, 3006, STYLE_REFUS);
    return 0;
}

int montrer_plan_indices(int hh, int kk, int ll, int tt) {
    if (hh == 0 && kk == 0 && ll == 0) return 0;
    float x[NB_MAX_SECTION + 1], y[NB_MAX_SECTION + 1], z[NB_MAX_SECTION + 1];
    const int n = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
    if (n < 3) return 0;
    montrer_plan(hh, kk, ll, tt, x, y, z, n);
    return 1;
}

void plan_par_designation() {
    abortflag = 0;
    if (!verifier_etat()) {
        abortflag = 1;
        return;
    }
    std::int32_t liste[NB_MAX_IND + 1] = {};
    const int n = selection_ato(liste, 3);
    if (n < 3) {
        if (n > 0) ReAffichage();
        abortflag = 1;
        return;
    }
    float uu, vv, ww;
    calc_uvw(liste, &uu, &vv, &ww);
    int hh = 0, kk = 0, ll = 0, tt = 0;
    const int trouve = uvw_a_hkl(&hh, &kk, &ll, &tt, liste, uu, vv, ww);
    if (trouve != PLAN_TROUVE) {
        if (trouve == PLAN_INDICES_TROP_GRANDS)
            AfficherMessageFormat(hwnd, MSG_INDICES_TROP_GRANDS, STYLE_REFUS, INDICE_PLAN_MAX);
        else
            AfficherMessage(hwnd, 3001, STYLE_REFUS);
        ReAffichage();
        abortflag = 1;
        return;
    }
    float x[NB_MAX_SECTION + 1], y[NB_MAX_SECTION + 1], z[NB_MAX_SECTION + 1];
    const int s = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
    if (s < 3) {
        // Designated atoms lie in the displayed cells, so this does not
        // happen; a plane that could not be drawn is refused all the same.
        AfficherMessage(hwnd, 3006, STYLE_REFUS);
        ReAffichage();
        abortflag = 1;
        return;
    }
    for (int i = 1; i <= 3; ++i) ind[i] = liste[i];
    u = uu;
    v = vv;
    w = ww;
    montrer_plan(hh, kk, ll, tt, x, y, z, s);
}

void DoPlanChoice(PfParam wParam) {
    const int id = PF_BAS(wParam);
    const bool plan_montre = drap_plan || drap_fam_plan;
    switch (id) {
        case ID_PLAN_HKL:
            plan_par_hkl();
            if (!abortflag) MenusPlanRangee();
            break;
        case ID_PLAN_DESIGNATION:
            plan_par_designation();
            if (!abortflag) MenusPlanRangee();
            break;
        case ID_PLAN_EFFACER: {
            if (!plan_montre) break;
            SousCurseurAttente([] {
                drap_coup = 0;
                drap_plan = 0;
                drap_fam_plan = 0;
                Affichage(1);
                MenusPlanRangee();
            });
            break;
        }
        case ID_PLAN_FAMILLE: {
            if (!plan_montre) break;
            SousCurseurAttente([] {
                montrer_famille();
                MenusPlanRangee();
            });
            break;
        }
        case ID_VUE_PLAN_ATOMES:
            ProjectionPlanDesignation();
            break;
        case ID_VUE_PLAN_HKL:
            ProjectionPlanHKL();
            break;
        case ID_VUE_COTEE:
            SousCurseurAttente(ProjectionCotee);
            break;
        case ID_PLAN_INDICES:
            if (plan_montre) afficher_indices_plan();
            break;
        case ID_PLAN_COUPE: {
            // The cut view is a single plane's; a family has none.
            if (!drap_saisie || !drap_plan) break;
            SousCurseurAttente([] {
                drap_coup = drap_coup ? 0 : 1;
                Affichage(1);
                MenusPlanRangee();
            });
            break;
        }
        case ID_PLAN_DISTANCE:
            if (plan_montre) afficher_distances_plans();
            break;
        case ID_PLAN_DENSITE:
            if (plan_montre) {
                // Nodes per square angstrom (per unit of surface in a relative structure).
                const std::string unite = FormaterMessage(drap_rel ? MSG_UNITE_SURFACE_RELATIVE : MSG_UNITE_SURFACE);
                AfficherInformation(hwnd, FormaterMessage(MSG_DENSITE, (double)dens_ret(h, k, l), unite.c_str()).c_str());
            }
            break;
        default:
            break;
    }
}
