#include "str_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Buffers start filled with a marker so that a missing NUL or a write past
// the result shows.
struct WBuf {
  TCHAR b[1024];
  WBuf() {
    for (auto& c : b) c = u'#';
  }
  std::u16string str() const { return std::u16string(b); }
};
struct ABuf {
  char b[1024];
  ABuf() { memset(b, '#', sizeof(b)); }
  std::string str() const { return std::string(b); }
};

TEST(TextCopyTest, CopyString) {
  struct Case {
    const TCHAR* source;
    BOOL unquote;
    std::u16string out;
  } cases[] = {
      {u"\"abc\"", TRUE, u"abc"},   {u"\"abc", TRUE, u"abc"},       {u"abc\"", TRUE, u"abc\""},
      {u"\"abc\"", FALSE, u"\"abc\""}, {u"\"", TRUE, u""},           {u"\"\"", TRUE, u""},
      {u"\"한글\"", TRUE, u"한글"},   {u"", TRUE, u""},               {nullptr, TRUE, u""},
  };
  for (const auto& c : cases) {
    WBuf out;
    EXPECT_EQ(StrCopyString(out.b, c.source, c.unquote), 1);
    EXPECT_EQ(out.str(), c.out);
  }
  EXPECT_EQ(StrCopyString(nullptr, u"abc", TRUE), 1);
}

TEST(TextCopyTest, DoubledBackslashes) {
  WBuf out;
  StrCopyWithReplacingSlash2W(u"C:\\a\\b", out.b);
  EXPECT_EQ(out.str(), u"C:\\\\a\\\\b");
  StrCopyWithReplacingSlash2W(u"\\\\서버\\", out.b);
  EXPECT_EQ(out.str(), u"\\\\\\\\서버\\\\");
  StrCopyWithReplacingSlash2W(nullptr, out.b);
  EXPECT_EQ(out.str(), u"");
  StrCopyWithReplacingSlash2W(u"x", nullptr);
  ABuf a;
  StrCopyWithReplacingSlash2A("C:\\a\\b", a.b);
  EXPECT_EQ(a.str(), "C:\\\\a\\\\b");
  StrCopyWithReplacingSlash2A("\xB0\xA1\\", a.b);  // CP949 "가" then '\'
  EXPECT_EQ(a.str(), "\xB0\xA1\\\\");
}

TEST(TextCopyTest, ValueAfterKeyTable) {
  struct Case {
    const TCHAR* text;
    const TCHAR* key;
    int keyLen;
    TCHAR end;
    std::u16string out;
  } cases[] = {
      {u"a=1&id=12&b=2", u"id=", 0, u'&', u"12"},
      {u"a=1&id=12&b=2", u"id=", 3, u'&', u"12"},
      {u"a=1&id=12&b=2", u"b=", -1, u'&', u"2"},       // to the end of the text
      {u"a=1&id=12", u"x=", 0, u'&', u""},             // key absent
      {u"a=1&id=", u"id=", 0, u'&', u""},              // key at the end
      {u"a=1&id=12&b=2", u"id=XYZ", 3, u'&', u"12"},   // the first three characters are the key
      {u"a=1&id=12&b=2", u"id=", 50, u'&', u"12"},     // longer than the key: the whole key
      {u"이름=홍길동;나이=30", u"이름=", 0, u';', u"홍길동"},
      {u"k=v", u"k=", 0, 0, u"v"},
      {nullptr, u"k", 0, u'&', u""},
      {u"k=v", nullptr, 0, u'&', u""},
  };
  for (const auto& c : cases) {
    WBuf out;
    StrCpyWithFind(c.text, c.key, c.keyLen, out.b, c.end);
    EXPECT_EQ(out.str(), c.out) << "case " << (&c - cases);
  }
  StrCpyWithFind(u"k=v", u"k=", 0, nullptr, u'&');

  ABuf a;
  StrCpyToAnsiWithFindA("a=1&id=12&b=2", "id=", 0, a.b, '&');
  EXPECT_EQ(a.str(), "12");
  StrCpyToAnsiWithFindA("a=1", "id=", 0, a.b, '&');
  EXPECT_EQ(a.str(), "");
}

