// The SMS window's four server lists against the web-API stand-in: rows from
// load replies, the load's type value and time-out, the saved row fields;
// the window's routing of list work and report notifications to its lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "business_replies.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/ui/menu.h"
#include "report_list_scaffold.h"
#include "run_settings.h"
#include "sms_dlg.h"
#include "sms_rows.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// The four lists as the SMS window describes them, on columns 0-27.
class SmsListsHost : public CReportListScaffold {
 public:
  SmsListsHost() : CReportListScaffold(ReportListForm::kFormPost) {
    int nth = 0;
    for (auto [id, report] : {std::pair{IDC_SMS_USER_BUDDY_RPT, &user}, std::pair{IDC_SMS_SHARED_BUDDY_RPT, &shared},
                              std::pair{IDC_SMS_RESULT_RPT, &results}, std::pair{IDC_SMS_RECIPIENTS_RPT, &recipients}}) {
      for (int c = 0; c < 28; ++c) report->AddColumn(new CXTPReportColumn(c, u"c", 30));
      AddReportList(SmsListDesc(id, report, nth++));
    }
    CXTPReportColumn* group = shared.GetColumns()->Find(7);
    group->GetEditOptions()->AddConstraint(u"동창", 3);
    group->GetEditOptions()->AddConstraint(u"가족", 4);
  }
  REPORT_LIST_MEMBERS_FORM(UserBuddyRptCtl, IDC_SMS_USER_BUDDY_RPT)
  REPORT_LIST_MEMBERS_FORM(SharedBuddyRptCtl, IDC_SMS_SHARED_BUDDY_RPT)
  REPORT_LIST_MEMBERS_FORM(SmsResultRptCtl, IDC_SMS_RESULT_RPT)
  REPORT_LIST_MEMBERS_FORM(RecipientsRptCtl, IDC_SMS_RECIPIENTS_RPT)

  CMyReportCtrl user, shared, results, recipients;
};

class SmsListsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.user_idx = 501;
    login_.com_idx = 9;
    login_.level = 4;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
    host_.m_pLoginInfo = &login_;
    host_.m_pAppRunSetting = &settings_;
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  }
  void TearDown() override {
    GfxSetReportListScriptHost(nullptr);
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  std::string Field(const RecordedRequest& r, const char* name) { return r.Field(name).value_or("(none)"); }

  app_run_setting_s settings_{};
  login_info_s login_{};
  SmsListsHost host_;
};

CMyReportRecordBase* Row(CMyReportCtrl& report, int i) {
  return dynamic_cast<CMyReportRecordBase*>(report.GetRecords()->GetAt(i));
}

TEST_F(SmsListsTest, LoadsAskTheirPathWithTheirTypeAndFillTheirRowClass) {
  const XmlAttrs buddy = {{"buddy-idx", "31"},   {"grp-idx", "4"},         {"group-name", "가족"},
                          {"club-idx", "4000000000"}, {"buddy-name", "홍길동"}, {"call-name", "선생님"},
                          {"hphone", "010-1111-2222"}, {"email2", "b@x.kr"}, {"reg-date", "2024-03-05 10:20:30"},
                          {"public", "1"},       {"valid", "1"}};
  api_.AddRoute("member/buddy-list", BusinessListReply().Dashed().Total(1).Item(buddy).ToReply());
  api_.AddRoute("sms/sent-list",
                BusinessListReply().Dashed().Item({{"sent-idx", "5"}, {"sent-flag", "1"}, {"msg", "안녕"},
                                                   {"recipient", "010"}, {"sent-date", "2024-01-02"}})
                    .ToReply());
  api_.AddRoute("sms/recv-list",
                BusinessListReply().Dashed().Item({{"recv-num", "2"}, {"user-name", "@동창"}, {"hidden-tel", "0101"}})
                    .ToReply());
  struct Case {
    UINT id;
    CMyReportCtrl* report;
    const char* path;
    const char* type;
  };
  const Case cases[] = {{IDC_SMS_USER_BUDDY_RPT, &host_.user, "/api/member/buddy-list", "1"},
                        {IDC_SMS_SHARED_BUDDY_RPT, &host_.shared, "/api/member/buddy-list", "2"},
                        {IDC_SMS_RESULT_RPT, &host_.results, "/api/sms/sent-list", "0"},
                        {IDC_SMS_RECIPIENTS_RPT, &host_.recipients, "/api/sms/recv-list", "0"}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    int loaded = -1;
    host_._LoadList(nullptr, c.id, -1, 0, FALSE, 100, 1, nullptr, nullptr, nullptr, &loaded, nullptr);
    EXPECT_EQ(loaded, 1) << c.id;
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path.rfind(c.path, 0), 0u) << r.path;
    EXPECT_EQ(Field(r, "tp0"), c.type) << c.id;
  }
  auto* personal = dynamic_cast<CUserBuddyRptCtlRecord*>(Row(host_.user, 0));
  auto* shared = dynamic_cast<CSharedBuddyRptCtlRecord*>(Row(host_.shared, 0));
  ASSERT_TRUE(personal && shared);
  for (CMyReportRecordBase* row : {static_cast<CMyReportRecordBase*>(personal), static_cast<CMyReportRecordBase*>(shared)}) {
    EXPECT_EQ(row->GetItemCount(), 28);
    EXPECT_EQ(row->GetNumberValue(1), 31);
    EXPECT_EQ(row->GetOptionsValue(9), 4000000000u);  // read as unsigned
    EXPECT_EQ(row->GetTextValue(11), CString(u"홍길동"));
    EXPECT_EQ(row->GetTextValue(16), CString(u"010-1111-2222"));
    EXPECT_EQ(row->GetCheckValue(25), 1);
    EXPECT_EQ(row->GetCheckValue(26), 0);
    SYSTEMTIME reg{};
    row->GetDateValue(24, reg);
    EXPECT_EQ(reg.wHour, 10);
  }
  // The shared book masks its contact cells and picks its group from options.
  EXPECT_NE(dynamic_cast<CMyReportRecordItemPassword*>(shared->GetItem(16)), nullptr);
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemPassword*>(personal->GetItem(16)), nullptr);
  EXPECT_EQ(shared->GetOptionsText(7), CString(u"가족"));
  EXPECT_EQ(personal->GetNumberValue(7), 4);

  auto* result = dynamic_cast<CSmsResultRptCtlRecord*>(Row(host_.results, 0));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetCheckValue(3), 1);
  EXPECT_EQ(result->GetTextValue(4), CString(u"안녕"));
  SYSTEMTIME sent{};
  result->GetDateValue(9, sent);
  EXPECT_EQ(sent.wDay, 2);
  auto* recipient = dynamic_cast<CRecipientsRptCtlRecord*>(Row(host_.recipients, 0));
  ASSERT_NE(recipient, nullptr);
  EXPECT_EQ(recipient->GetNumberValue(1), 2);
  EXPECT_EQ(recipient->GetTextValue(4), CString(u"@동창"));
  EXPECT_EQ(recipient->GetTextValue(7), CString(u"0101"));
  EXPECT_EQ(recipient->GetItem(8)->GetItemControls()->GetSize(), 1);  // the "..." button
}

