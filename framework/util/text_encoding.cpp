// Text encoding conversion between UTF-16, UTF-8 and the ANSI code page.
#include "str_encoding.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "str_base64.h"

namespace {

const char kUtf8Mark[4] = {'\xEF', '\xBB', '\xBF', '\0'};

// Work buffer of the printing functions, in units; longer output is cut.
constexpr int kPrintBufferUnits = 1000000;

size_t Len16(const TCHAR* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

void SetOut(int* outLen, int value) {
  if (outLen) *outLen = value;
}

// Converts `n` bytes (n > 0) to UTF-16 into a new zero-filled block of
// length + `room` units. Returns null only when the allocation fails.
TCHAR* DecodeAlloc(UINT codePage, const char* text, int n, int room, int* outLen) {
  int len = MultiByteToWideChar(codePage, 0, text, n, nullptr, 0);
  auto* out = static_cast<TCHAR*>(std::calloc(static_cast<size_t>(len) + room, sizeof(TCHAR)));
  if (!out) {
    SetOut(outLen, 0);
    return nullptr;
  }
  if (len > 0) MultiByteToWideChar(codePage, 0, text, n, out, len);
  SetOut(outLen, len);
  return out;
}

std::u16string Decode(UINT codePage, const char* text, int n) {
  std::u16string w;
  if (!text || n == 0) return w;
  int len = MultiByteToWideChar(codePage, 0, text, n, nullptr, 0);
  if (len <= 0) return w;
  w.resize(static_cast<size_t>(len));
  MultiByteToWideChar(codePage, 0, text, n, w.data(), len);
  return w;
}

std::string Encode(UINT codePage, const TCHAR* text, int n) {
  std::string s;
  if (!text || n == 0) return s;
  int len = WideCharToMultiByte(codePage, 0, text, n, nullptr, 0, nullptr, nullptr);
  if (len <= 0) return s;
  s.resize(static_cast<size_t>(len));
  WideCharToMultiByte(codePage, 0, text, n, s.data(), len, nullptr, nullptr);
  return s;
}

// Copies at most n units of `src` into `dst`, as the "at most n" rule says.
template <typename Ch>
int CopyAtMost(Ch* dst, const Ch* src, size_t len, int n) {
  if (n < 1 || len < static_cast<size_t>(n)) {
    std::memcpy(dst, src, len * sizeof(Ch));
    dst[len] = 0;
    return static_cast<int>(len);
  }
  std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(Ch));
  dst[n] = 0;
  return n;
}

// Prefixes the mark and appends `extra` spare zero bytes; length + room bytes.
char* Utf8Alloc(const TCHAR* w, int units, BOOL mark, int extra, int room, int* outLen) {
  if (extra < 0) extra = 0;
  int len = WideCharToMultiByte(CP_UTF8, 0, w, units, nullptr, 0, nullptr, nullptr);
  int head = mark ? 3 : 0;
  auto* out = static_cast<char*>(std::calloc(static_cast<size_t>(extra) + len + head + room, 1));
  if (!out) {
    SetOut(outLen, 0);
    return nullptr;
  }
  if (mark) std::memcpy(out, kUtf8Mark, 3);
  if (len > 0) WideCharToMultiByte(CP_UTF8, 0, w, units, out + head, len, nullptr, nullptr);
  SetOut(outLen, len + head);
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ------------------------------------------------------------ allocating

TCHAR* StrANSItoWideChar(const char* text, int* outLen, int byteCount) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  int n = byteCount < 1 ? static_cast<int>(std::strlen(text)) : byteCount;
  return DecodeAlloc(CP_ACP, text, n, 2, outLen);
}

TCHAR* StrANSItoWideCharUidOnly(const char* text) {
  if (!text || !*text) return nullptr;
  const char* at = std::strchr(text, '@');
  int n = at ? static_cast<int>(at - text) : static_cast<int>(std::strlen(text));
  std::u16string w = Decode(CP_ACP, text, n);
  auto* out = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, w.data(), w.size() * sizeof(TCHAR));
  out[w.size()] = 0;
  return out;
}

char* StrANSItoUTF8(const char* text, int byteCount, int* outLen, BOOL mark, int extra) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  int n = byteCount < 1 ? static_cast<int>(std::strlen(text)) : byteCount;
  std::u16string w = Decode(CP_ACP, text, n);
  if (w.empty()) return nullptr;
  return Utf8Alloc(w.data(), static_cast<int>(w.size()), mark, extra, 4, outLen);
}

