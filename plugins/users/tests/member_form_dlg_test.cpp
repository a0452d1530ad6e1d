// The member and company form, run modally under the offscreen platform
// against the web-API stand-in: the form kinds, the member submission's
// messages, the company path's rights and answers, and the duplicate check.
#include "dialog_test_host.h"

#include <QTest>
#include <QWidget>

#include "member_form_dlg.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/win_qt.h"

namespace {

using gelphin::CUserJoinDlg;
using korvath::testing::Reply;

constexpr const char* kTaken =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"1\">exists</error><user idx=\"5\" uid=\"kim1\"/>"
    "</data>";
constexpr const char* kFree = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"></error></data>";

class MemberFormDlgTest : public gelphin_test::DialogTest {
 protected:
  void Join(CUserJoinDlg& dlg) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GELPHIN_USER_JOIN_BTN, BN_CLICKED), 0);
  }
  // Edits of the grid as a user makes them.
  static void Edit(CUserJoinDlg& dlg, int id, const char16_t* value) { dlg.GetItem(id)->OnValueChanged(value); }
  // A member form filled so that every check passes.
  static void FillMember(CUserJoinDlg& dlg) {
    Edit(dlg, CUserJoinDlg::kIdUserName, u"Kim Minsu");
    Edit(dlg, CUserJoinDlg::kIdLoginId, u"minsu");
    Edit(dlg, CUserJoinDlg::kIdPassword, u"secret1");
    Edit(dlg, 10, u"secret1");
    Edit(dlg, CUserJoinDlg::kIdEmail, u"minsu@example.com");
  }
};

TEST_F(MemberFormDlgTest, TheFormKindChoosesTitleCategoriesAndTheNameCaption) {
  struct Row {
    int kind;
    const char16_t* title;
    bool companyCategories;
    const char16_t* nameCaption;
  } rows[] = {
      {2, u"Employee", false, u"Name"},
      {4, u"Client Company", true, u"CEO Name"},
      {7, u"Error", false, u"Manager Name"},
  };
  for (const Row& r : rows) {
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = r.kind;
    std::u16string title, tab, name, join;
    std::vector<bool> hidden;
    Run(dlg, [&] {
      title = dlg.GetWindowText();
      tab = dlg.GetTabCtrl().GetItem(0)->GetCaption();
      name = dlg.GetItem(CUserJoinDlg::kIdUserName)->GetCaption();
      join = dlg.GetDlgItem(IDC_GELPHIN_USER_JOIN_BTN)->GetWindowText();
      for (int c = 0; c < 9; ++c) hidden.push_back(dlg.GetCategory(c)->IsHidden() != FALSE);
    });
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(tab, r.title);
    EXPECT_EQ(name, r.nameCaption);
    EXPECT_EQ(join, u"Update");
    const bool h = !r.companyCategories;
    // company, login, contact, address, bank, payment, geolocation, logo, product
    EXPECT_EQ(hidden, (std::vector<bool>{h, false, false, false, false, h, h, h, h})) << r.kind;
  }
}

TEST_F(MemberFormDlgTest, KoreanTitlesComeFromTheHost) {
  view_.SetCurLanguage(VEXA_LANG_KOREAN);
  CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
  dlg.m_nFormKind = 2;
  std::u16string title, cancel;
  Run(dlg, [&] {
    title = dlg.GetWindowText();
    cancel = dlg.GetDlgItem(IDCANCEL)->GetWindowText();
  });
  EXPECT_EQ(title, u"직원");
  EXPECT_EQ(cancel, u"취소");
}

TEST_F(MemberFormDlgTest, CompanyIdFollowsTheUserAndPasswordsAreMasked) {
  struct Row {
    uint32_t company;
    BOOL readOnly;
  } rows[] = {{3, TRUE}, {0, FALSE}};
  for (const Row& r : rows) {
    user_.com_idx = r.company;
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = 4;
    std::u16string companyId, shownPassword, mobile, email;
    BOOL readOnly = -1, masked = FALSE, maskedConfirm = FALSE;
    Run(dlg, [&] {
      CXTPPropertyGridItem* id = dlg.GetItem(CUserJoinDlg::kIdCompanyId);
      companyId = id->GetValue();
      readOnly = id->GetReadOnly();
      Edit(dlg, CUserJoinDlg::kIdPassword, u"topsecret");
      masked = dlg.GetItem(CUserJoinDlg::kIdPassword)->IsPasswordMask();
      maskedConfirm = dlg.GetItem(10)->IsPasswordMask();
      shownPassword = dlg.GetItem(CUserJoinDlg::kIdPassword)->GetViewValue();
      mobile = dlg.GetItem(CUserJoinDlg::kIdMobile)->GetValue();
      email = dlg.GetItem(CUserJoinDlg::kIdEmail)->GetValue();
    });
    EXPECT_EQ(companyId, u"acme");
    EXPECT_EQ(readOnly, r.readOnly) << r.company;
    EXPECT_TRUE(masked);
    EXPECT_TRUE(maskedConfirm);
    EXPECT_EQ(shownPassword.find(u"topsecret"), std::u16string::npos);
    EXPECT_EQ(mobile, u"010-");
    EXPECT_EQ(email, u"@gmail.com");
  }
}

