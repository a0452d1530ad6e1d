// Two monitors from the offscreen platform's screen list: a 1920 x 1080 primary
// and a 1280 x 1024 one to its right.
#include "monitors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

// googletest runs an environment's SetUp before the first test, which puts the screen list in
// place before a test asks for monitors.
class TwoScreens : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string file = korvath::testing::TestRoot() + "/screens.json";
    // The offscreen platform makes the leftmost screen the primary one: the
    // second screen sits to the right of the primary.
    std::ofstream(file) << R"({"screens": [
      {"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpi": 96, "dpr": 1},
      {"name": "right", "x": 1920, "y": 0, "width": 1280, "height": 1024, "dpi": 96, "dpr": 1}]})";
    // Qt reads this variable when the application object is created, so a later change would have
    // no effect. The temporary stream above is already closed here, so the file is complete.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).c_str(), 1);
  }
};
// Registers the environment during static initialisation, before the tests are run. googletest
// takes ownership of the object, so it must not be deleted here.
const auto* const kScreens = ::testing::AddGlobalTestEnvironment(new TwoScreens);

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Monitors, ListsBothScreens) {
  CMonitors monitors;
  ASSERT_EQ(monitors.GetCount(), 2);
  EXPECT_EQ(CMonitors::GetMonitorCount(), 2);
  EXPECT_EQ(CMonitors::AllMonitorsShareDisplayFormat(), 1);
  RECT desk;
  CMonitors::GetVirtualDesktopRect(&desk);
  // The desktop encloses both screens: 1920 + 1280 = 3200 wide, and as high as the taller one,
  // 1080.
  EXPECT_TRUE(Same(desk, RECT{0, 0, 3200, 1080}));

  const CMonitor primary = CMonitors::GetPrimaryMonitor();
  EXPECT_TRUE(primary.IsPrimaryMonitor());
  RECT r;
  primary.GetMonitorRect(&r);
  EXPECT_TRUE(Same(r, RECT{0, 0, 1920, 1080}));
  // An index out of range is clamped: -3 gives the first monitor and 99 the last.
  EXPECT_EQ(monitors.GetMonitor(-3), primary);
  const CMonitor second = monitors.GetMonitor(99);
  EXPECT_NE(second, primary);
  EXPECT_FALSE(second.IsPrimaryMonitor());
  second.GetMonitorRect(&r);
  EXPECT_TRUE(Same(r, RECT{1920, 0, 3200, 1024}));
  EXPECT_TRUE(second.IsMonitor());

  CString a, b;
  primary.GetName(a);
  second.GetName(b);
  EXPECT_TRUE(a == CString(u"\\\\.\\DISPLAY1"));
  EXPECT_TRUE(b == CString(u"\\\\.\\DISPLAY2"));
  EXPECT_EQ(second.GetBitsPerPixel(), 32);
  HDC dc = second.CreateDCW();
  ASSERT_NE(dc, nullptr);
  POINT org{};
  GetViewportOrgEx(dc, &org);
  // The origin shifts desktop coordinates to the monitor's own, so x = 1920 lands on its column 0.
  EXPECT_EQ(org.x, -1920);
  DeleteDC(dc);
}

TEST(Monitors, NearestAndOnScreen) {
  CMonitors monitors;
  const CMonitor second = monitors.GetMonitor(1);
  const CMonitor primary = monitors.GetMonitor(0);
  // The point (1930, 1050) lies on neither screen: it is 10 past the primary's right edge but 26
  // below the second one's bottom, so the primary is nearer.
  struct Row {
    POINT p;
    bool onScreen;
    const CMonitor* nearest;
  } rows[] = {
      {{1930, 10}, true, &second},    {{10, 10}, true, &primary},      {{1930, 1050}, false, &primary},
      {{3300, 1050}, false, &second}, {{-500, 10}, false, &primary}};  // the nearest edge, not centre
  for (const auto& row : rows) {
    EXPECT_EQ(CMonitors::IsOnScreen(row.p), row.onScreen ? TRUE : FALSE) << row.p.x << "," << row.p.y;
    EXPECT_EQ(CMonitors::GetNearestMonitor(row.p), *row.nearest) << row.p.x << "," << row.p.y;
  }
  // The rectangle straddles x = 1920, and touching a monitor in part is enough to be on it.
  const RECT across{1900, 0, 1950, 50};
  EXPECT_TRUE(second.IsOnMonitor(&across));
  EXPECT_TRUE(primary.IsOnMonitor(&across));
  // Right edges are exclusive, so column 1920 belongs to the second monitor alone.
  EXPECT_TRUE(second.IsOnMonitor(POINT{1920, 0}));
  EXPECT_FALSE(primary.IsOnMonitor(POINT{1920, 0}));
  EXPECT_FALSE(CMonitors::IsMonitor(nullptr));
  EXPECT_FALSE(CMonitors::IsMonitor(reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(77))));
}

// Clipping moves a rectangle and keeps its size: a right edge at 2200 is 280 too far, so left goes
// from 1900 to 1620. One too large for the monitor is placed at its top left corner and sticks
// out. Centring rounds down: (1920 - 301) / 2 gives 809.
TEST(Monitors, CenterAndClip) {
  const CMonitor primary = CMonitors::GetPrimaryMonitor();
  struct Row {
    RECT in;
    bool clip;
    RECT out;
  } rows[] = {
      {{1900, 1000, 2200, 1200}, true, {1620, 880, 1920, 1080}},
      {{100, 100, 2100, 1300}, true, {0, 0, 2000, 1200}},
      {{-50, -20, 250, 180}, true, {0, 0, 300, 200}},
      {{0, 0, 301, 200}, false, {809, 440, 1110, 640}},
  };
  for (const auto& row : rows) {
    RECT r = row.in;
    if (row.clip)
      primary.ClipRectToMonitor(&r);
    else
      primary.CenterRectToMonitor(&r);
    EXPECT_TRUE(Same(r, row.out)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(Monitors, CenterWindowOnTheSecondMonitor) {
  CMonitors monitors;
  const CMonitor second = monitors.GetMonitor(1);
  // Starts on the primary, so centring has to carry the window across to the other screen.
  HWND w = CreateWindowEx(0, u"STATIC", u"probe", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  second.CenterWindowToMonitor(w);
  RECT r;
  GetWindowRect(w, &r);
  // Left is 1920 + (1280 - 200) / 2 = 2460 and top is (1024 - 100) / 2 = 462.
  EXPECT_TRUE(Same(r, RECT{2460, 462, 2660, 562})) << r.left << "," << r.top;
  EXPECT_TRUE(second.IsOnMonitor(w));
  EXPECT_EQ(CMonitors::GetNearestMonitor(w), second);
  EXPECT_TRUE(CMonitors::IsOnScreen(w));
  DestroyWindow(w);
}

// An object without a handle answers with empty values instead of failing, and overwrites the
// rectangle it is given with zeros.
TEST(Monitors, DetachedMonitor) {
  CMonitor m;
  EXPECT_EQ(static_cast<HMONITOR>(m), nullptr);
  EXPECT_FALSE(m.IsMonitor());
  RECT r{1, 2, 3, 4};
  m.GetMonitorRect(&r);
  EXPECT_TRUE(Same(r, RECT{}));
  EXPECT_EQ(m.CreateDCW(), nullptr);
  EXPECT_EQ(m.GetBitsPerPixel(), 0);
  CMonitor p = CMonitors::GetPrimaryMonitor();
  // Detach hands the handle to the caller and leaves the object empty.
  HMONITOR h = p.Detach();
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(static_cast<HMONITOR>(p), nullptr);
}

}  // namespace
