#pragma once
// Icons and cursors as a colour bitmap plus a mask, and DrawState.
//
// An icon (or cursor) keeps its own copy of the pixels it was made from:
// CreateIconIndirect copies the bitmaps of the ICONINFO, GetIconInfo returns
// new bitmaps the caller deletes (DeleteObject). The mask is white where the
// icon is transparent and black where it shows. A colour bitmap with alpha
// (some pixel not fully opaque) keeps that alpha inside the mask; one without
// shows opaquely wherever the mask is black. Without a colour bitmap the mask
// is twice as high: the AND half on top, the XOR half below (black, white or
// transparent pixels; the desktop's screen-inverted pixels, AND and XOR both
// white, are left transparent). An icon's hot spot is its centre; a cursor's
// is the one given. Null or destroyed handles give FALSE/NULL, never a crash.
#include "platform/base/api.h"
#include "platform/base/types.h"

struct ICONINFO {
  BOOL fIcon;  // TRUE: icon (hot spot at the centre), FALSE: cursor
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// DrawIconEx flags.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010

// Null without a mask, for a mask of no pixels or (no colour bitmap) of odd height.
PLATFORM_API HICON CreateIconIndirect(PICONINFO info);
PLATFORM_API BOOL GetIconInfo(HICON icon, PICONINFO info);
PLATFORM_API HICON CopyIcon(HICON icon);
PLATFORM_API BOOL DestroyIcon(HICON icon);
PLATFORM_API BOOL DestroyCursor(HCURSOR cursor);
// An icon from a 32-bit bitmap with alpha (a copy; transparent where alpha is 0).
PLATFORM_API HICON CreateIconFromBitmap(HBITMAP bitmap);
// Draws at (x, y) in logical units, stretched to cx x cy (0: the icon's own size,
// or 32 x 32 with DI_DEFAULTSIZE). DI_NORMAL blends the icon over what is there,
// DI_MASK alone ANDs the mask onto the target, DI_IMAGE alone copies the colour
// pixels (black where transparent). A flicker-free brush fills the cx x cy
// rectangle first. The step of animated cursors is ignored (one frame).
PLATFORM_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFreeBrush,
                             UINT flags);
PLATFORM_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- DrawState ----
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

using DRAWSTATEPROC = BOOL (*)(HDC dc, LPARAM data, WPARAM extra, int cx, int cy);

// Draws an image in a state. lData is the HICON (DST_ICON), the HBITMAP
// (DST_BITMAP), the text (DST_TEXT, DST_PREFIXTEXT; wData its length, 0 for a
// terminated text) or the value handed to `proc` (DST_COMPLEX, which draws
// into a cx x cy memory DC filled white). cx, cy of 0: the image's own size.
// DSS_NORMAL: as it is (icons blend, bitmaps are copied, text in the DC's
// text colour and font, transparently). The other states draw the image's
// shape: the pixels that show (alpha of 128 or more) and are not pure white.
// DSS_DISABLED embosses it: the shape in COLOR_3DHILIGHT one pixel right and
// down, then the shape in COLOR_3DSHADOW at (x, y). DSS_MONO fills the shape
// with `brush` (the DC's brush when null). DSS_UNION draws the image, then the
// shape's pixels with (x + y) even in COLOR_HIGHLIGHT. FALSE for a bad DC or
// image.
PLATFORM_API BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y,
                            int cx, int cy, UINT flags);
inline BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx,
                       int cy, UINT flags) {
  return DrawState(dc, brush, proc, lData, wData, x, y, cx, cy, flags);
}
