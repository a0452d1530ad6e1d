// Gelphin's attendance view (module 2): creation, layout, profile and the host's requests.
#include "attend_view.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CAttendanceManageView, CDbBaseNormalView)

CAttendanceManageView::CAttendanceManageView() {
  CAttendanceLists::m_wndClientReport = &m_wndClientReport;
  CAttendanceLists::m_wndProjectReport = &m_wndProjectReport;
  CAttendanceLists::m_wndAttendReport = &m_wndAttendReport;
  CAttendanceLists::m_wndAttendReport2 = &m_wndAttendReport2;
}
CAttendanceManageView::~CAttendanceManageView() = default;

BOOL CAttendanceManageView::PreCreateWindow(CREATESTRUCT& cs) { return CDbBaseNormalView::PreCreateWindow(cs); }
int CAttendanceManageView::OnCreate(LPCREATESTRUCT cs) { return CDbBaseNormalView::OnCreate(cs); }
void CAttendanceManageView::OnInitialUpdate() { CDbBaseNormalView::OnInitialUpdate(); }
void CAttendanceManageView::OnSize(UINT type, int cx, int cy) { CDbBaseNormalView::OnSize(type, cx, cy); }
void CAttendanceManageView::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL CAttendanceManageView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void CAttendanceManageView::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void CAttendanceManageView::OnLButtonUp(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonUp(flags, point); }
void CAttendanceManageView::OnMouseMove(UINT flags, CPoint point) { CDbBaseNormalView::OnMouseMove(flags, point); }
void CAttendanceManageView::OnDestroy() { CDbBaseNormalView::OnDestroy(); }
LRESULT CAttendanceManageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}
BOOL CAttendanceManageView::OnCreateControl(LPCREATECONTROLSTRUCT) { return FALSE; }
LRESULT CAttendanceManageView::OnCurWndInitialized(WPARAM, LPARAM) { return 0; }
LRESULT CAttendanceManageView::OnCurWndRunCmd(WPARAM, LPARAM) { return 0; }
void CAttendanceManageView::RecalcLayout() {}
void CAttendanceManageView::LoadSettings() {}
void CAttendanceManageView::SaveSettings() {}
int CAttendanceManageView::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) { return 1; }
int CAttendanceManageView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CAttendanceManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CAttendanceManageView::OnReqGetZoom() { return m_nZoom; }
int CAttendanceManageView::OnReqShowWindow(int, DWORD, void*, BYTE) { return 1; }
BOOL CAttendanceManageView::IsUserLevelEditor() const { return CDbViewBase::IsUserLevelEditor(FALSE); }

}  // namespace gelphin
