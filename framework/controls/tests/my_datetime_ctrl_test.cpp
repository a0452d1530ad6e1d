// CMyDateTimeCtrl: digits, month and weekday images, AM/PM, the refresh
// decisions of the display modes and the one-second timer on the test clock.
#include "my_datetime_ctrl.h"

#include "controls_fixture.h"
#include "platform/base/systime.h"

using namespace controls_test;

namespace {

constexpr COLORREF kBack = RGB(90, 90, 90);

// A strip of `cells` cells of w x h; cell i has the colour color(i).
template <class F>
HBITMAP Strip(int cells, int w, int h, F color) {
  HBITMAP b = platform::ui::CreateBitmap32(cells * w, h, 0, 255);
  for (int i = 0; i < cells; ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) platform::ui::SetBitmapPixel(b, i * w + x, y, color(i), 255);
  return b;
}

SYSTEMTIME Time(int y, int mo, int d, int h, int mi, int s) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  // The weekday as the clock gives it.
  platform::UnixMsToSystemTime(platform::SystemTimeToUnixMs(st), &st);
  return st;
}

class DateTimeTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Cell d + 10 k (digit d at position k) of each digit strip: RGB(10 k + d, field, 0).
    year_ = Strip(40, 10, 14, [](int i) { return RGB(i, 50, 0); });
    month_ = Strip(20, 10, 14, [](int i) { return RGB(i, 100, 0); });
    day_ = Strip(20, 10, 14, [](int i) { return RGB(i, 200, 0); });
    months_ = Strip(12, 10, 14, [](int i) { return RGB(i, 150, 0); });
    week_ = Strip(7, 42, 16, [](int i) { return RGB(i, 0, 250); });
    bk_ = platform::ui::CreateBitmap32(400, 300, kBack, 255);
  }
  void TearDown() override {
    ControlsTest::TearDown();
    for (HBITMAP b : {year_, month_, day_, months_, week_, bk_}) DeleteObject(b);
  }
  void Make(CMyDateTimeCtrl& c, int x = 0, int y = 0) {
    ASSERT_TRUE(c.Create(x, y, 200, 80, &parent_, 9, 0x20));
    c.ReSkin(bk_, 0, 0, nullptr, nullptr, month_, week_, year_, day_, nullptr, 0);
  }
  // Colour at the middle of digit position k of a field at (x, y) with 10-wide digits.
  static COLORREF DigitAt(const Shot& s, int x, int y, int k) { return s.At(x + 10 * k + 5, y + 7); }
  HBITMAP year_, month_, day_, months_, week_, bk_;
};

TEST_F(DateTimeTest, DateDigitsMonthAndWeekdayImages) {
  CMyDateTimeCtrl c;
  Make(c);
  // Month and day fields start empty: nothing of them shows.
  const SYSTEMTIME st = Time(2024, 3, 7, 9, 0, 0);  // a Thursday
  c.SetTime(&st, 1);
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(s.Count(kBack), 200 * 80 - 4 * 10 * 14 - 42 * 16);
  }
  const BYTE expected[8] = {2, 0, 2, 4, 0, 3, 0, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.GetDigits()[i], expected[i]) << i;

  c.SetMonthImage(month_, 0, 30, 10, 14);
  c.SetDayImage(day_, 30, 30, 10, 14);
  c.RedrawWindow(FALSE);
  {
    Shot s(c.m_hWnd);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(DigitAt(s, 100, 10, k), RGB(10 * k + expected[k], 50, 0)) << k;
    EXPECT_EQ(DigitAt(s, 0, 30, 0), RGB(0, 100, 0));
    EXPECT_EQ(DigitAt(s, 0, 30, 1), RGB(13, 100, 0));
    EXPECT_EQ(DigitAt(s, 30, 30, 0), RGB(0, 200, 0));
    EXPECT_EQ(DigitAt(s, 30, 30, 1), RGB(17, 200, 0));
    EXPECT_EQ(s.At(120, 55), RGB(4, 0, 250));  // Thursday
    EXPECT_EQ(s.At(5, 5), kBack);
  }
  // One image per month: March is image 2. SetDate changes the digits, not
  // the month or weekday images, which follow the stored time.
  c.SetMonthImage(months_, 0, 30, 10, 14, 12);
  c.SetDate(1999, 12, 31, TRUE);
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(s.At(5, 37), RGB(2, 150, 0));
    EXPECT_EQ(s.At(15, 37), kBack);
    EXPECT_EQ(DigitAt(s, 100, 10, 3), RGB(39, 50, 0));
    EXPECT_EQ(DigitAt(s, 30, 30, 1), RGB(11, 200, 0));
    EXPECT_EQ(s.At(120, 55), RGB(4, 0, 250));
  }
  // Mode 4 leaves the year out.
  c.SetDateMode(4);
  c.RedrawWindow(FALSE);
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(DigitAt(s, 100, 10, 0), kBack);
    EXPECT_EQ(s.At(5, 37), RGB(2, 150, 0));
  }
}

