// Version number texts.
#include "str_version.h"
#include "text_common.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/format.h"
#include "str_number.h"

namespace {

template <class C>
using Str = std::basic_string<C>;
template <class C>
using View = std::basic_string_view<C>;

int ToI(const TCHAR* s) { return TtoN(s, FALSE); }
int ToI(const char* s) { return AtoN(s, FALSE); }

using brennic_text::IsBlank;

// Parts split at '.', each as the part buffer of `units` characters holds it.
template <class C>
std::vector<Str<C>> DotParts(View<C> text, size_t units) {
  std::vector<Str<C>> parts;
  size_t pos = 0;
  for (;;) {
    size_t at = text.find(C('.'), pos);
    View<C> part = text.substr(pos, at == View<C>::npos ? View<C>::npos : at - pos);
    parts.emplace_back(part.substr(0, units - 1));
    if (at == View<C>::npos) return parts;
    pos = at + 1;
  }
}

template <class C>
DWORD VersionNumber(const C* text) {
  if (!text) return 0;
  std::vector<Str<C>> parts = DotParts(View<C>(text), 100);
  if (parts.size() > 4) return 0;
  DWORD p[4] = {};
  for (size_t i = 0; i < parts.size(); ++i) p[i] = static_cast<DWORD>(ToI(parts[i].c_str()));
  DWORD head = (p[0] & 0xFF) << 24 | (p[1] & 0xFF) << 16;
  if (parts.size() == 4) return head | (p[2] & 0xFF) << 8 | (p[3] & 0xFF);
  int third = static_cast<int>(p[2]);
  return third < 256 ? head | (p[2] & 0xFF) << 8 : head | (p[2] & 0xFFFF);
}

template <class C>
int DigitValue(C c) {
  if (c >= C('0') && c <= C('9')) return c - C('0');
  if (c >= C('a') && c <= C('f')) return c - C('a') + 10;
  if (c >= C('A') && c <= C('F')) return c - C('A') + 10;
  return 99;
}

// A part of a 64-bit version: decimal or hexadecimal, clamped to 0..255.
template <class C>
UINT64 PartByte(const Str<C>& part, bool hex) {
  const C* s = part.c_str();
  while (IsBlank(*s)) ++s;
  bool neg = false;
  if (*s == C('+') || *s == C('-')) neg = *s++ == C('-');
  if (hex && s[0] == C('0') && (s[1] == C('x') || s[1] == C('X'))) s += 2;
  int base = hex ? 16 : 10;
  UINT64 v = 0;
  for (; DigitValue(*s) < base; ++s) {
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(*s));
    if (v > 255) v = 256;
  }
  if (neg && v) return 0;
  return v > 255 ? 255 : v;
}

