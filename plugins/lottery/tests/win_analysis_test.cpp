// The winning analysis of bet rows and the winning-number search, with draws from a real draw store.
#include "win_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "draw_store.h"
#include "lotto_records.h"
#include "platform/kits/report/report_model.h"
#include "test_env.h"
#include "test_helpers.h"

using namespace murvane;

namespace {

// A data.db with two kinds sharing draw number 1100.
class StoredDraws : public ::testing::Test {
 protected:
  // Both kinds are saved before SetGameType picks kind 1, so the load at the end must choose by
  // kind as well as by number. It leaves "3,11,19,27,35,43" in drawNums and 7 in bonus for the
  // tests below.
  void SetUp() override {
    const std::string dir = korvath::testing::MakeTempDir("win_analysis");
    korvath::testing::WriteFile(dir + "/Settings/.keep", "");
    ASSERT_TRUE(store.OpenDataDb(korvath::testing::Win(dir) + u"\\Settings\\data.db", true));
    Save(1100, 1, {3, 11, 19, 27, 35, 43}, 7);
    Save(1100, 5, {1, 2, 3, 4, 5, 0}, 9);
    store.SetGameType(1);
    ASSERT_TRUE(store.LoadDrawByNth(1100, &drawNums, &bonus, nullptr));
  }
  // Fills the number array and the comma-joined text from the same values, so the two cannot
  // disagree. An ASSERT inside a helper leaves only the helper: after a failed save SetUp still
  // goes on, and gtest then skips the test body.
  void Save(int nth, int kind, std::array<int, 6> n, int num7) {
    LottoDrawRow row;
    row.nth = nth;
    row.bat_type = kind;
    for (int i = 0; i < 6; ++i) {
      row.num[i] = n[i];
      row.nums += (i ? "," : "") + std::to_string(n[i]);
    }
    row.num7 = num7;
    ASSERT_TRUE(store.SaveDraw(row));
  }

  DrawStore store;
  std::u16string drawNums;
  int bonus = 0;
};

// The cast is unchecked, so `col` must be a column that holds a number item; the same goes for
// text items in Text().
double Number(CXTPReportRecord* row, int col) {
  return static_cast<CXTPReportRecordItemNumber*>(row->GetItem(col))->GetValue();
}

std::u16string Text(CXTPReportRecord* row, int col) {
  return std::u16string(static_cast<CXTPReportRecordItemText*>(row->GetItem(col))->GetValue().GetString());
}

// Rows are numbered from 1 in the order they are added. The record is handed to the report's
// collection, and the tests keep using the returned pointer only while the report lives.
CLottoBatNumRecord* BetRow(CXTPReportModel& report, const char16_t* games, const char16_t* base = u"") {
  auto* row = new CLottoBatNumRecord(report.GetRecords()->GetCount() + 1, u"25.01.01", 1100, games, 3, 0, base,
                                     u"", 0);
  report.GetRecords()->Add(row);
  return row;
}

}  // namespace

