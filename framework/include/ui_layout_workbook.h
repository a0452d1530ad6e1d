#pragma once
// GUI_LAYOUT workbooks: the reader and the writers of the layout sheets (one
// sheet is one package of the layout model, ui_res_records.h), and the
// package services of the layout parser (start class, class lookup, copying a
// class's controls, redundant class names, the resource-applied pass) and the
// merge of image files onto a background.
//
// A GUI_LAYOUT sheet (rows and columns counted from 0):
//
// Rows 0..15, the package block. Row 0: column 0 the header title (for
// example "GUI_LAYOUT"), column 1 the time it was written
// ("%04d-%02d-%02d %02d:%02d:%02d", when given). From row 1, pairs of a label
// and its value: labels in column 0 with values in column 1 (the first table
// below), and labels in column 3 with values in column 4 (the second table).
// The reader finds a label in any column of rows 0..15 (blanks trimmed, ASCII
// letters without case) and takes the cell right of it, so moved pairs still
// load. With the information switch, column 6 holds the labels of the
// information block (UILAYOUT_INFO_LABELS, one a row from row 1) and column 7
// their values, left empty for the author.
//
//   row  column 0 / 1                          column 3 / 4
//   1    "Class Name"                          "핵심클래스"
//   2    "Base Class"                          "Inheritance"
//   3    "Module Name/Type"                    "Broadcast Msg"
//   4    "Package Name/App Name/Version"       "Resolution / px:dp"
//   5    "Screen Size" ("%d x %d")             "PX : DP 배율" (number)
//   6    "기준 Screen Size" ("%d x %d")        "App/Module UI.Style" (words: "landscape" /
//                                                "portrait", "singleton%d", "live.wallpaper")
//   7    "Image Folder Name" (relative)        "시리얼통신" (O/X)
//   8    "Output Dir" (relative)               "스플래시-사용" (O/X)
//   9    "App. Name"                           "DB-사용" (O/X)
//   10   "Languages"                           "DB-Script"
//   11   "시작클래스"                          "Fullscreen Shot"
//   12   "모델명"
//
// Folders ("Image Folder Name", "Output Dir") are written relative to the
// folder the writer is given and read back absolute against the workbook's
// folder (an absolute cell stays as it is). Label-printer sheets also give
// "Printer" / "프린터", "Printer Type" (a text holding "ZPL", or 1: ZPL),
// "Resolution" / "DPI" and "Gap" (millimetres) in the block; they are read,
// never written.
//
// Row 16 holds the column titles (UILAYOUT_COLUMN_TITLES), row 17 on one
// control a row, in the columns of the UILAYOUT_COL_* table below. The reader
// finds every column by its title in row 16 (blanks trimmed, ASCII letters
// without case; a missing title leaves its field at the control's default);
// "위치/크기(Position)" ("x, y, W x H" or four edges) is read in place of the
// "위치" and "크기" pair, and "Data Source" in place of "이미지 경로", as
// label sheets have them. A row whose type cell is empty is no control. An
// empty scene or group cell (as in a merged run) keeps the cell of the row
// above.
//
// Scene cell: "number=kind letter:name", kind letters 'D' 3, 'F' 4, 'P' 5,
// 'W' 6, any other 'A' (read as 1). Group cell: "number=kind
// letter:name[@text1[@text2[@text3[@text4]]]][/n1[/n2[/n3[/n4]]]]", kind
// letters 'A' 1, 'L' 2, 'F' 4, 'P' 5, 'W' 6, any other 'D' (read as 3); the
// texts are cell_text_1..4 and the numbers cell_num_1..4 (texts hold no '/').
// A name's first letter is upper-cased on reading (the class-name form).
//
// Cell forms of the control columns: O/X for switches (read: 'O', 'o', 'Y',
// 'y', '1' on; anything else off), "x, y" for points, "W x H" for sizes,
// "x, y, W x H" for boxes, "l, t, r, b" for the padding, "#RRGGBB" for colours
// (COLORREF inside), a number or text for numbers, the flag words of
// GetUICtrlFlagTextFromNum (or "0x%X" when the words would not give the same
// bits back), the style text of CodeGenGetFontAndTextStyleByText. The type
// cell is "Background" for type 1 and the type number for any other; the
// reader also takes the words Background, Text, TextView, Barcode, QR,
// QRCode, DataMatrix, Box, Bar, DataSource and the class names of
// CodeGenGetUIVarClassNameByType (an unknown word is a text, 7).
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/workbook.h"
#include "ui_res_records.h"

class CxImage;

