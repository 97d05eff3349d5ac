// Shared internals of the Qt implementation of the platform layer: the seam
// between the windows (fenetres.cpp and neighbours) and the drawing
// (dessin.cpp and neighbours). Never included outside plateforme/qt/.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <vector>

#include "../plateforme.h"

class QPaintDevice;
class QPrinter;

struct PfObjetGdi {
    enum Genre { CRAYON, BROSSE, PALETTE } genre;
    PfCouleur couleur = 0;      // pen and brush: RGB or PF_INDEX_PALETTE(i)
    bool nul = false;           // stock null pen / null brush
    bool stock = false;         // never destroyed
    PfCouleur entrees[256] = {};  // palette
};

// A run of n pixels of row y from column x.
struct PfPortion { int y, x, n; };

// What a memory surface's pixels are known to be, so that a picture that
// changes little costs little. Each row is cut into blocks of 2^decalage
// pixels (16, wider only for a very wide image), `mots` 64-bit words of
// bits a row; a bit per block says it was written: outside the
// blocks of m1, every pixel is `fond` (when fond_connu); outside the blocks
// of m2, the block copied last into the image `copie` (whose cacheKey was
// then copie_cle) still equals that copy (when copie_connue). Every write
// the drawing makes sets the bits; any other write to the image (seen by
// its cacheKey, which moves with every write access, against `cle`)
// forgets both. The drawing sets its bits in m0 only, which are added to
// m1, m2 and m3 (rows m0_y0 to m0_y1) before any of these is read. Outside the blocks of m3, the block last shown in the window
// pixels `montre` (the screen was last told to show it, when montre_connu)
// still equals what it was then: the window's paint covers only m3.
struct PfSuivi {
    bool fond_connu = false;
    std::uint32_t fond = 0;
    bool copie_connue = false;
    const QImage* copie = nullptr;
    qint64 copie_cle = 0;
    int copie_x = 0, copie_y = 0, copie_l = 0, copie_h = 0, copie_xd = 0, copie_yd = 0;
    bool montre_connu = false;
    const QImage* montre = nullptr;
    long long montre_bloc[6] = {};   // xs, ys, xd, yd, l, h of the block shown
    qint64 cle = 0;
    int largeur = 0, decalage = 0, mots = 0;
    std::vector<std::uint64_t> m0, m1, m2, m3;  // row y in words y * mots ... y * mots + mots - 1
    int m0_y0 = 1 << 30, m0_y1 = -1;             // the rows of m0 that may hold bits
};

struct PfObjetSurface {
    enum Genre { MEMOIRE, FENETRE, IMPRIMANTE, VECTEUR } genre = MEMOIRE;
    QImage* image = nullptr;          // MEMOIRE: owned; FENETRE: the window's own pixels
    QPrinter* imprimante = nullptr;   // IMPRIMANTE: owned
    QPaintDevice* appareil = nullptr; // VECTEUR: the SVG or PDF generator (owned by its file part)
    int ppp = 0;                      // MEMOIRE: pixels per inch when set (0: 96)
    HFEN fenetre = nullptr;           // FENETRE: the window drawn on
    QPainter* peintre = nullptr;      // painter open on the target while drawing
    HCRAYON crayon = nullptr;         // current objects (null: defaults, black pen, white brush)
    HBROSSE brosse = nullptr;
    HPALETTE palette = nullptr;
    PfCouleur couleur_texte = 0;      // black
    int transparent = 0;
    PfPoint position = {0, 0};        // current point of PfDeplacerA / PfLigneVers
    bool peintre_seul = false;        // shapes drawn by the painter even on an image (benchmarks' plain drawing)
    // A transparent surface copied with PF_SUPERPOSER: its runs of opaque
    // pixels, valid while the image's cacheKey is cle_opaques.
    bool transparente = false;        // made by PfCreerSurfaceTransparente
    PfSuivi suivi;
    std::vector<PfPortion> opaques;
    qint64 cle_opaques = 0;
};

// --- provided by the windows part
// The window's own pixels, sized to its client area (created on first use).
QImage* pf_pixels_fenetre(HFEN fen);
// The window's pixels changed: schedule its display.
void pf_fenetre_modifiee(HFEN fen);

// --- provided by the drawing part
// Painter open on the surface's target (opened lazily, kept until released).
QPainter* pf_peintre(HSURF s);
// Closes the painter of a surface (before its target is read or resized).
void pf_fermer_peintre(HSURF s);
// A surface over a window's pixels (used by PfDebutPeinture and PfSurfaceFenetre).
HSURF pf_creer_surface_fenetre(HFEN fen);
void pf_liberer_surface_fenetre(HSURF s);
// A window shown straight from a bitmap: a plain copy of a memory bitmap's
// block into a window is kept as the window's vue (it shows that block of
// the bitmap as the bitmap stands) and made into the window's own pixels
// only when these are used. pf_vue_appliquer makes it now (before the
// pixels are read, written or resized); pf_vue_oublier drops it (the pixels
// are cleared or freed); pf_vue_peindre paints the block over the window's
// pixels when the window is shown.
void pf_vue_appliquer(const QImage* pixels);
void pf_vue_oublier(const QImage* pixels);
void pf_vue_peindre(QPainter& p, const QImage* pixels, const QRegion& zone);
// Paints the block `cible` (painter coordinates) with the pixels of
// `source` from `origine` on, as QPainter::drawImage does; onto a 32-bit
// image painted without scaling (a window's backing store), a copy of the
// rows themselves.
void pf_peindre_image(QPainter& p, const QImage& source, const QRect& cible, QPoint origine);
// The window's vue covers all its pixels (they need not be painted first).
bool pf_vue_couvre(const QImage* pixels);
// What the screen must show again of a window shown from a bitmap since the
// last call: true with `zone` (window coordinates, possibly empty) when only
// the blocks the drawing wrote since then changed; false when the whole
// window must be painted again (no vue, another bitmap or block, a write the
// drawing did not record).
bool pf_vue_changements(const QImage* pixels, QRegion& zone);
// A surface's pixels about to be read: its painter closed, a window's vue
// made.
void pf_avant_lecture(HSURF s);
// Picture resource as an image (null when unknown).
const QImage* pf_image_ressource(const char* nom);

// --- provided by the language part (langue.cpp)
// The text of the run's language among a resource's two columns: the
// English one in an English run when it has one, else the French one.
const char* pf_texte_langue(const char* francais, const char* anglais);
