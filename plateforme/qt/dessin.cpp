// Drawing: palettes, pens and brushes, memory surfaces and the primitives.
//
// Pixel conventions (all surfaces backed by an image):
// - A pixel (x, y) covers the unit square [x, x+1) x [y, y+1); its centre is
//   (x + 0.5, y + 0.5). Shapes given by a box (x1, y1)-(x2, y2) cover the
//   pixels x1..x2-1 and y1..y2-1: right and bottom edges excluded, with or
//   without a pen. A reversed box is put in order first; an empty box draws
//   nothing.
// - An ellipse covers the pixels whose centre lies inside the ellipse
//   inscribed in the box; its widest row and column always reach the four
//   sides of the box. The pen draws the pixels of that set that have a
//   4-neighbour outside it (a thin 8-connected outline); the brush fills the
//   others.
// - An arc draws the outline pixels of the same ellipse whose direction from
//   the centre lies counterclockwise (as seen on the screen, y pointing down)
//   from the radial through the start point to the radial through the end
//   point. Equal radials draw the whole outline.
// - A polygon's vertices are pixel corners: the fill covers the pixels whose
//   centre is inside (even-odd rule); the pen joins the vertices with lines
//   that include every vertex.
// - A line from the current point excludes its last pixel.
// - Text is drawn in one fixed font (DejaVu Sans, 12 pixels, no
//   antialiasing) with its top-left corner at the point.
// Nothing is antialiased: tests compare exact pixels.
//
// Shapes on images are rasterised here, span by span, straight into the
// image's memory (no painter, no allocation per primitive); the painter is
// opened only for text and pictures and then kept open until the image is
// read, copied, resized or saved. Printer pages and vector surfaces (SVG,
// PDF) are drawn with the painter, shape by shape.
// A redraw of a bitmap (PfDebutLot .. PfFinLot) holds its shapes back and
// draws them band of rows by band of rows on a small team of threads owned
// here, which also copies a window's changed rows in its paint: the only
// code of the program that runs beside the main thread. The bands write
// disjoint rows of the pixels and of the records of written blocks, and
// read only what no one writes meanwhile.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "../ressources.h"
#include "interne.h"
#include "surfaces_interne.h"

namespace {

// The test driver's reference drawing: every fast path off.
bool g_reference = false;

// ---------------------------------------------------------------- objects
PfObjetGdi g_crayon_noir = {PfObjetGdi::CRAYON, PF_RGB(0, 0, 0), false, true};
PfObjetGdi g_brosse_blanche = {PfObjetGdi::BROSSE, PF_RGB(255, 255, 255), false, true};
PfObjetGdi g_crayon_nul = {PfObjetGdi::CRAYON, 0, true, true};
PfObjetGdi g_brosse_nulle = {PfObjetGdi::BROSSE, 0, true, true};

// Pens, brushes and palettes created and not yet destroyed; surfaces alive.
std::unordered_set<PfObjetGdi*>& objets_vivants() {
    static std::unordered_set<PfObjetGdi*> e;
    return e;
}
std::unordered_set<PfObjetSurface*>& surfaces_vivantes() {
    static std::unordered_set<PfObjetSurface*> e;
    return e;
}

bool est_stock(const PfObjetGdi* o) {
    return o == &g_crayon_noir || o == &g_brosse_blanche || o == &g_crayon_nul || o == &g_brosse_nulle;
}

// Known without reading the object: a stale handle is never dereferenced.
// Objects found alive lately (a pointer leaves when its object is
// destroyed), so that drawing with the same brushes again and again does not
// look them up each time (room for the palette's 224 brushes and more).
PfObjetGdi* g_vivants_recents[1024] = {};
inline size_t case_recente(const PfObjetGdi* o) { return ((std::uintptr_t)o >> 4) % 1024; }

bool est_vivant(PfObjetGdi* o) {
    if (o == nullptr) return false;
    if (g_vivants_recents[case_recente(o)] == o || est_stock(o)) return true;
    if (objets_vivants().count(o) == 0) return false;
    g_vivants_recents[case_recente(o)] = o;
    return true;
}

PfObjetGdi* nouvel_objet(PfObjetGdi::Genre genre, PfCouleur couleur) {
    PfObjetGdi* o = new PfObjetGdi;
    o->genre = genre;
    o->couleur = couleur;
    objets_vivants().insert(o);
    return o;
}

// A colour as an opaque 0xFFRRGGBB pixel: a palette index takes the entry of
// the palette selected in the surface (black when none is selected).
inline std::uint32_t pixel_de(HSURF s, PfCouleur c) {
    if (c & 0x01000000u) c = s->palette ? s->palette->entrees[c & 0xFF] : 0;
    return 0xFF000000u | ((std::uint32_t)PF_ROUGE(c) << 16) | ((std::uint32_t)PF_VERT(c) << 8) |
           (std::uint32_t)PF_BLEU(c);
}

inline QColor qcouleur(std::uint32_t pixel) { return QColor::fromRgb(pixel); }

inline HCRAYON crayon_de(HSURF s) { return s->crayon ? s->crayon : &g_crayon_noir; }
inline HBROSSE brosse_de(HSURF s) { return s->brosse ? s->brosse : &g_brosse_blanche; }

// ---------------------------------------------------------------- font
// Pixel size of the font on a 96 ppi surface.
constexpr int TAILLE_POLICE = 12;

const QFont& police_ecran() {
    static QFont* f = nullptr;
    if (f == nullptr) {
        f = new QFont(QStringLiteral("DejaVu Sans"));
        f->setPixelSize(TAILLE_POLICE);
        f->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        f->setKerning(false);
    }
    return *f;
}

// The font of a surface: the screen font, scaled to a printer's resolution so
// that labels keep their size on paper.
QFont police_de(HSURF s) {
    int ppp = 96;
    if (s->genre == PfObjetSurface::IMPRIMANTE && s->imprimante != nullptr) ppp = s->imprimante->resolution();
    else if (s->ppp > 0) ppp = s->ppp;
    if (ppp == 96) return police_ecran();
    QFont f = police_ecran();
    f.setPixelSize(std::max(1, TAILLE_POLICE * ppp / 96));
    return f;
}

// ---------------------------------------------------------------- raster target
// Shapes are drawn row after row, and rows lie far apart in memory: each
// row's pixels are asked for this many rows ahead, so that writing them does
// not wait for memory.
constexpr int AVANCE_LIGNES = 4;
inline void precharger(const void* p) {
#if defined(__SSE2__)
    _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#else
    (void)p;
#endif
}

// Fills n pixels with c, four at a time where the processor allows. The
// short runs that thin shapes are made of take two overlapping stores
// rather than a loop whose length changes from run to run.
inline void remplir_pixels(std::uint32_t* p, long long n, std::uint32_t c) {
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32((int)c);
    if (n >= 4) {
        for (; n >= 8; n -= 8, p += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v);
        }
        if (n >= 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            p += 4;
            n -= 4;
        }
        if (n > 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), v);
        return;
    }
    if (n >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + n - 2), v);
        return;
    }
#endif
    for (; n > 0; --n) *p++ = c;
}

// Copies n pixels (the blocks do not overlap), in the same way: the short
// runs of a sphere's rows without a call.
inline void copier_pixels(std::uint32_t* d, const std::uint32_t* s, long long n) {
#if defined(__SSE2__)
    if (n >= 4) {
        for (; n >= 8; n -= 8, d += 8, s += 8) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), b);
        }
        if (n >= 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
            d += 4;
            s += 4;
            n -= 4;
        }
        if (n > 0)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 4)));
        return;
    }
#endif
    for (; n > 0; --n) *d++ = *s++;
}

// The blocks the drawing wrote since the last call (m0) added to the other
// records; with dans_m1 false, to those of the copy and the screen only
// (blocks just filled with the background).
void replier(PfSuivi& v, bool dans_m1 = true) {
    if (v.m0_y1 < v.m0_y0) return;
    const size_t fin = std::min((size_t)(v.m0_y1 + 1) * (size_t)v.mots, v.m0.size());
    for (size_t i = (size_t)v.m0_y0 * (size_t)v.mots; i < fin; ++i) {
        const std::uint64_t b = v.m0[i];
        if (b == 0) continue;
        if (dans_m1) v.m1[i] |= b;
        v.m2[i] |= b;
        v.m3[i] |= b;
        v.m0[i] = 0;
    }
    v.m0_y0 = 1 << 30;
    v.m0_y1 = -1;
}

// The same for rows y0..y1 - 1 alone (the drawing in bands): the record of
// the rows m0 may hold bits in is left as it is, which stays true.
void replier_rangs(PfSuivi& v, int y0, int y1, bool dans_m1) {
    const size_t fin = std::min((size_t)y1 * (size_t)v.mots, v.m0.size());
    for (size_t i = (size_t)y0 * (size_t)v.mots; i < fin; ++i) {
        const std::uint64_t b = v.m0[i];
        if (b == 0) continue;
        if (dans_m1) v.m1[i] |= b;
        v.m2[i] |= b;
        v.m3[i] |= b;
        v.m0[i] = 0;
    }
}

void oublier(PfSuivi& v) {
    v.fond_connu = false;
    v.copie_connue = false;
    v.montre_connu = false;
}

// The image's pixels when shapes can be rasterised into them directly.
// `suivi` is set when the writes are recorded in the surface's PfSuivi.
// A band of a bitmap's rows (the drawing in bands, below) is a Trame of its
// own: row 0 is the bitmap's row y_origine, and its height the band's, so
// that a shape clipped to the trame is clipped to the band; the records of
// written blocks stay by the bitmap's rows.
struct Trame {
    std::uint32_t* pixels = nullptr;
    int largeur = 0, hauteur = 0;
    qsizetype pas = 0;  // in pixels
    PfSuivi* suivi = nullptr;
    int y_origine = 0;  // the bitmap's row of row 0
    // Where the rows written are gathered: the suivi's m0_y0 / m0_y1, or a
    // band's own (bands drawn at the same time do not share them).
    int* haut = nullptr;
    int* bas = nullptr;
    std::uint32_t* ligne(int y) const { return pixels + (qsizetype)y * pas; }
    // Pixels g..d of row y (within the trame) are written.
    void marquer(int y, int g, int d) const {
        if (suivi == nullptr) return;
        PfSuivi& v = *suivi;
        y += y_origine;
        const int b0 = g >> v.decalage, b1 = d >> v.decalage;
        std::uint64_t* m0 = v.m0.data() + (size_t)y * v.mots;
        const int w0 = b0 >> 6, w1 = b1 >> 6;
        for (int w = w0; w <= w1; ++w)
            m0[w] |= (w == w0 ? ~0ULL << (b0 & 63) : ~0ULL) & (w == w1 ? ~0ULL >> (63 - (b1 & 63)) : ~0ULL);
        *haut = std::min(*haut, y);
        *bas = std::max(*bas, y);
    }
    // Rows y0..y1 - 1 of the trame as a trame of their own.
    Trame bande(int y0, int y1) const {
        Trame b = *this;
        b.pixels = ligne(y0);
        b.hauteur = y1 - y0;
        b.y_origine = y_origine + y0;
        return b;
    }
};

bool format_direct(const QImage* im) {
    return im != nullptr && !im->isNull() &&
           (im->format() == QImage::Format_RGB32 || im->format() == QImage::Format_ARGB32 ||
            im->format() == QImage::Format_ARGB32_Premultiplied);
}

enum Acces { ECRITURE, LECTURE, ECRITURE_SUIVIE };

// The drawing in bands (below): draws the shapes held back, before anything
// else reads or writes pixels.
void vider_lot();
// Is s the bitmap whose shapes are held back?
bool lot_sur(HSURF s);

// LECTURE: the pixels are only read, and the image keeps its cacheKey.
// ECRITURE_SUIVIE: every write through the trame is recorded by the caller
// (portion, point, marquer); a plain ECRITURE forgets what the surface's
// pixels were known to be.
bool trame_de(HSURF s, Trame& t, Acces acces = ECRITURE) {
    // The shapes held back only write their bitmap and read their stamps.
    if (acces != LECTURE || lot_sur(s)) vider_lot();
    if (s->peintre_seul) return false;
    if (s->genre == PfObjetSurface::FENETRE) pf_vue_appliquer(s->image);
    QImage* im = s->image;
    if (!format_direct(im)) return false;
    PfSuivi& v = s->suivi;
    const bool suivre = acces == ECRITURE_SUIVIE && !g_reference && s->genre == PfObjetSurface::MEMOIRE;
    if (acces != LECTURE) {
        const bool taille = v.mots > 0 && v.m1.size() == (size_t)im->height() * v.mots && v.largeur == im->width();
        if (!suivre || im->cacheKey() != v.cle || !taille) oublier(v);
        if (!taille) {
            // 16-pixel blocks (a sphere of the usual size spans two or
            // three): close enough to what is drawn for the fill and the
            // copy, few enough for the bits to cost little; at most 16 words.
            v.largeur = im->width();
            v.decalage = 4;
            while (((long long)v.largeur + (1LL << v.decalage) - 1) >> v.decalage > 64 * 16) ++v.decalage;
            const long long blocs = ((long long)v.largeur + (1LL << v.decalage) - 1) >> v.decalage;
            v.mots = (int)std::max(1LL, (blocs + 63) / 64);
            v.m0.assign((size_t)im->height() * v.mots, 0);
            v.m0_y0 = 1 << 30;
            v.m0_y1 = -1;
            v.m1.assign((size_t)im->height() * v.mots, 0);
            v.m2.assign((size_t)im->height() * v.mots, 0);
            v.m3.assign((size_t)im->height() * v.mots, 0);
        }
    }
    // With a painter open, write where the painter writes (bits() could
    // detach a shared image from under it).
    uchar* b = (s->peintre || acces == LECTURE) ? const_cast<uchar*>(im->constBits()) : im->bits();
    if (acces != LECTURE) v.cle = im->cacheKey();
    t.pixels = reinterpret_cast<std::uint32_t*>(b);
    t.largeur = im->width();
    t.hauteur = im->height();
    t.pas = im->bytesPerLine() / 4;
    t.suivi = suivre ? &v : nullptr;
    t.haut = &v.m0_y0;
    t.bas = &v.m0_y1;
    return true;
}

inline void portion(const Trame& t, int y, int xa, int xb, std::uint32_t c) {  // xa..xb included
    if (y < 0 || y >= t.hauteur) return;
    if (xa < 0) xa = 0;
    if (xb > t.largeur - 1) xb = t.largeur - 1;
    if (xa > xb) return;
    remplir_pixels(t.ligne(y) + xa, xb - xa + 1, c);
    t.marquer(y, xa, xb);
}

inline void point(const Trame& t, int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < t.largeur && y < t.hauteur) {
        t.ligne(y)[x] = c;
        t.marquer(y, x, x);
    }
}

