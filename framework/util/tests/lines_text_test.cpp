/*
 * Checks the functions that count, find, copy and replace single lines of a text, mostly by
 * running tables of input and expected output through the UTF-16 and 8-bit forms. Line numbers
 * start at 1, and a line ends at a newline or at an end character the caller names. Many outputs
 * hold junk before the call, so a result that was not written shows up as a mismatch. The tests
 * share no state, and where a function allocates its result the test frees it.
 */
#include "str_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The count is the number of newlines, so text behind the last one adds nothing: "a" gives 0, and
// two lines with one newline between them give 1. Null gives 0.
TEST(LinesTextTest, LineCount) {
  struct Case {
    const char* text;
    int count;
  } cases[] = {{"a\nb\n", 2}, {"a", 0}, {"", 0}, {"\r\n\r\n", 2}, {"\xC7\xD1\n\xB1\xDB", 1}};
  for (const auto& c : cases) EXPECT_EQ(StrGetLineCountA(c.text), c.count) << c.text;
  EXPECT_EQ(StrGetLineCount(u"a\nb\n"), 2);
  EXPECT_EQ(StrGetLineCount(u"한\n글\n\n"), 3);
  EXPECT_EQ(StrGetLineCount(nullptr), 0);
  EXPECT_EQ(StrGetLineCountA(nullptr), 0);
}

TEST(LinesTextTest, LineEndPos) {
  struct Case {
    const TCHAR* text;
    int n;
    BOOL behind;
    TCHAR end;
    long result;  // -1: null
    long start;   // -1: null
    int reached;
  } cases[] = {
      {u"ab\ncd", 2, TRUE, u'\n', 5, 3, 2},    // unterminated last line: its NUL
      {u"ab\ncd", 3, TRUE, u'\n', -1, 5, 1},   // fewer lines: start at the end
      {u"ab\ncd", 1, FALSE, u'\n', 2, 0, 1},
      {u"ab\ncd", 1, TRUE, u'\n', 3, 0, 1},
      {u"ab\ncd", 2, FALSE, u'\n', 5, 3, 2},
      {u"a\n", 2, TRUE, u'\n', -1, 2, 1},      // an empty rest is no line
      {u"", 1, TRUE, u'\n', -1, 0, 0},
      {u"a;b;c", 3, TRUE, u';', 5, 4, 3},      // another end character
      {u"한;글;", 2, FALSE, u';', 3, 2, 2},
      {u"ab\ncd", 0, TRUE, u'\n', -1, -1, 0},
      {u"ab\ncd", -3, TRUE, u'\n', -1, -1, 0},
  };
  for (const auto& c : cases) {
    // Values no row expects, so each output has to be written even when the line is not found.
    int reached = -9, offset = -9;
    TCHAR* start = reinterpret_cast<TCHAR*>(1);
    TCHAR* r = StrGetLineEndPos(c.text, c.n, &reached, &start, c.behind, &offset, c.end);
    EXPECT_EQ(r ? r - c.text : -1, c.result) << c.n;
    EXPECT_EQ(start ? start - c.text : -1, c.start) << c.n;
    EXPECT_EQ(reached, c.reached) << c.n;
    // The offset repeats the start as an index, but has no -1: a null start goes with offset 0.
    EXPECT_EQ(offset, c.start < 0 ? 0 : c.start) << c.n;
  }
  EXPECT_EQ(StrGetLineEndPos(nullptr, 1, nullptr, nullptr, TRUE, nullptr, u'\n'), nullptr);
  const char* a = "x\r\ny";
  char* s = nullptr;
  int reached = 0, offset = 0;
  // The carriage return stays part of the line; only the newline at index 2 ends it.
  EXPECT_EQ(StrGetLineEndPosA(a, 1, &reached, &s, FALSE, &offset, '\n'), a + 2);
  EXPECT_EQ(s, a);
  EXPECT_EQ(StrGetLineEndPosA(a, 2, &reached, &s, TRUE, &offset, '\n'), a + 4);
  EXPECT_EQ(offset, 3);
  EXPECT_EQ(reached, 2);
}

