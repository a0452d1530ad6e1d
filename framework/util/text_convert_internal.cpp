// Text helpers shared inside the framework.
#include "text_convert_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "str_charclass.h"
#include "str_encoding.h"

namespace {

template <class C>
bool IsBlank(C c) {
  return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r');
}

template <class C, class F>
int FormatColor(C* out, const C* format, COLORREF colour, F print) {
  if (!out) return 0;
  *out = 0;
  if (colour == static_cast<COLORREF>(-1) || !format) return 0;
  try {
    const auto s = print(format, static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                         static_cast<int>(GetBValue(colour)));
    std::memcpy(out, s.c_str(), (s.size() + 1) * sizeof(C));
  } catch (...) {
    return 0;
  }
  return 1;
}

void CopyCut(char* out, int size, const char* from, size_t len) {
  if (!out || size <= 0) return;
  const size_t n = std::min(len, static_cast<size_t>(size - 1));
  if (n) std::memcpy(out, from, n);
  out[n] = 0;
}

}  // namespace

int StrFormatColor(TCHAR* out, const TCHAR* format, COLORREF colour) {
  return FormatColor(out, format, colour,
                     [](const TCHAR* f, int r, int g, int b) { return platform::StrFormatW(f, r, g, b); });
}
int StrFormatColorA(char* out, const char* format, COLORREF colour) {
  return FormatColor(out, format, colour,
                     [](const char* f, int r, int g, int b) { return platform::StrFormatA(f, r, g, b); });
}

CString StrAnsi2Utf8CString(const char* text) {
  char* utf8 = StrANSItoUTF8(text, 0, nullptr, FALSE, 0);
  if (!utf8) return CString();
  CString s;
  try {
    s = CString(utf8);
  } catch (...) {
  }
  std::free(utf8);
  return s;
}

CStringA StrWideChar2UTF8CStringA(const TCHAR* text) {
  if (!text) return CStringA();
  try {
    const std::string utf8 = platform::WideToUtf8(std::u16string_view(text));
    return CStringA(utf8.data(), static_cast<int>(utf8.size()));
  } catch (...) {
    return CStringA();
  }
}

int StrCountDelimitedItems(const TCHAR* text, TCHAR ch) {
  if (!text || !*text) return 0;
  int count = 0;
  bool any = false;
  const TCHAR* last = nullptr;
  for (const TCHAR* p = text; *p; ++p) {
    if (*p != ch) continue;
    any = true;
    last = p;
    if (p != text) ++count;
  }
  if (!any) return 0;
  if (last[1]) ++count;
  return count;
}

TCHAR* StrFindLastBlankBefore(const TCHAR* text, const TCHAR* from) {
  if (!text) return nullptr;
  const TCHAR* p = from;
  if (!p) {
    p = text;
    while (*p) ++p;
    if (p == text) return nullptr;
    --p;
  }
  for (; p >= text; --p) {
    if (!*p) return nullptr;
    if (StrIsWhiteSpaceChar(*p, FALSE, TRUE)) return const_cast<TCHAR*>(p);
  }
  return nullptr;
}

int StrReplaceAllA(char* dest, const char* text, const char* pattern, const char* replacement) {
  if (!dest) return 0;
  if (!text) {
    *dest = 0;
    return 0;
  }
  const size_t plen = pattern ? std::strlen(pattern) : 0;
  if (!plen) {
    std::memmove(dest, text, std::strlen(text) + 1);
    return 0;
  }
  const char* with = replacement ? replacement : "";
  const size_t wlen = std::strlen(with);
  std::string out;  // built aside: dest may be the text itself
  int count = 0;
  try {
    for (const char* p = text; *p;) {
      if (std::strncmp(p, pattern, plen) == 0) {
        out.append(with, wlen);
        p += plen;
        ++count;
      } else {
        out += *p++;
      }
    }
  } catch (...) {
    return 0;
  }
  std::memcpy(dest, out.c_str(), out.size() + 1);
  return count;
}

char* StrAppendTimeTextA(char* out, const SYSTEMTIME* time, BOOL millis) {
  if (!out) return nullptr;
  *out = 0;
  if (!time) return out;
  const int n = millis ? std::snprintf(out, 16, "%02d:%02d:%02d:%03d", time->wHour % 100, time->wMinute % 100,
                                       time->wSecond % 100, time->wMilliseconds % 1000)
                       : std::snprintf(out, 16, "%02d:%02d:%02d", time->wHour % 100, time->wMinute % 100,
                                       time->wSecond % 100);
  return n > 0 ? out + n : out;
}

const char* StrSplitDeclTypeAndNameA(const char* text, BOOL split, char* name, int nameSize, char* lastTypeChar,
                                     char* type, int typeSize) {
  CopyCut(name, nameSize, "", 0);
  CopyCut(type, typeSize, "", 0);
  if (lastTypeChar) *lastTypeChar = 0;
  if (!text) return nullptr;
  size_t e = std::strlen(text);
  if (!split) {
    for (size_t i = e; i > 0; --i)
      if (IsBlank(text[i - 1])) return text + i - 1;
    return nullptr;
  }
  while (e > 0 && IsBlank(text[e - 1])) --e;
  size_t i = e;
  while (i > 0 && !IsBlank(text[i - 1])) --i;
  CopyCut(name, nameSize, text + i, e - i);
  const char* result = i > 0 ? text + i - 1 : nullptr;
  size_t j = i, typeEnd = 0;
  while (j > 0) {
    const char c = text[j - 1];
    if (!(IsBlank(c) || c == '*' || c == '&' || c == ':')) break;
    if (!typeEnd && (c == '*' || c == '&')) typeEnd = j;
    --j;
  }
  const size_t wordEnd = j;
  while (j > 0 && !IsBlank(text[j - 1])) --j;
  if (j == wordEnd) return result;  // no type word
  if (!typeEnd) typeEnd = wordEnd;
  CopyCut(type, typeSize, text + j, typeEnd - j);
  if (lastTypeChar) *lastTypeChar = text[typeEnd - 1];
  return result;
}
