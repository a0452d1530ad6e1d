// CXTPCommandBars::TrackPopupMenu over the layer's popup menus.
#include "platform/kits/commandbars/popup_menu.h"

#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"

UINT CXTPCommandBars::TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* wnd, LPCRECT exclude, CWnd* wndOwner,
                                     CXTPCommandBars* bars) {
  return TrackPopupMenu(menu ? menu->m_hMenu : nullptr, flags, x, y, wnd, exclude, wndOwner, bars);
}

UINT CXTPCommandBars::TrackPopupMenu(HMENU menu, UINT flags, int x, int y, CWnd* wnd, LPCRECT exclude, CWnd* wndOwner,
                                     CXTPCommandBars*) {
  if (!menu || !::IsMenu(menu)) return 0;
  CWnd* owner = wndOwner ? wndOwner : wnd;
  const BOOL chosen = ::TrackPopupMenu(menu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, exclude);
  return static_cast<UINT>(chosen);
}
