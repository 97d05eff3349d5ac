// Lattice planes and rows on the screen: the scene drawn while a plane or a
// row is shown, the polygon of a section, an atom with its bonds and labels
// in that drawing (see PLAN2.h; the families' drawing uses them too).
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

// Shade of grey of the plane polygon and of the row band.
constexpr int COULEUR_PLAN = 6, TEINTE_PLAN = 14;

}  // namespace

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

// ---------------------------------------------------------------- drawing

void aff_plan_rang(HSURF cible, const std::int32_t* liste, const VueDessin& vue) {
    nb_liai = 0;
    if (type_aff == 'E') indexer_liaisons();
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
        if (i < 1 || i > N) continue;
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
