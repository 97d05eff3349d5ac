// The picture combines of the animation and the stereoscopic pair: the
// darker-of-two combine of two bitmaps and the memory a frame takes.
#include <QImage>

#include <algorithm>
#include <cstdint>

#include "interne.h"
#include "surfaces_interne.h"

namespace {

// Pixels of a surface that the program may read and write directly (memory
// and window surfaces are 32-bit images); null for a printer page.
QImage* pixels_de(HSURF s) {
    if (!pf_surface_vivante(s) || s->image == nullptr || s->image->isNull()) return nullptr;
    if (s->image->format() != QImage::Format_RGB32 && s->image->format() != QImage::Format_ARGB32) return nullptr;
    // Whatever a painter still holds is written before the pixels are read.
    pf_avant_lecture(s);
    return s->image;
}

}  // namespace

void PfCombinerMinimum(HSURF dst, int xd, int yd, int largeur, int hauteur, HSURF src, int xs, int ys) {
    if (largeur <= 0 || hauteur <= 0) return;
    QImage* is = pixels_de(src);
    QImage* id = pixels_de(dst);
    if (is == nullptr || id == nullptr || is == id) return;
    // Clip both blocks to their images, in 64 bits.
    long long XS = xs, YS = ys, XD = xd, YD = yd, L = largeur, H = hauteur;
    if (XS < 0) { XD -= XS; L += XS; XS = 0; }
    if (YS < 0) { YD -= YS; H += YS; YS = 0; }
    if (XD < 0) { XS -= XD; L += XD; XD = 0; }
    if (YD < 0) { YS -= YD; H += YD; YD = 0; }
    L = std::min({L, (long long)is->width() - XS, (long long)id->width() - XD});
    H = std::min({H, (long long)is->height() - YS, (long long)id->height() - YD});
    if (L <= 0 || H <= 0) return;
    for (long long k = 0; k < H; ++k) {
        const auto* ls = reinterpret_cast<const std::uint32_t*>(is->constScanLine((int)(YS + k))) + XS;
        auto* ld = reinterpret_cast<std::uint32_t*>(id->scanLine((int)(YD + k))) + XD;
        for (long long i = 0; i < L; ++i) {
            const std::uint32_t a = ld[i], b = ls[i];
            const std::uint32_t r = std::min(a & 0xFF0000u, b & 0xFF0000u);
            const std::uint32_t v = std::min(a & 0x00FF00u, b & 0x00FF00u);
            const std::uint32_t bl = std::min(a & 0x0000FFu, b & 0x0000FFu);
            ld[i] = 0xFF000000u | r | v | bl;
        }
    }
    if (dst->genre == PfObjetSurface::FENETRE && dst->fenetre != nullptr) pf_fenetre_modifiee(dst->fenetre);
}

long long PfOctetsSurface(int largeur, int hauteur) {
    if (largeur <= 0 || hauteur <= 0) return 0;
    // A memory surface is a 32-bit image whose lines are kept whole words.
    const long long ligne = ((32LL * largeur + 31) / 32) * 4;
    return ligne * hauteur;
}
