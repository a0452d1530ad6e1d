// The window-free rules of the stock view's lists over Varnock's records.
#include "stock_list_rules.h"

#include <varnock/stock_records.h>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"

namespace talvoro {

namespace {

// The largest split order, in the account currency.
constexpr double kLargestSplitOrder = 10000000.0;

// Holds the decisions behind the stock lists: choices for grid cells, row values copied from stock
// and trade records, market filters and counts, code lists and information page addresses.
// StockRowView gathers a stock's values once, and the two order row builders start from it. Choice
// tables go through FillConstraints, and page addresses through FillTemplate, which inserts text
// without treating a setting as a printf format. Row values carry pointers into the records, so
// those records must outlive the rows.
struct constraint_s {
  const char16_t* caption;
  DWORD value;
};

// The number is what identifies a choice, not its position: the falling alarm is listed third but
// has value 2.
constexpr constraint_s kAlarmTypes[] = {{u"알람없음", 1}, {u"상승알람", 3}, {u"하락알람", 2}, {u"상승+하락알람", 4}};
// The values are character codes, so '1' is stored as 49. StockRowView widens the record's market
// character the same way, which makes the two comparable.
constexpr constraint_s kMarkets[] = {{u"1:코스피", '1'},  {u"2:코스닥", '2'},    {u"3:ELW", '3'},
                                     {u"4:ETN", '4'},     {u"8:ETF", '8'},       {u"9:해외선물", '9'},
                                     {u"C:제3시장", 'C'}, {u"D:DOW-JONES", 'D'}, {u"A:AMEX", 'A'},
                                     {u"N:NASDAQ", 'N'},  {u"H:HONGKONG", 'H'}};
constexpr constraint_s kMonitorShort[] = {{u"", 0}, {u"매수", 1}, {u"매도", 2}};
// Values 20, 21 and 5 stand between the low ones, so an index into this table must not be used as
// a value.
constexpr constraint_s kMonitorLong[] = {{u"", 0},
                                         {u"매수 희망", 1},
                                         {u"매도 감시 : 보유 종목", 2},
                                         {u"매도 감시 : 금일 매수", 20},
                                         {u"매도 감시(해외) : 해외 종목", 5},
                                         {u"매도 감시(해외) : 해외 매수", 21},
                                         {u"주문", 3},
                                         {u"체결", 4}};

// Replaces the constraints and sets the two edit flags; the entries added.
template <size_t N>
int FillConstraints(CXTPReportRecordItemEditOptions* options, const constraint_s (&table)[N], BOOL allowEdit,
                    BOOL onlyListed) {
  if (!options) return 0;
  // Clearing first lets the same options be filled again without doubled entries.
  options->GetConstraints()->RemoveAll();
  for (const constraint_s& c : table) options->AddConstraint(c.caption, c.value);
  options->m_bAllowEdit = allowEdit;
  options->m_bConstraintEdit = onlyListed;
  return static_cast<int>(N);
}

const char16_t* TextOr(const char16_t* text) { return text ? text : u""; }

// Either flag is enough. Both market filters use this test, so a change here affects the two
// alike.
bool IsManagedOrWarned(const Stock_s* stock) { return stock->is_managed || stock->warning; }

// Markets of the overseas information pages.
bool HasOverseasPage(char market) { return market == 'A' || market == 'D' || market == 'H' || market == 'N'; }

// Fills the "%s", "%hs", "%ls" and "%S" fields of a page template in order
// with `fields` (missing ones empty); "%%" is '%', every other character
// stands as it is, so no text of a setting is ever read as a format.
std::string FillTemplate(const std::u16string& templ, std::initializer_list<std::string_view> fields) {
  // Working on UTF-8 bytes is sound because the byte for '%' never occurs inside a multi-byte
  // character.
  const std::string t = platform::WideToUtf8(templ);
  std::string out;
  out.reserve(t.size() + 32);
  auto next = fields.begin();
  for (size_t i = 0; i < t.size(); ++i) {
    // A '%' at the very end has nothing after it to examine and is copied as it is.
    if (t[i] != '%' || i + 1 >= t.size()) {
      out += t[i];
      continue;
    }
    if (t[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    // Steps over the length letter, so "%hs" and "%ls" are consumed whole like "%s".
    if (t[j] == 'h' || t[j] == 'l') ++j;
    if (j < t.size() && (t[j] == 's' || t[j] == 'S')) {
      // With the single field "abc", "a=%s&b=%s" becomes "a=abc&b=". Inserted text is not scanned
      // again, so a '%' inside a field stays plain text.
      if (next != fields.end()) out.append(*next++);
      i = j;
      continue;
    }
    // Only the '%' is copied here; the next round copies what follows, so "%d" comes out
    // unchanged.
    out += t[i];
  }
  return out;
}

}  // namespace

int FillAlarmTypeConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed) {
  return FillConstraints(options, kAlarmTypes, allowEdit, onlyListed);
}

int FillMarketConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed) {
  return FillConstraints(options, kMarkets, allowEdit, onlyListed);
}

int FillMonitorTypeConstraints(CXTPReportRecordItemEditOptions* options, BOOL shortForm, BOOL allowEdit,
                               BOOL onlyListed) {
  // The two tables have different sizes and so need separate template instances; the result is 3
  // for the short form and 8 for the long one.
  return shortForm ? FillConstraints(options, kMonitorShort, allowEdit, onlyListed)
                   : FillConstraints(options, kMonitorLong, allowEdit, onlyListed);
}

int FillSellWeightConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  options->AddConstraint(u"0.전량매도", 100);
  // Gives 19 steps from 95 down to 5; with the full sale above, the list has 20 entries, each
  // valued at its percentage.
  for (int percent = 95; percent >= 5; percent -= 5) {
    char text[16];
    // "%%" prints one percent sign, so 95 becomes "95%" before the Korean word is joined to it.
    std::snprintf(text, sizeof text, "%d%%", percent);
    options->AddConstraint((platform::Utf8ToWide(text) + u"매도").c_str(), static_cast<DWORD>(percent));
  }
  options->m_bAllowEdit = allowEdit;
  options->m_bConstraintEdit = onlyListed;
  return 0;
}

