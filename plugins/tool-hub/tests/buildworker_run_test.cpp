// The build of one packet over real Git (a temporary repository with a bare
// origin) and the devenv stand-in: the arguments and folder devenv gets, the
// version file as the build saw it and afterwards, the output check, the
// refusals, fetching, the time-out and the stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "build_worker.h"
#include "git_repo_fixture.h"
#include "platform/base/codepage.h"
#include "scripted_tool_record.h"
#include "test_env.h"
#include "test_helpers.h"

namespace siltra {
namespace {

using korvath::testing::GitRepoFixture;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;
namespace fs = std::filesystem;

// The build is expected to uncomment the first define and fill in the three placeholders, then put
// back exactly these bytes. Tests therefore compare the whole file with this text after a build.
const std::string kVersionText =
    "\xEF\xBB\xBF//#define AUTO_BUILD_ON\r\n#define APP_VERSION \"${DATE}_${TIME}_${COMMIT_ID}\"\r\n";

// One devenv run as the stand-in recorded it.
struct devenv_run_s {
  std::vector<std::string> argv;
  std::string cwd;
  std::string version;  // "<missing>" when the stand-in found none
  int pid = 0, grandchild = 0;
};

std::vector<devenv_run_s> ReadRuns(const std::string& record) {
  std::vector<devenv_run_s> runs;
  for (const auto& line : korvath_standin::ReadRecords(record)) {
    if (line.empty()) continue;
    if (line[0] == "cwd" && line.size() == 2 && !runs.empty()) {
      runs.back().cwd = line[1];
    } else if (line[0] == "version" && line.size() == 2 && !runs.empty()) {
      runs.back().version = line[1];
    } else if (line[0] == "version-missing" && !runs.empty()) {
      runs.back().version = "<missing>";
    } else if (line[0] == "pids" && line.size() == 3 && !runs.empty()) {
      runs.back().pid = std::atoi(line[1].c_str());
      runs.back().grandchild = std::atoi(line[2].c_str());
    } else {
      runs.push_back({line, "", "", 0, 0});
    }
  }
  return runs;
}

// Whether a process is gone (ended, or a zombie waiting for its parent).
bool Gone(int pid) {
  // A killed process may take a moment to disappear, so this polls up to 200 times at 20 ms, about
  // 4 seconds, before giving up.
  for (int i = 0; i < 200; ++i) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The process name stands in parentheses and may itself contain ')', so the last one is
    // searched for. The state letter follows it after one blank.
    const size_t close = stat.rfind(')');
    if (stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z')) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A native path as the build writes a resolved one: '\\' after the root.
std::string Sys(const std::string& native) {
  std::string s = native;
  // Starting at 1 keeps the root slash, so /tmp/a/b becomes /tmp\a\b.
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '/') s[i] = '\\';
  }
  return s;
}

// Gives an empty string if the folder cannot be read. It serves to show that a build leaves the
// test process's own folder alone.
std::string Cwd() {
  char buf[4096] = {};
  return getcwd(buf, sizeof buf) ? buf : "";
}

// The environment's callbacks write into log_, cells_ and uploads_, so a test runs BuildPacket and
// then inspects what was reported. Packets made through Packet belong to the fixture.
class BuildRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempDir("buildrun");
    repo_ = std::make_unique<GitRepoFixture>(root_ + "/repo");
    appDir_ = repo_->work() + "/app";
    WriteFile(appDir_ + "/App.sln", "Microsoft Visual Studio Solution File\r\n");
    WriteFile(appDir_ + "/inc/version_info.h", kVersionText);
    repo_->Commit("app", {});
    // Taken after the commit, so this is the full id of the checked-out head. Tests cut it to 7
    // characters where the short form is expected.
    head_ = repo_->Rev("HEAD");
    record_ = root_ + "/devenv.record";
    fs::create_directories(root_ + "/logs");
    ::setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);
    ::setenv("KORVATH_DEVENV_VERSION_FILE", "inc/version_info.h", 1);
    ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Debug/Tool.exe", 1);
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    ::unsetenv("KORVATH_STANDIN_EXIT");

