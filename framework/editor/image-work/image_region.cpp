// Regions from bitmap pixels, read straight from the bitmap's bytes.
#include "ui_image_region.h"

#include <QRect>
#include <algorithm>
#include <QRegion>
#include <vector>

#include "platform/ui/dib.h"
#include "platform/ui/gdi_qt.h"

namespace {

// Bytes per pixel of a bit count: 8 -> 1, 16 -> 2, 24 -> 3, 32 -> 4, others 3.
int BytesPerPixel(int bitCount) {
  switch (bitCount) {
    case 8: return 1;
    case 16: return 2;
    case 32: return 4;
    default: return 3;
  }
}

// The colour value red * 65536 + green * 256 + blue of a pixel, reading only
// the pixel's own bytes (an 8- or 16-bit pixel gives its byte or its two).
inline DWORD ColourValue(const BYTE* p, int bytes) {
  switch (bytes) {
    case 1: return p[0];
    case 2: return static_cast<DWORD>(p[1]) << 8 | p[0];
    default: return static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
  }
}

// Appends the runs of kept pixels of one row: with a key, pixels whose colour
// value differs from it; without, pixels whose alpha is not 0.
template <int Bytes, bool UseKey>
void ScanRow(const BYTE* row, int w, int y, DWORD key, bool hasAlpha, std::vector<QRect>& runs) {
  auto kept = [&](int x) {
    const BYTE* p = row + static_cast<size_t>(x) * Bytes;
    if constexpr (UseKey) return ColourValue(p, Bytes) != key;
    else return !hasAlpha || p[3] != 0;
  };
  int x = 0;
  while (x < w) {
    while (x < w && !kept(x)) ++x;
    const int start = x;
    while (x < w && kept(x)) ++x;
    if (x > start) runs.emplace_back(start, y, x - start, 1);
  }
}

}  // namespace

HRGN GfxCreateRgnFromBitmap(HBITMAP bitmap, DWORD key, BOOL useKey, BOOL rowsReversed, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (!bitmap) return nullptr;
  BITMAP bm{};
  if (GetObject(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return nullptr;
  if (width) *width = static_cast<int>(bm.bmWidth);
  if (height) *height = static_cast<int>(bm.bmHeight);
  const int w = static_cast<int>(bm.bmWidth), h = static_cast<int>(bm.bmHeight);
  if (!bm.bmBits || w <= 0 || h <= 0) return nullptr;
  const int bytes = BytesPerPixel(bm.bmBitsPixel);
  // A row must hold its pixels at that size (a 1- or 4-bit bitmap does not).
  if (static_cast<long long>(w) * bytes > bm.bmWidthBytes) return nullptr;
  const auto* bits = static_cast<const BYTE*>(bm.bmBits);

  // Which stored row is the first in memory: a DIB section keeps its own
  // order; the layer's other bitmaps are top row first in memory and stand
  // for bottom-up storage.
  BOOL topDown = TRUE;
  const bool dib = platform::ui::GetDibSectionInfo(bitmap, nullptr, &topDown) != FALSE;
  auto memoryRowOf = [&](int regionRow) {
    // Region row of stored row s: rowsReversed ? s : h - 1 - s.
    const int stored = rowsReversed ? regionRow : h - 1 - regionRow;
    if (dib) return stored;
    return h - 1 - stored;  // stored row s of a plain bitmap is memory row h - 1 - s
  };

  // A 32-bit bitmap that carries no alpha at all is opaque (the layer's rule for DIB sections).
  bool hasAlpha = bytes == 4;
  if (hasAlpha && !useKey) {
    hasAlpha = false;
    for (int y = 0; y < h && !hasAlpha; ++y) {
      const BYTE* row = bits + static_cast<size_t>(y) * bm.bmWidthBytes;
      for (int x = 0; x < w; ++x)
        if (row[x * 4 + 3] != 0) {
          hasAlpha = true;
          break;
        }
    }
  }

  // Rows whose runs equal those of the row above extend its rectangles, so
  // plain areas stay few rectangles (sorted in bands as QRegion takes them).
  std::vector<QRect> rects, prevRow, rowRuns;
  size_t prevStart = 0;
  for (int y = 0; y < h; ++y) {
    rowRuns.clear();
    const BYTE* row = bits + static_cast<size_t>(memoryRowOf(y)) * bm.bmWidthBytes;
    if (useKey) {
      switch (bytes) {
        case 1: ScanRow<1, true>(row, w, y, key, hasAlpha, rowRuns); break;
        case 2: ScanRow<2, true>(row, w, y, key, hasAlpha, rowRuns); break;
        case 4: ScanRow<4, true>(row, w, y, key, hasAlpha, rowRuns); break;
        default: ScanRow<3, true>(row, w, y, key, hasAlpha, rowRuns); break;
      }
    } else if (hasAlpha) {
      ScanRow<4, false>(row, w, y, key, hasAlpha, rowRuns);
    } else {
      rowRuns.emplace_back(0, y, w, 1);  // opaque everywhere
    }
    const bool same = !rowRuns.empty() && rowRuns.size() == prevRow.size() &&
                      std::equal(rowRuns.begin(), rowRuns.end(), prevRow.begin(), [](const QRect& a, const QRect& b) {
                        return a.left() == b.left() && a.width() == b.width();
                      });
    if (same) {
      for (size_t i = 0; i < rowRuns.size(); ++i) rects[prevStart + i].setBottom(y);
    } else {
      prevStart = rects.size();
      rects.insert(rects.end(), rowRuns.begin(), rowRuns.end());
    }
    prevRow.swap(rowRuns);
  }
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return platform::ui::RegionFromQRegion(region);
}
