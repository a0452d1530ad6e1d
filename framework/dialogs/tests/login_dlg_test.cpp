// The login dialog under the offscreen platform: typed texts, clicked
// buttons, the host's check and the dialog's own check against the web-API
// stand-in, the id-suffix list in WIN.INI, and the paste of login information.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "login_dlg.h"
#include "login_settings.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/ini_profile.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"
#include "window_helpers.h"

using namespace korvath::testing;
namespace fs = std::filesystem;

namespace {

std::u16string U(const std::string& s) { return platform::Utf8ToWide(s); }
// A path as the file dialog hands it to the system's code ('\\' separators).
std::u16string SystemForm(const std::string& s) {
  std::u16string t = U(s);
  // The replacement runs over a copy, so "/tmp/a.txt" becomes "\tmp\a.txt" and the caller's path
  // keeps its slashes.
  for (char16_t& c : t)
    if (c == u'/') c = u'\\';
  return t;
}

// What the host's callbacks saw.
struct Host {
  // One recorded call. The texts are copies, so they can still be compared after the dialog has
  // emptied its password edits.
  struct Check {
    std::u16string company, id, pwd, sub, file;
    int first, flags, agency, type, autoBit, one;
  };
  // Grows by one for each check and is not emptied here; a test that loops over rows clears it
  // first so that a count of 1 means this row's login.
  std::vector<Check> checks;
  // Returned to the dialog as it stands. The tests expect 1 to accept the login and hide the
  // dialog, 2 to keep it open silently, and other values to count as a failure.
  int result = 1;
  // Reaches the dialog only with a result other than 1 and 2; for those two UserCheck leaves *code
  // untouched.
  int code = 0;
  struct Noti {
    void* context;
    UINT code;
    int success, cancel;
    std::u16string text;
  };
  std::vector<Noti> notis;

  // Matches the dialog's check callback. The context is the Host given at registration. A null
  // text is recorded as an empty one, so the records cannot tell the two apart.
  static int UserCheck(void* ctx, int first, LPCTSTR company, LPCTSTR id, LPCTSTR pwd, LPCTSTR sub, int flags,
                       int agency, int type, int autoBit, BYTE one, LPCTSTR file, int* code) {
    auto* h = static_cast<Host*>(ctx);
    h->checks.push_back({company ? company : u"", id ? id : u"", pwd ? pwd : u"", sub ? sub : u"",
                         file ? file : u"", first, flags, agency, type, autoBit, one});
    if (h->result != 1 && h->result != 2) *code = h->code;
    return h->result;
  }
  // The dialog takes its context as a CWnd*, but WithHost passes the Host in that slot. The
  // pointer is only cast back here and is not a window.
  static int LoginNoti(void* ctx, UINT code, int success, int cancel, LPCTSTR text, LPCTSTR, char**, int*) {
    static_cast<Host*>(ctx)->notis.push_back({ctx, code, success, cancel, text ? text : u""});
    return 0;
  }
};

// Keyword lookup that answers "[key]" (and "[key:arg]" with an argument).
int Keyword(void*, LPCTSTR key, LPCTSTR, LPCTSTR, LPCTSTR arg, int, int, TCHAR* out, long*) {
  // The argument goes in after a colon: the key "login.id.invalid.char.fmt" with the argument " m"
  // gives "[login.id.invalid.char.fmt: m]". The answer thus shows both which key was asked and
  // what was passed along.
  std::u16string t = u"[" + std::u16string(key) + (arg ? u":" + std::u16string(arg) : u"") + u"]";
  // This one key answers with a real format, because the dialog fills in the code and the guide
  // text. The %n is there to show that a conversion other than %d and %s is left alone.
  if (std::u16string(key) == u"login.failed.fmt") t = u"실패(%d)%s%n";
  // The + 1 takes the terminating null along.
  std::memcpy(out, t.c_str(), (t.size() + 1) * sizeof(TCHAR));
  return 0;
}

class LoginDlgTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    // Widgets need the application object, so this comes before the dialog is made.
    platform::ui::EnsureApplication();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    dir_ = fs::temp_directory_path() / ("login_dlg_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "res");
    GfxClearAppRunSettings(&settings_, 0);
    // HeapText gives memory that std::free accepts; OwnCheckFailuresShowTheirCodes releases a
    // settings text that way before replacing it.
    settings_.sid = HeapText(u"acme");
    settings_.owner = HeapText(u"grp-7");
    settings_.stock_agency = 6;
    // The dialog goes on using settings_ through this pointer: tests change the settings after
    // this line and expect the login to see it. settings_ must therefore outlive dlg_.
    dlg_ = std::make_unique<CLoginDlg>(nullptr, nullptr, &settings_, ExeDir().c_str());
    dlg_->ResetUIButtonPositions();
    // The dialog's own check stores the user index here, in login[1].
    dlg_->SetLoginInfo(&dual_);
  }
  void TearDown() override {
    // The dialog goes first, while the join window and the settings it was given still exist.
    dlg_.reset();
    join_.reset();
    GfxClearAppRunSettings(&settings_, 0);
    // A test's hook may capture that test's locals by reference, so it must not stay installed for
    // the next test.
    platform::ui::SetFileDialogTestHook(nullptr);
    // With an error code remove_all reports a failure instead of throwing, so the base class's
    // TearDown still runs.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    WebApiTest::TearDown();
  }
  // The trailing slash is part of the path handed to the dialog; with it "res/login_bg.png" can be
  // appended directly.
  std::u16string ExeDir() const { return U(dir_.string() + "/"); }
  // ASSERT_TRUE returns from this helper alone. If Create fails, the test is marked failed but its
  // body goes on without a shown dialog. The last argument of Show is FALSE, so no modal loop runs
  // and the call returns at once.
  void CreateAndShow() {
    ASSERT_TRUE(dlg_->Create(nullptr));
    dlg_->Show(TRUE, nullptr, FALSE);
  }
  // Installs both callbacks on the current dialog, so it must be called again after dlg_ is
  // replaced. The final 0 leaves the notification code to the dialog: the tests then see 1 for a
  // cancel and 2 for a login.
  void WithHost(int result, int code = 0) {
    host_.result = result;
    host_.code = code;
    dlg_->SetUserCheckCallback(&host_, &Host::UserCheck);
    dlg_->SetLoginNotiCallback(reinterpret_cast<CWnd*>(&host_), &Host::LoginNoti, 0);
  }
  // Looks the control up at every call, so it needs a created window but holds no pointer that
  // could outlive it.
  QWidget* W(UINT id) { return platform::ui::WidgetOf(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id))); }
  // Empties the edit through the window call, then sends real key events, so length limits and
  // focus changes act as they do for a user. An empty text just clears the edit.
  void Type(UINT id, const std::u16string& text) {
    ::SetDlgItemText(dlg_->m_hWnd, static_cast<int>(id), u"");
    if (!text.empty()) QTest::keyClicks(W(id), QString::fromStdU16String(text));
  }
  void Click(UINT id) { QTest::mouseClick(W(id), Qt::LeftButton); }
  // Types both texts anew on every call, which repeated logins need because the dialog empties the
  // password after a check. Other inputs, such as the sub password, must be set before, since the
  // click starts the login.
  void Login(const std::u16string& id, const std::u16string& pwd) {
    Type(IDC_LOGIN_EDIT_ID, id);
    Type(IDC_LOGIN_EDIT_PWD, pwd);
    Click(IDC_LOGIN_BTN_LOGIN);
  }
  std::u16string Text(UINT id) { return dlg_->GetDlgItemText(static_cast<int>(id)); }
  // Asks the dialog's window for its focus widget, which Qt keeps even while the window is not the
  // active one. The test thus does not depend on window activation.
  bool Focused(UINT id) { return platform::ui::WidgetOf(dlg_->m_hWnd)->window()->focusWidget() == W(id); }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    // Binary mode keeps the bytes as given. The stream is a temporary, so the file is flushed and
    // closed at the end of this statement, before the dialog reads it.
    std::ofstream(p, std::ios::binary) << bytes;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    return p.string();
  }
  static std::u16string WinIniSuffixes() {
    TCHAR buf[256] = {};
    GetProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, u"<none>", buf, 256);
    return buf;
  }

  fs::path dir_;
  // Declared before dlg_, as are the host and the join window: members are destroyed in reverse
  // order, so the dialog goes before the objects it points to.
  app_run_setting_s settings_{};
  dual_login_s dual_{};
  Host host_;
  std::unique_ptr<CWnd> join_;
  std::unique_ptr<CLoginDlg> dlg_;
};

