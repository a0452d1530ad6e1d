// The attendance view's commands: delete, save and refresh with their
// prompts, the copy and export of the lists as HTML, new rows, the depth
// switch, and the toolbar's update pass for them.
#include <iterator>

#include "attend_edits.h"
#include "attend_view.h"
#include "attend_view_texts.h"
#include "html_print.h"
#include "html_table_option.h"
#include "login_info.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "str_clipboard.h"

namespace gelphin {
namespace {

const platform::StringResource kAttendStrings[] = {
    {kAttendStrDeleteAsk, kAttendTextDeleteAsk},
    {kAttendStrNoSelection, kAttendTextNoSelection},
};
const platform::StringTableRegistration kAttendStringTable(kAttendStrings, std::size(kAttendStrings));

// The table style of the copied and exported lists.
html_table_option_s TableStyle() {
  html_table_option_s style{};
  style.clrTitleText = RGB(0, 0, 0);
  style.clrTitleBack = RGB(255, 255, 255);
  style.clrHeaderText = RGB(0, 0, 0);
  style.clrHeaderBack = RGB(0xE8, 0xEE, 0xF4);
  style.nTitleHeight = 32;
  style.nTitleFontSize = 14;
  style.nHeaderHeight = 22;
  style.nHeaderFontSize = 9;
  style.bHeaderBold = 1;
  style.bTitleBold = 1;
  return style;
}

UINT ResultIcon(int result) { return result > 0 ? MB_ICONINFORMATION : MB_ICONERROR; }

}  // namespace

CString AttendanceSheetHtml(CAttendanceManageView& view) {
  // The record's texts may sit at odd offsets: copied as bytes.
  login_info_s* login = view.CAttendanceLists::m_pLoginInfo;
  std::u16string font = login ? LOGIN_INFO_GET_W(*login, favor_font) : std::u16string(kAttendExportFont);
  if (font.empty()) {
    font = kAttendExportFont;
    LOGIN_INFO_SET_W(*login, favor_font, font);
  }
  CString html;
  html_table_option_s style = TableStyle();
  view.m_wndAttendReport.GetAllRecordsText(kAttendExportTitle, font.c_str(), CString(), html, 4, 1, 1, 1, &style, 1,
                                           -1, -1, -1, -1, 0, 0, 0);
  return html;
}

BOOL CAttendanceManageView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kAttendCmdDelete: OnDeleteItems(); return TRUE;
    case kAttendCmdSave: OnFileSave(); return TRUE;
    case kAttendCmdRefresh: OnRefresh(); return TRUE;
    case kAttendCmdCopy: OnEditCopy(); return TRUE;
    case kAttendCmdExportPdf: OnExportPdf(); return TRUE;
    case kAttendCmdAddClient: OnAddClient(); return TRUE;
    case kAttendCmdAddAttend: OnAddAttend(); return TRUE;
    case kAttendCmdAddAttendToParent: OnAddAttendToParent(); return TRUE;
    case kAttendCmdShowOnlyDepth1: OnShowOnlyDepth1(); return TRUE;
    case kAttendCmdNone1:
    case kAttendCmdNone2: return TRUE;
    default: return CDbBaseNormalView::OnCommand(wParam, lParam);
  }
}

BOOL CAttendanceManageView::OnUpdateCommand(CCmdUI* cmd) {
  if (!cmd) return FALSE;
  switch (cmd->m_nID) {
    case kAttendCmdDelete:
    case kAttendCmdSave: OnUpdateEditorOnly(cmd); return TRUE;
    case kAttendCmdShowOnlyDepth1: OnUpdateShowOnlyDepth1(cmd); return TRUE;
    case kAttendCmdRefresh:
    case kAttendCmdCopy:
    case kAttendCmdExportPdf:
    case kAttendCmdAddClient:
    case kAttendCmdAddAttend:
    case kAttendCmdAddAttendToParent:
    case kAttendCmdNone1:
    case kAttendCmdNone2: cmd->Enable(TRUE); return TRUE;
    default: return FALSE;
  }
}

void CAttendanceManageView::OnUpdateEditorOnly(CCmdUI* cmd) { cmd->Enable(IsUserLevelEditor()); }

void CAttendanceManageView::OnUpdateShowOnlyDepth1(CCmdUI* cmd) {
  cmd->Enable(TRUE);
  cmd->SetCheck(m_bShowOnlyDepth1 ? 1 : 0);
}

