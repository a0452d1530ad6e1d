/*
 * Checks how six-number games are combined from chosen numbers, from a single verdict up to a
 * whole job. CombineFilter gives a game one verdict, weighing its spacing, its place on the slip
 * grid, the past draws in a PastDrawIndex and the games already in the text. CombineNumbers feeds
 * it the selections and gathers accepted lines and excluded rows. RunCombineJob sits on top: it
 * takes the draws of one kind from a store, normalises the text and hands the work to a module or
 * to the built-in walk. The helpers turn texts and results back into number arrays, so that whole
 * runs can be compared as sets.
 */
#include "combination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

using namespace murvane;

namespace {

using Game = std::array<int, 6>;

// Without nums the stored text is joined from the numbers unpadded, so 5 becomes "5" and not "05".
// A test that needs a draw whose text equals a game's padded text must pass nums itself.
LottoDrawRow Draw(int nth, int kind, Game n, std::string nums = {}) {
  LottoDrawRow row;
  row.nth = nth;
  row.bat_type = kind;
  for (int i = 0; i < 6; ++i) row.num[i] = n[i];
  if (nums.empty())
    for (int i = 0; i < 6; ++i) row.nums += (i ? "," : "") + std::to_string(n[i]);
  else
    row.nums = nums;
  return row;
}

// Games of a games text's "[...]" lines.
std::vector<std::string> Lines(const std::string& games) {
  // Splits at CR LF only. An unterminated last line is kept, while a final line break adds no
  // empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = games.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(games.substr(start, end - start));
  if (start < games.size()) lines.push_back(games.substr(start));
  return lines;
}

// Reads the first six runs of digits and skips whatever stands between them. Fewer than six runs
// leave zeros at the end, which the callers' range checks can tell from a real game.
Game Parse(const std::string& text) {
  Game g{};
  int k = 0;
  for (std::size_t p = 0; p < text.size() && k < 6;) {
    while (p < text.size() && (text[p] < '0' || text[p] > '9')) ++p;
    std::size_t q = p;
    while (q < text.size() && text[q] >= '0' && text[q] <= '9') ++q;
    // A run of more than three digits becomes 1000, beyond the highest number, so a long random
    // run is neither a valid number nor too large for std::stoi.
    if (q > p) g[static_cast<std::size_t>(k++)] = q - p > 3 ? 1000 : std::stoi(text.substr(p, q - p));
    p = q;
  }
  return g;
}

// Every game the walk made: accepted lines and excluded rows.
std::set<Game> Walked(const CombineResult& r, const std::string& before = {}) {
  // The text must begin with before, which is cut off first. Games found present are in neither
  // list and so are missing here, and the set folds repeats: its size equals r.walked only if no
  // game was walked twice and none was already present.
  std::set<Game> games;
  for (const std::string& line : Lines(r.games.substr(before.size()))) games.insert(Parse(line));
  for (const ExcludedGame& e : r.excluded) games.insert(Parse(e.key));
  return games;
}

// Opens the configurable limits. Numbers up to 100 are at most 99 apart, and no game can share
// seven numbers with a draw, so neither limit can be reached. The grid check has no setting here
// and can still exclude a game.
CombineSettings Lenient() {
  CombineSettings s;
  s.oddCombine = false;
  s.maxGap = 100;
  s.minSpan = 0;
  s.maxMatchExclude = 7;
  return s;
}

}  // namespace

