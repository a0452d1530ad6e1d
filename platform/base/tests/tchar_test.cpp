/*
 * Pins down the UTF-16 string routines and their 8-bit counterparts: lengths, copies, comparisons,
 * searches, case mapping, character classes and number parsing. Most groups run a table of inputs
 * through several related functions, so that the variants are held to the same answers. Three
 * rules recur throughout: null text is accepted, only ASCII letters change case or count as
 * letters, and a number reader reports exactly how far it read. The parsing tests share errno with
 * the code under test and therefore reset it before relying on it.
 */
#include "platform/base/tchar.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the tables depend on its sign and not on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TcharTest, Lengths) {
  EXPECT_EQ(tcslen(nullptr), 0u);
  EXPECT_EQ(tcslen(u""), 0u);
  // Lengths count UTF-16 units, not bytes: two Hangul syllables plus three letters give 5.
  EXPECT_EQ(tcslen(u"한글abc"), 5u);
  EXPECT_EQ(tcsnlen(u"abc", 2), 2u);
  EXPECT_EQ(tcsnlen(u"abc", 10), 3u);
  EXPECT_EQ(tcsnlen(nullptr, 10), 0u);
  const char16_t unterminated[2] = {u'a', u'b'};
  // The array has no terminator, so the count alone must stop the scan before a third unit is
  // read.
  EXPECT_EQ(tcsnlen(unterminated, 2), 2u);
}

TEST(TcharTest, Copies) {
  char16_t buf[16];
  EXPECT_EQ(tcscpy(buf, u"가나"), buf);
  EXPECT_EQ(std::u16string(buf), u"가나");
  tcscat(buf, u"다");
  EXPECT_EQ(std::u16string(buf), u"가나다");
  tcsncat(buf, u"xyz", 2);
  EXPECT_EQ(std::u16string(buf), u"가나다xy");
  // A null source copies as an empty string, and appending null then leaves the buffer empty.
  tcscpy(buf, nullptr);
  EXPECT_EQ(buf[0], 0);
  tcscat(buf, nullptr);
  EXPECT_EQ(buf[0], 0);

  // tcsncpy: pads with NULs; no NUL when the source is as long as the count.
  std::fill(std::begin(buf), std::end(buf), u'#');
  tcsncpy(buf, u"ab", 5);
  // The counted constructor keeps the embedded NULs in view: two letters, three NULs of padding,
  // and the '#' at index 5 untouched because the count was 5.
  EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"ab\0\0\0#", 6));
  std::fill(std::begin(buf), std::end(buf), u'#');
  tcsncpy(buf, u"abcdef", 3);
  // The '#' surviving at index 3 proves that no terminator was written after the three copied
  // units.
  EXPECT_EQ(std::u16string(buf, 4), u"abc#");

  char16_t* dup = tcsdup(u"복사");
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(std::u16string(dup), u"복사");
  // The duplicate belongs to the caller and is released with free, not delete.
  free(dup);
  EXPECT_EQ(tcsdup(nullptr), nullptr);
}

TEST(TcharTest, Comparisons) {
  // cmp is the expected sign with case respected, icmp with case folded. They can disagree: '_'
  // (0x5F) sorts after 'A' (0x41), but before the folded 'a' (0x61).
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int cmp, icmp;
  } cases[] = {
      {u"abc", u"abc", 0, 0},
      {u"abc", u"abd", -1, -1},
      {u"ABC", u"abc", -1, 0},
      {u"abc", u"ABD", 1, -1},
      {u"a", u"", 1, 1},
      {u"ab", u"abc", -1, -1},
      {nullptr, u"", 0, 0},
      {nullptr, nullptr, 0, 0},
      {nullptr, u"a", -1, -1},
      {u"_", u"A", 1, -1},       // folds to lower case as the Windows run time does
      {u"\u00C0", u"\u00E0", -1, -1},  // no folding outside ASCII
      {u"한", u"a", 1, 1},         // units compare unsigned
      {u"\uFFFF", u"\u0001", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(Sign(tcscmp(c.a, c.b)), c.cmp);
    // Swapping the arguments must flip the sign, which also covers null on either side.
    EXPECT_EQ(Sign(tcscmp(c.b, c.a)), -c.cmp);
    EXPECT_EQ(Sign(tcsicmp(c.a, c.b)), c.icmp);
    EXPECT_EQ(Sign(tcsicmp(c.b, c.a)), -c.icmp);
  }
  EXPECT_EQ(tcsncmp(u"abcX", u"abcY", 3), 0);
  EXPECT_LT(tcsncmp(u"abcX", u"abcY", 4), 0);
  EXPECT_EQ(tcsncmp(u"a", u"b", 0), 0);
  // The first 11 units match once folded; the '!' is the twelfth and is never compared.
  EXPECT_EQ(tcsnicmp(u"HELLO world", u"hello WORLD!", 11), 0);
  // The second text ends after 10 units, so 'd' is compared with its terminator and the longer
  // text is greater.
  EXPECT_GT(tcsnicmp(u"HELLO world", u"hello WORL", 11), 0);
  EXPECT_EQ(stricmp("ABC", "abc"), 0);
  EXPECT_LT(stricmp("_", "A"), 0);
  EXPECT_EQ(stricmp(nullptr, ""), 0);
  EXPECT_EQ(strnicmp("Abcd", "aBcE", 3), 0);
  EXPECT_NE(strnicmp("Abcd", "aBcE", 4), 0);
  // 0xC7 and 0xE7 differ by 0x20 just as ASCII letter pairs do, so a fold that ignored the ASCII
  // range would wrongly match them.
  EXPECT_NE(stricmp("\xC7\xD1", "\xE7\xD1"), 0);  // 8-bit bytes above 0x7F are not folded
}

