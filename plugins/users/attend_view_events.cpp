// The attendance view's reactions to its three lists and the toolbar's year
// and month pickers: the editor rule (all three lists), recomputed cells and
// the blank row,
// date pickers, selections that reload the sheet, the context menu, drag and
// drop in the sheet, and the Enter key.
#include <iterator>

#include "attend_edits.h"
#include "attend_view.h"
#include "attend_view_texts.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "report_popups.h"
#include "vexa_frame.h"

namespace gelphin {
namespace {

// The cell a notification names: the item's place in its record, else the
// column's item index; -1 without either.
int NotifiedCell(CXTPReportRecord* record, CXTPReportRecordItem* item, CXTPReportColumn* column) {
  if (record && item) {
    const int index = record->IndexOf(item);
    if (index >= 0) return index;
  }
  return column ? column->GetItemIndex() : -1;
}

// The row, record and cell of a list notification; false when one is missing.
bool NotifiedRecord(NMHDR* hdr, CXTPReportRow** row, CXTPReportRecord** record, int* cell) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pRow || !nm->pColumn) return false;
  *row = nm->pRow;
  *record = nm->pRow->GetRecord();
  if (!*record) return false;
  *cell = NotifiedCell(*record, nm->pItem, nm->pColumn);
  return *cell >= 0;
}

// Cell 1 (the server index) of the first selected row of `report`; false
// without a selection or a record there.
bool FirstSelectedIndex(CMyReportCtrl& report, int* index) {
  CXTPReportSelectedRows* selected = report.GetSelectedRows();
  if (selected->GetCount() <= 0) return false;
  CXTPReportRow* row = selected->GetAt(0);
  auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
  if (!record) return false;
  *index = static_cast<int>(record->GetNumberValue(kClientIdx));
  return true;
}

// The item data of the picker's current choice; false for another control.
bool PickedValue(NMHDR* hdr, int* value) {
  auto* nm = reinterpret_cast<NMXTPCONTROL*>(hdr);
  auto* combo = nm ? dynamic_cast<CXTPControlComboBox*>(nm->pControl) : nullptr;
  if (!combo) return false;
  const int sel = combo->GetCurSel();
  *value = sel >= 0 ? static_cast<int>(combo->GetItemData(sel)) : 0;
  return true;
}

bool IsDateCell(int cell) {
  return cell == kClientContractDate || cell == kClientStartDate || cell == kClientDeadline || cell == kClientEndDate;
}

}  // namespace

BOOL CAttendanceManageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  LRESULT ignored = 0;
  if (!result) result = &ignored;
  if (nm) {
    const UINT code = nm->code;
    switch (nm->idFrom) {
      case kAttendClientReportId:
        switch (code) {
          case XTP_NM_REPORT_REQUESTEDIT: OnReportRequestEdit(nm, result); return TRUE;
          case XTP_NM_REPORT_CHECKED: OnClientChecked(nm, result); return TRUE;
          case XTP_NM_REPORT_VALUECHANGED: OnClientValueChanged(nm, result); return TRUE;
          // The date cells' buttons: the kit sends a cell's own in-place
          // button as XTP_NM_REPORT_INPLACEBUTTONDOWN, a button control
          // added to it as XTP_NM_REPORT_ITEMBUTTONCLICK; other cells keep
          // the kit's own handling.
          case XTP_NM_REPORT_ITEMBUTTONCLICK:
          case XTP_NM_REPORT_INPLACEBUTTONDOWN:
            OnClientInplaceButton(nm, result);
            if (*result) return TRUE;
            break;
          case XTP_NM_REPORT_SELCHANGED: OnClientSelChanged(nm, result); return TRUE;
          case NM_RCLICK: OnClientRClick(nm, result); return TRUE;
          default: break;
        }
        break;
      case kAttendProjectReportId:
        switch (code) {
          // The project list follows the editor rule of the other two lists.
          case XTP_NM_REPORT_REQUESTEDIT: OnReportRequestEdit(nm, result); return TRUE;
          case XTP_NM_REPORT_VALUECHANGED: OnProjectValueChanged(nm, result); return TRUE;
          case XTP_NM_REPORT_SELCHANGED: OnProjectSelChanged(nm, result); return TRUE;
          default: break;
        }
        break;
      case kAttendSheetReportId:
        switch (code) {
          case XTP_NM_REPORT_REQUESTEDIT: OnReportRequestEdit(nm, result); return TRUE;
          case XTP_NM_REPORT_CHECKED: OnAttendChecked(nm, result); return TRUE;
          case XTP_NM_REPORT_VALUECHANGED: OnAttendValueChanged(nm, result); return TRUE;
          case XTP_NM_REPORT_BEGINDRAG: OnAttendBeginDrag(nm, result); return TRUE;
          case XTP_NM_REPORT_RECORDS_DROPPED: OnAttendDrop(nm, result); return TRUE;
          case XTP_NM_REPORT_ITEMBUTTONCLICK:
          case XTP_NM_REPORT_INPLACEBUTTONDOWN:
            // The cell's choice list is the toolkit's own.
            *result = 0;
            return FALSE;
          default: break;
        }
        break;
      case kAttendYearPickerId:
      case kAttendYearComboId:
        if (code == CBN_XTP_EXECUTE) {
          OnYearSelected(nm, result);
          return TRUE;
        }
        break;
      case kAttendMonthPickerId:
      case kAttendMonthComboId:
        if (code == CBN_XTP_EXECUTE) {
          OnMonthSelected(nm, result);
          return TRUE;
        }
        break;
      default: break;
    }
  }
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

