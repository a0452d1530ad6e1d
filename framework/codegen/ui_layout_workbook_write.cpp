// GUI_LAYOUT sheets written from layout packages (the cell layout is
// described in ui_layout_workbook.h), and the whole-workbook save.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "codegen_excel.h"
#include "ui_design_text_file.h"
#include "ui_layout_workbook.h"
#include "ui_layout_workbook_cells.h"
#include "ui_res_codegen.h"

using namespace uilayout;
using platform::workbook::Book;
using platform::workbook::Font;
using platform::workbook::Format;
using platform::workbook::Sheet;

namespace {

// ClearArea takes this as an exclusive column bound, so clearing the header rows of an existing
// sheet stops before column 5 and leaves the info block at kInfoCol as it was.
constexpr int kHeaderCols = 5;  // columns 0..4 hold the package block's pairs
constexpr int kInfoCol = 6;

// `cap` counts TCHARs including the terminator and must be at least 1, because `cap - 1` is
// unsigned. With cap 32 at most 31 units are kept and longer names are cut.
void CopyName(TCHAR* out, size_t cap, std::u16string_view s) {
  const size_t n = s.size() < cap - 1 ? s.size() : cap - 1;
  std::memcpy(out, s.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

// Fills "%s" and "%d" of a pattern in order.
std::u16string Fill(std::u16string_view pattern, const std::vector<std::u16string>& texts, const std::vector<int>& nums) {
  std::u16string out;
  // Texts and numbers are counted separately, so only the order within each kind matters:
  // "%s=%dx%d" with {"A"} and {3, 4} gives "A=3x4". A placeholder whose list has run out is
  // dropped from the result, and any other '%' is copied as it stands.
  size_t t = 0, n = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u's' || pattern[i + 1] == u'd')) {
      if (pattern[i + 1] == u's') {
        if (t < texts.size()) out += texts[t++];
      } else if (n < nums.size()) {
        out += Ascii(std::to_string(nums[n++]));
      }
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Empty text still gets a formatted blank cell, so that borders show around a missing value. With
// neither text nor format the cell is not touched, and whatever it held before stays.
void PutText(Sheet* sheet, int row, int col, std::u16string_view text, Format* format) {
  if (!text.empty())
    sheet->writeStr(row, col, text, format);
  else if (format)
    sheet->writeBlank(row, col, format);
}

std::u16string Pick(const TCHAR* given, const TCHAR* fallback) {
  return given && *given ? std::u16string(given) : std::u16string(View(fallback));
}

// The words are joined with ", ", so orientation 1 with singleton mode 2 gives "landscape,
// singleton2". Orientations other than 1 and 2 add no word, and a package with nothing set gives
// an empty text.
std::u16string UiStyleText(const ui_res_info_list_pkg_s* pkg) {
  std::u16string t;
  auto add = [&t](std::u16string_view w) {
    if (!t.empty()) t += u", ";
    t += w;
  };
  if (pkg->orientation == 1) add(u"landscape");
  if (pkg->orientation == 2) add(u"portrait");
  if (pkg->singleton_mode) add(Ascii("singleton" + std::to_string(pkg->singleton_mode)));
  if (pkg->is_live_wallpaper) add(u"live.wallpaper");
  return t;
}

void WriteColumnTitles(Sheet* sheet, const UILayoutFormats_s* formats) {
  Format* f = formats ? formats->column_title : nullptr;
  for (int c = 0; c < UILAYOUT_COLUMNS; ++c) {
    sheet->writeStr(UILAYOUT_TITLE_ROW, c, UILAYOUT_COLUMN_TITLES[c], f);
    // Widths are set only when there are formats with a positive width_extra; otherwise the
    // columns keep the width they have. With an extra of 5, a title of 6 characters gives 11,
    // while one of 2 gives 7 and is raised to the minimum of 8.
    if (formats && formats->width_extra > 0) {
      const double w = static_cast<double>(std::u16string_view(UILAYOUT_COLUMN_TITLES[c]).size()) + formats->width_extra;
      sheet->setCol(c, c, w < 8 ? 8 : w);
    }
  }
}

// Removes the cells (and the merges touching them) of rows first.. with the
// columns below `lastCol` (-1: every column).
void ClearArea(Sheet* sheet, int firstRow, int lastRowExcl, int lastColExcl) {
  // The used range is taken once: it is computed again after every change.
  const int usedRows = sheet->lastRow(), usedCols = sheet->lastCol();
  // Both end bounds are exclusive and are cut to the used range, so that no cells outside it are
  // visited.
  const int endCol = lastColExcl < 0 || lastColExcl > usedCols ? usedCols : lastColExcl;
  const int endRow = lastRowExcl < usedRows ? lastRowExcl : usedRows;
  // Merges are walked from the last to the first because delMerge takes entries out of the list
  // being indexed; going upwards would skip the entry that moves into the freed place.
  for (int i = sheet->mergeCount() - 1; i >= 0; --i) {
    int r0, r1, c0, c1;
    if (!sheet->merge(i, &r0, &r1, &c0, &c1)) continue;
    // The rows of a merge are inclusive, hence `>=` for its end and `<` for its start. A merge
    // that only partly overlaps the area is removed whole, but its cells outside the area are not
    // cleared.
    if (r1 >= firstRow && r0 < lastRowExcl && c0 < endCol) sheet->delMerge(r0, c0);
  }
  for (int r = firstRow; r < endRow; ++r)
    for (int c = 0; c < endCol; ++c)
      if (sheet->cellType(r, c) != platform::workbook::CellType::Empty) sheet->clearCell(r, c);
}

// A run of equal cells in one column, merged when it ends.
struct MergeRun {
  int col;
  // -1 means that no run is open; Close then merges nothing, which lets the first control row go
  // through the same path as later ones.
  int first = -1;
  std::u16string text;
  // `lastRow` is the last row of the run, inclusive. A run from row 5 to row 7 blanks rows 6 and 7
  // and merges 5..7; a run of one row is left as a plain cell.
  void Close(Sheet* sheet, int lastRow, Format* format) {
    if (first >= 0 && lastRow > first) {
      // Every row was written with its own copy of the text, so the lower cells are emptied before
      // the merge and only the top one keeps the value. Writing them as formatted blanks keeps
      // their cell format.
      for (int r = first + 1; r <= lastRow; ++r) {
        if (format)
          sheet->writeBlank(r, col, format);
        else
          sheet->clearCell(r, col);
      }
      sheet->setMerge(first, lastRow, col, col);
    }
    // The reset also happens when nothing was merged, so a closed run cannot be extended or closed
    // a second time.
    first = -1;
    text.clear();
  }
};

bool FileExists(const TCHAR* path) {
  // The error_code overload makes a failed lookup come back as false instead of throwing. A
  // directory at the path also counts as no file.
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::NativePath(path), ec);
}

// A font of the book as its getters show it. A save looks for an identical
// font or format before it adds one, so that saving a workbook again and
// again does not grow its style tables towards the layer's limits.
struct FontLook {
  std::u16string name;
  double size;
  bool bold, italic, strike;
  platform::workbook::Underline underline;
  platform::workbook::Script script;
  int color;
  uint32_t rgb;
  // Compares every member, the size as an exact double, so a font that differs only in colour or
  // underline is not reused.
  bool operator==(const FontLook&) const = default;
};

// The values are given by position: their order must follow the member order of FontLook, and a
// new member needs its getter here.
FontLook LookOf(const Font* f) {
  return {std::u16string(View(f->name())), f->size(), f->bold(), f->italic(), f->strikeOut(), f->underline(),
          f->script(), f->color(), f->colorRgb()};
}

// A font like the book's default one with the given name, size and weight.
Font* FindOrAddFont(Book* book, const std::u16string& name, double size, bool bold) {
  const Font* base = book->font(0);
  if (!base) return nullptr;
  // Everything not asked for (italic, strike-out, underline, script, colour) is taken from font 0,
  // so the search accepts only fonts that differ from it in name, size and weight at most.
  FontLook want = LookOf(base);
  want.name = name;
  want.size = size;
  want.bold = bold;
  for (int i = 0; i < book->fontCount(); ++i)
    if (Font* f = book->font(i); f && LookOf(f) == want) return f;
  Font* f = book->addFont();
  if (!f) return nullptr;
  // Only the three requested properties are set. A later save finds this font again as long as the
  // rest of a new font looks like font 0.
  f->setName(name);
  f->setSize(size);
  f->setBold(bold);
  return f;
}

struct FormatLook {
  // Compared by pointer, not by look: two equal fonts at different addresses make two different
  // formats. The fonts therefore come from FindOrAddFont, which hands back the existing object.
  Font* font;
  int numFormat;
  platform::workbook::HAlign alignH;
  platform::workbook::VAlign alignV;
  bool wrap, shrink, locked, hidden;
  int indent, rotation;
  platform::workbook::BorderStyle border[4];  // left, right, top, bottom
  int borderColor[4];
  platform::workbook::FillPattern fill;
  int fillFg, fillBg;
  bool operator==(const FormatLook&) const = default;
};

FormatLook LookOf(const Format* f) {
  return {f->font(),
          f->numFormat(),
          f->alignH(),
          f->alignV(),
          f->wrap(),
          f->shrinkToFit(),
          f->locked(),
          f->hidden(),
          f->indent(),
          f->rotation(),
          {f->borderLeft(), f->borderRight(), f->borderTop(), f->borderBottom()},
          {f->borderLeftColor(), f->borderRightColor(), f->borderTopColor(), f->borderBottomColor()},
          f->fillPattern(),
          f->patternForegroundColor(),
          f->patternBackgroundColor()};
}

// The book's format that looks as `want` (built from the default format),
// else a new copy of the default format given the differences.
Format* FindOrAddFormat(Book* book, const FormatLook& want) {
  // The search comes first, so a second save of the same workbook with the same fonts gets its
  // formats here and adds none.
  for (int i = 0; i < book->formatCount(); ++i)
    if (Format* f = book->format(i); f && LookOf(f) == want) return f;
  const Format* base = book->format(0);
  Format* f = base ? book->addFormat() : nullptr;
  if (!f) return nullptr;
  // The new format starts from the default, so only what differs from the default is set below.
  // `want` must for that reason be built from LookOf(book->format(0)); a member added to
  // FormatLook needs a line here too, or the new format would not match `want` on the next search.
  const FormatLook have = LookOf(base);
  // The font is the one setter whose result decides the outcome, as a format with the wrong font
  // would be of no use to the caller.
  if (want.font != have.font && !f->setFont(want.font)) return nullptr;
  if (want.numFormat != have.numFormat) f->setNumFormat(want.numFormat);
  if (want.alignH != have.alignH) f->setAlignH(want.alignH);
  if (want.alignV != have.alignV) f->setAlignV(want.alignV);
  if (want.wrap != have.wrap) f->setWrap(want.wrap);
  if (want.shrink != have.shrink) f->setShrinkToFit(want.shrink);
  if (want.locked != have.locked) f->setLocked(want.locked);
  if (want.hidden != have.hidden) f->setHidden(want.hidden);
  if (want.indent != have.indent) f->setIndent(want.indent);
  if (want.rotation != have.rotation) f->setRotation(want.rotation);
  // The indexes follow the order used by LookOf: 0 left, 1 right, 2 top, 3 bottom, for the styles
  // and for the colours below.
  if (want.border[0] != have.border[0]) f->setBorderLeft(want.border[0]);
  if (want.border[1] != have.border[1]) f->setBorderRight(want.border[1]);
  if (want.border[2] != have.border[2]) f->setBorderTop(want.border[2]);
  if (want.border[3] != have.border[3]) f->setBorderBottom(want.border[3]);
  if (want.borderColor[0] != have.borderColor[0]) f->setBorderLeftColor(want.borderColor[0]);
  if (want.borderColor[1] != have.borderColor[1]) f->setBorderRightColor(want.borderColor[1]);
  if (want.borderColor[2] != have.borderColor[2]) f->setBorderTopColor(want.borderColor[2]);
  if (want.borderColor[3] != have.borderColor[3]) f->setBorderBottomColor(want.borderColor[3]);
  if (want.fill != have.fill) f->setFillPattern(want.fill);
  if (want.fillFg != have.fillFg) f->setPatternForegroundColor(want.fillFg);
  if (want.fillBg != have.fillBg) f->setPatternBackgroundColor(want.fillBg);
  return f;
}

}  // namespace

void CodeGenDefaultUserFontNames(UserFontNames_s* fonts) {
  if (!fonts) return;
  *fonts = UserFontNames_s{};
  // 32 is the room passed to CopyName for each name, terminator included.
  CopyName(fonts->font_name_1, 32, u"바탕");
  fonts->font_size_1 = 11;
  CopyName(fonts->font_name_2, 32, u"굴림");
  fonts->font_size_2 = 16;
  fonts->bold_flags = 0;
  // Being positive, this also turns on the column widths in WriteColumnTitles.
  fonts->width_extra = 5;
}

int CodeGenMakeUILayoutFormats(Book* book, const UserFontNames_s* fonts, UILayoutFormats_s* out) {
  if (!book || !out) return 0;
  UserFontNames_s defaults;
  CodeGenDefaultUserFontNames(&defaults);
  if (!fonts) fonts = &defaults;
  *out = UILayoutFormats_s{};
  // Each missing setting falls back by itself: an empty name or a size of 0 or less takes the
  // default, while the caller's other values stay in force.
  const std::u16string cellName(View(fonts->font_name_1[0] ? fonts->font_name_1 : defaults.font_name_1));
  const std::u16string titleName(View(fonts->font_name_2[0] ? fonts->font_name_2 : defaults.font_name_2));
  const double cellSize = fonts->font_size_1 > 0 ? fonts->font_size_1 : 11;
  const double titleSize = fonts->font_size_2 > 0 ? fonts->font_size_2 : 16;
  // Bit 0 of bold_flags is the weight of the cell font, bit 1 that of the title font; a value of 2
  // gives a bold title and normal cells. Labels and column titles use boldFont whatever the flags
  // say. With bit 0 set, the search for boldFont simply finds cellFont.
  Font* cellFont = FindOrAddFont(book, cellName, cellSize, (fonts->bold_flags & 1) != 0);
  Font* titleFont = FindOrAddFont(book, titleName, titleSize, (fonts->bold_flags & 2) != 0);
  Font* boldFont = FindOrAddFont(book, cellName, cellSize, true);
  if (!cellFont || !titleFont || !boldFont) return 0;

  using platform::workbook::BorderStyle;
  // `look` is changed step by step and each format takes over what was set before it, so the order
  // counts. The header title is made before the borders are added; label, value and column title
  // all carry the thin borders.
  FormatLook look = LookOf(book->format(0));
  look.font = titleFont;
  out->header_title = FindOrAddFormat(book, look);
  look.font = boldFont;
  look.border[0] = look.border[1] = look.border[2] = look.border[3] = BorderStyle::Thin;
  out->label = FindOrAddFormat(book, look);
  look.font = cellFont;
  out->value = FindOrAddFormat(book, look);
  look.font = boldFont;
  look.alignH = platform::workbook::HAlign::Center;
  look.fill = platform::workbook::FillPattern::Solid;
  look.fillFg = 22;  // grey of the palette
  out->column_title = FindOrAddFormat(book, look);
  // Starts again from the default, so that control cells get neither the borders nor the grey fill
  // and centring of the column titles.
  look = LookOf(book->format(0));
  look.font = cellFont;
  // Vertical centring puts the text of a merged scene or group cell in the middle of its rows.
  look.alignV = platform::workbook::VAlign::Center;
  out->cell = FindOrAddFormat(book, look);
  out->width_extra = fonts->width_extra;
  // All five formats or none: on failure the struct is emptied, so a caller cannot go on with a
  // partial set.
  if (!out->header_title || !out->label || !out->value || !out->column_title || !out->cell) {
    *out = UILayoutFormats_s{};
    return 0;
  }
  return 1;
}

int CodeGenWriteUILayoutPkgHeaderToExcel(Sheet* sheet, const ui_res_info_list_pkg_s* pkg, const TCHAR* headerTitle,
                                         const TCHAR* modelName, const TCHAR* packageName, const TCHAR* appName,
                                         const TCHAR* className, const TCHAR* baseClass, const TCHAR* moduleName,
                                         int screenWidth, int screenHeight, const TCHAR* relFolder,
                                         const UILayoutFormats_s* formats, BOOL infoBlock, BOOL defaultRow) {
  if (!sheet) return 0;
  // A null package is replaced by a zeroed one, so the field lookups below need no null checks and
  // the header can be written from the arguments alone.
  ui_res_info_list_pkg_s empty{};
  const ui_res_info_list_pkg_s* p = pkg ? pkg : &empty;
  Format* labelF = formats ? formats->label : nullptr;
  Format* valueF = formats ? formats->value : nullptr;
  PutText(sheet, 0, 0, View(headerTitle), formats ? formats->header_title : nullptr);
  // Width and height fall back to the package separately: an argument of 720 x 0 takes 720 from
  // the caller and the height from screen_size[1].
  const int width = screenWidth > 0 ? screenWidth : p->screen_size[0];
  const int height = screenHeight > 0 ? screenHeight : p->screen_size[1];
  const std::u16string rel(View(relFolder));
  const std::u16string cls = Pick(className, p->class_name);
  for (const HeaderLabel& h : kHeaderLabels) {
    std::u16string value;
    switch (h.field) {
      case HeaderField::ClassName: value = cls; break;
      case HeaderField::BaseClass: value = Pick(baseClass, p->base_class); break;
      case HeaderField::ModuleName: value = Pick(moduleName, p->module_name); break;
      case HeaderField::PackageName: value = Pick(packageName, p->package_name); break;
      case HeaderField::AppName: value = Pick(appName, p->app_name); break;
      case HeaderField::ModelName: value = Pick(modelName, p->model_name); break;
      case HeaderField::ScreenSize: value = SizeText(width, height); break;
      case HeaderField::BaseScreenSize:
        // The base size falls back to the screen size only when both its parts are 0. If just one
        // is set, the pair is written as it stands.
        value = p->base_screen_size[0] || p->base_screen_size[1]
                    ? SizeText(p->base_screen_size[0], p->base_screen_size[1])
                    : SizeText(width, height);
        break;
      case HeaderField::ResDir: value = RelativeTo(View(p->res_dir), rel); break;
      case HeaderField::OutputDir: value = RelativeTo(View(p->output_dir), rel); break;
      case HeaderField::PxDpRatio: value = NumberText(p->px_dp_ratio > 0 ? p->px_dp_ratio : 1.0); break;
      case HeaderField::UiStyle: value = UiStyleText(p); break;
      default:
        // The remaining fields are found through member pointers: HeaderText gives a text member,
        // HeaderSwitch a BYTE shown as O or X. A field known to neither keeps an empty value, so
        // its label is still written beside a blank cell.
        if (TCHAR* ui_res_info_list_pkg_s::*text = HeaderText(h.field))
          value = View(p->*text);
        else if (BYTE ui_res_info_list_pkg_s::*sw = HeaderSwitch(h.field))
          value = p->*sw ? u"O" : u"X";
        break;
    }
    sheet->writeStr(h.row, h.col, h.label, labelF);
    // The ratio goes in as a number cell instead of text; 0 or a negative ratio is written as 1.
    if (h.field == HeaderField::PxDpRatio)
      sheet->writeNum(h.row, h.col + 1, p->px_dp_ratio > 0 ? p->px_dp_ratio : 1.0, valueF);
    else
      PutText(sheet, h.row, h.col + 1, value, valueF);
  }
  if (infoBlock) {
    const std::u16string_view labels = UILAYOUT_INFO_LABELS;
    size_t pos = 0;
    int row = 1;
    // Splits the label list at ';', one label per row from row 1. For "a;b" (size 3) the first
    // pass takes 0..1 and moves pos to 2, the second takes 2..3 and moves pos to 4, which ends the
    // loop. Labels that would pass the header rows are left out.
    while (pos <= labels.size() && row < UILAYOUT_HEADER_ROWS) {
      size_t end = labels.find(u';', pos);
      if (end == std::u16string_view::npos) end = labels.size();
      sheet->writeStr(row, kInfoCol, labels.substr(pos, end - pos), labelF);
      if (valueF) sheet->writeBlank(row, kInfoCol + 1, valueF);
      ++row;
      pos = end + 1;
    }
  }
  WriteColumnTitles(sheet, formats);
  // The result is the next free control row: the first one when no default row is written, else
  // the one after it.
  if (!defaultRow) return UILAYOUT_FIRST_CTRL_ROW;
  Format* cellF = formats ? formats->cell : nullptr;
  // Class name and size are each passed twice because Fill uses up an argument with every
  // placeholder; the pattern takes them in the order class, class, width, height, width, height.
  const std::u16string row = Fill(UILAYOUT_DEFAULT_BG_ROW, {cls, cls}, {width, height, width, height});
  sheet->writeNum(UILAYOUT_FIRST_CTRL_ROW, UILAYOUT_COL_NO, 1, cellF);
  CodeGenWriteRowDataToExcel(sheet, UILAYOUT_FIRST_CTRL_ROW, UILAYOUT_COL_SCENE, row.c_str(), u';', 0, cellF);
  return UILAYOUT_FIRST_CTRL_ROW + 1;
}

int CodeGenWriteRowDataToExcel2(Sheet* sheet, int row, int sceneNum, const ui_res_scene_info_s* scene,
                                const ui_res_group_info_s* group, const ui_res_info_s* c,
                                const UILayoutFormats_s* formats) {
  // A row above the first control row is refused, so that a wrong index cannot overwrite the
  // header or the column titles.
  if (!sheet || !c || row < UILAYOUT_FIRST_CTRL_ROW) return 0;
  Format* f = formats ? formats->cell : nullptr;
  // Counts the cells whose write succeeded with a value; blanks written only for their format are
  // not counted.
  int n = 0;
  auto text = [&](int col, std::u16string_view t) {
    if (t.empty()) {
      if (f) sheet->writeBlank(row, col, f);
      return;
    }
    if (sheet->writeStr(row, col, t, f)) ++n;
  };
  auto num = [&](int col, double v) {
    if (sheet->writeNum(row, col, v, f)) ++n;
  };
  auto sw = [&](int col, int on) { text(col, on ? u"O" : u"X"); };
  // With `always` a point of (0, 0) is written out, as it is a real position. For offset, crop and
  // gap it means "not set" and leaves the cell blank.
  auto point = [&](int col, const POINT& p, bool always) {
    text(col, always || p.x || p.y ? PointText(p.x, p.y) : std::u16string());
  };
  // Four zeros leave the cell blank; a single non-zero side is enough to write all four.
  auto box = [&](int col, const int b[4]) {
    text(col, b[0] || b[1] || b[2] || b[3] ? BoxText(b[0], b[1], b[2], b[3]) : std::u16string());
  };

  num(UILAYOUT_COL_NO, c->ctrl_num);
  text(UILAYOUT_COL_SCENE, SceneCellText(sceneNum, scene));
  text(UILAYOUT_COL_GROUP, GroupCellText(group));
  text(UILAYOUT_COL_GROUP_RECT,
       group ? BoxText(group->rect[0], group->rect[1], group->rect[2], group->rect[3]) : std::u16string());
  text(UILAYOUT_COL_TITLE, View(c->title));
  text(UILAYOUT_COL_CAPTION, View(c->caption));
  // Type 1 is written as a word, every other type as its number.
  if (c->ctrl_type == 1)
    text(UILAYOUT_COL_TYPE, u"Background");
  else
    num(UILAYOUT_COL_TYPE, c->ctrl_type);
  sw(UILAYOUT_COL_USED, c->is_used);
  text(UILAYOUT_COL_CTRL_ID, View(c->ctrl_id_text));
  text(UILAYOUT_COL_VAR_NAME, View(c->var_name));
  TCHAR words[128];
  GetUICtrlFlagTextFromNum(c->ui_flags, words);
  // The words are turned back into a number to check that they say everything. If some bit has no
  // word the two values differ, and the flags are written in hex instead so that no bit is lost.
  if (GetUICtrlFlagNumFromText(words) == c->ui_flags) {
    text(UILAYOUT_COL_FLAGS, words);
  } else {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", c->ui_flags);
    text(UILAYOUT_COL_FLAGS, Ascii(hex));
  }
  sw(UILAYOUT_COL_BORDER, c->has_border);
  point(UILAYOUT_COL_POS, c->pos, true);
  text(UILAYOUT_COL_SIZE, SizeText(c->size.cx, c->size.cy));
  sw(UILAYOUT_COL_NO_DISABLED, c->no_disabled_image);
  sw(UILAYOUT_COL_INDICATOR_ON, c->indicator_on);
  text(UILAYOUT_COL_INDICATOR_SIZE, c->indicator_size.cx || c->indicator_size.cy
                                        ? SizeText(c->indicator_size.cx, c->indicator_size.cy)
                                        : std::u16string());
  text(UILAYOUT_COL_SUB_IMAGE, View(c->sub_image_path));
  text(UILAYOUT_COL_IMAGE, View(c->image_path));
  num(UILAYOUT_COL_SLEEP, c->sleep_time);
  num(UILAYOUT_COL_ANIM_DELAY, c->anim_delay);
  num(UILAYOUT_COL_BG_TYPE, c->bg_type);
  num(UILAYOUT_COL_MAX_CHARS, c->max_chars);
  box(UILAYOUT_COL_TEXT_AREA, c->text_area[1]);
  text(UILAYOUT_COL_FONT_NAME, View(c->font_name));
  TCHAR style[64];
  CodeGenGetFontAndTextStyleByText(style, 0, c->font_style[0], c->text_format[0]);
  text(UILAYOUT_COL_STYLE, style);
  const int* pad = c->text_padding;
  // The cell stays blank only if all four values are 0; {4, 0, 4, 0} is written as "4, 0, 4, 0",
  // keeping each value in its place.
  text(UILAYOUT_COL_PADDING, pad[0] || pad[1] || pad[2] || pad[3]
                                 ? Ascii(std::to_string(pad[0]) + ", " + std::to_string(pad[1]) + ", " +
                                         std::to_string(pad[2]) + ", " + std::to_string(pad[3]))
                                 : std::u16string());
  num(UILAYOUT_COL_FONT_SIZE, c->font_size[0]);
  num(UILAYOUT_COL_LINE_SPACING, c->line_spacing);
  text(UILAYOUT_COL_REFILL_DIR, c->text_bg_refill_dir ? std::u16string(1, c->text_bg_refill_dir) : std::u16string());
  text(UILAYOUT_COL_COLOR_N, ColorText(c->text_color));
  text(UILAYOUT_COL_BG_COLOR, ColorText(c->bg_color));
  text(UILAYOUT_COL_BORDER_COLOR, ColorText(c->border_color));
  text(UILAYOUT_COL_COLOR_C, ColorText(c->text_color_check));
  text(UILAYOUT_COL_COLOR_Q, ColorText(c->text_color_check_push));
  text(UILAYOUT_COL_COLOR_D, ColorText(c->text_color_disabled));
  text(UILAYOUT_COL_COLOR_SEL, ColorText(c->text_color_selected[0]));
  text(UILAYOUT_COL_COLOR_2, ColorText(c->text_color_pressed));
  point(UILAYOUT_COL_OFFSET, c->offset_pt, false);
  point(UILAYOUT_COL_CROP, c->crop_pos, false);
  point(UILAYOUT_COL_MID_GAP, c->mid_gap, false);
  text(UILAYOUT_COL_CLICK, View(c->click_script));
  text(UILAYOUT_COL_PARAMS, View(c->params));
  text(UILAYOUT_COL_COMMENT, View(c->comment));
  text(UILAYOUT_COL_HEADER_CSS, View(c->header_css));
  std::u16string varType;
  // The code may fill both characters without a terminator, hence the bound of 2 as well as the
  // stop at 0.
  for (int i = 0; i < 2 && c->var_type_code[i]; ++i) varType += c->var_type_code[i];
  text(UILAYOUT_COL_VAR_TYPE, varType);
  sw(UILAYOUT_COL_MENU, c->has_menu);
  box(UILAYOUT_COL_TEXT_AREA2, c->text_area[2]);
  box(UILAYOUT_COL_TEXT_AREA3, c->text_area[3]);
  box(UILAYOUT_COL_TEXT_AREA4, c->text_area[4]);
  // These two switches belong to the group, so each control row of a group repeats them; without a
  // group they are X.
  sw(UILAYOUT_COL_START, group && group->is_start_group);
  sw(UILAYOUT_COL_SUB_WIDGET, group && group->is_sub_widget);
  text(UILAYOUT_COL_TYPE_NAME, View(c->type_name));
  return n;
}

namespace {

// Whether a package has a control to write.
bool HasControls(const ui_res_info_list_pkg_s* pkg) {
  // `pkg->scenes` must not be null; the save checks it before calling. The same null entries are
  // passed over as in the loop of WritePackage, so true means that at least one control row will
  // be written.
  for (const auto& [sceneNum, scene] : *pkg->scenes) {
    if (!scene || !scene->groups) continue;
    for (const auto& [groupNum, group] : *scene->groups)
      if (group && group->ctrls)
        for (const ui_res_info_s* c : *group->ctrls)
          if (c) return true;
  }
  return false;
}

// A sheet whose title row names the type column: one that can hold control rows.
bool IsLayoutSheet(const Sheet* sheet) {
  // Every used column of the title row is searched, not just the type column's usual place, so a
  // sheet with rearranged columns still counts. A sheet with no used columns gives false.
  const int cols = sheet->lastCol();
  for (int c = 0; c < cols; ++c)
    if (const char16_t* t = sheet->readStr(UILAYOUT_TITLE_ROW, c);
        t && EqualNoCase(Trim(t), UILAYOUT_COLUMN_TITLES[UILAYOUT_COL_TYPE]))
      return true;
  return false;
}

// Skipped is a normal outcome and is not logged; Failed is logged by the save, which then goes on
// with the next package.
enum class PackageWrite { Written, Skipped, Failed };

// Writes one package into its sheet. A package without controls read from a
// sheet that is no GUI_LAYOUT sheet (a string table, notes, ... of the same
// workbook, read as a package when every sheet is read) leaves that sheet as
// it is: writing it would replace the sheet's cells by an empty layout.
PackageWrite WritePackage(Book* book, ui_res_info_list_pkg_s* pkg, const UILayoutFormats_s* formats, int headerFlag,
                          bool mergeCells, const std::u16string& relFolder, const SYSTEMTIME* localTime) {
  const std::u16string name(View(pkg->sheet_name));
  if (name.empty()) return PackageWrite::Failed;
  Sheet* sheet = book->findSheet(name, true);
  // This test has to come before ClearArea, while the sheet's own cells can still be looked at and
  // kept.
  if (sheet && !HasControls(pkg) && !IsLayoutSheet(sheet)) return PackageWrite::Skipped;
  const bool added = !sheet;
  if (added) sheet = book->addSheet(name);
  if (!sheet) return PackageWrite::Failed;
  if (!added) {
    // Old content goes first: a package that now has fewer controls would otherwise leave its
    // former last rows below the new ones. The header rows are cleared only if they are to be
    // rewritten, the rows from the column titles down in any case and over all columns.
    if (headerFlag) ClearArea(sheet, 0, UILAYOUT_HEADER_ROWS, kHeaderCols);
    ClearArea(sheet, UILAYOUT_TITLE_ROW, sheet->lastRow(), -1);
  }
  // A new sheet gets its header whatever headerFlag says. The info block is written only for a new
  // sheet, so what was entered there later survives further saves.
  if (headerFlag || added) {
    CodeGenWriteUILayoutPkgHeaderToExcel(sheet, pkg, u"GUI_LAYOUT", nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, pkg->screen_size[0], pkg->screen_size[1], relFolder.c_str(),
                                         formats, added, FALSE);
    if (localTime) {
      // Six WORD values of at most five digits and five separators make 35 characters, so the
      // buffer holds any SYSTEMTIME. The stamp stands beside the header title and is renewed only
      // together with the header.
      char stamp[40];
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", localTime->wYear, localTime->wMonth,
                    localTime->wDay, localTime->wHour, localTime->wMinute, localTime->wSecond);
      sheet->writeStr(0, 1, Ascii(stamp), formats ? formats->value : nullptr);
    }
  } else {
    WriteColumnTitles(sheet, formats);
  }
  Format* cellF = formats ? formats->cell : nullptr;
  MergeRun runs[3] = {{UILAYOUT_COL_SCENE, -1, {}}, {UILAYOUT_COL_GROUP, -1, {}}, {UILAYOUT_COL_GROUP_RECT, -1, {}}};
  int row = UILAYOUT_FIRST_CTRL_ROW;
  for (const auto& [sceneNum, scene] : *pkg->scenes) {
    if (!scene || !scene->groups) continue;
    // Built with the same helpers as in CodeGenWriteRowDataToExcel2, so that the texts compared
    // for merging are the texts in the cells.
    const std::u16string sceneCell = SceneCellText(sceneNum, scene);
    for (const auto& [groupNum, group] : *scene->groups) {
      if (!group || !group->ctrls) continue;
      const std::u16string groupCell = GroupCellText(group);
      const std::u16string rectCell = BoxText(group->rect[0], group->rect[1], group->rect[2], group->rect[3]);
      for (const ui_res_info_s* c : *group->ctrls) {
        if (!c) continue;
        CodeGenWriteRowDataToExcel2(sheet, row, sceneNum, scene, group, c, formats);
        if (mergeCells) {
          const std::u16string cells[3] = {sceneCell, groupCell, rectCell};
          const bool sceneChanged = runs[0].first < 0 || runs[0].text != sceneCell;
          // A new scene also starts a new group run, and a new group a new rectangle run, even if
          // the text stays the same; otherwise a merged cell could reach across the border of its
          // parent. For groups G1, G1, G2 in one scene, the third row closes the G1 run over two
          // rows while the scene run stays open.
          const bool groupChanged = sceneChanged || runs[1].text != groupCell;
          for (int k = 0; k < 3; ++k) {
            const bool changed = k == 0 ? sceneChanged : (groupChanged || runs[k].text != cells[k]);
            if (changed) {
              // The run ends on the row before this one and has to be closed before `first` and
              // `text` are replaced.
              runs[k].Close(sheet, row - 1, cellF);
              runs[k].first = row;
              runs[k].text = cells[k];
            }
          }
        }
        ++row;
      }
    }
  }
  // The last runs are still open here, as no further change closed them; `row` is one past the
  // last row written. Without any control rows no run was opened and nothing is merged.
  if (mergeCells)
    for (MergeRun& r : runs) r.Close(sheet, row - 1, cellF);
  return PackageWrite::Written;
}

}  // namespace

