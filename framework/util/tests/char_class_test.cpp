#include "str_charclass.h"

#include <gtest/gtest.h>

#include <string>

#include "test_helpers.h"

namespace {

using korvath::testing::Off;

std::u16string Wide(const char* a) { return std::u16string(a, a + std::char_traits<char>::length(a)); }

// The tests of the text, both widths where both exist (ASCII cases).
TEST(CharClassTest, NumberTests) {
  struct Case {
    const char* text;
    int isInt, isFloat, isTel;
  } cases[] = {
      {"", 0, 0, 0},
      {"012", 1, 1, 1},
      {"1a", 0, 0, 0},
      {"1.5", 0, 1, 1},
      {"1.5.2", 0, 0, 1},
      {"-1", 0, 0, 1},
      {".", 0, 1, 1},  // a lone dot counts
      {"+82 (10)", 0, 0, 0},
      {"+82-(10)987.6500", 0, 0, 1},
      {" 1", 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::u16string w = Wide(c.text);
    EXPECT_EQ(StrIsNumberIntA(c.text), c.isInt) << c.text;
    EXPECT_EQ(StrIsNumberInt(w.c_str()), c.isInt) << c.text;
    EXPECT_EQ(StrIsNumberFloatA(c.text), c.isFloat) << c.text;
    EXPECT_EQ(StrIsNumberFloat(w.c_str()), c.isFloat) << c.text;
    EXPECT_EQ(StrIsNumberTelA(c.text), c.isTel) << c.text;
    EXPECT_EQ(StrIsNumberTel(w.c_str()), c.isTel) << c.text;
  }
  EXPECT_EQ(StrIsNumberInt(u"１２"), 0);  // full-width digits are no digits
  EXPECT_EQ(StrIsNumberInt(nullptr), 0);
  EXPECT_EQ(StrIsNumberFloatA(nullptr), 0);
  EXPECT_EQ(StrIsNumberTel(nullptr), 0);
  EXPECT_EQ(StrIsNumber(u'7'), 1);
  EXPECT_EQ(StrIsNumber(u'a'), 0);
  EXPECT_EQ(StrIsNumber(u'٣'), 0);
}

TEST(CharClassTest, NullHanguelAndVarName) {
  EXPECT_EQ(StrIsNull(nullptr), 1);
  EXPECT_EQ(StrIsNull(u""), 1);
  EXPECT_EQ(StrIsNull(u" "), 0);
  EXPECT_EQ(StrIsNullA(nullptr), 1);
  EXPECT_EQ(StrIsNullA(""), 1);
  EXPECT_EQ(StrIsNullA("a"), 0);

  EXPECT_EQ(StrIsHanguel(u"abc 한"), 1);
  EXPECT_EQ(StrIsHanguel(u"é"), 1);  // any character above 127
  EXPECT_EQ(StrIsHanguel(u"abc~\x7F"), 0);
  EXPECT_EQ(StrIsHanguel(nullptr), 0);
  EXPECT_EQ(StrIsHanguelA("ab\xC7\xD1"), 1);
  EXPECT_EQ(StrIsHanguelA("\x80"), 1);
  EXPECT_EQ(StrIsHanguelA("abc"), 0);
  EXPECT_EQ(StrIsHanguelA(nullptr), 0);

  struct Case {
    const char* text;
    int valid;
  } names[] = {{"_a1", 1}, {"1a", 0}, {"a-b", 0}, {"a b", 0}, {"12", 0}, {"_", 1},
               {"Abc_9", 1}, {"", 0}, {"\xC7\xD1", 0}, {"a\xC7\xD1", 0}};
  for (const auto& c : names) EXPECT_EQ(StrIsValidVarNameA(c.text), c.valid) << c.text;
  EXPECT_EQ(StrIsValidVarNameA(nullptr), 0);
}

TEST(CharClassTest, WhiteSpace) {
  struct Case {
    const char* text;
    BOOL allowed;
    int result;
    BOOL wideFlag;    // after starting from 0
    BOOL narrowFlag;  // after starting from 1
  } cases[] = {
      {" \t\r", FALSE, 1, 0, 0},
      {" \n", FALSE, 0, 1, 1},    // LF not allowed: 0 at once
      {" \n", TRUE, 1, 1, 1},     // the last character examined was the LF
      {"\n ", TRUE, 1, 1, 0},     // the 8-bit flag is cleared again by the space
      {" x", TRUE, 0, 0, 0},
      {"", TRUE, 0, 0, 0},
      {"\n\xC7\xD1", TRUE, 0, 1, 1},
  };
  for (const auto& c : cases) {
    BOOL flag = 1;
    EXPECT_EQ(StrIsWhiteSpaceA(c.text, &flag, c.allowed), c.result) << c.text;
    EXPECT_EQ(flag, c.narrowFlag) << c.text;
    std::u16string w = Wide(c.text);
    flag = 0;
    EXPECT_EQ(StrIsWhiteSpace(w.c_str(), &flag, c.allowed), c.result) << c.text;
    EXPECT_EQ(flag, c.wideFlag) << c.text;
  }
  BOOL flag = 1;
  EXPECT_EQ(StrIsWhiteSpace(u"  ", &flag, FALSE), 1);
  EXPECT_EQ(flag, 1);  // the UTF-16 form never clears it
  EXPECT_EQ(StrIsWhiteSpace(u"　", nullptr, TRUE), 0);  // an ideographic space is no blank
  EXPECT_EQ(StrIsWhiteSpace(nullptr, &flag, TRUE), 0);
  EXPECT_EQ(StrIsWhiteSpaceA(nullptr, nullptr, TRUE), 0);
  EXPECT_EQ(StrIsWhiteSpaceA("\n", nullptr, TRUE), 1);
}

TEST(CharClassTest, WhiteSpaceChar) {
  struct Case {
    TCHAR ch;
    BOOL nonWord, dotIsText;
    int result;
  } cases[] = {
      {0, FALSE, FALSE, 1},     {u'\t', FALSE, FALSE, 1}, {u'\n', FALSE, TRUE, 1},  {u'\r', TRUE, TRUE, 1},
      {u' ', FALSE, FALSE, 1},  {u'.', FALSE, FALSE, 1},  {u'.', FALSE, TRUE, 0},   {u'.', TRUE, TRUE, 0},
      {u'-', FALSE, FALSE, 0},  {u'-', TRUE, FALSE, 1},   {u'_', TRUE, FALSE, 0},   {u'a', TRUE, FALSE, 0},
      {u'9', TRUE, FALSE, 0},   {u'한', TRUE, FALSE, 1},  {u'한', FALSE, FALSE, 0}, {u'(', TRUE, TRUE, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrIsWhiteSpaceChar(c.ch, c.nonWord, c.dotIsText), c.result) << static_cast<int>(c.ch);
}

TEST(CharClassTest, Positions) {
  const TCHAR* t = u"12 ab3";
  EXPECT_EQ(Off(t, StrIsExistAlphabetChar(t)), 3);
  EXPECT_EQ(StrIsExistAlphabetChar(u"가12"), nullptr);
  EXPECT_EQ(StrIsExistAlphabetChar(nullptr), nullptr);
  const char* a = "\xC7\xD1" "1b";
  EXPECT_EQ(Off(a, StrIsExistAlphabetCharA(a)), 3);
  // A CP949 syllable whose trail byte is 'A' (0x41) is no letter.
  const char* ext = "\x81\x41" "9z";
  EXPECT_EQ(Off(ext, StrIsExistAlphabetCharA(ext)), 3);
  EXPECT_EQ(StrIsExistAlphabetCharA("123"), nullptr);
  EXPECT_EQ(StrIsExistAlphabetCharA(nullptr), nullptr);

  struct Hex {
    const TCHAR* text;
    long offset;
  } hex[] = {{u"0x1F", 2}, {u"#1F", 1}, {u"x1", -1}, {u"box#1", -1}, {u"a#0x2", 4}, {u"12", -1}};
  for (const auto& c : hex) EXPECT_EQ(Off(c.text, StrIsHexadecimal(c.text)), c.offset);

  const TCHAR* n = u"123a45";
  EXPECT_EQ(Off(n, StrGetNonNumericCharStartPos(n)), 3);
  EXPECT_EQ(StrGetNonNumericCharStartPos(u"123"), nullptr);
  EXPECT_EQ(StrGetNonNumericCharStartPos(nullptr), nullptr);

  const TCHAR* w = u"a b\tc";
  EXPECT_EQ(Off(w, StrGetWhiteSpaceStartPos(w)), 1);
  EXPECT_EQ(StrGetWhiteSpaceStartPos(u"한글"), nullptr);
  const char* wa = "\xC7\xD1\r\n";
  EXPECT_EQ(Off(wa, StrGetWhiteSpaceStartPosA(wa)), 2);
  EXPECT_EQ(StrGetWhiteSpaceStartPosA(nullptr), nullptr);
}

TEST(CharClassTest, NumericCharStartPos) {
  struct Case {
    const char* text;
    int len;
    int type;
    long offset;
  } cases[] = {
      {"abc123", 0, 2, 3},  {"abc123", 0, 3, 5},  {"abc123", 0, 0, 3},
      {"1a23", 0, 2, 2},    {"1a23", 0, 1, 0},    {"12a", 0, 2, -1},
      {"12a", 0, 3, -1},    {"abc", 0, 0, -1},    {"", 0, 0, -1},
      {"ab12cd34", 4, 2, 2},   // the text ends at the length
      {"ab12cd34", 3, 3, 2},
      {"ab12", 99, 2, 2},      // never past the NUL
      {"\xC7\xD1" "7", -1, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Off(c.text, StrGetNumericCharStartPosA(c.text, c.len, c.type)), c.offset) << c.text << c.type;
    std::u16string w = Wide(c.text);
    EXPECT_EQ(Off(w.c_str(), StrGetNumericCharStartPos(w.c_str(), c.len, c.type)), c.offset) << c.text;
  }
  EXPECT_EQ(StrGetNumericCharStartPos(nullptr, 0, 2), nullptr);
  EXPECT_EQ(StrGetNumericCharStartPosA(nullptr, 0, 0), nullptr);
}

TEST(CharClassTest, LoginIdChars) {
  struct Case {
    const char* text;
    BOOL at;
    long offset;
  } cases[] = {
      {"user.j@x", FALSE, 6}, {"user.j@x", TRUE, -1}, {"a_b.9", FALSE, -1},
      {"a-b", TRUE, 1},       {"a b", TRUE, 1},       {"", FALSE, -1},
      {"id\xC7\xD1", TRUE, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Off(c.text, StrGetNotValidLoginIdCharA(c.text, c.at)), c.offset) << c.text;
    std::u16string w = Wide(c.text);
    EXPECT_EQ(Off(w.c_str(), StrGetNotValidLoginIdCharW(w.c_str(), c.at)), c.offset) << c.text;
  }
  const TCHAR* k = u"김id";
  EXPECT_EQ(Off(k, StrGetNotValidLoginIdCharW(k, TRUE)), 0);
  EXPECT_EQ(StrGetNotValidLoginIdCharW(nullptr, TRUE), nullptr);
}

TEST(CharClassTest, ReverseStartPos) {
  const TCHAR* t = u"a b\tc ";
  EXPECT_EQ(Off(t, StrGetWhiteSpaceReverseStartPos(t, FALSE, nullptr, 0, nullptr, nullptr, 0)), 5);
  EXPECT_EQ(StrGetWhiteSpaceReverseStartPos(u"abc", FALSE, nullptr, 0, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(StrGetWhiteSpaceReverseStartPos(nullptr, FALSE, nullptr, 0, nullptr, nullptr, 0), nullptr);

  struct Case {
    const TCHAR* text;
    const TCHAR* name;
    const TCHAR* type;
    TCHAR typeEnd;
  } cases[] = {
      {u"unsigned int count", u"count", u"int", u't'},
      {u"const char * name", u"name", u"char *", u'*'},
      {u"char* p", u"p", u"char*", u'*'},
      {u"const char *name ", u"name", u"char *", u'*'},
      {u"int & ref", u"ref", u"int &", u'&'},
      {u"std::string s", u"s", u"std::string", u'g'},
      {u"CString 이름", u"이름", u"CString", u'g'},
      {u"name", u"name", u"", 0},
      {u"   ", u"", u"", 0},
      {u"", u"", u"", 0},
  };
  for (const auto& c : cases) {
    TCHAR name[32] = u"junk", type[32] = u"junk", end = u'?';
    EXPECT_EQ(StrGetWhiteSpaceReverseStartPos(c.text, TRUE, name, 32, &end, type, 32), nullptr);
    EXPECT_EQ(std::u16string(name), c.name);
    EXPECT_EQ(std::u16string(type), c.type);
    EXPECT_EQ(end, c.typeEnd);
  }
  // The sizes count the NUL; longer parts are cut.
  TCHAR name[4] = u"xyz", type[3] = u"xy", end = 0;
  StrGetWhiteSpaceReverseStartPos(u"double value", TRUE, name, 4, &end, type, 3);
  EXPECT_EQ(std::u16string(name), u"val");
  EXPECT_EQ(std::u16string(type), u"do");
  EXPECT_EQ(end, u'e');
  TCHAR untouched[2] = u"q";
  StrGetWhiteSpaceReverseStartPos(u"int a", TRUE, untouched, 0, nullptr, nullptr, 0);
  EXPECT_EQ(untouched[0], u'q');
  StrGetWhiteSpaceReverseStartPos(nullptr, TRUE, name, 4, &end, type, 3);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(end, 0);
}

}  // namespace
