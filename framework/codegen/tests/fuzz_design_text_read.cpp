// The design text reader on arbitrary bytes: lines, keys, values with their
// bracket parts, and the whole reader into a package.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "design_text.h"
#include "ui_res_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  DesignTextDocument doc;
  DesignTextRead(bytes, nullptr, pkg, &doc);
  GfxDeleteUIResPkgInfo(pkg);
  // One line as a control value on its own.
  for (const std::u16string& line : DesignTextSplitLines(bytes)) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    DesignTextValueOut out;
    DesignTextParseValue(line, c, &out);
    GfxFreeUIResInfo(c);
    break;
  }
  return 0;
}
