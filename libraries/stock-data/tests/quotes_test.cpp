// The exported quote fetchers against the web-API stand-in: the refresh of
// both list pages into records, the history index, detail and daily pages,
// chart images, the identity header lines and failed replies.
#include <gtest/gtest.h>
#include <varnock/stock_analyze.h>
#include <varnock/stock_quotes.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "stock_pages.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

constexpr const char* kPageAgent =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";

// The stock map of one test, released with its records at the end.
struct Stocks {
  StockMap map;
  ~Stocks() { GfxStockDataListFree2(&map, 1, -1); }
  Stock_s* Find(const char16_t* code) {
    auto it = map.find(code);
    return it == map.end() ? nullptr : it->second;
  }
  // A record as the view would add it.
  Stock_s* Add(const std::u16string& code) {
    auto* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
    std::memcpy(s->code, code.c_str(), code.size() * sizeof(char16_t));
    auto* key = static_cast<char16_t*>(std::calloc(code.size() + 1, sizeof(char16_t)));
    std::memcpy(key, code.c_str(), code.size() * sizeof(char16_t));
    map.emplace(key, s);
    return s;
  }
};

struct Refresh {
  int total = 0, next = -1;
  unsigned char shifted = 9;
  double kospi_value = 0, kospi_rate = 0, kosdaq_value = 0, kosdaq_rate = 0;
};

Refresh RunRefresh(Stocks* stocks, int history) {
  Refresh r;
  SYSTEMTIME time{1, 2, 3, 4, 5, 6, 7, 8};
  char16_t text[32] = u"old quote time";
  r.total = GfxGetStockPricesFromWeb(nullptr, nullptr, &stocks->map, &time, text, &r.kospi_value, &r.kospi_rate,
                                     &r.kosdaq_value, &r.kosdaq_rate, history, &r.next, &r.shifted, nullptr);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(time.wYear, 0);
  return r;
}

class QuotePages : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxStockSetUrls(api_.url("/kospi/Stock/Quote?type=1&sort=2").c_str(),
                    api_.url("/kosdaq/Stock/Quote?type=2&sort=2").c_str(), api_.url("/one/chart?s=%s").c_str(),
                    api_.url("/two/chart?s=%s").c_str());
    GfxStockSetDailyChartHost(api_.base_url().c_str());
  }
  void Pages(QuoteListPage kospi, QuoteListPage kosdaq) {
    api_.AddRoute("kospi/Stock/Quote", kospi.ToReply());
    api_.AddRoute("kosdaq/Stock/Quote", kosdaq.ToReply());
  }
};

TEST_F(QuotePages, FirstRefreshCreatesARecordPerCode) {
  Pages(QuoteListPage()
            .Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"})
            .Entry({"005935", "삼성전자우", "60,000", "▲100", "+0.17%"})
            .Entry({"000660", "SK하이닉스", "130,500", "▼3,000", "-2.25%"}),
        QuoteListPage().Entry({"035720", "카카오", "45,150", "0", "0.00%"}));
  Stocks stocks;
  const Refresh r = RunRefresh(&stocks, 0);
  EXPECT_EQ(r.total, 3);
  EXPECT_EQ(r.next, 1);
  EXPECT_EQ(r.shifted, 0);
  EXPECT_DOUBLE_EQ(r.kospi_value, 130500);  // the last entry of the page
  EXPECT_DOUBLE_EQ(r.kospi_rate, -2.25);
  EXPECT_DOUBLE_EQ(r.kosdaq_value, 45150);
  ASSERT_EQ(stocks.map.size(), 3u);
  EXPECT_EQ(stocks.Find(u"005935"), nullptr);

  const Stock_s* s = stocks.Find(u"000660");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->market, '1');
  EXPECT_EQ(s->serial, 2);
  EXPECT_EQ(std::u16string(s->name), u"SK하이닉스");
  EXPECT_EQ(s->changed, 1);
  EXPECT_DOUBLE_EQ(s->price, 130500);
  EXPECT_DOUBLE_EQ(s->open_price, 130500);
  EXPECT_DOUBLE_EQ(s->day_prices[0], 130500);
  EXPECT_DOUBLE_EQ(s->day_prices[1], 130500);
  EXPECT_DOUBLE_EQ(s->change, -3000);
  EXPECT_DOUBLE_EQ(s->base_price, 133500);  // above the price when the rate is negative
  EXPECT_DOUBLE_EQ(s->rate, -2.25);
  EXPECT_EQ(s->sample_count, 1);
  EXPECT_EQ(s->price_hist[0], 130500);
  EXPECT_DOUBLE_EQ(s->rate_hist[0], -2.25);
  EXPECT_DOUBLE_EQ(s->trade_score, 0);
  EXPECT_EQ(stocks.Find(u"005930")->serial, 1);
  EXPECT_EQ(stocks.Find(u"035720")->serial, 3);
  EXPECT_EQ(stocks.Find(u"035720")->market, '2');

  const auto requests = api_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/kospi/Stock/Quote?type=1&sort=2");
  EXPECT_EQ(requests[0].Header("User-Agent").value_or(""), kPageAgent);
  EXPECT_FALSE(requests[0].Header("X-TARVEL-API-Token").has_value());
}