// The runs of blocks set in row y's mask (masque: v.mots words a row), as
// pixel columns g..d within the row's width; a run goes on from one word
// into the next.
// Runs at most `pont` blocks apart are given as one (the copy: the blocks
// between them still equal what it would write there, and cost less to
// write again than a call).
template <class F>
void parcourir_blocs(const std::vector<std::uint64_t>& masque, const PfSuivi& v, int y, int largeur, int pont,
                     F f) {
    const std::uint64_t* mots = masque.data() + (size_t)y * v.mots;
    int g_attente = 0, d_attente = -1;  // blocks of the run held back, which the next one may join
    auto rendre_pixels = [&](int b0, int b1) {
        const int g = b0 << v.decalage;
        const int d = std::min(((b1 + 1) << v.decalage) - 1, largeur - 1);
        if (g <= d) f(g, d);
    };
    auto rendre = [&](int b0, int b1) {  // blocks b0..b1
        if (d_attente >= g_attente && b0 - d_attente - 1 <= pont) {
            d_attente = b1;
            return;
        }
        if (d_attente >= g_attente) rendre_pixels(g_attente, d_attente);
        g_attente = b0;
        d_attente = b1;
    };
    int debut = -1;  // first block of the run in hand
    for (int w = 0; w < v.mots; ++w) {
        const std::uint64_t m = mots[w];
        int b = 0;  // bits of this word looked at
        while (b < 64) {
            if (debut < 0) {
                const std::uint64_t uns = m >> b;
                if (uns == 0) break;
                b += std::countr_zero(uns);
                debut = w * 64 + b;
            }
            const std::uint64_t zeros = ~m >> b;  // the bits shifted in stand for the next word
            if (zeros == 0) break;                // the run goes on into the next word
            b += std::countr_zero(zeros);
            rendre(debut, w * 64 + b - 1);
            debut = -1;
        }
    }
    if (debut >= 0) rendre(debut, v.mots * 64 - 1);
    if (d_attente >= g_attente) rendre_pixels(g_attente, d_attente);
}

// Gaps bridged by the copy, in blocks.
constexpr int PONT_COPIE = 4;

// The whole image in colour c: where its pixels are known to be c already
// outside the extents written since, only those extents.
void remplir_tout(const Trame& t, std::uint32_t c) {
    PfSuivi* v = t.suivi;
    if (v != nullptr) replier(*v);
    const bool connu = v != nullptr && v->fond_connu && v->fond == c;
    for (int y = 0; y < t.hauteur; ++y) {
        if (!connu) {
            remplir_pixels(t.ligne(y), t.largeur, c);
            t.marquer(y, 0, t.largeur - 1);
        } else {
            parcourir_blocs(v->m1, *v, y, t.largeur, 0, [&](int g, int d) {
                remplir_pixels(t.ligne(y) + g, d - g + 1, c);
                t.marquer(y, g, d);
            });
        }
    }
    if (v == nullptr) return;
    replier(*v, false);
    std::fill(v->m1.begin(), v->m1.end(), 0);
    v->fond_connu = true;
    v->fond = c;
}

void ordonner(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

// ---------------------------------------------------------------- ellipse rows
// The rows of an ellipse inscribed in [x1, x2) x [y1, y2) (both non-empty).
struct Ellipse {
    int x1, y1, x2, y2;
    double cx, cy, a, b;   // continuous centre and semi-axes
    double m;              // centre in pixel-index units: cx - 0.5
    int y_milieu1, y_milieu2;

    Ellipse(int x1_, int y1_, int x2_, int y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {
        cx = ((double)x1 + x2) * 0.5;
        cy = ((double)y1 + y2) * 0.5;
        a = ((double)x2 - x1) * 0.5;
        b = ((double)y2 - y1) * 0.5;
        m = cx - 0.5;
        // Middle row(s): one for an odd height, two for an even one.
        y_milieu1 = (int)std::floor(cy - 0.5);
        y_milieu2 = (int)std::ceil(cy - 0.5);
        inv_b = 1.0 / b;
    }

    // Span [g, d] of row y; false when y is outside the box.
    bool ligne(int y, int& g, int& d) const {
        if (y < y1 || y >= y2) return false;
        if (y == y_milieu1 || y == y_milieu2) {
            g = x1;
            d = x2 - 1;
            return true;
        }
        double dy = (y + 0.5 - cy) * inv_b;
        double t = 1.0 - dy * dy;
        double dx = t > 0 ? a * std::sqrt(t) : 0.0;
        // Kept within the box before rounding (so the rounding stays in int).
        g = plafond(std::max(m - dx, (double)x1));
        d = plancher(std::min(m + dx, (double)x2 - 1));
        if (g > d) {  // a thin row keeps its centre pixel(s): the shape reaches the box
            g = plancher(m);
            d = plafond(m);
        }
        return true;
    }

    double inv_b = 0;

    // floor and ceil of a value within the int range, without a libm call.
    static int plancher(double v) {
        int i = (int)v;
        return i - (v < i);
    }
    static int plafond(double v) {
        int i = (int)v;
        return i + (v > i);
    }
};

// Which outline pixels of an arc are drawn: directions from the centre (in
// y-up coordinates) counterclockwise from `debut` to `fin`.
struct Secteur {
    double sx, sy, ex, ey;
    enum { TOUT, MOINS_DEMI, PLUS_DEMI, DEMI } genre;

    Secteur(double sx_, double sy_, double ex_, double ey_) : sx(sx_), sy(sy_), ex(ex_), ey(ey_) {
        if (sx == 0 && sy == 0) sx = 1;
        if (ex == 0 && ey == 0) ex = 1;
        double c = sx * ey - sy * ex;
        if (c > 0) genre = MOINS_DEMI;
        else if (c < 0) genre = PLUS_DEMI;
        else genre = (sx * ex + sy * ey > 0) ? TOUT : DEMI;
    }

    bool contient(double px, double py) const {
        double cs = sx * py - sy * px;   // > 0: p is counterclockwise from the start
        double ce = px * ey - py * ex;   // > 0: the end is counterclockwise from p
        switch (genre) {
        case TOUT: return true;
        case MOINS_DEMI: return cs >= 0 && ce >= 0;
        case PLUS_DEMI: return cs >= 0 || ce >= 0;
        case DEMI: return cs >= 0;
        }
        return true;
    }
};

// Outline and inside of an ellipse, row by row: calls contour(y, g, d) for
// each run of outline pixels and interieur(y, g, d) for the inside run.
template <class Contour, class Interieur>
void parcourir_ellipse(const Ellipse& e, int ymin, int ymax, Contour contour, Interieur interieur) {
    int y_debut = std::max(e.y1, ymin), y_fin = std::min(e.y2 - 1, ymax);
    if (y_debut > y_fin) return;
    int ga = 0, da = -1, g = 0, d = -1, gb = 0, db = -1;
    bool a_haut = e.ligne(y_debut - 1, ga, da);
    e.ligne(y_debut, g, d);
    for (int y = y_debut; y <= y_fin; ++y) {
        bool a_bas = e.ligne(y + 1, gb, db);
        if (!a_haut || !a_bas) {
            contour(y, g, d);
        } else {
            int gi = std::max(ga, gb), di = std::min(da, db);
            int fin_gauche = std::max(g, gi - 1), debut_droite = std::min(d, di + 1);
            if (fin_gauche >= debut_droite - 1) {
                contour(y, g, d);
            } else {
                contour(y, g, fin_gauche);
                contour(y, debut_droite, d);
                interieur(y, fin_gauche + 1, debut_droite - 1);
            }
        }
        ga = g; da = d; a_haut = true;
        g = gb; d = db;
        if (!a_bas) break;
    }
}

// ---------------------------------------------------------------- lines
// Bresenham from (x0, y0) to (x1, y1), last pixel excluded.
template <class Point>
void parcourir_ligne(int x0, int y0, int x1, int y1, Point p) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        p(x0, y0);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// A line's end points moved onto the border of the image grown by one
// pixel, when they lie beyond it: a far-away end costs nothing, and the
// pixels inside stay those of the whole line up to rounding. False when
// nothing of the line is inside.
bool rogner_ligne(const Trame& t, int& x0, int& y0, int& x1, int& y1) {
    const double xmin = -1, ymin = -1, xmax = t.largeur, ymax = t.hauteur;
    auto dedans = [&](int x, int y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
    if (dedans(x0, y0) && dedans(x1, y1)) return true;
    // Liang-Barsky on the segment.
    double dx = (double)x1 - x0, dy = (double)y1 - y0, u0 = 0, u1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            double r = q[i] / p[i];
            if (p[i] < 0) u0 = std::max(u0, r);
            else u1 = std::min(u1, r);
        }
    }
    if (u0 > u1) return false;
    double ax = x0 + u0 * dx, ay = y0 + u0 * dy, bx = x0 + u1 * dx, by = y0 + u1 * dy;
    x0 = (int)std::lround(ax); y0 = (int)std::lround(ay);
    x1 = (int)std::lround(bx); y1 = (int)std::lround(by);
    return true;
}

// The walk of parcourir_ligne on a line that lies inside the image, its
// steps taken without a branch (which way a step goes changes from pixel to
// pixel), each pixel's block recorded as it is written.
void ligne_dedans(const Trame& t, int x, int y, int x1, int y1, std::uint32_t c) {
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    const qsizetype pas_y = sy * t.pas;
    int err = dx + dy;
    std::uint32_t* p = t.ligne(y) + x;
    std::uint64_t* m0 = t.suivi ? t.suivi->m0.data() + (size_t)t.y_origine * t.suivi->mots : nullptr;
    const int y_depart = y;
    const int mots = t.suivi ? t.suivi->mots : 0, decalage = t.suivi ? t.suivi->decalage : 0;
    while (x != x1 || y != y1) {
        *p = c;
        if (m0 != nullptr) {
            const int bloc = x >> decalage;
            m0[(size_t)y * mots + (bloc >> 6)] |= 1ULL << (bloc & 63);
        }
        const int e2 = 2 * err;
        const bool en_x = e2 >= dy, en_y = e2 <= dx;
        err += (en_x ? dy : 0) + (en_y ? dx : 0);
        x += en_x ? sx : 0;
        y += en_y ? sy : 0;
        p += (en_x ? sx : 0) + (en_y ? pas_y : 0);
    }
    if (m0 != nullptr) {
        *t.haut = std::min({*t.haut, y_depart + t.y_origine, y1 + t.y_origine});
        *t.bas = std::max({*t.bas, y_depart + t.y_origine, y1 + t.y_origine});
    }
}

void ligne_trame(const Trame& t, int x0, int y0, int x1, int y1, std::uint32_t c) {
    if (!rogner_ligne(t, x0, y0, x1, y1)) return;
    if (y0 == y1) {  // the common horizontal case in one run
        if (x0 < x1) portion(t, y0, x0, x1 - 1, c);
        else if (x0 > x1) portion(t, y0, x1 + 1, x0, c);
        return;
    }
    const bool dedans = std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 && std::max(x0, x1) < t.largeur &&
                        std::max(y0, y1) < t.hauteur;
    if (dedans && !g_reference) {
        ligne_dedans(t, x0, y0, x1, y1, c);
        return;
    }
    // Pixel by pixel, the written ones recorded by rows (the line visits
    // them one row after the other).
    int y_en_cours = INT32_MIN, g = 0, d = -1;
    parcourir_ligne(x0, y0, x1, y1, [&](int x, int y) {
        if (!dedans && (x < 0 || y < 0 || x >= t.largeur || y >= t.hauteur)) return;
        t.ligne(y)[x] = c;
        if (y != y_en_cours) {
            if (d >= g) t.marquer(y_en_cours, g, d);
            y_en_cours = y;
            g = d = x;
        } else {
            g = std::min(g, x);
            d = std::max(d, x);
        }
    });
    if (d >= g && y_en_cours != INT32_MIN) t.marquer(y_en_cours, g, d);
}

// ---------------------------------------------------------------- polygons
// The general fill of a polygon: for each row, the crossings of its edges
// with the row's centre line, sorted, paired (even-odd rule), and the
// pixels whose centre lies between a pair. Kept as it always was: the
// reference for the integer walk below, and the fill of polygons beyond
// that walk's bounds.
void remplir_polygone_reference(const Trame& t, const PfPoint* points, int nombre, std::uint32_t cb) {
    int ymin = points[0].y, ymax = points[0].y;
    for (int i = 1; i < nombre; ++i) {
        ymin = std::min(ymin, points[i].y);
        ymax = std::max(ymax, points[i].y);
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, t.hauteur);
    static std::vector<double> xs;  // crossings of one row, kept between calls
    for (int y = ymin; y < ymax; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < nombre; ++i) {
            const PfPoint& a = points[i];
            const PfPoint& b = points[(i + 1) % nombre];
            if (a.y == b.y) continue;
            double ya = a.y, yb = b.y;
            if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya))
                xs.push_back(a.x + (yc - ya) * (double)(b.x - a.x) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int g = (int)std::ceil(xs[k] - 0.5);
            int d = (int)std::ceil(xs[k + 1] - 0.5) - 1;
            portion(t, y, g, d, cb);
        }
    }
}