// A copied line keeps its end character. Splitting moves the part before the split character to
// the key and skips the blanks behind it, so "k2 ; v2\n" gives key "k2 " with its blank and line
// "v2\n".
TEST(LinesTextTest, TextByLineNum) {
  struct Case {
    const TCHAR* text;
    int n;
    BOOL split;
    TCHAR splitChar;
    const TCHAR* line;
    const TCHAR* key;
  } cases[] = {
      {u"k1;v1\nk2 ; v2\n", 2, TRUE, u';', u"v2\n", u"k2 "},
      {u"k1;v1\nk2 ; v2\n", 1, TRUE, u';', u"v1\n", u"k1"},
      {u"k1;v1\nk2 ; v2\n", 2, FALSE, u';', u"k2 ; v2\n", u""},
      {u"a\nb\nc", 2, FALSE, 0, u"b\n", u""},
      {u"a\nb\nc", 3, FALSE, 0, u"c", u""},
      {u"a\nb\nc", 4, FALSE, 0, u"", u""},
      {u"a\nno split\n", 2, TRUE, u';', u"no split\n", u""},  // no split character: the whole line
      {u"k;  \n", 1, TRUE, u';', u"", u"k"},                 // only blanks behind it
      {u"이름=홍길동\n", 1, TRUE, u'=', u"홍길동\n", u"이름"},
      {u"a\n\nb", 2, FALSE, 0, u"\n", u""},
      {u"", 1, FALSE, 0, u"", u""},
  };
  for (const auto& c : cases) {
    // Lines that do not exist must come back as empty strings, which the junk text makes visible.
    TCHAR line[64] = u"junk", key[64] = u"junk";
    StrGetTextByLineNum(c.text, line, c.n, c.split, key, c.splitChar, u'\n');
    EXPECT_EQ(std::u16string(line), c.line) << c.n;
    EXPECT_EQ(std::u16string(key), c.key) << c.n;
  }
  TCHAR line[16] = u"junk";
  StrGetTextByLineNum(u"a|b|c", line, 2, FALSE, nullptr, 0, u'|');
  EXPECT_EQ(std::u16string(line), u"b|");
  StrGetTextByLineNum(u"k;v\n", line, 1, TRUE, nullptr, u';', u'\n');  // the key out may be null
  EXPECT_EQ(std::u16string(line), u"v\n");
  TCHAR key[8] = u"junk";
  // Without a line buffer nothing is split, but the key is still emptied.
  StrGetTextByLineNum(u"k;v\n", nullptr, 1, TRUE, key, u';', u'\n');
  EXPECT_EQ(key[0], 0);
  StrGetTextByLineNum(nullptr, line, 1, FALSE, nullptr, 0, u'\n');
  EXPECT_EQ(line[0], 0);
}

TEST(LinesTextTest, TextByLineNumA) {
  // CP949: "이름=값"
  const char* text = "a=1\n\xC0\xCC\xB8\xA7= \xB0\xAA\r\n";
  char line[32] = "junk", key[32] = "junk";
  StrGetTextByLineNumA(text, line, 2, TRUE, key, '=', '\n');
  EXPECT_STREQ(key, "\xC0\xCC\xB8\xA7");
  EXPECT_STREQ(line, "\xB0\xAA\r\n");
  // Without a key out the 8-bit form does not split.
  StrGetTextByLineNumA(text, line, 2, TRUE, nullptr, '=', '\n');
  EXPECT_STREQ(line, "\xC0\xCC\xB8\xA7= \xB0\xAA\r\n");
  StrGetTextByLineNumA(text, line, 3, TRUE, key, '=', '\n');
  EXPECT_STREQ(line, "");
  EXPECT_STREQ(key, "");
}

