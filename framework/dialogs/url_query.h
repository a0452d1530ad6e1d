#pragma once
// The query part of the web pages' URLs: "name=value" pairs joined with '&'
// in the order added, each text value its UTF-8 (or 8-bit) bytes
// percent-escaped by StrReplaceUsingPercentEscapes. Internal to libBrennic.so.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/codepage.h"
#include "str_webapi.h"

namespace kv_url {

// The bytes percent-escaped; empty for no bytes.
inline std::string Escaped(std::string_view bytes) {
  if (bytes.empty()) return {};
  const std::string text(bytes);  // the escaper reads up to a NUL
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(text.c_str(), static_cast<int>(text.size()), &escaped, nullptr);
  std::string out = escaped ? escaped : "";
  std::free(escaped);
  return out;
}
inline std::string Escaped(const std::u16string& wide) { return Escaped(platform::WideToUtf8(wide)); }
// An 8-bit text of a record, up to its NUL or the end of its array.
template <size_t N>
std::string Escaped(const char (&bytes)[N]) {
  return Escaped(std::string_view(bytes, strnlen(bytes, N)));
}

class Query {
 public:
  // The value as it is, not escaped.
  Query& Raw(const char* name, std::string_view value) {
    if (!text_.empty()) text_ += '&';
    text_ += name;
    text_ += '=';
    text_ += value;
    return *this;
  }
  Query& Num(const char* name, long long value) { return Raw(name, std::to_string(value)); }
  Query& UNum(const char* name, unsigned long long value) { return Raw(name, std::to_string(value)); }
  Query& Text(const char* name, std::string_view utf8) { return Raw(name, Escaped(utf8)); }
  Query& Text(const char* name, const std::u16string& wide) { return Raw(name, Escaped(wide)); }
  template <size_t N>
  Query& Bytes(const char* name, const char (&bytes)[N]) {
    return Raw(name, Escaped(bytes));
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kv_url
