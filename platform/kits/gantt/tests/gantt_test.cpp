// The Gantt kit: items and their storage, the time scale and row layout,
// hit tests, painting of the rows in view, the grid's cells and message,
// mouse selection and double clicks, the saved state and printing to PDF.
#include "platform/kits/gantt/gantt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

// Checks the chart kit from its data model up to a printed PDF. The model tests need no window.
// The control tests share a fixture with an owner, a control of four columns and a chart whose
// left edge is this day; they send window messages directly and read back the selection, tip text,
// cells or pixels of a memory bitmap. Dates are offsets from this day, so a bar's x follows from
// the pixels per day. The last test hosts a view, prints it and reads the PDF with command-line
// tools.
const COleDateTime kDay(2026, 3, 2, 0, 0, 0);  // a Monday

// Offsets are in days and may be fractions: Day(3) is midnight on 5 March, Day(0.25) is 06:00 on 2
// March.
COleDateTime Day(double offset) { return COleDateTime(static_cast<double>(kDay) + offset); }

// The item is on the heap and is meant to be handed straight to a storage or chart; the tests do
// not delete it. Equal start and finish offsets give a milestone.
CBCGPGanttItem* NewItem(LPCTSTR name, double start, double finish, BOOL group = FALSE, int level = 0,
                        double progress = 0) {
  auto* item = new CBCGPGanttItem;
  item->SetName(name);
  item->SetGroupItem(group);
  item->SetHierarchyLevel(level);
  item->SetInterval(Day(start), Day(finish));
  item->SetProgress(progress);
  return item;
}

// Returns what the command writes to standard output, read in blocks until the pipe ends. If the
// pipe cannot be opened the result is empty, which callers see as missing text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// ---- model ---------------------------------------------------------------------------------------

TEST(GanttItem, IntervalsProgressAndCompletion) {
  // wantFinish differs from finish just where the finish lies before the start: 5 to 3 becomes 5
  // to 5, and that zero length makes it a milestone too.
  struct Case {
    double start, finish;
    double wantFinish;
    bool milestone;
  } cases[] = {
      {2, 6, 6, false},
      {8, 8, 8, true},  // zero length: a milestone
      {5, 3, 5, true},  // a finish before the start is the start
      {0, 0.25, 0.25, false},
  };
  for (const Case& c : cases) {
    CBCGPGanttItem item;
    ASSERT_TRUE(item.SetInterval(Day(c.start), Day(c.finish)));
    EXPECT_EQ(item.GetStartTime(), Day(c.start)) << c.start;
    EXPECT_EQ(item.GetFinishTime(), Day(c.wantFinish)) << c.start;
    EXPECT_EQ(item.IsMilestone() != FALSE, c.milestone) << c.start;
  }
  CBCGPGanttItem item;
  item.SetInterval(Day(1), Day(3));
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  // One invalid end refuses the whole call: the valid finish, Day(4), is not taken and Day(3)
  // stays.
  EXPECT_FALSE(item.SetInterval(bad, Day(4)));
  EXPECT_EQ(item.GetFinishTime(), Day(3));

  item.SetHierarchyLevel(-2);
  EXPECT_EQ(item.GetHierarchyLevel(), 0);
  // Pairs of value set and value kept. Progress is held within 0 and 1, so -1 gives 0 and 7 gives
  // 1, while 0.999 is not rounded up to complete.
  const double progress[][2] = {{0.32, 0.32}, {-1, 0}, {7, 1}, {0.999, 0.999}};
  for (const auto& p : progress) {
    item.SetProgress(p[0]);
    EXPECT_DOUBLE_EQ(item.GetProgress(), p[1]);
  }
  item.SetProgress(0.4);
  EXPECT_FALSE(item.IsCompleted());
  // Completion and progress are tied: completing an item at 0.4 raises its progress to 1.
  item.SetCompleted();
  EXPECT_TRUE(item.IsCompleted());
  EXPECT_DOUBLE_EQ(item.GetProgress(), 1.0);
  item.SetCompleted(FALSE);
  EXPECT_FALSE(item.IsCompleted());
}

