// The reader of the automatic buy and sell lists on a real SQLite file: which
// records are taken, the rows and analysis entries they make, the conditions
// they name, and how a sell list closes the buys.
#include "auto_order_parser.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "order_tables.h"
#include "platform/base/codepage.h"

namespace {

using namespace talvoro;

// Checks compare UTF-8 so that a failure prints readable Korean text.
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// The stocks come from calloc, so they must go back through free and not through delete.
struct FreeStock {
  void operator()(Stock_s* s) const { std::free(s); }
};
using StockPtr = std::unique_ptr<Stock_s, FreeStock>;

time_t Local(int y, int mo, int d, int h = 0) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  // -1 lets mktime find out whether daylight saving time applies on that date; a fixed 0 would
  // shift the result by an hour in some zones.
  t.tm_isdst = -1;
  return mktime(&t);
}

// One record of a list; an empty argument leaves its key out.
struct rec_s {
  // The defaults make a complete buy of 005930 under condition 1, so a test names only the fields
  // it cares about. Kind 1 is a buy and kind 2 a sell.
  std::string code = "005930", date = "2026-12-01", eq = "1", kind = "1", buy = "70000", sell = "0", eq_name = "급등주";
};
// Each added key brings its own comma in front, so leaving one out does not break the text around
// it. The title is the same for every code, which lets the row checks show where a stored title
// comes from.
std::string Record(const rec_s& r) {
  std::string out = R"({"nth":"1","title":"삼성전자")";
  auto add = [&out](const char* key, const std::string& value) {
    if (!value.empty()) out += std::string(",\"") + key + "\":\"" + value + "\"";
  };
  add("code", r.code);
  add("date", r.date);
  add("buy-price", r.buy);
  add("sell-price", r.sell);
  add("eq-idx", r.eq);
  add("eq-name", r.eq_name);
  add("buy-or-sell", r.kind);
  return out + "}";
}
// The comma after the last record stays, so the reader is also shown to accept a list that strict
// JSON would refuse.
std::u16string List(const std::vector<rec_s>& records) {
  std::string out = "[";
  for (const rec_s& r : records) out += Record(r) + ",";
  return W(out + "]");
}

