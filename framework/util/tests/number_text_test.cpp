/*
 * Tables and single calls pin how number text turns into values and back: money strings, yes/no
 * words, hexadecimal prefixes, one-operator sums, separated lists, byte dumps and grouped digits.
 * Many functions have a UTF-16 form and an ANSI form with the suffix A; some tables run through
 * both, and their rows show where the two part ways. The tests share no state, so they can run in
 * any order.
 */
#include "str_number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "str_charclass.h"

namespace {

// "원" in CP949, the default ANSI code page.
const char kWonCp949[] = "\xBF\xF8";

// An 0x counts even behind other text, but a # only as the first character, and the result points
// just behind the prefix. In a0x5 the 0x sits at index 1, so the offset is 1 + 2 = 3, while box#1
// gives null.
TEST(NumberTextTest, HexadecimalPrefixRule) {
  struct Case {
    const TCHAR* text;
    long offset;  // -1: null
  } cases[] = {
      {u"0x1F", 2}, {u"#1F", 1}, {u"x1", -1}, {u"box#1", -1}, {u"ax#10", -1}, {u"10", -1}, {u"a0x5", 3},
  };
  for (const auto& c : cases) {
    const TCHAR* p = StrIsHexadecimal(c.text);
    EXPECT_EQ(p ? p - c.text : -1, c.offset);
  }
  EXPECT_EQ(StrIsHexadecimal(nullptr), nullptr);
  const char* a = "#ff";
  EXPECT_EQ(StrIsHexadecimalA(a), a + 1);
}

TEST(NumberTextTest, MoneyTexts) {
  std::string won = std::string("2,345") + kWonCp949;
  // TRUE drops the commas before parsing, so 2,345 reads as 2345 and the won bytes end the number.
  // With FALSE the parse stops at the comma, leaving 2.
  EXPECT_EQ(AtoN(won.c_str(), TRUE), 2345);
  EXPECT_EQ(AtoN(won.c_str(), FALSE), 2);
  EXPECT_EQ(TtoN(u"2,345,600원", TRUE), 2345600);
  EXPECT_EQ(TtoL(u"12,5", TRUE), 125);
  EXPECT_DOUBLE_EQ(TtoF(u"3,000.5", TRUE), 3000.5);
  EXPECT_DOUBLE_EQ(AtoF("1,234.25", TRUE), 1234.25);
  // A minus sign on an unsigned read wraps, so -1 gives the same value that an overflow is clamped
  // to on the next line.
  EXPECT_EQ(AtoN64("-1", FALSE), ~0ull);
  EXPECT_EQ(TtoN64(u"99999999999999999999999", FALSE), ~0ull);
  EXPECT_EQ(TtoN64(u"1,000,000,000,000원", TRUE), 1000000000000ull);
  EXPECT_EQ(AtoL(nullptr, TRUE), 0);
  EXPECT_EQ(TtoF(nullptr, FALSE), 0.0);
  EXPECT_EQ(AtoN("3000000000", FALSE), 2147483647);  // clamped as the C run time does
  // The money copy holds 99 characters once the commas are gone.
  std::u16string longMoney(120, u'1');
  EXPECT_EQ(TtoN64(longMoney.c_str(), TRUE), ~0ull);  // 99 ones still overflow
  // The 97 zeros and 12 fill the 99 places, so 345 is lost and the value is 12, not 12345.
  std::u16string digits = std::u16string(97, u'0') + u"12" + u"345";
  EXPECT_EQ(TtoN(digits.c_str(), TRUE), 12);
}

// The result tells whether there was text at all: null and empty text return 0 and store the
// default, 42. The int form takes Tuesday as 1, while the byte form further down takes truex as 0.
TEST(NumberTextTest, YesNoWords) {
  struct Case {
    const char* text;
    int value;
    int result;
  } cases[] = {
      {"Tuesday", 1, 1}, {"FALSE", 0, 1}, {"7", 7, 1}, {"", 42, 0}, {nullptr, 42, 0}, {"f", 0, 1}, {"x", 0, 1},
  };
  for (const auto& c : cases) {
    int v = -5;
    EXPECT_EQ(Str2BoolA(c.text, &v, 42), c.result);
    EXPECT_EQ(v, c.value) << (c.text ? c.text : "null");
  }
  BYTE b = 9;
  EXPECT_EQ(Str2ByteA("TRUE", &b, 3), 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(Str2ByteA("truex", &b, 3), 1);  // whole words only
  EXPECT_EQ(b, 0);
  // A byte keeps the low eight bits: 258 - 256 = 2.
  EXPECT_EQ(Str2ByteA("258", &b, 3), 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Str2ByteA(nullptr, &b, 3), 0);
  EXPECT_EQ(b, 3);
}

// The UTF-16 form reads decimals beyond the signed range, the ANSI form clamps them: 3000000000
// becomes 2147483647 there. Without a prefix 1F is decimal and stops at the F, giving 1. The last
// row holds two different texts, each too large for 32 bits.
TEST(NumberTextTest, DoubleWords) {
  struct Case {
    const TCHAR* text;
    DWORD wide;
    const char* ansi;
    DWORD narrow;
  } cases[] = {
      {u"0x1F", 31, "0x1F", 31},
      {u"#1F", 31, "#1F", 31},
      {u"1F", 1, "1F", 1},
      {u"12.9", 12, "12.9", 12},
      {u"3000000000", 3000000000u, "3000000000", 2147483647u},
      {u"ax#10", 0, "ax#10", 0},
      {u"-1", 0xFFFFFFFFu, "-1", 0xFFFFFFFFu},
      {u"-0.5", 0, "-0.5", 0},
      {u"5000000000", 0xFFFFFFFFu, "0x1FFFFFFFF", 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    DWORD v = 7;
    EXPECT_EQ(Str2DWord2(c.text, &v), 1);
    EXPECT_EQ(v, c.wide) << c.ansi;
    EXPECT_EQ(Str2DWord(c.text), c.wide);
    EXPECT_EQ(Str2DWord2A(c.ansi, &v), 1);
    EXPECT_EQ(v, c.narrow) << c.ansi;
  }
  DWORD v = 7;
  EXPECT_EQ(Str2DWord2(nullptr, &v), 0);
  // Unlike Str2BoolA, which stores its default, a null text leaves this output as it was.
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(Str2DWord(nullptr), 0u);
  const char be[] = "\x12\x34\xAB\xCD";
  EXPECT_EQ(Str2DWordBE(be, &v), 1);
  EXPECT_EQ(v, 0x1234ABCDu);
  double d = 0;
  // Str2Double skips the prefix but still reads decimal digits, so 0x10 is 10.0 and not 16.
  EXPECT_EQ(Str2Double(u"0x10", &d), 1);
  EXPECT_DOUBLE_EQ(d, 10.0);
  EXPECT_EQ(Str2Double(u"#2.5", &d), 1);
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_EQ(Str2Double(u"-3.25e1", &d), 1);
  EXPECT_DOUBLE_EQ(d, -32.5);
  EXPECT_EQ(Str2Double(nullptr, &d), 0);
}

// Text behind the second operand is ignored: 2+3*4 is 2+3 = 5, and 10-2-3 is 8. Division by zero
// gives 0. The smallest int divided by -1 has no int result, so that case must not reach a plain
// division; it stays the smallest int, written as -2147483647 - 1 because 2147483648 does not fit
// an int literal.
TEST(NumberTextTest, IntegerWithOneOperator) {
  struct Case {
    const TCHAR* text;
    int value;
  } cases[] = {
      {u"  7*6", 42}, {u"8/0", 0},   {u"-3", -3},  {u"3*-2", 1},   {u"2+3*4", 5},
      {u"10-2-3", 8}, {u"-5+3", -2}, {u"-5-3", -5}, {u"", 0},      {u" \t\r\n", 0},
      {u"12", 12},    {u"9/2", 4},   {u"+5", 5},   {u"-2147483648/-1", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str2IntWithArithmetic(c.text), c.value);
    std::string a(c.text, c.text + std::u16string(c.text).size());
    EXPECT_EQ(Str2IntWithArithmeticA(a.c_str()), c.value) << a;
  }
  EXPECT_EQ(Str2IntWithArithmetic(nullptr), 0);
  // The left operand holds 19 characters: a longer one is cut there.
  EXPECT_EQ(Str2IntWithArithmeticA("0000000000000000001234+1"), 2);
}

TEST(NumberTextTest, TwoNumbers) {
  int a = -1, b = -1;
  EXPECT_EQ(Str2Num2(u"*,5", &a, &b, u','), 0);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(Str2Num2(u"2+1,4", &a, &b, u','), 1);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  // Empty items are skipped: the first two filled ones are 8 and 9, and 10 is ignored.
  EXPECT_EQ(Str2Num2A(",,8,,9,10", &a, &b, ','), 1);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(Str2Num2(u"1", &a, &b, u','), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(Str2Num2(u"1,2", nullptr, &b, u','), 0);
  EXPECT_EQ(b, 0);
}

TEST(NumberTextTest, FourNumbers) {
  int n[4];
  EXPECT_EQ(Str2Num4(u"1,2.9,-3.9", n, u','), 1);
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], 2);
  EXPECT_EQ(n[2], -3);
  EXPECT_EQ(n[3], 0);
  // In contrast to Str2Num2, an empty item keeps its place as 0, so 8 is the fourth item and 9 is
  // dropped.
  EXPECT_EQ(Str2Num4A("5,,7,8,9", n, ','), 1);
  EXPECT_EQ(n[1], 0);
  EXPECT_EQ(n[3], 8);
  EXPECT_EQ(Str2Num4A("1e20", n, ','), 1);  // out of range: clamped, not undefined
  EXPECT_EQ(n[0], 2147483647);
  double f[4];
  EXPECT_EQ(Str2Float4(u"0.5;1.25;;2", f, u';'), 1);
  EXPECT_DOUBLE_EQ(f[0], 0.5);
  EXPECT_DOUBLE_EQ(f[1], 1.25);
  EXPECT_DOUBLE_EQ(f[2], 0);
  EXPECT_DOUBLE_EQ(f[3], 2);
  EXPECT_EQ(Str2Float4A("1.5,", f, ','), 1);
  EXPECT_DOUBLE_EQ(f[0], 1.5);
  EXPECT_DOUBLE_EQ(f[1], 0);
  EXPECT_EQ(Str2Float4A(nullptr, f, ','), 0);

  int a, b, c, d;
  // The result counts the items read, and the default fills only the places behind them. An empty
  // item in the middle is 0, not 9. A trailing separator opens no item, so 1,2, gives 2 and leaves
  // the third place at 9.
  EXPECT_EQ(Str2IntNum4(u"1,,3", &a, &b, &c, &d, u',', 9), 3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 9);
  EXPECT_EQ(Str2IntNum4(u"1,2,", &a, &b, &c, &d, u',', 9), 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 9);
  EXPECT_EQ(d, 9);
  EXPECT_EQ(Str2IntNum4A("", &a, &b, &c, &d, ',', 4), 0);
  EXPECT_EQ(a, 4);
  // A null output is skipped but its item still counts, so the fourth number still lands in d.
  EXPECT_EQ(Str2IntNum4A("1,2,3,4,5", &a, nullptr, &c, &d, ',', 0), 4);
  EXPECT_EQ(d, 4);
}

TEST(NumberTextTest, NumberLists) {
  // Refilling releases the old values, so the list must start with a null pointer and not with
  // junk.
  int_list_s list{0, nullptr};
  EXPECT_EQ(Str2NumListA("5,6,", &list, ','), 2);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.values[0], 5);
  EXPECT_EQ(list.values[1], 6);
  EXPECT_EQ(Str2NumListA("1,,3", &list, ','), 3);  // old values released (ASan watches)
  EXPECT_EQ(list.values[1], 0);
  EXPECT_EQ(list.values[2], 3);
  EXPECT_EQ(Str2NumListA("", &list, ','), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.values, nullptr);
  EXPECT_EQ(Str2NumListA("7", &list, ','), 1);
  EXPECT_EQ(Str2NumListA(nullptr, &list, ','), 0);
  EXPECT_EQ(list.count, 1);  // left alone
  std::free(list.values);
}

TEST(NumberTextTest, HexBytesAndHeads) {
  BYTE out[8];
  // Empty items are skipped, and a 0 follows the last byte, so the buffer needs room for one more
  // than the count.
  EXPECT_EQ(Str2HexBytes("0A,ff,,1", out, ','), 3);
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0x01);
  EXPECT_EQ(out[3], 0x00);
  out[0] = 7;
  EXPECT_EQ(Str2HexBytes(nullptr, out, ','), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(Str2HexBytes("1ff", out, ','), 1);
  EXPECT_EQ(out[0], 0xFF);

  EXPECT_EQ(StrGetInt(u"12px", u'p'), 12);
  EXPECT_EQ(StrGetInt(u"12", u'p'), 0);
  EXPECT_DOUBLE_EQ(StrGetFloat(u"1.5%", u'%'), 1.5);
  EXPECT_EQ(StrGetInt(nullptr, u'%'), 0);
}

TEST(NumberTextTest, DottedBytes) {
  TCHAR w[64];
  // The count picks how many low bytes are written, highest first: C0 A8 00 01 becomes
  // 192.168.0.1. Hexadecimal pads to two digits, decimal does not.
  Num64ToStr(0xC0A80001u, w, u'.', 4, FALSE);
  EXPECT_EQ(std::u16string(w), u"192.168.0.1");
  Num64ToStr(0xC0A80001u, w, u'.', 4, TRUE);
  EXPECT_EQ(std::u16string(w), u"C0.A8.00.01");
  char a[64];
  Num64ToStrA(255, a, '.', 1, FALSE);
  EXPECT_STREQ(a, "255");
  Num64ToStrA(0x0102030405ull, a, ':', 0, FALSE);  // count 0 is 4
  EXPECT_STREQ(a, "2:3:4:5");
  Num64ToStrA(0x0102030405060708ull, a, '-', 12, TRUE);
  EXPECT_STREQ(a, "01-02-03-04-05-06-07-08");
}

TEST(NumberTextTest, GroupedNumbers) {
  TCHAR w[64];
  StrFormatNumber64(2345678, w, u"원");
  EXPECT_EQ(std::u16string(w), u"2,345,678원");
  StrFormatNumber64(0, w, nullptr);
  EXPECT_EQ(std::u16string(w), u"0");
  char a[64];
  StrFormatNumber64A(999999999999999ull, a, nullptr);
  EXPECT_STREQ(a, "999,999,999,999,999");
  StrFormatNumber64A(123, a, " pcs");
  EXPECT_STREQ(a, "123 pcs");
  StrFormatNumber64A(1000, a, "");
  EXPECT_STREQ(a, "1,000");
  // The grouped text holds 19 characters: longer numbers are cut there.
  StrFormatNumber64A(~0ull, a, nullptr);
  EXPECT_STREQ(a, "18,446,744,073,709,");
}

// The caption rules themselves are tabled with the number cells; here the C
// form's bounds: decimals 0-9, and a number part that would pass 39
// characters is written in "%g" form.
TEST(NumberTextTest, FormatNumber2BoundsItsNumberPart) {
  // Powers of two are exact in a double, so their long digit strings are predictable. -1234.5 lies
  // exactly halfway and is rounded away from zero, to -1,235.
  struct {
    double value;
    int decimals;
    const char16_t* suffix;
    const char16_t* text;
  } cases[] = {
      {1234.5, 2, u" 원", u"1,234.5 원"},
      {-0.25, 2, nullptr, u"-0.25"},
      {-1234567890.125, 15, u"", u"-1,234,567,890.12500000"},  // nine decimals, one last 0 dropped
      {-1234.5, -3, u"", u"-1,235"},                            // below 0: none
      // 30 digits group to 39 characters; 2^110 has 34 digits.
      {633825300114114700748351602688.0, 0, u"", u"633,825,300,114,114,700,748,351,602,688"},  // 2^99
      {-1298074214633706907132624082305024.0, 2, u"", u"-1.29807e+33"},
      {1e300, 0, u"원", u"1e+300원"},  // "%lf" passes 99 characters
  };
  for (const auto& c : cases) {
    TCHAR out[64];
    StrFormatNumber2(c.value, c.decimals, out, c.suffix);
    EXPECT_EQ(std::u16string(out), c.text) << c.value;
  }
  StrFormatNumber2(1, 0, nullptr, u"x");  // no buffer: nothing written
}

TEST(NumberTextTest, HexText) {
  const BYTE bytes[] = {0x0A, 0xFF};
  TCHAR w[32];
  EXPECT_EQ(Byte2HexString(bytes, 2, w, TRUE, u':'), 6);
  EXPECT_EQ(std::u16string(w), u"0A:FF:");
  char a[32];
  EXPECT_EQ(Byte2HexStringA(bytes, 2, a, FALSE, 0), 4);
  EXPECT_STREQ(a, "0aff");
  EXPECT_EQ(Byte2HexStringA(bytes, 0, a, FALSE, 0), 0);
  EXPECT_STREQ(a, "");
  TCHAR id[32] = u"ID=";
  // The hex text is appended to what the buffer holds, and the result is the whole length: 3 + 5 =
  // 8. The buffer must therefore hold a terminated string first.
  EXPECT_EQ(StrByteArrayToHexText(bytes, 2, id, 0, u':', TRUE), 8);
  EXPECT_EQ(std::u16string(id), u"ID=0A:FF");
  char ida[32] = "";
  EXPECT_EQ(StrByteArrayToHexTextA(bytes, 2, ida, 0, 0, FALSE), 4);
  EXPECT_STREQ(ida, "0aff");
  EXPECT_EQ(StrByteArrayToHexTextA(bytes, 2, nullptr, 0, 0, FALSE), 0);
}

TEST(NumberTextTest, BigEndianPacking) {
  // Four bytes and a closing 0; the returned pointer stands on that 0.
  char buf[5];
  char* end = DWord2StrBE(0x01020304u, buf);
  EXPECT_EQ(end, buf + 4);
  EXPECT_EQ(std::string(buf, 4), std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(buf[4], 0);
  EXPECT_EQ(DWord2StrBE(1, nullptr), nullptr);

  const BYTE b[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11};
  // Two bytes land at the top of a 32-bit word, or with TRUE of a 64-bit one. Nine bytes exceed 64
  // bits, and then only the first four are taken.
  EXPECT_EQ(StrByteArray2Num64(b, 2, 0, FALSE), 0x12340000ull);
  EXPECT_EQ(StrByteArray2Num64(b, 2, 0, TRUE), 0x1234000000000000ull);
  EXPECT_EQ(StrByteArray2Num64(b, 5, 0, FALSE), 0x123456789Aull);
  EXPECT_EQ(StrByteArray2Num64(b, 8, 0, FALSE), 0x123456789ABCDEF0ull);
  EXPECT_EQ(StrByteArray2Num64(b, 9, 0, FALSE), 0x12345678ull);
  EXPECT_EQ(StrByteArray2Num64(nullptr, 4, 0, TRUE), 0ull);
}

}  // namespace
