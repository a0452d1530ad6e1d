// The UI guide: one HTML page of the canvas's current package (command 348),
// optionally handed to the maker's guide generator or converted to PDF.
//
// Every layout value on the page is escaped for the place it stands in: text
// and attribute values get entities, paths inside CSS url() are made URL
// paths ('\' as '/') whose quote, bracket, blank, '%' and markup characters
// are percent-encoded, so a caption or path holding markup shows literally
// and can never open an element, an attribute or a style.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "platform/kits/ximage.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/wnd.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

constexpr int kTypeBackground = 1;
constexpr int kTypeRadioButton = 20;
constexpr int kTypeCheckBox = 23;
constexpr int kTypeGaugeView = 29;
constexpr int kTypeAnalogClock = 33;
constexpr int kTypeAnalogClockView = 34;
constexpr int kTypeAnimationView = 74;
// The letters that can replace the '*' of an image path, one per state picture. Their order is the
// order of the rows in the table.
constexpr const char16_t* kStateLetters = u"npcqds";

std::u16string Text(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }
// Null gives an empty string, so record fields can be passed without a check.
std::string U8(const TCHAR* t) { return platform::WideToUtf8(Text(t)); }

// Text and attribute values: the five markup characters as entities.
std::string Html(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // One pass over the bytes, so the '&' of an entity just written is not escaped again. Bytes of
  // multi-byte UTF-8 characters are all 0x80 or above and never match a case.
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}
std::string Html(const TCHAR* t) { return Html(U8(t)); }

// A path inside an unquoted CSS url() of a style attribute: '\' becomes '/',
// and every byte that could end the url, the declaration or the attribute
// (blanks, quotes, brackets, ';', '\', markup, '%' itself, control bytes) is
// percent-encoded. Bytes of other characters (UTF-8) stay.
std::string CssUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative char would pass the `<= 0x20` test and index `hex` out
  // of range.
  for (unsigned char c : path) {
    // Done before the test, so separators come out as '/' and not as an escape: `a b\c.png`
    // becomes `a%20b/c.png`.
    if (c == '\\') c = '/';
    const bool unsafe = c <= 0x20 || c == 0x7F || std::strchr("\"'()<>&%;{}\\`", c) != nullptr;
    if (unsafe) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

template <typename... A>
std::string Fmt(const char* fmt, A... args) {
  // The first snprintf only measures and the second writes; size() + 1 counts the terminator, for
  // which std::string keeps room. Arguments go through C varargs, so strings must be passed as
  // c_str(). A formatting error gives an empty string.
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::snprintf(s.data(), s.size() + 1, fmt, args...);
  return s;
}

// `dir` + `rel` in the system's path form; an absolute `rel` stands alone.
std::u16string JoinPath(const std::u16string& dir, const std::u16string& rel) {
  if (dir.empty() || (!rel.empty() && (rel[0] == u'\\' || rel[0] == u'/')) || (rel.size() > 1 && rel[1] == u':'))
    return rel;
  const char16_t last = dir.back();
  return (last == u'\\' || last == u'/') ? dir + rel : dir + u"\\" + rel;
}

bool FileThere(const std::u16string& path) {
  if (path.empty()) return false;
  // The error_code overload reports trouble as false instead of throwing, so an unreadable path
  // counts as not there.
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path)), ec);
}

std::u16string ReplaceFirstStar(std::u16string s, char16_t letter) {
  // Further stars stay as they are, and a path without one comes back unchanged, which lets
  // callers apply this to any path.
  const size_t star = s.find(u'*');
  if (star != std::u16string::npos) s[star] = letter;
  return s;
}

// "#rrggbb" of a COLORREF; empty for a colour of all bits set.
std::string ColourText(UINT c) {
  if (c == 0xFFFFFFFFu) return {};
  // A COLORREF keeps red in its lowest byte, so the bytes are taken from the low end up:
  // 0x000080FF gives #ff8000. The top byte is ignored.
  return Fmt("#%02x%02x%02x", static_cast<unsigned>(c & 0xFF), static_cast<unsigned>((c >> 8) & 0xFF),
             static_cast<unsigned>((c >> 16) & 0xFF));
}

// Font size for the label inside a control's box, stepped so that narrow boxes get smaller text:
// width 39 gives 8, 40 gives 9, and 180 or more gives 12.
int BoxFontPt(int width) {
  if (width < 40) return 8;
  if (width < 70) return 9;
  if (width < 120) return 10;
  if (width < 180) return 11;
  return 12;
}

