#pragma once
// The layout of the two-pane plug-in views (a toolbar across the top, a left
// and a right pane below it, a vertical splitter bar between them): one pure
// function, so that every such view places its panes, paints its bar and
// hit-tests its splitter the same way. Header only, window-free.
#include "platform/base/types.h"

namespace kv_layout {

// Height of the toolbar band; the panes and the splitter bar start below it.
inline constexpr int kTwoPaneToolbarHeight = 42;
// Half width of the splitter bar (the bar runs from x - 3 to x + 3).
inline constexpr int kTwoPaneBarHalf = 3;
// A position at or below this hides the left pane (a collapsed pane sits here).
inline constexpr int kTwoPaneCollapsed = 3;
// The pane width a restore uses when the saved position is collapsed.
inline constexpr int kTwoPaneRestoreWidth = 100;

struct TwoPaneInput {
  RECT client{};    // the view's client rectangle
  int scrollX = 0;  // the view's scroll positions; positive ones shift the layout
  int scrollY = 0;
  int position = -1;  // the splitter position from the left edge, in pixels
  int topMargin = 0;  // the view base's margins (used when above 0)
  int bottomMargin = 0;
  bool leftVisible = true;  // the left pane is shown
};

struct TwoPaneLayout {
  int position = 0;  // the position used (2 or less became half the width)
  RECT toolbar{};    // (0, 0, width, 42)
  RECT bar{};        // the splitter bar
  RECT left{};       // the left pane; empty and not shown when leftVisible is false
  RECT right{};      // the right pane
  bool leftVisible = true;
};

inline TwoPaneLayout ComputeTwoPaneLayout(const TwoPaneInput& in) {
  TwoPaneLayout out;
  LONG l = in.client.left, t = in.client.top, r = in.client.right, b = in.client.bottom;
  const LONG width = r - l;
  if (in.scrollX > 0) l -= in.scrollX;
  if (in.scrollY > 0) t -= in.scrollY;
  int position = in.position;
  if (position <= 2) position = static_cast<int>(width * 0.5);
  out.position = position;
  if (in.bottomMargin > 0) b -= in.bottomMargin;
  LONG top = t + kTwoPaneToolbarHeight;
  if (in.topMargin > 0) top += in.topMargin;
  const LONG x = l + position;
  out.toolbar = RECT{0, 0, width, kTwoPaneToolbarHeight};
  out.bar = RECT{x - kTwoPaneBarHalf, top, x + kTwoPaneBarHalf, b};
  out.leftVisible = in.leftVisible;
  if (in.leftVisible) out.left = RECT{l, top, x - kTwoPaneBarHalf, b};
  out.right = RECT{x + kTwoPaneBarHalf, top, r, b};
  return out;
}

// Whether a point lies on the splitter bar (its bounds included).
inline bool TwoPaneHitsBar(const TwoPaneLayout& layout, POINT p) {
  return p.x >= layout.bar.left && p.x <= layout.bar.right && p.y >= layout.bar.top && p.y <= layout.bar.bottom;
}

// The end of a splitter drag: the tracked bar's centre relative to the
// client's left edge becomes the position and the saved position; the left
// pane is shown exactly when the position is above the collapsed width.
struct TwoPaneSplit {
  int position = 0;
  int savedPosition = 0;
  bool leftVisible = true;
};
inline TwoPaneSplit TwoPaneDragEnd(int trackedLeft, int trackedRight, int clientLeft, int minimum = 0) {
  int position = (trackedLeft + trackedRight) / 2 - clientLeft;
  if (position < minimum) position = minimum;
  return TwoPaneSplit{position, position, position > kTwoPaneCollapsed};
}

// The left-pane toggle: a shown pane collapses to position 3; a hidden one
// comes back at the saved position, or at 100 when that is collapsed too.
inline TwoPaneSplit TwoPaneToggle(bool leftVisible, int savedPosition) {
  if (leftVisible) return TwoPaneSplit{kTwoPaneCollapsed, savedPosition, false};
  const int position = savedPosition <= kTwoPaneCollapsed ? kTwoPaneRestoreWidth : savedPosition;
  return TwoPaneSplit{position, savedPosition, true};
}

}  // namespace kv_layout
