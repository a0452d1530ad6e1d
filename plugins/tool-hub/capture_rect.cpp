/*
 * Turns position texts into rectangles and picks those that take part in a capture.
 * CardBoundingRect parses each row in use with CardPosRect, drops what CardAreaUsable refuses and
 * joins the rest. Nothing is kept between calls, so there is no call order to observe.
 */
#include "capture_rect.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/format.h"
#include "str_geometry.h"

namespace siltra {

RECT CardPosRect(const std::u16string& pos) {
  RECT r{0, 0, 0, 0};
  if (pos.empty()) return r;
  // A separate target, so that a text failing halfway still gives all zeros.
  RECT read{0, 0, 0, 0};
  int sizeForm = 0;
  if (!Str2Rect(pos.c_str(), &read, u',', &sizeForm)) return r;
  return read;
}

std::u16string CardPosText(int left, int top, int right, int bottom) {
  return platform::StrFormatT(u"%d, %d, %d x %d", left, top, std::abs(right - left), std::abs(bottom - top));
}

bool CardAreaUsable(const RECT& r) { return r.right > r.left && r.bottom != r.top; }

RECT CardBoundingRect(const std::vector<card_area_s>& rows, int* inUse) {
  RECT box{0, 0, 0, 0};
  bool first = true;
  int count = 0;
  for (const card_area_s& row : rows) {
    if (!row.inUse) continue;
    ++count;
    RECT r = CardPosRect(row.pos);
    if (!CardAreaUsable(r)) continue;
    // A rectangle read from a negative height keeps its top above its bottom.
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    // The first usable area seeds the box, since joining with (0, 0, 0, 0) would pull left and top
    // to 0. (10, 20, 40, 60) and (50, 10, 70, 30) give (10, 10, 70, 60).
    if (first) {
      box = r;
      first = false;
    } else {
      box.left = std::min(box.left, r.left);
      box.top = std::min(box.top, r.top);
      box.right = std::max(box.right, r.right);
      box.bottom = std::max(box.bottom, r.bottom);
    }
  }
  if (inUse) *inUse = count;
  return box;
}

bool CardWantsWindow(int windowId, const RECT& r) {
  return windowId > kCardFirstWindowId && r.left >= 0 && r.left < r.right && r.top > 0;
}

RECT CardCropRect(int width, int height) {
  RECT r{0, 0, 0, 0};
  if (width <= 0 || height <= 0) return r;
  r.right = std::min(width, kCardCropWidth);
  r.bottom = std::min(height, kCardCropHeight);
  return r;
}

}  // namespace siltra
