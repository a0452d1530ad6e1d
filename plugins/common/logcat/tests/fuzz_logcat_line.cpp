// Any text as a logcat line: the record's texts stay inside their buffers and
// are terminated, and every record is freed with the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "logcat_record.h"

namespace {

size_t Length(const char16_t* s, size_t limit) {
  size_t n = 0;
  while (n < limit && s[n]) ++n;
  if (n == limit) std::abort();  // not terminated inside its buffer
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as UTF-16 units (little-endian pairs), and as one unit per byte so
  // that ASCII inputs reach the threadtime branch.
  std::u16string wide(size / 2, u'\0');
  std::memcpy(wide.data(), data, wide.size() * 2);
  std::u16string narrow(data, data + size);
  kvlog::LogcatRecordList list;
  for (const std::u16string* text : {&wide, &narrow}) {
    kvlog::logcat_record_s* r = kvlog::ParseLogcatLine(&list, text->c_str(), static_cast<int>(text->size()));
    if (!r || r != list.back()) std::abort();
    Length(r->date, 10);
    Length(r->time, 21);
    Length(r->pid, 10);
    Length(r->tid, 10);
    Length(r->level, 10);
    if (r->tag && Length(r->tag, text->size() + 1) > 99 && r->message) std::abort();
    if (r->message && Length(r->message, text->size() + 1) > text->size()) std::abort();
  }
  kvlog::FreeLogcatRecords(&list);
  return 0;
}
