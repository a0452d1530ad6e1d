// Conversions into the string class, grouped and phone numbers, the quoted
// character search, the clipboard texts and numbers in edit boxes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../text_convert_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "str_clipboard.h"
#include "str_convert.h"
#include "str_edit.h"
#include "str_number.h"
#include "str_replace.h"
#include "str_version.h"
#include "test_helpers.h"
#include "window_helpers.h"

namespace {

using korvath::testing::U;
using korvath::testing::W;

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// ---- conversions ----------------------------------------------------------------------

TEST(TextConvertTest, Buf2WideCharReadsMarksUtf8AndAnsi) {
  struct {
    std::vector<BYTE> bytes;
    std::u16string text;
    std::vector<BYTE> after;  // the caller's bytes afterwards (empty: unchanged)
  } cases[] = {
      {{}, u"", {}},
      {{0xFF, 0xFE, 0x41, 0x00}, u"A", {}},
      {{0xFE, 0xFF, 0x00, 0x41}, u"A", {0xFF, 0xFE, 0x41, 0x00}},
      {{0xFE, 0xFF, 0xAC, 0x00, 0x00, 0x42}, u"가B", {0xFF, 0xFE, 0x00, 0xAC, 0x42, 0x00}},
      {{0xFF, 0xFE, 0x41}, u"", {}},        // odd count behind a UTF-16 mark
      {{0xFE, 0xFF, 0x00}, u"", {}},
      {{0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, u"A", {}},  // up to the first zero unit
      {{0xEF, 0xBB, 0xBF, 0xEA, 0xB0, 0x80}, u"가", {}},
      {{0xEA, 0xB0, 0x80, 0x41}, u"가A", {}},  // well-formed UTF-8 without a mark
      {{0xB0, 0xA1}, platform::AnsiToWide("\xB0\xA1"), {}},  // not UTF-8: the ANSI code page
      {{0xC0, 0x80, 0x41}, platform::AnsiToWide("\xC0\x80" "A"), {}},  // overlong: not UTF-8
      {{0xED, 0xA0, 0x80}, platform::AnsiToWide("\xED\xA0\x80"), {}},  // a surrogate: not UTF-8
  };
  for (const auto& c : cases) {
    std::vector<BYTE> buf = c.bytes;
    buf.push_back(0x55);  // the two bytes of room get zeros
    buf.push_back(0x55);
    EXPECT_EQ(S(Buf2WideChar(buf.data(), static_cast<int>(c.bytes.size()))), c.text) << c.bytes.size();
    const std::vector<BYTE> after(buf.begin(), buf.begin() + static_cast<long>(c.bytes.size()));
    EXPECT_EQ(after, c.after.empty() ? c.bytes : c.after);
    EXPECT_EQ(buf[c.bytes.size()], 0);
    EXPECT_EQ(buf[c.bytes.size() + 1], 0);
  }
  EXPECT_EQ(S(Buf2WideChar(nullptr, 4)), u"");
}

TEST(TextConvertTest, AnsiAndWideTextsIntoStrings) {
  const std::string ansi = platform::WideToAnsi(u"주문");
  CString s(u"old");
  StrAnsi2CString(ansi.c_str(), s);
  EXPECT_EQ(S(s), u"주문");
  s = u"old";
  StrAnsi2CString("", s);  // converts to nothing: unchanged
  EXPECT_EQ(S(s), u"old");
  StrAnsi2CString(nullptr, s);
  EXPECT_EQ(S(s), u"");

  s = u"old";
  StrAnsiToCString(ansi.c_str(), &s);
  EXPECT_EQ(S(s), u"주문");
  s = u"old";
  StrAnsiToCString("", &s);  // converts to nothing: emptied
  EXPECT_EQ(S(s), u"");
  s = u"old";
  StrAnsiToCString(nullptr, &s);
  EXPECT_EQ(S(s), u"");
  StrAnsiToCString(ansi.c_str(), nullptr);

  s = u"old";
  StrTCHARtoCString(u"새 값", &s);
  EXPECT_EQ(S(s), u"새 값");
  StrTCHARtoCString(nullptr, &s);
  EXPECT_EQ(S(s), u"");
  StrTCHARtoCString(u"x", nullptr);

  EXPECT_EQ(S(StrMultiByte2UTF8("\xEA\xB0\x80" "A")), u"가A");
  EXPECT_EQ(S(StrMultiByte2UTF8("")), u"");
  EXPECT_EQ(S(StrMultiByte2UTF8(nullptr)), u"");
}

TEST(TextConvertTest, SingleCharactersBetweenUtf16AndUtf8) {
  struct {
    TCHAR unit;
    const char* utf8;
  } encodes[] = {{u'A', "A"}, {0x7F, "\x7F"}, {0xE9, "\xC3\xA9"}, {0x7FF, "\xDF\xBF"},
                 {0x800, "\xE0\xA0\x80"}, {0xAC00, "\xEA\xB0\x80"}, {0xFFFF, "\xEF\xBF\xBF"}};
  for (const auto& c : encodes) {
    char out[4] = {1, 1, 1, 1};
    StrUcs2CharToUtf8Char(c.unit, out);
    EXPECT_STREQ(out, c.utf8) << int(c.unit);
  }
  // Every unit comes back from its own form.
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    char out[4];
    StrUcs2CharToUtf8Char(static_cast<TCHAR>(u), out);
    TCHAR back = 0;
    int len = 0;
    ASSERT_TRUE(StrUtf8CharToUcs2Char(out, &back, &len)) << u;
    ASSERT_EQ(back, u);
    ASSERT_EQ(len, static_cast<int>(std::strlen(out)));
  }
  struct {
    const char* text;
    BOOL ok;
    TCHAR unit;
    int length;
  } decodes[] = {
      {"A", TRUE, u'A', 1},          {"\xC3\xA9x", TRUE, 0xE9, 2}, {"\xC3" "A", FALSE, u'?', 1},
      {"\xE0\xA0", FALSE, u'?', 1},  {"\xEA\xB0\x80", TRUE, 0xAC00, 3},
      {"\xF0\x9F\x98\x80", FALSE, u'?', 4}, {"\xF8\x88\x80\x80\x80", FALSE, u'?', 5},
      {"\xFC\x84\x80\x80\x80\x80", FALSE, u'?', 6}, {"\x80", FALSE, u'?', 1}, {"\xFF", FALSE, u'?', 1},
  };
  for (const auto& c : decodes) {
    TCHAR unit = 0;
    int len = 0;
    EXPECT_EQ(StrUtf8CharToUcs2Char(c.text, &unit, &len), c.ok) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
    EXPECT_EQ(len, c.length) << c.text;
  }
  TCHAR unit = 0;
  int len = 0;
  EXPECT_FALSE(StrUtf8CharToUcs2Char(nullptr, &unit, &len));
  EXPECT_EQ(unit, u'?');
  EXPECT_EQ(len, 1);
  EXPECT_TRUE(StrUtf8CharToUcs2Char("A", nullptr, nullptr));
  StrUcs2CharToUtf8Char(u'A', nullptr);
}

TEST(TextConvertTest, VersionTextAsString) {
  for (DWORD v : {0x01020304u, 0x00010203u, 0u, 0xFFFFFFFFu})
    for (int parts : {2, 3, 4}) {
      TCHAR buf[30];
      StrNumber2VersionText(v, buf, parts, u'-', u',');
      EXPECT_EQ(S(StrNumber2VersionText2(v, parts, u',', u'-')), std::u16string(buf)) << v << " " << parts;
    }
}

// ---- numbers ---------------------------------------------------------------------------

TEST(TextConvertTest, FormatNumber2AndTwins) {
  struct {
    double value;
    int decimals;
    const char* unit;  // UTF-8
    const char* text;
  } cases[] = {
      {7654321.871, 2, nullptr, "7,654,321.87"},
      {7654321.871, 0, nullptr, "7,654,322"},
      {5678, 1, nullptr, "5,678"},
      {1500, 0, "원", "1,500원"},
      {1.5, 3, nullptr, "1.50"},           // one trailing zero per pass
      {999.995, 2, nullptr, "1,000"},      // rounded up into a new group, zeros dropped
      {0.5, 0, nullptr, "1"},              // half away from zero
      {-0.5, 0, nullptr, "-1"},
      {-0.001, 2, nullptr, "0"},           // shows as 0: no sign
      {0.25, 2, nullptr, "0.25"},          // leading zero
      {123.4567894, 9, nullptr, "123.45678900"},  // "%lf" keeps six decimals
      {999, 0, nullptr, "999"},
      {-1000, 0, nullptr, "-1,000"},
      // 2^99 has 30 digits: 39 characters; 2^100 would give 41, the sign 40, a decimal 41.
      {633825300114114700748351602688.0, 0, nullptr, "633,825,300,114,114,700,748,351,602,688"},
      {1267650600228229401496703205376.0, 0, "원", "1.26765e+30원"},
      {-633825300114114700748351602688.0, 0, nullptr, "-6.33825e+29"},
      {633825300114114700748351602688.0, 1, nullptr, "6.33825e+29"},
      {1e300, 2, nullptr, "1e+300"},  // "%lf" passes 99 characters
  };
  for (const auto& c : cases) {
    const std::u16string unit = c.unit ? W(c.unit) : u"";
    const std::u16string expect = W(c.text);
    TCHAR w[96];
    StrFormatNumber2(c.value, c.decimals, w, c.unit ? unit.c_str() : nullptr);
    EXPECT_EQ(std::u16string(w), expect) << c.value << " " << c.decimals;
    EXPECT_EQ(S(StrFormatNumber(c.value, c.decimals, c.unit ? unit.c_str() : nullptr)), expect);
    char a[96];
    const std::string ansiUnit = platform::WideToAnsi(unit);
    StrFormatNumber2A(c.value, c.decimals, a, c.unit ? ansiUnit.c_str() : nullptr);
    EXPECT_EQ(std::string(a), platform::WideToAnsi(expect));
  }
  TCHAR w[64];
  StrFormatNumber2(1234, 0, w, u"");
  EXPECT_EQ(std::u16string(w), u"1,234");
  char a[64];
  StrFormatNumber2A(1234, 0, a, " pcs");
  EXPECT_STREQ(a, "1,234 pcs");
  StrFormatNumber2A(1, 0, nullptr, "x");
  EXPECT_EQ(S(StrFormatNumber(2.5, 1, u" kg")), u"2.5 kg");
}

TEST(TextConvertTest, PhoneNumbersAndDigits) {
  struct {
    const char* text;
    const char* tel;
  } cases[] = {
      {"010-9876-5432", "010-9876-5432"}, {"0298765432", "02-9876-5432"}, {"029876543", "02-987-6543"},
      {"15889876", "1588-9876"},          {"029876", "02-9876"},           {"98765", "98765"},
      {"031234", "031-234"},              {"(02) 123", "02123"},           {"", ""},
      {"tel: 0311-234-5678", "031-1234-5678"},
      // 40 digits: the first 29 are kept.
      {"0212345678901234567890123456789012345678", "02-12345678901234567890123-4567"},
  };
  for (const auto& c : cases) {
    const std::u16string text = W(c.text);
    TCHAR* out = nullptr;
    TCHAR* got = StrFormatTel(text.c_str(), &out);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, out);
    EXPECT_EQ(std::u16string(got), W(c.tel)) << c.text;
    std::free(got);
    char* outA = nullptr;
    char* gotA = StrFormatTelA(c.text, &outA);
    ASSERT_NE(gotA, nullptr);
    EXPECT_EQ(gotA, outA);
    EXPECT_STREQ(gotA, c.tel);
    std::free(gotA);
  }
  TCHAR* got = StrFormatTel(nullptr, nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*got, 0);
  std::free(got);

