// Copying and shaping texts into a caller's buffer.
#include "str_copy.h"
#include "text_common.h"

#include <cstddef>
#include <type_traits>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "str_encoding.h"

namespace {

using brennic_text::IsAsciiLetter;
using brennic_text::IsDigit;
using brennic_text::Len;

// Work buffer of StrCpyToAnsiWithFind: a value of 199 characters and the NUL.
constexpr size_t kAnsiValueRoom = 199;

// Width of the character at p: 2 for a double-byte ANSI character (its trail
// byte present), else 1.
template <class C>
size_t CharWidth(const C* p, const bool* lead) {
  if constexpr (std::is_same_v<C, char>) {
    if (lead && lead[static_cast<unsigned char>(p[0])] && p[1]) return 2;
  }
  return 1;
}

template <class C>
const bool* LeadTableFor() {
  if constexpr (std::is_same_v<C, char>) return AnsiLeadByteTable();
  return nullptr;
}

template <class C>
C Upper(C c) {
  return (c >= C('a') && c <= C('z')) ? static_cast<C>(c - 32) : c;
}

template <class C>
C Lower(C c) {
  return (c >= C('A') && c <= C('Z')) ? static_cast<C>(c + 32) : c;
}

template <class C>
void DoubleBackslashes(const C* source, C* out) {
  if (!out) return;
  size_t n = 0;
  if (source)
    for (const C* p = source; *p; ++p) {
      out[n++] = *p;
      if (*p == C('\\')) out[n++] = C('\\');
    }
  out[n] = 0;
}

// The first occurrence of the key's first keyLen characters, and its length.
template <class C>
const C* FindKey(const C* text, const C* key, int keyLen, size_t* found) {
  size_t n = Len(key);
  if (keyLen > 0 && static_cast<size_t>(keyLen) < n) n = static_cast<size_t>(keyLen);
  *found = n;
  for (const C* p = text;; ++p) {
    size_t i = 0;
    while (i < n && p[i] == key[i]) ++i;
    if (i == n) return p;
    if (!*p) return nullptr;
  }
}

// The value behind the key: its start and length (up to the end character or
// the end of the text). False when the key is missing.
template <class C>
bool ValueAfterKey(const C* text, const C* key, int keyLen, C endChar, const C** value, size_t* len) {
  size_t keyChars = 0;
  const C* at = FindKey(text, key, keyLen, &keyChars);
  if (!at) return false;
  const C* p = at + keyChars;
  size_t n = 0;
  while (p[n] && p[n] != endChar) ++n;
  *value = p;
  *len = n;
  return true;
}

template <class C>
void CopyValueAfterKey(const C* text, const C* key, int keyLen, C* out, C endChar) {
  if (!out) return;
  out[0] = 0;
  if (!text || !key) return;
  const C* value = nullptr;
  size_t n = 0;
  if (!ValueAfterKey(text, key, keyLen, endChar, &value, &n)) return;
  for (size_t i = 0; i < n; ++i) out[i] = value[i];
  out[n] = 0;
}

template <class C>
int FillInPlace(C* text, int start, C fill, int count) {
  if (!text || start < 0) return 0;
  const size_t len = Len(text);
  if (static_cast<size_t>(start) >= len) return 0;
  size_t pos = static_cast<size_t>(start);
  int written = 0;
  while (text[pos] && (count < 1 || written < count)) {
    text[pos++] = fill;
    ++written;
  }
  text[pos] = 0;
  return written;
}

template <class C>
int MaskedCopy(const C* source, int kept, C* out, C fill, int total) {
  if (!source || !out) return 0;
  int written = 0;
  for (const C* p = source; *p && (total < 1 || written < total); ++p) {
    out[written] = written < kept ? *p : fill;
    ++written;
  }
  if (written > 0) out[written] = 0;
  return written;
}

template <class C>
int SuffixChar(C* text, int len, C suffix, BOOL add, C alt) {
  if (!text || !*text) return 0;
  size_t n = 0;
  if (len < 1) {
    n = Len(text);
  } else {
    while (n < static_cast<size_t>(len) && text[n]) ++n;
  }
  C& last = text[n - 1];
  const bool ends = last == suffix || (alt && last == alt);
  if (ends) {
    if (add) {
      last = suffix;
      return static_cast<int>(n);
    }
    last = 0;
    return static_cast<int>(n - 1);
  }
  if (!add) return static_cast<int>(n);
  text[n] = suffix;
  text[n + 1] = 0;
  return static_cast<int>(n + 1);
}

// Case-maps source into out (the same buffer for the in-place functions).
template <class C, bool kUpper>
void MapCase(const C* source, C* out, C from, C to) {
  const bool* lead = LeadTableFor<C>();
  const bool replace = from && to;
  size_t i = 0;
  while (source[i]) {
    const size_t w = CharWidth(source + i, lead);
    if (w == 2) {
      out[i] = source[i];
      out[i + 1] = source[i + 1];
    } else if (replace && source[i] == from) {
      out[i] = to;
    } else {
      out[i] = kUpper ? Upper(source[i]) : Lower(source[i]);
    }
    i += w;
  }
  out[i] = 0;
}

template <class C>
bool IsKeySeparator(C c) {
  return c == C('_') || c == C('.') || c == C(',') || c == C(' ') || c == C('\t') || c == C(';') || c == C('-');
}

template <class C>
int VarName(const C* text, C* out, BOOL numbers, C* key, C separator) {
  if (out) out[0] = 0;
  if (key) key[0] = 0;
  if (!text || !out) return 0;
  const bool* lead = LeadTableFor<C>();
  size_t w = 0;  // written to out
  size_t k = 0;  // written to key
  int count = 0;
  bool wordStart = true;
  const C* run = nullptr;  // pending digit run (with `numbers`)
  size_t runLen = 0;

  // A digit run written as its value: leading zeros left out, "0" for zeros.
  auto flushRun = [&] {
    if (!run) return;
    size_t i = 0;
    while (i + 1 < runLen && run[i] == C('0')) ++i;
    while (i < runLen) out[w++] = run[i++];
    run = nullptr;
    runLen = 0;
  };

  for (const C* p = text; *p;) {
    const C c = *p;
    if (IsAsciiLetter(c)) {
      flushRun();
      out[w++] = wordStart ? Upper(c) : Lower(c);
      if (key) key[k++] = Lower(c);
      wordStart = false;
      ++count;
      ++p;
      continue;
    }
    if (IsDigit(c)) {
      wordStart = true;
      if (count > 0) {
        if (numbers) {
          if (!run) run = p;
          ++runLen;
        } else {
          out[w++] = c;
        }
        ++count;
      }
      if (key) key[k++] = c;
      ++p;
      continue;
    }
    wordStart = true;
    if (key && IsKeySeparator(c)) key[k++] = C('-');
    if (count < 2) {
      w = 0;
      count = 0;
      run = nullptr;
      runLen = 0;
    } else {
      flushRun();
      if (c != C('_') && separator) out[w++] = separator;
    }
    p += CharWidth(p, lead);
  }
  flushRun();
  out[w] = 0;
  if (key) key[k] = 0;
  return count;
}

}  // namespace

