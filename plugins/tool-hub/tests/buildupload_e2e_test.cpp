// An automatic build that uploads, end to end and without windows: Debian git
// on a temporary repository with a bare local origin, the devenv stand-in,
// the build of one packet with fetch and upload, and the web-API stand-in
// receiving the form; the zips opened by python3's zipfile.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "build_upload.h"
#include "build_worker.h"
#include "str_webapi.h"
#include "test_helpers.h"
#include "tool_packet.h"
#include "webapi_standin.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::HeapText;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::Shell;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;

// Static initialization runs this before main starts a test, so libcurl's global setup is done
// before the fixture exists. SetUp asserts the result, which turns a failed setup into a test
// failure.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// Exit 0 when the zip's one entry `name`, opened with the password, holds
// the bytes of `expect`.
constexpr char kZipCheck[] = R"(import sys, zipfile
zp, pw, name, expect = sys.argv[1:5]
with zipfile.ZipFile(zp) as z:
    if z.namelist() != [name]:
        print('names', z.namelist()); sys.exit(3)
    try:
        data = z.read(name, pwd=pw.encode())
    except Exception as e:
        print('refused', e); sys.exit(2)
sys.exit(0 if data == open(expect, 'rb').read() else 5)
)";

// A file that cannot be opened gives an empty string and no exception, so the comparison with the
// sent bytes fails instead.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Formats to whole seconds, the form's precision: 3 December 2026, 9:05:07 becomes "2026-12-03
// 09:05:07". Milliseconds are dropped.
std::string DateTimeText(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return text;
}

class BuildUploadEndToEndTest : public korvath::testing::WebApiTest {
 protected:
  // The base SetUp comes first, because the route and the base URL below are taken from api_. A
  // failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
    api_.AddRoute("app/auto_build_log_up", Reply::Ok("{\"result\":1}", "application/json"));

    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // dir_ may be set only after the call.
    char tmpl[] = "/tmp/buildupload_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    repo_ = dir_ / "work";
    fs::create_directories(dir_ / "logs");
    WriteBytes(dir_ / "check.py", kZipCheck);

    // A repository with a bare local origin, one commit behind the clone's.
    const std::string d = "'" + dir_.string() + "'";
    // The steps are chained with &&, so the first failing one gives a non-zero exit, and -1
    // remains if no exit code is stored. The single quotes keep the shell from expanding
    // ${COMMIT_ID}; version.h has to hold it literally.
    int rc = -1;
    Shell("(git init -q --bare " + d + "/origin.git && git clone -q " + d + "/origin.git " + d + "/work && cd " + d +
              "/work && git config user.email bot@example.com && git config user.name bot && "
              "printf 'Microsoft Visual Studio Solution File\\r\\n' > Tool.sln && "
              "printf '#define BUILD_COMMIT \"${COMMIT_ID}\"\\r\\n' > version.h && git add . && "
              "git commit -qm first && git push -q origin HEAD)",
          &rc);
    ASSERT_EQ(rc, 0);
    // rev-parse ends its output with a newline, which would spoil the comparison with the form's
    // commit_id. The length check then accepts only a full 40-digit id.
    head_ = Shell("git -C '" + repo_.string() + "' rev-parse HEAD");
    while (!head_.empty() && (head_.back() == '\n' || head_.back() == '\r')) head_.pop_back();
    ASSERT_EQ(head_.size(), 40u);

    setenv("KORVATH_DEVENV_OUTPUT", "bin/Release/Tool.exe", 1);
    unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    unsetenv("KORVATH_DEVENV_SLEEP_MS");
    unsetenv("KORVATH_STANDIN_EXIT");

    settings_.web_api_url = HeapText(W(api_.base_url() + "/api"));
    settings_.server_script_type = SCRIPT_TYPE_PHP;

