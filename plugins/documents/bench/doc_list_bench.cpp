// A 1,000-row document-list reply (with its month sum group) fetched by the
// approval view's list fetch from the web-API stand-in on 127.0.0.1, totalled per document
// type and drawn into the five money charts; beside TinyXML alone parsing the
// same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "business_money.h"
#include "business_replies.h"
#include "business_records.h"
#include "doc_charts.h"
#include "doc_fetch.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::WebApiStandIn;
using korvath::testing::XmlAttrs;

constexpr int kRows = 1000;

BusinessListReply DocListReply() {
  BusinessListReply reply;
  reply.Total(kRows);
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    reply.Item({{"idx", std::to_string(5000 + i)},
                {"co", "9"},
                {"code", "DOC-" + n},
                {"doc_cate", std::to_string(i % 4)},
                {"doc_type", std::to_string(1 + i % 6)},
                {"title", "지출 결의서 " + n},
                {"reporter_idx", std::to_string(500 + i % 20)},
                {"reporter", "김철수"},
                {"reg_date", "2024-03-05 10:20:30"},
                {"start_date", "2024-03-05"},
                {"end_date", "2024-03-06"},
                {"cost_total", std::to_string(4294967296ull + 1000ull * i)},
                {"report_state", "1"},
                {"approve_state", "2"},
                {"review_state", "0"},
                {"approval_line_idx", "3"},
                {"approval_line", "김>이>박"},
                {"finished", "0"},
                {"next_approver", "이영희"},
                {"approve_cnt", "1"},
                {"agree_state", "0"},
                {"last_approver", "김철수"},
                {"on_receipt", "0"}},
               "본문 " + n);
  }
  std::vector<XmlAttrs> months;
  for (int m = 1; m <= 12; ++m)
    for (int type = 1; type <= 2; ++type)
      months.push_back({{"idx", std::to_string(m * 2 + type)},
                        {"big", "2024"},
                        {"mid", std::to_string(m)},
                        {"type", std::to_string(type)},
                        {"value", std::to_string(100000 * m + type)}});
  reply.SumGroup(static_cast<int>(hestral::kMonthSumGroup), months);
  return reply;
}

// The list fetch of the approval view with its chart hooks: each parsed row
// totalled, the five charts refilled and drawn at the end.
class BenchFetch : public hestral::CDocListFetch {
 public:
  void OnDocRowParsed(int, CDocsRptCtlRecord* record) override {
    hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, record, m_pTotalsByDocType);
  }
  void OnChartsRefresh() override {
    hestral::RefillMoneyCharts(charts, m_pSumGroups, m_pTotalsByDocType, m_pTotalsByCate, m_pTotalsByStore,
                               m_pTotalsByUser);
    for (size_t i = 0; i < std::size(hestral::kMoneyCharts); ++i) charts.At(i)->RedrawControl();
  }
  hestral::MoneyChartControls charts{};
};

void BM_DocListFetchTotalsAndCharts(benchmark::State& state) {
  platform::ui::EnsureApplication();
  WebApiStandIn api;
  if (!api.Start()) {
    state.SkipWithError("the web-API stand-in did not start");
    return;
  }
  api.AddRoute("erp/docs_list", DocListReply().ToReply());
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  const std::u16string base = platform::Utf8ToWide(api.base_url() + "/api");
  settings.web_api_url = static_cast<TCHAR*>(std::calloc(base.size() + 1, sizeof(TCHAR)));
  base.copy(settings.web_api_url, base.size());
  settings.server_script_type = 3;
  login_info_s login{};
  login.user_idx = 501;
  login.com_idx = 9;
  login.level = 5;

  CWnd view;
  CXTPTabControl tab;
  CMyReportCtrl report;
  CXTPChartControl month, inout, category, store, user;
  view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
  tab.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 600}, &view, 2022);
  const hestral::MoneyChartControls charts{&month, &inout, &category, &store, &user};
  hestral::CreateMoneyCharts(&tab, &view, RECT{0, 0, 800, 580}, charts,
                             hestral::MakeMoneyChartTexts([](const char16_t*, const char16_t* english,
                                                             const char16_t*) { return std::u16string(english); }));
  BenchFetch fetch;
  fetch.charts = charts;
  fetch.m_pFetchSettings = &settings;
  fetch.m_pFetchLogin = &login;
  fetch.m_pDocReport = &report;
  fetch.m_nPageSize = kRows;
  for (auto _ : state) {
    fetch.FetchDocsAndMoney(hestral::kFetchDocs, nullptr);
    benchmark::DoNotOptimize(fetch.m_pTotalsByDocType->size());
  }
  if (fetch.m_nLoadedCount != kRows || fetch.m_pTotalsByDocType->size() != 6 ||
      month.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount() != 12)
    state.SkipWithError("the reply was not read whole");
  for (CXTPChartControl* c : {&month, &inout, &category, &store, &user}) c->DestroyWindow();
  report.DestroyWindow();
  tab.DestroyWindow();
  view.DestroyWindow();
  GfxClearAppRunSettings(&settings, 0);
  api.Stop();
}
BENCHMARK(BM_DocListFetchTotalsAndCharts)->Unit(benchmark::kMillisecond);

void BM_TinyXmlAlone(benchmark::State& state) {
  const std::string reply = DocListReply().Body();
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(reply.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_TinyXmlAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
