// CWaitConfirmDlg: the skinned OK and Cancel buttons and their results and
// callbacks, the Close box, the countdown's result, and the foreground strip
// built from a GIF.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <filesystem>
#include <string>

#include "splash_fixture.h"
#include "wait_confirm_dlg.h"

using namespace splashtest;

namespace {

// Shows CWaitConfirmDlg modally and modelessly with pictures generated in the test's own folder.
// Show(TRUE) blocks, so clicks, keys and clock steps are queued with QTimer::singleShot(0)
// beforehand and run inside its loop. Timers follow the manual clock of the base fixture, so a
// countdown moves only when AdvanceTimerClock is called. Outcomes are read from what Show returns,
// from the calls kept in Calls(), and from pixels of the drawn window or the saved strip.
class SplashConfirm : public PopupTest {
 protected:
  void SetUp() override {
    // Has to come first, because it creates `dir`, which all the paths below are built on.
    PopupTest::SetUp();
    std::filesystem::create_directories(dir + "/res");
    auto plain = [](QRgb c) { return [c](int, int) { return c; }; };
    // OK and Cancel differ in size, so mixing them up would show in the widths, heights and
    // positions checked later.
    Png("res/confirm_ok_n.png", 40, 20, plain(qRgb(0, 200, 0)));
    Png("res/confirm_ok_p.png", 40, 20, plain(qRgb(0, 100, 0)));
    Png("res/confirm_cancel_n.png", 50, 24, plain(qRgb(200, 0, 0)));
    Png("res/confirm_cancel_p.png", 50, 24, plain(qRgb(100, 0, 0)));
    background = Png("confirm_bg.png", 200, 100, plain(qRgb(240, 240, 200)));
    folder = U16(dir + "/");
  }
  std::string background;
  std::u16string folder;
};

TEST_F(SplashConfirm, ButtonsAreSkinnedAndPlaced) {
  CWaitConfirmDlg d(FALSE, nullptr, nullptr, folder.c_str());
  ASSERT_TRUE(d.Create(nullptr, u"KvConfirmTest", u"Go on?", 0, 0x13));
  EXPECT_TRUE(d.GetExStyle() & WS_EX_APPWINDOW);
  ASSERT_NE(d.m_btnOk.m_hWnd, nullptr);
  ASSERT_NE(d.m_btnCancel.m_hWnd, nullptr);
  EXPECT_EQ(d.m_btnOk.GetDlgCtrlID(), 1);
  EXPECT_EQ(d.m_btnCancel.GetDlgCtrlID(), 2);
  EXPECT_EQ(d.m_nOkWidth, 40);
  EXPECT_EQ(d.m_nCancelHeight, 24);
  EXPECT_EQ(d.m_btnOk.m_hBitmap2, d.m_hOkNormal);
  EXPECT_EQ(d.m_btnOk.m_hBitmap4, d.m_hOkPressed);
  // Only normal and pressed pictures exist, so this slot stays empty.
  EXPECT_EQ(d.m_btnOk.m_hBitmap3, nullptr);
  EXPECT_EQ(d.m_btnOk.m_nSkinMode, 2);
  EXPECT_EQ(d.m_btnOk.GetButtonStyle(), 0x10);
  EXPECT_EQ(d.m_btnOk.GetCheck(), 0);

  ASSERT_TRUE(d.SetBitmap(U16(background).c_str(), RGB(255, 0, 255)));
  // The buttons sit either side of the centre of the 200 x 100 background, each 5 away from it,
  // with 10 left below. OK lands at x = 55, y = 70 and Cancel at x = 105, y = 66. The 100 here is
  // half the width; in the next line it is the full height.
  EXPECT_EQ(d.m_nOkX, 100 - 40 - 5);
  EXPECT_EQ(d.m_nOkY, 100 - 20 - 10);
  EXPECT_EQ(d.m_nCancelX, 105);
  EXPECT_EQ(d.m_nCancelY, 100 - 24 - 10);
  RECT r{};
  // GetWindowRect answers in screen coordinates, so the corner is converted before comparing. This
  // proves that the button window itself moved, not just the stored position.
  d.m_btnCancel.GetWindowRect(&r);
  POINT p{r.left, r.top};
  d.ScreenToClient(&p);
  EXPECT_EQ(p.x, 105);
  EXPECT_EQ(p.y, 66);

  // Shown modelessly the buttons hide.
  d.Show(FALSE, 0, 0, 0, 0, 2);
  EXPECT_FALSE(d.m_btnOk.IsWindowVisible());
  EXPECT_FALSE(d.m_btnCancel.IsWindowVisible());
  EXPECT_EQ(d.m_bShownModally, 0);
  d.DestroyWindow();

  // Without images the window works without skins.
  CWaitConfirmDlg bare(FALSE, nullptr, nullptr, u"/no/such/");
  ASSERT_TRUE(bare.Create(nullptr, u"KvConfirmTest", u"", 0, 0));
  EXPECT_EQ(bare.m_hOkNormal, nullptr);
  EXPECT_EQ(bare.m_nOkWidth, 0);
  bare.DestroyWindow();
}

TEST_F(SplashConfirm, DecisionsEndTheModalLoopWithTheirResults) {
  CWnd owner;
  // Visible and enabled from the start, so that the modal loop disabling it and enabling it again
  // can be observed.
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr));
  struct Case {
    int button;  // control id clicked
    int result;
    int second;
    std::u16string text;
  };
  for (const Case& c : {Case{1, 1, 0x4000, u"CONFIRMED"}, Case{2, 2, 0x800000, u"CANCELLED"}}) {
    SCOPED_TRACE(c.button);
    // The list is shared by both cases, and the count of one call below holds for a single case
    // only.
    Calls().clear();
    CWaitConfirmDlg d(FALSE, owner.m_hWnd, nullptr, folder.c_str());
    ASSERT_TRUE(d.Create(owner.m_hWnd, u"KvConfirmTest", u"Go on?", 0, 0x13));
    ASSERT_TRUE(d.SetBitmap(U16(background).c_str(), 0));
    d.SetConfirmNotiCallback(&owner, &Record);
    // Both start as false, so the checks after Show also fail if the queued lambda never ran.
    bool buttonsShown = false, ownerDisabled = false;
    const HWND button = c.button == 1 ? d.m_btnOk.m_hWnd : d.m_btnCancel.m_hWnd;
    QTimer::singleShot(0, [&] {
      buttonsShown = d.m_btnOk.IsWindowVisible() && d.m_btnCancel.IsWindowVisible();
      ownerDisabled = !owner.IsWindowEnabled();
      // A press and release on the skinned button.
      SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
      SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    });
    // The last argument, 6, is the result for a timeout, so a 1 or 2 can only come from the
    // button.
    EXPECT_EQ(d.Show(TRUE, 0, 0, 0, 0, 6), c.result);
    EXPECT_TRUE(buttonsShown);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(d.IsWindowVisible());
    EXPECT_TRUE(IsWindow(d.m_hWnd));  // decisions never destroy
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].context, &owner);
    EXPECT_EQ(Calls()[0].code, 1u);
    EXPECT_EQ(Calls()[0].first, 0);
    EXPECT_EQ(Calls()[0].second, c.second);
    EXPECT_EQ(Calls()[0].text, c.text);
    d.DestroyWindow();
  }
  owner.DestroyWindow();
}

