// Korvath started as a real process from a temporary copy of the stage under
// the offscreen platform: tables, plug-in tabs, second instance, shutdown
// order, a busy first instance, a missing plug-in, the release check, start-up time.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher_process.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace {

using launcher_test::LauncherProcess;
using launcher_test::MakeStageCopy;
using namespace std::chrono_literals;

// The tests of this file start from these keys and compare the log with them: APP_WND_SIZE =
// 820,720 must come back as "size 820x720". The missing plug-in test swaps the DLL_PATH value by
// searching for its exact text, so a changed path here has to be changed there too.
const char kTabsInit[] =
    "DLL_PATH = PlugIn\\Frewmont.dll\n"
    "WND_SYSTEM_UI_ON = 3\n"
    "DLL_SHOW_ALL_WNDS = ON\n"
    "APP_WND_SIZE = 820,720\n"
    "TIME_SHOW_SIZE = 150,24\n"
    "TITLE_SHOW_SIZE = 300,24\n";

// Gives the table names in sorted order, so a caller can compare the whole list with a literal
// one. A database that does not open gives an empty list, not an error of its own. Read-only mode
// also keeps a missing file from being created by the check.
std::vector<std::string> Tables(const std::string& dbPath) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    // A failed prepare leaves `st` null: the loop is skipped, and sqlite3_finalize accepts null.
    while (st && sqlite3_step(st) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  // Closed even when the open failed, because SQLite normally hands out a handle in that case too.
  sqlite3_close(db);
  return names;
}