TEST_F(SmsListsTest, ALoadSlowerThanThreeSecondsAddsNothing) {
  Reply slow = BusinessListReply().Dashed().Item({{"sent-idx", "5"}}).ToReply();
  slow.delay = std::chrono::milliseconds(3600);
  api_.AddRoute("sms/sent-list", slow);
  int loaded = -1;
  host_.Load_SmsResultRptCtl_List(0, TRUE, FALSE, 100, 1, nullptr, nullptr, &loaded, nullptr);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(host_.results.GetRecords()->GetCount(), 0);
}

TEST_F(SmsListsTest, SavedAddressRowsSendDateOnlyNoEmptyTextsAndTheGroupByBook) {
  api_.AddRoute("buddy-up2.aspx", BusinessSaveReply().ToReply());
  const SYSTEMTIME reg{2024, 3, 2, 5, 10, 20, 30, 0};
  SmsBuddyValues v;
  v.buddyIdx = 31;
  v.groupIdx = 4;
  v.buddyName = u"홍길동";
  v.email = u"a@x.kr";
  v.regDate = &reg;
  v.isPublic = 1;
  host_.user.AddRecord(new CUserBuddyRptCtlRecord(v, 1));
  host_.user.Populate();
  host_.shared.AddRecord(new CSharedBuddyRptCtlRecord(v, 1));
  host_.shared.Populate();
  struct Case {
    UINT id;
    const char* group;
  };
  for (const Case& c : {Case{IDC_SMS_USER_BUDDY_RPT, "4"}, Case{IDC_SMS_SHARED_BUDDY_RPT, "가족"}}) {
    api_.ClearRequests();
    int added = -1;
    host_._SaveList(nullptr, c.id, -1, &added);
    const RecordedRequest r = LastRequest();
    EXPECT_NE(r.path.find("/api/member/buddy-up2.aspx"), std::string::npos) << r.path;
    EXPECT_EQ(Field(r, "in_grp_1"), c.group);
    EXPECT_EQ(Field(r, "in_reg_date_1"), "2024-03-05");
    EXPECT_EQ(Field(r, "in_email_1"), "a@x.kr");
    EXPECT_EQ(Field(r, "in_email2_1"), "(none)");
    EXPECT_EQ(Field(r, "in_buddy_name_1"), "홍길동");
    EXPECT_EQ(Field(r, "in_is_public_1"), "1");
    EXPECT_EQ(Field(r, "in_valid_1"), "0");
  }
}

