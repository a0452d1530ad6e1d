// The money-log categories, the client and document lists and the client
// save against the web-API stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "business_money.h"
#include "business_records.h"
#include "business_replies.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }

class MoneyListsTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    settings_.b2b_mode = HeapText(u"b2b-x");
    login_.ctr_idx = 82;
    login_.corp_type = 2;
    login_.level = 5;
  }

  CClientsRptCtlRecord* LoadClients(CMyReportCtrl& report, DWORD flags, BOOL trailing, int* loaded, int* total,
                                    summary_data_group_map_t* summary = nullptr) {
    return ErpLoad_Clients_List(curl_, &report, &settings_, &login_, -1, -1, -1, -1, -1, 0, trailing, 50, 1,
                                nullptr, nullptr, nullptr, -1, -1, flags, summary, nullptr, loaded, total);
  }
  CDocsRptCtlRecord* LoadDocs(CMyReportCtrl& report, int item, DWORD flags, BOOL trailing,
                              DocsRptCtlRecordData_s* detail, int* loaded, int* total) {
    return ErpLoad_DocsList(curl_, &report, &settings_, &login_, -1, -1, -1, -1, item, 0, trailing, 20, 2, u"결재",
                            nullptr, nullptr, 0, 0, flags, detail, nullptr, nullptr, loaded, total);
  }
};

TEST_F(MoneyListsTest, MoneyLogCategoriesKeepTheFirstOfARepeatedIndex) {
  api_.AddRoute("erp/money_inout", BusinessListReply()
                                       .Item({{"idx", "4"}, {"co", "9"}, {"type", "2"}, {"cate", "7"},
                                              {"valid", "1"}, {"title", "착수금"}}, "첫째")
                                       .Item({{"idx", "4"}, {"title", "둘째"}})
                                       .Item({{"idx", "3000000000"}, {"title", "큰 번호"}})
                                       .ToReply(ReplyCharset::kCp949));
  group_info_map_t map;
  int status = 99;
  const std::string url = api_.base_url() + "/api/erp/money_inout.php";
  EXPECT_EQ(ErpFetchMoneyLogs(curl_, url.c_str(), 1, &settings_, &login_, &map, &status, u"비용 검색", 2, 30), 3);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(map.size(), 2u);
  const group_info_s* g = map.at(4);
  EXPECT_EQ(g->idx, 4u);
  EXPECT_EQ(g->com_idx, 9u);
  EXPECT_EQ(g->type, 2);
  EXPECT_EQ(g->category, 7);
  EXPECT_EQ(g->valid, 1);
  EXPECT_EQ(Narrow(g->text[4]), "착수금");
  EXPECT_EQ(Narrow(g->text[6]), "첫째");
  EXPECT_EQ(g->parent, 0u);
  EXPECT_EQ(Narrow(map.at(3000000000u)->text[4]), "큰 번호");

  const RecordedRequest r = LastRequest();
  const std::vector<std::string> names = PartNames(r);
  const std::vector<std::string> tail(names.end() - 5, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"rsp", "b2b", "page", "cnt", "q"}));
  EXPECT_EQ(r.Field("q").value_or(""), "비용 검색");
  EXPECT_EQ(r.Field("b2b").value_or(""), "b2b-x");
  EXPECT_EQ(r.Part("ctr"), nullptr);
  EXPECT_EQ(r.Header("User-Agent").value_or("").rfind("Mozilla/5.0", 0), 0u);
  GfxGroupListClear(&map);
}

