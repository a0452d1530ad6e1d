// Placeholder bodies of the cash book view: the window, start-up and host requests.
#include "quordel_view.h"

namespace quordel {

IMPLEMENT_DYNCREATE(CQuordelView, CDbBaseNormalView)

CQuordelView::CQuordelView() {
  m_pMoneyReport = &m_wndMoney;
  m_pClientsReport = &m_wndClients;
  m_pCategoryReport = &m_wndCategories;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}
CQuordelView::~CQuordelView() {}
BOOL CQuordelView::DestroyWindow() { return CDbBaseNormalView::DestroyWindow(); }
BOOL CQuordelView::PreCreateWindow(CREATESTRUCT& cs) { return CDbBaseNormalView::PreCreateWindow(cs); }
int CQuordelView::OnCreate(LPCREATESTRUCT cs) { return CDbBaseNormalView::OnCreate(cs); }
void CQuordelView::OnInitialUpdate() { CDbBaseNormalView::OnInitialUpdate(); }
void CQuordelView::OnDestroy() { CDbBaseNormalView::OnDestroy(); }
void CQuordelView::OnTimer(UINT_PTR id) { CDbBaseNormalView::OnTimer(id); }
void CQuordelView::OnWindowPosChanged(WINDOWPOS* pos) { CDbBaseNormalView::OnWindowPosChanged(pos); }
LRESULT CQuordelView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}
BOOL CQuordelView::OnCommand(WPARAM wParam, LPARAM lParam) { return CDbBaseNormalView::OnCommand(wParam, lParam); }
BOOL CQuordelView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}
void CQuordelView::SetLoginRecord(login_info_s*, void*, BOOL) {}
int CQuordelView::ReservedOperation(int, int, int, int) { return 0; }
BOOL CQuordelView::OnCreateControl(LPCREATECONTROLSTRUCT) { return 0; }
LRESULT CQuordelView::OnVexaRunCmd(WPARAM, LPARAM) { return 0; }
LRESULT CQuordelView::OnVexaStateChanged(WPARAM, LPARAM) { return 0; }
void CQuordelView::RefreshAllData() {}
void CQuordelView::RefreshWithWaiting() {}
void CQuordelView::RebuildPageCombo() {}
BOOL CQuordelView::LoadColumns(CMyReportCtrl&, const char16_t*, int, int, int) { return 0; }
CString CQuordelView::Keyword(const char16_t*, const char16_t* english, const char16_t*) { return CString(english); }
void CQuordelView::RefreshToolbarTips(int) {}
void CQuordelView::RefreshMenuTexts(int) {}
BOOL CQuordelView::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }
int CQuordelView::DoThread_Proc(LPCTSTR, int, void*, callbackdef_work_progress) { return 0; }
int CQuordelView::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
int CQuordelView::RefreshUITextByLanguageId(int) { return 0; }
int CQuordelView::RefreshWindowAll() { return 0; }
int CQuordelView::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) { return 0; }
int CQuordelView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CQuordelView::OnReqSetZoom(int) { return 0; }
int CQuordelView::OnReqGetZoom() { return m_nZoom; }
int CQuordelView::OnReqShowWindow(int, DWORD, void*, BYTE) { return 0; }

}  // namespace quordel
