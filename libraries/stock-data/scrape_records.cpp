// The quote pages into stock records and arrays (see varnock/stock_quotes.h).
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <string>

#include "quotes.h"
#include "scrape.h"
#include "varnock/stock_analyze.h"
#include "varnock/stock_quotes.h"

namespace varnock {

// One list page as read by the fetch step.
struct ListPageRead {
  bool wanted = false;   // the page has an address
  bool fetched = false;  // a complete 200 reply came
  std::u16string page;
  QuoteListPage list;
};

}  // namespace varnock

struct StockQuotePages {
  varnock::ListPageRead markets[2];  // KOSPI, KOSDAQ
};

namespace varnock {

namespace {

constexpr int kHistory = 20;
constexpr std::size_t kDailyUrlWidth = 199;

int ClampHistory(int h) { return h < 0 ? 0 : (h >= kHistory ? kHistory - 1 : h); }

// The body of a complete 200 reply as UTF-16; false (and nothing kept) for
// any other reply.
bool FetchPage(const std::string& url, const ApiIdentity& identity, std::u16string* page) {
  HttpReply reply = HttpGet(url, identity, kPageAgent);
  const bool ok = reply.ok && reply.body != nullptr;
  if (ok) *page = Utf8ToUtf16(std::string_view(reply.body, reply.size));
  std::free(reply.body);
  return ok;
}

char16_t* CopyText(const std::u16string& s) {
  auto* copy = static_cast<char16_t*>(std::calloc(s.size() + 1, sizeof(char16_t)));
  if (copy != nullptr) std::memcpy(copy, s.data(), s.size() * sizeof(char16_t));
  return copy;
}

void UpdateStock(Stock_s* s, const QuoteEntry& e, int h, int* count) {
  const double price = e.price;
  s->price_hist[h] = e.price;
  s->rate_hist[h] = e.rate;
  const bool changed = s->price != price;
  s->cond_expert_value = 0;
  s->group = nullptr;
  s->prev_rate = s->rate;
  s->rate = e.rate;
  s->price = price;
  if (price >= 1) {
    s->ma5_gap = (price - s->ma5) / price * 100;
    s->ma10_gap = (price - s->ma10) / price * 100;
    s->ma20_gap = (price - s->ma20) / price * 100;
  } else {
    s->ma5_gap = s->score_aux[0];
    s->ma10_gap = s->score_aux[1];
    s->ma20_gap = s->score_aux[2];
  }
  s->trade_score = GfxStockCalcTradeScore2(price, s->ma5, s->ma10, s->ma20, s->score_aux[0], s->score_aux[1],
                                           s->score_aux[2], s->score_aux[3], s->ma5_gap, s->ma10_gap, s->ma20_gap,
                                           s->min_max_gap_rate, s->trade_score);
  s->change = e.change;
  s->sample_count = h + 1;
  s->base_price = price - e.change;
  if (changed) {
    s->changed = 1;
    ++*count;
  }
}

void InsertStock(StockMap* stocks, char market, const QuoteEntry& e, int* count) {
  auto* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  char16_t* key = CopyText(e.code);
  char16_t* name = CopyText(e.name);
  if (s == nullptr || key == nullptr || name == nullptr) {
    std::free(s), std::free(key), std::free(name);
    return;
  }
  const double price = e.price;
  s->changed = 1;
  s->market = market;
  s->serial = NextSerial();
  StockSetText(s->code, e.code.c_str());
  s->name = name;
  s->price = price;
  s->open_price = price;
  s->day_prices[0] = s->day_prices[1] = price;
  s->change = e.change;
  s->base_price = price - e.change;
  s->rate = e.rate;
  s->hist_slot = 0;
  s->sample_count = 1;
  s->price_hist[0] = e.price;
  s->rate_hist[0] = e.rate;
  s->grid_row = nullptr;
  s->grid_edit_ref = nullptr;
  s->grid_edit_value = 0;
  stocks->emplace(key, s);
  ++*count;
}

// Applies a page read before: the time cleared, the last figures to
// value/rate, each entry into the map. The records created or changed.
int ApplyListPage(const ListPageRead& read, char market, StockMap* stocks, SYSTEMTIME* time, double* value,
                  double* rate, int h) {
  if (!read.wanted || stocks == nullptr) return 0;
  if (time != nullptr) *time = SYSTEMTIME{};
  if (!read.fetched) return 0;
  const QuoteListPage& list = read.list;
  if (list.has_last) {
    if (value != nullptr) *value = list.last_price;
    if (rate != nullptr) *rate = list.last_rate;
  }
  int n = 0;
  for (const QuoteEntry& e : list.entries) {
    auto it = stocks->find(e.code.c_str());
    if (it == stocks->end()) {
      InsertStock(stocks, market, e, &n);
    } else if (it->second != nullptr && it->second->frozen != 1) {
      UpdateStock(it->second, e, h, &n);
    }
  }
  return n;
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

}  // namespace varnock

using namespace varnock;

VARNOCK_API int GfxGetStockDataByURL(login_info_s* /*login*/, char market, const char* url, StockGroupMap* /*groups*/,
                                     StockMap* stocks, SYSTEMTIME* time, char16_t* /*text*/, double* value,
                                     double* rate, double* /*unused1*/, double* /*unused2*/, int history, int* count,
                                     int* /*unused3*/, const char16_t* api_key, const char16_t* api_user,
                                     int user_index, int token) {
  if (url == nullptr || stocks == nullptr) return 0;
  // The page is read before the records are locked.
  ListPageRead read;
  read.wanted = true;
  read.fetched = FetchPage(url, ApiIdentity{api_key, api_user, user_index, token}, &read.page);
  if (read.fetched && !read.page.empty()) read.list = ReadQuoteListPage(read.page);
  std::lock_guard<std::recursive_mutex> lock(RefreshLock());
  const int n = ApplyListPage(read, market, stocks, time, value, rate, ClampHistory(history));
  if (count != nullptr) *count = n;
  return n;
}

VARNOCK_API StockQuotePages* GfxFetchStockPricePages(login_info_s* /*login*/) {
  auto* pages = new (std::nothrow) StockQuotePages;
  if (pages == nullptr) return nullptr;
  const std::string urls[2] = {GetAddress(Address::kKospiList), GetAddress(Address::kKosdaqList)};
  for (int i = 0; i < 2; ++i) {
    ListPageRead& read = pages->markets[i];
    if (urls[i].empty()) continue;
    read.wanted = true;
    read.fetched = FetchPage(urls[i], ApiIdentity{}, &read.page);
    if (read.fetched && !read.page.empty()) read.list = ReadQuoteListPage(read.page);
    read.page.clear();
  }
  return pages;
}

VARNOCK_API void GfxFreeStockPricePages(StockQuotePages* pages) { delete pages; }

VARNOCK_API int GfxApplyStockPricePages(const StockQuotePages* pages, StockGroupMap* /*groups*/, StockMap* stocks,
                                        SYSTEMTIME* time, char16_t* text, double* kospi_value, double* kospi_rate,
                                        double* kosdaq_value, double* kosdaq_rate, int history, int* next_history,
                                        unsigned char* shifted, int* /*unused*/) {
  std::lock_guard<std::recursive_mutex> lock(RefreshLock());
  ResetSerial();
  if (text != nullptr) text[0] = 0;
  if (time != nullptr) *time = SYSTEMTIME{};
  const int h = ClampHistory(history);
  int total = 0;
  if (pages != nullptr && stocks != nullptr) {
    total += ApplyListPage(pages->markets[0], '1', stocks, time, kospi_value, kospi_rate, h);
    total += ApplyListPage(pages->markets[1], '2', stocks, time, kosdaq_value, kosdaq_rate, h);
  }
  int next = h;
  unsigned char shift = 0;
  if (total >= 1) {
    if (h + 1 < kHistory) {
      next = h + 1;
    } else if (stocks != nullptr) {
      for (auto& [key, s] : *stocks) {
        if (s == nullptr) continue;
        s->sample_count = h + 1;
        s->hist_slot = static_cast<uint8_t>(h);
        std::memmove(s->price_hist, s->price_hist + 1, sizeof(s->price_hist[0]) * (kHistory - 1));
        std::memmove(s->rate_hist, s->rate_hist + 1, sizeof(s->rate_hist[0]) * (kHistory - 1));
      }
      shift = 1;
    } else {
      shift = 1;
    }
  }
  if (next_history != nullptr) *next_history = next;
  if (shifted != nullptr) *shifted = shift;
  return total;
}

VARNOCK_API int GfxGetStockPricesFromWeb(login_info_s* login, StockGroupMap* groups, StockMap* stocks, SYSTEMTIME* time,
                                         char16_t* text, double* kospi_value, double* kospi_rate, double* kosdaq_value,
                                         double* kosdaq_rate, int history, int* next_history, unsigned char* shifted,
                                         int* unused) {
  StockQuotePages* pages = GfxFetchStockPricePages(login);
  const int total = GfxApplyStockPricePages(pages, groups, stocks, time, text, kospi_value, kospi_rate, kosdaq_value,
                                            kosdaq_rate, history, next_history, shifted, unused);
  GfxFreeStockPricePages(pages);
  return total;
}

VARNOCK_API int GfxGetStockDetailDataByURL(const char* url, Stock_s* stock, int* /*unused*/, const char16_t* api_key,
                                           const char16_t* api_user, int user_index, int token) {
  if (url == nullptr || stock == nullptr) return 0;
  std::u16string page;
  if (!FetchPage(url, ApiIdentity{api_key, api_user, user_index, token}, &page)) return 0;
  const DetailPage detail = ReadDetailPage(page);
  if (detail.has_volume) stock->volume = detail.volume;
  if (detail.has_foreign_ratio) stock->foreign_ratio = detail.foreign_ratio;
  return 0;
}

VARNOCK_API int GfxGetStockDailyPrcies(login_info_s* /*login*/, const char* code, SYSTEMTIME* time, DWORD* close,
                                       DWORD* open, DWORD* low, DWORD* high, DWORD* volume, double* /*unused1*/,
                                       double* /*unused2*/, int months, int max_entries, int* /*unused3*/,
                                       const char16_t* api_key, const char16_t* api_user, int user_index, int token) {
  if (code == nullptr || close == nullptr || open == nullptr || low == nullptr || high == nullptr ||
      volume == nullptr || max_entries <= 0)
    return 0;
  const std::string host = GetAddress(Address::kDailyHost);
  const std::string url = host + "/instrument/1.0/" + EscapeQueryValue(code) +
                          ".KS/chartdata;type=quote;range=" + std::to_string(months) + "m/json";
  if (host.empty() || url.size() > kDailyUrlWidth) return 0;
  std::u16string page;
  const bool fetched = FetchPage(url, ApiIdentity{api_key, api_user, user_index, token}, &page);
  if (time != nullptr) *time = SYSTEMTIME{};
  if (!fetched || page.empty()) return 0;
  const DailyPage daily = ReadDailyPage(page, max_entries, CurrentYear());
  for (std::size_t i = 0; i < daily.candles.size(); ++i) {
    close[i] = daily.candles[i].close;
    open[i] = daily.candles[i].open;
    low[i] = daily.candles[i].low;
    high[i] = daily.candles[i].high;
    volume[i] = daily.candles[i].volume;
  }
  if (time != nullptr && daily.has_date) {
    time->wYear = daily.date.year;
    time->wMonth = daily.date.month;
    time->wDay = daily.date.day;
  }
  return static_cast<int>(daily.candles.size());
}
