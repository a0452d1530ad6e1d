/*
 * Runs the splitters that turn a delimited text into numbers, text fields, a count, a formatted
 * list or table rows. Most tests walk a table of cases, call the splitter for each row and compare
 * its result and outputs with the expected ones. Outputs mostly start as -1, '?' or "junk", so a
 * zero or an empty text proves that the call wrote it. The long inputs behind the tables pin the
 * lengths at which fields are cut, and the null inputs pin what is cleared. The file path test
 * works on real files in a temporary folder.
 */
#include "str_items.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"

namespace {

using std::u16string;

// Failure messages are byte streams, so a UTF-16 text is converted before it is streamed into one.
std::string Show(const u16string& s) { return platform::WideToUtf8(s); }

TEST(TextItemsTest, NumTextPair) {
  struct Case {
    const TCHAR* text;
    // The number is limited to the 32-bit range: 99999999999 comes out as 2147483647. An empty or
    // missing number is 0.
    LONG number;
    const TCHAR* out;
    // The result is 2 as soon as the separator is there, even with an empty side, and 1 without
    // it. In that case the whole text goes to out and the number is 0.
    int result;
  } cases[] = {
      {u"12=Apples", 12, u"Apples", 2},
      {u"Apples", 0, u"Apples", 1},
      {u"=Apples", 0, u"Apples", 2},
      {u" -7=사과 = 배 ", -7, u"사과 = 배 ", 2},  // the text behind is taken unchanged
      {u"x=", 0, u"", 2},
      {u"99999999999=big", 2147483647, u"big", 2},
  };
  for (const Case& c : cases) {
    LONG number = -1;
    TCHAR out[64] = u"junk";
    EXPECT_EQ(StrSplitNumTextPair(c.text, &number, out, u'='), c.result) << Show(c.text);
    EXPECT_EQ(number, c.number) << Show(c.text);
    EXPECT_EQ(u16string(out), c.out) << Show(c.text);
  }
  // Only 63 characters before the separator are read.
  u16string longNumber = u16string(60, u'0') + u"12345=x";
  LONG number = 0;
  TCHAR out[8];
  // The 60 zeros and the digits 123 fill the 63 characters, so 45 is lost from the number. The
  // separator is still found behind the cut, which keeps the result at 2.
  EXPECT_EQ(StrSplitNumTextPair(longNumber.c_str(), &number, out, u'='), 2);
  EXPECT_EQ(number, 123);
  // A null text counts as a text without a separator: the result is 1, not 0, and both outputs are
  // cleared.
  EXPECT_EQ(StrSplitNumTextPair(nullptr, &number, out, u'='), 1);
  EXPECT_EQ(u16string(out), u"");
  EXPECT_EQ(number, 0);
}

TEST(TextItemsTest, Text2Float) {
  struct Case {
    const TCHAR* text;
    TCHAR sep;
    double first, second;
    // Without a separator the result is 0 although the first number is read, as "1.5" shows. With
    // one it is 1 when nothing stands in front of it and 2 otherwise. The text in front need not
    // be a number: "abc/1" gives 2 with a first value of 0.
    int result;
  } cases[] = {
      {u"1.5/2.25", u'/', 1.5, 2.25, 2}, {u"1.5", u'/', 1.5, 0, 0},     {u"/2.5", u'/', 0, 0, 1},
      {u" -3.5e1;x", u';', -35, 0, 2},   {u"abc/1", u'/', 0, 1, 2},     {u"", u'/', 0, 0, 0},
  };
  for (const Case& c : cases) {
    double a = -1, b = -1;
    EXPECT_EQ(StrSplitText2Float(c.text, &a, &b, c.sep), c.result) << Show(c.text);
    EXPECT_DOUBLE_EQ(a, c.first) << Show(c.text);
    EXPECT_DOUBLE_EQ(b, c.second) << Show(c.text);
  }
  // The first number is read from its first 49 characters.
  u16string longFirst = u"1" + u16string(49, u'0') + u"/2";
  double a = 0, b = 0;
  // The 49 characters are the 1 and 48 of the 49 zeros, hence 1e48 and not 1e49.
  EXPECT_EQ(StrSplitText2Float(longFirst.c_str(), &a, &b, u'/'), 2);
  EXPECT_DOUBLE_EQ(a, 1e48);
  EXPECT_DOUBLE_EQ(b, 2);
  EXPECT_EQ(StrSplitText2Float(nullptr, &a, &b, u'/'), 0);
  EXPECT_EQ(a, 0);
}

TEST(TextItemsTest, Text2FloatA) {
  struct Case {
    const char* text;
    double values[4];
    // Fields are counted up to four, empty ones included, so "" gives 1 and ";7" gives 2. The
    // fourth value ends at its separator and a fifth field is ignored.
    int result;
  } cases[] = {
      {"1;2;3", {1, 2, 3, 0}, 3},
      {"1.5;-2;3;4;5", {1.5, -2, 3, 4}, 4},
      {";7", {0, 7, 0, 0}, 2},
      {"8", {8, 0, 0, 0}, 1},
      {"", {0, 0, 0, 0}, 1},
      {"\xC7\xD1;2", {0, 2, 0, 0}, 2},  // "한;2" in CP949
  };
  for (const Case& c : cases) {
    double v[4] = {-1, -1, -1, -1};
    EXPECT_EQ(StrSplitText2FloatA(c.text, &v[0], &v[1], &v[2], &v[3], ';'), c.result) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(v[i], c.values[i]) << c.text << " " << i;
  }
  // A field is read from its first 51 bytes.
  std::string longField = "1" + std::string(51, '0') + ";2";
  double v[4];
  // The 51 bytes are the 1 and 50 zeros, hence 1e50. Null is accepted for the outputs that the
  // caller does not want.
  EXPECT_EQ(StrSplitText2FloatA(longField.c_str(), &v[0], &v[1], nullptr, nullptr, ';'), 2);
  EXPECT_DOUBLE_EQ(v[0], 1e50);
  EXPECT_DOUBLE_EQ(v[1], 2);
  EXPECT_EQ(StrSplitText2FloatA(nullptr, &v[0], &v[1], &v[2], &v[3], ';'), 0);
}

TEST(TextItemsTest, Text2LongAndNums) {
  struct Case {
    const TCHAR* text;
    // This matters for a text without a separator: with 2 the lone number goes to the second
    // output and the first becomes 0, with 0 it goes to the first.
    int mode;
    bool four;
    int values[4];
    // A character in front of the first number is skipped and handed out here. It is 0 when the
    // text starts with a digit or a separator.
    TCHAR prefix;
    int result;
    // The call writes into the text and ends it at the second separator: "1,2,3,4" is left as
    // "1,2", though the third value 3 is still read. The result stays 2, as further numbers do not
    // count.
    const TCHAR* textAfter;
  } cases[] = {
      {u"x12,40,7", 0, false, {12, 40, 7, 0}, u'x', 2, u"x12,40"},
      {u"9", 2, false, {0, 9, 0, 0}, 0, 1, u"9"},
      {u"9", 0, false, {9, 0, 0, 0}, 0, 1, u"9"},
      {u",5", 0, false, {0, 0, 0, 0}, 0, 2, u",5"},
      {u"#5,6", 0, false, {5, 6, 0, 0}, u'#', 2, u"#5,6"},
      {u"1,2,3,4", 0, false, {1, 2, 3, 0}, 0, 2, u"1,2"},
      {u"1,2,3,4,5", 0, true, {1, 2, 3, 4}, 0, 2, u"1,2"},
      {u"가1,2,3", 0, true, {1, 2, 3, 0}, u'가', 2, u"가1,2"},
      {u"x,", 0, false, {0, 0, 0, 0}, u'x', 2, u"x,"},
  };
  for (const Case& c : cases) {
    // The case text is a literal, so the call gets a writable copy.
    u16string text = c.text;
    int v[4] = {-1, -1, -1, -1};
    TCHAR prefix = u'?';
    int result = c.four ? StrSplitText2Nums(text.data(), &v[0], &v[1], &prefix, c.mode, u',', &v[2], &v[3])
                        : StrSplitText2Long(text.data(), &v[0], &v[1], &prefix, c.mode, u',', &v[2]);
    EXPECT_EQ(result, c.result) << Show(c.text);
    // The three-number call never receives v[3], which keeps its -1 and must not be compared.
    for (int i = 0; i < (c.four ? 4 : 3); ++i) EXPECT_EQ(v[i], c.values[i]) << Show(c.text) << " " << i;
    EXPECT_EQ(prefix, c.prefix) << Show(c.text);
    EXPECT_EQ(u16string(text.c_str()), c.textAfter) << Show(c.text);
  }
  // The first number is read from its first 127 characters.
  u16string longFirst = u16string(125, u'0') + u"123,4";
  int a = 0, b = 0;
  // The 125 zeros leave room for two more characters, so 123 is read as 12, while the 4 behind the
  // separator is found as usual.
  EXPECT_EQ(StrSplitText2Long(longFirst.data(), &a, &b, nullptr, 0, u',', nullptr), 2);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 4);
  TCHAR prefix = u'?';
  EXPECT_EQ(StrSplitText2Long(nullptr, &a, &b, &prefix, 0, u',', nullptr), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(prefix, 0);
}

TEST(TextItemsTest, Text3LongAndTwins) {
  struct Case {
    const TCHAR* text;
    LONG first, second;
    // This is the character in front of the second number. The 'x' in front of the first one in
    // "x1,#2" is skipped and not reported.
    TCHAR prefix;
    const TCHAR* out;
    // Fields are counted beyond the three that are handed out, so five fields give 5. An empty
    // last field does not count: "1,2," and ",," both give 2.
    int result;
  } cases[] = {
      {u"x1,#2,name,4,5", 1, 2, u'#', u"name", 5},
      {u"1,2,", 1, 2, 0, u"", 2},
      {u"1", 1, 0, 0, u"", 1},
      {u",,", 0, 0, 0, u"", 2},
      {u",7,홍길동", 0, 7, 0, u"홍길동", 3},
      {u"", 0, 0, 0, u"", 0},
  };
  for (const Case& c : cases) {
    LONG a = -1, b = -1;
    TCHAR prefix = u'?';
    TCHAR out[256] = u"junk";
    EXPECT_EQ(StrSplitText3Long(c.text, &a, &b, &prefix, out, 0, u','), c.result) << Show(c.text);
    EXPECT_EQ(a, c.first) << Show(c.text);
    EXPECT_EQ(b, c.second) << Show(c.text);
    EXPECT_EQ(prefix, c.prefix) << Show(c.text);
    EXPECT_EQ(u16string(out), c.out) << Show(c.text);
    int ia = -1, ib = -1;
    EXPECT_EQ(StrSplitText3Int(c.text, &ia, &ib, nullptr, nullptr, 0, u','), c.result);
    EXPECT_EQ(ia, c.first);
    EXPECT_EQ(ib, c.second);
    // The 8-bit twin over the same text in the ANSI code page.
    std::string ansi = platform::WideToAnsi(c.text);
    char prefixA = '?';
    char outA[256] = "junk";
    EXPECT_EQ(StrSplitText3LongA(ansi.c_str(), &a, &b, &prefixA, outA, 0, ','), c.result);
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.second);
    // The prefixes in the table are '#' or 0, so narrowing them to char loses nothing.
    EXPECT_EQ(prefixA, static_cast<char>(c.prefix));
    EXPECT_EQ(platform::AnsiToWide(outA), c.out);
  }
  // The third field is cut at 199 characters.
  u16string longField = u"1,2," + u16string(250, u'n');
  TCHAR out[256];
  EXPECT_EQ(StrSplitText3Long(longField.c_str(), nullptr, nullptr, nullptr, out, 0, u','), 3);
  EXPECT_EQ(u16string(out), u16string(199, u'n'));
  // A trail byte that looks like the separator does not split ("갂" is 81 41).
  char outA[16];
  // The literal is split before the b because b is a hexadecimal digit and would otherwise become
  // part of the \x41 escape. The two real separators stand behind 1 and 2.
  EXPECT_EQ(StrSplitText3LongA("1A2A\x81\x41" "b", nullptr, nullptr, nullptr, outA, 0, 'A'), 3);
  EXPECT_STREQ(outA, "\x81\x41" "b");
}

