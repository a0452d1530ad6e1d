// The set-up functions of the track control and of the grid.
#include "grid_track_setup.h"

#include "platform/ui/wnd.h"
#include "report_setup.h"

// Creates a track control or a grid as a child window, sets its options and, when a database is
// given, loads its columns. Both families work in three layers: a set-up function makes the
// window, a ByDb function calls it and then loads the columns by menu key and language, and a
// ByDb2 function first builds the rectangle from a position and a size. The window comes before
// the columns, so a failed creation returns 0 and ends the chain. A null control returns 1 at
// once, so a result of 1 does not prove that a window exists.
int GfxSetupTrackCtrl(CMyTrackCtrl* track, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                      int allowEdit, int controlSwitch, int header4, int header5, int header6, int headerRows,
                      int footerRows, int frozenColumns, int /*gridStyle*/) {
  if (!track) return 1;
  // 0x115: the control's own style bits, as for the report control.
  DWORD full = style | WS_CHILD | 0x115;
  // The flag is only added here. A caller that already has WS_VISIBLE in style gets a visible
  // window even when visible is 0.
  if (visible) full |= WS_VISIBLE;
  if (!track->Create(full, rect, parent, id)) return 0;

  CXTPReportHeader* header = track->GetReportHeader();
  header->AllowColumnResize(TRUE);
  header->SetAutoColumnSizing(TRUE);
  header->SetMinAutoColumnWidth(200);
  header->SetLastColumnExpand(TRUE, TRUE);
  header->AllowColumnSort(header4);
  header->AllowColumnRemove(header5);
  header->AllowColumnReorder(header6);

  // Zero or a negative count leaves the control's present number of frozen columns alone.
  if (frozenColumns > 0) track->SetFreezeColumnsCount(frozenColumns);
  track->AllowEdit(allowEdit);
  // The switch is not symmetric: a nonzero value turns editing on click off and sub-item focus on,
  // while 0 turns sub-item focus off but leaves the click setting as it was.
  if (controlSwitch) track->EditOnClick(FALSE);
  track->FocusSubItems(controlSwitch);
  track->SetMultipleSelection(TRUE);
  track->SetSortRecordChilds(FALSE);

  track->SetPaintManager(new CTimeTrackCtrlPaintManager(0, 2));
  // Blocks may be moved and resized, snap to each other and to the markers,
  // the work area is shown and a drag may leave the lane.
  track->m_bShowWorkArea = TRUE;
  track->m_bAllowBlockMove = TRUE;
  track->m_bAllowBlockScale = TRUE;
  track->m_bFlexibleDrag = TRUE;
  track->m_bSnapToBlocks = TRUE;
  track->m_bSnapToMarkers = TRUE;
  track->EnableMarkup(TRUE);
  // The limits come first, and the view port and the work area set below (16 to 44) lie inside
  // them. Whoever changes the 0 to 48 range has to keep those two pairs within it.
  track->SetTimeLineMin(0);
  track->SetTimeLineMax(48);
  track->RedrawControl();
  track->SetViewPort(16, 44, 1, 1);
  track->SetWorkArea(16, 44);
  track->RedrawControl();
  track->SetScrollOffsetH(100);
  // Widening the control keeps the view port instead of rescaling the blocks.
  track->m_bScaleOnResize = FALSE;

  CMyReportCtrlPrintOptions* print = track->GetPrintOptions();
  if (print) {
    print->GetPageHeader()->m_strFormatString = MY_REPORT_PAGE_HEADER_FORMAT;
    print->GetPageFooter()->m_strFormatString = MY_REPORT_PAGE_FOOTER_FORMAT;
  }
  // Only the exact value 1 allows editing; 2, for example, turns it off just as 0 does. The footer
  // rows follow the same rule.
  track->HeaderRowsAllowEdit(headerRows == 1);
  track->FooterRowsAllowEdit(footerRows == 1);
  return 1;
}

