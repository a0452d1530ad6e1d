#include "stock_web_query.h"

#include <varnock/stock_records.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "str_base64.h"

namespace talvoro {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" sequences decoded once; anything else as it stands.
std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Printf(const char* format, double value) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, value);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  // A huge value printed with "%f": the whole text.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, value);
  big.resize(static_cast<size_t>(n));
  return big;
}

// The query part of an address (behind the first '?'), empty when none.
std::string_view QueryOf(std::string_view url) {
  const size_t q = url.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view query = url.substr(q + 1);
  const size_t hash = query.find('#');
  return hash == std::string_view::npos ? query : query.substr(0, hash);
}

}  // namespace

std::string EscapeQueryValue(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string EscapeExtraQuery(std::string_view text) {
  if (text.empty()) return {};
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return EscapeQueryValue(PercentDecode(text));
  return EscapeQueryValue(PercentDecode(text.substr(0, eq))) + "=" +
         EscapeQueryValue(PercentDecode(text.substr(eq + 1)));
}

void CWebQuery::Add(const char* name, std::string_view value) {
  if (!text_.empty()) text_.push_back('&');
  text_ += name;
  text_.push_back('=');
  text_ += EscapeQueryValue(value);
}

void CWebQuery::AddInt(const char* name, long long value) { Add(name, std::to_string(value)); }

void CWebQuery::AddUInt(const char* name, unsigned long long value) { Add(name, std::to_string(value)); }

void CWebQuery::AddDouble(const char* name, const char* format, double value) { Add(name, Printf(format, value)); }

void CWebQuery::AddRaw(std::string_view text) {
  if (!text_.empty()) text_.push_back('&');
  text_ += text;
}

bool IsTrustedApiUrl(std::string_view url) {
  const std::string lower = Lower(url);
  std::string_view rest;
  if (lower.rfind("https://", 0) == 0) return true;
  if (lower.rfind("http://", 0) == 0) {
    rest = std::string_view(lower).substr(7);
  } else if (lower.find("://") != std::string::npos) {
    return false;  // any other scheme
  } else {
    rest = lower;  // no scheme: http
  }
  // The authority: up to the first '/', '?' or '#'; a user part before '@'
  // is not the host.
  const size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return false;
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

bool CarriesIdentity(std::string_view url) {
  std::string_view query = QueryOf(url);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::string name(pair.substr(0, pair.find('=')));
    const std::string decoded = Lower(PercentDecode(name));
    if (decoded == "tk" || decoded == "macid" || decoded == "uid2") return true;
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return false;
}

std::string RedactToken(std::string_view url) {
  const size_t q = url.find('?');
  if (q == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, q + 1));
  std::string_view query = url.substr(q + 1);
  bool first = true;
  while (true) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (!first) out.push_back('&');
    first = false;
    const size_t eq = pair.find('=');
    if (Lower(PercentDecode(pair.substr(0, eq))) == "tk")
      out += std::string(pair.substr(0, eq)) + "=***";
    else
      out += pair;
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return out;
}

std::string BuildOrderUploadQuery(const order_upload_s& o) {
  const bool buy = o.direction == 1;
  const double buyQty = buy ? o.qty : 0;
  const double sellQty = buy ? 0 : o.qty;
  const double sellPrice = buy ? 0 : o.price;
  const double buyPrice = buy ? o.price : o.avg_buy_price;
  std::string suffix = o.code_suffix;
  if (suffix.empty()) {
    if (o.market == 'D') suffix = ".K";
    if (o.market == 'N') suffix = ".O";
  }
  const double rateGap = o.rate_gap > 0 ? o.rate_gap : o.default_step;
  CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "json");
  q.AddInt("loan", o.loan);
  q.AddInt("agc", o.agc);
  q.AddInt("gdp", o.gdp);
  q.AddInt("deployer", o.deployer);
  q.AddInt("svr", o.server_kind);
  q.AddInt("nth", o.nth);
  q.AddInt("recv", o.received);
  q.Add("tk", o.tk);
  q.AddInt("simul", o.simulation);
  q.AddInt("auto", o.auto_flag);
  q.AddUInt("macid", o.macid);
  q.AddUInt("macid2", o.macid2);
  q.Add("market", o.market ? std::string_view(&o.market, 1) : std::string_view());
  q.Add("nation", o.nation);
  q.Add("exg_mkt", o.exchange_market);
  q.Add("code", o.code);
  q.Add("symbol", o.symbol);
  q.Add("code_suffix", suffix);
  q.Add("trxnum", o.order_number);
  q.AddDouble("sell_cnt", "%.8f", sellQty);
  q.AddDouble("buy_cnt", "%.8f", buyQty);
  q.AddDouble("total_cnt", "%.8f", o.total_qty);
  q.AddDouble("invest_money", "%.8f", o.invest_money);
  q.AddDouble("invest_money2", "%.8f", o.invest_money2);
  q.AddDouble("sell_price", "%.8f", sellPrice);
  q.AddDouble("buy_price", "%.6f", buyPrice);
  q.AddDouble("buy_price_avg", "%.6f", o.avg_buy_price);
  q.AddInt("uidx", o.uidx);
  const std::string extra = EscapeExtraQuery(o.extra_query);
  if (!extra.empty()) q.AddRaw(extra);
  q.AddDouble("profit_money", "%f", o.profit_money);
  q.AddDouble("profit_rate", "%f", o.profit_rate);
  q.AddDouble("cut_rate", "%f", o.cut_rate);
  q.AddDouble("losscut", "%.2f", o.loss_cut);
  q.AddDouble("min_rate", "%f", o.min_rate);
  q.AddDouble("rate_gap", "%f", rateGap);
  q.AddDouble("ext_gap", "%f", o.gap_correction);
  q.AddInt("err", o.broker_result);
  q.AddInt("eqx", o.condition_index);
  q.AddInt("allsell", o.liquidation);
  q.AddInt("allsell_h", o.liquidation_hour);
  q.AddInt("allsell_m", o.liquidation_minute);
  q.AddInt("cafe", o.cafe);
  q.AddInt("cafe_rec", o.cafe_recommendation);
  q.AddInt("cafe_admin", o.cafe_admin);
  q.AddDouble("qty_factor", "%f", o.qty_factor);
  q.AddDouble("slope_rate0", "%f", o.slope_rate0);
  q.AddDouble("slope_rate", "%f", o.slope_rate);
  // The condition text is Base64 with its '=' and '+' escaped already.
  if (!o.condition_text.empty()) q.Add("eq", PercentDecode(o.condition_text));
  return q.Text();
}

