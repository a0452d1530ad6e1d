#pragma once
// CMyReportCtrl: the list control of the whole system. Columns come from a
// column-definition text (report_coldef.h) or from the five per-language
// column lists; rows are CMyReportRecordBase records whose dirty flags the
// control counts (added, updated, deleted, flagged); every in-place edit ends
// with SetRecordModified. Column widths travel as width lists ("30;?40;80",
// '?' a hidden column).
#include <map>
#include <vector>

#include "brennic_api.h"
#include "html_table_option.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/report/report_print.h"
#include "platform/ui/dc.h"
#include "platform/ui/view.h"

struct sqlite3;
class CXTPColorPopup;

#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#endif

// The print options of a report control: the kit's options (margins, page
// header and footer format texts, black and white) and whether the pinned
// header and footer rows repeat on every page.
class BRENNIC_API CMyReportCtrlPrintOptions : public CXTPPrintOptions {
  DECLARE_DYNAMIC(CMyReportCtrlPrintOptions)

 public:
  CMyReportCtrlPrintOptions();
  ~CMyReportCtrlPrintOptions() override;
  LCID GetActiveLCID() override;  // the report control's locale
  using CXTPPrintOptions::Set;
  // Copies the kit's options and both switches; null changes nothing.
  virtual void Set(const CMyReportCtrlPrintOptions* source);

  // Pinned header rows on every page (else only on the page with the first row).
  int m_bRepeatHeaderRows = 0;
  // Room for the pinned footer rows at the bottom of every page.
  int m_bRepeatFooterRows = 0;
};

// What the report control and the track control (my_track_ctrl.h) add alike
// to their kit control (Base: CXTPReportControl or CXTPTrackControl): the
// modified tracking over the records' dirty-flag words, columns from the
// column-definition text and the five column lists, printing with the
// control's own print options, the edit commands, scroll bars, column ranges
// and the date pickers. Built in the library for those two bases.
template <class Base>
class BRENNIC_API CMyReportCtrlCommon : public Base {
 public:
  CMyReportCtrlCommon();
  ~CMyReportCtrlCommon() override;
  CMyReportCtrlCommon(const CMyReportCtrlCommon&) = delete;
  CMyReportCtrlCommon& operator=(const CMyReportCtrlCommon&) = delete;

  CMyReportCtrlPrintOptions* GetPrintOptions() { return m_pPrintOptions; }

  // ---- modified tracking (the record's bookmark word)
  virtual int SetModified(CXTPReportRecord* record, BYTE modified, int, int, BYTE redraw, int, DWORD, LPCTSTR);
  virtual int GetModifiedCount(int* added = nullptr, int* updated = nullptr, int* deleted = nullptr,
                               int checkColumn = -1, int* checked = nullptr, int* flagged = nullptr,
                               int sumColumn = -1, double* sum = nullptr, double divisor = 0, BOOL sum64 = FALSE);
  virtual int GetValidRowsCount(int column, BYTE minLength);
  virtual int IsModified(CXTPReportRecord* record, BYTE* newRow = nullptr);
  virtual int IsAdded(CXTPReportRecord* record);
  virtual int IsUpdated(CXTPReportRecord* record);
  virtual int IsDeleted(CXTPReportRecord* record);
  virtual int IsRedundant(CXTPReportRecord* record);
  virtual int IsInvalid(CXTPReportRecord* record);
  // Requests 1 set, 0 clear, others leave; the marker column shows "*" unless
  // `updated` is 0. `lastRow` (may be null) becomes 1 when the row is the last.
  int SetRecordModified(UINT commandId, CXTPReportRow* row, CXTPReportRecord* record, int updated, int added,
                        int markerColumn, BYTE* lastRow = nullptr);

  // ---- printing: the view's print steps forwarded to the control. Pages are
  // laid out in 1/96 inch (MM_ANISOTROPIC over the printer's pixels per
  // inch), origin at the page's top left. With H horizontal pages, printed
  // page p is part (p - 1) % H + 1 of vertical page (p - 1) / H + 1.
  // The first row of the next page; 0x7FFFFFFF without options, DC or info.
  virtual long PrintPage(CDC* dc, CPrintInfo* info, CRect page, long firstRow);
  // Column header, pinned rows, rows and column footer inside `rect`; the first row not printed.
  virtual int PrintReport(CDC* dc, CPrintInfo* info, CRect rect, int firstRow);
  virtual void PrintHeader(CDC* dc, CRect rect);
  virtual void PrintFooter(CDC* dc, CRect rect);
  // The rows from `firstRow` that fit (unselected ones skipped with print
  // selection only); the first row not printed. A first row taller than the
  // rectangle prints clipped, alone, so that every page moves on.
  virtual int PrintRows(CDC* dc, CRect rect, long firstRow, int* printedHeight = nullptr);
  virtual void PrintRow(CDC* dc, CXTPReportRow* row, CRect rect, int previewHeight);
  // The column header (footer) row at the top (bottom) of `rect`; the height
  // used, 0 when the control hides it. The five ints are for derived classes.
  virtual int PrintPageHeader(CDC* dc, CPrintInfo* info, CRect& rect, int unused, int page, int lastPage,
                              int horzPage, int horzPageCount);
  virtual int PrintPageFooter(CDC* dc, CPrintInfo* info, CRect& rect, int unused, int page, int lastPage,
                              int horzPage, int horzPageCount);
  // Runs the pages up to info->m_nCurPage (0xFFFF: all) without output, with
  // the "Calculating pages..." dialog; 1 when it got there, 0 (also on cancel).
  virtual BOOL PaginateTo(CDC* dc, CPrintInfo* info);
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  // The page-setup dialog on the options; after OK its printer becomes the application's.
  virtual void OnFilePageSetup();

