// Finding positions in texts and counting characters and items.
#include "str_search.h"
#include "text_common.h"

#include <cstring>
#include <string>
#include <string_view>

#include "str_dup.h"

namespace {

using brennic_text::FindIf;
using brennic_text::IsAsciiLetter;
using brennic_text::IsBlank;
using brennic_text::IsDigit;
using brennic_text::Mut;

template <class C>
bool IsWordChar(C c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == C('_');
}

template <class C>
C FoldAscii(C c) {
  return (c >= C('A') && c <= C('Z')) ? C(c + 32) : c;
}

using brennic_text::Len;

template <class C>
C* CharStartPos(const C* text, int* lineFeeds, C skip1, C skip2) {
  int lf = 0;
  C* result = nullptr;
  if (text) {
    const C* p = text;
    for (;;) {
      if (*p == 0) break;
      if ((skip1 && *p == skip1) || (skip2 && *p == skip2)) {
        ++p;
        if (*p == 0) {
          result = Mut(p);
          break;
        }
      }
      if (IsBlank(*p)) {
        if (*p == C('\n')) ++lf;
        ++p;
        continue;
      }
      result = Mut(p);
      break;
    }
  }
  if (lineFeeds) *lineFeeds = lf;
  return result;
}

template <class C>
bool InSet(const C* set, C c) {
  for (const C* s = set; *s; ++s)
    if (*s == c) return true;
  return false;
}

template <class C>
C* FindCharOneOf(const C* text, const C* set) {
  if (!text || !set) return nullptr;
  return FindIf(text, [set](C c) { return InSet(set, c); });
}

// _wcsnicmp/_strnicmp over ASCII folding: equal when the first n units agree
// or both texts end together before that.
template <class C>
bool EqualNoCase(const C* a, const C* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

template <class C>
C* FindNoCase(const C* text, int textLen, const C* lastStart, const C* word, int wordLen) {
  if (!text || !word || !*text || !*word) return nullptr;
  size_t tl = textLen > 0 ? static_cast<size_t>(textLen) : Len(text);
  size_t wl = wordLen > 0 ? static_cast<size_t>(wordLen) : Len(word);
  if (!lastStart) {
    // The last start at which the whole word lies inside the text's length.
    if (tl < wl) return nullptr;
    lastStart = text + (tl - wl);
  }
  for (const C* p = text; p <= lastStart && *p; ++p)
    if (EqualNoCase(p, word, wl)) return Mut(p);
  return nullptr;
}

template <class C>
const C* FindSub(const C* text, const C* word, size_t wl) {
  for (const C* p = text; *p; ++p) {
    size_t i = 0;
    while (i < wl && p[i] == word[i]) ++i;
    if (i == wl) return p;
  }
  return nullptr;
}

template <class C>
C* FindCode(const C* text, const C* word, C** outPos) {
  if (outPos) *outPos = nullptr;
  if (!text || !word || !*word) return nullptr;
  size_t wl = Len(word);
  const C* from = text;
  while (const C* q = FindSub(from, word, wl)) {
    C after = q[wl];
    bool wordAfter = after != 0 && IsWordChar(after);
    bool wordBefore = q > text && IsWordChar(q[-1]);
    if (!wordAfter && !wordBefore) return Mut(q);
    if (!wordAfter && after == 0) {
      // Ends the text glued to a word before it: nothing further can follow.
      if (outPos) *outPos = Mut(q + wl);
      return nullptr;
    }
    from = q + wl;
  }
  return nullptr;
}

template <class C>
int CharCount(const C* text, C ch, BOOL ignoreTrailing) {
  if (!text) return 0;
  int count = 0;
  bool trailing = false;
  for (const C* p = text; *p; ++p) {
    if (*p == ch) {
      ++count;
      trailing = true;
    } else if (!IsBlank(*p)) {
      trailing = false;
    }
  }
  if (ignoreTrailing && trailing && count > 0) --count;
  return count;
}

bool IsTypeEndMark(char16_t c) {
  return c == u'&' || c == u'+' || c == u';' || c == u'=' || c == u'|' || c == u'}';
}

bool IsKeywordName(std::u16string_view name) {
  static const char16_t* const kNames[] = {u"if", u"for", u"foreach", u"switch", u"while", u"=",
                                           u"+",  u"-",   u"/",       u"*",      u"operator"};
  for (const char16_t* k : kNames) {
    size_t kl = Len(k);
    if (kl == name.size() && EqualNoCase(name.data(), k, kl)) return true;
  }
  return false;
}

// Name and type buffers of the definition finder hold 200 characters.
constexpr size_t kFuncWordUnits = 199;
// The head before a '(' is kept in a work buffer of 500,000 characters.
constexpr size_t kFuncHeadUnits = 500000;

}  // namespace

TCHAR* StrGetCharStartPos(const TCHAR* text, int* lineFeeds) {
  return CharStartPos<TCHAR>(text, lineFeeds, 0, 0);
}
TCHAR* StrGetCharStartPosW(const TCHAR* text, int* lineFeeds, TCHAR skip1, TCHAR skip2) {
  return CharStartPos(text, lineFeeds, skip1, skip2);
}
char* StrGetCharStartPosA(const char* text, int* lineFeeds, char skip1, char skip2) {
  return CharStartPos(text, lineFeeds, skip1, skip2);
}

TCHAR* StrGetCharEndPos(const TCHAR* text) { return text ? Mut(text + Len(text)) : nullptr; }
char* StrGetCharEndPosA(const char* text) { return text ? Mut(text + Len(text)) : nullptr; }

TCHAR* StrGetAlphabetStartPos(const TCHAR* text) { return FindIf(text, IsAsciiLetter<TCHAR>); }
char* StrGetAlphabetStartPosA(const char* text) { return FindIf(text, IsAsciiLetter<char>); }
TCHAR* StrFindNumberChar(const TCHAR* text) { return FindIf(text, IsDigit<TCHAR>); }
char* StrFindNumberCharA(const char* text) { return FindIf(text, IsDigit<char>); }

TCHAR* StrFindCharOneOf(const TCHAR* text, const TCHAR* set) { return FindCharOneOf(text, set); }
char* StrFindCharOneOfA(const char* text, const char* set) { return FindCharOneOf(text, set); }

TCHAR* StrFindNthParamPtrOneOf(const TCHAR* text, int n, const TCHAR* set) {
  if (!text || !set || n < 1) return nullptr;
  for (const TCHAR* p = text; *p; ++p)
    if (InSet(set, *p) && --n == 0) return Mut(p);
  return nullptr;
}

TCHAR* StrFindNoCase(const TCHAR* text, int textLen, const TCHAR* lastStart, const TCHAR* word, int wordLen) {
  return FindNoCase(text, textLen, lastStart, word, wordLen);
}
char* StrFindNoCaseA(const char* text, int textLen, const char* lastStart, const char* word, int wordLen) {
  return FindNoCase(text, textLen, lastStart, word, wordLen);
}

TCHAR* StrFindCodeW(const TCHAR* text, const TCHAR* word, TCHAR** outPos) { return FindCode(text, word, outPos); }
char* StrFindCodeA(const char* text, const char* word, char** outPos) { return FindCode(text, word, outPos); }

TCHAR* StrFindSeparateChar(const TCHAR* start, const TCHAR* pos, TCHAR ch, BOOL forward, BOOL stopAtBlanks,
                           BOOL stopAtBrace) {
  if (!start || !pos || pos < start) return nullptr;
  auto hit = [&](TCHAR c) {
    return c == u'=' || c == ch || (stopAtBlanks && (c == u' ' || c == u'\t')) || (stopAtBrace && c == u'}');
  };
  if (forward) return FindIf(pos, hit);
  for (const TCHAR* p = pos;; --p) {
    if (*p == 0) return nullptr;
    if (hit(*p)) return Mut(p);
    if (p == start) return nullptr;
  }
}

TCHAR* StrFindWhiteSpaceChar(const TCHAR* start, const TCHAR* pos, BOOL identifier, int delimiterBits, BOOL forward) {
  if (!start || !pos || pos < start) return nullptr;
  auto delim = [&](TCHAR c) {
    return IsBlank(c) || ((delimiterBits & 1) && c == u'.') || ((delimiterBits & 2) && c == u':') ||
           ((delimiterBits & 4) && c == u'=') || (identifier && !IsWordChar(c));
  };
  // Forwards a ':' or '=' whose bit is set is a bound like the '.', so the
  // result is that character's position.
  if (forward) return FindIf(pos, delim);
  for (const TCHAR* p = pos;; --p) {
    if (*p == 0) return nullptr;
    if (delim(*p)) return Mut(p == pos ? p : p + 1);
    if (p == start) return nullptr;
  }
}

int StrGetCharCount(const TCHAR* text, TCHAR ch, BOOL ignoreTrailing) { return CharCount(text, ch, ignoreTrailing); }
int StrGetCharCountA(const char* text, char ch, BOOL ignoreTrailing) { return CharCount(text, ch, ignoreTrailing); }

int StrGetAlphabetCharCount(const TCHAR* text, int* outLen) {
  int len = text ? static_cast<int>(Len(text)) : 0;
  if (outLen) *outLen = len;
  if (len > 2 || len == 0) return len;
  int count = 0;
  for (int i = 0; i < len; ++i)
    if (text[i] >= u'Z') ++count;
  return count;
}

int StrComparePathNoCase(const TCHAR* first, const TCHAR* second, int count) {
  if (!first || !second) return -1;
  if (count > 0 && Len(first) < static_cast<size_t>(count)) return -1;
  int code = 0;
  for (int i = 0; i < count; ++i) {
    if (code != 0 || second[i] == 0) return -1;
    TCHAR a = first[i], b = second[i];
    if (a == u'/')
      code = (b == u'/' || b == u'\\') ? 0 : -2;
    else if (a == u'\\')
      code = (b == u'\\' || b == u'/') ? 0 : -3;
    else
      code = a == b ? 0 : -4;
  }
  return code;
}

int StrCheckParamCount(const TCHAR* list, TCHAR sep, TCHAR* out, const TCHAR* itemFormat, TCHAR from, TCHAR to) {
  if (out) *out = 0;
  if (!list || !*list) return 0;
  const TCHAR* fmt = itemFormat ? itemFormat : u"%s";
  int count = 0;
  const TCHAR* p = StrGetCharStartPos(list, nullptr);
  while (p && *p) {
    if (*p == sep) break;  // an empty item ends the scan
    const TCHAR* end = p;
    while (*end && *end != sep) ++end;
    // Items are copied into a work buffer of 200 characters; longer ones are cut.
    std::u16string item(p, std::min<size_t>(static_cast<size_t>(end - p), 199));
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
    if (!item.empty()) {
      ++count;
      if (from && to)
        for (auto& c : item)
          if (c == from) c = to;
      if (out) StrAppendText(out, fmt, item.c_str());
    }
    if (*end == 0) break;
    p = StrGetCharStartPos(end + 1, nullptr);
  }
  return count;
}

int StrGetFuncCountFromText(const TCHAR* source, TCHAR* outDecls, int maxLen) {
  if (outDecls) *outDecls = 0;
  if (!source) return 0;
  std::u16string_view text(source);
  const size_t npos = std::u16string_view::npos;
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lp = text.find(u'(', pos);
    if (lp == npos) break;
    size_t rp = text.find(u')', lp + 1);
    if (rp == npos) break;
    size_t lb = text.find(u'{', rp + 1);
    size_t sc = text.find(u';', rp + 1);
    bool body = lb != npos && (sc == npos || lb < sc);
    for (size_t i = rp + 1; body && i < lb; ++i)
      if (!IsBlank(text[i])) body = false;
    if (body) {
      std::u16string_view head = text.substr(pos, std::min(lp - pos, kFuncHeadUnits));
      while (!head.empty() && IsBlank(head.back())) head.remove_suffix(1);
      // Last word: the name; the word before it: the type.
      size_t nameStart = head.size();
      while (nameStart > 0 && !IsBlank(head[nameStart - 1])) --nameStart;
      std::u16string_view name = head.substr(nameStart);
      std::u16string_view rest = head.substr(0, nameStart);
      while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
      size_t typeStart = rest.size();
      while (typeStart > 0 && !IsBlank(rest[typeStart - 1])) --typeStart;
      std::u16string_view type = rest.substr(typeStart);
      bool ok = !type.empty() && !name.empty() && type.front() != u'#' && type.front() != u':' &&
                !IsTypeEndMark(type.back()) && !IsKeywordName(name);
      if (ok) {
        ++count;
        if (outDecls) {
          std::u16string n(name.substr(0, kFuncWordUnits)), t(type.substr(0, kFuncWordUnits));
          StrAppendText3(outDecls, n.c_str(), maxLen, u"\r\n", u"%s %s();", t.c_str(), n.c_str());
        }
      }
    }
    pos = rp + 2;  // behind ")" and the character after it
  }
  return count;
}
