// Colour model and drawing primitives (see IMAGE.h).
#include "IMAGE.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BLOC.h"
#include "TEXTE.h"
#include "VISU2.h"

namespace {

struct Rvb { int r, g, b; };

// Base colour of each code, entry = code.
constexpr Rvb BASE[8] = {
    {50, 50, 255},   // 0 "Bleue"
    {50, 180, 50},   // 1 "Vert"
    {50, 255, 50},   // 2 "Vert_Clair"
    {255, 0, 0},     // 3 "Rouge"
    {255, 128, 0},   // 4 "Orange"
    {255, 128, 255}, // 5 "Rose"
    {190, 190, 190}, // 6 "Gris"
    {0, 0, 0},       // 7 "Noir"
};
// What one shade takes off each component.
constexpr Rvb PAS[8] = {
    {1, 1, 5}, {1, 4, 1}, {1, 4, 1}, {5, 0, 0},
    {5, 3, 0}, {5, 3, 5}, {4, 4, 4}, {4, 4, 4},
};
// The shades of "Noir" start from this grey instead of its black base.
constexpr Rvb DEPART_NOIR = {128, 128, 128};

// Puts back the pen and brush that a drawing found in the target, and
// deletes the pen it made.
struct ObjetsChoisis {
    HSURF cible;
    HCRAYON crayon_prec;
    HBROSSE brosse_prec;
};

ObjetsChoisis choisir(HSURF cible, HCRAYON crayon, HBROSSE brosse) {
    ObjetsChoisis o;
    o.cible = cible;
    o.crayon_prec = PfChoisirCrayon(cible, crayon);
    o.brosse_prec = PfChoisirBrosse(cible, brosse);
    return o;
}

void retablir(const ObjetsChoisis& o) {
    PfChoisirCrayon(o.cible, o.crayon_prec);
    PfChoisirBrosse(o.cible, o.brosse_prec);
}

// Colour code of a bond as drawn: 11 is drawn as 5 ("Rose"); anything else
// outside 0..7 has no brush and draws as "Noir" so that no table is read
// outside its bounds.
int code_trace(int coul) {
    if (coul == 11) return 5;
    if (coul < 0 || coul > 7) return 7;
    return coul;
}

bool code_valide(int c) { return c >= 0 && c <= 7; }

// The cosine and sine of the 21 band angles (i * pi / 40, i = 0 ... 20), in
// float as the bands have always been placed, computed once at run time.
struct AnglesBandes {
    float cosinus[21], sinus[21];
    AnglesBandes() {
        volatile float pi = 3.1415927f;  // kept out of constant folding: the library's own cosf and sinf
        for (int i = 0; i <= 20; ++i) {
            const float angle = (float)i * pi * 0.025f;
            cosinus[i] = std::cos(angle);
            sinus[i] = std::sin(angle);
        }
    }
};
const AnglesBandes& angles_bandes() {
    static const AnglesBandes a;
    return a;
}

// The four corners of a band of half-width w that reaches e beyond both end
// points of the segment (x1, y1)-(x2, y2), whose direction is given by the
// signs sx, sy and the cosines cx, cy (see liaison).
void coins_bande(PfPoint coins[4], int x1, int y1, int x2, int y2, int sx, int sy,
                 float cx, float cy, int w, int e) {
    const float P = (float)(sx * e) * cx;
    const float Q = (float)(sy * e) * cy;
    const int U = BornerPixel((float)(sx * w) * cy);
    const int V = BornerPixel((float)(sy * w) * cx);
    const int xa = BornerPixel((float)x2 - P), ya = BornerPixel((float)y2 + Q);
    const int xb = BornerPixel((float)x1 + P), yb = BornerPixel((float)y1 - Q);
    coins[0] = {xa + U, ya + V};
    coins[1] = {xa - U, ya - V};
    coins[2] = {xb - U, yb - V};
    coins[3] = {xb + U, yb + V};
}

// The atom stamps (below) hold the palette's colours.
void vider_tampons();

// The outline and highlight pen of each colour, made with the brushes.
HCRAYON g_contours[8] = {};

// The outline pen of colour c; *a_detruire is set when it was made for
// this drawing only (no brushes made yet).
HCRAYON crayon_contour(int c, HCRAYON* a_detruire) {
    *a_detruire = nullptr;
    if (g_contours[c] != nullptr) return g_contours[c];
    *a_detruire = PfCreerCrayon(PF_INDEX_PALETTE(EntreeContour(c)));
    return *a_detruire;
}

}  // namespace

// ---------------------------------------------------------------- palette and brushes

