// Menus: items in a tree behind HMENU, built by code or from a menu table;
// TrackPopupMenu over QMenu or the test hook.
#include <QAction>
#include <QMenu>
#include <map>
#include <set>

#include "platform/ui/menu.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

namespace {
struct MenuObj;
struct MenuItem {
  UINT flags;
  UINT id;
  std::u16string text;
  MenuObj* sub;
};
struct MenuObj {
  std::vector<MenuItem> items;
  bool popup = true;
  CMenu* wrapper = nullptr;  // made by CMenu::FromHandle, owned here
  UINT defaultId = 0xFFFFFFFFu;
};
std::set<MenuObj*> g_menus;
PopupMenuHook g_menuHook;

std::map<UINT, const MenuTemplate*>& MenuTemplates() {
  static std::map<UINT, const MenuTemplate*> t;
  return t;
}

MenuObj* Obj(HMENU m) {
  auto* o = reinterpret_cast<MenuObj*>(m);
  return g_menus.count(o) ? o : nullptr;
}
HMENU Handle(MenuObj* o) { return reinterpret_cast<HMENU>(o); }

MenuObj* NewMenu(bool popup) {
  auto* o = new MenuObj;
  o->popup = popup;
  g_menus.insert(o);
  return o;
}

void Destroy(MenuObj* o) {
  if (!o || !g_menus.erase(o)) return;
  for (auto& it : o->items) Destroy(it.sub);
  if (o->wrapper) {
    o->wrapper->m_hMenu = nullptr;
    delete o->wrapper;
  }
  delete o;
}

// The item named by position or command id (searched in submenus too).
bool Locate(MenuObj* o, UINT item, UINT flags, MenuObj** owner, size_t* index) {
  if (!o) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= o->items.size()) return false;
    *owner = o;
    *index = item;
    return true;
  }
  for (size_t i = 0; i < o->items.size(); ++i) {
    if (!o->items[i].sub && o->items[i].id == item && !(o->items[i].flags & MF_SEPARATOR)) {
      *owner = o;
      *index = i;
      return true;
    }
    if (o->items[i].sub && Locate(o->items[i].sub, item, flags, owner, index)) return true;
  }
  return false;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
  MenuItem it{flags & ~static_cast<UINT>(MF_BYPOSITION | MF_END), 0, text && !(flags & MF_SEPARATOR) ? text : u"", nullptr};
  if (flags & MF_POPUP)
    it.sub = Obj(reinterpret_cast<HMENU>(idOrPopup));
  else
    it.id = static_cast<UINT>(idOrPopup);
  return it;
}

size_t Parse(MenuObj* level, const MenuTemplate* t, size_t i) {
  while (i < t->itemCount) {
    const MenuItemTemplate& row = t->items[i++];
    if (row.flags & MF_POPUP) {
      MenuObj* sub = NewMenu(true);
      level->items.push_back(MenuItem{row.flags & ~static_cast<UINT>(MF_END), 0, row.text ? row.text : u"", sub});
      i = Parse(sub, t, i);
    } else {
      level->items.push_back(MakeItem(row.flags & ~static_cast<UINT>(MF_END), row.id, row.text));
    }
    if (row.flags & MF_END) break;
  }
  return i;
}

QString Plain(const std::u16string& text) {
  QString s = ToQ(text);
  const qsizetype tab = s.indexOf(u'\t');
  if (tab >= 0) s.truncate(tab);
  return StripMnemonic(s);
}

void Fill(QMenu* q, MenuObj* o) {
  for (const MenuItem& it : o->items) {
    if (it.flags & MF_SEPARATOR) {
      q->addSeparator();
      continue;
    }
    QString text = ToQ(it.text);
    text.replace(u'\t', QStringLiteral("\t"));
    if (it.sub) {
      QMenu* sub = q->addMenu(text);
      Fill(sub, it.sub);
      sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      continue;
    }
    QAction* a = q->addAction(text);
    a->setData(it.id);
    a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    if (it.flags & MF_CHECKED) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    if ((it.flags & MF_DEFAULT) || it.id == o->defaultId) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
    }
  }
}
}  // namespace

const MenuTemplate* platform::ui::FindMenuTemplate(UINT id) {
  auto it = MenuTemplates().find(id);
  if (it != MenuTemplates().end()) return it->second;
  HMODULE module = nullptr;
  HRSRC res = platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_MENU, &module);
  if (!res || SizeofResource(module, res) != sizeof(MenuTemplate)) return nullptr;
  return static_cast<const MenuTemplate*>(LockResource(LoadResource(module, res)));
}

namespace {
const MenuTemplate* MenuTemplateOf(HINSTANCE instance, UINT id) {
  if (!instance) return FindMenuTemplate(id);
  HRSRC res = FindResource(instance, MAKEINTRESOURCE(id), RT_MENU);
  if (!res || SizeofResource(instance, res) != sizeof(MenuTemplate)) return nullptr;
  return static_cast<const MenuTemplate*>(LockResource(LoadResource(instance, res)));
}
}  // namespace
void platform::ui::RegisterMenuTemplate(UINT id, const MenuTemplate* tmpl) { MenuTemplates()[id] = tmpl; }
void platform::ui::UnregisterMenuTemplate(UINT id) { MenuTemplates().erase(id); }
void platform::ui::SetPopupMenuTestHook(PopupMenuHook hook) { g_menuHook = std::move(hook); }

UINT platform::ui::FindMenuCommand(HMENU menu, const std::u16string& text) {
  MenuObj* o = Obj(menu);
  if (!o) return 0;
  const QString want = ToQ(text);
  for (const MenuItem& it : o->items) {
    if (it.sub) {
      if (UINT id = FindMenuCommand(Handle(it.sub), text)) return id;
    } else if (!(it.flags & MF_SEPARATOR) && Plain(it.text) == want) {
      return it.id;
    }
  }
  return 0;
}