TEST_F(SplashConfirm, CountdownAndCloseBoxResults) {
  CWaitConfirmDlg d(FALSE, nullptr, nullptr, folder.c_str());
  ASSERT_TRUE(d.Create(nullptr, u"KvConfirmTest", u"", 0, 0x20));
  ASSERT_TRUE(d.SetBitmap(U16(background).c_str(), 0));
  // 5 seconds with 6 as the result on timeout.
  QTimer::singleShot(0, [] { platform::ui::AdvanceTimerClock(5000); });
  EXPECT_EQ(d.Show(TRUE, 0, 5, 0, 0, 6), 6);

  d.SetCloseButtonText(u"Close", TRUE);
  d.MoveWindow(0, 0, 200, 100);
  // In a 200 x 100 window the box leaves 25 on either side and 5 below, and is 30 high.
  EXPECT_EQ(d.m_rcClose, CRect(25, 65, 175, 95));
  {
    Drawn pic(d, 200, 100, -1);
    // The point lies 3 pixels inside the box's top left corner, so it shows the box's fill, or the
    // background when the box is off.
    EXPECT_EQ(pic.At(28, 68), RGB(0xE2, 0xE2, 0xE2));
    d.SetCloseButtonText(u"Close", FALSE);  // not shown: not drawn
    Drawn none(d, 200, 100, -1);
    EXPECT_EQ(none.At(28, 68), RGB(240, 240, 200));
    d.SetCloseButtonText(u"Close", TRUE);
  }
  // Well beyond the 3 seconds the clock is moved by, so the wait is still running when the box is
  // clicked.
  d.SetTimeoutSeconds(30);
  QTimer::singleShot(0, [&] {
    platform::ui::AdvanceTimerClock(3000);
    // The value counts elapsed seconds upwards: after 3 of 30 it is 3, not 27.
    EXPECT_EQ(d.m_nCountdown, 3);
    // With the Close box shown, style 0x20 does not close on keys.
    MSG key{d.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_FALSE(d.PreTranslateMessage(&key));
    // y = 95 is the rectangle's bottom edge, which PtInRect would leave out; the result 2 shows
    // that the window counts it as a hit.
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 95));  // the box's corner
  });
  EXPECT_EQ(d.Show(TRUE, 0, -1, 0, 0, 6), 2);

  // Without the box a key closes with 2.
  d.SetCloseButtonText(u"", FALSE);
  QTimer::singleShot(0, [&] {
    // The key is addressed to the OK button, as it would be with the focus there, and the dialog
    // still has to catch it.
    MSG key{d.m_btnOk.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_TRUE(d.PreTranslateMessage(&key));
  });
  EXPECT_EQ(d.Show(TRUE, 0, 0, 0, 0, 6), 2);
  d.DestroyWindow();
}

