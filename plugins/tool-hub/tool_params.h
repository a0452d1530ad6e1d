#pragma once
// The parameter texts of the hub's one-shot tools, read without windows: the
// weekly report's base date, the name-card and cell-merge entries, the
// attendance placeholders and the built-in default texts.
//
// A parameter text is a list of entries separated by ';', each "key=value"
// (the value may be missing). The parameter dialog writes a ticked row with a
// leading blank and an unticked one with a leading '?', so an unticked entry
// never matches a key.
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace siltra {

// The longest entry kept (characters); the rest of a longer entry is dropped.
inline constexpr size_t kToolEntryMax = 299;
// The most columns a cell merge takes.
inline constexpr size_t kMergeColumnsMax = 100;

// Built-in parameter texts, used while the remembered text is empty.
extern const char16_t kAttendanceDefaultParams[];
extern const char16_t kNameCardDefaultParams[];
extern const char16_t kCellMergeDefaultParams[];

// `date` moved by `days` days (the time of day kept), its weekday set.
SYSTEMTIME AddDays(const SYSTEMTIME& date, int days);
// 0 Sunday .. 6 Saturday, from the date itself.
int WeekdayOf(const SYSTEMTIME& date);
// The last Saturday before `today` (a Saturday gives the one a week earlier),
// at today's time of day.
SYSTEMTIME WeeklyBaseDate(const SYSTEMTIME& today);

// One entry of a tool's text: the key (trailing blanks cut) and the value
// (leading blanks skipped); `hasValue` is false for an entry without '='.
struct ToolParamEntry {
  std::u16string key;
  std::u16string value;
  bool hasValue = false;
};
// The entries of `text`: cut at ';', each at most kToolEntryMax characters,
// leading blanks skipped, empty ones left out.
std::vector<ToolParamEntry> SplitToolParams(const std::u16string& text);

struct NameCardParams {
  std::u16string designFile;
  std::u16string workbook;
  int keywordRow = -1;  // none
  int dataRow = 5;
  int dataColumn = 1;
  bool filePerName = false;
  int imageGap = 180;
  int spacing[3] = {0, 0, 0};  // two-, three- and four-letter names
  int englishPhone = 0;
  double lineSpacing = 120;  // percent
};
NameCardParams ParseNameCardParams(const std::u16string& text);

struct CellMergeParams {
  std::u16string workbook;
  int startRow = 2;
  std::vector<int> columns;  // 0 = A
};
CellMergeParams ParseCellMergeParams(const std::u16string& text);

// "${MONTH}" and "${M}" the base date's month (no leading zero), "${Y}" its
// year, "${y}" the year modulo 100, "${DATE}" `now` as "YYYYMMDD_HHMMSS".
std::u16string ReplaceAttendancePlaceholders(const std::u16string& text, const SYSTEMTIME& base, const SYSTEMTIME& now);

}  // namespace siltra
