/*
 * Runs a game generator from fixed seeds and checks the text and counters it returns. Because a
 * run replays exactly from its seed, a test can recompute the expected counts from the returned
 * text, or build past draws around games it already knows will come. The helpers split that text
 * into lines and numbers, and the past draws reach the generator as a snapshot taken beforehand.
 * The last tests cover the layer above it: reading a typed count, wording the question, and
 * running a job that adds to an existing text.
 */
#include "game_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

using namespace murvane;

namespace {

// Cuts after CR LF and leaves the terminator out of the returned line. A tail without CR LF is not
// returned but fails the check: "[a]\r\n[b]" gives one line, and start stays at 5 while the size
// is 8.
std::vector<std::string> Lines(const std::string& games) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = games.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(games.substr(start, end - start));
  EXPECT_EQ(start, games.size()) << "every line ends with CR LF";
  return lines;
}

// Drops the first and last character, the brackets, then splits at commas: "[01, 08]" gives "01"
// and " 08". std::stoi skips the leading space and reads base 10, so 08 is 8. A line with other
// text in front, such as "memo=", makes stoi throw.
std::vector<int> Numbers(const std::string& key) {
  std::vector<int> numbers;
  std::stringstream in(key.substr(1, key.size() - 2));
  for (std::string token; std::getline(in, token, ',');) numbers.push_back(std::stoi(token));
  return numbers;
}

// Builds a new SeededRandom per call, so calls with the same seed and request can be compared as
// replays.
GeneratorResult Generate(const GeneratorRequest& r, std::uint64_t seed, const DrawSnapshot& draws = {},
                    std::string games = {}) {
  SeededRandom source(seed);
  return GenerateGames(r, std::move(games), source, draws, {});
}

// Builds nums in the order given, without padding, and keeps zeros: {40, 0, 0, 0, 0, 0} becomes
// "40,0,0,0,0,0". Tests that look up or compare that text depend on this form.
LottoDrawRow Draw(int nth, int kind, std::array<int, 6> n) {
  LottoDrawRow row;
  row.nth = nth;
  row.bat_type = kind;
  for (int i = 0; i < 6; ++i) {
    row.num[i] = n[i];
    row.nums += (i ? "," : "") + std::to_string(n[i]);
  }
  return row;
}

}  // namespace

TEST(GameGenerator, RefusesBoundsThatCannotRun) {
  struct Case { int low, high, perGame; bool runs; int games = 0; };  // games: how many exist
  const Case cases[] = {
      {1, 45, 6, true, 3}, {1, 100, 50, true, 3}, {5, 10, 6, true, 1}, {7, 7, 1, true, 1},
      {0, 45, 6, false},  {-3, 45, 6, false}, {1, 101, 6, false}, {10, 9, 1, false},
      {1, 60, 51, false}, {40, 45, 7, false}, {1, 5, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " x" << c.perGame);
    EXPECT_EQ(CheckGeneratorBounds(c.low, c.high, c.perGame).empty(), c.runs);
    GeneratorRequest r;
    r.low = c.low, r.high = c.high, r.perGame = c.perGame, r.wanted = 3;
    // The starting text tells the two outcomes apart: a run keeps it in front, a refusal returns
    // an empty text. A caller must therefore hold on to its own copy.
    const GeneratorResult out = Generate(r, 1, {}, "[kept]\r\n");
    if (c.runs) {
      EXPECT_TRUE(out.error.empty());
      // Three games are wanted, but 5..10 with six numbers and 7..7 with one number allow a single
      // game. Those runs must end by themselves with one accepted.
      EXPECT_EQ(out.accepted, c.games);
      EXPECT_EQ(out.games.rfind("[kept]\r\n", 0), 0u);
    } else {
      EXPECT_FALSE(out.error.empty());
      EXPECT_EQ(out.attempts, 0);
      EXPECT_TRUE(out.games.empty());
      EXPECT_FALSE(out.newGames);
    }
  }
}

