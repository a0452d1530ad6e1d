#include "str_keyword.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The identifier names and their keywords, row by row as the code generators
// rely on them.
struct Row {
  const TCHAR* name;
  const TCHAR* keywords;  // ", " between alternatives
};

const Row kRows[] = {
    {u"ID_FILE_OPEN", u"OPEN"},
    {u"ID_FILE_SAVE", u"SAVE"},
    {u"IDZ_OUTPUT_BIT_RATE", u"BIT.RATE, BITRATE, MP3.BITRATE"},
    {u"IDZ_AUDIO_MUTE", u"MUTE"},
    {u"IDZ_AUDIO_OUT_ENABLED", u"AUDIO.OUT, AUDIOOUT"},
    {u"ID_FILE_SAVE_AS", u"SAVE.AS, SAVEAS"},
    {u"IDZ_FILE_SAVEALL", u"SAVE.ALL, SAVEALL"},
    {u"IDZ_ITEM_NEW", u"NEW"},
    {u"ID_FILE_PRINT", u"PRINT"},
    {u"IDZ_FILE_PRINT_THIS", u"PRINT.THIS"},
    {u"IDZ_FILE_PRINT_PREVIEW_THIS", u"PRINT.PREVIEW.THIS"},
    {u"ID_FILE_PRINT_PREVIEW", u"PRINT.PREVIEW, PRINTPREVIEW"},
    {u"IDZ_ITEM_LOAD", u"LOAD"},
    {u"IDZ_ITEM_LIST", u"LIST"},
    {u"IDZ_ITEM_PREVIEW", u"PREVIEW"},
    {u"IDZ_ITEM_VIEW", u"VIEW"},
    {u"ID_EDIT_COPY", u"COPY"},
    {u"ID_EDIT_PASTE", u"PASTE"},
    {u"ID_EDIT_CUT", u"CUT"},
    {u"IDZ_FILE_WRITE", u"WRITE"},
    {u"IDZ_ITEM_EDIT", u"EDIT, MODIFY"},
    {u"IDZ_DATA_EXPORT", u"EXPORT"},
    {u"IDZ_FILE_REFRESH", u"REFRESH"},
    {u"IDZ_DATA_IMPORT", u"IMPORT"},
    {u"IDZ_BASE_YEAR", u"YEAR"},
    {u"IDZ_BASE_MONTH", u"MONTH"},
    {u"IDZ_ITEM_UNDO", u"UNDO"},
    {u"IDZ_APP_RESET", u"RESET"},
    {u"IDZ_BASE_WEEK", u"WEEK"},
    {u"IDZ_CURRENCY_TYPE", u"CURRENCY"},
    {u"IDZ_PAYPAL_RUN", u"PAYPAL"},
    {u"IDZ_WND_CLOSE", u"CLOSE"},
    {u"IDZ_ITEM_VOD", u"VOD"},
    {u"IDZ_ITEM_GROUPWARE", u"GROUPWARE"},
    {u"IDZ_SHOW_FOLDER", u"SHOW.FOLDER, SHOWFOLDER"},
    {u"IDZ_ITEM_SHOW_ON_VALID", u"SHOW.ON.VALID, ON.VALID, ONVALID"},
    {u"IDZ_ITEM_SHOW_MY_ITEMS", u"SHOW.MY.ITEMS, MY.ITEMS, MYITEMS"},
    {u"IDZ_FILE_UPLOAD_ALL", u"UPLOAD.ALL, UPLOADALL"},
    {u"IDZ_OUTPUT_MP3_CONVERT", u"MP3.CONVERT, CONVERT.MP3"},
    {u"IDZ_OUTPUT_MP3_EXTRACT", u"MP3.EXTRACT, EXTRACT.MP3, EXTRACTMP3"},
    {u"IDZ_OUTPUT_MP4_CONVERT", u"MP4.CONVERT, CONVERT.MP4"},
    {u"IDZ_ITEM_SKIP_GEN_FILE", u"SKIP.GEN.FILE, SKIPGENFILE"},
    {u"IDZ_OUTPUT_WXH_SIZE", u"OUTPUT.WXH, WXH, OUTPUT.WXH.SIZE"},
    {u"IDZ_OUTPUT_FILE_SIZE", u"FILE.SIZE, FILESIZE"},
    {u"IDZ_START_DATE", u"START.DATE, STARTDATE, START"},
    {u"IDZ_END_DATE", u"END.DATE, ENDDATE, END"},
    {u"IDZ_PAGE_COMBO", u"PAGE, PAGES"},
    {u"IDZ_PAGE_COUNT_COMBO", u"PAGE.COUNT, PAGECOUNT"},
    {u"IDZ_ITEM_SEARCH", u"SEARCH, FIND"},
    {u"IDZ_ITEM_CATEGORY", u"CATEGORY, CATE"},
    {u"IDZ_ITEM_TYPE", u"TYPE"},
    {u"IDZ_ITEM_SUB_TYPE", u"SUB.TYPE, SUBTYPE, SUB"},
    {u"IDZ_ITEM_KEYWORD", u"KEYWORD"},
    {u"IDZ_SMS_SEND", u"SMS"},
    {u"IDZ_EMAIL_SEND", u"MAIL, EMAIL"},
    {u"IDZ_HELP_BTN", u"HELP"},
    {u"IDZ_HELP_LICENSE", u"LICENSE"},
    {u"IDZ_ITEM_ADD", u"ADD, ITEM.ADD, ADD.ITEM"},
    {u"IDZ_ITEM_CATEGORY_ADD", u"CATEGORY.ADD, CATE.ADD, CATEADD, ADD.CATEGORY"},
    {u"IDZ_FILE_PROTECT", u"PROTECT"},
    {u"IDZ_FILE_OPTIONS", u"OPTIONS"},
    {u"IDZ_ITEM_CONFIG", u"CONFIG, CFG, CONFIGURE, CONFIGURATION, SETTING, SETTINGS"},
    {u"IDZ_FILE_DELETE", u"DELETE, DEL"},
    {u"IDZ_DATA_DOWNLOAD", u"DOWNLOAD"},
    {u"IDZ_DATA_UPLOAD", u"UPLOAD"},
    {u"IDZ_APP_SHOW", u"SHOW"},
    {u"IDZ_APP_STOP", u"STOP"},
    {u"IDZ_APP_RUN", u"RUN"},
    {u"IDZ_APP_EXIT", u"EXIT"},
    {u"IDZ_APP_HIDE", u"HIDE"},
    {u"IDZ_DATA_INSERT", u"INSERT"},
    {u"IDZ_USER_LOGIN", u"LOGIN, LOGON"},
    {u"IDZ_USER_LOGOUT", u"LOGOUT, LOGOFF"},
    {u"IDZ_ITEM_CODE", u"CODE"},
    {u"IDZ_ITEM_NUM", u"NUM, NUMBER"},
    {u"IDZ_ITEM_NAME", u"NAME"},
    {u"IDZ_ITEM_PASSWORD", u"PASSWORD"},
    {u"IDZ_PLAY_ON_FULLSCREEN", u"FULLSCREEN, FULL.SCREEN"},
    {u"IDZ_OUTPUT_IMG_RESIZE", u"RESIZE"},
    {u"IDZ_USER_NAME", u"USER.NAME, USERNAME"},
    {u"IDZ_USER_TYPE", u"USER.TYPE, USERTYPE"},
    {u"IDZ_USER_EMPLOYEE_TYPE", u"EMP.TYPE"},
    {u"IDZ_ITEM_EXPAND", u"EXPAND"},
    {u"IDZ_ITEM_FILTER", u"FILTER"},
    {u"IDZ_ITEM_CHART", u"CHART"},
    {u"IDZ_ITEM_SIMULATE", u"SIMUL, SIMULATE"},
    {u"IDZ_ITEM_PROPERTIES", u"PROP, INFO, PROPERTY, PROPERTIES, ATTRIB"},
    {u"IDZ_ITEM_ZOOM_IN", u"ZOOM.IN, ZOOMIN"},
    {u"IDZ_ITEM_ZOOM_OUT", u"ZOOM.OUT, ZOOMOUT"},
    {u"IDZ_ITEM_ZOOM", u"ZOOM"},
    {u"IDZ_ITEM_LAYER", u"LAYER, FLOOR"},
    {u"IDZ_ITEM_PLAY", u"PLAY"},
    {u"IDZ_ITEM_PAUSE", u"PAUSE"},
    {u"IDZ_ITEM_RESUME", u"RESUME"},
    {u"IDZ_ITEM_ROTATE", u"ROTATE"},
    {u"IDZ_ITEM_FILL", u"FILL"},
    {u"IDZ_ITEM_CROP", u"CROP"},
    {u"IDZ_STORAGE_DB", u"DB"},
    {u"IDZ_ITEM_COLOR", u"COLOR"},
    {u"IDZ_ITEM_GRID", u"GRID"},
    {u"IDZ_ITEM_ARROW", u"ARROW"},
    {u"IDZ_ITEM_GEO", u"GEO"},
    {u"IDZ_ITEM_WIDTH", u"WIDTH"},
    {u"IDZ_ITEM_THICKNESS", u"THICKNESS"},
    {u"IDZ_ITEM_SIGNAL", u"SIGNAL"},
    {u"IDZ_ITEM_STATUS", u"STATUS"},
    {u"IDZ_ITEM_LINK", u"LINK"},
    {u"IDZ_FILE_ATTACH", u"ATTACH, ATTACHMENT"},
    {u"IDZ_ITEM_SYNC", u"SYNC, SYNCHRONYZE"},
    {u"IDZ_ITEM_INIT", u"INIT, INITIALIZE"},
    {u"IDZ_ITEM_GROUP", u"GROUP"},
    {u"IDZ_ITEM_GROUP_ON", u"GROUPING, GROUP.ON"},
    {u"IDZ_HW_PHONE", u"PHONE"},
    {u"IDZ_WND_SHOW_LEFT_PANEL", u"SHOW.LEFT.PANEL, SHOW.LEFT"},
    {u"IDZ_HW_PHONE_ON", u"PHONE.ON"},
    {u"IDZ_ITEM_ANALYZE", u"ANALYZE, ANAL, ANALYZING"},
    {u"IDZ_DWG_START_POS", u"START.POS, STARTPOS"},
    {u"IDZ_DWG_END_POS", u"END.POS, ENDPOS, TARGET.POS, TARGETPOS"},
    {u"IDZ_DWG_CUR_POS", u"CUR.POS, CURPOS"},
    {u"IDZ_DWG_ROUTE", u"ROUTE, ROUTES"},
    {u"IDZ_OUTPUT_IMG_EXTRACT", u"THUMB.EXTRACT, IMG.EXTRACT"},
    {u"IDZ_OUTPUT_AUDIO_REMOVE", u"AUDIO.NO.OUT, AUDIO.REMOVE"},
    {u"IDZ_ITEM_MERGE", u"MERGE"},
    {u"IDZ_ITEM_TO_HTML", u"TO.HTML, HTML, GEN.HTML"},
    {u"IDZ_AUDIO_MUTE", u"AUDIO.MUTE"},
    {u"IDZ_ANNUAL_MODE", u"ANNUAL.MODE"},
    {u"IDZ_MONTHLY_MODE", u"MONTHLY.MODE"},
    {u"IDZ_WEEKLY_MODE", u"WEEKLY.MODE"},
    {u"IDZ_EDIT_CAPTURE", u"CAPTURE"},
    {u"IDZ_TEXT_FONT", u"FONT"},
    {u"IDZ_TEXT_FONT_SIZE", u"FONT.SIZE"},
    {u"IDZ_TEXT_FONT_COLOR", u"FONT.COLOR"},
    {u"IDZ_TEXT_BG_COLOR", u"BG.COLOR"},
    {u"IDZ_TEXT_BOLD", u"BOLD"},
    {u"IDZ_TEXT_ITALIC", u"ITALIC"},
    {u"IDZ_TEXT_UNDERLINE", u"UNDERLINE"},
    {u"IDZ_TEXT_BULLET", u"BULLET"},
    {u"IDZ_TEXT_ALIGN_LEFT", u"ALIGN.LEFT"},
    {u"IDZ_TEXT_ALIGN_CENTER", u"ALIGN.CENTER"},
    {u"IDZ_TEXT_ALIGN_RIGHT", u"ALIGN.RIGHT"},
    {u"IDZ_APP_TIMER_ON", u"TIMER.ON"},
    {u"IDZ_EDIT_COPY_SELECTED", u"COPY.SELECTED, COPY2"},
    {u"IDZ_EDIT_PASTE_TO", u"PASTE.TO"},
    {u"IDZ_WEB_SITE_SYNC", u"WEB.SYNC, SITE.SYNC"},
    {u"IDZ_ITEM_CATEGORY_DELETE", u"CATEGORY.DEL, CATE.DEL, CATE.DELETE, DEL.CATE, DEL.CATEGORY"},
    {u"IDZ_ITEM_CATEGORY_EDIT", u"CATEGORY.EDIT, CATE.EDIT, EDIT.CATE"},
    {u"IDZ_ITEM_CATEGORY_SAVE", u"CATEGORY.SAVE, CATE.SAVE, SAVE.CATE"},
    {u"IDZ_ITEM_TO_PACK", u"PACK, TO.PACK"},
    {u"IDZ_ITEM_TO_UNPACK", u"UNPACK, TO.UNPACK"},
    {u"IDZ_UPLOAD_WORD", u"UPLOAD.WORD"},
    {u"IDZ_PROJECT_ADD", u"PROJECT.ADD"},
    {u"IDZ_PROJECT_EDIT", u"PROJECT.EDIT"},
    {u"IDZ_PROJECT_DELETE", u"PROJECT.DELETE"},
    {u"IDZ_PROJECT_SAVE", u"PROJECT.SAVE"},
    {u"IDZ_ITEM_NEXT", u"NEXT"},
    {u"IDZ_ITEM_PREV", u"PREV"},
    {u"IDZ_ITEM_ON_ACTIVE", u"ACTIVE"},
    {u"IDZ_ITEM_ON_INACTIVE", u"INACTIVE"},
    {u"IDZ_ITEM_SHOW_ALL", u"ALL, SHOW.ALL"},
    {u"IDZ_ITEM_ADD_CHILD", u"ADD.CHILD, CHILD.ADD"},
    {u"IDZ_ITEM_ADD_SIBLING", u"ADD.SIBLING, SIBLING.ADD"},
    {u"IDZ_ITEM_ADD_PARENT", u"ADD.PARENT, PARENT.ADD"},
    {u"IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN", u"SHOW.ALL.HIDDEN.COLUMN"},
    {u"IDZ_ITEM_HIDE_COLUMN", u"HIDE.COLUMN"},
    {u"IDZ_SMS_SEND", u"SMS.SEND"},
    {u"IDZ_CHAT_MSG_SEND", u"CHAT.MSG.SEND"},
    {u"IDZ_ORGANIZATION_SUB_ADD", u"ORGANIZATION.SUB.ADD"},
    {u"IDZ_ORGANIZATION_EDIT", u"ORGANIZATION.EDIT"},
    {u"IDZ_USER_RETIRE", u"RETIRE"},
    {u"IDZ_USER_ADD", u"USER.ADD"},
    {u"IDZ_USER_IMPORT", u"USER.IMPORT"},
    {u"IDZ_SCHEDULE_IMPORT", u"SCHEDULE.IMPORT"},
    {u"IDZ_ITEM_RESERVE", u"RESERVE"},
    {u"IDZ_ITEM_TRACK_LOCK", u"TRACK.LOCK"},
    {u"IDZ_ITEM_TRACK_UNLOCK", u"TRACK.UNLOCK"},
    {u"IDZ_ITEM_BLOCK_LOCK", u"BLOCK.LOCK"},
    {u"IDZ_ITEM_BLOCK_UNLOCK", u"BLOCK.UNLOCK"},
    {u"IDZ_ITEM_BLOCK_EDIT", u"BLOCK.EDIT"},
    {u"IDZ_ITEM_BLOCK_REMOVE", u"BLOCK.REMOVE"},
    {u"IDZ_ITEM_MARKER_ADD", u"MARKER.ADD"},
    {u"IDZ_ITEM_MARKER_REMOVE", u"MARKER.REMOVE"},
    {u"IDZ_ITEM_MARKER_REMOVE_ALL", u"MARKER.REMOVE.ALL"},
    {u"IDZ_USER_CHANGE_PASSWORD", u"PWD.CHANGE"},
    {u"IDZ_ITEM_SORT", u"SORT"},
    {u"IDZ_ITEM_SORT_ASC", u"SORT.ASC"},
    {u"IDZ_ITEM_SORT_DESC", u"SORT.DESC"},
    {u"IDZ_ITEM_FILL_NUMBER", u"FILL.NUMBER"},
    {u"IDZ_ITEM_FILL_HEXADECIMAL", u"FILL.HEX"},
    {u"IDZ_TEXT_TO_LOWER", u"LOWER"},
    {u"IDZ_TEXT_TO_UPPER", u"UPPER"},
    {u"IDZ_ITEM_QUALITY", u"QUALITY"},
    {u"IDZ_ITEM_SCALE", u"SCALE"},
    {u"IDZ_IMAGE_TO_JPEG", u"TO.JPEG, JPEG"},
    {u"IDZ_ITEM_DETAIL", u"DETAIL"},
    {u"IDZ_DATA_EXPORT_XLS", u"EXPORT.XLS"},
    {u"IDZ_DATA_EXPORT_XML", u"EXPORT.XML"},
    {u"IDZ_DATA_EXPORT_JAVA", u"EXPORT.JAVA"},
    {u"IDZ_DATA_EXPORT_CSHARP", u"EXPORT.CSHARP"},
    {u"IDZ_ITEM_NEWS", u"NEWS"},
    {u"IDZ_ITEM_SUBMIT", u"SUBMIT"},
    {u"IDZ_ITEM_APPROVE", u"APPROVE"},
    {u"IDZ_ITEM_REJECT", u"REJECT"},
    {u"IDZ_ITEM_REVIEW", u"REVIEW"},
    {u"IDZ_DATA_FILL_INCREMENT", u"FILL.INCREMENT, FILL.INC"},
    {u"IDZ_DATA_FILL_DECREMENT", u"FILL.DECREMENT, FILL.DEC"},
    {u"IDZ_ITEM_VERSION", u"VERSION"},
    {u"IDZ_CUR_WORK_PROGRESS", u"PROGRESS"},
    {u"IDZ_FILE_PRINT_LABEL", u"PRINT.LABEL"},
    {u"IDZ_ISSUE_CATEGORY", u"ISSUE.CATE, ISSUE.CATEGORY"},
    {u"IDZ_ITEM_COUNT", u"COUNT, ITEM.COUNT"},
    {u"IDZ_VIEW_WIDE_MODE", u"WIDE.MODE"},
    {u"IDZ_ITEM_BETA", u"BETA"},
    {u"IDZ_ITEM_PRESETS", u"PRESET, PRESETS"},
    {u"IDZ_ITEM_TEMPLATES", u"TEMPLATE, TEMPLATES"},
    {u"IDZ_SERVER_START", u"SERVER.START"},
    {u"IDZ_RUN_CMDS", u"RUN.CMDS, RUN.CMD"},
};

