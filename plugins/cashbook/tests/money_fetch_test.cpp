// Exact amounts and the money-list fetch of the cash book against the web-API
// stand-in: the request form in its order, the reply read into money rows,
// summary groups and tax brackets, refused and broken replies, the busy flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "business_records.h"
#include "business_replies.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::ReplyCharset;
using korvath::testing::XmlAttrs;
using korvath::testing::XmlNode;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Passes the length along with the pointer, so a NUL inside the cell text would show up in a
// comparison instead of cutting the string short.
std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }

// Runs one table through both the narrow and the wide parser. The accepted texts pin the rounding
// (half a thousandth goes away from zero) and the commas, which must split the whole part into
// proper groups of three: "1,500" passes, while "1,50" and "1500,000" are refused. Blanks may
// surround the number but not part the sign from the digits.
TEST(MoneyFetchMilliTest, ParsesAmountsExactly) {
  struct Case {
    const char* text;
    bool ok;
    // Expected value in thousandths. It is compared only when ok is true; the zeros in the refused
    // cases are fillers.
    int64_t milli;
  } cases[] = {
      {"1,500", true, 1500000},
      {"-12.5", true, -12500},
      {"0.0005", true, 1},
      {"0.00049", true, 0},
      {"-0.0005", true, -1},
      {"2.9995", true, 2000 + 1000},
      {"+7", true, 7000},
      {" 12 ", true, 12000},
      {"1,234,567.891", true, 1234567891},
      {".5", true, 500},
      {"12.", true, 12000},
      {"9223372036854775.807", true, kMax},
      {"-9223372036854775.808", true, kMin},
      {"9223372036854775.808", false, 0},
      {"9223372036854775.8075", false, 0},  // rounds past the range
      {"-9223372036854775.8085", false, 0},
      {"99999999999999999999", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"1,50", false, 0},
      {"1500,000", false, 0},
      {",500", false, 0},
      {"1,", false, 0},
      {"1,,500", false, 0},
      {"12a", false, 0},
      {"1.2.3", false, 0},
      {"- 5", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // 42 is the result of no case in the table, so finding it afterwards proves that the parser
    // did not write to its output.
    int64_t a = 42, w = 42;
    EXPECT_EQ(quordel::ParseMilliA(c.text, &a), c.ok) << c.text;
    EXPECT_EQ(quordel::ParseMilli(platform::Utf8ToWide(c.text), &w), c.ok) << c.text;
    EXPECT_EQ(a, c.ok ? c.milli : 42) << c.text;  // untouched on failure
    EXPECT_EQ(w, a) << c.text;
  }
  // Full-width digits are no amount.
  int64_t v = 0;
  EXPECT_FALSE(quordel::ParseMilli(u"１２", &v));
  // A null output makes the call fail even though the text itself is a valid amount.
  EXPECT_FALSE(quordel::ParseMilliA("5", nullptr));
}

// Checks the way back from thousandths to text, then the conversion from double. Each text is
// parsed again, so writer and parser have to agree at both ends of the range as well.
TEST(MoneyFetchMilliTest, WritesAndRoundsAmounts) {
  // The text is the shortest exact form: no grouping commas, no trailing zeros and no bare point,
  // so -120 becomes "-0.12" and 1500000 becomes "1500". The lowest value is listed because its
  // magnitude does not fit in int64_t, so it cannot simply be negated before its digits are
  // written.
  const std::pair<int64_t, const char*> texts[] = {
      {1500000, "1500"},
      {-12500, "-12.5"},
      {1, "0.001"},
      {-120, "-0.12"},
      {0, "0"},
      {kMin, "-9223372036854775.808"},
      {kMax, "9223372036854775.807"},
  };
  for (const auto& [milli, text] : texts) {
    EXPECT_EQ(quordel::MilliToText(milli), text);
    int64_t back = 0;
    ASSERT_TRUE(quordel::ParseMilliA(quordel::MilliToText(milli), &back)) << text;
    EXPECT_EQ(back, milli);
  }
  // 12.3456 is 12345.6 thousandths and rounds up to 12346; -0.0004 is -0.4 thousandths and rounds
  // to 0.
  EXPECT_EQ(quordel::DoubleToMilli(12.3456), 12346);
  EXPECT_EQ(quordel::DoubleToMilli(-1.5), -1500);
  EXPECT_EQ(quordel::DoubleToMilli(-0.0004), 0);
  // Doubles with no int64_t counterpart need their own handling, as a plain cast of them is
  // undefined: NaN gives 0, and values beyond the range stop at the nearer limit.
  EXPECT_EQ(quordel::DoubleToMilli(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(quordel::DoubleToMilli(1e300), kMax);
  EXPECT_EQ(quordel::DoubleToMilli(-1e300), kMin);
}

// The fetch with its hooks recorded; a row hook that may try a second fetch.
class RecordingBook : public quordel::CMoneyBook {
 public:
  // Counts the fetches that really start. The tests use it to tell a fetch that was sent from a
  // call that only emptied the list.
  void OnBeforeMoneyFetch() override { ++before; }
  // Called while the outer fetch is still reading its reply, which makes it the place to try a
  // nested fetch. With two rows the attempt is made twice, and the fields keep the result of the
  // last one.
  int OnMoneyRowParsed(int nth, CMoneyRptCtlRecord* record) override {
    nths.push_back(nth);
    rows.push_back(record);
    if (reenter) {
      // Starting at -1 makes the sum -2 unless the refused call sets its two counters, which
      // should bring it to 0.
      int items = -1, total = -1;
      nested = FetchMoneyList(1, 1, 1, 10, 1, nullptr, nullptr, nullptr, &items, &total);
      nestedCounts = items + total;
    }
    return 0;
  }
  void OnMoneyEmptyRow(CMoneyRptCtlRecord* record) override { empty.push_back(record); }

  int before = 0;
  std::vector<int> nths;
  // Pointers kept for comparing and reading; this class never deletes the records. The vector is
  // not cleared between fetches, so a test that fetches repeatedly and checks it has to clear it
  // first.
  std::vector<CMoneyRptCtlRecord*> rows;
  std::vector<CMoneyRptCtlRecord*> empty;
  bool reenter = false;
  // Starts as a non-null marker that must not be dereferenced. A later nullptr therefore proves
  // that the nested call was made and returned null, not that it never ran.
  CXTPReportRecord* nested = reinterpret_cast<CXTPReportRecord*>(1);
  int nestedCounts = -1;
};

class MoneyFetchTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    // The base class goes first because the server address is read from api_ further down. The
    // application object has to exist before the windows, and the view before the list that is its
    // child.
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    ASSERT_TRUE(view_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr));
    ASSERT_TRUE(money_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 400}, &view_, quordel::kMoneyListId));
    // Creates columns 0 to 34, 35 in all, before any fetch puts records into the control.
    for (int i = 0; i <= 34; ++i) money_.AddColumn(new CXTPReportColumn(i, u"c", 40));
    // Brings the structure to a known state before single fields are filled in; TearDown clears it
    // again with the same call.
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.level = 5;
    // The book is wired by plain pointers, so a test can change settings_ or login_ afterwards and
    // the next fetch sees the change.
    book_.m_pBookSettings = &settings_;
    book_.m_pBookLogin = &login_;
    book_.m_pMoneyReport = &money_;
  }
  // Releases the groups and brackets that the last fetch or Stale left behind, then takes the
  // windows down child first. The base class is torn down last, mirroring SetUp.
  void TearDown() override {
    GfxFreeSummaryDataGroupMap(&sums_);
    GfxFreeTaxRateList(&taxes_);
    money_.DestroyWindow();
    view_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  // The client fetch of the view: 100 rows of page 1 with the empty row.
  CXTPReportRecord* Fetch(int* items = nullptr, int* total = nullptr) {
    // 77 is the group sent as grp0, and the 1 after it asks for a real query; with 0 there nothing
    // is sent. Both counters may be null.
    return book_.FetchMoneyList(77, 1, 1, 100, 1, u"", &sums_, &taxes_, items, total);
  }
  // A stale group and bracket, as a previous fetch leaves them.
  void Stale() {
    // Key 9 appears in no test reply, so a group 9 found after a fetch can only be this one. The
    // assignment does not free an earlier group 9, so call this only when the map has none. The
    // fetch or TearDown has to free what is allocated here.
    sums_[9] = new std::vector<summary_data_s*>{new summary_data_s{}};
    taxes_.push_back(new tax_rate_s{});
  }
  // Expects the list as a failed fetch leaves it. Clear book_.rows before that fetch, or rows
  // recorded earlier fail the check. The ASSERT leaves only this helper, not the calling test, and
  // keeps GetAt(0) off an empty list.
  void ExpectOnlyEmptyRow() {
    ASSERT_EQ(money_.GetRecords()->GetCount(), 1);
    EXPECT_EQ(money_.GetRecords()->GetAt(0), book_.m_pMoneyEmptyRow);
    EXPECT_TRUE(book_.rows.empty());
    EXPECT_TRUE(sums_.empty());
    EXPECT_TRUE(taxes_.empty());
  }

  CWnd view_;
  CMyReportCtrl money_;
  app_run_setting_s settings_{};
  login_info_s login_{};
  RecordingBook book_;
  summary_data_group_map_t sums_;
  tax_rate_list_t taxes_;
};

