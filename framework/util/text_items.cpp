// Numbers and item lists read from separated texts.
#include "str_items.h"
#include "text_common.h"

#include <string>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "str_number.h"
#include "str_parts.h"

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;

// Steps over one character: in 8-bit text a lead byte of the ANSI code page
// and its trail byte are one character (lead bytes are never ASCII, so ASCII
// bytes do not ask the code page); never past the NUL.
template <class C>
const C* Next(const C* p) {
  if constexpr (sizeof(C) == 1) {
    if (static_cast<BYTE>(*p) >= 0x80 && IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) return p + 2;
  }
  return p + 1;
}

// The first `ch` from p on, or null.
template <class C>
const C* Find(const C* p, C ch) {
  for (; *p; p = Next(p))
    if (*p == ch) return p;
  return nullptr;
}

// [begin, end) as a text of at most `limit` characters.
template <class C>
std::basic_string<C> Piece(const C* begin, const C* end, size_t limit) {
  size_t n = static_cast<size_t>(end - begin);
  return std::basic_string<C>(begin, n < limit ? n : limit);
}

template <class C>
std::basic_string<C> Piece(const C* begin, size_t limit) {
  return Piece(begin, begin + Len(begin), limit);
}

template <class C>
void Trim(std::basic_string<C>& s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  size_t e = s.size();
  while (e > b && IsBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
}

template <class C>
void TrimRight(std::basic_string<C>& s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  s.resize(e);
}

bool IsDigit(unsigned c) { return c >= '0' && c <= '9'; }

int ReadInt(const TCHAR* s) { return ttoi(s); }
LONG ReadLong(const TCHAR* s) { return ttol(s); }
LONG ReadLong(const char* s) { return AtoL(s, FALSE); }

template <class T>
void Set(T* out, T value) {
  if (out) *out = value;
}

// Reports a leading non-digit as the prefix and drops it from the piece.
template <class C>
void TakePrefix(std::basic_string<C>& piece, C* prefix) {
  if (piece.empty() || IsDigit(static_cast<unsigned>(piece[0]) & 0xFFFFu)) return;
  Set(prefix, piece[0]);
  size_t skip = static_cast<size_t>(Next(piece.c_str()) - piece.c_str());
  piece.erase(0, skip);
}

template <class C>
void CopyOut(C* out, const std::basic_string<C>& s) {
  if (!out) return;
  s.copy(out, s.size());
  out[s.size()] = 0;
}

// StrSplitText2Long and StrSplitText2Nums: `cuts` is the number of
// separators behind the first that are written over with a NUL (1 or 2).
int SplitNums(TCHAR* text, int* first, int* second, TCHAR* prefix, int mode, TCHAR separator, int* third,
              int* fourth, int cuts) {
  Set(prefix, TCHAR(0));
  Set(first, 0);
  Set(second, 0);
  Set(third, 0);
  Set(fourth, 0);
  if (!text) return 0;
  const TCHAR* sep = Find<TCHAR>(text, separator);
  if (!sep || sep == text) {
    Set(mode == 2 ? second : first, ReadInt(text));
    return sep ? 2 : 1;
  }
  std::u16string head = Piece<TCHAR>(text, sep, 127);
  TakePrefix(head, prefix);
  Set(first, ReadInt(head.c_str()));
  int* behind[3] = {second, third, fourth};
  TCHAR* p = const_cast<TCHAR*>(sep) + 1;
  for (int i = 0;; ++i) {
    TCHAR* next = i < cuts ? const_cast<TCHAR*>(Find<TCHAR>(p, separator)) : nullptr;
    if (next) *next = 0;
    Set(behind[i], ReadInt(p));
    if (!next) break;
    p = next + 1;
  }
  return 2;
}

template <class C, class N>
int SplitText3(const C* text, N* first, N* second, C* prefix, C* textOut, C separator) {
  Set(prefix, C(0));
  Set(first, N(0));
  Set(second, N(0));
  if (textOut) textOut[0] = 0;
  if (!text) return 0;
  int seen = 0;
  const C* p = text;
  for (;;) {
    const C* sep = Find(p, separator);
    const C* end = sep ? sep : p + Len(p);
    if (!sep && end == p) break;  // an empty field behind the last separator
    std::basic_string<C> field = Piece(p, end, 199);
    ++seen;
    if (seen <= 2) {
      TakePrefix(field, prefix);
      Set(seen == 1 ? first : second, static_cast<N>(ReadLong(field.c_str())));
    } else if (seen == 3 && textOut) {
      CopyOut(textOut, field);
    }
    if (!sep) break;
    p = sep + 1;
  }
  return seen;
}

// Calls take(item) for every item of the list (cut at the separator, at most
// 499 characters, trimmed) that is not empty.
template <class Take>
void ForEachItem(const TCHAR* list, TCHAR separator, Take take) {
  for (const TCHAR* p = list;;) {
    const TCHAR* sep = Find(p, separator);
    const TCHAR* end = sep ? sep : p + Len(p);
    std::u16string item = Piece(p, end, 499);
    Trim(item);
    if (!item.empty()) take(item);
    if (!sep) break;
    p = sep + 1;
  }
}

// The formatted item behind its joiner (none for the first), cut at 499.
std::u16string Formatted(const std::u16string& item, const TCHAR* itemFormat, const TCHAR* joiner, int taken) {
  std::u16string piece;
  if (taken > 0) piece = joiner && *joiner ? joiner : u" ";
  piece += platform::StrFormatT(itemFormat ? itemFormat : u"%s", item.c_str());
  if (piece.size() > 499) piece.resize(499);
  return piece;
}

int FormatItems(TCHAR* out, const TCHAR* list, TCHAR separator, const TCHAR* pathFormat, const TCHAR* pathArgument,
                bool checkPath, const TCHAR* itemFormat, const TCHAR* joiner) {
  if (!out) return 0;
  out[0] = 0;
  if (!list) return 0;
  TCHAR* end = out;
  int taken = 0;
  ForEachItem(list, separator, [&](const std::u16string& item) {
    if (checkPath) {
      TCHAR path[260];
      FormatT(path, 260, pathFormat ? pathFormat : u"%s%s", pathArgument ? pathArgument : u"", item.c_str());
      if (!FILEEXISTS_W(path)) return;
    }
    std::u16string piece = Formatted(item, itemFormat, joiner, taken);
    end += piece.copy(end, piece.size());
    *end = 0;
    ++taken;
  });
  return taken;
}

}  // namespace

