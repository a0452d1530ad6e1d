// The quote-list refresh: two 2,500-entry pages over loopback into a map of
// 4,000 stocks (one entry in five is a code the refresh skips, as preferred
// shares are), and the page reader alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <varnock/stock_quotes.h>

#include "scrape.h"
#include "stock_pages.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

constexpr int kPageEntries = 2500;
constexpr int kKnownStocks = 4000;

std::string Code(int i) {
  std::string code = std::to_string(i * 10);
  return std::string(6 - std::min<std::size_t>(6, code.size()), '0') + code;
}

// Entry i of the market: every fifth one a code not ending in 0.
std::string MarketCode(int i) {
  std::string code = Code(1 + i / 5 * 4 + std::min(i % 5, 3));
  if (i % 5 == 4) code.back() = '5';
  return code;
}

QuoteListPage Page(int first) {
  QuoteListPage page;
  for (int i = first; i < first + kPageEntries; ++i)
    page.Entry({MarketCode(i), "종목" + std::to_string(i), std::to_string(1000 + i % 977) + ",500", "▲1,200",
                "+1.72%"});
  return page;
}

char16_t* Copy(const std::string& ascii) {
  auto* text = static_cast<char16_t*>(std::calloc(ascii.size() + 1, sizeof(char16_t)));
  for (std::size_t i = 0; i < ascii.size(); ++i) text[i] = static_cast<char16_t>(ascii[i]);
  return text;
}

void BM_RefreshTwoPages(benchmark::State& state) {
  WebApiStandIn api;
  if (!api.Start()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  api.AddRoute("kospi/Stock/Quote", Page(0).ToReply());
  api.AddRoute("kosdaq/Stock/Quote", Page(kPageEntries).ToReply());
  GfxStockSetUrls(api.url("/kospi/Stock/Quote?type=1&sort=2").c_str(),
                  api.url("/kosdaq/Stock/Quote?type=2&sort=2").c_str(), nullptr, nullptr);
  StockMap stocks;
  for (int i = 0; i < 2 * kPageEntries; ++i) {
    if (i % 5 == 4) continue;
    auto* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
    const std::string code = MarketCode(i);
    for (std::size_t k = 0; k < code.size(); ++k) s->code[k] = static_cast<char16_t>(code[k]);
    s->ma5 = s->ma10 = s->ma20 = 1000;
    stocks.emplace(Copy(code), s);
  }
  int history = 0;
  for (auto _ : state) {
    int next = 0;
    unsigned char shifted = 0;
    const int n = GfxGetStockPricesFromWeb(nullptr, nullptr, &stocks, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, history, &next, &shifted, nullptr);
    benchmark::DoNotOptimize(n);
    history = next;
  }
  if (stocks.size() != kKnownStocks) state.SkipWithError("the pages added stocks");
  GfxStockDataListFree2(&stocks, 1, -1);
  api.Stop();
}
BENCHMARK(BM_RefreshTwoPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadListPage(benchmark::State& state) {
  const std::string body = Page(0).Body();
  for (auto _ : state) {
    const varnock::QuoteListPage page = varnock::ReadQuoteListPage(varnock::Utf8ToUtf16(body));
    benchmark::DoNotOptimize(page.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kPageEntries);
}
BENCHMARK(BM_ReadListPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
