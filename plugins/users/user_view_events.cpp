// The user view's list events: the notifications of the lists 3217 to 3221
// and of the toolbar's combo boxes, and the list framework's hooks (edit
// rights, new rows, duplicate login ids, in-place buttons, the selection in
// the organisation tree).
#include <algorithm>
#include <iterator>

#include "platform/base/format.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "user_view.h"
#include "user_view_texts.h"

namespace gelphin {
namespace {

int IntCell(CXTPReportRecord* record, int column) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  return rec ? static_cast<int>(rec->GetNumberValue(column)) : 0;
}

bool IsViewList(UINT id) { return id >= IDC_GELPHIN_ORG_REPORT && id <= IDC_GELPHIN_VACATION_REPORT; }

}  // namespace

BOOL CGelphinView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (nm->code == CBN_XTP_EXECUTE && id == ID_GELPHIN_MEMBER) {
    OnUserTypeSelected(nm, result);
    return TRUE;
  }
  if (nm->code == CBN_XTP_EXECUTE && id == ID_GELPHIN_SMS) {
    OnSendTestSms(nm, result);
    return TRUE;
  }
  if (!IsViewList(id)) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  LRESULT answer = 0;
  switch (nm->code) {
    case NM_RCLICK: OnReportRClick(nm, &answer); break;
    case XTP_NM_REPORT_HEADER_RCLICK: OnReportHeaderRClick(nm, &answer); break;
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED: OnReportColumnWidthChanged(nm, &answer); break;
    case XTP_NM_REPORT_SELCHANGED: answer = 1; break;
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
    case XTP_NM_REPORT_CHECKED:
    case XTP_NM_REPORT_VALUECHANGED:
    case XTP_NM_REPORT_BEGINDRAG:
    case XTP_NM_REPORT_RECORDS_DROPPED:
    case XTP_NM_REPORT_REQUESTEDIT: answer = 0; break;
    default: return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  }
  if (result) *result = answer;
  return TRUE;
}

void CGelphinView::OnReportRClick(NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  m_nRClickedCtrlID = static_cast<int>(nm->idFrom);
  if (item->pColumn) {
    m_nRClickedCol = item->pColumn->GetItemIndex();
    m_nRClickedRow = item->pRow ? item->pRow->GetIndex() : -1;
    m_pRClickedRec = item->pRow ? item->pRow->GetRecord() : nullptr;
  }
  if (result) *result = 0;
}

void CGelphinView::OnReportHeaderRClick(NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  m_nRClickedCtrlID = static_cast<int>(nm->idFrom);
  if (item->pColumn) {
    m_nRClickedCol = item->pColumn->GetItemIndex();
    m_nRClickedRow = -1;
    // The header menu: the first popup of menu 205 at the click point.
    if (m_popup_menu.GetSafeHmenu()) {
      if (CMenu* header = m_popup_menu.GetSubMenu(0))
        header->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
    }
  }
  if (result) *result = 0;
}

void CGelphinView::OnReportColumnWidthChanged(NMHDR* nm, LRESULT* result) {
  if (reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm)->pColumn) m_bColWidthChanged = 1;
  if (result) *result = 0;
}

// ---- the list framework's hooks ---------------------------------------------------------------------

int CGelphinView::_IsReportItemCellEditable(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a, CXTPReportColumn* column,
                                            CXTPReportRecord* record, CXTPReportRecordItem*) {
  const int col = column ? column->GetItemIndex() : a;
  if (id == IDC_GELPHIN_ORG_REPORT) return IsUserLevelManager() ? 1 : 0;
  if (id != IDC_GELPHIN_USER_REPORT) return IsUserLevelBranchManager() ? 1 : 0;
  // Secrets are changed only through the password dialog; the token never.
  if (col == kUserColPass || col == kUserColSessionToken) return 0;
  if (IsUserLevelBranchManager()) {
    // The access level is a manager's to give.
    if (col == kUserColAccessLevel) return IsUserLevelManager() ? 1 : 0;
    return 1;
  }
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  if (!login || !record || IntCell(record, kUserColIdx) != static_cast<int>(login->user_idx) || login->user_idx == 0)
    return 0;
  return col == kUserColTel || col == kUserColMobile || col == kUserColEmail ? 1 : 0;
}

