// The user view's commands and list events, on the view made under the host:
// edit rights, delete and refresh refusals, the save and the node add against
// the web-API stand-in, the organisation selection, the node edit applied to
// the row, the copy without secrets and the WM_COPYDATA notice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "member_form_dlg.h"
#include "org_edit_dlg.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/shell.h"
#include "test_env.h"
#include "platform/base/systime.h"
#include "user_copy_data.h"
#include "user_records.h"
#include "user_view.h"
#include "user_view_texts.h"
#include "webapi_standin.h"

namespace {

using gelphin::CGelphinView;
using gelphin::EmployeeFields;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

class UserViewCommandsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    gelphin_test::ClearGelphinProfile();
    OpenHost();
    user_.user_type = VEXA_USER_TYPE_STAFF;
    UseWebApi(api_.base_url());
    ASSERT_TRUE(LoadGelphin());
    ASSERT_EQ(CreateModules("user"), 1);
    view_ = ModuleView<CGelphinView>(0, "CGelphinView");
    ASSERT_NE(view_, nullptr);
    view_->m_pLoginInfo = &user_;
    view_->m_pAppSetting = &settings_;
    view_->SetLoginInfo(&user_, &search_, 0);
    // The view's first fetch is over: each test starts from empty lists.
    gelphin_test::Pump();
    api_.ClearRequests();
    host_.Clear();
    for (CMyReportCtrl* list : {&view_->m_wndUserReport, &view_->m_wndOrgReport}) {
      list->ResetContent();
      if (list->GetColumns()->GetCount() == 0)
        for (int i = 0; i < gelphin::kUserColCount; ++i) list->AddColumn(new CXTPReportColumn(i, u"c", 40));
    }
  }
  void TearDown() override {
    CloseHost();
    WebApiTest::TearDown();
  }
  // An employee row with secrets in its three secret cells.
  static CMyReportRecordBase* Employee(int idx, const char16_t* login) {
    EmployeeFields f;
    f.idx = idx;
    f.co = 3;
    f.userLogin = login;
    f.uname = u"Kim";
    f.userPass = u"pw-secret-1";
    f.sessionToken = u"tok-secret-2";
    f.ssnNum = u"ssn-secret-3";
    return new gelphin::CUserRptCtlRecord(f, 0);
  }
  CMyReportRecordBase* AddEmployee(int idx, const char16_t* login) {
    CMyReportRecordBase* rec = Employee(idx, login);
    view_->m_wndUserReport.AddRecord(rec);
    view_->m_wndUserReport.Populate();
    return rec;
  }
  static gelphin::CComOrgRptCtlRecord* OrgRow(int depth) {
    return new gelphin::CComOrgRptCtlRecord(40, 3, 7, 10, 0, 40, gelphin::kOrgKindUnit, depth, 1, u"Sales",
                                            u"02-111", 5, u"Park", 0);
  }
  // Makes `record` the focused row of the organisation list.
  void FocusOrgRow(CXTPReportRecord* record) {
    view_->m_wndOrgReport.AddRecord(record);
    view_->m_wndOrgReport.Populate();
    view_->m_wndOrgReport.SetFocusedRow(view_->m_wndOrgReport.GetRows()->GetAt(0));
  }
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Runs `command`; `onDialog` gets the first modal window that opens (its
  // handle); a window still open afterwards is closed.
  void WithDialog(const std::function<void()>& command, const std::function<void(HWND)>& onDialog) {
    // The poll lives as long as a timer of it is pending (the timers hold it,
    // the poll itself only a weak reference); it stops once the command is over.
    auto done = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = poll;
    const HWND view = view_->m_hWnd, main = main_.m_hWnd;
    *poll = [done, self, view, main, &onDialog] {
      if (*done) return;
      HWND active = ::GetActiveWindow();
      if (active && active != view && active != main) {
        onDialog(active);
        if (::IsWindow(active) && ::IsWindowVisible(active)) ::SendMessage(active, WM_CLOSE, 0, 0);
        return;
      }
      if (auto next = self.lock()) QTimer::singleShot(10, [next] { (*next)(); });
    };
    QTimer::singleShot(10, [poll] { (*poll)(); });
    poll.reset();
    command();
    *done = true;
    // Let a pending poll see the end.
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      ::Sleep(5);
    }
  }

  CGelphinView* view_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
};

