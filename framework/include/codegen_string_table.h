#pragma once
// String tables of the code generators: the texts of a UI design per class
// and language, read from the string-table workbook, from Qt Linguist files
// and from the layout controls, written back to the workbook and out as one
// Qt Linguist file per language.
//
// A string table maps a key to its record (multilingual_values_s). The key is
// "<class>@<key>" when the entry has a class, else the key alone; keys and
// records are on the C heap, owned by the map and freed with
// GfxLanguageCodeMapClear. A record's fields:
//   code        the key (the Linguist source text of the entry)
//   class_name  the class (the Linguist context; for error entries the category)
//   line_num    the line (Linguist location line; for error entries the error number)
//   comment     the comment (Linguist comment)
//   locations   the Linguist locations, "file:line" items joined by ';'
//   title_kor, title_eng, title_jpn, title_chn, title_vtn, title_tai,
//   title_esp, title_ind, title_my: the texts of ko_KR, en_US, ja_JP, zh_CN,
//               vi_VN, th_TH, es_ES, id_ID and my_MM
// Every text is null or a non-empty C-heap copy.
//
// The workbook sheets "String Table" and "Error Code" (rows and columns from
// 0): the row above the first data row holds the column titles
// (CODEGEN_STRTABLE_COLUMN_TITLES, in that order when written); the reader
// finds each column by its title (blanks trimmed, ASCII letters without case)
// and takes the fixed order for a sheet without titles. A row with an empty
// key cell is skipped, and so is a row whose "Use" cell is 'x' or 'X'.
#include <map>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"
#include "ui_res_records.h"

typedef std::map<TCHAR*, multilingual_values_s*, cmp_str> multilingual_values_map_t;

// The sheets of the string-table workbook and the row their data starts in.
#define CODEGEN_STRTABLE_SHEET u"String Table"
#define CODEGEN_ERRCODE_SHEET u"Error Code"
#define CODEGEN_STRTABLE_FIRST_ROW 4
// The column titles of both sheets, joined by ';'.
#define CODEGEN_STRTABLE_COLUMN_TITLES \
  u"Use;Class;Key;Line;Comment;Locations;ko_KR;en_US;ja_JP;zh_CN;vi_VN;th_TH;es_ES;id_ID;my_MM"
// The languages used when a language list is empty.
#define CODEGEN_DEFAULT_LANGUAGES u"ko_KR;en_US;ja_JP;zh_CN;vi_VN;th_TH;es_ES;id_ID;"

// The text field of a record for a language code ("ko_KR", "en_US", ...,
// also the short form before '_' and the editor's old codes kor, eng, jpn,
// chn, vtn, tha, tai, esp, ind; without case); null for an unknown code.
BRENNIC_API TCHAR** CodeGenStringTableLangField(multilingual_values_s* rec, const TCHAR* lang);
// The table key of a class and a key: "<class>@<key>", or the key alone for
// an empty class.
BRENNIC_API std::u16string CodeGenStringTableKey(const TCHAR* className, const TCHAR* key);
// Finds the entry of a class and key, or adds an empty one (code and class
// set); null for an empty key or a null table. *added (may be null) tells
// whether it was added.
BRENNIC_API multilingual_values_s* CodeGenStringTableEntry(multilingual_values_map_t* table, const TCHAR* className,
                                                          const TCHAR* key, BOOL* added);

// Reads the rows from `firstRow` of the sheet into the table (after emptying
// it with `clear`). An entry already in the table keeps its non-empty texts
// and takes the others from the row. A row without a location gets
// "<class>.<ext>" with a non-empty `ext` (the source file kind of the rows,
// the editor passes "ui"). Keys and classes are trimmed. With `lineBreak` a
// CR LF or lone CR in a key or text becomes LF and the blanks after each
// line break are removed. Returns the
// number of entries added; -1 when the workbook cannot be read or has no such
// sheet (the table then untouched, also by `clear`).
BRENNIC_CAPI int CodeGenLoadStringTableFromExcelFile(multilingual_values_map_t* table, const TCHAR* workbook,
                                                    const TCHAR* sheet, const TCHAR* ext, int firstRow,
                                                    BOOL lineBreak, BOOL clear);

// Reads the Linguist files "<folder>/<language>.<ext>" (ext "ts" when null or
// empty) of the languages of `languages` (items split at `separator`,
// trimmed, empty ones skipped) into the table: every message of a context
// gives the entry of (context name, source); its translation fills the
// language's text when that is still empty (an "obsolete" or "vanished"
// message is skipped), its comment and first location line fill the
// entry's when empty and its locations are added once each. Files that are
// missing or no Linguist file are skipped. Returns the number of entries added.
BRENNIC_CAPI int CodeGenLoadStringTableFromQtTsFile(multilingual_values_map_t* table, const TCHAR* folder,
                                                   const TCHAR* languages, TCHAR separator, const TCHAR* ext,
                                                   int reserved1, int reserved2);

// Adds the caption of every control of every package (class: the name of
// the control's group, the package's class name for a control outside any
// group; key and Korean text: the caption; comment: the control's title,
// location "<class>.ui") to the table; entries already there are kept.
// Returns the number of entries added.
BRENNIC_CAPI int CodeGenLoadStringTableFromUiCtrls(multilingual_values_map_t* table, ui_res_pkg_map_t* pkgs,
                                                  int reserved);

// Writes the table into the sheet (added when missing) of the workbook: the
// titles in row firstRow - 1 (when firstRow > 0), then one entry a row in key
// order from `firstRow`; rows of the sheet below the written ones are
// cleared. Without `copy` an existing workbook is loaded first and keeps its
// other sheets and the rows above the titles; with `copy` the file is written
// as a new book that holds this sheet only (a copy of the table). The file is
// replaced only by a complete save. Returns the number of entries written; -1
// when an existing workbook cannot be read or the save fails; 0 for a null
// table or path.
BRENNIC_CAPI int CodeGenExportStringTableToExcel(multilingual_values_map_t* table, const TCHAR* workbook,
                                                const TCHAR* sheet, int firstRow, BOOL copy);

// Writes one Linguist file "<outFolder>/<subFolder>/<language>.ts" (subFolder
// may be null or empty; the folders made when missing) for each language of
// `languages` (split at `separator`): UTF-8, TS version 2.1 with the
// language attribute, source language ko_KR. With a class list (items joined
// by ';'), one context per listed class in list order with the entries of
// that class; without one, one context per class of the table. Each message
// has its locations, source (the key), comment and translation (the
// language's text; an empty one is marked "unfinished"). Returns the number
// of files written; a file that cannot be written is not counted.
BRENNIC_CAPI int CodeGenCreateQtLangFiles(const TCHAR* outFolder, const TCHAR* classList,
                                         multilingual_values_map_t* table, const TCHAR* languages,
                                         const TCHAR* subFolder, TCHAR separator);
