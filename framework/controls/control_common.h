#pragma once
// Pieces the framework's controls share: the creation flags of their common
// Create form, the window geometry they keep, the fonts of their SetFontFace
// forms; window styles from the creation flags, plain, stretched and
// transparent copies of a bitmap handle, the memory canvas a control paints
// into before it copies to the screen, heap texts and the press model of the
// skinned buttons.
#include <cstdlib>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace brennic::controls {

// Creation flags of the shared Create form.
constexpr int kCreateNotify = 0x1;
constexpr int kCreateBorder = 0x10;
constexpr int kCreateVisible = 0x20;
constexpr int kCreateDisabled = 0x40;

// Creates `self` as a child of the system class "STATIC" with the styles the
// flags ask for plus `extraStyle`, then puts it at the top of the z-order
// without moving, sizing or redrawing it. FALSE without a parent window.
BOOL CreateStaticChild(CWnd* self, const RECT& rect, CWnd* parent, UINT id, int flags, DWORD extraStyle);

// Keeps the window rectangle of a Create form and its position and size.
inline void StoreGeometry(const RECT& rect, RECT& window, int& x, int& y, int& width, int& height) {
  window = rect;
  x = rect.left;
  y = rect.top;
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

// The MoveWindow form of the controls that keep their whole geometry: keeps
// the new place and size, then moves the window when there is one.
inline void MoveControl(CWnd& self, int x, int y, int w, int h, BOOL repaint, RECT& window, int& keptX, int& keptY,
                        int& keptWidth, int& keptHeight) {
  keptX = x;
  keptY = y;
  keptWidth = w;
  keptHeight = h;
  window = RECT{x, y, x + w, y + h};
  if (self.m_hWnd) self.CWnd::MoveWindow(x, y, w, h, repaint);
}

// (Re)builds `font`: weight 700 or 400, ANSI character set, antialiased or
// default quality, Swiss family; the face is cut at 31 characters.
void MakeControlFont(CFont& font, LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                     BOOL antialiased);

// Copies `w` x `h` of `bitmap` from (srcX, srcY) to (x, y) of `dc`; nothing for a null bitmap.
void BlitBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY, DWORD rop = SRCCOPY);

}  // namespace brennic::controls

namespace kvctl {

using brennic::controls::kCreateBorder;
using brennic::controls::kCreateDisabled;
using brennic::controls::kCreateNotify;
using brennic::controls::kCreateVisible;

// WS_VISIBLE / WS_DISABLED / (when `border` applies) WS_BORDER from the flags.
inline DWORD CommonStyle(int flags, bool border) {
  DWORD s = 0;
  if (flags & kCreateVisible) s |= WS_VISIBLE;
  if (flags & kCreateDisabled) s |= WS_DISABLED;
  if (border && (flags & kCreateBorder)) s |= WS_BORDER;
  return s;
}

// Puts a new control at the top of the z-order without moving, sizing or redrawing it.
inline void PutOnTop(HWND hwnd) { ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW); }

inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// A memory DC with `bitmap` selected, put back on destruction. Null bitmap: no DC.
class BitmapDC {
 public:
  explicit BitmapDC(HBITMAP bitmap) {
    if (!bitmap) return;
    dc_ = ::CreateCompatibleDC(nullptr);
    old_ = ::SelectObject(dc_, bitmap);
    if (!old_) {
      ::DeleteDC(dc_);
      dc_ = nullptr;
    }
  }
  ~BitmapDC() {
    if (!dc_) return;
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

using brennic::controls::BlitBitmap;

inline void StretchBitmap(HDC dst, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, int sw, int sh) {
  BitmapDC src(bitmap);
  if (!src.dc() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  ::SetStretchBltMode(dst, COLORONCOLOR);
  ::StretchBlt(dst, x, y, w, h, src.dc(), sx, sy, sw, sh, SRCCOPY);
}
inline void TransparentBitmap(HDC dst, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key) {
  BitmapDC src(bitmap);
  if (src.dc() && w > 0 && h > 0) ::TransparentBlt(dst, x, y, w, h, src.dc(), sx, sy, w, h, key);
}

// The memory image of a control's paint: drawn into, then copied to the window's DC.
class Canvas {
 public:
  Canvas(int width, int height) : w_(width > 0 ? width : 1), h_(height > 0 ? height : 1) {
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = platform::ui::CreateBitmap32(w_, h_, 0, 255);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
    ::DeleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  void Fill(COLORREF c) {
    RECT r{0, 0, w_, h_};
    platform::ui::FillSolidRect(dc_, &r, c);
  }
  void CopyTo(HDC dst) const { ::BitBlt(dst, 0, 0, w_, h_, dc_, 0, 0, SRCCOPY); }

 private:
  int w_, h_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// BeginPaint/EndPaint of one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = ::BeginPaint(hwnd, &ps_); }
  ~PaintScope() { ::EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};

// malloc copy of a text; null for null.
inline LPTSTR DupText(LPCTSTR text) { return text ? tcsdup(text) : nullptr; }
inline void FreeText(LPTSTR& text) {
  std::free(text);
  text = nullptr;
}

// A value printed for a control's text with `format`: 29 characters at the
// most, a longer result is cut there. Lives until the end of the statement
// that makes it, long enough to hand to a SetText.
class PrintedText {
 public:
  template <class... A>
  explicit PrintedText(LPCTSTR format, const A&... args) {
    FormatT(buf_, kSize, format, args...);
  }
  operator LPCTSTR() const { return buf_; }

 private:
  static constexpr int kSize = 30;
  TCHAR buf_[kSize];
};

// Creates a skinned button as a "BUTTON" child with `style` and puts it at the
// top of the z-order. From the creation flags: 0x200000 starts the press model
// at 2 (else 1), 0x4 adds the radio model (and BS_AUTORADIOBUTTON), 0x2 or
// 0x4000 the toggle model, 0x2000 starts a group (and WS_GROUP); the model
// goes to `pressStyle`.
BOOL CreateSkinnedButton(CWnd* self, const RECT& rect, CWnd* parent, UINT id, int flags, DWORD style, int& pressStyle);

// The press model of the skinned buttons. The look while pressed:
inline int PressedState(int state) { return (state == 2 || state == 8) ? 4 : 1; }
// The look after a release inside, from the style word.
inline int ReleasedState(int style, int state) {
  if (style & 0x10) {
    if (style & 0x20) return (state & 8) ? 0 : 8;
    return state & ~(1 | 4);
  }
  if (style & 0x4) return 8;
  if (style & 0x2) {
    switch (state) {
      case 1: return 2;
      case 4: return 8;
      case 8: return 4;
      default: return 0;
    }
  }
  return 0;
}

// Whether `p` (client coordinates) lies in the client area of `wnd`, its
// right and bottom edges included.
inline bool InClient(const CWnd& wnd, CPoint p) {
  CRect r;
  wnd.GetClientRect(&r);
  return p.x >= 0 && p.x <= r.Width() && p.y >= 0 && p.y <= r.Height();
}

// While a button is pressed, the pointer crossing its edge swaps the look with
// the saved one. `inside`: where the pointer is now; `wasInside`: where it was.
// False (nothing changed) when it did not cross.
inline bool CrossEdge(BOOL inside, BOOL& wasInside, int& state, int& savedState) {
  if (inside == wasInside) return false;
  std::swap(state, savedState);
  wasInside = inside;
  return true;
}

// Posts BN_CLICKED of `self` to `target`; the id is taken from the window when
// `id` is still 0. Nothing without a target.
inline void PostClicked(CWnd* self, CWnd* target, UINT& id) {
  if (!id) id = static_cast<UINT>(self->GetDlgCtrlID());
  if (target) target->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(self->m_hWnd));
}

// Plays an in-memory wave with `flags` plus SND_MEMORY; 0 without a wave.
int PlayWave(const BYTE* wave, UINT flags);

}  // namespace kvctl
