#pragma once
// The check of one recognised area text: a number read from the text and
// compared with the row's minimum and maximum. Window-free, C locale.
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
// 2 makes them a decimal point; minimum and maximum are read without commas.
area_check_s CheckAreaValue(const std::u16string& text, int type, int commaMode, const std::u16string& minText,
                            const std::u16string& maxText);

}  // namespace siltra
