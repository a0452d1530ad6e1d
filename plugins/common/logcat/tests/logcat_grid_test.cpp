// The log grid (offscreen Qt): its set-up, rows made from records, the Time
// and LogLV filter rules through the filter bar, a worker's batch with the
// newest row shown, and the layout kept under "FilterBarGrid".
#include "logcat_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

using kvlog::CFilterBarGridCtrl;
using kvlog::logcat_record_s;

constexpr const TCHAR* kState = u"FilterBarGrid";

// A record with the given time and level; its other texts fixed.
void Fill(logcat_record_s* r, int line, const char16_t* time, const char16_t* level) {
  *r = logcat_record_s{};
  r->line = line;
  std::char_traits<char16_t>::copy(r->date, u"12-17", 6);
  std::char_traits<char16_t>::copy(r->time, time, std::char_traits<char16_t>::length(time) + 1);
  std::char_traits<char16_t>::copy(r->level, level, std::char_traits<char16_t>::length(level) + 1);
  std::char_traits<char16_t>::copy(r->pid, u"4821", 5);
  std::char_traits<char16_t>::copy(r->tid, u"5678", 5);
}

class LogGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ClearState();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 640, 300, nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    kvlog::FreeLogcatRecords(&records);
    ClearState();
  }
  static void ClearState() { platform::AppProfile().WriteProfileString(kState, nullptr, nullptr); }
  bool Create(CFilterBarGridCtrl& grid) {
    return grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 640, 300}, &owner, 2020) != FALSE;
  }
  // Parses `lines` into the record list and adds them one by one.
  void AddLines(CFilterBarGridCtrl& grid, const std::vector<std::u16string>& lines) {
    for (const std::u16string& line : lines) {
      logcat_record_s* r = kvlog::ParseLogcatLine(&records, line.c_str(), static_cast<int>(line.size()));
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(kvlog::AddLogcatRecordRow(&grid, r, TRUE), 1);
    }
  }
  // The labels of one column over the rows shown.
  static std::vector<std::u16string> Shown(const CFilterBarGridCtrl& grid, int column) {
    std::vector<std::u16string> out;
    for (int p = 0; p < grid.GetShownRowCount(); ++p) {
      const CString label = grid.GetShownRow(p)->GetItem(column)->GetLabel();
      out.emplace_back(label.GetString(), static_cast<size_t>(label.GetLength()));
    }
    return out;
  }

  CWnd owner;
  kvlog::LogcatRecordList records;
};

TEST_F(LogGrid, SetUpOnCreation) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  EXPECT_TRUE(grid.IsMarkSortedColumn());
  EXPECT_EQ(grid.GetHeaderFlags(), 5u);
  EXPECT_TRUE(grid.IsRowHeaderEnabled());
  EXPECT_EQ(grid.GetRowHeaderWidth(), 30);
  EXPECT_TRUE(grid.IsWholeRowSel());
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_FALSE(grid.OnTrackHeader());
  EXPECT_TRUE(grid.IsFilterBarEnabled());
  EXPECT_EQ(grid.GetFilterBarEmptyText(), CString(u"<all>"));
  const struct {
    const char16_t* title;
    int width;
    int align;
    int headerAlign;
  } columns[] = {{u"Line", 60, HDF_CENTER, HDF_CENTER}, {u"Date", 80, HDF_LEFT, HDF_LEFT},
                 {u"Time", 80, HDF_LEFT, HDF_LEFT},     {u"LogLV", 80, HDF_RIGHT, HDF_LEFT},
                 {u"PID", 150, HDF_LEFT, HDF_LEFT},     {u"Thread", 150, HDF_LEFT, HDF_LEFT},
                 {u"Tag", 150, HDF_LEFT, HDF_LEFT},     {u"Message", 150, HDF_LEFT, HDF_LEFT}};
  ASSERT_EQ(grid.GetColumnCount(), 8);
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(grid.GetColumnName(c), CString(columns[c].title));
    EXPECT_EQ(grid.GetColumnWidth(c), columns[c].width);
    EXPECT_EQ(grid.GetColumnAlign(c), columns[c].align);
    EXPECT_EQ(grid.GetHeaderAlign(c), columns[c].headerAlign);
  }
  CObject* made = RUNTIME_CLASS(CFilterBarGridCtrl)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<CFilterBarGridCtrl*>(made), nullptr);
  delete made;
}