// ---- the login step's checks -----------------------------------------------------------------

TEST_F(LoginDlgTest, InputChecksStopBeforeTheHostAndNameTheBounds) {
  // The ids need 2 characters and the passwords 3. The maximum appears in the message unless it is
  // 0, which sets no upper bound: {0, 8} gives "(2~)", and with pwdMax 0 a 20-character password
  // passes. An invalid id is reported from its first bad character on, so "kim!x" names "!x".
  // Spaces are trimmed at the ends but refused inside, as in "k m".
  struct Row {
    int idMax, pwdMax;
    const char16_t* id;
    const char16_t* pwd;
    bool keywords;
    const char16_t* box;  // null: passes to the host
    UINT focus;
  } rows[] = {
      {20, 8, u"a", u"pw123", false, u"Login ID length is (2~20)", IDC_LOGIN_EDIT_ID},
      {20, 8, u"ab", u"pw123", false, nullptr, 0},
      // The id is held to the id maximum, not the password's.
      {30, 8, u"abcdefghijk", u"pw123", false, nullptr, 0},
      {10, 8, u"", u"pw123", false, u"Login ID length is (2~10)", IDC_LOGIN_EDIT_ID},
      {0, 8, u"a", u"pw123", false, u"Login ID length is (2~)", IDC_LOGIN_EDIT_ID},
      {20, 8, u"kim", u"pw", false, u"Login Password length is (3~8)", IDC_LOGIN_EDIT_PWD},
      {20, 0, u"kim", u"a-very-long-password", false, nullptr, 0},
      {20, 8, u"  kim  ", u"pw123", false, nullptr, 0},  // trimmed
      {20, 8, u"kim!x", u"pw123", false, u"Invalid Login ID or address (Invalid = !x)", IDC_LOGIN_EDIT_ID},
      {20, 8, u"a", u"pw123", true, u"[login.id.length.error]", IDC_LOGIN_EDIT_ID},
      {20, 8, u"kim", u"pw", true, u"[login.pwd.length.error]", IDC_LOGIN_EDIT_PWD},
      {20, 8, u"k m", u"pw123", true, u"[login.id.invalid.char.fmt: m]", IDC_LOGIN_EDIT_ID},
  };
  // Result 2 leaves the dialog open, so a single window serves all the rows.
  WithHost(2);
  CreateAndShow();
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.id) + "|" + platform::WideToUtf8(r.pwd));
    dlg_->SetMaxLength(r.idMax, r.pwdMax, 20);
    // A null callback brings back the built-in English texts, so a keyword row does not affect the
    // row after it.
    dlg_->SetKeywordCheckCallback(nullptr, r.keywords ? &Keyword : nullptr);
    host_.checks.clear();
    MessageBoxes boxes;
    Login(r.id, r.pwd);
    if (r.box) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, r.box);
      EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
      // Refused input must not reach the host, and the focus goes to the edit that has to be
      // corrected.
      EXPECT_TRUE(host_.checks.empty());
      EXPECT_TRUE(Focused(r.focus));
    } else {
      EXPECT_TRUE(boxes.shown.empty());
      ASSERT_EQ(host_.checks.size(), 1u);
      CString trimmed(r.id);
      // The expected id is trimmed here too: "  kim  " must arrive as "kim".
      trimmed.Trim();
      EXPECT_EQ(host_.checks[0].id, trimmed.GetString());
    }
  }
}

// ---- the host's check ------------------------------------------------------------------------

