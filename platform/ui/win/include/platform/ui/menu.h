#pragma once
// Menus: popup menus built from a resource table or by code, and
// TrackPopupMenu. A test hook answers TrackPopupMenu without a user.
#include <functional>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/sys/resources.h"
#include "platform/ui/wnd.h"

#define MF_INSERT 0x0000
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_BITMAP 0x0004
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_OWNERDRAW 0x0100
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_DEFAULT 0x1000
#define MF_END 0x0080  // last item of a level in a menu table
#define MFS_GRAYED 0x0003
#define MFS_CHECKED MF_CHECKED
#define MFS_DEFAULT MF_DEFAULT

#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

namespace platform::ui {

// One row of a menu table: a nested list written flat, in order. An MF_POPUP
// row opens a level; the row with MF_END closes the level it is in.
struct MenuItemTemplate {
  UINT flags;  // MF_STRING, MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_END ...
  UINT id;     // command id (0 for popups and separators)
  LPCTSTR text;
};
struct MenuTemplate {
  const MenuItemTemplate* items;
  UINT itemCount;
};

// Menu tables are resources of type RT_MENU whose data is the MenuTemplate
// record; the search is that of FindDialogTemplate.
PLATFORM_API const MenuTemplate* FindMenuTemplate(UINT id);
PLATFORM_API void RegisterMenuTemplate(UINT id, const MenuTemplate* tmpl);
PLATFORM_API void UnregisterMenuTemplate(UINT id);

// What the test hook sees of a menu being tracked.
struct PopupMenuRequest {
  HMENU menu;
  UINT flags;
  int x, y;
  HWND owner;
};
// Returns the chosen command id, 0 for a dismissed menu. While set, no menu is shown.
using PopupMenuHook = std::function<UINT(const PopupMenuRequest&)>;
PLATFORM_API void SetPopupMenuTestHook(PopupMenuHook hook);
// The command id of the item whose text (without '&' and without the part
// after a tab) equals `text`, searched in submenus too; 0 when none.
PLATFORM_API UINT FindMenuCommand(HMENU menu, const std::u16string& text);

}  // namespace platform::ui

PLATFORM_API HMENU CreateMenu();
PLATFORM_API HMENU CreatePopupMenu();
// Builds a menu from the table registered under `id` (for resource module `instance`,
// or the current one when null).
PLATFORM_API HMENU LoadMenu(HINSTANCE instance, UINT id);
PLATFORM_API HMENU LoadMenuIndirect(const platform::ui::MenuTemplate* tmpl);
PLATFORM_API BOOL DestroyMenu(HMENU menu);
PLATFORM_API BOOL IsMenu(HMENU menu);
PLATFORM_API BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
PLATFORM_API BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
PLATFORM_API BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
PLATFORM_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a submenu
PLATFORM_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a submenu
PLATFORM_API int GetMenuItemCount(HMENU menu);
PLATFORM_API UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a popup
PLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
PLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
PLATFORM_API int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int size, UINT flags);
PLATFORM_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);  // returns the previous state
PLATFORM_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
PLATFORM_API BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// Shows the popup at screen point (x, y). With TPM_RETURNCMD returns the chosen
// id (0 for none); otherwise sends WM_COMMAND(id) to `owner` and returns TRUE
// when an item was chosen.
PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

class PLATFORM_API CMenu {
 public:
  CMenu() = default;
  ~CMenu();  // destroys the menu when this object created or loaded it
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }  // NOLINT(google-explicit-constructor)
  HMENU GetSafeHmenu() const;
  // A wrapper owned by the menu (valid until it is destroyed).
  static CMenu* FromHandle(HMENU menu);

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(UINT id);
  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr) {
    return ::AppendMenu(m_hMenu, flags, idOrPopup, text);
  }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr) {
    return ::InsertMenu(m_hMenu, position, flags, idOrPopup, text);
  }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr) {
    return ::ModifyMenu(m_hMenu, position, flags, idOrPopup, text);
  }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  std::u16string GetMenuString(UINT item, UINT flags) const;
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
  UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
  BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
  }

 private:
  bool owned_ = false;
};
