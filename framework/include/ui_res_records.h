#pragma once
// The records of the UI layout model: a package (one GUI_LAYOUT sheet) holds
// scenes by scene number, a scene holds groups by group number, a group holds
// its controls in order. Every record is zero-filled when made (the makers
// below, or value-initialisation `T rec{}`); TCHAR* members are C-heap texts
// (malloc/StrDup) owned by the record that holds them, CxImage* members are
// owned images (delete), containers marked "owned" are allocated with new and
// their elements belong to the holder. Pointers marked "not owned" are links
// into the same model.
//
// Ownership in a loaded model: a control belongs to the control list of its
// group; a package's flat list and the bg_ctrl links of packages, scenes and
// groups may point to the same controls (every free below releases each
// control once, whatever lists it is in).
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"
#include "str_geometry.h"  // Box_s: x, y, width, height

class CxImage;
class CxUICtlDefRecord;
struct ui_res_group_info_s;
struct ui_res_scene_info_s;
struct ui_res_info_list_pkg_s;

// Number of text areas, state images and per-area values of a control.
#define UI_RES_TEXT_AREAS 6
// Control flags (`ui_flags`).
#define UI_FLAG_CLICK 0x1u
#define UI_FLAG_BORDER 0x10u
#define UI_FLAG_VISIBLE 0x20u
#define UI_FLAG_READONLY 0x20000u
#define UI_FLAG_VERTICAL 0x80000u
#define UI_FLAG_PASSWORD 0x1000000u
#define UI_FLAG_HORIZONTAL 0x8000000u
#define UI_FLAG_FILL 0x10000000u
#define UI_FLAG_HIDDEN 0x40000000u
// A rectangle control (44) prints as a filled bar.
#define UI_RES_FLAG_FILLED_BOX UI_FLAG_FILL
// Font style flags (`font_style`).
#define UI_FONT_BOLD 0x1u
#define UI_FONT_EXTRABOLD 0x2u
#define UI_FONT_ITALIC 0x4u
#define UI_FONT_UNDERLINE 0x8u
#define UI_FONT_STRIKEOUT 0x10u
// Text drawing flags (`text_format`, DrawText values) and the background mark.
#define UI_TEXT_CENTER 0x1u
#define UI_TEXT_RIGHT 0x2u
#define UI_TEXT_VCENTER 0x4u
#define UI_TEXT_BOTTOM 0x8u
#define UI_TEXT_WORDBREAK 0x10u
#define UI_TEXT_SINGLELINE 0x20u
#define UI_TEXT_TABSTOP 0x80u
#define UI_TEXT_CALCRECT 0x400u
#define UI_TEXT_NOPREFIX 0x800u
#define UI_TEXT_BG 0x1000u
#define UI_TEXT_ENDELLIPSIS 0x8000u