void CAttendanceManageView::OnReportRequestEdit(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(hdr);
  if (!nm->pRow || !nm->pColumn) return;
  if (!nm->pRow->GetRecord() || !IsUserLevelEditor()) nm->bCancel = TRUE;
}

void CAttendanceManageView::OnClientChecked(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  CXTPReportRow* row = nullptr;
  CXTPReportRecord* record = nullptr;
  int cell = -1;
  if (NotifiedRecord(hdr, &row, &record, &cell)) MarkClientRecordModified(row, record, cell);
}

void CAttendanceManageView::OnClientValueChanged(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  CXTPReportRow* row = nullptr;
  CXTPReportRecord* record = nullptr;
  int cell = -1;
  if (!NotifiedRecord(hdr, &row, &record, &cell)) return;
  if (RecomputeClientCells(dynamic_cast<CMyReportRecordBase*>(record), cell)) m_wndClientReport.RedrawControl();
  MarkClientRecordModified(row, record, cell);
}

// Contract, start, deadline and actual end date open a date picker; a picked
// deadline or end date recomputes days left or days overdue.
void CAttendanceManageView::OnClientInplaceButton(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm->pRow || !nm->pColumn || !nm->pRow->GetRecord()) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  const int cell = NotifiedCell(record, nm->pItem, nm->pColumn);
  if (!IsDateCell(cell)) return;
  CXTPReportRecordItem* item = nm->pItem ? nm->pItem : record->GetItem(cell);
  if (GfxShowReportCtrlDate(&m_wndClientReport, kAttendClientReportId, nm->pRow, nm->pColumn, record, item) == 1) {
    if (cell == kClientDeadline || cell == kClientEndDate)
      RecomputeClientCells(dynamic_cast<CMyReportRecordBase*>(record), cell);
    m_wndClientReport.RedrawControl();
  }
  *result = 1;
}

void CAttendanceManageView::OnClientSelChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  int index = 0;
  if (!FirstSelectedIndex(m_wndClientReport, &index)) return;
  m_nCurClientIdx = index;
  if (m_nCurClientIdx <= 0) return;
  FetchAttendList(GetCurComIdx(), GetCurBranchIdx(), static_cast<DWORD>(m_nCurProjectIdx), m_nYear, m_nMonth, 0, 0, 0);
  ResetAttendReport();
}

void CAttendanceManageView::OnClientRClick(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pRow) return;
  CPoint pt(nm->pt);
  m_wndClientReport.ClientToScreen(&pt);
  ShowContextMenu(nm->pRow, 0, pt.x, pt.y);
  *result = 1;
}