TEST_F(UserViewCommandsTest, EditRightsFollowTheUsersLevel) {
  CMyReportRecordBase* own = AddEmployee(12, u"boss");
  CMyReportRecordBase* other = AddEmployee(13, u"other");
  struct Case {
    int level;
    UINT list;
    CMyReportRecordBase* row;
    int column;
    int editable;
  };
  const Case cases[] = {
      // The organisation tree: managers only.
      {80, IDC_GELPHIN_ORG_REPORT, nullptr, 10, 1},
      {79, IDC_GELPHIN_ORG_REPORT, nullptr, 10, 0},
      // Branch managers and above: every employee cell but the secrets; the
      // access level only for managers.
      {90, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColName, 1},
      {90, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColAccessLevel, 1},
      {79, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColAccessLevel, 0},
      {40, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColName, 1},
      {99, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColPass, 0},
      {99, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColSessionToken, 0},
      // Below: telephone, mobile and e-mail of the own row only.
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColTel, 1},
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColMobile, 1},
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColEmail, 1},
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColName, 0},
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColPass, 0},
      {39, IDC_GELPHIN_USER_REPORT, own, gelphin::kUserColAccessLevel, 0},
      {39, IDC_GELPHIN_USER_REPORT, other, gelphin::kUserColTel, 0},
      // Other lists: branch managers.
      {40, IDC_GELPHIN_ATTEND_REPORT, nullptr, 3, 1},
      {39, IDC_GELPHIN_VACATION_REPORT, nullptr, 3, 0},
  };
  for (const Case& c : cases) {
    user_.level = static_cast<BYTE>(c.level);
    CXTPReportColumn column(c.column, u"c", 40);
    EXPECT_EQ(view_->_IsReportItemCellEditable(&view_->m_wndUserReport, c.list, nullptr, c.column, &column, c.row,
                                               nullptr),
              c.editable)
        << "level " << c.level << " list " << c.list << " column " << c.column;
  }
}

TEST_F(UserViewCommandsTest, DeleteWithOnlyUnsavedRowsSelectedSendsNothing) {
  AddEmployee(0, u"new1");
  view_->m_wndUserReport.GetRows()->GetAt(0)->SetSelected(TRUE);
  Command(ID_GELPHIN_DELETE_ITEMS);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothind selected");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(api_.request_count(), 0u);

  // A saved row selected: the question counts it; No ends the command.
  AddEmployee(901, u"kim");
  for (int i = 0; i < view_->m_wndUserReport.GetRows()->GetCount(); ++i)
    view_->m_wndUserReport.GetRows()->GetAt(i)->SetSelected(TRUE);
  boxes_.answer = IDNO;
  Command(ID_GELPHIN_DELETE_ITEMS);
  EXPECT_EQ(boxes_.Last(), u"Do you want to delete 1 items ?");
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(UserViewCommandsTest, RefreshWithoutModifiedRowsAsksNothing) {
  AddEmployee(901, u"kim");
  Command(ID_GELPHIN_REFRESH);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).size() +
                host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND2).size(),
            1u);
  EXPECT_EQ(host_.waitingShown, 0);
  EXPECT_FALSE(api_.RequestsTo("erp/employee_list").empty());  // the fetch ran at once

  // With a modified row the question comes first; No ends the command.
  CMyReportRecordBase* edited = AddEmployee(902, u"lee");
  view_->m_wndUserReport.SetModified(edited, 1, 0, 0, 0, 0, 0, nullptr);
  host_.Clear();
  boxes_.answer = IDNO;
  Command(ID_GELPHIN_REFRESH);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(),
            u"Do you want to refresh?\nModified 1 items will be discarded.\n\nDo you want to refresh?");
  EXPECT_TRUE(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).empty());
}

