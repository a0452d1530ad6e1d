// The broker's TR replies read into records (see tr_replies.h).
#include "tr_replies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/codepage.h"
#include "str_base64.h"
#include "str_date.h"
#include "varnock/stock_records.h"

namespace talvoro {

namespace {

constexpr int64_t kIntegerLimit = int64_t{1} << 53;
constexpr double kRealLimit = 1e15;
constexpr int kRowLimit = 100000;
constexpr size_t kCodeChars = 20;
constexpr size_t kNameChars = 64;
constexpr size_t kPriceListBytes = 3000;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void CountUp(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

// Letters, digits and "-_." stay; anything else goes out as %XX of its UTF-8.
std::string EscapeQueryValue(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
        c == '.') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Decimal(int64_t value) { return std::to_string(ToInt32(value)); }

}  // namespace

// ---- the field conventions ----

std::u16string TrTrim(const std::u16string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::u16string TrRemoveMinus(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c != u'-') out.push_back(c);
  return out;
}

int64_t TrParseInteger(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > kIntegerLimit) value = kIntegerLimit;
  }
  return negative ? -value : value;
}

double TrParseReal(const std::u16string& text) {
  // The number's own characters, then strtod on them (the C locale's '.').
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::string narrow;
  for (; i < text.size() && narrow.size() < 64; ++i) {
    const char16_t c = text[i];
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')
      narrow.push_back(static_cast<char>(c));
    else
      break;
  }
  if (narrow.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  if (!std::isfinite(value) || std::fabs(value) > kRealLimit) return 0;
  return value;
}

void TrStampOf(const std::u16string& date, const std::u16string& time, int32_t stamp[2]) {
  uni_date_time_s rec{};
  const std::u16string d = TrTrim(date).substr(0, 14), t = TrTrim(time).substr(0, 6);
  Str2UniDateTime2(d.c_str(), t.empty() ? nullptr : t.c_str(), &rec, nullptr);
  static_assert(sizeof rec == 2 * sizeof(int32_t));
  std::memcpy(stamp, &rec, sizeof rec);
}

int32_t TrDateNumber(const std::u16string& text) {
  const std::u16string date = TrTrim(text).substr(0, 20);
  if (date.empty()) return 0;
  SYSTEMTIME st{};
  int number = 0;
  if (!Str2Date(date.c_str(), &st, 1, 0, &number, nullptr)) return 0;
  return number;
}

std::u16string TrCut(const std::u16string& text, size_t chars) { return text.substr(0, chars); }

std::u16string TrReply::Text(int row, const char16_t* name) const {
  return field ? TrTrim(field(row, name)) : std::u16string();
}
double TrReply::Real(int row, const char16_t* name) const { return TrParseReal(Text(row, name)); }
int64_t TrReply::Integer(int row, const char16_t* name) const { return TrParseInteger(Text(row, name)); }
double TrReply::PriceReal(int row, const char16_t* name) const {
  return TrParseReal(TrTrim(TrRemoveMinus(Text(row, name))));
}
int64_t TrReply::PriceInteger(int row, const char16_t* name) const {
  return TrParseInteger(TrTrim(TrRemoveMinus(Text(row, name))));
}

int TrRowCount(int reported) { return std::clamp(reported, 0, kRowLimit); }

// ---- investor trading ----

namespace {

struct investor_groups_s {
  double individuals = 0, foreigners = 0, institutions = 0, financial = 0, pension = 0;
};

investor_groups_s ReadInvestorGroups(const TrReply& reply, int row) {
  investor_groups_s g;
  g.individuals = reply.Real(row, u"개인투자자");
  g.foreigners = reply.Real(row, u"외국인투자자");
  g.institutions = reply.Real(row, u"기관계");
  g.financial = reply.Real(row, u"금융투자");
  g.pension = reply.Real(row, u"연기금등");
  return g;
}

// The row is packed: its members are written by name, never through a
// reference.
void StoreGroups(StockInvestorRow_s& row, const investor_groups_s& g, int amounts) {
  const int half = amounts == 1 ? 1 : 0;
  row.individuals[half] = g.individuals;
  row.institutions[half] = g.institutions;
  row.foreigners[half] = g.foreigners;
  row.financial[half] = g.financial;
  row.pension[half] = g.pension;
}

void ClearInvestorSums(Stock_s& stock) {
  stock.inv_summed = 0;
  stock.inv_foreign_sum = 0;
  stock.inv_inst_sum = 0;
  stock.inv_combined_sum = 0;
  std::memset(stock.inv_combined_extra, 0, sizeof stock.inv_combined_extra);
}

}  // namespace

bool ReadInvestorRows(const TrReply& reply, int amounts, Stock_s& stock, std::u16string* newestDate) {
  const int rows = TrRowCount(reply.rows);
  if (rows <= 0) return false;
  stock.inv_rows = rows;
  ClearInvestorSums(stock);
  const int kept = std::min(rows, 100);
  for (int i = 0; i < kept; ++i) {
    const std::u16string dateText = TrCut(reply.Text(i, u"일자"), 20);
    StockInvestorRow_s row{};
    row.date = TrDateNumber(dateText);
    row.price = reply.PriceReal(i, u"현재가");
    row.change = reply.Real(i, u"전일대비");
    row.trade_value = reply.Real(i, u"누적거래대금");
    const investor_groups_s g = ReadInvestorGroups(reply, i);
    StoreGroups(row, g, amounts);
    std::memcpy(&stock.inv_hist[i], &row, sizeof row);
    if (stock.inv_summed < 10) {
      ++stock.inv_summed;
      stock.inv_inst_sum += g.institutions;
      stock.inv_foreign_sum += g.foreigners;
      stock.inv_combined_sum += g.institutions + g.foreigners + g.financial + g.pension;
    }
    if (i == 0) {
      if (newestDate) *newestDate = dateText;
      stock.inv_newest_date = row.date;
      stock.inv_inst_newest = g.institutions;
      stock.inv_foreign_newest = g.foreigners;
      std::memcpy(&stock.inv_newest, &row, sizeof row);
    }
  }
  return true;
}

void ReadInvestorTotals(const TrReply& reply, int amounts, Stock_s& stock) {
  const investor_groups_s g = ReadInvestorGroups(reply, 0);
  StockInvestorRow_s first;
  std::memcpy(&first, &stock.inv_hist[0], sizeof first);
  StoreGroups(first, g, amounts);
  std::memcpy(&stock.inv_hist[0], &first, sizeof first);
  stock.inv_inst_newest = g.institutions;
  stock.inv_foreign_newest = g.foreigners;
  ClearInvestorSums(stock);
  stock.foreign_rise = 0;
  stock.inv_other = 0;
  const double combined = g.financial + g.pension + g.institutions + g.foreigners;
  for (int pass = 0; pass < 10; ++pass) {
    ++stock.inv_summed;
    if (combined > 0)
      ++stock.foreign_rise;
    else
      ++stock.inv_other;
    stock.inv_inst_sum += g.institutions;
    stock.inv_foreign_sum += g.foreigners;
    stock.inv_combined_sum += combined;
  }
}

// ---- candles ----

bool ReadCandles(const TrReply& reply, bool minute, Stock_s& stock, candle_head_s* head) {
  int32_t& freeSlots = minute ? stock.minute_free : stock.daily_free;
  int32_t& count = minute ? stock.minute_count : stock.daily_count;
  StockSeries_s& series = minute ? stock.minute : stock.daily;
  freeSlots = 60;
  count = 0;
  const int rows = TrRowCount(reply.rows);
  for (int i = 0; i < rows && freeSlots > 0; ++i) {
    int32_t stamp[2];
    if (minute)
      TrStampOf(reply.Text(i, u"체결시간"), std::u16string(), stamp);
    else
      TrStampOf(reply.Text(i, u"일자"), std::u16string(), stamp);
    candle_head_s c;
    c.open = reply.PriceReal(i, u"시가");
    c.low = reply.PriceReal(i, u"저가");
    c.high = reply.PriceReal(i, u"고가");
    c.close = reply.PriceReal(i, u"현재가");
    c.volume = reply.Real(i, u"거래량");
    const int slot = freeSlots - 1;
    --freeSlots;
    ++count;
    series.stamps[slot][0] = stamp[0];
    series.stamps[slot][1] = stamp[1];
    series.low[slot] = c.low;
    series.high[slot] = c.high;
    series.open[slot] = c.open;
    series.close[slot] = c.close;
    series.volume[slot] = c.volume;
    if (i == 0) {
      stock.newest_stamp[0] = stamp[0];
      stock.newest_stamp[1] = stamp[1];
      if (head) {
        *head = c;
        head->stamp[0] = stamp[0];
        head->stamp[1] = stamp[1];
      }
    }
  }
  return count > 0;
}

// ---- basic information ----

void ReadStockInfoFull(const TrReply& reply, Stock_s& stock) {
  stock.price = reply.PriceReal(0, u"현재가");
  stock.rate = reply.Real(0, u"등락율");
  stock.change = reply.Real(0, u"전일대비");
  stock.open_price = static_cast<double>(reply.PriceInteger(0, u"시가"));
  stock.day_high = static_cast<double>(reply.PriceInteger(0, u"고가"));
  stock.day_low = static_cast<double>(reply.PriceInteger(0, u"저가"));
  stock.per = reply.Real(0, u"PER");
  stock.pbr = reply.Real(0, u"PBR");
  stock.roe = reply.Real(0, u"ROE");
}

void ReadStockInfoShort(const TrReply& reply, Stock_s& stock) {
  const double price = static_cast<double>(reply.PriceInteger(0, u"현재가"));
  if (price != stock.price) {
    CountUp(stock.tick_count);
    stock.tick_changed = 1;
  }
  stock.price = price;
  stock.change = static_cast<double>(reply.Integer(0, u"전일대비"));
  stock.rate = reply.Real(0, u"등락율");
  stock.day_volume = static_cast<double>(reply.Integer(0, u"거래량"));
  stock.per = static_cast<double>(reply.Integer(0, u"PER"));
  stock.pbr = static_cast<double>(reply.Integer(0, u"PBR"));
}

// ---- holdings listing ----

holdings_line_s ReadHoldingsLine(const TrReply& reply, int row, double feeRatePercent) {
  holdings_line_s l;
  l.credit_type = reply.Integer(row, u"신용구분");
  l.loan_date = reply.Integer(row, u"대출일");
  l.side = reply.Text(row, u"매도수구분") == u"1" ? 1 : 0;
  l.code = TrCut(reply.Text(row, u"종목번호"), kCodeChars);
  l.price = reply.PriceInteger(row, u"현재가");
  l.settled = reply.Integer(row, u"결제잔고");
  l.held = reply.Integer(row, u"보유수량");
  l.eval_amount = reply.Integer(row, u"평가금액");
  l.eval_profit = reply.Integer(row, u"평가손익");
  l.profit_text = reply.Text(row, u"손익률");
  l.avg_price = reply.Integer(row, u"매입단가");
  l.purchase = reply.Integer(row, u"매입금액");
  if (l.avg_price <= 0) {
    if (l.held > 0) l.avg_price = l.purchase / l.held;
    if (l.avg_price <= 0) l.avg_price = l.price;
  }
  if (l.avg_price > 0)
    l.profit_rate = static_cast<double>(l.price - l.avg_price) / static_cast<double>(l.avg_price) * 100.0;
  else
    l.profit_rate = l.profit_text.empty() ? 0.0 : TrParseReal(l.profit_text);
  l.quantity = l.held > 0 ? l.held : l.settled;
  l.fee = static_cast<double>(l.held) * static_cast<double>(l.price) * feeRatePercent / 100.0;
  l.kind = (l.loan_date != 0 || l.credit_type == 3) ? 2 : 1;
  return l;
}

// ---- account yield ----

yield_line_s ReadYieldLine(const TrReply& reply, int row) {
  yield_line_s l;
  l.credit_text = reply.Text(row, u"신용구분");
  l.code = TrCut(reply.Text(row, u"종목코드"), kCodeChars);
  l.loan_date = reply.Integer(row, u"대출일");
  l.rate = reply.Real(row, u"수익률");
  l.side = reply.Text(row, u"매도수구분") == u"1" ? 1 : 0;
  l.kind = l.credit_text.empty() ? 1 : 2;
  return l;
}

// ---- deposit ----

deposit_s ReadDeposit(const TrReply& reply) {
  deposit_s d;
  d.deposit = static_cast<double>(reply.Integer(0, u"예수금"));
  d.unpaid = static_cast<double>(reply.Integer(0, u"현금미수금"));
  d.withdrawable = static_cast<double>(reply.Integer(0, u"출금가능금액"));
  return d;
}

// ---- multi-stock prices ----

multi_price_row_s ReadMultiPriceRow(const TrReply& reply, int row) {
  multi_price_row_s r;
  r.code = TrCut(reply.Text(row, u"종목코드"), kCodeChars);
  r.price = reply.PriceInteger(row, u"현재가");
  r.open = reply.PriceInteger(row, u"시가");
  r.high = reply.PriceInteger(row, u"고가");
  r.low = reply.PriceInteger(row, u"저가");
  r.change = reply.Integer(row, u"전일대비");
  r.rate = reply.Real(row, u"등락율");
  r.volume = reply.Integer(row, u"거래량");
  r.per = reply.Integer(row, u"PER");
  r.pbr = reply.Integer(row, u"PBR");
  r.roe = reply.Integer(row, u"ROE");
  return r;
}

multi_price_effect_s ApplyMultiPriceRow(const multi_price_row_s& row, Stock_s& stock,
                                        const std::function<void(Stock_s&)>& simulate) {
  multi_price_effect_s effect;
  const double price = static_cast<double>(row.price);
  if (row.price > 0 && price != stock.price) {
    CountUp(stock.tick_count);
    CountUp(stock.sample_count);
    stock.tick_changed = 1;
    stock.price = price;
  }
  stock.open_price = static_cast<double>(row.open);
  stock.day_high = static_cast<double>(row.high);
  stock.day_low = static_cast<double>(row.low);
  stock.change = static_cast<double>(row.change);
  if (stock.base_price <= 0) {
    stock.base_price = stock.price - stock.change;
    effect.base_set = true;
  }
  // The history keeps the last 20 samples, oldest first.
  if (stock.sample_count < 0) stock.sample_count = 0;
  if (stock.sample_count >= 20) {
    std::memmove(&stock.price_hist[0], &stock.price_hist[1], sizeof stock.price_hist[0] * 19);
    std::memmove(&stock.rate_hist[0], &stock.rate_hist[1], sizeof stock.rate_hist[0] * 19);
    stock.sample_count = std::min(stock.sample_count - 1, 19);
  }
  stock.rate = row.rate;
  if (simulate) simulate(stock);
  const int slot = stock.sample_count;
  stock.price_hist[slot] = ToInt32(static_cast<int64_t>(stock.price));
  stock.rate_hist[slot] = stock.rate;
  CountUp(stock.tick_sum_count);
  stock.tick_sum += stock.rate;
  stock.tick_avg = stock.tick_sum / stock.tick_sum_count;
  stock.day_volume = static_cast<double>(row.volume);
  stock.per = static_cast<double>(row.per);
  stock.pbr = static_cast<double>(row.pbr);
  stock.roe = static_cast<double>(row.roe);
  return effect;
}

// ---- daily prices and the server report ----

std::vector<int64_t> ReadDailyCloses(const TrReply& reply) {
  std::vector<int64_t> closes;
  const int rows = TrRowCount(reply.rows);
  closes.reserve(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) closes.push_back(reply.PriceInteger(i, u"종가"));
  return closes;
}

bool ComputeDailyReport(const std::vector<int64_t>& closes, daily_report_s* report) {
  if (closes.empty() || !report) return false;
  daily_report_s r;
  r.rows = static_cast<int>(std::min<size_t>(closes.size(), kRowLimit));
  r.price = closes[0];
  r.highest = r.lowest = closes[0];
  for (int i = 0; i < r.rows; ++i) {
    const int64_t close = closes[static_cast<size_t>(i)];
    r.highest = std::max(r.highest, close);
    r.lowest = std::min(r.lowest, close);
    r.sum += static_cast<double>(close);
    if (i < 5) r.sum5 += static_cast<double>(close);
    if (i < 10) r.sum10 += static_cast<double>(close);
    if (i < 20) r.sum20 += static_cast<double>(close);
    const std::string item = (i == 0 ? "" : ";") + Decimal(close);
    if (r.prices.size() + item.size() <= kPriceListBytes) r.prices += item;
  }
  r.ma5 = r.sum5 / std::min(r.rows, 5);
  r.ma10 = r.sum10 / std::min(r.rows, 10);
  // The 20-day average is the average of the newest 20 closes.
  r.ma20 = r.sum20 / std::min(r.rows, 20);
  const double price = static_cast<double>(r.price);
  if (price > 0) {
    r.ma5_gap = (price - r.ma5) / price * 100.0;
    r.ma10_gap = (price - r.ma10) / price * 100.0;
    r.ma20_gap = (price - r.ma20) / price * 100.0;
    r.min_max_gap_rate = static_cast<double>(r.highest - r.lowest) / price * 100.0;
  }
  *report = r;
  return true;
}

std::string EncodeReportName(const std::u16string& name) {
  const std::string utf8 = platform::WideToUtf8(name);
  char encoded[101] = {};
  base64_encode(utf8.data(), static_cast<int>(std::min<size_t>(utf8.size(), 1 << 20)), encoded, 100);
  encoded[100] = 0;
  std::string out;
  for (const char* p = encoded; *p; ++p) {
    if (*p == '=')
      out += "%3D";
    else if (*p == '+')
      out += "%2B";
    else
      out.push_back(*p);
  }
  return out;
}

std::string BuildDailyReportQuery(const daily_report_query_s& q, const daily_report_s& r) {
  const std::u16string code = TrCut(q.code, kCodeChars);
  const int nor = !code.empty() && code.back() == u'0' ? 1 : 0;
  const int sts = (q.is_managed == 1 ? 1 : 0) + (q.warning == 1 || q.caution == 1 ? 2 : 0);
  std::string s = q.address;
  s += "?tk=" + EscapeQueryValue(q.token);
  s += "&cd=" + EscapeQueryValue(platform::WideToUtf8(code));
  s += "&cnt=" + std::to_string(r.rows);
  s += "&sc=" + Format("%f", q.score);
  s += "&loan=" + std::to_string(q.credit_ok);
  s += "&loan_rate=" + std::to_string(q.loan_rate);
  s += "&dt=" + EscapeQueryValue(platform::WideToUtf8(TrCut(q.today, 10)));
  s += "&prices=" + r.prices;
  s += "&ma5=" + Format("%f", r.ma5);
  s += "&ma10=" + Format("%f", r.ma10);
  s += "&ma20=" + Format("%f", r.ma20);
  s += "&price=" + Format("%.0f", static_cast<double>(r.price));
  s += "&p_max=" + Decimal(r.highest);
  s += "&p_min=" + Decimal(r.lowest);
  s += "&vol=0";
  s += "&ma5_gap=" + Format("%f", r.ma5_gap);
  s += "&ma10_gap=" + Format("%f", r.ma10_gap);
  s += "&ma20_gap=" + Format("%f", r.ma20_gap);
  s += "&min_max_gap_rate=" + Format("%f", r.min_max_gap_rate);
  s += "&nor=" + std::to_string(nor);
  s += "&sts=" + std::to_string(sts);
  s += "&tit2=" + EncodeReportName(TrCut(q.name, kNameChars * 4));
  return s;
}

// ---- foreigner and institution top trades ----

std::vector<foreign_top_group_s> ReadForeignTopRow(const TrReply& reply, int row) {
  struct group_fields_s {
    const char16_t *code, *name, *amount, *quantity;
    int side, investor;
    const char16_t* side_text;
  };
  static const group_fields_s kGroups[] = {
      {u"외인순매수종목코드", u"외인순매수종목명", u"외인순매수금액", u"외인순매수수량", 1, 2, u"순매수"},
      {u"외인순매도종목코드", u"외인순매도종목명", u"외인순매도금액", u"외인순매도수량", 2, 2, u"순매도"},
      {u"기관순매수종목코드", u"기관순매수종목명", u"기관순매수금액", u"기관순매수수량", 1, 1, u"순매수"},
      {u"기관순매도종목코드", u"기관순매도종목명", u"기관순매도금액", u"기관순매도수량", 2, 1, u"순매도"},
  };
  std::vector<foreign_top_group_s> groups;
  for (const auto& f : kGroups) {
    foreign_top_group_s g;
    g.code = TrCut(reply.Text(row, f.code), kCodeChars);
    g.name = TrCut(reply.Text(row, f.name), kNameChars);
    g.amount = reply.Integer(row, f.amount);
    g.quantity = reply.Integer(row, f.quantity);
    g.side = f.side;
    g.investor = f.investor;
    g.side_text = f.side_text;
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace talvoro
