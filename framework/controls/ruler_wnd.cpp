// CRulerWnd: the millimetre ruler with draggable separators.
#include "ruler_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "mem_dc.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/ui/shell.h"

namespace {

// Paints a millimetre scale with markers in a child window and reports drags of those markers
// through WM_NOTIFY. Positions are kept in millimetres: GetClientPixelFromPos turns them into
// client pixels and GetMostPos turns a mouse point back, both from the pitch, the start offset and
// the scroll position. The whole picture is painted while the background is erased. The mouse
// handlers share one drag state: button down picks a marker, moves send notifications and shift an
// inverted line, and button up reports the final place before storing it. Notification handlers
// run synchronously and may delete separators or the window, so state is checked again after a
// send.
constexpr COLORREF kFrameLight = 0xE6E6E6;
constexpr COLORREF kFrameDark = 0x646464;
constexpr int kLabelPointSize = 70;  // tenths of a point

// A DC wrapper that does not own its handle.
class BorrowedDC : public CDC {
 public:
  explicit BorrowedDC(HDC dc) { m_hDC = m_hAttribDC = dc; }
  // The handles are cleared before the CDC destructor runs, since that destructor deletes a DC it
  // still holds, and this one belongs to the caller.
  ~BorrowedDC() override { m_hDC = m_hAttribDC = nullptr; }
};

// Saturates instead of wrapping: 3000000000 becomes 2147483647, so a far position stays far to the
// right and does not turn into a negative pixel.
int ClampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Called from every constructor, so the second ruler finds the class already there and still gets
// TRUE.
BOOL CRulerWnd::RegisterWindowClass() {
  WNDCLASS existing{};
  if (::GetClassInfo(nullptr, RULER_CLASS_NAME, &existing)) return TRUE;
  WNDCLASS wc{};
  // The redraw styles repaint the whole client area on a resize. With ticks on the trailing edge,
  // a new thickness moves every tick and label, so repainting just the uncovered strip would leave
  // old ones behind.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // A class brush given as a system colour needs the colour's index plus one, because index 0
  // would otherwise look like no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = RULER_CLASS_NAME;
  return ::RegisterClass(&wc) != 0;
}

CRulerWnd::CRulerWnd() : m_clrBackGround(::GetSysColor(COLOR_BTNFACE)) { RegisterWindowClass(); }

CRulerWnd::~CRulerWnd() {
  FreeCursor();  // a drag cut short by the destruction
  DeleteAllSeperator();
  // The window goes before the class, because Windows refuses to unregister a class that still has
  // a window.
  CWnd::DestroyWindow();
  WNDCLASS wc{};
  if (::GetClassInfo(nullptr, RULER_CLASS_NAME, &wc)) ::UnregisterClass(RULER_CLASS_NAME, nullptr);
}

// ---- separators ------------------------------------------------------------------
int CRulerWnd::AddSeperator(int pos, int id, int flags, long data, COLORREF line, COLORREF fill, int lowest,
                            int highest) {
  // Returns the index in the list, or -1 when memory runs out. Ids are not checked for duplicates,
  // and lookups by id find the earliest entry. Use ids of 0 or more: the drag code reads a
  // negative id as "nothing hit".
  auto* sep = new (std::nothrow) SEPERATOR_TYPE{pos, flags, id, line, fill, lowest, highest, data};
  if (!sep) return -1;
  try {
    m_arrSeperator.push_back(sep);
  } catch (...) {
    // A throwing push_back leaves the vector as it was, so the new entry is still owned here.
    delete sep;
    return -1;
  }
  return static_cast<int>(m_arrSeperator.size()) - 1;
}

// Removes the first entry with this id and returns the index it had, or -1. Later entries move
// down by one, so indexes returned earlier by AddSeperator may no longer fit.
int CRulerWnd::DeleteSeperator(int id) {
  for (size_t i = 0; i < m_arrSeperator.size(); ++i) {
    if (m_arrSeperator[i]->nID != id) continue;
    delete m_arrSeperator[i];
    m_arrSeperator.erase(m_arrSeperator.begin() + static_cast<std::ptrdiff_t>(i));
    return static_cast<int>(i);
  }
  return -1;
}

int CRulerWnd::DeleteAllSeperator() {
  for (SEPERATOR_TYPE* sep : m_arrSeperator) delete sep;
  m_arrSeperator.clear();
  return 0;
}

// The pointer stays good while other separators are added, since the vector holds pointers to
// separate heap entries. It dangles once this separator is deleted.
CRulerWnd::SEPERATOR_TYPE* CRulerWnd::GetSeperator(int id) {
  for (SEPERATOR_TYPE* sep : m_arrSeperator)
    if (sep->nID == id) return sep;
  return nullptr;
}

// ---- geometry --------------------------------------------------------------------
bool CRulerWnd::TicksOnLeadingEdge() const {
  // Leading means top for a horizontal ruler and left for a vertical one. With both align flags
  // set, or neither, the ticks go to the trailing edge.
  return (m_dwStyle & RULER_TOPALIGN) && !(m_dwStyle & RULER_BOTTOMALIGN);
}

int CRulerWnd::Length() const {
  RECT rc{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &rc);
  return IsVertical() ? rc.bottom - rc.top : rc.right - rc.left;
}

int CRulerWnd::Thickness() const {
  RECT rc{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &rc);
  return IsVertical() ? rc.right - rc.left : rc.bottom - rc.top;
}

// Turns a distance from the tick edge into a client coordinate. In a client area 22 pixels thick
// with trailing ticks, a distance of 2 gives 20.
int CRulerWnd::Across(int d) const { return TicksOnLeadingEdge() ? d : Thickness() - d; }

int CRulerWnd::GetClientPixelFromPos(int millimetre) const {
  // The product is formed in 64 bits and then clamped. With 4 pixels per millimetre, a start
  // offset of 10 and a scroll position of 20, millimetre 85 lands on 340 + 10 - 20 = 330.
  return ClampToInt(static_cast<long long>(millimetre) * m_nMilimeterPixel + m_nStartSeperateSize - m_lScrollPos);
}

// Rounds to the nearest millimetre, and returns -1 beyond 0..m_nMargin or when the pitch would
// divide by zero. With pitch 4, offset 10 and scroll 20, pixel 331 gives 341 / 4 = 85.25 and so
// 85, while pixel 332 gives 85.5 and so 86. Up to half a millimetre before zero still counts as 0.
int CRulerWnd::GetMostPos(CPoint point) const {
  if (m_nMilimeterPixel < 1) return -1;
  const double offset = static_cast<double>(AlongPoint(point)) + m_lScrollPos - m_nStartSeperateSize;
  const double mm = std::floor(offset / m_nMilimeterPixel + 0.5);
  if (mm < 0 || mm > m_nMargin) return -1;
  return static_cast<int>(mm);
}

CRect CRulerWnd::MarkerRect(int pixel) const {
  const int s = m_nSeperatorSize;
  // Across runs backwards for trailing ticks, hence the sorting below. Size 4 in a thickness of 22
  // gives 20 and 12 there, so the marker spans 12 to 20 across and 8 pixels along.
  const int a = Across(2), b = Across(2 * s + 2);
  const int lo = std::min(a, b), hi = std::max(a, b);
  return IsVertical() ? CRect(lo, pixel - s, hi, pixel + s) : CRect(pixel - s, lo, pixel + s, hi);
}

// Returns the id of the first movable marker under the point, in the order they were added, so
// that one wins where two overlap. Markers outside 0..m_nMargin cannot be picked.
int CRulerWnd::SeperatorHitTest(CPoint point) const {
  for (const SEPERATOR_TYPE* sep : m_arrSeperator) {
    if (sep->nType & RULER_SEP_FIXED) continue;
    if (sep->nPos < 0 || sep->nPos > m_nMargin) continue;
    if (MarkerRect(GetClientPixelFromPos(sep->nPos)).PtInRect(point)) return sep->nID;
  }
  return -1;
}

// ---- settings --------------------------------------------------------------------
int CRulerWnd::SetStyle(DWORD style) { return m_dwStyle = style, 1; }
int CRulerWnd::SetMargin(int margin) { return m_nMargin = margin, 1; }
int CRulerWnd::SetMilimeterPixel(int pixels) { return m_nMilimeterPixel = pixels, 1; }
int CRulerWnd::SetSeperatorSize(int size) { return m_nSeperatorSize = size, 1; }
int CRulerWnd::SetBackGroundColor(COLORREF colour) { return m_clrBackGround = colour, 1; }
int CRulerWnd::SetMilimeterLineColor(COLORREF colour) { return m_clrMilimeterLine = colour, 1; }
int CRulerWnd::SetTextColor(COLORREF colour) { return m_clrText = colour, 1; }
int CRulerWnd::SetScrollPos(long pos) { return m_lScrollPos = pos, 1; }
int CRulerWnd::SetMessageTarget(CWnd* target) { return m_pMessageTarget = target, 1; }
int CRulerWnd::SetStartSeperateSize(UINT offset) {
  return m_nStartSeperateSize = static_cast<int>(std::min<UINT>(offset, INT32_MAX)), 1;
}

int CRulerWnd::SetMultifyNumValue(double value, BOOL repaint) {
  // Converting a double outside the int range, or NaN, is undefined in C++, so the value is
  // clamped first and a non-finite one becomes 0. Fractions are cut off: 2.5 is stored as 2.
  m_nMultifyNum = std::isfinite(value) ? static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)) : 0;
  if (repaint && m_hWnd) Invalidate(TRUE);
  return 1;
}