TEST_F(LoginDlgTest, HostResultsOneTwoAndOther) {
  // Result 1 hides the dialog and notifies; 2 does neither and shows no box; 5 and 3 show a box
  // with the host's code, positive or negative, and keep the dialog open. Only the accepted login
  // is notified.
  struct Row {
    int result, code;
    const char16_t* box;
    bool open, notified;
  } rows[] = {
      {1, 0, nullptr, false, true},
      {2, 0, nullptr, true, false},
      {5, 77, u"Login Failed(77) see the guide", true, false},
      {3, -4, u"Login Failed(-4) see the guide", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.result);
    // Each row starts from a fresh dialog, since result 1 has hidden the last one. The new object
    // is built before the assignment destroys the old one, so both exist for a moment.
    dlg_ = std::make_unique<CLoginDlg>(nullptr, nullptr, &settings_, ExeDir().c_str());
    dlg_->ResetUIButtonPositions();
    WithHost(r.result, r.code);
    dlg_->SetLoginGuideMsg(u" see the guide");
    CreateAndShow();
    dlg_->SetAgencyNames(u"4:Agency four;6:Agency six", TRUE, FALSE);
    // The star marks the entry to preselect. "@b.kr" is the second entry, so the flags below carry
    // 0x200, and the selected server is read back without star and label.
    dlg_->SetLoginIdSuffixes(u"@a.kr:A;*@b.kr:B", TRUE);
    dlg_->SetAutoLoginState(TRUE);
    // host_ outlives the dialogs of the loop, so the records of the last row are dropped before
    // this login.
    host_.checks.clear();
    host_.notis.clear();
    MessageBoxes boxes;
    Type(IDC_LOGIN_EDIT_SUB_PWD, u"sub-1");
    Login(u"kim", u"pw123");
    ASSERT_EQ(host_.checks.size(), 1u);
    const Host::Check& c = host_.checks[0];
    EXPECT_EQ(c.first, 0);
    EXPECT_EQ(c.company, u"acme");
    EXPECT_EQ(c.pwd, u"pw123");
    EXPECT_EQ(c.sub, u"sub-1");
    // Adds up to 0x298. The auto-login bit also arrives by itself in autoBit.
    EXPECT_EQ(c.flags, 0x18 | 0x80 | 0x200);  // auto login, server entry 2
    EXPECT_EQ(c.agency, 6);
    EXPECT_EQ(c.autoBit, 0x80);
    EXPECT_EQ(c.one, 1);
    EXPECT_EQ(std::u16string(dlg_->GetSelectedServer().GetString()), u"@b.kr");
    // The passwords never outlive the check.
    EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"");
    EXPECT_EQ(Text(IDC_LOGIN_EDIT_SUB_PWD), u"");
    EXPECT_EQ(::IsWindowVisible(dlg_->m_hWnd) != FALSE, r.open);
    if (r.box) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, r.box);
      EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
      EXPECT_EQ(dlg_->GetLastResultCode(), r.code);
      // After a refusal the password has to be typed again, and the focus already stands there.
      EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_PWD));
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    if (r.notified) {
      ASSERT_EQ(host_.notis.size(), 1u);
      EXPECT_EQ(host_.notis[0].context, &host_);
      EXPECT_EQ(host_.notis[0].code, 2u);
      EXPECT_EQ(host_.notis[0].success, LOGIN_NOTI_LOGINED);
      EXPECT_EQ(host_.notis[0].cancel, 0);
      EXPECT_EQ(host_.notis[0].text, u"LOGINED");
    } else {
      EXPECT_TRUE(host_.notis.empty());
    }
  }
}

TEST_F(LoginDlgTest, EnterLogsInAndAFailureTextComesFromTheKeywordFormat) {
  // A result of 4 is neither 1 nor 2, so the code 12 is passed on and the login counts as failed.
  WithHost(4, 12);
  dlg_->SetKeywordCheckCallback(nullptr, &Keyword);
  dlg_->SetLoginGuideMsg(u"!");
  CreateAndShow();
  MessageBoxes boxes;
  Type(IDC_LOGIN_EDIT_ID, u"kim");
  Type(IDC_LOGIN_EDIT_PWD, u"pw123");
  // Return in the password edit must start the same check as the login button, and exactly once.
  QTest::keyClick(W(IDC_LOGIN_EDIT_PWD), Qt::Key_Return);
  ASSERT_EQ(host_.checks.size(), 1u);
  // Only %d and %s are filled; any other conversion stays as written.
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"실패(12)!%n"});
}

TEST_F(LoginDlgTest, ExitAndCloseSendTheCancelNotificationAndSaveTheFlags) {
  WithHost(1);
  CreateAndShow();
  dlg_->SetLoginId(u"kim");
  dlg_->SetLoginPwd(u"pw123");
  QTest::mouseClick(W(IDC_LOGIN_CHECK_AUTO), Qt::LeftButton);
  // The box starts from the state saved in the profile, so the click may tick it or clear it. The
  // test reads the outcome and compares the saved values with that.
  const BOOL ticked = dlg_->m_chkAutoLogin.GetCheck() == BST_CHECKED;
  Click(IDC_LOGIN_BTN_EXIT);
  ASSERT_EQ(host_.notis.size(), 1u);
  EXPECT_EQ(host_.notis[0].code, 1u);
  EXPECT_EQ(host_.notis[0].cancel, LOGIN_NOTI_CANCELLED);
  EXPECT_EQ(host_.notis[0].text, u"CANCELLED");
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
  // Leaving by the exit button empties the id, both the stored text and the edit.
  EXPECT_EQ(std::u16string(dlg_->GetLoginId().GetString()), u"");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"");
  // The default -1 differs from both 0 and 1, so a value that was not saved fails here.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"Auto Login", -1), ticked ? 1u : 0u);
  // 9 is neither of the two expected values, so a call that does not fill the variable is noticed.
  BYTE autoLogin = 9;
  GfxReadAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, nullptr, nullptr, nullptr, &autoLogin, nullptr, nullptr);
  EXPECT_EQ(autoLogin, ticked ? 1 : 0);

  // The window's close keeps the texts; the notification code is the host's.
  dlg_->SetLoginNotiCallback(reinterpret_cast<CWnd*>(&host_), &Host::LoginNoti, 0x8000);
  dlg_->Show(TRUE, nullptr, FALSE);
  dlg_->SetLoginId(u"lee");
  // SendMessage returns after the message is handled, so the notification is already recorded. The
  // close hides the window without destroying it, which is why the id edit can still be read
  // below.
  dlg_->SendMessage(WM_CLOSE);
  ASSERT_EQ(host_.notis.size(), 2u);
  EXPECT_EQ(host_.notis[1].code, 0x8000u);
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"lee");
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
}

// ---- the own check ---------------------------------------------------------------------------

