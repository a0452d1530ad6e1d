// Detail pages: any bytes, read as UTF-8, the summary block's two values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scrape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const varnock::DetailPage page = varnock::ReadDetailPage(varnock::Utf8ToUtf16(bytes));
  if (!page.has_summary && (page.has_volume || page.has_foreign_ratio)) std::abort();
  if (page.foreign_ratio != page.foreign_ratio) std::abort();
  return 0;
}
