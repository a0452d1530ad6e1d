// The wallpad window: its shape and pixels, the timers on the manual clock,
// the hot areas and callbacks, the modal run and the host's window commands.
#include "wallpad_wnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "platform/base/codepage.h"
#include "platform/kits/ximage.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "window_helpers.h"
#include "window_shot.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;

// WriteShape and RegionBeforeTheWindowAndFromAHandle spell this colour out as 255, 0, 255. A
// change here has to be made there too, or the pictures and the key no longer match.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBody = RGB(20, 120, 220);

// One call of the work-ended callback. The path is copied, and parentEnabled is sampled during the
// call, because the state may differ once the modal run has ended.
struct Report {
  void* context;
  UINT tag;
  int code;
  std::u16string path;
  BOOL parentEnabled;
};
std::vector<Report> g_reports;
// The window whose enabled state RecordReport samples. While it is null the report records TRUE.
HWND g_parent = nullptr;

int RecordReport(void* context, UINT tag, int code, int, LPCTSTR path, LPCTSTR, char**, int*) {
  g_reports.push_back(Report{context, tag, code, path ? path : u"", g_parent ? IsWindowEnabled(g_parent) : TRUE});
  return 0;
}

// Pointers are kept exactly as received so that a test can check their identity; the name alone is
// copied.
struct CtrlCall {
  void* context;
  void* data;
  UINT length;
  std::u16string name;
  int command;
  RECT* rect;
  HWND insertAfter;
};
std::vector<CtrlCall> g_ctrlCalls;

int RecordCtrl(void* context, void* data, UINT length, LPCTSTR name, int command, RECT* rect, HWND insertAfter) {
  g_ctrlCalls.push_back(CtrlCall{context, data, length, name ? name : u"", command, rect, insertAfter});
  // An arbitrary value that WindowControlCallback expects back from both RunApp and SetWndPos,
  // proving that the callback's result is passed through.
  return 42;
}

// Records the drag request the window posts to itself.
class TestWallpad : public CxWallpadWnd {
 public:
  using CxWallpadWnd::CxWallpadWnd;
  // The hit-test code of each WM_NCLBUTTONDOWN. An empty list shows that a click did not start a
  // drag.
  std::vector<WPARAM> dragHits;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) dragHits.push_back(wParam);
    return CxWallpadWnd::WindowProc(message, wParam, lParam);
  }
};

// A window whose posted WM_APP runs a step inside whatever loop is running.
class Stepper : public CWnd {
 public:
  // Run on each WM_APP; while it is empty the message just goes to the base class. Setting it
  // before posting lets a test act from inside a modal loop that blocks its own code.
  std::function<void()> step;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP && step) step();
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class WallpadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(true);
    g_reports.clear();
    g_ctrlCalls.clear();
    dir = std::filesystem::path(::testing::TempDir()) /
          ("wallpad-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const LPCTSTR cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW));
    // A real, visible host window, which the modal tests need in order to see it disabled and
    // enabled again. If creation fails, the fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(parent.CreateEx(0, cls, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    g_parent = parent.m_hWnd;
  }
  void TearDown() override {
    // Cleared before the window is destroyed, so that a report arriving meanwhile does not ask
    // about a dead handle.
    g_parent = nullptr;
    parent.DestroyWindow();
    platform::ui::UseManualTimerClock(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Joins the names without looking at the disk, so it also serves for files that are meant to be
  // missing.
  std::u16string Path(const char* name) const { return platform::Utf8ToWide((dir / name).string()); }

  // A picture: key colour (or alpha 0) around an "L" of the body colour:
  // the bar (20..w-21, 10..h/2-1) and the foot (20..39, h/2..h-11).
  static bool InShape(int x, int y, int w, int h) {
    // For 160 x 100 the bar covers x 20..139, y 10..49 and the foot x 20..39, y 50..89. The shape
    // differs from its mirror image both ways, so a flipped region cannot pass for a correct one.
    return (x >= 20 && x < w - 20 && y >= 10 && y < h / 2) || (x >= 20 && x < 40 && y >= h / 2 && y < h - 10);
  }
  std::u16string WriteShape(const char* name, int w, int h, bool alpha) const {
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.setPixel(x, y, InShape(x, y, w, h) ? qRgba(GetRValue(kBody), GetGValue(kBody), GetBValue(kBody), 255)
                                                 : (alpha ? qRgba(0, 0, 0, 0) : qRgb(255, 0, 255)));
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string()), "PNG"));
    return Path(name);
  }
  // A picture whose top half is red and bottom half blue.
  std::u16string WriteHalves(const char* name, int w, int h) const {
    QImage image(w, h, QImage::Format_RGB888);
    // The blue half starts at row h / 2: for a height of 60, rows 0..29 are red and rows 30..59
    // blue. The drawing tests place their samples by this.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string()), "PNG"));
    return Path(name);
  }
  void CheckShape(HWND hwnd, int w, int h, bool flipped = false) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(hwnd, rgn), ERROR);
    for (int y = 0; y < h; y += 2)
      for (int x = 0; x < w; x += 2) {
        // A flipped check compares window row y with picture row h - 1 - y: for a height of 80,
        // window row 10 must match picture row 69.
        const bool expected = InShape(x, flipped ? h - 1 - y : y, w, h);
        ASSERT_EQ(PtInRegion(rgn, x, y) != FALSE, expected) << x << "," << y;
      }
    DeleteObject(rgn);
  }

  // A Stepper and not a plain CWnd, so that ModalRunEndsWithTheHideResult can run code inside the
  // modal loop.
  Stepper parent;
  std::filesystem::path dir;
};

