// Window, screen, image and profile helpers.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "window_helpers.h"

namespace {

TEST(WindowHelpersTest, LanguageIndexByCode) {
  struct Row {
    const char16_t* code;
    int index;
  };
  const Row rows[] = {{u"en_US", 1}, {u"en_UK", 1}, {u"eng", 1},   {u"ko_KR", 2}, {u"KO_kr", 2}, {u"ko_KP", 2},
                      {u"kor", 2},   {u"zh_CN", 3}, {u"chn", 3},   {u"ja_JP", 4}, {u"jpn", 4},   {u"vi_VN", 5},
                      {u"vtn", 5},   {u"th_TH", 6}, {u"tha", 6},   {u"es_ES", 8}, {u"ESP", 8},   {u"de_DE", 9},
                      {u"hi_IN", 10}, {u"id_ID", 11}, {u"ru_RU", 12}, {u"rus", 12}, {u"tai", 0},  {u"fr_FR", 0},
                      {u"", 0}};
  for (const Row& r : rows) EXPECT_EQ(GfxGetLanguageIndexByCode(r.code), r.index) << platform::WideToUtf8(r.code);
  EXPECT_EQ(GfxGetLanguageIndexByCode(nullptr), 0);
}

TEST(WindowHelpersTest, WeekdaysAndAngles) {
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(0, 0)), u"일");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(4, 2)), u"토");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(7, 0)), u"");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(-1, 0)), u"");
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(1, 0, 0, 0, 0, 1, TRUE), 90.0);
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(0, 1, 0, 0, 1, 0, TRUE), -90.0);
  EXPECT_NEAR(GfxGetAngleBy3Pts(1, 0, 0, 0, 1, 1, FALSE), 45.0, 1e-9);
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(3, 0, 0, 0, 2, 1, TRUE), 27.0);  // 26.565 rounds to 27
}

TEST(WindowHelpersTest, ProfileRectanglesInBothForms) {
  REG_WRITE_RECT_VALUE4(u"Settings", u"Box", 10, 20, 30, 40, TRUE);
  int l = 0, t = 0, r = 0, b = 0;
  REG_READ_RECT_VALUE4(u"Settings", u"Box", l, t, r, b, TRUE);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{10, 20, 30, 40}));

  const RECT four{-5, 6, 700, 800};
  REG_WRITE_RECT_VALUE(u"Settings", u"Wnd", &four, FALSE);
  RECT back{1, 1, 1, 1};
  REG_READ_RECT_VALUE(u"Settings", u"Wnd", &back, FALSE);
  EXPECT_EQ(back.left, -5);
  EXPECT_EQ(back.bottom, 800);
  // Missing entries keep what the references held.
  RECT kept{7, 8, 9, 10};
  REG_READ_RECT_VALUE(u"Settings", u"Missing", &kept, FALSE);
  EXPECT_EQ(kept.left, 7);
  EXPECT_EQ(kept.bottom, 10);
  REG_READ_RECT_VALUE(u"Settings", u"Missing", &kept, TRUE);
  EXPECT_EQ(kept.top, 8);
  REG_WRITE_RECT_VALUE(u"Settings", u"Null", nullptr, TRUE);  // nothing for a null rectangle
  REG_READ_RECT_VALUE(u"Settings", u"Null", nullptr, TRUE);
}

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
};

TEST_F(WindowPlacementTest, CenterOverTheReferenceAndClampToTheScreen) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  CWnd ref, wnd, wide;
  ASSERT_TRUE(ref.CreateEx(0, AfxRegisterWndClass(0), u"ref", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr));
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"w", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  EXPECT_EQ(GfxCenterWindow(wnd.GetSafeHwnd(), ref.GetSafeHwnd(), nullptr), 1);
  RECT rc{};
  wnd.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, 200);
  EXPECT_EQ(rc.top, 150);
  EXPECT_EQ(rc.right - rc.left, 200);  // the size is kept
  EXPECT_TRUE(wnd.IsWindowVisible());

  ASSERT_TRUE(wide.CreateEx(0, AfxRegisterWndClass(0), u"wide", WS_POPUP, 0, 0, sw + 100, 100, nullptr, nullptr));
  EXPECT_EQ(GfxCenterWindow(wide.GetSafeHwnd(), ref.GetSafeHwnd(), nullptr), 1);
  wide.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, -100);  // screen width - window width
  EXPECT_LE(rc.bottom, sh);

  EXPECT_EQ(GfxCenterWindow(nullptr, ref.GetSafeHwnd(), nullptr), 0);
  EXPECT_EQ(GfxCenterWindow(wnd.GetSafeHwnd(), nullptr, nullptr), 0);  // a popup without parent: no reference
}

TEST_F(WindowPlacementTest, ClassesControlsScreenAndTaskBar) {
  EXPECT_EQ(GfxRegisterCustomWndClass(u"KvHelperTestClass", nullptr, CS_HREDRAW, nullptr), 1);
  EXPECT_EQ(GfxRegisterCustomWndClass(u"KvHelperTestClass", nullptr, CS_HREDRAW, nullptr), 1);  // exists
  CWnd w;
  ASSERT_TRUE(w.CreateEx(0, u"KvHelperTestClass", u"t", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND button = CreateWindowEx(0, u"Button", u"b", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, w.GetSafeHwnd(),
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(77)), nullptr, nullptr);
  EXPECT_EQ(GfxEnableWndById(w.GetSafeHwnd(), 77, FALSE), button);
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(GfxEnableWndById(w.GetSafeHwnd(), 78, FALSE), nullptr);

  RECT rc{};
  POINT origin{9, 9};
  SIZE size{};
  EXPECT_GE(GfxMonitorGetScreenRect(1, &rc, &origin, &size), 1);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYSCREEN));
  // This desktop has no task bar window of the system.
  EXPECT_EQ(GfxShowWinTaskBar(FALSE, TRUE), 0);
  EXPECT_FALSE(GfxWinTaskBarIsVisible());
}