// A null db is accepted: the window is still created, no columns are loaded, the two count
// pointers are not used and the result is 1.
int GfxInitTrackCtrlByDb(CMyTrackCtrl* track, sqlite3* db, int company, LPCTSTR menuKey, int line, int* childCount,
                         int* childColumnCount, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                         int allowEdit, int controlSwitch, int header4, int header5, int header6, int headerRows,
                         int footerRows, int frozenColumns, int language, int defaultWidth, int leadingColumns,
                         int gridStyle) {
  if (!track) return 1;
  if (!GfxSetupTrackCtrl(track, rect, parent, id, style, visible, allowEdit, controlSwitch, header4, header5, header6,
                         headerRows, footerRows, frozenColumns, gridStyle))
    return 0;
  if (db) {
    track->InitReportColumnsByLangId(db, company, menuKey, language, line, childCount, childColumnCount, defaultWidth,
                                     leadingColumns, 1);
    // The set-up has already set this count, but before the columns were loaded, so it is set
    // again now that they exist.
    if (frozenColumns > 0) track->SetFreezeColumnsCount(frozenColumns);
  }
  return 1;
}

int GfxInitTrackCtrlByDb2(CMyTrackCtrl* track, sqlite3* db, int company, LPCTSTR menuKey, int line, int* childCount,
                          int* childColumnCount, int x, int y, int width, int height, CWnd* parent, UINT id,
                          DWORD style, int visible, int allowEdit, int controlSwitch, int header4, int header5,
                          int header6, int headerRows, int footerRows, int frozenColumns, int language,
                          int defaultWidth, int leadingColumns, int gridStyle) {
  // Converts a size into edges: x 10, y 20, width 300 and height 200 give left 10, top 20, right
  // 310 and bottom 220.
  const RECT rect{x, y, x + width, y + height};
  return GfxInitTrackCtrlByDb(track, db, company, menuKey, line, childCount, childColumnCount, rect, parent, id, style,
                              visible, allowEdit, controlSwitch, header4, header5, header6, headerRows, footerRows,
                              frozenColumns, language, defaultWidth, leadingColumns, gridStyle);
}

// The seven unnamed numbers are ignored. They take the places of the track control's header, row
// and grid style arguments, so both set-up functions are called with the same argument order.
int GfxSetupMyGridCtrl(CMyGridCtrl* grid, RECT rect, CWnd* parent, UINT id, DWORD style, int visible, int allowEdit,
                       int wholeRowSel, int, int, int, int, int, int, int) {
  if (!grid) return 1;
  DWORD full = style | WS_CHILD | 0x115;
  if (visible) full |= WS_VISIBLE;
  if (!grid->Create(full, rect, parent, id)) return 0;
  grid->AllowEdit(allowEdit);
  grid->SetWholeRowSel(wholeRowSel);
  return 1;
}

// Works like the track version, but has no frozen columns: the unusedN values are handed on to the
// set-up function, which drops them. The result of the column load is not looked at, so 1 tells
// only that the window step did not fail.
int GfxInitMyGridCtrlByDb(CMyGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuKey, int line, int* childCount,
                          int* childColumnCount, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                          int allowEdit, int wholeRowSel, int unused4, int unused5, int unused6, int unused7,
                          int unused8, int unused9, int language, int defaultWidth, int leadingColumns,
                          int unused10) {
  if (!grid) return 1;
  if (!GfxSetupMyGridCtrl(grid, rect, parent, id, style, visible, allowEdit, wholeRowSel, unused4, unused5, unused6,
                          unused7, unused8, unused9, unused10))
    return 0;
  if (db)
    grid->InitReportColumnsByLangId(db, company, menuKey, language, line, childCount, childColumnCount, defaultWidth,
                                    leadingColumns, 1);
  return 1;
}

int GfxInitMyGridCtrlByDb2(CMyGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuKey, int line, int* childCount,
                           int* childColumnCount, int x, int y, int width, int height, CWnd* parent, UINT id,
                           DWORD style, int visible, int allowEdit, int wholeRowSel, int unused4, int unused5,
                           int unused6, int unused7, int unused8, int unused9, int language, int defaultWidth,
                           int leadingColumns, int unused10) {
  // Right and bottom are x + width and y + height, so the size arguments must not be passed as
  // edges.
  const RECT rect{x, y, x + width, y + height};
  return GfxInitMyGridCtrlByDb(grid, db, company, menuKey, line, childCount, childColumnCount, rect, parent, id, style,
                               visible, allowEdit, wholeRowSel, unused4, unused5, unused6, unused7, unused8, unused9,
                               language, defaultWidth, leadingColumns, unused10);
}