stock_row_view_s StockRowView(Stock_s* stock) {
  stock_row_view_s v;
  if (!stock) return v;
  v.stock = stock;
  v.code = stock->code;
  v.name = TextOr(stock->name);
  v.comment = TextOr(stock->extra_text);
  // The cast keeps a character above 127 from turning negative where char is signed.
  v.market = static_cast<unsigned char>(stock->market);
  v.price = stock->price;
  v.base_price = stock->base_price;
  v.change = stock->change;
  v.rate = stock->rate;
  v.day_high = stock->day_high;
  v.day_low = stock->day_low;
  v.volume = stock->volume;
  v.trade_score = stock->trade_score;
  v.sensitivity = stock->sensitivity;
  v.margin_percent = stock->loan_rate;
  v.price_hist = stock->price_hist;
  v.sample_count = stock->sample_count;
  // This and the row members below are addresses inside the record, not copies: they show later
  // changes and dangle once the stock is freed.
  v.expiry = &stock->expiry_date;
  v.paired = stock->paired_stock;
  // Without a paired stock the paired values keep their defaults, so callers test `paired` before
  // using them.
  if (v.paired) {
    v.paired_price = v.paired->price;
    v.paired_rate = v.paired->rate;
    v.paired_change = v.paired->change;
  }
  v.tick_count = stock->tick_count;
  v.grid_row = &stock->grid_row;
  v.holding_row = &stock->holding_row;
  v.foreigner_row = &stock->foreigner_row;
  v.split_row = &stock->split_row;
  v.watch_row = &stock->watch_row;
  return v;
}

bool MarketFillShows(const Stock_s* stock, const market_filter_s& filter) {
  if (!stock) return false;
  if (filter.exclude_managed && IsManagedOrWarned(stock)) return false;
  if (filter.interest_only && !stock->interest_flag) return false;
  // Here each switch can only hide a stock; with no switch set, any non-null stock is shown.
  return !(filter.exclude_credit && stock->credit_ok);
}

