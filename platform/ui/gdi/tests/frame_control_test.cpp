// DrawFrameControl: the menu glyphs as black-on-white masks and the button
// states on a memory DC.
#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;

const COLORREF kGreen = RGB(0, 128, 0), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

int Count(const Canvas& c, const RECT& r, COLORREF colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += c.At(x, y) == colour ? 1 : 0;
  return n;
}

TEST(FrameControlTest, MenuCheckIsABlackMarkOnWhiteInsideTheRectangleOnly) {
  Canvas c(24, 24, kGreen);
  RECT r{4, 4, 17, 17};  // 13 x 13, as a menu's check column
  EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_MENU, DFCS_MENUCHECK));
  const int black = Count(c, r, kBlack), white = Count(c, r, kWhite);
  EXPECT_EQ(black + white, 13 * 13);  // a mask: nothing but black and white
  EXPECT_EQ(black, 7 * 3);  // seven columns three pixels tall
  EXPECT_GT(white, black);
  EXPECT_EQ(c.At(9, 13), kBlack);   // the foot of the tick
  EXPECT_EQ(c.At(13, 8), kBlack);   // the top of its long arm
  EXPECT_EQ(c.At(7, 10), kBlack);   // the short arm
  EXPECT_EQ(c.At(5, 5), kWhite);    // the corners stay white
  EXPECT_EQ(c.At(15, 15), kWhite);
  EXPECT_EQ(c.At(3, 3), kGreen);    // outside: untouched
  EXPECT_EQ(c.At(17, 17), kGreen);
  EXPECT_EQ(Count(c, RECT{0, 0, 24, 4}, kGreen), 24 * 4);
}

TEST(FrameControlTest, MenuBulletAndArrows) {
  Canvas c(16, 16, kGreen);
  RECT r{0, 0, 16, 16};
  EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_MENU, DFCS_MENUBULLET));
  EXPECT_EQ(c.At(8, 8), kBlack);
  EXPECT_EQ(c.At(1, 1), kWhite);
  EXPECT_EQ(c.At(14, 8), kWhite);
  // The arrow points right: the left half holds more ink; DFCS_MENUARROWRIGHT points left.
  for (UINT state : {static_cast<UINT>(DFCS_MENUARROW), static_cast<UINT>(DFCS_MENUARROWRIGHT)}) {
    EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_POPUPMENU, state));
    const int left = Count(c, RECT{0, 0, 8, 16}, kBlack), right = Count(c, RECT{8, 0, 16, 16}, kBlack);
    EXPECT_GT(left + right, 4);
    if (state == DFCS_MENUARROW) EXPECT_GT(left, right);
    else EXPECT_LT(left, right);
    EXPECT_EQ(Count(c, r, kBlack) + Count(c, r, kWhite), 256);
  }
}

TEST(FrameControlTest, ButtonStates) {
  const COLORREF window = GetSysColor(COLOR_WINDOW), face = GetSysColor(COLOR_BTNFACE),
                 text = GetSysColor(COLOR_WINDOWTEXT), shadow = GetSysColor(COLOR_BTNSHADOW),
                 light = GetSysColor(COLOR_3DLIGHT);
  struct Case {
    UINT state;
    int x, y;
    COLORREF expected;
  } cases[] = {
      // A 13 x 13 check box at (0, 0) of a 20 x 13 rectangle: the box is centred (3..16).
      {DFCS_BUTTONCHECK, 5, 5, window},
      {DFCS_BUTTONCHECK | DFCS_CHECKED, 8, 9, text},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 8, 9, shadow},
      {DFCS_BUTTONCHECK | DFCS_PUSHED, 5, 5, face},
      {DFCS_BUTTONCHECK, 3, 0, shadow},  // the sunken edge
      {DFCS_BUTTONCHECK, 1, 5, kGreen},  // beside the square box
      {DFCS_BUTTONRADIO, 9, 6, window},
      {DFCS_BUTTONRADIO | DFCS_CHECKED, 9, 6, text},
      {DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE, 9, 6, shadow},
      {DFCS_BUTTONRADIOMASK, 9, 6, kBlack},
      {DFCS_BUTTONPUSH, 0, 0, light},  // raised
      {DFCS_BUTTONPUSH | DFCS_PUSHED, 0, 0, shadow},  // sunken
      {DFCS_BUTTONPUSH | DFCS_CHECKED, 0, 0, shadow},
      {DFCS_BUTTONPUSH, 10, 6, face},
  };
  for (const Case& k : cases) {
    Canvas c(20, 13, kGreen);
    RECT r{0, 0, 20, 13};
    EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_BUTTON, k.state)) << std::hex << k.state;
    EXPECT_EQ(c.At(k.x, k.y), k.expected) << std::hex << k.state << " at " << std::dec << k.x << "," << k.y;
  }
  // DFCS_ADJUSTRECT leaves the rectangle inside the push button's edge.
  Canvas c(20, 13);
  RECT r{0, 0, 20, 13};
  EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 18);
  EXPECT_EQ(r.bottom, 11);
}

TEST(FrameControlTest, BadInputDrawsNothing) {
  Canvas c(8, 8, kGreen);
  RECT r{0, 0, 8, 8};
  EXPECT_FALSE(DrawFrameControl(c.dc, nullptr, DFC_MENU, DFCS_MENUCHECK));
  EXPECT_FALSE(DrawFrameControl(nullptr, &r, DFC_MENU, DFCS_MENUCHECK));
  EXPECT_FALSE(DrawFrameControl(c.dc, &r, 99, 0));
  EXPECT_EQ(c.At(4, 4), kGreen);
  EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN));
  EXPECT_TRUE(DrawFrameControl(c.dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE));
  EXPECT_NE(c.At(4, 4), kGreen);
}

}  // namespace