TEST(GanttStorage, ConnectionsBothWaysAndRemovalOfASelection) {
  CBCGPGanttItemStorage storage;
  std::vector<CBCGPGanttItem*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(NewItem(u"T", i, i + 2));
    ASSERT_TRUE(storage.Add(items.back()));
  }
  EXPECT_FALSE(storage.Add(items[0]));  // already stored
  // Stays outside the storage for the whole test, to show that connections and removals refuse an
  // item that was not added.
  CBCGPGanttItem foreign;
  ASSERT_NE(storage.AddConnection(items[0], items[1], BCGPGANTTLINK_FINISH_TO_START), nullptr);
  ASSERT_NE(storage.AddConnection(items[0], items[2], BCGPGANTTLINK_FINISH_TO_START), nullptr);
  ASSERT_NE(storage.AddConnection(items[3], items[0], BCGPGANTTLINK_FINISH_TO_START), nullptr);
  EXPECT_EQ(storage.AddConnection(items[0], items[1], BCGPGANTTLINK_FINISH_TO_START), nullptr);  // twice
  EXPECT_EQ(storage.AddConnection(items[1], items[1], BCGPGANTTLINK_FINISH_TO_START), nullptr);  // itself
  EXPECT_EQ(storage.AddConnection(items[1], &foreign, BCGPGANTTLINK_FINISH_TO_START), nullptr);
  EXPECT_EQ(storage.FindConnection(items[0], items[1])->m_LinkType, BCGPGANTTLINK_FINISH_TO_START);

  // A connection is one direction: removing the other way round leaves it;
  // removing both ways takes it whichever end it starts from.
  EXPECT_FALSE(storage.RemoveConnection(items[1], items[0]));
  EXPECT_EQ(storage.GetConnectionCount(), 3);
  // The first pair is stored as 3 to 0, so the second call takes it; the other is stored as 0 to 1
  // and goes with the first call. Of three connections, 0 to 2 is left.
  for (auto pair : {std::make_pair(items[0], items[3]), std::make_pair(items[0], items[1])}) {
    storage.RemoveConnection(pair.first, pair.second);
    storage.RemoveConnection(pair.second, pair.first);
  }
  EXPECT_EQ(storage.GetConnectionCount(), 1);
  EXPECT_NE(storage.FindConnection(items[0], items[2]), nullptr);

  // Selection keeps its order; removing from the last selected to the first
  // removes them all, with their connections.
  storage.SelectItem(items[4], TRUE);
  storage.SelectItem(items[0], TRUE);
  storage.SelectItem(items[2], TRUE);
  storage.SelectItem(items[0], TRUE);  // no change
  ASSERT_EQ(storage.GetSelectedItems(), (std::vector<CBCGPGanttItem*>{items[4], items[0], items[2]}));
  // Remove also takes the item out of the selection, so the walk needs a copy that does not shrink
  // under it.
  const std::vector<CBCGPGanttItem*> selected = storage.GetSelectedItems();
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) EXPECT_TRUE(storage.Remove(*it));
  EXPECT_EQ(storage.GetCount(), 2);
  EXPECT_EQ(storage.GetItem(0), items[1]);
  EXPECT_EQ(storage.GetItem(1), items[3]);
  // The connection from 0 to 2 went with its items.
  EXPECT_EQ(storage.GetConnectionCount(), 0);
  EXPECT_EQ(storage.GetSelectedItemsCount(), 0);
  EXPECT_FALSE(storage.Remove(&foreign));
  for (CBCGPGanttItem* gone : selected) EXPECT_FALSE(storage.Contains(gone));  // pointers only are compared

  // Rows follow inserts in the middle.
  CBCGPGanttItem* middle = NewItem(u"M", 0, 1);
  // Items from index 1 on move down by one, so items[3] goes from row 1 to row 2.
  ASSERT_TRUE(storage.Insert(1, middle));
  EXPECT_EQ(items[1]->GetRow(), 0);
  EXPECT_EQ(middle->GetRow(), 1);
  EXPECT_EQ(items[3]->GetRow(), 2);
  EXPECT_EQ(storage.IndexOf(items[3]), 2);
}

