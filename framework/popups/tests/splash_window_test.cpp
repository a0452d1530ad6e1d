// CSplashScreenEx: region and look from the background, the countdown and the
// other timers on the manual clock, the text table, GIF and strip frames, the
// boxes and the callback, fades, dragging and the modal loop.
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/dib.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/sys/resources.h"
#include "reference_image.h"
#include "splash_fixture.h"
#include "splash_screen_ex.h"
#include "wait_confirm_dlg.h"
#include "window_shot.h"

using namespace splashtest;

namespace {

// Records what the window is sent to drag it.
class ProbeSplash : public CSplashScreenEx {
 public:
  ProbeSplash() : CSplashScreenEx(0) {}
  int captionPresses = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) ++captionPresses;
    return CSplashScreenEx::WindowProc(message, wParam, lParam);
  }
};

class SplashWindow : public PopupTest {
 protected:
  // 120 x 60 opaque dark blue with the top-left 10 x 10 clear.
  std::string Background() {
    return Png("bg.png", 120, 60, [](int x, int y) { return x < 10 && y < 10 ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 128); });
  }
  void Click(CWnd& w, int x, int y) { w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
};

TEST_F(SplashWindow, RegionAndLookFromTheBackground) {
  CSplashScreenEx s(0);
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"Hello", 0, 0x08));
  ASSERT_TRUE(s.SetBitmap(U16(Background()).c_str(), RGB(0, 0, 0)));
  EXPECT_EQ(s.GetBitmapWidth(), 120);
  EXPECT_EQ(s.GetBitmapHeight(), 60);
  EXPECT_EQ(s.m_rcText, CRect(0, 0, 120, 60));
  EXPECT_EQ(s.m_nWndX, (GetSystemMetrics(SM_CXSCREEN) - 120) / 2);  // style 0x08 centres
  s.SetTextColor(RGB(255, 255, 0), FALSE);
  s.SetTextFont(u"DejaVu Sans", 120, 1);
  s.SetGuideTextMsg(u"guide");
  s.Show(FALSE, 0, 0, 0, 0, 0);
  platform::ui::PumpMessages();
  ASSERT_TRUE(s.IsWindowVisible());
  RECT wr{};
  s.GetWindowRect(&wr);
  EXPECT_EQ(wr.right - wr.left, 120);

  // The clear corner is outside the region; the other corners, top-down as the picture, inside.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(s.m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 5, 5));
  EXPECT_FALSE(PtInRegion(rgn, 9, 9));
  EXPECT_TRUE(PtInRegion(rgn, 10, 5));
  EXPECT_TRUE(PtInRegion(rgn, 5, 55));
  EXPECT_TRUE(PtInRegion(rgn, 115, 5));
  DeleteObject(rgn);

  const QImage shot = korvath::testing::GrabImage(s.m_hWnd);
  ASSERT_EQ(shot.size(), QSize(120, 60));
  EXPECT_EQ(korvath::testing::ColourAt(shot, 20, 3), RGB(0, 0, 128));
  korvath::testing::ExpectMatchesReference(shot, KV_SPLASH_REFERENCE_DIR "/splash.png",
                                           KV_SPLASH_OUTPUT_DIR "/splash_actual.png");

  // A keyed background without alpha: the key is a COLORREF.
  const std::string keyed = Png("keyed.png", 20, 10, [](int x, int) { return x < 5 ? qRgb(0, 128, 255) : qRgb(9, 9, 9); });
  CxImage opaque;
  ASSERT_TRUE(opaque.Load(U16(keyed).c_str()));
  ASSERT_TRUE(opaque.Save(U16(dir + "/keyed.bmp").c_str(), CXIMAGE_FORMAT_BMP, 24));
  const short r = 0, g = 128, b = 255;
  ASSERT_TRUE(s.SetBitmap(U16(dir + "/keyed.bmp").c_str(), r, g, b));
  rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(s.m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 2, 2));
  EXPECT_TRUE(PtInRegion(rgn, 7, 2));
  DeleteObject(rgn);
  // A file that does not load keeps the background.
  EXPECT_FALSE(s.SetBitmap(U16(dir + "/none.png").c_str(), RGB(0, 0, 0)));
  EXPECT_EQ(s.GetBitmapWidth(), 20);
  s.DestroyWindow();
}

