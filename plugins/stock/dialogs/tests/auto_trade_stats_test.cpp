// The statistics of the automatic trades on a real SQLite file: the summary
// per condition, the detail rows, the bars and the best condition, the
// download's query and reply split, and the store that keeps what was there
// when the database refuses.
#include "auto_trade_stats.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "order_tables.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;
using korvath::testing::W;
using namespace talvoro;

// State 1 is an open buy, 2 a sell and 3 a buy that a sell has closed. The number -999 stands for
// NULL so that 0 and the other negative numbers stay usable as conditions.
struct Order {
  int condition;     // -999: NULL
  const char* name;  // null: NULL
  int state;
  double rate = 0;
  const char* code = "005930";  // the column takes no NULL
  double buy = 0, cur = 0;
};

// Each test writes its orders straight into the table with Insert, then runs the two steps under
// test: CalcConditionStatistics reads the table into summary_, and FillConditionStatistics turns
// that map into bars, rows and the best condition. The store tests below build on the same
// database and maps.
class AutoTradeStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database is on disk because the store tests open a second connection to it, which a
    // private in-memory database would not allow.
    path_ = korvath::testing::MakeTempDir("auto_trade_stats") + "/data.db";
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
    std::string error;
    ASSERT_EQ(EnsureOrderTables(db_, &error), SQLITE_OK) << error;
  }
  void TearDown() override {
    // Both maps hold pointers to heap records, so emptying them is not enough; the helpers release
    // the records too. The derived fixture relies on this as well.
    GfxFreeSummaryDataMap(&summary_);
    GfxStockAnalyzeDataFree(&analysis_);
    sqlite3_close(db_);
  }
  void Exec(const std::string& sql, sqlite3* db = nullptr) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db ? db : db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << sql;
  }
  // Writes one row with fixed dates and counts: 2 bought, 1 sold, 4 days kept and 9 spent. The
  // detail test checks for just these numbers.
  void Insert(const Order& o) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "insert into WX_STOCK_ORDER_A (idx,code,title,auto_eq_idx,auto_eq_name,is_sold,"
                                 "profit_rate,buy_price,cur_price,sell_price,buy_cnt,sell_cnt,keep_days,spent_days,"
                                 "buy_date,sell_date,base_date) values (?,?,?,?,?,?,?,?,?,?,2,1,4,9,'2026-11-02',"
                                 "'2026-11-06','2026-11-02')",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // Raised before use, so the rows are numbered from 1.
    sqlite3_bind_int(st, 1, ++rows_);
    sqlite3_bind_text(st, 2, o.code, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "종목", -1, SQLITE_STATIC);
    // A parameter that is not bound stays NULL, which is how a row without a number or a name is
    // made.
    if (o.condition != -999) sqlite3_bind_int(st, 4, o.condition);
    if (o.name) sqlite3_bind_text(st, 5, o.name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 6, o.state);
    sqlite3_bind_double(st, 7, o.rate);
    sqlite3_bind_double(st, 8, o.buy);
    sqlite3_bind_double(st, 9, o.cur);
    // The fraction shows that a detail row cuts the sell price to whole won, 70,800, and does not
    // round it up.
    sqlite3_bind_double(st, 10, 70800.9);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  // Gives -1 if no row comes back, so a failed query cannot pass for a count of 0.
  int64_t Count(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  // "idx name type value/value2/value3 avg/low/high" of every summary record.
  std::vector<std::string> Summary() {
    std::vector<std::string> out;
    char text[200];
    for (const auto& [key, r] : summary_) {
      EXPECT_EQ(static_cast<int>(r->idx), key);
      EXPECT_EQ(r->big | r->mid | r->cate, 0);
      // The converted name is a temporary that lives until the whole call ends, so its pointer
      // holds while the text is printed.
      std::snprintf(text, sizeof text, "%d %s %d %g/%g/%g %g/%g/%g", key, r->name ? U(r->name).c_str() : "(null)",
                    r->type, r->value, r->value2, r->value3, r->value4, r->value5, r->value6);
      out.push_back(text);
    }
    return out;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  int rows_ = 0;
  std::mutex lock_;
  summary_data_map_t summary_;
  StockAnalyzeMap analysis_;
};

// The result of 8 counts the groups of condition and state, not the conditions: 2 and 5 have two
// groups each and the other four have one. The groups of a condition are merged into one record,
// which leaves six.
TEST_F(AutoTradeStatsTest, SummaryBarsRowsAndBestConditionPerCondition) {
  const Order orders[] = {
      {7, "추세", 3, 9},                                              // improves again: the best
      {1, "돌파", 1},      {1, "돌파", 1},                            // held buys only: never best
      {2, "눌림목", 1},    {2, "눌림목", 3, 4}, {2, "눌림목", 3, 6},  // first improvement
      {3, nullptr, 3, 50},                                            // no name: never best
      {5, "급등", 2},      {5, "급등", 3, 3},                         // below the best so far
      {-999, "", 1},                                                  // NULL number reads as 0; empty name
  };
  for (const Order& o : orders) Insert(o);
  std::vector<eq_analyze_row_s> details;
  EXPECT_EQ(CalcConditionStatistics(db_, &lock_, &summary_, &details), 8);
  // The first three values are the buys, the sells and the closed buys, where a closed buy counts
  // as a buy too. Condition 2 has one open and two closed, so 3/0/2, and its rates 4 and 6 give
  // the average 5. Open buys take no part in the rates.
  EXPECT_EQ(Summary(), (std::vector<std::string>{
                           "0 (null) 1 1/0/0 0/0/0",
                           "1 돌파 1 2/0/0 0/0/0",
                           "2 눌림목 3 3/0/2 5/4/6",
                           "3 (null) 3 1/0/1 50/50/50",
                           "5 급등 3 1/1/1 3/3/3",
                           "7 추세 3 1/0/1 9/9/9",
                       }));
  EXPECT_EQ(details.size(), 10u);

  std::vector<condition_bar_s> bars;
  std::vector<eq_analyze_row_s> rows;
  condition_best_s best;
  FillConditionStatistics(summary_, &bars, &rows, &best);
  ASSERT_EQ(bars.size(), 6u);
  ASSERT_EQ(rows.size(), 6u);
  // The order is that of the condition numbers, 0 to 7, not that of the inserts. A condition
  // without a name gets the substitute label, but is still drawn.
  const char* labels[] = {"*조건식 없음", "돌파", "눌림목", "*조건식 없음", "급등", "추세"};
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(U(bars[i].label), labels[i]);
    EXPECT_EQ(U(rows[i].condition_name), labels[i]);
    EXPECT_EQ(rows[i].number, static_cast<int>(i));  // statistics rows from 0
    EXPECT_FALSE(rows[i].has_code);
    EXPECT_EQ(rows[i].current_rate, 0);
  }
  EXPECT_EQ(bars[2].buys, 3);
  EXPECT_EQ(bars[2].sells, 0);
  EXPECT_EQ(bars[2].closed, 2);
  EXPECT_EQ(bars[4].sells, 1);
  EXPECT_EQ(rows[2].condition, 2);
  EXPECT_EQ(rows[2].state, 3);
  EXPECT_EQ(rows[2].buy_count, 3);
  // A row's sell count is the number of closed buys, 2, whereas the bar of the same condition
  // shows its sell rows apart, 0.
  EXPECT_EQ(rows[2].sell_count, 2);
  EXPECT_EQ(rows[2].average_rate, 5);
  EXPECT_EQ(rows[2].lowest_rate, 4);
  EXPECT_EQ(rows[2].highest_rate, 6);
  // The walk goes up by condition number and notes every new highest average: 5 for condition 2,
  // then 9 for condition 7. Condition 5 stays below with 3, and the 50 of condition 3 is passed
  // over for want of a name.
  EXPECT_EQ(U(best.improving), "2:눌림목;7:추세;");
  EXPECT_EQ(best.number, 7);
  EXPECT_EQ(U(best.name), "추세");
  // The best points at the map's own record, so it must not be used after the map has been
  // emptied.
  EXPECT_EQ(best.summary, summary_.at(7));
}

