/*
 * Checks the splitters that cut a text into two to six parts, and the helpers that cut 8-bit text
 * by column width. Each test compares the result, the parts and what is left over with a table,
 * then tries null arguments and length limits. The buffers start dirty and pointer outputs often
 * start at an invalid address, so a cleared output can be told from one that was left alone. That
 * matters because the functions differ: some empty unused outputs and others do not touch them.
 * The meaning of the result differs between the functions too.
 */
#include "str_parts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/tchar.h"

namespace {

using std::u16string;

// An out buffer that starts dirty, so that emptying shows.
struct Out {
  // The size must match the 640 that the StrSplitParams6 calls pass, and it has to hold the
  // longest expected part, 519 characters and the NUL.
  TCHAR text[640];
  Out() { tcscpy(text, u"junk"); }
  // Lets an Out be passed directly where a splitter takes a character buffer.
  operator TCHAR*() { return text; }
  u16string str() const { return text; }
};

// The 8-bit counterpart of Out, for the functions that take CP949 text.
struct OutA {
  char text[256];
  OutA() { std::strcpy(text, "junk"); }
  operator char*() { return text; }
  std::string str() const { return text; }
};

TEST(TextPartsTest, SplitText2) {
  struct Case {
    const TCHAR* text;
    TCHAR sep;
    // Applies to a text without a separator: the lone part goes to the second output and the first
    // one is emptied.
    BOOL toSecond;
    const TCHAR* first;
    const TCHAR* second;
    // Whatever follows the second separator stays in one piece, so "a=b=c=d" leaves "c=d".
    const TCHAR* rest;
    // A separator gives 2, even if both parts are empty as in " = ". A single part gives 1, even a
    // blank one, and only the empty text gives 0. Leading blanks matter: "=x" is a single part,
    // while "  =x" splits into an empty part and "x".
    int result;
  } cases[] = {
      {u" key = value ", u'=', FALSE, u"key", u"value", u"", 2},
      {u"a:b:c", u':', FALSE, u"a", u"b", u"c", 2},
      {u"value", u'=', FALSE, u"value", u"", u"", 1},
      {u"value", u'=', TRUE, u"", u"value", u"", 1},
      {u"\"a,b\" x,y", u',', FALSE, u"\"a,b\"", u"x", u"y", 2},
      {u"\"a,b\",c", u',', FALSE, u"\"a,b\"", u"", u"c", 2},   // separator right behind the quote
      {u"'k=1' = v", u'=', FALSE, u"'k=1'", u"", u"v", 2},
      {u"\"open,x", u',', FALSE, u"\"open", u"x", u"", 2},      // no closing quote: no quoting
      {u"=x", u'=', FALSE, u"=x", u"", u"", 1},                  // separator first: single part
      {u"  =x", u'=', FALSE, u"", u"x", u"", 2},
      {u" = ", u'=', FALSE, u"", u"", u"", 2},
      {u"a=b=c=d", u'=', FALSE, u"a", u"b", u"c=d", 2},
      {u"a= b = ", u'=', FALSE, u"a", u"b", u"", 2},
      {u"이름 = 홍길동 ;메모", u'=', FALSE, u"이름", u"홍길동 ;메모", u"", 2},
      {u" \t\r\n ", u'=', FALSE, u"", u"", u"", 1},
      {u"", u'=', FALSE, u"", u"", u"", 0},
  };
  for (const Case& c : cases) {
    Out first, second, rest;
    EXPECT_EQ(StrSplitText2(c.text, first, second, c.sep, c.toSecond, rest), c.result)
        << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(first.str(), c.first) << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(second.str(), c.second) << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(rest.str(), c.rest) << testing::PrintToString(u16string(c.text));
  }
  Out first, second;
  // A null text empties the parts, and the rest buffer may be null.
  EXPECT_EQ(StrSplitText2(nullptr, first, second, u'=', FALSE, nullptr), 0);
  EXPECT_EQ(first.str(), u"");
  // Without a second buffer, an empty first part makes the text behind the
  // separator the single part.
  Out only;
  EXPECT_EQ(StrSplitText2(u" =b", only, nullptr, u'=', FALSE, nullptr), 2);
  EXPECT_EQ(only.str(), u"b");
  // The second part still counts in the result, but it is dropped as there is no buffer for it.
  EXPECT_EQ(StrSplitText2(u"a=b", only, nullptr, u'=', FALSE, nullptr), 2);
  EXPECT_EQ(only.str(), u"a");
}

TEST(TextPartsTest, SplitText2AWritesIntoTheCallersText) {
  struct Case {
    const char* text;
    char sep;
    BOOL toSecond;
    const char* first;
    const char* second;
    const char* rest;
    // This differs from StrSplitText2: a text without a separator gives 0 although its part is
    // handed out, and a separator in front gives 1 with the whole "=x" as the first part.
    int result;
    // The call ends the text at the second separator, so "a=b= c " is left as "a=b". With fewer
    // than two separators the text is unchanged.
    const char* textAfter;
  } cases[] = {
      {"  key = value ", '=', FALSE, "key", "value", "", 2, "  key = value "},
      {"a=b= c ", '=', FALSE, "a", "b", "c ", 2, "a=b"},  // rest keeps its trailing blanks
      {"\"a=b\"=c", '=', FALSE, "\"a", "b\"", "c", 2, "\"a=b\""},  // quotes mean nothing
      {"value ", '=', FALSE, "value", "", "", 0, "value "},
      {"value", '=', TRUE, "", "value", "", 0, "value"},
      {"  =x", '=', FALSE, "=x", "", "", 1, "  =x"},  // blanks skipped: separator first
      {"\xC5\xB0=\xB0\xAA", '=', FALSE, "\xC5\xB0", "\xB0\xAA", "", 2, "\xC5\xB0=\xB0\xAA"},  // 키=값
      // "갂" is 81 41 in CP949: its trail byte is an 'A' that must not split.
      {"\x81\x41xAy", 'A', FALSE, "\x81\x41x", "y", "", 2, "\x81\x41xAy"},
      {"", '=', FALSE, "", "", "", 0, ""},
  };
  for (const Case& c : cases) {
    // The call may write a NUL into its text, so it works on a copy and not on the literal.
    std::string text = c.text;
    OutA first, second, rest;
    EXPECT_EQ(StrSplitText2A(text.data(), first, second, c.sep, c.toSecond, rest), c.result) << c.text;
    EXPECT_EQ(first.str(), c.first) << c.text;
    EXPECT_EQ(second.str(), c.second) << c.text;
    EXPECT_EQ(rest.str(), c.rest) << c.text;
    EXPECT_STREQ(text.c_str(), c.textAfter);
  }
  char text[] = "a=b";
  OutA first;
  // Only rest is optional here. StrSplitText2 accepts a null second buffer, this one refuses it
  // with 0.
  EXPECT_EQ(StrSplitText2A(text, first, nullptr, '=', FALSE, nullptr), 0);  // second is required
  EXPECT_EQ(StrSplitText2A(nullptr, first, first, '=', FALSE, nullptr), 0);
}

TEST(TextPartsTest, SplitText2AllocMakesHeapParts) {
  // Address 1 is neither null nor usable, so the null checks below fail if the call leaves a
  // pointer unset.
  TCHAR* first = reinterpret_cast<TCHAR*>(1);
  TCHAR* second = reinterpret_cast<TCHAR*>(1);
  Out rest;
  EXPECT_EQ(StrSplitText2Alloc(u" 한 : 글 : 끝 ", &first, &second, u':', FALSE, rest), 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(u16string(first), u"한");
  EXPECT_EQ(u16string(second), u"글");
  EXPECT_EQ(rest.str(), u"끝");
  // The caller owns both parts and releases them with free, not delete.
  std::free(first);
  std::free(second);
  // Both pointers still hold released addresses here. The call must overwrite each of them, the
  // absent first part with null.
  EXPECT_EQ(StrSplitText2Alloc(u"value", &first, &second, u':', TRUE, rest), 1);
  EXPECT_EQ(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(u16string(second), u"value");
  std::free(second);
  EXPECT_EQ(StrSplitText2Alloc(u" :x", &first, &second, u':', FALSE, nullptr), 2);
  EXPECT_EQ(first, nullptr);  // an empty part is absent
  ASSERT_NE(second, nullptr);
  std::free(second);
  // A null text also sets both pointers to null, so a caller may free them without looking at the
  // result. Here second would otherwise keep the address released just above.
  EXPECT_EQ(StrSplitText2Alloc(nullptr, &first, &second, u':', FALSE, rest), 0);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

TEST(TextPartsTest, SplitText3) {
  struct Case {
    const TCHAR* text;
    // With 0 for both, the text is split at ':', as "k : v : r" shows.
    TCHAR sep1, sep2;
    // Meant for separators such as "->": 1 drops the '-' in front of the first '>', and 3 does so
    // at both separators. With 0, "a->b" gives "a-" as its first part.
    int flags;
    const TCHAR* first;
    const TCHAR* second;
    const TCHAR* rest;
    // Without the first separator the result is 0, yet the first output gets the text. It is 1
    // when only blanks follow that separator. "k::r" gives 2, since the rest is there although the
    // second part is empty.
    int result;
  } cases[] = {
      {u"k : v : r", 0, 0, 0, u"k", u"v", u"r", 2},
      {u"k", 0, 0, 0, u"k", u"", u"", 0},
      {u"  k  ", 0, 0, 0, u"  k", u"", u"", 0},  // without separator 1: trimmed at the right only
      {u"a->b", u'>', 0, 1, u"a", u"b", u"", 2},
      {u"a->b", u'>', 0, 0, u"a-", u"b", u"", 2},
      {u"a->b->c", u'>', u'>', 3, u"a", u"b", u"c", 2},
      {u"k:  ", 0, 0, 0, u"k", u"", u"", 1},
      {u"k::r", 0, 0, 0, u"k", u"", u"r", 2},
      {u"키=값;나머지 ", u'=', u';', 0, u"키", u"값", u"나머지", 2},
  };
  for (const Case& c : cases) {
    Out first, second, rest;
    EXPECT_EQ(StrSplitText3(c.text, first, second, rest, c.sep1, c.sep2, c.flags), c.result)
        << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(first.str(), c.first) << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(second.str(), c.second) << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(rest.str(), c.rest) << testing::PrintToString(u16string(c.text));
  }
  Out first;
  EXPECT_EQ(StrSplitText3(nullptr, first, nullptr, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(first.str(), u"junk");  // a null text touches nothing
}

TEST(TextPartsTest, SplitText4) {
  struct Case {
    const TCHAR* text;
    // Each separator is sought behind the previous one, so "k=v;w,x:y:z" is cut once at each of
    // the four, and the second ':' stays in the last part "y:z".
    TCHAR seps[4];
    const TCHAR* parts[5];
    // With all outputs given, this counts the separators found, not the parts. The text behind the
    // last one found is handed out only after all four: "a|b|c" gives 2 and its "c" goes nowhere,
    // and "abc" gives 0 with every part empty.
    int result;
  } cases[] = {
      {u"a|b|c|d|e", {u'|', u'|', u'|', u'|'}, {u"a", u"b", u"c", u"d", u"e"}, 4},
      {u"k=v;w,x:y:z", {u'=', u';', u',', u':'}, {u"k", u"v", u"w", u"x", u"y:z"}, 4},
      {u" a | b ", {u'|', u'|', u'|', u'|'}, {u" a ", u"", u"", u"", u""}, 1},  // not trimmed
      {u"a|b|c", {u'|', u'|', u'|', u'|'}, {u"a", u"b", u"", u"", u""}, 2},
      {u"|", {u'|', u'|', u'|', u'|'}, {u"", u"", u"", u"", u""}, 1},
      {u"한|글|||", {u'|', u'|', u'|', u'|'}, {u"한", u"글", u"", u"", u""}, 4},
      {u"abc", {u'|', u'|', u'|', u'|'}, {u"", u"", u"", u"", u""}, 0},
      {u"", {u'|', u'|', u'|', u'|'}, {u"", u"", u"", u"", u""}, 0},
  };
  for (const Case& c : cases) {
    Out o[5];
    EXPECT_EQ(StrSplitText4(c.text, o[0], c.seps[0], o[1], c.seps[1], o[2], c.seps[2], o[3], c.seps[3], o[4]),
              c.result)
        << testing::PrintToString(u16string(c.text));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o[i].str(), c.parts[i]) << i << testing::PrintToString(u16string(c.text));
  }
  Out second, rest;
  // Null outputs lower the count to 2 although all four separators are there. The rest still
  // starts behind the fourth.
  EXPECT_EQ(StrSplitText4(u"a|b|c|d|e", nullptr, u'|', second, u'|', nullptr, u'|', nullptr, u'|', rest), 2);
  EXPECT_EQ(rest.str(), u"e");
}

TEST(TextPartsTest, SplitParams2) {
  struct Case {
    const TCHAR* text;
    // If the first one is 0 the second one splits. With both set, the value also ends at the
    // second: "x=1,y=2" is split at ',' into "x=1" and "y=2", and the latter is cut to "y".
    TCHAR sep1, sep2;
    const TCHAR* first;
    const TCHAR* second;
    // 2 means name and value, 1 a name without a value. With 0 there was no split: the first
    // output is emptied and the whole text goes to the second.
    int result;
  } cases[] = {
      {u"color=red", u'=', 0, u"color", u"red", 2},
      {u"color=", u'=', 0, u"color", u"junk", 1},  // an empty value leaves the output alone
      {u"  size : 12 ", u':', 0, u"size", u"12", 2},
      {u"a=b", 0, u'=', u"a", u"b", 2},
      {u"x=1,y=2", u',', u'=', u"x=1", u"y", 2},  // the value is cut at separator 2 too
      {u"\"my file\" \"x y\"", u' ', 0, u"my file", u"x y", 2},
      {u"\"my file\",\"x y\"", u',', 0, u"my file", u"x y", 2},
      {u"\"my file\", v w", u',', 0, u"my file", u"v w", 2},
      {u"\"a\"", u',', 0, u"a", u"junk", 1},
      {u"-o \"file name\"", u' ', 0, u"-o", u"file name", 2},
      {u"\"abc=def", u'=', 0, u"abc", u"def", 2},  // no closing quote: nothing of the value is lost
      {u"이름=홍길동", u'=', 0, u"이름", u"홍길동", 2},
      {u"novalue", u'=', 0, u"", u"novalue", 0},
      {u"=x", u'=', 0, u"", u"=x", 0},  // a split point is sought behind the first character
      {u"", u'=', 0, u"", u"", 0},
  };
  for (const Case& c : cases) {
    Out first, second;
    EXPECT_EQ(StrSplitParams2(c.text, first, second, c.sep1, c.sep2), c.result)
        << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(first.str(), c.first) << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(second.str(), c.second) << testing::PrintToString(u16string(c.text));
  }
  Out first, second;
  EXPECT_EQ(StrSplitParams2(nullptr, first, second, u'=', 0), 0);
  EXPECT_EQ(first.str(), u"");
  EXPECT_EQ(second.str(), u"");
  // The text is looked at up to its 519th character only.
  u16string longText = u16string(600, u'a') + u"=x";
  // The '=' is the 601st character and lies behind the limit, so it is not seen. The text counts
  // as unsplit and its first 519 characters go to the second output.
  EXPECT_EQ(StrSplitParams2(longText.c_str(), first, second, u'=', 0), 0);
  EXPECT_EQ(second.str(), u16string(519, u'a'));
  u16string longValue = u"k=" + u16string(600, u'v');
  // The name and the separator take 2 of the 519 characters, which leaves 517 for the value.
  EXPECT_EQ(StrSplitParams2(longValue.c_str(), first, second, u'=', 0), 2);
  EXPECT_EQ(second.str(), u16string(517, u'v'));
}

TEST(TextPartsTest, SplitParams6) {
  struct Case {
    const TCHAR* text;
    // Each character of this text is a separator by itself, so ",; " splits "1;2 3,4" into four
    // fields. With null the text stays in one field.
    const TCHAR* separators;
    const TCHAR* fields[6];
    // An empty field between separators counts, as in "a,,b", but nothing is counted behind a
    // final separator: "a," gives 1.
    int result;
    // The six fields and their separators take offsets 0 to 11 and the blank at 12 is skipped, so
    // the rest starts at 13 with the 7.
    long restOffset;  // -1: null
  } cases[] = {
      {u"a,,b", u",", {u"a", u"", u"b", u"", u"", u""}, 3, -1},
      {u"  a, b ,c", u",", {u"a", u"b ", u"c", u"", u"", u""}, 3, -1},
      {u"1;2 3,4", u",; ", {u"1", u"2", u"3", u"4", u"", u""}, 4, -1},
      {u"1,2,3,4,5,6, 7,8", u",", {u"1", u"2", u"3", u"4", u"5", u"6"}, 6, 13},
      {u"a,", u",", {u"a", u"", u"", u"", u"", u""}, 1, -1},
      {u"가,나다", u",", {u"가", u"나다", u"", u"", u"", u""}, 2, -1},
      {u"a,b", nullptr, {u"a,b", u"", u"", u"", u"", u""}, 1, -1},
      {u" \t ", u",", {u"", u"", u"", u"", u"", u""}, 0, -1},
  };
  for (const Case& c : cases) {
    Out f[6];
    TCHAR* rest = reinterpret_cast<TCHAR*>(1);
    EXPECT_EQ(StrSplitParams6(c.text, f[0], 640, f[1], 640, f[2], 640, f[3], 640, f[4], 640, f[5], 640, &rest,
                              c.separators),
              c.result)
        << testing::PrintToString(u16string(c.text));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i].str(), c.fields[i]) << i << testing::PrintToString(u16string(c.text));
    // The subtraction is valid because rest points into the given text and is not a copy.
    EXPECT_EQ(rest ? rest - c.text : -1, c.restOffset);
  }
  // A field is cut to its buffer: size 3 holds two characters and the NUL.
  TCHAR small[8];
  for (TCHAR& ch : small) ch = u'#';
  Out other;
  // The field with size 0 is emptied but still counted, hence 2. A null output may come with any
  // size, here 5.
  EXPECT_EQ(StrSplitParams6(u"abcdef,xyz", small, 3, other, 0, nullptr, 5, nullptr, 0, nullptr, 0, nullptr, 0,
                            nullptr, u","),
            2);
  EXPECT_EQ(u16string(small), u"ab");
  EXPECT_EQ(small[3], u'#');
  EXPECT_EQ(other.str(), u"");  // size 0: emptied, nothing taken
  EXPECT_EQ(StrSplitParams6(nullptr, small, 3, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                            u","),
            0);
  EXPECT_EQ(small[0], 0);
}

TEST(TextPartsTest, SplitText2Text6ReadsLogLines) {
  struct Case {
    const TCHAR* text;
    // 0 stands for ':'. With '>' the tag ends there and a later ':' belongs to the message, as in
    // "tag>m:n".
    TCHAR terminator;
    // Fields that the line does not have keep their old text, here "junk". A caller has to look at
    // the result before it uses them.
    const TCHAR* fields[6];
    // The third field read as a number. If the line ends before that field it is set to 0, unlike
    // the text outputs.
    LONG pid;
    // The position is found only if the terminator stands directly behind the tag, so "Tag : msg"
    // gives null. "Tag:" gives an empty text, not null, and blanks in front of the message are
    // skipped.
    const TCHAR* message;  // null: no message position
    // An empty tag still counts: in "d t 9 8 D :x" the terminator follows at once and the result
    // is 6.
    int result;
  } cases[] = {
      {u"12-19 07:15:35.123  1234  5678 I ActivityManager: Start proc 42",
       0,
       {u"12-19", u"07:15:35.123", u"1234", u"5678", u"I", u"ActivityManager"},
       1234,
       u"Start proc 42",
       6},
      {u"12-19 07:15:35.123 1 2 W Tag : msg", 0, {u"12-19", u"07:15:35.123", u"1", u"2", u"W", u"Tag"}, 1, nullptr, 6},
      {u"\t01-02 03:04:05.006\t77 88 E 태그:\t 한글 메시지",
       0,
       {u"01-02", u"03:04:05.006", u"77", u"88", u"E", u"태그"},
       77,
       u"한글 메시지",
       6},
      {u"d t 9 8 D :x", 0, {u"d", u"t", u"9", u"8", u"D", u""}, 9, u"x", 6},
      {u"d t 9 8 D tag>m:n", u'>', {u"d", u"t", u"9", u"8", u"D", u"tag"}, 9, u"m:n", 6},
      {u"d t 9 8 D Tag:", 0, {u"d", u"t", u"9", u"8", u"D", u"Tag"}, 9, u"", 6},
      {u"12-19 07:15", 0, {u"12-19", u"07:15", u"junk", u"junk", u"junk", u"junk"}, 0, nullptr, 2},
      {u"", 0, {u"junk", u"junk", u"junk", u"junk", u"junk", u"junk"}, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    Out f[6];
    LONG pid = -5;
    TCHAR* message = reinterpret_cast<TCHAR*>(1);
    EXPECT_EQ(StrSplitText2Text6(c.text, f[0], f[1], f[2], &pid, f[3], f[4], f[5], &message, c.terminator), c.result)
        << testing::PrintToString(u16string(c.text));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i].str(), c.fields[i]) << i << testing::PrintToString(u16string(c.text));
    EXPECT_EQ(pid, c.pid);
    if (c.message) {
      // ASSERT leaves the test here, since the next line would read through the null pointer.
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(u16string(message), c.message);
    } else {
      EXPECT_EQ(message, nullptr);
    }
  }
  LONG pid = -5;
  // Every text output may be null. The fields are still walked and counted, and the number 31 is
  // read.
  EXPECT_EQ(StrSplitText2Text6(u"a b 31 c d e:f", nullptr, nullptr, nullptr, &pid, nullptr, nullptr, nullptr, nullptr,
                               0),
            6);
  EXPECT_EQ(pid, 31);
  EXPECT_EQ(StrSplitText2Text6(nullptr, nullptr, nullptr, nullptr, &pid, nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(pid, 0);
  EXPECT_EQ(StrSplitText2Text6Ptr(), 0);
}

TEST(TextPartsTest, TextPosCountsDoubleByteColumns) {
  const char* text = "ab\xC7\xD1\xB1\xDB";  // "ab한글" in CP949
  struct Case {
    const char* text;
    // Counted in columns, and a double-byte character takes two of them. It is never cut in half:
    // a width of 5 ends at offset 4, because the second Hangul needs columns 5 and 6.
    int width;
    long end;   // -1: null
    int used;
    // Points at the first byte that did not fit, and is null when the text is used up. If nothing
    // fits, end is null and rest is the start of the text.
    long rest;  // -1: null
  } cases[] = {
      {text, 4, 4, 4, 4}, {text, 5, 4, 4, 4}, {text, 3, 2, 2, 2}, {text, 6, 6, 6, -1},
      {text, 0, -1, 0, 0}, {"\xC7\xD1", 1, -1, 0, 0}, {"", 3, -1, 0, -1},
      {"a\xC7", 3, 2, 3, -1},  // a lead byte before the NUL is one byte of two columns
  };
  for (const Case& c : cases) {
    int used = -1;
    char* rest = reinterpret_cast<char*>(1);
    char* end = StrGetTextPos(c.text, c.width, &used, &rest);
    EXPECT_EQ(end ? end - c.text : -1, c.end) << c.width;
    EXPECT_EQ(used, c.used) << c.width;
    EXPECT_EQ(rest ? rest - c.text : -1, c.rest) << c.width;
  }
  EXPECT_EQ(StrGetTextPos(nullptr, 3, nullptr, nullptr), nullptr);
}

TEST(TextPartsTest, SplitBuffer) {
  struct Case {
    const char* text;
    int width;
    const char* lines[4];
    // The result counts the filled lines, total the bytes placed in them and restLength the bytes
    // left over. 20 bytes at width 4 fill four lines with 16 and leave 4. At width 1 a double-byte
    // character fits no line, so the work stops with 0 lines and 2 bytes left.
    int result, total, restLength;
  } cases[] = {
      {"0123456789", 4, {"0123", "4567", "89", ""}, 3, 10, 0},
      {"0123456789abcdefghij", 4, {"0123", "4567", "89ab", "cdef"}, 4, 16, 4},
      {"\xC7\xD1\xB1\xDB" "ab", 3, {"\xC7\xD1", "\xB1\xDB" "a", "b", ""}, 3, 6, 0},  // 한|글a|b
      {"\xC7\xD1", 1, {"", "", "", ""}, 0, 0, 2},
      {"", 4, {"", "", "", ""}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The lines start zeroed, so an unused line compares as empty whether or not the call touched
    // it. 16 bytes hold the widest line of 4 and its NUL.
    char lines[4][16] = {};
    int total = -1, restLength = -1;
    EXPECT_EQ(StrSplitBuffer(c.text, c.width, lines[0], lines[1], lines[2], lines[3], &total, &restLength), c.result)
        << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(lines[i], c.lines[i]) << i;
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(restLength, c.restLength);
  }
  char line[8] = {};
  int restLength = -1;
  // The first null line ends the work: "abcd" is placed and the 2 bytes "ef" are reported as left
  // over.
  EXPECT_EQ(StrSplitBuffer("abcdef", 4, line, nullptr, nullptr, nullptr, nullptr, &restLength), 1);
  EXPECT_EQ(restLength, 2);
  EXPECT_EQ(StrSplitBuffer(nullptr, 4, line, line, line, line, nullptr, &restLength), 0);
  EXPECT_EQ(restLength, 0);
}

}  // namespace
