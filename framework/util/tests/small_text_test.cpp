/*
 * Checks small text helpers at their edges: null and empty input, exact bounds, missing matches
 * and buffers one unit short. Most tests run a table of inputs against expected results, and found
 * pointers are turned by Off into offsets from the start of the text, with -1 in the tables for no
 * match. Narrow and wide twins are mixed, so an A function and its wide partner need to keep the
 * same rules. Duplicates and loaded resources belong to the caller and are released with free.
 */
#include "str_small.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sys/resources.h"
#include "test_helpers.h"

namespace {

using korvath::testing::Off;

// The bound counts units and a NUL does not end the search. u'b' sits at index 2, so bound 3 finds
// it, while bound 2 covers just indexes 0 and 1.
TEST(SmallTextTest, BoundedCharacterSearchPassesNul) {
  const TCHAR w[] = {u'a', 0, u'b', 0};
  EXPECT_EQ(Off(w, StrNChrW(w, u'b', 3)), 2);
  EXPECT_EQ(StrNChrW(w, u'b', 2), nullptr);
  EXPECT_EQ(StrNChrW(w, u'a', 0), nullptr);
  EXPECT_EQ(StrNChrW(nullptr, u'a', 3), nullptr);
  // No terminator follows 'z', so the count of 4 is the sole limit on this search.
  const char a[] = {'x', 0, 'y', 'z'};
  EXPECT_EQ(Off(a, StrNChrA(a, 'z', 4)), 3);
}

TEST(SmallTextTest, BackwardCharacterSearch) {
  // The slashes are at 1 and 3. A null start means searching from the end, which gives 3; starting
  // at t + 2 walks back from 'b' to 1.
  const TCHAR* t = u"a/b/c";
  EXPECT_EQ(Off(t, StrRChr2(t, nullptr, u'/')), 3);
  EXPECT_EQ(Off(t, StrRChr2(t, t + 2, u'/')), 1);
  EXPECT_EQ(Off(t, StrRChr2(t, t + 1, u'/')), 1);  // the start itself counts
  EXPECT_EQ(StrRChr2(t, t, u'/'), nullptr);
  EXPECT_EQ(StrRChr2(u"", nullptr, u'/'), nullptr);
  EXPECT_EQ(StrRChr2(nullptr, nullptr, u'/'), nullptr);
  const TCHAR stop[] = {u'/', 0, u'x', 0};  // a NUL on the way back stops the search
  EXPECT_EQ(StrRChr2(stop, stop + 2, u'/'), nullptr);
}

TEST(SmallTextTest, ReverseFindNthOrFurthest) {
  // The newlines are at 2 and 5, counted from the end: n = 1 gives 5 and n = 2 gives 2. An n of 5
  // exceeds the two matches and falls back to the furthest, 2, and n = 0 acts like 1.
  const char* t = "l1\nl2\nl3";
  const char* end = t + std::strlen(t);
  struct Case {
    int n;
    long offset;
  } cases[] = {{1, 5}, {2, 2}, {5, 2}, {0, 5}};
  for (const auto& c : cases) EXPECT_EQ(Off(t, StrReverseFindA(t, end, '\n', c.n)), c.offset) << c.n;
  EXPECT_EQ(Off(t, StrReverseFindA(t, t + 5, '\n', 1)), 5);  // the position itself counts
  EXPECT_EQ(StrReverseFindA(t, t + 1, '\n', 1), nullptr);
  // Offsets are in UTF-16 units: the newlines stand at 1 and 3, so the second from the end is 1.
  const TCHAR* w = u"가\n나\n";
  EXPECT_EQ(Off(w, StrReverseFind(w, nullptr, u'\n', 2)), 1);
  EXPECT_EQ(StrReverseFind(u"", nullptr, u'\n', 1), nullptr);
}

// Returns the last match and counts matches taken from the front. In "aaa" the match at 0 uses up
// two characters, leaving too few for another, so the offset is 0 rather than 1 and the count is
// 1. An empty pattern matches nothing.
TEST(SmallTextTest, ReverseFindTextCountsWithoutOverlap) {
  struct Case {
    const char* text;
    const char* pattern;
    long offset;
    int count;
  } cases[] = {{"ab-ab-ab", "ab", 6, 3}, {"aaaa", "aa", 2, 2}, {"aaa", "aa", 0, 1}, {"abc", "x", -1, 0},
               {"abc", "", -1, 0},       {"", "a", -1, 0}};
  for (const auto& c : cases) {
    // Starts at -1 so that an expected 0 proves the call wrote the count.
    int count = -1;
    EXPECT_EQ(Off(c.text, StrReverseFindTextA(c.text, c.pattern, &count)), c.offset) << c.text << " " << c.pattern;
    EXPECT_EQ(count, c.count);
  }
  int count = -1;
  const TCHAR* w = u"키=1;키=2";
  EXPECT_EQ(Off(w, StrReverseFindText(w, u"키=", &count)), 4);
  EXPECT_EQ(count, 2);
  // The count still holds 2 here, so the 0 below shows that null text resets it too.
  EXPECT_EQ(StrReverseFindText(nullptr, u"a", &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(SmallTextTest, MemStrFindsBytesAndNeverReadsPastTheBlock) {
  const unsigned char block[] = {0x00, 'A', 'B', 0x00, 'C', 'D', 'E', 'F', 'G'};
  const unsigned char pat[] = {0x00, 'C', 'D'};
  // The pattern starts with a zero byte, so it needs the explicit length 3; a length of 0 would
  // have it measured with strlen.
  EXPECT_EQ(StrMemStr(block, sizeof block, pat, 3), block + 3);
  EXPECT_EQ(StrMemStr(block, sizeof block, "DEFG", 0), block + 5);   // pattern length from strlen
  EXPECT_EQ(StrMemStr(block, 8, "DEFG", 0), nullptr);                 // does not fit in 8 bytes
  EXPECT_EQ(StrMemStr(block, 2, "ABCDE", 5), nullptr);                // longer than the block
  EXPECT_EQ(StrMemStr(block, 0, "A", 1), nullptr);
  EXPECT_EQ(StrMemStr(nullptr, 5, "A", 1), nullptr);
  // The end pointer is exclusive. "EFG" fills indexes 6 to 8, so an end at block + 9 finds it and
  // block + 8 cuts off the 'G'.
  EXPECT_EQ(StrMemStr2(block, block + sizeof block, "EFG", 3), block + 6);
  EXPECT_EQ(StrMemStr2(block, block + 8, "EFG", 3), nullptr);
  // An end lying before the start counts as an empty range.
  EXPECT_EQ(StrMemStr2(block + 4, block, "C", 1), nullptr);
  // Heap block of exactly the searched size: the sanitizer build catches any read behind it.
  auto* heap = static_cast<unsigned char*>(std::malloc(7));
  // Seven bytes are copied without a NUL, putting "AB" flush with the end. "ABC" then matches two
  // bytes and must be rejected before a third is read.
  std::memcpy(heap, "xxxxxAB", 7);
  EXPECT_EQ(StrMemStr(heap, 7, "AB", 2), heap + 5);
  EXPECT_EQ(StrMemStr(heap, 7, "ABC", 3), nullptr);
  std::free(heap);
}

// The sign comes from comparing the tail of the text with the suffix: 'T' is below 't', giving -1,
// and 'u' is above 't', giving 1. A text shorter than the suffix, or a null on either side, gives
// -1, and an empty suffix gives 0.
TEST(SmallTextTest, SuffixComparison) {
  struct Case {
    const TCHAR* text;
    const TCHAR* suffix;
    BOOL ignoreCase;
    int result;
  } cases[] = {
      {u"file.TXT", u".txt", FALSE, -1}, {u"file.TXT", u".txt", TRUE, 0}, {u"a", u".txt", FALSE, -1},
      {u"file.txt", u".txt", FALSE, 0},  {u"file.txu", u".txt", FALSE, 1}, {u"보고서.한글", u".한글", FALSE, 0},
      {u"x", u"", FALSE, 0},             {nullptr, u"a", FALSE, -1},      {u"a", nullptr, TRUE, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrRCmpW(c.text, c.suffix, c.ignoreCase), c.result);
  EXPECT_EQ(StrRCmpA("LOG.Txt", ".tXT", TRUE), 0);
  EXPECT_EQ(StrRCmpA("abc\xb0", "\x80", FALSE), 1);  // units compare unsigned
  EXPECT_EQ(StrRCmpA("abc", "abcd", FALSE), -1);
  EXPECT_EQ(StrRCmpA("\xC7\xD1\xB1\xDB.TXT", ".txt", TRUE), 0);  // CP949 "한글.TXT"
  EXPECT_EQ(StrRCmpA("\xC7\xD1\xB1\xDB", "\xB1\xDB", FALSE), 0);
}

TEST(SmallTextTest, CopyUpToEndCharacter) {
  struct Case {
    const TCHAR* text;
    TCHAR end;
    // With whole, a text lacking the end character is copied entirely; without it the copy is
    // empty. With strip, a CR or LF at the end of the copy is dropped, so "abc\r;x" yields "abc".
    BOOL whole, strip;
    const TCHAR* copy;
    // Position of the end character in the source, unaffected by strip, or -1 when it is missing.
    long endOffset;
  } cases[] = {
      {u"abc\r;x", u';', FALSE, TRUE, u"abc", 4},  {u"abc\r;x", u';', FALSE, FALSE, u"abc\r", 4},
      {u"abc\n;", u';', TRUE, TRUE, u"abc", 4},    {u"abc", u';', TRUE, FALSE, u"abc", -1},
      {u"abc", u';', FALSE, FALSE, u"", -1},       {u";x", u';', FALSE, TRUE, u"", 0},
      {u"한글;", u';', FALSE, FALSE, u"한글", 2},
  };
  for (const auto& c : cases) {
    // The junk shows that rows expecting an empty copy really overwrite the target.
    TCHAR target[16] = u"junk";
    EXPECT_EQ(Off(c.text, StrNCpySafe(target, c.text, c.end, c.whole, c.strip)), c.endOffset);
    EXPECT_EQ(std::u16string(target), c.copy);
  }
  TCHAR target[4] = u"x";
  // A null source still empties the target, so the old "x" does not survive.
  EXPECT_EQ(StrNCpySafe(target, nullptr, u';', TRUE, TRUE), nullptr);
  EXPECT_EQ(target[0], 0);
  EXPECT_EQ(StrNCpySafe(nullptr, u"a;", u';', TRUE, TRUE), nullptr);
}

// A count of 0 or less means the whole text, but a count above the length gives no copy instead of
// a shorter one: "abc" with 5 is null. Empty text gives null whatever count is listed here.
TEST(SmallTextTest, BoundedDuplicates) {
  struct Case {
    const char* text;
    int count;
    const char* copy;  // null: no copy
  } cases[] = {{"abc", 5, nullptr}, {"abc", 2, "ab"}, {"abc", 3, "abc"}, {"abc", 0, "abc"},
               {"abc", -1, "abc"},  {"", 0, nullptr}, {"", 1, nullptr},  {nullptr, 0, nullptr}};
  for (const auto& c : cases) {
    char* copy = StrNDup2A(c.text, c.count);
    if (c.copy) {
      ASSERT_NE(copy, nullptr);
      EXPECT_STREQ(copy, c.copy);
    } else {
      EXPECT_EQ(copy, nullptr);
    }
    // Rows without a copy pass null, which free accepts.
    std::free(copy);
  }
  TCHAR* w = StrNDup2(u"한글입니다", 2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::u16string(w), u"한글");
  std::free(w);
  EXPECT_EQ(StrNDup2(u"abc", 4), nullptr);
}

// Null and empty text both give 0 as last character. The end is the position of the NUL, so an
// empty text is its own end.
TEST(SmallTextTest, EndsOfTexts) {
  EXPECT_EQ(StrGetLastChar(u"ab한"), u'한');
  EXPECT_EQ(StrGetLastChar(u""), 0);
  EXPECT_EQ(StrGetLastChar(nullptr), 0);
  EXPECT_EQ(StrGetLastCharA("path\\"), '\\');
  EXPECT_EQ(StrGetLastCharA(nullptr), 0);
  const char* a = "abc";
  EXPECT_EQ(StrMoveToEndA(a), a + 3);
  const TCHAR* w = u"";
  EXPECT_EQ(StrMoveToEndW(w), w);
  EXPECT_EQ(StrMoveToEndW(nullptr), nullptr);
}

// Lower-case digits are rejected on purpose, which makes the UUID test demand upper case.
bool IsUpperHex(TCHAR c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

// Two braces around 36 characters make 38, and the NUL brings the required size and the result to
// 39. The groups of 8, 4, 4, 4 and 12 digits put the dashes at 9, 14, 19 and 24.
TEST(SmallTextTest, UuidTextInRegistryForm) {
  TCHAR a[40], b[40];
  // Asserted, not expected, because the arrays are read below and hold nothing usable if a call
  // fails.
  ASSERT_EQ(StrUuidCreate(a, 39), 39);
  ASSERT_EQ(StrUuidCreate(b, 40), 39);
  const std::u16string t(a);
  ASSERT_EQ(t.size(), 38u);
  EXPECT_EQ(t.front(), u'{');
  EXPECT_EQ(t.back(), u'}');
  for (size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24)
      EXPECT_EQ(t[i], u'-') << i;
    else
      EXPECT_TRUE(IsUpperHex(t[i])) << i;
  }
  EXPECT_EQ(t[15], u'4');  // version 4
  EXPECT_NE(t, std::u16string(b));

  // Room for the 38 characters but not for the NUL, so the call must refuse.
  TCHAR small[38];
  std::fill(std::begin(small), std::end(small), u'#');
  EXPECT_EQ(StrUuidCreate(small, 38), 0);
  EXPECT_EQ(small[0], u'#');  // nothing written
  EXPECT_EQ(StrUuidCreate(nullptr, 39), 0);
}

const char kHelpText[] = "줄 하나\r\nline two";
// The size leaves out the NUL, so the terminator seen by the test has to be added by the loader.
// The object has namespace scope and registers the resource before the tests run.
platform::ResourceRegistration gHelpText(u"TEXT", MAKEINTRESOURCE(901), kHelpText, sizeof kHelpText - 1);

TEST(SmallTextTest, TextResourceIsCopiedWithNul) {
  char* text = nullptr;
  // The type is registered as "TEXT" and asked for as "text", so the lookup ignores case.
  const int size = StrLoadTextFromAppResource(nullptr, 901, u"text", &text);
  ASSERT_EQ(size, static_cast<int>(sizeof kHelpText - 1));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text, kHelpText);
  EXPECT_STREQ(text, kHelpText);
  std::free(text);

  // A non-null start value shows that a failed load sets the pointer to null.
  text = reinterpret_cast<char*>(1);
  EXPECT_EQ(StrLoadTextFromAppResource(nullptr, 902, u"TEXT", &text), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(StrLoadTextFromAppResource(nullptr, 901, u"HTML", &text), 0);
  EXPECT_EQ(StrLoadTextFromAppResource(nullptr, 901, u"TEXT", nullptr), 0);
}

}  // namespace
