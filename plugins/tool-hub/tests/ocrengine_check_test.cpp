// The number check of a recognised area text: value reading per type and
// comma mode, the bounds, the cell's text and colour.
#include <gtest/gtest.h>

#include <string>

#include "area_check.h"

using namespace siltra;

namespace {

struct check_case_s {
  const char16_t* text;
  int type;
  int comma;
  const char16_t* min;
  const char16_t* max;
  int result;
  const char16_t* cell;
  unsigned colour;
};

constexpr unsigned kRed = kAreaColourFail, kBlue = kAreaColourPass;

// Every row writes the cell; the types that are not compared are below.
const check_case_s kCases[] = {
    // A thousands separator: kept (no whole number), removed, or a decimal point.
    {u"5,678", 7, 0, u"0", u"10000", 1, u"5,678", kRed},
    {u"5,678", 7, 1, u"0", u"10000", 0, u"5678", kBlue},
    {u"5,678", 7, 2, u"0", u"10000", 0, u"5", kBlue},
    {u"5,678", 14, 0, u"0", u"10000", 1, u"5,678", kRed},
    {u"5,678", 14, 1, u"0", u"10000", 0, u"5.678000e+03", kBlue},
    {u"5,678", 14, 2, u"0", u"10000", 0, u"5.678000e+00", kBlue},
    {u"5,678", 14, 2, u"6", u"10", 1, u"5.678000e+00", kRed},
    // Digits after other text, or other text after the number: no part is read.
    {u"abc 12", 7, 0, u"0", u"100", 1, u"abc 12", kRed},
    {u"abc 12", 14, 1, u"0", u"100", 1, u"abc 12", kRed},
    {u"12 kg", 7, 0, u"0", u"100", 1, u"12 kg", kRed},
    {u"1 234", 7, 1, u"0", u"9999", 1, u"1 234", kRed},
    {u"1.2.3", 14, 0, u"0", u"9", 1, u"1.2.3", kRed},
    {u"1,2,3", 14, 2, u"0", u"9", 1, u"1.2.3", kRed},
    {u"12O", 7, 0, u"0", u"1000", 1, u"12O", kRed},
    {u"\uFF11\uFF12", 7, 0, u"0", u"99", 1, u"", 0},  // wide digits are not decimal digits
    {u"1\uFF12", 7, 0, u"0", u"99", 1, u"1\uFF12", kRed},
    // Bounds with thousands separators are read without them, whatever the mode.
    {u"1500", 7, 0, u"1,000", u"2,000", 0, u"1500", kBlue},
    {u"999", 7, 0, u"1,000", u"2,000", 1, u"999", kRed},
    {u"2001", 7, 0, u"1,000", u"2,000", 1, u"2001", kRed},
    {u"1,000.5", 14, 1, u"1,000", u"1,000.5", 0, u"1.000500e+03", kBlue},
    // The bounds themselves pass; sign, blanks and line breaks of the engine.
    {u"10", 7, 0, u"10", u"20", 0, u"10", kBlue},
    {u"20", 7, 0, u"10", u"20", 0, u"20", kBlue},
    {u"-3", 7, 0, u"-5", u"0", 0, u"-3", kBlue},
    {u"-3", 7, 0, u"0", u"5", 1, u"-3", kRed},
    {u"+7", 7, 0, u"0", u"9", 0, u"7", kBlue},
    {u"  42 \n", 7, 0, u"0", u"100", 0, u"42", kBlue},
    {u"42\n\n", 14, 0, u"0", u"100", 0, u"4.200000e+01", kBlue},
    {u"- 3", 7, 0, u"-5", u"5", 1, u"- 3", kRed},
    {u"4\n2", 7, 0, u"0", u"100", 1, u"4\n2", kRed},
    // An integer row takes the whole part of a decimal number.
    {u"3.99", 7, 0, u"0", u"3", 0, u"3", kBlue},
    {u"-0.5", 7, 0, u"0", u"0", 0, u"0", kBlue},
    {u".5", 14, 0, u"0", u"1", 0, u"5.000000e-01", kBlue},
    // Exponents only in real rows; out-of-range values fail.
    {u"1.5e3", 14, 0, u"0", u"2000", 0, u"1.500000e+03", kBlue},
    {u"1.5E-3", 14, 0, u"0", u"1", 0, u"1.500000e-03", kBlue},
    {u"1e3", 7, 0, u"0", u"2000", 1, u"1e3", kRed},
    {u"1e", 14, 0, u"0", u"2000", 1, u"1e", kRed},
    {u"1e999", 14, 0, u"0", u"1", 1, u"1e999", kRed},
    {u"2147483647", 7, 0, u"0", u"2147483647", 0, u"2147483647", kBlue},
    {u"2147483648", 7, 0, u"0", u"2147483647", 1, u"2147483648", kRed},
    {u"-2147483648", 7, 0, u"-2147483648", u"0", 0, u"-2147483648", kBlue},
    // Bounds read from their start as typed: no number is 0, a clamp beyond int.
    {u"5", 7, 0, u"", u"", 1, u"5", kRed},
    {u"0", 7, 0, u"", u"", 0, u"0", kBlue},
    {u"5", 7, 0, u" 3 units", u"7x", 0, u"5", kBlue},
    {u"5", 7, 0, u"abc", u"99999999999", 0, u"5", kBlue},
    {u"5", 14, 0, u"-1e999", u"1e999", 0, u"5.000000e+00", kBlue},
    {u"5", 14, 0, u"1e-999", u"4.5", 1, u"5.000000e+00", kRed},
    // No digit at all: failed, the cell emptied in colour 0.
    {u"abc", 7, 0, u"0", u"10", 1, u"", 0},
    {u"", 14, 0, u"0", u"10", 1, u"", 0},
    {u"-.", 7, 1, u"0", u"10", 1, u"", 0},
    {u",", 14, 2, u"0", u"10", 1, u"", 0},
};

TEST(OcrengineCheck, NumberTable) {
  for (const check_case_s& c : kCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.comma << " text #" << (&c - kCases));
    const area_check_s r = CheckAreaValue(c.text, c.type, c.comma, c.min, c.max);
    EXPECT_EQ(r.result, c.result);
    EXPECT_TRUE(r.setCell);
    EXPECT_EQ(r.cellText, std::u16string(c.cell));
    EXPECT_EQ(r.colour, c.colour);
  }
}

TEST(OcrengineCheck, TextAndColourRowsPassUnchanged) {
  for (int type : {kAreaTypeText, kAreaTypeColour, 0, 99}) {
    for (const char16_t* text : {u"5,678", u"abc", u"=1+1"}) {
      const area_check_s r = CheckAreaValue(text, type, 1, u"0", u"1");
      EXPECT_EQ(r.result, 0) << type;
      EXPECT_FALSE(r.setCell) << type;
    }
    // Nothing recognised empties the cell of every row.
    const area_check_s empty = CheckAreaValue(u"", type, 0, u"0", u"1");
    EXPECT_EQ(empty.result, 0);
    EXPECT_TRUE(empty.setCell);
    EXPECT_EQ(empty.cellText, u"");
    EXPECT_EQ(empty.colour, 0u);
  }
}

TEST(OcrengineCheck, UnknownCommaModeKeepsCommas) {
  EXPECT_EQ(CheckAreaValue(u"5,678", 7, 7, u"0", u"9999").result, 1);
  EXPECT_EQ(CheckAreaValue(u"5,678", 7, -1, u"0", u"9999").cellText, u"5,678");
}

}  // namespace
