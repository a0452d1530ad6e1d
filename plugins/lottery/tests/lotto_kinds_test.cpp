// Lottery kinds: the combo's list and what each kind sets.
#include "lotto_kinds.h"

#include <gtest/gtest.h>

namespace {

using murvane::LottoKindState;

// The list is checked by position, so the order of the entries counts as much as their values.
// Kinds 2 and 3 are left out of the combo, yet ApplyLotteryKind still takes them in the next test.
TEST(LotteryKinds, TheComboListsSixKindsWithoutTwoAndThree) {
  const auto kinds = murvane::LotteryKinds();
  ASSERT_EQ(kinds.size(), 6u);
  const int values[] = {1, 4, 5, 6, 7, 8};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i].kind, values[i]);
  EXPECT_EQ(kinds[0].title, u"1.KR-로또(6/45)");
  EXPECT_EQ(kinds[1].title, u"4.VN-Xổ số Mega 6/45 Vietnam");
  EXPECT_EQ(kinds[5].title, u"8.워싱턴-메가 밀리언");
  // Pieces without a value are skipped; a title may hold ':'.
  const auto odd = murvane::ParseLotteryKindList(u"x:bad;;nocolon;9:a:b;-2:neg");
  // Five pieces go in and two come out. Only the first colon splits a piece, so 9:a:b gives kind 9
  // with the title a:b, and a negative kind such as -2 is kept.
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].kind, 9);
  EXPECT_EQ(odd[0].title, u"a:b");
  EXPECT_EQ(odd[1].kind, -2);
}

TEST(LotteryKinds, EachKindSetsItsRow) {
  struct Row {
    int kind, end, extract, bonusCnt, bonusLimit, cols, rows, markW, markH, fill, printMode;
  } rows[] = {
      {1, 45, 6, 0, 0, 7, 7, 100, 150, 1, 2},  {3, 45, 6, 0, 0, 7, 7, 100, 150, 1, 2},
      {4, 45, 6, 0, 0, 7, 7, 100, 150, 1, 2},  {2, 28, 5, 0, 0, 7, 7, 100, 150, 1, 2},
      {5, 69, 5, 1, 26, 10, 7, 100, 150, 1, 2}, {6, 69, 5, 1, 26, 7, 10, 100, 130, 1, 2},
      {7, 70, 5, 1, 25, 12, 7, 80, 180, 1, 0},  {8, 70, 5, 1, 25, 16, 5, 50, 100, 2, 2},
      // The default row keeps the mark sizes of the kind before (kind 8's here).
      {0, 45, 6, 0, 0, 7, 7, 50, 100, 1, 2},    {99, 45, 6, 0, 0, 7, 7, 50, 100, 1, 2},
  };
  for (const Row& r : rows) {
    LottoKindState s;
    s.m_nPrintKind = 2;
    // A start number of 9 is stale on purpose: each kind has to put it back to 1.
    s.m_nLimitStartNum = 9;
    // Kind 8 goes first because its marks are 50 by 100, a size no other listed kind sets. A kind
    // that leaves the mark size alone therefore shows it, as the rows for 0 and 99 expect.
    murvane::ApplyLotteryKind(s, 8);
    murvane::ApplyLotteryKind(s, r.kind);
    EXPECT_EQ(s.m_nGameType, r.kind);
    EXPECT_EQ(s.m_nLimitStartNum, 1) << r.kind;
    EXPECT_EQ(s.m_nLimitEndNum, r.end) << r.kind;
    EXPECT_EQ(s.m_nExtractNumCnt, r.extract) << r.kind;
    EXPECT_EQ(s.m_nBonusCnt, r.bonusCnt) << r.kind;
    EXPECT_EQ(s.m_nBonusNumLimit, r.bonusLimit) << r.kind;
    EXPECT_EQ(s.m_nSlipCols, r.cols) << r.kind;
    EXPECT_EQ(s.m_nSlipRows, r.rows) << r.kind;
    EXPECT_EQ(s.m_nMarkWidth, r.markW) << r.kind;
    EXPECT_EQ(s.m_nMarkHeight, r.markH) << r.kind;
    EXPECT_EQ(s.m_bFillMarks, r.fill) << r.kind;
    // Kind 7 expects print mode 0 although m_nPrintKind is 2; the other rows expect 2.
    EXPECT_EQ(s.m_nKindPrintMode, r.printMode) << r.kind;
  }
}

TEST(LotteryKinds, TheViewStartsWithKindOnesValues) {
  LottoKindState fresh, kind1;
  // A state nobody has applied a kind to must already agree with kind 1 in these fields, or the
  // first screen would differ from choosing kind 1 by hand.
  murvane::ApplyLotteryKind(kind1, 1);
  EXPECT_EQ(fresh.m_nLimitEndNum, kind1.m_nLimitEndNum);
  EXPECT_EQ(fresh.m_nExtractNumCnt, kind1.m_nExtractNumCnt);
  EXPECT_EQ(fresh.m_nSlipCols, kind1.m_nSlipCols);
  EXPECT_EQ(fresh.m_nMarkHeight, kind1.m_nMarkHeight);
}

}  // namespace