TEST_F(LoginDlgTest, OwnCheckAgainstTheWebApiAndTheSuffixListInWinIni) {
  // No check callback is set in this test, so the login goes to this address. With script type 3
  // the route "member/id_check" is requested as "/api/member/id_check.php".
  settings_.web_api_url = HeapText(U(api_.base_url() + "/api"));
  settings_.server_script_type = 3;
  settings_.id_suffix = HeapText(u"@a.kr;");
  api_.AddRoute("member/id_check", Reply::Ok("{\"err\": 0, \"data\": 1, \"uidx\": 321, \"uid\": \"kim@mail.test\"}",
                                             "application/json"));
  dlg_->SetLoginNotiCallback(reinterpret_cast<CWnd*>(&host_), &Host::LoginNoti, 0);
  CreateAndShow();
  // The id has 13 characters, so the id limit has to leave room for it.
  dlg_->SetMaxLength(30, 30, 0);
  MessageBoxes boxes;
  Login(u"kim@mail.test", u"pw123");
  EXPECT_TRUE(boxes.shown.empty());
  // The uidx of the reply lands in login[1]; login[0] must stay as it was.
  EXPECT_EQ(uint32_t{dual_.login[1].user_idx}, 321u);
  EXPECT_EQ(uint32_t{dual_.login[0].user_idx}, 0u);
  ASSERT_EQ(host_.notis.size(), 1u);
  EXPECT_EQ(host_.notis[0].text, u"LOGINED");
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/member/id_check.php");
  EXPECT_EQ(r.Field("uid").value_or(""), "kim@mail.test");
  EXPECT_EQ(r.Field("pwd").value_or(""), "pw123");
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  // This field and the next two come from the settings made in SetUp: sid, owner and stock_agency.
  // value_or turns a missing field into an empty text, which fails the comparison.
  EXPECT_EQ(r.Field("coid").value_or(""), "acme");
  EXPECT_EQ(r.Field("cid").value_or(""), "grp-7");
  EXPECT_EQ(r.Field("agc").value_or(""), "6");
  EXPECT_EQ(r.Field("ut").value_or(""), "24");
  EXPECT_EQ(r.Field("tkup").value_or(""), "1");
  // The part of the id from "@" on was not in the list, so it is appended with the star, and the
  // same text goes to WIN.INI.
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"@a.kr;*@mail.test;");
  EXPECT_EQ(WinIniSuffixes(), u"@a.kr;*@mail.test;");

  // The same id again: the list is as it was and nothing is written.
  WriteProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, nullptr);
  // The accepted login has hidden the dialog, so it is shown again.
  dlg_->Show(TRUE, nullptr, FALSE);
  Login(u"kim@mail.test", u"pw123");
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"@a.kr;*@mail.test;");
  EXPECT_EQ(WinIniSuffixes(), u"<none>");
}

TEST_F(LoginDlgTest, OwnCheckFailuresShowTheirCodes) {
  // Code 9 comes without any request when no address is set. Code 14 is the err value of the
  // reply. A 404 gives -4 even though its body carries a uidx.
  struct Row {
    bool url;
    const char* reply;
    int status;
    const char16_t* box;
  } rows[] = {
      {false, nullptr, 0, u"Login Failed(9)"},
      {true, "{\"err\": 14, \"data\": 1}", 200, u"Login Failed(14)"},
      {true, "{\"data\": 1, \"uidx\": 3}", 404, u"Login Failed(-4)"},
  };
  CreateAndShow();
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.box));
    // The field owns its text, so the old one is released before the new one is set. free accepts
    // the null that the first row leaves behind.
    std::free(settings_.web_api_url);
    settings_.web_api_url = r.url ? HeapText(U(api_.base_url() + "/api")) : nullptr;
    settings_.server_script_type = 3;
    // Routes and requests are cleared for each row, so the reply and the request count belong to
    // this login alone.
    api_.ClearRoutes();
    api_.ClearRequests();
    if (r.reply)
      api_.AddRoute("member/id_check",
                    r.status == 200 ? Reply::Ok(r.reply, "application/json") : Reply::Status(r.status, r.reply));
    MessageBoxes boxes;
    Login(u"kim", u"pw123");
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{r.box});
    EXPECT_EQ(api_.request_count(), r.url ? 1u : 0u);
    EXPECT_TRUE(::IsWindowVisible(dlg_->m_hWnd));
    // A failed login stores no user index; the 3 in the 404 body is ignored.
    EXPECT_EQ(uint32_t{dual_.login[1].user_idx}, 0u);
  }
}

TEST(LoginIdSuffixes, MarkedOrAddedAndWrittenWhenChanged) {
  // The suffix starts at the "@" of the id, and an id without one changes nothing. A listed suffix
  // gets the star and the others lose it; the match ignores case and keeps the listed spelling and
  // label. A new one is appended, with a ";" added if the list lacks it. Example of the length
  // limit: "@first.kr;@second.kr;" has 21 characters and "*@third.kr;" 11, together 32, so the
  // first entry is replaced.
  struct Row {
    const char16_t* list;
    const char16_t* id;
    const char16_t* expected;
    // Both the return value and whether WIN.INI is written.
    int changed;
  } rows[] = {
      {u"@a.kr;", u"kim@b.kr", u"@a.kr;*@b.kr;", 1},
      {u"*@a.kr;@b.kr;", u"kim@b.kr", u"@a.kr;*@b.kr;", 1},
      {u"@a.kr;*@b.kr;", u"kim@b.kr", u"@a.kr;*@b.kr;", 0},
      {u"@a.kr;", u"kim", u"@a.kr;", 0},
      // A suffix inside a longer one is no entry of the list.
      {u"@b.kr.net;", u"kim@b.kr", u"@b.kr.net;*@b.kr;", 1},
      // Past 24 characters the new entry takes the first one's place.
      {u"@first.kr;@second.kr;", u"kim@third.kr", u"*@third.kr;@second.kr;", 1},
      {u"@one-long-suffix.example", u"kim@b.kr", u"*@b.kr;", 1},
      {u"@a.kr", u"kim@b.kr", u"@a.kr;*@b.kr;", 1},
      {u"@A.KR:Mail A;", u"lee@a.kr", u"*@A.KR:Mail A;", 1},
  };
  // The system profile lives beside the registry store, which a program has made by now.
  fs::create_directories(fs::path(platform::SystemProfileFile()).parent_path());
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.list) + " / " + platform::WideToUtf8(r.id));
    // A null value deletes the key, so what is read back after the call was written by this row.
    WriteProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, nullptr);
    app_run_setting_s s{};
    s.id_suffix = HeapText(r.list);
    EXPECT_EQ(GfxUpdateLoginIdSuffixes(&s, r.id), r.changed);
    // Read through the field, not through the pointer stored before the call, because the update
    // may have put another text there. The free at the end of the loop uses the field for the same
    // reason.
    EXPECT_EQ(std::u16string(s.id_suffix), r.expected);
    TCHAR buf[128] = {};
    GetProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, u"<none>", buf, 128);
    EXPECT_EQ(std::u16string(buf), r.changed ? std::u16string(r.expected) : u"<none>");
    std::free(s.id_suffix);
  }
  EXPECT_EQ(GfxUpdateLoginIdSuffixes(nullptr, u"kim@b.kr"), 0);
  // Settings without a list, like no settings at all, report no change, and no list is started.
  app_run_setting_s none{};
  EXPECT_EQ(GfxUpdateLoginIdSuffixes(&none, u"kim@b.kr"), 0);
}