// Rows of the sheet.
#define UILAYOUT_HEADER_ROWS 16   // rows 0..15: the package block
#define UILAYOUT_TITLE_ROW 16     // the column titles
#define UILAYOUT_FIRST_CTRL_ROW 17  // the first control row
// Information block labels (column 6 from row 1), ';' between them.
#define UILAYOUT_INFO_LABELS u"UI/데이터 형태;클래스 타이틀;화면 설명;작성자;작성일;수정일;버전"

// Columns of the control rows. 1..32 follow the default background row.
enum UILayoutColumn {
  UILAYOUT_COL_NO = 0,               // "No": ctrl_num
  UILAYOUT_COL_SCENE = 1,            // "Scene": the scene cell
  UILAYOUT_COL_GROUP = 2,            // "Group": the group cell
  UILAYOUT_COL_GROUP_RECT = 3,       // "Group Pos/Size": the group's rect, "x, y, W x H"
  UILAYOUT_COL_TITLE = 4,            // "Title"
  UILAYOUT_COL_CAPTION = 5,          // "Caption"
  UILAYOUT_COL_TYPE = 6,             // "Type": ctrl_type
  UILAYOUT_COL_USED = 7,             // "사용/표시": is_used, O/X
  UILAYOUT_COL_CTRL_ID = 8,          // "컨트롤 ID": ctrl_id_text
  UILAYOUT_COL_VAR_NAME = 9,         // "변수명": var_name
  UILAYOUT_COL_FLAGS = 10,           // "UI-Flags": ui_flags
  UILAYOUT_COL_BORDER = 11,          // "Border": has_border, O/X
  UILAYOUT_COL_POS = 12,             // "위치": pos, "x, y"
  UILAYOUT_COL_SIZE = 13,            // "크기": size, "W x H"
  UILAYOUT_COL_NO_DISABLED = 14,     // "No.Disabled": no_disabled_image, O/X
  UILAYOUT_COL_INDICATOR_ON = 15,    // "인디케이터.ON": indicator_on, O/X
  UILAYOUT_COL_INDICATOR_SIZE = 16,  // "인디케이터.크기": indicator_size, "W x H"
  UILAYOUT_COL_SUB_IMAGE = 17,       // "Over Image/ Sub Image Path": sub_image_path
  UILAYOUT_COL_IMAGE = 18,           // "이미지 경로": image_path
  UILAYOUT_COL_SLEEP = 19,           // "Sleep Time": sleep_time
  UILAYOUT_COL_ANIM_DELAY = 20,      // "Animation Delay Time": anim_delay
  UILAYOUT_COL_BG_TYPE = 21,         // "BG Type": bg_type
  UILAYOUT_COL_MAX_CHARS = 22,       // "최대 글자수": max_chars
  UILAYOUT_COL_TEXT_AREA = 23,       // "Text Area": text_area[1], "x, y, W x H"
  UILAYOUT_COL_FONT_NAME = 24,       // "Text Font": font_name
  UILAYOUT_COL_STYLE = 25,           // "Text Style (bold + center)": font_style[0], text_format[0]
  UILAYOUT_COL_PADDING = 26,         // "Text Padding": text_padding, "l, t, r, b"
  UILAYOUT_COL_FONT_SIZE = 27,       // "Text Size(pt)": font_size[0]
  UILAYOUT_COL_LINE_SPACING = 28,    // "Line-Spacing": line_spacing
  UILAYOUT_COL_REFILL_DIR = 29,      // "Text BG Refill Dir": text_bg_refill_dir (one character)
  UILAYOUT_COL_COLOR_N = 30,         // "Text Color(Normal)": text_color
  UILAYOUT_COL_BG_COLOR = 31,        // "BG Color": bg_color
  UILAYOUT_COL_BORDER_COLOR = 32,    // "Border Color": border_color
  UILAYOUT_COL_COLOR_C = 33,         // "Text Color(Check)": text_color_check
  UILAYOUT_COL_COLOR_Q = 34,         // "Text Color(Check-Push)": text_color_check_push
  UILAYOUT_COL_COLOR_D = 35,         // "Text Color(Disabled)": text_color_disabled
  UILAYOUT_COL_COLOR_SEL = 36,       // "Text Color(Selected)": text_color_selected[0]
  UILAYOUT_COL_COLOR_2 = 37,         // "글자색2": text_color_pressed
  UILAYOUT_COL_OFFSET = 38,          // "Offset Point": offset_pt, "x, y"
  UILAYOUT_COL_CROP = 39,            // "자르기 위치": crop_pos, "x, y"
  UILAYOUT_COL_MID_GAP = 40,         // "Mid Gap": mid_gap, "x, y"
  UILAYOUT_COL_CLICK = 41,           // "OnClick script": click_script
  UILAYOUT_COL_PARAMS = 42,          // "Params": params
  UILAYOUT_COL_COMMENT = 43,         // "Comment": comment
  UILAYOUT_COL_HEADER_CSS = 44,      // "Header-CSS": header_css
  UILAYOUT_COL_VAR_TYPE = 45,        // "변수형": var_type_code
  UILAYOUT_COL_MENU = 46,            // "메뉴": has_menu, O/X
  UILAYOUT_COL_TEXT_AREA2 = 47,      // "텍스트영역2": text_area[2], "x, y, W x H"
  UILAYOUT_COL_TEXT_AREA3 = 48,      // "텍스트영역3": text_area[3]
  UILAYOUT_COL_TEXT_AREA4 = 49,      // "텍스트영역4": text_area[4]
  UILAYOUT_COL_START = 50,           // "시작": the group's is_start_group, O/X
  UILAYOUT_COL_SUB_WIDGET = 51,      // "하위.위젯": the group's is_sub_widget, O/X
  UILAYOUT_COL_TYPE_NAME = 52,       // "Type Name": type_name
  UILAYOUT_COLUMNS = 53
};

