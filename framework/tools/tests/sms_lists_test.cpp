// The SMS window's four server lists against the web-API stand-in: rows from
// load replies, the load's type value and time-out, the saved row fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business_replies.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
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