// Appends the body of the guide to a page string owned by the caller. Each group gives a drawing
// of positioned boxes followed by a table; one pass over the controls fills both, with the drawing
// going to the page at once and the rows waiting in `table_`.
class GuideWriter {
 public:
  // `pkg` is dereferenced here, so it must not be null. The dialog, page and package are only
  // borrowed and must outlive the writer.
  GuideWriter(D* dlg, std::string* page, const ui_res_info_list_pkg_s* pkg) : dlg_(dlg), page_(page), pkg_(pkg) {
    layoutDir_ = Text(pkg->layout_dir);
    // The image folder as this machine names it (drive prefixes mapped), so
    // that the browser finds the pictures.
    if (pkg->res_dir && pkg->res_dir[0]) prefix_ = platform::NativePath(Text(pkg->res_dir)) + "/";
  }

  void WriteScenes() {
    if (!pkg_->scenes) return;
    int sceneCount = 0;
    for (const auto& [num, scene] : *pkg_->scenes) {
      if (!scene) continue;
      // Headings count the scenes present, not the map keys: keys 3 and 7 become scenes 1 and 2.
      ++sceneCount;
      if (scene->name && scene->name[0])
        Put(Fmt("<h1>%d. %s : (show:%s)</h1>\n", sceneCount, Html(scene->name).c_str(), Html(scene->name).c_str()));
      else
        Put(Fmt("<h1>%d. *undefined* : (Please enter scene name by English)</h1>\n", sceneCount));
      if (!scene->groups) continue;
      int groupCount = 0;
      for (const auto& [gnum, group] : *scene->groups) {
        // Groups that are unnamed or whose name starts with '#' are left out entirely, without a
        // number or a page break.
        if (!group || !group->name || !group->name[0] || group->name[0] == u'#') continue;
        // The number is raised only when the group has a control list. A named group without one
        // adds just the page break.
        if (group->ctrls) WriteGroup(sceneCount, ++groupCount, group);
        Put("<DIV style=\"page-break-after:always\"></DIV>\n");
      }
    }
  }

 private:
  void Put(const std::string& s) { *page_ += s; }
  void Log(const std::u16string& s) { dlg_->AddLogMsgW(s.c_str(), -1, 0, 1, 0); }

  void WriteGroup(int sceneCount, int groupCount, const ui_res_group_info_s* group) {
    // Control numbers and table rows belong to one group, so both start afresh here before any
    // WriteCtrl call.
    ctrlCount_ = 0;
    // Twelve columns. PlainRow, the background row, and SpanRow together with its MoreRow lines
    // must all fill exactly these, in this order.
    table_ =
        "<table border='1'><!--colgroup><col width='50px'/><col width='50px'/><col width='50px'/><col "
        "width='50px'/><col width='50px'/><col width='50px'/><col width='50px'/><col width='50px'/><col "
        "width='50px'/><col width='50px'/><col width='50px'/><col width='50px'/></colgroup-->\n<tr "
        "bgcolor='#e2e2e2'><td>No.</td><td>Type</td><td>ID</td><td>Caption</td><td>Text "
        "Color</td><td>OnClick</td><td>Bg Image Path</td><td>Position</td><td>Size</td><td>Sub/Over "
        "Image</td><td>Sub-Position</td><td>Sub-Size</td></tr>\n";
    const ui_res_info_s* bg = group->bg_ctrl;
    int x, y, w, h;
    if (bg) {
      x = bg->pos.x, y = bg->pos.y, w = bg->size.cx, h = bg->size.cy;
      // A background without a usable size takes that of its picture. If the picture cannot be
      // loaded, the recorded size stays.
      if ((w < 1 || h < 1) && bg->image_path && bg->image_path[0]) {
        CxImage image;
        if (image.Load(JoinPath(layoutDir_, Text(bg->image_path)).c_str())) {
          w = static_cast<int>(image.GetWidth());
          h = static_cast<int>(image.GetHeight());
        }
      }
    } else {
      // Without a background control the group's own rectangle is used, read as x, y, width and
      // height.
      x = group->rect[0], y = group->rect[1], w = group->rect[2], h = group->rect[3];
    }
    Log(platform::StrFormatT(u"---Group---(%d, %d, %d x %d)\r\n", x, y, w, h));
    const std::string name = Html(group->name);
    if (bg) {
      // The drawing is placed at 0,0 and made `relative`, so the absolutely positioned control
      // boxes are measured from its corner. The background's own x and y appear only in the log
      // and the table.
      Put(Fmt("<h2>%d.%d : Group %d : %s</h2><div style=\"position: relative; background: url(%s%s); "
              "left:%dpx;top:%dpx;width:%dpx; height:%dpx;\">",
              sceneCount, groupCount, group->group_num, name.c_str(), Html(CssUrl(prefix_)).c_str(),
              Html(CssUrl(U8(bg->image_path))).c_str(), 0, 0, w, h));
      table_ += Fmt("<tr><td></td><td>Background</td><td>%s</td><td>%s</td><td></td><td></td>"
                    "<td style='text-align:left'>%s</td><td>%d, %d</td><td>%d x %d</td><td>%s</td><td></td><td></td>"
                    "</tr>\n",
                    Html(bg->ctrl_id_text).c_str(), Html(bg->caption).c_str(), Html(bg->image_path).c_str(), x, y,
                    w, h, Html(bg->sub_image_path).c_str());
    } else {
      Put(Fmt("<h2>%d.%d : Group %d : %s : </h2><div style=\"position: relative; "
              "left:%dpx;top:%dpx;width:%dpx; height:%dpx;\">",
              sceneCount, groupCount, group->group_num, name.c_str(), 0, 0, w, h));
    }
    // Controls of the background type get no box, number or row of their own here.
    for (const ui_res_info_s* c : *group->ctrls)
      if (c && c->ctrl_type != kTypeBackground) WriteCtrl(c);
    // The div must be closed before the table is added, or the table would land inside the
    // drawing.
    Put("</div>\n");
    Put(table_);
    Put("</table>\n");
  }

