// Views along a direction of the crystal (module PLAN2, see PLAN2.h): the
// observer is placed on the normal of a plane (by three atoms or by its
// indices) or on a row (by two atoms or by its indices), or straight above
// the cell with the height of every atom written beside it. A view command
// changes only the angles phi and teta (and their bars and labels); the
// shown plane, row or family is left as it was.
//
// Directions are cartesian vectors of the frame of res_a_cartesien: a row
// [u v w] is u a + v b + w c; the normal of (h k l) is the reciprocal vector
// h a* + k b* + l c*.
#include <cmath>
#include <numbers>

#include "CRISTAL_courant.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

using Vecteur = PositionCartesienne;

// Reduced position of atom j minus that of atom i, in cartesian components.
Vecteur ecart(int i, int j) { return MailleCourante().orthogonaliser(PositionAtome(j) - PositionAtome(i)); }

// The views need a structure; without one they do nothing (their items are
// greyed then).
bool structure_montree() { return drap_saisie && nb_mail > 0; }

// The new view is drawn (also after a refusal, which wipes the marks of a
// designation off the window).
void redessiner() {
    calc_param_cartesien();
    drap_chang_vue = 1;
    Affichage(1);
}

void vue_suivant(const Vecteur& d) {
    MiseEnPlaceObservateur((float)d.x, (float)d.y, (float)d.z);
}

}  // namespace

int MiseEnPlaceObservateur(float xpr, float ypr, float zpr) {
    const double x = xpr, y = ypr, z = zpr;
    const double horizontale = std::sqrt(x * x + y * y);
    const double longueur = std::sqrt(x * x + y * y + z * z);
    if (!(longueur > 0.0)) return 0;
    const double degres = 180.0 / std::numbers::pi;
    // Straight up or down, the horizontal angle only turns the picture: it
    // is the one the vertical axis has always been seen with.
    int te = -90;
    if (horizontale > 1e-6 * longueur) te = (int)std::lround(std::atan2(y, x) * degres);
    if (te <= -ANGLE_MAX) te += 360;
    const int ph = (int)std::lround(std::atan2(z, horizontale) * degres);
    teta = te;
    phi = ph;
    PlacerCurseurs();
    return 1;
}

int CalculVecteurProjection(const std::int32_t* liste, float* xpr, float* ypr, float* zpr) {
    const Vecteur A = ecart(liste[2], liste[1]), B = ecart(liste[2], liste[3]);
    const Vecteur N = ProduitVectoriel(A, B);
    *xpr = (float)N.x;
    *ypr = (float)N.y;
    *zpr = (float)N.z;
    // Collinear atoms (up to rounding) have no normal.
    return Norme(N) > 1e-4 * Norme(A) * Norme(B) ? 1 : 0;
}

void normale_plan(int hh, int kk, int ll, float* xpr, float* ypr, float* zpr) {
    const Vecteur n = MailleCourante().normale_plan(hh, kk, ll);
    *xpr = (float)n.x;
    *ypr = (float)n.y;
    *zpr = (float)n.z;
}

void direction_rangee(float uu, float vv, float ww, float* xpr, float* ypr, float* zpr) {
    const Vecteur d = MailleCourante().orthogonaliser({uu, vv, ww});
    *xpr = (float)d.x;
    *ypr = (float)d.y;
    *zpr = (float)d.z;
}

void ProjectionPlanDesignation() {
    if (!structure_montree()) return;
    std::int32_t liste[NB_MAX_IND + 1] = {};
    if (selection_ato(liste, 3) == 3) {
        calc_param_cartesien();
        float x, y, z;
        if (CalculVecteurProjection(liste, &x, &y, &z))
            MiseEnPlaceObservateur(x, y, z);
        else
            AfficherMessage(hwnd, 3001, STYLE_REFUS);
    }
    redessiner();
}

void ProjectionPlanHKL() {
    if (!structure_montree()) return;
    // The indices name the view only: the shown plane keeps its own.
    int hh, kk, ll, tt;
    if (!DemanderIndicesPlan(&hh, &kk, &ll, &tt) || (hh == 0 && kk == 0 && ll == 0)) return;
    float x, y, z;
    normale_plan(hh, kk, ll, &x, &y, &z);
    MiseEnPlaceObservateur(x, y, z);
    redessiner();
}

void ProjectionDroiteDesignation() {
    if (!structure_montree()) return;
    std::int32_t liste[NB_MAX_IND + 1] = {};
    if (selection_ato(liste, 2) == 2) {
        calc_param_cartesien();
        vue_suivant(ecart(liste[2], liste[1]));
    }
    redessiner();
}

void ProjectionDroiteUVW() {
    if (!structure_montree()) return;
    SaisieUVW();
    if (abortflag || (tu == 0 && tv == 0 && tw == 0)) return;
    float x, y, z;
    direction_rangee((float)tu, (float)tv, (float)tw, &x, &y, &z);
    MiseEnPlaceObservateur(x, y, z);
    redessiner();
}

void ProjectionCotee() {
    if (!structure_montree()) return;
    const std::int32_t phi_avant = phi, teta_avant = teta, symb_avant = drap_symb;
    // The block in the middle of the window, whatever shift the picture had.
    const std::int32_t htrans_avant = HTrans, vtrans_avant = VTrans;
    HTrans = VTrans = 0;
    phi = 90;
    teta = 0;
    // The panel shows the angles of the view with heights while it is shown.
    PlacerCurseurs();
    drap_cote = 1;
    drap_symb = 0;
    redessiner();
    drap_cote = 0;
    InfoEtape(2);
    phi = phi_avant;
    teta = teta_avant;
    drap_symb = symb_avant;
    HTrans = htrans_avant;
    VTrans = vtrans_avant;
    PlacerCurseurs();
    redessiner();
}