TEST(TextCopyTest, ValueAfterKeyInAnsiIsCutAt199) {
  ABuf a;
  StrCpyToAnsiWithFind(u"name=홍길동&x=1", u"name=", 0, a.b, u'&');
  EXPECT_EQ(a.str(), "\xC8\xAB\xB1\xE6\xB5\xBF");  // CP949
  StrCpyToAnsiWithFind(u"a=1&id=12&b=2", u"id=", 0, a.b, u'&');
  EXPECT_EQ(a.str(), "12");

  const std::u16string v199(199, u'v');
  for (const std::u16string& tail : {std::u16string(u"&b=2"), std::u16string()}) {
    ABuf cut;
    StrCpyToAnsiWithFind((u"k=" + v199 + u"w" + tail).c_str(), u"k=", 0, cut.b, u'&');
    EXPECT_EQ(cut.str(), std::string(199, 'v'));
  }
  ABuf korean;  // 199 Korean characters become 398 bytes
  StrCpyToAnsiWithFind((u"k=" + std::u16string(250, u'가')).c_str(), u"k=", 0, korean.b, u'&');
  EXPECT_EQ(korean.str().size(), 398u);
  EXPECT_EQ(korean.str().substr(0, 2), "\xB0\xA1");
  ABuf empty;
  StrCpyToAnsiWithFind(nullptr, u"k", 0, empty.b, u'&');
  EXPECT_EQ(empty.str(), "");
}

TEST(TextCopyTest, CpyS) {
  ABuf a;
  EXPECT_EQ(StrCpy_S(a.b, "abc"), a.b);
  EXPECT_EQ(a.str(), "abc");
  EXPECT_EQ(StrCpy_S(a.b, nullptr), nullptr);
  EXPECT_EQ(StrCpy_S(nullptr, "abc"), nullptr);
}

TEST(TextCopyTest, FillCharTable) {
  struct Case {
    const TCHAR* text;
    int start;
    int count;
    std::u16string out;
    int result;
  } cases[] = {
      {u"abcdef", 2, 2, u"abxx", 2},    {u"abcdef", 2, 0, u"abxxxx", 4}, {u"abcdef", 2, 10, u"abxxxx", 4},
      {u"abcdef", 6, 0, u"abcdef", 0},  {u"abcdef", 9, 1, u"abcdef", 0}, {u"abcdef", -1, 1, u"abcdef", 0},
      {u"abcdef", 0, -3, u"xxxxxx", 6}, {u"한글입니다", 1, 2, u"한xx", 2}, {u"", 0, 0, u"", 0},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(StrFillChar(text.data(), c.start, u'x', c.count), c.result);
    EXPECT_EQ(std::u16string(text.c_str()), c.out);
  }
  EXPECT_EQ(StrFillChar(nullptr, 0, u'x', 0), 0);
  char a[] = "abcdef";
  EXPECT_EQ(StrFillCharA(a, 2, 'x', 2), 2);
  EXPECT_STREQ(a, "abxx");
}

TEST(TextCopyTest, MaskedCopyTable) {
  struct Case {
    const TCHAR* source;
    int kept;
    int total;
    std::u16string out;
    int result;
  } cases[] = {
      {u"56789012", 4, 0, u"5678****", 8}, {u"56789012", 4, 6, u"5678**", 6}, {u"56789012", 4, 3, u"567", 3},
      {u"56789012", 0, 0, u"********", 8}, {u"56789012", 20, 0, u"56789012", 8}, {u"홍길동", 1, 0, u"홍**", 3},
      {u"56789012", -2, 2, u"**", 2},
  };
  for (const auto& c : cases) {
    WBuf out;
    EXPECT_EQ(StrFillChar2(c.source, c.kept, out.b, u'*', c.total), c.result);
    EXPECT_EQ(out.str(), c.out);
  }
  WBuf untouched;
  EXPECT_EQ(StrFillChar2(u"", 2, untouched.b, u'*', 0), 0);
  EXPECT_EQ(untouched.b[0], u'#');  // nothing written, nothing terminated
  EXPECT_EQ(StrFillChar2(nullptr, 2, untouched.b, u'*', 0), 0);
  EXPECT_EQ(StrFillChar2(u"abc", 2, nullptr, u'*', 0), 0);
  ABuf a;
  EXPECT_EQ(StrFillChar2A("56789012", 4, a.b, '*', 0), 8);
  EXPECT_EQ(a.str(), "5678****");
}