// Fixes the whole form after the login fields: names, values and order. The filter values mostly
// differ from one another, so a swapped pair shows up.
TEST_F(MoneyFetchTest, FormCarriesTheFieldsInOrder) {
  api_.AddRoute("erp/money_inout", BusinessListReply().Dashed().EmptyItems().ToReply());
  // Traceable in the form below: 3, 4 and 5 arrive as ct, grd and tp, 2024 and 7 as the closing
  // year and month, and 11 to 15 as co2 to dept2.
  book_.m_filter = {3, 4, 5, 2024, 7, 11, 12, 13, 14, 15, 6};
  book_.m_nSelType = 2;
  // The third member of SYSTEMTIME is the day of the week, so this is 5 March, 10:20:30. Only the
  // day counts for the form: the start is sent as 00:00:00 of its day and the end as 23:59:59,
  // whatever time the pickers hold.
  const SYSTEMTIME start{2024, 3, 0, 5, 10, 20, 30, 400};
  const SYSTEMTIME end{2024, 3, 0, 31, 8, 0, 0, 0};
  book_.m_pStart = &start;
  book_.m_pEnd = &end;
  int items = -1, total = -1;
  EXPECT_EQ(book_.FetchMoneyList(77, 1, 1, 10, 2, u"카드 a&b", &sums_, &taxes_, &items, &total), nullptr);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/erp/money_inout.php");
  ASSERT_FALSE(r.parts.empty());
  EXPECT_EQ(r.parts[0].name, "co");  // the login fields come first
  EXPECT_EQ(r.Field("uidx").value_or(""), "501");
  // These fields must be missing altogether; a field sent empty would fail here too.
  EXPECT_EQ(r.Part("ctr"), nullptr);
  EXPECT_EQ(r.Part("corp"), nullptr);
  EXPECT_EQ(r.Part("ct2"), nullptr);
  // Skips the login fields, however many there are. If cnt is missing, the index ends at the part
  // count and the size check below fails instead of reading past the end.
  size_t at = 0;
  while (at < r.parts.size() && r.parts[at].name != "cnt") ++at;
  // A list of pairs and not a map, because order matters and year occurs twice: first as "0", then
  // near the end with the year of the filter.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"cnt", "10"},
      {"page", "2"},
      {"it", "0"},
      {"ct", "3"},
      {"tp", "5"},
      {"grd", "4"},
      {"cx", "0"},
      {"px", "0"},
      {"gx", "0"},
      {"pkg", "0"},
      {"tid", "0"},
      {"st", "0"},
      {"year", "0"},
      {"q", "카드 a&b"},
      {"rsp", "xml"},
      {"fmt", "xml"},
      {"start", "2024-03-05 00:00:00"},
      {"end", "2024-03-31 23:59:59"},
      {"grp0", "77"},
      {"ct0", "3"},
      {"tp0", "0"},
      {"prj0", "2"},
      {"ptp0", "10"},
      {"co2", "11"},
      {"br2", "12"},
      {"div2", "13"},
      {"team2", "14"},
      {"dept2", "15"},
      {"all", "1"},
      {"year", "2024"},
      {"month", "7"},
  };
  // Has to be an ASSERT, since the loop indexes the parts by the expected count.
  ASSERT_EQ(r.parts.size() - at, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.parts[at + i].name, expected[i].first) << i;
    EXPECT_EQ(r.parts[at + i].content, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(items, 0);
  EXPECT_EQ(book_.m_nLastError, 0);
  EXPECT_EQ(book_.before, 1);
}