std::string EncodeConditionName(const std::u16string& name) {
  if (name.empty()) return {};
  const std::string utf8 = platform::WideToUtf8(name);
  char* out = nullptr;
  const int n = base64_encode_alloc(utf8.data(), static_cast<int>(utf8.size()), &out);
  std::string text = out && n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string();
  std::free(out);
  if (text.size() > 200) text.resize(200);
  std::string escaped;
  escaped.reserve(text.size() + 16);
  for (const char c : text) {
    if (c == '=')
      escaped += "%3D";
    else if (c == '+')
      escaped += "%2B";
    else
      escaped.push_back(c);
  }
  return escaped;
}

std::u16string BuildConditionNamesText(const std::map<int, std::u16string>& conditions, size_t maxChars, int* count,
                                       std::u16string* last) {
  std::u16string text;
  int taken = 0;
  for (const auto& [number, name] : conditions) {
    const std::u16string entry = platform::Utf8ToWide(std::to_string(number)) + u":" + name + u";";
    if (text.size() + entry.size() > maxChars) break;
    text += entry;
    ++taken;
    if (last) *last = entry;
  }
  if (count) *count = taken;
  return text;
}

std::u16string FormatHoldingSettingsItem(const StockTrade_s& trade, const Stock_s& stock, bool withAuto, bool first) {
  char numbers[640];
  const std::string loan = platform::WideToUtf8(std::u16string(StockFieldText(trade.line_text)));
  // Fields 3 to 19: split account, kind, loan date, auto-sell, notify-only,
  // the spare value (always 0), sell weight, stop-loss, minimum take-profit,
  // average price, quantity left, price, profit rate, re-buy, ladder step,
  // split amount, the strong-ladder byte of the option copy.
  std::snprintf(numbers, sizeof numbers, ":%d:%d:%s:%d:%d:%.1f:%.1f:%.2f:%.2f:%f:%f:%.2f:%.2f:%d:%.2f:%.1f:%d",
                trade.account_slot, trade.kind, loan.c_str(), withAuto ? trade.auto_sell : 0, trade.notify_only, 0.0,
                trade.sell_weight, trade.option.stop_loss_rate, trade.option.min_take_profit_rate, trade.avg_price,
                trade.left_qty, stock.price, trade.profit_rate, trade.rebuy_on, trade.option.ladder_step,
                trade.option.split_amount, trade.option.strong_ladder);
  std::u16string item = first ? u"" : u";";
  item += StockFieldText(trade.code);
  item += u":";
  if (stock.name) item += stock.name;
  item += platform::Utf8ToWide(numbers);
  return item;
}

