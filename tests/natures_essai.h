// The atom-type database of a test: a copy of the delivered NATU.TCL in the
// test's own folder, used as the program's folder (so that the probe of
// that folder and any rewrite land there, never beside the built program),
// with an empty user's data folder beside it.
#pragma once

#include <filesystem>
#include <string>

#include "NATURES.h"

// Makes dossier/programme (the copy) and dossier/donnees, and points the
// database at them. NatDossiersEssai(nullptr, nullptr) gives the real ones back.
inline void BaseLivreeDansDossier(const std::filesystem::path& dossier) {
    namespace fs = std::filesystem;
    const fs::path programme = dossier / "programme", donnees = dossier / "donnees";
    fs::create_directories(programme);
    fs::create_directories(donnees);
    fs::copy_file(fs::path(VITRANE_DONNEES) / "NATU.TCL", programme / "NATU.TCL",
                  fs::copy_options::overwrite_existing);
    NatDossiersEssai(programme.string().c_str(), donnees.string().c_str());
}
