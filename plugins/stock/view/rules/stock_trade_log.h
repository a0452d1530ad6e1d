#pragma once
// The daily trade log of the stock view: one CSV file a day,
// "<program folder>logs\stock_trade_YYYYMMDD.csv", UTF-8 with a byte-order
// mark; a new file starts with the header line. Each event is one line:
// the time, the event code, the holdings entry's kind, flags, counters,
// code and name, the message texts, the entry's prices, rates and ladder
// values. Texts are quoted as CSV fields (a '"' doubled; line breaks become
// spaces), so a broker text cannot break the line apart.
//
// Window-free: the view keeps one CTradeLogFile and hands it the rows.
#include <platform/base/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

struct StockTrade_s;

namespace talvoro {

// What one line holds besides the entry's own values.
struct trade_log_row_s {
  SYSTEMTIME time{};
  int code = 0;                         // the event code
  const StockTrade_s* entry = nullptr;  // null: the entry's columns stay empty
  std::u16string message;
  std::u16string text2;
  std::u16string text3;
  double value = 0;
  double value2 = 0;
  int source = 0;
};

// "%slogs\stock_trade_%04d%02d%02d.csv" under `programFolder` (which ends
// with its separator).
std::u16string TradeLogPath(const std::u16string& programFolder, const SYSTEMTIME& day);
// The header line (without the line end).
std::string TradeLogHeader();
// One line (without the line end), UTF-8.
std::string FormatTradeLogLine(const trade_log_row_s& row);
// A text as one CSV field.
std::string CsvField(const std::u16string& text);

// The open file of one day.
class CTradeLogFile {
 public:
  CTradeLogFile() = default;
  ~CTradeLogFile();
  CTradeLogFile(const CTradeLogFile&) = delete;
  CTradeLogFile& operator=(const CTradeLogFile&) = delete;

  // Appends the row to the file of its day under `programFolder`, opening
  // (and, for a new or empty file, starting with the mark and the header)
  // when the day changed or none is open. 1 when the line was written, 0
  // when the file cannot be opened or written.
  int Append(const std::u16string& programFolder, const trade_log_row_s& row);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The path of the file last opened (empty before the first line).
  const std::u16string& Path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  int day_ = 0;  // yyyymmdd of the open file
  std::u16string path_;
};

}  // namespace talvoro
