#pragma once
// The call log of the caller-ID window: the newest calls of the settings
// database's table WX_CALL_LOG, window-free.
//
// Contract:
//  - LoadCallLog runs one prepared statement with the row limit bound as a
//    parameter; no value is ever written into the SQL text. Rows come newest
//    first (call_time descending: the table keeps "%04d-%02d-%02d %02d:%02d:%02d",
//    which sorts as text).
//  - Texts are read as UTF-8 (malformed bytes become U+FFFD); a NULL text is
//    empty, a NULL number 0.
//  - The call time is parsed with Str2DateTimeA; a text it cannot read leaves
//    a cleared time (year 0), which CallDateText shows as an empty text.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace siltra {

// How many calls the received-call list shows.
inline constexpr int kCallLogRowLimit = 200;

// One row of WX_CALL_LOG as the window reads it.
struct cid_call_row_s {
  int callIdx = 0;
  int baseYear = 0;
  std::u16string callTimeText;  // as stored
  SYSTEMTIME callTime{};        // parsed; year 0 when unreadable
  int callType = 0;
  int channel = 0;  // ch_idx
  int userIdx = 0;
  std::u16string userName;
  int clientIdx = 0;
  std::u16string clientName;
  std::u16string tel;
  std::u16string talkMsg;
  std::u16string recFile;
  int talkTime = 0;
};

// The newest `limit` calls (limit below 1 takes kCallLogRowLimit) appended to
// `rows`. The number of rows read; -1 without a database, or when the table
// cannot be read (no table, a statement error).
int LoadCallLog(sqlite3* db, int limit, std::vector<cid_call_row_s>* rows);

// "%02d:%02d:%02d(%02d-%02d)" of hour, minute, second, month and day; empty
// when the year is 0.
std::u16string CallDateText(const SYSTEMTIME& time);

}  // namespace siltra
