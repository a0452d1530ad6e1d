#pragma once
// Movable memory blocks behind HGLOBAL handles, for the records that the
// desktop passes as handles (printer names and settings of the print and
// page-setup dialogs). A block is zero-filled when GMEM_ZEROINIT is given,
// locked to get its bytes, and freed by GlobalFree. A null or freed handle
// gives null / 0.
#include <cstddef>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
PLATFORM_API LPVOID GlobalLock(HGLOBAL block);
PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
PLATFORM_API size_t GlobalSize(HGLOBAL block);
// Null on success, the handle when it was not a live block.
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
