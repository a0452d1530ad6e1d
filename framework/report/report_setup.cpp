// The set-up functions of the report control.
#include "report_setup.h"

#include "platform/ui/wnd.h"

// Returns 0 only when the window cannot be created; a null report gives 1. For headerRows and
// footerRows a negative value hides the rows, 0 or more shows them, and exactly 1 also makes them
// editable.
int GfxSetupReportCtrl(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                       int allowEdit, int controlSwitch, int header4, int header5, int header6, int headerRows,
                       int footerRows, int frozenColumns, int gridStyle) {
  if (!report) return 1;
  // 0x115: the control's own style bits, kept as the system passes them.
  DWORD full = style | WS_CHILD | 0x115;
  // The flag is only ever added: a style that already holds WS_VISIBLE stays visible even when
  // visible is 0.
  if (visible) full |= WS_VISIBLE;
  // The window has to exist before the calls below, which act on its scroll bars and settings.
  if (!report->Create(full, rect, parent, id)) return 0;
  report->ShowScrollBar(SB_HORZ, TRUE);
  report->ShowScrollBar(SB_VERT, TRUE);

  CXTPReportHeader* header = report->GetReportHeader();
  header->AllowColumnResize(TRUE);
  header->SetAutoColumnSizing(FALSE);
  header->AllowColumnSort(header4);
  header->AllowColumnRemove(header5);
  header->AllowColumnReorder(header6);

  // The caller has not added its columns yet, so the functions below that add some set this count
  // again afterwards. Zero or less leaves the control's own setting alone.
  if (frozenColumns > 0) report->SetFreezeColumnsCount(frozenColumns);
  report->AllowEdit(allowEdit);
  // A non-zero controlSwitch turns editing on click off and focus on single cells on. Zero turns
  // the cell focus off but leaves the click setting as the control had it.
  if (controlSwitch) report->EditOnClick(FALSE);
  report->FocusSubItems(controlSwitch);
  report->SetMultipleSelection(TRUE);
  report->SetSortRecordChilds(FALSE);

  CXTPReportPaintManager* pm = report->GetPaintManager();
  pm->m_strNoItems = MY_REPORT_NO_ITEMS_TEXT;
  // A COLORREF keeps red in its lowest byte, so 0xE7CBB5 is red B5, green CB, blue E7.
  pm->m_clrHighlight = 0xE7CBB5;  // light blue behind selected rows
  // A positive gridStyle is handed to the toolkit as the line style; zero and negative values both
  // mean no grid lines.
  if (gridStyle > 0) {
    pm->SetGridStyle(TRUE, gridStyle);
  } else {
    pm->SetGridStyle(FALSE, xtpReportGridNoLines);
  }
  pm->SetHeaderRowsDividerStyle(2);
  pm->SetFooterRowsDividerStyle(2);
  // In the same byte order the header divider is green and the footer divider is blue, not red.
  pm->m_clrHeaderRowsDivider = 0x00FF00;
  pm->m_clrFooterRowsDivider = 0xFF0000;
  report->SetPrintPreviewLikePaper(TRUE);

  CMyReportCtrlPrintOptions* print = report->GetPrintOptions();
  // Rows that are shown on screen are also repeated in print: a count of 0 still gives 1 here, and
  // only a negative one gives 0.
  report->SetPrintRepeatedRows(headerRows >= 0 ? 1 : 0, footerRows >= 0 ? 1 : 0);
  report->ShowHeaderRows(headerRows >= 0);
  if (footerRows >= 0) {
    report->ShowFooterRows(TRUE);
    report->PinFooterRows(TRUE);
  } else {
    report->ShowFooterRows(FALSE);
  }
  print->GetPageHeader()->m_strFormatString = MY_REPORT_PAGE_HEADER_FORMAT;
  print->GetPageFooter()->m_strFormatString = MY_REPORT_PAGE_FOOTER_FORMAT;
  // A count of 2 shows the header rows but leaves them read-only. GfxInitReportCtrl overrides this
  // setting at its end.
  report->HeaderRowsAllowEdit(headerRows == 1);
  report->FooterRowsAllowEdit(footerRows == 1);
  return 1;
}

