#pragma once
// The window-free side of the broker's events: reading broker number texts,
// a real-time trade record into a stock, the bracketed code of a broker
// message, the field-id list of an order notice and the fill it describes,
// and the reception counters of the holdings. Only this unit sees the stock
// records' layout; the view hands its records through as pointers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Stock_s;
struct StockTrade_s;

namespace talvoro {

// ---- broker number texts ----------------------------------------------------
// Broker numbers come as text with a direction sign ("+71200", "-0.55",
// " 1234"). Blanks around the number are ignored; a text that holds no number
// gives 0; values beyond the 32-bit range are held at its ends.

// The text without the blanks around it.
std::u16string TrimBrokerText(const std::u16string& text);
// The number with every '-' and '+' removed, as a whole number (never negative).
int32_t BrokerUnsignedInt(const std::u16string& text);
// The number with its sign, as a whole number (a fraction is cut off).
int32_t BrokerSignedInt(const std::u16string& text);
// The number with its sign; 0 for a text that holds no finite number.
double BrokerSignedReal(const std::u16string& text);

// ---- real-time records ------------------------------------------------------
// The real type of a trade record and of the market-opening record.
inline constexpr char16_t kRealTypeTrade[] = u"주식체결";
inline constexpr char16_t kRealTypeMarketOpen[] = u"장시작시간";

// How a real type is handled: a trade record, the market-opening record, one
// of the quote types that only count the reception, or any other type.
enum class RealKind { Trade, MarketOpen, QuoteOnly, Other };
RealKind ClassifyRealType(const std::u16string& realType);

// Reads one field of the record being handled (GetCommRealData).
using FieldReader = std::function<std::u16string(int fid)>;

// What a trade record left in the stock.
struct real_trade_s {
  double price = 0;  // the stock's price after the record
  double rate = 0;
  double day_volume = 0;
  bool price_changed = false;  // a positive new price that differed (a tick)
};

// Reads fields 10 (price, signs removed), 11 (change), 12 (rate) and 13 (day
// volume, signs removed) into the stock: the price only when positive and
// different from the stored one (then `tick_count` grows by 1), the others
// as read. A null stock reads nothing.
real_trade_s ApplyRealTradeFields(Stock_s* stock, const FieldReader& read);

// The real-time values of a stock (a market-list row shows volume,
// tick_count, change and rate in columns 44, 12, 41 and 40).
struct real_stock_values_s {
  double price = 0;
  double change = 0;
  double rate = 0;
  double volume = 0;
  double tick_count = 0;
  double day_volume = 0;
};
real_stock_values_s RealValuesOf(const Stock_s* stock);
// The market-list row of a stock (its `grid_row`), null when it has none.
void* StockGridRow(const Stock_s* stock);
const char16_t* StockCode(const Stock_s* stock);

// Adds 1 to the real-time reception counter of a holdings entry; its new
// value (0 for a null entry).
double CountRealReception(StockTrade_s* entry);
// The holdings grid row of an entry; null when it has none.
void* HoldingGridRow(const StockTrade_s* entry);

// ---- messages ----------------------------------------------------------------
// The code of a broker message "[100000] ...": the integer formed by its
// characters 2 to 7 (the digits that are there, up to the first other
// character); -1 when the text is too short or has no digit there.
int BrokerMessageCode(const std::u16string& message);
// Codes 100000 and 100001 answer a request; any other code is an error.
bool IsBrokerAnswerCode(int code);

// ---- order notices --------------------------------------------------------------
// The most characters of one field id of a notice's field-id list.
inline constexpr size_t kChejanFidChars = 99;
// The field ids of a ';'-separated list, each trimmed and cut at 99
// characters; empty pieces are skipped, a piece that is no number gives 0.
std::vector<int> SplitFidList(const std::u16string& fidList);

// Values of one fill, as an order notice brings them.
struct chejan_fill_s {
  std::u16string account;     // 9201
  int32_t order_no = 0;       // 9203
  std::u16string code;        // 9001 as received
  Stock_s* stock = nullptr;   // the stock of the code
  int32_t order_qty = 0;      // 900
  int32_t unfilled_qty = 0;   // 902
  std::u16string order_kind;  // 905 as received
  int kind = 1;               // 905: 2 when it holds "신용", else 1
  uint8_t side = 0;           // 905: 1 when it starts with '+', else 2; 946: "매도" 2, "매수" 1
  uint8_t trade_kind = 0;     // 906
  std::u16string fill_no;     // 909
  double fill_price = 0;      // 910
  int32_t fill_qty = 0;       // 911
  int state = 0;              // 913: "접수" 1, "체결" 2, other texts leave it
  int32_t credit_kind = 0;    // 917
  double profit_rate = 0;     // 8019
};
inline constexpr int kChejanStateAccepted = 1;
inline constexpr int kChejanStateFilled = 2;

// Reads the fields of one order notice in the order of its field-id list and
// hands every fill it completes to `onFill`: a fill is complete after an id
// (but the order number) when the order number and a filled quantity were
// read since the last fill, the stock is known and the state is "filled".
// The order number drops a filled quantity read before it. After a complete
// pair the per-fill values are cleared (the side, the trade kind and the fill
// number stay), whether or not the state made it a fill.
class ChejanFillReader {
 public:
  using StockLookup = std::function<Stock_s*(const std::u16string& code)>;
  using FillSink = std::function<void(const chejan_fill_s&)>;
  ChejanFillReader(StockLookup lookup, FillSink onFill);

  // Reads one field; returns false for the order number (the caller goes on
  // with the next id at once).
  bool Feed(int fid, const std::u16string& value);
  // After an id but the order number: hands on a complete fill.
  void AfterField();
  // The whole list: every id read through `read`, then AfterField.
  void ReadAll(const std::vector<int>& fids, const FieldReader& read);

  const chejan_fill_s& Current() const { return fill_; }
  int FillsHanded() const { return fills_; }

 private:
  void ClearFillValues();
  StockLookup lookup_;
  FillSink on_fill_;
  chejan_fill_s fill_;
  bool order_mark_ = false;
  bool fill_mark_ = false;
  int fills_ = 0;
};

// Today's loan date of a credit fill: year x 10000 + month x 100 + day.
int32_t TodayLoanDate(int year, int month, int day);

// ---- recorded fills ------------------------------------------------------------
// The arguments of one call of the fill processing, as given.
struct stock_order_fill_s {
  Stock_s* stock = nullptr;
  int kind = 0;
  int32_t loan_date = 0;
  int32_t credit_kind = 0;
  std::u16string order_kind;
  bool has_order_kind = false;
  uint8_t side = 0;
  uint8_t trade_kind = 0;
  int32_t order_no = 0;
  std::u16string fill_no;
  bool has_fill_no = false;
  double profit_rate = 0;
  double fill_price = 0;
  int32_t order_qty = 0;
  int32_t fill_qty = 0;
  int32_t unfilled_qty = 0;
  std::u16string code_list;  // as handed in (before this fill's code)
  bool has_code_list = false;
  int32_t code_count = 0;
  int repopulate = 0;
};

// Whether a fill is one the processing acts on: a stock, a positive price
// and a positive filled quantity.
bool IsRecordableFill(const Stock_s* stock, double fillPrice, int32_t fillQty);
// Appends `code` and ';' to a code list of the price-request form (every
// code followed by ';') unless the code is in it or the list would pass
// `maxChars`; true when appended.
bool AppendCodeOnce(std::u16string& list, const std::u16string& code, size_t maxChars);
}  // namespace talvoro
