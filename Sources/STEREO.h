// The stereoscopic view: the scene drawn twice at half width, once for each
// eye, and the two pictures set side by side in the off-screen bitmap with
// the gap of the panel's bar.
//
// Each eye turns the picture by EcartOeil degrees about the screen's
// vertical axis (right eye +, left eye -), so that depth shows as a
// horizontal shift whatever the view angles are (seen from above as well).
// The eye pictures are drawn by aff_scene, so a shown plane, row or plane
// family is paired too. The left eye's picture lies at the left.
//
// While the view is on (drap_stereo 1) every Affichage comes here; the two
// eye surfaces, each x2fen1 / 2 by y2fen1 pixels, exist only meanwhile and
// keep the size they had when the view was turned on.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// Turn of each eye about the screen's vertical axis, whole degrees.
constexpr int EcartOeil = 3;

// Eye surfaces while the view is on, else null.
extern HSURF hdcdroite, hdcgauche;

// Turns the view on (the caller has set drap_stereo to 1): enables the three
// gap controls of the panel, checks item 1422, makes the eye surfaces and
// draws the pair.
void NormalAStereo();
// Turns the view off: greys the gap controls, unchecks 1422, releases the
// eye surfaces, drap_stereo 0, and redraws the normal picture reprojected
// at the current angles. Does nothing while the view is off.
void StereoANormal();
// Makes both eye surfaces, filled black.
void CreerDeuxYeux();
// Releases them (null afterwards).
void DetruireDeuxYeux();
// Draws both eyes at the current state and composes the pair (called by
// Affichage). Consumes the change flags as the normal redraw does; the
// projection and depth order it leaves are those of the left eye, and
// drap_chang_vue is set so that a normal redraw reprojects. Does nothing
// while no structure exists (the pair shown stays).
void AffichageStereo();
// Composes the two eye pictures into the off-screen bitmap without drawing
// them again (the gap bar): background, left eye copied at (Ecart, 0), right
// eye combined at (W - Ecart, 0) keeping the darker of each component, with
// W the eye width and Ecart = floor((1 - gappos x 0.0025) x W x 0.5 + 0.5).
void CollerDeuxYeux();