std::vector<std::u16string> Keywords(const Row& row) {
  std::vector<std::u16string> out;
  std::u16string all = row.keywords;
  for (size_t at = 0;;) {
    size_t comma = all.find(u", ", at);
    out.push_back(all.substr(at, comma == std::u16string::npos ? std::u16string::npos : comma - at));
    if (comma == std::u16string::npos) break;
    at = comma + 2;
  }
  return out;
}

struct Lookup {
  int result;
  std::u16string name;
  int found;
};

Lookup Look(const TCHAR* keyword, const TCHAR* prefix = nullptr) {
  TCHAR name[256];
  TCHAR second[8] = u"x";
  int found = -1;
  int result = StrGetKeywordEnumByText(keyword, prefix, name, second, 0, &found);
  EXPECT_EQ(second[0], 0);
  return {result, result ? std::u16string(name) : std::u16string(), found};
}

// The same keyword as a caller writes it: lower case, another separator.
std::u16string Respelled(const std::u16string& keyword, TCHAR separator) {
  std::u16string out;
  for (TCHAR c : keyword) out.push_back(c == u'.' ? separator : (c >= u'A' && c <= u'Z') ? TCHAR(c + 32) : c);
  return out;
}

TEST(KeywordTableTest, EveryKeywordGivesItsRowName) {
  size_t keywords = 0;
  std::set<std::u16string> seen;
  for (const Row& row : kRows) {
    for (const std::u16string& keyword : Keywords(row)) {
      ++keywords;
      EXPECT_TRUE(seen.insert(keyword).second) << "twice: " << testing::PrintToString(keyword);
      for (const std::u16string& spelling :
           {keyword, Respelled(keyword, u'_'), Respelled(keyword, u'-'), Respelled(keyword, u' ')}) {
        Lookup got = Look(spelling.c_str());
        EXPECT_EQ(got.result, 1);
        EXPECT_EQ(got.name, row.name) << testing::PrintToString(spelling);
        EXPECT_EQ(got.found, 1) << testing::PrintToString(spelling);
      }
    }
  }
  EXPECT_EQ(sizeof(kRows) / sizeof(kRows[0]), 216u);
  EXPECT_EQ(keywords, 314u);
}