    env_.devenvPath = W(KV_STANDIN_DEVENV);
    env_.gitPath = u"git";
    env_.logFolder = W(root_ + "/logs/");
    // The environment only points at the flag. It is atomic because the stop test sets it from a
    // second thread while the build runs.
    env_.stop = &stop_;
    // Lines are joined as they come, because each brings its own line end. Tests can then search
    // the log for a line together with its \r\n.
    env_.log = [this](const std::u16string& line) { log_ += U(line); };
    // Each cell update is kept as row:item=text, for example 7:43=Wait for the packets made here.
    env_.cell = [this](int row, int item, const std::u16string& text) {
      cells_.push_back(std::to_string(row) + ":" + std::to_string(item) + "=" + U(text));
    };
    // Records the commit, output, log file and result in that order, so uploads_[0][3] is the
    // build result. The returned 1 is the number the log shows as upCnt=1.
    env_.uploader = [this](upload_ctx_s&, const tool_packet_s& p, const std::u16string& commit,
                           const std::u16string& output, const std::u16string& logFile) {
      uploads_.push_back({U(commit), U(output), U(logFile), std::to_string(p.nResult)});
      return 1;
    };
  }
  void TearDown() override {
    // Freeing here rather than in the tests means a failed ASSERT, which leaves the test early,
    // does not leak its packets.
    for (tool_packet_s* p : packets_) FreeToolPacket(p);
    ::unsetenv("KORVATH_DEVENV_SLEEP_MS");
    ::unsetenv("KORVATH_DEVENV_NO_OUTPUT");
  }

  tool_packet_s* Packet(const std::string& path, const std::string& mode = "Debug", const std::string& target = "x64",
                        const std::string& project = "Tool",
                        const std::string& output = "bin/${BUILDMODE}/${PRJ_NAME}.exe", const std::string& pre = "") {
    auto* p = new tool_packet_s();
    packets_.push_back(p);
    p->nRowNo = 7;
    // An empty argument leaves the packet field null, which is how the tests express a column with
    // no value.
    auto text = [](const std::string& s) { return s.empty() ? nullptr : HeapText(W(s)); };
    p->pszCmdBody = text(path);
    // The length counts UTF-16 units, not the bytes of the UTF-8 path.
    p->nSendLength = static_cast<int>(W(path).size());
    p->pszBuildMode = text(mode);
    p->pszBuildTarget = text(target);
    p->pszModel = text(project);
    p->pszOutDir = text(output);
    p->pszVersionFile = text("inc/version_info.h");
    p->pszAppCode = text("APP1");
    p->pszAppName = text("Tool");
    p->pszPreCmd = text(pre);
    return p;
  }
  std::string Sln() const { return appDir_ + "/App.sln"; }
  std::string Version() const { return ReadFile(appDir_ + "/inc/version_info.h"); }

  std::string root_, appDir_, record_, head_;
  std::unique_ptr<GitRepoFixture> repo_;
  std::atomic<bool> stop_{false};
  build_env_s env_;
  std::string log_;
  std::vector<std::string> cells_;
  std::vector<std::vector<std::string>> uploads_;
  std::vector<tool_packet_s*> packets_;
};

TEST(BuildCommandText, PathAndParameters) {
  // The first '>' ends the label and one further '>', ':' or '=' is swallowed. The first '?' after
  // that starts the parameters, so a>b>c?d?e gives the path b>c and the parameters d?e. The path
  // is trimmed, but the parameters keep their leading blank.
  struct {
    const char16_t* text;
    const char16_t* path;
    const char16_t* params;
  } cases[] = {
      {u"Main > /src/App.sln ? mode=1", u"/src/App.sln", u" mode=1"},
      {u"  Main >: /src/App.sln", u"/src/App.sln", u""},
      {u"L>=  C:\\src\\App.sln?x", u"C:\\src\\App.sln", u"x"},
      {u"L>> /a.sln", u"/a.sln", u""},
      {u">/a.sln", u"/a.sln", u""},
      {u"L > >x.sln", u"x.sln", u""},  // one extra '>' only
      {u"L >: :x.sln", u":x.sln", u""},
      {u"  /src/App.sln?mode=1 ", u"/src/App.sln?mode=1", u""},  // no '>': '?' is part of the path
      {u"Label >", u"", u""},
      {u"", u"", u""},
      {u"a>b>c?d?e", u"b>c", u"d?e"},
  };
  for (const auto& c : cases) {
    const build_command_s r = ParseBuildCommandText(c.text);
    EXPECT_EQ(r.path, c.path) << U(c.text);
    EXPECT_EQ(r.params, c.params) << U(c.text);
  }
}