TEST(TextItemsTest, SplitCount) {
  struct Case {
    const TCHAR* text;
    // The flag decides only about an empty last field: "a,b," has 3 with it and 2 without, and ""
    // has 1 or 0. Other empty fields count either way, so "," still gives 1.
    BOOL countEmptyLast;
    int result;
  } cases[] = {
      {u"a,b,", FALSE, 2}, {u"a,b,", TRUE, 3}, {u"a,b", FALSE, 2}, {u"a,b", TRUE, 2}, {u"", FALSE, 0},
      {u"", TRUE, 1},      {u",", FALSE, 1},   {u"가,나,다", FALSE, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(StrGetTextSplitCount(c.text, u',', c.countEmptyLast), c.result) << Show(c.text);
  EXPECT_EQ(StrGetTextSplitCount(nullptr, u',', TRUE), 0);
}

TEST(TextItemsTest, SplitTextWithFormat) {
  struct Case {
    const TCHAR* list;
    const TCHAR* format;
    // Null and an empty joiner both put one blank between the items. Blank items are dropped
    // before joining and leave no joiner behind.
    const TCHAR* joiner;
    const TCHAR* out;
    int result;
  } cases[] = {
      {u" a ; ; b", u"[%s]", nullptr, u"[a] [b]", 2},
      {u" a ; ; b", u"[%s]", u", ", u"[a], [b]", 2},
      {u"a;b;c", u"'%s'", u"", u"'a' 'b' 'c'", 3},
      {u"이름;나이", u"%s=?", u" AND ", u"이름=? AND 나이=?", 2},
      {u"x", nullptr, nullptr, u"x", 1},
      {u"x", u"%s %s %d", nullptr, u"x %s %d", 1},  // the format gets the item and nothing else
      {u" ; ;", u"%s", nullptr, u"", 0},
  };
  for (const Case& c : cases) {
    TCHAR out[256] = u"junk";
    EXPECT_EQ(StrSplitTextWithFormat(out, c.list, u';', c.format, c.joiner), c.result) << Show(c.list);
    EXPECT_EQ(u16string(out), c.out) << Show(c.list);
  }
  // An item is cut at 499 characters, and so is the item with its joiner.
  u16string longList = u16string(600, u'a') + u";" + u16string(600, u'b');
  std::u16string out(2000, u'#');
  // The first piece is '<' and 498 letters, 499 characters in all, so the closing '>' is cut off.
  // The second one spends 3 characters on the joiner and 1 on '<', which leaves 495 letters.
  EXPECT_EQ(StrSplitTextWithFormat(out.data(), longList.c_str(), u';', u"<%s>", u" | "), 2);
  EXPECT_EQ(u16string(out.c_str()), u"<" + u16string(498, u'a') + u" | <" + u16string(495, u'b'));
  EXPECT_EQ(StrSplitTextWithFormat(nullptr, u"a", u';', u"%s", nullptr), 0);
  TCHAR small[8] = u"junk";
  // A null list still empties the target, so the caller never reads an old text from it.
  EXPECT_EQ(StrSplitTextWithFormat(small, nullptr, u';', u"%s", nullptr), 0);
  EXPECT_EQ(small[0], 0);
}

TEST(TextItemsTest, SplitTextWithFilePathCheck) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("text_items_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  for (const char* name : {"a.txt", "c.txt"}) std::fclose(std::fopen((dir / name).c_str(), "w"));
  // The base ends in a backslash although the files were made through native paths, so the check
  // must accept Windows separators.
  u16string base = platform::Utf8ToWide(dir.string()) + u"\\";
  TCHAR out[256];
  // The path format gets the base and the item, and the output format gets the item alone. Thus
  // "a" is checked as base + "a.txt" but written as "<a>". There is no b.txt or folder.txt, so two
  // items remain.
  EXPECT_EQ(StrSplitTextWithFilePathCheck(out, u"a;b;folder;c", u';', u"%s%s.txt", base.c_str(), u"<%s>", u","), 2);
  EXPECT_EQ(u16string(out), u"<a>,<c>");
  // With a null path format the item is taken as a file name directly behind the base.
  EXPECT_EQ(StrSplitTextWithFilePathCheck(out, u"a.txt;folder", u';', nullptr, base.c_str(), u"%s", nullptr), 1);
  EXPECT_EQ(u16string(out), u"a.txt");  // a folder is not a file
  EXPECT_EQ(StrSplitTextWithFilePathCheck(out, u"a;c", u';', u"%s%s", nullptr, u"%s", nullptr), 0);
  EXPECT_EQ(u16string(out), u"");
  // The checks above are EXPECT, which do not leave the test, so the folder is removed even after
  // a failed one.
  fs::remove_all(dir);
}

TEST(TextItemsTest, ColumnTitlesIntoRows) {
  TCHAR rows[8][20];
  auto reset = [&] {
    // The dash tells an untouched row from an emptied one: "a;;c" empties row 1, while "A;4:"
    // leaves row 4 as it was.
    for (auto& row : rows) tcscpy(row, u"-");
  };
  struct Case {
    const TCHAR* list;
    const TCHAR* rows[8];
    // Items are counted, not written rows: "A;4:" gives 2. In "2/5:B" the number behind the slash
    // picks row 5. In "2/-1:C" that number is negative and the 2 in front is used.
    int result;
  } cases[] = {
      {u"No;3:Name", {u"No", u"-", u"-", u"Name", u"-", u"-", u"-", u"-"}, 2},
      {u"A;2/5:B;2/-1:C;0:D;:E", {u"A", u"-", u"C", u"-", u"D", u"B", u"-", u"-"}, 5},
      {u"x ;y;", {u"x", u"y", u"-", u"-", u"-", u"-", u"-", u"-"}, 2},
      {u"a;;c", {u"a", u"", u"c", u"-", u"-", u"-", u"-", u"-"}, 3},
      {u"1:번호;2:이름 ", {u"-", u"번호", u"이름", u"-", u"-", u"-", u"-", u"-"}, 2},
      {u"A;4:", {u"A", u"-", u"-", u"-", u"-", u"-", u"-", u"-"}, 2},  // an empty title writes nothing
  };
  for (const Case& c : cases) {
    reset();
    EXPECT_EQ(StrSplitColumnTitleListToDoubleStringArray(rows, c.list, u';'), c.result) << Show(c.list);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(u16string(rows[i]), c.rows[i]) << Show(c.list) << " row " << i;
  }
  // Titles are cut to the 19 characters of a row.
  reset();
  u16string longTitles = u16string(40, u't') + u";2:" + u16string(40, u'u');
  // A row has 20 characters, 19 and the NUL. Row 1 must still hold its dash, which shows that the
  // long title of row 0 did not run over into it.
  EXPECT_EQ(StrSplitColumnTitleListToDoubleStringArray(rows, longTitles.c_str(), u';'), 2);
  EXPECT_EQ(u16string(rows[0]), u16string(19, u't'));
  EXPECT_EQ(u16string(rows[2]), u16string(19, u'u'));
  EXPECT_EQ(u16string(rows[1]), u"-");
  EXPECT_EQ(StrSplitColumnTitleListToDoubleStringArray(nullptr, u"a", u';'), 0);
  EXPECT_EQ(StrSplitColumnTitleListToDoubleStringArray(rows, nullptr, u';'), 0);
}

}  // namespace