TEST_F(SplashWindow, CountdownAndTimersOnTheClock) {
  CSplashScreenEx s(0);
  CWnd context;
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"", 5, 0));
  ASSERT_TRUE(s.SetBitmap(U16(Background()).c_str(), 0));
  s.SetBitmapSrcFilePath(u"C:\\data\\source.png", 3);
  s.SetOkCloseButtonText(u"OK", u"Close", 0, &context, &Record, 7);
  s.Show(FALSE, 0, 3, 0, 0, 0);
  EXPECT_EQ(s.m_nTimerCountdown, 1u);
  EXPECT_EQ(s.m_dwCountdown, 3u);
  platform::ui::AdvanceTimerClock(2000);
  EXPECT_EQ(s.m_nCountdown, 2);
  EXPECT_TRUE(s.IsWindowVisible());
  EXPECT_TRUE(Calls().empty());
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_FALSE(s.IsWindowVisible());
  EXPECT_EQ(s.m_nCountdown, 0);
  EXPECT_EQ(s.m_nTimerCountdown, 0u);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].context, &context);
  EXPECT_EQ(Calls()[0].code, 7u);
  EXPECT_EQ(Calls()[0].first, 0);
  EXPECT_EQ(Calls()[0].text, u"C:\\data\\source.png");
  EXPECT_TRUE(Calls()[0].text2Null);  // no login record as text
  EXPECT_TRUE(IsWindow(s.m_hWnd));    // not destroyed without destroy-on-hide

  // Which values start which timers.
  struct Case {
    int countdown;
    DWORD frames;
    int work;
    bool countdownTimer, frameTimer, workTimer;
  };
  for (const Case& c : {Case{0, 19, 0, false, false, false}, Case{1000, 20, 1, true, true, true},
                        Case{1001, 59999, 59999, false, true, true}, Case{1, 60000, 60000, true, false, false}}) {
    SCOPED_TRACE(c.countdown);
    s.Show(FALSE, c.work, c.countdown, c.frames, 0, 0);
    EXPECT_EQ(s.m_nTimerCountdown != 0, c.countdownTimer);
    EXPECT_EQ(s.m_nTimerFrame != 0, c.frameTimer);
    EXPECT_EQ(s.m_nTimerWork != 0, c.workTimer);
  }
  // A negative countdown keeps the length; the elapsed counter counts seconds.
  s.ShowElpasedTime(RECT{0, 0, 50, 20}, TRUE);
  s.Show(FALSE, -1, -1, 0, 0, 0);
  EXPECT_EQ(s.m_dwCountdown, 1u);
  EXPECT_EQ(s.m_nTimerElapsed, 2u);
  s.SetTimeoutSeconds(10);
  s.Show(FALSE, -1, -1, 0, 0, 0);
  platform::ui::AdvanceTimerClock(4000);
  EXPECT_EQ(s.m_nElapsed, 4);
  s.StopAllTimers();
  EXPECT_EQ(s.m_nTimerElapsed + s.m_nTimerCountdown + s.m_nTimerFrame + s.m_nTimerWork, 0u);
  platform::ui::AdvanceTimerClock(2000);
  EXPECT_EQ(s.m_nElapsed, 4);
  s.DestroyWindow();
}

