// Cell texts of GUI_LAYOUT sheets shared by the reader and the writers.
#include "ui_layout_workbook_cells.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/tchar.h"
#include "str_encoding.h"
#include "ui_res_codegen.h"

namespace uilayout {

// Gives a pointer to the member rather than a value, so the caller can apply it to its own
// package. Null means the field isn't plain text, such as ScreenSize, and has to be handled in
// another way.
TCHAR* ui_res_info_list_pkg_s::*HeaderText(HeaderField field) {
  switch (field) {
    case HeaderField::ClassName: return &ui_res_info_list_pkg_s::class_name;
    case HeaderField::BaseClass: return &ui_res_info_list_pkg_s::base_class;
    case HeaderField::ModuleName: return &ui_res_info_list_pkg_s::module_name;
    case HeaderField::PackageName: return &ui_res_info_list_pkg_s::package_name;
    case HeaderField::AppName: return &ui_res_info_list_pkg_s::app_name;
    case HeaderField::Languages: return &ui_res_info_list_pkg_s::languages;
    case HeaderField::StartClass: return &ui_res_info_list_pkg_s::start_class;
    case HeaderField::ModelName: return &ui_res_info_list_pkg_s::model_name;
    case HeaderField::CoreClass: return &ui_res_info_list_pkg_s::core_class;
    case HeaderField::Inherit: return &ui_res_info_list_pkg_s::inherit_option;
    case HeaderField::Broadcast: return &ui_res_info_list_pkg_s::broadcast_msg;
    case HeaderField::PxDpText: return &ui_res_info_list_pkg_s::px_dp_text;
    case HeaderField::DbScript: return &ui_res_info_list_pkg_s::db_script;
    case HeaderField::Fullscreen: return &ui_res_info_list_pkg_s::fullscreen_images;
    default: return nullptr;
  }
}

BYTE ui_res_info_list_pkg_s::*HeaderSwitch(HeaderField field) {
  switch (field) {
    case HeaderField::Serial: return &ui_res_info_list_pkg_s::use_serial;
    case HeaderField::Splash: return &ui_res_info_list_pkg_s::use_splash;
    case HeaderField::UseDb: return &ui_res_info_list_pkg_s::use_db;
    default: return nullptr;
  }
}

// 'A' to 'Z' lie 32 below their small letters. Other characters pass unchanged, so Korean labels
// compare exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  // Equal length is settled first, which lets the loop index both texts with one counter.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::u16string Trim(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  // The second scan stops at b, so a text of nothing but blanks ends with b equal to e and gives
  // an empty result.
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// Widens byte by byte, which is right for ASCII only; a multi-byte UTF-8 character would come out
// as several wrong ones.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::string Utf8(std::u16string_view s) {
  if (s.empty()) return {};
  std::u16string copy(s);
  int len = 0;
  char* u = StrWideChar2UTF8(copy.c_str(), static_cast<int>(copy.size()), &len, FALSE, 0);
  // A null result gives an empty string, and a length that isn't positive falls back to the
  // terminator. The buffer belongs to this function and is freed once copied.
  std::string out = u ? std::string(u, len > 0 ? static_cast<size_t>(len) : std::strlen(u)) : std::string();
  std::free(u);
  return out;
}

// The copy comes from malloc, to match the free in SetHeapText. With nullIfEmpty false an empty
// text still gets a buffer holding just the terminator; null then means that memory ran out.
TCHAR* HeapText(std::u16string_view s, bool nullIfEmpty) {
  if (s.empty() && nullIfEmpty) return nullptr;
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  if (!s.empty()) std::memcpy(p, s.data(), s.size() * sizeof(TCHAR));
  p[s.size()] = 0;
  return p;
}

// The old text is freed before the new one is copied, so `s` must not view the field's present
// text. An empty `s` leaves the field null.
void SetHeapText(TCHAR** field, std::u16string_view s) {
  std::free(*field);
  *field = HeapText(s);
}

