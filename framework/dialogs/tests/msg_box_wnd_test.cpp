// The compact login window under the offscreen platform, driven by typed keys
// and clicks: its controls, its own login-type reading, the checks of the
// login button, the host's check and the notification, its own check against
// the web-API stand-in, and the ways out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "login_settings.h"
#include "message_boxes.h"
#include "msg_box_wnd.h"
#include "platform/base/codepage.h"
#include "platform/sys/ini_profile.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "run_settings.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// The old text goes to std::free, so the field must hold null or a block from the C heap; a
// literal put there directly would break the next call. The field owns the new block.
void SetText(TCHAR*& field, const std::u16string& s) {
  std::free(field);
  field = HeapText(s);
}

// Boxes the window showed (every one answered OK, questions too).
struct Boxes : MessageBoxes {
  Boxes() { answer = IDOK; }
};

// What the host's check and the notification received.
struct UserCheckCall {
  // HostCheck fills this record by position in one brace list, so the field order must follow that
  // list. Swapping two neighbouring ints here would still compile and mix up their values.
  int reserved = -1;
  std::u16string server, id, pwd, sub;
  int flags = 0, agency = 0, type = 0, autoBit = -1;
  int one = 0;
  // Only the fact that the path was null is recorded, which is what the tests compare; the pointer
  // itself is not kept past the call.
  bool filePathNull = false;
};
// The two numbers are kept as they arrive. A login shows up as success 0x200000 with cancel 0, and
// leaving the window as success 0 with cancel 0x800000.
struct Noti {
  void* wnd;
  UINT code;
  int success, cancel;
  std::u16string text;
};

// A script and a log in one: answer and code decide what HostCheck returns, checks and notis
// collect what came in. The log grows across windows, so tests that loop over rows clear it
// between them.
struct Host {
  std::vector<UserCheckCall> checks;
  std::vector<Noti> notis;
  int answer = 1;
  int code = 0;
};
// HostNoti receives the parent window as its first argument and not the Host, so it finds the log
// through this pointer. It is set for the length of one test.
Host* g_host = nullptr;

// The context is the Host given to SetUserCheckCallback. Null texts are stored as empty ones,
// because building a string from a null pointer is undefined.
int HostCheck(void* ctx, int reserved, LPCTSTR server, LPCTSTR id, LPCTSTR pwd, LPCTSTR sub, int flags, int agency,
              int type, int autoBit, BYTE one, LPCTSTR filePath, int* result) {
  auto* h = static_cast<Host*>(ctx);
  h->checks.push_back({reserved, server ? server : u"", id ? id : u"", pwd ? pwd : u"", sub ? sub : u"", flags,
                       agency, type, autoBit, one, filePath == nullptr});
  // The result is written only for a code other than 0. With code 0 the window keeps the value it
  // started from, which is how the row with answer 9 comes to show -1.
  if (result && h->code) *result = h->code;
  return h->answer;
}

// Calls that arrive while no host is set are dropped. The two unnamed pointers at the end are not
// touched, and the return value is a plain 0.
int HostNoti(void* wnd, UINT code, int first, int second, LPCTSTR text, LPCTSTR, char**, int*) {
  if (g_host) g_host->notis.push_back({wnd, code, first, second, text ? text : u""});
  return 0;
}

class MsgBoxWndTest : public WebApiTest {
 protected:
  // The application object must exist before the first widget is made, since Qt aborts otherwise.
  // The registry is pointed at a file in a temporary directory before a window can read or save
  // settings there.
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    platform::SetRegistryFileForTesting(MakeTempDir("msgbox-wnd") + "/registry.db");
    GfxClearAppRunSettings(&settings_, 0);
    settings_.server_script_type = 3;
    SetText(settings_.sid, u"acme");
    SetText(settings_.owner, u"grp");
    // This number comes back as the agency in the host's check, and as the field agc in the web
    // request, as long as no login type is chosen.
    settings_.stock_agency = 7;
    // The areas are x, y, width and height: {129, 69, 198, 30} starts at 129 and ends at 327. The
    // sub-password area stays empty here, so a test that wants that edit has to set it before the
    // window is created.
    settings_.login_id_area = {129, 69, 198, 30};
    settings_.login_pwd_area = {129, 119, 198, 30};
    settings_.login_btn_area = {333, 97, 73, 51};
    settings_.id_suffix_area = {222, 190, 80, 25};
    settings_.login_type_area = {305, 190, 80, 25};
    settings_.info_text_area = {16, 234, 386, 23};
    g_host = &host_;
  }
  void TearDown() override {
    // The window goes first because it was given pointers to the settings, the login record and
    // the host, and because destroying it saves its state. The log pointer, the settings and the
    // registry file must still be in place at that moment.
    wnd_.reset();
    g_host = nullptr;
    GfxClearAppRunSettings(&settings_, 0);
    platform::SetRegistryFileForTesting("");
    WebApiTest::TearDown();
  }

  // The window made as a plug-in view makes it: under a parent, switched and wired.
  CxMsgBoxWnd& Make(bool withHostCheck = true, bool showAllowed = true) {
    // The old window is dropped before its parent is replaced, as it was created under that
    // parent. The reference returned is therefore good only until the next call. The switch and
    // the callbacks are set before Create, and without a host check the window turns to the web
    // API.
    wnd_.reset();
    parent_.reset(new CWnd);
    parent_->CreateEx(0, u"STATIC", u"view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    wnd_.reset(new CxMsgBoxWnd(parent_.get(), &login_, &settings_, u""));
    wnd_->SetShowAllowed(showAllowed);
    if (withHostCheck) wnd_->SetUserCheckCallback(&host_, HostCheck);
    wnd_->SetWorkStatusNotiCallback(parent_.get(), HostNoti, 0x8000);
    EXPECT_TRUE(wnd_->Create(parent_.get()));
    return *wnd_;
  }

  // Leads from a control id to the Qt widget behind it, so that QTest can send real key and mouse
  // events instead of setting values.
  QWidget* W(UINT id) { return platform::ui::WidgetOf(::GetDlgItem(wnd_->m_hWnd, static_cast<int>(id))); }
  // Keys go in one by one after whatever the edit already holds, so its length limit and its
  // change handling act as they do for a user. An empty text only moves the focus.
  void Type(UINT id, const std::u16string& text) {
    QWidget* w = W(id);
    w->setFocus();
    if (!text.empty()) QTest::keyClicks(w, QString::fromUtf16(text.c_str()));
  }
  void Click(UINT id) { QTest::mouseClick(W(id), Qt::LeftButton); }
  // Types into emptied edits and presses the login button.
  void Login(const std::u16string& id, const std::u16string& pwd) {
    // Typing appends, so without emptying both edits a second login in the same test would send
    // the two texts joined.
    wnd_->m_editId.SetWindowText(u"");
    wnd_->m_editPwd.SetWindowText(u"");
    Type(IDC_LOGIN_EDIT_ID, id);
    Type(IDC_LOGIN_EDIT_PWD, pwd);
    Click(IDC_LOGIN_BTN_LOGIN);
  }
  bool Visible() { return ::IsWindowVisible(wnd_->m_hWnd) != FALSE; }
  // Asks the top-level widget which child holds its focus, not the application. That answer does
  // not depend on the window being the active one.
  bool Focused(UINT id) { return platform::ui::WidgetOf(wnd_->m_hWnd)->window()->focusWidget() == W(id); }

  app_run_setting_s settings_{};
  login_info_s login_{};
  Host host_;
  // Members are destroyed in reverse order, so with the parent declared first the window is gone
  // before its parent, even if TearDown did not reset it.
  std::unique_ptr<CWnd> parent_;
  std::unique_ptr<CxMsgBoxWnd> wnd_;
};

