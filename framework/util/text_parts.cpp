// Splitting a text into parts.
#include "str_parts.h"
#include "text_common.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;

// A piece of a text, [begin, end).
template <class C>
struct Span {
  const C* begin = nullptr;
  const C* end = nullptr;
  bool Empty() const { return begin == end; }
};

template <class C>
const C* SkipBlanks(const C* p, const C* end) {
  while (p < end && IsBlank(*p)) ++p;
  return p;
}

template <class C>
const C* TrimRightEnd(const C* begin, const C* end) {
  while (end > begin && IsBlank(end[-1])) --end;
  return end;
}

template <class C>
Span<C> Trimmed(const C* begin, const C* end) {
  begin = SkipBlanks(begin, end);
  return {begin, TrimRightEnd(begin, end)};
}

// Steps over one character: in 8-bit text a lead byte of the ANSI code page
// and its trail byte are one character (lead bytes are never ASCII, so ASCII
// bytes do not ask the code page); never past the end.
template <class C>
const C* Next(const C* p, const C* end) {
  if constexpr (sizeof(C) == 1) {
    if (static_cast<BYTE>(*p) >= 0x80 && IsDBCSLeadByte(static_cast<BYTE>(*p)) && p + 1 < end) return p + 2;
  }
  return p + 1;
}

template <class C>
const C* FindChar(const C* p, const C* end, C ch) {
  for (; p < end; p = Next(p, end))
    if (*p == ch) return p;
  return nullptr;
}

template <class C>
void Put(C* out, Span<C> part) {
  if (!out) return;
  size_t n = static_cast<size_t>(part.end - part.begin);
  std::memcpy(out, part.begin, n * sizeof(C));
  out[n] = 0;
}

template <class C>
void Clear(C* out) {
  if (out) out[0] = 0;
}

// ---- StrSplitText2 and its twins

enum class Text2Form { kWide, kAnsi, kAlloc };

// What StrSplitText2 found; a part is written only when its flag is set.
template <class C>
struct Text2Result {
  int result = 0;
  Span<C> first, second, rest;
  bool hasFirst = false, hasSecond = false, hasRest = false;
  C* cutAt = nullptr;  // 8-bit form: the separator that ends the second part
};

template <class C>
void SinglePart(Text2Result<C>& r, const C* from, const C* end, bool toSecond) {
  Span<C> part = Trimmed(from, end);
  if (part.Empty()) return;
  if (toSecond) {
    r.second = part;
    r.hasSecond = true;
  } else {
    r.first = part;
    r.hasFirst = true;
  }
}

template <class C>
Text2Result<C> SplitText2(const C* text, C separator, bool toSecond, bool wantSecond, Text2Form form) {
  Text2Result<C> r;
  const C* end = text + Len(text);
  const C* start = form == Text2Form::kAnsi ? SkipBlanks(text, end) : text;
  const C* sep = FindChar(start, end, separator);
  if (!sep || sep == start) {
    r.result = !sep && form == Text2Form::kAnsi ? 0 : 1;
    SinglePart(r, start, end, toSecond);
    return r;
  }
  const C* head = SkipBlanks(start, sep);
  const C* remainder = sep + 1;
  r.first = {head, sep};
  if (form != Text2Form::kAnsi && head < sep && (*head == C('"') || *head == C('\''))) {
    if (const C* close = FindChar(head + 1, end, *head)) {
      r.first = {head, close + 1};
      remainder = close + 1;
    }
  }
  r.first.end = TrimRightEnd(r.first.begin, r.first.end);
  r.hasFirst = true;
  bool secondSplit = false;
  if (wantSecond && remainder < end) {
    secondSplit = true;
    if (const C* next = FindChar(remainder, end, separator)) {
      r.second = Trimmed(remainder, next);
      if (form == Text2Form::kAnsi) {
        r.cutAt = const_cast<C*>(next);
        r.rest = {SkipBlanks(next + 1, end), end};
      } else {
        r.rest = Trimmed(next + 1, end);
      }
      r.hasRest = true;
    } else {
      r.second = Trimmed(remainder, end);
    }
    r.hasSecond = true;
  }
  r.result = 2;
  if (!r.first.Empty() || (secondSplit && !r.second.Empty())) return r;
  const C* singleEnd = r.cutAt ? r.cutAt : end;
  if (remainder < singleEnd) SinglePart(r, remainder, singleEnd, toSecond);
  return r;
}

