// The release of distribution packages from the registration dialog: the
// single upload on the UI thread, the expert upload of one signed setup
// package per deployer on the worker, the replies, the upload-state
// broadcasts to the loaded modules, stopping a transfer, the build request.
// The web API is the stand-in; the packages of the expert upload are built
// by Debian's makensis and signed by osslsigncode with a throw-away key.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "event_spin.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/module.h"
#include "platform/ui/app.h"
#include "plugin_add_dlg.h"
#include "plugin_loader.h"
#include "setup_pkg_kit.h"
#include "test_env.h"
#include "test_helpers.h"
#include "text_cipher.h"
#include "vexa_codes.h"
#include "webapi_standin.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MessageBoxes;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::Spin;
using korvath::testing::W;
using korvath::testing::WebApiTest;
using korvath::testing::WriteFile;

const char kAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";

// The upload-state commands as the listening module heard them.
const std::string kStates = "2:20:1:0;2:20:0:0;";

// Keeps the order of the parts and any repeated names, which a lookup by name would hide, so a
// test can compare the whole form as a sequence.
std::vector<std::string> NamesOf(const RecordedRequest& r) {
  std::vector<std::string> names;
  for (const auto& p : r.parts) names.push_back(p.name);
  return names;
}

std::string FieldOr(const RecordedRequest& r, const char* name) { return r.Field(name).value_or("<none>"); }

// A listener on 127.0.0.1 that answers the expert list once and then takes a
// post without reading its body, so the client's transfer stalls mid-way.
class StallingServer {
 public:
  // The port is left at 0 in the address, so the kernel picks a free one at bind and getsockname
  // reads it back for base(). The thread starts last, because Run() uses fd_ and json_, and by
  // then the socket already listens: a client may connect as soon as the constructor returns.
  explicit StallingServer(std::string expertsJson) : json_(std::move(expertsJson)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 4);
    thread_ = std::thread([this] { Run(); });
  }
  // The shutdown makes an accept that is blocked in Run() return with an error, which ends the
  // loop; without it the join could wait forever. The join comes before the walk over held_,
  // because Run() appends to that list. The stalled connections stay open until this last step.
  ~StallingServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (int c : held_) ::close(c);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
  bool post_arrived() const { return post_; }

 private:
  void Run() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char head[4096];
      // One read is enough, since only the first four bytes decide between the list request and
      // the post. A failed read gives -1, which is turned into an empty text instead of being cast
      // to a huge length.
      const ssize_t n = ::recv(c, head, sizeof head, 0);
      const std::string text(head, n > 0 ? static_cast<size_t>(n) : 0);
      if (text.rfind("GET ", 0) == 0) {
        // Each connection serves one request, so the reply announces "Connection: close" along
        // with its exact length, and the client has to connect anew for the post.
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(json_.size()) +
            "\r\nConnection: close\r\n\r\n" + json_;
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(c);
      } else {
        // Set from the server thread and read by the test through post_arrived(), hence the
        // atomic. It is raised after the first bytes of the post, not after the whole body.
        post_ = true;
        // Kept open on purpose: a closed socket would give the client an error at once, while an
        // open one that nobody reads lets its sends block when the buffers are full.
        held_.push_back(c);  // never read again
      }
    }
  }
  std::string json_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false}, post_{false};
  std::vector<int> held_;
  std::thread thread_;
};

class UploadTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("upload");
    program_ = dir_ + "/prog";
    fs::create_directories(program_ + "/PlugIn");
    fs::create_directories(program_ + "/res/mods");
    // The package-building tools put their password file in the temporary
    // folder: one of this test's own.
    const char* tmp = std::getenv("TMPDIR");
    // Kept apart from the value, so that TearDown can tell a variable that was unset from one that
    // was set but empty.
    hadTmp_ = tmp != nullptr;
    if (tmp) oldTmp_ = tmp;
    fs::create_directories(dir_ + "/tmp");
    setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);

    api_url_ = W(api_.url("/api"));
    SetText(&settings_.web_api_url, api_url_);
    settings_.server_script_type = 3;
    SetText(&settings_.app_pkg_name, pkg_name_);
    SetText(&settings_.app_title, title_);
    SetText(&settings_.app_version, version_text_);
    SetText(&settings_.install_dir, install_dir_);
    SetText(&settings_.ftp_release_dir, release_dir_);
    SetText(&settings_.b2b_mode, b2b_);
    SetText(&settings_.biz_key, biz_key_);
    SetText(&settings_.sid, sid_);
    SetText(&settings_.com_name, com_name_);
    SetText(&settings_.app_server, homepage_);
    // This and the next index differ, so a mix-up shows: the single upload must send 11 as "gdp"
    // and 12 as "deployer".
    settings_.g_deployer_idx = 11;
    settings_.distributor_idx = 12;
    settings_.stock_agency = 9;
    settings_.project_idx = 31;
    // One below the package version 5 given to the dialog further down, so an upload passes the
    // version check. Tests that want a refusal raise it to 5, since an equal version is refused
    // too.
    settings_.server_version = 4;
    std::strcpy(settings_.build_text, "b77");
    const char16_t key[] = u"K-1", uid[] = u"api-user";
    // sizeof counts bytes and includes the closing zero: "K-1" is four units, eight bytes.
    std::memcpy(settings_.http_c_api_key, key, sizeof key);
    std::memcpy(settings_.http_c_api_uid, uid, sizeof uid);
    settings_.http_c_api_uidx = 5;
    settings_.http_c_api_token = 6;

    user_.com_idx = 3;
    user_.user_idx = 77;
    // Above the level of 90 that a release needs. Tests of the refusals lower it.
    user_.level = 95;
    LOGIN_INFO_SET_W(user_, login_id, u"dev.kim");

    int code = -1;
    // The module notes its load thread in a static initializer, so loading it here makes the
    // test's thread the reference. A broadcast sent from the worker would then be recorded with
    // ":other-thread" and no longer equal kStates.
    probe_ = loader_.LoadDLL(W(KV_UPLOAD_PROBE).c_str(), &code, nullptr);
    ASSERT_NE(probe_, nullptr);
    const tagMenuPos pos{0, 1, 1, 0, 0};
    ASSERT_EQ(loader_.CreateAllSubModules(probe_, W(KV_UPLOAD_PROBE).c_str(), pos, nullptr, nullptr, 0, nullptr,
                                          nullptr, nullptr, u'|', 0, RECT{}, 0, 0, 0, 0, -1),
              1);
    take_ = reinterpret_cast<int (*)(char*, int)>(::GetProcAddress(probe_, "UploadStateProbeTake"));
    ASSERT_NE(take_, nullptr);
    // Called for its side effect: taking the text also empties it, so nothing heard while the
    // module was set up counts in a test.
    Heard();

    const std::u16string program = W(program_);
    dlg_ = std::make_unique<CPlugInAddDlg>(nullptr, reinterpret_cast<CWnd*>(&loader_), nullptr, nullptr, nullptr,
                                           &settings_, &user_, nullptr, program.c_str(), nullptr, nullptr, 0);
    dlg_->m_nPkgVersion = 5;
    dlg_->m_nMinVersion = 3;
    dlg_->m_strReleaseNotes = u"고침: 인쇄";
  }
  // The dialog goes first, as it was given the loader, and only then are the modules unloaded.
  // take_ points into the listening module, so Heard() must not be called after that. The base
  // class, set up first, is torn down last.
  void TearDown() override {
    dlg_.reset();
    loader_.UnloadAllDLLs();
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    WebApiTest::TearDown();
  }
  // Stores the address of the text, not a copy. That is why the texts are members of the fixture:
  // they have to outlive their use by the dialog, and assigning a longer text to one later could
  // leave the setting pointing at freed memory.
  static void SetText(TCHAR** field, std::u16string& text) { *field = text.data(); }
  // Gives what came since the previous call, because the module clears its record each time. A
  // test that calls it twice therefore checks two separate stretches.
  std::string Heard() {
    char text[1024] = {};
    take_(text, sizeof text);
    return text;
  }
  // A used module row of the menu report: the file in "PlugIn\" or by its
  // path against "res\".
  void AddModuleRow(const std::string& title, const std::string& path, bool used = true) {
    auto* row = new CMyReportRecordBase();
    // The highest column set below is 24, so the row needs 25 items before any of them can be
    // reached. Column 3 carries the check mark, 18 the title and 24 the path.
    for (int i = 0; i < 25; ++i) row->AddItem(new CXTPReportRecordItemText(u""));
    row->GetItem(3)->HasCheckbox(TRUE);
    row->GetItem(3)->SetChecked(used ? TRUE : FALSE);
    row->SetTextValue(18, W(title).c_str());
    row->SetTextValue(24, W(path).c_str());
    dlg_->m_wndMenuReport.GetRecords()->Add(row);
  }
  std::string Package(const std::string& name, const std::string& bytes) {
    const std::string path = WriteFile(dir_ + "/" + name, bytes);
    const std::u16string wide = W(path);
    // The extra unit copies the closing zero along. The narrow path is returned as well, for tests
    // that look for it in a message or pass it on.
    std::memcpy(dlg_->m_szPkgFilePath, wide.c_str(), (wide.size() + 1) * sizeof(TCHAR));
    return path;
  }
  void UploadReplies(const std::string& body) { api_.AddRoute("file/upload_dist_ex", Reply::Ok(body, "text/plain")); }
  // Runs the event loop until the worker has ended (or the time is up).
  bool WaitForWorker(int ms) {
    Spin(ms, [&] { return !dlg_->m_bUploadRunning; });
    // Asked again after the wait, so running out of time gives false rather than looking like a
    // finished worker.
    return !dlg_->m_bUploadRunning;
  }

  std::string dir_, program_, oldTmp_;
  bool hadTmp_ = false;
  std::u16string api_url_, pkg_name_ = u"acme.viewer", title_ = u"Acme 뷰어", version_text_ = u"1.2.3",
                           install_dir_ = u"$PROGRAM_FILES$\\Acme Viewer", release_dir_ = u"rel/acme", b2b_ = u"B2C",
                           biz_key_ = u"BK-1", sid_ = u"acme", com_name_ = u"Acme", homepage_ = u"http://acme.example";
  app_run_setting_s settings_{};
  login_info_s user_{};
  CPluginLoader loader_;
  HINSTANCE probe_ = nullptr;
  int (*take_)(char*, int) = nullptr;
  std::unique_ptr<CPlugInAddDlg> dlg_;
  // Catches the message boxes: shown keeps the text and type of each, and answer is what the
  // dialog gets back. Left alone, the answer lets an upload go ahead; a test sets IDNO to decline.
  MessageBoxes boxes_;
};

