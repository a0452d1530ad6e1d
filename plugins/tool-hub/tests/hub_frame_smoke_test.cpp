// The test hub with the second share of views: all made, the monitor shown.
#include <gtest/gtest.h>

#include "siltra_test_hub.h"

namespace {

class HubFrameTest : public siltra_test::HubFixture {};

TEST_F(HubFrameTest, MakesEveryViewAndShowsTheMonitor) {
  EXPECT_TRUE(hub().simulatorCreated);
  EXPECT_TRUE(hub().monitorCreated);
  EXPECT_TRUE(hub().namecardCreated);
  hub().Show(siltra_test::TestHub::kMonitor);
  EXPECT_EQ(hub().Shown(), siltra_test::TestHub::kMonitor);
  EXPECT_FALSE(hub().namecard.IsWindowVisible());
  hub().Show(siltra_test::TestHub::kSimulator);
  EXPECT_TRUE(hub().simulator.IsWindowVisible());
  EXPECT_FALSE(hub().monitor.IsWindowVisible());
}

}  // namespace
