// The password change dialog under the offscreen platform: typed texts,
// clicked buttons, and the change request as the web-API stand-in got it.
#include <gtest/gtest.h>

#include "message_boxes.h"
#include "test_helpers.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "pwd_change_dlg.h"
#include "run_settings.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

constexpr const char* kChanged = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\">ok</error></data>";

using Boxes = korvath::testing::MessageBoxes;

struct Typed {
  const char* current;
  const char* fresh;
  const char* confirm;
};

class PwdChangeDlgTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    std::memcpy(settings_.http_c_api_key, u"key-1", 12);
    std::memcpy(settings_.http_c_api_uid, u"apiuser", 16);
    settings_.http_c_api_uidx = 41;
    settings_.http_c_api_token = 42;
    login_.com_idx = 3;
    login_.branch_idx = 4;
    login_.user_idx = 12;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
    std::strcpy(login_.token2, "tok&2");
    std::strcpy(login_.cvc, "c1");
    std::strcpy(login_.cvc2, "c2");
    login_.user_type = 1;
    login_.level = 10;
    dlg_.SetLoginInfo(&login_);
    dlg_.SetAppRunSettingInfo(&settings_);
  }
  void TearDown() override {
    std::free(settings_.web_api_url);
    settings_.web_api_url = nullptr;
    WebApiTest::TearDown();
  }

  QWidget* W(UINT id) { return platform::ui::WidgetOf(::GetDlgItem(dlg_.m_hWnd, static_cast<int>(id))); }
  void Type(UINT id, const char* text) {
    if (text && *text) QTest::keyClicks(W(id), QString::fromUtf8(text));
  }
  void Click(UINT id) { QTest::mouseClick(W(id), Qt::LeftButton); }

  // Runs the dialog modally, does `action` in it; a dialog still open
  // afterwards is closed (IDCANCEL). Returns DoModal's result.
  INT_PTR Run(const std::function<void()>& action) {
    QTimer::singleShot(0, [&] {
      action();
      stillOpen_ = ::IsWindowVisible(dlg_.m_hWnd) != FALSE;
      if (stillOpen_) {
        currentText_ = dlg_.m_editCurrent.GetWindowText();
        newText_ = dlg_.m_editNew.GetWindowText();
        focusOnNew_ = platform::ui::WidgetOf(dlg_.m_hWnd)->window()->focusWidget() == W(IDC_PWDCHG_EDIT_NEW);
        dlg_.SendMessage(WM_CLOSE);
      }
    });
    return dlg_.DoModal();
  }
  INT_PTR TypeAndReset(const Typed& t) {
    return Run([&] {
      Type(IDC_PWDCHG_EDIT_CURRENT, t.current);
      Type(IDC_PWDCHG_EDIT_NEW, t.fresh);
      Type(IDC_PWDCHG_EDIT_CONFIRM, t.confirm);
      Click(IDOK);
    });
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CPwdChangeDlg dlg_{nullptr};
  bool stillOpen_ = false, focusOnNew_ = false;
  std::u16string currentText_, newText_;
};

TEST_F(PwdChangeDlgTest, InitialisesTitleStyleAndManagerField) {
  struct Row {
    uint8_t type, level;
    BOOL currentEnabled;
  } rows[] = {{1, 99, TRUE}, {2, 79, TRUE}, {2, 80, FALSE}, {2, 200, FALSE}};
  for (const Row& r : rows) {
    login_.user_type = r.type;
    login_.level = r.level;
    dlg_.SetWndTitle(u"Change it");
    std::u16string title;
    DWORD exStyle = 0;
    BOOL enabled = -1;
    Run([&] {
      title = dlg_.GetWindowText();
      exStyle = dlg_.GetExStyle();
      enabled = ::IsWindowEnabled(dlg_.m_editCurrent.m_hWnd);
    });
    EXPECT_EQ(title, u"Change it");
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(enabled, r.currentEnabled) << int(r.type) << "/" << int(r.level);
  }
}