// Each row of the table is built to fall to one filter. The draws are ordered so that two of them
// tie at four shared numbers, which shows that the earlier one is named.
TEST(CombineFilter, EachFilterDecidesWithItsReasonAndCells) {
  const DrawSnapshot draws({Draw(801, 1, {1, 2, 3, 30, 40, 45}),
                            Draw(802, 1, {3, 10, 18, 26, 40, 41}),        // 4 shared with 3,10,18,26,34,44
                            Draw(803, 1, {2, 9, 15, 23, 41, 42}),         // 4 shared with 2,9,15,23,31,40
                            Draw(804, 1, {2, 9, 31, 40, 43, 44}),         // also 4: a later row, not reported
                            Draw(805, 1, {5, 12, 19, 27, 35, 45}, "05,12,19,27,35,45"),  // the same text
                            Draw(806, 1, {4, 11, 21, 29, 38, 45})});      // 3 shared with 4,11,20,30,39,45
  const PastDrawIndex index(draws);
  struct Case {
    Game game;
    CombineVerdict verdict;
    // These are the shared and nth cells of the excluded row, and their meaning follows the
    // verdict. A wide gap puts the gap in the second (30 - 1 = 29), the grid and narrow checks put
    // -1 and -2 there, and a past draw puts the shared count in the first. The second then names
    // the draw only for the identical text, 805, and stays 0 for a partial match.
    int cell1, cell2;
    const char* reason;
  } cases[] = {
      {{1, 30, 31, 33, 38, 44}, CombineVerdict::kWideGap, 0, 29, "간격넓음:29"},
      {{1, 8, 15, 22, 29, 36}, CombineVerdict::kGrid, 0, -1, "확률 저조-1 (격자형)"},    // one column
      {{1, 2, 3, 4, 5, 26}, CombineVerdict::kGrid, 0, -1, "확률 저조-1 (격자형)"},       // two rows
      {{1, 2, 4, 7, 11, 23}, CombineVerdict::kNarrow, 0, -2, "확률 저조-2:쏠림=22/G-cnt=5"},
      {{1, 9, 17, 25, 33, 41}, CombineVerdict::kNarrow, 0, -2, "확률 저조-2:쏠림=40/G-cnt=1"},
      {{3, 10, 18, 26, 34, 44}, CombineVerdict::kPastDraw, 4, 0, "802회 (4개) 당첨 (3,10,18,26,40,41)"},
      {{2, 9, 15, 23, 31, 40}, CombineVerdict::kPastDraw, 4, 0, "803회 (4개) 당첨 (2,9,15,23,41,42)"},
      {{5, 12, 19, 27, 35, 45}, CombineVerdict::kPastDraw, 6, 805, "805회 (6개) 당첨 (05,12,19,27,35,45)"},
      {{4, 11, 20, 30, 39, 45}, CombineVerdict::kAccepted, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // A new filter for each case, because an accepted game is appended to the filter's text and
    // would count as present in later checks.
    CombineFilter filter(CombineSettings{}, index, "");
    ExcludedGame e;
    e.no = 77;
    EXPECT_EQ(filter.Check(c.game, &e), c.verdict) << NormalGameText(c.game);
    if (c.verdict == CombineVerdict::kAccepted) {
      EXPECT_EQ(filter.games(), "[" + NormalGameText(c.game) + "]\r\n");
      continue;
    }
    EXPECT_EQ(e.key, NormalGameText(c.game));
    EXPECT_EQ(e.shared, c.cell1);
    EXPECT_EQ(e.nth, c.cell2);
    EXPECT_EQ(e.reason, c.reason);
    EXPECT_EQ(filter.games(), "");
  }

  // The threshold decides: five shared numbers are needed with 5.
  CombineSettings five;
  five.maxMatchExclude = 5;
  CombineFilter filter(five, index, "");
  // Four numbers are shared with draw 802, enough to exclude under the default settings but one
  // short of five. The row pointer may be null when no details are wanted.
  EXPECT_EQ(filter.Check({3, 10, 18, 26, 34, 44}, nullptr), CombineVerdict::kAccepted);
  // The exact text excludes even below the threshold.
  EXPECT_EQ(filter.Check({5, 12, 19, 27, 35, 45}, nullptr), CombineVerdict::kPastDraw);
}

// Presence means that the padded, comma-joined text of the game occurs anywhere in the games text.
// Brackets and line starts play no part, so "104,11,20,30,39,450" contains the game, while blanks
// after the commas or a missing leading zero hide it.
TEST(CombineFilter, GamesInTheTextAreSkippedAsATextSearchFindsThem) {
  const DrawSnapshot none;
  const PastDrawIndex index(none);
  const Game game{4, 11, 20, 30, 39, 45};
  struct Case {
    const char* games;
    bool present;
  } cases[] = {
      {"[04,11,20,30,39,45]\r\n", true},
      {"memo\r\n[04,11,20,30,39,45]", true},
      {"x=04,11,20,30,39,45,46 / 25.01.01\r\n", true},    // inside a longer list
      {"104,11,20,30,39,450", true},                      // inside longer numbers, as text
      {"[04, 11, 20, 30, 39, 45]\r\n", false},            // the generator's blanks
      {"[4,11,20,30,39,45]\r\n", false},
      {"04,11,20,30,39\r\n45", false},
      {"", false},
  };
  for (const Case& c : cases) {
    CombineFilter filter(CombineSettings{}, index, c.games);
    const CombineVerdict v = filter.Check(game, nullptr);
    EXPECT_EQ(v, c.present ? CombineVerdict::kPresent : CombineVerdict::kAccepted) << c.games;
    // Either way the second check finds the game: it was in the text from the start, or the first
    // check accepted and appended it.
    EXPECT_EQ(filter.Check(game, nullptr), CombineVerdict::kPresent) << "after it was appended: " << c.games;
  }
}

// Compares the filter's presence check with std::string::find. The fixed seed repeats the same
// texts on every run, so a failure can be reproduced.
TEST(CombineFilter, PresenceMatchesAPlainTextSearchOnRandomTexts) {
  // Texts of digits, commas and a few other characters; every window a game text could be.
  std::mt19937 rng(7);
  // Commas are repeated to make number lists likely. The array also holds a terminating null,
  // which the index below leaves out by sizeof - 1.
  const char alphabet[] = "0123456789,,,,, [1";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int len = 20 + static_cast<int>(rng() % 200);
    for (int i = 0; i < len; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
    // Some real game texts inside.
    Game g;
    for (int k = 0; k < 3; ++k) {
      // The set gives six distinct numbers in ascending order, the form a game must have. Values
      // up to 100 bring in three-digit numbers as well.
      std::set<int> picked;
      while (picked.size() < 6) picked.insert(1 + static_cast<int>(rng() % 100));
      std::copy(picked.begin(), picked.end(), g.begin());
      // The text has at least 20 characters here, so the remainder is never taken by zero. A later
      // insertion may split an earlier game, which gives broken near matches to test.
      text.insert(rng() % text.size(), NormalGameText(g));
    }
    const DrawSnapshot none;
    const PastDrawIndex index(none);
    CombineSettings open = Lenient();
    // Every window of six groups of the text, as a game.
    for (std::size_t p = 0; p + 17 <= text.size(); ++p) {
      // The shortest game text has 17 characters, six two-digit numbers and five commas; 23 would
      // hold six of three digits. A window may start inside a number, as the text search may too.
      const Game candidate = Parse(text.substr(p, 23));
      // greater_equal finds any neighbours that do not rise, so repeated numbers are dropped along
      // with unsorted ones.
      if (std::adjacent_find(candidate.begin(), candidate.end(), std::greater_equal<int>()) != candidate.end() ||
          candidate[0] < 1 || candidate[5] > 100)
        continue;
      // Built anew for each window, so that games accepted earlier do not add to the text that
      // find searches.
      CombineFilter filter(open, index, text);
      const bool found = text.find(NormalGameText(candidate)) != std::string::npos;
      const CombineVerdict v = filter.Check(candidate, nullptr);
      // Another verdict, such as the grid one, says nothing about presence and is left out of the
      // comparison.
      if (v == CombineVerdict::kPresent || v == CombineVerdict::kAccepted) {
        EXPECT_EQ(v == CombineVerdict::kPresent, found) << text << " / " << NormalGameText(candidate);
      }
    }
  }
}

// The index must give the same best count and name the same draw as the snapshot's own search,
// ties included. Some draws are spoiled on purpose, with a zero, a repeated number or a number out
// of range, since stored rows may hold them.
TEST(PastDrawIndex, AnswersAsTheSnapshotOnRandomDraws) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    std::vector<LottoDrawRow> rows;
    const int count = 1 + static_cast<int>(rng() % 300);
    for (int i = 0; i < count; ++i) {
      std::set<int> picked;
      while (picked.size() < 6) picked.insert(1 + static_cast<int>(rng() % 45));
      Game n;
      std::copy(picked.begin(), picked.end(), n.begin());
      if (rng() % 20 == 0) n[5] = 0;                    // a five-number draw
      if (rng() % 30 == 0) n[4] = n[3];                 // a number stored twice
      if (rng() % 40 == 0) n[2] = 120;                  // beyond the highest number
      rows.push_back(Draw(1000 + i, 1, n));
    }
    const DrawSnapshot snapshot(rows);
    const PastDrawIndex index(snapshot);
    for (int t = 0; t < 400; ++t) {
      std::set<int> picked;
      while (picked.size() < 6) picked.insert(1 + static_cast<int>(rng() % 45));
      Game g;
      std::copy(picked.begin(), picked.end(), g.begin());
      if (t % 50 == 0) g[1] = g[0];  // a game holding a number twice
      int nth = 0, at = -1;
      std::string nums;
      const int expected = snapshot.MaxMatch(g, &nth, &nums);
      // The index reports a position and the snapshot a draw number, so the position is translated
      // through Draw before comparing. A negative position means no match and stands for draw 0.
      ASSERT_EQ(index.MaxMatch(g, &at), expected) << round << "/" << t;
      EXPECT_EQ(at >= 0 ? index.Draw(at).nth : 0, nth);
    }
  }
  const DrawSnapshot empty;
  // Starts at a value other than -1, so the check below proves that MaxMatch writes the position
  // even when there are no draws.
  int at = 5;
  EXPECT_EQ(PastDrawIndex(empty).MaxMatch({1, 2, 3, 4, 5, 6}, &at), 0);
  EXPECT_EQ(at, -1);
}

