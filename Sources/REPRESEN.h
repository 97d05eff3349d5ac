// Representation menu: the view check marks.
#pragma once

// Removes the check marks of the cell-count and exploded-view items.
void DesactiverOptions();
// Sets them again from nb_mail, eclat and type_aff, with the greying that
// depends on the view (no skeleton and no bond editing in the compact view).
void ActiverOptions();
