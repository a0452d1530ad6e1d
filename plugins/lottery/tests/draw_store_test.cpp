// The draw store on a real data.db in a program folder's Settings folder.
#include "draw_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <vector>

#include "test_env.h"
#include "test_helpers.h"

namespace {

using murvane::DrawStore;
using murvane::LottoDrawRow;

LottoDrawRow Draw(int nth, int kind, std::vector<int> six, int bonus, double rank1 = 0) {
  LottoDrawRow row;
  row.nth = nth;
  row.bat_type = kind;
  row.bat_date = "2024-01-" + std::to_string(nth % 28 + 1);
  for (size_t i = 0; i < 6; ++i) {
    row.num[i] = six[i];
    row.nums += (i ? "," : "") + std::to_string(six[i]);
  }
  row.num7 = bonus;
  row.rank_money[0] = rank1;
  row.rank_cnt[0] = 1;
  return row;
}

class DrawStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = korvath::testing::MakeTempDir("draw_store");
    korvath::testing::WriteFile(dir + "/Settings/.keep", "");
    // The path as the view makes it: the program folder + "Settings\data.db".
    path_ = korvath::testing::Win(dir) + u"\\Settings\\data.db";
    native_ = dir + "/Settings/data.db";
    ASSERT_TRUE(store_.OpenDataDb(path_, true));
  }
  void Save(const std::vector<LottoDrawRow>& rows) { ASSERT_EQ(store_.SaveDraws(rows), static_cast<int>(rows.size())); }
  std::u16string path_;
  std::string native_;
  DrawStore store_;
};

TEST_F(DrawStoreTest, CreatesTheTableWithItsColumnsAndKey) {
  sqlite3* db = store_.Handle();
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "pragma table_info(WX_LOTTO_NUMS)", -1, &st, nullptr), SQLITE_OK);
  std::string columns, key;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    columns += name + " " + type + ";";
    if (sqlite3_column_int(st, 5) > 0) key += std::to_string(sqlite3_column_int(st, 5)) + name + ";";
  }
  sqlite3_finalize(st);
  EXPECT_EQ(columns,
            "nth int;bat_type tinyint;bat_date date;nums varchar(30);num1 tinyint;num2 tinyint;num3 tinyint;"
            "num4 tinyint;num5 tinyint;num6 tinyint;num7 tinyint;rank1_cnt int;rank1_money double;rank2_cnt int;"
            "rank2_money double;rank3_cnt int;rank3_money double;rank4_cnt int;rank4_money double;rank5_cnt int;"
            "rank5_money double;");
  EXPECT_EQ(key, "1nth;2bat_type;");
  // Reopening keeps the rows (the statement only creates a missing table).
  Save({Draw(1, 1, {1, 2, 3, 4, 5, 6}, 7)});
  ASSERT_TRUE(store_.OpenDataDb(path_, true));
  EXPECT_EQ(store_.LoadPastDraws(-1, 10).size(), 1u);
}

