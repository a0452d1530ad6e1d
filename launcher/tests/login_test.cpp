// The main window's login without the dialog's page: the server login behind
// the dialog's user check against the web-API stand-in, the suffix list in
// the system profile, the login notice, logout or login and the exit
// question from the button, the logo menu and the tray, seen by the recording
// test plug-in and by message boxes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "launcher_process.h"
#include "login_dlg.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/ini_profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "png9_editor_dlg.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_env.h"
#include "user_join_dlg.h"
#include "vexa_codes.h"
#include "web_engine_env.h"  // the sign-up page's engine, started by the login dialog
#include "webapi_standin.h"

using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

namespace {

void SetHeapText(TCHAR*& field, const std::u16string& text) {
  free(field);
  field = tcsdup(text.c_str());
}

std::u16string ProfileSuffixes() {
  TCHAR out[256] = {};
  GetProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, u"<none>", out, 256);
  return out;
}

// The text lookup the window asks for the logout question.
struct LookupSpy {
  std::vector<std::u16string> keys;
  std::u16string english, korean;
  int language = -1;
  BOOL flag = FALSE;
  const char16_t* answer = nullptr;
  static TCHAR* Thunk(void* ctx, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int, int language, BOOL flag, int,
                      multilingual_values_s*) {
    auto* self = static_cast<LookupSpy*>(ctx);
    self->keys.push_back(key ? key : u"");
    self->english = english ? english : u"";
    self->korean = korean ? korean : u"";
    self->language = language;
    self->flag = flag;
    return self->answer ? tcsdup(self->answer) : nullptr;
  }
};

class LauncherLoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::ui::EnsureApplication();
    api_ = new WebApiStandIn;
    ASSERT_TRUE(api_->Start()) << api_->last_error();
  }
  static void TearDownTestSuite() {
    delete api_;
    api_ = nullptr;
  }
  void SetUp() override {
    api_->ClearRoutes();
    api_->ClearRequests();
    stage_ = launcher_test::MakeStageCopy(
        "login", "DLL_PATH = PlugIn\\FrameTest.so\nWND_SYSTEM_UI_ON = 3\nLOG_WND_SHOW = ON\n");
    ASSERT_TRUE(std::filesystem::exists(KV_FRAME_TEST_PLUGIN));
    std::filesystem::copy_file(KV_FRAME_TEST_PLUGIN, stage_ + "/PlugIn/FrameTest.so");
    // The registry store, and with it the system profile, of this test alone.
    platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("login-registry") + "/registry.db");
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, stage_, &shared_);
    wnd_->SetTextLookup(&lookup_, &LookupSpy::Thunk);
    // Unless the test drives the dialog itself, the opening is only recorded.
    if (!RealLoginDialog())
      wnd_->SetLoginDialogOpener([this](LPCTSTR text) {
        opened_.push_back(text ? text : u"<null>");
        return true;
      });
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    // The stage's project has the login-dialog setting: the dialog opened at
    // the end of creation, with the (still empty) remembered id and password.
    if (!RealLoginDialog()) {
      ASSERT_EQ(opened_, std::vector<std::u16string>{u"\n"});
    }
    opened_.clear();
    SetHeapText(settings_.web_api_url, platform::Utf8ToWide(api_->base_url() + "/api"));
    settings_.server_script_type = 3;
    SetHeapText(settings_.sid, u"acme");
    SetHeapText(settings_.owner, u"owner-1");
    settings_.stock_agency = 6;
    settings_.language_type = 2;
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    if (wnd_) {
      if (wnd_->GetSafeHwnd()) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
    }
    GfxClearAppRunSettings(&settings_, 0);
    platform::SetRegistryFileForTesting("");
    platform::ui::PumpMessages();
  }

  virtual bool RealLoginDialog() const { return false; }

  int UserCheck(LPCTSTR loginId, LPCTSTR password, int* code) {
    return CMainWnd::callback_user_check(wnd_, 0, settings_.sid, loginId, password, u"", 0, 6, 3, 0x80, 1, u"",
                                         code);
  }
  // What the two record views of the test plug-in last received.
  std::vector<std::u16string> ModuleTexts() {
    std::vector<std::u16string> out;
    CPluginLoader* loader = wnd_->Loader();
    HINSTANCE h = loader->GetNthDllHandle(0);
    for (int i = 0; i < 2; ++i)
      if (CWnd* w = loader->GetNthWndPtr(h, i)) out.push_back(w->GetWindowText());
    return out;
  }
  static std::u16string Received(int code) {
    return platform::Utf8ToWide("msg:" + std::to_string(VEXA_MSG_TYPE_MNGR_CMD) + ":" + std::to_string(code) + ":0");
  }
  bool LoginButtonChecked() const {
    CButton* b = wnd_->TitleAreaButton(ID_KV_LOGIN);
    return b && b->GetCheck() == BST_CHECKED;
  }
  // Chooses the logo-menu item with this text the next time the menu is shown.
  void ChooseFromLogoMenu(const std::u16string& text) {
    platform::ui::SetPopupMenuTestHook([text](const platform::ui::PopupMenuRequest& r) {
      return (r.flags & TPM_RETURNCMD) ? platform::ui::FindMenuCommand(r.menu, text) : 0u;
    });
  }
  void LogIn(unsigned userIdx) {
    user_.user_idx = userIdx;
    LOGIN_INFO_SET_W(user_, login_id, std::u16string(u"kim"));
    user_.level = 9;
  }

  static inline WebApiStandIn* api_ = nullptr;
  std::string stage_;
  CMainWnd* wnd_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  LookupSpy lookup_;
  std::vector<std::u16string> opened_;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
  int answer_ = IDYES;
};

