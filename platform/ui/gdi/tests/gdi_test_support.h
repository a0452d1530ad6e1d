#pragma once
// A Qt application for fonts, and a memory DC over a white bitmap.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"

namespace gdi_test {

// The application lives until the test program ends (a test environment
// destroys it, so that Qt's font caches go before the leak check).
class AppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { delete QGuiApplication::instance(); }
};

inline void EnsureApp() {
  static int argc = 1;
  static char name[] = "platform_gdi_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    new QGuiApplication(argc, argv);
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);
  }
}

// A memory DC with a width x height bitmap filled with `fill`.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    EnsureApp();
    dc = CreateCompatibleDC(nullptr);
    bmp = platform::ui::CreateBitmap32(width, height, fill, 255);
    old = SelectObject(dc, bmp);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const {
    COLORREF c = CLR_INVALID;
    platform::ui::GetBitmapPixel(bmp, x, y, &c, nullptr);
    return c;
  }
  // Bounding box of the pixels that are not `background`; empty when none.
  RECT InkBox(COLORREF background = RGB(255, 255, 255)) const {
    SIZE size{};
    platform::ui::GetBitmapSize(bmp, &size);
    RECT box{size.cx, size.cy, 0, 0};
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        if (At(x, y) != background) {
          box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    if (box.right <= box.left) box = RECT{0, 0, 0, 0};
    return box;
  }

  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
};

inline const char* Hex(COLORREF c) {
  static thread_local char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", c);
  return buf;
}

}  // namespace gdi_test
