// libFuzzer target: strings files from outside (the words import reads them
// from files and the clipboard). Checks: no memory fault, and every entry read
// has a kind, a name of 1 to 99 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../coldef_source_codes.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<kv_coldef::resource_entry_s> out;
  const bool ok = kv_coldef::ReadStringsXml(text, &out);
  if (!ok && !out.empty()) abort();
  for (const auto& e : out) {
    if (e.kind < kv_coldef::kResourceString || e.kind > kv_coldef::kResourceColor) abort();
    if (e.name.empty() || e.name.size() > kv_coldef::kResourceNameMax) abort();
  }
  return 0;
}
