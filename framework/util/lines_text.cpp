// Lines of a text.
#include "str_lines.h"
#include "text_common.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;

template <class C>
int LineCount(const C* text) {
  if (!text) return 0;
  int n = 0;
  for (const C* p = text; *p; ++p)
    if (*p == C('\n')) ++n;
  return n;
}

template <class C>
C* LineEndPos(const C* text, int n, int* reached, C** lineStart, BOOL behindEnd, int* startOffset, C endChar) {
  auto report = [&](const C* start, int count) {
    if (reached) *reached = count;
    if (lineStart) *lineStart = const_cast<C*>(start);
    if (startOffset) *startOffset = start ? static_cast<int>(start - text) : 0;
  };
  if (!text || n < 1) {
    report(nullptr, 0);
    return nullptr;
  }
  const C* start = text;
  int count = 0;
  for (const C* p = text; *p; ++p) {
    if (*p != endChar) continue;
    if (++count == n) {
      report(start, n);
      return const_cast<C*>(behindEnd ? p + 1 : p);
    }
    start = p + 1;
  }
  const C* end = start + Len(start);
  if (count == n - 1 && end > start) {  // the unterminated last line
    report(start, n);
    return const_cast<C*>(end);
  }
  report(end, count);
  return nullptr;
}

template <class C>
void CopyOut(C* out, const C* from, size_t n) {
  if (n) std::memcpy(out, from, n * sizeof(C));
  out[n] = 0;
}

template <class C>
C* NewCopy(const C* from, size_t n) {
  C* p = static_cast<C*>(std::calloc(n + 1, sizeof(C)));
  if (p) std::memcpy(p, from, n * sizeof(C));
  return p;
}

// Line n as [begin, end), end character included; false when it is missing.
template <class C>
bool FindLine(const C* text, int n, C endChar, const C*& begin, const C*& end) {
  C* start = nullptr;
  C* e = LineEndPos(text, n, nullptr, &start, TRUE, nullptr, endChar);
  if (!e || e == start) return false;
  begin = start;
  end = e;
  return true;
}

template <class C>
const C* FindIn(const C* begin, const C* end, C ch) {
  if (!ch) return nullptr;
  for (const C* p = begin; p < end; ++p)
    if (*p == ch) return p;
  return nullptr;
}

template <class C>
const C* SkipBlanks(const C* p, const C* end) {
  while (p < end && IsBlank(*p)) ++p;
  return p;
}

template <class C>
void TextByLineNum(const C* text, C* line, int n, bool split, C* key, C splitChar, C endChar) {
  if (line) *line = 0;
  if (key) *key = 0;
  if (!line) return;
  const C *begin, *end;
  if (!FindLine(text, n, endChar, begin, end)) return;
  if (split) {
    if (const C* s = FindIn(begin, end, splitChar)) {
      if (key) CopyOut(key, begin, static_cast<size_t>(s - begin));
      const C* v = SkipBlanks(s + 1, end);
      CopyOut(line, v, static_cast<size_t>(end - v));
      return;
    }
  }
  CopyOut(line, begin, static_cast<size_t>(end - begin));
}

// The text with line n replaced, and the offset from which it differs.
template <class C>
bool Replaced(const C* text, int n, const C* newLine, std::basic_string<C>& out, size_t& from) {
  C* start = nullptr;
  int reached = 0;
  C* end = LineEndPos(text, n, &reached, &start, TRUE, nullptr, C('\n'));
  if (!start) return false;
  from = static_cast<size_t>(start - text);
  try {
    out.assign(text, from);
    if (!end && reached < n - 1) out.append(static_cast<size_t>(n - 1 - reached), C('\n'));
    if (newLine) out.append(newLine);
    out.push_back(C('\n'));
    if (end)
      out.append(end);
    else
      out.push_back(C('\n'));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace

int StrGetLineCount(const TCHAR* text) { return LineCount(text); }
int StrGetLineCountA(const char* text) { return LineCount(text); }

TCHAR* StrGetLineEndPos(const TCHAR* text, int n, int* reached, TCHAR** lineStart, BOOL behindEnd, int* startOffset,
                        TCHAR endChar) {
  return LineEndPos(text, n, reached, lineStart, behindEnd, startOffset, endChar);
}
char* StrGetLineEndPosA(const char* text, int n, int* reached, char** lineStart, BOOL behindEnd, int* startOffset,
                        char endChar) {
  return LineEndPos(text, n, reached, lineStart, behindEnd, startOffset, endChar);
}

void StrGetTextByLineNum(const TCHAR* text, TCHAR* line, int n, BOOL split, TCHAR* key, TCHAR splitChar,
                         TCHAR endChar) {
  TextByLineNum(text, line, n, split != FALSE, key, splitChar, endChar);
}

void StrGetTextByLineNumA(const char* text, char* line, int n, BOOL split, char* key, char splitChar, char endChar) {
  TextByLineNum(text, line, n, split && key, key, splitChar, endChar);
}

void StrGetTextByLineNum2A(const char* text, char** line, int n, BOOL split, char** key, char splitChar) {
  if (line) *line = nullptr;
  if (key) *key = nullptr;
  if (!line) return;
  const char *begin, *end;
  if (!FindLine(text, n, '\n', begin, end)) return;
  if (split && key) {
    if (const char* s = FindIn(begin, end, splitChar)) {
      *key = NewCopy(begin, static_cast<size_t>(s - begin));
      const char* v = SkipBlanks(s + 1, end);
      if (v < end) *line = NewCopy(v, static_cast<size_t>(end - v));
      return;
    }
  }
  *line = NewCopy(begin, static_cast<size_t>(end - begin));
}

void StrReplaceTextByLineNum(TCHAR* text, int n, const TCHAR* newLine, TCHAR** newText, int* outLen) {
  if (newText) *newText = nullptr;
  if (outLen) *outLen = 0;
  std::u16string result;
  size_t from = 0;
  if (!Replaced<TCHAR>(text, n, newLine, result, from)) return;
  if (newText) {
    *newText = NewCopy(result.data(), result.size());
    if (!*newText) return;
  } else {
    CopyOut(text + from, result.data() + from, result.size() - from);
  }
  if (outLen) *outLen = static_cast<int>(result.size()) - 1;
}

void StrReplaceTextByLineNumA(char* text, int n, const char* newLine) {
  std::string result;
  size_t from = 0;
  if (!Replaced<char>(text, n, newLine, result, from)) return;
  CopyOut(text + from, result.data() + from, result.size() - from);
}
