#pragma once
// Report rows of the column-definition dialog: the column-definition rows of
// the field-definition grid (CVexaColsRecord) and the rows of the tab-title
// grid (CVexaTabTitleRecord). A column-definition row turns its cells into the
// separated texts the settings database keeps for one tab of a module and
// back.
//
// Cells of a CVexaColsRecord (at least 135):
//   0 empty text (the blank leading column), 1 number: row code (1-7 a
//   language row, 90 the other rows), 2 check: use flag, 3 text: row title
//   (drawn red), 4 text: the tab's title in the row's language, 5-129 the
//   data columns 1-125 (data column n is cell n + 4), 130-134 spare texts.
// Data columns 1-120 (cells 5-124) take part in inserting and removing
// columns; cells 5-129 are read and written by everything else.
//
// Cell types: a data column's cell of the cell-type row holds a canonical
// type name ("int", "int64", "float", "FLOAT", "check", "combo", "DATETIME",
// "date", "text", "USER-ID", "id+name", "BIZ-NUM", "biznum+name",
// "client-id", "client-name", "button", "password", "PASSWORD+BTN",
// "picture", "track", "hh:mm:ss", "mm:ss", "version"); its stored form is a
// one-character code (n N f F x c D d s U u Z z Y y b p P Q A H h v).
//
// Limits: a constructor line holds at most 2999 characters and a piece of
// it at most 199; a piece of SetUserTexts at most 499 and each of its split
// parts at most 49; a piece of SetDataTypes at most 199; a piece of
// FillTabTitleRecords at most 299. A text with anything longer is refused as
// a whole and the row stays as it was.
#include <vector>

#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CXTPReportColumns;

// Cell numbers of the column-definition rows.
enum : int {
  VEXA_COLS_CELL_COUNT_CELL = 0,
  VEXA_COLS_CELL_CODE = 1,
  VEXA_COLS_CELL_USE = 2,
  VEXA_COLS_CELL_TITLE = 3,
  VEXA_COLS_CELL_TAB_TITLE = 4,
  VEXA_COLS_CELL_FIRST = 5,          // data column 1
  VEXA_COLS_CELL_LAST = 129,         // data column 125
  VEXA_COLS_CELL_LAST_MOVING = 124,  // last cell that inserts and removes move
  VEXA_COLS_CELL_END = 130,          // first spare cell
  VEXA_COLS_MIN_CELLS = 135,
  VEXA_COLS_MAX_COLUMNS = 125,
};

// The row code of the rows that are not language rows.
#define VEXA_COLS_CODE_OTHER 90
// Colour value of the row and language titles.
#define VEXA_COLS_TITLE_COLOR 255

// Limits of the texts the rows take (characters).
enum : int {
  VEXA_COLS_MAX_LINE = 2999,
  VEXA_COLS_MAX_CTOR_PIECE = 199,
  VEXA_COLS_MAX_USER_PIECE = 499,
  VEXA_COLS_MAX_SPLIT_PART = 49,
  VEXA_COLS_MAX_TYPE_PIECE = 199,
  VEXA_TAB_TITLE_MAX_PIECE = 299,
};

// The code character of a cell-type name ('s' for any other text), and the
// canonical name of a stored code or alias ("text" for any other text).
// `extraAliases` adds the short forms of typing in a cell ("I", "CH", "CO").
BRENNIC_API TCHAR VexaColTypeCode(LPCTSTR name);
BRENNIC_API CString VexaColTypeName(LPCTSTR piece, bool extraAliases = false);

class BRENNIC_API CVexaColsRecord : public CMyReportRecordBase {
 public:
  // A row of cells 0-3 and 131 empty texts.
  CVexaColsRecord();
  // Cells 0-3 from code, use and title; then, when text is given, line `line`
  // (from 0; LF-separated) cut at the separator into pieces, each cut at its
  // first ':' into a caption and a rest, the rest split at '/' into a first
  // part, a second part and a remainder; a piece with an empty caption adds
  // no cell, any other adds a text cell with the caption (part 0), the first
  // part (1), the second part (2), the remainder (3) or the caption (other
  // parts). Empty texts follow up to 131 text cells behind cell 3 (a longer
  // line keeps one cell per piece). A line or piece over its limit is taken
  // as no line. A nonzero `added` marks the row added.
  CVexaColsRecord(DWORD code, int use, LPCTSTR title, int line, int part, LPCTSTR text, TCHAR separator, int added);

