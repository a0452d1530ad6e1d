/*
 * Pins the output of a printf-style engine for 8-bit and UTF-16 text, through both its va_list and
 * its typed frontends. Tables of rows are formatted while they are being built and then compared
 * by one checker; separate tests cover buffer limits, text conversion, missing or mismatched typed
 * arguments and agreement with snprintf. The fixture sets the ANSI code page to CP949 before each
 * test, because the expected Korean bytes depend on it. Global operator new is replaced for the
 * whole test program, and its counter is read around calls that must not allocate.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "platform/base/codepage.h"

// Counts heap allocations so that a test can show that formatting into a
// caller's buffer does not allocate. (The replacement pairs malloc with free;
// GCC cannot see that once it inlines them.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because operator new can run on any thread of the test program.
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(size_t n) {
  ++gAllocations;
  // malloc(0) may return null, which would be taken for exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using platform::StrFormatA;
using platform::StrFormatT;
using platform::StrFormatW;

// Copies unit by unit, which is right for ASCII alone: a CP949 byte pair would become two
// unrelated characters. Expected texts in a Row must therefore stay ASCII.
std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class FormatTest : public ::testing::Test {
 protected:
  // Fixes the byte form of Korean text, such as C7 D1 for 한, whatever the environment's own code
  // page is.
  void SetUp() override { platform::SetAnsiCodeSetForTesting("CP949"); }
  void TearDown() override { platform::SetAnsiCodeSetForTesting(""); }
};

// One format with its arguments, run through all four frontends: va_list in an
// 8-bit and a UTF-16 format, and the typed forms of both.
struct Row {
  // Source line of the ROW, put in the trace because the failures are raised inside Check and
  // would not show which row was wrong.
  int line;
  const char* expect;
  // Results of the 8-bit format: a from the va_list form, t from the typed form. Below, w and tw
  // are the same pair for the UTF-16 format.
  std::string a, t;
  std::u16string w, tw;
};
// Placing u"" before fmt turns the joined literal into UTF-16, so one spelling serves both widths,
// and fmt has to be a string literal. __VA_OPT__ drops the comma when a row has no arguments. The
// arguments are evaluated four times, so they must not have side effects.
#define ROW(expect, fmt, ...)                                                                        \
  Row {                                                                                              \
    __LINE__, expect, StrFormatA(fmt __VA_OPT__(, ) __VA_ARGS__),                                    \
        StrFormatT(fmt __VA_OPT__(, ) __VA_ARGS__), StrFormatW(u"" fmt __VA_OPT__(, ) __VA_ARGS__), \
        StrFormatT(u"" fmt __VA_OPT__(, ) __VA_ARGS__)                                              \
  }

void Check(const std::initializer_list<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE("line " + std::to_string(r.line));
    EXPECT_EQ(r.a, r.expect) << "8-bit";
    EXPECT_EQ(r.t, r.expect) << "8-bit typed";
    EXPECT_EQ(r.w, Widen(r.expect)) << "UTF-16";
    EXPECT_EQ(r.tw, Widen(r.expect)) << "UTF-16 typed";
  }
}

// Precision sets the least number of digits and width then pads the result: %5.3d of 7 makes 007
// and adds two spaces. Once a precision is given the 0 flag no longer pads, so %05.3d prints the
// same. Zero with precision 0 prints no digits at all, except that the # flag in octal keeps a
// single 0.
TEST_F(FormatTest, IntegersFlagsWidthsPrecisions) {
  Check({
      ROW("0", "%d", 0),
      ROW("-1", "%d", -1),
      ROW("123", "%i", 123),
      ROW("   42", "%5d", 42),
      ROW("42   |", "%-5d|", 42),
      ROW("-0042", "%05d", -42),
      ROW("+5", "%+d", 5),
      ROW(" 5", "% d", 5),
      ROW("+5", "%+ d", 5),
      ROW("-5", "% d", -5),
      ROW("007", "%.3d", 7),
      ROW("", "%.0d", 0),
      ROW("[]", "[%.d]", 0),
      ROW("  007", "%5.3d", 7),
      ROW("  007", "%05.3d", 7),
      ROW("+3    |", "%-+6d|", 3),
      ROW("42|", "%1d|", 42),
      ROW("4294967295", "%u", 4294967295u),
      ROW("4294967295", "%u", -1),
      ROW("ff", "%x", 255),
      ROW("FF", "%X", 255),
      ROW("0xff", "%#x", 255),
      ROW("0XFF", "%#X", 255),
      ROW("0", "%#x", 0),
      ROW("10", "%o", 8),
      ROW("010", "%#o", 8),
      ROW("0", "%#o", 0),
      ROW("0", "%#.0o", 0),
      ROW("0000BEEF", "%08X", 0xBEEF),
      ROW("0x0000beef", "%#010x", 0xbeef),
      ROW("   0x1f", "%#7x", 31),
      ROW("0", "%+u", 0) /* '+' is only for signed conversions */,
  });
}

