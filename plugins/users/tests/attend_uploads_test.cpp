// The saves of modified client, project and money rows and the money-row
// delete against the web-API stand-in.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <string>

#include "attend_env.h"
#include "attend_uploads.h"
#include "business_replies.h"
#include "my_report_items.h"
#include "report_list_scaffold.h"

using namespace gelphin;
using namespace korvath::testing;

namespace {

// A money in/out row of the cell kinds the money upload reads: 1 index,
// 3 project, 7 type (option), 8 business number, 9 title, 11 telephone,
// 12 e-mail, 13 employment type (option), 14 amount, 15 and 19 receipt
// checks, 17 plan date, 18 approval check, 20 pay date.
class MoneyRow : public CMyReportRecordBase {
 public:
  MoneyRow(double idx, LPCTSTR title) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CXTPReportRecordItemNumber(idx));
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CXTPReportRecordItemNumber(5));
    for (int i = 4; i < 7; ++i) AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyRecItemOptions(3));
    AddItem(new CXTPReportRecordItemText(u"B-1"));
    AddItem(new CXTPReportRecordItemText(title));
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CXTPReportRecordItemText(u"02-1"));
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyRecItemOptions(2));
    AddItem(new CMyReportRecordItemNumber(25000));
    AddItem(new CMyReportRecordItemCheck(1));
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemDate(COleDateTime(2024, 3, 4, 0, 0, 0), u"%Y-%m-%d"));
    AddItem(new CMyReportRecordItemCheck(0));
    AddItem(new CMyReportRecordItemCheck(1));
    AddItem(new CMyReportRecordItemDate(COleDateTime(1900, 1, 1, 0, 0, 0), u"%Y-%m-%d"));
  }
};

CComClientRecord2* ClientRow(LPCTSTR name, LPCTSTR account, LPCTSTR bizNum) {
  const COleDateTime none = InvalidAttendDate();
  return new CComClientRecord2(0, 9, 1, 1, 2, 2, account, 1, name, u"", none, none, none, none, 0, bizNum, 0, u"",
                               u"", u"", 0, 0, 0, 0, 0, 0, 0xFF0000);
}

class AttendUploadTest : public AttendApiTest {
 protected:
  void SetUp() override {
    AttendApiTest::SetUp();
    settings_.b2b_mode = HeapText(u"b2b-x");
    curl_ = curl_easy_init();
  }
  void TearDown() override {
    curl_easy_cleanup(curl_);
    AttendApiTest::TearDown();
  }
  static std::string F(const RecordedRequest& r, const std::string& name) { return r.Field(name).value_or("(none)"); }
  CURL* curl_ = nullptr;
};

TEST_F(AttendUploadTest, ClientRowsByPositionWithOnlyTheirOwnFields) {
  api_.AddHandler("erp/clients_up", SaveResultHandler());
  CComClientRecord2* rows[9];
  for (int i = 0; i < 9; ++i) {
    LPCTSTR name = i == 3 ? u"가나" : i == 7 ? u"  AB " : i == 5 ? u" 가 " : u"row";
    rows[i] = ClientRow(name, i == 7 ? u"국민 1-2" : u"", i == 3 ? u"123-45" : u"");
    clients_.AddRecord(rows[i]);
    if (i == 3 || i == 5 || i == 7) rows[i]->SetModified(1, 0, -1);
  }
  clients_.Populate();
  int saved = -1, second = -1, third = -1;
  EXPECT_EQ(lists_.UploadClients(curl_, 42, &saved, &second, &third), 2);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 0);
  ASSERT_EQ(api_.RequestsTo("erp/clients_up").size(), 1u);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kAttendPostAgent);
  EXPECT_EQ(F(r, "rsp"), "xml");
  EXPECT_EQ(F(r, "b2b"), "b2b-x");
  EXPECT_EQ(F(r, "nth"), "-1");
  EXPECT_EQ(F(r, "op"), "1");
  EXPECT_EQ(F(r, "co"), "9");
  EXPECT_EQ(F(r, "in_cnt"), "2");
  EXPECT_EQ(F(r, "in_row_1"), "3");
  EXPECT_EQ(F(r, "in_seq_1"), "3");
  EXPECT_EQ(F(r, "in_row_2"), "7");
  EXPECT_EQ(F(r, "in_idx_1"), "0");
  EXPECT_EQ(F(r, "in_co_1"), "42");
  EXPECT_EQ(F(r, "in_approve_1"), "1");
  EXPECT_EQ(F(r, "in_name_1"), "가나");
  EXPECT_EQ(F(r, "in_name_2"), "AB");
  EXPECT_EQ(F(r, "in_bank_1"), "(none)");
  EXPECT_EQ(F(r, "in_bank_2"), "국민 1-2");
  EXPECT_EQ(F(r, "in_biz_num_1"), "123-45");
  EXPECT_EQ(F(r, "in_biz_num_2"), "(none)");
  for (const char* contact : {"in_email_1", "in_tel_1", "in_fax_1", "in_hp_1"}) EXPECT_EQ(r.Part(contact), nullptr);
  EXPECT_EQ(r.Part("in_row_3"), nullptr);
  // The confirmed rows carry the server's index and count as saved.
  EXPECT_EQ(rows[3]->GetNumberValue(kClientIdx), 1000);
  EXPECT_EQ(rows[7]->GetNumberValue(kClientIdx), 1001);
  EXPECT_FALSE(rows[3]->IsModified());
  EXPECT_FALSE(rows[7]->IsModified());
  EXPECT_TRUE(rows[5]->IsModified());
}

