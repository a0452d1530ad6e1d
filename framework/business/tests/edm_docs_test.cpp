// Document forms and documents against the web-API stand-in: the form load
// with its map and language fallback, the list, detail, save and approval
// calls, and the cost text as an HTML table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "business_replies.h"
#include "doc_records.h"
#include "edm_docs.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string U8(const TCHAR* t) { return Narrow(t); }
std::string U8(const CString& s) { return platform::WideToUtf8(s.GetString()); }

// A packed record's field by value (gtest would bind a reference to it).
template <typename T>
T V(T value) {
  return value;
}

struct Call {
  std::string title;
  uint32_t type;
  int position;
};
std::vector<Call>* g_calls = nullptr;
int RecordCall(void*, void*, int kind, uint32_t company, uint32_t, uint32_t type, uint32_t, uint32_t, const TCHAR*,
               const TCHAR* title, const TCHAR*, int, int, int position) {
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(company, 9u);
  g_calls->push_back({U8(title), type, position});
  return 0;
}

class EdmDocsTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    settings_.b2b_mode = HeapText(u"b2b-x");
    login_.branch_idx = 4;
    login_.level = 5;
    LOGIN_INFO_SET_W(login_, project_code, u"hes");
    g_calls = &calls_;
  }
  void TearDown() override {
    g_calls = nullptr;
    BusinessApiTest::TearDown();
  }
  std::string Url(const char* path) { return api_.base_url() + "/api/" + path + ".php"; }

  std::vector<Call> calls_;
};

// ---- document forms