// Stars take their arguments before the value, width first. A negative width means left alignment,
// so -5 acts like the - flag with width 5, and a negative precision counts as none, so 7 gets no
// leading zeros.
TEST_F(FormatTest, StarWidthAndPrecision) {
  Check({
      ROW("   42", "%*d", 5, 42),
      ROW("42   |", "%-*d|", 5, 42),
      ROW("42   |", "%*d|", -5, 42),
      ROW("007", "%.*d", 3, 7),
      ROW("   007", "%*.*d", 6, 3, 7),
      ROW("7", "%.*d", -1, 7),
      ROW("  3.14", "%*.*f", 6, 2, 3.14159),
  });
}

// Short lengths keep just the low bits: 70000 is 65536 + 4464, so %hd prints 4464, and 65535 read
// as signed 16 bits is -1. The %ld and %lu rows pass LONG and DWORD, which are 32 bits wide, while
// %I64d, %lld, %jd and %Ld read 64 bits.
TEST_F(FormatTest, LengthModifiers) {
  const DWORD dwMax = 0xFFFFFFFF;
  const LONG lMin = INT32_MIN;
  Check({
      ROW("4464", "%hd", 70000),
      ROW("1", "%hu", 65537),
      ROW("-1", "%hd", 65535),
      ROW("-1", "%hhd", 255),
      ROW("65", "%hhu", 256 + 65),
      ROW("-2147483648", "%ld", lMin),
      ROW("4294967295", "%lu", dwMax),
      ROW("deadbeef", "%lx", DWORD{0xdeadbeef}),
      ROW("-9223372036854775808", "%lld", INT64_MIN),
      ROW("9223372036854775807", "%lld", INT64_MAX),
      ROW("18446744073709551615", "%llu", UINT64_MAX),
      ROW("-9223372036854775808", "%I64d", INT64_MIN),
      ROW("9223372036854775807", "%I64d", INT64_MAX),
      ROW("18446744073709551615", "%I64u", UINT64_MAX),
      ROW("FFFFFFFFFFFFFFFF", "%I64X", UINT64_MAX),
      ROW("-5", "%I32d", -5),
      ROW("4294967295", "%I32u", dwMax),
      ROW("-1", "%Id", intptr_t{-1}),
      ROW("18446744073709551615", "%Iu", SIZE_MAX),
      ROW("ffffffffffffffff", "%Ix", SIZE_MAX),
      ROW("18446744073709551615", "%zu", SIZE_MAX),
      ROW("-3", "%zd", ptrdiff_t{-3}),
      ROW("-3", "%td", ptrdiff_t{-3}),
      ROW("-9223372036854775808", "%jd", INT64_MIN),
      ROW("-9223372036854775808", "%Ld", INT64_MIN),
  });
}