// Gives each test its own database on disk with one empty order table, two stocks and three
// conditions. The context points at the fixture's own members, so a test steers the reader by
// changing now_, the context's transaction flag, its lock or its lookup between calls, and reads
// the outcome from the table, the maps and the log.
class AutoOrderParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this text, so it must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/auto_order_parser_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_EQ(sqlite3_open((folder_ + "/data.db").c_str(), &db_), SQLITE_OK);
    Exec(OrderTableSchema(kAutoOrderTable));
    // The fraction is there for the stored current price, which must come out rounded as 71235.0.
    AddStock(u"005930", u"삼성전자", 71234.6);
    AddStock(u"000660", u"SK하이닉스", 120000);
    // The negative number is a known condition on purpose: it gets its name in the row but must
    // stay out of the result map.
    conditions_ = {{1, u"급등주"}, {2, u"눌림목"}, {-1, u"음수"}};
    // Noon puts the clock half a day past a buy's midnight, so the tests can tell whole days from
    // rounded ones.
    now_ = Local(2026, 12, 30, 12);
    context_.db = db_;
    context_.user_idx = 77;
    context_.conditions = &conditions_;
    context_.result_conditions = &result_;
    context_.analysis = &analysis_;
    // Strips one leading A or B before the search, so A005930 finds the stock 005930 while the row
    // keeps the code as it was sent. An unknown code gives null.
    context_.find_stock = [this](const char16_t* code) -> Stock_s* {
      std::u16string key(code);
      if (!key.empty() && (key[0] == u'A' || key[0] == u'B')) key.erase(0, 1);
      const auto it = stocks_.find(key);
      return it == stocks_.end() ? nullptr : it->second.get();
    };
    context_.append_log = [this](const std::u16string& line) { log_.push_back(U(line)); };
    // Reads the member at the time of the call, so a test can move the clock between two loads.
    context_.now = [this] { return now_; };
  }
  void TearDown() override {
    GfxStockAnalyzeDataFree(&analysis_);
    // The connection is closed before its folder is removed, while the database still exists on
    // disk.
    sqlite3_close(db_);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  void AddStock(const std::u16string& code, const std::u16string& name, double price) {
    // Zeroed memory supplies the terminator after the code, which the copy below leaves out, and a
    // defined value for the fields not set here.
    StockPtr stock(static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s))));
    std::memcpy(stock->code, code.c_str(), code.size() * sizeof(char16_t));
    // The stock keeps a bare pointer to the name's characters. Each string has its own heap object
    // because a short string stores its text inside itself, and would move when the vector grows.
    names_.push_back(std::make_unique<std::u16string>(name));
    stock->name = names_.back()->data();
    stock->price = price;
    stocks_[code] = std::move(stock);
  }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    // A failed ASSERT returns from this helper alone; the test that called it goes on.
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  }
  // Every row of a query, its cells as text ("NULL" for null).
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // SQLite gives a null pointer for a NULL cell, which must not be turned into a string.
        // Real columns come back with their decimals, as 70000.0.
        const unsigned char* t = sqlite3_column_text(st, i);
        row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
  }
  int Parse(const std::u16string& text, bool sellList) {
    return ParseAutoOrderRecords(context_, text.c_str(), sellList);
  }
  // Brings the table, the maps and the log back to empty between cases. The row numbers start from
  // 1 again after it, as the sell row expected in the next load shows.
  void Clear() {
    Exec("delete from WX_STOCK_ORDER_A");
    GfxStockAnalyzeDataFree(&analysis_);
    result_.clear();
    log_.clear();
  }
  const StockAnalyze_s* Analysis(const std::u16string& code) {
    // The cast only fits the map's key type, the lookup does not write to the text. Any pointer to
    // the same code finds the entry.
    const auto it = analysis_.find(const_cast<char16_t*>(code.c_str()));
    return it == analysis_.end() ? nullptr : it->second;
  }

  std::string folder_;
  sqlite3* db_ = nullptr;
  std::map<std::u16string, StockPtr> stocks_;
  std::vector<std::unique_ptr<std::u16string>> names_;
  ConditionNumberMap conditions_;
  // Holds pointers to the names in conditions_, so that map must not lose an entry while this one
  // is in use.
  ResultConditionMap result_;
  StockAnalyzeMap analysis_;
  std::vector<std::string> log_;
  time_t now_ = 0;
  auto_order_context_s context_;
};

// Separates three outcomes: counted, stored and given an analysis entry. A record that lacks its
// code, date or condition, or names an unknown stock, leaves nothing. One with an unreadable or
// missing price is not stored, but its analysis entry has been made by then.
TEST_F(AutoOrderParserTest, RecordsTakenSkippedOrUnstored) {
  struct Case {
    const char* what;
    std::string text;
    int taken;
    const char* stored_code;  // null: no row
    bool analysis;            // an analysis entry is made
  } cases[] = {
      {"full buy", Record({}), 1, "005930", true},
      {"no code", Record({.code = ""}), 0, nullptr, false},
      {"no date", Record({.date = ""}), 0, nullptr, false},
      {"no condition number", Record({.eq = ""}), 0, nullptr, false},
      {"unknown stock", Record({.code = "999999"}), 0, nullptr, false},
      {"prefix A", Record({.code = "A005930"}), 1, "A005930", true},
      {"prefix B", Record({.code = "B005930"}), 1, "B005930", true},
      {"price not a number", Record({.buy = "70,000"}), 0, nullptr, true},
      {"price missing", Record({.sell = ""}), 0, nullptr, true},
      {"no record opening", Record({}).substr(7), 1, "005930", true},
      {"brace in a value ends the record",
       R"({"nth":"1","title":"a}b","code":"005930","date":"2026-12-01","buy-price":"1","sell-price":"0",)"
       R"("eq-idx":"1","buy-or-sell":"1"},)" +
           Record({.code = "000660"}),
       1, "000660", true},
      {"unquoted value takes the next quoted text",
       R"({"nth":"1","code":005930,"date":"2026-12-01","buy-price":"1","sell-price":"0","eq-idx":"1"})", 0, nullptr,
       false},
      {"code behind 1999 characters", R"({"nth":")" + std::string(2000, 'x') + Record({}).substr(8), 0, nullptr, false},
  };
  // In the cut texts, 7 characters remove the record's opening up to the first value, and 8 remove
  // that value's quote too, so the 2,000 letters run into it and push the code out of reach. The
  // brace case loses its first record because the record ends before its code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the rows and entries of one case would be counted in the next.
    Clear();
    EXPECT_EQ(Parse(W(c.text), false), c.taken);
    const auto rows = Rows("select code from WX_STOCK_ORDER_A");
    if (c.stored_code) {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0][0], c.stored_code);
    } else {
      EXPECT_TRUE(rows.empty());
    }
    EXPECT_EQ(analysis_.size(), c.analysis ? 1u : 0u);
  }
}

