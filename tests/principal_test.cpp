// Main of every test program: the user's data and configuration folders are
// folders of the test program's own (named with its process id, removed at
// the end), so that no test reads or writes the user's; then the platform
// starts (offscreen unless a display is asked for) with the program's
// resources, and GoogleTest runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "pilote_test.h"
#include "ressources_vitrane.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path maison =
        std::filesystem::temp_directory_path() / ("vitrane_maison_" + std::to_string((long)::getpid()));
    std::error_code err;
    std::filesystem::create_directories(maison / "config", err);
    std::filesystem::create_directories(maison / "donnees", err);
    ::setenv("XDG_CONFIG_HOME", (maison / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (maison / "donnees").c_str(), 1);
    PfTestDemarrer(argc, argv);
    PfDefinirRessources(&RessourcesVitrane);
    const int code = RUN_ALL_TESTS();
    std::filesystem::remove_all(maison, err);
    return code;
}
