#pragma once
// Small helpers the unit tests share: UTF-8 <-> UTF-16 and ANSI texts, heap texts, native paths in the
// system's "C:\..." form, CR LF line splitting, SYSTEMTIME values, found-position offsets and
// running a shell command. Header only; a test that includes it links the platform base layer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/types.h"

namespace korvath::testing {

// UTF-8 to the UTF-16 text type and back.
inline std::u16string W(const std::string& utf8) { return platform::Utf8ToWide(utf8); }
inline std::string U(const std::u16string& wide) { return platform::WideToUtf8(wide); }

// A malloc'd copy of the text, for records that free their texts.
inline TCHAR* HeapText(const std::u16string& s) {
  auto* t = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(t, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return t;
}

// UTF-16 to the ANSI code page.
inline std::string Ansi(const std::u16string& wide) { return platform::WideToAnsi(wide); }

// A native path in the system's form: "C:" and '\' separators.
inline std::u16string Win(const std::string& native) {
  std::u16string w = u"C:" + W(native);
  for (char16_t& c : w) {
    if (c == u'/') c = u'\\';
  }
  return w;
}

// The lines of a text whose every line ends in CR LF (a last line without one fails the test).
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0, at;
  while ((at = bytes.find("\r\n", from)) != std::string::npos) {
    lines.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, bytes.size()) << "every line ends in CR LF";
  return lines;
}

// A SYSTEMTIME from its fields (the day of the week is not worked out).
inline SYSTEMTIME SysTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0, int dow = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  st.wMilliseconds = static_cast<WORD>(ms);
  st.wDayOfWeek = static_cast<WORD>(dow);
  return st;
}

// Offset of a found position in its text, -1 for null.
template <class C>
long Off(const C* text, const C* pos) {
  return pos ? static_cast<long>(pos - text) : -1;
}

// Runs a shell command (its errors dropped) and gives what it wrote; `rc` gets its exit code.
inline std::string Shell(const std::string& cmd, int* rc = nullptr) {
  std::string out;
  FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  if (rc) *rc = WEXITSTATUS(status);
  return out;
}

// True when `text` is one number written "%X%d": its upper-case hexadecimal
// form directly followed by its decimal form (the archive passwords' form).
inline bool IsHexThenDecimalOfOneNumber(const std::string& text) {
  for (size_t i = 1; i < text.size(); ++i) {
    const std::string dec = text.substr(i);
    if (dec.find_first_not_of("0123456789") != std::string::npos || dec.size() > 10) continue;
    const unsigned long long v = std::strtoull(dec.c_str(), nullptr, 10);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llX", v);
    if (text.compare(0, i, hex) == 0 && std::to_string(v) == dec) return true;
  }
  return false;
}

}  // namespace korvath::testing