TEST(GanttStorage, HierarchyFollowsTheLevelsInRowOrder) {
  CBCGPGanttItemStorage storage;
  const int levels[] = {0, 1, 0, 1, 1, 2, 0, -3};  // the last is taken as 0
  std::vector<CBCGPGanttItem*> items;
  for (int level : levels) {
    items.push_back(NewItem(u"T", 0, 1, FALSE, level));
    storage.Add(items.back());
  }
  // Index of each row's parent, -1 for none: the nearest row above with a lower level. Row 5 at
  // level 2 finds row 4 at level 1, and row 4 finds row 2 at level 0, passing over row 3 on its
  // own level.
  const int parents[] = {-1, 0, -1, 2, 2, 4, -1, -1};
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(storage.GetParentItem(items[i]), parents[i] < 0 ? nullptr : items[static_cast<size_t>(parents[i])]) << i;
  // The result holds descendants at every depth: row 5 is a child of row 4 but is listed for row 2
  // as well. The run ends at row 6, which is back at level 0.
  EXPECT_EQ(storage.GetChildItems(items[2]), (std::vector<CBCGPGanttItem*>{items[3], items[4], items[5]}));
  EXPECT_TRUE(storage.GetChildItems(items[6]).empty());
}

TEST(GanttTimeScale, ZoomStepsAndBoundaries) {
  CBCGPGanttTimeScale scale;
  scale.SetLeftDate(kDay);
  EXPECT_EQ(scale.GetStep(), CBCGPGanttTimeScale::kDefaultStep);
  double last = scale.PixelsPerDay();
  // Increase returns false at the last step, which ends the loop; until then each step must widen
  // the day.
  while (scale.Increase()) {
    EXPECT_GT(scale.PixelsPerDay(), last);
    last = scale.PixelsPerDay();
  }
  EXPECT_EQ(scale.GetStep(), CBCGPGanttTimeScale::GetStepCount() - 1);
  // The body is empty because Decrease does the work in the condition, until it reports that step
  // 0 is reached.
  while (scale.Decrease()) {
  }
  EXPECT_EQ(scale.GetStep(), 0);
  // The count is one past the last valid step, so it is refused.
  EXPECT_FALSE(scale.SetStep(CBCGPGanttTimeScale::GetStepCount()));
  EXPECT_EQ(scale.GetLeftDate(), kDay);  // zoom keeps the left edge
  scale.SetStep(3);
  // X is measured from the left date, which is still kDay, so Day(2) lies two days' width from
  // zero.
  EXPECT_DOUBLE_EQ(scale.DateToX(Day(2)), 2 * scale.PixelsPerDay());
  EXPECT_EQ(scale.XToDate(scale.DateToX(Day(5.5))), Day(5.5));

  using TS = CBCGPGanttTimeScale;
  EXPECT_EQ(TS::Floor(COleDateTime(2026, 3, 5, 13, 0, 0), TS::unitWeek), kDay);  // Thursday: back to Monday
  // The next month after December is January of the following year.
  EXPECT_EQ(TS::NextBoundary(COleDateTime(2026, 12, 15, 0, 0, 0), TS::unitMonth), COleDateTime(2027, 1, 1, 0, 0, 0));
  // Quarter days begin at 0, 6, 12 and 18 o'clock, so 07:30 goes on to 12:00.
  EXPECT_EQ(TS::NextBoundary(COleDateTime(2026, 3, 2, 7, 30, 0), TS::unitQuarterDay),
            COleDateTime(2026, 3, 2, 12, 0, 0));
}

// ---- windows -------------------------------------------------------------------------------------