// A date field is left out, not sent empty, when its pointer is null or its date is impossible,
// such as month 13. The first case also shows that start can go without end.
TEST_F(MoneyFetchTest, DatesAreSentOnlyWhenThePickersHoldOne) {
  api_.AddRoute("erp/money_inout", BusinessListReply().Dashed().EmptyItems().ToReply());
  const SYSTEMTIME start{2024, 1, 0, 2, 0, 0, 0, 0};
  const SYSTEMTIME invalid{1900, 13, 0, 1, 0, 0, 0, 0};
  struct Case {
    const SYSTEMTIME* start;
    const SYSTEMTIME* end;
    bool hasStart, hasEnd;
  } cases[] = {{&start, nullptr, true, false}, {nullptr, nullptr, false, false}, {&invalid, &invalid, false, false}};
  for (const Case& c : cases) {
    // Forgets the earlier requests, so that LastRequest cannot return the one from the previous
    // case.
    api_.ClearRequests();
    book_.m_pStart = c.start;
    book_.m_pEnd = c.end;
    Fetch();
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.Part("start") != nullptr, c.hasStart);
    EXPECT_EQ(r.Part("end") != nullptr, c.hasEnd);
    if (c.hasStart) {
      EXPECT_EQ(r.Field("start").value_or(""), "2024-01-02 00:00:00");
    }
  }
}