// ---- shape and pixels -------------------------------------------------------------------------------

TEST_F(WallpadTest, RegionFromTheBitmap) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "alpha" : "key");
    TestWallpad w;
    ASSERT_TRUE(w.Create(u"pad", u"KvWallpadShape", 0, 160, 100, nullptr, nullptr, 0));
    // With alpha the transparent pixels are left out whatever the key says.
    ASSERT_TRUE(w.SetBitmap(WriteShape("shape.png", 160, 100, alpha).c_str(), alpha ? RGB(1, 2, 3) : kKey));
    EXPECT_EQ(w.GetBitmapWidth(), 160);
    EXPECT_EQ(w.GetBitmapHeight(), 100);
    // Without a call to SetTextRect, the text area is the whole bitmap.
    EXPECT_EQ(w.GetTextRect(), CRect(0, 0, 160, 100));
    CheckShape(w.m_hWnd, 160, 100);
    // As the tests use it, Show takes a centre flag, a modal flag, an animation period in
    // milliseconds (-1 for none here) and a timeout in seconds, where 0 means no timeout.
    w.Show(FALSE, FALSE, -1, 0);
    const QImage shot = GrabImage(w.m_hWnd);
    // The first point lies in the bar and the second in the foot, so both parts of the shape must
    // be painted and not just included in the region.
    EXPECT_EQ(ColourAt(shot, 80, 20), kBody);
    EXPECT_EQ(ColourAt(shot, 30, 70), kBody);
  }
}

TEST_F(WallpadTest, RegionBeforeTheWindowAndFromAHandle) {
  TestWallpad w;
  // Shaped before the window exists: the shape applies when it is created.
  ASSERT_TRUE(w.SetBitmap(WriteShape("shape.png", 120, 80, false).c_str(), short{255}, short{0}, short{255}));
  ASSERT_TRUE(w.Create(u"", u"KvWallpadEarly", 0, 120, 80, nullptr, nullptr, 0));
  EXPECT_EQ(std::u16string(w.GetWindowNameText()), u"KvWallpadEarly");  // falls back to the class name
  CheckShape(w.m_hWnd, 120, 80);

  // A bitmap handle: the key applies; the row order flag is passed on.
  for (BOOL bottomUp : {FALSE, TRUE}) {
    CxImage image;
    ASSERT_TRUE(image.Load(WriteShape("shape2.png", 120, 80, false).c_str()));
    // With the row order flag set, the same pixels are read upside down, so CheckShape has to
    // expect the flipped shape.
    ASSERT_TRUE(w.SetBitmapHandle(image.MakeBitmap(), kKey, TRUE, bottomUp, TRUE));
    EXPECT_TRUE(w.IsSameSize());
    CheckShape(w.m_hWnd, 120, 80, bottomUp != FALSE);
  }
  // A failed load must report FALSE and leave the current bitmap alone, so that the window keeps
  // something to draw.
  EXPECT_FALSE(w.SetBitmap(Path("missing.png").c_str(), kKey));
  EXPECT_EQ(w.GetBitmapWidth(), 120);  // the previous bitmap stays
}

