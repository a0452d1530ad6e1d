#pragma once
// Regions: sets of device pixels made of rectangles. Every creating call
// returns a new handle owned by the caller (DeleteObject). Results of the
// kind-reporting calls are NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/gdi.h"

PLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateRectRgnIndirect(const RECT* rect);
// Corner ellipse of cornerWidth x cornerHeight.
PLATFORM_API HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
PLATFORM_API HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateEllipticRgnIndirect(const RECT* rect);
PLATFORM_API HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// dst = a op b (RGN_COPY: dst = a); dst must exist and may be a or b.
PLATFORM_API int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
PLATFORM_API int OffsetRgn(HRGN region, int dx, int dy);
PLATFORM_API BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
PLATFORM_API BOOL PtInRegion(HRGN region, int x, int y);
PLATFORM_API BOOL RectInRegion(HRGN region, const RECT* rect);
PLATFORM_API int GetRgnBox(HRGN region, RECT* box);
PLATFORM_API BOOL EqualRgn(HRGN a, HRGN b);

namespace platform::ui {

// The pixels of `bitmap` that are kept, as the union of runs of kept pixels
// row by row (top row first). With useKey a pixel is left out when its colour
// is `key`; without it, when its alpha is 0. Null for an invalid bitmap.
PLATFORM_API HRGN CreateRgnFromBitmap(HBITMAP bitmap, COLORREF key, BOOL useKey);
// The rectangles of a region in the order they are stored (top-down bands,
// left to right); returns the number of rectangles, writing at most `capacity`.
PLATFORM_API int GetRgnRects(HRGN region, RECT* rects, int capacity);

}  // namespace platform::ui