TEST(TextCopyTest, SuffixCharTable) {
  struct Case {
    const TCHAR* text;
    int len;
    BOOL add;
    std::u16string out;
    int result;
  } cases[] = {
      {u"C:\\dir", 0, TRUE, u"C:\\dir\\", 7},   {u"C:\\dir/", 0, TRUE, u"C:\\dir\\", 7},
      {u"C:\\dir\\", 0, TRUE, u"C:\\dir\\", 7}, {u"C:\\dir\\", 0, FALSE, u"C:\\dir", 6},
      {u"C:\\dir/", 0, FALSE, u"C:\\dir", 6},   {u"C:\\dir", 0, FALSE, u"C:\\dir", 6},
      {u"C:\\dir\\\\", 0, FALSE, u"C:\\dir\\", 7},  // only one is removed
      {u"C:\\dir", 6, TRUE, u"C:\\dir\\", 7},   {u"C:\\dir", 40, TRUE, u"C:\\dir\\", 7},  // stops at the NUL
      {u"D:\\자료", 0, TRUE, u"D:\\자료\\", 6},  {u"", 0, TRUE, u"", 0},
  };
  for (const auto& c : cases) {
    WBuf buf;
    std::u16string in = c.text;
    std::copy(in.c_str(), in.c_str() + in.size() + 1, buf.b);
    EXPECT_EQ(StrAddFolderSuffix(buf.b, c.len, c.add), c.result) << "case " << (&c - cases);
    EXPECT_EQ(buf.str(), c.out) << "case " << (&c - cases);
  }
  EXPECT_EQ(StrAddFolderSuffix(nullptr, 0, TRUE), 0);
  TCHAR list[16] = u"a,b";
  EXPECT_EQ(StrAddSuffixChar(list, 0, u',', TRUE, 0), 4);
  EXPECT_EQ(std::u16string(list), u"a,b,");
  EXPECT_EQ(StrAddSuffixChar(list, 0, u';', TRUE, u','), 4);  // the alternative is replaced
  EXPECT_EQ(std::u16string(list), u"a,b;");
  char a[16] = "/tmp/x/";
  EXPECT_EQ(StrAddFolderSuffixA(a, 0, TRUE), 7);
  EXPECT_STREQ(a, "/tmp/x\\");
  EXPECT_EQ(StrAddFolderSuffixA(a, 0, FALSE), 6);
  EXPECT_STREQ(a, "/tmp/x");
  EXPECT_EQ(StrAddSuffixCharA(a, 0, '/', TRUE, 0), 7);
  EXPECT_STREQ(a, "/tmp/x/");
}

TEST(TextCopyTest, CaseTable) {
  struct Case {
    const TCHAR* text;
    TCHAR from, to;
    std::u16string upper, lower;
  } cases[] = {
      {u"a-b", u'-', u'_', u"A_B", u"a_b"},
      {u"a-b", u'-', 0, u"A-B", u"a-b"},
      {u"a-B", 0, u'_', u"A-B", u"a-b"},
      {u"Id-x", u'x', u'Q', u"ID-Q", u"id-Q"},  // the to character keeps its case
      {u"한글 Mix é", 0, 0, u"한글 MIX é", u"한글 mix é"},
  };
  for (const auto& c : cases) {
    std::u16string up = c.text, low = c.text;
    Str2Upper(up.data(), c.from, c.to);
    Str2Lower(low.data(), c.from, c.to);
    EXPECT_EQ(up, c.upper);
    EXPECT_EQ(low, c.lower);
    WBuf up2, low2;
    EXPECT_EQ(Str2Upper2(c.text, up2.b, c.from, c.to), 0);
    EXPECT_EQ(Str2Lower2(c.text, low2.b, c.from, c.to), 0);
    EXPECT_EQ(up2.str(), c.upper);
    EXPECT_EQ(low2.str(), c.lower);
  }
  Str2Upper(nullptr, 0, 0);
  Str2Lower(nullptr, 0, 0);
  WBuf untouched;
  EXPECT_EQ(Str2Upper2(nullptr, untouched.b, 0, 0), 0);
  EXPECT_EQ(untouched.b[0], u'#');
  EXPECT_EQ(Str2Lower2(u"a", nullptr, 0, 0), 0);

  char a[] = "a-b";
  Str2UpperA(a, '-', '_');
  EXPECT_STREQ(a, "A_B");
  // CP949: the trail byte of "똠" is 'c' and stays so; "갂" ends in 'A'.
  char korean[] = "\x8C\x63x\x81\x41-";
  Str2UpperA(korean, 'A', '_');
  EXPECT_STREQ(korean, "\x8C\x63X\x81\x41-");
  ABuf out;
  Str2Upper2A("\x8C\x63name", out.b, 0, 0);
  EXPECT_EQ(out.str(), "\x8C\x63NAME");
  Str2Upper2A(nullptr, out.b, 0, 0);
  Str2UpperA(nullptr, 0, 0);
}