TEST_F(EdmDocsTest, FormLoadFillsTheMapWithLanguageFallback) {
  api_.AddRoute("erp/doc_types", BusinessListReply()
                                     .Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote"}, {"title-kor", "견적서"},
                                            {"code", "Q"}, {"cost", "3/*/2*4"}, {"valid", "1"}},
                                           "견적 설명")
                                     .Item({{"idx", "12"}, {"type", "0"}, {"title", "Leave"}, {"cost", "7"}})
                                     .Item({{"idx", "13"}, {"type", "9"}, {"code", "untitled"}})
                                     .ToReply(ReplyCharset::kCp949));
  doc_form_map_t forms;
  uint32_t first = 99, selType = 0;
  TCHAR *selTitle = nullptr, *selCode = nullptr, *selDesc = nullptr;
  BYTE selValid = 0;
  doc_form_data_s* single = reinterpret_cast<doc_form_data_s*>(1);
  const std::string url = Url("erp/doc_types");
  EXPECT_EQ(GfxLoadEDMDocTypeList(curl_, url.c_str(), nullptr, &settings_, &login_, &forms, 0, 0, 4, 3, 2, 1,
                                  nullptr, RecordCall, &first, &selType, &selCode, &selTitle, &selDesc, &selValid,
                                  &single, nullptr, nullptr),
            2);
  // Korean title where there is one, "title" otherwise; the untitled form is
  // neither counted nor passed on, but kept in the map.
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].title, "견적서");
  EXPECT_EQ(calls_[1].title, "Leave");
  EXPECT_EQ(calls_[1].type, 12u);  // type below 1: the idx
  EXPECT_EQ(calls_[1].position, 2);
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(first, 4u);
  EXPECT_EQ(single, forms.at(4));
  const doc_form_data_s* quote = forms.at(4);
  EXPECT_EQ(V(quote->cost1), 3);
  EXPECT_EQ(V(quote->cost2), 8);
  EXPECT_EQ(V(forms.at(12)->cost1), 0);  // one number: both stay 0
  EXPECT_EQ(V(forms.at(12)->cost2), 0);
  EXPECT_EQ(U8(forms.at(12)->title_eng), "Leave");  // copied from the title found
  EXPECT_EQ(U8(quote->description), "견적 설명");
  EXPECT_EQ(selType, 4u);
  EXPECT_EQ(selValid, 1);
  EXPECT_EQ(U8(selTitle), "견적서");
  EXPECT_EQ(U8(selCode), "Q");
  EXPECT_EQ(U8(selDesc), "견적 설명");
  std::free(selTitle);
  std::free(selCode);
  std::free(selDesc);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(PartNames(r).back(), "grp");
  EXPECT_EQ(r.Field("app").value_or(""), "app");
  EXPECT_EQ(r.Field("grp").value_or(""), "3");
  EXPECT_FALSE(r.Field("dt").has_value());
  EXPECT_EQ(r.Header("User-Agent").value_or("").rfind("Mozilla/5.0", 0), 0u);

  // Keep flag 0: type 4 is refreshed in place, type 9 not in the map is
  // freed, nothing is added; "dt" from the form index's low byte, "dtx" sent.
  api_.ClearRoutes();
  api_.ClearRequests();
  calls_.clear();
  GfxEDMDocFormDataClear(forms.at(9));
  std::free(forms.at(9));
  forms.erase(9);
  XmlNode types = BusinessListReply()
                      .Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote 2"}, {"importance", "2"},
                             {"cost_add", "1"}})
                      .Item({{"idx", "13"}, {"type", "9"}, {"title", "Trip"}})
                      .Node();
  for (XmlNode& child : types.children)  // the cost and print forms of a type keep their tabs and line ends
    if (child.name == "items")
      child.children.back().children = {{"costform", {}, "#a:10\tb:20\r\n", {}},
                                        {"printform", {}, "<p>\n\t$CODE$  </p>", {}}};
  api_.AddRoute("erp/doc_types", Reply::Ok(EncodeReply(types, ReplyCharset::kUtf8)));
  doc_form_data_s* kept = forms.at(4);
  BYTE importance = 0, costAdd = 0;
  EXPECT_EQ(GfxLoadEDMDocTypeList(curl_, url.c_str(), nullptr, &settings_, &login_, &forms, 0x10B, 0, 0, 0, 1, 0,
                                  nullptr, RecordCall, &first, nullptr, nullptr, nullptr, nullptr, nullptr, &single,
                                  &importance, &costAdd),
            2);
  EXPECT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms.at(4), kept);
  EXPECT_EQ(U8(kept->title), "Quote 2");
  EXPECT_EQ(U8(kept->title_eng), "Quote 2");
  EXPECT_EQ(calls_[0].position, 1);  // the asked form index 0x10B is not idx 11: the count
  EXPECT_EQ(first, 0u);
  // A type was asked (0x0B): the first new form is the caller's.
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(U8(single->title), "Trip");
  EXPECT_EQ(U8(single->costform), "#a:10\tb:20\r\n");
  EXPECT_EQ(U8(single->printform), "<p>\n\t$CODE$  </p>");
  EXPECT_EQ(importance, 0);  // of the last form read
  GfxEDMDocFormDataClear(single);
  std::free(single);
  const RecordedRequest r2 = LastRequest();
  EXPECT_EQ(r2.Field("dt").value_or(""), "11");
  EXPECT_EQ(r2.Field("dtx").value_or(""), "267");
  GfxEDMDocFormListClear(&forms);
  EXPECT_TRUE(forms.empty());

  // No handle: nothing sent.
  api_.ClearRequests();
  first = 5;
  EXPECT_EQ(GfxLoadEDMDocTypeList(nullptr, url.c_str(), nullptr, &settings_, &login_, &forms, 0, 0, 0, 0, 1, 1,
                                  nullptr, nullptr, &first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr),
            0);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(EdmDocsTest, FormAndCategorySaves) {
  doc_form_data_s form{};
  form.idx = 31;
  form.co = 9;
  form.group = 2;
  form.valid = 1;
  form.cost_add = 1;
  form.title_eng = HeapText(u"Trip");
  form.title_kor = HeapText(u"출장");
  form.code = HeapText(u"T&1");
  form.col_title_kor = HeapText(u"열");
  const std::string url = Url("erp/doc_type_up");
  struct Case {
    const char* name;
    Reply reply;
    uint32_t idx;
    int add, up, err;
  } cases[] = {
      {"saved", BusinessSaveReply().Idx(77).Counts(0, 1, 0).ToReply(), 77, 1, 0, 0},
      {"server error", BusinessSaveReply().Idx(77).Counts(0, 0, 0).Error(5, "no").ToReply(), 0, 0, 0, 0},
      {"404", Reply::Status(404, "<data idx=\"3\"/>"), 0, -9, -9, -1},
      {"not XML", Reply::Ok("<data"), 0, -9, -9, -1},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/doc_type_up", c.reply);
    int add = -9, up = -9, err = -9;
    EXPECT_EQ(GfxSaveEDMDocFormData(url.c_str(), &login_, 1, &form, nullptr, nullptr, &add, &up, &err), c.idx)
        << c.name;
    EXPECT_EQ(add, c.add) << c.name;
    EXPECT_EQ(up, c.up) << c.name;
    EXPECT_EQ(err, c.err) << c.name;
  }
  const RecordedRequest save = LastRequest();
  EXPECT_EQ(save.Field("in_title_1").value_or(""), "Trip");
  EXPECT_EQ(save.Field("in_title_kor_1").value_or(""), "출장");
  EXPECT_EQ(save.Field("in_code_1").value_or(""), "T&1");
  EXPECT_EQ(save.Field("in_idx_1").value_or(""), "31");

  api_.ClearRoutes();
  api_.ClearRequests();
  api_.AddRoute("erp/doc_cate_up", BusinessSaveReply().AddCount(1).ToReply());
  const std::string cateUrl = Url("erp/doc_cate_up");
  EXPECT_EQ(GfxSaveEDMDocCategory(cateUrl.c_str(), &login_, 2, -1, &form), 1);
  const RecordedRequest cate = LastRequest();
  const std::vector<std::string> names = PartNames(cate);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.back(), "in_cnt");
  EXPECT_EQ(cate.Field("in_row_1").value_or(""), "-1");
  EXPECT_EQ(cate.Field("in_br_1").value_or(""), "4");
  EXPECT_EQ(cate.Field("in_title_eng_1").value_or(""), "Trip");
  EXPECT_EQ(cate.Field("in_col_title_kor_1").value_or(""), "열");
  EXPECT_EQ(cate.Field("filters").value_or(""), ".kor.eng.chn.jpn.tai.vtn.ida.");
  EXPECT_EQ(GfxSaveEDMDocCategory(cateUrl.c_str(), &login_, 2, -1, nullptr), 0);
  EXPECT_EQ(GfxSaveEDMDocCategory3(cateUrl.c_str(), &login_, 2, -1, &form), 0);

  // The category save with its outcome: the server's number and text, or -1 without a reply.
  struct Outcome {
    const char* name;
    Reply reply;
    int added, err;
    std::u16string msg;
  } outcomes[] = {
      {"added", BusinessSaveReply().AddCount(1).ToReply(), 1, 0, u""},
      {"refused", BusinessSaveReply().Error(7, "no rights").ToReply(), 0, 7, u"no rights"},
      {"500", Reply::Status(500, "<data/>"), 0, -1, u""},
  };
  for (const Outcome& o : outcomes) {
    api_.AddRoute("erp/doc_cate_up", o.reply);
    int err = -9;
    CString msg = u"old";
    EXPECT_EQ(GfxSaveEDMDocCategory2Ex(cateUrl.c_str(), &login_, 2, -1, 9, 2, 31, u"T", u"Trip", nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, 0, 1, 1, &err, &msg),
              o.added)
        << o.name;
    EXPECT_EQ(err, o.err) << o.name;
    EXPECT_EQ(std::u16string(msg.GetString()), o.msg) << o.name;
  }
  GfxEDMDocFormDataClear(&form);
  EXPECT_EQ(V(form.title_eng), nullptr);
  GfxEDMDocFormDataClear(nullptr);
}

