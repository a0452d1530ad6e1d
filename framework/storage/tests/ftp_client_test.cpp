// FTP client against a real FTP server (pyftpdlib, plain and explicit TLS) on
// 127.0.0.1: the commands it sends, the server's file tree afterwards, TLS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "ftp_client.h"
#include "free_port.h"
#include "ftp_server.h"
#include "http_client.h"
#include "platform/base/debug_output.h"
#include "run_settings.h"
#include "test_env.h"
#include "test_helpers.h"
#include "text_cipher.h"
#include "tls_material.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::FtpServer;
using korvath::testing::FtpServerOptions;

// One server per variant for the whole test program.
// (Stopped, and their folders removed, at exit.)
FtpServer& PlainServer() {
  static FtpServer server;
  // The initializer runs once, on the first call, so a failed start is reported in that test only.
  // Later calls return the server that is not running, and the callers check running() for that.
  static const bool started = [] {
    std::string error;
    const bool ok = server.Start(FtpServerOptions{}, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }();
  (void)started;
  return server;
}

const korvath::testing::webapi_detail::TlsMaterial& Tls() {
  // The material is made once, because the server's certificate and the authority the client
  // trusts must come from the same set. A second set would fail verification.
  static korvath::testing::webapi_detail::TlsMaterial tls = [] {
    korvath::testing::webapi_detail::TlsMaterial m;
    std::string error;
    if (!korvath::testing::webapi_detail::MakeTlsMaterial(korvath::testing::MakeTempDir("ftp-tls"), m, error))
      ADD_FAILURE() << error;
    return m;
  }();
  return tls;
}

// Requires TLS on control and data connections: a login that works proves
// the client spoke TLS.
FtpServer& TlsServer() {
  static FtpServer server;
  static const bool started = [] {
    FtpServerOptions o;
    o.cert_path = Tls().server_cert_path;
    o.key_path = Tls().server_key_path;
    // The server refuses a login in the clear, so a successful one cannot have come from a silent
    // fall back to plain FTP.
    o.tls_required = true;
    std::string error;
    const bool ok = server.Start(o, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }();
  (void)started;
  return server;
}

// The commands after the login, without the transfer set-up libcurl adds.
std::vector<std::string> AfterLogin(const std::vector<std::string>& all) {
  std::vector<std::string> out;
  // The flag is never reset, so in a log with several logins the USER line of a later one stays in
  // the result. Exact comparisons therefore need a log of one session, while searches with Has do
  // not.
  bool in = false;
  for (const std::string& c : all) {
    // The server's log masks the password, so this fixed text marks the end of a login whatever
    // the password was.
    if (c == "PASS ****") {
      in = true;
      continue;
    }
    if (!in) continue;
    const std::string verb = c.substr(0, c.find(' '));
    // These depend on how libcurl sets up a session or a transfer, not on the command under test.
    // CWD is kept, because some command kinds consist of it.
    if (verb == "PWD" || verb == "TYPE" || verb == "EPSV" || verb == "PASV" || verb == "PBSZ" || verb == "PROT" ||
        verb == "QUIT")
      continue;
    out.push_back(c);
  }
  return out;
}

// A TOC item as the deletions read it: product index, index, file type.
edm_mov_info_s Item(DWORD px, DWORD idx, BYTE fileType) {
  // The fields not set here are zero.
  edm_mov_info_s m{};
  m.p_idx = px;
  m.idx = idx;
  m.file_type = fileType;
  return m;
}

// Compares whole lines, so DELE r.zip does not match DELE r.zip.~tmp.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class FtpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = &PlainServer();
    ASSERT_TRUE(server_->running());
    // The server is shared by all tests of the fixture, so its files and command log must be
    // emptied before each one.
    server_->ClearTree();
    server_->ClearCommands();
    // The TLS switch and the authority path are process-wide settings. They are reset here and
    // again in TearDown, so a test that changes them cannot affect its neighbours.
    GfxFtpSetTlsRequired(0);
    GfxHttpSetCaBundlePath(nullptr);
    curl_ = curl_easy_init();
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed before the handle was made;
    // curl_easy_cleanup accepts null.
    curl_easy_cleanup(curl_);
    GfxFtpSetTlsRequired(0);
    GfxHttpSetCaBundlePath(nullptr);
  }

  int Run(int kind, const std::string& path, std::string* reply = nullptr,
          std::vector<edm_mov_info_s*>* packages = nullptr, const char* password = nullptr) {
    // The reply is handed over as an allocated buffer with its length, and this helper frees it. A
    // null buffer becomes an empty reply.
    char* data = nullptr;
    size_t length = 0;
    const int code = GfxFtpRunSimpleCmd(curl_, static_cast<BYTE>(kind), 1, path.c_str(), url().c_str(), packages,
                                        server_->port(), server_->user().c_str(),
                                        password ? password : server_->password().c_str(), &data, &length, nullptr);
    if (reply) *reply = data ? std::string(data, length) : std::string();
    std::free(data);
    return code;
  }
  std::string url() const { return server_->HostUrl(); }
  std::vector<std::string> Sent() const { return AfterLogin(server_->Commands()); }

  FtpServer* server_ = nullptr;
  CURL* curl_ = nullptr;
};

