// CPictureCtrl (frames of a strip, animated) and CPictureCtrl2 (an image list over a background).
#include "picture_ctrl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "control_common.h"

namespace {
// Implements two picture controls that paint through an off-screen canvas. CPictureCtrl shows one
// frame of a horizontal strip over a background, and a timer or a click can advance it.
// CPictureCtrl2 shows one image of a list, chosen by index or computed from a value, with a text
// and an error background on top of the usual ones. Both keep m_nCurIndex as the wanted image and
// m_nLastDrawn as the painted one, and skip repaints when they agree. Both delete only bitmaps
// marked as their own.
constexpr int kErrorTextBuffer = 250;  // the error text: 249 characters and the terminator

COLORREF OrButtonFace(COLORREF c) { return c == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : c; }

// A quotient or value cut toward zero into the int range (a tiny step can
// give an index far outside it).
int ToIndex(double v) {
  // Only NaN differs from itself; it becomes 0.
  if (!(v == v)) return 0;
  // Converting a double outside the int range is undefined, so the limits are tested first: 1e12
  // gives INT_MAX.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}
}  // namespace

// ===== CPictureCtrl ======================================================================
CPictureCtrl::CPictureCtrl() = default;

CPictureCtrl::~CPictureCtrl() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  Clean();
}

BOOL CPictureCtrl::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CPictureCtrl::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  if (!parent || m_hWnd) return FALSE;
  m_nID = id;
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
  m_bNotify = (flags & kvctl::kCreateNotify) ? TRUE : FALSE;
  return brennic::controls::CreateStaticChild(this, rect, parent, id, flags, WS_CLIPSIBLINGS);
}

// Takes borrowed bitmaps: the caller keeps them alive and deletes them. Clean runs first, so
// neither handle may be one the control currently owns. startIndex is not limited here; an index
// outside the strip paints nothing.
int CPictureCtrl::Initialize(HBITMAP background, HBITMAP strip, int frameW, int frameH, int count, int x, int y,
                             int startIndex, COLORREF transparent) {
  Clean();
  m_hBackground = background;
  m_hStrip = strip;
  m_bOwned = 0;
  m_nFrameW = frameW;
  m_nFrameH = frameH;
  m_nCount = std::max(0, count);
  m_nFrameX = x;
  m_nFrameY = y;
  m_nCurIndex = startIndex;
  m_crTransparent = transparent;
  return 1;
}

int CPictureCtrl::Initialize(LPCTSTR backgroundFile, LPCTSTR stripFile, int frameW, int frameH, int count, int x,
                             int y, int startIndex, COLORREF transparent) {
  HBITMAP bg = (backgroundFile && *backgroundFile) ? platform::ui::LoadBitmapFile(backgroundFile) : nullptr;
  HBITMAP strip = (stripFile && *stripFile) ? platform::ui::LoadBitmapFile(stripFile) : nullptr;
  Initialize(bg, strip, frameW, frameH, count, x, y, startIndex, transparent);
  // Set after the call, because the other Initialize resets m_bOwned to 0. Bit 1 stands for the
  // background and bit 2 for the strip, so both loaded gives 3. A file that failed to load leaves
  // a null bitmap and no bit; the result is 1 regardless.
  m_bOwned = static_cast<BYTE>((bg ? 1 : 0) | (strip ? 2 : 0));
  return 1;
}

void CPictureCtrl::SetBkImage(HBITMAP bitmap, BOOL owned, BOOL repaint) {
  // An owned bitmap is deleted when replaced, but not when the same handle is set again, as it
  // stays in use.
  if ((m_bOwned & 1) && m_hBackground && m_hBackground != bitmap) ::DeleteObject(m_hBackground);
  m_hBackground = bitmap;
  m_bOwned = static_cast<BYTE>(owned ? (m_bOwned | 1) : (m_bOwned & ~1));
  if (repaint) Refresh();
}

void CPictureCtrl::SetFrontImage(HBITMAP bitmap, int srcW, int srcH, BOOL owned, BOOL repaint, int sizeMode) {
  if ((m_bOwned & 2) && m_hStrip && m_hStrip != bitmap) ::DeleteObject(m_hStrip);
  m_hStrip = bitmap;
  m_nStripSrcW = srcW;
  m_nStripSrcH = srcH;
  m_bOwned = static_cast<BYTE>(owned ? (m_bOwned | 2) : (m_bOwned & ~2));
  // 0 keeps the current size mode.
  if (sizeMode) m_nSizeMode = sizeMode;
  if (repaint) Refresh();
}

