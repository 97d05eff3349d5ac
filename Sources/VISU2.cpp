// Projection pipeline: reduced -> cartesian -> projected -> pixels, and the
// depth order (see VISU2.h). Stored values are single precision; the
// arithmetic between them is done in double precision.
#include "VISU2.h"

#include <cmath>
#include <vector>

#include "BLOC.h"
#include "CRISTAL_courant.h"
#include "DECLAR.h"

namespace {
// The lattice node one b edge from atom 1, the first node.
int noeud_b() {
    int bas[3], haut[3];
    BornesConstruites(nb_mail, bas, haut);
    return NoeudEn(nb_mail, bas[0], bas[1] + 1, bas[2]);
}
}  // namespace

namespace {

// Truncation toward zero into an int, saturated at the int range (a value
// outside it has no pixel anyway, and the cast alone would be undefined).
std::int32_t tronquer(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

namespace {

double en_radians(int degres) { return degres * static_cast<double>(DEG_RAD); }

}  // namespace

void DefinirTrame(std::int32_t largeur, std::int32_t hauteur) {
    x1fen1 = y1fen1 = 0;
    x2fen1 = largeur;
    y2fen1 = hauteur;
    cadrebitmap[0] = {0, 0};
    cadrebitmap[1] = {x2fen1, 0};
    cadrebitmap[2] = {x2fen1, y2fen1};
    cadrebitmap[3] = {0, y2fen1};
    cadrebitmap[4] = {0, 0};
}

// ---------------------------------------------------------------- cartesian

void calc_param_cartesien() {
    // The cell's trigonometry and volume are the core's; the pipeline keeps
    // them in single precision for the drawing.
    const Maille& m = MailleCourante();
    cosAlph = static_cast<float>(m.cos_alpha());
    cosBet = static_cast<float>(m.cos_beta());
    cosGam = static_cast<float>(m.cos_gamma());
    sinAlph = static_cast<float>(m.sin_alpha());
    sinBet = static_cast<float>(m.sin_beta());
    sinGam = static_cast<float>(m.sin_gamma());

    // The angle alpha* that places the c edge. A zero sine (an angle of 180
    // degrees) is refused where the parameters are confirmed; should one come
    // here all the same, c is laid in the plane instead of dividing by zero.
    const double denominateur = m.sin_gamma() * m.sin_beta();
    cosGamE = denominateur != 0.0
                  ? static_cast<float>((m.cos_gamma() * m.cos_beta() - m.cos_alpha()) / denominateur)
                  : 0.0f;
    // The absolute value keeps rounding from making the root negative.
    sinGamE = static_cast<float>(std::sqrt(std::fabs(1.0 - static_cast<double>(cosGamE) * cosGamE)));
    // Angles that no cell has (refused at input) give no volume rather than NaN.
    volume = static_cast<float>(m.volume());
}

void res_a_cartesien(float xr, float yr, float zr, float* xc, float* yc, float* zc) {
    const PositionCartesienne p = MailleCourante().orthogonaliser({xr, yr, zr});
    *xc = static_cast<float>(p.x);
    *yc = static_cast<float>(p.y);
    *zc = static_cast<float>(p.z);
}

int cartesien_a_res(float xc, float yc, float zc, float* xr, float* yr, float* zr) {
    const Maille& m = MailleCourante();
    // A flat cell (a zero edge or sine) has no inverse.
    if (!(m.a() != 0.0 && m.b() * m.sin_gamma() != 0.0 && m.orthogonaliser({0, 0, 1}).z != 0.0)) {
        *xr = *yr = *zr = 0.0f;
        return 0;
    }
    const PositionReduite p = m.fractionner({xc, yc, zc});
    *xr = static_cast<float>(p.x);
    *yr = static_cast<float>(p.y);
    *zr = static_cast<float>(p.z);
    return 1;
}

void maj_coord_cartesien() {
    calc_param_cartesien();
    int n = dernier_atome();
    for (int i = 1; i <= n; ++i) {
        satome& at = atom[i];
        res_a_cartesien(at.xr, at.yr, at.zr, &at.xc, &at.yc, &at.zc);
    }
    // Atom 1 and the node one b edge from it (atom 4 in the 2 x 2 x 2 block).
    const int j = noeud_b();
    double ddx = static_cast<double>(atom[j].xc) - atom[1].xc;
    double ddy = static_cast<double>(atom[j].yc) - atom[1].yc;
    double ddz = static_cast<double>(atom[j].zc) - atom[1].zc;
    dist_cartesien = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy + ddz * ddz));
}