// The picture is scaled by the smaller of the two window-to-bitmap ratios, capped at 1. For 400 x
// 300 in 200 x 300 that is 0.5, giving 200 x 150 with its top at (300 - 150) / 2 = 75. For 100 x
// 80 in 300 x 200 the ratio 2.5 is capped and the size stays.
TEST_F(WallpadTest, DrawnScaledToFitAndCentred) {
  struct Case {
    int bw, bh, ww, wh;
    int x, y, dw, dh;  // where the picture lands
  } cases[] = {
      {400, 300, 200, 300, 0, 75, 200, 150},  // half size, centred vertically
      {100, 80, 300, 200, 100, 60, 100, 80},  // never enlarged, centred
      {120, 90, 120, 90, 0, 0, 120, 90},      // 1:1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ww * 1000 + c.wh);
    TestWallpad w;
    ASSERT_TRUE(w.Create(u"pad", u"KvWallpadDraw", 0, c.ww, c.wh, nullptr, nullptr, 0));
    ASSERT_TRUE(w.SetBitmap(WriteHalves("halves.png", c.bw, c.bh).c_str(), kKey));
    // Sets the window's size explicitly after the bitmap, so the cases really test a window that
    // differs from its picture.
    w.MoveWindow(0, 0, c.ww, c.wh, TRUE);
    w.Show(FALSE, FALSE, -1, 0);
    const QImage shot = GrabImage(w.m_hWnd);
    ASSERT_EQ(shot.width(), c.ww);
    EXPECT_EQ(ColourAt(shot, c.x + c.dw / 2, c.y + 2), RGB(255, 0, 0));
    // The samples stay two or three pixels off each edge, where scaling may blend colours. In the
    // first case the halves meet at row 150, with samples at 147 (red) and 153 (blue).
    EXPECT_EQ(ColourAt(shot, c.x + c.dw / 2, c.y + c.dh / 2 - 3), RGB(255, 0, 0));
    EXPECT_EQ(ColourAt(shot, c.x + c.dw / 2, c.y + c.dh / 2 + 3), RGB(0, 0, 255));
    EXPECT_EQ(ColourAt(shot, c.x + c.dw / 2, c.y + c.dh - 2), RGB(0, 0, 255));
    // A picture placed at row 0 has no band above or below it. Where there is one, these checks
    // prove that the picture does not spill into it.
    if (c.y > 0) {
      EXPECT_NE(ColourAt(shot, c.ww / 2, c.y - 2), RGB(255, 0, 0));
      EXPECT_NE(ColourAt(shot, c.ww / 2, c.y + c.dh + 1), RGB(0, 0, 255));
    }
  }
}

// ---- timers --------------------------------------------------------------------------------------------

TEST_F(WallpadTest, TimeoutHidesOnTheThirdTick) {
  CWnd owner;
  TestWallpad w;
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadTimeout", 0, 100, 60, nullptr, nullptr, 9));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 100, 60).c_str(), kKey));
  w.SetWorkEndedCallback(&owner, &RecordReport, 11);
  w.SetBitmapSrcFilePath(u"C:\\pics\\a.png", 1);
  w.Show(FALSE, FALSE, -1, 3);
  EXPECT_EQ(w.GetTimeoutSeconds(), 3u);
  // Two seconds make two ticks, one short of the timeout of 3. The third tick below hides the
  // window and reports code 0 with the source path.
  platform::ui::AdvanceTimerClock(2000);
  EXPECT_TRUE(w.IsWindowVisible());
  EXPECT_EQ(w.GetTimeoutCount(), 2);
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_FALSE(w.IsWindowVisible());
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].context, &owner);
  EXPECT_EQ(g_reports[0].tag, 11u);
  EXPECT_EQ(g_reports[0].code, 0);
  EXPECT_EQ(g_reports[0].path, u"C:\\pics\\a.png");
  // Five more seconds would bring further reports if the timeout timer were still running.
  platform::ui::AdvanceTimerClock(5000);
  EXPECT_EQ(g_reports.size(), 1u);  // the timer stopped itself

  // Timeout 0 starts no timeout timer; the elapsed-time timer counts instead.
  w.ShowElpasedTime(RECT{0, 0, 50, 20}, TRUE);
  w.Show(FALSE, FALSE, -1, 0);
  platform::ui::AdvanceTimerClock(10000);
  EXPECT_TRUE(w.IsWindowVisible());
  // One count per second: ten seconds on the manual clock give 10, and the window stays visible
  // because no timeout is set.
  EXPECT_EQ(w.GetElapsedSeconds(), 10);
  EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(WallpadTest, AnimationPeriodAdvancesTheStripFrames) {
  // Four 20 x 20 frames: red, green, blue, white.
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
  // The frames lie side by side in one bitmap: frame f takes the columns from f * 20 to f * 20 +
  // 19.
  HBITMAP strip = platform::ui::CreateBitmap32(80, 20, 0, 255);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) platform::ui::SetBitmapPixel(strip, f * 20 + x, y, colours[f], 255);
  TestWallpad w;
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadStrip", 0, 100, 60, nullptr, nullptr, 0));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 100, 60).c_str(), kKey));
  // The frames are 20 x 20 and land at (30, 10), so the point (40, 20) sampled below is the centre
  // of the drawn frame.
  EXPECT_EQ(w.SetForegroundAtlasImage(strip, 20, 20, 4, 30, 10, 2, 0), 1);
  EXPECT_EQ(w.GetCurrentFrame(), -1);  // not changed by the set-up
  w.Show(FALSE, FALSE, 100, 0);
  EXPECT_EQ(w.GetAnimationPeriod(), 100);
  platform::ui::PumpMessages();
  EXPECT_EQ(ColourAt(GrabImage(w.m_hWnd), 40, 20), colours[0]);  // -1 draws frame 0
  // Five steps of exactly one period give frames 1, 2, 3, 0, 1. The run thus covers the wrap and
  // ends on frame 1, the value expected again after the timers stop.
  for (int step = 1; step <= 5; ++step) {
    platform::ui::AdvanceTimerClock(100);
    platform::ui::PumpMessages();
    EXPECT_EQ(w.GetCurrentFrame(), step % 4);
    EXPECT_EQ(ColourAt(GrabImage(w.m_hWnd), 40, 20), colours[step % 4]) << step;
  }
  // The point (10, 5) lies outside the frame's area, x 30..49 and y 10..29, so the red half of the
  // background must show there.
  EXPECT_EQ(ColourAt(GrabImage(w.m_hWnd), 10, 5), RGB(255, 0, 0));  // the background around it
  w.StopAllTimers();
  // Ten periods pass here. A timer that survived StopAllTimers would have moved the frame on from
  // 1.
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_EQ(w.GetCurrentFrame(), 1);
  // The test made the strip, so it deletes it, and does so after the last drawing that uses it.
  DeleteObject(strip);
}

