// The number list over a real report model.
#include "number_list.h"

#include <gtest/gtest.h>

#include "platform/kits/report/report_model.h"
#include "tool_records.h"

namespace {

CNumCountSelRecord* Row(CXTPReportModel& m, int i) {
  // The cast gives null for a record of another type, which the first test checks before using the
  // row.
  return dynamic_cast<CNumCountSelRecord*>(m.GetRecords()->GetAt(i));
}

// One character for each row: position i stands for number i + 1.
std::u16string Marks(CXTPReportModel& m) {
  std::u16string out;
  for (int i = 0; i < m.GetRecords()->GetCount(); ++i) out += Row(m, i)->GetNumSelected() ? u'1' : u'0';
  return out;
}

TEST(NumberList, FortyFiveRowsMarkedFromTheNewestDrawAndChecked) {
  CXTPReportModel report;
  std::u16string checked = u"2,4";
  // The choice replaces the old "2,4" and is stored as written, blanks and bad parts included. For
  // the marks, blanks are ignored and 46 and x match no row.
  murvane::FillNumberList(report, u"3,11,19,27,35,43", u" 1,5 ,45,46,x", checked);
  ASSERT_EQ(report.GetRecords()->GetCount(), 45);
  EXPECT_EQ(checked, u" 1,5 ,45,46,x");
  for (int i = 0; i < 45; ++i) {
    CNumCountSelRecord* row = Row(report, i);
    ASSERT_NE(row, nullptr);
    const int n = i + 1;
    EXPECT_EQ(row->GetNum(), static_cast<DWORD>(n));
    EXPECT_EQ(row->GetNumDetectCount(), 0);
    const bool latest = n == 3 || n == 11 || n == 19 || n == 27 || n == 35 || n == 43;
    EXPECT_EQ(std::u16string(row->GetItem(4)->GetCaption(nullptr)), latest ? u"X" : u"") << n;
    EXPECT_EQ(row->GetNumSelected(), n == 1 || n == 5 || n == 45) << n;
  }
  // An empty choice keeps the chosen numbers; a refill rechecks them.
  murvane::FillNumberList(report, u"", u"", checked);
  // Row 4 is number 5, still checked from the stored text.
  EXPECT_EQ(Row(report, 4)->GetNumSelected(), 1);
  // An empty draw text clears the X that number 3 had.
  EXPECT_EQ(std::u16string(Row(report, 2)->GetItem(4)->GetCaption(nullptr)), u"");

  murvane::MarkNumsOfText(report, u"2,44");
  EXPECT_EQ(Marks(report), u"010000000000000000000000000000000000000000010");
}

TEST(NumberList, CountsChecksAndTheCollectedText) {
  CXTPReportModel report;
  std::u16string checked;
  murvane::FillNumberList(report, u"", u"7,20", checked);
  // The last argument sets the check: 9 becomes checked and 20 loses the check it got from the
  // fill, so 7 and 9 are collected below.
  EXPECT_TRUE(murvane::SetNumCount(report, 9, 12, 1));
  EXPECT_TRUE(murvane::SetNumCount(report, 20, 3, 0));
  // There is no row for 46, so nothing is set.
  EXPECT_FALSE(murvane::SetNumCount(report, 46, 1, 1));
  EXPECT_EQ(Row(report, 8)->GetNumDetectCount(), 12);
  EXPECT_EQ(Row(report, 19)->GetNumDetectCount(), 3);
  EXPECT_EQ(murvane::CollectCheckedNums(report, checked), 2);
  EXPECT_EQ(checked, u"7,9");
  murvane::MarkNumsOfText(report, u"");
  EXPECT_EQ(murvane::CollectCheckedNums(report, checked), 0);
  EXPECT_EQ(checked, u"");
}

TEST(NumberList, SelectedCandidatesOnceEachAscending) {
  struct Case {
    std::vector<DWORD_PTR> data;
    std::u16string text;
    int count;
  } cases[] = {{{12, 3, 0, 12, 45}, u"3,12,45", 3}, {{}, u"", 0}, {{0, 0}, u"", 0}, {{7}, u"7", 1}};
  for (const Case& c : cases) {
    int count = -1;
    // Zeros are dropped, the repeated 12 appears once and the rest is sorted.
    EXPECT_EQ(murvane::JoinSelectedNums(c.data, &count), c.text);
    EXPECT_EQ(count, c.count);
  }
  // This reader keeps -3 and takes 40 from "40x"; empty parts and "abc" give nothing.
  EXPECT_EQ(murvane::ReadNumberList(u"1, 2,,-3,abc,40x"), (std::vector<int>{1, 2, -3, 40}));
}

}  // namespace
