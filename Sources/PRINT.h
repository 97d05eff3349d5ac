// Choice of the printer: the platform's print dialog, for one page and one
// copy, belonging to no window.
#pragma once

#include "plateforme.h"

// Shows the print dialog and returns the page surface of the chosen printer,
// or null. When null, *annule (if given) is 1 when the user cancelled the
// dialog, 0 when no printer could be had.
HSURF GetPrinterDC(int* annule = nullptr);
