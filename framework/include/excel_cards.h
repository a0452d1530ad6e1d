#pragma once
// Two workbook tools: merging runs of equal cells down columns of a sheet, and
// filling an SVG name-card design with the rows of a workbook.
//
// Workbooks are read through the workbook layer (platform/kits/workbook.h); a
// name ending in ".xlsx" (any case) is the XML format, anything else the
// binary one. Paths are in the system's form ('\' or '/'). Rows and columns
// count from 0. Path buffers hold EXCEL_CARDS_PATH_MAX characters (MAX_PATH),
// the message buffer EXCEL_CARDS_MSG_MAX; longer texts are cut. Every output
// buffer and counter may be null. Nothing here throws; failure is result 0.
//
// Cell merge: the copy is saved beside the source as
// "<folder><title>_YYYYMMDD_HHMMSS.<extension of the source>" (local time), in
// the source's own format, only when at least one merge was made. A cell
// continues a run when it is empty or equals the run's text (case-insensitive,
// leading blanks skipped) and is not inside a merged area; a run of two rows
// or more whose first and last rows are outside merged areas is merged. With
// `clearDuplicates` the texts of a run's rows after the first are emptied. The
// last row is bounded by the sheet's last used row.
//
// Name cards: the design is "<folder><title>_디자인.svg" beside the workbook
// (else the first other .svg there that is not a combined output); cards go to
// "<folder>output\" (created). Sheet settings (C2 name order, D2 header row,
// E2 first data row, F2 first column, G2 card offset, H2..J2 letter spacing)
// apply where the matching argument is negative or null. A G2 below 50 (or
// none) gives the offset 180; an offset argument of 0 skips every sheet as
// lacking its settings. Placeholders: columns +0..+12 from the first column, each
// renamed by a non-empty header cell ("Korean/English" for tel, fax, mobile);
// every value is read from the column under its own header (homepage +8, tel
// +9, fax +10, mobile +11, e-mail +12). Values are escaped for markup; a name
// put into a file name loses path separators, ".." and control characters.
#include "brennic_api.h"
#include "platform/base/types.h"

#define EXCEL_CARDS_PATH_MAX 260
#define EXCEL_CARDS_MSG_MAX 1024

// Number of merges made; 0 when nothing was merged or saved (missing source,
// null column list, a workbook that does not load or has no sheets, a failed
// save). The sheet is found by name ignoring case, else the first. `firstRow`
// negative = 0, `lastRow` negative = the last used row. `unused` is ignored.
BRENNIC_CAPI int GfxExcelCellMerge(const TCHAR* sourcePath, TCHAR* outputPath, const TCHAR* sheetName,
                                   int* columns, int columnCount, int firstRow, int lastRow, int unused,
                                   int clearDuplicates);

// Positive when the last card file was written, else 0 with `message` saying
// why. Counters: cards of the last sheet, files written, cards written,
// replacements made in the last card. `headerRow`, `dataRow`, `firstCol` are
// 0-based (negative = from the sheet); `spacing` points to three values (names
// of 2, 3, 4 characters; null = from the sheet); `offset` negative = from the
// sheet; `telSkip` leading characters are dropped from tel, fax and mobile for
// the English placeholders; `lineSpacing` (em) is used for the English rank and
// position spans.
BRENNIC_CAPI int GfxGenerateNameCardSVGFile(const TCHAR* workbookPath, int unused, int familyNameFirst,
                                            int filePerCard, TCHAR* lastOutputPath, TCHAR* outputFolder,
                                            TCHAR* message, int* sheetCards, int* filesWritten, int* cardsWritten,
                                            int* lastReplacements, int headerRow, int dataRow, int firstCol,
                                            int* spacing, int offset, int telSkip, double lineSpacing);

// Writes one SVG file in UTF-8 with a byte-order mark: `header`, the svg start
// tag (id "Layer_<layer+1>", width `width`, height `height`, viewBox and
// enable-background "0 0 width height"), a line break, `body` and
// "\n</svg>\n". `sizeHeight` is the design's own height and is not written (the
// card height decides). Positive when written, 0 when the file cannot be made.
BRENNIC_CAPI int GfxWriteNameCardSvgToFile(const TCHAR* path, const TCHAR* header, int layer, double width,
                                           double sizeHeight, const TCHAR* body, double height);