// Input checks: with no target user index a passing check ends the dialog
// with IDOK and sends nothing.
TEST_F(PwdChangeDlgTest, ChecksTheTypedTexts) {
  const std::string twenty(20, 'p'), twentyOne(21, 'p');
  struct Row {
    bool manager;
    Typed typed;
    const char16_t* box;  // null: none, dialog ends with IDOK
    bool focusNew;
  } rows[] = {
      {false, {"a", "abcd", "abcd"}, u"IDS_ERR_LOGIN_ID_CHAR_LIMIT", false},
      {false, {"", "abcd", "abcd"}, u"IDS_ERR_LOGIN_ID_CHAR_LIMIT", false},
      {true, {"", "abcd", "abcd"}, nullptr, false},
      {false, {"ab", "abc", "abc"}, u"IDS_ERR_LOGIN_PWD_CHAR_LIMIT", true},
      {false, {"ab", twentyOne.c_str(), twentyOne.c_str()}, u"IDS_ERR_LOGIN_PWD_CHAR_LIMIT", true},
      {false, {"ab", twenty.c_str(), twenty.c_str()}, nullptr, false},
      {false, {"ab", "Secret1", "secret1"}, u"Two password does not match.", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.typed.current) + "|" + r.typed.fresh + "|" + r.typed.confirm);
    login_.user_type = r.manager ? 2 : 1;
    login_.level = r.manager ? 80 : 10;
    Boxes boxes;
    const INT_PTR result = TypeAndReset(r.typed);
    if (r.box) {
      EXPECT_EQ(result, IDCANCEL);
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, r.box);
      EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
      // The texts stay in the boxes.
      EXPECT_EQ(platform::WideToUtf8(currentText_), r.manager ? "" : r.typed.current);
      EXPECT_EQ(platform::WideToUtf8(newText_), r.typed.fresh);
      if (r.focusNew) {
        EXPECT_TRUE(focusOnNew_);
      }
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(boxes.shown.empty());
    }
  }
  EXPECT_EQ(api_.request_count(), 0u);
}

// Values go out as ANSI bytes, each percent-escaped.
TEST_F(PwdChangeDlgTest, SendsTheChangeWithEveryValueEscaped) {
  api_.AddRoute("member/pwd_update_ex", Reply::Ok(kChanged));
  dlg_.SetLoginId(u"이순신&uidx2=1");
  dlg_.SetTargetUserIdx(77);
  Boxes boxes;
  EXPECT_EQ(TypeAndReset({"old&pwd=x%26#", "n3w =+?", "n3w =+?"}), IDOK);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"Change Password ?", u"Successfully Changed."}));
  EXPECT_EQ(boxes.shown[0].type & 0xFF, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  ASSERT_EQ(api_.RequestsTo("member/pwd_update_ex").size(), 1u);
  const RecordedRequest r = api_.RequestsTo("member/pwd_update_ex")[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/member/pwd_update_ex.php");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"co", "3"},      {"br", "4"},      {"uid", "kim"},        {"uidx", "12"},  {"uid2", platform::WideToAnsi(u"이순신&uidx2=1")},
      {"uidx2", "77"},  {"tk", "tok&2"},  {"cvc", "c1"},         {"cvc2", "c2"},  {"pwd0", "old&pwd=x%26#"},
      {"pwd", "n3w =+?"}, {"pwd2", "n3w =+?"}, {"rsp", "xml"}};
  ASSERT_EQ(r.query_params.size(), want.size()) << r.query;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.query_params[i].name, want[i].first);
    EXPECT_EQ(r.query_params[i].value, want[i].second);
  }
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(dlg_.BuildRequestQuery(u"old&pwd=x%26#", u"n3w =+?", u"n3w =+?"), r.query);
}