HMENU CreateMenu() { return Handle(NewMenu(false)); }
HMENU CreatePopupMenu() { return Handle(NewMenu(true)); }

HMENU LoadMenuIndirect(const MenuTemplate* tmpl) {
  if (!tmpl) return nullptr;
  MenuObj* root = NewMenu(false);
  Parse(root, tmpl, 0);
  return Handle(root);
}

HMENU LoadMenu(HINSTANCE instance, UINT id) { return LoadMenuIndirect(MenuTemplateOf(instance, id)); }

BOOL DestroyMenu(HMENU menu) {
  MenuObj* o = Obj(menu);
  if (!o) return FALSE;
  // A submenu that is destroyed leaves its parent's item.
  for (MenuObj* m : g_menus)
    for (auto& it : m->items)
      if (it.sub == o) it.sub = nullptr;
  Destroy(o);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Obj(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
  MenuObj* o = Obj(menu);
  if (!o) return FALSE;
  o->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
  MenuObj* o = Obj(menu);
  if (!o) return FALSE;
  MenuObj* owner = o;
  size_t index = o->items.size();
  if (position != 0xFFFFFFFFu && !Locate(o, position, flags, &owner, &index)) {
    if (!(flags & MF_BYPOSITION)) return FALSE;
    index = o->items.size();
  }
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), position, flags, &owner, &index)) return FALSE;
  owner->items[index] = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), position, flags, &owner, &index)) return FALSE;
  MenuObj* sub = owner->items[index].sub;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  Destroy(sub);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), position, flags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  MenuObj* o = Obj(menu);
  return o ? static_cast<int>(o->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuObj* o = Obj(menu);
  if (!o || position < 0 || static_cast<size_t>(position) >= o->items.size()) return 0xFFFFFFFFu;
  const MenuItem& it = o->items[static_cast<size_t>(position)];
  return it.sub ? 0xFFFFFFFFu : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuObj* o = Obj(menu);
  if (!o || position < 0 || static_cast<size_t>(position) >= o->items.size()) return nullptr;
  return Handle(o->items[static_cast<size_t>(position)].sub);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), item, flags, &owner, &index)) return 0xFFFFFFFFu;
  const MenuItem& it = owner->items[index];
  UINT state = it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
  if (it.sub) state |= static_cast<UINT>(it.sub->items.size()) << 8;
  return state;
}

int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int size, UINT flags) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), item, flags, &owner, &index)) return 0;
  const std::u16string& t = owner->items[index].text;
  if (!buffer) return static_cast<int>(t.size());
  return CopyOut(t, buffer, size);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), item, check, &owner, &index)) return 0xFFFFFFFFu;
  UINT& f = owner->items[index].flags;
  const DWORD old = f & MF_CHECKED;
  f = (f & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  MenuObj* owner;
  size_t index;
  if (!Locate(Obj(menu), item, enable, &owner, &index)) return -1;
  UINT& f = owner->items[index].flags;
  const BOOL old = static_cast<BOOL>(f & (MF_GRAYED | MF_DISABLED));
  f = (f & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  MenuObj* o = Obj(menu);
  if (!o) return FALSE;
  if (byPosition) {
    if (item >= o->items.size()) return FALSE;
    o->defaultId = o->items[item].id;
  } else {
    o->defaultId = item;
  }
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
  MenuObj* o = Obj(menu);
  if (!o) return FALSE;
  EnsureApplication();
  if (owner && IsWindow(owner)) {
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    if (!(o = Obj(menu))) return FALSE;
  }
  UINT chosen = 0;
  if (g_menuHook) {
    chosen = g_menuHook(PopupMenuRequest{menu, flags, x, y, owner});
  } else {
    QMenu q;
    Fill(&q, o);
    WakeQueue();
    if (QAction* a = q.exec(QPoint(x, y))) chosen = a->data().toUInt();
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen ? TRUE : FALSE;
}

// ---- CMenu -----------------------------------------------------------------------------
CMenu::~CMenu() {
  if (MenuObj* o = Obj(m_hMenu); o && o->wrapper == this) o->wrapper = nullptr;
  if (owned_ && m_hMenu) ::DestroyMenu(m_hMenu);
}

HMENU CMenu::GetSafeHmenu() const {
  const CMenu* self = this;
  return reinterpret_cast<uintptr_t>(self) == 0 ? nullptr : m_hMenu;
}

CMenu* CMenu::FromHandle(HMENU menu) {
  MenuObj* o = Obj(menu);
  if (!o) return nullptr;
  if (!o->wrapper) {
    o->wrapper = new CMenu;
    o->wrapper->m_hMenu = menu;
  }
  return o->wrapper;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()) ? (owned_ = true, TRUE) : FALSE; }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()) ? (owned_ = true, TRUE) : FALSE; }
BOOL CMenu::LoadMenu(UINT id) { return Attach(::LoadMenu(nullptr, id)) ? (owned_ = true, TRUE) : FALSE; }
BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !Obj(menu)) return FALSE;
  m_hMenu = menu;
  owned_ = true;
  return TRUE;
}
HMENU CMenu::Detach() {
  owned_ = false;
  return std::exchange(m_hMenu, nullptr);
}
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  owned_ = false;
  return ::DestroyMenu(std::exchange(m_hMenu, nullptr));
}
std::u16string CMenu::GetMenuString(UINT item, UINT flags) const {
  const int n = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  s.resize(static_cast<size_t>(::GetMenuString(m_hMenu, item, s.data(), n + 1, flags)));
  return s;
}
