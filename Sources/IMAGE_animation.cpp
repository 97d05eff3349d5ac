// The Animation menu (see IMAGE.h): frame geometry, capture with its
// progress window, playback and the delay between frames.
#include <cmath>
#include <cstring>

#include "DIALOG2.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

// Pixels kept around the discs: the ends of the bonds of the skeleton and
// the axis names.
constexpr int MARGE_IMAGE = 16;
// Caption of the progress window.
constexpr int CHAINE_CALCUL = 3260;
// Class of the progress window: its procedure paints the bar again.
constexpr const char* CLASSE_CALCUL = "Calcul Window";
constexpr PfCouleur BLEU = PF_RGB(0, 0, 255);

// The frames of the running animation.
HSURF images[NB_MAX_IMAGES] = {};
int nb_images_prises = 0;
// Start angles of the animation and its step in whole degrees.
std::int32_t phi_depart = 0, teta_depart = 0;
int pas = 0;

// The progress window and how far the capture is.
HFEN Calcul = nullptr;
int images_faites = 0, images_total = 1;

// Where the drawing window's region starts in the bitmap.
int region_x() { return OrigineVueX(); }
int region_y() { return OrigineVueY(); }

int angle_borne(long long a) {
    a %= 360;
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return (int)a;
}

// The turning angles set to those of frame j.
void angles_de_l_image(int j) {
    if (drap_animvert) phi = angle_borne((long long)phi_depart + (long long)j * pas);
    if (drap_animhoriz) teta = angle_borne((long long)teta_depart + (long long)j * pas);
    PlacerCurseurs();
}

void montrer_image(int j) {
    if (j < 0 || j >= nb_images_prises || images[j] == nullptr || !PfFenetreExiste(hwnddraw)) return;
    HSURF fenetre = PfSurfaceFenetre(hwnddraw);
    if (fenetre == nullptr) return;
    PfCopierBloc(fenetre, xOrigine - region_x(), yOrigine - region_y(), tailleX, tailleY, images[j], 0, 0,
                 PF_COPIE);
    PfLibererSurface(hwnddraw, fenetre);
}

// The frame, the bar and the percentage of the progress window.
void dessiner_progression(HSURF s) {
    int W = 0, H = 0;
    PfTailleClient(Calcul, &W, &H);
    PfRemplir(s, 0, 0, W, H, PF_REMPLIR_BLANC);
    HBROSSE bleu = PfCreerBrosse(BLEU);
    HCRAYON crayon = PfCreerCrayon(BLEU);
    PfCadre(s, 10, 8, W - 10, H - 25, bleu);
    const int pas_barre = (W - 20) / (images_total > 0 ? images_total : 1);
    if (images_faites > 0) {
        HBROSSE brosse_prec = PfChoisirBrosse(s, bleu);
        HCRAYON crayon_prec = PfChoisirCrayon(s, crayon);
        PfRectangle(s, 10, 8, 10 + pas_barre * images_faites, H - 25);
        PfChoisirBrosse(s, brosse_prec);
        PfChoisirCrayon(s, crayon_prec);
    }
    char texte[16];
    const int n = FormaterTexte(texte, sizeof texte, "%d  %%", images_faites * 100 / images_total);
    PfFondTransparent(s, 1);
    const PfCouleur avant = PfCouleurTexte(s, PF_RGB(0, 0, 0));
    PfTexte(s, (W - 15) / 2, H - 20, texte, n);
    PfCouleurTexte(s, avant);
    PfDetruireObjet(bleu);
    PfDetruireObjet(crayon);
}

void montrer_progression() {
    if (Calcul == nullptr || !PfFenetreExiste(Calcul)) return;
    if (HSURF s = PfSurfaceFenetre(Calcul)) {
        dessiner_progression(s);
        PfLibererSurface(Calcul, s);
    }
}

long CalculProc(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    if (message == PF_PEINTURE) {
        HSURF s = PfDebutPeinture(fen);
        if (s && fen == Calcul) dessiner_progression(s);
        PfFinPeinture(fen, s);
        return 0;
    }
    return PfProcParDefaut(fen, message, wParam, lParam);
}

void fermer_calcul() {
    if (Calcul && PfFenetreExiste(Calcul)) PfDetruireFenetre(Calcul);
    Calcul = nullptr;
}