void CreationPalette() {
    LogPal = static_cast<PfCouleur*>(std::calloc(256, sizeof(PfCouleur)));
    if (LogPal == nullptr) return;
    for (int c = 0; c < 8; ++c) LogPal[c] = PF_RGB(BASE[c].r, BASE[c].g, BASE[c].b);
    // Entries 8 to 255 stay black until InitPalette.
    CurPal = PfCreerPalette(LogPal);
    std::free(LogPal);
    LogPal = nullptr;
}

void InitPalette() {
    if (CurPal == nullptr) return;
    vider_tampons();  // their colours are those of the old entries
    for (int c = 0; c < 8; ++c) {
        PfCouleur e = 0;
        PfLirePalette(CurPal, c, 1, &e);
        int r = PF_ROUGE(e), g = PF_VERT(e), b = PF_BLEU(e);
        if (c == 7) { r = DEPART_NOIR.r; g = DEPART_NOIR.g; b = DEPART_NOIR.b; }
        // 28 entries: the 28th coincides with shade 1 of the next colour,
        // which overwrites it (that of "Noir", entry 224, is not used).
        PfCouleur teintes[28];
        for (int j = 0; j < 28; ++j) {
            r -= PAS[c].r; g -= PAS[c].g; b -= PAS[c].b;
            teintes[j] = PF_RGB(r, g, b);
        }
        PfEcrirePalette(CurPal, EntreeTeinte(c, 1), 28, teintes);
    }
}

void InitBrushs() {
    for (int c = 0; c < 8; ++c) {
        Palette[c][0] = PfCreerBrosse(PF_INDEX_PALETTE(c));
        for (int j = 1; j <= 27; ++j) Palette[c][j] = PfCreerBrosse(PF_INDEX_PALETTE(EntreeTeinte(c, j)));
        if (g_contours[c] == nullptr) g_contours[c] = PfCreerCrayon(PF_INDEX_PALETTE(EntreeContour(c)));
    }
}

void DetruirePalette() {
    vider_tampons();
    for (HCRAYON& crayon : g_contours) {
        if (crayon != nullptr) PfDetruireObjet(crayon);
        crayon = nullptr;
    }
    for (int c = 0; c < 8; ++c)
        for (int j = 0; j < 32; ++j)
            if (Palette[c][j] != nullptr) {
                PfDetruireObjet(Palette[c][j]);
                Palette[c][j] = nullptr;
            }
    if (CurPal != nullptr) {
        PfDetruireObjet(CurPal);
        CurPal = nullptr;
    }
}

// ---------------------------------------------------------------- atoms