TEST_F(WallpadTest, AnimationOfGifFrames) {
  const gif_test::Rgb palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  std::vector<std::vector<uint8_t>> frames;
  // Frame f is 256 pixels of palette index f, so the frames are plain red, green and blue. The
  // fourth palette entry is not used by a frame.
  for (uint8_t f = 0; f < 3; ++f) frames.emplace_back(16 * 16, f);
  const std::string gif = gif_test::MakeGif(16, 16, palette, frames);
  {
    // The inner block closes the stream, which flushes the file before LoadForegroundImage reads
    // it.
    std::ofstream out(dir / "anim.gif", std::ios::binary);
    out.write(gif.data(), static_cast<std::streamsize>(gif.size()));
  }
  TestWallpad w;
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadGif", 0, 100, 60, nullptr, nullptr, 0));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 100, 60).c_str(), kKey));
  EXPECT_EQ(w.LoadForegroundImage(Path("missing.gif").c_str(), CXIMAGE_FORMAT_GIF, -1, -1), 0);
  // The return value is the number of frames, and 0 for the missing file above. Passing -1 for
  // both coordinates centres the picture: (100 - 16) / 2 = 42 and (60 - 16) / 2 = 22.
  ASSERT_EQ(w.LoadForegroundImage(Path("anim.gif").c_str(), CXIMAGE_FORMAT_GIF, -1, -1), 3);
  EXPECT_EQ(std::u16string(w.GetForegroundImagePath()), Path("anim.gif"));
  w.Show(FALSE, FALSE, 50, 0);
  const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  // Centred on the 100 x 60 bitmap: (42, 22) .. (57, 37). Drawing a GIF frame
  // does not move the current frame (-1 draws frame 0), so the first tick
  // makes frame 0 current, the next ones advance and wrap.
  for (int tick = 0; tick < 5; ++tick) {
    platform::ui::PumpMessages();
    // Over ticks 0..4 the current frame is -1, 0, 1, 2, 0 while the drawn frame is 0, 0, 1, 2, 0.
    // The two differ before the first tick and agree afterwards.
    const int frame = tick == 0 ? 0 : (tick - 1) % 3;
    EXPECT_EQ(w.GetCurrentFrame(), tick - 1 < 0 ? -1 : frame);
    EXPECT_EQ(ColourAt(GrabImage(w.m_hWnd), 50, 30), expected[frame]) << tick;
    platform::ui::AdvanceTimerClock(50);
  }
}

// ---- hot areas, drag and the modal loop -----------------------------------------------------------

TEST_F(WallpadTest, HotAreasReportAndOtherClicksDrag) {
  // Mode 1 makes the OK area live, mode 2 the close area and mode 3 both. A click on an area that
  // is not live in the current mode drags, just like a click elsewhere.
  struct Case {
    int mode;
    CPoint click;
    int code;  // -1: drags
  } cases[] = {
      {1, {130, 270}, 1}, {2, {280, 270}, 0}, {3, {240, 290}, 1}, {1, {280, 270}, -1},
      {2, {130, 270}, -1}, {3, {200, 100}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 10000 + c.click.x);
    g_reports.clear();
    CWnd owner;
    TestWallpad w;
    ASSERT_TRUE(w.Create(u"pad", u"KvWallpadHot", 0, 400, 300, nullptr, nullptr, 0));
    ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 400, 300).c_str(), kKey));
    w.MoveWindow(0, 0, 400, 300, TRUE);
    // For a 400 x 300 window both areas are 120 x 30 and end 5 above the bottom. The close area
    // ends 5 from the right edge, and the OK area lies 30 to its left.
    EXPECT_EQ(w.GetOkRect(), CRect(125, 265, 245, 295));
    EXPECT_EQ(w.GetCloseRect(), CRect(275, 265, 395, 295));
    w.SetOkCloseButtonText(u"OK", u"Close", c.mode, &owner, &RecordReport, 4);
    w.Show(FALSE, FALSE, -1, 0);
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.click.x, c.click.y));
    // The drag request is posted by the window to itself, so dragHits stays empty until this pump
    // has run.
    platform::ui::PumpMessages();
    if (c.code < 0) {
      EXPECT_TRUE(g_reports.empty());
      EXPECT_TRUE(w.IsWindowVisible());
      ASSERT_EQ(w.dragHits.size(), 1u);
      EXPECT_EQ(w.dragHits[0], static_cast<WPARAM>(HTCAPTION));
    } else {
      ASSERT_EQ(g_reports.size(), 1u);
      EXPECT_EQ(g_reports[0].code, c.code);
      EXPECT_EQ(g_reports[0].tag, 4u);
      EXPECT_FALSE(w.IsWindowVisible());
      // A click on a live area must end the work without also starting a drag of the window that
      // was just hidden.
      EXPECT_TRUE(w.dragHits.empty());
    }
  }
}