TEST_F(MoneyListsTest, MoneyLogRepliesGiveTheirStatus) {
  struct Case {
    const char* name;
    Reply reply;
    int result;
    int status;
    bool emptied;  // the earlier map content is gone
  } cases[] = {
      {"no error element", BusinessListReply().Err(0).NoErrorElement().Item({{"idx", "1"}}).ToReply(), 0, 0, true},
      {"error -1", BusinessListReply().Error(-1, "x").Item({{"idx", "1"}}).ToReply(), 1, -1, true},
      {"error 5 still reads", BusinessListReply().Error(5).Item({{"idx", "1"}}).ToReply(), 1, 0, true},
      {"no data root", Reply::Ok("<result/>"), 0, 0, true},
      {"not XML", Reply::Ok("<data><items></data>"), 0, -1, false},
      {"404", Reply::Status(404, BusinessListReply().Item({{"idx", "1"}}).Body()), 0, -1, false},
      {"500", Reply::Status(500), 0, -1, false},
  };
  const std::string url = api_.base_url() + "/api/erp/money_inout.php";
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/money_inout", c.reply);
    group_info_map_t map;
    auto* old = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
    map[77] = old;
    int status = 99;
    EXPECT_EQ(ErpFetchMoneyLogs(curl_, url.c_str(), 1, &settings_, &login_, &map, &status, nullptr, 1, 10), c.result)
        << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(map.count(77) == 0, c.emptied) << c.name;
    GfxGroupListClear(&map);
  }
  // Nothing sent without a handle, login or URL.
  api_.ClearRequests();
  group_info_map_t map;
  int status = 0;
  EXPECT_EQ(ErpFetchMoneyLogs(nullptr, url.c_str(), 1, &settings_, &login_, &map, &status, nullptr, 1, 10), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(ErpFetchMoneyLogs(curl_, "", 1, &settings_, &login_, &map, &status, nullptr, 1, 10), 0);
  EXPECT_EQ(ErpFetchMoneyLogs(curl_, url.c_str(), 1, &settings_, nullptr, &map, nullptr, nullptr, 1, 10), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(MoneyListsTest, ClientListPutsItemsAndTrailingRowUnderTheParent) {
  for (ReplyCharset charset : {ReplyCharset::kUtf8, ReplyCharset::kCp949}) {
    api_.ClearRoutes();
    api_.AddRoute("erp/clients_list",
                  BusinessListReply()
                      .Total(41)
                      .SumGroup(1, {{{"name", "합계"}, {"value", "12.5"}}})
                      .Item({{"idx", "11"}, {"co", "9"}, {"br", "2"}, {"prj", "3"}, {"valid", "1"},
                             {"client_type", "4"}, {"title", "한빛상사"}, {"biz_num", "123-45-67890"},
                             {"ceo", "김대표"}, {"tel", "02-555-0101"}, {"inline_tel", "201"}, {"bank_idx", "6"},
                             {"bank_name", "국민은행"}, {"bank_acc_num", "110-22"}, {"bank_owner", "한빛"},
                             {"address", "서울 중구"}, {"description", "거래처"}, {"country_code", "82"},
                             {"favor", "1"}, {"reg_date", "2021-11-09 08:30:00"}})
                      .Item({{"idx", "12"}, {"title", "두리"}})
                      .ToReply(charset));
    CMyReportCtrl report;
    report.AddRecord(new CClientsRptCtlRecord(999));  // an earlier row goes
    summary_data_group_map_t summary;
    int loaded = -1, total = -1;
    CClientsRptCtlRecord* trailing = LoadClients(report, ERP_LIST_FLAG_PARENT_ROW, TRUE, &loaded, &total, &summary);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(total, 41);
    EXPECT_EQ(summary.size(), 1u);
    ASSERT_EQ(report.GetRecords()->GetCount(), 1);
    auto* parent = dynamic_cast<CClientsRptCtlRecord*>(report.GetRecords()->GetAt(0));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetIdx(), 0);
    EXPECT_EQ(Narrow(parent->GetTitle()), "");
    EXPECT_TRUE(parent->IsExpanded());
    CXTPReportRecords* kids = parent->GetChilds();
    ASSERT_EQ(kids->GetCount(), 3);
    EXPECT_EQ(kids->GetAt(2), trailing);
    auto* a = dynamic_cast<CClientsRptCtlRecord*>(kids->GetAt(0));
    auto* b = dynamic_cast<CClientsRptCtlRecord*>(kids->GetAt(1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetIdx(), 11);
    EXPECT_EQ(a->GetComIdx(), 9);
    EXPECT_EQ(a->GetBranchIdx(), 2);
    EXPECT_EQ(a->GetProjectIdx(), 3);
    EXPECT_EQ(a->GetIsValid(), 1);
    EXPECT_EQ(a->GetClientType(), 4u);
    EXPECT_EQ(Narrow(a->GetTitle()), "한빛상사");
    EXPECT_EQ(Narrow(a->GetBizNum()), "123-45-67890");
    EXPECT_EQ(Narrow(a->GetCeo()), "김대표");
    EXPECT_EQ(Narrow(a->GetInnerTel()), "201");
    EXPECT_EQ(a->GetBankIdx(), 6);
    EXPECT_EQ(Narrow(a->GetBankName()), "국민은행");
    EXPECT_EQ(Narrow(a->GetBankNum()), "110-22");
    EXPECT_EQ(Narrow(a->GetBankOwner()), "한빛");
    EXPECT_EQ(Narrow(a->GetAddress()), "서울 중구");
    EXPECT_EQ(Narrow(a->GetDescription()), "거래처");
    EXPECT_EQ(a->GetCountryCode(), 82u);
    EXPECT_EQ(a->GetIsFavor(), 1);
    SYSTEMTIME reg{};
    a->GetRegDate(reg);
    EXPECT_EQ(reg.wYear * 10000 + reg.wMonth * 100 + reg.wDay, 20211109);
    b->GetRegDate(reg);
    EXPECT_EQ(reg.wYear, 0);  // no "reg_date": a zero date
    GfxFreeSummaryDataGroupMap(&summary);
  }

  // The request: login fields with country and corporation, the fetch
  // condition, then the list's own tail ("rsp" and "year" twice).
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/clients_list.php");
  EXPECT_EQ(r.Field("ctr").value_or(""), "82");
  EXPECT_EQ(r.Field("corp").value_or(""), "2");
  std::vector<std::string> names = PartNames(r);
  const std::vector<std::string> tail(names.end() - 8, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"grp0", "rsp", "b2b", "ct0", "tp0", "all", "year", "month"}));
  EXPECT_EQ(std::count(names.begin(), names.end(), "rsp"), 2);
  EXPECT_EQ(std::count(names.begin(), names.end(), "year"), 2);
  EXPECT_EQ(r.Field("cnt").value_or(""), "50");
  EXPECT_EQ(r.Field("month").value_or(""), "-1");
  EXPECT_EQ(r.Header("User-Agent"), std::nullopt);
}