// Is the polygon a rectangle with sides along the axes (4 corners, the
// first one possibly repeated at the end) that contains the whole image?
// Its fill is then every pixel.
bool couvre_tout(const Trame& t, const PfPoint* p, int nombre) {
    if (g_reference) return false;
    if (nombre == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
    if (nombre != 4 && nombre != 5) return false;
    int x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    if (x0 > 0 || y0 > 0 || x1 < t.largeur || y1 < t.hauteur) return false;
    for (int i = 0; i < 4; ++i) {
        const PfPoint& a = p[i];
        const PfPoint& b = p[(i + 1) % 4];
        if ((a.x != x0 && a.x != x1) || (a.y != y0 && a.y != y1)) return false;  // a corner
        if ((a.x == b.x) == (a.y == b.y)) return false;  // one side along an axis, not a point
        for (int j = i + 1; j < 4; ++j)
            if (p[j].x == a.x && p[j].y == a.y) return false;  // four corners, not a side twice
    }
    return true;
}

// Corners within this bound are filled by the integer walk, which gives
// exactly the columns of the general fill: a crossing's abscissa minus 0.5
// is a fraction N / 2D (D the edge's height), either a whole number, which
// the floating-point formula then also computes exactly, or at least
// 1 / 2|D| >= 2^-24 away from one, far beyond that formula's rounding
// (about 2^-27 for coordinates of at most 2^22).
constexpr int BORNE_EXACTE = 1 << 22;

bool dans_bornes(const PfPoint* points, int nombre) {
    for (int i = 0; i < nombre; ++i)
        if (points[i].x < -BORNE_EXACTE || points[i].x > BORNE_EXACTE || points[i].y < -BORNE_EXACTE ||
            points[i].y > BORNE_EXACTE)
            return false;
    return true;
}

// The same bound for a polygon held back (the drawing in bands): its corners
// moved up by a band's first row stay within it.
bool dans_bornes_lot(const PfPoint* points, int nombre, int hauteur) {
    for (int i = 0; i < nombre; ++i)
        if (points[i].x < -BORNE_EXACTE || points[i].x > BORNE_EXACTE || points[i].y < hauteur - BORNE_EXACTE ||
            points[i].y > BORNE_EXACTE)
            return false;
    return true;
}

long long division_plancher(long long a, long long b) {  // b > 0
    long long q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// An edge walked row by row: on row y (y_debut <= y < y_fin) its crossing
// abscissa X gives the column q = ceil(X - 0.5), the first pixel whose
// centre lies right of it; q and the remainder r (0 <= r < m) advance in
// integers from one row to the next.
struct Arete {
    int y_debut, y_fin;
    long long q, r, m, pas_q, pas_r;
    void avancer() {  // without a branch: which way it goes changes from row to row
        q += pas_q;
        r += pas_r;
        const long long deborde = -(long long)(r >= m);
        q -= deborde;
        r -= m & deborde;
    }
};

// False for a horizontal edge and for one that ends before row y_min.
bool preparer_arete(PfPoint a, PfPoint b, int y_min, Arete& e) {
    if (a.y == b.y) return false;
    if (a.y > b.y) std::swap(a, b);
    const long long D = (long long)b.y - a.y, dx = (long long)b.x - a.x, M = 2 * D;
    e.y_debut = std::max(a.y, y_min);
    e.y_fin = b.y;
    if (e.y_debut >= e.y_fin) return false;
    // X - 0.5 = N / M with N = (2 ax - 1) D + (2 (y - ay) + 1) dx; the column
    // is ceil(N / M) = floor((N + M - 1) / M).
    const long long P = (2LL * a.x - 1) * D + (2LL * (e.y_debut - a.y) + 1) * dx + M - 1;
    e.m = M;
    e.q = division_plancher(P, M);
    e.r = P - e.q * M;
    e.pas_q = division_plancher(2 * dx, M);
    e.pas_r = 2 * dx - e.pas_q * M;
    return true;
}

// Fills polygons one after the other (polygon k: nb[k] corners following
// those of polygon k - 1, colour couleurs[k]), with the pixels of the
// general fill of each in turn, but each pixel written once, in the colour
// of the last polygon that covers it. All corners within BORNE_EXACTE.
void remplir_polygones(const Trame& t, const PfPoint* coins, const int* nb, const std::uint32_t* couleurs,
                       int nombre) {
    struct Poly {
        int a0, a1;  // its edges in `aretes`
        int y0, y1;  // its rows
        // Exactly two edges on each row (a convex polygon, or any whose
        // outline goes down one side and up the other): the two edges in
        // hand, taken in the order they start (edges sorted so).
        bool deux;
        int e0, e1, suivante;
    };
    thread_local std::vector<Arete> aretes;
    thread_local std::vector<Poly> polys;
    thread_local std::vector<std::uint32_t> ligne;  // one row of the result, 0 where no polygon falls
    aretes.clear();
    polys.clear();
    int ymin = INT32_MAX, ymax = INT32_MIN, xmin = INT32_MAX, xmax = INT32_MIN;
    int debut = 0;
    for (int k = 0; k < nombre; ++k) {
        for (int i = 0; i < nb[k]; ++i) {
            const PfPoint& p = coins[debut + i];
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
        debut += nb[k];
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, t.hauteur);
    xmin = std::max(xmin - 1, 0);
    xmax = std::min(xmax + 1, t.largeur - 1);
    if (ymin >= ymax || xmin > xmax) return;
    debut = 0;
    for (int k = 0; k < nombre; ++k) {
        Poly p{(int)aretes.size(), 0, INT32_MAX, INT32_MIN, false, 0, 0, 0};
        long long rangs = 0;
        for (int i = 0; i < nb[k]; ++i) {
            Arete e;
            if (!preparer_arete(coins[debut + i], coins[debut + (i + 1) % nb[k]], ymin, e)) continue;
            aretes.push_back(e);
            p.y0 = std::min(p.y0, e.y_debut);
            p.y1 = std::max(p.y1, e.y_fin);
            rangs += (long long)e.y_fin - e.y_debut;
        }
        p.a1 = (int)aretes.size();
        // A closed outline crosses every row between its top and bottom at
        // least twice: twice the height in edge rows means twice exactly.
        if (p.a1 - p.a0 >= 2 && rangs == 2LL * ((long long)p.y1 - p.y0)) {
            for (int i = p.a0 + 1; i < p.a1; ++i)  // few edges: a straight insertion
                for (int j = i; j > p.a0 && aretes[(size_t)j - 1].y_debut > aretes[(size_t)j].y_debut; --j)
                    std::swap(aretes[(size_t)j - 1], aretes[(size_t)j]);
            p.deux = true;
            p.e0 = p.a0;
            p.e1 = p.a0 + 1;
            p.suivante = p.a0 + 2;
        }
        polys.push_back(p);
        debut += nb[k];
    }
    // The span g..d of each row y of a polygon with two edges on each of its
    // rows (within the bitmap's rows and xmin..xmax), top to bottom; rows
    // without a span are left out.
    auto parcourir_deux = [&](const Poly& p, auto&& f) {
        int suivante = p.suivante;
        Arete u = aretes[(size_t)p.e0], w = aretes[(size_t)p.e1];
        const int y_fin = std::min(p.y1, ymax);
        for (int y = p.y0; y < y_fin; ++y) {
            if (y >= u.y_fin) u = aretes[(size_t)suivante++];
            if (y >= w.y_fin) w = aretes[(size_t)suivante++];
            const int g = (int)std::max<long long>(std::min(u.q, w.q), xmin);
            const int d = (int)std::min<long long>(std::max(u.q, w.q) - 1, xmax);
            u.avancer();
            w.avancer();
            if (g <= d) f(y, g, d);
        }
    };
    const bool seul = nombre == 1;
    if (seul && polys[0].deux) {
        // One polygon with two edges on each of its rows (a bond's body, a
        // lattice plane): its span of each row, written as it is found.
        const std::uint32_t c = couleurs[0];
        parcourir_deux(polys[0], [&](int y, int g, int d) {
            if (y + AVANCE_LIGNES < ymax) precharger(t.ligne(y + AVANCE_LIGNES) + g);
            remplir_pixels(t.ligne(y) + g, d - g + 1, c);
            t.marquer(y, g, d);
        });
        return;
    }
    if (!seul && (int)ligne.size() < t.largeur) ligne.assign((size_t)t.largeur, 0);
    struct Portee {
        int k;     // polygon
        int g, d;  // pixels g..d of the row, within the bitmap
    };
    // One row's spans, polygon after polygon: at most 32 for each of at
    // most 64 polygons (the callers' bounds).
    thread_local Portee portees[64 * 32];
    int nb_portees = 0;
    // The spans of portees painted in order into one row, then the covered
    // pixels copied into row y.
    auto en_ordre = [&](int y) {
        std::uint32_t* cible = t.ligne(y);
        int g_ligne = INT32_MAX, d_ligne = INT32_MIN;
        for (int i = 0; i < nb_portees; ++i) {
            const Portee& q = portees[i];
            remplir_pixels(ligne.data() + q.g, q.d - q.g + 1, couleurs[q.k]);
            g_ligne = std::min(g_ligne, q.g);
            d_ligne = std::max(d_ligne, q.d);
        }
        if (g_ligne > d_ligne) return;
        t.marquer(y, g_ligne, d_ligne);
        for (int x = g_ligne; x <= d_ligne;) {
            if (ligne[(size_t)x] == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x <= d_ligne && ligne[(size_t)x] != 0) ++x;
            std::memcpy(cible + x0, ligne.data() + x0, (size_t)(x - x0) * 4);
            std::fill_n(ligne.data() + x0, x - x0, 0u);
        }
    };
    // When every polygon has two edges on each of its rows (the bands of a
    // bond), the polygons are taken from the last to the first, each walked
    // down its rows (a short loop on two edges): on each row it adds what
    // lies outside the interval already covered by the later ones (which
    // win). A row where a span falls apart from that interval is painted
    // again afterwards, every polygon in order.
    bool par_polygone = !seul;
    for (int k = 0; k < nombre && par_polygone; ++k) par_polygone = polys[(size_t)k].deux;
    if (par_polygone) {
        struct Couvert { int g, d; bool a_refaire; };
        thread_local std::vector<Couvert> couverts;  // row y - ymin
        couverts.assign((size_t)(ymax - ymin), Couvert{1, 0, false});
        for (int k = nombre - 1; k >= 0; --k) {
            const std::uint32_t c = couleurs[k];
            parcourir_deux(polys[(size_t)k], [&](int y, int g, int d) {
                Couvert& cv = couverts[(size_t)(y - ymin)];
                if (cv.a_refaire) return;
                std::uint32_t* cible = t.ligne(y);
                if (cv.g > cv.d) {
                    if (y + AVANCE_LIGNES < ymax) precharger(t.ligne(y + AVANCE_LIGNES) + g);
                    remplir_pixels(cible + g, d - g + 1, c);
                    cv.g = g;
                    cv.d = d;
                    return;
                }
                if (d < cv.g - 1 || g > cv.d + 1) {
                    cv.a_refaire = true;
                    return;
                }
                if (g < cv.g) {
                    remplir_pixels(cible + g, cv.g - g, c);
                    cv.g = g;
                }
                if (d > cv.d) {
                    remplir_pixels(cible + cv.d + 1, d - cv.d, c);
                    cv.d = d;
                }
            });
        }
        for (int y = ymin; y < ymax; ++y) {
            const Couvert& cv = couverts[(size_t)(y - ymin)];
            if (!cv.a_refaire) {
                if (cv.g <= cv.d) t.marquer(y, cv.g, cv.d);
                continue;
            }
            // Each polygon's span of this row from its two edges there.
            nb_portees = 0;
            for (int k = 0; k < nombre; ++k) {
                const Poly& p = polys[(size_t)k];
                if (y < p.y0 || y >= p.y1) continue;
                long long q[2];
                int n = 0;
                for (int a = p.a0; a < p.a1 && n < 2; ++a) {
                    const Arete& e = aretes[(size_t)a];
                    if (y < e.y_debut || y >= e.y_fin) continue;
                    const long long pas = (long long)y - e.y_debut;
                    q[n++] = e.q + pas * e.pas_q + (e.r + pas * e.pas_r) / e.m;
                }
                if (n < 2) continue;
                const long long g = std::max<long long>(std::min(q[0], q[1]), xmin);
                const long long d = std::min<long long>(std::max(q[0], q[1]) - 1, xmax);
                if (g <= d) portees[nb_portees++] = {k, (int)g, (int)d};
            }
            en_ordre(y);
        }
        return;
    }
    long long xs[64];
    for (int y = ymin; y < ymax; ++y) {
        nb_portees = 0;
        bool simple = true;  // at most one span per polygon
        for (int k = 0; k < nombre; ++k) {
            Poly& p = polys[(size_t)k];
            if (y < p.y0 || y >= p.y1) continue;
            if (p.deux) {
                if (y >= aretes[(size_t)p.e0].y_fin) p.e0 = p.suivante++;
                if (y >= aretes[(size_t)p.e1].y_fin) p.e1 = p.suivante++;
                Arete& u = aretes[(size_t)p.e0];
                Arete& w = aretes[(size_t)p.e1];
                const long long g = std::max<long long>(std::min(u.q, w.q), xmin);
                const long long d = std::min<long long>(std::max(u.q, w.q) - 1, xmax);
                u.avancer();
                w.avancer();
                if (g <= d) portees[nb_portees++] = {k, (int)g, (int)d};
                continue;
            }
            int n = 0;
            long long x0 = 0, x1 = 0;  // the first two crossings, kept out of memory
            for (int a = p.a0; a < p.a1; ++a) {
                Arete& e = aretes[(size_t)a];
                if (y < e.y_debut || y >= e.y_fin) continue;
                if (n == 0) x0 = e.q;
                else if (n == 1) x1 = e.q;
                else if (n < 64) xs[n] = e.q;
                ++n;
                e.avancer();
            }
            if (n == 2) {  // the usual case: one span
                const long long g = std::max<long long>(std::min(x0, x1), xmin);
                const long long d = std::min<long long>(std::max(x0, x1) - 1, xmax);
                if (g <= d) portees[nb_portees++] = {k, (int)g, (int)d};
                continue;
            }
            n = std::min(n, 64);
            xs[0] = x0;
            xs[1] = x1;
            for (int i = 1; i < n; ++i)
                for (int j = i; j > 0 && xs[j - 1] > xs[j]; --j) std::swap(xs[j - 1], xs[j]);
            int spans = 0;
            for (int i = 0; i + 1 < n; i += 2) {
                const long long g = std::max<long long>(xs[i], xmin), d = std::min<long long>(xs[i + 1] - 1, xmax);
                if (g > d) continue;
                portees[nb_portees++] = {k, (int)g, (int)d};
                ++spans;
            }
            simple = simple && spans <= 1;
        }
        if (nb_portees == 0) continue;
        std::uint32_t* cible = t.ligne(y);
        // The row a few rows below, about where this one is written: its
        // memory is asked for before it is written.
        if (y + AVANCE_LIGNES < ymax) precharger(t.ligne(y + AVANCE_LIGNES) + portees[0].g);
        if (seul) {
            for (int i = 0; i < nb_portees; ++i) {
                const Portee& q = portees[i];
                remplir_pixels(cible + q.g, q.d - q.g + 1, couleurs[q.k]);
                t.marquer(y, q.g, q.d);
            }
            continue;
        }
        // From the last polygon to the first, each adds what lies outside
        // the interval already covered, as long as what is covered stays
        // one interval (the rings of nested bands).
        if (simple) {
            int G = 0, D = -1;
            bool vide = true;
            int i = nb_portees;
            while (i > 0) {
                const Portee& q = portees[--i];
                if (vide) {
                    remplir_pixels(cible + q.g, q.d - q.g + 1, couleurs[q.k]);
                    G = q.g;
                    D = q.d;
                    vide = false;
                    continue;
                }
                if (q.d < G - 1 || q.g > D + 1) {
                    simple = false;  // apart from the rest: painted in order below
                    break;
                }
                if (q.g < G) {
                    remplir_pixels(cible + q.g, G - q.g, couleurs[q.k]);
                    G = q.g;
                }
                if (q.d > D) {
                    remplir_pixels(cible + D + 1, q.d - D, couleurs[q.k]);
                    D = q.d;
                }
            }
            if (!vide) t.marquer(y, G, D);
            if (simple) continue;
        }
        // Otherwise in order into one row, then the covered pixels copied.
        en_ordre(y);
    }
}

// ---------------------------------------------------------------- painter path
// Printer pages (and images of an unusual format) are drawn with the painter.
// A 1-pixel pen of the screen is as wide on paper: ppp / 96 printer pixels.
void preparer_crayon(QPainter* p, HSURF s) {
    HCRAYON c = crayon_de(s);
    double largeur = 1.0;
    if (s->genre == PfObjetSurface::IMPRIMANTE && s->imprimante != nullptr)
        largeur = std::max(1.0, s->imprimante->resolution() / 96.0);
    if (c->nul) p->setPen(Qt::NoPen);
    else p->setPen(QPen(qcouleur(pixel_de(s, c->couleur)), largeur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}
void preparer_brosse(QPainter* p, HSURF s) {
    HBROSSE b = brosse_de(s);
    if (b->nul) p->setBrush(Qt::NoBrush);
    else p->setBrush(QBrush(qcouleur(pixel_de(s, b->couleur))));
}
// The box of a shape for a 1-pixel pen centred on the outline pixels.
QRectF boite_peintre(int x1, int y1, int x2, int y2) {
    return QRectF(x1 + 0.5, y1 + 0.5, std::max(0, x2 - x1 - 1), std::max(0, y2 - y1 - 1));
}

// Angle in 1/16 degree of a radial, for the painter's arcs (which take the
// angle of the point on the circle before it is stretched into the ellipse).
int angle_seizieme(double vx, double vy, double a, double b) {
    if (vx == 0 && vy == 0) vx = 1;
    double t = std::atan2(vy / std::max(b, 0.5), vx / std::max(a, 0.5));
    return (int)std::lround(t * 180.0 / std::numbers::pi * 16.0);
}

// ---------------------------------------------------------------- pictures
struct CacheImages {
    const PfRessources* ressources = nullptr;
    std::map<std::string, QImage> images;
};
CacheImages& cache_images() {
    static CacheImages c;
    return c;
}

std::string majuscules(const char* nom) {
    std::string r(nom);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return r;
}

void enregistrer_surface(PfObjetSurface* s) { surfaces_vivantes().insert(s); }

// The runs of opaque pixels of a surface's image, computed again when the
// image changed since (its cacheKey moves with every write access).
const std::vector<PfPortion>& portions_opaques(HSURF src, const Trame& ts) {
    const qint64 cle = src->image->cacheKey();
    if (cle == src->cle_opaques && cle != 0) return src->opaques;
    src->opaques.clear();
    for (int y = 0; y < ts.hauteur; ++y) {
        const std::uint32_t* l = ts.ligne(y);
        for (int x = 0; x < ts.largeur;) {
            if ((l[x] >> 24) == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < ts.largeur && (l[x] >> 24) != 0) ++x;
            src->opaques.push_back({y, x0, x - x0});
        }
    }
    src->cle_opaques = cle;
    return src->opaques;
}

// PF_SUPERPOSER between two images: the block (xs, ys, l, h) of the source,
// already clipped to both, onto (xd, yd).
void superposer(const Trame& td, int xd, int yd, int l, int h, HSURF src, const Trame& ts, int xs, int ys) {
    for (const PfPortion& p : portions_opaques(src, ts)) {
        if (p.y < ys) continue;
        if (p.y >= ys + h) break;
        const int g = std::max(p.x, xs), d = std::min(p.x + p.n, xs + l);
        if (g >= d) continue;
        const int y = yd + p.y - ys;
        if (y + AVANCE_LIGNES < td.hauteur) precharger(td.ligne(y + AVANCE_LIGNES) + xd + (g - xs));
        copier_pixels(td.ligne(y) + xd + (g - xs), ts.ligne(p.y) + g, d - g);
        td.marquer(y, xd + (g - xs), xd + (d - 1 - xs));
    }
}

// A painter open on these pixels, through any surface: it may have drawn
// there unseen.
bool peintre_ouvert_sur(const QImage* image) {
    for (const PfObjetSurface* s : surfaces_vivantes())
        if (s->image == image && s->peintre != nullptr) return true;
    return false;
}

// PF_COPIE between two images, the block (xs, ys, l, h) of the source,
// already clipped to both, onto (xd, yd). When the same block went to the
// same place of the same image last time, and neither image was written
// since but by the drawing, only what the source's drawing changed is
// copied again.
void copier_suivi(HSURF dst, const Trame& td, int xd, int yd, int l, int h, HSURF src, const Trame& ts, int xs,
                  int ys, qint64 cle_dst) {
    PfSuivi& v = src->suivi;
    const bool source_suivie = !g_reference && src->genre == PfObjetSurface::MEMOIRE &&
                               src->image->cacheKey() == v.cle && v.mots > 0 && v.m2.size() == (size_t)ts.hauteur * v.mots &&
                               v.largeur == ts.largeur;
    if (source_suivie) replier(v);
    else oublier(v);
    bool partielle = source_suivie && v.copie_connue && v.copie == dst->image && v.copie_cle == cle_dst &&
                     v.copie_x == xs && v.copie_y == ys && v.copie_l == l && v.copie_h == h && v.copie_xd == xd &&
                     v.copie_yd == yd && dst->peintre == nullptr && !peintre_ouvert_sur(dst->image);
    auto copier = [&](int y, int g, int d) {  // columns g..d of source row y
        g = std::max(g, xs);
        d = std::min(d, xs + l - 1);
        if (g > d) return;
        std::memcpy(td.ligne(yd + y - ys) + xd + (g - xs), ts.ligne(y) + g, (size_t)(d - g + 1) * 4);
        td.marquer(yd + y - ys, xd + (g - xs), xd + (d - xs));
    };
    for (int y = ys; y < ys + h; ++y) {
        if (partielle) parcourir_blocs(v.m2, v, y, ts.largeur, PONT_COPIE, [&](int g, int d) { copier(y, g, d); });
        else copier(y, xs, xs + l - 1);
    }
    if (!source_suivie) return;
    std::fill(v.m2.begin(), v.m2.end(), 0);
    v.copie_connue = true;
    v.copie = dst->image;
    v.copie_cle = dst->image->cacheKey();
    v.copie_x = xs;
    v.copie_y = ys;
    v.copie_l = l;
    v.copie_h = h;
    v.copie_xd = xd;
    v.copie_yd = yd;
}

// A block of two images, clipped to both (in 64 bits: the caller's numbers
// may be anything). False when nothing is left.
struct Bloc {
    long long xs, ys, xd, yd, l, h;
};
bool rogner_bloc(Bloc& b, int largeur_src, int hauteur_src, int largeur_dst, int hauteur_dst) {
    if (b.xs < 0) { b.xd -= b.xs; b.l += b.xs; b.xs = 0; }
    if (b.ys < 0) { b.yd -= b.ys; b.h += b.ys; b.ys = 0; }
    if (b.xd < 0) { b.xs -= b.xd; b.l += b.xd; b.xd = 0; }
    if (b.yd < 0) { b.ys -= b.yd; b.h += b.yd; b.yd = 0; }
    b.l = std::min({b.l, (long long)largeur_src - b.xs, (long long)largeur_dst - b.xd});
    b.h = std::min({b.h, (long long)hauteur_src - b.ys, (long long)hauteur_dst - b.yd});
    return b.l > 0 && b.h > 0;
}

// ---------------------------------------------------------------- windows shown from a bitmap
// A plain copy of a block of a memory bitmap into a window is not made at
// once: the window keeps it as its "vue" and shows that block of the bitmap
// as the bitmap stands, as the program's own painting of the window would
// (it copies the bitmap again on every paint). The copy into the window's
// own pixels is made when these are read, written or resized, or the bitmap
// is destroyed: it then copies only the blocks written since the last one.
// So a redraw that ends with a copy into the window costs no copy at all.
struct Vue {
    PfObjetSurface* source;
    Bloc bloc;
};
std::unordered_map<const QImage*, Vue>& vues() {  // by the window's pixels
    static std::unordered_map<const QImage*, Vue> v;
    return v;
}

// Takes the copy as a vue of the window, when it can be one.
bool garder_vue(HSURF dst, int xd, int yd, int largeur, int hauteur, HSURF src, int xs, int ys) {
    if (g_reference || dst->genre != PfObjetSurface::FENETRE || src->genre != PfObjetSurface::MEMOIRE ||
        src->peintre_seul || !format_direct(dst->image) || !format_direct(src->image) || src->image == dst->image ||
        peintre_ouvert_sur(dst->image))
        return false;
    Bloc b{xs, ys, xd, yd, largeur, hauteur};
    if (!rogner_bloc(b, src->image->width(), src->image->height(), dst->image->width(), dst->image->height()))
        return true;  // nothing to copy
    auto it = vues().find(dst->image);
    if (it != vues().end()) {
        // The vue in hand is copied first where the new one does not cover it.
        const Bloc& a = it->second.bloc;
        const bool couvert = b.xd <= a.xd && b.yd <= a.yd && b.xd + b.l >= a.xd + a.l && b.yd + b.h >= a.yd + a.h;
        if (!couvert) pf_vue_appliquer(dst->image);
    }
    vues()[dst->image] = Vue{src, b};
    return true;
}

// ---------------------------------------------------------------- drawing in bands
// The threads that draw bands beside the caller's. A pass gives out the
// items 0..n-1 one at a time, through one word holding the pass's number,
// the next item and n, so that a thread waking late for a pass (or after
// it) takes nothing of it or of the next one; the caller takes items too,
// and waits only for the threads that took one. A thread looks for the next
// pass for a while after each pass, and after `preparer` (the redraw has
// begun: its pass follows), then sleeps until woken again.
class Equipe {
public:
    static Equipe& une() {
        static Equipe e;
        return e;
    }
    // The threads beside the caller's (none on a machine of one or two cores).
    int fils() const { return (int)fils_.size(); }
    // A pass comes soon: the threads wake now rather than when it comes.
    void preparer() {
        if (fils_.empty()) return;
        reveil_.fetch_add(1);
        {
            std::lock_guard<std::mutex> verrou(m_);
        }
        cv_.notify_all();
    }
    // f(i) for i in 0..n-1, each once, on this thread and the team's; a
    // pass gives out at most ITEMS_MAX items (the word's 16 bits).
    template <class F>
    void executer(int n, F&& f) {
        for (int debut = 0; debut < n; debut += ITEMS_MAX)
            passe(std::min(n - debut, ITEMS_MAX), [&](int i) { f(debut + i); });
    }
    ~Equipe() {
        {
            std::lock_guard<std::mutex> verrou(m_);
            fin_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : fils_) t.join();
    }

private:
    static constexpr int ITEMS_MAX = 0xFFFF;
    using Horloge = std::chrono::steady_clock;
    // One pass of n items (1..ITEMS_MAX).
    template <class F>
    void passe(int n, F&& f) {
        if (fils_.empty() || n == 1) {
            for (int i = 0; i < n; ++i) f(i);
            return;
        }
        std::function<void(int)> travail = std::ref(f);
        travail_ = &travail;
        const std::uint64_t numero = (etat_.load() >> 32) + 1;
        etat_.store(numero << 32 | (std::uint64_t)n);  // next item 0, n items
        {
            std::lock_guard<std::mutex> verrou(m_);
        }
        cv_.notify_all();
        prendre(numero);
        // Every item is given out: wait for those being done.
        while (actifs_.load() != 0) pause();
        travail_ = nullptr;
    }
    Equipe() {
        const unsigned coeurs = std::thread::hardware_concurrency();
        const unsigned n = coeurs > 2 ? std::min(coeurs - 2, FILS_MAX) : 0;
        // A thread the system refuses leaves the team smaller (none: the
        // caller draws alone).
        try {
            for (unsigned i = 0; i < n; ++i) fils_.emplace_back([this] { attendre(); });
        } catch (const std::system_error&) {
        }
    }
    static void pause() {
#if defined(__SSE2__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
    }
    // Items of pass `numero` while there are some.
    void prendre(std::uint64_t numero) {
        for (;;) {
            std::uint64_t e = etat_.load();
            const std::uint64_t suivante = (e >> 16) & 0xFFFF, n = e & 0xFFFF;
            if ((e >> 32) != numero || suivante >= n) return;
            if (!etat_.compare_exchange_weak(e, e + (1u << 16))) continue;
            (*travail_)((int)suivante);
        }
    }
    void attendre() {
        std::uint64_t vue = 0;  // the last pass this thread looked at
        std::chrono::microseconds attente = ATTENTE_PASSE;
        for (;;) {
            // Looking for the next pass until the time is up.
            const std::uint64_t reveil = reveil_.load();
            const Horloge::time_point fin = Horloge::now() + attente;
            std::uint64_t e = etat_.load();
            for (int tours = 1; (e >> 32) == vue; ++tours) {
                pause();
                e = etat_.load();
                if (tours % 64 == 0 && Horloge::now() > fin) break;
            }
            if ((e >> 32) == vue) {
                std::unique_lock<std::mutex> verrou(m_);
                cv_.wait(verrou, [&] { return fin_ || (etat_.load() >> 32) != vue || reveil_.load() != reveil; });
                if (fin_) return;
                e = etat_.load();
                if ((e >> 32) == vue) {  // woken ahead of a pass: looks for it
                    attente = ATTENTE_REVEIL;
                    continue;
                }
            }
            attente = ATTENTE_PASSE;
            vue = e >> 32;
            actifs_.fetch_add(1);
            prendre(vue);
            actifs_.fetch_sub(1);
        }
    }
    // Threads beside the caller (one core is left to the rest): a picture
    // has a few dozen bands.
    static constexpr unsigned FILS_MAX = 8;
    // How long a thread looks for the next pass before it sleeps: after a
    // pass, the next of the same redraw (the window's paint follows its
    // bands within a fraction of a millisecond); after the start of a
    // redraw, its bands (the program's own work before them: under a
    // millisecond for a few hundred atoms, a few for 20,000). Longer than
    // a redraw's passes, shorter than the time between two turns of a drag,
    // so that the threads do not keep cores busy between them.
    static constexpr std::chrono::microseconds ATTENTE_PASSE{1000};
    static constexpr std::chrono::microseconds ATTENTE_REVEIL{4000};
    std::vector<std::thread> fils_;
    std::atomic<std::uint64_t> etat_{0};  // pass << 32 | next item << 16 | items
    std::atomic<std::uint64_t> reveil_{0};
    std::atomic<int> actifs_{0};
    std::function<void(int)>* travail_ = nullptr;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
};

// Between PfDebutLot and PfFinLot, the shapes that the raster paths draw on
// the lot's bitmap (the background fill, polygons and bands, lines, stamps)
// are held back; when the lot is drawn (at its end, or as soon as anything
// else reads or writes pixels, opens a painter or destroys a surface), the
// bitmap is cut into bands of rows, each drawn with every shape that falls
// in it, in their order, and the bands are drawn at the same time by the
// team's threads. Without a team the whole bitmap is one band: cutting it
// costs (a polygon's edges are set up again in each band it crosses) and
// gains nothing on one thread.
// Each shape writes the pixels, and records the blocks, that it writes
// drawn at once: it is rasterised row by row from its own geometry, the band
// only choosing which of its rows are written. A polygon walks its edges
// from the band's first row (the same columns: its walk is exact in
// integers); a line that crosses bands is walked once, its run of each row
// kept; a stamp and the fill go row by row; every record of written blocks
// is by row.
constexpr int BANDE_LOT = 32;

// The rows of a band: BANDE_LOT with a team, else the whole bitmap.
int hauteur_bande(const Trame& t) { return Equipe::une().fils() > 0 ? BANDE_LOT : std::max(t.hauteur, 1); }

struct Commande {
    enum Genre : std::uint8_t { FOND, POLYGONES, LIGNE, RANGS, POINT, TAMPON } genre = FOND;
    bool connu = false;         // FOND: the background is known outside the blocks written since
    std::uint32_t couleur = 0;  // FOND, LIGNE, POINT
    int y0 = 0, y1 = 0;         // the bitmap's rows it may write: y0..y1 - 1
    int x_a = 0, y_a = 0, x_b = 0, y_b = 0;  // LIGNE: its ends within the bitmap grown by one; POINT: (x_a, y_a)
    int premier = 0, nombre = 0, premier_coin = 0;  // POLYGONES: in Lot::nb and Lot::couleurs, and Lot::coins;
                                                     // RANGS: row y0's run in Lot::rangs; TAMPON: in Lot::tampons
};

// A stamp held back: the block (xs, ys, l, h) of its surface onto (xd, yd),
// clipped to both.
struct TamponTenu {
    HSURF source = nullptr;
    Trame trame;
    int xs = 0, ys = 0, xd = 0, yd = 0, l = 0, h = 0;
};

struct Lot {
    HSURF surface = nullptr;  // between PfDebutLot and PfFinLot
    Trame trame;              // the bitmap's, taken by the first shape held back
    bool rejoue = false;      // drawing the shapes held back
    std::vector<Commande> commandes;
    std::vector<PfPoint> coins;
    std::vector<int> nb;
    std::vector<std::uint32_t> couleurs;
    std::vector<std::pair<int, int>> rangs;  // RANGS: columns g..d of each row (g > d: none)
    std::vector<int> longues;                // the RANGS commands, their runs still to find
    std::vector<TamponTenu> tampons;
    std::vector<std::vector<int>> par_bande;  // the shapes of each band, in order
};
Lot& lot() {
    static Lot l;
    return l;
}

bool lot_sur(HSURF s) { return s != nullptr && lot().surface == s && !lot().commandes.empty(); }

// The bitmap's trame when shapes drawn on s are held back; null otherwise
// (they are then drawn at once, after those held back).
const Trame* prendre_lot(HSURF s) {
    Lot& l = lot();
    if (l.surface != s || s == nullptr || g_reference || l.rejoue) return nullptr;
    if (l.commandes.empty()) {
        Trame t;
        if (!trame_de(s, t, ECRITURE_SUIVIE) || t.suivi == nullptr) return nullptr;
        l.trame = t;
    }
    return &l.trame;
}

// What a lot holds is drawn once it reaches these counts (a few MB), then
// the lot goes on: a redraw of 100,000 atoms does not hold all of its
// shapes at once.
constexpr size_t COMMANDES_MAX = 1u << 14, POINTS_MAX = 1u << 18;

void tenir(const Commande& k) {
    Lot& l = lot();
    if (k.y0 < k.y1) l.commandes.push_back(k);
    if (l.commandes.size() >= COMMANDES_MAX || l.coins.size() >= POINTS_MAX || l.rangs.size() >= POINTS_MAX)
        vider_lot();
}

// The whole bitmap in colour c (remplir_tout), held back.
void tenir_fond(const Trame& t, std::uint32_t c) {
    PfSuivi& v = *t.suivi;
    Commande k;
    k.genre = Commande::FOND;
    k.couleur = c;
    k.connu = v.fond_connu && v.fond == c;
    k.y0 = 0;
    k.y1 = t.hauteur;
    tenir(k);
    v.fond_connu = true;
    v.fond = c;
}

// remplir_polygones' polygons, held back.
void tenir_polygones(const Trame& t, const PfPoint* coins, const int* nb, const std::uint32_t* couleurs, int nombre) {
    Lot& l = lot();
    Commande k;
    k.genre = Commande::POLYGONES;
    k.premier = (int)l.nb.size();
    k.nombre = nombre;
    k.premier_coin = (int)l.coins.size();
    int total = 0;
    for (int i = 0; i < nombre; ++i) total += nb[i];
    int ymin = INT32_MAX, ymax = INT32_MIN;
    for (int i = 0; i < total; ++i) {
        ymin = std::min(ymin, coins[i].y);
        ymax = std::max(ymax, coins[i].y);
    }
    k.y0 = std::max(ymin, 0);
    k.y1 = std::min(ymax, t.hauteur);
    if (k.y0 >= k.y1) return;
    l.coins.insert(l.coins.end(), coins, coins + total);
    l.nb.insert(l.nb.end(), nb, nb + nombre);
    l.couleurs.insert(l.couleurs.end(), couleurs, couleurs + nombre);
    tenir(k);
}

// ligne_trame's line, held back. One that goes through several bands is
// walked once here, its run of each row kept (the pixels of a row follow
// one another), so that each band writes its rows without walking it.
void tenir_ligne(const Trame& t, int x0, int y0, int x1, int y1, std::uint32_t c) {
    if (!rogner_ligne(t, x0, y0, x1, y1)) return;
    const int haut = std::max(std::min(y0, y1), 0), bas = std::min(std::max(y0, y1), t.hauteur - 1);
    const int bande = hauteur_bande(t);
    if (y0 != y1 && haut <= bas && haut / bande != bas / bande) {
        Lot& l = lot();
        Commande k;
        k.genre = Commande::RANGS;
        k.couleur = c;
        k.premier = (int)l.rangs.size();
        k.y0 = haut;
        k.y1 = bas + 1;
        k.x_a = x0;
        k.y_a = y0;
        k.x_b = x1;
        k.y_b = y1;
        l.rangs.resize(l.rangs.size() + (size_t)(bas - haut + 1));
        l.longues.push_back((int)l.commandes.size());
        tenir(k);
        return;
    }
    Commande k;
    k.genre = Commande::LIGNE;
    k.couleur = c;
    k.x_a = x0;
    k.y_a = y0;
    k.x_b = x1;
    k.y_b = y1;
    k.y0 = std::max(std::min(y0, y1), 0);
    k.y1 = std::min(std::max(y0, y1) + 1, t.hauteur);
    tenir(k);
}

void tenir_point(const Trame& t, int x, int y, std::uint32_t c) {
    if (x < 0 || y < 0 || x >= t.largeur || y >= t.hauteur) return;
    Commande k;
    k.genre = Commande::POINT;
    k.couleur = c;
    k.x_a = x;
    k.y_a = y;
    k.y0 = y;
    k.y1 = y + 1;
    tenir(k);
}

// The run of each row of a RANGS line (its rows k.y0..k.y1 - 1).
void trouver_rangs(const Commande& k, const Trame& plein) {
    std::pair<int, int>* const premier = lot().rangs.data() + k.premier;  // row k.y0's
    auto r = [&](int rang) -> std::pair<int, int>& { return premier[rang - k.y0]; };
    for (int y = k.y0; y < k.y1; ++y) r(y) = {1, 0};
    int x = k.x_a, y = k.y_a;
    const int x1 = k.x_b, y1 = k.y_b;
    const bool dedans = std::min(x, x1) >= 0 && std::min(y, y1) >= 0 && std::max(x, x1) < plein.largeur &&
                        std::max(y, y1) < plein.hauteur;
    if (!dedans) {
        parcourir_ligne(x, y, x1, y1, [&](int px, int py) {
            if (px < 0 || py < 0 || px >= plein.largeur || py >= plein.hauteur) return;
            std::pair<int, int>& p = r(py);
            if (p.first > p.second) p = {px, px};
            else p = {std::min(p.first, px), std::max(p.second, px)};
        });
        return;
    }
    // parcourir_ligne's walk, the run of the row in hand kept until the row changes.
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = dx + dy;
    int rang = y, g = x, d = x;
    while (x != x1 || y != y1) {
        if (y != rang) {
            r(rang) = {g, d};
            rang = y;
            g = d = x;
        } else {
            g = std::min(g, x);
            d = std::max(d, x);
        }
        const int e2 = 2 * err;
        const bool en_x = e2 >= dy, en_y = e2 <= dx;
        err += (en_x ? dy : 0) + (en_y ? dx : 0);
        x += en_x ? sx : 0;
        y += en_y ? sy : 0;
    }
    r(rang) = {g, d};
}

// remplir_tout on the band's rows: each row as the whole fill leaves it.
void remplir_bande(const Trame& t, std::uint32_t c, bool connu) {
    PfSuivi& v = *t.suivi;
    const int o = t.y_origine;
    replier_rangs(v, o, o + t.hauteur, true);
    for (int y = 0; y < t.hauteur; ++y) {
        if (!connu) {
            remplir_pixels(t.ligne(y), t.largeur, c);
            t.marquer(y, 0, t.largeur - 1);
        } else {
            parcourir_blocs(v.m1, v, o + y, t.largeur, 0, [&](int g, int d) {
                remplir_pixels(t.ligne(y) + g, d - g + 1, c);
                t.marquer(y, g, d);
            });
        }
    }
    replier_rangs(v, o, o + t.hauteur, false);
    std::fill(v.m1.begin() + (std::ptrdiff_t)o * v.mots, v.m1.begin() + (std::ptrdiff_t)(o + t.hauteur) * v.mots, 0);
}

// ligne_trame's line (its ends already within the bitmap grown by one) on
// the band's rows: the walk of the whole line, the band's pixels written.
void ligne_bande(const Trame& plein, const Trame& b, int x0, int y0, int x1, int y1, std::uint32_t c) {
    const int o = b.y_origine;
    if (y0 == y1) {
        if (y0 < o || y0 >= o + b.hauteur) return;
        if (x0 < x1) portion(b, y0 - o, x0, x1 - 1, c);
        else if (x0 > x1) portion(b, y0 - o, x1 + 1, x0, c);
        return;
    }
    const bool dedans = std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 && std::max(x0, x1) < plein.largeur &&
                        std::max(y0, y1) < plein.hauteur;
    if (dedans && std::min(y0, y1) >= o && std::max(y0, y1) < o + b.hauteur) {
        ligne_dedans(b, x0, y0 - o, x1, y1 - o, c);
        return;
    }
    // The pixels of each row follow one another: recorded by rows.
    int y_en_cours = INT32_MIN, g = 0, d = -1;
    parcourir_ligne(x0, y0, x1, y1, [&](int x, int y) {
        if (x < 0 || x >= plein.largeur || y < o || y >= o + b.hauteur) return;
        b.ligne(y - o)[x] = c;
        if (y != y_en_cours) {
            if (d >= g) b.marquer(y_en_cours - o, g, d);
            y_en_cours = y;
            g = d = x;
        } else {
            g = std::min(g, x);
            d = std::max(d, x);
        }
    });
    if (d >= g && y_en_cours != INT32_MIN) b.marquer(y_en_cours - o, g, d);
}

void rejouer(const Commande& k, const Trame& plein, const Trame& b) {
    Lot& l = lot();
    const int o = b.y_origine;
    switch (k.genre) {
        case Commande::FOND:
            remplir_bande(b, k.couleur, k.connu);
            break;
        case Commande::POLYGONES: {
            thread_local std::vector<PfPoint> decales;  // the corners, in the band's rows
            int total = 0;
            for (int i = 0; i < k.nombre; ++i) total += l.nb[(size_t)k.premier + i];
            decales.resize((size_t)total);
            for (int i = 0; i < total; ++i) {
                const PfPoint& p = l.coins[(size_t)k.premier_coin + i];
                decales[(size_t)i] = {p.x, p.y - o};
            }
            remplir_polygones(b, decales.data(), l.nb.data() + k.premier, l.couleurs.data() + k.premier, k.nombre);
            break;
        }
        case Commande::LIGNE:
            ligne_bande(plein, b, k.x_a, k.y_a, k.x_b, k.y_b, k.couleur);
            break;
        case Commande::RANGS: {
            const int y0 = std::max(k.y0, o), y1 = std::min(k.y1, o + b.hauteur);
            const std::pair<int, int>* r = l.rangs.data() + k.premier;  // row k.y0's
            for (int y = y0; y < y1; ++y) {
                const auto [g, d] = r[y - k.y0];
                if (g > d) continue;
                remplir_pixels(b.ligne(y - o) + g, d - g + 1, k.couleur);
                b.marquer(y - o, g, d);
            }
            break;
        }
        case Commande::POINT:
            point(b, k.x_a, k.y_a - o, k.couleur);
            break;
        case Commande::TAMPON: {
            // The block's rows within the band.
            const TamponTenu& t = l.tampons[(size_t)k.premier];
            const int y0 = std::max(t.yd, o), y1 = std::min(t.yd + t.h, o + b.hauteur);
            if (y0 < y1) superposer(b, t.xd, y0 - o, t.l, y1 - y0, t.source, t.trame, t.xs, t.ys + (y0 - t.yd));
            break;
        }
    }
}

void vider_lot() {
    Lot& l = lot();
    if (l.commandes.empty() || l.rejoue) return;
    l.rejoue = true;
    const Trame& plein = l.trame;
    int haut = plein.hauteur, bas = 0;
    for (const Commande& k : l.commandes) {
        haut = std::min(haut, k.y0);
        bas = std::max(bas, k.y1);
    }
    const int bande = hauteur_bande(plein);
    const int premiere = haut / bande, derniere = (bas - 1) / bande;
    const size_t bandes = (size_t)(derniere - premiere + 1);
    if (l.par_bande.size() < bandes) l.par_bande.resize(bandes);
    for (size_t i = 0; i < bandes; ++i) l.par_bande[i].clear();
    for (int i = 0; i < (int)l.commandes.size(); ++i) {
        const Commande& k = l.commandes[(size_t)i];
        for (int n = k.y0 / bande; n <= (k.y1 - 1) / bande; ++n) l.par_bande[(size_t)(n - premiere)].push_back(i);
    }
    // The runs of the lines that cross bands, a few lines at a time.
    constexpr int LIGNES_PAR_PART = 16;
    Equipe::une().executer(((int)l.longues.size() + LIGNES_PAR_PART - 1) / LIGNES_PAR_PART, [&](int i) {
        const int fin = std::min((int)l.longues.size(), (i + 1) * LIGNES_PAR_PART);
        for (int j = i * LIGNES_PAR_PART; j < fin; ++j) trouver_rangs(l.commandes[(size_t)l.longues[(size_t)j]], plein);
    });
    // Bands share nothing but what they read: each writes its own rows of the
    // pixels and of the records of written blocks, and gathers the rows it
    // wrote for itself.
    Equipe::une().executer((int)bandes, [&](int i) {
        const int y0 = (premiere + i) * bande, y1 = std::min(y0 + bande, plein.hauteur);
        Trame b = plein.bande(y0, y1);
        int b_haut = 1 << 30, b_bas = -1;
        b.haut = &b_haut;
        b.bas = &b_bas;
        for (int k : l.par_bande[(size_t)i]) rejouer(l.commandes[(size_t)k], plein, b);
    });
    PfSuivi& v = *plein.suivi;
    v.m0_y0 = std::min(v.m0_y0, haut);
    v.m0_y1 = std::max(v.m0_y1, bas - 1);
    l.commandes.clear();
    l.coins.clear();
    l.nb.clear();
    l.couleurs.clear();
    l.rangs.clear();
    l.longues.clear();
    l.tampons.clear();
    l.rejoue = false;
}

}  // namespace

// ==================================================================== seam
namespace {
QPainter* ouvrir_peintre(HSURF s);
}

// Whoever draws with the painter may write anywhere: what the pixels were
// known to be is forgotten.
QPainter* pf_peintre(HSURF s) {
    if (s == nullptr) return nullptr;
    vider_lot();
    oublier(s->suivi);
    return ouvrir_peintre(s);
}

namespace {
QPainter* ouvrir_peintre(HSURF s) {
    vider_lot();
    if (s->peintre != nullptr) return s->peintre;
    if (s->genre == PfObjetSurface::FENETRE) pf_vue_appliquer(s->image);
    QPaintDevice* cible = nullptr;
    if (s->image != nullptr && !s->image->isNull()) cible = s->image;
    else if (s->imprimante != nullptr) cible = s->imprimante;
    else if (s->appareil != nullptr) cible = s->appareil;
    if (cible == nullptr) return nullptr;
    QPainter* p = new QPainter;
    if (!p->begin(cible)) {
        delete p;
        return nullptr;
    }
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setFont(police_de(s));
    s->peintre = p;
    return p;
}
}  // namespace

void pf_fermer_peintre(HSURF s) {
    if (lot_sur(s)) vider_lot();  // its pixels are read next
    if (s == nullptr || s->peintre == nullptr) return;
    if (s->peintre->isActive()) s->peintre->end();
    delete s->peintre;
    s->peintre = nullptr;
}

namespace {

// The vue of these pixels ends: the screen will show the window's own
// pixels, which its source's record of what is shown no longer describes.
void fin_de_vue(const QImage* pixels, PfObjetSurface* source) {
    if (pf_surface_vivante(source) && source->suivi.montre == pixels) source->suivi.montre_connu = false;
}

}  // namespace

void pf_vue_appliquer(const QImage* pixels) {
    vider_lot();
    auto it = vues().find(pixels);
    if (it == vues().end()) return;
    const Vue v = it->second;
    vues().erase(it);
    fin_de_vue(pixels, v.source);
    if (!pf_surface_vivante(v.source) || !format_direct(v.source->image)) return;
    // The window's pixels through a surface of their own for this copy.
    PfObjetSurface fenetre;
    fenetre.genre = PfObjetSurface::FENETRE;
    fenetre.image = const_cast<QImage*>(pixels);
    const qint64 cle_dst = pixels->cacheKey();
    Bloc b = v.bloc;
    Trame td, ts;
    if (!rogner_bloc(b, v.source->image->width(), v.source->image->height(), pixels->width(), pixels->height()) ||
        !trame_de(&fenetre, td, ECRITURE_SUIVIE) || !trame_de(v.source, ts, LECTURE))
        return;
    copier_suivi(&fenetre, td, (int)b.xd, (int)b.yd, (int)b.l, (int)b.h, v.source, ts, (int)b.xs, (int)b.ys, cle_dst);
}

void pf_vue_oublier(const QImage* pixels) {
    auto it = vues().find(pixels);
    if (it == vues().end()) return;
    fin_de_vue(pixels, it->second.source);
    vues().erase(it);
}

namespace {

// A block of opaque 32-bit rows copied as they are: `rangs` rows of
// `octets` bytes, from s and d, `pas_s` and `pas_d` bytes apart.
struct CopieRangs {
    uchar* d;
    const uchar* s;
    qsizetype pas_d, pas_s;
    size_t octets;
    int rangs;
};

// The copy pf_peindre_image makes of the block, when it is a plain copy of
// rows into the painter's image (false: the painter must draw it; `vide`:
// nothing to copy).
bool copie_directe(QPainter& p, const QImage& source, const QRect& cible, QPoint origine, CopieRangs& c,
                   bool& vide) {
    vide = false;
    const QRect r = cible & QRect(cible.topLeft() - origine, source.size());  // within the source
    if (r.isEmpty()) {
        vide = true;
        return true;
    }
    const QPoint depart = origine + (r.topLeft() - cible.topLeft());  // the source's pixel at r's corner
    QPaintEngine* moteur = p.paintEngine();
    QPaintDevice* appareil = moteur ? moteur->paintDevice() : nullptr;
    const QTransform& t = p.deviceTransform();
    QImage* image = appareil && appareil->devType() == QInternal::Image ? static_cast<QImage*>(appareil) : nullptr;
    const bool direct = image != nullptr && moteur->type() == QPaintEngine::Raster && format_direct(image) &&
                        image->devicePixelRatio() == 1.0 && format_direct(&source) &&
                        source.format() != QImage::Format_ARGB32 && t.type() <= QTransform::TxTranslate &&
                        t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && p.opacity() == 1.0 &&
                        p.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!direct) return false;
    // Opaque 32-bit pixels onto a 32-bit image with no scaling: the
    // painter would copy them as they are; row by row into its image, which
    // is all its paint writes (the rows of the region asked).
    const QRect sur_image = r.translated((int)t.dx(), (int)t.dy());
    const QRect dans = sur_image & image->rect();
    if (dans.isEmpty()) {
        vide = true;
        return true;
    }
    const QPoint d0 = depart + (dans.topLeft() - sur_image.topLeft());
    c.pas_d = image->bytesPerLine();
    c.pas_s = source.bytesPerLine();
    c.d = const_cast<uchar*>(image->constBits()) + (qsizetype)dans.y() * c.pas_d + (qsizetype)dans.x() * 4;
    c.s = source.constBits() + (qsizetype)d0.y() * c.pas_s + (qsizetype)d0.x() * 4;
    c.octets = (size_t)dans.width() * 4;
    c.rangs = dans.height();
    return true;
}

void copier_rangs(const CopieRangs& c) {
    uchar* d = c.d;
    const uchar* s = c.s;
    for (int y = 0; y < c.rangs; ++y, d += c.pas_d, s += c.pas_s) std::memcpy(d, s, c.octets);
}

}  // namespace

void pf_peindre_image(QPainter& p, const QImage& source, const QRect& cible, QPoint origine) {
    CopieRangs c;
    bool vide = false;
    if (!copie_directe(p, source, cible, origine, c, vide)) {
        const QRect r = cible & QRect(cible.topLeft() - origine, source.size());
        p.drawImage(r.topLeft(), source, QRect(origine + (r.topLeft() - cible.topLeft()), r.size()));
        return;
    }
    if (!vide) copier_rangs(c);
}

void pf_vue_peindre(QPainter& p, const QImage* pixels, const QRegion& zone) {
    vider_lot();
    auto it = vues().find(pixels);
    if (it == vues().end()) return;
    PfObjetSurface* source = it->second.source;
    Bloc b = it->second.bloc;
    if (!pf_surface_vivante(source) || source->image == nullptr ||
        !rogner_bloc(b, source->image->width(), source->image->height(), pixels->width(), pixels->height()))
        return;
    pf_fermer_peintre(source);
    // Rectangle by rectangle of the zone: each a plain copy of the bitmap's
    // pixels. The rows are copied by the drawing's team, which drew them a
    // moment ago and may still hold them in its caches.
    const QRect bloc((int)b.xd, (int)b.yd, (int)b.l, (int)b.h);
    const QPoint decalage((int)(b.xs - b.xd), (int)(b.ys - b.yd));
    thread_local std::vector<CopieRangs> copies_du_fil;
    std::vector<CopieRangs>& copies = copies_du_fil;  // the team's threads read this thread's list
    copies.clear();
    for (const QRect& r : zone) {
        const QRect c = r & bloc;
        if (c.isEmpty()) continue;
        CopieRangs k;
        bool vide = false;
        if (!copie_directe(p, *source->image, c, c.topLeft() + decalage, k, vide)) {
            pf_peindre_image(p, *source->image, c, c.topLeft() + decalage);
            continue;
        }
        if (!vide) copies.push_back(k);
    }
    constexpr size_t COPIES_PAR_PART = 24;
    Equipe::une().executer((int)((copies.size() + COPIES_PAR_PART - 1) / COPIES_PAR_PART), [&](int i) {
        const size_t fin = std::min(copies.size(), (size_t)(i + 1) * COPIES_PAR_PART);
        for (size_t j = (size_t)i * COPIES_PAR_PART; j < fin; ++j) copier_rangs(copies[j]);
    });
}

namespace {

// Blocks of m3 are gathered over bands of this many rows: a paint of a few
// hundred rectangles rather than one per row.
constexpr int BANDE_ECRAN = 16;

}  // namespace

bool pf_vue_changements(const QImage* pixels, QRegion& zone) {
    vider_lot();
    zone = QRegion();
    auto it = vues().find(pixels);
    if (it == vues().end() || g_reference) return false;
    PfObjetSurface* source = it->second.source;
    Bloc b = it->second.bloc;
    if (!pf_surface_vivante(source) || !format_direct(source->image) ||
        !rogner_bloc(b, source->image->width(), source->image->height(), pixels->width(), pixels->height()))
        return false;
    PfSuivi& v = source->suivi;
    const QImage* im = source->image;
    const bool suivie = im->cacheKey() == v.cle && v.mots > 0 && v.largeur == im->width() &&
                        v.m3.size() == (size_t)im->height() * v.mots;
    if (!suivie) {
        v.montre_connu = false;
        return false;
    }
    replier(v);
    const long long bloc[6] = {b.xs, b.ys, b.xd, b.yd, b.l, b.h};
    const bool connue = v.montre_connu && v.montre == pixels && std::equal(bloc, bloc + 6, v.montre_bloc);
    if (connue) {
        // Bands of rows of the window; in each, the blocks any of its rows
        // changed, as rectangles sorted by x (a region's banded form).
        std::vector<QRect> rectangles;
        std::vector<std::uint64_t> bande((size_t)v.mots);
        const int dy = (int)(b.yd - b.ys), dx = (int)(b.xd - b.xs);
        const int xs0 = (int)b.xs, xs1 = (int)(b.xs + b.l - 1);
        for (int y0 = (int)b.yd; y0 < b.yd + b.h;) {
            const int y1 = std::min<int>((int)(b.yd + b.h), (y0 / BANDE_ECRAN + 1) * BANDE_ECRAN);
            std::fill(bande.begin(), bande.end(), 0);
            bool rien = true;
            for (int y = y0 - dy; y < y1 - dy; ++y) {
                const std::uint64_t* m = v.m3.data() + (size_t)y * v.mots;
                for (int w = 0; w < v.mots; ++w) {
                    bande[(size_t)w] |= m[w];
                    rien = rien && m[w] == 0;
                }
            }
            if (!rien) {
                parcourir_blocs(bande, v, 0, v.largeur, 0, [&](int g, int d) {
                    g = std::max(g, xs0);
                    d = std::min(d, xs1);
                    if (g <= d) rectangles.emplace_back(g + dx, y0, d - g + 1, y1 - y0);
                });
            }
            y0 = y1;
        }
        zone.setRects(rectangles.data(), (int)rectangles.size());
    }
    std::fill(v.m3.begin(), v.m3.end(), 0);
    v.montre_connu = true;
    v.montre = pixels;
    std::copy(bloc, bloc + 6, v.montre_bloc);
    return connue;
}

bool pf_vue_couvre(const QImage* pixels) {
    auto it = vues().find(pixels);
    if (it == vues().end() || !pf_surface_vivante(it->second.source)) return false;
    const Bloc& b = it->second.bloc;
    return b.xd == 0 && b.yd == 0 && b.l >= pixels->width() && b.h >= pixels->height();
}

void pf_avant_lecture(HSURF s) {
    vider_lot();
    if (s == nullptr) return;
    pf_fermer_peintre(s);
    if (s->genre == PfObjetSurface::FENETRE) pf_vue_appliquer(s->image);
}

// Registers a surface made by another part of the drawing layer.
void pf_surface_creee(HSURF s) { enregistrer_surface(s); }

// Forgets a surface about to be deleted (its painter must be closed).
void pf_surface_detruite(HSURF s) {
    if (s == nullptr) return;
    pf_fermer_peintre(s);
    surfaces_vivantes().erase(s);
}

bool pf_surface_vivante(HSURF s) { return s != nullptr && surfaces_vivantes().count(s) != 0; }

const QImage* pf_image_ressource(const char* nom) {
    if (nom == nullptr || nom[0] == '\0') return nullptr;
    const PfRessources* r = PfLireRessources();
    CacheImages& c = cache_images();
    if (c.ressources != r) {  // new tables: the old pictures are not theirs
        c.images.clear();
        c.ressources = r;
    }
    if (r == nullptr) return nullptr;
    std::string cle = majuscules(nom);
    auto trouve = c.images.find(cle);
    if (trouve != c.images.end()) return &trouve->second;
    for (int i = 0; i < r->nb_images; ++i) {
        const PfImage& im = r->images[i];
        if (im.nom == nullptr || majuscules(im.nom) != cle || im.octets == nullptr || im.taille <= 0) continue;
        QImage image = QImage::fromData(im.octets, im.taille, "PNG");
        if (image.isNull()) return nullptr;
        return &c.images.emplace(cle, image.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first->second;
    }
    return nullptr;
}

// ==================================================================== objects
HPALETTE PfCreerPalette(const PfCouleur entrees[256]) {
    PfObjetGdi* p = nouvel_objet(PfObjetGdi::PALETTE, 0);
    for (int i = 0; i < 256; ++i) p->entrees[i] = entrees ? (entrees[i] & 0xFFFFFFu) : 0;
    return p;
}

void PfLirePalette(HPALETTE pal, int debut, int nombre, PfCouleur* entrees) {
    if (!est_vivant(pal) || pal->genre != PfObjetGdi::PALETTE || entrees == nullptr) return;
    for (int i = 0; i < nombre; ++i)
        entrees[i] = (debut + i >= 0 && debut + i < 256) ? pal->entrees[debut + i] : 0;
}

void PfEcrirePalette(HPALETTE pal, int debut, int nombre, const PfCouleur* entrees) {
    if (!est_vivant(pal) || pal->genre != PfObjetGdi::PALETTE || entrees == nullptr) return;
    for (int i = 0; i < nombre; ++i)
        if (debut + i >= 0 && debut + i < 256) pal->entrees[debut + i] = entrees[i] & 0xFFFFFFu;
}

HPALETTE PfChoisirPalette(HSURF s, HPALETTE pal) {
    if (s == nullptr) return nullptr;
    if (pal != nullptr && (!est_vivant(pal) || pal->genre != PfObjetGdi::PALETTE)) return nullptr;
    HPALETTE ancienne = s->palette;
    s->palette = pal;
    return ancienne;
}

HBROSSE PfCreerBrosse(PfCouleur couleur) { return nouvel_objet(PfObjetGdi::BROSSE, couleur & 0x01FFFFFFu); }
HCRAYON PfCreerCrayon(PfCouleur couleur) { return nouvel_objet(PfObjetGdi::CRAYON, couleur & 0x01FFFFFFu); }
HCRAYON PfCrayonNul() { return &g_crayon_nul; }
HBROSSE PfBrosseNulle() { return &g_brosse_nulle; }

void PfDetruireObjet(PfObjetGdi* objet) {
    auto& vivants = objets_vivants();
    auto it = vivants.find(objet);
    if (it == vivants.end()) return;  // stock, already destroyed, or not ours
    if (g_vivants_recents[case_recente(objet)] == objet) g_vivants_recents[case_recente(objet)] = nullptr;
    // An object still selected somewhere leaves that surface with the
    // default, so that no later drawing reaches freed memory.
    for (PfObjetSurface* s : surfaces_vivantes()) {
        if (s->crayon == objet) s->crayon = &g_crayon_noir;
        if (s->brosse == objet) s->brosse = &g_brosse_blanche;
        if (s->palette == objet) s->palette = nullptr;
    }
    vivants.erase(it);
    delete objet;
}

HBROSSE PfChoisirBrosse(HSURF s, HBROSSE brosse) {
    if (s == nullptr) return nullptr;
    if (brosse == nullptr) brosse = &g_brosse_blanche;
    if (!est_vivant(brosse) || brosse->genre != PfObjetGdi::BROSSE) return nullptr;
    HBROSSE ancienne = brosse_de(s);
    s->brosse = brosse;
    return ancienne;
}

HCRAYON PfChoisirCrayon(HSURF s, HCRAYON crayon) {
    if (s == nullptr) return nullptr;
    if (crayon == nullptr) crayon = &g_crayon_noir;
    if (!est_vivant(crayon) || crayon->genre != PfObjetGdi::CRAYON) return nullptr;
    HCRAYON ancien = crayon_de(s);
    s->crayon = crayon;
    return ancien;
}

int PfObjetsVivants() { return (int)objets_vivants().size(); }
int PfSurfacesVivantes() {
    int n = 0;
    for (const PfObjetSurface* s : surfaces_vivantes()) n += s->transparente ? 0 : 1;
    return n;
}

// ==================================================================== surfaces
namespace {

// The pixels of a bitmap of 32-bit pixels. A large one (the drawing's,
// some 30 MB) lies in pages of 2 MB where the system gives them: a shape
// is drawn row after row, each row of the bitmap some 15 kB from the next,
// and with pages of 4 kB every row of every sphere or bond would take an
// entry of the processor's address cache of its own.
QImage* nouvelle_image(int largeur, int hauteur, QImage::Format format) {
    const qsizetype pas = (qsizetype)largeur * 4;
    const size_t octets = (size_t)pas * (size_t)hauteur;
    constexpr size_t GRANDE_PAGE = 2u << 20;
    if (octets >= 2 * GRANDE_PAGE) {
        const size_t arrondi = (octets + GRANDE_PAGE - 1) / GRANDE_PAGE * GRANDE_PAGE;
        if (void* memoire = std::aligned_alloc(GRANDE_PAGE, arrondi)) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            madvise(memoire, arrondi, MADV_HUGEPAGE);
#endif
            QImage* image = new QImage(static_cast<uchar*>(memoire), largeur, hauteur, pas, format, std::free, memoire);
            if (!image->isNull()) return image;
            delete image;
            std::free(memoire);
        }
    }
    QImage* image = new QImage(largeur, hauteur, format);
    if (!image->isNull()) return image;
    delete image;
    return nullptr;
}

}  // namespace

HSURF PfCreerSurfaceMemoire(int largeur, int hauteur) {
    // Beyond this a bitmap is a mistake rather than a picture.
    constexpr long long MAX_PIXELS = 1LL << 27;
    if (largeur <= 0 || hauteur <= 0 || (long long)largeur * hauteur > MAX_PIXELS) return nullptr;
    QImage* image = nouvelle_image(largeur, hauteur, QImage::Format_RGB32);
    if (image == nullptr) return nullptr;
    image->fill(0xFFFFFFFFu);
    image->setDotsPerMeterX(3780);  // 96 ppi
    image->setDotsPerMeterY(3780);
    PfObjetSurface* s = new PfObjetSurface;
    s->genre = PfObjetSurface::MEMOIRE;
    s->image = image;
    enregistrer_surface(s);
    return s;
}

HSURF PfCreerSurfaceTransparente(int largeur, int hauteur) {
    HSURF s = PfCreerSurfaceMemoire(largeur, hauteur);
    if (s == nullptr) return nullptr;
    QImage* image = nouvelle_image(largeur, hauteur, QImage::Format_ARGB32);
    if (image == nullptr) {
        PfDetruireSurface(s);
        return nullptr;
    }
    image->fill(0u);
    image->setDotsPerMeterX(3780);
    image->setDotsPerMeterY(3780);
    delete s->image;
    s->image = image;
    s->transparente = true;
    return s;
}

int PfSurfaceEnPixels(HSURF s) {
    if (s == nullptr || g_reference || s->peintre_seul || s->genre == PfObjetSurface::IMPRIMANTE) return 0;
    return format_direct(s->image) ? 1 : 0;
}

void pf_dessin_reference(bool actif) {
    vider_lot();
    g_reference = actif;
}

void PfDebutLot(HSURF s) {
    vider_lot();
    lot().surface = pf_surface_vivante(s) && s->genre == PfObjetSurface::MEMOIRE && !g_reference ? s : nullptr;
    if (lot().surface != nullptr) Equipe::une().preparer();
}

void PfFinLot(HSURF s) {
    vider_lot();
    if (lot().surface == s) lot().surface = nullptr;
}

void PfDetruireSurface(HSURF s) {
    if (!pf_surface_vivante(s)) return;
    vider_lot();
    if (lot().surface == s) lot().surface = nullptr;
    if (s->genre == PfObjetSurface::IMPRIMANTE) {
        PfLibererImprimante(s);
        return;
    }
    if (s->genre == PfObjetSurface::FENETRE) {  // its window keeps count of it
        PfLibererSurface(s->fenetre, s);
        return;
    }
    if (s->genre == PfObjetSurface::VECTEUR) {
        pf_detruire_surface_vectorielle(s);
        return;
    }
    std::vector<const QImage*> montrent;  // windows that show it
    for (const auto& [pixels, vue] : vues())
        if (vue.source == s) montrent.push_back(pixels);
    for (const QImage* pixels : montrent) pf_vue_appliquer(pixels);
    pf_surface_detruite(s);
    if (s->genre == PfObjetSurface::MEMOIRE) delete s->image;
    delete s;
}

void PfTailleSurface(HSURF s, int* largeur, int* hauteur) {
    int l = 0, h = 0;
    if (s != nullptr) {
        if (s->image != nullptr) {
            l = s->image->width();
            h = s->image->height();
        } else if (s->imprimante != nullptr) {
            l = s->imprimante->width();
            h = s->imprimante->height();
        } else if (s->appareil != nullptr) {
            l = s->appareil->width();
            h = s->appareil->height();
        }
    }
    if (largeur) *largeur = l;
    if (hauteur) *hauteur = h;
}

void PfResolutionSurface(HSURF s, int* ppp_x, int* ppp_y) {
    int x = 96, y = 96;
    if (s != nullptr && s->genre == PfObjetSurface::IMPRIMANTE && s->imprimante != nullptr) {
        x = s->imprimante->logicalDpiX();
        y = s->imprimante->logicalDpiY();
    } else if (s != nullptr && s->ppp > 0) {
        x = y = s->ppp;
    }
    if (ppp_x) *ppp_x = x;
    if (ppp_y) *ppp_y = y;
}

// ==================================================================== shapes
void PfEllipse(HSURF s, int x1, int y1, int x2, int y2) {
    if (s == nullptr) return;
    ordonner(x1, x2);
    ordonner(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    HCRAYON cr = crayon_de(s);
    HBROSSE br = brosse_de(s);
    if (cr->nul && br->nul) return;
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        if (x2 <= 0 || y2 <= 0 || x1 >= t.largeur || y1 >= t.hauteur) return;
        Ellipse e(x1, y1, x2, y2);
        std::uint32_t cb = br->nul ? 0 : pixel_de(s, br->couleur);
        if (cr->nul) {
            // Fill only: the whole span of each row. The ellipse is symmetric
            // about its middle: each span of the upper half also serves the
            // row mirrored in the lower half.
            // Only rows of which one of the pair shows are visited.
            const long long somme = (long long)y1 + y2 - 1;
            long long debut = std::max<long long>(y1, std::min<long long>(0, somme - (t.hauteur - 1)));
            for (long long yy = debut; yy <= e.y_milieu2; ++yy) {
                int y = (int)yy, miroir = (int)(somme - yy);
                if (y >= t.hauteur && miroir >= t.hauteur) break;
                if (miroir < 0) break;
                int g = 0, d = -1;
                e.ligne(y, g, d);
                portion(t, y, g, d, cb);
                if (miroir != y) portion(t, miroir, g, d, cb);
            }
            return;
        }
        std::uint32_t cc = pixel_de(s, cr->couleur);
        parcourir_ellipse(
            e, 0, t.hauteur - 1, [&](int y, int g, int d) { portion(t, y, g, d, cc); },
            [&](int y, int g, int d) {
                if (!br->nul) portion(t, y, g, d, cb);
            });
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        preparer_crayon(p, s);
        preparer_brosse(p, s);
        if (cr->nul) p->drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
        else p->drawEllipse(boite_peintre(x1, y1, x2, y2));
    }
}

void PfArc(HSURF s, int x1, int y1, int x2, int y2, int xd, int yd, int xf, int yf) {
    if (s == nullptr) return;
    ordonner(x1, x2);
    ordonner(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    HCRAYON cr = crayon_de(s);
    if (cr->nul) return;
    Ellipse e(x1, y1, x2, y2);
    // Radials in y-up coordinates from the centre, through the pixel centres.
    double sx = xd + 0.5 - e.cx, sy = e.cy - (yd + 0.5);
    double ex = xf + 0.5 - e.cx, ey = e.cy - (yf + 0.5);
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        if (x2 <= 0 || y2 <= 0 || x1 >= t.largeur || y1 >= t.hauteur) return;
        Secteur sect(sx, sy, ex, ey);
        std::uint32_t cc = pixel_de(s, cr->couleur);
        double ycentre = e.cy - 0.5, xcentre = e.m;
        parcourir_ellipse(
            e, 0, t.hauteur - 1,
            [&](int y, int g, int d) {
                double py = ycentre - y;
                int xa = std::max(g, 0), xb = std::min(d, t.largeur - 1);
                std::uint32_t* l = t.ligne(y);
                for (int x = xa; x <= xb; ++x)
                    if (sect.contient(x - xcentre, py)) l[x] = cc;
                if (xa <= xb) t.marquer(y, xa, xb);
            },
            [](int, int, int) {});
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        preparer_crayon(p, s);
        int a0 = angle_seizieme(sx, sy, e.a, e.b);
        int a1 = angle_seizieme(ex, ey, e.a, e.b);
        int etendue = ((a1 - a0) % 5760 + 5760) % 5760;
        if (etendue == 0) etendue = 5760;
        p->drawArc(boite_peintre(x1, y1, x2, y2), a0, etendue);
    }
}

namespace {

// The pen's outline of a polygon: each side from a corner to the next by
// `cote`; a polygon whose points all coincide still shows its point.
template <class Cote, class Point>
void contour(const PfPoint* points, int nombre, Cote cote, Point un_point) {
    for (int i = 0; i < nombre; ++i) cote(points[i], points[(i + 1) % nombre]);
    bool confondus = true;
    for (int i = 1; i < nombre && confondus; ++i) confondus = points[i].x == points[0].x && points[i].y == points[0].y;
    if (confondus) un_point(points[0]);
}

}  // namespace

void PfPolygone(HSURF s, const PfPoint* points, int nombre) {
    if (s == nullptr || points == nullptr || nombre < 2) return;
    HCRAYON cr = crayon_de(s);
    HBROSSE br = brosse_de(s);
    if (cr->nul && br->nul) return;
    if (const Trame* lt = prendre_lot(s)) {
        // Held back as the raster path below draws it; a fill beyond the
        // integer walk's bounds is drawn at once instead.
        const Trame& t = *lt;
        const bool fond = !br->nul && cr->nul && couvre_tout(t, points, nombre);
        const bool remplie = !br->nul && nombre >= 3 && !fond;
        if (fond) {
            tenir_fond(t, pixel_de(s, br->couleur));
            return;
        }
        if (!remplie || (nombre <= 64 && dans_bornes_lot(points, nombre, t.hauteur))) {
            if (remplie) {
                const std::uint32_t cb = pixel_de(s, br->couleur);
                tenir_polygones(t, points, &nombre, &cb, 1);
            }
            if (!cr->nul) {
                const std::uint32_t cc = pixel_de(s, cr->couleur);
                contour(
                    points, nombre, [&](PfPoint a, PfPoint b) { tenir_ligne(t, a.x, a.y, b.x, b.y, cc); },
                    [&](PfPoint a) { tenir_point(t, a.x, a.y, cc); });
            }
            return;
        }
    }
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        if (!br->nul && cr->nul && couvre_tout(t, points, nombre)) {
            remplir_tout(t, pixel_de(s, br->couleur));
            return;
        }
        if (!br->nul && nombre >= 3) {
            std::uint32_t cb = pixel_de(s, br->couleur);
            if (!g_reference && nombre <= 64 && dans_bornes(points, nombre)) remplir_polygones(t, points, &nombre, &cb, 1);
            else remplir_polygone_reference(t, points, nombre, cb);
        }
        if (!cr->nul) {
            const std::uint32_t cc = pixel_de(s, cr->couleur);
            contour(
                points, nombre, [&](PfPoint a, PfPoint b) { ligne_trame(t, a.x, a.y, b.x, b.y, cc); },
                [&](PfPoint a) { point(t, a.x, a.y, cc); });
        }
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        preparer_crayon(p, s);
        preparer_brosse(p, s);
        QPolygon poly(nombre);
        for (int i = 0; i < nombre; ++i) poly.setPoint(i, points[i].x, points[i].y);
        p->drawPolygon(poly, Qt::OddEvenFill);
    }
}

namespace {

long long produit_vectoriel(PfPoint o, PfPoint a, PfPoint b) {  // (a - o) x (b - o)
    return ((long long)a.x - o.x) * ((long long)b.y - o.y) - ((long long)a.y - o.y) * ((long long)b.x - o.x);
}

// All four corners on one line: the fill covers no pixel (on each row the
// two crossings coincide, and the walk computes them exactly).
bool plat(const PfPoint* q) {
    for (int i = 1; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (produit_vectoriel(q[0], q[i], q[j]) != 0) return false;
    return true;
}

// Does the quadrilateral q lie inside the convex quadrilateral r (borders
// included)? Then on every row the chord of q lies within that of r, and
// the pixels whose centre is on q's chord (left end in, right end out) are
// pixels of r. False when r is not convex or flat.
bool quadrilatere_dans(const PfPoint* q, const PfPoint* r) {
    int sens = 0;
    for (int i = 0; i < 4; ++i) {
        const long long c = produit_vectoriel(r[i], r[(i + 1) % 4], r[(i + 2) % 4]);
        const int s = (c > 0) - (c < 0);
        if (s == 0) continue;
        if (sens == 0) sens = s;
        else if (s != sens) return false;
    }
    if (sens == 0) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (sens * produit_vectoriel(r[j], r[(j + 1) % 4], q[i]) < 0) return false;
    return true;
}

}  // namespace

void PfBandes(HSURF s, const PfPoint* coins, const HBROSSE* brosses, int nombre) {
    if (s == nullptr || coins == nullptr || brosses == nullptr || nombre <= 0) return;
    constexpr int MAX_BANDES = 64;
    Trame t;
    const Trame* lt = nombre <= MAX_BANDES ? prendre_lot(s) : nullptr;
    bool rapide = lt != nullptr ? dans_bornes_lot(coins, 4 * nombre, lt->hauteur)
                                : !g_reference && nombre <= MAX_BANDES && trame_de(s, t, ECRITURE_SUIVIE) &&
                                      dans_bornes(coins, 4 * nombre);
    for (int k = 0; k < nombre && rapide; ++k)
        rapide = est_vivant(brosses[k]) && brosses[k]->genre == PfObjetGdi::BROSSE;
    if (!rapide) {
        HCRAYON crayon = s->crayon;
        HBROSSE brosse = s->brosse;
        PfChoisirCrayon(s, PfCrayonNul());
        for (int k = 0; k < nombre; ++k) {
            PfChoisirBrosse(s, brosses[k]);
            PfPolygone(s, coins + 4 * k, 4);
        }
        s->crayon = crayon;
        s->brosse = brosse;
        return;
    }
    // A null brush fills nothing; a band with the same corners as the next
    // one is covered by it.
    PfPoint gardes[4 * MAX_BANDES];
    int nb[MAX_BANDES];
    std::uint32_t couleurs[MAX_BANDES];
    int n = 0;
    for (int k = 0; k < nombre; ++k) {
        if (brosses[k]->nul) continue;
        if (k + 1 < nombre && !brosses[k + 1]->nul &&
            std::equal(coins + 4 * k, coins + 4 * k + 4, coins + 4 * k + 4,
                       [](const PfPoint& p, const PfPoint& q) { return p.x == q.x && p.y == q.y; }))
            continue;
        std::copy(coins + 4 * k, coins + 4 * k + 4, gardes + 4 * n);
        nb[n] = 4;
        couleurs[n] = pixel_de(s, brosses[k]->couleur);
        ++n;
    }
    // A band inside the next one shows none of its pixels: every pixel it
    // covers is painted again later. And a flat band covers no pixel.
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const PfPoint* q = gardes + 4 * k;
        if (plat(q) || (k + 1 < n && quadrilatere_dans(q, q + 4))) continue;
        if (m != k) {
            std::copy(q, q + 4, gardes + 4 * m);
            couleurs[m] = couleurs[k];
        }
        ++m;
    }
    if (m > 0 && lt != nullptr) tenir_polygones(*lt, gardes, nb, couleurs, m);
    else if (m > 0) remplir_polygones(t, gardes, nb, couleurs, m);
}

void PfDeplacerA(HSURF s, int x, int y) {
    if (s == nullptr) return;
    s->position = {x, y};
}

void PfLigneVers(HSURF s, int x, int y) {
    if (s == nullptr) return;
    PfPoint de = s->position;
    s->position = {x, y};
    HCRAYON cr = crayon_de(s);
    if (cr->nul) return;
    if (const Trame* lt = prendre_lot(s)) {
        tenir_ligne(*lt, de.x, de.y, x, y, pixel_de(s, cr->couleur));
        return;
    }
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        ligne_trame(t, de.x, de.y, x, y, pixel_de(s, cr->couleur));
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        preparer_crayon(p, s);
        if (de.x != x || de.y != y) p->drawLine(de.x, de.y, x, y);
    }
}

void PfRectangle(HSURF s, int x1, int y1, int x2, int y2) {
    if (s == nullptr) return;
    ordonner(x1, x2);
    ordonner(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    HCRAYON cr = crayon_de(s);
    HBROSSE br = brosse_de(s);
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        std::uint32_t cb = br->nul ? 0 : pixel_de(s, br->couleur);
        std::uint32_t cc = cr->nul ? 0 : pixel_de(s, cr->couleur);
        int bord = cr->nul ? 0 : 1;
        if (!br->nul)
            for (int y = std::max(y1 + bord, 0); y <= std::min(y2 - 1 - bord, t.hauteur - 1); ++y)
                portion(t, y, x1 + bord, x2 - 1 - bord, cb);
        if (bord) {
            portion(t, y1, x1, x2 - 1, cc);
            portion(t, y2 - 1, x1, x2 - 1, cc);
            for (int y = std::max(y1, 0); y <= std::min(y2 - 1, t.hauteur - 1); ++y) {
                point(t, x1, y, cc);
                point(t, x2 - 1, y, cc);
            }
        }
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        preparer_crayon(p, s);
        preparer_brosse(p, s);
        if (cr->nul) p->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
        else p->drawRect(boite_peintre(x1, y1, x2, y2));
    }
}

void PfCadre(HSURF s, int x1, int y1, int x2, int y2, HBROSSE brosse) {
    if (s == nullptr || !est_vivant(brosse) || brosse->genre != PfObjetGdi::BROSSE || brosse->nul) return;
    ordonner(x1, x2);
    ordonner(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    std::uint32_t c = pixel_de(s, brosse->couleur);
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        portion(t, y1, x1, x2 - 1, c);
        portion(t, y2 - 1, x1, x2 - 1, c);
        for (int y = std::max(y1, 0); y <= std::min(y2 - 1, t.hauteur - 1); ++y) {
            point(t, x1, y, c);
            point(t, x2 - 1, y, c);
        }
        return;
    }
    if (QPainter* p = pf_peintre(s)) {
        QColor q = qcouleur(c);
        p->fillRect(QRect(x1, y1, x2 - x1, 1), q);
        p->fillRect(QRect(x1, y2 - 1, x2 - x1, 1), q);
        p->fillRect(QRect(x1, y1, 1, y2 - y1), q);
        p->fillRect(QRect(x2 - 1, y1, 1, y2 - y1), q);
    }
}

// ==================================================================== text
PfCouleur PfCouleurTexte(HSURF s, PfCouleur couleur) {
    if (s == nullptr) return 0;
    PfCouleur ancienne = s->couleur_texte;
    s->couleur_texte = couleur & 0x01FFFFFFu;
    return ancienne;
}

void PfFondTransparent(HSURF s, int transparent) {
    if (s != nullptr) s->transparent = transparent ? 1 : 0;
}

namespace {
// `longueur` bytes of UTF-8 (negative: up to the NUL), never past a NUL.
QString texte_qt(const char* texte, int longueur) {
    if (texte == nullptr) return QString();
    size_t n = longueur < 0 ? std::strlen(texte) : strnlen(texte, (size_t)longueur);
    return QString::fromUtf8(texte, (qsizetype)n);
}
}  // namespace

void PfTexte(HSURF s, int x, int y, const char* texte, int longueur) {
    if (s == nullptr || texte == nullptr) return;
    vider_lot();
    QString q = texte_qt(texte, longueur);
    if (q.isEmpty()) return;
    // Opening the painter moves the image's cacheKey: that write access is
    // the text's own, which is recorded below.
    const bool suivie = s->image != nullptr && s->image->cacheKey() == s->suivi.cle;
    QPainter* p = ouvrir_peintre(s);
    if (p == nullptr) return;
    if (suivie) s->suivi.cle = s->image->cacheKey();
    QFontMetrics fm = p->fontMetrics();
    // What the glyphs may cover, with a margin of a line on every side.
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        const int marge = fm.height();
        const long long g = std::max<long long>((long long)x - marge, 0);
        const long long d = std::min<long long>((long long)x + fm.horizontalAdvance(q) + marge, t.largeur - 1);
        const long long y1 = std::min<long long>((long long)y + 2LL * marge, t.hauteur - 1);
        for (long long l = std::max<long long>((long long)y - marge, 0); l <= y1 && g <= d; ++l)
            t.marquer((int)l, (int)g, (int)d);
    }
    if (!s->transparent)  // opaque background: white behind the text
        p->fillRect(QRect(x, y, fm.horizontalAdvance(q), fm.height()), Qt::white);
    p->setPen(qcouleur(pixel_de(s, s->couleur_texte)));
    p->drawText(x, y + fm.ascent(), q);
}