bool MarketFilterShows(const Stock_s* stock, const market_filter_s& filter) {
  if (!stock) return false;
  const std::u16string_view code = StockFieldText(stock->code);
  // The result starts out true only when common_only is set and the code ends in '0'; the next
  // three tests can only take that away.
  bool shown = filter.common_only && !code.empty() && code.back() == u'0';
  if (shown && filter.exclude_managed && IsManagedOrWarned(stock)) shown = false;
  if (shown && filter.interest_only && !stock->interest_flag) shown = false;
  if (shown && filter.exclude_credit && stock->credit_ok) shown = false;

  const bool calm = std::fabs(stock->sensitivity) < 30;
  const double score = stock->trade_score;
  // A score mode replaces the result so far and does not narrow it. A stock hidden above can
  // therefore be shown again, for example with mode 1 and a score of 50. A score of 100 belongs to
  // mode 1, not to mode 2.
  switch (filter.score_mode) {
    case 1:
      shown = calm && score > 0 && score <= 100;
      break;
    case 2:
      shown = calm && score > 100 && score < 1000;
      break;
    case 3:
      shown = calm && score > 1000 && score < 10000;
      break;
    default:
      break;
  }

  // A price bound replaces the result once more, the score mode included. A bound of 0 or less is
  // open: with a minimum of 1000 and no maximum, a price of 1500 is shown and one of 900 is not.
  if (filter.price_min > 0 || filter.price_max > 0) {
    const double price = stock->price;
    shown = price > 0 && (filter.price_min <= 0 || price >= filter.price_min) &&
            (filter.price_max <= 0 || price <= filter.price_max);
  }
  return shown;
}

void CountMarketStock(const Stock_s* stock, market_counts_s* counts) {
  if (!stock || !counts) return;
  // The counters are added to and never reset here, so the caller clears them before a pass. One
  // stock may raise several of them, and a change of 0 counts as neither rising nor falling.
  if (stock->supervision_text && stock->supervision_text[0]) ++counts->caution;
  if (stock->credit_ok) ++counts->credit;
  if (stock->is_managed) ++counts->managed;
  if (stock->change > 0) ++counts->rising;
  if (stock->change < 0) ++counts->falling;
}

std::u16string RiseFallText(int rising, int falling, double ratio) {
  // The text needs both counts, so it stays empty until at least one stock rises and one falls.
  if (rising <= 0 || falling <= 0) return {};
  char text[96];
  // Only the ASCII parts go through snprintf, and the Korean words are joined as UTF-16. Counts 12
  // and 8 with ratio 1.5 give "상승(12)/하락(8) (1.5)".
  std::snprintf(text, sizeof text, "(%d)/", rising);
  std::u16string out = u"상승" + platform::Utf8ToWide(text) + u"하락";
  std::snprintf(text, sizeof text, "(%d) (%.1f)", falling, ratio);
  return out + platform::Utf8ToWide(text);
}

order_row_values_s OrderResultValues(Stock_s* stock, int group, double quantity, int autoFlag, int creditType,
                                     int special, double feeRate, const std::u16string& timeText) {
  order_row_values_s v;
  const stock_row_view_s s = StockRowView(stock);
  v.market = s.market;
  v.creditType = creditType;
  v.special = special;
  v.group = group;
  v.code = s.code;
  v.name = s.name;
  v.comment = s.comment;
  v.autoTrade = autoFlag;
  v.orderQty = quantity;
  v.expiryText = timeText;
  v.price = s.price;
  v.rate = s.rate;
  v.pairPrice = s.paired_price;
  v.pairRate = s.paired_rate;
  // 10 pieces at 5000 make an amount of 50000; a feeRate of 0.01 then gives an evalProfit of 500.
  const double amount = quantity * s.price;
  v.evaluation = amount;
  v.purchase = amount;
  v.evalProfit = amount * feeRate;
  v.marginPercent = s.margin_percent;
  return v;
}