TEST_F(AutoTradeStatsTest, NoSoldConditionLeavesNoBest) {
  for (const Order& o : {Order{1, "돌파", 1}, Order{2, "눌림목", 2}, Order{3, nullptr, 3, 20}}) Insert(o);
  // The lock and the detail list may both be null; the summary is made without them.
  EXPECT_EQ(CalcConditionStatistics(db_, nullptr, &summary_, nullptr), 3);
  condition_best_s best;
  // Old values are put in first, to show that a run without a best condition clears them and does
  // not leave an earlier answer standing.
  best.number = 5;
  best.improving = u"old";
  // Bars and rows may be null when the caller wants the best condition alone.
  FillConditionStatistics(summary_, nullptr, nullptr, &best);
  EXPECT_EQ(best.summary, nullptr);
  EXPECT_EQ(best.number, 0);
  EXPECT_TRUE(best.improving.empty());
  EXPECT_TRUE(best.name.empty());
}

TEST_F(AutoTradeStatsTest, DetailRowsAreLimitedButCountsTakeAll) {
  // One transaction around the inserts spares a commit to disk for each of the 520 rows.
  Exec("BEGIN");
  // Odd numbers are closed and even ones open, 260 each. All 520 count as buys, so the summary
  // shows 520/0/260 although the detail list stops at its limit.
  for (int i = 0; i < 520; ++i) Insert({4, "대량", i % 2 ? 3 : 1, 1.0});
  Exec("COMMIT");
  std::vector<eq_analyze_row_s> details;
  EXPECT_EQ(CalcConditionStatistics(db_, &lock_, &summary_, &details), 2);
  ASSERT_EQ(details.size(), size_t{kAutoOrderDetailLimit});
  EXPECT_EQ(details.front().number, 1);  // detail rows from 1
  EXPECT_EQ(details.back().number, kAutoOrderDetailLimit);
  EXPECT_EQ(Summary(), std::vector<std::string>{"4 대량 3 520/0/260 1/1/1"});
}

