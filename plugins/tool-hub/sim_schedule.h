#pragma once
// The command simulator's schedule: one entry per frame to send or to wait
// for, built from the command list's rows (the reply server, row runs) or
// from the lines of a simulation log (the playback). Window-free.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CCmdMessageRecord;
class CXTPReportRow;

namespace siltra {

// The leading frame bytes that reply rules compare and replies echo.
inline constexpr int kSimEchoLength = 2;
// The longest reply frame written, and the longest text before "$(PARAM)".
inline constexpr int kSimMaxReplyBytes = 1000;
inline constexpr int kSimMaxReplyPrefixChars = 999;

// One schedule entry. Made zero-filled (value-initialised), owned by the
// view's schedule, freed by ClearSimItemList.
struct uart_sim_item_s {
  std::vector<BYTE> data;       // frame bytes to send, or the expected frame
  std::vector<BYTE> received;   // copy of the last frame matched to this entry
  BYTE is_receive = 0;          // row type 4 (RECV), or a read ("R") log line
  BYTE kind = 0;                // Android command kind of a row run; 0 for frames
  BYTE code[20] = {};           // command code bytes (column 11)
  BYTE response_code[20] = {};  // response code bytes (column 39)
  BYTE code_length = 0;         // column 10
  BYTE matched = 0;
  BYTE wait_logged = 0;
  BYTE timed_out = 0;
  int32_t length = 0;           // bytes in data
  int32_t received_length = 0;  // bytes in received
  int32_t compare_length = 0;   // length below 4, else length / 2
  int32_t write_result = 0;
  int32_t receive_count = 0;
  POINT pt[2] = {};  // row-run parameters
  RECT rc[2] = {};
  uint32_t start_tick = 0;  // ms
  uint32_t match_tick = 0;
  uint32_t wait_tick = 0;
  SYSTEMTIME log_time = {};
  double response_delay = 0;   // s, column 38
  double sleep_after = 0;      // s, column 41
  double delay_before_ms = 0;  // playback: since the previous log line
  double delay_after_ms = 0;   // playback: the next line's delay_before_ms
  int32_t send_count = 0;      // column 42
  int32_t elapsed_ms = 0;
  std::u16string param1, param2;
  std::u16string pre_command;               // column 37
  std::u16string reply_text;                // column 40
  std::u16string comment;                   // log line comment
  CCmdMessageRecord* row_record = nullptr;  // the command row (none for log lines)
  CXTPReportRow* row = nullptr;
};

using SimItemList = std::vector<uart_sim_item_s*>;

// ---- reply (sim_schedule.cpp)
// Frees every entry and empties the list.
void ClearSimItemList(SimItemList* list);

}  // namespace siltra
