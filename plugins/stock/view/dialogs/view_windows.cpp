// The view's own windows.
#include "view_windows.h"

CStockPopupWnd::~CStockPopupWnd() {}
BOOL CStockPopupWnd::CreateHidden(LPCTSTR, CWnd *) { return FALSE; }
BOOL CxMsgBoxWnd::Create(CWnd *) { return FALSE; }
void CxMsgBoxWnd::SetMessage(const std::u16string &, const std::u16string &,
                             UINT) {}
BOOL CWaitConfirmDlg::Create(CWnd *, const std::u16string &) { return FALSE; }
BOOL CxWebWnd::Create(CWnd *) { return FALSE; }
CPictureCtrl::~CPictureCtrl() {}
BOOL CPictureCtrl::CreateAnimation(CWnd *, UINT, const std::u16string &) {
  return FALSE;
}
int CPictureCtrl::Step() { return -1; }
void CPictureCtrl::Start() {}
void CPictureCtrl::Stop() {}
