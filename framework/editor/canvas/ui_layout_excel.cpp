// GUI_LAYOUT sheets read into the layout model of the canvas (packages,
// scenes, groups, controls). The workbook is read whole into a new model
// first, so a corrupt one leaves the canvas empty and nothing half loaded.
#include "ui_layout_model.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "str_encoding.h"
#include "str_geometry.h"
#include "platform/kits/workbook.h"

namespace {

constexpr int kHeaderRows = 16;    // rows 0..15: the package block
constexpr int kTitleRow = 16;      // column titles of the control rows
constexpr int kFirstCtrlRow = 17;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool ContainsNoCase(std::u16string_view text, std::u16string_view part) {
  for (size_t i = 0; i + part.size() <= text.size(); ++i)
    if (EqualNoCase(text.substr(i, part.size()), part)) return true;
  return false;
}

std::u16string Trim(std::u16string s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

TCHAR* HeapText(const std::u16string& s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(TCHAR));
  p[s.size()] = 0;
  return p;
}

std::string Utf8(const TCHAR* text) {
  if (!text) return {};
  int len = 0;
  char* u = StrWideChar2UTF8(text, 0, &len, FALSE, 0);
  std::string out = u ? u : "";
  std::free(u);
  return out;
}

// Text of a cell: a string, or a number without needless decimals.
std::u16string CellText(const platform::workbook::Sheet& sheet, int row, int col) {
  using platform::workbook::CellType;
  if (col < 0) return {};
  switch (sheet.cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet.readStr(row, col);
      return s ? Trim(s) : std::u16string();
    }
    case CellType::Number: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", sheet.readNum(row, col));
      return std::u16string(buf, buf + std::strlen(buf));
    }
    default:
      return {};
  }
}

int ToInt(const std::u16string& s, int fallback) {
  if (s.empty()) return fallback;
  std::string a(s.begin(), s.end());
  char* end = nullptr;
  const long v = std::strtol(a.c_str(), &end, 10);
  return end == a.c_str() ? fallback : static_cast<int>(v);
}

double ToDouble(const std::u16string& s) {
  std::string a(s.begin(), s.end());
  return std::strtod(a.c_str(), nullptr);
}

