#pragma once
// Work-log entries, Android logcat lines and console output of build tools.
//
// Work-log entries are free texts of commit messages and issue notes: an
// optional status tag such as "[진행30 #87 ...]" or "[ISSUE #12 50%, 2d3h, RnD]",
// a title, then sections behind Korean or English markers ("[원인]",
// "[개선내용]", "[TODO]" ...). These texts, logcat lines and console output come
// from outside: every reader here is a function of text to records that reads
// no further than the NUL (or the given length) and writes no output past the
// work limit stated beside it. Texts that do not match give null, empty
// outputs and the neutral values; nothing is reported.
//
// Status markers (case-sensitive, at a '[') and the progress they imply:
//   "[진행중" 10; "[ISSUE", "[issue", "[진행" 20; "[해결", "[RESOLVED" 100;
//   "[절반", "[반절" 50; "[완료", "[FIXED" 100; "[거의완료" 90.
// Categories (ignoring case): "RnD"/"R&D" 1, "DevNote"/"Note" 2, "DayReport" 3,
//   "WeekReport" 4, "MonthReport" 5, "중요" 6, "No.Report"/"No"/"Skip"/"Not" 7,
//   anything else 0.
#include "brennic_api.h"
#include "platform/base/types.h"

// Logcat layouts of StrIsPhelmorMsgLine.
#define PHELMOR_LAYOUT_NONE 0
#define PHELMOR_LAYOUT_TIME 1        // "MM-DD HH:MM:SS.mmm L/Tag( pid): msg"
#define PHELMOR_LAYOUT_THREADTIME 2  // "MM-DD HH:MM:SS.mmm  pid  tid L Tag: msg"

// The first '[' of the text when a status marker starts there (*progress: the
// marker's percent), else null and *progress 0.
BRENNIC_CAPI TCHAR* StrGetLogIssueSymbolTextPos(const TCHAR* text, int* progress);

// The first status tag of the text, or null. With a tag whose '#' comes before
// its ']': `id` gets the issue id (at most 199 characters), `title` the text
// behind the ']' from its first non-blank up to the next status tag; the fields
// behind the id give the progress (leading number of field 1, else the
// marker's percent), the hours (field 2, "<n>d<n>h<n>m", a day is 8 hours) and
// the category (field 3). The inside of the tag is read up to 1,989 characters.
// A tag without '#' gives the marker's progress and the title behind its ']'.
// Without a tag: `title` gets the text from its first non-blank with a leading
// "[제목]" or "제목]" dropped, id empty, hours and category 0. Titles are cut at
// 999 characters. Every output may be null.
BRENNIC_CAPI TCHAR* StrGetLogTagStartPos(const TCHAR* text, TCHAR* id, TCHAR* title, int* progress, double* hours,
                                         int* category);

// Splits a work-log entry into its title and five sections, each copied from
// its first non-blank, trimmed at the right and cut at 999 characters (the six
// outputs must hold 1,000 characters; null outputs are skipped). Sections are
// found by the caller's marker or, when that one does not occur, by the first
// built-in alternative that does (cause "\n원인:" ..., improvement "[개선내역]"
// ..., remaining "[남은일]"/"[TODO]"-like ..., attachments "[첨부파일]" ...; the
// fourth section has only the caller's marker). A section runs to the next
// section marker found in that order, or to the end when that one is missing or
// stands before it; the title runs to the first marker in the text. A leading
// status tag with '#' is skipped ("[진행30 #7]" sets *progress to 30; otherwise
// *progress is -1). Nothing but emptying happens unless the entry has a
// non-blank and the cause, improvement, fourth and remaining markers are
// non-empty and the attachment marker is given. `unused` is never read.
// Returns 0.
BRENNIC_CAPI int StrSplitLogText(const TCHAR* entry, TCHAR* title, TCHAR* cause, TCHAR* improvement, TCHAR* fourth,
                                 TCHAR* remaining, TCHAR* attachments, void* unused, const TCHAR* causeMarker,
                                 const TCHAR* improvementMarker, const TCHAR* fourthMarker,
                                 const TCHAR* remainingMarker, const TCHAR* attachmentMarker, int* progress);

// Reads a logcat line of `length` characters (below 1: up to the NUL; a NUL
// inside ends it) in the "time" or "threadtime" layout. Returns the message
// (first non-blank behind the tag's ':'), or the tag start when there is no tag
// out or no ':', or null when the line is no logcat line (layout and level 0).
// *layout gets PHELMOR_LAYOUT_*, *level the level letter (D E F I V W);
// `date` gets "MM-DD" (6 characters with the NUL), `time` "HH:MM:SS.mmm" (13),
// `tag` the tag trimmed at the right (cut at 99 characters: 100 with the NUL).
// Every output may be null; outputs not reached are left empty.
BRENNIC_CAPI TCHAR* StrIsPhelmorMsgLine(const TCHAR* line, int length, int* layout, int* level, TCHAR* tag,
                                        TCHAR* date, TCHAR* time);
BRENNIC_CAPI char* StrIsPhelmorMsgLineA(const char* line, int length, int* layout, int* level, char* tag, char* date,
                                        char* time);

// Judges console output (UTF-8, `length` bytes, below 1: up to the NUL): 0 when
// it begins with "error:", "cannot", "failed" or "Invalid" or holds "failed to ",
// else 1. With `out`, the text is converted into it, at most maxLength units;
// a longer text is cut there and followed by "\n....(**abbreviated**)....\n"
// and at most 100 units of its end (behind its second-last LF, or its only one;
// none without a LF), so `out` must hold maxLength + 128 units. A maxLength
// below 1 leaves `out` empty. *outLength gets the units written.
BRENNIC_CAPI int StrParseResultLogMsgA(const char* text, int length, TCHAR* out, int* outLength, int maxLength);
