// Shared internals of the windows part of the Qt implementation: window
// objects, the input queue, menus and dialogs. Never included outside
// plateforme/qt/.
#pragma once

#include "../plateforme.h"

// Input queue: the application-wide event filter that holds mouse and key
// input while the program waits for it (installed by PfDemarrer).
void pf_installer_filtre_entrees();
// Is this key (PF_VK_* or letter code) held down, as seen by the filter?
bool pf_touche_tenue(int touche);

class QWidget;
// The widget that owns boxes and dialogs opened for `fen` (its top-level
// window); null when fen is null or gone.
QWidget* pf_widget_proprietaire(HFEN fen);
