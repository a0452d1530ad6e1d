/*
 * Separated lists and key-and-value texts are read here, and the tables pin what counts as an
 * item, where a value ends and how much of it is kept. The list functions differ in how they
 * number items and treat empty ones. The typed readers build on the text block search: they copy a
 * value into a work buffer and then convert it. Output buffers often start as junk, so a call that
 * should clear its output but does not is caught.
 */
#include "str_params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

// Items are counted from 1 and trimmed. Falling back to the first item still returns 0, so a
// caller can tell it from a real hit: item 5 of the first list gives a with result 0.
TEST(ParamsTextTest, NthParam) {
  struct Case {
    const TCHAR* list;
    int n;
    TCHAR sep;
    BOOL fallback;
    int result;
    const TCHAR* target;
  } cases[] = {
      {u"a, b ,c", 2, u',', FALSE, 1, u"b"},
      {u"a, b ,c", 5, u',', FALSE, 0, u""},
      {u"a, b ,c", 5, u',', TRUE, 0, u"a"},
      {u"a, b ,c", 3, u',', FALSE, 1, u"c"},
      {u"a, b ,c", 0, u',', FALSE, 0, u""},
      {u"a,  \t ,c", 2, u',', FALSE, 1, u""},   // an item of blanks
      {u"a,", 2, u',', FALSE, 1, u""},          // a trailing separator opens an empty item
      {u"a,", 3, u',', TRUE, 0, u"a"},
      {u" ,x", 4, u',', TRUE, 0, u""},          // an empty first item is no fallback
      {u"", 1, u',', TRUE, 0, u""},             // an empty list has no items
      {u" 한글 ;\r\n값 ", 2, u';', FALSE, 1, u"값"},
      {u"only", 1, 0, FALSE, 1, u"only"},       // no separator: one item
  };
  for (const auto& c : cases) {
    TCHAR target[400] = u"junk";
    EXPECT_EQ(StrGetNthParam(c.list, target, c.n, c.sep, c.fallback), c.result) << c.n;
    EXPECT_EQ(std::u16string(target), c.target) << c.n;
  }
  TCHAR t[4] = u"x";
  EXPECT_EQ(StrGetNthParam(nullptr, t, 1, u',', TRUE), 0);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(StrGetNthParam(u"a", nullptr, 1, u',', TRUE), 0);
}

TEST(ParamsTextTest, NthParamCutsAt299) {
  std::u16string longItem = Repeat(u'x', 400);
  // The two leading blanks take no room: 299 of the 400 x are kept, and with the terminator the
  // target needs 300 characters.
  std::u16string list = u"  " + longItem + u",b";
  TCHAR target[500];
  ASSERT_EQ(StrGetNthParam(list.c_str(), target, 1, u',', FALSE), 1);
  EXPECT_EQ(std::u16string(target), Repeat(u'x', 299));
  // The fallback first item is cut the same way.
  ASSERT_EQ(StrGetNthParam(list.c_str(), target, 9, u',', TRUE), 0);
  EXPECT_EQ(std::u16string(target), Repeat(u'x', 299));
  // Blanks in front of the cut are trimmed after it.
  std::u16string blanks = Repeat(u'y', 298) + u"   z";
  // The cut leaves 298 y and one blank, and trimming then takes the blank, so 298 characters
  // remain and not 299.
  ASSERT_EQ(StrGetNthParam(blanks.c_str(), target, 1, u',', FALSE), 1);
  EXPECT_EQ(std::u16string(target), Repeat(u'y', 298));
}

