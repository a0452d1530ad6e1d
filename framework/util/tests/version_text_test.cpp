/*
 * Turns version text into packed integers and back, and compares the results with fixed tables.
 * Wide and narrow forms run on the same rows where both are tested, so the two must agree. Output
 * counts and buffers are reused between calls, so a check belongs to the call just above it.
 */
#include "str_version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VersionTextTest, PackedFromText) {
  struct Case {
    const TCHAR* text;
    // Parts are packed from the highest byte down. A third part above 255 takes the low 16 bits:
    // 300 is 0x12C, so 1.2.300 gives 0x0102012C, while the 3 of 1.x.3 stays in its own byte as
    // 0x0300. 258 keeps its low byte, 2.
    DWORD value;
  } cases[] = {
      {u"1.2.3.4", 0x01020304u}, {u"1.2.300", 0x0102012Cu}, {u"1.2", 0x01020000u},
      {u"1.2.3.4.5", 0u},        {u"", 0u},                {u"258.1.2.3", 0x02010203u},
      {u"1.x.3", 0x01000300u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrText2VersionNumber(c.text), c.value);
    // Narrows character by character, which is enough because the table texts are ASCII.
    std::string a(c.text, c.text + std::u16string(c.text).size());
    EXPECT_EQ(StrText2VersionNumberA(a.c_str()), c.value) << a;
  }
  EXPECT_EQ(StrText2VersionNumber(nullptr), 0u);
}

TEST(VersionTextTest, VersionCodes) {
  BYTE b[4];
  int n = 0;
  // The decimal codes fit weights of 1, 100, 1000 and 10000 counted from the last part, with the
  // first part less one: 10000 + 1000 + 300 + 4 = 11304.
  EXPECT_EQ(StrText2VersionNumber2(u"2.1.3.4", b, 0, &n, TRUE), 11304u);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(StrText2VersionNumber2(u"2.1.3.4", b, 1, &n, TRUE), 11305u);
  EXPECT_EQ(b[3], 5);
  EXPECT_EQ(StrText2VersionNumber2(u"1.2.3.4", b, 0, &n, FALSE), 0x01020304u);
  // The increment moves on to the 2, so the text counts as 1.3.255.
  EXPECT_EQ(StrText2VersionNumber2(u"1.2.255", b, 1, &n, FALSE), 0x01030000u | 255u);  // skips a 255 part
  EXPECT_EQ(n, 3);
  EXPECT_EQ(StrText2VersionNumber2(u"3.2.1", b, 0, &n, TRUE), 2u * 1000 + 2 * 100 + 1);
  EXPECT_EQ(StrText2VersionNumber2(u"1.2", nullptr, 0, &n, FALSE), 0u);
}

TEST(VersionTextTest, Num64FromText) {
  int n = 0;
  EXPECT_EQ(StrText2VersionNum64(u"1.2.3.4.5", 5, &n, FALSE, FALSE), 0x0102030405ull);
  EXPECT_EQ(n, 5);
  // 999 is capped at 0xFF, and the absent fourth part leaves a zero low byte.
  EXPECT_EQ(StrText2VersionNum64(u"1.2.999", 4, &n, FALSE, FALSE), 0x0102FF00ull);
  EXPECT_EQ(n, 3);
  // Without separators, each pair of digits is a part.
  EXPECT_EQ(StrText2VersionNum64(u"01020304", 4, &n, FALSE, FALSE), 0x01020304ull);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(StrText2VersionNum64(u"1 2 3", 4, &n, FALSE, FALSE), 0x01020300ull);
  EXPECT_EQ(StrText2VersionNum64(u"1-2-3-4-5-6", 6, &n, FALSE, FALSE), 0x010203040506ull);
  EXPECT_EQ(StrText2VersionNum64(u"a.ff.10", 4, &n, TRUE, FALSE), 0x0AFF1000ull);
  // The count reports nine parts although the value holds the first eight.
  EXPECT_EQ(StrText2VersionNum64(u"1.2.3.4.5.6.7.8.9", 0, &n, FALSE, TRUE), 0x0102030405060708ull);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(StrText2VersionNum64(u"1.2.3.4.5.6.7", 7, nullptr, FALSE, FALSE), 0x01020304050607ull);
  EXPECT_EQ(StrText2VersionNum64A("1.2.3.4.5", 5, FALSE, FALSE), 0x0102030405ull);
  EXPECT_EQ(StrText2VersionNum64(nullptr, 4, &n, FALSE, FALSE), 0ull);
  EXPECT_EQ(n, 0);
}

TEST(VersionTextTest, PackedToText) {
  TCHAR w[32];
  EXPECT_EQ(StrNumber2VersionText(0x01020304u, w, 4, u'-', u'.'), 1);
  EXPECT_EQ(std::u16string(w), u"1.2.3.4");
  EXPECT_EQ(StrNumber2VersionText(0x01020304u, w, 3, u'-', u'.'), 1);
  // With three parts the last one takes the low 16 bits: 0x0304 is 772.
  EXPECT_EQ(std::u16string(w), u"1.2.772");
  EXPECT_EQ(StrNumber2VersionText(0, w, 4, u'-', u'.'), 0);
  EXPECT_EQ(std::u16string(w), u"-");
  char a[32];
  EXPECT_EQ(StrNumber2VersionTextA(0x0A000001u, a, 4, '-', ','), 1);
  EXPECT_STREQ(a, "10,0,0,1");
}

TEST(VersionTextTest, Num64ToText) {
  struct Case {
    UINT64 value;
    BOOL hex;
    const char* text;
  } cases[] = {
      {255, FALSE, "0.255"},           {255, TRUE, "0.255"},          {7, FALSE, "0.7"},
      {256, FALSE, "0.0.1"},           {0x01020300u, FALSE, "1.2.3"}, {0x01020300u, TRUE, "01.02.03"},
      {0x0102030405ull, FALSE, "0.1.2.3.4.5"},
  };
  for (const auto& c : cases) {
    char a[64];
    // A separator of 0 gives the same dots as the explicit '.' below.
    EXPECT_EQ(StrNum64ToVersionTextA(c.value, a, c.hex, 0), 1);
    EXPECT_STREQ(a, c.text);
    TCHAR w[64];
    EXPECT_EQ(StrNum64ToVersionText(c.value, w, c.hex, u'.'), 1);
    std::string back;
    for (const TCHAR* p = w; *p; ++p) back.push_back(static_cast<char>(*p));
    EXPECT_EQ(back, c.text);
  }
}

}  // namespace
