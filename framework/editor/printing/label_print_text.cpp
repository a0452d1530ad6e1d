// Label-printer command text of layout controls: the library's pair (offsets,
// no calibration) and the editor's pair (the group's print calibration, border
// boxes, the settings' fonts). Both share one command vocabulary below.
#include "label_print_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "label_print.h"
#include "png9_editor_dlg.h"
#include "str_charclass.h"
#include "ui_res_records.h"

namespace {

enum Kind {
  kBackground = 1,
  kBarcode = 41,
  kQrCode = 42,
  kDataMatrix = 43,
  kRectangle = 44,
  kEllipse = 45,
  kShape = 46,
  kDataSource = 97,
};

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::strlen(text)); }

template <typename... A>
std::u16string Fmt(const char* format, A... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  return Ascii(buf);
}

int ResolveDpi(const app_run_setting_s* setting, int dpi) {
  if (dpi > 0) return dpi;
  if (setting && setting->print_option.printer_resolution > 0) return setting->print_option.printer_resolution;
  return GfxGetPrinterResolution();
}

// The value when given, else the caption when not empty, else the title when
// set (even empty), else the variable name; cut to the printed length.
std::u16string ChosenText(const ui_res_info_s* c, const TCHAR* value) {
  const TCHAR* t = value ? value : c->caption && *c->caption ? c->caption : c->title ? c->title : c->var_name;
  std::u16string s = t ? std::u16string(t) : std::u16string();
  if (s.size() > LABEL_VALUE_MAX) s.resize(LABEL_VALUE_MAX);
  return s;
}

// A fixed-size settings text that need not be terminated.
std::u16string BoundedText(const WCHAR* text, size_t room) {
  size_t n = 0;
  while (n < room && text[n]) ++n;
  return std::u16string(text, n);
}

bool IsControlChar(char16_t c) { return c < 0x20 || c == 0x7F; }

// A text as the printer language reads it inside a quoted string (TSPL) or
// field data (ZPL): one entry per kept character (a surrogate pair stays
// one), so that a cut never splits an escape.
struct Field {
  std::vector<std::u16string> units;
  bool hex = false;  // ZPL: the field is written after ^FH

  std::u16string Joined() const {
    std::u16string s;
    for (const auto& u : units) s += u;
    return s;
  }
};

Field Escape(const std::u16string& text, bool zpl) {
  Field f;
  if (zpl)
    for (char16_t c : text) f.hex |= c == u'^' || c == u'~';
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsControlChar(c)) continue;  // a CR or LF would end the command and start the printer's next
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      f.units.push_back(text.substr(i, 2));
      ++i;
    } else if (!zpl && c == u'"') {
      f.units.push_back(u"\\[\"]");
    } else if (f.hex && (c == u'^' || c == u'~' || c == u'_')) {
      f.units.push_back(c == u'^' ? u"_5E" : c == u'~' ? u"_7E" : u"_5F");
    } else {
      f.units.push_back(std::u16string(1, c));
    }
  }
  return f;
}

// head + as much of the field as fits + tail, within one control's room.
std::u16string Fit(const std::u16string& head, const Field& field, const std::u16string& tail) {
  const size_t room = LABEL_CTRL_TEXT_SIZE - 1;
  if (head.size() + tail.size() > room) return {};  // numbers and a bounded font name never come near
  std::u16string cmd = head;
  for (const auto& u : field.units) {
    if (cmd.size() + u.size() + tail.size() > room) break;
    cmd += u;
  }
  return cmd + tail;
}

int QrCellWidth(int width) {
  static const int kLimits[] = {20, 50, 80, 100, 130, 160, 200, 230, 250, 300};
  for (int i = 0; i < 10; ++i)
    if (width < kLimits[i]) return i;
  return 10;
}

// A control's place in dots.
struct Placement {
  int x = 0, y = 0;    // origin
  int x2 = 0, y2 = 0;  // right and bottom edges
  int w = 0, h = 0;    // width and height
  bool border = false;  // a text with a box round it
  int borderWidth = 0;
  int textX = 0, textY = 0;  // origin of a boxed text
};

// TSPL text font and multiplier.
struct TextFont {
  std::u16string name;
  int mul = 1;
};

TextFont LibraryFont(const ui_res_info_s* c, const std::u16string& text) {
  const bool wide = StrIsHanguel(text.c_str()) != 0;
  TextFont f{wide ? u"K" : c->size.cy < 10 ? u"0" : u"K", c->font_size[0] / (wide ? 30 : 20)};
  if (f.mul < 1) f.mul = 1;
  return f;
}