TEST(BuildCommandText, OutputPatternAndLogName) {
  EXPECT_EQ(ExpandOutputPattern(u"bin/${BUILDMODE}/${PRJ_NAME}.exe", u"Debug", u"Win32", u"Tool"),
            u"bin/Debug/Tool.exe");
  // An empty project name leaves its placeholder in the text instead of replacing it with nothing.
  EXPECT_EQ(ExpandOutputPattern(u"${TARGET}/${BUILDMODE}/${PRJ_NAME}.exe", u"Release", u"x64", u""),
            u"x64/Release/${PRJ_NAME}.exe");
  // The folder is used as given, with its own trailing separator. The time is zero-padded and the
  // number after it is not padded.
  EXPECT_EQ(BuildLogFileName(u"/p/logs\\", korvath::testing::SysTime(2026, 1, 2, 3, 4, 5), 12),
            u"/p/logs\\20260102_030405_12.xml");
}

TEST_F(BuildRunTest, ManualBuildRunsDevenvWithArgumentsInTheSolutionFolder) {
  const std::string cwdBefore = Cwd();
  const std::string originBefore = repo_->Rev("origin/main");
  // Puts a commit on the origin that this clone has not seen, so a fetch would move origin/main
  // and be noticed below.
  repo_->PushFromOtherClone("upstream", {{"up.txt", "1"}});
  tool_packet_s* p = Packet(Sln());
  EXPECT_EQ(BuildPacket(env_, p, 3, false, false), 1) << log_;

  const auto runs = ReadRuns(record_);
  ASSERT_EQ(runs.size(), 1u) << log_;
  const devenv_run_s& run = runs[0];
  ASSERT_EQ(run.argv.size(), 10u);
  // The log name contains the time of the build, so it is taken from the run itself and its folder
  // and ending are checked separately. The ending _3.xml comes from the 3 passed to BuildPacket.
  const std::string logFile = run.argv[9];
  EXPECT_EQ(run.argv, (std::vector<std::string>{KV_STANDIN_DEVENV, Sln(), "/Rebuild", "Debug|x64", "/project", "Tool",
                                                "/ProjectConfig", "Debug|x64", "/log", logFile}));
  EXPECT_EQ(fs::path(logFile).parent_path(), fs::path(root_ + "/logs"));
  EXPECT_TRUE(logFile.size() > 6 && logFile.compare(logFile.size() - 6, 6, "_3.xml") == 0) << logFile;
  EXPECT_TRUE(fs::exists(logFile));
  EXPECT_EQ(run.cwd, appDir_);
  // Only the child process gets the solution folder; the caller's working folder must stay as it
  // was.
  EXPECT_EQ(Cwd(), cwdBefore);

  // Stamped during the build (mark kept), byte-identical afterwards.
  const std::string shortId = head_.substr(0, 7);
  ASSERT_EQ(run.version.substr(0, 3), "\xEF\xBB\xBF");
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // check. The mark stays, and the slashes before the define are gone.
  EXPECT_EQ(run.version.rfind("\xEF\xBB\xBF#define AUTO_BUILD_ON\r\n#define APP_VERSION \"", 0), 0u) << run.version;
  EXPECT_EQ(run.version.find("//#define"), std::string::npos);
  EXPECT_NE(run.version.find("_" + shortId + "\""), std::string::npos) << run.version;
  EXPECT_EQ(run.version.find("${"), std::string::npos);
  EXPECT_EQ(Version(), kVersionText);
  EXPECT_FALSE(fs::exists(appDir_ + "/inc/version_info.h.bak"));

  EXPECT_TRUE(fs::exists(appDir_ + "/bin/Debug/Tool.exe"));
  EXPECT_NE(log_.find("> ▶ APP Version : ("), std::string::npos) << log_;
  EXPECT_NE(log_.find("_" + shortId + ")\r\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("> ▶Build(Debug|x64) START. (" + Sln() + ")\r\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("> ◎Build(Debug|x64) ENDED(SUCCESS) ("), std::string::npos) << log_;
  EXPECT_NE(log_.find("> ▶Version file is restored.\r\n"), std::string::npos) << log_;
  // The one-line form of the command is logged.
  EXPECT_NE(log_.find("\" /Rebuild \"Debug|x64\"  /project Tool /ProjectConfig \"Debug|x64\" /log \""),
            std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("Result Reported"), std::string::npos);
  // The exact list matters: Wait comes first and the solution path replaces it in the same cell,
  // with no update after that.
  EXPECT_EQ(cells_, (std::vector<std::string>{"7:43=Wait", "7:43=" + Sln()}));
  // A manual build neither fetches nor uploads.
  EXPECT_EQ(repo_->Rev("origin/main"), originBefore);
  EXPECT_TRUE(uploads_.empty());
}

TEST_F(BuildRunTest, AutomaticBuildFetchesAndUploads) {
  const std::string upstream = repo_->PushFromOtherClone("upstream", {{"up.txt", "1"}});
  // Makes sure the new commit is still unknown here, otherwise the check after the build would
  // pass without a fetch.
  ASSERT_NE(repo_->Rev("origin/main"), upstream);
  tool_packet_s* p = Packet(Sln(), "", "", "", "bin/${BUILDMODE}/App.exe");
  ::setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/App.exe", 1);
  EXPECT_EQ(BuildPacket(env_, p, 0, true, true), 1) << log_;
  EXPECT_EQ(repo_->Rev("origin/main"), upstream);

  const auto runs = ReadRuns(record_);
  ASSERT_EQ(runs.size(), 1u);
  // Empty mode and target: "Release|Win32" and no /project switch.
  ASSERT_EQ(runs[0].argv.size(), 8u);
  EXPECT_EQ(runs[0].argv[3], "Release|Win32");
  EXPECT_EQ(runs[0].argv[4], "/ProjectConfig");
  ASSERT_EQ(uploads_.size(), 1u);
  // Fetching moves origin/main but not the checked-out head, so the upload names the local commit
  // and not the upstream one.
  EXPECT_EQ(uploads_[0][0], head_);  // the full commit of the checked-out head
  EXPECT_EQ(uploads_[0][1], Sys(appDir_ + "/bin/Release/App.exe"));
  EXPECT_EQ(uploads_[0][2], runs[0].argv[7]);
  EXPECT_EQ(uploads_[0][3], "1");
  EXPECT_NE(log_.find("> □Result Reported.(upCnt=1)\r\n"), std::string::npos) << log_;
}

TEST_F(BuildRunTest, StaleOutputIsDeletedSoAMissingOutputIs404) {
  // If this old file survived, a build that produced nothing would look successful.
  WriteFile(appDir_ + "/bin/Debug/Tool.exe", "old build");
  ::setenv("KORVATH_DEVENV_NO_OUTPUT", "1", 1);
  tool_packet_s* p = Packet(Sln());
  EXPECT_EQ(BuildPacket(env_, p, 1, false, true), 404);
  // The result is both returned and stored in the packet, and the uploader reads it from the
  // packet.
  EXPECT_EQ(p->nResult, 404);
  EXPECT_FALSE(fs::exists(appDir_ + "/bin/Debug/Tool.exe"));
  const std::string out = Sys(appDir_ + "/bin/Debug/Tool.exe");
  EXPECT_NE(log_.find("> ▶Build(Debug|x64) START (" + out + " Removed). (" + Sln() + ")\r\n"), std::string::npos)
      << log_;
  EXPECT_NE(log_.find("> ■Build(Debug|x64) FAILED (No output. " + out + ").\r\n"), std::string::npos) << log_;
  ASSERT_EQ(uploads_.size(), 1u);  // an automatic run still reports
  EXPECT_EQ(uploads_[0][3], "404");
  EXPECT_EQ(Version(), kVersionText);
}

TEST_F(BuildRunTest, MissingFilesAndQuotesAreRefusedBeforeAnythingRuns) {
  const std::string quoted = appDir_ + "/Say \"hi\".sln";
  WriteFile(quoted, "sln");
  // Each case spoils one input of an otherwise valid packet. Packet stores the path without
  // parsing it, so ?x=1 stays part of the file name and the solution is not found.
  struct {
    const char* what;
    std::string path, mode, project, pre;
    const char* line;
  } cases[] = {
      {"missing solution", appDir_ + "/None.sln", "Debug", "Tool", "", "* Skip build (File not found. "},
      {"'?' kept in the path", Sln() + "?x=1", "Debug", "Tool", "", "* Skip build (File not found. "},
      {"quoted path", quoted, "Debug", "Tool", "", "* Skip build (A '\"' is not allowed. "},
      {"quoted mode", Sln(), "De\"bug", "Tool", "", "* Skip build (A '\"' is not allowed. "},
      {"quoted project", Sln(), "Debug", "To\"ol", "", "* Skip build (A '\"' is not allowed. "},
      {"quoted pre-command", Sln(), "Debug", "Tool", "touch \"x\"", "* Skip build (A '\"' is not allowed. "},
  };
  for (const auto& c : cases) {
    log_.clear();
    cells_.clear();
    tool_packet_s* p = Packet(c.path, c.mode, "x64", c.project, "bin/${BUILDMODE}/${PRJ_NAME}.exe", c.pre);
    // Uploading is asked for, yet a refused packet returns 0 and reports nothing to the server.
    EXPECT_EQ(BuildPacket(env_, p, 0, false, true), 0) << c.what;
    // The refusal must be the very first text in the log, which shows that no earlier step ran.
    EXPECT_EQ(log_.rfind(c.line, 0), 0u) << c.what << ": " << log_;
    // The cell stays at Wait, because the path is written only for a build that gets past the
    // checks.
    EXPECT_EQ(cells_, std::vector<std::string>{"7:43=Wait"}) << c.what;
  }
  EXPECT_TRUE(ReadRuns(record_).empty());
  EXPECT_TRUE(uploads_.empty());
  EXPECT_EQ(Version(), kVersionText);
}

TEST_F(BuildRunTest, PreCommandRunsWithoutAShellInTheSolutionFolder) {
  // A shell would split at the ';', expand $HOME and *.sln and run id. Here the text is split at
  // blanks only, so each piece arrives unchanged, pre;echo as a single argument.
  const std::string pre = std::string(KV_STANDIN_DEVENV) + " pre;echo $HOME `id` *.sln";
  tool_packet_s* p = Packet(Sln(), "Debug", "x64", "Tool", "bin/${BUILDMODE}/${PRJ_NAME}.exe", pre);
  p->pszPostCmd = HeapText(W(std::string(KV_STANDIN_DEVENV) + " post"));
  EXPECT_EQ(BuildPacket(env_, p, 0, false, false), 1) << log_;
  // The post-processing command is not run (said in the log).
  EXPECT_NE(log_.find("> Post-processing command not run. (" + std::string(KV_STANDIN_DEVENV) + " post)\r\n"),
            std::string::npos)
      << log_;
  const auto runs = ReadRuns(record_);
  // One run for the pre-command and one for the build. The post-processing command uses the same
  // program, so it would show up as a third.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].argv, (std::vector<std::string>{KV_STANDIN_DEVENV, "pre;echo", "$HOME", "`id`", "*.sln"}));
  EXPECT_EQ(runs[0].cwd, appDir_);
  EXPECT_EQ(runs[1].argv[2], "/Rebuild");
}

TEST_F(BuildRunTest, MissingVersionFileIsNotCreated) {
  fs::remove(appDir_ + "/inc/version_info.h");
  tool_packet_s* p = Packet(Sln());
  EXPECT_EQ(BuildPacket(env_, p, 0, false, false), 1) << log_;
  const auto runs = ReadRuns(record_);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].version, "<missing>");
  EXPECT_FALSE(fs::exists(appDir_ + "/inc/version_info.h"));
  EXPECT_FALSE(fs::exists(appDir_ + "/inc/version_info.h.bak"));
  EXPECT_EQ(log_.find("APP Version"), std::string::npos);
}

