#pragma once
// The SQL script splitter: a database dump cut into one piece per run of
// inserts into the same table, each piece written beside the script as
// "<folder><base>_<table>_<mark>_<number>_<length>.<ext>" in UTF-8 with the
// byte-order mark (<mark> 1 when the script started with the mark, <length>
// the piece's length in UTF-16 units).
#include <cstddef>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

// Table names are cut to this many UTF-16 units.
#define SQL_SPLIT_MAX_TABLE_NAME 99

// One piece of a script: bytes [begin, end) of the text behind any mark.
struct SqlScriptPiece {
  std::u16string table;  // the table's name, quotes, blanks and tabs (and path separators) made "_"
  int number = 0;        // 1 for the first table, one more at every change of table
  size_t begin = 0;
  size_t end = 0;
};

// The pieces of `text` (the script's bytes behind any mark), read as UTF-8
// when `utf8`, else in the active ANSI code page. The keyword "INSERT INTO " is
// looked for from the start and then from just after the last one found; only
// where none is further on, "insert into ". A name with no white space after
// it is passed over. The pieces cover the whole text in order; none when the
// text holds no insert.
BRENNIC_API std::vector<SqlScriptPiece> FindSqlScriptPieces(const char* text, size_t length, bool utf8);

// The length in UTF-16 units of bytes [begin, end) decoded as UTF-8 (when
// `utf8`) or from the ANSI code page, read in slices so no copy of the
// whole range is made.
BRENNIC_API size_t SqlScriptPieceLength(const char* text, size_t begin, size_t end, bool utf8);

// Splits the script at `path` (system form). `utf8`: 1 reads a script without
// the mark as UTF-8, 0 from the ANSI code page; one with the mark is UTF-8.
// An empty or unreadable script writes nothing; a piece whose file cannot be
// made is skipped. Returns the number of files written.
BRENNIC_API int SplitSqlScriptFile(const TCHAR* path, int utf8);
