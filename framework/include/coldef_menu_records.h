#pragma once
// Report rows of the column-definition dialog: the rows of the menu-tree grid.
//
// A row is a menu group (depth 1), a plug-in module of a group (depth 2) or a
// sub-menu of a module (depth 3). Its 39 cells match the columns of the
// menu-tree grid (COLDEF_MENU_CELL_*): texts, numbers, checks, the style
// option, two colours and the two sizes. Module rows carry in-cell push
// buttons ("DLL", "HTML", "Sync", "Sync", "IMG"); the button's icon index is
// the cell's column index.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Cells (and grid columns) of a menu-tree row.
enum : int {
  COLDEF_MENU_CELL_MARKER = 0,      // text, empty (the modified marker)
  COLDEF_MENU_CELL_INDEX = 1,       // number: group_idx / menu_idx / sub_menu_idx
  COLDEF_MENU_CELL_COMPANY = 2,     // number: com_idx
  COLDEF_MENU_CELL_USE = 3,         // check: is_valid
  COLDEF_MENU_CELL_GROUP = 4,       // number: group_idx
  COLDEF_MENU_CELL_GROUP_NUM = 5,   // number: the group's number in the tree (1, 2, ...)
  COLDEF_MENU_CELL_DEPTH = 6,       // number: 1 group, 2 module, 3 sub-menu
  COLDEF_MENU_CELL_POS = 7,         // number: position within the parent
  COLDEF_MENU_CELL_GROUP_NAME = 8,  // text: the group's title
  COLDEF_MENU_CELL_TITLE_ENG = 9,   // text, the tree column
  COLDEF_MENU_CELL_TITLE_KOR = 10,
  COLDEF_MENU_CELL_TITLE_CHN = 11,
  COLDEF_MENU_CELL_TITLE_JPN = 12,
  COLDEF_MENU_CELL_TITLE_VTN = 13,
  COLDEF_MENU_CELL_TITLE_THA = 14,
  COLDEF_MENU_CELL_HOME = 15,  // checks 15-18
  COLDEF_MENU_CELL_MOBILE = 16,
  COLDEF_MENU_CELL_TOP = 17,
  COLDEF_MENU_CELL_FOOTER = 18,
  COLDEF_MENU_CELL_MENU = 19,         // text: a module's context menus
  COLDEF_MENU_CELL_ABS_PATH = 20,     // text: the module link resolved against the settings folder
  COLDEF_MENU_CELL_MODULE = 21,       // text: module link (a group's description); button "DLL"
  COLDEF_MENU_CELL_CODE = 22,         // text: menu_code
  COLDEF_MENU_CELL_VERSION = 23,      // text: four-part version, drawn blue
  COLDEF_MENU_CELL_MODULES_ON = 24,   // text
  COLDEF_MENU_CELL_PARAMETER = 25,    // text
  COLDEF_MENU_CELL_SUB_MODULES = 26,  // text: child_titles; button "HTML"
  COLDEF_MENU_CELL_IMAGE_REF = 27,    // text: logo_ref; button "Sync"
  COLDEF_MENU_CELL_BANNER = 28,       // text: banner_ref; button "Sync"
  COLDEF_MENU_CELL_STYLE = 29,        // option: wnd_type (3-8)
  COLDEF_MENU_CELL_UNUSED = 30,       // text, empty
  COLDEF_MENU_CELL_ABS_IMAGE = 31,    // text: the image path resolved against the settings folder
  COLDEF_MENU_CELL_IMAGE = 32,        // text: menu_img1; button "IMG"
  COLDEF_MENU_CELL_BG_COLOR = 33,     // colour
  COLDEF_MENU_CELL_TEXT_COLOR = 34,   // colour
  COLDEF_MENU_CELL_WIDTH = 35,        // number "%.0lf"
  COLDEF_MENU_CELL_HEIGHT = 36,       // number "%.0lf"
  COLDEF_MENU_CELL_CHILD = 37,        // number: child_cnt
  COLDEF_MENU_CELL_LENGTH = 38,       // number, 0
  COLDEF_MENU_CELL_COUNT = 39
};

// Depths of the menu-tree rows.
enum : int { COLDEF_MENU_DEPTH_GROUP = 1, COLDEF_MENU_DEPTH_MODULE = 2, COLDEF_MENU_DEPTH_SUB = 3 };

