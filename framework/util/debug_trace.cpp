#include "debug_trace.h"

#include <cstdarg>
#include <cstdlib>

#include "platform/base/debug_output.h"
#include "platform/base/format.h"
#include "str_encoding.h"

namespace {

constexpr size_t kLineChars = 2500;     // the line buffer, terminator included
constexpr size_t kMessageChars = 2000;  // the message buffers, terminator included

}  // namespace

void _logPrintOutA(const char* tag, char level, const char*, const char* file, int line, const char* message) {
  char buffer[kLineChars] = {};
  const char* f = file ? file : "";
  const char* m = message ? message : "";
  if (tag && *tag) {
    FormatA(buffer, sizeof(buffer), "\n%s: [%c] [%s:%d] %s\n", tag, level, f, line, m);
  } else {
    FormatA(buffer, sizeof(buffer), "\n[%c] [%s:%d] %s\n", level, f, line, m);
  }
  OutputDebugStringA(buffer);
}

void _traceA(const char* tag, char level, const char* unused, const char* file, int line, const char* format, ...) {
  if (!format) return;
  char message[kMessageChars];
  va_list ap;
  va_start(ap, format);
  int length = VFormatA(message, sizeof(message), format, ap);
  va_end(ap);
  if (file && length > 0) _logPrintOutA(tag, level, unused, file, line, message);
}

void _traceW(const char* tag, char level, const char* unused, const char* file, int line, const TCHAR* format, ...) {
  if (!format) return;
  char16_t message[kMessageChars];
  va_list ap;
  va_start(ap, format);
  int length = VFormatW(message, kMessageChars, format, ap);
  va_end(ap);
  if (length < 0 || static_cast<size_t>(length) >= kMessageChars) return;  // did not fit
  if (!file || length == 0) return;
  int ansiLength = 0;
  char* ansi = StrWideChar2MultiByteChar(message, &ansiLength, 0);
  if (!ansi) return;
  _logPrintOutA(tag, level, unused, file, line, ansi);
  std::free(ansi);
}