TCHAR* StrUTF8toWideChar(const char* utf8, int byteCount, BOOL emptyInsteadOfNull, int* outLen) {
  SetOut(outLen, 0);
  auto emptyText = [&]() { return emptyInsteadOfNull ? static_cast<TCHAR*>(std::calloc(2, sizeof(TCHAR))) : nullptr; };
  if (!utf8 || !*utf8) return emptyText();
  size_t n = byteCount < 1 ? std::strlen(utf8) : static_cast<size_t>(byteCount);
  // One pass into room for the worst case (a unit per byte); a shorter text
  // is then copied into a block of the exact length + 2 units. (Cutting the
  // block down with realloc instead would keep large worst-case blocks from
  // ever being reused: each call would map and fault in fresh pages.)
  auto* out = static_cast<TCHAR*>(std::malloc((n + 2) * sizeof(TCHAR)));
  if (!out) return emptyText();
  size_t len = platform::DecodeUtf8(utf8, n, out);
  out[len] = 0;
  out[len + 1] = 0;
  if (len < n) {
    if (auto* exact = static_cast<TCHAR*>(std::malloc((len + 2) * sizeof(TCHAR)))) {
      std::memcpy(exact, out, (len + 2) * sizeof(TCHAR));
      std::free(out);
      out = exact;
    }
  }
  SetOut(outLen, static_cast<int>(len));
  return out;
}

char* StrUTF8toANSI(const char* utf8, int /*byteCount*/, BOOL /*flag*/, int* outLen) {
  SetOut(outLen, 0);
  if (!utf8 || !*utf8) return nullptr;
  std::u16string w = Decode(CP_UTF8, utf8, -1);  // with the NUL, so the out-length counts it
  if (w.empty()) return nullptr;
  std::string a = Encode(CP_ACP, w.data(), static_cast<int>(w.size()));
  if (a.empty()) return nullptr;
  auto* out = static_cast<char*>(std::calloc(a.size() + 2, 1));
  if (!out) return nullptr;
  std::memcpy(out, a.data(), a.size());
  SetOut(outLen, static_cast<int>(a.size()));
  return out;
}

char* StrWideChar2UTF8(const TCHAR* text, int unitCount, int* outLen, BOOL mark, int extra) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  size_t n = unitCount < 1 ? Len16(text) : static_cast<size_t>(unitCount);
  if (extra < 0) extra = 0;
  size_t head = mark ? 3 : 0;
  // One pass into room for the worst case (3 bytes a unit); a shorter text is
  // then copied into a block of the exact size. The room behind the text is
  // zero. (Cutting the block down with realloc instead would keep large
  // worst-case blocks from ever being reused: each call would map and fault
  // in fresh pages.)
  size_t worst = 3 * n + head + static_cast<size_t>(extra) + 6;
  auto* out = static_cast<char*>(std::malloc(worst));
  if (!out) return nullptr;
  if (mark) std::memcpy(out, kUtf8Mark, 3);
  size_t len = head + platform::EncodeUtf8(text, n, out + head);
  size_t room = len + static_cast<size_t>(extra) + 6;
  if (room < worst) {
    if (auto* exact = static_cast<char*>(std::malloc(room))) {
      std::memcpy(exact, out, len);
      std::free(out);
      out = exact;
    }
  }
  std::memset(out + len, 0, room - len);
  SetOut(outLen, static_cast<int>(len));
  return out;
}

char* StrWideChar2MultiByteChar(const TCHAR* text, int* outLen, UINT codePage) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  std::string a = Encode(codePage, text, -1);  // with the NUL
  if (a.empty()) return nullptr;
  auto* out = static_cast<char*>(std::calloc(a.size() + 2, 1));
  if (!out) return nullptr;
  std::memcpy(out, a.data(), a.size());
  SetOut(outLen, static_cast<int>(a.size()));
  return out;
}

char* StrTChar2MultiByteChar(const TCHAR* text, int* outLen) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  std::string a = Encode(CP_ACP, text, static_cast<int>(Len16(text)));
  auto* out = static_cast<char*>(std::calloc(a.size() + 2, 1));
  if (!out) return nullptr;
  std::memcpy(out, a.data(), a.size());
  SetOut(outLen, static_cast<int>(a.size()));
  return out;
}

TCHAR* StrAnsi2TChar(const char* text, int* outLen) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  return DecodeAlloc(CP_ACP, text, static_cast<int>(std::strlen(text)), 1, outLen);
}

int StrTCHAR2Utf8Base64(const TCHAR* text, char** outText) {
  if (outText) *outText = nullptr;
  if (!text || !*text || !outText) return 0;
  std::string utf8 = Encode(CP_UTF8, text, static_cast<int>(Len16(text)));
  return base64_encode_alloc(utf8.data(), static_cast<int>(utf8.size()), outText);
}