// ---- Copies

int StrCopyString(TCHAR* out, const TCHAR* source, BOOL unquote) {
  if (!out) return 1;
  out[0] = 0;
  if (!source) return 1;
  const TCHAR* from = source;
  size_t n = Len(source);
  if (unquote && *source == u'"') {
    ++from;
    --n;
    if (n > 0 && from[n - 1] == u'"') --n;
  }
  for (size_t i = 0; i < n; ++i) out[i] = from[i];
  out[n] = 0;
  return 1;
}

void StrCopyWithReplacingSlash2W(const TCHAR* source, TCHAR* out) { DoubleBackslashes(source, out); }
void StrCopyWithReplacingSlash2A(const char* source, char* out) { DoubleBackslashes(source, out); }

void StrCpyWithFind(const TCHAR* text, const TCHAR* key, int keyLen, TCHAR* out, TCHAR endChar) {
  CopyValueAfterKey(text, key, keyLen, out, endChar);
}

void StrCpyToAnsiWithFind(const TCHAR* text, const TCHAR* key, int keyLen, char* out, TCHAR endChar) {
  if (!out) return;
  out[0] = 0;
  if (!text || !key) return;
  const TCHAR* value = nullptr;
  size_t n = 0;
  if (!ValueAfterKey(text, key, keyLen, endChar, &value, &n)) return;
  if (n > kAnsiValueRoom) {
    n = kAnsiValueRoom;
    // Never keep the first half of a surrogate pair at the cut.
    if (value[n - 1] >= 0xD800 && value[n - 1] <= 0xDBFF) --n;
  }
  TCHAR work[kAnsiValueRoom + 1];
  for (size_t i = 0; i < n; ++i) work[i] = value[i];
  work[n] = 0;
  StrSafeCopyFromWCHAR_A(out, work);
}

