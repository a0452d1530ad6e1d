// A 10,000-item money-list reply read into the money list of the cash book:
// rows, the group maps of each row (the book's own row hook), the footer rows
// and the populate; the same through the whole fetch from the web-API
// stand-in on 127.0.0.1; beside TinyXML alone parsing the same bytes.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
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
#include "webapi_standin.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::WebApiStandIn;
using korvath::testing::XmlAttrs;

// One constant sets the number of items written, the total the reply announces, the count handed
// to the fetch and the count the checks expect, so a change here keeps them in step.
constexpr int kItems = 10000;

// The fields repeat at different periods, so rows share users, types, categories and stores in
// changing combinations. Item 25 gets outlay-idx 70025, user 505 (500 + 25 % 20), income type 2 (1
// + 25 % 4), category 1 (25 % 12), store 25 and outlay 1025.5.
BusinessListReply MoneyListReply() {
  BusinessListReply reply;
  reply.Dashed().Total(kItems);
  for (int i = 0; i < kItems; ++i) {
    const std::string n = std::to_string(i);
    reply.Item({{"outlay-idx", std::to_string(70000 + i)},
                {"co", "9"},
                {"br", "2"},
                {"prj", "10"},
                {"uidx", std::to_string(500 + i % 20)},
                {"plan-date", "2024-03-05 10:20:30"},
                {"pay-date", "2024-03-06 11:00:00"},
                {"income-type", std::to_string(1 + i % 4)},
                {"cate-idx", std::to_string(i % 12)},
                {"title", "점심 식대 " + n},
                {"user-name", "김철수"},
                {"description", "팀 회식 " + n},
                {"outlay", std::to_string(1000 + i) + ".5"},
                {"outlay-sum", std::to_string(100000 + i)},
                {"remainder", "0"},
                {"comment", "메모"},
                {"store-idx", std::to_string(i % 50)},
                {"store-name", "한빛식당"},
                {"store-biznum", "123-45-67890"},
                {"store-tel", "02-555-0100"},
                {"pay-method-idx", "2"},
                {"pay-result", "ok"},
                {"real-outlay", std::to_string(1000 + i)},
                {"tax", "100.5"},
                {"tax-included", "1"},
                {"card-idx", "2"},
                {"card-name", "롯데카드"},
                {"card-num", "1234-5678-9012-3456"},
                {"card-key", "k" + n},
                {"card-owner", "김"},
                {"installment", "0"},
                {"favor", "0"},
                {"pay-type", "1"},
                {"noti-type", "0"}});
  }
  std::vector<XmlAttrs> range = {{{"name", "수입"}, {"type", "1"}, {"value", "123456.5"}},
                                 {{"name", "지출"}, {"type", "2"}, {"value", "65432.25"}}};
  reply.SumGroup(1, range);
  return reply;
}

// Both list benchmarks declare this before the book, so it is destroyed after it: the book keeps a
// plain pointer to the money list and must not outlive it.
struct ListWindow {
  ListWindow() {
    platform::ui::EnsureApplication();
    view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
    money.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 600}, &view, quordel::kMoneyListId);
    // Column indexes run from 0 to 34 inclusive, 35 columns in all. As usual with this toolkit,
    // the report control owns the columns it is given.
    for (int i = 0; i <= 34; ++i) money.AddColumn(new CXTPReportColumn(i, u"c", 40));
  }
  // The child list goes before its parent, the reverse of the order of creation.
  ~ListWindow() {
    money.DestroyWindow();
    view.DestroyWindow();
  }
  CWnd view;
  CMyReportCtrl money;
};

// The record count is tested with "at least", so records added beyond the items do not count as a
// failure, while a short read or a stored error does.
bool ReadWhole(quordel::CMoneyBook& book, CMyReportCtrl& money) {
  return money.GetRecords()->GetCount() >= kItems && book.m_nLastError == 0;
}

void BM_MoneyReplyToList(benchmark::State& state) {
  // Built once outside the timed loop, so composing the reply is not part of the measured time.
  const std::string body = MoneyListReply().Body();
  ListWindow w;
  quordel::CMoneyBook book;
  book.m_pMoneyReport = &w.money;
  int items = 0, total = 0;
  for (auto _ : state) {
    // Each pass starts from an emptied list and cleared totals; otherwise the rows and sums of the
    // pass before would still be there.
    w.money.ResetContent();
    book.ClearPageTotals();
    // The reader's return value goes into m_nLastError because ReadWhole tests that field after
    // the loop.
    book.m_nLastError =
        book.ReadMoneyListReply(body.data(), body.size(), nullptr, &book.m_sumGroups, &book.m_taxRates, &items, &total);
    book.BuildFooterRows(1, 1);
    w.money.Populate();
    benchmark::DoNotOptimize(items);
  }
  // Checked once, outside the timing, so it judges the state the last pass left behind.
  if (items != kItems || total != kItems || !ReadWhole(book, w.money))
    state.SkipWithError("the reply was not read whole");
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_MoneyReplyToList)->Unit(benchmark::kMillisecond);

void BM_MoneyFetchFromStandIn(benchmark::State& state) {
  WebApiStandIn api;
  if (!api.Start()) {
    state.SkipWithError("the web-API stand-in did not start");
    return;
  }
  api.AddRoute("erp/money_inout", MoneyListReply().ToReply());
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  const std::u16string base = platform::Utf8ToWide(api.base_url() + "/api");
  // calloc zero-fills one element more than the address needs. That matters because
  // u16string::copy writes no terminator: an address of 25 characters gets 26 elements, the last
  // staying 0.
  settings.web_api_url = static_cast<TCHAR*>(std::calloc(base.size() + 1, sizeof(TCHAR)));
  base.copy(settings.web_api_url, base.size());
  settings.server_script_type = 3;
  login_info_s login{};
  login.user_idx = 501;
  login.com_idx = 9;
  ListWindow w;
  quordel::CMoneyBook book;
  book.m_pBookSettings = &settings;
  book.m_pBookLogin = &login;
  book.m_pMoneyReport = &w.money;
  int items = 0;
  for (auto _ : state) {
    book.ClearPageTotals();
    // No result is taken from the call itself; the check after the loop goes by the item count and
    // the book's m_nLastError.
    book.FetchMoneyList(7, 1, 1, kItems, 1, u"", &book.m_sumGroups, &book.m_taxRates, &items, nullptr);
    book.BuildFooterRows(1, 1);
    benchmark::DoNotOptimize(items);
  }
  if (items != kItems || !ReadWhole(book, w.money)) state.SkipWithError("the reply was not read whole");
  GfxClearAppRunSettings(&settings, 0);
  api.Stop();
}
BENCHMARK(BM_MoneyFetchFromStandIn)->Unit(benchmark::kMillisecond);

// The document lives inside the loop, so building and freeing its tree are both timed. Parse takes
// no length and stops at the terminator, hence c_str().
void BM_TinyXmlAlone(benchmark::State& state) {
  const std::string body = MoneyListReply().Body();
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_TinyXmlAlone)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, which has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