  TCHAR digits[32];
  EXPECT_EQ(StrGetNumberOnly(u"a1b2-3 ", digits), 3);
  EXPECT_EQ(std::u16string(digits), u"123");
  EXPECT_EQ(StrGetNumberOnly(nullptr, digits), 0);
  EXPECT_EQ(digits[0], 0);
  EXPECT_EQ(StrGetNumberOnly(u"1", nullptr), 0);
  char digitsA[32];
  EXPECT_EQ(StrGetNumberOnlyA("x9y8\xB0\xA1" "7", digitsA), 3);
  EXPECT_STREQ(digitsA, "987");
}

// ---- searching and shortening ------------------------------------------------------------

TEST(TextConvertTest, CharacterPastOneQuotedStretch) {
  struct {
    const char* text;
    long at;  // -1: not found
  } cases[] = {
      {"\"b,c\",d", 5},      // the comma before d
      {"a,b", 1},            // no quote before it
      {"a,\"b,c\"", 1},      // the quote comes after
      {"\"x\"\"y,z\",w", 8}, // a doubled quote does not end the stretch
      {"\"a,b\",\"c,d\"", 5},
      {"\"a\",\"b,c\"", 3},  // only one stretch is passed over
      {"\"ab\"\"c,d", 6},    // never closed: behind its last doubled quote
      {"\"a,b", 2},          // never closed, no doubled quote: behind the opening one
      {"\"a,b\"", -1},
      {"abc", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    const char* a = StrChr2A(c.text, ',', '"');
    EXPECT_EQ(a ? a - c.text : -1, c.at) << c.text;
    const std::u16string w = W(c.text);
    const TCHAR* p = StrChr2W(w.c_str(), u',', u'"');
    EXPECT_EQ(p ? p - w.c_str() : -1, c.at) << c.text;
  }
  EXPECT_EQ(StrChr2W(nullptr, u',', u'"'), nullptr);
  EXPECT_EQ(StrChr2A(nullptr, ',', '"'), nullptr);
}

TEST(TextConvertTest, ShrinkTextAsString) {
  platform::ui::EnsureApplication();
  HDC dc = CreateCompatibleDC(nullptr);
  const auto width = [dc](const std::u16string& s) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  };
  const std::u16string path = u"C:\\a\\b\\name";
  ASSERT_GT(width(u"C:\\...\\name"), 1);
  EXPECT_EQ(S(StrShrinkText(path.c_str(), dc, width(u"C:\\...\\name") - 1)), u"C:\\...\\name");
  EXPECT_EQ(S(StrShrinkText(path.c_str(), dc, width(path))), path);
  for (int w : {1, 10, 100000}) EXPECT_EQ(S(StrShrinkText(u"name-without-folders", dc, w)), u"name-without-folders");
  const std::u16string deep = u"C:\\Program Files\\Korvath\\Settings\\app-settings.db";
  for (int w : {1, width(deep) / 2, width(deep) - 1, width(deep)}) {
    TCHAR target[MAX_PATH];
    StrShrinkText(deep.c_str(), target, dc, w);
    EXPECT_EQ(S(StrShrinkText(deep.c_str(), dc, w)), std::u16string(target)) << w;
  }
  const std::u16string longPath(400, u'a');
  EXPECT_EQ(StrShrinkText(longPath.c_str(), dc, 1 << 30).GetLength(), 259);
  EXPECT_EQ(S(StrShrinkText(nullptr, dc, 10)), u"");
  DeleteDC(dc);
}