// The drawing window in the background colour, where the frames play.
void fond_de_fenetre() {
    if (!PfFenetreExiste(hwnddraw)) return;
    HSURF s = PfSurfaceFenetre(hwnddraw);
    if (s == nullptr) return;
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    if (couleurdufond < 0 || couleurdufond > 7) {
        PfRemplir(s, 0, 0, l, h, PF_REMPLIR_BLANC);
    } else {
        PfChoisirPalette(s, CurPal);
        HBROSSE brosse_prec = PfChoisirBrosse(s, Palette[couleurdufond][0]);
        HCRAYON crayon_prec = PfChoisirCrayon(s, PfCrayonNul());
        PfRectangle(s, 0, 0, l + 1, h + 1);
        PfChoisirBrosse(s, brosse_prec);
        PfChoisirCrayon(s, crayon_prec);
    }
    PfLibererSurface(hwnddraw, s);
}

// Plays the captured frames until a left click or a key; `suivante` gives
// the frame after the one shown.
template <typename Suivante>
void jouer(Suivante suivante) {
    int j = 0;
    bool encore = true;
    PfEntree souris{};
    bool position = false;
    while (encore && PfFenetreExiste(hwnddraw)) {
        PfEntree e;
        const PfGenreEntree genre = PfLireEntree(hwnd, &e);
        // The step under way still completes.
        if (genre == PF_ENTREE_CLIC_GAUCHE || genre == PF_ENTREE_TOUCHE) encore = false;
        if (genre == PF_ENTREE_CLIC_GAUCHE || genre == PF_ENTREE_CLIC_DROIT || genre == PF_ENTREE_SOURIS) {
            souris = e;
            position = true;
        }
        montrer_image(j);
        j = suivante(j);
        // The panel shows the angle of the frame that comes next.
        angles_de_l_image(j);
        Temporise(position ? &souris : nullptr);
    }
    LibererImages();
    // The bitmap still holds the last frame captured, not the angles the
    // panel shows: the picture is drawn again at those angles.
    drap_chang_vue = 1;
    Affichage(1);
}

}  // namespace

// ---------------------------------------------------------------- geometry

void CalculBitMap() {
    int l = x2fen1 / 2, h = y2fen1 / 2;
    if (hwnddraw && PfFenetreExiste(hwnddraw)) PfTailleClient(hwnddraw, &l, &h);
    int x1 = region_x(), y1 = region_y(), x2 = x1 + l, y2 = y1 + h;
    if (!drap_stereo && atom != nullptr) {
        // The farthest reach of the picture from the centre of the block,
        // which is the centre of every turn.
        double portee = 0.0;
        const int n = dernier_atome();
        for (int i = 1; i <= n; ++i) {
            const satome& at = atom[i];
            if (at.samaille > nb_mail) continue;
            const double d = std::sqrt((double)at.xc * at.xc + (double)at.yc * at.yc + (double)at.zc * at.zc) *
                             projec_sur_cartesien * cte;
            const double r = d + (at.visi == 1 ? RayonPixels(i) : 0);
            if (r > portee) portee = r;
        }
        // The axis names, beyond the ends of the three edges from the origin.
        const float D1 = diam[1];
        for (int axe = 0; axe < 3; ++axe) {
            const float o = 1.25f * D1 / (axe == 0 ? a : axe == 1 ? b : c);
            float xc, yc, zc;
            res_a_cartesien(axe == 0 ? 1.0f + o : 0.0f, axe == 1 ? 1.0f + o : 0.0f, axe == 2 ? 1.0f + o : 0.0f,
                            &xc, &yc, &zc);
            xc += dx, yc += dy, zc += dz;
            const double d = std::sqrt((double)xc * xc + (double)yc * yc + (double)zc * zc) * cte;
            if (std::isfinite(d) && d > portee) portee = d;
        }
        if (!std::isfinite(portee) || portee > 1.0e6) portee = 1.0e6;
        std::int32_t cx = 0, cy = 0;
        projection_a_ecran(0.0f, 0.0f, &cx, &cy);
        const int demi = (int)std::ceil(portee) + MARGE_IMAGE;
        if (cx - demi > x1) x1 = cx - demi;
        if (cy - demi > y1) y1 = cy - demi;
        if (cx + demi + 1 < x2) x2 = cx + demi + 1;
        if (cy + demi + 1 < y2) y2 = cy + demi + 1;
    }
    if (x2 <= x1) x2 = x1 + 1;
    if (y2 <= y1) y2 = y1 + 1;
    xOrigine = x1;
    yOrigine = y1;
    tailleX = x2 - x1;
    tailleY = y2 - y1;
}