// "#RRGGBB" as a COLORREF (0x00BBGGRR); 0 when it is not one.
UINT ParseColor(const std::u16string& s) {
  if (s.size() != 7 || s[0] != u'#') return 0;
  std::string a(s.begin() + 1, s.end());
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(a.c_str(), &end, 16);
  if (*end) return 0;
  return static_cast<UINT>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

int TypeCode(const std::u16string& t) {
  if (t.empty()) return 0;
  if (t[0] >= u'0' && t[0] <= u'9') return ToInt(t, 0);
  static const struct {
    const char16_t* name;
    int code;
  } kTypes[] = {{u"Background", 1}, {u"Text", 7},        {u"TextView", 7}, {u"Barcode", 41},
                {u"QR", 42},        {u"QRCode", 42},     {u"DataMatrix", 43}, {u"Box", 44},
                {u"Bar", 45},       {u"DataSource", 97}};
  for (const auto& k : kTypes)
    if (EqualNoCase(t, k.name)) return k.code;
  return 7;  // an unknown type word is a text
}

// A scene or group cell: number '=' kind letter ':' name (the name alone is accepted too).
struct NumberedName {
  int num = 0;
  char16_t kind = 0;
  std::u16string name;
};

NumberedName ParseNumbered(const std::u16string& cell) {
  NumberedName out;
  const size_t eq = cell.find(u'=');
  std::u16string rest = cell;
  if (eq != std::u16string::npos) {
    out.num = ToInt(Trim(cell.substr(0, eq)), 0);
    rest = cell.substr(eq + 1);
  }
  const size_t colon = rest.find(u':');
  if (colon != std::u16string::npos) {
    const std::u16string kind = Trim(rest.substr(0, colon));
    if (!kind.empty()) out.kind = kind[0];
    rest = rest.substr(colon + 1);
  }
  const size_t at = rest.find(u'@');
  out.name = Trim(at == std::u16string::npos ? rest : rest.substr(0, at));
  if (!out.name.empty() && out.name[0] >= u'a' && out.name[0] <= u'z') out.name[0] = static_cast<char16_t>(out.name[0] - 32);
  return out;
}

BYTE SceneKind(char16_t k) {
  switch (k) {
    case u'D': case u'd': return 3;
    case u'F': case u'f': return 4;
    case u'P': case u'p': return 5;
    case u'W': case u'w': return 6;
    default: return 1;
  }
}

struct Columns {
  int no = -1, scene = -1, group = -1, title = -1, caption = -1, type = -1, used = -1, pos = -1, fontSize = -1,
      color = -1, source = -1;
};

Columns FindColumns(const platform::workbook::Sheet& sheet) {
  Columns c;
  const struct {
    const char16_t* title;
    int Columns::*field;
  } kTitles[] = {{u"No", &Columns::no},
                 {u"Scene", &Columns::scene},
                 {u"Group", &Columns::group},
                 {u"Title", &Columns::title},
                 {u"Caption", &Columns::caption},
                 {u"Type", &Columns::type},
                 {u"사용/표시", &Columns::used},
                 {u"위치/크기(Position)", &Columns::pos},
                 {u"Text Size(pt)", &Columns::fontSize},
                 {u"Text Color(Normal)", &Columns::color},
                 {u"Data Source", &Columns::source}};
  for (int col = sheet.firstCol(); col < sheet.lastCol(); ++col) {
    const std::u16string t = CellText(sheet, kTitleRow, col);
    for (const auto& k : kTitles)
      if (c.*k.field < 0 && EqualNoCase(t, k.title)) c.*k.field = col;
  }
  return c;
}

void ReadPackageBlock(const platform::workbook::Sheet& sheet, ui_res_info_list_pkg_s* pkg) {
  for (int row = 0; row < kHeaderRows && row < sheet.lastRow(); ++row) {
    const std::u16string key = CellText(sheet, row, 0);
    const std::u16string value = CellText(sheet, row, 1);
    if (key.empty()) continue;
    if (EqualNoCase(key, u"Printer") || key == u"프린터") {
      std::free(pkg->printer_name);
      pkg->printer_name = value.empty() ? nullptr : HeapText(value);
    } else if (EqualNoCase(key, u"Printer Type")) {
      pkg->printer_type = ContainsNoCase(value, u"ZPL") ? 1 : ToInt(value, 0);
    } else if (EqualNoCase(key, u"Resolution") || EqualNoCase(key, u"DPI")) {
      pkg->print_dpi = ToInt(value, 0);
    } else if (EqualNoCase(key, u"Gap")) {
      pkg->label_gap_mm = ToDouble(value);
    }
  }
}

// Reads one sheet into a new package; the number of controls goes to *count.
ui_res_info_list_pkg_s* LoadSheet(const platform::workbook::Sheet& sheet, int pkgNum, int* count) {
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  pkg->pkg_num = pkgNum;
  pkg->sheet_name = HeapText(sheet.name() ? sheet.name() : u"");
  ReadPackageBlock(sheet, pkg);
  const Columns col = FindColumns(sheet);
  std::u16string sceneCell, groupCell;
  ui_res_group_info_s* group = nullptr;
  for (int row = kFirstCtrlRow; row < sheet.lastRow(); ++row) {
    const std::u16string s = CellText(sheet, row, col.scene), g = CellText(sheet, row, col.group);
    if (!s.empty()) sceneCell = s;
    if (!g.empty()) groupCell = g;
    const int kind = TypeCode(CellText(sheet, row, col.type));
    if (kind == 0) continue;
    const NumberedName sn = ParseNumbered(sceneCell);
    const NumberedName gn = ParseNumbered(groupCell);
    ui_res_scene_info_s*& scene = (*pkg->scenes)[sn.num];
    if (!scene) {
      scene = GfxNewUIResSceneInfo();
      scene->pkg = pkg;
      scene->scene_num = sn.num;
      scene->scene_kind = SceneKind(sn.kind);
      scene->name = HeapText(sn.name);
    }
    ui_res_group_info_s*& slot = (*scene->groups)[gn.num];
    if (!slot) {
      slot = GfxNewUIResGroupInfo();
      slot->scene = scene;
      slot->scene_num = static_cast<BYTE>(sn.num);
      slot->group_num = gn.num;
      slot->name = HeapText(gn.name);
    }
    group = slot;
    ui_res_info_s* c = GfxNewUIResInfo();
    c->ctrl_type = kind;
    c->in_layout = 1;
    c->scene_num = static_cast<BYTE>(sn.num);
    c->group_num = gn.num;
    c->ctrl_num = ToInt(CellText(sheet, row, col.no), *count + 1);
    const std::u16string used = CellText(sheet, row, col.used);
    c->is_used = !(used == u"X" || used == u"x");
    const std::u16string pos = CellText(sheet, row, col.pos);
    Box_s box{};
    if (!pos.empty()) Str2Box(pos.c_str(), &box, u',', nullptr);
    c->pos.x = c->pos_orig.x = box.x;
    c->pos.y = c->pos_orig.y = box.y;
    c->size.cx = c->size_orig.cx = box.width;
    c->size.cy = c->size_orig.cy = box.height;
    c->font_size[0] = ToInt(CellText(sheet, row, col.fontSize), 10);
    c->scale_percent = 100.0;
    const std::u16string color = CellText(sheet, row, col.color);
    c->text_color = ParseColor(color);
    if (!color.empty()) c->color_text_normal = HeapText(color);
    const std::u16string caption = CellText(sheet, row, col.caption);
    const std::u16string title = CellText(sheet, row, col.title);
    const std::u16string source = CellText(sheet, row, col.source);
    if (!caption.empty()) c->caption = HeapText(caption);
    if (!title.empty()) c->title = HeapText(title);
    if (!source.empty()) c->image_path = HeapText(source);
    group->ctrls->push_back(c);
    if (kind == 1 && !group->bg_ctrl) {
      group->bg_ctrl = c;
      group->label_size_01mm[0] = c->size.cx;
      group->label_size_01mm[1] = c->size.cy;
    }
    pkg->ctrls->push_back(c);
    ++*count;
  }
  return pkg;
}

}  // namespace

