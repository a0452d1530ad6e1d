// The table definition parser on arbitrary bytes, with the promises the
// generator relies on: names reduced to [a-z0-9_] (they go into SQL and PHP
// unquoted), SQL types of letters with an optional "(digits,commas)" size,
// and every output built without failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codegen_php.h"

namespace {
bool SafeName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
// Letters come first, then either the end or one bracket that has to close on the last character.
// "varchar(50)" stops at i = 7 and only '5' and '0' are left to check; an empty string passes at
// once.
bool SafeType(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
  if (i == s.size()) return true;
  if (s[i] != '(' || s.back() != ')') return false;
  for (size_t j = i + 1; j + 1 < s.size(); ++j)
    if (!((s[j] >= '0' && s[j] <= '9') || s[j] == ',')) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string table, fields;
  const bool ok = PhpSplitTableDefinition(text, &table, &fields);
  // A successful split has to name a table, and the fields can be no longer than the text they
  // were taken from.
  if (ok && (table.empty() || fields.size() > text.size())) __builtin_trap();
  for (char c : table)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      __builtin_trap();
  // A failed split still sends the raw text to the field parser, so inputs without a table head
  // reach it too.
  const std::string list = ok ? fields : text;
  const auto parsed = PhpParseFieldList(list);
  // The parser may drop entries but must not make extra ones.
  if (parsed.size() > PhpSplitFieldEntries(list).size()) __builtin_trap();
  for (const php_field_s& f : parsed) {
    if (!SafeName(f.var) || !SafeName(f.column) || !SafeName(f.param)) __builtin_trap();
    if (!SafeType(f.sqlType) || f.name.size() > PHP_FIELD_ENTRY_MAX || f.size < 0) __builtin_trap();
  }
  if (!parsed.empty()) {
    php_gen_options_s o;
    // The input length picks the options: size 6 gives login 2 (6 & 3) and PostgreSQL (6 & 4 is
    // set).
    o.login = static_cast<int>(size & 3);
    o.db = (size & 4) ? PHP_DB_POSTGRESQL : PHP_DB_MYSQL;
    const std::string name = "t";
    if (PhpMakeUpdateScript(name, parsed, o).rfind("<?php\n", 0) != 0) __builtin_trap();
    if (PhpMakeListScript(name, parsed, o).empty()) __builtin_trap();
    if (PhpMakeCreateTableSql(name, parsed).rfind("CREATE TABLE IF NOT EXISTS t (", 0) != 0) __builtin_trap();
    if (PhpMakeClientHeader(name, parsed, o).empty()) __builtin_trap();
  }
  return 0;
}