  void WriteCtrl(const ui_res_info_s* c) {
    // Raised before anything is written, because the red label in the box and the table row both
    // show this number and must agree.
    ++ctrlCount_;
    const int x = c->pos.x, y = c->pos.y, w = c->size.cx, h = c->size.cy;
    // This string holds `<br>` markup and goes into the rows unescaped, so only fixed text and
    // ColourText results may be added to it. An unset colour leaves its label with nothing after
    // it.
    std::string colours = "Normal: " + ColourText(c->text_color);
    colours += "<br>Push: " + ColourText(c->text_color_pressed);
    colours += "<br>Disabled: " + ColourText(c->text_color_disabled);
    // Only these two types show the colours of a checked state.
    if (c->ctrl_type == kTypeRadioButton || c->ctrl_type == kTypeCheckBox) {
      colours += "<br>Check Normal: " + ColourText(c->text_color_check);
      colours += "<br>Check Push: " + ColourText(c->text_color_check_push);
    }
    const std::u16string image = Text(c->image_path);
    std::string style;
    if (!image.empty()) {
      // The box shows the 'n' picture of a starred path: `btn_*.png` is drawn as `btn_n.png`. Its
      // existence is not checked here, unlike in WriteRows.
      const std::string shown = CssUrl(platform::WideToUtf8(ReplaceFirstStar(image, u'n')));
      style = prefix_.empty() ? Fmt("background: url(%s);", shown.c_str())
                              : Fmt("background: url(%s/%s);", CssUrl(prefix_).c_str(), shown.c_str());
    }
    // The image style comes first because the CSS `background` shorthand resets the background
    // colour; placed after `background-color`, it would undo the white. The opacity is fixed at
    // 0.20, which keeps the group's background visible through the boxes.
    Put(Fmt("<div style=\"%sposition:  absolute; left:%dpx;top: %dpx;width:%dpx; height:%dpx; padding: 0px; "
            "border: 1px solid black;border-collapse: collapse; background-color: #ffffff; opacity: "
            "%.2lf;filter:alpha(opacity=%d); -ms-filter:alpha(opacity=%d);font-size: %dpt;color:%s\"><font "
            "style=\"color:#ffffff;background-color:#ff0000\"> %d </font>: %s (%d, %d, %d x %d)<br>%s</div>\n",
            Html(style).c_str(), x, y, w, h, 0.20, 20, 20, BoxFontPt(w), "#ff0000", ctrlCount_,
            Html(c->ctrl_id_text).c_str(), x, y, w, h, Html(c->caption).c_str()));
    WriteRows(c, colours);
    Log(platform::StrFormatT(u"---%s---(%d, %d, %d x %d)\r\n", Text(c->caption).c_str(), x, y, w, h));
    if (!image.empty()) Log(platform::StrFormatT(u"> %d : %s\r\n", 0, image.c_str()));
  }