TEST_F(QuotePages, FetchStepReadsBothPagesAndTheApplyStepChangesTheMap) {
  Pages(QuoteListPage().Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"}),
        QuoteListPage().Entry({"035720", "카카오", "45,150", "▼150", "-0.33%"}));
  Stocks stocks;
  StockQuotePages* pages = GfxFetchStockPricePages(nullptr);
  ASSERT_NE(pages, nullptr);
  // Both transfers are done and no record exists yet.
  EXPECT_EQ(api_.requests().size(), 2u);
  EXPECT_TRUE(stocks.map.empty());
  SYSTEMTIME time{1, 2, 3, 4, 5, 6, 7, 8};
  char16_t text[8] = u"old";
  double kospi = 0, kospiRate = 0, kosdaq = 0, kosdaqRate = 0;
  int next = -1;
  unsigned char shifted = 9;
  EXPECT_EQ(GfxApplyStockPricePages(pages, nullptr, &stocks.map, &time, text, &kospi, &kospiRate, &kosdaq, &kosdaqRate,
                                    3, &next, &shifted, nullptr),
            2);
  GfxFreeStockPricePages(pages);
  EXPECT_EQ(api_.requests().size(), 2u);  // the apply step reads nothing
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(time.wYear, 0);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(shifted, 0);
  EXPECT_DOUBLE_EQ(kospi, 71000);
  EXPECT_DOUBLE_EQ(kosdaqRate, -0.33);
  ASSERT_NE(stocks.Find(u"035720"), nullptr);
  EXPECT_EQ(stocks.Find(u"035720")->market, '2');
  EXPECT_EQ(stocks.Find(u"035720")->price_hist[0], 45150);  // a new record starts its history
  // Null pages change nothing.
  EXPECT_EQ(GfxApplyStockPricePages(nullptr, nullptr, &stocks.map, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    0, &next, nullptr, nullptr),
            0);
  EXPECT_EQ(next, 0);
}

TEST_F(QuotePages, FailedPagesOfTheFetchStepChangeNothing) {
  Reply down;
  down.status = 500;
  down.body = "down";
  api_.AddRoute("kospi/Stock/Quote", down);
  Stocks stocks;
  Stock_s* known = stocks.Add(u"005930");
  known->price = 70000;
  StockQuotePages* pages = GfxFetchStockPricePages(nullptr);
  int next = -1;
  EXPECT_EQ(GfxApplyStockPricePages(pages, nullptr, &stocks.map, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    5, &next, nullptr, nullptr),
            0);
  GfxFreeStockPricePages(pages);
  EXPECT_EQ(next, 5);
  EXPECT_DOUBLE_EQ(known->price, 70000);
  EXPECT_EQ(stocks.map.size(), 1u);
}