TEST_F(UserViewCommandsTest, SaveUploadsAddedAndUpdatedRowsAndReports) {
  api_.AddHandler("erp/employee_up", [](const RecordedRequest& r) {
    const std::string idx = r.Field("idx").value_or("0") == "0" ? "777" : r.Field("idx").value_or("0");
    return Reply::Ok("<data idx=\"" + idx + "\"><error num=\"0\" cnt=\"0\"/></data>");
  });
  CMyReportRecordBase* edited = AddEmployee(901, u"kim");
  CMyReportRecordBase* added = AddEmployee(0, u"lee");
  AddEmployee(902, u"park");
  view_->m_wndUserReport.SetRecordModified(0, nullptr, edited, 1, 0, -1);
  view_->m_wndUserReport.SetRecordModified(0, nullptr, added, 0, 1, -1);
  Command(ID_FILE_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text,
            u"Do you want to save changes ? \nLeft Modified : 2\nRight Changed = 2(Add : 1, Update : 1)");
  EXPECT_EQ(boxes_.Last(), u"Total 2 items saved(deleted : 0, added : 1, updated : 1, failed : 0, Error : 0)");
  EXPECT_EQ(boxes_.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  const auto sent = api_.RequestsTo("erp/employee_up");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Field("user_login").value_or(""), "kim");
  EXPECT_EQ(sent[1].Field("user_login").value_or(""), "lee");
  EXPECT_EQ(view_->m_wndUserReport.GetModifiedCount(), 0);
  EXPECT_EQ(static_cast<int>(added->GetNumberValue(gelphin::kUserColIdx)), 777);

  // Declined: nothing sent.
  api_.ClearRequests();
  view_->m_wndUserReport.SetRecordModified(0, nullptr, edited, 1, 0, -1);
  boxes_.answer = IDNO;
  Command(ID_FILE_SAVE);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(view_->m_wndUserReport.GetModifiedCount(), 1);
}

