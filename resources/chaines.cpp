// The string table, by number.
#include "ressources.h"

// UTF-8 texts keyed by number; in a linear lookup like PfChargerChaine's, a duplicate number's
// first entry wins.
extern const PfChaine ChainesVitrane[] = {
    {2000, "VITRANE 2.5"},
    {3069, "Voulez-vous écrasez la structure courante ?"},
    {3101, "Sans titre"},
    {3110, "Réseau"},
};
// Follows the array's size, 4 here.
extern const int NbChainesVitrane = (int)(sizeof(ChainesVitrane) / sizeof(ChainesVitrane[0]));