TEST_F(QuotePages, LaterRefreshUpdatesKnownRecordsButNotFrozenOnes) {
  Stocks stocks;
  Stock_s* moving = stocks.Add(u"005930");
  moving->price = 70000;
  moving->rate = 0.5;
  moving->ma5 = 70000, moving->ma10 = 69000, moving->ma20 = 68000;
  moving->score_aux[0] = 1, moving->score_aux[3] = 4;
  moving->min_max_gap_rate = 3;
  moving->trade_score = 12;
  moving->cond_expert_value = 5;
  str_int_value_s* group = reinterpret_cast<str_int_value_s*>(&stocks);  // any reference, never read
  moving->group = group;
  moving->serial = 77;
  Stock_s* same = stocks.Add(u"000660");
  same->price = 130500;
  Stock_s* frozen = stocks.Add(u"035720");
  frozen->frozen = 1;
  frozen->price = 1;
  Pages(QuoteListPage()
            .Entry({"005930", "삼성전자", "71,400", "▲1,600", "+2.29%"})
            .Entry({"000660", "SK하이닉스", "130,500", "▼3,000", "-2.25%"}),
        QuoteListPage().Entry({"035720", "카카오", "45,150", "0", "0.00%"}));

  const Refresh r = RunRefresh(&stocks, 3);
  EXPECT_EQ(r.total, 1);  // only the record whose price moved
  EXPECT_EQ(r.next, 4);
  EXPECT_EQ(r.shifted, 0);

  EXPECT_EQ(moving->changed, 1);
  EXPECT_EQ(moving->serial, 77);
  EXPECT_DOUBLE_EQ(moving->price, 71400);
  EXPECT_DOUBLE_EQ(moving->prev_rate, 0.5);
  EXPECT_DOUBLE_EQ(moving->rate, 2.29);
  EXPECT_DOUBLE_EQ(moving->change, 1600);
  EXPECT_DOUBLE_EQ(moving->base_price, 69800);
  EXPECT_EQ(moving->price_hist[3], 71400);
  EXPECT_DOUBLE_EQ(moving->rate_hist[3], 2.29);
  EXPECT_EQ(moving->sample_count, 4);
  EXPECT_EQ(moving->group, nullptr);
  EXPECT_EQ(moving->cond_expert_value, 0);
  const double g5 = (71400.0 - 70000) / 71400 * 100, g10 = (71400.0 - 69000) / 71400 * 100,
               g20 = (71400.0 - 68000) / 71400 * 100;
  EXPECT_DOUBLE_EQ(moving->ma5_gap, g5);
  EXPECT_DOUBLE_EQ(moving->ma10_gap, g10);
  EXPECT_DOUBLE_EQ(moving->ma20_gap, g20);
  EXPECT_DOUBLE_EQ(moving->trade_score,
                   GfxStockCalcTradeScore2(71400, 70000, 69000, 68000, 1, 0, 0, 4, g5, g10, g20, 3, 12));

  EXPECT_EQ(same->changed, 0);
  EXPECT_EQ(same->sample_count, 4);  // refreshed, just not counted
  EXPECT_EQ(frozen->price_hist[3], 0);
  EXPECT_DOUBLE_EQ(frozen->price, 1);
  EXPECT_EQ(frozen->sample_count, 0);
}

