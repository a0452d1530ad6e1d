// The e-filing name splitter on arbitrary names: every output stays inside
// the documented buffer sizes and is terminated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "court_files.h"

namespace {

// Counts the characters before the terminator and traps when none lies within cap. The fuzz target
// ignores the count and calls it just for that check, so a zero in the last slot still passes.
size_t Len(const TCHAR* s, size_t cap) {
  size_t n = 0;
  while (n < cap && s[n]) ++n;
  if (n == cap) __builtin_trap();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::u16string name(size / 2, u'\0');
  // Bytes pair up low byte first, so 0x41 0x00 becomes 'A'; an odd last byte was already dropped
  // by size / 2.
  for (size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  name.resize(std::char_traits<char16_t>::length(name.c_str()));
  TCHAR c[COURT_CASE_BUF], c20[COURT_CASE_BUF], tail[COURT_TAIL_BUF], kind[COURT_TAIL_BUF], date[COURT_DATE_BUF],
      title[COURT_TAIL_BUF], party[2], number[COURT_TAIL_BUF];
  GfxParseSCourtDocTypeName(name.c_str(), c, c20, tail, kind, date, title, party, number, u'.', data[0] & 1);
  Len(c, COURT_CASE_BUF);
  Len(c20, COURT_CASE_BUF);
  Len(tail, COURT_TAIL_BUF);
  Len(kind, COURT_TAIL_BUF);
  Len(date, COURT_DATE_BUF);
  Len(title, COURT_TAIL_BUF);
  Len(party, 2);
  Len(number, COURT_TAIL_BUF);
  return 0;
}
