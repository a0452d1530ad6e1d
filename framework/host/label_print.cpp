// Label-printer jobs from label workbooks and raw printing of them.
#include "label_print.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app_run_setting.h"
#include "report_cell_buttons.h"
#include "platform/kits/report/report_control.h"
#include "str_encoding.h"
#include "str_geometry.h"
#include "str_webapi.h"
#include "platform/kits/print.h"
#include "platform/kits/workbook.h"

namespace {

// The resolution Dpi falls back on when a caller passes none. Both workbook readers store the
// resolution they work with here, so it carries over to later conversions.
int g_printerDpi = 203;
double g_printScale = 1.0;
// Added to a position by MM2DOT2_X and MM2DOT2_Y before the conversion, so it is in the unit of
// the position and is scaled with it.
int g_printStart[2] = {0, 0};
int g_cellTextStart[2] = {0, 0};

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::strlen(text)); }

template <typename... A>
std::u16string Fmt(const char* format, A... args) {
  // Longer results are cut to 255 characters. The bytes are widened one by one, so formats and
  // arguments have to be ASCII.
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  return Ascii(buf);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  size_t e = s.size();
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

// Folds A to Z only; other letters have to match exactly in EqualNoCase.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Copies the converted heap text into a string and frees it, so callers can pass the result as a
// temporary. Null gives an empty string.
std::string Utf8(const TCHAR* text) {
  if (!text) return {};
  int len = 0;
  char* u = StrWideChar2UTF8(text, 0, &len, FALSE, 0);
  std::string out = u ? u : "";
  std::free(u);
  return out;
}

// Allocated with malloc because the owners, such as GfxFreePrintRawDataList, release it with
// std::free. Null when memory runs out.
TCHAR* HeapText(const std::u16string& s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(TCHAR));
  p[s.size()] = 0;
  return p;
}

double Dpi(double dpi) { return dpi > 0 ? dpi : g_printerDpi; }

// The buffer must hold LABEL_HEADER_SIZE bytes. Sizes are whole millimetres and the gap is printed
// without decimals, so 2.4 becomes 2.
void WriteHeader(char* header, int w, int h, double gap, int direction) {
  std::snprintf(header, LABEL_HEADER_SIZE,
                "SIZE %dmm, %dmm\r\nGAP %.0lfmm, 0mm\r\nDIRECTION %d, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\n"
                "SET PEEL OFF\r\nSET TEAR OFF\r\nSET CUTTER OFF\r\n",
                w, h, gap, direction);
}

// A cell's text: a date as year-month-day, a number without needless decimals.
std::u16string CellText(const platform::workbook::Book& book, const platform::workbook::Sheet& sheet, int row,
                        int col) {
  using platform::workbook::CellType;
  switch (sheet.cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet.readStr(row, col);
      return s ? std::u16string(s) : std::u16string();
    }
    case CellType::Number: {
      const double v = sheet.readNum(row, col);
      if (sheet.isDate(row, col)) {
        int y = 0, m = 0, d = 0;
        // A date that cannot be unpacked falls through and prints as a plain number.
        if (book.dateUnpack(v, &y, &m, &d)) return Fmt("%d-%02d-%02d", y, m, d);
      }
      if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return Fmt("%.0f", v);
      // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3,
      // and 2.50 as 2.5.
      return Fmt("%.15g", v);
    }
    case CellType::Boolean:
      return Ascii(sheet.readBool(row, col) ? "TRUE" : "FALSE");
    case CellType::Error: {
      const char16_t* e = sheet.readError(row, col);
      return e ? std::u16string(e) : std::u16string();
    }
    default:
      return {};
  }
}

