#include "trace_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/stdio.h"
#include "str_encoding.h"

namespace {

constexpr size_t kPathChars = 259;

// The library's trace state; every call holds the lock from start to end, so
// lines of concurrent calls never mix and the current file is never seen half set.
struct TraceState {
  std::mutex lock;
  std::u16string logFolder;
  std::u16string currentFile;
};

TraceState& State() {
  static TraceState* state = new TraceState;  // traces may come from exit handlers
  return *state;
}

std::u16string DailyName(const std::u16string& folder, const TCHAR* name, const SYSTEMTIME& t) {
  return platform::StrFormatW(u"%s%s-%d-%02d-%02d.txt", folder.c_str(), name, t.wYear, t.wMonth, t.wDay);
}

std::u16string StampedName(const std::u16string& folder, const TCHAR* name, const SYSTEMTIME& t) {
  return platform::StrFormatW(u"%s%s-%d-%02d-%02d_%02d%02d%02d.txt", folder.c_str(), name, t.wYear, t.wMonth, t.wDay,
                              t.wHour, t.wMinute, t.wSecond);
}

std::string TimePrefix(const SYSTEMTIME& t) {
  return platform::StrFormatA("%02d:%02d:%02d.%03d\t", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

// Opens, writes the whole line in one piece and closes; nothing when the file cannot be opened.
void WriteLine(const std::u16string& path, const char16_t* mode, const std::string& line) {
  if (path.empty() || path.size() > kPathChars) return;
  FILE* f = tfopen(path.c_str(), mode);
  if (!f) return;
  if (!line.empty()) fwrite(line.data(), 1, line.size(), f);
  fclose(f);
}

std::string NumberTab(int number) { return platform::StrFormatA("%d\t", number); }

}  // namespace

void GfxSetLogDir(const TCHAR* folder) {
  TraceState& s = State();
  std::lock_guard<std::mutex> lock(s.lock);
  s.logFolder = folder ? std::u16string(folder) : std::u16string();
  if (s.logFolder.size() > kPathChars) s.logFolder.resize(kPathChars);
}

void GfxTraceToFileW(const TCHAR* name, const TCHAR* folder, int number, int newFile, int timePrefix, int lineEnd,
                     int utf8, const TCHAR* format, ...) {
  if (!name || !format) return;
  try {
    va_list ap;
    va_start(ap, format);
    std::u16string text = platform::VStrFormatW(format, ap);  // fails (nothing written) when memory runs out
    va_end(ap);

    SYSTEMTIME t;
    GetLocalTime(&t);
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    const std::u16string& base = folder ? std::u16string(folder) : s.logFolder;
    std::u16string path;
    const char16_t* mode = u"a+";
    if (newFile) {
      path = StampedName(base, name, t);
      s.currentFile = path.size() <= kPathChars ? path : std::u16string();
      mode = u"wt";
    } else if (!s.currentFile.empty()) {
      path = s.currentFile;
    } else {
      path = timePrefix ? StampedName(base, name, t) : DailyName(base, name, t);
    }

    std::string line;
    if (timePrefix) line += TimePrefix(t);
    if (utf8) {
      int length = 0;
      char* u8 = StrWideChar2UTF8(text.c_str(), static_cast<int>(text.size()), &length, FALSE, 0);
      if (u8) {
        line += NumberTab(number);
        line.append(u8, static_cast<size_t>(length));
        std::free(u8);
      }
    } else {
      line += platform::WideToAnsi(platform::StrFormatW(u"%d\t%s", number, text.c_str()));
    }
    if (lineEnd) line += '\n';
    WriteLine(path, mode, line);
  } catch (...) {
    // Out of memory: the trace is lost, the caller goes on.
  }
}

void GfxTraceToFileA(const TCHAR* name, const TCHAR* folder, int number, int newFile, int timePrefix, int lineEnd,
                     int utf8, const char* format, ...) {
  if (!name || !format) return;
  try {
    va_list ap;
    va_start(ap, format);
    std::string text = platform::VStrFormatA(format, ap);
    va_end(ap);

    SYSTEMTIME t;
    GetLocalTime(&t);
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    const std::u16string path = DailyName(folder ? std::u16string(folder) : s.logFolder, name, t);

    std::string line;
    if (timePrefix) line += TimePrefix(t);
    if (utf8) {
      int length = 0;
      char* u8 = StrANSItoUTF8(text.c_str(), static_cast<int>(text.size()), &length, FALSE, 0);
      if (u8) {
        line += NumberTab(number);
        line.append(u8, static_cast<size_t>(length));
        std::free(u8);
      }
    } else {
      line += platform::StrFormatA("%d\t%s", number, text.c_str());
    }
    if (lineEnd) line += '\n';
    WriteLine(path, newFile ? u"wt" : u"a+", line);
  } catch (...) {
  }
}
