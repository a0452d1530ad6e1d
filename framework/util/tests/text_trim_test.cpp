#include "str_trim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Heap = std::unique_ptr<T, Free>;

std::u16string W(const TCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

TEST(TextTrimTest, TrimBothEnds) {
  struct Case {
    const TCHAR* text;
    std::u16string result;
  } cases[] = {
      {u" \t a b \r\n", u"a b"}, {u"   ", u""}, {u"", u""}, {u"x", u"x"}, {u"\n 한글 \t", u"한글"},
  };
  for (const auto& c : cases) {
    std::u16string t = c.text;
    StrTrim2(t.data(), 0);
    EXPECT_EQ(W(t.c_str()), c.result);
  }
  char a[] = "  x y\t";
  StrTrim2A(a, 0);
  EXPECT_STREQ(a, "x y");
  StrTrim2(nullptr, 0);
}

TEST(TextTrimTest, TrimRight) {
  TCHAR t[] = u"abc;;";
  EXPECT_EQ(StrTrimRight2(t, 0, u';'), 3);
  EXPECT_EQ(W(t), u"abc");
  TCHAR t2[] = u"ab ; ";
  EXPECT_EQ(StrTrimRight2W(t2, 0, u';'), 2);
  EXPECT_EQ(W(t2), u"ab");
  TCHAR t3[] = u"ab  cd  ";
  EXPECT_EQ(StrTrimRight(t3, 4), 2);  // looks at "ab  " only
  EXPECT_EQ(W(t3), u"ab");
  TCHAR t4[] = u"ab ";
  EXPECT_EQ(StrTrimRight(t4, 50), 2);  // a length past the NUL stops at it
  EXPECT_EQ(W(t4), u"ab");
  TCHAR empty[] = u"";
  EXPECT_EQ(StrTrimRight(empty, 5), 5);  // an empty text gives the length back
  EXPECT_EQ(StrTrimRight(nullptr, 3), 3);
  char a[] = "x \r\n";
  EXPECT_EQ(StrTrimRightA(a, 0), 1);  // measured like its twin
  EXPECT_STREQ(a, "x");
  char a2[] = "v//";
  EXPECT_EQ(StrTrimRight2A(a2, 3, '/'), 1);
  EXPECT_STREQ(a2, "v");
}

TEST(TextTrimTest, TrimRight3) {
  TCHAR t[] = u"ab, ;";
  TCHAR* last = StrTrimRight3(t, t + 4, u';');
  EXPECT_EQ(last, t + 2);  // ',' stays
  EXPECT_EQ(W(t), u"ab,");
  // Nothing stays: the position before the start (here inside a larger text).
  TCHAR line[] = u"x  ";
  EXPECT_EQ(StrTrimRight3(line + 1, line + 2, 0), line);
  EXPECT_EQ(W(line), u"x");
}

TEST(TextTrimTest, TrimLeft) {
  TCHAR t[] = u"//x";
  StrTrimLeft2(t, 0, u'/');
  EXPECT_EQ(W(t), u"x");
  TCHAR t2[] = u" \t/ y z";
  StrTrimLeft2(t2, 0, u'/');
  EXPECT_EQ(W(t2), u"y z");
  TCHAR t3[] = u"   ";
  StrTrimLeft(t3, 0);
  EXPECT_EQ(W(t3), u"");
  char a[] = "\n\nline";
  StrTrimLeftA(a, 0);
  EXPECT_STREQ(a, "line");
}

TEST(TextTrimTest, TrimBySet) {
  char a[] = "--a-b--";
  StrTrimA2(a, 7, "-");
  EXPECT_STREQ(a, "a-b");
  char b[] = " -x- ";
  StrTrimA2(b, 5, "-");  // blanks only when the set holds them
  EXPECT_STREQ(b, " -x- ");
  char c[] = "<<x>>";
  StrTrimLeftA2(c, 5, "<");
  EXPECT_STREQ(c, "x>>");
  EXPECT_EQ(StrTrimRightA2(c, 3, "> "), 1);
  EXPECT_STREQ(c, "x");
}

TEST(TextTrimTest, RemoveChars) {
  TCHAR t[] = u"a,b,c";
  EXPECT_EQ(StrRemoveChar(t, u',', 0), 2);
  EXPECT_EQ(W(t), u"abc");
  TCHAR target[8] = u"zzzzzzz";
  EXPECT_EQ(StrRemoveChar2(u"abc", target, u'x', 0), 0);
  EXPECT_EQ(W(target), u"abc");
  EXPECT_EQ(target[3], 0);
  char ta[8];
  EXPECT_EQ(StrRemoveChar2A("1,000", ta, ',', 0), 1);
  EXPECT_STREQ(ta, "1000");
  TCHAR set[] = u"(02) 555-1234";
  EXPECT_EQ(StrRemoveCharOneOf(set, u"() -"), 4);
  EXPECT_EQ(W(set), u"025551234");
  char sa[] = "a.b";
  EXPECT_EQ(StrRemoveCharOneOfA(sa, "."), 1);
  EXPECT_STREQ(sa, "ab");
  char ra[] = "x-y";
  EXPECT_EQ(StrRemoveCharA(ra, '-', '+'), 1);
  EXPECT_STREQ(ra, "x+y");
}

TEST(TextTrimTest, RemoveText) {
  TCHAR t[] = u"aXbxc";
  EXPECT_EQ(StrRemoveText(t, u"x", TRUE, nullptr), 0);
  EXPECT_EQ(W(t), u"abc");
  TCHAR t2[] = u"aXbxc";
  StrRemoveText(t2, u"x", FALSE, nullptr);
  EXPECT_EQ(W(t2), u"aXbc");
  TCHAR t3[] = u"한글 and 한글";
  TCHAR* out = nullptr;
  StrRemoveText(t3, u"한글", FALSE, &out);
  Heap<TCHAR> keep(out);
  EXPECT_EQ(W(out), u" and ");
  EXPECT_EQ(W(t3), u"한글 and 한글");  // unchanged when a new text is asked for
  TCHAR empty[] = u"";
  out = reinterpret_cast<TCHAR*>(t3);
  StrRemoveText(empty, u"x", FALSE, &out);
  EXPECT_EQ(out, nullptr);
  char a[] = "SELECT select x";
  StrRemoveTextA(a, "select ", TRUE, nullptr);
  EXPECT_STREQ(a, "x");
}

TEST(TextTrimTest, RemoveTextBlock) {
  TCHAR t[] = u"int a = 1; int b;";
  EXPECT_EQ(StrRemoveTextBlock(t, u"a", u';'), 1);
  EXPECT_EQ(W(t), u"int  int b;");
  TCHAR t2[] = u"int a = 1; int b;";
  EXPECT_EQ(StrRemoveTextBlock(t2, u"in", u';'), 0);
  EXPECT_EQ(W(t2), u"int a = 1; int b;");
  TCHAR t3[] = u"x = 1 y";
  EXPECT_EQ(StrRemoveTextBlock(t3, u"y", u';'), 1);  // no end character: cut there
  EXPECT_EQ(W(t3), u"x = 1 ");
  TCHAR t4[] = u"ab b;c";
  EXPECT_EQ(StrRemoveTextBlock(t4, u"b", 0), 1);
  EXPECT_EQ(W(t4), u"ab ");
}

TEST(TextTrimTest, TrailingFloatZero) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"1.0", "1"},     {"1.05", "1.05"}, {"100", "100"}, {"12.000", "12"},
      {"1.50", "1.5"},  {"1.500", "1.50"}, {"3.", "3"},   {"", ""},
  };
  for (const auto& c : cases) {
    std::string a = c.text;
    StrRemoveTrailingFloatZeroA(a.data());
    EXPECT_STREQ(a.c_str(), c.result) << c.text;
    std::string in = c.text;
    std::u16string w(in.begin(), in.end());  // ASCII
    StrRemoveTrailingFloatZero(w.data());
    std::string back;
    for (const TCHAR* p = w.c_str(); *p; ++p) back.push_back(static_cast<char>(*p));
    EXPECT_EQ(back, c.result) << c.text;
  }
}

}  // namespace
