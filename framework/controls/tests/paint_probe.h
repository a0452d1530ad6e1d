#pragma once
// Helpers of the progress bar and ruler tests: a shown parent window with a
// known background, grabs of a window as a QImage, colour tests.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "window_shot.h"

namespace paint_probe {

constexpr COLORREF kParentBack = 0x00408000;  // RGB(0, 128, 64)

inline COLORREF ColourOf(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// The window as a user sees it, in 32-bit RGB.
inline QImage Grab(HWND hwnd) { return korvath::testing::GrabImage(hwnd); }

inline COLORREF At(const QImage& image, int x, int y) { return korvath::testing::ColourAt(image, x, y); }

inline bool Near(int a, int b, int tolerance = 2) { return std::abs(a - b) <= tolerance; }

// A parent class whose background is kParentBack.
inline LPCTSTR ParentClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hbrBackground = CreateSolidBrush(kParentBack);
    wc.lpszClassName = u"KvPaintProbeParent";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return u"KvPaintProbeParent";
}

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(CreateParent(parent_));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    platform::ui::PumpMessages();
  }
  static BOOL CreateParent(CWnd& wnd, int w = 2200, int h = 320) {
    return wnd.CreateEx(0, ParentClass(), u"probe", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr);
  }
  CWnd parent_;
};

}  // namespace paint_probe