// Follows one full reply into the records, the summary groups and the tax brackets. The first item
// fills nearly every field, the second holds values that do not fit their fields, and the stale
// data put in beforehand has to be replaced, not added to.
TEST_F(MoneyFetchTest, ReplyFillsRowsGroupsAndBrackets) {
  XmlNode taxes{"tax-rates", {}, {}, {}};
  taxes.Child(XmlNode{"tax-rate",
                      {{"title", "기본"},
                       {"idx", "4"},
                       {"country-idx", "82"},
                       {"corp-type", "2"},
                       {"rate", "0.15"},
                       {"is-rate", "1"},
                       {"lower", "1000"},
                       {"upper", "5000.5"},
                       {"base-tax", "60"}},
                      {},
                      {}});
  // A bracket with nothing but a title still counts as one.
  taxes.Child(XmlNode{"tax-rate", {{"title", "둘째"}}, {}, {}});
  const XmlAttrs first = {{"outlay-idx", "31"},
                          {"co", "9"},
                          {"br", "2"},
                          {"prj", "4"},
                          {"uidx", "501"},
                          {"pay-date", "2024-03-05 10:20:30"},
                          {"income-type", "2"},
                          {"cate-idx", "7"},
                          {"title", "점심 식대"},
                          {"user-name", "김철수"},
                          {"description", "팀 회식"},
                          {"outlay", "-1,234.5"},
                          {"outlay-sum", "5000000000"},
                          {"remainder", "10.25"},
                          {"comment", "c"},
                          {"store-idx", "66"},
                          {"store-name", "한빛식당"},
                          {"store-biznum", "123-45-67890"},
                          {"store-tel", "02-555-0100"},
                          {"pay-method-idx", "3"},
                          {"pay-result", "ok"},
                          {"real-outlay", "1234.5"},
                          {"tax", "123.45"},
                          {"tax-included", "1"},
                          {"card-idx", "2"},
                          {"card-name", "롯데카드"},
                          {"card-num", "1234-5678"},
                          {"card-key", "k9"},
                          {"card-owner", "김"},
                          {"installment", "3"},
                          {"favor", "1"},
                          {"pay-type", "1"},
                          {"noti-type", "1"}};
  api_.AddRoute("erp/money_inout", BusinessListReply()
                                       .Dashed()
                                       .Total(25)
                                       .Item(first)
                                       .Item({{"outlay-idx", "32"},
                                              {"outlay", "0.0005"},
                                              {"outlay-sum", "-5"},
                                              {"income-type", "-1"},
                                              {"uidx", "99999999999"}})
                                       .SumGroup(1, {{{"name", "수입"},
                                                      {"idx", "1"},
                                                      {"big", "2024"},
                                                      {"mid", "3"},
                                                      {"type", "1"},
                                                      {"cate", "7"},
                                                      {"value", "1500.5"},
                                                      {"value2", "2"},
                                                      {"value3", "3"}},
                                                     {{"name", "지출"}, {"type", "2"}}})
                                       .SumGroup(3, {})
                                       .SumGroup(1, {{{"name", "repeated"}}})
                                       .Extra(taxes)
                                       .ToReply());
  Stale();
  int items = -1, total = -1;
  EXPECT_EQ(Fetch(&items, &total), nullptr);
  EXPECT_EQ(items, 2);
  // The total is the number the server states, not the number of rows in this reply, which is 2.
  EXPECT_EQ(total, 25);
  EXPECT_EQ(book_.m_nLastError, 0);
  ASSERT_EQ(book_.rows.size(), 2u);
  EXPECT_EQ(book_.nths, (std::vector<int>{0, 1}));
  // Two rows and the empty row, in that order, at the top level.
  ASSERT_EQ(money_.GetRecords()->GetCount(), 3);
  EXPECT_EQ(money_.GetRecords()->GetAt(0), book_.rows[0]);
  EXPECT_EQ(money_.GetRecords()->GetAt(2), book_.m_pMoneyEmptyRow);
  ASSERT_EQ(book_.empty.size(), 1u);
  EXPECT_EQ(book_.empty[0], book_.m_pMoneyEmptyRow);
  // Records show up as rows only once the control is populated, so this count tells that the fetch
  // did that as well.
  EXPECT_EQ(money_.GetRows()->GetCount(), 3);  // populated

  CMoneyRptCtlRecord* r = book_.rows[0];
  EXPECT_EQ(r->GetOutlayIdx(), 31);
  EXPECT_EQ(r->GetComIdx(), 9);
  EXPECT_EQ(r->GetBranchIdx(), 2);
  EXPECT_EQ(r->GetProjectIdx(), 4);
  EXPECT_EQ(r->GetUserIdx(), 501);
  // Filled with ones so that the zeros checked below must come from the getter. The members are
  // unsigned, so a sum of 0 means that each one added is 0.
  SYSTEMTIME plan{1, 1, 1, 1, 1, 1, 1, 1}, pay{};
  r->GetPlanDate(plan);
  r->GetPayDate(pay);
  EXPECT_EQ(plan.wYear + plan.wMonth + plan.wDay + plan.wHour, 0);  // absent: all zero
  EXPECT_EQ(pay.wYear, 2024);
  EXPECT_EQ(pay.wDay, 5);
  EXPECT_EQ(pay.wMinute, 20);
  EXPECT_EQ(r->GetIncomeType(), 2u);
  EXPECT_EQ(r->GetCateIdx(), 7u);
  EXPECT_EQ(Narrow(r->GetTitle()), "점심 식대");
  EXPECT_EQ(Narrow(r->GetUserNameW()), "김철수");
  EXPECT_EQ(Narrow(r->GetDescription()), "팀 회식");
  EXPECT_EQ(r->GetOutlayMilli(), -1234500);  // negative stays negative, exactly
  EXPECT_DOUBLE_EQ(r->GetOutlay(), -1234.5);
  // Five thousand million does not fit in 32 bits, so this would catch a narrower type on the way.
  EXPECT_EQ(r->GetOutlaySum(), 5000000000ull);
  EXPECT_DOUBLE_EQ(r->GetRemainder(), 10.25);
  EXPECT_EQ(Narrow(r->GetComment()), "c");
  EXPECT_EQ(r->GetStoreIdx(), 66);
  EXPECT_EQ(Narrow(r->GetStoreName()), "한빛식당");
  EXPECT_EQ(Narrow(r->GetStoreBiznum()), "123-45-67890");
  EXPECT_EQ(Narrow(r->GetStoreTel()), "02-555-0100");
  EXPECT_EQ(r->GetPayMethodIdx(), 3u);
  EXPECT_EQ(Narrow(r->GetPayResult()), "ok");
  EXPECT_DOUBLE_EQ(r->GetRealOutlay(), 1234.5);
  EXPECT_DOUBLE_EQ(r->GetTax(), 123.45);
  EXPECT_EQ(r->GetTaxIncluded(), 1);
  EXPECT_EQ(r->GetCardIdx(), 2u);
  EXPECT_EQ(Narrow(r->GetCardName()), "롯데카드");
  EXPECT_EQ(Narrow(r->GetCardNum()), "1234-5678");
  EXPECT_EQ(Narrow(r->GetCardKey()), "k9");
  EXPECT_EQ(Narrow(r->GetCardOwner()), "김");
  EXPECT_EQ(r->GetInstallment(), 3u);
  EXPECT_EQ(r->GetIsFavor(), 1);
  EXPECT_EQ(r->GetPayType(), 1);
  EXPECT_EQ(r->GetNotiType(), 1);
  // Filling a record from a reply must not mark it as edited by the user.
  EXPECT_FALSE(r->IsModified());

  CMoneyRptCtlRecord* second = book_.rows[1];
  EXPECT_EQ(second->GetOutlayMilli(), 1);  // half a thousandth rounds away from zero
  EXPECT_EQ(second->GetOutlaySum(), 0u);   // a negative sum does not wrap round
  EXPECT_EQ(second->GetIncomeType(), 0u);  // nor does a negative choice
  EXPECT_EQ(second->GetUserIdx(), 0);      // out of range
  EXPECT_EQ(Narrow(second->GetTitle()), "");

  // Group 1 keeps its first list, group 3 has an empty one; the stale group is gone.
  ASSERT_EQ(sums_.size(), 2u);
  // The count is checked before sums_[1] is read, as operator[] would insert a null pointer for a
  // missing group and the next line would follow it. Group 3 is guarded the same way below.
  ASSERT_EQ(sums_.count(1), 1u);
  ASSERT_EQ(sums_[1]->size(), 2u);
  const summary_data_s* s = (*sums_[1])[0];
  EXPECT_EQ(platform::WideToUtf8(s->name), "수입");
  EXPECT_EQ(s->idx, 1u);
  EXPECT_EQ(s->big, 2024);
  EXPECT_EQ(s->mid, 3);
  EXPECT_EQ(s->type, 1);
  EXPECT_EQ(s->cate, 7);
  EXPECT_DOUBLE_EQ(s->value, 1500.5);
  EXPECT_DOUBLE_EQ(s->value2, 2);
  EXPECT_DOUBLE_EQ(s->value3, 3);
  EXPECT_EQ((*sums_[1])[1]->type, 2);
  ASSERT_EQ(sums_.count(3), 1u);
  EXPECT_TRUE(sums_[3]->empty());

  ASSERT_EQ(taxes_.size(), 2u);
  const tax_rate_s* t = taxes_[0];
  EXPECT_EQ(platform::WideToUtf8(t->title), "기본");
  EXPECT_EQ(t->idx, 4u);
  EXPECT_EQ(t->country_idx, 82);
  EXPECT_EQ(t->corp_type, 2);
  EXPECT_DOUBLE_EQ(t->rate, 0.15);
  EXPECT_EQ(t->is_rate, 1);
  EXPECT_DOUBLE_EQ(t->lower, 1000);
  EXPECT_DOUBLE_EQ(t->upper, 5000.5);
  EXPECT_DOUBLE_EQ(t->base_tax, 60);
}

