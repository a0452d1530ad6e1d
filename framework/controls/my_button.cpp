// CMyButton: the skinned button of the framework's dialogs.
#include "my_button.h"

#include <utility>

#include "control_common.h"

// Draws an owner-drawn button from up to seven bitmaps and reports its clicks. Mouse handlers and
// setters change m_nState, whose low four bits hold the look and whose bit 0x40 marks the button
// as disabled; OnPaint derives the image and the text color from it. Press saves the old state and
// takes the mouse capture, OnMouseMove tracks the pointer crossing the edge, and OnLButtonUp
// settles the look and posts the click. The check value is kept apart from the look, in m_nCheck.
// The button's caption is the window text itself.
IMPLEMENT_DYNCREATE(CMyButton, CObject)

CMyButton::CMyButton(CWnd* owner) : m_pOwner(owner) {}

CMyButton::~CMyButton() {
  // The tooltip is a separate window that InitToolTip creates on demand, so it may not exist here.
  if (m_ToolTip.m_hWnd) m_ToolTip.DestroyWindow();
}

void CMyButton::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  ModifyStyle(0, BS_OWNERDRAW);
}

BOOL CMyButton::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(0x8);
  return CWnd::PreCreateWindow(cs);
}

BOOL CMyButton::PreTranslateMessage(MSG* msg) {
  // Creates the tooltip on the first message after the window exists; later calls return at once.
  InitToolTip();
  if (msg) {
    if (m_ToolTip.m_hWnd) m_ToolTip.RelayEvent(msg);
    // The second press of a fast pair arrives as a double click. Rewritten here, it goes to
    // OnLButtonDown, so two quick clicks give two full presses. The tooltip has already seen the
    // original message.
    if (msg->message == WM_LBUTTONDBLCLK) msg->message = WM_LBUTTONDOWN;
  }
  return CWnd::PreTranslateMessage(msg);
}

void CMyButton::SetTextColor(COLORREF normal, COLORREF pressed, BOOL repaint) {
  m_crText = normal;
  // CLR_INVALID for the pressed color means "same as normal".
  m_crTextPressed = pressed == CLR_INVALID ? normal : pressed;
  if (repaint) Repaint();
}

int CMyButton::SetBitmap(LPCTSTR, BYTE) { return 0; }

BOOL CMyButton::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CMyButton::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  if (!parent || m_hWnd) return FALSE;
  // An owner given to the constructor wins; the parent is used only when there was none. Target()
  // sends clicks by this choice.
  if (!m_pOwner) m_pOwner = parent;
  m_nID = id;
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
  return kvctl::CreateSkinnedButton(this, rect, parent, id, flags, WS_CHILD | WS_CLIPSIBLINGS | kvctl::CommonStyle(flags, false), m_nStyle);
}

