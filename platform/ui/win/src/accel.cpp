// Keyboard accelerators: registered tables by number and tables made by
// code, matched against key-down and character messages.
#include "platform/ui/accel.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/ui/window.h"

namespace {

struct AccelTable {
  std::vector<ACCEL> entries;
};

std::mutex& TablesLock() {
  static std::mutex m;
  return m;
}
// Registered tables by number; a registered table's handle stays valid for
// the process (a replaced table keeps its handle with the new entries).
std::map<UINT, std::unique_ptr<AccelTable>>& Registered() {
  static std::map<UINT, std::unique_ptr<AccelTable>> t;
  return t;
}
// Tables made by CreateAcceleratorTable.
std::set<AccelTable*>& Created() {
  static std::set<AccelTable*> t;
  return t;
}

// The table behind a handle (registered or made), null for an unknown one.
// The caller holds the lock.
AccelTable* Find(HACCEL handle) {
  auto* table = reinterpret_cast<AccelTable*>(handle);
  if (!table) return nullptr;
  if (Created().count(table)) return table;
  for (auto& item : Registered())
    if (item.second.get() == table) return table;
  return nullptr;
}

bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

WORD UpperKey(WORD key) { return (key >= 'a' && key <= 'z') ? static_cast<WORD>(key - 'a' + 'A') : key; }

}  // namespace

void platform::ui::RegisterAcceleratorTable(UINT id, const ACCEL* entries, int count) {
  std::lock_guard<std::mutex> hold(TablesLock());
  auto& tables = Registered();
  if (!entries || count < 1) {
    // The handle of a removed table stays valid, with no entries.
    auto it = tables.find(id);
    if (it != tables.end()) it->second->entries.clear();
    return;
  }
  auto& table = tables[id];
  if (!table) table = std::make_unique<AccelTable>();
  table->entries.assign(entries, entries + count);
}

void platform::ui::UnregisterAcceleratorTable(UINT id) { RegisterAcceleratorTable(id, nullptr, 0); }

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count < 1) return nullptr;
  auto* table = new AccelTable;
  table->entries.assign(entries, entries + count);
  std::lock_guard<std::mutex> hold(TablesLock());
  Created().insert(table);
  return reinterpret_cast<HACCEL>(table);
}

HACCEL LoadAccelerators(HINSTANCE /*instance*/, UINT id) {
  std::lock_guard<std::mutex> hold(TablesLock());
  auto it = Registered().find(id);
  if (it == Registered().end() || it->second->entries.empty()) return nullptr;
  return reinterpret_cast<HACCEL>(it->second.get());
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
  std::lock_guard<std::mutex> hold(TablesLock());
  auto* table = reinterpret_cast<AccelTable*>(handle);
  // Registered tables belong to the process.
  if (!table || !Created().erase(table)) return FALSE;
  delete table;
  return TRUE;
}

int CopyAcceleratorTable(HACCEL handle, ACCEL* entries, int count) {
  std::lock_guard<std::mutex> hold(TablesLock());
  AccelTable* table = Find(handle);
  if (!table) return 0;
  if (entries)
    for (int i = 0; i < count && i < static_cast<int>(table->entries.size()); ++i) entries[i] = table->entries[i];
  return static_cast<int>(table->entries.size());
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, LPMSG msg) {
  if (!hwnd || !handle || !msg) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  const BYTE held = static_cast<BYTE>((Held(VK_CONTROL) ? FCONTROL : 0) | (Held(VK_SHIFT) ? FSHIFT : 0) |
                                      (Held(VK_MENU) || msg->message == WM_SYSKEYDOWN ? FALT : 0));
  WORD command = 0;
  bool found = false;
  {
    std::lock_guard<std::mutex> hold(TablesLock());
    AccelTable* table = Find(handle);
    if (!table) return 0;
    const WORD key = static_cast<WORD>(msg->wParam);
    for (const ACCEL& entry : table->entries) {
      const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
      if (virtualKey != keyDown) continue;
      if (virtualKey) {
        if (UpperKey(entry.key) != UpperKey(key)) continue;
        if ((entry.fVirt & (FCONTROL | FSHIFT | FALT)) != held) continue;
      } else if (entry.key != key) {
        continue;
      }
      command = entry.cmd;
      found = true;
      break;
    }
  }
  if (!found) return 0;
  // Sent outside the lock: the command may load or match tables itself.
  ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}
