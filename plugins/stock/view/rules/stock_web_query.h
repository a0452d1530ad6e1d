#pragma once
// The stock view's requests to the maker's web API, without a window: the
// query texts of the order report, the status and logout notices, the
// escaping of their values, the rule that keeps the member token and the
// machine identifiers off plain-text links, the condition-name text, the
// text message made from holdings and the reading of a reply's keys.
//
// Every value of a query is percent-escaped (letters, digits and "-_.~" go
// out as they are), so a '&' or '=' inside a broker id, a code or a text
// never adds a parameter.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Stock_s;
struct StockTrade_s;

namespace talvoro {

// The user agent of the view's web-API calls.
inline constexpr char kWebApiAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
// The user agent of the logout notice.
inline constexpr char kWebApiBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";

// A value percent-escaped byte by byte ("%XX", upper-case hex).
std::string EscapeQueryValue(std::string_view bytes);
// The view's extra query text ("name=value"): the name and the value
// escaped, a value that is escaped already going out unchanged (it is
// decoded once, then escaped). Empty for an empty text.
std::string EscapeExtraQuery(std::string_view text);

// A query built pair by pair: "name=value" joined by '&', values escaped.
class CWebQuery {
 public:
  void Add(const char* name, std::string_view value);
  void AddInt(const char* name, long long value);
  void AddUInt(const char* name, unsigned long long value);
  // printf(format, value), e.g. "%.8f".
  void AddDouble(const char* name, const char* format, double value);
  // A text already in query form (EscapeExtraQuery), added as it is.
  void AddRaw(std::string_view text);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// True when a request to `url` may carry the member token or the machine
// identifiers: an https address, or an http address of this machine
// (127.0.0.1, localhost, ::1). An address without a scheme is http.
bool IsTrustedApiUrl(std::string_view url);
// True when the query of `url` holds "tk", "macid" or "uid2".
bool CarriesIdentity(std::string_view url);
// The address with the value of every "tk" parameter replaced by "***", for
// log lines.
std::string RedactToken(std::string_view url);

// What the order report sends ("stock/order_up2").
struct order_upload_s {
  int loan = 0;
  int direction = 1;  // 1 buy, any other value sell
  int agc = 0, gdp = 0, deployer = 0, server_kind = 0;
  int nth = 0, received = 0;
  std::string tk;
  int simulation = 0, auto_flag = 0;
  unsigned long long macid = 0, macid2 = 0;
  char market = '1';
  std::string nation = "KR";
  std::string exchange_market, code_suffix;
  std::string code, symbol, order_number;  // UTF-8
  double qty = 0, price = 0, total_qty = 0, invest_money = 0, invest_money2 = 0, avg_buy_price = 0;
  int uidx = 0;
  std::string extra_query;  // "uid2=..." as the view keeps it
  double profit_money = 0, profit_rate = 0, cut_rate = 0, loss_cut = 0, min_rate = 0;
  double rate_gap = 0;        // 0 or less: the default step interval
  double default_step = 2.0;  // the view's default step interval
  double gap_correction = 0;  // sent as ext_gap
  int broker_result = 0, condition_index = 0;
  int liquidation = 0, liquidation_hour = 0, liquidation_minute = 0;
  int cafe = 0, cafe_recommendation = 0, cafe_admin = 0;
  double qty_factor = 0, slope_rate0 = 0, slope_rate = 0;
  std::string condition_text;  // "eq", left out when empty
};
// The query of the order report (behind '?'), in the web API's order; the
// buy and sell columns follow the direction, the code suffix the market
// ('D' ".K", 'N' ".O") when none is given, rate_gap the default when 0 or
// less.
std::string BuildOrderUploadQuery(const order_upload_s& order);
// The condition name as the report sends it: the Base64 of its UTF-8 form
// (at most 200 bytes of it), "=" as "%3D" and "+" as "%2B". Empty for an
// empty name.
std::string EncodeConditionName(const std::u16string& name);

// "%d:%s;" for every entry, run together, cut at `maxChars` characters
// (an entry that does not fit whole is left out); the entries taken go to
// `count`, the text of the last one taken to `last`.
std::u16string BuildConditionNamesText(const std::map<int, std::u16string>& conditions, size_t maxChars, int* count,
                                       std::u16string* last);

// One item of the holdings settings text, the 19 fields that the trade
// options text is read back with (code, name, account slot, kind, loan
// text, auto flag, notify-only flag, 0, sell weight, stop-loss, minimum
// take-profit, average price, quantity left, price, profit rate, re-buy
// flag, ladder step, split amount, strong ladder) joined by ':'; ';' in
// front unless first. `withAuto` 0 sends 0 for the auto flag.
std::u16string FormatHoldingSettingsItem(const StockTrade_s& trade, const Stock_s& stock, bool withAuto, bool first);
// One item of the interest stocks' text ("%s:%s:%d:%d::%d:%d:%.1f:..."; the
// further ones ";%s:%s:%d:%d: :%d:...").
std::u16string FormatInterestSettingsItem(const Stock_s& stock, bool first);

// One line of a text message about a holding.
struct sms_holding_line_s {
  std::u16string code;
  std::u16string name;
  double price = 0;        // current price
  double change_rate = 0;  // percent
  double profit_rate = 0;  // percent
};
// Characters of a text message.
inline constexpr size_t kSmsMessageChars = 1299;
// The message of the lines in their order ("%s(%.0f: %.1f%% /수익:%.1f%%)", or
// "/손실:" for a profit rate of 0 or less; every further line after "\n"),
// stopping at the first line that would pass `maxChars`; the codes of the
// lines taken joined with ';' into `codes` (may be null).
std::u16string BuildSmsMessage(const std::vector<sms_holding_line_s>& lines, size_t maxChars, std::u16string* codes);

// The value between the first pair of double quotes behind the quoted key
// in a reply ("key":"value", or "key":value unquoted); false when the key is
// missing.
bool ReadReplyValue(std::string_view reply, std::string_view key, std::string* value);
// The same as a number; `fallback` when the key is missing or not a number.
long long ReadReplyInt(std::string_view reply, std::string_view key, long long fallback);

}  // namespace talvoro
