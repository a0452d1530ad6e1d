// The area window under the offscreen platform: geometry, grip, sizing,
// owner callbacks, window flags, opacity, mask and title.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "ocr_capture_wnd.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "window_shot.h"

namespace {

using siltra::OcrCaptureWnd;

// One-pixel border. The fixed numbers in the tests below, such as an inside of 1, 1, 199, 99 for a
// 200 x 100 window, rest on that width.
constexpr DWORD kMonitorStyle = WS_POPUP | WS_BORDER | WS_VISIBLE;
// Thick frame, whose width is taken from SM_CXFRAME, so tests with this style compute their points
// from FrameWidth().
constexpr DWORD kCardStyle = WS_POPUP | WS_VISIBLE | WS_THICKFRAME;

// Stands in for the owner. The window takes a plain function pointer and a context, so Fn is
// static and gets its object back from `ctx`. Calls are appended in order: `back()` is the latest
// report and an empty list means that nobody was told.
struct Calls {
  std::vector<std::vector<int>> seen;  // id, left, top, right, bottom
  static int Fn(void* ctx, int id, int l, int t, int r, int b) {
    static_cast<Calls*>(ctx)->seen.push_back({id, l, t, r, b});
    return 0;
  }
};

// Records the caption presses the window posts itself (the system move).
class RecordingArea : public OcrCaptureWnd {
 public:
  explicit RecordingArea(BYTE alpha) : OcrCaptureWnd(alpha) {}
  // Counts first and then hands the message to the base class, so the window behaves as it would
  // without the recorder.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) ++captionPresses;
    return OcrCaptureWnd::WindowProc(message, wParam, lParam);
  }
  int captionPresses = 0;
};

