// Cell popups: the edit and month-calendar popups with their modal loops,
// the date picker and the colour grid over report cells.
#include "report_shared_ops.h"
#include "report_popups.h"

#include "platform/kits/report/report_popups.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

// The popups run in the report kit as Qt popup widgets: a popup window of
// the window layer has no parent to notify and gets no key input in its own
// modal loop, so the kit's popups stand in for the two classes' windows.
int CEditPopupCtrlEx::GoModal(POINT topLeft, CWnd*, CString& text, int width, int height, int readOnly,
                              int withButton) {
  // A nested call while the popup is open returns 0 and leaves the text alone. The flag is cleared
  // as soon as the modal loop ends, so the early returns below cannot leave the object locked.
  if (m_bOpen) return 0;
  m_bOpen = TRUE;
  m_strStart = text;
  m_bCancelled = 0;
  // The popup works on a copy, so the caller's text changes only on the path that returns 1.
  CString edited = text;
  const int loop =
      platform::report::RunTextPopup(topLeft, SIZE{width, height}, edited, readOnly != 0, withButton != 0);
  m_bOpen = FALSE;
  // Any loop result other than 1 counts as a cancel. m_bCancelled is what separates it from an
  // accepted but unchanged text, since both return 0.
  if (loop != 1) {
    m_bCancelled = 1;
    return 0;
  }
  if (edited == m_strStart) return 0;
  text = edited;
  return 1;
}

int CMonthCalCtrlEx::GoModal(POINT topLeft, CWnd*, COleDateTime& date) {
  if (m_bOpen) return 0;
  m_bOpen = TRUE;
  SIZE size = CXTPDatePickerControl::GetMinReqRect();
  // The size is padded by 10 only where it is positive; an empty size still goes on to RunPopup,
  // while ShowXTPDatePicker gives up in that case.
  if (size.cx > 0) size.cx += 10;
  if (size.cy > 0) size.cy += 10;
  COleDateTime picked = date;
  const int result = CXTPDatePickerControl::RunPopup(topLeft, size, picked, 1);
  m_bOpen = FALSE;
  if (result) date = picked;
  return result;
}

// ---- CMyReportCtrl members ---------------------------------------------------------------
int CMyReportCtrl::Show_EditPopupCtrl(int x, int y, int width, int height, CString& text, int readOnly) {
  POINT p{x, y};
  // x and y are client coordinates of the report and the popup needs screen ones. Without a window
  // they are passed on as they stand.
  if (m_hWnd) ::ClientToScreen(m_hWnd, &p);
  CEditPopupCtrlEx popup;
  return popup.GoModal(p, this, text, width, height, readOnly);
}

int report::ShowXTPDatePicker(CXTPReportControl* self, const RECT& cell, COleDateTime& date) {
  SIZE size = CXTPDatePickerControl::GetMinReqRect();
  if (size.cx <= 0 || size.cy <= 0) return 0;
  size.cx += 10;
  size.cy += 10;
  // The popup hangs from the lower left corner of the cell, which must be given in client
  // coordinates.
  POINT p{cell.left, cell.bottom};
  if (self->m_hWnd) ::ClientToScreen(self->m_hWnd, &p);
  COleDateTime picked = date;
  const int result = CXTPDatePickerControl::RunPopup(p, size, picked, 1);
  // The date is written back only after a pick, so a cancel keeps the caller's value.
  if (result) date = picked;
  return result;
}

int report::ShowMFCDatePicker(CXTPReportControl* self, const RECT& cell, COleDateTime& date) {
  POINT p{cell.left, cell.bottom};
  if (self->m_hWnd) ::ClientToScreen(self->m_hWnd, &p);
  CMonthCalCtrlEx popup;
  return popup.GoModal(p, self, date);
}

