// The user view's commands: the command table, the command-update rule, the
// member and organisation commands, the save, the copy, the host requests and
// the WM_COPYDATA notice.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "http_client.h"
#include "member_form_dlg.h"
#include "my_report_ctrl.h"
#include "org_edit_dlg.h"
#include "platform/base/format.h"
#include "platform/base/codepage.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "user_copy_data.h"
#include "user_saves.h"
#include "user_view.h"
#include "user_view_texts.h"

namespace gelphin {
namespace {

struct CurlDeleter {
  void operator()(CURL* c) const {
    if (c) curl_easy_cleanup(c);
  }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// The library's global set-up around one command, then a connection.
class CommandConnection {
 public:
  CommandConnection() : ready_(curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK), curl_(curl_easy_init()) {}
  ~CommandConnection() {
    curl_.reset();
    if (ready_) curl_global_cleanup();
  }
  CommandConnection(const CommandConnection&) = delete;
  CommandConnection& operator=(const CommandConnection&) = delete;
  CURL* get() const { return curl_.get(); }

 private:
  bool ready_;
  CurlHandle curl_;
};

int IntCell(CXTPReportRecord* record, int column) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  return rec ? static_cast<int>(rec->GetNumberValue(column)) : 0;
}
CString TextCell(CXTPReportRecord* record, int column) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  return rec ? rec->GetTextValue(column) : CString();
}

// The first selected row's record of `list`; null without a selection.
CXTPReportRecord* FirstSelectedRecord(CMyReportCtrl& list) {
  CXTPReportSelectedRows* rows = list.GetSelectedRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i)
    if (CXTPReportRow* row = rows->GetAt(i); row && row->GetRecord()) return row->GetRecord();
  return nullptr;
}
CXTPReportRecord* FocusedRecord(CMyReportCtrl& list) {
  CXTPReportRow* row = list.GetFocusedRow();
  return row ? row->GetRecord() : nullptr;
}

}  // namespace

// ---- the command table ---------------------------------------------------------------------------

BOOL CGelphinView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_GELPHIN_DELETE_ITEMS: OnDeleteItems(); return TRUE;
    case ID_GELPHIN_REFRESH: OnRefresh(); return TRUE;
    case ID_FILE_SAVE: OnFileSave(); return TRUE;
    case ID_EDIT_COPY: OnEditCopy(); return TRUE;
    case ID_GELPHIN_ADD: OnAddMember(); return TRUE;
    case ID_GELPHIN_ADD_ORG_CHILD: OnAddOrgChild(); return TRUE;
    case ID_GELPHIN_EDIT_SELECTED: OnEditSelected(); return TRUE;
    case ID_GELPHIN_CHANGE_PASSWORD: OnChangePassword(); return TRUE;
    case ID_GELPHIN_SEND_CHAT: OnSendChat(); return TRUE;
    case ID_GELPHIN_SETTING: OnShowSettings(); return TRUE;
    case ID_GELPHIN_HIDE_COLUMN: OnHideColumn(); return TRUE;
    case ID_GELPHIN_SHOW_ALL_COLUMNS: OnShowAllColumns(); return TRUE;
    case ID_FILE_PRINT:
    case ID_GELPHIN_PRINT2:
    case ID_FILE_PRINT_DIRECT: OnFilePrint(); return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    case ID_GELPHIN_PREVIEW_ACTIVE: OnPreviewActive(); return TRUE;
    case ID_GELPHIN_PRINT_ACTIVE: OnPrintActive(); return TRUE;
    default: return CDbBaseNormalView::OnCommand(wParam, lParam);
  }
}

void CGelphinView::OnUpdateCommand(UINT id, CCmdUI* cmdUI) {
  if (!cmdUI) return;
  // Deleting and saving need an editor.
  if (id == ID_GELPHIN_DELETE_ITEMS || id == ID_FILE_SAVE) cmdUI->Enable(IsUserLevelEditor());
}

// ---- 451: delete the selected employees ---------------------------------------------------------

int CGelphinView::CountSelectedEmployees() {
  int n = 0;
  CXTPReportSelectedRows* rows = m_wndUserReport.GetSelectedRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row && row->GetRecord() && IntCell(row->GetRecord(), kUserColIdx) != 0) ++n;
  }
  return n;
}

