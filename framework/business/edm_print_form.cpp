// Placeholders of a document's print form replaced by the document's values.
#include <string>
#include <string_view>

#include "edm_docs.h"
#include "html_text.h"

using kv_business::HtmlEscaped;

// Scans the HTML once from left to right and, at each position, tries the table's names in order;
// the first match is replaced by its value. Inserted values are not scanned again. The result
// counts the replacements, and is also 0 for unusable arguments, an empty page or an exception.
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
        // Table order decides between names that begin alike: with "[a" listed before "[ab]", the
        // text "[ab]" is replaced as "[a" and keeps "b]".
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
        out += hit->raw ? std::u16string(value) : HtmlEscaped(value);
      ++replaced;
      i += length;
    }
    html = out.c_str();
    return replaced;
  } catch (...) {
    return 0;
  }
}
