// The past-draw list filled from a real data.db into a real combo and report model.
#include "past_draws.h"

#include <gtest/gtest.h>

#include "lotto_records.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::W;

murvane::LottoDrawRow Draw(int nth, int kind, const char* nums, int bonus, const char* date) {
  murvane::LottoDrawRow row;
  row.nth = nth;
  row.bat_type = kind;
  row.nums = nums;
  row.num7 = bonus;
  row.bat_date = date;
  return row;
}

class PastDrawsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object has to exist before the windows below are created.
    platform::ui::EnsureApplication();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(combo_.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, RECT{0, 0, 260, 200}, &main_, 3045));
    // A new folder for each test keeps draws saved by one test out of the next.
    const std::string dir = korvath::testing::MakeTempDir("past_draws");
    ASSERT_TRUE(store_.OpenDataDb(W(dir + "/data.db"), true));
  }
  // The combo is a child of this window and is destroyed with it.
  void TearDown() override { main_.DestroyWindow(); }
  CWnd main_;
  CComboBox combo_;
  CXTPReportModel report_;
  murvane::DrawStore store_;
  murvane::PastDrawState state_;
};

TEST_F(PastDrawsTest, AnEmptyTableLeavesTheListsEmptyAndTheNextLoadStartsAfterZero) {
  state_.m_szDrawNums = u"kept";
  // With no draws the result and the stored lower number are both 0, and the selected draw's
  // numbers stay as they were.
  EXPECT_EQ(murvane::LoadPastDraws(store_, -1, 2000, &combo_, &report_, state_), 0);
  EXPECT_EQ(combo_.GetCount(), 0);
  EXPECT_EQ(report_.GetRecords()->GetCount(), 0);
  EXPECT_EQ(state_.m_nLowerDrawNth, 0);
  EXPECT_EQ(state_.m_szDrawNums, u"kept");
  // The next call reads the draws after 0: all of them.
  store_.SaveDraws({Draw(1, 1, "1,2,3,4,5,6", 7, "2002-12-07"), Draw(2, 1, "9,13,21,25,32,42", 2, "2002-12-14")});
  // The result is the lowest draw number that was read, here 1.
  EXPECT_EQ(murvane::LoadPastDraws(store_, state_.m_nLowerDrawNth, 2000, &combo_, &report_, state_), 1);
  EXPECT_EQ(combo_.GetCount(), 2);
}

TEST_F(PastDrawsTest, TheNewestDrawOfTheKindIsSelected) {
  // The draws are saved out of order, and the highest number, 1101, belongs to kind 5, so it must
  // not be chosen for kind 1.
  store_.SaveDraws({Draw(1100, 1, "3,11,19,27,35,43", 44, "2024-01-06"), Draw(1099, 1, "1,2,3,4,5,6", 7, "2023-12-30"),
                    Draw(1101, 5, "10,20,30,40,50", 9, "2024-01-07")});
  state_.m_szLatestDrawNums = u"old";
  EXPECT_EQ(murvane::LoadPastDraws(store_, -1, 2000, &combo_, &report_, state_), 1099);
  ASSERT_EQ(combo_.GetCount(), 2);
  // The list runs from the newest draw down, with the bonus number after the plus sign; the item
  // data holds the draw number.
  EXPECT_EQ(combo_.GetLBText(0), u"1100회 : 2024-01-06 / 3,11,19,27,35,43+44");
  EXPECT_EQ(combo_.GetItemData(0), 1100u);
  EXPECT_EQ(combo_.GetItemData(1), 1099u);
  EXPECT_EQ(combo_.GetCurSel(), 0);
  EXPECT_EQ(state_.m_szLatestDrawNums, u"3,11,19,27,35,43");
  EXPECT_EQ(state_.m_szDrawNums, u"3,11,19,27,35,43");
  EXPECT_EQ(state_.m_nDrawBonus, 44);
  EXPECT_EQ(state_.m_nSelDrawNth, 1100);
  ASSERT_EQ(report_.GetRecords()->GetCount(), 2);
  // The report has the same order as the combo, so its second row is 1099.
  auto* row = dynamic_cast<murvane::CLottoNumRecord*>(report_.GetRecords()->GetAt(1));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetNth(), 1099);

  // Another kind lists its own draws; a kind without draws clears the latest numbers.
  store_.SetGameType(5);
  // The report may be null: then only the combo is filled, and the report keeps its two rows of
  // kind 1.
  EXPECT_EQ(murvane::LoadPastDraws(store_, -1, 2000, &combo_, nullptr, state_), 1101);
  EXPECT_EQ(combo_.GetCount(), 1);
  store_.SetGameType(7);
  // Those two rows are still there before this call, so the 0 rows checked below show that a load
  // without draws empties the report as well as the combo.
  EXPECT_EQ(murvane::LoadPastDraws(store_, -1, 2000, &combo_, &report_, state_), 0);
  EXPECT_EQ(state_.m_szLatestDrawNums, u"");
  EXPECT_EQ(combo_.GetCount(), 0);
  EXPECT_EQ(report_.GetRecords()->GetCount(), 0);
}

}  // namespace
