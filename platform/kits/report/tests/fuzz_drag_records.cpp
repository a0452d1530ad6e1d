// libFuzzer target: the bytes of dragged records as a drop reads them. Any
// bytes must give records or nothing, never a fault or a leak; records read
// are written back and read again to as many.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/report/report_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<CXTPReportRecord*> records;
  if (!platform::report::ReadDragRecords(bytes, &records)) {
    if (!records.empty()) __builtin_trap();
    return 0;
  }
  CXTPReportRecords list(TRUE);
  for (auto* r : records) list.Add(r);
  const std::string again = platform::report::WriteDragRecords(&list);
  std::vector<CXTPReportRecord*> back;
  if (!platform::report::ReadDragRecords(again, &back) || back.size() != records.size()) __builtin_trap();
  for (auto* r : back) delete r;
  for (auto* r : records) delete r;
  return 0;
}