TEST(CombineWalk, SpacingRuleFirstNumberLimitAndOddSteps) {
  const DrawSnapshot none;
  // 1, 2 and 3 are never together; every other pairing of positions is walked.
  const std::vector<int> chosen{1, 2, 3, 10, 20, 30, 40};
  const CombineResult r = CombineNumbers(chosen, Lenient(), "", none);
  const std::set<Game> games = Walked(r);
  // The counts agree only if each walked game was a different one.
  EXPECT_EQ(static_cast<int>(games.size()), r.walked);
  EXPECT_EQ(r.walked, 3);  // 7 choose 6 = 7, less the four that hold 1, 2 and 3
  for (const Game& g : games)
    EXPECT_FALSE(g[0] == 1 && g[1] == 2 && g[2] == 3) << NormalGameText(g);
  EXPECT_TRUE(games.count({1, 2, 10, 20, 30, 40}));

  // Every chosen number 25 or higher: nothing is made, the text stays.
  std::vector<std::pair<int, int>> progress;
  GeneratorHooks hooks;
  hooks.progress = [&](int pos, int range) { progress.emplace_back(pos, range); };
  const CombineResult high = CombineNumbers({25, 28, 31, 34, 37, 40, 43}, Lenient(), "keep", none, hooks);
  EXPECT_EQ(high.walked, 0);
  EXPECT_EQ(high.games, "keep");
  // Progress is still reported when no game can be made: a first and a last step, both with the
  // count of chosen numbers as the range. The text comes back without even a line break added.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 7}, {7, 7}}));

  // Eight numbers three apart: all 28 selections; with odd steps only the 7 whose position steps are odd.
  const std::vector<int> spaced{1, 4, 7, 10, 13, 16, 19, 22};
  EXPECT_EQ(CombineNumbers(spaced, Lenient(), "", none).walked, 28);
  CombineSettings odd = Lenient();
  odd.oddCombine = true;
  const CombineResult oddRun = CombineNumbers(spaced, odd, "", none);
  // Counting positions from 0, the start must be even and each step odd. From 0 there is one
  // selection with all steps 1 and five with a single step of 3; from 2 only the one with all
  // steps 1 fits. That makes 1 + 5 + 1 = 7.
  EXPECT_EQ(oddRun.walked, 7);
  EXPECT_TRUE(Walked(oddRun).count({1, 4, 7, 10, 13, 16}));
  EXPECT_TRUE(Walked(oddRun).count({7, 10, 13, 16, 19, 22}));
  EXPECT_FALSE(Walked(oddRun).count({4, 7, 10, 13, 16, 19}));  // first position 1 is skipped

  // The stop flag ends the walk after the current game.
  std::atomic<bool> stop{true};
  GeneratorHooks stopping;
  stopping.stop = &stop;
  // The flag is set before the walk begins, yet one game is made, because it is looked at only
  // after a game.
  EXPECT_EQ(CombineNumbers(spaced, Lenient(), "", none, stopping).walked, 1);
}