TEST_F(DrawStoreTest, AFailedOpenLeavesAClosedStoreWithEmptyResults) {
  Save({Draw(5, 1, {1, 2, 3, 4, 5, 6}, 7, 100)});
  EXPECT_FALSE(store_.OpenDataDb(path_ + u"\\missing\\data.db", true));
  EXPECT_FALSE(store_.IsOpen());
  std::u16string nums = u"kept";
  int bonus = -3;
  EXPECT_FALSE(store_.LoadDrawByNth(5, &nums, &bonus, nullptr));
  EXPECT_EQ(nums, u"kept");
  EXPECT_EQ(bonus, -3);
  EXPECT_EQ(store_.GetRank1Money(5), 0.0);
  EXPECT_EQ(store_.FindDrawByNums(u"1,2,3,4,5,6"), 0);
  const int six[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(store_.GetMaxMatchWithDraws(six).count, 0);
  EXPECT_TRUE(store_.LoadPastDraws(-1, 2000).empty());
  EXPECT_TRUE(store_.LoadKindDraws(1).empty());
  EXPECT_FALSE(store_.SaveDraw(Draw(6, 1, {1, 2, 3, 4, 5, 6}, 7)));
}

TEST_F(DrawStoreTest, PastDrawsArePerKindNewestFirst) {
  Save({Draw(10, 1, {1, 2, 3, 4, 5, 6}, 7), Draw(11, 1, {2, 3, 4, 5, 6, 7}, 8), Draw(12, 1, {3, 4, 5, 6, 7, 8}, 9),
        Draw(11, 5, {10, 20, 30, 40, 50, 0}, 3), Draw(13, 5, {11, 21, 31, 41, 51, 0}, 4)});
  struct Case {
    int kind, lower, limit;
    std::vector<int> nths;
  } cases[] = {
      {1, -1, 0, {12, 11, 10}},    // no limit: every draw of the kind
      {1, -1, 2, {12, 11}},        // the newest `limit`
      {1, 10, 2000, {12, 11}},     // after the kept lower draw number
      {1, 12, 2000, {}},           // nothing newer
      {5, -1, 2000, {13, 11}},     // another kind's draws only
      {3, -1, 2000, {}},           // a kind without draws
  };
  for (const Case& c : cases) {
    store_.SetGameType(c.kind);
    std::vector<int> nths;
    for (const auto& d : store_.LoadPastDraws(c.lower, c.limit)) nths.push_back(d.nth);
    EXPECT_EQ(nths, c.nths) << "kind " << c.kind << " lower " << c.lower << " limit " << c.limit;
  }
  store_.SetGameType(5);
  const auto rows = store_.LoadPastDraws(-1, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].nums, u"11,21,31,41,51,0");
  EXPECT_EQ(rows[0].num7, 4);
  EXPECT_EQ(rows[0].bat_date, u"2024-01-14");
}

TEST_F(DrawStoreTest, LookupsByDrawNumberKeepToTheCurrentKind) {
  Save({Draw(900, 5, {10, 20, 30, 40, 50, 0}, 3, 5e8), Draw(900, 1, {1, 2, 3, 4, 5, 6}, 7, 2.5e9)});
  struct Case {
    int kind;
    bool found;
    std::u16string nums;
    int bonus;
    double money;
  } cases[] = {
      {1, true, u"1,2,3,4,5,6", 7, 2.5e9},
      {5, true, u"10,20,30,40,50,0", 3, 5e8},
      {7, false, u"before", -1, 0},
  };
  for (const Case& c : cases) {
    store_.SetGameType(c.kind);
    std::u16string nums = u"before", date = u"before";
    int bonus = -1;
    EXPECT_EQ(store_.LoadDrawByNth(900, &nums, &bonus, &date), c.found) << c.kind;
    EXPECT_EQ(nums, c.nums) << c.kind;
    EXPECT_EQ(bonus, c.bonus) << c.kind;
    EXPECT_EQ(date, c.found ? u"2024-01-5" : u"before") << c.kind;
    EXPECT_EQ(store_.GetRank1Money(900), c.money) << c.kind;
  }
  // Null outputs are skipped.
  store_.SetGameType(1);
  EXPECT_TRUE(store_.LoadDrawByNth(900, nullptr, nullptr, nullptr));
}