TEST(ImageHelpersTest, PlainAndNinePatchImagesRelativeToTheExeFolder) {
  const std::string dir = korvath::testing::MakeTempDir("images");
  // A plain 6x4 image.
  HBITMAP plain = platform::ui::CreateBitmap32(6, 4, RGB(10, 20, 30), 255);
  ASSERT_TRUE(platform::ui::SaveBitmapPngUtf8(plain, (dir + "/plain.png").c_str()));
  DeleteObject(plain);
  // A 7x6 nine-patch: transparent frame, stretch marks at framed x 2..3 and y 3,
  // content marks at x 1..4 (bottom) and y 2..4 (right).
  HBITMAP nine = platform::ui::CreateBitmap32(7, 6, RGB(200, 0, 0), 255);
  for (int x = 0; x < 7; ++x) {
    platform::ui::SetBitmapPixel(nine, x, 0, 0, 0);
    platform::ui::SetBitmapPixel(nine, x, 5, 0, 0);
  }
  for (int y = 0; y < 6; ++y) {
    platform::ui::SetBitmapPixel(nine, 0, y, 0, 0);
    platform::ui::SetBitmapPixel(nine, 6, y, 0, 0);
  }
  for (int x : {2, 3}) platform::ui::SetBitmapPixel(nine, x, 0, RGB(0, 0, 0), 255);
  platform::ui::SetBitmapPixel(nine, 0, 3, RGB(0, 0, 0), 255);
  for (int x = 1; x <= 4; ++x) platform::ui::SetBitmapPixel(nine, x, 5, RGB(0, 0, 0), 255);
  for (int y = 2; y <= 4; ++y) platform::ui::SetBitmapPixel(nine, 6, y, RGB(0, 0, 0), 255);
  ASSERT_TRUE(platform::ui::SaveBitmapPngUtf8(nine, (dir + "/bg.9.png").c_str()));
  DeleteObject(nine);

  std::u16string folder = platform::Utf8ToWide(dir) + u"/";
  GfxSetExeFolder(folder.c_str());
  int w = 0, h = 0, cw = 0, ch = 0;
  HBITMAP content = nullptr;
  StartEnd_t hr{}, vr{};
  RECT pad{};
  HBITMAP b = PNG2HBITMAP(u"plain.png", &w, &h, &content, &hr, &vr, &pad, &cw, &ch);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(content, nullptr);
  DeleteObject(b);

  EXPECT_EQ(PNG2HBITMAP(u"bg.9.png", &w, &h, &content, &hr, &vr, &pad, &cw, &ch), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // Ranges in inner pixels, end exclusive; vertical values one row lower.
  EXPECT_EQ(hr.start, 1);
  EXPECT_EQ(hr.end, 3);
  EXPECT_EQ(vr.start, 1);
  EXPECT_EQ(vr.end, 2);
  EXPECT_EQ(cw, 5);
  EXPECT_EQ(ch, 4);
  // The content rectangle of the bottom row and the right column.
  EXPECT_EQ(pad.left, 0);
  EXPECT_EQ(pad.right, 4);
  EXPECT_EQ(pad.top, 0);
  EXPECT_EQ(pad.bottom, 3);
  // The inner image, not the framed one.
  ASSERT_NE(content, nullptr);
  SIZE sz{};
  platform::ui::GetBitmapSize(content, &sz);
  EXPECT_EQ(sz.cx, 5);
  EXPECT_EQ(sz.cy, 4);
  COLORREF c = 0;
  BYTE a = 0;
  platform::ui::GetBitmapPixel(content, 0, 0, &c, &a);
  EXPECT_EQ(c, RGB(200, 0, 0));
  EXPECT_EQ(a, 255);
  platform::ui::GetBitmapPixel(content, 4, 3, &c, &a);
  EXPECT_EQ(c, RGB(200, 0, 0));  // the last inner pixel, not a frame mark
  EXPECT_EQ(a, 255);
  DeleteObject(content);

  EXPECT_EQ(PNG2HBITMAP(u"missing.png", &w, &h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(w, 0);

  // Blend over a background: an opaque image covers it.
  HBITMAP bg = platform::ui::CreateBitmap32(20, 20, RGB(0, 0, 255), 255);
  b = PNG2HBITMAP3(u"plain.png", bg, 2, 3, &w, &h);
  ASSERT_NE(b, nullptr);
  platform::ui::GetBitmapPixel(b, 1, 1, &c, &a);
  EXPECT_EQ(c, RGB(10, 20, 30));
  DeleteObject(b);
  EXPECT_EQ(PNG2HBITMAP2(u"plain.png", nullptr, 0, 0, &w, &h), nullptr);  // needs a background
  DeleteObject(bg);

  GfxSetExeFolder(nullptr);
  EXPECT_EQ(GfxGetExeFolder()[0], 0);
  EXPECT_EQ(GfxLoadDIBitmap(u"plain.png"), nullptr);  // now relative to the current folder
  HBITMAP abs = GfxLoadDIBitmap((folder + u"plain.png").c_str());
  EXPECT_NE(abs, nullptr);
  DeleteObject(abs);
}

TEST(WindowHelpersTest, OsMajorVersionFromTheRegistryStore) { EXPECT_EQ(GfxGetWindowsOsMajorVersionNumber(), 0u); }

}  // namespace
