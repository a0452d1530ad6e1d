// The tool view template under the test hub (offscreen Qt).
#include <gtest/gtest.h>

#include "siltra_test_hub.h"

namespace {

TEST(ToolViewTemplate, ViewsConstructWithTheirForms) {
  siltra::CBuildBotWnd bot(0);
  siltra::CSCourtDocWnd court(0);
  EXPECT_EQ(bot.GetCurDlgTemplateId(), siltra::kFormTools);
  EXPECT_EQ(court.GetCurDlgTemplateId(), siltra::kFormCourt);
  EXPECT_STREQ(reinterpret_cast<const char*>(bot.ProfilePrefix()), reinterpret_cast<const char*>(u"BUILDBOT_"));
}

}  // namespace