// This form allocates both strings and the caller frees them. An empty result is a null pointer,
// not an empty string.
TEST(LinesTextTest, TextByLineNum2A) {
  struct Case {
    const char* text;
    int n;
    BOOL split;
    bool withKey;
    const char* line;  // null: null pointer
    const char* key;
  } cases[] = {
      {"k1;v1\nk2 ; v2\n", 2, TRUE, true, "v2\n", "k2 "},
      {"k1;v1\nk2 ; v2\n", 2, FALSE, true, "k2 ; v2\n", nullptr},
      {"k1;v1\nk2 ; v2\n", 2, TRUE, false, "k2 ; v2\n", nullptr},
      {"k; \r\n", 1, TRUE, true, nullptr, "k"},
      {"x\ny", 2, TRUE, true, "y", nullptr},
      {"x\ny", 3, TRUE, true, nullptr, nullptr},
      {"", 1, FALSE, true, nullptr, nullptr},
      {nullptr, 1, FALSE, true, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // No valid address, so a line pointer left unset cannot pass for the null some rows expect.
    char* line = reinterpret_cast<char*>(1);
    char* key = reinterpret_cast<char*>(1);
    StrGetTextByLineNum2A(c.text, &line, c.n, c.split, c.withKey ? &key : nullptr, ';');
    if (c.line)
      EXPECT_STREQ(line, c.line);
    else
      EXPECT_EQ(line, nullptr);
    if (c.withKey) {
      if (c.key)
        EXPECT_STREQ(key, c.key);
      else
        EXPECT_EQ(key, nullptr);
      // Guards free() against the marker, which is still there if the function did not set the
      // key.
      if (key != reinterpret_cast<char*>(1)) std::free(key);
    }
    std::free(line);
  }
}

TEST(LinesTextTest, ReplaceTextByLineNum) {
  struct Case {
    const TCHAR* text;
    int n;
    const TCHAR* newLine;
    const TCHAR* result;
  } cases[] = {
      {u"a\nb\nc", 2, u"X", u"a\nX\nc"},
      {u"a\n", 5, u"X", u"a\n\n\n\nX\n\n"},
      {u"a\nb\nc", 2, u"", u"a\n\nc"},
      {u"a\nb\nc", 2, nullptr, u"a\n\nc"},
      {u"a\nb\nc", 3, u"X", u"a\nb\nX\n"},    // the unterminated last line
      {u"a\nb\nc", 1, u"가나", u"가나\nb\nc"},
      {u"a", 3, u"X", u"a\n\nX\n\n"},         // the new line is line 3
      {u"a\n", 2, u"X", u"a\nX\n\n"},
      {u"", 1, u"X", u"X\n\n"},
      {u"a\r\nb\r\n", 1, u"Z\r", u"Z\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    TCHAR* made = nullptr;
    int len = -1;
    std::u16string before(c.text);
    StrReplaceTextByLineNum(const_cast<TCHAR*>(before.c_str()), c.n, c.newLine, &made, &len);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::u16string(made), c.result) << c.n;
    // The reported length is one less than the number of characters: "a\nX\nc" has 5 and reports
    // 4.
    EXPECT_EQ(len, static_cast<int>(std::u16string(c.result).size()) - 1);
    EXPECT_EQ(before, c.text);  // the caller's text stays
    std::free(made);

    TCHAR buf[64] = {};
    std::memcpy(buf, c.text, (before.size() + 1) * sizeof(TCHAR));
    StrReplaceTextByLineNum(buf, c.n, c.newLine, nullptr, &len);
    EXPECT_EQ(std::u16string(buf), c.result) << c.n;
  }
  TCHAR* made = reinterpret_cast<TCHAR*>(1);
  int len = 5;
  TCHAR buf[8] = u"a\nb";
  StrReplaceTextByLineNum(buf, 0, u"X", &made, &len);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(std::u16string(buf), u"a\nb");
  StrReplaceTextByLineNum(nullptr, 1, u"X", &made, &len);
  EXPECT_EQ(made, nullptr);
}

// The 8-bit form has no out pointer and works only in the caller's buffer.
TEST(LinesTextTest, ReplaceTextByLineNumA) {
  struct Case {
    const char* text;
    int n;
    const char* newLine;
    const char* result;
  } cases[] = {
      {"a\nb\nc", 2, "X", "a\nX\nc"},
      {"a\n", 5, "X", "a\n\n\n\nX\n\n"},
      {"a\nb\nc", 2, "", "a\n\nc"},
      {"\xC7\xD1\n\xB1\xDB\n", 2, "\xB0\xAA", "\xC7\xD1\n\xB0\xAA\n"},
  };
  for (const auto& c : cases) {
    char buf[64] = {};
    std::strcpy(buf, c.text);
    StrReplaceTextByLineNumA(buf, c.n, c.newLine);
    EXPECT_STREQ(buf, c.result);
  }
  char buf[8] = "a";
  StrReplaceTextByLineNumA(buf, -1, "X");
  EXPECT_STREQ(buf, "a");
  StrReplaceTextByLineNumA(nullptr, 1, "X");
}

}  // namespace
