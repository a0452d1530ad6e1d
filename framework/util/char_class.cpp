// Character classes of texts.
#include "str_charclass.h"
#include "text_common.h"

#include <cstring>

#include "platform/base/cstring.h"
#include "platform/base/tchar.h"

namespace {

using brennic_text::FindIf;
using brennic_text::IsAsciiLetter;
using brennic_text::IsBlank;
using brennic_text::IsDigit;
using brennic_text::Len;
using brennic_text::Mut;

inline unsigned Code(char c) { return static_cast<unsigned char>(c); }
inline unsigned Code(char16_t c) { return c; }

// 1 when the text is non-empty and every character passes.
template <class C, class Pred>
int AllOf(const C* text, Pred pred) {
  if (!text || !*text) return 0;
  for (const C* p = text; *p; ++p)
    if (!pred(*p)) return 0;
  return 1;
}

template <class C>
int IsNumberFloat(const C* text) {
  int dots = 0;
  return AllOf(text, [&](C c) { return IsDigit(c) || (c == C('.') && ++dots == 1); });
}

template <class C>
int IsNumberTel(const C* text) {
  return AllOf(text, [](C c) {
    return IsDigit(c) || c == C('(') || c == C(')') || c == C('+') || c == C('-') || c == C('.');
  });
}

template <class C>
int IsHanguel(const C* text) {
  return FindIf(text, [](C c) { return Code(c) > 127; }) ? 1 : 0;
}

template <class C>
C* NumericCharStartPos(const C* text, int len, int type) {
  if (!text) return nullptr;
  size_t n = 0;
  if (len < 1)
    n = Len(text);
  else
    while (n < static_cast<size_t>(len) && text[n]) ++n;
  if (n == 0) return nullptr;
  if (type == 2 || type == 3) {
    if (!IsDigit(text[n - 1])) return nullptr;
    if (type == 3) return Mut(text + n - 1);
    size_t s = n - 1;
    while (s > 0 && IsDigit(text[s - 1])) --s;
    return Mut(text + s);
  }
  for (size_t i = 0; i < n; ++i)
    if (IsDigit(text[i])) return Mut(text + i);
  return nullptr;
}

template <class C>
C* NotValidLoginIdChar(const C* text, BOOL atAllowed) {
  return FindIf(text, [atAllowed](C c) {
    return !(IsAsciiLetter(c) || IsDigit(c) || c == C('.') || c == C('_') || (atAllowed && c == C('@')));
  });
}

bool IsTypeMark(TCHAR c) { return c == u'*' || c == u'&' || c == u':'; }

// Copies [from, from + n) cut to the buffer's size (NUL included).
void CopyCut(TCHAR* out, int size, const TCHAR* from, size_t n) {
  if (!out || size < 1) return;
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  if (n) std::memcpy(out, from, n * sizeof(TCHAR));
  out[n] = 0;
}

}  // namespace

// ---- tests

int StrIsNull(const TCHAR* text) { return (!text || !*text) ? 1 : 0; }
int StrIsNullA(const char* text) { return (!text || !*text) ? 1 : 0; }
int StrIsNumber(TCHAR ch) { return IsDigit(ch) ? 1 : 0; }
int StrIsNumberInt(const TCHAR* text) { return AllOf(text, IsDigit<TCHAR>); }
int StrIsNumberIntA(const char* text) { return AllOf(text, IsDigit<char>); }
int StrIsNumberFloat(const TCHAR* text) { return IsNumberFloat(text); }
int StrIsNumberFloatA(const char* text) { return IsNumberFloat(text); }
int StrIsNumberTel(const TCHAR* text) { return IsNumberTel(text); }
int StrIsNumberTelA(const char* text) { return IsNumberTel(text); }
int StrIsHanguel(const TCHAR* text) { return IsHanguel(text); }
int StrIsHanguelA(const char* text) { return IsHanguel(text); }

int StrIsValidVarNameA(const char* text) {
  if (!text || !*text || IsDigit(*text)) return 0;
  return AllOf(text, [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; });
}

int StrIsWhiteSpace(const TCHAR* text, BOOL* lineFeed, BOOL lineFeedAllowed) {
  if (!text || !*text) return 0;
  for (const TCHAR* p = text; *p; ++p) {
    if (*p == u'\t' || *p == u'\r' || *p == u' ') continue;
    if (*p != u'\n') return 0;
    if (lineFeed) *lineFeed = 1;
    if (!lineFeedAllowed) return 0;
  }
  return 1;
}

int StrIsWhiteSpaceA(const char* text, BOOL* lineFeed, BOOL lineFeedAllowed) {
  if (lineFeed) *lineFeed = 0;
  if (!text || !*text) return 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\t' || *p == '\r' || *p == ' ') {
      if (lineFeed) *lineFeed = 0;
      continue;
    }
    if (*p != '\n') return 0;
    if (lineFeed) *lineFeed = 1;
    if (!lineFeedAllowed) return 0;
  }
  return 1;
}