TEST_F(MsgBoxWndTest, HasTheCompactControlsAndHidesTheLoginTypeList) {
  CxMsgBoxWnd& w = Make();
  for (int id : {942, 953, 954, 880, 960, 269, 936, 1, 956, 271, 435})
    EXPECT_NE(::GetDlgItem(w.m_hWnd, id), nullptr) << id;
  for (int id : {299, 375, 900}) EXPECT_EQ(::GetDlgItem(w.m_hWnd, id), nullptr) << id;
  // The style bit is read because the window itself has not been shown yet. IsWindowVisible also
  // looks at the parents and would answer no for every control here.
  EXPECT_FALSE(::GetWindowLong(w.m_comboLoginType.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  // No sub-password area: the certificate box and the sub password are hidden.
  EXPECT_FALSE(::GetWindowLong(w.m_editSubPwd.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(::GetWindowLong(w.m_checkCert.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  // With an empty list the type becomes 1 during creation; before Create it is 0.
  EXPECT_EQ(w.GetLoginType(), 1);
  EXPECT_EQ(w.m_labelState.GetWindowText(), u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요");
  CRect r;
  w.m_comboServer.GetWindowRect(&r);
  // The width is that of id_suffix_area, whose third number is 80.
  EXPECT_EQ(r.Width(), 80);
  const LONG ex = ::GetWindowLong(w.m_hWnd, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_APPWINDOW);
  EXPECT_FALSE(ex & WS_EX_ACCEPTFILES);  // no file drop here
  EXPECT_EQ(w.GetWindowText(), u"Login");
  EXPECT_EQ(w.m_checkAutoLogin.GetWindowText(), u"Auto Login");
  CRect client, exit;
  w.GetClientRect(&client);
  w.SetExitButton();
  w.m_btnExit.GetWindowRect(&exit);
  // GetWindowRect answers in screen coordinates, while the expected place is measured from the
  // client area, so the rectangle has to be converted first.
  w.ScreenToClient(&exit);
  // An 18 x 18 square, 3 pixels from the top and from the right edge. In a client area 420 wide it
  // runs from 399 to 417.
  EXPECT_EQ(exit, CRect(client.right - 21, 3, client.right - 3, 21));
}

// Shown by the area alone: the switch and the application flags play no part.
TEST_F(MsgBoxWndTest, SubPasswordAreaShowsTheCertificateBoxLeftOfIt) {
  // The area is read when the controls are made, so it has to be set before Create.
  settings_.sub_pwd_area = {129, 155, 198, 30};
  settings_.app_flag = 0;
  wnd_.reset(new CxMsgBoxWnd(nullptr, &login_, &settings_, u""));
  wnd_->SetSubPwdOnOffAllowed(FALSE);
  ASSERT_TRUE(wnd_->Create(nullptr));
  CxMsgBoxWnd& w = *wnd_;
  EXPECT_TRUE(::GetWindowLong(w.m_editSubPwd.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(::GetWindowLong(w.m_editSubPwd.m_hWnd, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(::IsWindowEnabled(w.m_editSubPwd.m_hWnd));
  EXPECT_TRUE(::GetWindowLong(w.m_checkCert.m_hWnd, GWL_STYLE) & WS_VISIBLE);
  CRect cert, sub;
  w.m_checkCert.GetWindowRect(&cert);
  w.m_editSubPwd.GetWindowRect(&sub);
  w.ScreenToClient(&cert);
  w.ScreenToClient(&sub);
  // The box is 100 wide and ends where the edit begins: 129 - 100 = 29.
  EXPECT_EQ(cert.left, 29);
  EXPECT_EQ(cert.right, 129);
  EXPECT_EQ(sub.left, 129);
  EXPECT_EQ(sub.Width(), 198);
}

TEST_F(MsgBoxWndTest, ShowAllowedOffKeepsTheWindowHidden) {
  CxMsgBoxWnd& w = Make(true, false);
  // The last argument asks for a modal loop. The call with TRUE must return 0 at once: a loop
  // around a window that cannot be seen would have nobody to end it, and the test would hang. The
  // parent staying enabled shows that no loop was entered.
  EXPECT_EQ(w.Show(TRUE, nullptr, FALSE), 0);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(w.Show(TRUE, nullptr, TRUE), 0);  // no hidden modal loop
  EXPECT_TRUE(::IsWindowEnabled(parent_->m_hWnd));
  EXPECT_FALSE(Visible());
  // The switch also holds against the plain window calls, not just against Show, so both ways of
  // making a window visible are tried.
  w.ShowWindow(SW_SHOW);
  ::SetWindowPos(w.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  EXPECT_FALSE(Visible());
  w.SetShowAllowed(TRUE);
  w.Show(TRUE, nullptr, FALSE);
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_ID));
}

// The checks of the login button: the id against its own maximum (the first
// value of SetMaxLength), the password against its maximum (0: none), no
// character check; a failure names the bounds and sends nothing.
TEST_F(MsgBoxWndTest, LoginButtonChecksLengthsAndSendsOddIdsUnchecked) {
  // The lower bounds are fixed, 2 for the id and 3 for the password. So "k" with one character
  // fails with 2~20, and "ab" with two fails with 3~8. With a maximum of 0 a password of eleven
  // characters passes.
  struct Row {
    int idMax, pwdMax;
    const char16_t* id;
    const char16_t* pwd;
    const char16_t* box;  // null: the host's check runs
    UINT focus;
  } rows[] = {
      {20, 8, u"k", u"secret", u"Login ID length is (2~20)", IDC_LOGIN_EDIT_ID},
      {20, 8, u"ki", u"secret", nullptr, 0},
      {20, 8, u"abcdefghi", u"secret", nullptr, 0},  // longer than the password maximum: fine
      {8, 8, u"abcdefgh", u"secret", nullptr, 0},  // the edit takes no ninth character
      {20, 8, u"kim#$%/", u"secret", nullptr, 0},  // characters the login dialog refuses
      {20, 8, u"kim", u"ab", u"Login Password length is (3~8)", IDC_LOGIN_EDIT_PWD},
      {20, 0, u"kim", u"abcdefghijk", nullptr, 0},  // a maximum of 0 is none
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.id));
    CxMsgBoxWnd& w = Make();
    w.Show(FALSE, nullptr, FALSE);
    w.SetMaxLength(r.idMax, r.pwdMax, 20);
    host_.checks.clear();
    // Answer 2 leaves the window open without a box or a notification, so a box seen in this test
    // can only come from the length checks.
    host_.answer = 2;
    Boxes boxes;
    Login(r.id, r.pwd);
    if (r.box) {
      // This has to stop the test, not just report, because the next lines read the first element.
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, r.box);
      EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
      EXPECT_TRUE(host_.checks.empty());
      EXPECT_TRUE(Focused(r.focus));
    } else {
      EXPECT_TRUE(boxes.shown.empty());
      ASSERT_EQ(host_.checks.size(), 1u);
      // Comparing the whole id shows that nothing was cut or filtered on the way: nine characters
      // arrive as nine, and the signs in "kim#$%/" are still there.
      EXPECT_EQ(host_.checks[0].id, r.id);
    }
  }
}

std::u16string Lookup(const char16_t* key) { return std::u16string(u"[") + key + u"]"; }
// Answers a key with the key itself in brackets, so a box shows which text was asked for:
// login.id.length.error becomes [login.id.length.error]. The copy covers length + 1 characters,
// since the reader needs the closing zero.
int KeywordCb(void*, LPCTSTR key, LPCTSTR, LPCTSTR, LPCTSTR, int, int, TCHAR* out, long*) {
  const std::u16string t = Lookup(key);
  std::memcpy(out, t.c_str(), (t.size() + 1) * sizeof(TCHAR));
  return 1;
}

// An id put in from outside can exceed the edit's limit; the check still holds.
TEST_F(MsgBoxWndTest, IdLongerThanItsMaximumFailsWhenPutInByTheHost) {
  CxMsgBoxWnd& w = Make();
  w.SetMaxLength(8, 8, 20);
  w.SetLoginId(u"abcdefghi");
  w.SetLoginPwd(u"secret");
  w.Show(FALSE, nullptr, FALSE);
  Boxes boxes;
  // The button is clicked directly. Login would empty the edits and type the id again, and the
  // edit would then stop at eight characters.
  Click(IDC_LOGIN_BTN_LOGIN);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Login ID length is (2~8)"});
  EXPECT_TRUE(host_.checks.empty());
}

TEST_F(MsgBoxWndTest, ErrorTextsComeFromTheKeywordLookup) {
  CxMsgBoxWnd& w = Make();
  w.SetKeywordCheckCallback(nullptr, KeywordCb);
  w.Show(FALSE, nullptr, FALSE);
  Boxes boxes;
  Login(u"k", u"secret");
  Login(u"kim", u"ab");
  // An answer other than 1 or 2 counts as a failure. The looked-up format has no places for
  // values, so neither the 42 nor the guide text "!" appears in the third box.
  host_.answer = 5;
  host_.code = 42;
  w.SetLoginGuideMsg(u"!");
  Login(u"kim", u"secret");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"[login.id.length.error]", u"[login.pwd.length.error]", u"[login.failed.fmt]"}));
}

// What the host's check gets, by server position and login-type list, and the
// notification under the view's code 0x8000.
TEST_F(MsgBoxWndTest, HostCheckGetsServerFlagsTypeAndAgency) {
  // Each row carries 0x18. The first, second and third server add 0x100, 0x200 and 0x400, and no
  // selection adds nothing. With the extra first item the servers move down one place, so position
  // 2 is the second server and gives 0x200. The extra item itself gives 0x400, and like an empty
  // selection it sends the first server's name.
  struct Row {
    bool firstItem;
    const char16_t* types;
    int select;  // server combo position, -1 none
    const char16_t* server;
    // A chosen login type goes out twice, as the type and as the agency, where it replaces the 7
    // of the settings: "3:Stock" gives 3 and 3.
    int flags, type, agency;
  } rows[] = {
      {false, u"", 0, u"a.com", 0x18 | 0x100, 0, 7},
      {false, u"", 1, u"b.com", 0x18 | 0x200, 0, 7},
      {false, u"", 2, u"c.com", 0x18 | 0x400, 0, 7},
      {false, u"", -1, u"a.com", 0x18, 0, 7},
      {true, u"", 0, u"a.com", 0x18 | 0x400, 0, 7},  // "*ID Only*"
      {true, u"", 2, u"b.com", 0x18 | 0x200, 0, 7},
      {false, u"3:Stock;4:Coin", 0, u"a.com", 0x18 | 0x100, 3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.select);
    // Make is not used because the extra item, the suffixes and the types have to be set before
    // Create, which fills the lists. The order is the same as there: old window, then old parent.
    wnd_.reset();
    parent_.reset(new CWnd);
    parent_->CreateEx(0, u"STATIC", u"view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    wnd_.reset(new CxMsgBoxWnd(parent_.get(), &login_, &settings_, u""));
    wnd_->SetUserCheckCallback(&host_, HostCheck);
    wnd_->SetWorkStatusNotiCallback(parent_.get(), HostNoti, 0x8000);
    wnd_->AddFirstComboItem(r.firstItem);
    wnd_->SetLoginIdSuffixes(u"@a.com:A;b.com:B;@c.com:C", FALSE);
    wnd_->SetLoginTypeValues(r.types);
    ASSERT_TRUE(wnd_->Create(parent_.get()));
    CxMsgBoxWnd& w = *wnd_;
    w.Show(FALSE, nullptr, FALSE);
    w.m_comboServer.SetCurSel(r.select);
    host_.checks.clear();
    host_.notis.clear();
    host_.answer = 1;
    Boxes boxes;
    Login(u"kim", u"secret");
    ASSERT_EQ(host_.checks.size(), 1u);
    const UserCheckCall& c = host_.checks[0];
    EXPECT_EQ(c.reserved, 0);
    // The list writes some entries with an @ and some without; the check gets the bare name in
    // both cases.
    EXPECT_EQ(c.server, r.server);
    EXPECT_EQ(c.pwd, u"secret");
    EXPECT_EQ(c.flags, r.flags);
    EXPECT_EQ(c.type, r.type);
    EXPECT_EQ(c.agency, r.agency);
    EXPECT_EQ(c.autoBit, 0);
    EXPECT_EQ(c.one, 1);
    EXPECT_TRUE(c.filePathNull);
    ASSERT_EQ(host_.notis.size(), 1u);
    EXPECT_EQ(host_.notis[0].wnd, parent_.get());
    EXPECT_EQ(host_.notis[0].code, 0x8000u);
    EXPECT_EQ(host_.notis[0].success, 0x200000);
    EXPECT_EQ(host_.notis[0].cancel, 0);
    EXPECT_EQ(host_.notis[0].text, u"LOGINED");
    EXPECT_FALSE(Visible());
    // After a login the password is not kept in the window either.
    EXPECT_TRUE(w.GetStoredPwd().IsEmpty());
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST_F(MsgBoxWndTest, AutoLoginAddsItsFlagAndHostResultsEndOrKeepTheWindow) {
  // The outcomes by answer: 1 ends the window and notifies, 2 keeps it open in silence, anything
  // else shows the failure box. The number in the box is the code the host wrote, 17 in the third
  // row, or -1 when it wrote none.
  struct Row {
    int answer, code;
    const char16_t* box;  // null: none
    bool open;
  } rows[] = {{2, 0, nullptr, true}, {1, 0, nullptr, false}, {0, 17, u"Login Failed(17)Call us", true},
              {9, 0, u"Login Failed(-1)Call us", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.answer);
    CxMsgBoxWnd& w = Make();
    w.SetLoginGuideMsg(u"Call us");
    w.Show(FALSE, nullptr, FALSE);
    // The window of the row before may have saved the state as on, and a click only toggles.
    // Starting from off makes sure that the click ends at on.
    w.m_checkAutoLogin.SetCheck(BST_UNCHECKED);
    Click(IDC_LOGIN_CHECK_AUTO);
    host_.checks.clear();
    host_.notis.clear();
    host_.answer = r.answer;
    host_.code = r.code;
    Boxes boxes;
    Login(u"kim", u"secret");
    ASSERT_EQ(host_.checks.size(), 1u);
    EXPECT_EQ(host_.checks[0].flags & 0x80, 0x80);
    // The password edit is emptied whatever the host answered, so a new attempt needs the password
    // typed again.
    EXPECT_EQ(w.m_editPwd.GetWindowText(), u"");
    EXPECT_EQ(Visible(), r.open);
    if (r.box) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{r.box});
      EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_PWD));
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(host_.notis.size(), r.answer == 1 ? 1u : 0u);
  }
}

// Pairs the shown name with the item data, which holds the type's number. The position in the list
// is not that number.
std::vector<std::pair<std::u16string, int>> ComboItems(const CComboBox& c) {
  std::vector<std::pair<std::u16string, int>> items;
  for (int i = 0; i < c.GetCount(); ++i) items.emplace_back(c.GetLBText(i), static_cast<int>(c.GetItemData(i)));
  return items;
}
using Items = std::vector<std::pair<std::u16string, int>>;

// The window's own reading of the login-type list at initialisation (the
// current type is still 0 then).
TEST_F(MsgBoxWndTest, LoginTypeListReadingAtInitialisation) {
  // The third row shows what is skipped: leading spaces are ignored, and entries with number 0,
  // without a name or without a colon are dropped. Four and Six remain, so the starred Six is at
  // position 1, not 4.
  struct Row {
    const char16_t* list;
    Items items;
    int selected;
  } rows[] = {
      {u"*1:Stock;2:Coin", {{u"Stock", 1}, {u"Coin", 2}}, 0},
      {u"1:Stock;*2:Coin;3:Gold", {{u"Stock", 1}, {u"Coin", 2}, {u"Gold", 3}}, 1},
      {u"  4:Four; 0:Zero;5:;x;  *6:Six", {{u"Four", 4}, {u"Six", 6}}, 1},
      {u"7:Seven;8:Eight", {{u"Seven", 7}, {u"Eight", 8}}, 0},  // nothing selected: the first
      {u"", {}, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.list));
    wnd_.reset(new CxMsgBoxWnd(nullptr, &login_, &settings_, u""));
    wnd_->SetLoginTypeValues(r.list);
    ASSERT_TRUE(wnd_->Create(nullptr));
    EXPECT_EQ(ComboItems(wnd_->m_comboLoginType), r.items);
    EXPECT_EQ(wnd_->m_comboLoginType.GetCurSel(), r.selected);
    // Reading the list again appends it, so two entries become four. Callers that want a fresh
    // list must call ResetContent first.
    EXPECT_EQ(wnd_->ResetLoginTypes(), 0);
    EXPECT_EQ(wnd_->m_comboLoginType.GetCount(), static_cast<int>(2 * r.items.size()));  // not emptied first
  }
}

TEST_F(MsgBoxWndTest, LoginTypeListSelectsTheCurrentTypeOverTheDefault) {
  CxMsgBoxWnd& w = Make();
  w.SetLoginTypeValues(u"*1:Stock;2:Coin");
  // The list was given after Create, which had already read an empty one, so it has to be read by
  // hand.
  w.m_comboLoginType.ResetContent();
  w.ResetLoginTypes();
  EXPECT_EQ(w.m_comboLoginType.GetCurSel(), 0);
  // The choice in the list becomes the window's current type when the login button runs, as the
  // checks after the login show.
  w.m_comboLoginType.SetCurSel(1);
  w.Show(FALSE, nullptr, FALSE);
  host_.answer = 2;
  Login(u"kim", u"secret");
  ASSERT_EQ(host_.checks.size(), 1u);
  EXPECT_EQ(host_.checks[0].type, 2);
  EXPECT_EQ(host_.checks[0].agency, 2);
  // The star marks entry 1, but the current type is now 2, and the second reading selects position
  // 1.
  w.m_comboLoginType.ResetContent();
  w.ResetLoginTypes();
  EXPECT_EQ(w.m_comboLoginType.GetCurSel(), 1);
}

// Without a host check the window asks the web API on its own record.
class MsgBoxOwnCheckTest : public MsgBoxWndTest {
 protected:
  void SetUp() override {
    MsgBoxWndTest::SetUp();
    SetText(settings_.web_api_url, platform::Utf8ToWide(api_.base_url() + "/api"));
    // The record starts with values other than 0, so that a failed check that clears them, or a
    // good one that replaces them, can be told from one that left them alone. The branch and the
    // token are expected again in the request.
    login_.level = 50;
    login_.user_idx = 99;
    login_.branch_idx = 4;
    std::strcpy(login_.token, "tok-1");
  }
  // The default "(none)" separates a missing key from a stored empty list, so a test can show that
  // nothing was written.
  std::u16string WinIniSuffixes() {
    TCHAR out[200] = {};
    GetProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", u"(none)", out, 200);
    return out;
  }
};

TEST_F(MsgBoxOwnCheckTest, FailedOwnCheckShowsMinusOne) {
  // Three ways to fail: no URL, a reply with data 1 but approved 0, and a reply with an error
  // number. The box shows -1 for all of them; the 3 of the reply does not reach the user.
  struct Row {
    bool url;
    const char* reply;
  } rows[] = {{false, nullptr}, {true, "{\"data\": 1, \"approved\": 0, \"uidx\": 5}"}, {true, "{\"err\": 3}"}};
  for (const Row& r : rows) {
    if (!r.url) SetText(settings_.web_api_url, u"");
    else SetText(settings_.web_api_url, platform::Utf8ToWide(api_.base_url() + "/api"));
    if (r.reply) api_.AddRoute("member/id_check", Reply::Ok(r.reply, "application/json"));
    api_.ClearRequests();
    login_.level = 50;
    CxMsgBoxWnd& w = Make(false);
    w.SetLoginGuideMsg(u" (guide)");
    w.Show(FALSE, nullptr, FALSE);
    Boxes boxes;
    Login(u"kim", u"secret");
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Login Failed(-1) (guide)"});
    EXPECT_EQ(login_.user_idx, 0u);
    EXPECT_EQ(login_.level, r.url ? login_.level : 0);
    EXPECT_EQ(api_.requests().size(), r.url ? 1u : 0u);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(host_.notis.empty());
  }
}

TEST_F(MsgBoxOwnCheckTest, SuccessfulOwnCheckFillsTheRecordAndUpdatesTheSuffixList) {
  api_.AddRoute("member/id_check", Reply::Ok("{\"data\": 1, \"uidx\": 41, \"uid\": \"kim@x.com\", \"token\": \"t2\"}",
                                             "application/json"));
  // The list must be present before the login, because without one in the run settings no suffix
  // is recorded.
  SetText(settings_.id_suffix, u"@a.com;");
  CxMsgBoxWnd& w = Make(false);
  w.Show(FALSE, nullptr, FALSE);
  Boxes boxes;
  Login(u"kim@x.com", u"secret");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(login_.user_idx, 41u);
  ASSERT_EQ(host_.notis.size(), 1u);
  EXPECT_EQ(host_.notis[0].text, u"LOGINED");
  const RecordedRequest r = LastRequest();
  // The fields come from four places: uid and pwd from the edits, agc, coid and cid from the run
  // settings (7, acme, grp), br and tk from the login record, while rsp and tkup are the same for
  // this check whatever was typed.
  EXPECT_EQ(r.Field("uid").value_or(""), "kim@x.com");
  EXPECT_EQ(r.Field("pwd").value_or(""), "secret");
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("agc").value_or(""), "7");
  EXPECT_EQ(r.Field("br").value_or(""), "4");
  EXPECT_EQ(r.Field("coid").value_or(""), "acme");
  EXPECT_EQ(r.Field("cid").value_or(""), "grp");
  EXPECT_EQ(r.Field("tk").value_or(""), "tok-1");
  EXPECT_EQ(r.Field("tkup").value_or(""), "1");
  // The domain of the id is not in the list yet, so it is added at the end and takes the star that
  // marks the current one: "@a.com;" becomes "@a.com;*@x.com;". The same text is written to the
  // profile.
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"@a.com;*@x.com;");
  EXPECT_EQ(WinIniSuffixes(), u"@a.com;*@x.com;");

  // The same id again finds its suffix: the same list, nothing written.
  WriteProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", nullptr);
  w.Show(FALSE, nullptr, FALSE);
  Login(u"kim@x.com", u"secret");
  EXPECT_EQ(host_.notis.size(), 2u);
  EXPECT_EQ(std::u16string(settings_.id_suffix), u"@a.com;*@x.com;");
  EXPECT_EQ(WinIniSuffixes(), u"(none)");
}

TEST_F(MsgBoxOwnCheckTest, SuffixListUpdateOnlyWithARunSettingsList) {
  api_.AddRoute("member/id_check", Reply::Ok("{\"data\": 1, \"uidx\": 41}", "application/json"));
  // In the first row the new suffix takes the place of the first entry, unlike the list of one
  // entry in the test above, where it is added. In the second the suffix is known and only the
  // star moves. An id without an @ changes nothing and writes nothing.
  struct Row {
    const char16_t* list;  // the run settings' list (null: none)
    const char16_t* id;
    const char16_t* after;
    const char16_t* written;
  } rows[] = {
      {u"@aaaa.com;@bbbb.com;", u"me@x.com", u"*@x.com;@bbbb.com;", u"*@x.com;@bbbb.com;"},
      {u"*@a.com;@b.com;", u"me@b.com", u"@a.com;*@b.com;", u"@a.com;*@b.com;"},
      {u"@a.com;", u"me", u"@a.com;", u"(none)"},
      {nullptr, u"me@x.com", nullptr, u"(none)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.id));
    WriteProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", nullptr);
    // Done by hand because SetText always puts a block into the field and cannot leave it null.
    std::free(settings_.id_suffix);
    settings_.id_suffix = r.list ? HeapText(r.list) : nullptr;
    Make(false).Show(FALSE, nullptr, FALSE);
    Login(r.id, u"secret");
    EXPECT_EQ(host_.notis.size(), 1u);
    host_.notis.clear();
    if (r.after)
      EXPECT_EQ(std::u16string(settings_.id_suffix), r.after);
    else
      EXPECT_EQ(settings_.id_suffix, nullptr);
    EXPECT_EQ(WinIniSuffixes(), r.written);
  }
}

// Exit empties the texts, close keeps them; both cancel with the view's code,
// save the auto-login state, and end a modal loop with 2 re-enabling the owner.
TEST_F(MsgBoxWndTest, ExitAndCloseCancelAndSaveTheAutoLoginState) {
  struct Row {
    bool exitButton;
    bool textsKept;
  } rows[] = {{true, false}, {false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.exitButton);
    CxMsgBoxWnd& w = Make();
    w.SetLoginId(u"kim");
    w.SetLoginPwd(u"secret");
    // The host's log outlives the window, so the notification of the first row would otherwise be
    // counted with the second.
    host_.notis.clear();
    int result = -1;
    bool ownerDisabled = false;
    // Show does not return while the modal loop runs, so the step that ends it is queued
    // beforehand and runs inside the loop. The owner's state is read there too, because it is
    // enabled again by the time Show returns.
    QTimer::singleShot(0, [&] {
      ownerDisabled = ::IsWindowEnabled(parent_->m_hWnd) == FALSE;
      w.m_checkAutoLogin.SetCheck(BST_CHECKED);
      if (r.exitButton)
        Click(IDC_LOGIN_BTN_EXIT);
      else
        w.SendMessage(WM_CLOSE);
    });
    result = w.Show(FALSE, nullptr, TRUE);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(::IsWindowEnabled(parent_->m_hWnd));
    EXPECT_FALSE(Visible());
    ASSERT_EQ(host_.notis.size(), 1u);
    EXPECT_EQ(host_.notis[0].wnd, parent_.get());
    EXPECT_EQ(host_.notis[0].code, 0x8000u);
    EXPECT_EQ(host_.notis[0].success, 0);
    EXPECT_EQ(host_.notis[0].cancel, 0x800000);
    EXPECT_EQ(host_.notis[0].text, u"CANCELLED");
    // Both sides are truth values: after exit the texts differ from "kim" and false is expected,
    // after close they are equal and true is expected.
    EXPECT_EQ(w.GetStoredLoginId() == u"kim", r.textsKept);
    EXPECT_EQ(w.m_editId.GetWindowText() == u"kim", r.textsKept);
    EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"Auto Login", -1), 1u);
    // The same state is saved in a second place, under the login dialog's key. The outputs not
    // needed here are passed as null.
    BYTE autoLogin = 0;
    GfxReadAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, nullptr, nullptr, nullptr, &autoLogin, nullptr, nullptr);
    EXPECT_EQ(autoLogin, 1);
    // The next window starts from the saved state.
    EXPECT_TRUE(CxMsgBoxWnd(nullptr, &login_, &settings_, u"").GetAutoLogin());
  }
}