TEST(GameGenerator, GamesHoldDistinctAscendingNumbersInRangeAndReplayFromTheSeed) {
  struct Case { int low, high, perGame, kind; const char* first; };
  // An upper bound of 100 pads to three digits. The smallest of 50 distinct numbers up to 100 is
  // at most 51, so that line must begin with "[0".
  const Case cases[] = {{1, 45, 6, 1, "["}, {1, 69, 5, 5, "["}, {3, 9, 4, 7, "["}, {1, 100, 50, 8, "[0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " x" << c.perGame);
    GeneratorRequest r;
    r.low = c.low, r.high = c.high, r.perGame = c.perGame, r.kind = c.kind, r.wanted = 20;
    const GeneratorResult out = Generate(r, 424242);
    ASSERT_TRUE(out.error.empty());
    EXPECT_TRUE(out.newGames);
    const auto lines = Lines(out.games);
    ASSERT_EQ(static_cast<int>(lines.size()), out.accepted);
    EXPECT_EQ(out.accepted, 20);
    EXPECT_EQ(lines[0].rfind(c.first, 0), 0u);
    for (const std::string& key : lines) {
      const std::vector<int> n = Numbers(key);
      ASSERT_EQ(static_cast<int>(n.size()), c.perGame) << key;
      EXPECT_TRUE(std::is_sorted(n.begin(), n.end()) && std::adjacent_find(n.begin(), n.end()) == n.end()) << key;
      EXPECT_GE(n.front(), c.low);
      EXPECT_LE(n.back(), c.high);
      EXPECT_EQ(key, "[" + GameText(n, c.high) + "]");
    }
    EXPECT_EQ(Generate(r, 424242).games, out.games);
    // Attempt k is made from seed + k: the next seed's run is this run one attempt later.
    const auto shifted = Lines(Generate(r, 424243).games);
    if (c.high - c.low + 1 > 2 * c.perGame) {
      EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
                std::vector<std::string>(shifted.begin(), shifted.end() - 1));
    }
    EXPECT_NE(Generate(r, 99).games, out.games);
  }
}

TEST(GameGenerator, NumbersAreUniformOverTheRangeAndNeverBelowIt) {
  // Ten possible games: the run goes on to the attempt limit, every attempt counted in the hits.
  GeneratorRequest r;
  r.low = 5, r.high = 14, r.perGame = 1, r.kind = 5, r.wanted = 1000;
  const GeneratorResult out = Generate(r, 7);
  EXPECT_EQ(out.attempts, kMaxAttempts);
  EXPECT_EQ(out.accepted, 10);
  // Counts games that came again, not the attempts that repeated them: ten games exist, so it
  // stops at 10 while the attempts go on.
  EXPECT_EQ(out.repeats, 10);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(out.hits[n], 0) << n;
  // The tolerance is a tenth of the expected count.
  for (int n = 5; n <= 14; ++n) EXPECT_NEAR(out.hits[n], kMaxAttempts / 10, kMaxAttempts / 100) << n;
  // Every repeated attempt counts its number once more.
  int repeatHits = 0;
  for (int v : out.repeatHits) repeatHits += v;
  // With one number per attempt, the sum equals the repeated attempts: all of them less the ten
  // that first produced a game.
  EXPECT_EQ(repeatHits, kMaxAttempts - 10);
}

TEST(GameGenerator, RepeatsCountOncePerGameAndEndTheRunAtTheLimit) {
  GeneratorRequest r;
  r.low = 1, r.high = 25, r.perGame = 2, r.kind = 3, r.wanted = 1000;  // 300 possible games
  const GeneratorResult out = Generate(r, 5);
  // A game adds to repeats once, so reaching the limit takes that many different accepted games.
  // The limit ends this run before the 300 possible games are found.
  EXPECT_EQ(out.repeats, kMaxRepeats);
  EXPECT_LT(out.accepted, 300);
  EXPECT_LT(out.attempts, kMaxAttempts);
  const auto lines = Lines(out.games);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), static_cast<std::size_t>(out.accepted));

  // A game already in the text given at the start is a repeat, the text is kept in front.
  GeneratorRequest six;
  six.wanted = 3;
  const std::string first = Lines(Generate(six, 11).games)[0] + "\r\n";
  // The same seed makes the known game first, and it is found although "memo=" stands before it on
  // the line. That attempt is the one repeat; three more fill the wanted count, hence 4 attempts
  // and 4 lines.
  const GeneratorResult again = Generate(six, 11, {}, "memo=" + first);
  EXPECT_EQ(again.repeats, 1);
  EXPECT_EQ(again.attempts, 4);
  EXPECT_EQ(again.games.rfind("memo=" + first, 0), 0u);
  EXPECT_EQ(Lines(again.games).size(), 4u);
}