class Owner : public CWnd {
 public:
  // Rows announced to the owner, in order and with repeats, one entry for each message. The
  // pointers are borrowed from the control.
  std::vector<BCGP_GANTT_CONTROL_ROW*> written;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The row arrives in lParam. The message is answered here and does not go on to the base
    // class.
    if (message == BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID) {
      written.push_back(reinterpret_cast<BCGP_GANTT_CONTROL_ROW*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Gives each test a control with columns for name, start, finish and progress at indexes 0 to 3,
// which the tests on cells rely on. The owner is made first because the control is its child, and
// it goes last for the same reason.
class GanttControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr));
    ASSERT_TRUE(gantt.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &owner, 7));
    gantt.InsertColumn(0, u"Task", 100);
    gantt.InsertColumn(1, u"Start", 80);
    gantt.InsertColumn(2, u"Finish", 80);
    gantt.InsertColumn(3, u"Done", 60);
    gantt.SetNameColumnIndex(0);
    gantt.SetStartDateColumnIndex(1);
    gantt.SetFinishDateColumnIndex(2);
    gantt.SetProgressColumnIndex(3);
    chart = gantt.GetChart();
    // With the left edge on kDay, Day(n) lies at n times the pixels per day, which the hit tests
    // use to work out their points.
    chart->GotoDateTime(kDay);
  }
  void TearDown() override {
    gantt.DestroyWindow();
    owner.DestroyWindow();
  }
  void AddMany(int n) {
    // Starts repeat every 20 rows so that the bars stay near the left edge: row 25 runs from
    // Day(5) to Day(8).
    for (int i = 0; i < n; ++i) chart->AddItem(NewItem(u"Row", i % 20, i % 20 + 3));
  }
  CPoint Centre(const CRect& r) const { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  Owner owner;
  CBCGPGanttControl gantt;
  CBCGPGanttChart* chart = nullptr;
};

TEST_F(GanttControlTest, ItemFromPointFindsBarsAndMilestonesOnly) {
  CBCGPGanttItem* task = NewItem(u"Task", 2, 6);
  CBCGPGanttItem* milestone = NewItem(u"Milestone", 8, 8);
  CBCGPGanttItem* group = NewItem(u"Group", 1, 9, TRUE);
  chart->AddItem(task);
  chart->AddItem(milestone);
  chart->AddItem(group);
  const CBCGPGanttLayout layout = chart->GetLayout();
  const double ppd = chart->GetTimeScale().PixelsPerDay();
  // One pixel into the first row, which begins straight below the header.
  const int row0 = layout.RowRect(0).top + 1;
  EXPECT_EQ(row0, chart->GetHeaderHeight() + 1);
  // The task covers days 2 to 6, so 4 days' width from the left is inside its bar and 7 is past
  // it. The milestone is centred on day 8, and 10 pixels to the side already miss it.
  struct Case {
    CPoint point;
    CBCGPGanttItem* want;
  } cases[] = {
      {Centre(layout.BarRect(*task, 0)), task},
      {CPoint(static_cast<int>(4 * ppd), row0), task},     // anywhere in the bar's row band
      {CPoint(static_cast<int>(7 * ppd), row0), nullptr},  // right of the bar
      {CPoint(static_cast<int>(8 * ppd), layout.RowRect(1).top + 11), milestone},
      {CPoint(static_cast<int>(8 * ppd) + 10, layout.RowRect(1).top + 11), nullptr},
      {CPoint(static_cast<int>(5 * ppd), layout.RowRect(2).top + 11), group},
      {CPoint(static_cast<int>(4 * ppd), 5), nullptr},                          // the header
      {CPoint(static_cast<int>(4 * ppd), layout.RowRect(3).top + 5), nullptr},  // below the rows
  };
  for (const Case& c : cases) EXPECT_EQ(chart->ItemFromPoint(c.point), c.want) << c.point.x << "," << c.point.y;

  // Zoom and the date at the left edge move the bars.
  const CRect before = layout.BarRect(*task, 0);
  ASSERT_TRUE(chart->IncreaseScale());
  EXPECT_EQ(chart->GetTimeScale().GetLeftDate(), kDay);
  // The layout is fetched again because the earlier one still holds the scale from before the
  // zoom.
  const CRect zoomed = chart->GetLayout().BarRect(*task, 0);
  EXPECT_GT(zoomed.Width(), before.Width());
  chart->GotoDateTime(Day(2));
  // The task starts on Day(2), now the left edge, so its bar begins at x 0.
  EXPECT_EQ(chart->GetLayout().BarRect(*task, 0).left, 0);
  EXPECT_EQ(chart->ItemFromPoint(CPoint(1, row0)), task);
}

