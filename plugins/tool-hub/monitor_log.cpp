// The monitoring log file (see monitor_log.h for the format).
#include "monitor_log.h"

#include <cstdarg>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace siltra {

namespace {

// Writes one text record per monitoring cycle through stdio. A record is built by BeginCycle, one
// AreaField call per area and EndCycle, in that order, because each call appends its piece to the
// same line. BeginCycle calls OpenNew when no file is open or the day has changed. The other calls
// do nothing while the file is closed, so a caller can run a cycle without checking for one.
// Fields line up with the header only if the caller keeps the area order given at opening.
std::string Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  // vsnprintf returns the untruncated length, so it is limited to the 255 characters that fit.
  // Names and recognised text are concatenated elsewhere and do not meet this limit.
  return n <= 0 ? std::string() : std::string(buf, static_cast<size_t>(n) < sizeof buf ? n : sizeof buf - 1);
}

std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

std::string MonitorLogField(const std::string& utf8, char sep) {
  std::string text;
  if (!utf8.empty() && (utf8[0] == '=' || utf8[0] == '+' || utf8[0] == '@')) text.push_back('\'');
  text += utf8;
  std::string out(1, sep);
  // The closing '\0' ends the set for find_first_of. Only the separator in use counts: a comma in
  // a TAB file needs no quotes. With ',' the text =a"b becomes ,"'=a""b".
  const char specials[] = {sep, '"', '\r', '\n', '\0'};
  if (text.find_first_of(specials) == std::string::npos) return out + text;
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string MonitorLogFileName(const SYSTEMTIME& now, int separator) {
  return Printf("%04d%02d%02d_%02d%02d%02d.%s", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                separator == 9 ? "txt" : "csv");
}

MonitorLog::~MonitorLog() { Close(); }

void MonitorLog::Configure(const std::string& folderNative, int separator) {
  // Normalised before the comparison, so passing 0 while 44 is stored does not close the file.
  const int sep = separator == 9 ? 9 : 44;
  if (file_ && (folderNative != folder_ || sep != separator_)) {
    std::fclose(file_);
    file_ = nullptr;
  }
  folder_ = folderNative;
  separator_ = sep;
  havePrevTick_ = false;
}

void MonitorLog::Write(const std::string& text) {
  if (file_ && !text.empty()) std::fwrite(text.data(), 1, text.size(), file_);
}

bool MonitorLog::OpenNew(const SYSTEMTIME& now, uint32_t tick, const std::vector<monitor_area_s>& areas) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  fileName_ = MonitorLogFileName(now, separator_);
  std::error_code ec;
  fs::path path = fileName_;
  if (!folder_.empty()) {
    // The error_code overloads do not throw on a file system error; a folder that could not be
    // made shows up as a failed fopen.
    fs::create_directories(fs::path(folder_), ec);
    path = fs::path(folder_) / fileName_;
  }
  filePath_ = path.string();
  openYear_ = now.wYear;
  openMonth_ = now.wMonth;
  openDay_ = now.wDay;
  const bool exists = fs::exists(path, ec);
  file_ = std::fopen(filePath_.c_str(), exists ? "ab" : "wb");
  if (!file_) return false;
  const char S = Sep();
  std::string header =
      Printf("No%cTIME%cmilliseconds%cTicks:%lu%cGap(ms)", S, S, S, static_cast<unsigned long>(tick), S);
  for (const monitor_area_s& a : areas)
    header += MonitorLogField(OneLine(a.nameUtf8) + "(" + std::to_string(a.id) + ")", S);
  header += Printf("%cError.Count\r\n", S);
  Write(header);
  return true;
}

std::string MonitorLog::BeginCycle(int cycle, const SYSTEMTIME& now, uint32_t tick,
                                   const std::vector<monitor_area_s>& areas) {
  const char S = Sep();
  // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32.
  const uint32_t gap = havePrevTick_ ? tick - prevTick_ : 0;
  prevTick_ = tick;
  havePrevTick_ = true;
  const std::string prefix = Printf("%d%c%04d-%02d-%02d %02d:%02d:%02d%c%03d%c%lu%c%lu", cycle, S, now.wYear,
                                    now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, S, now.wMilliseconds, S,
                                    static_cast<unsigned long>(tick), S, static_cast<unsigned long>(gap));
  if (!file_ || now.wYear != openYear_ || now.wMonth != openMonth_ || now.wDay != openDay_) OpenNew(now, tick, areas);
  Write(prefix);
  if (file_ && cycle > 0 && cycle % 15 == 0) {
    std::error_code ec;
    if (fs::exists(fs::path(filePath_), ec)) {
      // Closing writes out the prefix already buffered, and append mode continues the same line.
      // If the file is gone from its path, the open handle is kept.
      std::fclose(file_);
      file_ = std::fopen(filePath_.c_str(), "ab");
    }
  }
  return prefix;
}

void MonitorLog::AreaField(const std::string* utf8) {
  if (!file_) return;
  if (!utf8 || utf8->empty()) {
    Write(std::string(1, Sep()) + "\"\"");
    return;
  }
  Write(MonitorLogField(OneLine(*utf8), Sep()));
}

void MonitorLog::EndCycle(int failures) {
  if (!file_) return;
  Write(Printf("%c%d\r\n", Sep(), failures));
  std::fflush(file_);
}

void MonitorLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  havePrevTick_ = false;
}

}  // namespace siltra
