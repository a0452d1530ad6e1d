#pragma once
// The parameter text of the parameter editor: entries of a name, a name
// separator and a value, separated by the entry separator; the value's fields
// are separated by the field separator. Parsing and writing are pure: rows in,
// text out and back, no window involved.
//
// An entry that starts with '?' is unchecked. The format number says which
// cells an entry carries (see ParamTextWrite). Over-long entries, names and
// fields are cut at their widths (kParamWidth*), never overrun.
#include <string>
#include <vector>

#include "brennic_api.h"

namespace kv_params {

// Widths (characters) of what a parsed entry can hold.
inline constexpr size_t kParamWidthEntry = 999;
inline constexpr size_t kParamWidthName = 999;
inline constexpr size_t kParamWidthField = 999;
inline constexpr size_t kParamWidthModuleId = 49;
inline constexpr size_t kParamWidthSize = 29;
inline constexpr size_t kParamWidthAlign = 29;
inline constexpr size_t kParamWidthText = 99;  // title, font name, the two colours
inline constexpr size_t kParamWidthBorder = 49;  // border colour and border flags
// Widths of a written entry and of the first checked name.
inline constexpr size_t kParamWidthWritten = 499;
inline constexpr size_t kParamWidthFirstName = 99;

// The cells of one row; the defaults are those of an empty row.
struct ParamRow {
  bool use = true;
  unsigned index = 0;
  int sectorKind = 0;
  std::u16string name;
  std::u16string param;
  int moduleId = 0;
  int x = 0;
  int y = 0;
  std::u16string size = u"0 x 0";
  int padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;
  std::u16string title;
  std::u16string align = u"L+VC";
  std::u16string font;
  std::u16string bgColor = u"#ffffff";
  std::u16string textColor = u"#000000";
  unsigned textSize = 10;
  std::u16string borderColor = u"#000000";
  std::u16string borderFlags;
  bool operator==(const ParamRow&) const = default;
};

// The layout of a text. Parsing may change nameSep from '=' to ':' (an entry
// without '=' but with ':'), for the rest of the text and for writing.
struct ParamTextLayout {
  int format = 0;
  char16_t nameSep = u'=';
  char16_t entrySep = u';';
  char16_t fieldSep = u',';
};

// Parses `text` (null: nothing) into rows appended to `rows` (indices 1, 2, ...
// of this call, sector browse kind `sectorKind`). Returns the rows added.
BRENNIC_API int ParamTextParse(const char16_t* text, ParamTextLayout& layout, int sectorKind,
                               std::vector<ParamRow>& rows);

struct ParamTextResult {
  std::u16string text;        // the whole entries, column -1 only
  std::u16string checked;     // checked entries or column texts joined by "; "
  int checkedCount = 0;
  int entryCount = 0;
  std::u16string firstChecked;  // at most kParamWidthFirstName characters
};

// Writes the rows. column -1: whole entries of the layout's format (rows
// without a name left out; in format 1 also rows without a parameter), each
// after "; " but the first and after ' ' (checked) or '?' (unchecked).
// column 0 or more: only the checked list and the counts of that item's texts.
BRENNIC_API ParamTextResult ParamTextWrite(const std::vector<ParamRow>& rows, const ParamTextLayout& layout,
                                           int column);

// The text of report item `item` of a row (0 to 20), as the list shows it.
BRENNIC_API std::u16string ParamRowItemText(const ParamRow& row, int item);
// Width and height of a size text "W x H" (either may be missing: 0).
BRENNIC_API void ParamSizeSplit(const std::u16string& size, int* width, int* height);

// The text of a time-zone offset in hundredths of an hour (half hours as 50):
// 900 "9h", 950 "9h 30m", -50 "-0h 30m".
BRENNIC_API std::u16string ParamTimeZoneText(int value);
// The values of the day-count combo: 1 to 31, 60 to 330 by 30, 365, 548, 730.
BRENNIC_API std::vector<int> ParamDayCountValues();

// Column layout of the list for columns 3 to 20: visible and width (-1: the
// column text's width).
struct ParamColumnState {
  bool visible = true;
  int width = -1;
};
BRENNIC_API ParamColumnState ParamColumnLayout(int column, int format, int columnMode, int sectorWidth,
                                               int mainWidth);

}  // namespace kv_params