std::u16string ReplaceAll(std::u16string s, const std::u16string& what, const std::u16string& with) {
  // An empty search text would match at every position and the loop would not end.
  if (what.empty()) return s;
  // The search goes on behind the inserted text, so a value that itself contains the placeholder
  // is not expanded again.
  for (size_t at = s.find(what); at != std::u16string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

// One header cell: a setting, a size, a control definition, or a plain name.
struct HeaderCell {
  // The text before the first =, [ or (, which becomes the key of the column and the field name in
  // the control's caption.
  std::u16string name;
  std::u16string printer;  // set for the printer setting
  bool hasSize = false;
  int sizeW = 0, sizeH = 0;
  bool hasCtrl = false;
  int kind = 7;
  Box_s box{};
  int fontSize = 10;
};

// Takes a header cell apart without touching the group. "code[500x300](QR:10,20,80,80)@12" gives
// the name "code", the size text "500x300", kind 42, the box text "10,20,80,80" and font size 12.
HeaderCell ParseHeaderCell(std::u16string text) {
  HeaderCell cell;
  size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  text.erase(0, b);
  const size_t cut = text.find_first_of(u"=[(");
  cell.name = TrimRight(text.substr(0, cut));
  if (cell.name.size() > LABEL_FIELD_NAME_MAX) cell.name.resize(LABEL_FIELD_NAME_MAX);
  if (cut == std::u16string::npos) return cell;
  // An equals sign ahead of any bracket makes the cell a setting, which never carries a size or a
  // control. With a name other than the two below, only the name is kept.
  if (text[cut] == u'=') {
    if (cell.name == u"PRINTER" || cell.name == u"프린터") cell.printer = TrimRight(text.substr(cut + 1));
    return cell;
  }
  const size_t open = text.find(u'[');
  if (open != std::u16string::npos) {
    const size_t close = text.find(u']', open);
    // Without a closing bracket the rest of the cell is taken as the size text; the parenthesis
    // below is read the same way.
    std::u16string size = text.substr(open + 1, close == std::u16string::npos ? std::u16string::npos : close - open - 1);
    if (size.size() > LABEL_SIZE_TEXT_MAX) size.resize(LABEL_SIZE_TEXT_MAX);
    SIZE sz{0, 0};
    // Both sides must be positive, else hasSize stays false and the group keeps the label size it
    // had.
    if (Str2Size(size.c_str(), &sz, nullptr, nullptr, u'x', nullptr) && sz.cx > 0 && sz.cy > 0) {
      cell.hasSize = true;
      cell.sizeW = sz.cx;
      cell.sizeH = sz.cy;
    }
  }
  const size_t paren = text.find(u'(');
  if (paren != std::u16string::npos) {
    const size_t close = text.find(u')', paren);
    std::u16string def = text.substr(paren + 1, close == std::u16string::npos ? std::u16string::npos : close - paren - 1);
    const size_t colon = def.find(u':');
    if (colon != std::u16string::npos) {
      const std::u16string word = Trim(def.substr(0, colon));
      if (EqualNoCase(word, u"QR")) cell.kind = 42;
      else if (EqualNoCase(word, u"BAR")) cell.kind = 41;
      else if (EqualNoCase(word, u"QR_DTM") || EqualNoCase(word, u"QRDTM")) cell.kind = 43;
      // The word before the colon is dropped even when it is unknown, so that only the box numbers
      // are left to parse; the kind then stays 7.
      def.erase(0, colon + 1);
    }
    Box_s box{};
    Str2Box(def.c_str(), &box, u',', nullptr);
    cell.box = box;
    if (cell.box.width < 0) cell.box.width = 0;
    if (cell.box.height < 0) cell.box.height = 0;
    cell.hasCtrl = true;
    if (close != std::u16string::npos) {
      const size_t at = text.find(u'@', close);
      // Text without digits after the @ gives 0, while a cell without an @ keeps 10.
      if (at != std::u16string::npos) cell.fontSize = static_cast<int>(std::strtol(Utf8(text.c_str() + at + 1).c_str(), nullptr, 10));
    }
  }
  return cell;
}

// The label pages of the data rows below the header row: one page a row that
// prints at least one control, into the jobs, else the report, and the
// all-pages text. With `fromHeader` the offsets move the first label and
// each job keeps the row's first value.
int MakeLabelRows(app_run_setting_s* setting, const platform::workbook::Book& book,
                  const platform::workbook::Sheet& sheet, int headerRow, const std::map<std::u16string, int>& columns,
                  ui_res_group_info_s& group, double dpi, int printerType, std::vector<print_raw_data_s*>* jobs,
                  CXTPReportControl* report, CString* allPages, int xOffset, int yOffset, bool fromHeader) {
  const bool tspl = printerType != 1;
  const bool firstValue = fromHeader;  // a designed layout keeps no first value
  int labels = 0;
  TCHAR out[LABEL_CTRL_TEXT_SIZE];
  for (int row = headerRow + 1; row < sheet.lastRow(); ++row) {
    std::u16string body, values[4];
    int printed = 0;
    // Only printed rows raise `labels`, so rows skipped at the top do not use up the offset of the
    // first label.
    const bool first = labels == 0 && fromHeader;
    for (ui_res_info_s* c : *GfxUIResGroupCtrls(&group)) {
      // GfxGetPrintingWorkDataToText reads type 97 as the data source and type 1 as the
      // background, so neither prints anything itself.
      if (!c || c->ctrl_type == 97 || c->ctrl_type == 1 || !c->is_used) continue;
      const TCHAR* tmpl = c->caption && *c->caption ? c->caption : c->title;
      if (!tmpl || !*tmpl) continue;
      std::u16string text = tmpl;
      const size_t open = text.find(u"${");
      // In "No ${code}" the field opens at 3 and closes at 9, so the name is the 9 - 3 - 2 = 4
      // characters from 5 on.
      const size_t close = open == std::u16string::npos ? open : text.find(u'}', open + 2);
      auto col = columns.end();
      std::u16string field;
      if (close != std::u16string::npos) {
        field = text.substr(open + 2, close - open - 2);
        // The lookup uses the name cut to the length of the column keys, while `field` stays whole
        // so that ReplaceAll finds the full placeholder.
        col = columns.find(field.substr(0, LABEL_FIELD_NAME_MAX));
      }
      // A template without a field, or with a name that has no column, skips this block and prints
      // as it is written.
      if (col != columns.end()) {
        std::u16string value = CellText(book, sheet, row, col->second);
        int rf = 0, rl = 0, cf = 0, cl = 0;
        // An empty cell inside a merged range takes the value of the range's first cell, so a
        // merged value prints on each row it spans.
        if (value.empty() && sheet.getMerge(row, col->second, &rf, &rl, &cf, &cl))
          value = CellText(book, sheet, rf, cf);
        // A control whose field has no value is left out of the label instead of printing an empty
        // command.
        if (value.empty()) continue;
        // Keeps the first value and up to three later ones that differ from it, ignoring case: A,
        // a, B, C leaves A, B, C. They fill the text cells of the report row.
        if (values[0].empty()) values[0] = value;
        else if (!EqualNoCase(value, values[0]))
          for (int i = 1; i < 4; ++i)
            if (values[i].empty()) {
              values[i] = value;
              break;
            }
        text = ReplaceAll(text, u"${" + field + u"}", value);
      }
      GfxGetLabelPrintTextByCtrl(setting, c, out, text.c_str(), printerType, static_cast<int>(dpi),
                                 first ? xOffset : 0, first ? yOffset : 0);
      const std::u16string cmd = out;
      if (cmd.empty()) continue;
      // A command that does not fit is passed over, but a shorter one after it can still be added.
      if (body.size() + cmd.size() > LABEL_BODY_MAX) continue;  // a body is cut by whole commands
      body += cmd;
      ++printed;
    }
    // A row without output makes no label and takes no label number.
    if (printed == 0) continue;
    const std::u16string page = tspl ? u"CLS\r\n" + body + u"PRINT 1\r\n" : u"^XA\r\n^LH0,0\r\n" + body + u"^XZ\r\n";
    ++labels;
    // The report gets rows only when there is no job vector, while the all-pages text below is
    // filled in both cases.
    if (jobs) {
      int len = 0;
      char* bytes = StrWideChar2MultiByteChar(page.c_str(), &len, 0);
      if (!bytes || len < 1) {
        std::free(bytes);
      } else {
        // The job takes over both heap texts; GfxFreePrintRawDataList frees them with it.
        auto* job = new print_raw_data_s{bytes, len, !firstValue || values[0].empty() ? nullptr : HeapText(values[0])};
        jobs->push_back(job);
      }
    } else if (report) {
      report->AddRecord(new CxPrintOutputQueueRecord(labels, 1, values[0].c_str(), values[1].c_str(),
                                                     values[2].c_str(), page.c_str(), values[3].c_str(), u"", u"", 0));
    }
    if (allPages) allPages->Append(page.c_str());
  }
  return labels;
}

}  // namespace

// ---- layout records

CxPrintOutputQueueRecord::CxPrintOutputQueueRecord(int labelNo, int checked, LPCTSTR title, LPCTSTR subTitle,
                                                   LPCTSTR data, LPCTSTR page, LPCTSTR comment, LPCTSTR tooltip,
                                                   LPCTSTR postParams, int modified) {
  // The order of the AddItem calls fixes the column of each cell, and COL_TITLE and COL_MARK index
  // into that order. A cell added in between would move the buttons.
  auto text = [](LPCTSTR t) { return new CXTPReportRecordItemText(t ? t : u""); };
  AddItem(text(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(labelNo)));
  AddItem(new CMyReportRecordItemCheck(checked ? 1 : 0));
  for (LPCTSTR t : {title, subTitle, data}) {
    CXTPReportRecordItem* cell = AddItem(text(t));
    if (tooltip && *tooltip) cell->SetTooltip(tooltip);
  }
  REPORT_CELL_ADD_BUTTON(GetItem(COL_TITLE), u"Print", 0, 0, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(GetItem(COL_TITLE), u"Prt.All", 1, 0, 0, 2, 1);
  for (LPCTSTR t : {page, comment, postParams}) AddItem(text(t));
  if (modified) SetModified(1, COL_MARK, 0);
}

CxPrintOutputQueueRecord::~CxPrintOutputQueueRecord() = default;

// ---- units and print settings

namespace {
// Dots truncated toward zero; a position beyond the int range (from a layout's
// numbers) stays at its end instead of wrapping.
int ToDots(double dots) {
  // Written as a negated comparison so that a NaN, which fails every ordering test, also lands
  // here and becomes 0.
  if (!(dots > static_cast<double>(INT_MIN))) return dots != dots ? 0 : INT_MIN;
  if (dots >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(dots);
}
}  // namespace

// 10 mm at 203 dpi is 79.92 dots and gives 79.
int MM2DOT(double value, double dpi) { return ToDots(value * Dpi(dpi) / 25.4); }
int PX2DOT(double value, double dpi) { return ToDots(value * Dpi(dpi) / 25.4); }
int MM2DOT2(double value, double dpi) { return ToDots(value * Dpi(dpi) / 250.4 * g_printScale); }
int MM2DOT2_X(double value, double dpi) { return MM2DOT2(value + g_printStart[0], dpi); }
int MM2DOT2_Y(double value, double dpi) { return MM2DOT2(value + g_printStart[1], dpi); }
void GfxSetPrinterResolution(int dpi) {
  // Zero and negative values are ignored, so the fallback resolution always stays positive.
  if (dpi > 0) g_printerDpi = dpi;
}
int GfxGetPrinterResolution() { return g_printerDpi; }
void GfxSetPrintScale(double scale) {
  if (scale > 0.0) g_printScale = scale;
}
double GfxGetPrintScale() { return g_printScale; }
void GfxSetPrintStartPt(int x, int y) {
  g_printStart[0] = x;
  g_printStart[1] = y;
}
void GfxSetPrintCellTextStartPt(int x, int y) {
  g_cellTextStart[0] = x;
  g_cellTextStart[1] = y;
}
// Hands out the shared array itself and not a copy: a pointer kept by the caller sees later
// changes.
int* GfxGetPrintCellTextStartPt() { return g_cellTextStart; }

void GfxFreePrintRawDataList(std::vector<print_raw_data_s*>* jobs) {
  if (!jobs) return;
  for (print_raw_data_s* j : *jobs) {
    // Null entries are allowed. The texts come from malloc and the job from new, hence the two
    // ways of releasing them.
    if (!j) continue;
    std::free(j->data);
    std::free(j->first_value);
    delete j;
  }
  jobs->clear();
}

// ---- labels from a workbook

int GfxGetPrintingWorkDataToText2(app_run_setting_s* setting, const TCHAR* path, int startRow, double dpi,
                                  double gapMm, std::vector<print_raw_data_s*>* jobs, ui_res_group_info_s* group,
                                  TCHAR* printerName, CString* allPages, CString* /*unused*/, CXTPReportControl* report,
                                  int printerType, int* labelWidth, int* labelHeight, char* header, int* headerLen,
                                  int direction, int xOffset, int yOffset) {
  // The outputs are zeroed before the first early return, so a failed call reports no size and no
  // header length.
  if (labelWidth) *labelWidth = 0;
  if (labelHeight) *labelHeight = 0;
  if (headerLen) *headerLen = 0;
  if (!path || !*path || !group) return 0;
  // The caller's resolution comes first, then the one in the settings, then the last one used in
  // this process.
  if (dpi <= 0) dpi = setting && setting->print_option.printer_resolution > 0 ? setting->print_option.printer_resolution
                                                                              : g_printerDpi;
  GfxSetPrinterResolution(static_cast<int>(dpi));
  // The workbook is read whole first: a corrupt one leaves every output as it was.
  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path) || book->sheetCount() < 1) return 0;
  const platform::workbook::Sheet* sheet = book->sheet(0);
  if (!sheet) return 0;

  const bool tspl = printerType != 1;
  if (report) report->ResetContent();
  if (header && tspl) WriteHeader(header, 0, 0, gapMm, direction);
  // startRow counts from 1 and the sheet from 0: 3 means row index 2, and anything below 1 means
  // the first row.
  const int headerRow = startRow < 1 ? 0 : startRow - 1;
  std::map<std::u16string, int> columns;
  int sizeMmW = 0, sizeMmH = 0, ctrlNo = 0;
  for (int col = sheet->firstCol(); col < sheet->lastCol(); ++col) {
    if (headerRow >= sheet->lastRow()) break;
    const char16_t* raw = sheet->readStr(headerRow, col);
    if (!raw || !*raw) continue;
    const HeaderCell cell = ParseHeaderCell(raw);
    if (!cell.printer.empty() && printerName) {
      // Cut so that the name and its terminator fit a buffer of LABEL_PRINTER_NAME_SIZE
      // characters.
      std::u16string name = cell.printer.substr(0, LABEL_PRINTER_NAME_SIZE - 1);
      std::memcpy(printerName, name.c_str(), (name.size() + 1) * sizeof(TCHAR));
    }
    if (cell.hasSize) {
      // The group keeps tenths of a millimetre while the header and the outputs use whole ones:
      // 505 is stored as 505 and sent as 50.
      group->label_size_01mm[0] = cell.sizeW;
      group->label_size_01mm[1] = cell.sizeH;
      sizeMmW = cell.sizeW / 10;
      sizeMmH = cell.sizeH / 10;
    }
    if (cell.hasCtrl) {
      // The new control joins the group's list, so controls that were in the group before the call
      // print on the labels as well.
      ui_res_info_s* c = GfxNewUIResInfo();
      c->ctrl_type = cell.kind;
      c->ctrl_num = ++ctrlNo;
      c->pos.x = c->pos_orig.x = cell.box.x;
      c->pos.y = c->pos_orig.y = cell.box.y;
      c->size.cx = c->size_orig.cx = cell.box.width;
      c->size.cy = c->size_orig.cy = cell.box.height;
      c->font_size[0] = cell.fontSize;
      c->scale_percent = 100.0;
      // The caption is the field template of this column; MakeLabelRows looks the name up in
      // `columns` and puts the row's value in its place.
      c->caption = HeapText(u"${" + cell.name + u"}");
      // A control with neither a font size nor an area has nothing to draw with and is switched
      // off.
      c->is_used = (cell.fontSize > 0 || (c->size.cx > 0 && c->size.cy > 0)) ? 1 : 0;
      GfxUIResGroupCtrls(group)->push_back(c);
    }
    // Of two columns with the same name the later one wins.
    if (!cell.name.empty()) columns[cell.name] = col;
  }
  if (header && tspl) WriteHeader(header, sizeMmW, sizeMmH, gapMm, direction);
  // With printerType 1 nothing was written into the buffer, so it has to arrive as a terminated
  // string.
  if (header && headerLen) *headerLen = static_cast<int>(std::strlen(header));

  const int labels = MakeLabelRows(setting, *book, *sheet, headerRow, columns, *group, dpi, printerType, jobs, report,
                                   allPages, xOffset, yOffset, true);
  if (report) report->Populate();
  if (labelWidth) *labelWidth = sizeMmW;
  if (labelHeight) *labelHeight = sizeMmH;
  return labels;
}

// ---- labels of a designed layout

namespace {

// One label size number: tenths of a millimetre from 50 on, else the default in millimetres.
int LayoutMm(int raw, bool tenths, int defaultMm) {
  const int mm = tenths ? static_cast<int>(raw / 10.0) : defaultMm;
  // A raw 600 in tenths gives 60. A raw 40 gives the default, say 100, but with a default of 0 it
  // falls back to 40 / 10 = 4.
  return mm <= 5 ? raw / 10 : mm;
}

// The upload address of a "{WEB}/..._list" data source: "_list" becomes "_up".
void SetUploadUrl(app_run_setting_s* setting, ui_res_group_info_s* group, const std::u16string& address) {
  std::free(group->upload_url);
  // Cleared first, so a data source that does not start with the web prefix leaves no stale upload
  // address.
  group->upload_url = nullptr;
  static const std::u16string kWeb = u"{WEB}/";
  if (address.compare(0, kWeb.size(), kWeb) != 0) return;
  std::u16string api = address.substr(kWeb.size());
  const size_t list = api.find(u"_list");
  // "{WEB}/item_list" and "{WEB}/item" both give "item_up".
  if (list != std::u16string::npos) api.replace(list, 5, u"_up");
  else api += u"_up";
  const std::u16string base = setting->web_api_url ? setting->web_api_url : u"";
  std::string url(1280, '\0');  // base and path are each cut to 500 bytes by the builder
  StrMakeScriptApiUrl(url.data(), base.c_str(), api.c_str(), setting->server_script_type, nullptr, nullptr, nullptr);
  // Drops the unused tail of the buffer; otherwise the query would be added behind the zero bytes
  // and be lost to c_str().
  url.resize(std::strlen(url.c_str()));
  url += "?rsp=xml&co=" + std::to_string(setting->site_idx);
  group->upload_url = StrANSItoWideChar(url.c_str(), nullptr, 0);
}

}  // namespace

int GfxGetPrintingWorkDataToText(const TCHAR* path, int startRow, app_run_setting_s* setting, int direction,
                                 ui_res_group_info_s* group, double dpi, double gapMm,
                                 std::vector<print_raw_data_s*>* jobs, CString* allPages, CString* /*unused*/,
                                 CXTPReportControl* report, int printerType, int* labelWidth, int* labelHeight,
                                 char* header, int* headerLen) {
  if (labelWidth) *labelWidth = 0;
  if (labelHeight) *labelHeight = 0;
  if (headerLen) *headerLen = 0;
  if (!setting || !path || !*path || !group || (!allPages && !report)) return 0;
  if (dpi <= 0) dpi = setting->print_option.printer_resolution > 0 ? setting->print_option.printer_resolution
                                                                   : g_printerDpi;
  GfxSetPrinterResolution(static_cast<int>(dpi));
  const ui_res_info_s* bg = group->bg_ctrl;
  const ui_res_info_s* source = nullptr;
  for (const ui_res_info_s* c : *GfxUIResGroupCtrls(group)) {
    // The group's own background control comes first; failing that, the first control of type 1
    // gives the label size.
    if (c && c->ctrl_type == 1 && !bg) bg = c;
    if (c && c->ctrl_type == 97 && !source) source = c;
  }
  const int rawW = bg ? bg->size.cx : group->label_size_01mm[0], rawH = bg ? bg->size.cy : group->label_size_01mm[1];
  // Both sides have to reach 50: with 600 by 40 neither counts as tenths, and both go to the paper
  // size of the settings.
  const bool tenths = rawW >= 50 && rawH >= 50;
  const int mmW = LayoutMm(rawW, tenths, setting->print_option.paper_size[0]);
  const int mmH = LayoutMm(rawH, tenths, setting->print_option.paper_size[1]);
  const bool tspl = printerType != 1;
  const bool hasSource = source && source->image_path && *source->image_path;

  // Without a source path the workbook at `path` is not opened, though a path must still be given.
  if (!hasSource) {
    // One fixed label of the controls' own texts.
    if (header && tspl) WriteHeader(header, mmW, mmH, gapMm, direction);
    if (header && headerLen) *headerLen = static_cast<int>(std::strlen(header));
    std::u16string body;
    TCHAR out[LABEL_CTRL_TEXT_SIZE];
    for (ui_res_info_s* c : *GfxUIResGroupCtrls(group)) {
      if (!c || c->ctrl_type == 97 || c->ctrl_type == 1 || !c->is_used) continue;
      GfxGetLabelPrintTextByCtrl(setting, c, out, nullptr, printerType, static_cast<int>(dpi), 0, 0);
      const std::u16string cmd = out;
      if (!cmd.empty() && body.size() + cmd.size() <= LABEL_BODY_MAX) body += cmd;
    }
    const std::u16string page = u"CLS\r\n" + body + u"PRINT 1\r\n";
    // Unlike the data rows, the fixed label goes to one place only: the jobs when there are any,
    // else the all-pages text.
    if (jobs) {
      int len = 0;
      char* bytes = StrWideChar2MultiByteChar(page.c_str(), &len, 0);
      if (bytes && len > 0) jobs->push_back(new print_raw_data_s{bytes, len, nullptr});
      else std::free(bytes);
    } else if (allPages) {
      allPages->Append(page.c_str());
    }
    if (labelWidth) *labelWidth = mmW;
    if (labelHeight) *labelHeight = mmH;
    return 1;
  }

  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path) || book->sheetCount() < 1) return 0;
  const platform::workbook::Sheet* sheet = nullptr;
  if (source->caption && *source->caption) sheet = book->findSheet(source->caption, true);
  // A sheet name that is not found falls back to the first sheet.
  if (!sheet) sheet = book->sheet(0);
  if (!sheet) return 0;
  // Runs only after the workbook has loaded, so a failed load keeps the group's earlier upload
  // address.
  SetUploadUrl(setting, group, source->image_path);
  if (report) report->ResetContent();
  if (header && tspl) WriteHeader(header, mmW, mmH, gapMm, direction);
  if (header && headerLen) *headerLen = static_cast<int>(std::strlen(header));

  // Only names some control's template holds as a field get a column.
  std::map<std::u16string, int> wanted;
  for (const ui_res_info_s* c : *GfxUIResGroupCtrls(group)) {
    if (!c) continue;
    const TCHAR* t = c->caption && *c->caption ? c->caption : c->title;
    if (!t) continue;
    const std::u16string text = t;
    const size_t open = text.find(u"${");
    const size_t close = open == std::u16string::npos ? open : text.find(u'}', open + 2);
    // The map serves as a set of names, and the -1 is never read. The column numbers go into
    // `columns` below.
    if (close != std::u16string::npos) wanted[text.substr(open + 2, close - open - 2).substr(0, LABEL_FIELD_NAME_MAX)] = -1;
  }
  const int headerRow = startRow < 1 ? 0 : startRow - 1;
  std::map<std::u16string, int> columns;
  for (int col = sheet->firstCol(); col < sheet->lastCol() && headerRow < sheet->lastRow(); ++col) {
    const char16_t* name = sheet->readStr(headerRow, col);
    if (name && wanted.count(name)) columns[name] = col;
  }
  const int labels = MakeLabelRows(setting, *book, *sheet, headerRow, columns, *group, dpi, printerType, jobs, report,
                                   allPages, 0, 0, false);
  if (report) report->Populate();
  if (labelWidth) *labelWidth = mmW;
  if (labelHeight) *labelHeight = mmH;
  return labels;
}

