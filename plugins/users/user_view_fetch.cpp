// Gelphin's user management view: the organisation and employee fetches, the
// employee upload and the deletion of employees, each a call into the
// window-free server exchange (user_server.h) with the view's lists.
#include "app_run_setting.h"
#include "user_server.h"
#include "user_view.h"
#include "vexa_codes.h"

namespace gelphin {

namespace {
// The level adding a member needs (a manager); deleting employees needs it too.
constexpr BYTE kMemberAdminLevel = VEXA_USER_LEVEL_MANAGER + 1;
}  // namespace

int CGelphinView::FetchAllFromServer(CURL* curl, DWORD, DWORD, int, int, int, LPCTSTR, SYSTEMTIME*, SYSTEMTIME*,
                                     int) {
  CURL* own = nullptr;
  if (!curl) curl = own = curl_easy_init();
  m_nLevelMark = IsUserLevelBranchManager() ? 3 : 0;
  LoadDeptList(curl);
  // Employee rows go into the employee list whichever page the right tab
  // control shows (the other lists have columns of their own).
  if (m_wndUserReport.m_hWnd) LoadEmployeeList(curl, &m_wndUserReport, m_nPageNum, m_nFetchCnt);
  if (own) curl_easy_cleanup(own);
  return 0;
}

void CGelphinView::LoadDeptList(CURL* curl) {
  if (!m_wndOrgReport.m_hWnd) return;
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo);
  if (!sync.IsMemberLoggedIn() || m_bBusy) return;
  UpdateFilterDateValues();
  LoadDeptListInto(sync, curl, &m_wndOrgReport, m_pFilterStart, m_pFilterEnd, static_cast<int>(m_pLoginInfo->com_idx),
                   LoginCompanyName(m_pLoginInfo), &m_bBusy, &m_nUnorganizedCnt);
}

int CGelphinView::LoadEmployeeList(CURL* curl, CMyReportCtrl* target, int page, int count) {
  if (!target || !target->m_hWnd) return 0;
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo);
  if (!sync.IsMemberLoggedIn() || m_bBusy) return 0;
  UpdateFilterDateValues();
  return LoadEmployeeListInto(sync, curl, target, page, count, m_pFilterStart, m_pFilterEnd, &m_bBusy);
}

int CGelphinView::UploadEmployee(CURL* curl, CMyReportCtrl*, const EmployeeFields& fields) {
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo);
  return sync.UploadEmployee(curl, fields);
}

int CGelphinView::DeleteEmployeesFromServer(int* deleted, int* failed) {
  const UserServerSync sync(MakeUserServerSettings(m_pAppSetting), m_pLoginInfo);
  const bool allowed = IsUserLogined() && m_pLoginInfo && m_pLoginInfo->level >= kMemberAdminLevel;
  int d = 0, f = 0;
  sync.DeleteEmployees(&m_wndUserReport, allowed, &d, &f);
  if (deleted) *deleted = d;
  if (failed) *failed = f;
  return d;
}

}  // namespace gelphin
