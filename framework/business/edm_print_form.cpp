// Placeholders of a document's print form replaced by the document's values.
#include <string>
#include <string_view>

#include "edm_docs.h"

namespace {

std::u16string Escaped(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

BRENNIC_CAPI int GfxReplaceHtmlPlaceholders(CString& html, const edm_html_placeholder_s* table, int count) {
  if (!table || count <= 0 || html.IsEmpty()) return 0;
  try {
    const std::u16string_view text(html.GetString(), static_cast<size_t>(html.GetLength()));
    std::u16string out;
    out.reserve(text.size());
    int replaced = 0;
    size_t i = 0;
    while (i < text.size()) {
      const edm_html_placeholder_s* hit = nullptr;
      size_t length = 0;
      {
        for (int k = 0; k < count && !hit; ++k) {
          if (!table[k].name || table[k].name[0] != text[i]) continue;
          const std::u16string_view name(table[k].name);
          if (text.substr(i, name.size()) == name) {
            hit = &table[k];
            length = name.size();
          }
        }
      }
      if (!hit) {
        out += text[i++];
        continue;
      }
      const std::u16string_view value = hit->value ? std::u16string_view(hit->value) : std::u16string_view();
      if (value.empty())
        out += u"&nbsp;";
      else
        out += hit->raw ? std::u16string(value) : Escaped(value);
      ++replaced;
      i += length;
    }
    html = out.c_str();
    return replaced;
  } catch (...) {
    return 0;
  }
}
