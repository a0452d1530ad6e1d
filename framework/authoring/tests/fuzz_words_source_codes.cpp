// libFuzzer target: source text from the clipboard (the error-code import
// reads constants from it). Checks: no memory fault, names not empty, values
// finite, groups counting from 1 up to the last group, types from the list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../coldef_source_codes.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  kv_coldef::source_constants_s out;
  kv_coldef::ReadSourceConstants(text, &out);
  static const int kTypes[] = {2, 3, 5, 7, 8, 10, 11, 14, 15, 22};
  for (const auto& c : out.items) {
    if (c.name.empty() || !std::isfinite(c.value)) abort();
    if (c.group < 1 || c.group > out.lastGroup) abort();
    bool known = false;
    for (int t : kTypes) known = known || c.type == t;
    if (!known) abort();
  }
  for (const auto& [group, title] : out.groupTitles)
    if (group < 1 || group > out.lastGroup || title.empty()) abort();
  return 0;
}
