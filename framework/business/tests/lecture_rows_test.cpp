// The lecture manager's rows: cell kinds and captions per column, the "..."
// buttons and the modified mark.
#include "lecture_rows.h"

#include <gtest/gtest.h>

#include <set>

#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"

namespace {

SYSTEMTIME Day(WORD y, WORD m, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
  SYSTEMTIME st{};
  st.wYear = y;
  st.wMonth = m;
  st.wDay = d;
  st.wHour = h;
  st.wMinute = mi;
  st.wSecond = s;
  return st;
}

// The columns of a row that carry a "..." button.
std::set<int> ButtonColumns(CMyReportRecordBase& row) {
  std::set<int> out;
  for (int c = 0; c < row.GetItemCount(); ++c) {
    CXTPReportRecordItemControls* controls = row.GetItem(c)->GetItemControls();
    if (!controls || controls->GetSize() == 0) continue;
    EXPECT_EQ(controls->GetAt(0)->GetCaption(), u"...") << c;
    out.insert(c);
  }
  return out;
}

TEST(LectureRows, ProductRow) {
  const SYSTEMTIME start = Day(2026, 3, 2), end = Day(2026, 6, 30), base = Day(2026, 1, 1);
  CProductRptCtlRecord row(10, 9, 0x0102, 1, 7, 3, u"미적분", 2, 4, 2026, 1, 55, u"Park", 1, 0, 1, 1, 0, 0, u"",
                           u"https://x", 2, u"a.png", u"b.png", u"", 1, u"d1", u"", u"", 12, 30, 410, 12000.5, 12500,
                           9000, 2500, 300, 0, 3, 2, u"A,B", u"1,2,3", 0, 5, 55, u"Park", &start, &end, &base, 1);
  ASSERT_EQ(row.GetItemCount(), 50);
  EXPECT_EQ(ButtonColumns(row), (std::set<int>{7, 23, 24, 25, 27, 28, 29, 42}));
  const struct {
    int column;
    const char16_t* caption;
  } cases[] = {{0, u"*"},          {1, u"10"},          {7, u"미적분"},      {10, u"2,026"},     {13, u"Park"},
               {21, u"https://x"}, {33, u"12,000.5"},   {34, u"12,500"},     {39, u"3"},         {41, u"A,B"},
               {43, u"0"},         {47, u"2026-03-02"}, {48, u"2026-06-30"}, {49, u"2026-01-01"}};
  for (const auto& c : cases)
    EXPECT_EQ(platform::WideToUtf8(std::u16string(row.GetItem(c.column)->GetCaption())),
              platform::WideToUtf8(c.caption))
        << c.column;
  EXPECT_EQ(row.GetCheckValue(14), 1);
  EXPECT_EQ(row.GetCheckValue(15), 0);
  EXPECT_EQ(row.GetOptionsValue(32), 410u);
  EXPECT_EQ(row.GetVersionNumValue(3), 0x0102u);
  EXPECT_NE(dynamic_cast<CMyReportRecordItemNumber*>(row.GetItem(1)), nullptr);
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemNumber*>(row.GetItem(43)), nullptr);  // the toolkit's plain number
  EXPECT_NE(row.IsModified(), 0);
}

TEST(LectureRows, TocAndPackageRows) {
  const SYSTEMTIME fileTime = Day(2026, 4, 1, 12, 0, 5), none{};
  CTocItemsRptCtlRecord row(5, 9, 3, 10, 0, 1, u"", 7, 1, 2, 3, u"1강", u"k", u"f", 55, u"Park", 60, u"lee", u"good", 1,
                            u"https://play", u"/m", u"a.mp4", u"mp4", 2, u"1280x720", &fileTime, 6000000000ull,
                            u"/local", u"b.mp4", 42, &fileTime, 2, u"", u"", 1, 0, u"", u"", 3725, 65, 10, 5, 1, 0, 501,
                            u"kim", 0);
  ASSERT_EQ(row.GetItemCount(), 48);
  EXPECT_EQ(ButtonColumns(row), (std::set<int>{12, 18, 30, 35}));
  EXPECT_EQ(row.GetItem(26)->GetCaption(), u"1280x720");
  EXPECT_EQ(row.GetItem(27)->GetCaption(), u"2026-04-01 12:00:05");
  EXPECT_EQ(row.GetUInt64Value(28), 6000000000ull);
  EXPECT_EQ(row.GetTimeSeconds(40), 3725);
  EXPECT_EQ(row.GetTimeSeconds(41), 65);
  EXPECT_EQ(row.GetItem(47)->GetCaption(), u"kim");
  EXPECT_EQ(row.IsModified(), 0);
  (void)none;

  CPkgRptCtlRecord pkg(1, 2, u"t3", u"t4", u"t5", 6, 7, 8, 9, 10, u"t11", 1, 0, 1, u"t15", u"", u"", u"", u"", u"", u"",
                       u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"t35", 1);
  ASSERT_EQ(pkg.GetItemCount(), 36);
  EXPECT_EQ(pkg.GetItem(10)->GetCaption(), u"10");
  EXPECT_EQ(pkg.GetItem(11)->GetCaption(), u"t11");
  EXPECT_EQ(pkg.GetCheckValue(14), 1);
  EXPECT_EQ(pkg.GetItem(35)->GetCaption(), u"t35");
  EXPECT_TRUE(ButtonColumns(pkg).empty());
  EXPECT_NE(pkg.IsModified(), 0);
}

}  // namespace
