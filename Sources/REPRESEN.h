// Representation menu: the view check marks.
#pragma once

#include "plateforme.h"

// Removes the check marks of the cell-count and exploded-view items.
void DesactiverOptions();
// Sets them again from nb_mail, eclat and type_aff, with the greying that
// depends on the view (no skeleton and no bond editing in the compact view).
void ActiverOptions();

// Handler of the Representation menu (commands 1401-1425; the menu word
// carries the id in its low 16 bits). Runs the rows whose commands exist:
// erasing atoms (1412), adding (1413) and removing (1414) bonds.
void DoRepresenteChoice(PfParam wParam);
