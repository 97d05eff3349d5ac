// The structures the scene benchmarks draw (bench_scene: the program's
// redraw; bench_tour: the whole path of a turn), one definition for both,
// and the pixel limit a turn is compared with.
// - "scene": cubic F, a = 9, the node, ten atoms on the cell edges ((t, 0, 0)
//   and its like: 50 atoms each with their centring copies) and four at
//   general positions (32 each): 63 + 500 + 128 = 691 atoms over eight
//   cells, exploded; spheres of about 15 pixels, about 350 bonds and edges;
// - "zoom": the same atoms seen closer (zoom 200, the most the bar and the
//   file reader allow, radii x 1.73), spheres of about 40 pixels, about 700
//   bonds and edges;
// - "grand": a block of about 20,000 atoms, eight cells of a cubic F cell
//   of 2,500 positions (625 typed atoms at general positions and their
//   centring copies, about 10 cubic length units each), small spheres;
// - "bloc": a 20,017-atom block of 3 x 3 x 3 cells of a 740-atom cell (a
//   cubic P cell of edge 18, the node and 739 atoms at general positions,
//   27 images each), as the cells dialog builds it.
#pragma once

#include <emmintrin.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BLOC.h"
#include "CREATION.h"
#include "DECLAR.h"

struct Charge {
    const char* nom;
    int zoompos;       // zoom scroll position
    float rayons;      // factor on the motif radii
    int ajoutees;      // added bonds at most
    bool grande;       // a large block: judged by its time and its share of plain QPainter's
};
constexpr Charge CHARGES[4] = {{"scene", 100, 1.0f, 300, false},
                               {"zoom", 200, 1.73f, 700, false},
                               {"grand", 100, 0.25f, 0, true},
                               {"bloc", 100, 1.0f, 0, true}};
constexpr int NB_CHARGES = 4;

// The structure of a workload in the crystal state, view and rendering set,
// not yet built (the caller builds it: drap_nouv_struct, Affichage).
inline void DefinirCharge(const Charge& charge, int mode) {
    n_res = RES_CUBIQUE_F;
    Set_Mode_Reseau(n_res);
    a = b = c = 9.0f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 15;
    const float k = charge.rayons;
    motif[1] = smotif{0, 0.0f, 0.0f, 0.0f, 0.9f * k, "Na", 1};
    if (std::strcmp(charge.nom, "grand") == 0) {
        nbato_motif = 625;
        a = b = c = (float)std::cbrt(10.0 * 4 * nbato_motif);
        auto frac = [](double v) { return v - std::floor(v); };
        for (int i = 2; i <= nbato_motif; ++i)
            motif[i] = smotif{0, (float)frac(i * 0.6180339887), (float)frac(i * 0.4142135624),
                              (float)frac(i * 0.7320508076), 0.3f, "Cl", i % 7};
    } else if (std::strcmp(charge.nom, "bloc") == 0) {
        n_res = RES_CUBIQUE_P;
        Set_Mode_Reseau(n_res);
        a = b = c = 18.0f;
        nbato_motif = 740;
        // Positions spread over the cell by three incommensurate steps,
        // none on a face: 27 images each in 3 x 3 x 3 cells.
        for (int i = 2; i <= nbato_motif; ++i) {
            auto pos = [i](double pas) {
                const double v = (double)i * pas;
                return (float)(0.02 + 0.96 * (v - std::floor(v)));
            };
            motif[i] = smotif{0, pos(0.7548776662), pos(0.5698402910), pos(0.3247179572), 0.5f, "O", i % 7};
        }
    } else {
        for (int i = 2; i <= 11; ++i) {
            const float t = 0.07f * (float)i;
            const int axe = i % 3;
            motif[i] = smotif{0, axe == 0 ? t : 0.0f, axe == 1 ? t : 0.0f, axe == 2 ? t : 0.0f,
                              (0.4f + 0.05f * (float)(i % 4)) * k, "Cl", i % 7};
        }
        for (int i = 12; i <= 15; ++i)
            motif[i] = smotif{0, 0.11f * (float)(i - 10), 0.13f * (float)(i - 11), 0.17f * (float)(i - 11),
                              0.5f * k, "K", i % 8};
    }
    PoserBloc(std::strcmp(charge.nom, "bloc") == 0 ? Bloc{3, 3, 3} : Bloc{2, 2, 2});
    eclat = 2;
    type_aff = 'E';
    couleurdufond = 6;
    zoompos = charge.zoompos;
    moderepresentation = mode;
    drap_saisie = 1;
    drap_nouv_struct = 1;
}