  // Writes the pieces of `text` (cut at the separator, leading blanks other
  // than the separator skipped) into the cells from `first` (4 when
  // negative) on, stopping at once at cell 130. With `split` a piece holding
  // ':' is a caption and parts as in the constructor, and `part` chooses: 1
  // the first part from its first ASCII letter on, 2 the second part from its
  // first ASCII letter on, 3 the remainder from its first ASCII digit on,
  // other parts the piece (its caption when split); a part without such a
  // character gives the piece (caption) with `keepOnEmpty`, else an empty
  // text. A cell is written with `overwrite`, else only when empty. With
  // `showColumns` a hidden grid column of a written cell is shown 70 wide.
  // Then the cells up to 129 are filled: empty with `fillMode` 0; with it
  // set, the first two pieces that did not come from the text become "idx"
  // and "co" (their grid columns 19 wide) and the rest empty.
  // Returns the number of pieces taken; -1 when the text was refused (a piece
  // or part over its limit), the row then unchanged.
  int SetUserTexts(LPCTSTR text, int first, int fillMode, CXTPReportColumns* columns, TCHAR separator, int showColumns,
                   int split, int part, int keepOnEmpty, int overwrite);

  // The cells' texts (LF removed) joined with the separator. Range forms:
  // `count` (at most 125) cells from `first` (4 when negative) below 130.
  // List forms: cell `leading` first when 0 or more, then the listed cells.
  // The buffer forms write at most `capacity` characters with the NUL (the
  // result is cut there). Each returns the number of texts joined.
  int GetUserTexts(CString* out, int first, int count, TCHAR separator);
  int GetUserTexts(CString* out, std::vector<DWORD>* cells, int leading, TCHAR separator);
  int GetUserTexts(TCHAR* out, int first, int count, TCHAR separator, int capacity = 0x7FFFFFFF);
  int GetUserTexts(TCHAR* out, std::vector<DWORD>* cells, int leading, TCHAR separator, int capacity = 0x7FFFFFFF);

  // The widths joined by ';': a cell's text (LF removed) read as an integer
  // when not empty, else the width of the grid column with the cell's item
  // index (0 without one). The range form takes `count` (at most 125) cells
  // from `first` (4 when negative) up to 129; the separator of the list form
  // is not used. Each returns the number of widths.
  int GetWidthTexts(CString* out, CXTPReportColumns* columns, int first, int count);
  int GetWidthTexts(CString* out, CXTPReportColumns* columns, std::vector<DWORD>* cells, TCHAR separator);

  // The ';'-separated type codes (or names) into cells 5-129 as canonical
  // names; the following cells become "int" while fewer than two types were
  // written, then "text". 1 when written; 0 when a piece is over its limit
  // (the row unchanged).
  int SetDataTypes(LPCTSTR text);
  // The codes of the cells joined by ';'. Range forms: `count` (at most 125)
  // cells from `first` (5 when negative); the list form: the listed cells
  // (the int and the separator are not used). Each returns the number of codes.
  int GetDataTypes(CString* out, int first, int count);
  int GetDataTypes(CString* out, std::vector<DWORD>* cells, int unused, TCHAR unusedSeparator);
  int GetDataTypes(TCHAR* out, int first, int count, int capacity = 0x7FFFFFFF);

  // The trimmed text of a cell 5-129 as its canonical type name, with the
  // short forms "I" (64-bit integer), "i", "ch" and "co"; *becameCombo (may
  // be null) is 1 for "combo", else 0 (also for a cell outside 5-129, which
  // is left unchanged).
  void ResetDataType(int cell, int* becameCombo);

  // Cells 5 <= n <= 124: insert shifts cells n..123 right (cell 124's text is
  // lost) and empties n; remove shifts n+1..124 left and empties 124.
  void InsertColumn(int cell);
  void RemoveColumn(int cell);

  DWORD GetFileIdx() { return GetDWordValue(VEXA_COLS_CELL_CODE); }
  void SetFileIdx(DWORD code) { SetNumberValue(VEXA_COLS_CELL_CODE, code); }
  int GetModuleCheck() { return GetCheckValue(VEXA_COLS_CELL_USE); }
  CString GetLangTitle() { return GetTextValue(VEXA_COLS_CELL_TITLE); }
  // A count kept in cell 0: the first SetUserCount turns the blank text cell
  // into a number cell; 0 until then.
  int GetUserCount();
  void SetUserCount(int count);

 private:
  void AddBaseCells(DWORD code, int use, LPCTSTR title);
  CString CellText(int cell);
};

class BRENNIC_API CVexaTabTitleRecord : public CMyReportRecordBase {
 public:
  CVexaTabTitleRecord();
  // Cells: 0 empty text, 1 the language (drawn red), 2 the title, 3 the
  // context menus. A nonzero `added` marks the row added.
  CVexaTabTitleRecord(LPCTSTR language, LPCTSTR title, LPCTSTR contextMenus, int added);

  CString GetTitle() { return GetTextValue(2); }
  void SetTitle(LPCTSTR title) { SetTextValue(2, title); }
  CString GetContextMenus() { return GetTextValue(3); }
  void SetContextMenus(LPCTSTR menus) { SetTextValue(3, menus); }
};
