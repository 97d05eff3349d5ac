// The drawing tests' environment: the crystal tables, the palette and the
// brushes exist once for the whole test program, as in the program itself.
#pragma once

#include <gtest/gtest.h>

#include "CREATION.h"
#include "DECLAR.h"
#include "IMAGE.h"

class EnvironnementDessin : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(Allocations(), 1);
        initvar();
        CreationPalette();
        InitPalette();
        InitBrushs();
    }
    void TearDown() override {
        raz_struct();
        DetruirePalette();
        LibereMemoire();
    }
};
