// The query reader of the browser window's host.
#include "webform_query.h"

namespace {

// The value of a hexadecimal digit; any other character counts as 0.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

}  // namespace

std::u16string WebformDecodeQueryValue(std::u16string_view value) {
  std::u16string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u'+') {
      out.push_back(u' ');
    } else if (c == u'%' && value.size() - i > 2) {
      const int code = HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]);
      out.push_back(code ? static_cast<char16_t>(code) : u'%');
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<WebformQueryPair> WebformParseQuery(std::u16string_view url) {
  std::vector<WebformQueryPair> pairs;
  const size_t mark = url.find(u'?');
  if (mark == std::u16string_view::npos) return pairs;
  std::u16string_view rest = url.substr(mark + 1);
  while (true) {
    const size_t amp = rest.find(u'&');
    const std::u16string_view pair = rest.substr(0, amp);
    const size_t eq = pair.find(u'=');
    WebformQueryPair item;
    item.name.assign(pair.substr(0, eq));
    if (eq != std::u16string_view::npos) item.value = WebformDecodeQueryValue(pair.substr(eq + 1));
    if (!item.name.empty()) pairs.push_back(std::move(item));  // an empty pair names nothing
    if (amp == std::u16string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return pairs;
}

const std::u16string* WebformFindQueryValue(const std::vector<WebformQueryPair>& pairs, std::u16string_view name) {
  for (const WebformQueryPair& pair : pairs)
    if (pair.name == name) return &pair.value;
  return nullptr;
}
