#pragma once
// The control-list row of the UI resource editor: one layout control in 57
// cells, indexed from 0:
//   0 Mark (empty text)        1 No (ctrl_num)            2 On (check, is_used)
//   3 Pkg (number)             4 Scene (option, scene)    5 Group (option, scene * 100 + group)
//   6 title  7 ID  8 caption (button "M.")  9 variable name
//   10 offset (point)  11 slice point (point)  12 scale  13 frame rate  14 one-loop delay
//   15 type (option)  16 type name  17 origin position (box text, blue)
//   18 border (check)  19 menu (check)  20 no disabled image (check)  21 indicator (check)
//   22 position (box text, blue; buttons "보기" 2, "분할" 0, "최적" 1)  23 optimised box text
//   24 indicator size "%dx%d"  25 flags (number)  26 flag words  27 file name
//   28 file path (blue; buttons "..." 0, "자름" 1, "디밍" 2, "생성" 3)  29 sub image
//   30 click script (blue)  31 params (button "상세")  32 header CSS (button "상세")
//   33 background on (check)  34 background colour  35 border colour  36 text area 1 box text
//   37 gap (size)  38 font name  39..43 text colours N, P, C, Q, D  44 refill direction
//   45 padding (rect)  46 font size (number, button "Fit")  47 style text  48 max characters
//   49 line spacing  50..52 text areas 2..4 box texts  53 second text colour "#rrggbb"
//   54 second font size (button "Fit")  55 second style text  56 comment
// A box text is "%d,%d, %dx%d" (x, y, width, height).
#include <vector>

#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"
#include "ui_res_records.h"

// Column numbers of the row.
enum {
  UICTL_COL_MARK = 0, UICTL_COL_NO = 1, UICTL_COL_ON = 2, UICTL_COL_PKG = 3, UICTL_COL_SCENE = 4,
  UICTL_COL_GROUP = 5, UICTL_COL_TITLE = 6, UICTL_COL_ID = 7, UICTL_COL_CAPTION = 8, UICTL_COL_VAR = 9,
  UICTL_COL_OFFSET = 10, UICTL_COL_SLICE = 11, UICTL_COL_SCALE = 12, UICTL_COL_FRAME_RATE = 13,
  UICTL_COL_LOOP_DELAY = 14, UICTL_COL_TYPE = 15, UICTL_COL_TYPE_NAME = 16, UICTL_COL_POS_ORG = 17,
  UICTL_COL_BORDER = 18, UICTL_COL_MENU = 19, UICTL_COL_NO_DISABLED = 20, UICTL_COL_INDICATOR = 21,
  UICTL_COL_POS = 22, UICTL_COL_OPTIMIZED = 23, UICTL_COL_INDICATOR_SIZE = 24, UICTL_COL_FLAG = 25,
  UICTL_COL_FLAG_TEXT = 26, UICTL_COL_FILE_NAME = 27, UICTL_COL_FILE_PATH = 28, UICTL_COL_SUB_IMAGE = 29,
  UICTL_COL_CLICK = 30, UICTL_COL_PARAMS = 31, UICTL_COL_HEADER_CSS = 32, UICTL_COL_BG_ON = 33,
  UICTL_COL_BG_COLOR = 34, UICTL_COL_BORDER_COLOR = 35, UICTL_COL_TEXT_AREA1 = 36, UICTL_COL_GAP = 37,
  UICTL_COL_FONT_NAME = 38, UICTL_COL_COLOR_N = 39, UICTL_COL_COLOR_P = 40, UICTL_COL_COLOR_C = 41,
  UICTL_COL_COLOR_Q = 42, UICTL_COL_COLOR_D = 43, UICTL_COL_REFILL_DIR = 44, UICTL_COL_PADDING = 45,
  UICTL_COL_FONT_SIZE = 46, UICTL_COL_STYLE = 47, UICTL_COL_MAX_CHARS = 48, UICTL_COL_LINE_SPACING = 49,
  UICTL_COL_TEXT_AREA2 = 50, UICTL_COL_TEXT_AREA3 = 51, UICTL_COL_TEXT_AREA4 = 52, UICTL_COL_COLOR2 = 53,
  UICTL_COL_FONT_SIZE2 = 54, UICTL_COL_STYLE2 = 55, UICTL_COL_COMMENT = 56, UICTL_COLUMNS = 57
};

