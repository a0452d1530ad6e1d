/*
 * Scrolls a view by shifting the viewport origin, and fills a form view with child controls from a
 * dialog template. The window's scroll bars hold the position: GetScrollPosition reads it back and
 * OnPrepareDC turns it into the drawing offset. Scroll messages and the mouse wheel end in
 * OnScrollBy, which moves the bars and invalidates the view. CFormView::Create makes the window
 * first, then sets the scroll sizes and creates the controls, whose data UpdateData exchanges
 * through DoDataExchange.
 */
#include "platform/ui/formview.h"

#include <algorithm>

#include "platform/ui/messages.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  m_nMapMode = mapMode;
  m_totalLog = SIZE{std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
  m_pageDev = page;
  m_lineDev = line;
  if (m_hWnd) UpdateBars();
}

CSize CScrollView::PageSize() const {
  // A size of zero or less asks for the default: a tenth of the total for the page, and in
  // LineSize a tenth of the page but at least 1. A total height of 2000 gives a page of 200 and a
  // line of 20.
  return CSize(m_pageDev.cx > 0 ? m_pageDev.cx : m_totalLog.cx / 10, m_pageDev.cy > 0 ? m_pageDev.cy : m_totalLog.cy / 10);
}

CSize CScrollView::LineSize() const {
  const CSize page = PageSize();
  return CSize(m_lineDev.cx > 0 ? m_lineDev.cx : std::max<LONG>(1, page.cx / 10),
               m_lineDev.cy > 0 ? m_lineDev.cy : std::max<LONG>(1, page.cy / 10));
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const {
  mapMode = m_nMapMode;
  total = m_totalLog;
  page = PageSize();
  line = LineSize();
}

CPoint CScrollView::GetScrollPosition() const {
  if (!m_hWnd) return CPoint(0, 0);
  return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

void CScrollView::UpdateBars() {
  // Showing or hiding a bar changes the client area and can bring OnSize back here, so
  // m_bInsideUpdate stops the recursion.
  if (!m_hWnd || m_bInsideUpdate || !m_bScrollBars) return;
  m_bInsideUpdate = true;
  // Two passes: a bar that appears narrows the client area of the other.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int bars[2] = {SB_HORZ, SB_VERT};
    const LONG totals[2] = {m_totalLog.cx, m_totalLog.cy};
    const LONG clients[2] = {client.right - client.left, client.bottom - client.top};
    for (int i = 0; i < 2; ++i) {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_RANGE | SIF_PAGE;
      si.nMin = 0;
      // The range is inclusive: a total of 500 in a client area of 200 gives a maximum of 499 and
      // a page of 200, so the last position is 300. When everything fits, range and position
      // return to 0 and the bar disappears.
      si.nMax = totals[i] > clients[i] ? totals[i] - 1 : 0;
      si.nPage = totals[i] > clients[i] ? static_cast<UINT>(std::max<LONG>(1, clients[i])) : 0;
      if (totals[i] <= clients[i]) {
        si.fMask |= SIF_POS;
        si.nPos = 0;
      }
      ::SetScrollInfo(m_hWnd, bars[i], &si, TRUE);
    }
  }
  m_bInsideUpdate = false;
}

void CScrollView::ScrollToPosition(POINT pt) {
  if (!m_hWnd) return;
  const CPoint old = GetScrollPosition();
  ::SetScrollPos(m_hWnd, SB_HORZ, pt.x, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, pt.y, TRUE);
  // The bars clamp what they are given, so the test compares the position they took, not pt.
  if (GetScrollPosition() != old) Invalidate(FALSE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CView::OnPrepareDC(dc, info);
  // Only screen drawing is shifted; a printed page must not depend on how far the view is
  // scrolled.
  if (!dc || info || dc->IsPrinting()) return;
  const CPoint pos = GetScrollPosition();
  dc->SetViewportOrg(-pos.x, -pos.y);
}

// The low byte carries the horizontal code and the high byte the vertical one; 0xFF marks the axis
// that stays still.
void CScrollView::OnHScroll(UINT code, UINT pos, CWnd*) { OnScroll(MAKEWORD(code, 0xFF), pos, TRUE); }
void CScrollView::OnVScroll(UINT code, UINT pos, CWnd*) { OnScroll(MAKEWORD(0xFF, code), pos, TRUE); }

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
  const CPoint cur = GetScrollPosition();
  const CSize page = PageSize(), line = LineSize();
  auto step = [&](BYTE code, int now, int pageSize, int lineSize, int bar) {
    switch (code) {
      // Each case yields a distance, not a position, because OnScrollBy adds it to the current
      // position.
      case SB_TOP: return -now;
      case SB_BOTTOM: {
        int mn = 0, mx = 0;
        ::GetScrollRange(m_hWnd, bar, &mn, &mx);
        return mx - now;
      }
      case SB_LINEUP: return -lineSize;
      case SB_LINEDOWN: return lineSize;
      case SB_PAGEUP: return -pageSize;
      case SB_PAGEDOWN: return pageSize;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: return static_cast<int>(pos) - now;
      default: return 0;
    }
  };
  CSize by(0, 0);
  if (LOBYTE(scrollCode) != 0xFF) by.cx = step(LOBYTE(scrollCode), cur.x, page.cx, line.cx, SB_HORZ);
  if (HIBYTE(scrollCode) != 0xFF) by.cy = step(HIBYTE(scrollCode), cur.y, page.cy, line.cy, SB_VERT);
  return OnScrollBy(by, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll) {
  if (!m_hWnd || (size.cx == 0 && size.cy == 0)) return FALSE;
  const CPoint old = GetScrollPosition();
  // Without doScroll the answer only says that a move was asked for, not that the bars have room
  // for it.
  if (!doScroll) return TRUE;
  ::SetScrollPos(m_hWnd, SB_HORZ, old.x + size.cx, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, old.y + size.cy, TRUE);
  if (GetScrollPosition() == old) return FALSE;
  Invalidate(FALSE);
  return TRUE;
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  UpdateBars();
}

BOOL CScrollView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (flags & (MK_CONTROL | MK_SHIFT)) return CView::OnMouseWheel(flags, delta, point);
  // Three lines for each wheel step of 120: a delta of -120 gives 3 lines down. The division
  // truncates, so a delta smaller than 40 either way gives 0 and is reported as not handled.
  const int lines = -delta * 3 / 120;
  if (lines == 0) return FALSE;
  int mn = 0, mxv = 0, mxh = 0;
  ::GetScrollRange(m_hWnd, SB_VERT, &mn, &mxv);
  ::GetScrollRange(m_hWnd, SB_HORZ, &mn, &mxh);
  const CSize line = LineSize();
  if (mxv <= 0 && mxh > 0) return OnScrollBy(CSize(lines * line.cx, 0), TRUE);
  return OnScrollBy(CSize(0, lines * line.cy), TRUE);
}

// With m_bScrollBars off, UpdateBars returns at once, so the SetScrollSizes call in Create records
// the template's size without touching the bars.
CFormView::CFormView(UINT templateId) : m_nIDTemplate(templateId) { m_bScrollBars = false; }

namespace {
// Dialog units to pixels with the dialog base units (x/4 and y/8 of the
// dialog font's average character size).
RECT DialogUnitsToPixels(short x, short y, short cx, short cy) {
  const LONG units = GetDialogBaseUnits();
  const LONG bx = LOWORD(units), by = HIWORD(units);
  RECT r;
  // With base units of 8 and 16, both x = 10 and y = 10 become 20 pixels. Right and bottom are
  // converted from the sums, so items that adjoin in the template share a pixel edge.
  r.left = x * bx / 4;
  r.top = y * by / 8;
  r.right = (x + cx) * bx / 4;
  r.bottom = (y + cy) * by / 8;
  return r;
}
}  // namespace

BOOL CFormView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID param) {
  const platform::ui::DialogTemplate* tmpl = nullptr;
  if (m_nIDTemplate != 0) {
    // Looked up before the window exists, so that an unknown id fails with nothing to undo.
    tmpl = platform::ui::FindDialogTemplate(m_nIDTemplate);
    if (!tmpl) return FALSE;
  }
  if (!CScrollView::Create(className, windowName, style, rect, parent, id, param)) return FALSE;
  if (!tmpl) return TRUE;
  const RECT size = DialogUnitsToPixels(0, 0, tmpl->cx, tmpl->cy);
  SetScrollSizes(MM_TEXT, SIZE{size.right, size.bottom});
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (UINT i = 0; i < tmpl->itemCount; ++i) {
    const platform::ui::DialogItemTemplate& item = tmpl->items[i];
    const RECT r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    HWND child = ::CreateWindowEx(item.exStyle, item.className, item.text, item.style | WS_CHILD, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr, nullptr);
    if (!child) {
      m_bAutoDelete = false;  // the creator releases a view whose creation failed
      DestroyWindow();
      m_bAutoDelete = true;
      return FALSE;
    }
    ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  // The controls get their data before the base class runs the first OnUpdate.
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}
