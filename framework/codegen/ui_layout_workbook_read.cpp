// GUI_LAYOUT sheets read into layout packages (the cell layout is described
// in ui_layout_workbook.h). A workbook is read whole into new packages, which
// join the caller's map only when the read succeeded.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "str_geometry.h"
#include "ui_layout_workbook.h"
#include "ui_layout_workbook_cells.h"
#include "ui_res_codegen.h"

using namespace uilayout;
using platform::workbook::Sheet;

namespace {

// Control columns found by title; -1 when the sheet has none.
struct ColumnMap {
  // Indexed by the UILAYOUT_COL_ constants. It has no initial values of its own; FindColumns sets
  // the entries to -1 before it looks for titles.
  int col[UILAYOUT_COLUMNS];
  int pos_size = -1;     // "위치/크기(Position)"
  int data_source = -1;  // "Data Source"
};

// Columns are found by their title, so their order in the sheet is free. If a title occurs twice,
// the leftmost column is kept.
ColumnMap FindColumns(const Sheet& sheet) {
  ColumnMap m;
  for (int& c : m.col) c = -1;
  const int cols = sheet.lastCol();
  for (int col = 0; col < cols; ++col) {
    const std::u16string t = CellText(sheet, UILAYOUT_TITLE_ROW, col);
    if (t.empty()) continue;
    for (int k = 0; k < UILAYOUT_COLUMNS; ++k)
      if (m.col[k] < 0 && EqualNoCase(t, UILAYOUT_COLUMN_TITLES[k])) m.col[k] = col;
    if (m.pos_size < 0 && EqualNoCase(t, u"위치/크기(Position)")) m.pos_size = col;
    if (m.data_source < 0 && EqualNoCase(t, u"Data Source")) m.data_source = col;
  }
  return m;
}

// On a text that can't be parsed `out` keeps its values, so a bad cell does not wipe a size that
// is already there.
void ReadScreenSize(std::u16string_view text, int out[2]) {
  SIZE s{};
  const std::u16string t(text);
  if (Str2Size(t.c_str(), &s, nullptr, nullptr, u'x', nullptr)) {
    out[0] = s.cx;
    out[1] = s.cy;
  }
}

// The words may stand anywhere in the text and in any letter case. If both orientations are named,
// "portrait" wins because it is tested last; if neither is, the orientation stays as it was.
void ReadUiStyle(std::u16string_view text, ui_res_info_list_pkg_s* pkg) {
  std::u16string lower;
  for (char16_t c : text) lower += Lower(c);
  if (lower.find(u"landscape") != std::u16string::npos) pkg->orientation = 1;
  if (lower.find(u"portrait") != std::u16string::npos) pkg->orientation = 2;
  pkg->is_live_wallpaper = lower.find(u"live.wallpaper") != std::u16string::npos;
  const size_t s = lower.find(u"singleton");
  // Skips the nine letters of "singleton" and reads up to three characters as the mode:
  // "singleton2" gives 2, and the bare word falls back to 1.
  if (s != std::u16string::npos) pkg->singleton_mode = static_cast<BYTE>(ToInt(lower.substr(s + 9, 3), 1));
}

// Fills the package from label and value pairs. Labels are recognised by text anywhere in the
// header rows, not by the positions in kHeaderLabels, so a shifted block is still read.
void ReadPackageBlock(const Sheet& sheet, ui_res_info_list_pkg_s* pkg, const std::u16string& bookDir, bool absFolders) {
  const int rows = sheet.lastRow() < UILAYOUT_HEADER_ROWS ? sheet.lastRow() : UILAYOUT_HEADER_ROWS;
  const int cols = sheet.lastCol();
  for (int row = 0; row < rows; ++row) {
    // Stops one column early, because the value is taken from the cell to the right of the label.
    for (int col = 0; col + 1 < cols; ++col) {
      const std::u16string key = CellText(sheet, row, col);
      if (key.empty()) continue;
      const std::u16string value = CellText(sheet, row, col + 1);
      // Label printer values of label sheets.
      if (EqualNoCase(key, u"Printer") || key == u"프린터") {
        SetHeapText(&pkg->printer_name, value);
        continue;
      }
      if (EqualNoCase(key, u"Printer Type")) {
        std::u16string upper;
        for (char16_t c : value) upper += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        // "ZPL" anywhere in the value, in any letter case, means type 1; otherwise the cell is
        // read as a number, and 0 if it holds none.
        pkg->printer_type = upper.find(u"ZPL") != std::u16string::npos ? 1 : ToInt(value, 0);
        continue;
      }
      // The whole cell must equal the label, so "Resolution / px:dp" isn't caught here and goes on
      // to the table below.
      if (EqualNoCase(key, u"Resolution") || EqualNoCase(key, u"DPI")) {
        pkg->print_dpi = ToInt(value, 0);
        continue;
      }
      if (EqualNoCase(key, u"Gap")) {
        pkg->label_gap_mm = ToDouble(value, 0.0);
        continue;
      }
      for (const HeaderLabel& h : kHeaderLabels) {
        if (!EqualNoCase(key, h.label)) continue;
        // The text members are tried first, then the switches; fields that belong to neither need
        // the parsing of the switch statement.
        if (TCHAR* ui_res_info_list_pkg_s::*text = HeaderText(h.field)) {
          SetHeapText(&(pkg->*text), value);
        } else if (BYTE ui_res_info_list_pkg_s::*sw = HeaderSwitch(h.field)) {
          pkg->*sw = SwitchOn(value);
        } else {
          switch (h.field) {
            case HeaderField::ScreenSize: ReadScreenSize(value, pkg->screen_size); break;
            case HeaderField::BaseScreenSize: ReadScreenSize(value, pkg->base_screen_size); break;
            case HeaderField::PxDpRatio: pkg->px_dp_ratio = ToDouble(value, 1.0); break;
            case HeaderField::UiStyle: ReadUiStyle(value, pkg); break;
            case HeaderField::ResDir:
              // AbsoluteFrom leaves absolute and empty values alone, so only relative folders are
              // tied to the workbook's folder.
              SetHeapText(&pkg->res_dir, absFolders ? AbsoluteFrom(value, bookDir) : value);
              break;
            case HeaderField::OutputDir:
              SetHeapText(&pkg->output_dir, absFolders ? AbsoluteFrom(value, bookDir) : value);
              break;
            default: break;
          }
        }
        break;
      }
    }
  }
  // Defaults come after the loop, once it is known what the sheet gave. A ratio of zero or less
  // becomes 1.0, and LoadSheet hands that ratio on to the scenes.
  if (!pkg->px_dp_text) pkg->px_dp_text = HeapText(u"1");
  if (pkg->px_dp_ratio <= 0) pkg->px_dp_ratio = 1.0;
  // The base size follows the screen size only if both of its numbers are missing.
  if (!pkg->base_screen_size[0] && !pkg->base_screen_size[1]) {
    pkg->base_screen_size[0] = pkg->screen_size[0];
    pkg->base_screen_size[1] = pkg->screen_size[1];
  }
}

// One past the last mapped control column (the part of a row that is read).
int MappedSpan(const ColumnMap& map) {
  // An unmapped column (-1) adds 0, so a sheet without known titles gives a span of 0.
  int span = 0;
  for (int c : map.col) span = std::max(span, c + 1);
  return span;
}

// One control row read into a new control. The row's mapped cells are read
// in one pass (`cells` holds MappedSpan(map) of them for the reader to fill):
// each a text (trimmed, pointing into the book) or a number.
class RowReader {
 public:
  // Reads the row once and sorts the mapped cells into texts and numbers. The span comes from the
  // same map, which keeps `cells[col]` inside the buffer. Text cells are kept as views, so the
  // book must outlive the reader.
  RowReader(const Sheet& sheet, const ColumnMap& map, int row, platform::workbook::CellValue* cells, int span)
      : sheet_(sheet), map_(map), row_(row) {
    using platform::workbook::CellType;
    sheet.readRow(row, cells, span);
    for (int k = 0; k < UILAYOUT_COLUMNS; ++k) {
      const int col = map.col[k];
      if (col < 0) continue;
      const platform::workbook::CellValue& cell = cells[col];
      // A cell with a string is text, even if it looks like a number. Blank cells set neither text
      // nor number and later read as empty.
      if (cell.str) {
        std::u16string_view v(cell.str);
        while (!v.empty() && Blank(v.front())) v.remove_prefix(1);
        while (!v.empty() && Blank(v.back())) v.remove_suffix(1);
        text_[k] = v;
        continue;
      }
      if (cell.type == CellType::Number || cell.type == CellType::Boolean) {
        isNum_[k] = true;
        num_[k] = cell.num;
      }
    }
  }

