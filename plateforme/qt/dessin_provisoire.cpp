// Weak stand-ins for the drawing part's seam, used only until
// plateforme/qt/dessin.cpp and its neighbours provide the real ones (which
// then take precedence at link time). Remove this file once they are in.
#include "interne.h"

__attribute__((weak)) void pf_fermer_peintre(HSURF) {}

__attribute__((weak)) const QImage* pf_image_ressource(const char*) { return nullptr; }

__attribute__((weak)) HSURF pf_creer_surface_fenetre(HFEN fen) {
    QImage* pixels = pf_pixels_fenetre(fen);
    if (pixels == nullptr) return nullptr;
    auto* s = new PfObjetSurface;
    s->genre = PfObjetSurface::FENETRE;
    s->image = pixels;
    s->fenetre = fen;
    return s;
}

__attribute__((weak)) void pf_liberer_surface_fenetre(HSURF s) {
    if (s == nullptr) return;
    HFEN fen = s->fenetre;
    delete s;
    pf_fenetre_modifiee(fen);
}
