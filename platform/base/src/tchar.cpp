/*
 * Implements null-tolerant C-style string functions for 16-bit text, plus a few 8-bit
 * counterparts, without consulting the process locale for case or decimal points. Comparison and
 * case changes share templates that fold ASCII letters alone. Integer conversions run through
 * ParseInt, which yields a magnitude and a sign, and then through ToSigned or ToUnsigned, which
 * apply the range of the result type. Floating-point text is narrowed to bytes and given to
 * strtod_l with a "C" locale.
 */
#include "platform/base/tchar.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <cstring>
#include <string>

namespace {

const char16_t kEmpty16[] = u"";
const char kEmpty8[] = "";

inline const char16_t* OrEmpty(const char16_t* s) { return s ? s : kEmpty16; }
inline const char* OrEmpty(const char* s) { return s ? s : kEmpty8; }

// Widens through the unsigned type of the same size, so byte 0xB0 becomes 176 and not a negative
// value that would sort below ASCII.
template <class Ch>
inline unsigned Fold(Ch c) {
  unsigned u = static_cast<std::make_unsigned_t<Ch>>(c);
  return (u >= 'A' && u <= 'Z') ? u + 32 : u;
}

// Letters are compared in lower case, so '_' (95) sorts before 'A', which counts as 'a' (97). Null
// counts as empty text. Callers without a limit pass SIZE_MAX and rely on the terminator.
template <class Ch>
int CompareNoCase(const Ch* a, const Ch* b, size_t n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (size_t i = 0; i < n; ++i) {
    unsigned ca = Fold(a[i]);
    unsigned cb = Fold(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both units are equal here, so a zero means both texts ended; reading on would pass their
    // terminators.
    if (ca == 0) return 0;
  }
  return 0;
}

template <class Ch>
Ch* FoldInPlace(Ch* s, bool upper) {
  if (!s) return s;
  for (Ch* p = s; *p; ++p) {
    if (upper && *p >= 'a' && *p <= 'z') *p = static_cast<Ch>(*p - 32);
    if (!upper && *p >= 'A' && *p <= 'Z') *p = static_cast<Ch>(*p + 32);
  }
  return s;
}

inline int DigitValue(unsigned c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A' + 10);
  // Larger than the highest base, 36, so a non-digit ends the digit loop in any base.
  return 99;
}

// The common part of strtol and its family: reads an unsigned magnitude up to
// `limit` (saturating), the sign and where reading stopped.
struct ParsedInt {
  uint64_t magnitude = 0;
  bool negative = false;
  bool overflow = false;  // the magnitude exceeded `limit`
  size_t used = 0;        // units consumed; 0 when no digit was read
};

// Rejected bases and null text return used == 0, the same result as text without digits. The
// prefix test reads s[i + 1] and s[i + 2] only after the units before them matched, so it never
// reads beyond the terminator.
template <class Ch>
ParsedInt ParseInt(const Ch* s, int base, uint64_t limit) {
  ParsedInt r;
  if (!s || base < 0 || base == 1 || base > 36) return r;
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<unsigned>(static_cast<std::make_unsigned_t<Ch>>(s[k])); };
  while (istspace(at(i))) ++i;
  if (at(i) == '+' || at(i) == '-') {
    r.negative = at(i) == '-';
    ++i;
  }
  // "0x" counts as a prefix only when a hexadecimal digit follows it; otherwise
  // the '0' alone is the number and reading stops at the 'x'.
  if ((base == 0 || base == 16) && at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X') &&
      DigitValue(at(i + 2)) < 16) {
    i += 2;
    base = 16;
  } else if (base == 0) {
    // The leading '0' is not skipped, so it counts as a digit: with base 0, "08" reads 0 in octal
    // and stops at the '8'.
    base = at(i) == '0' ? 8 : 10;
  }
  size_t digitsStart = i;
  const uint64_t b = static_cast<uint64_t>(base);
  for (;; ++i) {
    int d = DigitValue(at(i));
    if (d >= base) break;
    if (!r.overflow) {
      // Tests before multiplying, so the product cannot wrap. With limit 2147483648, base 10 and
      // magnitude 214748364, digit 8 passes (2147483640 / 10 = 214748364) and digit 9 overflows
      // (2147483639 / 10 = 214748363). Later digits are still consumed, so the end position lies
      // after the whole number.
      if (r.magnitude > (limit - static_cast<uint64_t>(d)) / b) {
        r.overflow = true;
        r.magnitude = limit;
      } else {
        r.magnitude = r.magnitude * b + static_cast<uint64_t>(d);
      }
    }
  }
  // Drops the skipped spaces and sign as well, so for "  +" the end pointer goes back to the start
  // of the text.
  if (i == digitsStart) return ParsedInt{};
  r.used = i;
  return r;
}

template <class Ch>
void SetEnd(const Ch* s, size_t used, Ch** end) {
  if (end) *end = const_cast<Ch*>(s) + used;
}

// Signed conversion clamped to [minValue, maxValue].
template <class Ch>
int64_t ToSigned(const Ch* s, Ch** end, int base, int64_t minValue, int64_t maxValue, bool setErrno) {
  // The magnitude may reach |minValue| for negative texts; read up to the
  // larger limit and decide the clamp by the sign.
  const uint64_t negLimit = static_cast<uint64_t>(-(minValue + 1)) + 1;
  ParsedInt p = ParseInt(s, base, negLimit);
  SetEnd(s, p.used, end);
  if (p.used == 0) return 0;
  if (p.negative) {
    if (p.overflow || p.magnitude > negLimit) {
      if (setErrno) errno = ERANGE;
      return minValue;
    }
    // A magnitude of 2^63 does not fit in int64_t, so the minimum is returned directly instead of
    // being negated.
    return p.magnitude == negLimit ? minValue : -static_cast<int64_t>(p.magnitude);
  }
  // The magnitude was read up to negLimit, one more than maxValue for the ranges used here, so
  // 2147483648 arrives without the overflow flag and is clamped by the second test.
  if (p.overflow || p.magnitude > static_cast<uint64_t>(maxValue)) {
    if (setErrno) errno = ERANGE;
    return maxValue;
  }
  return static_cast<int64_t>(p.magnitude);
}

// Unsigned conversion: overflow gives maxValue; a '-' negates modulo maxValue+1.
template <class Ch>
uint64_t ToUnsigned(const Ch* s, Ch** end, int base, uint64_t maxValue) {
  ParsedInt p = ParseInt(s, base, maxValue);
  SetEnd(s, p.used, end);
  if (p.used == 0) return 0;
  if (p.overflow) {
    errno = ERANGE;
    return maxValue;
  }
  // The mask works because maxValue has all its low bits set: with UINT32_MAX, "-1" gives
  // 4294967295.
  return p.negative ? (0 - p.magnitude) & maxValue : p.magnitude;
}

// Created once on first use and kept for the life of the process; initialization of a local static
// is thread-safe.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Characters that can belong to a strtod number (digits, signs, point,
// exponent and hex letters, "inf"/"infinity", "nan(...)" with its payload).
inline bool MayBeInFloat(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
         c == '-' || c == '(' || c == ')' || c == '_';
}

}  // namespace