TEST_F(EdmDocsTest, PrintFormQuery) {
  XmlNode pf{"printform", {}, "<html>\n\t$TITLE$  </html>\r\n", {}};
  XmlNode item{"item", {{"title", "견적서"}, {"cost-add", "1"}}, "", {pf}};
  BusinessListReply reply;
  reply.EmptyItems();
  XmlNode root = reply.Node();
  for (XmlNode& child : root.children)
    if (child.name == "items") child.children.push_back(item);
  api_.AddRoute("erp/doc_pform", Reply::Ok(EncodeReply(root, ReplyCharset::kUtf8)));
  const std::string url = Url("erp/doc_pform");
  CString title(u"old"), colTitle(u"old"), printForm(u"old");
  BYTE costAdd = 0;
  int code = 5;
  EXPECT_EQ(GfxLoadEDMDocTypePrintForm(url.c_str(), nullptr, &login_, 4, &title, &colTitle, &printForm, &costAdd,
                                       &code),
            1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(U8(title), "견적서");
  EXPECT_EQ(U8(colTitle), "");
  EXPECT_EQ(U8(printForm), "<html>\n\t$TITLE$  </html>\r\n");
  EXPECT_EQ(costAdd, 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("dt").value_or(""), "4");
  EXPECT_EQ(r.parts.at(r.parts.size() - 4).name, "prjc");  // after the login field of the same name
  EXPECT_EQ(r.parts.at(r.parts.size() - 4).content, "app");

  api_.ClearRequests();
  EXPECT_EQ(GfxLoadEDMDocTypePrintForm(url.c_str(), nullptr, &login_, 0, &title, &colTitle, &printForm, &costAdd,
                                       &code),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST(EdmDocTypeName, FixedTable) {
  const struct {
    int type;
    int result;
    const char* name;
  } cases[] = {{1, 1, "품의서"},  {16, 16, "결근/지각/조퇴 사유서"}, {20, 20, "부동산 임대차 계약서"},
               {31, 31, "초정장"}, {35, 35, "쿠폰 디자인"},           {26, -1, ""},
               {34, -1, ""},       {0, -1, ""},                       {36, -1, ""}};
  for (const auto& c : cases) {
    TCHAR out[16] = {u'x'};
    EXPECT_EQ(GfxDocTypeName(c.type, out), c.result) << c.type;
    EXPECT_EQ(U8(out), c.name) << c.type;
  }
}

// ---- documents

TEST_F(EdmDocsTest, DocumentListTitlesVisibilityAndInfo) {
  api_.AddRoute(
      "erp/docs_list",
      BusinessListReply()
          .Error(0, "m")
          .Item({{"idx", "1"}, {"type", "3"}, {"title", "휴가"}, {"start_date", "2026-03-04 09:00:00"},
                 {"end_date", "2026-03-04 18:00:00"}, {"value_use", "1"}, {"user_idx", "501"}},
                "첫 내용")
          .Item({{"idx", "2"}, {"type", "3"}, {"title", "반차"}, {"start_date", "2026-03-05"},
                 {"end_date", "2026-03-05"}, {"value_use", "0"}, {"option_flag", "16"}})
          .Item({{"idx", "3"}, {"type", "3"}, {"title", "반차"}, {"start_date", "2026-03-06"},
                 {"end_date", "2026-03-06"}, {"value_use", "0"}, {"option_flag", "1"}})
          .Item({{"idx", "4"}, {"type", "3"}, {"title", "여름"}, {"start_date", "2026-03-02"},
                 {"end_date", "2026-03-04"}, {"value_use", "2.5"}, {"is_finished", "1"}})
          .Item({{"idx", "5"}, {"type", "1"}, {"title", "품의"}, {"code", "C-5"}, {"approver_names", "a;b;c"},
                 {"cost_total", "1200.7"}, {"reg_date", "2026-01-02 03:04:05"}})
          .ToReply());
  CMyReportCtrl report;
  CString contents(u"old");
  edm_doc_info_s info{};
  const std::string url = Url("erp/docs_list");
  SYSTEMTIME from{};
  from.wYear = 2026;
  from.wMonth = 1;
  from.wDay = 1;
  EXPECT_EQ(GfxLoadEDMDocList(curl_, url.c_str(), &report, &settings_, &login_, 5, 0, 0, 0, 2, 0, 1, u"찾기", &from,
                              nullptr, 0, &contents, &info, 0, 50),
            5);
  ASSERT_EQ(report.GetRecords()->GetCount(), 5);
  const char* titles[] = {"휴가 (2026-03-04 [1일])", "반차 (2026-03-05 [오전 반차])", "반차 (2026-03-06 [오후 반차])",
                          "여름 (2026-03-02 ~ 2026-03-04 [2.5])", "품의"};
  for (int i = 0; i < 5; ++i) {
    auto* row = dynamic_cast<CDocRecord*>(report.GetRecords()->GetAt(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(U8(row->GetItem(6)->GetCaption()), titles[i]) << i;
    EXPECT_EQ(row->IsVisible(), i != 3) << i;  // finished and not asked for: hidden
  }
  auto* last = dynamic_cast<CDocRecord*>(report.GetRecords()->GetAt(4));
  EXPECT_EQ(U8(last->GetItem(17)->GetCaption()), "a>b>c");
  EXPECT_EQ(last->GetCost(), 1200u);
  EXPECT_EQ(U8(contents), "첫 내용");
  EXPECT_EQ(V(info.idx), 5);
  EXPECT_EQ(U8(info.code), "C-5");
  EXPECT_EQ(U8(info.approver_names), "a>b>c");
  EXPECT_EQ(V(info.reg_date.wHour), 3);
  EXPECT_DOUBLE_EQ(V(info.cost_total), 1200.7);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("f").value_or(""), "찾기");
  EXPECT_EQ(r.Field("start").value_or(""), "2026-01-01");
  EXPECT_FALSE(r.Field("end").has_value());
  EXPECT_EQ(r.Field("sent").value_or(""), "2");
  EXPECT_EQ(r.Field("doc_grp").value_or(""), "2");
  EXPECT_EQ(r.Field("reporter").value_or(""), "501");
  EXPECT_EQ(PartNames(r).back(), "deep_search");
  EXPECT_FALSE(r.Header("User-Agent").has_value());

  // A failed list leaves the control reset and the contents empty.
  api_.ClearRoutes();
  api_.AddRoute("erp/docs_list", Reply::Status(500));
  EXPECT_EQ(GfxLoadEDMDocList(curl_, url.c_str(), &report, &settings_, &login_, 0, 0, 0, 0, 0, 0, 0, nullptr,
                              nullptr, nullptr, 1, &contents, nullptr, 0, 50),
            0);
  EXPECT_EQ(report.GetRecords()->GetCount(), 0);
  EXPECT_TRUE(contents.IsEmpty());
  GfxEDMDocInfoClear(&info);
  EXPECT_EQ(V(info.code), nullptr);
}

TEST_F(EdmDocsTest, DocumentDetailAndItsCodes) {
  XmlNode informs{"informs", {}, "", {{"moneylog", {}, "ML", {}}, {"printform", {}, "<p>$CODE$</p>", {}}}};
  XmlNode cost{"cost-detail", {}, "#a:10 x", {}};
  const Reply ok = BusinessDetailReply({{"idx", "8"},
                                        {"type", "2"},
                                        {"type_idx", "40"},
                                        {"cost_total", "5000"},
                                        {"preserve_days", "30"},
                                        {"client_company", "한빛"},
                                        {"approver_names", "x;y"},
                                        {"base-date", "2026-02-03 04:05:06"}},
                                       "본문")
                       .Extra(informs)
                       .Extra(cost)
                       .ToReply(ReplyCharset::kCp949);
  struct Case {
    const char* name;
    Reply reply;
    int result, code;
  } cases[] = {{"read", ok, 1, 0},
               {"server error", BusinessListReply().Error(4, "no").ToReply(), 0, 4},
               {"404", Reply::Status(404), 0, 9},
               {"not XML", Reply::Ok("<data>"), 0, 500},
               {"no data", Reply::Ok("<x/>"), 0, 501},
               {"500", Reply::Status(500), 0, -1}};
  const std::string url = Url("erp/docs_list");
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/docs_list", c.reply);
    int idx = 0, code = 77;
    BYTE type = 0;
    uint32_t typeIdx = 0;
    double costTotal = 0;
    int32_t keepDays = 0;
    CString company, names, contents(u"old"), moneylog, printform(u"old"), costText(u"old");
    SYSTEMTIME base{};
    edm_doc_detail_out_s out{};
    out.idx = &idx;
    out.type = &type;
    out.type_idx = &typeIdx;
    out.cost_total = &costTotal;
    out.preserve_days = &keepDays;
    out.client_company = &company;
    out.approver_names = &names;
    out.contents = &contents;
    out.base_date = &base;
    out.moneylog = &moneylog;
    out.printform = &printform;
    out.cost_detail = &costText;
    EXPECT_EQ(GfxLoadEDMDocDetail(curl_, url.c_str(), &settings_, &login_, 8, &out, &code), c.result) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(idx, 8);
      EXPECT_EQ(type, 2);
      EXPECT_EQ(typeIdx, 40u);
      EXPECT_DOUBLE_EQ(costTotal, 5000);
      EXPECT_EQ(keepDays, 30);
      EXPECT_EQ(U8(company), "한빛");
      EXPECT_EQ(U8(names), "x>y");
      EXPECT_EQ(U8(contents), "본문");
      EXPECT_EQ(base.wSecond, 6);
      EXPECT_EQ(U8(moneylog), "ML");
      EXPECT_EQ(U8(printform), "<p>$CODE$</p>");
      EXPECT_EQ(U8(costText), "#a:10 x");
      const RecordedRequest r = LastRequest();
      EXPECT_EQ(r.Field("full").value_or(""), "1");
      EXPECT_EQ(r.Field("pform").value_or(""), "1");
      EXPECT_EQ(r.Field("idx").value_or(""), "8");
    } else {
      EXPECT_TRUE(contents.IsEmpty()) << c.name;
      EXPECT_EQ(U8(costText), "old") << c.name;
    }
  }
}

TEST_F(EdmDocsTest, DocumentSaveSendsItsFieldsAndReadsTheCounts) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(321).Counts(0, 1, 0).ToReply());
  edm_doc_save_s doc{};
  doc.idx = 0;
  doc.dtx = 40;
  doc.tp = 3;
  doc.tit = u"휴가 신청";
  doc.cost = 12.5;
  doc.start_date.wYear = 2026;
  doc.start_date.wMonth = 3;
  doc.start_date.wDay = 4;
  doc.start_date.wHour = 9;
  doc.client_bank_owner = u"홍";
  const std::string url = Url("erp/docs_up");
  int add = 0, up = 0, err = 5;
  EXPECT_EQ(GfxSaveEDMDocData(curl_, url.c_str(), &settings_, 0, nullptr, &login_, 1, &doc, &add, &up, &err), 321u);
  EXPECT_EQ(add, 1);
  EXPECT_EQ(err, 0);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("tit").value_or(""), "휴가 신청");
  EXPECT_EQ(r.Field("cost").value_or(""), "12.500000");
  EXPECT_EQ(r.Field("start_date").value_or(""), "2026-03-04 09:00:00");
  EXPECT_EQ(r.Field("nth").value_or(""), "-1");
  EXPECT_EQ(PartNames(r).back(), "client_bank_owner");
  EXPECT_FALSE(r.Header("X-TARVEL-API-UserIndex").has_value());
  EXPECT_EQ(r.Header("User-Agent").value_or("").rfind("Mozilla/5.0", 0), 0u);

  api_.ClearRequests();
  err = 5;
  EXPECT_EQ(GfxSaveEDMDocData(nullptr, url.c_str(), &settings_, 0, nullptr, &login_, 1, &doc, &add, &up, &err), 0u);
  EXPECT_EQ(err, -1);
  EXPECT_EQ(api_.request_count(), 0u);
}

