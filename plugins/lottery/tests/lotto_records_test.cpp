// The report rows: cells in column order, their captions, colours and buttons.
#include "lotto_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_helpers.h"

namespace {

using korvath::testing::U;

// Reads the cells from index 0, including the leading one without a caption, which is why the
// expected lists start with an empty text. A moved or added column shows up as a shifted list.
std::vector<std::string> Captions(CXTPReportRecord& row) {
  std::vector<std::string> out;
  for (int i = 0; i < row.GetItemCount(); ++i) out.push_back(U(std::u16string(row.GetItem(i)->GetCaption(nullptr))));
  return out;
}

TEST(LottoRecords, RowsHoldTheirCellsInColumnOrder) {
  murvane::CLottoNumRecord draw(1100, u"3,11,19,27,35,43", 44, u"2024-01-06");
  EXPECT_EQ(Captions(draw), (std::vector<std::string>{"", "1100", "3,11,19,27,35,43", "44", "2024-01-06"}));
  EXPECT_EQ(draw.GetNth(), 1100);

  // The money 1500000.4 is shown without its fraction, as 1500000. The 0 after it is a cell that
  // no constructor argument fills.
  murvane::CResultLottoNumRecord result(3, u"[01, 02, 03, 04, 05, 06]", 2, 4, 5, 1500000.4, u"3등");
  EXPECT_EQ(Captions(result),
            (std::vector<std::string>{"", "3", "[01, 02, 03, 04, 05, 06]", "2", "4", "5", "1500000", "0", "3등"}));

  // A null text is accepted for the last cell and gives an empty caption.
  murvane::CRedundantLottoNumRecord excluded(7, u"[01, 02]", 5, 1021, nullptr);
  EXPECT_EQ(Captions(excluded), (std::vector<std::string>{"", "7", "[01, 02]", "5", "1021", ""}));
}

TEST(LottoRecords, BetRowCutsTheShortGamesCellAndCarriesButtonsAndColours) {
  // One line is 24 characters plus the line break, 26 in all. 23 lines make 598, so the loop adds
  // a 24th and stops at 624, which is well past the 490 the short cell keeps.
  std::u16string games;
  while (games.size() < 600) games += u"[01, 02, 03, 04, 05, 06]\r\n";
  murvane::CLottoBatNumRecord row(1, u"2024-01-06", 1101, games.c_str(), 24, 2, u"1,2,3", u"kim", 2.5e9);
  ASSERT_EQ(row.GetItemCount(), murvane::kBatColCount);
  EXPECT_EQ(std::u16string(row.GetItem(murvane::kBatColGamesShort)->GetCaption(nullptr)), games.substr(0, 490));
  // The row keeps the whole text beside the cut cell, so code that needs every game must use
  // GetGames and not the caption.
  EXPECT_EQ(std::u16string(row.GetGames()), games);
  EXPECT_EQ(row.GetTargetNth(), 1101);
  // 2500000000 does not fit a signed 32-bit integer, so this also fails if the money passes
  // through an int on its way to the caption.
  EXPECT_EQ(U(std::u16string(row.GetItem(murvane::kBatColRank1Money)->GetCaption(nullptr))), "2500000000");

  CXTPReportRecordItemControls* buttons = row.GetItem(murvane::kBatColGamesShort)->GetItemControls();
  ASSERT_EQ(buttons->GetSize(), 3);
  const char* captions[] = {" 분석 ", " 인쇄 ", "엑셀저장"};
  const int widths[] = {36, 36, 52};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(U(std::u16string(buttons->GetAt(i)->m_strCaption)), captions[i]);
    // The index follows the order in which the buttons were added, and it tells them apart without
    // comparing captions.
    EXPECT_EQ(buttons->GetAt(i)->m_nIndex, i);
    EXPECT_EQ(buttons->GetAt(i)->m_size.cx, widths[i]);
  }
  EXPECT_TRUE(row.GetItem(murvane::kBatColBaseNums)->HasItemControls());
  EXPECT_TRUE(row.GetItem(murvane::kBatColFounders)->HasItemControls());

  // A COLORREF is laid out as 0x00BBGGRR, so 0xE9F2FD means red FD, green F2 and blue E9. Columns
  // that set only one of the two colours must leave the other at the report's default.
  struct Colour {
    int column;
    COLORREF text, back;
  } colours[] = {
      {murvane::kBatColTargetNth, XTP_REPORT_COLOR_DEFAULT, 0xE9F2FD},
      {murvane::kBatColGameCnt, XTP_REPORT_COLOR_DEFAULT, 0xF7ECF4},
      {murvane::kBatColBaseNums, XTP_REPORT_COLOR_DEFAULT, 0xE7F9FE},
      {murvane::kBatColBaseMatched, murvane::kLottoBlue, 0xD0FDF5},
      {murvane::kBatColRank1Money, murvane::kLottoRed, XTP_REPORT_COLOR_DEFAULT},
      {murvane::kBatColRank1, murvane::kLottoRed, XTP_REPORT_COLOR_DEFAULT},
      {murvane::kBatColRank4, murvane::kLottoMagenta, XTP_REPORT_COLOR_DEFAULT},
      {murvane::kBatColRank5, murvane::kLottoBlue, XTP_REPORT_COLOR_DEFAULT},
      {murvane::kBatColTotalPrize, murvane::kLottoMagenta, XTP_REPORT_COLOR_DEFAULT},
      {murvane::kBatColPrize1To4, murvane::kLottoBlue, 0xD0EBFD},
  };
  // The column goes into the failure message, since the colours alone would not tell which row of
  // the table failed.
  for (const Colour& c : colours) {
    EXPECT_EQ(row.GetItem(c.column)->GetTextColor(), c.text) << c.column;
    EXPECT_EQ(row.GetItem(c.column)->GetBackgroundColor(), c.back) << c.column;
  }

  // The analysis fills ranks and prizes; cells start at 0.
  EXPECT_EQ(row.GetNumberValue(murvane::kBatColRank3), 0.0);
  row.SetRankCount(3, 2);
  row.SetRankCount(6, 9);  // no such rank: nothing changes
  // The total comes first and the part for ranks 1 to 4 second. The two values differ so that
  // swapped cells would be noticed.
  row.SetTotalPrize(3000000, 2900000);
  row.SetBaseMatched(u"1,2");
  EXPECT_EQ(row.GetNumberValue(murvane::kBatColRank3), 2.0);
  EXPECT_EQ(row.GetNumberValue(murvane::kBatColTotalPrize), 3000000.0);
  EXPECT_EQ(row.GetNumberValue(murvane::kBatColPrize1To4), 2900000.0);
  EXPECT_EQ(std::u16string(row.GetItem(murvane::kBatColBaseMatched)->GetCaption(nullptr)), u"1,2");
}

}  // namespace
