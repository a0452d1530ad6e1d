// The build bot tried as a new user would: a fresh profile, "auto_builds.xlsx"
// in the program folder with two schedules of solutions in a real Git
// repository, devenv's stand-in as the build tool, the view at 1,280 x 800 on
// a real X server (xvfb-run), PNG files written to the folder KORVATH_SHOTS
// names (skipped when it is not set). Each picture is also checked for what
// a user would see first: texts in the status row, the log lines, the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "git_repo_fixture.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "watch_schedule.h"
#include "webapi_standin.h"
#include "window_shot.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::GitRepoFixture;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Reply;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;
using siltra_test::TestHub;

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;
const std::string kVersionText = "//#define AUTO_BUILD_ON\n#define APP_VERSION \"${DATE}_${TIME}_${COMMIT_ID}\"\n";

const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }
std::string TextOf(const CWnd& wnd) { return U(wnd.GetWindowText()); }

// Two schedules in the workbook's build form, written by openpyxl: the
// solution paths come as arguments.
constexpr char kMakeBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "자동 빌드 설정"
ws.cell(row=5, column=1, value="No")
def put(r, values):
    for c, v in values.items():
        ws.cell(row=r, column=c + 1, value=v)
for i, (label, sln, code) in enumerate([("Main", sys.argv[2], "APP1"), ("Service", sys.argv[3], "SVC1")]):
    put(6 + i, {0: i + 1, 1: "O", 2: "5.자동빌드", 3: "Git", 11: label + " > " + sln, 12: code, 13: "Tool",
                14: "Win32", 15: "Release", 16: "Tool", 17: "${DATE}_${TIME}_${COMMIT_ID}",
                20: "bin/${BUILDMODE}/${PRJ_NAME}.exe", 28: "inc/version_info.h"})
wb.save(sys.argv[1])
)PY";

struct Words : siltra::CBuildBotWnd {
  static std::atomic<int>& Job(siltra::CBuildBotWnd& bot) { return bot.*(&Words::m_nJobWord); }
  static std::atomic<int>& Armed(siltra::CBuildBotWnd& bot) { return bot.*(&Words::m_nArmedMode); }
};

class TryBuildBotShots : public siltra_test::HubFixture {
 protected:
  TryBuildBotShots() {
    // A real X server when there is one; the fixture makes the application.
    if (ShotsFolder() && std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    openInSetUp_ = false;
  }
  void TearDown() override {
    ::unsetenv("KORVATH_STANDIN_RECORD");
    siltra_test::HubFixture::TearDown();
    api_.Stop();
  }

  // The repository with two solutions, the workbook naming them, devenv's
  // stand-in and git in the run settings.
  void Fill() {
    root_ = MakeTempDir("trybot");
    repo_ = std::make_unique<GitRepoFixture>(root_ + "/repo");
    for (const char* dir : {"app", "svc"}) {
      WriteFile(repo_->work() + "/" + dir + "/" + dir + ".sln", "sln\r\n");
      WriteFile(repo_->work() + "/" + dir + "/inc/version_info.h", kVersionText);
    }
    repo_->Commit("two solutions");
    repo_->Push();
    record_ = root_ + "/devenv.record";
    ::setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);
    ::setenv("KORVATH_DEVENV_VERSION_FILE", "inc/version_info.h", 1);
    ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/Tool.exe", 1);
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    std::free(settings_.vc_build_tool);
    settings_.vc_build_tool = HeapText(W(KV_STANDIN_DEVENV));
    std::free(settings_.git_exe_path);
    settings_.git_exe_path = HeapText(u"git");
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("app/auto_build_log_up", Reply::Ok("{\"result\":1}", "application/json"));
    UseWebApi(api_.base_url());

    const std::string script = WriteFile(root_ + "/book.py", kMakeBook);
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + programFolder_ + "/auto_builds.xlsx' '" +
                            repo_->work() + "/app/app.sln' '" + repo_->work() + "/svc/svc.sln' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  void ShowBuildBot() {
    main_.MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    hub().MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    main_.ShowWindow(SW_SHOW);
    hub().ShowWindow(SW_SHOW);
    hub().Show(TestHub::kBuildBot);
    Pump();
  }
  static void Pump() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }

  void Save(const char* name) {
    Pump();
    const QImage shot = korvath::testing::GrabImage(hub().bot.GetSafeHwnd());
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), kViewWidth);
    EXPECT_EQ(shot.height(), kViewHeight);
    const fs::path file = fs::path(ShotsFolder()) / name;
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG")) << file;
    // The right half of the toolbar and status row, three times larger: the
    // small labels and the progress bar as a user reads them.
    const QImage row = shot.copy(kViewWidth - 700, 0, 700, 92).scaled(2100, 276);
    const fs::path zoom = fs::path(ShotsFolder()) / (fs::path(name).stem().string() + "_row.png");
    EXPECT_TRUE(row.save(QString::fromStdString(zoom.string()), "PNG")) << zoom;
  }
  // Progress 3664 shows something (its bar or its percentage) where the
  // layout put it: a pixel of its rectangle differs from its white ground.
  bool ProgressShowsSomething() {
    Pump();
    siltra::CBuildBotWnd& bot = hub().bot;
    if (!bot.m_wndProgress.IsWindowVisible()) {
      ADD_FAILURE() << "progress 3664 is hidden";
      return false;
    }
    CRect r;
    bot.m_wndProgress.GetWindowRect(&r);
    bot.ScreenToClient(&r);
    const QImage shot = korvath::testing::GrabImage(bot.GetSafeHwnd());
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (shot.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  }

  CCmdMessageRecord* Row(int index) {
    return dynamic_cast<CCmdMessageRecord*>(hub().bot.m_wndBuildList.GetRecords()->GetAt(index));
  }
  std::string Log() {
    const auto& buffer = hub().bot.LogBuffer();
    return U(std::u16string(buffer.Data(), buffer.Length()));
  }

  std::string root_, record_;
  std::unique_ptr<GitRepoFixture> repo_;
  korvath::testing::WebApiStandIn api_;
};

