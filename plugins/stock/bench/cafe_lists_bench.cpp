// The expert group window's list loads: a reply of 2,000 recommendations
// (half of them of stocks the view knows, which become monitored copies) and
// one of 2,000 members, each loaded from the web-API stand-in into its lists
// (call, reading, rows, summary rows and the repopulate), against jsoncpp's
// parse of the same reply alone.
//
//   BM_JsonParse/<0 recommendations, 1 members>     jsoncpp alone
//   BM_LoadRecommendations2000                       LoadRecommendedStocks, rebuilding
//   BM_LoadMembers2000                               LoadMembers, reloading
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cafe_dlg.h"
#include "fake_broker.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "scoped_webapi_base.h"
#include "stock_bench_host.h"
#include "stock_view.h"
#include "webapi_standin.h"

namespace {

// Builds two fixed JSON replies and measures how long the group window takes to load them from a
// local web service, next to a bare parse of the same text. The setup object brings up the broker,
// view and service, then gives the view its login values and stocks; its destructor takes them
// down again. Each load benchmark registers its reply before the first load and reads the list
// sizes after the loop, outside the measured time.
constexpr int kRows = 2000;

using BenchHost = talvoro_bench::StockBenchHost;

// The reply rows and the stocks added in Open both take their codes from here, which is what makes
// them match.
std::string Code(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "%06d", 300000 + i);
  return code;
}

std::string RecommendationsReply() {
  std::string body = R"({"info":[{"approved":1,"mod_time":"2026-12-29 09:00:00"}],"data":[)";
  for (int i = 0; i < kRows; ++i) {
    char row[1024];
    // Row i = 4 has code 300004, buy price 1004, cut price 954, target 1104 and profit 4.5. Every
    // third row, from i = 0, has buy_or_sell 2 and closed 1. A row longer than the buffer would be
    // cut off and break the JSON.
    std::snprintf(row, sizeof row,
                  R"(%s{"idx":%d,"nation_code":"KR","stock_market":"1","stock_code":"%s","stock_name":"종목 %d",)"
                  R"("title":"추천 제목 %d","author_name":"전문가","comment":"","good_cnt":3,"author_idx":4,)"
                  R"("min_profit_rate":10,"min_profit_rate2":20,"cafe":5,"is_free":%d,"reg_date":"2026-12-01",)"
                  R"("rec_date":"2026-12-01","sell_date":"","buy_msg":"매수 이유 %d","sell_msg":"",)"
                  R"("buy_price_cur":%d,"buy_rate":30,"losscut_rate":-5,"cut_price":%d,"target_price":%d,)"
                  R"("profit_rate":%d.5,"profit_rate_day":0.3,"buy_or_sell":%d,"cur_days":%d,"finish_days":20,)"
                  R"("closed":%d,"read_cnt":10,"bad_cnt":0})",
                  i ? "," : "", i + 1, Code(i).c_str(), i, i, i % 2, i, 1000 + i, 950 + i, 1100 + i, i % 7,
                  i % 3 ? 1 : 2, i % 20, i % 3 ? 0 : 1);
    body += row;
  }
  return body + "]}";
}

std::string MembersReply() {
  std::string body = R"({"info":[{"cur_time":"2026-12-29 10:00:00","mod_time":""}],"data":[)";
  for (int i = 0; i < kRows; ++i) {
    char row[512];
    // The month follows a fixed 0 in the format, so it must stay within 1 to 9: i = 13 gives
    // 2026-05-01 to 2027-05-01.
    std::snprintf(row, sizeof row,
                  R"(%s{"uidx":%d,"uid":"member%04d","uname":"회원 %d","cafe":5,"start_date":"2026-0%d-01 00:00:00",)"
                  R"("end_date":"2027-0%d-01 00:00:00","state":1,"order_money":%d,"refunded":0,"refund_date":""})",
                  i ? "," : "", i + 100, i, i, 1 + i % 9, 1 + i % 9, 33000 * (i % 2));
    body += row;
  }
  return body + "]}";
}