void CMyButton::ShowWindow2(int show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CMyButton::RedrawWindow(BOOL erase) {
  if (m_hWnd) Invalidate(erase);
  return 0;
}

int CMyButton::SendUserDecision(int) { return 0; }

BOOL CMyButton::SetFontFace(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut) {
  if (!face || !*face) return FALSE;
  brennic::controls::MakeControlFont(m_Font, face, height, bold, italic, underline, strikeOut, FALSE);
  return m_Font.m_hObject ? TRUE : FALSE;
}

// Stores the handles only. The destructor deletes none of them, so the caller must keep the
// bitmaps alive while the button can paint. No repaint is requested here.
void CMyButton::SetSkin(HBITMAP b1, HBITMAP b2, HBITMAP b3, HBITMAP b4, HBITMAP b5, HBITMAP b6, HBITMAP b7,
                        int mode) {
  m_hBitmap1 = b1;
  m_hBitmap2 = b2;
  m_hBitmap3 = b3;
  m_hBitmap4 = b4;
  m_hBitmap5 = b5;
  m_hBitmap6 = b6;
  m_hBitmap7 = b7;
  m_nSkinMode = mode;
}

void CMyButton::SetTextArea(int x, int y, int w, int h, UINT format) {
  m_rcText.SetRect(x, y, x + w, y + h);
  m_nTextFormat = format;
}

void CMyButton::SetTextArea(const RECT& rect, UINT format) {
  m_rcText = rect;
  m_nTextFormat = format;
}

// Works from the stored control size, so it belongs after Create. MoveWindow does not recompute
// the area; call this again after a resize.
void CMyButton::SetTextAreaWithMargin(const RECT& m, UINT format) {
  m_rcText.SetRect(m.left, m.top, m_nWidth + m.left - m.right, m_nHeight + m.top - m.bottom);
  m_nTextFormat = format;
}

void CMyButton::SetTextWithMargin(LPCTSTR text, const RECT& margins, UINT format, BOOL repaint) {
  SetTextAreaWithMargin(margins, format);
  SetText(text, repaint);
}

void CMyButton::SetText(LPCTSTR text, BOOL repaint) {
  // The text lives in the window, so a text set before Create is dropped, not remembered.
  if (!m_hWnd) return;
  SetWindowText(text ? text : u"");
  if (repaint) Repaint();
}

void CMyButton::SetTextWithInt(int value, BOOL repaint) {
  if (!m_hWnd) return;
  SetText(kvctl::PrintedText(u"%d", value), repaint);
}

void CMyButton::SetTextWithDouble(LPCTSTR format, double value, BOOL repaint) {
  // The format must consume exactly one double, as "%.1f" does. A null format leaves the old text.
  if (!format) return;
  SetText(kvctl::PrintedText(format, value), repaint);  // cut at 29 characters
}

void CMyButton::SetCheck(int check, BOOL repaint, BOOL playSound) {
  m_nCheck = check;
  // Both branches keep the disabled bit: state 0x41 becomes 0x48 when checked and 0x40 when
  // unchecked.
  if (check)
    m_nState = (m_nState & 0x40) | 8;
  else
    m_nState &= ~0xF;
  if (playSound) BtnPlay();
  if (repaint) Repaint();
}

// 0 selects look 0, 1 selects look 8, and other values toggle: look 0 becomes 8, a nonzero look
// becomes 0. So SetState(2) turns 0x48 into 0x40, still disabled. m_nCheck is not touched.
void CMyButton::SetState(int state, BOOL repaint) {
  const int look = m_nState & 0xF;
  int next;
  if (state == 0)
    next = 0;
  else if (state == 1)
    next = 8;
  else
    next = look == 0 ? 8 : 0;
  m_nState = (m_nState & 0x40) | next;
  if (repaint) Repaint();
}

// Returns whether the button was enabled before, the reverse of the Win32 EnableWindow, which
// returns nonzero for a window that was disabled. Before Create, bit 0x40 alone carries the
// setting.
BOOL CMyButton::EnableWindow(BOOL enable) {
  const BOOL was = m_hWnd ? CWnd::IsWindowEnabled() : !(m_nState & 0x40);
  if (enable)
    m_nState &= ~0x40;
  else
    m_nState |= 0x40;
  if (m_hWnd) {
    CWnd::EnableWindow(enable);
    Repaint();
  }
  return was;
}

int CMyButton::BtnPlay() { return m_pSound ? kvctl::PlayWave(m_pSound, m_nSoundFlags) : 0; }

void CMyButton::SetBorderType(int width, int corner, COLORREF color, int penStyle) {
  m_nBorderWidth = width;
  m_nCornerW = m_nCornerH = corner;
  m_crPen = color;
  m_nPenStyle = penStyle;
  // The pen object holds one handle at a time, so the old pen goes before the new one is made.
  m_BorderPen.DeleteObject();
  m_BorderPen.CreatePen(penStyle, width, color);
}

void CMyButton::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  brennic::controls::MoveControl(*this, x, y, w, h, repaint, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
}

void CMyButton::MoveWindow(LPCRECT r, BOOL repaint) {
  if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

void CMyButton::InitToolTip() {
  if (m_ToolTip.m_hWnd || !m_hWnd) return;
  if (!m_ToolTip.Create(this, m_dwToolTipStyle)) return;
  // The tooltip stays silent until SetTooltipText gives it a text and activates it.
  m_ToolTip.Activate(FALSE);
  // A maximum width also lets the tooltip break long text into several lines.
  m_ToolTip.SetMaxTipWidth(400);
}

void CMyButton::SetTooltipText(LPCTSTR text, BOOL activate) {
  if (!text) return;
  InitToolTip();
  if (!m_ToolTip.m_hWnd) return;
  // The single tool, id 1, is registered once, with the client area of that moment; later calls
  // only replace its text.
  if (m_ToolTip.GetToolCount() == 0) {
    CRect r;
    GetClientRect(&r);
    m_ToolTip.AddTool(this, text, &r, 1);
  }
  m_ToolTip.UpdateTipText(text, this, 1);
  m_ToolTip.Activate(activate);
}

void CMyButton::ActivateTooltip(BOOL activate) {
  if (m_ToolTip.m_hWnd && m_ToolTip.GetToolCount() > 0) m_ToolTip.Activate(activate);
}

// The style is read when InitToolTip creates the window, so this has no effect on a tooltip that
// already exists. PreTranslateMessage may create it at the first message.
int CMyButton::EnableBalloonTooltip() {
  m_dwToolTipStyle |= 0x40;
  return 0;
}

LRESULT CMyButton::OnBMSetCheck(WPARAM wParam, LPARAM) {
  m_nCheck = wParam != 0;
  return 0;
}

LRESULT CMyButton::OnBMGetCheck(WPARAM, LPARAM) { return m_nCheck; }

// Indexes run from 1 to 7. Others give null, which lets PaintImageIndex use 0 for "no image".
HBITMAP CMyButton::Image(int index) const {
  switch (index) {
    case 1: return m_hBitmap1;
    case 2: return m_hBitmap2;
    case 3: return m_hBitmap3;
    case 4: return m_hBitmap4;
    case 5: return m_hBitmap5;
    case 6: return m_hBitmap6;
    case 7: return m_hBitmap7;
    default: return nullptr;
  }
}

// Chooses the bitmap for the current state and tells through focusMark whether a focus rectangle
// should replace a missing image. Disabled wins over the look. With style bit 0x10 the check value
// selects the pair 4/5 or 2/3; without it the look alone decides.
int CMyButton::PaintImageIndex(bool* focusMark) const {
  bool mark = false;
  int image = 2;
  const int look = m_nState & 0xF;
  // The window is asked too, because it can be disabled without going through EnableWindow of this
  // class, leaving bit 0x40 clear.
  const bool disabled = (m_nState & 0x40) || (m_hWnd && !CWnd::IsWindowEnabled());
  // `pick` is the image, or `fallback` (with the focus mark when asked) when it is missing.
  auto pick = [this, &mark](int want, int fallback, bool markOnFallback) {
    if (Image(want)) return want;
    if (markOnFallback) mark = true;
    return fallback;
  };
  if (disabled) {
    image = 6;
  } else if (m_nStyle & 0x10) {
    // Example: checked with look 1 and no fifth bitmap gives image 4 with the mark; look 8 gives
    // image 4 without it.
    const bool checked = m_nCheck != 0;
    if (look == 0)
      image = checked ? 4 : 2;
    else if (look == 1 || look == 4)
      image = checked ? pick(5, 4, true) : pick(3, 2, true);
    else if (look == 2 || look == 8)
      image = checked ? pick(5, 4, false) : pick(3, 2, false);
    else
      image = 2;
  } else {
    switch (look) {
      case 0: image = 2; break;
      case 1: image = (m_nSkinMode < 3 && m_hBitmap4) ? 4 : 3; break;
      case 2:
      case 8: image = 4; break;
      case 4: image = m_hBitmap5 ? 5 : 3; break;
      default: image = 2;
    }
  }
  // Last resorts: a missing choice falls back to image 2, and without that to 0, which paints no
  // image. A disabled button without bitmap 6 thus shows bitmap 2.
  if (!Image(image)) image = 2;
  if (!Image(image)) image = 0;
  if (focusMark) *focusMark = mark;
  return image;
}

int CMyButton::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  return 0;
}

void CMyButton::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  HDC dc = paint.dc();
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  bool mark = false;
  const int image = PaintImageIndex(&mark);
  if (image) kvctl::BlitBitmap(dc, 0, 0, client.Width(), client.Height(), Image(image), 0, 0);

  const std::u16string text = GetWindowText();
  if (!text.empty()) {
    // Font order: the button's own, then the fallback font, then whatever the device context
    // already has.
    HFONT font = m_Font.m_hObject ? static_cast<HFONT>(m_Font)
                 : m_pFallbackFont ? static_cast<HFONT>(*m_pFallbackFont)
                                   : nullptr;
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    const int look = m_nState & 0xF;
    const bool disabled = (m_nState & 0x40) || !CWnd::IsWindowEnabled();
    const COLORREF color = (!disabled && look != 0) ? m_crTextPressed : m_crText;
    if (color != CLR_INVALID) ::SetTextColor(dc, color);
    // DrawText can modify the rectangle it gets, for instance with DT_CALCRECT, so it works on a
    // copy.
    RECT r = m_rcText;
    ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, m_nTextFormat);
    // A font must not stay selected in a device context, or it could not be deleted properly
    // later.
    if (oldFont) ::SelectObject(dc, oldFont);
  }
  if (m_bShowBorder || (m_bDrawFocusOnClick && mark)) ::DrawFocusRect(dc, &client);
}