TEST_F(StoredDraws, GamesRankAgainstTheKindsDraw) {
  ASSERT_EQ(drawNums, u"3,11,19,27,35,43");
  ASSERT_EQ(bonus, 7);
  struct Case {
    const char16_t* game;
    // `shared` counts the six main numbers only. "43, 35, 27, 19, 11, 7" shares 5 although the 7
    // is the bonus; the bonus shows in the rank, 2 instead of 3. A rank of -1 means no win.
    int shared, rank;
    double prize;
  } cases[] = {
      {u"3,11,19,27,35,43", 6, 1, 100000000},
      {u"43, 35, 27, 19, 11, 7", 5, 2, 20000000},  // five and the bonus
      {u"3,11,19,27,35,8", 5, 3, 1000000},          // five without it
      {u"03 11\t19,27,1,2", 4, 4, 50000},
      {u"3,11,19,1,2,7", 3, 5, 5000},                // the bonus counts only with five
      {u"3,11,1,2,4,5", 2, -1, 0},
      {u"3,3,3,3,3,3", 1, -1, 0},                    // a repeated number counts once
      {u"abc", 0, -1, 0},
      {u"0,0,0,0,0,0", 0, -1, 0},
  };
  for (const Case& c : cases) {
    RankTotals totals;
    // 99 is neither a rank nor a prize of the table, so the checks below also prove that both
    // outputs are written when nothing is won.
    int rank = 99;
    double prize = 99;
    EXPECT_EQ(CheckGameAgainstDraw(c.game, drawNums, bonus, &totals, &rank, &prize), c.shared);
    EXPECT_EQ(rank, c.rank);
    EXPECT_EQ(prize, c.prize);
    int sum = 0;
    // Summing over all ranks shows that a winning game is counted once and in one rank only. Ranks
    // start at 1 and the array at 0, so rank 2 is found in count[1].
    for (int r = 0; r < kRankCount; ++r) sum += totals.count[r];
    EXPECT_EQ(sum, c.rank > 0 ? 1 : 0);
    if (c.rank > 0) {
      EXPECT_EQ(totals.count[c.rank - 1], 1);
    }
  }
  // Nothing is checked without totals, a draw text or a bonus.
  RankTotals totals;
  int rank = 99;
  // The game holds all six drawn numbers, yet a bonus of 0 makes the function treat the draw as
  // absent: it returns 0 and sets the rank to -1. The rank and prize pointers may be null, as
  // these calls show.
  EXPECT_EQ(CheckGameAgainstDraw(u"3,11,19,27,35,43", drawNums, 0, &totals, &rank, nullptr), 0);
  EXPECT_EQ(rank, -1);
  EXPECT_EQ(CheckGameAgainstDraw(u"3,11,19,27,35,43", u"", bonus, &totals, nullptr, nullptr), 0);
  EXPECT_EQ(CheckGameAgainstDraw(u"3,11,19,27,35,43", drawNums, bonus, nullptr, &rank, nullptr), 0);
  EXPECT_EQ(CheckGameAgainstDraw(u"", drawNums, bonus, &totals, nullptr, nullptr), 0);
  // The calls above that passed these totals left them untouched, even those given the full
  // winning game.
  EXPECT_EQ(totals.count[0], 0);
}

