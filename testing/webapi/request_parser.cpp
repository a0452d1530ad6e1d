/*
 * Turns the raw bytes of an HTTP request into a RecordedRequest and answers look-ups on it.
 * ParseRequest goes from the request line to the headers, lets them decide how the body is
 * delimited, and then splits a form or multipart body into fields or parts. The helpers walk over
 * views of the input and copy what they find into strings. A false result means that the input was
 * malformed or cut short, yet whatever was read up to then stays in the record for a test to
 * inspect.
 */
#include "request_parser.h"

#include <cctype>
#include <cstdlib>

namespace korvath::testing {

using webapi_detail::EqualsNoCase;

namespace {

// The first match wins when a name is repeated: "a=1&a=2" answers "1" for "a". Header look-ups
// ignore case as HTTP does, while query and form names must match exactly.
std::optional<std::string> FindField(const std::vector<HttpField>& fields, std::string_view name,
                                     bool no_case) {
  for (const HttpField& f : fields) {
    if (no_case ? EqualsNoCase(f.name, name) : f.name == name) return f.value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  return FindField(headers, name, true);
}

// Gives repeated headers in the order they arrived, where Header stops at the first.
std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const {
  std::vector<std::string> values;
  for (const HttpField& h : headers) {
    if (EqualsNoCase(h.name, name)) values.push_back(h.value);
  }
  return values;
}

std::optional<std::string> RecordedRequest::QueryParam(std::string_view name) const {
  return FindField(query_params, name, false);
}

std::optional<std::string> RecordedRequest::FormField(std::string_view name) const {
  return FindField(form_fields, name, false);
}

// The pointer leads into this request's parts, so it holds no longer than the request and its
// unchanged list.
const MultipartPart* RecordedRequest::Part(std::string_view name) const {
  for (const MultipartPart& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Lets a test read a value without caring how the form was encoded. A URL-encoded field goes
// before a part of the same name, and an empty value still counts as found.
std::optional<std::string> RecordedRequest::Field(std::string_view name) const {
  if (auto v = FormField(name)) return v;
  if (const MultipartPart* p = Part(name)) return p->content;
  return std::nullopt;
}

}  // namespace korvath::testing

namespace korvath::testing::webapi_detail {

namespace {

constexpr std::string_view kCrlf = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Strips spaces and tabs but no line breaks; callers have already cut the text at CRLF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Header lines "Name: value" of a block without its final empty line.
std::vector<HttpField> ParseHeaderLines(std::string_view block) {
  std::vector<HttpField> fields;
  while (!block.empty()) {
    size_t end = block.find(kCrlf);
    std::string_view line = block.substr(0, end);
    // Without a further CRLF the rest of the block is the last line, and the emptied view ends the
    // loop.
    block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
    if (line.empty()) continue;
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      // A line without a colon is kept as a name with an empty value, so the record still shows
      // it.
      fields.push_back({std::string(Trim(line)), {}});
    } else {
      // Splits at the first colon, so "Host: a:80" keeps "a:80" as its value.
      fields.push_back({std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
    }
  }
  return fields;
}

const HttpField* FindHeader(const std::vector<HttpField>& headers, std::string_view name) {
  for (const HttpField& h : headers) {
    if (EqualsNoCase(h.name, name)) return &h;
  }
  return nullptr;
}

// Parameters of a header value such as `form-data; name="a"; filename="b.txt"`
// or `multipart/form-data; boundary=xyz`. Quoted values end at the next quote.
std::vector<HttpField> ParseHeaderParams(std::string_view value) {
  std::vector<HttpField> params;
  // What stands before the first ';' is the main value and is skipped; a header without ';' has no
  // parameters. At the top of the loop i stands on a ';' or is npos.
  size_t i = value.find(';');
  while (i != std::string_view::npos && i < value.size()) {
    ++i;  // past ';'
    while (i < value.size() && IsBlank(value[i])) ++i;
    // Whichever comes first decides: '=' starts a value, ';' or the end leaves a bare word. For
    // `form-data; name="a;b"; x` this gives name with "a;b", then x with an empty value.
    size_t eq = value.find_first_of("=;", i);
    if (eq == std::string_view::npos || value[eq] == ';') {
      std::string_view bare = Trim(value.substr(i, eq == std::string_view::npos ? eq : eq - i));
      if (!bare.empty()) params.push_back({std::string(bare), {}});
      i = eq;
      continue;
    }
    HttpField p{std::string(Trim(value.substr(i, eq - i))), {}};
    i = eq + 1;
    while (i < value.size() && IsBlank(value[i])) ++i;
    if (i < value.size() && value[i] == '"') {
      size_t close = value.find('"', i + 1);
      // An unclosed quote takes everything to the end, and the search for the next ';' then finds
      // nothing and ends the loop.
      if (close == std::string_view::npos) close = value.size();
      p.value = std::string(value.substr(i + 1, close - i - 1));
      // The search starts at the closing quote, so a ';' inside the quotes does not split the
      // value.
      i = value.find(';', close);
    } else {
      size_t end = value.find(';', i);
      p.value = std::string(Trim(value.substr(i, end == std::string_view::npos ? end : end - i)));
      i = end;
    }
    params.push_back(std::move(p));
  }
  return params;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values, which bytes above
    // 0x7F can be where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string PercentDecode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must be there: "%41" gives 4*16+1 = 65, 'A', while "%4" passes through
    // unchanged. A decoded "%2B" is pushed directly and so stays '+' even when plus means space.
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out.push_back(' ');
    } else {
      out.push_back(c);  // a stray '%' stays as it came
    }
  }
  return out;
}

std::vector<HttpField> ParseUrlEncoded(std::string_view text) {
  std::vector<HttpField> fields;
  while (!text.empty()) {
    // Pairs are split before they are decoded, so escaped separators stay inside values:
    // "a=1%262&b" gives a = "1&2" and an empty b. Empty pairs, as in "a=1&&b=2", are skipped.
    size_t amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      fields.push_back({PercentDecode(pair, true), {}});
    } else {
      fields.push_back({PercentDecode(pair.substr(0, eq), true), PercentDecode(pair.substr(eq + 1), true)});
    }
  }
  return fields;
}

// Reads a size line, that many bytes and a CRLF until a zero size. "4\r\nabcd\r\n0\r\n\r\n" gives
// "abcd": the data starts at 3, its CRLF is at 7 and the next size line is at 9. On false, the
// output keeps the bytes gathered so far.
bool Dechunk(std::string_view body, std::string& out) {
  out.clear();
  size_t pos = 0;
  for (;;) {
    size_t line_end = body.find(kCrlf, pos);
    if (line_end == std::string_view::npos) return false;
    std::string_view size_text = body.substr(pos, line_end - pos);
    size_text = size_text.substr(0, size_text.find(';'));  // chunk extensions
    size_text = Trim(size_text);
    if (size_text.empty()) return false;
    size_t size = 0;
    for (char c : size_text) {
      const int v = HexValue(c);
      // SIZE_MAX >> 4 is the largest size that can take another hexadecimal digit without
      // overflowing.
      if (v < 0 || size > (SIZE_MAX >> 4)) return false;
      size = size * 16 + static_cast<size_t>(v);
    }
    pos = line_end + 2;
    if (size == 0) return true;  // trailers, if any, are not kept
    // Comparing with what is left, rather than adding size to pos, cannot overflow, as pos never
    // passes the end here. The partial chunk is kept although the result is false.
    if (body.size() - pos < size) {
      out.append(body.substr(pos));
      return false;
    }
    out.append(body.substr(pos, size));
    pos += size;
    if (body.substr(pos, 2) != kCrlf) return false;
    pos += 2;
  }
}

// Parts are appended without clearing the list, and those completed before a failure stay in it.
bool ParseMultipart(std::string_view content_type, std::string_view body,
                    std::vector<MultipartPart>& parts) {
  std::string boundary;
  for (const HttpField& p : ParseHeaderParams(content_type)) {
    if (EqualsNoCase(p.name, "boundary")) boundary = p.value;
  }
  if (boundary.empty()) return false;
  const std::string delimiter = "--" + boundary;
  // The CRLF in front of a delimiter belongs to the delimiter and not to the content, so searching
  // with it keeps part contents exact, including any line break of their own.
  const std::string inner = "\r\n" + delimiter;

  size_t pos;
  // A delimiter at the very start of the body has no CRLF before it and needs its own test.
  if (body.substr(0, delimiter.size()) == delimiter) {
    pos = delimiter.size();
  } else {
    pos = body.find(inner);  // after a preamble
    if (pos == std::string_view::npos) return false;
    pos += inner.size();
  }
  // On each pass pos stands just behind a delimiter, where "--" ends the body and a line break
  // starts another part.
  for (;;) {
    if (body.substr(pos, 2) == "--") return true;  // closing delimiter
    while (pos < body.size() && IsBlank(body[pos])) ++pos;  // transport padding
    if (body.substr(pos, 2) != kCrlf) return false;
    pos += 2;
    size_t content_start;
    std::string_view header_block;
    // Without this case the search for an empty line would run on into the content or a later
    // part.
    if (body.substr(pos, 2) == kCrlf) {  // a part without headers
      content_start = pos + 2;
    } else {
      size_t header_end = body.find("\r\n\r\n", pos);
      if (header_end == std::string_view::npos) return false;
      header_block = body.substr(pos, header_end - pos);
      content_start = header_end + 4;
    }
    // A part that no delimiter follows is incomplete and is not added.
    size_t next = body.find(inner, content_start);
    if (next == std::string_view::npos) return false;

    MultipartPart part;
    part.headers = ParseHeaderLines(header_block);
    if (const HttpField* cd = FindHeader(part.headers, "Content-Disposition")) {
      for (const HttpField& p : ParseHeaderParams(cd->value)) {
        if (EqualsNoCase(p.name, "name")) {
          part.name = p.value;
        } else if (EqualsNoCase(p.name, "filename")) {
          part.filename = p.value;
          // Tells an empty filename, as a form sends for a file input left blank, from no filename
          // at all.
          part.has_filename = true;
        }
      }
    }
    if (const HttpField* ct = FindHeader(part.headers, "Content-Type")) part.content_type = ct->value;
    part.content = std::string(body.substr(content_start, next - content_start));
    parts.push_back(std::move(part));
    pos = next + inner.size();
  }
}

// The request line is taken apart before the end of the headers is checked, so a request cut off
// in its headers still shows method, target and query.
bool ParseRequest(std::string_view raw, RecordedRequest& out) {
  out.raw = std::string(raw);
  const size_t header_end = raw.find("\r\n\r\n");
  const size_t line_end = raw.find(kCrlf);
  std::string_view line = raw.substr(0, line_end);
  size_t sp1 = line.find(' ');
  size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp1 == std::string_view::npos || sp2 == std::string_view::npos) return false;
  out.method = std::string(line.substr(0, sp1));
  out.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
  out.version = std::string(line.substr(sp2 + 1));
  const size_t q = out.target.find('?');
  out.path = out.target.substr(0, q);
  out.query = q == std::string::npos ? std::string() : out.target.substr(q + 1);
  out.query_params = ParseUrlEncoded(out.query);
  if (header_end == std::string_view::npos) return false;

  // The range keeps the last header's own CRLF and leaves out the empty line. For "GET /
  // HTTP/1.1\r\nA: b\r\n\r\n" the line ends at 14 and the headers at 20, which gives the 6
  // characters from 16. Without headers both positions are equal and the range is empty.
  out.headers = ParseHeaderLines(raw.substr(line_end + 2, header_end + 2 - (line_end + 2)));
  std::string_view rest = raw.substr(header_end + 4);
  const HttpField* te = FindHeader(out.headers, "Transfer-Encoding");
  const HttpField* cl = FindHeader(out.headers, "Content-Length");
  bool framing_ok = true;
  // Chunked coding goes before Content-Length, as HTTP demands when both are sent. With neither,
  // everything behind the headers is the body.
  if (te && te->value.find("chunked") != std::string::npos) {
    framing_ok = Dechunk(rest, out.body);
  } else if (cl) {
    const size_t length = std::strtoull(cl->value.c_str(), nullptr, 10);
    out.body = std::string(rest.substr(0, length));
  } else {
    out.body = std::string(rest);
  }

  if (const HttpField* ct = FindHeader(out.headers, "Content-Type")) {
    if (StartsWithNoCase(ct->value, "application/x-www-form-urlencoded")) {
      out.form_fields = ParseUrlEncoded(out.body);
    } else if (StartsWithNoCase(ct->value, "multipart/")) {
      // ParseMultipart stands first so that it runs even after a failed Dechunk, and the parts
      // that did arrive are still recorded.
      framing_ok = ParseMultipart(ct->value, out.body, out.parts) && framing_ok;
    }
  }
  return framing_ok;
}

}  // namespace korvath::testing::webapi_detail