// With this list option the fetch returns a parent record, and the rows and the empty row become
// its children instead of top-level records. The reply is sent in CP949 to cover the other
// character set too.
TEST_F(MoneyFetchTest, GroupParentRowHoldsTheRows) {
  api_.AddRoute("erp/money_inout", BusinessListReply()
                                       .Dashed()
                                       .Total(1)
                                       .Item({{"outlay-idx", "5"}, {"title", "한빛"}})
                                       .ToReply(ReplyCharset::kCp949));
  book_.m_nListOption = 3;
  CXTPReportRecord* parent = Fetch();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(money_.GetRecords()->GetCount(), 1);
  EXPECT_EQ(money_.GetRecords()->GetAt(0), parent);
  EXPECT_TRUE(parent->IsExpanded());
  ASSERT_EQ(parent->GetChilds()->GetCount(), 2);
  EXPECT_EQ(parent->GetChilds()->GetAt(0), book_.rows.at(0));
  EXPECT_EQ(parent->GetChilds()->GetAt(1), book_.m_pMoneyEmptyRow);
  EXPECT_EQ(Narrow(book_.rows[0]->GetTitle()), "한빛");  // CP949 read as the ANSI code page
  // Without a query the list is only emptied (the empty row still comes) and nothing is sent.
  api_.ClearRequests();
  // The counter from the first fetch is kept, so that the check below shows the hook stays silent
  // when no query is asked for.
  const int before = book_.before;
  EXPECT_EQ(book_.FetchMoneyList(77, 0, 1, 100, 1, u"", &sums_, &taxes_, nullptr, nullptr), nullptr);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(book_.before, before);
  // The parent from the first fetch is gone and no new one is made, although the list option is
  // still 3: the empty row stands at the top level.
  ASSERT_EQ(money_.GetRecords()->GetCount(), 1);
  EXPECT_EQ(money_.GetRecords()->GetAt(0), book_.m_pMoneyEmptyRow);
}

