#pragma once
// The monitoring log file of the screen-area monitor: one header line per
// file, one line per cycle, a new file at the first cycle of a new day, a
// reopening every 15th cycle. Window-free; the clock and the tick count are
// handed in by the caller.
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
// One field of the file: `sep` then the text (see monitor_log.cpp for the
// quoting).
std::string MonitorLogField(const std::string& utf8, char sep);
// "%04d%02d%02d_%02d%02d%02d.txt" (TAB) or ".csv" of `now`.
std::string MonitorLogFileName(const SYSTEMTIME& now, int separator);

class MonitorLog {
 public:
  MonitorLog() = default;
  ~MonitorLog();
  MonitorLog(const MonitorLog&) = delete;
  MonitorLog& operator=(const MonitorLog&) = delete;

  // `folderNative`: the log folder; `separator` 9 or 44.
  void Configure(const std::string& folderNative, int separator);
  // The start of a cycle: opens (or replaces on a new day) the file, writes
  // the header with `areas` when the file is new, writes the cycle prefix and
  // reopens every 15th cycle. Returns the prefix (also for the log window).
  std::string BeginCycle(int cycle, const SYSTEMTIME& now, uint32_t tick, const std::vector<monitor_area_s>& areas);
  // One area's field: the recognised text, or two quotes when none.
  void AreaField(const std::string* utf8);
  // The cycle's end: s, the failure count, CR LF.
  void EndCycle(int failures);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The name of the file opened last (empty before).
  const std::string& FileName() const { return fileName_; }
  const std::string& FilePath() const { return filePath_; }
  // A new run: the next cycle's gap is 0.
  void ResetGap() { havePrevTick_ = false; }

 private:
  std::FILE* file_ = nullptr;
  std::string folder_;
  int separator_ = 44;
  std::string fileName_, filePath_;
  int openYear_ = 0, openMonth_ = 0, openDay_ = 0;
  uint32_t prevTick_ = 0;
  bool havePrevTick_ = false;
};

}  // namespace siltra