// TRUE reports the background as erased, so pixels that OnPaint does not cover keep their old
// content.
BOOL CMyButton::OnEraseBkgnd(HDC) { return TRUE; }

void CMyButton::OnKillFocus(CWnd* newWnd) { CWnd::OnKillFocus(newWnd); }

bool CMyButton::Inside(CPoint p) const {
  return kvctl::InClient(*this, p);
}

CWnd* CMyButton::Target() const { return m_pOwner ? m_pOwner : GetParent(); }

void CMyButton::Repaint() {
  if (m_hWnd) Invalidate(FALSE);
}

void CMyButton::Press() {
  m_bClicked = TRUE;
  // With the capture, moves and the release reach the button even when the pointer has left it.
  SetCapture();
  // Saved before the look changes: OnLButtonUp swaps the two states when the pointer crossed the
  // edge unseen.
  m_nSavedState = m_nState;
  m_bMouseInside = TRUE;
  m_nState = (m_nState & 0x40) | kvctl::PressedState(m_nState & 0xF);
  Repaint();
  // The callback sees the new state. BtnPlay still uses this object afterwards, so the callback
  // must not delete the button.
  if (m_pfnClicked && m_pCallbackContext)
    m_pfnClicked(m_pCallbackContext, m_nID ? m_nID : static_cast<UINT>(GetDlgCtrlID()), 1, m_nState, nullptr);
  BtnPlay();
}

