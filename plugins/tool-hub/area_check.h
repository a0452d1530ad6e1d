#pragma once
// The check of one recognised area text: a number read from the text and
// compared with the row's minimum and maximum. Window-free, C locale.
//
// How the value is read (types 7 integer and 14 real number):
// - Comma mode 0 keeps commas, 1 removes them, 2 makes each a decimal point;
//   then blanks (space, TAB, CR, LF, FF, VT) around the text are dropped.
// - The whole remaining text must be one number: an optional sign, digits
//   with at most one decimal point (at least one digit), and for type 14 an
//   optional exponent ("e" or "E", optional sign, digits). Anything else
//   ("5,678" in mode 0, "abc 12", "12 kg", "1.2.3") is a failed read, never a
//   part of the text taken for the number.
// - Type 7 takes the integer part of that number ("5.678" is 5, as an
//   integer read stops at the decimal point); a value beyond the int range is
//   a failed read. Type 14 reads a double; an overflow is a failed read.
// - A failed read fails the check (result 1) and the cell shows the text as
//   it was read (after the comma mode, trimmed) in red, so that the user sees
//   why it failed. A text without any decimal digit fails with an empty cell
//   in colour 0.
// - A read value fails when below the minimum or above the maximum; the cell
//   shows "%d" (type 7) or "%e" (type 14) of it, red when failed, blue when
//   passed.
// Minimum and maximum are read without their commas ("1,000" is 1000) from
// their start, as typed in the list: leading blanks and a sign, then as much
// of a number as there is; a text without a number reads as 0 (so a blank
// maximum lets no positive value pass). Integers beyond the int range are
// clamped.
// Types 22 (text) and 24 (colour) pass and leave the cell as it is, except
// that an empty detected text empties the cell (colour 0) for every type.
#include <string>

namespace siltra {

// Recognition types of an area row.
inline constexpr int kAreaTypeInt = 7;
inline constexpr int kAreaTypeReal = 14;
inline constexpr int kAreaTypeText = 22;
inline constexpr int kAreaTypeColour = 24;

inline constexpr unsigned kAreaColourFail = 0x0000FF;  // red
inline constexpr unsigned kAreaColourPass = 0xFF0000;  // blue

struct area_check_s {
  int result = 0;        // 0 passed or not compared, 1 failed
  bool setCell = false;  // the current-value cell is written (text, colour)
  std::u16string cellText;
  unsigned colour = 0;
};

// ---- ocrengine (area_check.cpp)
// `text` is the detected text; `commaMode` 0 keeps commas, 1 removes them,
// 2 makes them a decimal point (other values: 0); minimum and maximum are
// read without commas.
area_check_s CheckAreaValue(const std::u16string& text, int type, int commaMode, const std::u16string& minText,
                            const std::u16string& maxText);

}  // namespace siltra
