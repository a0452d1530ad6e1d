// The editor's label print jobs: the print-data builder that fills the current
// label design with data rows (the open layout workbook, merge text, a data
// workbook or a web data list) and makes one framed label per row, the
// print-data report's rows read back as raw jobs, printing them on the label
// printer and reporting the printed rows back to the web service.
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_run_setting.h"
#include "http_client.h"
#include "label_print.h"
#include "label_print_text.h"
#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "str_encoding.h"
#include "str_params.h"
#include "str_webapi.h"
#include "ui_res_records.h"
#include "../../storage/xml_guard.h"

using D = CPng9EditorDlg;
using platform::StrFormatT;

namespace {

const D::CommandRoute kPrintRoute(57607, &D::OnPrintLabel);
const D::CommandRoute kPrintRoute2(471, &D::OnPrintLabel);
const D::CommandRoute kSampleRoute(474, &D::OnPrintSample);
const D::CommandRoute kPrepareRoute(643, &D::OnPreparePrintData);

constexpr char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr char kCutterTrailer[] = "SET CUTTER ON\r\nCUT\r\n";
constexpr int kFinishBatch = 30;
// Replies from the service are looked over before TinyXML parses them recursively.
constexpr int kMaxReplyDepth = 32;

using u16 = std::u16string;

u16 Ascii(const std::string& s) { return u16(s.begin(), s.end()); }

std::string Utf8(const u16& text) {
  int len = 0;
  char* u = StrWideChar2UTF8(text.c_str(), 0, &len, FALSE, 0);
  std::string out = u ? u : "";
  std::free(u);
  return out;
}

u16 FromUtf8(const char* text) {
  if (!text) return {};
  TCHAR* w = StrUTF8toWideChar(text, -1, FALSE, nullptr);
  u16 out = w ? w : u"";
  std::free(w);
  return out;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

u16 LowerText(u16 s) {
  for (char16_t& c : s) c = Lower(c);
  return s;
}

bool EqualNoCase(const u16& a, const u16& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

u16 ReplaceAll(u16 s, const u16& what, const u16& with) {
  if (what.empty()) return s;
  for (size_t at = s.find(what); at != u16::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
  return s;
}

// The name of the text's first placeholder ("${name}"), empty when it has none.
u16 PlaceholderName(const u16& text) {
  const size_t open = text.find(u"${");
  if (open == u16::npos) return {};
  const size_t close = text.find(u'}', open + 2);
  if (close == u16::npos) return {};
  return text.substr(open + 2, close - open - 2);
}

bool HasPlaceholder(const u16& text) {
  const size_t open = text.find(u"${");
  return open != u16::npos && text.find(u'}', open + 2) != u16::npos;
}

// The text a control prints from: caption when not empty, else title when set.
const TCHAR* LabelText(const ui_res_info_s* c) {
  if (c->caption && *c->caption) return c->caption;
  return c->title;
}

bool IsPrintable(const ui_res_info_s* c) { return c && c->is_used && c->ctrl_type != 97 && c->ctrl_type != 1; }

void ReplaceHeapText(TCHAR*& field, const u16& text) {
  std::free(field);
  field = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!field) return;
  std::memcpy(field, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
}

TCHAR* HeapCopy(const u16& text) {
  TCHAR* p = nullptr;
  ReplaceHeapText(p, text);
  return p;
}

// One job of the label text in the ANSI code page, its zero byte counted; null when it gives no bytes.
print_raw_data_s* MakeJob(const u16& label, const u16& post) {
  int len = 0;
  char* bytes = StrWideChar2MultiByteChar(label.c_str(), &len, 0);
  if (!bytes || len <= 1) {
    std::free(bytes);
    return nullptr;
  }
  return new print_raw_data_s{bytes, len, post.empty() ? nullptr : HeapCopy(post)};
}

// Label width and height in millimetres.
void LabelSize(const ui_res_group_info_s* group, const app_run_setting_s* setting, int* w, int* h) {
  const ui_res_info_s* bg = group->bg_ctrl;
  const int bgW = bg ? static_cast<int>(bg->size.cx) : group->rect[2];
  const int bgH = bg ? static_cast<int>(bg->size.cy) : group->rect[3];
  int W = 0, H = 0;
  if (group->label_size_mm[0] >= 5 && group->label_size_mm[1] >= 5) {
    W = group->label_size_mm[0];
    H = group->label_size_mm[1];
  } else if (bgW < 50 || bgH < 50) {
    W = setting ? setting->print_option.paper_size[0] : 0;
    H = setting ? setting->print_option.paper_size[1] : 0;
  } else {
    W = bgW / 10;
    H = bgH / 10;
  }
  if (W <= 5) W = bgW / 10;
  if (H <= 5) H = bgH / 10;
  *w = W;
  *h = H;
}

void WriteTsplHeader(char* header, int w, int h, double gap, int direction) {
  std::snprintf(header, D::PRINT_HEADER_SIZE,
                "SIZE %dmm, %dmm\r\nGAP %.0lfmm, 0mm\r\nDIRECTION %d, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\n"
                "SET PEEL OFF\r\nSET TEAR OFF\r\nSET CUTTER OFF\r\n",
                w, h, gap, direction);
}

u16 Frame(const u16& commands, int language) {
  if (language == LABEL_LANGUAGE_ZPL) return u"^XA\r\n^LH0,0\r\n" + commands + u"^XZ\r\n";
  return u"CLS\r\n" + commands + u"PRINT 1\r\n";
}

// The "?rsp=xml&co=" tail of a web list address.
std::string WithListQuery(std::string url, int company) {
  if (url.find('?') == std::string::npos) url += '?';
  if (url.find("rsp=xml") == std::string::npos) url += "&rsp=xml";
  if (url.find("co=") == std::string::npos) url += "&co=" + std::to_string(company);
  return url;
}

std::string ApiUrl(const app_run_setting_s* s, const u16& path) {
  std::string url(1280, '\0');
  StrMakeScriptApiUrl(url.data(), s->web_api_url ? s->web_api_url : u"", path.c_str(), s->server_script_type,
                      nullptr, nullptr, nullptr);
  url.resize(std::strlen(url.c_str()));
  return url;
}

// A cell's value: a date as year-month-day, else its text; an empty cell of a
// merged range takes the text of the range's first cell.
u16 CellValue(const platform::workbook::Sheet& sheet, int row, int col, bool mergedLookup = true) {
  using platform::workbook::CellType;
  u16 out;
  switch (sheet.cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet.readStr(row, col);
      out = s ? s : u"";
      break;
    }
    case CellType::Number: {
      if (sheet.isDate(row, col)) {
        int y = 0, m = 0, d = 0;
        if (sheet.readDate(row, col, &y, &m, &d)) return StrFormatT(u"%d-%02d-%02d", y, m, d);
      }
      const double v = sheet.readNum(row, col);
      char buf[64];
      if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
      else
        std::snprintf(buf, sizeof buf, "%.15g", v);
      out = Ascii(buf);
      break;
    }
    case CellType::Boolean: out = sheet.readBool(row, col) ? u"TRUE" : u"FALSE"; break;
    default: break;
  }
  if (out.empty() && mergedLookup) {
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    if (sheet.getMerge(row, col, &r0, &r1, &c0, &c1) && (r0 != row || c0 != col)) return CellValue(sheet, r0, c0, false);
  }
  return out;
}

// A placeholder name of the design and the column (or merge field) it reads.
struct Variable {
  u16 name;
  int column = -1;
};

struct Slots {
  u16 v[4];  // title, sub-title, data, comment
  void Note(const u16& value) {
    if (value.empty()) return;
    if (v[0].empty()) {
      v[0] = value;
      return;
    }
    if (EqualNoCase(value, v[0])) return;
    for (int i : {1, 2, 3})
      if (v[i].empty()) {
        v[i] = value;
        return;
      }
  }
};

enum class Source { OpenWorkbook, Merge, Plain, Workbook, Web };

}  // namespace

// ---- the builder

void D::SetMergeDataTitleAndBody(const TCHAR* title, const TCHAR* body) {
  std::free(m_pMergeText1);
  std::free(m_pMergeText2);
  m_pMergeText1 = title ? HeapCopy(title) : nullptr;
  m_pMergeText2 = body ? HeapCopy(body) : nullptr;
}

int D::GetPrintingWorkDataToText(std::vector<print_raw_data_s*>* jobs, const TCHAR* sheetName, CString* text,
                                 CString* /*unused*/, CMyReportCtrl* report, int language, int* width, int* height,
                                 char* header, int* headerLen) {
  if (width) *width = 0;
  if (height) *height = 0;
  ui_res_group_info_s* group = m_pCurGroup;
  if (!group || (!text && !report)) return 0;
  app_run_setting_s* setting = m_pRunSetting;

  // 1. Size, gap and resolution; the conversion state follows the group.
  int W = 0, H = 0;
  LabelSize(group, setting, &W, &H);
  const int gap = group->label_gap_mm >= 1 ? group->label_gap_mm
                                           : static_cast<int>(setting ? setting->print_option.print_page_gap : 0);
  int dpi = group->print_dpi >= 1 ? group->print_dpi : (setting ? setting->print_option.printer_resolution : 0);
  if (dpi < 1) dpi = GfxGetPrinterResolution();
  GfxSetPrinterResolution(dpi);
  GfxSetPrintScale(group->print_scale);
  GfxSetPrintStartPt(group->print_start_pt[0], group->print_start_pt[1]);
  GfxSetPrintCellTextStartPt(group->cell_text_start_pt[0], group->cell_text_start_pt[1]);
  if (header && language != LABEL_LANGUAGE_ZPL) WriteTsplHeader(header, W, H, gap, m_nPrintDirection);
  if (headerLen) *headerLen = header ? static_cast<int>(std::strlen(header)) : 0;
  if (width) *width = W;
  if (height) *height = H;

  // 2. The data source and the design's placeholders.
  m_strPrintFinishUrl.clear();
  std::vector<ui_res_info_s*> noCtrls;
  std::vector<ui_res_info_s*>& ctrls = group->ctrls ? *group->ctrls : noCtrls;
  u16 sheet = sheetName ? sheetName : u"";
  bool hasSource = false;
  u16 address;
  std::string listUrl;
  std::vector<Variable> vars;
  for (ui_res_info_s* c : ctrls) {
    if (!c) continue;
    if (c->ctrl_type == 97) {
      const TCHAR* name = c->caption && *c->caption ? c->caption : c->title;
      if (name) sheet = name;
      if (c->image_path && *c->image_path) {
        hasSource = true;
        address = c->image_path;
        static const u16 kWeb = u"{WEB}/";
        const int company = setting ? setting->site_idx : 0;
        if (address.compare(0, kWeb.size(), kWeb) == 0 && setting) {
          const u16 path = address.substr(kWeb.size());
          listUrl = WithListQuery(ApiUrl(setting, path), company);
          u16 up = path;
          if (const size_t at = up.find(u"_list"); at != u16::npos) up.replace(at, 5, u"_up");
          else up += u"_up";
          m_strPrintFinishUrl = Ascii(ApiUrl(setting, up) + "?rsp=xml&co=" + std::to_string(company));
          ReplaceHeapText(group->upload_url, m_strPrintFinishUrl);
        } else if (address.rfind(u"http://", 0) == 0 || address.rfind(u"https://", 0) == 0) {
          listUrl = WithListQuery(Utf8(address), company);
        } else {
          namespace fs = std::filesystem;
          fs::path p(Utf8(address));
          if (p.is_relative()) {
            const u16 doc = GetDocPath() ? GetDocPath() : u"";
            p = fs::path(Utf8(doc)).parent_path() / p;
          }
          address = FromUtf8(p.lexically_normal().string().c_str());
        }
      }
      continue;
    }
    if (!c->is_used || c->ctrl_type == 1) continue;
    const TCHAR* t = c->caption && *c->caption ? c->caption : (c->title ? c->title : c->var_name);
    if (!t) continue;
    const u16 own = t;
    if (!HasPlaceholder(own)) continue;
    const u16 name = PlaceholderName(own);
    if (std::any_of(vars.begin(), vars.end(), [&](const Variable& v) { return v.name == name; })) continue;
    Variable v;
    v.name = name;
    v.column = m_pMergeText1 ? StrGetParamPos(m_pMergeText1, name.c_str(), u'\t') : -1;
    vars.push_back(v);
  }

  // 3. The source.
  Source source;
  if (m_nSheetLoadMode == 3) source = Source::OpenWorkbook;
  else if (m_pMergeText2) source = Source::Merge;
  else if (!hasSource) source = Source::Plain;
  else if (listUrl.empty()) source = Source::Workbook;
  else source = Source::Web;
  // Every build replaces the report's rows (a web list too: a second build
  // must not print its rows twice).
  if (report) report->ResetContent();

  int labels = 0;
  const int res = dpi;
  const auto varColumn = [&](const u16& name) {
    for (const Variable& v : vars)
      if (v.name == name) return v.column;
    return -1;
  };
  // Adds the label of one row; values(name, &value) gives the row's value of a placeholder.
  const auto emit = [&](const u16& commands, const Slots& slots, const u16& tooltip, const u16& post) {
    const u16 label = Frame(commands, language);
    if (static_cast<int>(label.size()) > PRINT_LABEL_MAX) {
      AddLogMsgW(StrFormatT(u" >> Label of \"%s\" is too long (%d characters): not printed\r\n", slots.v[0],
                            static_cast<int>(label.size()))
                     .c_str(),
                 0, 0, 1, 0);
      return;
    }
    if (jobs)
      if (print_raw_data_s* job = MakeJob(label, post)) jobs->push_back(job);
    if (report)
      report->AddRecord(new CxPrintOutputQueueRecord(labels + 1, 1, slots.v[0].c_str(), slots.v[1].c_str(),
                                                     slots.v[2].c_str(), label.c_str(), slots.v[3].c_str(),
                                                     tooltip.c_str(), post.c_str(), 0));
    if (text) text->Append(label.c_str());
    ++labels;
  };
  // Joins a control's commands unless they would pass the label's room.
  const auto join = [&](u16& commands, const ui_res_info_s* c, const TCHAR* buf) {
    const size_t n = std::char_traits<char16_t>::length(buf);
    if (!n) return;
    if (commands.size() + n > static_cast<size_t>(PRINT_LABEL_CMDS_MAX)) {
      AddLogMsgW(StrFormatT(u" >> Commands of control %d left out: the label is full\r\n", c->ctrl_num).c_str(), 0,
                 0, 1, 0);
      return;
    }
    commands += buf;
  };
  TCHAR buf[LABEL_CTRL_TEXT_SIZE];

  // One row of a workbook or merge text: cells(column) gives a value.
  const auto tableRow = [&](const std::function<u16(int)>& cell, bool needValue, bool merge) {
    u16 commands;
    Slots slots;
    bool anyValue = false;
    std::vector<std::pair<ui_res_info_s*, u16>> valued;
    for (ui_res_info_s* c : ctrls) {
      if (!IsPrintable(c)) continue;
      const TCHAR* t = LabelText(c);
      if (!t) continue;
      const u16 own = t;
      const u16 name = HasPlaceholder(own) ? PlaceholderName(own) : u16();
      const int col = name.empty() ? -1 : varColumn(name);
      if (name.empty() || col < 0) {
        GetLabelPrintTextByCtrl(c, buf, own.c_str(), language, res);
        join(commands, c, buf);
        continue;
      }
      const u16 value = cell(col);
      if (value.empty()) continue;
      anyValue = true;
      slots.Note(value);
      valued.emplace_back(c, name);
      GetLabelPrintTextByCtrl(c, buf, ReplaceAll(own, u"${" + name + u"}", value).c_str(), language, res);
      join(commands, c, buf);
    }
    if (needValue && !anyValue) return;
    if (merge) {
      u16 title = slots.v[0];
      std::replace(title.begin(), title.end(), u'-', u'_');
      for (auto& [c, name] : valued) ReplaceHeapText(c->print_post_params, u"&" + name + u"=" + title);
    }
    if (!commands.empty()) emit(commands, slots, u16(), u16());
  };

  switch (source) {
    case Source::Plain: {
      u16 commands;
      for (ui_res_info_s* c : ctrls) {
        if (!IsPrintable(c)) continue;
        GetLabelPrintTextByCtrl(c, buf, nullptr, language, res);
        join(commands, c, buf);
      }
      if (!commands.empty()) emit(commands, Slots{}, u16(), u16());
      if (report) report->Populate();
      return 1;
    }
    case Source::OpenWorkbook:
    case Source::Workbook: {
      const bool open = source == Source::OpenWorkbook;
      const u16 path = open ? u16(GetDocPath() ? GetDocPath() : u"") : address;
      auto book = platform::workbook::Book::CreateForPath(path);
      if (!book || !book->load(path) || book->sheetCount() < 1) break;
      const platform::workbook::Sheet* s = sheet.empty() ? nullptr : book->findSheet(sheet, true);
      if (!s) s = book->sheet(0);
      if (!s) break;
      const int titleRow = open ? 5 : 4;
      for (Variable& v : vars) v.column = -1;
      if (titleRow < s->lastRow())
        for (int col = s->firstCol(); col < s->lastCol(); ++col) {
          const char16_t* cell = s->readStr(titleRow, col);
          if (!cell) continue;
          for (Variable& v : vars)
            if (v.name == cell) v.column = col;
        }
      for (int row = titleRow + 1; row < s->lastRow(); ++row)
        tableRow([&](int col) { return CellValue(*s, row, col); }, open, false);
      break;
    }
    case Source::Merge: {
      const u16 body = m_pMergeText2;
      size_t start = 0;
      int lineNo = 0;
      while (start <= body.size()) {
        size_t end = body.find(u'\n', start);
        if (end == u16::npos) end = body.size();
        u16 line = body.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (static_cast<int>(line.size()) > PRINT_MERGE_LINE_MAX) {
          AddLogMsgW(StrFormatT(u" >> Merge line %d is too long (%d characters): not printed\r\n", lineNo,
                                static_cast<int>(line.size()))
                         .c_str(),
                     0, 0, 1, 0);
          continue;
        }
        tableRow(
            [&](int col) {
              TCHAR field[PRINT_MERGE_LINE_MAX + 1];
              StrGetNthParam(line.c_str(), field, col + 1, u'\t', FALSE);
              return u16(field);
            },
            false, true);
        if (end == body.size()) break;
      }
      break;
    }
    case Source::Web: {
      char* reply = nullptr;
      size_t length = 0;
      int status = 0;
      GfxHttpGetDataUsingCurl(listUrl.c_str(), 3000, &reply, &length, &status, nullptr, nullptr, 0, 0, nullptr,
                              nullptr, kUserAgent, nullptr, nullptr);
      if (!reply) break;
      const bool bounded = kv_xml::IsBoundedXml(std::string_view(reply, length), kMaxReplyDepth);
      TiXmlDocument doc;
      if (bounded) doc.Parse(reply, nullptr, TIXML_ENCODING_UTF8);
      std::free(reply);
      if (!bounded) {
        AddLogMsgW(u" >> The data list's reply is not a list: no labels\r\n", 0, 0, 1, 0);
        break;
      }
      const TiXmlElement* data = doc.RootElement();
      if (!data || std::strcmp(data->Value(), "data") != 0) break;
      const TiXmlElement* items = data->FirstChildElement("items");
      if (!items) break;
      for (const TiXmlElement* item = items->FirstChildElement("item"); item;
           item = item->NextSiblingElement("item")) {
        const auto valueOf = [&](const u16& name) {
          const char* a = item->Attribute(Utf8(LowerText(name)).c_str());
          return FromUtf8(a);
        };
        // The title first: the post text of every control carries it.
        Slots slots;
        for (ui_res_info_s* c : ctrls) {
          if (!IsPrintable(c) || !LabelText(c)) continue;
          const u16 own = LabelText(c);
          if (HasPlaceholder(own)) slots.Note(valueOf(PlaceholderName(own)));
        }
        u16 title = slots.v[0];
        std::replace(title.begin(), title.end(), u'-', u'_');
        u16 commands, tooltip, post;
        for (ui_res_info_s* c : ctrls) {
          if (!IsPrintable(c)) continue;
          const TCHAR* t = LabelText(c);
          if (!t) continue;
          const u16 own = t;
          if (!HasPlaceholder(own)) {
            GetLabelPrintTextByCtrl(c, buf, own.c_str(), language, res);
            join(commands, c, buf);
            continue;
          }
          const u16 name = PlaceholderName(own);
          const u16 value = valueOf(name);
          u16 replaced;
          if (!value.empty()) {
            replaced = ReplaceAll(own, u"${" + name + u"}", value);
            post = u"&" + LowerText(name) + u"=" + title;
            ReplaceHeapText(c->print_post_params, post);
            GetLabelPrintTextByCtrl(c, buf, replaced.c_str(), language, res);
            join(commands, c, buf);
          }
          tooltip += StrFormatT(u"%s : %s\n", name, replaced);
        }
        if (!commands.empty()) emit(commands, slots, tooltip, post);
      }
      break;
    }
  }
  if (report) report->Populate();
  return labels;
}

// ---- the report read back

int D::GetPrintingWorkDataFromReport(std::vector<print_raw_data_s*>* jobs, CMyReportCtrl* report, CString* text,
                                     CString* /*unused*/, int language, int selection, int* width, int* height,
                                     char* header, int* headerLen) {
  int W = 0, H = 0;
  if (m_pCurGroup) LabelSize(m_pCurGroup, m_pRunSetting, &W, &H);
  if (width) *width = W;
  if (height) *height = H;
  if (header) {
    if (language == LABEL_LANGUAGE_ZPL)
      std::snprintf(header, PRINT_HEADER_SIZE, "^XA\r\n^LH%d,%d\r\n", 0, 0);
    else
      WriteTsplHeader(header, W, H, m_pRunSetting ? m_pRunSetting->print_option.print_page_gap : 0.0,
                      m_nPrintDirection);
    if (headerLen) *headerLen = static_cast<int>(std::strlen(header));
  }
  if (!report) return 0;
  std::vector<std::pair<CxPrintOutputQueueRecord*, bool>> rows;  // row, with its post parameters
  if (selection <= 0) {
    CXTPReportRecords* records = report->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CxPrintOutputQueueRecord*>(records->GetAt(i)); row && row->IsOn())
        rows.emplace_back(row, true);
  } else {
    CXTPReportSelectedRows* selected = report->GetSelectedRows();
    for (int i = 0; i < selected->GetCount(); ++i)
      if (CXTPReportRow* r = selected->GetAt(i))
        if (auto* row = dynamic_cast<CxPrintOutputQueueRecord*>(r->GetRecord())) rows.emplace_back(row, false);
  }
  int taken = 0;
  for (auto& [row, withPost] : rows) {
    const CString page = row->GetPageText();
    if (page.IsEmpty()) continue;
    if (text) text->Append(page.GetString());
    if (jobs)
      if (print_raw_data_s* job = MakeJob(page.GetString(), withPost ? u16(row->GetPostParams().GetString()) : u16()))
        jobs->push_back(job);
    ++taken;
  }
  return taken;
}

// ---- printing

namespace {

int PrintLog(void* context, const BYTE* data, int len, const TCHAR* /*post*/, int flag, int stage) {
  if (!data || len <= 0) return 0;
  int n = len;
  while (n > 0 && data[n - 1] == 0) --n;  // the jobs' zero byte is not shown
  return D::callback_cmd_log_text(context, reinterpret_cast<const char*>(data), n, nullptr, flag, stage);
}

int Language(const app_run_setting_s* s) {
  return s && s->print_option.printer_type == LABEL_LANGUAGE_ZPL ? LABEL_LANGUAGE_ZPL : LABEL_LANGUAGE_TSPL;
}

}  // namespace

int D::DoPrintByMode(CMyReportCtrl* report, int selection, int samplePages) {
  const int language = Language(m_pRunSetting);
  const TCHAR* device = m_pRunSetting ? m_pRunSetting->print_option.device_name : nullptr;
  const u16 printer = device && *device ? u16(device) : u16(u"Xprinter XP-370B");
  int W = 0, H = 0;
  if (selection <= 0)
    GetPrintingWorkDataToText(nullptr, m_szCurSheetName, nullptr, nullptr, report, language, &W, &H, m_szPrintHeader,
                              &m_nPrintHeaderLen);
  std::vector<print_raw_data_s*> jobs;
  const int found = GetPrintingWorkDataFromReport(&jobs, report, nullptr, nullptr, language, selection, &W, &H,
                                                  m_szPrintHeader, &m_nPrintHeaderLen);
  int result = found;
  const int count = static_cast<int>(jobs.size());
  if (jobs.empty()) {
    ::MessageBox(m_hWnd, u"인쇄할 것이 없습니다.", u"ERROR", MB_OK | MB_ICONERROR);
  } else if (printer.empty()) {
    ::MessageBox(m_hWnd, u"프린터 장치 이름을 설정해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
  } else {
    if (m_pTab) m_pTab->SetCurSel(1);
    const int sample = samplePages > 0 ? std::min(samplePages, count) : 0;
    const u16 ask =
        sample > 0
            ? StrFormatT(u"샘플 인쇄 페이지 : %d\n------------\n프린터 : %s\n------------\n시트명 : %s\n용기 크기 : %d mm x %d "
                         u"mm\n------------\n\n샘플 인쇄를 할까요? (인쇄 %d 쪽/총 %d 페이지)\n(출력할 데이터는 인쇄 데이터 "
                         u"탭에서 확인해 주세요)",
                         sample, printer, m_szCurSheetName, W, H, sample, count)
            : StrFormatT(u"총 인쇄 페이지 : %d\n------------\n프린터 : %s\n------------\n시트명 : %s\n용기 크기 : %d mm x %d "
                         u"mm\n------------\n\n전체 %d 페이지를 인쇄할까요?\n(출력할 데이터는 인쇄 데이터 탭에서 확인해 "
                         u"주세요)",
                         count, printer, m_szCurSheetName, W, H, count);
    if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      if (language == LABEL_LANGUAGE_ZPL) {
        m_szPrintTrailer[0] = 0;
      } else if (!m_szPrintTrailer[0]) {
        std::snprintf(m_szPrintTrailer, PRINT_TRAILER_SIZE, "%s", kCutterTrailer);
      }
      m_nPrintTrailerLen = static_cast<int>(std::strlen(m_szPrintTrailer));
      AddLogMsgW(u"Label will be printed...\r\n....Please wait and check printer\r\n", 0, 0, 1, 0);
      const int printed = GfxPrintUsingRawDataList(
          printer.c_str(), &jobs, u"Label-Print", sample, reinterpret_cast<const BYTE*>(m_szPrintHeader),
          m_nPrintHeaderLen, reinterpret_cast<const BYTE*>(m_szPrintTrailer), m_nPrintTrailerLen, this, PrintLog);
      // Every page asked for must have gone out whole.
      if (printed > 0 && printed == (sample > 0 ? sample : count)) {
        // A sample that left pages out is a trial: reporting its rows would mark
        // every row printed, so the service keeps them all for the real print.
        if (sample > 0 && sample < count)
          m_nPrintFinishFailures = 0;
        else
          result = DoFinishPrintingWorkFromReport(nullptr, report, selection);
        if (m_nPrintFinishFailures > 0)
          ::MessageBox(m_hWnd,
                       StrFormatT(u"Printed, but %d printed value(s) could not be reported to the web server.\n"
                                  u"(%d reported)",
                                  m_nPrintFinishFailures, result)
                           .c_str(),
                       u"ERROR", MB_OK | MB_ICONERROR);
        else
          ::MessageBox(m_hWnd, u"Successful", u"SUCCESS", MB_OK | MB_ICONINFORMATION);
      } else {
        ::MessageBox(m_hWnd, u"Failed to print", u"ERROR", MB_OK | MB_ICONERROR);
      }
    }
  }
  GfxFreePrintRawDataList(&jobs);
  return result;
}

int D::DoPreparePrintData() {
  int W = 0, H = 0;
  const int labels = GetPrintingWorkDataToText(nullptr, m_szCurSheetName, nullptr, nullptr, m_pPrintDataReport.get(),
                                               Language(m_pRunSetting), &W, &H, m_szPrintHeader, &m_nPrintHeaderLen);
  if (labels < 1) {
    ::MessageBox(m_hWnd, u"인쇄할 것이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
    return labels;
  }
  if (m_pTab) m_pTab->SetCurSel(1);
  ::MessageBox(m_hWnd,
               StrFormatT(u"총 인쇄 페이지 : %d\n용지 크기 : %d mm x %d mm\n\nYou can print all or selected items.\n\n"
                          u"Please right click.",
                          labels, W, H)
                   .c_str(),
               u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  return labels;
}

void D::OnPreparePrintData() { DoPreparePrintData(); }
void D::OnPrintLabel() { DoPrintByMode(m_pPrintDataReport.get(), 0, -1); }
void D::OnPrintSample() { DoPrintByMode(m_pPrintDataReport.get(), 0, 2); }

// ---- reporting printed rows

namespace {

// A value for the finish request: single quotes doubled (it stands inside
// '...'), then percent-escaped as UTF-8.
std::string FinishValue(const u16& value) {
  const std::string raw = Utf8(ReplaceAll(value, u"'", u"''"));
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(raw.c_str(), static_cast<int>(raw.size()), &escaped, nullptr);
  std::string out = escaped ? escaped : "";
  std::free(escaped);
  return out;
}

// A value's name for the finish request: percent-escaped as UTF-8 past the
// '&' it starts with.
std::string FinishName(const u16& name) {
  const size_t lead = name.find_first_not_of(u'&');
  if (lead == u16::npos) return Utf8(name);
  const std::string raw = Utf8(name.substr(lead));
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(raw.c_str(), static_cast<int>(raw.size()), &escaped, nullptr);
  std::string out = std::string(lead, '&') + (escaped ? escaped : "");
  std::free(escaped);
  return out;
}

// The service took the request: status 200 and no error in its reply.
bool FinishAccepted(int result, const char* reply) {
  if (result != 1) return false;
  if (!reply) return true;
  if (!kv_xml::IsBoundedXml(reply, kMaxReplyDepth)) return false;
  TiXmlDocument doc;
  doc.Parse(reply, nullptr, TIXML_ENCODING_UTF8);
  if (const TiXmlElement* root = doc.RootElement()) {
    // The service's error number stands on the root's "err", on the error
    // element's "num" (its text is then the message), or as the element's text.
    if (const char* err = root->Attribute("err"); err && std::atoi(err) != 0) return false;
    const TiXmlElement* error = root->FirstChildElement("error");
    if (!error) error = root->FirstChildElement("err");
    if (!error) return true;
    if (const char* num = error->Attribute("num")) return std::atoi(num) == 0;
    return !error->GetText() || std::atoi(error->GetText()) == 0;
  }
  const char* err = std::strstr(reply, "err=");
  return !err || std::atoi(err + 4) == 0;
}

}  // namespace

int D::DoFinishPrintingWorkFromReport(std::vector<print_raw_data_s*>* /*jobs*/, CMyReportCtrl* report,
                                      int selection) {
  m_nPrintFinishFailures = 0;
  if (m_strPrintFinishUrl.empty() || !report) return 0;
  std::vector<CxPrintOutputQueueRecord*> rows;
  if (selection > 0) {
    CXTPReportSelectedRows* selected = report->GetSelectedRows();
    for (int i = 0; i < selected->GetCount(); ++i)
      if (CXTPReportRow* r = selected->GetAt(i))
        if (auto* row = dynamic_cast<CxPrintOutputQueueRecord*>(r->GetRecord())) rows.push_back(row);
  } else {
    CXTPReportRecords* records = report->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CxPrintOutputQueueRecord*>(records->GetAt(i))) rows.push_back(row);
  }
  const std::string base = Utf8(m_strPrintFinishUrl) + "&op=9&";
  int sent = 0;
  std::string batch;
  int inBatch = 0;
  const auto flush = [&]() {
    if (inBatch == 0) return;
    const std::string url = base + batch;
    char* reply = nullptr;
    size_t length = 0;
    int status = 0;
    const int result = GfxHttpGetDataUsingCurl(url.c_str(), 10000, &reply, &length, &status, nullptr, nullptr, 0, 0,
                                               nullptr, nullptr, kUserAgent, nullptr, nullptr);
    if (FinishAccepted(result, reply)) {
      sent += inBatch;
    } else {
      m_nPrintFinishFailures += inBatch;
      AddLogMsgW(StrFormatT(u" >> Reporting %d printed value(s) failed (HTTP %d)\r\n", inBatch, status).c_str(), 0, 0,
                 1, 0);
    }
    std::free(reply);
    batch.clear();
    inBatch = 0;
  };
  for (CxPrintOutputQueueRecord* row : rows) {
    const u16 post = row->GetPostParams().GetString();
    const size_t eq = post.find(u'=');
    if (eq == u16::npos || eq == 0) continue;
    const std::string name = FinishName(post.substr(0, eq));
    const std::string value = FinishValue(post.substr(eq + 1));
    const std::string first = name + "s='" + value + "'";
    const std::string more = ",'" + value + "'";
    if (inBatch > 0 && base.size() + batch.size() + more.size() > static_cast<size_t>(PRINT_FINISH_URL_MAX)) flush();
    if (inBatch == 0 && base.size() + first.size() > static_cast<size_t>(PRINT_FINISH_URL_MAX)) {
      ++m_nPrintFinishFailures;  // one value alone passes the request's room
      AddLogMsgW(u" >> A printed value is too long to be reported\r\n", 0, 0, 1, 0);
      continue;
    }
    batch += inBatch == 0 ? first : more;
    if (++inBatch == kFinishBatch) flush();
  }
  flush();
  return sent;
}

// ---- the print-data report's menu

BOOL D::RunPrintDataMenuCommand(UINT id, CMyReportCtrl* report) {
  switch (id) {
    case 470: DoPrintByMode(report, 0, -1); return TRUE;
    case 475: DoPrintByMode(report, 1, -1); return TRUE;
    case 491: case 492: case 493: RunPrintDataWebCommand(id, report); return TRUE;
    default: return FALSE;
  }
}
