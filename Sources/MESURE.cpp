// Measurements of the "&Mesures" menu and the interatomic distance.
// Reads the crystal state only; changes nothing in it.
#include "MESURE.h"

#include <cmath>

#include "CREATION.h"
#include "VISU2.h"

float dist_ato(int p1, int p2) {
    const double dx = (double)(atom[p2].xr - atom[p1].xr) * a;
    const double dy = (double)(atom[p2].yr - atom[p1].yr) * b;
    const double dz = (double)(atom[p2].zr - atom[p1].zr) * c;
    // Cosines of the integer-degree cell angles, in single precision as the
    // rest of the program stores them.
    const double cg = (float)std::cos(Gamma * (double)DEG_RAD);
    const double ca = (float)std::cos(Alpha * (double)DEG_RAD);
    const double cb = (float)std::cos(Beta * (double)DEG_RAD);
    const double d2 = dx * dx + dy * dy + dz * dz + 2.0 * dx * dy * cg + 2.0 * dy * dz * ca
                      + 2.0 * dx * dz * cb;
    return (float)std::sqrt(d2 > 0.0 ? d2 : 0.0);
}

float dist_ret(int h, int k, int l) {
    // The squares and cross products of the indices are whole numbers,
    // formed exactly before they meet the cell.
    const long long hh = (long long)h * h, kk = (long long)k * k, ll = (long long)l * l;
    const long long hk2 = 2LL * h * k, kl2 = 2LL * k * l, lh2 = 2LL * l * h;
    if (hh + kk + ll == 0) return 0.0f;
    const double A = a, B = b, C = c;
    const double ca = cosAlph, cb = cosBet, cg = cosGam;
    const double sa = sinAlph, sb = sinBet, sg = sinGam;
    const double s = (double)hh * B * B * C * C * sa * sa + (double)kk * C * C * A * A * sb * sb
                     + (double)ll * A * A * B * B * sg * sg + (double)hk2 * A * B * C * C * (ca * cb - cg)
                     + (double)kl2 * A * A * B * C * (cb * cg - ca) + (double)lh2 * A * B * B * C * (cg * ca - cb);
    if (!(s > 0.0)) return 0.0f;
    return (float)((double)volume / std::sqrt(s));
}

namespace {

// Greatest common divisor of |x| and |y| (0 when both are 0).
long long pgcd_positif(long long x, long long y) {
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    while (y != 0) {
        const long long r = x % y;
        x = y;
        y = r;
    }
    return x;
}

}  // namespace

float dens_ret(int h, int k, int l) {
    const long long g = pgcd_positif(pgcd_positif(h, k), l);
    if (g == 0 || !(volume > 0.0f)) return 0.0f;
    const int h0 = (int)(h / g), k0 = (int)(k / g), l0 = (int)(l / g);
    const float(*translations)[3];
    const int nb_translations = TranslationsCentrage(mode_reseau, &translations);
    // The smallest m that puts every centring node on a lattice plane of the
    // family (the translations are halves, so m is 1 or 2).
    auto entier = [](double v) { return std::fabs(v - std::round(v)) < 1e-4; };
    int m = 1;
    for (; m < 12; ++m) {
        bool tous = true;
        for (int t = 0; t < nb_translations; ++t)
            tous = tous && entier(m * ((double)h0 * translations[t][0] + (double)k0 * translations[t][1]
                                       + (double)l0 * translations[t][2]));
        if (tous) break;
    }
    const double espacement = (double)dist_ret(h0, k0, l0) / m;
    return (float)((nb_translations + 1) * espacement / (double)volume);
}
