// The call log of the caller-ID window.
#include "cid_call_log.h"

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "str_date.h"

namespace siltra {

namespace {

// LoadCallLog reads these columns by position, 0 to 12, so a change of order here needs the same
// change there.
constexpr char kSelectCalls[] =
    "select call_idx,base_year,call_time,call_type,ch_idx,user_idx,user_name,client_idx,client_name,tel,"
    "talk_msg,rec_file,talk_time from WX_CALL_LOG order by call_time desc limit ?1";

// SQLite owns the returned bytes and may drop them at the next step, so they are converted at
// once.
std::u16string Text(sqlite3_stmt* st, int column) {
  const unsigned char* t = sqlite3_column_text(st, column);
  if (!t) return {};
  return platform::Utf8ToWide(reinterpret_cast<const char*>(t));
}

int Int(sqlite3_stmt* st, int column) { return sqlite3_column_int(st, column); }

}  // namespace

int LoadCallLog(sqlite3* db, int limit, std::vector<cid_call_row_s>* rows) {
  if (!db || !rows) return -1;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, kSelectCalls, -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return -1;
  }
  // A negative LIMIT means no limit to SQLite, so values below 1 are replaced before binding.
  sqlite3_bind_int(st, 1, limit > 0 ? limit : kCallLogRowLimit);
  int count = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    cid_call_row_s row;
    row.callIdx = Int(st, 0);
    row.baseYear = Int(st, 1);
    const unsigned char* time = sqlite3_column_text(st, 2);
    if (time) {
      // The stored text is kept beside the parsed time, so it survives when the parse fails.
      row.callTimeText = platform::Utf8ToWide(reinterpret_cast<const char*>(time));
      char sql[64] = {};
      Str2DateTimeA(reinterpret_cast<const char*>(time), &row.callTime, sql, 0, nullptr, 0);
    }
    row.callType = Int(st, 3);
    row.channel = Int(st, 4);
    row.userIdx = Int(st, 5);
    row.userName = Text(st, 6);
    row.clientIdx = Int(st, 7);
    row.clientName = Text(st, 8);
    row.tel = Text(st, 9);
    row.talkMsg = Text(st, 10);
    row.recFile = Text(st, 11);
    row.talkTime = Int(st, 12);
    rows->push_back(std::move(row));
    ++count;
  }
  sqlite3_finalize(st);
  // An error after some rows still returns their count; -1 needs an error before the first row. An
  // empty table gives 0.
  return rc == SQLITE_DONE ? count : (count > 0 ? count : -1);
}

std::u16string CallDateText(const SYSTEMTIME& time) {
  // 14:07:09 on 5 March becomes "14:07:09(03-05)".
  if (time.wYear == 0) return {};
  return platform::StrFormatT(u"%02d:%02d:%02d(%02d-%02d)", time.wHour, time.wMinute, time.wSecond, time.wMonth,
                              time.wDay);
}

}  // namespace siltra