// Added bonds of a built workload: each atom to its first neighbours among
// the next ones, as a coordination display would leave them.
inline void AjouterLiaisonsCharge(const Charge& charge) {
    const int n = nb_atomax + raj_ato;
    raj_liai = 0;
    for (int i = 1; i <= n && raj_liai < charge.ajoutees; ++i)
        for (int j = i + 1; j <= n && raj_liai < charge.ajoutees; ++j) {
            const float ddx = atom[i].xc - atom[j].xc, ddy = atom[i].yc - atom[j].yc, ddz = atom[i].zc - atom[j].zc;
            if (ddx * ddx + ddy * ddy + ddz * ddz < 2.3f * 2.3f) {
                ++raj_liai;
                liai[raj_liai] = sliaison{i, j, (i + j) % 8, 0};
            }
        }
}

// n pixels of value v from p, in 16-byte stores (4 pixels each; the ends
// by single pixels): std::fill_n on 32-bit pixels is compiled to 4-byte
// stores by GCC 12, which made the limit slower than the program itself.
inline void Remplir16(std::uint32_t* p, int n, std::uint32_t v) {
    const __m128i q = _mm_set1_epi32((int)v);
    int i = 0;
    for (; i < n && ((std::uintptr_t)(p + i) & 15) != 0; ++i) p[i] = v;
    for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(p + i), q);
    for (; i < n; ++i) p[i] = v;
}

// What no redraw of a turn on one thread can beat, on two successive frames
// (l x h pixels of 0x00RRGGBB, background `fond`): filling the changed
// region (the pixels that either frame covers) with the background, then
// writing each covered pixel of the new frame once (each run of covered
// pixels in one colour, kept with the run: the writes, not the colours,
// cost); with `pleine`, the whole image filled. The image lies in 2 MB
// pages, as the program's bitmap does, so that the limit does not pay for
// 4 kB pages what the program does not.
class LimitePixels {
public:
    LimitePixels(const std::vector<std::uint32_t>& avant, const std::vector<std::uint32_t>& apres, int l, int h,
                 std::uint32_t fond)
        : l_(l), taille_((size_t)l * h), fond_(0xFF000000u | fond) {
        constexpr size_t GRANDE_PAGE = 2u << 20;
        const size_t octets = (taille_ * 4 + GRANDE_PAGE - 1) / GRANDE_PAGE * GRANDE_PAGE;
        image_ = static_cast<std::uint32_t*>(std::aligned_alloc(GRANDE_PAGE, octets));
        if (image_ == nullptr) std::abort();
#if defined(MADV_HUGEPAGE)
        madvise(image_, octets, MADV_HUGEPAGE);
#endif
        std::fill_n(image_, taille_, 0xFF000000u);
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* la = &avant[(size_t)y * l];
            const std::uint32_t* lb = &apres[(size_t)y * l];
            for (int x = 0; x < l;) {
                if (la[x] == fond && lb[x] == fond) { ++x; continue; }
                const int x0 = x;
                while (x < l && (la[x] != fond || lb[x] != fond)) ++x;
                region_.push_back({y, x0, x - x0});
                pixels_region += x - x0;
            }
            for (int x = 0; x < l;) {
                if (lb[x] == fond) { ++x; continue; }
                const int x0 = x;
                while (x < l && lb[x] != fond) ++x;
                couverts_.push_back({y, x0, x - x0, lb[x0]});
                pixels_couverts += x - x0;
            }
        }
    }
    void ecrire(bool pleine) {
        if (pleine) Remplir16(image_, (int)taille_, fond_);
        else
            for (const Portion& r : region_) Remplir16(&image_[(size_t)r.y * l_ + r.x], r.n, fond_);
        for (const Portion& r : couverts_) Remplir16(&image_[(size_t)r.y * l_ + r.x], r.n, r.c);
    }
    ~LimitePixels() { std::free(image_); }
    LimitePixels(const LimitePixels&) = delete;
    LimitePixels& operator=(const LimitePixels&) = delete;
    const std::uint32_t* image() const { return image_; }
    long pixels_region = 0, pixels_couverts = 0;

private:
    struct Portion {
        int y, x, n;
        std::uint32_t c = 0;  // the covered run's colour (the region's runs: unused)
    };
    int l_;
    size_t taille_;
    std::uint32_t* image_ = nullptr;
    std::uint32_t fond_;
    std::vector<Portion> region_, couverts_;
};
