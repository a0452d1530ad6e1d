// CBitmapSlider: a slider painted from bitmaps, moved by mouse and keys.
#include "bitmap_slider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control_common.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"

using namespace brennic::controls;

namespace {

// Pixels of a bitmap as 32-bit BGRA words (premultiplied), top row first.
bool ReadPixels(HBITMAP bitmap, SIZE* size, std::vector<uint32_t>* px) {
  // Fails on an unreadable or empty bitmap, and also when fewer bytes arrive than four per pixel,
  // so callers do not work on a partly filled buffer.
  if (!platform::ui::GetBitmapSize(bitmap, size) || size->cx <= 0 || size->cy <= 0) return false;
  px->resize(static_cast<size_t>(size->cx) * static_cast<size_t>(size->cy));
  const LONG bytes = static_cast<LONG>(px->size() * 4);
  return GetBitmapBits(bitmap, bytes, px->data()) == bytes;
}

// The word holds red in bits 16 to 23 while a COLORREF holds it in the lowest byte, so the order
// is swapped: 0xFF102030 becomes 0x00302010. Alpha is dropped.
COLORREF ColorOf(uint32_t bgra) { return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF); }

}  // namespace

CBitmapSlider::CBitmapSlider(CWnd* owner) : m_pOwner(owner) {}

CBitmapSlider::~CBitmapSlider() {
  delete m_pTickImage;
  if (m_hWnd) DestroyWindow();
}

BOOL CBitmapSlider::Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context) {
  return Create(RECT{x, y, x + w, y + h}, parent, id, flags, context);
}

BOOL CBitmapSlider::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  m_nID = id;
  m_rcWindow = rect;
  // Both dimensions start as the window's height; SetBitmapChannel replaces them with the
  // channel's size.
  m_nWidth = m_nHeight = rect.bottom - rect.top;
  // SS_NOTIFY is needed because a static control without it lets mouse messages pass through to
  // its parent.
  return CreateStaticChild(this, rect, parent, id, flags & (kCreateBorder | kCreateVisible | kCreateDisabled),
                           SS_NOTIFY | WS_CLIPSIBLINGS);
}

int CBitmapSlider::SetBitmap(LPCTSTR) { return 0; }
int CBitmapSlider::SendUserDecision() { return 0; }
int CBitmapSlider::PrepareDC() { return 0; }

int CBitmapSlider::ShowWindow2(int show) { return m_hWnd ? ShowWindow(show) : 0; }

int CBitmapSlider::RedrawWindow(BOOL erase) {
  if (m_hWnd) Invalidate(erase);
  return 0;
}

void CBitmapSlider::Repaint() {
  if (m_hWnd) Invalidate(FALSE);
}

// Stores the handles without copying or deleting the bitmaps, so the caller must keep them alive
// while the slider can paint. A null channel switches the channel off and drops its masks.
int CBitmapSlider::SetBitmapChannel(HBITMAP channel, int w, int h, HBITMAP active, BOOL transparent,
                                    COLORREF transparentColor, int pickX, int pickY) {
  if (!channel) {
    m_bChannel = FALSE;
    m_hChannel = nullptr;
    m_bmChannelMask.DeleteObject();
    m_bmChannelActiveMask.DeleteObject();
    return 1;
  }
  m_hChannel = channel;
  m_bChannel = TRUE;
  m_bTransparentChannel = transparent;
  // This also blackens the keyed pixels in the caller's own bitmap, as the two-step drawing in
  // DrawTransparentBitmap needs.
  if (transparent) PrepareMask(channel, w, h, &m_bmChannelMask, transparentColor, pickX, pickY);
  m_hChannelActive = active;
  m_bChannelActive = active != nullptr;
  if (active && transparent) PrepareMask(active, w, h, &m_bmChannelActiveMask, transparentColor, pickX, pickY);
  // From here on this is the size that OnPaint, Pos2Pixel and Pixel2Pos work with.
  m_nWidth = w;
  m_nHeight = h;
  return 1;
}

