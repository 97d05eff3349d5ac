// Entry point of the executable: starts the platform with the program's
// resources and hands over to the program's WinMain.
#include "plateforme.h"
#include "ressources.h"
#include "ressources_vitrane.h"
#include "WINMAIN3.h"

int main(int argc, char** argv) {
    PfDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    return WinMain(nullptr, nullptr, nullptr, 0);
}