TEST_F(SplashConfirm, StripFromAGif) {
  CWaitConfirmDlg d(FALSE, nullptr, nullptr, folder.c_str());
  ASSERT_TRUE(d.Create(nullptr, u"KvConfirmTest", u"", 0, 0));
  const std::u16string bg = U16(background);
  const std::u16string strip = U16(dir + "/strip.bmp");

  // 10 frames 400 wide: scaled to 200 x 10 each, a strip of 2000 x 10 on disk.
  const std::u16string wide = U16(Gif("wide.gif", 400, 20, 10));
  // Frames wider than the 200 wide background are halved with their height, 400 x 20 to 200 x 10.
  // Centred, they start at x = 0 and y = (100 - 10) / 2 = 45.
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, wide.c_str(), strip.c_str(), FALSE, FALSE, -1, -1, 0, 0, 0), 1);
  EXPECT_EQ(d.m_nFrameWidth, 200);
  EXPECT_EQ(d.m_nFrameHeight, 10);
  EXPECT_EQ(d.m_nStripFrames, 10);
  EXPECT_EQ(d.m_nFgX, 0);
  EXPECT_EQ(d.m_nFgY, 45);
  QImage saved(QString::fromStdString(dir + "/strip.bmp"));
  EXPECT_EQ(saved.size(), QSize(2000, 10));
  // Frame 1 covers x from 200 to 399 of the strip; the mask drops the alpha byte.
  EXPECT_EQ(saved.pixel(250, 5) & 0xFFFFFF, 0x00FF00u);  // frame 1 is green

  // An existing strip is used as it is unless rebuild is set.
  QImage other(30, 10, QImage::Format_RGB32);
  other.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(other.save(QString::fromStdString(dir + "/strip.bmp"), "BMP"));
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, wide.c_str(), strip.c_str(), FALSE, FALSE, -1, -1, 0, 0, 0), 1);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/strip.bmp")).width(), 30);
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, wide.c_str(), strip.c_str(), TRUE, FALSE, -1, -1, 0, 0, 0), 1);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/strip.bmp")).width(), 2000);

  // Small frames stay unscaled, offset from the centre, cut to the maximum frame height.
  const std::u16string small = U16(Gif("small.gif", 4, 6, 3));
  const std::u16string strip2 = U16(dir + "/strip2.bmp");
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, small.c_str(), strip2.c_str(), FALSE, FALSE, -1, -1, 3, -2, 4), 1);
  // Centring a 4 wide frame gives (200 - 4) / 2 = 98. The height is cut from 6 to 4 before
  // centring, so y starts from (100 - 4) / 2 = 48 and not from 47.
  EXPECT_EQ(d.m_nFgX, 3 + 98);
  EXPECT_EQ(d.m_nFgY, -2 + 48);
  EXPECT_EQ(d.m_nFrameHeight, 4);
  {
    Drawn pic(d, 200, 100, 2);
    // Frame 2 is blue and covers x 101 to 104 and y 46 to 49; the next point checked is just left
    // of it.
    EXPECT_EQ(pic.At(102, 47), RGB(0, 0, 255));
    EXPECT_EQ(pic.At(100, 47), RGB(240, 240, 200));
  }
  d.SetTextRect(0, 0, 0, 0, FALSE, TRUE);
  // The text takes the frame's columns, 101 to 101 + 4. It starts right below the frame at 46 + 4
  // = 50 and ends 10 above the window's bottom.
  EXPECT_EQ(d.m_rcText, CRect(101, 50, 105, 90));

  // Blending: a clear GIF over the crop of the background shows the background.
  static const gif_test::Rgb palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // Three pixels use the clear index 3 and the last uses index 0, red, so one frame tests both
  // outcomes of the blend.
  const std::u16string clear =
      U16(korvath::testing::WriteFile(dir + "/clear.gif", gif_test::MakeGif(2, 2, palette, {{3, 3, 3, 0}}, true)));
  const std::u16string strip3 = U16(dir + "/strip3.bmp");
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, clear.c_str(), strip3.c_str(), TRUE, TRUE, -1, -1, 0, 0, 0), 1);
  QImage blended(QString::fromStdString(dir + "/strip3.bmp"));
  ASSERT_EQ(blended.size(), QSize(2, 2));
  // 0xF0F0C8 is the background's (240, 240, 200).
  EXPECT_EQ(blended.pixel(0, 0) & 0xFFFFFF, 0xF0F0C8u);  // the background
  EXPECT_EQ(blended.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);  // the frame's red pixel

  // Failures: no background, no GIF (the background stays), a strip that cannot be written.
  EXPECT_EQ(d.SetBgImageAndFgByGif(u"/no/bg.png", 0, small.c_str(), strip2.c_str(), TRUE, FALSE, -1, -1, 0, 0, 0), 0);
  const std::string other_bg = Png("bg2.png", 80, 40, [](int, int) { return qRgb(9, 9, 9); });
  EXPECT_EQ(d.SetBgImageAndFgByGif(U16(other_bg).c_str(), 0, u"/no/anim.gif", strip2.c_str(), TRUE, FALSE, -1, -1, 0,
                                   0, 0),
            0);
  // The call returned 0, yet the new 80 wide background is in place: it is set before the GIF is
  // read and is not rolled back.
  EXPECT_EQ(d.GetBitmapWidth(), 80);
  // Rebuild is set, so the strip has to be written, and its folder does not exist.
  EXPECT_EQ(d.SetBgImageAndFgByGif(bg.c_str(), 0, small.c_str(), u"/no/such/folder/s.bmp", TRUE, FALSE, -1, -1, 0, 0,
                                   0),
            0);
  d.DestroyWindow();
}

}  // namespace