int CBitmapSlider::SetBitmapThumb(HBITMAP thumb, int w, int h, int value, HBITMAP pressed, BOOL transparent,
                                  COLORREF transparentColor, int pickX, int pickY) {
  // Stored even when the thumb is null.
  m_nThumbValue = value;
  if (!thumb) {
    m_bThumb = FALSE;
    m_hThumb = nullptr;
    m_bmThumbMask.DeleteObject();
    m_bmThumbActiveMask.DeleteObject();
    m_bmThumbBg.DeleteObject();
    return 1;
  }
  m_hThumb = thumb;
  m_bThumb = TRUE;
  m_nThumbWidth = w;
  m_nThumbHeight = h;
  m_bTransparentThumb = transparent;
  if (transparent) PrepareMask(thumb, w, h, &m_bmThumbMask, transparentColor, pickX, pickY);
  m_hThumbActive = pressed;
  m_bThumbActive = pressed != nullptr;
  if (pressed && transparent) PrepareMask(pressed, w, h, &m_bmThumbActiveMask, transparentColor, pickX, pickY);
  // With no channel to give a size, the drawing is a square as high as the window. If the channel
  // is set first, its size is kept.
  if (!m_bChannel) {
    const int side = m_rcWindow.bottom - m_rcWindow.top;
    m_nWidth = m_nHeight = side;
  }
  return 1;
}

// The image object is reused by later calls. A file that cannot be loaded hides the ticks whatever
// show says, though the step is stored.
BOOL CBitmapSlider::SetTickImage(LPCTSTR file, int step, BOOL show) {
  if (!m_pTickImage) m_pTickImage = new CxImage;
  const bool loaded = m_pTickImage->Load(file, CXIMAGE_FORMAT_PNG);
  m_bShowTicks = loaded ? show : FALSE;
  m_nTickStep = step;
  return loaded ? TRUE : FALSE;
}

void CBitmapSlider::SetRange(int min, int max, BOOL repaint) {
  // Passes FALSE so that the pair asks for one repaint at most. Neither setter touches m_nPos; it
  // is limited at the next SetPos.
  SetRangeMin(min, FALSE);
  SetRangeMax(max, repaint);
}

void CBitmapSlider::SetRangeMin(int min, BOOL repaint) {
  m_nMin = min;
  if (repaint) Repaint();
}

void CBitmapSlider::SetRangeMax(int max, BOOL repaint) {
  m_nMax = max;
  if (repaint) Repaint();
}

int CBitmapSlider::SetPos(int pos, BOOL repaint) {
  // Min first, so that an inverted range still gives a defined position.
  if (pos > m_nMax) pos = m_nMax;
  // This test comes last, so the minimum wins: with a range of 10 to 0, position 5 first becomes 0
  // and then 10.
  if (pos < m_nMin) pos = m_nMin;
  const bool changed = pos != m_nPos;
  m_nPos = pos;
  // A changed position is repainted even if repaint is FALSE; the flag merely forces a repaint of
  // an unchanged one.
  if ((changed || repaint) && m_hWnd) Invalidate(FALSE);
  return m_nPos;
}

int CBitmapSlider::SetPageSize(int size) {
  const int previous = m_nPage;
  m_nPage = size;
  return previous;
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom) {
  m_nMarginLeft = left;
  m_nMarginTop = top;
  m_nMarginRight = right;
  m_nMarginBottom = bottom;
}