    // env_ keeps plain pointers to stop_ and settings_, both members of this fixture, so they live
    // as long as the builds that use them. The login gets two indexes but no login id, which is
    // why the form shows the default uid.
    env_.devenvPath = W(KV_STANDIN_DEVENV);
    env_.gitPath = u"/usr/bin/git";
    env_.logFolder = Win((dir_ / "logs").string()) + u"\\";
    env_.stop = &stop_;
    env_.upload.settings = &settings_;  // the URL comes from the web-API base
    env_.upload.login.com_idx = 2;
    env_.upload.login.user_idx = 8;
    env_.upload.uploadPassword = "00112233445566778899aabbccddeeff";
    // Build and upload write to the same list, so the position of a line in lines_ tells which
    // message came first.
    env_.upload.log = [this](const std::u16string& line) { lines_.push_back(U(line)); };
    env_.log = env_.upload.log;

    // The fixture owns this packet and gives it back through FreeToolPacket in TearDown. Build
    // target and mode are left unset on purpose: the first test checks how the form carries them.
    packet_ = new siltra::tool_packet_s();
    packet_->nRowNo = 1;
    packet_->pszCmdBody = HeapText(Win((repo_ / "Tool.sln").string()));
    packet_->pszAppCode = HeapText(u"TOOL");
    packet_->pszAppName = HeapText(u"Tool");
    packet_->pszVersionFile = HeapText(u"version.h");
    packet_->pszOutDir = HeapText(u"bin/${BUILDMODE}/Tool.exe");
  }

  void TearDown() override {
    siltra::FreeToolPacket(packet_);
    std::free(settings_.web_api_url);
    unsetenv("KORVATH_DEVENV_OUTPUT");
    unsetenv("KORVATH_DEVENV_NO_OUTPUT");
    std::error_code ec;
    // The overload with an error code does not throw on a failed delete, so the base TearDown
    // after it still runs.
    fs::remove_all(dir_, ec);
    WebApiTest::TearDown();
  }

  // Returns the script's exit code: 0 for a match, 2 for a refused password, 3 for other entry
  // names, 5 for different bytes. An uncaught Python error, such as a file that is no zip, ends
  // with 1.
  int CheckZip(const fs::path& zip, const std::string& pwd, const fs::path& file) {
    int rc = -1;
    Shell("/usr/bin/python3 '" + (dir_ / "check.py").string() + "' '" + zip.string() + "' '" + pwd + "' '" +
              file.filename().string() + "' '" + file.string() + "'",
          &rc);
    return rc;
  }

  // The index of the first log line holding `text`, -1 when none does.
  int LineWith(const std::string& text) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  fs::path dir_, repo_;
  std::string head_;
  app_run_setting_s settings_{};
  std::atomic<bool> stop_{false};
  siltra::build_env_s env_;
  siltra::tool_packet_s* packet_ = nullptr;
  std::vector<std::string> lines_;
};

