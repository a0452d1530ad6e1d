#pragma once
// Shared pieces of the control tests: a parent window that records the
// WM_COMMAND it receives, solid-colour bitmaps, grabbed pixels and mouse input.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "window_shot.h"

namespace ctltest {

inline std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> log;
  return log;
}

inline LRESULT ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND) Commands().push_back(w);
  if (m == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(reinterpret_cast<HDC>(w), &r, b);
    DeleteObject(b);
    return 1;
  }
  return DefWindowProc(h, m, w, l);
}

// The colour the parent paints its background with.
constexpr COLORREF kParentColor = RGB(1, 2, 3);

inline LPCTSTR ParentClass() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &ParentProc;
    wc.lpszClassName = u"KvControlsParent";
    wc.style = CS_DBLCLKS;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return u"KvControlsParent";
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(true);
    Commands().clear();
    parent_ = CreateWindowEx(0, ParentClass(), u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 320, 240,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_);
    parentWnd_ = CWnd::FromHandle(parent_);
  }
  void TearDown() override {
    for (HBITMAP b : bitmaps_) DeleteObject(b);
    if (IsWindow(parent_)) DestroyWindow(parent_);
    platform::ui::PumpMessages();
    platform::ui::UseManualTimerClock(false);
  }
  // A solid bitmap the test deletes at its end.
  HBITMAP Solid(int w, int h, COLORREF c) {
    HBITMAP b = platform::ui::CreateBitmap32(w, h, c, 255);
    bitmaps_.push_back(b);
    return b;
  }
  // A horizontal strip of `colors.size()` frames of w x h.
  HBITMAP Strip(int w, int h, const std::vector<COLORREF>& colors) {
    HBITMAP b = platform::ui::CreateBitmap32(w * static_cast<int>(colors.size()), h, 0, 255);
    for (size_t i = 0; i < colors.size(); ++i)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) platform::ui::SetBitmapPixel(b, static_cast<int>(i) * w + x, y, colors[i], 255);
    bitmaps_.push_back(b);
    return b;
  }
  // The pixel at (x, y) of the window as a user sees it.
  static COLORREF Pixel(HWND hwnd, int x, int y) { return korvath::testing::PixelOf(hwnd, x, y); }
  static void Mouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessage(hwnd, msg, keys, MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))));
  }
  static void Click(HWND hwnd, int x = 5, int y = 5) {
    Mouse(hwnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Mouse(hwnd, WM_LBUTTONUP, x, y);
  }
  // WM_COMMANDs posted so far (the queue drained first).
  static std::vector<WPARAM> Posted() {
    platform::ui::PumpMessages();
    return Commands();
  }

  HWND parent_ = nullptr;
  CWnd* parentWnd_ = nullptr;
  std::vector<HBITMAP> bitmaps_;
};

}  // namespace ctltest
