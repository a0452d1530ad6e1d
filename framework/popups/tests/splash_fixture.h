#pragma once
// Shared pieces of the splash and confirm window tests: the application on
// the manual timer clock, pictures written by the test, drawing into a
// memory bitmap, and a recording result callback.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "shaped_popup.h"
#include "test_env.h"

namespace splashtest {

inline std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

// One call of the result callback.
struct Call {
  void* context;
  UINT code;
  int first;
  int second;
  std::u16string text;
  bool text2Null;
};

inline std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

inline int Record(void* context, UINT code, int first, int second, LPCTSTR text, LPCTSTR text2, char**, int*) {
  Calls().push_back(Call{context, code, first, second, text ? text : u"", text2 == nullptr});
  return 0;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(true);
    Calls().clear();
    dir = korvath::testing::MakeTempDir("splash");
  }
  void TearDown() override {
    platform::ui::PumpMessages();
    platform::ui::UseManualTimerClock(false);
  }
  // A PNG of w x h whose pixels come from `colour(x, y)` (ARGB).
  std::string Png(const std::string& name, int w, int h, const std::function<QRgb(int, int)>& colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, colour(x, y));
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    return path;
  }
  // A GIF of `frames` frames, w x h, each of one colour: red, green, blue in turn.
  std::string Gif(const std::string& name, int w, int h, int frames) {
    static const gif_test::Rgb palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<std::vector<uint8_t>> f;
    for (int i = 0; i < frames; ++i) f.emplace_back(static_cast<size_t>(w * h), static_cast<uint8_t>(i % 3));
    return korvath::testing::WriteFile(dir + "/" + name, gif_test::MakeGif(w, h, palette, f));
  }
  std::string dir;
};

// Draws a window's picture into a w x h memory bitmap and reads pixels of it.
struct Drawn {
  HBITMAP bmp = nullptr;
  Drawn(CKvShapedPopup& wnd, int w, int h, int frame) {
    HDC dc = CreateCompatibleDC(nullptr);
    bmp = platform::ui::CreateBitmap32(w, h, RGB(1, 2, 3), 255);
    HGDIOBJ old = SelectObject(dc, bmp);
    // The current frame through the window's print handler, like a grab; other frames drawn directly.
    if (frame == -1 && wnd.m_hWnd)
      EXPECT_EQ(wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0), 1);
    else
      wnd.DrawWindow(dc, frame);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ~Drawn() { DeleteObject(bmp); }
  COLORREF At(int x, int y) const {
    COLORREF c = CLR_INVALID;
    BYTE a = 0;
    platform::ui::GetBitmapPixel(bmp, x, y, &c, &a);
    return c;
  }
};

}  // namespace splashtest