std::u16string CellText(const platform::workbook::Sheet& sheet, int row, int col) {
  using platform::workbook::CellType;
  // Column -1 stands for a column the sheet doesn't have, and it reads as an empty cell.
  if (col < 0 || row < 0) return {};
  switch (sheet.cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet.readStr(row, col);
      return s ? Trim(s) : std::u16string();
    }
    case CellType::Number: return NumberText(sheet.readNum(row, col));
    case CellType::Boolean: return sheet.readBool(row, col) ? u"1" : u"0";
    default: return {};
  }
}

namespace {
// The number at the start of a text (blanks trimmed), read from its ASCII
// form; false when it holds none.
bool LeadingNumber(std::u16string_view s, double* out) {
  // strtod needs a terminated byte string, so up to 63 characters are copied and the last place is
  // kept for the zero.
  char buf[64];
  size_t n = 0, i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  for (; i < s.size() && n + 1 < sizeof buf; ++i) {
    // Stopping at the first non-ASCII character keeps a number that is followed by a Korean unit.
    if (s[i] > 0x7F) break;
    buf[n++] = static_cast<char>(s[i]);
  }
  buf[n] = 0;
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  // `end == buf` means no digits were read. The finite test also turns away "inf", "nan" and
  // values too big for a double, so callers get their fallback.
  if (end == buf || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
}  // namespace

// Text after the number is ignored ("12px" gives 12) and halves round away from zero ("2.5" gives
// 3, "-2.5" gives -3). Values beyond the int range are clamped before the cast, which could not
// represent them.
int ToInt(std::u16string_view s, int fallback) {
  double v = 0;
  if (!LeadingNumber(s, &v)) return fallback;
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(std::lround(v));
}

double ToDouble(std::u16string_view s, double fallback) {
  double v = 0;
  return LeadingNumber(s, &v) ? v : fallback;
}

// Only the first character after the blanks decides: "O", "yes" and "1" are on, while "X", "0" and
// an empty text are off.
bool SwitchOn(std::u16string_view s) {
  const std::u16string t = Trim(s);
  return !t.empty() && (t[0] == u'O' || t[0] == u'o' || t[0] == u'Y' || t[0] == u'y' || t[0] == u'1');
}

std::u16string PointText(int x, int y) { return Ascii(std::to_string(x) + ", " + std::to_string(y)); }
std::u16string SizeText(int cx, int cy) { return Ascii(std::to_string(cx) + " x " + std::to_string(cy)); }
std::u16string BoxText(int x, int y, int cx, int cy) { return PointText(x, y) + u", " + SizeText(cx, cy); }

std::u16string ColorText(UINT c) {
  char buf[16];
  // A COLORREF keeps red in its lowest byte, so the bytes are printed from low to high: 0x00112233
  // becomes "#332211". The top byte is dropped.
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return Ascii(buf);
}

std::u16string NumberText(double v) {
  char buf[40];
  // Fifteen digits drop needless zeros and binary noise: 12.0 gives "12" and 0.1 gives "0.1",
  // where 17 digits would show 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return Ascii(buf);
}

// Kind 1 and kinds without a letter become 'A', which SceneKindOf reads back as 1. The group
// letters below differ: they add 'L' and fall back to 'D'.
char16_t SceneKindLetter(int kind) {
  switch (kind) {
    case 3: return u'D';
    case 4: return u'F';
    case 5: return u'P';
    case 6: return u'W';
    default: return u'A';
  }
}

BYTE SceneKindOf(char16_t letter) {
  switch (letter) {
    case u'D': case u'd': return 3;
    case u'F': case u'f': return 4;
    case u'P': case u'p': return 5;
    case u'W': case u'w': return 6;
    default: return 1;
  }
}

char16_t GroupKindLetter(int kind) {
  switch (kind) {
    case 1: return u'A';
    case 2: return u'L';
    case 4: return u'F';
    case 5: return u'P';
    case 6: return u'W';
    default: return u'D';
  }
}

// Inverse of GroupKindLetter in either case. A missing letter (0) or an unknown one gives 3, the
// kind written as 'D'.
BYTE GroupKindOf(char16_t letter) {
  switch (letter) {
    case u'A': case u'a': return 1;
    case u'L': case u'l': return 2;
    case u'F': case u'f': return 4;
    case u'P': case u'p': return 5;
    case u'W': case u'w': return 6;
    default: return 3;
  }
}

// Scene 2 of kind 3 named "Main" gives "2=D:Main"; a null scene gives "2=A:".
std::u16string SceneCellText(int sceneNum, const ui_res_scene_info_s* scene) {
  std::u16string t = Ascii(std::to_string(sceneNum));
  t += u'=';
  t += SceneKindLetter(scene ? scene->scene_kind : 1);
  t += u':';
  if (scene) t += View(scene->name);
  return t;
}

// Builds number, kind, name, '@' texts and '/' numbers in the order ParseNumberedCell expects.
// Group 1 of kind 1 named "Main" with texts "x", none, "y" and first number 5 gives
// "1=A:Main@x@@y/5".
std::u16string GroupCellText(const ui_res_group_info_s* group) {
  if (!group) return u"0=D:";
  std::u16string t = Ascii(std::to_string(group->group_num));
  t += u'=';
  t += GroupKindLetter(group->group_kind);
  t += u':';
  t += View(group->name);
  const TCHAR* texts[4] = {group->cell_text_1, group->cell_text_2, group->cell_text_3, group->cell_text_4};
  // Empty texts before the last filled one are still written, since a text is known by its
  // position; the empty ones after it are left out.
  int lastText = -1;
  for (int i = 0; i < 4; ++i)
    if (texts[i] && *texts[i]) lastText = i;
  for (int i = 0; i <= lastText; ++i) {
    t += u'@';
    t += View(texts[i]);
  }
  const int nums[4] = {group->cell_num_1, group->cell_num_2, group->cell_num_3, group->cell_num_4};
  // Same rule for the numbers: 0, 3, 0, 0 is written as "/0/3", and four zeros write nothing.
  int lastNum = -1;
  for (int i = 0; i < 4; ++i)
    if (nums[i]) lastNum = i;
  for (int i = 0; i <= lastNum; ++i) {
    t += u'/';
    t += Ascii(std::to_string(nums[i]));
  }
  return t;
}

// Cuts the cell at the first '=', then ':', then '/', then '@', so these characters part the
// fields and can't belong to a name. "1=A:Main@x@@y/5" gives 1, 'A', "Main", the texts "x", "",
// "y" and the number 5. A bare "Main" gives the name alone, with number and kind 0.
NumberedCell ParseNumberedCell(std::u16string_view cell) {
  NumberedCell out;
  std::u16string_view rest = cell;
  const size_t eq = rest.find(u'=');
  if (eq != std::u16string_view::npos) {
    out.num = ToInt(rest.substr(0, eq), 0);
    rest = rest.substr(eq + 1);
  }
  const size_t colon = rest.find(u':');
  if (colon != std::u16string_view::npos) {
    const std::u16string kind = Trim(rest.substr(0, colon));
    if (!kind.empty()) out.kind = kind[0];
    rest = rest.substr(colon + 1);
  }
  const size_t slash = rest.find(u'/');
  // Without a slash `slash` is npos, and substr then takes the whole rest.
  std::u16string_view named = rest.substr(0, slash);
  if (slash != std::u16string_view::npos) {
    std::u16string_view nums = rest.substr(slash + 1);
    // At most four numbers are taken. An empty piece reads as 0, so the ones after it keep their
    // places.
    for (int i = 0; i < 4 && !nums.empty(); ++i) {
      const size_t next = nums.find(u'/');
      out.nums[i] = ToInt(nums.substr(0, next), 0);
      if (next == std::u16string_view::npos) break;
      nums = nums.substr(next + 1);
    }
  }
  const size_t at = named.find(u'@');
  out.name = Trim(named.substr(0, at));
  if (at != std::u16string_view::npos) {
    std::u16string_view texts = named.substr(at + 1);
    for (int i = 0; i < 4; ++i) {
      const size_t next = texts.find(u'@');
      out.texts[i] = Trim(texts.substr(0, next));
      if (next == std::u16string_view::npos) break;
      texts = texts.substr(next + 1);
    }
  }
  return out;
}

std::u16string ClassNameForm(std::u16string name) {
  if (!name.empty() && name[0] >= u'a' && name[0] <= u'z') name[0] = static_cast<char16_t>(name[0] - 32);
  return name;
}

std::u16string LowerNameForm(std::u16string_view name) {
  std::u16string out;
  out.reserve(name.size());
  // Characters are replaced one for one, without joining runs: "My Page-1" gives "my_page_1".
  for (char16_t c : name) out += std::u16string_view(u" \t;-*^&#\r\n").find(c) != std::u16string_view::npos ? u'_' : Lower(c);
  return out;
}

namespace {
std::u16string Slashes(std::u16string_view p) {
  std::u16string s(p);
  for (char16_t& c : s)
    if (c == u'\\') c = u'/';
  return s;
}
// A leading slash of either kind, or a colon in second place as in "C:/res", counts as absolute.
bool Absolute(std::u16string_view p) {
  return (!p.empty() && (p[0] == u'/' || p[0] == u'\\')) || (p.size() > 1 && p[1] == u':');
}
}  // namespace

std::u16string FolderOf(std::u16string_view path) {
  const std::u16string s = Slashes(path);
  const size_t slash = s.rfind(u'/');
  return slash == std::u16string::npos ? std::u16string() : s.substr(0, slash + 1);
}

std::u16string RelativeTo(std::u16string_view path, std::u16string_view base) {
  if (path.empty() || base.empty() || !Absolute(path)) return std::u16string(path);
  std::u16string p = Slashes(path), b = Slashes(base);
  // The closing slash keeps "/app/res2/a.png" from passing as lying under "/app/res". The
  // comparison is exact in letter case.
  if (!b.empty() && b.back() != u'/') b += u'/';
  if (p.size() >= b.size() && p.compare(0, b.size(), b) == 0) {
    std::u16string rel = p.substr(b.size());
    return rel.empty() ? u"./" : rel;
  }
  // The path is the base folder itself, written without its slash. AbsoluteFrom turns "./" back
  // into the base.
  if (p + u'/' == b) return u"./";
  return std::u16string(path);
}

std::u16string AbsoluteFrom(std::u16string_view path, std::u16string_view base) {
  if (path.empty() || base.empty() || Absolute(path)) return std::u16string(path);
  std::u16string b = Slashes(base);
  if (b.back() != u'/') b += u'/';
  std::u16string p = Slashes(path);
  if (p == u"./" || p == u".") return b;
  // One leading "./" is dropped: "./img" under "/app" gives "/app/img". Steps such as "../" are
  // joined as they stand.
  if (p.rfind(u"./", 0) == 0) p = p.substr(2);
  return b + p;
}

// Tries a number first, then the fixed words, then the class name of each code from 1 to 127,
// where the lowest match wins. Empty text gives 0, and a word nobody knows gives 7, the code of
// "Text".
int TypeCodeOf(std::u16string_view cell) {
  const std::u16string t = Trim(cell);
  if (t.empty()) return 0;
  if ((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'-') return ToInt(t, 0);
  static const struct {
    const char16_t* name;
    int code;
  } kWords[] = {{u"Background", 1}, {u"Text", 7},   {u"TextView", 7}, {u"Barcode", 41}, {u"QR", 42},
                {u"QRCode", 42},    {u"DataMatrix", 43}, {u"Box", 44}, {u"Bar", 45},   {u"DataSource", 97}};
  for (const auto& w : kWords)
    if (EqualNoCase(t, w.name)) return w.code;
  TCHAR name[64];
  for (int code = 1; code < 128; ++code)
    if (CodeGenGetUIVarClassNameByType(code, name, nullptr) > 0 && EqualNoCase(t, name)) return code;
  return 7;
}

}  // namespace uilayout
