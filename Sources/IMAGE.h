// Colour model and drawing primitives: the 256-entry palette of the eight
// named colours with 27 darker shades each, the brush table Palette, the two
// renderings of an atom as a shaded disc, a bond as a shaded band, and the
// text labels. Every operation draws into the target surface it is given
// (the off-screen bitmap, an eye bitmap of the stereoscopic view, the
// printer page) with pixel coordinates of the projection pipeline; the
// palette CurPal must be selected in that target.
//
// Colour codes: 0 "Bleue", 1 "Vert", 2 "Vert_Clair", 3 "Rouge", 4 "Orange",
// 5 "Rose", 6 "Gris", 7 "Noir"; 8 is white, only for the background; a bond
// colour of 11 is drawn as 5.
//
// Palette entries: c (0..7) holds the base colour of code c; 8 + 27 c + j - 1
// holds shade j (1..27) of colour c, the base colour minus j steps (the shades
// of "Noir" start from grey 128 instead of black, so they are greys); entry
// 8 + 28 c, which is shade c + 1 of colour c, is the outline of colour c;
// entries 224 to 255 are not used.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// Palette entry of shade j (1..27) of colour c (0..7).
constexpr int EntreeTeinte(int c, int j) { return 8 + 27 * c + j - 1; }
// Palette entry of the outline and highlight pens of colour c.
constexpr int EntreeContour(int c) { return 8 + 28 * c; }

// ---------------------------------------------------------------- palette and brushes
// Start-up, in this order, once. CurPal with the base colours in entries 0..7
// (LogPal holds the description while it is created, null afterwards).
void CreationPalette();
// The 27 shades of every colour written into CurPal.
void InitPalette();
// Palette[c][0] paints entry c, Palette[c][j] shade j (1..27); slots 28..31 stay null.
// The outline pen of each colour is made here too, once, for every atom
// and bond drawn (rather than one pen per drawing).
void InitBrushs();
// End of the program: deletes the brushes of Palette, the outline pens, the
// atom stamps and CurPal (all set null).
void DetruirePalette();

// ---------------------------------------------------------------- atoms
// Normal rendering: a disc of shade 17 centred at (x, y) of radius rayon
// (pixels), outlined with the outline pen, with 13 highlight arcs in its
// upper-right quarter.
void Cercle1(HSURF hdcmem, int x, int y, int rayon, int color);
// Superior rendering: 28 concentric discs without outline, from the darkest
// shade 27 at radius rayon to the base colour at rayon / 28 (for "Noir",
// whose base is pure black, shade 1 is the innermost).
void Cercle2(HSURF hdcmem, int x, int y, int rayon, int color);

// ---------------------------------------------------------------- bonds
// End points in pixels of the bond between atoms i1 and i2: it starts on the
// line between the two centres inside the disc of the farther atom (clipped
// by the drawn radius diam[type] times the cosine of the bond's slope) and
// ends at the centre of the nearer one, which is painted over it later.
// l (pixels) comes in as the band width and goes out reduced by the same
// cosine (0 for a bond seen end-on).
void pointsextremes(int i1, int i2, int type, int* x1, int* y1, int* x2, int* y2, int* l);
// One bond or cell edge from atom i1 to atom i2 in colour code coul, as a
// band whose width follows larg (the current zoom) and the smallest cell
// edge: 21 shaded bands in the superior rendering, one band of shade 6 with
// its two long edges otherwise. In the skeleton mode it runs from centre to
// centre. type is the motif index whose radius clips the start.
void liaison(HSURF hdcmem, int i1, int i2, int type, int larg, int coul);

// ---------------------------------------------------------------- labels
// Labels are drawn with a transparent background at a point that is the top
// left of the text, in the target's font. The text colour set here stays in
// the target (AfficherAxes puts back the one it found).

