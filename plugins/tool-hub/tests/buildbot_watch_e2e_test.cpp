// The build bot's daily watch end to end under the test hub (offscreen Qt):
// armed from the view, the tick at the target starts the automatic run, which
// fetches with Debian git from a bare local origin, builds with the devenv
// stand-in and uploads to the web-API stand-in with what the view put into its
// upload context; the shared login record stays as it was.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
#include "webapi_standin.h"

namespace {

using korvath::testing::GitRepoFixture;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::W;
using korvath::testing::WriteFile;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

class BuildBotWatchEndToEnd : public siltra_test::HubFixture {
 protected:
  void BeforeOpen() override {
    ASSERT_TRUE(kCurlReady);
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("app/auto_build_log_up", korvath::testing::Reply::Ok("{\"result\":1}", "application/json"));
    UseWebApi(api_.base_url());
    const std::string root = MakeTempDir("bbwatch");
    repo_ = std::make_unique<GitRepoFixture>(root + "/repo");
    appDir_ = repo_->work() + "/app";
    WriteFile(appDir_ + "/App.sln", "sln\r\n");
    WriteFile(appDir_ + "/inc/version_info.h", "#define APP_VERSION \"${COMMIT_ID}\"\n");
    repo_->Commit("app");
    ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/Tool.exe", 1);
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    std::free(settings_.vc_build_tool);
    settings_.vc_build_tool = HeapText(W(KV_STANDIN_DEVENV));
    std::free(settings_.git_exe_path);
    settings_.git_exe_path = HeapText(u"git");
    platform::AppProfile().WriteProfileString(u"Settings", u"TOOL_UploadPwd", u"00112233445566778899aabbccddeeff");
    std::memcpy(&loginBefore_, &user_, sizeof user_);
  }
  void TearDown() override {
    HubFixture::TearDown();
    api_.Stop();
    ::unsetenv("KORVATH_DEVENV_OUTPUT");
  }

  siltra::CBuildBotWnd& bot() { return hub().bot; }
  // Pumps messages and applies the worker's posts until the job word is 0.
  bool WaitJobDone(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      bot().DrainPosted();
      if (bot().JobWord() == 0) {
        bot().DrainPosted();
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  korvath::testing::WebApiStandIn api_;
  std::unique_ptr<GitRepoFixture> repo_;
  std::string appDir_;
  login_info_s loginBefore_{};
  korvath::testing::MessageBoxes boxes_;
  SYSTEMTIME clock_{};
};

TEST_F(BuildBotWatchEndToEnd, TheTickAtTheTargetBuildsFetchesAndUploads) {
  auto* row = dynamic_cast<CCmdMessageRecord*>(bot().m_wndBuildList.GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  const std::u16string solution = W(appDir_ + "/App.sln");
  row->SetCmd(solution.c_str());
  row->SetAppCode(u"APP1");
  row->SetAppName(u"Tool");
  row->SetModel(u"Tool");
  // Upstream moves on: only the automatic run fetches it.
  const std::string upstream = repo_->PushFromOtherClone("upstream", {{"b.txt", "2"}});
  const std::string head = repo_->Rev("HEAD");
  ASSERT_NE(repo_->Rev("origin/main"), upstream);

  clock_ = At(2026, 12, 30, 8, 59, 59);
  bot().m_fnLocalNow = [this] { return clock_; };
  SYSTEMTIME nine = clock_;
  nine.wHour = 9;
  nine.wMinute = nine.wSecond = 0;
  bot().m_wndTimePicker.SetTime(&nine);
  boxes_.answer = IDYES;
  bot().ToggleAutoBuild(true);
  ASSERT_TRUE(bot().m_bWatchOn) << platform::WideToUtf8(boxes_.Last());

  clock_ = At(2026, 12, 30, 9, 0, 3);  // ticks missed over the target
  bot().OnToolTimer(siltra::kWatchTimerId);
  ASSERT_EQ(bot().JobWord() & siltra::kJobAutomatic, siltra::kJobAutomatic);
  ASSERT_TRUE(WaitJobDone(60000));

  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  const auto requests = api_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.path, "/api/app/auto_build_log_up.php");
  EXPECT_EQ(r.Field("pwd").value_or(""), "00112233445566778899aabbccddeeff");
  EXPECT_EQ(r.Field("app_code").value_or(""), "APP1");
  EXPECT_EQ(r.Field("commit_id").value_or(""), head);
  EXPECT_EQ(r.Field("build_result").value_or(""), "1");
  EXPECT_EQ(repo_->Rev("origin/main"), upstream);  // fetched
  // The row shows the built path; the shared login record is as it was.
  EXPECT_EQ(std::u16string(row->GetTextValue(43).GetString()), solution);
  EXPECT_EQ(std::memcmp(&loginBefore_, &user_, sizeof user_), 0);
  // The watch stays armed for the next day.
  bot().OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(bot().ArmedMode(), siltra::kJobAutomatic);
  EXPECT_EQ(bot().JobWord(), 0);
  EXPECT_EQ(api_.requests().size(), 1u);
}

}  // namespace
