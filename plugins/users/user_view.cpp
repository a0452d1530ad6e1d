// Gelphin's user management view (module 1): construction, start-up, profile
// values and the host's requests.
#include "user_view.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CGelphinView, CDbBaseNormalView)

CGelphinView::CGelphinView() { VEXA_RESULT_PKT_NULL2(&m_resultPkt); }
CGelphinView::~CGelphinView() { VEXA_RESULT_PKT_FREE2(&m_resultPkt); }

BOOL CGelphinView::DestroyWindow() { return CDbBaseNormalView::DestroyWindow(); }
BOOL CGelphinView::PreCreateWindow(CREATESTRUCT& cs) { return CDbBaseNormalView::PreCreateWindow(cs); }
void CGelphinView::OnInitialUpdate() { CDbBaseNormalView::OnInitialUpdate(); }
int CGelphinView::RefreshUITextByLanguageId(int) { return 0; }
int CGelphinView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  return 1;
}
int CGelphinView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CGelphinView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CGelphinView::OnReqGetZoom() { return m_nZoom; }
int CGelphinView::OnReqShowWindow(int, DWORD, void*, BYTE) { return 1; }
LRESULT CGelphinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}
int CGelphinView::OnCreate(LPCREATESTRUCT cs) { return CDbBaseNormalView::OnCreate(cs); }
void CGelphinView::OnSize(UINT type, int cx, int cy) { CDbBaseNormalView::OnSize(type, cx, cy); }
void CGelphinView::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL CGelphinView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void CGelphinView::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void CGelphinView::OnMouseMove(UINT flags, CPoint point) { CDbBaseNormalView::OnMouseMove(flags, point); }
void CGelphinView::OnLButtonUp(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonUp(flags, point); }
void CGelphinView::OnWindowPosChanged(WINDOWPOS* pos) { CDbBaseNormalView::OnWindowPosChanged(pos); }
void CGelphinView::OnDestroy() { CDbBaseNormalView::OnDestroy(); }
BOOL CGelphinView::OnCreateControl(XTP_CREATECONTROLSTRUCT*) { return FALSE; }
LRESULT CGelphinView::OnCurWndInitialized(WPARAM, LPARAM) { return 0; }
LRESULT CGelphinView::OnCurWndRunCmd(WPARAM, LPARAM) { return 0; }
LRESULT CGelphinView::OnCurWndStateChanged(WPARAM, LPARAM) { return 0; }
void CGelphinView::RecalcLayout() {}
void CGelphinView::ShowScene(int, int, DWORD, int, BOOL, CWnd*, BOOL) {}
void CGelphinView::ShowScenePanes(int, DWORD, int, DWORD, DWORD, BOOL) {}
void CGelphinView::SetToolbarTooltips(int) {}
void CGelphinView::LoadSettings() {}
void CGelphinView::SaveSettings() {}
CMyReportCtrl* CGelphinView::GetSelectedTabReport() { return nullptr; }
int CGelphinView::FetchAllFromServer(CURL*, DWORD, DWORD, int, int, int, LPCTSTR, SYSTEMTIME*, SYSTEMTIME*, int) {
  return 0;
}
void CGelphinView::LoadDeptList(CURL*) {}
int CGelphinView::LoadEmployeeList(CURL*, CMyReportCtrl*, int, int) { return 0; }
int CGelphinView::UploadEmployee(CURL*, CMyReportCtrl*, const EmployeeFields&) { return 0; }
int CGelphinView::DeleteEmployeesFromServer(int* deleted, int* failed) {
  if (deleted) *deleted = 0;
  if (failed) *failed = 0;
  return 0;
}
std::u16string CGelphinView::Keyword(LPCTSTR, LPCTSTR english, LPCTSTR, int) { return english ? english : u""; }
bool CGelphinView::SetUpList(CMyReportCtrl&, CWnd*, UINT, int, int, int, int, int, LPCTSTR) { return false; }
bool CGelphinView::BuildColumns(CMyReportCtrl&, int, int, int) { return false; }
void CGelphinView::CreateTabControl(CXTPTabControl&, UINT) {}
void CGelphinView::FillMemberCombo() {}

}  // namespace gelphin
