// The games text read into bet sheets.
#include "bet_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_helpers.h"

namespace {

using korvath::testing::W;
using murvane::LottoBetSheetMap;
using murvane::LottoParseKind;

const LottoParseKind kKind1{6, 0};  // 6/45, no special ball
const LottoParseKind kKind5{5, 1};  // 5 numbers and a special ball

std::vector<int> Mains(const murvane::LottoGame& g, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(g.nums[i]);
  return v;
}

TEST(BetSheets, LinesGiveTheirNumbersAndSpecialBall) {
  struct Case {
    const char* line;
    LottoParseKind kind;
    std::vector<int> mains;  // the first kind.numsPerGame slots
    int special, flag;
  } cases[] = {
      {"1, 2, 3, 4, 5(6)", kKind5, {1, 2, 3, 4, 5}, 6, 1},
      {"1, 2, 3, 4, 5(6)", kKind1, {1, 2, 3, 4, 5, 0}, 6, 0},
      {"[01, 07, 13, 22, 38, 45]", kKind1, {1, 7, 13, 22, 38, 45}, 0, 0},
      {"[03,11,19,27,35,43]", kKind1, {3, 11, 19, 27, 35, 43}, 0, 0},
      {"A/B=  10,20,30,40,50,(7)", kKind5, {10, 20, 30, 40, 50}, 0, 0},  // only five tokens are read
      {"(7), 10, 20, 30, 40", kKind5, {0, 10, 20, 30, 40}, 7, 1},         // a marked token keeps its place
      {"shop: 1,2,3,4,5,6,7,8", kKind1, {1, 2, 3, 4, 5, 6}, 0, 0},
      {"1,2,3,4,5,6/2024-01-06", kKind1, {1, 2, 3, 4, 5, 6}, 0, 0},
      {"1,,2,3", kKind1, {1, 2, 3, 0, 0, 0}, 0, 0},                        // empty pieces are no tokens
      {"300,-4,7x,[[9", kKind1, {0, 0, 7, 9, 0, 0}, 0, 0},                 // out of a byte: 0
      {"\t 5 ,6\r", kKind1, {5, 6, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    LottoBetSheetMap sheets;
    int games = -1;
    ASSERT_EQ(murvane::ParseGameList(W(c.line), c.kind, sheets, &games), 1) << c.line;
    EXPECT_EQ(games, 1);
    const murvane::LottoGame& g = sheets.at(1)->games.at(0);
    EXPECT_EQ(Mains(g, c.kind.numsPerGame), c.mains) << c.line;
    EXPECT_EQ(g.special, c.special) << c.line;
    EXPECT_EQ(g.bSpecial, c.flag) << c.line;
    EXPECT_EQ(g.numCnt, c.kind.numsPerGame) << c.line;
  }
}

TEST(BetSheets, LinesWithoutNumbersAreDropped) {
  LottoBetSheetMap sheets;
  int games = -1;
  EXPECT_EQ(murvane::ParseGameList(u"\r\n   \r\nhead=\r\n,,,\r\nx:/2024-01-01\r\n", kKind1, sheets, &games), 0);
  EXPECT_EQ(games, 0);
  EXPECT_TRUE(sheets.empty());
}

TEST(BetSheets, SheetsHoldFiveGamesAndOneHeader) {
  std::u16string text;
  for (int i = 0; i < 12; ++i) text += u"[01, 02, 03, 04, 05, 06]\r\n";
  LottoBetSheetMap sheets;
  int games = 0;
  EXPECT_EQ(murvane::ParseGameList(text, kKind1, sheets, &games), 3);
  EXPECT_EQ(games, 12);
  EXPECT_EQ(sheets.at(1)->gameCnt, 5);
  EXPECT_EQ(sheets.at(2)->gameCnt, 5);
  EXPECT_EQ(sheets.at(3)->gameCnt, 2);
  EXPECT_EQ(sheets.at(3)->games.size(), 2u);

  // A changed first header starts a sheet at once, and its count starts again;
  // the same header in another case, or none, stays on the sheet.
  const std::u16string headed =
      u"Kim/Shop/7=1,2,3,4,5,6\n"
      u"KIM=1,2,3,4,5,6\n"
      u"1,2,3,4,5,6\n"
      u"Lee/Shop=1,2,3,4,5,6/2024-02-03\n"
      u"Lee=1,2,3,4,5,6\nLee=1,2,3,4,5,6\nLee=1,2,3,4,5,6\nLee=1,2,3,4,5,6\n"
      u"Lee=1,2,3,4,5,6\n"
      u"kim//9=1,2,3,4,5,6\n"
      u"kim/Other=1,2,3,4,5,6";
  EXPECT_EQ(murvane::ParseGameList(headed, kKind1, sheets, &games), 5);
  EXPECT_EQ(games, 11);
  const int counts[] = {3, 5, 1, 1, 1};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(sheets.at(n)->gameCnt, counts[n - 1]) << n;
  EXPECT_EQ(sheets.at(1)->header[0], u"Kim");
  EXPECT_EQ(sheets.at(1)->header[1], u"Shop");
  EXPECT_EQ(sheets.at(1)->header[2], u"7");
  EXPECT_EQ(sheets.at(1)->date.wYear, 0);
  EXPECT_EQ(sheets.at(2)->header[0], u"Lee");
  EXPECT_EQ(sheets.at(2)->date.wYear, 2024);
  EXPECT_EQ(sheets.at(2)->date.wMonth, 2);
  EXPECT_EQ(sheets.at(2)->date.wDay, 3);
  EXPECT_EQ(sheets.at(3)->header[0], u"Lee");  // the sixth Lee game
  EXPECT_EQ(sheets.at(3)->date.wDay, 3);       // the last date read so far
  EXPECT_EQ(sheets.at(4)->header[2], u"9");
  EXPECT_EQ(sheets.at(5)->header[1], u"Other");
}

TEST(BetSheets, AnotherParseFreesTheSheets) {
  LottoBetSheetMap sheets;
  murvane::ParseGameList(u"1,2,3\n4,5,6", kKind1, sheets, nullptr);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(murvane::ParseGameList(u"", kKind1, sheets, nullptr), 0);
  EXPECT_TRUE(sheets.empty());
  // A very long line is read whole.
  std::u16string line = std::u16string(600, u' ') + u"1," + std::u16string(40, u' ') + u"2";
  murvane::ParseGameList(line, kKind1, sheets, nullptr);
  EXPECT_EQ(Mains(sheets.at(1)->games[0], 2), (std::vector<int>{1, 2}));
}

}  // namespace
