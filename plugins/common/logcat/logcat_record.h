#pragma once
// One parsed Android logcat line and the parser of "threadtime" lines.
//
// No Qt and no window here: the log capture, the fuzz target and the
// benchmarks use it as it is. The texts are UTF-16 (the views' wide text).
#include <cstddef>
#include <vector>

namespace kvlog {

// A parsed line. Made zero-filled by ParseLogcatLine, owned by the record
// list, freed by FreeLogcatRecords.
struct logcat_record_s {
  int line;            // records in the list before this one
  char16_t level[10];  // priority letter
  char16_t pid[10];    // process id
  char16_t tid[10];    // thread id
  char16_t date[10];   // "MM-DD"
  char16_t time[21];   // "HH:MM:SS.mmm"
  char16_t* tag;       // owned, or null; the whole line for other lines
  char16_t* message;   // owned, or null; the rest after the tag
};

using LogcatRecordList = std::vector<logcat_record_s*>;

// ---- loggrid (logcat_record.cpp)
// Appends a record made from `line` (`length` characters; a negative length
// reads up to the terminator) to `list` and returns it; null, with nothing
// appended, when the list or the line is null.
//
// A threadtime line (at least 34 characters, blanks at 5, 18, 24, 30 and 32,
// a level letter V D I W E F at 31) is cut into words at runs of blanks and
// tabs: date (9 characters kept), time (20), pid (9), tid (9), level (9) and
// the tag word (99), which ends at its first ':'. The message is the rest of
// the line from the first character after the blanks behind the tag word,
// unchanged (a CR at its end stays). Any other line: the tag is the whole
// line, no message. The tag is stored trimmed of blanks, tabs, CR and LF;
// an empty tag word stores no tag. Texts are new[] arrays.
logcat_record_s* ParseLogcatLine(LogcatRecordList* list, const char16_t* line, int length);
// Frees every record of the list (texts and record) and empties it; a null
// list is ignored.
void FreeLogcatRecords(LogcatRecordList* list);

}  // namespace kvlog
