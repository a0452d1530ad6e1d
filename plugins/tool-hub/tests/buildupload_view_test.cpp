// The build bot's automatic run uploads (test hub, offscreen Qt): the watch
// armed with an empty report URL fires under a manual clock, the worker builds
// the row with real Git and the devenv stand-in, the web-API stand-in gets the
// form with the profile's upload password, and the URL the upload went to is
// what the view stores when it is destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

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

namespace {

using korvath::testing::GitRepoFixture;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;

// BeforeOpen writes this to the profile and the test expects it back in the form's pwd field, so a
// match shows that the upload read the profile.
constexpr char16_t kUploadPwd[] = u"fedcba9876543210fedcba9876543210";

class BuildUploadViewTest : public siltra_test::HubFixture {
 protected:
  void BeforeOpen() override {
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("app/auto_build_log_up", Reply::Ok("{\"result\":1}", "application/json"));
    UseWebApi(api_.base_url());
    root_ = MakeTempDir("bupview");
    repo_ = std::make_unique<GitRepoFixture>(root_ + "/repo");
    appDir_ = repo_->work() + "/app";
    WriteFile(appDir_ + "/App.sln", "sln\r\n");
    // The commit gives HEAD an id, which the test later compares with the form's commit_id.
    repo_->Commit("app");
    ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/Tool.exe", 1);
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    // The settings hold raw heap strings, so the old one is released before its pointer is
    // replaced.
    std::free(settings_.vc_build_tool);
    settings_.vc_build_tool = HeapText(W(KV_STANDIN_DEVENV));
    std::free(settings_.git_exe_path);
    settings_.git_exe_path = HeapText(u"git");
    platform::AppProfile().WriteProfileString(u"Settings", u"TOOL_UploadPwd", kUploadPwd);
    platform::AppProfile().WriteProfileString(u"Settings", u"BUILDBOT_WebReportUrl", u"");
  }
  void TearDown() override {
    siltra_test::HubFixture::TearDown();
    api_.Stop();
  }

  void AddRow() {
    auto* rec = new CCmdMessageRecord();
    rec->SetNumberValue(1, 5);
    rec->SetCheckValue(3, 1);
    rec->SetCmdType(18);
    rec->SetCmd(W("Main > " + appDir_ + "/App.sln").c_str());
    rec->SetAppCode(u"APP1");
    rec->SetAppName(u"Tool");
    rec->SetBuildTarget(u"Win32");
    rec->SetBuildMode(u"Release");
    rec->SetOutDir(u"bin/${BUILDMODE}/Tool.exe");
    // The list is handed the raw pointer, and nothing in this test deletes it.
    hub().bot.m_wndBuildList.AddRecord(rec);
    hub().bot.m_wndBuildList.Populate();
  }

  korvath::testing::WebApiStandIn api_;
  std::string root_, appDir_;
  std::unique_ptr<GitRepoFixture> repo_;
};

TEST_F(BuildUploadViewTest, AutomaticRunUploadsAndTheViewKeepsTheUrl) {
  hub().Show(siltra_test::TestHub::kBuildBot);
  siltra::CBuildBotWnd& bot = hub().bot;
  AddRow();
  SYSTEMTIME now = korvath::testing::SysTime(2026, 12, 30, 8, 59, 58);
  // The lambda captures now by reference, so assigning to now moves the bot's clock. The variable
  // must outlive the bot's last use of it.
  bot.m_fnLocalNow = [&now] { return now; };
  bot.m_editServer.SetWindowText(u"");
  // The next run is due at 08:59:58 plus 2 seconds, exactly the 09:00:00 that the clock is set to
  // below.
  bot.m_nNextRunTime = siltra::WatchLocalSeconds(now) + 2;
  korvath::testing::MessageBoxes boxes;
  bot.StartAutoBuildWatch(siltra::kJobAutomatic, false);
  ASSERT_TRUE(bot.m_bWatchOn);

  now.wSecond = 0;
  now.wMinute = 0;
  now.wHour = 9;
  // The timer handler is called by hand, so the test does not depend on when a Qt timer would
  // fire.
  bot.OnToolTimer(siltra::kWatchTimerId);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(60)));
  // The request arrives before the worker has finished logging the reply, so the log is read only
  // once the bot is idle.
  ASSERT_TRUE(bot.WaitIdle(30000));

  const RecordedRequest r = api_.requests().at(0);
  // The route was registered without the /api/ prefix and the .php ending that the request path
  // carries.
  EXPECT_EQ(r.path, "/api/app/auto_build_log_up.php");
  EXPECT_EQ(r.Field("pwd").value_or(""), U(kUploadPwd));
  EXPECT_EQ(r.Field("app_code").value_or(""), "APP1");
  EXPECT_EQ(r.Field("commit_id").value_or(""), repo_->Rev("HEAD"));
  EXPECT_EQ(r.Field("build_result").value_or(""), "1");
  EXPECT_NE(r.Part("binfile"), nullptr);
  EXPECT_NE(r.Part("logfile"), nullptr);
  const std::string log = U(std::u16string(bot.LogBuffer().Data(), bot.LogBuffer().Length()));
  const size_t uploading = log.find("> Uploading to server. (APP1)\r\n");
  EXPECT_NE(uploading, std::string::npos) << log;
  // The search starts at the uploading line, so the report line must come after it.
  EXPECT_NE(log.find("> \xE2\x96\xA1Result Reported.(upCnt=1)\r\n", uploading), std::string::npos) << log;

  bot.StopAutoBuildWatch();
  CloseHub();
  // Both the profile entry and the edit box started empty, so a URL found here was written during
  // the run or the close. Reading it before CloseHub would be too early.
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"BUILDBOT_WebReportUrl", u""),
            std::u16string(settings_.web_api_url));
}

}  // namespace