// The titles of row 16, by column.
inline constexpr const char16_t* UILAYOUT_COLUMN_TITLES[UILAYOUT_COLUMNS] = {
    u"No", u"Scene", u"Group", u"Group Pos/Size", u"Title", u"Caption", u"Type", u"사용/표시", u"컨트롤 ID",
    u"변수명", u"UI-Flags", u"Border", u"위치", u"크기", u"No.Disabled", u"인디케이터.ON", u"인디케이터.크기",
    u"Over Image/ Sub Image Path", u"이미지 경로", u"Sleep Time", u"Animation Delay Time", u"BG Type",
    u"최대 글자수", u"Text Area", u"Text Font", u"Text Style (bold + center)", u"Text Padding", u"Text Size(pt)",
    u"Line-Spacing", u"Text BG Refill Dir", u"Text Color(Normal)", u"BG Color", u"Border Color",
    u"Text Color(Check)", u"Text Color(Check-Push)", u"Text Color(Disabled)", u"Text Color(Selected)", u"글자색2",
    u"Offset Point", u"자르기 위치", u"Mid Gap", u"OnClick script", u"Params", u"Comment", u"Header-CSS", u"변수형",
    u"메뉴", u"텍스트영역2", u"텍스트영역3", u"텍스트영역4", u"시작", u"하위.위젯", u"Type Name"};

// The default background row written from column 1 by the header writer
// (class name, class name, screen width, height, screen width, height).
#define UILAYOUT_DEFAULT_BG_ROW                                                                                   \
  u"1=A:%s;1=D:%s;0, 0, %d x %d;배경;;Background;O;bg;m_bg;click;X;0, 0;%d x %d;X;;;;bg.png;0;0;0;0;;;;;0;0;;" \
  u"#000000;#000000;#000000"

// Fonts of a written workbook. The editor passes "바탕" 11, "굴림" 16, 0, 5
// (CodeGenDefaultUserFontNames).
struct UserFontNames_s {
  TCHAR font_name_1[32];  // the cells' font
  int font_size_1;        // points
  TCHAR font_name_2[32];  // the header title's font
  int font_size_2;        // points
  int bold_flags;         // bit 0: the first font bold, bit 1: the second font bold
  int width_extra;        // characters added to a column's title length for its width (0: widths left alone)
};

// Cell formats of the writers (formats of the sheet's book; any may be null:
// the cell keeps its format).
struct UILayoutFormats_s {
  platform::workbook::Format* header_title;  // row 0, column 0 (the second font)
  platform::workbook::Format* label;         // labels of the package and information blocks
  platform::workbook::Format* value;         // their values
  platform::workbook::Format* column_title;  // row 16
  platform::workbook::Format* cell;          // the control rows
  int width_extra;                           // as in UserFontNames_s
};

// "바탕" 11, "굴림" 16, bold flags 0, width extra 5.
BRENNIC_CAPI void CodeGenDefaultUserFontNames(UserFontNames_s* fonts);
// Gives `out` the formats of the writers for the fonts of `fonts` (null: the
// defaults): labels and column titles bold, with thin borders; column titles
// filled grey. A font or format the book already holds with the same look is
// reused, others are added. 1, or 0 for a null book or output or when the
// book has no room for another font or format.
BRENNIC_CAPI int CodeGenMakeUILayoutFormats(platform::workbook::Book* book, const UserFontNames_s* fonts,
                                            UILayoutFormats_s* out);