TEST_F(AutoTradeStatsTest, DetailRowValuesAndCurrentRate) {
  const Order orders[] = {
      {1, "돌파", 1, 2.5, "005930", 10000.7, 11000.9},  // (11000.9 - 10000.7) x 100 / 10000.7
      {1, "돌파", 1, 0, "000660", 0, 11000},            // no buy price
      {1, "돌파", 3, -4, "", 10000, 0},                 // no current price, no code
  };
  for (const Order& o : orders) Insert(o);
  std::vector<eq_analyze_row_s> details;
  CalcConditionStatistics(db_, nullptr, &summary_, &details);
  ASSERT_EQ(details.size(), 3u);
  const eq_analyze_row_s& d = details[0];
  // The rate comes from the prices with their fractions, about 10.001. Taken from the whole won
  // shown below, 10,000 and 11,000, it would be exactly 10.
  EXPECT_NEAR(d.current_rate, (11000.9 - 10000.7) * 100 / 10000.7, 1e-9);
  EXPECT_EQ(d.buy_price, 10000);
  EXPECT_EQ(d.current_price, 11000);
  EXPECT_EQ(d.sell_price, 70800);
  // In a detail row the average field carries the order's own profit rate; lowest and highest stay
  // 0, since they belong to a group.
  EXPECT_EQ(d.average_rate, 2.5);
  EXPECT_EQ(d.lowest_rate, 0);
  EXPECT_EQ(d.highest_rate, 0);
  EXPECT_EQ(d.condition, 1);
  EXPECT_EQ(U(d.condition_name), "돌파");
  EXPECT_EQ(d.state, 1);
  EXPECT_TRUE(d.has_code);
  EXPECT_EQ(U(d.code), "005930");
  EXPECT_EQ(U(d.title), "종목");
  EXPECT_EQ(U(d.buy_date), "2026-11-02");
  EXPECT_EQ(U(d.sell_date), "2026-11-06");
  EXPECT_EQ(d.buy_count, 2);
  EXPECT_EQ(d.sell_count, 1);
  EXPECT_EQ(d.keep_days, 4);
  EXPECT_EQ(d.spent_days, 9);
  // Without a buy price there is nothing to divide by, so the rate stays 0.
  EXPECT_EQ(details[1].current_rate, 0);
  // A missing current price must not read as a loss of 100 percent.
  EXPECT_EQ(details[2].current_rate, 0);
  EXPECT_FALSE(details[2].has_code);
}

TEST_F(AutoTradeStatsTest, BestNameAndImprovingTextStayWithinTheirLimits) {
  // Ever better averages with 60-character names: three entries of 63
  // characters fit in 199, the fourth is left out whole; a 150-character
  // name is cut to 99.
  std::string names[5];
  for (int i = 0; i < 4; ++i) names[i] = std::string(59, static_cast<char>('a' + i)) + "_";
  names[4] = std::string(150, 'z');
  // The rates rise from 0 to 4, so each condition beats the one before it. Condition 10 is noted
  // although its average is 0: the first closed condition needs no gain to count.
  for (int i = 0; i < 5; ++i) Insert({10 + i, names[i].c_str(), 3, static_cast<double>(i)});
  CalcConditionStatistics(db_, nullptr, &summary_, nullptr);
  condition_best_s best;
  std::vector<condition_bar_s> bars;
  FillConditionStatistics(summary_, &bars, nullptr, &best);
  EXPECT_EQ(U(best.improving), "10:" + names[0] + ";11:" + names[1] + ";12:" + names[2] + ";");
  EXPECT_LE(best.improving.size(), kImprovingChars);
  // The best condition does not depend on the improving text: number 14 wins even though the text
  // was full before its turn.
  EXPECT_EQ(best.number, 14);
  EXPECT_EQ(U(best.name), std::string(kBestNameChars, 'z'));
  EXPECT_EQ(U(bars[4].label), std::string(kBestNameChars, 'z'));
}