TEST_F(LogGrid, RowOfARecord) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  AddLines(grid,
           {u"12-17 07:33:52.123  4821  5678 I ActivityManager: Start proc", u"\r", u"--------- beginning of main"});
  ASSERT_EQ(grid.GetRowCount(), 3);
  const struct {
    int row;
    const char16_t* cells[8];
  } expected[] = {
      {0, {u"0", u"12-17", u"07:33:52.123", u"I", u"4821", u"5678", u"ActivityManager", u"Start proc"}},
      {1, {u"1", u"", u"", u"", u"", u"", u"", u""}},
      {2, {u"2", u"", u"", u"", u"", u"", u"--------- beginning of main", u""}},
  };
  for (const auto& e : expected) {
    for (int c = 0; c < 8; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << c);
      EXPECT_EQ(grid.GetRow(e.row)->GetItem(c)->GetLabel(), CString(e.cells[c]));
    }
  }
  // The line number is a number (it sorts as one), the texts are texts.
  EXPECT_EQ(grid.GetRow(2)->GetItem(0)->GetValue().vt, VT_I4);
  EXPECT_EQ(grid.GetRow(0)->GetItem(7)->GetValue().vt, VT_BSTR);
  // The newest row is the selected one.
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(2));
  EXPECT_EQ(kvlog::AddLogcatRecordRow(nullptr, records[0], TRUE), 0);
  EXPECT_EQ(kvlog::AddLogcatRecordRow(&grid, nullptr, TRUE), 0);
}

TEST_F(LogGrid, TimeFilterSplitsAtTheWordOr) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  const char16_t* times[] = {u"07:33:52.123", u"07:33:59.001", u"08:01:00.500", u"err-1", u"Error-2", u"Or-3"};
  records.resize(std::size(times));
  for (size_t i = 0; i < std::size(times); ++i) {
    records[i] = new logcat_record_s;
    Fill(records[i], static_cast<int>(i), times[i], u"I");
    kvlog::AddLogcatRecordRow(&grid, records[i], FALSE);
  }
  const struct {
    const char16_t* filter;
    std::vector<std::u16string> shown;
  } cases[] = {
      {u"", {u"07:33:52.123", u"07:33:59.001", u"08:01:00.500", u"err-1", u"Error-2", u"Or-3"}},
      {u"07:33", {u"07:33:52.123", u"07:33:59.001"}},
      {u"07:33 or 08:01", {u"07:33:52.123", u"07:33:59.001", u"08:01:00.500"}},
      {u"  52.1   OR   08:01  ", {u"07:33:52.123", u"08:01:00.500"}},
      {u"59 or 99 or 500", {u"07:33:59.001", u"08:01:00.500"}},
      {u"ERR", {u"err-1", u"Error-2"}},
      // Letters "or" inside a word do not cut the filter.
      {u"error", {u"Error-2"}},
      {u"err-1or", {}},
      {u"or-3", {u"Or-3"}},
      // Empty alternatives are passed over; none at all shows every row.
      {u"09: or  or -1", {u"err-1"}},
      {u"07:33 or ", {u"07:33:52.123", u"07:33:59.001"}},
      {u" or ", {u"07:33:52.123", u"07:33:59.001", u"08:01:00.500", u"err-1", u"Error-2", u"Or-3"}},
      {u"nothing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter, c.filter + std::char_traits<char16_t>::length(c.filter)));
    ASSERT_TRUE(grid.SetFilterBarText(2, c.filter));
    EXPECT_EQ(Shown(grid, 2), c.shown);
  }
}