// Exact ties go to the even digit, so %.0f gives 0 for 0.5 and 2 for 2.5, while 0.05 is stored
// slightly above its tie and rounds up to 0.1. Infinity is padded with spaces even under the 0
// flag, since zeros before inf would make no number. Without a precision %a prints 13 hexadecimal
// digits, the full fraction of a double.
TEST_F(FormatTest, FloatingPoint) {
  uint64_t indBits = 0xFFF8000000000000ull;
  double ind;
  // Builds the negative quiet NaN with no payload from its bits; it prints as -nan(ind), while the
  // positive quiet NaN prints as plain nan.
  std::memcpy(&ind, &indBits, sizeof ind);
  const double inf = std::numeric_limits<double>::infinity();
  Check({
      ROW("1.234568e+04", "%e", 12345.678),
      ROW("1.234568E+04", "%E", 12345.678),
      ROW("0.00e+00", "%.2e", 0.0),
      ROW("3.141590", "%f", 3.14159),
      ROW("2.67", "%.2f", 2.675) /* 2.675 is 2.67499999... in binary */,
      ROW("0", "%.0f", 0.5),
      ROW("2", "%.0f", 1.5),
      ROW("2", "%.0f", 2.5),
      ROW("0.1", "%.1f", 0.05),
      ROW("1.00", "%.2f", 0.999),
      ROW("     3.142|", "%10.3f|", 3.14159),
      ROW("3.142     |", "%-10.3f|", 3.14159),
      ROW("-00003.142", "%010.3f", -3.14159),
      ROW("+1.0", "%+.1f", 1.0),
      ROW(" 1.0", "% .1f", 1.0),
      ROW("1.500000", "%F", 1.5),
      ROW("2.500000", "%lf", 2.5),
      ROW("2.500000", "%Lf", 2.5),
      ROW("0.0001", "%g", 0.0001),
      ROW("1e-05", "%g", 0.00001),
      ROW("1.23457e+08", "%g", 123456789.0),
      ROW("1E-10", "%G", 1e-10),
      ROW("1.00000", "%#g", 1.0),
      ROW("3.14", "%.3g", 3.14159),
      ROW("100000", "%g", 1e5),
      ROW("0x1.0000000000000p+0", "%a", 1.0),
      ROW("0x1.0p+0", "%.1a", 1.0),
      ROW("0X1.8000000000000P+1", "%A", 3.0),
      ROW("-0x0001.0p+0", "%012.1a", -1.0),
      ROW("inf", "%f", inf),
      ROW(" -inf", "%05f", -inf),
      ROW("INF", "%F", inf),
      ROW("nan", "%f", std::numeric_limits<double>::quiet_NaN()),
      ROW("-nan(ind)", "%f", ind),
      ROW("-NAN(IND)", "%E", ind),
  });
}

// A pointer prints as 16 upper-case hexadecimal digits without a prefix, null included, so width
// 20 adds four spaces.
TEST_F(FormatTest, PointersPercentAndCharacters) {
  Check({
      ROW("0000000000001234", "%p", reinterpret_cast<void*>(0x1234)),
      ROW("0000000000000000", "%p", static_cast<void*>(nullptr)),
      ROW("FFFFFFFFFFFFFFFF", "%p", reinterpret_cast<void*>(~uintptr_t{0})),
      ROW("    00000000000000AB|", "%20p|", reinterpret_cast<void*>(0xAB)),
      ROW("%", "%%"),
      ROW("100%", "100%%"),
      ROW("A", "%c", 'A'),
      ROW("  A", "%3c", 'A'),
      ROW("A  |", "%-3c|", 'A'),
  });
}

// A specifier that cannot be completed is copied out from its % and uses up no argument, not even
// for a star: %*y%d with 7 prints %*y7. The %n family is treated the same way, so it prints as
// text and stores no count through a pointer.
TEST_F(FormatTest, MalformedSpecifiersPrintAsTheyStand) {
  Check({
      ROW("%y", "%y"),
      ROW("%5.2y", "%5.2y"),
      ROW("abc%", "abc%"),
      ROW("%5", "%5"),
      ROW("%-", "%-"),
      ROW("%l", "%l"),
      ROW("%I6d", "%I6d"),
      ROW("%n", "%n"),
      ROW("%5n", "%5n"),
      ROW("%y7", "%y%d", 7) /* consumes no argument */,
      ROW("%*y7", "%*y%d", 7),
      ROW("%n7", "%n%d", 7),
      ROW("%ln|%hn|7", "%ln|%hn|%d", 7),
  });
  // Stands outside the table because its characters are not ASCII, which Widen could not convert.
  EXPECT_EQ(StrFormatW(u"\u00E9%y\uD55C"), u"\u00E9%y\uD55C");
}