// ---- the framework's own helpers -------------------------------------------------------------

TEST(TextConvertInternalTest, ColoursAndUtf8Strings) {
  TCHAR w[32] = u"x";
  EXPECT_EQ(StrFormatColor(w, u"#%02x%02x%02x", RGB(0x99, 0x66, 0x33)), 1);
  EXPECT_EQ(std::u16string(w), u"#996633");
  EXPECT_EQ(StrFormatColor(w, u"%d,%d,%d", RGB(1, 2, 255)), 1);
  EXPECT_EQ(std::u16string(w), u"1,2,255");
  EXPECT_EQ(StrFormatColor(w, u"#%02x%02x%02x", static_cast<COLORREF>(-1)), 0);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(StrFormatColor(nullptr, u"%d%d%d", 0), 0);
  char a[32];
  EXPECT_EQ(StrFormatColorA(a, "#%02X%02X%02X", RGB(0xAB, 0, 0x10)), 1);
  EXPECT_STREQ(a, "#AB0010");

  // The UTF-8 bytes of the ANSI text, each read back by the 8-bit conversion.
  const std::string ansi = platform::WideToAnsi(u"가");
  EXPECT_EQ(S(StrAnsi2Utf8CString(ansi.c_str())), S(CString("\xEA\xB0\x80")));
  EXPECT_EQ(S(StrAnsi2Utf8CString("abc")), u"abc");
  EXPECT_EQ(S(StrAnsi2Utf8CString(nullptr)), u"");
  const CStringA utf8 = StrWideChar2UTF8CStringA(u"가A");
  EXPECT_EQ(std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength())), "\xEA\xB0\x80" "A");
  EXPECT_EQ(StrWideChar2UTF8CStringA(nullptr).GetLength(), 0);
}