TEST_F(AttendUploadTest, ProjectRowDatesAndItsAccountOnce) {
  api_.AddHandler("erp/project_up", SaveResultHandler());
  const COleDateTime none = InvalidAttendDate();
  auto* p = new CLectureInfoRecord(31, 9, 1, 0, 3, 2, u"110-22", 2, u" 과제 ", u"설명", COleDateTime(2024, 1, 2, 0, 0, 0),
                                   COleDateTime(2024, 5, 1, 0, 0, 0), COleDateTime(1900, 6, 1, 0, 0, 0), none, 40,
                                   u"P-1", 0, u"", u"", u"", 1000, 100, 90, 300, 300, 300);
  projects_.AddRecord(p);
  p->SetModified(1, 0, -1);
  projects_.Populate();
  EXPECT_EQ(lists_.SaveModifiedItems(9), 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(F(r, "in_row_1"), "0");
  EXPECT_EQ(F(r, "in_idx_1"), "31");
  EXPECT_EQ(F(r, "in_approve_1"), "0");
  EXPECT_EQ(F(r, "in_type_1"), "3");
  EXPECT_EQ(r.Part("in_due_date_1"), nullptr);  // no deadline
  EXPECT_EQ(F(r, "in_start_date_1"), "2024-05-01");
  EXPECT_EQ(r.Part("in_end_date_1"), nullptr);  // year 1900
  EXPECT_EQ(F(r, "in_sign_date_1"), "2024-01-02");
  EXPECT_EQ(F(r, "in_tit_1"), "과제");
  EXPECT_EQ(F(r, "in_desc_1"), "설명");
  EXPECT_EQ(F(r, "in_bank_1"), "110-22");
  EXPECT_EQ(r.Part("in_bank_num_1"), nullptr);
  EXPECT_EQ(r.Part("in_bank_owner_1"), nullptr);
  EXPECT_EQ(F(r, "in_fee_dc_1"), "100");
  EXPECT_EQ(F(r, "in_fee_sum_1"), "900");
  EXPECT_EQ(F(r, "in_tax_1"), "90");
  EXPECT_EQ(F(r, "in_fee1_1"), "300");
  EXPECT_EQ(F(r, "in_money_unit_1"), "1000");
  EXPECT_EQ(F(r, "in_cnt"), "1");
  EXPECT_EQ(AttendUploadDate(COleDateTime(2899, 12, 31, 0, 0, 0)), "2899-12-31");
  EXPECT_EQ(AttendUploadDate(COleDateTime(2900, 1, 1, 0, 0, 0)), "");
  EXPECT_EQ(AttendUploadDate(none), "");
}

TEST_F(AttendUploadTest, NothingIsSentWithoutRightsOrChanges) {
  api_.AddHandler("", SaveResultHandler());
  clients_.AddRecord(ClientRow(u"가나다", u"", u""));
  clients_.Populate();
  // Editor, nothing modified.
  EXPECT_EQ(lists_.SaveModifiedItems(9), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // Below editor level: a modified row is not sent, nor is a delete.
  dynamic_cast<CMyReportRecordBase*>(clients_.GetRecords()->GetAt(0))->SetModified(1, 0, -1);
  login_.level = 3;
  EXPECT_EQ(lists_.SaveModifiedItems(9), 0);
  attends_.AddRecord(new MoneyRow(12, u"비용"));
  attends_.Populate();
  attends_.GetSelectedRows()->Select(attends_.GetRows()->GetAt(0));
  EXPECT_EQ(lists_.CountInOutItemsToDelete(), 0);
  int deleted = -1, second = -1;
  EXPECT_EQ(lists_.DeleteInOutItemsFromServer(&deleted, &second), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(AttendUploadTest, AttendanceRowsNeverGoToTheMoneyService) {
  api_.AddHandler("", SaveResultHandler());
  GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  lists_.m_nCurProjectIdx = 5;
  auto* a = new CAttendInfoRecord(88, 9, 2, 2024, 2, u"홍길동", u"AAAAAAAAAAAA");
  attends_.AddRecord(a);
  a->SetModified(1, 0, -1);
  attends_.Populate();
  EXPECT_EQ(lists_.UploadInOutItems(curl_, 9, nullptr, nullptr, nullptr), 0);
  attends_.GetSelectedRows()->Select(attends_.GetRows()->GetAt(0));
  EXPECT_EQ(lists_.CountInOutItemsToDelete(), 0);
  int deleted = -1, second = -1;
  EXPECT_EQ(lists_.DeleteInOutItemsFromServer(&deleted, &second), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_TRUE(a->IsVisible());

  // A money row is uploaded with its fields and deleted on the money
  // service, but only from the attendance page.
  attends_.ResetContent(FALSE);
  auto* m = new MoneyRow(12, u" 비용 ");
  attends_.AddRecord(m);
  m->SetModified(1, 0, -1);
  attends_.Populate();
  EXPECT_EQ(lists_.UploadInOutItems(curl_, 9, nullptr, nullptr, nullptr), 1);
  RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("erp/inout_up"), std::string::npos);
  EXPECT_EQ(F(r, "in_prj_1"), "5");
  EXPECT_EQ(F(r, "in_idx_1"), "12");
  EXPECT_EQ(F(r, "in_outlay_1"), "25000");
  EXPECT_EQ(F(r, "in_receipt_on_1"), "1");
  EXPECT_EQ(F(r, "in_receipt_type_1"), "1");
  EXPECT_EQ(F(r, "in_approve_1"), "0");
  EXPECT_EQ(F(r, "in_noti_type_1"), "0");
  EXPECT_EQ(F(r, "in_remainder_1"), "0");
  EXPECT_EQ(F(r, "in_type_1"), "3");
  EXPECT_EQ(F(r, "in_emp_type_1"), "2");
  EXPECT_EQ(F(r, "in_plan_date_1"), "2024-03-04");
  EXPECT_EQ(r.Part("in_pay_date_1"), nullptr);
  EXPECT_EQ(F(r, "in_tit_1"), "비용");
  EXPECT_EQ(F(r, "in_comment_1"), " 비용 ");
  EXPECT_EQ(F(r, "in_tel_1"), "02-1");
  EXPECT_EQ(r.Part("in_email_1"), nullptr);
  EXPECT_EQ(F(r, "in_biz_num_1"), "B-1");
  EXPECT_EQ(m->GetNumberValue(1), 1000);

  attends_.GetSelectedRows()->Select(attends_.GetRows()->GetAt(0));
  lists_.m_nRightTabPage = 1;
  EXPECT_EQ(lists_.CountInOutItemsToDelete(), 0);
  EXPECT_EQ(lists_.DeleteInOutItemsFromServer(&deleted, &second), 0);
  lists_.m_nRightTabPage = kAttendancePage;
  EXPECT_EQ(lists_.CountInOutItemsToDelete(), 1);
  api_.ClearRequests();
  EXPECT_EQ(lists_.DeleteInOutItemsFromServer(&deleted, &second), 1);
  EXPECT_EQ(deleted, 1);
  r = LastRequest();
  EXPECT_NE(r.path.find("/api/money/inout-update.aspx"), std::string::npos) << r.path;
  EXPECT_EQ(F(r, "op"), "4");
  EXPECT_EQ(F(r, "in_pk_1"), "1000");
  EXPECT_EQ(F(r, "in_prj_1"), "5");
  EXPECT_FALSE(m->IsVisible());
  GfxSetReportListScriptHost(nullptr);
}

}  // namespace
