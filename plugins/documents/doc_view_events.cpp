// The document approval view: the folder tree, the page combo, the list's
// fetch triggers (first show, search, keyword, page, category, folder) and
// the report notifications.
#include "doc_view.h"

#include "doc_approve_dlg.h"
#include "doc_input_dlg.h"
#include "platform/kits/report/report_control.h"
#include "toolbar_helpers.h"
#include "vexa_frame.h"

namespace hestral {

namespace {

// The search's waiting texts (the host's keywords are not asked here).
constexpr char16_t kWaitTitle[] = u"Fetching data.";
constexpr char16_t kWaitText[] = u"Please wait.....";

CXTPControlComboBox* NotifyingCombo(NMHDR* nm) {
  auto* note = reinterpret_cast<NMXTPCONTROL*>(nm);
  return note ? dynamic_cast<CXTPControlComboBox*>(note->pControl) : nullptr;
}

CXTPControlEdit* NotifyingEdit(NMHDR* nm) {
  auto* note = reinterpret_cast<NMXTPCONTROL*>(nm);
  return note ? dynamic_cast<CXTPControlEdit*>(note->pControl) : nullptr;
}

}  // namespace

void CEDMDocView::FillDocFolders() {
  const uint32_t company = m_pLogin ? m_pLogin->com_idx : 0;
  hestral::FillDocFolders(&m_rptFolders, company,
                          [this](const char16_t* key, const char16_t* english, const char16_t* korean) {
                            return Keyword(key, english, korean);
                          });
}

void CEDMDocView::FillPageCombo() {
  OnPageItems(MakePageItems(m_nTotalCount, m_nPageSize), m_nPage);
}

void CEDMDocView::OnPageItems(const std::vector<PageItem>& items, int currentPage) {
  if (!m_cbPage) return;
  m_cbPage->ResetContent();
  for (const PageItem& item : items) {
    const int at = m_cbPage->AddString(item.text.c_str());
    m_cbPage->SetItemData(at, static_cast<DWORD_PTR>(item.page));
    if (item.page == currentPage) m_cbPage->SetCurSel(at);
  }
}

void CEDMDocView::OnDocTypeLoaded(const DocTypeChoice& type, int preselect) {
  if (m_cbDocType) GfxXTPComboBoxAddTextValue(m_cbDocType, type.name.c_str(), type.index, -1);
  if (m_pDocInputDlg && m_pDocInputDlg->m_cbDocType)
    GfxXTPComboBoxAddTextValue(m_pDocInputDlg->m_cbDocType, type.name.c_str(), type.index,
                               preselect == 1 ? static_cast<int>(type.index) : -1);
}

void CEDMDocView::OnBeforeFetch() {
  UpdateFilterDateValues();
  m_pStart = m_pFilterStart;
  m_pEnd = m_pFilterEnd;
}

void CEDMDocView::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bFirstShown) {
    m_bFirstShown = TRUE;
    FetchDocsAndMoney(kFetchFirstShow, nullptr);
  }
  CDbBaseNormalView::OnWindowPosChanged(pos);
}

void CEDMDocView::RunSearch(const CString& keyword) {
  m_strKeyword = keyword;
  m_nPage = 1;
  ShowWaitingWnd(kWaitTitle, kWaitText, -1, 100, 0, -1);
  FetchDocsAndMoney(kFetchDocs, m_strKeyword.IsEmpty() ? nullptr : m_strKeyword.GetString());
  HideWaitingWnd();
}

void CEDMDocView::OnSearch() { RunSearch(m_editKeyword ? m_editKeyword->GetEditText() : CString()); }

BOOL CEDMDocView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kDocCmdShowLeftPanel: OnShowLeftPanel(); return TRUE;
    case kDocCmdSearch: OnSearch(); return TRUE;
    case kDocCmdEmpty: return TRUE;
    default:
      if (OnDocCommand(LOWORD(wParam))) return TRUE;
      return CDbBaseNormalView::OnCommand(wParam, lParam);
  }
}

BOOL CEDMDocView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (nm->code == CBN_XTP_EXECUTE) {
    switch (id) {
      case kDocKeywordEditId:
        if (CXTPControlEdit* edit = NotifyingEdit(nm)) RunSearch(edit->GetEditText());
        if (result) *result = 0;
        return TRUE;
      case kDocPageComboId:
        if (CXTPControlComboBox* combo = NotifyingCombo(nm)) {
          m_nPage = combo->GetCurSel() + 1;
          ShowWaitingWnd(kWaitTitle, kWaitText, -1, 100, 0, -1);
          FetchDocsAndMoney(kFetchDocs, m_strKeyword.IsEmpty() ? nullptr : m_strKeyword.GetString());
          HideWaitingWnd();
        }
        if (result) *result = 0;
        return TRUE;
      case kDocCateComboId:
        if (CXTPControlComboBox* combo = NotifyingCombo(nm)) {
          const int sel = combo->GetCurSel();
          m_nDocCategory = sel >= 0 ? static_cast<int>(combo->GetItemData(sel)) : 0;
          if (m_nDocCategory > 0) FetchDocsAndMoney(kFetchDocs, nullptr);
        }
        if (result) *result = 0;
        return TRUE;
      default: break;
    }
  }
  // The reports' clicks, buttons, edits, checks and width changes (doc_view_commands.cpp).
  if ((id == kDocFolderReportId || id == kDocListReportId) && OnReportNotify(id, nm, result)) return TRUE;
  if ((id == kDocFolderReportId || id == kDocListReportId) && nm->code == XTP_NM_REPORT_SELCHANGED) {
    CMyReportCtrl& report = id == kDocFolderReportId ? m_rptFolders : m_rptDocs;
    CXTPReportSelectedRows* rows = report.GetSelectedRows();
    CXTPReportRow* row = rows && rows->GetCount() > 0 ? rows->GetAt(0) : nullptr;
    OnReportRowSelChanged(&report, id, row, row ? row->GetRecord() : nullptr);
    if (result) *result = 1;
    return TRUE;
  }
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

int CEDMDocView::OnReportRowSelChanged(CMyReportCtrl*, DWORD id, CXTPReportRow*, CXTPReportRecord* record) {
  if (id != kDocFolderReportId) return 0;
  int type = 0, flag = 0;
  if (!FolderFilterOf(record, &type, &flag)) return 1;
  m_nFolderFlag = flag;  // "grp"
  m_nFolderType = type;  // "ct0"
  if (flag <= 0) {
    m_rptDocs.ResetContent(FALSE);
    m_pTrailingDocRecord = nullptr;
    m_pCurDoc = nullptr;
    if (m_rptDocs.GetSafeHwnd()) m_rptDocs.Populate();
    return 1;
  }
  ShowWaitingWnd(kWaitTitle, kWaitText, -1, 100, 0, -1);
  for (int& t : m_nTotals) t = 0;
  FetchDocsAndMoney(kFetchDocs, nullptr);
  HideWaitingWnd();
  return 1;
}

int CEDMDocView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD, int,
                                             CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

void CEDMDocView::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                              LPCTSTR, LPCTSTR, LPCTSTR) {}

}  // namespace hestral