template <class C>
C* HeapCopy(Span<C> part) {
  if (part.Empty()) return nullptr;
  size_t n = static_cast<size_t>(part.end - part.begin);
  C* copy = static_cast<C*>(std::malloc((n + 1) * sizeof(C)));
  if (copy) Put(copy, part);
  return copy;
}

// ---- StrSplitText3

template <class C>
const C* DropDash(const C* begin, const C* sepPos, bool drop) {
  if (drop && sepPos > begin && sepPos[-1] == C('-')) return sepPos - 1;
  return sepPos;
}

}  // namespace

int StrSplitText2(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR separator, BOOL singleToSecond, TCHAR* rest) {
  Clear(first);
  Clear(second);
  Clear(rest);
  if (!text || !*text) return 0;
  Text2Result<TCHAR> r = SplitText2(text, separator, singleToSecond != FALSE, second != nullptr, Text2Form::kWide);
  if (r.hasFirst) Put(first, r.first);
  if (r.hasSecond) Put(second, r.second);
  if (r.hasRest) Put(rest, r.rest);
  return r.result;
}

int StrSplitText2A(char* text, char* first, char* second, char separator, BOOL singleToSecond, char* rest) {
  Clear(first);
  Clear(second);
  Clear(rest);
  if (!text || !*text || !first || !second) return 0;
  Text2Result<char> r = SplitText2<char>(text, separator, singleToSecond != FALSE, true, Text2Form::kAnsi);
  if (r.hasFirst) Put(first, r.first);
  if (r.hasSecond) Put(second, r.second);
  if (r.hasRest) Put(rest, r.rest);
  if (r.cutAt) *r.cutAt = 0;
  return r.result;
}

int StrSplitText2Alloc(const TCHAR* text, TCHAR** first, TCHAR** second, TCHAR separator, BOOL singleToSecond,
                       TCHAR* rest) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  Clear(rest);
  if (!text || !*text) return 0;
  Text2Result<TCHAR> r = SplitText2(text, separator, singleToSecond != FALSE, second != nullptr, Text2Form::kAlloc);
  if (first && r.hasFirst) *first = HeapCopy(r.first);
  if (second && r.hasSecond) *second = HeapCopy(r.second);
  if (r.hasRest) Put(rest, r.rest);
  return r.result;
}

int StrSplitText3(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR* rest, TCHAR separator1, TCHAR separator2,
                  int flags) {
  if (!text) return 0;
  Clear(first);
  Clear(second);
  Clear(rest);
  if (!separator1) separator1 = u':';
  if (!separator2) separator2 = u':';
  const TCHAR* end = text + Len(text);
  const TCHAR* head = SkipBlanks(text, end);
  const TCHAR* sep1 = FindChar(head, end, separator1);
  if (!sep1) {
    Put(first, Span<TCHAR>{text, TrimRightEnd(text, end)});
    return 0;
  }
  const TCHAR* firstEnd = DropDash(head, sep1, (flags & 1) != 0);
  Put(first, Span<TCHAR>{head, TrimRightEnd(head, firstEnd)});
  const TCHAR* from = SkipBlanks(sep1 + 1, end);
  if (from == end) return 1;
  const TCHAR* sep2 = FindChar(from, end, separator2);
  if (!sep2) {
    Put(second, Trimmed(from, end));
    return 2;
  }
  const TCHAR* secondEnd = DropDash(from, sep2, (flags & 2) != 0);
  Put(second, Span<TCHAR>{from, TrimRightEnd(from, secondEnd)});
  Put(rest, Trimmed(sep2 + 1, end));
  return 2;
}

