// New heap texts made from old ones, and pieces appended to a caller's buffer.
#include "str_dup.h"
#include "text_common.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "str_search.h"

namespace {

using brennic_text::IsBlank;

using brennic_text::Len;

// Length of the text, looking at no more than `max` characters.
template <class C>
size_t BoundedLen(const C* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

template <class C>
C* AllocText(size_t units) {
  return static_cast<C*>(std::calloc(units, sizeof(C)));
}

template <class C>
C* CopyOf(const C* s, size_t n) {
  C* out = AllocText<C>(n + 1);
  if (out && n) std::memcpy(out, s, n * sizeof(C));
  return out;
}

void SetOut(int* p, size_t v) {
  if (p) *p = static_cast<int>(v);
}

const TCHAR* StartPos(const TCHAR* t) { return StrGetCharStartPos(t, nullptr); }
const char* StartPos(const char* t) { return StrGetCharStartPosA(t, nullptr, 0, 0); }

// Steps 1-2 shared by the trimming duplicators: where the copy starts and how
// many characters it takes. A given length counts from the caller's text, so
// blanks skipped in front are taken off it; it never runs past the NUL.
template <class C>
bool CopyRange(const C* text, int len, BOOL trim, const C** start, size_t* n) {
  const C* s = text;
  if (trim) {
    s = StartPos(text);
    if (!s) return false;
  }
  size_t skipped = static_cast<size_t>(s - text);
  if (len > 0) {
    if (static_cast<size_t>(len) <= skipped) return false;
    *n = BoundedLen(s, static_cast<size_t>(len) - skipped);
  } else {
    *n = Len(s);
  }
  *start = s;
  return *n > 0;
}

template <class C>
C* Dup2(const C* text, int len, const C* suffix, int suffixLen, int* outLen, BOOL trim, bool noDoubleSuffix) {
  SetOut(outLen, 0);
  if (!text) return nullptr;
  const C* start;
  size_t n;
  if (!CopyRange(text, len, trim, &start, &n)) return nullptr;
  size_t sl = (suffix && suffixLen > 0) ? BoundedLen(suffix, static_cast<size_t>(suffixLen)) : 0;
  C* out = AllocText<C>(n + sl + 1);
  if (!out) return nullptr;
  std::memcpy(out, start, n * sizeof(C));
  if (trim)
    while (n > 0 && IsBlank(out[n - 1])) out[--n] = 0;
  if (sl > 0 && !(noDoubleSuffix && sl == 1 && n > 0 && out[n - 1] == suffix[0])) {
    std::memcpy(out + n, suffix, sl * sizeof(C));
    n += sl;
  }
  SetOut(outLen, n);
  return out;
}

template <class C>
C* Dup2F(const C* text, int len, const C* prefix, int prefixLen, int* outLen, BOOL trim) {
  SetOut(outLen, 0);
  if (!text) return nullptr;
  const C* start;
  size_t n;
  if (!CopyRange(text, len, trim, &start, &n)) return nullptr;
  size_t pl = 0;
  if (prefix && *prefix) pl = prefixLen > 0 ? BoundedLen(prefix, static_cast<size_t>(prefixLen)) : Len(prefix);
  C* out = AllocText<C>(pl + n + 1);
  if (!out) return nullptr;
  if (pl) std::memcpy(out, prefix, pl * sizeof(C));
  std::memcpy(out + pl, start, n * sizeof(C));
  size_t total = pl + n;
  if (trim)
    while (total > 0 && IsBlank(out[total - 1])) out[--total] = 0;
  // The out length is that of the text made, after the trimming.
  SetOut(outLen, total);
  return out;
}

template <class C>
C* DupWithPrefix(const C* text, int len, const C* prefix, int prefixLen, C join, int* outLen) {
  SetOut(outLen, 0);
  if (!text || !*text) return nullptr;
  size_t n = len > 0 ? BoundedLen(text, static_cast<size_t>(len)) : Len(text);
  size_t pl = (prefix && prefixLen > 0) ? BoundedLen(prefix, static_cast<size_t>(prefixLen)) : 0;
  C* out = AllocText<C>(pl + n + 2);
  if (!out) return nullptr;
  size_t at = 0;
  if (pl) std::memcpy(out, prefix, pl * sizeof(C));
  at = pl;
  if (join) out[at++] = join;
  std::memcpy(out + at, text, n * sizeof(C));
  SetOut(outLen, at + n);
  return out;
}

template <class C>
C* DupWithSuffix(const C* text, C suffix, BOOL noDouble) {
  if (!text) return nullptr;
  size_t n = Len(text);
  bool add = suffix != 0 && !(noDouble && n > 0 && text[n - 1] == suffix);
  C* out = AllocText<C>(n + 2);
  if (!out) return nullptr;
  std::memcpy(out, text, n * sizeof(C));
  if (add) out[n] = suffix;
  return out;
}

template <class C>
C* Join(std::initializer_list<const C*> parts) {
  size_t total = 0;
  for (const C* p : parts)
    if (p) total += Len(p);
  C* out = AllocText<C>(total + 1);
  if (!out) return nullptr;
  size_t at = 0;
  for (const C* p : parts) {
    if (!p) continue;
    size_t n = Len(p);
    std::memcpy(out + at, p, n * sizeof(C));
    at += n;
  }
  return out;
}

template <class C>
C* UidOnly(const C* id, int* outLen) {
  SetOut(outLen, 0);
  if (!id) return nullptr;
  size_t n = 0;
  while (id[n] && id[n] != C('@')) ++n;
  if (n == 0) return nullptr;
  C* out = static_cast<C*>(std::malloc((n + 1) * sizeof(C)));
  if (!out) return nullptr;
  std::memcpy(out, id, n * sizeof(C));
  out[n] = 0;
  SetOut(outLen, n);
  return out;
}

template <class C>
C* Dup3(C** slot, const C* text, BOOL emptyInsteadOfNull) {
  if (!slot) return nullptr;
  std::free(*slot);
  *slot = nullptr;
  if (!text || !*text) {
    if (emptyInsteadOfNull) *slot = AllocText<C>(1);
    return *slot;
  }
  *slot = CopyOf(text, Len(text));
  return *slot;
}

// ---- formatting into the work buffers

std::u16string VFormat(const TCHAR* format, va_list ap) { return platform::VStrFormatW(format, ap); }
std::string VFormat(const char* format, va_list ap) { return platform::VStrFormatA(format, ap); }

// The piece as the work buffer of `units` characters (with its NUL) holds it.
template <class S>
void CutTo(S& s, size_t units) {
  if (s.size() > units - 1) s.resize(units - 1);
}

template <class C>
void AppendRaw(C* buffer, const C* piece, size_t n) {
  size_t len = Len(buffer);
  std::memcpy(buffer + len, piece, n * sizeof(C));
  buffer[len + n] = 0;
}

template <class C>
void AppendSeparated(C* buffer, const C* piece, size_t n, const C* separator) {
  if (*buffer && separator) AppendRaw(buffer, separator, Len(separator));
  AppendRaw(buffer, piece, n);
}

bool HoldsWord(const TCHAR* text, const TCHAR* word) { return StrFindCodeW(text, word, nullptr) != nullptr; }
bool HoldsWord(const char* text, const char* word) { return StrFindCodeA(text, word, nullptr) != nullptr; }

template <class C>
int AppendCode(C* buffer, const C* code, const C* separator, int position, BOOL onlyIfAbsent, size_t workUnits) {
  if (!buffer || !code || !*code) return 0;
  std::basic_string<C> cd(code);
  CutTo(cd, workUnits);
  if (!*buffer) {
    AppendRaw(buffer, cd.c_str(), cd.size());
    return 1;
  }
  if (onlyIfAbsent && HoldsWord(buffer, code)) return 0;
  std::basic_string<C> sep = separator ? separator : std::basic_string<C>();
  if (position == 1) {
    // Code and separator go in front; the old text moves behind them whole.
    std::basic_string<C> piece = cd + sep;
    CutTo(piece, workUnits);
    size_t len = Len(buffer);
    std::memmove(buffer + piece.size(), buffer, (len + 1) * sizeof(C));
    std::memcpy(buffer, piece.data(), piece.size() * sizeof(C));
  } else {
    std::basic_string<C> piece = sep + cd;
    CutTo(piece, workUnits);
    AppendRaw(buffer, piece.c_str(), piece.size());
  }
  return 1;
}

}  // namespace

// ---- duplication

TCHAR* StrDup2W(const TCHAR* text, int len, const TCHAR* suffix, int suffixLen, int* outLen, BOOL trim) {
  return Dup2(text, len, suffix, suffixLen, outLen, trim, false);
}
char* StrDup2A(const char* text, int len, const char* suffix, int suffixLen, int* outLen, BOOL trim) {
  return Dup2(text, len, suffix, suffixLen, outLen, trim, true);
}
TCHAR* StrDup2FW(const TCHAR* text, int len, const TCHAR* prefix, int prefixLen, int* outLen, BOOL trim) {
  return Dup2F(text, len, prefix, prefixLen, outLen, trim);
}
char* StrDup2FA(const char* text, int len, const char* prefix, int prefixLen, int* outLen, BOOL trim) {
  return Dup2F(text, len, prefix, prefixLen, outLen, trim);
}
TCHAR* StrDupWithTrim(const TCHAR* text, const TCHAR* suffix, int suffixLen, int* outLen) {
  return Dup2(text, 0, suffix, suffixLen, outLen, TRUE, false);
}
TCHAR* StrDupWithPrefixW(const TCHAR* text, int len, const TCHAR* prefix, int prefixLen, TCHAR join, int* outLen) {
  return DupWithPrefix(text, len, prefix, prefixLen, join, outLen);
}
char* StrDupWithPrefixA(const char* text, int len, const char* prefix, int prefixLen, char join, int* outLen) {
  return DupWithPrefix(text, len, prefix, prefixLen, join, outLen);
}
TCHAR* StrDupWithSuffix(const TCHAR* text, TCHAR suffix, BOOL noDouble) { return DupWithSuffix(text, suffix, noDouble); }
char* StrDupWithSuffixA(const char* text, char suffix, BOOL noDouble) { return DupWithSuffix(text, suffix, noDouble); }
char* StrDupWithSuffixStrA(const char* text, const char* second) {
  return text ? Join<char>({text, second}) : nullptr;
}
char* StrDupWithFileExtA(const char* text, const char* second, const char* third) {
  return text ? Join<char>({text, second, third}) : nullptr;
}
TCHAR* StrCat2W(const TCHAR* text, const TCHAR* second) {
  return (text && second) ? Join<TCHAR>({text, second}) : nullptr;
}
char* StrCat2A(const char* text, const char* second) { return (text && second) ? Join<char>({text, second}) : nullptr; }

char* StrDupFileNameA(const char* path, BYTE withoutExt) {
  if (!path) return nullptr;
  const char* name = std::strrchr(path, '/');
  if (!name) name = std::strrchr(path, '\\');
  name = name ? name + 1 : path;
  size_t n = Len(name);
  if (withoutExt) {
    const char* dot = std::strchr(name, '.');
    if (dot) n = static_cast<size_t>(dot - name);
  }
  return n ? CopyOf(name, n) : nullptr;
}

TCHAR* StrDup_UidOnlyW(const TCHAR* loginId, int* outLen) { return UidOnly(loginId, outLen); }
char* StrDup_UidOnlyA(const char* loginId, int* outLen) { return UidOnly(loginId, outLen); }
TCHAR* StrDup3W(TCHAR** slot, const TCHAR* text, BOOL emptyInsteadOfNull) { return Dup3(slot, text, emptyInsteadOfNull); }
char* StrDup3A(char** slot, const char* text, BOOL emptyInsteadOfNull) { return Dup3(slot, text, emptyInsteadOfNull); }

TCHAR* StrDupToPtrBuf(TCHAR** slot, const TCHAR* text, BOOL emptyInsteadOfNull, int room, int extraRoom) {
  if (!slot) return nullptr;
  std::free(*slot);
  *slot = nullptr;
  size_t extra = extraRoom > 0 ? static_cast<size_t>(extraRoom) : 0;
  if (!text || !*text) {
    if (!emptyInsteadOfNull) return nullptr;
    *slot = AllocText<TCHAR>((room > 0 ? static_cast<size_t>(room) : 1) + extra);
    return *slot;
  }
  size_t len = Len(text);
  // The room asked for must hold the text and its NUL; a smaller one is raised.
  size_t units = std::max(room > 0 ? static_cast<size_t>(room) : 0, len + 1) + extra;
  *slot = AllocText<TCHAR>(units);
  if (!*slot) return nullptr;
  std::memcpy(*slot, text, len * sizeof(TCHAR));
  return *slot + len + 1;
}

// ---- appending

void StrAppendText(TCHAR* buffer, const TCHAR* format, ...) {
  if (!buffer || !format) return;
  va_list ap;
  va_start(ap, format);
  std::u16string piece = VFormat(format, ap);
  va_end(ap);
  CutTo(piece, 50000);
  AppendRaw(buffer, piece.c_str(), piece.size());
}

void StrAppendTextA(char* buffer, const char* format, ...) {
  if (!buffer || !format) return;
  va_list ap;
  va_start(ap, format);
  std::string piece = VFormat(format, ap);
  va_end(ap);
  CutTo(piece, 100000);
  AppendRaw(buffer, piece.c_str(), piece.size());
}

void StrAppendText2(TCHAR* buffer, const TCHAR* separator, const TCHAR* format, ...) {
  if (!buffer || !format) return;
  va_list ap;
  va_start(ap, format);
  std::u16string piece = VFormat(format, ap);
  va_end(ap);
  CutTo(piece, 100000);
  AppendSeparated(buffer, piece.c_str(), piece.size(), separator);
}

int StrAppendText3(TCHAR* buffer, const TCHAR* keyWord, int maxLength, const TCHAR* separator, const TCHAR* format,
                   ...) {
  if (!buffer || !format) return 0;
  va_list ap;
  va_start(ap, format);
  std::u16string piece = VFormat(format, ap);
  va_end(ap);
  CutTo(piece, 100000);
  if (keyWord && *keyWord && HoldsWord(buffer, keyWord)) return 0;
  size_t len = Len(buffer);
  size_t sl = (len && separator) ? Len(separator) : 0;
  // The separator counts too: the caller's buffer holds maxLength characters
  // with the NUL, so the result must stay below it.
  if (maxLength <= 0 || len + sl + piece.size() >= static_cast<size_t>(maxLength)) return 0;
  AppendSeparated(buffer, piece.c_str(), piece.size(), separator);
  return 1;
}

TCHAR* StrAppendTextWithCheck(TCHAR* buffer, int minLength, const TCHAR* separator, const TCHAR* tail,
                              BOOL replaceTail, int* outCode, const TCHAR* format, ...) {
  if (outCode) *outCode = 0;
  if (!buffer || !format) return nullptr;
  va_list ap;
  va_start(ap, format);
  std::u16string piece = VFormat(format, ap);
  va_end(ap);
  CutTo(piece, 100000);
  size_t len = Len(buffer);
  if (piece.empty() || (minLength > 0 && len < static_cast<size_t>(minLength))) {
    if (outCode) *outCode = 407;
    return nullptr;
  }
  if (len) {
    std::u16string_view whole(buffer, len);
    size_t at = whole.find(piece);
    if (at != std::u16string_view::npos) {
      if (outCode) *outCode = 409;
      if (replaceTail && tail) {
        size_t tl = Len(tail);
        std::memmove(buffer + at + piece.size(), tail, (tl + 1) * sizeof(TCHAR));
      }
      return buffer + at;
    }
    if (separator) AppendRaw(buffer, separator, Len(separator));
  }
  AppendRaw(buffer, piece.c_str(), piece.size());
  if (tail) AppendRaw(buffer, tail, Len(tail));
  return nullptr;
}

void StrAppendSubText(TCHAR* buffer, const TCHAR* piece, const TCHAR* separator) {
  if (buffer && piece) AppendSeparated(buffer, piece, Len(piece), separator);
}
void StrAppendSubTextA(char* buffer, const char* piece, const char* separator) {
  if (buffer && piece) AppendSeparated(buffer, piece, Len(piece), separator);
}

void StrAppendInt(TCHAR* buffer, int value, const TCHAR* separator, const TCHAR* format) {
  if (!buffer) return;
  TCHAR work[50];
  FormatW(work, 50, format ? format : u"%d", value);
  AppendSeparated(buffer, work, Len(work), separator);
}
void StrAppendIntA(char* buffer, int value, const char* separator, const char* format) {
  if (!buffer) return;
  char work[50];
  FormatA(work, 50, format ? format : "%d", value);
  AppendSeparated(buffer, work, Len(work), separator);
}
void StrAppendFloat(TCHAR* buffer, double value, const TCHAR* format, const TCHAR* separator) {
  if (!buffer) return;
  TCHAR work[20];
  FormatW(work, 20, format ? format : u"%f", value);
  AppendSeparated(buffer, work, Len(work), separator);
}
void StrAppendFloatA(char* buffer, double value, const char* format, const char* separator) {
  if (!buffer) return;
  char work[20];
  FormatA(work, 20, format ? format : "%f", value);
  AppendSeparated(buffer, work, Len(work), separator);
}

int StrAppendCodeW(TCHAR* buffer, const TCHAR* code, const TCHAR* separator, int position, BOOL onlyIfAbsent) {
  return AppendCode(buffer, code, separator, position, onlyIfAbsent, 500);
}
int StrAppendCodeA(char* buffer, const char* code, const char* separator, int position, BOOL onlyIfAbsent) {
  return AppendCode(buffer, code, separator, position, onlyIfAbsent, 100);
}

void StrAppendSQLInteger(TCHAR* condition, const TCHAR* column, int value) {
  if (!condition || !column) return;
  TCHAR work[100];
  FormatW(work, 100, *condition ? u" and %s=%d" : u" where %s=%d", column, value);
  AppendRaw(condition, work, Len(work));
}
void StrAppendSQLIntegerA(char* condition, const char* column, int value) {
  if (!condition || !column) return;
  char work[100];
  FormatA(work, 100, *condition ? " and %s=%d" : " where %s=%d", column, value);
  AppendRaw(condition, work, Len(work));
}
void StrAppendSQLNoneZeroIntegerA(char* condition, const char* column, int value) {
  if (value > 0) StrAppendSQLIntegerA(condition, column, value);
}

char* StrAppendStringBuffer(char* buffer, int* capacity, char** endPos, int* used, const char* piece, int pieceLen,
                            int extraRoom) {
  if (!capacity || !used || !piece) return buffer;
  size_t n = pieceLen > 0 ? BoundedLen(piece, static_cast<size_t>(pieceLen)) : Len(piece);
  size_t cap = (buffer && *capacity > 0) ? static_cast<size_t>(*capacity) : 0;
  size_t u = *used > 0 ? std::min(static_cast<size_t>(*used), cap) : 0;
  char* write;
  // Room is kept for the NUL behind the piece as well.
  if (cap < u + n + 1) {
    size_t size = u + n + 1 + (extraRoom > 0 ? static_cast<size_t>(extraRoom) : 0);
    char* grown = static_cast<char*>(std::calloc(size, 1));
    if (!grown) return buffer;
    if (buffer && cap) std::memcpy(grown, buffer, cap);
    std::free(buffer);
    buffer = grown;
    *capacity = static_cast<int>(size);
    cap = size;
    write = buffer + u;
  } else {
    write = buffer + u;
    // A given end position is used when it lies where the piece still fits.
    if (endPos && *endPos && *endPos >= buffer && *endPos + n + 1 <= buffer + cap) write = *endPos;
  }
  std::memcpy(write, piece, n);
  write[n] = 0;
  *used = static_cast<int>(u + n);
  if (endPos) *endPos = write + n;
  return buffer;
}
