// The program's resource tables, gathered into the one record the platform
// layer is given at start.
#include "ressources_vitrane.h"

extern const PfElementMenu MenuPrincipal[];
extern const int NbMenuPrincipal;
extern const PfChaine ChainesVitrane[];
extern const int NbChainesVitrane;

namespace {

const PfModeleMenu menus[] = {
    {"winmainmenu", MenuPrincipal, NbMenuPrincipal},
};

}  // namespace

const PfRessources RessourcesVitrane = {
    menus, 1,
    nullptr, 0,
    ChainesVitrane, NbChainesVitrane,
    nullptr, 0,
    "aide",
};