TEST(TextConvertInternalTest, ItemsBlanksReplacementsAndTimes) {
  struct {
    const char16_t* text;
    int items;
  } counts[] = {{u"a,b,c", 3}, {u",a,b", 2}, {u"a,b,", 2}, {u",", 0}, {u"abc", 0}, {u"", 0}, {u",,a", 2}};
  for (const auto& c : counts) EXPECT_EQ(StrCountDelimitedItems(c.text, u','), c.items) << U(c.text);
  EXPECT_EQ(StrCountDelimitedItems(nullptr, u','), 0);

  const std::u16string t = u"one two.three\tfour";
  const TCHAR* s = t.c_str();
  EXPECT_EQ(StrFindLastBlankBefore(s, nullptr), s + 13);       // the tab
  EXPECT_EQ(StrFindLastBlankBefore(s, s + 12), s + 3);         // '.' is text
  EXPECT_EQ(StrFindLastBlankBefore(s, s + 2), nullptr);
  EXPECT_EQ(StrFindLastBlankBefore(s, s + t.size()), nullptr); // starts on the zero: stops at once
  EXPECT_EQ(StrFindLastBlankBefore(u"", nullptr), nullptr);
  EXPECT_EQ(StrFindLastBlankBefore(nullptr, nullptr), nullptr);

  char dest[64];
  EXPECT_EQ(StrReplaceAllA(dest, "a-b-c", "-", "::"), 2);
  EXPECT_STREQ(dest, "a::b::c");
  EXPECT_EQ(StrReplaceAllA(dest, "aaaa", "aa", "b"), 2);
  EXPECT_STREQ(dest, "bb");
  EXPECT_EQ(StrReplaceAllA(dest, "abc", "", "x"), 0);
  EXPECT_STREQ(dest, "abc");
  EXPECT_EQ(StrReplaceAllA(dest, "abc", "b", nullptr), 1);
  EXPECT_STREQ(dest, "ac");
  EXPECT_EQ(StrReplaceAllA(dest, nullptr, "b", "x"), 0);
  EXPECT_STREQ(dest, "");
  std::strcpy(dest, "x.y");
  EXPECT_EQ(StrReplaceAllA(dest, dest, ".", "..."), 1);  // in place
  EXPECT_STREQ(dest, "x...y");

  SYSTEMTIME st{};
  st.wHour = 9, st.wMinute = 5, st.wSecond = 7, st.wMilliseconds = 42;
  char line[32] = "at ";
  char* end = StrAppendTimeTextA(line + 3, &st, FALSE);
  EXPECT_STREQ(line, "at 09:05:07");
  EXPECT_EQ(end, line + std::strlen(line));
  end = StrAppendTimeTextA(end, &st, TRUE);
  EXPECT_STREQ(line, "at 09:05:0709:05:07:042");
  EXPECT_EQ(*end, 0);
  line[0] = 'x';
  EXPECT_EQ(StrAppendTimeTextA(line, nullptr, TRUE), line);
  EXPECT_EQ(line[0], 0);
}

