#pragma once
// Report rows to and from Excel workbooks (.xlsx written, .xlsx and .xls read)
// and communication logs: the watch areas of the screen-area monitor
// (CCheckAreaRecord), the command tables of the serial simulator and the build
// bot (CCmdMessageRecord), and the lawsuits and document keywords of the
// court-document manager (four text maps, keyword rows as CNameValueRecord).
//
// Sheet layout written by the exports (rows and columns from 0):
//   (0, 2) "개발자", (0, 3) a credit text, (0, 4) the sheet's name as title
//   (merged over rows 0-2 when not merged yet); (1, 2) "저장일", (1, 3) the
//   local time "%04d-%02d-%02d %02d:%02d:%02d"; row 4 the header cells; rows 5
//   on one data row per record. Old data rows below the last one written are
//   removed, so a shorter export leaves no stale rows. Fonts are Times New
//   Roman, borders thin and black, cells vertically centred.
// An export loads an existing file and changes only its named sheet(s): other
// sheets stay. A file that exists but is not a workbook is never replaced
// (result 0). Books are saved through a temporary file beside the target that
// replaces it only when complete; after a failed save nothing changed.
//
// Imports read the rows from `firstRow` up to the sheet's last used row. An
// unreadable, missing or damaged workbook reads nothing and changes no row of
// a control and no map (result 0). Cell types are not reported: a cell of the
// wrong type reads as an empty text or 0.
//
// Texts are UTF-16; paths in the system's form. Results are counts; no
// function shows a message.
#include <map>

#include "brennic_api.h"
#include "shared_records.h"
#include "platform/base/types.h"

class CMyReportCtrl;
struct uart_comm_option_s;

// ---- watch areas

// Writes the CCheckAreaRecord rows of the control (as displayed) into the
// named sheet: rows with a key of at least 1, a position and a parsed width
// and height of at least 1; with `applyUseFilter` every row is made visible
// exactly when it is in use or `showAll` is set. Unless `force`, nothing is
// written when the control has no modified row. On a saved book: the number
// of rows written (1 when none was), every row's modified state cleared and
// the control repopulated (with the filter) or redrawn. 0 for a null control,
// path or sheet name, nothing to save or a failed load or save.
BRENNIC_CAPI int GfxExportCheckAreaToExcel(const TCHAR* path, const TCHAR* sheetName, int force,
                                           CMyReportCtrl* report, int applyUseFilter, int showAll);
// Reads watch-area rows of the named sheet (else the first sheet) into new
// CCheckAreaRecord rows: key clamped to 0..100000, kind from the text of
// column 6 (C 24, F 14, I 7, other 22) or its number (below 1: 22), position
// rewritten as "x, y, w x h". `maxKey` (may be null) receives the largest key
// (0 first). With `clear` the control is emptied once the book has loaded.
// `report` may be null (rows are only counted). A "csv" path reads nothing.
// `spare` has no effect. The number of rows with a name.
BRENNIC_CAPI int GfxImportCheckAreaFromExcel(const TCHAR* path, const TCHAR* sheetName, int clear,
                                             unsigned* maxKey, CMyReportCtrl* report, int populate, int firstRow,
                                             int spare);

// ---- command tables

// Writes the CCmdMessageRecord rows with a command text into the named sheet,
// in the simulator form (buildMode 0, 25 columns) or the build form (35
// columns); with `serial` (may be null) also the serial block at (0, 12). The
// rest as GfxExportCheckAreaToExcel.
BRENNIC_CAPI int GfxExportSimulateDataToExcel(const TCHAR* path, const TCHAR* sheetName, int force,
                                              CMyReportCtrl* report, int applyUseFilter, int showAll,
                                              const uart_comm_option_s* serial, int buildMode);
// Reads command rows into new CCmdMessageRecord rows, the inverse of the
// export in the same form; a row counts when its command text is not empty or
// its command type is above 0. A path ending in "csv" (any case) is read as a
// communication log instead: lines of at least nine ','-separated fields whose
// last field is not empty become rows (field 9 the command text); '#' lines
// are skipped; a line holds at most 49,999 characters (longer ones are cut
// there). Log encoding: behind a UTF-8 mark UTF-8; else `csvEncoding` 0 ANSI,
// 1 UTF-8, other values UTF-8 when the bytes are well-formed UTF-8, else ANSI.
// Log rows are appended (`clear` empties the control for workbooks only).
// `sheetName` may be null or empty (the first sheet); `serial` is not read.
// Hex code texts are items separated by blanks; an item of more than 19
// characters is skipped. The number of rows read.
BRENNIC_CAPI int GfxImportSimulateDataFromExcel(const TCHAR* path, const TCHAR* sheetName, int clear,
                                                CMyReportCtrl* report, int populate, uart_comm_option_s* serial,
                                                int buildMode, int firstRow, int csvEncoding);

// ---- litigation data
// The maps own their keys and values (heap texts released with
// StrFreeStrStrMapList). A case text is "<mark><title> : <plaintiff>;
// <defendant> @ <start>~<end> | <folder>"; the mark is one character for a
// closed case and missing for one in progress.

// Writes the case map into the lawsuit sheet (13 columns: number, "O"/"X",
// "소송정보", case number, title, plaintiff, defendant, both side texts,
// start, whole period, end, folder) and the keyword map into the keyword
// sheet, each when its flag is set; a sheet this call adds also gets the
// credit, title and header. Case texts are taken up to 999 characters. The
// result: the lawsuit rows written (at least 1) plus the keyword rows; 0 when
// an argument is missing, no row was written or the book was not saved. The
// name says "From" although it writes: callers bind it by that name.
BRENNIC_CAPI int GfxExportLawDocDataFromExcel(const TCHAR* path, std::map<TCHAR*, TCHAR*, cmp_str>* cases,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* keywords,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* plaintiffSides,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* defendantSides,
                                              const TCHAR* lawsuitSheet, int writeLawsuits, const TCHAR* keywordSheet,
                                              int writeKeywords);
// Refills the given maps (each may be null) from a book written by the export:
// the case text is rebuilt from the columns the export writes (the period from
// start and end, the folder), with `closedMark` for a row not in progress; a
// key met twice keeps its first row. The maps are emptied, and with `clear`
// the given controls too, only once the book has loaded. Keyword rows come
// from the keyword sheet, or the lawsuit sheet when there is none of that
// name, and are added to `keywordReport` as CNameValueRecord rows. The first
// and second controls get no rows and their counts 0. The number of keyword
// rows; `spare` has no effect.
BRENNIC_CAPI int GfxImportLawDocDataFromExcel(const TCHAR* path, const TCHAR* lawsuitSheet, const TCHAR* keywordSheet,
                                              int clear, std::map<TCHAR*, TCHAR*, cmp_str>* cases, TCHAR closedMark,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* keywords,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* plaintiffSides,
                                              std::map<TCHAR*, TCHAR*, cmp_str>* defendantSides,
                                              CMyReportCtrl* firstReport, CMyReportCtrl* secondReport,
                                              CMyReportCtrl* keywordReport, int* firstCount, int* secondCount,
                                              int* keywordCount, int populate, int firstRow, int spare);
