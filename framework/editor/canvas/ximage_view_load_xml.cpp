// The canvas's Android layout XML reader: one control per element, the
// layouts among them opening packages of their own. The text passes the
// workbook layer's XML check (no declarations, bounded nesting) before
// TinyXML sees it.
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "str_encoding.h"
#include "ximage_view.h"
#include "ximage_view_text_slot.h"

namespace {

using sv = std::u16string_view;

constexpr std::uintmax_t kMaxLayoutBytes = 32u << 20;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(sv a, sv b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool ContainsNoCase(sv text, sv part) {
  if (part.size() > text.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i)
    if (EqualNoCase(text.substr(i, part.size()), part)) return true;
  return false;
}

using kv_canvas::SetText;

// The leading integer of a value (blanks skipped, a sign allowed), bounded.
int LeadingInt(sv s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
    if (v < 100000000) v = v * 10 + (s[i] - u'0');
  return static_cast<int>(neg ? -v : v);
}

// A dimension: "dp" values scaled by the factor (truncated), others as given.
int Dimension(sv value, double dpFactor, bool* isDp) {
  *isDp = ContainsNoCase(value, u"dp");
  const int n = LeadingInt(value);
  return *isDp ? static_cast<int>(n * dpFactor) : n;
}

// The size code of a layout keyword, 0 for none.
int SizeKeyword(sv value) {
  if (EqualNoCase(value, u"match_parent")) return -200;
  if (EqualNoCase(value, u"fill_parent")) return -201;
  if (EqualNoCase(value, u"wrap_content")) return -202;
  return 0;
}

int ElementType(sv name) {
  static const struct {
    const char16_t* name;
    int type;
  } kTypes[] = {
      {u"FrameLayout", 65}, {u"RelativeLayout", 66}, {u"LinearLayout", 67}, {u"Button", 12},
      {u"ImageView", 10},   {u"SurfaceView", 71},    {u"WallPaperView", 72}, {u"View", 69},
      {u"TextView", 7},     {u"LCDNumber", 8},
  };
  for (const auto& t : kTypes)
    if (EqualNoCase(name, t.name)) return t.type;
  return 40;
}

void ReadAttributes(const TiXmlElement* e, ui_res_info_s* c, double dpFactor) {
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const std::u16string name = platform::Utf8ToWide(a->Name() ? a->Name() : "");
    const std::u16string value = platform::Utf8ToWide(a->Value() ? a->Value() : "");
    bool isDp = false;
    if (EqualNoCase(name, u"android:layout_width")) {
      if (const int code = SizeKeyword(value)) {
        c->size.cx = code;
      } else {
        c->size.cx = Dimension(value, dpFactor, &isDp);
        c->size_orig.cx = c->size.cx;
      }
    } else if (EqualNoCase(name, u"android:layout_height")) {
      const int code = SizeKeyword(value);
      c->size.cy = code ? code : Dimension(value, dpFactor, &isDp);
    } else if (EqualNoCase(name, u"android:id")) {
      const size_t slash = value.find(u'/');
      SetText(&c->var_name, slash == std::u16string::npos ? sv(value) : sv(value).substr(slash + 1));
    } else if (EqualNoCase(name, u"android:orientation")) {
      if (EqualNoCase(value, u"horizontal")) c->orientation = 1;
      else if (EqualNoCase(value, u"vertical")) c->orientation = 2;
    } else if (EqualNoCase(name, u"android:layout_marginLeft")) {
      c->margin[0] = Dimension(value, dpFactor, &isDp);
    } else if (EqualNoCase(name, u"android:layout_marginTop")) {
      c->margin[1] = Dimension(value, dpFactor, &isDp);
    } else if (EqualNoCase(name, u"android:layout_marginRight")) {
      c->margin[2] = Dimension(value, dpFactor, &isDp);
    } else if (EqualNoCase(name, u"android:layout_marginBottom")) {
      c->margin[3] = Dimension(value, dpFactor, &isDp);
    } else if (EqualNoCase(name, u"android:background")) {
      SetText(&c->xml_background, value);
    } else if (EqualNoCase(name, u"android:src")) {
      SetText(&c->image_path, value);
    } else if (EqualNoCase(name, u"android:gravity") || EqualNoCase(name, u"android:layout_gravity") ||
               EqualNoCase(name, u"android:visibility") || EqualNoCase(name, u"android:scaleType")) {
      // not used by the canvas
    } else {
      SetText(&c->params, value);
    }
  }
}

}  // namespace

int CxImageView::LoadUILayoutXMLData(const TCHAR* path, const TCHAR* /*unused*/) {
  char* bytes = nullptr;
  int length = 0;
  if (path && path[0]) {
    // The workbook layer's bound for a part read whole (larger files are no layouts).
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::NativePath(path), ec);
    if (!ec && size <= kMaxLayoutBytes) length = GfxLoadFileData(path, &bytes, nullptr);
  }
  if (length <= 0 || !bytes) {
    std::free(bytes);
    OnLayoutLoading();
    ClearUICtrlsAll();
    ClearTextMaps();
    return -1;
  }
  const int count = LoadUILayoutXMLText(bytes, static_cast<size_t>(length));
  std::free(bytes);
  return count;
}

int CxImageView::LoadUILayoutXMLText(const char* bytes, size_t length) {
  OnLayoutLoading();
  ClearUICtrlsAll();
  ClearTextMaps();
  if (!bytes || length == 0) return -1;
  ui_res_info_list_pkg_s* pkg = AddNewUICtrlPkg(1, 0, 0, -1, -1, -1, -1);
  if (!pkg) return -1;
  if (!pkg->ctrls) pkg->ctrls = new UICtrlList();
  cur_ctrls = pkg->ctrls;

  std::string_view raw(bytes, length);
  if (raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  // A NUL inside ends the text, as it ends it for every reader of C text.
  raw = raw.substr(0, raw.find('\0'));
  std::string text(raw);
  if (!StrIsUTF8TextDetected(text.c_str())) text = platform::WideToUtf8(platform::AnsiToWide(text));
  if (!platform::workbook::CheckXmlText(text)) return 0;
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error() || !doc.RootElement()) return 0;
  return TraverseXMLData(doc.RootElement(), pkg, pkg->ctrls);
}

int CxImageView::TraverseXMLData(const TiXmlElement* element, ui_res_info_list_pkg_s* pkg, UICtrlList* list) {
  if (!element || !list) return 0;
  int count = 0;
  for (const TiXmlElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::u16string name = platform::Utf8ToWide(e->Value() ? e->Value() : "");
    const int type = ElementType(name);
    if (type >= 65 && type <= 67) {
      // A layout opens a package that takes it, its children and the
      // elements after it at this level.
      ui_res_info_list_pkg_s* made = AddNewUICtrlPkg(last_group_id + 1, 0, 0, -1, -1, -1, -1);
      if (made) {
        if (!made->ctrls) made->ctrls = new UICtrlList();
        pkg = made;
        list = made->ctrls;
        ++layout_count;
      }
    }
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    if (!c) continue;
    c->ctrl_type = type;
    c->scale_percent = 100.0;
    SetText(&c->title, name);
    list->push_back(c);
    ++count;
    ReadAttributes(e, c, dp_factor);
    count += TraverseXMLData(e, pkg, list);
  }
  return count;
}