TEST_F(FtpClientTest, CommandKindsChangeTheServerTree) {
  server_->WriteFile("pkg/lec_3_7.zip", "zip");
  server_->WriteFile("keep/file.txt", "x");
  server_->MakeFolder("a/b");
  server_->MakeFolder("c/d");
  // The cases run in order on one tree and build on each other: newdir is made, found to exist,
  // entered and finally removed. Kinds 7 and 42 are sent as CWD. RMD splits its path, so a/b
  // becomes CWD a and RMD b, and a trailing slash as in c/d/ makes no difference.
  struct Case {
    int kind;
    std::string path;
    int code;
    std::vector<std::string> sent;  // after the login
  } cases[] = {
      {GFX_FTP_CMD_LOGIN, "", 0, {"CWD /"}},
      {GFX_FTP_CMD_MKD, "newdir", 0, {"MKD newdir"}},
      {GFX_FTP_CMD_MKD, "newdir", CURLE_QUOTE_ERROR, {"MKD newdir"}},  // exists now
      {GFX_FTP_CMD_CWD, "newdir", 0, {"CWD newdir"}},
      {GFX_FTP_CMD_CWD, "missing", CURLE_QUOTE_ERROR, {"CWD missing"}},
      {7, "keep", 0, {"CWD keep"}},
      {42, "keep", 0, {"CWD keep"}},
      {GFX_FTP_CMD_DELE, "pkg/lec_3_7.zip", 0, {"DELE pkg/lec_3_7.zip"}},
      {GFX_FTP_CMD_DELE, "pkg/lec_3_7.zip", CURLE_QUOTE_ERROR, {"DELE pkg/lec_3_7.zip"}},
      {GFX_FTP_CMD_RMD, "a/b", 0, {"CWD a", "RMD b"}},
      {GFX_FTP_CMD_RMD, "c/d/", 0, {"CWD c", "RMD d"}},
      {GFX_FTP_CMD_RMD, "newdir", 0, {"RMD newdir"}},
      {GFX_FTP_CMD_MDTM, "keep/file.txt", 0, {"MDTM keep/file.txt"}},
      {GFX_FTP_CMD_MDTM, "keep/none.txt", CURLE_QUOTE_ERROR, {"MDTM keep/none.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.path);
    // Each case compares the whole list of commands, so those of the case before have to go.
    server_->ClearCommands();
    EXPECT_EQ(Run(c.kind, c.path), c.code);
    EXPECT_EQ(Sent(), c.sent);
  }
  EXPECT_FALSE(server_->Exists("pkg/lec_3_7.zip"));
  // Deleting a file or a subfolder leaves its parent in place.
  EXPECT_TRUE(server_->IsFolder("pkg"));
  EXPECT_FALSE(server_->Exists("a/b"));
  EXPECT_TRUE(server_->IsFolder("a"));
  EXPECT_FALSE(server_->Exists("c/d"));
  EXPECT_FALSE(server_->Exists("newdir"));
  EXPECT_TRUE(server_->Exists("keep/file.txt"));
  // The handle was reset: a plain HTTP-less perform finds no URL.
  EXPECT_EQ(curl_easy_perform(curl_), CURLE_URL_MALFORMAT);
}

TEST_F(FtpClientTest, WrongPasswordAndNullHandle) {
  // The server's refusal reaches the caller as libcurl's own code, not as a general failure.
  EXPECT_EQ(Run(GFX_FTP_CMD_LOGIN, "", nullptr, nullptr, "wrong"), CURLE_LOGIN_DENIED);
  // A null handle is refused with a code instead of being used.
  EXPECT_EQ(GfxFtpRunSimpleCmd(nullptr, 2, 1, "", url().c_str(), nullptr, server_->port(), "u", "p", nullptr,
                               nullptr, nullptr),
            CURLE_FAILED_INIT);
}

TEST_F(FtpClientTest, PackageListDeletesAfterTheCommand) {
  // An item names its files lec_<product index>_<index>, here lec_3_7 and lec_4_8. The file type
  // picks the last extension: 5 gives .mov and 1 gives .mp4.
  edm_mov_info_s movie = Item(3, 7, 5), clip = Item(4, 8, 1);
  std::vector<edm_mov_info_s*> list{&movie};
  for (const char* ext : {".zip", ".jpg", ".mp3", ".mov"}) server_->WriteFile(std::string("box/lec_3_7") + ext, "d");
  // The path splits into CWD lec, which fails. The files in box survive this call, since the next
  // one deletes all four.
  EXPECT_EQ(Run(GFX_FTP_CMD_RMD, "lec/box", nullptr, &list), CURLE_QUOTE_ERROR);  // no folder "lec"
  server_->ClearCommands();
  EXPECT_EQ(Run(GFX_FTP_CMD_RMD, "box", nullptr, &list), 0);
  // The files go before the folder, because the server does not remove a folder that still has
  // something in it. Their names carry the folder as a prefix.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"DELE box/lec_3_7.zip", "DELE box/lec_3_7.jpg", "DELE box/lec_3_7.mp3",
                                              "DELE box/lec_3_7.mov", "RMD box"}));
  EXPECT_FALSE(server_->Exists("box"));

  for (const char* ext : {".zip", ".jpg", ".mp3", ".mp4"}) server_->WriteFile(std::string("lec_4_8") + ext, "d");
  list = {&clip};
  server_->ClearCommands();
  // With an empty path the names get no folder prefix, and here the deletions follow the command
  // itself.
  EXPECT_EQ(Run(GFX_FTP_CMD_LOGIN, "", nullptr, &list), 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"CWD /", "DELE lec_4_8.zip", "DELE lec_4_8.jpg", "DELE lec_4_8.mp3",
                                              "DELE lec_4_8.mp4"}));
  EXPECT_FALSE(server_->Exists("lec_4_8.mp4"));
}