TEST(KeywordTableTest, ExamplesAndGeneratedNames) {
  struct Case {
    const TCHAR* keyword;
    const TCHAR* prefix;
    const TCHAR* name;
    int found;
  } cases[] = {
      {u"save-all", nullptr, u"IDZ_FILE_SAVEALL", 1},
      {u"Print Preview", nullptr, u"ID_FILE_PRINT_PREVIEW", 1},
      {u"my button", u"main.bar", u"IDC_MAIN_BAR_MY_BUTTON", 0},
      {u"x", nullptr, u"IDC_X", 0},
      {u"x", u"", u"IDC_X", 0},
      {u"convert_mp3", nullptr, u"IDZ_OUTPUT_MP3_CONVERT", 1},
      {u"Convert-MP3", nullptr, u"IDZ_OUTPUT_MP3_CONVERT", 1},
      {u"mute", nullptr, u"IDZ_AUDIO_MUTE", 1},
      {u"audio mute", nullptr, u"IDZ_AUDIO_MUTE", 1},
      {u"del category", nullptr, u"IDZ_ITEM_CATEGORY_DELETE", 1},
      {u"synchronyze", nullptr, u"IDZ_ITEM_SYNC", 1},
      {u"synchronize", nullptr, u"IDC_SYNCHRONIZE", 0},
      {u"zz", u"a-b c", u"IDC_A_B_C_ZZ", 0},
      {u"Save,As", u"tb", u"ID_FILE_SAVE_AS", 1},  // a prefix never touches a table name
      {u"open\tfile", nullptr, u"IDC_OPEN_FILE", 0},
      {u"a.b-c", u"p,q\tr", u"IDC_P_Q_R_A_B_C", 0},
      {u"저장 버튼", u"메뉴", u"IDC_메뉴_저장_버튼", 0},  // only ASCII letters change case
      {u"OPEN.", nullptr, u"IDC_OPEN_", 0},
  };
  for (const Case& c : cases) {
    Lookup got = Look(c.keyword, c.prefix);
    EXPECT_EQ(got.result, 1);
    EXPECT_EQ(got.name, c.name) << testing::PrintToString(std::u16string(c.keyword));
    EXPECT_EQ(got.found, c.found);
  }
}