TEST_F(DateTimeTest, HoursMinutesSecondsAndAmPm) {
  CMyDateTimeCtrl c;
  Make(c);
  HBITMAP ampm = Strip(2, 42, 16, [](int i) { return i ? RGB(255, 0, 0) : RGB(0, 0, 255); });
  c.SetAmPmImage(ampm, 100, 50, 42, 16);
  c.SetHourImage(year_, 0, 0, 10, 14);
  c.SetMinuteImage(month_, 30, 0, 10, 14);
  c.SetSecondImage(day_, 60, 0, 10, 14);
  c.SetDateMode(2);
  const struct {
    int h, m, s;
    int hourDigits[2];
    bool pm;
  } table[] = {{13, 5, 9, {0, 1}, true}, {0, 30, 0, {0, 0}, false}, {12, 0, 0, {1, 2}, true}, {23, 59, 58, {1, 1}, true}};
  for (const auto& t : table) {
    const SYSTEMTIME st = Time(2024, 3, 7, t.h, t.m, t.s);
    c.SetTime(&st, 1);
    EXPECT_EQ(c.IsPM(), t.pm ? TRUE : FALSE);
    Shot s(c.m_hWnd);
    EXPECT_EQ(DigitAt(s, 0, 0, 0), RGB(t.hourDigits[0], 50, 0)) << t.h;
    EXPECT_EQ(DigitAt(s, 0, 0, 1), RGB(10 + t.hourDigits[1], 50, 0)) << t.h;
    EXPECT_EQ(DigitAt(s, 30, 0, 0), RGB(t.m / 10, 100, 0));
    EXPECT_EQ(DigitAt(s, 30, 0, 1), RGB(10 + t.m % 10, 100, 0));
    EXPECT_EQ(DigitAt(s, 60, 0, 1), RGB(10 + t.s % 10, 200, 0));
    EXPECT_EQ(s.At(120, 55), t.pm ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
  // Mode 1 leaves the seconds out.
  c.SetDateMode(1);
  c.RedrawWindow(FALSE);
  Shot s(c.m_hWnd);
  EXPECT_EQ(DigitAt(s, 60, 0, 1), kBack);
  EXPECT_EQ(DigitAt(s, 30, 0, 1), RGB(19, 100, 0));
  DeleteObject(ampm);

  // Three integers; values beyond their digits are taken modulo.
  c.SetTime(14, 7, 3, 1);
  EXPECT_EQ(c.GetDigits()[8], 0);
  EXPECT_EQ(c.GetDigits()[9], 2);
  EXPECT_TRUE(c.IsPM());
  c.SetDate(12024, -5, 131, FALSE);
  EXPECT_EQ(c.GetDigits()[0], 2);
  EXPECT_EQ(c.GetDigits()[3], 4);
  EXPECT_EQ(c.GetDigits()[5], 5);
  EXPECT_EQ(c.GetDigits()[6], 3);
  c.SetTime(nullptr, 1);
}

TEST_F(DateTimeTest, EachModeRefreshesOnlyWhenItsFieldsChange) {
  const SYSTEMTIME base = Time(2024, 3, 7, 10, 20, 0);
  const struct {
    int mode;
    SYSTEMTIME next;
    bool refresh;
  } table[] = {
      {1, Time(2024, 3, 7, 10, 20, 30), false}, {1, Time(2024, 3, 7, 10, 21, 0), true},
      {2, Time(2024, 3, 7, 10, 20, 1), true},   {2, Time(2024, 3, 8, 10, 20, 0), false},
      {3, Time(2024, 3, 7, 23, 59, 0), false},  {3, Time(2024, 3, 8, 0, 0, 0), true},
      {4, Time(2025, 3, 7, 10, 20, 0), true},   {5, Time(2024, 3, 7, 10, 21, 0), true},
      {5, Time(2024, 3, 7, 10, 20, 59), false},
  };
  for (const auto& t : table) {
    CMyDateTimeCtrl c;
    c.SetDateMode(t.mode);
    c.SetTime(&base, 1);
    c.SetTime(&t.next, -1);
    // A refresh stores the whole time; otherwise the stored time stays.
    EXPECT_EQ(c.GetStoredTime().wSecond == t.next.wSecond && c.GetStoredTime().wMinute == t.next.wMinute &&
                  c.GetStoredTime().wDay == t.next.wDay && c.GetStoredTime().wYear == t.next.wYear,
              t.refresh)
        << "mode " << t.mode;
    // The digits follow in every case.
    EXPECT_EQ(c.GetDigits()[13], t.next.wSecond % 10);
  }
  // Three integers: only modes 1 and 2 decide to refresh.
  CMyDateTimeCtrl d;
  d.SetDateMode(3);
  d.SetTime(11, 12, 13, -1);
  EXPECT_EQ(d.GetStoredTime().wHour, 0);
  d.SetDateMode(2);
  d.SetTime(11, 12, 13, -1);
  EXPECT_EQ(d.GetStoredTime().wHour, 11);
}

class CountingDateTime : public CMyDateTimeCtrl {
 public:
  int timers = 0;
  void OnTimer(UINT_PTR id) override {
    ++timers;
    CMyDateTimeCtrl::OnTimer(id);
  }
};

TEST_F(DateTimeTest, OneTimerOfOneSecondOnTheTestClock) {
  platform::ManualClock clock(platform::SystemTimeToUnixMs(Time(2024, 3, 7, 13, 5, 9)));
  platform::ScopedTestClock use(&clock);
  platform::ui::UseManualTimerClock(true);
  CountingDateTime c;
  Make(c);
  c.SetDateMode(2);
  EXPECT_EQ(c.StartTimer(TRUE), 1);
  EXPECT_EQ(c.GetDigits()[13], 9);
  EXPECT_EQ(c.StartTimer(FALSE), 1);
  clock.Advance(1000);
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_EQ(c.timers, 1);
  EXPECT_EQ(c.GetDigits()[12], 1);
  EXPECT_EQ(c.GetDigits()[13], 0);
  EXPECT_EQ(c.GetStoredTime().wSecond, 10);
  c.StopTimer();
  platform::ui::AdvanceTimerClock(3000);
  EXPECT_EQ(c.timers, 1);
}

TEST_F(DateTimeTest, BackgroundCopyPositionModeAndNullStrips) {
  CMyDateTimeCtrl c;
  ASSERT_TRUE(c.Create(50, 20, 200, 80, &parent_, 10, 0x20));
  HBITMAP small = platform::ui::CreateBitmap32(10, 10, RGB(0, 128, 0), 255);
  c.SetBkImage(small, 200, 80, TRUE);  // a resized copy, the control's own
  DeleteObject(small);
  c.SetDate(2024, 3, 7, TRUE);  // no strips: only the background
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(s.At(199, 79), RGB(0, 128, 0));
    EXPECT_EQ(s.Count(RGB(0, 128, 0)), 200 * 80);
  }
  HBITMAP bk = platform::ui::CreateBitmap32(400, 300, RGB(255, 255, 255), 255);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 60; ++x) platform::ui::SetBitmapPixel(bk, x, y, RGB(0, 0, 0), 255);
  c.ReSkin(bk, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);  // from the window's place
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(s.At(9, 40), RGB(0, 0, 0));
    EXPECT_EQ(s.At(10, 40), RGB(255, 255, 255));
  }
  // The structure form of Start places the fields.
  Box_s week{10, 60, 42, 16}, stored{0, 0, 0, 0}, aux{1, 2, 3, 4};
  EXPECT_EQ(c.Start(bk_, 0, 0, nullptr, nullptr, month_, week_, year_, day_, nullptr, 0, POINT{1, 2}, SIZE{3, 4},
                    SIZE{5, 6}, POINT{0, 0}, SIZE{10, 14}, 7, POINT{100, 30}, SIZE{10, 14}, 8, week, stored, aux),
            1);
  const SYSTEMTIME st = Time(2024, 3, 7, 0, 0, 0);
  c.SetTime(&st, 1);
  {
    Shot s(c.m_hWnd);
    EXPECT_EQ(DigitAt(s, 0, 0, 3), RGB(34, 50, 0));
    EXPECT_EQ(DigitAt(s, 100, 30, 1), RGB(17, 200, 0));
    EXPECT_EQ(s.At(15, 65), RGB(4, 0, 250));
  }
  c.SetAuxImageIndex(3, TRUE);
  EXPECT_EQ(c.GetAuxImageIndex(), 3);
  EXPECT_EQ(c.SetBitmap(u"x.bmp"), 0);
  EXPECT_EQ(c.SendUserDecision(), 0);
  EXPECT_EQ(c.PrepareDC(), 0);
  c.DestroyWindow();
  DeleteObject(bk);
}

}  // namespace