TEST_F(LauncherLoginTest, AnAcceptedServerLoginRemembersTheUserAndMovesTheSuffixStar) {
  api_->AddRoute("member/id_check",
                 Reply::Ok("{\"err\": 0, \"data\": {}, \"uidx\": 321, \"uid\": \"kim@b.com\", \"token\": \"t-1\"}",
                           "application/json"));
  SetHeapText(settings_.id_suffix, u"*@a.com;@b.com;");
  user_.branch_idx = 4;
  std::strcpy(user_.token, "tok-in");
  std::strcpy(user_.cvc, "cv-1");
  std::strcpy(user_.cvc2, "cv-2");
  int code = 99;
  EXPECT_EQ(UserCheck(u"kim@b.com", u"pa&ss", &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(user_.user_idx, 321u);
  EXPECT_EQ(std::u16string(wnd_->RememberedLoginId()), u"kim@b.com");
  EXPECT_EQ(std::u16string(wnd_->RememberedLoginPwd()), u"pa&ss");
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"@a.com;*@b.com;");
  EXPECT_EQ(ProfileSuffixes(), u"@a.com;*@b.com;");

  // The check as the launcher asks for it: JSON, company number 0 both times,
  // the run settings' company id, agency and owner, the record's branch and
  // texts, the login type as the login flags, token update 1.
  ASSERT_EQ(api_->requests().size(), 1u);
  const auto r = api_->requests().at(0);
  EXPECT_EQ(r.path, "/api/member/id_check.php");
  const std::pair<const char*, const char*> fields[] = {
      {"rsp", "json"}, {"agc", "6"}, {"co", "0"}, {"br", "4"}, {"uidx", "0"}, {"uid", "kim@b.com"},
      {"pwd", "pa&ss"}, {"coid", "acme"}, {"cid", "owner-1"}, {"tkup", "1"}, {"tk", "tok-in"}, {"cvc", "cv-1"},
      {"cvc2", "cv-2"}, {"ut", "3"}, {"cp", "1"}, {"os", "1"}, {"osver", "1"}, {"dtp", "1"}};
  for (const auto& [name, value] : fields) EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
}

TEST_F(LauncherLoginTest, TheSuffixOfEachAcceptedLoginBecomesTheListsDefault) {
  api_->AddRoute("member/id_check",
                 Reply::Ok("{\"err\": 0, \"data\": {}, \"uidx\": 8, \"uid\": \"x\"}", "application/json"));
  struct Row {
    const char16_t* list;
    const char16_t* loginId;
    const char16_t* next;  // null: list and profile untouched
  };
  const Row rows[] = {
      {u"@a.com;*@b.com;", u"kim", nullptr},                             // no '@'
      {u"", u"kim@a.com", nullptr},                                      // no list
      {u"@a.com;*@b.com;", u"kim@a.com", u"*@a.com;@b.com;"},            // known: the star moves
      {u"@a.com;*@b.com;", u"lee@b.com", nullptr},                       // known and starred already
      {u"*@a.com;", u"kim@c.kr", u"@a.com;*@c.kr;"},                     // new, short list: appended
      {u"@aaa.com;*@bbb.com;", u"kim@new.com", u"*@new.com;@bbb.com;"},  // new, long list: first entry out
      {u"@abcdefghijklmnopqrstu.com", u"kim@x.kr", u"*@x.kr;"},          // long list without ';'
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(std::u16string(r.list) + u" / " + r.loginId));
    SetHeapText(settings_.id_suffix, r.list);
    WriteProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, u"untouched");
    int code = 99;
    ASSERT_EQ(UserCheck(r.loginId, u"secret", &code), 1);
    EXPECT_EQ(std::u16string(settings_.id_suffix), r.next ? r.next : r.list);
    EXPECT_EQ(ProfileSuffixes(), r.next ? r.next : u"untouched");
  }
}

