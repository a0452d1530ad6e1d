#pragma once
// Icons, cursors and bitmaps from the resources of a module or from files.
//
// A module's icon and cursor resources are registered (platform/sys/resources.h)
// under RT_GROUP_ICON and RT_GROUP_CURSOR with the bytes of an .ico or .cur file
// (entries stored as BMP or PNG) or of a single PNG image (a cursor's hot spot
// is then its top-left pixel); bitmaps under RT_BITMAP with BMP, PNG, JPEG or
// GIF bytes. Lookups are in the module given only (a null module: the program).
// Of several entries the one of the wanted size is taken, else the smallest
// larger one, else the largest; it is stretched to the wanted size when that
// differs. Icons and cursors are destroyed by DestroyIcon/DestroyCursor,
// bitmaps by DeleteObject, unless LR_SHARED: a shared icon or cursor is made
// once per module, name and size and lives as long as the process (destroying
// it does nothing); bitmaps are never shared. The predefined icons (IDI_*) and cursors (IDC_*, shell.h) come with
// a null module and are shared. Null for a missing resource or file, for bytes
// that do not decode, or for a null name.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/icon.h"

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020  // not applied
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000  // not applied
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define IDI_APPLICATION (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32512)))
#define IDI_HAND (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32513)))
#define IDI_QUESTION (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32514)))
#define IDI_EXCLAMATION (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32515)))
#define IDI_ASTERISK (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32516)))
#define IDI_WINLOGO (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32517)))
#define IDI_SHIELD (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32518)))
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// The module's icon at SM_CXICON x SM_CYICON (32 x 32), shared; a null module
// with IDI_*: the predefined icon.
PLATFORM_API HICON LoadIcon(HINSTANCE module, LPCTSTR name);
// LoadCursor (shell.h) takes the module's RT_GROUP_CURSOR at 32 x 32, shared.

// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR by resource name, or with
// LR_LOADFROMFILE from the file `name` (the system's path form; the module is
// then ignored). cx, cy of 0: the image's own size, or with LR_DEFAULTSIZE the
// system size (32 x 32). A bitmap is a DIB section (24 bits when fully
// opaque, else 32; bottom-up rows, dib.h) with LR_CREATEDIBSECTION, else an
// ordinary bitmap; bitmaps keep their own size (cx, cy stretch them when given).
PLATFORM_API HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags);
inline HANDLE LoadImageW(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
  return LoadImage(module, name, type, cx, cy, flags);
}
// The module's RT_BITMAP resource as a bitmap (caller deletes).
PLATFORM_API HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name);

namespace platform::ui {
// The bytes of an icon file (".ico": one `side` x `side` 32-bit image) filled
// with one opaque colour: for icon resources that a module registers in code.
PLATFORM_API std::vector<BYTE> MakeSolidIconFile(COLORREF colour, int side);
}  // namespace platform::ui
