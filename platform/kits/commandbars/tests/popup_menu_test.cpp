// CXTPCommandBars::TrackPopupMenu: the chosen command returned with
// TPM_RETURNCMD, sent to the owner without it, 0 for a dismissed menu.
#include "platform/kits/commandbars/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/menu.h"

namespace {

TEST(CommandBarsPopupMenu, ReturnsTheChosenCommand) {
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenu(menu, MF_STRING, 623, u"&1. 매수 (Buy)");
  ::AppendMenu(menu, MF_STRING, 672, u"&2. 매도 (Sell)");
  platform::ui::PopupMenuRequest seen{};
  UINT choice = 672;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    seen = r;
    return choice;
  });
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 40, 50, nullptr), 672u);
  EXPECT_EQ(seen.menu, menu);
  EXPECT_EQ(seen.flags, 0x102u);
  EXPECT_EQ(seen.x, 40);
  EXPECT_EQ(seen.y, 50);
  choice = 0;
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, nullptr), 0u);
  CMenu wrapper;
  wrapper.Attach(menu);
  choice = 623;
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&wrapper, TPM_RETURNCMD, 0, 0, nullptr), 623u);
  platform::ui::SetPopupMenuTestHook(nullptr);
  // No menu: nothing tracked.
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(static_cast<HMENU>(nullptr), TPM_RETURNCMD, 0, 0, nullptr), 0u);
}

}  // namespace