TEST_F(UserViewCommandsTest, SaveReportsTheRowsTheServiceRefused) {
  // The service takes "kim" and refuses "lee": the result names one failure
  // and the refused row keeps its mark.
  api_.AddHandler("erp/employee_up", [](const RecordedRequest& r) {
    if (r.Field("user_login").value_or("") == "lee")
      return Reply::Ok("<data idx=\"0\"><error num=\"3\" cnt=\"1\"/></data>");
    return Reply::Ok("<data idx=\"901\"><error num=\"0\" cnt=\"0\"/></data>");
  });
  CMyReportRecordBase* edited = AddEmployee(901, u"kim");
  CMyReportRecordBase* refused = AddEmployee(903, u"lee");
  view_->m_wndUserReport.SetRecordModified(0, nullptr, edited, 1, 0, -1);
  view_->m_wndUserReport.SetRecordModified(0, nullptr, refused, 1, 0, -1);
  Command(ID_FILE_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.Last(), u"Total 1 items saved(deleted : 0, added : 0, updated : 2, failed : 1, Error : 0)");
  EXPECT_EQ(view_->m_wndUserReport.GetModifiedCount(), 1);
  EXPECT_TRUE(view_->m_wndUserReport.IsModified(refused));

  // Every row refused: nothing saved, the error icon, both failures named.
  boxes_.shown.clear();
  view_->m_wndUserReport.SetRecordModified(0, nullptr, refused, 1, 0, -1);
  api_.ClearRoutes();
  Command(ID_FILE_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.Last(), u"Total 0 items saved(deleted : 0, added : 0, updated : 1, failed : 1, Error : 0)");
  EXPECT_EQ(boxes_.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(UserViewCommandsTest, AddMemberNeedsAManagerAndUploadsTheFormsEmployee) {
  api_.AddRoute("erp/company_v_up", Reply::Ok("<?xml version=\"1.0\"?><data idx=\"31\"><error num=\"0\"/></data>"));
  api_.AddRoute("erp/employee_up", Reply::Ok("<data idx=\"55\"><error num=\"0\" cnt=\"0\"/></data>"));
  // Below the manager level: the access box, no form.
  user_.level = 79;
  bool opened = false;
  WithDialog([&] { Command(ID_GELPHIN_ADD); }, [&](HWND) { opened = true; });
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Can not access!");
  EXPECT_EQ(api_.request_count(), 0u);

  // A manager: the employee form; the company service takes it, then the
  // employee goes up with the form's values and the lists are fetched again.
  user_.level = 90;
  boxes_.shown.clear();
  int kind = 0;
  WithDialog([&] { Command(ID_GELPHIN_ADD); },
             [&](HWND hwnd) {
               auto* dlg = dynamic_cast<gelphin::CUserJoinDlg*>(CWnd::FromHandle(hwnd));
               if (!dlg || !dlg->GetItem(gelphin::CUserJoinDlg::kIdLoginId)) return;
               kind = dlg->m_nFormKind;
               dlg->GetItem(2)->OnValueChanged(u"Acme Ltd");
               dlg->GetItem(gelphin::CUserJoinDlg::kIdUserName)->OnValueChanged(u"Kim Minsu");
               dlg->GetItem(gelphin::CUserJoinDlg::kIdLoginId)->OnValueChanged(u"minsu");
               dlg->GetItem(gelphin::CUserJoinDlg::kIdPassword)->OnValueChanged(u"secret1");
               dlg->GetItem(gelphin::CUserJoinDlg::kIdEmail)->OnValueChanged(u"minsu@example.com");
               dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GELPHIN_USER_JOIN_BTN, BN_CLICKED), 0);
             });
  EXPECT_EQ(kind, 2);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, u"Operation Successful (31)");
  EXPECT_EQ(boxes_.Last(), u"Successfully Join Now to Use.\nUse your ID and Password to enter, please Login.");
  const auto sent = api_.RequestsTo("erp/employee_up");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("user_login").value_or(""), "minsu");
  EXPECT_EQ(sent[0].Field("uname").value_or(""), "Kim Minsu");
  EXPECT_EQ(sent[0].Field("user_pass").value_or(""), "secret1");
  EXPECT_EQ(sent[0].Field("email").value_or(""), "minsu@example.com");
  EXPECT_EQ(sent[0].Field("valid").value_or(""), "1");
  EXPECT_EQ(sent[0].Field("idx").value_or(""), "0");
  EXPECT_EQ(api_.RequestsTo("erp/employee_list").size(), 1u);

  // The company service refuses: the form is failed, no employee goes up.
  api_.ClearRoutes();
  api_.ClearRequests();
  boxes_.shown.clear();
  WithDialog([&] { Command(ID_GELPHIN_ADD); },
             [&](HWND hwnd) {
               auto* dlg = dynamic_cast<gelphin::CUserJoinDlg*>(CWnd::FromHandle(hwnd));
               if (!dlg || !dlg->GetItem(2)) return;
               dlg->GetItem(2)->OnValueChanged(u"Acme Ltd");
               dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GELPHIN_USER_JOIN_BTN, BN_CLICKED), 0);
             });
  EXPECT_TRUE(api_.RequestsTo("erp/employee_up").empty());
  ASSERT_FALSE(boxes_.shown.empty());
  EXPECT_EQ(boxes_.Last().rfind(u"Failed!", 0), 0u);
}

