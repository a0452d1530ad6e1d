// Border hit test and drag arithmetic of a borderless window.
#include "resize_control.h"

#include <cstdlib>

#include "platform/ui/shell.h"

namespace siltra {

IResizeControl::IResizeControl(BYTE top, BYTE left, BYTE bottom, BYTE right, int minWidth, int maxWidth, int minHeight,
                               int maxHeight, BYTE last)
    : m_bTop(top),
      m_bLeft(left),
      m_bBottom(bottom),
      m_bRight(right),
      m_bLast(last),
      m_nMinWidth(minWidth),
      m_nMaxWidth(maxWidth),
      m_nMinHeight(minHeight),
      m_nMaxHeight(maxHeight) {}

IResizeControl::~IResizeControl() = default;

int IResizeControl::HitTest(POINT point, const RECT& rect) {
  const int fx = GetSystemMetrics(SM_CXFRAME);
  const int fy = GetSystemMetrics(SM_CYFRAME);
  // "Near" is strictly closer than the frame width or height.
  const bool nearLeft = std::abs(point.x - rect.left) < fx;
  const bool nearRight = std::abs(point.x - rect.right) < fx;
  const bool nearTop = std::abs(point.y - rect.top) < fy;
  const bool nearBottom = std::abs(point.y - rect.bottom) < fy;
  if (nearLeft) {
    // On the left a corner needs both of its edges; nothing else is taken.
    if (nearTop) return (m_bTop && m_bLeft) ? kResizeTopLeft : kResizeNone;
    if (nearBottom) return (m_bBottom && m_bLeft) ? kResizeBottomLeft : kResizeNone;
    return m_bLeft ? kResizeLeft : kResizeNone;
  }
  if (nearRight) {
    // On the right a forbidden corner falls back to the edge.
    if (nearTop && m_bTop && m_bRight) return kResizeTopRight;
    if (nearBottom && m_bBottom && m_bRight) return kResizeBottomRight;
    return m_bRight ? kResizeRight : kResizeNone;
  }
  if (nearTop) return m_bTop ? kResizeTop : kResizeNone;
  if (nearBottom) return m_bBottom ? kResizeBottom : kResizeNone;
  return kResizeNone;
}

BOOL IResizeControl::CalcResize(POINT point, const RECT& rect, int* left, int* top, int* width, int* height,
                                BOOL* changed) {
  const int curWidth = rect.right - rect.left;
  const int curHeight = rect.bottom - rect.top;
  int newLeft = rect.left, newTop = rect.top, newWidth = curWidth, newHeight = curHeight;
  bool moved = false;
  auto widthOk = [this](int w) { return w >= m_nMinWidth && w <= m_nMaxWidth; };
  auto heightOk = [this](int h) { return h >= m_nMinHeight && h <= m_nMaxHeight; };
  // Takes a candidate width and/or height; true for each that was accepted.
  auto takeWidth = [&](int w) {
    if (!widthOk(w)) return false;
    if (w != curWidth) moved = true;
    newWidth = w;
    return true;
  };
  auto takeHeight = [&](int h) {
    if (!heightOk(h)) return false;
    if (h != curHeight) moved = true;
    newHeight = h;
    return true;
  };
  auto takeLeft = [&](int x) {
    if (x != rect.left) moved = true;
    newLeft = x;
  };
  auto takeTop = [&](int y) {
    if (y != rect.top) moved = true;
    newTop = y;
  };
  switch (m_nDragMode) {
    case kResizeTop:
      if (takeHeight(rect.bottom - point.y)) takeTop(point.y);
      break;
    case kResizeBottom:
      takeHeight(point.y - rect.top);
      break;
    case kResizeLeft:
      if (takeWidth(rect.right - point.x)) takeLeft(point.x);
      break;
    case kResizeRight:
      takeWidth(point.x - rect.left);
      break;
    case kResizeTopLeft: {
      const bool w = takeWidth(rect.right - point.x);
      const bool h = takeHeight(rect.bottom - point.y);
      if (w) takeLeft(point.x);
      if (h) takeTop(point.y);
      break;
    }
    case kResizeBottomLeft:
      if (takeWidth(rect.right - point.x)) takeLeft(point.x);
      takeHeight(point.y - rect.top);
      break;
    case kResizeBottomRight:
      takeWidth(point.x - rect.left);
      takeHeight(point.y - rect.top);
      break;
    case kResizeTopRight:
      takeWidth(point.x - rect.left);
      if (takeHeight(rect.bottom - point.y)) takeTop(point.y);
      break;
    default:
      break;
  }
  if (left) *left = newLeft;
  if (top) *top = newTop;
  if (width) *width = newWidth;
  if (height) *height = newHeight;
  if (changed) *changed = moved ? TRUE : FALSE;
  return moved ? TRUE : FALSE;
}

}  // namespace siltra