TEST_F(SmsListsTest, ResultAndRecipientRowsGoToTheirScriptsAndNeedAnEditor) {
  api_.AddRoute("sent-up2.aspx", BusinessSaveReply().ToReply());
  api_.AddRoute("recv-list-up.aspx", BusinessSaveReply().ToReply());
  const SYSTEMTIME day{2024, 7, 0, 9, 0, 0, 0, 0};
  host_.results.AddRecord(new CSmsResultRptCtlRecord(3, 0, 1, u"본문", 2.9, u"01012345678", u"", u"", &day, 1));
  host_.results.Populate();
  host_.recipients.AddRecord(new CRecipientsRptCtlRecord(1, 0, 7, u"이몽룡", u"", u"010-2222-3333", u"01022223333",
                                                         u"", 1));
  host_.recipients.Populate();
  login_.level = 3;
  EXPECT_EQ(host_.Save_SmsResultRptCtl_List(), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  login_.level = 4;
  host_.Save_SmsResultRptCtl_List();
  RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("/api/sms/sent-up2.aspx"), std::string::npos);
  for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"in_sent_idx_1", "3"}, {"in_sent_flag_1", "1"}, {"in_msg_1", "본문"}, {"in_sent_cnt_1", "2"},
           {"in_recipient_1", "01012345678"}, {"in_sender_1", "(none)"}, {"in_sent_date_1", "2024-07-09"}})
    EXPECT_EQ(Field(r, name), value) << name;
  api_.ClearRequests();
  host_.Save_RecipientsRptCtl_List();
  r = LastRequest();
  EXPECT_NE(r.path.find("/api/sms/recv-list-up.aspx"), std::string::npos);
  for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"in_recv_num_1", "1"}, {"in_uidx_1", "7"}, {"in_uname_1", "이몽룡"}, {"in_hidden_tel_1", "01022223333"},
           {"in_call_name_1", "(none)"}})
    EXPECT_EQ(Field(r, name), value) << name;
}

}  // namespace

namespace {

// The SMS window with its hooks recorded.
class HookedSmsDlg : public CSMSDlg {
 public:
  HookedSmsDlg(app_run_setting_s* settings, login_info_s* login) : CSMSDlg(nullptr, nullptr, settings, login) {}
  BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT id, CXTPReportRow*, int column, CXTPReportColumn*, int,
                                        int, CXTPReportRecord*, CXTPReportRecordItem*) override {
    buttons.push_back({id, column});
    return TRUE;
  }
  BOOL OnReportItemComboBoxClicked(CMyReportCtrl*, UINT id, CXTPReportRow*, int column, CXTPReportColumn*, int, int,
                                   CXTPReportRecord*, CXTPReportRecordItem*) override {
    combos.push_back({id, column});
    return TRUE;
  }
  BOOL OnReportRowSelChanged(CMyReportCtrl*, UINT id, CXTPReportRow*, CXTPReportRecord*) override {
    selections.push_back(id);
    return takeSelection;
  }
  std::vector<std::pair<UINT, int>> buttons, combos;
  std::vector<UINT> selections;
  BOOL takeSelection = FALSE;
};

// The row of the `nth` record (group rows of a grouped list left out); null for -1.
CXTPReportRow* RecordRow(CMyReportCtrl& report, int nth) {
  CXTPReportRows* rows = report.GetRows();
  for (int i = 0; nth >= 0 && i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() && nth-- == 0) return rows->GetAt(i);
  return nullptr;
}

XTP_NM_REPORTRECORDITEM ItemNotify(CMyReportCtrl& report, int row, int column) {
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pRow = RecordRow(report, row);
  nm.pColumn = report.GetColumns()->Find(column);
  nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
  nm.pt = POINT{40, 50};
  return nm;
}

class SmsDlgListsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.user_idx = 501;
    login_.com_idx = 9;
    login_.level = 4;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
    dlg_ = std::make_unique<HookedSmsDlg>(&settings_, &login_);
    ASSERT_TRUE(dlg_->Create(nullptr));
    api_.ClearRequests();
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    dlg_.reset();
    GfxSetReportListScriptHost(nullptr);
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  std::string Field(const RecordedRequest& r, const char* name) { return r.Field(name).value_or("(none)"); }
  CMyReportCtrl& List(UINT id) {
    switch (id) {
      case IDC_SMS_USER_BUDDY_RPT:
        return dlg_->GetUserBuddyReport();
      case IDC_SMS_SHARED_BUDDY_RPT:
        return dlg_->GetSharedBuddyReport();
      case IDC_SMS_RESULT_RPT:
        return dlg_->GetResultReport();
      default:
        return dlg_->GetRecipientsReport();
    }
  }
  // One row of the list's own class (key 31, group 4 in the address books), marked or not.
  CMyReportRecordBase* AddRow(UINT id, int mark = 0, DWORD group = 4) {
    CMyReportRecordBase* rec = nullptr;
    SmsBuddyValues v;
    v.buddyIdx = 31;
    v.groupIdx = group;
    v.buddyName = u"홍길동";
    switch (id) {
      case IDC_SMS_USER_BUDDY_RPT:
        rec = new CUserBuddyRptCtlRecord(v, mark);
        break;
      case IDC_SMS_SHARED_BUDDY_RPT:
        rec = new CSharedBuddyRptCtlRecord(v, mark);
        break;
      case IDC_SMS_RESULT_RPT:
        rec = new CSmsResultRptCtlRecord(31, 0, 0, u"본문", 1, u"010", u"", u"", nullptr, mark);
        break;
      default:
        rec = new CRecipientsRptCtlRecord(31, 0, 7, u"이몽룡", u"", u"010-2222-3333", u"01022223333", u"", mark);
        break;
    }
    List(id).AddRecord(rec);
    List(id).Populate();
    return rec;
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  std::unique_ptr<HookedSmsDlg> dlg_;
};

