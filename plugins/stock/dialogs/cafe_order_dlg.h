#pragma once
// CCafeOrderDlg: the small pop-up window in which the stock view shows an
// order preview: the framework's splash window under its own class name
// ("STOCK_ORDER_PREVIEW_WND"), with no behaviour of its own. The view embeds
// one instance, creates its window, shows and hides it and destroys it with
// itself.
#include "splash_screen_ex.h"

#define STOCK_ORDER_PREVIEW_CLASS u"STOCK_ORDER_PREVIEW_WND"
// The style value the view creates the window with.
#define STOCK_ORDER_PREVIEW_STYLE 8

class CCafeOrderDlg : public CSplashScreenEx {
  DECLARE_DYNAMIC(CCafeOrderDlg)

 public:
  // The splash window base with `parent` (may be null); the object is not
  // deleted with its window (the view owns it).
  explicit CCafeOrderDlg(HWND parent = nullptr);
  ~CCafeOrderDlg() override;
  BOOL DestroyWindow() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
