// The Representation menu (commands 1401 to 1425): the number of cells, the
// exploded and compact views, the atom symbols, the radius and colour of a
// class of atoms or of single atoms, the rendering, the stereoscopic view,
// the background and the recentring; and the view check marks of the menu.
//
// The check mark of the rendering group (1419 to 1421) always shows the
// rendering drawn, moderepresentation; item 1422 shows whether the
// stereoscopic view is on (module STEREO sets it), whatever the rendering.
#pragma once

#include "plateforme.h"

// Items of the rendering group, in menu order (modes 3, 1, 2).
constexpr int ITEM_SQUELETTE = 1419;
constexpr int ITEM_RENDU_NORMAL = 1420;
constexpr int ITEM_RENDU_SUPERIEUR = 1421;
// Atoms one change of colour of single atoms designates at most.
constexpr int NB_MAX_ATOMES_COULEUR = 20;

// Item of the rendering group of mode (3 skeleton, 1 normal, 2 superior).
int ItemDuRendu(int mode);
// Checks the item of moderepresentation and unchecks the two others.
void CocherRendu();

// Removes the check marks of the cell-count and exploded-view items.
void DesactiverOptions();
// Sets them again from nb_mail, eclat and type_aff, with the greying that
// depends on the view (no skeleton and no bond editing in the compact view).
void ActiverOptions();

// Handler of the Representation menu (the menu word carries the id in its
// low 16 bits). The cell, view and symbol commands, the skeleton and the
// normal rendering, white and the recentring run under the wait cursor;
// 1412 to 1418 do nothing while no structure is entered.
void DoRepresenteChoice(PfParam wParam);

// 1401-1404 "&1 maille" ... "&8 mailles": nb_mail = id - 1400, the picture
// recentred and fitted again. Message 3029 without a structure.
void DoMailleChoice(HMENU_PF hmenu, PfParam wParam);
// 1430 "&Mailles...": the cells dialog on the block shown, then
// ChangerDeBloc with the counts confirmed. Message 3029 without a structure.
void DoBlocChoice();
// Shows `bloc` (BLOC.h). Among the four first blocks nothing is rebuilt, as
// 1401-1404 always did. Any other change rebuilds the list on the new block
// after checking that the atom table holds it (refused with 4100, naming the
// block, the count and the limit, or with 4200 when the platform has no
// memory for it; nothing changes then); the erased atoms,
// the added bonds, the sites, the shown row and the atoms of their own
// colour or radius keep their atoms at the same places, and lose those the
// new block does not hold. The atoms of a site's completion go, as in every
// change of cells. 1 when the block is shown.
struct Bloc;
int ChangerDeBloc(const Bloc& bloc);
// 1405-1408 "&2" ... "&5" under "&Eclate": EclateCompact(id - 1403).
void DoEclateChoice(PfParam wParam);
// 1409 "&Compact": EclateCompact(1).
void DoCompactChoice();
// The view with the radii divided by eclat (1 compact, 2..5 exploded):
// 3002 without a structure, 3015 when it is not entered; a relative
// structure refuses the compact view (3016) but keeps it for the next
// redraw. The compact view draws no bond, so it gives the skeleton back for
// the disc rendering chosen before it.
void EclateCompact(int eclat);
// 1410 "&Afficher symboles": toggles drap_symb and its check mark; turning
// it on shows 3030 for a relative structure and 3017 without a structure
// (the choice stays made: symbols are drawn for real structures only).
void DoSymboles();

// 1415 and 1416: the user designates one atom; its class (the motif entry
// of its typ) gets a new radius (atoms with their own radius keep it) or a
// new colour (every atom of the class takes it, their own colour or not).
void ChangementRayonClasse();
void ChangementCouleurClasse();
// 1417: the user designates one atom, which gets a radius of its own.
// 1418: the user designates up to NB_MAX_ATOMES_COULEUR atoms, which take
// the colour chosen (preselected: the first one's).
void ChangementRayonAto();
void ChangementCouleurAto();

// 1419-1421: the rendering mode; nothing happens when it is the current one.
void ChoixDuRendu(int mode);
// 1422 "&Vue stéréoscopique": turns the view on (first on a white
// background) or off.
void DoStereo();
// 1423 "&Autre couleur": the background colour from the colour dialog
// (the stereoscopic view is left first: it is always on white).
void couleur_fond();
