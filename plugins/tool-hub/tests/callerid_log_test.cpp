// The caller-ID window's call log and channel rules, window-free: a copy of
// the prepared settings database with calls written into WX_CALL_LOG.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cid_call_log.h"
#include "cid_device.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;
using korvath::testing::W;

// build/stage/Settings/app-settings.db, found upward from the test program.
std::string StagedSettingsDb() {
  // With the error_code overload a failed link read throws nothing and gives an empty path. The
  // loop then does not run and the function returns an empty string.
  std::error_code ec;
  // Climbs one folder at a time and takes the nearest match. The root folder itself is not
  // searched.
  for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
       !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    const auto candidate = dir / "stage" / "Settings" / "app-settings.db";
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return {};
}

// Every test works on its own copy of the staged database, so inserted or altered rows reach
// neither the staged file nor another test.
class CallLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string staged = StagedSettingsDb();
    ASSERT_FALSE(staged.empty()) << "the prepared settings database is built with the tests";
    path_ = korvath::testing::MakeTempDir("cid-log") + "/app-settings.db";
    std::filesystem::copy_file(staged, path_);
    // SQLITE_OPEN_CREATE is left out on purpose of the check: a file that is not there gives an
    // error here, not a new database without tables.
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  // sqlite3_close_v2 accepts a null handle, so this also holds when SetUp stopped before the
  // database was opened.
  void TearDown() override { sqlite3_close_v2(db_); }

  // One call; a null text is stored as NULL.
  void Insert(int idx, const char* time, const char* name, const char* tel, const char* memo = "",
              const char* file = "", int channel = 1, int talk = 0) {
    sqlite3_stmt* st = nullptr;
    // The values are bound as parameters, so quotes and semicolons in a name are stored as data
    // and never become part of the SQL. The base year is fixed at 2024.
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "insert into WX_CALL_LOG (call_idx, base_year, call_time, ch_idx, user_name, tel, "
                                 "talk_msg, rec_file, talk_time) values (?1, 2024, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(st, 1, idx);
    // A null pointer is bound as SQL NULL, which lets a test tell a NULL column from an empty
    // text. SQLITE_TRANSIENT makes SQLite keep its own copy of the text.
    auto text = [&](int at, const char* v) {
      if (v)
        sqlite3_bind_text(st, at, v, -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(st, at);
    };
    text(2, time);
    sqlite3_bind_int(st, 3, channel);
    text(4, name);
    text(5, tel);
    text(6, memo);
    text(7, file);
    sqlite3_bind_int(st, 8, talk);
    // This is EXPECT and not ASSERT, so a failed insert still reaches the finalize below and does
    // not leak the statement.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  std::string path_;
  sqlite3* db_ = nullptr;
};

TEST_F(CallLogTest, TheNewestTwoHundredOfTwoHundredAndOneCallsComeNewestFirst) {
  // One transaction around all 201 inserts avoids a separate commit for each row.
  ASSERT_TRUE(Exec("begin"));
  // Inserted out of time order: call i was at i minutes past 08:00 on 2024-03-01.
  for (int i = 0; i <= 200; ++i) {
    // 37 and 201 have no common factor, so k takes each value from 0 to 200 exactly once. For
    // example i = 1 gives 37, and i = 6 gives 222 - 201 = 21.
    const int k = (i * 37) % 201;
    char time[32];
    std::snprintf(time, sizeof time, "2024-03-01 %02d:%02d:00", 8 + k / 60, k % 60);
    // The call id follows the time: k = 200 becomes call 1200 at 8 + 200 / 60 = 11 hours and 200 %
    // 60 = 20 minutes.
    Insert(1000 + k, time, "caller", "010");
  }
  ASSERT_TRUE(Exec("commit"));
  std::vector<siltra::cid_call_row_s> rows;
  ASSERT_EQ(siltra::LoadCallLog(db_, siltra::kCallLogRowLimit, &rows), 200);
  ASSERT_EQ(rows.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(rows[i].callIdx, 1200 - i) << i;  // 1000, the oldest, is left out
  EXPECT_EQ(rows.front().callTime.wHour, 11);
  EXPECT_EQ(rows.front().callTime.wMinute, 20);
  EXPECT_EQ(U(siltra::CallDateText(rows.front().callTime)), "11:20:00(03-01)");

  // The limit is a bound value, not a fixed text.
  rows.clear();
  EXPECT_EQ(siltra::LoadCallLog(db_, 3, &rows), 3);
  // With a limit of three the rows are 1200, 1199 and 1198.
  EXPECT_EQ(rows.back().callIdx, 1198);
}

TEST_F(CallLogTest, BadRowsGiveEmptyDatesTextsAsStoredAndNullsAsEmpty) {
  Insert(1, "2024-12-31 23:59:58", "O'Brien \"Jr\"; drop table WX_CALL_LOG;--", "02-123'4", "메모 '따옴표'",
         "wavfiles\\a b.wav", 3, 125);
  Insert(2, "", "empty time", "0");
  Insert(3, nullptr, nullptr, nullptr, nullptr, nullptr);
  Insert(4, "0000-00-00 00:00:00", "year zero", "1");
  Insert(5, "not a time", "garbage", "2");
  ASSERT_TRUE(Exec("insert into WX_CALL_LOG (call_idx) values (6)"));
  ASSERT_TRUE(Exec("update WX_CALL_LOG set ch_idx = NULL, talk_time = NULL, base_year = 0 where call_idx = 6"));
  std::vector<siltra::cid_call_row_s> rows;
  // A limit of 0 means no limit, so all six rows come back, including those without a usable time.
  ASSERT_EQ(siltra::LoadCallLog(db_, 0, &rows), 6);
  // A time that is no time sorts as text (here before the dated call); it still loads.
  EXPECT_EQ(rows.front().callIdx, 5);
  // The times compare as text: "not a time" sorts above "2024-12-31", which sorts above
  // "0000-00-00". That puts the one dated call at index 1.
  const siltra::cid_call_row_s& first = rows[1];
  ASSERT_EQ(first.callIdx, 1);
  EXPECT_EQ(U(first.userName), "O'Brien \"Jr\"; drop table WX_CALL_LOG;--");
  EXPECT_EQ(U(first.tel), "02-123'4");
  EXPECT_EQ(U(first.talkMsg), "메모 '따옴표'");
  EXPECT_EQ(U(first.recFile), "wavfiles\\a b.wav");
  EXPECT_EQ(first.channel, 3);
  EXPECT_EQ(first.talkTime, 125);
  EXPECT_EQ(U(siltra::CallDateText(first.callTime)), "23:59:58(12-31)");
  // For every row except the dated one, wYear 0 marks a time that could not be used, and its date
  // text is empty.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i == 1) continue;
    EXPECT_EQ(rows[i].callTime.wYear, 0) << rows[i].callIdx;
    EXPECT_EQ(siltra::CallDateText(rows[i].callTime), u"") << rows[i].callIdx;
  }
  for (const auto& r : rows) {
    if (r.callIdx == 3) {
      EXPECT_TRUE(r.userName.empty() && r.tel.empty() && r.talkMsg.empty() && r.recFile.empty());
      EXPECT_TRUE(r.callTimeText.empty());
    }
    if (r.callIdx == 6) {
      // Row 6 had its channel, talk time and base year set to NULL or 0, and both read back as 0.
      EXPECT_EQ(r.channel + r.talkTime + r.baseYear, 0);
    }
  }
  // The quotes in the texts did nothing to the table.
  std::vector<siltra::cid_call_row_s> again;
  EXPECT_EQ(siltra::LoadCallLog(db_, 0, &again), 6);
}

TEST_F(CallLogTest, TheOrderIsServedByTheCallTimeIndex) {
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db_, "explain query plan select call_idx from WX_CALL_LOG order by call_time desc limit 200",
                         -1, &st, nullptr),
      SQLITE_OK);
  // The fourth column of each plan row holds the readable detail text; the rows are joined so one
  // search covers the whole plan.
  std::string plan;
  while (sqlite3_step(st) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
  sqlite3_finalize(st);
  EXPECT_NE(plan.find("WX_CALL_LOG_CALL_TIME"), std::string::npos) << plan;
  // SQLite reports a separate sorting step as a TEMP B-TREE. Without one the rows leave the index
  // already in order, and the limit can stop the scan after 200 entries.
  EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST(CallLogNoTableTest, NoDatabaseOrNoTableIsMinusOne) {
  std::vector<siltra::cid_call_row_s> rows;
  // A null handle and a database without the table both give -1, which keeps a failure apart from
  // 0, an empty log.
  EXPECT_EQ(siltra::LoadCallLog(nullptr, 200, &rows), -1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_EQ(siltra::LoadCallLog(db, 200, &rows), -1);
  EXPECT_TRUE(rows.empty());
  sqlite3_close(db);
}

// The state survives seven ticks and is cleared by the eighth. A ringing channel takes precedence
// over a busy one: with both flags set the result is Idle, and both flags are cleared.
TEST(CidChannelTest, RingAndLineTicksClearAfterSevenAndShowTheirStatus) {
  struct Case {
    const char* name;
    siltra::cid_channel_s start;
    int ticks;
    const char16_t* status;  // on the last tick
    // -1 means that the tick gives no counter to show, while 0 is a real value that resets the
    // display.
    int counter;             // on the last tick
    bool ringAfter, busyAfter, disconnectedAfter;
  };
  auto ch = [](BOOL ring, BOOL busy, BOOL notConnected) {
    siltra::cid_channel_s c;
    c.ring = ring;
    c.lineBusy = busy;
    c.notConnected = notConnected;
    return c;
  };
  const Case cases[] = {
      {"ringing 7 ticks: still ringing, nothing shown", ch(TRUE, TRUE, FALSE), 7, nullptr, -1, true, true, false},
      {"ringing 8 ticks: idle", ch(TRUE, TRUE, FALSE), 8, u"Idle", 0, false, false, false},
      {"busy 7 ticks: counter shown", ch(FALSE, TRUE, FALSE), 7, nullptr, 7, false, true, false},
      {"busy 8 ticks: ready", ch(FALSE, TRUE, FALSE), 8, u"Ready...", 0, false, false, false},
      {"busy not connected 8 ticks", ch(FALSE, TRUE, TRUE), 8, u"Not Connected", 0, false, false, true},
      {"quiet channel: nothing", ch(FALSE, FALSE, TRUE), 9, nullptr, -1, false, false, false},
  };
  for (const Case& c : cases) {
    // TickChannel changes the channel it is given, so each case runs on a copy and the table keeps
    // its start values.
    siltra::cid_channel_s state = c.start;
    siltra::cid_channel_tick_s last;
    for (int i = 0; i < c.ticks; ++i) last = siltra::TickChannel(state);
    EXPECT_EQ(last.status ? std::u16string(last.status) : u"<none>", c.status ? c.status : u"<none>") << c.name;
    EXPECT_EQ(last.counter, c.counter) << c.name;
    EXPECT_EQ(state.ring != FALSE, c.ringAfter) << c.name;
    EXPECT_EQ(state.lineBusy != FALSE, c.busyAfter) << c.name;
    EXPECT_EQ(state.disconnected != FALSE, c.disconnectedAfter) << c.name;
  }
  siltra::CidDevice device;
  siltra::CidChannelMap channels;
  // The base device opens nothing: it returns 0 and leaves the channel map empty.
  EXPECT_EQ(device.Open(siltra::kCidDeviceGxVoice, &channels), 0);
  EXPECT_TRUE(channels.empty());
}

}  // namespace
