// Replacing characters and texts.
#include "str_replace.h"
#include "text_common.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ui/gdi.h"

namespace {

using brennic_text::Len;

template <class C>
bool InSet(const C* set, C c) {
  for (const C* s = set; *s; ++s)
    if (*s == c) return true;
  return false;
}

// Copies src to dst (which may be src itself) replacing characters for which
// `match` holds; a replacement of 0 drops them. Returns the count found.
template <class C, class Match>
int MapChars(const C* src, C* dst, Match match, C replacement) {
  int count = 0;
  C* w = dst;
  for (const C* r = src; *r; ++r) {
    if (match(*r)) {
      ++count;
      if (replacement) *w++ = replacement;
    } else {
      *w++ = *r;
    }
  }
  *w = 0;
  return count;
}

template <class C>
int ReplaceChar(C* text, C ch, C rep) {
  if (!text || !ch) return 0;
  return MapChars<C>(text, text, [ch](C c) { return c == ch; }, rep);
}

template <class C>
int ReplaceChar2(const C* src, C* dst, C ch, C rep) {
  if (!dst) return 0;
  if (!src) {
    *dst = 0;
    return 0;
  }
  return MapChars<C>(src, dst, [ch](C c) { return ch && c == ch; }, rep);
}

template <class C>
int ReplaceOneOf(C* text, const C* set, C rep) {
  if (!text || !set) return 0;
  return MapChars<C>(text, text, [set](C c) { return InSet(set, c); }, rep);
}

// Builds the text with every occurrence replaced. `limit` (0 = none) is the
// largest result length allowed; an occurrence whose replacement would pass
// it stays as it is.
template <class C>
int BuildReplaced(std::basic_string_view<C> text, std::basic_string_view<C> pattern, std::basic_string_view<C> rep,
                  std::basic_string<C>* out, size_t limit = 0) {
  int count = 0;
  out->clear();
  size_t pos = 0;
  size_t finalLen = text.size();
  for (;;) {
    size_t at = text.find(pattern, pos);
    if (at == std::basic_string_view<C>::npos) break;
    if (limit && rep.size() > pattern.size() && finalLen + rep.size() - pattern.size() > limit) break;
    out->append(text.substr(pos, at - pos));
    out->append(rep);
    finalLen = finalLen + rep.size() - pattern.size();
    pos = at + pattern.size();
    ++count;
  }
  out->append(text.substr(pos));
  return count;
}

template <class C>
std::basic_string_view<C> View(const C* s) {
  return s ? std::basic_string_view<C>(s) : std::basic_string_view<C>();
}

template <class C>
C* HeapCopy(const std::basic_string<C>& s) {
  C* out = static_cast<C*>(std::calloc(s.size() + 1, sizeof(C)));
  if (out) std::memcpy(out, s.data(), s.size() * sizeof(C));
  return out;
}

template <class C>
int ReplaceText(const C* text, const C* pattern, const C* rep, C** newText, int* newLen) {
  if (newText) *newText = nullptr;
  if (newLen) *newLen = 0;
  if (!text || !pattern || !*pattern) return 0;
  std::basic_string<C> out;
  int count = BuildReplaced(View(text), View(pattern), View(rep), &out);
  if (count == 0 || !newText) return count;
  *newText = HeapCopy(out);
  if (newLen && *newText) *newLen = static_cast<int>(out.size());
  return count;
}

template <class C>
void CopyBack(C* text, const std::basic_string<C>& s) {
  std::memcpy(text, s.data(), s.size() * sizeof(C));
  text[s.size()] = 0;
}

template <class C>
int ReplaceTextToChar(C* text, const C* pattern, C ch) {
  if (!text || !pattern || !*pattern) return 0;
  C rep[2] = {ch, 0};
  std::basic_string<C> out;
  int count = BuildReplaced(View<C>(text), View(pattern), std::basic_string_view<C>(rep, 1), &out);
  if (count) CopyBack(text, out);
  return count;
}

}  // namespace

int StrReplaceChar(TCHAR* text, TCHAR ch, TCHAR replacement) { return ReplaceChar(text, ch, replacement); }
int StrReplaceCharA(char* text, char ch, char replacement) { return ReplaceChar(text, ch, replacement); }
int StrReplaceChar2(const TCHAR* source, TCHAR* target, TCHAR ch, TCHAR replacement) {
  return ReplaceChar2(source, target, ch, replacement);
}
int StrReplaceChar2A(const char* source, char* target, char ch, char replacement) {
  return ReplaceChar2(source, target, ch, replacement);
}
int StrReplaceCharOneOf(TCHAR* text, const TCHAR* set, TCHAR replacement) {
  return ReplaceOneOf(text, set, replacement);
}
int StrReplaceCharOneOfA(char* text, const char* set, char replacement) { return ReplaceOneOf(text, set, replacement); }

int StrReplaceChars(TCHAR* text, const TCHAR* chars, const TCHAR* replacements, int count) {
  if (!text || !chars || !replacements) return 0;
  // Only pairs that both texts hold are used.
  size_t pairs = std::min(Len(chars), Len(replacements));
  if (count > 0) pairs = std::min(pairs, static_cast<size_t>(count));
  int made = 0;
  for (TCHAR* p = text; *p; ++p)
    for (size_t i = 0; i < pairs; ++i)
      if (*p == chars[i]) {
        *p = replacements[i];
        ++made;
      }
  return made;
}

