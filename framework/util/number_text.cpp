// Number texts.
#include "str_number.h"
#include "text_common.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "str_charclass.h"
#include "str_search.h"

namespace {

using brennic_text::Len;

template <class C>
bool IsSpace(C c) {
  return c == C(' ') || (c >= C('\t') && c <= C('\r'));
}

template <class C>
int DigitValue(C c) {
  if (c >= C('0') && c <= C('9')) return c - C('0');
  if (c >= C('a') && c <= C('z')) return c - C('a') + 10;
  if (c >= C('A') && c <= C('Z')) return c - C('A') + 10;
  return 99;
}

// strtoul/wcstoul of the Windows run time (32-bit ULONG): blanks, a sign, an
// optional "0x" in base 16; overflow gives 0xFFFFFFFF; a '-' negates.
template <class C>
DWORD ParseUL32(const C* s, int base) {
  while (IsSpace(*s)) ++s;
  bool neg = false;
  if (*s == C('+') || *s == C('-')) neg = *s++ == C('-');
  if (base == 16 && s[0] == C('0') && (s[1] == C('x') || s[1] == C('X')) && DigitValue(s[2]) < 16) s += 2;
  uint64_t v = 0;
  bool over = false;
  for (; DigitValue(*s) < base; ++s) {
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(*s));
    if (v > 0xFFFFFFFFull) over = true, v = 0xFFFFFFFFull;
  }
  if (over) return 0xFFFFFFFFu;
  DWORD r = static_cast<DWORD>(v);
  return neg ? static_cast<DWORD>(0u - r) : r;
}