// Switches the slider's own flag, which the mouse and key handlers and the painting test.
void CBitmapSlider::Enable(BOOL enable) {
  m_bEnable = enable;
  // A drag in progress must end here: OnLButtonUp returns early on a disabled slider, so the
  // pressed state and the capture would otherwise remain. No notification is sent.
  if (!enable && m_bPressed) {
    m_bPressed = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  Repaint();
}

void CBitmapSlider::DrawFocusRect(BOOL draw, BOOL repaint) {
  m_bDrawFocusRect = draw;
  if (repaint) Repaint();
}

void CBitmapSlider::SetMainText(LPCTSTR text, BOOL repaint) {
  m_strMainText = text ? std::u16string(text) : std::u16string();
  if (repaint) Repaint();
}

void CBitmapSlider::SetSubText(LPCTSTR text, BOOL repaint) {
  m_strSubText = text ? std::u16string(text) : std::u16string();
  if (repaint) Repaint();
}

void CBitmapSlider::SetMainTextArea(int x, int y, int w, int h, UINT format) {
  m_rcMainText.SetRect(x, y, x + w, y + h);
  m_nMainTextFormat = format;
}

void CBitmapSlider::SetSubTextArea(int x, int y, int w, int h, UINT format) {
  m_rcSubText.SetRect(x, y, x + w, y + h);
  m_nSubTextFormat = format;
}

int CBitmapSlider::SetFontFace2(LPCTSTR face, int mainHeight, BOOL mainBold, int subHeight, BOOL subBold, BYTE italic,
                                BYTE underline, BYTE strikeOut, BOOL antialiased) {
  MakeControlFont(m_fontMain, face, mainHeight, mainBold, italic, underline, strikeOut, antialiased);
  MakeControlFont(m_fontSub, face, subHeight, subBold, italic, underline, strikeOut, antialiased);
  return 0;
}

// ---- geometry ----

// In 64 bits and doubles, so that no range of ints overflows.
int CBitmapSlider::Pos2Pixel(int pos) const {
  const double range = static_cast<double>(m_nMax) - m_nMin;
  const int usable = m_bVertical ? m_nHeight - m_nMarginBottom - m_nMarginTop - m_nThumbHeight
                                 : m_nWidth - m_nMarginRight - m_nMarginLeft - m_nThumbWidth;
  // An empty range puts the thumb at the start instead of dividing by zero.
  const int offset = range != 0 ? static_cast<int>(usable * ((static_cast<double>(pos) - m_nMin) / range)) : 0;
  return m_bVertical ? m_nMarginTop + offset + m_nThumbHeight / 2 : m_nMarginLeft + offset + m_nThumbWidth / 2;
}

// The inverse of Pos2Pixel, rounded to the nearest position. In the same layout, pixel 101 gives
// 81 / 160 * 100 = 50.6 and so 51, which Pos2Pixel maps back to 101.
int CBitmapSlider::Pixel2Pos(int pixel) const {
  const double range = static_cast<double>(m_nMax) - m_nMin;
  const int usable = m_bVertical ? m_nHeight - m_nMarginBottom - m_nMarginTop - m_nThumbHeight
                                 : m_nWidth - m_nMarginRight - m_nMarginLeft - m_nThumbWidth;
  if (usable == 0 || range == 0) return m_nMin;
  const int start = m_bVertical ? m_nThumbHeight / 2 + m_nMarginTop : m_nThumbWidth / 2 + m_nMarginLeft;
  const double pos = std::floor((static_cast<double>(pixel) - start) / usable * range + m_nMin + 0.5);
  // Limited to what an int can hold before the conversion. The result may still lie outside the
  // range; SetPos takes care of that.
  return static_cast<int>(std::clamp(pos, -2147483648.0, 2147483647.0));
}

// ---- masks and copies ----

void CBitmapSlider::PrepareMask(HBITMAP image, int w, int h, CBitmap* mask, COLORREF color, int pickX, int pickY) {
  if (!mask) return;
  // Deleted first, so every early return below leaves the mask empty, which DrawTransparentBitmap
  // takes as a request for a plain copy.
  mask->DeleteObject();
  SIZE size{0, 0};
  std::vector<uint32_t> px;
  if (!image || !ReadPixels(image, &size, &px)) return;
  w = std::min<int>(w, size.cx);
  h = std::min<int>(h, size.cy);
  if (w <= 0 || h <= 0) return;
  // This colour value means that the key is read from the pixel at pickX, pickY; a point outside
  // the image leaves the mask empty.
  if (color == 0xFF000000u) {
    if (pickX < 0 || pickY < 0 || pickX >= size.cx || pickY >= size.cy) return;
    color = ColorOf(px[static_cast<size_t>(pickY) * size.cx + pickX]);
  }
  std::vector<uint32_t> bits(static_cast<size_t>(w) * h, 0xFF000000u);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[static_cast<size_t>(y) * size.cx + x];
      // Partly transparent pixels are not keyed, even if their colour matches.
      if ((p >> 24) != 0xFF || ColorOf(p) != (color & 0x00FFFFFF)) continue;
      // White in the mask keeps the target when the two are combined by AND, and black in the
      // image adds nothing to it by OR.
      bits[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
      p = 0xFF000000u;
    }
  }
  mask->Attach(::CreateBitmap(w, h, 1, 32, bits.data()));
  // Writes the blackened pixels back into the caller's bitmap. The key colour is then gone from
  // it, so unless the key is black a second call would find nothing to mark.
  SetBitmapBits(image, static_cast<DWORD>(px.size() * 4), px.data());
}