TEST_F(UploadTest, SingleUploadSendsTheReleaseFormAndTheFile) {
  AddModuleRow("뷰어", "mods\\Viewer.dll");
  WriteFile(program_ + "/PlugIn/Viewer.dll", "dll");
  // The length is given because the content has a zero as its third byte; built from the literal
  // alone, the string would end after "MZ". All seven bytes must arrive in "upfile".
  const std::string pkg = Package("Viewer.dll", std::string("MZ\0\x01pkg", 7));
  WriteFile(dir_ + "/shot.png", "PNG!");
  const std::u16string img = W(dir_ + "/shot.png");
  std::memcpy(dlg_->m_szUploadImgPath, img.c_str(), (img.size() + 1) * sizeof(TCHAR));
  // The blanks around the code are part of the test: both the "dllid" field and the question must
  // show "viewer.code" without them.
  std::u16string code = u"  viewer.code ";
  std::memcpy(dlg_->m_szPkgCode, code.c_str(), (code.size() + 1) * sizeof(TCHAR));
  dlg_->m_nPkgType = 3;
  dlg_->m_bBetaRelease = TRUE;
  dlg_->m_bAutoLoginReset = TRUE;
  // With the reset switched on, the date itself travels as the value of "auto_login_flag".
  dlg_->m_nAutoLoginResetDate = 20240305;
  UploadReplies("{\"idx\":\"901\",\"grp\":\"4\",\"err\":\"0\"}");

  dlg_->OnBnClickedFtpFileUpload();

  ASSERT_EQ(api_.requests().size(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/file/upload_dist_ex.php");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kAgent);
  // The login fields first, then the release's fields in their order.
  std::vector<std::string> names = NamesOf(r);
  // The login fields come from elsewhere, so only the first of them is checked by position. From
  // "rsp" to the end the list must match exactly: an added, dropped or moved field fails here.
  const auto rsp = std::find(names.begin(), names.end(), "rsp");
  ASSERT_NE(rsp, names.end());
  EXPECT_EQ(names.front(), "co");
  EXPECT_EQ(std::vector<std::string>(rsp, names.end()),
            (std::vector<std::string>{
                "rsp",   "opcmd",  "key",         "v",         "v2",     "pkg_name",        "gdp", "deployer",
                "dllid", "dllver", "dllver2",     "build_num", "minver", "auto_login_flag", "tit", "cts",
                "b2b",   "beta",   "unzip",       "grp",       "mode",   "apptype",         "app", "c_code",
                "dir",   "ofile",  "install_dir", "upfile",    "imgfile"}));
  // Several fields share one source. The dialog's package version 5 appears as "v" and "dllver",
  // the settings' "1.2.3" as "v2" and "dllver2", and the application title as "pkg_name" and
  // "tit". "app" holds the package name from the settings, while "dllid" holds the code typed in
  // the dialog.
  const std::vector<std::pair<const char*, std::string>> expected = {{"uidx", "77"},
                                                                     {"rsp", "xml"},
                                                                     {"opcmd", "trip.release"},
                                                                     {"key", "BK-1"},
                                                                     {"v", "5"},
                                                                     {"v2", "1.2.3"},
                                                                     {"pkg_name", "Acme 뷰어"},
                                                                     {"gdp", "11"},
                                                                     {"deployer", "12"},
                                                                     {"dllid", "viewer.code"},
                                                                     {"dllver", "5"},
                                                                     {"dllver2", "1.2.3"},
                                                                     {"build_num", "b77"},
                                                                     {"minver", "3"},
                                                                     {"auto_login_flag", "20240305"},
                                                                     {"tit", "Acme 뷰어"},
                                                                     {"cts", "고침: 인쇄"},
                                                                     {"b2b", "B2C"},
                                                                     {"beta", "1"},
                                                                     {"unzip", "1"},
                                                                     {"grp", "0"},
                                                                     {"mode", "100"},
                                                                     {"apptype", "3"},
                                                                     {"app", "acme.viewer"},
                                                                     {"c_code", "exe"},
                                                                     {"dir", "rel/acme"},
                                                                     {"ofile", "Viewer.dll"},
                                                                     {"install_dir", "${EXE}"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(FieldOr(r, name), value) << name;
  const auto* file = r.Part("upfile");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->filename, "Viewer.dll");
  EXPECT_EQ(file->content, std::string("MZ\0\x01pkg", 7));
  ASSERT_NE(r.Part("imgfile"), nullptr);
  EXPECT_EQ(r.Part("imgfile")->content, "PNG!");
  EXPECT_EQ(r.Part("imgfile")->filename, "shot.png");

  // The question named the module, the result is one success; the modules
  // heard the run start and end, on the UI thread.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  // The first box is the question and the second the result, so the question is taken by index and
  // the result through Last().
  const std::string question = platform::WideToUtf8(boxes_.shown[0].text);
  EXPECT_NE(question.find("패키지명 : viewer.code (acme.viewer)\n패키지파일 : " + pkg), std::string::npos) << question;
  EXPECT_NE(question.find("서버상 버전 : 4\n신규 로컬버전 : 5\n업데이트 제한버전 : 3 이상"), std::string::npos);
  EXPECT_NE(question.find("--------(모듈 리스트)--------\n1 * 뷰어\n\n총 1 개를 업로드(릴리즈) 할까요?"),
            std::string::npos)
      << question;
  EXPECT_EQ(boxes_.Last(), u"SUCCESS (1 개)");
  EXPECT_EQ(Heard(), kStates);
}

TEST_F(UploadTest, ReleaseNameAndTheModuleListOfTheQuestion) {
  // Found in "PlugIn\" (*), by the path against "res\" (-), not at all, or
  // not used: the count is 5, four are listed.
  for (int i = 1; i <= 4; ++i) {
    WriteFile(program_ + "/PlugIn/m" + std::to_string(i) + ".dll", "x");
    // The file lies directly in "PlugIn\" while the row says "x\m1.dll", so the match there is by
    // file name alone.
    AddModuleRow("M" + std::to_string(i), "x\\m" + std::to_string(i) + ".dll");
  }
  AddModuleRow("Gone", "mods\\gone.dll");
  // Points at m1.dll, which does exist, so nothing but the cleared check mark keeps this row out
  // of the count.
  AddModuleRow("Off", "mods\\m1.dll", false);
  AddModuleRow("Blank", "   ");
  WriteFile(program_ + "/res/mods/r5.dll", "x");
  AddModuleRow("R5", "mods\\r5.dll");
  const struct {
    int type;
    const char16_t* name;
  } cases[] = {{1, u"fw.release"}, {2, u"app.release"}, {3, u"trip.release"}, {4, u"etc.release"}, {9, u"app.release"}};
  // The type selects the release name, and a type outside 1 to 4, here 9, falls back to
  // "app.release". The longest name, "trip.release", takes 13 units with its closing zero and fits
  // the 15 given.
  for (const auto& c : cases) {
    dlg_->m_nPkgType = c.type;
    TCHAR question[4096] = {}, name[15] = {};
    char hex[16] = {};
    int version = -1;
    SYSTEMTIME now{};
    EXPECT_EQ(dlg_->CheckFtpFileUploadCnt(hex, &now, question, &version, name), 5);
    EXPECT_EQ(std::u16string(name), c.name);
    EXPECT_EQ(version, 5);
    const std::u16string q = question;
    // Compared with the end of the text, so a fifth line would fail. M1 to M4 and R5 make the
    // count of 5, but R5 must not be listed, and the "+1" line is not part of what this method
    // writes.
    const std::u16string tail = u"--------(모듈 리스트)--------\n1 * M1\n2 * M2\n3 * M3\n4 * M4";
    EXPECT_TRUE(q.size() > tail.size() && q.compare(q.size() - tail.size(), tail.size(), tail) == 0)
        << platform::WideToUtf8(q);
  }
  // The single upload asks with the plus line; no says no and nothing goes out.
  Package("a.dll", "x");
  boxes_.answer = IDNO;
  dlg_->OnBnClickedFtpFileUpload();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  const std::string asked = platform::WideToUtf8(boxes_.Last());
  // The "+1" is the count less the listed rows, 5 - 4. The click handler adds it together with the
  // closing question.
  EXPECT_NE(asked.find("4 * M4\n-------(+1)---------\n\n5 개를 업로드 할까요?"), std::string::npos) << asked;
  EXPECT_EQ(api_.request_count(), 0u);
  // With sync on, the code and version come from the run settings.
  dlg_->m_bPkgCodeSync = TRUE;
  // Differs from the dialog's own version 5, so the 8 read back below can only have come from the
  // settings.
  settings_.last_version = 8;
  TCHAR question[4096] = {}, name[15] = {};
  int version = 0;
  // The first two outputs are optional: null for the hex text and the time is accepted. The call
  // also writes to the dialog, since the synced package name replaces m_szPkgCode.
  dlg_->CheckFtpFileUploadCnt(nullptr, nullptr, question, &version, name);
  EXPECT_EQ(version, 8);
  EXPECT_EQ(std::u16string(dlg_->m_szPkgCode), pkg_name_);
}

TEST_F(UploadTest, GuardsRefuseBeforeAnythingIsSent) {
  AddModuleRow("뷰어", "Viewer.dll");
  WriteFile(program_ + "/PlugIn/Viewer.dll", "dll");
  Package("Viewer.dll", "pkg");
  UploadReplies("{\"err\":\"0\"}");
  // The server already holds this version (or a newer one).
  settings_.server_version = 5;
  dlg_->OnBnClickedFtpFileUpload();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(
      boxes_.Last(),
      u"이미 서버에 최신파일이 업로드 되어 있습니다.\n------------\n패키지명 : acme.viewer\n현재 버전 : 5 (--> 6)\n"
      u"서버 버전 : 5\n------------\n\n버전을 6 이상으로 수정하고 다시 시도해 주세요");
  EXPECT_EQ(boxes_.shown[0].type & 0xF0u, static_cast<UINT>(MB_ICONERROR));
  // A user below level 90, or one not logged in, may not release.
  settings_.server_version = 4;
  // The first pair is logged in but one level short of 90; the second has level enough but user
  // index 0. Each alone must be refused, by both buttons, which gives two boxes a round.
  for (auto [idx, level] : {std::pair{77, 89}, std::pair{0, 99}}) {
    user_.user_idx = idx;
    user_.level = level;
    boxes_.shown.clear();
    dlg_->OnBnClickedFtpFileUpload();
    dlg_->OnBnClickedFtpFileUploadAll();
    EXPECT_EQ(boxes_.Texts(), (std::vector<std::u16string>{u"권한이 없습니다", u"권한이 없습니다"}));
  }
  EXPECT_EQ(api_.request_count(), 0u);
  // A refusal comes before the start broadcast, so the modules must not hear of a run that never
  // began.
  EXPECT_EQ(Heard(), "");
}

TEST_F(UploadTest, RepliesGiveTheResult) {
  const std::string file = Package("p.dll", "pkg");
  const std::string big(7000, ' ');
  const struct {
    const char* what;
    Reply reply;
    int result, group, index;
  } cases[] = {
      {"success", Reply::Ok("{\"idx\" : \"12\", \"grp\":\"3\", \"err\":\"0\"}"), 0, 3, 12},
      {"server error", Reply::Ok("{\"err\":\"-17\"}"), -17, -5, -5},
      {"no err", Reply::Ok("{\"grp\":\"2\"}"), -1, 2, -5},
      {"name without the pair shape, then the pair", Reply::Ok("\"err\" 9 \"err\":\"7x\""), 7, -5, -5},
      {"empty reply: the status", Reply::Status(503), 503, -5, -5},
      {"a reply over 6000 bytes is read whole", Reply::Ok("{\"note\":\"" + big + "\",\"grp\":\"8\",\"err\":\"0\"}"), 0,
       8, -5},
      {"a reply past 1 MiB is cut and no answer",
       Reply::Ok(std::string(1100000, ' ') + "{\"err\":\"0\"}", "text/plain"), 449, -5, -5},
  };
  char url[256];
  std::snprintf(url, sizeof url, "%s", api_.url("/api/file/upload_dist_ex.php").c_str());
  for (const auto& c : cases) {
    api_.ClearRoutes();
    UploadReplies("");
    api_.AddRoute("upload_dist_ex", c.reply);
    // -5 occurs in none of the replies, so finding it afterwards shows that the output was left
    // untouched. With only "grp":"2" in the reply, the group becomes 2, the index stays -5 and the
    // result is -1 for want of "err".
    int group = -5, index = -5;
    EXPECT_EQ(dlg_->UploadFileByHttp(url, W(file).c_str(), -1, 0, 5, u"app.release", u"n", &group, &index), c.result)
        << c.what;
    EXPECT_EQ(group, c.group) << c.what;
    EXPECT_EQ(index, c.index) << c.what;
  }
  // No server at all: 449.
  EXPECT_EQ(dlg_->UploadFileByHttp("http://127.0.0.1:9/x.php", W(file).c_str(), -1, 0, 5, u"app.release", u"n", nullptr,
                                   nullptr),
            449);
  // A missing package file uploads nothing: no error, no success, and the
  // run is still bracketed by the broadcasts.
  int error = -1, success = -1;
  api_.ClearRequests();
  // Both counters start at -1, so the zeros checked below prove that the call wrote them.
  EXPECT_EQ(dlg_->DoFtpFileUpload(TRUE, 0, nullptr, W(dir_ + "/none.dll").c_str(), FALSE, 5, u"app.release", 1, u"n",
                                  nullptr, nullptr, nullptr, &error, &success),
            0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(success, 0);
  EXPECT_EQ(boxes_.Last(), u"FAILED (ERR : 0 / Count:0 / Success:0)");
  EXPECT_EQ(api_.request_count(), 0u);
  // One pair for the whole test: the direct calls of UploadFileByHttp above broadcast nothing,
  // only DoFtpFileUpload does.
  EXPECT_EQ(Heard(), kStates);
}

// Adds what building and signing a setup package needs: a key, its enciphered password and the
// external tools. Where those tools are not available the tests are skipped, not failed. TearDown
// still runs after such a skip, with cipher_ null, which free accepts.
class ExpertUploadTest : public UploadTest {
 protected:
  void SetUp() override {
    UploadTest::SetUp();
    if (!kit().ready) GTEST_SKIP() << kit().why;
    // The kit's key, its password enciphered in the run settings as the
    // settings keep it.
    key_ = W(kit().pfx);
    settings_.sign_key_name = key_.data();
    // The same date, 5 March 2024, is passed to the encryption below. The two have to stay equal,
    // because the date is part of what the password is enciphered with.
    settings_.mod_date = korvath::testing::SysTime(2024, 3, 5);
    char base[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, base);
    int length = 0;
    // The returned buffer belongs to the fixture, which releases it with free in TearDown; the
    // settings only point at it.
    cipher_ =
        GfxCipherEncrypt2A(korvath::testing::kSetupKitPassword, base, &length, 2024, 3, 5, 0, 0, 0, 0, 0, 0, FALSE);
    settings_.sign_key_file_pwd = cipher_;
    // The tools of the program folder: Debian's makensis, osslsigncode as the
    // signing program.
    fs::create_directories(program_ + "/nsis");
    // The links carry the Windows names at the places in the program folder where the dialog
    // expects its tools, though they lead to programs of the host system.
    fs::create_symlink(kit().makensis, program_ + "/nsis/makensis.exe");
    fs::create_symlink(kit().osslsigncode, program_ + "/signtool.exe");
    AddModuleRow("뷰어", "Viewer.dll");
    WriteFile(program_ + "/PlugIn/Viewer.dll", "dll");
  }
  void TearDown() override {
    std::free(cipher_);
    UploadTest::TearDown();
  }
  static const korvath::testing::SetupKit& kit() { return korvath::testing::SetupKitTools(); }
  std::string Zip(const std::string& name) { return korvath::testing::SetupKitZip(kit().stage, dir_ + "/" + name); }
  void Experts(const std::string& json) { api_.AddRoute("stock/experts", Reply::Ok(json, "application/json")); }
  std::u16string key_;
  char* cipher_ = nullptr;
};

TEST_F(ExpertUploadTest, OneSignedPackagePerFetchedDeployer) {
  const std::string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  const std::u16string wide = W(zip);
  std::memcpy(dlg_->m_szPkgFilePath, wide.c_str(), (wide.size() + 1) * sizeof(TCHAR));
  // Deployers 5 and 7 (and an expert who deploys nothing); user index 0 is
  // nobody's and gets no package.
  Experts(
      "{\"data\":[{\"idx\":\"7\",\"uname\":\"u7\",\"deployer\":\"1\",\"deploy_app_title\":\"App7\"},"
      "{\"idx\":\"3\",\"uname\":\"u3\",\"expert\":\"1\",\"deployer\":\"0\"},"
      "{\"idx\":\"5\",\"uname\":\"u5\",\"nick_name\":\"닉\",\"deployer\":\"1\"}]}");
  // Answered in order, one reply per post. The group 41 from the first reply has to come back in
  // the second post.
  api_.AddSequence("file/upload_dist_ex",
                   {Reply::Ok("{\"grp\":\"41\",\"err\":\"0\"}"), Reply::Ok("{\"grp\":\"42\",\"err\":\"0\"}")});

  dlg_->OnBnClickedFtpFileUploadAll();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(platform::WideToUtf8(boxes_.Last()).find("\n\n총 2 명의 전문가 패키지를 업로드(릴리즈) 할까요?"),
            std::string::npos);
  ASSERT_TRUE(dlg_->m_bUploadRunning);
  // The UI thread stays free while the worker builds and sends.
  ASSERT_TRUE(WaitForWorker(120000));
  // The thread has been joined by the time the flag is down, so the counts and maps read below are
  // final.
  EXPECT_FALSE(dlg_->m_uploadThread.joinable());
  EXPECT_EQ(dlg_->m_nUploadError, 0);
  EXPECT_EQ(dlg_->m_nUploadSuccess, 2);
  EXPECT_TRUE(dlg_->m_pDeployerMap->empty());
  EXPECT_TRUE(dlg_->m_pTitleMap->empty());

  const auto posts = api_.RequestsTo("upload_dist_ex");
  ASSERT_EQ(posts.size(), 2u);
  // Ascending by user index, although the list names 7 before 5.
  const char* deployers[] = {"5", "7"};
  // The first package starts with group 0 and the second goes into the group the server gave for
  // the first, so all packages of one run end up together. The 42 of the last reply is not sent
  // anywhere.
  const char* groups[] = {"0", "41"};
  for (size_t i = 0; i < 2; ++i) {
    const RecordedRequest& r = posts[i];
    // Here both fields carry the deployer's own index, unlike the single upload, which takes 11
    // and 12 from the settings.
    EXPECT_EQ(FieldOr(r, "gdp"), deployers[i]);
    EXPECT_EQ(FieldOr(r, "deployer"), deployers[i]);
    EXPECT_EQ(FieldOr(r, "dllid"), "acme.viewer");
    EXPECT_EQ(FieldOr(r, "grp"), groups[i]);
    EXPECT_EQ(FieldOr(r, "cts"), "고침: 인쇄");
    EXPECT_EQ(FieldOr(r, "opcmd"), "app.release");
    const auto* file = r.Part("upfile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FieldOr(r, "ofile"), file->filename);
    EXPECT_EQ(file->content.substr(0, 2), "MZ");
    // Signed with the kit's key: the password was deciphered for the tool.
    const std::string copy = WriteFile(dir_ + "/sent" + std::to_string(i) + ".exe", file->content);
    // The posted bytes are written to a file first, because the check works on a path. An empty
    // answer would mean no valid signature was found.
    EXPECT_FALSE(korvath::testing::SetupKitVerify(copy).empty());
  }
  EXPECT_EQ(Heard(), kStates);
  EXPECT_EQ(dlg_->GetUploadProgressPos(IDC_ADD_PROGRESS_STEP), 100);
  EXPECT_EQ(dlg_->GetUploadProgressPos(IDC_ADD_PROGRESS_ALL), 100);
  const std::string status = platform::WideToUtf8(dlg_->GetUploadStatusText().GetString());
  EXPECT_EQ(status.rfind("완료[1/0] 100.0%(2/2) T:", 0), 0u) << status;
  // The last status still names the deployer handled last, by index and user name.
  EXPECT_NE(status.find("(7/u7)"), std::string::npos) << status;
}

TEST_F(ExpertUploadTest, AnExePackageGoesOnceAndNoDeployersMeansNoRun) {
  Package("Viewer.exe", "MZ-exe");
  Experts(
      "{\"data\":[{\"idx\":\"5\",\"uname\":\"u5\",\"deployer\":\"1\"},"
      "{\"idx\":\"7\",\"uname\":\"u7\",\"deployer\":\"1\"}]}");
  UploadReplies("{\"err\":\"0\"}");
  dlg_->OnBnClickedFtpFileUploadAll();
  ASSERT_TRUE(WaitForWorker(30000));
  const auto posts = api_.RequestsTo("upload_dist_ex");
  ASSERT_EQ(posts.size(), 1u);
  // An .exe is sent as it is, so there is nothing to build per deployer: two deployers give one
  // post, under the settings' deployer 11 and not 5 or 7.
  EXPECT_EQ(FieldOr(posts[0], "gdp"), "11");
  EXPECT_EQ(posts[0].Part("upfile")->content, "MZ-exe");
  EXPECT_EQ(dlg_->m_nUploadSuccess, 1);
  EXPECT_EQ(Heard(), kStates);

  // An empty deployer list, or deployers with the server at this version
  // already: no worker, the error text, nothing sent.
  const struct {
    const char* experts;
    int serverVersion;
    const char16_t* text;
  } refused[] = {
      {"{\"data\":[]}", 4,
       u"전문가(0)가 없거나, 이미 서버에 최신파일이 업로드 되어 있습니다.\n------------\n패키지명 : acme.viewer\n현재 "
       u"버전 "
       u": 5 (--> 5)\n서버 버전 : 4\n------------\n\n버전을 5 이상으로 수정하고 다시 시도해 주세요"},
      {"{\"data\":[{\"idx\":\"5\",\"uname\":\"u5\",\"deployer\":\"1\"}]}", 5,
       u"전문가(1)가 없거나, 이미 서버에 최신파일이 업로드 되어 있습니다.\n------------\n패키지명 : acme.viewer\n현재 "
       u"버전 "
       u": 5 (--> 6)\n서버 버전 : 5\n------------\n\n버전을 6 이상으로 수정하고 다시 시도해 주세요"},
  };
  // The version asked for is the server's plus one: 4 gives "--> 5" and 5 gives "--> 6". The first
  // case is refused for the empty list alone, as its version 5 would be new enough; the second has
  // a deployer but no newer version.
  for (const auto& c : refused) {
    api_.ClearRequests();
    api_.ClearRoutes();
    Experts(c.experts);
    settings_.server_version = c.serverVersion;
    boxes_.shown.clear();
    dlg_->OnBnClickedFtpFileUploadAll();
    EXPECT_FALSE(dlg_->m_bUploadRunning);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.Last(), c.text);
    EXPECT_EQ(boxes_.shown[0].type & 0xF0u, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(api_.RequestsTo("upload_dist_ex").size(), 0u);
  }
  // The record was emptied by the check after the first run, so this covers just the refused
  // clicks.
  EXPECT_EQ(Heard(), "");
}

TEST_F(UploadTest, StopDuringATransferEndsTheWorker) {
  // A package large enough to fill the socket buffers of a server that
  // stops reading.
  const std::string pkg = dir_ + "/Big.exe";
  {
    std::FILE* f = std::fopen(pkg.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(1 << 20, 'b');
    // Writes 48 blocks of 1 MiB, 48 MiB in all.
    for (int i = 0; i < 48; ++i) std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
  }
  const std::u16string wide = W(pkg);
  std::memcpy(dlg_->m_szPkgFilePath, wide.c_str(), (wide.size() + 1) * sizeof(TCHAR));
  AddModuleRow("뷰어", "Viewer.dll");
  WriteFile(program_ + "/PlugIn/Viewer.dll", "dll");
  StallingServer server("{\"data\":[{\"idx\":\"5\",\"uname\":\"u5\",\"deployer\":\"1\"}]}");
  std::u16string base = W(server.base());
  // The dialog exists already but reads the address through its settings pointer, so this sends
  // both the list request and the post to the stalling server.
  settings_.web_api_url = base.data();

  dlg_->OnBnClickedFtpFileUploadAll();
  ASSERT_TRUE(dlg_->m_bUploadRunning);
  // The transfer has begun and stalls: progress reached the dialog.
  Spin(20000, [&] { return dlg_->GetUploadStatusText().GetString()[0] != 0; });
  ASSERT_TRUE(server.post_arrived());
  const std::string status = platform::WideToUtf8(dlg_->GetUploadStatusText().GetString());
  // The text begins with this word during a transfer, whereas a finished run begins with "완료".
  EXPECT_EQ(status.rfind("업로드(", 0), 0u) << status;
  EXPECT_TRUE(dlg_->m_bUploadRunning);
  // The button asks, then stops it; the worker ends within a few seconds.
  boxes_.shown.clear();
  const auto t0 = std::chrono::steady_clock::now();
  // The same handler that starts a run offers to stop it while m_bUploadRunning is set, so no
  // second worker is started.
  dlg_->OnBnClickedFtpFileUploadAll();
  ASSERT_EQ(boxes_.Texts(), (std::vector<std::u16string>{u"Stop Upload files?\n\nStop?"}));
  // Waits up to ten seconds although five are allowed, so a slow stop is reported by the time
  // check below and not as a worker that never ended.
  ASSERT_TRUE(WaitForWorker(10000));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_FALSE(dlg_->m_uploadThread.joinable());
  EXPECT_EQ(dlg_->m_nUploadSuccess, 0);
  // A stopped transfer has neither a reply nor a status and so ends with 449, as with no server at
  // all. The member holds the result code, not a number of failures.
  EXPECT_EQ(dlg_->m_nUploadError, 449);
  // The closing broadcast must come after a stop too, or the modules would go on believing that an
  // upload is running.
  EXPECT_EQ(Heard(), kStates);
}

TEST_F(UploadTest, BuildRequest) {
  api_.AddRoute("prj/build_ex", Reply::Ok("<data add_cnt=\"1\"><error num=\"0\"/></data>"));
  // The lowest level that may ask for a build, far below the 90 a release needs; level 1 is tried
  // at the end.
  user_.level = 2;
  EXPECT_EQ(dlg_->RequestServerSrcBuild(), 1);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/prj/build_ex.php");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kAgent);
  // Only "prj2" comes from the fixture, as the project index 31 in the settings.
  const std::vector<std::pair<const char*, const char*>> fields = {{"op", "1"},
                                                                   {"prj2", "31"},
                                                                   {"rsp", "xml"},
                                                                   {"m", "DU-RuzuvEvir"},
                                                                   {"sln", "PlugIn\\AllPlugIns.sln"},
                                                                   {"tg", "Unicode Release|Win32"},
                                                                   {"tit", "DU-RuzuvEvir"}};
  for (const auto& [name, value] : fields) EXPECT_EQ(FieldOr(r, name), value) << name;
  // Below level 2: nothing is asked.
  user_.level = 1;
  EXPECT_EQ(dlg_->RequestServerSrcBuild(), 0);
  // Still the one request from before, so the refusal happened without contacting the server.
  EXPECT_EQ(api_.request_count(), 1u);
}

}  // namespace