  // The cell as text (a number in its shortest form); empty for none.
  std::u16string_view Text(int column) const {
    if (!isNum_[column]) return text_[column];
    // A number is turned into text on first request and kept in the reader, so the returned view
    // stays valid as long as the reader lives.
    if (numText_[column].empty()) numText_[column] = NumberText(num_[column]);
    return numText_[column];
  }
  bool Has(int column) const { return !Text(column).empty(); }
  // An empty cell leaves the field as it is instead of clearing it.
  void SetText(int column, TCHAR** field) const {
    const std::u16string_view t = Text(column);
    if (!t.empty()) SetHeapText(field, t);
  }
  // Number cells are read as numbers, text cells parsed.
  double Number(int column, double fallback) const {
    // A number cell skips the way through text, which would cut it to 15 digits. Empty text gives
    // the fallback.
    return isNum_[column] ? num_[column] : ToDouble(text_[column], fallback);
  }
  int Int(int column, int fallback) const {
    // Clamps and rounds as ToInt does, so a value means the same in a number cell as in a text
    // cell.
    const double v = Number(column, fallback);
    return v > 2147483647.0 ? 2147483647 : v < -2147483648.0 ? -2147483647 - 1 : static_cast<int>(std::lround(v));
  }
  double Double(int column, double fallback) const { return Number(column, fallback); }
  BYTE Switch(int column, BYTE fallback) const {
    const std::u16string_view t = Text(column);
    // Works for number cells too: 1 becomes "1" and is on, 0 becomes "0" and is off. The fallback
    // stands for an empty cell only.
    return t.empty() ? fallback : static_cast<BYTE>(SwitchOn(t));
  }
  bool Point(int column, POINT* out) const {
    // A trimmed view need not end in a terminator, which the Str2 parsers rely on; hence the copy,
    // here and in the methods below.
    const std::u16string t(Text(column));
    return !t.empty() && Str2Point(t.c_str(), out, u',', nullptr);
  }
  bool Size(int column, SIZE* out) const {
    const std::u16string t(Text(column));
    return !t.empty() && Str2Size(t.c_str(), out, nullptr, nullptr, u'x', nullptr);
  }
  // Gives x, y, width and height, not the right and bottom edges. On empty or unreadable text
  // `out` is left untouched.
  bool Box(int column, int out[4]) const {
    const std::u16string t(Text(column));
    Box_s b{};
    if (t.empty() || !Str2Box(t.c_str(), &b, u',', nullptr)) return false;
    out[0] = b.x;
    out[1] = b.y;
    out[2] = b.width;
    out[3] = b.height;
    return true;
  }
  // An empty cell returns false and changes nothing. Where a text field is passed, the cell's own
  // wording is kept beside the parsed colour.
  bool Color(int column, UINT* out, TCHAR** text) const {
    const std::u16string t(Text(column));
    if (t.empty()) return false;
    COLORREF c = 0;
    Str2Color(t.c_str(), &c, 0, FALSE);
    *out = c;
    if (text) SetHeapText(text, t);
    return true;
  }

