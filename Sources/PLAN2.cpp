// Lattice planes: commands, section, side test, polygon and the plane and
// row drawing (see PLAN2.h).
#include "PLAN2.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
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
#include "RANGEE.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

// Candidates of a section: at most 12 edges of the block are cut.
constexpr int NB_CANDIDATS = 12;
// Vertices a section can hold in xm, ym, zm (slots 1..10).
constexpr int NB_MAX_SECTION = 10;
// Largest multiplier tried when whole indices are looked for.
constexpr int MULTIPLICATEUR_MAX = 200;
// Two directions closer than this (degrees) are the same for the hull.
constexpr double MEME_DIRECTION = 5e-5;
// Shade of grey of the plane polygon and of the row band.
constexpr int COULEUR_PLAN = 6, TEINTE_PLAN = 14;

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
constexpr int MSG_FAMILLE_TROP_GRANDE = 3400;
constexpr int MSG_INDICES_TROP_GRANDS = 3618;
// The d(hkl) box: the distance between lattice planes, its unit, and why it
// differs from d(hkl).
constexpr int MSG_ESPACEMENT_RETICULAIRE = 3623, MSG_FACTEUR_COMMUN = 3624, MSG_CENTRAGE_F = 3625,
              MSG_CENTRAGE_I = 3626, MSG_CENTRAGE_C = 3627, MSG_CENTRAGE_A = 3628;
constexpr int MSG_UNITE_ANGSTROM = 3621, MSG_UNITE_RELATIVE = 3622;  // the plane through three atoms: its indices exceed the largest

// Section with the block, before the duplicates are taken out.
int candidats_section(int hh, int kk, int ll, int tt, float* x, float* y, float* z) {
    float xmin, ymin, zmin;
    bornes_bloc(&xmin, &ymin, &zmin);
    int n = 0;
    auto garder = [&](float px, float py, float pz, float valeur, float mini) {
        if (valeur >= mini && valeur <= 1.0f && n < NB_CANDIDATS) {
            ++n;
            x[n] = px;
            y[n] = py;
            z[n] = pz;
        }
    };
    const float H = (float)hh, K = (float)kk, L = (float)ll, T = (float)tt;
    if (hh != 0) {
        const float aretes[4][2] = {{1, 1}, {1, zmin}, {ymin, zmin}, {ymin, 1}};
        for (const auto& e : aretes) {
            const float xx = (T - K * e[0] - L * e[1]) / H;
            garder(xx, e[0], e[1], xx, xmin);
        }
    }
    if (kk != 0) {
        const float aretes[4][2] = {{1, 1}, {1, zmin}, {xmin, 1}, {xmin, zmin}};
        for (const auto& e : aretes) {
            const float yy = (T - H * e[0] - L * e[1]) / K;
            garder(e[0], yy, e[1], yy, ymin);
        }
    }
    if (ll != 0) {
        const float aretes[4][2] = {{1, 1}, {xmin, 1}, {1, ymin}, {xmin, ymin}};
        for (const auto& e : aretes) {
            const float zz = (T - K * e[1] - H * e[0]) / L;
            garder(e[0], e[1], zz, zz, zmin);
        }
    }
    return n;
}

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

// Polygon drawn with the plane's grey and a black outline.
void dessiner_polygone(HSURF cible, const PfPoint* points, int n) {
    if (n < 3) return;
    HCRAYON crayon = PfCreerCrayon(PF_RGB(0, 0, 0));
    HCRAYON crayon_avant = PfChoisirCrayon(cible, crayon);
    HBROSSE brosse_avant = PfChoisirBrosse(cible, Palette[COULEUR_PLAN][TEINTE_PLAN]);
    PfPolygone(cible, points, n);
    PfChoisirBrosse(cible, brosse_avant);
    PfChoisirCrayon(cible, crayon_avant);
    PfDetruireObjet(crayon);
}