TEST(GameGenerator, WantedCountIsCutToThirtyThousand) {
  GeneratorRequest r;
  r.wanted = 40000;
  int last = -1, range = 0;
  SeededRandom source(3);
  GeneratorHooks hooks;
  // The total passed to the hook is the reduced count, not the 40000 asked for, and the last call
  // reports the full position.
  hooks.progress = [&](int position, int total) { last = position, range = total; };
  const GeneratorResult out = GenerateGames(r, {}, source, {}, hooks);
  EXPECT_EQ(out.wanted, kMaxGames);
  EXPECT_EQ(out.accepted, kMaxGames);
  EXPECT_EQ(last, kMaxGames);
  EXPECT_EQ(range, kMaxGames);
}

TEST(GameGenerator, StopFlagEndsTheRun) {
  GeneratorRequest r;
  r.wanted = 1000;
  std::atomic<bool> stop{false};
  GeneratorHooks hooks;
  hooks.stop = &stop;
  // Raising the flag at position 10 does not discard the game in hand: one more is accepted, which
  // makes 11.
  hooks.progress = [&](int position, int) { if (position == 10) stop = true; };
  SeededRandom source(3);
  const GeneratorResult out = GenerateGames(r, {}, source, {}, hooks);
  EXPECT_EQ(out.accepted, 11);
}

TEST(GameGenerator, CandidatesRankTheStrongestNumbersFirst) {
  for (int kind : {1, 5}) {
    for (int low : {1, 5}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " low " << low);
      GeneratorRequest r;
      // At six numbers a game, 300 games over 1..45 average 1800 / 45 = 40 per number, so a
      // minimum of 45 lies close enough to the mean to separate stronger from weaker numbers.
      r.kind = kind, r.low = low, r.high = 45, r.wanted = 300, r.minHits = 45;
      const GeneratorResult out = Generate(r, 17);
      ASSERT_FALSE(out.candidates.empty());
      // The count each entry shows, recomputed from the games text or the attempts.
      std::vector<int> counts(46, 0);
      for (const std::string& key : Lines(out.games))
        for (int n : Numbers(key)) ++counts[n];
      // Kind 1 ranks by the numbers in the accepted games, kind 5 by the hits of the attempts,
      // which include repeats.
      const std::vector<int>& shown = kind == 1 ? counts : out.hits;
      if (kind == 1) {
        EXPECT_EQ(out.numHits, counts);
      }
      int previous = 1 << 30, position = low;
      for (const Candidate& c : out.candidates) {
        ASSERT_GE(c.number, low);
        const int count = shown[c.number];
        EXPECT_LE(count, previous) << c.text;
        previous = count;
        const int rank = position - low + 1;
        char expected[96];
        if (kind == 1)
          std::snprintf(expected, sizeof expected, "%02d. 숫자 %02d : %d회 검출", rank, c.number, count);
        else
          std::snprintf(expected, sizeof expected, "[%02d] %02d : %d회 (%d)", rank, c.number, count,
                        out.repeatHits[c.number]);
        EXPECT_EQ(c.text, expected);
        // The cut at 22 applies to the position, which starts at low, and not to the rank. With
        // low 1 it admits ranks 1 to 22; with low 5, positions 5 to 22 are ranks 1 to 18.
        EXPECT_EQ(c.selected, position <= 22 && count >= r.minHits) << c.text;
        ++position;
      }
      // The descending order alone would still pass if the strongest number were missing from the
      // list.
      EXPECT_EQ(shown[out.candidates.front().number], *std::max_element(shown.begin(), shown.end()));
    }
  }
}

