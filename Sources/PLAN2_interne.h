// What the parts of module PLAN2 (PLAN2.cpp, PLAN2_section.cpp,
// PLAN2_dessin.cpp, PLAN2_famille.cpp) share and no other module calls.
#pragma once

#include "PLAN2.h"
#include "VISU2_scene.h"
#include "plateforme.h"

// Vertices a section can hold in xm, ym, zm (slots 1..10).
constexpr int NB_MAX_SECTION = 10;

// Polygon drawn with the plane's grey and a black outline.
void dessiner_polygone(HSURF cible, const PfPoint* points, int n);
// One atom of the plane, row or family drawing: bonds before, disc.
void dessiner_atome(HSURF cible, int i, const VueDessin& vue);
// Its labels (symbol, height) and the bonds drawn after its disc.
void etiquettes_et_liaisons(HSURF cible, int i, const VueDessin& vue);
// The polygon in sommet moved to start at slot 0, closed by a copy of slot 0.
void decaler_polygone();
// The polygon of a section (reduced vertices 1..n) on the target's pixels:
// sommet[0..nb_sommet], convex, closed.
void polygone_section(const float* x, const float* y, const float* z, int n);
// Value of the plane function h x + k y + l z at the observer, in the
// atoms' own reduced frame.
float plan_a_l_observateur(int hh, int kk, int ll);
