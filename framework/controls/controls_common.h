#pragma once
// Pieces the skinned buttons and picture controls share beyond control_common.h:
// window styles from the creation flags, stretched and transparent copies of a
// bitmap handle, the memory canvas a control paints into before it copies to
// the screen, heap texts and the press model of the skinned buttons.
#include <cstdlib>

#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

#include "control_common.h"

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

// Plays an in-memory wave with `flags` plus SND_MEMORY; 0 without a wave.
int PlayWave(const BYTE* wave, UINT flags);

}  // namespace kvctl