// Creates the control and then adds columns from one combined text. A null columnText is allowed
// and leaves the control without columns.
int GfxInitReportCtrl2(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                       int allowEdit, int controlSwitch, int header4, int header5, int header6, int headerRows,
                       int footerRows, int frozenColumns, LPCTSTR columnText, int defaultWidth, TCHAR separator,
                       int insideDefault, int leadingColumns, int gridStyle) {
  // This test cannot be left to GfxSetupReportCtrl: it answers 1 for a null report, which reads as
  // success, and the column calls below would then use the null pointer.
  if (!report) return 1;
  if (!GfxSetupReportCtrl(report, rect, parent, id, style, visible, allowEdit, controlSwitch, header4, header5,
                          header6, headerRows, footerRows, frozenColumns, gridStyle))
    return 0;
  if (columnText) {
    report->InitReportColumns2(columnText, defaultWidth, separator, insideDefault, -1, leadingColumns);
    // Repeated now that the columns exist; the first call was made before they were added.
    if (frozenColumns > 0) report->SetFreezeColumnsCount(frozenColumns);
  }
  return 1;
}

int GfxInitReportCtrl4(CMyReportCtrl* report, int x, int y, int width, int height, CWnd* parent, UINT id,
                       DWORD style, int visible, int allowEdit, int controlSwitch, int header4, int header5,
                       int header6, int headerRows, int footerRows, int frozenColumns, LPCTSTR columnText,
                       int defaultWidth, TCHAR separator, int insideDefault, int leadingColumns, int gridStyle) {
  // A RECT holds edges, not sizes: x 10 with width 200 gives a right edge of 210.
  const RECT rect{x, y, x + width, y + height};
  return GfxInitReportCtrl2(report, rect, parent, id, style, visible, allowEdit, controlSwitch, header4, header5,
                            header6, headerRows, footerRows, frozenColumns, columnText, defaultWidth, separator,
                            insideDefault, leadingColumns, gridStyle);
}

// Takes captions and specs as two separate lists, and adds columns only when both are given. The
// frozen count is applied again in either case.
int GfxInitReportCtrl(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                      int allowEdit, int controlSwitch, int header4, int header5, int header6, int headerRows,
                      int footerRows, int frozenColumns, LPCTSTR captions, LPCTSTR specs, int defaultWidth,
                      TCHAR separator, int insideDefault, int leadingColumns, int gridStyle) {
  if (!report) return 1;
  if (!GfxSetupReportCtrl(report, rect, parent, id, style, visible, allowEdit, controlSwitch, header4, header5,
                          header6, headerRows, footerRows, frozenColumns, gridStyle))
    return 0;
  if (captions && specs) report->InitReportColumns(captions, specs, defaultWidth, separator, insideDefault, -1, leadingColumns);
  if (frozenColumns > 0) report->SetFreezeColumnsCount(frozenColumns);
  // Header rows become editable whatever headerRows was, which the other set-up variants do not
  // do.
  report->HeaderRowsAllowEdit(TRUE);
  return 1;
}

// Reads the column definitions from the settings database. With a null db the control is still
// created, but without columns, and childCount and childColumnCount are not written.
int GfxInitReportCtrlByDb(CMyReportCtrl* report, sqlite3* db, int company, LPCTSTR menuKey, int line,
                          int* childCount, int* childColumnCount, RECT rect, CWnd* parent, UINT id, DWORD style,
                          int visible, int allowEdit, int controlSwitch, int header4, int header5, int header6,
                          int headerRows, int footerRows, int frozenColumns, int language, int defaultWidth,
                          int leadingColumns, int gridStyle) {
  if (!report) return 1;
  if (!GfxSetupReportCtrl(report, rect, parent, id, style, visible, allowEdit, controlSwitch, header4, header5,
                          header6, headerRows, footerRows, frozenColumns, gridStyle))
    return 0;
  if (db) {
    // The result is not examined, so the 1 returned below means that the control was created, not
    // that column definitions were found.
    report->InitReportColumnsByLangId(db, company, menuKey, language, line, childCount, childColumnCount,
                                      defaultWidth, leadingColumns, 1);
    if (frozenColumns > 0) report->SetFreezeColumnsCount(frozenColumns);
  }
  return 1;
}

int GfxInitReportCtrlByDb2(CMyReportCtrl* report, sqlite3* db, int company, LPCTSTR menuKey, int line,
                           int* childCount, int* childColumnCount, int x, int y, int width, int height, CWnd* parent,
                           UINT id, DWORD style, int visible, int allowEdit, int controlSwitch, int header4,
                           int header5, int header6, int headerRows, int footerRows, int frozenColumns, int language,
                           int defaultWidth, int leadingColumns, int gridStyle) {
  // Position and size become edges here; everything else is passed on unchanged, including the
  // null report case.
  const RECT rect{x, y, x + width, y + height};
  return GfxInitReportCtrlByDb(report, db, company, menuKey, line, childCount, childColumnCount, rect, parent, id,
                               style, visible, allowEdit, controlSwitch, header4, header5, header6, headerRows,
                               footerRows, frozenColumns, language, defaultWidth, leadingColumns, gridStyle);
}
