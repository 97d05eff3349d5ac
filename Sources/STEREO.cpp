// The stereoscopic view (see STEREO.h).
#include "STEREO.h"

#include <cmath>

#include "DIVERS.h"
#include "VISU2.h"
#include "VISU2_scene.h"

HSURF hdcdroite = nullptr;
HSURF hdcgauche = nullptr;

namespace {

// Menu item of the view.
constexpr int ITEM_STEREO = 1422;

void controles_ecart(int actif) {
    PfActiverFenetre(hwndgap, actif);
    PfActiverFenetre(hwndgapname, actif);
    PfActiverFenetre(hwndgapval, actif);
}

void cocher_item(int coche) {
    if (HMENU_PF menu = PfMenuFenetre(hwnd)) PfCocherMenu(menu, ITEM_STEREO, coche);
}

// One eye: the projection turned by angle about the screen's vertical axis,
// its pixels and depth order, then the background and the scene.
void dessiner_oeil(HSURF oeil, int angle) {
    maj_coord_projec(angle);
    maj_coord_ecran();
    maj_rang();
    PeindreFond(oeil);
    aff_scene(oeil);
}

}  // namespace

void NormalAStereo() {
    CreerDeuxYeux();
    if (hdcdroite == nullptr || hdcgauche == nullptr) {
        // Without room for the two pictures the view stays off.
        DetruireDeuxYeux();
        drap_stereo = 0;
        return;
    }
    controles_ecart(1);
    cocher_item(1);
    AffichageStereo();
}

void StereoANormal() {
    if (!drap_stereo) return;
    controles_ecart(0);
    cocher_item(0);
    DetruireDeuxYeux();
    drap_stereo = 0;
    // The stored projection is that of the left eye.
    drap_chang_vue = 1;
    Affichage(1);
}

void CreerDeuxYeux() {
    DetruireDeuxYeux();
    const int largeur = x2fen1 / 2;
    hdcdroite = PfCreerSurfaceMemoire(largeur, y2fen1);
    hdcgauche = PfCreerSurfaceMemoire(largeur, y2fen1);
    if (hdcdroite) PfRemplir(hdcdroite, 0, 0, largeur, y2fen1, PF_REMPLIR_NOIR);
    if (hdcgauche) PfRemplir(hdcgauche, 0, 0, largeur, y2fen1, PF_REMPLIR_NOIR);
}

void DetruireDeuxYeux() {
    if (hdcdroite) PfDetruireSurface(hdcdroite);
    if (hdcgauche) PfDetruireSurface(hdcgauche);
    hdcdroite = hdcgauche = nullptr;
}

void AffichageStereo() {
    if (hdcdroite == nullptr || hdcgauche == nullptr || drap_saisie == 0) return;
    SousCurseurAttente([] {
        // Every screen mapping of the pass works on the half-width eye picture.
        const std::int32_t largeur = x2fen1;
        x2fen1 = largeur / 2;
        maj_changements(0);
        dessiner_oeil(hdcdroite, EcartOeil);
        dessiner_oeil(hdcgauche, -EcartOeil);
        x2fen1 = largeur;
        drap_chang_vue = 1;
        CollerDeuxYeux();
        ReAffichage();
    });
    MessagesApresDessin();
}

void CollerDeuxYeux() {
    if (hdcmem == nullptr || hdcdroite == nullptr || hdcgauche == nullptr) return;
    int W = 0, H = 0;
    PfTailleSurface(hdcgauche, &W, &H);
    PeindreFond(hdcmem);
    const int ecart = (int)std::floor((1.0 - gappos * 0.0025) * W * 0.5 + 0.5);
    PfCopierBloc(hdcmem, ecart, 0, W, H, hdcgauche, 0, 0, PF_COPIE);
    PfCombinerMinimum(hdcmem, W - ecart, 0, W, H, hdcdroite, 0, 0);
}
