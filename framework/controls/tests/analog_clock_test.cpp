// CAnalogClock: hand indexes from the test clock, painting order and layers,
// the timer on the manual timer clock, the gauge and the stored texts.
#include "analog_clock.h"

#include <memory>

#include "controls_fixture.h"
#include "platform/base/systime.h"
#include "platform/kits/ximage.h"

using namespace controls_test;

namespace {

// A w x h image of one colour.
CxImage* Image(COLORREF c, int w = 10, int h = 10) {
  // The bitmap goes out of scope on return while the CxImage lives on. Nothing here deletes that
  // image: callers hand it to a clock, which frees it, or keep it in a smart pointer.
  Solid bmp(w, h, c);
  auto* img = new CxImage;
  img->CreateFromHBITMAP(bmp);
  return img;
}

// Milliseconds stay 0, so advancing the test clock by 1000 lands exactly on the next second.
int64_t LocalMs(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  return platform::SystemTimeToUnixMs(st);
}

class ClockTest : public ControlsTest {
 protected:
  // 60 images per hand: hour i is RGB(i, 0, 0) at (0, 0), minute i RGB(0, i, 0)
  // at (20, 0), second i RGB(0, 0, i) at (40, 0); shadows one row lower.
  void Fill(CAnalogClock& c, int hours = 60) {
    for (int i = 0; i < hours; ++i) {
      // The returned index equals i as long as the hour list starts empty, so call Fill once per
      // clock.
      EXPECT_EQ(c.AddHourImage(Image(RGB(i, 0, 0)), 0, 0, 10, 10), i);
      c.AddHourShadowImage(Image(RGB(i, 100, 100)), 0, 20, 10, 10);
    }
    // Minutes and seconds get 60 images even when hours is 12, so that argument changes the hour
    // hand alone.
    for (int i = 0; i < 60; ++i) {
      c.AddMinuteImage(Image(RGB(0, i, 0)), 20, 0, 10, 10);
      c.AddMinuteShadowImage(Image(RGB(100, i, 100)), 20, 20, 10, 10);
      c.AddSecondsImage(Image(RGB(0, 0, i)), 40, 0, 10, 10);
      c.AddSecondsShadowImage(Image(RGB(100, 100, i)), 40, 20, 10, 10);
    }
  }
  // Declared before use_, which takes its address; members are destroyed in reverse order, so the
  // override ends while the clock still exists.
  platform::ManualClock clock_{LocalMs(2026, 12, 19, 3, 25, 40)};
  platform::ScopedTestClock use_{&clock_};
};

// Counts ticks and passes each one to the base class; without that call the hands would stand
// still and the index checks after a tick would fail.
class CountingClock : public CAnalogClock {
 public:
  int timers = 0;
  void OnTimer(UINT_PTR id) override {
    ++timers;
    CAnalogClock::OnTimer(id);
  }
};

TEST_F(ClockTest, IndexesFromTheLocalTime) {
  CAnalogClock c;
  Fill(c);
  EXPECT_EQ(c.ShowCurTime(FALSE), 17);  // 60 / 12 x 3 + 25 / 12
  EXPECT_EQ(c.GetMinuteIndex(), 25);
  EXPECT_EQ(c.GetSecondIndex(), 40);
  clock_.SetNowUnixMs(LocalMs(2026, 12, 19, 15, 59, 59));  // the afternoon counts as the morning
  // 15 mod 12 = 3, then 5 x 3 + 59 / 12 = 15 + 4 = 19 in integer division.
  EXPECT_EQ(c.ShowCurTime(FALSE), 19);
  EXPECT_EQ(c.GetMinuteIndex(), 59);
  EXPECT_EQ(c.GetSecondIndex(), 59);

  CAnalogClock twelve;
  Fill(twelve, 12);
  clock_.SetNowUnixMs(LocalMs(2026, 12, 19, 3, 25, 0));
  EXPECT_EQ(twelve.ShowCurTime(FALSE), 5);  // 3 + 25 / 12
  clock_.SetNowUnixMs(LocalMs(2026, 12, 19, 0, 0, 0));
  EXPECT_EQ(twelve.ShowCurTime(FALSE), 0);
  EXPECT_EQ(twelve.GetCurImageIndex(), 0);
}

TEST_F(ClockTest, PaintsBackgroundShadowsHandsPinAndOverlayInOrder) {
  CAnalogClock c;
  ASSERT_TRUE(c.Create(10, 10, 200, 200, &parent_, 5, 0x20));
  Fill(c);
  c.ShowCurTime(TRUE);
  {
    Shot shot(c.m_hWnd);
    ASSERT_EQ(shot.Width(), 200);
    EXPECT_EQ(shot.At(5, 5), RGB(17, 0, 0));
    EXPECT_EQ(shot.At(25, 5), RGB(0, 25, 0));
    EXPECT_EQ(shot.At(45, 5), RGB(0, 0, 40));
    EXPECT_EQ(shot.At(5, 25), RGB(17, 100, 100));
    EXPECT_EQ(shot.At(25, 25), RGB(100, 25, 100));
    EXPECT_EQ(shot.At(45, 25), RGB(100, 100, 40));
    EXPECT_EQ(shot.At(100, 100), RGB(0, 0, 0));  // no background: black
  }
  // Pin shadow under the hands, pin and overlay over them.
  c.SetPinShadowImage(Image(RGB(9, 9, 9), 60, 10), 0, 0, 60, 10);
  // Placed at x 20, so it hides the minute hand.
  c.SetPinImage(Image(RGB(200, 200, 0)), 20, 0, 0, 0);  // 0 x 0: the image's own size
  // Covers just x 40 to 44 and y 0 to 4 of the second hand, leaving (47, 7) to prove the hand is
  // still painted below.
  c.SetOverlayImage(Image(RGB(0, 200, 200), 5, 5), 40, 0, 5, 5);
  c.SetOverlayImage(Image(RGB(0, 220, 220), 5, 5), 40, 0, 5, 5);  // replaces (and frees) the first
  Solid bk(200, 200, RGB(255, 255, 255));
  EXPECT_EQ(c.SetBkImage(bk, 200, 200, 0), 1);
  c.Refresh();
  {
    Shot shot(c.m_hWnd);
    EXPECT_EQ(shot.At(5, 5), RGB(17, 0, 0));
    // x 15 lies in the gap between the hour hand, which ends at 9, and the minute hand, which
    // starts at 20, so the pin shadow strip shows there.
    EXPECT_EQ(shot.At(15, 5), RGB(9, 9, 9));
    EXPECT_EQ(shot.At(25, 5), RGB(200, 200, 0));
    EXPECT_EQ(shot.At(42, 2), RGB(0, 220, 220));
    EXPECT_EQ(shot.At(47, 7), RGB(0, 0, 40));
    EXPECT_EQ(shot.At(100, 100), RGB(255, 255, 255));
  }
  // No seconds: neither the hand nor its shadow.
  c.ShowSeconds(FALSE);
  c.Refresh();
  {
    Shot shot(c.m_hWnd);
    EXPECT_EQ(shot.At(47, 7), RGB(9, 9, 9));  // the pin shadow under the hand shows
    // The seconds shadow has gone too and bares the white background, while the minute shadow
    // beside it stays.
    EXPECT_EQ(shot.At(45, 25), RGB(255, 255, 255));
    EXPECT_EQ(shot.At(25, 25), RGB(100, 25, 100));
  }
}

TEST_F(ClockTest, PositionModeTakesTheBackgroundFromTheWindowsPlace) {
  Solid bk(400, 300, RGB(0, 0, 255));
  bk.Fill(0, 0, 60, 300, RGB(255, 0, 0));  // red left of x = 60
  CAnalogClock c;
  ASSERT_TRUE(c.Create(50, 0, 100, 100, &parent_, 6, 0x20));
  Fill(c);
  c.ShowCurTime(FALSE);
  c.SetBkImage(bk, 100, 100, 1);
  Shot shot(c.m_hWnd);
  // The window sits at x 50 of its parent, so client x 9 reads bitmap column 59, the last red one,
  // and x 10 reads column 60, the first blue one.
  EXPECT_EQ(shot.At(9, 50), RGB(255, 0, 0));  // background x 50 + 9
  EXPECT_EQ(shot.At(10, 50), RGB(0, 0, 255));
  // Mode 0 reads the bitmap from its own left edge and unscaled: x 55 is still red. Squeezing 400
  // pixels into 100 would move the colour edge to 15 and turn 55 blue.
  c.SetBkImage(bk, 100, 100, 0);
  c.Refresh();
  Shot plain(c.m_hWnd);
  EXPECT_EQ(plain.At(70, 50), RGB(0, 0, 255));
  EXPECT_EQ(plain.At(55, 50), RGB(255, 0, 0));
}

TEST_F(ClockTest, MissingHandsDrawNothing) {
  CAnalogClock c;
  for (int i = 0; i < 60; ++i) c.AddHourImage(Image(RGB(i, 0, 0)), 0, 0, 10, 10);
  c.ShowCurTime(FALSE);
  Solid target(50, 50, RGB(7, 7, 7));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  EXPECT_FALSE(c.DrawClock(dc));  // an empty minute list
  c.AddMinuteImage(Image(RGB(0, 1, 0)), 20, 0, 10, 10);
  c.ShowCurTime(FALSE);  // minute index 0 ... the list has 1 image: trunc(1 / 60 x 25) = 0
  // Succeeds with no second image added: an empty seconds list does not fail the drawing, unlike
  // an empty minute list.
  EXPECT_TRUE(c.DrawClock(dc));
  // The index is accepted here without complaint; the range check shows up in the result of
  // DrawClock.
  c.SetImageIndex(60, FALSE);  // beyond the hour list
  EXPECT_FALSE(c.DrawClock(dc));
  c.SetImageIndex(-1, FALSE);
  EXPECT_FALSE(c.DrawClock(dc));
  EXPECT_FALSE(c.DrawClock(nullptr));
  // GDI cannot delete a bitmap that is still selected into a DC, so the old one goes back before
  // the DC and target are destroyed.
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(c.AddHourImage(nullptr, 0, 0, 1, 1), -1);
  EXPECT_EQ(c.AddSecondsImage(nullptr, 0, 0, 1, 1), -1);
}

TEST_F(ClockTest, TimerFollowsTheClockAndStartsOnce) {
  // Two clocks run here: clock_ supplies the time of day, the manual timer clock fires the ticks.
  // Advance clock_ first, because a tick reads the time at the moment it fires.
  platform::ui::UseManualTimerClock(true);
  CountingClock c;
  ASSERT_TRUE(c.Create(0, 0, 200, 200, &parent_, 7, 0x20));
  Fill(c);
  EXPECT_EQ(c.StartTimer(TRUE, 1000, TRUE), 1);
  EXPECT_EQ(c.GetSecondIndex(), 40);  // shown at once
  // A repeated start must not add a second timer, or the single tick below would be counted twice.
  EXPECT_EQ(c.StartTimer(TRUE, 1000, TRUE), 1);
  clock_.Advance(1000);
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_EQ(c.timers, 1);
  EXPECT_EQ(c.GetSecondIndex(), 41);
  // 41 + 19 = 60 seconds carries into minute 26, and the hour index stays at 15 + 26 / 12 = 17.
  // The 19 ticks bring the count to 20.
  clock_.Advance(19000);
  platform::ui::AdvanceTimerClock(19000);
  EXPECT_EQ(c.timers, 20);
  EXPECT_EQ(c.GetSecondIndex(), 0);
  EXPECT_EQ(c.GetMinuteIndex(), 26);
  EXPECT_EQ(c.GetCurImageIndex(), 17);
  Shot shot(c.m_hWnd);
  EXPECT_EQ(shot.At(25, 5), RGB(0, 26, 0));
  // Stopping returns 0, and the five further seconds leave the count at 20.
  EXPECT_EQ(c.StartTimer(FALSE), 0);
  platform::ui::AdvanceTimerClock(5000);
  EXPECT_EQ(c.timers, 20);
}

TEST_F(ClockTest, GaugeValuesPickHourImages) {
  CAnalogClock c;
  Fill(c);
  c.SetValueRange(0, 120);  // step 2
  c.SetIntValue(35, FALSE);
  // 35 / 2 = 17, with the fraction dropped.
  EXPECT_EQ(c.GetCurImageIndex(), 17);
  EXPECT_EQ(std::u16string(c.GetText()), u"35");
  // The value is cut to a whole number for the image, but the text is formatted from the full
  // 41.9.
  c.SetValue(41.9, u"%.1f", FALSE);  // 41 / 2
  EXPECT_EQ(c.GetCurImageIndex(), 20);
  EXPECT_EQ(std::u16string(c.GetText()), u"41.9");
  c.SetValue(1e300, u"%f", FALSE);  // the text is cut at its 30-character buffer
  // 29 characters plus the terminating null fill the buffer.
  EXPECT_EQ(std::u16string(c.GetText()).size(), 29u);

  CAnalogClock empty;  // no hour images: no step, values change nothing
  empty.SetValueRange(0, 100);
  empty.SetIntValue(50, FALSE);
  EXPECT_EQ(empty.GetCurImageIndex(), 0);
  EXPECT_EQ(std::u16string(empty.GetText()), u"");
}

TEST_F(ClockTest, TextsAreStored) {
  CAnalogClock c;
  ASSERT_TRUE(c.Create(0, 0, 200, 100, &parent_, 8, 0x20));
  c.SetTextWithMargin(u"온도", 5, 6, 10, 20, DT_CENTER, TRUE);
  // The last two margins shrink the size: 200 - 10 = 190 wide from x 5 ends at 195, and 100 - 20 =
  // 80 high from y 6 ends at 86.
  EXPECT_EQ(c.GetTextRect(), CRect(5, 6, 195, 86));
  EXPECT_EQ(std::u16string(c.GetText()), u"온도");
  c.SetTextArea(RECT{1, 2, 3, 4}, DT_LEFT);
  EXPECT_EQ(c.GetTextRect(), CRect(1, 2, 3, 4));
  // Four integers mean x, y, width and height, giving edges 1 + 30 = 31 and 2 + 40 = 42, whereas
  // the RECT form above takes the edges themselves.
  c.SetTextArea(1, 2, 30, 40, DT_LEFT);
  EXPECT_EQ(c.GetTextRect(), CRect(1, 2, 31, 42));
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  c.SetTextWithInt(-2147483647 - 1);
  EXPECT_EQ(std::u16string(c.GetText()), u"-2147483648");
  // A null format falls back to a default that prints 2.5 without trailing zeros.
  c.SetTextWithDouble(nullptr, 2.5);
  EXPECT_EQ(std::u16string(c.GetText()), u"2.5");
  c.SetText(nullptr);
  EXPECT_EQ(std::u16string(c.GetText()), u"");
  c.SetFontFace(u"NanumGothic", 12, TRUE);
  c.MoveWindow(3, 4, 50, 60, TRUE);
  RECT r;
  ::GetWindowRect(c.m_hWnd, &r);
  EXPECT_EQ(r.right - r.left, 50);
}

TEST_F(ClockTest, OwnershipOfEntriesAndBackground) {
  // Declared before the clock, so the clock is destroyed first and its list does not outlive an
  // image it merely borrows.
  std::unique_ptr<CxImage> kept(Image(RGB(1, 1, 1)));
  CAnalogClock c;
  c.AddMinuteImage(kept.get(), 0, 0, 1, 1, TRUE);  // not owned: survives the list
  c.AddMinuteImage(Image(RGB(2, 2, 2)), 0, 0, 1, 1);
  c.ClearList(c.m_listMinute);
  EXPECT_EQ(c.m_listMinute.GetSize(), 0);
  EXPECT_TRUE(kept->IsValid());
  c.SetBkImage(platform::ui::CreateBitmap32(4, 4, 0, 255), TRUE);  // owned: freed by Clean
  c.SetPinImage(Image(RGB(3, 3, 3)), 0, 0, 1, 1);
  c.Clean();
  // A second Clean must find nothing left to free; a pointer kept from the first would be released
  // twice.
  c.Clean();
}

}  // namespace
