// The daily trade and chart logs: their lines and files.
#include "stock_trade_log.h"

#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace talvoro {

namespace {

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr int kSlots = 60;

std::string Printf(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  return out;
}

// A value that is not finite (a broken record) as 0, so that a column never
// carries "nan" or "inf".
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// A held text (code or name) cut at `width` units.
std::u16string HeldText(const char16_t* text, size_t width) {
  std::u16string out;
  if (!text) return out;
  for (size_t n = 0; n < width && text[n]; ++n) out.push_back(text[n]);
  return out;
}

std::u16string CodeOf(const Stock_s& s) { return HeldText(s.code, sizeof s.code / sizeof s.code[0]); }
std::u16string NameOf(const Stock_s& s) { return HeldText(s.name, 100); }

std::string Utf8NoBreaks(const std::u16string& text) {
  std::u16string clean(text);
  std::replace(clean.begin(), clean.end(), u'\r', u' ');
  std::replace(clean.begin(), clean.end(), u'\n', u' ');
  return platform::WideToUtf8(clean);
}

std::string Time(const SYSTEMTIME& t) { return Printf("%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond); }

// The bars of a series, oldest first: n bars in the slots 60 - n .. 59.
int BarCount(int64_t count) { return static_cast<int>(std::clamp<int64_t>(count, 0, kSlots)); }

}  // namespace

std::string QuotedText(const std::u16string& text) {
  const std::string utf8 = Utf8NoBreaks(text);
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out;
}

std::string BareText(const std::u16string& text) {
  const std::string utf8 = Utf8NoBreaks(text);
  if (utf8.find_first_of(",\"") == std::string::npos) return utf8;
  return "\"" + QuotedText(text) + "\"";
}

trade_log_line_s TradeLogLineOf(int kind, const StockTrade_s* trade, const std::u16string& kindText,
                                const std::u16string& description, const std::u16string& text2, int close,
                                int simulation, int result) {
  trade_log_line_s line;
  line.kind = kind;
  line.kind_text = kindText;
  line.description = description;
  line.text2 = text2;
  line.close = close;
  line.simulation = simulation;
  line.result = result;
  if (!trade) return line;
  line.stock = trade->stock;
  line.liquidation = trade->liquidate;
  line.cash_credit = trade->kind;
  line.auto_flag = trade->auto_sell;
  line.purchase_price = trade->avg_price;
  line.held = trade->quantity;
  line.last_slice = trade->last_order_qty;
  line.quantity_left = trade->left_qty;
  line.sell_limit_rate = trade->sell_weight;
  line.sell_limit_qty = trade->sellable_qty;
  line.profit_rate = trade->profit_rate;
  line.own_profit_rate = trade->weighted_profit_rate;
  line.reference_rate = trade->current_profit_rate;
  line.cut_rate = trade->option.stop_loss_rate;
  line.tick = static_cast<int>(trade->stop_tick);
  line.sequence = trade->signal_count;
  line.low_ref = trade->rebuy_lower;
  line.high_ref = trade->rebuy_upper;
  line.rate = trade->level_rate;
  line.multiplier = trade->qty_ratio;
  line.slope_old = trade->slope2;
  line.slope = trade->sell_slope;
  return line;
}

std::string TradeLogHeaderLine(const std::u16string& buildText) {
  return "시간,명령,구분,현금/신용,업로드ON,시뮬레이션,청산매도,OP-RET,틱,D(ms),가격변동,수신횟수,종목코드,종목명,설명,"
         "체결NUM,자동,잔고,매도한도율,매도한도,실제매도수량,남은량,현재가,매입가,현재등락률,수익률,수익률(내자본),"
         "기준수익률,익절기준률,손절기준률,손절기준(종목),기준가L,기준가H," +
         Utf8NoBreaks(buildText) +
         ",LastProfit,QTY.F,Slope.Old,Slope,실제수익률은 세금/수수료를 포함하므로 정확하지 않을수 있습니다\r\n";
}

std::string FormatTradeLogLine(const trade_log_line_s& line, const SYSTEMTIME& now, int uploadOn) {
  const std::string time = Time(now);
  const std::string kindText = BareText(line.kind_text);
  const std::string description = QuotedText(line.description);
  const std::string text2 = QuotedText(line.text2);
  const std::string last =
      Printf("%f%%,%f,%f,%f", Finite(line.rate), Finite(line.multiplier), Finite(line.slope_old), Finite(line.slope));
  if (!line.stock) {
    return Printf(
               "%s,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%s,%s,\"%s\",\"%s\",\"%s\",[%d],0,0,0,0,0,0,0,0%%,0%%,0%%,0%%,0%%,0%%,"
               "0%%,0,0,",
               time.c_str(), line.kind, kindText.c_str(), line.cash_credit, uploadOn, line.simulation, line.liquidation,
               line.result, 0, 0, 0, "", "", "", description.c_str(), text2.c_str(), line.auto_flag) +
           last + "\r\n";
  }
  const Stock_s& s = *line.stock;
  const std::string code = BareText(CodeOf(s));
  const std::string name = QuotedText(NameOf(s));
  return Printf("%s,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,\"%s\",\"%s\",\"%s\",%d,", time.c_str(), line.kind,
                kindText.c_str(), line.cash_credit, uploadOn, line.simulation, line.liquidation, line.result, line.tick,
                line.sequence, s.tick_changed, s.tick_count, code.c_str(), name.c_str(), description.c_str(),
                text2.c_str(), line.auto_flag) +
         Printf("%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,", Finite(line.held), Finite(line.sell_limit_rate),
                Finite(line.sell_limit_qty), Finite(line.last_slice), Finite(line.quantity_left), Finite(s.price),
                Finite(line.purchase_price)) +
         Printf("%f%%,%f%%,%f%%,%f%%,%f%%,%f%%,%f%%,%f,%f,", Finite(s.rate), Finite(line.profit_rate),
                Finite(line.own_profit_rate), Finite(line.reference_rate), Finite(s.take_profit_rate),
                Finite(line.cut_rate), Finite(s.stop_loss_rate), Finite(line.low_ref), Finite(line.high_ref)) +
         last + "\r\n";
}

std::string ChartLogHeaderLine() { return "시간/날짜,형태,종목코드,종목명,날짜/시간,가격\r\n"; }

std::string FormatChartLogLines(const Stock_s& s, const SYSTEMTIME& now) {
  std::string out;
  const std::string time = Time(now);
  const std::string code = BareText(CodeOf(s));
  const std::string name = QuotedText(NameOf(s));
  auto line = [&](const char* form, const StockSeries_s& series, int n, bool dates) {
    std::string keys, closes;
    for (int slot = kSlots - n; slot < kSlots; ++slot) {
      const auto date = static_cast<uint32_t>(series.stamps[slot][1]);
      const auto tod = static_cast<uint32_t>(series.stamps[slot][0]);
      keys += dates ? Printf("%d-%d-%d;", date >> 16, (date >> 8) & 0xFF, date & 0xFF)
                    : Printf("%02d:%02d:%02d;", tod >> 24, (tod >> 16) & 0xFF, (tod >> 8) & 0xFF);
      closes += Printf("%f,", Finite(series.close[slot]));
    }
    out += time + "," + form + "," + code + ",\"" + name + "\"," + Printf("%d", n) + "," + keys + "," + closes + "\r\n";
  };
  const int days = BarCount(s.daily_count);
  if (days > 0) line("DAY", s.daily, days, true);
  const int minutes = BarCount(s.minute_count);
  if (minutes > 0) line("MINUTE", s.minute, minutes, false);
  return out;
}

std::u16string DailyLogPath(const std::u16string& programFolder, const char* prefix, const SYSTEMTIME& day) {
  return programFolder +
         platform::Utf8ToWide(Printf("logs\\%s_%04d%02d%02d.csv", prefix, day.wYear, day.wMonth, day.wDay));
}

CDailyCsvLog::~CDailyCsvLog() { Close(); }

void CDailyCsvLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool CDailyCsvLog::Open(const std::u16string& programFolder, const SYSTEMTIME& now, const std::string& header) {
  if (path_.empty() || year_ != now.wYear || month_ != now.wMonth || day_ != now.wDay) {
    year_ = now.wYear;
    month_ = now.wMonth;
    day_ = now.wDay;
    path_ = DailyLogPath(programFolder, prefix_, now);
  }
  if (file_) return true;
  const std::string native = platform::NativePath(path_);
  struct stat st {};
  const bool existed = ::stat(native.c_str(), &st) == 0;
  file_ = std::fopen(native.c_str(), "ab");
  if (!file_) return false;
  if (!existed) {
    std::string start(reinterpret_cast<const char*>(kUtf8Mark), sizeof kUtf8Mark);
    start += header;
    if (!Write(start)) return false;
  }
  return true;
}

bool CDailyCsvLog::Write(const std::string& bytes) {
  if (!file_) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) {
    Close();
    return false;
  }
  return true;
}

}  // namespace talvoro