TEST_F(BuildUploadEndToEndTest, AutomaticBuildUploadsOutputAndLog) {
  ASSERT_EQ(siltra::BuildPacket(env_, packet_, 0, true, true), 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/app/auto_build_log_up.php");
  EXPECT_EQ(env_.upload.webReportUrl, std::u16string(settings_.web_api_url)) << "the filled URL goes back";
  EXPECT_EQ(r.Field("co").value_or(""), "2");
  EXPECT_EQ(r.Field("uid").value_or(""), "*build_bot*");
  EXPECT_EQ(r.Field("app_code").value_or(""), "TOOL");
  EXPECT_EQ(r.Field("commit_id").value_or(""), head_);
  // The row gave no target or mode: the build ran "Release|Win32", the form
  // carries the row's empty values.
  EXPECT_EQ(r.Field("build_target").value_or("<none>"), "");
  EXPECT_EQ(r.Field("build_mode").value_or("<none>"), "");
  EXPECT_EQ(r.Field("build_result").value_or(""), "1");
  // SetUp leaves stStart and stEnd unset, so the form is checked against the times found in the
  // packet after the build, not against a clock read by the test.
  EXPECT_EQ(r.Field("build_start").value_or(""), DateTimeText(packet_->stStart));
  EXPECT_EQ(r.Field("build_end").value_or(""), DateTimeText(packet_->stEnd));

  // One password locks both zips; the same value is used for the output and the log below.
  const std::string pw = r.Field("file_lock_pw").value_or("");
  const auto* bin = r.Part("binfile");
  const auto* log = r.Part("logfile");
  ASSERT_TRUE(bin && log);
  const fs::path output = repo_ / "bin" / "Release" / "Tool.exe";
  const fs::path binZip = output.parent_path() / bin->filename;
  EXPECT_EQ(ReadBytes(binZip), bin->content);
  EXPECT_EQ(CheckZip(binZip, pw, output), 0);
  // The log zip lies in the logs folder beside the devenv log it holds.
  const std::string logName = log->filename;
  fs::path logFile;
  for (const auto& e : fs::directory_iterator(dir_ / "logs")) {
    // The log's name depends on the build's time, so it is found by its extension.
    if (e.path().extension() == ".xml") logFile = e.path();
  }
  ASSERT_FALSE(logFile.empty());
  // The extra character takes in the dot after the stem. Without it, a log stem ending in "_0"
  // would also match a zip whose stem ends in "_01".
  EXPECT_EQ(logName.substr(0, logFile.stem().string().size() + 1), logFile.stem().string() + ".");
  EXPECT_EQ(CheckZip(dir_ / "logs" / logName, pw, logFile), 0);

  const int uploading = LineWith("> Uploading to server. (TOOL)\r\n");
  // The escape \xA1 ends before the R because R is no hexadecimal digit; a letter from A to F
  // there would be read as part of it.
  const int reported = LineWith("> \xE2\x96\xA1Result Reported.(upCnt=1)\r\n");
  EXPECT_GE(uploading, 0);
  // Since uploading is at least 0, this also fails when the report line is absent and reported is
  // -1.
  EXPECT_GT(reported, uploading);
}

TEST_F(BuildUploadEndToEndTest, BuildWithoutOutputReports404WithTheLogOnly) {
  // The build itself now returns 404, and the same number goes out as build_result: a build
  // without output is still reported. TearDown unsets the variable for the tests that follow.
  setenv("KORVATH_DEVENV_NO_OUTPUT", "1", 1);
  ASSERT_EQ(siltra::BuildPacket(env_, packet_, 0, true, true), 404);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("build_result").value_or(""), "404");
  EXPECT_EQ(r.Field("file_size").value_or(""), "0");
  EXPECT_EQ(r.Part("binfile"), nullptr);
  EXPECT_NE(r.Part("logfile"), nullptr);
  EXPECT_GE(LineWith("Result Reported.(upCnt=1)"), 0);
}

TEST_F(BuildUploadEndToEndTest, ServerErrorIsLoggedAndManualBuildsPostNothing) {
  api_.AddRoute("app/auto_build_log_up", Reply::Status(500, "down"));
  // The build's result stays 1 although the server answers 500. The failed upload shows only in
  // the log, as upCnt=0.
  ASSERT_EQ(siltra::BuildPacket(env_, packet_, 0, true, true), 1);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  EXPECT_GE(LineWith("Result Reported.(upCnt=0)"), 0);

  // Clears what the automatic build left behind, so the checks below speak of the manual build
  // alone.
  api_.ClearRequests();
  lines_.clear();
  ASSERT_EQ(siltra::BuildPacket(env_, packet_, 1, false, false), 1);
  // That nothing is posted can only be seen by waiting; the call returns false when no request
  // arrives within 300 milliseconds.
  EXPECT_FALSE(api_.WaitForRequests(1, std::chrono::milliseconds(300)));
  EXPECT_EQ(LineWith("Uploading to server."), -1);
  EXPECT_EQ(LineWith("Result Reported."), -1);
}

}  // namespace
