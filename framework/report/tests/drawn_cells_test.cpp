// Cells that paint themselves (progress bar, line chart, scaled picture) and
// push buttons inside cells: the numbers as tables, the painting on a memory
// DC and in a real list (offscreen Qt), the owner's view of a button click,
// and a reference screenshot of both together.
//
// The screenshot is drawn with the Nanum fonts at a fixed size and compared
// pixel for pixel with tests/reference/drawn_cells.png. On a mismatch the grab
// goes to drawn_cells.actual.png in the test's build folder. After an intended
// change of the drawing make a new reference with
//   KORVATH_UPDATE_REFERENCE=1 QT_QPA_PLATFORM=offscreen ./build/framework/report/report_tests
//     --gtest_filter='DrawnCellsList.*Reference*'      (one command line)
// and look at the new PNG before committing it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTest>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "my_report_drawn.h"
#include "report_cell_buttons.h"
#include "report_setup.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "reference_image.h"
#include "window_shot.h"

namespace {

// COLORREF keeps red in the low byte, so 0xFFC0C0 is a light blue, 0x0000FF below is pure red and
// 0xFF0000 pure blue. The light blue is also the default colour that both the progress cell and
// the chart cell report when they are created by name.
constexpr COLORREF kBar = 0xFFC0C0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRising = 0x0000FF;
constexpr COLORREF kFalling = 0xFF0000;

// A memory DC on a white bitmap, for one cell's drawing.
class Canvas {
 public:
  // The bitmap is created first because it is the first member. The DC starts on a null reference
  // DC, and the object it held before is kept so that the destructor can put it back.
  Canvas(int w, int h) : bitmap_(platform::ui::CreateBitmap32(w, h, kWhite, 255)) {
    dc_.CreateCompatibleDC(nullptr);
    old_ = dc_.SelectObject(static_cast<HGDIOBJ>(bitmap_));
  }
  // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
  // object goes back in before the DC and the bitmap are released.
  ~Canvas() {
    dc_.SelectObject(old_);
    dc_.DeleteDC();
    DeleteObject(bitmap_);
  }
  CDC* dc() { return &dc_; }
  COLORREF At(int x, int y) { return dc_.GetPixel(x, y); }
  // Pixels of `c` in row y from x0 to x1 (exclusive).
  int CountInRow(int y, int x0, int x1, COLORREF c) {
    int n = 0;
    // Each match adds 1, as a true comparison converts to the integer 1.
    for (int x = x0; x < x1; ++x) n += At(x, y) == c;
    return n;
  }

 private:
  HBITMAP bitmap_;
  CDC dc_;
  HGDIOBJ old_ = nullptr;
};

// Sets just the two fields these tests depend on, the DC and the cell rectangle. Right and bottom
// are exclusive: RECT{10, 5, 50, 35} stands for 40 x 30 pixels.
XTP_REPORTRECORDITEM_DRAWARGS ArgsFor(CDC* dc, RECT cell) {
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pDC = dc;
  args.rcItem = cell;
  return args;
}

// ---- numbers ------------------------------------------------------------------------------
TEST(DrawnCells, ProgressPositionsAreHeldToTheRange) {
  // One change of position with what must come out of it: the change itself returns the position
  // from before, and position and percent are read afterwards. The lambdas capture nothing, which
  // is what lets them convert to the plain function pointer in `change`.
  struct Step {
    const char* what;
    int minimum, maximum, start;
    int (*change)(CMyReportRecordItemProgress&);
    int previous, position, percent;
  };
  // The percent is (position - minimum) * 100 / (maximum - minimum), cut to a whole number: 70 in
  // 20..120 gives 50, and 2 in 0..3 gives 66, not 67. The last two rows need arithmetic wider than
  // int: INT_MAX - INT_MIN does not fit in an int, and neither does 90 + INT_MAX.
  const std::vector<Step> steps = {
      {"set 50", 0, 100, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(50); }, 0, 50, 50},
      {"set 150", 0, 100, 30, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(150); }, 30, 100, 100},
      {"set -5", 0, 100, 30, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(-5); }, 30, 0, 0},
      {"offset 25", 0, 100, 30, [](CMyReportRecordItemProgress& p) { return p.OffsetProgressPos(25); }, 30, 55, 55},
      {"offset past the top", 0, 100, 90, [](CMyReportRecordItemProgress& p) { return p.OffsetProgressPos(25); }, 90,
       100, 100},
      {"step of 3", 0, 100, 10, [](CMyReportRecordItemProgress& p) { return p.StepProgressPos(); }, 10, 13, 13},
      {"range 20..120 at 70", 20, 120, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(70); }, 0, 70,
       50},
      {"range 20..120 below", 20, 120, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(3); }, 0, 20,
       0},
      {"percent in whole numbers", 0, 3, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(2); }, 0, 2,
       66},
      {"equal ends give 0 percent", 5, 5, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(9); }, 0, 5,
       0},
      {"the whole int range", INT_MIN, INT_MAX, 0, [](CMyReportRecordItemProgress& p) { return p.SetProgressPos(0); },
       0, 0, 50},
      {"an offset beyond the int range", 0, 100, 90,
       [](CMyReportRecordItemProgress& p) { return p.OffsetProgressPos(INT_MAX); }, 90, 100, 100},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    CMyReportRecordItemProgress cell(u"", kBar, 1, 0, 100, 3, s.start);
    // Setting the range leaves the position alone. With 20..120 the cell still stands at 0, and
    // the next change returns that 0 as the previous position although it lies below the minimum.
    cell.SetProgressRange(s.minimum, s.maximum);
    EXPECT_EQ(s.change(cell), s.previous);
    EXPECT_EQ(cell.GetProgressPos(), s.position);
    EXPECT_EQ(cell.GetProgressPosPercent(), s.percent);
  }
}