TEST_F(FtpClientTest, ListingGoesToTheDebugOutput) {
  server_->WriteFile("dir/a.txt", "hello");
  server_->WriteFile("dir/big.bin", std::string(100, 'b'));
  server_->MakeFolder("dir/sub");
  // The listing is expected in the debug output only. The standard streams are captured as well,
  // to show that nothing is printed there.
  platform::ScopedDebugOutputCapture debug;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  char* data = nullptr;
  size_t length = 0;
  const int code = GfxFtpRunSimpleCmd(curl_, GFX_FTP_CMD_LIST, 0, "/dir", url().c_str(), nullptr, server_->port(),
                                      server_->user().c_str(), server_->password().c_str(), &data, &length, nullptr);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  // The reply holds the contents of the 5-byte file, while the 100-byte one is listed but not
  // fetched.
  EXPECT_EQ(std::string(data ? data : "", length), "hello");  // big.bin skipped
  std::free(data);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  const std::string text = debug.Text();
  // Names and sizes are aligned to the right, so the spaces are part of what is checked: a shorter
  // name or number gets more of them.
  EXPECT_NE(text.find("                                   a.txt          5B FILE \n"), std::string::npos) << text;
  EXPECT_NE(text.find("big.bin        100B FILE SKIPPED\n"), std::string::npos) << text;
  // A folder's size depends on the server's file system, so the number is not compared. The check
  // takes the 7 characters from the B after the number on.
  const size_t sub = text.find("                                     sub ");
  ASSERT_NE(sub, std::string::npos) << text;
  EXPECT_EQ(text.substr(text.find('B', sub), 7), "B  DIR\n") << text;
  EXPECT_EQ(Run(GFX_FTP_CMD_LIST, "/missing"), CURLE_REMOTE_ACCESS_DENIED);
}