// ---- exported functions ------------------------------------------------------------------
int GfxShowReportCtrlEditPopup(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                               CXTPReportRecord* record, CXTPReportRecordItem* item, int minWidth, int height,
                               int readOnly, int withButton) {
  auto* text = dynamic_cast<CXTPReportRecordItemText*>(item);
  // The cast yields null for a missing item as well as for a cell of another kind, so this check
  // covers both. The -1 tells the caller that no popup was opened, unlike 0 for a cancelled or
  // unchanged edit.
  if (!report || !text || !column) return -1;
  const CRect col = report->GetColumnRect(column);
  const int width = std::max(col.Width(), minWidth);
  // A popup wider than its column is aligned to the column's right edge: a column from 200 to 260
  // with minWidth 100 gives left 160. If that falls off the left side, as -40 does for a column
  // from 20 to 60, it starts at the column's left edge, 20.
  int left = col.right - width;
  if (left < 0) left = col.left;
  const int top = row ? report->GetRowRect(row).bottom : 100;
  CString value = text->GetValue();
  int result;
  // Show_EditPopupCtrl has no button parameter, so the button case calls GoModal itself and must
  // convert to screen coordinates here. The other branch passes client coordinates, because
  // Show_EditPopupCtrl converts them.
  if (withButton) {
    POINT p{left, top};
    if (report->m_hWnd) ::ClientToScreen(report->m_hWnd, &p);
    CEditPopupCtrlEx popup;
    result = popup.GoModal(p, report, value, width, height, readOnly, 1);
  } else {
    result = report->Show_EditPopupCtrl(left, top, width, height, value, readOnly);
  }
  // Only a real change gets here, so a cancelled or unchanged edit does not mark the record as
  // modified.
  if (result == 1) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = report;
    args.pRow = row;
    args.pColumn = column;
    args.pItem = item;
    item->OnEditChanged(&args, value.GetString());
    report->SetRecordModified(id, row, record, 1, -1, 0);
  }
  return result;
}

int GfxShowReportCtrlDate(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                          CXTPReportRecord* record, CXTPReportRecordItem* item) {
  auto* dateItem = dynamic_cast<CXTPReportRecordItemDateTime*>(item);
  if (!report || !dateItem || !column) return -1;
  const CRect col = report->GetColumnRect(column);
  // Without a row the cell stays this fixed square at the client origin, and the column's position
  // is not used.
  RECT cell{0, 0, 100, 100};
  if (row) {
    const CRect r = report->GetRowRect(row);
    cell = RECT{col.left, r.top, col.right, r.bottom};
  }
  COleDateTime date = dateItem->GetValue();
  // A zero value is the OLE epoch, 30 December 1899, and is treated as no date. The picker then
  // starts from today, with the time parts zeroed so that the value is a whole day.
  if (date.GetStatus() != COleDateTime::valid || date.m_dt == 0) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    date = COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  }
  const int result = report->Show_XTPDatePicker(cell, date);
  if (result) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = report;
    args.pRow = row;
    args.pColumn = column;
    args.pItem = item;
    item->OnEditChanged(&args, date.Format().GetString());
    report->SetRecordModified(id, row, record, 1, -1, 0);
  }
  return result;
}

int GfxShowReportCtrlColorPopup(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                                CXTPReportRecord* record, CXTPReportRecordItem* item) {
  // The row is required here, unlike in the edit and date popups. Every path returns -1, because
  // the pick is delivered to the callback; the caller cannot learn from the result whether a
  // colour was chosen.
  if (!report || !row || !column || !item) return -1;
  const CRect col = report->GetColumnRect(column);
  const CRect r = report->GetRowRect(row);
  RECT cell{col.left, r.top, col.right, r.bottom};
  POINT tl{cell.left, cell.top}, br{cell.right, cell.bottom};
  ::ClientToScreen(report->GetSafeHwnd(), &tl);
  ::ClientToScreen(report->GetSafeHwnd(), &br);
  const RECT screen{tl.x, tl.y, br.x, br.y};
  // The pick may come after the rows were rebuilt: the record and the cell
  // are found again by identity and index, never kept as row pointers.
  CXTPReportRecord* owner = record ? record : row->GetRecord();
  const int itemIndex = owner ? owner->IndexOf(item) : -1;
  CXTPColorPopup* popup = report->GetColorPopup();
  popup->SetTheme(5);
  const COLORREF current = item->GetTextColor();
  popup->ShowPopup(screen, current, current, 0x366, [report, owner, itemIndex, id](COLORREF color) {
    if (!owner || itemIndex < 0) return;
    CXTPReportRecords* records = owner->GetRecords();
    if (!records || records->IndexOf(owner) < 0) return;  // the record is gone
    // The cell is fetched again by its index, so if the item was replaced while the popup was
    // open, the new one takes the colour.
    CXTPReportRecordItem* cell = owner->GetItem(itemIndex);
    if (!cell) return;
    // A colour cell stores the pick as its value; a cell of another kind shows it as its text
    // colour.
    if (auto* colour = dynamic_cast<CMyReportRecordItemColor*>(cell))
      colour->SetValue(color);
    else
      cell->SetTextColor(color);
    report->SetRecordModified(id, report->GetRows()->Find(owner), owner, 1, -1, 0);
  });
  return -1;
}