TEST(TextConvertInternalTest, DeclarationSplitIntoTypeAndName) {
  struct {
    const char* text;
    const char* name;
    const char* type;
    char last;
    long blank;  // the blank before the name, -1 none
  } cases[] = {
      {"int count", "count", "int", 't', 3},
      {"char* name", "name", "char*", '*', 5},
      {"const char * name", "name", "char *", '*', 12},
      {"std::string& s", "s", "std::string&", '&', 12},
      {"double\tvalue  ", "value", "double", 'e', 6},
      {"alone", "alone", "", 0, -1},
      {"", "", "", 0, -1},
  };
  for (const auto& c : cases) {
    char name[32] = "?", type[32] = "?", last = '?';
    const char* r = StrSplitDeclTypeAndNameA(c.text, TRUE, name, 32, &last, type, 32);
    EXPECT_STREQ(name, c.name) << c.text;
    EXPECT_STREQ(type, c.type) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
    EXPECT_EQ(r ? r - c.text : -1, c.blank) << c.text;
  }
  // Outputs are cut at their sizes.
  char name[4], type[3], last = 0;
  StrSplitDeclTypeAndNameA("unsigned counter", TRUE, name, 4, &last, type, 3);
  EXPECT_STREQ(name, "cou");
  EXPECT_STREQ(type, "un");
  EXPECT_EQ(last, 'd');
  // Without the split flag: the last blank only, outputs empty.
  const char* text = "a b\tc";
  name[0] = 'x';
  EXPECT_EQ(StrSplitDeclTypeAndNameA(text, FALSE, name, 4, nullptr, nullptr, 0), text + 3);
  EXPECT_EQ(StrSplitDeclTypeAndNameA("abc", FALSE, nullptr, 0, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(StrSplitDeclTypeAndNameA(nullptr, TRUE, name, 4, &last, type, 3), nullptr);
  EXPECT_STREQ(name, "");
}

// ---- the clipboard (offscreen platform) ---------------------------------------------------------

class ClipboardTextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
  static std::string HtmlRecord() {
    if (!OpenClipboard(nullptr)) return {};
    std::string record;
    if (HANDLE h = GetClipboardData(RegisterClipboardFormat(u"HTML Format"))) {
      HGLOBAL g = static_cast<HGLOBAL>(h);
      record = static_cast<const char*>(GlobalLock(g));
      GlobalUnlock(g);
    }
    CloseClipboard();
    return record;
  }
};

TEST_F(ClipboardTextTest, TextSetAndReadBack) {
  ASSERT_EQ(StrCopyTextToClipboard(u"주문 42\r\n둘째 줄", nullptr), 1);
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), u"주문 42\r\n둘째 줄");
  TCHAR* text = nullptr;
  EXPECT_EQ(StrGetTextFromClipboard2(&text, nullptr, FALSE), 11);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"주문 42\r\n둘째 줄");
  std::free(text);
  // Emptied after the read when asked.
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, TRUE)), u"주문 42\r\n둘째 줄");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), u"");
  // An empty text is placed but reads as none.
  ASSERT_EQ(StrCopyTextToClipboard(u"", nullptr), 1);
  text = reinterpret_cast<TCHAR*>(1);
  EXPECT_EQ(StrGetTextFromClipboard2(&text, nullptr, FALSE), 0);
  EXPECT_EQ(text, nullptr);
}