// Closes the running launcher as a user's close would: WM_CLOSE to its main window.
bool CloseLauncher() {
  platform::ui::EnsureApplication();
  // Polls up to 50 times at 50 ms, about 2.5 s, for a window that is not there yet. The search
  // goes by window class and not by process, so the close reaches whichever launcher has the
  // window. True means only that WM_CLOSE was posted; callers still have to wait for the process
  // to end.
  for (int i = 0; i < 50; ++i) {
    if (HWND w = FindWindow(u"DIRadadiduviMainWnd", nullptr)) return PostMessage(w, WM_CLOSE, 0, 0) != FALSE;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// Has to run after MakeStageCopy and before Start, so that the launcher reads the changed row. The
// UPDATE has no WHERE and therefore sets each row of APP_LIST. A failed ASSERT leaves only this
// helper: the failure is recorded, but the calling test goes on.
void SetWebApi(const std::string& stage, const std::string& url) {
  sqlite3* db = nullptr;
  // Opened without the create flag, so a stage that lacks the settings database fails here instead
  // of getting an empty one.
  ASSERT_EQ(sqlite3_open_v2((stage + "/Settings/app-settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE APP_LIST SET web_api_url = ?1, server_script_type = 3, auto_upgrade = 1", -1,
                               &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(st, 1, url.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(LauncherProcessTest, FirstStartCreatesTheTablesAndShowsTheFrewmontTabs) {
  const std::string stage = MakeStageCopy("first", kTabsInit);
  LauncherProcess p;
  ASSERT_TRUE(p.Start(stage, {}));
  ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 20s)) << p.Output();
  // One copy of the log, taken after the window line was seen; the lines looked up below must have
  // been written by then.
  const std::string out = p.Output();
  EXPECT_NE(out.find("plug-in loaded: "), std::string::npos) << out;
  EXPECT_NE(out.find("Frewmont.dll"), std::string::npos) << out;
  EXPECT_NE(out.find("tab 0: DIALOG SAMPLE (vexa.dialog.sample)"), std::string::npos) << out;
  EXPECT_NE(out.find("tab 1: SECOND DIALOG (vexa.second.dialog)"), std::string::npos) << out;
  EXPECT_NE(out.find("size 820x720 with 2 module tab(s); first module window visible"), std::string::npos) << out;
  EXPECT_NE(out.find("capture window created at 0,0 size 100x50, hidden"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_directory(stage + "/logs"));
  // Listed in name order, as Tables() sorts them. The comparison is exact, so an additional table
  // fails the test just as a missing one does. The launcher is still running while its database is
  // read.
  const std::vector<std::string> expected{"WX_ADB_LOG",      "WX_COMPANY", "WX_DOCUMENTS",
                                          "WX_DOCUMENT_TOC", "WX_GIT_LOG", "WX_GIT_REPOSITORY"};
  EXPECT_EQ(Tables(stage + "/Settings/data.db"), expected);
  ASSERT_TRUE(CloseLauncher());
  EXPECT_EQ(p.Wait(20s), 0) << p.Output();
}

TEST(LauncherProcessTest, SecondStartMakesTheFirstShowItselfAndExits) {
  const std::string stage = MakeStageCopy("second", kTabsInit);
  LauncherProcess first;
  ASSERT_TRUE(first.Start(stage, {}));
  ASSERT_TRUE(first.WaitForLine("Korvath: main window shown", 20s)) << first.Output();

  LauncherProcess second;
  // Runs on the same stage while the first instance is up. No close is sent to it: the zero exit
  // code has to come from the second instance ending by itself.
  ASSERT_TRUE(second.Start(stage, {"/dll:PlugIn\\Frewmont.dll"}));
  EXPECT_EQ(second.Wait(20s), 0) << second.Output();
  const std::string out2 = second.Output();
  EXPECT_NE(out2.find("another instance holds TARVEL.Korvath"), std::string::npos) << out2;
  EXPECT_NE(out2.find("message box \"이미 실행중입니다\": 이미 실행중인 화면을 표시합니다."), std::string::npos)
      << out2;
  EXPECT_EQ(out2.find("main window shown"), std::string::npos) << out2;  // it never reaches the window
  EXPECT_TRUE(first.WaitForLine("shown on the request of another instance", 20s)) << first.Output();

  // The second instance never made a main window, so the search by window class can only lead to
  // the first one here.
  ASSERT_TRUE(CloseLauncher());
  EXPECT_EQ(first.Wait(20s), 0) << first.Output();
  // The guard is released at exit: a new start is the only instance again.
  LauncherProcess third;
  ASSERT_TRUE(third.Start(stage, {}));
  EXPECT_TRUE(third.WaitForLine("Korvath: main window shown", 20s)) << third.Output();
  ASSERT_TRUE(CloseLauncher());
  EXPECT_EQ(third.Wait(20s), 0);
}

// A first instance too busy to answer within the second's wait (here: stopped
// while the second runs) shows itself once it runs again and carries on.
TEST(LauncherProcessTest, FirstBusyPastTheSecondsWaitShowsItselfLaterAndRunsOn) {
  const std::string stage = MakeStageCopy("busy", kTabsInit);
  LauncherProcess first;
  ASSERT_TRUE(first.Start(stage, {}));
  ASSERT_TRUE(first.WaitForLine("Korvath: main window shown", 20s)) << first.Output();
  // SIGSTOP freezes the whole process: its windows and its instance guard stay, but it cannot
  // answer anything until SIGCONT.
  ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0);
  LauncherProcess second;
  // Start and exit code are only stored here and checked after SIGCONT. An ASSERT between the two
  // signals could leave the test with the first instance still stopped.
  const bool started = second.Start(stage, {});
  const int secondExit = started ? second.Wait(20s) : -1;
  ::kill(first.pid(), SIGCONT);
  ASSERT_TRUE(started);
  EXPECT_EQ(secondExit, 0) << second.Output();
  EXPECT_NE(second.Output().find("message box \"이미 실행중입니다\""), std::string::npos) << second.Output();
  // The request was made while the first instance stood still, so this line proves that it was
  // kept and not lost when the second one exited.
  EXPECT_TRUE(first.WaitForLine("shown on the request of another instance", 20s)) << first.Output();
  ASSERT_TRUE(CloseLauncher());
  EXPECT_EQ(first.Wait(20s), 0) << first.Output();
}

// Checks the order by position in the log: close command, messages to the views, destruction of
// the windows, plug-ins unloaded, databases closed, guard released. Each step is compared with the
// one before it, so swapping two steps in the shutdown code fails here.
TEST(LauncherProcessTest, ShutdownSendsTheExitCommandThenUnloadsThenClosesThenReleases) {
  const std::string stage = MakeStageCopy("shutdown", kTabsInit);
  // This plug-in comes on top of the one from the start-up keys. The two Frewmont tabs take
  // numbers 0 and 1, which is why its PLAIN window is expected as tab 2.
  std::filesystem::copy_file(KV_FRAME_TEST_PLUGIN, stage + "/PlugIn/FrameTest.so");
  LauncherProcess p;
  ASSERT_TRUE(p.Start(stage, {"-dll=" + stage + "/PlugIn/FrameTest.so"}));
  ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 20s)) << p.Output();
  EXPECT_NE(p.Output().find("tab 2: PLAIN (test.plain)"), std::string::npos) << p.Output();
  ASSERT_TRUE(CloseLauncher());
  // The log is searched only after the process has ended, since the last lines of interest are
  // written during exit.
  ASSERT_EQ(p.Wait(20s), 0) << p.Output();

  // IndexOf gives -1 for a line that is not there. The message and destroy searches start at the
  // close command, so equal lines from earlier in the run are not taken for shutdown steps.
  const int cmd = p.IndexOf("Korvath: close: command 109 to all modules");
  const int msg1 = p.IndexOf("FrameTest: 1 msg:2:109:0", cmd);
  const int msg2 = p.IndexOf("FrameTest: 2 msg:2:109:0", cmd);
  const int destroy1 = p.IndexOf("FrameTest: 1 destroy", cmd);
  const int destroy3 = p.IndexOf("FrameTest: 3 destroy", cmd);
  const int unloaded = p.IndexOf("Korvath: close: plug-ins unloaded");
  const int closed = p.IndexOf("Korvath: exit: settings and data databases closed");
  const int released = p.IndexOf("Korvath: exit: single-instance guard released");
  // Must hold before the comparisons mean anything: with `cmd` at 0 or more, a missing message
  // line (-1) fails the first comparison instead of slipping through.
  ASSERT_GE(cmd, 0) << p.Output();
  EXPECT_GT(msg1, cmd);
  EXPECT_GT(msg2, cmd);
  // Compared with the later of the two messages: no window may be destroyed while another view
  // still waits for the command.
  EXPECT_GT(destroy1, std::max(msg1, msg2)) << p.Output();
  EXPECT_GT(destroy3, msg2);
  EXPECT_GT(unloaded, std::max(destroy1, destroy3));
  EXPECT_GT(closed, unloaded);
  EXPECT_GT(released, closed);
  EXPECT_EQ(p.IndexOf("FrameTest: 3 msg"), -1);  // the plain window is no view: no manager commands
}

TEST(LauncherProcessTest, MissingOrBrokenPluginGivesTheErrorAndTheLauncherStillStarts) {
  struct Row {
    const char* name;
    const char* file;  // contents of the plug-in file; null: no file
    const char* error;
  };
  // The first row pins the full error text with its code. The second pins only the common
  // beginning, so it shows that loading failed but not for which reason.
  const Row rows[] = {
      {"missing", nullptr, "plug-in not loaded: DLL/Lib file does not exist(code : 503/0x1F7) : "},
      {"broken", "this is not a library", "plug-in not loaded: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string init = kTabsInit;
    // 19 is the length of the replaced text: 6 for PlugIn, 1 for the backslash, 12 for
    // Frewmont.dll. `init` is a fresh copy in each round, so the search finds the text again.
    init.replace(init.find("PlugIn\\Frewmont.dll"), 19, "PlugIn\\Nowhere.dll");
    const std::string stage = MakeStageCopy(row.name, init);
    if (row.file) korvath::testing::WriteFile(stage + "/PlugIn/Nowhere.so", row.file);
    LauncherProcess p;
    ASSERT_TRUE(p.Start(stage, {}));
    ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 20s)) << p.Output();
    EXPECT_NE(p.Output().find(row.error), std::string::npos) << p.Output();
    EXPECT_NE(p.Output().find("with 0 module tab(s)"), std::string::npos) << p.Output();
    ASSERT_TRUE(CloseLauncher());
    EXPECT_EQ(p.Wait(20s), 0);
  }
}

// Adds nothing to the base class. A separate name is needed because GoogleTest does not allow TEST
// and TEST_F in one suite, and the other tests here use TEST.
class LauncherReleaseTest : public korvath::testing::WebApiTest {};

TEST_F(LauncherReleaseTest, StartUpAsksTheWebApiAndGoesOnWhetherOrNotItAnswers) {
  struct Row {
    const char* name;
    bool answer;
    const char* line;
  };
  const Row rows[] = {
      {"answers", true, "release check: 2 release(s), package version 7, minimum access level 3"},
      {"silent", false, "release check: no reply"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    if (row.answer)
      api_.AddRoute("app/release_check2",
                    korvath::testing::Reply::Ok("<result total_cnt=\"2\" pkg_version=\"7\" min_access_level=\"3\"/>"));
    else
      api_.AddRoute("app/release_check2", korvath::testing::Reply::NeverAnswer());
    const std::string stage = MakeStageCopy(row.name, kTabsInit);
    // The server's address is known only at run time, so it is written into the stage copy. With
    // this base and script type 3 the launcher asks for /api/app/release_check2.php.
    SetWebApi(stage, api_.base_url() + "/api");
    LauncherProcess p;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(p.Start(stage, {}));
    // Waits longer than the 20 s allowed below, so a start of, say, 25 s is reported as too slow
    // rather than as a missing window.
    ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 30s)) << p.Output();
    // Matters most for the silent row: a server that accepts the request and never replies may
    // delay the start but not block it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_NE(p.Output().find(row.line), std::string::npos) << p.Output();
    ASSERT_GE(api_.request_count(), 1u);
    const auto r = api_.requests().at(0);
    EXPECT_EQ(r.path, "/api/app/release_check2.php");
    EXPECT_EQ(r.QueryParam("rsp").value_or(""), "xml");
    EXPECT_EQ(r.QueryParam("apptype").value_or(""), "2");
    EXPECT_EQ(r.QueryParam("app").value_or(""), "Korvath");
    EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
    ASSERT_TRUE(CloseLauncher());
    EXPECT_EQ(p.Wait(20s), 0);
  }
}

// Process start to the first module window shown, median of 10 runs.
TEST(LauncherProcessTest, StartUpTimeToTheFirstModuleWindow) {
  // The stage is made once, outside the timing. Runs 2 to 10 therefore start on the files that run
  // 1 left behind.
  const std::string stage = MakeStageCopy("timing", kTabsInit);
  std::vector<double> ms;
  for (int i = 0; i < 10; ++i) {
    LauncherProcess p;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(p.Start(stage, {}));
    ASSERT_TRUE(p.WaitForLine("first module window visible", 20s)) << p.Output();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ASSERT_TRUE(CloseLauncher());
    // The next round may start only after this process is gone; otherwise it would be treated as a
    // second instance and never show a window.
    ASSERT_EQ(p.Wait(20s), 0);
  }
  std::sort(ms.begin(), ms.end());
  // With ten sorted values the median is the mean of the fifth and sixth, indexes 4 and 5: 400 and
  // 420 ms give 410 ms.
  const double median = (ms[4] + ms[5]) / 2;
  std::printf("Korvath start-up to the first module window: median %.1f ms (min %.1f, max %.1f)\n", median, ms[0],
              ms[9]);
  // Goes into GoogleTest's report file as a whole number; the cast drops the fraction, so 412.7 is
  // recorded as 412.
  RecordProperty("startup_median_ms", static_cast<int>(median));
  EXPECT_LT(median, 5000.0);
}

}  // namespace