// Checks a whole row for each kind. A buy fills the buy date and has its days counted; a sell
// fills the sell date and keeps 0 days. The state column holds 1 for a buy and 2 for a sell.
TEST_F(AutoOrderParserTest, BuyAndSellRowsCarryTheirValues) {
  const std::string columns =
      "idx,base_year,base_date,code,title,user_idx,buy_price,sell_price,is_auto_trade,buy_or_sell,auto_eq_idx,"
      "auto_eq_name,buy_date,sell_date,keep_days,spent_days,is_sold,cur_price,reg_date,profit_rate";
  // The registration time is the context's clock in local time, so the expected text is made from
  // now_ in the same way.
  char regDate[32];
  struct tm local {};
  localtime_r(&now_, &local);
  std::strftime(regDate, sizeof regDate, "%Y-%m-%d %H:%M:%S", &local);

  EXPECT_EQ(Parse(List({{}}), false), 1);
  // 29.5 days from the buy to now: 29 whole days, plus one.
  EXPECT_EQ(Rows("select " + columns + " from WX_STOCK_ORDER_A"),
            (std::vector<std::vector<std::string>>{
                {"1", "2026",   "2026-12-01", "005930", "삼성전자", "77", "70000.0", "0.0",     "1",     "1",
                 "1", "급등주", "2026-12-01", "NULL",   "0",        "30", "1",       "71235.0", regDate, "NULL"}}));
  Clear();
  EXPECT_EQ(
      Parse(List({{.code = "000660", .date = "2026-12-02", .eq = "2", .kind = "2", .buy = "0", .sell = "125000.5"}}),
            false),
      1);
  // The title is the name of the stock found, not the one in the record, which says 삼성전자 for this
  // code too.
  EXPECT_EQ(Rows("select " + columns + " from WX_STOCK_ORDER_A"),
            (std::vector<std::vector<std::string>>{
                {"1", "2026",   "2026-12-02", "000660",     "SK하이닉스", "77", "0.0", "125000.5", "1",     "2",
                 "2", "눌림목", "NULL",       "2026-12-02", "0",          "0",  "2",   "120000.0", regDate, "NULL"}}));
}

// All four records are stored, whatever becomes of their condition. The repeated 1 makes one
// result entry, the unknown 5 gets an empty name and a log line, and the known -1 gets its name
// but no result entry.
TEST_F(AutoOrderParserTest, ConditionsGoToTheResultMapOrTheLog) {
  EXPECT_EQ(Parse(List({{}, {.eq = "1"}, {.code = "000660", .eq = "5", .eq_name = "없는식"}, {.eq = "-1"}}), false), 4);
  ASSERT_EQ(result_.size(), 1u);
  EXPECT_EQ(result_.at(1), &conditions_.at(1));  // the map's text, not a copy
  EXPECT_EQ(log_, (std::vector<std::string>{"5(없는식) eq is null (code 000660)\r\n"}));
  EXPECT_EQ(Rows("select auto_eq_idx,auto_eq_name from WX_STOCK_ORDER_A order by idx"),
            (std::vector<std::vector<std::string>>{{"1", "급등주"}, {"1", "급등주"}, {"5", ""}, {"-1", "음수"}}));
}