void CGelphinView::OnDeleteItems() {
  const int n = CountSelectedEmployees();
  if (n < 1) {
    ::MessageBox(m_hWnd, Keyword(u"nothing.selected", kTextNothingSelected, kTextNothingSelectedKo).c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(u"delete.confirm.fmt", kTextDeleteConfirmFmt, kTextDeleteConfirmFmtKo).c_str(), n);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int deleted = 0, failed = 0;
  DeleteEmployeesFromServer(&deleted, &failed);
  if (deleted < 1) {
    const std::u16string text = platform::StrFormatT(
        Keyword(u"deleted.failed.fmt", kTextDeleteFailedFmt, kTextDeleteFailedFmtKo).c_str(), deleted, failed);
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  } else {
    const std::u16string text = platform::StrFormatT(
        Keyword(u"deleted.success.fmt", kTextDeletedFmt, kTextDeletedFmtKo).c_str(), deleted);
    ::MessageBox(m_hWnd, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
}

// ---- 481: refresh -------------------------------------------------------------------------------

void CGelphinView::OnRefresh() {
  const int modified = m_wndUserReport.GetModifiedCount();
  if (modified > 0) {
    const std::u16string ask = platform::StrFormatT(
        Keyword(u"refresh.confirm.fmt", kTextRefreshAsk, kTextRefreshConfirmFmtKo).c_str(), modified);
    if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  ShowWaitingWnd(Keyword(u"fetching.data", u"Fetching data", u"").c_str(),
                 Keyword(u"please.wait", u"Please wait.....", u"").c_str(), -1, 100, 0, -1);
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  FetchAllFromServer(nullptr, GetCurComIdx(), GetCurBranchIdx(), m_nUserType, 0, login ? login->user_idx : 0,
                     nullptr, nullptr, nullptr, 0);
  HideWaitingWnd();
}

// ---- 57603: save the employee list --------------------------------------------------------------

void CGelphinView::OnFileSave() {
  int added = 0, updated = 0;
  const int modified = m_wndUserReport.GetModifiedCount(&added, &updated);
  // Left: the modified rows; right: the rows to send (added and updated).
  const std::u16string ask = platform::StrFormatT(Keyword(u"save.changed", kTextSaveChangedFmt, u"").c_str(),
                                                  modified, added + updated, added, updated);
  if (AfxMessageBox(ask.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int saved = SaveModifiedEmployees(GetCurComIdx(), &added, &updated);
  // The rows sent that the service did not take are the failed ones.
  const int failed = std::max(0, added + updated - saved);
  const CString resultFormat = GelphinString(kStrSaveResult, kTextSaveResult);
  const std::u16string result = platform::StrFormatT(resultFormat.GetString(), saved, 0, added, updated, failed, 0);
  AfxMessageBox(result.c_str(), MB_OK | (saved > 0 ? MB_ICONINFORMATION : MB_ICONERROR));
}

int CGelphinView::SaveModifiedEmployees(DWORD, int* added, int* updated) {
  // The counts shown afterwards are those asked about: the rows that were to be sent.
  (void)added;
  (void)updated;
  return SaveReportToServer(IDC_GELPHIN_USER_REPORT, -1, 0, 0, 0, 0);
}

int CGelphinView::SaveReportToServer(UINT listId, int, int, int, int, int) {
  if (listId != IDC_GELPHIN_USER_REPORT) return 0;
  CommandConnection curl;
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo ? m_pLoginInfo : GetLoginInfo());
  return SaveEmployeeRows(sync, curl.get(), &m_wndUserReport, nullptr);
}

// ---- 57634: copy the employee list --------------------------------------------------------------

void CGelphinView::OnEditCopy() {
  html_table_option_s style{};
  m_wndUserReport.CopyAllRecordsTextToClipboard(u"CGelphinView", u"맑은 고딕", CString(u""), 1, 1, 1, 1, &style, 1);
}

// ---- 542: a new member --------------------------------------------------------------------------

void CGelphinView::OnAddMember() {
  login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  if (!IsUserLogined() || !login || login->level < kManagerLevel) {
    ::MessageBox(m_hWnd, Keyword(u"access.denied", kTextAccessDenied, kTextAccessDeniedKo).c_str(), u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  CUserJoinDlg dlg(this, nullptr, m_pAppSetting, login, this);
  dlg.m_nFormKind = m_wndRightTab.GetSafeHwnd() && m_wndRightTab.GetCurSel() != 0 ? 4 : 2;
  dlg.m_nMemberIdx = 0;
  dlg.m_strCompanyId = LoginCompanyId(login).c_str();
  if (dlg.DoModal() != IDOK || dlg.m_bFailed) return;

  CommandConnection curl;
  EmployeeFields f;
  f.employeeNum = dlg.m_strEmployeeNum.GetString();
  f.userLogin = dlg.m_strLoginId.GetString();
  f.userPass = dlg.m_strPassword.GetString();
  f.uname = dlg.m_strUserName.GetString();
  f.nickName = dlg.m_strNickName.GetString();
  f.tel = dlg.m_strTel.GetString();
  f.mobile = dlg.m_strMobile.GetString();
  f.email = dlg.m_strEmail.GetString();
  f.isValid = 1;
  const int r = UploadEmployee(curl.get(), &m_wndUserReport, f);
  if (r < 1) {
    ::MessageBox(m_hWnd, Keyword(u"join.memeber.error", kTextJoinError, kTextJoinErrorKo).c_str(), u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  ::MessageBox(m_hWnd, Keyword(u"join.memeber.success", kTextJoinSuccess, kTextJoinSuccessKo).c_str(),
               u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  FetchAllFromServer(curl.get(), GetCurComIdx(), GetCurBranchIdx(), m_nUserType, m_nListKind, login->user_idx,
                     nullptr, nullptr, nullptr, 0);
}

// ---- 543: a child node in the organisation tree -------------------------------------------------

// Adding and editing nodes are a manager's, as editing the tree's cells is;
// anyone else gets the access box and no dialog.
bool CGelphinView::CanChangeOrgNodes() {
  if (IsUserLogined() && IsUserLevelManager()) return true;
  ::MessageBox(m_hWnd, Keyword(u"access.denied", kTextAccessDenied, kTextAccessDeniedKo).c_str(), u"ERROR",
               MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return false;
}

void CGelphinView::OnAddOrgChild() {
  CXTPReportRecord* record = FocusedRecord(m_wndOrgReport);
  if (!record) return;
  const int depth = IntCell(record, kOrgColDepth);
  if (depth < 1 || depth > 4) return;
  if (!CanChangeOrgNodes()) return;
  COrganizationEditDlg dlg(this, this);
  dlg.m_bEdit = 0;
  if (dlg.DoModal() != IDOK) return;

  CommandConnection curl;
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  auto node = std::make_unique<CComOrgRptCtlRecord>(
      0, login ? static_cast<int>(login->com_idx) : 0, m_nSelectedBranchIdx, m_nSelectedDivIdx, m_nSelectedTeamIdx,
      m_nSelectedDeptIdx, kOrgKindOther, 1, 1, dlg.m_strName.GetString(), dlg.m_strTel.GetString(), 0,
      dlg.m_strManager.GetString(), 1);
  const int r = AddOrgNodeToServer(curl.get(), &m_wndOrgReport, 1, 1, 0, node.get(), 1, GetCurComIdx(),
                                   GetCurBranchIdx(), 0, 0);
  if (r < 1) {
    AfxMessageBox(Keyword(u"add.new.organization.error", kTextAddChildError, u"").c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  AfxMessageBox(Keyword(u"add.new.organization", kTextAddChildDone, u"").c_str(), MB_OK | MB_ICONINFORMATION);
  LoadDeptList(curl.get());
}

int CGelphinView::AddOrgNodeToServer(CURL* curl, CMyReportCtrl*, int, int, int, CComOrgRptCtlRecord* record, int,
                                     DWORD, DWORD, int, int) {
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo ? m_pLoginInfo : GetLoginInfo());
  return AddOrgNode(sync, curl, record) > 0 ? 1 : 0;
}

// ---- 578: edit the selected node or the selected member's password -----------------------------

void CGelphinView::OnEditSelected() {
  if (m_nRClickedCtrlID == IDC_GELPHIN_ORG_REPORT)
    OnEditOrgNode();
  else
    OnChangeSelectedPassword();
}

void CGelphinView::OnEditOrgNode() {
  CXTPReportRecord* record = FocusedRecord(m_wndOrgReport);
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  if (!rec) return;
  const int depth = IntCell(rec, kOrgColDepth);
  if (depth == 1) {
    login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
    CUserJoinDlg dlg(this, nullptr, m_pAppSetting, login, this);
    dlg.m_nFormKind = 1;
    dlg.m_nMemberIdx = login ? static_cast<int>(login->user_idx) : 0;
    dlg.DoModal();
    return;
  }
  if (depth < 2 || depth > 5) return;
  if (!CanChangeOrgNodes()) return;
  COrganizationEditDlg dlg(this, this);
  dlg.m_bEdit = 1;
  dlg.m_strName = rec->GetTextValue(kOrgColTitle);
  dlg.m_strTel = rec->GetTextValue(kOrgColTel);
  dlg.m_strManager = rec->GetTextValue(kOrgColManagerName);
  if (dlg.DoModal() != IDOK) return;
  // The edited texts go to the row, which is then marked modified.
  rec->SetTextValue(kOrgColTitle, dlg.m_strName);
  rec->SetTextValue(kOrgColTel, dlg.m_strTel);
  rec->SetTextValue(kOrgColManagerName, dlg.m_strManager);
  m_wndOrgReport.SetModified(rec, 1, 0, 0, 1, 0, 0, nullptr);
}

// The password dialog for the row; on its answer 1 the row's password cell takes the new one.
static void ChangeRowPassword(CGelphinView* view, CMyReportCtrl& list, CXTPReportRecord* record) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  if (!rec || !view->CanChangePasswordOf(rec)) return;
  const login_info_s* login = view->m_pLoginInfo ? view->m_pLoginInfo : view->GetLoginInfo();
  TCHAR password[kPasswordChars] = {};
  const CString loginId = rec->GetTextValue(kUserColLogin);
  if (view->ShowPasswordChangeDlg(login ? login->com_idx : 0, static_cast<DWORD>(IntCell(rec, kUserColIdx)),
                                  loginId.GetString(), password, nullptr) != 1)
    return;
  password[kPasswordChars - 1] = 0;
  rec->SetTextValue(kUserColPass, password);
  std::fill(std::begin(password), std::end(password), u'\0');
  list.RedrawControl();
}

void CGelphinView::OnChangeSelectedPassword() {
  CXTPReportRecord* record = FirstSelectedRecord(m_wndUserReport);
  if (!record || IntCell(record, kUserColIdx) == 0) return;
  ChangeRowPassword(this, m_wndUserReport, record);
}

void CGelphinView::OnChangePassword() {
  CXTPReportRecord* record = FirstSelectedRecord(m_wndUserReport);
  if (!record || TextCell(record, kUserColLogin).IsEmpty()) return;
  ChangeRowPassword(this, m_wndUserReport, record);
}

// ---- 293, 572, 895, 958: the host's services ------------------------------------------------------

void CGelphinView::OnSendChat() {
  CXTPReportRecord* record = FocusedRecord(m_wndUserReport);
  if (!record) return;
  const CString name = TextCell(record, kUserColName);
  SendChatMsg(m_pLoginInfo ? m_pLoginInfo : GetLoginInfo(), static_cast<DWORD>(IntCell(record, kUserColCo)),
              static_cast<DWORD>(IntCell(record, kUserColIdx)), name.GetString(), nullptr, nullptr);
}

void CGelphinView::OnShowSettings() {
  BYTE record[kSettingsRecordBytes] = {};
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  const DWORD user = login ? login->user_idx : 0;
  std::memcpy(record, &user, sizeof user);
  record[kSettingsKindOffset] = 2;
  static constexpr char16_t kModuleKey[] = u"gelphin";
  std::memcpy(record + kSettingsKindOffset + 1, kModuleKey, sizeof kModuleKey);
  ShowConfigDlgOfMain(record, kSettingsRecordBytes, this, kSettingsPage);
}

void CGelphinView::OnSendTestSms(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  // The recipient is configuration: Settings\GELPHIN "TestSmsName" and "TestSmsTel".
  const std::u16string name = platform::AppProfile().GetProfileString(GELPHIN_PROFILE_SECTION, u"TestSmsName", u"");
  const std::u16string tel = platform::AppProfile().GetProfileString(GELPHIN_PROFILE_SECTION, u"TestSmsTel", u"");
  const std::string message = platform::WideToUtf8(kTextTestSms);
  SendSMS(login ? login->com_idx : 0, 0, name.c_str(), tel.c_str(), message.c_str(), nullptr);
}

void CGelphinView::OnUserTypeSelected(NMHDR* nm, LRESULT* result) {
  if (result) *result = 0;
  auto* note = reinterpret_cast<NMXTPCONTROL*>(nm);
  auto* combo = note ? dynamic_cast<CXTPControlComboBox*>(note->pControl) : nullptr;
  if (!combo || combo->GetCurSel() < 0) return;
  m_nUserType = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

// ---- 592, 679: columns ---------------------------------------------------------------------------

void CGelphinView::OnHideColumn() {
  CMyReportCtrl* list = m_nRClickedCtrlID == IDC_GELPHIN_ORG_REPORT    ? &m_wndOrgReport
                        : m_nRClickedCtrlID == IDC_GELPHIN_USER_REPORT ? &m_wndUserReport
                                                                       : nullptr;
  if (!list || m_nRClickedCol < 0) return;
  if (CXTPReportColumn* column = list->GetColumns()->Find(m_nRClickedCol)) column->SetVisible(FALSE);
}

void CGelphinView::OnShowAllColumns() {
  CMyReportCtrl* list = m_nRClickedCtrlID == IDC_GELPHIN_ORG_REPORT    ? &m_wndOrgReport
                        : m_nRClickedCtrlID == IDC_GELPHIN_USER_REPORT ? &m_wndUserReport
                                                                       : nullptr;
  if (!list) return;
  CXTPReportColumns* columns = list->GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (CXTPReportColumn* column = columns->GetAt(i); column && !column->IsVisible()) column->SetVisible(TRUE);
}

// ---- WM_COPYDATA ----------------------------------------------------------------------------------

BOOL CGelphinView::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  const std::u16string text = ReadCopyDataNotice(data);
  if (!text.empty()) AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
  return TRUE;
}

}  // namespace gelphin
