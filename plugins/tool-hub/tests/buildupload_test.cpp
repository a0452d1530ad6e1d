// The build log upload against the web-API stand-in: the form as the server
// receives it, the zips beside their files opened by python3's zipfile, the
// login record left alone, the refusals that post nothing and the results.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "build_upload.h"
#include "login_info.h"
#include "str_webapi.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::HeapText;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::Shell;
using korvath::testing::SysTime;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;

// Initialized once for the process, ahead of main; SetUp checks the flag before it starts anything
// that needs libcurl.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// Goes out as the form's pwd field. It is not the password of the zips, and one test uses it as a
// wrong one for the log zip.
constexpr char kStoredPwd[] = "0123456789abcdef0123456789abcdef";
constexpr char kCommit[] = "9fceb02d0ae598e95dc970b74767f19372d61af8";

// Opens the one entry of a zip with a password and compares it with a file.
// Exit 0: the entry is the file; 2: the password does not open it; others:
// the zip is not as expected.
constexpr char kZipCheck[] = R"(import sys, zipfile
zp, pw, name, expect = sys.argv[1:5]
with zipfile.ZipFile(zp) as z:
    if z.namelist() != [name]:
        print('names', z.namelist()); sys.exit(3)
    if not (z.infolist()[0].flag_bits & 1):
        print('not locked'); sys.exit(4)
    try:
        data = z.read(name, pwd=pw.encode())
    except Exception as e:
        print('refused', e); sys.exit(2)
if data != open(expect, 'rb').read():
    print('differs'); sys.exit(5)
print('ok')
)";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening truncates an existing file, and the stream closes on return, so the bytes can be read by
// the upload and by python3 right after the call.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Keeps the order of arrival, which the field order tests rely on.
std::vector<std::string> PartNames(const RecordedRequest& r) {
  std::vector<std::string> names;
  for (const auto& p : r.parts) names.push_back(p.name);
  return names;
}

// The part names from "rsp" on (the form after the login fields).
std::vector<std::string> BuildFieldNames(const RecordedRequest& r) {
  // Without an "rsp" part the search gives the end and the result is empty, so the comparison with
  // the expected names fails cleanly. For example, co, uidx, rsp, pwd gives rsp, pwd.
  std::vector<std::string> names = PartNames(r);
  auto it = std::find(names.begin(), names.end(), "rsp");
  return std::vector<std::string>(it, names.end());
}

// Looks at the folder's direct entries only. The iteration order is unspecified, so callers
// compare against a single name or a count.
std::vector<std::string> ZipsIn(const fs::path& dir) {
  std::vector<std::string> zips;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == ".zip") zips.push_back(e.path().filename().string());
  }
  return zips;
}

// The text against a shape: '#' a decimal digit, '%' a lower-case hexadecimal
// digit, any other character itself.
bool HasShape(const std::string& text, const std::string& shape) {
  // Equal lengths come first, so the index into shape is valid for text too.
  // "Tool.20261230_090507.zip" fits "Tool.########_######.zip"; one digit fewer is refused here.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    // Each branch of the nested conditional yields true for a mismatch. Upper-case hexadecimal
    // letters fail '%', and neither marker can stand for itself in a shape.
    if (shape[i] == '#' ? !digit : shape[i] == '%' ? !(digit || (c >= 'a' && c <= 'f')) : c != shape[i]) return false;
  }
  return true;
}

// Fixed widths with leading zeros make text order the same as time order, so stamps can be
// compared with >= and <=. 30 December 2026, 9:05:07 gives "20261230_090507".
std::string StampOf(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return text;
}

class BuildUploadTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
    api_.AddRoute("app/auto_build_log_up", Reply::Ok("{\"result\":1}", "application/json"));

    char tmpl[] = "/tmp/buildupload_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directories(dir_ / "bin" / "Release");
    fs::create_directories(dir_ / "logs");
    output_ = dir_ / "bin" / "Release" / "Tool.exe";
    // The stem is 17 characters long, so in the zip's name the upload stamp starts at index 18,
    // after the dot. The read-only zip test cuts the date out at that index.
    log_ = dir_ / "logs" / "20261230_090507_0.xml";
    // The length is given because the literal contains zero bytes and would otherwise end at the
    // first one. The 20 bytes are 19 characters and the literal's terminating zero; with the
    // filler the file has 5020 bytes.
    WriteBytes(output_, std::string("MZ\x90\0\3\0\0\0 tool body ", 20) + std::string(5000, 'x'));
    WriteBytes(log_, "<?xml version=\"1.0\"?><log>Build succeeded.</log>\n");
    WriteBytes(dir_ / "check.py", kZipCheck);

    settings_.web_api_url = HeapText(W(api_.base_url() + "/api"));
    settings_.server_script_type = SCRIPT_TYPE_PHP;
    // sizeof a char16_t literal counts bytes and includes the terminator, so the copied text ends
    // with a zero.
    std::memcpy(settings_.http_c_api_key, u"key-1", sizeof(u"key-1"));
    std::memcpy(settings_.http_c_api_uid, u"api-user", sizeof(u"api-user"));
    settings_.http_c_api_uidx = 12;
    settings_.http_c_api_token = 34;

    // The three indexes differ from each other, so two swapped fields would show in the form. Name
    // and phone number are filled so that their absence from the form means something.
    login_.com_idx = 7;
    login_.branch_idx = 3;
    login_.user_idx = 42;
    LOGIN_INFO_SET_W(login_, login_id, u"builder");
    LOGIN_INFO_SET_W(login_, user_name, u"빌더");
    LOGIN_INFO_SET_W(login_, tel, u"010-1234-5678");
    std::strcpy(login_.token, "tok-1");

    ctx_.webReportUrl = W(api_.base_url() + "/api");
    ctx_.settings = &settings_;
    // ctx_ gets its own copy; login_ stays untouched as the reference for the byte comparison
    // after an upload.
    ctx_.login = login_;
    ctx_.uploadPassword = kStoredPwd;
    ctx_.log = [this](const std::u16string& line) { logLines_.push_back(U(line)); };
  }

  void TearDown() override {
    std::free(settings_.web_api_url);
    // One test frees this URL itself and sets it to null, which makes the free here a no-op; the
    // pointer is kept null after each free for that reason.
    settings_.web_api_url = nullptr;
    std::error_code ec;
    fs::remove_all(dir_, ec);
    WebApiTest::TearDown();
  }

  // The reply belongs to the fixture and is released with std::free before the next upload
  // overwrites the pointer. Resetting the length to -1 keeps a value from the previous call from
  // passing as the new one.
  int Upload(const std::u16string& code, const std::u16string& name, const std::u16string& target,
             const std::u16string& mode, int result) {
    std::free(reply_);
    reply_ = nullptr;
    replyLength_ = -1;
    // The build times are fixed and unrelated to the clock, so the form's build_start and
    // build_end can be compared as literal text. The 5 comes back as os_type.
    return siltra::UploadBuildResult(ctx_, 1, 5, 0, code, name, W(kCommit), target, mode, Win(output_.string()),
                                     Win(log_.string()), SysTime(2026, 12, 30, 9, 5, 7),
                                     SysTime(2026, 12, 30, 9, 6, 41), result, &reply_, &replyLength_);
  }
  // The default name is Korean, so the ordinary upload also covers the conversion of wide text to
  // the UTF-8 the form carries.
  int Upload(int result = 1) { return Upload(u"TOOL", u"빌드 도구", u"x64", u"Release", result); }

  // 0 when the zip's one entry is `file` under its bare name, opened by `pwd`.
  int CheckZip(const fs::path& zip, const std::string& pwd, const fs::path& file) {
    int rc = -1;
    Shell("/usr/bin/python3 '" + (dir_ / "check.py").string() + "' '" + zip.string() + "' '" + pwd + "' '" +
              file.filename().string() + "' '" + file.string() + "'",
          &rc);
    return rc;
  }

  // Releases the last reply; the earlier ones were released by the Upload call that followed them.
  ~BuildUploadTest() override { std::free(reply_); }

  fs::path dir_, output_, log_;
  app_run_setting_s settings_{};
  login_info_s login_{};
  siltra::upload_ctx_s ctx_;
  std::vector<std::string> logLines_;
  char* reply_ = nullptr;
  int replyLength_ = -1;
};

