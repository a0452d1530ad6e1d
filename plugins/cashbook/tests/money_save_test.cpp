// The cash book's uploads and deletions against the web-API stand-in: the
// list saves (head, row fields in cell order, in_cnt, the reply applied), the
// single-row posts of the entry dialog, the deletions and the rights check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "business_records.h"
#include "business_replies.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace quordel;
using namespace korvath::testing;

namespace {

SaveHandlerOptions Items(int first) {
  SaveHandlerOptions options;
  options.first_item = first;
  return options;
}

class Book : public CMoneyBook {};

std::vector<std::string> Names(const RecordedRequest& r) {
  std::vector<std::string> names;
  for (const MultipartPart& p : r.parts) names.push_back(p.name);
  return names;
}

// The names from `from` up to (without) `to`.
std::vector<std::string> Between(const std::vector<std::string>& names, const std::string& from,
                                 const std::string& to) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& n : names) {
    if (n == from) in = true;
    if (in && n == to) break;
    if (in) out.push_back(n);
  }
  return out;
}

std::vector<std::string> Suffixed(std::vector<std::string> stems, int n) {
  for (std::string& s : stems) s += "_" + std::to_string(n);
  return stems;
}

class MoneySaveTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.level = 4;
    LOGIN_INFO_SET_W(login_, user_name, u"홍길동");
    for (int i = 0; i <= 34; ++i) money_.AddColumn(new CXTPReportColumn(i, u"c", 40));
    for (int i = 0; i <= 20; ++i) clients_.AddColumn(new CXTPReportColumn(i, u"c", 40));
    book_.m_pBookSettings = &settings_;
    book_.m_pBookLogin = &login_;
    book_.m_pMoneyReport = &money_;
    book_.m_pClientsReport = &clients_;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  // A money row with a value in every cell; the amount in thousandths.
  static CMoneyRptCtlRecord* MoneyRow(int idx, int64_t milli, LPCTSTR comment, int modified) {
    SYSTEMTIME plan{2026, 3, 0, 14, 0, 0, 0, 0}, pay{2026, 4, 0, 1, 0, 0, 0, 0};
    auto* r = new CMoneyRptCtlRecord(idx, 9, 2, 10, 501, &plan, &pay, 2, 7, u"점심", u"홍길동", u"식대", 0, 42, 3.5,
                                     comment, 55, u"가게", u"123-45", u"02-1234", 3, u"승인", 1400.5, 140, 1, 4,
                                     u"하나", u"1234-5678", u"K9", u"김", 3, 1, 1, 0, modified);
    r->SetOutlayMilli(milli);
    return r;
  }
  static CClientsRptCtlRecord* ClientRow(int idx, int modified) {
    SYSTEMTIME reg{2025, 12, 0, 24, 0, 0, 0, 0};
    return new CClientsRptCtlRecord(idx, 9, 2, 10, 1, 3, u"거래처", u"111-22", u"대표", u"02-555", u"101", 8, u"은행",
                                    u"3333", u"예금주", u"서울", u"메모", 82, 1, &reg, modified);
  }
  size_t Posts() const { return api_.requests().size(); }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CMyReportCtrl money_, clients_;
  Book book_;
};

const std::vector<std::string> kMoneyStems = {"in_row",          "in_seq0",        "in_outlay_idx",     "in_co",
                                              "in_br",           "in_prj",         "in_uidx",           "in_plan_date",
                                              "in_pay_date",     "in_income_type", "in_cate_idx",       "in_title",
                                              "in_uname",        "in_description", "in_outlay",         "in_outlay_sum",
                                              "in_remainder",    "in_comment",     "in_store_idx",      "in_store_name",
                                              "in_store_biznum", "in_store_tel",   "in_pay_method_idx", "in_pay_result",
                                              "in_real_outlay",  "in_tax",         "in_tax_included",   "in_card_idx",
                                              "in_card_name",    "in_card_num",    "in_card_key",       "in_card_owner",
                                              "in_installment",  "in_is_favor",    "in_pay_type",       "in_noti_type"};

