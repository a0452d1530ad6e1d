#include "str_hex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const TCHAR* t) {
  std::string s;
  for (; *t; ++t) s.push_back(static_cast<char>(*t));
  return s;
}

TEST(HexTextTest, ItemToByteAndWord) {
  struct Case {
    const char* text;
    BOOL hex;
    int byteValue;
    int wordValue;
  } cases[] = {
      {"#1F", FALSE, 31, 31},
      {"0x1f", FALSE, 31, 31},
      {"1F", FALSE, 49, 49},       // the code of '1'
      {"1F", TRUE, 31, 31},
      {"0X12", FALSE, 18, 48},     // the word reader takes only a lower-case "0x"
      {"0X12", TRUE, 18, 18},
      {"#0X12", FALSE, 18, 18},
      {"#1234", FALSE, 0x34, 0x1234},  // cut to 8 bits
      {"0x12345", FALSE, 0x45, 0x2345},
      {"A", FALSE, 65, 65},
      {"#", FALSE, 0, 0},
      {"#zz", FALSE, 0, 0},
      {"", TRUE, 0, 0},
      {"", FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrHexTextToBYTEA(c.text, c.hex), c.byteValue) << c.text;
    EXPECT_EQ(StrHexTextToWORDA(c.text, c.hex), c.wordValue) << c.text;
    std::u16string w(c.text, c.text + std::char_traits<char>::length(c.text));
    EXPECT_EQ(StrHexTextToBYTE(w.c_str(), c.hex), c.byteValue) << c.text;
    EXPECT_EQ(StrHexTextToWORD(w.c_str(), c.hex), c.wordValue) << c.text;
  }
  EXPECT_EQ(StrHexTextToWORD(u"가", FALSE), 0xAC00);  // the code of a Korean character
  EXPECT_EQ(StrHexTextToBYTE(u"가", FALSE), 0x00);
  EXPECT_EQ(StrHexTextToBYTEA("\xB0\xA1", FALSE), 0xB0);  // CP949 lead byte
  EXPECT_EQ(StrHexTextToBYTE(nullptr, TRUE), 0);
  EXPECT_EQ(StrHexTextToBYTEA(nullptr, TRUE), 0);
  EXPECT_EQ(StrHexTextToWORD(nullptr, TRUE), 0);
  EXPECT_EQ(StrHexTextToWORDA(nullptr, TRUE), 0);
}

TEST(HexTextTest, ByteArray) {
  struct Case {
    const char* text;
    int maxCount;
    char separator;
    std::vector<int> bytes;
    const char* normalized;
  } cases[] = {
      {"0a:1B:f", 10, ' ', {0x0A, 0x1B, 0x0F}, "0A 1B 0F"},
      {"0a1b2", 10, ' ', {0x0A, 0x1B, 0x02}, "0A 1B 02"},  // pairs, the last single digit at the end
      {"abc d", 10, '-', {0xAB, 0x0C, 0x0D}, "AB-0C-0D"},  // a third digit starts a new pair
      {"01 02 03 04", 2, ' ', {0x01, 0x02}, "01 02"},      // at most maxCount
      {"01,02", 10, 0, {0x01, 0x02}, "0102"},
      {"xyz", 10, ' ', {}, ""},
      {"", 10, ' ', {}, ""},
      {"1 2", 0, ' ', {}, ""},
      {"\xC7\xD1 41", 10, ' ', {0x41}, "41"},  // CP949 bytes are no digits
  };
  for (const auto& c : cases) {
    BYTE bytes[16] = {};
    char norm[64] = "junk";
    int n = StrHexTextToByteArrayA(c.text, bytes, c.maxCount, norm, c.separator);
    ASSERT_EQ(n, static_cast<int>(c.bytes.size())) << c.text;
    for (int i = 0; i < n; ++i) EXPECT_EQ(bytes[i], c.bytes[i]) << c.text << " " << i;
    EXPECT_STREQ(norm, c.normalized);
    EXPECT_EQ(bytes[n], 0) << "never written past the count";

    std::u16string w(c.text, c.text + std::char_traits<char>::length(c.text));
    TCHAR wnorm[64] = u"junk";
    BYTE wbytes[16] = {};
    EXPECT_EQ(StrHexTextToByteArray(w.c_str(), wbytes, c.maxCount, wnorm, static_cast<TCHAR>(c.separator)), n);
    EXPECT_EQ(Narrow(wnorm), c.normalized);
  }
  // Both outputs may be left out.
  EXPECT_EQ(StrHexTextToByteArray(u"ff ee", nullptr, 8, nullptr, u' '), 2);
  TCHAR norm[8] = u"junk";
  EXPECT_EQ(StrHexTextToByteArray(u"한 ff", nullptr, 8, norm, u' '), 1);
  EXPECT_EQ(Narrow(norm), "FF");
  EXPECT_EQ(StrHexTextToByteArray(nullptr, nullptr, 8, norm, u' '), 0);
  EXPECT_EQ(norm[0], 0);
}