TEST_F(BuildUploadTest, PostsTheBuildFieldsInOrder) {
  SYSTEMTIME before{}, after{};
  // The two clock reads enclose the upload. Its stamp is not known in advance, so it is checked
  // against this range instead of a fixed value.
  GetLocalTime(&before);
  ASSERT_EQ(Upload(), 1);
  GetLocalTime(&after);
  const RecordedRequest r = LastRequest();

  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/app/auto_build_log_up.php");
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "key-1");
  EXPECT_EQ(r.Header("X-TARVEL-API-User").value_or(""), "api-user");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex").value_or(""), "12");
  EXPECT_EQ(r.Header("X-TARVEL-API-Token").value_or(""), "34");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");

  // The login fields come first, in the login filler's order, with the
  // record's own company and branch and none of the optional or contact fields.
  const std::vector<std::string> loginOrder = {"co",   "br",   "div",  "team", "dept", "agc", "ut",
                                               "ul",   "uidx", "uid",  "pidx", "pid",  "tk",  "cvc",
                                               "cvc2", "chk",  "appx", "prj",  "prjc", "coid"};
  std::vector<std::string> names = PartNames(r);
  const auto rsp = std::find(names.begin(), names.end(), "rsp");
  ASSERT_NE(rsp, names.end());
  // Checks that the login fields sent are a subsequence of loginOrder: fields may be left out but
  // not swapped. The position never moves back, so after uidx at index 8 a late br runs to the
  // end, 20, and fails, as does each field after it.
  size_t at = 0;
  for (auto it = names.begin(); it != rsp; ++it) {
    while (at < loginOrder.size() && loginOrder[at] != *it) ++at;
    EXPECT_LT(at, loginOrder.size()) << "login field out of place: " << *it;
  }
  EXPECT_EQ(r.Field("co").value_or(""), "7");
  EXPECT_EQ(r.Field("br").value_or(""), "3");
  EXPECT_EQ(r.Field("uidx").value_or(""), "42");
  EXPECT_EQ(r.Field("uid").value_or(""), "builder");
  EXPECT_EQ(r.Field("tk").value_or(""), "tok-1");
  // The login record has a user name and a phone number, so uname and tel are absent because they
  // were withheld, not because they were empty.
  for (const char* absent : {"ctr", "corp", "uname", "tel", "email", "biznum"}) {
    EXPECT_EQ(r.Part(absent), nullptr) << absent;
  }

  const std::vector<std::string> expected = {"rsp",         "pwd",       "ct",           "app_idx",      "app_code",
                                             "app_name",    "commit_id", "os_type",      "build_target", "build_mode",
                                             "build_start", "build_end", "build_result", "open",         "file_lock_pw",
                                             "binfile",     "file_size", "logfile",      "log_file_len"};
  EXPECT_EQ(BuildFieldNames(r), expected);
  const std::vector<std::pair<std::string, std::string>> values = {
      {"rsp", "json"},
      {"pwd", kStoredPwd},
      {"ct", "1"},
      {"app_idx", "0"},
      {"app_code", "TOOL"},
      {"app_name", "\xEB\xB9\x8C\xEB\x93\x9C \xEB\x8F\x84\xEA\xB5\xAC"},
      {"commit_id", kCommit},
      {"os_type", "5"},
      {"build_target", "x64"},
      {"build_mode", "Release"},
      {"build_start", "2026-12-30 09:05:07"},
      {"build_end", "2026-12-30 09:06:41"},
      {"build_result", "1"},
      {"open", "1"}};
  for (const auto& [name, value] : values) EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // The password is new for each upload, so only its shape can be checked: twelve lower-case
  // hexadecimal digits.
  EXPECT_TRUE(HasShape(r.Field("file_lock_pw").value_or(""), "%%%%%%%%%%%%"));

  // The zips: named by one stamp of the upload's local time, their sizes as sent.
  const auto* bin = r.Part("binfile");
  const auto* log = r.Part("logfile");
  ASSERT_TRUE(bin && log);
  // This has to be an ASSERT, because the next line cuts by position: "Tool." takes 5 characters
  // and the stamp 15, that is 8 date digits, an underscore and 6 time digits.
  ASSERT_TRUE(HasShape(bin->filename, "Tool.########_######.zip")) << bin->filename;
  const std::string stamp = bin->filename.substr(5, 15);
  EXPECT_GE(stamp, StampOf(before));
  EXPECT_LE(stamp, StampOf(after));
  EXPECT_EQ(log->filename, "20261230_090507_0." + stamp + ".zip");
  // The size sent is that of the zip, not of the 5020-byte output inside it.
  EXPECT_EQ(r.Field("file_size").value_or(""), std::to_string(bin->content.size()));
  EXPECT_EQ(r.Field("log_file_len").value_or(""), std::to_string(log->content.size()));

  // One log line, stamped with the same moment, naming the application code.
  ASSERT_EQ(logLines_.size(), 1u);
  const std::string& line = logLines_[0];
  EXPECT_TRUE(HasShape(line, "####-##-## ##:##:##.###> Uploading to server. (TOOL)\r\n")) << line;
  // Puts the stamp together from the line's digits: "2026-12-30 09:05:07.123" gives
  // "20261230_090507". The milliseconds at the end are not part of the stamp.
  EXPECT_EQ(line.substr(0, 4) + line.substr(5, 2) + line.substr(8, 2) + "_" + line.substr(11, 2) + line.substr(14, 2) +
                line.substr(17, 2),
            stamp);

  ASSERT_NE(reply_, nullptr);
  EXPECT_EQ(std::string(reply_, replyLength_), "{\"result\":1}");
}

