// Scanner input without scanners: no SANE library, then a SANE whose
// configuration names no backend.
#include <gtest/gtest.h>

#include "../scan_window.h"
#include "platform/sys/ini_profile.h"

using scantest::ScanWindow;

namespace {

// Runs first: the manager has not been loaded in this process yet.
TEST(ScannerWithoutSane, NoLibraryMakesSelectAndAcquireFailQuietly) {
  platform::scanner::SetSaneLibraryForTesting("libsane-absent.so.9");
  ScanWindow w;
  ASSERT_TRUE(w.Make());
  EXPECT_FALSE(w.InitTwain(w.m_hWnd));
  EXPECT_FALSE(w.IsValidDriver());
  EXPECT_FALSE(w.DSMOpen());
  bool asked = false;
  // Answering 0 would pick the first source, so a failed selection below cannot come from a
  // cancelled choice; the flag shows whether the choice was offered at all.
  platform::scanner::SetSourceSelectTestHook([&](const platform::scanner::SourceSelectRequest&) {
    asked = true;
    return 0;
  });
  EXPECT_FALSE(w.SelectSource());
  EXPECT_FALSE(w.Acquire(-1));
  EXPECT_FALSE(w.DSOpen());
  EXPECT_FALSE(asked);
  // The hook holds a reference to the local flag, so it has to go before the test returns.
  platform::scanner::SetSourceSelectTestHook(nullptr);
  platform::scanner::SetSaneLibraryForTesting("");
  w.DestroyWindow();
}

TEST(ScannerWithoutDevices, SelectionAndAcquisitionFailWithNoSource) {
  scantest::UseSaneConfig("# no backend\n", "");
  // A null value removes the entry, so no source name kept from an earlier run can be tried.
  WriteProfileString(u"TWAIN", u"DEFAULT SOURCE", nullptr);
  ScanWindow w;
  ASSERT_TRUE(w.Make());
  // Unlike the case without a library, the link does come up here; the failures start only when a
  // source is needed.
  ASSERT_TRUE(w.InitTwain(w.m_hWnd));
  bool asked = false;
  platform::scanner::SetSourceSelectTestHook([&](const platform::scanner::SourceSelectRequest&) {
    asked = true;
    return 0;
  });
  EXPECT_FALSE(w.SelectSource());
  EXPECT_FALSE(asked);
  EXPECT_EQ(w.GetRC(), TWRC_FAILURE);
  // This condition code tells an empty device list from a cancel.
  EXPECT_EQ(w.GetStatus().ConditionCode, TWCC_NODS);
  EXPECT_FALSE(w.Acquire(-1));
  EXPECT_FALSE(w.DSOpen());
  platform::scanner::SetSourceSelectTestHook(nullptr);
  w.ReleaseTwain();
  w.DestroyWindow();
}

}  // namespace