// Positions start at 0 here, unlike the item numbers of StrGetNthParam. Case and outer blanks
// don't matter. An empty item matches an empty value, but an empty list has no item to match.
TEST(ParamsTextTest, ParamPos) {
  struct Case {
    const TCHAR* list;
    const TCHAR* value;
    TCHAR sep;
    int pos;
  } cases[] = {
      {u"red; Green ;blue", u"GREEN", u';', 1},
      {u"red; Green ;blue", u"black", u';', -1},
      {u"red; Green ;blue", u"RED", u';', 0},
      {u"a,,b", u"b", u',', 2},     // empty items count
      {u"a,,b", u"", u',', 1},
      {u"a,", u"", u',', 1},
      {u"", u"", u',', -1},
      {u"사과, 배", u"배", u',', 1},
      {nullptr, u"a", u',', -1},
      {u"a", nullptr, u',', -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrGetParamPos(c.list, c.value, c.sep), c.pos) << c.pos;
  // Items are compared cut at 199 characters.
  std::u16string list = u"a," + Repeat(u'q', 250);
  EXPECT_EQ(StrGetParamPos(list.c_str(), Repeat(u'Q', 199).c_str(), u','), 1);
  // The value itself is not cut, so its 250 characters cannot equal the 199 compared from the
  // item.
  EXPECT_EQ(StrGetParamPos(list.c_str(), Repeat(u'q', 250).c_str(), u','), -1);
}

// Empty and blank items are dropped, though StrGetNthParam and StrGetParamPos count them. The
// written list has a separator on both ends, so a search for ,b, finds whole items only. With no
// items left the text is empty, without separators.
TEST(ParamsTextTest, ParamSplitCount) {
  struct Case {
    const TCHAR* list;
    TCHAR sep;
    int count;
    const TCHAR* out;
  } cases[] = {
      {u"a,,b", u',', 2, u",a,b,"},
      {u"a,b,c", u',', 3, u",a,b,c,"},
      {u" a , ,b ,", u',', 2, u",a,b,"},
      {u",,,", u',', 0, u""},
      {u"", u',', 0, u""},
      {u"가;나", u';', 2, u";가;나;"},
  };
  for (const auto& c : cases) {
    TCHAR out[64] = u"junk";
    EXPECT_EQ(StrGetParamSplitCount(c.list, c.sep, out), c.count) << c.count;
    EXPECT_EQ(std::u16string(out), c.out);
    EXPECT_EQ(StrGetParamSplitCount(c.list, c.sep, nullptr), c.count);
  }
  TCHAR out[8] = u"x";
  EXPECT_EQ(StrGetParamSplitCount(nullptr, u',', out), 0);
  EXPECT_EQ(out[0], 0);
  // Items are written cut at 99 characters.
  std::u16string list = Repeat(u'z', 150) + u",k";
  TCHAR big[300];
  EXPECT_EQ(StrGetParamSplitCount(list.c_str(), u',', big), 2);
  EXPECT_EQ(std::u16string(big), u"," + Repeat(u'z', 99) + u",k,");
}

TEST(ParamsTextTest, TextWithTextBlock) {
  const char* xml = "<ver version=\"1.2\" date=\"x\">";
  char value[64] = "junk";
  char* next = nullptr;
  EXPECT_EQ(StrGetTextWithTextBlockA(xml, "version=", '"', '"', value, &next), 3);
  EXPECT_STREQ(value, "1.2");
  ASSERT_NE(next, nullptr);
  // The closing quote is at index 17 and next stands right behind it, ready for a following
  // search.
  EXPECT_EQ(next - xml, 18);
  EXPECT_EQ(*next, ' ');

  // An opening of 0 means that the value starts right behind the key. If the closing character is
  // missing, the rest of the text is the value and next stands on the terminator: id=42 gives 5.
  // An empty value and a missing key both return 0; next tells them apart, being null for the
  // missing key.
  struct Case {
    const TCHAR* text;
    const TCHAR* key;
    TCHAR opening, closing;
    int len;
    const TCHAR* value;
    long next;  // -1: null
  } cases[] = {
      {u"a=\"x\" b", u"a=", u'"', 0, 1, u"x", 5},     // closing 0 is '"'
      {u"id=42;", u"id=", 0, u';', 2, u"42", 6},
      {u"id=42", u"id=", 0, u';', 2, u"42", 5},      // no closing: the rest, next at the end
      {u"id=;", u"id=", 0, u';', 0, u"", 4},         // empty value
      {u"k:[이름] ", u"k:", u'[', u']', 2, u"이름", 6},
      {u"id=42", u"ID=", 0, u';', 0, u"", -1},       // keys are exact
      {u"a=1", u"a=", u'"', u'"', 0, u"", -1},       // no opening character
      {u"a=1", u"", 0, 0, 0, u"", -1},
      {u"a=1", nullptr, 0, 0, 0, u"", -1},
      {nullptr, u"a", 0, 0, 0, u"", -1},
  };
  for (const auto& c : cases) {
    TCHAR v[64] = u"junk";
    // Neither null nor a real address, so a next left unwritten cannot pass for null; it is never
    // followed.
    TCHAR* n = reinterpret_cast<TCHAR*>(1);
    EXPECT_EQ(StrGetTextWithTextBlock(c.text, c.key, c.opening, c.closing, v, &n), c.len) << c.next;
    EXPECT_EQ(std::u16string(v), c.value);
    EXPECT_EQ(n ? n - c.text : -1, c.next);
  }
  EXPECT_EQ(StrGetTextWithTextBlock(u"id=42;", u"id=", 0, u';', nullptr, nullptr), 2);
}

// The readers return the length of the text, not the number. A result of 0 means that the default
// was stored, unless the work buffer or the number pointer is null.
TEST(ParamsTextTest, TypedReaders) {
  TCHAR work[64];
  int i = -1;
  EXPECT_EQ(StrGetNumIntWithTextBlock(u"x=5", u"absent=", 0, 0, work, &i, 77, nullptr), 0);
  EXPECT_EQ(i, 77);
  EXPECT_EQ(StrGetNumIntWithTextBlock(u"w=\"\"", u"w=", u'"', u'"', work, &i, 78, nullptr), 0);
  EXPECT_EQ(i, 78);  // an empty value stores the default
  TCHAR* next = nullptr;
  const TCHAR* t = u"<r n=\"-12\" b=\"300\" d=\"4294967295\" f=\"2.5\" l=\"123456\">";
  EXPECT_EQ(StrGetNumIntWithTextBlock(t, u"n=", u'"', u'"', work, &i, 0, &next), 3);
  EXPECT_EQ(i, -12);
  EXPECT_EQ(*next, u' ');
  BYTE b = 0;
  // The length covers all three digits, although the byte keeps only 300 - 256 = 44.
  EXPECT_EQ(StrGetNumByteWithTextBlock(t, u"b=", u'"', u'"', work, &b, 1, nullptr), 3);
  EXPECT_EQ(b, 300 & 0xFF);
  DWORD d = 0;
  EXPECT_EQ(StrGetNumDWordWithTextBlock(t, u"n=", u'"', u'"', work, &d, 1, nullptr), 3);
  EXPECT_EQ(d, static_cast<DWORD>(-12));
  EXPECT_EQ(StrGetNumDWordWithTextBlock(t, u"d=", u'"', u'"', work, &d, 1, nullptr), 10);
  EXPECT_EQ(d, 2147483647u);  // a decimal long
  double f = 0;
  EXPECT_EQ(StrGetNumDoubleWithTextBlock(t, u"f=", u'"', u'"', work, &f, 1, nullptr), 3);
  EXPECT_DOUBLE_EQ(f, 2.5);
  LONG l = 0;
  EXPECT_EQ(StrGetNumLongWithTextBlock(t, u"l=", u'"', u'"', work, &l, 1, nullptr), 6);
  EXPECT_EQ(l, 123456);
  // Null number or work buffer: nothing written.
  i = 5;
  EXPECT_EQ(StrGetNumIntWithTextBlock(t, u"n=", u'"', u'"', nullptr, &i, 9, nullptr), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(StrGetNumIntWithTextBlock(t, u"n=", u'"', u'"', work, nullptr, 9, nullptr), 0);

  const char* a = "v=7;w=1.25;x=-3;y=513;z=99";
  char aw[32];
  char* an = nullptr;
  int ai = 0;
  EXPECT_EQ(StrGetNumIntWithTextBlockA(a, "v=", 0, ';', aw, &ai, 0, &an), 1);
  EXPECT_EQ(ai, 7);
  EXPECT_EQ(an - a, 4);
  double af = 0;
  EXPECT_EQ(StrGetNumDoubleWithTextBlockA(a, "w=", 0, ';', aw, &af, 0, nullptr), 4);
  EXPECT_DOUBLE_EQ(af, 1.25);
  LONG al = 0;
  EXPECT_EQ(StrGetNumLongWithTextBlockA(a, "x=", 0, ';', aw, &al, 0, nullptr), 2);
  EXPECT_EQ(al, -3);
  BYTE ab = 0;
  // 513 is 2 * 256 + 1, so the byte is 1.
  EXPECT_EQ(StrGetNumByteWithTextBlockA(a, "y=", 0, ';', aw, &ab, 0, nullptr), 3);
  EXPECT_EQ(ab, 1);
  DWORD ad = 0;
  EXPECT_EQ(StrGetNumDWordWithTextBlockA(a, "z=", 0, ';', aw, &ad, 0, nullptr), 2);
  EXPECT_EQ(ad, 99u);
  EXPECT_EQ(StrGetNumDWordWithTextBlockA(a, "q=", 0, ';', aw, &ad, 42, nullptr), 0);
  EXPECT_EQ(ad, 42u);
  EXPECT_EQ(StrGetNumDoubleWithTextBlockA(nullptr, "q=", 0, ';', aw, &af, 0.5, nullptr), 0);
  EXPECT_DOUBLE_EQ(af, 0.5);
}

// A line counts only with an = behind the key and a line feed at its end; a carriage return before
// the line feed is left out. Without a quote right behind the =, a value holding a colon starts
// behind that colon, so path=C:\dir gives \dir. CP949 takes two bytes for a syllable, hence length
// 4 for two.
TEST(ParamsTextTest, TextValueByKeyName) {
  struct Case {
    const char* text;
    const char* key;
    int len;
    const char* value;
  } cases[] = {
      {"name=\"abc\"\r\n", "name", 3, "abc"},
      {"url=http://x\n", "url", 3, "//x"},
      {"a=1\nname = \"q\"\n", "name", 4, " \"q\""},  // the quote must follow = at once
      {"path=C:\\dir\r\n", "path", 4, "\\dir"},
      {"title=\"\xC7\xD1\xB1\xDB\"\n", "title", 4, "\xC7\xD1\xB1\xDB"},  // CP949
      {"k=\"\"\n", "k", 0, ""},
      {"name=abc", "name", 0, ""},  // no LF
      {"name abc\n", "name", 0, ""},  // no '='
      {"other=1\n", "name", 0, ""},
      {"x=1\n", "", 0, ""},
      {nullptr, "x", 0, ""},
  };
  for (const auto& c : cases) {
    char value[64] = "junk";
    EXPECT_EQ(StrGetTextValueByKeyName(c.text, c.key, value), c.len) << c.key;
    EXPECT_STREQ(value, c.value);
  }
}

TEST(ParamsTextTest, TextWithEnd) {
  const TCHAR* t = u"key:value";
  TCHAR part[32] = u"junk";
  // With a buffer the result points behind the end character, at index 4; without one it points at
  // the end character, index 3. Code that reads on from the result depends on which form was
  // called.
  EXPECT_EQ(StrGetTextWithEnd(t, part, u':'), t + 4);
  EXPECT_EQ(std::u16string(part), u"key");
  EXPECT_EQ(StrGetTextWithEnd(t, nullptr, u':'), t + 3);
  EXPECT_EQ(StrGetTextWithEnd(t, part, u'#'), nullptr);
  EXPECT_EQ(part[0], 0);
  EXPECT_EQ(StrGetTextWithEnd(nullptr, part, u':'), nullptr);

  const TCHAR* k = u"한글=1";
  char a[32] = "junk";
  // The pointer moves in the UTF-16 source, over two syllables and the =, while the copy holds
  // four CP949 bytes.
  EXPECT_EQ(StrGetTextWithEndA(k, a, u'='), k + 3);
  EXPECT_STREQ(a, "\xC7\xD1\xB1\xDB");
  EXPECT_EQ(StrGetTextWithEndA(k, nullptr, u'='), k + 2);
  EXPECT_EQ(StrGetTextWithEndA(k, a, u';'), nullptr);
  EXPECT_STREQ(a, "");
  // The converted part is cut at 199 characters.
  std::u16string longText = Repeat(u'a', 300) + u";";
  char big[400];
  // The cut shortens only the copy: the pointer still passes all 300 characters and the semicolon.
  EXPECT_EQ(StrGetTextWithEndA(longText.c_str(), big, u';'), longText.c_str() + 301);
  EXPECT_EQ(std::string(big), std::string(199, 'a'));
}

// The length is in UTF-16 characters. A missing end marker gives the rest of the text, or with
// needEnd set, 0 and an empty text.
TEST(ParamsTextTest, TextWithinString) {
  struct Case {
    const TCHAR* text;
    const TCHAR* start;
    const TCHAR* end;
    BOOL needEnd;
    int len;
    const TCHAR* out;
  } cases[] = {
      {u"[a]", u"[", u"]", FALSE, 1, u"a"},
      {u"x<b>값</b>y", u"<b>", u"</b>", TRUE, 1, u"값"},
      {u"[abc", u"[", u"]", FALSE, 3, u"abc"},   // no end marker: the rest
      {u"[abc", u"[", u"]", TRUE, 0, u""},
      {u"[abc", u"[", nullptr, FALSE, 3, u"abc"},
      {u"]x[y]", u"[", u"]", TRUE, 1, u"y"},     // the end marker is searched behind the start
      {u"[a]", u"(", u")", FALSE, 0, u""},
      {u"[a]", nullptr, u"]", FALSE, 0, u""},
      {u"[a]", u"", u"]", FALSE, 0, u""},
      {nullptr, u"[", u"]", FALSE, 0, u""},
  };
  for (const auto& c : cases) {
    TCHAR out[32] = u"junk";
    EXPECT_EQ(StrGetTextWithinString(c.text, out, c.start, c.end, c.needEnd), c.len);
    EXPECT_EQ(std::u16string(out), c.out);
  }
  EXPECT_EQ(StrGetTextWithinString(u"[a]", nullptr, u"[", u"]", FALSE), 0);
}

}  // namespace