TEST_F(LauncherLoginTest, ARefusedLoginGives3AndForgetsTheLastIdAndPassword) {
  api_->AddRoute("member/id_check",
                 Reply::Ok("{\"err\": 0, \"data\": {}, \"uidx\": 55, \"uid\": \"kim\"}", "application/json"));
  int code = 99;
  ASSERT_EQ(UserCheck(u"kim", u"secret", &code), 1);
  ASSERT_EQ(std::u16string(wnd_->RememberedLoginId()), u"kim");

  struct Row {
    Reply reply;
    int code;
  };
  const Row rows[] = {
      {Reply::Ok("{\"err\": -3, \"data\": {}}", "application/json"), -3},
      {Reply::Ok("{\"err\": 0, \"data\": {}, \"uidx\": 7, \"approved\": 0}", "application/json"), 0},
      {Reply::Status(500, "busy"), -5},
      {Reply::Ok("not json", "application/json"), -401},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    api_->AddRoute("member/id_check", row.reply);
    LogIn(55);
    user_.approved = 1;
    code = 99;
    EXPECT_EQ(UserCheck(u"kim", u"wrong", &code), 3);
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(user_.user_idx, 0u);
    EXPECT_EQ(std::u16string(wnd_->RememberedLoginId()), u"");
    EXPECT_EQ(std::u16string(wnd_->RememberedLoginPwd()), u"");
  }
}

TEST_F(LauncherLoginTest, WithoutAWebApiBaseTheLoginGives9AndAsksNobody) {
  for (const char16_t* base : {static_cast<const char16_t*>(nullptr), u""}) {
    free(settings_.web_api_url);
    settings_.web_api_url = base ? tcsdup(base) : nullptr;
    LogIn(12);
    int code = 99;
    EXPECT_EQ(UserCheck(u"kim", u"secret", &code), 9);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(user_.user_idx, 0u);
  }
  EXPECT_TRUE(api_->requests().empty());
  // Without the main window as context nobody is logged in.
  int code = 99;
  EXPECT_EQ(CMainWnd::callback_user_check(nullptr, 0, u"", u"kim", u"x", u"", 0, 0, 0, 0, 1, u"", &code), 3);
  EXPECT_EQ(code, 3);
}

