// The draw store on a real data.db.
#include <gtest/gtest.h>

#include "draw_store.h"

namespace {

TEST(DrawStore, ClosedStoreGivesEmptyResults) {
  murvane::DrawStore store;
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.GetRank1Money(1), 0.0);
}

}  // namespace