// ---- lists, parameters -----------------------------------------------------------------------

TEST_F(LoginDlgTest, ServerComboFromTheSuffixList) {
  CreateAndShow();
  // Set before the list is filled and in another case: "@C.KR" must still find "@c.kr".
  dlg_->SetSelectedServer(u"@C.KR");
  dlg_->SetLoginIdSuffixes(u"@a.kr:Mail A; *@b.kr:Mail B;@c.kr;;:x;", TRUE);
  CComboBox& c = dlg_->m_comboServer;
  // Three entries remain of the list: the blank before the star is skipped, and both the empty
  // entry and ":x", which has a label but no value, are dropped.
  ASSERT_EQ(c.GetCount(), 3);
  EXPECT_EQ(c.GetLBText(0), u"Mail A");
  EXPECT_EQ(c.GetLBText(1), u"Mail B");
  EXPECT_EQ(c.GetLBText(2), u"@c.kr");
  // The item data counts from 1 while the combo index counts from 0; "@c.kr" also shows that an
  // entry without a label displays its value.
  EXPECT_EQ(c.GetItemData(2), 3u);
  EXPECT_EQ(c.GetCurSel(), 2);  // the selected server text wins after the marked one
  EXPECT_EQ(std::u16string(dlg_->GetServerValue(1).GetString()), u"@b.kr");
  EXPECT_EQ(dlg_->GetDefaultServerIndex(), 2);
  EXPECT_EQ(dlg_->ResetLoginIdSuffixes(), 3);
  EXPECT_EQ(dlg_->AddServerUrl(u"v", u"l", TRUE, TRUE), 0);
  // Three entries were there before AddServerUrl, so this call, with both flags set, replaced the
  // list; the new entry has index 0.
  EXPECT_EQ(dlg_->GetServerCount(), 1);
}

// First-item mode: "*ID Only*" stays first after every refill and stands for no server.
TEST_F(LoginDlgTest, FirstItemModeKeepsTheNoServerEntry) {
  WithHost(2);
  // Comes before the list is set, so the extra entry is in place when the combo is first filled.
  dlg_->AddFirstComboItem(TRUE);
  dlg_->SetLoginIdSuffixes(u"@a.kr;@b.kr", FALSE);
  CreateAndShow();
  CComboBox& c = dlg_->m_comboServer;
  ASSERT_EQ(c.GetCount(), 3);
  EXPECT_EQ(c.GetLBText(0), u"*ID Only*");
  EXPECT_EQ(c.GetCurSel(), 0);
  // Combo positions 1 and 2 are the real servers and set 0x100 and 0x200. Position 0 is the extra
  // entry: it sets 0x400 and leaves the server text empty.
  struct Row {
    int sel;
    const char16_t* server;
    int flags;
  } rows[] = {{0, u"", 0x18 | 0x400}, {1, u"@a.kr", 0x18 | 0x100}, {2, u"@b.kr", 0x18 | 0x200}};
  for (const Row& r : rows) {
    // Setting the selection by code sends no change notification, so the login itself has to read
    // the combo.
    c.SetCurSel(r.sel);
    host_.checks.clear();
    Login(u"kim", u"pw123");
    ASSERT_EQ(host_.checks.size(), 1u);
    EXPECT_EQ(std::u16string(dlg_->GetSelectedServer().GetString()), r.server);
    // The auto-login bit is masked out because that box starts from the saved profile.
    EXPECT_EQ(host_.checks[0].flags & ~0x80, r.flags);
  }
  // The chosen server is pre-selected by the next refill.
  EXPECT_EQ(dlg_->ResetLoginIdSuffixes(), 2);
  // The last row chose "@b.kr". The refill reports 2 servers without the extra entry, which still
  // takes position 0, so "@b.kr" is found at 2.
  EXPECT_EQ(c.GetCurSel(), 2);
}

TEST_F(LoginDlgTest, LoginParamsFillTheInputs) {
  CreateAndShow();
  dlg_->SetAgencyNames(u"1:One;3:Three", TRUE, FALSE);
  dlg_->ResetLoginTypes(u"1:Member;2:Company", FALSE, 1);
  dlg_->SetSubPwd(u"keep-me");
  // Six fields split by tabs. The second to sixth are the id, the password, the sub password, the
  // agency and the login type. The empty sub password keeps the text already there. Agency 3 and
  // type 2 are values, not positions: both stand second in their lists, so both combos select
  // index 1.
  EXPECT_EQ(dlg_->SetLoginParams(u"0\tkim\tpw123\t\t3\t2", TRUE), 6);
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"kim");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"pw123");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_SUB_PWD), u"keep-me");
  EXPECT_EQ(dlg_->GetAgencyIndex(), 3);
  EXPECT_EQ(dlg_->GetLoginType(), 2);
  EXPECT_EQ(dlg_->m_comboAgency.GetCurSel(), 1);
  EXPECT_EQ(dlg_->m_comboLoginType.GetCurSel(), 1);
  // Without apply only the texts are stored; a line feed also separates.
  EXPECT_EQ(dlg_->SetLoginParams(u"x\nlee", FALSE), 2);
  // The stored id has changed, while the edit still shows the one applied before.
  EXPECT_EQ(std::u16string(dlg_->GetLoginId().GetString()), u"lee");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"kim");
  EXPECT_EQ(dlg_->SetLoginParams(nullptr, TRUE), 0);
  // Takes just the two texts, without the leading field that SetLoginParams skips over.
  EXPECT_EQ(dlg_->SetLoginIdAndPassword(u"park\nsecret"), 2);
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"park");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"secret");
}