template <class C>
std::vector<Str<C>> Num64Parts(View<C> text) {
  std::vector<Str<C>> parts;
  auto cut = [](View<C> s) -> size_t {
    size_t at = s.find(C('.'));
    if (at == View<C>::npos)
      for (size_t i = 0; i < s.size() && at == View<C>::npos; ++i)
        if (IsBlank(s[i])) at = i;
    if (at == View<C>::npos) at = s.find(C('-'));
    return at;
  };
  if (cut(text) == View<C>::npos) {
    // No separator anywhere: pieces of two characters.
    for (size_t i = 0; i < text.size(); i += 2) parts.emplace_back(text.substr(i, 2));
    return parts;
  }
  for (;;) {
    size_t at = cut(text);
    parts.emplace_back(text.substr(0, at).substr(0, 29));
    if (at == View<C>::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

template <class C>
UINT64 VersionNum64(const C* text, int type, int* partCount, BOOL hex, BOOL eightBytes) {
  if (partCount) *partCount = 0;
  if (!text) return 0;
  std::vector<Str<C>> parts = Num64Parts(View<C>(text));
  if (partCount) *partCount = static_cast<int>(parts.size());
  UINT64 p[8] = {};
  for (size_t i = 0; i < parts.size() && i < 8; ++i) p[i] = PartByte(parts[i], hex);
  int take = eightBytes ? 8 : (type >= 5 && type <= 7 ? type : 4);
  UINT64 v = 0;
  for (int i = 0; i < take; ++i) v = (v << 8) | p[i];
  return v;
}

template <class C>
void AppendNumber(Str<C>& text, unsigned value, bool hex) {
  char buf[12];
  FormatA(buf, sizeof buf, hex ? "%02X" : "%d", value);
  for (const char* r = buf; *r; ++r) text.push_back(C(*r));
}

template <class C>
void PutText(C* out, const Str<C>& text) {
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
}

template <class C>
int NumberToText(DWORD v, C* out, int partCount, C def, C sep) {
  if (!out) return 0;
  if (v == 0) {
    out[0] = def;
    out[1] = 0;
    return 0;
  }
  if (!sep) sep = C('.');
  Str<C> text;
  AppendNumber(text, (v >> 24) & 0xFF, false);
  text.push_back(sep);
  AppendNumber(text, (v >> 16) & 0xFF, false);
  text.push_back(sep);
  if (partCount > 3) {
    AppendNumber(text, (v >> 8) & 0xFF, false);
    text.push_back(sep);
    AppendNumber(text, v & 0xFF, false);
  } else {
    AppendNumber(text, v & 0xFFFF, false);
  }
  PutText(out, text);
  return 1;
}

template <class C>
int Num64ToText(UINT64 v, C* out, BOOL hex, C sep) {
  if (!out) return 0;
  if (!sep) sep = C('.');
  Str<C> text;
  auto number = [&](unsigned b, bool asHex) { AppendNumber(text, b, asHex); };
  if (v <= 255) {
    text.push_back(C('0'));
    text.push_back(sep);
    number(static_cast<unsigned>(v), false);
  } else {
    int first = (v >> 32) ? 2 : 4;
    BYTE b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<BYTE>(v >> (56 - 8 * i));
    int last = 7;
    while (last >= first && b[last] == 0) --last;
    for (int i = first; i <= last; ++i) {
      if (i > first) text.push_back(sep);
      number(b[i], hex);
    }
    if (text.empty()) text.push_back(C('0'));
  }
  PutText(out, text);
  return 1;
}

}  // namespace

DWORD StrText2VersionNumber(const TCHAR* text) { return VersionNumber(text); }
DWORD StrText2VersionNumberA(const char* text) { return VersionNumber(text); }

DWORD StrText2VersionNumber2(const TCHAR* text, BYTE* bytes, int step, int* partCount, BOOL versionCode) {
  if (partCount) *partCount = 0;
  if (!bytes) return 0;
  bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
  if (!text) return 0;
  std::vector<std::u16string> parts = DotParts(std::u16string_view(text), 100);
  int n = static_cast<int>(parts.size() < 4 ? parts.size() : 4);
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<BYTE>(ToI(parts[i].c_str()) & 0xFF);
  if (partCount) *partCount = n;
  if (step)
    for (int i = n - 1; i >= 0; --i)
      if (bytes[i] < 255) {
        bytes[i] = static_cast<BYTE>(bytes[i] + step);
        break;
      }
  if (versionCode && bytes[0]) --bytes[0];
  DWORD b1 = bytes[0], b2 = bytes[1], b3 = bytes[2], b4 = bytes[3];
  if (n == 4) return versionCode ? b1 * 10000 + b2 * 1000 + b3 * 100 + b4 : b1 << 24 | b2 << 16 | b3 << 8 | b4;
  return versionCode ? b1 * 1000 + b2 * 100 + b3 : b1 << 24 | b2 << 16 | b3;
}

UINT64 StrText2VersionNum64(const TCHAR* text, int type, int* partCount, BOOL hex, BOOL eightBytes) {
  return VersionNum64(text, type, partCount, hex, eightBytes);
}
UINT64 StrText2VersionNum64A(const char* text, int type, BOOL hex, BOOL eightBytes) {
  return VersionNum64(text, type, nullptr, hex, eightBytes);
}

int StrNumber2VersionText(DWORD version, TCHAR* out, int partCount, TCHAR defaultChar, TCHAR separator) {
  return NumberToText(version, out, partCount, defaultChar, separator);
}
int StrNumber2VersionTextA(DWORD version, char* out, int partCount, char defaultChar, char separator) {
  return NumberToText(version, out, partCount, defaultChar, separator);
}
int StrNum64ToVersionText(UINT64 version, TCHAR* out, BOOL hex, TCHAR separator) {
  return Num64ToText(version, out, hex, separator);
}
int StrNum64ToVersionTextA(UINT64 version, char* out, BOOL hex, char separator) {
  return Num64ToText(version, out, hex, separator);
}
