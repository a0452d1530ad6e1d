// The window-free readers of strings files and of source-text constants.
#include <gtest/gtest.h>

#include <string>

#include "../coldef_source_codes.h"
#include "coldef_word_records.h"

namespace {

using kv_coldef::ReadSourceConstants;
using kv_coldef::ReadStringsXml;
using kv_coldef::resource_entry_s;
using kv_coldef::source_constants_s;

// Eight items go in and five rows come out. The XML comment, the string without a name and the
// plurals element leave no row, and the rest keep their file order across the string, dimen and
// color kinds.
TEST(StringsXmlReader, ElementsInOrderWithNamesCut) {
  const std::u16string longName(120, u'n');
  const std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
      u"  <string name=\"app_name\">Korvath &amp; Co</string>\n"
      u"  <!-- a comment -->\n"
      u"  <dimen name=\"margin\">16dp</dimen>\n"
      u"  <color name=\"accent\">#FF4081</color>\n"
      u"  <string>no name</string>\n"
      u"  <plurals name=\"ignored\"><item quantity=\"one\">x</item></plurals>\n"
      u"  <string name=\"empty\"/>\n"
      u"  <string name=\"" +
      longName + u"\">한글</string>\n</resources>";
  std::vector<resource_entry_s> out;
  ASSERT_TRUE(ReadStringsXml(text, &out));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].kind, kv_coldef::kResourceString);
  EXPECT_EQ(out[0].name, u"app_name");
  // Entities are decoded on reading, so the escaped ampersand comes back as one character.
  EXPECT_EQ(out[0].text, u"Korvath & Co");
  EXPECT_EQ(out[1].kind, kv_coldef::kResourceDimen);
  EXPECT_EQ(out[1].text, u"16dp");
  EXPECT_EQ(out[2].kind, kv_coldef::kResourceColor);
  EXPECT_EQ(out[2].name, u"accent");
  EXPECT_EQ(out[3].name, u"empty");
  // A self-closed element still gives a row, with empty text: a missing name drops a string,
  // missing text does not.
  EXPECT_EQ(out[3].text, u"");
  // The 120-character name comes back as its first 99 characters, while the text of the same
  // element is kept whole.
  EXPECT_EQ(out[4].name, longName.substr(0, 99));
  EXPECT_EQ(out[4].text, u"한글");
}

// A refused input must also leave the list empty. The unterminated case shows why both are
// checked: it holds one complete string element before the text runs out, and that row must not
// come back beside the false result.
TEST(StringsXmlReader, NotAStringsFile) {
  const std::u16string nested = std::u16string(100, u'<') + u"";
  std::u16string deep = u"<resources>";
  for (int i = 0; i < 200; ++i) deep += u"<a>";
  const std::u16string cases[] = {u"",
                                  u"plain text, no markup",
                                  u"<resources><string name=\"a\">x</string>",  // unterminated
                                  u"<other><string name=\"a\">x</string></other>",
                                  u"<!DOCTYPE r [<!ENTITY e \"x\">]><resources/>",
                                  deep,
                                  nested};
  for (const std::u16string& c : cases) {
    std::vector<resource_entry_s> out;
    EXPECT_FALSE(ReadStringsXml(c, &out)) << std::string(c.begin(), c.end());
    EXPECT_TRUE(out.empty());
  }
  // A resources root with nothing in it is a valid file with no rows, whereas the empty text above
  // is refused. An empty list therefore does not tell the two apart; the return value does.
  std::vector<resource_entry_s> out;
  EXPECT_TRUE(ReadStringsXml(u"<resources></resources>", &out));
  EXPECT_TRUE(out.empty());
}

struct Expected {
  const char16_t* name;
  double value;
  int type;
  int hex;
  int group;
};

// Compares rows by position, so the order of the constants is part of what is expected. The name
// is printed with the later checks because they fail on the same source line whichever row is
// wrong.
void ExpectConstants(const char16_t* text, std::initializer_list<Expected> expected) {
  source_constants_s out;
  ReadSourceConstants(text, &out);
  // The sizes must agree before the loop, which indexes the read rows by the position of the
  // expected ones. ASSERT_EQ returns from the function it stands in, which is why this helper
  // returns void.
  ASSERT_EQ(out.items.size(), expected.size()) << std::string(text, text + std::char_traits<char16_t>::length(text));
  size_t i = 0;
  for (const Expected& e : expected) {
    const auto& c = out.items[i++];
    EXPECT_EQ(c.name, e.name);
    EXPECT_DOUBLE_EQ(c.value, e.value) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(c.type, e.type) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(c.hex, e.hex) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(c.group, e.group) << std::string(c.name.begin(), c.name.end());
  }
}

