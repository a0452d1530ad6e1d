// Parameter lists and keyed values.
#include "str_params.h"
#include "text_common.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "str_number.h"

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;

// Work buffers of the list readers, in characters without the NUL.
constexpr size_t kNthParamUnits = 299;
constexpr size_t kParamPosUnits = 199;
constexpr size_t kSplitCountUnits = 99;
constexpr size_t kTextWithEndUnits = 199;

// One item of a list, from its first non-blank character, cut at `limit`
// characters and trimmed at the right.
std::u16string_view TrimmedItem(const TCHAR* begin, const TCHAR* end, size_t limit) {
  while (begin < end && IsBlank(*begin)) ++begin;
  size_t n = static_cast<size_t>(end - begin);
  if (n > limit) n = limit;
  while (n > 0 && IsBlank(begin[n - 1])) --n;
  return std::u16string_view(begin, n);
}

// End of the item starting at p: the separator or the NUL.
const TCHAR* ItemEnd(const TCHAR* p, TCHAR separator) {
  while (*p && *p != separator) ++p;
  return p;
}

// Walks the items of a non-empty list; `visit(item)` returns true to stop.
template <class Visit>
void ForEachItem(const TCHAR* list, TCHAR separator, size_t limit, Visit visit) {
  if (!list || !*list) return;
  const TCHAR* p = list;
  for (;;) {
    const TCHAR* end = ItemEnd(p, separator);
    if (visit(TrimmedItem(p, end, limit))) return;
    if (*end == 0) return;
    p = end + 1;
  }
}

template <class C>
void CopyOut(C* out, const C* from, size_t n) {
  if (n) std::memcpy(out, from, n * sizeof(C));
  out[n] = 0;
}

const TCHAR* FindText(const TCHAR* text, const TCHAR* what) { return tcsstr(text, what); }
const char* FindText(const char* text, const char* what) { return std::strstr(text, what); }

template <class C>
int TextBlock(const C* text, const C* key, C opening, C closing, C* value, C** next) {
  if (value) *value = 0;
  if (next) *next = nullptr;
  if (!text || !key || !*key) return 0;
  const C* k = FindText(text, key);
  if (!k) return 0;
  const C* p = k + Len(key);
  if (opening) {
    while (*p && *p != opening) ++p;
    if (!*p) return 0;
    ++p;
  }
  const C close = closing ? closing : C('"');
  const C* e = p;
  while (*e && *e != close) ++e;
  size_t n = static_cast<size_t>(e - p);
  if (value && n) CopyOut(value, p, n);
  if (next) *next = const_cast<C*>(*e ? e + 1 : e);
  return static_cast<int>(n);
}

template <class C, class T, class Conv>
int TypedReader(const C* text, const C* key, C opening, C closing, C* work, T* out, T defaultValue, C** next,
                Conv conv) {
  if (!out || !work) return 0;
  int n = TextBlock(text, key, opening, closing, work, next);
  *out = n > 0 ? conv(work) : defaultValue;
  return n;
}

BYTE ByteW(const TCHAR* s) { return static_cast<BYTE>(TtoN(s, FALSE)); }
DWORD DWordW(const TCHAR* s) { return static_cast<DWORD>(TtoL(s, FALSE)); }
int IntW(const TCHAR* s) { return TtoN(s, FALSE); }
LONG LongW(const TCHAR* s) { return TtoL(s, FALSE); }
double DoubleW(const TCHAR* s) { return TtoF(s, FALSE); }
BYTE ByteA(const char* s) { return static_cast<BYTE>(AtoN(s, FALSE)); }
DWORD DWordA(const char* s) { return static_cast<DWORD>(AtoL(s, FALSE)); }
int IntA(const char* s) { return AtoN(s, FALSE); }
LONG LongA(const char* s) { return AtoL(s, FALSE); }
double DoubleA(const char* s) { return AtoF(s, FALSE); }

}  // namespace

// ---- parameter lists

int StrGetNthParam(const TCHAR* list, TCHAR* target, int n, TCHAR separator, BOOL firstFallback) {
  if (target) *target = 0;
  if (!target || !list) return 0;
  std::u16string_view first;
  int index = 0;
  bool found = false;
  ForEachItem(list, separator, kNthParamUnits, [&](std::u16string_view item) {
    if (++index == 1) first = item;
    if (index != n) return false;
    CopyOut(target, item.data(), item.size());
    found = true;
    return true;
  });
  if (found) return 1;
  if (firstFallback && !first.empty()) CopyOut(target, first.data(), first.size());
  return 0;
}

int StrGetParamPos(const TCHAR* list, const TCHAR* value, TCHAR separator) {
  if (!list || !value) return -1;
  int index = -1;
  int pos = -1;
  ForEachItem(list, separator, kParamPosUnits, [&](std::u16string_view item) {
    ++index;
    if (tcsicmp(std::u16string(item).c_str(), value) != 0) return false;
    pos = index;
    return true;
  });
  return pos;
}