namespace {

// The highlight arcs of the normal rendering, as offsets from the centre:
// arc i has radius r[i] and runs from the radial through (x + r, y + dy[i])
// to the radial through (x + dx[i], y - r). The centre enters only through
// the truncations of y - off and x + off (towards zero, and rounded at the
// centre's magnitude), so they are computed for each centre.
struct Reflet {
    int r[13], dy[13], dx[13];
};

void calc_reflet(int x, int y, int rayon, Reflet& f) {
    for (int i = 1; i <= 13; ++i) {
        const int r = BornerPixel(rayon * (1.0 - 0.04 * i));
        const double off = 0.07 * i * r;
        f.r[i - 1] = r;
        f.dy[i - 1] = BornerPixel(y - off) - y;
        f.dx[i - 1] = BornerPixel(x + off) - x;
    }
}

bool meme_reflet(const Reflet& f, const Reflet& g) {
    return std::memcmp(&f, &g, sizeof f) == 0;
}

void trace_cercle1(HSURF cible, int x, int y, int rayon, int color, const Reflet& f) {
    HCRAYON temporaire;
    HCRAYON crayon = crayon_contour(color, &temporaire);
    const ObjetsChoisis o = choisir(cible, crayon, Palette[color][17]);
    PfEllipse(cible, x - rayon, y - rayon, x + rayon, y + rayon);
    // Highlight: 13 arcs of shrinking radius (0.96 to 0.48 of the disc) in
    // the upper-right quarter, each spanning atan(0.07 i) to 90 degrees minus
    // that, so that they close in on the 45-degree direction.
    for (int i = 0; i < 13; ++i) {
        const int r = f.r[i];
        PfArc(cible, x - r, y - r, x + r, y + r, x + r, y + f.dy[i], x + f.dx[i], y - r);
    }
    retablir(o);
    if (temporaire != nullptr) PfDetruireObjet(temporaire);
}

void trace_cercle2(HSURF cible, int x, int y, int rayon, int color) {
    const int dernier = (color == 7) ? 1 : 0;  // the base of "Noir" is pure black
    const ObjetsChoisis o = choisir(cible, PfCrayonNul(), Palette[color][27]);
    for (int i = 27; i >= dernier; --i) {
        const int r = ((i + 1) * rayon) / 28;
        PfChoisirBrosse(cible, Palette[color][i]);
        PfEllipse(cible, x - r, y - r, x + r, y + r);
    }
    retablir(o);
}

// ---------------------------------------------------------------- stamps
// On a bitmap, an atom of a given rendering, colour and radius (and, in the
// normal rendering, the same highlight offsets) is drawn once by the code
// above onto a transparent stamp and then copied through it: the pixels are
// those the discs and arcs would write in place, each written once. Stamps
// live with the palette whose colours they hold.
constexpr int RAYON_MAX_TAMPON = 160;  // larger spheres are drawn in place
constexpr int MAX_TAMPONS = 64;

struct Tampon {
    int mode = 0, color = 0, rayon = 0;
    Reflet reflet{};
    HSURF surface = nullptr;
    unsigned long usage = 0;  // last use, for replacing the oldest
};
Tampon g_tampons[MAX_TAMPONS];
int g_nb_tampons = 0;
unsigned long g_horloge = 0;

void vider_tampons() {
    for (int k = 0; k < g_nb_tampons; ++k) PfDetruireSurface(g_tampons[k].surface);
    g_nb_tampons = 0;
}

const Tampon* tampon(int mode, int color, int rayon, const Reflet& f) {
    ++g_horloge;
    for (int k = 0; k < g_nb_tampons; ++k) {
        Tampon& t = g_tampons[k];
        if (t.mode == mode && t.color == color && t.rayon == rayon && (mode != 1 || meme_reflet(t.reflet, f))) {
            t.usage = g_horloge;
            return &t;
        }
    }
    int k = g_nb_tampons;
    if (k == MAX_TAMPONS) {
        k = 0;
        for (int j = 1; j < MAX_TAMPONS; ++j)
            if (g_tampons[j].usage < g_tampons[k].usage) k = j;
        PfDetruireSurface(g_tampons[k].surface);
        g_tampons[k].surface = nullptr;
    }
    const int cote = 2 * rayon + 2, centre = rayon + 1;
    HSURF surface = PfCreerSurfaceTransparente(cote, cote);
    if (surface == nullptr) return nullptr;
    PfChoisirPalette(surface, CurPal);
    if (mode == 1) trace_cercle1(surface, centre, centre, rayon, color, f);
    else trace_cercle2(surface, centre, centre, rayon, color);
    Tampon& t = g_tampons[k];
    t.mode = mode;
    t.color = color;
    t.rayon = rayon;
    t.reflet = f;
    t.surface = surface;
    t.usage = g_horloge;
    if (k == g_nb_tampons) ++g_nb_tampons;
    return &t;
}

// An atom by a stamp when the target is a bitmap with the palette CurPal;
// false when it must be drawn in place.
bool par_tampon(HSURF cible, int x, int y, int rayon, int color, int mode, const Reflet& f) {
    if (rayon <= 0 || rayon > RAYON_MAX_TAMPON || CurPal == nullptr || !PfSurfaceEnPixels(cible)) return false;
    const HPALETTE choisie = PfChoisirPalette(cible, CurPal);
    if (choisie != CurPal) {
        PfChoisirPalette(cible, choisie);
        return false;
    }
    const Tampon* t = tampon(mode, color, rayon, f);
    if (t == nullptr) return false;
    const int cote = 2 * rayon + 2;
    PfCopierBloc(cible, x - rayon - 1, y - rayon - 1, cote, cote, t->surface, 0, 0, PF_SUPERPOSER);
    return true;
}

}  // namespace

void Cercle1(HSURF hdcmem, int x, int y, int rayon, int color) {
    if (!code_valide(color)) return;
    Reflet f;
    calc_reflet(x, y, rayon, f);
    if (!par_tampon(hdcmem, x, y, rayon, color, 1, f)) trace_cercle1(hdcmem, x, y, rayon, color, f);
}

void Cercle2(HSURF hdcmem, int x, int y, int rayon, int color) {
    if (!code_valide(color)) return;
    const Reflet aucun{};
    if (!par_tampon(hdcmem, x, y, rayon, color, 2, aucun)) trace_cercle2(hdcmem, x, y, rayon, color);
}

// ---------------------------------------------------------------- bonds

