// The menu-list reply reader and the upload reply values, without a server.
#include <gtest/gtest.h>

#include <string>

#include "../menu_exchange_reply.h"

namespace {

using kv_authoring::MenuListReply;
using kv_authoring::ReadMenuListReply;
using kv_authoring::ReadUploadReplyValue;

// "<data>" with `depth` levels of elements inside.
std::string Nested(int depth) {
  // The innermost element lies at depth + 1, counting the root. The cases below accept 40 levels
  // and refuse 100, so the reader's depth limit lies between them.
  std::string s = "<data>";
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s + "</data>";
}

TEST(MenuListReply, StatesOfTheReply) {
  // The version counts only for kTree: the error reply and the wrong root both carry ver 5 and
  // must give 0. A DOCTYPE is refused even when the rest is well formed, and a leading UTF-8 byte
  // order mark is skipped. The largest ver, 4294967295, must fit without turning negative.
  const struct {
    std::string bytes;
    MenuListReply::State state;
    int error;
    uint32_t version;
  } kCases[] = {
      {"", MenuListReply::kNotXml, 0, 0},
      {"not xml at all <", MenuListReply::kNotXml, 0, 0},
      {"<data ver=\"5\"><menus>", MenuListReply::kNotXml, 0, 0},
      {"<!DOCTYPE data [<!ENTITY e \"x\">]><data ver=\"5\"/>", MenuListReply::kNotXml, 0, 0},
      {Nested(100), MenuListReply::kNotXml, 0, 0},
      {"<result ver=\"5\"/>", MenuListReply::kNoData, 0, 0},
      {"<data ver=\"5\"><error num=\"-3\">no</error><menus><menu idx=\"1\"/></menus></data>",
       MenuListReply::kErrorReply, -3, 0},
      {"<data ver=\"5\"/>", MenuListReply::kTree, 0, 5},
      {Nested(40), MenuListReply::kTree, 0, 0},
      {"<data><error num=\"0\"/></data>", MenuListReply::kTree, 0, 0},
      {"\xEF\xBB\xBF<data ver=\"4294967295\"/>", MenuListReply::kTree, 0, 4294967295u},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bytes.substr(0, 60));
    const MenuListReply r = ReadMenuListReply(c.bytes);
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.error_num, c.error);
    EXPECT_EQ(r.version, c.version);
    // The error reply contains a menu with index 1, which must not reach the caller.
    if (c.state != MenuListReply::kTree) {
      EXPECT_TRUE(r.menus.empty());
    }
  }
}

// A list starts at its first item of the kind's name (elements before it are
// passed over) and runs over the following siblings whatever their names; texts keep their line breaks and
// blanks; missing values are 0 or empty; numbers out of range are clamped.
TEST(MenuListReply, ListsTextsAndMissingValues) {
  const MenuListReply r = ReadMenuListReply(
      "<data ver=\"2\">\n"
      "<groups><other idx=\"9\"/><group idx=\"1\"/></groups>\n"
      "<menus>\n"
      "  <menu idx=\"5\" width=\"99999999999\" height=\"-99999999999\" bg-color=\"12abc\">"
      "  lead and trail  <tab-titles>\n  One\r\nTwo  </tab-titles></menu>\n"
      "  <anything idx=\"6\" title=\"a&amp;b\"><![CDATA[<raw>\n x]]></anything>\n"
      "</menus>\n"
      "<submenus><submenu/></submenus></data>");
  ASSERT_EQ(r.state, MenuListReply::kTree);
  // "other" with index 9 comes before the first "group" and is passed over, so one group remains.
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0].group_idx, 1);
  // "anything" follows the first "menu" and therefore counts as a menu.
  ASSERT_EQ(r.menus.size(), 2u);
  EXPECT_EQ(r.menus[0].menu_idx, 5);
  EXPECT_EQ(r.menus[0].width, 2147483647);
  EXPECT_EQ(r.menus[0].height, -2147483647 - 1);
  // Reading stops at the first character that is not a digit, so "12abc" gives 12.
  EXPECT_EQ(r.menus[0].bg_color, 12);
  // The description is the menu's own text; the text of its tab-titles child does not run into it.
  EXPECT_EQ(r.menus[0].menu_desc, "  lead and trail  ");
  EXPECT_EQ(r.menus[0].tab_titles, "\n  One\r\nTwo  ");
  EXPECT_EQ(r.menus[0].menu_code, "");
  EXPECT_EQ(r.menus[0].is_valid, 0);
  EXPECT_EQ(r.menus[1].menu_idx, 6);
  EXPECT_EQ(r.menus[1].menu_title, "a&b");
  // CDATA is taken literally, so the angle brackets stay text and the line break survives.
  EXPECT_EQ(r.menus[1].menu_desc, "<raw>\n x");
  // An element without any attribute still makes a row, with index 0 and empty texts.
  ASSERT_EQ(r.submenus.size(), 1u);
  EXPECT_EQ(r.submenus[0].sub_menu_idx, 0);
  EXPECT_EQ(r.submenus[0].menu_title, "");
}

// A reply that is not UTF-8 is read in the ANSI code page (CP949).
TEST(MenuListReply, AnsiReplyIsDecoded) {
  // The byte C7 opens a two-byte UTF-8 sequence, but D1 cannot continue it. The reply is thus not
  // valid UTF-8 and the code page is used.
  const MenuListReply r = ReadMenuListReply("<data><groups><group title=\"\xC7\xD1\">\xB1\xDB</group></groups></data>");
  ASSERT_EQ(r.state, MenuListReply::kTree);
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0].group_title, "\xED\x95\x9C");  // U+D55C
  EXPECT_EQ(r.groups[0].group_desc, "\xEA\xB8\x80");   // U+AE00
}

TEST(UploadReplyValue, KeysValuesAndLimits) {
  // With 99 blanks the digit 5 is the 100th character of the value. It is cut off, and the blanks
  // alone read as 0.
  const std::string ninetyNineBlanks(99, ' ');
  // Only quoted values count, so a bare 0 is not found, nor is an empty value. The first of two
  // equal keys wins, a missing closing quote is accepted and large numbers are clamped. The last
  // case passes its length of 12 because the literal contains a zero byte.
  const struct {
    std::string reply;
    const char* key;
    bool found;
    int value;
  } kCases[] = {
      {"{\"err\":\"0\",\"success-cnt\":\"7\",\"failed-cnt\":\"2\"}", "success-cnt", true, 7},
      {"{\"err\":\"0\",\"success-cnt\":\"7\",\"failed-cnt\":\"2\"}", "failed-cnt", true, 2},
      {"{\"err\":\"1403\",\"err\":\"0\"}", "err", true, 1403},
      {"{\"err\":\"-5\"}", "err", true, -5},
      {"{\"err\":0}", "err", false, 99},
      {"{\"err\":\"\"}", "err", false, 99},
      {"{\"error\":\"3\"}", "err", false, 99},
      {"", "err", false, 99},
      {"{\"err\":\"12", "err", true, 12},
      {"{\"err\":\"" + ninetyNineBlanks + "5\"}", "err", true, 0},  // the 100th character is not read
      {"{\"err\":\"99999999999\"}", "err", true, 2147483647},
      {std::string("{\"err\":\"4\0\"}", 12), "err", true, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reply.substr(0, 40));
    // 99 shows that a key that is not found leaves the caller's value alone.
    int value = 99;
    EXPECT_EQ(ReadUploadReplyValue(c.reply, c.key, &value), c.found);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