TEST_F(FtpClientTest, LineBreaksAreRefusedBeforeAnythingIsSent) {
  // This file is the bait: if a line break got through, the second half of the argument would
  // reach the server as a command of its own and delete it.
  server_->WriteFile("victim.txt", "v");
  const std::string victim = "x\r\nDELE victim.txt";
  for (int kind : {1, 2, 3, 4, 5, 6, 8}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Run(kind, victim), CURLE_BAD_FUNCTION_ARGUMENT);
    // A lone line feed has to be refused like the full CR LF pair, since servers may accept either
    // as the end of a command.
    EXPECT_EQ(Run(kind, "ok\nRMD x"), CURLE_BAD_FUNCTION_ARGUMENT);
  }
  const std::string badServer = url() + "/\r\nDELE victim.txt";
  // The server address and, below, the user name are checked as well as the path, because each of
  // them can end up in what is sent.
  EXPECT_EQ(GfxFtpRunSimpleCmd(curl_, 3, 1, "a", badServer.c_str(), nullptr, server_->port(), "u", "p", nullptr,
                               nullptr, nullptr),
            CURLE_BAD_FUNCTION_ARGUMENT);
  EXPECT_EQ(GfxFtpRunSimpleCmd(curl_, 3, 1, "a", url().c_str(), nullptr, server_->port(), "u\r\nDELE victim.txt",
                               "p", nullptr, nullptr, nullptr),
            CURLE_BAD_FUNCTION_ARGUMENT);

  const std::string dir = korvath::testing::MakeTempDir("ftp-crlf");
  korvath::testing::WriteFile(dir + "/r.zip", "data");
  const std::u16string local = korvath::testing::Win(dir + "/r.zip");
  // The code starts at 9 so that the -1 of the refusal is seen to be written. The return value of
  // a refused transfer is 0.
  int code = 9;
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), url().c_str(), u"r.zip\r\nDELE victim.txt", server_->port(),
                                      server_->user().c_str(), server_->password().c_str(), &code, 0, 0, nullptr,
                                      nullptr),
            0);
  EXPECT_EQ(code, -1);
  const std::string folderUrl = url() + "/up\nDELE victim.txt";
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), folderUrl.c_str(), nullptr, server_->port(),
                                      server_->user().c_str(), server_->password().c_str(), &code, 0, 0, nullptr,
                                      nullptr),
            0);
  EXPECT_EQ(code, -1);
  // The remote address of a download goes through the same check. The local folder is valid, so
  // only the line break can be the cause.
  EXPECT_EQ(GfxFtpDownloadFileUsingCurl(korvath::testing::Win(dir + "/").c_str(), u"ftp://127.0.0.1/a\r\nDELE victim.txt",
                                        1, u"pkg", nullptr, server_->port(), server_->user().c_str(),
                                        server_->password().c_str(), &code, nullptr, nullptr),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "x\r\nDELE victim.txt", FALSE, 0, 0, nullptr, server_->port(),
                                      server_->user().c_str(), server_->password().c_str(), &code),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_TRUE(server_->Exists("victim.txt"));
  // This searches the raw log and not Sent(), so a command that slipped out before the login would
  // be found too.
  EXPECT_FALSE(Has(server_->Commands(), "DELE victim.txt"));
}

// Records what the transfer functions report and can stop a transfer. The object is passed as the
// context pointer of the callback, so it must outlive the call it is given to.
struct Progress {
  int calls = 0;
  int stopAt = -1;  // the call that answers -1 (stop), -1: never
  int lastA = -1;
  int lastB = 0;
  std::u16string lastText;
  static int Fx(void* context, int a, int b, double, double, int, DWORD, int, LPCTSTR text, int length, void*) {
    auto* p = static_cast<Progress*>(context);
    ++p->calls;
    p->lastA = a;
    p->lastB = b;
    // The text comes with a length, which is used instead of relying on a terminator. A null text
    // leaves the last one in place.
    if (text) p->lastText.assign(reinterpret_cast<const char16_t*>(text), length);
    // Calls are counted from 1, so the default of -1 never matches and the transfer runs to its
    // end.
    return p->calls == p->stopAt ? -1 : 0;
  }
};

