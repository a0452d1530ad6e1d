// Command identifier names for short keywords.
#include "str_keyword.h"
#include "keyword_table_internal.h"

#include <cstddef>

#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

// One identifier name and its keywords (at most six, the rest null), written
// upper case with '.' as the only separator. Every keyword occurs in one row
// only; rows are tried in this order.
struct KeywordRow {
  const TCHAR* name;
  const TCHAR* keywords[6];
};

constexpr KeywordRow kKeywordRows[] = {
    {u"ID_FILE_OPEN", {u"OPEN"}},
    {u"ID_FILE_SAVE", {u"SAVE"}},
    {u"IDZ_OUTPUT_BIT_RATE", {u"BIT.RATE", u"BITRATE", u"MP3.BITRATE"}},
    {u"IDZ_AUDIO_MUTE", {u"MUTE"}},
    {u"IDZ_AUDIO_OUT_ENABLED", {u"AUDIO.OUT", u"AUDIOOUT"}},
    {u"ID_FILE_SAVE_AS", {u"SAVE.AS", u"SAVEAS"}},
    {u"IDZ_FILE_SAVEALL", {u"SAVE.ALL", u"SAVEALL"}},
    {u"IDZ_ITEM_NEW", {u"NEW"}},
    {u"ID_FILE_PRINT", {u"PRINT"}},
    {u"IDZ_FILE_PRINT_THIS", {u"PRINT.THIS"}},
    {u"IDZ_FILE_PRINT_PREVIEW_THIS", {u"PRINT.PREVIEW.THIS"}},
    {u"ID_FILE_PRINT_PREVIEW", {u"PRINT.PREVIEW", u"PRINTPREVIEW"}},
    {u"IDZ_ITEM_LOAD", {u"LOAD"}},
    {u"IDZ_ITEM_LIST", {u"LIST"}},
    {u"IDZ_ITEM_PREVIEW", {u"PREVIEW"}},
    {u"IDZ_ITEM_VIEW", {u"VIEW"}},
    {u"ID_EDIT_COPY", {u"COPY"}},
    {u"ID_EDIT_PASTE", {u"PASTE"}},
    {u"ID_EDIT_CUT", {u"CUT"}},
    {u"IDZ_FILE_WRITE", {u"WRITE"}},
    {u"IDZ_ITEM_EDIT", {u"EDIT", u"MODIFY"}},
    {u"IDZ_DATA_EXPORT", {u"EXPORT"}},
    {u"IDZ_FILE_REFRESH", {u"REFRESH"}},
    {u"IDZ_DATA_IMPORT", {u"IMPORT"}},
    {u"IDZ_BASE_YEAR", {u"YEAR"}},
    {u"IDZ_BASE_MONTH", {u"MONTH"}},
    {u"IDZ_ITEM_UNDO", {u"UNDO"}},
    {u"IDZ_APP_RESET", {u"RESET"}},
    {u"IDZ_BASE_WEEK", {u"WEEK"}},
    {u"IDZ_CURRENCY_TYPE", {u"CURRENCY"}},
    {u"IDZ_PAYPAL_RUN", {u"PAYPAL"}},
    {u"IDZ_WND_CLOSE", {u"CLOSE"}},
    {u"IDZ_ITEM_VOD", {u"VOD"}},
    {u"IDZ_ITEM_GROUPWARE", {u"GROUPWARE"}},
    {u"IDZ_SHOW_FOLDER", {u"SHOW.FOLDER", u"SHOWFOLDER"}},
    {u"IDZ_ITEM_SHOW_ON_VALID", {u"SHOW.ON.VALID", u"ON.VALID", u"ONVALID"}},
    {u"IDZ_ITEM_SHOW_MY_ITEMS", {u"SHOW.MY.ITEMS", u"MY.ITEMS", u"MYITEMS"}},
    {u"IDZ_FILE_UPLOAD_ALL", {u"UPLOAD.ALL", u"UPLOADALL"}},
    {u"IDZ_OUTPUT_MP3_CONVERT", {u"MP3.CONVERT", u"CONVERT.MP3"}},
    {u"IDZ_OUTPUT_MP3_EXTRACT", {u"MP3.EXTRACT", u"EXTRACT.MP3", u"EXTRACTMP3"}},
    {u"IDZ_OUTPUT_MP4_CONVERT", {u"MP4.CONVERT", u"CONVERT.MP4"}},
    {u"IDZ_ITEM_SKIP_GEN_FILE", {u"SKIP.GEN.FILE", u"SKIPGENFILE"}},
    {u"IDZ_OUTPUT_WXH_SIZE", {u"OUTPUT.WXH", u"WXH", u"OUTPUT.WXH.SIZE"}},
    {u"IDZ_OUTPUT_FILE_SIZE", {u"FILE.SIZE", u"FILESIZE"}},
    {u"IDZ_START_DATE", {u"START.DATE", u"STARTDATE", u"START"}},
    {u"IDZ_END_DATE", {u"END.DATE", u"ENDDATE", u"END"}},
    {u"IDZ_PAGE_COMBO", {u"PAGE", u"PAGES"}},
    {u"IDZ_PAGE_COUNT_COMBO", {u"PAGE.COUNT", u"PAGECOUNT"}},
    {u"IDZ_ITEM_SEARCH", {u"SEARCH", u"FIND"}},
    {u"IDZ_ITEM_CATEGORY", {u"CATEGORY", u"CATE"}},
    {u"IDZ_ITEM_TYPE", {u"TYPE"}},
    {u"IDZ_ITEM_SUB_TYPE", {u"SUB.TYPE", u"SUBTYPE", u"SUB"}},
    {u"IDZ_ITEM_KEYWORD", {u"KEYWORD"}},
    {u"IDZ_SMS_SEND", {u"SMS"}},
    {u"IDZ_EMAIL_SEND", {u"MAIL", u"EMAIL"}},
    {u"IDZ_HELP_BTN", {u"HELP"}},
    {u"IDZ_HELP_LICENSE", {u"LICENSE"}},
    {u"IDZ_ITEM_ADD", {u"ADD", u"ITEM.ADD", u"ADD.ITEM"}},
    {u"IDZ_ITEM_CATEGORY_ADD", {u"CATEGORY.ADD", u"CATE.ADD", u"CATEADD", u"ADD.CATEGORY"}},
    {u"IDZ_FILE_PROTECT", {u"PROTECT"}},
    {u"IDZ_FILE_OPTIONS", {u"OPTIONS"}},
    {u"IDZ_ITEM_CONFIG", {u"CONFIG", u"CFG", u"CONFIGURE", u"CONFIGURATION", u"SETTING", u"SETTINGS"}},
    {u"IDZ_FILE_DELETE", {u"DELETE", u"DEL"}},
    {u"IDZ_DATA_DOWNLOAD", {u"DOWNLOAD"}},
    {u"IDZ_DATA_UPLOAD", {u"UPLOAD"}},
    {u"IDZ_APP_SHOW", {u"SHOW"}},
    {u"IDZ_APP_STOP", {u"STOP"}},
    {u"IDZ_APP_RUN", {u"RUN"}},
    {u"IDZ_APP_EXIT", {u"EXIT"}},
    {u"IDZ_APP_HIDE", {u"HIDE"}},
    {u"IDZ_DATA_INSERT", {u"INSERT"}},
    {u"IDZ_USER_LOGIN", {u"LOGIN", u"LOGON"}},
    {u"IDZ_USER_LOGOUT", {u"LOGOUT", u"LOGOFF"}},
    {u"IDZ_ITEM_CODE", {u"CODE"}},
    {u"IDZ_ITEM_NUM", {u"NUM", u"NUMBER"}},
    {u"IDZ_ITEM_NAME", {u"NAME"}},
    {u"IDZ_ITEM_PASSWORD", {u"PASSWORD"}},
    {u"IDZ_PLAY_ON_FULLSCREEN", {u"FULLSCREEN", u"FULL.SCREEN"}},
    {u"IDZ_OUTPUT_IMG_RESIZE", {u"RESIZE"}},
    {u"IDZ_USER_NAME", {u"USER.NAME", u"USERNAME"}},
    {u"IDZ_USER_TYPE", {u"USER.TYPE", u"USERTYPE"}},
    {u"IDZ_USER_EMPLOYEE_TYPE", {u"EMP.TYPE"}},
    {u"IDZ_ITEM_EXPAND", {u"EXPAND"}},
    {u"IDZ_ITEM_FILTER", {u"FILTER"}},
    {u"IDZ_ITEM_CHART", {u"CHART"}},
    {u"IDZ_ITEM_SIMULATE", {u"SIMUL", u"SIMULATE"}},
    {u"IDZ_ITEM_PROPERTIES", {u"PROP", u"INFO", u"PROPERTY", u"PROPERTIES", u"ATTRIB"}},
    {u"IDZ_ITEM_ZOOM_IN", {u"ZOOM.IN", u"ZOOMIN"}},
    {u"IDZ_ITEM_ZOOM_OUT", {u"ZOOM.OUT", u"ZOOMOUT"}},
    {u"IDZ_ITEM_ZOOM", {u"ZOOM"}},
    {u"IDZ_ITEM_LAYER", {u"LAYER", u"FLOOR"}},
    {u"IDZ_ITEM_PLAY", {u"PLAY"}},
    {u"IDZ_ITEM_PAUSE", {u"PAUSE"}},
    {u"IDZ_ITEM_RESUME", {u"RESUME"}},
    {u"IDZ_ITEM_ROTATE", {u"ROTATE"}},
    {u"IDZ_ITEM_FILL", {u"FILL"}},
    {u"IDZ_ITEM_CROP", {u"CROP"}},
    {u"IDZ_STORAGE_DB", {u"DB"}},
    {u"IDZ_ITEM_COLOR", {u"COLOR"}},
    {u"IDZ_ITEM_GRID", {u"GRID"}},
    {u"IDZ_ITEM_ARROW", {u"ARROW"}},
    {u"IDZ_ITEM_GEO", {u"GEO"}},
    {u"IDZ_ITEM_WIDTH", {u"WIDTH"}},
    {u"IDZ_ITEM_THICKNESS", {u"THICKNESS"}},
    {u"IDZ_ITEM_SIGNAL", {u"SIGNAL"}},
    {u"IDZ_ITEM_STATUS", {u"STATUS"}},
    {u"IDZ_ITEM_LINK", {u"LINK"}},
    {u"IDZ_FILE_ATTACH", {u"ATTACH", u"ATTACHMENT"}},
    {u"IDZ_ITEM_SYNC", {u"SYNC", u"SYNCHRONYZE"}},
    {u"IDZ_ITEM_INIT", {u"INIT", u"INITIALIZE"}},
    {u"IDZ_ITEM_GROUP", {u"GROUP"}},
    {u"IDZ_ITEM_GROUP_ON", {u"GROUPING", u"GROUP.ON"}},
    {u"IDZ_HW_PHONE", {u"PHONE"}},
    {u"IDZ_WND_SHOW_LEFT_PANEL", {u"SHOW.LEFT.PANEL", u"SHOW.LEFT"}},
    {u"IDZ_HW_PHONE_ON", {u"PHONE.ON"}},
    {u"IDZ_ITEM_ANALYZE", {u"ANALYZE", u"ANAL", u"ANALYZING"}},
    {u"IDZ_DWG_START_POS", {u"START.POS", u"STARTPOS"}},
    {u"IDZ_DWG_END_POS", {u"END.POS", u"ENDPOS", u"TARGET.POS", u"TARGETPOS"}},
    {u"IDZ_DWG_CUR_POS", {u"CUR.POS", u"CURPOS"}},
    {u"IDZ_DWG_ROUTE", {u"ROUTE", u"ROUTES"}},
    {u"IDZ_OUTPUT_IMG_EXTRACT", {u"THUMB.EXTRACT", u"IMG.EXTRACT"}},
    {u"IDZ_OUTPUT_AUDIO_REMOVE", {u"AUDIO.NO.OUT", u"AUDIO.REMOVE"}},
    {u"IDZ_ITEM_MERGE", {u"MERGE"}},
    {u"IDZ_ITEM_TO_HTML", {u"TO.HTML", u"HTML", u"GEN.HTML"}},
    {u"IDZ_AUDIO_MUTE", {u"AUDIO.MUTE"}},
    {u"IDZ_ANNUAL_MODE", {u"ANNUAL.MODE"}},
    {u"IDZ_MONTHLY_MODE", {u"MONTHLY.MODE"}},
    {u"IDZ_WEEKLY_MODE", {u"WEEKLY.MODE"}},
    {u"IDZ_EDIT_CAPTURE", {u"CAPTURE"}},
    {u"IDZ_TEXT_FONT", {u"FONT"}},
    {u"IDZ_TEXT_FONT_SIZE", {u"FONT.SIZE"}},
    {u"IDZ_TEXT_FONT_COLOR", {u"FONT.COLOR"}},
    {u"IDZ_TEXT_BG_COLOR", {u"BG.COLOR"}},
    {u"IDZ_TEXT_BOLD", {u"BOLD"}},
    {u"IDZ_TEXT_ITALIC", {u"ITALIC"}},
    {u"IDZ_TEXT_UNDERLINE", {u"UNDERLINE"}},
    {u"IDZ_TEXT_BULLET", {u"BULLET"}},
    {u"IDZ_TEXT_ALIGN_LEFT", {u"ALIGN.LEFT"}},
    {u"IDZ_TEXT_ALIGN_CENTER", {u"ALIGN.CENTER"}},
    {u"IDZ_TEXT_ALIGN_RIGHT", {u"ALIGN.RIGHT"}},
    {u"IDZ_APP_TIMER_ON", {u"TIMER.ON"}},
    {u"IDZ_EDIT_COPY_SELECTED", {u"COPY.SELECTED", u"COPY2"}},
    {u"IDZ_EDIT_PASTE_TO", {u"PASTE.TO"}},
    {u"IDZ_WEB_SITE_SYNC", {u"WEB.SYNC", u"SITE.SYNC"}},
    {u"IDZ_ITEM_CATEGORY_DELETE", {u"CATEGORY.DEL", u"CATE.DEL", u"CATE.DELETE", u"DEL.CATE", u"DEL.CATEGORY"}},
    {u"IDZ_ITEM_CATEGORY_EDIT", {u"CATEGORY.EDIT", u"CATE.EDIT", u"EDIT.CATE"}},
    {u"IDZ_ITEM_CATEGORY_SAVE", {u"CATEGORY.SAVE", u"CATE.SAVE", u"SAVE.CATE"}},
    {u"IDZ_ITEM_TO_PACK", {u"PACK", u"TO.PACK"}},
    {u"IDZ_ITEM_TO_UNPACK", {u"UNPACK", u"TO.UNPACK"}},
    {u"IDZ_UPLOAD_WORD", {u"UPLOAD.WORD"}},
    {u"IDZ_PROJECT_ADD", {u"PROJECT.ADD"}},
    {u"IDZ_PROJECT_EDIT", {u"PROJECT.EDIT"}},
    {u"IDZ_PROJECT_DELETE", {u"PROJECT.DELETE"}},
    {u"IDZ_PROJECT_SAVE", {u"PROJECT.SAVE"}},
    {u"IDZ_ITEM_NEXT", {u"NEXT"}},
    {u"IDZ_ITEM_PREV", {u"PREV"}},
    {u"IDZ_ITEM_ON_ACTIVE", {u"ACTIVE"}},
    {u"IDZ_ITEM_ON_INACTIVE", {u"INACTIVE"}},
    {u"IDZ_ITEM_SHOW_ALL", {u"ALL", u"SHOW.ALL"}},
    {u"IDZ_ITEM_ADD_CHILD", {u"ADD.CHILD", u"CHILD.ADD"}},
    {u"IDZ_ITEM_ADD_SIBLING", {u"ADD.SIBLING", u"SIBLING.ADD"}},
    {u"IDZ_ITEM_ADD_PARENT", {u"ADD.PARENT", u"PARENT.ADD"}},
    {u"IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN", {u"SHOW.ALL.HIDDEN.COLUMN"}},
    {u"IDZ_ITEM_HIDE_COLUMN", {u"HIDE.COLUMN"}},
    {u"IDZ_SMS_SEND", {u"SMS.SEND"}},
    {u"IDZ_CHAT_MSG_SEND", {u"CHAT.MSG.SEND"}},
    {u"IDZ_ORGANIZATION_SUB_ADD", {u"ORGANIZATION.SUB.ADD"}},
    {u"IDZ_ORGANIZATION_EDIT", {u"ORGANIZATION.EDIT"}},
    {u"IDZ_USER_RETIRE", {u"RETIRE"}},
    {u"IDZ_USER_ADD", {u"USER.ADD"}},
    {u"IDZ_USER_IMPORT", {u"USER.IMPORT"}},
    {u"IDZ_SCHEDULE_IMPORT", {u"SCHEDULE.IMPORT"}},
    {u"IDZ_ITEM_RESERVE", {u"RESERVE"}},
    {u"IDZ_ITEM_TRACK_LOCK", {u"TRACK.LOCK"}},
    {u"IDZ_ITEM_TRACK_UNLOCK", {u"TRACK.UNLOCK"}},
    {u"IDZ_ITEM_BLOCK_LOCK", {u"BLOCK.LOCK"}},
    {u"IDZ_ITEM_BLOCK_UNLOCK", {u"BLOCK.UNLOCK"}},
    {u"IDZ_ITEM_BLOCK_EDIT", {u"BLOCK.EDIT"}},
    {u"IDZ_ITEM_BLOCK_REMOVE", {u"BLOCK.REMOVE"}},
    {u"IDZ_ITEM_MARKER_ADD", {u"MARKER.ADD"}},
    {u"IDZ_ITEM_MARKER_REMOVE", {u"MARKER.REMOVE"}},
    {u"IDZ_ITEM_MARKER_REMOVE_ALL", {u"MARKER.REMOVE.ALL"}},
    {u"IDZ_USER_CHANGE_PASSWORD", {u"PWD.CHANGE"}},
    {u"IDZ_ITEM_SORT", {u"SORT"}},
    {u"IDZ_ITEM_SORT_ASC", {u"SORT.ASC"}},
    {u"IDZ_ITEM_SORT_DESC", {u"SORT.DESC"}},
    {u"IDZ_ITEM_FILL_NUMBER", {u"FILL.NUMBER"}},
    {u"IDZ_ITEM_FILL_HEXADECIMAL", {u"FILL.HEX"}},
    {u"IDZ_TEXT_TO_LOWER", {u"LOWER"}},
    {u"IDZ_TEXT_TO_UPPER", {u"UPPER"}},
    {u"IDZ_ITEM_QUALITY", {u"QUALITY"}},
    {u"IDZ_ITEM_SCALE", {u"SCALE"}},
    {u"IDZ_IMAGE_TO_JPEG", {u"TO.JPEG", u"JPEG"}},
    {u"IDZ_ITEM_DETAIL", {u"DETAIL"}},
    {u"IDZ_DATA_EXPORT_XLS", {u"EXPORT.XLS"}},
    {u"IDZ_DATA_EXPORT_XML", {u"EXPORT.XML"}},
    {u"IDZ_DATA_EXPORT_JAVA", {u"EXPORT.JAVA"}},
    {u"IDZ_DATA_EXPORT_CSHARP", {u"EXPORT.CSHARP"}},
    {u"IDZ_ITEM_NEWS", {u"NEWS"}},
    {u"IDZ_ITEM_SUBMIT", {u"SUBMIT"}},
    {u"IDZ_ITEM_APPROVE", {u"APPROVE"}},
    {u"IDZ_ITEM_REJECT", {u"REJECT"}},
    {u"IDZ_ITEM_REVIEW", {u"REVIEW"}},
    {u"IDZ_DATA_FILL_INCREMENT", {u"FILL.INCREMENT", u"FILL.INC"}},
    {u"IDZ_DATA_FILL_DECREMENT", {u"FILL.DECREMENT", u"FILL.DEC"}},
    {u"IDZ_ITEM_VERSION", {u"VERSION"}},
    {u"IDZ_CUR_WORK_PROGRESS", {u"PROGRESS"}},
    {u"IDZ_FILE_PRINT_LABEL", {u"PRINT.LABEL"}},
    {u"IDZ_ISSUE_CATEGORY", {u"ISSUE.CATE", u"ISSUE.CATEGORY"}},
    {u"IDZ_ITEM_COUNT", {u"COUNT", u"ITEM.COUNT"}},
    {u"IDZ_VIEW_WIDE_MODE", {u"WIDE.MODE"}},
    {u"IDZ_ITEM_BETA", {u"BETA"}},
    {u"IDZ_ITEM_PRESETS", {u"PRESET", u"PRESETS"}},
    {u"IDZ_ITEM_TEMPLATES", {u"TEMPLATE", u"TEMPLATES"}},
    {u"IDZ_SERVER_START", {u"SERVER.START"}},
    {u"IDZ_RUN_CMDS", {u"RUN.CMDS", u"RUN.CMD"}},
};

