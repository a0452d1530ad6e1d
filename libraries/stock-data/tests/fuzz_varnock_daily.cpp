// Daily-price JSON: the first byte is the maximum of entries, the rest the
// page; also the date and key-value rules over the whole text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scrape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int max_entries = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u16string text = varnock::Utf8ToUtf16(bytes);
  const varnock::DailyPage page = varnock::ReadDailyPage(text, max_entries, 2024);
  if (static_cast<int>(page.candles.size()) > max_entries) std::abort();
  for (const varnock::DailyCandle& c : page.candles)
    if (c.close == 0) std::abort();
  varnock::ReadDate(text, 2024);
  std::u16string key, value;
  if (varnock::SplitKeyValue(text, &key, &value) == 0 && !text.empty()) std::abort();
  return 0;
}
