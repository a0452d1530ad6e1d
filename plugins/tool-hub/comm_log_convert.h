#pragma once
// Serial-monitor text turned into the playback workbook: lines that begin
// with "> SEND :" or "> RECEIVE :" (also "> SEND:", ">SEND:", "> RECEIVE:",
// ">RECEIVE:", after blanks) give one row each of the sheet "DEBUG_LOG",
// whose columns are those of the simulation log. Window-free.
//
// Fields of a counted line are separated by commas, at most ten; the first
// (TYPE) holds everything from the keyword to the first comma. A COMMENT
// (field 8) that starts with a double quote runs to the next double quote
// (commas inside stay), the next field starting behind the first comma after
// it; a DATA (field 9) that starts with a double quote is the rest of the
// line without that quote and without a closing one. A line ends at a line
// feed; the carriage return of a CR LF is not part of it.
//
// MS: when a line's MS is not positive and its TICK grew from the previous
// counted line's (both positive), the MS cell holds the TICK difference as a
// number instead of the text.
#include <string>
#include <string_view>
#include <vector>

namespace siltra {

inline constexpr int kCommLogFields = 10;
inline constexpr char16_t kCommLogSheet[] = u"DEBUG_LOG";
// The header row: titles and widths.
inline constexpr char16_t kCommLogColumns[] =
    u"TYPE:60;TIME:100;MS:40;TICK:100;DEVICE:50; R/W:30; PORT:50; HEX:40; COMMENT: 90; DATA:500;";

struct comm_log_row_s {
  std::u16string fields[kCommLogFields];  // missing fields stay empty
  bool ms_is_gap = false;                 // the MS cell holds `gap` as a number
  long long gap = 0;
};

// Whether the line's first non-blank characters are one of the keywords.
bool IsCommLogLine(std::u16string_view line);
// The counted lines of the text as rows, in text order.
std::vector<comm_log_row_s> SplitCommLogText(std::u16string_view text);

// Writes the header and the rows to a new XML workbook at `path` (its folder
// made when missing). True when the book was saved.
bool WriteCommLogBook(const std::vector<comm_log_row_s>& rows, const std::u16string& path);

// The folder part of a path ('\\' or '/'), with its separator; empty without one.
std::u16string CommLogFolderOf(const std::u16string& path);

}  // namespace siltra
