#pragma once
// The values of one all-stocks grid row, taken from a stock record. This
// header names neither the framework's records nor Varnock's, so that the
// reader of the stock record (stock_grid_values.cpp, on Varnock's header) and
// the row (stock_list_records.cpp, on the framework's) meet only here.
#include <cstdint>

#include "platform/base/types.h"

struct Stock_s;
class CStockRecord;

namespace talvoro {

// The arguments of the CStockRecord constructor, in its order.
struct StockGridValues {
  int serial = 0;
  int rowNumber = 0;
  int watch = 0;
  const char16_t* name = nullptr;
  const char16_t* code = nullptr;
  const char16_t* comment = nullptr;
  int market = 0;
  const char16_t* sector = nullptr;
  const char16_t* caution = nullptr;
  const char16_t* state = nullptr;
  int marginRate = 0;
  double per = 0;
  double pbr = 0;
  int autoFlag = 0;
  int managed = 0;
  int credit = 0;
  Stock_s* stock = nullptr;
  int alarm = 0;
  float alarmRate = 0;
  int alarmType = 0;
  double openGapRate = 0;
  double lowGapRate = 0;
  double highGapRate = 0;
  double score = 0;
  double foreignRise = 0;
  double rate = 0;
  int change = 0;
  double basePrice = 0;
  uint32_t price = 0;
  uint32_t volume = 0;
  const double* ma = nullptr;    // MA5, MA10, MA20, MA30
  const double* vol5 = nullptr;
  uint32_t openPrice = 0;
  uint32_t high = 0;
  uint32_t low = 0;
  const int32_t* history = nullptr;
  int historyCount = 0;
  int received = 0;
  const SYSTEMTIME* expiry = nullptr;
  double indicators[18] = {};  // RSI, STO.F, MFI, CCI, MACD, P.SAR, each daily, minute, minute 2
};

// The values the full fill of the grid shows for a stock: the stock's own
// fields (watch check from watch_flag, the sector from its group, the margin
// rate from loan_rate, prices and the change truncated, its averages, VOL5,
// price history and expiry date by address), the received count, the alarm
// values and the indicators 0. The pointers point into the stock, so the
// values are used while it lives. A null stock gives the defaults.
StockGridValues StockGridValuesOf(Stock_s* stock, int rowNumber);

// A new row showing the values (the record heap's; a list takes it).
CStockRecord* NewStockRecord(const StockGridValues& values);

// NewStockRecord(StockGridValuesOf(stock, rowNumber)); null for a null stock.
CStockRecord* NewStockGridRecord(Stock_s* stock, int rowNumber);

}  // namespace talvoro
