// The nesting and declaration check in front of the XML parser.
#include "xml_guard.h"

namespace kv_xml {
namespace {

bool StartsWith(std::string_view s, size_t at, std::string_view prefix) { return s.substr(at, prefix.size()) == prefix; }

// The position of the '>' that ends the tag opened at `from`, outside quoted
// values; npos when there is none.
size_t TagEnd(std::string_view s, size_t from) {
  char quote = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

// True when a multi-byte UTF-8 lead byte claims more bytes than the text has
// left. The parser steps over a whole sequence at once, so a sequence cut off
// by the end of the text would carry it past the terminating NUL.
bool EndsInsideASequence(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + n > s.size()) return true;
  }
  return false;
}

}  // namespace

bool IsBoundedXml(std::string_view s, int maxDepth) {
  if (EndsInsideASequence(s)) return false;
  int depth = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    size_t end;
    if (StartsWith(s, i, "<!--")) {
      end = s.find("-->", i + 4);
      if (end == std::string_view::npos) return true;
      i = end + 3;
      continue;
    }
    if (StartsWith(s, i, "<![CDATA[")) {
      end = s.find("]]>", i + 9);
      if (end == std::string_view::npos) return true;
      i = end + 3;
      continue;
    }
    if (StartsWith(s, i, "<!DOCTYPE") || StartsWith(s, i, "<!ENTITY")) return false;
    if (StartsWith(s, i, "<?")) {
      end = s.find("?>", i + 2);
      if (end == std::string_view::npos) return true;
      i = end + 2;
      continue;
    }
    end = TagEnd(s, i + 1);
    if (end == std::string_view::npos) return true;
    if (s[i + 1] == '/') {
      if (depth > 0) --depth;  // stray end tags never make room for more start tags
    } else if (s[i + 1] != '!' && s[end - 1] != '/') {
      if (++depth > maxDepth) return false;
    }
    i = end + 1;
  }
  return true;
}

}  // namespace kv_xml
