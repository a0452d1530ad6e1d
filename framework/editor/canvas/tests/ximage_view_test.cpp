// The canvas window: zoom and point conversion, painting (layout view, label
// fields, simulate view, marks), the tracker with the mouse and the keys, and
// the release of the background record.
#include "ximage_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "window_shot.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;

// The canvas with its members reachable, owned by the test (not deleted with its window).
class TestView : public CxImageView {
 public:
  void PostNcDestroy() override {}  // the test owns the object
  using CxImageView::bg_bitmap;
  using CxImageView::bg_image;
  using CxImageView::bg_ui_ctrl;
  using CxImageView::composed_bg;
  using CxImageView::cur_ctrl;
  using CxImageView::EnsureBgUICtrl;
  using CxImageView::hover_ctrl;
  using CxImageView::main_image;
  using CxImageView::pressed_ctrl;
  using CxImageView::retired_bg_ctrl;
  using CxImageView::selection_rect;
  using CxImageView::SetBgImage;
  using CxImageView::show_image_border;
  using CxImageView::show_tracker;
  using CxImageView::state_letter;
  using CxImageView::tracker;
  using CxImageView::simulate_mode;
};

// Every pixel gets the same colour, so a test can probe any point of the image without caring
// where exactly it falls.
CxImage* SolidImage(int w, int h, COLORREF c) {
  auto* image = new CxImage();
  image->Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 24, 7);
  // RGBQUAD lists its bytes as blue, green, red, while a COLORREF holds red in the lowest byte,
  // hence the reversed order of the getters.
  RGBQUAD q{GetBValue(c), GetGValue(c), GetRValue(c), 255};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->SetPixelColor(x, y, q);
  return image;
}

// One call of the tracker callback, copied by value. The control pointer is borrowed from the
// layout, so it may be compared after the control is gone but not followed.
struct Note {
  unsigned code;
  ui_res_info_s* ctrl;
  int hit;
  double zoom;
  RECT r;
};

// The context pointer is the fixture's `notes` vector, handed over in SetUp. The four edges are
// packed into one RECT so that a test can compare them in one go.
int RecordNote(void* ctx, unsigned code, ui_res_info_s* ctrl, int hit, double zoom, int l, int t, int r, int b) {
  static_cast<std::vector<Note>*>(ctx)->push_back(Note{code, ctrl, hit, zoom, RECT{l, t, r, b}});
  return 0;
}

// Builds the string from pointer and length, so the text needs no terminator. The context is the
// vector that the test passed to SetLogMsgCallback.
int RecordLog(void* ctx, const TCHAR* text, int length, const TCHAR*, int, int) {
  static_cast<std::vector<std::u16string>*>(ctx)->push_back(std::u16string(text, static_cast<size_t>(length)));
  return 0;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Both windows are destroyed in TearDown while the C++ objects still live. The members then go in
// reverse order, so `view` is destroyed before `host`.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    // The 320 x 240 window decides which zooms can scroll: the 200 x 100 picture fits at zoom 1,
    // while at zoom 2 it is 400 wide and leaves 80 pixels to scroll.
    ASSERT_TRUE(view.Create(nullptr, u"canvas", WS_VISIBLE, CRect(0, 0, 320, 240), &host, 1));
    view.OnInitialUpdate();
    view.SetTrackerNotiCallback(&notes, &RecordNote);
    // A white picture of 200 x 100 with one group of two controls over it.
    view.main_image = SolidImage(200, 100, RGB(255, 255, 255));
    // The order matters: a scene is looked up in its package, a group in its scene and a control
    // in its group, and each call returns null when the parent is not there yet.
    view.AddNewUICtrlPkg(1);
    view.AddNewUIScene(1, 1, u"Main", 0, 0, 200, 100);
    group = view.AddNewUIGroup(1, 1, 1, u"Page", 0, 0, 200, 100);
    // `ok` covers (20, 20) to (60, 40) and `cancel` (120, 50) to (170, 80). The probe points and
    // mouse positions in the tests are chosen from these two rectangles.
    ok = view.AddNewUICtrl(12, 1, 1, 1, 0, u"OK", u"Button", u"m_ok", 20, 20, 40, 20);
    cancel = view.AddNewUICtrl(12, 1, 1, 1, 0, u"Cancel", u"Button", u"m_cancel", 120, 50, 50, 30);
    // Hit tests search the current group only, so without this call GetUICtrlByPos would find
    // nothing.
    view.SetCurGroupObj(group);
    view.SetCurCtrls(group->ctrls);
    view.OnUpdate(nullptr, 0, nullptr);
    view.tracker.m_rect = CRect(0, 0, 0, 0);  // no selection yet
    Paint();
  }
  void TearDown() override {
    view.DestroyWindow();
    host.DestroyWindow();
  }
  QWidget* Widget() { return platform::ui::WidgetOf(view.m_hWnd); }
  QImage Paint() {
    ::InvalidateRect(view.m_hWnd, nullptr, FALSE);
    ::UpdateWindow(view.m_hWnd);
    // UpdateWindow has the invalidated window painted at once, so the grabbed image shows the
    // state the test has just set.
    return GrabImage(view.m_hWnd);
  }
  // Controls get their rect from a paint of the layout view.
  void Press(QPoint p) {
    QTest::mouseMove(Widget(), p);
    QTest::mousePress(Widget(), Qt::LeftButton, {}, p);
  }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    // A halfway point makes the drag arrive as more than one move: from (30, 30) to (50, 40) the
    // mouse passes (40, 35).
    QTest::mouseMove(Widget(), (from + to) / 2);
    QTest::mouseMove(Widget(), to);
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, to);
  }

  CWnd host;
  TestView view;
  std::vector<Note> notes;
  ui_res_group_info_s* group = nullptr;
  ui_res_info_s* ok = nullptr;
  ui_res_info_s* cancel = nullptr;
};

