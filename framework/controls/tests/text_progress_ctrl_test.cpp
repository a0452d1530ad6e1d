// CTextProgressCtrl: texts, redraw rule, two-colour painting.
#include "text_progress_ctrl.h"

#include <string>

#include "paint_probe.h"

using paint_probe::At;
using paint_probe::Grab;
using paint_probe::kParentBack;

namespace {

// Drives a text progress bar under a parent window and checks the result in two ways: by state
// read back (window text, position, last filled extent, font) and by pixels grabbed from the
// painted window. The four colours differ from one another, so a pixel tells whether it belongs to
// the bar, the background or the text on either. Painting tests set colours and text options
// first, then the position, and grab last.
constexpr COLORREF kBar = RGB(0, 0, 255);
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kTextOverBar = RGB(255, 255, 0);
constexpr COLORREF kTextOverBack = RGB(255, 0, 0);

class TextProgressTest : public paint_probe::PaintTest {
 protected:
  // CRect takes right and bottom edges, hence x + w and y + h. A failed ASSERT here ends Make
  // only, not the calling test.
  void Make(CTextProgressCtrl& bar, int x, int y, int w, int h, DWORD style = 0) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(x, y, x + w, y + h), &parent_, 100));
  }
  static std::u16string Text(const CWnd& wnd) { return wnd.GetWindowText(); }
};

struct TextCase {
  BOOL percent;
  double base, divisor;
  int lower, upper, pos;
  const char16_t* format;  // null: the default
  const char16_t* expected;
};

TEST_F(TextProgressTest, TextFollowsModeBaseAndFormat) {
  // With percent off and a nonzero base the value is (position - base) / divisor: (30 - 10) / 2 =
  // 10. In percent mode, position 50 with upper 200 gives 50 * 100 / 200 = 25. The last row shows
  // that a position below the range, -7 under a lower limit of 0, is printed unclamped.
  const TextCase cases[] = {
      {TRUE, 0, 1, 0, 100, 45, nullptr, u"45.00 %"},
      {FALSE, 10, 2, 0, 100, 30, nullptr, u"10.00 %"},
      {FALSE, 0, 2, 0, 100, 30, nullptr, u"30.00 %"},    // base 0: the divisor is ignored
      {TRUE, 0, 1, 0, 0, 5, nullptr, u"0.00 %"},         // upper below 1 in percent mode
      {TRUE, 0, 1, 0, 3, 1, nullptr, u"33.33 %"},        // single precision, widened
      {TRUE, 0, 1, 0, 200, 50, u"%.0f", u"25"},          // position * 100 / upper, not of the range
      {TRUE, 0, 1, 0, 100, 45, u"진행 %.1f%%", u"진행 45.0%"},
      {FALSE, 0, 1, 0, 100, -7, u"%+.0f mm", u"-7 mm"},
  };
  for (const TextCase& c : cases) {
    CTextProgressCtrl bar;
    Make(bar, 0, 0, 300, 20);
    bar.SetShowText(TRUE, c.format, c.percent);
    bar.SetBaseNum(c.base, c.divisor);
    bar.SetRange(c.lower, c.upper);
    bar.SetPos(c.pos);
    EXPECT_EQ(Text(bar), c.expected) << c.pos << "/" << c.upper;
  }
}

TEST_F(TextProgressTest, LongPrintIsCutAt99Characters) {
  CTextProgressCtrl bar;
  Make(bar, 0, 0, 300, 20);
  // The field pads to 150 characters and the bar sign makes 151, so a sign in the result would
  // mean the cut failed.
  bar.SetTextFormat(u"%-150.2f|");
  bar.SetPos(5);
  const std::u16string text = Text(bar);
  ASSERT_EQ(text.size(), 99u);
  EXPECT_EQ(text, u"5.00" + std::u16string(95, u' '));  // the end of the 151-character print is cut
}

TEST_F(TextProgressTest, PositionNeedsAWindowAndReturnsThePrevious) {
  CTextProgressCtrl none;
  // Without a window the result is -1; with one, each setter returns the value it replaces.
  EXPECT_EQ(none.SetPos(10), -1);
  CTextProgressCtrl bar;
  Make(bar, 0, 0, 300, 20);
  EXPECT_EQ(bar.SetPos(10), 0);
  EXPECT_EQ(bar.OffsetPos(5), 10);
  EXPECT_EQ(bar.SetStep(7), 1);
  // StepIt adds the step of 7 to 15 and returns the old 15, leaving 22.
  EXPECT_EQ(bar.StepIt(), 15);
  EXPECT_EQ(bar.GetPos(), 22);
  // The standard control's messages reach the same state.
  EXPECT_EQ(bar.SendMessage(PBM_GETPOS), 22);
  bar.SendMessage(PBM_SETRANGE32, 0, 200);
  int lo = -1, hi = -1;
  bar.GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 200);
  // The previous position is still 22, so changing the range kept it. The new text is 50 * 100 /
  // 200 = 25.00.
  EXPECT_EQ(bar.SendMessage(PBM_SETPOS, 50), 22);
  EXPECT_EQ(Text(bar), u"25.00 %");
}