// The first record decides the entry: its date, 3 December, and its condition, 2, stay when the
// second record of the same stock arrives. Both records still get their rows.
TEST_F(AutoOrderParserTest, TwoRecordsOfOneStockMakeOneAnalysisEntry) {
  EXPECT_EQ(Parse(List({{.date = "2026-12-03", .eq = "2"}, {.date = "2026-12-07", .eq = "1"}}), false), 2);
  ASSERT_EQ(analysis_.size(), 1u);
  const StockAnalyze_s* a = Analysis(u"005930");
  ASSERT_NE(a, nullptr);
  SYSTEMTIME first;
  // The date is copied out by its offset because EXPECT_EQ binds references, which a member
  // without natural alignment does not allow. The group is copied to a local below for the same
  // use.
  std::memcpy(&first, reinterpret_cast<const char*>(a) + offsetof(StockAnalyze_s, buy_date), sizeof first);
  EXPECT_EQ(first.wYear, 2026);
  EXPECT_EQ(first.wMonth, 12);
  EXPECT_EQ(first.wDay, 3);
  // The weekday is not filled in: 3 December 2026 is a Thursday, which would be 4.
  EXPECT_EQ(first.wDayOfWeek, 0);
  const int32_t group = a->expert_group;
  EXPECT_EQ(group, 2);
  EXPECT_EQ(Rows("select count(*) from WX_STOCK_ORDER_A")[0][0], "2");
}

TEST_F(AutoOrderParserTest, ASellClosesTheNewestEarlierBuy) {
  // Buys: two of 005930 before the sell, one after it; one of 000660.
  EXPECT_EQ(Parse(List({{.date = "2026-12-01", .buy = "70000"},
                        {.date = "2026-12-05", .buy = "72000"},
                        {.date = "2026-12-20", .buy = "73000"},
                        {.code = "000660", .date = "2026-12-01", .buy = "100000"}}),
                  false),
            4);
  // Sells: 005930 closes the buy of 12-05; 035720 has no buy; the failed one
  // (a bad sell price) closes nothing.
  AddStock(u"035720", u"카카오", 40000);
  // The sell of 11 December has two earlier buys to choose from and takes the one of the 5th. The
  // buy of the 20th is newer, but a sell cannot close a buy made after it.
  EXPECT_EQ(Parse(List({{.date = "2026-12-11", .kind = "2", .buy = "0", .sell = "79200"},
                        {.code = "035720", .date = "2026-12-11", .kind = "2", .buy = "0", .sell = "41000"},
                        {.code = "000660", .date = "2026-12-11", .kind = "2", .buy = "0", .sell = "x"}}),
                  true),
            2);
  // The closed buy takes over the sell's date and price: (79,200 - 72,000) / 72,000 is 10 percent,
  // and the 5th to the 11th is 6 days plus one, so 7 kept days. Its state becomes 3, while the
  // sell keeps a row of its own in state 2. The bad sell has no row, and 000660 stays open.
  EXPECT_EQ(Rows("select idx,code,buy_date,sell_date,sell_price,profit_rate,is_sold,keep_days,spent_days,cur_price "
                 "from WX_STOCK_ORDER_A order by idx"),
            (std::vector<std::vector<std::string>>{
                {"1", "005930", "2026-12-01", "NULL", "0.0", "NULL", "1", "0", "30", "71235.0"},
                {"2", "005930", "2026-12-05", "2026-12-11", "79200.0", "10.0", "3", "7", "26", "71235.0"},
                {"3", "005930", "2026-12-20", "NULL", "0.0", "NULL", "1", "0", "11", "71235.0"},
                {"4", "000660", "2026-12-01", "NULL", "0.0", "NULL", "1", "0", "30", "120000.0"},
                {"5", "005930", "NULL", "2026-12-11", "79200.0", "NULL", "2", "0", "0", "71235.0"},
                {"6", "035720", "NULL", "2026-12-11", "41000.0", "NULL", "2", "0", "0", "40000.0"}}));
}

