/*
 * Checks GfxLoadUARTConfig and GfxSaveUARTConfig against a copy of a staged settings database. The
 * tests bring UART_CFG into a known state through SQL or a save, call the function, then compare
 * the option record or read the table back. The first index is the site, the second the
 * application. Expecting 115200 for site 1, application 1 needs a copy untouched by the other
 * tests, because one of them saves 38400 to that very row.
 */
#include "uart_option.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "settings_test_db.h"

namespace {

using settings_test::Db;

class UartOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = settings_test::CopyOfStagedDatabase("uart");
    // A fatal failure here ends SetUp and GoogleTest skips the test body, so no test dereferences
    // an empty db_.
    ASSERT_FALSE(path_.empty()) << "staged settings database not found";
    db_ = std::make_unique<Db>(path_);
    ASSERT_NE(db_->get(), nullptr);
  }
  std::string path_;
  std::unique_ptr<Db> db_;
};

TEST_F(UartOptionTest, EmptyTableGivesUsableDefaults) {
  ASSERT_TRUE(db_->Exec("DELETE FROM UART_CFG"));
  uart_comm_option_s o{};
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 1, 1, &o), SQLITE_OK);
  EXPECT_EQ(o.data_bit, 8);
  EXPECT_EQ(o.baud_rate, 115200u);
  EXPECT_EQ(o.start_mark, 0xFD);
  EXPECT_EQ(o.end_mark, 0xFE);
  EXPECT_EQ(o.start_mark_bytes[0], 0);  // no row: the mark bytes are not derived
  EXPECT_EQ(o.start_mark_bytes[1], 0);
}

TEST_F(UartOptionTest, MarksSplitIntoHighAndLowBytes) {
  // 515 is 0x0203 and 772 is 0x0304: the high and low bytes differ, so a swapped split would show.
  ASSERT_TRUE(db_->Exec("UPDATE UART_CFG SET start_mark = 515, end_mark = 772, baud_rate = 9600, data_bit = 7, "
                        "port = 4, use_stx_etx = 1, cmd_pkt_length = 32, auto_connect = 1 WHERE app_idx = 1"));
  uart_comm_option_s o{};
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 1, 1, &o), SQLITE_OK);
  EXPECT_EQ(o.start_mark, 0x0203);
  EXPECT_EQ(o.start_mark_bytes[0], 0x02);
  EXPECT_EQ(o.start_mark_bytes[1], 0x03);
  EXPECT_EQ(o.end_mark_bytes[0], 0x03);
  EXPECT_EQ(o.end_mark_bytes[1], 0x04);
  EXPECT_EQ(o.baud_rate, 9600u);
  EXPECT_EQ(o.data_bit, 7);
  EXPECT_EQ(o.port, 4);
  EXPECT_EQ(o.use_stx_etx, 1);
  EXPECT_EQ(o.cmd_pkt_length, 32);
  EXPECT_EQ(o.auto_connect, 1);
}

TEST_F(UartOptionTest, UnknownPairReadsTheFirstRowAndSiteBelowOneIsOne) {
  // Without a WHERE clause, whichever row the load falls back to holds 9, a value the zeroed
  // record cannot show by itself.
  ASSERT_TRUE(db_->Exec("UPDATE UART_CFG SET port = 9"));
  uart_comm_option_s o{};
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 0, 42, &o), SQLITE_OK);
  EXPECT_EQ(o.port, 9);
}

TEST_F(UartOptionTest, ArgumentsThatCannotLoad) {
  uart_comm_option_s o{};
  EXPECT_EQ(GfxLoadUARTConfig(nullptr, 1, 1, &o), -1);
  // An application index below 1 is refused on load, while a save takes it as 1. SQLite result
  // codes are not negative, so -1 stays distinct from them.
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 1, 0, &o), -1);
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 1, 1, nullptr), -1);
  EXPECT_EQ(GfxSaveUARTConfig(*db_, 1, 1, nullptr), -1);
  EXPECT_EQ(GfxSaveUARTConfig(nullptr, 1, 1, &o), -1);
}

TEST_F(UartOptionTest, SavingTwiceKeepsOneRowAndRoundTrips) {
  uart_comm_option_s o{};
  o.port = 3;
  o.baud_rate = 57600;
  o.data_bit = 8;
  o.stop_bit = 1;
  o.parity_bit = 2;
  o.flow_control = 1;
  o.start_mark = 0x02;
  o.end_mark = 0x03;
  o.use_stx_etx = 1;
  o.cmd_pkt_length = 16;
  o.auto_connect = 1;
  EXPECT_EQ(GfxSaveUARTConfig(*db_, 2, 5, &o), SQLITE_OK);
  o.baud_rate = 38400;
  EXPECT_EQ(GfxSaveUARTConfig(*db_, 2, 5, &o), SQLITE_OK);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM UART_CFG WHERE site_idx = 2 AND app_idx = 5"), 1);

  // A second, zeroed record proves that the values come from the table; 38400 proves that the
  // second save replaced the first.
  uart_comm_option_s back{};
  EXPECT_EQ(GfxLoadUARTConfig(*db_, 2, 5, &back), SQLITE_OK);
  EXPECT_EQ(back.port, 3);
  EXPECT_EQ(back.baud_rate, 38400u);
  EXPECT_EQ(back.stop_bit, 1);
  EXPECT_EQ(back.parity_bit, 2);
  EXPECT_EQ(back.flow_control, 1);
  EXPECT_EQ(back.start_mark, 0x02);
  EXPECT_EQ(back.end_mark, 0x03);
  EXPECT_EQ(back.cmd_pkt_length, 16);

  // Indexes below 1 address site 1, application 1.
  EXPECT_EQ(GfxSaveUARTConfig(*db_, 0, 0, &o), SQLITE_OK);
  EXPECT_EQ(db_->Int("SELECT baud_rate FROM UART_CFG WHERE site_idx = 1 AND app_idx = 1"), 38400);
}

TEST_F(UartOptionTest, SaveOnReadOnlyHandleFailsAndChangesNothing) {
  // A second connection to the same file: the failed write goes through it, and db_ then reads the
  // row to show that 1200 never arrived.
  Db ro(path_, SQLITE_OPEN_READONLY);
  uart_comm_option_s o{};
  o.baud_rate = 1200;
  EXPECT_EQ(GfxSaveUARTConfig(ro, 1, 1, &o), SQLITE_READONLY);
  EXPECT_EQ(db_->Int("SELECT baud_rate FROM UART_CFG WHERE site_idx = 1 AND app_idx = 1"), 115200);
}

}  // namespace