TEST_F(TextProgressTest, RedrawOnlyWhenTheFilledEdgeMoves) {
  CTextProgressCtrl bar;
  Make(bar, 0, 0, 300, 20);
  bar.SetRange(0, 1000);
  bar.SetPos(1);
  // The edge is width * position / range, truncated: 300 * 1 / 1000 = 0.3 gives 0, and position 4
  // gives 1.2, so 1.
  EXPECT_EQ(bar.GetLastFilledExtent(), 0);
  bar.SetPos(2);  // 0.6 pixel: the edge stays, the text moves on
  EXPECT_EQ(bar.GetLastFilledExtent(), 0);
  EXPECT_EQ(Text(bar), u"0.20 %");
  bar.SetPos(4);
  EXPECT_EQ(bar.GetLastFilledExtent(), 1);
  bar.MoveWindow(0, 0, 600, 20);  // a size change forgets the last edge
  EXPECT_EQ(bar.GetLastFilledExtent(), -1);
  // The position is the same as before, yet the edge is worked out anew from the new width: 600 *
  // 4 / 1000 = 2.4 gives 2.
  bar.SetPos(4);
  EXPECT_EQ(bar.GetLastFilledExtent(), 2);

  CTextProgressCtrl vertical;  // a vertical bar's edge moves along its height
  Make(vertical, 0, 30, 20, 300, PBS_VERTICAL);
  vertical.SetRange(0, 100);
  vertical.SetPos(50);
  EXPECT_EQ(vertical.GetLastFilledExtent(), 150);
}

TEST_F(TextProgressTest, WindowTextIsCopiedWithinTheBuffer) {
  CTextProgressCtrl bar;
  Make(bar, 0, 0, 300, 20);
  bar.SetPos(45);
  char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  // The size counts the terminator, so 4 leaves room for three characters and the null. The x at
  // index 4 proves nothing was written past the limit.
  EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::u16string(buffer), u"45.");
  EXPECT_EQ(buffer[4], u'x');
  EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 8, 0), 0);
  bar.SetWindowText(nullptr);
  EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 0);
}

// Makes m_font public so that the test can read back the LOGFONT the control built.
struct FontProbe : CTextProgressCtrl {
  using CTextProgressCtrl::CTextProgressCtrl;
  using CTextProgressCtrl::m_font;
};

TEST_F(TextProgressTest, FontIsBuiltOnlyForANewHeight) {
  FontProbe bar(14);
  bar.SetFontSize(14, u"NanumGothic");  // the constructor's height: the context's font stays
  EXPECT_FALSE(bar.HasOwnFont());
  bar.SetFontSize(0, u"NanumGothic");
  EXPECT_FALSE(bar.HasOwnFont());
  // lfFaceName holds 32 characters with its terminator, so the name is cut to 31, which here ends
  // in a space.
  bar.SetFontSize(16, u"A face name that is far longer than thirty-one characters");
  ASSERT_TRUE(bar.HasOwnFont());
  EXPECT_EQ(bar.GetFontHeight(), 16);
  LOGFONT lf{};
  ASSERT_GT(bar.m_font.GetLogFont(&lf), 0);
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"A face name that is far longer ");
  bar.SetTextFormat(u"%.1f", 20);  // a positive height replaces the height, not the font
  EXPECT_EQ(bar.GetFontHeight(), 20);
  EXPECT_EQ(bar.GetFormat(), u"%.1f");
  // A null format and a height that is not positive each leave the earlier setting in place.
  bar.SetTextFormat(nullptr, -3);
  EXPECT_EQ(bar.GetFontHeight(), 20);
  EXPECT_EQ(bar.GetFormat(), u"%.1f");
}

TEST_F(TextProgressTest, EmptyRangePaintsNothing) {
  CTextProgressCtrl bar;
  Make(bar, 10, 10, 300, 20);
  bar.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  bar.SetRange(0, 0);
  bar.SetPos(0);
  // The parent is grabbed, not the bar, so the coordinates are offset by 10. Seeing the parent's
  // colour shows that with an empty range not even the bar's background is painted.
  const QImage shot = Grab(parent_);
  for (int y = 10; y < 30; y += 3)
    for (int x = 10; x < 310; x += 7) ASSERT_EQ(At(shot, x, y), kParentBack) << x << "," << y;
}