constexpr UINT kLists[] = {IDC_SMS_USER_BUDDY_RPT, IDC_SMS_SHARED_BUDDY_RPT, IDC_SMS_RESULT_RPT,
                           IDC_SMS_RECIPIENTS_RPT};

TEST_F(SmsDlgListsTest, LoadsSavesAndDeletesGoToTheListOfTheIdOrKind) {
  for (const char* path : {"member/buddy-list", "sms/sent-list", "sms/recv-list"})
    api_.AddRoute(path, BusinessListReply().Dashed().Total(1).Item({{"buddy-idx", "31"}, {"sent-idx", "31"},
                                                                     {"recv-num", "31"}}).ToReply());
  for (const char* path : {"buddy-up2.aspx", "sent-up2.aspx", "recv-list-up.aspx"})
    api_.AddRoute(path, BusinessSaveReply().ToReply());
  struct Case {
    UINT id;
    int kind;
    const char* load;  // null: no list
    const char* type;
    const char* save;
  };
  const Case cases[] = {{IDC_SMS_USER_BUDDY_RPT, 3, "/api/member/buddy-list", "1", "/api/member/buddy-up2.aspx"},
                        {0, 0, "/api/member/buddy-list", "1", "/api/member/buddy-up2.aspx"},
                        {IDC_SMS_SHARED_BUDDY_RPT, -1, "/api/member/buddy-list", "2", "/api/member/buddy-up2.aspx"},
                        {0, 1, "/api/member/buddy-list", "2", "/api/member/buddy-up2.aspx"},
                        {IDC_SMS_RESULT_RPT, 0, "/api/sms/sent-list", "0", "/api/sms/sent-up2.aspx"},
                        {static_cast<UINT>(-4), 2, "/api/sms/sent-list", "0", "/api/sms/sent-up2.aspx"},
                        {IDC_SMS_RECIPIENTS_RPT, 1, "/api/sms/recv-list", "0", "/api/sms/recv-list-up.aspx"},
                        {0, 3, "/api/sms/recv-list", "0", "/api/sms/recv-list-up.aspx"},
                        {500, 0, nullptr, nullptr, nullptr},
                        {IDC_SMS_TOOLBAR_ID, 2, nullptr, nullptr, nullptr},
                        {0, 4, nullptr, nullptr, nullptr},
                        {0, -1, nullptr, nullptr, nullptr}};
  dlg_->m_nCateIdx = 3;
  dlg_->m_nTypeIdx = 4;
  dlg_->m_nPrjIdx = 5;
  dlg_->m_nPrjType = 6;
  for (const Case& c : cases) {
    const std::string name = std::to_string(static_cast<int>(c.id)) + "/" + std::to_string(c.kind);
    api_.ClearRequests();
    int loaded = -1, total = -1;
    dlg_->_LoadList(c.id, c.kind, 2000, TRUE, 50, 2, u"", nullptr, &loaded, &total);
    EXPECT_EQ(loaded, c.load ? 1 : 0) << name;
    EXPECT_EQ(total, c.load ? 1 : 0) << name;
    if (!c.load) {
      EXPECT_EQ(api_.request_count(), 0u) << name;
      EXPECT_EQ(dlg_->_SaveList(c.id, c.kind), 0) << name;
      EXPECT_EQ(dlg_->_DeleteList(c.id, c.kind, -1), 0) << name;
      EXPECT_EQ(api_.request_count(), 0u) << name;
      continue;
    }
    RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path.rfind(c.load, 0), 0u) << name << " " << r.path;
    for (auto [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"tp0", c.type}, {"grp0", "2000"}, {"cnt", "50"}, {"page", "2"}})
      EXPECT_EQ(Field(r, field), value) << name << " " << field;
    // The load's row and, asked for by the dummy flag, the new row after it (marked as the list's new row).
    const UINT id = SmsListKind(c.id) >= 0 ? c.id : kLists[c.kind];
    CMyReportCtrl& list = List(id);
    ASSERT_EQ(list.GetRecords()->GetCount(), 2) << name;
    EXPECT_EQ(Row(list, 0)->GetNumberValue(1), 31) << name;
    // A delete goes to the list's script with the selected row's key.
    api_.ClearRequests();
    list.GetSelectedRows()->Select(RecordRow(list, 0));
    int failed = -1;
    dlg_->_DeleteList(c.id, c.kind, -1, &failed, nullptr);
    ASSERT_EQ(api_.request_count(), 1u) << name;
    r = LastRequest();
    EXPECT_NE(r.path.find(c.save), std::string::npos) << name << " " << r.path;
    EXPECT_EQ(Field(r, "in_pk_1"), "31") << name;
    // A save hands on the window's four current values.
    Row(list, 0)->SetModified(1, 0, -1);
    api_.ClearRequests();
    dlg_->_SaveList(c.id, c.kind);
    r = LastRequest();
    EXPECT_NE(r.path.find(c.save), std::string::npos) << name << " " << r.path;
    for (auto [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"ct0", "3"}, {"tp0", "4"}, {"prj0", "5"}, {"ptp0", "6"}, {"in_cnt", "1"}})
      EXPECT_EQ(Field(r, field), value) << name << " " << field;
  }
}