TEST_F(MsgBoxWndTest, ModalLoopEndsWithOneAfterALoginAndTwoAfterHide) {
  CxMsgBoxWnd& w = Make();
  QTimer::singleShot(0, [&] { Login(u"kim", u"secret"); });
  EXPECT_EQ(w.Show(TRUE, nullptr, TRUE), 1);
  EXPECT_TRUE(::IsWindowEnabled(parent_->m_hWnd));
  // The same window can run a second loop after the first has ended. Hide ends it with 2, as
  // leaving the window does, so 1 is the answer of a login alone.
  QTimer::singleShot(0, [&] { w.Hide(0); });
  EXPECT_EQ(w.Show(TRUE, nullptr, TRUE), 2);
  EXPECT_TRUE(::IsWindowEnabled(parent_->m_hWnd));
  EXPECT_FALSE(Visible());
  // No parent and no owner: shown without a loop.
  wnd_.reset(new CxMsgBoxWnd(nullptr, &login_, &settings_, u""));
  ASSERT_TRUE(wnd_->Create(nullptr));
  EXPECT_EQ(wnd_->Show(FALSE, nullptr, TRUE), 0);
  EXPECT_TRUE(Visible());
}

TEST_F(MsgBoxWndTest, DestroyingSavesTypeAutoAndCertificateState) {
  settings_.sub_pwd_area = {129, 155, 198, 30};
  CxMsgBoxWnd& w = Make();
  w.SetLoginTypeValues(u"3:Stock;4:Coin");
  w.ResetLoginTypes();
  w.m_comboLoginType.SetCurSel(1);
  w.Show(FALSE, nullptr, FALSE);
  // Three clicks go on, off, on. The sub-password edit follows the box, and the state at the
  // moment of destruction is the one saved, which is why 1 is expected below.
  Click(IDC_LOGIN_CHECK_CERT);
  EXPECT_TRUE(w.GetCertLogin());
  EXPECT_TRUE(::IsWindowEnabled(w.m_editSubPwd.m_hWnd));
  Click(IDC_LOGIN_CHECK_CERT);
  EXPECT_FALSE(::IsWindowEnabled(w.m_editSubPwd.m_hWnd));
  Click(IDC_LOGIN_CHECK_CERT);
  // Destroys the window but not its object, so the saving can be checked while the fixture still
  // owns the object.
  w.DestroyWindow();
  platform::ApplicationProfile& p = platform::AppProfile();
  // The item at position 1 is "4:Coin", so 4 is saved, the type's number and not its position. The
  // default -1 would show a value that was never written.
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Last Login User Type", -1), 4u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Certificate Login", -1), 1u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"Auto Login", -1), 0u);
  // The stored type is not taken up: a new window starts at 0 and becomes 1.
  CxMsgBoxWnd next(nullptr, &login_, &settings_, u"");
  EXPECT_EQ(next.GetLoginType(), 0);
  EXPECT_TRUE(next.GetCertLogin());
}

