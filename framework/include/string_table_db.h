#pragma once
// The string-table database of the UI resource editor: a SQLite file of its
// own that collects the strings of a UI design (per class, with line numbers
// and translations) in STRING_TABLE and a project's error texts in
// ERROR_CODE; the code generators make string resources from it.
//
// A string row is identified by class_name and title, an error row by
// category and title; idx numbers the rows of each table from 1. Texts are
// stored as UTF-8 and every value goes to SQLite as a bound parameter.
//
// STRING_TABLE (made when the file is opened):
//   idx int, cate_idx tinyint, group_idx int, code varchar(300),
//   class_name varchar(100), line_num int, is_valid tinyint,
//   title, description, title_kor, title_jpn, title_chn, title_eng varchar(500)
// ERROR_CODE (made by GfxCreateErrorCodeTable):
//   idx int NOT NULL PRIMARY KEY, cate_idx, group_idx, code,
//   category varchar(100), error_num int, is_valid, title, description,
//   title_kor, title_jpn, title_chn, title_eng, title_vtn
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

// Closes and clears an open *db, then opens the file read-write (made when
// missing) and makes STRING_TABLE. Returns 1 with *db the open handle; 0 with
// *db null when the path is null or empty, the file cannot be opened or is no
// database. A null `db` gives 0.
BRENNIC_CAPI int StrTableOpenDB(const TCHAR* path, sqlite3** db);
// Closes a non-null handle.
BRENNIC_CAPI void StrTableCloseDB(sqlite3* db);
// Makes ERROR_CODE when missing: 1 on success, 0 on failure or for null.
BRENNIC_CAPI int GfxCreateErrorCodeTable(sqlite3* db);

// Stores one string (table 1: STRING_TABLE, class name and line number) or
// error text (any other table: ERROR_CODE, category and error number):
//  - with `lookup`, the row of the same class name (category) and title is
//    updated; otherwise, or without such a row, a row is inserted with idx =
//    the table's highest idx + 1 (1 for an empty table);
//  - code is the given code, or the title when the code is null or empty;
//  - with `deleteAll`, every row of the table is deleted first and the row of
//    this call is then always inserted (keeping the idx it would have had),
//    delete and insert landing together or not at all.
// Returns 1 on success; 0 for a null database or an empty title (nothing
// done, *resultCode 1) or a failed statement (*resultCode its SQLite result,
// the table unchanged). *resultCode (may be null) is SQLITE_OK (0) on success.
// `notUsed` is not read.
BRENNIC_CAPI int StrTableSaveDataToDb(sqlite3* db, int table, int notUsed, BOOL lookup, int cateIdx, int groupIdx,
                                      const TCHAR* code, const TCHAR* className, int lineNum, int isValid,
                                      const TCHAR* title, const TCHAR* description, const TCHAR* titleKor,
                                      const TCHAR* titleJpn, const TCHAR* titleChn, const TCHAR* titleEng,
                                      BOOL deleteAll, int* resultCode);