TEST_F(BuildRunTest, BackupLeftByAKilledBuildIsRestoredFirst) {
  // What a build killed during devenv leaves: the stamped file and the backup.
  const std::string stamped = "#define AUTO_BUILD_ON\r\n#define APP_VERSION \"20200101_000000_deadbee\"\r\n";
  WriteFile(appDir_ + "/inc/version_info.h", stamped);
  // An existing backup counts as the true original. If the build backed up the stamped file over
  // it, the placeholders would be lost for good.
  WriteFile(appDir_ + "/inc/version_info.h.bak", kVersionText);
  tool_packet_s* p = Packet(Sln());
  EXPECT_EQ(BuildPacket(env_, p, 0, false, false), 1) << log_;
  const auto runs = ReadRuns(record_);
  ASSERT_EQ(runs.size(), 1u);
  // The build stamped the original, not the leftover.
  EXPECT_EQ(runs[0].version.find("deadbee"), std::string::npos) << runs[0].version;
  EXPECT_NE(runs[0].version.find("_" + head_.substr(0, 7) + "\""), std::string::npos) << runs[0].version;
  EXPECT_EQ(Version(), kVersionText);
  EXPECT_FALSE(fs::exists(appDir_ + "/inc/version_info.h.bak"));
  const size_t restoredFirst = log_.find("restored from the backup of an unfinished build");
  ASSERT_NE(restoredFirst, std::string::npos) << log_;
  // Restoring has to come before stamping, since the stamp needs the placeholders that only the
  // backup still has.
  EXPECT_LT(restoredFirst, log_.find("APP Version"));
}

