// Fuzz target: the reservation elements of an asset reply on arbitrary bytes,
// read into a map that must be released whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "asset_records.h"
#include "business_call.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);  // NUL behind, as the client gives it
  kv_business::ReplyReader reader;
  reader.ReadBody(bytes.c_str(), bytes.size(), kv_business::ReplyCodes::kPlain);
  if (!reader.data()) return 0;
  asset_reserve_map_t reserves;
  for (const char* list : {"items", "results"}) {
    const TiXmlElement* parent = reader.data()->FirstChildElement(list);
    GfxAssetReserveNodesParse(parent, list[0] == 'i' ? u"item" : u"result", &reserves, 0);
    for (auto& [asset, record] : reserves)
      if (record) GfxFindReserveTimeByIndex(record->list, 1);
  }
  GfxAssetReserveListClear(&reserves, 0);
  return 0;
}