// The text passed in has no line break at its end, so the walk must add one before its first game
// or the memo and the game would share a line.
TEST(CombineWalk, AppendsAfterTheTextOnItsOwnLineAndNumbersTheExclusions) {
  const DrawSnapshot draws({Draw(700, 1, {4, 11, 20, 30, 1, 2})});
  const std::vector<int> chosen{4, 11, 20, 30, 39, 44, 45};
  CombineSettings s;
  s.oddCombine = false;
  const CombineResult r = CombineNumbers(chosen, s, "1회 메모", draws);
  const std::vector<std::string> lines = Lines(r.games);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "1회 메모");
  EXPECT_EQ(r.games.substr(r.games.size() - 2), "\r\n");
  // Each walked game ends in exactly one of three places: appended, found present or excluded.
  EXPECT_EQ(r.accepted + r.present + static_cast<int>(r.excluded.size()), r.walked);
  EXPECT_EQ(static_cast<int>(lines.size()) - 1, r.accepted);
  for (std::size_t i = 0; i < r.excluded.size(); ++i) EXPECT_EQ(r.excluded[i].no, static_cast<int>(i) + 1);
  // The games holding 4, 11, 20 and 30 share four with draw 700.
  int pastDraw = 0;
  for (const ExcludedGame& e : r.excluded)
    if (e.reason.find("700회 (4개) 당첨 (4,11,20,30,1,2)") == 0) ++pastDraw;
  EXPECT_EQ(pastDraw, 3);  // 4, 11, 20 and 30 with two of 39, 44 and 45
  // The other four selections leave out one of 4, 11, 20 and 30, so they share three numbers with
  // the draw and stay below the threshold.
  EXPECT_EQ(r.accepted, 4);
  EXPECT_TRUE(r.newGames);

  // A second run over its own output adds nothing and lists the same exclusions.
  const CombineResult again = CombineNumbers(chosen, s, r.games, draws);
  // The accepted games are now found in the text and counted as present. The excluded ones were
  // never written there, so they are judged and listed again.
  EXPECT_EQ(again.games, r.games);
  EXPECT_EQ(again.present, r.accepted);
  EXPECT_EQ(again.excluded.size(), r.excluded.size());
}