TEST_F(GanttControlTest, PaintsOnlyTheRowsInView) {
  AddMany(1000);
  const CBCGPGanttLayout layout = chart->GetLayout();
  const int inView = layout.RowsInView();
  // These bounds make sure that the view holds several rows but far fewer than 1000; otherwise the
  // count of drawn rows would prove nothing.
  ASSERT_GT(inView, 5);
  ASSERT_LT(inView, 30);
  HDC mem = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = platform::ui::CreateBitmap32(800, 400, RGB(1, 2, 3), 255);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  chart->Draw(mem, layout.client);
  EXPECT_EQ(chart->GetLastDrawnRowCount(), inView);
  // The grid has no horizontal scroll bar below it: it may show one row more.
  CRect gridRect;
  gantt.GetGrid()->GetClientRect(&gridRect);
  gantt.GetGrid()->Draw(mem, gridRect);
  // Rows are 22 pixels high and a partly visible one counts, so the division rounds up: 350 pixels
  // below the header would give 371 / 22 = 16 rows.
  EXPECT_EQ(gantt.GetGrid()->GetLastDrawnRowCount(), (gridRect.Height() - chart->GetHeaderHeight() + 21) / 22);

  // One scroll step down; near the end only the remaining rows are drawn.
  ::SendMessage(chart->GetSafeHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(chart->GetTopRow(), 1);
  chart->SetTopRow(998);
  chart->Draw(mem, layout.client);
  EXPECT_LE(chart->GetLastDrawnRowCount(), inView);
  // The sum is compared rather than the top row itself, so it holds whether the chart stops at a
  // last full page or shows two rows.
  EXPECT_EQ(chart->GetTopRow() + chart->GetLastDrawnRowCount(), 1000);

  // The bar of a red task is painted red, its completed part in its complete colour.
  chart->SetTopRow(0);
  CBCGPGanttItem* first = gantt.GetStorage()->GetItem(0);
  first->SetPrimaryColor(RGB(255, 0, 0));
  first->SetCompleteColor(RGB(0, 0, 255));
  first->SetProgress(0.5);
  chart->Draw(mem, layout.client);
  // Fetched after the scroll back to row 0, as the bar's place depends on the top row.
  const CRect bar = chart->GetLayout().BarRect(*first, 0);
  const int cy = (bar.top + bar.bottom) / 2;
  // At a progress of 0.5 the completed part ends halfway. In a bar 100 pixels wide, x 75 still has
  // the primary colour and x 25 the complete one.
  EXPECT_EQ(::GetPixel(mem, bar.left + bar.Width() * 3 / 4, bar.top + 2), RGB(255, 0, 0));
  EXPECT_EQ(::GetPixel(mem, bar.left + bar.Width() / 4, cy), RGB(0, 0, 255));
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
}

TEST_F(GanttControlTest, GridRowsCarryTheItemsCellsAndTellTheOwner) {
  CBCGPGanttItem* item = NewItem(u"Project #1", 3, 4, TRUE, 0, 0.32);
  chart->AddItem(item);
  ASSERT_EQ(gantt.GetRowCount(), 1);
  BCGP_GANTT_CONTROL_ROW* row = gantt.GetRow(item);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(owner.written.empty());
  EXPECT_EQ(owner.written.back(), row);
  EXPECT_EQ(row->pItem, item);
  EXPECT_EQ(CString(row->pGridRow->GetItem(0)->GetLabel()), CString(u"Project #1"));
  auto* start = dynamic_cast<CBCGPGridDateTimeItem*>(row->pGridRow->GetItem(1));
  auto* finish = dynamic_cast<CBCGPGridDateTimeItem*>(row->pGridRow->GetItem(2));
  auto* done = dynamic_cast<CBCGPGridPercentItem*>(row->pGridRow->GetItem(3));
  // A cell of another type makes its cast null, and the test has to stop here before the pointers
  // are used.
  ASSERT_TRUE(start && finish && done);
  EXPECT_EQ(start->GetDateTime(), Day(3));
  EXPECT_EQ(finish->GetDateTime(), Day(4));
  EXPECT_EQ(CString(done->GetLabel()), CString(u"32%"));

  // The owner's answer to the message: dates only.
  start->SetDateTime(start->GetDateTime(), CBCGPDateTimeCtrl::DTM_DATE);
  EXPECT_EQ(CString(start->GetLabel()), CString(u"2026-03-05"));
  // An edit of the item rewrites the row (keeping the cell's flags) and tells the owner again.
  const size_t told = owner.written.size();
  item->SetInterval(Day(4), Day(6));
  EXPECT_GT(owner.written.size(), told);
  EXPECT_EQ(CString(start->GetLabel()), CString(u"2026-03-06"));

  // A date cell stored as text converts; an unreadable one is an invalid date.
  CBCGPGridDateTimeItem text;
  text.SetValue(_variant_t(CString(u"garbage")));
  EXPECT_NE(text.GetDateTime().GetStatus(), COleDateTime::valid);

  // A label is a number up to 100 with or without the percent sign. 101 and plain text are refused
  // and leave the value at 0.42.
  struct Label {
    LPCTSTR text;
    BOOL ok;
    double value;
  } labels[] = {{u"42", TRUE, 0.42}, {u"100%", TRUE, 1.0}, {u"101", FALSE, 0.42}, {u"x", FALSE, 0.42}};
  CBCGPGridPercentItem percent(0.42);
  for (const Label& l : labels) {
    EXPECT_EQ(percent.SetLabel(l.text), l.ok);
    EXPECT_DOUBLE_EQ(percent.GetPercent(), l.value);
    // Puts the starting value back for the next case; without it the refused "101" would be found
    // at the 1.0 left by "100%".
    percent.SetPercent(0.42);
  }
}

TEST_F(GanttControlTest, ClickSelectsCtrlClickAddsAndEmptyPlaceClears) {
  CBCGPGanttItem* a = NewItem(u"A", 0, 5);
  CBCGPGanttItem* b = NewItem(u"B", 0, 5);
  chart->AddItem(a);
  chart->AddItem(b);
  const CBCGPGanttLayout layout = chart->GetLayout();
  const CPoint pa = Centre(layout.BarRect(*a, 0)), pb = Centre(layout.BarRect(*b, 1));
  HWND h = chart->GetSafeHwnd();
  ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pa.x, pa.y));
  // A plain click replaces the selection, while a click with Ctrl toggles one item: it adds b
  // behind a, and then on a, already selected, takes a out and leaves b.
  EXPECT_EQ(chart->GetSelectedItems(), (std::vector<CBCGPGanttItem*>{a}));
  ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(pb.x, pb.y));
  EXPECT_EQ(chart->GetSelectedItems(), (std::vector<CBCGPGanttItem*>{a, b}));
  ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(pa.x, pa.y));
  EXPECT_EQ(chart->GetSelectedItems(), (std::vector<CBCGPGanttItem*>{b}));
  ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 300));
  // The point lies below both rows, so the plain click hits no item and clears the selection.
  EXPECT_EQ(chart->GetSelectedItemsCount(), 0);
}

