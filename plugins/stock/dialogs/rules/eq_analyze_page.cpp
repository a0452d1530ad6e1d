// The stock page address of the analysis windows' detail rows.
#include "eq_analyze_page.h"

#include "platform/base/codepage.h"
#include "server_replies.h"
#include "stock_web_query.h"

namespace talvoro {

std::string StockPageAddress(const std::u16string& templ, const std::u16string& code) {
  const std::string t = platform::WideToUtf8(templ);
  const std::string escaped = EscapeQueryValue(platform::WideToUtf8(code));
  std::string out;
  out.reserve(t.size() + escaped.size());
  bool filled = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '%' || i + 1 >= t.size()) {
      out += t[i];
      continue;
    }
    if (t[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (t[j] == 'h' || t[j] == 'l') ++j;
    if (!filled && j < t.size() && (t[j] == 's' || t[j] == 'S')) {
      out += escaped;
      filled = true;
      i = j;
      continue;
    }
    out += t[i];
  }
  if (out.size() > kStockPageAddressChars || !IsWebAddress(out)) return {};
  return out;
}

}  // namespace talvoro
