// Choice of the printer (see PRINT.h).
#include "PRINT.h"

HSURF GetPrinterDC(int* annule) {
    // Pages 1 to 1 and one copy are the platform dialog's own settings.
    return PfDialogueImpression(nullptr, annule);
}
