// libFuzzer target: recognised texts and bounds through the area check, in
// the three comma modes and both number types. Checks: no memory fault, the
// result is 0 or 1, a passed check is blue and shows a number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "area_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Three texts split at 0xFF bytes; each byte pair is one UTF-16 unit,
  // odd sizes end with one ASCII unit.
  std::u16string parts[3];
  int part = 0;
  for (size_t i = 0; i < size && part < 3; ++i) {
    if (data[i] == 0xFF) {
      ++part;
      continue;
    }
    if (data[i] >= 0x80 && i + 1 < size) {
      parts[part].push_back(static_cast<char16_t>((data[i] << 8) | data[i + 1]));
      ++i;
    } else {
      parts[part].push_back(static_cast<char16_t>(data[i]));
    }
  }
  for (int type : {siltra::kAreaTypeInt, siltra::kAreaTypeReal}) {
    for (int mode = 0; mode < 3; ++mode) {
      const siltra::area_check_s r = siltra::CheckAreaValue(parts[0], type, mode, parts[1], parts[2]);
      if (r.result != 0 && r.result != 1) std::abort();
      if (!r.setCell) std::abort();
      if (r.result == 0) {
        if (r.colour != siltra::kAreaColourPass || r.cellText.empty()) std::abort();
        for (char16_t c : r.cellText)
          if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e')) std::abort();
      }
    }
  }
  return 0;
}
