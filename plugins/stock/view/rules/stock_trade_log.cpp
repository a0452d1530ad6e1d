// The daily trade log file and its lines.
#include "stock_trade_log.h"

#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <cmath>
#include <cstdarg>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace talvoro {

namespace {

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

std::string Printf(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// A number column: fixed two decimals, a value that is not finite (a broken
// record) as 0 so that a column never carries "nan".
std::string Number(double value) { return Printf("%.2f", std::isfinite(value) ? value : 0.0); }

// A stock name (an owned heap text) cut at 100 units.
std::u16string NameText(const char16_t* name) {
  std::u16string out;
  if (!name) return out;
  for (size_t n = 0; n < 100 && name[n]; ++n) out.push_back(name[n]);
  return out;
}

int DayKey(const SYSTEMTIME& t) { return t.wYear * 10000 + t.wMonth * 100 + t.wDay; }

}  // namespace

std::u16string TradeLogPath(const std::u16string& programFolder, const SYSTEMTIME& day) {
  const std::string name = Printf("logs\\stock_trade_%04d%02d%02d.csv", day.wYear, day.wMonth, day.wDay);
  return programFolder + platform::Utf8ToWide(name);
}

std::string TradeLogHeader() {
  return "시간,이벤트,구분,자동매도,청산,삭제,체크번호,신호수,매도신호,"
         "종목코드,종목명,메시지,텍스트2,텍스트3,값,값2,출처,"
         "현재가,매수평단,손절가,보유수량,매도가능,수익률,손절률,최저익절률,"
         "매도비중,간격,레벨0,최고레벨";
}

std::string CsvField(const std::u16string& text) {
  std::u16string clean;
  clean.reserve(text.size());
  for (char16_t c : text) clean.push_back(c == u'\r' || c == u'\n' ? u' ' : c);
  const std::string utf8 = platform::WideToUtf8(clean);
  if (utf8.find_first_of(",\"") == std::string::npos) return utf8;
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string FormatTradeLogLine(const trade_log_row_s& row) {
  const SYSTEMTIME& t = row.time;
  std::string line = Printf("%02d:%02d:%02d.%03d,%d", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, row.code);
  const StockTrade_s* e = row.entry;
  if (e) {
    line += Printf(",%d,%d,%d,%d,%d,%d,%d", e->kind, e->auto_sell, e->liquidate_target, e->remove_flag, e->check_number,
                   e->signal_count, e->sell_signals);
    line += "," + CsvField(std::u16string(StockFieldText(e->code)));
    line += "," + CsvField(e->stock ? NameText(e->stock->name) : std::u16string());
  } else {
    line += ",,,,,,,,,";
  }
  line += "," + CsvField(row.message) + "," + CsvField(row.text2) + "," + CsvField(row.text3);
  line += "," + Number(row.value) + "," + Number(row.value2) + Printf(",%d", row.source);
  if (e) {
    const double price = e->stock ? e->stock->price : 0;
    for (double v : {price, e->avg_price, e->stop_loss_price, e->quantity, e->sellable_qty, e->profit_rate,
                     e->option.stop_loss_rate, e->option.min_take_profit_rate, e->sell_weight, e->option.ladder_step,
                     e->levels[0].threshold, e->top_level})
      line += "," + Number(v);
  } else {
    line += ",,,,,,,,,,,,";
  }
  return line;
}

CTradeLogFile::~CTradeLogFile() { Close(); }

void CTradeLogFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  day_ = 0;
}

int CTradeLogFile::Append(const std::u16string& programFolder, const trade_log_row_s& row) {
  const int day = DayKey(row.time);
  if (!file_ || day != day_) {
    Close();
    path_ = TradeLogPath(programFolder, row.time);
    const std::string native = platform::NativePath(path_);
    file_ = std::fopen(native.c_str(), "ab");
    if (!file_) return 0;
    day_ = day;
    struct stat st {};
    if (::fstat(fileno(file_), &st) == 0 && st.st_size == 0) {
      const std::string header = TradeLogHeader() + "\r\n";
      if (std::fwrite(kUtf8Mark, 1, sizeof kUtf8Mark, file_) != sizeof kUtf8Mark ||
          std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        Close();
        return 0;
      }
    }
  }
  const std::string line = FormatTradeLogLine(row) + "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    Close();
    return 0;
  }
  return 1;
}

}  // namespace talvoro

namespace talvoro {

std::u16string DailyLogPath(const std::u16string& programFolder, const char* prefix, const SYSTEMTIME& day) {
  char name[96];
  std::snprintf(name, sizeof name, "logs\\%s_%04d%02d%02d.csv", prefix, day.wYear, day.wMonth, day.wDay);
  return programFolder + platform::Utf8ToWide(name);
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