int CPictureCtrl::SetImageIndex(int index, BOOL repaint) {
  // Too high an index is cut to the last frame: 9 of 5 frames gives 4. A negative one passes
  // through, and OnPaint then draws nothing.
  if (index > 0 && index > m_nCount - 1) index = m_nCount - 1;
  m_nCurIndex = index;
  if (repaint && index != m_nLastDrawn) Refresh();
  return index;
}

// Moves by m_nStep. Running past the end wraps to frame 0 without carrying the excess: 5 frames,
// index 4 and step 2 give 0, not 1. Without wrap it stops at the first or last frame.
int CPictureCtrl::GetNextImageIndex(BOOL wrap) const {
  if (m_nCount < 1) return m_nCurIndex;
  const int next = m_nCurIndex + m_nStep;
  if (next > m_nCount - 1) return wrap ? 0 : m_nCount - 1;
  if (next < 0) return wrap ? m_nCount - 1 : 0;
  return next;
}

int CPictureCtrl::SetNextImageIndex(BOOL wrap, BOOL repaint) {
  m_nCurIndex = GetNextImageIndex(wrap);
  if (repaint && m_nCurIndex != m_nLastDrawn) Refresh();
  return m_nCurIndex;
}

// The timer's step: always one frame, whatever m_nStep says. With m_bHideAfterLoop the strip plays
// once, holds its last frame for some ticks, then stops the timer and hides the window.
void CPictureCtrl::ShowNextImage(BOOL repaint) {
  int next = m_nCurIndex + 1;
  const bool wrapped = next >= m_nCount;
  if (wrapped) next = 0;
  if (m_bHideAfterLoop) {
    if (wrapped) m_bLoopEnded = TRUE;
    if (m_bLoopEnded) {
      m_nCurIndex = m_nCount - 1;
      // The wrapping tick counts too: with a limit of 3, the window hides on the second tick after
      // the loop ended.
      if (++m_nTicks >= m_nTickLimit) {
        StartTimer(FALSE, 0, -1);
        if (m_hWnd) ShowWindow(SW_HIDE);
      }
      return;
    }
  }
  m_nCurIndex = next;
  if (repaint && m_nCurIndex != m_nLastDrawn) Refresh();
}

// Clears the counters as well, so calling it again arms another single run.
void CPictureCtrl::HideOnOneLoopEnded(BOOL enable, int ticks) {
  m_bHideAfterLoop = enable;
  m_nTickLimit = ticks;
  m_nTicks = 0;
  m_bLoopEnded = FALSE;
}