TEST_F(Canvas, UsesItsOwnWindowClass) {
  TCHAR name[64] = {};
  // GetClassName returns the number of characters copied and 0 on failure, so this stops the test
  // before an empty name is compared.
  ASSERT_GT(::GetClassName(view.m_hWnd, name, 64), 0);
  EXPECT_EQ(std::u16string(name), u"CXIMAGE_VIEW");
  // A true result tells the window system that the background needs no erasing; the call has to
  // cope with a null device context.
  EXPECT_TRUE(view.OnEraseBkgnd(nullptr));
}

TEST_F(Canvas, ZoomStepsInAndOut) {
  // Zooming in climbs a fixed ladder and stays at 16, which is why the last value is listed twice.
  // All these numbers are exact in binary, so EXPECT_EQ is enough.
  const double in[] = {1.5, 2, 4, 8, 16, 16};
  for (double want : in) {
    view.OnViewZoomin();
    EXPECT_EQ(view.GetZoomFactor(), want);
  }
  view.SetZoomFactor(1, FALSE);
  const double out[] = {0.75, 0.5, 0.25, 0.125, 0.0625, 0.0625};
  for (double want : out) {
    view.OnViewZoomout();
    EXPECT_EQ(view.GetZoomFactor(), want);
  }
  // Starting from 0.5 shows that zooming in uses the same steps below 1 as zooming out does: the
  // next one is 0.75, not 1.
  view.SetZoomFactor(0.5, FALSE);
  view.OnViewZoomin();
  EXPECT_EQ(view.GetZoomFactor(), 0.75);
}