TEST_F(SmsDlgListsTest, ColumnWidthTextAndSettingNumbers) {
  struct Case {
    std::vector<std::pair<int, bool>> columns;  // width, visible; column 0 first
    int count;
    const char16_t* text;
  } cases[] = {
      {{{30, true}, {120, true}, {80, false}, {200, true}}, 4, u"120;?80;200"},
      {{{30, false}, {120, true}}, 2, u"120"},
      {{{30, true}, {7, false}, {0, false}}, 3, u"?7;?0"},
      {{{30, true}}, 1, u""},
      {{}, 0, u""},
  };
  CMyReportCtrl& results = dlg_->GetResultReport();
  for (const Case& c : cases) {
    results.GetColumns()->Clear();
    int item = 0;
    for (auto [width, visible] : c.columns) {
      CXTPReportColumn* column = results.GetColumns()->Add(new CXTPReportColumn(item++, u"c", width));
      column->SetVisible(visible ? TRUE : FALSE);
    }
    int setting = -1;
    CString text(u"old");
    EXPECT_EQ(dlg_->_GetReportColumnWidth(IDC_SMS_RESULT_RPT, &setting, &text), c.count);
    EXPECT_EQ(std::u16string(text.GetString()), c.text);
    EXPECT_EQ(setting, 3);
  }
  // The setting number of each list; another control gives 0 and leaves it.
  for (auto [id, number] : {std::pair{IDC_SMS_USER_BUDDY_RPT, 1}, std::pair{IDC_SMS_SHARED_BUDDY_RPT, 2},
                            std::pair{IDC_SMS_RECIPIENTS_RPT, 4}}) {
    int setting = -1;
    CString text;
    EXPECT_GT(dlg_->_GetReportColumnWidth(id, &setting, &text), 1) << id;
    EXPECT_EQ(setting, number) << id;
    EXPECT_FALSE(text.IsEmpty());
  }
  int setting = -1;
  CString text(u"old");
  EXPECT_EQ(dlg_->_GetReportColumnWidth(500, &setting, &text), 0);
  EXPECT_EQ(setting, -1);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(SmsDlgListsTest, EditsAndChecksMarkTheRowAndAnswerForTheirColumns) {
  for (UINT id : kLists) AddRow(id);
  // Value changes: 1 for the editable columns.
  struct Edit {
    UINT id;
    std::vector<int> handled, not_handled;
  } edits[] = {
      {IDC_SMS_USER_BUDDY_RPT, {1, 8, 10, 14, 22, 27}, {0, 9}},
      {IDC_SMS_SHARED_BUDDY_RPT, {1, 8, 10, 13, 23, 27}, {0, 9, 14, 16, 22}},
      {IDC_SMS_RESULT_RPT, {1, 4, 9}, {0}},
      {IDC_SMS_RECIPIENTS_RPT, {1, 4, 7}, {0, 8}},
  };
  for (const Edit& e : edits) {
    for (int handled : {1, 0}) {
      for (int column : handled ? e.handled : e.not_handled) {
        Row(List(e.id), 0)->m_vtBookmark.lVal = 0;
        XTP_NM_REPORTRECORDITEM nm = ItemNotify(List(e.id), 0, column);
        LRESULT result = -1;
        dlg_->_OnReportValueChanged(e.id, &nm.hdr, &result);
        EXPECT_EQ(result, handled) << e.id << " column " << column;
        EXPECT_TRUE(Row(List(e.id), 0)->IsModified()) << e.id << " column " << column;  // marked in any case
      }
    }
  }
  // Checks: column 3 of the results, 25 to 27 of the address books.
  struct Check {
    UINT id;
    int column, result;
  } checks[] = {{IDC_SMS_RESULT_RPT, 3, 1},       {IDC_SMS_RESULT_RPT, 4, 0},
                {IDC_SMS_USER_BUDDY_RPT, 25, 1},  {IDC_SMS_USER_BUDDY_RPT, 27, 1},
                {IDC_SMS_USER_BUDDY_RPT, 24, 0},  {IDC_SMS_SHARED_BUDDY_RPT, 26, 1},
                {IDC_SMS_RECIPIENTS_RPT, 3, 0}};
  for (const Check& c : checks) {
    Row(List(c.id), 0)->m_vtBookmark.lVal = 0;
    XTP_NM_REPORTRECORDITEM nm = ItemNotify(List(c.id), 0, c.column);
    LRESULT result = -1;
    dlg_->_OnReportValueChecked(c.id, &nm.hdr, &result);
    EXPECT_EQ(result, c.result) << c.id << " column " << c.column;
    EXPECT_EQ(Row(List(c.id), 0)->IsModified() != 0, c.result == 1) << c.id << " column " << c.column;
  }
  // Request edit: every cell may be edited.
  XTP_NM_REPORTREQUESTEDIT edit{};
  edit.pRow = RecordRow(List(IDC_SMS_SHARED_BUDDY_RPT), 0);
  edit.pColumn = List(IDC_SMS_SHARED_BUDDY_RPT).GetColumns()->Find(16);
  edit.bCancel = TRUE;
  LRESULT result = -1;
  dlg_->_OnReportRequestEdit(IDC_SMS_SHARED_BUDDY_RPT, &edit.hdr, &result);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(edit.bCancel);
}

TEST_F(SmsDlgListsTest, EditingTheNewRowAddsOneByTheListsFlagBit) {
  // Bit 0: the address books and the results keep a new row; bit 1: the recipients.
  struct Case {
    int flags;
    UINT id;
    bool grows;
  } cases[] = {{1, IDC_SMS_RESULT_RPT, true},       {1, IDC_SMS_USER_BUDDY_RPT, true},
               {1, IDC_SMS_SHARED_BUDDY_RPT, true}, {1, IDC_SMS_RECIPIENTS_RPT, false},
               {2, IDC_SMS_RECIPIENTS_RPT, true},   {2, IDC_SMS_RESULT_RPT, false},
               {3, IDC_SMS_RECIPIENTS_RPT, true},   {0, IDC_SMS_USER_BUDDY_RPT, false}};
  for (const Case& c : cases) {
    dlg_->m_bAddDummyRecord = c.flags;
    dlg_->_LoadList(c.id, -1, 0, TRUE);  // no reply: the list holds its new row only
    CMyReportCtrl& list = List(c.id);
    ASSERT_EQ(list.GetRecords()->GetCount(), 1) << c.id;
    CXTPReportRecord* newRow = list.GetRecords()->GetAt(0);
    XTP_NM_REPORTRECORDITEM nm = ItemNotify(list, 0, 4);
    LRESULT result = -1;
    dlg_->_OnReportValueChanged(c.id, &nm.hdr, &result);
    EXPECT_EQ(list.GetRecords()->GetCount(), c.grows ? 2 : 1) << c.flags << " " << c.id;
    if (c.grows) {
      CXTPReportRecord* fresh = list.GetRecords()->GetAt(1);
      EXPECT_NE(fresh, newRow);
      // The fresh row is of the list's class and is the new row now: editing the old one adds none.
      EXPECT_EQ(typeid(*fresh), typeid(*newRow));
      nm = ItemNotify(list, 0, 4);  // the list was populated again: new rows
      dlg_->_OnReportValueChanged(c.id, &nm.hdr, &result);
      EXPECT_EQ(list.GetRecords()->GetCount(), 2) << c.flags << " " << c.id;
      // A check on the new row adds one too (the address books' and results' check columns).
      if (c.id != IDC_SMS_RECIPIENTS_RPT) {
        XTP_NM_REPORTRECORDITEM check = ItemNotify(list, 1, c.id == IDC_SMS_RESULT_RPT ? 3 : 25);
        dlg_->_OnReportValueChecked(c.id, &check.hdr, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(list.GetRecords()->GetCount(), 3) << c.flags << " " << c.id;
      }
    }
  }
  // A list that keeps new rows but holds none: an edited row is no new row.
  dlg_->m_bAddDummyRecord = 1;
  dlg_->_LoadList(IDC_SMS_RESULT_RPT, -1, 0, FALSE);
  AddRow(IDC_SMS_RESULT_RPT);
  XTP_NM_REPORTRECORDITEM nm = ItemNotify(List(IDC_SMS_RESULT_RPT), 0, 4);
  LRESULT result = -1;
  dlg_->_OnReportValueChanged(IDC_SMS_RESULT_RPT, &nm.hdr, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(List(IDC_SMS_RESULT_RPT).GetRecords()->GetCount(), 1);
  EXPECT_TRUE(Row(List(IDC_SMS_RESULT_RPT), 0)->IsModified());
}

TEST_F(SmsDlgListsTest, SelectingAPersonalRowLoadsTheRecipientsOfItsGroup) {
  api_.AddRoute("sms/recv-list", BusinessListReply().Dashed().Item({{"recv-num", "1"}, {"user-name", "@가족"}}).ToReply());
  AddRow(IDC_SMS_USER_BUDDY_RPT, 0, 4);
  AddRow(IDC_SMS_USER_BUDDY_RPT, 0, 0);
  CMyReportCtrl& personal = List(IDC_SMS_USER_BUDDY_RPT);
  struct Case {
    int row;
    const char* group;
  } cases[] = {{0, "4"}, {1, "0"}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    personal.GetSelectedRows()->Select(RecordRow(personal, c.row));
    LRESULT result = -1;
    dlg_->_OnReportSelChanged(IDC_SMS_USER_BUDDY_RPT, nullptr, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(api_.request_count(), 1u) << c.row;
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path.rfind("/api/sms/recv-list", 0), 0u) << r.path;
    EXPECT_EQ(Field(r, "grp0"), c.group);
    EXPECT_EQ(std::to_string(dlg_->m_nGroupIdx), c.group);
    EXPECT_EQ(Row(List(IDC_SMS_RECIPIENTS_RPT), 0)->GetTextValue(4), CString(u"@가족"));
  }
  EXPECT_EQ(dlg_->selections, (std::vector<UINT>(2, IDC_SMS_USER_BUDDY_RPT)));
  // The hook may take the selection; the other lists only tell the hook.
  dlg_->takeSelection = TRUE;
  api_.ClearRequests();
  LRESULT result = -1;
  dlg_->_OnReportSelChanged(IDC_SMS_USER_BUDDY_RPT, nullptr, &result);
  dlg_->takeSelection = FALSE;
  for (UINT id : {IDC_SMS_SHARED_BUDDY_RPT, IDC_SMS_RESULT_RPT}) {
    AddRow(id);
    List(id).GetSelectedRows()->Select(RecordRow(List(id), 0));
    dlg_->_OnReportSelChanged(id, nullptr, &result);
    EXPECT_EQ(result, 1);
  }
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(dlg_->selections.size(), 5u);
  // No selection, or another control: nothing, 0.
  List(IDC_SMS_RECIPIENTS_RPT).GetSelectedRows()->Clear();
  dlg_->_OnReportSelChanged(IDC_SMS_RECIPIENTS_RPT, nullptr, &result);
  EXPECT_EQ(result, 0);
  dlg_->_OnReportSelChanged(500, nullptr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dlg_->selections.size(), 5u);
}

TEST_F(SmsDlgListsTest, RightClicksOpenTheListsSubmenu) {
  std::vector<UINT> opened;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& req) {
    opened.push_back(::GetMenuItemID(req.menu, 0));
    return 0u;
  });
  // Submenu 1 personal, 2 shared, 3 results, 4 recipients (their first commands).
  const std::pair<UINT, UINT> lists[] = {{IDC_SMS_USER_BUDDY_RPT, ID_SMS_ITEM_ADD},
                                         {IDC_SMS_SHARED_BUDDY_RPT, IDC_SMS_RECIPIENT_ADD_BUTTON},
                                         {IDC_SMS_RESULT_RPT, ID_SMS_ADDRESS_COPY},
                                         {IDC_SMS_RECIPIENTS_RPT, ID_SMS_ADDRESS_PASTE}};
  for (auto [id, first] : lists) {
    AddRow(id);
    AddRow(id);
    opened.clear();
    XTP_NM_REPORTRECORDITEM nm = ItemNotify(List(id), 1, 4);
    LRESULT result = 0;
    dlg_->_OnReportItemRClick(id, &nm.hdr, &result);
    EXPECT_EQ(dlg_->m_nRClickedCtrlID, id);
    EXPECT_EQ(dlg_->m_nRClickedRow, nm.pRow->GetIndex());
    EXPECT_EQ(dlg_->m_pRClickedRec, nm.pRow->GetRecord());
    EXPECT_EQ(opened, std::vector<UINT>{first}) << id;
    // A header: the column submenu 0, no row.
    opened.clear();
    XTP_NM_REPORTRECORDITEM header = ItemNotify(List(id), -1, 2);
    dlg_->_OnReportHeaderRClick(id, &header.hdr, &result);
    EXPECT_EQ(dlg_->m_nRClickedRow, -1);
    EXPECT_EQ(opened, std::vector<UINT>{592u}) << id;
  }
  XTP_NM_REPORTCOLUMNRESIZE resize{};
  resize.pColumn = List(IDC_SMS_RESULT_RPT).GetColumns()->Find(2);
  dlg_->m_bColWidthChanged = FALSE;
  LRESULT result = 0;
  dlg_->_OnReportColumnWidthChanged(IDC_SMS_RESULT_RPT, &resize.hdr, &result);
  EXPECT_TRUE(dlg_->m_bColWidthChanged);
}

TEST_F(SmsDlgListsTest, CellButtonsCallTheirHooksAndTheDateButtonAddsANewRow) {
  AddRow(IDC_SMS_RECIPIENTS_RPT);
  for (UINT id : {IDC_SMS_USER_BUDDY_RPT, IDC_SMS_SHARED_BUDDY_RPT}) AddRow(id);
  // The recipients' "..." cell: the button hook; as an in-place button nothing.
  CMyReportCtrl& recipients = List(IDC_SMS_RECIPIENTS_RPT);
  CXTPReportRecordItemControl control;
  XTP_NM_REPORTITEMCONTROL click{};
  click.pRow = RecordRow(recipients, 0);
  click.pColumn = recipients.GetColumns()->Find(8);
  click.pItem = click.pRow->GetRecord()->GetItem(8);
  click.pItemControl = &control;
  LRESULT result = -1;
  dlg_->_OnReportButtonClick(IDC_SMS_RECIPIENTS_RPT, &click.hdr, &result);
  EXPECT_EQ(result, 1);
  CXTPReportInplaceButton button(XTP_ID_REPORT_COMBOBUTTON, TRUE);
  XTP_NM_REPORTINPLACEBUTTON inplace{};
  inplace.pButton = &button;
  inplace.pRow = click.pRow;
  inplace.pColumn = click.pColumn;
  inplace.pItem = click.pItem;
  dlg_->_OnReportInPlaceButtonClick(IDC_SMS_RECIPIENTS_RPT, &inplace.hdr, &result);
  EXPECT_EQ(result, 0);
  // Column 9 of both address books: the combo hook (column 7 of the shared book is no combo here).
  for (auto [id, column] : {std::pair{IDC_SMS_USER_BUDDY_RPT, 9}, std::pair{IDC_SMS_SHARED_BUDDY_RPT, 9},
                            std::pair{IDC_SMS_SHARED_BUDDY_RPT, 7}}) {
    inplace.pRow = RecordRow(List(id), 0);
    inplace.pColumn = List(id).GetColumns()->Find(column);
    inplace.pItem = inplace.pRow->GetRecord()->GetItem(column);
    dlg_->_OnReportInPlaceButtonClick(id, &inplace.hdr, &result);
  }
  EXPECT_EQ(dlg_->buttons, (std::vector<std::pair<UINT, int>>{{IDC_SMS_RECIPIENTS_RPT, 8}}));
  EXPECT_EQ(dlg_->combos, (std::vector<std::pair<UINT, int>>{{IDC_SMS_USER_BUDDY_RPT, 9},
                                                             {IDC_SMS_SHARED_BUDDY_RPT, 9}}));

  // The date column of the results (9): a picked day on the new row adds a fresh one.
  dlg_->m_bAddDummyRecord = 1;
  dlg_->GetAddressTab().SetCurSel(2);
  dlg_->ShowWindow(SW_SHOW);
  CMyReportCtrl& results = List(IDC_SMS_RESULT_RPT);
  dlg_->_LoadList(IDC_SMS_RESULT_RPT, -1, 0, TRUE);
  ASSERT_EQ(results.GetRecords()->GetCount(), 1);
  inplace.pRow = RecordRow(results, 0);
  inplace.pColumn = results.GetColumns()->Find(9);
  inplace.pItem = inplace.pRow->GetRecord()->GetItem(9);
  bool picked = false;
  QTimer::singleShot(50, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    if (!calendar) return;
    calendar->setSelectedDate(QDate(2024, 7, 9));
    QTest::keyClick(popup, Qt::Key_Return);
    picked = true;
  });
  dlg_->_OnReportInPlaceButtonClick(IDC_SMS_RESULT_RPT, &inplace.hdr, &result);
  ASSERT_TRUE(picked);
  EXPECT_EQ(result, 1);
  SYSTEMTIME day{};
  ASSERT_EQ(Row(results, 0)->GetDateValue(9, day), 1);
  EXPECT_EQ(day.wDay, 9);
  EXPECT_EQ(results.GetRecords()->GetCount(), 2);
}