// `show` is 1 to show and raise the window, 0 to hide it, and other values leave it alone.
// Starting a running timer keeps the old period; stop it first to change the period.
UINT_PTR CPictureCtrl::StartTimer(BOOL start, int periodMs, int show) {
  if (start) {
    if (!m_nTimer && m_hWnd) m_nTimer = SetTimer(1, static_cast<UINT>(std::max(1, periodMs)));
  } else {
    if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  if (m_hWnd && show == 1) {
    ShowWindow(SW_SHOW);
    BringWindowToTop();
  } else if (m_hWnd && show == 0) {
    ShowWindow(SW_HIDE);
  }
  return m_nTimer;
}

int CPictureCtrl::PlayClickSound() { return m_pSound ? kvctl::PlayWave(m_pSound, m_nSoundFlags) : 0; }

void CPictureCtrl::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  brennic::controls::MoveControl(*this, x, y, w, h, repaint, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
}

void CPictureCtrl::Refresh() {
  if (m_hWnd) Invalidate(FALSE);
}

void CPictureCtrl::Clean() {
  // Each image goes only when it is this control's own: a caller's bitmap is never deleted.
  if ((m_bOwned & 1) && m_hBackground) ::DeleteObject(m_hBackground);
  if ((m_bOwned & 2) && m_hStrip) ::DeleteObject(m_hStrip);
  // Borrowed handles stay set, only owned ones are cleared. With m_bOwned at 0 a second call
  // deletes nothing.
  if (m_bOwned & 1) m_hBackground = nullptr;
  if (m_bOwned & 2) m_hStrip = nullptr;
  m_bOwned = 0;
}

void CPictureCtrl::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (!paint.dc()) return;
  int frame = m_nCurIndex;
  // With a step above 1 the frame after the current one serves as the pressed look: index 4 shows
  // frame 5 while the button is down.
  if (m_nStep > 1 && m_bPressed) ++frame;
  if (frame < 0 || frame > m_nCount - 1) return;  // blank

  CRect client;
  GetClientRect(&client);
  // Everything is composed off screen and copied in one go, which avoids flicker.
  kvctl::Canvas canvas(client.Width(), client.Height());  // black
  HDC dc = canvas.dc();
  if (m_hBackground) {
    const SIZE s = kvctl::BitmapSize(m_hBackground);
    kvctl::BlitBitmap(dc, 0, 0, s.cx, s.cy, m_hBackground, 0, 0);
  }
  if (m_hStrip) {
    // A transparent color takes precedence over the size mode. Frame n starts at n * m_nFrameW:
    // frame 3 of width 32 is cut from x = 96.
    if (m_crTransparent != CLR_INVALID) {
      kvctl::TransparentBitmap(dc, m_nFrameX, m_nFrameY, m_nFrameW, m_nFrameH, m_hStrip, frame * m_nFrameW, 0,
                               m_crTransparent);
    } else if (m_nSizeMode == 0) {
      if (m_nStripSrcW > 0 && m_nFrameW != m_nStripSrcW && m_nFrameH != m_nStripSrcH)
        kvctl::StretchBitmap(dc, m_nFrameX, m_nFrameY, m_nFrameW, m_nFrameH, m_hStrip, frame * m_nFrameW, 0,
                             m_nStripSrcW, m_nStripSrcH);
      else
        kvctl::BlitBitmap(dc, m_nFrameX, m_nFrameY, m_nFrameW, m_nFrameH, m_hStrip, frame * m_nFrameW, 0);
    } else {
      // In the other size modes the strip is one picture: the source starts at 0, whatever the
      // frame. When stretched it becomes a square as high as the client area.
      const int h = client.Height();
      if (m_nStripSrcW > 0 && client.Width() != m_nStripSrcW && h != m_nStripSrcH) {
        kvctl::StretchBitmap(dc, m_nFrameX, m_nFrameY, h, h, m_hStrip, 0, 0, m_nStripSrcW, m_nStripSrcH);
      } else {
        const SIZE s = kvctl::BitmapSize(m_hStrip);
        kvctl::BlitBitmap(dc, m_nFrameX, m_nFrameY, s.cx, s.cy, m_hStrip, 0, 0);
      }
    }
  }
  canvas.CopyTo(paint.dc());
  // The frame painted, the pressed offset included, so the next index change is compared with what
  // is on screen.
  m_nLastDrawn = frame;
}

void CPictureCtrl::OnTimer(UINT_PTR id) {
  if (id == 1) ShowNextImage(TRUE);
  else CWnd::OnTimer(id);
}

BOOL CPictureCtrl::OnEraseBkgnd(HDC) { return TRUE; }

void CPictureCtrl::OnLButtonDown(UINT, CPoint) {
  PlayClickSound();
  // The release must come here even if the pointer leaves the control, or m_bPressed would stay
  // set.
  SetCapture();
  m_bPressed = TRUE;
  if (m_hStrip) Refresh();
}

void CPictureCtrl::OnLButtonUp(UINT flags, CPoint) {
  // Must be read before ReleaseCapture gives the mouse away.
  const bool captured = ::GetCapture() == m_hWnd;
  m_bPressed = FALSE;
  Refresh();
  if (captured) ::ReleaseCapture();
  // Advances after m_bPressed is cleared, so the new index is shown in its normal look; after the
  // last frame it starts again at 0.
  if ((captured || (flags & MK_LBUTTON)) && m_bAdvanceOnClick) SetNextImageIndex(TRUE, TRUE);
}

// ===== CPictureCtrl2 =====================================================================
CPictureCtrl2::CPictureCtrl2() = default;

CPictureCtrl2::~CPictureCtrl2() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  Clean();
}

BOOL CPictureCtrl2::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CPictureCtrl2::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  if (!parent || m_hWnd) return FALSE;
  m_nID = id;
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
  return brennic::controls::CreateStaticChild(this, rect, parent, id, flags, WS_CLIPSIBLINGS);
}

// Appends an image and returns its index, or -1 for a null bitmap. Unless notOwned is set, the
// control takes the bitmap over and Clean deletes it. A width or height of 0 makes OnPaint use the
// bitmap's own size.
int CPictureCtrl2::AddImage(HBITMAP bitmap, int x, int y, int w, int h, BOOL notOwned) {
  if (!bitmap) return -1;
  m_Images.push_back(ImageEntry{static_cast<BYTE>(notOwned ? 1 : 0), x, y, w, h, bitmap});
  m_nCount = static_cast<int>(m_Images.size());
  return m_nCount - 1;
}

