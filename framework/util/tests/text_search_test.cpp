#include "str_search.h"

#include <gtest/gtest.h>

#include <string>

#include "test_helpers.h"

namespace {

using korvath::testing::Off;

TEST(TextSearchTest, StartPosSkipsBlanksAndCountsLineFeeds) {
  struct Case {
    const TCHAR* text;
    long offset;
    int lineFeeds;
  } cases[] = {
      {u" \r\n\t x", 5, 1}, {u"   ", -1, 0}, {u"", -1, 0}, {u"x", 0, 0}, {u"\n\n한글", 2, 2},
  };
  for (const auto& c : cases) {
    int lf = -7;
    EXPECT_EQ(Off(c.text, StrGetCharStartPos(c.text, &lf)), c.offset) << c.offset;
    EXPECT_EQ(lf, c.lineFeeds);
  }
  EXPECT_EQ(StrGetCharStartPos(nullptr, nullptr), nullptr);
}

TEST(TextSearchTest, StartPosStepsOverSkipCharacters) {
  const TCHAR* t = u"  *x";
  EXPECT_EQ(Off(t, StrGetCharStartPosW(t, nullptr, u'*', 0)), 3);
  const TCHAR* end = u" *";  // a skip character before the end gives the NUL
  EXPECT_EQ(Off(end, StrGetCharStartPosW(end, nullptr, u'*', u'#')), 2);
  const char* a = "\t#\n y";
  int lf = 0;
  EXPECT_EQ(Off(a, StrGetCharStartPosA(a, &lf, '*', '#')), 4);
  EXPECT_EQ(lf, 1);
}

TEST(TextSearchTest, SimplePositions) {
  const TCHAR* t = u"12 ab3";
  EXPECT_EQ(Off(t, StrGetCharEndPos(t)), 6);
  EXPECT_EQ(StrGetCharEndPos(nullptr), nullptr);
  EXPECT_EQ(Off(t, StrGetAlphabetStartPos(t)), 3);
  EXPECT_EQ(StrGetAlphabetStartPos(u"가12"), nullptr);  // Korean is not an ASCII letter
  EXPECT_EQ(Off(t, StrFindNumberChar(t + 2)), 5);
  const char* a = "x,y;z";
  EXPECT_EQ(Off(a, StrFindCharOneOfA(a, ";,")), 1);
  EXPECT_EQ(StrFindCharOneOfA(a, nullptr), nullptr);
  EXPECT_EQ(Off(a, StrGetAlphabetStartPosA(a)), 0);
  EXPECT_EQ(StrFindNumberCharA(a), nullptr);
  const TCHAR* n = u"a,b;c";
  EXPECT_EQ(Off(n, StrFindNthParamPtrOneOf(n, 2, u",;")), 3);
  EXPECT_EQ(StrFindNthParamPtrOneOf(n, 3, u",;"), nullptr);
}

TEST(TextSearchTest, FindNoCase) {
  const TCHAR* t = u"xxabcxx";
  EXPECT_EQ(Off(t, StrFindNoCase(t, 0, nullptr, u"ABC", 0)), 2);
  EXPECT_EQ(StrFindNoCase(t, 0, t + 1, u"ABC", 0), nullptr);  // last start before offset 2
  EXPECT_EQ(Off(t, StrFindNoCase(t, 0, t + 2, u"ABC", 0)), 2);
  EXPECT_EQ(Off(t, StrFindNoCase(t, 0, nullptr, u"ABCzz", 3)), 2);  // word length
  EXPECT_EQ(StrFindNoCase(t, 0, nullptr, u"", 0), nullptr);
  EXPECT_EQ(StrFindNoCase(nullptr, 0, nullptr, u"a", 0), nullptr);
  // The match must lie inside the given length: "abc" starts at 2 and needs 5.
  EXPECT_EQ(StrFindNoCase(t, 4, nullptr, u"abc", 0), nullptr);
  EXPECT_EQ(Off(t, StrFindNoCase(t, 5, nullptr, u"abc", 0)), 2);
  const char* a = "Select * FROM t";
  EXPECT_EQ(Off(a, StrFindNoCaseA(a, 0, nullptr, "from", 0)), 9);
  EXPECT_EQ(StrFindNoCaseA(a, 0, nullptr, "where", 0), nullptr);
}

TEST(TextSearchTest, FindCodeWholeWords) {
  struct Case {
    const TCHAR* text;
    const TCHAR* word;
    long offset;
    long outPos;  // -1: null
  } cases[] = {
      {u"name, id", u"id", 6, -1},  {u"name, idx", u"id", -1, -1}, {u"myid", u"id", -1, 4},
      {u"x.id(", u"id", 2, -1},     {u"idx id", u"id", 4, -1},     {u"한id", u"id", 1, -1},
      {u"", u"id", -1, -1},         {u"id", u"", -1, -1},
  };
  int row = 0;
  for (const auto& c : cases) {
    TCHAR junk = 0;
    TCHAR* out = &junk;
    EXPECT_EQ(Off(c.text, StrFindCodeW(c.text, c.word, &out)), c.offset) << "row " << row;
    EXPECT_EQ(Off(c.text, out), c.outPos) << "row " << row;
    ++row;
  }
  const char* a = "a_id id";
  EXPECT_EQ(Off(a, StrFindCodeA(a, "id", nullptr)), 5);
}

TEST(TextSearchTest, SeparateCharForwardsAndBackwards) {
  const TCHAR* t = u"key = {a b}";
  EXPECT_EQ(Off(t, StrFindSeparateChar(t, t, u':', TRUE, FALSE, FALSE)), 4);
  EXPECT_EQ(Off(t, StrFindSeparateChar(t, t, u':', TRUE, TRUE, FALSE)), 3);
  EXPECT_EQ(Off(t, StrFindSeparateChar(t, t + 7, u':', TRUE, FALSE, TRUE)), 10);
  EXPECT_EQ(StrFindSeparateChar(t, t + 5, u':', TRUE, FALSE, FALSE), nullptr);
  EXPECT_EQ(Off(t, StrFindSeparateChar(t, t + 9, u':', FALSE, FALSE, FALSE)), 4);
  EXPECT_EQ(StrFindSeparateChar(t, t + 3, u':', FALSE, FALSE, FALSE), nullptr);  // passes the start
  const TCHAR* c = u"a:b";
  EXPECT_EQ(Off(c, StrFindSeparateChar(c, c + 2, u':', FALSE, FALSE, FALSE)), 1);
}

TEST(TextSearchTest, WhiteSpaceCharBounds) {
  const TCHAR* t = u"obj.name:x = 1";
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t, FALSE, 0, TRUE)), 10);
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t, FALSE, 1, TRUE)), 3);
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t + 4, FALSE, 2, TRUE)), 8);  // ':' with its bit
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t + 4, TRUE, 0, TRUE)), 8);
  EXPECT_EQ(StrFindWhiteSpaceChar(t, t + 13, FALSE, 0, TRUE), nullptr);
  // Backwards: the start of the word around the position.
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t + 6, FALSE, 1, FALSE)), 4);
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t + 3, FALSE, 1, FALSE)), 3);  // on the delimiter
  EXPECT_EQ(StrFindWhiteSpaceChar(t, t + 6, FALSE, 0, FALSE), nullptr);     // reaches the start
  EXPECT_EQ(Off(t, StrFindWhiteSpaceChar(t, t + 13, FALSE, 0, FALSE)), 13);
}