TEST_F(PwdChangeDlgTest, KeepsTheDialogOpenUnlessTheServerSaysZero) {
  struct Row {
    const char* name;
    Reply reply;
  } rows[] = {
      {"error 3", Reply::Ok("<data><error num=\"3\"/></data>")},
      {"no error element", Reply::Ok("<data><result>1</result></data>")},
      {"not xml", Reply::Ok("nope")},
      {"500", Reply::Status(500, "<data><error num=\"0\"/></data>")},
      {"empty", Reply::Ok("")},
  };
  dlg_.SetTargetUserIdx(5);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute("member/pwd_update_ex", row.reply);
    Boxes boxes;
    EXPECT_EQ(TypeAndReset({"cur", "abcd", "abcd"}), IDCANCEL);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::u16string>{u"Change Password ?", u"IDS_ERR_CANNOT_FIND_USER_ACCOUNT"}));
    EXPECT_EQ(api_.request_count(), 1u);
    EXPECT_EQ(newText_, u"abcd");
  }
  // No: nothing is sent, the dialog stays.
  api_.ClearRequests();
  Boxes boxes;
  boxes.answer = IDNO;
  EXPECT_EQ(TypeAndReset({"cur", "abcd", "abcd"}), IDCANCEL);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Change Password ?"});
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(PwdChangeDlgTest, GeneratesARandomTwelveDigitPassword) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 3; ++i) {
    Boxes boxes;
    std::u16string fresh, confirm;
    Run([&] {
      Click(IDC_PWDCHG_BTN_GENERATE);
      fresh = dlg_.m_editNew.GetWindowText();
      confirm = dlg_.m_editConfirm.GetWindowText();
    });
    ASSERT_EQ(fresh.size(), 12u);
    EXPECT_EQ(fresh.find_first_not_of(u"0123456789abcdef"), std::u16string::npos);
    EXPECT_EQ(confirm, fresh);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"Generated Password is " + fresh + u"\nKeep & Remember password");
    EXPECT_EQ(boxes.shown[0].caption, u"INFORMATION");
    EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    seen.insert(fresh);
  }
  EXPECT_EQ(seen.size(), 3u);
  // Cancel ends the dialog without a check or a request.
  Boxes boxes;
  EXPECT_EQ(Run([&] {
              Type(IDC_PWDCHG_EDIT_NEW, "x");
              Click(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_FALSE(stillOpen_);
  EXPECT_TRUE(boxes.shown.empty());
}

// A generated password passes the checks and goes out as typed ones do.
TEST_F(PwdChangeDlgTest, SendsAGeneratedPassword) {
  api_.AddRoute("member/pwd_update_ex", Reply::Ok(kChanged));
  dlg_.SetTargetUserIdx(9);
  Boxes boxes;
  std::u16string fresh;
  EXPECT_EQ(Run([&] {
              Type(IDC_PWDCHG_EDIT_CURRENT, "old1");
              Click(IDC_PWDCHG_BTN_GENERATE);
              fresh = dlg_.m_editNew.GetWindowText();
              QTest::keyClick(W(IDC_PWDCHG_EDIT_CONFIRM), Qt::Key_Return);
            }),
            IDOK);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.QueryParam("pwd").value_or(""), platform::WideToUtf8(fresh));
  EXPECT_EQ(r.QueryParam("pwd2").value_or(""), platform::WideToUtf8(fresh));
  EXPECT_EQ(dlg_.m_strLoginPwd, CString(fresh.c_str()));
}

TEST_F(PwdChangeDlgTest, WithoutSettingsOrLoginNoRequestAndNoCrash) {
  dlg_.SetAppRunSettingInfo(nullptr);
  dlg_.SetLoginInfo(nullptr);
  dlg_.SetTargetUserIdx(3);
  Boxes boxes;
  EXPECT_EQ(TypeAndReset({"cur", "abcd", "abcd"}), IDCANCEL);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"Change Password ?", u"IDS_ERR_CANNOT_FIND_USER_ACCOUNT"}));
  EXPECT_EQ(api_.request_count(), 0u);
}

}  // namespace