TEST(GameGenerator, BestMatchCountsOnlyRealNumbersAndKeepsTheFirstDrawOnTies) {
  const DrawSnapshot draws({Draw(10, 5, {1, 2, 3, 4, 5, 0}), Draw(11, 5, {1, 2, 3, 9, 20, 30}),
                            Draw(12, 5, {9, 20, 30, 31, 32, 33}), Draw(13, 5, {40, 0, 0, 0, 0, 0})});
  struct Case { std::array<int, 6> game; int shared, nth; };
  const Case cases[] = {
      {{1, 2, 3, 7, 8, 0}, 3, 10},     // a five-number game: its 0 matches no stored 0
      {{9, 20, 30, 1, 2, 44}, 5, 11},  // 11 shares 5, 12 shares 3
      {{9, 20, 30, 41, 42, 43}, 3, 11},  // tie between 11 and 12: the first row
      {{40, 41, 42, 43, 44, 0}, 1, 13},
      {{41, 42, 43, 44, 45, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    // Both outputs start with values no draw has, so the case without a match proves that they are
    // reset to 0 and an empty text.
    int nth = -1;
    std::string nums = "x";
    EXPECT_EQ(draws.MaxMatch(c.game, &nth, &nums), c.shared);
    EXPECT_EQ(nth, c.nth);
    EXPECT_EQ(nums, c.nth ? std::string(c.nth == 10 ? "1,2,3,4,5,0" : c.nth == 11 ? "1,2,3,9,20,30" : "40,0,0,0,0,0") : "");
  }
  EXPECT_EQ(draws.FindByNums("9,20,30,31,32,33"), 12);
  // The whole text must match: the first three numbers of draw 12 find nothing and give 0.
  EXPECT_EQ(draws.FindByNums("9,20,30"), 0);
}

TEST(GameGenerator, FormatsNumbersInTheWidthOfTheUpperBound) {
  EXPECT_EQ(GameText({1, 5, 9}, 9), "1, 5, 9");
  EXPECT_EQ(GameText({1, 5, 45}, 45), "01, 05, 45");
  EXPECT_EQ(GameText({1, 50, 100}, 100), "001, 050, 100");
  EXPECT_EQ(FormatNumber(7, 1000), "0007");
  // Padding ends at four digits; an upper bound of 10000 gives the bare number, not "00007".
  EXPECT_EQ(FormatNumber(7, 10000), "7");
}

// The past draws in a real data.db of a program folder.
TEST(GameGenerator, PastDrawsOfTheKindExcludeGamesWithTheBestDraw) {
  const std::string dir = korvath::testing::MakeTempDir("game_generator");
  korvath::testing::WriteFile(dir + "/Settings/.keep", "");
  DrawStore store;
  ASSERT_TRUE(store.OpenDataDb(korvath::testing::Win(dir) + u"\\Settings\\data.db", true));
  // ASSERT_TRUE returns from the lambda alone, so a failed save is reported but the test goes on.
  const auto AddDraw = [&](int nth, int kind, std::array<int, 6> n) { ASSERT_TRUE(store.SaveDraw(Draw(nth, kind, n))); };
  GeneratorRequest r;
  r.wanted = 3;
  // A run without draws reveals the games this seed makes, so the rows below can be built to share
  // a chosen count with them.
  const auto plain = Lines(Generate(r, 2024).games);
  ASSERT_EQ(plain.size(), 3u);
  const std::vector<int> g1 = Numbers(plain[0]);
  const std::vector<int> g2 = Numbers(plain[1]);
  const std::vector<int> g3 = Numbers(plain[2]);
  const auto other = [](int n) { return 46 + n; };  // numbers no game holds
  AddDraw(900, 1, {g1[0], g1[1], g1[2], g1[3], other(0), other(1)});              // 4 shared with game 1
  AddDraw(901, 5, {g2[0], g2[1], g2[2], g2[3], g2[4], g2[5]});                    // game 2, other kind
  AddDraw(902, 1, {g3[0], g3[1], g3[2], g3[3], other(2), other(3)});              // 4 shared with game 3
  AddDraw(903, 1, {g3[2], g3[3], g3[4], g3[5], other(4), other(5)});              // also 4: the later row
  const DrawSnapshot draws = DrawSnapshot::Take(store, 1);
  // Rows 900, 902 and 903; row 901 has kind 5 and is left out, or it would exclude game 2 with six
  // shared numbers.
  EXPECT_EQ(draws.size(), 3u);
  // Would exclude game 2 as well if the snapshot still read from the store. Game 2 coming first in
  // the result shows that it does not.
  AddDraw(904, 1, {g2[0], g2[1], g2[2], g2[3], g2[4], g2[5]});  // written while the job runs

  const GeneratorResult out = Generate(r, 2024, draws);
  ASSERT_EQ(out.excluded.size(), 2u);
  EXPECT_EQ(out.excluded[0].no, 1);
  EXPECT_EQ(out.excluded[0].key, plain[0]);
  EXPECT_EQ(out.excluded[0].shared, 4);
  EXPECT_EQ(out.excluded[0].nth, 900);
  EXPECT_EQ(out.excluded[0].reason, std::to_string(g1[0]) + "," + std::to_string(g1[1]) + "," +
                                        std::to_string(g1[2]) + "," + std::to_string(g1[3]) + ",46,47");
  // no numbers the excluded entries, not the attempts: the third game made is entry 2.
  EXPECT_EQ(out.excluded[1].no, 2);
  EXPECT_EQ(out.excluded[1].key, plain[2]);
  EXPECT_EQ(out.excluded[1].nth, 902);
  const auto lines = Lines(out.games);
  // Excluded games do not count towards the wanted three; the run goes on until three are
  // accepted.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], plain[1]);

  // Five shared numbers are needed when the threshold is 5.
  r.maxMatchExclude = 5;
  EXPECT_TRUE(Generate(r, 2024, draws).excluded.empty());
  // A closed store lets every game pass.
  r.maxMatchExclude = 4;
  DrawStore closed;
  EXPECT_EQ(DrawSnapshot::Take(closed, 1).size(), 0u);
  EXPECT_EQ(Generate(r, 2024, DrawSnapshot::Take(closed, 1)).games, Generate(r, 2024).games);
}

TEST(GenerateCommand, ReadsTheGameCountWithoutCommas) {
  struct Case { const char16_t* text; int count; };
  // The fallback 7 stands in for an empty text alone. Text without leading digits gives 0, reading
  // stops at the first letter, and a value too large for int becomes INT_MAX.
  const Case cases[] = {{u"", 7},           {u"40,000", 40000}, {u"1,234,567", 1234567}, {u" 12", 12},
                        {u"-5", -5},        {u"abc", 0},        {u"12abc", 12},          {u"99999999999", INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(GameCountFromText(c.text, 7), c.count) << platform::WideToUtf8(c.text);
}

TEST(GenerateCommand, QuestionNamesCountPriceAndModule) {
  // The amount is a tenth of the count, with one decimal: 40000 games show 4000.0 and 5 games show
  // 0.5.
  const std::string q = platform::WideToUtf8(GenerateQuestion(40000, u"기본", u"info 1.0"));
  EXPECT_EQ(q.rfind("새 로또 번호를 *40000*개(4000.0 만원) 생성할까요?\n\n이전 생성된 번호는 삭제됩니다.\n", 0), 0u) << q;
  EXPECT_NE(q.find("* 생성 모듈 : 기본\n* 모듈 정보 : info 1.0\n"), std::string::npos) << q;
  EXPECT_NE(q.find("장점 3: 엡손 프린터(L-310)와 완벽하게 호환되어, 인쇄 가능"), std::string::npos);
  EXPECT_EQ(platform::WideToUtf8(GenerateQuestion(5, u"", u"")).rfind("새 로또 번호를 *5*개(0.5 만원)", 0), 0u);
}

TEST(GenerateCommand, JobKeepsTheTextWhenRefusedAndCountsTheNewLines) {
  DrawStore closed;
  SeededRandom source(8);
  GeneratorRequest r;
  r.wanted = 12;
  const std::u16string memo = u"메모=01,02,03,04,05,06\r\n";
  const GenerateJobResult job = RunGenerateJob(r, memo, closed, source);
  EXPECT_TRUE(job.run.error.empty());
  EXPECT_EQ(job.games.substr(0, memo.size()), memo);
  // The memo line counts too: 1 + 12 = 13 lines, and the amount follows the line count, 13 / 10 =
  // 1.3.
  EXPECT_EQ(job.lineCnt, 13);
  EXPECT_DOUBLE_EQ(job.amount, 1.3);

  r.low = 0;
  const GenerateJobResult refused = RunGenerateJob(r, memo, closed, source);
  EXPECT_NE(refused.run.error.find("(The lowest number must be at least 1)"), std::string::npos);
  // The generator returns an empty text on refusal, so the job itself has to hand back the user's
  // text unchanged.
  EXPECT_EQ(refused.games, memo);
  EXPECT_EQ(refused.run.attempts, 0);
}