// Whatever changes the zoom, the enlarged picture can be scrolled to its far corner.
TEST_F(Canvas, ZoomStepsAndTheWheelLetTheZoomedPictureScrollToItsFarCorner) {
  // The lambdas capture nothing and so convert to plain function pointers. Three steps go 1, 1.5,
  // 2, 4; two wheel notches add 0.3 each and give 1.6.
  struct Case {
    const char* what;
    void (*zoom)(TestView&);
    double want;
  } cases[] = {
      {"three zoom-in steps", [](TestView& v) { v.OnViewZoomin(), v.OnViewZoomin(), v.OnViewZoomin(); }, 4},
      {"two Ctrl+wheel notches", [](TestView& v) { v.OnMouseWheel(MK_CONTROL, -240, CPoint(5, 5)); }, 1.6},
      {"zoom out from 4", [](TestView& v) { v.SetZoomFactor(4, FALSE), v.OnViewZoomout(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one view, so each begins again at zoom 1 and at the origin.
    view.SetZoomFactor(1, FALSE);
    view.ScrollToPosition(POINT{0, 0});
    c.zoom(view);
    ASSERT_DOUBLE_EQ(view.GetZoomFactor(), c.want);
    // At zoom 4 the picture is 800 x 400, which leaves a far corner of (480, 160) in a 320 x 240
    // client area. At 1.6 it is 320 x 160 and fits, so the corner is (0, 0).
    const CSize total(static_cast<int>(200 * c.want), static_cast<int>(100 * c.want));
    EXPECT_EQ(view.GetTotalSize(), total);
    RECT client{};
    ::GetClientRect(view.m_hWnd, &client);
    const CPoint corner(std::max(0, total.cx - static_cast<int>(client.right)),
                        std::max(0, total.cy - static_cast<int>(client.bottom)));
    // The requested position lies beyond the scroll range on purpose; the view has to clamp it to
    // the far corner.
    view.ScrollToPosition(POINT{total.cx, total.cy});
    EXPECT_EQ(view.GetScrollPosition(), corner);
  }
}

TEST_F(Canvas, ZoomFactorSetsTrackerOptimisedRectAndScrollSizes) {
  view.SetTrackerPos(ok, u"OK", RECT{20, 20, 60, 40}, FALSE);
  const RECT opt{1, 2, 3, 5};
  view.SetOptimizedRect(&opt, FALSE);
  view.SetZoomFactor(2.5, FALSE);
  // The tracker is held in zoomed pixels: 20 * 2.5 = 50 and 60 * 2.5 = 150, with the heights
  // treated alike.
  EXPECT_TRUE(SameRect(view.tracker.m_rect, RECT{50, 50, 150, 100}));
  // The plain picture sets the scroll sizes (the composed background is empty).
  EXPECT_EQ(view.GetTotalSize(), CSize(500, 250));
  // After a scale of 6 the factor reads 1.0, while a scale of 2 is taken as it is. The tracker
  // then follows the new factor and not the earlier 2.5: 20 * 2 = 40 and 60 * 2 = 120.
  view.SetScale(6, FALSE);
  EXPECT_EQ(view.GetScaleFactor(), 1.0);
  view.SetScale(2, FALSE);
  EXPECT_EQ(view.GetScaleFactor(), 2.0);
  EXPECT_TRUE(SameRect(view.tracker.m_rect, RECT{40, 40, 120, 80}));
}

TEST_F(Canvas, ClientPointsConvertWithScrollAndZoom) {
  view.SetZoomFactor(2, FALSE);
  // At zoom 2 the picture is 400 wide. If it were not wider than the window, the scroll to 20
  // would be clamped and the sums below would not hold.
  ASSERT_GT(view.GetTotalSize().cx, 320);
  view.ScrollToPosition(POINT{20, 0});
  ASSERT_EQ(view.GetScrollPosition(), CPoint(20, 0));
  long x = 100, y = 50;
  // The scroll offset is added before the zoom is divided out: (100 + 20) / 2 = 60 and (50 + 0) /
  // 2 = 25. Dividing first would give 70 for x.
  view.GetImageXY(nullptr, &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 25);
  // Hit tests with conversion go through the same table.
  EXPECT_EQ(view.GetUICtrlByPos(40, 50, TRUE), ok);  // (30, 25) in the picture
}

TEST_F(Canvas, TrackerRectInImageCoordinates) {
  // At zoom 2 each edge is halved. At 0.05 the rect comes back unscaled, so 10 stays 10 and does
  // not become 200. A rect without width gives all zeros, not (5, 10, 5, 20).
  struct Case {
    double zoom;
    RECT tracker, want;
  } cases[] = {
      {2, {10, 20, 30, 40}, {5, 10, 15, 20}},
      {0.05, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {1, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {2, {10, 20, 10, 40}, {0, 0, 0, 0}},  // no width
  };
  for (const Case& c : cases) {
    view.SetZoomFactor(c.zoom, FALSE);
    // Assigned after the zoom, because a zoom change can recompute the tracker's rect.
    view.tracker.m_rect = c.tracker;
    EXPECT_TRUE(SameRect(view.GetTrackerRect(), c.want)) << c.zoom;
  }
}

TEST_F(Canvas, CtrlWheelZoomsInTenPercentSteps) {
  UINT lines = 0;
  ASSERT_TRUE(::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  // The expected zooms depend on this setting: a notch counts three lines of ten percent each, so
  // one notch is 0.3. With another setting the test stops here and does not report wrong zooms.
  ASSERT_EQ(lines, 3u);
  // A negative delta zooms in, from 1.0 to 1.3, and the positive one below undoes it.
  EXPECT_TRUE(view.OnMouseWheel(MK_CONTROL, -120, CPoint(10, 10)));
  EXPECT_DOUBLE_EQ(view.GetZoomFactor(), 1.3);
  ASSERT_EQ(notes.size(), 1u);
  // A zoom is reported with code 2 and no control, whereas a click on a control is reported with
  // code 1.
  EXPECT_EQ(notes[0].code, 2u);
  EXPECT_EQ(notes[0].ctrl, nullptr);
  EXPECT_DOUBLE_EQ(notes[0].zoom, 1.3);
  EXPECT_TRUE(view.OnMouseWheel(MK_CONTROL, 120, CPoint(10, 10)));
  EXPECT_DOUBLE_EQ(view.GetZoomFactor(), 1.0);
  view.SetZoomFactor(5, FALSE);
  // The second notch has left its own note, so the list is emptied before checking that a refused
  // zoom reports nothing.
  notes.clear();
  EXPECT_TRUE(view.OnMouseWheel(MK_CONTROL, -120, CPoint(10, 10)));  // at 500 percent: no change
  EXPECT_EQ(view.GetZoomFactor(), 5.0);
  EXPECT_TRUE(notes.empty());
}

TEST_F(Canvas, LayoutViewPaintsFillsAndFollowsTheZoom) {
  ok->bg_type = 1;
  ok->bg_color = RGB(255, 0, 0);
  QImage shot = Paint();
  // (30, 30) lies inside `ok`, and (100, 80) lies outside both controls, so it shows the white
  // picture.
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, 100, 80), RGB(255, 255, 255));  // the picture
  // The paint fills in the control's rect in picture units: 20 + 40 = 60.
  EXPECT_EQ(ok->rect.right, 60);
  view.SetZoomFactor(2, FALSE);
  shot = Paint();
  // At zoom 2 `ok` covers (40, 40) to (120, 80). Both red points lie outside its unzoomed rect, so
  // they prove that the fill has grown, and (125, 125) lies just past it.
  EXPECT_EQ(ColourAt(shot, 60, 60), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, 110, 70), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, 125, 125), RGB(255, 255, 255));
  // Scrolled, the zoomed picture moves under the window.
  view.ScrollToPosition(POINT{50, 0});
  ASSERT_EQ(view.GetScrollPosition(), CPoint(50, 0));
  shot = Paint();
  EXPECT_EQ(ColourAt(shot, 60, 70), RGB(255, 0, 0));    // (110, 70) of the zoomed picture
  EXPECT_EQ(ColourAt(shot, 75, 85), RGB(255, 255, 255));  // (125, 85)
  EXPECT_EQ(ColourAt(shot, 300, 150), RGB(255, 255, 255));  // (350, 150): still the picture
  view.ScrollToPosition(POINT{0, 0});
  // No fill colour (0xFFFFFFFF) means no fill.
  ok->bg_color = 0xFFFFFFFFu;
  view.SetZoomFactor(1, FALSE);
  shot = Paint();
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(255, 255, 255));
}

TEST_F(Canvas, ControlsOutsideTheLayoutAreNotDrawn) {
  ok->bg_type = 1;
  ok->bg_color = RGB(0, 0, 255);
  // Two switches are tested in turn, the control's own `in_layout` and the view's ShowCtrlsLayout.
  // Either one being off is enough to hide the fill.
  ok->in_layout = 0;
  QImage shot = Paint();
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(255, 255, 255));
  view.ShowCtrlsLayout(0, FALSE);
  // Switched on again so that only the view's setting can keep the control hidden in the second
  // paint.
  ok->in_layout = 1;
  shot = Paint();
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(255, 255, 255));
}

