/*
 * Builds script URLs, picks extensions and server names, resolves dot segments and escapes text,
 * each checked against a table. Output buffers start as "junk" or "keep", so a test can tell an
 * output that was emptied from one that was left alone. The escape functions that return a pointer
 * hand over heap memory, which the tests release with std::free.
 */
#include "str_webapi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(WebApiUrlTest, ScriptApiUrlTable) {
  struct Case {
    const char* base;
    const char* path;
    int type;
    const char* query;
    const char* url;
    const char* ext;
    const char* server;
  } cases[] = {
      {"host/app", "member/login_ex", 3, nullptr, "http://host/app/member/login_ex.php", "php", "host"},
      {"http://h/", "/a/b", 2, "", "http://h/a/b.aspx", "aspx", "h"},
      {"h", "a", 0, nullptr, "http://h/a", "", "h"},
      {"https://h:8080/api", "x", 5, "?id=1", "https://h:8080/api/x.do?id=1", "do", "h:8080"},
      {"", "x", 1, nullptr, "/x.asp", "asp", ""},
      {nullptr, "x", 4, "?q", "/x.jsp?q", "jsp", ""},
      {"http://", "x", 3, nullptr, "http://x.php", "php", ""},
      {"10.0.0.1:81", "shop/shop_list", 3, "?rsp=xml&prj=2", "http://10.0.0.1:81/shop/shop_list.php?rsp=xml&prj=2",
       "php", "10.0.0.1:81"},
      {"h", "erp/employee_up.php", 3, nullptr, "http://h/erp/employee_up.php.php", "php", "h"},
      {"h", "a", 0x103, nullptr, "http://h/a.php", "php", "h"},  // only the low 8 bits count
      {"h", "//a", 3, nullptr, "http://h//a.php", "php", "h"},     // one leading '/' dropped
  };
  for (const auto& c : cases) {
    char url[256] = "junk", ext[8] = "junk", server[64] = "junk";
    StrMakeScriptApiUrlA(url, c.base, c.path, c.type, c.query, ext, server);
    // gtest prints a null char pointer as "(null)", so the row without a base can be streamed too.
    EXPECT_STREQ(url, c.url) << c.base << " " << c.path;
    EXPECT_STREQ(ext, c.ext) << c.base << " " << c.path;
    EXPECT_STREQ(server, c.server) << c.base << " " << c.path;

    // The wide copy is made character by character, which suits these ASCII rows. A null base
    // becomes an empty string here, but the call below still passes null for it.
    std::u16string wbase, wpath;
    for (const char* p = c.base ? c.base : ""; *p; ++p) wbase.push_back(static_cast<char16_t>(*p));
    for (const char* p = c.path; *p; ++p) wpath.push_back(static_cast<char16_t>(*p));
    // The wide form takes wide inputs but writes narrow output.
    char wurl[256] = "junk";
    StrMakeScriptApiUrl(wurl, c.base ? wbase.c_str() : nullptr, wpath.c_str(), c.type, c.query, nullptr, nullptr);
    EXPECT_STREQ(wurl, c.url);
  }
}

TEST(WebApiUrlTest, MissingPathOrOutputLeavesOutputsEmpty) {
  char url[32] = "junk", ext[8] = "junk", server[16] = "junk";
  StrMakeScriptApiUrlA(url, "h", "", 3, nullptr, ext, server);
  EXPECT_STREQ(url, "");
  EXPECT_STREQ(server, "");
  // The extension is left as it was, although the URL and server name have been emptied.
  EXPECT_STREQ(ext, "junk");
  // A null output must be accepted; the test passes here by not crashing.
  StrMakeScriptApiUrlA(nullptr, "h", "x", 3, nullptr, ext, server);

  // The calls above emptied both buffers, so they are refilled before the wide form is tried.
  std::strcpy(url, "junk");
  std::strcpy(server, "junk");
  StrMakeScriptApiUrl(url, u"h", nullptr, 3, nullptr, ext, server);
  EXPECT_STREQ(url, "");
  EXPECT_STREQ(server, "junk");  // the wide form leaves the optional outputs alone
}

TEST(WebApiUrlTest, OverlongBaseIsCutToItsWorkBuffer) {
  std::string base(700, 'a');
  // Large enough for the uncut result, so a missing cut would show as a wrong size and not as an
  // overrun.
  std::string out(2000, '\0');
  StrMakeScriptApiUrlA(out.data(), base.c_str(), "x", 3, nullptr, nullptr, nullptr);
  std::string url(out.c_str());
  EXPECT_EQ(url.size(), 499u + 6u);  // 499 bytes of base, then "/x.php"
  // The scheme is counted in the 499 bytes, so 492 of the 700 letters remain.
  EXPECT_EQ(url.substr(0, 7), "http://");
}

TEST(WebApiUrlTest, ScriptExtensions) {
  struct Case {
    int type;
    // A prefix of 0 writes the bare extension; another character goes in front of it. Types 0 and
    // 6 write nothing.
    char prefix;
    const char* text;
  } cases[] = {{1, 0, "asp"}, {2, 0, "aspx"}, {3, '.', ".php"}, {4, 0, "jsp"}, {5, '/', "/do"}, {6, 0, "keep"},
               {0, '.', "keep"}};
  for (const auto& c : cases) {
    char out[8] = "keep";
    StrGetScriptFileExt(c.type, out, c.prefix);
    EXPECT_STREQ(out, c.text);
  }
  StrGetScriptFileExt(3, nullptr, 0);
}

