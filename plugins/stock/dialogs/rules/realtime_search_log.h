#pragma once
// The real-time search log of the condition-search panel: one CSV file a day,
// "<program folder>logs\stock_realtime_search_YYYYMMDD.csv", UTF-8; a new
// file starts with the byte-order mark and the header line. Every condition
// event and every automatic buy decision is one line ending in CR LF (the
// file is written in binary mode, the CR LF put in by the writer). Window
// free; the panel owns one CRealtimeSearchLog.
#include <platform/base/types.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace talvoro {

// The header line, without its line end.
std::u16string SearchLogHeader();
// "%slogs\stock_realtime_search_%04d%02d%02d.csv" under `programFolder`
// (which ends with its separator); empty when it would pass 260 units.
std::u16string SearchLogPath(const std::u16string& programFolder, const SYSTEMTIME& day);
// "%02d:%02d:%02d.%03d" (and without the milliseconds).
std::u16string SearchLogTime(const SYSTEMTIME& time, bool milliseconds = true);

// The values of one line. Texts are cut at their field widths (names 100,
// codes 20, error texts 100 units); a '"' in a name becomes '\''.
struct search_log_stock_s {
  std::u16string time;    // SearchLogTime
  int32_t condition = 0;  // condition number
  int32_t flags = 0;      // condition state flags
  std::u16string condition_name;
  int32_t matched = 0;            // matched-slot count
  int32_t active_conditions = 0;  // number of active buy conditions
  std::u16string code;
  std::u16string name;
  double price = 0;
  double rate = 0;
};

// Command 5: a stock got its row.
struct search_log_in_s {
  int32_t allowed_rate = 0, start_time = 0, end_time = 0;
  int64_t day_bought = 0, daily_limit = 0;
  int32_t delay = 0, gap = 0, busy = 0;
};
std::u16string FormatSearchLogIn(const search_log_stock_s& s, const search_log_in_s& in);
// Command 6: an OUT event (the sell-slot count byte after the matched count).
std::u16string FormatSearchLogOut(const search_log_stock_s& s, int32_t sellSlots);
// Command 6: the buyer hid the row.
std::u16string FormatSearchLogHidden(const search_log_stock_s& s, int32_t overLimit, int32_t orderCount, double maxQty);
// Command 12: a refused candidate with an error text.
std::u16string FormatSearchLogRefused(const search_log_stock_s& s, int32_t overLimit, const std::u16string& error,
                                      int32_t orderCount, double maxQty);
// Command 13: AND mode, the stock not in every condition.
std::u16string FormatSearchLogAndSkip(const search_log_stock_s& s, int32_t orderCount, double maxQty);
// Command 3: an automatic buy order was sent.
std::u16string FormatSearchLogOrder(const search_log_stock_s& s, double orderShares, double remaining,
                                    int32_t orderCount, double maxQty, double amount);

// The open file.
class CRealtimeSearchLog {
 public:
  CRealtimeSearchLog() = default;
  ~CRealtimeSearchLog();
  CRealtimeSearchLog(const CRealtimeSearchLog&) = delete;
  CRealtimeSearchLog& operator=(const CRealtimeSearchLog&) = delete;

  // Off closes the file (0). On: with a folder and a date the file name is
  // formed from them; nothing more when a file is open (0); otherwise the
  // file is opened for appending, a new one starting with the mark and the
  // header. 1, also when it could not be opened (then nothing is written).
  int Open(bool on, const std::u16string& folder, const SYSTEMTIME* date);
  // Closes the file and copies it to "<name>.bak" (an older copy replaced);
  // nonzero when copied; 0 without closing when the file does not exist.
  int Backup(std::u16string* name);
  void Close();
  // One line (its "\n" ends become CR LF, a missing end is added); the bytes
  // written, 0 while closed. Any thread.
  int Write(const std::u16string& line);
  bool IsOpen() {
    std::lock_guard<std::mutex> guard(lock_);
    return file_ != nullptr;
  }
  std::u16string Path() {
    std::lock_guard<std::mutex> guard(lock_);
    return path_;
  }

 private:
  std::FILE* file_ = nullptr;
  std::u16string path_;
  std::mutex lock_;
};

}  // namespace talvoro