// Sub password: the certificate box switches the edit; a server entry switches
// it when the sub password may be switched; a full password moves the focus.
TEST_F(MsgBoxWndTest, ServerChoiceAndFullPasswordSteerTheSubPassword) {
  settings_.sub_pwd_area = {129, 155, 198, 30};
  // With switching allowed, the first server enables the edit and the second disables it. With
  // switching off, the choice has no effect and the edit stays as it was.
  struct Row {
    bool switchAllowed;
    int select;
    bool enabledAfter;
  } rows[] = {{true, 0, true}, {true, 1, false}, {false, 1, true}};
  for (const Row& r : rows) {
    CxMsgBoxWnd& w = Make();
    w.SetSubPwdOnOffAllowed(r.switchAllowed);
    w.SetLoginIdSuffixes(u"@a.com:A;@b.com:B", TRUE);
    w.Show(FALSE, nullptr, FALSE);
    // Enabled before each choice, so a disabled edit afterwards must come from the choice.
    w.m_editSubPwd.EnableWindow(TRUE);
    w.m_comboServer.SetCurSel(r.select);
    // Setting the selection from code sends no notification on Windows, so the message that a
    // user's choice causes is sent by hand.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_COMBO_SERVER, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(w.m_comboServer.m_hWnd));
    EXPECT_EQ(::IsWindowEnabled(w.m_editSubPwd.m_hWnd) != FALSE, r.enabledAfter);
  }
  // This is the window of the last row, still open. The password maximum was not set, and the
  // eighth character is the one that moves the focus on.
  CxMsgBoxWnd& w = *wnd_;
  w.m_editSubPwd.EnableWindow(TRUE);
  Type(IDC_LOGIN_EDIT_PWD, u"1234567");
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_PWD));
  Type(IDC_LOGIN_EDIT_PWD, u"8");
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_SUB_PWD));
}

