// Fuzz target: the reader of XML value files on arbitrary bytes, with and
// without a line tag. Every entry must respect the field limits.
#include <cstdint>
#include <cstdlib>

#include "../string_values_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv_string_values;
  Entries entries;
  for (const char* line : {static_cast<const char*>(nullptr), "l"}) {
    ParseStringValues(reinterpret_cast<const char*>(data), size, "r", "e", "k", line, &entries);
    for (const auto& [key, value] : entries) {
      if (key.size() > kMaxKey || value.size() > kMaxValue) std::abort();
    }
  }
  return 0;
}