// One layout control. Owned by its group's control list; its texts and images
// are its own (CodeGenClearUICtrl frees them). Quoted names are the workbook
// column or design-text keyword that carries a value.
struct ui_res_info_s {
  int type_at_creation;  // type code given when the canvas made the control (same as ctrl_type), else 0
  int ctrl_num;          // control id inside the canvas (the view's last id + 1 when made there)
  int image_status;      // 1 after a new image file was chosen; result of the last cut run (positive: written)
  int sleep_time;        // sleep time (ms) of an animated control; "Sleep Time"
  BYTE scene_num;        // scene that holds the control
  BYTE in_layout;        // part of the live layout (canvas-made, copied into a group, read from a GUI_LAYOUT row)
  BYTE has_menu;         // menu flag (O/X); "메뉴"
  BYTE bg_type;          // background fill type; "BG Type"
  UINT ui_flags;         // UI_FLAG_*; "UI-Flags"
  BYTE orientation;      // from layout XML: 1 horizontal, 2 vertical
  BYTE is_used;          // used/shown (O/X), 1 on creation; "사용/표시"
  BYTE has_border;       // draw a border (O/X); "Border"
  BYTE no_disabled_image;  // no disabled-state image (O/X); "No.Disabled"
  BYTE status_bit0 : 1;    // (unused)
  BYTE image_missing : 1;  // bit 0x02: the image file was not found in the last cut run
  BYTE status_bits : 6;    // (unused)
  BYTE border_width;       // thickness (dots) of the box round a bordered label text
  BYTE indicator_on;       // indicator shown (O/X); "인디케이터.ON"
  int group_num;           // group that holds the control
  int ctrl_type;           // type code (1 and 2 background); "Type"
  int max_chars;           // maximum number of characters; "최대 글자수"
  int value_range[2];      // the two numbers of the design text's angle-bracket part
  double scale_percent;    // percent, 100.0 on creation
  double anim_delay;       // animation delay time; "Animation Delay Time"
  double line_spacing;     // "Line-Spacing"
  POINT pos;               // position on the background (pixels; tenths of a mm on labels); "위치"
  POINT pos_2;             // second position point, moved with pos
  POINT offset_pt;         // "Offset Point"
  POINT crop_pos;          // crop position in the source image; "자르기 위치"
  POINT pos_orig;          // position as first given
  RECT rect;               // left, top, right, bottom from pos and size
  int margin[4];           // margins left, top, right, bottom (layout XML)
  int text_padding[4];     // left, top, right, bottom; "Text Padding"
  POINT mid_gap;           // middle gap; "Mid Gap"
  SIZE indicator_size;     // "인디케이터.크기"
  SIZE size;               // width, height (XML: -200 match_parent, -201 fill_parent, -202 wrap_content); "크기"
  SIZE size_2;             // size after "->" in the design text
  SIZE size_orig;          // size as first given
  SIZE size_3;             // third size of the design-text position part
  Box_s box_1;             // design text: the square-bracket part
  Box_s box_2;             // design text: the brace part
  int text_area[UI_RES_TEXT_AREAS][4];  // x, y, cx, cy per area (1: "Text Area", 2..4: "텍스트영역2".."4")
  int optimized_box[4];                 // optimised area x, y, width, height of the image
  int font_size[UI_RES_TEXT_AREAS];     // pt per area; element 0 "Text Size(pt)"
  UINT font_style[UI_RES_TEXT_AREAS];   // UI_FONT_* per area; "Text Style (bold + center)"
  UINT text_format[UI_RES_TEXT_AREAS];  // UI_TEXT_* per area; "Text Style (bold + center)"
  UINT bg_color;                        // COLORREF; "BG Color"
  UINT border_color;                    // COLORREF; "Border Color"
  // Text colours by state letter n, p, c, q, d (a table: UIResTextColors);
  // the design text writes the colour of text area i to entry i.
  UINT text_color;             // n; "Text Color(Normal)"
  UINT text_color_pressed;     // p (entry 1: the second text colour, column "글자색2")
  UINT text_color_check;       // c; "Text Color(Check)"
  UINT text_color_check_push;  // q; "Text Color(Check-Push)"
  UINT text_color_disabled;    // d; "Text Color(Disabled)"
  UINT text_color_selected[UI_RES_TEXT_AREAS];  // "Text Color(Selected)"
  TCHAR var_type_code[3];      // short variable-type prefix ("bm", "L", ...)
  TCHAR text_bg_refill_dir;    // "Text BG Refill Dir"
  TCHAR* title;                // "Title"
  TCHAR* caption;              // text shown (a label's printed text template, "${FIELD}"); "Caption"
  TCHAR* click_script;         // "OnClick script"
  TCHAR* var_name;             // "변수명"
  TCHAR* ctrl_id_text;         // control id name (IDC_...); "컨트롤 ID"
  TCHAR* font_name;            // "Text Font"
  TCHAR* type_name;            // "Type"
  TCHAR* params;               // "Params"
  TCHAR* sub_image_path;       // "Over Image/ Sub Image Path"
  TCHAR* image_path;           // relative to the layout, '*' the state letter; "이미지 경로" (data address of kind 97)
  TCHAR* comment;              // "Comment"
  TCHAR* color_text_normal;    // "글자색(N)"
  TCHAR* color_text_pressed;   // "글자색(P)"
  TCHAR* color_text_disabled;  // "글자색(D)"
  TCHAR* color_text_check;     // "글자색(C)"
  TCHAR* color_text_check_push;  // "글자색(Q)"
  TCHAR* xml_background;       // background colour as text; "배경색"
  TCHAR* border_color_text;    // "테두리색"
  TCHAR param_separator;       // ';' when the "(...)" part holds one, else ','
  TCHAR* header_css;           // "Header-CSS"
  TCHAR* print_post_params;    // "&name=value" of the last placeholder (print-data builder)
  CxImage* image;              // normal-state image ('*' -> 'n'), or the whole background (owned)
  CxImage* state_images[UI_RES_TEXT_AREAS];  // state images (owned)
  CxImage* image_pressed;      // pressed-state image ('*' -> 'p') (owned)
  CxUICtlDefRecord* report_record;  // the control's row in the control list (not owned)
  ui_res_group_info_s* owner_group;  // group that held the control when rebuilt from rows (not owned)
  TCHAR* drawable_prefix;      // prefix of drawable resource names
  Box_s window_box;            // window area of a background control
  int area_digit_size[UI_RES_TEXT_AREAS][2];  // per area, width and height of one digit cell
  // Ours: an auxiliary image (owned), freed with the others.
  CxImage* image_aux;
  // Ours: 1 once the code generators' resource pass took the control (CodeGenSetPkgResAppliedFlag).
  BYTE res_applied;
};
// The five text colours n, p, c, q, d as a table.
inline UINT* UIResTextColors(ui_res_info_s* c) { return &c->text_color; }