TEST_F(WallpadTest, ModalRunEndsWithTheHideResult) {
  CWnd owner;
  TestWallpad w(parent.m_hWnd, &owner);
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadModal", 0, 400, 300, parent.m_hWnd, nullptr, 0));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 400, 300).c_str(), kKey));
  w.MoveWindow(0, 0, 400, 300, TRUE);
  w.SetOkCloseButtonText(u"OK", u"Close", 1, &owner, &RecordReport, 2);
  // The click arrives inside the modal loop.
  w.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 270));
  // The click was queued before this call and is handled by the modal loop, which lets Show
  // return. The result 2 marks the end of the modal run; which area was hit is known from the
  // report's code.
  EXPECT_EQ(w.Show(TRUE, TRUE, -1, 0), 2);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].code, 1);
  EXPECT_TRUE(IsWindowEnabled(parent.m_hWnd));
  EXPECT_FALSE(w.IsModal());

  // A timeout inside the modal loop: the parent is disabled until it ends.
  g_reports.clear();
  // Starts as TRUE so that the EXPECT_FALSE below can pass only if the step ran and found the
  // parent disabled.
  BOOL enabledDuring = TRUE;
  parent.step = [&] {
    enabledDuring = IsWindowEnabled(parent.m_hWnd);
    // Advances the clock from inside the loop, because Show blocks the test's own code. Two
    // seconds reach the timeout of 2, so the window hides with code 0.
    platform::ui::AdvanceTimerClock(2000);
  };
  parent.PostMessage(WM_APP);
  EXPECT_EQ(w.Show(FALSE, TRUE, -1, 2), 2);
  EXPECT_FALSE(enabledDuring);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].code, 0);
  EXPECT_TRUE(IsWindowEnabled(parent.m_hWnd));
}

// The work-ended callback deletes the window (itself, or by clearing the
// host's list) inside the modal run: Show and Hide touch nothing of it after.
CxWallpadWndList* g_deleteList = nullptr;
// The window to delete when no list is set. The callback clears it after use so that no dangling
// pointer stays behind.
CxWallpadWnd* g_deleteWnd = nullptr;
int DeleteOnReport(void* context, UINT tag, int code, int, LPCTSTR, LPCTSTR, char**, int*) {
  // The report is stored before the deletion, while everything it needs is at hand; path and
  // parent state are filled with fixed values.
  g_reports.push_back(Report{context, tag, code, u"", TRUE});
  if (g_deleteList) GfxWallpadWndList_Clear(*g_deleteList);
  else delete g_deleteWnd;
  g_deleteWnd = nullptr;
  return 0;
}

TEST_F(WallpadTest, CallbackDeletingTheWindowInsideTheModalRun) {
  for (const bool byList : {false, true}) {
    SCOPED_TRACE(byList);
    g_reports.clear();
    CWnd owner;
    CxWallpadWndList list;
    // Allocated on the heap because the callback deletes it; a local object would be destroyed a
    // second time at the end of the scope.
    auto* w = new TestWallpad(parent.m_hWnd, &owner);
    list.push_back(w);
    g_deleteList = byList ? &list : nullptr;
    g_deleteWnd = w;
    ASSERT_TRUE(w->Create(u"pad", u"KvWallpadGone", 0, 400, 300, parent.m_hWnd, nullptr, 0));
    ASSERT_TRUE(w->SetBitmap(WriteHalves("h.png", 400, 300).c_str(), kKey));
    w->MoveWindow(0, 0, 400, 300, TRUE);
    w->SetOkCloseButtonText(u"OK", u"Close", 1, &owner, &DeleteOnReport, 3);
    // Puts two ends on top of each other: hiding should destroy the window, while the callback
    // deletes the whole object.
    w->SetDestroyWndOnHide(TRUE);
    w->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 270));
    // The object is gone when this returns, so w must not be used after this line. The result must
    // still be 2.
    EXPECT_EQ(w->Show(TRUE, TRUE, -1, 0), 2);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].code, 1);
    // Clearing empties the list, while a direct delete leaves its entry behind, so the check
    // applies to the list route alone.
    EXPECT_TRUE(list.empty() || !byList);
    EXPECT_TRUE(IsWindowEnabled(parent.m_hWnd));
    // Messages still queued for the destroyed window must be harmless when the next pump meets
    // them.
    platform::ui::PumpMessages();
    g_deleteList = nullptr;
  }
}

