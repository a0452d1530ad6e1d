// Typed column-definition statements and pasted SQL column lists.
#include "coldef_statement.h"

namespace kv_authoring {
namespace {

const TCHAR* const kKeys[COLDEF_KEY_COUNT] = {u"ENG=", u"KOR=",   u"CHN=",    u"JPN=",    u"VTN=",   u"THA=",
                                              u"MY=",  u"TYPES=", u"FIELDS=", u"WIDTHS=", u"FLAGS=", u"CONSTR="};

bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

CString Trimmed(const CString& text) {
  int first = 0, last = text.GetLength();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.Mid(first, last - first);
}

}  // namespace

const TCHAR* ColDefStatementKeyText(int key) { return key >= 0 && key < COLDEF_KEY_COUNT ? kKeys[key] : u""; }

int ParseColDefStatement(const TCHAR* statement, coldef_statement_s* out) {
  if (!statement || !*statement) return 0;
  const CString text = statement;
  coldef_statement_s read;
  for (int key = 0; key < COLDEF_KEY_COUNT; ++key) {
    const int at = text.Find(kKeys[key]);
    if (at < 0) continue;
    const int from = at + static_cast<int>(std::char_traits<char16_t>::length(kKeys[key]));
    int end = text.Find(u'\n', from);
    if (end < 0) end = text.GetLength();
    int stop = end;
    if (stop > from && text[stop - 1] == u'\r') --stop;
    if (stop - from > kColDefStatementMaxValue) return -1;
    read.values[key] = text.Mid(from, stop - from);
    read.present[key] = true;
  }
  if (read.values[COLDEF_KEY_ENG].IsEmpty()) return 0;
  if (out) *out = read;
  return 1;
}

int ParseSqlColumnList(const TCHAR* text, std::vector<sql_column_s>* out) {
  if (out) out->clear();
  CString list = text ? text : u"";
  list.Remove(u'[');
  list.Remove(u']');
  if (list.Find(u'\t') < 0 && list.Find(u',') < 0) return 0;
  std::vector<sql_column_s> columns;
  int start = 0;
  while (start < list.GetLength()) {
    int end = list.Find(u'\n', start);
    if (end < 0) end = list.GetLength();
    CString line = list.Mid(start, end - start);
    start = end + 1;
    if (line.GetLength() > kSqlListMaxLine) return -1;
    const int comment = line.Find(u"--");
    if (comment >= 0) line.Truncate(comment);
    int from = 0;
    while (from <= line.GetLength()) {
      int comma = line.Find(u',', from);
      if (comma < 0) comma = line.GetLength();
      const CString entry = Trimmed(line.Mid(from, comma - from));
      from = comma + 1;
      if (entry.IsEmpty()) continue;
      int cut = entry.Find(u'\t');
      if (cut < 0) cut = entry.Find(u' ');
      sql_column_s column;
      column.name = Trimmed(cut < 0 ? entry : entry.Left(cut));
      column.type = cut < 0 ? CString() : Trimmed(entry.Mid(cut + 1));
      const int open = column.type.Find(u'(');
      if (open >= 0) {
        int close = column.type.Find(u')', open + 1);
        if (close < 0) close = column.type.GetLength();
        const CString length = Trimmed(column.type.Mid(open + 1, close - open - 1));
        if (length.GetLength() > kSqlListMaxLength) return -1;
        long long n = 0;
        for (int i = 0; i < length.GetLength() && length[i] >= u'0' && length[i] <= u'9'; ++i)
          n = n * 10 + (length[i] - u'0');
        column.width = n * 3 > 150 ? 150 : static_cast<int>(n * 3);
        column.type = Trimmed(column.type.Left(open));
      }
      if (!column.name.IsEmpty() && column.name[0] == u'@') column.name = column.name.Mid(1);
      if (column.name.GetLength() > kSqlListMaxName || column.type.GetLength() > kSqlListMaxName) return -1;
      if (column.name.IsEmpty()) continue;
      columns.push_back(column);
    }
  }
  if (out) *out = std::move(columns);
  return 1;
}

CString SqlColumnCellType(const CString& type, int* width) {
  if (type.CompareNoCase(u"bigint") == 0) return u"int64";
  if (type.CompareNoCase(u"varchar") == 0 || type.CompareNoCase(u"ntext") == 0) return u"text";
  if (type.CompareNoCase(u"tinyint") == 0) {
    if (width) *width = 30;
    return u"check";
  }
  return type;
}

}  // namespace kv_authoring
