// The build bot's worker job through the view (test hub, offscreen Qt): a
// manual build of a row with real Git and the devenv stand-in ends with the
// row's build message and the log lines in the view, and destroying the view
// during a build ends the build's process group.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "git_repo_fixture.h"
#include "message_boxes.h"
#include "scripted_tool_record.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::GitRepoFixture;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;
namespace fs = std::filesystem;

// The tests compare the whole version file with this constant after a build, so it has to come
// back byte for byte. The ${...} marks are literal text here.
const std::string kVersionText = "//#define AUTO_BUILD_ON\n#define APP_VERSION \"${DATE}_${TIME}_${COMMIT_ID}\"\n";

// Polls up to 200 times, 20 ms apart, so a process gets about four seconds to end. An empty stat
// text and state Z both count as ended, since a zombie no longer runs and only waits to be reaped.
bool Gone(int pid) {
  for (int i = 0; i < 200; ++i) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The process name in parentheses may itself hold spaces or brackets, so the state is counted
    // from the last ')'. In "12 (sh) Z 1" that bracket is at index 6 and the state letter at index
    // 8.
    const size_t close = stat.rfind(')');
    if (stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z')) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class BuildWorkerViewTest : public siltra_test::HubFixture {
 protected:
  void BeforeOpen() override {
    root_ = MakeTempDir("bwview");
    repo_ = std::make_unique<GitRepoFixture>(root_ + "/repo");
    appDir_ = repo_->work() + "/app";
    WriteFile(appDir_ + "/App.sln", "sln\r\n");
    WriteFile(appDir_ + "/inc/version_info.h", kVersionText);
    // Both files are written before the commit, so HEAD contains them and its id can later be
    // compared with the reported commit_id.
    repo_->Commit("app");
    record_ = root_ + "/devenv.record";
    ::setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);
    ::setenv("KORVATH_DEVENV_VERSION_FILE", "inc/version_info.h", 1);
    ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/Tool.exe", 1);
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    // The setting owns its text through a raw pointer, so the old text is freed before the pointer
    // is overwritten; otherwise it would leak.
    std::free(settings_.vc_build_tool);
    settings_.vc_build_tool = HeapText(W(KV_STANDIN_DEVENV));
    std::free(settings_.git_exe_path);
    settings_.git_exe_path = HeapText(u"git");
  }
  // The environment belongs to the whole process, so a 60-second sleep left set would also slow
  // the builds of tests that run later.
  void TearDown() override {
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    siltra_test::HubFixture::TearDown();
  }

  // A schedule row of the solution, numbered 77, added to list 3062.
  CCmdMessageRecord* AddRow() {
    siltra::CBuildBotWnd& bot = hub().bot;
    auto* rec = new CCmdMessageRecord();
    rec->SetNumberValue(1, 77);
    rec->SetCheckValue(3, 1);
    rec->SetCmdType(18);
    // The command carries a "Main > " prefix before the path. The tests expect the bare path as
    // the build message and as the solution argument, so the prefix must be cut off on the way.
    rec->SetCmd(W("Main > " + appDir_ + "/App.sln").c_str());
    rec->SetAppCode(u"APP1");
    rec->SetAppName(u"Tool");
    rec->SetBuildTarget(u"Win32");
    rec->SetBuildMode(u"Release");
    rec->SetModel(u"Tool");
    rec->SetVersionFile(u"inc/version_info.h");
    // With mode Release and name Tool this template becomes bin/Release/Tool.exe, the same path
    // that BeforeOpen puts into KORVATH_DEVENV_OUTPUT. Change the two together.
    rec->SetOutDir(u"bin/${BUILDMODE}/${PRJ_NAME}.exe");
    bot.m_wndBuildList.AddRecord(rec);
    // The list builds its display rows from the records only in Populate, so a record that was
    // just added has no row before this call.
    bot.m_wndBuildList.Populate();
    return rec;
  }

  std::string root_, appDir_, record_;
  std::unique_ptr<GitRepoFixture> repo_;
};