// One atom of the plane or row drawing: bonds before, disc, labels, bonds after.
void dessiner_atome(HSURF cible, int i, const VueDessin& vue) {
    const satome& at = atom[i];
    const bool eclate = type_aff == 'E';
    if (eclate) liaisons_plan(cible, i, 1, vue.zoom);
    if (moderepresentation == 1) Cercle1(cible, at.xec, at.yec, RayonPixels(i), at.coul);
    else if (moderepresentation == 2) Cercle2(cible, at.xec, at.yec, RayonPixels(i), at.coul);
}

void etiquettes_et_liaisons(HSURF cible, int i, const VueDessin& vue) {
    const satome& at = atom[i];
    const int typ = at.typ;
    if (drap_symb && drap_rel == 0 && typ >= 0 && typ <= NB_MAX_MOTIF && !EstFictif(motif[typ]))
        AfficherSymbole(cible, at.xec, at.yec, typ);
    if (drap_cote) AfficherCote(cible, at.xec, at.yec, i);
    if (type_aff == 'E') liaisons_plan(cible, i, 0, vue.zoom);
}

// The polygon in sommet starts at slot 0 and is closed by a copy of slot 0.
void decaler_polygone() {
    if (nb_sommet < 1) return;
    for (int s = 0; s < nb_sommet; ++s) sommet[s] = sommet[s + 1];
    sommet[nb_sommet] = sommet[0];
}

// The polygon of a section (reduced vertices 1..n) on the target's pixels:
// sommet[0..nb_sommet], convex, closed.
void polygone_section(const float* x, const float* y, const float* z, int n) {
    if (n > NB_MAX_SECTION) n = NB_MAX_SECTION;
    for (int s = 1; s <= n; ++s) {
        float xc, yc, zc, xp, yp, dist;
        res_a_cartesien(x[s], y[s], z[s], &xc, &yc, &zc);
        cartesien_a_proj(xc + dx, yc + dy, zc + dz, &xp, &yp, &dist);
        projection_a_ecran(xp, yp, &sommet[s].x, &sommet[s].y);
    }
    nb_sommet = env_convex_plan(sommet, n);
    decaler_polygone();
}