int CRulerWnd::SetZoom(double zoom, BOOL repaint) {
  m_dZoom = zoom;
  if (repaint && m_hWnd) Invalidate(TRUE);
  return 1;
}

// ---- drawing ---------------------------------------------------------------------
BOOL CRulerWnd::OnEraseBkgnd(HDC hdc) {
  if (!hdc) return FALSE;
  BorrowedDC target(hdc);
  // Declared after target, so it is destroyed first, while target still holds the window's DC.
  CMemDC mem(&target, nullptr, true);
  DrawRuler(&mem);
  return TRUE;
}

void CRulerWnd::DrawRuler(CDC* dc) {
  if (!dc || !dc->GetSafeHdc() || !m_hWnd) return;
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  dc->FillSolidRect(&client, m_clrBackGround);
  if (m_dwStyle & RULER_3DRAISED)
    dc->Draw3dRect(&client, kFrameLight, kFrameDark);
  else if (m_dwStyle & RULER_3DSUNKEN)
    dc->Draw3dRect(&client, kFrameDark, kFrameLight);
  // Without a direction flag the ruler is just a background with its optional frame: no ticks,
  // labels or markers.
  if (!(m_dwStyle & (RULER_VERTICAL | RULER_HORIZONTAL))) return;

  const bool vertical = IsVertical();
  const bool leading = TicksOnLeadingEdge();
  CPen pen(PS_SOLID, 1, m_clrMilimeterLine);
  CPen* oldPen = dc->SelectObject(&pen);
  const COLORREF oldText = dc->SetTextColor(m_clrText);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Escapement is in tenths of a degree, counterclockwise: 900 makes labels read upward, -900
  // downward.
  const int escapement = vertical ? (leading ? -900 : 900) : 0;
  if (!m_labelFont.GetSafeHandle() || m_nLabelEscapement != escapement) {
    // Arial at 7 points, turned with a vertical ruler's edge; kept until the turn changes.
    LOGFONT lf{};
    lf.lfHeight = kLabelPointSize;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfEscapement = lf.lfOrientation = escapement;
    // Copying one character less than the field holds leaves the zero from the initialiser as
    // terminator.
    tcsncpy(lf.lfFaceName, u"Arial", LF_FACESIZE - 1);
    m_labelFont.DeleteObject();
    m_labelFont.CreatePointFontIndirect(&lf, dc);
    m_nLabelEscapement = escapement;
  }
  CFont* oldFont = m_labelFont.GetSafeHandle() ? dc->SelectObject(&m_labelFont) : nullptr;

  const int length = vertical ? client.Height() : client.Width();
  const int thickness = vertical ? client.Width() : client.Height();
  // The same mapping as Across, but on the thickness already read, which saves a GetClientRect
  // call per tick.
  const auto across = [leading, thickness](int d) { return leading ? d : thickness - d; };
  const bool zoomed = m_dZoom != 1.0;
  TCHAR label[32];
  // The ticks go out in one PolyPolyline (one pen set-up), after the loop.
  std::vector<POINT>& ticks = m_tickPoints;
  ticks.clear();
  // Ticks need a forward pitch: with less than a pixel per millimetre or a zoom
  // that is not above 0 every millimetre would land on the same pixel (and a
  // large margin would never end), so none is drawn. The loop starts at the
  // first millimetre that can be visible, so scrolling far costs nothing.
  const bool pitched = m_nMilimeterPixel >= 1 && m_dZoom > 0 && std::isfinite(m_dZoom);
  // Pixels scrolled past millimetre 0. With scroll 400, no start offset and pitch 4, the loop
  // starts at 100. Earlier millimetres have negative pixels, and a positive zoom keeps them
  // negative.
  const long long hidden = static_cast<long long>(m_lScrollPos) - m_nStartSeperateSize;
  const int first = pitched && hidden > 0 ? static_cast<int>(std::min<long long>(hidden / m_nMilimeterPixel, INT32_MAX))
                                          : 0;
  // The last millimetre that can still fall inside the length. A small zoom puts
  // many on one pixel: at most 64 millimetres per pixel of length are drawn.
  const double span = pitched ? length / (m_nMilimeterPixel * std::min(m_dZoom, 1.0)) + 2.0 : 0.0;
  // For a length of 600, pitch 4 and zoom 1 the span is 152 and the limit 38464, so the span
  // decides. A zoom above 1 is counted as 1, which allows too many millimetres, and the break in
  // the loop ends them.
  const double limit = 64.0 * (std::max(length, 0) + 1);
  const long long last = std::min<long long>(m_nMargin, first + static_cast<long long>(std::min(span, limit)));
  for (long long mm = first; pitched && mm <= last; ++mm) {
    const int m = static_cast<int>(mm);
    long long pixel = mm * m_nMilimeterPixel + m_nStartSeperateSize - m_lScrollPos;
    if (zoomed) pixel = static_cast<long long>(std::min(static_cast<double>(pixel) * m_dZoom, 9.0e18));
    if (pixel < 0) continue;
    // Pixels never decrease as mm grows, so nothing after this one can be visible.
    if (pixel >= length) break;
    const int p = static_cast<int>(pixel);
    // Ticks start 2 pixels from the edge, so they are 7 long at whole tens, 4 at fives and 2
    // elsewhere.
    const int reach = m % 10 == 0 ? 9 : (m % 10 == 5 ? 6 : 4);
    if (vertical) {
      ticks.push_back(POINT{across(2), p});
      ticks.push_back(POINT{across(reach), p});
    } else {
      ticks.push_back(POINT{p, across(2)});
      ticks.push_back(POINT{p, across(reach)});
    }
    if (m % 10 != 0) continue;
    // Labels count tens of millimetres times the multiplier: millimetre 30 with a multiplier of 2
    // is labelled 6.
    const long value = static_cast<long>(static_cast<long long>(m / 10) * m_nMultifyNum);
    // The clamp keeps n within the buffer whatever FormatT returns, and a negative result becomes
    // an empty label.
    const int n = std::clamp(FormatT(label, std::size(label), u"%ld", value), 0, static_cast<int>(std::size(label)) - 1);
    if (vertical) {
      dc->TextOut(across(21), leading ? p - 2 : p + 3, label, n);
    } else {
      const int a = across(10), b = across(20);
      CRect r(p - 20, std::min(a, b), p + 22, std::max(a, b));
      dc->DrawText(label, n, &r, DT_CENTER);
    }
  }

  if (!ticks.empty()) {
    // Every tick is its own line of two points.
    m_tickCounts.assign(ticks.size() / 2, 2);
    dc->PolyPolyline(ticks.data(), m_tickCounts.data(), static_cast<int>(m_tickCounts.size()));
  }

  for (const SEPERATOR_TYPE* sep : m_arrSeperator) {
    const int p = GetClientPixelFromPos(sep->nPos);
    if (p < -m_nSeperatorSize || p > length + m_nSeperatorSize) continue;
    DrawMarker(dc, *sep);
  }

  // The objects are deselected before this method ends, because pen is deleted on return and
  // m_labelFont may be deleted and rebuilt at a later paint.
  if (oldFont) dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldPen);
}