int StrSplitNumTextPair(const TCHAR* text, LONG* number, TCHAR* textOut, TCHAR separator) {
  Set(number, LONG(0));
  const TCHAR* sep = text ? Find(text, separator) : nullptr;
  if (!sep) {
    if (textOut) textOut[0] = 0;
    if (text && textOut) tcscpy(textOut, text);
    return 1;
  }
  Set(number, ReadLong(Piece(text, sep, 63).c_str()));
  if (textOut) tcscpy(textOut, sep + 1);
  return 2;
}

int StrSplitText2Float(const TCHAR* text, double* first, double* second, TCHAR separator) {
  Set(first, 0.0);
  Set(second, 0.0);
  if (!text) return 0;
  const TCHAR* sep = Find(text, separator);
  if (sep && sep != text) {
    Set(first, ttof(Piece(text, sep, 49).c_str()));
    Set(second, ttof(sep + 1));
    return 2;
  }
  Set(first, ttof(text));
  return sep ? 1 : 0;
}

int StrSplitText2FloatA(const char* text, double* value1, double* value2, double* value3, double* value4,
                        char separator) {
  double* values[4] = {value1, value2, value3, value4};
  for (double* v : values) Set(v, 0.0);
  if (!text) return 0;
  int read = 0;
  for (const char* p = text; read < 4;) {
    const char* sep = Find(p, separator);
    const char* end = sep ? sep : p + Len(p);
    Set(values[read++], AtoF(Piece(p, end, 51).c_str(), FALSE));
    if (!sep) break;
    p = sep + 1;
  }
  return read;
}

