// Bounds of the part of an image worth keeping: by transparency, by the
// difference from a background, by a colour limit; black and white counts.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "image_optimize_internal.h"
#include "ui_image_optimize.h"

namespace {

using kv_imgopt::PixelFromTop;
using kv_imgopt::PixelLibrary;
using kv_imgopt::SameColour;

// Smallest and largest column and row of the pixels that passed.
struct Bounds {
  // The minima start at the top of the range and the maxima at -1, so the first Add replaces all
  // four, and maxX below 0 still means that no pixel passed.
  long minX = LONG_MAX, minY = LONG_MAX, maxX = -1, maxY = -1;
  void Add(long x, long y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  bool Found() const { return maxX >= 0; }
  // This is the product of the differences between the extremes: columns 2 to 5 and rows 1 to 4
  // give 3 * 3 = 9, and a single row or column gives 0. The cast comes before the multiplication
  // to keep large images from overflowing a 32-bit long.
  long long Area() const { return Found() ? static_cast<long long>(maxX - minX) * (maxY - minY) : 0; }
};

// A search area clipped to the image: x0 <= x < x1, y0 <= y < y1 (rows from the top).
struct Area {
  long x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Area Clip(const CxImage& image, long x, long y, long w, long h, bool wholeWhenSmall) {
  const long iw = static_cast<long>(image.GetWidth()), ih = static_cast<long>(image.GetHeight());
  // A size below 1 means that no area was given; the caller's flag then chooses between the whole
  // image, where x and y are ignored, and the rest from (x, y).
  if (w < 1 || h < 1) {
    if (wholeWhenSmall) return Area{0, 0, iw, ih};
    // To the image edge from (x, y).
    return Area{std::max(0L, x), std::max(0L, y), iw, ih};
  }
  // A start outside the image is cut off, not moved: x = -3 with w = 10 leaves columns 0 to 6. A
  // start beyond the edge gives x0 >= x1, so loops over the area do not run.
  return Area{std::max(0L, x), std::max(0L, y), std::min(iw, x + w), std::min(ih, y + h)};
}

void PutRows(RECT* out, const Bounds& b, long height, bool flip) {
  // The right column is the last one that passed, not one past it.
  out->left = b.minX;
  out->right = b.maxX;
  if (flip) {
    out->top = height - b.maxY;
    out->bottom = height - b.minY;
  } else {
    out->top = b.minY;
    out->bottom = b.maxY;
  }
}

}  // namespace

// Returns 1 when the box of visible pixels was chosen, 2 for the box of pixels that differ from
// the background, and 0 when neither is of use; out is left alone on 0 and may be null.
int GfxGetOptimizedRect2(CxImage* background, CxImage* image, int x, int y, int width, int height, RECT* out,
                         BOOL flip, int) {
  if (!image || !image->IsValid()) return 0;
  const Area area = Clip(*image, x, y, width, height, true);
  const long ih = static_cast<long>(image->GetHeight()), iw = static_cast<long>(image->GetWidth());

  Bounds visible;
  for (long r = area.y0; r < area.y1; ++r) {
    for (long c = area.x0; c < area.x1; ++c) {
      // Any alpha above 0 counts as visible, however faint.
      if (PixelFromTop(*image, c, r).rgbReserved != 0) visible.Add(c, r);
    }
  }
  const bool withBg = background && background->IsValid();
  if (!withBg) {
    if (!visible.Found()) return 0;
    if (out) PutRows(out, visible, ih, flip);
    return 1;
  }

  // This pass covers the whole image, whatever the search area. Rows are counted from the bottom
  // of each image, so a background of another height is compared with the bottom edges aligned.
  Bounds differs;  // library rows
  for (long r = 0; r < ih; ++r) {
    for (long c = 0; c < iw; ++c) {
      if (!SameColour(PixelLibrary(*image, c, r), PixelLibrary(*background, c, r))) differs.Add(c, r);
    }
  }
  const long long searchArea = static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
  const long long va = visible.Area(), da = differs.Area();
  if (va > 0 && da > 0 && (va < searchArea || da < searchArea)) {
    // The smaller box wins. The test is strict, so two boxes of equal area give the difference box
    // and 2.
    if (va < da) {
      if (out) PutRows(out, visible, ih, flip);
      return 1;
    }
    if (out) PutRows(out, differs, ih, flip);
    return 2;
  }
  return 0;
}

// Equal edges in the search rectangle give a size of 0, which GfxGetOptimizedRect2 takes as the
// whole image.
int GfxGetOptimizedRect(CxImage* background, CxImage* image, RECT search, RECT* out, BOOL flip, int unused) {
  const long w = std::labs(static_cast<long>(search.right) - search.left);
  const long h = std::labs(static_cast<long>(search.bottom) - search.top);
  return GfxGetOptimizedRect2(background, image, search.left, search.top, static_cast<int>(w), static_cast<int>(h),
                              out, flip, unused);
}

int GfxGetOptimizedRect3(CxImage* image, RECT* out, COLORREF limit, BOOL flip, int x, int y, int width,
                         int height) {
  if (!image || !image->IsValid()) return 0;
  const Area area = Clip(*image, x, y, width, height, false);
  if (area.Empty()) return 0;
  Bounds b;
  for (long r = area.y0; r < area.y1; ++r) {
    for (long c = area.x0; c < area.x1; ++c) {
      const RGBQUAD p = PixelFromTop(*image, c, r);
      // The channels are packed as in a COLORREF, so blue weighs most and red least. With a limit
      // of 256, pure red (255) passes while a green of 1 (256) does not. Alpha plays no part.
      const DWORD value = p.rgbRed + p.rgbGreen * 256u + p.rgbBlue * 65536u;
      if (value < limit) b.Add(c, r);
    }
  }
  if (!b.Found()) return 0;
  if (out) {
    const long ih = static_cast<long>(image->GetHeight());
    out->left = b.minX;
    out->right = b.maxX;
    // Both bounds are rows that passed, so each is mirrored by itself and the two swap places:
    // rows 2 to 5 of 10 become 4 to 7.
    if (flip) {
      out->top = ih - 1 - b.maxY;
      out->bottom = ih - 1 - b.minY;
    } else {
      out->top = b.minY;
      out->bottom = b.maxY;
    }
  }
  return 1;
}

double GfxGetBlackOrWhitePixelCount(CxImage* image, int x, int y, int width, int height, long* black, long* white,
                                    BOOL flip) {
  long blacks = 0, whites = 0;
  if (image && image->IsValid() && width > 0 && height > 0) {
    const long iw = static_cast<long>(image->GetWidth()), ih = static_cast<long>(image->GetHeight());
    const long x0 = std::max(0L, static_cast<long>(x)), x1 = std::min(iw, static_cast<long>(x) + width);
    const long y0 = std::max(0L, static_cast<long>(y)), y1 = std::min(ih, static_cast<long>(y) + height);
    for (long r = y0; r < y1; ++r) {
      for (long c = x0; c < x1; ++c) {
        const RGBQUAD p = flip ? PixelLibrary(*image, c, r) : PixelFromTop(*image, c, r);
        if (p.rgbRed == 0 && p.rgbGreen == 0 && p.rgbBlue == 0) ++blacks;
        if (p.rgbRed == 255 && p.rgbGreen == 255 && p.rgbBlue == 255) ++whites;
      }
    }
  }
  // The counts are written even for a missing image or an empty area, as 0.
  if (black) *black = blacks;
  if (white) *white = whites;
  if (width <= 0 || height <= 0) return 0.0;
  // The share is taken of the requested size, not of the clipped one: 50 white pixels in a 10 x 10
  // area give 0.5 even when half of it lies outside the image.
  return static_cast<double>(whites) / (static_cast<double>(width) * height);
}