TEST(DrawnCells, ChartPositionsAreHeldAndCut) {
  // C++ has no arrays of length zero, so one unused element gives a valid pointer to go with the
  // count of 0.
  const double none[1] = {0};
  CMyReportRecordItemChart chart(none, 0, -2.5, 7.5);
  int lo = 0, hi = 0;
  // The ends are cut towards zero when read as integers: -2.5 becomes -2 (not -3) and 7.5 becomes
  // 7.
  chart.GetChartRange(lo, hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 7);
  struct Row {
    int set, previous, position, percent;
  };
  // Each row starts from the position the row before left.
  const std::vector<Row> rows = {{5, 0, 5, 75}, {20, 5, 7, 95}, {-20, 7, -2, 5}, {0, -2, 0, 25}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.set);
    EXPECT_EQ(chart.SetChartPos(r.set), r.previous);
    EXPECT_EQ(chart.GetChartPos(), r.position);
    EXPECT_EQ(chart.GetChartPosPercent(), r.percent);
  }
  // Offset and step also return the position from before: 0 moves by 4 to 4, then the default step
  // of 3 takes it to 7, just at the upper end.
  EXPECT_EQ(chart.OffsetChartPos(4), 0);
  EXPECT_EQ(chart.StepChartPos(), 4);
  EXPECT_EQ(chart.GetChartPos(), 7);
  // Narrowing the range to 3..3 does not move the position. The percent is 0 instead of a division
  // by zero, and the next SetChartPos still returns the old 7 before it settles on 3.
  chart.SetChartRange(3, 3);
  EXPECT_EQ(chart.GetChartPosPercent(), 0);
  EXPECT_EQ(chart.SetChartPos(10), 7);
  EXPECT_EQ(chart.GetChartPos(), 3);
}

TEST(DrawnCells, CreatedByNameWithTheirDefaults) {
  // Creates an object from its class name alone, so the classes must be registered under exactly
  // these names. The unique_ptr owns the result; the dynamic_cast pointers below just look into it
  // and must not be deleted.
  auto make = [](const char* name) { return std::unique_ptr<CObject>(CRuntimeClass::CreateObject(name)); };
  auto progressObject = make("CMyReportRecordItemProgress");
  auto* progress = dynamic_cast<CMyReportRecordItemProgress*>(progressObject.get());
  ASSERT_NE(progress, nullptr);
  // The start values differ from the expected 0 and 100, so a getter that wrote nothing would be
  // noticed.
  int lo = -1, hi = -1;
  progress->GetProgressRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(progress->GetProgressColor(), kBar);
  EXPECT_EQ(progress->GetProgressWidth(), 1);
  EXPECT_EQ(progress->GetProgressStep(), 3);
  EXPECT_EQ(progress->GetProgressPos(), 0);
  EXPECT_EQ(progress->GetValue(), u"");

  auto chartObject = make("CMyReportRecordItemChart");
  auto* chart = dynamic_cast<CMyReportRecordItemChart*>(chartObject.get());
  ASSERT_NE(chart, nullptr);
  chart->GetChartRange(lo, hi);
  EXPECT_EQ(lo, -30);
  EXPECT_EQ(hi, 30);
  EXPECT_EQ(chart->GetChartColor(), kBar);
  EXPECT_EQ(chart->GetChartWidth(), 1);
  EXPECT_EQ(chart->GetChartStep(), 3);
  EXPECT_EQ(chart->GetChartPos(), 0);

  auto pictureObject = make("CMyReportRecordItemPicture");
  auto* picture = dynamic_cast<CMyReportRecordItemPicture*>(pictureObject.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBitmap(), nullptr);

  // The schema number and the text cell as a base are part of the runtime class, and are checked
  // for the three types alike.
  for (const CRuntimeClass* cls : {progress->GetRuntimeClass(), chart->GetRuntimeClass(), picture->GetRuntimeClass()}) {
    EXPECT_EQ(cls->m_wSchema, MY_REPORT_ITEM_SCHEMA);
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CXTPReportRecordItemText)));
  }
  // The ten-argument chart keeps what it is given.
  CMyReportRecordItemChart full(nullptr, 0, 0, 10, 0x123456, 4, 7, 8, 2, 6);
  EXPECT_EQ(full.GetChartColor(), 0x123456u);
  EXPECT_EQ(full.GetChartWidth(), 4);
  EXPECT_EQ(full.GetChartStep(), 2);
  EXPECT_EQ(full.GetChartPos(), 6);
}

