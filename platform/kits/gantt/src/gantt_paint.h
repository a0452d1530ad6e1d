#pragma once
// Painting helpers shared by the kit's sources: a solid rectangle and a
// one-pixel frame in one colour.
#include "platform/ui/gdi.h"

namespace gantt_paint {

inline void Fill(HDC dc, const CRect& r, COLORREF colour) {
  HBRUSH b = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, b);
  ::DeleteObject(b);
}

inline void Frame(HDC dc, const CRect& r, COLORREF colour) {
  Fill(dc, CRect(r.left, r.top, r.right, r.top + 1), colour);
  Fill(dc, CRect(r.left, r.bottom - 1, r.right, r.bottom), colour);
  Fill(dc, CRect(r.left, r.top, r.left + 1, r.bottom), colour);
  Fill(dc, CRect(r.right - 1, r.top, r.right, r.bottom), colour);
}

}  // namespace gantt_paint