TEST_F(AutoOrderParserTest, EachSellClosesAnOpenBuyAndABuyOfASellListClosesNothing) {
  EXPECT_EQ(Parse(List({{.date = "2026-12-01", .buy = "70000"}, {.date = "2026-12-05", .buy = "72000"}}), false), 2);
  // Two sells: the first closes the newer buy, the second the one still open;
  // a buy that came with the sells is stored and closes nothing.
  EXPECT_EQ(Parse(List({{.date = "2026-12-11", .kind = "2", .buy = "0", .sell = "79200"},
                        {.date = "2026-12-12", .kind = "2", .buy = "0", .sell = "77000"},
                        {.date = "2026-12-13", .buy = "71000"}}),
                  true),
            3);
  // Row 2 is in state 3 after the first sell and no longer a choice for the second, which
  // therefore falls to row 1. Were closed buys not passed over, the second sell would overwrite
  // the first one's price.
  EXPECT_EQ(Rows("select idx,is_sold,sell_date,sell_price from WX_STOCK_ORDER_A order by idx"),
            (std::vector<std::vector<std::string>>{{"1", "3", "2026-12-12", "77000.0"},
                                                   {"2", "3", "2026-12-11", "79200.0"},
                                                   {"3", "2", "2026-12-11", "79200.0"},
                                                   {"4", "2", "2026-12-12", "77000.0"},
                                                   {"5", "1", "NULL", "0.0"}}));
}

// Row numbers go on from the rows already in the table. Were they to restart with each call, an
// update by number could reach a row of an earlier load.
TEST_F(AutoOrderParserTest, RowsOfSeparateCallsNeverShareNumbers) {
  // The same buy arrives in two loads; a sell closes the later one only, and
  // not itself.
  EXPECT_EQ(Parse(List({{}}), false), 1);
  now_ += 60;
  EXPECT_EQ(Parse(List({{}}), false), 1);
  EXPECT_EQ(Parse(List({{.date = "2026-12-02", .kind = "2", .buy = "0", .sell = "63000"}}), true), 1);
  // Both buys have the same date, so the later row is the one closed: (63,000 - 70,000) / 70,000
  // is -10 percent. The sell itself, row 3, stays in state 2.
  EXPECT_EQ(Rows("select idx,is_sold,profit_rate from WX_STOCK_ORDER_A order by idx"),
            (std::vector<std::vector<std::string>>{{"1", "1", "NULL"}, {"2", "3", "-10.0"}, {"3", "2", "NULL"}}));
}

TEST_F(AutoOrderParserTest, ARowTheDatabaseRefusesIsNotCountedAndClosesNothing) {
  EXPECT_EQ(Parse(List({{}}), false), 1);
  // The trigger refuses one price alone, so the first sell fails inside the database while the
  // second one goes through.
  Exec(
      "create trigger refuse before insert on WX_STOCK_ORDER_A when new.sell_price=66000 "
      "begin select raise(abort,'refused'); end");
  EXPECT_EQ(Parse(List({{.date = "2026-12-02", .kind = "2", .buy = "0", .sell = "66000"},
                        {.code = "000660", .date = "2026-12-02", .kind = "2", .buy = "0", .sell = "1"}}),
                  true),
            1);
  // The refused sell leaves its buy open and no gap in the numbers: the next stored row is 2.
  EXPECT_EQ(Rows("select idx,code,is_sold from WX_STOCK_ORDER_A order by idx"),
            (std::vector<std::vector<std::string>>{{"1", "005930", "1"}, {"2", "000660", "2"}}));
  EXPECT_EQ(analysis_.size(), 2u);
}