  // The first row of a control with state images: every cell but the two
  // image cells and the two sub cells spans `span` rows.
  std::string SpanRow(const ui_res_info_s* c, const std::string& colours, int span, const std::string& image,
                      const std::string& sub) const {
    // Eight cells span and four do not. With `span` 3, exactly two MoreRow lines must follow, or
    // the cells of later rows shift sideways.
    return Fmt("<tr><td rowspan='%d'>%d</td><td rowspan='%d'>%s</td><td rowspan='%d'>%s</td><td "
               "rowspan='%d'>%s</td><td rowspan='%d' style='text-align:left'>%s</td><td rowspan='%d' "
               "style='text-align:left'>%s</td><td style='text-align:left'>%s</td><td rowspan='%d'>%d, %d</td><td "
               "rowspan='%d'>%d x %d</td><td>%s</td><td></td><td></td></tr>\n",
               span, ctrlCount_, span, Html(c->type_name).c_str(), span, Html(c->ctrl_id_text).c_str(), span,
               Html(c->caption).c_str(), span, colours.c_str(), span, Html(c->click_script).c_str(),
               Html(image).c_str(), span, static_cast<int>(c->pos.x), static_cast<int>(c->pos.y), span,
               static_cast<int>(c->size.cx), static_cast<int>(c->size.cy), Html(sub).c_str());
  }
  static std::string MoreRow(const std::string& image, const std::string& sub) {
    // Only the four cells that SpanRow leaves unspanned: image, sub image and the two empty sub
    // cells.
    return Fmt("<tr><td style='text-align:left'>%s</td><td>%s</td><td></td><td></td></tr>\n", Html(image).c_str(),
               Html(sub).c_str());
  }
  // A single complete row. It shows the image path as recorded, with any '*' still in it, and
  // leaves the three sub cells empty.
  std::string PlainRow(const ui_res_info_s* c, const std::string& colours) const {
    return Fmt("<tr><td>%d</td><td>%s</td><td>%s</td><td>%s</td><td style='text-align:left'>%s</td><td "
               "style='text-align:left'>%s</td><td style='text-align:left'>%s</td><td>%d, %d</td><td>%d x "
               "%d</td><td></td><td></td><td></td></tr>\n",
               ctrlCount_, Html(c->type_name).c_str(), Html(c->ctrl_id_text).c_str(), Html(c->caption).c_str(),
               colours.c_str(), Html(c->click_script).c_str(), Html(c->image_path).c_str(),
               static_cast<int>(c->pos.x), static_cast<int>(c->pos.y), static_cast<int>(c->size.cx),
               static_cast<int>(c->size.cy));
  }

  // Chooses the row form for a control: one plain row when there is no '*' or no matching file on
  // disk, otherwise one row per picture found.
  void WriteRows(const ui_res_info_s* c, const std::string& colours) {
    const std::u16string image = Text(c->image_path);
    const size_t star = image.find(u'*');
    if (image.empty() || star == std::u16string::npos) {
      table_ += PlainRow(c, colours);
      return;
    }
    const std::u16string sub = Text(c->sub_image_path);
    const std::u16string resolved = JoinPath(layoutDir_, image);
    const int t = c->ctrl_type;
    // For these types the '*' is not tried with state letters. Only a background picture beside
    // the series is looked for: `gauge_*.png` leads to `gauge_bg.png`.
    if (t == kTypeGaugeView || t == kTypeAnalogClock || t == kTypeAnalogClockView || t == kTypeAnimationView) {
      // The star is searched again because joining the layout folder moves its position; `star`
      // fits only the unresolved path.
      const size_t rstar = resolved.find(u'*');
      if (FileThere(resolved.substr(0, rstar) + u"bg.png")) {
        // Two rows: the background picture first, then the series under its starred path.
        table_ += SpanRow(c, colours, 2, platform::WideToUtf8(image.substr(0, star) + u"bg.png"),
                          platform::WideToUtf8(sub));
        table_ += MoreRow(platform::WideToUtf8(image), platform::WideToUtf8(sub));
        return;
      }
      table_ += PlainRow(c, colours);
      return;
    }
    struct State {
      std::string image, sub;
    };
    std::vector<State> found;
    for (const char16_t* l = kStateLetters; *l; ++l) {
      // Files are looked for under the resolved path, while the rows show the path as recorded. If
      // only the n, p and d files exist, three rows follow in that order.
      if (!FileThere(ReplaceFirstStar(resolved, *l))) continue;
      found.push_back({platform::WideToUtf8(ReplaceFirstStar(image, *l)),
                       platform::WideToUtf8(ReplaceFirstStar(sub, *l))});
    }
    if (found.empty()) {
      table_ += PlainRow(c, colours);
      return;
    }
    // The span has to equal the number of rows written: this one holds the first picture and the
    // loop adds the rest.
    table_ += SpanRow(c, colours, static_cast<int>(found.size()), found[0].image, found[0].sub);
    for (size_t i = 1; i < found.size(); ++i) table_ += MoreRow(found[i].image, found[i].sub);
  }