int CAttendanceManageView::ShowContextMenu(CXTPReportRow* row, int subMenu, int x, int y) {
  if (!row) return 1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  CMenu menu;
  if (!menu.LoadMenu(kAttendContextMenu)) return 1;
  if (CMenu* popup = menu.GetSubMenu(subMenu)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, this);
  return 1;
}

void CAttendanceManageView::OnProjectValueChanged(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  CXTPReportRow* row = nullptr;
  CXTPReportRecord* record = nullptr;
  int cell = -1;
  if (NotifiedRecord(hdr, &row, &record, &cell)) MarkProjectRecordModified(row, record, cell);
}

void CAttendanceManageView::OnProjectSelChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  int index = 0;
  if (!FirstSelectedIndex(m_wndProjectReport, &index)) return;
  m_nCurProjectIdx = index;
  if (m_nCurProjectIdx <= 0) return;
  FetchAttendList(GetCurComIdx(), GetCurBranchIdx(), static_cast<DWORD>(m_nCurProjectIdx), m_nYear, m_nMonth, 0, 0, 0);
  ResetAttendReport();
}

void CAttendanceManageView::OnAttendChecked(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  CXTPReportRow* row = nullptr;
  CXTPReportRecord* record = nullptr;
  int cell = -1;
  if (NotifiedRecord(hdr, &row, &record, &cell))
    m_pBlankAttendRecord = MarkRecordModified(&m_wndAttendReport, row, record, m_pBlankAttendRecord, cell);
}

void CAttendanceManageView::OnAttendValueChanged(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  CXTPReportRow* row = nullptr;
  CXTPReportRecord* record = nullptr;
  int cell = -1;
  if (NotifiedRecord(hdr, &row, &record, &cell))
    m_pBlankAttendRecord = MarkRecordModified(&m_wndAttendReport, row, record, m_pBlankAttendRecord, cell);
}

void CAttendanceManageView::OnAttendBeginDrag(NMHDR*, LRESULT* result) {
  *result = 0;
  m_pDragRows = m_wndClientReport.GetSelectedRows();
}

// A drop moves rows within the sheet: each moved row is marked modified and
// the move is shown. No client row is touched (the sheet's rows are not
// client rows, and an index in one list names nothing in the other).
void CAttendanceManageView::OnAttendDrop(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTDRAGDROP*>(hdr);
  if (!nm || !nm->pTargetRecord || !nm->pRecords) return;
  const int target = nm->pTargetRecord->GetIndex();
  const int dragged = m_pDragRows ? m_pDragRows->GetCount() : 0;
  for (int i = 0; i < nm->pRecords->GetCount(); ++i) {
    CXTPReportRecord* record = nm->pRecords->GetAt(i);
    if (!record || record->GetIndex() == target) continue;
    CXTPReportRow* row = m_wndAttendReport.GetRows()->Find(record);
    m_pBlankAttendRecord = MarkRecordModified(&m_wndAttendReport, row, record, m_pBlankAttendRecord, kAttendIdx);
    CString text;
    text.Format(kAttendTextDropInfo, nm->nDropPos, dragged, record->GetIndex(), target);
    AfxMessageBox(text, MB_OK);
  }
}

void CAttendanceManageView::OnYearSelected(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  int year = 0;
  if (!PickedValue(hdr, &year)) return;
  m_nYear = year;
  if (m_nYear > 0) FetchAttendList(GetCurComIdx(), GetCurBranchIdx(), 0, m_nYear, m_nMonth, 0, 0, 0);
}

void CAttendanceManageView::OnMonthSelected(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  int month = 0;
  if (!PickedValue(hdr, &month)) return;
  m_nMonth = month;
  if (m_nMonth > 0) FetchAttendList(GetCurComIdx(), GetCurBranchIdx(), 0, m_nYear, m_nMonth, 0, 0, 0);
}

// Enter goes no further than the view, whichever of its windows has it.
BOOL CAttendanceManageView::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
  return CDbBaseNormalView::PreTranslateMessage(msg);
}

}  // namespace gelphin
