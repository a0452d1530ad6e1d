#pragma once
// The parts that the workbook exports and imports of the report rows share:
// the cell styles, the frame of a sheet (credit, title, save date, header
// row), opening a book for an export or an import, and typed cell reads.
// Private to the report folder.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/kits/workbook.h"

namespace report_excel {

using platform::workbook::Book;
using platform::workbook::Format;
using platform::workbook::Sheet;

// First data row of every sheet these exports write; row 4 holds the header.
inline constexpr int kHeaderRow = 4;
inline constexpr int kFirstDataRow = 5;

struct Styles {
  Format* title = nullptr;
  Format* header = nullptr;
  Format* plain = nullptr;
  Format* accent = nullptr;
  Format* serialHeader = nullptr;
};

// The five styles, added to the book (Times New Roman, thin borders in black,
// vertical centring). False when the book refuses a font or format.
bool MakeStyles(Book* book, Styles* styles);

// A book for an export to `path`: the file's content when a file is there, a
// new empty book otherwise. Null when a file is there that does not load as a
// workbook: an export never replaces a file it cannot read. *loaded tells
// which case it was.
std::unique_ptr<Book> OpenForExport(const TCHAR* path, bool* loaded);
// What every export starts from: the book (as OpenForExport), the local time
// of the save in *now and the styles added to the book. Null when the book
// cannot be opened or refuses a style.
std::unique_ptr<Book> StartExport(const TCHAR* path, bool* loaded, SYSTEMTIME* now, Styles* styles);
// The sheet of that name (ASCII letters compared without case) or a new one
// added at the end; *added says it is new. Null when it cannot be added.
Sheet* FindOrAddSheet(Book* book, const TCHAR* name, bool* added);
// Writes the book to `path` (through a temporary file beside it).
bool SaveBook(Book* book, const TCHAR* path);

// A book read from `path`: the kind from the extension (".xlsx" or the binary
// kind), loaded. Null when the file is missing or not a workbook.
std::unique_ptr<Book> OpenForImport(const TCHAR* path);
// The sheet of that name ignoring case; a null or empty name or no match
// gives the first sheet when `firstAsFallback`, else null.
Sheet* FindSheetForImport(Book* book, const TCHAR* name, bool firstAsFallback);

// Credit cells (0, 2) and (0, 3) and the sheet's name as title in (0, 4),
// merged over rows 0..mergeLastRow and columns 4..mergeLastCol when (0, 4) is
// not merged yet.
void WriteCreditAndTitle(Sheet* sheet, const Styles& styles, int mergeLastRow, int mergeLastCol);
// The save-date cells (1, 2) and (1, 3), in `format` (null: none).
void WriteSaveDate(Sheet* sheet, const SYSTEMTIME& now, Format* format);
// The header row from a ';'-separated text with ':' width marks.
void WriteHeader(Sheet* sheet, const Styles& styles, const TCHAR* text);
// Removes the rows from `firstRow` to the sheet's last used row.
void RemoveRowsFrom(Sheet* sheet, int firstRow);

// "O" / "X".
inline const char16_t* Flag(bool on) { return on ? u"O" : u"X"; }

// The cell's text when it is a text cell; empty for any other cell.
std::u16string CellText(const Sheet* sheet, int row, int col);
// A flag cell: a text starting with '1', 'O' or 'o', or, without text, the number 1.
bool CellFlag(const Sheet* sheet, int row, int col);
// The number of a number cell, 0 for any other cell.
double CellNumber(const Sheet* sheet, int row, int col);

// A heap copy (malloc) of the text, for maps whose keys and values are freed
// with free().
TCHAR* HeapText(std::u16string_view text);

std::u16string_view TrimBlanks(std::u16string_view text);
std::u16string_view TrimLeftBlanks(std::u16string_view text);
std::u16string_view TrimRightBlanks(std::u16string_view text);

}  // namespace report_excel
