// Small searches, copies and identifiers.
#include "str_small.h"
#include "text_common.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/sys/resources.h"
#include "platform/sys/uuid.h"

namespace {

using brennic_text::Len;
using brennic_text::Mut;

template <class C>
C* NChr(const C* text, C ch, int count) {
  if (!text) return nullptr;
  for (int i = 0; i < count; ++i)
    if (text[i] == ch) return Mut(text + i);
  return nullptr;
}

template <class C>
C* ReverseFind(const C* textStart, const C* pos, C ch, int n) {
  if (!textStart) return nullptr;
  if (!pos) pos = textStart + Len(textStart);
  if (pos < textStart) return nullptr;
  if (*pos == 0) {
    if (pos == textStart) return nullptr;
    --pos;
  }
  if (n < 1) n = 1;
  const C* found = nullptr;
  int seen = 0;
  for (const C* p = pos;; --p) {
    if (*p == ch) {
      found = p;
      if (++seen == n) break;
    }
    if (p == textStart) break;
  }
  return Mut(found);
}

template <class C>
C* ReverseFindText(const C* text, const C* pattern, int* count) {
  int seen = 0;
  const C* last = nullptr;
  if (text && pattern && *pattern) {
    const size_t plen = Len(pattern);
    for (const C* p = text; *p;) {
      size_t i = 0;
      while (i < plen && p[i] == pattern[i]) ++i;
      if (i == plen) {
        last = p;
        ++seen;
        p += plen;
      } else {
        ++p;
      }
    }
  }
  if (count) *count = seen;
  return Mut(last);
}

int NoCase(const char* a, const char* b) { return stricmp(a, b); }
int NoCase(const TCHAR* a, const TCHAR* b) { return tcsicmp(a, b); }

template <class C>
int RCmp(const C* text, const C* suffix, BOOL ignoreCase) {
  if (!text || !suffix) return -1;
  const size_t tlen = Len(text), slen = Len(suffix);
  if (tlen < slen) return -1;
  const C* tail = text + (tlen - slen);
  if (ignoreCase) {
    const int order = NoCase(tail, suffix);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  using U = std::make_unsigned_t<C>;
  for (size_t i = 0; i < slen; ++i) {
    const U a = static_cast<U>(tail[i]), b = static_cast<U>(suffix[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

template <class C>
C* NDup(const C* text, int count) {
  if (!text) return nullptr;
  size_t n;
  if (count > 0) {
    // The text must hold `count` units; never look further than that.
    n = 0;
    while (n < static_cast<size_t>(count) && text[n]) ++n;
    if (n < static_cast<size_t>(count)) return nullptr;
  } else {
    n = Len(text);
    if (n == 0) return nullptr;
  }
  C* copy = static_cast<C*>(std::malloc((n + 1) * sizeof(C)));
  if (!copy) return nullptr;
  std::memcpy(copy, text, n * sizeof(C));
  copy[n] = 0;
  return copy;
}

template <class C>
C LastChar(const C* text) {
  if (!text || !*text) return 0;
  return text[Len(text) - 1];
}

}  // namespace

char* StrNChrA(const char* text, char ch, int count) { return NChr(text, ch, count); }
TCHAR* StrNChrW(const TCHAR* text, TCHAR ch, int count) { return NChr(text, ch, count); }

TCHAR* StrRChr2(const TCHAR* text, const TCHAR* start, TCHAR ch) {
  if (!text || !*text) return nullptr;
  if (!start) start = text + Len(text) - 1;
  if (start < text) return nullptr;
  for (const TCHAR* p = start;; --p) {
    if (*p == 0) return nullptr;
    if (*p == ch) return Mut(p);
    if (p == text) return nullptr;
  }
}

TCHAR* StrReverseFind(const TCHAR* textStart, const TCHAR* pos, TCHAR ch, int n) {
  return ReverseFind(textStart, pos, ch, n);
}
char* StrReverseFindA(const char* textStart, const char* pos, char ch, int n) {
  return ReverseFind(textStart, pos, ch, n);
}

TCHAR* StrReverseFindText(const TCHAR* text, const TCHAR* pattern, int* count) {
  return ReverseFindText(text, pattern, count);
}
char* StrReverseFindTextA(const char* text, const char* pattern, int* count) {
  return ReverseFindText(text, pattern, count);
}

BYTE* StrMemStr(const void* mem, int size, const void* pattern, int patternLen) {
  if (!mem || !pattern || size < 1) return nullptr;
  const BYTE* block = static_cast<const BYTE*>(mem);
  const BYTE* pat = static_cast<const BYTE*>(pattern);
  const size_t plen = patternLen > 0 ? static_cast<size_t>(patternLen) : std::strlen(static_cast<const char*>(pattern));
  if (plen == 0 || plen > static_cast<size_t>(size)) return nullptr;
  const size_t last = static_cast<size_t>(size) - plen;  // last start at which the pattern fits
  for (size_t i = 0; i <= last;) {
    const void* hit = std::memchr(block + i, pat[0], last - i + 1);
    if (!hit) return nullptr;
    i = static_cast<size_t>(static_cast<const BYTE*>(hit) - block);
    if (std::memcmp(block + i, pat, plen) == 0) return const_cast<BYTE*>(block + i);
    ++i;
  }
  return nullptr;
}

BYTE* StrMemStr2(const void* mem, const void* end, const void* pattern, int patternLen) {
  if (!mem || !end || end <= mem) return nullptr;
  const ptrdiff_t size = static_cast<const BYTE*>(end) - static_cast<const BYTE*>(mem);
  if (size > 0x7FFFFFFF) return nullptr;
  return StrMemStr(mem, static_cast<int>(size), pattern, patternLen);
}

int StrRCmpA(const char* text, const char* suffix, BOOL ignoreCase) { return RCmp(text, suffix, ignoreCase); }
int StrRCmpW(const TCHAR* text, const TCHAR* suffix, BOOL ignoreCase) { return RCmp(text, suffix, ignoreCase); }

TCHAR* StrNCpySafe(TCHAR* target, const TCHAR* text, TCHAR endChar, BOOL wholeText, BOOL stripLineEnd) {
  if (!target) return nullptr;
  target[0] = 0;
  if (!text) return nullptr;
  const TCHAR* end = endChar ? tcschr(text, endChar) : nullptr;
  if (!end) {
    if (wholeText) tcscpy(target, text);
    return nullptr;
  }
  size_t n = static_cast<size_t>(end - text);
  if (stripLineEnd && n > 0 && (text[n - 1] == u'\r' || text[n - 1] == u'\n')) --n;
  std::memcpy(target, text, n * sizeof(TCHAR));
  target[n] = 0;
  return Mut(end);
}

TCHAR* StrNDup2(const TCHAR* text, int count) { return NDup(text, count); }
char* StrNDup2A(const char* text, int count) { return NDup(text, count); }

TCHAR StrGetLastChar(const TCHAR* text) { return LastChar(text); }
char StrGetLastCharA(const char* text) { return LastChar(text); }

char* StrMoveToEndA(const char* text) { return text ? Mut(text + Len(text)) : nullptr; }
TCHAR* StrMoveToEndW(const TCHAR* text) { return text ? Mut(text + Len(text)) : nullptr; }

int StrUuidCreate(TCHAR* target, int targetSize) {
  constexpr int kGuidTextSize = 39;  // braces, 32 digits, 4 dashes and the NUL
  if (!target || targetSize < kGuidTextSize) return 0;
  UUID id{};
  if (UuidCreate(&id) != RPC_S_OK) return 0;
  FormatT(target, static_cast<size_t>(targetSize), u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1,
          id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
          id.Data4[6], id.Data4[7]);
  return kGuidTextSize;
}

int StrLoadTextFromAppResource(HMODULE module, int id, LPCTSTR type, char** outText) {
  if (!outText) return 0;
  *outText = nullptr;
  if (!type) return 0;
  HRSRC found = FindResource(module, MAKEINTRESOURCE(id), type);
  if (!found) return 0;
  HGLOBAL data = LoadResource(module, found);
  const void* bytes = data ? LockResource(data) : nullptr;
  const DWORD size = SizeofResource(module, found);
  if (!bytes || size > 0x7FFFFFFE) return 0;
  char* copy = static_cast<char*>(std::malloc(size + 1));
  if (!copy) return 0;
  std::memcpy(copy, bytes, size);
  copy[size] = 0;
  *outText = copy;
  return static_cast<int>(size);
}