TEST_F(BuildRunTest, TimeOutAndStopEndTheWholeProcessGroup) {
  for (const bool useStop : {false, true}) {
    SCOPED_TRACE(useStop ? "stop" : "time-out");
    // Both passes share one fixture. With the old record left in place, the second pass would see
    // the first pass's grandchild and stop before its own had started.
    fs::remove(record_);
    log_.clear();
    stop_ = false;
    ::setenv("KORVATH_DEVENV_SLEEP_MS", "60000", 1);
    // In the stop pass the limit is 0 and the build must still end with the stopped message, so 0
    // does not mean an immediate time-out.
    env_.devenvTimeoutSec = useStop ? 0 : 2;
    std::thread stopper;
    if (useStop) {
      // Stop once devenv sleeps in its grandchild.
      stopper = std::thread([this] {
        // Gives up after 1000 rounds of 20 ms, so about 20 seconds of waiting plus the reads, and
        // the join below cannot hang if devenv never starts.
        for (int i = 0; i < 1000 && !stop_; ++i) {
          for (const auto& run : ReadRuns(record_)) {
            // Waiting for the grandchild makes sure there is a process the build did not start
            // directly, which killing devenv alone would leave running.
            if (run.grandchild > 0) stop_ = true;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      });
    }
    const auto start = std::chrono::steady_clock::now();
    tool_packet_s* p = Packet(Sln());
    EXPECT_EQ(BuildPacket(env_, p, 0, false, false), 0) << log_;
    // Joined before the ASSERT lines below, because leaving the test with a joinable std::thread
    // would end the whole program.
    if (stopper.joinable()) stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    const auto runs = ReadRuns(record_);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_GT(runs[0].grandchild, 0);
    EXPECT_TRUE(Gone(runs[0].pid));
    EXPECT_TRUE(Gone(runs[0].grandchild));
    EXPECT_NE(log_.find(useStop ? "> ■Build stopped." : "> ■Build timed out after 2 s."), std::string::npos) << log_;
    // The version file is put back even when devenv is killed halfway.
    EXPECT_EQ(Version(), kVersionText);
    EXPECT_FALSE(fs::exists(appDir_ + "/bin/Debug/Tool.exe"));
  }
}

}  // namespace
}  // namespace siltra
