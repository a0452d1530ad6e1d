// Hex texts and byte numbers.
#include "str_hex.h"
#include "text_common.h"

#include <cstdint>

namespace {

using brennic_text::IsBlank;

// Items of StrHexTextToByteArray2 are read from a work buffer of 20 characters.
constexpr size_t kItemUnits = 19;

template <class C>
int HexDigit(C c) {
  if (c >= C('0') && c <= C('9')) return static_cast<int>(c - C('0'));
  if (c >= C('A') && c <= C('F')) return static_cast<int>(c - C('A')) + 10;
  if (c >= C('a') && c <= C('f')) return static_cast<int>(c - C('a')) + 10;
  return -1;
}

template <class C>
bool HasHexPrefix(const C* p, bool upperX) {
  return p[0] == C('0') && (p[1] == C('x') || (upperX && p[1] == C('X')));
}

// The code of a character as an unsigned number (8-bit texts: the byte).
inline uint32_t Code(char c) { return static_cast<unsigned char>(c); }
inline uint32_t Code(char16_t c) { return c; }

// The value of one item by the item notation. `upperX`: "0X" marks hex too.
template <class C>
uint32_t ItemValue(const C* text, bool hex, bool upperX) {
  const C* p = text;
  if (*p == C('#')) {
    ++p;
    hex = true;
    if (HasHexPrefix(p, true)) p += 2;
  } else if (HasHexPrefix(p, upperX)) {
    p += 2;
    hex = true;
  } else if (hex && HasHexPrefix(p, true)) {
    p += 2;
  }
  if (!hex) return Code(text[0]);
  uint32_t v = 0;
  for (int d; (d = HexDigit(*p)) >= 0; ++p) v = (v << 4) | static_cast<uint32_t>(d);
  return v;
}

template <class C>
C* PutHexByte(C* w, unsigned value) {
  static const char kDigits[] = "0123456789ABCDEF";
  *w++ = C(kDigits[(value >> 4) & 0xF]);
  *w++ = C(kDigits[value & 0xF]);
  *w = 0;
  return w;
}

template <class C>
int ByteArray(const C* text, BYTE* bytes, int maxCount, C* normalized, C separator) {
  if (normalized) *normalized = 0;
  if (!text || maxCount < 1) return 0;
  int count = 0;
  int digits = 0;
  unsigned value = 0;
  C* w = normalized;
  auto emit = [&] {
    if (bytes) bytes[count] = static_cast<BYTE>(value);
    if (w) {
      if (count > 0 && separator) *w++ = separator;
      w = PutHexByte(w, value);
    }
    ++count;
    digits = 0;
    value = 0;
  };
  for (const C* p = text; *p && count < maxCount; ++p) {
    int d = HexDigit(*p);
    if (d >= 0) {
      value = (value << 4) | static_cast<unsigned>(d);
      if (++digits == 2) emit();
    } else if (digits == 1) {
      emit();
    }
  }
  if (digits == 1 && count < maxCount) emit();
  return count;
}

template <class C>
int ByteArray2(const C* text, BYTE* bytes, int maxCount, BOOL hex) {
  if (!text || !bytes || maxCount < 1) return 0;
  int count = 0;
  const C* p = text;
  while (count < maxCount) {
    while (*p && IsBlank(*p)) ++p;
    if (!*p) break;
    const C* start = p;
    while (*p && !IsBlank(*p)) ++p;
    size_t n = static_cast<size_t>(p - start);
    if (n > kItemUnits) n = kItemUnits;
    C item[kItemUnits + 1];
    for (size_t i = 0; i < n; ++i) item[i] = start[i];
    item[n] = 0;
    bytes[count++] = static_cast<BYTE>(ItemValue(item, hex != FALSE, true));
  }
  return count;
}

template <class C>
int Num64ToHexText(UINT64 value, C* out, int maxCount, C separator) {
  if (!out) return 1;
  *out = 0;
  if (value <= 255) {
    PutHexByte(out, static_cast<unsigned>(value));
    return 1;
  }
  const C sep = separator ? separator : C(' ');
  C* w = out;
  int count = maxCount < 8 ? maxCount : 8;
  for (int i = 0; i < count; ++i) {
    if (i > 0) *w++ = sep;
    w = PutHexByte(w, static_cast<unsigned>((value >> (56 - 8 * i)) & 0xFF));
  }
  return 1;
}

}  // namespace

BYTE StrHexTextToBYTE(const TCHAR* text, BOOL hex) {
  return text ? static_cast<BYTE>(ItemValue(text, hex != FALSE, true)) : 0;
}
BYTE StrHexTextToBYTEA(const char* text, BOOL hex) {
  return text ? static_cast<BYTE>(ItemValue(text, hex != FALSE, true)) : 0;
}
WORD StrHexTextToWORD(const TCHAR* text, BOOL hex) {
  return text ? static_cast<WORD>(ItemValue(text, hex != FALSE, false)) : 0;
}
WORD StrHexTextToWORDA(const char* text, BOOL hex) {
  return text ? static_cast<WORD>(ItemValue(text, hex != FALSE, false)) : 0;
}

int StrHexTextToByteArray(const TCHAR* text, BYTE* bytes, int maxCount, TCHAR* normalized, TCHAR separator) {
  return ByteArray(text, bytes, maxCount, normalized, separator);
}
int StrHexTextToByteArrayA(const char* text, BYTE* bytes, int maxCount, char* normalized, char separator) {
  return ByteArray(text, bytes, maxCount, normalized, separator);
}

int StrHexTextToByteArray2W(const TCHAR* text, BYTE* bytes, int maxCount, BOOL hex) {
  return ByteArray2(text, bytes, maxCount, hex);
}
int StrHexTextToByteArray2A(const char* text, BYTE* bytes, int maxCount, BOOL hex) {
  return ByteArray2(text, bytes, maxCount, hex);
}

UINT64 StrHexTextToUINT64(const char* text) {
  if (!text) return 0;
  UINT64 value = 0;
  int pairs = 0, digits = 0;
  unsigned pending = 0;
  for (const char* p = text; *p && pairs < 8; ++p) {
    int d = HexDigit(*p);
    if (d < 0) continue;
    pending = (pending << 4) | static_cast<unsigned>(d);
    if (++digits == 2) {
      value = (value << 8) | pending;
      ++pairs;
      digits = 0;
      pending = 0;
    }
  }
  return value;
}

int StrNum64ToBytes(UINT64 value, BYTE* out) {
  if (value <= 255) {
    if (out) out[0] = static_cast<BYTE>(value);
    return 1;
  }
  if (out)
    for (int i = 0; i < 8; ++i) out[i] = static_cast<BYTE>(value >> (56 - 8 * i));
  return 0;
}

int StrNum64ToHexText(UINT64 value, TCHAR* out, int maxCount, TCHAR separator) {
  return Num64ToHexText(value, out, maxCount, separator);
}
int StrNum64ToHexTextA(UINT64 value, char* out) { return Num64ToHexText<char>(value, out, 8, ' '); }