TEST_F(QuotePages, HistoryIndexAdvancesThenShifts) {
  Pages(QuoteListPage().Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"}), QuoteListPage());
  Stocks stocks;
  Stock_s* s = stocks.Add(u"005930");
  for (int i = 0; i < 20; ++i) s->price_hist[i] = i, s->rate_hist[i] = i / 10.0;

  const Refresh r = RunRefresh(&stocks, 19);
  EXPECT_EQ(r.total, 1);
  EXPECT_EQ(r.next, 19);
  EXPECT_EQ(r.shifted, 1);
  EXPECT_EQ(s->sample_count, 20);
  EXPECT_EQ(s->hist_slot, 19);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(s->price_hist[i], i + 1) << i;
  EXPECT_EQ(s->price_hist[18], 71000);  // the new sample moved down one slot
  EXPECT_EQ(s->price_hist[19], 71000);  // and the last slot keeps it
  EXPECT_DOUBLE_EQ(s->rate_hist[0], 0.1);
  EXPECT_DOUBLE_EQ(s->rate_hist[19], 1.72);

  const Refresh unchanged = RunRefresh(&stocks, 7);  // same price: nothing counted
  EXPECT_EQ(unchanged.total, 0);
  EXPECT_EQ(unchanged.next, 7);
  EXPECT_EQ(unchanged.shifted, 0);
}

TEST_F(QuotePages, OneListPageClampsTheHistoryIndex) {
  api_.AddRoute("kosdaq/Stock/Quote", QuoteListPage().Entry({"035720", "카카오", "45,150", "▲50", "+0.11%"}).ToReply());
  struct Case {
    int history, slot;
  } cases[] = {{25, 19}, {-3, 0}, {7, 7}};
  for (const Case& c : cases) {
    Stocks stocks;
    Stock_s* s = stocks.Add(u"035720");
    int count = -1;
    double value = 0, rate = 0;
    EXPECT_EQ(GfxGetStockDataByURL(nullptr, '2', api_.url("/kosdaq/Stock/Quote").c_str(), nullptr, &stocks.map, nullptr,
                                   nullptr, &value, &rate, nullptr, nullptr, c.history, &count, nullptr, nullptr,
                                   nullptr, 0, 0),
              1);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(value, 45150);
    EXPECT_DOUBLE_EQ(rate, 0.11);
    EXPECT_EQ(s->price_hist[c.slot], 45150) << c.history;
    EXPECT_EQ(s->sample_count, c.slot + 1) << c.history;
  }
}

TEST_F(QuotePages, FailedRepliesChangeNothing) {
  const std::string page = QuoteListPage().Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"}).Body();
  struct Case {
    const char* what;
    Reply reply;
  } cases[] = {
      {"server error with a page", Reply::Status(500, page)},
      {"not found", Reply::Status(404, page)},
      {"cut body", Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + page)},
      {"empty", Reply::Ok("")},
  };
  for (Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("Stock/Quote", c.reply);
    Stocks stocks;
    double value = -1;
    int count = -1;
    EXPECT_EQ(
        GfxGetStockDataByURL(nullptr, '1', api_.url("/kospi/Stock/Quote").c_str(), nullptr, &stocks.map, nullptr,
                             nullptr, &value, nullptr, nullptr, nullptr, 0, &count, nullptr, nullptr, nullptr, 0, 0),
        0)
        << c.what;
    EXPECT_TRUE(stocks.map.empty()) << c.what;
    EXPECT_DOUBLE_EQ(value, -1) << c.what;
  }
}