TEST_F(WallpadTest, CentredShowIsApplied) {
  TestWallpad w;
  // Created with no size at all, so the 120 x 80 found below must come from the bitmap when the
  // window is shown centred.
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadCentre", 0, 0, 0, nullptr, nullptr, 0));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 120, 80).c_str(), kKey));
  w.Show(TRUE, FALSE, -1, 0);
  RECT r{};
  w.GetWindowRect(&r);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 120) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 80) / 2);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 80);
}

TEST_F(WallpadTest, PrintClientDrawsIntoTheGivenContextAndDestroyOnHide) {
  TestWallpad w;
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadPrint", 0, 100, 60, nullptr, nullptr, 0));
  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 100, 60).c_str(), kKey));
  // The caller gives the position and the bitmap gives the size, which is why IsSameSize holds
  // afterwards.
  w.MoveWindowUsingBgSize(10, 20, TRUE);
  EXPECT_EQ(w.GetWindowPosition(), CPoint(10, 20));
  EXPECT_TRUE(w.IsSameSize());
  HDC dc = CreateCompatibleDC(nullptr);
  // The target starts black, so the red and blue found below must come from the window's drawing.
  HBITMAP target = platform::ui::CreateBitmap32(100, 60, RGB(0, 0, 0), 255);
  HGDIOBJ old = SelectObject(dc, target);
  EXPECT_EQ(w.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 4 /* client area */), 1);
  // The bitmap has to leave the context before the context is deleted and before its pixels are
  // read.
  SelectObject(dc, old);
  DeleteDC(dc);
  COLORREF top = 0, bottom = 0;
  BYTE alpha = 0;
  platform::ui::GetBitmapPixel(target, 50, 10, &top, &alpha);
  platform::ui::GetBitmapPixel(target, 50, 50, &bottom, &alpha);
  EXPECT_EQ(top, RGB(255, 0, 0));
  EXPECT_EQ(bottom, RGB(0, 0, 255));
  DeleteObject(target);

  // Destroy-on-hide: the timeout's hide destroys the window.
  w.SetDestroyWndOnHide(TRUE);
  w.Show(FALSE, FALSE, -1, 1);
  platform::ui::AdvanceTimerClock(1000);
  // The hide destroyed the window, but the object itself lives on with a null handle until the end
  // of the test.
  EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST_F(WallpadTest, ExeDirBecomesTheProgramFolder) {
  // The program folder is global state shared by the whole process, so it is saved here and put
  // back at the end. A null folder is kept as an empty string.
  const std::u16string before = GfxGetExeFolder() ? GfxGetExeFolder() : u"";
  TestWallpad w;
  // Joining an empty name gives the test folder with a trailing separator.
  const std::u16string folder = Path("");
  w.SetExeDir(folder.c_str());
  EXPECT_EQ(std::u16string(GfxGetExeFolder()), folder);
  w.SetExeDir(nullptr);  // keeps the folder
  EXPECT_EQ(std::u16string(GfxGetExeFolder()), folder);
  GfxSetExeFolder(before.c_str());
}

// ---- commands and the host's list -------------------------------------------------------------------