TEST(HexTextTest, ByteArray2) {
  struct Case {
    const char* text;
    int maxCount;
    BOOL hex;
    std::vector<int> bytes;
  } cases[] = {
      {" #41 0x42 C 44", 10, FALSE, {0x41, 0x42, 0x43, 0x34}},
      {" #41 0x42 C 44", 10, TRUE, {0x41, 0x42, 0x0C, 0x44}},
      {"#0x7f 0XfE", 10, FALSE, {0x7F, 0xFE}},
      {"1 2 3", 2, TRUE, {0x01, 0x02}},
      {"\t\r\n A\n", 10, FALSE, {0x41}},
      {"#123456789012345678901234", 10, FALSE, {0x78}},  // cut at 19 characters: "#123456789012345678"
      {"   ", 10, FALSE, {}},
      {"", 10, FALSE, {}},
      {"a b", 0, FALSE, {}},
  };
  for (const auto& c : cases) {
    BYTE bytes[16] = {};
    int n = StrHexTextToByteArray2A(c.text, bytes, c.maxCount, c.hex);
    ASSERT_EQ(n, static_cast<int>(c.bytes.size())) << c.text;
    for (int i = 0; i < n; ++i) EXPECT_EQ(bytes[i], c.bytes[i]) << c.text << " " << i;
    EXPECT_EQ(bytes[n], 0);
    std::u16string w(c.text, c.text + std::char_traits<char>::length(c.text));
    BYTE wbytes[16] = {};
    ASSERT_EQ(StrHexTextToByteArray2W(w.c_str(), wbytes, c.maxCount, c.hex), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(wbytes[i], c.bytes[i]);
  }
  BYTE b[4] = {};
  EXPECT_EQ(StrHexTextToByteArray2W(u"한 #10", b, 4, FALSE), 2);
  EXPECT_EQ(b[0], 0x5C);  // the low byte of U+D55C
  EXPECT_EQ(b[1], 0x10);
  EXPECT_EQ(StrHexTextToByteArray2A("\xC7\xD1 #10", b, 4, FALSE), 2);
  EXPECT_EQ(b[0], 0xC7);
  EXPECT_EQ(StrHexTextToByteArray2A(nullptr, b, 4, FALSE), 0);
  EXPECT_EQ(StrHexTextToByteArray2A("1", nullptr, 4, FALSE), 0);
  EXPECT_EQ(StrHexTextToByteArray2W(nullptr, b, 4, FALSE), 0);
}

TEST(HexTextTest, TextToUINT64) {
  struct Case {
    const char* text;
    UINT64 value;
  } cases[] = {
      {"01:02:03", 66051},
      {"0102030405060708", 0x0102030405060708ULL},
      {"01 02 03 04 05 06 07 08 09", 0x0102030405060708ULL},  // at most eight pairs
      {"ff:f", 0xFF},                                         // a final single digit is ignored
      {"f", 0},
      {"", 0},
      {"x-y", 0},
      {"\xC7\xD1" "ab", 0xAB},
  };
  for (const auto& c : cases) EXPECT_EQ(StrHexTextToUINT64(c.text), c.value) << c.text;
  EXPECT_EQ(StrHexTextToUINT64(nullptr), 0u);
}

TEST(HexTextTest, Num64ToBytes) {
  BYTE b[9] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(StrNum64ToBytes(255, b), 1);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xEE);
  EXPECT_EQ(StrNum64ToBytes(256, b), 0);
  const BYTE want[8] = {0, 0, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], want[i]) << i;
  EXPECT_EQ(b[8], 0xEE);
  EXPECT_EQ(StrNum64ToBytes(0x0102030405060708ULL, b), 0);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[7], 8);
  EXPECT_EQ(StrNum64ToBytes(7, nullptr), 1);
  EXPECT_EQ(StrNum64ToBytes(700, nullptr), 0);
}

TEST(HexTextTest, Num64ToHexText) {
  const UINT64 v = 0x0102030405060708ULL;
  struct Case {
    UINT64 value;
    int maxCount;
    TCHAR separator;
    const char* text;
  } cases[] = {
      {v, 3, 0, "01 02 03"},
      {v, 8, u':', "01:02:03:04:05:06:07:08"},
      {v, 20, u'-', "01-02-03-04-05-06-07-08"},
      {0xAB, 3, u'-', "AB"},
      {0, 3, 0, "00"},
      {256, 8, 0, "00 00 00 00 00 00 01 00"},
      {v, 0, 0, ""},
  };
  for (const auto& c : cases) {
    TCHAR out[40] = u"junk";
    EXPECT_EQ(StrNum64ToHexText(c.value, out, c.maxCount, c.separator), 1);
    EXPECT_EQ(Narrow(out), c.text);
  }
  char a[40] = "junk";
  EXPECT_EQ(StrNum64ToHexTextA(0x1F, a), 1);
  EXPECT_STREQ(a, "1F");
  EXPECT_EQ(StrNum64ToHexTextA(v, a), 1);  // larger values as the UTF-16 form writes them
  EXPECT_STREQ(a, "01 02 03 04 05 06 07 08");
  EXPECT_EQ(StrNum64ToHexTextA(0xFFFFFFFFFFFFFFFFULL, a), 1);
  EXPECT_STREQ(a, "FF FF FF FF FF FF FF FF");
  EXPECT_EQ(StrNum64ToHexTextA(v, nullptr), 1);
  EXPECT_EQ(StrNum64ToHexText(v, nullptr, 8, 0), 1);
}

}  // namespace