// Approve, reject and review on the wire, and the requests that never go.
TEST_F(EdmDocsTest, ApprovalWireOfThreeActions) {
  api_.AddRoute("erp/doc_approve", BusinessListReply().Item({{"idx", "8"}, {"finished", "1"}}).ToReply());
  const std::string url = Url("erp/doc_approve");
  struct Case {
    int action;
    const TCHAR* password;
    const TCHAR* comment;
    const char* sym;
  } cases[] = {{1, u"pw1", u"좋습니다", "A"}, {4, u"pw2", u"", "R"}, {3, u"", u"보강", "i"}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    BYTE finished = 0;
    int code = 7;
    EXPECT_EQ(GfxEDMDocApprove(curl_, url.c_str(), &settings_, &login_, 9, 8, c.password, c.action, c.comment, 1, 0,
                               0, &finished, &code),
              1)
        << c.sym;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(finished, 1);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.Field("sym").value_or(""), c.sym);
    EXPECT_EQ(r.Field("pwd").has_value(), c.password[0] != 0) << c.sym;
    if (c.password[0]) {
      EXPECT_EQ(r.Field("pwd").value_or(""), platform::WideToUtf8(c.password));
    }
    EXPECT_EQ(r.Field("cmt").has_value(), c.comment[0] != 0) << c.sym;
    EXPECT_EQ(r.Field("review").value_or(""), "1");
    EXPECT_EQ(r.Field("receipt").value_or(""), "0");
    EXPECT_EQ(r.Field("it").value_or(""), "8");
    const std::vector<std::string> names = PartNames(r);
    EXPECT_EQ(std::count(names.begin(), names.end(), "prjc"), 2);  // the login field and the call's own
    EXPECT_FALSE(r.Header("X-TARVEL-API-UserIndex").has_value());
  }

  // Nothing goes: an empty password for approve and reject, another company's
  // document, document 0, a password to a host that is not the loopback over
  // plain http.
  const struct {
    const char* name;
    std::string url;
    uint32_t company;
    int doc;
    const TCHAR* password;
    int action;
  } refused[] = {{"approve without password", url, 9, 8, u"", 1},
                 {"reject without password", url, 9, 8, nullptr, 4},
                 {"other company", url, 10, 8, u"pw", 1},
                 {"review of other company", url, 10, 8, u"", 3},
                 {"document 0", url, 9, 0, u"pw", 1},
                 {"plain http elsewhere", "http://192.0.2.1:9/api/erp/doc_approve.php", 9, 8, u"pw", 1}};
  api_.ClearRequests();
  for (const auto& c : refused) {
    int code = 7;
    EXPECT_EQ(GfxEDMDocApprove(curl_, c.url.c_str(), &settings_, &login_, c.company, c.doc, c.password, c.action,
                               nullptr, 0, 0, 0, nullptr, &code),
              0)
        << c.name;
    EXPECT_EQ(code, -1) << c.name;
  }
  EXPECT_EQ(api_.request_count(), 0u);

  // The frame's codes reach the caller.
  const struct {
    Reply reply;
    int code;
  } codes[] = {{Reply::Status(404), 9}, {Reply::Ok("<data"), 500}, {BusinessListReply().Error(3).ToReply(), 3}};
  for (const auto& c : codes) {
    api_.ClearRoutes();
    api_.AddRoute("erp/doc_approve", c.reply);
    int code = 7;
    EXPECT_EQ(GfxEDMDocApprove(curl_, url.c_str(), &settings_, &login_, 9, 8, u"pw", 1, nullptr, 0, 0, 0, nullptr,
                               &code),
              0);
    EXPECT_EQ(code, c.code);
  }
}

