// The user select dialog against the web-API stand-in: the request it sends
// on showing, the list it builds from the replies, the pick and its
// callbacks, and the choice lists of its columns.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "business_constraints.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/app.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/win_qt.h"
#include "user_select_dlg.h"
#include "web_page_wnd.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::Reply;

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

const char* kThreeUsers =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><data token=\"t\"><error num=\"0\"/>"
    "<users base-url=\"x\">"
    "<user idx=\"11\" id=\"kim\" name=\"김철수\" tel=\"010-1\" email=\"kim@a.kr\" type=\"1\" approved=\"1\"/>"
    "<user idx=\"12\" id=\"lee\" name=\"이영희\" tel=\"010-2\" email=\"lee@a.kr\"/>"
    "<user idx=\"0\" id=\"\" name=\"\" tel=\"\" email=\"\"/>"
    "</users></data>";

struct Pick {
  void* context;
  void* data;
  int picked;
  DWORD value;
  int n1, n2;
  DWORD idx;
  std::string name, email;
  int flag;
  bool nullText;
};
std::vector<Pick> g_plain, g_extended;

int OnPlain(void* context, void* data, BYTE picked, DWORD idx, BYTE b1, BYTE b2, BYTE b3, LPCTSTR name,
            LPCTSTR text, DWORD value) {
  g_plain.push_back({context, data, picked, value, b1 + b2 + b3, 0, idx, name ? U8(name) : "(null)", "", 0, !text});
  return 0;
}
int OnExtended(void* context, void* data, BYTE picked, DWORD value, int n1, int n2, DWORD idx, LPCTSTR name,
               LPCTSTR email, int flag, LPCTSTR text) {
  g_extended.push_back(
      {context, data, picked, value, n1, n2, idx, name ? U8(name) : "(null)", email ? U8(email) : "(null)", flag, !text});
  return 0;
}

class UserSelectTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxSetMakerWebHost(platform::Utf8ToWide(api_.host_port()).c_str());
    std::memset(&login_, 0, sizeof login_);
    login_.com_idx = 7;
    login_.branch_idx = 3;
    login_.project_idx = 5;
    login_.user_idx = 42;
    login_.user_type = 2;
    LOGIN_INFO_SET_W(login_, login_id, u"kim&uidx=1");
    LOGIN_INFO_SET_W(login_, project_code, u"프로젝트 A");
    std::strcpy(login_.token2, "tok+en/2");
    std::strcpy(login_.cvc, "c#1");
    std::strcpy(login_.cvc2, "c2");
    std::memset(&settings_, 0, sizeof settings_);
    settings_.http_c_api_uidx = 9;
    std::u16string key = u"api-key";
    std::memcpy(settings_.http_c_api_key, key.c_str(), (key.size() + 1) * 2);
    g_plain.clear();
    g_extended.clear();
  }
  void TearDown() override {
    if (dlg_.m_hWnd) dlg_.DestroyWindow();
    platform::ui::PumpMessages();
    GfxSetMakerWebHost(nullptr);
    WebApiTest::TearDown();
  }
  void Open(bool withLogin = true) {
    if (withLogin)
      dlg_.SetUserSelectCallback2(4, 5, 6, u"caller", u"x", &login_, &data_, &context_, OnExtended);
    ASSERT_TRUE(dlg_.Create(nullptr));
    dlg_.ShowWindow(SW_SHOW);
  }
  CXTPReportRecords* Records() { return dlg_.GetUserList()->GetRecords(); }
  CUserInfoRecord* Row(int i) { return dynamic_cast<CUserInfoRecord*>(Records()->GetAt(i)); }
  // Clicks the "선택" button of the row showing `record`.
  void ClickPick(int rowIndex) {
    CXTPReportRow* row = dlg_.GetUserList()->GetRows()->GetAt(rowIndex);
    ASSERT_NE(row, nullptr);
    CXTPReportColumn* column = dlg_.GetUserList()->GetColumns()->GetAt(USER_COL_SELECT);
    CXTPReportRecordItemControl* button = row->GetRecord()->GetItem(USER_COL_SELECT)->GetItemControls()->GetAt(0);
    ASSERT_NE(button, nullptr);
    dlg_.GetUserList()->ClickItemControl(row, column, button);
  }

  login_info_s login_;
  app_run_setting_s settings_;
  CUserSelectDlg dlg_{nullptr, &settings_, 0, 0};
  int data_ = 0, context_ = 0;
};