// Loads the GUI_LAYOUT package of the sheet named `sheetName` (without case),
// or with `allSheets` of every sheet, into `pkgs`, one package a sheet
// (numbered on from the map's highest number + 1), each with `sheet_name`,
// `layout_dir` (the workbook's folder with a trailing '/'), its header values,
// scenes, groups and controls (in_layout 1 each; a group's first background
// control is its bg_ctrl, a scene's first its bg_ctrl, the package's first
// its bg_ctrl; the package's flat list holds them all); a sheet without
// control rows gives an empty package. The text maps (any may be
// null; C-heap keys and values, added when the key is missing) receive:
// `classMap` every group name -> its sheet name, `imageMap` every image path
// -> the variable name of its first control (empty when it has none),
// `varMap` every "<group name>.<variable name>" -> the title of its first
// control. `info` (may be null) receives the number of packages loaded,
// `count` (may be null) the number of controls loaded. `absFolders` makes
// "Image Folder Name" and "Output Dir" absolute against the workbook's
// folder; `withHeader` reads the package block (0: only the rows).
// Returns the package of the named sheet, else the first loaded; null when
// nothing was loaded. The workbook is read whole before anything is added:
// with an unreadable workbook the map is left as it was, `count` receives -1
// and `info` 0.
BRENNIC_CAPI ui_res_info_list_pkg_s* CodeGenLoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName,
                                                                  int* info, BOOL allSheets, ui_res_pkg_map_t* pkgs,
                                                                  ui_res_text_map_t* classMap,
                                                                  ui_res_text_map_t* imageMap,
                                                                  ui_res_text_map_t* varMap, int* count,
                                                                  int absFolders, int withHeader);

// Writes the package block of a GUI_LAYOUT sheet (rows 0..15) and the column
// titles of row 16. The given texts (may be null) are those of the block;
// with a package the values it has are written where a text is null or
// empty, and every other field of the tables above comes from it. Screen
// width and height give "Screen Size" (and "기준 Screen Size" when the package
// has none). Folders are written relative to `relFolder` (null: as they
// stand). With `infoBlock` the information block is written; with
// `defaultRow` one default background row (UILAYOUT_DEFAULT_BG_ROW with the
// class name and the screen size) at row 17. Returns the row after the last
// one written (17, or 18 with the default row); 0 for a null sheet.
BRENNIC_CAPI int CodeGenWriteUILayoutPkgHeaderToExcel(platform::workbook::Sheet* sheet,
                                                      const ui_res_info_list_pkg_s* pkg, const TCHAR* headerTitle,
                                                      const TCHAR* modelName, const TCHAR* packageName,
                                                      const TCHAR* appName, const TCHAR* className,
                                                      const TCHAR* baseClass, const TCHAR* moduleName,
                                                      int screenWidth, int screenHeight, const TCHAR* relFolder,
                                                      const UILayoutFormats_s* formats, BOOL infoBlock,
                                                      BOOL defaultRow);

// Writes one control of a package as the control row `row`: every column of
// the table, the scene cell (`sceneNum` and the scene's kind and name), the
// group cell and its rect, and the group's start and sub-widget switches.
// Scene and group may be null (cells "%d=A:" and "0=D:"). Returns the number
// of cells written; 0 for a null sheet or control or a row before 17.
BRENNIC_CAPI int CodeGenWriteRowDataToExcel2(platform::workbook::Sheet* sheet, int row, int sceneNum,
                                             const ui_res_scene_info_s* scene, const ui_res_group_info_s* group,
                                             const ui_res_info_s* ctrl, const UILayoutFormats_s* formats);