  D* dlg_;
  std::string* page_;
  const ui_res_info_list_pkg_s* pkg_;
  std::u16string layoutDir_;
  std::string prefix_;
  std::string table_;
  int ctrlCount_ = 0;
};

// Fits the log callback to the signature GfxRunConsoleArgs expects. `context` is the dialog passed
// along with it, and the trailing numbers are dropped.
int GuideOutputToLog(void* context, const char* data, int length, int, int, int) {
  return D::callback_cmd_log_text(context, data, length, nullptr, 0, 0);
}

const D::CommandRoute kGuideRoute(348, &D::OnBnClickedExportUILayoutHTML);

// The file in this machine's form: an existing file as it is found, a new
// one in its folder as found (names compare without case); empty when there
// is no folder to write it to.
std::string GuideTarget(const TCHAR* path) {
  const std::string native = path && path[0] ? platform::NativePath(Text(path)) : std::string();
  // A path ending in '/' names a folder, not a file, and is refused like an empty one.
  if (native.empty() || native.back() == '/') return {};
  std::error_code ec;
  const std::string existing = platform::ResolveExisting(native);
  // An existing file is returned under the name found on disk, so it is replaced and no second
  // file differing only in case appears. An existing directory is refused.
  if (std::filesystem::exists(existing, ec))
    return std::filesystem::is_directory(existing, ec) ? std::string() : existing;
  const size_t slash = native.rfind('/');
  // A bare file name is returned as it is and so refers to the current directory.
  if (slash == std::string::npos) return native;
  // Only the folder part is matched against the disk; the new file keeps the name as typed.
  std::string folder = platform::ResolveExisting(native.substr(0, slash + 1));
  if (!std::filesystem::is_directory(folder, ec)) return {};
  if (folder.back() != '/') folder += '/';
  return folder + native.substr(slash + 1);
}

}  // namespace

// Returns 1 only when there is a current package and the page was written. Without a package a
// page with an empty body is still written, but the result is 0.
int CPng9EditorDlg::ExportUILayoutHTML(const TCHAR* path) {
  const std::string target = GuideTarget(path);
  ClearLogBuffer();
  if (m_pLogEdit && m_pLogEdit->m_hWnd) ::SetWindowText(m_pLogEdit->m_hWnd, u"");
  AddLogMsgW(u"..HTML Exporting...\r\n", -1, 0, 1, 0);
  if (target.empty()) {
    AddLogMsgW(u"Cannot write file\r\n", -1, 0, 1, 0);
    return 0;
  }
  // The page is made in memory and replaces the file only once it is written
  // whole, so a failed write reports the failure and keeps the old page.
  std::string page =
      "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset = UTF-8\"><base "
      "href=\"./\"><style>table, th, td {border: 1px solid black;border-collapse: collapse;padding: "
      "0px;text-align: center;}</style></head><body leftmargin=\"0\" topmargin=\"0\" rightmargin=\"0\" "
      "bottommargin=\"0\">";
  const ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  int result = 0;
  if (!pkg) {
    AddLogMsgW(u"---NULL---\r\n", -1, 0, 1, 0);
  } else {
    AddLogMsgW(platform::StrFormatT(u"---START--- (%s)\r\n", Text(pkg->res_dir).c_str()).c_str(), -1, 0, 1, 0);
    // The writer appends straight to `page`, so this has to stand between the opening text above
    // and the closing tags below.
    GuideWriter(this, &page, pkg).WriteScenes();
    AddLogMsgW(u"---ENDED---\r\n", -1, 0, 1, 0);
    result = 1;
  }
  page += "</body></html>\n";
  // Text mode: every line feed is written as CR LF.
  std::string bytes;
  // Room for one added CR per 16 bytes is an estimate that saves reallocations; the string still
  // grows if there are more line feeds.
  bytes.reserve(page.size() + page.size() / 16);
  for (char c : page) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (!platform::WriteFileAtomically(target, bytes.data(), bytes.size())) {
    AddLogMsgW(u"Cannot write file\r\n", -1, 0, 1, 0);
    return 0;
  }
  return result;
}

