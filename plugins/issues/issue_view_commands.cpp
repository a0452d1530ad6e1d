// The issue list view's command table, the command states, the refresh with
// its question, the copy to the clipboard, the settings request and printing
// of the project list or the issue list.
#include <cstring>
#include <string>

#include "issue_view.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"

namespace olvesk {

namespace {

constexpr char16_t kRefreshConfirmKey[] = u"refresh.confirm.fmt";
constexpr char16_t kRefreshConfirm[] =
    u"Do you want to refresh?\nModified %d items will be discarded.\n\nDo you want to refresh?";

// The host's settings dialog: a request block with the user index first,
// the flag at 105 and the module code from 106; the whole block is sent.
constexpr int kSettingsBlockBytes = 2626;
constexpr int kSettingsFlagOffset = 105;
constexpr int kSettingsKeyOffset = 106;
constexpr BYTE kSettingsFlag = 1;

}  // namespace

// ---- the command table ------------------------------------------------------------------------------

BOOL CIssueListView::OnViewCommand(UINT id) {
  switch (id) {
    case kCmdNewIssue:
      CreateRedmineIssue();
      return TRUE;
    case kCmdSave:
      if (IsUserLevelEditor(0)) OnSaveCommand();
      return TRUE;
    case kCmdDelete:
      if (IsUserLevelEditor(0)) DeleteSelectedIssues();
      return TRUE;
    case kCmdRefresh:
      RefreshWithConfirm();
      return TRUE;
    case kCmdCopy:
      CopyIssuesToClipboard();
      return TRUE;
    case kCmdWeeklyReport:
      ExportWeeklyReport();
      return TRUE;
    case kCmdHideColumn:
      HideClickedColumn();
      return TRUE;
    case kCmdShowColumns:
      ShowAllHiddenColumns();
      return TRUE;
    case kCmdSettings:
      ShowSettings();
      return TRUE;
    case kCmdNothing:
      return TRUE;
    default:
      return FALSE;
  }
}

void CIssueListView::OnUpdateViewCommand(UINT id, CCmdUI* cmd) {
  if (!cmd) return;
  if (id == kCmdSave || id == kCmdDelete) cmd->Enable(IsUserLevelEditor(0) ? TRUE : FALSE);
}

int CIssueListView::ModifiedProjectRows() { return m_wndProjects.GetSafeHwnd() ? m_wndProjects.GetModifiedCount() : 0; }

int CIssueListView::ModifiedIssueRows() { return m_wndIssues.GetSafeHwnd() ? m_wndIssues.GetModifiedCount() : 0; }

// Both lists' modified rows are discarded by the refresh, so the question
// names them all.
void CIssueListView::RefreshWithConfirm() {
  const int modified = ModifiedProjectRows() + ModifiedIssueRows();
  if (modified > 0) {
    const std::u16string ask = platform::StrFormatT(Keyword(kRefreshConfirmKey, kRefreshConfirm).GetString(), modified);
    if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  FetchRedmineProjects();
}

void CIssueListView::CopyIssuesToClipboard() {
  if (m_wndIssues.GetSafeHwnd())
    m_wndIssues.CopyAllRecordsTextToClipboard(u"CIssueListView", u"맑은 고딕", CString(), 1, 1, 1, 1, nullptr, 1);
}

void CIssueListView::ShowSettings() {
  BYTE block[kSettingsBlockBytes] = {};
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  std::memcpy(block, &user, sizeof user);
  block[kSettingsFlagOffset] = kSettingsFlag;
  std::memcpy(block + kSettingsKeyOffset, kModuleKey, sizeof kModuleKey);
  ShowConfigDlgOfMain(block, kSettingsBlockBytes, this, kSettingsPage);
}

// ---- printing ---------------------------------------------------------------------------------------

CMyReportCtrl* CIssueListView::ChoosePrintTarget() {
  m_pPrintTarget = m_nFocusList == kProjectListId ? &m_wndProjects : &m_wndIssues;
  return m_pPrintTarget;
}

BOOL CIssueListView::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  CMyReportCtrl* list = ChoosePrintTarget();
  if (info->m_pPD && list->GetSafeHwnd() && list->GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  const BOOL prepared = DoPreparePrinting(info);
  if (prepared)
    list->OnPreparePrinting(info);
  else
    m_pPrintTarget = nullptr;  // no job: nothing is printing
  return prepared;
}

void CIssueListView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseNormalView::OnPrepareDC(dc, info);
  if (dc && info && m_pPrintTarget) m_pPrintTarget->OnPrepareDC(dc, info);
}

void CIssueListView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (!m_pPrintTarget) ChoosePrintTarget();
  m_pPrintTarget->OnBeginPrinting(dc, info);
}

void CIssueListView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (m_pPrintTarget) m_pPrintTarget->OnPrint(dc, info);
}

void CIssueListView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  if (m_pPrintTarget) m_pPrintTarget->OnEndPrinting(dc, info);
  m_pPrintTarget = nullptr;
}

}  // namespace olvesk
