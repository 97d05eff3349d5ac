// Surfaces over a window's own pixels. Kept apart from dessin.cpp so that
// drawing alone does not need the windows part.
#include "surfaces_interne.h"

HSURF pf_creer_surface_fenetre(HFEN fen) {
    if (fen == nullptr) return nullptr;
    QImage* pixels = pf_pixels_fenetre(fen);
    if (pixels == nullptr) return nullptr;
    PfObjetSurface* s = new PfObjetSurface;
    s->genre = PfObjetSurface::FENETRE;
    s->image = pixels;
    s->fenetre = fen;
    pf_surface_creee(s);
    return s;
}

void pf_liberer_surface_fenetre(HSURF s) {
    if (!pf_surface_vivante(s) || s->genre != PfObjetSurface::FENETRE) return;
    HFEN fen = s->fenetre;
    pf_surface_detruite(s);
    delete s;
    // What was drawn shows from now on.
    pf_fenetre_modifiee(fen);
}
