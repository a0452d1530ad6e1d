// The area window and the screen copy on a real X screen (a private Xvfb):
// what a copy of an area shows, the reported rectangle, the title strip.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "digit_window.h"
#include "ocr_capture_wnd.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "screen_grab.h"
#include "test_env.h"
#include "xvfb_display.h"

KORVATH_XVFB_ENVIRONMENT();

namespace {

using korvath::testing::SettleScreen;
using korvath::testing::ShowDigitWindow;

// A decoded screen copy. Size 0 x 0 with no pixels means that the file was too short for its
// header; a set size with no pixels means that the pixel data was cut off.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> bgr;  // top-down, 3 bytes a pixel, no padding
  // Hands the channels over in file order, blue first, so predicates must declare their parameters
  // as b, g, r. The `i + 2` bound keeps the loop from reading past an incomplete last pixel.
  int Count(bool (*pred)(int b, int g, int r)) const {
    int n = 0;
    for (size_t i = 0; i + 2 < bgr.size(); i += 3) n += pred(bgr[i], bgr[i + 1], bgr[i + 2]) ? 1 : 0;
    return n;
  }
};

bool IsDark(int b, int g, int r) { return b < 80 && g < 80 && r < 80; }
bool IsRed(int b, int g, int r) { return r > 160 && g < 100 && b < 100; }
bool IsMagenta(int b, int g, int r) { return r > 200 && b > 200 && g < 60; }

// Reads a 24-bit bottom-up BMP as written by CaptureScreenToBmpFile; checks its header.
Shot ReadBmp24(const std::string& path) {
  Shot s;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // BMP numbers are little-endian. These helpers index without a bounds check, so they may be used
  // only after the 54-byte size check below.
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(d[at] | (d[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  EXPECT_GE(d.size(), 54u);
  // EXPECT records a failure and goes on, and ASSERT can't be used in a function that returns a
  // value, so the return has to be written out.
  if (d.size() < 54) return s;
  EXPECT_EQ(d[0], 'B');
  EXPECT_EQ(d[1], 'M');
  EXPECT_EQ(u32(2), d.size());
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u16(28), 24u);  // bits a pixel
  EXPECT_EQ(u32(30), 0u);   // no compression
  s.width = static_cast<int>(u32(18));
  s.height = static_cast<int>(u32(22));
  // Rows are padded to a multiple of 4 bytes: 121 pixels take 363 bytes and are stored as 364.
  const size_t row = (static_cast<size_t>(s.width) * 3 + 3) & ~size_t{3};
  EXPECT_EQ(d.size(), u32(10) + row * static_cast<size_t>(s.height));
  if (d.size() < u32(10) + row * static_cast<size_t>(s.height)) return s;
  // The file stores the bottom row first, so reading from the last stored row backwards gives
  // top-down order. Copying width * 3 bytes drops the padding.
  for (int y = s.height - 1; y >= 0; --y) {
    const uint8_t* p = d.data() + u32(10) + row * static_cast<size_t>(y);
    s.bgr.insert(s.bgr.end(), p, p + static_cast<size_t>(s.width) * 3);
  }
  return s;
}

class AreaXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVATH_SKIP_WITHOUT_XVFB();
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::TestRoot() + "/grab";
    std::filesystem::create_directories(dir_);
  }
  // Widens the path byte by byte, which holds for ASCII names.
  std::u16string File(const char* name) const {
    const std::string p = dir_ + "/" + name;
    return std::u16string(p.begin(), p.end());
  }
  // The capture takes width and height, not right and bottom. The file is then read back from
  // disk, so a Shot shows what was really written.
  Shot Copy(const char* name, const CRect& r) {
    EXPECT_EQ(1, siltra::CaptureScreenToBmpFile(File(name), r.left, r.top, r.Width(), r.Height()));
    return ReadBmp24(dir_ + "/" + name);
  }
  std::string dir_;
};