TEST(TextSearchTest, CharCounts) {
  EXPECT_EQ(StrGetCharCount(u"a,b,", u',', FALSE), 2);
  EXPECT_EQ(StrGetCharCount(u"a,b,", u',', TRUE), 1);
  EXPECT_EQ(StrGetCharCount(u"a,b, \r\n", u',', TRUE), 1);
  EXPECT_EQ(StrGetCharCount(u"a,b,c", u',', TRUE), 2);
  EXPECT_EQ(StrGetCharCount(u",", u',', TRUE), 0);
  EXPECT_EQ(StrGetCharCount(nullptr, u',', TRUE), 0);
  EXPECT_EQ(StrGetCharCountA("x;;", ';', TRUE), 1);
  int len = -1;
  EXPECT_EQ(StrGetAlphabetCharCount(u"AB", &len), 0);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(StrGetAlphabetCharCount(u"ab", nullptr), 2);
  EXPECT_EQ(StrGetAlphabetCharCount(u"ABC", nullptr), 3);
  EXPECT_EQ(StrGetAlphabetCharCount(u"가", nullptr), 1);
  EXPECT_EQ(StrGetAlphabetCharCount(nullptr, &len), 0);
  EXPECT_EQ(len, 0);
}

TEST(TextSearchTest, ComparePathPrefixes) {
  struct Case {
    const TCHAR* a;
    const TCHAR* b;
    int count;
    int code;
  } cases[] = {
      {u"C:/a/b", u"C:\\a\\b", 6, 0}, {u"C:\\A", u"C:\\a", 4, -4}, {u"C:\\A", u"C:\\a", 3, 0},
      {u"C:\\A", u"C:\\a", 5, -1},    {u"ab", u"a", 2, -1},       {u"a/b", u"a:b", 3, -1},
      {u"a/b", u"a:b", 2, -2},        {u"a\\", u"ax", 2, -3},     {u"xy", u"ay", 2, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrComparePathNoCase(c.a, c.b, c.count), c.code) << c.count;
}

TEST(TextSearchTest, CheckParamCount) {
  struct Case {
    const TCHAR* list;
    const TCHAR* format;
    int count;
    std::u16string out;
  } cases[] = {
      {u"a, b ,c", u"[%s]", 3, u"[a][b][c]"}, {u"a,,b", u"[%s]", 1, u"[a]"},      {u"", u"[%s]", 0, u""},
      {u"  x ", nullptr, 1, u"x"},            {u"a,b,", u"<%s>", 2, u"<a><b>"},   {u"가 나,다", u"%s;", 2, u"가 나;다;"},
  };
  for (const auto& c : cases) {
    TCHAR out[64] = u"junk";
    EXPECT_EQ(StrCheckParamCount(c.list, u',', out, c.format, 0, 0), c.count);
    EXPECT_EQ(std::u16string(out), c.out);
  }
  TCHAR out[64];
  EXPECT_EQ(StrCheckParamCount(u"a-b, c", u',', out, u"%s|", u'-', u'_'), 2);
  EXPECT_EQ(std::u16string(out), u"a_b|c|");
  // Items are cut at 199 characters.
  std::u16string longItem(300, u'k');
  std::u16string big(512, u'\0');
  EXPECT_EQ(StrCheckParamCount(longItem.c_str(), u',', big.data(), u"%s", 0, 0), 1);
  EXPECT_EQ(std::u16string(big.c_str()).size(), 199u);
}

TEST(TextSearchTest, FunctionDefinitions) {
  TCHAR out[256];
  EXPECT_EQ(StrGetFuncCountFromText(u"int main() { if (x) { f(); } }", out, 256), 1);
  EXPECT_EQ(std::u16string(out), u"int main();");
  const TCHAR* src = u"void a(int x) {}\r\nstatic int b() const {}\r\nbool c();\r\nvoid a() {}\r\n#define M(x) {x}\r\nint d( ) {";
  EXPECT_EQ(StrGetFuncCountFromText(src, out, 256), 3);  // a twice, d; not b (const), c (call), M
  EXPECT_EQ(std::u16string(out), u"void a();\r\nint d();");
  EXPECT_EQ(StrGetFuncCountFromText(src, nullptr, 0), 3);
  // The out text stays below its maximum length.
  EXPECT_EQ(StrGetFuncCountFromText(src, out, 12), 3);
  EXPECT_EQ(std::u16string(out), u"void a();");
  EXPECT_EQ(StrGetFuncCountFromText(u"f()", out, 256), 0);  // a ')' at the end
  EXPECT_EQ(StrGetFuncCountFromText(nullptr, out, 256), 0);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