TEST(SplashText, SetTextTable) {
  const std::u16string longLine(1000, u'x');
  struct Case {
    const char* name;
    std::u16string before;
    std::u16string text;  // "<null>" for a null text
    BOOL append, replaceLast;
    int maxLines;
    std::u16string after;
  };
  const std::u16string big = longLine + u"\n" + longLine + u"\n";  // 2002 characters
  const std::vector<Case> cases = {
      {"replace", u"old", u"new", FALSE, FALSE, 0, u"new"},
      {"null changes nothing", u"old", u"<null>", TRUE, FALSE, 3, u"old"},
      {"append", u"a\n", u"b", TRUE, FALSE, 0, u"a\nb"},
      {"max lines 3", u"a\nb\nc\n", u"\nd", TRUE, FALSE, 3, u"a\nb\n...d"},
      {"max lines 2 has no marker", u"a\nb\nc\n", u"\r\nd", TRUE, FALSE, 2, u"a\nd"},
      {"max lines 1 changes nothing", u"a\nb\n", u"c", TRUE, FALSE, 1, u"a\nb\nc"},
      {"fewer lines than the limit", u"a", u"b", TRUE, FALSE, 3, u"ab"},
      {"replace the last line", u"a\nb\nold\n", u"\nnew", TRUE, TRUE, 0, u"a\nb\nnew"},
      {"an empty remainder appends nothing", u"a\nb\n", u"\r\n", TRUE, TRUE, 0, u"a\n"},
      {"overflow cuts at a line", big, u"tail-of-60-characters-tail-of-60-characters-tail-of-60-chara", TRUE, FALSE,
       5, longLine + u"\n...\r\ntail-of-60-characters-tail-of-60-characters-tail-of-60-chara"},
      {"overflow without marker", big, u"tail-of-60-characters-tail-of-60-characters-tail-of-60-chara", TRUE, FALSE,
       0, longLine + u"\ntail-of-60-characters-tail-of-60-characters-tail-of-60-chara"},
      {"a huge text replaces all", u"a\n", std::u16string(3000, u'y'), TRUE, FALSE, 0,
       std::u16string(2047, u'y')},
      {"cut to the buffer", u"", std::u16string(2100, u'z'), FALSE, FALSE, 0, std::u16string(2047, u'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSplashScreenEx s(0);
    s.SetText(c.before.c_str());
    s.SetText(c.text == u"<null>" ? nullptr : c.text.c_str(), c.append, c.replaceLast, c.maxLines, TRUE);
    EXPECT_EQ(std::u16string(s.m_szText), c.after);
  }
}

TEST_F(SplashWindow, GifAndStripFrames) {
  CSplashScreenEx s(0);
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(s.SetBitmap(U16(Png("white.png", 40, 30, [](int, int) { return qRgb(255, 255, 255); })).c_str(), 0));
  s.SetTextRect(0, 0, 0, 0);  // right and bottom below 1: the background's
  EXPECT_EQ(s.m_rcText, CRect(0, 0, 40, 30));
  s.SetText(u"");
  // A GIF of 3 frames (red, green, blue), centred when x or y is negative.
  EXPECT_EQ(s.LoadForegroundImage(U16(Gif("anim.gif", 4, 4, 3)).c_str(), CXIMAGE_FORMAT_GIF, -1, 0), 3);
  EXPECT_EQ(s.m_nFgX, 18);
  EXPECT_EQ(s.m_nFgY, 13);
  struct Case {
    int frame;
    COLORREF colour;
  };
  for (const Case& c : {Case{0, RGB(255, 0, 0)}, Case{1, RGB(0, 255, 0)}, Case{9, RGB(0, 0, 255)}}) {
    Drawn d(s, 40, 30, c.frame);
    EXPECT_EQ(d.At(19, 14), c.colour) << c.frame;
    EXPECT_EQ(d.At(10, 14), RGB(255, 255, 255));
  }
  // The frame timer steps the current frame and wraps at the GIF's count.
  s.Show(FALSE, 0, 0, 100, 0, 0);
  EXPECT_EQ(s.m_nCurFrame, 0);
  platform::ui::AdvanceTimerClock(100);
  EXPECT_EQ(s.m_nCurFrame, 1);
  {
    Drawn d(s, 40, 30, -1);
    EXPECT_EQ(d.At(19, 14), RGB(0, 255, 0));
  }
  platform::ui::AdvanceTimerClock(200);
  EXPECT_EQ(s.m_nCurFrame, 0);
  // A GIF that does not load leaves no foreground.
  EXPECT_EQ(s.LoadForegroundImage(U16(dir + "/none.gif").c_str(), CXIMAGE_FORMAT_GIF, 0, 0), 0);
  EXPECT_EQ(s.m_pForeground, nullptr);

  // A strip of 3 cells of 5 x 4: red, green, blue.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 15, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(strip, nullptr);
  auto* px = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 15; ++x) px[y * 15 + x] = x < 5 ? 0xFFFF0000u : x < 10 ? 0xFF00FF00u : 0xFF0000FFu;
  EXPECT_EQ(s.SetForegroundAtlasImage(strip, 5, 4, 3, 2, 3, 0, 7), 1);
  EXPECT_EQ(s.m_rcStrip, CRect(2, 3, 7, 7));
  {
    Drawn d(s, 40, 30, 1);
    EXPECT_EQ(d.At(2, 3), RGB(0, 255, 0));
    EXPECT_EQ(d.At(6, 6), RGB(0, 255, 0));
    EXPECT_EQ(d.At(7, 6), RGB(255, 255, 255));
    EXPECT_EQ(s.m_nCurFrame, 1);
  }
  {
    Drawn d(s, 40, 30, 8);  // beyond the last: the last, which becomes current
    EXPECT_EQ(d.At(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(s.m_nCurFrame, 2);
  }
  s.Show(FALSE, 0, 0, 50, 0, 0);
  platform::ui::AdvanceTimerClock(150);  // 0 -> 1 -> 2 -> 0: wraps at the strip's count
  EXPECT_EQ(s.m_nCurFrame, 0);
  s.DestroyWindow();
  DeleteObject(strip);  // the window does not release a strip it was handed
}

TEST_F(SplashWindow, BoxesCallbacksAndDragging) {
  ProbeSplash s;
  CWnd context;
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(s.SetBitmap(U16(Png("big.png", 400, 100, [](int, int) { return qRgb(200, 200, 200); })).c_str(), 0));
  s.SetBitmapSrcFilePath(u"src", 0);
  s.SetOkCloseButtonText(u"OK", u"Close", 3, &context, &Record, 4);
  s.MoveWindow(0, 0, 400, 100);
  EXPECT_EQ(s.m_rcOk, CRect(125, 65, 245, 95));
  EXPECT_EQ(s.m_rcClose, CRect(275, 65, 395, 95));
  EXPECT_EQ(s.m_bSameSize, 1);

  {
    // Both boxes drawn: filled 0xE2E2E2 inside their focus rectangles.
    Drawn d(s, 400, 100, -1);
    EXPECT_EQ(d.At(128, 68), RGB(0xE2, 0xE2, 0xE2));
    EXPECT_EQ(d.At(390, 90), RGB(0xE2, 0xE2, 0xE2));
    EXPECT_EQ(d.At(100, 68), RGB(200, 200, 200));
  }
  s.Show(FALSE, 0, 0, 0, 0, 0);
  Click(s, 245, 95);  // the OK box's corner counts as inside
  EXPECT_FALSE(s.IsWindowVisible());
  s.Show(FALSE, 0, 0, 0, 0, 0);
  Click(s, 300, 80);  // Close
  s.Show(FALSE, 0, 0, 0, 0, 0);
  Click(s, 10, 10);  // the body drags
  EXPECT_TRUE(s.IsWindowVisible());
  EXPECT_EQ(s.captionPresses, 1);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].first, 1);
  EXPECT_EQ(Calls()[1].first, 0);
  EXPECT_EQ(Calls()[1].code, 4u);
  EXPECT_EQ(Calls()[1].text, u"src");

  // A negative notify value calls nothing; code 0 keeps the callback; bit 1 alone leaves the Close box dead.
  s.Hide(FALSE, 2, -1);
  EXPECT_EQ(Calls().size(), 2u);
  s.SetOkCloseButtonText(u"OK", u"", 1, nullptr, nullptr, 0);
  EXPECT_EQ(s.m_pfnCallback, &Record);
  s.Show(FALSE, 0, 0, 0, 0, 0);
  Click(s, 300, 80);
  EXPECT_TRUE(s.IsWindowVisible());
  EXPECT_EQ(s.captionPresses, 2);
  // Without boxes every click drags.
  s.SetOkCloseButtonText(u"", u"", 0, nullptr, nullptr, 0);
  Click(s, 200, 80);
  EXPECT_EQ(s.captionPresses, 3);

  // Style 0x20 without boxes: a key press closes; with boxes it does not.
  CSplashScreenEx k(0);
  ASSERT_TRUE(k.Create(nullptr, u"KvSplashTest", u"", 0, 0x20));
  ASSERT_TRUE(k.SetBitmap(U16(dir + "/big.png").c_str(), 0));
  k.Show(FALSE, 0, 0, 0, 0, 0);
  MSG key{k.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
  MSG move{k.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(k.PreTranslateMessage(&move));
  EXPECT_TRUE(k.IsWindowVisible());
  EXPECT_TRUE(k.PreTranslateMessage(&key));
  EXPECT_FALSE(k.IsWindowVisible());
  k.SetOkCloseButtonText(u"OK", u"", 1, nullptr, nullptr, 0);
  k.Show(FALSE, 0, 0, 0, 0, 0);
  EXPECT_FALSE(k.PreTranslateMessage(&key));
  EXPECT_TRUE(k.IsWindowVisible());
  k.DestroyWindow();
  s.DestroyWindow();
}

TEST_F(SplashWindow, FadesOverTheOpacity) {
  CSplashScreenEx s(0);
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(s.SetBitmap(U16(Background()).c_str(), 0));
  s.Show(FALSE, 0, 0, 0, 1, 0);  // fade mode 1: in and out
  EXPECT_EQ(s.m_dwStyle & 0x03, 0x03u);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(s.m_hWnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 0);
  EXPECT_TRUE(s.IsWindowVisible());
  platform::ui::AdvanceTimerClock(260);
  GetLayeredWindowAttributes(s.m_hWnd, nullptr, &alpha, &flags);
  EXPECT_GT(alpha, 100);
  EXPECT_LT(alpha, 160);
  platform::ui::AdvanceTimerClock(260);
  GetLayeredWindowAttributes(s.m_hWnd, nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 255);
  // The region outlives the opacity changes.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(s.m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 5, 5));
  DeleteObject(rgn);

  // Fading out: visible until the fade ends, then hidden and destroyed as asked.
  s.Hide(TRUE, 2, -1);
  EXPECT_TRUE(s.IsWindowVisible());
  platform::ui::AdvanceTimerClock(100);
  GetLayeredWindowAttributes(s.m_hWnd, nullptr, &alpha, &flags);
  EXPECT_LT(alpha, 200);
  EXPECT_TRUE(IsWindow(s.m_hWnd));
  platform::ui::AdvanceTimerClock(120);
  EXPECT_EQ(s.m_hWnd, nullptr);

  // Without the fade entry: plain show and hide.
  CSplashScreenEx p(0);
  p.m_pfnAnimateWindow = nullptr;
  ASSERT_TRUE(p.Create(nullptr, u"KvSplashTest", u"", 0, 0x03));
  ASSERT_TRUE(p.SetBitmap(U16(Background()).c_str(), 0));
  p.Show(FALSE, 0, 0, 0, -1, 0);
  EXPECT_FALSE(GetWindowLongPtr(p.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  p.Hide(FALSE, 2, -1);
  EXPECT_FALSE(p.IsWindowVisible());
  p.DestroyWindow();
}

TEST_F(SplashWindow, ModalLoopsWithResults) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr));
  CSplashScreenEx outer(0, nullptr), inner(0, nullptr);
  ASSERT_TRUE(outer.Create(owner.m_hWnd, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(inner.Create(owner.m_hWnd, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(outer.SetBitmap(U16(Background()).c_str(), 0));
  ASSERT_TRUE(inner.SetBitmap(U16(Background()).c_str(), 0));
  std::vector<int> order;
  bool ownerDisabled = false;
  QTimer::singleShot(0, [&] {
    ownerDisabled = !owner.IsWindowEnabled();
    // The inner window counts down 2 s; the outer one is ended first, from the inner loop.
    QTimer::singleShot(0, [&] {
      outer.Hide(FALSE, 9, -1);
      platform::ui::AdvanceTimerClock(2000);
    });
    order.push_back(inner.Show(TRUE, 0, 2, 0, 0, 0));
    order.push_back(outer.m_bInModalLoop);
  });
  order.push_back(outer.Show(TRUE, 0, 0, 0, 0, 0));
  EXPECT_EQ(order, (std::vector<int>{2, 0, 9}));
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(outer.m_bInModalLoop, 0);

  // An auto-deleting window destroyed on hide ends its loop from its OK box.
  auto* self = new CSplashScreenEx(1, nullptr);
  ASSERT_TRUE(self->Create(nullptr, u"KvSplashTest", u"", 0, 0));
  ASSERT_TRUE(self->SetBitmap(U16(dir + "/bg.png").c_str(), 0));
  self->SetDestroyWndOnHide(TRUE);
  self->SetOkCloseButtonText(u"OK", u"", 1, &owner, &Record, 1);
  self->MoveWindow(0, 0, 400, 100);
  const HWND h = self->m_hWnd;
  QTimer::singleShot(0, [h] { SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 70)); });
  EXPECT_EQ(self->Show(TRUE, 0, 0, 0, 0, 0), 2);
  EXPECT_FALSE(IsWindow(h));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].first, 1);
  owner.DestroyWindow();
}

// The window destroyed, or the object deleted, inside its own modal loop (not
// through Hide): the owner is enabled again and no loop is left marked.
TEST_F(SplashWindow, LoopEndedWithoutHideEnablesTheOwner) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr));
  const std::string bg = Background();
  for (const bool confirm : {false, true})
    for (const bool deleteObject : {false, true}) {
      SCOPED_TRACE(confirm * 10 + deleteObject);
      CKvShapedPopup* w = confirm ? static_cast<CKvShapedPopup*>(new CWaitConfirmDlg(0, owner.m_hWnd))
                                  : new CSplashScreenEx(0, owner.m_hWnd);
      ASSERT_TRUE(w->Create(owner.m_hWnd, confirm ? u"KvConfirmTest" : u"KvSplashTest", u"", 0, 0));
      ASSERT_TRUE(w->SetBitmap(U16(bg).c_str(), 0));
      bool ownerDisabled = false;
      QTimer::singleShot(0, [&] {
        ownerDisabled = !owner.IsWindowEnabled();
        if (deleteObject) {
          delete w;
          w = nullptr;
        } else {
          w->DestroyWindow();
        }
      });
      EXPECT_EQ(w->Show(TRUE, 0, 0, 0, 0, 0), -1);
      EXPECT_TRUE(ownerDisabled);
      EXPECT_TRUE(owner.IsWindowEnabled());
      if (w) {
        EXPECT_EQ(w->m_bInModalLoop, 0);
        delete w;
      }
    }
  owner.DestroyWindow();
}