int StrIsWhiteSpaceChar(TCHAR ch, BOOL nonWord, BOOL dotIsText) {
  if (ch == 0 || IsBlank(ch)) return 1;
  if (ch == u'.') return dotIsText ? 0 : 1;
  if (nonWord && !(IsAsciiLetter(ch) || IsDigit(ch) || ch == u'_')) return 1;
  return 0;
}

// ---- positions

TCHAR* StrIsExistAlphabetChar(const TCHAR* text) {
  return FindIf(text, [](TCHAR c) { return istalpha(c); });
}
char* StrIsExistAlphabetCharA(const char* text) {
  if (!text) return nullptr;
  // CStringA steps over the code page's double-byte characters, whose trail
  // bytes may be ASCII letters (CP949 "\x81\x41" is one Hangul syllable).
  int i = CStringA(text).FindOneOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return i < 0 ? nullptr : Mut(text + i);
}

namespace {

template <class C>
C* HexDigitsStart(const C* text) {
  if (!text) return nullptr;
  const C* x = nullptr;
  const C* hash = nullptr;
  for (const C* p = text; *p; ++p) {
    if (*p == C('x')) {
      x = p;
      break;
    }
    if (!hash && *p == C('#')) hash = p;
  }
  if (x) return (x > text && x[-1] == C('0')) ? Mut(x + 1) : nullptr;
  // No 'x' anywhere (the whole text was scanned): the first '#' decides.
  return hash ? Mut(hash + 1) : nullptr;
}

}  // namespace

TCHAR* StrIsHexadecimal(const TCHAR* text) { return HexDigitsStart(text); }
char* StrIsHexadecimalA(const char* text) { return HexDigitsStart(text); }

TCHAR* StrGetNonNumericCharStartPos(const TCHAR* text) {
  return FindIf(text, [](TCHAR c) { return !IsDigit(c); });
}

TCHAR* StrGetNumericCharStartPos(const TCHAR* text, int len, int type) { return NumericCharStartPos(text, len, type); }
char* StrGetNumericCharStartPosA(const char* text, int len, int type) { return NumericCharStartPos(text, len, type); }

TCHAR* StrGetWhiteSpaceStartPos(const TCHAR* text) { return FindIf(text, IsBlank<TCHAR>); }
char* StrGetWhiteSpaceStartPosA(const char* text) { return FindIf(text, IsBlank<char>); }

char* StrGetNotValidLoginIdCharA(const char* text, BOOL atAllowed) { return NotValidLoginIdChar(text, atAllowed); }
TCHAR* StrGetNotValidLoginIdCharW(const TCHAR* text, BOOL atAllowed) { return NotValidLoginIdChar(text, atAllowed); }

TCHAR* StrGetWhiteSpaceReverseStartPos(const TCHAR* text, BOOL declaration, TCHAR* name, int nameSize,
                                       TCHAR* typeEnd, TCHAR* type, int typeSize) {
  if (!declaration) {
    if (!text) return nullptr;
    for (size_t i = Len(text); i > 0; --i)
      if (IsBlank(text[i - 1])) return Mut(text + i - 1);
    return nullptr;
  }
  CopyCut(name, nameSize, text, 0);
  CopyCut(type, typeSize, text, 0);
  if (typeEnd) *typeEnd = 0;
  if (!text) return nullptr;
  // Read from the end: [nameStart, nameEnd) the name, [wordStart, typeEndPos)
  // the type's last word with the marks behind it.
  size_t nameEnd = Len(text);
  while (nameEnd > 0 && IsBlank(text[nameEnd - 1])) --nameEnd;
  size_t nameStart = nameEnd;
  while (nameStart > 0 && !IsBlank(text[nameStart - 1]) && text[nameStart - 1] != u'*' && text[nameStart - 1] != u'&')
    --nameStart;
  CopyCut(name, nameSize, text + nameStart, nameEnd - nameStart);
  size_t typeEndPos = nameStart;
  while (typeEndPos > 0 && IsBlank(text[typeEndPos - 1])) --typeEndPos;
  size_t marks = typeEndPos;
  while (marks > 0 && (IsBlank(text[marks - 1]) || IsTypeMark(text[marks - 1]))) --marks;
  size_t wordStart = marks;
  while (wordStart > 0 && !IsBlank(text[wordStart - 1])) --wordStart;
  CopyCut(type, typeSize, text + wordStart, typeEndPos - wordStart);
  if (typeEnd && typeEndPos > 0) *typeEnd = text[typeEndPos - 1];
  return nullptr;
}
