// Trimming and removing.
#include "str_trim.h"
#include "text_common.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "str_replace.h"

namespace {

using brennic_text::IsBlank;

using brennic_text::Len;

// The number of characters to look at: measured below 1, never past the NUL.
template <class C>
size_t LookLen(const C* s, int len) {
  if (len < 1) return Len(s);
  size_t n = 0;
  while (n < static_cast<size_t>(len) && s[n]) ++n;
  return n;
}

template <class C, class Drop>
int TrimRightIf(C* text, int len, Drop drop) {
  if (!text || !*text) return len;
  size_t n = LookLen(text, len);
  while (n > 0 && drop(text[n - 1])) text[--n] = 0;
  return static_cast<int>(n);
}

template <class C, class Drop>
void TrimLeftIf(C* text, int len, Drop drop) {
  if (!text || !*text) return;
  size_t n = LookLen(text, len);
  size_t skip = 0;
  while (skip < n && drop(text[skip])) ++skip;
  if (skip == 0) return;
  // The whole rest moves to the front with its NUL.
  std::memmove(text, text + skip, (Len(text + skip) + 1) * sizeof(C));
}

template <class C>
auto BlankOr(C extra) {
  return [extra](C c) { return IsBlank(c) || (extra && c == extra); };
}

auto InSetA(const char* set) {
  return [set](char c) {
    if (!set || !c) return false;
    return std::strchr(set, c) != nullptr;
  };
}

template <class C>
C FoldAscii(C c) {
  return (c >= C('A') && c <= C('Z')) ? C(c + 32) : c;
}

template <class C>
bool MatchAt(const C* p, const C* pattern, size_t pl, bool ignoreCase) {
  for (size_t i = 0; i < pl; ++i) {
    if (p[i] == 0) return false;
    if (ignoreCase ? FoldAscii(p[i]) != FoldAscii(pattern[i]) : p[i] != pattern[i]) return false;
  }
  return true;
}

template <class C>
int RemoveText(C* text, const C* pattern, BOOL ignoreCase, C** newText) {
  if (newText) *newText = nullptr;
  if (!text || !*text || !pattern || !*pattern) return 0;
  size_t pl = Len(pattern);
  std::basic_string<C> out;
  for (const C* p = text; *p;) {
    if (MatchAt(p, pattern, pl, ignoreCase)) {
      p += pl;
    } else {
      out.push_back(*p++);
    }
  }
  if (newText) {
    *newText = static_cast<C*>(std::calloc(out.size() + 1, sizeof(C)));
    if (*newText) std::memcpy(*newText, out.data(), out.size() * sizeof(C));
  } else {
    std::memcpy(text, out.data(), out.size() * sizeof(C));
    text[out.size()] = 0;
  }
  return 0;
}

template <class C>
void RemoveTrailingFloatZero(C* text) {
  if (!text) return;
  C* dot = text;
  while (*dot && *dot != C('.')) ++dot;
  if (!*dot) return;
  C* frac = dot + 1;
  bool allZero = true;
  for (C* p = frac; *p; ++p)
    if (*p != C('0')) allZero = false;
  if (allZero) {
    *dot = 0;
    return;
  }
  // The last '0' comes after every other character only when it ends the text.
  size_t n = Len(frac);
  if (frac[n - 1] == C('0')) frac[n - 1] = 0;
}

bool IsWordChar(TCHAR c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

}  // namespace

void StrTrim2(TCHAR* text, int len) {
  int n = StrTrimRight(text, len);
  StrTrimLeft(text, n);
}
void StrTrim2A(char* text, int len) {
  int n = StrTrimRightA(text, len);
  StrTrimLeftA(text, n);
}
void StrTrimLeft(TCHAR* text, int len) { TrimLeftIf(text, len, IsBlank<TCHAR>); }
void StrTrimLeftA(char* text, int len) { TrimLeftIf(text, len, IsBlank<char>); }
void StrTrimLeft2(TCHAR* text, int len, TCHAR extra) { TrimLeftIf(text, len, BlankOr(extra)); }

int StrTrimRight(TCHAR* text, int len) { return TrimRightIf(text, len, IsBlank<TCHAR>); }
// Measures the text for a length below 1, as its UTF-16 twin does.
int StrTrimRightA(char* text, int len) { return TrimRightIf(text, len, IsBlank<char>); }
int StrTrimRight2(TCHAR* text, int len, TCHAR extra) { return TrimRightIf(text, len, BlankOr(extra)); }
int StrTrimRight2W(TCHAR* text, int len, TCHAR extra) { return TrimRightIf(text, len, BlankOr(extra)); }
int StrTrimRight2A(char* text, int len, char extra) { return TrimRightIf(text, len, BlankOr(extra)); }

TCHAR* StrTrimRight3(TCHAR* start, TCHAR* last, TCHAR extra) {
  if (!start || !last || last < start) return last;
  auto drop = BlankOr(extra);
  ptrdiff_t i = last - start;
  while (i >= 0 && drop(start[i])) start[i--] = 0;
  if (i >= 0) return start + i;
  // "Before the start" is computed on the address, as the pointer may leave the text.
  return reinterpret_cast<TCHAR*>(reinterpret_cast<uintptr_t>(start) - sizeof(TCHAR));
}

void StrTrimA2(char* text, int len, const char* set) {
  int n = StrTrimRightA2(text, len, set);
  StrTrimLeftA2(text, n, set);
}
void StrTrimLeftA2(char* text, int len, const char* set) {
  if (set) TrimLeftIf(text, len, InSetA(set));
}
int StrTrimRightA2(char* text, int len, const char* set) {
  if (!set) return len;
  return TrimRightIf(text, len, InSetA(set));
}

int StrRemoveChar(TCHAR* text, TCHAR ch, TCHAR replacement) { return StrReplaceChar(text, ch, replacement); }
int StrRemoveCharA(char* text, char ch, char replacement) { return StrReplaceCharA(text, ch, replacement); }
int StrRemoveChar2(const TCHAR* source, TCHAR* target, TCHAR ch, TCHAR replacement) {
  return StrReplaceChar2(source, target, ch, replacement);
}
int StrRemoveChar2A(const char* source, char* target, char ch, char replacement) {
  return StrReplaceChar2A(source, target, ch, replacement);
}
int StrRemoveCharOneOf(TCHAR* text, const TCHAR* set) { return StrReplaceCharOneOf(text, set, 0); }
int StrRemoveCharOneOfA(char* text, const char* set) { return StrReplaceCharOneOfA(text, set, 0); }

int StrRemoveText(TCHAR* text, const TCHAR* pattern, BOOL ignoreCase, TCHAR** newText) {
  return RemoveText(text, pattern, ignoreCase, newText);
}
int StrRemoveTextA(char* text, const char* pattern, BOOL ignoreCase, char** newText) {
  return RemoveText(text, pattern, ignoreCase, newText);
}

int StrRemoveTextBlock(TCHAR* text, const TCHAR* word, TCHAR endChar) {
  if (!text || !word || !*word) return 0;
  std::u16string_view t(text), w(word);
  for (size_t at = t.find(w); at != std::u16string_view::npos; at = t.find(w, at + 1)) {
    bool before = at > 0 && IsWordChar(t[at - 1]);
    bool after = at + w.size() < t.size() && IsWordChar(t[at + w.size()]);
    if (before || after) continue;
    size_t end = endChar ? t.find(endChar, at + w.size()) : std::u16string_view::npos;
    if (end == std::u16string_view::npos) {
      text[at] = 0;
    } else {
      std::memmove(text + at, text + end + 1, (t.size() - end) * sizeof(TCHAR));
    }
    return 1;
  }
  return 0;
}

void StrRemoveTrailingFloatZero(TCHAR* text) { RemoveTrailingFloatZero(text); }
void StrRemoveTrailingFloatZeroA(char* text) { RemoveTrailingFloatZero(text); }