TEST_F(SplashWindow, BackgroundsFromResourcesAndHandles) {
  CSplashScreenEx s(0);
  ASSERT_TRUE(s.Create(nullptr, u"KvSplashTest", u"", 0, 0));
  // A PNG resource of the program, with alpha: the window takes its size.
  const std::string png = korvath::testing::ReadFile(Background());
  ASSERT_TRUE(platform::RegisterResource(AfxGetInstanceHandle(), u"PNG", MAKEINTRESOURCE(901), png.data(),
                                         static_cast<DWORD>(png.size())));
  EXPECT_TRUE(s.SetBitmapFromPNG(AfxGetInstanceHandle(), 901, 0, 0, 0, TRUE));
  EXPECT_EQ(s.GetBitmapWidth(), 120);
  EXPECT_EQ(s.m_nWndWidth, 120);
  EXPECT_EQ(s.m_bSameSize, 1);
  EXPECT_FALSE(s.SetBitmapFromPNG(AfxGetInstanceHandle(), 902, 0, 0, 0, TRUE));
  EXPECT_NE(s.m_bmpBackground.m_hObject, nullptr);  // the previous background stays
  platform::UnregisterResource(AfxGetInstanceHandle(), u"PNG", MAKEINTRESOURCE(901));

  // A handle: keyed region with the row order given; the window is not resized without setWindowSize.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  auto* b = static_cast<BYTE*>(bits);
  for (int i = 0; i < 2 * 12; ++i) b[i] = 200;
  b[0] = 0xFF, b[1] = 0x00, b[2] = 0x00;  // stored row 0, x 0: blue, the key
  ASSERT_TRUE(s.SetBitmapHandle(dib, RGB(0, 0, 255), TRUE, FALSE, FALSE));
  EXPECT_EQ(s.GetBitmapWidth(), 4);
  EXPECT_EQ(s.m_bSameSize, 0);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(s.m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 1));  // stored first: the bottom row
  EXPECT_TRUE(PtInRegion(rgn, 0, 0));
  ASSERT_TRUE(s.SetBitmapHandle(nullptr, RGB(0, 0, 255), TRUE, TRUE, TRUE));  // the same background, rows reversed
  ASSERT_NE(GetWindowRgn(s.m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 0, 1));
  EXPECT_EQ(s.m_bSameSize, 1);
  DeleteObject(rgn);

  // The resource-id form drops the background first: a missing resource leaves none.
  EXPECT_FALSE(s.SetBitmap(903u, RGB(0, 0, 0), TRUE));
  EXPECT_EQ(s.m_bmpBackground.m_hObject, nullptr);
  EXPECT_FALSE(s.SetBitmapHandle(nullptr, 0, FALSE, FALSE, FALSE));
  s.DestroyWindow();
}