// A comment line before the first row becomes the title of the group, while a comment behind a
// value belongs to that row.
TEST(SourceConstantsReader, EnumWithTitleCommentsAndHex) {
  const char16_t* text =
      u"enum ErrorCode {\n"
      u"  // Reader errors\n"
      u"  ERR_ONE = 1,   // the first\n"
      u"  ERR_TWO = 2,\n"
      u"  ERR_BIG = 0x10 // sixteen\n"
      u"};\n";
  ExpectConstants(text, {{u"ERR_ONE", 1, CODE_TYPE_INT, 0, 1},
                         {u"ERR_TWO", 2, CODE_TYPE_INT, 0, 1},
                         {u"ERR_BIG", 16, CODE_TYPE_INT, 1, 1}});
  source_constants_s out;
  ReadSourceConstants(text, &out);
  EXPECT_EQ(out.groupTitles.size(), 1u);
  // Titles are looked up by group number, which starts at 1, not by position.
  EXPECT_EQ(out.groupTitles[1], u"Reader errors");
  EXPECT_EQ(out.items[0].comment, u"the first");
  EXPECT_EQ(out.items[1].comment, u"");
  EXPECT_EQ(out.items[2].comment, u"sixteen");
  // The number is converted to 16, but its source spelling is kept beside it.
  EXPECT_EQ(out.items[2].valueText, u"0x10");
  // lastGroup ends at 2 although all three rows are in group 1, so it must not be taken for the
  // number of the last group that has rows.
  EXPECT_EQ(out.lastGroup, 2);
}

TEST(SourceConstantsReader, TwoEnumsGiveTwoGroups) {
  // Rows may share a line or have one each, and the comma after the last row adds none. B2 does
  // not fit a signed 32-bit int, so it wraps: 4294967295 - 4294967296 = -1.
  ExpectConstants(u"enum A { A1 = 1, A2 = 2 };\n\nenum B {\n  B1 = 5,\n  B2 = 0xFFFFFFFF,\n};\n",
                  {{u"A1", 1, CODE_TYPE_INT, 0, 1},
                   {u"A2", 2, CODE_TYPE_INT, 0, 1},
                   {u"B1", 5, CODE_TYPE_INT, 0, 2},
                   {u"B2", -1, CODE_TYPE_INT, 1, 2}});
}

TEST(SourceConstantsReader, TitleSeparatedByAnEmptyLineDoesNotNameTheGroup) {
  source_constants_s out;
  ReadSourceConstants(u"// Not a caption\n\nX = 1,\n", &out);
  ASSERT_EQ(out.items.size(), 1u);
  EXPECT_TRUE(out.groupTitles.empty());
  out = {};
  // Of two comment lines in a row, the one nearest the constant wins. The comment before Y neither
  // renames the group nor opens a second one.
  ReadSourceConstants(u"// Caption\n// Closer caption\nX = 1,\n// Later title\nY = 2,\n", &out);
  ASSERT_EQ(out.items.size(), 2u);
  EXPECT_EQ(out.groupTitles.size(), 1u);
  EXPECT_EQ(out.groupTitles[1], u"Closer caption");  // the group was named by the first row
}