  // Pinned header (TRUE) or footer rows from the top of `rect` while they fit; the height used.
  int PrintFixedRows(CDC* dc, CRect rect, BOOL headerRows);
  // The divider under pinned header rows (above footer rows) at the top of `rect`; its height.
  int PrintFixedRowsDivider(CDC* dc, const CRect& rect, BOOL headerRows);
  // The horizontal pages (the paint manager's start columns and page width); their number.
  int SetupStartCol(CDC* dc, CPrintInfo* info);
  int GetColumnWidth(CXTPReportColumn* column, int totalWidth);
  // Each switch is taken when it is 0 or 1, else ignored.
  void SetPrintRepeatedRows(int repeatHeaderRows, int repeatFooterRows);

  // ---- columns from a column-definition text
  const TCHAR* AddNewColumn(int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd, int defaultWidth,
                            int insideDefault, int hiddenIndex);
  int InitReportColumns2(LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex,
                         int leadingColumns);
  int InitReportColumns(LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator, int insideDefault,
                        int hiddenIndex, int leadingColumns);
  // Replaces the constraints of the column of that item index; the count of
  // list items walked (0 when there is no such column).
  int ResetColumnConstraints(int column, LPCTSTR list, LPCTSTR firstText, int allowEdit);
  int ResetColumnConstraints(CXTPReportColumn* column, LPCTSTR list, LPCTSTR firstText);

  // ---- columns from the five lists, widths and captions
  int InitReportColumns3(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                         int defaultWidth, int leadingColumns, int build);
  const TCHAR* AddNewColumn2(int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                             int width, int visible);
  int ResetColumns(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                   int defaultWidth, int leadingColumns);
  // A width item is '?' (hidden, with the hidden width) or digits; on the
  // report control a leading '-', '>', 'c', 'g' or 'n' is read past, on the
  // track control it gives the default width.
  int ResetColumnWidthByText(LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth, int setCaption,
                             TCHAR separator = u';');
  int ResetColumnWidthByText2(LPCTSTR captions, LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth,
                              int setCaption, TCHAR separator = u';');
  int ResetColumnsCaptionAndWidth(LPCTSTR text, int defaultWidth, int leadingWidth);
  // Columns of child window `line` (1 the first) of a plug-in menu entry of
  // the settings database (APP_MENU_VIEW, WORD_CODE); the entry's menu index,
  // 0 when there is no row.
  int InitReportColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int language, int line, int* childCount,
                                int* childColumnCount, int defaultWidth, int leadingColumns, int build);
  int ResetColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount,
                           int* childColumnCount, int language, int defaultWidth, int leadingColumns);

  // 0 hides the horizontal scroll bar, 1 the vertical one, any other both.
  void ResetScrollBar(int bar);
  void SetColumnVisibleWithRange(int first, int last, int excluded, int visible, int width);
  // Date pickers under a cell (client coordinates of the control); 1 when a date was taken.
  int Show_XTPDatePicker(const RECT& cell, COleDateTime& date);
  int Show_MFCDatePicker(const RECT& cell, COleDateTime& date);

  // ---- edit commands (ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE), cut and paste as allowed
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Whether the command would run now (the update handlers).
  BOOL IsEditCommandEnabled(UINT id);

  BOOL m_bAllowCut = 1;
  BOOL m_bAllowPaste = 1;
  int m_nPrintSelectionOnly = 0;
  int m_nPrintColumnFirst = 0;  // the horizontal page being printed: its columns and index
  int m_nPrintColumnLast = 0;
  int m_nPrintHorzPage = 0;

 protected:
  CMyReportCtrlPrintOptions* m_pPrintOptions;
  CBitmap m_bmpPrint;  // the page image of black-and-white printing
  std::vector<UINT> m_pageStartRows;  // the first row of every page printed so far, page 1 first
};

extern template class CMyReportCtrlCommon<CXTPReportControl>;

class BRENNIC_API CMyReportCtrl : public CMyReportCtrlCommon<CXTPReportControl> {
 public:
  CMyReportCtrl();
  ~CMyReportCtrl() override;
  static CMyReportCtrl* CreateObject() { return new CMyReportCtrl; }

  // Background colours of group rows of levels 0 to 3 (-1: the toolkit's).
  void SetGroupRowColor(DWORD level0, DWORD level1, DWORD level2, DWORD level3);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;