TEST_F(UserViewCommandsTest, PasswordDialogOnlyForTheOwnRowBelowBranchManager) {
  // The host's password dialog opens for the own row (member 12) at any
  // level, for another member's row only from branch manager up.
  struct Case {
    int level;
    int member;
    bool opens;
  };
  const Case cases[] = {{10, 12, true}, {10, 901, false}, {39, 901, false}, {40, 901, true}, {90, 901, true}};
  for (const Case& c : cases) {
    user_.level = static_cast<BYTE>(c.level);
    view_->m_wndUserReport.ResetContent();
    CMyReportCtrl& list = view_->m_wndUserReport;
    CMyReportRecordBase* rec = AddEmployee(c.member, u"kim");
    list.GetSelectedRows()->Select(list.GetRows()->GetAt(0));
    // Through each of the three ways: command 10018, command 578, the cell's button.
    for (int way = 0; way < 3; ++way) {
      host_.Clear();
      boxes_.shown.clear();
      view_->m_nRClickedCtrlID = IDC_GELPHIN_USER_REPORT;
      if (way == 0) Command(ID_GELPHIN_CHANGE_PASSWORD);
      if (way == 1) Command(ID_GELPHIN_EDIT_SELECTED);
      if (way == 2)
        view_->OnReportItemInPlaceButtonClicked(&list, IDC_GELPHIN_USER_REPORT, nullptr, gelphin::kUserColPass, nullptr,
                                                0, 0, rec, nullptr);
      const bool asked = !host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_PASSWORD_CHANGE).empty();
      EXPECT_EQ(asked, c.opens) << "level " << c.level << " member " << c.member << " way " << way;
      if (!c.opens) {
        ASSERT_EQ(boxes_.shown.size(), 1u) << "level " << c.level << " way " << way;
        EXPECT_EQ(boxes_.Last(), u"Can not access!");
      } else {
        EXPECT_TRUE(boxes_.shown.empty()) << "level " << c.level << " way " << way;
      }
    }
  }
}

