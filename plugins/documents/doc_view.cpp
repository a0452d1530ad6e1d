// The document approval view: construction, creation and the host's requests.
#include "doc_view.h"

#include "vexa_frame.h"

namespace hestral {

IMPLEMENT_DYNCREATE(CEDMDocView, CDbBaseNormalView)

CEDMDocView::CEDMDocView() { m_pDocReport = &m_rptDocs; }

CEDMDocView::~CEDMDocView() { GfxFreeDocsRptCtlRecordData(&m_docData); }

BOOL CEDMDocView::DestroyWindow() { return CDbBaseNormalView::DestroyWindow(); }
BOOL CEDMDocView::PreCreateWindow(CREATESTRUCT& cs) { return CDbBaseNormalView::PreCreateWindow(cs); }
int CEDMDocView::OnCreate(LPCREATESTRUCT cs) { return CDbBaseNormalView::OnCreate(cs); }
void CEDMDocView::OnInitialUpdate() { CDbBaseNormalView::OnInitialUpdate(); }
void CEDMDocView::OnSize(UINT type, int cx, int cy) { CDbBaseNormalView::OnSize(type, cx, cy); }
void CEDMDocView::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL CEDMDocView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void CEDMDocView::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void CEDMDocView::OnDestroy() { CDbBaseNormalView::OnDestroy(); }
LRESULT CEDMDocView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}
BOOL CEDMDocView::OnCommand(WPARAM wParam, LPARAM lParam) { return CDbBaseNormalView::OnCommand(wParam, lParam); }
BOOL CEDMDocView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}
BOOL CEDMDocView::OnCreateControl(LPCREATECONTROLSTRUCT) { return FALSE; }
void CEDMDocView::OnWindowPosChanged(WINDOWPOS*) {}
LRESULT CEDMDocView::OnVexaInitialized(WPARAM, LPARAM) { return 0; }
LRESULT CEDMDocView::OnVexaRunCmd(WPARAM, LPARAM) { return 0; }
LRESULT CEDMDocView::OnVexaStateChanged(WPARAM, LPARAM) { return 0; }
void CEDMDocView::RecalcLayout() {}
void CEDMDocView::LoadViewSettings() {}
void CEDMDocView::SaveViewSettings() {}
void CEDMDocView::SceneShow(int, int, DWORD, int, BOOL, CWnd*, BOOL) {}
void CEDMDocView::SceneShowControls(int, DWORD, int, DWORD, DWORD) {}
void CEDMDocView::OnShowLeftPanel() {}
void CEDMDocView::OnUpdateShowLeftPanel(CCmdUI*) {}
void CEDMDocView::FillDocFolders() {}
void CEDMDocView::FillPageCombo() {}
void CEDMDocView::FetchWithWaiting(int, const TCHAR*) {}
void CEDMDocView::OnSearch() {}
int CEDMDocView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                  DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CEDMDocView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD, int,
                                             CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CEDMDocView::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
int CEDMDocView::RefreshUITextByLanguageId(int) { return 0; }
void CEDMDocView::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
void CEDMDocView::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                              LPCTSTR, LPCTSTR, LPCTSTR) {}
int CEDMDocView::RefreshWindowAll() { return 0; }
int CEDMDocView::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) { return 1; }
int CEDMDocView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CEDMDocView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CEDMDocView::OnReqGetZoom() { return m_nZoom; }
int CEDMDocView::OnReqShowWindow(int, DWORD, void*, BYTE) { return 1; }
void CEDMDocView::OnBlankDocRow(CDocsRptCtlRecord*) {}
void CEDMDocView::OnPageItems(const std::vector<PageItem>&, int) {}
void CEDMDocView::OnDocTypeLoaded(const DocTypeChoice&, int) {}
std::u16string CEDMDocView::Keyword(const char16_t*, const char16_t* english, const char16_t*) { return english; }
BOOL CEDMDocView::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }

}  // namespace hestral