// ---- paste -----------------------------------------------------------------------------------

constexpr const char* kInfo = "아이디 : user_one\n액세스키/비밀번호 : access-key-1\n시크릿키 : secret-key-1\n";

TEST_F(LoginDlgTest, PasteFromTheClipboardAsksThenFills) {
  CreateAndShow();
  // The refusal comes first, so the texts checked after the loop can only come from the accepted
  // round.
  for (int answer : {IDNO, IDYES}) {
    // Set again for each round, so the second does not depend on what the first left in the
    // clipboard.
    platform::ui::SetClipboardText(U(kInfo));
    MessageBoxes boxes;
    boxes.answer = answer;
    // The return value is the number of values filled in: 3 after a yes, 0 after a no.
    EXPECT_EQ(dlg_->DoPasteText(FALSE, TRUE), answer == IDYES ? 3 : 0);
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
    if (answer == IDYES) {
      ASSERT_EQ(boxes.shown.size(), 2u);
      EXPECT_EQ(boxes.shown[1].text, u"3개의 내용을 파싱하여, 붙여넣기 했습니다.\n확인 후, 로그인 부탁드립니다");
      EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");
    }
  }
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"user_one");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"access-key-1");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_SUB_PWD), u"secret-key-1");
}

TEST_F(LoginDlgTest, PasteFallsBackToAChosenFile) {
  CreateAndShow();
  // The three bytes in front are the UTF-8 byte order mark. The parser has to skip them, or the
  // first label would not be recognised.
  const std::string good = WriteFile("info.txt", std::string("\xEF\xBB\xBF") + kInfo);
  const std::string bad = WriteFile("bad.txt", "hello\n");
  std::string chosen;
  platform::ui::FileDialogRequest asked{};
  // The hook stands in for the file dialog. It captures by reference, so each step below picks its
  // file by setting chosen; an empty chosen acts as the cancel button.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked = r;
    if (chosen.empty()) return false;
    out.push_back(U(chosen));
    return true;
  });
  platform::ui::SetClipboardText(u"not login information");
  {  // Cancel: silent, nothing remembered.
    MessageBoxes boxes;
    // The clipboard text cannot be parsed, so the paste goes on to the file dialog, which the hook
    // records in asked.
    EXPECT_EQ(dlg_->DoPasteText(FALSE, TRUE), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.initialName, u"로그인-정보파일.txt");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].second, u"*.txt");
  }
  {  // A file with fewer than three values.
    chosen = bad;
    MessageBoxes boxes;
    // One value was found in the file, yet 0 is returned: a chosen file needs all three before
    // anything is pasted or its path remembered.
    EXPECT_EQ(dlg_->DoPasteText(TRUE, TRUE), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(u"1개의 내용이 파싱되었습니다."), std::u16string::npos);
    EXPECT_EQ(std::u16string(dlg_->GetPastedFilePath().GetString()), u"");
  }
  {  // The paste button: from the file, no question.
    chosen = good;
    MessageBoxes boxes;
    Click(IDC_LOGIN_BTN_PASTE);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::u16string>{u"3개의 내용을 파싱하여, 붙여넣기 했습니다.\n확인 후, 로그인 부탁드립니다"});
    EXPECT_EQ(Text(IDC_LOGIN_EDIT_SUB_PWD), u"secret-key-1");
    // The path comes back with backslashes, as the file dialog code delivers it; a dropped file
    // keeps its slashes.
    EXPECT_EQ(std::u16string(dlg_->GetPastedFilePath().GetString()), SystemForm(good));
  }
  // The remembered file goes to the host's check.
  WithHost(2);
  // Typing another id and password does not forget the pasted file; its path is still handed over.
  Login(u"kim", u"pw123");
  ASSERT_EQ(host_.checks.size(), 1u);
  EXPECT_EQ(host_.checks[0].file, SystemForm(good));
}

TEST_F(LoginDlgTest, DroppedFiles) {
  CreateAndShow();
  const std::string txt = WriteFile("drop.TXT", kInfo);
  const std::string csv = WriteFile("drop.csv", "아이디 : csv_user\n");
  const std::string other = WriteFile("drop.dat", kInfo);
  const std::string empty = WriteFile("empty.txt", "");
  // The extension decides, whatever its case: "drop.TXT" is read, while the same bytes in
  // "drop.dat" yield 0 values. A single value is enough for a drop, as the csv row shows, and more
  // than one file at a time is refused.
  struct Row {
    std::vector<std::string> files;
    const char16_t* box;
  } rows[] = {
      {{txt}, u"3개의 내용을 파싱하여, 붙여넣기 했습니다.\n확인 후, 로그인 부탁드립니다"},
      {{empty}, u"파싱 데이터가 부족합니다\n(0개의 내용 파싱)"},
      {{csv}, u"1개의 내용을 파싱하여, 붙여넣기 했습니다.\n확인 후, 로그인 부탁드립니다"},
      {{other}, u"파싱 데이터가 부족합니다\n(0개의 내용 파싱)"},
      {{txt, csv}, u"텍스트 파일을 드래그 해주세요"},
  };
  QWidget* w = platform::ui::WidgetOf(dlg_->m_hWnd);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.files.size());
    // The drag events hold only a pointer to this object, so it has to live until both have been
    // sent.
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& f : r.files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f)));
    mime.setUrls(urls);
    MessageBoxes boxes;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the box is already recorded when the texts are compared. The
    // enter event comes first, as in a real drag.
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{r.box});
  }
  // The rows depend on their order. The first drop filled all three edits; the csv then set the id
  // and left the password empty, and the refused drops after it changed neither.
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_ID), u"csv_user");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"");
  // The three-value file is remembered, the one-value file is not.
  EXPECT_EQ(std::u16string(dlg_->GetPastedFilePath().GetString()), U(txt));
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->DoPasteByFile(U(dir_.string() + "/missing.txt").c_str(), TRUE), 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"파일이 존재하지 않거나, 텍스트 파일이 아닙니다"});
}

// ---- window ----------------------------------------------------------------------------------

