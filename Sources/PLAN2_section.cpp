// Lattice planes: the section of a plane with the block of displayed cells,
// the side of the plane an atom lies on, and the convex polygon of points on
// the screen (see PLAN2.h).
#include "PLAN2.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BLOC.h"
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

// Candidates of a section: at most 12 edges of the block are cut.
constexpr int NB_CANDIDATS = 12;
// Two directions closer than this (degrees) are the same for the hull.
constexpr double MEME_DIRECTION = 5e-5;

// Section with the block, before the duplicates are taken out.
int candidats_section(int hh, int kk, int ll, int tt, float* x, float* y, float* z) {
    float xmin, ymin, zmin, xmax, ymax, zmax;
    bornes_bloc(&xmin, &ymin, &zmin, &xmax, &ymax, &zmax);
    int n = 0;
    auto garder = [&](float px, float py, float pz, float valeur, float mini, float maxi) {
        if (valeur >= mini && valeur <= maxi && n < NB_CANDIDATS) {
            ++n;
            x[n] = px;
            y[n] = py;
            z[n] = pz;
        }
    };
    const float H = (float)hh, K = (float)kk, L = (float)ll, T = (float)tt;
    if (hh != 0) {
        const float aretes[4][2] = {{ymax, zmax}, {ymax, zmin}, {ymin, zmin}, {ymin, zmax}};
        for (const auto& e : aretes) {
            const float xx = (T - K * e[0] - L * e[1]) / H;
            garder(xx, e[0], e[1], xx, xmin, xmax);
        }
    }
    if (kk != 0) {
        const float aretes[4][2] = {{xmax, zmax}, {xmax, zmin}, {xmin, zmax}, {xmin, zmin}};
        for (const auto& e : aretes) {
            const float yy = (T - H * e[0] - L * e[1]) / K;
            garder(e[0], yy, e[1], yy, ymin, ymax);
        }
    }
    if (ll != 0) {
        const float aretes[4][2] = {{xmax, ymax}, {xmin, ymax}, {xmax, ymin}, {xmin, ymin}};
        for (const auto& e : aretes) {
            const float zz = (T - K * e[1] - H * e[0]) / L;
            garder(e[0], e[1], zz, zz, zmin, zmax);
        }
    }
    return n;
}

}  // namespace

// Value of the plane function h x + k y + l z at the observer, in the
// atoms' own reduced frame.
float plan_a_l_observateur(int hh, int kk, int ll) {
    float xo, yo, zo;
    cartesien_a_res(xob - dx, yob - dy, zob - dz, &xo, &yo, &zo);
    return hh * xo + kk * yo + ll * zo;
}

// ---------------------------------------------------------------- section

void bornes_bloc(float* xmin, float* ymin, float* zmin, float* xmax, float* ymax, float* zmax) {
    int bas[3], haut[3];
    BornesAffichees(bas, haut);
    *xmin = (float)bas[0];
    *ymin = (float)bas[1];
    *zmin = (float)bas[2];
    *xmax = (float)haut[0];
    *ymax = (float)haut[1];
    *zmax = (float)haut[2];
}

void bornes_bloc(float* xmin, float* ymin, float* zmin) {
    float xmax, ymax, zmax;
    bornes_bloc(xmin, ymin, zmin, &xmax, &ymax, &zmax);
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