void CentrerMailles(int choix) {
    float s = (choix == 1) ? -1.0f : 1.0f;
    float ox = 0.0f, oy = 0.0f, oz = 0.0f;
    // Minus the centre of the block shown (no structure: none).
    if ((nb_mail >= 1 && nb_mail <= 4) || BlocLibre(nb_mail)) {
        int bas[3], haut[3];
        BornesAffichees(bas, haut);
        ox = -0.5f * (float)(bas[0] + haut[0]) * s;
        oy = -0.5f * (float)(bas[1] + haut[1]) * s;
        oz = -0.5f * (float)(bas[2] + haut[2]) * s;
    }
    res_a_cartesien(ox, oy, oz, &dx, &dy, &dz);
    int n = dernier_atome();
    for (int i = 1; i <= n; ++i) {
        atom[i].xc += dx;
        atom[i].yc += dy;
        atom[i].zc += dz;
    }
}

// ---------------------------------------------------------------- projection

void calc_param_projection(int angle_oeil) {
    cosPhi = static_cast<float>(std::cos(en_radians(phi)));
    sinPhi = static_cast<float>(std::sin(en_radians(phi)));
    cosTeta = static_cast<float>(std::cos(en_radians(teta)));
    sinTeta = static_cast<float>(std::sin(en_radians(teta)));
    cosTetasinPhi = static_cast<float>(static_cast<double>(cosTeta) * sinPhi);
    sinTetasinPhi = static_cast<float>(static_cast<double>(sinTeta) * sinPhi);
    cosPhicosTeta = static_cast<float>(static_cast<double>(cosPhi) * cosTeta);
    sinTetacosPhi = static_cast<float>(static_cast<double>(sinTeta) * cosPhi);

    // Observer distance: 50 times the largest edge, in whole units; the
    // comparisons are between the integer R and the float edges.
    R = tronquer(a);
    if (R < b) R = tronquer(b);
    if (R < c) R = tronquer(c);
    R = tronquer(50.0 * R);

    // The eye of a stereoscopic picture turns about the screen's vertical
    // axis (see cartesien_a_proj); its observer turns with it, towards the
    // screen's right axis (-sin teta, cos teta, 0) for a positive angle.
    cosOeil = static_cast<float>(std::cos(en_radians(angle_oeil)));
    sinOeil = static_cast<float>(std::sin(en_radians(angle_oeil)));
    const double vers_x = static_cast<double>(cosPhi) * cosTeta * cosOeil - static_cast<double>(sinTeta) * sinOeil;
    const double vers_y = static_cast<double>(cosPhi) * sinTeta * cosOeil + static_cast<double>(cosTeta) * sinOeil;
    const double vers_z = static_cast<double>(sinPhi) * cosOeil;
    xob = static_cast<float>(R * vers_x);
    yob = static_cast<float>(R * vers_y);
    zob = static_cast<float>(R * vers_z);
}

void cartesien_a_proj(float xc, float yc, float zc, float* xp, float* yp, float* dist) {
    *xp = static_cast<float>(-static_cast<double>(xc) * sinTeta + static_cast<double>(yc) * cosTeta);
    *yp = static_cast<float>(static_cast<double>(zc) * cosPhi - static_cast<double>(xc) * cosTetasinPhi -
                             static_cast<double>(yc) * sinTetasinPhi);
    *dist = static_cast<float>(R - (static_cast<double>(zc) * sinPhi + static_cast<double>(xc) * cosPhicosTeta +
                                    static_cast<double>(yc) * sinTetacosPhi));
    if (sinOeil != 0.0f) {
        // Turned about the screen's vertical axis through the origin: a
        // near point (negative depth from the origin) moves left for a
        // positive angle (the right eye), a far one right.
        const double x = *xp, profondeur = static_cast<double>(*dist) - R;
        *xp = static_cast<float>(x * cosOeil + profondeur * sinOeil);
        *dist = static_cast<float>(R + profondeur * cosOeil - x * sinOeil);
    }
}