// In an 8-bit format %s takes 8-bit text, while %ls, %ws and %S take UTF-16 and convert it to
// CP949. A null text prints as (null), and a precision cuts that too, leaving (nu for 3. The 0
// flag pads texts with zeros as it does numbers.
TEST_F(FormatTest, TextsInAnEightBitFormat) {
  const char* nullText = nullptr;
  const char16_t* nullWide = nullptr;
  EXPECT_EQ(StrFormatA("%s", "abc"), "abc");
  EXPECT_EQ(StrFormatA("%5s|", "abc"), "  abc|");
  EXPECT_EQ(StrFormatA("%-5s|", "abc"), "abc  |");
  EXPECT_EQ(StrFormatA("%.2s", "abc"), "ab");
  EXPECT_EQ(StrFormatA("%.*s", 2, "abc"), "ab");
  EXPECT_EQ(StrFormatA("%05s", "ab"), "000ab");
  EXPECT_EQ(StrFormatA("%s", nullText), "(null)");
  EXPECT_EQ(StrFormatA("%.3s", nullText), "(nu");
  EXPECT_EQ(StrFormatA("%ls", nullWide), "(null)");
  EXPECT_EQ(StrFormatA("%hs", "abc"), "abc");
  EXPECT_EQ(StrFormatA("%ls", u"abc"), "abc");
  EXPECT_EQ(StrFormatA("%S", u"abc"), "abc");
  EXPECT_EQ(StrFormatA("%ws", u"abc"), "abc");
  EXPECT_EQ(StrFormatA("%ls", u"한글"), "\xC7\xD1\xB1\xDB");
  EXPECT_EQ(StrFormatA("%S", u"한글"), "\xC7\xD1\xB1\xDB");
  EXPECT_EQ(StrFormatA("%.1ls", u"한글"), "\xC7\xD1");   // precision counts UTF-16 units
  EXPECT_EQ(StrFormatA("%5ls|", u"한글"), " \xC7\xD1\xB1\xDB|");  // width counts output bytes
  EXPECT_EQ(StrFormatA("%s", "\xC7\xD1"), "\xC7\xD1");
  EXPECT_EQ(StrFormatA("%c", 'x'), "x");
  EXPECT_EQ(StrFormatA("%hc", 'x'), "x");
  EXPECT_EQ(StrFormatA("%C", u'한'), "\xC7\xD1");
  EXPECT_EQ(StrFormatA("%lc", u'A'), "A");
  EXPECT_EQ(StrFormatA("%wc", u'글'), "\xB1\xDB");
  // A precision bounds the read: the argument needs no NUL within it.
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(StrFormatA("%.3s", unterminated), "abc");
}

// Plain %s and %c follow the width of the format, so here they take UTF-16, and the capital forms
// %S and %C switch to 8-bit. Text given to %hs is decoded from CP949.
TEST_F(FormatTest, TextsInAUtf16Format) {
  const char16_t* nullWide = nullptr;
  EXPECT_EQ(StrFormatW(u"%s", u"abc"), u"abc");
  // Width counts UTF-16 units here: two characters get three spaces, where the 8-bit format counts
  // four bytes and adds one.
  EXPECT_EQ(StrFormatW(u"%5s|", u"한글"), u"   한글|");
  EXPECT_EQ(StrFormatW(u"%.1s", u"한글"), u"한");
  EXPECT_EQ(StrFormatW(u"%ls", u"abc"), u"abc");
  EXPECT_EQ(StrFormatW(u"%ws", u"abc"), u"abc");
  EXPECT_EQ(StrFormatW(u"%hs", "abc"), u"abc");
  EXPECT_EQ(StrFormatW(u"%S", "abc"), u"abc");
  EXPECT_EQ(StrFormatW(u"%hs", "\xC7\xD1\xB1\xDB"), u"한글");
  EXPECT_EQ(StrFormatW(u"%.2hs", "\xC7\xD1\xB1\xDB"), u"한");  // precision counts bytes
  EXPECT_EQ(StrFormatW(u"%s", nullWide), u"(null)");
  EXPECT_EQ(StrFormatW(u"%c", u'한'), u"한");
  EXPECT_EQ(StrFormatW(u"%lc", u'한'), u"한");
  EXPECT_EQ(StrFormatW(u"%C", 'A'), u"A");
  EXPECT_EQ(StrFormatW(u"%hc", 'A'), u"A");
  EXPECT_EQ(StrFormatW(u"[%-4s] %d건", u"가", 3), u"[가   ] 3건");
}