int CxUILayoutModel::LoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName, int* info, BOOL allSheets) {
  OnLayoutLoading();
  ClearUICtrlsAll();
  ClearTextMaps();
  last_bg_source = nullptr;
  if (info) *info = 0;
  if (!path || !*path) return 0;
  const std::filesystem::path file(Utf8(path));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path) || book->sheetCount() < 1) return 0;
  const std::u16string wanted = sheetName ? sheetName : u"";
  int count = 0;
  for (int i = 0; i < book->sheetCount(); ++i) {
    const platform::workbook::Sheet* sheet = book->sheet(i);
    if (!sheet) continue;
    const bool named = !wanted.empty() && sheet->name() && EqualNoCase(sheet->name(), wanted);
    if (!allSheets && !named) continue;
    ui_res_info_list_pkg_s* pkg = LoadSheet(*sheet, static_cast<int>(pkgs->size()) + 1, &count);
    (*pkgs)[pkg->pkg_num] = pkg;
    if (named || !cur_pkg) cur_pkg = pkg;
  }
  if (pkgs->empty()) return 0;
  std::u16string dir = file.parent_path().u16string();
  if (!dir.empty()) dir += u'/';
  base_dir = dir.c_str();
  last_ctrl_id = count;
  if (info) *info = static_cast<int>(pkgs->size());
  return count;
}
