#include "ui_pos_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "str_keyword.h"

namespace {

struct Case {
  const TCHAR* keyword;
  const TCHAR* prefix;
  const TCHAR* name;
  int found;
};

TEST(UIPosParserKeywords, ExactKeywordsWithUnderscoresAndGeneratedNames) {
  const Case cases[] = {
      {u"BIT_RATE", nullptr, u"IDZ_OUTPUT_BIT_RATE", 1},
      {u"MP3_BITRATE", u"MAIN", u"IDZ_OUTPUT_BIT_RATE", 1},
      {u"SAVE_AS", nullptr, u"ID_FILE_SAVE_AS", 1},
      {u"OPEN", nullptr, u"ID_FILE_OPEN", 1},
      // Compared exactly: case and the shared table's separators are not normalised.
      {u"open", u"main", u"IDC_MAIN_OPEN", 0},
      {u"SAVE.AS", nullptr, u"IDC_SAVE.AS", 0},
      {u"save-as", u"tb", u"IDC_TB_SAVE-AS", 0},
      // The two left-panel keywords are not in the parser's table.
      {u"SHOW_LEFT", nullptr, u"IDC_SHOW_LEFT", 0},
      {u"SHOW_LEFT_PANEL", u"x", u"IDC_X_SHOW_LEFT_PANEL", 0},
      {u"unknown key", u"", u"IDC_UNKNOWN KEY", 0},
  };
  for (const Case& c : cases) {
    TCHAR name[204] = u"junk";
    TCHAR second[8] = u"junk";
    int found = -1;
    ASSERT_EQ(UIPosParser::GetKeywordEnumByText(c.keyword, c.prefix, name, second, 0, &found), 1);
    EXPECT_EQ(std::u16string(name), std::u16string(c.name)) << std::u16string(c.keyword).size();
    EXPECT_EQ(second[0], 0);
    EXPECT_EQ(found, c.found);
  }
}

TEST(UIPosParserKeywords, AgreesWithTheSharedTableAndRefusesBadArguments) {
  // A keyword both tables hold gives one name.
  for (const TCHAR* key : {u"PRINT_PREVIEW_THIS", u"AUDIO_OUT", u"SAVE_ALL", u"RUN_CMDS", u"WIDE_MODE"}) {
    TCHAR a[204], b[204], s[8];
    int fa = 0, fb = 0;
    ASSERT_EQ(UIPosParser::GetKeywordEnumByText(key, nullptr, a, s, 0, &fa), 1);
    ASSERT_EQ(StrGetKeywordEnumByText(key, nullptr, b, s, 0, &fb), 1);
    EXPECT_EQ(fa, 1);
    EXPECT_EQ(fb, 1);
    EXPECT_EQ(std::u16string(a), std::u16string(b));
  }
  // A keyword of 150 characters is used up to 99.
  std::u16string longKey(150, u'k');
  TCHAR name[204], second[8];
  ASSERT_EQ(UIPosParser::GetKeywordEnumByText(longKey.c_str(), nullptr, name, second, 0, nullptr), 1);
  EXPECT_EQ(std::u16string(name), u"IDC_" + std::u16string(99, u'K'));
  int found = 7;
  EXPECT_EQ(UIPosParser::GetKeywordEnumByText(u"", nullptr, name, second, 0, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(UIPosParser::GetKeywordEnumByText(nullptr, nullptr, name, second, 0, nullptr), 0);
  EXPECT_EQ(UIPosParser::GetKeywordEnumByText(u"OPEN", nullptr, nullptr, second, 0, nullptr), 0);
  EXPECT_EQ(UIPosParser::GetKeywordEnumByText(u"OPEN", nullptr, name, nullptr, 0, nullptr), 0);
}

}  // namespace