TEST_F(AreaXvfbTest, CopyOfTheAreaShowsWhatLiesUnderTheWindow) {
  auto digits = ShowDigitWindow(QStringLiteral("4096"), QRect(200, 150, 240, 80));
  const CRect asked(190, 140, 450, 240);
  const CRect inside(191, 141, 449, 239);  // WS_BORDER: one pixel of frame
  // Taken before the area window exists, as the baseline for the dark pixel count later on.
  const Shot bare = Copy("bare.bmp", inside);
  ASSERT_EQ(bare.width, inside.Width());
  ASSERT_EQ(bare.height, inside.Height());
  const int darkBare = bare.Count(IsDark);
  ASSERT_GT(darkBare, 300) << "the digit window is not on the screen";

  siltra::OcrCaptureWnd area(255);
  ASSERT_TRUE(area.CreateAreaWnd(1001, nullptr, &asked, WS_POPUP | WS_BORDER | WS_VISIBLE));
  area.SetName(u"Area 1001");
  SettleScreen();
  CRect win;
  ::GetWindowRect(area.GetSafeHwnd(), &win);
  EXPECT_EQ(win, asked);
  EXPECT_EQ(area.AreaRect(), inside) << "the client rectangle in screen coordinates";

  // With the title shown the strip is part of the window: red text in the copy.
  const Shot titled = Copy("titled.bmp", area.AreaRect());
  EXPECT_GT(titled.Count(IsRed), 5);
  EXPECT_EQ(titled.Count(IsMagenta), 0) << "the inside is not part of the window";

  // The strip covers part of the digits, so it has to go before the copy can be compared with the
  // bare one.
  area.ShowTitle(FALSE);
  SettleScreen();
  const Shot plain = Copy("plain.bmp", area.AreaRect());
  EXPECT_EQ(plain.Count(IsRed), 0);
  EXPECT_EQ(plain.Count(IsMagenta), 0);
  const int darkPlain = plain.Count(IsDark);
  // Allows a difference of one twentieth of the baseline count.
  EXPECT_NEAR(darkPlain, darkBare, darkBare / 20) << "the digits show through the area window";

  // The frame ring is drawn by the window (the screen around is black).
  const Shot whole = Copy("whole.bmp", win);
  // Looks up a pixel in the copy of the whole window, whose origin is the frame's outer corner.
  // The frame colour has 0x40 in all three channels, so their order doesn't matter here.
  auto isFrame = [&](int x, int y) {
    const uint8_t* p = &whole.bgr[(static_cast<size_t>(y) * whole.width + x) * 3];
    return p[0] == 0x40 && p[1] == 0x40 && p[2] == 0x40;
  };
  // Samples the top and bottom frame rows at every seventh pixel.
  for (int x = 0; x < whole.width; x += 7) {
    EXPECT_TRUE(isFrame(x, 0)) << x;
    EXPECT_TRUE(isFrame(x, whole.height - 1)) << x;
  }
  EXPECT_TRUE(isFrame(0, 50));
  EXPECT_TRUE(isFrame(whole.width - 1, 50));
  // x = 1 is already inside, where the window has no pixels of its own.
  EXPECT_FALSE(isFrame(1, 50)) << "one pixel of frame for WS_BORDER";
}