  void Fill(ui_res_info_s* c) const;

 private:
  static bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

  const Sheet& sheet_;
  const ColumnMap& map_;
  int row_;
  // Views of the text cells; an empty one means blank, unmapped or a number.
  std::u16string_view text_[UILAYOUT_COLUMNS];
  double num_[UILAYOUT_COLUMNS] = {};
  bool isNum_[UILAYOUT_COLUMNS] = {};
  // Filled on demand from the const method Text, hence mutable.
  mutable std::u16string numText_[UILAYOUT_COLUMNS];
};

// Moves the row into a new control. The control type is settled first, because the variable type
// code further down can depend on it. Scene, group and control number are left to LoadSheet.
void RowReader::Fill(ui_res_info_s* c) const {
  const std::u16string_view typeCell = Text(UILAYOUT_COL_TYPE);
  // A number cell is the type code itself; a text cell goes through TypeCodeOf, so "Box" gives 44
  // and "44" as text gives the same.
  c->ctrl_type = isNum_[UILAYOUT_COL_TYPE] ? Int(UILAYOUT_COL_TYPE, 0) : TypeCodeOf(typeCell);
  c->type_at_creation = 0;
  c->in_layout = 1;
  c->scale_percent = 100.0;
  SetText(UILAYOUT_COL_TITLE, &c->title);
  SetText(UILAYOUT_COL_CAPTION, &c->caption);
  // The type name comes from its own column or else from the word in the type cell. A type cell
  // that starts with a digit or '-' is a code and gives no name.
  if (Has(UILAYOUT_COL_TYPE_NAME)) {
    SetText(UILAYOUT_COL_TYPE_NAME, &c->type_name);
  } else if (!typeCell.empty() && !(typeCell[0] >= u'0' && typeCell[0] <= u'9') && typeCell[0] != u'-') {
    SetHeapText(&c->type_name, typeCell);
  }
  c->is_used = Switch(UILAYOUT_COL_USED, 1);
  SetText(UILAYOUT_COL_CTRL_ID, &c->ctrl_id_text);
  SetText(UILAYOUT_COL_VAR_NAME, &c->var_name);
  const std::u16string flags(Text(UILAYOUT_COL_FLAGS));
  if (flags.empty()) {
    c->ui_flags = UI_FLAG_VISIBLE;
  } else if (flags[0] >= u'0' && flags[0] <= u'9') {
    // Base 0 lets the prefix choose the number system: "0x10" is 16, "010" is 8 and "10" is 10.
    // Text that doesn't start with a digit is read as flag names.
    c->ui_flags = static_cast<UINT>(std::strtoul(Utf8(flags).c_str(), nullptr, 0));
  } else {
    c->ui_flags = GetUICtrlFlagNumFromText(flags.c_str());
  }
  c->has_border = Switch(UILAYOUT_COL_BORDER, 0);
  // The combined column is used only if the sheet has no separate position column. If its cell is
  // empty, position and size become 0.
  if (map_.pos_size >= 0 && map_.col[UILAYOUT_COL_POS] < 0) {
    const std::u16string t = CellText(sheet_, row_, map_.pos_size);
    Box_s b{};
    if (!t.empty()) Str2Box(t.c_str(), &b, u',', nullptr);
    c->pos = {b.x, b.y};
    c->size = {b.width, b.height};
  } else {
    Point(UILAYOUT_COL_POS, &c->pos);
    Size(UILAYOUT_COL_SIZE, &c->size);
  }
  c->pos_orig = c->pos;
  c->size_orig = c->size;
  // Left, top, right, bottom: position 10, 20 with size 100 by 50 gives 10, 20, 110, 70. Position
  // and size must be final by now.
  c->rect = {c->pos.x, c->pos.y, c->pos.x + c->size.cx, c->pos.y + c->size.cy};
  c->no_disabled_image = Switch(UILAYOUT_COL_NO_DISABLED, 0);
  c->indicator_on = Switch(UILAYOUT_COL_INDICATOR_ON, 0);
  Size(UILAYOUT_COL_INDICATOR_SIZE, &c->indicator_size);
  SetText(UILAYOUT_COL_SUB_IMAGE, &c->sub_image_path);
  // The mapped column decides, not the cell: where an image column exists, an empty cell in it
  // does not fall back to "Data Source".
  if (map_.col[UILAYOUT_COL_IMAGE] >= 0) {
    SetText(UILAYOUT_COL_IMAGE, &c->image_path);
  } else if (map_.data_source >= 0) {
    const std::u16string t = CellText(sheet_, row_, map_.data_source);
    if (!t.empty()) SetHeapText(&c->image_path, t);
  }
  c->sleep_time = Int(UILAYOUT_COL_SLEEP, 0);
  c->anim_delay = Double(UILAYOUT_COL_ANIM_DELAY, 0.0);
  c->bg_type = static_cast<BYTE>(Int(UILAYOUT_COL_BG_TYPE, 0));
  c->max_chars = Int(UILAYOUT_COL_MAX_CHARS, 0);
  // The first text area goes to index 1, and the other three fill 2 to 4 at the end of this
  // method. Index 0 is not set here.
  Box(UILAYOUT_COL_TEXT_AREA, c->text_area[1]);
  SetText(UILAYOUT_COL_FONT_NAME, &c->font_name);
  const std::u16string style(Text(UILAYOUT_COL_STYLE));
  if (!style.empty()) CodeGenGetFontAndTextStyleFromText(style.c_str(), &c->font_style[0], &c->text_format[0]);
  const std::u16string padding(Text(UILAYOUT_COL_PADDING));
  if (!padding.empty()) {
    RECT r{};
    // The paddings are taken as left, top, right, bottom, and only when the whole text could be
    // parsed.
    if (Str2Rect(padding.c_str(), &r, u',', nullptr)) {
      c->text_padding[0] = r.left;
      c->text_padding[1] = r.top;
      c->text_padding[2] = r.right;
      c->text_padding[3] = r.bottom;
    }
  }
  c->font_size[0] = Int(UILAYOUT_COL_FONT_SIZE, 10);
  c->line_spacing = Double(UILAYOUT_COL_LINE_SPACING, 0.0);
  const std::u16string_view refill = Text(UILAYOUT_COL_REFILL_DIR);
  // Just the first character of the cell is kept, 0 when it is empty.
  c->text_bg_refill_dir = refill.empty() ? 0 : refill[0];
  Color(UILAYOUT_COL_COLOR_N, &c->text_color, &c->color_text_normal);
  Color(UILAYOUT_COL_BG_COLOR, &c->bg_color, nullptr);
  Color(UILAYOUT_COL_BORDER_COLOR, &c->border_color, &c->border_color_text);
  Color(UILAYOUT_COL_COLOR_C, &c->text_color_check, &c->color_text_check);
  Color(UILAYOUT_COL_COLOR_Q, &c->text_color_check_push, &c->color_text_check_push);
  Color(UILAYOUT_COL_COLOR_D, &c->text_color_disabled, &c->color_text_disabled);
  Color(UILAYOUT_COL_COLOR_SEL, &c->text_color_selected[0], nullptr);
  Color(UILAYOUT_COL_COLOR_2, &c->text_color_pressed, &c->color_text_pressed);
  Point(UILAYOUT_COL_OFFSET, &c->offset_pt);
  Point(UILAYOUT_COL_CROP, &c->crop_pos);
  Point(UILAYOUT_COL_MID_GAP, &c->mid_gap);
  SetText(UILAYOUT_COL_CLICK, &c->click_script);
  SetText(UILAYOUT_COL_PARAMS, &c->params);
  if (c->params) {
    // One ';' anywhere makes it the separator, so "a,b;c" splits into "a,b" and "c". Commas part
    // the parameters only where no ';' occurs.
    c->param_separator = std::u16string_view(c->params).find(u';') != std::u16string_view::npos ? u';' : u',';
  }
  SetText(UILAYOUT_COL_COMMENT, &c->comment);
  SetText(UILAYOUT_COL_HEADER_CSS, &c->header_css);
  const std::u16string_view varType = Text(UILAYOUT_COL_VAR_TYPE);
  if (!varType.empty()) {
    // Takes at most two characters and the terminator; anything longer is cut. Without a cell the
    // code is derived from the control type set above.
    c->var_type_code[0] = varType[0];
    c->var_type_code[1] = varType.size() > 1 ? varType[1] : 0;
    c->var_type_code[2] = 0;
  } else {
    CodeGenGetVarTypeCode(c->ctrl_type, c->var_type_code);
  }
  c->has_menu = Switch(UILAYOUT_COL_MENU, 0);
  Box(UILAYOUT_COL_TEXT_AREA2, c->text_area[2]);
  Box(UILAYOUT_COL_TEXT_AREA3, c->text_area[3]);
  Box(UILAYOUT_COL_TEXT_AREA4, c->text_area[4]);
}

// Adds a copy of key and value when the key is missing (`key` NUL-terminated).
void AddToMap(ui_res_text_map_t* map, const TCHAR* key, std::u16string_view value) {
  if (!map || !key || !*key) return;
  // lower_bound finds either the key itself or the place where it belongs, and that place serves
  // as the hint for the insert. The cast is needed for the lookup alone; the map gets heap copies
  // of its own.
  auto it = map->lower_bound(const_cast<TCHAR*>(key));
  if (it != map->end() && !map->key_comp()(const_cast<TCHAR*>(key), it->first)) return;
  map->emplace_hint(it, HeapText(key, false), HeapText(value, false));
}

// Each of the three may be null if the caller doesn't want it; AddToMap then does nothing.
struct TextMaps {
  ui_res_text_map_t* classes;
  ui_res_text_map_t* images;
  ui_res_text_map_t* vars;
};

// Reads one sheet into a new package; controls counted into *count.
ui_res_info_list_pkg_s* LoadSheet(const Sheet& sheet, int pkgNum, const std::u16string& bookDir, bool absFolders,
                                  bool withHeader, const TextMaps& maps, int* count) {
  // The rows are read from top to bottom, and scene, group and group rectangle carry over to the
  // rows below until a new cell replaces them. Scenes and groups are created when their first
  // control turns up.
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  pkg->pkg_num = pkgNum;
  const std::u16string sheetName = sheet.name() ? sheet.name() : u"";
  pkg->sheet_name = HeapText(sheetName, false);
  pkg->layout_dir = HeapText(bookDir, false);
  // Must come before the rows, since new scenes take the package's ratio. Without the header the
  // package keeps the values it was created with.
  if (withHeader) ReadPackageBlock(sheet, pkg, bookDir, absFolders);
  const ColumnMap map = FindColumns(sheet);
  // Copies, not views: the reader of a row, with its number texts, is gone when the next row is
  // compared.
  std::u16string sceneCell, groupCell, groupRect;
  NumberedCell sn, gn;
  const int rows = sheet.lastRow();
  const int span = MappedSpan(map);
  // One buffer serves all rows; each RowReader fills it anew.
  std::vector<platform::workbook::CellValue> cells(static_cast<size_t>(span));
  for (int row = UILAYOUT_FIRST_CTRL_ROW; row < rows; ++row) {
    const RowReader r(sheet, map, row, cells.data(), span);
    const std::u16string_view s = r.Text(UILAYOUT_COL_SCENE), g = r.Text(UILAYOUT_COL_GROUP);
    // A blank or repeated cell continues the current scene. A new scene forgets the group, so that
    // an equal group text under it is parsed again instead of being taken for a repeat.
    if (!s.empty() && s != sceneCell) {
      sceneCell = s;
      sn = ParseNumberedCell(sceneCell);
      groupCell.clear();
      gn = NumberedCell();
    }
    if (!g.empty() && g != groupCell) {
      groupCell = g;
      gn = ParseNumberedCell(groupCell);
      // The rectangle of the former group must not pass to the new one. It is cleared before this
      // row's own rectangle is read.
      groupRect.clear();
    }
    const std::u16string_view rect = r.Text(UILAYOUT_COL_GROUP_RECT);
    if (!rect.empty()) groupRect = rect;
    // A row without a type can still set scene, group and rectangle for the rows below, but it
    // makes no control.
    if (r.Text(UILAYOUT_COL_TYPE).empty()) continue;

    // The index operator adds a null slot for a new number, and the reference lets the code below
    // fill it. If a number comes back later, the scene is reused with the name and kind it got
    // first.
    ui_res_scene_info_s*& scene = (*pkg->scenes)[sn.num];
    if (!scene) {
      scene = GfxNewUIResSceneInfo();
      scene->pkg = pkg;
      scene->scene_num = sn.num;
      scene->scene_kind = SceneKindOf(sn.kind);
      scene->name = HeapText(ClassNameForm(sn.name), false);
      scene->name_lower = HeapText(LowerNameForm(sn.name), false);
      scene->px_dp_ratio = pkg->px_dp_ratio;
      if (sn.num > pkg->last_scene_num) pkg->last_scene_num = sn.num;
    }
    // Rows that come before any group cell of their scene land in group 0. Group numbers count
    // within their scene.
    ui_res_group_info_s*& group = (*scene->groups)[gn.num];
    if (!group) {
      group = GfxNewUIResGroupInfo();
      group->scene = scene;
      group->scene_num = static_cast<BYTE>(sn.num);
      group->group_num = gn.num;
      group->group_kind = GroupKindOf(gn.kind);
      group->name = HeapText(ClassNameForm(gn.name), false);
      group->name_lower = HeapText(LowerNameForm(gn.name), false);
      TCHAR** texts[4] = {&group->cell_text_1, &group->cell_text_2, &group->cell_text_3, &group->cell_text_4};
      // Missing texts become null here, while the names above become empty strings.
      for (int i = 0; i < 4; ++i) *texts[i] = HeapText(gn.texts[i]);
      group->cell_num_1 = static_cast<BYTE>(gn.nums[0]);
      group->cell_num_2 = static_cast<BYTE>(gn.nums[1]);
      group->cell_num_3 = gn.nums[2];
      group->cell_num_4 = gn.nums[3];
      Box_s b{};
      // The rectangle counts only at the moment the group is created, so it must stand no later
      // than the row of the group's first control.
      if (!groupRect.empty() && Str2Box(groupRect.c_str(), &b, u',', nullptr)) {
        group->rect[0] = b.x;
        group->rect[1] = b.y;
        group->rect[2] = b.width;
        group->rect[3] = b.height;
      }
      // The scene takes the rectangle of its first group that has a width or height; after that
      // this test keeps it.
      if (!scene->rect[2] && !scene->rect[3]) std::memcpy(scene->rect, group->rect, sizeof scene->rect);
      if (gn.num > scene->last_group_num) scene->last_group_num = gn.num;
      AddToMap(maps.classes, group->name, sheetName);
    }
    // The marks are only ever switched on: one row with "O" is enough, and blank cells in other
    // rows do not undo it.
    if (r.Switch(UILAYOUT_COL_START, 0)) group->is_start_group = 1;
    if (r.Switch(UILAYOUT_COL_SUB_WIDGET, 0)) group->is_sub_widget = 1;

    ui_res_info_s* c = GfxNewUIResInfo();
    r.Fill(c);
    // Without a number cell the control gets the running count, which goes on across sheets: after
    // 4 controls on earlier sheets the first one here is 5.
    c->ctrl_num = r.Int(UILAYOUT_COL_NO, *count + 1);
    c->scene_num = static_cast<BYTE>(sn.num);
    c->group_num = gn.num;
    c->owner_group = group;
    // Group and package lists hold the same pointer, so whoever removes a control must take it out
    // of both and free it once.
    GfxUIResGroupCtrls(group)->push_back(c);
    pkg->ctrls->push_back(c);
    // Types 1 and 2 are backgrounds. The first one becomes the background on each level that has
    // none yet, and the group also takes its label size from it.
    if (c->ctrl_type == 1 || c->ctrl_type == 2) {
      if (!group->bg_ctrl) {
        group->bg_ctrl = c;
        group->label_size_01mm[0] = c->size.cx;
        group->label_size_01mm[1] = c->size.cy;
      }
      if (!scene->bg_ctrl) scene->bg_ctrl = c;
      if (!pkg->bg_ctrl) {
        pkg->bg_ctrl = c;
        if (c->ctrl_id_text) SetHeapText(&pkg->bg_ctrl_id, View(c->ctrl_id_text));
      }
    }
    // The map keeps the first entry of a key, so an image used by several controls is listed with
    // the variable name of the first.
    if (c->image_path && *c->image_path) AddToMap(maps.images, c->image_path, View(c->var_name));
    if (c->var_name && *c->var_name) {
      // The key joins group and variable, as in "Main.btnOk", so equal variable names in different
      // groups stay apart.
      std::u16string key(View(group->name));
      key += u'.';
      key += View(c->var_name);
      AddToMap(maps.vars, key.c_str(), View(c->title));
    }
    ++*count;
  }
  return pkg;
}

}  // namespace

