// Fuzz target: parameter texts of any shape, parsed in every format and
// written back. The first two bytes pick the format and the separators; the
// rest is the text (UTF-16 from pairs of bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "param_edit_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static constexpr char16_t kSeps[] = {u'=', u':', u'\t', u';', u',', u'|', u'/', u' '};
  kv_params::ParamTextLayout layout;
  layout.format = data[0] % 12;
  layout.nameSep = kSeps[data[1] & 7];
  layout.fieldSep = kSeps[(data[1] >> 3) & 7];
  std::u16string text;
  for (size_t i = 2; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  std::vector<kv_params::ParamRow> rows;
  kv_params::ParamTextParse(text.c_str(), layout, data[0] >> 4, rows);
  for (int column = -1; column <= 20; ++column) kv_params::ParamTextWrite(rows, layout, column);
  const kv_params::ParamTextResult r = kv_params::ParamTextWrite(rows, layout, -1);
  std::vector<kv_params::ParamRow> back;
  kv_params::ParamTextParse(r.text.c_str(), layout, 0, back);
  return 0;
}