void pointsextremes(int i1, int i2, int type, int* x1, int* y1, int* x2, int* y2, int* l) {
    // A the farther atom, B the nearer.
    const satome& A = (atom[i2].dist > atom[i1].dist) ? atom[i2] : atom[i1];
    const satome& B = (atom[i2].dist > atom[i1].dist) ? atom[i1] : atom[i2];
    const double dxp = (double)B.xp - A.xp, dyp = (double)B.yp - A.yp;
    const double ddist = (double)B.dist - A.dist;
    const float L2 = (float)std::sqrt(dxp * dxp + dyp * dyp);        // length in the projection plane
    const float L3 = (float)std::sqrt((double)L2 * L2 + ddist * ddist); // length in space
    const float denominateur = L2 * L3;
    const double rayon = diam[type];
    double facteur;
    if (denominateur == 0.0f) {
        facteur = rayon;
        *l = 0;
    } else {
        // Half the drawn radius in pixels times L2 / L3, the cosine of the slope.
        const double cosinus = (double)L2 * L2 / denominateur;
        facteur = 0.5 * cte * rayon * cosinus;
        *l = BornerPixel(std::floor(*l * cosinus + 0.5));
    }
    const double ex = (double)B.xec - A.xec, ey = (double)B.yec - A.yec;
    double ecart = 0.0;
    if (facteur != 0.0 && (ex != 0.0 || ey != 0.0)) ecart = facteur / std::sqrt(ex * ex + ey * ey);
    *x1 = BornerPixel(std::floor(A.xec + ecart * ex + 0.5));
    *y1 = BornerPixel(std::floor(A.yec + ecart * ey + 0.5));
    // A vertical or horizontal bond ends short of B's centre by the radius
    // (in projection units, as the drawing always did); B covers the end.
    const int court = BornerPixel(std::floor(rayon + 0.5));
    *y2 = (A.xec == B.xec) ? B.yec - court : B.yec;
    *x2 = (A.yec == B.yec) ? B.xec - court : B.xec;
}

void liaison(HSURF hdcmem, int i1, int i2, int type, int larg, int coul) {
    coul = code_trace(coul);
    // Width: the zoom times a thirtieth of a third of the smallest cell edge,
    // at least 16 pixels.
    int l0 = BornerPixel((float)larg * CoefLargLiai * 0.033333335f);
    if (l0 < 16) l0 = 16;
    int l = l0;
    int x1, y1, x2, y2;
    if (moderepresentation == 3) {
        x1 = atom[i1].xec; y1 = atom[i1].yec;
        x2 = atom[i2].xec; y2 = atom[i2].yec;
    } else {
        pointsextremes(i1, i2, type, &x1, &y1, &x2, &y2, &l);
    }
    const int sx = (x1 > x2) ? 1 : -1;
    const int sy = (y1 < y2) ? 1 : -1;
    const double ddx = (double)x2 - x1, ddy = (double)y2 - y1;
    const float longueur = (float)std::sqrt(ddx * ddx + ddy * ddy);
    float cx, cy;
    if (longueur == 0.0f) { cx = 0.0f; cy = 1.0f; }
    else { cx = (float)std::fabs(ddx) / longueur; cy = (float)std::fabs(ddy) / longueur; }

    if (moderepresentation == 2) {
        // 21 bands, narrower, longer and lighter one after the other (shade
        // 27 to shade 7): a cylinder with rounded ends.
        PfPoint bandes[4 * 21];
        HBROSSE brosses[21];
        const AnglesBandes& angles = angles_bandes();
        for (int i = 0; i <= 20; ++i) {
            const int w = BornerPixel(x1 + angles.cosinus[i] * (float)(l0 / 4)) - x1;
            const int e = BornerPixel(y1 + angles.sinus[i] * (float)(l / 4)) - y1;
            coins_bande(bandes + 4 * i, x1, y1, x2, y2, sx, sy, cx, cy, w, e);
            brosses[i] = Palette[coul][27 - i];
        }
        PfBandes(hdcmem, bandes, brosses, 21);
    } else {
        PfPoint coins[4];
        coins_bande(coins, x1, y1, x2, y2, sx, sy, cx, cy, l0 / 4, 0);
        const ObjetsChoisis o = choisir(hdcmem, PfCrayonNul(), Palette[coul][6]);
        PfPolygone(hdcmem, coins, 4);
        HCRAYON temporaire;
        PfChoisirCrayon(hdcmem, crayon_contour(coul, &temporaire));
        PfDeplacerA(hdcmem, coins[0].x, coins[0].y);
        PfLigneVers(hdcmem, coins[3].x, coins[3].y);
        PfDeplacerA(hdcmem, coins[1].x, coins[1].y);
        PfLigneVers(hdcmem, coins[2].x, coins[2].y);
        retablir(o);
        if (temporaire != nullptr) PfDetruireObjet(temporaire);
    }
}

