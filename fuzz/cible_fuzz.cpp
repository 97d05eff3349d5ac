// The main of a libFuzzer target, built once per entry of entrees_fuzz.h:
// ENTREE_FUZZ names it (FuzzStructure: the structure-file reader, then the
// construction and the drawing of what it accepts, as "&Ouvrir" does;
// FuzzNatures: NATU.TCL loaded in its dialog and rewritten by "Valider").
#include <cstdio>
#include <cstdlib>

#include "entrees_fuzz.h"
#include "pilote_test.h"
#include "ressources_vitrane.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PfTestDemarrer(*argc, *argv);
    PfDefinirRessources(&RessourcesVitrane);
    if (!FuzzPreparer()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    ENTREE_FUZZ(octets, taille);
    const std::string probleme = VerifierEtat();
    if (!probleme.empty()) {
        std::fprintf(stderr, "%s\n", probleme.c_str());
        std::abort();
    }
    return 0;
}