int NombreMaxImages() {
    const long long octets = PfOctetsSurface(tailleX, tailleY);
    if (octets <= 0) return NB_MAX_IMAGES;
    const long long n = MEMOIRE_IMAGES / octets;
    return n < NB_MAX_IMAGES ? (int)n : NB_MAX_IMAGES;
}

// ---------------------------------------------------------------- commands

void DoAnimeChoice(PfParam wParam) {
    if (drap_saisie == 0) return;
    const int id = PF_BAS(wParam);
    if (id == 1801) {
        ConfigureAnimation();
        return;
    }
    if (id != 1802 && id != 1803) return;
    SousCurseurAttente(id == 1802 ? Rotation : Oscillation);
}

void ConfigureAnimation() { PfDialogueModal("SAISIEPARAMETRES", hwnd, SaisieParametresDlgProc, 0); }

void CreeFenCalcul() {
    fermer_calcul();
    PfEnregistrerClasse(CLASSE_CALCUL, CalculProc, 0, nullptr);
    char titre[TAILLE_BUFF];
    PfChargerChaine(CHAINE_CALCUL, titre, sizeof titre);
    Calcul = PfCreerFenetre(CLASSE_CALCUL, titre, PF_STYLE_POPUP | PF_STYLE_TITRE | PF_STYLE_VISIBLE, longe / 4,
                            hauteur - 120, longe / 2, 70, hwnddraw, 0, 0);
    montrer_progression();
}

int CaptureImages() {
    LibererImages();
    if (nbimages < 1 || !VerifierNombreImages(nbimages)) return 0;
    const int n = nbimages < NB_MAX_IMAGES ? nbimages : NB_MAX_IMAGES;
    images_faites = 0;
    images_total = n;
    CreeFenCalcul();
    pas = anglerotation / n;
    phi_depart = phi;
    teta_depart = teta;
    for (int i = 0; i < n; ++i) {
        // A frame that cannot be made shows nothing when its turn comes.
        images[i] = PfCreerSurfaceMemoire(tailleX, tailleY);
        nb_images_prises = i + 1;
        Affichage(1);
        if (images[i] && hdcmem) PfCopierBloc(images[i], 0, 0, tailleX, tailleY, hdcmem, xOrigine, yOrigine, PF_COPIE);
        montrer_image(i);
        images_faites = i + 1;
        montrer_progression();
        angles_de_l_image(i + 1);
        drap_chang_vue = 1;
    }
    fermer_calcul();
    // The progress window took the keyboard: it goes back to the drawing
    // window, so that a key stops the playback as a click does.
    if (hwnddraw && PfFenetreExiste(hwnddraw)) PfDonnerFocus(hwnddraw);
    fond_de_fenetre();
    phi = phi_depart;
    teta = teta_depart;
    PlacerCurseurs();
    return n;
}

void LibererImages() {
    for (HSURF& s : images) {
        if (s) PfDetruireSurface(s);
        s = nullptr;
    }
    nb_images_prises = 0;
}

void Rotation() {
    const int n = CaptureImages();
    if (n == 0) return;
    jouer([n](int j) { return j + 1 < n ? j + 1 : 0; });
}

void Oscillation() {
    const int n = CaptureImages();
    if (n == 0) return;
    int sens = 1;
    jouer([n, &sens](int j) {
        if (n == 1) return 0;
        if (sens > 0 && j == n - 1) sens = -1;
        else if (sens < 0 && j == 0) sens = 1;
        return j + sens;
    });
}

// ---------------------------------------------------------------- delay

void Temporise(const PfEntree* msg) {
    if (msg == nullptr) return;
    const int CentreX = longe / 2, CentreY = hauteur / 2;
    const int Borne = CentreY / 10;
    for (int k = 1; k <= Borne; ++k) {
        const int d = 10 * k;
        if (msg->x >= CentreX - d && msg->x < CentreX + d && msg->y >= CentreY - d && msg->y < CentreY + d) {
            MakeTempo(10 * (Borne - k + 1));
            return;
        }
    }
}

void MakeTempo(int Msec) { PfDormir(Msec); }