// The return value is the length of the whole text, not of what was stored: 123456 returns 6
// although capacity 5 holds 1234 and the NUL. Capacity 0 writes nothing, not even a NUL, and then
// the buffer may be null, which makes such a call a way to measure.
TEST_F(FormatTest, OutputIsBoundedByTheCapacity) {
  char buf[8];
  std::memset(buf, 'X', sizeof buf);
  EXPECT_EQ(FormatA(buf, 5, "%d", 123456), 6);
  EXPECT_STREQ(buf, "1234");
  EXPECT_EQ(buf[5], 'X');
  EXPECT_EQ(FormatA(buf, 1, "%d", 123456), 6);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(buf[1], '2');  // untouched since the previous call
  EXPECT_EQ(FormatA(nullptr, 0, "%s-%s", "ab", "cd"), 5);
  buf[0] = 'X';
  EXPECT_EQ(FormatA(buf, 0, "abc"), 3);
  EXPECT_EQ(buf[0], 'X');
  // Cut inside padding and inside a converted text.
  EXPECT_EQ(FormatA(buf, 4, "%10d", 1), 10);
  EXPECT_STREQ(buf, "   ");
  EXPECT_EQ(FormatA(buf, 4, "%ls", u"한글"), 4);
  // The cut falls between bytes, not characters. Capacity 4 leaves room for three of the four
  // bytes, so the second character loses its trail byte; a caller showing truncated text has to
  // expect this.
  EXPECT_EQ(std::string(buf), "\xC7\xD1\xB1");

  char16_t wbuf[6];
  // The fill lets the later check on wbuf[4] tell whether a call with capacity 4 wrote too far.
  std::fill(std::begin(wbuf), std::end(wbuf), u'X');
  EXPECT_EQ(FormatW(wbuf, 4, u"%s=%d", u"key", 42), 6);
  EXPECT_EQ(std::u16string(wbuf), u"key");
  EXPECT_EQ(wbuf[4], u'X');
  EXPECT_EQ(FormatW(wbuf, 6, u"%.3f", 3.14159), 5);
  EXPECT_EQ(std::u16string(wbuf), u"3.142");
  // The fourth argument has no specifier and is ignored. The text 123 has length 3, of which two
  // units fit beside the NUL.
  EXPECT_EQ(FormatT(wbuf, 3, u"%d%d%d", 1, 2, 3, 4), 3);
  EXPECT_EQ(std::u16string(wbuf), u"12");
}

TEST_F(FormatTest, StringFormsReturnTheWholeText) {
  EXPECT_EQ(StrFormatA("%600d", 1).size(), 600u);
  EXPECT_EQ(StrFormatA("%600d", 1).back(), '1');
  // One character from %s plus a field of 1000 gives the 1001 units expected below; the first and
  // last unit show that neither end was lost.
  std::u16string w = StrFormatW(u"%s%1000d", u"가", 7);
  EXPECT_EQ(w.size(), 1001u);
  EXPECT_EQ(w.front(), u'가');
  EXPECT_EQ(w.back(), u'7');
  EXPECT_EQ(StrFormatT("%-700s|", "x").size(), 701u);
  EXPECT_EQ(StrFormatA(""), "");
  EXPECT_EQ(StrFormatA(nullptr), "");
  // One digit, the point and 1000 decimals make 1002.
  EXPECT_EQ(StrFormatA("%.5000f", 1.0).size(), 1002u);  // floating precision is capped at 1000
}

// Two fields of INT_MAX add up to more than an int can return, so the result is -1. The buffer
// form still fills its seven places and ends them with a NUL, but the string form returns an empty
// text, so its caller cannot tell this case from an empty result.
TEST_F(FormatTest, LengthsBeyondIntReturnMinusOne) {
  char buf[8];
  EXPECT_EQ(FormatA(buf, sizeof buf, "%*d%*d", INT_MAX, 1, INT_MAX, 1), -1);
  EXPECT_STREQ(buf, "       ");  // still written up to the capacity
  EXPECT_EQ(FormatT(buf, sizeof buf, "%*d%*d", INT_MAX, 1, INT_MAX, 1), -1);
  EXPECT_EQ(StrFormatA("%*d%*d", INT_MAX, 1, INT_MAX, 1), "");
  // A length of exactly INT_MAX still fits and is returned as it is. With a null buffer it is
  // counted without needing storage for two billion characters.
  EXPECT_EQ(FormatA(nullptr, 0, "%*d", INT_MIN, 1), INT_MAX);  // -INT_MIN taken as INT_MAX
}