int StrReplaceCharToStringA(const char* source, char* target, char ch, const char* replacement) {
  if (!target) return 0;
  *target = 0;
  if (!source) return 0;
  size_t rl = replacement ? Len(replacement) : 0;
  int count = 0;
  char* w = target;
  for (const char* r = source; *r; ++r) {
    if (ch && *r == ch) {
      ++count;
      if (rl) std::memcpy(w, replacement, rl);
      w += rl;
    } else {
      *w++ = *r;
    }
  }
  *w = 0;
  return count;
}

int StrReplaceText(const TCHAR* text, const TCHAR* pattern, const TCHAR* replacement, TCHAR** newText, int* newLen) {
  return ReplaceText(text, pattern, replacement, newText, newLen);
}
int StrReplaceTextA(const char* text, const char* pattern, const char* replacement, char** newText, int* newLen) {
  return ReplaceText(text, pattern, replacement, newText, newLen);
}

int StrReplaceText2(TCHAR* text, const TCHAR* pattern, const TCHAR* replacement) {
  if (!text || !pattern || !*pattern) return 0;
  if (View(replacement).size() > Len(pattern)) return 0;
  std::u16string out;
  int count = BuildReplaced(View<TCHAR>(text), View(pattern), View(replacement), &out);
  if (count) CopyBack(text, out);
  return count;
}

int StrReplaceText2A(char* text, const char* pattern, const char* replacement) {
  if (!text || !pattern || !*pattern) return 0;
  std::string_view t(text), rep = View(replacement);
  std::string out;
  int count = BuildReplaced(t, View(pattern), rep, &out, t.size() + 30 * rep.size());
  if (count) CopyBack(text, out);
  return count;
}

int StrReplaceText3(const TCHAR* text, TCHAR* target, const TCHAR* pattern, const TCHAR* replacement) {
  if (!target) return 0;
  *target = 0;
  if (!text) return 0;
  if (!pattern || !*pattern) {
    std::memcpy(target, text, (Len(text) + 1) * sizeof(TCHAR));
    return 0;
  }
  std::u16string out;
  int count = BuildReplaced(View(text), View(pattern), View(replacement), &out);
  CopyBack(target, out);
  return count;
}

int StrReplaceText1(TCHAR* text, const TCHAR* pattern, TCHAR ch) {
  if (!text || !pattern || !*pattern) return 0;
  if (ch == 0) {
    std::u16string_view t(text);
    size_t at = t.find(pattern);
    if (at == std::u16string_view::npos) return 0;
    text[at] = 0;
    return 1;
  }
  return ReplaceTextToChar(text, pattern, ch);
}

int StrReplaceText2Char(TCHAR* text, const TCHAR* pattern, TCHAR ch) {
  return ch ? ReplaceTextToChar(text, pattern, ch) : 0;
}
int StrReplaceText2CharA(char* text, const char* pattern, char ch) {
  return ch ? ReplaceTextToChar(text, pattern, ch) : 0;
}

void StrSetEllipsis(TCHAR* text, int index, BOOL markShort) {
  if (!text || index <= 1) return;
  size_t len = Len(text);
  size_t i = static_cast<size_t>(index);
  if (len > i) {
    if (index < 9) {
      text[i] = u'*';
      text[i + 1] = 0;
    } else {
      text[i - 3] = text[i - 2] = text[i - 1] = u'.';
      text[i] = 0;
    }
  } else if (markShort && len >= 2) {
    text[len - 1] = u'*';
  }
}

int StrShrinkText(const TCHAR* path, TCHAR* target, HDC dc, int widthLimit) {
  if (!target) return 0;
  *target = 0;
  if (!path) return 0;
  // Path buffers hold 260 characters with the NUL.
  std::u16string_view p(path, std::min<size_t>(Len(path), MAX_PATH - 1));
  auto width = [dc](std::u16string_view s) -> int {
    SIZE size{0, 0};
    if (!GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size)) return 0;
    return size.cx;
  };
  auto put = [target](std::u16string_view s) {
    std::memcpy(target, s.data(), s.size() * sizeof(TCHAR));
    target[s.size()] = 0;
  };
  int whole = width(p);
  size_t lastSlash = p.rfind(u'\\');
  if (whole <= widthLimit || lastSlash == std::u16string_view::npos || lastSlash == 0) {
    put(p);
    return whole;
  }
  std::u16string_view last = p.substr(lastSlash);
  auto form = [&](size_t at) {
    std::u16string s(p.substr(0, at));
    s += u"\\...";
    s += last;
    return s;
  };
  // Heads end at a backslash before the last one; the longest whose form fits
  // wins, and when none fits the shortest is used, as narrow as it gets.
  std::u16string best;
  int bestWidth = 0;
  for (size_t at = p.find(u'\\'); at < lastSlash; at = p.find(u'\\', at + 1)) {
    std::u16string candidate = form(at);
    int w = width(candidate);
    if (best.empty() || w <= widthLimit) {
      best = std::move(candidate);
      bestWidth = w;
    }
    if (w > widthLimit) break;
  }
  if (best.empty()) {
    put(p);
    return whole;
  }
  put(best);
  return bestWidth;
}