class AreaWindowTest : public ::testing::Test {
 protected:
  // The windows are backed by Qt widgets, which can't be created before the application object
  // exists.
  void SetUp() override { platform::ui::EnsureApplication(); }
  // Sends the message directly, so its effect is visible on return. On release wParam is 0 because
  // the left button is no longer down. Points are in the same coordinates as GripRect().
  static void Press(OcrCaptureWnd& w, UINT msg, int x, int y) {
    ::SendMessage(w.GetSafeHwnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  // Tells whether a window pixel belongs to the window's shape. GetWindowRgn copies into a region
  // that must already exist, hence the empty one made first. A window without a region yields
  // ERROR and counts as false here, not as fully covered.
  static bool InMask(OcrCaptureWnd& w, int x, int y) {
    HRGN r = ::CreateRectRgn(0, 0, 0, 0);
    const bool shaped = ::GetWindowRgn(w.GetSafeHwnd(), r) != ERROR;
    const bool in = shaped && ::PtInRegion(r, x, y);
    ::DeleteObject(r);
    // The region is this function's own copy, so deleting it leaves the window's shape alone.
    return in;
  }
  // Counts title text pixels in a grab of the window. Thresholds are used in place of one exact
  // colour, since smoothed glyph edges are mixed with what is behind them.
  static int RedPixels(OcrCaptureWnd& w) {
    const QImage img = korvath::testing::GrabImage(w.GetSafeHwnd());
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        n += (qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100) ? 1 : 0;
      }
    return n;
  }
};

// The reported rectangle is the window rectangle less the frame on each side. With a frame of 1,
// the window 40, 50, 240, 130 reports 41, 51, 239, 129; without a frame the two are equal.
TEST_F(AreaWindowTest, ReportedRectangleIsTheInsideInScreenCoordinatesPerStyle) {
  struct Case {
    DWORD style;
    int frame;
  } cases[] = {{kMonitorStyle, GetSystemMetrics(SM_CXBORDER)},
               {kCardStyle, GetSystemMetrics(SM_CXFRAME)},
               {WS_POPUP | WS_VISIBLE, 0}};
  for (const Case& c : cases) {
    // A window object can be created once, so each style gets its own.
    OcrCaptureWnd w(200);
    Calls calls;
    const CRect asked(40, 50, 240, 130);
    ASSERT_TRUE(w.CreateAreaWnd(1000, nullptr, &asked, c.style));
    EXPECT_EQ(w.FrameWidth(), c.frame);
    EXPECT_TRUE(calls.seen.empty());
    CRect win;
    ::GetWindowRect(w.GetSafeHwnd(), &win);
    EXPECT_EQ(win, asked);
    CRect inside = asked;
    inside.DeflateRect(c.frame, c.frame);
    EXPECT_EQ(w.AreaRect(), inside) << "kept even though nobody was told";
    // Registering the callback also replaces the id given at creation: 1000 becomes 1007, and
    // later reports carry the new one.
    w.SetOwnerCallback(1007, &calls, &Calls::Fn);
    EXPECT_EQ(w.m_nWndId, 1007);
    ::SetWindowPos(w.GetSafeHwnd(), nullptr, 300, 310, 150, 60, SWP_NOZORDER);
    ASSERT_FALSE(calls.seen.empty());
    // Position 300, 310 with size 150 x 60 ends at 450, 370. With a frame of 1 the report is 301,
    // 311, 449, 369.
    const std::vector<int> want{1007, 300 + c.frame, 310 + c.frame, 450 - c.frame, 370 - c.frame};
    // Compares the last report alone, which leaves open how many calls one move and resize makes.
    EXPECT_EQ(calls.seen.back(), want);
    EXPECT_EQ(w.AreaRect(), CRect(want[1], want[2], want[3], want[4]));
  }
}

// WindowRectForArea has to undo the frame deduction exactly, or a stored area would shift or
// shrink by the frame each time a window is made for it. For a frame of 1, the area 60, 70, 180,
// 100 needs the window 59, 69, 181, 101.
TEST_F(AreaWindowTest, WindowMadeForAStoredAreaReportsThatArea) {
  const CRect stored(60, 70, 180, 100);
  // The cast gives the third entry the same type as the two constants; a braced list in a
  // range-for needs one common type.
  for (DWORD style : {kMonitorStyle, kCardStyle, static_cast<DWORD>(WS_POPUP | WS_VISIBLE)}) {
    OcrCaptureWnd w(255);
    Calls calls;
    const CRect asked = OcrCaptureWnd::WindowRectForArea(stored, style);
    ASSERT_TRUE(w.CreateAreaWnd(1012, nullptr, &asked, style));
    EXPECT_EQ(w.AreaRect(), stored) << style;
    // Moved and moved back: the owner is told the stored area again.
    w.SetOwnerCallback(1012, &calls, &Calls::Fn);
    ::SetWindowPos(w.GetSafeHwnd(), nullptr, asked.left + 5, asked.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    ::SetWindowPos(w.GetSafeHwnd(), nullptr, asked.left, asked.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    ASSERT_FALSE(calls.seen.empty());
    // The outer parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(calls.seen.back(), (std::vector<int>{1012, 60, 70, 180, 100})) << style;
  }
}

// Reports need both a context and a function. The area rectangle is updated regardless, so an
// owner that registers late can still read the current one.
TEST_F(AreaWindowTest, NoCallbackBeforeOwnerIsSet) {
  OcrCaptureWnd w(255);
  Calls calls;
  const CRect asked(10, 10, 110, 60);
  ASSERT_TRUE(w.CreateAreaWnd(1001, nullptr, &asked, kMonitorStyle));
  ::SetWindowPos(w.GetSafeHwnd(), nullptr, 20, 20, 120, 70, SWP_NOZORDER);
  // The window runs from 20, 20 to 140, 90, less one pixel on each side.
  EXPECT_EQ(w.AreaRect(), CRect(21, 21, 139, 89)) << "the rectangle follows the window";
  // Only a context or only a function is not enough either.
  w.SetOwnerCallback(1001, nullptr, &Calls::Fn);
  ::SetWindowPos(w.GetSafeHwnd(), nullptr, 30, 30, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  w.SetOwnerCallback(1001, &calls, nullptr);
  ::SetWindowPos(w.GetSafeHwnd(), nullptr, 40, 40, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  // One check for all three moves: no owner, function without context, and context without
  // function.
  EXPECT_TRUE(calls.seen.empty());
}

TEST_F(AreaWindowTest, GripBoundsStartSizingOrMove) {
  RecordingArea w(255);
  const CRect asked(100, 100, 300, 200);  // client in window coordinates: 1, 1, 199, 99
  ASSERT_TRUE(w.CreateAreaWnd(1002, nullptr, &asked, kMonitorStyle));
  // A 10 x 10 square in the bottom right corner of the inside: 199 - 10 = 189 and 99 - 10 = 89.
  EXPECT_EQ(w.GripRect(), CRect(189, 89, 199, 99));
  // The grip's right and bottom are exclusive: 198, 98 is its last pixel, while 199, 98 is already
  // on the frame. One pixel to the left or above, at 188 or 88, is outside too and starts a move.
  struct Case {
    int x, y;
    bool sizing;
  } cases[] = {{189, 89, true},  {198, 98, true},  {189, 98, true},  {198, 89, true}, {188, 89, false},
               {189, 88, false}, {199, 98, false}, {198, 99, false}, {50, 50, false}};
  for (const Case& c : cases) {
    // The counter adds up over the window's life, so it is cleared to make the expected value 0 or
    // 1 per point.
    w.captionPresses = 0;
    Press(w, WM_LBUTTONDOWN, c.x, c.y);
    // The caption press is posted, not sent, so it reaches WindowProc and the counter only once
    // the queue is pumped.
    platform::ui::PumpMessages();
    EXPECT_EQ(w.Sizing(), c.sizing) << c.x << "," << c.y;
    EXPECT_EQ(w.captionPresses, c.sizing ? 0 : 1) << "a move: " << c.x << "," << c.y;
    // Sizing holds the mouse capture, so that the drag goes on when the cursor leaves the window.
    // A move must not leave this window holding it.
    EXPECT_EQ(::GetCapture() == w.GetSafeHwnd(), c.sizing) << c.x << "," << c.y;
    // Ends the drag before the next point; otherwise the window would still be sizing and hold the
    // capture.
    Press(w, WM_LBUTTONUP, c.x, c.y);
    EXPECT_FALSE(w.Sizing());
    EXPECT_NE(::GetCapture(), w.GetSafeHwnd());
  }
  // The grip follows a size change.
  ::SetWindowPos(w.GetSafeHwnd(), nullptr, 0, 0, 100, 50, SWP_NOZORDER | SWP_NOMOVE);
  // At 100 x 50 the inside ends at 99, 49, and the grip starts ten pixels before that.
  EXPECT_EQ(w.GripRect(), CRect(89, 39, 99, 49));
}

// The window grows by the distance the mouse has moved since the press, with its left and top
// fixed. If the bottom passes the top, the height is taken as an absolute value instead of going
// negative.
TEST_F(AreaWindowTest, GripDragSizesWithAbsoluteHeight) {
  OcrCaptureWnd w(255);
  Calls calls;
  const CRect asked(100, 100, 300, 200);
  ASSERT_TRUE(w.CreateAreaWnd(1003, nullptr, &asked, kMonitorStyle));
  w.SetOwnerCallback(1003, &calls, &Calls::Fn);
  // Inside the grip but not at its corner, so the drag must work from the distance moved and not
  // from the cursor position itself.
  Press(w, WM_LBUTTONDOWN, 195, 95);
  ASSERT_TRUE(w.Sizing());
  ::SendMessage(w.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(215, 105));
  CRect win;
  ::GetWindowRect(w.GetSafeHwnd(), &win);
  // The mouse went 20 right and 10 down, so 200 x 100 becomes 220 x 110.
  EXPECT_EQ(win, CRect(100, 100, 320, 210));
  // The bottom passes 50 pixels above the top: height 50, top unchanged.
  ::SendMessage(w.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(215, 105 - 160));
  ::GetWindowRect(w.GetSafeHwnd(), &win);
  // The cursor is now at y = -55, which is 150 above the press: 100 - 150 = -50, used as 50. The
  // negative y travels in 16 bits of lParam and must be read back as signed. x did not change, so
  // the width stays 220.
  EXPECT_EQ(win, CRect(100, 100, 320, 150));
  Press(w, WM_LBUTTONUP, 215, -55);
  EXPECT_FALSE(w.Sizing());
  ASSERT_FALSE(calls.seen.empty());
  // The owner hears of the size reached by dragging, again less the one-pixel border.
  EXPECT_EQ(calls.seen.back(), (std::vector<int>{1003, 101, 101, 319, 149}));
  // Without sizing a move of the mouse changes nothing.
  ::SendMessage(w.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  ::GetWindowRect(w.GetSafeHwnd(), &win);
  EXPECT_EQ(win, CRect(100, 100, 320, 150));
}

TEST_F(AreaWindowTest, TopMostFramelessToolWindowWithOpacity) {
  OcrCaptureWnd w(127);
  const CRect asked(10, 10, 130, 40);
  ASSERT_TRUE(w.CreateAreaWnd(1004, nullptr, &asked, kMonitorStyle));
  QWidget* widget = platform::ui::WidgetOf(w.GetSafeHwnd());
  ASSERT_NE(widget, nullptr);
  const Qt::WindowFlags f = widget->windowFlags();
  // Qt window types share bits, so the type is masked out and compared as a whole. Testing `f &
  // Qt::Tool` would also be true for an ordinary window.
  EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(f & Qt::FramelessWindowHint);
  EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.GetExStyle() & WS_EX_LAYERED);
  // Alpha 0 to 255 maps to opacity 0.0 to 1.0: 127 gives about 0.498. The tolerance leaves room
  // for rounding.
  EXPECT_NEAR(widget->windowOpacity(), 127 / 255.0, 0.01);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(w.GetSafeHwnd(), &key, &alpha, &flags));
  EXPECT_EQ(alpha, 127);
  EXPECT_TRUE(flags & LWA_ALPHA);
  EXPECT_FALSE(flags & LWA_COLORKEY) << "the mask takes the colour key's place";
  // Opacity can be changed on a live window; the widget must follow without being created again.
  w.SetAlpha(255);
  EXPECT_EQ(w.Alpha(), 255);
  EXPECT_NEAR(widget->windowOpacity(), 1.0, 0.01);
  // Not top-most: no stays-on-top hint.
  OcrCaptureWnd plain(255);
  // Set before creation, so that the new widget's flags are built with it.
  plain.m_bTopMost = FALSE;
  ASSERT_TRUE(plain.CreateAreaWnd(1005, nullptr, &asked, kMonitorStyle));
  EXPECT_FALSE(platform::ui::WidgetOf(plain.GetSafeHwnd())->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The mask is what lets the inside show what lies beneath. Frame, title strip and grip belong to
// the window, the rest of the inside does not. Points are in window coordinates, so 199, 99 is the
// last pixel of a 200 x 100 window.
TEST_F(AreaWindowTest, MaskHoldsFrameTitleAndGripNotTheInside) {
  OcrCaptureWnd w(255);
  const CRect asked(0, 0, 200, 100);
  ASSERT_TRUE(w.CreateAreaWnd(1006, nullptr, &asked, kCardStyle));
  const int fw = w.FrameWidth();
  ASSERT_GT(fw, 0);
  // No name: frame and grip only.
  EXPECT_TRUE(w.TitleStrip().IsRectEmpty());
  EXPECT_TRUE(InMask(w, 0, 0));
  EXPECT_TRUE(InMask(w, fw - 1, 50));
  EXPECT_TRUE(InMask(w, 199, 99));
  // The last inside pixel before the frame. The grip is ten pixels wide, so ten further left, at
  // 200 - fw - 11, is the first pixel outside it.
  EXPECT_TRUE(InMask(w, 200 - fw - 1, 100 - fw - 1)) << "the grip";
  EXPECT_FALSE(InMask(w, 100, 50));
  EXPECT_FALSE(InMask(w, fw + 3, fw + 3)) << "no name, no strip";
  EXPECT_FALSE(InMask(w, 200 - fw - 11, 100 - fw - 1)) << "left of the grip";
  EXPECT_EQ(RedPixels(w), 0) << "an empty name draws nothing";

  w.SetName(u"Line 7");
  // The strip starts at the inside's top left corner and is sized by the text, so its right and
  // bottom are taken from here and not fixed.
  const CRect strip = w.TitleStrip();
  ASSERT_FALSE(strip.IsRectEmpty());
  EXPECT_EQ(strip.left, fw);
  EXPECT_EQ(strip.top, fw);
  EXPECT_LT(strip.Width(), 200 - 2 * fw) << "the strip is the name's extent";
  EXPECT_GT(strip.Height(), 4);
  EXPECT_TRUE(InMask(w, fw + 3, fw + 3));
  // The strip's right and bottom are exclusive: the pixel before them is in the mask, the one at
  // them is not.
  EXPECT_TRUE(InMask(w, strip.right - 1, strip.bottom - 1));
  EXPECT_FALSE(InMask(w, strip.right, strip.bottom));
  EXPECT_GT(RedPixels(w), 5);

  // Hiding the title removes the strip from the mask as well as the text, but keeps the name:
  // showing it again below needs no new SetName.
  w.ShowTitle(FALSE);
  EXPECT_FALSE(w.m_bShowTitle);
  EXPECT_TRUE(w.TitleStrip().IsRectEmpty());
  EXPECT_FALSE(InMask(w, fw + 3, fw + 3));
  EXPECT_EQ(RedPixels(w), 0);
  w.ShowTitle(TRUE);
  EXPECT_TRUE(InMask(w, fw + 3, fw + 3));

  // The mask follows a size change.
  ::SetWindowPos(w.GetSafeHwnd(), nullptr, 0, 0, 300, 150, SWP_NOZORDER | SWP_NOMOVE);
  // The last pixel of the new size, which lies outside the old 200 x 100 shape, so a mask left
  // from before would fail.
  EXPECT_TRUE(InMask(w, 299, 149));
  EXPECT_FALSE(InMask(w, 150, 75));
}

TEST_F(AreaWindowTest, DefaultsVirtualScreenAndLongNames) {
  OcrCaptureWnd w(90);
  EXPECT_FALSE(w.m_bInUse);
  EXPECT_TRUE(w.m_bShowTitle);
  EXPECT_TRUE(w.m_bTopMost);
  EXPECT_EQ(w.Row(), nullptr);
  // Without a rectangle and with style 0, the window becomes a visible popup over the whole
  // virtual screen.
  ASSERT_TRUE(w.CreateAreaWnd(1008, nullptr, nullptr, 0));
  EXPECT_EQ(w.GetStyle() & (WS_POPUP | WS_VISIBLE), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  CRect win;
  ::GetWindowRect(w.GetSafeHwnd(), &win);
  // The top is never above 0. With a virtual screen starting at y = -200, the window would start
  // at 0 and keep the full virtual height.
  const int top = std::max(0, GetSystemMetrics(SM_YVIRTUALSCREEN));
  EXPECT_EQ(win, CRect(GetSystemMetrics(SM_XVIRTUALSCREEN), top,
                       GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + GetSystemMetrics(SM_CYVIRTUALSCREEN)));
  // The default style has no border, so area and window rectangle are the same.
  EXPECT_EQ(w.FrameWidth(), 0);
  EXPECT_EQ(w.AreaRect(), win);
  EXPECT_FALSE(w.CreateAreaWnd(1009, nullptr, nullptr, 0)) << "one window per object";
  w.SetName(std::u16string(130, u'x'));
  // Names are cut at 100 characters; 130 were given.
  EXPECT_EQ(w.Name().size(), 100u);
  // A dialog-colour request gets the null brush.
  HDC dc = ::GetDC(w.GetSafeHwnd());
  EXPECT_EQ(reinterpret_cast<HBRUSH>(::SendMessage(w.GetSafeHwnd(), WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(w.GetSafeHwnd()))),
            static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  ::ReleaseDC(w.GetSafeHwnd(), dc);
}

// With a parent, the requested rectangle is not used: the window covers the parent's client area,
// and its own client area is the full 320 x 200 despite the border style passed in. WS_CHILD is
// added, and the top-most and tool window styles are left out.
TEST_F(AreaWindowTest, ChildOverTheParentsClientArea) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"STATIC", u"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
  OcrCaptureWnd w(255);
  const CRect asked(5, 5, 50, 50);
  ASSERT_TRUE(w.CreateAreaWnd(1010, &parent, &asked, kMonitorStyle));
  EXPECT_EQ(::GetParent(w.GetSafeHwnd()), parent.GetSafeHwnd());
  EXPECT_TRUE(w.GetStyle() & WS_CHILD);
  EXPECT_TRUE(w.IsWindowVisible());
  CRect rc;
  ::GetClientRect(w.GetSafeHwnd(), &rc);
  EXPECT_EQ(rc, CRect(0, 0, 320, 200));
  EXPECT_EQ(w.GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0u);
  // The child goes first, since destroying a parent window takes its children with it.
  w.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(AreaWindowTest, CursorOverGripInsideAndFrame) {
  OcrCaptureWnd w(255);
  const CRect asked(100, 100, 300, 200);
  ASSERT_TRUE(w.CreateAreaWnd(1011, nullptr, &asked, kMonitorStyle));
  // The inside is 1, 1, 199, 99. The hand begins 3 pixels in from the left, at x = 4, and ends
  // above the bottom 4 rows, so y = 94 is the last with a hand.
  struct Case {
    int x, y;  // window coordinates
    HCURSOR want;
  } cases[] = {{190, 90, ::LoadCursor(nullptr, IDC_SIZENWSE)},
               {100, 50, ::LoadCursor(nullptr, IDC_HAND)},
               {4, 4, ::LoadCursor(nullptr, IDC_HAND)},
               {100, 94, ::LoadCursor(nullptr, IDC_HAND)}};
  for (const Case& c : cases) {
    ::SetCursor(nullptr);
    ::SetCursorPos(100 + c.x, 100 + c.y);
    ::SendMessage(w.GetSafeHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(w.GetSafeHwnd()),
                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor was cleared before the message, so a match can't be left over from the previous
    // point.
    EXPECT_EQ(::GetCursor(), c.want) << c.x << "," << c.y;
  }
  // Within 3 pixels of the inside's left edge or 4 of its bottom: not the hand.
  for (POINT p : {POINT{3, 50}, POINT{100, 95}, POINT{196, 50}}) {
    ::SetCursor(nullptr);
    ::SetCursorPos(100 + p.x, 100 + p.y);
    ::SendMessage(w.GetSafeHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(w.GetSafeHwnd()),
                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Just past the limits: x = 3 is below 1 + 3, y = 95 is 99 - 4, and x = 196 is 199 - 3. Which
    // cursor shows instead is left open.
    EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND)) << p.x << "," << p.y;
  }
}

}  // namespace