bool OrderListValues(StockTrade_s* entry, int group, bool addTime, const std::u16string& timeText,
                     order_row_values_s* out) {
  if (!entry || !entry->stock || !out) return false;
  const stock_row_view_s s = StockRowView(entry->stock);
  // The row is built in a local and assigned at the end, so a rejected entry leaves `out`
  // untouched.
  order_row_values_s v;
  v.market = s.market;
  v.creditType = entry->kind;
  v.special = entry->sub_kind;
  v.group = group;
  v.code = s.code;
  v.name = s.name;
  v.comment = s.comment;
  v.autoTrade = entry->auto_sell;
  v.rebuy = entry->rebuy_on;
  v.liquidate = entry->liquidate;
  v.sellWeight = entry->sell_weight;
  v.stopLossRate = entry->option.stop_loss_rate;
  v.minProfitRate = entry->option.min_take_profit_rate;
  v.gapRate = entry->option.ladder_step;
  v.splitValue = entry->option.split_amount;
  // The cast relies on the first owned block holding UTF-16 text; storing anything else there
  // would break this column.
  v.rangeText = static_cast<const char16_t*>(entry->owned_blocks[0]);
  v.splitQty = entry->split_qty;
  v.splitAmount = entry->split_amount;
  v.sellBlockedQty = entry->prohibited_qty;
  v.rebuyQty = entry->rebuy_qty;
  v.rebuyLimit = entry->rebuy_limit;
  v.loanDate = entry->loan_date;
  v.price = s.price;
  v.rate = s.rate;
  v.pairPrice = s.paired_price;
  v.pairRate = s.paired_rate;
  // A price of 10300 against a paired 10000 gives 3 percent. The test on the paired price also
  // prevents a division by zero.
  if (s.paired && s.paired_price > 0) v.premiumRate = (s.price - s.paired_price) / s.paired_price * 100;
  v.marginPercent = s.margin_percent;
  v.expiryDate = s.expiry;
  v.splitAccount = entry->account_slot;

  const double q = entry->last_order_qty;
  const double r = entry->last_order_price;
  const double a = entry->buy_price;
  v.evaluation = q * a;
  v.evalProfit = q * (r - a);
  // Bought at 100 with a last order price of 110, the rate is 10 percent, and 10 pieces give an
  // evalProfit of 100. Without a buy price the rate is 0, which avoids dividing by zero.
  v.profitRate = a > 0 ? (r - a) / a * 100 : 0;
  v.fees = entry->fees;
  v.preservedRate = entry->fallback_threshold;
  v.ownProfitRate = entry->weighted_profit_rate;
  // These rows show the last order's quantity, valued at the current price; other rows show the
  // holding's own quantity and stored purchase amount. The time text is set only here.
  if (addTime || group == 2) {
    v.count = entry->since_signal;
    v.heldQty = q;
    v.purchase = q * s.price;
    v.expiryText = timeText;
  } else {
    v.count = entry->tick_hits;
    v.heldQty = entry->quantity;
    v.purchase = entry->purchase_amount;
  }
  // Points into the entry, so that the row can be recorded there; the entry must outlive the row
  // values.
  v.entryOrderRow = &entry->result_row;
  *out = v;
  return true;
}

void FillUnsetSplitValues(StockTrade_s* entry, double price, double minOrderMoney) {
  if (!entry || price <= 0) return;
  // The two values are kept only as a pair: if just one is set, both are worked out again.
  if (entry->split_qty > 0 && entry->split_amount > 0) return;
  double qty = entry->quantity;
  double amount = price * qty;
  // 50 pieces at 300000 come to 15000000, which is capped at 10000000; the quantity becomes 33,
  // rounded down. The amount stays at the cap and is not recomputed from the 33.
  if (amount > kLargestSplitOrder) {
    amount = kLargestSplitOrder;
    qty = std::floor(amount / price);
  }
  // Raising a small order to the minimum changes the amount only; the quantity stays.
  if (amount < minOrderMoney) amount = minOrderMoney;
  entry->split_qty = qty;
  entry->split_amount = amount;
}

