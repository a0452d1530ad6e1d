#pragma once
// The monitoring log file of the screen-area monitor: one header line per
// file, one line per cycle, a new file at the first cycle of a new day, a
// reopening every 15th cycle. Window-free; the clock and the tick count are
// handed in by the caller. Used by one thread at a time (the view's worker
// while a run is on).
//
// File: "<folder>/%04d%02d%02d_%02d%02d%02d.csv" (".txt" for TAB) of the
// local time at opening, opened for appending when it exists, else created;
// a missing folder is created. A file that cannot be opened (or reopened)
// leaves the log closed: the cycle goes on, the next cycle tries again with a
// new name. Lines (S = the separator, TAB or comma, UTF-8, CR LF):
//   No S TIME S milliseconds S Ticks:<tick at opening> S Gap(ms)
//      {S <area name>(<window id>)} S Error.Count
//   <cycle> S yyyy-mm-dd hh:mm:ss S <ms, 3 digits> S <tick> S <gap>
//      {S <recognised text> | S ""} S <failures>
// The gap is the milliseconds since the previous cycle's start, 0 in the
// first cycle after Configure, Close or ResetGap. Ticks are written as the
// unsigned 32-bit count.
//
// Fields are written as a spreadsheet reads them back as text: line breaks
// become blanks (one line per record), a field starting with '=', '+' or '@'
// gets a leading apostrophe (no formula runs when the file is opened), and a
// field holding the separator, a double quote, CR or LF is quoted with its
// quotes doubled, kept whole. An area with no text is an empty quoted field.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/systime.h"

namespace siltra {

struct monitor_area_s {
  int id = 0;
  std::string nameUtf8;
};

// ---- ocrengine (monitor_log.cpp)
// One field of the file: `sep` then the text, with the apostrophe and the
// quoting above (line breaks are kept inside the quotes here).
std::string MonitorLogField(const std::string& utf8, char sep);
// "%04d%02d%02d_%02d%02d%02d.txt" (TAB) or ".csv" of `now`.
std::string MonitorLogFileName(const SYSTEMTIME& now, int separator);

class MonitorLog {
 public:
  MonitorLog() = default;
  ~MonitorLog();
  MonitorLog(const MonitorLog&) = delete;
  MonitorLog& operator=(const MonitorLog&) = delete;

  // `folderNative`: the log folder; `separator` 9 (TAB), anything else is
  // the comma (44). A change of either closes the open file; the next gap
  // is 0.
  void Configure(const std::string& folderNative, int separator);
  // The start of a cycle: opens the file when none is open or the open one
  // was opened on another day (writing the header with `areas`, the windows
  // in use in ascending id), writes the cycle prefix and reopens every 15th
  // cycle. Returns the prefix (also for the log window), written or not.
  std::string BeginCycle(int cycle, const SYSTEMTIME& now, uint32_t tick, const std::vector<monitor_area_s>& areas);
  // One area's field: the recognised text, or two quotes when none (null or
  // empty). Nothing when no file is open.
  void AreaField(const std::string* utf8);
  // The cycle's end: the separator, the failure count, CR LF; flushed.
  void EndCycle(int failures);
  // Closes the file (the run ended); the next cycle's gap is 0.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The name of the file opened last (empty before), and its path.
  const std::string& FileName() const { return fileName_; }
  const std::string& FilePath() const { return filePath_; }
  // A new run: the next cycle's gap is 0.
  void ResetGap() { havePrevTick_ = false; }

 private:
  bool OpenNew(const SYSTEMTIME& now, uint32_t tick, const std::vector<monitor_area_s>& areas);
  void Write(const std::string& text);
  char Sep() const { return separator_ == 9 ? '\t' : ','; }

  std::FILE* file_ = nullptr;
  std::string folder_;
  int separator_ = 44;
  std::string fileName_, filePath_;
  int openYear_ = 0, openMonth_ = 0, openDay_ = 0;
  uint32_t prevTick_ = 0;
  bool havePrevTick_ = false;
};

}  // namespace siltra