// Saves packages of the map into a workbook. Needs a map and `targetPath`
// (else 0). An existing `sourcePath` is loaded first (a failed load returns
// 0) and gives the book its kind, ".xlsx" (XML) or ".xls" (binary); without
// one the book is made for the extension of `targetPath`. A loaded book of
// the other kind than `targetPath` names is not saved (0, nothing written),
// unless it is saved over itself.
// Every package of the map (`allPackages`) or only `pkg` is written into the
// sheet named by its `sheet_name` (added when missing, then always with the
// information block); a package without controls whose sheet exists and has
// no "Type" column title (no GUI_LAYOUT sheet) leaves that sheet as it is and
// is not counted. With `headerFlag`
// the package block from row 0, always the column titles and the control
// rows from row 17, scene by scene, group by group, control by control
// (earlier cells of those rows removed first). With `mergeCells` runs of equal
// scene cells (column 1) and of equal group cells (columns 2 and 3) are
// merged, the cells after the first of a run left blank. `fonts` null: the
// defaults. `localTime` (may be null) stamps row 0. With `withDesignText`
// each written package's design text "%s%s_%s_ui_pos.txt" (the package's
// layout_dir, else the target's folder; sheet_name; module_name) is written.
// With `keepBackup` an existing target is copied to "%s.bak" before it is
// replaced. The book is saved to `targetPath` through a temporary file, so a
// failed save leaves the old file whole. Returns the number of packages
// written, 0 when the save fails.
BRENNIC_CAPI int CodeGenSaveUILayoutToExcel(const TCHAR* sourcePath, const TCHAR* targetPath, ui_res_pkg_map_t* pkgs,
                                            ui_res_info_list_pkg_s* pkg, const SYSTEMTIME* localTime,
                                            const UserFontNames_s* fonts, BOOL keepBackup, int headerFlag,
                                            BOOL withDesignText, BOOL allPackages, BOOL mergeCells);

// ---- package services

// With `on`: the package's start_class becomes a copy of `className` (null:
// the group's name), the group is marked as start group and every other
// group of the package unmarked; returns 1. Without `on`, or without a
// package or class name, nothing changes and 0 is returned.
BRENNIC_CAPI int CodeGenSetPkgStartClass(ui_res_pkg_map_t* pkgs, ui_res_info_list_pkg_s* pkg,
                                         ui_res_group_info_s* group, const TCHAR* className, BOOL on);
// Looks through every package (in number order) for a group whose name is
// `className` (ASCII letters without case); 1 with the outputs (may be null)
// set to the first match, else 0 with them set to null.
BRENNIC_CAPI int CodeGenCheckExistClassByGroupName(ui_res_pkg_map_t* pkgs, const TCHAR* className,
                                                   ui_res_info_list_pkg_s** outPkg, ui_res_group_info_s** outGroup);
// Replaces the target group's controls by owned copies of the source's
// (CodeGenCopyUICtrl: texts duplicated, images not copied), each in layout,
// with the target's scene and group numbers and no row link. The target's
// old controls are freed and taken out of its package's flat list (the
// copies added there) and out of the background links of the group, its
// scene and package; the group's bg_ctrl becomes the first background copy.
// Returns the number of controls copied; 0 for a null or identical group.
BRENNIC_CAPI int CodeGenCopyGroupClassUiRes(const ui_res_group_info_s* source, ui_res_group_info_s* target);
// For every file of `folder` whose name matches `pattern` ('*' and '?',
// without case), loaded with `loadType`: a copy of the background with the
// image drawn on it at (x, y) (alpha blended) is saved beside the file with
// its extension replaced by `newExt` (with or without the dot) in `saveType`.
// A result that would overwrite its source file (names compared without
// case) is not written. Returns the
// number of files written; -1 for a missing background or folder.
BRENNIC_CAPI int CodeGenMergeMultiFiles(const CxImage* background, const TCHAR* folder, const TCHAR* pattern,
                                        DWORD loadType, DWORD saveType, const TCHAR* newExt, int x, int y);
// Looks for a group class name given twice across the packages (with
// `modulePrefix` a class name is "<module_name>_<group name>"; names compare
// ASCII letters without case; unnamed groups and names beginning with '#'
// pass). Returns the number of repeated names (0: none); the outputs (may be
// null) give the package and group of the first repeat, `outText` (at least
// 1 character) is emptied, `outMessage` (at least 512 characters) receives
// "클래스 이름이 중복되었습니다.\n클래스 : %s\n시트 : %s / %s" (name, the sheet of its
// first use, the sheet of the repeat) or is emptied.
BRENNIC_CAPI int CodeGenCheckPkgClassRedundant(ui_res_pkg_map_t* pkgs, BOOL modulePrefix,
                                               ui_res_info_list_pkg_s** outPkg, ui_res_group_info_s** outGroup,
                                               TCHAR* outText, TCHAR* outMessage);
// Sets every control's res_applied to `flag` (0 or 1), links each group to
// its scene and each scene to its package, and gives the start package and
// group (outputs may be null): the first group marked as start group, else
// the first group whose name equals its package's start_class, else null.
// Returns the number of controls.
BRENNIC_CAPI int CodeGenSetPkgResAppliedFlag(ui_res_pkg_map_t* pkgs, int flag, ui_res_info_list_pkg_s** outStartPkg,
                                             ui_res_group_info_s** outStartGroup);