TEST_F(AreaXvfbTest, MovedWindowReportsItsNewInsideAndCopiesFollow) {
  auto digits = ShowDigitWindow(QStringLiteral("77"), QRect(600, 500, 160, 80));
  siltra::OcrCaptureWnd area(127);
  const CRect asked(20, 20, 120, 70);
  ASSERT_TRUE(area.CreateAreaWnd(1002, nullptr, &asked, WS_POPUP | WS_VISIBLE | WS_THICKFRAME));
  struct Seen {
    int calls = 0;
    CRect last;
  } seen;
  // A lambda without captures converts to the plain function pointer the window expects, so the
  // results have to travel through `ctx`.
  area.SetOwnerCallback(1002, &seen, [](void* ctx, int, int l, int t, int r, int b) {
    auto* s = static_cast<Seen*>(ctx);
    ++s->calls;
    s->last.SetRect(l, t, r, b);
    return 0;
  });
  ::SetWindowPos(area.GetSafeHwnd(), nullptr, 590, 490, 180, 100, SWP_NOZORDER);
  SettleScreen();
  const int fw = area.FrameWidth();
  // The window runs from 590, 490 to 770, 590, and the thick frame comes off each side.
  const CRect inside(590 + fw, 490 + fw, 770 - fw, 590 - fw);
  // A move with a resize may be reported in more than one step; what counts is that the last
  // report is the final rectangle.
  EXPECT_GE(seen.calls, 1);
  EXPECT_EQ(seen.last, inside);
  EXPECT_EQ(area.AreaRect(), inside);
  const Shot s = Copy("moved.bmp", area.AreaRect());
  // The digit window at 600, 500 lies under the new position, so dark pixels show that the copy
  // follows the moved area.
  EXPECT_GT(s.Count(IsDark), 100);
}

// Reads the file with an independent decoder, so a header or row layout that suits ReadBmp24 alone
// would not pass.
TEST_F(AreaXvfbTest, BmpOpensInLeptonicaWithTheScreenPixels) {
  auto digits = ShowDigitWindow(QStringLiteral("8"), QRect(300, 300, 120, 30));
  ASSERT_EQ(1, siltra::CaptureScreenToBmpFile(File("lept.bmp"), 300, 300, 121, 30));  // odd width: row padding
  const std::string path = dir_ + "/lept.bmp";
  PIX* pix = pixRead(path.c_str());
  ASSERT_NE(pix, nullptr);
  EXPECT_EQ(pixGetWidth(pix), 121);
  EXPECT_EQ(pixGetHeight(pix), 30);
  l_int32 r = 0, g = 0, b = 0;
  pixGetRGBPixel(pix, 2, 2, &r, &g, &b);
  // The sum reaches 765 only if all three channels are 255.
  EXPECT_EQ(r + g + b, 3 * 255) << "the digit window's white corner";
  // The digit window covers columns 0 to 119 of the copy, so column 120 is the first one beside
  // it. It is also the last before the padding byte, where a wrong row length would show.
  pixGetRGBPixel(pix, 120, 15, &r, &g, &b);
  EXPECT_EQ(r + g + b, 0) << "the screen's black right of the window";
  // The caller owns the image from pixRead; pixDestroy takes the pointer's address so that it can
  // set it to null.
  pixDestroy(&pix);
}

TEST_F(AreaXvfbTest, RectanglesOffTheScreen) {
  // Partly off the screen: written, the missing part black.
  const int w = korvath::testing::XvfbDisplay::kWidth;
  // Starts 10 pixels before the right edge and asks for 20, so half of each row lies off the
  // screen.
  ASSERT_EQ(1, siltra::CaptureScreenToBmpFile(File("edge.bmp"), w - 10, 0, 20, 10));
  const Shot s = ReadBmp24(dir_ + "/edge.bmp");
  // The picture keeps the requested width and is not cut to the visible part, so pixel positions
  // still match the requested rectangle.
  EXPECT_EQ(s.width, 20);
  // Wholly off the screen or empty: nothing written.
  EXPECT_EQ(0, siltra::CaptureScreenToBmpFile(File("off.bmp"), w + 10, 0, 20, 10));
  EXPECT_EQ(0, siltra::CaptureScreenToBmpFile(File("empty.bmp"), 0, 0, 0, 10));
  // A refused rectangle must leave no file behind, not even an empty one, besides returning 0.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/off.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/empty.bmp"));
  // A folder that does not exist: 0.
  EXPECT_EQ(0, siltra::CaptureScreenToBmpFile(File("no/such/dir/x.bmp"), 0, 0, 10, 10));
}

}  // namespace