TEST_F(Canvas, LabelFieldsDrawTheirCells) {
  // Cells are placed from the control's position: (10, 10) of a label at
  // (0, 45) is (10, 55) on the picture, away from the other controls.
  ui_res_info_s* label = view.AddNewUICtrl(13, 1, 1, 1, 0, u"", u"", u"", 0, 45, 110, 50);
  struct Case {
    const char16_t* params;
    POINT probe;
    COLORREF want;
  } cases[] = {
      // key, x, y, size, text, align, -, fill, text colour, font, border, sides
      {u"title=10,10,40x20,,BG,,00FF00", {30, 65}, RGB(0, 255, 0)},
      {u"bg=10,10,40x20,,T,,00FF00;value=60,10,20x20,,BG,,0000FF", {70, 65}, RGB(0, 0, 255)},
      {u"title=10,10,40x20,,,,00FF00", {30, 65}, RGB(255, 255, 255)},        // fill without "BG"
      {u"title=10,10,40x20", {30, 65}, RGB(255, 255, 255)},                   // four values, nothing else
      {u"other=10,10,40x20,,BG,,00FF00", {30, 65}, RGB(255, 255, 255)},       // a key outside the list
      {u"title=10,10,40x20,,BG,,00FF00;x", {30, 65}, RGB(0, 255, 0)},
      {u"title=10,10", {30, 65}, RGB(255, 255, 255)},                         // fewer than four values
      {u"title=10,10,40x20,,,,,,,B0B0B0,LTRB", {10, 62}, RGB(176, 176, 176)},  // the left border line
      {u"title=10,10,40x20,,,,,,,B0B0B0", {10, 62}, RGB(255, 255, 255)},      // no sides: no lines
  };
  for (const Case& c : cases) {
    // The record's strings live on the C heap, so the text of the previous case is released with
    // free and the new one comes from calloc. The extra zeroed element is the terminator.
    std::free(label->params);
    const std::u16string p = c.params;
    label->params = static_cast<TCHAR*>(std::calloc(p.size() + 1, sizeof(TCHAR)));
    std::copy(p.begin(), p.end(), label->params);
    QImage shot = Paint();
    EXPECT_EQ(ColourAt(shot, c.probe.x, c.probe.y), c.want) << std::string(p.begin(), p.end());
  }
}