// A label offset of `pixels` screen pixels on the target: in proportion to
// the target's font, whose size follows the target's resolution, so that a
// label keeps its place beside its atom on a page or an enlarged picture
// (on the screen, `pixels` itself).
int DecalageTexte(HSURF cible, int pixels);
// The type symbol nat of motif entry indice at (x - 7, y - 7), red on
// blue, green, light green and black atoms, blue on red ones, black on
// orange, pink and grey ones.
void AfficherSymbole(HSURF hdcmem, int x, int y, int indice);
// The reduced height zr of atom indice, "%4.2f" in 4 characters where
// they hold the value (-0.50 shows "-0.5", -1.00 "-1.0"); a negative height
// whose second decimal is not 0 keeps it ("-0.25"). Light grey, at (x, y).
void AfficherCote(HSURF hdcmem, int x, int y, int indice);
// The axis names just beyond the ends of the three cell edges that leave the
// origin: "a", "b", "c", or "X", "Y", "Z" when more than one cell is shown;
// the third one only when no dimensioned projection is shown. Black, or
// white on a dark background colour.
void AfficherAxes(HSURF hdcmem, int fond = couleurdufond);
// Width in pixels of the first len bytes of text in the target's font.
int GetTextExtent(HSURF hdc, const char* text, int len);

// ================================================================ animation
// The Animation menu (commands 1801 to 1803); the code is in
// IMAGE_animation.cpp. An animation renders every frame once with the normal
// redraw, captures it into a surface of its own (with a progress window),
// then copies the frames into the drawing window in turn until the user
// clicks or presses a key. The turning angle (phi, as drap_animvert says;
// teta when drap_animhoriz is set) of frame j is the start angle plus j
// times the step anglerotation / nbimages (whole degrees), kept within
// -180..180; the panel shows the angle of the frame that comes next.

// Frames one animation holds at most, and the memory they may take.
constexpr int NB_MAX_IMAGES = 100;
constexpr long long MEMOIRE_IMAGES = 256LL * 1024 * 1024;

// 1801: ConfigureAnimation; 1802: Rotation; 1803: Oscillation (both under
// the wait cursor). Nothing while no structure is entered.
void DoAnimeChoice(PfParam wParam);
// The parameter dialog "SAISIEPARAMETRES".
void ConfigureAnimation();
// Frame geometry: the rectangle xOrigine, yOrigine, tailleX, tailleY of the
// off-screen bitmap that holds the picture at every angle of a turn (the
// discs of the displayed atoms, whose distance from the centre of the
// block a turn keeps, with a margin for the bonds and axis names), cut to
// the part of the bitmap that the drawing window shows. In the stereoscopic
// view, that whole part. At least one pixel each way.
void CalculBitMap();
// Frames of the geometry of the last CalculBitMap that fit in MEMOIRE_IMAGES,
// at most NB_MAX_IMAGES.
int NombreMaxImages();
// The progress window Calcul (caption string 3260) over the bottom of the
// screen, with its frame and an empty bar.
void CreeFenCalcul();
// Capture then playback, in an endless cycle (Rotation) or forwards and
// backwards (Oscillation). Refused with message 3035 when nbimages frames
// of the current geometry do not fit. The angles stay at those shown when
// the playback stops, and the next redraw shows them.
void Rotation();
void Oscillation();
// The capture alone: frames 0 .. nbimages - 1 rendered and kept; returns
// their number (0 when refused). The angles are back at their start values
// afterwards. LibererImages releases the frames.
int CaptureImages();
void LibererImages();
// Delay between two frames for the cursor position of the last mouse input
// (client pixels of the main window): none before any mouse input, else by
// the smallest square about the screen centre of half-side 10 k (k = 1 ..
// hauteur / 20) that holds the cursor, 10 (hauteur / 20 - k + 1) ms, and
// none outside the largest one.
void Temporise(const PfEntree* msg);
// Waits Msec milliseconds without keeping the processor busy (a click or a
// key ends the wait early; it stays queued).
void MakeTempo(int Msec);