TextFont EditorFont(const app_run_setting_s* setting, const ui_res_info_s* c, const std::u16string& text) {
  TextFont f;
  const int size = c->font_size[0];
  if (StrIsHanguel(text.c_str())) {
    f.name = setting ? BoundedText(setting->print_option.font_name_kor, 30) : std::u16string();
    if (f.name.empty()) f.name = u"K";
    f.mul = size / 30;
  } else {
    f.name = setting ? BoundedText(setting->print_option.font_name_eng, 30) : std::u16string();
    if (f.name.empty()) f.name = u"ROMAN.TTF";
    if (f.name == u"0" || f.name == u"ROMAN.TTF") {
      f.mul = size;  // a scalable font takes the size itself
    } else {
      f.mul = size / 20;
      if (c->size.cy < 10) f.name = u"0";
    }
  }
  if (f.name.size() > LABEL_FONT_NAME_MAX) f.name.resize(LABEL_FONT_NAME_MAX);
  if (f.mul < 1) f.mul = 1;
  return f;
}

// The command text of one control; empty when the kind prints nothing.
std::u16string MakeCommand(const ui_res_info_s* c, const Placement& p, const std::u16string& text, bool zpl, int dpi,
                           const TextFont& font) {
  const Field field = Escape(text, zpl);
  const std::u16string fd = field.hex ? u"^FH^FD" : u"^FD";
  const std::u16string zplTail = u"^FS\r\n", tsplTail = u"\"\r\n";
  switch (c->ctrl_type) {
    case kBarcode:
      if (zpl) return Fit(Fmt("^FO%d,%d^BY3\r\n^BSN, %d, Y, N\r\n", p.x, p.y, p.h) + fd, field, zplTail);
      return Fit(Fmt("BARCODE %d,%d,\"%s\",%d,1,0,2,2,\"", p.x, p.y, "128M", p.h), field, tsplTail);
    case kQrCode:
      if (zpl) return Fit(Fmt("^FO%d,%d^BQI,%d,%d\r\n", p.x, p.y, 6, dpi / 100) + fd + u"QA,A", field, zplTail);
      return Fit(Fmt("QRCODE %d,%d,%c,%d,M,0,M1,S1,\"", p.x, p.y, 'H', QrCellWidth(c->size.cx)), field, tsplTail);
    case kDataMatrix:
      if (zpl) return Fit(Fmt("^FO%d,%d\r\n^BXN,%d,%d,,,,,2\r\n", p.x, p.y, p.w, p.h) + fd, field, zplTail);
      return Fit(Fmt("DMATRIX %d,%d,%d,%d,x4,\"", p.x, p.y, p.w, p.h), field, tsplTail);
    case kRectangle:
      if (!zpl && (c->ui_flags & UI_RES_FLAG_FILLED_BOX)) return Fmt("BAR %d,%d,%d,%d\r\n", p.x, p.y, p.w, p.h);
      return Fmt("BOX %d,%d,%d,%d,%d\r\n", p.x, p.y, p.x2, p.y2, PX2DOT(1.0, dpi));
    case kEllipse:
    case kShape:
      return zpl ? std::u16string() : Fmt("BAR %d,%d,%d,%d\r\n", p.x, p.y, p.w, p.h);
    default:
      break;
  }
  const std::u16string box = p.border ? Fmt("BOX %d,%d,%d,%d,%d\r\n", p.x, p.y, p.x2, p.y2, p.borderWidth) : u"";
  const int tx = p.border ? p.textX : p.x, ty = p.border ? p.textY : p.y;
  if (zpl) {
    int height = MM2DOT2(c->font_size[0], dpi);
    if (height < 1) height = 10;
    const int width = static_cast<int>(height * 0.9);
    return Fit(box + Fmt("^FO%d,%d\r\n^A0,%d,%d\r\n", tx, ty, height, width) + fd, field, zplTail);
  }
  const std::u16string head = box + Fmt("TEXT %d,%d,\"", tx, ty) + Escape(font.name, false).Joined() +
                              Fmt("\",0,%d,%d,\"", font.mul, font.mul);
  return Fit(head, field, tsplTail);
}

void WriteOut(TCHAR* out, const std::u16string& text) {
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
}

