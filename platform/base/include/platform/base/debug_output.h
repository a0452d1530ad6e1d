#pragma once
// The debugger output of the system: OutputDebugStringA / OutputDebugStringW.
//
// Where the text goes (the debug sink):
//  - nowhere, unless the environment variable KORVATH_DEBUG_OUTPUT is set when
//    the first text is written (or when ReloadDebugOutputSetting is called):
//    "stderr" sends each text to the standard error stream, any other
//    non-empty value is a file path (native form) the texts are appended to;
//    the texts are converted from the ANSI code page to UTF-8 there, and each
//    goes out in one write;
//  - and to every listener attached in the process (tests), with the exact
//    8-bit text given to OutputDebugStringA, in the order of the calls.
// OutputDebugStringW converts the text to the ANSI code page and goes on as
// OutputDebugStringA does. Null or empty texts go nowhere. Listeners are
// called outside the sink's lock, on the writing thread; a listener may write
// debug output itself. The calls are safe from any thread.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/api.h"
#include "platform/base/types.h"

PLATFORM_API void OutputDebugStringA(LPCSTR text);
PLATFORM_API void OutputDebugStringW(LPCWSTR text);
#define OutputDebugString OutputDebugStringW

namespace platform {

using DebugOutputListener = std::function<void(std::string_view ansiText)>;
// Returns an id for RemoveDebugOutputListener (never 0).
PLATFORM_API int AddDebugOutputListener(DebugOutputListener listener);
PLATFORM_API void RemoveDebugOutputListener(int id);
// Reads KORVATH_DEBUG_OUTPUT again (and closes a file it named before).
PLATFORM_API void ReloadDebugOutputSetting();

// Collects the debug output of the process while it lives (tests).
class PLATFORM_API ScopedDebugOutputCapture {
 public:
  ScopedDebugOutputCapture();
  ~ScopedDebugOutputCapture();
  ScopedDebugOutputCapture(const ScopedDebugOutputCapture&) = delete;
  ScopedDebugOutputCapture& operator=(const ScopedDebugOutputCapture&) = delete;
  // Everything written so far, each text as given, one after the other.
  std::string Text() const;
  // How many texts were written.
  int Count() const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::string text_;
  int count_ = 0;
  int id_ = 0;
};

}  // namespace platform