TEST_F(Canvas, LabelFieldRowsRepeatByTheIndicatorHeight) {
  ui_res_info_s* label = view.AddNewUICtrl(78, 1, 1, 1, 0, u"rows", u"", u"", 0, 0, 100, 90);
  // A control 90 high with an indicator height of 30 has three rows, starting at 0, 30 and 60.
  // Each cell is 10 high, so the probes at 5, 35 and 65 hit a cell, while y = 20 falls into the
  // gap after the first.
  label->indicator_size = SIZE{0, 30};
  const std::u16string p = u"no=0,0,20x10,,BG,,FF00FF";
  label->params = static_cast<TCHAR*>(std::calloc(p.size() + 1, sizeof(TCHAR)));
  std::copy(p.begin(), p.end(), label->params);
  QImage shot = Paint();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(ColourAt(shot, 5, 5 + 30 * row), RGB(255, 0, 255)) << row;
  EXPECT_EQ(ColourAt(shot, 5, 20), RGB(255, 255, 255));
}

TEST_F(Canvas, TextColourFollowsTheStateLetter) {
  // calloc zeroes all four elements, so the two letters set below are already terminated.
  ok->caption = static_cast<TCHAR*>(std::calloc(4, sizeof(TCHAR)));
  ok->caption[0] = u'W';
  ok->caption[1] = u'W';
  ok->font_size[0] = 24;
  // Enlarged to give the big letters room; the control now ends at (100, 60), still clear of
  // `cancel`.
  ok->size = SIZE{80, 40};
  ok->text_color = RGB(255, 0, 0);
  ok->text_color_check_push = RGB(0, 0, 255);
  // Counts exact matches one pixel inside the control's edges. Smoothed glyph edges have mixed
  // colours and do not count, so the tests ask for more than 10 pixels and not for a precise
  // number.
  auto count = [&](const QImage& shot, COLORREF c) {
    int n = 0;
    for (int y = 21; y < 59; ++y)
      for (int x = 21; x < 99; ++x) n += ColourAt(shot, x, y) == c;
    return n;
  };
  QImage shot = Paint();
  EXPECT_GT(count(shot, RGB(255, 0, 0)), 10);
  // With this letter the text takes `text_color_check_push`, and no pixel of the plain text colour
  // may remain.
  view.state_letter = u'q';
  shot = Paint();
  EXPECT_EQ(count(shot, RGB(255, 0, 0)), 0);
  EXPECT_GT(count(shot, RGB(0, 0, 255)), 10);
}

