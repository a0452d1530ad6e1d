// Quote-list pages: any bytes, read as UTF-8 and scanned for entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scrape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = varnock::Utf8ToUtf16(bytes);
  // Decoding what was encoded gives the same text back.
  if (varnock::Utf8ToUtf16(varnock::Utf16ToUtf8(text)) != text) std::abort();
  const varnock::QuoteListPage page = varnock::ReadQuoteListPage(text);
  for (const varnock::QuoteEntry& e : page.entries) {
    if (e.code.empty() || e.code.size() > varnock::kRecordCodeWidth) std::abort();
    if (e.name.empty() || e.name.size() > varnock::kCodeWidth) std::abort();
    if ((e.rate < 0 && e.change > 0) || e.rate != e.rate) std::abort();
  }
  return 0;
}