// Each row edits the form of kind 8 and presses the join button once.
TEST_F(MemberFormDlgTest, MemberSubmissionMessages) {
  struct Row {
    const char* name;
    std::function<void(CUserJoinDlg&)> edit;
    const char16_t* message;  // the last box; null: only the question was shown
    const char16_t* caption;
    bool closed;
  } rows[] = {
      {"nothing edited", [](CUserJoinDlg&) {}, u"Nothing changed.", u"ERROR", false},
      {"4-character password",
       [](CUserJoinDlg& d) {
         FillMember(d);
         Edit(d, CUserJoinDlg::kIdPassword, u"abcd");
         Edit(d, 10, u"abcd");
       },
       u"Password to 5 characters required.", u"ERROR", false},
      {"passwords differ",
       [](CUserJoinDlg& d) {
         FillMember(d);
         Edit(d, 10, u"secret2");
       },
       u"2 Passwords not equal", u"ERROR", false},
      {"3-character login id",
       [](CUserJoinDlg& d) {
         FillMember(d);
         Edit(d, CUserJoinDlg::kIdLoginId, u"abc");
       },
       u"The ID 4 characters required", u"ERROR", false},
      {"short e-mail",
       [](CUserJoinDlg& d) {
         FillMember(d);
         Edit(d, CUserJoinDlg::kIdEmail, u"ab@c.kr");
       },
       u"The E-Mail 8 characters required", u"ERROR", false},
      {"e-mail id of 2",
       [](CUserJoinDlg& d) {
         FillMember(d);
         Edit(d, CUserJoinDlg::kIdEmail, u"  ab@cde.com  ");
       },
       u"An EMail ID 3 characters required", u"ERROR", false},
      {"question declined",
       [this](CUserJoinDlg& d) {
         FillMember(d);
         boxes_.answers.push_back(IDNO);
       },
       nullptr, nullptr, false},
  };
  for (const Row& r : rows) {
    boxes_.shown.clear();
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = 8;
    const INT_PTR result = Run(dlg, [&] {
      r.edit(dlg);
      Join(dlg);
    });
    ASSERT_FALSE(boxes_.shown.empty()) << r.name;
    if (r.message) {
      EXPECT_EQ(boxes_.Last(), r.message) << r.name;
      EXPECT_EQ(boxes_.LastCaption(), r.caption) << r.name;
      EXPECT_EQ(boxes_.shown.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR)) << r.name;
    } else {
      EXPECT_EQ(boxes_.shown.size(), 1u) << r.name;
      EXPECT_EQ(boxes_.LastCaption(), u"QUESTION") << r.name;
    }
    EXPECT_EQ(stillOpen_, !r.closed) << r.name;
    EXPECT_EQ(result, IDCANCEL) << r.name;
  }
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(MemberFormDlgTest, AcceptedMemberIsReportedAndHandedBack) {
  api_.AddRoute("erp/employee_up",
                Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data idx=\"77\"><error num=\"0\"/></data>"));
  CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
  dlg.m_nFormKind = 9;
  dlg.m_nMemberIdx = 40;
  const INT_PTR result = Run(dlg, [&] {
    FillMember(dlg);
    Edit(dlg, CUserJoinDlg::kIdTel, u"010-1234-5678");
    Join(dlg);
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text,
            u"Company (,acme), Use characters (minsu) shall proceed to Join?\nJoin might take a few seconds.");
  EXPECT_EQ(boxes_.shown[1].text, u"Operation Successful (77)");
  EXPECT_EQ(boxes_.shown[1].caption, u"INFORMATION");
  EXPECT_EQ(boxes_.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(std::u16string(dlg.m_strDisplayName), u"Kim Minsu");
  EXPECT_EQ(std::u16string(dlg.m_strTel), u"010-1234-5678");
  const auto request = LastRequest();
  EXPECT_EQ(request.Field("dtp").value_or(""), "9");
  EXPECT_EQ(request.Field("op").value_or(""), "2");
  EXPECT_EQ(request.Field("idx").value_or(""), "40");
  EXPECT_EQ(request.Field("user_login").value_or(""), "minsu");
  EXPECT_EQ(request.Field("user_pass").value_or(""), "secret1");
  EXPECT_EQ(request.Field("uname").value_or(""), "Kim Minsu");
  EXPECT_EQ(request.Field("email").value_or(""), "minsu@example.com");
  EXPECT_EQ(request.Field("access_level").value_or(""), "0");
}

// A refused or failed member request shows its status and keeps the form open.
TEST_F(MemberFormDlgTest, RefusedMemberShowsItsStatus) {
  struct Row {
    Reply reply;
    const char16_t* message;
  } rows[] = {
      {Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"4\">taken</error></data>"), u"Error : 0"},
      {Reply::Status(500), u"Error : -1"},
  };
  for (const Row& r : rows) {
    boxes_.shown.clear();
    api_.AddRoute("erp/employee_up", r.reply);
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = 9;
    const INT_PTR result = Run(dlg, [&] {
      FillMember(dlg);
      Join(dlg);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen_);
    EXPECT_EQ(boxes_.Last(), r.message);
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  }
}

// An item set back to its default never clears the change of another item.
TEST_F(MemberFormDlgTest, ChangeMaskStaysSetWhileAnyItemIsChanged) {
  CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
  dlg.m_nFormKind = 8;
  UINT afterRevert = 0, afterAllReverted = 1, loginOnly = 1;
  Run(dlg, [&] {
    Edit(dlg, 2, u"Acme Ltd");
    Edit(dlg, 4, u"acme.example");
    Edit(dlg, 6, u"nick");
    Edit(dlg, 6, u"");
    afterRevert = dlg.m_nChangeMask;
    Edit(dlg, 2, u"");
    Edit(dlg, 4, u"");
    afterAllReverted = dlg.m_nChangeMask;
    // Login ID and Company ID edits never count, nor their setting back.
    Edit(dlg, CUserJoinDlg::kIdLoginId, u"someone");
    Edit(dlg, CUserJoinDlg::kIdLoginId, u"");
    loginOnly = dlg.m_nChangeMask;
  });
  EXPECT_EQ(afterRevert, 2u | 4u);
  EXPECT_EQ(afterAllReverted, 0u);
  EXPECT_EQ(loginOnly, 0u);
}

TEST_F(MemberFormDlgTest, CompanyPathNeedsAManagerAndReportsTheServicesAnswer) {
  struct Row {
    const char* name;
    uint8_t level;
    uint32_t userIdx;
    const char* reply;  // null: no route (404)
    const char16_t* message;
    bool closed;
    BYTE failed;
  } rows[] = {
      {"level 79", 79, 12, nullptr, u"권한이 없습니다", false, 0},
      {"nobody logged in", 90, 0, nullptr, u"권한이 없습니다", false, 0},
      {"taken", 80, 12, "<?xml version=\"1.0\"?><data idx=\"31\"><error num=\"0\"/></data>",
       u"Operation Successful (31)", true, 0},
      {"refused", 80, 12, "<?xml version=\"1.0\"?><data><error num=\"3\">dup</error></data>", u"Failed! (3)", true, 1},
      {"no service", 80, 12, nullptr, u"Failed! (-5)", true, 1},
  };
  for (const Row& r : rows) {
    boxes_.shown.clear();
    api_.ClearRoutes();
    api_.ClearRequests();
    if (r.reply) api_.AddRoute("erp/company_v_up", Reply::Ok(r.reply));
    user_.level = r.level;
    user_.user_idx = r.userIdx;
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = 3;
    dlg.m_nMemberIdx = 6;
    const INT_PTR result = Run(dlg, [&] {
      Edit(dlg, 2, u"Acme Ltd");
      Edit(dlg, CUserJoinDlg::kIdPassword, u"adminpw");
      Join(dlg);
    });
    EXPECT_EQ(boxes_.Last(), r.message) << r.name;
    EXPECT_EQ(result, r.closed ? IDOK : IDCANCEL) << r.name;
    EXPECT_EQ(dlg.m_bFailed, r.failed) << r.name;
    if (r.level >= 80 && r.userIdx) {
      const auto request = LastRequest();
      EXPECT_EQ(request.Field("tit").value_or(""), "Acme Ltd") << r.name;
      EXPECT_EQ(request.Field("co_id").value_or(""), "acme") << r.name;
      EXPECT_EQ(request.Field("dtp").value_or(""), "4") << r.name;
      EXPECT_EQ(request.Field("idx").value_or(""), "6") << r.name;
      EXPECT_EQ(request.Field("country").value_or(""), "KOR") << r.name;
    } else {
      EXPECT_TRUE(api_.requests().empty()) << r.name;
    }
  }
}

TEST_F(MemberFormDlgTest, DuplicateChecks) {
  const std::u16string longValue(21, u'x');
  struct Row {
    const char* name;
    int id;
    std::u16string value;
    const char* reply;  // null: no route
    const char16_t* message;
    const char16_t* caption;
    int found;
    const char* checkType;  // null: no request
  } rows[] = {
      {"three characters", CUserJoinDlg::kIdLoginId, u"abc", kFree, u"아이디를 4자 이상 입력해 주세요", u"ERROR", -1,
       nullptr},
      {"21 characters", CUserJoinDlg::kIdNickName, longValue, kFree,
       u"char count is 4~ 20. (xxxxxxxxxxxxxxxxxxxxx)", u"ERROR", -1, nullptr},
      {"free login id", CUserJoinDlg::kIdLoginId, u"freeone", kFree, u"중복되지 않습니다.", u"INFORMATION", 0, "2"},
      {"taken employee number", CUserJoinDlg::kIdEmployeeNum, u"E-1001", kTaken, u"아이디가 중복됩니다", u"ERROR", 5,
       "2"},
      {"free business number", CUserJoinDlg::kIdBizNum, u"123-45-67890", kFree, u"중복되지 않습니다.", u"INFORMATION",
       0, "4"},
      {"server unreachable", CUserJoinDlg::kIdLoginId, u"someone", nullptr, u"could not check", u"ERROR", -1, "2"},
  };
  for (const Row& r : rows) {
    boxes_.shown.clear();
    api_.ClearRoutes();
    api_.ClearRequests();
    if (r.reply) api_.AddRoute("member/id_check", Reply::Ok(r.reply));
    CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
    dlg.m_nFormKind = 4;
    Run(dlg, [&] {
      CXTPPropertyGridItem* item = dlg.GetItem(r.id);
      item->SetValue(r.value.c_str());
      item->OnInplaceButtonDown(nullptr);
    });
    EXPECT_EQ(boxes_.Last(), r.message) << r.name;
    EXPECT_EQ(boxes_.LastCaption(), r.caption) << r.name;
    EXPECT_EQ(dlg.m_nDupCheckIdx, r.found) << r.name;
    if (r.checkType) {
      const auto request = LastRequest();
      EXPECT_EQ(request.Field("chktype").value_or(""), r.checkType) << r.name;
      EXPECT_EQ(request.Field("uid").value_or(""), platform::WideToUtf8(r.value)) << r.name;
      EXPECT_EQ(request.Field("if_exist_err").value_or(""), "1") << r.name;
      EXPECT_EQ(request.Field("os").value_or(""), "5") << r.name;
    } else {
      EXPECT_TRUE(api_.requests().empty()) << r.name;
    }
  }
}

TEST_F(MemberFormDlgTest, CompanyIdButtonAndEnterKeyDoNothing) {
  api_.AddRoute("member/id_check", Reply::Ok(kFree));
  CUserJoinDlg dlg(&view_, nullptr, &settings_, &user_);
  dlg.m_nFormKind = 8;
  Run(dlg, [&] {
    dlg.GetItem(CUserJoinDlg::kIdCompanyId)->OnInplaceButtonDown(nullptr);
    QTest::keyClick(platform::ui::WidgetOf(dlg.m_hWnd), Qt::Key_Return);
  });
  EXPECT_TRUE(stillOpen_);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(api_.requests().empty());
}

// The companion window follows the dialog at its left edge, keeping its size.
TEST_F(MemberFormDlgTest, CompanionWindowFollowsTheDialog) {
  CWnd companion;
  ASSERT_TRUE(companion.CreateEx(0, AfxRegisterWndClass(0), u"companion", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90,
                                 nullptr, nullptr));
  CUserJoinDlg dlg(&view_, &companion, &settings_, &user_);
  dlg.m_nFormKind = 8;
  CRect me, other;
  Run(dlg, [&] {
    dlg.MoveWindow(400, 150, 500, 600);
    dlg.GetWindowRect(&me);
    companion.GetWindowRect(&other);
  });
  EXPECT_EQ(other.right, me.left);
  EXPECT_EQ(other.top, me.top);
  EXPECT_EQ(other.Width(), 120);
  EXPECT_EQ(other.Height(), 90);
  companion.DestroyWindow();
}

}  // namespace
