// The request parser on hand-made bytes: the framings a real client rarely sends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "request_parser.h"

namespace korvath::testing::webapi_detail {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs ToPairs(const std::vector<HttpField>& fields) {
  Pairs out;
  for (const HttpField& f : fields) out.emplace_back(f.name, f.value);
  return out;
}

TEST(RequestParser, UrlEncoded) {
  struct Case {
    const char* text;
    Pairs expected;
  };
  const std::vector<Case> cases = {
      {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
      {"a+b=c+d", {{"a b", "c d"}}},
      {"&&a=&b&", {{"a", ""}, {"b", ""}}},
      {"k=%zz%4", {{"k", "%zz%4"}}},  // broken escapes stay as sent
      {"k=%ED%95%9C%00z", {{"k", std::string("\xED\x95\x9C\0z", 5)}}},
      {"k=a=b", {{"k", "a=b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToPairs(ParseUrlEncoded(c.text)), c.expected);
  }
}

TEST(RequestParser, Dechunk) {
  struct Case {
    std::string body;
    bool ok;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"3\r\nabc\r\n0\r\n\r\n", true, "abc"},
      {"A;ext=1\r\n0123456789\r\n1\r\nz\r\n0\r\nTrailer: x\r\n\r\n", true, "0123456789z"},
      {"5\r\nab", false, "ab"},
      {"3\r\nabcX\r\n0\r\n\r\n", false, "abc"},
      {"zz\r\nabc\r\n", false, ""},
      {"FFFFFFFFFFFFFFFFFF\r\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string out;
    EXPECT_EQ(Dechunk(c.body, out), c.ok);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(RequestParser, Multipart) {
  struct Case {
    const char* name;
    std::string content_type;
    std::string body;
    bool ok;
    std::vector<std::string> names_and_contents;  // "name=content" per part
  };
  const std::vector<Case> cases = {
      {"preamble and quoted boundary", "multipart/form-data; boundary=\"b 1\"",
       "ignored\r\n--b 1\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nA\r\n--b 1--\r\n", true, {"a=A"}},
      {"part without headers", "multipart/form-data; boundary=XX", "--XX\r\n\r\nbare\r\n--XX--", true, {"=bare"}},
      {"content holding CRLF and dashes", "multipart/form-data; charset=x; boundary=XX",
       "--XX\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a;b.txt\"\r\n\r\n--X\r\n\r\n--XX--",
       true, {"f=--X\r\n"}},
      {"truncated", "multipart/form-data; boundary=XX",
       "--XX\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nA\r\n--XX\r\nContent-Dis", false, {"a=A"}},
      {"no boundary", "multipart/form-data", "--XX\r\n\r\nA\r\n--XX--", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MultipartPart> parts;
    EXPECT_EQ(ParseMultipart(c.content_type, c.body, parts), c.ok);
    std::vector<std::string> got;
    for (const MultipartPart& p : parts) got.push_back(p.name + "=" + p.content);
    EXPECT_EQ(got, c.names_and_contents);
  }
  std::vector<MultipartPart> parts;
  ASSERT_TRUE(ParseMultipart(cases[2].content_type, cases[2].body, parts));
  EXPECT_EQ(parts[0].filename, "a;b.txt");
  EXPECT_TRUE(parts[0].has_filename);
}

TEST(RequestParser, RequestLineHeadersAndBody) {
  const std::string raw =
      "POST /api/a.php?x=1 HTTP/1.1\r\nHost: h\r\nX-K:v\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 7\r\n\r\nb=2&c=3";
  RecordedRequest r;
  ASSERT_TRUE(ParseRequest(raw, r));
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/a.php");
  EXPECT_EQ(r.query, "x=1");
  EXPECT_EQ(r.version, "HTTP/1.1");
  EXPECT_EQ(ToPairs(r.headers), (Pairs{{"Host", "h"},
                                       {"X-K", "v"},
                                       {"Content-Type", "application/x-www-form-urlencoded"},
                                       {"Content-Length", "7"}}));
  EXPECT_EQ(ToPairs(r.form_fields), (Pairs{{"b", "2"}, {"c", "3"}}));
  EXPECT_EQ(r.raw, raw);

  RecordedRequest partial;
  EXPECT_FALSE(ParseRequest("GET /p?q HTTP/1.1\r\nHost: h\r\n", partial));
  EXPECT_EQ(partial.path, "/p");
  EXPECT_FALSE(ParseRequest("garbage", partial));
}

}  // namespace
}  // namespace korvath::testing::webapi_detail
