// The order tables on real SQLite files: the layout of new tables, an older
// table brought up to it, the dates of the clean-up and today's readings.
#include "order_tables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace talvoro;

// SQLite gives some declared types in capitals.
std::string Lower(std::string text) {
  // tolower takes an unsigned char value or EOF, so a negative char has to be cast first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Gives each test its own folder and database file, so the tests share no rows. SetUp opens an
// empty file without tables; a test that needs them calls EnsureOrderTables itself.
class OrderTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/order_tables_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_EQ(sqlite3_open((folder_ + "/data.db").c_str(), &db_), SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_close(db_);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // name/type of every column of a table, in order.
  std::vector<std::string> Columns(const char* table) {
    // The result stays empty when the statement can't be prepared: st is still null, sqlite3_step
    // then returns an error code instead of a row, and sqlite3_finalize accepts null.
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, (std::string("pragma table_info(") + table + ")").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      out.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + " " +
                    Lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) +
                    (sqlite3_column_int(st, 3) ? " notnull" : ""));
    sqlite3_finalize(st);
    return out;
  }
  // ASSERT_EQ returns from Exec alone, so after a failure the calling test is marked failed but
  // goes on with its next line.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  }
  // Returns the first column of the first row, so it serves for a plain value as well as a
  // count(*). -1 stands for a failed statement or no row, which keeps an error apart from a true
  // count of 0.
  int64_t Count(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  // One order row.
  void Order(const std::string& date, const std::string& code, int user, double qty, double money, int simulation,
             int autoTrade, int side) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "insert into WX_STOCK_ORDER (base_date, code, user_idx, buy_cnt, invest_money, "
                                 "is_simulation, is_auto_trade, buy_or_sell) values (?,?,?,?,?,?,?,?)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, user);
    // buy_cnt is declared int, but SQLite's types are affinities: 3.9 can't become an integer
    // without loss and is stored as 3.9. The whole numbers expected from the sums therefore come
    // from the reading, not from the storage.
    sqlite3_bind_double(st, 4, qty);
    sqlite3_bind_double(st, 5, money);
    sqlite3_bind_int(st, 6, simulation);
    sqlite3_bind_int(st, 7, autoTrade);
    sqlite3_bind_int(st, 8, side);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  std::string folder_;
  sqlite3* db_ = nullptr;
};

// Builds the same strings as Columns, but from the kOrderColumns constant. code is the one column
// given the not-null mark, and the types aren't lowered here, so kOrderColumns has to hold them in
// small letters.
std::vector<std::string> Layout() {
  std::vector<std::string> out;
  for (int i = 0; i < kOrderColumnCount; ++i)
    out.push_back(std::string(kOrderColumns[i].name) + " " + kOrderColumns[i].type +
                  (std::string(kOrderColumns[i].name) == "code" ? " notnull" : ""));
  return out;
}

TEST_F(OrderTablesTest, NewTablesHaveEveryColumnInOrder) {
  std::string error;
  ASSERT_EQ(EnsureOrderTables(db_, &error), SQLITE_OK) << error;
  // The layout is written out in full, so a change to kOrderColumns fails the test instead of
  // changing both sides of the comparison together.
  const std::vector<std::string> expected = {"idx int",
                                             "base_year int",
                                             "base_date date",
                                             "market char(1)",
                                             "exchange_mkt varchar(10)",
                                             "code varchar(10) notnull",
                                             "title varchar(50)",
                                             "user_idx int",
                                             "comment varchar(30)",
                                             "buy_or_sell tinyint",
                                             "buy_cnt int",
                                             "sell_cnt int",
                                             "credit_rate float",
                                             "reg_date datetime",
                                             "mod_date datetime",
                                             "buy_date datetime",
                                             "sell_date datetime",
                                             "profit_money float",
                                             "profit_rate float",
                                             "credit_interest float",
                                             "real_profit_money float",
                                             "is_finished tinyint",
                                             "cur_price float",
                                             "buy_price float",
                                             "sell_price float",
                                             "is_sold tinyint",
                                             "keep_days int",
                                             "spent_days int",
                                             "sell_price2 float",
                                             "invest_money float",
                                             "buy_price_avg float",
                                             "is_simulation tinyint",
                                             "is_auto_trade tinyint",
                                             "trade_cipher varchar(45)",
                                             "is_credit_loan tinyint",
                                             "cut_profit_rate float",
                                             "min_profit_rate float",
                                             "ps_rate_gap float",
                                             "ext_rate_gap float",
                                             "is_real_data tinyint",
                                             "req_total_cnt int",
                                             "req_nth int",
                                             "auto_eq_idx int",
                                             "auto_eq_name varchar(200)"};
  EXPECT_EQ(Columns(kOrderTable), expected);
  EXPECT_EQ(Columns(kAutoOrderTable), expected);
  EXPECT_EQ(Layout(), expected);
  // Again: nothing changes.
  ASSERT_EQ(EnsureOrderTables(db_, &error), SQLITE_OK) << error;
  EXPECT_EQ(Columns(kOrderTable), expected);
}