TEST_F(LauncherLoginTest, TheLoginNoticeChecksTheButtonAndTellsTheUserAndLogTextGoesToTheLogView) {
  LogIn(321);
  EXPECT_FALSE(LoginButtonChecked());
  EXPECT_EQ(CMainWnd::callback_login_noti(wnd_, 2, 0x200000, 0, u"LOGINED", nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(LoginButtonChecked());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, nullptr);
  EXPECT_EQ(boxes_[0].text, u"로그인 성공했습니다");
  EXPECT_EQ(boxes_[0].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

  // The cancel notice, other codes and other flags change nothing.
  user_.user_idx = 0;
  EXPECT_EQ(CMainWnd::callback_login_noti(wnd_, 1, 0, 0x800000, u"CANCELLED", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CMainWnd::callback_login_noti(wnd_, 2, 0x800000, 0, u"x", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CMainWnd::callback_login_noti(nullptr, 2, 0x200000, 0, u"LOGINED", nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(LoginButtonChecked());
  EXPECT_EQ(boxes_.size(), 1u);

  CWnd* log = wnd_->Tabs().GetDlgItem(IDC_KV_LOG_VIEW);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(CMainWnd::callback_login_noti(wnd_, 10, 0, 0, u"login step 2", nullptr, nullptr, nullptr), 0);
  EXPECT_NE(log->GetWindowText().find(u"login step 2"), std::u16string::npos);
}

TEST_F(LauncherLoginTest, LogoutAnsweredNoKeepsTheUserAndYesTellsTheModulesThenOpensTheLogin) {
  struct Row {
    bool fromMenu;
    int answer;
  };
  for (const Row& row : {Row{false, IDNO}, Row{true, IDNO}, Row{false, IDYES}, Row{true, IDYES}}) {
    SCOPED_TRACE(testing::Message() << (row.fromMenu ? "menu " : "button ") << row.answer);
    LogIn(321);
    boxes_.clear();
    opened_.clear();
    lookup_.keys.clear();
    answer_ = row.answer;
    wnd_->TitleAreaButton(ID_KV_LOGIN)->SetCheck(BST_CHECKED);
    const std::vector<std::u16string> before = ModuleTexts();
    if (row.fromMenu) {
      ChooseFromLogoMenu(u"로그인(Login)");
      wnd_->SendMessage(WM_COMMAND, ID_KV_LOGO, 0);
    } else {
      wnd_->SendMessage(WM_COMMAND, ID_KV_LOGIN, 0);
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].owner, wnd_->GetSafeHwnd());
    EXPECT_EQ(boxes_[0].caption, u"QUESTION");
    EXPECT_EQ(boxes_[0].text, u"Do you want to logout?");  // the lookup found nothing
    EXPECT_EQ(boxes_[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    ASSERT_EQ(lookup_.keys, std::vector<std::u16string>{u"logout.confirm"});
    EXPECT_EQ(lookup_.english, u"Do you want to logout?");
    EXPECT_EQ(lookup_.korean, u"로그아웃 할까요?");
    EXPECT_EQ(lookup_.language, 2);
    EXPECT_EQ(lookup_.flag, TRUE);
    if (row.answer == IDNO) {
      EXPECT_EQ(user_.user_idx, 321u);
      EXPECT_TRUE(opened_.empty());
      EXPECT_EQ(ModuleTexts(), before);
      EXPECT_TRUE(LoginButtonChecked());
    } else {
      const login_info_s cleared{};
      EXPECT_EQ(std::memcmp(&user_, &cleared, sizeof user_), 0);
      EXPECT_EQ(ModuleTexts(), std::vector<std::u16string>(2, Received(VEXA_MNGR_CMD_USER_LOGOUT)));
      EXPECT_EQ(opened_, std::vector<std::u16string>{u""});
      // The button follows the record; the menu item leaves it as it was.
      EXPECT_EQ(LoginButtonChecked(), row.fromMenu);
    }
  }
  // Nobody logged in: no question, the login dialog opens.
  boxes_.clear();
  opened_.clear();
  wnd_->SendMessage(WM_COMMAND, ID_KV_LOGIN, 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(opened_, std::vector<std::u16string>{u""});
  EXPECT_FALSE(LoginButtonChecked());
  // A text the lookup finds is the question.
  LogIn(5);
  lookup_.answer = u"로그아웃?";
  answer_ = IDNO;
  wnd_->SendMessage(WM_COMMAND, ID_KV_LOGIN, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"로그아웃?");
}

TEST_F(LauncherLoginTest, ExitAnsweredNoChangesNothingAndYesSends109BeforeTheClose) {
  enum class From { kButton, kMenu, kTray };
  for (From from : {From::kButton, From::kMenu, From::kTray}) {
    SCOPED_TRACE(static_cast<int>(from));
    boxes_.clear();
    answer_ = IDNO;
    if (from == From::kMenu) {
      ChooseFromLogoMenu(u"프로그램 종료(X)");
      wnd_->SendMessage(WM_COMMAND, ID_KV_LOGO, 0);
    } else if (from == From::kButton) {
      wnd_->SendMessage(WM_COMMAND, ID_KV_APP_EXIT, 0);
    } else {
      wnd_->PostMessage(WM_COMMAND, ID_KV_APP_EXIT, 0);  // the tray menu posts its command
    }
    platform::ui::PumpMessages();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"종료할까요?");
    EXPECT_EQ(boxes_[0].caption, u"QUESTION");
    EXPECT_EQ(boxes_[0].owner, wnd_->GetSafeHwnd());
    EXPECT_EQ(boxes_[0].type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    ASSERT_TRUE(::IsWindow(wnd_->GetSafeHwnd()));
    for (const std::u16string& t : ModuleTexts()) EXPECT_NE(t, Received(VEXA_MNGR_CMD_APP_EXIT));
  }

  // Yes: the modules have 109 while the window still stands; the close comes after.
  answer_ = IDYES;
  EXPECT_EQ(wnd_->ConfirmAppExit(), 1);
  ASSERT_TRUE(::IsWindow(wnd_->GetSafeHwnd()));
  EXPECT_EQ(ModuleTexts(), std::vector<std::u16string>(2, Received(VEXA_MNGR_CMD_APP_EXIT)));
  const HWND h = wnd_->GetSafeHwnd();
  platform::ui::PumpMessages();
  EXPECT_FALSE(::IsWindow(h));
}

// The exit command answered Yes clears and deletes the design editor at once,
// while the main window still stands; the close that follows finds no editor.
TEST_F(LauncherLoginTest, ExitClearsAndDeletesTheDesignEditorBeforeTheClose) {
  settings_.launcher_mode_flags = 0x01;
  wnd_->CreateDesignEditor();
  CPng9EditorDlg* dlg = wnd_->GetDesignEditor();
  ASSERT_NE(dlg, nullptr);
  const HWND editor = dlg->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(editor));
  // No: the editor stays.
  answer_ = IDNO;
  wnd_->SendMessage(WM_COMMAND, ID_KV_APP_EXIT, 0);
  EXPECT_EQ(wnd_->GetDesignEditor(), dlg);
  EXPECT_TRUE(::IsWindow(editor));
  answer_ = IDYES;
  wnd_->SendMessage(WM_COMMAND, ID_KV_APP_EXIT, 0);
  const HWND h = wnd_->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(h));  // the close is only posted
  EXPECT_EQ(wnd_->GetDesignEditor(), nullptr);
  EXPECT_FALSE(::IsWindow(editor));
  platform::ui::PumpMessages();
  EXPECT_FALSE(::IsWindow(h));
  settings_.launcher_mode_flags = 0;
}

// The framework's login dialog as the window makes, fills and shows it,
// driven by keys and clicks.
class LauncherLoginDialogTest : public LauncherLoginTest {
 protected:
  bool RealLoginDialog() const override { return true; }
  void SetUp() override {
    LauncherLoginTest::SetUp();
    ASSERT_NE(wnd_->LoginDlg(), nullptr);
    dlg_ = wnd_->LoginDlg();
    SetHeapText(settings_.id_suffix, u"@a.com;*@b.com;");
  }
  QWidget* W(UINT id) { return platform::ui::WidgetOf(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id))); }
  void Type(UINT id, const char* text) {
    QWidget* w = W(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::keyClicks(w, QString::fromUtf8(text));
  }
  void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    platform::ui::PumpMessages();
  }
  void ClickLoginButton() { Click(platform::ui::WidgetOf(wnd_->TitleAreaButton(ID_KV_LOGIN)->GetSafeHwnd())); }
  std::u16string EditText(UINT id) {
    CWnd* w = dlg_->GetDlgItem(id);
    return w ? std::u16string(w->GetWindowText()) : u"<none>";
  }

  CLoginDlg* dlg_ = nullptr;
};

TEST_F(LauncherLoginDialogTest, TheLoginButtonOpensTheDialogAndATypedLoginLogsIn) {
  // Made at creation, shown by the stage's login-dialog setting, with the sign-up dialog beside it.
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->GetIdMaxLength(), 30);
  EXPECT_EQ(dlg_->GetPwdMaxLength(), 30);
  EXPECT_EQ(dlg_->GetLoginInfo(), wnd_->DualLoginRecord());
  CUserJoinDlg* join = wnd_->UserJoinDlg();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(dlg_->GetJoinWnd(), join->GetSafeHwnd() ? static_cast<CWnd*>(join) : nullptr);
  EXPECT_EQ(join->GetSyncedWnd(), dlg_);
  dlg_->Hide();
  ASSERT_FALSE(dlg_->IsWindowVisible());

  api_->AddRoute("member/id_check",
                 Reply::Ok("{\"err\": 0, \"data\": {}, \"uidx\": 321, \"uid\": \"kim@a.com\"}",
                           "application/json"));
  ClickLoginButton();
  ASSERT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->GetLoginIdSuffixes(), u"@a.com;*@b.com;");
  EXPECT_TRUE(dlg_->IsOpenedByHost());
  Type(IDC_LOGIN_EDIT_ID, "kim@a.com");
  Type(IDC_LOGIN_EDIT_PWD, "secret1");
  Click(W(IDC_LOGIN_BTN_LOGIN));

  ASSERT_EQ(api_->requests().size(), 1u);
  const auto r = api_->requests().at(0);
  EXPECT_EQ(r.Field("uid").value_or(""), "kim@a.com");
  EXPECT_EQ(r.Field("pwd").value_or(""), "secret1");
  EXPECT_EQ(r.Field("coid").value_or(""), "acme");
  EXPECT_EQ(user_.user_idx, 321u);
  EXPECT_EQ(std::u16string(wnd_->RememberedLoginId()), u"kim@a.com");
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"*@a.com;@b.com;");
  EXPECT_EQ(ProfileSuffixes(), u"*@a.com;@b.com;");
  // The dialog's success notice: the button shows the login, the user is told, the dialog goes.
  EXPECT_TRUE(LoginButtonChecked());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"로그인 성공했습니다");
  EXPECT_FALSE(dlg_->IsWindowVisible());

  // Logged in, the button asks first; Yes logs out, tells the modules and opens the dialog again.
  answer_ = IDYES;
  ClickLoginButton();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, u"QUESTION");
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_EQ(ModuleTexts(), std::vector<std::u16string>(2, Received(VEXA_MNGR_CMD_USER_LOGOUT)));
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_FALSE(LoginButtonChecked());
}