TEST_F(BuildWorkerViewTest, ManualBuildOfARowEndsWithItsPathAndLogLines) {
  hub().Show(siltra_test::TestHub::kBuildBot);
  siltra::CBuildBotWnd& bot = hub().bot;
  CCmdMessageRecord* rec = AddRow();
  korvath::testing::MessageBoxes boxes;  // the manual-build question: Yes
  // The current folder is shared by the whole process, so a build that changed it and did not
  // change back would disturb later tests.
  const std::string cwdBefore = fs::current_path().string();
  bot.RequestManualBuild(rec);
  // All checks below read what the finished job left behind, so a build still running after 30
  // seconds ends the test here.
  ASSERT_TRUE(bot.WaitIdle(30000));

  EXPECT_EQ(U(std::u16string(rec->GetSentMsg())), appDir_ + "/App.sln");
  const std::string log = U(std::u16string(bot.LogBuffer().Data(), bot.LogBuffer().Length()));
  EXPECT_NE(log.find("> ▶ APP Version : ("), std::string::npos) << log;
  EXPECT_NE(log.find("> ◎Build(Release|Win32) ENDED(SUCCESS) ("), std::string::npos) << log;
  EXPECT_NE(log.find("> ▶Version file is restored.\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Result Reported"), std::string::npos) << log;  // manual: no upload
  EXPECT_EQ(ReadFile(appDir_ + "/inc/version_info.h"), kVersionText);
  EXPECT_EQ(fs::current_path().string(), cwdBefore);
  EXPECT_EQ(bot.SinglePacket(), nullptr);  // freed by the worker
  // Label 3667: the path's length, two zero times, no parameters.
  EXPECT_EQ(bot.m_lblStatus.GetWindowText(),
            u"Len:" + W(std::to_string((appDir_ + "/App.sln").size())) + u" BS:0.0 AS:0.0 ()");
  const auto runs = korvath_standin::ReadRecords(record_);
  ASSERT_FALSE(runs.empty());
  // at() throws when a record has too few fields, which fails the test with an error instead of
  // reading past the end.
  EXPECT_EQ(runs[0].at(1), appDir_ + "/App.sln");
  EXPECT_EQ(runs[0].at(3), "Release|Win32");
}

TEST_F(BuildWorkerViewTest, AnAutomaticRunFillsAnEmptyReportUrlAndPostsItBack) {
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start());
  api.AddRoute("app/auto_build_log_up", korvath::testing::Reply::Ok("{\"err\":0}"));
  UseWebApi(api.base_url());
  siltra::CBuildBotWnd& bot = hub().bot;
  CCmdMessageRecord* rec = AddRow();
  // The URL starts empty so that the value found after the run can only have been filled in by the
  // run itself.
  bot.m_szWebReportUrl.clear();
  bot.m_uploadCtx = siltra::upload_ctx_s{};
  // The context only points at the fixture's settings, so they have to outlive the run.
  bot.m_uploadCtx.settings = &settings_;
  ASSERT_EQ(bot.MakeBuildPacketList(rec), 1);
  ASSERT_EQ(bot.Packets().size(), 1u);
  // The worker's job, run here: it posts, the UI side applies.
  EXPECT_EQ(bot.RunPacket(bot.Packets()[0], 0, true), 1);
  bot.DrainPosted();
  EXPECT_EQ(U(bot.m_szWebReportUrl), api.base_url() + "/api");
  EXPECT_EQ(U(bot.m_editServer.GetWindowText()), api.base_url() + "/api");
  // The request is awaited before at(0) is read, since indexing an empty request list would throw.
  ASSERT_TRUE(api.WaitForRequests(1, std::chrono::seconds(5)));
  const auto req = api.requests().at(0);
  EXPECT_NE(req.path.find("app/auto_build_log_up"), std::string::npos) << req.path;
  // value_or turns an absent field into an empty text, so a field that was not sent fails the
  // comparison without throwing.
  EXPECT_EQ(req.Field("build_result").value_or(""), "1");
  EXPECT_EQ(req.Field("commit_id").value_or(""), repo_->Rev("HEAD"));
  EXPECT_EQ(U(std::u16string(rec->GetSentMsg())), appDir_ + "/App.sln");
  const std::string log = U(std::u16string(bot.LogBuffer().Data(), bot.LogBuffer().Length()));
  EXPECT_NE(log.find("> □Result Reported.(upCnt=1)\r\n"), std::string::npos) << log;
}