TEST_F(BuildUploadTest, ZipsLieBesideTheirFilesAndOpenWithThePasswordSent) {
  ASSERT_EQ(Upload(), 1);
  const RecordedRequest r = LastRequest();
  const std::string pw = r.Field("file_lock_pw").value_or("");
  const auto* bin = r.Part("binfile");
  const auto* log = r.Part("logfile");
  ASSERT_TRUE(bin && log);

  const fs::path binZip = output_.parent_path() / bin->filename;
  const fs::path logZip = log_.parent_path() / log->filename;
  // Comparing the whole list also shows that the upload leaves no second zip or temporary zip in
  // the folder.
  EXPECT_EQ(ZipsIn(output_.parent_path()), std::vector<std::string>{bin->filename});
  EXPECT_EQ(ZipsIn(log_.parent_path()), std::vector<std::string>{log->filename});
  // What stays on disk is what was sent.
  EXPECT_EQ(ReadBytes(binZip), bin->content);
  EXPECT_EQ(ReadBytes(logZip), log->content);

  EXPECT_EQ(CheckZip(binZip, pw, output_), 0);
  EXPECT_EQ(CheckZip(logZip, pw, log_), 0);
  // zipfile may refuse a wrong password at its check byte or, when that byte happens to match,
  // fail on the unpacked data. The script catches both and exits with 2.
  EXPECT_EQ(CheckZip(binZip, "000000000000", output_), 2);
  EXPECT_EQ(CheckZip(logZip, kStoredPwd, log_), 2);
}

TEST_F(BuildUploadTest, MissingOutputSendsTheResultWithTheLogZipOnly) {
  fs::remove(output_);
  // The 404 is handed in as the build's result, while the returned 1 says that the post succeeded.
  // The two values are independent.
  ASSERT_EQ(Upload(u"TOOL", u"Tool", u"", u"", 404), 1);
  const RecordedRequest r = LastRequest();
  const std::vector<std::string> expected = {"rsp",         "pwd",       "ct",           "app_idx",      "app_code",
                                             "app_name",    "commit_id", "os_type",      "build_target", "build_mode",
                                             "build_start", "build_end", "build_result", "open",         "file_lock_pw",
                                             "file_size",   "logfile",   "log_file_len"};
  EXPECT_EQ(BuildFieldNames(r), expected);
  EXPECT_EQ(r.Field("build_result").value_or(""), "404");
  EXPECT_EQ(r.Field("file_size").value_or(""), "0");
  // Empty target and mode still go out, as empty values.
  EXPECT_EQ(r.Field("build_target").value_or("<none>"), "");
  EXPECT_EQ(r.Field("build_mode").value_or("<none>"), "");
  // A missing output must not leave an empty zip behind.
  EXPECT_TRUE(ZipsIn(output_.parent_path()).empty());
  EXPECT_EQ(ZipsIn(log_.parent_path()).size(), 1u);
}