TEST_F(DrawStoreTest, BestMatchKeepsToTheKindAndTheFirstRowOnTies) {
  // Another kind's draw equals the game; of the kind's two five-number
  // matches the earlier row in the table wins, though its draw number is higher.
  Save({Draw(7, 5, {1, 2, 3, 4, 5, 6}, 9), Draw(30, 1, {1, 2, 3, 4, 5, 40}, 9), Draw(20, 1, {1, 2, 3, 4, 5, 41}, 9),
        Draw(21, 1, {1, 2, 3, 4, 42, 43}, 9), Draw(22, 1, {44, 45, 43, 42, 41, 40}, 9),
        Draw(8, 6, {1, 2, 3, 4, 5, 0}, 0)});
  struct Case {
    int kind;
    int six[6];
    int count, nth;
    std::u16string nums;
  } cases[] = {
      {1, {1, 2, 3, 4, 5, 6}, 5, 30, u"1,2,3,4,5,40"},
      {1, {6, 5, 4, 3, 2, 1}, 5, 30, u"1,2,3,4,5,40"},      // any order
      {1, {41, 1, 2, 3, 4, 5}, 6, 20, u"1,2,3,4,5,41"},     // a full match beats earlier rows
      {1, {7, 8, 9, 10, 11, 12}, 0, 0, u""},                // nothing shared
      {1, {42, 0, 0, 0, 0, 0}, 1, 21, u"1,2,3,4,42,43"},    // fewer numbers pass 0
      {5, {1, 2, 3, 4, 5, 6}, 6, 7, u"1,2,3,4,5,6"},
      {8, {1, 2, 3, 4, 5, 6}, 0, 0, u""},
      // A five-number draw stores 0 for its sixth; a game's 0 stands for no number and matches nothing.
      {6, {1, 2, 3, 9, 10, 0}, 3, 8, u"1,2,3,4,5,0"},
      {6, {0, 0, 0, 0, 0, 0}, 0, 0, u""},
  };
  for (const Case& c : cases) {
    store_.SetGameType(c.kind);
    const auto m = store_.GetMaxMatchWithDraws(c.six);
    EXPECT_EQ(m.count, c.count) << c.kind << " " << c.six[0];
    EXPECT_EQ(m.nth, c.nth) << c.kind << " " << c.six[0];
    EXPECT_EQ(m.nums, c.nums) << c.kind << " " << c.six[0];
  }
  // An update keeps the row's place: draw 30 still wins the tie.
  ASSERT_TRUE(store_.SaveDraw(Draw(30, 1, {1, 2, 3, 4, 5, 39}, 9)));
  store_.SetGameType(1);
  const int six[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(store_.GetMaxMatchWithDraws(six).nth, 30);
  std::vector<int> order;
  for (const auto& d : store_.LoadKindDraws(1)) order.push_back(d.nth);
  EXPECT_EQ(order, (std::vector<int>{30, 20, 21, 22}));
}

TEST_F(DrawStoreTest, NumbersTextIsBoundNotSpliced) {
  Save({Draw(3, 1, {1, 2, 3, 4, 5, 6}, 7), Draw(4, 4, {8, 9, 10, 11, 12, 13}, 7)});
  EXPECT_EQ(store_.FindDrawByNums(u"1,2,3,4,5,6"), 3);
  EXPECT_EQ(store_.FindDrawByNums(u"8,9,10,11,12,13"), 4);
  EXPECT_EQ(store_.FindDrawByNums(u"1,2,3,4,5"), 0);
  EXPECT_EQ(store_.FindDrawByNums(u"x' or '1'='1"), 0);
  EXPECT_EQ(store_.FindDrawByNums(u"'); drop table WX_LOTTO_NUMS; --"), 0);
  EXPECT_EQ(store_.LoadKindDraws(1).size(), 1u);
}

TEST_F(DrawStoreTest, SavedRowsReadBackWholeAndAFailedBatchKeepsNothing) {
  LottoDrawRow row = Draw(1100, 1, {3, 11, 19, 27, 35, 43}, 44, 1.9e9);
  row.bat_date = "2024-01-06";
  for (int r = 0; r < 5; ++r) {
    row.rank_cnt[r] = 10 * (r + 1);
    row.rank_money[r] = 1000.5 * (r + 1);
  }
  Save({row});
  const auto back = store_.LoadKindDraws(1);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].bat_date, "2024-01-06");
  EXPECT_EQ(back[0].nums, "3,11,19,27,35,43");
  EXPECT_EQ(back[0].num[5], 43);
  EXPECT_EQ(back[0].num7, 44);
  EXPECT_EQ(back[0].rank_cnt[4], 50);
  EXPECT_EQ(back[0].rank_money[4], 5002.5);

  // A read-only handle on the same file makes every write fail: no row of the batch is kept.
  sqlite3* ro = nullptr;
  ASSERT_EQ(sqlite3_open_v2(native_.c_str(), &ro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(ro, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(store_.SaveDraws({Draw(1101, 1, {1, 2, 3, 4, 5, 6}, 7), Draw(1102, 1, {1, 2, 3, 4, 5, 6}, 7)}), 0);
  sqlite3_exec(ro, "rollback", nullptr, nullptr, nullptr);
  sqlite3_close(ro);
  EXPECT_EQ(store_.LoadKindDraws(1).size(), 1u);
}

}  // namespace
