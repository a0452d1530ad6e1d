// Korvath started as a real process from a copy of the stage with the shipped
// start-up file: it loads Murvane, makes its two module tabs, shows the
// generator view and opens the draw store in the copy's Settings folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "launcher_process.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

using namespace std::chrono_literals;

// Closes the running launcher as the user's close does: WM_CLOSE to its main window.
bool CloseLauncher() {
  platform::ui::EnsureApplication();
  for (int i = 0; i < 50; ++i) {
    if (HWND w = FindWindow(u"DIRadadiduviMainWnd", nullptr)) return PostMessage(w, WM_CLOSE, 0, 0) != FALSE;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool HasTable(const std::string& dbPath, const char* table) {
  sqlite3* db = nullptr;
  bool found = false;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
      found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return found;
}

TEST(MurvaneLaunch, TheLauncherLoadsMurvaneFromAStagedCopy) {
  const std::string stage = launcher_test::MakeStageCopy("murvane_launch", "");
  ASSERT_TRUE(std::filesystem::is_regular_file(stage + "/PlugIn/Murvane.so"));
  ASSERT_TRUE(std::filesystem::is_regular_file(stage + "/template/lotto/lotto_ui_guide.xlsx"));
  ASSERT_FALSE(std::filesystem::exists(stage + "/Settings/data.db"));
  launcher_test::LauncherProcess p;
  ASSERT_TRUE(p.Start(stage, {}));
  ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 30s)) << p.Output();
  const std::string out = p.Output();
  const int loaded = p.IndexOf("plug-in loaded: ");
  ASSERT_GE(loaded, 0) << out;
  EXPECT_NE(p.Lines()[static_cast<size_t>(loaded)].find("PlugIn\\Murvane.dll"), std::string::npos) << out;
  EXPECT_NE(out.find("plug-in modules created: 2"), std::string::npos) << out;
  EXPECT_NE(out.find("tab 0: MURVANE (murvane)"), std::string::npos) << out;
  EXPECT_NE(out.find("tab 1: LABEL PRINT (label.print)"), std::string::npos) << out;
  EXPECT_NE(out.find("with 2 module tab(s); first module window visible"), std::string::npos) << out;
  EXPECT_EQ(out.find("plug-in not loaded"), std::string::npos) << out;
  ASSERT_TRUE(CloseLauncher());
  EXPECT_EQ(p.Wait(20s), 0) << p.Output();
  // The generator view made its draw store in the copy, not in the build's stage.
  EXPECT_TRUE(HasTable(stage + "/Settings/data.db", "WX_LOTTO_NUMS"));
}

}  // namespace