// Returns the package of the named sheet, or the first one loaded if no sheet has that name.
// `info` receives the number of sheets and `count` the number of controls, or -1 if the arguments
// or the file can't be used. If no sheet was chosen, the result is null with a count of 0.
ui_res_info_list_pkg_s* CodeGenLoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName, int* info,
                                                     BOOL allSheets, ui_res_pkg_map_t* pkgs,
                                                     ui_res_text_map_t* classMap, ui_res_text_map_t* imageMap,
                                                     ui_res_text_map_t* varMap, int* count, int absFolders,
                                                     int withHeader) {
  if (info) *info = 0;
  if (count) *count = 0;
  if (!path || !*path || !pkgs) {
    if (count) *count = -1;
    return nullptr;
  }
  auto book = platform::workbook::Book::CreateForPath(path);
  // Nothing has been added to the caller's map up to here, so a failed load leaves it unchanged.
  if (!book || !book->load(path)) {
    if (count) *count = -1;
    return nullptr;
  }
  const std::u16string wanted = sheetName ? Trim(sheetName) : std::u16string();
  const std::u16string bookDir = FolderOf(path);
  // Numbering goes on after the highest key, so packages of earlier calls are not replaced: with 1
  // and 2 present the next is 3.
  int nextNum = pkgs->empty() ? 1 : pkgs->rbegin()->first + 1;
  int controls = 0, loaded = 0;
  ui_res_info_list_pkg_s *named = nullptr, *first = nullptr;
  const TextMaps maps{classMap, imageMap, varMap};
  for (int i = 0; i < book->sheetCount(); ++i) {
    const Sheet* sheet = book->sheet(i);
    if (!sheet) continue;
    // Worked out even when all sheets are read, because the named sheet still decides which
    // package is returned.
    const bool isNamed = !wanted.empty() && sheet->name() && EqualNoCase(Trim(sheet->name()), wanted);
    if (!allSheets && !isNamed) continue;
    // The number is drawn only for a sheet that is really read, so skipped sheets leave no gaps.
    ui_res_info_list_pkg_s* pkg = LoadSheet(*sheet, nextNum++, bookDir, absFolders != 0, withHeader != 0, maps,
                                            &controls);
    (*pkgs)[pkg->pkg_num] = pkg;
    ++loaded;
    if (!first) first = pkg;
    if (isNamed && !named) named = pkg;
  }
  if (info) *info = loaded;
  if (count) *count = controls;
  return named ? named : first;
}
