#pragma once
// The daily CSV logs of the stock view under the program folder's "logs\":
// the trade log ("stock_trade_YYYYMMDD.csv": one line per order, refusal,
// setting change or upload step) and the chart log ("stock_chart_YYYYMMDD.csv":
// a stock's bars each time one of its bars starts). UTF-8 with a byte-order
// mark and a header line on a new file; every line ends "\r\n" as written.
// Texts in quoted columns get a '"' doubled, a text in a bare column that
// holds a ',' or a '"' is quoted, and line breaks become spaces: a broker
// text cannot break a line apart.
//
// Window-free: the view keeps one CDailyCsvLog per file and hands it lines.
#include <platform/base/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

struct Stock_s;
struct StockTrade_s;

namespace talvoro {

// One line of the view's trade log as its writers hand it over: a line with
// a stock carries every column; without a stock the quantity, price and rate
// columns are 0. Unset values are 0 or empty.
struct trade_log_line_s {
  int kind = 0;                                               // the log kind (명령)
  Stock_s* stock = nullptr;                                   // null: the line without a stock
  int liquidation = 0;                                        // 청산매도
  std::u16string kind_text;                                   // 구분, such as "주문-매수"
  int cash_credit = 0;                                        // 현금/신용
  std::u16string description;                                 // 설명
  std::u16string text2;                                       // 체결NUM, such as the account number
  int auto_flag = 0;                                          // 자동
  double purchase_price = 0;                                  // 매입가
  double held = 0;                                            // 잔고
  double last_slice = 0;                                      // 실제매도수량
  double quantity_left = 0;                                   // 남은량
  double sell_limit_rate = 0;                                 // 매도한도율
  double sell_limit_qty = 0;                                  // 매도한도
  double profit_rate = 0;                                     // 수익률
  double own_profit_rate = 0;                                 // 수익률(내자본)
  double reference_rate = 0;                                  // 기준수익률
  double cut_rate = 0;                                        // 손절기준률
  int tick = 0;                                               // 틱
  int sequence = 0;                                           // D(ms)
  double low_ref = 0, high_ref = 0;                           // 기준가L, 기준가H
  int close = 0;                                              // close the file after the line
  int simulation = 0;                                         // 시뮬레이션
  int result = 0;                                             // OP-RET
  double rate = 0, multiplier = 0, slope_old = 0, slope = 0;  // the last four columns
};

// The line of a holdings record: every value taken from the record and its
// stock (a record without a stock gives the line without a stock).
trade_log_line_s TradeLogLineOf(int kind, const StockTrade_s* trade, const std::u16string& kindText,
                                const std::u16string& description, const std::u16string& text2, int close,
                                int simulation, int result);

// The daily CSV files of the view ("<program folder>logs\<prefix>_YYYYMMDD.csv"):
// opened for appending in binary, every line ending "\r\n" as written; a file
// that did not exist starts with the UTF-8 mark and its header line. An open
// file is kept across lines, so a day change takes effect once it is closed.
class CDailyCsvLog {
 public:
  explicit CDailyCsvLog(const char* prefix) : prefix_(prefix) {}
  ~CDailyCsvLog();
  CDailyCsvLog(const CDailyCsvLog&) = delete;
  CDailyCsvLog& operator=(const CDailyCsvLog&) = delete;

  // Makes today's name when none is set or the date changed, and opens the
  // file when none is open (a new file gets the mark and `header`, which ends
  // with its line end). False when it cannot be opened.
  bool Open(const std::u16string& programFolder, const SYSTEMTIME& now, const std::string& header);
  // The bytes as they stand, flushed; false when no file is open or the write
  // failed (the file is then closed, the next line tries again).
  bool Write(const std::string& bytes);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The name made last (empty before the first opening).
  const std::u16string& Path() const { return path_; }

 private:
  const char* prefix_;
  std::FILE* file_ = nullptr;
  std::u16string path_;
  int year_ = 0, month_ = 0, day_ = 0;
};

// "<programFolder>logs\<prefix>_%04d%02d%02d.csv".
std::u16string DailyLogPath(const std::u16string& programFolder, const char* prefix, const SYSTEMTIME& day);
// The trade log's header line with the application's build text, "\r\n" at
// its end.
std::string TradeLogHeaderLine(const std::u16string& buildText);
// One trade-log line ("\r\n" at its end) at `now`; `uploadOn` is the
// order-upload switch.
std::string FormatTradeLogLine(const trade_log_line_s& line, const SYSTEMTIME& now, int uploadOn);
// The chart log's header line, "\r\n" at its end.
std::string ChartLogHeaderLine();
// The chart-log lines of a stock at `now`: a DAY line when it has day bars, a
// MINUTE line when its first minute series has bars; empty otherwise.
std::string FormatChartLogLines(const Stock_s& stock, const SYSTEMTIME& now);

// A caller's text, null as empty.
inline std::u16string LogText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// A text for a quoted column: '"' doubled, line breaks as spaces.
std::string QuotedText(const std::u16string& text);
// A text for a bare column: as it stands unless it holds a ',' or a '"'
// (then quoted); line breaks as spaces.
std::string BareText(const std::u16string& text);

}  // namespace talvoro
