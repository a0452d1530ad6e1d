#pragma once
// The SQL literal forms of dates and times, shared by the date readers (which
// hand back what they read as a literal) and the date writers.
#include <cstddef>
#include <cstdio>

namespace brennic_text {

enum class SqlForm { kEmpty, kDate, kDateTime, kTime };

// Copies an ASCII text into a text of either width; returns its length.
template <class C>
size_t PutText(C* out, const char* text) {
  if (!out) return 0;
  size_t i = 0;
  for (; text[i]; ++i) out[i] = static_cast<C>(text[i]);
  out[i] = 0;
  return i;
}

// "%04d-%02d-%02d", "%04d-%02d-%02d %02d:%02d:%02d" or "%02d:%02d:%02d",
// between single quotes when `quoted`; the empty text for kEmpty. Values
// are written as they are (hour 25 stays 25). At most 39 characters.
template <class C>
size_t PutSql(C* out, SqlForm form, bool quoted, unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi,
              unsigned s) {
  if (!out) return 0;
  char buf[64] = "";
  const char* q = quoted ? "'" : "";
  switch (form) {
    case SqlForm::kDateTime:
      snprintf(buf, sizeof(buf), "%s%04u-%02u-%02u %02u:%02u:%02u%s", q, y, mo, d, h, mi, s, q);
      break;
    case SqlForm::kDate:
      snprintf(buf, sizeof(buf), "%s%04u-%02u-%02u%s", q, y, mo, d, q);
      break;
    case SqlForm::kTime:
      snprintf(buf, sizeof(buf), "%s%02u:%02u:%02u%s", q, h, mi, s, q);
      break;
    case SqlForm::kEmpty:
      buf[0] = 0;
      break;
  }
  return PutText(out, buf);
}

}  // namespace brennic_text
