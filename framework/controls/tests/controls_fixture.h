#pragma once
// Shared pieces of the controls' tests: the application, a visible parent
// window, grabs of a control as a user sees it, and bitmaps of one colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace controls_test {

// A grab of a window, read pixel by pixel.
class Shot {
 public:
  explicit Shot(HWND hwnd) : bmp_(platform::ui::GrabWindow(hwnd)) { platform::ui::GetBitmapSize(bmp_, &size_); }
  ~Shot() {
    if (bmp_) DeleteObject(bmp_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool Valid() const { return bmp_ != nullptr; }
  int Width() const { return size_.cx; }
  int Height() const { return size_.cy; }
  COLORREF At(int x, int y) const {
    COLORREF c = CLR_INVALID;
    BYTE a = 0;
    if (!platform::ui::GetBitmapPixel(bmp_, x, y, &c, &a)) return CLR_INVALID;
    return c;
  }
  // Starting columns of runs of `color` along row y.
  std::vector<int> RunsInRow(int y, COLORREF color) const {
    std::vector<int> out;
    bool in = false;
    for (int x = 0; x < size_.cx; ++x) {
      const bool hit = At(x, y) == color;
      if (hit && !in) out.push_back(x);
      in = hit;
    }
    return out;
  }
  int Count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < size_.cy; ++y)
      for (int x = 0; x < size_.cx; ++x) n += At(x, y) == color;
    return n;
  }

 private:
  HBITMAP bmp_ = nullptr;
  SIZE size_{0, 0};
};

// A bitmap of one colour that the test owns.
class Solid {
 public:
  Solid(int w, int h, COLORREF c) : bmp_(platform::ui::CreateBitmap32(w, h, c, 255)) {}
  ~Solid() {
    if (bmp_) DeleteObject(bmp_);
  }
  Solid(const Solid&) = delete;
  Solid& operator=(const Solid&) = delete;
  operator HBITMAP() const { return bmp_; }  // NOLINT(google-explicit-constructor)
  void Fill(int x, int y, int w, int h, COLORREF c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) platform::ui::SetBitmapPixel(bmp_, i, j, c, 255);
  }

 private:
  HBITMAP bmp_;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(false);
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    platform::ui::UseManualTimerClock(false);
    platform::ui::PumpMessages();
  }
  CWnd parent_;
};

inline LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace controls_test