// ---- the cost text as an HTML table

TEST(EdmCostHtml, HiddenColumnEscapingAndNumberColumns) {
  // 16 columns: 1 hidden by '?', 5 too narrow for the minimum, 8 and 13
  // numbers, 12 the tax cell, 14 the currency; the last line lacks its
  // newline and loses its last cell.
  std::u16string header = u"#번호:>40\t날짜:?80\t회사:<60\t품명:-90\t규격:60\t재질:2";
  for (int d = 6; d < 16; ++d) header += u"\tc" + std::u16string(1, char16_t(u'0' + d % 10)) + u":>50";
  header += u"\n";
  auto line = [](const std::u16string& company, const char16_t* tax, const char16_t* unit) {
    std::u16string l = u"1\t2026-01-02\t" + company + u"\t<b>펜</b>\t\t\t" + u"7\t8\t1234567.4\t9\t10\t11\t" + tax +
                       u"\t1500\t" + unit + u"\t끝";
    return l;
  };
  const std::u16string text = header + line(u"A&B", u"1", u"6") + u"\n" + line(u"C", u"0", u"1");
  CString out(u"앞:");
  GfxReformatTextToHTML(text.c_str(), nullptr, out, 3);
  const std::string html = U8(out);
  EXPECT_EQ(html.rfind("앞:<table border=1 cellSpacing=0 cellPadding=0 class=box width=100%><colgroup><col width=40 "
                       "align=right><col width=60><col width=90><col width=60><col width=50>",
                       0),
            0u)
      << html;
  EXPECT_EQ(html.find("날짜"), std::string::npos);  // hidden column, header and cells
  EXPECT_EQ(html.find("2026-01-02"), std::string::npos);
  EXPECT_NE(html.find("</colgroup><tr><td class=boxLB align=center>번호</td>"), std::string::npos);
  EXPECT_NE(html.find("<td class=boxLB  align=right>1</td><td class=boxLB >A&amp;B</td>"
                      "<td class=boxLB  align=center>&lt;b&gt;펜&lt;/b&gt;</td><td class=boxLB >&nbsp;</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find(">1,234,567</td>"), std::string::npos);
  EXPECT_NE(html.find("<td  align=right>포함</td>"), std::string::npos);
  EXPECT_NE(html.find("<td class=boxLB  align=right>별도</td>"), std::string::npos);
  EXPECT_NE(html.find(">1,500</td>"), std::string::npos);
  EXPECT_NE(html.find("<td class=boxLB align=right>원/KRW(?)</td>"), std::string::npos);
  EXPECT_NE(html.find("<td class=boxLB align=right>USD</td>"), std::string::npos);
  EXPECT_EQ(html.find("재질"), std::string::npos);  // width 2 is not above the minimum 3
  // "끝" closes the first data line with its newline; the second line's one is lost.
  const size_t first = html.find("끝");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(html.find("끝", first + 1), std::string::npos);
  EXPECT_EQ(html.size() - html.rfind("</tr></table>"), std::string("</tr></table>").size());

  // Nothing shown: nothing but what was there.
  CString none(u"x");
  GfxReformatTextToHTML(u"a:?9\tb:1\n1\t2\n", nullptr, none, 3);
  EXPECT_EQ(U8(none), "x");
  GfxReformatTextToHTML(nullptr, nullptr, none, 3);
  EXPECT_EQ(U8(none), "x");
}

TEST(EdmCostHtml, CurrencyNames) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "USD"}, {2, "EURO"},      {3, "CNY"},    {4, "JPY"},
               {5, "HKD"}, {6, "원/KRW(?)"}, {7, "원/KRW"}, {0, "원/KRW(?)"}};
  for (const auto& c : cases) EXPECT_EQ(U8(GfxDocCurrencyName(c.code)), c.name) << c.code;
}

}  // namespace

