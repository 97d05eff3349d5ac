// Scene drawing of module VISU2: the one redraw entry Affichage, the scene
// painter aff_mail, the previews shown while a structure is created, the
// copy of the off-screen bitmap into the drawing window, and the neighbour
// list window of a coordination display.
//
// The picture is painted far to near into the off-screen bitmap hdcmem
// (x2fen1 by y2fen1 pixels); the drawing window shows the region whose top
// left is (x2fen1 / 4 - HTrans, y2fen1 / 4 - VTrans), at its client size.
// An atom is displayed when its samaille <= nb_mail and its visi is 1.
#pragma once

#include "DECLAR.h"
#include "plateforme.h"

// What a drawing of the scene takes besides the projection: the zoom that
// sizes the bonds (the screen's, or scaled with the target for a printed
// page or an exported picture) and the background colour code the axis
// names are written on (8: white, the paper of a page drawn without its
// background).
struct VueDessin {
    std::int32_t zoom;
    std::int32_t fond;
};
// The screen's: zoom and couleurdufond.
inline VueDessin VueEcran() { return VueDessin{zoom, couleurdufond}; }

// The redraw entry every command calls after changing the state. genre 0
// leaves the picture in the bitmap; any other value also copies it to the
// drawing window (every command passes 1).
void Affichage(int genre);
// The redraw outside of the stereoscopic view: consumes the change flags
// drap_nouv_struct, drap_chang_nb_mail, drap_chang_vue, drap_chang_zoom in
// this order (rebuild; recentre and rescale; reproject and resort; pixels
// only), then paints the background and the scene. Does nothing while no
// structure exists (drap_saisie 0). The wait cursor is shown meanwhile and
// the previous cursor put back at the end, in every case.
void Affichage_Bis(int genre);
// Consumes the change flags as the redraw does: drap_nouv_struct (rebuild,
// radii measured at the view angles 0, fit, project, sort), drap_chang_nb_mail
// (recentre, fit, project, sort), drap_chang_vue when vue is 1 (reproject,
// sort), drap_chang_zoom (pixels). The stereoscopic pass passes 0: it
// reprojects each eye itself. A message it has to give (3006: the shown
// plane was cleared) waits for MessagesApresDessin.
void maj_changements(int vue);
// Shows the message the last maj_changements left, if any, once: the end of
// Affichage_Bis and of the stereoscopic pass call it, after the copy of the
// picture to the window.
void MessagesApresDessin();
// Fills the whole target (the polygon cadrebitmap) with the background:
// white for code 8, else the base colour of couleurdufond. CurPal is
// selected in the target.
void PeindreFond(HSURF cible);
// Paints the current picture into the target with the pixel coordinates
// already computed: a shown lattice plane or row first, else a shown plane
// family, else the plain scene (aff_mail). The screen redraw, the eye bitmaps
// of the stereo view, the printed page and the exported picture all draw
// through it, so they show the same thing.
void aff_scene(HSURF cible, const VueDessin& vue = VueEcran());
// The background of the picture over the polygon `cadre` (closed, five
// points): white for code 8, else the base colour of couleurdufond.
void aff_fond(HSURF cible, const PfPoint cadre[5]);
// Paints into the target what the drawing window shows, scaled by `echelle`
// (target pixels per window pixel) with the window's top-left corner at
// (ox, oy): the printed page, the exported picture. With `fond` set, the
// background first, over the window's rectangle so scaled. Everything is
// drawn again at that scale by aff_scene (nothing is stretched). While the
// stereoscopic pair is shown, the target gets the normal view's one picture.
// The target's zoom and background go to the drawing as its VueDessin; the
// screen coordinates used for picking are given back before it returns.
void aff_vue(HSURF cible, double echelle, int ox, int oy, int fond);
// Paints the scene into the target: atoms far to near as discs (by
// moderepresentation), in the exploded view the cell edges and the added
// bonds, the labels, and the axis names. Every pen and brush it makes is
// deleted before it returns. Also used with an eye bitmap and the printer.
void aff_mail(HSURF hdcmem, const VueDessin& vue = VueEcran());
// Records that the bond (i1, i2) is drawn in this frame: 1 when it was not yet
// listed in tabliai[1..*nb_liai] (it is now, as the pair in increasing
// order), 0 when it was, or when the 719 slots are taken.
int maj_liai(std::int32_t* nb_liai, int i1, int i2);
// Preview of the bare lattice after it is chosen: the 27 nodes as small
// green atoms and the cell edges.
void Afficher_Reseau();
// Preview of a relative structure's motif while it is typed: motif entries
// 2..nbato + 1 drawn as atoms of the first cell over the lattice nodes.
void aff_motif(int nbato);
// Copies the visible region of the bitmap into the drawing window.
void ReAffichage();
// Paints the whole bitmap white, then ReAffichage.
void VideEcran();
// Opens the neighbour list "LISTE" ("Liste des voisins") at the top right of
// the screen, in place of the modeless window held in PleinEcran.
void CreeInfoVoisins();
// Dialog procedure of the neighbour list.
int PleinEcranProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam lParam);
// The neighbour number num of atom i, in red, just left of its centre.
void AfficherNum(HSURF hdcmem, int i, int num);

// Controls of the neighbour list.
constexpr int ID_LISTE_ENTETE = 100;   // heading "Num   Distance"
constexpr int ID_LISTE_VOISINS = 101;  // list box, one line per neighbour
constexpr int ID_LISTE_RESUME = 102;   // "Voisins dans le cristal : 12 ; affichés : 9"
constexpr int ID_LISTE_CONSEIL = 103;  // what shows them all, when some are not shown

// 1 when atom i is displayed: in a shown cell (samaille <= nb_mail) and
// visible (visi 1).
int atome_affiche(int i);
// Depths closer than this (in length units) count as "about the same": the
// bond between two such atoms is painted before the disc of the first one
// reached, since neither covers the other.
constexpr float MEME_PROFONDEUR = 0.05f;
// Colour code of the cell edge between nodes i and j: the edges of the first
// cell stand out in orange (4) when a block of cells is shown, all others
// are black (7).
int couleur_arete(int i, int j);
// The bonds of atom i in the exploded view of the plane, row and family
// drawings, each once per frame (maj_liai): avant 1, drawn before its disc,
// the cell edges to displayed nodes farther from the observer and the added
// bonds to displayed atoms at about the same depth; avant 0, drawn after
// it, the edges and added bonds whose other end lies at a clearly different
// depth. zoom_traits sizes the bonds (VueDessin::zoom).
void liaisons_plan(HSURF cible, int i, int avant, std::int32_t zoom_traits);
// Builds the index of the added bonds by atom that the drawing of their
// bonds reads (liaisons_plan and the plain scene): every drawing that draws
// bonds calls it as it starts, after the list and liai last changed.
void indexer_liaisons();

// Drawn radius of atom i in pixels of the current screen scale: its own
// rayon when positive (divided like the others in the exploded view), else
// the radius of its motif entry.
int RayonPixels(int i);