TEST_F(WallpadTest, WindowCommandsOnTheList) {
  CxWallpadWndList list;
  // Allocated with new because GfxWallpadWndList_Clear at the end deletes the windows in the list.
  auto* a = new CxWallpadWnd();
  auto* b = new CxWallpadWnd();
  auto* c = new CxWallpadWnd();
  ASSERT_TRUE(a->Create(u"alpha", u"KvPadA", 0, 50, 50, nullptr, nullptr, 0));
  ASSERT_TRUE(b->Create(u"beta", u"KvPadB", 0, 50, 50, nullptr, nullptr, 0));
  // Never gets a window in this test. It stands for a list entry that has been set up but not yet
  // created.
  c->SetForegroundImagePath(u"x.gif", 5);
  list = {a, b, c};

  // The list holds an entry without a name, so an empty search text must be refused outright or it
  // could match that entry.
  EXPECT_EQ(CxWallpadWnd::GetWndByName(list, u""), nullptr);
  EXPECT_EQ(CxWallpadWnd::GetWndByName(list, nullptr), nullptr);
  EXPECT_EQ(CxWallpadWnd::GetWndByName(list, u"beta"), b);
  // Found by its class name, where the line above used the window name; the list accepts either.
  EXPECT_EQ(CxWallpadWnd::GetWndByName(list, u"KvPadA"), a);
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"nobody", 5, nullptr, nullptr), -1);

  // Command 5 shows the window and 0 hides it, like SW_SHOW and SW_HIDE.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"KvPadA", 5, nullptr, nullptr), 1);
  EXPECT_TRUE(a->IsWindowVisible());
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"alpha", 0, nullptr, nullptr), 1);
  EXPECT_FALSE(a->IsWindowVisible());

  // c has no window and so no name yet: the list cannot find it.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"KvPadC", 256, nullptr, nullptr), -1);
  // A second Create on a live window fails and must leave the old names in place: the next line
  // still finds it as "beta".
  ASSERT_TRUE(b->Create(u"gamma", u"KvPadG", 0, 50, 50, nullptr, nullptr, 0) == FALSE);  // already created
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"beta", 256, nullptr, HWND_TOP), 1);
  EXPECT_TRUE(b->IsWindowVisible());

  // 48 hides the list's window named by the block and shows the named one.
  HWND away = b->m_hWnd;
  // The data block carries a window handle and its length in bytes. The handle is b's, so b is
  // hidden and "alpha" is shown in the same command.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, &away, sizeof away, u"alpha", 48, nullptr, HWND_TOP), 1);
  EXPECT_FALSE(b->IsWindowVisible());
  EXPECT_TRUE(a->IsWindowVisible());
  // A window outside the list is never touched.
  HWND foreign = parent.m_hWnd;
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, &foreign, sizeof foreign, u"beta", 48, nullptr, HWND_TOP), 1);
  EXPECT_TRUE(parent.IsWindowVisible());
  EXPECT_TRUE(b->IsWindowVisible());
  // A block too short for a handle hides nothing.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, &away, 2, u"alpha", 48, nullptr, HWND_TOP), 1);
  // The block does point to b's handle, but with a length of 2 it cannot hold one, so b must stay
  // as the previous command left it.
  EXPECT_TRUE(b->IsWindowVisible());

  // 64 destroys; 256 then makes the window again, as a 0 x 0 pop-up of that name.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"beta", 64, nullptr, nullptr), 1);
  // Destroying the window leaves the object in the list with its name, which is how the next
  // command can find "beta" again.
  EXPECT_EQ(b->m_hWnd, nullptr);
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"beta", 256, nullptr, HWND_TOP), 1);
  ASSERT_NE(b->m_hWnd, nullptr);
  // The window made again takes the requested name as its class name too, in place of the earlier
  // KvPadB.
  EXPECT_EQ(std::u16string(b->GetClassNameText()), u"beta");
  EXPECT_EQ(std::u16string(b->GetWindowNameText()), u"beta");
  EXPECT_TRUE(b->IsWindowVisible());
  // Other commands set the z-order only.
  EXPECT_EQ(CxWallpadWnd::SetWndPos(list, nullptr, 0, u"beta", 7, nullptr, HWND_BOTTOM), 1);
  EXPECT_TRUE(b->IsWindowVisible());

  const size_t before = platform::ui::WindowCount();
  GfxWallpadWndList_Clear(list);
  EXPECT_TRUE(list.empty());
  // Three objects are deleted but the count drops by two, because c never had a window.
  EXPECT_EQ(platform::ui::WindowCount(), before - 2);
}

TEST_F(WallpadTest, WindowControlCallback) {
  CWnd host;
  TestWallpad w(nullptr, &host);
  int block = 5;
  // Without a callback there is nobody to carry out the request, and both calls return -1.
  EXPECT_EQ(w.RunApp(&block, 4, u"app", nullptr), -1);
  EXPECT_EQ(w.SetWndPos(&block, 4, u"app", 5, nullptr, nullptr), -1);
  w.SetWndCtrlCallback(&host, &RecordCtrl, 0);
  // RunApp goes through the same callback as SetWndPos, as command 256 with a null rectangle and a
  // null insert position. Its last argument is not part of the recorded call.
  EXPECT_EQ(w.RunApp(&block, 4, u"app", u"unused"), 42);
  RECT r{1, 2, 3, 4};
  EXPECT_EQ(w.SetWndPos(&block, 4, u"other", 64, &r, HWND_TOP), 42);
  ASSERT_EQ(g_ctrlCalls.size(), 2u);
  EXPECT_EQ(g_ctrlCalls[0].context, &host);
  EXPECT_EQ(g_ctrlCalls[0].data, &block);
  EXPECT_EQ(g_ctrlCalls[0].length, 4u);
  EXPECT_EQ(g_ctrlCalls[0].name, u"app");
  EXPECT_EQ(g_ctrlCalls[0].command, 256);
  EXPECT_EQ(g_ctrlCalls[0].rect, nullptr);
  EXPECT_EQ(g_ctrlCalls[0].insertAfter, nullptr);
  EXPECT_EQ(g_ctrlCalls[1].command, 64);
  // The caller's own rectangle is passed on, not a copy, so the callback can use it only as long
  // as the caller keeps it alive.
  EXPECT_EQ(g_ctrlCalls[1].rect, &r);
  EXPECT_EQ(g_ctrlCalls[1].insertAfter, HWND_TOP);
}

