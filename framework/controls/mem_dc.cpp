// The memory device context the framework's controls paint through.
#include "mem_dc.h"

#include <utility>

namespace {
void Normalize(CRect& r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
}
}  // namespace

CMemDC::CMemDC(CDC* dc, const RECT* rect) { Build(dc, rect, false); }

CMemDC::CMemDC(CDC* dc, const RECT* rect, bool carryMapping) { Build(dc, rect, carryMapping); }

void CMemDC::Build(CDC* dc, const RECT* rect, bool carryMapping) {
  m_pDC = dc;
  if (!dc || !dc->GetSafeHdc()) return;
  if (rect) {
    m_rect = *rect;
  } else {
    RECT box{0, 0, 0, 0};
    dc->GetClipBox(&box);
    m_rect = box;
  }
  Normalize(m_rect);
  const auto direct = [this, dc] {
    m_bMemDC = FALSE;
    m_hDC = dc->m_hDC;
    m_hAttribDC = dc->m_hAttribDC;
  };
  if (dc->IsPrinting() || m_rect.IsRectEmpty()) return direct();

  HDC mem = ::CreateCompatibleDC(dc->m_hDC);
  if (!mem) return direct();
  CRect device = m_rect;
  if (carryMapping) {
    ::SetMapMode(mem, dc->GetMapMode());
    const CSize windowExt = dc->GetWindowExt(), viewportExt = dc->GetViewportExt();
    ::SetWindowExtEx(mem, windowExt.cx, windowExt.cy, nullptr);
    ::SetViewportExtEx(mem, viewportExt.cx, viewportExt.cy, nullptr);
    dc->LPtoDP(&device);
    Normalize(device);
  }
  if (!m_bitmap.Attach(::CreateCompatibleBitmap(dc->m_hDC, device.Width(), device.Height()))) {
    ::DeleteDC(mem);
    return direct();
  }
  Attach(mem);
  m_bMemDC = TRUE;
  m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
  if (carryMapping) {
    // Same mapping as the target, shifted so that the covered rectangle's
    // device top-left is the bitmap's first pixel.
    const CPoint windowOrg = dc->GetWindowOrg(), viewportOrg = dc->GetViewportOrg();
    SetWindowOrg(windowOrg);
    SetViewportOrg(viewportOrg.x - device.left, viewportOrg.y - device.top);
    FillSolidRect(&m_rect, dc->GetBkColor());
  } else {
    SetWindowOrg(m_rect.left, m_rect.top);
  }
}

CMemDC::~CMemDC() {
  if (!m_bMemDC) {
    // Drawing went to the target: give its handle back without deleting it.
    m_hDC = m_hAttribDC = nullptr;
    return;
  }
  m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  ::SelectObject(m_hDC, m_oldBitmap);
  // CDC's destructor deletes the memory DC (Attach made it ours); the bitmap goes with m_bitmap.
}
