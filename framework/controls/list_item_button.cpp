// CListItemButton: a list entry of bitmap strips and two texts.
#include "list_item_button.h"

#include <algorithm>
#include <utility>

#include "control_common.h"

IMPLEMENT_DYNCREATE(CListItemButton, CObject)

namespace {
constexpr int kAuxLineBuffer = 250;  // GetAuxNthText: 249 characters and the terminator

// The frame to draw: the index, one further while pressed on a strip of
// several frames, never past the strip's last frame.
int FrameOf(int index, int count, bool pressed) {
  if (pressed && count > 1) ++index;
  return std::min(index, count - 1);
}
}  // namespace

CListItemButton::CListItemButton(CWnd* owner) : m_pOwner(owner) {}

CListItemButton::~CListItemButton() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  kvctl::FreeText(m_pszMainText);
  kvctl::FreeText(m_pszSubText);
  kvctl::FreeText(m_pszAuxText);
}

BOOL CListItemButton::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CListItemButton::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  if (!parent || m_hWnd) return FALSE;
  if (!m_pOwner) m_pOwner = parent;
  m_nID = id;
  m_rcWindow = rect;
  m_nX = rect.left;
  m_nY = rect.top;
  if (m_nItemW <= 0) m_nItemW = rect.right - rect.left;
  if (m_nItemH <= 0) m_nItemH = rect.bottom - rect.top;
  return kvctl::CreateSkinnedButton(this, rect, parent, id, flags, WS_CHILD | kvctl::CommonStyle(flags, true), m_nStyle);
}

void CListItemButton::SetBgImage(HBITMAP strip, int itemW, int itemH, int count, int index) {
  m_hBg = strip;
  if (itemW > 0) m_nItemW = itemW;
  if (itemH > 0) m_nItemH = itemH;
  m_nBgCount = std::max(0, count);
  m_nBgIndex = index;
}

int CListItemButton::SetBgImageIndex(int index, BOOL repaint) {
  index = std::clamp(index, 0, std::max(0, m_nBgCount - 1));
  if (index != m_nBgIndex) {
    m_nBgIndex = index;
    if (repaint) Repaint();
  }
  return index;
}

int CListItemButton::SetChecked(BOOL checked, BOOL repaint) {
  if (m_hBg && m_nBgIndex >= 0 && checked && m_nBgIndex % 2 == 0) SetBgImageIndex(m_nBgIndex + 1, repaint);
  return 0;
}

void CListItemButton::SetImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW, int srcH,
                               int stretch, bool main) {
  (main ? m_hMain : m_hAux) = bitmap;
  if (x >= 0 && y >= 0 && w > 0 && h > 0) (main ? m_rcMain : m_rcAux).SetRect(x, y, x + w, y + h);
  if (srcW > 0 && srcH > 0) (main ? m_szMainSrc : m_szAuxSrc) = CSize(srcW, srcH);
  if (count >= 0) (main ? m_nMainCount : m_nAuxCount) = count;
  if (index >= 0) (main ? m_nMainIndex : m_nAuxIndex) = index;
  if (stretch == 0 || stretch == 1) SetFlag(main ? 4 : 8, stretch);
}

void CListItemButton::SetMainImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW,
                                   int srcH, int stretch) {
  SetImage(bitmap, x, y, w, h, count, index, srcW, srcH, stretch, true);
}

void CListItemButton::SetMainImage2(HBITMAP bitmap, int srcW, int srcH, int stretch) {
  m_hMain = bitmap;
  if (srcW > 0 && srcH > 0) m_szMainSrc = CSize(srcW, srcH);
  if (stretch == 0 || stretch == 1) SetFlag(4, stretch);
}

void CListItemButton::SetMainImagePos(int x, int y, int w, int h, int stretch) {
  m_rcMain.SetRect(x, y, x + w, y + h);
  if (stretch == 0 || stretch == 1) SetFlag(4, stretch);
}

void CListItemButton::SetMainImageIndex(int index, BOOL repaint) {
  m_nMainIndex = index;
  if (repaint) Repaint(&m_rcMain);
}

void CListItemButton::SetAuxImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW,
                                  int srcH, int stretch) {
  SetImage(bitmap, x, y, w, h, count, index, srcW, srcH, stretch, false);
}

void CListItemButton::SetAuxImagePos(int x, int y, int w, int h) { m_rcAux.SetRect(x, y, x + w, y + h); }

void CListItemButton::SetAuxImageIndex(int index, BOOL repaint) {
  m_nAuxIndex = index;
  if (repaint) Repaint(&m_rcAux);
}

void CListItemButton::ShowNextAuxImage(BOOL repaint) {
  const int next = m_nAuxIndex + 1;
  SetAuxImageIndex(next >= m_nAuxCount ? 0 : next, repaint);
}

