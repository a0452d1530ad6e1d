// Text placed into the HTML of the document print forms.
#pragma once

#include <string>
#include <string_view>

namespace kv_business {

// Text as HTML character data: '&', '<', '>', '"' and '\'' as entities.
inline std::u16string HtmlEscaped(std::u16string_view text) {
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

}  // namespace kv_business
