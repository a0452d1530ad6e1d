#pragma once
// The broker's TR replies read into records, without windows.
//
// A reply is read through a TrReply: its row count (GetRepeatCnt) and a field
// reader (GetCommData with the reply's TR code and request name). Every value
// is untrusted text: numbers are read as the broker writes them (a direction
// sign in front of prices, changes and rates keeping theirs), parsed like the
// C runtime's _wtol/_wtof (leading blanks, a sign, digits, then anything is
// ignored), and held in range (integers saturate at +-2^53, a real that is not
// finite or beyond +-1e15 is 0); codes and names are cut at their record
// widths. Row counts are held at 0 .. 100000; a reader is never asked for a
// row outside them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Stock_s;

namespace talvoro {

// One TR reply as the handler sees it.
struct TrReply {
  int rows = 0;  // GetRepeatCnt, held in range
  // GetCommData (row, field name); row 0 also reads the single fields.
  std::function<std::u16string(int, const char16_t*)> field;
  std::u16string Text(int row,
                      const char16_t* name) const;        // trimmed both sides
  double Real(int row, const char16_t* name) const;       // signed, _wtof
  int64_t Integer(int row, const char16_t* name) const;   // signed, _wtol
  double PriceReal(int row, const char16_t* name) const;  // '-' removed, _wtof
  int64_t PriceInteger(int row,
                       const char16_t* name) const;  // '-' removed, _wtol
};

// ---- the field conventions ----
std::u16string TrTrim(const std::u16string& text);
std::u16string TrRemoveMinus(const std::u16string& text);
int64_t TrParseInteger(const std::u16string& text);
double TrParseReal(const std::u16string& text);
// The series stamp pair of a date text (YYYYMMDD) and an optional time text
// (hhmmss, or the date text's characters 9 to 14): a packed time word and a
// packed date word (day byte, month byte, 16-bit year).
void TrStampOf(const std::u16string& date, const std::u16string& time, int32_t stamp[2]);
// The date number (year x 10000 + month x 100 + day) of a date text; 0 when
// the text is not a date.
int32_t TrDateNumber(const std::u16string& text);
// A code or name cut at `chars` characters (the record's width less its end).
std::u16string TrCut(const std::u16string& text, size_t chars);
// A reported row count held at 0 .. 100000.
int TrRowCount(int reported);

// ---- investor trading (opt10059/opt10060, opt10061) ----
// The per-stock rows: fills the stock's investor area (rows newest first, at
// most 100; sums over the first 10); the newest row's date text goes to
// `newestDate`. `amounts`: 1 fills the amount half of each pair, else the
// quantity half. False (nothing changed) without rows.
bool ReadInvestorRows(const TrReply& reply, int amounts, Stock_s& stock, std::u16string* newestDate);
// The totals of one period: the first row's groups and ten passes of sums.
void ReadInvestorTotals(const TrReply& reply, int amounts, Stock_s& stock);

// ---- candles (opt10081, opt10080) ----
// The first row's values, folded into the stock's current candles.
struct candle_head_s {
  int32_t stamp[2] = {0, 0};
  double close = 0, low = 0, high = 0, open = 0, volume = 0;
};
// Refills the daily (minute false) or minute block from the newest backwards;
// false without rows (the block is still emptied).
bool ReadCandles(const TrReply& reply, bool minute, Stock_s& stock, candle_head_s* head);

// ---- basic information (OPT10001 and the short form) ----
void ReadStockInfoFull(const TrReply& reply, Stock_s& stock);
void ReadStockInfoShort(const TrReply& reply, Stock_s& stock);

// ---- holdings listing (OPW00018) ----
struct holdings_line_s {
  int64_t credit_type = 0;
  int64_t loan_date = 0;
  int side = 0;  // 1: "매도수구분" is "1"
  std::u16string code;
  int64_t price = 0;
  int64_t settled = 0;  // "결제잔고"
  int64_t held = 0;     // "보유수량"
  int64_t eval_amount = 0;
  int64_t eval_profit = 0;
  std::u16string profit_text;  // "손익률"
  int64_t avg_price = 0;       // "매입단가" or as derived
  int64_t purchase = 0;        // "매입금액"
  double profit_rate = 0;
  int64_t quantity = 0;
  double fee = 0;
  int kind = 1;  // 1 cash, 2 credit
};
holdings_line_s ReadHoldingsLine(const TrReply& reply, int row, double feeRatePercent);

// ---- account yield (OPT10085) ----
struct yield_line_s {
  std::u16string credit_text;
  std::u16string code;
  int64_t loan_date = 0;
  double rate = 0;
  int side = 0;
  int kind = 1;  // 2 when the credit text is not empty
};
yield_line_s ReadYieldLine(const TrReply& reply, int row);

// ---- deposit (OPW00001) ----
struct deposit_s {
  double deposit = 0, unpaid = 0, withdrawable = 0;
};
deposit_s ReadDeposit(const TrReply& reply);

// ---- multi-stock prices ("다중현재가") ----
struct multi_price_row_s {
  std::u16string code;
  int64_t price = 0, open = 0, high = 0, low = 0, change = 0, volume = 0;
  double rate = 0;
  int64_t per = 0, pbr = 0, roe = 0;
};
multi_price_row_s ReadMultiPriceRow(const TrReply& reply, int row);
// What one row did to its stock.
struct multi_price_effect_s {
  bool base_set = false;  // base_price was taken from price - change
};
// Applies one row; `simulate` (may be empty) replaces the price, change and
// rate of the stock by simulated ones before they enter the history.
multi_price_effect_s ApplyMultiPriceRow(const multi_price_row_s& row, Stock_s& stock,
                                        const std::function<void(Stock_s&)>& simulate);

// ---- daily prices and the server report ("일별주가요청") ----
struct daily_report_s {
  int rows = 0;
  int64_t price = 0, highest = 0, lowest = 0;
  double sum = 0, sum5 = 0, sum10 = 0, sum20 = 0;
  double ma5 = 0, ma10 = 0, ma20 = 0;
  double ma5_gap = 0, ma10_gap = 0, ma20_gap = 0, min_max_gap_rate = 0;
  std::string prices;  // "%d" then ";%d", at most 3000 bytes
};
// The closes of the reply's rows (newest first); false without rows.
bool ComputeDailyReport(const std::vector<int64_t>& closes, daily_report_s* report);
std::vector<int64_t> ReadDailyCloses(const TrReply& reply);
// The query of "stock/stock_up" after the page address.
struct daily_report_query_s {
  std::string address;
  std::string token;
  std::u16string code;
  double score = 0;
  int credit_ok = 0, loan_rate = 0;
  std::u16string today;  // "%04d-%02d-%02d"
  int is_managed = 0, warning = 0, caution = 0;
  std::u16string name;
};
std::string BuildDailyReportQuery(const daily_report_query_s& query, const daily_report_s& report);
// The stock name as UTF-8, base64 into at most 100 bytes, '=' as "%3D" and
// '+' as "%2B".
std::string EncodeReportName(const std::u16string& name);

// ---- foreigner and institution top trades (OPT90009) ----
struct foreign_top_group_s {
  std::u16string code, name;
  int64_t amount = 0, quantity = 0;
  int side = 1;      // 1 buy, 2 sell
  int investor = 2;  // 2 foreigners, 1 institutions
  const char16_t* side_text = u"순매수";
};
// The four groups of one row, in reply order.
std::vector<foreign_top_group_s> ReadForeignTopRow(const TrReply& reply, int row);

}  // namespace talvoro