TEST_F(FormatTest, FormattingIntoABufferDoesNotAllocate) {
  char16_t wbuf[128];
  char buf[128];
  // The counter covers the whole process, so nothing but the three format calls may stand between
  // the two reads. The checks on n, m and t come afterwards because gtest may allocate.
  long before = gAllocations.load();
  int n = FormatW(wbuf, 128, u"[%s] %5d %-8.3f %08X %I64d %c", u"name", 42, 3.5, 0xBEEFu, INT64_MIN, u'x');
  int m = FormatA(buf, 128, "[%s] %5d %-8.3f %08X %lu %p", "name", 42, 3.5, 0xBEEFu, DWORD{7}, buf);
  int t = FormatT(wbuf, 128, u"%s %d %.2f", u"name", 42, 3.5);
  EXPECT_EQ(gAllocations.load(), before);
  EXPECT_GT(n, 0);
  EXPECT_GT(m, 0);
  EXPECT_GT(t, 0);
}

// A scoped enum has no implicit conversion to an integer, so the typed frontend has to convert it
// itself.
enum class Colour { Red = 2 };

// The typed frontend knows how many arguments it holds and of what kind. When they run out, or a
// star meets a text, the specifier is printed as written: three specifiers with the one argument 1
// give 1 %d %s, which is 7 characters. A va_list cannot tell where it ends, so these cases must
// not be moved into ROW.
TEST_F(FormatTest, TypedArgumentsCannotBeOverread) {
  char buf[32];
  EXPECT_EQ(FormatT(buf, sizeof buf, "%d %d %s", 1), 7);
  EXPECT_STREQ(buf, "1 %d %s");
  EXPECT_EQ(StrFormatT(u"%d|%s", 5), u"5|%s");
  EXPECT_EQ(StrFormatT("%s"), "%s");
  EXPECT_EQ(StrFormatT("%*d", 5), "%*d");       // the width is there, the value is not
  EXPECT_EQ(StrFormatT("%.*f|", 2), "%.*f|");
  EXPECT_EQ(StrFormatT("%*d", "x", 5), "%*d");  // a star needs an integer
  // The 1 fills the first %d, %% gives one percent sign, and the last %d finds no argument and
  // stays, which makes 1%%d.
  EXPECT_EQ(StrFormatT("%d%%%d", 1), "1%%d");
}

// When specifier and argument disagree, the argument's own type decides how it is read: %s prints
// numbers and pointers, and %d given a text prints the text. A floating value under %d drops its
// fraction toward zero, and 1e300 is held at the largest signed 64-bit value.
TEST_F(FormatTest, TypedArgumentsOfAnotherKindAreConverted) {
  std::string s = "xyz";
  std::string_view cut = std::string_view("abcdef").substr(1, 3);  // no NUL after it
  std::u16string w = u"한글";
  const char* nullText = nullptr;
  EXPECT_EQ(StrFormatT("%s", 42), "42");
  EXPECT_EQ(StrFormatT("%s", -7), "-7");
  EXPECT_EQ(StrFormatT("%5s|", 42u), "   42|");
  EXPECT_EQ(StrFormatT("%s", 2.5), "2.5");
  EXPECT_EQ(StrFormatT("%s", 'A'), "A");
  EXPECT_EQ(StrFormatT("%s", s), "xyz");
  // Both must stop by the view's length, since the byte after bcd is e and not a NUL.
  EXPECT_EQ(StrFormatT("%s|%.2s", cut, cut), "bcd|bc");
  EXPECT_EQ(StrFormatT("%s", w), "\xC7\xD1\xB1\xDB");      // the argument's type decides its width
  EXPECT_EQ(StrFormatT(u"%s", "\xC7\xD1"), u"한");
  EXPECT_EQ(StrFormatT(u"%hs|%ls", u"가", "a"), u"가|a");
  EXPECT_EQ(StrFormatT("%s", nullText), "(null)");
  EXPECT_EQ(StrFormatT("%s", nullptr), "(null)");
  EXPECT_EQ(StrFormatT("%d", "abc"), "abc");
  EXPECT_EQ(StrFormatT("%d", 3.9), "3");
  EXPECT_EQ(StrFormatT("%d", -3.9), "-3");
  EXPECT_EQ(StrFormatT("%lld", 1e300), "9223372036854775807");
  EXPECT_EQ(StrFormatT("%f", 2), "2.000000");
  // UINT64_MAX is 2^64 - 1, which a double cannot hold; it rounds to 2^64, hence the ending 616
  // instead of 615.
  EXPECT_EQ(StrFormatT("%.1f", UINT64_MAX), "18446744073709551616.0");
  EXPECT_EQ(StrFormatT("%x", 0x1234567890ull), "34567890");  // cut to the specifier's 32 bits
  EXPECT_EQ(StrFormatT("%llx", 0x1234567890ull), "1234567890");
  EXPECT_EQ(StrFormatT("%c", 65), "A");
  EXPECT_EQ(StrFormatT("%d", 'A'), "65");
  EXPECT_EQ(StrFormatT("%d", true), "1");
  EXPECT_EQ(StrFormatT("%d", Colour::Red), "2");
  EXPECT_EQ(StrFormatT("%p", reinterpret_cast<void*>(0xABC)), "0000000000000ABC");
  EXPECT_EQ(StrFormatT("%s", reinterpret_cast<void*>(0xABC)), "0000000000000ABC");
  EXPECT_EQ(StrFormatT("%x", static_cast<BYTE>(200)), "c8");
}

}  // namespace

