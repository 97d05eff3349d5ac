// The inputs kept for the fuzz targets (tests/donnees/fuzz: the seeds, and a
// minimised input of every fault the fuzzing and the review found), fed to
// the targets' own entries with the compiler of the test run, so that they
// run in every build, with or without clang. An input passes when the
// program's invariants hold after it (and, in the sanitizer build, when no
// sanitizer reports anything).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DECLAR.h"
#include "Gesfic3.h"
#include "entrees_fuzz.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {

const fs::path DONNEES = fs::path(VITRANE_SOURCE_DIR) / "tests" / "donnees" / "fuzz";

std::vector<fs::path> fichiers(const std::vector<fs::path>& dossiers) {
    std::vector<fs::path> v;
    for (const fs::path& d : dossiers)
        for (const auto& e : fs::directory_iterator(d))
            if (e.is_regular_file()) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

std::string lire(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class Regressions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FuzzPreparer(), 1); }
    void TearDown() override { FuzzTerminer(); }
};

TEST_F(Regressions, StructureFilesKeptForTheFuzzerLeaveTheStateSound) {
    const std::vector<fs::path> entrees =
        fichiers({DONNEES / "structure", DONNEES / "regressions" / "structure",
                  fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples"});
    ASSERT_GE(entrees.size(), 20u);
    int lus = 0;
    for (const fs::path& f : entrees) {
        SCOPED_TRACE(f.filename().string());
        const std::string octets = lire(f);
        FuzzStructure(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        EXPECT_EQ(VerifierEtat(), "");
        lus += Ok;
    }
    // The samples at least were read.
    EXPECT_GE(lus, 10);
    EXPECT_TRUE(PfTestErreurs().empty());
}

TEST_F(Regressions, CifFilesKeptForTheFuzzerLeaveTheStateSound) {
    const std::vector<fs::path> entrees =
        fichiers({DONNEES / "regressions" / "cif", fs::path(VITRANE_SOURCE_DIR) / "tests" / "donnees" / "cif"});
    int importes = 0;
    for (const fs::path& f : entrees) {
        SCOPED_TRACE(f.filename().string());
        const std::string octets = lire(f);
        FuzzCif(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        EXPECT_EQ(VerifierEtat(), "");
        const auto& j = PfTestJournal();
        importes += !j.empty() && j.back().titre == "Information";
    }
    // The published structures at least were imported.
    EXPECT_GE(importes, 7);
    EXPECT_TRUE(PfTestErreurs().empty());
}

TEST_F(Regressions, SheetsAndResultsKeptForTheFuzzerAreWrittenAgainAsTheyWereRead) {
    const std::vector<fs::path> entrees =
        fichiers({DONNEES / "feuille", DONNEES / "regressions" / "feuille",
                  fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples" / "feuilles"});
    ASSERT_GE(entrees.size(), 4u);
    for (const fs::path& f : entrees) {
        SCOPED_TRACE(f.filename().string());
        const std::string octets = lire(f);
        FuzzFeuille(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        EXPECT_EQ(VerifierEtat(), "");
    }
}

TEST_F(Regressions, AtomTypeFilesKeptForTheFuzzerLoseNothing) {
    // The invariant of the target: after "Valider", every record line of the
    // input is a line of NATU.TCL again (or of NATU.SOS, the user told).
    const std::vector<fs::path> entrees = fichiers({DONNEES / "natures", DONNEES / "regressions" / "natures"});
    ASSERT_GE(entrees.size(), 7u);
    for (const fs::path& f : entrees) {
        SCOPED_TRACE(f.filename().string());
        const std::string octets = lire(f);
        FuzzNatures(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        EXPECT_EQ(VerifierEtat(), "");
    }
    EXPECT_TRUE(PfTestErreurs().empty());
}

}  // namespace
