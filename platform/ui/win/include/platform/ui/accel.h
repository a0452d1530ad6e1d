#pragma once
// Keyboard accelerators: tables of (modifiers, key, command) registered by
// number, loaded by number and matched against a key-down message. A match
// sends the command to the window as WM_COMMAND with 1 in the high word (an
// accelerator), as the desktop does.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

KV_DECLARE_HANDLE(HACCEL);

// fVirt bits: `key` is a virtual-key code (VK_*, or 'A'..'Z', '0'..'9'),
// and the modifiers that must be held. An entry without FVIRTKEY matches the
// character message (WM_CHAR) of `key` instead.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

namespace platform::ui {
// Registers (or replaces) the table `id` with a copy of `count` entries; a
// null table or a count below 1 removes it.
PLATFORM_API void RegisterAcceleratorTable(UINT id, const ACCEL* entries, int count);
PLATFORM_API void UnregisterAcceleratorTable(UINT id);
}  // namespace platform::ui

// A table of its own from the entries (null for none); destroy it with
// DestroyAcceleratorTable.
PLATFORM_API HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// The registered table `id` (the instance is not used: tables are
// registered for the process); null when none is registered. The handle
// lives as long as the process and needs no destruction.
PLATFORM_API HACCEL LoadAccelerators(HINSTANCE instance, UINT id);
PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// The entries of a table (up to `count` copied into `entries` when it is
// not null); the number of entries, 0 for an unknown handle.
PLATFORM_API int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);
// Matches a key-down (WM_KEYDOWN, WM_SYSKEYDOWN) or character message
// against the table: the held modifiers (GetKeyState of VK_CONTROL,
// VK_SHIFT, VK_MENU) must equal the entry's exactly. A match sends
// WM_COMMAND (MAKEWPARAM(cmd, 1), 0) to `hwnd` and answers 1; otherwise 0
// and nothing is sent. A null window, table or message answers 0.
PLATFORM_API int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
inline int TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg) { return TranslateAccelerator(hwnd, table, msg); }