TEST_F(UserSelectTest, ShowingSendsTheEscapedRequestAndListsUsersInOrder) {
  api_.AddRoute("user-list", Reply::Ok(kThreeUsers));
  Open();
  const auto requests = api_.RequestsTo("user-list");
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.path, "/api/member/user-list.aspx");
  std::vector<std::string> names;
  for (const auto& f : r.query_params) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"co", "br", "prjc", "prj", "uid", "uidx", "ut", "tk", "cvc", "cvc2",
                                             "rsp"}));
  EXPECT_EQ(r.QueryParam("co"), "7");
  EXPECT_EQ(r.QueryParam("br"), "3");
  EXPECT_EQ(r.QueryParam("prjc"), "프로젝트 A");
  EXPECT_EQ(r.QueryParam("prj"), "5");
  EXPECT_EQ(r.QueryParam("uid"), "kim&uidx=1");
  EXPECT_EQ(r.QueryParam("uidx"), "42");
  EXPECT_EQ(r.QueryParam("ut"), "2");
  EXPECT_EQ(r.QueryParam("tk"), "tok+en/2");
  EXPECT_EQ(r.QueryParam("cvc"), "c#1");
  EXPECT_EQ(r.QueryParam("rsp"), "xml");
  EXPECT_EQ(r.Header("User-Agent"), USER_SELECT_AGENT);
  EXPECT_EQ(r.Header("X-TARVEL-API-Key"), "api-key");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex"), "9");

  ASSERT_EQ(Records()->GetCount(), 3);
  EXPECT_EQ(dlg_.GetUserList()->GetRows()->GetCount(), 3);
  const char* names3[] = {"김철수", "이영희", ""};
  for (int i = 0; i < 3; ++i) {
    CUserInfoRecord* rec = Row(i);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GetNumberValue(USER_COL_ROW), i + 1);
    EXPECT_EQ(U8(rec->GetUserNameW()), names3[i]);
    CXTPReportRecordItemControl* button = rec->GetItem(USER_COL_SELECT)->GetItemControls()->GetAt(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(U8(button->GetCaption()), "선택");
    EXPECT_EQ(button->GetSize().cx, 30);
  }
  EXPECT_EQ(Row(0)->GetUserIdx(), 11u);
  EXPECT_EQ(U8(Row(0)->GetTextValue(USER_COL_ID)), "kim");
  EXPECT_EQ(U8(Row(0)->GetTextValue(USER_COL_TEL)), "010-1");
  EXPECT_EQ(U8(Row(1)->GetUserEmail()), "lee@a.kr");
  EXPECT_EQ(U8(Row(0)->GetApprovalTypeText(dlg_.GetUserList()->GetColumns())), "승인/합의");

  // A second showing reloads.
  dlg_.ShowWindow(SW_HIDE);
  dlg_.ShowWindow(SW_SHOW);
  EXPECT_EQ(api_.RequestsTo("user-list").size(), 2u);
  EXPECT_EQ(Records()->GetCount(), 3);
}

TEST_F(UserSelectTest, RepliesThatFailLeaveTheListEmpty) {
  struct Case {
    const char* name;
    Reply reply;
  } cases[] = {
      {"error 5 with users", Reply::Ok("<data><error num=\"5\"/><users><user idx=\"1\" name=\"a\"/></users></data>")},
      {"no data root", Reply::Ok("<result><users><user idx=\"1\" name=\"a\"/></users></result>")},
      {"not XML", Reply::Ok("<data><users><user")},
      {"404 without body", Reply::Status(404)},
  };
  api_.AddRoute("user-list", Reply::Ok(kThreeUsers));
  Open();
  ASSERT_EQ(Records()->GetCount(), 3);
  for (auto& c : cases) {
    // Any reply empties what was listed before.
    dlg_.ParseUserXMLData(platform::Utf8ToWide(kThreeUsers).c_str(), 2);
    ASSERT_EQ(Records()->GetCount(), 3) << c.name;
    api_.AddRoute("user-list", c.reply);
    dlg_.ShowWindow(SW_HIDE);
    dlg_.ShowWindow(SW_SHOW);
    const bool kept = std::string(c.name) == "404 without body";  // no body: nothing changes
    EXPECT_EQ(Records()->GetCount(), kept ? 3 : 0) << c.name;
  }
  EXPECT_EQ(dlg_.ParseUserXMLData(nullptr, 2), 0);
  EXPECT_EQ(dlg_.ParseUserXMLData(u"", 2), 0);
}