TEST_F(OrderTablesTest, AnOlderTableGetsTheMissingColumnsAndKeepsItsRows) {
  Exec(
      "create table WX_STOCK_ORDER (idx integer primary key, base_year integer, base_date text, code text, user_idx "
      "integer, comment text, buy_cnt real, sell_cnt real, reg_date text, mod_date text, invest_money real, "
      "profit_money real, profit_rate real, cut_profit_rate real, min_profit_rate real, ps_rate_gap real, "
      "ext_rate_gap real, is_finished integer, buy_price real, buy_price_avg real, sell_price real, is_simulation "
      "integer, is_auto_trade integer, req_total_cnt real, req_nth integer, is_credit_loan integer, buy_or_sell "
      "integer, auto_eq_idx integer, auto_eq_name text)");
  Exec("insert into WX_STOCK_ORDER (idx, base_date, code, buy_cnt) values (7, '2024-03-10', '005930', 3)");
  std::string error;
  ASSERT_EQ(EnsureOrderTables(db_, &error), SQLITE_OK) << error;
  const std::vector<std::string> columns = Columns(kOrderTable);
  // The old table's 29 columns and 15 added ones make 44, so a column left out would show here.
  // Thirteen are then looked up by name; credit_interest and real_profit_money are covered by the
  // total.
  EXPECT_EQ(columns.size(), static_cast<size_t>(kOrderColumnCount));
  for (const char* name : {"market", "exchange_mkt", "title", "credit_rate", "buy_date", "sell_date", "cur_price",
                           "is_sold", "keep_days", "spent_days", "sell_price2", "trade_cipher", "is_real_data"}) {
    bool found = false;
    // rfind with position 0 tests for a prefix. The space ends the name, so sell_price wouldn't be
    // taken for sell_price2.
    for (const std::string& c : columns) found = found || c.rfind(std::string(name) + " ", 0) == 0;
    EXPECT_TRUE(found) << name;
  }
  EXPECT_EQ(Count("select buy_cnt from WX_STOCK_ORDER where idx = 7 and code = '005930'"), 3);
  EXPECT_EQ(Columns(kAutoOrderTable).size(), static_cast<size_t>(kOrderColumnCount));
}

TEST_F(OrderTablesTest, AFailureRollsBackBoth) {
  // A view of the second table's name: its creation fails, the first table is not left behind.
  Exec("create view WX_STOCK_ORDER_A as select 1 as x");
  std::string error;
  EXPECT_NE(EnsureOrderTables(db_, &error), SQLITE_OK);
  EXPECT_FALSE(error.empty());
  // The name is compared whole, so the view WX_STOCK_ORDER_A isn't counted. A 0 means that the
  // first table's creation was undone together with the failed second step.
  EXPECT_EQ(Count("select count(*) from sqlite_master where name = 'WX_STOCK_ORDER'"), 0);
}

TEST_F(OrderTablesTest, Dates) {
  // Month and day are padded to two digits, which makes text order the same as date order.
  EXPECT_EQ(OrderDateText(2024, 3, 10), "2024-03-10");
  EXPECT_EQ(OrderDateShifted(2024, 3, 10, -5), "2024-03-05");
  // Five days back cross the leap day: 2 March, 1 March, then 29, 28 and 27 February.
  EXPECT_EQ(OrderDateShifted(2024, 3, 3, -5), "2024-02-27");
  EXPECT_EQ(OrderDateShifted(2024, 3, 1, -1), "2024-02-29");
  EXPECT_EQ(OrderDateShifted(2023, 3, 1, -1), "2023-02-28");
  EXPECT_EQ(OrderDateShifted(2024, 1, 2, -5), "2023-12-28");
  EXPECT_EQ(OrderDateShifted(2024, 12, 30, 3), "2025-01-02");
  EXPECT_EQ(OrderDateShifted(2024, 3, 10, 0), "2024-03-10");
}