UINT_PTR CListItemButton::StartTimer(BOOL start, int periodMs) {
  if (!start) {
    if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
    m_nTimer = 0;
    return 0;
  }
  if (m_nTimer) return m_nTimer;
  if (!m_hWnd) return 0;
  m_nTimer = SetTimer(1, static_cast<UINT>(std::max(1, periodMs)));
  return m_nTimer;
}

void CListItemButton::SetMainText(LPCTSTR text, BOOL repaint, int mode) {
  kvctl::FreeText(m_pszMainText);
  m_pszMainText = kvctl::DupText(text);
  if (mode > 0) m_nTextMode = mode;
  if (repaint) Repaint();
}

void CListItemButton::SetSubText(LPCTSTR text, BOOL repaint, int mode) {
  kvctl::FreeText(m_pszSubText);
  m_pszSubText = kvctl::DupText(text);
  if (mode > 0) m_nTextMode = mode;
  if (repaint) Repaint();
}

void CListItemButton::SetMainTextArea(int x, int y, int w, int h, UINT format, COLORREF color, COLORREF selected) {
  m_rcMainText.SetRect(x, y, x + w, y + h);
  m_nMainFormat = format;
  SetMainTextColor(color, selected);
}

void CListItemButton::SetSubTextArea(int x, int y, int w, int h, UINT format, COLORREF color, COLORREF selected) {
  m_rcSubText.SetRect(x, y, x + w, y + h);
  m_nSubFormat = format;
  SetSubTextColor(color, selected);
}

void CListItemButton::SetMainTextColor(COLORREF color, COLORREF selected) {
  m_crMainText[0] = color;
  m_crMainText[1] = selected == CLR_INVALID ? color : selected;
}

void CListItemButton::SetSubTextColor(COLORREF color, COLORREF selected) {
  m_crSubText[0] = color;
  m_crSubText[1] = selected == CLR_INVALID ? color : selected;
}

void CListItemButton::RebuildFont(CFont& font, LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline,
                                  BYTE strikeOut, BOOL antialiased) {
  if (!face || !*face) return;
  // As the controls' common font, but in the default character set.
  TCHAR name[LF_FACESIZE] = {};
  tcsncpy(name, face, LF_FACESIZE - 1);
  name[LF_FACESIZE - 1] = 0;
  font.DeleteObject();
  font.CreateFont(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, strikeOut, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, antialiased ? ANTIALIASED_QUALITY : DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_SWISS, name);
}

void CListItemButton::SetMainFont(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                                  BOOL antialiased) {
  RebuildFont(m_MainFont, face, height, bold, italic, underline, strikeOut, antialiased);
}

void CListItemButton::SetSubFont(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                                 BOOL antialiased) {
  RebuildFont(m_SubFont, face, height, bold, italic, underline, strikeOut, antialiased);
}

void CListItemButton::SetAuxText(LPCTSTR text, BOOL repaint) {
  kvctl::FreeText(m_pszAuxText);
  m_pszAuxText = kvctl::DupText(text);
  if (repaint) Repaint();
}

int CListItemButton::GetAuxNthText(int n, LPTSTR out) const {
  if (!out) return 0;
  out[0] = 0;
  if (!m_pszAuxText || n < 0) return 0;
  const TCHAR* line = m_pszAuxText;
  for (int i = 0; i < n; ++i) {
    line = tcschr(line, u'\n');
    if (!line) return 0;
    ++line;
  }
  const TCHAR* end = tcschr(line, u'\n');
  size_t len = end ? static_cast<size_t>(end - line) : tcslen(line);
  len = std::min<size_t>(len, kAuxLineBuffer - 1);
  std::copy(line, line + len, out);
  out[len] = 0;
  return 1;
}

void CListItemButton::SetCheck2(int check, int colorIndex, BOOL repaint, int) {
  m_nCheck = check;
  if (check)
    m_nState |= 8;
  else
    m_nState &= ~(2 | 8);
  m_nColorIndex = colorIndex < 0 ? check : colorIndex;
  if (repaint) Repaint();
}

void CListItemButton::SetSelected(int selected, int checked, BOOL repaint) {
  if (selected == 1) m_nState |= 2;
  else if (selected == 0) m_nState &= ~(1 | 2);
  if (checked == 1) m_nState |= 8;
  else if (checked == 0) m_nState &= ~(4 | 8);
  m_nCheck = m_nColorIndex = (selected == 1 || checked == 1) ? 1 : 0;
  if (repaint) Repaint();
}

void CListItemButton::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  m_nX = x;
  m_nY = y;
  m_rcWindow.SetRect(x, y, x + w, y + h);
  if (m_rcMainText.Width() <= 0 || m_rcMainText.Height() <= 0) m_rcMainText.SetRect(0, 0, w, h);
  if (m_hWnd) CWnd::MoveWindow(x, y, w, h, repaint);
}

void CListItemButton::Refresh() { Repaint(); }