// Each line is judged alone. Blanks and tabs separate numbers as commas do, the order does not
// matter, and a line that is not exactly six distinct numbers from 1 to 100 is dropped whole.
TEST(CombineText, NormalisesLinesForTheModule) {
  std::unordered_map<std::string, int> seen;
  const std::string out = NormaliseGamesText(
      "[01, 02, 03, 04, 05, 06]\r\n"
      "6,5,4,3,2,1\r\n"          // the same game again
      "1\t2 3,4,5,7\r\n"
      "1,2,3,4,5\r\n"            // five numbers
      "1,1,2,3,4,5\r\n"          // not distinct
      "1,2,3,4,5,6,7\r\n"        // seven
      "a=1,2,3,4,5,8\r\n"        // a header
      "1,2,3,4,5,101\r\n"        // beyond the highest number
      "0,2,3,4,5,9\r\n"
      "[1,2,3,4,5,9](x)\r\n"     // a second bracket is no blank
      "[10,20,30,40,44,100]",
      &seen);
  EXPECT_EQ(out, "01,02,03,04,05,06\r\n01,02,03,04,05,07\r\n10,20,30,40,44,100");
  EXPECT_EQ(seen.size(), 3u);
  // The map holds the line's position in the input, counted from 1. The repeated second line
  // counts too, so this game has 3 and not 2.
  EXPECT_EQ(seen.at("01,02,03,04,05,07"), 3);
  EXPECT_EQ(NormaliseGamesText(""), "");
}