TCHAR* StrUTF8toTCHARWithBase64Decode(const char* base64, int* outLen) {
  SetOut(outLen, 0);
  char* bytes = nullptr;
  int count = 0;
  if (!base64_decode_alloc(base64, 0, &bytes, &count)) return nullptr;
  TCHAR* out = DecodeAlloc(CP_UTF8, bytes, count, 2, outLen);
  std::free(bytes);
  return out;
}

// ------------------------------------------------------------ into a buffer

int StrSafeCopyFromAnsi(TCHAR* target, const char* ansi, int n) {
  if (!target) return 0;
  target[0] = 0;
  if (!ansi || !*ansi) return 0;
  std::u16string w = Decode(CP_ACP, ansi, static_cast<int>(std::strlen(ansi)));
  return CopyAtMost(target, w.data(), w.size(), n);
}

int StrSafeCopyFromUtf8(TCHAR* target, const char* utf8, int n) {
  if (!target) return 0;
  target[0] = 0;
  if (!utf8 || !*utf8) return 0;
  std::u16string w = Decode(CP_UTF8, utf8, static_cast<int>(std::strlen(utf8)));
  return CopyAtMost(target, w.data(), w.size(), n);
}

int StrSafeCopyFromTCHAR_A(char* target, const TCHAR* text, int n) {
  if (!target) return 0;
  target[0] = 0;
  if (!text || !*text) return 0;
  std::string a = Encode(CP_ACP, text, static_cast<int>(Len16(text)));
  size_t withNul = a.size() + 1;
  if (n < 1 || withNul < static_cast<size_t>(n)) {
    std::memcpy(target, a.c_str(), withNul);
    return static_cast<int>(withNul);
  }
  // n bytes of the text with its NUL, then a NUL at position n.
  std::memcpy(target, a.c_str(), static_cast<size_t>(n));
  target[n] = 0;
  return n;
}

int StrSafeCopyFromUtf8A(char* target, const char* utf8) {
  if (!target) return 0;
  target[0] = 0;
  if (!utf8 || !*utf8) return 0;
  std::u16string w = Decode(CP_UTF8, utf8, static_cast<int>(std::strlen(utf8)));
  std::string a = Encode(CP_ACP, w.data(), static_cast<int>(w.size()));
  std::memcpy(target, a.c_str(), a.size() + 1);
  return 0;
}

void StrSafeCopyFromWCHAR_A(char* target, const TCHAR* text) {
  if (!target) return;
  target[0] = 0;
  if (!text || !*text) return;
  std::string a = Encode(CP_ACP, text, static_cast<int>(Len16(text)));
  std::memcpy(target, a.c_str(), a.size() + 1);
}

int StrUTF8toANSI2(const char* utf8, char* target, BOOL split, char* head, char splitChar) {
  if (!target) return 0;
  if (!utf8 || !*utf8) {
    target[0] = 0;
    return 0;
  }
  std::u16string w = Decode(CP_UTF8, utf8, -1);
  if (w.empty()) {
    target[0] = 0;
    return 0;
  }
  std::string a = Encode(CP_ACP, w.data(), static_cast<int>(w.size()));  // ends with its NUL
  if (a.empty()) {
    target[0] = 0;
    return 0;
  }
  int result = static_cast<int>(a.size());
  if (!split || !head) {
    std::memcpy(target, a.data(), a.size());
    return result;
  }
  const char* text = a.c_str();
  const char* cut = std::strchr(text, splitChar);
  if (splitChar == 0 || !cut) {
    std::memcpy(target, a.data(), a.size());
    return result;
  }
  size_t headLen = static_cast<size_t>(cut - text);
  std::memcpy(head, text, headLen);
  head[headLen] = 0;
  const char* rest = cut + 1;
  while (*rest && IsBlank(*rest)) ++rest;
  std::memmove(target, rest, std::strlen(rest) + 1);
  return result;
}

void StrSafeCopyA(char* target, const char* text, int n) {
  if (!target) return;
  if (!text) {
    target[0] = 0;
    return;
  }
  if (n < 1) {
    std::memmove(target, text, std::strlen(text) + 1);
    return;
  }
  // Never read past the text's own NUL: a shorter text is padded with zeros.
  size_t len = strnlen(text, static_cast<size_t>(n));
  std::memmove(target, text, len);
  std::memset(target + len, 0, static_cast<size_t>(n) - len + 1);
}

void StrSafeCopyW(TCHAR* target, const TCHAR* text, int n) {
  if (!target) return;
  if (!text) {
    target[0] = 0;
    return;
  }
  size_t len = 0;
  if (n < 1) {
    len = Len16(text);
    std::memmove(target, text, (len + 1) * sizeof(TCHAR));
    return;
  }
  while (len < static_cast<size_t>(n) && text[len]) ++len;
  std::memmove(target, text, len * sizeof(TCHAR));
  for (size_t i = len; i <= static_cast<size_t>(n); ++i) target[i] = 0;
}

