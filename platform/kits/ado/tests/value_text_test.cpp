// The texts of values: integers, floats with significant digits, dates,
// DECIMAL, BOOL and currency, each converted by the value's own tag.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kits/ado/value_text.h"

namespace {

using namespace ado;

// The decimal point stays even with nothing behind it: 12.0 gives "12." and 1e-5 gives "1.e-05".
// The float 0.1f is widened to a double before it is formatted, so ten digits show its rounding
// error as 0.1000000015.
TEST(AdoValueText, FloatsKeepTheirSignificantDigits) {
  const struct {
    double v;
    int digits;
    const char16_t* text;
  } cases[] = {
      {12.5, 20, u"12.5"},  {12.0, 20, u"12."},         {-0.25, 10, u"-0.25"},
      {1.5e20, 10, u"1.5e+20"}, {123456.0, 10, u"123456."}, {0.1f, 10, u"0.1000000015"},
      {1e-5, 10, u"1.e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatText(c.v, c.digits), CString(c.text)) << c.v;
}

TEST(AdoValueText, ValuesConvertByTheirTag) {
  DECIMAL dec{};
  // The value is the mantissa divided by ten to the scale: 125 with scale 1 is 12.5.
  dec.Lo64 = 125;
  dec.scale = 1;
  DECIMAL wide{};
  wide.Hi32 = 1;  // 2^64: more than 32 bits of mantissa are kept
  const struct {
    _variant_t v;
    bool ok;
    const char16_t* text;
  } cases[] = {
      {_variant_t(), true, u""},
      {_variant_t::Null(), true, u""},
      {_variant_t(short(-2)), true, u"-2"},
      {_variant_t(long(70000)), true, u"70000"},
      {_variant_t(BYTE(255)), true, u"255"},
      {_variant_t(static_cast<unsigned long>(4000000000u)), true, u"4000000000"},
      {_variant_t(2.5f), true, u"2.5"},
      {_variant_t(dec), true, u"12.5"},
      {_variant_t(wide), true, u"18446744073709551616."},
      {_variant_t(COleDateTime(2024, 2, 29, 13, 14, 15)), true, u"2024-02-29 13:14:15"},
      {_variant_t(u"as is"), true, u"as is"},
      {_variant_t(true), true, u"T"},
      {_variant_t(short(1), VT_BOOL), true, u"T"},
      {_variant_t(false), true, u"F"},
      {_variant_t::FromBytes("ab", 2), false, u"untouched"},
  };
  for (const auto& c : cases) {
    // The seed text shows whether the output was written: empty and NULL values succeed and
    // replace it with nothing, while the byte array fails and leaves it as it was.
    CString text = u"untouched";
    EXPECT_EQ(ValueText(c.v, CString(), text), c.ok) << c.v.vt;
    EXPECT_EQ(text, CString(c.text)) << c.v.vt;
  }
  CString date;
  ASSERT_TRUE(ValueText(_variant_t(COleDateTime(2024, 2, 29, 13, 14, 15)), u"%d/%m/%y", date));
  EXPECT_EQ(date, CString(u"29/02/24"));
  // A BOOL written as 1 reads as true.
  VARIANT one{};
  // Filled in by hand to get a raw 1 in boolVal, where VARIANT_TRUE would be -1; anything but zero
  // has to count as true.
  one.vt = VT_BOOL;
  one.boolVal = 1;
  CString t;
  ASSERT_TRUE(ValueText(one, CString(), t));
  EXPECT_EQ(t, CString(u"T"));
}

TEST(AdoValueText, CurrencyWithoutALocaleFormatIsPlain) {
  // Both are set because LC_ALL overrides LC_MONETARY. They stay set for the rest of the process,
  // so later tests run with them too.
  setenv("LC_MONETARY", "C", 1);
  setenv("LC_ALL", "C", 1);
  CString text;
  // The second argument counts ten-thousandths: 12 and 5000 / 10000 make 12.5, written here with
  // six decimals.
  ASSERT_TRUE(ValueText(_variant_t(COleCurrency(12, 5000)), CString(), text));
  EXPECT_EQ(text, CString(u"12.500000"));
}

TEST(AdoValueText, ArrayBytesOnlyOfByteArrays) {
  const unsigned char bytes[] = {0, 'a', 0xff, 'b'};
  // The length is given because the data begins with a zero byte. The literal is split after \xff
  // since the b would otherwise be read as another hex digit.
  EXPECT_EQ(ArrayBytes(_variant_t::FromBytes(bytes, sizeof bytes)), std::string_view("\0a\xff" "b", 4));
  EXPECT_TRUE(ArrayBytes(_variant_t::FromBytes(bytes, 0)).empty());
  EXPECT_TRUE(ArrayBytes(_variant_t(u"ab")).empty());
  EXPECT_TRUE(ArrayBytes(_variant_t(7L)).empty());
  VARIANT noArray{};
  // The zeroed VARIANT has a null parray, so the tag alone must not lead to a read through it.
  noArray.vt = VT_ARRAY | VT_UI1;  // no array behind the tag
  EXPECT_TRUE(ArrayBytes(noArray).empty());
}

}  // namespace