void StrCpyToAnsiWithFindA(const char* text, const char* key, int keyLen, char* out, char endChar) {
  CopyValueAfterKey(text, key, keyLen, out, endChar);
}

char* StrCpy_S(char* out, const char* source) {
  if (!out || !source) return nullptr;
  size_t i = 0;
  for (; source[i]; ++i) out[i] = source[i];
  out[i] = 0;
  return out;
}

// ---- Filling and masking

int StrFillChar(TCHAR* text, int start, TCHAR fill, int count) { return FillInPlace(text, start, fill, count); }
int StrFillCharA(char* text, int start, char fill, int count) { return FillInPlace(text, start, fill, count); }

int StrFillChar2(const TCHAR* source, int kept, TCHAR* out, TCHAR fill, int total) {
  return MaskedCopy(source, kept, out, fill, total);
}
int StrFillChar2A(const char* source, int kept, char* out, char fill, int total) {
  return MaskedCopy(source, kept, out, fill, total);
}

// ---- Trailing character

int StrAddSuffixChar(TCHAR* text, int len, TCHAR suffix, BOOL add, TCHAR alt) {
  return SuffixChar(text, len, suffix, add, alt);
}
int StrAddSuffixCharA(char* text, int len, char suffix, BOOL add, char alt) {
  return SuffixChar(text, len, suffix, add, alt);
}
int StrAddFolderSuffix(TCHAR* text, int len, BOOL add) { return SuffixChar<TCHAR>(text, len, u'\\', add, u'/'); }
int StrAddFolderSuffixA(char* text, int len, BOOL add) { return SuffixChar<char>(text, len, '\\', add, '/'); }

// ---- Case

void Str2Upper(TCHAR* text, TCHAR from, TCHAR to) {
  if (text) MapCase<TCHAR, true>(text, text, from, to);
}
void Str2UpperA(char* text, char from, char to) {
  if (text) MapCase<char, true>(text, text, from, to);
}
void Str2Lower(TCHAR* text, TCHAR from, TCHAR to) {
  if (text) MapCase<TCHAR, false>(text, text, from, to);
}

int Str2Upper2(const TCHAR* source, TCHAR* out, TCHAR from, TCHAR to) {
  if (source && out) MapCase<TCHAR, true>(source, out, from, to);
  return 0;
}
void Str2Upper2A(const char* source, char* out, char from, char to) {
  if (source && out) MapCase<char, true>(source, out, from, to);
}
int Str2Lower2(const TCHAR* source, TCHAR* out, TCHAR from, TCHAR to) {
  if (source && out) MapCase<TCHAR, false>(source, out, from, to);
  return 0;
}

// ---- Identifiers

int Str2VarName(const TCHAR* text, TCHAR* out, BOOL numbers, TCHAR* key, TCHAR separator) {
  return VarName(text, out, numbers, key, separator);
}
int Str2VarNameA(const char* text, char* out, BOOL numbers, char* key, char separator) {
  return VarName(text, out, numbers, key, separator);
}
