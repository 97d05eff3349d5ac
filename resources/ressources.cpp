// The program's resource tables, gathered into the one record the platform
// layer is given at start. Each table lives in its own file: menu.cpp,
// dialogues.cpp, chaines.cpp, images_donnees.cpp (generated from the PNG
// files by scripts/images_en_cpp.py). The counts come from those files, so
// this record is filled during static initialisation, before main.
#include "ressources_vitrane.h"

extern const PfElementMenu MenuPrincipal[];
extern const int NbMenuPrincipal;
extern const PfModeleDialogue DialoguesVitrane[];
extern const int NbDialoguesVitrane;
extern const PfChaine ChainesVitrane[];
extern const int NbChainesVitrane;
extern const PfImage ImagesVitrane[];
extern const int NbImagesVitrane;

namespace {

const PfModeleMenu menus[] = {
    {"winmainmenu", MenuPrincipal, NbMenuPrincipal},
};

}  // namespace

const PfRessources RessourcesVitrane = {
    menus, 1,
    DialoguesVitrane, NbDialoguesVitrane,
    ChainesVitrane, NbChainesVitrane,
    ImagesVitrane, NbImagesVitrane,
    "aide",  // help pages: index.html and one page per context, <context>.html
};