TEST_F(FtpClientTest, UploadMakesMissingFoldersAndRenames) {
  const std::string dir = korvath::testing::MakeTempDir("ftp-up");
  const std::string bytes(300000, 'u');
  korvath::testing::WriteFile(dir + "/r.zip", bytes);
  const std::u16string local = korvath::testing::Win(dir + "/r.zip");
  const std::string target = url() + "/x/y";
  platform::ScopedDebugOutputCapture debug;
  Progress progress;
  int code = -9;
  // On success the return value is the number of bytes sent, here 300000, and the curl result goes
  // to code.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), target.c_str(), nullptr, server_->port(), server_->user().c_str(),
                                      server_->password().c_str(), &code, 11, 22, &progress, &Progress::Fx),
            static_cast<int>(bytes.size()));
  EXPECT_EQ(code, 0);
  std::string back;
  ASSERT_TRUE(server_->ReadFile("x/y/r.zip", &back));
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(server_->Exists("x/y/r.zip.~tmp"));
  const std::vector<std::string> sent = Sent();
  // Each missing level gets its own MKD, then the data are stored under a temporary name and
  // renamed. DELE is sent although no older r.zip exists yet, so its failure must not fail the
  // upload.
  for (const char* c : {"MKD /x", "MKD /x/y", "STOR r.zip.~tmp", "DELE r.zip", "RNFR r.zip.~tmp", "RNTO r.zip"})
    EXPECT_TRUE(Has(sent, c)) << c;
  // The older file is deleted only after the data are stored.
  const auto at = [&](const char* c) { return std::find(sent.begin(), sent.end(), c) - sent.begin(); };
  EXPECT_LT(at("STOR r.zip.~tmp"), at("DELE r.zip"));
  EXPECT_LT(at("DELE r.zip"), at("RNFR r.zip.~tmp"));
  EXPECT_NE(debug.Text().find("*** We read 300000 bytes from file\n"), std::string::npos);
  EXPECT_GT(progress.calls, 0);
  // For an upload the first number is the percentage and the second the 11 passed in by the
  // caller. A download reports bytes as the first number instead.
  EXPECT_EQ(progress.lastA, 100);
  EXPECT_EQ(progress.lastB, 11);
  EXPECT_EQ(progress.lastText, u"UP> 0.3M/0.3M (100%)");

  // Again into the folders that now exist, under another name: no MKD.
  server_->ClearCommands();
  // The target now ends in a slash, which must not add an empty folder level, and the name given
  // replaces that of the local file.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), (target + "/").c_str(), u"s.zip", server_->port(),
                                      server_->user().c_str(), server_->password().c_str(), &code, 0, 0, nullptr,
                                      nullptr),
            static_cast<int>(bytes.size()));
  EXPECT_FALSE(Has(Sent(), "MKD /x"));
  EXPECT_TRUE(server_->Exists("x/y/s.zip"));

  // A bare host name: no folder check, the file lands in the login folder.
  server_->ClearCommands();
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), "127.0.0.1", nullptr, server_->port(), server_->user().c_str(),
                                      server_->password().c_str(), &code, 0, 0, nullptr, nullptr),
            static_cast<int>(bytes.size()));
  EXPECT_TRUE(server_->Exists("r.zip"));
  // Searching backwards from position 0 tests only whether the line starts with CWD.
  for (const std::string& c : Sent()) EXPECT_NE(c.rfind("CWD", 0), 0u) << c;

  // An older file of the name is replaced.
  korvath::testing::WriteFile(dir + "/r.zip", "new");
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), target.c_str(), nullptr, server_->port(), server_->user().c_str(),
                                      server_->password().c_str(), &code, 0, 0, nullptr, nullptr),
            3);
  ASSERT_TRUE(server_->ReadFile("x/y/r.zip", &back));
  EXPECT_EQ(back, "new");

  // A stopped transfer leaves the older file as it was.
  korvath::testing::WriteFile(dir + "/r.zip", std::string(3000000, 'n'));
  // Answering -1 on the first progress call aborts the transfer. The data go to the temporary
  // name, and the older file is deleted only after they are complete, so it still holds the three
  // bytes of new.
  Progress stop;
  stop.stopAt = 1;
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), target.c_str(), nullptr, server_->port(), server_->user().c_str(),
                                      server_->password().c_str(), &code, 0, 0, &stop, &Progress::Fx),
            0);
  // Only a non-zero code is required here, together with the return value 0.
  EXPECT_NE(code, 0);
  ASSERT_TRUE(server_->ReadFile("x/y/r.zip", &back));
  EXPECT_EQ(back, "new");
}

TEST_F(FtpClientTest, UploadFailures) {
  const std::string dir = korvath::testing::MakeTempDir("ftp-up-bad");
  korvath::testing::WriteFile(dir + "/r.zip", "data");
  const std::u16string local = korvath::testing::Win(dir + "/r.zip");
  int code = 0;
  // A local file that cannot be found is the one case here that returns -1; the refusals below
  // return 0.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(korvath::testing::Win(dir + "/none.zip").c_str(), url().c_str(), nullptr,
                                      server_->port(), "u", "p", &code, 0, 0, nullptr, nullptr),
            -1);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), url().c_str(), nullptr, server_->port(), "", "p", &code, 0, 0,
                                      nullptr, nullptr),
            0);
  // A local path that ends in a slash names no file to send, so code is -1 and nothing is
  // uploaded.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(korvath::testing::Win(dir + "/").c_str(), url().c_str(), nullptr,
                                      server_->port(), "u", "p", &code, 0, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(code, -1);
  // A denied login stops the folder creation at the first MKD.
  server_->ClearCommands();
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(local.c_str(), (url() + "/p/q").c_str(), nullptr, server_->port(),
                                      server_->user().c_str(), "wrong", &code, 0, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(code, CURLE_LOGIN_DENIED);
  // The raw log is used because a denied login may leave Sent() without the part of interest.
  // Neither the data nor the folder may have reached the server.
  EXPECT_FALSE(Has(server_->Commands(), "STOR r.zip.~tmp"));
  EXPECT_FALSE(server_->Exists("p"));
}

