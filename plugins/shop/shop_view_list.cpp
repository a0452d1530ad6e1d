// The shop item view's list: the fetch (with or without the host's waiting
// window), the title search, the preview of the selected shop, the toolbar
// and list notifications and the empty row appended after an edit.
#include <string>

#include "platform/kits/report/report_control.h"
#include "shop_view.h"
#include "toolbar_helpers.h"

namespace orlesk {

namespace {

// An NMXTPCONTROL begins with its NMHDR, so the header's address is also the structure's address.
// The cast holds only for notifications sent by a toolbar control, which is why OnNotify checks
// the code and the id first. A null header gives a null control.
CXTPControl* NotifyingControl(NMHDR* nm) {
  auto* note = reinterpret_cast<NMXTPCONTROL*>(nm);
  return note ? note->pControl : nullptr;
}

bool StartsWithNoCase(const std::u16string& text, const char16_t* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// ---- fetch and search ---------------------------------------------------------------------------

int SHOP_VIEW_CLASS::FetchList(BOOL waiting) {
  if (waiting) ShowWaitingWnd(kShopWaitTitle, kShopWaitText, -1, 100, 0, -1);
  int rows = 0;
  if (m_wndList.GetSafeHwnd()) {
    // Every row takes the category combo's current entry as its category.
    CString category;
    if (m_cbCategory) {
      // A negative index means that no entry is selected; the category then stays empty and the
      // fetch still runs.
      const int sel = m_cbCategory->GetCurSel();
      if (sel >= 0) category = m_cbCategory->GetLBText(sel);
    }
    // Both pointers refer to records of the list and would dangle after the fetch. A stale
    // m_pEmptyRecord would also make AppendEmptyRowAfter believe that a blank row is still
    // waiting, so no new one would be added.
    m_pEmptyRecord = nullptr;  // the list is emptied first
    m_pClickedRecord = nullptr;
    rows = FetchShopList(&m_wndList, m_pAppSettings, m_nProject, category.GetString());
  }
  // There is no return between showing and hiding the window, so a view without a list window
  // hides it too and returns 0.
  if (waiting) HideWaitingWnd();
  return rows;
}

// The edit control's text wins over m_strSearch, which serves only while there is no edit control.
// The trimmed text is stored even when the list window does not exist yet.
void SHOP_VIEW_CLASS::ApplySearch() {
  CString text = m_editSearch ? m_editSearch->GetEditText() : m_strSearch;
  text.Trim();
  m_strSearch = text;
  if (m_wndList.GetSafeHwnd()) ApplyShopSearch(&m_wndList, m_strSearch);
}

// ---- preview ------------------------------------------------------------------------------------

BOOL SHOP_VIEW_CLASS::ShowPreview(const CString& url) {
  if (!m_wndBrowser.GetSafeHwnd()) return FALSE;
  CString trimmed = url;
  trimmed.Trim();
  const std::u16string address(trimmed.GetString());
  // Only web pages: a server's address of another scheme (file, script,
  // data, ...) is refused and the browser stays where it is.
  if (!StartsWithNoCase(address, u"http://") && !StartsWithNoCase(address, u"https://")) return FALSE;
  m_wndBrowser.Navigate(address.c_str());
  return TRUE;
}

int SHOP_VIEW_CLASS::OnReportRowSelChanged(CMyReportCtrl*, DWORD id, CXTPReportRow*, CXTPReportRecord* record) {
  if (id != kShopListId) return 0;
  // Without a record or an address cell the browser keeps its page. A refused address is not
  // reported either: the answer is 1 for any selection in the shop list.
  if (CXTPReportRecordItem* item = record ? record->GetItem(kCellShopUrl) : nullptr) ShowPreview(item->GetCaption());
  return 1;
}

// ---- notifications ------------------------------------------------------------------------------

BOOL SHOP_VIEW_CLASS::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  // Execute notifications of these two controls end here with result 0, even if the control has
  // another type or the project is not positive; they do not reach the base class.
  if (nm->code == CBN_XTP_EXECUTE && (id == kShopCateComboId || id == kShopSearchEditId)) {
    if (id == kShopCateComboId) {
      if (auto* combo = dynamic_cast<CXTPControlComboBox*>(NotifyingControl(nm))) {
        m_nProject = GfxXTPComboBoxGetCurValue(combo, 0);
        // A value of 0 or less is remembered in m_nProject but fetches nothing, so the rows of the
        // previous project stay listed.
        if (m_nProject > 0) FetchList(FALSE);
      }
    } else if (auto* edit = dynamic_cast<CXTPControlEdit*>(NotifyingControl(nm))) {
      m_strSearch = edit->GetEditText();
      // ApplySearch reads m_editSearch before m_strSearch. Text typed into another edit control
      // must be copied there first, or the search would run with the old text.
      if (m_editSearch && edit != m_editSearch) m_editSearch->SetEditText(m_strSearch);
      ApplySearch();
    }
    if (result) *result = 0;
    return TRUE;
  }
  // The range lets several control ids through, but OnListNotify accepts only kShopListId. A FALSE
  // from it passes the notification on to the base class.
  if (id >= kShopListId && id <= kShopBrowserId && OnListNotify(id, nm, result)) return TRUE;
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

BOOL SHOP_VIEW_CLASS::OnListNotify(UINT id, NMHDR* nm, LRESULT* result) {
  if (!nm || id != kShopListId || !m_wndList.GetSafeHwnd()) return FALSE;
  LRESULT answer = 0;
  switch (nm->code) {
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED: {
      auto* resize = reinterpret_cast<XTP_NM_REPORTCOLUMNRESIZE*>(nm);
      if (resize->pColumn) m_bColumnsChanged = TRUE;
      break;
    }
    case XTP_NM_REPORT_SELCHANGED: {
      CXTPReportSelectedRows* rows = m_wndList.GetSelectedRows();
      // With several rows selected, the first one decides the preview. A row without a record,
      // such as a group row, previews nothing, yet the answer is still 1.
      CXTPReportRow* row = rows && rows->GetCount() > 0 ? rows->GetAt(0) : nullptr;
      if (CXTPReportRecord* record = row ? row->GetRecord() : nullptr)
        OnReportRowSelChanged(&m_wndList, id, row, record);
      answer = 1;
      break;
    }
    case XTP_NM_REPORT_HEADER_RCLICK: {
      auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
      m_nClickedList = static_cast<int>(id);
      m_nClickedCol = item->pColumn ? item->pColumn->GetItemIndex() : -1;
      // Popups are picked by position, 0 for the header and 1 for the body, so their order in the
      // menu resource matters.
      if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(0) : nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      break;
    }
    case NM_RCLICK: {
      auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
      m_nClickedList = static_cast<int>(id);
      m_nClickedCol = item->pColumn ? item->pColumn->GetItemIndex() : -1;
      m_nClickedRow = item->pRow ? item->pRow->GetIndex() : -1;
      m_pClickedRecord = item->pRow ? item->pRow->GetRecord() : nullptr;
      // A click beside the rows still resets the clicked row to -1 and the record to null, so no
      // later command sees the previous click; it just opens no menu.
      if (!item->pRow) break;
      // The hook comes first, and a nonzero return from it suppresses the standard menu.
      if (!_OnReportRowRClicked(id, item->pRow, item->pItem, item->pt))
        if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(1) : nullptr)
          popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      break;
    }
    case XTP_NM_REPORT_VALUECHANGED:
    case XTP_NM_REPORT_CHECKED: {
      auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
      const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
      CXTPReportRecord* record = item->pRow ? item->pRow->GetRecord() : nullptr;
      // A check notification counts only in the kCellValid column, while a changed value counts in
      // any column. Skipped cases leave the answer at 0.
      if (!record || (nm->code == XTP_NM_REPORT_CHECKED && column != kCellValid)) break;
      m_wndList.SetRecordModified(0, item->pRow, record, 1, -1, 0);
      AppendEmptyRowAfter(record);
      answer = column >= kCellIdx && column <= kCellValid ? 1 : 0;
      break;
    }
    case XTP_NM_REPORT_REQUESTEDIT: {
      auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm);
      const int column = edit->pColumn ? edit->pColumn->GetItemIndex() : -1;
      CXTPReportRecord* record = edit->pRow ? edit->pRow->GetRecord() : nullptr;
      // bCancel is written only to refuse the edit; otherwise the value the control put there
      // stands.
      if (!_IsReportItemCellEditable(&m_wndList, id, edit->pRow, column, edit->pColumn, record, edit->pItem))
        edit->bCancel = TRUE;
      answer = 1;
      break;
    }
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
    case XTP_NM_REPORT_BEGINDRAG:
    case XTP_NM_REPORT_RECORDS_DROPPED:
      break;  // no effect
    default:
      return FALSE;
  }
  if (result) *result = answer;
  return TRUE;
}

void SHOP_VIEW_CLASS::AppendEmptyRowAfter(CXTPReportRecord* changed) {
  if (!m_wndList.GetSafeHwnd() || !(m_dwOptionFlags & kShopOptionAppendRow)) return;
  // One blank row waits at a time. Editing another row adds nothing while it waits; editing the
  // blank row itself turns it into an ordinary row, and a new blank one follows.
  if (m_pEmptyRecord && m_pEmptyRecord != changed) return;
  // The last 0 leaves the row unmodified, so an untouched blank row does not count as an edit to
  // upload. AddRecord hands the record to the list, and m_pEmptyRecord merely points to it.
  auto* fresh = new CCategoryRptCtlRecord(0, 0, u"", u"", u"", u"", u"", 0, 0);
  m_pEmptyRecord = fresh;
  m_wndList.AddRecord(fresh);
  // The hook runs before Populate, so whatever it fills into the new record is shown by the same
  // refresh.
  _OnNewDummyRecordAdded(kShopListId, changed, fresh);
  m_wndList.Populate();
}

}  // namespace orlesk
