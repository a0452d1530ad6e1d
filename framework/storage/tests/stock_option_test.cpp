/*
 * Tests loading, saving and clearing the stock option record against a copy of the staged database
 * whose STOCK_CFG table is emptied first. A load turns one row into a record, replacing values
 * outside the rules by defaults and deriving further fields; a save writes the record and then
 * brings it to the state a load would give. The tests therefore check both sides, the row through
 * SQL and the record through its fields, and compare a saved record with a freshly loaded one.
 * They also cover absent rows, null arguments and a write that the database refuses.
 */
#include "stock_option.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "settings_test_db.h"

namespace {

// A record that releases its texts.
struct Option {
  stock_option_s o;
  // The text pointers have to be null before the first load, because a load releases the texts it
  // finds in the record.
  Option() { memset(static_cast<void*>(&o), 0, sizeof(o)); }
  // Releases the texts through the record's own clear function. An Option must not be copied,
  // since both copies would then release the same texts.
  ~Option() { GfxClearStockOption(&o, TRUE); }
  stock_option_s* operator->() { return &o; }
};

// Null and empty text give different results, so a comparison through T tells a missing text from
// an empty one.
std::string T(const TCHAR* t) { return t ? platform::WideToUtf8(t) : "<null>"; }
std::string T(const char* t) { return t ? t : "<null>"; }

// Every stored field and every field derived from them agree (the two
// further exchange rates and the changed flag are not stored).
void ExpectEqual(const stock_option_s& a, const stock_option_s& b) {
  // The texts are compared by content, because two records hold their own allocations and the
  // pointers differ even when the texts agree.
  EXPECT_EQ(T(a.buy_eq_names), T(b.buy_eq_names));
  EXPECT_EQ(T(a.sell_eq_names), T(b.sell_eq_names));
  EXPECT_EQ(T(a.monitoring_eq_names), T(b.monitoring_eq_names));
  EXPECT_EQ(T(a.buy_eq_nums), T(b.buy_eq_nums));
  EXPECT_EQ(T(a.buy_eq_flags), T(b.buy_eq_flags));
  EXPECT_EQ(T(a.sell_eq_nums), T(b.sell_eq_nums));
  EXPECT_EQ(T(a.monitoring_eq_nums), T(b.monitoring_eq_nums));
  EXPECT_EQ(T(a.stock_infos), T(b.stock_infos));
  EXPECT_EQ(T(a.buy_on_stocks), T(b.buy_on_stocks));
  // Makes a copy that can be compared byte by byte: pointers are set to null and fields that may
  // rightly differ are set to 0. The copy shares its texts with the original until then, so it
  // must not go through a clear function.
  auto plain = [](const stock_option_s& r) {
    auto copy = std::make_unique<stock_option_s>();
    memcpy(static_cast<void*>(copy.get()), &r, sizeof(r));
    // A text field added to the record belongs in one of these two lists and in the comparisons
    // above; otherwise equal records would differ by address.
    for (TCHAR** t : {&copy->buy_eq_names, &copy->sell_eq_names, &copy->monitoring_eq_names}) *t = nullptr;
    for (char** t : {&copy->buy_eq_nums, &copy->buy_eq_flags, &copy->sell_eq_nums, &copy->monitoring_eq_nums,
                     &copy->stock_infos, &copy->buy_on_stocks}) {
      *t = nullptr;
    }
    copy->currency_rate2 = copy->currency_rate3 = 0;
    copy->changed = 0;
    // Left out as well: a load takes this from sell_by_each_loan, which is itself still compared.
    copy->sell_by_each_loan_loaded = 0;
    return copy;
  };
  auto pa = plain(a), pb = plain(b);
  // This covers padding bytes too, which Option's memset starts at zero. Being a byte comparison,
  // it also treats 0.0 and -0.0 as different.
  EXPECT_EQ(memcmp(pa.get(), pb.get(), sizeof(stock_option_s)), 0) << "a stored or derived field differs";
}

class StockOptionTest : public settings_test::StagedDatabaseTest {
 protected:
  void SetUp() override {
    // An assertion that fails inside a helper leaves just that helper. The wrapper makes SetUp
    // stop too, instead of going on with a database that was not opened.
    ASSERT_NO_FATAL_FAILURE(OpenCopy("stock"));
    // The copy may bring rows along. Without this, the row counts and the fallback to the first
    // row would depend on its content.
    ASSERT_TRUE(db_->Exec("DELETE FROM STOCK_CFG"));
  }
};

TEST_F(StockOptionTest, EmptyTableGivesTheDefaults) {
  Option o;
  o->buy_eq_names = tcsdup(u"stale");  // released by the load
  // Finding no row is not an error: the result is SQLITE_OK and the record is filled with
  // defaults.
  EXPECT_EQ(GfxLoadStockOption(*db_, 0, 0, &o.o), SQLITE_OK);
  EXPECT_EQ(o->buy_eq_names, nullptr);
  EXPECT_EQ(o->buy_start_time, 900);
  EXPECT_EQ(o->buy_end_time, 1530);
  // Times are stored as hour * 100 + minute, so 1530 splits into 15 and 30, and 900 into 9 and 0.
  EXPECT_EQ(o->buy_start_hour, 9);
  EXPECT_EQ(o->buy_start_minute, 0);
  EXPECT_EQ(o->buy_end_hour, 15);
  EXPECT_EQ(o->buy_end_minute, 30);
  EXPECT_EQ(o->max_buy_money_a_day, 10);
  EXPECT_EQ(o->max_buy_money_a_item, 10);
  EXPECT_EQ(o->split_buy_money, 10.0);
  EXPECT_EQ(o->split_sell_money_usd, 10.0);
  EXPECT_EQ(o->currency_usd, 1000.0);
  EXPECT_EQ(o->auto_buy_item_cnt_max, 1);
  EXPECT_EQ(o->currency_rate_usd, 1.0);
  EXPECT_EQ(o->currency_rate2, 1.0);
  EXPECT_EQ(o->currency_rate3, 1.0);
  EXPECT_DOUBLE_EQ(o->stop_pluscut_rate, 0.1);
  EXPECT_EQ(o->rsi_term, 14);
  EXPECT_EQ(o->rsi_max, 30.0);
  EXPECT_EQ(o->mfi_slope, 0.01);
  EXPECT_EQ(o->cci_term, 9);
  EXPECT_EQ(o->cci_min_d, -110.0);
  EXPECT_EQ(o->cci_max_d, -70.0);
  EXPECT_EQ(o->cci_min, -110.0);
  EXPECT_EQ(o->cci_max, -70.0);
  EXPECT_EQ(o->psar_term, 9);
  EXPECT_EQ(o->psar_base_day, 2);
  EXPECT_EQ(o->psar_base_minute, 5);
  EXPECT_EQ(o->stoch_rsi_term, 14);
  EXPECT_EQ(o->stoch_rsi_k_term, 5);
  EXPECT_EQ(o->stoch_rsi_d_term, 3);
  EXPECT_EQ(o->stoch_rsi_day_k_min, 20.0);
  EXPECT_EQ(o->stoch_fast_d_max, 30.0);
  EXPECT_EQ(o->stoch_fast_k_slope, 0.01);
  EXPECT_EQ(o->stoch_fast_k_term, 5);
  EXPECT_EQ(o->stoch_fast_d_term, 3);
  EXPECT_EQ(o->auto_buy_type, 2);
  EXPECT_EQ(o->buy_eq_num[0], 0);
}

TEST_F(StockOptionTest, StoredValuesAndTheRules) {
  ASSERT_TRUE(db_->Exec("INSERT INTO STOCK_CFG (site_idx, app_idx) VALUES (1, 1)"));
  // Each row changes one column and names the field to look at, which may be a derived one.
  // Amounts are counted in units of 10000: 35000 gives 3 whole units, and a maximum of 7 gives
  // 70000. Some limits depend on the sign: a positive stop_sell_downward_rate becomes 0 while -3
  // stays. For cci_max_d a stored 0 means the default of -70, whereas cci_max keeps 20.
  struct Case {
    const char* set;
    const char* field;
    double expected;
  } cases[] = {
      {"stop_sell_downward_rate = 3", "stop_sell_downward_rate", 0},
      {"stop_sell_downward_rate = -3", "stop_sell_downward_rate", -3},
      {"re_buy_end_rate = 2", "re_buy_end_rate", 0},
      {"cci_min = -50", "cci_min", -50},  // a stored negative bound is kept
      {"cci_max_d = 0", "cci_max_d", -70},
      {"cci_max = 20", "cci_max", 20},
      {"max_buy_money_a_day = -5", "max_buy_money_a_day", 10},
      {"stop_pluscut_rate = 0.05", "stop_pluscut_rate", 0.1},
      {"currency_rate_usd = 1300", "currency_rate_usd", 1300},
      {"split_buy_money = 35000", "split_buy_unit", 3},
      {"split_buy_money = 0", "split_buy_unit", 0},
      {"eq_buy_money_max3 = 7", "eq_buy_money_amount3", 70000},
      {"buy_start_time = 930", "buy_start_minute", 30},
      {"buy_start_time = 930", "buy_start_hour", 9},
      {"rsi_term = 0", "rsi_term", 14},
      {"auto_buy_type = 0", "auto_buy_type", 2},
      {"sell_by_each_loan = 1", "sell_by_each_loan_loaded", 1},
  };
  for (const Case& c : cases) {
    // The updates add up, because the same row is used throughout and nothing is reset. A new case
    // has to hold with the columns set by those before it.
    ASSERT_TRUE(db_->Exec(std::string("UPDATE STOCK_CFG SET ") + c.set));
    Option o;
    ASSERT_EQ(GfxLoadStockOption(*db_, 1, 1, &o.o), SQLITE_OK);
    const std::string f = c.field;
    // Maps the name to the member, with double as the common type. A new case whose field is not
    // listed here needs its own branch, since the last one takes auto_buy_type for any other name.
    const double got = f == "stop_sell_downward_rate"    ? o->stop_sell_downward_rate
                       : f == "re_buy_end_rate"          ? o->re_buy_end_rate
                       : f == "cci_min"                  ? o->cci_min
                       : f == "cci_max_d"                ? o->cci_max_d
                       : f == "cci_max"                  ? o->cci_max
                       : f == "max_buy_money_a_day"      ? o->max_buy_money_a_day
                       : f == "stop_pluscut_rate"        ? o->stop_pluscut_rate
                       : f == "currency_rate_usd"        ? o->currency_rate_usd
                       : f == "split_buy_unit"           ? o->split_buy_unit
                       : f == "eq_buy_money_amount3"     ? o->eq_buy_money_amount[2]
                       : f == "buy_start_minute"         ? o->buy_start_minute
                       : f == "buy_start_hour"           ? o->buy_start_hour
                       : f == "rsi_term"                 ? o->rsi_term
                       : f == "sell_by_each_loan_loaded" ? o->sell_by_each_loan_loaded
                                                         : o->auto_buy_type;
    EXPECT_DOUBLE_EQ(got, c.expected) << c.set;
    EXPECT_EQ(o->changed, 0);
  }
}

TEST_F(StockOptionTest, OtherPairReadsTheFirstRow) {
  ASSERT_TRUE(
      db_->Exec("INSERT INTO STOCK_CFG (site_idx, app_idx, buy_eq_nums, sell_eq_nums, monitoring_eq_nums, "
                "main_item_code, buy_eq_names) VALUES (1, 4, '5;6;7;8', '9;10', '11;;13', "
                "'A0123456789012345678901', '조건 1')"));
  Option o;
  // There is no row for 3 and 9, so the load falls back to the row of 1 and 4 and still reports
  // success.
  EXPECT_EQ(GfxLoadStockOption(*db_, 3, 9, &o.o), SQLITE_OK);
  EXPECT_EQ(T(o->buy_eq_names), "조건 1");
  EXPECT_EQ(T(o->main_item_code), "A012345678901234567");  // 19 units and the NUL
  EXPECT_EQ(o->buy_eq_num[3], 8);
  EXPECT_EQ(o->sell_eq_num[1], 10);
  // An empty part between two semicolons counts as 0 and keeps its place, so 13 stays at index 2
  // instead of moving up.
  EXPECT_EQ(o->monitoring_eq_num[1], 0);
  EXPECT_EQ(o->monitoring_eq_num[2], 13);
}

// Fills every kind of field with values the rules leave alone.
void Fill(stock_option_s* o) {
  // Overwrites the text pointers without releasing what they held, so the record must have no
  // texts when it comes in.
  o->max_buy_money_a_day = 500;
  // For a save the unit is the source and the money follows from it: 4 units come back as 40000.
  o->split_buy_unit = 4;
  o->split_sell_unit = 0;  // saved as 0, loads back raised to 10.0
  o->split_buy_money_usd = 12.5;
  o->buy_time_flag = 1;
  o->buy_start_time = 945;
  o->buy_end_time = 1510;
  o->allow_credit_loan = 1;
  // The quote, the semicolons and the SQL words have to come back unchanged, so the save must
  // treat them as plain text.
  o->buy_eq_names = tcsdup(u"골든크로스;'; DROP TABLE STOCK_CFG; --");
  o->buy_eq_flags = strdup("1;0;1");
  // The number arrays are filled but their text forms are not; the save has to build those. The
  // gap between index 0 and 3 shows that zeros in between are written out.
  o->buy_eq_num[0] = 3;
  o->buy_eq_num[3] = -2;
  o->sell_eq_num[1] = 17;
  o->monitoring_eq_num[2] = 5;
  o->eq_buy_money_max2 = 9;
  o->currency_rate_usd = 1325.75;  // the column keeps whole numbers
  o->min_order_money = 0.5;
  o->stop_pluscut_rate = 1.25;
  o->stop_sell_downward_rate = -4;
  tcscpy(o->main_item_code, u"005930");
  o->fetch_ref_item = 77;
  o->stock_infos = strdup("005930:10");
  o->rsi_min = 12.5;
  o->cci_min_d = -150;
  o->cci_max = -40;
  o->macd_gap_slope = -0.5;
  o->stoch_fast_d_slope = 0.2;
  o->auto_buy_type = 1;
  // Set so that a test can see whether a save took effect: success resets it to 0, and a refused
  // save leaves it at 1.
  o->changed = 1;
}

TEST_F(StockOptionTest, SavedRecordLoadsBackEqual) {
  Option saved;
  Fill(&saved.o);
  ASSERT_EQ(GfxSaveStockOption(*db_, 2, 3, &saved.o), SQLITE_OK);  // insert
  // The save rebuilt the texts and normalised the record as a load does.
  EXPECT_EQ(T(saved->buy_eq_nums), "3;0;0;-2");
  EXPECT_EQ(T(saved->sell_eq_nums), "0;17");
  EXPECT_EQ(T(saved->monitoring_eq_nums), "0;0;5");
  EXPECT_EQ(saved->split_buy_money, 40000.0);
  // A unit of 0 gives no money, which the rules then raise to the default of 10.0.
  EXPECT_EQ(saved->split_sell_money, 10.0);
  EXPECT_EQ(saved->currency_rate_usd, 1325.0);
  EXPECT_EQ(saved->eq_buy_money_amount[1], 90000.0);
  EXPECT_EQ(saved->buy_start_minute, 45);
  EXPECT_EQ(saved->cci_min_d, -150.0);
  // Fill left this bound at 0, so it gets its default, while the -150 given for cci_min_d is kept.
  EXPECT_EQ(saved->cci_max_d, -70.0);
  EXPECT_EQ(saved->changed, 0);
  EXPECT_EQ(db_->Text("SELECT COUNT(*) FROM STOCK_CFG WHERE site_idx = 2 AND app_idx = 3"), "1");
  Option loaded;
  ASSERT_EQ(GfxLoadStockOption(*db_, 2, 3, &loaded.o), SQLITE_OK);
  // The record left by the save has to match what a new load reads, so a caller can go on using it
  // without loading again.
  ExpectEqual(saved.o, loaded.o);

  // An update of the existing row, with values the rules change.
  loaded->cci_min = 0;
  // These are values the rules replace. They are put in after a load, so it is the save that has
  // to correct them in the record.
  loaded->rsi_term = 0;
  loaded->re_buy_start_rate = 6;
  loaded->sell_eq_num[0] = 8;
  ASSERT_EQ(GfxSaveStockOption(*db_, 2, 3, &loaded.o), SQLITE_OK);
  EXPECT_EQ(loaded->cci_min, -110.0);
  EXPECT_EQ(loaded->rsi_term, 14);
  EXPECT_EQ(loaded->re_buy_start_rate, 0);
  // Still one row: the second save for the same pair updated it rather than adding another.
  EXPECT_EQ(db_->Text("SELECT COUNT(*) FROM STOCK_CFG"), "1");
  EXPECT_EQ(db_->Text("SELECT sell_eq_nums FROM STOCK_CFG"), "8;17");
  Option again;
  ASSERT_EQ(GfxLoadStockOption(*db_, 2, 3, &again.o), SQLITE_OK);
  ExpectEqual(loaded.o, again.o);
}

TEST_F(StockOptionTest, AccountItemsOnlyIntoAnExistingRow) {
  Option o;
  o->stock_infos = strdup("000660:3");
  // SQLITE_OK is 0 too, so the result alone doesn't tell that nothing was stored; the row count
  // below does.
  EXPECT_EQ(GfxSaveStockAccItemsInfo(*db_, 1, 1, &o.o), 0);
  EXPECT_EQ(db_->Text("SELECT COUNT(*) FROM STOCK_CFG"), "0");
  ASSERT_TRUE(db_->Exec("INSERT INTO STOCK_CFG (site_idx, app_idx, buy_on_stocks) VALUES (1, 1, 'old')"));
  // The pair 0 and 0 has no row of its own, yet the items go into the one that exists.
  EXPECT_EQ(GfxSaveStockAccItemsInfo(*db_, 0, 0, &o.o), SQLITE_OK);
  // The record has no buy_on_stocks, and that replaces 'old' by an empty text. It can't be NULL,
  // because || with a NULL operand would make the whole result NULL.
  EXPECT_EQ(db_->Text("SELECT stock_infos || '|' || buy_on_stocks FROM STOCK_CFG"), "000660:3|");
  EXPECT_EQ(GfxSaveStockAccItemsInfo(nullptr, 1, 1, &o.o), -1);
  EXPECT_EQ(GfxSaveStockAccItemsInfo(*db_, 1, 1, nullptr), -1);
}

TEST_F(StockOptionTest, MissingArgumentsAndClears) {
  Option o;
  EXPECT_EQ(GfxLoadStockOption(nullptr, 1, 1, &o.o), -1);
  EXPECT_EQ(GfxLoadStockOption(*db_, 1, 1, nullptr), -1);
  EXPECT_EQ(GfxSaveStockOption(nullptr, 1, 1, &o.o), -1);
  EXPECT_EQ(GfxSaveStockOption(*db_, 1, 1, nullptr), -1);
  EXPECT_EQ(db_->Text("SELECT COUNT(*) FROM STOCK_CFG"), "0");
  Fill(&o.o);
  // Drops the texts and leaves the numbers, as the 500 below shows. It also makes the record ready
  // for the second Fill.
  GfxClearStockOptionTextBuffer(&o.o);
  EXPECT_EQ(o->buy_eq_names, nullptr);
  EXPECT_EQ(o->stock_infos, nullptr);
  EXPECT_EQ(o->max_buy_money_a_day, 500);
  Fill(&o.o);
  GfxClearStockOption(&o.o, TRUE);
  EXPECT_EQ(o->buy_eq_names, nullptr);
  EXPECT_EQ(o->max_buy_money_a_day, 0);
  EXPECT_EQ(o->main_item_code[0], 0);
  GfxClearStockOption(nullptr, TRUE);
  GfxClearStockOptionTextBuffer(nullptr);
}

TEST_F(StockOptionTest, FailedSaveLeavesTheFile) {
  // The table is empty, so the save has to insert, and the trigger aborts that statement.
  ASSERT_TRUE(db_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON STOCK_CFG BEGIN SELECT RAISE(ABORT, 'no'); END"));
  Option o;
  Fill(&o.o);
  // A successful save would turn this 0 into -110, so finding it unchanged shows that the rules
  // were not applied to the caller's record.
  o->cci_min = 0;
  // Keeps the address, not a copy of the text: the comparison below would notice even a
  // replacement with the same content.
  const char* flags = o->buy_eq_flags;
  EXPECT_NE(GfxSaveStockOption(*db_, 1, 1, &o.o), SQLITE_OK);
  EXPECT_EQ(db_->Text("SELECT COUNT(*) FROM STOCK_CFG"), "0");
  // The record is as it was: nothing normalised, no text replaced.
  EXPECT_EQ(o->cci_min, 0.0);
  EXPECT_EQ(o->buy_eq_nums, nullptr);
  EXPECT_EQ(o->sell_eq_names, nullptr);
  EXPECT_EQ(o->buy_eq_flags, flags);
  EXPECT_EQ(o->changed, 1);
}

}  // namespace