TEST_F(LoginDlgTest, BuiltInBackgroundShapesTheWindow) {
  CreateAndShow();
  // No picture was put into the res folder, so the built-in background is used and its size
  // becomes the window's size.
  EXPECT_EQ(dlg_->GetBackgroundSize().cx, 420);
  EXPECT_EQ(dlg_->GetBackgroundSize().cy, 292);
  CRect r;
  dlg_->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 420);
  EXPECT_EQ(r.Height(), 292);
  // GetWindowRgn copies into a region that already exists, so an empty one is made for it. The
  // test owns this region and deletes it.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg_->m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));      // rounded corner
  EXPECT_TRUE(PtInRegion(rgn, 210, 146));   // body
  EXPECT_FALSE(PtInRegion(rgn, 419, 291));
  DeleteObject(rgn);
  // The default control areas.
  CRect id;
  ::GetWindowRect(dlg_->m_editLoginId.m_hWnd, &id);
  // The edit's rectangle is in screen coordinates and is converted before it is compared with the
  // layout, which is relative to the dialog.
  dlg_->ScreenToClient(&id);
  EXPECT_EQ(id, CRect(129, 69, 129 + 198, 69 + 30));
}

TEST_F(LoginDlgTest, PictureFileWithAlphaGivesTheShape) {
  QImage img(100, 60, QImage::Format_ARGB32);
  img.fill(QColor(10, 20, 30, 255));
  // Clears the pixels 0 to 9 of the top row, so (5, 0) must lie outside the window's shape and
  // (50, 30) inside.
  for (int x = 0; x < 10; ++x) img.setPixelColor(x, 0, QColor(0, 0, 0, 0));
  // The dialog object already exists from SetUp, but the file must be there before CreateAndShow,
  // which brings the picture in.
  ASSERT_TRUE(img.save(QString::fromStdString((dir_ / "res" / "login_bg.png").string())));
  CreateAndShow();
  EXPECT_TRUE(dlg_->IsBackgroundAlpha());
  EXPECT_EQ(dlg_->GetBackgroundSize().cx, 100);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg_->m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 5, 0));
  EXPECT_TRUE(PtInRegion(rgn, 50, 30));
  DeleteObject(rgn);
}

TEST_F(LoginDlgTest, ShowAllowedModalLoopAndJoinWindow) {
  // Held by the fixture, so that TearDown destroys the dialog before the window it refers to.
  join_ = std::make_unique<CWnd>();
  ASSERT_TRUE(join_->CreateEx(0, nullptr, u"join", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr));
  dlg_->SetJoinWnd(join_.get());
  dlg_->SetShowAllowed(FALSE);
  ASSERT_TRUE(dlg_->Create(nullptr));
  // While showing is not allowed, Show returns 0 and leaves the created window hidden.
  EXPECT_EQ(dlg_->Show(TRUE, nullptr, FALSE), 0);
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
  dlg_->SetShowAllowed(TRUE);
  dlg_->Show(TRUE, nullptr, FALSE);
  EXPECT_TRUE(::IsWindowVisible(dlg_->m_hWnd));
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_ID));

  // Joining refused: the refusal message, the join window stays hidden.
  dlg_->SetUserJoinAllowed(FALSE, u"No joining here.");
  {
    MessageBoxes boxes;
    Click(IDC_LOGIN_BTN_JOIN);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"No joining here."});
    EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
    EXPECT_FALSE(join_->IsWindowVisible());
  }
  dlg_->SetUserJoinAllowed(TRUE);
  Click(IDC_LOGIN_BTN_JOIN);
  EXPECT_TRUE(join_->IsWindowVisible());
  CRect mine, other;
  dlg_->GetWindowRect(&mine);
  join_->GetWindowRect(&other);
  // The join window is placed against the right edge, level with the top, and keeps its own width.
  EXPECT_EQ(other.left, mine.right);
  EXPECT_EQ(other.top, mine.top);
  EXPECT_EQ(other.Width(), 200);
  // Moving the dialog takes the join window along.
  dlg_->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dlg_->GetWindowRect(&mine);
  join_->GetWindowRect(&other);
  EXPECT_EQ(other.left, mine.right);
  EXPECT_EQ(other.top, mine.top);

  // A modal showing over an owner: Hide ends it with 2 and enables the owner.
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  // While showing is not allowed a modal showing runs no loop: it returns at
  // once, the owner stays enabled and the dialog hidden.
  dlg_->Hide();
  dlg_->SetShowAllowed(FALSE);
  bool loopRan = false;
  // A timer of 0 fires once events are processed, which a modal loop would do. If a loop did
  // start, Hide would end it and loopRan would show it, so the test cannot hang.
  QTimer::singleShot(0, [&] {
    loopRan = true;
    dlg_->Hide();
  });
  EXPECT_EQ(dlg_->Show(FALSE, &owner, TRUE), 0);
  EXPECT_FALSE(loopRan);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
  // Left pending, the timer would fire inside the next modal loop and hide the dialog there.
  QCoreApplication::processEvents();  // the timer meant to end a loop that did not run
  dlg_->SetShowAllowed(TRUE);
  // Starts as TRUE, so the FALSE expected below can only come from a reading taken inside the
  // loop.
  BOOL ownerEnabledInLoop = TRUE;
  QTimer::singleShot(0, [&] {
    ownerEnabledInLoop = owner.IsWindowEnabled();
    dlg_->Hide();
  });
  EXPECT_EQ(dlg_->Show(FALSE, &owner, TRUE), 2);
  EXPECT_FALSE(ownerEnabledInLoop);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
  // A login inside the modal loop ends it with 1.
  WithHost(1);
  // Show blocks until the loop ends, so the typing and the click have to be queued before it is
  // called.
  QTimer::singleShot(0, [&] { Login(u"kim", u"pw123"); });
  EXPECT_EQ(dlg_->Show(FALSE, &owner, TRUE), 1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

// The start-up popup hides while the dialog shows and comes back after a login.
TEST_F(LoginDlgTest, StartingPopupHidesAndReturns) {
  // The dialog is given no handle to the popup, so the window has to carry this class name to be
  // recognised.
  ASSERT_TRUE(GfxRegisterCustomWndClass(LOGIN_STARTING_POPUP_CLASS, nullptr, 0, nullptr));
  HWND popup = CreateWindowEx(0, LOGIN_STARTING_POPUP_CLASS, u"starting", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(popup);
  WithHost(1);
  dlg_->SetKeywordCheckCallback(nullptr, &Keyword);
  CreateAndShow();
  EXPECT_EQ(dlg_->GetWindowText(), u"[login]");
  EXPECT_EQ(Text(IDC_LOGIN_CHECK_AUTO), u"[auto.login]");
  EXPECT_FALSE(::IsWindowVisible(popup));
  Login(u"kim", u"pw123");
  EXPECT_TRUE(::IsWindowVisible(popup));
  // The popup belongs to the test and not to the fixture, so it is destroyed here.
  DestroyWindow(popup);
}

// Destroying the window saves the login type and the check boxes; the next
// dialog selects the remembered type.
TEST_F(LoginDlgTest, SettingsSurviveTheWindow) {
  CreateAndShow();
  EXPECT_EQ(dlg_->ResetLoginTypes(u"1:Member;2:Company;3:Agent", TRUE, 2), 3);
  EXPECT_EQ(dlg_->GetLoginType(), 2);
  dlg_->SetAutoLoginState(TRUE);
  QTest::mouseClick(W(IDC_LOGIN_CHECK_CERT), Qt::LeftButton);
  EXPECT_TRUE(dlg_->GetCertificateState());
  EXPECT_TRUE(::IsWindowEnabled(dlg_->m_editSubPwd.m_hWnd));
  // The saving is tied to the window, not to the C++ object, which lives on until it is replaced
  // below.
  dlg_->DestroyWindow();
  platform::ApplicationProfile& p = platform::AppProfile();
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Last Login User Type", -1), 2u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Auto Login", -1), 1u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Certificate Login", -1), 1u);

  dlg_ = std::make_unique<CLoginDlg>(nullptr, nullptr, &settings_, ExeDir().c_str());
  dlg_->ResetUIButtonPositions();
  // No type is named here, so the selection of index 1, the value 2, can only come from the saved
  // profile.
  dlg_->SetLoginTypeValues(u"1:Member;2:Company;3:Agent");
  CreateAndShow();
  EXPECT_EQ(dlg_->m_comboLoginType.GetCurSel(), 1);
  EXPECT_EQ(dlg_->GetLoginType(), 2);
  EXPECT_EQ(dlg_->m_chkAutoLogin.GetCheck(), BST_CHECKED);
}

// The password edit hands the focus on when full; the certificate box and a
// server entry with data 1 enable the sub password.
TEST_F(LoginDlgTest, SubPasswordFollowsTheControls) {
  CreateAndShow();
  Type(IDC_LOGIN_EDIT_ID, u"kim");
  // Key events sent straight to a widget do not move the focus, so it is set first; otherwise the
  // checks below would say nothing.
  dlg_->m_editLoginPwd.SetFocus();
  Type(IDC_LOGIN_EDIT_PWD, u"1234567");
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_PWD));
  // The password limit here is 8: the seventh character leaves the focus in place and the eighth
  // moves it on.
  QTest::keyClicks(W(IDC_LOGIN_EDIT_PWD), "8");
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_SUB_PWD));
  dlg_->SetLoginIdSuffixes(u"@a.kr;@b.kr", TRUE);
  // Index 1 has the item data 2 and disables the sub password; index 0 has the data 1 and enables
  // it again. This order makes both steps a real change.
  for (int sel : {1, 0}) {
    dlg_->m_comboServer.SetCurSel(sel);
    // SetCurSel sends no notification, so the test sends the one that a user's choice would cause.
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_COMBO_SERVER, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(dlg_->m_comboServer.m_hWnd));
    EXPECT_EQ(::IsWindowEnabled(dlg_->m_editSubPwd.m_hWnd) != FALSE, sel == 0);
  }
  dlg_->SetSubPwdOnOffAllowed(FALSE);
  dlg_->m_comboServer.SetCurSel(1);
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_COMBO_SERVER, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg_->m_comboServer.m_hWnd));
  // The same choice disabled the edit in the loop above; with the switching turned off it stays
  // enabled.
  EXPECT_TRUE(::IsWindowEnabled(dlg_->m_editSubPwd.m_hWnd));
}