void CMyButton::OnLButtonDown(UINT, CPoint point) {
  if (Inside(point)) Press();
}

void CMyButton::OnLButtonDblClk(UINT, CPoint point) {
  if (!Inside(point)) return;
  if (m_bDblClickAsPress) {
    Press();
  } else {
    // No capture and no pressed look here; the click is posted only if the release comes inside.
    m_bClicked = TRUE;
    BtnPlay();
  }
}

void CMyButton::OnMouseMove(UINT, CPoint point) {
  if (!m_bClicked || ::GetCapture() != m_hWnd) return;
  if (kvctl::CrossEdge(Inside(point) ? TRUE : FALSE, m_bMouseInside, m_nState, m_nSavedState)) Repaint();
}

void CMyButton::OnLButtonUp(UINT, CPoint point) {
  // Read before ReleaseCapture, which would make the answer false.
  const bool captured = ::GetCapture() == m_hWnd;
  const bool inside = Inside(point);
  // Neither pressed here nor released here: not this button's business.
  if (!captured && !inside) return;
  if (captured) ::ReleaseCapture();
  if (m_bClicked && m_bMouseInside != (inside ? TRUE : FALSE)) {
    // No move reported the last crossing of the edge: show the look it would have left.
    std::swap(m_nState, m_nSavedState);
  }
  if (inside) {
    m_nState = (m_nState & 0x40) | kvctl::ReleasedState(m_nStyle, m_nState & 0xF);
    // A click needs both ends: pressing inside, dragging out and releasing there posts nothing.
    if (m_bClicked) kvctl::PostClicked(this, Target(), m_nID);
  }
  m_bClicked = FALSE;
  m_bMouseInside = FALSE;
  Repaint();
}