TEST_F(GanttControlTest, TipDescribesTheItemUnderTheMouseUntilItGoes) {
  CBCGPGanttItem* task = NewItem(u"", 1, 3, FALSE, 0, 0.4);
  CBCGPGanttItem* milestone = NewItem(u"Ship", 4, 4);
  chart->AddItem(task);
  chart->AddItem(milestone);
  const CBCGPGanttLayout layout = chart->GetLayout();
  ASSERT_NE(chart->GetToolTip(), nullptr);
  // SendMessage returns after the chart has handled the move, so the tip's text can be read at
  // once.
  auto tipAt = [&](CPoint p) {
    ::SendMessage(chart->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    return chart->GetToolTip()->GetText(chart);
  };
  // An empty name is shown as "Unnamed". Day(1) is 3 March, and 0.4 becomes the last line, 40%.
  EXPECT_EQ(tipAt(Centre(layout.BarRect(*task, 0))), u"Unnamed\n2026-03-03 00:00 - 2026-03-05 00:00\n40%");
  // A milestone has a single date and no progress line.
  EXPECT_EQ(tipAt(Centre(layout.BarRect(*milestone, 1))), u"Ship\n2026-03-06 00:00");
  EXPECT_EQ(tipAt(CPoint(700, 300)), u"");
  // Brings the task's text back first, so that the empty text after the removal comes from the
  // removal and not from the earlier move.
  tipAt(Centre(layout.BarRect(*task, 0)));
  chart->RemoveItem(task);
  EXPECT_EQ(chart->GetToolTip()->GetText(chart), u"");
}

TEST(GanttPercentCell, DrawsItsTextAndABarInProportion) {
  platform::ui::EnsureApplication();
  HDC mem = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = platform::ui::CreateBitmap32(200, 30, RGB(255, 255, 255), 255);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  CBCGPGridPercentItem cell(0.5);
  EXPECT_EQ(CString(cell.FormatItem()), CString(u"50%"));
  cell.OnDrawValue(CDC::FromHandle(mem), CRect(0, 0, 200, 30));
  // The bar takes the room right of the widest text; half of it is filled.
  int filled = 0, empty = 0;
  // Scans one line at mid height, from right of the text to just inside the right edge. That is
  // 136 pixels, about 68 for each half, so a limit of 40 leaves room for margins and frame.
  for (int x = 60; x < 196; ++x) {
    const COLORREF c = ::GetPixel(mem, x, 15);
    if (c != RGB(255, 255, 255)) ++filled;
    if (c == RGB(255, 255, 255)) ++empty;
  }
  EXPECT_GT(filled, 40);
  EXPECT_GT(empty, 40);
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
}

TEST_F(GanttControlTest, StateRoundTripsThroughTheProfile) {
  // A null entry name deletes the whole section, so a state left by an earlier run cannot be
  // loaded here.
  platform::AppProfile().WriteProfileString(u"GanttTest-BCGPGanttControl-0", nullptr, nullptr);
  EXPECT_FALSE(gantt.LoadState(u"GanttTest", 0));  // nothing saved: nothing changes
  EXPECT_EQ(gantt.GetGrid()->GetColumnWidth(0), 100);
  AddMany(50);
  gantt.GetGrid()->SetColumnWidth(0, 140);
  gantt.SetGridWidth(300);
  chart->IncreaseScale();
  chart->GotoDateTime(Day(4.5));
  chart->SetTopRow(12);
  ASSERT_TRUE(gantt.SaveState(u"GanttTest", 0));

  CBCGPGanttControl other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &owner, 8));
  // Starts from widths and dates that differ from the saved ones, so the values checked below must
  // come from the state. It has the same number of columns, and 50 rows so that top row 12 exists.
  for (int c = 0; c < 4; ++c) other.InsertColumn(c, u"C", 50);
  for (int i = 0; i < 50; ++i) other.GetChart()->AddItem(NewItem(u"Row", 0, 1));
  EXPECT_FALSE(other.LoadState(u"GanttTest", 1));  // another index
  ASSERT_TRUE(other.LoadState(u"GanttTest", 0));
  EXPECT_EQ(other.GetGrid()->GetColumnWidth(0), 140);
  EXPECT_EQ(other.GetGrid()->GetColumnWidth(1), 80);
  EXPECT_EQ(other.GetGridWidth(), 300);
  EXPECT_EQ(other.GetChart()->GetTimeScale().GetStep(), CBCGPGanttTimeScale::kDefaultStep + 1);
  // The date went through text, so it is compared within a tolerance: 1e-6 of a day is under a
  // tenth of a second.
  EXPECT_NEAR(other.GetChart()->GetTimeScale().GetLeftDate().m_dt, Day(4.5).m_dt, 1e-6);
  EXPECT_EQ(other.GetChart()->GetTopRow(), 12);

  // Damaged states are refused whole.
  for (LPCTSTR bad : {u"GANTT1 300 99 46000 0 0", u"GANTT1 300 3 46000 0 2 10", u"GANTT1 x", u"OTHER 1 2 3 4 5",
                      u"GANTT1 300 3 1e300 0 0", u"GANTT1 300 3 46000 0 0 junk"}) {
    // Replaces the good state under the same key. Among the cases are another leading word, text
    // in place of numbers and extra text at the end.
    platform::AppProfile().WriteProfileString(u"GanttTest-BCGPGanttControl-0", u"State", bad);
    EXPECT_FALSE(other.LoadState(u"GanttTest", 0));
  }
  EXPECT_EQ(other.GetGridWidth(), 300);
  // Leaves nothing in the profile for later runs.
  platform::AppProfile().WriteProfileString(u"GanttTest-BCGPGanttControl-0", nullptr, nullptr);
}

