// The strategy module of the tests (see tqk_test_module.h).
#include "tqk_test_module.h"

#include <varnock/stock_records.h>

#include <cmath>
#include <cstring>
#include <limits>

// C linkage keeps each exported name unmangled, so it can be looked up by that text; default
// visibility exports it even where the build hides symbols.
#define TQK_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" int32_t TqkTestDependencyValue();

namespace {

// One record per loaded module, written without a lock, so read it after the call under test has
// returned.
tqk_seen_s g_seen;
tqk_config_s g_config;

// Copies at most size - 1 units and then ends the text, so size must be at least 1: with 32, units
// 0 to 30 can hold text and unit 31 the terminator. A null text gives an empty one.
void CopyText(char16_t* out, size_t size, const char16_t* text) {
  size_t i = 0;
  for (; text && text[i] && i + 1 < size; ++i) out[i] = text[i];
  out[i] = 0;
}

void SetText(char16_t* out, const char16_t* text) { CopyText(out, 50, text); }

}  // namespace

// The address stays the same over resets and further calculations, so one lookup serves a whole
// test.
TQK_EXPORT const tqk_seen_s* TQK_Test_Seen() { return &g_seen; }
// The settings are copied, so the caller's struct may go away afterwards; null brings back the
// defaults, with result 1.
TQK_EXPORT void TQK_Test_Configure(const tqk_config_s* config) { g_config = config ? *config : tqk_config_s{}; }
TQK_EXPORT void TQK_Test_Reset() { g_seen = tqk_seen_s{}; }

TQK_EXPORT int32_t TARVEL_STK_SetDirs(const char16_t* programFolder, const char16_t* logFolder) {
  CopyText(g_seen.program_folder, 300, programFolder);
  CopyText(g_seen.log_folder, 300, logFolder);
  return 0;
}

// The out pointers are written unchecked, and each text buffer needs room for 50 units.
TQK_EXPORT int32_t TARVEL_STK_GetModuleInfo(char16_t* name, int32_t* value1, char16_t* textA, int32_t* value2,
                                            int32_t* value3, char16_t* version, char16_t* textB, char16_t* textC,
                                            int32_t* value4) {
  SetText(name, u"TestModule");
  SetText(textA, u"시험");
  SetText(version, u"1.0.2");
  SetText(textB, u"B");
  // Text C is written to the end of its buffer, without a terminator.
  for (int i = 0; i < 50; ++i) textC[i] = u'C';
  *value1 = 3;
  *value2 = 5;
  *value3 = 6;
  *value4 = 8;
  // The result comes through the second library, so 4242 tells the caller that this library was
  // found and linked too.
  return TqkTestDependencyValue();
}

TQK_EXPORT int32_t TARVEL_STK_ModuleClose() { return ++g_seen.closes; }

#ifndef TQK_TEST_NO_CALC
// Keeps the arguments first and writes results only afterwards, so the record is complete whatever
// answer g_config asks for.
TQK_EXPORT int32_t TARVEL_STK_CalcTradeSignal(
    int32_t value1, uint8_t flags, const char16_t* code, const char16_t* name, const void* settings, int32_t dailyCount,
    const double* dailyOpen, const double* dailyClose, const double* dailyLow, const double* dailyHigh,
    const double* dailyVolume, int32_t minuteCount, uint8_t minuteGap, const double* minuteOpen,
    const double* minuteClose, const double* minuteLow, const double* minuteHigh, const double* minuteVolume,
    int32_t thirdCount, uint8_t minuteGap2, const double* thirdOpen, const double* thirdClose, const double* thirdLow,
    const double* thirdHigh, const double* thirdVolume, double price, double rate, double dayVolume, double viewValue1,
    double viewValue2, double buy1Low, double buy1High, double buy1Qty, double buy1Third, double buy1Value,
    double* out1, double buy2Low, double buy2High, double buy2Qty, double buy2Third, double buy2Value, double* out2,
    double splitBuyMoney, int32_t workerValue, int32_t autoBuyTimeGap, int32_t capacity, void* strategyArea,
    int32_t* out3, int32_t* out4, void* arg50, intptr_t arg51) {
  tqk_seen_s& s = g_seen;
  ++s.calls;
  s.value1 = value1;
  s.flags = flags;
  s.code = code;
  s.name = name;
  s.settings = settings;
  s.counts[0] = dailyCount;
  s.counts[1] = minuteCount;
  s.counts[2] = thirdCount;
  // Only the 15 pointers are copied, not the prices behind them, so they are good only as long as
  // the caller's arrays live. The columns follow the parameters: close comes second and low before
  // high.
  const double* series[3][5] = {{dailyOpen, dailyClose, dailyLow, dailyHigh, dailyVolume},
                                {minuteOpen, minuteClose, minuteLow, minuteHigh, minuteVolume},
                                {thirdOpen, thirdClose, thirdLow, thirdHigh, thirdVolume}};
  std::memcpy(s.series, series, sizeof series);
  s.gaps[0] = minuteGap;
  s.gaps[1] = minuteGap2;
  const double values[10] = {price,   rate,     dayVolume, viewValue1, viewValue2,
                             buy1Low, buy1High, buy1Qty,   buy1Third,  buy1Value};
  std::memcpy(s.values, values, sizeof values);
  s.out1 = out1;
  const double buy2[5] = {buy2Low, buy2High, buy2Qty, buy2Third, buy2Value};
  std::memcpy(s.buy2, buy2, sizeof buy2);
  s.out2 = out2;
  s.split_buy_money = splitBuyMoney;
  s.worker_value = workerValue;
  s.time_gap = autoBuyTimeGap;
  s.capacity = capacity;
  s.area = strategyArea;
  s.out3 = out3;
  s.out4 = out4;
  s.arg50 = arg50;
  s.arg51 = arg51;
  // The kept pointers may outlive what they point to, so the texts are copied while the call still
  // holds them.
  CopyText(s.code_text, 32, code);
  CopyText(s.name_text, 64, name);
  if (settings) std::memcpy(&s.settings_head, settings, sizeof s.settings_head);

  // The indicator values: each a plain function of the inputs.
  if (auto* area = static_cast<StockStrategyArea_s*>(strategyArea)) {
    // A count above 0 is enough to read slot 59, the newest, so a series needs all 60 slots even
    // for one candle.
    const double newestDaily = dailyCount > 0 && dailyClose ? dailyClose[59] : 0;
    const double newestMinute = minuteCount > 0 && minuteClose ? minuteClose[59] : 0;
    area->rsi_daily = g_config.write_non_finite ? std::numeric_limits<double>::quiet_NaN() : newestDaily;
    area->rsi_minute = newestMinute;
    area->stoch_daily = dailyCount;
    area->stoch_minute = minuteCount;
    area->mfi_daily = price;
    area->mfi_minute = g_config.write_non_finite ? std::numeric_limits<double>::infinity() : rate;
    area->cci_daily = dayVolume;
    area->cci_minute = viewValue1;
    area->macd_summary = viewValue2;
    area->macd_daily = value1;
    area->macd_minute = flags;
    area->sar_daily = 1.5;
    area->sar_minute = 2.5;
    area->sar_minute2 = 3.5;
  }
  // Each out pointer may be null. A price of 1000 gives 2000 here, or NaN when non-finite values
  // are switched on.
  if (out1) *out1 = g_config.write_non_finite ? std::numeric_limits<double>::quiet_NaN() : price * 2;
  if (out2) *out2 = buy1Qty + buy2Qty;
  if (out3) *out3 = TqkTestDependencyValue();
  if (out4) *out4 = g_config.match;
  return g_config.result;
}
#endif