std::u16string FormatInterestSettingsItem(const Stock_s& stock, bool first) {
  char numbers[640];
  std::snprintf(numbers, sizeof numbers,
                first ? ":%d:%d::%d:%d:%.1f:%.1f:%.3f:%.3f:%.3f:%f:%f:%.2f:%.2f:%d:%d"
                      : ":%d:%d: :%d:%d:%.1f:%.1f:%.3f:%.3f:%.3f:%f:%f:%.2f:%.2f:%d:%d",
                0, 0, static_cast<int>(static_cast<unsigned char>(stock.market)), static_cast<int>(stock.sub_kind), 0.0,
                100.0, stock.base_price, 0.0, 0.0, 0.0, 0.0, stock.price, 0.0, 0, 0);
  std::u16string item = first ? u"" : u";";
  item += StockFieldText(stock.code);
  item += u":";
  if (stock.name) item += stock.name;
  item += platform::Utf8ToWide(numbers);
  return item;
}

std::u16string BuildSmsMessage(const std::vector<sms_holding_line_s>& lines, size_t maxChars, std::u16string* codes) {
  std::u16string message;
  std::u16string joined;
  for (const sms_holding_line_s& line : lines) {
    char numbers[160];
    if (line.profit_rate > 0)
      std::snprintf(numbers, sizeof numbers, "(%.0f: %.1f%% /수익:%.1f%%)", line.price, line.change_rate,
                    line.profit_rate);
    else
      std::snprintf(numbers, sizeof numbers, "(%.0f: %.1f%% /손실:%.1f%%)", line.price, line.change_rate,
                    line.profit_rate);
    std::u16string text = (message.empty() ? u"" : u"\n") + line.name + platform::Utf8ToWide(numbers);
    if (message.size() + text.size() > maxChars) break;
    message += text;
    if (!joined.empty()) joined += u";";
    joined += line.code;
  }
  if (codes) *codes = joined;
  return message;
}

bool ReadReplyValue(std::string_view reply, std::string_view key, std::string* value) {
  if (key.empty()) return false;
  // The key as a quoted name, so "idx" is never found inside "uidx".
  const std::string quotedKey = "\"" + std::string(key) + "\"";
  const size_t at = reply.find(quotedKey);
  if (at == std::string_view::npos) return false;
  const size_t after = at + quotedKey.size();
  const size_t open = reply.find('"', after);
  // An unquoted value: the text behind the colon up to ',', '}' or the end.
  const size_t colon = reply.find(':', after);
  if (colon != std::string_view::npos && (open == std::string_view::npos || colon < open)) {
    size_t p = colon + 1;
    while (p < reply.size() && (reply[p] == ' ' || reply[p] == '\t' || reply[p] == '\r' || reply[p] == '\n')) ++p;
    if (p < reply.size() && reply[p] != '"') {
      size_t e = p;
      while (e < reply.size() && reply[e] != ',' && reply[e] != '}' && reply[e] != ']' && reply[e] != '\r' &&
             reply[e] != '\n')
        ++e;
      while (e > p && reply[e - 1] == ' ') --e;
      if (value) *value = std::string(reply.substr(p, e - p));
      return true;
    }
  }
  if (open == std::string_view::npos) return false;
  const size_t close = reply.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  if (value) *value = std::string(reply.substr(open + 1, close - open - 1));
  return true;
}

long long ReadReplyInt(std::string_view reply, std::string_view key, long long fallback) {
  std::string text;
  if (!ReadReplyValue(reply, key, &text) || text.empty()) return fallback;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return fallback;
  return v;
}

}  // namespace talvoro