TEST_F(MoneyListsTest, FailedClientListsKeepOnlyTheAskedRows) {
  struct Case {
    const char* name;
    Reply reply;
  } cases[] = {
      {"server code", BusinessListReply().Err(3).NoErrorElement().Total(5).Item({{"idx", "1"}}).ToReply()},
      {"error element", BusinessListReply().Error(12, "no").Total(5).Item({{"idx", "1"}}).ToReply()},
      {"500", Reply::Status(500, BusinessListReply().Item({{"idx", "1"}}).Body())},
      {"not XML", Reply::Ok("<data><items>")},
      {"empty body", Reply::Ok("")},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/clients_list", c.reply);
    CMyReportCtrl report;
    int loaded = -1, total = -1;
    CClientsRptCtlRecord* trailing = LoadClients(report, 0, TRUE, &loaded, &total);
    EXPECT_EQ(loaded, 0) << c.name;
    EXPECT_EQ(total, 0) << c.name;
    ASSERT_EQ(report.GetRecords()->GetCount(), 1) << c.name;
    EXPECT_EQ(report.GetRecords()->GetAt(0), trailing) << c.name;
  }
  // err="0" without an "error" element is success; no flags: rows at the top.
  api_.ClearRoutes();
  api_.AddRoute("erp/clients_list", BusinessListReply().Err(0).NoErrorElement().Item({{"idx", "8"}}).ToReply());
  CMyReportCtrl report;
  int loaded = 0;
  EXPECT_EQ(LoadClients(report, 0, FALSE, &loaded, nullptr), nullptr);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(report.GetRecords()->GetCount(), 1);
  EXPECT_EQ(dynamic_cast<CClientsRptCtlRecord*>(report.GetRecords()->GetAt(0))->GetIdx(), 8);
  // Null arguments send nothing.
  api_.ClearRequests();
  int total = 5;
  EXPECT_EQ(ErpLoad_Clients_List(curl_, nullptr, &settings_, &login_, -1, -1, -1, -1, -1, 0, TRUE, 50, 1, nullptr,
                                 nullptr, nullptr, -1, -1, 2, nullptr, nullptr, &loaded, &total),
            nullptr);
  EXPECT_EQ(LoadClients(report, 0, TRUE, &loaded, &total) != nullptr, true);
  EXPECT_EQ(api_.request_count(), 1u);
}

