// libFuzzer target: the monitored set's text as the server sends it (base64
// of UTF-8 entries). The input is read both as the base64 text itself and as
// the decoded bytes, encoded first, so that the entry and field reader sees
// any bytes. Checks: no memory fault, a text that does not decode gives no
// entries, and every entry has a code of 1 to 20 units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stock_view_stocks.h"
#include "str_base64.h"

namespace {

void Check(const char* text) {
  std::vector<stock_monitor_entry_s> entries;
  if (!CStockCollections::ParseMonitoredSettings(text, &entries)) {
    if (!entries.empty()) abort();
    return;
  }
  for (const stock_monitor_entry_s& e : entries)
    if (e.code.empty() || e.code.size() > 20) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text.c_str());
  char* encoded = nullptr;
  base64_encode_alloc(data, static_cast<int>(size), &encoded);
  if (encoded) Check(encoded);
  std::free(encoded);
  return 0;
}
