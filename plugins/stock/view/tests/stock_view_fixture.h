#pragma once
// The stock view as the launcher makes it: Talvoro loaded from the stage by
// the plug-in loader under the shared test host, its module created under the
// host's main window. StockViewTest opens it without a broker control;
// StockViewBrokerTest first installs the fake broker (the view's control is
// then the fake, `broker_`) and the scripted broker windows, and puts the
// process clock and the window timers on a manual clock (`clock_`, moved by
// Tick and AdvanceMs) so that the view's timers fire only when a test says.
// Header only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "gelphin_test_host.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "scripted_windows.h"
#include "stock_view.h"

namespace talvoro_test {

inline const std::u16string& PluginPath() {
  static const std::u16string path = platform::Utf8ToWide(KV_TALVORO_PLUGIN);
  return path;
}
inline std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }
inline bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
inline int ProfileValue(const char16_t* name) {
  return static_cast<int>(
      platform::AppProfile().GetProfileInt(STOCK_PROFILE_SECTION, StockProfileKey(name, 1).c_str(), -12345));
}
inline void SetProfileValue(const char16_t* name, int v) {
  platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION, StockProfileKey(name, 1).c_str(), v);
}
inline std::vector<int32_t> Queue(const CStockView* view) {
  return std::vector<int32_t>(view->m_arCmdQueue.begin(), view->m_arCmdQueue.end());
}

class StockViewTest : public gelphin_test::HostFixture<::testing::Test> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talvoro_view_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    platform::SetProgramFolderForTesting(folder_);
    ClearProfile();
    OpenHost();
    int code = -1;
    h_ = loader_.LoadDLL(PluginPath().c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
  }
  void TearDown() override {
    CloseHost();
    ClearProfile();
    platform::SetProgramFolderForTesting("");
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // The view's settings and the condition panel's mode, which its window
  // saves when it goes.
  static void ClearProfile() {
    SaveStockViewSettings(platform::AppProfile(), 1, stock_view_settings_s{});
    platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION, StockProfileKey(u"Stock-AutoBuyType", 1).c_str(), 0);
  }
  // The view of the module "stock", or null when the modules-on text makes
  // none.
  CStockView* OpenView(const char* modulesOn = "stock") {
    if (loader_.CreateAllSubModules(h_, PluginPath().c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0, modulesOn,
                                    u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1) != 1)
      return nullptr;
    gelphin_test::Pump();
    auto* view = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    if (!view || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CStockView") != 0) return nullptr;
    return static_cast<CStockView*>(view);
  }
  std::string folder_;
};

// 2026-12-29 (a Tuesday) 10:00:00 local time, UTC+9.
inline constexpr int64_t kTestNowUnixMs = 1798506000000LL;

class StockViewBrokerTest : public StockViewTest {
 protected:
  void SetUp() override {
    clock_ = std::make_unique<platform::ManualClock>(kTestNowUnixMs, 1000000, 9 * 3600);
    scoped_clock_ = std::make_unique<platform::ScopedTestClock>(clock_.get());
    platform::ui::UseManualTimerClock(true);
    install_ = std::make_unique<korvath::testing::FakeBrokerInstall>(broker_);
    windows_ = std::make_unique<korvath::testing::ScriptedWindows>();
    StockViewTest::SetUp();
  }
  void TearDown() override {
    StockViewTest::TearDown();
    windows_.reset();
    install_.reset();
    platform::ui::UseManualTimerClock(false);
    scoped_clock_.reset();
    clock_.reset();
  }
  // Moves the process clock and the timer clock on; due timers fire.
  void AdvanceMs(DWORD ms) {
    clock_->Advance(ms);
    platform::ui::AdvanceTimerClock(ms);
    gelphin_test::Pump();
  }
  // `n` main ticks (one second each).
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) AdvanceMs(1000);
  }
  // A broker that logs in with one account and has `codes` stocks in the
  // first market ("000001" ...).
  void ScriptLogin(int codes = 150) {
    broker_.SetLogin({u"8012345611"}, u"tester", u"테스터");
    broker_.AddStocks(u"0", 1, codes);
  }

  korvath::testing::FakeBroker broker_;
  std::unique_ptr<platform::ManualClock> clock_;
  std::unique_ptr<platform::ScopedTestClock> scoped_clock_;
  std::unique_ptr<korvath::testing::FakeBrokerInstall> install_;
  std::unique_ptr<korvath::testing::ScriptedWindows> windows_;
};

// The codes of the condition-search panel's watch list as shown (the rows of
// its last populate; column 6 is the code).
template <class Panel>
std::vector<std::string> ShownCodes(Panel* panel) {
  std::vector<std::string> codes;
  CXTPReportRows* rows = panel->m_wndReport.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (auto* record = static_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord()))
      codes.push_back(U(std::u16string(record->GetTextValue(6))));
  return codes;
}

}  // namespace talvoro_test
