// Fuzz target: the business call frame's reply reading on arbitrary bytes: the
// outer grammar under both code rules, the list grammar in both styles, the
// save grammar and its result list, and the reading that keeps the white
// space of named elements. Containers must be released whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "business_call.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);  // NUL behind, as the client gives it
  for (kv_business::ReplyCodes rule : {kv_business::ReplyCodes::kList, kv_business::ReplyCodes::kPlain}) {
    kv_business::ReplyReader reader;
    reader.ReadBody(bytes.c_str(), bytes.size(), rule);
    if (!reader.ok()) continue;
    for (kv_business::ListStyle style : {kv_business::ListStyle::kMime, kv_business::ListStyle::kForm}) {
      summary_data_group_map_t groups;
      tax_rate_list_t rates;
      kv_business::ReadSummaryGroups(reader.data(), style, &groups);
      kv_business::ReadTaxRates(reader.data(), style, &rates);
      for (const TiXmlElement* item : kv_business::Items(reader.data(), style).items) {
        kv_business::AttrDate(item, "date");
        kv_business::AttrByte(item, "type");
      }
      GfxFreeSummaryDataGroupMap(&groups);
      GfxFreeTaxRateList(&rates);
    }
  }
  // The calls that keep the white space of named elements: the rewrite is
  // the identity without names and settles after one pass, and the reply
  // reads to the same code as without it.
  const std::vector<std::string> names{"item", "contents", "printform", "cost-detail"};
  if (kv_business::KeepElementWhiteSpace(bytes.c_str(), {}) != bytes.c_str()) __builtin_trap();
  const std::string kept = kv_business::KeepElementWhiteSpace(bytes.c_str(), names);
  if (kv_business::KeepElementWhiteSpace(kept, names) != kept) __builtin_trap();
  {
    kv_business::ReplyReader plain;
    kv_business::ReplyReader keeping;
    keeping.KeepWhiteSpaceIn(names);
    const int code = plain.ReadBody(bytes.c_str(), bytes.size(), kv_business::ReplyCodes::kList);
    if (keeping.ReadBody(bytes.c_str(), bytes.size(), kv_business::ReplyCodes::kList) != code) __builtin_trap();
    if (keeping.ok())
      for (const TiXmlElement* item : kv_business::Items(keeping.data(), kv_business::ListStyle::kMime).items)
        std::free(kv_business::ElementHeapText(item->FirstChildElement("printform")));
  }
  const kv_business::SaveReply saved = kv_business::ReadSaveReply(bytes.c_str(), bytes.size());
  kv_business::SplitResultList(saved.results);
  return 0;
}