TEST(CombineText, GridCellsOptionsAndQuestion) {
  // Seven cells to a row, both counted from 1: for 45, 44 / 7 = 6 gives row 7 and 44 % 7 = 2 gives
  // column 3.
  struct Cell {
    int n, row, col;
  } cells[] = {{1, 1, 1}, {6, 1, 6}, {7, 1, 7}, {8, 2, 1}, {14, 2, 7}, {45, 7, 3}, {49, 7, 7}};
  for (const Cell& c : cells) {
    EXPECT_EQ(GetSlipGridCell(c.n).row, c.row) << c.n;
    EXPECT_EQ(GetSlipGridCell(c.n).col, c.col) << c.n;
  }

  EXPECT_EQ(ReadIntOption(u"1,234", 9), 1234);
  EXPECT_EQ(ReadIntOption(u"", 9), 9);
  EXPECT_EQ(ReadIntOption(u" -7", 9), -7);
  // Only an empty text yields the default; a text without digits reads as 0.
  EXPECT_EQ(ReadIntOption(u"abc", 9), 0);
  // The 48 zeros and the 1 fill the 49 characters, so the 2 is cut off.
  EXPECT_EQ(ReadIntOption(std::u16string(48, u'0') + u"12", 9), 1);  // only 49 characters are read

  // The first three options are held within 1 to 30, 1 to 20 and 1 to 5. The fourth passes through
  // unchanged, even when negative.
  struct Clamp {
    CombineOptions in, out;
  } clamps[] = {{{0, 0, 0, -4}, {1, 1, 1, -4}}, {{31, 21, 6, 99}, {30, 20, 5, 99}}, {{20, 15, 3, 0}, {20, 15, 3, 0}}};
  for (const Clamp& c : clamps) {
    const CombineOptions o = ClampCombineOptions(c.in);
    EXPECT_EQ(o.maxBlankGap, c.out.maxBlankGap);
    EXPECT_EQ(o.gapMax, c.out.gapMax);
    EXPECT_EQ(o.gapCnt, c.out.gapCnt);
    EXPECT_EQ(o.option4, c.out.option4);
  }

  const std::u16string q = CombineQuestion(5, u"기본", u"내장(1.0)", {30, 7, 2, 0}, u"1,2,3");
  EXPECT_EQ(q.rfind(u"체크된 번호들로 로또 번호를 [조합]할까요?(5회 중복제외)\n\n이전 번호에 추가됩니다.", 0), 0u);
  for (const char16_t* part : {u"* 조합 모듈 : 기본\n", u"* 모듈 정보 : 내장(1.0)\n", u"3. 옵션값1 : 30 (1~30",
                               u"4. 옵션값2 : 7 (1~20", u"5. 옵션값3 : 2 (1~5", u"후보숫자 : 1,2,3\n"})
    EXPECT_NE(q.find(part), std::u16string::npos) << platform::WideToUtf8(part);
  // The selection comes back sorted, without repeats and without anything outside 1 to 45.
  EXPECT_EQ(ChosenNumbers({7, 3, 0, 46, 3, -1, 45, 12}, 45), (std::vector<int>{3, 7, 12, 45}));
}