int CPictureCtrl2::SetImageIndex(int index, BOOL repaint) {
  if (index > 0 && index > m_nCount - 1) index = m_nCount - 1;
  m_nCurIndex = index;
  if (repaint && index != m_nLastDrawn) Refresh();
  return index;
}

// Ignores an index outside the list, where SetImageIndex would cut it; the result is the index now
// in force.
int CPictureCtrl2::SetPos(int index, BOOL repaint) {
  if (index >= 0 && index < m_nCount) SetImageIndex(index, repaint);
  return m_nCurIndex;
}

void CPictureCtrl2::SetValueRange(double min, double max, BOOL rangeMode) {
  m_dMin = min;
  m_dMax = max;
  m_bRangeMode = rangeMode;
  // The step depends on the number of images, so add them before setting the range: 0 to 100 with
  // 5 images gives 20. Without images the old step stays.
  if (m_nCount) m_dStep = (max - min) / m_nCount;
}

int CPictureCtrl2::SetIntValue(int value, BOOL repaint) {
  int index;
  // Continuing that example, 50 / 20 = 2.5 picks image 2, and 100 gives 5, which SetImageIndex
  // cuts to 4. A step near zero is not divided by; the value then serves as the index itself.
  if (m_bRangeMode && std::fabs(m_dStep) >= 0.00001)
    index = ToIndex(value / m_dStep);
  else
    index = value < 0 ? 0 : std::min(value, m_nCount - 1);
  // No repaint yet, since SetPrinted requests one for image and text together.
  SetImageIndex(index, FALSE);
  SetPrinted(kvctl::PrintedText(u"%d", value), repaint);
  return value;
}

double CPictureCtrl2::SetValue(double value, LPCTSTR format, BOOL repaint) {
  // The image follows the whole part only, while the text below prints the full value.
  const double whole = std::trunc(value);
  int index;
  if (m_bRangeMode && std::fabs(m_dStep) >= 0.00001) {
    index = ToIndex(whole / m_dStep);
  } else {
    const int v = ToIndex(whole);
    index = v < 0 ? 0 : std::min(v, m_nCount - 1);
  }
  SetImageIndex(index, FALSE);
  // Without a format the old text stays and only the image changes.
  if (format) {
    SetPrinted(kvctl::PrintedText(format, value), repaint);  // cut at 29 characters
  } else if (repaint) {
    Refresh();
  }
  return value;
}

int CPictureCtrl2::SetNumber(int n, BOOL repaint) {
  // Cut to the range maximum first, then by SetImageIndex to the list. The number is used as an
  // image index and is not divided by m_dStep.
  if (n > m_dMax) n = ToIndex(m_dMax);
  return SetImageIndex(n, repaint);
}

void CPictureCtrl2::ShowNextImage(BOOL repaint) {
  const int next = m_nCurIndex + 1;
  m_nCurIndex = next >= m_nCount ? 0 : next;
  if (repaint && m_nCurIndex != m_nLastDrawn) Refresh();
}

