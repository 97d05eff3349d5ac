// Internals shared by the drawing files of the Qt implementation (dessin.cpp,
// surfaces_fenetre.cpp, impression.cpp). Never included outside plateforme/qt/.
#pragma once

#include "interne.h"

// Every surface is registered from its creation to its deletion, so that
// destroying a pen, brush or palette still selected somewhere can put the
// default back there, and a stale handle is recognised.
void pf_surface_creee(HSURF s);
// Closes the surface's painter and forgets it (before it is deleted).
void pf_surface_detruite(HSURF s);
bool pf_surface_vivante(HSURF s);

// The test driver's reference drawing (PfTestDessinReference): no fast path.
void pf_dessin_reference(bool actif);
// Ends and deletes a vector surface (images_fichier.cpp).
void pf_detruire_surface_vectorielle(HSURF s);
