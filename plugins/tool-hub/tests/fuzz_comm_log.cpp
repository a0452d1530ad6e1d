// libFuzzer target: bytes as serial-monitor text (UTF-16 units from byte
// pairs) through the line and field split. Checks: no memory fault, at most
// one row per line, and a gap only where the MS field is not positive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "comm_log_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if (size % 2) text.push_back(static_cast<char16_t>(data[size - 1]));
  size_t lines = 1;
  for (char16_t c : text) lines += c == u'\n';
  const std::vector<siltra::comm_log_row_s> rows = siltra::SplitCommLogText(text);
  if (rows.size() > lines) std::abort();
  for (const siltra::comm_log_row_s& row : rows) {
    if (!siltra::IsCommLogLine(row.fields[0])) std::abort();
    if (row.ms_is_gap && row.gap <= 0) std::abort();
  }
  return 0;
}