static_assert(sizeof(kKeywordRows) / sizeof(kKeywordRows[0]) == 216);

// Work buffer of the keyword (and of the prefix): 100 units with the NUL.
constexpr size_t kWorkUnits = 100;

bool IsKeywordSeparator(TCHAR c) { return c == u'-' || c == u'_' || c == u',' || c == u' ' || c == u'\t'; }

// Copies at most kWorkUnits - 1 characters, every separator written as `to`.
void CopyNormalized(const TCHAR* text, TCHAR* work, TCHAR to) {
  size_t n = 0;
  for (; text[n] && n < kWorkUnits - 1; ++n) work[n] = IsKeywordSeparator(text[n]) || text[n] == u'.' ? to : text[n];
  work[n] = 0;
}

const TCHAR* FindName(const TCHAR* normalized) {
  for (const KeywordRow& row : kKeywordRows)
    for (const TCHAR* keyword : row.keywords) {
      if (!keyword) break;
      if (tcsicmp(keyword, normalized) == 0) return row.name;
    }
  return nullptr;
}

}  // namespace

int StrGetKeywordEnumByText(const TCHAR* keyword, const TCHAR* prefix, TCHAR* outName, TCHAR* outSecond,
                            int /*reserved*/, int* found) {
  if (found) *found = 0;
  if (!keyword || !*keyword || !outName || !outSecond) return 0;
  TCHAR dotted[kWorkUnits];
  TCHAR underscored[kWorkUnits];
  CopyNormalized(keyword, dotted, u'.');
  CopyNormalized(keyword, underscored, u'_');
  outName[0] = 0;
  outSecond[0] = 0;
  // "IDC_" + prefix + "_" + keyword, each cut at the work buffer.
  constexpr size_t kNameUnits = 4 + (kWorkUnits - 1) + 1 + (kWorkUnits - 1) + 1;
  if (const TCHAR* name = FindName(dotted)) {
    tcscpy(outName, name);
    if (found) *found = 1;
  } else if (prefix && *prefix) {
    TCHAR cutPrefix[kWorkUnits];
    tcsncpy(cutPrefix, prefix, kWorkUnits - 1);
    cutPrefix[kWorkUnits - 1] = 0;
    FormatT(outName, kNameUnits, u"IDC_%s_%s", cutPrefix, underscored);
  } else {
    FormatT(outName, kNameUnits, u"IDC_%s", underscored);
  }
  for (TCHAR* p = outName; *p; ++p) *p = IsKeywordSeparator(*p) || *p == u'.' ? u'_' : totupper(*p);
  return 1;
}

const TCHAR* KeywordTableFindLayoutKeyword(const TCHAR* keyword) {
  if (!keyword || !*keyword) return nullptr;
  for (const KeywordRow& row : kKeywordRows)
    for (const TCHAR* text : row.keywords) {
      if (!text) break;
      if (tcscmp(text, u"SHOW.LEFT") == 0 || tcscmp(text, u"SHOW.LEFT.PANEL") == 0) continue;
      size_t i = 0;
      for (; text[i] && keyword[i]; ++i)
        if ((text[i] == u'.' ? u'_' : text[i]) != keyword[i]) break;
      if (!text[i] && !keyword[i]) return row.name;
    }
  return nullptr;
}