TEST_F(LauncherLoginDialogTest, AFailedLoginKeepsTheDialogAndAPluginsReloginFillsIt) {
  dlg_->Hide();
  api_->AddRoute("member/id_check", Reply::Ok("{\"err\": -3, \"data\": {}}", "application/json"));
  ChooseFromLogoMenu(u"로그인(Login)");
  wnd_->SendMessage(WM_COMMAND, ID_KV_LOGO, 0);
  ASSERT_TRUE(dlg_->IsWindowVisible());
  Type(IDC_LOGIN_EDIT_ID, "kim");
  Type(IDC_LOGIN_EDIT_PWD, "wrong");
  Click(W(IDC_LOGIN_BTN_LOGIN));
  EXPECT_EQ(api_->requests().size(), 1u);
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_EQ(dlg_->GetLastResultCode(), -3);
  EXPECT_EQ(std::u16string(wnd_->RememberedLoginId()), u"");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_NE(boxes_[0].text.find(u"-3"), std::u16string::npos) << platform::WideToUtf8(boxes_[0].text);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_FALSE(LoginButtonChecked());

  // No web-API base: 9, nothing asked.
  free(settings_.web_api_url);
  settings_.web_api_url = nullptr;
  Type(IDC_LOGIN_EDIT_PWD, "wrong2");
  Click(W(IDC_LOGIN_BTN_LOGIN));
  EXPECT_EQ(api_->requests().size(), 1u);
  EXPECT_EQ(dlg_->GetLastResultCode(), 9);
  EXPECT_TRUE(dlg_->IsWindowVisible());

  // A plug-in's re-login request puts its id and password into the dialog and logs the user out meanwhile.
  LogIn(44);
  dlg_->Hide();
  int ok = -5;
  CMainWnd::callback_main_frame_func(wnd_, VEXA_NOTI_SERVICE, VEXA_SVC_RELOGIN, 0, 0, 0, nullptr, nullptr,
                                     u"lee\npw9", nullptr, nullptr, &ok, nullptr, nullptr, nullptr, 0, nullptr,
                                     nullptr, nullptr, nullptr);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(EditText(IDC_LOGIN_EDIT_ID), u"lee");
  EXPECT_EQ(EditText(IDC_LOGIN_EDIT_PWD), u"pw9");
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_EQ(LOGIN_INFO_GET_W(user_, login_id), u"");
}

}  // namespace
