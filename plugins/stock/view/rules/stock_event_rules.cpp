// The window-free side of the broker's events over the stock data library's
// records.
#include "stock_event_rules.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "stock_view_stocks.h"
#include "varnock/stock_records.h"

namespace talvoro {

namespace {

// Turns broker texts into numbers, writes real-time trade fields into stock records and assembles
// fills from order notices. Number texts pass through Trimmed, NumberPrefix, strtod and, for whole
// numbers, ClampToInt, so a text without a number ends as 0 and not as an error. ChejanFillReader
// keeps state between fields: Feed stores a value and sets marks, and AfterField tests the marks,
// hands the fill to the sink and clears the values. The order of the ids in a notice therefore
// decides when a fill is complete and what it holds.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The text without the blanks around it.
std::u16string Trimmed(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  // A text of blanks only leaves b equal to e and gives an empty string.
  return text.substr(b, e - b);
}

// The leading number of a trimmed text in ASCII (sign, digits, one point,
// an exponent), for strtod; blanks inside end it.
std::string NumberPrefix(const std::u16string& text, bool dropSigns) {
  std::string out;
  size_t i = 0;
  bool negative = false;
  // Signs in front ("+", "-", "--").
  while (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    // Each minus flips the sign, so "-5" is negative while "--5" reads as 5.
    if (text[i] == u'-') negative = !negative;
    ++i;
  }
  if (negative && !dropSigns) out.push_back('-');
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      out.push_back(static_cast<char>(c));
      digits = true;
    } else if (c == u'.' && !point) {
      out.push_back('.');
      point = true;
    } else if (c == u',' && digits) {
      // "1,234" becomes "1234"; a comma before the first digit ends the number instead.
      continue;  // thousands separators
    } else {
      break;
    }
  }
  // A lone sign or point is no number; the empty result makes ParseReal return 0.
  if (!digits) return std::string();
  return out;
}

double ParseReal(const std::u16string& text, bool dropSigns) {
  const std::string number = NumberPrefix(Trimmed(text), dropSigns);
  if (number.empty()) return 0;
  const double v = std::strtod(number.c_str(), nullptr);
  // A digit string too long for a double comes back from strtod as infinity and is turned into 0.
  return std::isfinite(v) ? v : 0;
}

int32_t ClampToInt(double v) {
  if (!std::isfinite(v)) return 0;
  // The ends are tested before the cast, since casting an out-of-range double is undefined.
  // 3000000000 gives 2147483647.
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);  // toward zero
}

bool Contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

}  // namespace

// ---- broker number texts ----------------------------------------------------

std::u16string TrimBrokerText(const std::u16string& text) { return Trimmed(text); }

// "-71,200" gives 71200: the sign is dropped before parsing.
int32_t BrokerUnsignedInt(const std::u16string& text) { return ClampToInt(ParseReal(text, true)); }
// "-0.55" gives 0 here, while BrokerSignedReal keeps -0.55.
int32_t BrokerSignedInt(const std::u16string& text) { return ClampToInt(ParseReal(text, false)); }
double BrokerSignedReal(const std::u16string& text) { return ParseReal(text, false); }

// ---- real-time records ------------------------------------------------------

RealKind ClassifyRealType(const std::u16string& realType) {
  if (realType == kRealTypeTrade) return RealKind::Trade;
  if (realType == kRealTypeMarketOpen) return RealKind::MarketOpen;
  static const char16_t* const kQuoteTypes[] = {u"주식호가잔량",   u"주식우선호가",   u"ECN주식호가잔량",
                                                u"주식당일거래원", u"주식시간외호가", u"종목프로그램매매"};
  // The whole text must match; a type that merely contains one of these names falls through to
  // Other.
  for (const char16_t* type : kQuoteTypes)
    if (realType == type) return RealKind::QuoteOnly;
  return RealKind::Other;
}

