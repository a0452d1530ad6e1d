#pragma once
// Window-free readers of the two texts a developer hands the field
// definitions: a typed column-definition statement (keyed lines "ENG=…",
// "TYPES=…") and the column list of a SQL table definition pasted from the
// clipboard. Internal to the framework library (exported for its tests and
// fuzz target).
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace kv_authoring {

// The keys of a column-definition statement, in this order.
enum ColDefStatementKey : int {
  COLDEF_KEY_ENG = 0,  // captions, in the order of the language rows
  COLDEF_KEY_KOR,
  COLDEF_KEY_CHN,
  COLDEF_KEY_JPN,
  COLDEF_KEY_VTN,
  COLDEF_KEY_THA,
  COLDEF_KEY_MY,
  COLDEF_KEY_TYPES,
  COLDEF_KEY_FIELDS,
  COLDEF_KEY_WIDTHS,
  COLDEF_KEY_FLAGS,
  COLDEF_KEY_CONSTR,
  COLDEF_KEY_COUNT
};

// Longest value a statement key takes (characters).
constexpr int kColDefStatementMaxValue = 1999;

// The key texts: "ENG=", "KOR=", "CHN=", "JPN=", "VTN=", "THA=", "MY=",
// "TYPES=", "FIELDS=", "WIDTHS=", "FLAGS=", "CONSTR=".
BRENNIC_API const TCHAR* ColDefStatementKeyText(int key);

struct coldef_statement_s {
  CString values[COLDEF_KEY_COUNT];     // empty when the key is missing
  bool present[COLDEF_KEY_COUNT] = {};  // the key occurs in the statement
};

// Reads a statement: each key's value is the rest of the line after the
// key's first occurrence, up to LF or the end (a CR ending the line is not
// part of it). Returns 1 when read with a non-empty "ENG=" value; 0 for an
// empty statement or one without an English value; -1 when a value is
// longer than kColDefStatementMaxValue (the statement is refused). `out` is
// filled only when the result is 1.
BRENNIC_API int ParseColDefStatement(const TCHAR* statement, coldef_statement_s* out);

// One column of a pasted SQL column list.
struct sql_column_s {
  CString name;    // without a leading '@'
  CString type;    // cut before '('
  int width = 70;  // the length in parentheses times 3, at most 150; else 70
};

// Limits of a pasted column list (characters).
constexpr int kSqlListMaxLine = 199;
constexpr int kSqlListMaxName = 49;
constexpr int kSqlListMaxLength = 9;  // of the length in parentheses

// Reads a pasted column list: '[' and ']' are dropped; a text with neither a
// TAB nor ',' is no column list (result 0). Line by line (LF), everything
// from "--" on is dropped and the rest cut at ',' into entries; an entry of
// blanks is passed over; an entry is split at its first TAB, else at its
// first space, into a name and a type (both trimmed); a type holding '('
// gives the width from the number inside and is cut before '('. Entries
// without a name are passed over. Returns 1 with the columns in `out`, 0 for
// no column list, -1 when a line, name, type or length is over its limit
// (the text is refused, `out` empty).
BRENNIC_API int ParseSqlColumnList(const TCHAR* text, std::vector<sql_column_s>* out);

// The cell type of a SQL type (case ignored): "int64" for bigint, "text"
// for varchar and ntext, "check" for tinyint, else the type as written.
// A tinyint makes *width 30.
BRENNIC_API CString SqlColumnCellType(const CString& type, int* width);

}  // namespace kv_authoring