void maj_coord_projec(int angle_oeil) {
    calc_param_projection(angle_oeil);
    int n = dernier_atome();
    for (int i = 1; i <= n; ++i) {
        satome& at = atom[i];
        cartesien_a_proj(at.xc, at.yc, at.zc, &at.xp, &at.yp, &at.dist);
    }
    const int j = noeud_b();
    double dxp = static_cast<double>(atom[j].xp) - atom[1].xp;
    double dyp = static_cast<double>(atom[j].yp) - atom[1].yp;
    double ddist = static_cast<double>(atom[j].dist) - atom[1].dist;
    // The projection is a rotation: the ratio is 1 up to rounding. Without
    // two distinct nodes there is nothing to measure and 1 is the answer.
    if (dist_cartesien != 0.0f)
        projec_sur_cartesien = static_cast<float>(std::sqrt(dxp * dxp + dyp * dyp + ddist * ddist) / dist_cartesien);
    else
        projec_sur_cartesien = 1.0f;
}

// ---------------------------------------------------------------- fit and screen

void CalculRapport() {
    float M = a;
    if (b > M) M = b;
    if (c > M) M = c;
    float m = a;
    if (b < m) m = b;
    if (c < m) m = c;
    CoefLargLiai = m * 0.33333334f;

    auto plus_grand = [](float x, float y) { return y > x ? y : x; };
    switch (nb_mail) {
        case 2: M = 0.75f * plus_grand(M, 2.0f * a); break;
        case 3: M = 0.75f * plus_grand(plus_grand(M, 2.0f * a), 2.0f * b); break;
        case 4: M = 1.75f * M; break;
        case NB_MAIL_BLOC: {
            // The rule of the eight cells, 1.75 times the longest edge, is
            // 0.875 times the longest side of the 2 x 2 x 2 block.
            const Bloc bloc = BlocAffiche();
            M = 0.875f * plus_grand(plus_grand(bloc.na * a, bloc.nb * b), bloc.nc * c);
            break;
        }
        default: break;
    }
    float D = 0.0f;
    int nbato = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
    for (int i = 1; i <= nbato; ++i)
        if (diam[i] > D) D = diam[i];
    // Edges are never 0, but negative ones are accepted and could cancel D:
    // no fit then (zoom 0) rather than a division by zero.
    float etendue = M + D;
    rapport = (etendue != 0.0f) ? 24.0f / etendue : 0.0f;
}

void calc_param_imprim(int x1, int x2, int y1, int y2) {
    x0 = static_cast<float>((x2 - x1) / 2);
    ymax = y2 - y1;
    y0 = static_cast<float>(ymax / 2);
    // Zoom percent times the right edge over 128 (the right edge, not the width).
    cte = static_cast<float>(zoom * 0.01 * x2 * 0.0078125);
}

double echelle_vue = 1.0;

void calc_param_ecran() {
    calc_param_imprim(x1fen1, x2fen1, y1fen1, y2fen1);
    echelle_vue = 1.0;
}

void projection_a_ecran(float xp, float yp, std::int32_t* xec, std::int32_t* yec) {
    *xec = BornerPixel(std::floor(static_cast<double>(xp) * cte + x0 + 0.5));
    *yec = BornerPixel(ymax - std::floor(static_cast<double>(yp) * cte + y0 + 0.5));
}

namespace {
void pixels_des_atomes() {
    int n = dernier_atome();
    for (int i = 1; i <= n; ++i) {
        satome& at = atom[i];
        if (ClasseAffichee(at.samaille)) projection_a_ecran(at.xp, at.yp, &at.xec, &at.yec);
    }
}
}  // namespace