TEST_F(TryBuildBotShots, AsANewUserSeesIt) {
  if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  fs::create_directories(ShotsFolder());
  Fill();
  if (HasFatalFailure()) return;
  korvath::testing::MessageBoxes boxes;  // questions answered Yes
  OpenHub();
  // The host's own size first (820 x 720 main window): the view 690 wide.
  main_.ShowWindow(SW_SHOW);
  hub().ShowWindow(SW_SHOW);
  hub().Show(TestHub::kBuildBot);
  Pump();
  {
    const QImage small = korvath::testing::GrabImage(hub().bot.GetSafeHwnd());
    ASSERT_FALSE(small.isNull());
    EXPECT_TRUE(
        small.save(QString::fromStdString((fs::path(ShotsFolder()) / "try_buildbot_0_host_size.png").string()), "PNG"));
  }
  ShowBuildBot();
  siltra::CBuildBotWnd& bot = hub().bot;
  ASSERT_TRUE(bot.IsWindowVisible());

  // First start: the two schedules of the book, then 20 new rows.
  ASSERT_EQ(bot.m_wndBuildList.GetRecords()->GetCount(), 22);
  EXPECT_EQ(U(S(Row(0)->GetCmd())), "Main > " + repo_->work() + "/app/app.sln");
  EXPECT_EQ(TextOf(bot.m_chkRun), "자동 빌드 ON");
  EXPECT_EQ(TextOf(bot.m_lbl3659), "빌드 로그 서버");
  EXPECT_EQ(TextOf(bot.m_lbl3679), "app/auto_build_log_up.php");
  Save("try_buildbot_1_first_start.png");
  // The second page, as a user clicks it, then back.
  bot.m_wndMainTab.SetCurSel(1);
  Pump();
  EXPECT_TRUE(bot.m_wndReleaseList.IsWindowVisible());
  EXPECT_FALSE(bot.m_wndBuildList.IsWindowVisible());
  Save("try_buildbot_1b_release_page.png");
  bot.m_wndMainTab.SetCurSel(0);
  Pump();
  EXPECT_TRUE(bot.m_wndBuildList.IsWindowVisible());

  // A manual build of row 1, as the "Copy " button of its command cell asks.
  bot.RequestManualBuild(Row(0));
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(U(boxes.Last()),
            "명령어를 실행할까요 ?\n\n앱코드 : APP1 / Tool\n프로젝트 : Tool / Win32|Release\n파일 : Main > " +
                repo_->work() +
                "/app/app.sln\n출력 : bin/${BUILDMODE}/${PRJ_NAME}.exe\n\n"
                "(수동빌드시, 결과는 서버에 전송되지 않습니다)");
  ASSERT_TRUE(bot.WaitIdle(60000));
  Pump();
  const std::string log = Log();
  EXPECT_NE(log.find("ENDED(SUCCESS)"), std::string::npos) << log;
  EXPECT_EQ(U(S(Row(0)->GetSentMsg())), repo_->work() + "/app/app.sln");
  EXPECT_EQ(ReadFile(repo_->work() + "/app/inc/version_info.h"), kVersionText);
  EXPECT_NE(TextOf(bot.m_editLog).find("ENDED(SUCCESS)"), std::string::npos);  // the log window shows it
  Save("try_buildbot_2_manual_build.png");

  // Row 2 built by hand while devenv writes no output: the failure in the log.
  ::setenv("KORVATH_DEVENV_NO_OUTPUT", "1", 1);
  bot.RequestManualBuild(Row(1));
  ASSERT_TRUE(bot.WaitIdle(60000));
  ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
  Pump();
  EXPECT_NE(Log().find("FAILED (No output."), std::string::npos) << Log();
  EXPECT_EQ(ReadFile(repo_->work() + "/svc/inc/version_info.h"), kVersionText);
  Save("try_buildbot_2b_manual_build_failed.png");

  // The watch armed for an hour from now: the counters, the countdown, the
  // list locked.
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  SYSTEMTIME at = now;
  at.wHour = static_cast<WORD>((now.wHour + 1) % 24);
  bot.m_wndTimePicker.SetTime(&at);
  bot.ToggleAutoBuild(true);
  EXPECT_EQ(Words::Armed(bot).load(), siltra::kJobAutomatic);
  // The start question: the count, the time, the upload address, no claim
  // of secure storage.
  const std::string question = U(boxes.Last());
  EXPECT_EQ(question.rfind("자동 빌드 모드 감시를 시작할까요?\n", 0), 0u) << question;
  EXPECT_NE(question.find("전체 빌드 개수: 2\n"), std::string::npos) << question;
  EXPECT_NE(question.find("업로드 서버 : " + api_.base_url() + "/api/app/auto_build_log_up.php\n"), std::string::npos)
      << question;
  EXPECT_EQ(question.find("안전하게"), std::string::npos) << question;
  EXPECT_EQ(bot.m_chkRun.GetCheck(), BST_CHECKED);
  bot.OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(TextOf(bot.m_lblCount), "-1/2");
  EXPECT_EQ(TextOf(bot.m_lblValue), "0.0/0.0");
  EXPECT_EQ(TextOf(bot.m_lblStatus).rfind("남은시간:", 0), 0u) << TextOf(bot.m_lblStatus);
  EXPECT_FALSE(bot.m_wndBuildList.IsAllowEdit());
  {
    CRect r;
    bot.m_wndProgress.GetWindowRect(&r);
    bot.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(kViewWidth - 195, 45, kViewWidth - 115, 63));
  }
  EXPECT_EQ(TextOf(bot.m_wndProgress), "0%");
  // The percentage must be readable on the bar's white ground.
  EXPECT_TRUE(ProgressShowsSomething()) << "progress 3664 armed with 2 packets shows nothing";
  Save("try_buildbot_3_watch_armed.png");
  // The user widens the window a little and back: the picker stays locked.
  hub().MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth + 40, kViewHeight, TRUE);
  Pump();
  EXPECT_FALSE(bot.m_wndTimePicker.IsWindowEnabled()) << "time picker 899 enabled by a resize while armed";
  ShowBuildBot();

  // The run time reached (a manual clock one second past it): the worker
  // builds both rows, fetches and uploads them.
  const int64_t due = bot.m_nNextRunTime;
  SYSTEMTIME clock = siltra::WatchFromLocalSeconds(due + 1);
  bot.m_fnLocalNow = [&clock] { return clock; };
  bot.OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(Words::Job(bot).load() & siltra::kJobAutomatic, siltra::kJobAutomatic);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((Words::Job(bot).load() & siltra::kJobAutomatic) && std::chrono::steady_clock::now() < until) {
    bot.DrainPosted();
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  bot.DrainPosted();
  Pump();
  EXPECT_EQ(Words::Job(bot).load(), 0);
  const std::string runLog = Log();
  EXPECT_NE(runLog.find("Result Reported"), std::string::npos) << runLog;
  EXPECT_EQ(U(S(Row(1)->GetSentMsg())), repo_->work() + "/svc/svc.sln");
  EXPECT_GE(api_.requests().size(), 2u);
  // The watch stays armed after its run: the list and the time picker stay
  // locked (the toolbar's own layout pass must not enable the picker again).
  EXPECT_TRUE(bot.m_bWatchOn);
  EXPECT_FALSE(bot.m_wndBuildList.IsAllowEdit());
  EXPECT_FALSE(bot.m_wndTimePicker.IsWindowEnabled()) << "time picker 899 editable while the watch is armed";
  Save("try_buildbot_3b_after_automatic_run.png");

  // Log full on: the log window over the whole view below the status row.
  bot.m_chkLogFull.Click();
  Pump();
  EXPECT_EQ(bot.m_bLogFullMode, 1);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"BUILDBOT_LogFullWndMode", -1), 1u);  // at once
  EXPECT_TRUE(bot.m_editLog.IsWindowVisible());
  Save("try_buildbot_4_log_full.png");
  bot.m_chkLogFull.Click();

  // Closed with the watch armed and opened again: the watch comes back on
  // without asking, the list locked, log full off as stored.
  const size_t asked = boxes.shown.size();
  CloseHub();
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"BUILDBOT_m_bAutoBuilding", -1), 2u);
  OpenHub();
  ShowBuildBot();
  siltra::CBuildBotWnd& again = hub().bot;
  EXPECT_EQ(boxes.shown.size(), asked);
  EXPECT_TRUE(again.m_bWatchOn);
  EXPECT_EQ(again.m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_EQ(again.m_bLogFullMode, 0);
  EXPECT_FALSE(again.m_wndBuildList.IsAllowEdit());
  EXPECT_FALSE(again.m_wndTimePicker.IsWindowEnabled());
  again.OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(TextOf(again.m_lblStatus).rfind("남은시간:", 0), 0u) << TextOf(again.m_lblStatus);
  Save("try_buildbot_5_reopened_armed.png");
  again.ToggleAutoBuild(true);  // stop, asked and answered Yes
  EXPECT_EQ(Words::Armed(again).load(), 0);
  EXPECT_TRUE(again.m_wndTimePicker.IsWindowEnabled());
  EXPECT_TRUE(again.m_wndBuildList.IsAllowEdit());
  // What the user was asked, for the person reading the pictures.
  std::string texts;
  for (const auto& box : boxes.shown) texts += "[" + U(box.caption) + "]\n" + U(box.text) + "\n\n";
  WriteFile((fs::path(ShotsFolder()) / "try_buildbot_boxes.txt").string(), texts);
}