namespace {

TEST(EdmCostHtml, PrintFormLayout) {
  // Width 3 is shown, 2 is not; 3 a decimal, 6 the tax cell without a blank,
  // 7 an integer, 8 the currency, 9 text.
  const std::u16string text =
      u"a:3\tb:2\tc:<3\td:>9\te:9\tf:9\tg:-9\th:9\ti:9\tj:9\n"
      u"x&y\thid\t\t1234.6\t5\t6\t1\t2000\t4\t<i>\n";
  CString out;
  GfxReformatTextToHTMLForPrintForm(text.c_str(), out);
  const std::string html = U8(out);
  EXPECT_EQ(html.find("hid"), std::string::npos) << html;
  EXPECT_NE(html.find("<td class=boxLB >x&amp;y</td><td class=boxLB >&nbsp;</td>"
                      "<td class=boxLB  align=right>1,235</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td align=center>포함</td><td class=boxLB >2,000</td><td class=boxLB>JPY</td>"
                      "<td class=boxLB >&lt;i&gt;</td></tr></table>"),
            std::string::npos)
      << html;
}

TEST(EdmPrintForm, PlaceholdersInOnePassWithEscaping) {
  const edm_html_placeholder_s table[] = {{u"$R-COM$", u"A&B <Ltd>", 0},
                                          {u"$TITLE$", u"$R-COM$ 휴가", 0},
                                          {u"$CODE$", u"", 0},
                                          {u"$DEST$", nullptr, 0},
                                          {u"$COST-DETAIL$", u"<table></table>", 1}};
  CString html(u"<p>$R-COM$|$TITLE$|$CODE$|$DEST$|$COST-DETAIL$|$NONE$|$R-COM$</p>");
  EXPECT_EQ(GfxReplaceHtmlPlaceholders(html, table, 5), 6);
  EXPECT_EQ(U8(html),
            "<p>A&amp;B &lt;Ltd&gt;|$R-COM$ 휴가|&nbsp;|&nbsp;|<table></table>|$NONE$|A&amp;B &lt;Ltd&gt;</p>");
  CString empty;
  EXPECT_EQ(GfxReplaceHtmlPlaceholders(empty, table, 5), 0);
  EXPECT_EQ(GfxReplaceHtmlPlaceholders(html, nullptr, 5), 0);
}

}  // namespace