// Each declaration here gets a group of its own, 1 to 14, where the enum rows above share one.
// Characters turn into their codes ('A' is 65, the escaped newline 10), a String has the value 0,
// and the unsigned types keep 0xFFFFFFFF and 4000000000 positive. In WIDE the cast in the value
// outranks the declared int.
TEST(SourceConstantsReader, DeclaredTypesKeepTheirValues) {
  ExpectConstants(
      u"public class Codes {\n"
      u"  public static final short SHORT_VALUE = 5;\n"
      u"  public static final long LONG_VALUE = 5000000000L;\n"
      u"  public static final char CHAR_VALUE = 'A';\n"
      u"  public static final char NEWLINE = '\\n';\n"
      u"  public static final byte BYTE_VALUE = -3;\n"
      u"  public static final int INT_VALUE = 7;\n"
      u"  public static final float RATE = 1.5f;\n"
      u"  public static final double PI = 3.25;\n"
      u"  public static final String NAME = \"a, b; // c\";\n"
      u"  internal const short INTERNAL_SHORT = 9;\n"
      u"  static const uint UINT_VALUE = 0xFFFFFFFF;\n"
      u"  static const unsigned int UNSIGNED_VALUE = 4000000000;\n"
      u"  const uint8_t SMALL = 200;\n"
      u"  const int WIDE = (long)42;\n"
      u"}\n",
      {{u"SHORT_VALUE", 5, CODE_TYPE_SHORT, 0, 1},
       {u"LONG_VALUE", 5000000000.0, CODE_TYPE_LONG, 0, 2},
       {u"CHAR_VALUE", 65, CODE_TYPE_CHAR, 0, 3},
       {u"NEWLINE", 10, CODE_TYPE_CHAR, 0, 4},
       {u"BYTE_VALUE", -3, CODE_TYPE_BYTE, 0, 5},
       {u"INT_VALUE", 7, CODE_TYPE_INT, 0, 6},
       {u"RATE", 1.5, CODE_TYPE_FLOAT, 0, 7},
       {u"PI", 3.25, CODE_TYPE_DOUBLE, 0, 8},
       {u"NAME", 0, CODE_TYPE_STRING, 0, 9},
       {u"INTERNAL_SHORT", 9, CODE_TYPE_SHORT, 0, 10},
       {u"UINT_VALUE", 4294967295.0, CODE_TYPE_UINT, 1, 11},
       {u"UNSIGNED_VALUE", 4000000000.0, CODE_TYPE_UINT, 0, 12},
       {u"SMALL", 200, CODE_TYPE_UINT, 0, 13},
       {u"WIDE", 42, CODE_TYPE_LONG, 0, 14}});
  source_constants_s out;
  // Inside quotes a comma, a semicolon and two slashes are plain text, so the value ends at the
  // closing quote and just the part after the real comment mark is the comment. The quotes stay in
  // valueText.
  ReadSourceConstants(u"public static final String NAME = \"a, b; // c\"; // note\n", &out);
  ASSERT_EQ(out.items.size(), 1u);
  EXPECT_EQ(out.items[0].valueText, u"\"a, b; // c\"");
  EXPECT_EQ(out.items[0].comment, u"note");
}

// The row between the preprocessor lines is read, and so is TAIL, which follows a block comment on
// its line; the assignment inside that comment is not. 0x80000000 wraps to 2147483648 - 4294967296
// = -2147483648.
TEST(SourceConstantsReader, SkippedLinesAndBlankSeparatedLists) {
  ExpectConstants(
      u"#if defined(X)\n#define LIMIT = 5\n#else\n  MODE = 0x80000000,\n#endif\n/* BLOCK = 9, */ TAIL = 3,\n",
      {{u"MODE", -2147483648.0, CODE_TYPE_INT, 1, 1}, {u"TAIL", 3, CODE_TYPE_INT, 0, 1}});
  // Without any '=' a blank separates name and value; the defines stay skipped.
  ExpectConstants(u"#define MAX_ROWS 100\nMAX_COLS 20\nMAX_SIZE 0x20\n",
                  {{u"MAX_COLS", 20, CODE_TYPE_INT, 0, 1}, {u"MAX_SIZE", 32, CODE_TYPE_INT, 1, 1}});
  // Reading starts after the standalone word "class" ("classic" is no such word).
  ExpectConstants(u"HEADER = 9,\nint classic = 4;\npublic class Codes {\n  public static final int A = 1;\n}\n",
                  {{u"A", 1, CODE_TYPE_INT, 0, 1}});
  // With no word "class" in the text the same line does give a row, so it was its place before the
  // class that dropped it above.
  ExpectConstants(u"int classic = 4;\n", {{u"classic", 4, CODE_TYPE_INT, 0, 1}});
  ExpectConstants(u"", {});
  // Words parted by blanks are not enough for a row when no number follows.
  ExpectConstants(u"no constants in this text\n", {});
}

// The type numbers are written out, so a renumbered type shows up here, while the tests that use
// the CODE_TYPE names would still pass. Words are matched whole: "internal" and "pointer" contain
// "int" and still give 0. An opening parenthesis before the word does not hide it.
TEST(SourceConstantsReader, TypeWords) {
  const struct {
    const char16_t* declaration;
    int type;
  } cases[] = {{u"int", 7},          {u"const uint", 8}, {u"uint32_t", 8},      {u"int32_t", 7},
               {u"unsigned int", 8}, {u"byte", 3},       {u"short", 5},         {u"char", 2},
               {u"long long", 11},   {u"float", 14},     {u"double", 15},       {u"internal", 0},
               {u"pointer", 0},      {u"", 0},           {u"static String", 0}, {u"(short", 5}};
  for (const auto& c : cases) EXPECT_EQ(kv_coldef::SourceTypeOf(c.declaration), c.type) << c.type;
}

}  // namespace