// One group (one window or page) of a scene.
struct ui_res_group_info_s {
  TCHAR* name;         // class-name form (first letter upper-case); default "Group_Wnd_%d"; "Group" cell
  TCHAR* cell_text_2;  // second text after '@' of the group cell
  TCHAR* cell_text_4;  // fourth text after '@'
  TCHAR* cell_text_3;  // third text after '@'
  TCHAR* cell_text_1;  // first text after '@'
  TCHAR* name_lower;   // lower case, " \t;-*^&#\r\n" replaced by '_'
  int group_num;       // number inside its scene (key of the scene's map)
  int cell_num_3;      // third number after '/' of the group cell
  int cell_num_4;      // fourth number after '/'
  BYTE scene_num;      // scene that holds the group
  BYTE bg_generated;   // 1 when a worker saved the background with the cut controls erased
  BYTE bg_load_failed : 1;  // bit 0x01: the background could not be loaded in the last worker run
  BYTE group_bits : 7;      // (unused)
  BYTE group_kind;          // kind letter: 1 'A', 2 'L', 4 'F', 5 'P', 6 'W', other 'D'
  BYTE is_start_group;      // start window ("시작")
  BYTE is_sub_widget;       // child widget ("하위.위젯")
  BYTE cell_num_1;          // first number after '/'
  BYTE cell_num_2;          // second number after '/'
  int rect[4];              // x, y, cx, cy; "Group Pos/Size"
  int label_size_mm[2];     // label width, height (mm)
  int print_start_pt[2];    // offset added to every x, y before conversion to dots
  int cell_text_start_pt[2];  // offset of a bordered text inside its box
  double print_scale;       // scale of the conversion to dots
  int label_gap_mm;         // gap between labels (mm)
  int print_dpi;            // printer resolution of this label design
  ui_res_info_s* bg_ctrl;   // background control (not owned; usually one of ctrls)
  TCHAR* gen_text;          // copy of a worker's text buffer (owned)
  std::vector<ui_res_info_s*>* ctrls;  // controls in order (owned, with its controls); null = none
  ui_res_scene_info_s* scene;          // owning scene (not owned)
  BYTE stacked_wnd;                    // a stacked child window
  // Ours: the upload address of a label design's web data source (derived
  // from a "{WEB}/..._list" address by label printing).
  TCHAR* upload_url;
  // Ours: the label size as read from a label workbook or sheet, in tenths of
  // a millimetre (label_size_mm is in millimetres).
  int label_size_01mm[2];
};

