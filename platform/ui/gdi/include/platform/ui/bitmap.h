#pragma once
// Bitmaps: 32-bit images with premultiplied alpha, loaded from files or from
// bytes (resources of a module), saved as PNG. Pixel colours are COLORREF
// (0x00BBGGRR) plus a separate alpha 0..255.
#include <cstddef>

#include "platform/base/api.h"
#include "platform/base/types.h"

// Palettes: no palette is ever made here (every bitmap is 32-bit); the handle
// type exists for interfaces that take one and ignore it.
KV_DECLARE_HANDLE(HPALETTE);

namespace platform::ui {

// PNG, BMP, JPEG or GIF (first frame), format from the content. Paths in the
// system's form ('\' separators; case-insensitive fallback on the last
// resort). Null when the file is missing or does not decode. Caller deletes.
PLATFORM_API HBITMAP LoadBitmapFile(LPCWSTR path);
PLATFORM_API HBITMAP LoadBitmapFileUtf8(const char* path);
PLATFORM_API HBITMAP LoadBitmapFromMemory(const void* bytes, size_t size);
// Writes PNG through a temporary file beside the target; FALSE on failure.
PLATFORM_API BOOL SaveBitmapPng(HBITMAP bitmap, LPCWSTR path);
PLATFORM_API BOOL SaveBitmapPngUtf8(HBITMAP bitmap, const char* path);

// A bitmap of the given size filled with `fill` at `alpha` (caller deletes).
PLATFORM_API HBITMAP CreateBitmap32(int width, int height, COLORREF fill, BYTE alpha);
// A deep copy (caller deletes); null for an invalid handle.
PLATFORM_API HBITMAP CopyBitmap(HBITMAP bitmap);
PLATFORM_API BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size);
// TRUE when some pixel is not fully opaque.
PLATFORM_API BOOL BitmapHasAlpha(HBITMAP bitmap);
// Un-premultiplied colour and alpha of one pixel; FALSE outside.
PLATFORM_API BOOL GetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF* color, BYTE* alpha);
PLATFORM_API BOOL SetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF color, BYTE alpha);

}  // namespace platform::ui