// The prompt names the rows the delete will send: the saved money rows
// selected in the attendance list (an attendance row is never sent).
void CAttendanceManageView::OnDeleteItems() {
  const int count = CountInOutItemsToDelete();
  if (count <= 0) {
    AfxMessageBox(GelphinString(kAttendStrNoSelection, kAttendTextNoSelection), MB_OK | MB_ICONERROR);
    return;
  }
  CString ask;
  ask.Format(GelphinString(kAttendStrDeleteAsk, kAttendTextDeleteAsk).GetString(), count);
  if (AfxMessageBox(ask, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int deleted = 0, failed = 0;
  const int result = DeleteInOutItemsFromServer(&deleted, &failed);
  CString done;
  done.Format(GelphinString(kStrSaveResult, kTextSaveResult).GetString(), result, deleted, 0, 0, failed, 0);
  AfxMessageBox(done, MB_OK | ResultIcon(result));
}

void CAttendanceManageView::OnFileSave() {
  int added = 0, updated = 0;
  const int left = m_wndClientReport.GetModifiedCount(&added, &updated);
  const int left2 = m_wndProjectReport.GetModifiedCount(&added, &updated);
  const int right = m_wndAttendReport.GetModifiedCount(&added, &updated);
  if (left + left2 + right <= 0) {
    AfxMessageBox(kAttendTextNothingChanged, MB_OK | MB_ICONERROR);
    return;
  }
  CString ask;
  ask.Format(kAttendTextSaveAsk, left, left2, right, added, updated);
  if (AfxMessageBox(ask, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int result = SaveModifiedItems(GetCurComIdx());
  CString done;
  done.Format(GelphinString(kStrSaveResult, kTextSaveResult).GetString(), result, 0, added, updated, 0, 0);
  AfxMessageBox(done, MB_OK | ResultIcon(result));
}

// The refresh reloads all three lists, so the prompt counts the edited rows
// of each of them: none is discarded without asking.
void CAttendanceManageView::OnRefresh() {
  const int modified = m_wndClientReport.GetModifiedCount() + m_wndProjectReport.GetModifiedCount() +
                       m_wndAttendReport.GetModifiedCount();
  if (modified > 0) {
    CString ask;
    ask.Format(kTextRefreshAsk, modified);
    if (AfxMessageBox(ask, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  ShowWaitingWnd(kAttendTextWaitTitle, kAttendTextWaitText, -1, 100, 0, -1);
  login_info_s* login = CAttendanceLists::m_pLoginInfo;
  FetchAllFromServer(GetCurComIdx(), GetCurBranchIdx(), m_nCurClientIdx, login ? login->user_idx : 0, 0, &m_stFrom,
                     &m_stTo, 1);
  HideWaitingWnd();
}

void CAttendanceManageView::OnEditCopy() {
  html_table_option_s style = TableStyle();
  m_wndClientReport.CopyAllRecordsTextToClipboard(kAttendCopyTitle, kAttendCopyFont, CString(), 1, 1, 1, 1, &style, 1);
}

int CAttendanceManageView::CopyAttendanceAsHtml(LPCTSTR) {
  const CString html = AttendanceSheetHtml(*this);
  if (html.IsEmpty()) return 0;
  return StrCopyHTMLToClipboard(html.GetString(), GetSafeHwnd());
}

// The chosen file is written (the sheet from column 4 as a PDF page set),
// and the sheet also goes to the clipboard as HTML; a file that cannot be
// written is said so, with the reason.
void CAttendanceManageView::OnExportPdf() {
  CFileDialog dialog(FALSE, kAttendExportDefExt, kAttendExportFileName,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER, kAttendExportFilter,
                     this);
  if (dialog.DoModal() != IDOK) return;
  const std::u16string path = dialog.GetPathName();
  CopyAttendanceAsHtml(path.c_str());
  TCHAR why[512];
  // The sheet's 31 day columns want landscape pages.
  if (!GfxHTMLTextToPdfDocumentEx(AttendanceSheetHtml(*this).GetString(), path.c_str(), 1, why,
                                  static_cast<int>(std::size(why)))) {
    CString text;
    text.Format(kAttendTextExportFailed, path.c_str(), why);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
}

void CAttendanceManageView::OnAddClient() { AddNewClientRecord(u"", u"", 0, 0, nullptr, nullptr, TRUE); }

void CAttendanceManageView::OnAddAttend() {
  CXTPReportSelectedRows* selected = m_wndClientReport.GetSelectedRows();
  CXTPReportRow* row = selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
  AddNewAttendRecord(0, row, row ? row->GetRecord() : nullptr, TRUE);
}

void CAttendanceManageView::OnAddAttendToParent() {
  CXTPReportSelectedRows* selected = m_wndClientReport.GetSelectedRows();
  CXTPReportRow* row = selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  AddNewAttendRecord(0, row, record ? record->GetParentRecord() : nullptr, TRUE);
}

void CAttendanceManageView::OnShowOnlyDepth1() {
  m_bShowOnlyDepth1 = !m_bShowOnlyDepth1;
  if (m_nCurClientIdx > 0) FetchProjectList();
}

int CAttendanceManageView::CountSelectedClients(BOOL skipUnsaved, BOOL skipOwn) {
  CXTPReportSelectedRows* selected = m_wndClientReport.GetSelectedRows();
  const login_info_s* login = CAttendanceLists::m_pLoginInfo;
  int count = 0;
  for (int i = 0; i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!record) continue;
    const auto index = static_cast<int>(record->GetNumberValue(kClientIdx));
    if (skipUnsaved && index == 0) continue;
    if (skipOwn && login && index == static_cast<int>(login->user_idx)) continue;
    ++count;
  }
  return count;
}

}  // namespace gelphin