TEST_F(UserViewCommandsTest, NodeAddPostsToDeptUp) {
  api_.AddRoute("erp/dept_up", Reply::Ok("<data idx=\"88\"><error num=\"0\" cnt=\"0\"/></data>"));
  gelphin::CComOrgRptCtlRecord node(0, 3, 7, 10, 0, 40, 0, 1, 1, u"QA", u"02-9", 0, u"Choi", 1);
  CURL* curl = curl_easy_init();
  EXPECT_EQ(view_->AddOrgNodeToServer(curl, &view_->m_wndOrgReport, 1, 1, 0, &node, 1, 3, 7, 0, 0), 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/dept_up.php");
  EXPECT_EQ(r.Field("title").value_or(""), "QA");
  EXPECT_EQ(r.Field("parent_idx").value_or(""), "40");
  api_.ClearRoutes();
  EXPECT_EQ(view_->AddOrgNodeToServer(curl, &view_->m_wndOrgReport, 1, 1, 0, &node, 1, 3, 7, 0, 0), 0);
  curl_easy_cleanup(curl);
}

TEST_F(UserViewCommandsTest, AddChildUnderTheCompanyOrTheUnorganisedRowDoesNothing) {
  for (int depth : {0, gelphin::kOrgDepthUnorganized}) {
    view_->m_wndOrgReport.ResetContent();
    FocusOrgRow(OrgRow(depth));
    bool opened = false;
    WithDialog([&] { Command(ID_GELPHIN_ADD_ORG_CHILD); }, [&](HWND) { opened = true; });
    EXPECT_FALSE(opened) << depth;
  }
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(UserViewCommandsTest, NodeCommandsNeedAManager) {
  // Below the manager level, or without a login, neither the add nor the edit
  // of a node opens its dialog; the refusal is the access box.
  struct Case {
    int level;
    bool loggedIn;
  };
  for (const Case c : {Case{79, true}, Case{40, true}, Case{90, false}}) {
    user_.level = static_cast<BYTE>(c.level);
    user_.user_idx = c.loggedIn ? 12 : 0;
    view_->m_wndOrgReport.ResetContent();
    gelphin::CComOrgRptCtlRecord* row = OrgRow(2);
    FocusOrgRow(row);
    view_->m_nRClickedCtrlID = IDC_GELPHIN_ORG_REPORT;
    for (UINT command : {static_cast<UINT>(ID_GELPHIN_ADD_ORG_CHILD), static_cast<UINT>(ID_GELPHIN_EDIT_SELECTED)}) {
      boxes_.shown.clear();
      bool opened = false;
      WithDialog([&] { Command(command); }, [&](HWND) { opened = true; });
      EXPECT_FALSE(opened) << "level " << c.level << " command " << command;
      ASSERT_EQ(boxes_.shown.size(), 1u) << "level " << c.level << " command " << command;
      EXPECT_EQ(boxes_.Last(), u"Can not access!");
      EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
    }
    EXPECT_EQ(std::u16string(row->GetTextValue(gelphin::kOrgColTitle).GetString()), u"Sales");
    EXPECT_FALSE(view_->m_wndOrgReport.IsModified(row));
  }
  EXPECT_EQ(api_.request_count(), 0u);
  // A manager gets the dialog.
  user_.level = 80;
  user_.user_idx = 12;
  boxes_.shown.clear();
  bool opened = false;
  WithDialog([&] { Command(ID_GELPHIN_ADD_ORG_CHILD); }, [&](HWND) { opened = true; });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(UserViewCommandsTest, OrganisationSelectionTakesTheUnitsAndLogsNothing) {
  gelphin::CComOrgRptCtlRecord* row = OrgRow(2);
  FocusOrgRow(row);
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndOrgReport, IDC_GELPHIN_ORG_REPORT, nullptr, row), 1);
  EXPECT_EQ(view_->m_nSelectedBranchIdx, 7);
  EXPECT_EQ(view_->m_nSelectedDivIdx, 10);
  EXPECT_EQ(view_->m_nSelectedTeamIdx, 0);
  EXPECT_EQ(view_->m_nSelectedDeptIdx, 40);
  EXPECT_TRUE(host_.Find(VEXA_NOTI_LOG, 0).empty());  // no false "Nothing loaded" entry
  // Another list: nothing.
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndUserReport, IDC_GELPHIN_USER_REPORT, nullptr, row), 0);
  // Nobody logged in: the 403 entry.
  user_.user_idx = 0;
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndOrgReport, IDC_GELPHIN_ORG_REPORT, nullptr, row), 0);
  const auto logs = host_.Find(VEXA_NOTI_LOG, 0);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].a, 403);
  EXPECT_EQ(logs[0].t1, u"Forbidden");
  EXPECT_EQ(logs[0].t2, u"boss");
}

TEST_F(UserViewCommandsTest, EditedNodeTextsReplaceTheRowsTexts) {
  gelphin::CComOrgRptCtlRecord* row = OrgRow(2);
  FocusOrgRow(row);
  view_->m_nRClickedCtrlID = IDC_GELPHIN_ORG_REPORT;
  bool edited = false;
  WithDialog([&] { Command(ID_GELPHIN_EDIT_SELECTED); },
             [&](HWND hwnd) {
               auto* dlg = static_cast<gelphin::COrganizationEditDlg*>(CWnd::FromHandle(hwnd));
               if (!dlg || !dlg->m_pItemName) return;
               EXPECT_EQ(std::u16string(dlg->m_pItemName->GetValue().GetString()), u"Sales");
               dlg->m_pItemName->OnValueChanged(u"Research");
               dlg->m_pItemTel->OnValueChanged(u"02-222");
               dlg->m_pItemManager->OnValueChanged(u"Lee");
               dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
               edited = true;
             });
  ASSERT_TRUE(edited);
  EXPECT_EQ(std::u16string(row->GetTextValue(gelphin::kOrgColTitle).GetString()), u"Research");
  EXPECT_EQ(std::u16string(row->GetTextValue(gelphin::kOrgColTel).GetString()), u"02-222");
  EXPECT_EQ(std::u16string(row->GetTextValue(gelphin::kOrgColManagerName).GetString()), u"Lee");
  EXPECT_TRUE(view_->m_wndOrgReport.IsModified(row));
}

