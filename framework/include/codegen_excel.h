#pragma once
// Cell helpers of the code generators and of the workbook exchanges of the
// report rows: a header or data row written from one delimited text, and a
// date read from a cell that holds it as text or as a serial number.
//
// Sheets are the workbook layer's (platform/kits/workbook.h); rows and columns
// count from 0. Texts are UTF-16. Nothing here saves a book or allocates for
// the caller; a null sheet does nothing.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/workbook.h"

// A part of the row text holds at most this many characters; longer parts are cut.
#define CODEGEN_EXCEL_PART_MAX 1999

// Writes the parts of `text` between `separator`s as text cells from
// (row, firstCol) to the right, one column a part, in `format` (null keeps the
// cells' formats). Each part loses its leading and trailing blanks, tabs, CRs
// and LFs; an empty part writes an empty text and still takes its column; a
// separator at the very end starts no part. With a `widthMark` (0 for none)
// that occurs in a part, the part is cut there: the integer n after the mark
// sets the column's width to n / 6 (integer division; a negative result or a
// mark without a number sets none) and only the text before the mark is
// written, as it stands (a blank before the mark stays).
// Returns the column after the last one written; a null sheet or text writes
// nothing and returns firstCol.
BRENNIC_CAPI int CodeGenWriteRowDataToExcel(platform::workbook::Sheet* sheet, int row, int firstCol,
                                            const TCHAR* text, TCHAR separator, TCHAR widthMark,
                                            platform::workbook::Format* format);

// Reads the date of cell (row, col) into *date (zeroed first): the cell's text
// read by Str2DateTimeW (date and time fields as far as the text gives them),
// or, when that gives no year, a number cell above 0 read as a serial date of
// the sheet's book (1900 or 1904 system). A year of 0 means no date.
// `text` (may be null; 32 characters are enough) receives `prefix`, the date as
// "%04d-%02d-%02d" and `suffix` (a 0 prefix or suffix is left out), or an
// empty text when there is no date.
// Returns 1 for a date, 0 for none; nothing happens without a sheet or a date
// record (result 0, `text` untouched).
BRENNIC_CAPI int CodeGenGetDateValueFromExcelCell(const platform::workbook::Sheet* sheet, int row, int col,
                                                  SYSTEMTIME* date, TCHAR* text, TCHAR prefix, TCHAR suffix);