void maj_coord_ecran() {
    calc_param_ecran();
    pixels_des_atomes();
}

void maj_coord_imprim(int x1, int x2, int y1, int y2) {
    calc_param_imprim(x1, x2, y1, y2);
    pixels_des_atomes();
}

void maj_coord_vue(double echelle, int ox, int oy) {
    calc_param_ecran();
    // Where the centre of the block lies in the drawing window: its bitmap
    // pixel (column x0, row ymax - y0, both whole) less the origin of the
    // region the window shows.
    const double xc = (double)x0 - OrigineVueX();
    const double yc = (double)(ymax - (std::int32_t)y0) - OrigineVueY();
    const double xt = std::floor(ox + echelle * xc + 0.5);
    const double yt = std::floor(oy + echelle * yc + 0.5);
    cte = static_cast<float>(cte * echelle);
    echelle_vue = echelle;
    x0 = static_cast<float>(xt);
    y0 = static_cast<float>(yt);
    ymax = tronquer(2.0 * yt);
    pixels_des_atomes();
}

namespace {
int decalage_vue_x = 0, decalage_vue_y = 0;
}  // namespace

int OrigineVueX() { return x2fen1 / 4 - HTrans + decalage_vue_x; }
int OrigineVueY() { return y2fen1 / 4 - VTrans + decalage_vue_y; }

void DefinirDecalageVue(int dx, int dy) {
    decalage_vue_x = dx > 0 ? dx : 0;
    decalage_vue_y = dy > 0 ? dy : 0;
}

int ecran_a_projection(std::int32_t xec, std::int32_t yec, float* xp, float* yp) {
    if (cte == 0.0f) {
        *xp = *yp = ECRAN_SANS_VALEUR;
        return 0;
    }
    *xp = static_cast<float>((static_cast<double>(xec) + OrigineVueX() - x0) / cte);
    *yp = static_cast<float>((static_cast<double>(y2fen1) - (yec + OrigineVueY()) - y0) / cte);
    return 1;
}

// ---------------------------------------------------------------- depth order

float cle_profondeur(int i) { return atom[i].dist * 100.0f - static_cast<float>(atom[i].typ); }

void trirapide(std::int32_t* tab, int l_, int r_) {
    int i = l_, j = r_;
    float pivot = cle_profondeur(tab[(l_ + r_) / 2]);
    do {
        while (cle_profondeur(tab[i]) < pivot) ++i;
        while (cle_profondeur(tab[j]) > pivot) --j;
        if (i <= j) {
            std::int32_t echange = tab[i];
            tab[i] = tab[j];
            tab[j] = echange;
            ++i;
            --j;
        }
    } while (i <= j);
    if (l_ < j) trirapide(tab, l_, j);
    if (i < r_) trirapide(tab, i, r_);
}

namespace {

// An atom and its depth key, side by side: the sort of a large block reads
// the keys in order instead of fetching each atom's record at every
// comparison. The same comparisons and exchanges as trirapide, so the same
// order, ties included.
struct CleRang {
    float cle;
    std::int32_t i;
};

void trirapide_cles(CleRang* tab, int l_, int r_) {
    int i = l_, j = r_;
    const float pivot = tab[(l_ + r_) / 2].cle;
    do {
        while (tab[i].cle < pivot) ++i;
        while (tab[j].cle > pivot) --j;
        if (i <= j) {
            const CleRang echange = tab[i];
            tab[i] = tab[j];
            tab[j] = echange;
            ++i;
            --j;
        }
    } while (i <= j);
    if (l_ < j) trirapide_cles(tab, l_, j);
    if (i < r_) trirapide_cles(tab, i, r_);
}

}  // namespace

void maj_rang() {
    int n = dernier_atome();
    if (n < 1) return;
    static std::vector<CleRang> cles;
    cles.resize((std::size_t)n + 1);
    for (int i = 1; i <= n; ++i) cles[(std::size_t)i] = CleRang{cle_profondeur(i), i};
    trirapide_cles(cles.data(), 1, n);
    for (int k = 1; k <= n; ++k) rang[k] = cles[(std::size_t)k].i;
}