// ---- painting on a DC -----------------------------------------------------------------------
TEST(DrawnCells, ProgressBarLengthsAndHeights) {
  // barHeight is what the cell is asked for, drawnHeight what may appear. They differ where the
  // cell is too low (50 asked, 12 drawn) and where the bar has no length, which also leaves no
  // height.
  struct Row {
    const char* what;
    int minimum, maximum, position, barHeight;
    int cellWidth, cellHeight;
    int drawnWidth, drawnHeight;
  };
  // The length is cellWidth * (position - minimum) / (maximum - minimum): 80 * 25 / 100 = 20 for
  // the thick bar. A position outside the range counts as the nearer end, so 50 in 0..10 fills the
  // 80 pixels and 50 in 60..100 draws nothing.
  const std::vector<Row> rows = {
      {"half of the default range", 0, 100, 50, 1, 200, 20, 100, 1},
      {"range 20..120 at 70", 20, 120, 70, 1, 200, 20, 100, 1},
      {"at the minimum", 20, 120, 20, 1, 200, 20, 0, 0},
      {"at the maximum", 20, 120, 120, 1, 200, 20, 200, 1},
      {"thick bar", 0, 100, 25, 6, 80, 20, 20, 6},
      {"bar taller than the cell", 0, 100, 100, 50, 80, 12, 80, 12},
      {"equal ends draw nothing", 7, 7, 7, 3, 80, 20, 0, 0},
      {"a position left above a narrowed range", 0, 10, 50, 2, 80, 20, 80, 2},
      {"a position left below a raised range", 60, 100, 50, 2, 80, 20, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Leaves a margin of 10 pixels on each side of the cell, so that a bar running over an edge is
    // counted instead of being clipped away by the bitmap.
    Canvas canvas(r.cellWidth + 20, r.cellHeight + 20);
    // The constructor must keep the position as given, even above its own range of 0..100. The row
    // "at the maximum" starts at 120 and is drawn full; held to 100 it would give 200 * 80 / 100 =
    // 160 pixels.
    CMyReportRecordItemProgress cell(u"", kBar, r.barHeight, 0, 100, 3, r.position);
    cell.SetProgressRange(r.minimum, r.maximum);
    const RECT rc{10, 10, 10 + r.cellWidth, 10 + r.cellHeight};
    auto args = ArgsFor(canvas.dc(), rc);
    XTP_REPORTRECORDITEM_METRICS metrics;
    cell.OnDrawCaption(&args, &metrics);
    EXPECT_EQ(canvas.CountInRow(10, 0, r.cellWidth + 20, kBar), r.drawnWidth);
    int height = 0;
    // Counts down the first column of the cell, x = 10, which a bar of any length covers because
    // bars start at the left edge.
    for (int y = 0; y < r.cellHeight + 20; ++y) height += canvas.At(10, y) == kBar;
    EXPECT_EQ(height, r.drawnHeight);
    // The pixel right after the bar. For a full bar it is the first one of the margin, so this
    // catches a bar one pixel too long.
    EXPECT_EQ(canvas.At(10 + r.drawnWidth, 10), kWhite);
  }
}

// The caption and the painting are independent: without a DC the progress cell still fills in its
// text. Null arguments or null metrics must be tolerated in each combination tried here.
TEST(DrawnCells, CaptionsAreStillGivenAndNothingIsDrawnWithoutADC) {
  CMyReportRecordItemProgress progress(u"50%", kBar, 1, 0, 100, 3, 50);
  XTP_REPORTRECORDITEM_METRICS metrics;
  XTP_REPORTRECORDITEM_DRAWARGS noDC;
  noDC.rcItem = RECT{0, 0, 100, 20};
  progress.OnDrawCaption(&noDC, &metrics);
  EXPECT_EQ(metrics.strText, u"50%");
  progress.OnDrawCaption(nullptr, &metrics);
  progress.OnDrawCaption(&noDC, nullptr);
  const double values[] = {1, 2};
  CMyReportRecordItemChart chart(values, 2, -5, 5);
  // A chart clears the caption rather than leaving it. The text is set to "x" first because an
  // empty one would look the same either way.
  metrics.strText = u"x";
  chart.OnDrawCaption(&noDC, &metrics);
  EXPECT_EQ(metrics.strText, u"");
  chart.OnDrawCaption(nullptr, nullptr);
  CMyReportRecordItemPicture picture;
  EXPECT_EQ(picture.Draw(nullptr), 0);
  EXPECT_EQ(picture.Draw(&noDC), 0);
}

// The canvas is painted green first, since whitening could not be seen on white. Missing values or
// a count of 0 or less still whiten the cell; a scale with equal ends leaves the green as it was.
TEST(DrawnCells, ChartWithoutValuesOnlyWhitens) {
  const double values[] = {3, 3, 3};
  struct Row {
    const char* what;
    const double* values;
    int count;
    double minimum, maximum;
    COLORREF inside;  // the cell's pixels afterwards
  };
  const std::vector<Row> rows = {
      {"no values", nullptr, 3, -5, 5, kWhite},
      {"count 0", values, 0, -5, 5, kWhite},
      {"count below 0", values, -4, -5, 5, kWhite},
      {"equal ends: nothing of its own", values, 3, 2, 2, RGB(0, 128, 0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Canvas canvas(60, 40);
    canvas.dc()->FillSolidRect(0, 0, 60, 40, RGB(0, 128, 0));
    CMyReportRecordItemChart chart(r.values, r.count, r.minimum, r.maximum);
    auto args = ArgsFor(canvas.dc(), RECT{10, 5, 50, 35});
    XTP_REPORTRECORDITEM_METRICS metrics;
    chart.OnDrawCaption(&args, &metrics);
    int inside = 0;
    for (int y = 5; y < 35; ++y) inside += canvas.CountInRow(y, 10, 50, r.inside);
    // The cell is 40 x 30 pixels, so the 1200 matches mean that not one pixel has another colour.
    // The two checks after it look at the columns directly left and right of the cell.
    EXPECT_EQ(inside, 40 * 30);
    EXPECT_EQ(canvas.At(9, 20), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(50, 20), RGB(0, 128, 0));
  }
}

TEST(DrawnCells, ChartStaysInItsCell) {
  // Values far outside the scale and more values than the cell is wide.
  std::vector<double> values(200);
  // Values alternate between the extremes, so neighbouring points lie at opposite ends. On 30
  // pixels for a scale of 10, a value of 1e9 is 3e9 pixels away, more than an int can hold, so
  // coordinates must be limited before they become integers.
  for (size_t i = 0; i < values.size(); ++i) values[i] = i % 2 ? 1e9 : -1e9;
  Canvas canvas(80, 60);
  CMyReportRecordItemChart chart(values.data(), static_cast<int>(values.size()), -5, 5);
  auto args = ArgsFor(canvas.dc(), RECT{10, 10, 50, 40});
  XTP_REPORTRECORDITEM_METRICS metrics;
  chart.OnDrawCaption(&args, &metrics);
  int outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      if (x < 10 || x >= 50 || y < 10 || y >= 40) outside += canvas.At(x, y) != kWhite;
  EXPECT_EQ(outside, 0);
  // An empty cell would also pass the check for stray pixels. Finding both pen colours shows that
  // lines were really drawn.
  int red = 0, blue = 0;
  for (int y = 10; y < 40; ++y) {
    red += canvas.CountInRow(y, 10, 50, kRising);
    blue += canvas.CountInRow(y, 10, 50, kFalling);
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
}

TEST(DrawnCells, PictureSizesAndPlaces) {
  // `drawn` is in canvas coordinates with exclusive right and bottom, so its width times its
  // height is the number of pixels expected.
  struct Row {
    const char* what;
    int bitmapWidth, bitmapHeight;
    RECT cell;
    RECT drawn;  // empty: nothing
  };
  // The picture keeps its proportions, takes the smaller of the two scales and is centred. 100 x
  // 50 in 40 x 40 scales by 0.4 to 40 x 20 with 10 pixels above; 4 x 2 in 60 x 20 scales by 10 to
  // 40 x 20 with 10 pixels to the left.
  const std::vector<Row> rows = {
      {"wide picture in a square cell", 100, 50, {0, 0, 40, 40}, {0, 10, 40, 30}},
      {"tall picture", 20, 80, {10, 0, 50, 40}, {25, 0, 35, 40}},
      {"small picture grows", 4, 2, {0, 0, 60, 20}, {10, 0, 50, 20}},
      {"zero width", 0, 50, {0, 0, 40, 40}, {0, 0, 0, 0}},
      {"zero height", 30, 0, {0, 0, 40, 40}, {0, 0, 0, 0}},
      {"negative size", -30, 20, {0, 0, 40, 40}, {0, 0, 0, 0}},
  };
  const COLORREF kPicture = RGB(200, 40, 40);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The bitmap gets at least one pixel each way, while the cell is told the real size of the
    // row. The zero and negative rows therefore test the size given to the cell, not a failed
    // bitmap. A single colour stays the same when scaled.
    HBITMAP bitmap = platform::ui::CreateBitmap32(std::max(1, r.bitmapWidth), std::max(1, r.bitmapHeight), kPicture, 255);
    Canvas canvas(70, 50);
    CMyReportRecordItemPicture picture(nullptr, bitmap, r.bitmapWidth, r.bitmapHeight, u"caption");
    auto args = ArgsFor(canvas.dc(), r.cell);
    EXPECT_EQ(picture.Draw(&args), 0);
    int count = 0, inDrawn = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 70; ++x) {
        const bool hit = canvas.At(x, y) == kPicture;
        count += hit;
        inDrawn += hit && x >= r.drawn.left && x < r.drawn.right && y >= r.drawn.top && y < r.drawn.bottom;
      }
    // The two checks together fix the rectangle exactly: as many coloured pixels as its area, and
    // none of them outside it.
    EXPECT_EQ(count, (r.drawn.right - r.drawn.left) * (r.drawn.bottom - r.drawn.top));
    EXPECT_EQ(inDrawn, count);
    // The bitmap belongs to the caller, not to the picture cell, so the test deletes it for each
    // row.
    DeleteObject(bitmap);
  }
  // A picture without a bitmap draws nothing and still keeps the control off the cell.
  Canvas canvas(40, 40);
  CMyReportRecordItemPicture none;
  auto args = ArgsFor(canvas.dc(), RECT{0, 0, 40, 40});
  EXPECT_EQ(none.Draw(&args), 0);
  EXPECT_EQ(canvas.CountInRow(20, 0, 40, kWhite), 40);
}

// ---- cell buttons ---------------------------------------------------------------------------
TEST(CellButtons, ControlsKeepWhatTheyAreGiven) {
  CXTPReportRecordItemText cell(u"cmd");
  // After the cell come caption, icon index, width, height, alignment and flags. The macro and the
  // function do the same work; the function takes width and height as one SIZE.
  REPORT_CELL_ADD_BUTTON(&cell, u"Copy ", 0, 22, 0, 2, 1);
  GfxReportItemCellAddBtn(&cell, u"Run ", 2, SIZE{30, 0}, 2, 1);
  // Added third but with index 1, so it is inserted before "Run ", which moves from place 1 to
  // place 2.
  REPORT_CELL_ADD_BUTTON(&cell, u"+ ", 1, 25, 12, 0, 3);
  // A null caption is allowed and is read back as an empty string.
  REPORT_CELL_ADD_BUTTON(&cell, nullptr, 3, 0, 0, 2, 1);
  struct Row {
    const char16_t* caption;
    int icon, width, height, alignment, flags;
  };
  // The icon index is also the place among the controls.
  const std::vector<Row> expected = {
      {u"Copy ", 0, 22, 0, 2, 1}, {u"+ ", 1, 25, 12, 0, 3}, {u"Run ", 2, 30, 0, 2, 1}, {u"", 3, 0, 0, 2, 1}};
  CXTPReportRecordItemControls* controls = cell.GetItemControls();
  // Must stop the test on a mismatch, because the loop uses the control's index to read
  // `expected`.
  ASSERT_EQ(controls->GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < controls->GetSize(); ++i) {
    SCOPED_TRACE(i);
    const Row& e = expected[static_cast<size_t>(i)];
    CXTPReportRecordItemControl* c = controls->GetAt(i);
    EXPECT_EQ(c->GetCaption(), e.caption);
    EXPECT_EQ(c->GetIconIndex(), e.icon);
    EXPECT_EQ(c->GetSize().cx, e.width);
    EXPECT_EQ(c->GetSize().cy, e.height);
    EXPECT_EQ(c->GetAlignment(), e.alignment);
    EXPECT_EQ(c->GetFlags(), e.flags);
    EXPECT_EQ(c->m_nType, xtpItemControlTypeButton);
  }
  // Without a cell there is nothing to add to.
  REPORT_CELL_ADD_BUTTON(nullptr, u"Copy ", 0, 22, 0, 2, 1);
  GfxReportItemCellAddBtn(nullptr, u"Run ", 1, SIZE{22, 0}, 2, 1);
  CXTPReportRecordItemText untouched;
  EXPECT_FALSE(untouched.HasItemControls());
}

// ---- in a list ------------------------------------------------------------------------------
enum Col { kProgress, kChart, kPicture, kCommand };
// Caption and width of each column, separated by the semicolon that SetUp passes along. The widths
// add up to 440, within the 460 pixels of the control, and the pixel checks below rely on them.
const char16_t* kColumns = u"진행:200;차트:60;그림:40;명령:140";
// With the 40-pixel picture column this makes the picture cell 40 x 40; the chart's expected
// heights are also worked out for this height.
constexpr int kRowHeight = 40;

// The owner: the icon index of every clicked cell button.
class Owner : public CWnd {
 public:
  std::vector<int> clicked;
  std::vector<CXTPReportRecordItem*> clickedCells;
  // Stays null until SetUp has created the control, so notifications sent during its creation
  // match nothing here and go to the base class.
  HWND report = nullptr;
  CMyReportCtrl* repopulate = nullptr;  // rebuilds its rows on every selection change
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Rebuilds the rows while the control is still sending its notification, which puts the
    // rebuild in the middle of a mouse click.
    if (hdr->hwndFrom == report && hdr->code == XTP_NM_REPORT_SELCHANGED && repopulate) repopulate->Populate();
    if (hdr->hwndFrom != report || hdr->code != XTP_NM_REPORT_ITEMBUTTONCLICK)
      return CWnd::OnNotify(wParam, lParam, result);
    auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(lParam);
    if (nm->pItemControl) clicked.push_back(nm->pItemControl->GetIconIndex());
    // Recorded even when no control came with the notification, so a click without one would make
    // this list longer than `clicked`.
    clickedCells.push_back(nm->pItem);
    *result = 1;
    return TRUE;
  }
};

// Puts an owner window and a report with the four columns on screen, under a fixed font and row
// height. A test adds its rows, calls Populate, and then grabs or clicks.
class DrawnCellsList : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // The application font is shared by the whole process, so it is kept here and restored in
    // TearDown for the tests that follow. The application must exist before it is read.
    savedFont_ = QApplication::font();
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 460, 240, nullptr,
                               nullptr));
    ASSERT_EQ(GfxInitReportCtrl4(&report, 0, 0, 460, 240, &owner, 1001, 0, 1, 0, 0, 0, 0, 0, -1, -1, 0, kColumns, 80,
                                 u';', 1, 0, 1),
              1);
    owner.report = report.GetSafeHwnd();
    report.GetPaintManager()->m_nFixedRowHeight = kRowHeight;
    // The report draws in the viewport of this scroll area. Simulated clicks go to that viewport,
    // and cell rectangles are relative to it.
    view = platform::ui::WidgetOf(report.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // The child window goes before its owner, and both go before the bitmaps, so no picture cell
    // can be painted from a deleted bitmap.
    report.DestroyWindow();
    owner.DestroyWindow();
    for (HBITMAP b : bitmaps) DeleteObject(b);
    platform::ui::PumpMessages();
    QApplication::setFont(savedFont_);
  }
  // A picture of w x h: the left half `left`, the right half `right`.
  HBITMAP TwoColours(int w, int h, COLORREF left, COLORREF right) {
    HBITMAP b = platform::ui::CreateBitmap32(w, h, left, 255);
    for (int y = 0; y < h; ++y)
      for (int x = w / 2; x < w; ++x) platform::ui::SetBitmapPixel(b, x, y, right, 255);
    bitmaps.push_back(b);
    return b;
  }
  // The items must be passed in column order. The record is handed to the report, and no test
  // deletes it or its items. Populate has to follow before the row can be looked up.
  CMyReportRecordBase* AddRow(CXTPReportRecordItem* progress, CXTPReportRecordItem* chart,
                              CXTPReportRecordItem* picture, CXTPReportRecordItem* command) {
    auto* record = new CMyReportRecordBase;
    record->AddItem(progress);
    record->AddItem(chart);
    record->AddItem(picture);
    record->AddItem(command);
    report.AddRecord(record);
    return record;
  }
  // The cell's rectangle in the grab of the control window.
  QRect CellInShot(int row, int column) {
    const CRect r = report.GetRowRect(report.GetRows()->GetAt(row));
    const CRect c = report.GetColumnRect(report.GetColumns()->Find(column));
    const QPoint origin = view->viewport()->mapTo(platform::ui::WidgetOf(report.GetSafeHwnd()), QPoint(0, 0));
    return QRect(c.left, r.top, c.right - c.left, r.bottom - r.top).translated(origin);
  }
  QImage Shot() {
    // Pending painting is carried out first; otherwise the grab could show the state before the
    // last Populate.
    report.UpdateNow();
    return korvath::testing::GrabImage(report.GetSafeHwnd());
  }

  // Declared before the report so that it is destroyed after it.
  Owner owner;
  CMyReportCtrl report;
  QAbstractScrollArea* view = nullptr;
  std::vector<HBITMAP> bitmaps;
  QFont savedFont_;
};