int StrSplitText4(const TCHAR* text, TCHAR* first, TCHAR separator1, TCHAR* second, TCHAR separator2, TCHAR* third,
                  TCHAR separator3, TCHAR* fourth, TCHAR separator4, TCHAR* rest) {
  TCHAR* parts[4] = {first, second, third, fourth};
  for (TCHAR* p : parts) Clear(p);
  Clear(rest);
  if (!text || !*text) return 0;
  const TCHAR separators[4] = {separator1, separator2, separator3, separator4};
  const TCHAR* end = text + Len(text);
  const TCHAR* from = text;
  int found = 0;  // separators found in the chain
  for (; found < 4; ++found) {
    const TCHAR* sep = FindChar(from, end, separators[found]);
    if (!sep) break;
    Put(parts[found], Span<TCHAR>{from, sep});
    from = sep + 1;
  }
  if (found == 0) return 0;
  int count = 0;
  if (found == 4) {
    Put(rest, Span<TCHAR>{from, end});
    count = 1;
  }
  for (int i = 0; i < 3; ++i)
    if (parts[i] && found > i) ++count;
  return count;
}

int StrSplitParams2(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR separator1, TCHAR separator2) {
  if (!text) {
    Clear(first);
    Clear(second);
    return 0;
  }
  constexpr size_t kWorkChars = 519;
  std::u16string work(text, tcsnlen(text, kWorkChars));
  const TCHAR* end = work.data() + work.size();
  Span<TCHAR> all = Trimmed<TCHAR>(work.data(), end);
  end = all.end;
  const TCHAR* cut = nullptr;
  if (all.end - all.begin > 1) {
    cut = FindChar(all.begin + 1, end, u'"');
    if (!cut && separator1) cut = FindChar(all.begin + 1, end, separator1);
    if (!cut && separator2) cut = FindChar(all.begin + 1, end, separator2);
  }
  if (!cut) {
    Clear(first);
    Put(second, all);
    return 0;
  }
  if (!first) return 0;
  bool quoted = *all.begin == u'"';
  const TCHAR* head = quoted ? all.begin + 1 : all.begin;
  Put(first, Span<TCHAR>{head, TrimRightEnd(head, cut)});
  const TCHAR* value = SkipBlanks(cut + 1, end);
  if (quoted && *cut == u'"') {
    // Behind the closing quote: one separator, then the value's own quote.
    if (value < end && ((separator1 && *value == separator1) || (separator2 && *value == separator2)))
      value = SkipBlanks(value + 1, end);
    if (value < end && *value == u'"') ++value;
  }
  const TCHAR* valueEnd = FindChar(value, end, u'"');
  if (!valueEnd && separator1) valueEnd = FindChar(value, end, separator1);
  if (!valueEnd && separator2) valueEnd = FindChar(value, end, separator2);
  if (!valueEnd) valueEnd = end;
  if (value == valueEnd) return 1;
  Put(second, Span<TCHAR>{value, TrimRightEnd(value, valueEnd)});
  return 2;
}

int StrSplitParams6(const TCHAR* text, TCHAR* field1, int size1, TCHAR* field2, int size2, TCHAR* field3, int size3,
                    TCHAR* field4, int size4, TCHAR* field5, int size5, TCHAR* field6, int size6, TCHAR** restPos,
                    const TCHAR* separators) {
  TCHAR* fields[6] = {field1, field2, field3, field4, field5, field6};
  const int sizes[6] = {size1, size2, size3, size4, size5, size6};
  for (TCHAR* f : fields) Clear(f);
  if (restPos) *restPos = nullptr;
  if (!text) return 0;
  const TCHAR* end = text + Len(text);
  const TCHAR* p = SkipBlanks(text, end);
  int taken = 0;
  while (taken < 6 && p < end) {
    const TCHAR* sep = p;
    while (sep < end && !(separators && tcschr(separators, *sep))) ++sep;
    if (fields[taken] && sizes[taken] >= 1) {
      size_t room = static_cast<size_t>(sizes[taken]);
      std::memset(fields[taken], 0, room * sizeof(TCHAR));
      size_t n = static_cast<size_t>(sep - p);
      if (n > room - 1) n = room - 1;
      Put(fields[taken], Span<TCHAR>{p, p + n});
    }
    ++taken;
    if (sep == end) return taken;
    p = SkipBlanks(sep + 1, end);
  }
  if (restPos && p < end) *restPos = const_cast<TCHAR*>(p);
  return taken;
}