int PfLargeurTexte(HSURF s, const char* texte, int longueur) {
    if (texte == nullptr) return 0;
    QString q = texte_qt(texte, longueur);
    if (s != nullptr && s->genre == PfObjetSurface::IMPRIMANTE && s->imprimante != nullptr)
        return QFontMetrics(police_de(s), s->imprimante).horizontalAdvance(q);
    return QFontMetrics(s != nullptr ? police_de(s) : police_ecran()).horizontalAdvance(q);
}

int PfHauteurTexte(HSURF s) {
    if (s != nullptr && s->genre == PfObjetSurface::IMPRIMANTE && s->imprimante != nullptr)
        return QFontMetrics(police_de(s), s->imprimante).height();
    return QFontMetrics(s != nullptr ? police_de(s) : police_ecran()).height();
}

// ==================================================================== blocks
void PfRemplir(HSURF s, int x, int y, int largeur, int hauteur, int genre) {
    if (s == nullptr || largeur <= 0 || hauteur <= 0) return;
    std::uint32_t c = genre == PF_REMPLIR_NOIR ? 0xFF000000u : 0xFFFFFFFFu;
    Trame t;
    if (trame_de(s, t, ECRITURE_SUIVIE)) {
        if (x <= 0 && y <= 0 && (long long)x + largeur >= t.largeur && (long long)y + hauteur >= t.hauteur) {
            remplir_tout(t, c);
            return;
        }
        long long x0 = std::max<long long>(x, 0), x1 = std::min<long long>((long long)x + largeur, t.largeur);
        long long y0 = std::max<long long>(y, 0), y1 = std::min<long long>((long long)y + hauteur, t.hauteur);
        for (long long l = y0; l < y1; ++l) portion(t, (int)l, (int)x0, (int)x1 - 1, c);
        return;
    }
    if (QPainter* p = pf_peintre(s)) p->fillRect(QRect(x, y, largeur, hauteur), qcouleur(c));
}

