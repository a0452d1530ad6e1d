#pragma once
// CXTPCommandBars::TrackPopupMenu: a popup menu tracked for a command bar's
// owner. With TPM_RETURNCMD the chosen command id comes back (0 when the menu
// was dismissed) and nothing is sent; without it the command goes to the
// owner as WM_COMMAND and the result is nonzero when one was chosen. The
// layer's popup-menu test hook (platform/ui/menu.h) answers it in tests.
#include "platform/base/api.h"
#include "platform/base/types.h"

class CMenu;
class CWnd;

class PLATFORM_API CXTPCommandBars {
 public:
  // `menu` is the popup itself (a sub-menu of a loaded menu); the owner is
  // `wndOwner`, else `wnd`. `exclude` and `bars` are not used.
  static UINT TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* wnd, LPCRECT exclude = nullptr,
                             CWnd* wndOwner = nullptr, CXTPCommandBars* bars = nullptr);
  static UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, CWnd* wnd, LPCRECT exclude = nullptr,
                             CWnd* wndOwner = nullptr, CXTPCommandBars* bars = nullptr);
};
