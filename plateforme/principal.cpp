// Entry point of the executable: reads the command line, starts the platform
// with the program's resources (or says that there is no display, exit code
// 1) and hands over to the program's WinMain with the file named on the
// command line.
#include <cstdio>

#include "plateforme.h"
#include "ressources.h"
#include "ressources_vitrane.h"
#include "WINMAIN3.h"

int main(int argc, char** argv) {
    PfDefinirRessources(&RessourcesVitrane);
    // The file to open, as the system gave its name.
    const char* fichier = nullptr;
    const int code = OptionsLigneCommande(&argc, argv, &fichier);
    if (code >= 0) return code;
    if (!PfDemarrer(argc, argv)) {
        char texte[512];
        PfChargerChaine(3802, texte, sizeof texte);
        std::fprintf(stderr, "%s\n", texte);
        return 1;
    }
    return WinMain(nullptr, nullptr, const_cast<char*>(fichier), 0);
}