UINT_PTR CPictureCtrl2::StartTimer(BOOL start, int periodMs) {
  if (start) {
    if (!m_nTimer && m_hWnd) m_nTimer = SetTimer(1, static_cast<UINT>(std::max(1, periodMs)));
  } else {
    if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  return m_nTimer;
}

void CPictureCtrl2::SetBkImage(HBITMAP bitmap, BOOL owned, int srcW, int srcH) {
  if (m_bBkOwned && m_hBackground && m_hBackground != bitmap) ::DeleteObject(m_hBackground);
  m_hBackground = bitmap;
  m_bBkOwned = owned;
  m_nBkSrcW = srcW;
  m_nBkSrcH = srcH;
}

// The source size is needed for stretching: OnPaint fills with the error color instead when either
// side is not positive.
void CPictureCtrl2::SetBkImageSize(int srcW, int srcH, BOOL stretch) {
  m_nBkSrcW = srcW;
  m_nBkSrcH = srcH;
  m_bStretchBackground = stretch;
}

void CPictureCtrl2::UseColorOnDrawBkg(int on, BOOL repaint) {
  m_bColorBackground = on;
  if (repaint) Refresh();
}

// The color setters go through here, so a hidden window is not invalidated; it uses the new values
// at its next paint.
void CPictureCtrl2::RepaintIfVisible(BOOL repaint) {
  if (repaint && m_hWnd && IsWindowVisible()) Invalidate(FALSE);
}

void CPictureCtrl2::SetBgColor(COLORREF color, BOOL repaint) {
  m_crBackground = color;
  RepaintIfVisible(repaint);
}

void CPictureCtrl2::SetErrorBgColor(COLORREF color, BOOL repaint, int mode) {
  m_crErrorBackground = color;
  m_nErrorMode = mode;
  RepaintIfVisible(repaint);
}

void CPictureCtrl2::SetErrorTextColor(BYTE r, BYTE g, BYTE b, BOOL repaint, int mode) {
  m_crErrorText = RGB(r, g, b);
  m_nErrorMode = mode;
  RepaintIfVisible(repaint);
}

void CPictureCtrl2::SetErrorColor(COLORREF background, COLORREF text, int colorFlag, BOOL repaint, int mode) {
  m_bColorBackground = colorFlag;
  m_crErrorText = text;
  // Called last, so its single repaint request covers all the colors.
  SetErrorBgColor(background, repaint, mode);
}

void CPictureCtrl2::SetErrorCode(int code, LPCTSTR text, int colorFlag, BOOL repaint) {
  m_bColorBackground = colorFlag;
  // A negative code keeps the old one. 0 ends the error state, as OnPaint uses the error fill only
  // for codes above 0.
  if (code >= 0) m_nErrorCode = code;
  if (text) {
    tcsncpy(m_szErrorText, text, kErrorTextBuffer - 1);  // longer texts are cut at 249 characters
    // tcsncpy writes no terminator when it cuts the text.
    m_szErrorText[kErrorTextBuffer - 1] = 0;
  }
  RepaintIfVisible(repaint);
}

// The old text is freed before the new one is copied, so `text` must not point into the control's
// current text. With a valid text area only that area is repainted.
void CPictureCtrl2::SetText(LPCTSTR text, BOOL repaint) {
  kvctl::FreeText(m_pszText);
  m_pszText = kvctl::DupText(text);
  if (repaint && m_hWnd) InvalidateRect(m_bTextAreaValid ? &m_rcText : nullptr, FALSE);
}

void CPictureCtrl2::SetPrinted(const TCHAR* text, BOOL repaint) {
  kvctl::FreeText(m_pszText);
  m_pszText = kvctl::DupText(text);
  // Repaints the whole control, unlike SetText, because the callers have usually changed the image
  // as well.
  if (repaint) Refresh();
}

void CPictureCtrl2::SetTextArea(int x, int y, int w, int h, UINT format) {
  m_rcText.SetRect(x, y, x + w, y + h);
  m_nTextFormat = format;
  // An area without width switches the text off; the height is not tested.
  m_bTextAreaValid = w > 0;
}

void CPictureCtrl2::SetTextArea(const RECT& rect, UINT format) {
  m_rcText = rect;
  m_nTextFormat = format;
  m_bTextAreaValid = rect.right - rect.left > 0;
}

void CPictureCtrl2::SetTextAreaWithMargin(const RECT& m, UINT format) {
  m_rcText.SetRect(m.left, m.top, m_nWidth + m.left - m.right, m_nHeight + m.top - m.bottom);
  m_nTextFormat = format;
  // The left margin cancels out of the width: (m_nWidth + m.left - m.right) - m.left.
  m_bTextAreaValid = m_nWidth - m.right > 0;
}

void CPictureCtrl2::SetTextWithMargin(LPCTSTR text, const RECT& margins, UINT format, BOOL repaint) {
  // The area must be set first, because SetText invalidates m_rcText.
  SetTextAreaWithMargin(margins, format);
  SetText(text, repaint);
}

void CPictureCtrl2::SetTextWithInt(int value, BOOL repaint) {
  SetText(kvctl::PrintedText(u"%d", value), repaint);
}

void CPictureCtrl2::SetTextWithDouble(LPCTSTR format, double value, BOOL repaint) {
  if (!format) return;
  SetText(kvctl::PrintedText(format, value), repaint);  // cut at 29 characters
}

void CPictureCtrl2::SetTextColor(COLORREF color, COLORREF second, BOOL repaint) {
  m_crText = color;
  m_crText2 = second == CLR_INVALID ? color : second;
  if (repaint) Refresh();
}

BOOL CPictureCtrl2::SetFontFace(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                                BOOL antialiased) {
  if (!face || !*face) return FALSE;
  brennic::controls::MakeControlFont(m_Font, face, height, bold, italic, underline, strikeOut, antialiased);
  return m_Font.m_hObject ? TRUE : FALSE;
}

int CPictureCtrl2::PlayClickSound() { return m_pSound ? kvctl::PlayWave(m_pSound, m_nSoundFlags) : 0; }

void CPictureCtrl2::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  brennic::controls::MoveControl(*this, x, y, w, h, repaint, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
}

void CPictureCtrl2::MoveWindow(LPCRECT r, BOOL repaint) {
  if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

void CPictureCtrl2::Refresh() {
  if (m_hWnd) Invalidate(FALSE);
}

// Frees the text, the background if owned, and the list images not marked notOwned. m_nCurIndex
// stays, but with m_nCount at 0 OnPaint draws no image.
void CPictureCtrl2::Clean() {
  kvctl::FreeText(m_pszText);
  if (m_bBkOwned && m_hBackground) ::DeleteObject(m_hBackground);
  if (m_bBkOwned) m_hBackground = nullptr;
  m_bBkOwned = FALSE;
  for (const ImageEntry& e : m_Images)
    if (!e.notOwned && e.bitmap) ::DeleteObject(e.bitmap);
  m_Images.clear();
  m_nCount = 0;
}

void CPictureCtrl2::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (!paint.dc()) return;
  CRect client;
  GetClientRect(&client);
  kvctl::Canvas canvas(client.Width(), client.Height());
  HDC dc = canvas.dc();
  const COLORREF errorFill = OrButtonFace(m_crErrorBackground);
  // A plain fill is used when requested or when there is no background bitmap; an error code above
  // 0 then selects the error color. Over a bitmap the code changes nothing.
  if (m_bColorBackground || !m_hBackground) {
    canvas.Fill(m_nErrorCode > 0 ? errorFill : OrButtonFace(m_crBackground));
  } else if (m_bStretchBackground) {
    if (m_nBkSrcW > 0 && m_nBkSrcH > 0)
      kvctl::StretchBitmap(dc, 0, 0, client.Width(), client.Height(), m_hBackground, 0, 0, m_nBkSrcW, m_nBkSrcH);
    else
      canvas.Fill(errorFill);
  } else {
    const SIZE s = kvctl::BitmapSize(m_hBackground);
    kvctl::BlitBitmap(dc, 0, 0, s.cx, s.cy, m_hBackground, 0, 0);
  }
  if (m_nCurIndex >= 0 && m_nCurIndex < m_nCount && m_Images[static_cast<size_t>(m_nCurIndex)].bitmap) {
    const ImageEntry& e = m_Images[static_cast<size_t>(m_nCurIndex)];
    SIZE s{e.w, e.h};
    if (s.cx <= 0 || s.cy <= 0) s = kvctl::BitmapSize(e.bitmap);
    // Centering ignores the stored position: an image 40 wide in a client 100 wide starts at 30. A
    // larger image gets a negative start and is cut on both sides.
    const int x = m_bCenterImage ? (client.Width() - s.cx) / 2 : e.x;
    const int y = m_bCenterImage ? (client.Height() - s.cy) / 2 : e.y;
    kvctl::BlitBitmap(dc, x, y, s.cx, s.cy, e.bitmap, 0, 0);
    m_nLastDrawn = m_nCurIndex;
  }
  // The text is drawn after the background and image, so it lies on top. It needs both a text and
  // a valid area.
  if (m_bTextAreaValid && m_pszText && *m_pszText) {
    HGDIOBJ old = m_Font.m_hObject ? ::SelectObject(dc, m_Font.m_hObject) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_crText);
    RECT r = m_rcText;
    ::DrawText(dc, m_pszText, -1, &r, m_nTextFormat);
    // The control's font must leave the canvas before the canvas goes away.
    if (old) ::SelectObject(dc, old);
    if (m_nOptions & 0x2) ::DrawFocusRect(dc, &m_rcText);
  }
  canvas.CopyTo(paint.dc());
}

void CPictureCtrl2::OnTimer(UINT_PTR id) {
  if (id == 1) ShowNextImage(TRUE);
  else CWnd::OnTimer(id);
}

BOOL CPictureCtrl2::OnEraseBkgnd(HDC) { return TRUE; }

void CPictureCtrl2::OnLButtonDown(UINT flags, CPoint point) {
  PlayClickSound();
  CWnd::OnLButtonDown(flags, point);
  // Hides last, once the sound and the base class have handled the press.
  if (m_bHideOnTouch && m_hWnd) ShowWindow(SW_HIDE);
}
