// libFuzzer target: the texts a developer types or pastes into the field
// definitions (UTF-16 from the input bytes): column-definition statements,
// pasted SQL column lists, and the row texts the column-definition rows take.
// Checks: no memory fault, results in range, limits kept, refused texts leave
// the row as it was, the spare cells never written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../coldef_statement.h"
#include "coldef_records.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

CString RowText(CVexaColsRecord& row) {
  CString all;
  row.GetUserTexts(&all, 4, 126, u'|');
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the options, the rest is the text.
  const uint8_t options = data[0];
  std::vector<TCHAR> text((size - 1) / 2 + 1, 0);
  for (size_t i = 0; i + 1 < size - 1; i += 2) text[i / 2] = static_cast<TCHAR>(data[1 + i] | data[2 + i] << 8);

  kv_authoring::coldef_statement_s statement;
  const int parsed = kv_authoring::ParseColDefStatement(text.data(), &statement);
  Check(parsed >= -1 && parsed <= 1);
  if (parsed == 1) {
    Check(!statement.values[kv_authoring::COLDEF_KEY_ENG].IsEmpty());
    for (const CString& v : statement.values) Check(v.GetLength() <= kv_authoring::kColDefStatementMaxValue);
  }

  std::vector<kv_authoring::sql_column_s> columns;
  const int listed = kv_authoring::ParseSqlColumnList(text.data(), &columns);
  Check(listed >= -1 && listed <= 1);
  Check(listed == 1 || columns.empty());
  for (const auto& c : columns) {
    Check(!c.name.IsEmpty() && c.name.GetLength() <= kv_authoring::kSqlListMaxName);
    Check(c.type.GetLength() <= kv_authoring::kSqlListMaxName);
    Check(c.width >= 0 && c.width <= 150);
  }

  const TCHAR separator = (options & 1) ? u'\t' : u';';
  CVexaColsRecord built(1, 1, u"English", options >> 5, options & 3, text.data(), separator, 0);
  Check(built.GetItemCount() >= 135);

  CVexaColsRecord row;
  const CString before = RowText(row);
  const int taken = row.SetUserTexts(text.data(), (options >> 2) & 1 ? 4 : 5, (options >> 3) & 1, nullptr, separator, 0,
                                     (options >> 4) & 1, options & 3, (options >> 6) & 1, 1);
  Check(taken >= -1 && taken <= 126);
  if (taken < 0) Check(RowText(row) == before);
  for (int cell = 130; cell < 135; ++cell) Check(row.GetTextValue(cell).IsEmpty());

  CVexaColsRecord types;
  if (types.SetDataTypes(text.data())) {
    CString codes;
    Check(types.GetDataTypes(&codes, 5, 125) == 125);
    Check(codes.GetLength() == 249);
  }
  return 0;
}