TEST_F(StoredDraws, RowsGetTheirCountsPrizesColoursAndMatchedBaseNumbers) {
  CXTPReportModel report;
  // One rank-1 and two rank-5 games, as the generator and the combination write them.
  CLottoBatNumRecord* win = BetRow(report, u"[03, 11, 19, 27, 35, 43]\r\n[03,11,19,01,02,04][03,11,19,05,06,08]\r\n",
                                   u"43, 1, 3, 43, 44");
  // Four shared numbers give rank 4. The row below shares five without the bonus 7, so it is rank
  // 3, and its "memo" line yields no game.
  CLottoBatNumRecord* rank4 = BetRow(report, u"[03,11,19,27,01,02]");
  CLottoBatNumRecord* rank3 = BetRow(report, u"memo\n[03,11,19,27,35,44]\n");
  CLottoBatNumRecord* none = BetRow(report, u"");

  // The result is the number of rows, including the one without games: the four rows hold five
  // games.
  EXPECT_EQ(AnalyseBetRows(*report.GetRecords(), drawNums, bonus, true), 4);
  EXPECT_EQ(Number(win, kBatColRank1), 1);
  EXPECT_EQ(Number(win, kBatColRank5), 2);
  // 1,000,000,000 for the rank-1 game plus 2 x 5,000 for the two rank-5 games. The rows use
  // amounts of their own: CheckGameAgainstDraw reports 100,000,000 for rank 1.
  EXPECT_EQ(Number(win, kBatColTotalPrize), 1000010000);
  // The rank-5 prizes are left out here, so this is 10,000 less than the total.
  EXPECT_EQ(Number(win, kBatColPrize1To4), 1000000000);
  // The base numbers were "43, 1, 3, 43, 44". The result keeps those that were drawn, in ascending
  // order and without the repeated 43.
  EXPECT_EQ(Text(win, kBatColBaseMatched), u"3,43");
  EXPECT_EQ(win->GetItem(kBatColRank1)->GetTextColor(), kLottoRed);
  // A rank cell is tinted only when its count is above zero, and the tint differs between rank 1
  // and rank 5. The rank 2 cell, with a count of 0, stays black on white.
  EXPECT_EQ(win->GetItem(kBatColRank1)->GetBackgroundColor(), 0xF0DEEBu);
  EXPECT_EQ(win->GetItem(kBatColRank5)->GetBackgroundColor(), 0xF4F3F2u);
  EXPECT_EQ(win->GetItem(kBatColRank2)->GetTextColor(), kAnalysisBlack);
  EXPECT_EQ(win->GetItem(kBatColRank2)->GetBackgroundColor(), kAnalysisWhite);
  EXPECT_EQ(win->GetItem(kBatColTotalPrize)->GetTextColor(), kLottoRed);
  EXPECT_EQ(win->GetItem(kBatColPrize1To4)->GetTextColor(), kLottoBlue);
  EXPECT_EQ(win->GetItem(kBatColPrize1To4)->GetBackgroundColor(), 0xD0EBFDu);
  EXPECT_EQ(Number(rank4, kBatColRank4), 1);
  EXPECT_EQ(Number(rank4, kBatColPrize1To4), 50000);
  EXPECT_EQ(Number(rank3, kBatColRank3), 1);
  EXPECT_EQ(Number(rank3, kBatColTotalPrize), 1500000);
  EXPECT_EQ(none->GetItem(kBatColPrize1To4)->GetBackgroundColor(), kAnalysisWhite);
  EXPECT_EQ(none->GetItem(kBatColTotalPrize)->GetTextColor(), kAnalysisBlack);
  // Only rows with a win of ranks 1 to 3 stay visible.
  EXPECT_TRUE(win->IsVisible());
  // This row did win 50,000, but rank 4 lies outside the ranks that the last argument keeps in
  // view.
  EXPECT_FALSE(rank4->IsVisible());
  EXPECT_TRUE(rank3->IsVisible());
  EXPECT_FALSE(none->IsVisible());

  // Without a chosen draw every row is cleared (and hidden with the check set).
  AnalyseBetRows(*report.GetRecords(), u"", 0, false);
  // The earlier results must be overwritten, not just left alone, or the row would go on showing
  // the prizes of a draw that is no longer chosen.
  EXPECT_EQ(Number(win, kBatColRank1), 0);
  EXPECT_EQ(Number(win, kBatColTotalPrize), 0);
  EXPECT_EQ(Text(win, kBatColBaseMatched), u"");
  EXPECT_EQ(win->GetItem(kBatColRank1)->GetBackgroundColor(), kAnalysisWhite);
  // The first analysis had hidden this row. With the last argument false, the analysis makes it
  // visible again.
  EXPECT_TRUE(rank4->IsVisible());
  // The draw text is complete, but a bonus of 0 counts as no draw. No row has a win then, so the
  // filter hides even the one with the rank-1 game.
  AnalyseBetRows(*report.GetRecords(), drawNums, 0, true);
  for (int i = 0; i < report.GetRecords()->GetCount(); ++i) EXPECT_FALSE(report.GetRecords()->GetAt(i)->IsVisible());
}

TEST_F(StoredDraws, GamesTextIsCutAtBracketsAndLineEnds) {
  RankTotals totals;
  // A long piece is read whole: its first six numbers are the game.
  const std::u16string longPiece = u"[3,11,19,27,35,43" + std::u16string(600, u' ') + u", 9]";
  EXPECT_EQ(CheckGamesText(longPiece, drawNums, bonus, totals), 1);
  EXPECT_EQ(totals.count[0], 1);
  totals = {};
  // Pieces that hold nothing but blanks and brackets are not counted as games.
  EXPECT_EQ(CheckGamesText(u"\r\n\r\n  ]\n[  \n", drawNums, bonus, totals), 0);
  // The three games end in different ways: at a bracket followed by a lone carriage return, at a
  // bracket followed by a newline, and at the end of the text with no bracket at all. They share
  // four numbers, five and the bonus, and three, which gives ranks 4, 2 and 5.
  EXPECT_EQ(CheckGamesText(u"[3,11,19,27,1,2]\r[3,11,19,27,35,7]\n3,11,19,1,2,4", drawNums, bonus, totals), 3);
  EXPECT_EQ(totals.count[3], 1);
  EXPECT_EQ(totals.count[1], 1);
  EXPECT_EQ(totals.count[4], 1);
  // The other kind's draw of the same number ranks the same game otherwise.
  store.SetGameType(5);
  std::u16string kind5;
  int bonus5 = 0;
  ASSERT_TRUE(store.LoadDrawByNth(1100, &kind5, &bonus5, nullptr));
  totals = {};
  CheckGamesText(u"[1,2,3,4,5,9]", kind5, bonus5, totals);
  EXPECT_EQ(totals.count[1], 1);  // five and the bonus 9
}