TEST_F(FtpClientTest, DownloadNamesTheFile) {
  server_->WriteFile("pkg/setup", "installer");
  server_->WriteFile("pkg/data.zip", "zipped");
  server_->WriteFile("pkg/empty.txt", "");
  const std::string dir = korvath::testing::MakeTempDir("ftp-down");
  const std::u16string localDir = korvath::testing::Win(dir + "/");
  const SYSTEMTIME stamp = korvath::testing::SysTime(2024, 3, 9, 14, 5, 2);
  // A file already stands under the name the second case will produce, so that case also shows
  // that an older download is replaced.
  korvath::testing::WriteFile(dir + "/pkg-20240309_140502.zip", "older");
  struct Case {
    std::u16string remote;
    const SYSTEMTIME* stamp;
    std::string local;
    std::string bytes;
  } cases[] = {
      {u"ftp://127.0.0.1/pkg/setup", nullptr, "pkg.dat", "installer"},
      {u"ftp://127.0.0.1/pkg/data.zip", &stamp, "pkg-20240309_140502.zip", "zipped"},
      {u"127.0.0.1/pkg/empty.txt", nullptr, "pkg.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    Progress progress;
    int code = 9;
    // The third argument, 77, comes back as the return value on success and as the second progress
    // number. It is not compared with the real size: the files here are shorter.
    EXPECT_EQ(GfxFtpDownloadFileUsingCurl(localDir.c_str(), c.remote.c_str(), 77, u"pkg", c.stamp, server_->port(),
                                          server_->user().c_str(), server_->password().c_str(), &code, &progress,
                                          &Progress::Fx),
              77);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(korvath::testing::ReadFile(dir + "/" + c.local), c.bytes);
    // An empty file brings no data, so nothing is asked of the progress values for it.
    if (!c.bytes.empty()) {
      EXPECT_EQ(progress.lastA, static_cast<int>(c.bytes.size()));
      EXPECT_EQ(progress.lastB, 77);
    }
  }
  // The extension of a name such as x.zip.~tmp is .~tmp, so any temporary file left behind would
  // be caught.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".~tmp") << e.path();

  int code = 0;
  EXPECT_EQ(GfxFtpDownloadFileUsingCurl(localDir.c_str(), u"ftp://127.0.0.1/pkg/missing.zip", 5, u"m", nullptr,
                                        server_->port(), server_->user().c_str(), server_->password().c_str(), &code,
                                        nullptr, nullptr),
            0);
  EXPECT_EQ(code, -1);
  // A failed download must not leave an empty file under the final name.
  EXPECT_FALSE(fs::exists(dir + "/m.zip"));
  // Refused are an empty address, one without a folder part and one whose file name holds
  // backslashes and parent steps, which would lead out of the local folder on Windows.
  for (const char16_t* bad : {u"", u"nofolder", u"ftp://127.0.0.1/pkg/..\\..\\evil"}) {
    EXPECT_EQ(GfxFtpDownloadFileUsingCurl(localDir.c_str(), bad, 5, u"m", nullptr, server_->port(),
                                          server_->user().c_str(), server_->password().c_str(), &code, nullptr,
                                          nullptr),
              0);
    EXPECT_EQ(code, -1);
  }
}

TEST_F(FtpClientTest, DeletionFunctionsCountWhatWentAway) {
  for (const char* ext : {".zip", ".jpg", ".mp4"}) server_->WriteFile(std::string("lec/lec_5_6") + ext, "d");
  // There is no .mp3 in the folder. Files that do not exist are not counted and do not stop the
  // deletion of the rest, so the result is 3.
  EXPECT_EQ(GfxFtpDeletePkgFiles(curl_, "lec", 5, 6, url().c_str(), server_->port(), server_->user().c_str(),
                                 server_->password().c_str(), 0, 0, nullptr),
            3);
  EXPECT_TRUE(server_->IsFolder("lec"));
  // The folder itself stays, but must be empty.
  EXPECT_EQ(std::distance(fs::directory_iterator(server_->root() + "/lec"), fs::directory_iterator()), 0);

  int code = 9;
  const char* u = server_->user().c_str();
  const char* p = server_->password().c_str();
  server_->WriteFile("f/lec_1_2.png", "d");
  server_->WriteFile("f/lec_1_2.mp3", "d");
  // The indexes 1 and 2 select the files lec_1_2 in folder f, and both extensions present are
  // deleted.
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "f", FALSE, 1, 2, nullptr, server_->port(), u, p, &code), 2);
  EXPECT_EQ(code, 0);
  server_->WriteFile("g/lec_7_8.zip", "d");
  server_->WriteFile("g/lec_9_1.mp4", "d");
  edm_mov_info_s a = Item(7, 8, 0), b = Item(9, 1, 0), none = Item(4, 4, 0);
  // With a list the items in it choose the files, and the two index arguments are left at 0. The
  // count covers the whole list, while code keeps the outcome of the last entry.
  std::vector<edm_mov_info_s*> list{&a, &b, &none};
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "g", FALSE, 0, 0, &list, server_->port(), u, p, &code), 2);
  EXPECT_EQ(code, CURLE_QUOTE_ERROR);  // the last entry had no files
  // TRUE removes the folder itself. That works here because the call before emptied it, and the
  // folder counts as 1.
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "g", TRUE, 0, 0, nullptr, server_->port(), u, p, &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(server_->Exists("g"));
  server_->WriteFile("one.txt", "d");
  // With product index 0 and no list, the path names a single file. Repeating the call finds
  // nothing, so it counts 0 and reports the server's refusal.
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "one.txt", FALSE, 0, 3, nullptr, server_->port(), u, p, &code), 1);
  EXPECT_FALSE(server_->Exists("one.txt"));
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl(url().c_str(), "one.txt", FALSE, 0, 3, nullptr, server_->port(), u, p, &code), 0);
  EXPECT_EQ(code, CURLE_QUOTE_ERROR);
  // An empty server address is refused with -1, not with a curl code.
  EXPECT_EQ(GfxFtpFileDeleteUsingCurl("", "x", FALSE, 0, 0, nullptr, server_->port(), u, p, &code), 0);
  EXPECT_EQ(code, -1);
}