TEST_F(UserViewCommandsTest, CopyPutsTheEmployeeListWithoutSecrets) {
  AddEmployee(901, u"kim01");
  Command(ID_EDIT_COPY);
  const std::string html = platform::ui::GetClipboardHtml();
  EXPECT_NE(html.find("kim01"), std::string::npos) << html.substr(0, 300);
  EXPECT_NE(html.find("CGelphinView"), std::string::npos);
  for (const char* secret : {"pw-secret-1", "tok-secret-2", "ssn-secret-3"})
    EXPECT_EQ(html.find(secret), std::string::npos) << secret;
}

TEST_F(UserViewCommandsTest, CopyDataNoticeShowsItsTextAsItIs) {
  struct Case {
    ULONG_PTR kind;
    std::u16string text;
    bool shown;
  };
  const Case cases[] = {{43, u"<b>Call me</b>", true}, {43, u"", false}, {42, u"other kind", false}};
  for (const Case& c : cases) {
    boxes_.shown.clear();
    std::vector<unsigned char> bytes(gelphin::kCopyDataNoticeTextOffset, 0);
    for (char16_t ch : c.text) bytes.push_back(ch & 0xFF), bytes.push_back(ch >> 8);
    bytes.push_back(0), bytes.push_back(0);
    COPYDATASTRUCT cds{c.kind, static_cast<DWORD>(bytes.size()), bytes.data()};
    EXPECT_EQ(view_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
    ASSERT_EQ(boxes_.shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(boxes_.Last(), c.text);
      EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    }
  }
}

TEST_F(UserViewCommandsTest, RightClicksNameTheListAndTheHeaderShowsItsMenu) {
  AddEmployee(901, u"kim");
  std::vector<HMENU> tracked;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    tracked.push_back(r.menu);
    return 0u;
  });
  CMyReportCtrl& list = view_->m_wndUserReport;
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = list.GetSafeHwnd();
  nm.hdr.idFrom = IDC_GELPHIN_USER_REPORT;
  nm.hdr.code = NM_RCLICK;
  nm.pRow = list.GetRows()->GetAt(0);
  nm.pColumn = list.GetColumns()->Find(gelphin::kUserColLogin);
  nm.pt = POINT{30, 40};
  ASSERT_NE(nm.pColumn, nullptr);
  view_->SendMessage(WM_NOTIFY, IDC_GELPHIN_USER_REPORT, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(view_->m_nRClickedCtrlID, IDC_GELPHIN_USER_REPORT);
  EXPECT_EQ(view_->m_nRClickedCol, gelphin::kUserColLogin);
  EXPECT_EQ(view_->m_nRClickedRow, 0);
  EXPECT_EQ(view_->m_pRClickedRec, list.GetRecords()->GetAt(0));
  EXPECT_TRUE(tracked.empty());

  nm.hdr.code = XTP_NM_REPORT_HEADER_RCLICK;
  view_->SendMessage(WM_NOTIFY, IDC_GELPHIN_USER_REPORT, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(view_->m_nRClickedRow, -1);
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0], ::GetSubMenu(view_->m_popup_menu.GetSafeHmenu(), 0));  // "1-left Header"
  platform::ui::SetPopupMenuTestHook(nullptr);

  // 592 hides the right-clicked column, 679 shows every hidden one again.
  Command(ID_GELPHIN_HIDE_COLUMN);
  EXPECT_FALSE(nm.pColumn->IsVisible());
  Command(ID_GELPHIN_SHOW_ALL_COLUMNS);
  EXPECT_TRUE(nm.pColumn->IsVisible());

  // Selection changes are answered 1, the other notifications 0.
  LRESULT answer = -1;
  nm.hdr.code = XTP_NM_REPORT_SELCHANGED;
  EXPECT_TRUE(view_->OnNotify(0, reinterpret_cast<LPARAM>(&nm), &answer));
  EXPECT_EQ(answer, 1);
  nm.hdr.code = XTP_NM_REPORT_REQUESTEDIT;
  EXPECT_TRUE(view_->OnNotify(0, reinterpret_cast<LPARAM>(&nm), &answer));
  EXPECT_EQ(answer, 0);
}