// One scene (one screen class) of a package.
struct ui_res_scene_info_s {
  TCHAR* name;        // first letter upper-case; default "Scene_%d"; "Scene" cell
  TCHAR* name_lower;  // lower case, " \t;-*^&#\r\n" replaced by '_'
  int scene_num;      // number inside its package (key of the package's map)
  int last_group_num;  // highest group number used
  BYTE scene_kind;     // kind letter: 3 'D', 4 'F', 5 'P', 6 'W', other 'A'
  int rect[4];         // x, y, cx, cy
  double px_dp_ratio;  // copy of the package's ratio
  std::map<int, ui_res_group_info_s*>* groups;  // by group number (owned, with the groups)
  ui_res_info_list_pkg_s* pkg;                  // owning package (not owned)
  ui_res_info_s* bg_ctrl;                       // background control (not owned)
};

// Text maps of a package: C-heap keys and values, owned by the map's holder.
using ui_res_text_map_t = std::map<TCHAR*, TCHAR*, cmp_str>;

// One layout package (one GUI_LAYOUT sheet).
struct ui_res_info_list_pkg_s {
  double px_dp_ratio;   // pixels per dp (1.0 by default); "PX : DP 배율"
  int pkg_num;          // key of the package map
  int orientation;      // 1 landscape, 2 portrait; "App/Module UI.Style"
  int last_scene_num;   // highest scene number used
  BYTE singleton_mode;  // "singleton%d"
  BYTE use_serial;      // "시리얼통신"
  BYTE use_splash;      // "스플래시-사용"
  BYTE is_live_wallpaper;  // "live.wallpaper"
  BYTE use_db;             // "DB-사용"
  int screen_size[2];      // "Screen Size"
  int base_screen_size[2];  // "기준 Screen Size"
  TCHAR* class_name;        // "Class Name"
  TCHAR* base_class;        // "Base Class"
  TCHAR* core_class;        // "핵심클래스"
  TCHAR* model_name;        // "모델명"
  TCHAR* module_name;       // "Module Name/Type"
  TCHAR* sheet_name;        // GUI_LAYOUT sheet name
  TCHAR* package_name;      // "Package Name/App Name/Version"
  TCHAR* inherit_option;    // "Inheritance"
  TCHAR* broadcast_msg;     // "Broadcast Msg"
  TCHAR* px_dp_text;        // "Resolution / px:dp" ("1" by default)
  TCHAR* fullscreen_images;  // "Fullscreen Shot"
  TCHAR* res_dir;            // image folder (absolute); "Image Folder Name"
  TCHAR* layout_dir;         // folder that control image paths are relative to
  TCHAR* output_dir;         // output folder (absolute); "Output Dir"
  TCHAR* work_dir;           // project source folder; empty = output_dir
  TCHAR* app_name;           // "App. Name"
  TCHAR* languages;          // "Languages"
  TCHAR* db_script;          // "DB-Script"
  TCHAR* start_class;        // "시작클래스"
  ui_res_info_s* bg_ctrl;    // background control (not owned)
  std::vector<ui_res_info_s*>* ctrls;  // flat list of all controls (owned; the same controls as the groups')
  std::map<int, ui_res_scene_info_s*>* scenes;  // by scene number (owned, with the scenes)
  int init_params[6];                           // six numbers after the package number (stored, not read)
  TCHAR* bg_ctrl_id;                            // id text of the background control
  // Ours: the four text maps the loaders fill (owned, with their texts).
  ui_res_text_map_t* text_maps[4];
  // Ours: the label printer values of a label layout sheet's header block.
  TCHAR* printer_name;  // "Printer" / "프린터", or null
  int printer_type;     // 1 ZPL, else TSPL; "Printer Type"
  int print_dpi;        // "Resolution" / "DPI"; 0: the settings' resolution
  double label_gap_mm;  // "Gap"
};