TEST_F(TextProgressTest, FilledAndEmptyPartsTakeTheirColours) {
  CTextProgressCtrl bar;
  Make(bar, 0, 0, 300, 20);
  bar.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  // Text is off so that no glyph can cover the pixels beside the edge.
  bar.SetShowText(FALSE);
  bar.SetPos(37);  // 300 * 0.37 = 111 pixels
  const QImage shot = Grab(bar);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(At(shot, 0, y), kBar);
    EXPECT_EQ(At(shot, 110, y), kBar);
    EXPECT_EQ(At(shot, 111, y), kBack);
    EXPECT_EQ(At(shot, 299, y), kBack);
  }
  // Defaults: the system highlight over the system window colour.
  CTextProgressCtrl plain;
  Make(plain, 0, 40, 300, 20);
  plain.SetShowText(FALSE);
  plain.SetPos(50);
  const QImage second = Grab(plain);
  EXPECT_EQ(At(second, 149, 10), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(At(second, 150, 10), GetSysColor(COLOR_WINDOW));

  CTextProgressCtrl vertical;
  Make(vertical, 320, 0, 20, 100, PBS_VERTICAL);
  vertical.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  vertical.SetShowText(FALSE);
  vertical.SetPos(25);
  const QImage third = Grab(vertical);
  // A vertical bar fills from the bottom: 25 of 100 rows are filled, rows 75 to 99.
  EXPECT_EQ(At(third, 10, 74), kBack);
  EXPECT_EQ(At(third, 10, 75), kBar);
  EXPECT_EQ(At(third, 10, 99), kBar);
}

// Blue bar with yellow text left of the edge, white background with red text right of it.
TEST_F(TextProgressTest, TextTakesOneColourPerPart) {
  CTextProgressCtrl bar(14);
  Make(bar, 0, 0, 300, 20);
  // The height must differ from the constructor's 14, or the control would keep the context's font
  // instead of building this one.
  bar.SetFontSize(16, u"NanumGothic");
  bar.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  bar.SetWindowText(u"");
  bar.SetTextFormat(u"%.0f%% %% %% %% %% %% %%");
  bar.SetPos(50);  // "50% % % % % % %" straddles the edge at 150
  const QImage shot = Grab(bar);
  int yellow = 0, red = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 300; ++x) {
      const COLORREF c = At(shot, x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      if (x < 150) {
        // Blue (0, 0, 255) blending into yellow (255, 255, 0) raises red and green together, so
        // they stay nearly equal at every step. White into red keeps red at 255 while green and
        // blue fall together. A glyph pixel in the wrong part's colour breaks the relation.
        ASSERT_TRUE(paint_probe::Near(r, g)) << x << "," << y;  // blends of blue and yellow only
        // Only pixels close to the full text colour count, so faint smoothed edges alone cannot
        // satisfy the final checks.
        yellow += r > 200 && b < 60;
      } else {
        ASSERT_TRUE(paint_probe::Near(g, b) && r == 255) << x << "," << y;  // blends of white and red
        red += g < 60;
      }
      // The band is the font height (16) centred on the middle: rows 2 ... 17.
      if (y < 2 || y >= 18) {
        ASSERT_EQ(c, x < 150 ? kBar : kBack) << x << "," << y;
      }
    }
  }
  EXPECT_GT(yellow, 10);
  EXPECT_GT(red, 10);
}

TEST_F(TextProgressTest, EmptyTextShowsThePercentage) {
  CTextProgressCtrl a(14), b(14);
  Make(a, 0, 0, 300, 20);
  Make(b, 0, 30, 300, 20);
  for (CTextProgressCtrl* bar : {&a, &b}) {
    bar->SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
    bar->SetPos(50);
  }
  // The texts are set after SetPos because SetPos prints the position into the window text. With
  // an empty text the painted string matches a literal "50%", without the two decimals of the
  // default format.
  a.SetWindowText(u"");
  b.SetWindowText(u"50%");
  const QImage shotA = Grab(a), shotB = Grab(b);
  EXPECT_EQ(shotA, shotB);
  // One changed digit must alter the image; otherwise the equality above would also hold if no
  // text were painted.
  b.SetWindowText(u"51%");
  EXPECT_NE(shotA, Grab(b));
}

TEST_F(TextProgressTest, FocusRectangleSurroundsTheBand) {
  CTextProgressCtrl bar(10);
  Make(bar, 0, 0, 300, 20);
  bar.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  bar.SetWindowText(u"");
  bar.SetShowText(TRUE, nullptr, TRUE, TRUE, 0, TRUE);
  bar.SetPos(0);
  // A single space draws no glyph but is not empty, so the percentage does not come back and only
  // the rectangle can change pixels. Position 0 leaves no filled part, which makes kBack the
  // expected colour across the full width.
  bar.SetWindowText(u" ");
  const QImage shot = Grab(bar);
  // Band of half height 5 round row 10: rows 5 ... 14; dotted edges change some pixels there only.
  int changedTop = 0;
  for (int x = 0; x < 300; ++x) {
    changedTop += At(shot, x, 5) != kBack;
    EXPECT_EQ(At(shot, x, 4), kBack);
    EXPECT_EQ(At(shot, x, 15), kBack);
  }
  // A dotted line changes only some of the 300 pixels in its row, so the check asks for a minimum,
  // not an exact count.
  EXPECT_GT(changedTop, 50);
}

}  // namespace