TEST(TcharTest, Searches) {
  const char16_t* s = u"a,b,c";
  EXPECT_EQ(tcschr(s, u','), s + 1);
  EXPECT_EQ(tcsrchr(s, u','), s + 3);
  EXPECT_EQ(tcschr(s, u'x'), nullptr);
  // Searching for NUL finds the terminator, here at index 5, rather than failing.
  EXPECT_EQ(tcschr(s, 0), s + 5);
  EXPECT_EQ(tcsrchr(s, 0), s + 5);
  // The cast picks the const overload; a bare nullptr would fit both.
  EXPECT_EQ(tcschr(static_cast<const char16_t*>(nullptr), u'a'), nullptr);

  const char16_t* t = u"Hello 한글 World";
  EXPECT_EQ(tcsstr(t, u"한글"), t + 6);
  EXPECT_EQ(tcsstr(t, u"world"), nullptr);
  EXPECT_EQ(tcsstr(t, u""), t);
  // An empty needle matches at the start, while a null needle finds nothing.
  EXPECT_EQ(tcsstr(t, nullptr), nullptr);
  EXPECT_EQ(tcsistr(t, u"WORLD"), t + 9);
  EXPECT_EQ(tcsistr(t, u"o w"), nullptr);
  EXPECT_EQ(tcsistr(t, u"LO 한"), t + 3);
  const char16_t* r = u"aaab";
  // The attempt at index 0 fails on its third unit, so the search must resume at index 1 and not
  // after the units already matched.
  EXPECT_EQ(tcsistr(r, u"AAB"), r + 1);
  EXPECT_EQ(tcsistr(static_cast<const char16_t*>(nullptr), u"a"), nullptr);

  char16_t buf[] = u"key=value";
  char16_t* eq = tcschr(buf, u'=');  // the non-const overload
  ASSERT_NE(eq, nullptr);
  *eq = 0;
  EXPECT_EQ(std::u16string(buf), u"key");
}

TEST(TcharTest, CaseAndClasses) {
  char16_t buf[] = u"abcXYZ한1_é";
  EXPECT_EQ(tcsupr(buf), buf);
  EXPECT_EQ(std::u16string(buf), u"ABCXYZ한1_é");
  tcslwr(buf);
  EXPECT_EQ(std::u16string(buf), u"abcxyz한1_é");
  EXPECT_EQ(tcsupr(nullptr), nullptr);
  char narrow[] = "aBc\xC7\xD1";
  EXPECT_EQ(std::string(strupr(narrow)), "ABC\xC7\xD1");
  EXPECT_EQ(std::string(strlwr(narrow)), "abc\xC7\xD1");
  EXPECT_EQ(totupper(u'q'), u'Q');
  EXPECT_EQ(totupper(u'é'), u'é');
  EXPECT_EQ(totlower(u'Q'), u'q');
  // '[' (0x5B) comes right after 'Z' (0x5A) and so checks the upper edge of the folded range.
  EXPECT_EQ(totlower(u'['), u'[');

  // One row per character, with the answer of each class test. Non-ASCII blanks, digits and
  // letters belong to no class.
  struct Case {
    char16_t c;
    bool space, digit, alpha, alnum, xdigit, upper, lower;
  } cases[] = {
      {u' ', true, false, false, false, false, false, false},
      {u'\t', true, false, false, false, false, false, false},
      {u'\n', true, false, false, false, false, false, false},
      {u'\v', true, false, false, false, false, false, false},
      {u'\f', true, false, false, false, false, false, false},
      {u'\r', true, false, false, false, false, false, false},
      {u'\u00A0', false, false, false, false, false, false, false},
      {u'\u3000', false, false, false, false, false, false, false},
      {u'7', false, true, false, true, true, false, false},
      {u'f', false, false, true, true, true, false, true},
      {u'G', false, false, true, true, false, true, false},
      {u'한', false, false, false, false, false, false, false},
      {u'\uFF11', false, false, false, false, false, false, false},  // full-width 1
      {u'_', false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<int>(c.c));
    // Comparing with a bool accepts only 1 for true; another non-zero result would fail.
    EXPECT_EQ(istspace(c.c), c.space);
    EXPECT_EQ(istdigit(c.c), c.digit);
    EXPECT_EQ(istalpha(c.c), c.alpha);
    EXPECT_EQ(istalnum(c.c), c.alnum);
    EXPECT_EQ(istxdigit(c.c), c.xdigit);
    EXPECT_EQ(istupper(c.c), c.upper);
    EXPECT_EQ(istlower(c.c), c.lower);
  }
}