TEST_F(MsgBoxWndTest, LoginStatesEnableAndParameters) {
  CxMsgBoxWnd& w = Make();
  w.SetLoginGuideMsg(u"?");
  w.Show(FALSE, nullptr, FALSE);
  Boxes boxes;
  host_.answer = 0;
  host_.code = 12;
  Login(u"kim", u"secret");  // the failure code 12 is kept for state 64
  // The failed login has already shown a box. Without clearing it, the counts below would not
  // belong to SetLoginState alone.
  boxes.shown.clear();

  w.SetLoginPwd(u"pw1");
  // State 16 locks the edits and drops the stored password but leaves the text in the edit. States
  // 32 and 64 unlock them and empty the edit.
  w.SetLoginState(16, 0, TRUE);
  EXPECT_FALSE(::IsWindowEnabled(w.m_editId.m_hWnd));
  EXPECT_FALSE(::IsWindowEnabled(w.m_editPwd.m_hWnd));
  EXPECT_TRUE(w.GetStoredPwd().IsEmpty());
  EXPECT_EQ(w.m_editPwd.GetWindowText(), u"pw1");
  w.SetLoginState(32, 0, TRUE);
  EXPECT_TRUE(::IsWindowEnabled(w.m_editId.m_hWnd));
  EXPECT_EQ(w.m_editPwd.GetWindowText(), u"");
  // Locks the edits again and refills the password, so that state 64 has something to undo. Its
  // last argument decides whether the box appears: FALSE shows none.
  w.SetLoginState(16, 0, TRUE);
  w.SetLoginPwd(u"pw2");
  w.SetLoginState(64, 0, FALSE);
  EXPECT_TRUE(boxes.shown.empty());
  w.SetLoginState(64, 0, TRUE);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Login Failed(12)?"});
  EXPECT_TRUE(::IsWindowEnabled(w.m_editPwd.m_hWnd));
  EXPECT_EQ(w.m_editPwd.GetWindowText(), u"");
  EXPECT_TRUE(Focused(IDC_LOGIN_EDIT_ID));
  // A state the window does not know shows no further box, so the count stays at one.
  w.SetLoginState(99, 0, TRUE);
  EXPECT_EQ(boxes.shown.size(), 1u);

  // A null text brings the built-in message, a given one replaces it. Any value other than 0
  // should not be assumed to be 1: here -1 enables the window, and the text passed with it is
  // ignored in favour of the usual hint.
  w.SetLoginEnable(0, nullptr);
  EXPECT_FALSE(w.IsLoginEnabled());
  for (UINT id : {IDC_LOGIN_EDIT_ID, IDC_LOGIN_EDIT_PWD, IDC_LOGIN_EDIT_SUB_PWD, IDC_LOGIN_BTN_LOGIN,
                  IDC_LOGIN_BTN_JOIN})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w.m_hWnd, static_cast<int>(id)))) << id;
  EXPECT_EQ(w.m_labelState.GetWindowText(), u"로그인 창을 사용할 수 없습니다. 앱을 재실행 해주세요");
  w.SetLoginEnable(0, u"busy");
  EXPECT_EQ(w.m_labelState.GetWindowText(), u"busy");
  w.SetLoginEnable(-1, u"busy");
  EXPECT_TRUE(::IsWindowEnabled(w.m_btnLogin.m_hWnd));
  EXPECT_EQ(w.m_labelState.GetWindowText(), u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요");

  // Only fields 1 to 3 are used; an empty field keeps the stored text.
  w.SetSubPwd(u"keep");
  // Tabs separate the fields and the return value counts them, six here. Fields are numbered from
  // 0, so "lee" is field 1, "pw9" field 2, and the empty field 3 leaves "keep" in place.
  EXPECT_EQ(w.SetLoginParams(u"0\tlee\tpw9\t\t3\t2", TRUE), 6);
  EXPECT_EQ(w.m_editId.GetWindowText(), u"lee");
  EXPECT_EQ(w.m_editPwd.GetWindowText(), u"pw9");
  EXPECT_EQ(w.m_editSubPwd.GetWindowText(), u"keep");
  // A line feed separates fields as well. With FALSE only the stored text changes, so the edit
  // still shows "lee".
  EXPECT_EQ(w.SetLoginParams(u"0\nkim", FALSE), 2);
  EXPECT_EQ(w.GetStoredLoginId(), u"kim");
  EXPECT_EQ(w.m_editId.GetWindowText(), u"lee");
  EXPECT_EQ(w.SetLoginParams(nullptr, TRUE), 0);

  // The join button does nothing; HitTest and AddLoginType answer -1.
  Click(IDC_LOGIN_BTN_JOIN);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(w.HitTest(CPoint(5, 5)), -1);
  EXPECT_EQ(w.AddLoginType(), -1);
}