TEST(CombineJob, RunsOnASnapshotOfTheKindAndMarksNewGames) {
  const std::string dir = korvath::testing::MakeTempDir("combine_job");
  korvath::testing::WriteFile(dir + "/Settings/.keep", "");
  DrawStore store;
  ASSERT_TRUE(store.OpenDataDb(korvath::testing::Win(dir) + u"\\Settings\\data.db", true));
  ASSERT_TRUE(store.SaveDraw(Draw(901, 5, {4, 11, 20, 30, 39, 45})));  // another kind: does not exclude

  CombineJobInput in;
  in.settings.oddCombine = false;
  in.games = u"  \r\n";
  // Nothing selected: nothing happens.
  CombineJobResult job = RunCombineJob(in, store);
  EXPECT_FALSE(job.ran);
  EXPECT_FALSE(job.newGames);
  EXPECT_EQ(job.games, u"  \r\n");

  // The second 4 and the 99 are dropped, which leaves six numbers and so a single selection to
  // walk.
  in.selected = {45, 4, 11, 20, 30, 39, 4, 99};
  job = RunCombineJob(in, store);
  ASSERT_TRUE(job.ran);
  EXPECT_TRUE(job.newGames);
  EXPECT_EQ(job.chosen, (std::vector<int>{4, 11, 20, 30, 39, 45}));
  EXPECT_EQ(job.games, u"[04,11,20,30,39,45]");  // trimmed at both ends
  EXPECT_EQ(job.run.walked, 1);

  // Kind 1 draws exclude it.
  ASSERT_TRUE(store.SaveDraw(Draw(902, 1, {4, 11, 20, 30, 39, 45})));
  in.games = u"[01, 02, 03, 04, 05, 06]\r\n";
  job = RunCombineJob(in, store);
  EXPECT_EQ(job.games, u"[01, 02, 03, 04, 05, 06]");
  ASSERT_EQ(job.run.excluded.size(), 1u);
  EXPECT_EQ(job.run.excluded[0].reason, "902회 (6개) 당첨 (4,11,20,30,39,45)");
  EXPECT_EQ(job.moduleInput, "01,02,03,04,05,06");

  // A module combines instead, with the normalised list; the new-games flag is set for it too.
  std::string given;
  std::vector<int> givenChosen;
  std::size_t givenDraws = 0;
  bool canCombine = true;
  // The module gets the normalised text, its map, the chosen numbers and the draws, writes its
  // result into games and returns whether it did the combining.
  in.module = [&](const std::string& normalised, const std::unordered_map<std::string, int>& seen,
                  const std::vector<int>& chosen, const DrawSnapshot& draws, const GeneratorHooks&,
                  std::string& games) {
    given = normalised;
    givenChosen = chosen;
    givenDraws = draws.size();
    EXPECT_EQ(seen.count("01,02,03,04,05,06"), 1u);
    games = normalised + "\r\n[07,08,09,10,11,12]\r\n";
    // Captured by reference, so changing the variable later makes the same module decline without
    // installing another.
    return canCombine;
  };
  job = RunCombineJob(in, store);
  EXPECT_EQ(given, "01,02,03,04,05,06");
  EXPECT_EQ(givenChosen, job.chosen);
  EXPECT_EQ(givenDraws, 1u);  // the kind's draws only
  EXPECT_TRUE(job.byModule);
  EXPECT_EQ(job.games, u"01,02,03,04,05,06\r\n[07,08,09,10,11,12]");
  EXPECT_TRUE(job.newGames);
  EXPECT_EQ(job.run.walked, 0);
  // A module without the combine export leaves the work to the built-in walk.
  canCombine = false;
  job = RunCombineJob(in, store);
  EXPECT_FALSE(job.byModule);
  EXPECT_EQ(job.run.walked, 1);
  // The module wrote into games before it declined, but that text is dropped: the result is the
  // input text, trimmed and not normalised.
  EXPECT_EQ(job.games, u"[01, 02, 03, 04, 05, 06]");
}

// Feeds random bytes of the characters that matter to the parser, with no expectation of which
// lines survive, only that each one that does is well formed.
TEST(CombineText, RandomTextsNormaliseToValidGamesOnly) {
  std::mt19937 rng(5);
  const char alphabet[] = "0123456789,,,, \t\r\n\n[]()x=";
  for (int round = 0; round < 2000; ++round) {
    std::string games;
    const int len = static_cast<int>(rng() % 300);
    for (int i = 0; i < len; ++i) games += alphabet[rng() % (sizeof alphabet - 1)];
    std::unordered_map<std::string, int> seen;
    const std::string out = NormaliseGamesText(games, &seen);
    const std::vector<std::string> lines = out.empty() ? std::vector<std::string>{} : Lines(out);
    // One map entry for each output line, so no game appears twice.
    EXPECT_EQ(lines.size(), seen.size());
    for (const std::string& line : lines) {
      Game g{};
      ASSERT_TRUE(GameTextSet::ParseNormal(line, g)) << line;
      // Writing the parsed numbers again must give the same line, which shows that the output is
      // already in the padded form the filter searches for.
      EXPECT_EQ(NormalGameText(g), line);
      EXPECT_GE(g[0], 1);
      EXPECT_LE(g[5], kMaxUpper);
      EXPECT_TRUE(std::adjacent_find(g.begin(), g.end(), std::greater_equal<int>()) == g.end()) << line;
    }
  }
}
