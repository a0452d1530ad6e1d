// Criteria texts come from plug-ins and users: parse, bind and evaluate any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kits/ado/criteria.h"

// Runs the criteria, sort and date parsers over the same raw bytes, evaluating a criterion when it
// parses and binds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto c = ado::Criteria::Parse(text)) {
    // The length modulo 3 gives column 0, 1 or 2, so no field name is reported as unknown.
    if (c->Bind([](std::string_view name) { return static_cast<int>(name.size() % 3); })) {
      c->Matches([](int column) {
        switch (column) {
          case 0: return ado::CriteriaValue::Int(1);
          case 1: return ado::CriteriaValue::Str("abc*");
          default: return ado::CriteriaValue::Null();
        }
      });
    }
  }
  (void)ado::ParseSort(text);
  (void)ado::ParseCriteriaDate(text);
  return 0;
}
