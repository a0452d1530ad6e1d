#pragma once
// Device-independent bitmaps whose pixels the caller addresses directly.
//
// CreateDIBSection makes a bitmap of 24 or 32 bits per pixel (BI_RGB) and
// returns in *bits the address of its pixel bytes, laid out as on the
// desktop: rows of width * 3 (24-bit: B, G, R) or width * 4 (32-bit: B, G, R,
// A) bytes, each padded to a multiple of 4 bytes; bottom row first when
// biHeight is positive, top row first when it is negative. The bytes start at
// zero (black). The caller may write them at any time; drawing with the bitmap
// (selected into a memory DC as source or target, a pattern, an icon) sees
// what was written, and what is drawn into the bitmap through a DC is in the
// bytes when the drawing call returns. 32-bit pixels are taken as
// premultiplied alpha; a bitmap whose alpha bytes are all zero is opaque (code
// that writes only colours gets what it wrote). The bytes belong to the bitmap
// and are freed by DeleteObject.
//
// Null result (and *bits null) for a null info, a width or height of 0 or
// below -2^28 pixels, a bit count other than 24 or 32, a compression other
// than BI_RGB, or usage other than DIB_RGB_COLORS. The section handle and the
// offset of a file mapping are not supported (must be null and 0).
#include "platform/base/api.h"
#include "platform/base/types.h"

#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // > 0: bottom-up rows, < 0: top-down rows
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

PLATFORM_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                      DWORD offset);
// Drawing is finished when a call returns; kept for code that calls it before
// touching a DIB section's bytes.
PLATFORM_API BOOL GdiFlush();

namespace platform::ui {
// TRUE when the bitmap is a DIB section; fills its bit count and row order.
PLATFORM_API BOOL GetDibSectionInfo(HBITMAP bitmap, int* bitsPerPixel, BOOL* topDown);
}  // namespace platform::ui