TEST_F(Canvas, MismatchedControlImagesAreLoggedOncePerPaint) {
  std::vector<std::u16string> lines;
  ok->image = SolidImage(40, 30, RGB(0, 128, 0));  // 10 pixels taller than the control
  // The '*' stands for the state letter: with 'p' set below, the log line names ok_p.png.
  const std::u16string path = u"ui\\ok_*.png";
  ok->image_path = static_cast<TCHAR*>(std::calloc(path.size() + 1, sizeof(TCHAR)));
  std::copy(path.begin(), path.end(), ok->image_path);
  Paint();  // no callback: nothing
  view.SetLogMsgCallback(&lines, &RecordLog);
  view.state_letter = u'p';
  Paint();
  ASSERT_EQ(lines.size(), 1u);
  const std::u16string& line = lines[0];
  EXPECT_NE(line.find(u" > WARNING : ui\\ok_p.png (image size:40x30) -> (design size:40x20) not matched.\r\n"),
            std::u16string::npos);
  EXPECT_EQ(line[2], u':');
  // The image is stretched to the control's size.
  QImage shot = Paint();
  // The image is squeezed from 30 rows to 20. Drawn unscaled it would reach y = 50 and colour the
  // point (30, 45), which has to stay white.
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(0, 128, 0));
  EXPECT_EQ(ColourAt(shot, 30, 45), RGB(255, 255, 255));
  // The second paint has logged the mismatch again, so the warning comes once per paint and not
  // once per control.
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Canvas, SimulateViewShowsPressedImagesAndMarks) {
  ok->image = SolidImage(40, 20, RGB(0, 0, 200));
  ok->image_pressed = SolidImage(40, 20, RGB(200, 0, 0));
  view.SetSimulateMode(1);
  view.show_tracker = 0;
  QImage shot = Paint();
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(0, 0, 200));
  // Set directly, without a mouse press, so that only the choice between the normal and the
  // pressed image is tested.
  view.pressed_ctrl = ok;
  shot = Paint();
  EXPECT_EQ(ColourAt(shot, 30, 30), RGB(200, 0, 0));
  // The offset shifts the drawn control by 100 pixels, so the point that was probed at x = 30 is
  // now at 130.
  view.SetCenterOffset(100, 0, FALSE, 1);
  shot = Paint();
  EXPECT_EQ(ColourAt(shot, 130, 30), RGB(200, 0, 0));
  view.show_image_border = 0;
  view.SetCenterPos(10, 90, FALSE, 2);
  shot = Paint();
  int red = 0;
  // Only pure red counts, so the pressed image with its RGB(200, 0, 0) cannot be taken for the
  // line. A dash-dot line has gaps, hence a minimum of 60 out of 200 pixels.
  for (int x = 0; x < 200; ++x) red += ColourAt(shot, x, 90) == RGB(255, 0, 0);
  EXPECT_GT(red, 60);  // a dash-dot line across the picture
}

TEST_F(Canvas, ClickSelectsTheControlUnderTheMouse) {
  Paint();
  Press(QPoint(30, 30));
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(view.GetCurCtrl(), ok);
  EXPECT_EQ(std::u16string(view.GetTrackerLabel()), u"OK");
  // Press and release together give exactly one note. A hit of 1 goes with a control under the
  // mouse; a click on the bare picture reports -1.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 1u);
  EXPECT_EQ(notes[0].ctrl, ok);
  EXPECT_EQ(notes[0].hit, 1);
  EXPECT_TRUE(SameRect(notes[0].r, RECT{20, 20, 60, 40}));
  EXPECT_TRUE(SameRect(view.GetSelectionRect(), RECT{20, 20, 60, 40}));
}

TEST_F(Canvas, EditingDragMovesTheTrackerAndLeavesThePixels) {
  view.SetUICtrlEditing(1);
  Paint();
  std::vector<RGBQUAD> before;
  // Samples every seventh pixel of one row of the picture itself, not of the window, so drawing on
  // the screen does not count as a change.
  for (int x = 0; x < 200; x += 7) before.push_back(view.main_image->GetPixelColor(x, 60));
  Drag(QPoint(30, 30), QPoint(50, 40));
  EXPECT_EQ(view.GetCurCtrl(), ok);
  // The drag covers (20, 10), so the rect (20, 20, 60, 40) moves to (40, 30, 80, 50) and keeps its
  // size.
  EXPECT_TRUE(SameRect(view.tracker.m_rect, RECT{40, 30, 80, 50}));
  EXPECT_TRUE(SameRect(view.GetSelectionRect(), RECT{40, 30, 80, 50}));
  ASSERT_FALSE(notes.empty());
  EXPECT_TRUE(SameRect(notes.back().r, RECT{40, 30, 80, 50}));
  // A drag over the bare picture draws a rubber band and paints nothing.
  Drag(QPoint(10, 60), QPoint(190, 95));
  // No control lies under the starting point, so the tracker spans the two ends of the drag.
  EXPECT_TRUE(SameRect(view.tracker.m_rect, RECT{10, 60, 190, 95}));
  size_t i = 0;
  for (int x = 0; x < 200; x += 7, ++i) {
    const RGBQUAD now = view.main_image->GetPixelColor(x, 60);
    EXPECT_EQ(now.rgbRed, before[i].rgbRed);
    EXPECT_EQ(now.rgbGreen, before[i].rgbGreen);
    EXPECT_EQ(now.rgbBlue, before[i].rgbBlue);
  }
}

TEST_F(Canvas, EditingClickWithoutDragPutsTheTrackerOnTheCurrentControl) {
  view.SetUICtrlEditing(1);
  view.SetTrackerPos(cancel, u"Cancel", RECT{120, 50, 170, 80}, FALSE);
  // Empties the tracker but leaves `cancel` as the current control, so the click has something to
  // restore.
  view.tracker.m_rect = RECT{0, 0, 0, 0};
  Paint();
  // (100, 10) lies right of `ok` and above `cancel`, so the click hits no control.
  Press(QPoint(100, 10));
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_TRUE(SameRect(view.tracker.m_rect, RECT{120, 50, 170, 80}));
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().hit, -1);
}