using ui_res_pkg_map_t = std::map<int, ui_res_info_list_pkg_s*>;

// Makers: zero-filled records. Groups get an empty control list, scenes an
// empty group map, packages an empty control list and scene map and the
// defaults px_dp_ratio 1.0; controls get is_used 1 and scale_percent 100.0
// only from GfxNewUIResInfoDefault.
BRENNIC_CAPI ui_res_info_s* GfxNewUIResInfo();
BRENNIC_CAPI ui_res_info_s* GfxNewUIResInfoDefault();
BRENNIC_CAPI ui_res_group_info_s* GfxNewUIResGroupInfo();
BRENNIC_CAPI ui_res_scene_info_s* GfxNewUIResSceneInfo();
BRENNIC_CAPI ui_res_info_list_pkg_s* GfxNewUIResPkgInfo();

// Frees the control's owned texts and images, then the record (null ignored).
BRENNIC_CAPI void GfxFreeUIResInfo(ui_res_info_s* ctrl);
// Frees every control, the control list, the group's texts and its upload
// address; the record stays, zero-filled (null ignored).
BRENNIC_CAPI void GfxFreeUIResGroupInfo(ui_res_group_info_s* group);
// GfxFreeUIResGroupInfo, then the record.
BRENNIC_CAPI void GfxDeleteUIResGroupInfo(ui_res_group_info_s* group);
// Frees the scene's texts, its groups with their controls and the group map, then the record.
BRENNIC_CAPI void GfxDeleteUIResSceneInfo(ui_res_scene_info_s* scene);
// CodeGenClearUICtrlsPkg, then the package's containers and the record.
BRENNIC_CAPI void GfxDeleteUIResPkgInfo(ui_res_info_list_pkg_s* pkg);
// A control list of the group, made when it has none (null for a null group).
BRENNIC_CAPI std::vector<ui_res_info_s*>* GfxUIResGroupCtrls(ui_res_group_info_s* group);

// ---- clearing and copying (framework/codegen)

// Frees the control's owned texts and its images (image, image_aux,
// image_pressed, state_images) and nulls them; the record is the caller's.
BRENNIC_CAPI void CodeGenClearUICtrl(ui_res_info_s* ctrl);
// Clears and frees every control of the list and empties it (null ignored).
BRENNIC_CAPI void CodeGenClearUICtrls(std::vector<ui_res_info_s*>* ctrls);
// Frees every package (scenes, groups, controls) and empties the map.
BRENNIC_CAPI void CodeGenClearUICtrlsAll(ui_res_pkg_map_t* pkgs);
// Frees the package's texts, its text maps, its scenes with their groups and
// controls and its flat control list; the record stays with empty containers.
BRENNIC_CAPI void CodeGenClearUICtrlsPkg(ui_res_info_list_pkg_s* pkg);
// Clears the target, copies every value of the source and duplicates its
// texts; images are not copied (null in the target), nor the row link.
// 1, or 0 for a null argument.
BRENNIC_CAPI int CodeGenCopyUICtrl(const ui_res_info_s* source, ui_res_info_s* target);
// Frees the group's texts and its background control and, with `withCtrls`,
// its controls, leaving the group empty (null links); the caller frees the
// group record. A background control that is one of the group's controls is
// taken out of the list when the list stays.
BRENNIC_CAPI void GfxClearUIResGroup(ui_res_group_info_s* group, BOOL withCtrls);