TEST_F(LogGrid, LevelFilterComparesByPriority) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  const char16_t* levels[] = {u"V", u"D", u"I", u"W", u"E", u"F", u"", u"A"};
  records.resize(std::size(levels));
  for (size_t i = 0; i < std::size(levels); ++i) {
    records[i] = new logcat_record_s;
    Fill(records[i], static_cast<int>(i), u"07:33:52.123", levels[i]);
    kvlog::AddLogcatRecordRow(&grid, records[i], FALSE);
  }
  const std::vector<std::u16string> all = {u"V", u"D", u"I", u"W", u"E", u"F", u"", u"A"};
  const struct {
    const char16_t* filter;
    std::vector<std::u16string> shown;
  } cases[] = {
      {u"", all},
      {u"  > ", all},
      {u"E", {u"E"}},
      {u"=E", {u"E"}},
      {u"e", {u"E"}},
      {u"<W", {u"V", u"D", u"I", u"", u"A"}},
      {u">I", {u"W", u"E", u"F"}},
      {u" > i ", {u"W", u"E", u"F"}},
      {u"<V", {u"", u"A"}},
      {u">F", {}},
      {u"=V", {u"V"}},
      // Digits are Android's priority numbers: 2 V, 3 D, 4 I, 5 W, 6 E, 7 F.
      {u">2", {u"D", u"I", u"W", u"E", u"F"}},
      {u"<4", {u"V", u"D", u"", u"A"}},
      {u"7", {u"F"}},
      {u">5", {u"E", u"F"}},
      // A text that names no level is matched as in other columns.
      {u"a", {u"A"}},
      {u">9", {}},
      {u"=A", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter, c.filter + std::char_traits<char16_t>::length(c.filter)));
    ASSERT_TRUE(grid.SetFilterBarText(3, c.filter));
    EXPECT_EQ(Shown(grid, 3), c.shown);
  }
  // Other columns: the grid's own rule (the label contains the text).
  grid.SetFilterBarText(3, u"");
  ASSERT_TRUE(grid.SetFilterBarText(1, u"2-1"));
  EXPECT_EQ(grid.GetShownRowCount(), 8);
  ASSERT_TRUE(grid.SetFilterBarText(1, u"12-18"));
  EXPECT_EQ(grid.GetShownRowCount(), 0);
}

TEST_F(LogGrid, ABatchShowsTheNewestRow) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  constexpr int kRows = 5000;
  for (int i = 0; i < kRows; ++i) {
    const std::string number = std::to_string(i);
    const std::u16string line = u"12-17 07:33:52.123  4821  5678 " + std::u16string(i % 2 ? u"I" : u"E") +
                                u" Tag: line " + std::u16string(number.begin(), number.end());
    ASSERT_NE(kvlog::ParseLogcatLine(&records, line.c_str(), static_cast<int>(line.size())), nullptr);
  }
  EXPECT_EQ(kvlog::AddLogcatRecordRows(&grid, records.data(), records.data() + kRows), kRows);
  ASSERT_EQ(grid.GetRowCount(), kRows);
  CBCGPGridRow* newest = grid.GetRow(kRows - 1);
  EXPECT_EQ(grid.GetCurSel(), newest);
  EXPECT_FALSE(grid.GetRowRect(newest).IsRectEmpty());  // scrolled into view
  EXPECT_GT(grid.GetTopPosition(), 0);
  EXPECT_TRUE(grid.GetRowRect(grid.GetRow(0)).IsRectEmpty());

  // With a filter the newest row shown is selected; a batch of hidden rows leaves the selection.
  ASSERT_TRUE(grid.SetFilterBarText(3, u"E"));
  std::vector<logcat_record_s*> more;
  for (const char16_t* text :
       {u"12-17 07:40:00.000  4821  5678 E Tag: shown", u"12-17 07:40:00.001  4821  5678 I Tag: hidden"}) {
    more.push_back(kvlog::ParseLogcatLine(&records, text, -1));
  }
  EXPECT_EQ(kvlog::AddLogcatRecordRows(&grid, more.data(), more.data() + 2), 2);
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(kRows));
  EXPECT_EQ(kvlog::AddLogcatRecordRows(&grid, more.data() + 1, more.data() + 2), 1);
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(kRows));
  EXPECT_EQ(kvlog::AddLogcatRecordRows(&grid, more.data(), more.data()), 0);
}

TEST_F(LogGrid, LayoutKeptUnderItsName) {
  {
    CFilterBarGridCtrl grid;
    ASSERT_TRUE(Create(grid));
    grid.SetColumnWidth(6, 222);
    grid.SetColumnVisible(4, FALSE);
    grid.Sort(0, FALSE);
    // Destroyed with the object: the layout is saved on the way.
  }
  LPBYTE data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(platform::AppProfile().GetProfileBinary(kState, u"ColumnsLayout", &data, &size));
  EXPECT_GT(size, 0u);
  free(data);

  CFilterBarGridCtrl again;
  ASSERT_TRUE(Create(again));
  EXPECT_EQ(again.GetColumnWidth(6), 222);
  EXPECT_FALSE(again.GetColumnVisible(4));
  EXPECT_EQ(again.GetSortColumn(), 0);
  EXPECT_EQ(again.GetColumnWidth(7), 150);
  again.SetColumnWidth(7, 99);
  again.DestroyWindow();

  CFilterBarGridCtrl third;
  ASSERT_TRUE(Create(third));
  EXPECT_EQ(third.GetColumnWidth(7), 99);
}

}  // namespace