TEST_F(Canvas, MoveTrackerMovesOrResizesTheRect) {
  Paint();  // rects from the layout
  EXPECT_EQ(view.MoveTracker(3, 0), 0);  // nothing selected
  view.SetTrackerPos(ok, u"OK", ok->rect, FALSE);
  ui_res_info_s* out = nullptr;
  // This call pulls the right edge alone, from 60 to 63, and hands the moved control back through
  // `out`.
  EXPECT_EQ(view.MoveTracker(3, 0, TRUE, FALSE, &out, TRUE), 1);
  EXPECT_EQ(out, ok);
  EXPECT_TRUE(SameRect(ok->rect, RECT{20, 20, 63, 40}));
  // Only `rect` changes; the stored position and size keep their design values.
  EXPECT_EQ(ok->pos.x, 20);
  EXPECT_EQ(ok->size.cx, 40);
  // The earlier call that returned 0 sent no note, so the successful one is the first.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].hit, 1);
  EXPECT_EQ(notes[0].zoom, 1.0);
  EXPECT_EQ(view.MoveTracker(0, 0), 0);
  EXPECT_EQ(view.MoveTracker(-2, -1, TRUE, TRUE, nullptr, FALSE), 1);  // left and top edges
  EXPECT_TRUE(SameRect(ok->rect, RECT{18, 19, 63, 40}));
  // Without the extra arguments the whole rect shifts: (18, 19, 63, 40) becomes (19, 20, 64, 41).
  EXPECT_EQ(view.MoveTracker(1, 1), 1);
  EXPECT_TRUE(SameRect(ok->rect, RECT{19, 20, 64, 41}));
  EXPECT_TRUE(SameRect(view.GetSelectionRect(), RECT{19, 20, 64, 41}));
}

// At a zoom the image selection of a moved control is the control's rect
// in image coordinates, as the tracker (its rect times the zoom) shows it.
TEST_F(Canvas, MoveTrackerSelectsTheControlsPixelsAtAZoom) {
  Paint();
  view.SetZoomFactor(2.0);
  view.SetTrackerPos(ok, u"OK", ok->rect, FALSE);
  // The step counts in image pixels, not in screen pixels: the rect moves by 1 and the tracker, at
  // twice the size, by 2.
  ASSERT_EQ(view.MoveTracker(1, 1), 1);
  EXPECT_TRUE(SameRect(ok->rect, RECT{21, 21, 61, 41}));
  EXPECT_EQ(view.tracker.m_rect, CRect(42, 42, 122, 82));
  RECT box{};
  ASSERT_TRUE(view.main_image->SelectionGetBox(box));
  // The library counts rows from the bottom (rows 21 and 41 are 78 and 58).
  EXPECT_TRUE(SameRect(box, RECT{21, 100 - 41 - 1, 61, 100 - 21 - 1})) << box.left << "," << box.top << "," << box.right
                                                                 << "," << box.bottom;
}

TEST_F(Canvas, ArrowKeys) {
  Paint();
  view.SetTrackerPos(ok, u"OK", ok->rect, FALSE);
  // A key that is not an arrow is answered with 0 and leaves the rect alone.
  EXPECT_EQ(view.DoArrowKeyDown(VK_HOME), 0);
  EXPECT_TRUE(SameRect(ok->rect, RECT{20, 20, 60, 40}));
  EXPECT_EQ(view.DoArrowKeyDown(VK_RIGHT), 1);
  EXPECT_EQ(view.DoArrowKeyDown(VK_DOWN), 1);
  EXPECT_TRUE(SameRect(ok->rect, RECT{21, 21, 61, 41}));
  // The view's own keys move the tracker in editing mode only.
  view.SetFocus();
  // Taken after the two moves above. DoArrowKeyDown worked without editing mode, but the key event
  // that follows must not move anything until editing is switched on.
  const CRect start = view.tracker.m_rect;
  QTest::keyClick(Widget(), Qt::Key_Left);
  EXPECT_EQ(view.tracker.m_rect, start);
  view.SetUICtrlEditing(1);
  QTest::keyClick(Widget(), Qt::Key_Left);
  QTest::keyClick(Widget(), Qt::Key_Up);
  QTest::keyClick(Widget(), Qt::Key_Up);
  // One Left and two Up shift both pairs of edges by (-1, -2), so the size stays the same.
  EXPECT_EQ(view.tracker.m_rect, CRect(start.left - 1, start.top - 2, start.right - 1, start.bottom - 2));
}