real_trade_s ApplyRealTradeFields(Stock_s* stock, const FieldReader& read) {
  real_trade_s out;
  if (!stock || !read) return out;
  const int32_t price = BrokerUnsignedInt(read(10));
  // A price of 0 or an unchanged price is no tick and leaves the stored price alone.
  if (price > 0 && static_cast<double>(price) != stock->price) {
    stock->price = price;
    // The counter stops at its largest value, because signed overflow is undefined.
    if (stock->tick_count < std::numeric_limits<int32_t>::max()) ++stock->tick_count;
    out.price_changed = true;
  }
  // Unlike the price, these fields are stored unconditionally, so an empty text writes 0.
  stock->change = BrokerSignedInt(read(11));
  stock->rate = BrokerSignedReal(read(12));
  stock->day_volume = BrokerUnsignedInt(read(13));
  // Taken from the record after the update, so the result carries the current price even when this
  // trade did not change it.
  out.price = stock->price;
  out.rate = stock->rate;
  out.day_volume = stock->day_volume;
  return out;
}

real_stock_values_s RealValuesOf(const Stock_s* stock) {
  real_stock_values_s out;
  if (!stock) return out;
  out.price = stock->price;
  out.change = stock->change;
  out.rate = stock->rate;
  out.volume = stock->volume;
  out.tick_count = stock->tick_count;
  out.day_volume = stock->day_volume;
  return out;
}

void* StockGridRow(const Stock_s* stock) { return stock ? stock->grid_row : nullptr; }
const char16_t* StockCode(const Stock_s* stock) { return stock ? stock->code : u""; }

double CountRealReception(StockTrade_s* entry) {
  if (!entry) return 0;
  entry->tick_hits += 1;
  return entry->tick_hits;
}

void* HoldingGridRow(const StockTrade_s* entry) { return entry ? entry->grid_row : nullptr; }

// ---- messages ----------------------------------------------------------------

int BrokerMessageCode(const std::u16string& message) {
  // "[100000] ..." : characters 2 to 7 (1-based) are the code.
  if (message.size() < 2) return -1;
  int code = 0, digits = 0;
  // The first character is skipped whatever it is. At most six digits are read, so the int cannot
  // overflow: "[100000]" gives 100000 and "[12]" gives 12.
  for (size_t i = 1; i < message.size() && i <= 6; ++i) {
    if (!IsDigit(message[i])) break;
    code = code * 10 + (message[i] - u'0');
    ++digits;
  }
  // The digit count tells a code of 0, as in "[0]", from a text without a code.
  return digits ? code : -1;
}

bool IsBrokerAnswerCode(int code) { return code == 100000 || code == 100001; }

// ---- order notices --------------------------------------------------------------

std::vector<int> SplitFidList(const std::u16string& fidList) {
  std::vector<int> out;
  size_t start = 0;
  // `start` may equal the size, which yields one last empty piece that is skipped; an empty list
  // therefore gives no ids. "9201;;910" gives 9201 and 910.
  while (start <= fidList.size()) {
    size_t end = fidList.find(u';', start);
    if (end == std::u16string::npos) end = fidList.size();
    std::u16string piece = Trimmed(fidList.substr(start, end - start));
    if (piece.size() > kChejanFidChars) piece.resize(kChejanFidChars);
    if (!piece.empty()) {
      // A field id is a plain decimal number; anything else reads as 0.
      const std::string number = NumberPrefix(piece, false);
      const bool plain = !number.empty() && number.find('.') == std::string::npos;
      out.push_back(plain ? ClampToInt(std::strtod(number.c_str(), nullptr)) : 0);
    }
    start = end + 1;
  }
  return out;
}

// Either callable may be empty. Without a lookup the stock stays null and no fill completes;
// without a sink fills are still counted.
ChejanFillReader::ChejanFillReader(StockLookup lookup, FillSink onFill)
    : lookup_(std::move(lookup)), on_fill_(std::move(onFill)) {}