int StrGetParamSplitCount(const TCHAR* list, TCHAR separator, TCHAR* out) {
  if (out) *out = 0;
  int count = 0;
  TCHAR* w = out;
  ForEachItem(list, separator, kSplitCountUnits, [&](std::u16string_view item) {
    if (item.empty()) return false;
    ++count;
    if (w) {
      if (count == 1) *w++ = separator;
      std::memcpy(w, item.data(), item.size() * sizeof(TCHAR));
      w += item.size();
      *w++ = separator;
      *w = 0;
    }
    return false;
  });
  return count;
}

// ---- keyed values

int StrGetTextWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* value,
                            TCHAR** next) {
  return TextBlock(text, key, opening, closing, value, next);
}
int StrGetTextWithTextBlockA(const char* text, const char* key, char opening, char closing, char* value,
                             char** next) {
  return TextBlock(text, key, opening, closing, value, next);
}

int StrGetNumByteWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* work,
                               BYTE* out, BYTE defaultValue, TCHAR** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, ByteW);
}
int StrGetNumDWordWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* work,
                                DWORD* out, DWORD defaultValue, TCHAR** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, DWordW);
}
int StrGetNumIntWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* work,
                              int* out, int defaultValue, TCHAR** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, IntW);
}
int StrGetNumLongWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* work,
                               LONG* out, LONG defaultValue, TCHAR** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, LongW);
}
int StrGetNumDoubleWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing, TCHAR* work,
                                 double* out, double defaultValue, TCHAR** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, DoubleW);
}
int StrGetNumByteWithTextBlockA(const char* text, const char* key, char opening, char closing, char* work,
                                BYTE* out, BYTE defaultValue, char** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, ByteA);
}
int StrGetNumDWordWithTextBlockA(const char* text, const char* key, char opening, char closing, char* work,
                                 DWORD* out, DWORD defaultValue, char** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, DWordA);
}
int StrGetNumIntWithTextBlockA(const char* text, const char* key, char opening, char closing, char* work, int* out,
                               int defaultValue, char** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, IntA);
}
int StrGetNumLongWithTextBlockA(const char* text, const char* key, char opening, char closing, char* work,
                                LONG* out, LONG defaultValue, char** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, LongA);
}
int StrGetNumDoubleWithTextBlockA(const char* text, const char* key, char opening, char closing, char* work,
                                  double* out, double defaultValue, char** next) {
  return TypedReader(text, key, opening, closing, work, out, defaultValue, next, DoubleA);
}

int StrGetTextValueByKeyName(const char* text, const char* key, char* value) {
  if (value) *value = 0;
  if (!text || !key || !*key) return 0;
  const char* k = std::strstr(text, key);
  if (!k) return 0;
  const char* eq = std::strchr(k, '=');
  if (!eq) return 0;
  const char* p = eq + 1;
  const bool quoted = *p == '"';
  if (quoted) ++p;
  const char* e = std::strchr(p, '\n');
  if (!e) return 0;
  if (e > p && e[-1] == '\r') --e;
  if (quoted && e > p && e[-1] == '"') --e;
  if (const void* colon = std::memchr(p, ':', static_cast<size_t>(e - p))) p = static_cast<const char*>(colon) + 1;
  size_t n = static_cast<size_t>(e - p);
  if (value) CopyOut(value, p, n);
  return static_cast<int>(n);
}

TCHAR* StrGetTextWithEnd(const TCHAR* text, TCHAR* part, TCHAR endChar) {
  if (part) *part = 0;
  if (!text || !endChar) return nullptr;
  const TCHAR* e = tcschr(text, endChar);
  if (!e) return nullptr;
  if (!part) return const_cast<TCHAR*>(e);
  CopyOut(part, text, static_cast<size_t>(e - text));
  return const_cast<TCHAR*>(e + 1);
}

TCHAR* StrGetTextWithEndA(const TCHAR* text, char* part, TCHAR endChar) {
  if (part) *part = 0;
  if (!text || !endChar) return nullptr;
  const TCHAR* e = tcschr(text, endChar);
  if (!e) return nullptr;
  if (!part) return const_cast<TCHAR*>(e);
  size_t n = static_cast<size_t>(e - text);
  if (n > kTextWithEndUnits) n = kTextWithEndUnits;
  std::string ansi = platform::WideToAnsi(std::u16string_view(text, n));
  CopyOut(part, ansi.data(), ansi.size());
  return const_cast<TCHAR*>(e + 1);
}

int StrGetTextWithinString(const TCHAR* text, TCHAR* out, const TCHAR* startMarker, const TCHAR* endMarker,
                           BOOL needEnd) {
  if (out) *out = 0;
  if (!text || !out || !startMarker || !*startMarker) return 0;
  const TCHAR* s = tcsstr(text, startMarker);
  if (!s) return 0;
  const TCHAR* p = s + Len(startMarker);
  const TCHAR* e = (endMarker && *endMarker) ? tcsstr(p, endMarker) : nullptr;
  if (!e) {
    if (needEnd) return 0;
    e = p + Len(p);
  }
  size_t n = static_cast<size_t>(e - p);
  CopyOut(out, p, n);
  return static_cast<int>(n);
}