int StrSplitText2Long(TCHAR* text, int* first, int* second, TCHAR* prefix, int mode, TCHAR separator, int* third) {
  return SplitNums(text, first, second, prefix, mode, separator, third, nullptr, 1);
}

int StrSplitText2Nums(TCHAR* text, int* first, int* second, TCHAR* prefix, int mode, TCHAR separator, int* third,
                      int* fourth) {
  return SplitNums(text, first, second, prefix, mode, separator, third, fourth, 2);
}

int StrSplitText3Long(const TCHAR* text, LONG* first, LONG* second, TCHAR* prefix, TCHAR* textOut, int /*reserved*/,
                      TCHAR separator) {
  return SplitText3(text, first, second, prefix, textOut, separator);
}

int StrSplitText3LongA(const char* text, LONG* first, LONG* second, char* prefix, char* textOut, int /*reserved*/,
                       char separator) {
  return SplitText3(text, first, second, prefix, textOut, separator);
}

int StrSplitText3Int(const TCHAR* text, int* first, int* second, TCHAR* prefix, TCHAR* textOut, int /*reserved*/,
                     TCHAR separator) {
  return SplitText3(text, first, second, prefix, textOut, separator);
}

int StrGetTextSplitCount(const TCHAR* text, TCHAR separator, BOOL countEmptyLast) {
  if (!text) return 0;
  int count = 0;
  const TCHAR* last = text;
  for (const TCHAR* p = text; (p = Find(p, separator)) != nullptr; ++p) {
    ++count;
    last = p + 1;
  }
  return count + (*last || countEmptyLast ? 1 : 0);
}

int StrSplitTextWithFormat(TCHAR* out, const TCHAR* list, TCHAR separator, const TCHAR* itemFormat,
                           const TCHAR* joiner) {
  return FormatItems(out, list, separator, nullptr, nullptr, false, itemFormat, joiner);
}

int StrSplitTextWithFilePathCheck(TCHAR* out, const TCHAR* list, TCHAR separator, const TCHAR* pathFormat,
                                  const TCHAR* pathArgument, const TCHAR* itemFormat, const TCHAR* joiner) {
  return FormatItems(out, list, separator, pathFormat, pathArgument, true, itemFormat, joiner);
}

int StrSplitColumnTitleListToDoubleStringArray(TCHAR (*rows)[20], const TCHAR* list, TCHAR separator) {
  if (!rows || !list) return 0;
  constexpr size_t kTitleChars = 19;
  int position = 0;
  for (const TCHAR* p = list;;) {
    const TCHAR* sep = Find(p, separator);
    const TCHAR* end = sep ? sep : p + Len(p);
    if (!sep && end == p) break;  // an empty item behind the last separator
    ++position;
    std::u16string item = Piece(p, end, 299);
    TrimRight(item);
    if (item.find(u':') == std::u16string::npos) {
      CopyOut(rows[position - 1], item.substr(0, kTitleChars));
    } else {
      TCHAR numbers[300];
      TCHAR title[300];
      StrSplitText2(item.c_str(), numbers, title, u':', FALSE, nullptr);
      int a = 0, b = 0;
      TCHAR prefix = 0;
      StrSplitText2Nums(numbers, &a, &b, &prefix, 2, u'/', nullptr, nullptr);
      int row = b >= 0 ? b : a;
      if (row <= 0) row = position;
      if (title[0]) CopyOut(rows[row], std::u16string(title).substr(0, kTitleChars));
    }
    if (!sep) break;
    p = sep + 1;
  }
  return position;
}
