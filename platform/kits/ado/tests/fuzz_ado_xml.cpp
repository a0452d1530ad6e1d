// Persisted-rowset files come from outside: read any bytes, and write back what reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kits/ado/persist_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto rs = ado::ReadPersistedXml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (rs) {
    auto again = ado::ReadPersistedXml(ado::WritePersistedXml(*rs));
    if (!again || again->rows.size() != rs->rows.size()) __builtin_trap();
  }
  return 0;
}
