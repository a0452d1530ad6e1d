// libFuzzer target: quote pages from outside (the page fetched for a stock's
// information page). The bytes are read as UTF-8 and the og:title tag is
// looked for. Checks: no memory fault, and a page without the tag is never
// taken for a stock's page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stock_list_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* page = reinterpret_cast<const char*>(data);
  const bool is = talvoro::IsStockInfoPage(page, size, u"네이버페이 증권");
  if (is && std::string_view(page, size).find("property=\"og:title\"") == std::string_view::npos) abort();
  return 0;
}
