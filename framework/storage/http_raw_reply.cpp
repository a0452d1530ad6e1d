// Reader of a raw HTTP reply as it arrives; see http_raw_reply.h.
#include "http_raw_reply.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "str_date.h"

namespace kv_http {

namespace {

size_t FindNoCase(std::string_view hay, std::string_view needle, size_t limit) {
  if (needle.size() > limit) return std::string_view::npos;
  for (size_t i = 0; i + needle.size() <= limit; ++i) {
    bool same = true;
    for (size_t k = 0; k < needle.size() && same; ++k) {
      char a = hay[i + k], b = needle[k];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      same = a == b;
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

// The value of a header line (after the colon and one blank or tab), up to
// the line end, or npos when the header is not before `headerEnd`.
bool HeaderValue(std::string_view reply, size_t headerEnd, std::string_view name, std::string* value) {
  const std::string key = "\r\n" + std::string(name) + ":";
  const size_t at = FindNoCase(reply, key, headerEnd);
  if (at == std::string_view::npos) return false;
  size_t p = at + key.size();
  if (p < reply.size() && (reply[p] == ' ' || reply[p] == '\t')) ++p;
  const size_t end = reply.find("\r\n", p);
  *value = std::string(reply.substr(p, (end == std::string_view::npos ? reply.size() : end) - p));
  return true;
}


}  // namespace

void ReadRawReply(std::string_view reply, RawState& st, SYSTEMTIME* outDate) {
  if (!st.statusRead) {
    const size_t b1 = reply.find(' ');
    const size_t b2 = b1 == std::string_view::npos ? b1 : reply.find(' ', b1 + 1);
    if (b2 != std::string_view::npos) {
      std::string code(reply.substr(b1 + 1, std::min<size_t>(b2 - b1 - 1, 511)));
      st.status = std::atoi(code.c_str());
      st.statusRead = true;
    }
  }
  if (!st.headerKnown) {
    const size_t end = reply.find("\r\n\r\n");
    if (end == std::string_view::npos) return;
    st.headerKnown = true;
    st.headerLength = end + 4;
  }
  const size_t headerEnd = st.headerLength - 2;  // the last header's CRLF stays in range
  if (outDate && !st.dateRead) {
    st.dateRead = true;
    std::string value;
    if (HeaderValue(reply, headerEnd, "Date", &value)) {
      const size_t comma = value.find(',');
      std::string rest = comma == std::string::npos ? value : value.substr(comma + 1);
      size_t skip = rest.find_first_not_of(" \t\r\n");
      rest = skip == std::string::npos ? std::string() : rest.substr(skip);
      if (rest.size() > 511) rest.resize(511);
      Str2DateA(rest.c_str(), outDate, 2, 0, nullptr, nullptr);
    }
  }
  if (!st.contentKnown) {
    std::string value;
    const bool chunked = HeaderValue(reply, headerEnd, "Transfer-Encoding", &value) &&
                         FindNoCase(value, "chunked", std::min<size_t>(value.size(), 7)) == 0;
    if (chunked) {
      const size_t lineEnd = reply.find("\r\n", st.headerLength);
      if (lineEnd == std::string_view::npos) return;
      std::string sizeLine(reply.substr(st.headerLength, std::min<size_t>(lineEnd - st.headerLength, 31)));
      st.contentLength = std::strtoul(sizeLine.c_str(), nullptr, 16);
      st.headerLength += (lineEnd - st.headerLength) + 2;
      st.contentKnown = true;
    } else if (HeaderValue(reply, headerEnd, "Content-Length", &value)) {
      if (value.size() > 511) value.resize(511);
      st.contentLength = std::strtoull(value.c_str(), nullptr, 10);
      st.contentKnown = true;
    } else {
      return;
    }
    // A length near the type's end must not wrap round to a short reply.
    st.expected = st.contentLength > SIZE_MAX - st.headerLength ? SIZE_MAX : st.headerLength + st.contentLength;
  }
}

}  // namespace kv_http