TEST_F(OrderTablesTest, CleanUpAndTodaysReadings) {
  ASSERT_EQ(EnsureOrderTables(db_, nullptr), SQLITE_OK);
  Order("2024-03-04", "000001", 12, 1, 1000, 0, 1, 1);
  Order("2024-03-05", "000002", 12, 1, 1000, 0, 1, 1);
  Order("2024-03-05", "000003", 12, 1, 1000, 1, 1, 1);
  Order("2024-03-06", "000004", 12, 1, 1000, 0, 1, 1);
  // 10 March less five days gives 2024-03-05, and that day is included: the rows of the 4th and
  // 5th go, the simulated one too, and the 6th stays.
  ASSERT_EQ(DeleteOrdersUpTo(db_, OrderDateShifted(2024, 3, 10, -5), nullptr), SQLITE_OK);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER"), 1);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER where base_date = '2024-03-06'"), 1);

  const std::string today = "2024-03-10";
  // This row and the next are real automatic buys of user 12. The four 005930 rows after them each
  // differ in one of the filter fields, so each tests one condition of the sum.
  Order(today, "005930", 12, 3.9, 30000.7, 0, 1, 1);
  Order(today, "005930", 12, 2, 20000.6, 0, 1, 1);
  Order(today, "005930", 12, 5, 50000, 1, 1, 1);   // simulated
  Order(today, "005930", 12, 7, 70000, 0, 0, 1);   // manual
  Order(today, "005930", 12, 9, 90000, 0, 1, 2);   // a sale
  Order(today, "005930", 13, 11, 11000, 0, 1, 1);  // another user
  Order(today, "000660", 12, 1, 100000, 0, 1, 1);
  Order(today, "035420", 12, 4, 8000, 1, 1, 1);  // only simulated
  std::vector<today_order_sum_s> sums;
  ASSERT_EQ(ReadTodayOrderSums(db_, today, 12, &sums, nullptr), SQLITE_OK);
  ASSERT_EQ(sums.size(), 2u);
  for (const today_order_sum_s& s : sums) {
    if (s.code == "005930") {
      EXPECT_EQ(s.bought_qty, 5);  // 3 + 2: each quantity whole
      // 30000.7 and 20000.6 are cut to 30000 and 20000 before they are added. Cutting the total of
      // 50001.3 would give 50001, and rounding each amount would give 50002.
      EXPECT_EQ(s.invested, 50000);
    } else {
      EXPECT_EQ(s.code, "000660");
      EXPECT_EQ(s.bought_qty, 1);
      EXPECT_EQ(s.invested, 100000);
    }
  }
  std::vector<std::string> codes;
  ASSERT_EQ(ReadTodayOrderCodes(db_, today, 12, &codes, nullptr), SQLITE_OK);
  // Manual real buys count here, simulated ones never.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"000660", "005930"}));
}

TEST_F(OrderTablesTest, AtMostAHundredCodes) {
  ASSERT_EQ(EnsureOrderTables(db_, nullptr), SQLITE_OK);
  Exec("BEGIN");
  for (int i = 0; i < 101; ++i) {
    char code[16];
    // Starting at 1 gives 000001 to 000101: 101 different codes, one more than the limit.
    std::snprintf(code, sizeof code, "%06d", i + 1);
    Order("2024-03-10", code, 12, 1, 1000, 0, 1, 1);
  }
  Exec("COMMIT");
  std::vector<std::string> codes;
  ASSERT_EQ(ReadTodayOrderCodes(db_, "2024-03-10", 12, &codes, nullptr), SQLITE_OK);
  EXPECT_EQ(codes.size(), 100u);
  std::vector<today_order_sum_s> sums;
  ASSERT_EQ(ReadTodayOrderSums(db_, "2024-03-10", 12, &sums, nullptr), SQLITE_OK);
  // The sums have no such limit: the same 101 codes all come back.
  EXPECT_EQ(sums.size(), 101u);
}

TEST_F(OrderTablesTest, ErrorsAreReported) {
  // EnsureOrderTables isn't called here, so the tables don't exist and the statements fail. The
  // output pointers can be null because the failure is reported before a result is written.
  std::string error;
  EXPECT_NE(ReadTodayOrderSums(db_, "2024-03-10", 12, nullptr, &error), SQLITE_OK);
  EXPECT_NE(error.find("WX_STOCK_ORDER"), std::string::npos) << error;
  error.clear();
  EXPECT_NE(ReadTodayOrderCodes(db_, "2024-03-10", 12, nullptr, &error), SQLITE_OK);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_NE(DeleteOrdersUpTo(db_, "2024-03-05", &error), SQLITE_OK);
  EXPECT_FALSE(error.empty());
}

TEST_F(OrderTablesTest, ValuesAreBoundNotSpliced) {
  ASSERT_EQ(EnsureOrderTables(db_, nullptr), SQLITE_OK);
  Order("2024-03-01", "005930", 12, 1, 1000, 0, 1, 1);
  // As a bound value this is plain text that begins with a quote, which sorts before the digits of
  // a date, so no row is old enough to go. Put into the SQL text, it would close the string and
  // make the condition true for each row.
  ASSERT_EQ(DeleteOrdersUpTo(db_, "' or 1=1 --", nullptr), SQLITE_OK);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER"), 1);
  std::vector<std::string> codes;
  ASSERT_EQ(ReadTodayOrderCodes(db_, "x' or '1'='1", 12, &codes, nullptr), SQLITE_OK);
  EXPECT_TRUE(codes.empty());
}

}  // namespace
