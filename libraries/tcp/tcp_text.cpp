// The library's own copy of the framework's text duplicator.
#include "tcp_text.h"

#include <cstdlib>
#include <cstring>

namespace {

// Builds a trimmed or bounded copy of a text plus a suffix in one zeroed block, whose spare last
// element is the closing NUL; the helpers classify blanks and measure text up to a bound.
bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

size_t BoundedLen(const TCHAR* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

}  // namespace

TCHAR* StrDup2W(const TCHAR* text, int len, const TCHAR* suffix, int suffixLen, int* outLen, BOOL trim) {
  if (outLen) *outLen = 0;
  if (!text) return nullptr;
  const TCHAR* start = text;
  if (trim)
    while (*start && IsBlank(*start)) ++start;
  const size_t skipped = static_cast<size_t>(start - text);
  size_t n;
  if (len > 0) {
    // len counts from the untrimmed start, so skipped blanks use it up: two blanks then "ab" with
    // len 3 leaves one character, "a".
    if (static_cast<size_t>(len) <= skipped) return nullptr;
    n = BoundedLen(start, static_cast<size_t>(len) - skipped);
  } else {
    n = BoundedLen(start, static_cast<size_t>(-1));
  }
  if (trim)
    while (n > 0 && IsBlank(start[n - 1])) --n;
  if (n == 0) return nullptr;
  const size_t sl = (suffix && suffixLen > 0) ? BoundedLen(suffix, static_cast<size_t>(suffixLen)) : 0;
  TCHAR* out = static_cast<TCHAR*>(std::calloc(n + sl + 1, sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, start, n * sizeof(TCHAR));
  if (sl) std::memcpy(out + n, suffix, sl * sizeof(TCHAR));
  if (outLen) *outLen = static_cast<int>(n + sl);
  return out;
}