TEST_F(MoneyListsTest, DocumentListAndOneDocument) {
  XmlAttrs first = {{"idx", "31"},          {"co", "9"},
                    {"code", "D-31"},       {"doc_cate", "2"},
                    {"doc_type", "5"},      {"title", "출장 품의"},
                    {"reporter_idx", "7"},  {"reporter", "이대리"},
                    {"reg_date", "2024-03-05"}, {"start_date", "2024-03-06"},
                    {"end_date", "2024-03-08"}, {"cost_total", "5000000000"},
                    {"report_state", "1"},  {"approve_state", "3"},
                    {"review_state", "2"},  {"approval_line_idx", "4"},
                    {"approval_line", "김,박"}, {"finished", "1"},
                    {"next_approver", "박"}, {"approve_cnt", "2"},
                    {"agree_state", "1"},   {"last_approver", "김"},
                    {"attachment", "a.pdf"}, {"doc_print", "<p>양식</p>"},
                    {"on_receipt", "1"}};
  api_.AddRoute("erp/docs_list", BusinessListReply()
                                     .Total(2)
                                     .Item(first, "본문\t내용\n")
                                     .Item({{"idx", "32"}, {"code", "D-32"}, {"title", "둘째"}}, "둘째 본문")
                                     .ToReply(ReplyCharset::kCp949));
  CMyReportCtrl report;
  int loaded = -1, total = -1;
  CDocsRptCtlRecord* trailing = LoadDocs(report, 0, ERP_LIST_FLAG_PARENT_ROW, TRUE, nullptr, &loaded, &total);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(total, 2);
  ASSERT_EQ(report.GetRecords()->GetCount(), 1);
  auto* parent = dynamic_cast<CDocsRptCtlRecord*>(report.GetRecords()->GetAt(0));
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->GetChilds()->GetCount(), 3);
  EXPECT_EQ(parent->GetChilds()->GetAt(2), trailing);
  auto* d = dynamic_cast<CDocsRptCtlRecord*>(parent->GetChilds()->GetAt(0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetIdx(), 31);
  EXPECT_EQ(Narrow(d->GetCode()), "D-31");
  EXPECT_EQ(d->GetDocType(), 5u);
  EXPECT_EQ(Narrow(d->GetTitle()), "출장 품의");
  EXPECT_EQ(d->GetUInt64Value(12), 5000000000ull);
  EXPECT_EQ(d->GetOptionsValue(14), 3u);
  EXPECT_EQ(Narrow(d->GetTextValue(17)), "김,박");
  EXPECT_EQ(Narrow(d->GetTextValue(24)), "<p>양식</p>");
  EXPECT_EQ(Narrow(d->GetTextValue(25)), "본문 내용");
  EXPECT_EQ(d->GetOptionsValue(26), 1u);
  SYSTEMTIME end{};
  d->GetDateValue(11, end);
  EXPECT_EQ(end.wDay, 8);
  {
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path, "/api/erp/docs_list.php");
    EXPECT_EQ(r.Part("grp0"), nullptr);
    EXPECT_EQ(r.Field("q").value_or(""), "결재");
    const std::vector<std::string> names = PartNames(r);
    const std::vector<std::string> tail(names.end() - 7, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"rsp", "b2b", "ct0", "tp0", "all", "year", "month"}));
  }

  // One document: the first item's texts into the record (its contents as
  // sent, where the row above has them condensed), the control untouched.
  DocsRptCtlRecordData_s data{};
  data.idx = 31;
  EXPECT_EQ(LoadDocs(report, 5, ERP_LIST_FLAG_PARENT_ROW, TRUE, &data, &loaded, &total), nullptr);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(report.GetRecords()->GetCount(), 1);
  EXPECT_EQ(parent->GetChilds()->GetCount(), 3);
  EXPECT_EQ(data.idx, 31);
  const std::vector<std::pair<TCHAR*, const char*>> texts = {
      {data.code, "D-31"},         {data.title, "출장 품의"}, {data.reporter, "이대리"},
      {data.approval_line, "김,박"}, {data.next_approver, "박"}, {data.last_approver, "김"},
      {data.attachment, "a.pdf"},  {data.doc_print, "<p>양식</p>"}, {data.contents, "본문\t내용\n"}};
  for (const auto& [text, want] : texts) EXPECT_EQ(Narrow(text), want);
  EXPECT_EQ(LastRequest().Field("idx").value_or(""), "5");
  GfxFreeDocsRptCtlRecordData(&data);
  EXPECT_EQ(data.code, nullptr);
  EXPECT_EQ(data.contents, nullptr);
  GfxFreeDocsRptCtlRecordData(&data);  // frees nothing the second time
  GfxFreeDocsRptCtlRecordData(nullptr);

  // Without a record only the counts change.
  EXPECT_EQ(LoadDocs(report, 5, 0, TRUE, nullptr, &loaded, &total), nullptr);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(report.GetRecords()->GetCount(), 1);
  EXPECT_EQ(parent->GetChilds()->GetCount(), 3);
}