void CListItemButton::Repaint(const RECT* area) {
  if (m_hWnd) InvalidateRect(area, FALSE);
}

void CListItemButton::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (!paint.dc()) return;
  CRect client;
  GetClientRect(&client);
  kvctl::Canvas canvas(client.Width(), client.Height());
  HDC dc = canvas.dc();
  // The parent's pixels would show through nothing: start from the button face.
  canvas.Fill(::GetSysColor(COLOR_BTNFACE));
  const bool pressed = (m_nState & 0xF) != 0;

  if (m_hBg && m_nBgCount > 0 && m_nBgIndex >= 0) {
    const int frame = FrameOf(m_nBgIndex, m_nBgCount, pressed);
    kvctl::BlitBitmap(dc, 0, 0, client.Width(), client.Height(), m_hBg, frame * m_nItemW, 0);
  }
  auto drawImage = [&](HBITMAP bitmap, const CRect& r, int index, int count, CSize src, bool stretch) {
    if (!bitmap || index < 0 || r.Width() <= 0 || r.Height() <= 0) return;
    if (stretch) {
      if (src.cx <= 0 || src.cy <= 0) src = kvctl::BitmapSize(bitmap);
      kvctl::StretchBitmap(dc, r.left, r.top, r.Width(), r.Height(), bitmap, 0, 0, src.cx, src.cy);
      return;
    }
    if (count <= 0) return;
    const int frame = FrameOf(index, count, pressed);
    kvctl::BlitBitmap(dc, r.left, r.top, r.Width(), r.Height(), bitmap, frame * r.Width(), 0);
  };
  if (m_bImageFlags & 1) drawImage(m_hMain, m_rcMain, m_nMainIndex, m_nMainCount, m_szMainSrc, m_bImageFlags & 4);
  if (m_bImageFlags & 2) drawImage(m_hAux, m_rcAux, m_nAuxIndex, m_nAuxCount, m_szAuxSrc, m_bImageFlags & 8);

  const int sel = m_nColorIndex ? 1 : 0;
  ::SetBkMode(dc, TRANSPARENT);
  auto drawText = [dc](LPCTSTR text, CFont& font, COLORREF color, RECT r, UINT format) {
    HGDIOBJ old = font.m_hObject ? ::SelectObject(dc, font.m_hObject) : nullptr;
    if (color != CLR_INVALID) ::SetTextColor(dc, color);
    ::DrawText(dc, text, -1, &r, format);
    if (old) ::SelectObject(dc, old);
  };
  if ((m_nTextMode & 1) && m_pszMainText && *m_pszMainText)
    drawText(m_pszMainText, m_MainFont, m_crMainText[sel], m_rcMainText, m_nMainFormat);
  if (m_pszSubText && *m_pszSubText) {
    if (m_nTextMode & 2)
      drawText(m_pszSubText, m_MainFont, m_crMainText[sel], m_rcMainText, m_nMainFormat);
    else
      drawText(m_pszSubText, m_SubFont, m_crSubText[sel], m_rcSubText, m_nSubFormat);
  }
  canvas.CopyTo(paint.dc());
}

void CListItemButton::OnTimer(UINT_PTR id) {
  if (id == 1) ShowNextAuxImage(TRUE);
  else CWnd::OnTimer(id);
}

BOOL CListItemButton::OnEraseBkgnd(HDC) { return TRUE; }

bool CListItemButton::Inside(CPoint p) const {
  return kvctl::InClient(*this, p);
}

void CListItemButton::OnLButtonDown(UINT, CPoint point) {
  if (!Inside(point)) return;
  SetCapture();
  m_nSavedState = m_nState;
  m_bPressing = TRUE;
  m_bInside = TRUE;
  m_nState = kvctl::PressedState(m_nState & 0xF);
  Repaint();
}

void CListItemButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CListItemButton::OnMouseMove(UINT, CPoint point) {
  if (!m_bPressing || ::GetCapture() != m_hWnd) return;
  if (kvctl::CrossEdge(Inside(point) ? TRUE : FALSE, m_bInside, m_nState, m_nSavedState)) Repaint();
}

void CListItemButton::OnLButtonUp(UINT, CPoint point) {
  const bool captured = ::GetCapture() == m_hWnd;
  const bool inside = Inside(point);
  if (!captured && !inside) return;
  if (captured) ::ReleaseCapture();
  if (m_bPressing && !m_bInside) std::swap(m_nState, m_nSavedState);  // back to the pressed look
  if (inside && m_bPressing) {
    m_nState = kvctl::ReleasedState(m_nStyle, m_nState & 0xF);
    kvctl::PostClicked(this, m_pOwner ? m_pOwner : GetParent(), m_nID);
  } else if (m_bPressing) {
    m_nState = m_nSavedState;
  }
  m_bPressing = FALSE;
  m_bInside = FALSE;
  Repaint();
}