bool NextListCode(const std::u16string& list, int* position, char16_t separator, std::u16string* code) {
  // A position of -1 marks the end, so a loop that calls until false stops by itself. An empty
  // list fails on the first call.
  if (!position || *position < 0 || static_cast<size_t>(*position) >= list.size()) return false;
  const size_t from = static_cast<size_t>(*position);
  const size_t end = list.find(separator, from);
  // With "A;B;" the calls give "A" and move to 2, then "B" and move to -1, so the trailing
  // separator adds no empty code. An empty piece in the middle is returned as an empty code with
  // true.
  if (code) code->assign(list, from, end == std::u16string::npos ? std::u16string::npos : end - from);
  *position = (end == std::u16string::npos || end + 1 >= list.size()) ? -1 : static_cast<int>(end + 1);
  return true;
}

int BuildStockInfoPageUrls(const info_page_templates_s& templates, const Stock_s* stock, std::string* address,
                           std::string* second, std::string* suffix) {
  if (!address || !second || !suffix) return 0;
  // All three are emptied first, so a domestic page leaves `second` and `suffix` empty and nothing
  // remains from an earlier call.
  address->clear();
  second->clear();
  suffix->clear();
  const char market = stock ? stock->market : 0;
  // A null stock also takes the domestic template, with an empty code in its field.
  if (!stock || !HasOverseasPage(market)) {
    const std::string code = stock ? platform::WideToUtf8(StockFieldText(stock->code)) : std::string();
    *address = FillTemplate(templates.domestic, {code});
    return 1;
  }
  // A suffix stored with the stock takes precedence; the market's default is used only when there
  // is none.
  const std::string_view own = StockFieldText(stock->code_suffix);
  if (!own.empty())
    *suffix = own;
  else
    *suffix = market == 'N' ? ".O" : market == 'H' ? ".HK" : ".K";
  const std::string_view symbol = StockFieldText(stock->alt_text);
  // This market drops the symbol's first character, so "01234" becomes "1234". The empty test is
  // needed because substr(1) on an empty view throws. Both addresses are the same here.
  if (market == 'H') {
    *address = FillTemplate(templates.overseas1, {symbol.empty() ? symbol : symbol.substr(1), *suffix, ""});
    *second = *address;
    return 1;
  }
  // Market 'H' has already returned, so the last choice serves 'D' only. The two addresses built
  // from this template differ in the suffix field, which is blank in the second.
  const std::u16string& templ = market == 'A'   ? templates.etf
                                : market == 'N' ? templates.overseas2
                                                : templates.overseas1;
  *address = FillTemplate(templ, {symbol, *suffix, ""});
  *second = FillTemplate(templ, {symbol, "", ""});
  return 1;
}

bool IsStockInfoPage(const char* page, size_t length, const std::u16string& genericTitle) {
  if (!page || !length) return false;
  const std::u16string text = platform::Utf8ToWide(std::string_view(page, length));
  const size_t tag = text.find(u"property=\"og:title\"");
  if (tag == std::u16string::npos) return false;
  // The search ends at this tag's '>', so a content attribute of a later tag cannot be taken for
  // the title. The attribute must follow the property within the tag.
  const size_t close = text.find(u'>', tag);
  if (close == std::u16string::npos) return false;
  // A view into `text`, which therefore has to stay alive and unchanged until the function
  // returns.
  const std::u16string_view head(text.data() + tag, close - tag);
  const size_t content = head.find(u"content=\"");
  if (content == std::u16string_view::npos) return false;
  // 9 is the length of content=" including the quote, so the title starts right after it.
  const size_t from = content + 9;
  const size_t end = head.find(u'"', from);
  if (end == std::u16string_view::npos) return false;
  const std::u16string_view title = head.substr(from, end - from);
  if (title == genericTitle) return false;
  // A title has to differ from the generic one and also contain a hyphen: "Name - Page" passes,
  // "Name" does not.
  return title.find(u'-') != std::u16string_view::npos;
}

}  // namespace talvoro
