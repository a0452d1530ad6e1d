#include <gtest/gtest.h>

#include "slip_layout.h"

TEST(SlipLayout, OptionsBlockIsEightyBytes) { EXPECT_EQ(murvane::PrintOptionsToBytes({}).size(), 80u); }
