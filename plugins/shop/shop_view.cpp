// Placeholder bodies of the shop view; each part's source replaces its own.
#include "shop_view.h"

namespace orlesk {

IMPLEMENT_DYNCREATE(SHOP_VIEW_CLASS, CDbBaseNormalView)

SHOP_VIEW_CLASS::SHOP_VIEW_CLASS() { VEXA_RESULT_PKT_NULL2(&m_resultPkt); }
SHOP_VIEW_CLASS::~SHOP_VIEW_CLASS() {}
BOOL SHOP_VIEW_CLASS::DestroyWindow() { return CDbBaseNormalView::DestroyWindow(); }
BOOL SHOP_VIEW_CLASS::PreCreateWindow(CREATESTRUCT& cs) { return CDbBaseNormalView::PreCreateWindow(cs); }
int SHOP_VIEW_CLASS::OnCreate(LPCREATESTRUCT cs) { return CDbBaseNormalView::OnCreate(cs); }
void SHOP_VIEW_CLASS::OnInitialUpdate() { CDbBaseNormalView::OnInitialUpdate(); }
void SHOP_VIEW_CLASS::OnDestroy() { CDbBaseNormalView::OnDestroy(); }
void SHOP_VIEW_CLASS::OnTimer(UINT_PTR id) { CDbBaseNormalView::OnTimer(id); }
void SHOP_VIEW_CLASS::OnWindowPosChanged(WINDOWPOS* pos) { CDbBaseNormalView::OnWindowPosChanged(pos); }
LRESULT SHOP_VIEW_CLASS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}
BOOL SHOP_VIEW_CLASS::OnCommand(WPARAM wParam, LPARAM lParam) { return CDbBaseNormalView::OnCommand(wParam, lParam); }
BOOL SHOP_VIEW_CLASS::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}
void SHOP_VIEW_CLASS::BeginModalState() {}
void SHOP_VIEW_CLASS::EndModalState() {}
void SHOP_VIEW_CLASS::SetLoginRecord(login_info_s*, void*, BOOL) {}
int SHOP_VIEW_CLASS::ReservedOperation(int, int, int, int) { return 0; }
BOOL SHOP_VIEW_CLASS::OnCreateControl(LPCREATECONTROLSTRUCT) { return 0; }
LRESULT SHOP_VIEW_CLASS::OnVexaRunCmd(WPARAM, LPARAM) { return 0; }
LRESULT SHOP_VIEW_CLASS::OnVexaStateChanged(WPARAM, LPARAM) { return 0; }
int SHOP_VIEW_CLASS::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                      DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int SHOP_VIEW_CLASS::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                                 int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int SHOP_VIEW_CLASS::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
int SHOP_VIEW_CLASS::RefreshUITextByLanguageId(int) { return 0; }
int SHOP_VIEW_CLASS::RefreshWindowAll() { return 0; }
int SHOP_VIEW_CLASS::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) { return 0; }
int SHOP_VIEW_CLASS::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int SHOP_VIEW_CLASS::OnReqSetZoom(int) { return 0; }
int SHOP_VIEW_CLASS::OnReqGetZoom() { return m_nZoom; }
int SHOP_VIEW_CLASS::OnReqShowWindow(int, DWORD, void*, BYTE) { return 0; }
void SHOP_VIEW_CLASS::OnSize(UINT type, int cx, int cy) { CDbBaseNormalView::OnSize(type, cx, cy); }
void SHOP_VIEW_CLASS::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL SHOP_VIEW_CLASS::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void SHOP_VIEW_CLASS::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void SHOP_VIEW_CLASS::LayoutPanes() {}
void SHOP_VIEW_CLASS::OnSplitterDragged(int) {}
void SHOP_VIEW_CLASS::ToggleListPane() {}
int SHOP_VIEW_CLASS::FetchList(BOOL) { return 0; }
void SHOP_VIEW_CLASS::ApplySearch() {}
BOOL SHOP_VIEW_CLASS::ShowPreview(const CString&) { return 0; }
BOOL SHOP_VIEW_CLASS::OnListNotify(UINT, NMHDR*, LRESULT*) { return 0; }
void SHOP_VIEW_CLASS::AppendEmptyRowAfter(CXTPReportRecord*) {}
BOOL SHOP_VIEW_CLASS::LoadColumns(int, int) { return 0; }
BOOL SHOP_VIEW_CLASS::OnShopCommand(UINT) { return 0; }
void SHOP_VIEW_CLASS::OnUpdateShopCommand(UINT, CCmdUI*) {}
int SHOP_VIEW_CLASS::SaveChanges(BOOL) { return 0; }
int SHOP_VIEW_CLASS::DeleteSelected() { return 0; }
void SHOP_VIEW_CLASS::ShowSettings() {}
void SHOP_VIEW_CLASS::HideClickedColumn() {}
void SHOP_VIEW_CLASS::ShowAllHiddenColumns() {}
void SHOP_VIEW_CLASS::OnLogout() {}
CString SHOP_VIEW_CLASS::Keyword(const char16_t*, const char16_t* english, const char16_t*) { return CString(english); }
BOOL SHOP_VIEW_CLASS::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }

}  // namespace orlesk