TEST(TcharTest, SignedIntegerReaders) {
  // used counts the units up to the end pointer, leading blanks and sign included: "  123abc"
  // gives 2 + 3 = 5. Without digits or with an unsupported base it is 0, so the end pointer goes
  // back to the very start, before any blanks. Base 0 takes the base from the prefix: "019" is
  // octal, reads 1 and stops at the 9. An overflowing number clamps but is still consumed whole.
  struct Case {
    const char16_t* s;
    int base;
    LONG value;
    size_t used;
    bool range;
  } cases[] = {
      {u"  123abc", 10, 123, 5, false},
      {u"-42", 10, -42, 3, false},
      {u"+7", 10, 7, 2, false},
      {u"\t\n 9", 10, 9, 4, false},
      {u"0x1F", 16, 31, 4, false},
      {u"1f", 16, 31, 2, false},
      {u"0x1F", 0, 31, 4, false},
      {u"-0X10", 0, -16, 5, false},
      {u"017", 0, 15, 3, false},
      {u"019", 0, 1, 2, false},
      {u"0x", 16, 0, 1, false},   // the '0' is the number
      {u"0xg", 0, 0, 1, false},
      {u"z", 36, 35, 1, false},
      {u"abc", 10, 0, 0, false},
      {u"", 10, 0, 0, false},
      {u" - 5", 10, 0, 0, false},
      {u"12", 1, 0, 0, false},     // no such base
      {u"12", 37, 0, 0, false},
      {u"\uFF11\uFF12", 10, 0, 0, false},
      {u"2147483647", 10, INT32_MAX, 10, false},
      {u"-2147483648", 10, INT32_MIN, 11, false},
      {u"2147483648", 10, INT32_MAX, 10, true},
      {u"-2147483649", 10, INT32_MIN, 11, true},
      {u"99999999999999999999999", 10, INT32_MAX, 23, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    char16_t* end = nullptr;
    // Cleared for each row, or an ERANGE left by an earlier one would be counted here.
    errno = 0;
    EXPECT_EQ(tcstol(c.s, &end, c.base), c.value);
    EXPECT_EQ(end, c.s + c.used);
    EXPECT_EQ(errno == ERANGE, c.range);
    // Rows that overflow LONG are skipped because the 64-bit reader can hold some of them, such as
    // 2147483648, and would not clamp.
    if (!c.range) {
      EXPECT_EQ(tcstoi64(c.s, nullptr, c.base), c.value);
    }
    // ttol takes no base, so only the decimal rows apply to it.
    if (c.base == 10 && !c.range) {
      EXPECT_EQ(ttol(c.s), c.value);
    }
  }
  char16_t* end = nullptr;
  EXPECT_EQ(tcstol(nullptr, &end, 10), 0);
  EXPECT_EQ(end, nullptr);
}

TEST(TcharTest, SixtyFourBitAndUnsignedReaders) {
  char16_t* end = nullptr;
  errno = 0;
  EXPECT_EQ(tcstoi64(u"-9223372036854775808", &end, 10), INT64_MIN);
  EXPECT_EQ(tcstoi64(u"9223372036854775807", &end, 10), INT64_MAX);
  // One check covers both calls above: reading the exact limits must not be reported as overflow.
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(tcstoi64(u"9223372036854775808", &end, 10), INT64_MAX);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(tcstoi64(u"-9223372036854775809", &end, 10), INT64_MIN);
  EXPECT_EQ(tcstoi64(u"2147483648", &end, 10), 2147483648LL);
  EXPECT_EQ(tcstoi64(u"0x7fffffffffffffff", &end, 0), INT64_MAX);

  // The range check applies to the magnitude before the sign. "-4294967295" fits and wraps to 2^32
  // - 4294967295 = 1, whereas "-4294967296" does not fit and gives the maximum, not negated.
  struct Case {
    const char16_t* s;
    int base;
    ULONG value;
    bool range;
  } cases[] = {
      {u"4294967295", 10, 0xFFFFFFFFu, false},
      {u"0xFFFFFFFF", 0, 0xFFFFFFFFu, false},
      {u"-1", 10, 0xFFFFFFFFu, false},  // negated in 32 bits, as strtoul does
      {u"-4294967295", 10, 1u, false},
      {u"4294967296", 10, 0xFFFFFFFFu, true},
      {u"-4294967296", 10, 0xFFFFFFFFu, true},
      {u"  +10", 2, 2u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    errno = 0;
    EXPECT_EQ(tcstoul(c.s, nullptr, c.base), c.value);
    EXPECT_EQ(errno == ERANGE, c.range);
  }
  errno = 0;
  EXPECT_EQ(tcstoui64(u"18446744073709551615", nullptr, 10), UINT64_MAX);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(tcstoui64(u"18446744073709551616", nullptr, 10), UINT64_MAX);
  EXPECT_EQ(errno, ERANGE);
  // A minus sign wraps in 64 bits here: 2^64 - 1.
  EXPECT_EQ(tcstoui64(u"-1", nullptr, 10), UINT64_MAX);

  char* end8 = nullptr;
  EXPECT_EQ(strtoui64("18446744073709551615 rest", &end8, 10), UINT64_MAX);
  EXPECT_EQ(std::string(end8), " rest");
  EXPECT_EQ(strtoi64("-0x10", &end8, 16), -16);
  EXPECT_EQ(atoi64("  -9223372036854775808"), INT64_MIN);
  EXPECT_EQ(atoi64("12345678901x"), 12345678901LL);
  EXPECT_EQ(atoi64(nullptr), 0);
}

TEST(TcharTest, DecimalShortcuts) {
  // i is the 32-bit result and i64 the 64-bit one; they part at 3000000000, which clamps in the
  // first and fits in the second.
  struct Case {
    const char16_t* s;
    int i;
    INT64 i64;
  } cases[] = {
      {u"  -12xyz", -12, -12},
      {u"1.9", 1, 1},
      {u"3000000000", INT_MAX, 3000000000LL},
      {u"-3000000000", INT_MIN, -3000000000LL},
      {u"0x10", 0, 0},  // decimal only
      {u"007", 7, 7},
      {u"", 0, 0},
      {nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    errno = 0;
    EXPECT_EQ(ttoi(c.s), c.i);
    EXPECT_EQ(ttol(c.s), c.i);
    EXPECT_EQ(ttoi64(c.s), c.i64);
    EXPECT_EQ(errno, 0);  // the tto* forms leave errno alone
  }
}

TEST(TcharTest, FloatingReaders) {
  // An exponent without digits is given back: "1e+" reads as 1 and stops before the 'e', so used
  // is 1.
  struct Case {
    const char16_t* s;
    double value;
    size_t used;
  } cases[] = {
      {u"  3.5e2x", 350.0, 7},
      {u"-0.25", -0.25, 5},
      {u".5", 0.5, 2},
      {u"+1.", 1.0, 3},
      {u"1e", 1.0, 1},
      {u"1e+", 1.0, 1},
      {u"0x1p4", 16.0, 5},
      {u"1,5", 1.0, 1},   // ',' is never the decimal point
      {u"12 34", 12.0, 2},
      {u"1.5한", 1.5, 3},
      {u"abc", 0.0, 0},
      {u"", 0.0, 0},
      {u"-", 0.0, 0},
      {u"\u00A01", 0.0, 0},  // no-break space is not a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    char16_t* end = nullptr;
    EXPECT_DOUBLE_EQ(tcstod(c.s, &end), c.value);
    EXPECT_EQ(end, c.s + c.used);
    EXPECT_DOUBLE_EQ(ttof(c.s), c.value);
  }
  EXPECT_TRUE(std::isinf(ttof(u"inf")));
  // isinf ignores the sign, so this shows only that the long spelling is read in mixed case.
  EXPECT_TRUE(std::isinf(ttof(u"-Infinity")));
  EXPECT_TRUE(std::isnan(ttof(u"nan")));
  errno = 0;
  // 1e400 is beyond the largest double, about 1.8e308, and overflows to infinity with ERANGE.
  EXPECT_TRUE(std::isinf(tcstod(u"1e400", nullptr)));
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(ttof(nullptr), 0.0);
  // A long text of digits (beyond any stack buffer) still reads whole.
  std::u16string longNumber = u"1" + std::u16string(300, u'0') + u".5";
  char16_t* end = nullptr;
  // The ".5" is far below the precision of a double at 1e300, so the value alone would not show
  // that it was read; the end pointer, 303 units in, does.
  EXPECT_DOUBLE_EQ(tcstod(longNumber.c_str(), &end), 1e300);
  EXPECT_EQ(end, longNumber.c_str() + longNumber.size());
}

}  // namespace