// atoi/atol of the Windows run time: decimal, clamped to the 32-bit range.
template <class C>
int ParseL32(const C* s) {
  while (IsSpace(*s)) ++s;
  bool neg = false;
  if (*s == C('+') || *s == C('-')) neg = *s++ == C('-');
  int64_t v = 0;
  for (; *s >= C('0') && *s <= C('9'); ++s) {
    v = v * 10 + (*s - C('0'));
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<int>(v);
}

locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// atof in the "C" locale whatever the process locale.
double ParseF(const char* s) { return strtod_l(s, nullptr, CLocale()); }
double ParseF(const TCHAR* s) { return ttof(s); }

UINT64 ParseU64(const char* s) { return strtoui64(s, nullptr, 10); }
UINT64 ParseU64(const TCHAR* s) { return tcstoui64(s, nullptr, 10); }

const TCHAR* StartPos(const TCHAR* t) { return StrGetCharStartPos(t, nullptr); }
const char* StartPos(const char* t) { return StrGetCharStartPosA(t, nullptr, 0, 0); }

const TCHAR* HexStart(const TCHAR* t) { return StrIsHexadecimal(t); }
const char* HexStart(const char* t) { return StrIsHexadecimalA(t); }

// The won unit as written in each width (ANSI: the active code page's bytes).
std::u16string WonUnit(const TCHAR*) { return u"원"; }
std::string WonUnit(const char*) { return platform::WideToAnsi(u"원"); }

// The money text of the work buffer of 100 characters: commas dropped, cut at
// 99 characters and at the first won unit.
template <class C>
std::basic_string<C> MoneyText(const C* text) {
  std::basic_string<C> work;
  for (const C* p = text; *p && work.size() < 99; ++p)
    if (*p != C(',')) work.push_back(*p);
  std::basic_string<C> won = WonUnit(text);
  size_t at = won.empty() ? std::basic_string<C>::npos : work.find(won);
  if (at != std::basic_string<C>::npos) work.resize(at);
  return work;
}

template <class C, class Conv>
auto ReadMoney(const C* text, BOOL money, Conv conv) -> decltype(conv(text)) {
  if (!text) return 0;
  if (!money) return conv(text);
  return conv(MoneyText(text).c_str());
}

// A copy of at most `units` - 1 characters (a work buffer of `units`).
template <class C>
std::basic_string<C> Cut(const C* s, size_t n, size_t units) {
  return std::basic_string<C>(s, n < units - 1 ? n : units - 1);
}

template <class C>
int IntWithArithmetic(const C* text) {
  if (!text) return 0;
  const C* s = StartPos(text);
  if (!s) return 0;
  const C* op = nullptr;
  for (C kind : {C('+'), C('-'), C('*'), C('/')}) {
    for (const C* p = s; *p; ++p)
      if (*p == kind) {
        op = p;
        break;
      }
    if (op) break;
  }
  if (!op || op == s) return ParseL32(s);
  int64_t left = ParseL32(Cut(s, static_cast<size_t>(op - s), 20).c_str());
  int64_t right = ParseL32(op + 1);
  int64_t r = 0;
  switch (*op) {
    case C('+'): r = left + right; break;
    case C('-'): r = left - right; break;
    case C('*'): r = left * right; break;
    default: r = right == 0 ? 0 : left / right; break;
  }
  return static_cast<int>(static_cast<uint32_t>(r));  // wraps as 32-bit arithmetic does
}

int ArithmeticOf(const TCHAR* t) { return Str2IntWithArithmetic(t); }
int ArithmeticOf(const char* t) { return Str2IntWithArithmeticA(t); }

template <class C>
int Num2(const C* text, int* first, int* second, C sep) {
  if (first) *first = 0;
  if (second) *second = 0;
  if (!text || !first || !second) return 0;
  std::basic_string<C> copy(text);
  int counted = 0;
  size_t pos = 0;
  while (counted < 2) {
    size_t end = copy.find(sep, pos);
    bool last = end == std::basic_string<C>::npos;
    std::basic_string<C> item = copy.substr(pos, last ? std::basic_string<C>::npos : end - pos);
    if (!item.empty() && item[0] != C('*')) *(counted++ == 0 ? first : second) = ArithmeticOf(item.c_str());
    if (last) break;
    pos = end + 1;
  }
  return counted == 2 ? 1 : 0;
}

// Visits up to `max` items split at sep: an item without a following separator
// is the last, and nothing behind a separator ends the walk too.
template <class C, class Visit>
int EachItem(const C* text, C sep, int max, size_t itemUnits, Visit visit) {
  int n = 0;
  const C* p = text;
  while (n < max) {
    const C* end = p;
    while (*end && *end != sep) ++end;
    visit(n++, Cut(p, static_cast<size_t>(end - p), itemUnits));
    if (*end == 0) break;
    p = end + 1;
    if (*p == 0) break;
  }
  return n;
}

int DoubleToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

template <class C>
int Num4(const C* text, int* out, C sep) {
  if (out) out[0] = out[1] = out[2] = out[3] = 0;
  if (!text || !out) return 0;
  EachItem(text, sep, 4, 100, [&](int i, const std::basic_string<C>& item) { out[i] = DoubleToInt(ParseF(item.c_str())); });
  return 1;
}

template <class C>
int Float4(const C* text, double* out, C sep) {
  if (out) out[0] = out[1] = out[2] = out[3] = 0;
  if (!text || !out) return 0;
  EachItem(text, sep, 4, 100, [&](int i, const std::basic_string<C>& item) { out[i] = ParseF(item.c_str()); });
  return 1;
}

template <class C>
int IntNum4(const C* text, int* a, int* b, int* c, int* d, C sep, int def) {
  int* outs[4] = {a, b, c, d};
  for (int* o : outs)
    if (o) *o = def;
  if (!text || !*text) return 0;
  std::basic_string<C> work = Cut(text, Len(text), 200);
  return EachItem(work.c_str(), sep, 4, 200, [&](int i, const std::basic_string<C>& item) {
    if (outs[i]) *outs[i] = ParseL32(item.c_str());
  });
}

// Decimal text of Str2DWord2/Str2Double in the 20-byte ANSI buffer: non-ASCII
// characters end the number there as the conversion would.
std::string DecimalBytes(const TCHAR* s) {
  std::string out;
  for (; *s && out.size() < 19; ++s) {
    if (*s > 0x7F) break;
    out.push_back(static_cast<char>(*s));
  }
  return out;
}

DWORD DoubleToDWord(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 4294967296.0 || v <= -1.0) return 0xFFFFFFFFu;
  if (v < 0) return 0;
  return static_cast<DWORD>(v);
}

template <class C>
void WriteBytes(UINT64 value, C* out, C sep, int count, BOOL hex) {
  if (!out) return;
  if (count <= 0) count = 4;
  if (count > 8) count = 8;
  C* w = out;
  *w = 0;
  for (int i = count - 1; i >= 0; --i) {
    unsigned byte = static_cast<unsigned>((value >> (8 * i)) & 0xFF);
    if (i != count - 1 && sep) *w++ = sep;
    char digits[4];
    FormatA(digits, sizeof digits, hex ? "%02X" : "%u", byte);
    for (const char* d = digits; *d; ++d) *w++ = C(*d);
  }
  *w = 0;
}

