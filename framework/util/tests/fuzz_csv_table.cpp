// CSV text from outside: the table reader with a key map, the separators and
// the key column picked by the first two bytes; the rest is UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "shared_records.h"
#include "str_split_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const TCHAR kRowSeps[] = {u'\n', u'\r', u'|', u';'};
  static const TCHAR kColSeps[] = {u',', u'\t', u';', u' '};
  const uint8_t a = data[0], b = data[1];
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  std::vector<std::vector<TCHAR*>*> rows;
  std::map<TCHAR*, int, cmp_str> keys;
  StrParseCsvTextByRowAndColumns(text.c_str(), &rows, (a & 0x10) ? &keys : nullptr, kRowSeps[a & 3],
                                 kColSeps[(a >> 2) & 3], b & 7, (b >> 3) & 7);
  StrFreeRowColumnTextMatrixList(&rows);
  StrFreeStrIntMapList(&keys);
  return 0;
}
