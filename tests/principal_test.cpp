// Main of every test program: the platform starts (offscreen unless a
// display is asked for) with the program's resources, then GoogleTest runs.
#include <gtest/gtest.h>

#include "pilote_test.h"
#include "ressources_vitrane.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    return RUN_ALL_TESTS();
}