TEST_F(QuotePages, EmptiedAddressesFetchNothing) {
  Stocks stocks;
  GfxStockSetUrls(nullptr, std::string(200, 'h').c_str(), nullptr, nullptr);  // too long: emptied
  EXPECT_EQ(RunRefresh(&stocks, 0).total, 0);
  EXPECT_EQ(GfxGetStockChartImage(nullptr, "005930", u"/tmp/", 1, nullptr, nullptr, nullptr, 0, 0), 0u);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(QuotePages, ConcurrentRefreshesNumberTheirRecordsApart) {
  // KOSPI codes 10..400, KOSDAQ codes 410..800. The first refresh gets its
  // KOSDAQ page late; a second refresh starting meanwhile must not restart
  // the numbering under it.
  QuoteListPage kospi, kosdaq;
  for (int i = 1; i <= 40; ++i) {
    kospi.Entry({std::to_string(i * 10), "p" + std::to_string(i), "100", "1", "1%"});
    kosdaq.Entry({std::to_string(400 + i * 10), "q" + std::to_string(i), "100", "1", "1%"});
  }
  auto delayed = [](const QuoteListPage& page, std::atomic<int>* seen, int first_ms, int later_ms) {
    return [page, seen, first_ms, later_ms](const RecordedRequest&) {
      Reply r = page.ToReply();
      r.delay = std::chrono::milliseconds(seen->fetch_add(1) == 0 ? first_ms : later_ms);
      return r;
    };
  };
  std::atomic<int> kospi_seen{0}, kosdaq_seen{0};
  api_.AddHandler("kospi/Stock/Quote", delayed(kospi, &kospi_seen, 0, 300));
  api_.AddHandler("kosdaq/Stock/Quote", delayed(kosdaq, &kosdaq_seen, 200, 0));
  Stocks a, b;
  std::thread first([&] { RunRefresh(&a, 0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RunRefresh(&b, 0);
  first.join();
  for (Stocks* stocks : {&a, &b}) {
    ASSERT_EQ(stocks->map.size(), 80u);
    for (int i = 1; i <= 80; ++i) {
      const std::string code = std::to_string(i * 10);
      const Stock_s* s = stocks->Find(std::u16string(code.begin(), code.end()).c_str());
      ASSERT_NE(s, nullptr) << code;
      EXPECT_EQ(s->serial, i) << code;
    }
  }
}

TEST_F(QuotePages, DetailPageGivesVolumeAndForeignRatio) {
  api_.AddRoute("item/a", DetailPageReply({.volume = "12,345,678", .foreign_ratio = "51.23%"}));
  api_.AddRoute("item/b", DetailPageReply({.volume = "1", .foreign_ratio = "2", .summary = false}));
  Stocks stocks;
  Stock_s* s = stocks.Add(u"005930");
  EXPECT_EQ(GfxGetStockDetailDataByURL(api_.url("/item/a").c_str(), s, nullptr, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(s->volume, 12345678);
  EXPECT_DOUBLE_EQ(s->foreign_ratio, 51.23);
  GfxGetStockDetailDataByURL(api_.url("/item/b").c_str(), s, nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(s->volume, 12345678);
  EXPECT_EQ(GfxGetStockDetailDataByURL(api_.url("/item/a").c_str(), nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(LastRequest().Header("User-Agent").value_or(""), kPageAgent);
}

TEST_F(QuotePages, DailyPricesFillTheArrays) {
  api_.AddRoute("instrument/1.0/005930.KS", DailyChartPage()
                                                .Candle({"20240102", 71000, 70000, 69000, 72000, 1000})
                                                .Candle({"20240103", std::nullopt, 1, 1, 1, 1})
                                                .Candle({"20240104", 71500, 71000, 70500, 72500, 2000})
                                                .Candle({"20240105", 72000, 71500, 71000, 73000, 3000})
                                                .ToReply());
  DWORD close[4] = {}, open[4] = {}, low[4] = {}, high[4] = {}, volume[4] = {};
  SYSTEMTIME time{};
  int n = GfxGetStockDailyPrcies(nullptr, "005930", &time, close, open, low, high, volume, nullptr, nullptr, 3, 2,
                                 nullptr, nullptr, nullptr, 0, 0);
  ASSERT_EQ(n, 2);  // the maximum; the entry without a close is not counted
  EXPECT_EQ(close[0], 71000u);
  EXPECT_EQ(open[0], 70000u);
  EXPECT_EQ(low[0], 69000u);
  EXPECT_EQ(high[0], 72000u);
  EXPECT_EQ(volume[0], 1000u);
  EXPECT_EQ(close[1], 71500u);
  EXPECT_EQ(close[2], 0u);
  EXPECT_EQ(time.wYear, 2024);
  EXPECT_EQ(time.wMonth, 1);
  EXPECT_EQ(time.wDay, 4);
  EXPECT_EQ(LastRequest().target, "/instrument/1.0/005930.KS/chartdata;type=quote;range=3m/json");

  api_.AddRoute("instrument/1.0/000660.KS", DailyChartPage().NoSeries().Candle({"1", 5, 5, 5, 5, 5}).ToReply());
  EXPECT_EQ(GfxGetStockDailyPrcies(nullptr, "000660", &time, close, open, low, high, volume, nullptr, nullptr, 1, 4,
                                   nullptr, nullptr, nullptr, 0, 0),
            0);
  EXPECT_EQ(GfxGetStockDailyPrcies(nullptr, "000660", &time, nullptr, open, low, high, volume, nullptr, nullptr, 1, 4,
                                   nullptr, nullptr, nullptr, 0, 0),
            0);
}

class ChartImages : public QuotePages {
 protected:
  void SetUp() override {
    QuotePages::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("varnock_chart_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    folder_ = (dir_.string() + "/");
    folder16_ = std::u16string(folder_.begin(), folder_.end());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    QuotePages::TearDown();
  }
  std::filesystem::path dir_;
  std::string folder_;
  std::u16string folder16_;
};

TEST_F(ChartImages, TemplateByChartNumberAndFileName) {
  api_.AddRoute("two/chart", ChartImageReply());
  const unsigned written =
      GfxGetStockChartImage(nullptr, "005930", folder16_.c_str(), 2, nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(written, ChartImageJpeg().size());
  std::ifstream in(dir_ / "005930_2.jpg", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, ChartImageJpeg());
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.target, "/two/chart?s=005930");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
}

TEST_F(ChartImages, UnsafeSymbolsAndFailedRepliesWriteNothing) {
  api_.AddRoute("one/chart", ChartImageReply());
  for (const char* symbol : {"../005930", "a/b", "a\\b", "..", "x..y"})
    EXPECT_EQ(GfxGetStockChartImage(nullptr, symbol, folder16_.c_str(), 1, nullptr, nullptr, nullptr, 0, 0), 0u)
        << symbol;
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(GfxGetStockChartImage(nullptr, nullptr, folder16_.c_str(), 1, nullptr, nullptr, nullptr, 0, 0), 0u);
  EXPECT_EQ(GfxGetStockChartImage(nullptr, "005930", nullptr, 1, nullptr, nullptr, nullptr, 0, 0), 0u);

  api_.AddRoute("one/chart", Reply::Status(503, ChartImageJpeg()));
  EXPECT_EQ(GfxGetStockChartImage(nullptr, "005930", folder16_.c_str(), 1, nullptr, nullptr, nullptr, 0, 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "005930_1.jpg"));

  // A symbol with characters outside a query's unreserved set goes out escaped.
  api_.AddRoute("one/chart", ChartImageReply());
  EXPECT_GT(GfxGetStockChartImage(nullptr, "A&B C", folder16_.c_str(), 1, nullptr, nullptr, nullptr, 0, 0), 0u);
  EXPECT_EQ(LastRequest().target, "/one/chart?s=A%26B%20C");
}

TEST_F(QuotePages, NoIdentityHeadersOverPlainHttp) {
  api_.AddRoute("item", DetailPageReply({}));
  Stocks stocks;
  GfxGetStockDetailDataByURL(api_.url("/item").c_str(), stocks.Add(u"005930"), nullptr, u"key", u"user", 7, 9);
  const RecordedRequest r = LastRequest();
  for (const char* name : {"X-TARVEL-API-Key", "X-TARVEL-API-User", "X-TARVEL-API-UserIndex", "X-TARVEL-API-Token"})
    EXPECT_FALSE(r.Header(name).has_value()) << name;
}

TEST_F(QuotePages, TransferErrorIsReportedWithoutTheAddress) {
  api_.Stop();  // nothing listens on the port any more
  Stocks stocks;
  ::testing::internal::CaptureStderr();
  GfxGetStockDetailDataByURL(api_.url("/item?tk=s3cr3t-token").c_str(), stocks.Add(u"005930"), nullptr, nullptr,
                             nullptr, 0, 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "curl_easy_perform() failed: Couldn't connect to server\n");
}

class SecureQuotePages : public WebApiHttpsTest {
 protected:
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    setenv("KORVATH_CA_BUNDLE", api_.ca_cert_path().c_str(), 1);
    api_.AddRoute("item", DetailPageReply({.volume = "5", .foreign_ratio = {}}));
  }
  void TearDown() override {
    unsetenv("KORVATH_CA_BUNDLE");
    WebApiHttpsTest::TearDown();
  }
  Stocks stocks_;
};

TEST_F(SecureQuotePages, IdentityHeadersGoOutOverHttps) {
  struct Case {
    const char16_t *key, *user;
    int index, token;
    std::vector<std::pair<const char*, std::optional<std::string>>> expect;
  } cases[] = {
      {u"k-1",
       u"홍길동",
       12,
       34,
       {{"X-TARVEL-API-Key", "k-1"},
        {"X-TARVEL-API-User", "홍길동"},
        {"X-TARVEL-API-UserIndex", "12"},
        {"X-TARVEL-API-Token", "34"}}},
      {u"",
       nullptr,
       0,
       -1,
       {{"X-TARVEL-API-Key", std::nullopt},
        {"X-TARVEL-API-User", std::nullopt},
        {"X-TARVEL-API-UserIndex", std::nullopt},
        {"X-TARVEL-API-Token", std::nullopt}}},
      {u"k\r\nX-Evil: 1", u"u", 1, 0, {{"X-TARVEL-API-Key", "k"}, {"X-Evil", std::nullopt}}},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    GfxGetStockDetailDataByURL(api_.url("/item").c_str(), stocks_.Add(u"1"), nullptr, c.key, c.user, c.index, c.token);
    const RecordedRequest r = LastRequest();
    EXPECT_FALSE(r.tls_version.empty());
    for (const auto& [name, value] : c.expect) EXPECT_EQ(r.Header(name), value) << name;
    GfxStockDataListFree2(&stocks_.map, 1, -1);
  }
  EXPECT_EQ(stocks_.map.size(), 0u);
}

TEST_F(SecureQuotePages, UnverifiedServerIsNotRead) {
  setenv("KORVATH_CA_BUNDLE", api_.other_ca_cert_path().c_str(), 1);
  Stock_s* s = stocks_.Add(u"005930");
  ::testing::internal::CaptureStderr();
  GfxGetStockDetailDataByURL(api_.url("/item").c_str(), s, nullptr, nullptr, nullptr, 0, 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("curl_easy_perform() failed: "), std::string::npos);
  EXPECT_EQ(s->volume, 0);
}

TEST_F(SecureQuotePages, RedirectToPlainHttpIsNotFollowedWithIdentity) {
  WebApiStandIn plain;
  ASSERT_TRUE(plain.Start());
  plain.AddRoute("item", DetailPageReply({.volume = "9", .foreign_ratio = {}}));
  Reply moved = Reply::Status(302);
  moved.headers.push_back({"Location", plain.url("/item")});
  api_.AddRoute("moved", moved);
  Stock_s* s = stocks_.Add(u"005930");
  ::testing::internal::CaptureStderr();
  GfxGetStockDetailDataByURL(api_.url("/moved").c_str(), s, nullptr, u"key", nullptr, 0, 5);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(plain.request_count(), 0u);
  EXPECT_EQ(s->volume, 0);
  // Without identity lines the same redirect is followed.
  GfxGetStockDetailDataByURL(api_.url("/moved").c_str(), s, nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(plain.request_count(), 1u);
  EXPECT_EQ(s->volume, 9);
}

}  // namespace
