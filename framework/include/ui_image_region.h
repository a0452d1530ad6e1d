#pragma once
// Window regions from the pixels of a picture: the shape of the framework's
// pop-up windows (splash, confirm and wallpad windows) comes from their
// background bitmap.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/gdi.h"

// The region of the kept pixels of a bitmap, row by row as the union of the
// runs of kept pixels. Pixels are read as stored, 1, 2, 3 or 4 bytes for 8,
// 16, 24 and 32 bits (3 for other depths whose rows hold 3 bytes a pixel;
// others give null): blue, green and red bytes, then an alpha byte in 32-bit
// bitmaps (other depths, and a 32-bit bitmap whose alpha bytes are all 0, are
// opaque everywhere). Rows are stepped by the bitmap's bytes per row.
//  - useKey: a pixel is left out when red * 65536 + green * 256 + blue equals
//    `key` (no COLORREF: a COLORREF matches the colour with red and blue
//    exchanged; an 8- or 16-bit pixel gives the value of its own byte or two);
//    otherwise a pixel is left out when its alpha is 0.
//  - Without rowsReversed the first stored row is the bottom row of the region
//    (bottom-up storage), with it the top row. A bitmap of the drawing layer
//    that is no DIB section counts as stored bottom-up (as a picture's bitmap
//    made by CxImage is), so rows in normal order give it upright.
// Writes the bitmap's width and height where the pointers are not null (0 and
// 0 first). Returns a new region owned by the caller (DeleteObject, or handed
// to a window with SetWindowRgn), empty when every pixel is left out; null for
// a null or unreadable bitmap.
BRENNIC_CAPI HRGN GfxCreateRgnFromBitmap(HBITMAP bitmap, DWORD key, BOOL useKey, BOOL rowsReversed, int* width,
                                         int* height);