TEST_F(LoginDlgTest, LoginStatesAndEnable) {
  WithHost(2);
  CreateAndShow();
  dlg_->SetLoginPwd(u"pw123");
  // The state disables the inputs, the bit 0x80 ticks auto login, and the final FALSE asks for no
  // message box.
  dlg_->SetLoginState(LOGIN_STATE_TRYING, 0x80, FALSE);
  EXPECT_EQ(Text(IDC_LOGIN_STATIC_WORK), u"Login Trying.");
  EXPECT_FALSE(::IsWindowEnabled(dlg_->m_editLoginId.m_hWnd));
  EXPECT_TRUE(dlg_->GetAutoLoginState());
  dlg_->SetLoginState(LOGIN_STATE_RESET, 0, FALSE);
  EXPECT_EQ(Text(IDC_LOGIN_STATIC_WORK), u"");
  EXPECT_EQ(Text(IDC_LOGIN_EDIT_PWD), u"");
  EXPECT_TRUE(::IsWindowEnabled(dlg_->m_editLoginPwd.m_hWnd));
  {
    MessageBoxes boxes;
    dlg_->SetLoginGuideMsg(u"?");
    // With TRUE the same text goes to both the box and the work line. No login has failed before,
    // so the code is 0, and the guide text follows it.
    dlg_->SetLoginState(LOGIN_STATE_FAILED, 0, TRUE);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Login Failed(0)?"});
    EXPECT_EQ(Text(IDC_LOGIN_STATIC_WORK), u"Login Failed(0)?");
    EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_ID));
  }
  // A null text selects the built-in notice. FALSE disables the login button and makes the notice
  // flash; the -1 below brings back the usual hint and enables the button.
  dlg_->SetLoginEnable(FALSE, nullptr);
  EXPECT_EQ(Text(IDC_LOGIN_STATIC_STATE), u"로그인 창을 사용할 수 없습니다. 앱을 재실행 해주세요");
  EXPECT_FALSE(::IsWindowEnabled(dlg_->m_btnLogin.m_hWnd));
  EXPECT_TRUE(dlg_->m_staticState.IsFlashMode());
  dlg_->SetLoginEnable(-1, nullptr);
  EXPECT_EQ(Text(IDC_LOGIN_STATIC_STATE), u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요");
  EXPECT_TRUE(::IsWindowEnabled(dlg_->m_btnLogin.m_hWnd));
  EXPECT_EQ(dlg_->HitTest(CPoint(10, 10)), -1);
  EXPECT_EQ(dlg_->AddLoginType(), -1);
}

}  // namespace