TEST_F(ClipboardTextTest, ClipboardWithoutTextOrHeldOpen) {
  ASSERT_EQ(StrCopyHTMLToClipboard(u"<b>표</b>", nullptr), 1);  // HTML alone, no text
  TCHAR* text = reinterpret_cast<TCHAR*>(1);
  EXPECT_EQ(StrGetTextFromClipboard2(&text, nullptr, TRUE), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_FALSE(HtmlRecord().empty());  // no text found: not emptied
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), u"");

  ASSERT_EQ(StrCopyTextToClipboard(u"keep", nullptr), 1);
  ASSERT_TRUE(OpenClipboard(nullptr));  // someone else holds it
  text = reinterpret_cast<TCHAR*>(1);
  EXPECT_EQ(StrGetTextFromClipboard2(&text, nullptr, TRUE), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, TRUE)), u"");
  EXPECT_EQ(StrCopyTextToClipboard(u"x", nullptr), 0);
  EXPECT_EQ(StrCopyHTMLToClipboard(u"<b>x</b>", nullptr), 0);
  CloseClipboard();
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), u"keep");
  EXPECT_EQ(StrGetTextFromClipboard2(nullptr, nullptr, FALSE), 4);  // no out pointer: the length only
}

TEST_F(ClipboardTextTest, HtmlFormatRecordBytes) {
  const std::string fragment = "<td>김민수 &amp; co</td>";
  ASSERT_EQ(StrCopyHTMLToClipboard(W(fragment).c_str(), nullptr), 1);
  const std::string record = HtmlRecord();
  ASSERT_EQ(record, platform::ui::MakeCfHtml(fragment));
  char header[98];
  const unsigned total = static_cast<unsigned>(97 + 74 + fragment.size());
  std::snprintf(header, sizeof header,
                "Version:0.9\r\nStartHTML:%08u\r\nEndHTML:%08u\r\nStartFragment:%08u\r\nEndFragment:%08u\r\n", 97u,
                total, 131u, static_cast<unsigned>(135 + fragment.size()));
  ASSERT_EQ(std::strlen(header), 97u);
  EXPECT_EQ(record, std::string(header) + "<html><body>\r\n<!--StartFragment-->\r\n" + fragment +
                        "\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
  EXPECT_EQ(record.size(), total);
  EXPECT_EQ(record.substr(131 - 20, 20), "<!--StartFragment-->");
  EXPECT_EQ(record.substr(135 + fragment.size(), 18), "<!--EndFragment-->");
  EXPECT_EQ(platform::ui::GetClipboardHtml(), record);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

// ---- edit boxes on real windows ----------------------------------------------------------------

class EditNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_EQ(GfxRegisterCustomWndClass(u"KvEditNumbersTestClass", nullptr, 0, nullptr), 1);
    ASSERT_TRUE(parent.CreateEx(0, u"KvEditNumbersTestClass", u"p", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 180, 24}, &parent, 7));
  }
  void TearDown() override { parent.DestroyWindow(); }
  std::u16string Text() const { return edit.GetWindowText(); }
  CWnd parent;
  CEdit edit;
};