namespace {

// Where Windows and the C library agree (integers and the decimal floating
// conversions), the engine must print exactly what snprintf prints.
TEST_F(FormatTest, AgreesWithTheCLibraryOnNumbers) {
  // The fixed start value gives the same 4000 specifiers on each run, so a failure can be
  // repeated. It must not be zero, because this shift-and-xor generator would then return zero for
  // ever.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const char* flags[] = {"", "-", "+", " ", "#", "0", "-+", "0+", "0 ", "#0", "-#", "+ #0"};
  const int64_t ints[] = {0, 1, -1, 7, 42, -42, 255, 65535, 65536, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN,
                          1234567890123LL};
  const double reals[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.675, 3.14159265358979, 1e-7, 123456789.125, 1e21,
                          -9.999999e-5, 0.1, 1e300, 5e-324};
  for (int i = 0; i < 4000; ++i) {
    std::string spec = "%";
    spec += flags[next() % std::size(flags)];
    if (next() % 2) spec += std::to_string(next() % 14);
    if (next() % 2) spec += "." + std::to_string(next() % 10);
    // The longest text is 1e300 under %f: 301 digits, a point, up to 9 decimals and a sign make
    // 312 characters. Raising the limits on width or precision above means checking this size
    // again.
    char expect[512], got[512];
    bool isFloat = next() % 2;
    if (isFloat) {
      spec += "eEfFgG"[next() % 6];
      double v = reals[next() % std::size(reals)];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      snprintf(expect, sizeof expect, spec.c_str(), v);
#pragma GCC diagnostic pop
      FormatA(got, sizeof got, spec.c_str(), v);
    } else {
      // The length l is left out, since the size of the C library's long depends on the platform
      // and the two sides could read different widths.
      const char* lengths[] = {"", "h", "hh", "ll"};
      const char* len = lengths[next() % 4];
      char conv = "diuxXo"[next() % 6];
      spec += len;
      spec += conv;
      int64_t v = ints[next() % std::size(ints)];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat"
      // The argument must have the type the specifier reads from the va_list. That is 64 bits for
      // ll, and int for the rest, because char and short are promoted to int; wider values are cut
      // to int before both calls, so both sides see the same number.
      if (std::string(len) == "ll") {
        snprintf(expect, sizeof expect, spec.c_str(), static_cast<long long>(v));
        FormatA(got, sizeof got, spec.c_str(), static_cast<long long>(v));
      } else {
        snprintf(expect, sizeof expect, spec.c_str(), static_cast<int>(v));
        FormatA(got, sizeof got, spec.c_str(), static_cast<int>(v));
      }
#pragma GCC diagnostic pop
    }
    ASSERT_STREQ(got, expect) << spec;
  }
}

}  // namespace