TEST_F(MsgBoxWndTest, StartUpPopupIsHiddenWhileShownAndBackAfterLogin) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"APP_STARTING_POPUPWND";
  RegisterClass(&wc);
  HWND popup = CreateWindowEx(0, u"APP_STARTING_POPUPWND", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(popup, nullptr);
  struct Row {
    bool restore;
    bool visibleAfter;
  } rows[] = {{true, true}, {false, false}};
  for (const Row& r : rows) {
    // The second round needs the popup visible again, whatever the first one left behind.
    ShowWindow(popup, SW_SHOW);
    CxMsgBoxWnd& w = Make();
    w.Show(FALSE, nullptr, FALSE);
    EXPECT_FALSE(IsWindowVisible(popup));
    if (!r.restore) {
      // A popup hidden when the window came up stays hidden.
      w.ShowWindow(SW_HIDE);
      w.Show(FALSE, nullptr, FALSE);
    }
    Login(u"kim", u"secret");
    EXPECT_EQ(IsWindowVisible(popup) != FALSE, r.visibleAfter);
  }
  // The popup has no parent and does not belong to the fixture, so it would stay behind for the
  // tests that follow.
  DestroyWindow(popup);
}

// Writes a picture of w x h in `fill` with a 10 x 10 block of `corner` at the
// top left; with alpha the block is fully transparent instead.
void WritePicture(const std::string& path, int w, int h, QColor fill, QColor corner, bool alpha) {
  // RGB888 has no alpha, so in that case only the key colour can mark the block. PNG stores
  // colours exactly; a lossy format could shift 255, 1, 1 and the key would no longer match.
  QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
  image.fill(fill);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) image.setPixelColor(x, y, alpha ? QColor(0, 0, 0, 0) : corner);
  // A failed ASSERT leaves only this helper, not the calling test, and it compiles only in a
  // function that returns void.
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