TEST(AutoOrderDownload, QueryTextAndStartDate) {
  // The piece with did and ver goes in as it is, with its own separators, and the condition number
  // follows it, also when it is negative.
  EXPECT_EQ(AutoOrderListUrl("https://api.example.test/stock/order_list.php", 200, u"2026-01-01", 7, 1234, "tok",
                             "did=abc&ver=3", -1),
            "https://api.example.test/stock/order_list.php?rsp=json&b2b=stock&cnt=200&bos=3&start=2026-01-01&agc=7"
            "&auto=1&uidx=1234&tk=tok&did=abc&ver=3&eqidx=-1");
  // 2026-03-02 12:00 UTC less 60 days is 2026-01-01 12:00 UTC: the same day
  // in every zone within 12 hours of UTC.
  EXPECT_EQ(U(AutoOrderStartDate(1772452800)), "2026-01-01");
}

// Each list runs from its own key to the other list's key or to the end of the reply. The buy key
// is matched with its opening quote, since data alone would also be found inside s-data. The sell
// list starts without its quote, as the expected texts show.
TEST(AutoOrderDownload, ReplySplitIntoBuyAndSellLists) {
  struct Case {
    const char* reply;
    bool found, hasBuys, hasSells;
    const char* buys;
    const char* sells;
  } cases[] = {
      {R"({"result":"1","data":[{"nth":"1"}],"s-data":[{"nth":"2"}]})", true, true, true, R"("data":[{"nth":"1"}],)",
       R"(s-data":[{"nth":"2"}]})"},
      {R"({"data":[{"nth":"1"}]})", true, true, false, R"("data":[{"nth":"1"}]})", ""},
      {R"({"s-data":[{"nth":"2"}]})", true, false, true, "", R"(s-data":[{"nth":"2"}]})"},
      // Sell list first: each list still stops at the other's key.
      {R"({"s-data":[{"nth":"2"}],"data":[{"nth":"1"}]})", true, true, true, R"("data":[{"nth":"1"}]})",
       R"(s-data":[{"nth":"2"}],)"},
      {R"({"result":"0","msg":"no data"})", false, false, false, "", ""},
      {"", false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    auto_order_lists_s lists;
    // One list is enough for a split to succeed. A reply with neither key, or an empty one, gives
    // false and leaves both texts empty.
    EXPECT_EQ(SplitAutoOrderReply(W(c.reply), &lists), c.found);
    EXPECT_EQ(lists.has_buys, c.hasBuys);
    EXPECT_EQ(lists.has_sells, c.hasSells);
    EXPECT_EQ(U(lists.buys), c.buys);
    EXPECT_EQ(U(lists.sells), c.sells);
  }
}