class BRENNIC_API CVexaColDefReportRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CVexaColDefReportRecord)
 public:
  // An empty row of depth 0 (the row a load from an archive starts from).
  CVexaColDefReportRecord();
  // Builds the 39 cells from the arguments (a null text gives an empty cell;
  // cell 30 is empty and cell 38 is 0). Module rows (depth 2) get the cell
  // buttons; cells 23, 26-29, 35 and 36 are editable on module and sub-menu
  // rows only, cell 32 on module rows only. A non-zero `added` marks the row
  // added.
  CVexaColDefReportRecord(int index, int company, int use, int groupIndex, int groupNumber, int depth, int position,
                          LPCTSTR groupName, LPCTSTR code, LPCTSTR parameter, LPCTSTR titleKor, LPCTSTR titleEng,
                          LPCTSTR titleChn, LPCTSTR titleJpn, LPCTSTR titleVtn, LPCTSTR titleTha, LPCTSTR subModules,
                          LPCTSTR modulesOn, LPCTSTR absPath, LPCTSTR moduleLink, LPCTSTR versionText,
                          LPCTSTR absImagePath, LPCTSTR imagePath, int width, int height, int style, int childCount,
                          COLORREF background, COLORREF textColor, int home, int mobile, int top, int footer,
                          LPCTSTR menu, LPCTSTR imageRef, LPCTSTR banner, int added);
  ~CVexaColDefReportRecord() override;

  int GetIndex();  // cell 1
  void SetIndex(int index);
  int GetCompany();  // cell 2
  int IsUse() { return GetCheckValue(COLDEF_MENU_CELL_USE); }
  void SetUse(int use) { SetCheckValue(COLDEF_MENU_CELL_USE, use); }
  int GetGroupIndex();   // cell 4
  int GetGroupNumber();  // cell 5
  int GetDepth();        // cell 6
  int GetPosition();     // cell 7
  void SetPosition(int position);
  CString GetGroupName() { return GetTextValue(COLDEF_MENU_CELL_GROUP_NAME); }
  // The titles: language 1 English, 2 Korean, 3 Chinese, 4 Japanese, 5
  // Vietnamese, 6 Thai (cells 9-14); other languages give an empty text.
  CString GetTitle(int language);
  CString GetTitleEng() { return GetTextValue(COLDEF_MENU_CELL_TITLE_ENG); }
  CString GetTitleKor() { return GetTextValue(COLDEF_MENU_CELL_TITLE_KOR); }
  int IsOnHome() { return GetCheckValue(COLDEF_MENU_CELL_HOME); }
  int IsOnMobile() { return GetCheckValue(COLDEF_MENU_CELL_MOBILE); }
  int IsOnTop() { return GetCheckValue(COLDEF_MENU_CELL_TOP); }
  int IsOnFooter() { return GetCheckValue(COLDEF_MENU_CELL_FOOTER); }
  CString GetMenuText() { return GetTextValue(COLDEF_MENU_CELL_MENU); }
  CString GetAbsPath() { return GetTextValue(COLDEF_MENU_CELL_ABS_PATH); }
  CString GetModuleLink() { return GetTextValue(COLDEF_MENU_CELL_MODULE); }
  CString GetCode() { return GetTextValue(COLDEF_MENU_CELL_CODE); }
  CString GetVersionText() { return GetTextValue(COLDEF_MENU_CELL_VERSION); }
  // The packed 8.8.8.8 number of the version cell (0 for an empty or unreadable text).
  DWORD GetVersionNumber();
  CString GetModulesOn() { return GetTextValue(COLDEF_MENU_CELL_MODULES_ON); }
  CString GetParameter() { return GetTextValue(COLDEF_MENU_CELL_PARAMETER); }
  CString GetSubModules() { return GetTextValue(COLDEF_MENU_CELL_SUB_MODULES); }
  CString GetImageRef() { return GetTextValue(COLDEF_MENU_CELL_IMAGE_REF); }
  CString GetBanner() { return GetTextValue(COLDEF_MENU_CELL_BANNER); }
  int GetStyle() { return static_cast<int>(GetOptionsValue(COLDEF_MENU_CELL_STYLE)); }
  CString GetAbsImagePath() { return GetTextValue(COLDEF_MENU_CELL_ABS_IMAGE); }
  CString GetImagePath() { return GetTextValue(COLDEF_MENU_CELL_IMAGE); }
  COLORREF GetBgColor() { return GetColorValue(COLDEF_MENU_CELL_BG_COLOR); }
  COLORREF GetTxtColor() { return GetColorValue(COLDEF_MENU_CELL_TEXT_COLOR); }
  int GetWidth();       // cell 35
  int GetHeight();      // cell 36
  int GetChildCount();  // cell 37
  int GetLength();      // cell 38

  bool IsGroupRow() { return GetDepth() <= COLDEF_MENU_DEPTH_GROUP; }
  bool IsModuleRow() { return GetDepth() == COLDEF_MENU_DEPTH_MODULE; }
  bool IsSubMenuRow() { return GetDepth() >= COLDEF_MENU_DEPTH_SUB; }
};