void PfCopierBloc(HSURF dst, int xd, int yd, int largeur, int hauteur, HSURF src, int xs, int ys, int mode) {
    if (dst == nullptr || src == nullptr || largeur <= 0 || hauteur <= 0) return;
    if (src->image == nullptr || src->image->isNull()) return;  // a printer page cannot be read
    if (mode == PF_SUPERPOSER && src != dst && src->genre == PfObjetSurface::MEMOIRE && dst->image != src->image) {
        if (const Trame* lt = prendre_lot(dst)) {
            pf_fermer_peintre(src);  // the stamp's runs are read as it stands
            TamponTenu t;
            if (trame_de(src, t.trame, LECTURE)) {
                Bloc bloc{xs, ys, xd, yd, largeur, hauteur};
                if (!rogner_bloc(bloc, t.trame.largeur, t.trame.hauteur, lt->largeur, lt->hauteur)) return;
                portions_opaques(src, t.trame);  // read, not computed, by the bands
                t.source = src;
                t.xs = (int)bloc.xs;
                t.ys = (int)bloc.ys;
                t.xd = (int)bloc.xd;
                t.yd = (int)bloc.yd;
                t.l = (int)bloc.l;
                t.h = (int)bloc.h;
                Commande k;
                k.genre = Commande::TAMPON;
                k.premier = (int)lot().tampons.size();
                k.y0 = t.yd;
                k.y1 = t.yd + t.h;
                lot().tampons.push_back(t);
                tenir(k);
                return;
            }
        }
    }
    vider_lot();
    if (mode == PF_COPIE && garder_vue(dst, xd, yd, largeur, hauteur, src, xs, ys)) return;
    // A stamp's runs are read from its image as it stands (painter closed).
    if (mode == PF_SUPERPOSER && src != dst) pf_fermer_peintre(src);
    Trame td, ts;
    if (dst->genre == PfObjetSurface::FENETRE) pf_vue_appliquer(dst->image);  // before its key is taken
    const qint64 cle_dst = dst->image != nullptr ? dst->image->cacheKey() : 0;
    if (trame_de(dst, td, ECRITURE_SUIVIE) && trame_de(src, ts, src != dst ? LECTURE : ECRITURE_SUIVIE)) {
        Bloc bloc{xs, ys, xd, yd, largeur, hauteur};
        if (!rogner_bloc(bloc, ts.largeur, ts.hauteur, td.largeur, td.hauteur)) return;
        const long long XS = bloc.xs, YS = bloc.ys, XD = bloc.xd, YD = bloc.yd;
        int l = (int)bloc.l, h = (int)bloc.h;
        // Same image: walk rows and pixels so that each source pixel is read
        // before it is overwritten.
        bool meme = ts.pixels == td.pixels;
        bool remonter = meme && YS < YD;
        if (mode == PF_SUPERPOSER && !meme) {
            superposer(td, (int)XD, (int)YD, l, h, src, ts, (int)XS, (int)YS);
            return;
        }
        if (mode == PF_COPIE && !meme) {
            copier_suivi(dst, td, (int)XD, (int)YD, l, h, src, ts, (int)XS, (int)YS, cle_dst);
            return;
        }
        for (int k = 0; k < h; ++k) {
            int r = remonter ? h - 1 - k : k;
            const std::uint32_t* ls = ts.ligne((int)YS + r) + XS;
            std::uint32_t* ld = td.ligne((int)YD + r) + XD;
            if (mode == PF_SUPERPOSER) {  // the same image: opaque pixels only, in a safe order
                if (ls < ld) {
                    for (int i = l - 1; i >= 0; --i)
                        if (ls[i] >> 24) ld[i] = ls[i];
                } else {
                    for (int i = 0; i < l; ++i)
                        if (ls[i] >> 24) ld[i] = ls[i];
                }
            } else if (mode == PF_ET) {
                if (meme && ls < ld) {
                    for (int i = l - 1; i >= 0; --i) ld[i] &= ls[i] | 0xFF000000u;
                } else {
                    for (int i = 0; i < l; ++i) ld[i] &= ls[i] | 0xFF000000u;
                }
            } else {
                std::memmove(ld, ls, (size_t)l * 4);
            }
            td.marquer((int)YD + r, (int)XD, (int)XD + l - 1);
        }
        return;
    }
    // A printer page as destination: a plain copy (on white paper the AND
    // of a picture is the picture).
    if (src == dst) return;
    pf_avant_lecture(src);
    if (QPainter* p = pf_peintre(dst))
        p->drawImage(QRect(xd, yd, largeur, hauteur), *src->image, QRect(xs, ys, largeur, hauteur));
}