void CBitmapSlider::CopyBackground(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap) {
  if (!dc || !dc->GetSafeHdc() || !bitmap || w <= 0 || h <= 0) return;
  bitmap->DeleteObject();
  // If this fails the bitmap stays empty, and RestoreBackground then does nothing.
  if (!bitmap->CreateCompatibleBitmap(dc, w, h)) return;
  HDC mem = CreateCompatibleDC(*dc);
  HGDIOBJ old = SelectObject(mem, *bitmap);
  BitBlt(mem, 0, 0, w, h, *dc, x, y, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void CBitmapSlider::RestoreBackground(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap) {
  if (!dc || !dc->GetSafeHdc() || !bitmap || !bitmap->GetSafeHandle()) return;
  BlitBitmap(*dc, x, y, w, h, *bitmap, 0, 0);
}

void CBitmapSlider::DrawBitmap(CDC* dc, int x, int y, int w, int h, CDC* src, int srcX, int srcY, HBITMAP mask,
                               BOOL transparent) {
  if (!dc || !src) return;
  if (transparent) {
    DrawTransparentBitmap(dc, x, y, w, h, src, srcX, srcY, mask, transparent);
    return;
  }
  dc->BitBlt(x, y, w, h, src, srcX, srcY, SRCCOPY);
}

void CBitmapSlider::DrawTransparentBitmap(CDC* dc, int x, int y, int w, int h, CDC* src, int srcX, int srcY,
                                          HBITMAP mask, BOOL) {
  if (!dc || !src) return;
  if (!mask) {  // no mask was built (nothing to key out): a plain copy
    dc->BitBlt(x, y, w, h, src, srcX, srcY, SRCCOPY);
    return;
  }
  // AND with the mask, then OR with the image. At a keyed pixel the target D gives D AND white =
  // D, then D OR black = D; elsewhere it becomes 0 and then the image's pixel.
  BlitBitmap(*dc, x, y, w, h, mask, srcX, srcY, SRCAND);
  dc->BitBlt(x, y, w, h, src, srcX, srcY, SRCPAINT);
}

// ---- painting ----

void CBitmapSlider::DrawSlider(HDC dc) {
  CDC* target = CDC::FromHandle(dc);
  if (!target) return;
  const RECT all{0, 0, m_nWidth, m_nHeight};
  CDC src;
  src.CreateCompatibleDC(target);

  if (m_bChannel && m_hChannel) {
    HGDIOBJ old = src.SelectObject(m_hChannel);
    if (m_bTransparentChannel) {
      // The keyed pixels let the target show through, so it needs a colour before the channel is
      // drawn.
      platform::ui::FillSolidRect(dc, &all, GetSysColor(COLOR_BTNFACE));
      DrawTransparentBitmap(target, 0, 0, m_nWidth, m_nHeight, &src, 0, 0, m_bmChannelMask, TRUE);
    } else {
      DrawBitmap(target, 0, 0, m_nWidth, m_nHeight, &src, 0, 0, nullptr, FALSE);
    }
    // The active bitmap covers the channel from the left edge to the thumb's centre, so its right
    // end moves with the position. It is used for an enabled, horizontal, opaque channel.
    if (!m_bVertical && m_bChannelActive && m_hChannelActive && m_bEnable && !m_bTransparentChannel) {
      src.SelectObject(m_hChannelActive);
      DrawBitmap(target, 0, 0, Pos2Pixel(m_nPos), m_nHeight, &src, 0, 0, nullptr, FALSE);
    }
    // Puts back the DC's first bitmap, so that the caller's bitmap is no longer selected when src
    // is destroyed.
    src.SelectObject(old);
  } else {
    platform::ui::FillSolidRect(dc, &all, GetSysColor(COLOR_BTNFACE));
  }

  // A disabled slider shows neither thumb nor ticks.
  if (m_bThumb && m_hThumb && m_bEnable && m_nThumbWidth > 0 && m_nThumbHeight > 0) {
    if (!m_bVertical && m_bShowTicks && m_pTickImage && m_pTickImage->IsValid() && m_nMin < m_nMax) {
      const int step = std::max(1, m_nTickStep);
      const long long span = static_cast<long long>(m_nMax) - m_nMin;
      // Whole pixels per unit of value: 160 usable pixels over a range of 10 give 16. A range
      // larger than the usable width gives 0.
      const int spacing = static_cast<int>((m_nWidth - m_nMarginRight - m_nMarginLeft - m_nThumbWidth) / span);
      const int tickW = static_cast<int>(m_pTickImage->GetWidth());
      const int tickH = static_cast<int>(m_pTickImage->GetHeight());
      const int x = spacing / 2 + tickW / 2;
      const int y = m_nHeight - tickH;
      // At most one tick per pixel of the drawing: a tiny step over a huge range draws no more than fits.
      long long x64 = x;
      // Counts in 64 bits, so v can pass a maximum near the int limit without overflow. With a
      // spacing of 16 and a step of 2, ticks stand 32 pixels apart; the maximum itself gets none.
      for (long long v = m_nMin; v < m_nMax && x64 <= m_nWidth; v += step, x64 += static_cast<long long>(spacing) * step) {
        m_pTickImage->Draw(dc, static_cast<int>(x64), y);
        // Without spacing x64 does not advance and cannot end the loop, so the count of values
        // does.
        if (spacing <= 0 && v - m_nMin > m_nWidth) break;
      }
    }
    const bool pressed = m_bPressed && m_bThumbActive && m_hThumbActive;
    HGDIOBJ old = src.SelectObject(pressed ? m_hThumbActive : m_hThumb);
    HBITMAP mask = pressed ? static_cast<HBITMAP>(m_bmThumbActiveMask) : static_cast<HBITMAP>(m_bmThumbMask);
    // Pos2Pixel gives a centre along the track, so half the thumb is taken off for its corner; the
    // other axis comes from the margin.
    const int centre = Pos2Pixel(m_nPos);
    const int x = m_bVertical ? m_nMarginLeft : centre - m_nThumbWidth / 2;
    const int y = m_bVertical ? centre - m_nThumbHeight / 2 : m_nMarginTop;
    DrawBitmap(target, x, y, m_nThumbWidth, m_nThumbHeight, &src, 0, 0, mask, m_bTransparentThumb);
    src.SelectObject(old);
  }

  // Text and font are held by reference, which is enough as the table lives no longer than this
  // call.
  const struct {
    const std::u16string& text;
    CFont& font;
    COLORREF color;
    CRect rect;
    UINT format;
  } texts[] = {{m_strMainText, m_fontMain, m_clrMainText, m_rcMainText, m_nMainTextFormat},
               {m_strSubText, m_fontSub, m_clrSubText, m_rcSubText, m_nSubTextFormat}};
  for (const auto& t : texts) {
    if (t.text.empty()) continue;
    // Saving and restoring around each text keeps its font, colour and mode from reaching the next
    // one.
    const int saved = SaveDC(dc);
    if (t.font.GetSafeHandle()) SelectObject(dc, t.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, t.color);
    RECT r = t.rect;
    ::DrawText(dc, t.text.c_str(), static_cast<int>(t.text.size()), &r, t.format);
    RestoreDC(dc, saved);
  }
}

BOOL CBitmapSlider::OnEraseBkgnd(HDC) { return TRUE; }

void CBitmapSlider::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  // Uses the stored size, the same one that the position formulas use, and not the client
  // rectangle.
  if (m_nWidth > 0 && m_nHeight > 0) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, m_nWidth, m_nHeight);
    HGDIOBJ old = SelectObject(mem, bmp);
    DrawSlider(mem);
    BitBlt(dc, 0, 0, m_nWidth, m_nHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  EndPaint(m_hWnd, &ps);
}

void CBitmapSlider::OnDestroy() {
  m_bmThumbMask.DeleteObject();
  m_bmThumbActiveMask.DeleteObject();
  m_bmChannelActiveMask.DeleteObject();
  m_bmChannelMask.DeleteObject();
  m_bmThumbBg.DeleteObject();
  CWnd::OnDestroy();
}

// ---- input ----

void CBitmapSlider::Notify(int code) {
  if (m_pfnCallback) m_pfnCallback(m_pCallbackContext, m_nID, code, m_nPos, nullptr);
}

void CBitmapSlider::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_bEnable || !m_bClickEnabled) return;
  // With the capture, moves and the release arrive even when the pointer has left the window.
  SetCapture();
  SetFocus();
  m_bPressed = TRUE;
  const int centre = Pos2Pixel(m_nPos);
  const int at = m_bVertical ? point.y : point.x;
  const int half = (m_bVertical ? m_nThumbHeight : m_nThumbWidth) / 2;
  // A press on the thumb keeps the distance to its centre, so it does not jump: with centre 100
  // and half width 10, a press at 106 stores 6. A press elsewhere stores 0 and brings the centre
  // to the pointer.
  m_nDragOffset = std::abs(at - centre) <= half ? at - centre : 0;
  MoveThumbTo(point);
  Repaint();
}