// The background picture sizes and shapes the window: the key colour
// RGB(255, 1, 1) or clear pixels are left out; the buttons take their pictures.
TEST_F(MsgBoxWndTest, BackgroundPictureShapesAndSizesTheWindow) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    const std::string dir = MakeTempDir("msgbox-skin");
    QDir().mkpath(QString::fromStdString(dir + "/res"));
    WritePicture(dir + "/res/msgbox_bg.png", 300, 200, QColor(20, 40, 60), QColor(255, 1, 1), alpha);
    for (const char* name : {"login_btn_n", "login_btn_p", "login_join_n", "login_join_p", "login_exit_n",
                             "login_exit_p"})
      WritePicture(dir + "/res/" + name + ".png", 40, 30, QColor(200, 0, 0), QColor(200, 0, 0), false);
    // The folder is passed with its closing backslash, and the pictures lie in its res folder.
    wnd_.reset(new CxMsgBoxWnd(nullptr, &login_, &settings_, (Win(dir) + u"\\").c_str()));
    ASSERT_TRUE(wnd_->Create(nullptr));
    CRect r;
    wnd_->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 300);
    EXPECT_EQ(r.Height(), 200);
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. The
    // copy belongs to the test and is deleted below.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(wnd_->m_hWnd, rgn), ERROR);
    // The marked block covers 0 to 9 in both directions: (5, 5) lies in it and is cut out, (15, 5)
    // is in the same rows but to its right and stays.
    EXPECT_FALSE(PtInRegion(rgn, 5, 5));
    EXPECT_TRUE(PtInRegion(rgn, 15, 5));
    EXPECT_TRUE(PtInRegion(rgn, 150, 100));
    DeleteObject(rgn);
    EXPECT_TRUE(wnd_->m_btnLogin.GetStyle() & BS_OWNERDRAW);
  }
  // A missing picture: the built-in background with its rounded corners.
  wnd_.reset(new CxMsgBoxWnd(nullptr, &login_, &settings_, u"C:\\no-such-folder\\"));
  ASSERT_TRUE(wnd_->Create(nullptr));
  CRect r;
  wnd_->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 420);
  EXPECT_EQ(r.Height(), 292);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(wnd_->m_hWnd, rgn), ERROR);
  // The corner pixel is cut off by the rounding; (210, 146) is the middle of 420 x 292.
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 210, 146));
  DeleteObject(rgn);
}

TEST_F(MsgBoxWndTest, EnterRunsTheLoginStepAndEscapeCancels) {
  CxMsgBoxWnd& w = Make();
  w.Show(FALSE, nullptr, FALSE);
  // Answer 2 keeps the window open after Enter, so the same window can then be left with Escape.
  host_.answer = 2;
  Type(IDC_LOGIN_EDIT_ID, u"kim");
  Type(IDC_LOGIN_EDIT_PWD, u"secret");
  QTest::keyClick(W(IDC_LOGIN_EDIT_PWD), Qt::Key_Return);
  ASSERT_EQ(host_.checks.size(), 1u);
  EXPECT_EQ(host_.checks[0].id, u"kim");
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(host_.notis.empty());
  // Escape is sent to the id edit and Enter to the password edit, so the keys work from inside the
  // edits, without the focus on a button.
  QTest::keyClick(W(IDC_LOGIN_EDIT_ID), Qt::Key_Escape);
  EXPECT_FALSE(Visible());
  ASSERT_EQ(host_.notis.size(), 1u);
  EXPECT_EQ(host_.notis[0].text, u"CANCELLED");
  EXPECT_EQ(w.GetStoredLoginId(), u"kim");  // closing keeps the texts
}

}  // namespace
