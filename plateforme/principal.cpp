// Entry point of the executable: reads the program's own options, starts the
// platform with the program's resources and hands over to the program's
// WinMain with the file named on the command line.
#include "plateforme.h"
#include "ressources.h"
#include "ressources_vitrane.h"
#include "WINMAIN3.h"

int main(int argc, char** argv) {
    PfDefinirRessources(&RessourcesVitrane);
    const int code = OptionsLigneCommande(argc, argv);
    if (code >= 0) return code;
    PfDemarrer(argc, argv);
    // What the platform left of the command line: the structure file to open.
    const char* fichier = PfNombreArguments() > 0 ? PfArgument(0) : nullptr;
    return WinMain(nullptr, nullptr, const_cast<char*>(fichier), 0);
}