int PfDessinerImage(HSURF s, int x, int y, const char* nom) {
    const QImage* image = pf_image_ressource(nom);
    if (image == nullptr) return 0;
    if (s == nullptr) return 0;
    QPainter* p = pf_peintre(s);
    if (p == nullptr) return 0;
    p->drawImage(x, y, *image);
    return 1;
}

int PfTailleImage(const char* nom, int* largeur, int* hauteur) {
    const QImage* image = pf_image_ressource(nom);
    if (largeur) *largeur = image ? image->width() : 0;
    if (hauteur) *hauteur = image ? image->height() : 0;
    return image ? 1 : 0;
}

PfCouleur PfLirePixel(HSURF s, int x, int y) {
    const PfCouleur INVALIDE = 0xFFFFFFFFu;
    if (s == nullptr || s->image == nullptr || s->image->isNull()) return INVALIDE;
    if (x < 0 || y < 0 || x >= s->image->width() || y >= s->image->height()) return INVALIDE;
    pf_avant_lecture(s);
    QRgb p = s->image->pixel(x, y);
    return PF_RGB(qRed(p), qGreen(p), qBlue(p));
}

int PfEnregistrerSurfacePng(HSURF s, const char* chemin) {
    if (s == nullptr || chemin == nullptr || s->image == nullptr || s->image->isNull()) return 0;
    pf_fermer_peintre(s);
    return s->image->save(QString::fromUtf8(chemin), "PNG") ? 1 : 0;
}