// "%llu" grouped by three with ',' in the 20-character buffer of the grouped
// text: numbers beyond 999,999,999,999,999 are cut at 19 characters.
std::string Grouped(UINT64 value) {
  char digits[24];
  FormatA(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
  std::string out;
  size_t n = std::strlen(digits);
  for (size_t i = 0; i < n; ++i) {
    if (i && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  if (out.size() > 19) out.resize(19);
  return out;
}

template <class C>
void FormatNumber64(UINT64 value, C* out, const C* unit) {
  if (!out) return;
  std::string g = Grouped(value);
  C* w = out;
  for (char c : g) *w++ = C(c);
  if (unit)
    for (const C* u = unit; *u; ++u) *w++ = *u;
  *w = 0;
}

template <class C>
int HexPair(C* w, BYTE b, BOOL upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  w[0] = C(digits[b >> 4]);
  w[1] = C(digits[b & 0xF]);
  return 2;
}

template <class C>
int ByteHex(const BYTE* bytes, int count, C* out, BOOL upper, C sep) {
  if (!out) return 0;
  *out = 0;
  if (!bytes || count < 1) return 0;
  C* w = out;
  for (int i = 0; i < count; ++i) {
    w += HexPair(w, bytes[i], upper);
    if (sep) *w++ = sep;
  }
  *w = 0;
  return static_cast<int>(w - out);
}

template <class C>
int ArrayHex(const BYTE* bytes, int count, C* out, C sep, BOOL upper) {
  if (!out) return 0;
  C* w = out + Len(out);
  for (int i = 0; bytes && i < count; ++i) {
    if (i && sep) *w++ = sep;
    w += HexPair(w, bytes[i], upper);
  }
  *w = 0;
  return static_cast<int>(w - out);
}

template <class C, class Conv>
auto Head(const C* text, C endChar, Conv conv) -> decltype(conv(text)) {
  if (!text) return 0;
  const C* end = text;
  while (*end && *end != endChar) ++end;
  if (*end != endChar || endChar == 0) return 0;
  return conv(Cut(text, static_cast<size_t>(end - text), 30).c_str());
}

}  // namespace

// ---- reading

double AtoF(const char* text, BOOL money) { return ReadMoney(text, money, [](const char* s) { return ParseF(s); }); }
double TtoF(const TCHAR* text, BOOL money) { return ReadMoney(text, money, [](const TCHAR* s) { return ParseF(s); }); }
LONG AtoL(const char* text, BOOL money) {
  return ReadMoney(text, money, [](const char* s) { return static_cast<LONG>(ParseL32(s)); });
}
LONG TtoL(const TCHAR* text, BOOL money) {
  return ReadMoney(text, money, [](const TCHAR* s) { return static_cast<LONG>(ParseL32(s)); });
}
int AtoN(const char* text, BOOL money) { return ReadMoney(text, money, [](const char* s) { return ParseL32(s); }); }
int TtoN(const TCHAR* text, BOOL money) { return ReadMoney(text, money, [](const TCHAR* s) { return ParseL32(s); }); }
UINT64 AtoN64(const char* text, BOOL money) {
  return ReadMoney(text, money, [](const char* s) { return ParseU64(s); });
}
UINT64 TtoN64(const TCHAR* text, BOOL money) {
  return ReadMoney(text, money, [](const TCHAR* s) { return ParseU64(s); });
}

int Str2BoolA(const char* text, int* out, int defaultValue) {
  if (!text || !*text) {
    if (out) *out = defaultValue;
    return 0;
  }
  int v;
  if (text[0] == 'T' || text[0] == 't')
    v = 1;
  else if (text[0] == 'F' || text[0] == 'f' || stricmp(text, "false") == 0)
    v = 0;
  else
    v = ParseL32(text);
  if (out) *out = v;
  return 1;
}

int Str2ByteA(const char* text, BYTE* out, BYTE defaultValue) {
  if (!text) {
    if (out) *out = defaultValue;
    return 0;
  }
  BYTE v;
  if (stricmp(text, "true") == 0)
    v = 1;
  else if (stricmp(text, "false") == 0)
    v = 0;
  else
    v = static_cast<BYTE>(ParseL32(text) & 0xFF);
  if (out) *out = v;
  return 1;
}

DWORD Str2DWord(const TCHAR* text) {
  DWORD v = 0;
  Str2DWord2(text, &v);
  return v;
}

int Str2DWord2(const TCHAR* text, DWORD* out) {
  if (!text) return 0;
  const TCHAR* hex = HexStart(text);
  DWORD v = hex ? ParseUL32(hex, 16) : DoubleToDWord(ParseF(DecimalBytes(text).c_str()));
  if (out) *out = v;
  return 1;
}

int Str2DWord2A(const char* text, DWORD* out) {
  if (!text) return 0;
  const char* hex = HexStart(text);
  DWORD v = hex ? ParseUL32(hex, 16) : static_cast<DWORD>(ParseL32(text));
  if (out) *out = v;
  return 1;
}

int Str2DWordBE(const char* bytes, DWORD* out) {
  DWORD v = 0;
  if (bytes)
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<BYTE>(bytes[i]);
  if (out) *out = v;
  return 1;
}

int Str2Double(const TCHAR* text, double* out) {
  if (!text) return 0;
  const TCHAR* hex = HexStart(text);
  double v = ParseF(DecimalBytes(hex ? hex : text).c_str());
  if (out) *out = v;
  return 1;
}

int Str2IntWithArithmetic(const TCHAR* text) { return IntWithArithmetic(text); }
int Str2IntWithArithmeticA(const char* text) { return IntWithArithmetic(text); }

int Str2Num2(const TCHAR* text, int* first, int* second, TCHAR separator) {
  return Num2(text, first, second, separator);
}
int Str2Num2A(const char* text, int* first, int* second, char separator) {
  return Num2(text, first, second, separator);
}
int Str2Num4(const TCHAR* text, int* out, TCHAR separator) { return Num4(text, out, separator); }
int Str2Num4A(const char* text, int* out, char separator) { return Num4(text, out, separator); }
int Str2Float4(const TCHAR* text, double* out, TCHAR separator) { return Float4(text, out, separator); }
int Str2Float4A(const char* text, double* out, char separator) { return Float4(text, out, separator); }
int Str2IntNum4(const TCHAR* text, int* a, int* b, int* c, int* d, TCHAR separator, int defaultValue) {
  return IntNum4(text, a, b, c, d, separator, defaultValue);
}
int Str2IntNum4A(const char* text, int* a, int* b, int* c, int* d, char separator, int defaultValue) {
  return IntNum4(text, a, b, c, d, separator, defaultValue);
}

int Str2NumListA(const char* text, int_list_s* list, char separator) {
  if (!text || !list) return 0;
  size_t len = Len(text);
  int count = 0;
  for (size_t i = 0; i < len; ++i)
    if (text[i] == separator) ++count;
  if (len && text[len - 1] != separator) ++count;
  std::free(list->values);
  list->values = nullptr;
  list->count = 0;
  if (count == 0) return 0;
  list->values = static_cast<int*>(std::calloc(static_cast<size_t>(count), sizeof(int)));
  if (!list->values) return 0;
  list->count = count;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    const char* end = p;
    while (*end && *end != separator) ++end;
    list->values[i] = ParseL32(Cut(p, static_cast<size_t>(end - p), 100).c_str());
    if (!*end) break;
    p = end + 1;
  }
  return count;
}

int Str2HexBytes(const char* text, BYTE* out, char separator) {
  if (!out) return 0;
  *out = 0;
  if (!text) return 0;
  int n = 0;
  const char* p = text;
  for (;;) {
    const char* end = p;
    while (*end && *end != separator) ++end;
    if (end > p) out[n++] = static_cast<BYTE>(ParseUL32(Cut(p, static_cast<size_t>(end - p), 10).c_str(), 16));
    if (!*end) break;
    p = end + 1;
  }
  out[n] = 0;
  return n;
}

int StrGetInt(const TCHAR* text, TCHAR endChar) {
  return Head(text, endChar, [](const TCHAR* s) { return ParseL32(s); });
}
double StrGetFloat(const TCHAR* text, TCHAR endChar) {
  return Head(text, endChar, [](const TCHAR* s) { return ParseF(s); });
}

// ---- writing

void Num64ToStr(UINT64 value, TCHAR* out, TCHAR separator, int byteCount, BOOL hex) {
  WriteBytes(value, out, separator, byteCount, hex);
}
void Num64ToStrA(UINT64 value, char* out, char separator, int byteCount, BOOL hex) {
  WriteBytes(value, out, separator, byteCount, hex);
}
void StrFormatNumber64(UINT64 value, TCHAR* out, const TCHAR* unit) { FormatNumber64(value, out, unit); }

void StrFormatNumber64A(UINT64 value, char* out, const char* unit) { FormatNumber64(value, out, unit); }

int Byte2HexString(const BYTE* bytes, int count, TCHAR* out, BOOL upper, TCHAR separator) {
  return ByteHex(bytes, count, out, upper, separator);
}
int Byte2HexStringA(const BYTE* bytes, int count, char* out, BOOL upper, char separator) {
  return ByteHex(bytes, count, out, upper, separator);
}
int StrByteArrayToHexText(const BYTE* bytes, int count, TCHAR* out, int, TCHAR separator, BOOL upper) {
  return ArrayHex(bytes, count, out, separator, upper);
}
int StrByteArrayToHexTextA(const BYTE* bytes, int count, char* out, int, char separator, BOOL upper) {
  return ArrayHex(bytes, count, out, separator, upper);
}

char* DWord2StrBE(DWORD value, char* out) {
  if (!out) return nullptr;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  out[4] = 0;
  return out + 4;
}

UINT64 StrByteArray2Num64(const BYTE* bytes, int count, int, BOOL eightBytes) {
  BYTE b[8] = {};
  int n = bytes ? (count < 0 ? 0 : (count > 8 ? 8 : count)) : 0;
  for (int i = 0; i < n; ++i) b[i] = bytes[i];
  int take = eightBytes ? 8 : (count >= 5 && count <= 8 ? count : 4);
  UINT64 v = 0;
  for (int i = 0; i < take; ++i) v = (v << 8) | b[i];
  return v;
}