void CRulerWnd::DrawMarker(CDC* dc, const SEPERATOR_TYPE& sep) {
  const int p = GetClientPixelFromPos(sep.nPos);
  const bool vertical = IsVertical();
  CRect r = MarkerRect(p);
  if (!vertical && m_dZoom != 1.0 && std::isfinite(m_dZoom)) {
    r.left = static_cast<int>(std::clamp(r.left * m_dZoom, -2147483648.0, 2147483647.0));
    r.right = static_cast<int>(std::clamp(r.right * m_dZoom, -2147483648.0, 2147483647.0));
  }
  CPen pen(PS_SOLID, 1, sep.clrLine);
  CBrush brush(sep.clrFill);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Rectangle(&r);
  // The triangle points toward the tick edge: base 2 pixels inside the far
  // side, apex at the centre 2 pixels inside the edge side.
  const int farSide = Across(2 * m_nSeperatorSize + 2), edgeSide = Across(2);
  const int inward = TicksOnLeadingEdge() ? 2 : -2;
  // With size 4, thickness 22 and trailing ticks, farSide is 12 and edgeSide 20. Inward is -2, so
  // the base lies at 14 and the apex at 18.
  const int base = farSide - inward, apex = edgeSide + inward;
  POINT tri[3];
  if (vertical) {
    tri[0] = POINT{base, r.top + 2};
    tri[1] = POINT{base, r.bottom - 2};
    tri[2] = POINT{apex, p};
  } else {
    tri[0] = POINT{r.left + 2, base};
    tri[1] = POINT{r.right - 2, base};
    tri[2] = POINT{p, apex};
  }
  dc->Polygon(tri, 3);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// ---- dragging --------------------------------------------------------------------
void CRulerWnd::InvertDragLine(CDC* dc, int millimetre) {
  // Inverting the same pixels twice restores them, so one call draws the line and the next removes
  // it. This holds while pitch, offset and scroll position stay the same between the two calls.
  const int p = GetClientPixelFromPos(millimetre);
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  const CRect line = IsVertical() ? CRect(client.left, p, client.right, p + 1) : CRect(p, client.top, p + 1, client.bottom);
  dc->InvertRect(&line);
}

// Off the scale GetMostPos gives -1: the old line is removed, and neither a notification nor a new
// line follows. Moves within the same millimetre do nothing.
int CRulerWnd::DraggingSeperator(int id, CPoint point) {
  if (!m_hWnd) return 0;
  HDC hdc = ::GetDC(m_hWnd);
  if (!hdc) return 0;
  // Kept because the notification handler may destroy the window, which clears m_hWnd, while
  // ReleaseDC below still needs the handle.
  const HWND self = m_hWnd;
  BorrowedDC dc(hdc);
  const int mm = GetMostPos(point);
  if (mm != m_nLastDragPos) {
    if (m_nLastDragPos >= 0) InvertDragLine(&dc, m_nLastDragPos);
    // Cleared before the send, so a mouse move handled inside the notification does not invert a
    // line that is already gone.
    m_nLastDragPos = -1;
    if (mm >= 0) {
      SendParentNotifyMessage(RULER_NOTIFY_DRAGGING, id, mm, m_nDragStartPos, 0, 0);
      if (::IsWindow(self) && m_hWnd == self) {
        InvertDragLine(&dc, mm);
        m_nLastDragPos = mm;
      }
    }
  }
  ::ReleaseDC(self, hdc);
  return 1;
}

void CRulerWnd::ConfineCursor(const SEPERATOR_TYPE& sep) {
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  const int lowest = std::max(sep.nMin, 0);
  const int highest = IsVertical() ? std::min(sep.nMax, m_nMargin) : sep.nMax;
  const int from = std::max(GetClientPixelFromPos(lowest), IsVertical() ? client.top : client.left);
  // The end of a clip rectangle is exclusive, so the extra pixel keeps the highest position
  // reachable.
  const int to = std::min(GetClientPixelFromPos(highest) + 1, IsVertical() ? client.bottom : client.right);
  CRect clip = client;
  if (IsVertical()) {
    clip.top = from;
    clip.bottom = std::max(from, to);
  } else {
    clip.left = from;
    clip.right = std::max(from, to);
  }
  ClientToScreen(&clip);
  // Remembered so that FreeCursor knows this ruler confined the cursor.
  m_rcDragClip = clip;
  ::ClipCursor(&clip);
}

// The cursor clip is shared by the whole desktop. The early return keeps a ruler that has not
// confined the cursor from lifting a limit set elsewhere.
void CRulerWnd::FreeCursor() {
  if (m_rcDragClip.IsRectEmpty()) return;
  m_rcDragClip.SetRectEmpty();
  ::ClipCursor(nullptr);
}

// Leaves the cursor clip alone. OnLButtonUp frees it even when a move has already reset the drag
// because its separator vanished.
void CRulerWnd::ResetDrag() {
  m_bMouseDown = FALSE;
  m_bDragging = FALSE;
  m_nDraggingId = -1;
  m_nDragStartPos = -1;
  m_nLastDragPos = -1;
}

void CRulerWnd::OnLButtonDown(UINT flags, CPoint point) {
  m_bMouseDown = TRUE;
  m_nDraggingId = SeperatorHitTest(point);
  const SEPERATOR_TYPE* sep = m_nDraggingId >= 0 ? GetSeperator(m_nDraggingId) : nullptr;
  // The starting place goes out as the old position with every dragging notification, since nPos
  // itself does not change until the button is released.
  m_nDragStartPos = sep ? sep->nPos : -1;
  CWnd::OnLButtonDown(flags, point);
}

void CRulerWnd::OnMouseMove(UINT flags, CPoint point) {
  if (m_bMouseDown && m_nDraggingId >= 0) {
    const SEPERATOR_TYPE* sep = GetSeperator(m_nDraggingId);
    if (!sep) {
      ResetDrag();
    } else {
      const bool first = !m_bDragging;
      if (first) {
        m_bDragging = TRUE;
        m_nLastDragPos = -1;
      }
      // DraggingSeperator may run a handler that deletes the separator, so ConfineCursor works
      // from this copy. The handler may also end the drag, hence the second look at m_bDragging.
      const SEPERATOR_TYPE copy = *sep;
      DraggingSeperator(m_nDraggingId, point);
      if (first && m_bDragging) ConfineCursor(copy);
    }
  }
  CWnd::OnMouseMove(flags, point);
}

void CRulerWnd::OnLButtonUp(UINT flags, CPoint point) {
  // Done before the notification, so the receiver, which might open a dialog, runs with a free
  // cursor.
  FreeCursor();
  if (m_bDragging && m_nDraggingId >= 0) {
    const int id = m_nDraggingId;
    const HWND self = m_hWnd;
    if (const SEPERATOR_TYPE* sep = GetSeperator(id)) {
      const int mm = GetMostPos(point);
      if (mm >= 0 && mm != sep->nPos) {
        // Sent before the new position is stored, so a handler that looks up the separator still
        // finds the old one. Its return value is not used and cannot veto the move.
        SendParentNotifyMessage(RULER_NOTIFY_MOVED, id, mm, sep->nPos, 0, 0);
        // The handler may have deleted the separator: look it up again.
        if (SEPERATOR_TYPE* again = GetSeperator(id)) again->nPos = mm;
      }
    }
    // The full repaint also wipes the inverted drag line.
    if (::IsWindow(self) && m_hWnd == self) Invalidate(TRUE);
  }
  ResetDrag();
  CWnd::OnLButtonUp(flags, point);
}

void CRulerWnd::OnTimer(UINT_PTR id) { CWnd::OnTimer(id); }

// Sends to the message target if its window exists, otherwise to the parent, and returns -1 when
// there is neither. The message carries a pointer to m_notifyInfo, which the next notification
// overwrites, so a receiver must copy what it wants to keep.
LRESULT CRulerWnd::SendParentNotifyMessage(UINT kind, int id, int newPos, int oldPos, int param1, int param2) {
  HWND target = nullptr;
  if (m_pMessageTarget && ::IsWindow(m_pMessageTarget->m_hWnd))
    target = m_pMessageTarget->m_hWnd;
  else if (m_hWnd)
    target = ::GetParent(m_hWnd);
  if (!target || !::IsWindow(target)) return -1;
  const int ctrlId = ::GetDlgCtrlID(m_hWnd);
  m_notifyInfo = RULERWNDNOTIFYINFO{};
  m_notifyInfo.hdr.hwndFrom = m_hWnd;
  m_notifyInfo.hdr.idFrom = static_cast<UINT_PTR>(ctrlId);
  m_notifyInfo.hdr.code = RULER_NOTIFY_CODE;
  m_notifyInfo.nSubMessage = kind;
  m_notifyInfo.dwRulerStyle = m_dwStyle;
  m_notifyInfo.nSeperatorID = id;
  m_notifyInfo.nNewPos = newPos;
  m_notifyInfo.nOldPos = oldPos;
  m_notifyInfo.nParam1 = param1;
  m_notifyInfo.nParam2 = param2;
  return ::SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(ctrlId), reinterpret_cast<LPARAM>(&m_notifyInfo));
}

// ---- creation --------------------------------------------------------------------
void CRulerWnd::PreSubclassWindow() {
  // Runs as the window is attached. SWP_FRAMECHANGED makes Windows recompute the client area,
  // which the new edge makes smaller.
  if (m_hWnd) ModifyStyleEx(0, WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, SWP_FRAMECHANGED);
}

