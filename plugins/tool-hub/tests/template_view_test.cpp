// The tool view template under the test hub (offscreen Qt).
#include <gtest/gtest.h>

#include "siltra_test_hub.h"

namespace {

class TemplateViewTest : public siltra_test::HubFixture {};

TEST_F(TemplateViewTest, HubMakesBothViewsHiddenRightOfThePanel) {
  ASSERT_TRUE(hub().bot.GetSafeHwnd());
  ASSERT_TRUE(hub().court.GetSafeHwnd());
  EXPECT_FALSE(hub().bot.IsWindowVisible());
  EXPECT_FALSE(hub().court.IsWindowVisible());
  EXPECT_EQ(hub().bot.GetDlgCtrlID(), 3678);
  EXPECT_EQ(hub().court.GetDlgCtrlID(), 3685);
  EXPECT_EQ(hub().bot.GetModuelID(), 2u);
  EXPECT_EQ(hub().court.GetModuelID(), 3u);
  hub().Show(siltra_test::TestHub::kBuildBot);
  EXPECT_TRUE(hub().bot.IsWindowVisible());
  CRect r;
  hub().bot.GetWindowRect(&r);
  hub().ScreenToClient(&r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.Height(), 720);
  hub().Show(siltra_test::TestHub::kCourtDoc);
  EXPECT_FALSE(hub().bot.IsWindowVisible());
  EXPECT_TRUE(hub().court.IsWindowVisible());
}

}  // namespace
