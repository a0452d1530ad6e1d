#pragma once
// IResizeControl: lets the user resize a borderless window by dragging its
// edges and corners. HitTest tells which border a point lies on; CalcResize
// gives the new position and size while that border is dragged, within the
// minimum and maximum sizes. Window-free; the frame metrics come from the
// window layer (SM_CXFRAME, SM_CYFRAME).
#include "platform/ui/window.h"

namespace siltra {

// Border codes.
enum ResizeBorder : int {
  kResizeNone = 0,
  kResizeTop = 1,
  kResizeTopLeft = 2,
  kResizeLeft = 3,
  kResizeBottomLeft = 4,
  kResizeBottom = 5,
  kResizeBottomRight = 6,
  kResizeRight = 7,
  kResizeTopRight = 8,
};

// ---- areawnd (resize_control.cpp)
class IResizeControl {
 public:
  IResizeControl(BYTE top, BYTE left, BYTE bottom, BYTE right, int minWidth, int maxWidth, int minHeight, int maxHeight,
                 BYTE last);
  virtual ~IResizeControl();
  // The border code of `point` against the window rectangle `rect`.
  virtual int HitTest(POINT point, const RECT& rect);
  // By m_nDragMode; see resize_control.cpp.
  virtual BOOL CalcResize(POINT point, const RECT& rect, int* left, int* top, int* width, int* height, BOOL* changed);

  BYTE m_bTop, m_bLeft, m_bBottom, m_bRight;
  BYTE m_bReserved = 0;
  BYTE m_bLast;
  int m_nDragMode = 0;
  int m_nMinWidth, m_nMaxWidth, m_nMinHeight, m_nMaxHeight;
};

}  // namespace siltra