TEST(WinningSearch, WinningNumbersStopAtRepeatsRangeAndTheLastComma) {
  struct Case {
    const char16_t* text;
    // How many numbers were read before the reading ended. A repeat (5,5) or a value above 45 ends
    // it at five, a leading "x" at zero, and a seventh number is not taken. "3 4" between two
    // commas yields a single number, so that text gives five.
    int count;
    // Square, round and curly brackets are removed while blanks stay. The text is kept past the
    // point where the reading ended, so the 46 is still in it.
    const char16_t* cleaned;
  } cases[] = {
      {u"1,2,3,4,5,45", 6, u"1,2,3,4,5,45"},
      {u"1,2,3,4,5,5", 5, u"1,2,3,4,5,5"},
      {u"[1],(2),{3},4, 5 ,6", 6, u"1,2,3,4, 5 ,6"},
      {u"1,2,3,4,5,46", 5, u"1,2,3,4,5,46"},
      {u"1,2,3,4,5,6,7", 6, u"1,2,3,4,5,6,7"},
      {u"1,2,3 4,5,6", 5, u"1,2,3 4,5,6"},
      {u"1,2,3", 3, u"1,2,3"},
      {u"", 0, u""},
      {u"x,1,2,3,4,5", 0, u"x,1,2,3,4,5"},
  };
  for (const Case& c : cases) {
    const WinningNumbers w = ReadWinningNumbers(c.text);
    EXPECT_EQ(w.count, c.count);
    EXPECT_EQ(w.cleaned, c.cleaned);
  }
  const WinningNumbers w = ReadWinningNumbers(u"1,2,3,4,5,45");
  // The flags are indexed by the number itself, so index 45 must exist and index 0 stays unset.
  EXPECT_TRUE(w.flags[45]);
  EXPECT_FALSE(w.flags[6]);
  EXPECT_FALSE(w.flags[0]);
}

TEST(WinningSearch, LinesReadSixNumbersAfterTheirTitle) {
  const WinningFlags flags = ReadWinningNumbers(u"1,2,3,4,5,6").flags;
  struct Case {
    const char16_t* line;
    bool qualifies;
    // The matches found so far are reported even for a line that does not qualify: "1,2,3,,4,5"
    // stops at the empty piece with 3. The line of eleven numbers reports 0.
    int matched;
  } cases[] = {
      {u"[01, 02, 03, 10, 11, 12]", true, 3},
      {u"토요일 게임: [01, 02, 03, 04, 05, 06]", true, 6},
      {u"1,2,3,4,5", false, 5},
      {u"1,2,3,4,5,6,7", true, 6},              // the reading ends at six matched
      {u"40,41,42,43,44,45,1", false, 1},       // seven read
      {u"1,1,1,1,1,1", true, 1},                // a repeated number matches once
      {u"46,1,2,3,4,5", false, 0},
      {u"1,2,3,,4,5", false, 3},
      {u"11,12,13,14,15,16,17,18,19,20,21", false, 0},  // more than ten numbers
      {u"", false, 0},
  };
  // The loop must take each case by reference, because the failure message works out its index
  // from its address within the array.
  for (const Case& c : cases) {
    int matched = 99;
    EXPECT_EQ(ParseSearchLine(c.line, flags, kSearchHighest, kSearchRoom, kSearchWanted, &matched), c.qualifies)
        << static_cast<int>(&c - cases);
    EXPECT_EQ(matched, c.matched) << static_cast<int>(&c - cases);
  }
  // The argument is the count of matched numbers, not a rank: 3 gives fifth place, 6 gives first
  // and 2 has no label. SearchPrize takes the same count and returns 0 for 7.
  EXPECT_EQ(SearchLabel(3), u"5등");
  EXPECT_EQ(SearchLabel(6), u"*(1등)");
  EXPECT_EQ(SearchLabel(2), u"");
  EXPECT_EQ(SearchPrize(5), 10000000);
  EXPECT_EQ(SearchPrize(7), 0);
}