// Seven client rows; `changed` display rows are marked modified.
void FillClients(CMyReportCtrl& report, std::initializer_list<int> changed) {
  for (int i = 0; i < 7; ++i) {
    const bool mod = std::find(changed.begin(), changed.end(), i) != changed.end();
    const SYSTEMTIME reg{2022, 4, 0, static_cast<WORD>(1 + i), 0, 0, 0, 0};
    report.AddRecord(new CClientsRptCtlRecord(100 + i, 9, 2, 3, 1, 4, u"상사", u"biz", u"ceo", u"tel", u"", 6,
                                              u"bank", u"acc", u"owner", u"addr", u"desc", 82, 1, &reg,
                                              mod ? 1 : 0));
  }
  report.Populate();
}

TEST_F(MoneyListsTest, ClientSaveSendsTheChangedRowsOnly) {
  SaveHandlerOptions options;
  options.first_item = 1200;
  api_.AddHandler("erp/clients_up", SaveResultHandler(options));
  CMyReportCtrl report;
  FillClients(report, {2, 6});
  int saved = -1, second = -1, third = -1;
  EXPECT_EQ(ErpSave_Clients_List(curl_, &report, &settings_, &login_, 1, 2, 3, 4, &saved, &second, &third), 2);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 0);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/clients_up.php");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("in_row_1").value_or(""), "2");
  EXPECT_EQ(r.Field("in_row_2").value_or(""), "6");
  EXPECT_EQ(r.Field("in_seq0_2").value_or(""), "6");
  EXPECT_EQ(r.Field("in_idx_1").value_or(""), "102");
  EXPECT_EQ(r.Field("in_client_type_1").value_or(""), "4");
  EXPECT_EQ(r.Field("in_title_1").value_or(""), "상사");
  EXPECT_EQ(r.Part("in_inner_tel_1"), nullptr);  // empty texts add no field
  EXPECT_EQ(r.Field("in_bank_idx_2").value_or(""), "6");
  EXPECT_EQ(r.Field("in_country_code_2").value_or(""), "82");
  EXPECT_EQ(r.Field("in_is_favor_2").value_or(""), "1");
  EXPECT_EQ(r.Field("in_reg_date_2").value_or(""), "2022-04-07");
  EXPECT_EQ(r.Field("ctr").value_or(""), "82");
  EXPECT_EQ(r.Field("ptp0").value_or(""), "4");
  EXPECT_EQ(r.Part("b2b"), nullptr);
  EXPECT_EQ(r.Header("X-TARVEL-API-Key"), std::nullopt);
  EXPECT_EQ(r.Part("in_row_3"), nullptr);
  // The confirmed rows took their server index and lost their marks.
  auto* row2 = dynamic_cast<CClientsRptCtlRecord*>(report.GetRows()->GetAt(2)->GetRecord());
  auto* row6 = dynamic_cast<CClientsRptCtlRecord*>(report.GetRows()->GetAt(6)->GetRecord());
  EXPECT_EQ(row2->GetIdx(), 1200);
  EXPECT_EQ(row6->GetIdx(), 1201);
  EXPECT_FALSE(row2->IsModified());

  // Nothing changed any more, a user of level 3 or a null control: nothing posted.
  api_.ClearRequests();
  EXPECT_EQ(ErpSave_Clients_List(curl_, &report, &settings_, &login_, 1, 2, 3, 4, &saved, nullptr, nullptr), 0);
  CMyReportCtrl other;
  FillClients(other, {1});
  login_.level = 3;
  EXPECT_EQ(ErpSave_Clients_List(curl_, &other, &settings_, &login_, 1, 2, 3, 4, &saved, nullptr, nullptr), 0);
  EXPECT_EQ(ErpSave_Clients_List(curl_, nullptr, &settings_, &login_, 1, 2, 3, 4, &saved, nullptr, nullptr), 0);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

}  // namespace