TEST_F(Canvas, SimulatePressReleasesWhenTheMouseLeaves) {
  Paint();
  view.SetSimulateMode(1);
  // Kept from before the press, to check at the end that the control's flags are back where they
  // were.
  const UINT flags = ok->ui_flags;
  Press(QPoint(30, 30));
  EXPECT_EQ(view.pressed_ctrl, ok);
  QTest::mouseMove(Widget(), QPoint(35, 32));
  EXPECT_EQ(view.pressed_ctrl, ok);
  QTest::mouseMove(Widget(), QPoint(100, 90));
  // The pointer is dropped by the move off the control, before the button is released.
  EXPECT_EQ(view.pressed_ctrl, nullptr);
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(100, 90));
  EXPECT_EQ(ok->ui_flags, flags);
}

// The simulate view shows the controls at the zoom and scrolled: a press
// finds the control under it in image coordinates.
TEST_F(Canvas, SimulatePressFindsTheControlAtTheZoomAndScroll) {
  Paint();
  view.SetSimulateMode(1);
  view.SetZoomFactor(2.0);  // ok covers (40, 40) - (120, 80) on screen, cancel (240, 100) - (340, 160)
  // Half of (100, 70) is (50, 35), inside `ok`. Taken without the zoom, the point would lie in
  // neither control.
  Press(QPoint(100, 70));
  EXPECT_EQ(view.pressed_ctrl, ok);
  QTest::mouseMove(Widget(), QPoint(110, 75));  // still over ok
  EXPECT_EQ(view.pressed_ctrl, ok);
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(110, 75));
  Press(QPoint(30, 30));  // (15, 15) in the image: no control there
  EXPECT_EQ(view.pressed_ctrl, nullptr);
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(30, 30));
  view.ScrollToPosition(POINT{80, 0});  // as far as the 320 pixels wide window goes
  ASSERT_EQ(view.GetScrollPosition().x, 80);
  Press(QPoint(200, 120));  // (280, 120) of the zoomed image, (140, 60) of the image: cancel
  EXPECT_EQ(view.pressed_ctrl, cancel);
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(200, 120));
}

TEST_F(Canvas, RemovedControlsLeaveNoPointers) {
  Paint();
  view.SetTrackerPos(ok, u"OK", ok->rect, FALSE);
  // Together with the current control set by SetTrackerPos, three pointers now refer to `ok`, and
  // the removal has to clear them all before the record is freed.
  view.hover_ctrl = ok;
  view.pressed_ctrl = ok;
  view.RemoveUICtrlById(1, 1, 1, ok->ctrl_num);
  EXPECT_EQ(view.GetCurCtrl(), nullptr);
  EXPECT_EQ(view.hover_ctrl, nullptr);
  EXPECT_EQ(view.pressed_ctrl, nullptr);
  QTest::mouseMove(Widget(), QPoint(30, 30));  // the mouse handling runs on what is left
  Paint();
  EXPECT_EQ(view.MoveTracker(1, 0), 0);
}

TEST_F(Canvas, BackgroundRecordIsFreedOnceNoLongerShown) {
  ui_res_info_s* bg = view.EnsureBgUICtrl();
  // The record owns this image and the view merely shows it, which is why the record has to
  // outlive the clearing below.
  bg->image = SolidImage(200, 100, RGB(0, 90, 0));
  view.SetBgImage(bg->image);
  view.ClearUICtrlsAll();
  EXPECT_EQ(view.GetBgUICtrl(), nullptr);
  EXPECT_EQ(view.retired_bg_ctrl, bg);  // its image is still the one on show
  EXPECT_EQ(view.bg_image, bg->image);
  // Brings the background in front, so that the probe reads its green and not the white picture.
  view.SetBgToTop(1, FALSE);
  QImage shot = Paint();
  EXPECT_EQ(ColourAt(shot, 100, 50), RGB(0, 90, 0));
  // With its image no longer on show, nothing needs the retired record and it is freed.
  view.SetBgImage(nullptr);
  EXPECT_EQ(view.retired_bg_ctrl, nullptr);
  // A record whose image is not shown goes at once.
  ui_res_info_s* other = view.EnsureBgUICtrl();
  other->image = SolidImage(4, 4, RGB(1, 2, 3));
  view.ClearUICtrlsAll();
  EXPECT_EQ(view.retired_bg_ctrl, nullptr);
  EXPECT_EQ(view.GetBgUICtrl(), nullptr);
}

}  // namespace
