// The order preview window.
#include "cafe_order_dlg.h"

// Pairs with DECLARE_DYNAMIC in the class and records CSplashScreenEx as its base, so that
// run-time type checks such as IsKindOf work.
IMPLEMENT_DYNAMIC(CCafeOrderDlg, CSplashScreenEx)

CCafeOrderDlg::CCafeOrderDlg(HWND parent) : CSplashScreenEx(0, parent) {}

CCafeOrderDlg::~CCafeOrderDlg() = default;

BOOL CCafeOrderDlg::DestroyWindow() { return CSplashScreenEx::DestroyWindow(); }

LRESULT CCafeOrderDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CSplashScreenEx::WindowProc(message, wParam, lParam);
}