TEST_F(MoneySaveTest, SendsTheModifiedMoneyRowsWithTheirPositionsFieldsAndCount) {
  SaveHandlerOptions options;
  options.first_item = 800;
  api_.AddHandler("inout-update2", SaveResultHandler(options));
  CMoneyRptCtlRecord* sent[2] = {};
  for (int i = 0; i < 9; ++i) {
    const bool modified = i == 3 || i == 7;
    CMoneyRptCtlRecord* r =
        MoneyRow(i == 7 ? 0 : 100 + i, i == 3 ? 1500250 : -7500, i == 7 ? u"" : u"메모", modified ? 1 : 0);
    money_.AddRecord(r);
    if (i == 3) sent[0] = r;
    if (i == 7) sent[1] = r;
  }
  money_.Populate();
  book_.m_filter.co = 21;
  book_.m_filter.dept = 25;
  int result = -1, out2 = -1, out3 = -1;
  EXPECT_EQ(book_.UploadMoneyRows(6, 4, 12, 10, &result, &out2, &out3), 2);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(out2, 0);
  EXPECT_EQ(out3, 0);

  ASSERT_EQ(Posts(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.path, "/api/api/money/inout-update2.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kSaveAgent);
  EXPECT_FALSE(r.Header("X-TARVEL-API-Key"));
  const std::vector<std::string> names = Names(r);
  EXPECT_EQ(Between(names, "rsp", "in_row_1"),
            (std::vector<std::string>{"rsp", "nth", "op", "ct0", "tp0", "prj0", "ptp0", "co2", "br2", "div2", "team2",
                                      "dept2"}));
  EXPECT_EQ(names.front(), "co");  // the login fields come first
  EXPECT_EQ(Between(names, "in_row_1", "in_row_2"), Suffixed(kMoneyStems, 1));
  // Row 2's comment is empty: no field.
  std::vector<std::string> second = Suffixed(kMoneyStems, 2);
  second.erase(second.begin() + 17);
  second.push_back("in_cnt");
  EXPECT_EQ(Between(names, "in_row_2", "<end>"), second);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"rsp", "xml"},
                                                                                    {"nth", "-1"},
                                                                                    {"op", "1"},
                                                                                    {"ct0", "6"},
                                                                                    {"tp0", "4"},
                                                                                    {"prj0", "12"},
                                                                                    {"ptp0", "10"},
                                                                                    {"co2", "21"},
                                                                                    {"br2", "0"},
                                                                                    {"dept2", "25"},
                                                                                    {"in_row_1", "3"},
                                                                                    {"in_seq0_1", "3"},
                                                                                    {"in_row_2", "7"},
                                                                                    {"in_seq0_2", "7"},
                                                                                    {"in_cnt", "2"},
                                                                                    {"in_outlay_1", "1500.25"},
                                                                                    {"in_outlay_2", "-7.5"},
                                                                                    {"in_outlay_idx_1", "103"},
                                                                                    {"in_uname_1", "홍길동"},
                                                                                    {"in_comment_1", "메모"},
                                                                                    {"in_plan_date_1", "2026-03-14"},
                                                                                    {"in_income_type_1", "2"},
                                                                                    {"in_outlay_sum_1", "42"},
                                                                                    {"in_store_tel_1", "02-1234"},
                                                                                    {"in_card_num_1", "1234-5678"},
                                                                                    {"in_is_favor_1", "1"},
                                                                                    {"in_noti_type_1", "0"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // The server's indexes are in cell 1 of the sent rows, their marks cleared.
  EXPECT_EQ(sent[0]->GetOutlayIdx(), 800);
  EXPECT_EQ(sent[1]->GetOutlayIdx(), 801);
  EXPECT_FALSE(sent[0]->IsModified());
  EXPECT_FALSE(sent[1]->IsModified());
  EXPECT_EQ(sent[0]->GetOutlayMilli(), 1500250);
}

TEST_F(MoneySaveTest, SendsNothingWithoutModifiedRowsOrAboveLevelThree) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  money_.AddRecord(MoneyRow(1, 1000, u"", 0));
  money_.Populate();
  EXPECT_EQ(book_.UploadMoneyRows(0, 0, 10, 10, nullptr, nullptr, nullptr), 0);
  CMoneyRptCtlRecord* changed = MoneyRow(2, 1000, u"", 1);
  money_.AddRecord(changed);
  money_.Populate();
  login_.level = 3;
  int result = -1;
  EXPECT_EQ(book_.UploadMoneyRows(0, 0, 10, 10, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(book_.DeleteRowsByControl(kMoneyListId, 1, 1, nullptr), 0);
  book_.m_pBookLogin = nullptr;
  EXPECT_EQ(book_.SaveAllChanges(), 0);
  EXPECT_EQ(Posts(), 0u);
  EXPECT_TRUE(changed->IsModified());
  book_.m_pBookLogin = &login_;
  login_.level = 4;
  EXPECT_EQ(book_.UploadMoneyRows(0, 0, 10, 10, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(Posts(), 1u);
}

TEST_F(MoneySaveTest, SaveAllSendsTheClientsFirstAndAddsTheResults) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  api_.AddHandler("com-clients-up", SaveResultHandler(Items(1200)));
  clients_.AddRecord(ClientRow(0, 0));
  CClientsRptCtlRecord* client = ClientRow(0, 1);
  clients_.AddRecord(client);
  clients_.Populate();
  money_.AddRecord(MoneyRow(5, 1000, u"", 1));
  money_.Populate();
  book_.m_filter.ct = 3;
  book_.m_filter.tp = 8;
  book_.m_nSelType = 12;
  EXPECT_EQ(book_.SaveAllChanges(), 2);
  ASSERT_EQ(Posts(), 2u);
  const RecordedRequest c = api_.requests().at(0);
  EXPECT_EQ(c.path, "/api/api/member/com-clients-up.aspx");
  EXPECT_EQ(
      Between(Names(c), "in_row_1", "<end>"),
      (std::vector<std::string>{
          "in_row_1",         "in_seq0_1",         "in_idx_1",       "in_co_1",       "in_br_1",         "in_prj_1",
          "in_valid_1",       "in_client_type_1",  "in_title_1",     "in_biz_num_1",  "in_ceo_1",        "in_tel_1",
          "in_inner_tel_1",   "in_bank_idx_1",     "in_bank_name_1", "in_bank_num_1", "in_bank_owner_1", "in_address_1",
          "in_description_1", "in_country_code_1", "in_is_favor_1",  "in_reg_date_1", "in_cnt"}));
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"ct0", "3"},
                                                                                    {"tp0", "8"},
                                                                                    {"prj0", "12"},
                                                                                    {"ptp0", "10"},
                                                                                    {"in_row_1", "1"},
                                                                                    {"in_valid_1", "1"},
                                                                                    {"in_client_type_1", "3"},
                                                                                    {"in_title_1", "거래처"},
                                                                                    {"in_bank_idx_1", "8"},
                                                                                    {"in_country_code_1", "82"},
                                                                                    {"in_reg_date_1", "2025-12-24"},
                                                                                    {"in_cnt", "1"}})
    EXPECT_EQ(c.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(api_.requests().at(1).path, "/api/api/money/inout-update2.aspx");
  EXPECT_EQ(client->GetIdx(), 1200);
  EXPECT_FALSE(client->IsModified());
}

TEST_F(MoneySaveTest, AFailedOrUnreadableReplyLeavesTheRowsModified) {
  CMoneyRptCtlRecord* row = MoneyRow(1, 1000, u"", 1);
  money_.AddRecord(row);
  money_.Populate();
  const Reply replies[] = {Reply::Status(500), Reply::Ok(""), Reply::Ok("<data><results><ids>0:77"),
                           Reply::Ok("<data><results><ids>0:-5:x,abc</ids></results></data>"),
                           Reply::Ok(std::string(200000, '7'))};
  for (const Reply& reply : replies) {
    api_.ClearRequests();
    api_.AddRoute("inout-update2", reply);
    EXPECT_EQ(book_.UploadMoneyRows(0, 0, 10, 10, nullptr, nullptr, nullptr), 0) << reply.body.substr(0, 40);
    EXPECT_EQ(Posts(), 1u);
    EXPECT_TRUE(row->IsModified());
    EXPECT_EQ(row->GetOutlayIdx(), 1);
  }
}

TEST_F(MoneySaveTest, ASingleRowPostTakesTheReplyIntoThatRowOnly) {
  api_.AddHandler("com-clients-up", SaveResultHandler(Items(4321)));
  CClientsRptCtlRecord* listed = ClientRow(77, 1);
  clients_.AddRecord(listed);
  clients_.Populate();
  CClientsRptCtlRecord* fresh = ClientRow(0, 0);
  EXPECT_EQ(book_.UploadClientRow(&clients_, 0, 0, 0, fresh, TRUE, -1, -1, -1, -1, nullptr, nullptr), 1);
  ASSERT_EQ(Posts(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"ct0", "-1"},
                                                                                    {"tp0", "-1"},
                                                                                    {"prj0", "-1"},
                                                                                    {"ptp0", "-1"},
                                                                                    {"in_row_1", "0"},
                                                                                    {"in_idx_1", "0"},
                                                                                    {"in_cnt", "1"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(fresh->GetIdx(), 4321);
  // The list's own first row keeps its index and its pending change.
  EXPECT_EQ(listed->GetIdx(), 77);
  EXPECT_TRUE(listed->IsModified());
  delete fresh;
  // Without post-now the row's fields only go into the caller's form.
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  CMoneyRptCtlRecord* money = MoneyRow(3, 2000, u"", 0);
  EXPECT_EQ(book_.UploadMoneyRow(&money_, 2, 5, 3, money, FALSE, 0, 0, 0, 0, &first, &last), 0);
  EXPECT_EQ(Posts(), 1u);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name, "in_row_2");
  curl_formfree(first);
  delete money;
}

TEST_F(MoneySaveTest, DeletesTheSelectedRowsOfTheNamedList) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  api_.AddRoute("com-clients-up", BusinessSaveReply().Results("").ToReply());
  money_.AddRecord(MoneyRow(31, 1000, u"", 0));
  money_.AddRecord(MoneyRow(32, 1000, u"", 0));
  money_.Populate();
  money_.GetSelectedRows()->Select(money_.GetRows()->GetAt(1));
  clients_.AddRecord(ClientRow(41, 0));
  clients_.Populate();
  clients_.GetSelectedRows()->Select(clients_.GetRows()->GetAt(0));
  int failed = -1;
  EXPECT_EQ(book_.DeleteRowsByControl(kMoneyListId, 1, 1, &failed), 1);
  EXPECT_EQ(failed, 0);
  ASSERT_EQ(Posts(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.path, "/api/api/money/inout-update2.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kSaveAgent);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"op", "4"}, {"in_row_1", "1"}, {"in_pk_1", "32"}, {"in_co_1", "9"}, {"in_prj_1", "10"}, {"in_cnt", "1"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(book_.DeleteRowsByControl(kClientsListId, 2, 1, &failed), 0);  // the server took nothing
  EXPECT_EQ(api_.requests().at(1).path, "/api/api/member/com-clients-up.aspx");
  EXPECT_EQ(book_.DeleteRowsByControl(kCategoryListId, 0, 1, &failed), 0);
  EXPECT_EQ(Posts(), 2u);
}

TEST_F(MoneySaveTest, TheSaveHostIsTheErpAddressElseTheWebApiBase) {
  EXPECT_EQ(book_.SaveUrl(kMoneySavePath), api_.base_url() + "/api/api/money/inout-update2.aspx");
  settings_.erp_api_url = HeapText(u"erp.example.com/");
  EXPECT_EQ(book_.SaveUrl(kClientsSavePath), "http://erp.example.com/api/member/com-clients-up.aspx");
  std::free(settings_.web_api_url);
  settings_.web_api_url = nullptr;
  std::free(settings_.erp_api_url);
  settings_.erp_api_url = nullptr;
  EXPECT_EQ(book_.SaveUrl(kMoneySavePath), "");
}

TEST_F(MoneySaveTest, AnEditedRowKeepsTheSourcesHiddenFieldsAndTheExactAmount) {
  CMoneyRptCtlRecord* source = MoneyRow(610, 5000, u"원래 메모", 0);
  CMoneyBook::EditedMoney v;
  v.hasPlan = true;
  v.plan = SYSTEMTIME{2026, 5, 0, 2, 0, 0, 0, 0};
  v.incomeType = 1;
  v.category = 9;
  v.title = u"새 제목";
  v.money = -1234567;
  v.remainder = 250000;
  v.storeName = u"새 가게";
  v.cardNum = u"9999";
  login_.com_idx = 4;
  CMoneyRptCtlRecord* row = CMoneyBook::MakeEditedMoneyRow(source, v, &login_, 12);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOutlayIdx(), 610);
  EXPECT_EQ(row->GetComIdx(), 4);
  EXPECT_EQ(row->GetProjectIdx(), 12);
  EXPECT_EQ(row->GetOutlayMilli(), -1234567);
  EXPECT_EQ(row->GetOutlaySum(), 0u);
  EXPECT_DOUBLE_EQ(row->GetRemainder(), 250);
  EXPECT_EQ(row->GetTitle(), CString(u"새 제목"));
  EXPECT_EQ(row->GetUserNameW(), CString(u"홍길동"));
  EXPECT_EQ(row->GetCardNum(), CString(u"9999"));
  SYSTEMTIME pay{};
  EXPECT_FALSE(row->GetPayDate(pay) && pay.wYear > 0);
  // Not in the dialog: the source's.
  EXPECT_EQ(row->GetComment(), CString(u"원래 메모"));
  EXPECT_EQ(row->GetStoreIdx(), 55);
  EXPECT_EQ(row->GetStoreTel(), CString(u"02-1234"));
  EXPECT_EQ(row->GetPayMethodIdx(), 3u);
  EXPECT_EQ(row->GetPayResult(), CString(u"승인"));
  EXPECT_DOUBLE_EQ(row->GetRealOutlay(), 1400.5);
  EXPECT_DOUBLE_EQ(row->GetTax(), 140);
  EXPECT_EQ(row->GetCardIdx(), 4u);
  EXPECT_EQ(row->GetCardName(), CString(u"하나"));
  EXPECT_EQ(row->GetCardKey(), CString(u"K9"));
  EXPECT_EQ(row->GetCardOwner(), CString(u"김"));
  EXPECT_EQ(row->GetInstallment(), 3u);
  EXPECT_EQ(row->GetIsFavor(), 1);
  EXPECT_EQ(row->GetPayType(), 1);
  EXPECT_EQ(CMoneyBook::MakeEditedMoneyRow(nullptr, v, &login_, 12), nullptr);
  delete row;
  delete source;
}

}  // namespace