TEST_F(StoredDraws, SearchListsSheetLineAndRankOfEachLine) {
  const std::u16string games =
      u"[01, 02, 03, 04, 05, 06]\r\n"
      u"[03, 11, 19, 40, 41, 42]\r\n"   // 3: listed
      u"[03, 11, 44, 40, 41, 42]\r\n"   // 2: listed only from 1
      u"short line\r\n"
      u"[03, 11, 19, 27, 35, 44]\r\n"   // line 5: sheet 1
      u"[03, 11, 19, 27, 35, 43]";      // line 6: sheet 2
  std::vector<SearchRow> rows = SearchWinningNums(games, drawNums, true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, u"1 P/2행/3개 : [03, 11, 19, 40, 41, 42]5등");
  EXPECT_EQ(rows[1].text, u"1 P/5행/5개 : [03, 11, 19, 27, 35, 44]*(2등)");
  EXPECT_EQ(rows[2].text, u"2 P/6행/6개 : [03, 11, 19, 27, 35, 43]*(1등)");
  // `no` counts the listed rows, so it is 3 here while the line is 6.
  EXPECT_EQ(rows[2].no, 3);
  EXPECT_EQ(rows[2].sheet, 2);
  EXPECT_EQ(rows[2].line, 6);
  EXPECT_EQ(rows[2].prize, 100000000);
  EXPECT_EQ(rows[2].game, u"[03, 11, 19, 27, 35, 43]");
  EXPECT_EQ(rows[1].sheet, 1);

  rows = SearchWinningNums(games, drawNums, false);
  // One match is enough now. "short line" is still missing, since it does not hold six numbers.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text, u"1 P/1행/1개 : [01, 02, 03, 04, 05, 06]");
  EXPECT_EQ(rows[2].text, u"1 P/3행/2개 : [03, 11, 44, 40, 41, 42]");
  EXPECT_EQ(rows[2].prize, 0);

  // A repeated winning number stops the reading: one "none" row.
  rows = SearchWinningNums(games, u"(1,2,3,4,5,5)", true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, u"없음 : 1,2,3,4,5,5");
  // A `no` of 0 is what marks the "none" row. Its sheet, line and matched fields hold a fixed 9,
  // which must not be taken for a result.
  EXPECT_EQ(rows[0].no, 0);
  EXPECT_EQ(rows[0].sheet, 9);
  EXPECT_EQ(rows[0].line, 9);
  EXPECT_EQ(rows[0].matched, 9);
  // No line listed: the same row.
  rows = SearchWinningNums(u"[40, 41, 42, 43, 44, 45]", drawNums, true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, u"없음 : 3,11,19,27,35,43");
}

TEST(WinningSearch, RandomTextsGiveBoundedResults) {
  // Texts of the characters the readers care about, and some they do not.
  std::mt19937 rng(3);
  const char16_t alphabet[] = u"0123456789,,,, \t\r\n\n[]()(){}::-+x가";
  for (int round = 0; round < 2000; ++round) {
    std::u16string games, winning;
    const int len = static_cast<int>(rng() % 300);
    // The array includes the terminating null; subtracting 1 keeps it out of the texts. Characters
    // listed several times, such as the comma, are drawn more often.
    for (int i = 0; i < len; ++i) games += alphabet[rng() % (std::size(alphabet) - 1)];
    for (int i = static_cast<int>(rng() % 30); i > 0; --i) winning += alphabet[rng() % (std::size(alphabet) - 1)];
    const int lines = static_cast<int>(std::count(games.begin(), games.end(), u'\n')) + 1;
    for (const SearchRow& row : SearchWinningNums(games, winning, rng() % 2 == 0)) {
      if (row.no == 0) {
        EXPECT_EQ(row.line, 9);
        continue;
      }
      EXPECT_GE(row.matched, 1);
      EXPECT_LE(row.matched, kSearchWanted);
      EXPECT_GE(row.line, 1);
      EXPECT_LE(row.line, lines);
      EXPECT_EQ(row.sheet, (row.line - 1) / kSearchLinesPerSheet + 1);
    }
    RankTotals totals;
    // The bonus runs from 1 to 45 and is never 0, which would switch the check off.
    const int checked = CheckGamesText(games, winning, 1 + static_cast<int>(rng() % 45), totals);
    int wins = 0;
    for (int c : totals.count) wins += c;
    // A game wins in one rank at most, and each checked game takes up at least one character of
    // the text.
    EXPECT_LE(wins, checked);
    EXPECT_LE(checked, static_cast<int>(games.size()));
  }
}