bool ChejanFillReader::Feed(int fid, const std::u16string& value) {
  switch (fid) {
    case 9201:
      fill_.account = Trimmed(value);
      break;
    case 9203:
      fill_.order_no = BrokerSignedInt(value);
      order_mark_ = true;
      // A filled quantity read earlier belongs to the previous order number, so it must not pair
      // with this one.
      fill_mark_ = false;
      return false;
    case 9001:
      fill_.code = Trimmed(value);
      // An unknown code leaves the stock null, which holds back completion in AfterField.
      fill_.stock = lookup_ ? lookup_(fill_.code) : nullptr;
      break;
    case 900:
      fill_.order_qty = BrokerSignedInt(value);
      break;
    case 902:
      fill_.unfilled_qty = BrokerSignedInt(value);
      break;
    case 905: {
      fill_.order_kind = value;
      const std::u16string text = Trimmed(value);
      // Any text that does not start with '+', an empty one included, gives side 2. Field 946
      // writes the same member, so whichever is read later wins.
      fill_.side = (!text.empty() && text[0] == u'+') ? 1 : 2;
      fill_.kind = Contains(text, u"신용") ? 2 : 1;
      break;
    }
    case 906:
      fill_.trade_kind = static_cast<uint8_t>(BrokerSignedInt(value));
      break;
    case 909:
      fill_.fill_no = Trimmed(value);
      break;
    case 910:
      fill_.fill_price = BrokerUnsignedInt(value);
      break;
    case 911:
      fill_.fill_qty = BrokerSignedInt(value);
      // Set because the field was read, even when its quantity is 0.
      fill_mark_ = true;
      break;
    case 913: {
      const std::u16string text = Trimmed(value);
      if (text == u"접수")
        fill_.state = kChejanStateAccepted;
      else if (text == u"체결")
        fill_.state = kChejanStateFilled;
      break;
    }
    case 917:
      fill_.credit_kind = BrokerSignedInt(value);
      break;
    case 946: {
      const std::u16string text = Trimmed(value);
      if (text == u"매도")
        fill_.side = 2;
      else if (text == u"매수")
        fill_.side = 1;
      break;
    }
    case 8019:
      fill_.profit_rate = BrokerSignedReal(value);
      break;
    default:
      break;
  }
  return true;
}

void ChejanFillReader::AfterField() {
  // With an unknown stock both marks stay set, so a code read later can still complete the pair.
  if (!order_mark_ || !fill_mark_ || !fill_.stock) return;
  order_mark_ = fill_mark_ = false;
  // The state is judged at this moment. In the order 9001, 9203, 913, 911 the fill completes on
  // 911 with its state already read; a state that comes after the completing id counts towards the
  // next pair.
  if (fill_.state == kChejanStateFilled) {
    ++fills_;
    // The sink gets a reference to the reader's own record, which is cleared right after the call,
    // so it must copy what it wants to keep.
    if (on_fill_) on_fill_(fill_);
  }
  ClearFillValues();
}

void ChejanFillReader::ReadAll(const std::vector<int>& fids, const FieldReader& read) {
  for (int fid : fids) {
    // Without a reader each field counts as empty text. The order number skips AfterField.
    if (!Feed(fid, read ? read(fid) : std::u16string())) continue;
    AfterField();
  }
}

void ChejanFillReader::ClearFillValues() {
  // The account also survives, so one read at the start of a notice serves each fill that follows.
  fill_.order_no = 0;
  fill_.credit_kind = 0;
  fill_.order_kind.clear();
  fill_.order_qty = 0;
  fill_.fill_price = 0;
  fill_.fill_qty = 0;
  fill_.unfilled_qty = 0;
  fill_.stock = nullptr;
  fill_.code.clear();
  fill_.profit_rate = 0;
  fill_.state = 0;
  fill_.kind = 1;
}

// 2024, 3, 15 gives 20240315.
int32_t TodayLoanDate(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// ---- recorded fills ------------------------------------------------------------

bool IsRecordableFill(const Stock_s* stock, double fillPrice, int32_t fillQty) {
  return stock && fillPrice > 0 && fillQty > 0;
}

bool AppendCodeOnce(std::u16string& list, const std::u16string& code, size_t maxChars) {
  // The price request lists hold every code followed by ';'.
  if (code.empty() || CStockCollections::ListHasCode(list, code.c_str(), u';')) return false;
  // The 1 is for the ';'. A list that ends exactly at maxChars is accepted: 14 characters plus a
  // code of 6 fit a limit of 21.
  if (list.size() + code.size() + 1 > maxChars) return false;
  list += code;
  list += u';';
  return true;
}

}  // namespace talvoro
