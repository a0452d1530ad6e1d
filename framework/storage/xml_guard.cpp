// The nesting and declaration check in front of the XML parser.
#include "xml_guard.h"

#include <algorithm>
#include <cstring>
#include <string>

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

std::string KeepTextWhiteSpace(const std::string& xml) {
  std::string out;
  out.reserve(xml.size() + xml.size() / 8);
  size_t i = 0;
  auto copyUntil = [&](const char* end) {
    const size_t at = xml.find(end, i);
    const size_t stop = at == std::string::npos ? xml.size() : at + std::strlen(end);
    out.append(xml, i, stop - i);
    i = stop;
  };
  while (i < xml.size()) {
    if (xml[i] == '<') {
      if (xml.compare(i, 4, "<!--") == 0) {
        copyUntil("-->");
      } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
        copyUntil("]]>");
      } else if (xml.compare(i, 2, "<?") == 0) {
        copyUntil("?>");
      } else {
        char quote = 0;
        size_t j = i + 1;
        for (; j < xml.size(); ++j) {
          const char c = xml[j];
          if (quote) {
            if (c == quote) quote = 0;
          } else if (c == '"' || c == '\'') {
            quote = c;
          } else if (c == '>') {
            break;
          }
        }
        const size_t stop = j < xml.size() ? j + 1 : xml.size();
        out.append(xml, i, stop - i);
        i = stop;
      }
      continue;
    }
    const size_t end = std::min(xml.find('<', i), xml.size());
    const bool blank = xml.find_first_not_of(" \t\r\n", i) >= end;
    for (; i < end; ++i) {
      const char c = xml[i];
      if (blank) {
        out.push_back(c);
      } else if (c == ' ') {
        out += "&#32;";
      } else if (c == '\t') {
        out += "&#9;";
      } else if (c == '\r') {
        out += "&#13;";
      } else if (c == '\n') {
        out += "&#10;";
      } else {
        out.push_back(c);
      }
    }
  }
  return out;
}

}  // namespace kv_xml
