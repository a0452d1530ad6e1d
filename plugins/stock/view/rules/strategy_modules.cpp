// Strategy modules and the quote-polling rules (see strategy_modules.h).
#include "strategy_modules.h"

#include <dirent.h>
#include <platform/base/codepage.h>
#include <sys/stat.h>
#include <unistd.h>
#include <varnock/stock_records.h>

#include <cmath>
#include <cstring>

#include "stock_text.h"

namespace talvoro {

namespace {

strategy_series_s SeriesOf(StockSeries_s& series, int32_t count) {
  strategy_series_s s;
  s.count = count < 0 ? 0 : (count > kStrategySeriesCapacity ? kStrategySeriesCapacity : count);
  s.open = series.open;
  s.close = series.close;
  s.low = series.low;
  s.high = series.high;
  s.volume = series.volume;
  return s;
}

bool EndsWith(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The result fields the view reads back, in one table.
double StockStrategyArea_s::*const kResultFields[] = {
    &StockStrategyArea_s::rsi_daily,    &StockStrategyArea_s::rsi_minute,  &StockStrategyArea_s::stoch_daily,
    &StockStrategyArea_s::stoch_minute, &StockStrategyArea_s::mfi_daily,   &StockStrategyArea_s::mfi_minute,
    &StockStrategyArea_s::cci_daily,    &StockStrategyArea_s::cci_minute,  &StockStrategyArea_s::macd_summary,
    &StockStrategyArea_s::macd_daily,   &StockStrategyArea_s::macd_minute, &StockStrategyArea_s::sar_daily,
    &StockStrategyArea_s::sar_minute,   &StockStrategyArea_s::sar_minute2, &StockStrategyArea_s::strategy_value};

}  // namespace

strategy_call_s StrategyCallOfStock(Stock_s* stock) {
  strategy_call_s call;
  if (!stock) return call;
  call.daily = SeriesOf(stock->daily, stock->daily_count);
  call.minute = SeriesOf(stock->minute, stock->minute_count);
  call.third = SeriesOf(stock->minute2, static_cast<int32_t>(stock->minute2_count > 60 ? 60 : stock->minute2_count));
  call.price = stock->price;
  call.rate = stock->rate;
  call.day_volume = stock->day_volume;
  call.view_value1 = stock->view_values[0];
  call.view_value2 = stock->view_values[1];
  call.strategy_area = &stock->strategy;
  return call;
}

void SetStrategyBuySets(const Stock_s* stock, strategy_call_s* call) {
  if (!stock || !call) return;
  const StockMonitor_s m = stock->monitor;  // a packed block: copied, never referenced
  const double set1[5] = {m.buy1_low, m.buy1_high, m.buy1_qty, m.buy1_third, m.buy_value};
  const double set2[5] = {m.buy2_low, m.buy2_high, m.buy2_qty, m.buy2_third, m.buy_value};
  std::memcpy(call->buy1, set1, sizeof set1);
  std::memcpy(call->buy2, set2, sizeof set2);
}

uint8_t StrategyFlags(int mode, bool hasMonitorType) {
  uint8_t flags = 0;
  if (mode == 3) flags |= kStrategyFlagDisplay;
  if (mode == 2) flags |= kStrategyFlagAutoBuy2;
  if (hasMonitorType) flags |= kStrategyFlagMonitorType;
  return flags;
}

int SanitizeStrategyResults(Stock_s* stock) {
  if (!stock) return 0;
  int replaced = 0;
  for (double StockStrategyArea_s::*field : kResultFields) {
    double& value = stock->strategy.*field;
    if (!std::isfinite(value)) {
      value = 0;
      ++replaced;
    }
  }
  return replaced;
}

strategy_values_s StrategyValuesOf(const Stock_s* stock) {
  strategy_values_s v{};
  if (!stock) return v;
  const StockStrategyArea_s& a = stock->strategy;
  v = {a.rsi_daily,  a.rsi_minute,   a.stoch_daily, a.stoch_minute, a.mfi_daily, a.mfi_minute, a.cci_daily,
       a.cci_minute, a.macd_summary, a.macd_daily,  a.macd_minute,  a.sar_daily, a.sar_minute, a.sar_minute2};
  return v;
}

std::u16string StrategyModuleName(const std::u16string& fileName) {
  static constexpr char16_t kPrefix[] = u"TQK_";
  if (fileName.size() <= 4 || fileName.compare(0, 4, kPrefix) != 0) return {};
  std::u16string name = fileName.substr(4);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  // A name the list could not carry or that is no file name of the folder.
  if (name.find_first_of(u";/\\") != std::u16string::npos || name.size() > kStrategyNameChars) return {};
  return name;
}

bool StrategyModuleFileIsSafe(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::vector<std::u16string> FindStrategyModules(const std::string& folder) {
  std::vector<std::u16string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    if (file == "." || file == ".." || file.rfind("TQK_", 0) != 0) continue;
    if (!EndsWith(file, ".dll") && !EndsWith(file, ".so")) continue;
    if (!StrategyModuleFileIsSafe(folder + "/" + file)) continue;
    std::u16string name = StrategyModuleName(platform::Utf8ToWide(file));
    if (!name.empty()) names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

std::u16string NextMarketCaption(market_caption_s* last, const SYSTEMTIME& time, const std::u16string& quoteTime,
                                 double kospi, double /*kospiRate*/, double kosdaq, double /*kosdaqRate*/) {
  if (!last || time.wYear <= 1970 || quoteTime.empty()) return {};
  const std::u16string text = quoteTime.substr(0, 20);
  if (last->shown && text == last->quote_time && kospi == last->kospi && kosdaq == last->kosdaq) return {};
  last->quote_time = text;
  last->kospi = kospi;
  last->kosdaq = kosdaq;
  last->time = time;
  last->shown = true;
  return StockFormat("전종목 시세:%s (코:%.1f/닥:%.1f)", platform::WideToUtf8(text).c_str(), kospi, kosdaq);
}

bool WebRefreshDue(uint32_t now, uint32_t lastRefresh, bool everRefreshed, int codeCount) {
  if (codeCount <= 0) return false;
  return !everRefreshed || now - lastRefresh >= kWebRefreshGapMs;
}

}  // namespace talvoro