TCHAR* TcsCpy_S(TCHAR* target, const TCHAR* text) {
  if (!target || !text) return nullptr;
  std::memmove(target, text, (Len16(text) + 1) * sizeof(TCHAR));
  return target;
}

// ------------------------------------------------------------ mark and detection

const char* StrGetUTF8Mark(void) { return kUtf8Mark; }

int StrIsUTF8Mark(const void* bytes) {
  if (!bytes) return 0;
  const auto* b = static_cast<const unsigned char*>(bytes);
  return b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 1 : 0;
}

int StrCheckUTF8Mark(const void* bytes) {
  if (!bytes) return -1;
  const auto* b = static_cast<const unsigned char*>(bytes);
  const auto* m = reinterpret_cast<const unsigned char*>(kUtf8Mark);
  for (int i = 0; i < 3; ++i) {
    if (b[i] != m[i]) return m[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int IsUTF8Char(const void* bytes) {
  if (!bytes) return 0;
  const auto* b = static_cast<const unsigned char*>(bytes);
  auto cont = [&](int i) { return (b[i] & 0xC0) == 0x80; };
  // Short-circuit order: a NUL ends the look before any byte behind it is read.
  if ((b[0] & 0xF8) == 0xF0) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if ((b[0] & 0xF0) == 0xE0) return cont(1) && cont(2) ? 3 : 0;
  if ((b[0] & 0xE0) == 0xC0) return cont(1) ? 2 : 0;
  return 0;
}

int StrIsUTF8TextDetected(const char* text) {
  if (!text) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    unsigned char b = *s;
    if (b < 0x80) {
      ++s;
      continue;
    }
    int need;
    uint32_t v;
    if ((b & 0xE0) == 0xC0) {
      need = 1;
      v = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      need = 2;
      v = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      need = 3;
      v = b & 0x07;
    } else {
      return 0;
    }
    ++s;
    for (int k = 0; k < need; ++k, ++s) {
      if ((*s & 0xC0) != 0x80) return 0;  // a NUL fails here too
      v = (v << 6) | (*s & 0x3F);
    }
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (v < kMin[need]) return 0;
  }
  return 1;
}

int StrIsUTF8TextDetected3(const char* text) { return StrIsUTF8TextDetected(text); }

int StrIsUTF8TextDetected2(const char* text) {
  if (!text) return 0;
  for (const char* p = text; *p && *p != '>'; ++p) {
    if (*p != '"' && *p != '\'') continue;
    const char* q = p + 1;
    if ((q[0] == 'u' || q[0] == 'U') && (q[1] == 't' || q[1] == 'T') && (q[2] == 'f' || q[2] == 'F') &&
        q[3] == '-' && q[4] == '8')
      return 1;
  }
  return 0;
}

// ------------------------------------------------------------ printing

namespace {

int WriteAll(FILE* stream, const std::string& bytes) {
  if (bytes.empty()) return 0;
  return static_cast<int>(std::fwrite(bytes.data(), 1, bytes.size(), stream));
}

}  // namespace

int FPRINT_UTF8A(FILE* stream, const char* format, ...) {
  if (!stream || !format) return 0;
  auto* work = static_cast<char*>(std::malloc(kPrintBufferUnits));
  if (!work) return 0;
  va_list ap;
  va_start(ap, format);
  VFormatA(work, kPrintBufferUnits, format, ap);
  va_end(ap);
  std::u16string w = Decode(CP_ACP, work, static_cast<int>(std::strlen(work)));
  std::free(work);
  return WriteAll(stream, Encode(CP_UTF8, w.data(), static_cast<int>(w.size())));
}

namespace {

// Formats a UTF-16 format into the work buffer and writes it in `codePage`.
int PrintWide(FILE* stream, UINT codePage, const TCHAR* format, va_list ap) {
  auto* work = static_cast<TCHAR*>(std::malloc(kPrintBufferUnits * sizeof(TCHAR)));
  if (!work) return 0;
  VFormatW(work, kPrintBufferUnits, format, ap);
  std::string out = Encode(codePage, work, static_cast<int>(Len16(work)));
  std::free(work);
  return WriteAll(stream, out);
}

}  // namespace

int FPRINT_UTF8W(FILE* stream, const TCHAR* format, ...) {
  if (!stream || !format) return 0;
  va_list ap;
  va_start(ap, format);
  int n = PrintWide(stream, CP_UTF8, format, ap);
  va_end(ap);
  return n;
}

int FPRINT_W2A(FILE* stream, const TCHAR* format, ...) {
  if (!stream || !format) return 0;
  va_list ap;
  va_start(ap, format);
  int n = PrintWide(stream, CP_ACP, format, ap);
  va_end(ap);
  return n;
}