TEST(TextCopyTest, VarNameTable) {
  struct Case {
    const TCHAR* text;
    BOOL numbers;
    TCHAR separator;
    std::u16string name, key;
    int result;
  } cases[] = {
      {u"user name", FALSE, u'_', u"User_Name", u"user-name", 8},
      {u"user_name", FALSE, u'_', u"UserName", u"user-name", 8},
      {u"a big cat", FALSE, u'_', u"Big_Cat", u"a-big-cat", 6},
      {u"2nd item 007", TRUE, u'_', u"Nd_Item_7", u"2nd-item-007", 9},
      {u"2nd item 007", FALSE, u'_', u"Nd_Item_007", u"2nd-item-007", 9},
      {u"3d view", FALSE, u'_', u"View", u"3d-view", 4},
      {u"user name", FALSE, 0, u"UserName", u"user-name", 8},
      {u"file.name;ext,x", FALSE, u'_', u"File_Name_Ext_X", u"file-name-ext-x", 12},
      {u"ab12cd", FALSE, 0, u"Ab12Cd", u"ab12cd", 6},  // a digit starts a word
      {u"ab 000", TRUE, u'_', u"Ab_0", u"ab-000", 5},
      {u"v 12345678901234567890", TRUE, u'_', u"", u"v-12345678901234567890", 0},
      {u"ver 0012345678901234567890", TRUE, u'_', u"Ver_12345678901234567890", u"ver-0012345678901234567890", 25},
      {u"사용자 name", FALSE, u'_', u"Name", u"-name", 4},  // Korean letters are no word characters
      {u"user이름id", FALSE, u'_', u"User__Id", u"userid", 6},  // one separator per other character
      {u"", FALSE, u'_', u"", u"", 0},
  };
  for (const auto& c : cases) {
    WBuf name, key;
    EXPECT_EQ(Str2VarName(c.text, name.b, c.numbers, key.b, c.separator), c.result) << "case " << (&c - cases);
    EXPECT_EQ(name.str(), c.name) << "case " << (&c - cases);
    EXPECT_EQ(key.str(), c.key) << "case " << (&c - cases);
  }
  WBuf name;
  EXPECT_EQ(Str2VarName(u"user name", name.b, FALSE, nullptr, u'_'), 8);  // no key wanted
  EXPECT_EQ(name.str(), u"User_Name");
  EXPECT_EQ(Str2VarName(nullptr, name.b, FALSE, nullptr, u'_'), 0);
  EXPECT_EQ(name.str(), u"");
  EXPECT_EQ(Str2VarName(u"abc", nullptr, FALSE, nullptr, u'_'), 0);

  ABuf a, akey;
  EXPECT_EQ(Str2VarNameA("2nd item 007", a.b, TRUE, akey.b, '_'), 9);
  EXPECT_EQ(a.str(), "Nd_Item_7");
  EXPECT_EQ(akey.str(), "2nd-item-007");
  // CP949 "똠" (8C 63) is one character, not a 'c'.
  EXPECT_EQ(Str2VarNameA("\x8C\x63" "ab cd", a.b, FALSE, akey.b, '_'), 4);
  EXPECT_EQ(a.str(), "Ab_Cd");
  EXPECT_EQ(akey.str(), "ab-cd");
}

}  // namespace
