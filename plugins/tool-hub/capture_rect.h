#pragma once
// The name-card view's capture rules, window-free: the rectangle of an area
// row's position text, the bounding rectangle of the areas in use, which rows
// get a capture window, and the part of a capture handed to the engine.
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace siltra {

// ---- namecard (capture_rect.cpp)

// The crop handed to the engine: the top-left 100 x 20 pixels of a capture.
inline constexpr int kCardCropWidth = 100;
inline constexpr int kCardCropHeight = 20;
// Window ids of the area rows: 4000 is the default of new and dropped rows
// and never gets a capture window.
inline constexpr int kCardFirstWindowId = 4000;

// One area row as the rules see it.
struct card_area_s {
  bool inUse = false;
  int windowId = 0;
  std::u16string pos;  // "%d, %d, %d x %d": left, top, width, height
};

// The rectangle (left, top, left + width, top + height) of a position text;
// (0, 0, 0, 0) when it is empty or does not hold four numbers.
RECT CardPosRect(const std::u16string& pos);
// "%d, %d, %d x %d" of left, top, |right - left| and |bottom - top|.
std::u16string CardPosText(int left, int top, int right, int bottom);
// Whether a rectangle takes part in the capture: right > left and a height.
bool CardAreaUsable(const RECT& r);
// The smallest rectangle holding every usable area of the rows in use
// ((0, 0, 0, 0) when none); `inUse` (may be null) receives the number of rows
// in use, with or without a usable position.
RECT CardBoundingRect(const std::vector<card_area_s>& rows, int* inUse);
// Whether a row gets a capture window: id above 4000, left >= 0, left <
// right and top > 0.
bool CardWantsWindow(int windowId, const RECT& r);
// The crop of a capture of width x height pixels: the fixed 100 x 20 at the
// top left, clipped to the capture (empty when the capture is).
RECT CardCropRect(int width, int height);

}  // namespace siltra