TEST_F(SmsDlgListsTest, ToolbarTooltipsLayoutAndTheQuietMembers) {
  CXTPControls* controls = dlg_->GetToolBar().GetControls();
  ASSERT_NE(controls, nullptr);
  std::vector<CXTPControl*> found;
  for (int id : {948, 57601, 57607, 597, 670}) {
    CXTPControl* c = controls->FindControl(id);
    ASSERT_NE(c, nullptr) << id;
    c->SetTooltip(u"tip");
    found.push_back(c);
  }
  CXTPControl* kept = controls->FindControl(ID_SMS_FILL);
  ASSERT_NE(kept, nullptr);
  kept->SetTooltip(u"charge");
  dlg_->_ResetToolbarTooltips(0);
  for (CXTPControl* c : found) EXPECT_TRUE(c->GetTooltip().IsEmpty()) << c->GetID();
  EXPECT_EQ(std::u16string(kept->GetTooltip().GetString()), u"charge");

  dlg_->SetWindowPos(nullptr, 0, 0, 700, 400, SWP_NOZORDER | SWP_NOMOVE);
  CRect client;
  dlg_->GetClientRect(&client);
  dlg_->m_nSplitterWidth = 2;
  dlg_->_ResizeCtrls();
  EXPECT_EQ(dlg_->m_nSplitterWidth, client.Width() / 2);
  EXPECT_EQ(dlg_->m_nSplitterLeft, client.Width() / 2);
  EXPECT_EQ(dlg_->m_nSplitterRight, client.Width() / 2 + 5);
  EXPECT_EQ(dlg_->m_nSplitterBottom, client.Height());
  EXPECT_EQ(dlg_->m_rcLeftPane, CRect(0, 42, client.Width() / 2, client.Height()));
  EXPECT_EQ(dlg_->m_rcRightPane, CRect(client.Width() / 2 + 5, 42, client.Width(), client.Height()));
  CRect bar;
  dlg_->GetToolBar().GetWindowRect(&bar);
  EXPECT_EQ(bar.Width(), client.Width());
  EXPECT_EQ(bar.Height(), 42);
  dlg_->m_nSplitterWidth = 150;
  dlg_->_ResizeCtrls();
  EXPECT_EQ(dlg_->m_nSplitterLeft, 150);

  EXPECT_EQ(CSMSDlg::callback_unit_updated_cb(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, u"a", nullptr, nullptr, 9, 10, 11), 0);
  EXPECT_EQ(dlg_->_OnNewItemParsed(IDC_SMS_RESULT_RPT, 1, nullptr), 0);
  LRESULT result = -1;
  dlg_->_OnReportRecordBeginDrag(IDC_SMS_RESULT_RPT, nullptr, &result);
  EXPECT_EQ(result, 0);
  result = -1;
  dlg_->_OnReportRecordDrop(IDC_SMS_RESULT_RPT, nullptr, &result);
  EXPECT_EQ(result, 0);
}

}  // namespace