class BRENNIC_API CxUICtlDefRecord : public CMyReportRecordBase {
 public:
  // Texts may be null (empty cells); point, size and rectangle pointers may be
  // null (zeros). `gap` is shown as a size cell. The control is linked, not owned.
  CxUICtlDefRecord(int ctrlNum, ui_res_info_s* ctrl, BOOL isUsed, BOOL hasBorder, BOOL noDisabledImage,
                   BOOL indicatorOn, int pkgNum, int sceneNum, int groupNum, LPCTSTR title, LPCTSTR ctrlId,
                   LPCTSTR caption, LPCTSTR varName, int typeCode, LPCTSTR typeName, double scale, int frameRate,
                   int loopDelay, const POINT* offset, const POINT* gap, const POINT* slicePt, LPCTSTR posOrgText,
                   LPCTSTR posText, LPCTSTR optimizedText, LPCTSTR indicatorSizeText, DWORD flags, LPCTSTR fileName,
                   LPCTSTR filePath, LPCTSTR subImage, BOOL bgOn, LPCTSTR bgColorText, LPCTSTR borderColorText,
                   LPCTSTR textArea1Text, LPCTSTR fontName, LPCTSTR colorNormal, LPCTSTR colorPressed,
                   LPCTSTR colorCheck, LPCTSTR colorCheckPush, LPCTSTR colorDisabled, const RECT* padding,
                   TCHAR refillDir, int fontSize, LPCTSTR styleText, int maxChars, double lineSpacing,
                   LPCTSTR textArea2Text, LPCTSTR textArea3Text, LPCTSTR textArea4Text, LPCTSTR color2Text,
                   int fontSize2, LPCTSTR style2Text, LPCTSTR clickScript, LPCTSTR params, LPCTSTR comment,
                   LPCTSTR headerCss, BOOL hasMenu, BOOL modified);
  ~CxUICtlDefRecord() override;

  ui_res_info_s* GetCtrl() const { return ctrl_; }
  void SetCtrl(ui_res_info_s* ctrl) { ctrl_ = ctrl; }
  // The position cell (22) as parsed when the row was made or last written.
  const RECT& GetRect() const { return rect_; }

  // Parses the box text of `column` into left, top, right, bottom (`rect`,
  // may be null) and copies the cell text to `text` (may be null; 259
  // characters at most). A text of four numbers is read as the four edges;
  // with `writeBack` such a text is rewritten as "%d,%d, %dx%d" (negative
  // sizes shown as 0). Fewer than four numbers: "x, y, W x H" needs all of x,
  // y, W and H; else 0 and `rect` untouched. 1 when parsed.
  int GetPositionByRect(int column, RECT* rect, TCHAR* text = nullptr, BOOL writeBack = FALSE);
  // GetPositionByRect of column 17.
  int GetOrgPositionByRect(RECT* rect);
  // Write "%d,%d, %dx%d" (the height as an absolute value) to `column`; the
  // position cell also updates the kept rectangle.
  void SetPosition(int column, int x, int y, int width, int height);
  void SetPosition(int column, const RECT& rect);
  void SetPosition(int column, const RECT* rect);
  // A cell as two numbers joined by ',' ("x, y") or a box of four; 1 when read.
  int GetOffsetByPoint(int column, POINT* out);
  int GetSizeFrom(int column, SIZE* out);
  int GetBoxFrom(int column, Box_s* out);
  int GetTextSize();             // column 46 as an integer
  int GetGroupIdx();             // column 5 modulo 100
  int GetPkgIdx();               // column 3
  UINT GetAnimationOneLoopDelay();  // column 14
  using CMyReportRecordBase::GetTextValue;
  // The cell text into `out` (259 characters at most, emptied first); its length.
  int GetTextValue(TCHAR* out, int column);

 private:
  ui_res_info_s* ctrl_ = nullptr;
  RECT rect_{};
};

// The row of a layout control with package, scene and group numbers: cells
// from the control's fields, the modified mark cleared, the row hidden when
// the group is null or its name is null, empty or begins with '#'; the
// control's `report_record` is set to the row. Null for a null control.
BRENNIC_CAPI CxUICtlDefRecord* CodeGenMakeUICtlDefRecord(ui_res_info_s* ctrl, int pkgNum, int sceneNum,
                                                         const ui_res_group_info_s* group);

// Orders the rows by the position of column 22 (by left edge when
// `horizontal` is not 0, else by top edge; rows whose cell is no box are
// left out) and works relative to the first of that order: mode 1 aligns the
// left edges (horizontal -1), right edges (1), top edges (vertical -1) or
// bottom edges (1); mode 3 gives the first row's width (horizontal != 0)
// and/or height (vertical != 0); other modes (2) place each row next to the
// previous one, rightwards (horizontal 1), leftwards (-1), downwards
// (vertical 1) or upwards (-1). Rewrites column 22 and the linked control's
// pos and size; the number of rows changed (the first never is).
BRENNIC_CAPI int GfxReportUIRecordMatchPosition(std::vector<CxUICtlDefRecord*>* rows, int horizontal, int vertical,
                                                int mode);