int GfxCouponPreparePrintData(const TCHAR* dataPath, int startRow, app_run_setting_s* setting,
                              CXTPReportControl* report, int direction, ui_res_group_info_s* group, char* header,
                              int* headerLen, const BYTE* footer, int footerLen, const TCHAR* printer,
                              int printerType, double dpi, double gapMm, void* context,
                              PRINT_RAW_DATA_CALLBACK callback) {
  if (!dataPath || !*dataPath) return 0;
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::path(Utf8(dataPath)), ec)) return 0;
  std::vector<print_raw_data_s*> jobs;
  // Passed only because the job maker returns at once when it has neither a text nor a report to
  // fill. The text itself is dropped.
  CString pages;
  int len = headerLen ? *headerLen : 0;
  GfxGetPrintingWorkDataToText(dataPath, startRow, setting, direction, group, dpi, gapMm, &jobs, &pages, nullptr,
                               report, printerType, nullptr, nullptr, header, &len);
  // The job maker resets the length before its checks, so a caller gets 0 back when no header was
  // made.
  if (headerLen) *headerLen = len;
  const int printed = GfxPrintUsingRawDataList(printer, &jobs, u"Label-Print", 0, reinterpret_cast<const BYTE*>(header),
                                               header ? len : 0, footer, footerLen, context, callback);
  // Printing does not take the jobs over, so they are freed here whether or not it succeeded.
  GfxFreePrintRawDataList(&jobs);
  return printed;
}