TEST_F(EditNumbersTest, ReadsWithTheirBuffers) {
  struct {
    const char16_t* text;
    int i;
    double d;
  } cases[] = {
      {u"", 0, 0.0},          // an empty box reads 0, not the default
      {u"12345", 12345, 12345.0},
      {u"-17.75", -17, -17.75},
      {u"  42abc", 42, 42.0},
      {u"abc", 0, 0.0},
      // Integers read 18 characters, doubles 38.
      {u"                 12", 1, 12.0},
      {u"                                     25", 0, 2.0},
  };
  for (const auto& c : cases) {
    edit.SetWindowText(c.text);
    EXPECT_EQ(StrGetIntFromEdit(&edit, 99), c.i) << U(c.text);
    EXPECT_DOUBLE_EQ(StrGetDoubleFromEdit(&edit, 9.5), c.d) << U(c.text);
  }
  EXPECT_EQ(StrGetIntFromEdit(nullptr, 99), 99);
  EXPECT_DOUBLE_EQ(StrGetDoubleFromEdit(nullptr, 9.5), 9.5);
  CEdit never;  // no window
  EXPECT_EQ(StrGetIntFromEdit(&never, 99), 99);
  EXPECT_DOUBLE_EQ(StrGetDoubleFromEdit(&never, 9.5), 9.5);
}

TEST_F(EditNumbersTest, WritesIntegersAndDecimals) {
  EXPECT_EQ(StrSetIntFromEdit(&edit, -42), 1);
  EXPECT_EQ(Text(), u"-42");
  EXPECT_EQ(StrSetIntFromEdit(&edit, INT_MIN), 1);
  EXPECT_EQ(Text(), u"-2147483648");
  struct {
    double value;
    int decimals;
    const char16_t* text;
  } cases[] = {{3.14159, 2, u"3.14"}, {3.14159, 0, u"3"}, {2.5, 3, u"2.500"}, {-0.125, 1, u"-0.1"},
               {7.75, -1, u"8"},     {1e20, 2, u"100000000000000000000.00"}};  // longer than 19: whole
  for (const auto& c : cases) {
    EXPECT_EQ(StrSetDoubleFromEdit(&edit, c.value, c.decimals), 1);
    EXPECT_EQ(Text(), c.text) << c.value;
    EXPECT_DOUBLE_EQ(StrGetDoubleFromEdit(&edit, 0), ttof(c.text));
  }
  EXPECT_EQ(StrSetIntFromEdit(nullptr, 1), 0);
  EXPECT_EQ(StrSetDoubleFromEdit(nullptr, 1, 1), 0);
  CEdit never;
  EXPECT_EQ(StrSetIntFromEdit(&never, 1), 0);
  EXPECT_EQ(StrSetDoubleFromEdit(&never, 1, 1), 0);
  // A box whose window is gone.
  HWND gone = edit.m_hWnd;
  parent.DestroyWindow();
  ASSERT_FALSE(IsWindow(gone));
  EXPECT_EQ(StrSetIntFromEdit(&edit, 1), 0);
  EXPECT_EQ(StrGetIntFromEdit(&edit, 5), 5);
}

}  // namespace