// The store on the fixture: the old rows and maps of an earlier load.
class AutoOrderStoreTest : public AutoTradeStatsTest {
 protected:
  // The base has to run first, as it opens the database that the two old orders go into. Those
  // orders, their summary, one analysis entry and one result condition make up the earlier load,
  // which a store must either replace as a whole or leave untouched.
  void SetUp() override {
    AutoTradeStatsTest::SetUp();
    Insert({1, "돌파", 1});
    Insert({2, "눌림목", 3, 5});
    CalcConditionStatistics(db_, nullptr, &summary_, nullptr);
    auto* record = static_cast<StockAnalyze_s*>(std::calloc(1, sizeof(StockAnalyze_s)));
    record->expert_group = 2;
    // The key is a heap copy and the record comes from calloc, because TearDown hands the map to
    // GfxStockAnalyzeDataFree.
    analysis_[korvath::testing::HeapText(u"OLD001")] = record;
    conditions_ = {{2, u"눌림목"}, {9, u"신규"}};
    // Points into conditions_, which therefore has to keep its entries while the result map is
    // used.
    results_[2] = &conditions_.at(2);
    std::memset(&stock_, 0, sizeof stock_);
    stock_.name = name_;
    stock_.price = 11000.4;
    context_.db = db_;
    context_.db_lock = &lock_;
    context_.user_idx = 1234;
    context_.conditions = &conditions_;
    context_.result_conditions = &results_;
    context_.analysis = &analysis_;
    context_.find_stock = [this](const char16_t* code) -> Stock_s* {
      // Searches for the number anywhere in the code, so A005930 finds the stock despite its
      // prefix.
      return std::u16string(code).find(u"005930") != std::u16string::npos ? &stock_ : nullptr;
    };
    context_.append_log = [](const std::u16string&) {};
    context_.now = [] { return time_t{1772452800}; };
    lists_.has_buys = lists_.has_sells = true;
    // Both texts have the form that SplitAutoOrderReply gives: the buy list keeps the comma after
    // its bracket and the sell list starts inside its key.
    lists_.buys = W(R"("data":[{"nth":"1","code":"A005930","title":"삼성전자","date":"2026-02-20 09:10:00",)"
                    R"("buy-price":"10000","sell-price":"0","eq-idx":"9","eq-name":"신규","buy-or-sell":"1"}],)");
    lists_.sells = W(R"(s-data":[{"nth":"1","code":"A005930","title":"삼성전자","date":"2026-02-25 10:00:00",)"
                     R"("buy-price":"0","sell-price":"10500","eq-idx":"9","eq-name":"신규","buy-or-sell":"2"}]})");
  }
  // The state of the earlier load, unchanged.
  void ExpectOldState() {
    // The two rows, two summaries and single entries are those made in SetUp. A store that had
    // emptied a map before the database agreed would show up here.
    EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER_A"), 2);
    EXPECT_EQ(summary_.size(), 2u);
    ASSERT_EQ(analysis_.size(), 1u);
    EXPECT_EQ(U(analysis_.begin()->first), "OLD001");
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_.begin()->first, 2);
    EXPECT_TRUE(lock_.try_lock());  // released
    lock_.unlock();
  }

  ConditionNumberMap conditions_;
  ResultConditionMap results_;
  char16_t name_[8] = u"삼성전자";
  Stock_s stock_;
  auto_order_context_s context_;
  auto_order_lists_s lists_;
};

// Lists that are there but hold no records are a valid answer. The old load is replaced by nothing
// and the result is 0, unlike the -1 of a refused database, which keeps the old load.
TEST_F(AutoOrderStoreTest, ListsWithoutRecordsEmptyTableAndMaps) {
  lists_.buys = u"\"data\":[],";
  lists_.sells = u"s-data\":[]}";
  int steps = 0;
  EXPECT_EQ(StoreAutoOrderLists(context_, &summary_, lists_, [&](int list) { steps += list; }), 0);
  EXPECT_EQ(steps, 2);  // told once, for the sell list
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER_A"), 0);
  EXPECT_TRUE(summary_.empty());
  EXPECT_TRUE(analysis_.empty());
  EXPECT_TRUE(results_.empty());
  EXPECT_NE(sqlite3_get_autocommit(db_), 0);  // no transaction left open
  EXPECT_TRUE(lock_.try_lock());
  lock_.unlock();
}

// The store is stopped at three different moments: at the start of its write, at its commit and
// while it empties the table. In each one the result is -1, the transaction is closed, the lock is
// free and the earlier load is still there.
TEST_F(AutoOrderStoreTest, RefusedDatabaseKeepsWhatWasStored) {
  struct Case {
    const char* name;
    // Sets up the obstacle, on the second connection for the two locks and on the fixture's own
    // connection for the trigger.
    std::function<void(sqlite3* other)> hold;
  } cases[] = {
      {"another connection writes", [this](sqlite3* other) { Exec("BEGIN IMMEDIATE", other); }},
      {"another connection reads until the commit",
       [this](sqlite3* other) {
         // The select inside an open transaction keeps a shared lock after it has finished. With a
         // rollback journal a writer can still begin beside it, but cannot commit until it is
         // gone.
         Exec("BEGIN", other);
         Exec("select count(*) from WX_STOCK_ORDER_A", other);
       }},
      {"a trigger refuses the emptying",
       [this](sqlite3*) {
         Exec("create trigger keep_orders before delete on WX_STOCK_ORDER_A begin select raise(abort, 'kept'); end");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    c.hold(other);
    int steps = 0;
    EXPECT_EQ(StoreAutoOrderLists(context_, &summary_, lists_, [&](int) { ++steps; }), -1);
    EXPECT_NE(sqlite3_get_autocommit(db_), 0);
    // Closing also lets go of the locks, so the next case meets its own obstacle alone.
    sqlite3_close(other);  // its transaction ends unfinished
    ExpectOldState();
    // Two of the cases make no trigger, hence the "if exists".
    Exec("drop trigger if exists keep_orders");
  }
}

}  // namespace