// ---------------------------------------------------------------- labels

int DecalageTexte(HSURF cible, int pixels) {
    const int ecran = PfHauteurTexte(nullptr);
    const int ici = PfHauteurTexte(cible);
    if (ecran <= 0 || ici == ecran) return pixels;
    return (int)std::lround((double)pixels * ici / ecran);
}

void AfficherSymbole(HSURF hdcmem, int x, int y, int indice) {
    switch (motif[indice].coul) {
        case 0: case 1: case 2: case 7: PfCouleurTexte(hdcmem, PF_RGB(255, 0, 0)); break;
        case 3: PfCouleurTexte(hdcmem, PF_RGB(0, 0, 255)); break;
        case 4: case 5: case 6: PfCouleurTexte(hdcmem, PF_RGB(0, 0, 0)); break;
        default: break;  // the target keeps its text colour
    }
    PfFondTransparent(hdcmem, 1);
    const char* nat = motif[indice].nat;
    const int d = DecalageTexte(hdcmem, 7);
    PfTexte(hdcmem, x - d, y - d, nat, (int)strnlen(nat, TAILLE_NAT));
}

void AfficherCote(HSURF hdcmem, int x, int y, int indice) {
    PfCouleurTexte(hdcmem, PF_RGB(230, 230, 230));
    PfFondTransparent(hdcmem, 1);
    char texte[32];
    int n = FormaterTexte(texte, sizeof texte, "%4.2f", (double)atom[indice].zr);
    // Four characters keep the label small; they cut only a trailing 0, so
    // that "-0.25" never reads "-0.2".
    if (n > 4 && texte[n - 1] == '0') n = 4;
    PfTexte(hdcmem, x, y, texte, n);
}

void AfficherAxes(HSURF hdcmem, int fond) {
    const float D1 = diam[1];
    const float o[3] = {1.25f * D1 / a, 1.25f * D1 / b, 1.25f * D1 / c};
    std::int32_t xec[3], yec[3];
    for (int n = 0; n < 3; ++n) {
        const float r[3] = {n == 0 ? 1.0f + o[0] : 0.0f, n == 1 ? 1.0f + o[1] : 0.0f,
                            n == 2 ? 1.0f + o[2] : 0.0f};
        float xc, yc, zc, xp, yp, d;
        res_a_cartesien(r[0], r[1], r[2], &xc, &yc, &zc);
        cartesien_a_proj(xc + dx, yc + dy, zc + dz, &xp, &yp, &d);
        projection_a_ecran(xp, yp, &xec[n], &yec[n]);
    }
    PfFondTransparent(hdcmem, 1);
    // Black on a light background, white on a dark one, whatever label was
    // drawn last: the names stay legible on every background colour.
    const Rvb f = fond >= 0 && fond <= 7 ? BASE[fond] : Rvb{255, 255, 255};
    const bool sombre = 299 * f.r + 587 * f.g + 114 * f.b < 128 * 1000;
    const PfCouleur couleur_prec = PfCouleurTexte(hdcmem, sombre ? PF_RGB(255, 255, 255) : PF_RGB(0, 0, 0));
    const bool bloc = BlocAffiche().mailles() != 1;
    // Labels that would start at the left or top border move inside it, two
    // pixels at a time.
    if (xec[0] <= 1) xec[0] = (std::int32_t)(xec[0] + 2 * ((3 - (long long)xec[0]) / 2));
    const int d3 = DecalageTexte(hdcmem, 3), d7 = DecalageTexte(hdcmem, 7);
    PfTexte(hdcmem, xec[0] - d3, yec[0] - d7, bloc ? "X" : "a", 1);
    PfTexte(hdcmem, xec[1] - d3, yec[1] - d7, bloc ? "Y" : "b", 1);
    if (drap_cote == 0) {
        if (yec[2] <= 5) yec[2] = (std::int32_t)(yec[2] + 2 * ((7 - (long long)yec[2]) / 2));
        PfTexte(hdcmem, xec[2] - d3, yec[2] - d7, bloc ? "Z" : "c", 1);
    }
    PfCouleurTexte(hdcmem, couleur_prec);
}

int GetTextExtent(HSURF hdc, const char* text, int len) { return PfLargeurTexte(hdc, text, len); }