size_t tcslen(const char16_t* s) {
  if (!s) return 0;
  const char16_t* p = s;
  while (*p) ++p;
  return static_cast<size_t>(p - s);
}

// The limit is tested before the unit is read, so a buffer of max units needs no terminator.
size_t tcsnlen(const char16_t* s, size_t max) {
  if (!s) return 0;
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

char16_t* tcscpy(char16_t* dst, const char16_t* src) {
  src = OrEmpty(src);
  char16_t* d = dst;
  while ((*d++ = *src++) != 0) {
  }
  return dst;
}

// Fills exactly n units. "abc" with n = 5 gets two zeros, while a source of n or more units leaves
// dst without a terminator.
char16_t* tcsncpy(char16_t* dst, const char16_t* src, size_t n) {
  src = OrEmpty(src);
  size_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

char16_t* tcscat(char16_t* dst, const char16_t* src) {
  tcscpy(dst + tcslen(dst), src);
  return dst;
}

// Needs room for up to n + 1 units after the existing text, because the terminator is written in
// addition to the n units.
char16_t* tcsncat(char16_t* dst, const char16_t* src, size_t n) {
  src = OrEmpty(src);
  char16_t* d = dst + tcslen(dst);
  size_t i = 0;
  for (; i < n && src[i]; ++i) d[i] = src[i];
  d[i] = 0;
  return dst;
}

// The caller owns the copy and releases it with free(). Null input and a failed allocation both
// return null.
char16_t* tcsdup(const char16_t* s) {
  if (!s) return nullptr;
  size_t bytes = (tcslen(s) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(malloc(bytes));
  if (copy) memcpy(copy, s, bytes);
  return copy;
}

int tcscmp(const char16_t* a, const char16_t* b) { return tcsncmp(a, b, SIZE_MAX); }

// Compares code units, not code points, so a surrogate pair sorts before U+FFFF.
int tcsncmp(const char16_t* a, const char16_t* b, size_t n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}

int tcsicmp(const char16_t* a, const char16_t* b) { return CompareNoCase(a, b, SIZE_MAX); }
int tcsnicmp(const char16_t* a, const char16_t* b, size_t n) { return CompareNoCase(a, b, n); }

const char16_t* tcschr(const char16_t* s, char16_t c) {
  if (!s) return nullptr;
  for (;; ++s) {
    // Tested before the end check, so searching for 0 returns the terminator's position.
    if (*s == c) return s;
    if (*s == 0) return nullptr;
  }
}

const char16_t* tcsrchr(const char16_t* s, char16_t c) {
  if (!s) return nullptr;
  const char16_t* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (*s == 0) return found;
  }
}

const char16_t* tcsstr(const char16_t* s, const char16_t* what) {
  if (!s || !what) return nullptr;
  if (!*what) return s;
  for (; *s; ++s) {
    if (*s != *what) continue;
    size_t i = 1;
    while (what[i] && s[i] == what[i]) ++i;
    if (!what[i]) return s;
  }
  return nullptr;
}

const char16_t* tcsistr(const char16_t* s, const char16_t* what) {
  if (!s || !what) return nullptr;
  if (!*what) return s;
  const unsigned first = Fold(*what);
  for (; *s; ++s) {
    if (Fold(*s) != first) continue;
    size_t i = 1;
    while (what[i] && Fold(s[i]) == Fold(what[i])) ++i;
    if (!what[i]) return s;
  }
  return nullptr;
}

char16_t* tcsupr(char16_t* s) { return FoldInPlace(s, true); }
char16_t* tcslwr(char16_t* s) { return FoldInPlace(s, false); }

// Out-of-range text is clamped silently, with errno untouched. The template argument is spelled
// out because a plain nullptr cannot be deduced as Ch**.
int ttoi(const char16_t* s) { return static_cast<int>(ToSigned<char16_t>(s, nullptr, 10, INT_MIN, INT_MAX, false)); }
LONG ttol(const char16_t* s) {
  return static_cast<LONG>(ToSigned<char16_t>(s, nullptr, 10, INT32_MIN, INT32_MAX, false));
}
INT64 ttoi64(const char16_t* s) { return ToSigned<char16_t>(s, nullptr, 10, INT64_MIN, INT64_MAX, false); }

// Clamps to 32 bits even where the platform's long has 64.
LONG tcstol(const char16_t* s, char16_t** end, int base) {
  return static_cast<LONG>(ToSigned(s, end, base, INT32_MIN, INT32_MAX, true));
}
ULONG tcstoul(const char16_t* s, char16_t** end, int base) {
  return static_cast<ULONG>(ToUnsigned(s, end, base, UINT32_MAX));
}
INT64 tcstoi64(const char16_t* s, char16_t** end, int base) {
  return ToSigned(s, end, base, INT64_MIN, INT64_MAX, true);
}
UINT64 tcstoui64(const char16_t* s, char16_t** end, int base) { return ToUnsigned(s, end, base, UINT64_MAX); }

double tcstod(const char16_t* s, char16_t** end) {
  // Set first, so each return without a conversion reports the start of the text, before any
  // spaces.
  if (end) *end = const_cast<char16_t*>(s);
  if (!s) return 0.0;
  size_t start = 0;
  while (istspace(s[start])) ++start;
  size_t stop = start;
  while (MayBeInFloat(s[stop])) ++stop;
  if (stop == start) return 0.0;
  // The candidate run is ASCII; narrow it for the C reader. Numbers are short,
  // so the stack buffer serves all but pathological texts.
  char small[128];
  std::string large;
  char* narrow = small;
  const size_t n = stop - start;
  // Up to 127 characters fit beside the terminator; from 128 on the string is used.
  if (n >= sizeof small) {
    large.resize(n);
    narrow = large.data();
  }
  for (size_t i = 0; i < n; ++i) narrow[i] = static_cast<char>(s[start + i]);
  narrow[n] = 0;
  char* narrowEnd = narrow;
  double v = strtod_l(narrow, &narrowEnd, CLocale());
  if (narrowEnd == narrow) return 0.0;
  // Each unit became one byte, so the byte offset is also the unit offset.
  if (end) *end = const_cast<char16_t*>(s) + start + static_cast<size_t>(narrowEnd - narrow);
  return v;
}

// strtod_l may set errno on overflow or underflow; the caller's value is put back.
double ttof(const char16_t* s) {
  int saved = errno;
  double v = tcstod(s, nullptr);
  errno = saved;
  return v;
}

int stricmp(const char* a, const char* b) { return CompareNoCase(a, b, SIZE_MAX); }
int strnicmp(const char* a, const char* b, size_t n) { return CompareNoCase(a, b, n); }
char* strupr(char* s) { return FoldInPlace(s, true); }
char* strlwr(char* s) { return FoldInPlace(s, false); }
INT64 atoi64(const char* s) { return ToSigned<char>(s, nullptr, 10, INT64_MIN, INT64_MAX, false); }
INT64 strtoi64(const char* s, char** end, int base) { return ToSigned(s, end, base, INT64_MIN, INT64_MAX, true); }
UINT64 strtoui64(const char* s, char** end, int base) { return ToUnsigned(s, end, base, UINT64_MAX); }