// Tries the external generator first, and otherwise asks for a file name, writes the page,
// converts it to PDF if a converter is set, and offers to open it.
void CPng9EditorDlg::OnBnClickedExportUILayoutHTML() {
  const std::u16string doc = GetDocPath();
  const ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  if (!pkg) {
    ::MessageBox(m_hWnd, u"디자인 파일이 없습니다", u"ERROR", MB_OK | MB_ICONSTOP);
    return;
  }
  // The maker's guide generator, when it is installed beside the program,
  // takes the open document itself (started without waiting; its result is its own).
  if (!doc.empty() && FileThere(doc)) {
    // The program name is joined on directly, so m_szExeDir has to end in a separator. The name
    // without an extension is tried second.
    std::u16string generator = platform::StrFormatT(u"%sQuellmark.exe", m_szExeDir);
    if (!FileThere(generator)) generator = platform::StrFormatT(u"%sQuellmark", m_szExeDir);
    if (FileThere(generator)) {
      PROCESS_INFORMATION pi{};
      if (GfxStartProgram({platform::NativePath(generator), "/start=1", "/pdf=1",
                           "/in=" + platform::NativePath(doc)},
                          false, &pi))
        ::CloseHandle(pi.hProcess);
      // Once a generator is found the command ends here, and the built-in export below does not
      // run.
      return;
    }
  }
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  // A sheet named Main on 5 March 2024 at 14:07:09 proposes Main-UI-Guide_20240305_140709.html.
  const std::u16string proposed =
      platform::StrFormatT(u"%s-UI-Guide_%d%02d%02d_%02d%02d%02d.html", Text(pkg->sheet_name).c_str(),
                           static_cast<int>(t.wYear), static_cast<int>(t.wMonth), static_cast<int>(t.wDay),
                           static_cast<int>(t.wHour), static_cast<int>(t.wMinute), static_cast<int>(t.wSecond));
  std::u16string initialDir = Text(pkg->layout_dir);
  if (initialDir.empty() && m_pImgView) initialDir = Text(m_pImgView->BaseDir());
  CFileDialog dialog(FALSE, u"*.html", proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     u"HTML files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*||", this);
  // The dialog keeps only this pointer, so `initialDir` must stay alive and unchanged until
  // DoModal returns.
  dialog.m_ofn.lpstrInitialDir = initialDir.c_str();
  if (dialog.DoModal() != IDOK) return;
  const std::u16string html = dialog.GetPathName();

  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const int written = ExportUILayoutHTML(html.c_str());
  ::SetCursor(old);
  if (written < 1) {
    ::MessageBox(m_hWnd, u"Failed to Export GUI-Guide HTML", u"ERROR", MB_OK | MB_ICONSTOP);
    return;
  }
  std::u16string pdf = html;
  const size_t dot = pdf.find_last_of(u'.');
  const size_t sep = pdf.find_last_of(u"\\/");
  // Cuts the extension only if the last dot lies in the file name. `C:\out\guide.html` gives
  // `C:\out\guide.pdf`, while `C:\out.v2\guide` keeps its folder and becomes
  // `C:\out.v2\guide.pdf`.
  if (dot != std::u16string::npos && (sep == std::u16string::npos || dot > sep)) pdf.resize(dot);
  pdf += u".pdf";
  // The converter runs from an argument vector; a failure or time-out leaves the HTML file only.
  if (m_szPdfConvertorPath[0] && FileThere(m_szPdfConvertorPath)) {
    int length = 0, ok = 0;
    // The returned buffer belongs to the caller and is freed unread, since the converter's output
    // is passed to the log by the callback. `length` and `ok` are not looked at either.
    std::free(GfxRunConsoleArgs({platform::NativePath(m_szPdfConvertorPath), platform::NativePath(html),
                                 platform::NativePath(pdf)},
                                nullptr, &length, &ok, 300000, this, &GuideOutputToLog, nullptr));
  }
  const std::u16string question = platform::StrFormatT(
      u"GUI-Guide HTML file created successfully.\n----------\nFIle = %s\n\nDo you want to open GUI-Guide File with "
      u"web-browser ?",
      html.c_str());
  // It is the HTML page that is opened, whether or not a PDF was made.
  if (::MessageBox(m_hWnd, question.c_str(), u"SUCCESS", MB_YESNO | MB_ICONQUESTION) == IDYES)
    ::ShellExecute(m_hWnd, u"open", html.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