// The view logged in to the stand-in, half of the codes known to it.
struct Setup {
  // Members are destroyed in reverse order, so broker outlives install, which is built on it.
  korvath::testing::FakeBroker broker;
  std::unique_ptr<korvath::testing::FakeBrokerInstall> install;
  BenchHost host;
  korvath::testing::WebApiStandIn api;
  std::unique_ptr<talvoro_test::ScopedWebApiBase> base;
  CStockView* view = nullptr;
  CCafeDlg* cafe = nullptr;

  // After false the benchmark is already marked as skipped and the caller must return; the
  // destructor then cleans up whatever was started.
  bool Open(benchmark::State& state) {
    install = std::make_unique<korvath::testing::FakeBrokerInstall>(broker);
    view = host.Open();
    cafe = view ? view->m_pCafeDlg : nullptr;
    if (!cafe || !api.Start()) {
      state.SkipWithError("the view, its group window or the stand-in did not start");
      return false;
    }
    base = std::make_unique<talvoro_test::ScopedWebApiBase>(view, api.base_url());
    view->m_pLoginInfo->user_idx = 7;
    view->m_pLoginInfo->com_idx = 3;
    view->m_nServerUidx = 7;
    view->m_nServerCo = 3;
    view->m_strServerToken = "tok";
    view->m_requests.m_bLoggedIn = 1;
    cafe->m_nManager = 7;
    // Only even i are added, 1,000 stocks. Each price lies 50 above the row's buy price and 50
    // below its target: for i = 10, 1060 between 1010 and 1110.
    for (int i = 0; i < kRows; i += 2) {
      const std::u16string code = platform::Utf8ToWide(Code(i));
      if (Stock_s* stock = view->m_stocks.AddStock(code.c_str())) stock->price = 1050 + i;
    }
    return true;
  }
  ~Setup() {
    // base was made from the view and the address of api, so it goes first, while both still
    // exist. After a failed Open it is empty and reset does nothing.
    base.reset();
    api.Stop();
    host.Close();
  }
};

void BM_JsonParse(benchmark::State& state) {
  const std::string body = state.range(0) ? MembersReply() : RecommendationsReply();
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    // A new root for each pass starts every parse from an empty value; destroying the parsed tree
    // is measured too.
    Json::Value root;
    std::string errors;
    benchmark::DoNotOptimize(reader->parse(body.data(), body.data() + body.size(), &root, &errors));
  }
  state.counters["reply_kb"] = static_cast<double>(body.size()) / 1024.0;
}
BENCHMARK(BM_JsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadRecommendations2000(benchmark::State& state) {
  Setup s;
  if (!s.Open(state)) return;
  s.api.AddRoute("stock/cafe_rec_items_list",
                 korvath::testing::Reply::Ok(RecommendationsReply(), "application/json; charset=utf-8"));
  int processed = 0;
  // The 5 equals the cafe value in every row of the reply. Passes after the first start with the
  // lists the previous one left.
  for (auto _ : state) processed = s.cafe->LoadRecommendedStocks(nullptr, 5, 1, 0, nullptr, nullptr);
  state.counters["rows"] = s.cafe->m_wndRecList.GetRecords()->GetCount();
  state.counters["open_rows"] = s.cafe->m_wndOpenList.GetRecords()->GetCount();
  state.counters["monitored"] = static_cast<double>(s.cafe->m_mapMonitored.size());
  state.counters["processed"] = processed;
}
BENCHMARK(BM_LoadRecommendations2000)->Unit(benchmark::kMillisecond);

void BM_LoadMembers2000(benchmark::State& state) {
  Setup s;
  if (!s.Open(state)) return;
  s.api.AddRoute("stock/cafe_member_list",
                 korvath::testing::Reply::Ok(MembersReply(), "application/json; charset=utf-8"));
  // No result is kept here; the rows counter shows what the last pass left in the list.
  for (auto _ : state) s.cafe->LoadMembers(nullptr, 5, 1, 0);
  state.counters["rows"] = s.cafe->m_wndMemberList.GetRecords()->GetCount();
}
BENCHMARK(BM_LoadMembers2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return talvoro_bench::RunStockBenchmarks(argc, argv); }
