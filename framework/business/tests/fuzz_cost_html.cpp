// Cost texts from arbitrary bytes (read as UTF-8, as the server sends them)
// into both HTML table layouts: never out of bounds, every table closed, and
// no markup of the text reaching the output unescaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edm_docs.h"
#include "platform/base/codepage.h"

namespace {
size_t Count(const std::u16string& text, const std::u16string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  const int minWidth = size ? data[0] % 64 : 0;
  CString document, print;
  GfxReformatTextToHTML(text.c_str(), nullptr, document, minWidth);
  GfxReformatTextToHTMLForPrintForm(text.c_str(), print);
  for (const CString* out : {&document, &print}) {
    const std::u16string html(out->GetString());
    if (Count(html, u"<table") != Count(html, u"</table>")) std::abort();
    if (Count(html, u"<table") > 1) std::abort();
    // Every '<' of the output opens one of the table's own tags.
    for (size_t at = html.find(u'<'); at != std::u16string::npos; at = html.find(u'<', at + 1)) {
      const std::u16string_view tag = std::u16string_view(html).substr(at + 1, 9);
      if (!(tag.starts_with(u"table ") || tag.starts_with(u"/table>") || tag.starts_with(u"colgroup>") ||
            tag.starts_with(u"/colgroup") || tag.starts_with(u"col ") || tag.starts_with(u"tr>") ||
            tag.starts_with(u"/tr>") || tag.starts_with(u"td") || tag.starts_with(u"/td>")))
        std::abort();
    }
  }
  return 0;
}
