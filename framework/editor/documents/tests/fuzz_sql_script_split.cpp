// The SQL script splitter's walk on arbitrary bytes (the first byte chooses
// UTF-8 or the ANSI code page), with the promises the writer relies on: the
// pieces cover the text in order, every later piece starts at a keyword,
// numbers count up by one, names are short and hold no quote or separator,
// and the pieces' decoded lengths add up to the whole text's.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/codepage.h"
#include "sql_script_split.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 18)) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;
  const auto pieces = FindSqlScriptPieces(text, length, utf8);
  size_t at = 0;
  size_t units = 0;
  int number = 0;
  for (const SqlScriptPiece& p : pieces) {
    if (p.begin != at || p.end < p.begin || p.end > length || p.number != ++number) __builtin_trap();
    if (p.begin > 0 && std::memcmp(text + p.begin, "INSERT INTO ", 12) != 0 &&
        std::memcmp(text + p.begin, "insert into ", 12) != 0)
      __builtin_trap();
    if (p.table.size() > SQL_SPLIT_MAX_TABLE_NAME) __builtin_trap();
    for (char16_t c : p.table) {
      if (c == u'"' || c == u'\'' || c == u'/' || c == u'\\' || c == u' ' || c == u'\t' || c == 0) __builtin_trap();
    }
    units += SqlScriptPieceLength(text, p.begin, p.end, utf8);
    at = p.end;
  }
  if (!pieces.empty()) {
    if (at != length) __builtin_trap();
    const std::string_view whole(text, length);
    const size_t expected = utf8 ? platform::Utf8ToWide(whole).size() : platform::AnsiToWide(whole).size();
    if (units != expected) __builtin_trap();
  }
  return 0;
}