// Unlike an abort, raise(rollback) ends the whole transaction and puts the connection back into
// autocommit. An insert made after that would be permanent at once, outside what the caller meant
// to commit or undo.
TEST_F(AutoOrderParserTest, ATransactionSQLiteRollsBackEndsTheCall) {
  // The second record's insert rolls the caller's transaction back; the third
  // is not stored on its own outside it.
  Exec(
      "create trigger gone before insert on WX_STOCK_ORDER_A when new.code='000660' "
      "begin select raise(rollback,'gone'); end");
  context_.in_transaction = true;
  Exec("begin");
  Parse(List({{}, {.code = "000660"}, {.date = "2026-12-03"}}), false);
  // Autocommit on means that no transaction is open any more. The empty table then shows both that
  // the first row was undone and that the third was not added.
  EXPECT_TRUE(sqlite3_get_autocommit(db_));
  EXPECT_EQ(Rows("select count(*) from WX_STOCK_ORDER_A")[0][0], "0");
}

TEST_F(AutoOrderParserTest, CallerTransactionAndLock) {
  // Inside the caller's transaction: its rollback takes the rows back.
  context_.in_transaction = true;
  Exec("begin");
  EXPECT_EQ(Parse(List({{}, {.code = "000660"}}), false), 2);
  Exec("rollback");
  EXPECT_EQ(Rows("select count(*) from WX_STOCK_ORDER_A")[0][0], "0");

  // On its own: committed, seen by another connection; the lock is held throughout.
  std::mutex lock;
  context_.in_transaction = false;
  context_.db_lock = &lock;
  bool heldDuringLookup = false;
  // The replacement lookup calls this copy of the original, so the reader still finds its stocks
  // while the lock is probed.
  auto find = context_.find_stock;
  context_.find_stock = [&](const char16_t* code) {
    // The probe needs a thread of its own, because try_lock by the thread that already owns a
    // std::mutex is undefined. Joining at once keeps the result ready for the check below.
    std::thread([&] {
      heldDuringLookup = !lock.try_lock();
      if (!heldDuringLookup) lock.unlock();
    }).join();
    return find(code);
  };
  EXPECT_EQ(Parse(List({{}, {.code = "000660"}}), false), 2);
  EXPECT_TRUE(heldDuringLookup);
  EXPECT_TRUE(sqlite3_get_autocommit(db_));
  // A second connection sees committed rows alone, which the writing connection could not prove
  // about itself.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder_ + "/data.db").c_str(), &other), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(other, "select group_concat(idx) from WX_STOCK_ORDER_A", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "1,2");
  sqlite3_finalize(st);
  sqlite3_close(other);
}

// No text, an empty text and an empty list all count as 0 records and touch neither the map nor
// the log.
TEST_F(AutoOrderParserTest, NullEmptyAndMissingTable) {
  EXPECT_EQ(ParseAutoOrderRecords(context_, nullptr, false), 0);
  EXPECT_EQ(ParseAutoOrderRecords(context_, u"", true), 0);
  EXPECT_EQ(Parse(u"[]", false), 0);
  EXPECT_TRUE(analysis_.empty());
  EXPECT_TRUE(log_.empty());
  // Without the table nothing can be stored, and nothing is counted.
  Exec("drop table WX_STOCK_ORDER_A");
  EXPECT_EQ(Parse(List({{}}), true), 0);
  // The entry is made before the insert is tried, so it is there even though no row could be
  // written.
  EXPECT_EQ(analysis_.size(), 1u);
}

// Minutes and seconds are added to the full hour to get the expected value. Years before 1970 give
// 0, so a date that was never set does not turn into a negative time.
TEST(AutoOrderLocalSecondsTest, LocalTimeOrZero) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 1;
  t.wHour = 9;
  t.wMinute = 30;
  t.wSecond = 15;
  EXPECT_EQ(AutoOrderLocalSeconds(t), Local(2026, 12, 1, 9) + 30 * 60 + 15);
  for (const WORD year : {0, 1899, 1969}) {
    t.wYear = year;
    EXPECT_EQ(AutoOrderLocalSeconds(t), 0) << year;
  }
}

}  // namespace
