#pragma once
// Simulation logs: recorded serial conversations read into playback entries
// of the simulator's schedule. Window-free.
//
// Text form (CSV or text; UTF-8 behind a UTF-8 mark, else the ANSI code
// page): one frame a line, lines split at line feeds, trailing blanks gone;
// empty lines and lines whose first non-blank character is '#' are skipped.
// Ten comma-separated fields, each trimmed at both ends:
//   0 TYPE, 1 TIME, 2 MS, 3 TICK, 4 DEVICE, 5 R/W, 6 PORT, 7 HEX, 8 COMMENT, 9 DATA
// DATA is the rest of the line behind the ninth comma (commas of a raw frame
// stay in it). A line is kept with at least nine fields and a last field that
// is not empty. R/W starting with 'R' is a read; HEX "B64" is Base64, "HEX"
// hex pairs (case-insensitive), anything else the raw characters in the ANSI
// code page.
//
// Workbook form (".xlsx" or ".xls"): the first sheet, the same ten columns;
// rows whose TIME cell starts with '#' or is "Time" (any case) are skipped,
// rows with an empty HEX or DATA cell too. A TYPE cell holding "> RECEIVE"
// marks a read and "> SEND" a write; without either R/W decides. TICK is the
// cell's text or number. TIME and MS are not read.
//
// Delays: delay_before_ms is TICK minus the previous kept line's TICK (0 for
// the first, never negative), divided by 10,000 when TICK is above 10^15
// (time stamps in 100-ns units); delay_after_ms is the next kept line's
// delay_before_ms (0 for the last).
//
// A text line, or a workbook cell, of more than kSimLogMaxChars characters is
// not read: the line or row is skipped and counted in `oversized`.
#include <cstdint>
#include <string>

#include "sim_schedule.h"

namespace siltra {

inline constexpr int kSimLogMaxChars = 49999;
// TICK values above this are 100-ns time stamps.
inline constexpr int64_t kSimLogTick100nsAbove = 1000000000000000LL;

struct sim_log_stats_s {
  int kept = 0;       // entries appended
  int oversized = 0;  // lines or rows skipped for a text over kSimLogMaxChars
};

// The text form from its bytes (a UTF-8 mark first is honoured). Appends one
// new entry per kept line to *out; returns the number appended.
int ParseSimulationLogText(const char* bytes, size_t length, SimItemList* out, sim_log_stats_s* stats);
// The workbook form from a file; 0 entries when the book does not load.
int ReadSimulationLogBook(const std::u16string& path, SimItemList* out, sim_log_stats_s* stats);
// By the path's extension: ".xlsx" / ".xls" (any case) the workbook form,
// anything else the text form. 0 for a missing or unreadable file.
int ReadSimulationLogFile(const std::u16string& path, SimItemList* out, sim_log_stats_s* stats);

// length below 4, else length / 2.
int SimCompareLength(int length);

}  // namespace siltra