int StrSplitText2Text6(const TCHAR* text, TCHAR* date, TCHAR* time, TCHAR* processIdText, LONG* processId,
                       TCHAR* threadId, TCHAR* level, TCHAR* tag, TCHAR** messagePos, TCHAR terminator) {
  if (processId) *processId = 0;
  if (messagePos) *messagePos = nullptr;
  if (!text) return 0;
  if (!terminator) terminator = u':';
  TCHAR* outs[6] = {date, time, processIdText, threadId, level, tag};
  const TCHAR* end = text + Len(text);
  auto fieldBlank = [](TCHAR c) { return c == u' ' || c == u'\t'; };
  const TCHAR* p = text;
  int found = 0;
  while (found < 6) {
    while (p < end && fieldBlank(*p)) ++p;
    if (p == end) break;
    const TCHAR* q = p;
    while (q < end && !fieldBlank(*q) && !(found == 5 && *q == terminator)) ++q;
    Span<TCHAR> field{p, q};
    Put(outs[found], field);
    if (found == 2 && processId) *processId = ttol(std::u16string(p, q).c_str());
    ++found;
    if (found == 6 && q < end && *q == terminator) {
      if (messagePos) *messagePos = const_cast<TCHAR*>(SkipBlanks(q + 1, end));
      break;
    }
    p = q;
  }
  return found;
}

int StrSplitText2Text6Ptr(void) { return 0; }

namespace {

// Columns of the character at p and its size in bytes.
int CharColumns(const char* p, int* bytes) {
  unsigned char b = static_cast<unsigned char>(*p);
  if (b < 127) {
    *bytes = 1;
    return 1;
  }
  *bytes = p[1] ? 2 : 1;
  return 2;
}

}  // namespace

char* StrGetTextPos(const char* text, int width, int* usedWidth, char** restPos) {
  if (usedWidth) *usedWidth = 0;
  if (restPos) *restPos = nullptr;
  if (!text) return nullptr;
  const char* p = text;
  int used = 0;
  while (*p) {
    int bytes = 0;
    int columns = CharColumns(p, &bytes);
    if (used + columns > width) break;
    used += columns;
    p += bytes;
  }
  if (usedWidth) *usedWidth = used;
  if (*p && restPos) *restPos = const_cast<char*>(p);
  return p == text ? nullptr : const_cast<char*>(p);
}

int StrSplitBuffer(const char* text, int width, char* line1, char* line2, char* line3, char* line4, int* totalWidth,
                   int* restLength) {
  if (totalWidth) *totalWidth = 0;
  if (restLength) *restLength = 0;
  if (!text) return 0;
  char* lines[4] = {line1, line2, line3, line4};
  const char* p = text;
  int pieces = 0;
  int total = 0;
  for (; pieces < 4 && *p && lines[pieces]; ++pieces) {
    int used = 0;
    const char* behind = StrGetTextPos(p, width, &used, nullptr);
    if (!behind) break;
    std::memcpy(lines[pieces], p, static_cast<size_t>(behind - p));
    total += used;
    p = behind;
  }
  if (totalWidth) *totalWidth = total;
  if (restLength) *restLength = static_cast<int>(Len(p));
  return pieces;
}