// Grouping by title puts a before b, and falling numbers give 103, 102 in a and 104, 101 in b. Row
// 102 has its use mark off, so the packets come out as 103, 104, 101.
TEST_F(BuildWorkerViewTest, PacketListFollowsTheDisplayOrderAndSkipsGroupRows) {
  siltra::CBuildBotWnd& bot = hub().bot;
  CMyReportCtrl& list = bot.m_wndBuildList;
  struct {
    int no, use;
    const char16_t *title, *command;
  } rows[] = {{101, 1, u"b", u"/x/A.sln"},
              {102, 0, u"a", u"/x/B.sln"},
              {103, 1, u"a", u"/x/C.sln"},
              {104, 1, u"b", u"/x/D.sln"}};
  for (const auto& r : rows) {
    auto* rec = new CCmdMessageRecord();
    rec->SetNumberValue(1, r.no);
    rec->SetCheckValue(3, r.use);
    rec->SetCommandTitle(r.title);
    rec->SetCmd(r.command);
    // Each row carries a delay of 1.5. Only the three rows that are in use add to the sum, hence
    // the 4.5 expected below.
    rec->SetNumberValue(41, 1.5);
    list.AddRecord(rec);
  }
  // Grouped by title, row numbers falling.
  list.GetColumns()->GetGroupsOrder()->Add(list.GetColumns()->Find(9));
  list.GetColumns()->GetSortOrder()->Clear();
  // FALSE asks for descending order. The sort order is cleared first so that no earlier sort
  // column takes precedence.
  list.GetColumns()->GetSortOrder()->Add(list.GetColumns()->Find(1), FALSE);
  list.Populate();
  // Without a group row in the list, the skipping of group rows would go untested, so their
  // presence is asserted first.
  bool groupRows = false;
  for (int i = 0; i < list.GetRows()->GetCount(); ++i) groupRows |= list.GetRows()->GetAt(i)->IsGroupRow() != FALSE;
  ASSERT_TRUE(groupRows);

  ASSERT_EQ(bot.MakeBuildPacketList(nullptr), 3);
  std::vector<std::string> made;
  for (siltra::tool_packet_s* p : bot.Packets()) made.push_back(std::to_string(p->nRowNo) + U(p->pszCmdBody));
  EXPECT_EQ(made, (std::vector<std::string>{"103/x/C.sln", "104/x/D.sln", "101/x/A.sln"}));
  EXPECT_DOUBLE_EQ(bot.m_dPacketDelaySum, 4.5);
  // Made again: the old packets are freed first, one record gives one packet.
  EXPECT_EQ(bot.MakeBuildPacketList(static_cast<CCmdMessageRecord*>(bot.Packets()[1]->pRecord)), 1);
  ASSERT_EQ(bot.Packets().size(), 1u);
  // The record came from index 1 of the first list, which was row 104. Its pointer was read before
  // the call freed the old packets, and the record itself belongs to the list.
  EXPECT_EQ(bot.Packets()[0]->nRowNo, 104);
}

TEST_F(BuildWorkerViewTest, DestroyingTheViewEndsARunningBuild) {
  ::setenv("KORVATH_DEVENV_SLEEP_MS", "60000", 1);
  hub().Show(siltra_test::TestHub::kBuildBot);
  siltra::CBuildBotWnd& bot = hub().bot;
  CCmdMessageRecord* rec = AddRow();
  korvath::testing::MessageBoxes boxes;
  bot.RequestManualBuild(rec);
  // Wait until devenv sleeps in its grandchild.
  int pid = 0, grandchild = 0;
  // Waits at most 500 times 20 ms, about ten seconds. Posted work is drained in each pass because
  // the test is not running an event loop of its own here.
  for (int i = 0; i < 500 && !grandchild; ++i) {
    bot.DrainPosted();
    for (const auto& line : korvath_standin::ReadRecords(record_)) {
      if (line.size() == 3 && line[0] == "pids") {
        pid = std::atoi(line[1].c_str());
        grandchild = std::atoi(line[2].c_str());
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // This guard matters for Gone: process id 0 has no /proc entry, so an id that was never filled
  // in would pass as ended.
  ASSERT_GT(grandchild, 0);
  const auto start = std::chrono::steady_clock::now();
  CloseHub();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_TRUE(Gone(pid));
  // Ending only the direct child would leave the sleeping grandchild alive; this check shows that
  // the end reaches the whole process group.
  EXPECT_TRUE(Gone(grandchild));
  // The version file must be restored on this path too, although the build never finished.
  EXPECT_EQ(ReadFile(appDir_ + "/inc/version_info.h"), kVersionText);
}

}  // namespace