TEST_F(UserSelectTest, AnsiReplyIsReadFromTheCodePage) {
  const std::string body = "<data><error num=\"0\"/><users><user idx=\"3\" id=\"a\" name=\"" +
                           platform::WideToAnsi(u"홍길동") + "\"/></users></data>";
  api_.AddRoute("user-list", Reply::Ok(body, "text/xml"));
  Open();
  ASSERT_EQ(Records()->GetCount(), 1);
  EXPECT_EQ(U8(Row(0)->GetUserNameW()), "홍길동");
}

TEST_F(UserSelectTest, PickCallsOnlyTheExtendedCallbackAndCloses) {
  api_.AddRoute("user-list", Reply::Ok(kThreeUsers));
  int plainContext = 0;
  dlg_.SetUserSelectCallback(&plainContext, &data_, OnPlain);
  Open();
  ASSERT_TRUE(dlg_.IsWindowVisible());

  // User index 0 and an empty name: no callback, the dialog stays.
  ClickPick(2);
  EXPECT_TRUE(g_extended.empty());
  EXPECT_TRUE(dlg_.IsWindowVisible());

  ClickPick(1);
  EXPECT_TRUE(g_plain.empty());
  ASSERT_EQ(g_extended.size(), 1u);
  const Pick& p = g_extended[0];
  EXPECT_EQ(p.context, &context_);
  EXPECT_EQ(p.data, &data_);
  EXPECT_EQ(p.picked, 1);
  EXPECT_EQ(p.value, 4u);
  EXPECT_EQ(p.n1, 5);
  EXPECT_EQ(p.n2, 6);
  EXPECT_EQ(p.idx, 12u);
  EXPECT_EQ(p.name, "이영희");
  EXPECT_EQ(p.email, "lee@a.kr");
  EXPECT_EQ(p.flag, 0);
  EXPECT_TRUE(p.nullText);
  EXPECT_EQ(dlg_.GetSelectedUserIdx(), 12u);
  EXPECT_EQ(U8(dlg_.GetSelectedUserEmail()), "lee@a.kr");
  EXPECT_FALSE(dlg_.IsWindowVisible());
  dlg_.InitVars();
  EXPECT_EQ(dlg_.GetSelectedUserIdx(), 0u);
  EXPECT_TRUE(dlg_.GetSelectedUserName().IsEmpty());
}

TEST_F(UserSelectTest, PlainCallbackWithoutExtendedOne) {
  int plainContext = 0;
  dlg_.SetUserSelectCallback(&plainContext, &data_, OnPlain);
  Open(false);  // no login record: nothing is requested
  EXPECT_TRUE(api_.RequestsTo("user-list").empty());
  dlg_.AddUserData(1, 31, -1, 1, 1, u"박", u"m", 1);
  ClickPick(0);
  ASSERT_EQ(g_plain.size(), 1u);
  EXPECT_EQ(g_plain[0].context, &plainContext);
  EXPECT_EQ(g_plain[0].picked, 1);
  EXPECT_EQ(g_plain[0].idx, 31u);
  EXPECT_EQ(g_plain[0].n1, 0);  // the three zero bytes
  EXPECT_EQ(g_plain[0].name, "박");
  EXPECT_TRUE(g_plain[0].nullText);
  EXPECT_EQ(g_plain[0].value, 0u);
}

TEST_F(UserSelectTest, AddUserDataSkipsIndexZeroButStillRedraws) {
  Open(false);
  dlg_.GetUserList()->AddRecord(new CUserInfoRecord(1, 5, u"a", u"a", u"", u"", 0, 0, 0, u""));
  EXPECT_EQ(dlg_.GetUserList()->GetRows()->GetCount(), 0);
  EXPECT_EQ(CUserSelectDlg::callback_custom_data_loaded(&dlg_, 2, 0, 0, 0, 0, u"zero", u"", 1), 1);
  EXPECT_EQ(Records()->GetCount(), 1);
  EXPECT_EQ(dlg_.GetUserList()->GetRows()->GetCount(), 1);
  dlg_.AddUserData(3, 8, 0, 0, 0, u"정", u"memo", 0);
  ASSERT_EQ(Records()->GetCount(), 2);
  EXPECT_EQ(U8(Row(1)->GetTextValue(USER_COL_ID)), "정");
  EXPECT_EQ(U8(Row(1)->GetTextValue(USER_COL_MEMO)), "memo");
  EXPECT_EQ(dlg_.GetLastRecord(), Row(1));
  EXPECT_EQ(CUserSelectDlg::callback_custom_data_loaded(nullptr, 1, 1, 0, 0, 0, u"x", u"", 1), 1);
}