bool CGelphinView::CanChangePasswordOf(CXTPReportRecord* record) {
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  if (IsUserLogined() && login && record) {
    if (IsUserLevelBranchManager()) return true;
    if (login->user_idx != 0 && IntCell(record, kUserColIdx) == static_cast<int>(login->user_idx)) return true;
  }
  ::MessageBox(m_hWnd, Keyword(u"access.denied", kTextAccessDenied, kTextAccessDeniedKo).c_str(), u"ERROR",
               MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return false;
}

void CGelphinView::_OnNewDummyRecordAdded(UINT id, CXTPReportRecord*, CXTPReportRecord* record) {
  if (id != IDC_GELPHIN_USER_REPORT) return;
  if (auto* rec = dynamic_cast<CMyReportRecordBase*>(record)) rec->SetCheckValue(kUserColValid, 1);
}

void CGelphinView::_OnNewItemValueAutoSearched(UINT id, CXTPReportRecord*, int column, UINT found, LPCTSTR t1,
                                               LPCTSTR t2, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) {
  if (id != IDC_GELPHIN_USER_REPORT || column != kUserColLogin || found == 0) return;
  const std::u16string text = platform::StrFormatT(Keyword(u"data.already.exist.fmt", kTextDuplicateFmt, u"").c_str(),
                                                   t1 ? t1 : u"", t2 ? t2 : u"");
  ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
}

int CGelphinView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a,
                                                   CXTPReportColumn* column, DWORD, int, CXTPReportRecord* record,
                                                   CXTPReportRecordItem*) {
  if (id != IDC_GELPHIN_USER_REPORT || !record) return 0;
  const int col = column ? column->GetItemIndex() : a;
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  const DWORD company = login ? login->com_idx : 0;
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  if (!rec) return 0;
  if (col == kUserColPass) {
    if (!CanChangePasswordOf(rec)) return 0;
    TCHAR password[kPasswordChars] = {};
    const CString loginId = rec->GetTextValue(kUserColLogin);
    if (ShowPasswordChangeDlg(company, static_cast<DWORD>(IntCell(rec, kUserColIdx)), loginId.GetString(), password,
                              nullptr) == 1) {
      password[kPasswordChars - 1] = 0;
      rec->SetTextValue(kUserColPass, password);
      std::fill(std::begin(password), std::end(password), u'\0');
      m_wndUserReport.RedrawControl();
    }
  } else if (col == kUserColName) {
    ShowUserProfile(company, static_cast<DWORD>(IntCell(rec, kUserColIdx)), 0, nullptr);
  }
  return 0;
}

int CGelphinView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                              int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

int CGelphinView::OnReportRowSelChanged(CMyReportCtrl*, DWORD id, CXTPReportRow*, CXTPReportRecord* record) {
  if (id != IDC_GELPHIN_ORG_REPORT || !record) return 0;
  m_nSelectedBranchIdx = IntCell(record, kOrgColBranch);
  m_nSelectedDivIdx = IntCell(record, kOrgColDivision);
  m_nSelectedTeamIdx = IntCell(record, kOrgColTeam);
  m_nSelectedDeptIdx = IntCell(record, kOrgColDepartment);
  const login_info_s* login = m_pLoginInfo ? m_pLoginInfo : GetLoginInfo();
  const std::u16string loginId = login ? std::u16string(LOGIN_INFO_GET_W(*login, login_id)) : std::u16string();
  if (!IsUserLogined()) {
    AddErrorLogMsg(403, kLogForbidden, loginId.c_str());
    return 0;
  }
  // A selection loads nothing: no error is logged for it.
  HideWaitingWnd();
  return 1;
}

}  // namespace gelphin
