// The printer lists of the combo boxes, against a throw-away cupsd with two raw queues.
#include <gtest/gtest.h>

#include <string>

#include "choice_helpers.h"
#include "cups_fixture.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "toolbar_helpers.h"
#include "window_helpers.h"

namespace {

// libcups takes its server once per process: the throw-away cupsd comes up first.
auto* const kCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::CupsEnvironment);

TEST(PrinterListTest, LocalQueuesIntoBothCombos) {
  korvath::testing::CupsServer* cups = korvath::testing::CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  ASSERT_TRUE(cups->AddQueue("kvsecond"));
  platform::ui::EnsureApplication();
  GfxRegisterCustomWndClass(u"KvPrinterListTestClass", nullptr, 0, nullptr);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"KvPrinterListTestClass", u"p", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 80, 200}, &parent, 5));
  combo.AddString(u"stale");

  ASSERT_EQ(GfxEnumPrinterList(&combo, u"KVSECOND"), 2);  // the PDF writer is not listed
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), u"kvsecond");
  EXPECT_EQ(GfxEnumPrinterList(&combo, u"no such printer"), 2);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(GfxEnumPrinterList(nullptr, u"kvtest"), 0);

  CXTPControlComboBox bar;
  EXPECT_EQ(GfxEnumPrinterList2(&bar, u"kvtest"), 2);
  EXPECT_EQ(bar.GetLBText(bar.GetCurSel()), u"kvtest");
  EXPECT_EQ(GfxEnumPrinterList2(nullptr, nullptr), 0);
}

}  // namespace