namespace {

// The cost text of a detail reply (its tabs and line ends sent raw or as
// character references) through the cost list and back into the print
// table: the hidden column stays out.
TEST_F(EdmDocsTest, CostTextRoundTripWithAHiddenColumn) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><data err=\"0\"><error num=\"0\"/><items><item idx=\"8\"/></items>"
      "<cost-detail>";
  const std::string costLines[] = {
      "#표:&lt;10&#9;번호:?40&#9;날짜:-80&#10;"
      "&#9;7&#9;2026-02-03&#9;A&amp;B&#9;펜&#9;&#9;&#9;2&#9;600&#9;500&#9;1000&#9;0&#9;1&#9;0&#9;1&#9;메모&#10;",
      "#표:&lt;10\t번호:?40\t날짜:-80\n"
      "\t7\t2026-02-03\tA&amp;B\t펜\t\t\t2\t600\t500\t1000\t0\t1\t0\t1\t메모\n"};
  for (const std::string& sent : costLines) {
    SCOPED_TRACE(sent);
    api_.ClearRoutes();
    api_.AddRoute("erp/docs_list", Reply::Ok(head + sent + "</cost-detail></data>"));
    CString costText;
    edm_doc_detail_out_s out{};
    out.cost_detail = &costText;
    const std::string url = Url("erp/docs_list");
    ASSERT_EQ(GfxLoadEDMDocDetail(curl_, url.c_str(), &settings_, &login_, 8, &out, nullptr), 1);
    ASSERT_EQ(U8(costText),
              "#표:<10\t번호:?40\t날짜:-80\n\t7\t2026-02-03\tA&B\t펜\t\t\t2\t600\t500\t1000\t0\t1\t0\t1\t메모\n");

    CMyReportCtrl report;
    for (int i = 0; i < 16; ++i) {
      const std::u16string caption = u"col" + std::u16string(1, char16_t(u'A' + i));
      report.AddColumn(new CXTPReportColumn(i, caption.c_str(), 40));
    }
    int lines = 0;
    double total = 0, tax = 0, average = 0;
    ASSERT_NE(GfxFillCostDetailsToReport(&report, costText.GetString(), &lines, &total, &tax, &average), nullptr);
    EXPECT_EQ(lines, 1);
    report.Populate();
    CString written;
    GfxCalcCostSum(&report, &written, &total, &tax, &average);
    EXPECT_DOUBLE_EQ(total, 1000);

    CString html;
    GfxReformatTextToHTML(written.GetString(), nullptr, html, 3);
    const std::string h = U8(html);
    // Column 1 was hidden by the text's header: neither its caption nor its cells.
    EXPECT_EQ(h.find("colB"), std::string::npos) << h;
    EXPECT_NE(h.find("<col width=10 align=right><col width=80>"), std::string::npos) << h;
    EXPECT_NE(h.find("<td class=boxLB align=center>colA</td><td class=boxLB align=center>colC</td>"), std::string::npos)
        << h;
    EXPECT_NE(h.find("<td class=boxLB  align=center>2026-02-03</td><td class=boxLB >A&amp;B</td>"), std::string::npos)
        << h;
    EXPECT_NE(h.find(">1,000</td>"), std::string::npos) << h;
    EXPECT_NE(h.find("<td >포함</td>"), std::string::npos) << h;
  }
}