void CBitmapSlider::MoveThumbTo(CPoint point) {
  int at;
  if (m_bVertical) {
    // The inner maximum keeps the upper bound from falling below the lower one on a track shorter
    // than the thumb, which std::clamp does not allow.
    at = std::clamp<int>(point.y - m_nDragOffset, m_nMarginTop + m_nThumbHeight / 2,
                         std::max(m_nMarginTop + m_nThumbHeight / 2, m_nHeight - m_nMarginBottom - m_nThumbHeight / 2));
  } else {
    at = std::clamp<int>(point.x - m_nDragOffset, m_nMarginLeft + m_nThumbWidth / 2,
                         std::max(m_nMarginLeft + m_nThumbWidth / 2, m_nWidth - m_nMarginRight - m_nThumbWidth / 2));
  }
  // Compared in pixels, so a thumb already in place causes no notification. On a coarse range one
  // position spans many pixels, so code 1 can repeat the same position.
  if (at == Pos2Pixel(m_nPos)) return;
  SetPos(Pixel2Pos(at), TRUE);
  Notify(1);
}

void CBitmapSlider::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bPressed) return;
  MoveThumbTo(point);
}

void CBitmapSlider::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bEnable || !m_bClickEnabled || !m_bPressed) return;
  m_bPressed = FALSE;
  Repaint();
  // Sent after m_bPressed is cleared, so a callback that disables the slider does not find a drag
  // to end.
  Notify(2);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CBitmapSlider::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  if (m_bEnable) {
    // In 64 bits, because adding a page near the int limit would overflow; the sum is cut back to
    // an int before SetPos limits it to the range.
    long long pos = m_nPos;
    bool handled = true;
    switch (vk) {
      case VK_PRIOR: pos -= m_nPage; break;
      case VK_NEXT: pos += m_nPage; break;
      case VK_END: pos = m_nMax; break;
      case VK_HOME: pos = m_nMin; break;
      case VK_RIGHT:
      case VK_DOWN: pos += 1; break;
      case VK_LEFT:
      case VK_UP: pos -= 1; break;
      default: handled = false;
    }
    if (handled) {
      SetPos(static_cast<int>(std::clamp<long long>(pos, INT32_MIN, INT32_MAX)), TRUE);
      // Sent for each handled key, even when the position was already at its end.
      Notify(2);
    }
  }
  CWnd::OnKeyDown(vk, repeat, flags);
}

void CBitmapSlider::OnSetFocus(CWnd* oldWnd) {
  m_bFocused = TRUE;
  Repaint();
  CWnd::OnSetFocus(oldWnd);
}

void CBitmapSlider::OnKillFocus(CWnd* newWnd) {
  m_bFocused = FALSE;
  Repaint();
  CWnd::OnKillFocus(newWnd);
}

LRESULT CBitmapSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) {
    // Every key is the slider's, except Tab, which moves on in a dialog.
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // The message pointer can be null when the dialog asks in general and not about one key, so it
    // is tested before use.
    const bool tab = wParam == VK_TAB || (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB);
    if (tab) return CWnd::WindowProc(message, wParam, lParam);
    return DLGC_WANTALLKEYS;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
