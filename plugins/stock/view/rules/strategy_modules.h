#pragma once
// Strategy modules: the libraries "TQK_<name>.dll" / "TQK_<name>.so" of the
// program's PlugIn folder that compute the trading signal and the indicator
// values of a stock, and the rules of the quote-page polling. Window-free:
// the view keeps the handle and the entry points; what is decided here takes
// its inputs.
#include <platform/base/types.h>  // SYSTEMTIME

#include <cstdint>
#include <string>
#include <vector>

struct Stock_s;

namespace talvoro {

// ---- the module's exports
// ---------------------------------------------------------------------------

inline constexpr char kStrategyCalcExport[] = "TARVEL_STK_CalcTradeSignal";
inline constexpr char kStrategySetDirsExport[] = "TARVEL_STK_SetDirs";
inline constexpr char kStrategyInfoExport[] = "TARVEL_STK_GetModuleInfo";
inline constexpr char kStrategyCloseExport[] = "TARVEL_STK_ModuleClose";

// The capacity of a series (argument 46).
inline constexpr int32_t kStrategySeriesCapacity = 60;
// Room of each text of the module information (characters with the NUL).
inline constexpr int kStrategyInfoChars = 50;
// The longest module name kept (characters, without the NUL).
inline constexpr int kStrategyNameChars = 259;

// Flags byte (argument 2).
inline constexpr uint8_t kStrategyFlagAutoBuy2 = 1;     // auto-buy mode 2
inline constexpr uint8_t kStrategyFlagDisplay = 4;      // mode 3: for display
inline constexpr uint8_t kStrategyFlagMonitorType = 8;  // the stock has a monitor type

// The calculation, with the C calling convention; 51 arguments. Argument 51
// is an integer from the grid refresh and a pointer from the auto-buy
// worker: it travels in a pointer-sized slot.
using strategy_calc_fn =
    int32_t (*)(int32_t value1, uint8_t flags, const char16_t* code, const char16_t* name, const void* settings,  // 1-5
                int32_t dailyCount, const double* dailyOpen, const double* dailyClose, const double* dailyLow,
                const double* dailyHigh, const double* dailyVolume,  // 6-11
                int32_t minuteCount, uint8_t minuteGap, const double* minuteOpen, const double* minuteClose,
                const double* minuteLow, const double* minuteHigh, const double* minuteVolume,  // 12-18
                int32_t thirdCount, uint8_t minuteGap2, const double* thirdOpen, const double* thirdClose,
                const double* thirdLow, const double* thirdHigh, const double* thirdVolume,  // 19-25
                double price, double rate, double dayVolume, double viewValue1, double viewValue2, double buy1Low,
                double buy1High, double buy1Qty, double buy1Third, double buy1Value,                  // 26-35
                double* out1,                                                                         // 36
                double buy2Low, double buy2High, double buy2Qty, double buy2Third, double buy2Value,  // 37-41
                double* out2,                                                                         // 42
                double splitBuyMoney, int32_t workerValue, int32_t autoBuyTimeGap, int32_t capacity,  // 43-46
                void* strategyArea, int32_t* out3, int32_t* out4, void* arg50, intptr_t arg51);       // 47-51
using strategy_set_dirs_fn = int32_t (*)(const char16_t* programFolder, const char16_t* logFolder);
using strategy_info_fn = int32_t (*)(char16_t* name, int32_t* value1, char16_t* textA, int32_t* value2, int32_t* value3,
                                     char16_t* version, char16_t* textB, char16_t* textC, int32_t* value4);
using strategy_close_fn = int32_t (*)();

// ---- one calculation
// --------------------------------------------------------------------------------

// One series handed over: its sample count and its five arrays (60 each).
struct strategy_series_s {
  int32_t count = 0;
  const double* open = nullptr;
  const double* close = nullptr;
  const double* low = nullptr;
  const double* high = nullptr;
  const double* volume = nullptr;
};

// The caller's part of a calculation (the view adds the settings pointer,
// the flags, the two minute gaps, the split buy money, the time gap and the
// capacity).
struct strategy_call_s {
  int32_t value1 = 0;  // 1: a value of the caller
  strategy_series_s daily, minute, third;
  double price = 0, rate = 0;                               // 26, 27
  double day_volume = 0, view_value1 = 0, view_value2 = 0;  // 28-30
  double buy1[5] = {};                                      // 31-35: set-1 low, high, quantity, third price, value
  double buy2[5] = {};                                      // 37-41: the same of set 2
  double* out1 = nullptr;                                   // 36
  double* out2 = nullptr;                                   // 42
  int32_t worker_value = 0;                                 // 44
  void* strategy_area = nullptr;                            // 47
  int32_t* out3 = nullptr;                                  // 48
  int32_t* out4 = nullptr;                                  // 49: non-zero is a match to the grid refresh
  void* arg50 = nullptr;                                    // 50
  intptr_t arg51 = 0;                                       // 51
};

// The stock's three series, price, change rate and the values at the record
// offsets the module reads (day volume, the two view values), the strategy
// area; buy sets zero. Null stock: an empty call.
strategy_call_s StrategyCallOfStock(Stock_s* stock);
// The two buy-range sets of the stock's monitored block (low, high,
// quantity, third price, the block's further price).
void SetStrategyBuySets(const Stock_s* stock, strategy_call_s* call);
// The flags byte of a calculation in `mode`.
uint8_t StrategyFlags(int mode, bool hasMonitorType);
// Every indicator value the view reads back that is not finite becomes 0.
// Returns how many were replaced.
int SanitizeStrategyResults(Stock_s* stock);

// The indicator values of a stock as the view reads them back.
struct strategy_values_s {
  double rsi_daily, rsi_minute, stoch_daily, stoch_minute, mfi_daily, mfi_minute, cci_daily, cci_minute;
  double macd_summary, macd_daily, macd_minute, sar_daily, sar_minute, sar_minute2;
};
strategy_values_s StrategyValuesOf(const Stock_s* stock);

// ---- the module search
// ------------------------------------------------------------------------------

// A module's name from its file name: without the leading "TQK_" and without
// the last extension; empty when the file name is not a module's.
std::u16string StrategyModuleName(const std::u16string& fileName);

// A module file that may be loaded: a regular file (no symlink), owned by
// the user or root, writable by nobody else.
bool StrategyModuleFileIsSafe(const std::string& path);

// Module files of a folder (native path), in the order the file system lists
// them: "TQK_*.dll" and "TQK_*.so" that are regular files (no symlink, no
// folder), owned by the user or root and writable by nobody else. Their
// names cut (StrategyModuleName).
std::vector<std::u16string> FindStrategyModules(const std::string& folder);

// ---- quote polling
// ----------------------------------------------------------------------------------

// The polling loop's timing.
inline constexpr uint32_t kPollingSleepMs = 900;
inline constexpr uint32_t kPollingStepMs = 100;  // the sleep in steps: the stop flag is seen within
inline constexpr uint32_t kWebRefreshGapMs = 30000;
// The busy word's bit of a running web refresh.
inline constexpr uint32_t kBusyWebRefresh = 0x100;
// Stocks refreshed per lock hold in a polling pass.
inline constexpr int kPollingBatch = 32;

// The market summary of the last caption.
struct market_caption_s {
  std::u16string quote_time;  // at most 20 characters
  double kospi = 0, kosdaq = 0;
  SYSTEMTIME time{};
  bool shown = false;
};

// The caption of the market-list tab after a web refresh that returned
// `time`, `quoteTime` and the two index values, or empty when it stays: a
// year up to 1970 or an empty text leaves it, as do a text and two values
// equal to the last shown ones. When a caption is returned, `last` keeps the
// new values.
std::u16string NextMarketCaption(market_caption_s* last, const SYSTEMTIME& time, const std::u16string& quoteTime,
                                 double kospi, double kospiRate, double kosdaq, double kosdaqRate);

// Whether a polling pass runs a web refresh: 30 s since the last one (tick
// counts, wrap-safe) and codes loaded from the broker.
bool WebRefreshDue(uint32_t now, uint32_t lastRefresh, bool everRefreshed, int codeCount);

}  // namespace talvoro