// Value of the plane function h x + k y + l z at the observer, in the
// atoms' own reduced frame.
float plan_a_l_observateur(int hh, int kk, int ll) {
    float xo, yo, zo;
    cartesien_a_res(xob - dx, yob - dy, zob - dz, &xo, &yo, &zo);
    return hh * xo + kk * yo + ll * zo;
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

// ---------------------------------------------------------------- section

void bornes_bloc(float* xmin, float* ymin, float* zmin) {
    *xmin = nb_mail >= 2 ? -1.0f : 0.0f;
    *ymin = nb_mail >= 3 ? -1.0f : 0.0f;
    *zmin = nb_mail >= 4 ? -1.0f : 0.0f;
}

int intersection_plan_axes(int hh, int kk, int ll, int tt, float* x, float* y, float* z) {
    float cx[NB_CANDIDATS + 1], cy[NB_CANDIDATS + 1], cz[NB_CANDIDATS + 1];
    const int n = candidats_section(hh, kk, ll, tt, cx, cy, cz);
    // A vertex at a corner of the block is found on each of its edges: the
    // later copies are marked and left out, the order kept.
    constexpr float MARQUE = 99.0f;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (cx[i] != MARQUE && cx[i] == cx[j] && cy[i] == cy[j] && cz[i] == cz[j])
                cx[j] = cy[j] = cz[j] = MARQUE;
    int gardes = 0;
    for (int i = 1; i <= n; ++i) {
        if (cx[i] == MARQUE && cy[i] == MARQUE && cz[i] == MARQUE) continue;
        if (gardes == NB_MAX_SECTION) break;
        ++gardes;
        x[gardes] = cx[i];
        y[gardes] = cy[i];
        z[gardes] = cz[i];
    }
    return gardes;
}

int recalc_section_plan() {
    if (!drap_plan) return 1;
    const int n = intersection_plan_axes(h, k, l, t, xm, ym, zm);
    nb_inter_axe = n;
    if (n >= 3) return 1;
    drap_plan = 0;
    drap_coup = 0;
    MenusPlanRangee();
    return 0;
}

// ---------------------------------------------------------------- side of the plane

int calc_pos_plan(int i, int hh, int kk, int ll, int tt) {
    if (sur_le_plan(i, hh, kk, ll, tt)) return 0;
    const satome& at = atom[i];
    const float s = hh * at.xr + kk * at.yr + ll * at.zr - (float)tt;
    // The observer stands at (xob, yob, zob) in the frame of the centred
    // block; back in the atoms' own frame, in reduced coordinates, it goes
    // into the plane equation like them.
    const float o = plan_a_l_observateur(hh, kk, ll) - (float)tt;
    const float produit = s * o;
    if (produit < 0.0f) return -1;
    if (produit > 0.0f) return 1;
    return 0;
}

// ---------------------------------------------------------------- polygon

float thet(float x1, float y1, float x2, float y2) {
    if (x1 == x2) return y2 > y1 ? 90.0f : 270.0f;
    const float a_deg = (float)(std::atan((double)(y2 - y1) / (double)(x2 - x1)) * 180.0 * 0.31830988148145367);
    if (a_deg == 0.0f) return x1 > x2 ? 180.0f : 0.0f;
    if (a_deg < 0.0f) return y2 > y1 ? a_deg + 180.0f : a_deg + 360.0f;
    return x2 < x1 ? a_deg + 180.0f : a_deg;
}

int comp_dist(const PfPoint* tab, int ia, int ib, int ic) {
    auto d2 = [&](int j) {
        const double ddx = (double)tab[j].x - tab[ia].x, ddy = (double)tab[j].y - tab[ia].y;
        return ddx * ddx + ddy * ddy;
    };
    return d2(ic) > d2(ib) ? ic : ib;
}

int env_convex_plan(PfPoint* tab, int nbpoints) {
    if (nbpoints < 1) return 0;
    int depart = 1;
    for (int j = 2; j <= nbpoints; ++j)
        if (tab[j].y < tab[depart].y || (tab[j].y == tab[depart].y && tab[j].x < tab[depart].x)) depart = j;
    const int fin = nbpoints + 1;
    tab[fin] = tab[depart];

    auto angle = [&](int p, int j) {
        return (double)thet((float)tab[p].x, (float)tab[p].y, (float)tab[j].x, (float)tab[j].y);
    };
    double prec = 0.0;
    int choix = depart;
    int p = 1;
    for (;;) {
        const PfPoint e = tab[p];
        tab[p] = tab[choix];
        tab[choix] = e;

        double meilleur = 360.0;
        int suivant = fin;
        bool egalite = false;
        for (int j = p + 1; j <= fin; ++j) {
            const double a_j = angle(p, j);
            if (std::fabs(a_j - meilleur) <= MEME_DIRECTION) {
                suivant = comp_dist(tab, p, suivant, j);
                meilleur = angle(p, suivant);
                egalite = true;
            } else if (std::fabs(a_j - prec) <= MEME_DIRECTION && !egalite) {
                suivant = j;
                meilleur = a_j;
            } else if (prec < a_j && a_j < meilleur) {
                suivant = j;
                meilleur = a_j;
            }
        }
        prec = meilleur;
        // Each step takes one more point: the walk closes after all of them.
        if (suivant == fin || p == nbpoints) break;
        ++p;
        choix = suivant;
    }
    tab[p + 1] = tab[fin];
    return p + 1;
}

// ---------------------------------------------------------------- drawing

void aff_plan_rang(HSURF cible, const std::int32_t* liste, const VueDessin& vue) {
    nb_liai = 0;
    const bool plan = drap_plan != 0;
    const bool rangee = !plan && drap_rang != 0 && liste != nullptr && liste[1] >= 1;
    if (rangee) calc_rangee(liste, &u, &v, &w);

    // Atoms hidden by the cut view for this frame, and the row's atoms.
    static std::int32_t caches[NB_MAX_ATOM + 1];
    static bool sur[NB_MAX_ATOM + 1];
    static PfPoint points_rangee[NB_MAX_ATOM + 2];
    int nb_caches = 0, nb_points = 0;

    const int N = dernier_atome();
    for (int n = N; n >= 1; --n) {
        const int i = rang[n];
        if (i < 1 || i > NB_MAX_ATOM) continue;
        sur[i] = false;
        if (!atome_affiche(i)) continue;
        satome& at = atom[i];
        at.pos_plan = 3;
        if (plan) {
            at.pos_plan = calc_pos_plan(i, h, k, l, t);
            if (drap_coup && at.pos_plan == 1) {
                at.visi = 0;
                caches[++nb_caches] = i;
            }
        } else if (rangee && sur_rangee(liste[1], i, u, v, w)) {
            sur[i] = true;
            ++nb_points;
            points_rangee[nb_points] = {at.xec, at.yec};
        }
    }

    nb_sommet = 0;
    if (plan) {
        polygone_section(xm, ym, zm, nb_inter_axe);
    } else if (rangee && nb_points >= 1) {
        conv_rang(points_rangee, &nb_points);
        for (int s = 1; s <= nb_points; ++s) sommet[s] = points_rangee[s];
        nb_sommet = nb_points;
        decaler_polygone();
    }

    const int passes_plan[3] = {-1, 0, 1};
    const int passe_rangee[1] = {3};
    const int* passes = plan ? passes_plan : passe_rangee;
    const int nb_passes = plan ? 3 : 1;
    bool bande = false;
    for (int p = 0; p < nb_passes; ++p) {
        const int cote = passes[p];
        if (plan && cote == 0 && !drap_coup) dessiner_polygone(cible, sommet, nb_sommet);
        for (int n = N; n >= 1; --n) {
            const int i = rang[n];
            if (!atome_affiche(i) || atom[i].pos_plan != cote) continue;
            dessiner_atome(cible, i, vue);
            if (rangee && sur[i] && !bande) {
                // The band passes under the nearer atoms, over the farthest one.
                bande = true;
                if (!drap_coup) dessiner_polygone(cible, sommet, nb_sommet);
            }
            etiquettes_et_liaisons(cible, i, vue);
        }
    }

    for (int c = 1; c <= nb_caches; ++c) atom[caches[c]].visi = 1;
    AfficherAxes(cible, vue.fond);
}

// ---------------------------------------------------------------- family of planes

void indices_famille(int hh, int kk, int ll, int* H, int* K, int* L) {
    const int g = (int)Pgcd(Pgcd(hh, kk), ll);
    const int m = ReseauCourant().facteur_famille(hh, kk, ll);
    if (g == 0 || m == 0) {
        *H = *K = *L = 0;
        return;
    }
    *H = hh / g * m;
    *K = kk / g * m;
    *L = ll / g * m;
}

int calc_plan_fam(int hh, int kk, int ll) {
    tmin = tmax = 0;
    h_fam = hh;
    k_fam = kk;
    l_fam = ll;
    if (hh == 0 && kk == 0 && ll == 0) return 0;
    // The plane function over the block lies between its values at the
    // corners: the planes that cut the block are among those t.
    float xmin, ymin, zmin;
    bornes_bloc(&xmin, &ymin, &zmin);
    auto etendue = [](int indice, float mini, int* bas, int* haut) {
        const int p = (int)(indice * mini), q = indice;
        *bas += p < q ? p : q;
        *haut += p < q ? q : p;
    };
    int bas = 0, haut = 0;
    etendue(hh, xmin, &bas, &haut);
    etendue(kk, ymin, &bas, &haut);
    etendue(ll, zmin, &bas, &haut);
    int n = 0;
    for (int tt = bas; tt <= haut; ++tt) {
        float x[NB_MAX_SECTION + 1], y[NB_MAX_SECTION + 1], z[NB_MAX_SECTION + 1];
        const int s = intersection_plan_axes(hh, kk, ll, tt, x, y, z);
        if (s < 3) continue;
        ++n;
        if (tt <= -1 && tmin == 0) tmin = tt;
        if (tt >= 1) tmax = tt;
        if (n > NB_MAX_PLANS_FAMILLE) continue;  // counted, not kept
        t_fam[n] = tt;
        nb_inter[n] = s;
        for (int v = 1; v <= s; ++v) {
            xmf[n][v] = x[v];
            ymf[n][v] = y[v];
            zmf[n][v] = z[v];
        }
    }
    return n;
}

int sens_famille() {
    if (nb_plan < 1) return 1;
    const int dernier = nb_plan < NB_MAX_PLANS_FAMILLE ? nb_plan : NB_MAX_PLANS_FAMILLE;
    const float o = plan_a_l_observateur(h_fam, k_fam, l_fam);
    return std::fabs(o - (float)t_fam[dernier]) <= std::fabs(o - (float)t_fam[1]) ? 1 : -1;
}

namespace {

// The planes of the lattice planes of the current (h k l).
int calc_famille_reticulaire() {
    int H, K, L;
    indices_famille(h, k, l, &H, &K, &L);
    return calc_plan_fam(H, K, L);
}

}  // namespace

int montrer_famille() {
    const int n = calc_famille_reticulaire();
    if (n > NB_MAX_PLANS_FAMILLE) {
        AfficherMessage(hwnd, MSG_FAMILLE_TROP_GRANDE, STYLE_REFUS);
        return 0;
    }
    nb_plan = n;
    if (n < 1) return 0;
    drap_plan = 0;
    drap_coup = 0;
    drap_fam_plan = 1;
    Affichage(1);
    return 1;
}

int recalc_famille() {
    if (!drap_fam_plan) return 1;
    const int n = calc_famille_reticulaire();
    if (n >= 1 && n <= NB_MAX_PLANS_FAMILLE) {
        nb_plan = n;
        return 1;
    }
    drap_fam_plan = 0;
    nb_plan = 0;
    AfficherMessage(hwnd, n < 1 ? 3006 : MSG_FAMILLE_TROP_GRANDE, STYLE_REFUS);
    MenusPlanRangee();
    return 0;
}

void aff_fam_plan(HSURF cible, const VueDessin& vue) {
    nb_liai = 0;
    const int nb = nb_plan < NB_MAX_PLANS_FAMILLE ? nb_plan : NB_MAX_PLANS_FAMILLE;
    const int sens = sens_famille();
    // Each atom is drawn once: in the step of the first plane, from the
    // farthest, that it lies behind or on; those in front of every plane in
    // the last step, without a plane.
    static bool dessine[NB_MAX_ATOM + 1];
    const int N = dernier_atome();
    for (int i = 0; i <= N; ++i) dessine[i] = false;

    for (int etape = 1; etape <= nb + 1; ++etape) {
        const int p = etape > nb ? 0 : (sens > 0 ? etape : nb + 1 - etape);
        if (p) {
            for (int n = N; n >= 1; --n) {
                const int i = rang[n];
                if (atome_affiche(i)) atom[i].pos_plan = calc_pos_plan(i, h_fam, k_fam, l_fam, t_fam[p]);
            }
            polygone_section(xmf[p], ymf[p], zmf[p], nb_inter[p]);
        }
        for (int cote = -1; cote <= 0; ++cote) {
            if (p && cote == 0) dessiner_polygone(cible, sommet, nb_sommet);
            for (int n = N; n >= 1; --n) {
                const int i = rang[n];
                if (!atome_affiche(i) || dessine[i]) continue;
                if (p && atom[i].pos_plan != cote) continue;
                dessiner_atome(cible, i, vue);
                etiquettes_et_liaisons(cible, i, vue);
                dessine[i] = true;
            }
        }
    }
    AfficherAxes(cible, vue.fond);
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
    float xmin, ymin, zmin;
    bornes_bloc(&xmin, &ymin, &zmin);
    const double centre = hh * (xmin + 1.0) / 2.0 + kk * (ymin + 1.0) / 2.0 + ll * (zmin + 1.0) / 2.0;
    const int t0 = (int)std::lround(centre);
    // Planes of the family lie one unit of t apart: at most |h| + |k| + |l|
    // + 1 of them meet a cell, twice that the block.
    const int portee = 2 * (std::abs(hh) + std::abs(kk) + std::abs(ll)) + 2;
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