TEST_F(UserSelectTest, RequestTooLongForItsRoomIsNotSent) {
  std::u16string longId(59, u'가');  // 59 * 9 escaped bytes
  LOGIN_INFO_SET_W(login_, login_id, longId.c_str());
  LOGIN_INFO_SET_W(login_, project_code, std::u16string(19, u'나').c_str());
  // Each '&' takes three bytes escaped: well past the room with the two texts.
  std::memset(login_.token2, '&', sizeof login_.token2 - 1);
  std::memset(login_.cvc, '&', sizeof login_.cvc - 1);
  std::memset(login_.cvc2, '&', sizeof login_.cvc2 - 1);
  EXPECT_TRUE(CUserSelectDlg::BuildUserListUrl(&login_).IsEmpty());
  Open();
  EXPECT_TRUE(api_.RequestsTo("user-list").empty());
  std::memset(login_.token2, 0, sizeof login_.token2);  // fits again
  EXPECT_LE(CUserSelectDlg::BuildUserListUrl(&login_).GetLength(), USER_SELECT_URL_BYTES - 1);
  EXPECT_FALSE(CUserSelectDlg::BuildUserListUrl(&login_).IsEmpty());
  GfxSetMakerWebHost(nullptr);
  LOGIN_INFO_SET_W(login_, login_id, u"k");
  EXPECT_TRUE(CUserSelectDlg::BuildUserListUrl(&login_).IsEmpty());  // no host setting
  EXPECT_TRUE(CUserSelectDlg::BuildUserListUrl(nullptr).IsEmpty());
}

