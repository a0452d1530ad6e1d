#pragma once
// The command simulator's schedule: one entry per frame to send or to wait
// for, built from the command list's rows (the reply server, row runs) or
// from the lines of a simulation log (the playback). Window-free.
#include <cstdint>
#include <functional>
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

// Row types of the command list that the schedule tells apart.
inline constexpr DWORD kSimRowRecv = 4;
inline constexpr DWORD kSimRowConsole = 11;

// One command row as the schedule reads it, taken on the UI thread, so that
// an entry is built without the list.
struct sim_row_snapshot_s {
  int use = 0;                 // column 3
  DWORD type = 0;              // column 4
  int hex = 0;                 // column 5
  int code_length = 0;         // column 10
  BYTE code[8] = {};           // column 11, most significant byte first
  BYTE response_code[8] = {};  // column 39
  std::u16string title;        // column 9
  std::u16string command;      // column 12
  std::u16string pre_command;  // column 37
  double response_delay = 0;   // column 38, s
  std::u16string reply_text;   // column 40
  double sleep_after = 0;      // column 41, s
  CCmdMessageRecord* record = nullptr;
  CXTPReportRow* row = nullptr;
};

// What the build depends on besides the row.
struct sim_build_opts_s {
  int run_value = 0;       // 2: the reply server takes RECV rows only
  int operation_mode = 1;  // 1 serial port, 2 Android device
  int use_stx_etx = 0;     // 1: the marks' low bytes around a hex frame
  WORD start_mark = 0;
  WORD end_mark = 0;
};

// The entry of one row, or null when the row does not qualify (not in use,
// no command text unless its type is 11, not a RECV row for the reply
// server). A hex row gives its bytes, a text row in operation mode 1 its
// ANSI bytes; in operation mode 2 the entry has no bytes (the Android
// command reader fills them). The caller owns the entry.
uart_sim_item_s* BuildSimItem(const sim_row_snapshot_s& row, const sim_build_opts_s& opts);

// The first entry with a code length whose first `n` code bytes equal the
// frame's first `n` bytes (whatever the code length says); it gets matched
// = 1. Null when none does or the frame is shorter than `n`. The caller
// holds the schedule's lock.
uart_sim_item_s* FindRuleByCode(const SimItemList& list, const BYTE* frame, int length, int n);

// A reply frame's marks (0-2 bytes each, as parsed from the SOT and EOT texts).
struct sim_reply_marks_s {
  BYTE sot[2] = {};
  int sot_count = 0;
  BYTE eot[2] = {};
  int eot_count = 0;
};

// What a matched rule answers.
enum class SimReply {
  kSend,          // bytes holds the frame
  kNothing,       // empty reply text and a response code starting with 0
  kTooLong,       // the frame would pass kSimMaxReplyBytes
  kPrefixTooLong  // the text before "$(PARAM)" passes kSimMaxReplyPrefixChars
};

struct sim_reply_s {
  SimReply result = SimReply::kNothing;
  std::vector<BYTE> bytes;
  int size = 0;  // the frame's size (also when refused); the prefix's characters for kPrefixTooLong
};

// The reply of a rule: the SOT bytes, the first `n` response-code bytes
// (when the first is not 0), the reply text in the ANSI code page (with
// "$(PARAM)": the text before it, then the bytes of `received` after its
// first `n`; what follows "$(PARAM)" is not sent), the EOT bytes.
sim_reply_s BuildReplyFrame(const BYTE* responseCode, const std::u16string& replyText,
                            const std::vector<BYTE>& received, int receivedLength, const sim_reply_marks_s& marks,
                            int n);

// Bytes as two-digit upper-case hex joined by `separator`.
std::u16string SimHexText(const BYTE* bytes, int count, char16_t separator);

// The send thread's wait: four manual-reset events in wait order (quit
// first). RunSimSendLoop waits on all of them without a time limit; the
// lowest signalled one wins. Quit resets its event and ends the loop; any
// other runs `step(index)` and then waits 1 ms on the quit event, so that a
// run event that stays signalled repeats its step about every millisecond
// and quit is never late.
inline constexpr int kSimEventCount = 4;
// Makes the four events (manual reset, not signalled); false (none left
// open) when one cannot be made.
bool CreateSimEvents(HANDLE events[kSimEventCount]);
void CloseSimEvents(HANDLE events[kSimEventCount]);
void RunSimSendLoop(const HANDLE events[kSimEventCount], const std::function<void(int)>& step);

}  // namespace siltra