// ---- texts and resources --------------------------------------------------------------------------

TEST_F(WallpadTest, TextsAreCutAtTheirFields) {
  TestWallpad w;
  // This syllable is one UTF-16 unit, so 400 of them exceed every field and each size below is
  // that field's limit: 299, 19 or 259.
  const std::u16string longText(400, u'가');
  w.SetGuideTextMsg(longText.c_str());
  w.SetOkCloseButtonText(longText.c_str(), u"닫기", 0, nullptr, nullptr, 0);
  w.SetForegroundImagePath(longText.c_str(), 7);
  w.SetBitmapSrcFilePath(longText.c_str(), 0);
  EXPECT_EQ(std::u16string(w.GetGuideText()).size(), 299u);
  EXPECT_EQ(std::u16string(w.GetOkText()).size(), 19u);
  EXPECT_EQ(std::u16string(w.GetCloseText()), u"닫기");
  EXPECT_EQ(std::u16string(w.GetForegroundImagePath()).size(), 259u);
  EXPECT_EQ(std::u16string(w.GetSrcFilePath()).size(), 259u);
  // A character outside the basic plane is never cut in half.
  std::u16string pairs;
  for (int i = 0; i < 20; ++i) pairs += u"\U0001F600";
  w.SetOkCloseButtonText(pairs.c_str(), nullptr, 0, nullptr, nullptr, 0);
  // Each character takes two units. The limit of 19 would split the tenth pair, so the text ends
  // after nine whole characters, which are 18 units.
  EXPECT_EQ(std::u16string(w.GetOkText()).size(), 18u);
  // A null text clears the field; the earlier close text must not remain.
  EXPECT_EQ(std::u16string(w.GetCloseText()), u"");

  ASSERT_TRUE(w.SetBitmap(WriteHalves("h.png", 100, 60).c_str(), kKey));
  w.SetTextRect(5, 6, 0, -10, FALSE);
  // A right or bottom edge of zero or less counts from the bitmap's far edge: 0 becomes 100 and
  // -10 becomes 60 - 10 = 50. This needs the bitmap set above.
  EXPECT_EQ(w.GetTextRect(), CRect(5, 6, 100, 50));
  w.SetTextRect2(1, 2, 30, 40, FALSE);
  // SetTextRect2 takes a width and a height instead of edges: 1 + 30 = 31 and 2 + 40 = 42.
  EXPECT_EQ(w.GetTextRect(), CRect(1, 2, 31, 42));
}

TEST_F(WallpadTest, BackgroundFromResources) {
  std::ifstream in(std::filesystem::path(platform::WideToUtf8(WriteShape("res.png", 90, 60, false))),
                   std::ios::binary);
  // The registrations refer to these bytes after the test has returned, so the string is static.
  // It is constructed before them and therefore destroyed after them.
  static std::string png;
  png.assign(std::istreambuf_iterator<char>(in), {});
  static platform::ResourceRegistration pngRes(u"PNG", MAKEINTRESOURCE(301), png.data(),
                                               static_cast<DWORD>(png.size()));
  static platform::ResourceRegistration bmpRes(RT_BITMAP, MAKEINTRESOURCE(302), png.data(),
                                               static_cast<DWORD>(png.size()));
  TestWallpad w;
  ASSERT_TRUE(w.Create(u"pad", u"KvWallpadRes", 0, 10, 10, nullptr, nullptr, 0));
  // No resource has the number 399, so this covers a lookup that fails, here and in the SetBitmap
  // call further down.
  EXPECT_FALSE(w.SetBitmapFromPNG(nullptr, 399, kKey, 0, 0, TRUE));
  ASSERT_TRUE(w.SetBitmapFromPNG(nullptr, 301, kKey, 0, 0, TRUE));
  EXPECT_EQ(w.GetBitmapWidth(), 90);
  // The window was created as 10 x 10 and must take over the size of the loaded picture.
  EXPECT_EQ(w.GetWindowSize(), CSize(90, 60));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(w.m_hWnd, rgn), ERROR);  // not shaped
  DeleteObject(rgn);

  EXPECT_FALSE(w.SetBitmap(UINT{399}, kKey, TRUE));
  // The braces choose the overload: UINT for a resource number, three shorts for the parts of the
  // key colour. Unlike the PNG call above, this one shapes the window.
  ASSERT_TRUE(w.SetBitmap(UINT{302}, short{255}, short{0}, short{255}, TRUE));
  CheckShape(w.m_hWnd, 90, 60);
}

}  // namespace