TEST_F(SplashWindow, PlacementAndFontByStyle) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr,
                              nullptr));
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    DWORD style;
    int x, y;
  };
  for (const Case& c : {Case{0x08, (sw - 120) / 2, (sh - 60) / 2}, Case{0x10, 100 + 140, 50 + 120},
                        Case{0x40, sw - 120, sh - 60}, Case{0x18, (sw - 120) / 2, (sh - 60) / 2}}) {
    SCOPED_TRACE(c.style);
    CSplashScreenEx s(0);
    ASSERT_TRUE(s.Create(parent.m_hWnd, u"KvSplashTest", u"", 0, c.style));
    ASSERT_TRUE(s.SetBitmap(U16(Background()).c_str(), 0));
    EXPECT_EQ(s.m_nWndX, c.x);
    EXPECT_EQ(s.m_nWndY, c.y);
  }
  CSplashScreenEx s(0);
  s.SetTextFont(u"DejaVu Sans", 140, 0x1 | 0x2 | 0x4);
  LOGFONT lf{};
  ASSERT_EQ(GetObject(s.m_fontText.m_hObject, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"DejaVu Sans");
  s.SetTextFont(u"DejaVu Sans", 90, 0);
  GetObject(s.m_fontText.m_hObject, sizeof(lf), &lf);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfItalic, 0);
  parent.DestroyWindow();
}

TEST_F(SplashWindow, ClassNamesAlreadyRegistered) {
  // A class of the name registered by someone else (another procedure) is used as it stands.
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"KvSplashForeign";
  ASSERT_NE(RegisterClass(&wc), 0);
  for (DWORD style : {0x04u, 0x00u}) {
    CSplashScreenEx a(0), b(0);
    EXPECT_TRUE(a.Create(nullptr, u"KvSplashShadow", u"", 0, style));
    EXPECT_TRUE(b.Create(nullptr, u"KvSplashShadow", u"", 0, style));
    CSplashScreenEx c(0);
    EXPECT_TRUE(c.Create(nullptr, u"KvSplashForeign", u"", 0, style));
    EXPECT_TRUE(IsWindow(c.m_hWnd));
  }
  CSplashScreenEx none(0);
  EXPECT_FALSE(none.Create(nullptr, u"", u"", 0, 0));
  EXPECT_EQ(none.Show(FALSE, 0, 0, 0, 0, 0), -1);  // no window: nothing shown
}

}  // namespace