TEST_F(TryBuildBotShots, DroppedProjectsAreSavedAndComeBack) {
  if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  fs::create_directories(ShotsFolder());
  Fill();
  if (HasFatalFailure()) return;
  korvath::testing::MessageBoxes boxes;
  OpenHub();
  ShowBuildBot();
  siltra::CBuildBotWnd& bot = hub().bot;
  const std::string project = repo_->work() + "/app/Tool.vcxproj";
  WriteFile(project, "<Project/>\n");

  // A text file alone: refused with its path.
  bot.OnDroppedFiles({W(root_ + "/notes.txt")});
  EXPECT_EQ(U(boxes.Last()), "솔루션 파일만 가능합니다.\n------\n" + root_ + "/notes.txt");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // A project: a new row with its path and folder.
  const size_t shown = boxes.shown.size();
  bot.OnDroppedFiles({W(project)});
  EXPECT_EQ(boxes.shown.size(), shown);
  ASSERT_EQ(bot.m_wndBuildList.GetRecords()->GetCount(), 23);
  CCmdMessageRecord* added = nullptr;
  for (int i = 0; i < 23; ++i)
    if (U(S(Row(i)->GetCmd())) == project) added = Row(i);
  ASSERT_NE(added, nullptr);
  added->SetAppCode(u"PRJ9");
  Pump();
  Save("try_buildbot_6_project_dropped.png");

  // Ctrl+S writes the book; the hub opened again shows the row.
  bot.OnExportList();
  EXPECT_EQ(U(boxes.Last()), "Saved");
  CloseHub();
  OpenHub();
  ShowBuildBot();
  bool found = false;
  for (int i = 0; i < hub().bot.m_wndBuildList.GetRecords()->GetCount(); ++i)
    if (U(S(Row(i)->GetCmd())) == project) found = U(S(Row(i)->GetAppCode())) == "PRJ9";
  EXPECT_TRUE(found) << "the dropped project's row did not come back from auto_builds.xlsx";
  Save("try_buildbot_7_reopened_after_save.png");
}

}  // namespace