// The run settings hold the FTP user and password enciphered under the
// settings cipher key and the date of mod_date.
void FillFtpSettings(app_run_setting_s& s, const FtpServer& server, const char* key, const SYSTEMTIME& date) {
  // Clearing comes first, since it would wipe the date set next. The copies further down write no
  // terminator and rely on the arrays being zero behind the text.
  GfxClearAppRunSettings(&s, 0);
  s.mod_date = date;
  int n = 0;
  // Only year, month and day enter the cipher; the time parts are passed as 0. The login has to
  // derive the same values from mod_date, so date and ciphertext must be set together.
  char* uid = GfxCipherEncrypt2A(server.user().c_str(), key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0,
                                 FALSE);
  char* pwd = GfxCipherEncrypt2A(server.password().c_str(), key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0,
                                 0, FALSE);
  ASSERT_TRUE(uid && pwd);
  const std::u16string wu = korvath::testing::W(uid), wp = korvath::testing::W(pwd);
  std::copy(wu.begin(), wu.end(), s.ftp_uid);
  std::copy(wp.begin(), wp.end(), s.ftp_pwd);
  std::free(uid);
  std::free(pwd);
  const std::u16string ip = u"127.0.0.1";
  std::copy(ip.begin(), ip.end(), s.ftp_ip);
  s.ftp_port = server.port();
}

TEST_F(FtpClientTest, LoginDeciphersWithTheSettingsKey) {
  const SYSTEMTIME date = korvath::testing::SysTime(2024, 3, 9, 10, 11, 12);
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  // The key is read from the setting, so the test holds whatever the default is.
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  auto settings = std::make_unique<app_run_setting_s>();
  FillFtpSettings(*settings, *server_, key, date);
  int code = 9;
  EXPECT_EQ(GfxFtpLogin(settings.get(), &code, nullptr), 1);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Has(Sent(), "CWD /"));

  // The key is the setting, not a literal: another configured key is used.
  ASSERT_EQ(GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, "0123456789ABCDEF01"), 1);
  // The stored login is still enciphered under the former key, so it cannot be used and the result
  // is code 2. Enciphering it again under the new key makes the next login work.
  EXPECT_EQ(GfxFtpLogin(settings.get(), &code, nullptr), 0);
  EXPECT_EQ(code, 2);
  FillFtpSettings(*settings, *server_, "0123456789ABCDEF01", date);
  // This variant runs on the caller's handle, whereas GfxFtpLogin is given none.
  EXPECT_EQ(GfxFtpLogin2(curl_, settings.get(), &code, nullptr), 1);
  EXPECT_EQ(code, 0);
  // The key is a process-wide setting, so the test value must not stay in force for later tests.
  GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, nullptr);

  settings->mod_date.wDay = 10;  // another key date
  EXPECT_EQ(GfxFtpLogin(settings.get(), &code, nullptr), 0);
  EXPECT_EQ(code, 2);
  // Null settings end with the same code as a login that cannot be deciphered.
  EXPECT_EQ(GfxFtpLogin(nullptr, &code, nullptr), 0);
  EXPECT_EQ(code, 2);
  GfxClearAppRunSettings(settings.get(), 0);
}