// Joins the commands of the group's printable controls (`one` writes a
// control's command into a buffer) within the group's room; returns the
// number of commands written.
template <typename One>
int JoinGroup(const ui_res_group_info_s* group, TCHAR* out, One&& one) {
  std::u16string joined;
  int count = 0;
  if (group->ctrls) {
    TCHAR buf[LABEL_CTRL_TEXT_SIZE];
    for (ui_res_info_s* c : *group->ctrls) {
      if (!c || c->ctrl_type == kDataSource || c->ctrl_type == kBackground) continue;
      buf[0] = 0;
      one(c, buf);
      const size_t n = std::char_traits<char16_t>::length(buf);
      if (n == 0) continue;
      if (joined.size() + n > LABEL_GROUP_TEXT_SIZE - 1) continue;  // left out whole, never cut inside
      joined.append(buf, n);
      ++count;
    }
  }
  WriteOut(out, joined);
  return count;
}

}  // namespace

// ---- the library's pair

int GfxGetLabelPrintTextByCtrl(app_run_setting_s* setting, ui_res_info_s* ctrl, TCHAR* out, const TCHAR* value,
                               int language, int dpi, int offsetX, int offsetY) {
  if (!ctrl || !out) return 0;
  out[0] = 0;
  const int res = ResolveDpi(setting, dpi);
  const std::u16string text = ChosenText(ctrl, value);
  const double x = static_cast<double>(ctrl->pos.x) + offsetX, y = static_cast<double>(ctrl->pos.y) + offsetY;
  Placement p;
  p.x = MM2DOT2(x, res);
  p.y = MM2DOT2(y, res);
  p.x2 = MM2DOT2(x + ctrl->size.cx, res);
  p.y2 = MM2DOT2(y + ctrl->size.cy, res);
  p.w = MM2DOT2(ctrl->size.cx, res);
  p.h = MM2DOT2(ctrl->size.cy, res);
  const bool zpl = language == LABEL_LANGUAGE_ZPL;
  WriteOut(out, MakeCommand(ctrl, p, text, zpl, res, zpl ? TextFont{} : LibraryFont(ctrl, text)));
  return 1;
}

int GfxGetLabelPrintTextByCtrls(app_run_setting_s* setting, ui_res_group_info_s* group, TCHAR* out, int language,
                                int dpi) {
  if (!group || !out) return 0;
  const int res = ResolveDpi(setting, dpi);
  GfxSetPrinterResolution(res);
  return JoinGroup(group, out, [&](ui_res_info_s* c, TCHAR* buf) {
    GfxGetLabelPrintTextByCtrl(setting, c, buf, nullptr, language, res, 0, 0);
  });
}

// ---- the editor's pair

int CPng9EditorDlg::GetLabelPrintTextByCtrl(ui_res_info_s* ctrl, TCHAR* out, const TCHAR* value, int language,
                                            int dpi) {
  if (!ctrl || !out) return 0;
  out[0] = 0;
  const int res = ResolveDpi(m_pRunSetting, dpi);
  const std::u16string text = ChosenText(ctrl, value);
  const double x = ctrl->pos.x, y = ctrl->pos.y;
  const int* cell = GfxGetPrintCellTextStartPt();
  Placement p;
  p.x = MM2DOT2_X(x, res);
  p.y = MM2DOT2_Y(y, res);
  p.x2 = MM2DOT2_X(x + ctrl->size.cx, res);
  p.y2 = MM2DOT2_Y(y + ctrl->size.cy, res);
  p.w = MM2DOT2(ctrl->size.cx, res);
  p.h = MM2DOT2(ctrl->size.cy, res);
  p.border = ctrl->has_border == 1;
  p.borderWidth = ctrl->border_width;
  p.textX = MM2DOT2_X(x + cell[0], res);
  p.textY = MM2DOT2_Y(y + cell[1], res);
  const bool zpl = language == LABEL_LANGUAGE_ZPL;
  WriteOut(out, MakeCommand(ctrl, p, text, zpl, res, zpl ? TextFont{} : EditorFont(m_pRunSetting, ctrl, text)));
  return 1;
}

int CPng9EditorDlg::GetLabelPrintTextByCtrls(ui_res_group_info_s* group, TCHAR* out, int language, int dpi) {
  if (!group || !out) return 0;
  const int res = ResolveDpi(m_pRunSetting, dpi);
  GfxSetPrinterResolution(res);
  GfxSetPrintScale(group->print_scale);
  GfxSetPrintStartPt(group->print_start_pt[0], group->print_start_pt[1]);
  GfxSetPrintCellTextStartPt(group->cell_text_start_pt[0], group->cell_text_start_pt[1]);
  return JoinGroup(group, out, [&](ui_res_info_s* c, TCHAR* buf) {
    GetLabelPrintTextByCtrl(c, buf, nullptr, language, res);
  });
}