int CodeGenSaveUILayoutToExcel(const TCHAR* sourcePath, const TCHAR* targetPath, ui_res_pkg_map_t* pkgs,
                               ui_res_info_list_pkg_s* pkg, const SYSTEMTIME* localTime, const UserFontNames_s* fonts,
                               BOOL keepBackup, int headerFlag, BOOL withDesignText, BOOL allPackages,
                               BOOL mergeCells) {
  // The result is the number of packages written, and 0 for every failure up to the save of the
  // workbook. Sheets are changed only in memory until book->save, so each earlier return leaves
  // the target file as it was.
  if (!pkgs || !targetPath || !*targetPath) return 0;
  // The book is opened by the kind of the source; a source not there yet
  // gives nothing to keep, and the book is made for the name written.
  const bool haveSource = sourcePath && *sourcePath && FileExists(sourcePath);
  std::unique_ptr<Book> book = Book::CreateForPath(haveSource ? sourcePath : targetPath);
  if (!book) return 0;
  if (haveSource && !book->load(sourcePath)) {
    CodeGenLogText(u"GUI_LAYOUT: the workbook could not be read", -1, -1);
    return 0;
  }
  // The layer writes a book in its own kind whatever the name: a loaded .xlsx
  // under an .xls name (or the reverse) would give a file its programs cannot
  // open. Such a save is refused and nothing is written; a file saved over
  // itself keeps the kind it has.
  const bool overItself = haveSource && platform::NativePath(sourcePath) == platform::NativePath(targetPath);
  if (!overItself && book->kind() != Book::KindForPath(targetPath)) {
    CodeGenLogText(u"GUI_LAYOUT: the workbook read is not of the kind of the name to write (.xlsx / .xls); not saved",
                   -1, -1);
    return 0;
  }
  UILayoutFormats_s formats{};
  // Made once after loading and shared by all packages, since the formats belong to this book and
  // the search for equal ones needs its existing tables.
  if (!CodeGenMakeUILayoutFormats(book.get(), fonts, &formats)) {
    CodeGenLogText(u"GUI_LAYOUT: the workbook has no room for the sheet's formats; not saved", -1, -1);
    return 0;
  }
  // The header's resource and output folders are written relative to the folder of the target, not
  // of the source.
  const std::u16string relFolder = FolderOf(targetPath);
  std::vector<ui_res_info_list_pkg_s*> written;
  for (const auto& [num, p] : *pkgs) {
    if (!p || !p->scenes) continue;
    // Without allPackages, `pkg` is matched by pointer and must therefore be an entry of `pkgs`; a
    // copy of it would match nothing and the save would return 0.
    if (!allPackages && p != pkg) continue;
    switch (WritePackage(book.get(), p, &formats, headerFlag, mergeCells != 0, relFolder, localTime)) {
      case PackageWrite::Written: written.push_back(p); break;
      case PackageWrite::Skipped: break;
      case PackageWrite::Failed:
        CodeGenLogText(u"GUI_LAYOUT: a package without a usable sheet name was not written", -1, -1);
        break;
    }
  }
  // If every package was skipped or failed, the file is not rewritten and no backup is made.
  if (written.empty()) return 0;
  if (keepBackup && FileExists(targetPath)) {
    const std::u16string bak = std::u16string(targetPath) + u".bak";
    // The suffix is added to the full name ("a.xlsx" gives "a.xlsx.bak"), and FALSE lets the copy
    // replace an earlier backup. A failed copy stops the save while the old workbook is still in
    // place.
    if (!CopyFileW(targetPath, bak.c_str(), FALSE)) {
      CodeGenLogText(u"GUI_LAYOUT: the backup could not be written; the workbook was not saved", -1, -1);
      return 0;
    }
  }
  if (!book->save(targetPath)) {
    CodeGenLogText(u"GUI_LAYOUT: the workbook could not be saved", -1, -1);
    return 0;
  }
  // The design texts follow only after a successful save and only for packages that were written.
  // A failure here is logged but does not change the result.
  if (withDesignText) {
    for (ui_res_info_list_pkg_s* p : written) {
      const std::u16string folder = p->layout_dir && *p->layout_dir ? std::u16string(p->layout_dir) : relFolder;
      std::u16string path = folder;
      // Adds a separator only where one is missing: folder "out", sheet "Main" and module "app"
      // give "out/Main_app_ui_pos.txt". An empty folder stays empty, as a leading '/' would point
      // to the root.
      if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
      path += View(p->sheet_name);
      path += u'_';
      path += View(p->module_name);
      path += u"_ui_pos.txt";
      UIDesignTextSource source;
      source.header.class_name = View(p->class_name);
      source.header.base_class = View(p->base_class);
      source.header.package_name = View(p->package_name);
      source.header.module = View(p->module_name);
      source.header.inherit_option = View(p->inherit_option);
      source.header.fullscreen_imgs = View(p->fullscreen_images);
      // A map holding just this package keeps the others out of its text. `source` keeps only a
      // pointer to it, so the map has to live until the write returns.
      ui_res_pkg_map_t one{{p->pkg_num, p}};
      source.pkgs = &one;
      if (!GfxWriteUIDesignText(path.c_str(), folder.c_str(), &source, TRUE))
        CodeGenLogText(u"GUI_LAYOUT: the design text could not be written", -1, -1);
    }
  }
  return static_cast<int>(written.size());
}