// Each reply here fails in a different way, and the outcome must be the same: zero counts, no
// groups or brackets, and only the empty row. Just the error code differs: the server's own number
// or the 404 where there is one, otherwise -1.
TEST_F(MoneyFetchTest, RefusedAndBrokenRepliesLeaveOnlyTheEmptyRow) {
  // Holds a row and a total of 3, so a reader that ignored the error would give itself away
  // through a row or a nonzero count.
  const std::string item = "<items total-cnt=\"3\"><item outlay-idx=\"1\"/></items>";
  struct Case {
    const char* name;
    Reply reply;
    int error;
  } cases[] = {
      {"error num replaces err", Reply::Ok("<data err=\"0\"><error num=\"3\"/>" + item + "</data>"), 3},
      {"err without error", Reply::Ok("<data err=\"7\">" + item + "</data>"), 7},
      {"404", Reply::Status(404, "<data err=\"0\">" + item + "</data>"), 404},
      {"404 without body", Reply::Status(404), 404},
      {"500", Reply::Status(500, "<data err=\"0\">" + item + "</data>"), -1},
      {"malformed", Reply::Ok("<data err=\"0\"><items><item outlay-idx=\"1\"></data>"), -1},
      {"no data root", Reply::Ok("<list err=\"0\">" + item + "</list>"), -1},
      {"not XML", Reply::Ok("\xff\xfe garbage"), -1},
      {"nested too deep", Reply::Ok([] {
         // Ten thousand open elements test the nesting limit; a parser that recursed without one
         // could run out of stack here.
         std::string s = "<data err=\"0\">";
         for (int i = 0; i < 10000; ++i) s += "<items>";
         return s;
       }()),
       -1},
      {"doctype", Reply::Ok("<!DOCTYPE data [<!ENTITY x \"y\">]><data err=\"0\">" + item + "</data>"), -1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous route so that the request is answered by the reply of this case.
    api_.ClearRoutes();
    api_.AddRoute("erp/money_inout", c.reply);
    book_.rows.clear();
    Stale();
    int items = -1, total = -1;
    Fetch(&items, &total);
    EXPECT_EQ(book_.m_nLastError, c.error);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(total, 0);
    ExpectOnlyEmptyRow();
  }
  // A transfer that never reaches a server.
  GfxClearAppRunSettings(&settings_, 0);
  // Nothing is expected to listen on this local port, so the connection fails and no HTTP status
  // exists to report; the error is then -1.
  settings_.web_api_url = korvath::testing::HeapText(u"http://127.0.0.1:1/api");
  Stale();
  book_.rows.clear();
  Fetch();
  EXPECT_EQ(book_.m_nLastError, -1);
  ExpectOnlyEmptyRow();
}

// Calls the reader directly, without a request. The null parent, groups and brackets show that
// these outputs are optional.
TEST_F(MoneyFetchTest, ReplyReadingSurvivesHugeAndStrangeInput) {
  // A title of two million characters comes whole (the cell has no limit);
  // a reply with a NUL stops there.
  const std::string huge(2000000, 'x');
  // The 500 nines overflow an amount. That costs only the one field, which stays 0, while the row
  // and its title are kept.
  const std::string body = "<data err=\"0\"><items total-cnt=\"1\"><item title=\"" + huge + "\" outlay=\"" +
                           std::string(500, '9') + "\"/></items></data>";
  int items = 0, total = 0;
  EXPECT_EQ(book_.ReadMoneyListReply(body.data(), body.size(), nullptr, nullptr, nullptr, &items, &total), 0);
  ASSERT_EQ(items, 1);
  EXPECT_EQ(book_.rows.at(0)->GetTitle().GetLength(), 2000000);
  EXPECT_EQ(book_.rows[0]->GetOutlayMilli(), 0);  // out of range: no amount
  // The length has to be given, because a string built from the bare literal would end at the NUL,
  // after the first 28 characters.
  const std::string cut("<data err=\"0\"><items><item/>\0<item/></items></data>", 50);
  EXPECT_EQ(book_.ReadMoneyListReply(cut.data(), cut.size(), nullptr, nullptr, nullptr, &items, &total), -1);
  // A null body is refused even when a nonzero size comes with it.
  EXPECT_EQ(book_.ReadMoneyListReply(nullptr, 10, nullptr, nullptr, nullptr, &items, &total), -1);
  EXPECT_EQ(items, 0);
}

// Covers both ways to meet a busy book: a nested call from the row hook and a flag set from
// outside. In either case the second call returns null, zeroes its counters, sends nothing and
// leaves the list alone.
TEST_F(MoneyFetchTest, BusyFlagKeepsASecondFetchOut) {
  api_.AddRoute(
      "erp/money_inout",
      BusinessListReply().Dashed().Total(2).Item({{"outlay-idx", "1"}}).Item({{"outlay-idx", "2"}}).ToReply());
  // A fetch asked for from inside a running one changes nothing.
  book_.reenter = true;
  int items = 0;
  Fetch(&items);
  EXPECT_EQ(items, 2);
  EXPECT_EQ(book_.nested, nullptr);
  EXPECT_EQ(book_.nestedCounts, 0);
  // The hook tried a nested fetch for each of the two rows, yet only the outer request reached the
  // server.
  EXPECT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(money_.GetRecords()->GetCount(), 3);
  EXPECT_FALSE(book_.m_bFetchBusy);
  // Nor does one while the flag is set from elsewhere.
  book_.reenter = false;
  book_.m_bFetchBusy = TRUE;
  int total = -1;
  items = -1;
  EXPECT_EQ(Fetch(&items, &total), nullptr);
  EXPECT_EQ(items + total, 0);
  EXPECT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(money_.GetRecords()->GetCount(), 3);
  // The refused call must not clear a flag it did not set, or it would open the book while the
  // real holder is still at work.
  EXPECT_TRUE(book_.m_bFetchBusy);
  book_.m_bFetchBusy = FALSE;
}

}  // namespace