TEST_F(FtpClientTest, ServerThatIsDown) {
  // Nothing is expected to listen on this port, so the connection is refused at once instead of
  // timing out.
  const int port = korvath::testing::FreeLoopbackPort();
  EXPECT_EQ(GfxFtpRunSimpleCmd(curl_, 2, 1, "", url().c_str(), nullptr, port, "u", "p", nullptr, nullptr, nullptr),
            CURLE_COULDNT_CONNECT);
  const std::string dir = korvath::testing::MakeTempDir("ftp-down-server");
  korvath::testing::WriteFile(dir + "/r.zip", "data");
  int code = 0;
  // The target has a folder, so the connection already fails while that is being made, and the
  // curl code is passed on. The download below reports the same situation only as -1.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(korvath::testing::Win(dir + "/r.zip").c_str(), (url() + "/a").c_str(), nullptr,
                                      port, "u", "p", &code, 0, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(code, CURLE_COULDNT_CONNECT);
  EXPECT_EQ(GfxFtpDownloadFileUsingCurl(korvath::testing::Win(dir + "/").c_str(), u"ftp://127.0.0.1/a.zip", 1, u"a",
                                        nullptr, port, "u", "p", &code, nullptr, nullptr),
            0);
  EXPECT_EQ(code, -1);
}

TEST_F(FtpClientTest, TlsOfferedRequiredAndRefused) {
  FtpServer& tls = TlsServer();
  ASSERT_TRUE(tls.running());
  // The fixture clears only the plain server, so this one has to be emptied here.
  tls.ClearTree();
  // Sends only the login command and returns the curl result. The server is a parameter, so the
  // same handle serves both of them.
  auto login = [&](FtpServer& s) {
    return GfxFtpRunSimpleCmd(curl_, 2, 1, "", s.HostUrl().c_str(), nullptr, s.port(), s.user().c_str(),
                              s.password().c_str(), nullptr, nullptr, nullptr);
  };
  // An empty authority path stands for the system's authorities, which do not know the test
  // certificate. When TLS is offered but the certificate fails, the client must stop and not go on
  // in the clear, even with required set to 0.
  struct Case {
    const char* what;
    FtpServer* server;
    std::string ca;
    int required;
    int code;
    bool userSent;  // the login went out (never in the clear to a TLS server)
  } cases[] = {
      {"offered, trusted", &tls, Tls().ca_cert_path, 0, CURLE_OK, true},
      {"offered, unknown authority", &tls, Tls().other_ca_cert_path, 0, CURLE_PEER_FAILED_VERIFICATION, false},
      {"offered, system authorities", &tls, "", 0, CURLE_PEER_FAILED_VERIFICATION, false},
      {"required, trusted", &tls, Tls().ca_cert_path, 1, CURLE_OK, true},
      {"not offered", server_, "", 0, CURLE_OK, true},
      {"required, not offered", server_, "", 1, CURLE_USE_SSL_FAILED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GfxHttpSetCaBundlePath(c.ca.c_str());
    GfxFtpSetTlsRequired(c.required);
    EXPECT_EQ(GfxFtpGetTlsRequired(), c.required);
    // The log has to be per case, or a USER line from an earlier login would count for this one.
    c.server->ClearCommands();
    EXPECT_EQ(login(*c.server), c.code);
    // The raw log is needed, because AfterLogin would drop the USER line that is looked for here.
    const std::vector<std::string> all = c.server->Commands();
    EXPECT_EQ(std::any_of(all.begin(), all.end(), [](const std::string& l) { return l.rfind("USER", 0) == 0; }),
              c.userSent);
  }

  // A whole upload and download over TLS.
  GfxHttpSetCaBundlePath(Tls().ca_cert_path.c_str());
  GfxFtpSetTlsRequired(0);
  const std::string dir = korvath::testing::MakeTempDir("ftp-tls-files");
  korvath::testing::WriteFile(dir + "/t.zip", "secret bytes");
  int code = -9;
  // The upload returns the 12 bytes of the text. Its folder does not exist yet, so commands and
  // data both run over TLS.
  EXPECT_EQ(GfxFtpUploadFileUsingCurl(korvath::testing::Win(dir + "/t.zip").c_str(), (tls.HostUrl() + "/sec").c_str(),
                                      nullptr, tls.port(), tls.user().c_str(), tls.password().c_str(), &code, 0, 0,
                                      nullptr, nullptr),
            12);
  EXPECT_EQ(code, 0);
  std::string back;
  ASSERT_TRUE(tls.ReadFile("sec/t.zip", &back));
  EXPECT_EQ(back, "secret bytes");
  // The result 1 is the number passed as third argument, not a byte count; the contents are
  // checked through the file back.zip.
  EXPECT_EQ(GfxFtpDownloadFileUsingCurl(korvath::testing::Win(dir + "/").c_str(), u"ftp://127.0.0.1/sec/t.zip", 1,
                                        u"back", nullptr, tls.port(), tls.user().c_str(), tls.password().c_str(), &code,
                                        nullptr, nullptr),
            1);
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/back.zip"), "secret bytes");
}

}  // namespace
