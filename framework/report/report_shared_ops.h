#pragma once
// Operations that the report control and the track control share, over the
// toolkit control (not exported). The dirty-flag word is the record's bookmark
// (my_report_record.h).
#include "html_table_option.h"
#include "platform/kits/report/report_control.h"

struct sqlite3;
class CXTPPrintOptions;

namespace report {
int IsModified(CXTPReportRecord* record, BYTE* newRow);
int IsAdded(CXTPReportRecord* record);
int IsUpdated(CXTPReportRecord* record);
int IsDeleted(CXTPReportRecord* record);
int IsRedundant(CXTPReportRecord* record);
int IsInvalid(CXTPReportRecord* record);
int SetModified(CXTPReportControl* control, CXTPReportRecord* record, BYTE modified, BYTE redraw);
int SetRecordModified(CXTPReportControl* control, CXTPReportRow* row, CXTPReportRecord* record, int updated, int added,
                      int markerColumn, BYTE* lastRow);
int GetModifiedCount(CXTPReportControl* control, int* added, int* updated, int* deleted, int checkColumn, int* checked,
                     int* flagged, int sumColumn, double* sum, double divisor, BOOL sum64);
int GetValidRowsCount(CXTPReportControl* control, int column, BYTE minLength);

// Columns from column-definition texts, the five lists and the settings
// database (the members of CMyReportCtrl of the same names, my_report_ctrl.h).
// skipMark: a width item's leading '-', '>', 'c', 'g' or 'n' is passed over.
const TCHAR* ColAddNewColumn(CXTPReportControl* self, int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd, int defaultWidth, int insideDefault, int hiddenIndex);
int ColInitReportColumns2(CXTPReportControl* self, LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex, int leadingColumns);
int ColInitReportColumns(CXTPReportControl* self, LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex, int leadingColumns);
int ColResetColumnConstraints(CXTPReportControl* self, int column, LPCTSTR list, LPCTSTR firstText, int allowEdit);
int ColResetColumnConstraints(CXTPReportControl* self, CXTPReportColumn* column, LPCTSTR list, LPCTSTR firstText);
const TCHAR* ColAddNewColumn2(CXTPReportControl* self, int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, int width, int visible);
int ColInitReportColumns3(CXTPReportControl* self, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns, int build);
int ColResetColumns(CXTPReportControl* self, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns);
int ColResetColumnWidthByText(CXTPReportControl* self, LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth, int setCaption, TCHAR separator, bool skipMark);
int ColResetColumnWidthByText2(CXTPReportControl* self, LPCTSTR captions, LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth, int setCaption, TCHAR separator);
int ColResetColumnsCaptionAndWidth(CXTPReportControl* self, LPCTSTR text, int defaultWidth, int leadingWidth);
int ColInitReportColumnsByLangId(CXTPReportControl* self, sqlite3* db, int company, LPCTSTR menuCode, int language, int line, int* childCount, int* childColumnCount, int defaultWidth, int leadingColumns, int build);
int ColResetColumnsByLangId(CXTPReportControl* self, sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount, int* childColumnCount, int language, int defaultWidth, int leadingColumns);

// The date pickers under a cell (client coordinates of the control); 1 when a date was taken.
int ShowXTPDatePicker(CXTPReportControl* self, const RECT& cell, COleDateTime& date);
int ShowMFCDatePicker(CXTPReportControl* self, const RECT& cell, COleDateTime& date);

// Text and HTML export (CMyReportCtrl's members of the same meaning);
// trackText: the track control's text form (tabs in cells as four blanks, no
// option-cell value, no blank-line skipping).
int CopyRecordText(CXTPReportControl* self, CXTPReportRecord* record, CString& out, int startColumn, int html,
                   int visibleOnly, int keyColumn, int subColumn, int positionColumn, int rowSpanColumn,
                   int subColumnCount, int rowSpan, int skipBlank, bool trackText);
int AllRecordsText(CXTPReportControl* self, LPCTSTR title, LPCTSTR fontFamily, const CString& extra, CString& out,
                   int startColumn, int captions, int allRows, int html, html_table_option_s* style, int unused,
                   int keyColumn, int subColumn, int positionColumn, int rowSpanColumn, int subColumnCount,
                   int rowSpan, int skipBlank, bool trackText);
int AllRecordsTextToClipboard(CXTPReportControl* self, LPCTSTR title, LPCTSTR fontFamily, const CString& extra,
                              int startColumn, int captions, int allRows, int html, html_table_option_s* style,
                              int unused, bool trackText);

// 0 the horizontal scroll bar, 1 the vertical one, any other both: hidden and enabled.
void ResetScrollBar(CXTPReportControl* self, int bar);
// Columns first..last (but `excluded`) shown or hidden, with the width when it is 0 or more.
void SetColumnVisibleWithRange(CXTPReportControl* self, int first, int last, int excluded, int visible, int width);

// The edit commands (ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE), cut and paste
// as allowed: EditCommand 1 when it took the command (the caller passes any
// other on to its base), IsEditCommandEnabled whether the command may run now.
int EditCommand(CXTPReportControl* self, UINT id, BOOL allowCut, BOOL allowPaste);
BOOL IsEditCommandEnabled(CXTPReportControl* self, UINT id, BOOL allowCut, BOOL allowPaste);

// The page set-up dialog over those print options, from the application's
// default printer; on OK the application takes the chosen printer over.
void FilePageSetup(CWnd* parent, CXTPPrintOptions* options);
}  // namespace report