TEST(KeywordTableTest, LongKeywordAndPrefixAreCutAtTheWorkBuffer) {
  std::u16string keyword(150, u'k');
  std::u16string prefix(130, u'p');
  std::vector<TCHAR> name(300, u'#');
  TCHAR second[4];
  int found = -1;
  ASSERT_EQ(StrGetKeywordEnumByText(keyword.c_str(), prefix.c_str(), name.data(), second, 0, &found), 1);
  EXPECT_EQ(std::u16string(name.data()), u"IDC_" + std::u16string(99, u'P') + u"_" + std::u16string(99, u'K'));
  EXPECT_EQ(name[204], u'#');  // nothing written behind the NUL
  EXPECT_EQ(found, 0);
  // What lies behind the 99th character is never looked at.
  std::u16string padded = u"open" + std::u16string(95, u' ') + u"xyz";
  EXPECT_EQ(Look(padded.c_str()).name, u"IDC_OPEN" + std::u16string(95, u'_'));
}

TEST(KeywordTableTest, InvalidArgumentsWriteNothing) {
  TCHAR name[16] = u"keep";
  TCHAR second[16] = u"keep";
  int found = 7;
  EXPECT_EQ(StrGetKeywordEnumByText(nullptr, nullptr, name, second, 0, &found), 0);
  EXPECT_EQ(found, 0);
  found = 7;
  EXPECT_EQ(StrGetKeywordEnumByText(u"", nullptr, name, second, 0, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(StrGetKeywordEnumByText(u"open", nullptr, nullptr, second, 0, &found), 0);
  found = 7;
  EXPECT_EQ(StrGetKeywordEnumByText(u"open", nullptr, name, nullptr, 0, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(std::u16string(name), u"keep");
  EXPECT_EQ(std::u16string(second), u"keep");
  EXPECT_EQ(StrGetKeywordEnumByText(u"open", nullptr, name, second, 0, nullptr), 1);  // no found flag
  EXPECT_EQ(std::u16string(name), u"ID_FILE_OPEN");
}

}  // namespace
