// Families of lattice planes: their planes in the block of displayed
// cells, the order they are drawn in and their drawing (see PLAN2.h).
#include "PLAN2.h"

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

constexpr int MSG_FAMILLE_TROP_GRANDE = 3400;

}  // namespace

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
    float xmin, ymin, zmin, xmax, ymax, zmax;
    bornes_bloc(&xmin, &ymin, &zmin, &xmax, &ymax, &zmax);
    auto etendue = [](int indice, float mini, float maxi, int* bas, int* haut) {
        const int p = (int)(indice * mini), q = (int)(indice * maxi);
        *bas += p < q ? p : q;
        *haut += p < q ? q : p;
    };
    int bas = 0, haut = 0;
    etendue(hh, xmin, xmax, &bas, &haut);
    etendue(kk, ymin, ymax, &bas, &haut);
    etendue(ll, zmin, zmax, &bas, &haut);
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
    if (type_aff == 'E') indexer_liaisons();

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
