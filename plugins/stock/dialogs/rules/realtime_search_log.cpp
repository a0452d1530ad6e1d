// The real-time search log of the condition-search panel.
#include "realtime_search_log.h"

#include <sys/stat.h>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"

namespace talvoro {

namespace {

// The UTF-8 byte order mark, written once at the start of a new log.
constexpr unsigned char kUtf8Mark[3] = {0xEF, 0xBB, 0xBF};
constexpr size_t kPathUnits = 260;
constexpr size_t kNameUnits = 100;
constexpr size_t kCodeUnits = 20;
constexpr size_t kErrorUnits = 100;

// A text as a field: cut at `units`, line breaks as spaces, a '"' as '\''.
std::u16string Field(const std::u16string& text, size_t units) {
  // The cut counts UTF-16 units, and a shorter text passes whole.
  std::u16string out = text.substr(0, units);
  for (char16_t& c : out) {
    // A double quote would end the quoted field early and a line break would split the record.
    // Commas may stay in the condition and stock names, as the formatters put those in quotes.
    if (c == u'"') c = u'\'';
    if (c == u'\r' || c == u'\n') c = u' ';
  }
  return out;
}

struct fields_s {
  std::u16string time, cond, code, name;
};

fields_s Fields(const search_log_stock_s& s) {
  return {Field(s.time, 32), Field(s.condition_name, kNameUnits), Field(s.code, kCodeUnits), Field(s.name, kNameUnits)};
}

}  // namespace

// These 25 columns match the IN line field by field; the other kinds of line fill fewer of them. A
// change here has to be made in the formatters as well.
std::u16string SearchLogHeader() {
  return u"시간,명령,키값,조건명,진입/"
         u"이탈,검출수,EQ수,종목코드,종목명,가격,등락률(%),주문여부,주문수량,잔량,자동회차,자동한도,"
         u"허용율,주문START,주문END,금일매수,1일한도,시간DELAY,시간DELAY(초),인증,체크중";
}

std::u16string SearchLogPath(const std::u16string& programFolder, const SYSTEMTIME& day) {
  // No separator is inserted, so `programFolder` must end with one. The zero-padded date makes the
  // files sort by day.
  std::u16string path = platform::StrFormatT(u"%slogs\\stock_realtime_search_%04d%02d%02d.csv", programFolder,
                                             day.wYear, day.wMonth, day.wDay);
  // An overlong path becomes empty, which Open treats as having no file to open.
  if (path.size() >= kPathUnits) path.clear();
  return path;
}

std::u16string SearchLogTime(const SYSTEMTIME& t, bool milliseconds) {
  if (!milliseconds) return platform::StrFormatT(u"%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
  return platform::StrFormatT(u"%02d:%02d:%02d.%03d", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

// The second field tells the kind of line: 5 here, 6 for OUT and hidden, 12 refused, 13 AND skip,
// 3 order. The key column stays empty in this one.
std::u16string FormatSearchLogIn(const search_log_stock_s& s, const search_log_in_s& in) {
  const fields_s f = Fields(s);
  // The amounts in won may pass 32 bits: written whole in 64.
  return platform::StrFormatT(
      u"%s,%d,%s,\"%s\",IN/%c,%d,%d,[%s],\"%s\",%.3f,%f%%,0,0,0,0,0,%d%%,%d,%d,%lld,%lld,%d,%d,%d,%d\n", f.time, 5,
      std::u16string(), f.cond, u'I', s.matched, s.active_conditions, f.code, f.name, s.price, s.rate, in.allowed_rate,
      in.start_time, in.end_time, in.day_bought, in.daily_limit, in.delay, in.gap, 1, in.busy);
}

// Ends after the rate, leaving the order columns out. The matched count and the sell slots share
// one quoted field.
std::u16string FormatSearchLogOut(const search_log_stock_s& s, int32_t sellSlots) {
  const fields_s f = Fields(s);
  return platform::StrFormatT(u"%s,%d,%d:0x%x:0x%x,\"%s\",OUT,\"%d/%d\",%d,[%s],\"%s\",%.3f,%f%%\n", f.time, 6,
                              s.condition, s.flags, 0x1000, f.cond, s.matched, sellSlots, s.active_conditions, f.code,
                              f.name, s.price, s.rate);
}

std::u16string FormatSearchLogHidden(const search_log_stock_s& s, int32_t overLimit, int32_t orderCount,
                                     double maxQty) {
  const fields_s f = Fields(s);
  return platform::StrFormatT(u"%s,%d,%d:0x%x,\"%s\",OUT/숨김(%d),%d,%d,[%s],\"%s\",%.3f,%f%%,숨김,%d,%d,%d,%d\n",
                              f.time, 6, s.condition, s.flags, f.cond, overLimit, s.matched, s.active_conditions,
                              f.code, f.name, s.price, s.rate, 0, 0, orderCount, maxQty);
}

// The last two fields of the refused and AND lines: the maximum quantity in
// whole shares, then 0.
std::u16string FormatSearchLogRefused(const search_log_stock_s& s, int32_t overLimit, const std::u16string& error,
                                      int32_t orderCount, double maxQty) {
  const fields_s f = Fields(s);
  // The error text goes through Field like the names, so a message of several lines still makes
  // one record.
  return platform::StrFormatT(
      u"%s,%d,%d:0x%x,\"%s\",에러.금액초과등(%d/%s),%d,%d,[%s],\"%s\",%.3f,%f%%,숨김,%.3f,%d,%d,%d\n", f.time, 12,
      s.condition, s.flags, f.cond, overLimit, Field(error, kErrorUnits), s.matched, s.active_conditions, f.code,
      f.name, s.price, s.rate, 0.0, orderCount, maxQty, 0);
}

std::u16string FormatSearchLogAndSkip(const search_log_stock_s& s, int32_t orderCount, double maxQty) {
  const fields_s f = Fields(s);
  return platform::StrFormatT(u"%s,%d,%d:0x%x,\"%s\",AND조건-SKIP(%d),%d,%d,[%s],\"%s\",%.3f,%f%%,숨김,%.3f,%d,%d,%d\n",
                              f.time, 13, s.condition, s.flags, f.cond, 1, s.matched, s.active_conditions, f.code,
                              f.name, s.price, s.rate, 0.0, orderCount, maxQty, 0);
}

// The key is the condition number alone, without the flags that the OUT and refused lines add.
std::u16string FormatSearchLogOrder(const search_log_stock_s& s, double orderShares, double remaining,
                                    int32_t orderCount, double maxQty, double amount) {
  const fields_s f = Fields(s);
  return platform::StrFormatT(u"%s,%d,%d,\"%s\",자동매수주문,%d,%d,[%s],\"%s\",%.3f,%f%%,주문,%f,%f,%d,%f,%f,%f\n",
                              f.time, 3, s.condition, f.cond, s.matched, s.active_conditions, f.code, f.name, s.price,
                              s.rate, orderShares, remaining, orderCount, maxQty, amount, 1.0);
}

CRealtimeSearchLog::~CRealtimeSearchLog() { Close(); }

// Takes lock_ itself, and std::mutex is not recursive, so it must not be called with the lock
// held. Clearing file_ makes a second Close harmless and turns later writes into no-ops.
void CRealtimeSearchLog::Close() {
  std::lock_guard<std::mutex> guard(lock_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// Returns 0 when logging is off or a file is already open, and 1 otherwise, also when opening
// fails.
int CRealtimeSearchLog::Open(bool on, const std::u16string& folder, const SYSTEMTIME* date) {
  if (!on) {
    Close();
    return 0;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // The path is remembered, so a later call without folder or date reopens the same file. While a
  // file is open only path_ changes; lines go on to the old file until Close.
  if (!folder.empty() && date) path_ = SearchLogPath(folder, *date);
  if (file_) return 0;
  if (path_.empty()) return 1;
  const std::string native = platform::NativePath(path_);
  // Append mode keeps what the day's file already holds, and binary mode leaves the line ends as
  // Write builds them.
  file_ = std::fopen(native.c_str(), "ab");
  if (!file_) return 1;
  struct stat st {};
  // Only an empty file gets the mark and the header, so reopening the same day's log does not
  // repeat them.
  if (::fstat(fileno(file_), &st) == 0 && st.st_size == 0) {
    const std::string header = platform::WideToUtf8(SearchLogHeader()) + "\r\n";
    if (std::fwrite(kUtf8Mark, 1, sizeof kUtf8Mark, file_) != sizeof kUtf8Mark ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size() || std::fflush(file_) != 0) {
      // After a failed header write the file is given up, and Write then returns 0.
      std::fclose(file_);
      file_ = nullptr;
    }
  }
  return 1;
}

int CRealtimeSearchLog::Backup(std::u16string* name) {
  std::u16string path;
  {
    // The lock covers only the copy of the path; holding it longer would deadlock in the Close
    // below.
    std::lock_guard<std::mutex> guard(lock_);
    path = path_;
  }
  struct stat st {};
  // Without a path or an existing file nothing is touched: an open log stays open and `name` keeps
  // its value.
  if (path.empty() || ::stat(platform::NativePath(path).c_str(), &st) != 0) return 0;
  // Closing writes out buffered data before the copy. The log stays closed afterwards, so lines
  // are dropped until the next Open.
  Close();
  const std::u16string backup = path + u".bak";
  ::DeleteFileW(backup.c_str());
  const BOOL copied = ::CopyFileW(path.c_str(), backup.c_str(), FALSE);
  // Set even when the copy failed; only the return value tells whether the backup exists.
  if (name) *name = backup;
  return copied ? 1 : 0;
}

int CRealtimeSearchLog::Write(const std::u16string& line) {
  std::string bytes;
  bytes.reserve(line.size() * 2 + 2);
  const std::string utf8 = platform::WideToUtf8(line);
  for (char c : utf8) {
    // Existing carriage returns are dropped and one is put before each line feed, so "\n" and
    // "\r\n" both end up as "\r\n" and never as "\r\r\n".
    if (c == '\r') continue;
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  // A text without a final line feed gets one, so records cannot run together; an empty text
  // writes a blank line.
  if (bytes.empty() || bytes.back() != '\n') bytes += "\r\n";
  std::lock_guard<std::mutex> guard(lock_);
  if (!file_) return 0;
  // Flushed per line, so a crash of the program does not lose lines already reported as written.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) return 0;
  // Counts the bytes after conversion: "a\n" returns 3.
  return static_cast<int>(bytes.size());
}

}  // namespace talvoro