TEST_F(UserSelectTest, DraggingARowBelowAnotherReordersTheRoute) {
  api_.AddRoute("user-list", Reply::Ok(kThreeUsers));
  Open();
  CXTPReportControl* list = dlg_.GetUserList();
  ASSERT_EQ(list->GetDragDropFormatName(), CString(u"DocApproveRouteReport"));
  QWidget* view = platform::ui::WidgetOf(list->GetSafeHwnd())->findChild<QAbstractScrollArea*>()->viewport();
  const int x = list->GetColumnRect(list->GetColumns()->GetAt(USER_COL_NAME)).left + 5;
  auto middle = [&](int row) {
    const CRect r = list->GetRowRect(list->GetRows()->GetAt(row));
    return QPoint(x, (r.top + r.bottom) / 2);
  };
  CUserInfoRecord* kim = Row(0);
  const QPoint from = middle(0);
  const CRect third = list->GetRowRect(list->GetRows()->GetAt(2));
  const QPoint to(x, third.top + 2);  // between the second and the third row
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  QTimer::singleShot(0, [&] {
    QTest::mouseMove(view, to, -1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  });
  QTest::mouseMove(view, from + QPoint(0, 8), -1);
  EXPECT_FALSE(platform::ui::IsDragging());
  ASSERT_EQ(Records()->GetCount(), 3);  // moved, not copied
  EXPECT_EQ(U8(Row(0)->GetUserNameW()), "이영희");
  EXPECT_EQ(Row(1), kim);  // the record itself, with its class
  EXPECT_EQ(U8(list->GetRows()->GetAt(1)->GetRecord()->GetItem(USER_COL_NAME)->GetCaption()), "김철수");
  EXPECT_EQ(Row(1)->GetUserIdx(), 11u);
  // The picked user is the dragged one at its new place.
  ClickPick(1);
  ASSERT_EQ(g_extended.size(), 1u);
  EXPECT_EQ(g_extended[0].idx, 11u);
}

TEST_F(UserSelectTest, ButtonsKeysAndLayout) {
  Open(false);
  RECT list0{}, pick0{}, cancel0{}, dlg0{};
  auto rectOf = [&](UINT id, RECT* out) {
    ::GetWindowRect(::GetDlgItem(dlg_.m_hWnd, id), out);
  };
  rectOf(IDC_USER_SELECT_LIST, &list0);
  rectOf(IDC_USER_SELECT_INSERT, &pick0);
  rectOf(IDCANCEL, &cancel0);
  dlg_.GetWindowRect(&dlg0);
  RECT client{};
  dlg_.GetClientRect(&client);
  EXPECT_EQ(list0.right - list0.left, client.right - 12);
  EXPECT_EQ(list0.bottom - list0.top, client.bottom - 52);
  dlg_.MoveWindow(dlg0.left, dlg0.top, dlg0.right - dlg0.left + 100, dlg0.bottom - dlg0.top + 60);
  RECT list1{}, pick1{}, cancel1{};
  rectOf(IDC_USER_SELECT_LIST, &list1);
  rectOf(IDC_USER_SELECT_INSERT, &pick1);
  rectOf(IDCANCEL, &cancel1);
  EXPECT_EQ(list1.right - list1.left, list0.right - list0.left + 100);
  EXPECT_EQ(list1.bottom - list1.top, list0.bottom - list0.top + 60);
  EXPECT_EQ(cancel1.left - cancel0.left, 100);
  EXPECT_EQ(cancel1.top - cancel0.top, 60);
  EXPECT_EQ(pick1.left - pick0.left, 50);
  EXPECT_EQ(pick1.top - pick0.top, 60);
  EXPECT_TRUE(::GetWindowLongPtr(dlg_.m_hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  CMyReportCtrl* list = dlg_.GetUserList();
  EXPECT_EQ(U8(list->GetDragDropFormatName()), "DocApproveRouteReport");
  EXPECT_NE(list->GetDragDropFormat(), 0u);
  EXPECT_EQ(list->GetDragDropFlags(), 7u);
  EXPECT_EQ(list->GetDropMarkerFlags(), 1u);
  EXPECT_EQ(list->GetColumns()->GetAt(USER_COL_APPROVAL)->GetEditOptions()->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(list->GetColumns()->GetAt(USER_COL_POSITION)->GetEditOptions()->GetConstraints()->GetCount(), 10);
  EXPECT_EQ(list->GetColumns()->GetCount(), 11);

  // "선택" does nothing; Enter ends a modal loop with 1 and hides the dialog.
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USER_SELECT_INSERT, BN_CLICKED), 0);
  EXPECT_TRUE(dlg_.IsWindowVisible());
  dlg_.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(dlg_.RunModalLoop(), 1);
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_NE(dlg_.m_hWnd, nullptr);
  dlg_.ShowWindow(SW_SHOW);
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg_.IsWindowVisible());
}

TEST(UserInfoRecordTest, CellsOfARecord) {
  CUserInfoRecord rec(4, 77, u"id", u"name", u"tel", u"mail", -1, 1, 1, u"memo");
  EXPECT_EQ(rec.GetItemCount(), 11);
  EXPECT_EQ(rec.GetUserIdx(), 77u);
  EXPECT_EQ(U8(rec.GetUserNameW()), "name");
  EXPECT_EQ(U8(rec.GetUserEmail()), "mail");
  EXPECT_EQ(dynamic_cast<CMyRecItemOptions*>(rec.GetItem(USER_COL_POSITION)), nullptr);  // negative: empty
  EXPECT_EQ(rec.GetApprovalType(), 1u);
  EXPECT_EQ(rec.GetItem(USER_COL_SELECT)->GetTextColor(), 0xFF0000u);
  rec.SetApprovalType(2);
  EXPECT_EQ(rec.GetApprovalType(), 2u);
  EXPECT_EQ(rec.GetItem(USER_COL_APPROVAL)->GetTextColor(), 0u);
  CXTPReportRecordItemEditOptions* route = rec.GetItem(USER_COL_ROUTE)->GetOwnEditOptions(false);
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(U8(route->FindConstraint(2)->m_strConstraint), "참조");
  CUserInfoRecord black(1, 1, u"", u"", u"", u"", 0, 0, 0, u"");
  EXPECT_EQ(black.GetItem(USER_COL_SELECT)->GetTextColor(), 0u);
}

TEST(UserInfoRecordTest, ColumnChoiceLists) {
  EXPECT_EQ(GfxApprovalTypeConstraints(nullptr, 1, 1), 0);
  EXPECT_EQ(GfxWorkPositionNameConstraints(nullptr, 1, 1), 0);
  CXTPReportRecordItemEditOptions options;
  options.AddConstraint(u"old", 99);
  EXPECT_EQ(GfxApprovalTypeConstraints(&options, 0, 1), 3);
  ASSERT_EQ(options.GetConstraints()->GetCount(), 3);
  EXPECT_EQ(U8(options.FindConstraint(1)->m_strConstraint), "승인");
  EXPECT_FALSE(options.m_bAllowEdit);
  EXPECT_TRUE(options.m_bConstraintEdit);
  EXPECT_EQ(GfxWorkPositionNameConstraints(&options, 1, 0), 10);
  ASSERT_EQ(options.GetConstraints()->GetCount(), 10);
  EXPECT_EQ(U8(options.FindConstraint(static_cast<DWORD>(-20))->m_strConstraint), "사장");
  EXPECT_EQ(U8(options.FindConstraint(static_cast<DWORD>(-1))->m_strConstraint), "조장");
  EXPECT_TRUE(options.m_bAllowEdit);
  EXPECT_FALSE(options.m_bConstraintEdit);
}

}  // namespace