  virtual int SetFocusedRowByRecord(CXTPReportRecord* record, int control, int unused = 0);
  CXTPReportRecord* FindRecordByNum(int startRow, int column, int value);
  void SetPlusMinusColumn(int column, int blockSize, int plusMinus, int expanded);
  void SetPlusMinusColumnWithIndex(int column, int endColumn, int plusMinus, int collapsed);

  // ---- popups over cells (client coordinates of the control)
  int Show_EditPopupCtrl(int x, int y, int width, int height, CString& text, int readOnly);

  // ---- text and HTML export
  // Columns are item indexes; a missing or hidden column is passed over. A
  // cell's text is "1"/"0" for a check cell, the option value ("%d") for an
  // option cell that shows a caption, else its caption trimmed (a password
  // cell gives its mask). Text form: cells joined by TAB, the line ended by
  // CR LF, a line break inside a cell written as one CR. HTML form: a table
  // row of class style4 cells, '&', '<', '>' and '"' of every text written as
  // entities.
  //
  // Appends one record from `startColumn` on; the number of cells written,
  // 0 for nothing (a null record, a hidden one with `visibleOnly`, an empty
  // cell in `keyColumn` when it is 0 or more, or with `skipBlank` a text line
  // whose cells after the first are all blank). With a key column, the
  // `positionColumn` (1..subColumnCount) and `rowSpanColumn` values place the
  // record's text among the 2 or 3 sub-columns of `subColumn` (HTML only).
  int CopyRecordDataToText(CXTPReportRecord* record, CString& out, int startColumn, int html, int visibleOnly,
                           int keyColumn, int subColumn, int positionColumn, int rowSpanColumn, int subColumnCount,
                           int rowSpan, int skipBlank);
  // Appends the whole table: the title, `extra` as given (the caller's own
  // text or markup), the captions when `captions`, then the rows (every row,
  // with the pinned header and footer records, when `allRows`; else only the
  // selected rows). HTML: an XHTML page with `style`'s rules (may be null)
  // when `out` is empty, else only the table; always ending with
  // "</table></body></html>". Returns 1.
  int GetAllRecordsText(LPCTSTR title, LPCTSTR fontFamily, CString extra, CString& out, int startColumn,
                        int captions, int allRows, int html, html_table_option_s* style, int unused,
                        int keyColumn = -1, int subColumn = -1, int positionColumn = -1, int rowSpanColumn = -1,
                        int subColumnCount = 0, int rowSpan = 0, int skipBlank = 0);
  // The table to the clipboard (StrCopyHTMLToClipboard or
  // StrCopyTextToClipboard) and that call's result; 0 for an empty table,
  // the clipboard then left alone.
  int CopyAllRecordsTextToClipboard(LPCTSTR title, LPCTSTR fontFamily, CString extra, int startColumn, int captions,
                                    int allRows, int html, html_table_option_s* style, int unused);
  // The trimmed, non-empty captions of `mainColumn` over the rows in display
  // order (only rows whose `filterColumn` caption equals `filterText`, when
  // both are given), each as prefix + text and, when either extra column is
  // 0 or more, extraSep1 + extra 1 + extraSep2 + extra 2 (a 0 separator
  // writes nothing); an item is cut at 499 characters. `list` (may be null)
  // is freed and refilled with calloc copies (StrFreeStringList); `out` (may
  // be null, the caller's size) gets the items, each after the first preceded
  // by the joiner when `placement` is 1, the separator when it is not 0 and
  // the joiner when `placement` is 2. With `noBreakSpace` U+00A0 becomes a
  // blank. Returns the count of items.
  int GetRecordsRowText(int mainColumn, int filterColumn, LPCTSTR filterText, LPCTSTR prefix, LPCTSTR joiner,
                        TCHAR* out, std::vector<TCHAR*>* list, TCHAR separator, int extraColumn1, TCHAR extraSep1,
                        int extraColumn2, TCHAR extraSep2, BYTE placement, int noBreakSpace);

  // The colour popup of GfxShowReportCtrlColorPopup (made on first use).
  CXTPColorPopup* GetColorPopup();

 protected:
  CXTPColorPopup* m_pColorPopup = nullptr;
  COLORREF m_groupRowColors[4];
};

// Over the selected rows: rows with a non-zero 32-bit value in the column,
// those of them modified, and the modified ones with the value 0. Returns 0.
BRENNIC_CAPI int GfxCheckModifiedOfReport(CMyReportCtrl* report, int column, int* withValue, int* modifiedWithValue,
                                          int* modifiedWithoutValue);
// Replaces the constraints by the map's entries in key order; the count
// added, 0 (nothing changed) for a null map or edit options.
BRENNIC_CAPI int GfxFillStringConstraints(std::map<DWORD, TCHAR*>* map, CXTPReportRecordItemEditOptions* options,
                                          int allowEdit, int strict);
// The width list of columns 1 to the last; *firstColumn = 1. The column count.
BRENNIC_API int GfxReportGetColumnWidth(CMyReportCtrl* report, int* firstColumn, CString& out);