using korvath::testing::ColourAt;

TEST_F(DrawnCellsList, BarChartAndPictureInTheList) {
  const double series[] = {0, 2, -2, 0};
  auto* chart = new CMyReportRecordItemChart(series, 4, -30, 30);
  // The chart is created on -30..30 and narrowed afterwards, so the heights checked below also
  // show that the later range is the one used for drawing.
  chart->SetChartRange(-4, 4);
  AddRow(new CMyReportRecordItemProgress(u"", kBar, 1, 0, 100, 3, 50), chart,
         new CMyReportRecordItemPicture(nullptr, TwoColours(100, 50, RGB(255, 0, 0), RGB(0, 0, 255)), 100, 50, u""),
         new CXTPReportRecordItemText(u""));
  report.Populate();
  const QImage shot = Shot();

  // The bar: 100 of 200 pixels, one pixel high, at the top of the cell.
  const QRect bar = CellInShot(0, kProgress);
  EXPECT_EQ(ColourAt(shot, bar.left(), bar.top()), kBar);
  EXPECT_EQ(ColourAt(shot, bar.left() + 99, bar.top()), kBar);
  EXPECT_NE(ColourAt(shot, bar.left() + 100, bar.top()), kBar);
  EXPECT_NE(ColourAt(shot, bar.left() + 50, bar.top() + 1), kBar);

  // The chart on -4..4 in a 40-pixel row: points at y = top + 20, 11, 29, 20,
  // two pixels apart from left + 1. Each segment in the pen of its end value.
  const QRect c = CellInShot(0, kChart);
  const int l = c.left(), t = c.top();
  // Both ends are included here, unlike in Canvas::CountInRow, so x0 == x1 means one column.
  auto count = [&](int x0, int x1, int y0, int y1, COLORREF colour) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) n += ColourAt(shot, x, y) == colour;
    return n;
  };
  // The segment runs from l + 1 to l + 3. Counting stops at l + 2 because the red and the blue
  // line meet at l + 3. The lower bounds in these checks leave room for how a slanted line falls
  // on pixels.
  EXPECT_GT(count(l + 1, l + 2, t + 12, t + 20, kRising), 3);   // 0 -> 2: rising (red)
  EXPECT_EQ(count(l + 1, l + 2, t, t + 39, kFalling), 0);
  EXPECT_GT(count(l + 4, l + 4, t + 13, t + 26, kFalling), 5);  // 2 -> -2: falling (blue)
  EXPECT_EQ(count(l + 4, l + 4, t, t + 39, kRising), 0);
  EXPECT_GT(count(l + 6, l + 6, t + 21, t + 27, RGB(0, 0, 0)), 3);  // -2 -> 0: the DC's own pen
  EXPECT_EQ(count(l + 6, l + 6, t, t + 39, kRising) + count(l + 6, l + 6, t, t + 39, kFalling), 0);
  EXPECT_EQ(ColourAt(shot, l + 40, t + 5), kWhite);  // whitened
  // Starts at l + 10, clear of the last point at l + 7. Light blue and white must both occur in
  // this row, which tells a dotted line from a solid one.
  EXPECT_GT(count(l + 10, c.right() - 2, t + 20, t + 20, 0xFFC0C0), 5);  // the dotted middle line
  EXPECT_GT(count(l + 10, c.right() - 2, t + 20, t + 20, kWhite), 5);

  // The picture, 100 x 50 in 40 x 40: drawn 40 x 20 with 10 pixels above it,
  // its halves side by side.
  const QRect p = CellInShot(0, kPicture);
  EXPECT_EQ(ColourAt(shot, p.left() + 1, p.top() + 10), RGB(255, 0, 0));
  // The halves meet at half of 40 pixels: column 19 is the last red one and column 20 the first
  // blue one. Rows 10 and 29 are the first and last of the 20 picture rows.
  EXPECT_EQ(ColourAt(shot, p.left() + 19, p.top() + 29), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, p.left() + 20, p.top() + 10), RGB(0, 0, 255));
  EXPECT_EQ(ColourAt(shot, p.left() + 37, p.top() + 29), RGB(0, 0, 255));
  // Samples the rows directly above and below the picture. Just the two picture colours are ruled
  // out, so the test does not depend on the list's background.
  for (int x = p.left() + 1; x < p.left() + 38; x += 6) {
    EXPECT_NE(ColourAt(shot, x, p.top() + 9), RGB(255, 0, 0));
    EXPECT_NE(ColourAt(shot, x, p.top() + 9), RGB(0, 0, 255));
    EXPECT_NE(ColourAt(shot, x, p.top() + 30), RGB(255, 0, 0));
    EXPECT_NE(ColourAt(shot, x, p.top() + 30), RGB(0, 0, 255));
  }
}

