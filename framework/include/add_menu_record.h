#pragma once
// The row of the registration dialog's menu report (816): a menu group
// (depth 1), a module of a group (depth 2) or a sub-menu of a module (depth
// 3); the document table of contents uses the same row for its entries.
// Column i of the report shows item i.
#include "brennic_api.h"
#include "my_report_items.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Items of a menu report row.
enum : int {
  VEXA_ITEM_MARKER = 0,       // text, empty: the modified marker
  VEXA_ITEM_INDEX = 1,        // group_idx / menu_idx / sub_menu_idx (0: not stored yet)
  VEXA_ITEM_COMPANY = 2,      // com_idx
  VEXA_ITEM_USE = 3,          // check: is_valid
  VEXA_ITEM_DOC = 4,          // document number
  VEXA_ITEM_GROUP = 5,        // group index
  VEXA_ITEM_GROUP_NUM = 6,    // the group's row number 1..10
  VEXA_ITEM_DEPTH = 7,        // 1 group, 2 module, 3 sub-menu
  VEXA_ITEM_POS = 8,          // position within the parent
  VEXA_ITEM_SUB_POS = 9,      // sub position
  VEXA_ITEM_HOME = 10,        // checks 10-13
  VEXA_ITEM_MOBILE = 11,
  VEXA_ITEM_TOP = 12,
  VEXA_ITEM_FOOTER = 13,
  VEXA_ITEM_NOTI_ICON = 14,   // option: noti_icon_type
  VEXA_ITEM_GROUP_NAME = 15,  // the group's title
  VEXA_ITEM_TITLE_SHOW = 16,  // display copy of the title
  VEXA_ITEM_TITLE_ENG = 17,
  VEXA_ITEM_TITLE = 18,       // group_title / menu_title
  VEXA_ITEM_TITLE_CHN = 19,
  VEXA_ITEM_TITLE_JPN = 20,
  VEXA_ITEM_TITLE_VTN = 21,
  VEXA_ITEM_TITLE_THA = 22,
  VEXA_ITEM_ABS_MODULE = 23,  // absolute module path
  VEXA_ITEM_MODULE = 24,      // module path relative to the source folder (group_desc of a group); "DLL"
  VEXA_ITEM_HTML = 25,        // check: on_html
  VEXA_ITEM_SUB_TITLE = 26,   // "..."
  VEXA_ITEM_BRIEF = 27,       // "..." (content_draft of contents)
  VEXA_ITEM_FEATURE = 28,     // "..." (content of contents)
  VEXA_ITEM_CODE = 29,        // menu_code, red
  VEXA_ITEM_RELEASE = 30,     // release version text; "Def." and "[+]"
  VEXA_ITEM_RES_VERSION = 31, // resource version text, blue
  VEXA_ITEM_CHILD_TITLES = 32,  // child_titles; "C++"
  VEXA_ITEM_WND_TYPE = 33,    // option: wnd_type
  VEXA_ITEM_UNUSED = 34,      // hidden, always empty
  VEXA_ITEM_ABS_IMAGE = 35,   // absolute image path
  VEXA_ITEM_IMAGE = 36,       // image path relative to the source folder; "IMG"
  VEXA_ITEM_BG_COLOR = 37,
  VEXA_ITEM_TXT_COLOR = 38,
  VEXA_ITEM_WIDTH = 39,
  VEXA_ITEM_HEIGHT = 40,
  VEXA_ITEM_CHILD_CNT = 41,
  VEXA_ITEM_LENGTH = 42,      // not used
  VEXA_ITEM_COUNT = 43
};

// The "Use" check: a red background while set, light grey while clear.
class BRENNIC_API CVexaUseCheckItem : public CMyReportRecordItemCheck {
 public:
  explicit CVexaUseCheckItem(int checked);
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  static COLORREF ColorOf(int checked) { return checked ? 0x0000FF : 0xE2E2E2; }
};

class BRENNIC_API CVexaReportRecord : public CMyReportRecordBase {
 public:
  // Builds the 43 items from p0..p40 (null texts give empty items); the cell
  // buttons go on module rows (depth 2). p41 not 0 marks the row modified.
  CVexaReportRecord(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8, LPCTSTR p9, LPCTSTR p10,
                    LPCTSTR p11, LPCTSTR p12, LPCTSTR p13, LPCTSTR p14, LPCTSTR p15, LPCTSTR p16, LPCTSTR p17,
                    LPCTSTR p18, LPCTSTR p19, LPCTSTR p20, LPCTSTR p21, LPCTSTR p22, LPCTSTR p23, LPCTSTR p24,
                    LPCTSTR p25, LPCTSTR p26, LPCTSTR p27, LPCTSTR p28, int p29, int p30, int p31, int p32, int p33,
                    int p34, int p35, int p36, int p37, int p38, int p39, int p40, int p41);
  ~CVexaReportRecord() override;

  // The item as a whole number (numbers, checks, options, colours).
  int GetItemInt(int item);
  int GetDepth();
  void SetUse(int use);
};