// The PDF printer's file as text (poppler's pdftotext).
std::string PdfText(const std::string& pdf) {
  std::string out;
  if (FILE* p = popen(("pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST_F(UserViewCommandsTest, PrintingTakesTheChosenListWithoutSecrets) {
  AddEmployee(901, u"kim01");
  FocusOrgRow(OrgRow(2));
  view_->m_wndUserReport.GetRows()->GetAt(0)->SetSelected(TRUE);
  const std::string dir = korvath::testing::MakeTempDir("gelphin_print");
  std::string pdf;
  DWORD flags = 0;
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    flags = d.m_pd.Flags;
    const std::u16string port = platform::Utf8ToWide(pdf);
    return static_cast<INT_PTR>(d.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL);
  });
  // The login id and the three secrets alone, so that they print whole.
  CXTPReportColumns* userColumns = view_->m_wndUserReport.GetColumns();
  for (int i = 0; i < userColumns->GetCount(); ++i) {
    const int item = userColumns->GetAt(i)->GetItemIndex();
    userColumns->GetAt(i)->SetVisible(item == gelphin::kUserColLogin || item == gelphin::kUserColPass ||
                                      item == gelphin::kUserColSessionToken || item == gelphin::kUserColSsnNum);
  }
  // The toolbar's print: the employee list, even after a right click in the tree.
  pdf = dir + "/employees.pdf";
  view_->m_nRClickedCtrlID = IDC_GELPHIN_ORG_REPORT;
  Command(ID_FILE_PRINT);
  EXPECT_EQ(flags & PD_NOSELECTION, 0u);  // the list has a selection
  std::string text = PdfText(pdf);
  EXPECT_NE(text.find("kim01"), std::string::npos) << text.substr(0, 300);
  for (const char* secret : {"pw-secret-1", "tok-secret-2", "ssn-secret-3"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_EQ(view_->m_pActiveReport, nullptr);  // the job has ended

  // 477 after a right click in the tree prints the tree.
  pdf = dir + "/tree.pdf";
  CXTPReportColumns* columns = view_->m_wndOrgReport.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)  // the title alone, so that it prints whole
    columns->GetAt(i)->SetVisible(columns->GetAt(i)->GetItemIndex() == gelphin::kOrgColTitle);
  view_->m_nRClickedCtrlID = IDC_GELPHIN_ORG_REPORT;
  Command(ID_GELPHIN_PRINT_ACTIVE);
  text = PdfText(pdf);
  EXPECT_NE(text.find("Sales"), std::string::npos) << text.substr(0, 300);
  EXPECT_EQ(text.find("kim01"), std::string::npos);

  // Cancelled: nothing printed, the list chosen stays until the next job.
  platform::ui::SetPrintDialogHook([](CPrintDialog&) { return static_cast<INT_PTR>(IDCANCEL); });
  view_->m_nRClickedCtrlID = IDC_GELPHIN_ORG_REPORT;
  Command(ID_GELPHIN_PRINT_ACTIVE);
  EXPECT_EQ(view_->m_pActiveReport, &view_->m_wndOrgReport);
  platform::ui::SetPrintDialogHook(nullptr);
}

}  // namespace