TEST(WebApiUrlTest, ServerNames) {
  struct Case {
    const char* url;
    const char* server;
  } cases[] = {{"ftp://host/dir", "host"}, {"host/dir", "host"}, {"http://", ""}, {"https://a.b:1", "a.b:1"},
               {"", ""}};
  for (const auto& c : cases) {
    char out[32] = "junk";
    // The output pointer is returned in each case, even for a null URL below, where the buffer
    // stays untouched.
    EXPECT_EQ(StrGetServerNameA(c.url, out), out);
    EXPECT_STREQ(out, c.server);
  }
  TCHAR w[32];
  StrGetServerName(u"http://서버/x", w);
  EXPECT_EQ(std::u16string(w), u"서버");
  char keep[8] = "keep";
  EXPECT_EQ(StrGetServerNameA(nullptr, keep), keep);
  EXPECT_STREQ(keep, "keep");
  EXPECT_EQ(StrGetServerNameA("x", nullptr), nullptr);
}

TEST(WebApiUrlTest, DotSegments) {
  struct Case {
    const char* in;
    const char* out;
    // Chooses the function: '/' segments for URLs, '\\' segments for paths.
    bool url;
  } cases[] = {
      {"C:\\a\\b\\..\\c\\.\\d", "C:\\a\\c\\d", false},
      {"a\\..\\b", "a", false},
      {"C:\\a\\b\\c\\..\\..\\d", "C:\\a\\d", false},
      {"C:\\a\\.\\.\\b", "C:\\a\\b", false},
      {"plain", "plain", false},
      {"http://h/x/y/../z", "http://h/x/z", true},
      {"http://h/x/./y", "http://h/x/y", true},
  };
  for (const auto& c : cases) {
    char buf[64];
    // The text is edited in place, so each row works on a writable copy of its literal.
    std::strcpy(buf, c.in);
    if (c.url) {
      StrRefineRelativeFullUrl(buf);
    } else {
      StrRefineRelativeFullPath(buf);
    }
    EXPECT_STREQ(buf, c.out) << c.in;
  }
  StrRefineRelativeFullPath(nullptr);
}

TEST(WebApiUrlTest, PercentEscapes) {
  struct Case {
    // A std::string with an explicit length, because one row has a NUL inside it.
    std::string in;
    // 0 takes the text up to its terminator; another count is an upper limit.
    int count;
    const char* out;
  } cases[] = {
      {"a b.c~", 0, "a%20b%2Ec%7E"},
      {"\xC7\xD1", 0, "%C7%D1"},
      {"key-_09AZaz", 0, "key-_09AZaz"},
      {"abcdef", 3, "abc"},
      {std::string("ab\0cd", 5), 5, "ab"},  // stops early at a NUL
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    int len = -1;
    char* r = StrReplaceUsingPercentEscapes(c.in.c_str(), c.count, &text, &len);
    ASSERT_NE(r, nullptr);
    // The return value and the output argument are the same block, so it is freed once.
    EXPECT_EQ(r, text);
    EXPECT_STREQ(r, c.out);
    EXPECT_EQ(len, static_cast<int>(std::strlen(c.out)));
    std::free(r);
  }
  int len = -1;
  EXPECT_EQ(StrReplaceUsingPercentEscapes("abc", 0, nullptr, &len), nullptr);
  EXPECT_EQ(len, 0);
  // A non-null start value shows that the failing call itself resets the pointer.
  char* t = reinterpret_cast<char*>(1);
  EXPECT_EQ(StrReplaceUsingPercentEscapes("", 0, &t, &len), nullptr);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(StrReplaceUsingPercentEscapes(nullptr, 0, &t, &len), nullptr);

  char* p = StrEncodeHttpUrlParam("a=1&b=x y/z");
  // '=' and '&' stay, so a whole parameter list can be passed, while the blank and '/' are
  // escaped.
  EXPECT_STREQ(p, "a=1&b=x%20y%2Fz");
  std::free(p);
  p = StrEncodeHttpUrlParam("id@h.k:\\-_~\xEA");
  EXPECT_STREQ(p, "id@h.k:\\-_%7E%EA");
  std::free(p);
  EXPECT_EQ(StrEncodeHttpUrlParam(nullptr), nullptr);

  char target[64];
  // The result counts replaced characters: blank, '&', '+', '=', '?', tab, LF and CR make 8.
  EXPECT_EQ(StrReplaceAsciiToHexCode("a b&c+d=e?f\tg\nh\ri", target), 8);
  EXPECT_STREQ(target, "a%20b%26c%2Bd%3De%3Ff%09g%0Ah%0Di");
  EXPECT_EQ(StrReplaceAsciiToHexCode("plain", target), 0);
  EXPECT_STREQ(target, "plain");
  EXPECT_EQ(StrReplaceAsciiToHexCode(nullptr, target), 0);
  EXPECT_STREQ(target, "");
}

}  // namespace
