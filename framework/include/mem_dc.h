#pragma once
// CMemDC: a memory device context that stands in for a target context while a
// control paints, and copies what was drawn back to the target in one blit
// when it is destroyed (so the target never shows a half-drawn state).
//
// Forms:
//   CMemDC(dc)                  covers the target's clip box (or `rect`, when
//                               given, in logical units) with a memory bitmap
//                               whose window origin is the covered rectangle's
//                               top-left, so drawing code keeps the target's
//                               coordinates. Nothing is filled.
//   CMemDC(dc, rect, true)      also carries the target's mapping mode, window
//                               and viewport extents over (the covered rectangle
//                               is converted to device units to size the bitmap,
//                               and back to logical units for the window
//                               origin) and fills the covered rectangle with the
//                               target's background colour.
// A printing target is drawn to directly (no bitmap, no copy). A null target,
// an empty covered rectangle or a failed bitmap also draws to the target
// directly when there is one; with a null target the object has no DC
// (GetSafeHdc() is null) and every drawing call does nothing.
//
// The target context must outlive this object; it is not owned.
#include "brennic_api.h"
#include "platform/ui/dc.h"

class BRENNIC_API CMemDC : public CDC {
 public:
  explicit CMemDC(CDC* dc, const RECT* rect = nullptr);
  CMemDC(CDC* dc, const RECT* rect, bool carryMapping);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // The target context and the covered rectangle (logical units of the target).
  CDC* GetTargetDC() const { return m_pDC; }
  const CRect& GetCoveredRect() const { return m_rect; }
  // TRUE while drawing goes to the memory bitmap (FALSE: straight to the target).
  BOOL IsMemDC() const { return m_bMemDC; }

  CMemDC* operator->() { return this; }
  operator CMemDC*() { return this; }  // NOLINT(google-explicit-constructor)

 private:
  void Build(CDC* dc, const RECT* rect, bool carryMapping);

  CDC* m_pDC = nullptr;
  CBitmap m_bitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