TEST_F(DrawnCellsList, AClickedButtonReachesTheOwnerWithItsIconIndex) {
  auto* command = new CXTPReportRecordItemText(u"");
  REPORT_CELL_ADD_BUTTON(command, u"Copy ", 0, 40, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(command, u"Run ", 1, 40, 0, 2, 1);
  GfxReportItemCellAddBtn(command, u"+ ", 2, SIZE{30, 0}, 0, 1);
  AddRow(new CMyReportRecordItemProgress(u""), new CMyReportRecordItemChart, new CMyReportRecordItemPicture, command);
  report.Populate();
  report.UpdateNow();
  const CRect row = report.GetRowRect(report.GetRows()->GetAt(0));
  const CRect cell = report.GetColumnRect(report.GetColumns()->Find(kCommand));
  const int y = (row.top + row.bottom) / 2;
  // Right-aligned buttons from the right edge in their order, the left-aligned one from the left edge.
  for (const int x : {static_cast<int>(cell.right) - 10, static_cast<int>(cell.right) - 50, static_cast<int>(cell.left) + 10})
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_EQ(owner.clicked, (std::vector<int>{0, 1, 2}));
  for (CXTPReportRecordItem* clickedCell : owner.clickedCells) EXPECT_EQ(clickedCell, command);
  // A click beside the buttons is no button click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left + 45, y));
  EXPECT_EQ(owner.clicked.size(), 3u);
}

TEST_F(DrawnCellsList, AButtonClickSurvivesAnOwnerThatRebuildsTheRows) {
  std::vector<CXTPReportRecordItem*> cells;
  for (int i = 0; i < 2; ++i) {
    auto* command = new CXTPReportRecordItemText(u"");
    // The icon index, 4 or 5, tells which row's button was reported.
    REPORT_CELL_ADD_BUTTON(command, u"Copy ", 4 + i, 40, 0, 2, 1);
    AddRow(new CMyReportRecordItemProgress(u""), new CMyReportRecordItemChart, new CMyReportRecordItemPicture, command);
    cells.push_back(command);
  }
  report.Populate();
  report.UpdateNow();
  // Set after the first Populate, so that the rebuilds come from the clicks below.
  owner.repopulate = &report;
  const CRect cell = report.GetColumnRect(report.GetColumns()->Find(kCommand));
  // Each click goes to a row other than the one before, so the selection changes and the rows are
  // rebuilt during the click. The row is looked up again each time, because a pointer from before
  // the rebuild may be stale.
  for (const int row : {1, 0, 1}) {
    const CRect r = report.GetRowRect(report.GetRows()->GetAt(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.right - 10, (r.top + r.bottom) / 2));
  }
  EXPECT_EQ(owner.clicked, (std::vector<int>{5, 4, 5}));
  // The cells belong to the records and outlive the rebuilt rows, so the same pointers must come
  // back.
  EXPECT_EQ(owner.clickedCells, (std::vector<CXTPReportRecordItem*>{cells[1], cells[0], cells[1]}));
}

std::string ReferencePath() { return std::string(KV_REPORT_REFERENCE_DIR) + "/drawn_cells.png"; }
std::string ActualPath() { return std::string(KV_REPORT_OUTPUT_DIR) + "/drawn_cells.actual.png"; }

TEST_F(DrawnCellsList, DrawnCellsAndButtonsMatchTheReferenceScreenshot) {
  // The counts in `specs` must not exceed these lengths, 26 here and 20 below. At two pixels per
  // point, 26 points end at left + 51 and fit the 60-pixel column.
  static const double kWave[] = {0, 3, 6, 8, 9, 8, 6, 3, 0, -3, -6, -8, -9, -8, -6, -3, 0, 3, 6, 8, 9, 8, 6, 3, 0, 0};
  static const double kFlat[] = {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5, 0, 0.5, 1, 0.5, 0, 0, 0, 0, 0, 0, 0, 0};
  struct RowSpec {
    const char16_t* caption;
    int position;
    const double* series;
    int count;
  };
  const std::vector<RowSpec> specs = {
      {u"0 %", 0, kWave, 26}, {u"35 % 진행", 35, kFlat, 20}, {u"70 %", 70, kWave, 12}, {u"100 % 완료", 100, nullptr, 0}};
  for (size_t i = 0; i < specs.size(); ++i) {
    const RowSpec& s = specs[i];
    auto* command = new CXTPReportRecordItemText(u"명령");
    REPORT_CELL_ADD_BUTTON(command, u"Copy ", 0, 44, 0, 2, 1);
    // Odd rows ask for a button 24 pixels high and even rows pass 0, so both kinds of height are
    // in the picture.
    REPORT_CELL_ADD_BUTTON(command, u"Run ", 1, 40, i % 2 ? 24 : 0, 2, 1);
    if (i == 0) GfxReportItemCellAddBtn(command, u"+ ", 2, SIZE{22, 0}, 2, 1);
    // Pictures wide, square and tall; the last row has none.
    const int height = 24 + 28 * static_cast<int>(i);
    HBITMAP picture = i == 3 ? nullptr : TwoColours(64, height, RGB(240, 180, 40), RGB(40, 120, 200));
    auto* chart = new CMyReportRecordItemChart(s.series, s.count, -10, 10, 0xFFC0C0, 1, 0, 0, 3, 0);
    // The bars are 1, 7, 13 and 19 pixels high from the first row to the last, and the first has
    // no length at position 0.
    AddRow(new CMyReportRecordItemProgress(s.caption, 0x60D060, 1 + 6 * static_cast<int>(i), 0, 100, 3, s.position),
           chart, new CMyReportRecordItemPicture(nullptr, picture, 64, height, u""), command);
  }
  report.Populate();
  const QImage shot = Shot();
  // The size is that of the control created in SetUp. Checking it first reports a wrong window
  // size as such and not as a difference in pixels.
  ASSERT_EQ(shot.size(), QSize(460, 240));

  korvath::testing::ExpectMatchesReference(shot, ReferencePath(), ActualPath());
}

}  // namespace