// Tabs, line ends and runs of blanks sent raw in the document texts and print
// forms (in CP949, in UTF-8 with a CDATA print form) reach the caller byte for
// byte; attributes and the other elements read as before.
TEST_F(EdmDocsTest, DocumentTextsKeepTheirTabsAndLineEnds) {
  const std::string cost = "#a:10\tb:20\r\n x\t 1  \n\t\t2\n";
  const std::string contents = "\n  첫 줄\t끝\r\n  둘째  줄  ";
  const std::string form = "<p>\t$CODE$</p>\r\n  <p>$TITLE$</p>\n";
  XmlNode informs{"informs", {}, "", {{"moneylog", {}, "돈\t1\n돈\t2", {}}, {"printform", {}, form, {}}}};
  const std::string cdata =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data err=\"0\">\n <error num=\"0\"/>\n <items total_cnt=\"1\">\n"
      "  <item idx=\"8\" title=\"a\t b\">" + contents + "</item>\n </items>\n"
      " <informs>\n  <moneylog>돈\t1\n돈\t2</moneylog>\n  <printform>\n   <![CDATA[" + form + "]]>\n  </printform>\n"
      " </informs>\n <cost-detail>" + cost + "</cost-detail>\n</data>\n";
  const Reply replies[] = {BusinessDetailReply({{"idx", "8"}, {"title", "a\t b"}}, contents)
                               .Extra(informs)
                               .Extra(XmlNode{"cost-detail", {}, cost, {}})
                               .ToReply(ReplyCharset::kCp949),
                           Reply::Ok(cdata)};
  const std::string url = Url("erp/docs_list");
  for (const Reply& reply : replies) {
    api_.ClearRoutes();
    api_.AddRoute("erp/docs_list", reply);
    CString title, text, moneylog, printform, costText;
    int idx = 0;
    edm_doc_detail_out_s out{};
    out.idx = &idx;
    out.title = &title;
    out.contents = &text;
    out.moneylog = &moneylog;
    out.printform = &printform;
    out.cost_detail = &costText;
    ASSERT_EQ(GfxLoadEDMDocDetail(curl_, url.c_str(), &settings_, &login_, 8, &out, nullptr), 1);
    EXPECT_EQ(idx, 8);
    EXPECT_EQ(U8(title), "a\t b");
    EXPECT_EQ(U8(text), contents);
    EXPECT_EQ(U8(moneylog), "돈\t1\n돈\t2");
    EXPECT_EQ(U8(printform), form);
    EXPECT_EQ(U8(costText), cost);
  }

  // The list: the first document's contents and the info's contents.
  api_.ClearRoutes();
  XmlNode item{"item", {{"idx", "8"}, {"type", "1"}, {"title", "t"}}, contents,
               {{"contents", {}, "본문\t1\n", {}}, {"content2", {}, " 2\t2 ", {}}}};
  BusinessListReply list;
  list.Error(0, "m").EmptyItems();
  XmlNode root = list.Node();
  for (XmlNode& child : root.children)
    if (child.name == "items") child.children.push_back(item);
  api_.AddRoute("erp/docs_list", Reply::Ok(EncodeReply(root, ReplyCharset::kCp949)));
  CString first;
  edm_doc_info_s info{};
  EXPECT_EQ(GfxLoadEDMDocList(curl_, url.c_str(), nullptr, &settings_, &login_, 8, 0, 0, 0, 0, 0, 0, nullptr,
                              nullptr, nullptr, 1, &first, &info, 0, 50),
            1);
  EXPECT_EQ(U8(first), contents);
  EXPECT_EQ(U8(info.contents), "본문\t1\n");
  EXPECT_EQ(U8(info.content2), " 2\t2 ");
  GfxEDMDocInfoClear(&info);
}

}  // namespace

namespace {

// A failed load leaves the map as it was, unless the keep flag emptied it.
TEST_F(EdmDocsTest, FailedFormLoadKeepsOrEmptiesTheMap) {
  api_.AddRoute("erp/doc_types", Reply::Status(404));
  const std::string url = Url("erp/doc_types");
  for (BYTE keep : {0, 1}) {
    doc_form_map_t forms;
    auto* held = static_cast<doc_form_data_s*>(std::calloc(1, sizeof(doc_form_data_s)));
    held->title = HeapText(u"held");
    forms.emplace(4, held);
    uint32_t first = 7;
    EXPECT_EQ(GfxLoadEDMDocTypeList(curl_, url.c_str(), nullptr, &settings_, &login_, &forms, 0, 0, 0, 0, 1, keep,
                                    nullptr, nullptr, &first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr),
              0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(forms.size(), keep ? 0u : 1u) << int(keep);
    GfxEDMDocFormListClear(&forms);
  }
}

}  // namespace