TEST_F(BuildUploadTest, LoginDefaultsGoIntoTheFormOnly) {
  // The company index and the login id are left empty and get defaults in the form, 1 and
  // "*build_bot*". The branch index 5 is set and has to go out unchanged.
  login_info_s bare{};
  bare.branch_idx = 5;
  bare.user_idx = 9;
  ctx_.login = bare;
  ctx_.uploadPassword.clear();  // an unset password goes out as it is stored
  ASSERT_EQ(Upload(), 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("co").value_or(""), "1");
  EXPECT_EQ(r.Field("br").value_or(""), "5");
  EXPECT_EQ(r.Field("uid").value_or(""), "*build_bot*");
  ASSERT_NE(r.Part("pwd"), nullptr);
  EXPECT_EQ(r.Field("pwd").value_or("<none>"), "");
  EXPECT_EQ(std::memcmp(&ctx_.login, &bare, sizeof bare), 0) << "the caller's login record changed";

  // The same comparison with a filled record, for which the two defaults are not needed.
  ctx_.login = login_;
  ASSERT_EQ(Upload(), 1);
  EXPECT_EQ(std::memcmp(&ctx_.login, &login_, sizeof login_), 0);
}

TEST_F(BuildUploadTest, EmptyReportUrlIsFilledFromTheWebApiBase) {
  ctx_.webReportUrl.clear();
  ASSERT_EQ(Upload(), 1);
  EXPECT_EQ(LastRequest().path, "/api/app/auto_build_log_up.php");
  // The URL taken from the settings is written back into the context, so ctx_ is both input and
  // output of the call.
  EXPECT_EQ(ctx_.webReportUrl, std::u16string(settings_.web_api_url));
}

TEST_F(BuildUploadTest, WithoutUrlCodeOrNameNothingHappens) {
  struct Case {
    const char* what;
    bool noUrl;
    std::u16string code, name;
  };
  const Case cases[] = {{"no url anywhere", true, u"TOOL", u"Tool"},
                        {"no application code", false, u"", u"Tool"},
                        {"no application name", false, u"TOOL", u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.noUrl) {
      ctx_.webReportUrl.clear();
      std::free(settings_.web_api_url);
      // Set to null because TearDown frees this pointer again.
      settings_.web_api_url = nullptr;
    }
    // A non-null pointer and a length of -1 to start with, so the null and the 0 checked below
    // must have been written by the call.
    char stale = 0;
    char* out = &stale;  // set to null: the call hands out nothing
    int outLength = -1;
    const int result = siltra::UploadBuildResult(ctx_, 1, 5, 0, c.code, c.name, W(kCommit), u"x64", u"Release",
                                                 Win(output_.string()), Win(log_.string()), SysTime(2026, 12, 30),
                                                 SysTime(2026, 12, 30), 1, &out, &outLength);
    // A refusal returns -1, apart from the 0 of a server error and the 1 of a successful post.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(outLength, 0);
    // The refusal comes before the first side effect: no log line is written and no zip is made.
    EXPECT_TRUE(logLines_.empty());
    EXPECT_TRUE(ZipsIn(output_.parent_path()).empty());
    EXPECT_TRUE(ZipsIn(log_.parent_path()).empty());
  }
  // One wait after the loop covers the three cases, so the 300 milliseconds are spent only once.
  EXPECT_FALSE(api_.WaitForRequests(1, std::chrono::milliseconds(300)));
}

