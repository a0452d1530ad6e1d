// Card statements from the clipboard: both layouts, all three output
// separators, with and without aliases. The first byte picks the options; the
// rest is UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "card_statement.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t opts = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u16string text = platform::Utf8ToWide(bytes);
  // The alias list is the text's second half when asked, so both are fuzzed.
  const std::u16string aliases = text.substr(text.size() / 2);
  static const TCHAR kSeps[] = {u',', u';', u'\t', u'|'};
  CString out;
  SYSTEMTIME from, to;
  double total = 0;
  StrParseCardReceiptDataKOR(text.c_str(), &out, &from, &to, &total, 1 + (opts & 1), (opts & 2) ? aliases.c_str() : nullptr,
                             kSeps[(opts >> 2) & 3], (opts >> 4) & 1);
  return 0;
}
