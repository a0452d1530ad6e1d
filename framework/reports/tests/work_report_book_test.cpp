#include <gtest/gtest.h>

#include "work_report_book.h"

TEST(WorkReportBook, Builds) { EXPECT_EQ(GfxGetWorkTypeByTime(nullptr, 0, 10, nullptr, nullptr), 0); }