TEST_F(BuildUploadTest, SecondUploadInTheSameSecondReplacesTheZips) {
  RecordedRequest first, second;
  // The uploads may still fall into two seconds on a slow machine, so up to five pairs are tried.
  // If none shares a stamp, the ASSERT after the loop fails.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Start early in a second so both uploads fall into it.
    SYSTEMTIME now{};
    // Waits for the first 100 milliseconds of a second, which leaves about 900 for the two
    // uploads.
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      GetLocalTime(&now);
    } while (now.wMilliseconds > 100);
    // Without this, at(0) and at(1) would return the requests of an earlier attempt.
    api_.ClearRequests();
    ASSERT_EQ(Upload(), 1);
    ASSERT_EQ(Upload(), 1);
    ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
    first = api_.requests().at(0);
    second = api_.requests().at(1);
    if (first.Part("binfile")->filename == second.Part("binfile")->filename) break;
  }
  const auto* bin1 = first.Part("binfile");
  const auto* bin2 = second.Part("binfile");
  ASSERT_EQ(bin1->filename, bin2->filename) << "no two uploads fell into one second";
  const std::string pw1 = first.Field("file_lock_pw").value_or("");
  const std::string pw2 = second.Field("file_lock_pw").value_or("");
  EXPECT_NE(pw1, pw2);

  const fs::path binZip = output_.parent_path() / bin2->filename;
  const fs::path logZip = log_.parent_path() / second.Part("logfile")->filename;
  EXPECT_EQ(ReadBytes(binZip), bin2->content);
  EXPECT_EQ(CheckZip(binZip, pw2, output_), 0);
  EXPECT_EQ(CheckZip(logZip, pw2, log_), 0);
  // The first password must no longer open the zip. Together with the script's demand for exactly
  // one entry, this shows the file was replaced and not extended.
  EXPECT_EQ(CheckZip(binZip, pw1, output_), 2);
  EXPECT_EQ(CheckZip(logZip, pw1, log_), 2);
}

TEST_F(BuildUploadTest, AZipThatCannotBeReplacedIsNotSent) {
  // Read-only zips under the names of the next few seconds: the upload can
  // delete none of them, so it must not send the stale one as its own.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::vector<fs::path> stale;
  for (int s = 0; s < 4; ++s) {
    SYSTEMTIME t = now;
    // Adds in seconds of the day so that minutes and hours carry: 09:59:59 plus 2 is 36001, which
    // splits into 10:00:01. The date would not carry, so the loop stops at midnight.
    const int total = t.wHour * 3600 + t.wMinute * 60 + t.wSecond + s;
    if (total >= 86400) break;
    t.wHour = static_cast<WORD>(total / 3600);
    t.wMinute = static_cast<WORD>(total / 60 % 60);
    t.wSecond = static_cast<WORD>(total % 60);
    stale.push_back(output_.parent_path() / ("Tool." + StampOf(t) + ".zip"));
    WriteBytes(stale.back(), "stale zip of another upload");
    // The write permission is taken away only after the file has its bytes, as WriteBytes needs it
    // to open the file.
    fs::permissions(stale.back(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // The upload still succeeds: an output zip that cannot be made is treated like a missing output,
  // and the log goes out alone.
  ASSERT_EQ(Upload(), 1);
  const RecordedRequest r = LastRequest();
  ASSERT_NE(r.Part("logfile"), nullptr);
  // Index 18 is where the stamp starts after "20261230_090507_0.". A different date there means
  // the upload ran on the next day, for which no read-only zips were prepared.
  if (StampOf(now).substr(0, 8) != r.Part("logfile")->filename.substr(18, 8)) GTEST_SKIP() << "ran over midnight";
  EXPECT_EQ(r.Part("binfile"), nullptr);
  EXPECT_EQ(r.Field("file_size").value_or(""), "0");
  for (const auto& p : stale) EXPECT_EQ(ReadBytes(p), "stale zip of another upload");
}

TEST_F(BuildUploadTest, ServerErrorGivesZeroAndTheReply) {
  api_.AddRoute("app/auto_build_log_up", Reply::Status(500, "server broke"));
  // The server's error text is still handed out with the 0, and the count of one request shows
  // that a 500 is not retried.
  EXPECT_EQ(Upload(), 0);
  EXPECT_EQ(api_.request_count(), 1u);
  ASSERT_NE(reply_, nullptr);
  EXPECT_EQ(std::string(reply_, replyLength_), "server broke");
}

TEST(BuildUploadPassword, TwelveLowerHexCharactersNeverRepeated) {
  // The set drops duplicates, so a size of 500 at the end means that the 500 passwords were all
  // different. Twelve hexadecimal digits hold 48 bits, which makes a chance repeat among 500
  // evenly spread values negligible.
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string pw = siltra::MakeZipPassword();
    ASSERT_TRUE(HasShape(pw, "%%%%%%%%%%%%")) << pw;
    seen.insert(pw);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