// ---- raw printing

int GfxPrintUsingRawData(const TCHAR* printer, const BYTE* data, int len, const TCHAR* docName) {
  // A length of 0 is accepted and sends an empty document.
  if (!printer || !*printer || !data || len < 0) return 0;
  platform::print::RawPrinter p;
  if (!p.Open(Utf8(printer)) || !p.StartDocument(Utf8(docName))) return 0;
  if (!p.Write(data, static_cast<size_t>(len))) return 0;  // closing cancels the job
  return p.EndDocument() ? 1 : 0;
}

int GfxPrintUsingRawDataList(const TCHAR* printer, std::vector<print_raw_data_s*>* jobs, const TCHAR* docName,
                             int pageCount, const BYTE* header, int headerLen, const BYTE* footer, int footerLen,
                             void* context, PRINT_RAW_DATA_CALLBACK callback) {
  static const char kEnded[] = "*****PRINTING WORK ENDED..*****\r\n";
  int written = 0;
  platform::print::RawPrinter p;
  // The tests run left to right, so the printer is opened only when there is something to print
  // and a name to open.
  if (jobs && !jobs->empty() && printer && *printer && p.Open(Utf8(printer)) && p.StartDocument(Utf8(docName))) {
    const int total = static_cast<int>(jobs->size());
    // A count beyond the jobs is cut to them.
    const int count = pageCount < 1 || pageCount > total ? total : pageCount;
    for (int i = 0; i < count; ++i) {
      print_raw_data_s* job = (*jobs)[static_cast<size_t>(i)];
      // Tested before the job itself, so the header goes out even when the first job turns out to
      // be empty and is skipped.
      if (i == 0 && header && headerLen > 0 && header[0]) {
        if (callback) callback(context, header, headerLen, nullptr, 1, 3);
        p.Write(header, static_cast<size_t>(headerLen));
      }
      if (!job || !job->data || job->len < 0) continue;
      if (callback) callback(context, reinterpret_cast<const BYTE*>(job->data), job->len, job->first_value, 1, 3);
      // A failed write is left out of the count, and the loop goes on with the next job.
      if (p.Write(job->data, static_cast<size_t>(job->len))) ++written;
    }
    // The callback is told of the footer even when there is none, so it has to accept a null
    // pointer and a length of 0.
    if (callback) callback(context, footer, footerLen, nullptr, 1, 5);
    if (footer && footerLen > 0 && footer[0]) p.Write(footer, static_cast<size_t>(footerLen));
    if (!p.EndDocument()) written = 0;  // the queue did not take the document
  }
  // Sent on every path, also when there were no jobs or the printer did not open, so a listener
  // can rely on it as the end. 33 is the length of the text without its terminator.
  if (callback) callback(context, reinterpret_cast<const BYTE*>(kEnded), 33, nullptr, 0, 5);
  return written;
}