// ---- the view ------------------------------------------------------------------------------------

class TestView : public CBCGPGanttView {
 public:
  std::vector<CBCGPGanttItem*> doubleClicked;
  BOOL OnChartDoubleClickItem(UINT, CBCGPGanttItem* item) override {
    doubleClicked.push_back(item);
    return TRUE;
  }
  std::vector<HWND> contextMenus;
  void OnContextMenu(CWnd* wnd, CPoint) override { contextMenus.push_back(wnd ? wnd->GetSafeHwnd() : nullptr); }
  // Overridden to do nothing because the base view deletes itself here, and this view is a local
  // variable.
  void PostNcDestroy() override {}
};

TEST(GanttView, DoubleClickReachesTheViewAndPrintingMakesPagesOfRows) {
  platform::ui::EnsureApplication();
  CWnd host;
  ASSERT_TRUE(
      host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, nullptr));
  TestView view;
  ASSERT_TRUE(view.Create(nullptr, u"Gantt", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), &host, 2502));
  CBCGPGanttControl& gantt = view.GetControl();
  gantt.InsertColumn(0, u"Task", 120);
  gantt.SetNameColumnIndex(0);
  CBCGPGanttChart* chart = view.GetChart();
  // The first item starts on Day(1), so its bar begins two days' width from the left edge and the
  // double click can reach it.
  chart->GotoDateTime(Day(-1));
  // Every fifth row is a group at level 0 and the others are at level 1. The number in the name
  // lets the printed text show which rows came out.
  for (int i = 1; i <= 120; ++i) {
    CString name;
    name.Format(u"Task #%d", i);
    chart->AddItem(NewItem(name.GetString(), i % 10, i % 10 + 2, i % 5 == 0, i % 5 == 0 ? 0 : 1, 0.5));
  }
  chart->AddConnection(gantt.GetStorage()->GetItem(0), gantt.GetStorage()->GetItem(1), BCGPGANTTLINK_FINISH_TO_START);

  CBCGPGanttItem* first = gantt.GetStorage()->GetItem(0);
  const CRect bar = chart->GetLayout().BarRect(*first, 0);
  const CPoint p((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
  ::SendMessage(chart->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  ::SendMessage(chart->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(700, p.y));  // no item there
  EXPECT_EQ(view.doubleClicked, (std::vector<CBCGPGanttItem*>{first}));
  // A right click on the chart reaches the view, naming the chart.
  ::SendMessage(chart->GetSafeHwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(chart->GetSafeHwnd()), MAKELPARAM(5, 5));
  EXPECT_EQ(view.contextMenus, (std::vector<HWND>{chart->GetSafeHwnd()}));

  const std::string dir = korvath::testing::MakeTempDir("gantt");
  const std::string file = dir + "/gantt.pdf";
  // Widens the path byte by byte, which fits a path in ASCII.
  const std::u16string port(file.begin(), file.end());
  // Stands in for the print dialog: it chooses the PDF device with the file as its port. If the
  // printer is refused it cancels, and the page check below fails. The port is captured by value,
  // so the hook has its own copy.
  platform::ui::SetPrintDialogHook([port](CPrintDialog& dlg) -> INT_PTR {
    return dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
  });
  view.OnFilePrint();
  platform::ui::SetPrintDialogHook(nullptr);
  // Error output is dropped; if the tool or the file is not there the text is empty and the search
  // for "Pages:" reports it.
  const std::string info = Shell("pdfinfo '" + file + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << "no PDF written";
  // "Pages:" is 6 characters long; stoi skips the blanks after it and stops at the end of the
  // number.
  const int pages = std::stoi(info.substr(at + 6));
  EXPECT_GE(pages, 2);  // 120 rows do not fit on one page
  EXPECT_LE(pages, 6);
  // The gaps between words come out of pdftotext as blanks or control bytes.
  std::string text;
  // Keeps line ends and drops blanks and control bytes, so "Task #1" is searched for as "Task#1".
  for (char ch : Shell("pdftotext '" + file + "' -"))
    if (ch == '\n' || static_cast<unsigned char>(ch) > ' ') text += ch;
  // The line end belongs to the search: without it "Task#10" would match as well.
  EXPECT_NE(text.find("Task#1\n"), std::string::npos);
  EXPECT_NE(text.find("Task#120"), std::string::npos);  // the last row is on the last page
  // The view is a child of the host, so it is destroyed first, while both objects still exist.
  view.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
