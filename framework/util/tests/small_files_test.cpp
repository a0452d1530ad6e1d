#include "small_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/base/tchar.h"
#include "shared_records.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::Win;
using korvath::testing::WriteFile;

struct Login {
  int result;
  std::u16string id, password, third;
};

Login ParseText(const char16_t* text, int maxLen = 99) {
  TCHAR id[256] = u"-", pw[256] = u"-", third[256] = u"-";
  Login r;
  r.result = GfxParseLoginIdAndPasswordByText(text, id, pw, third, maxLen);
  r.id = id, r.password = pw, r.third = third;
  return r;
}

TEST(SmallFiles, LoginValuesFromText) {
  struct Case {
    const char16_t* text;
    Login expected;
  } cases[] = {
      {u"someone\nsecret\nextra", {3, u"someone", u"secret", u"extra"}},
      {u"id: someone\r\npassword = s3cr=t\r\nkey\tvalue\r\n", {3, u"someone", u"t", u"value"}},
      {u"my id someone\n\n   \n\tsecret  \n\nthird", {3, u"someone", u"secret", u"third"}},  // blank lines do not count
      {u"user#1\nsecret\nextra", {1, u"-", u"-", u"-"}},  // not an id: counted, nothing written
      {u"김철수\nsecret", {1, u"-", u"-", u"-"}},
      {u"a.b_c@d.com\nsecret", {2, u"a.b_c@d.com", u"secret", u"-"}},
      {u"id:\nsecret\nextra", {0, u"-", u"-", u"-"}},  // an empty id makes the rest count for nothing
      {u"someone\npassword:\nextra", {2, u"someone", u"-", u"extra"}},
      {u"one\ntwo\nthree\nfour", {3, u"one", u"two", u"three"}},
      {u"", {0, u"-", u"-", u"-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.text));
    const Login r = ParseText(c.text);
    EXPECT_EQ(r.result, c.expected.result);
    EXPECT_EQ(r.id, c.expected.id);
    EXPECT_EQ(r.password, c.expected.password);
    EXPECT_EQ(r.third, c.expected.third);
  }
  EXPECT_EQ(GfxParseLoginIdAndPasswordByText(nullptr, nullptr, nullptr, nullptr, 10), 0);
  EXPECT_EQ(GfxParseLoginIdAndPasswordByText(u"a\nb\nc", nullptr, nullptr, nullptr, 10), 3);
}

TEST(SmallFiles, LoginValueLimits) {
  // Values are cut at the maximum length, always terminated.
  const Login cut = ParseText(u"someone\nabcdefghij", 4);
  EXPECT_EQ(cut.id, u"some");
  EXPECT_EQ(cut.password, u"abcd");
  // Lines are cut at 199 characters before the value is looked for.
  const std::u16string longLine = u"x " + std::u16string(197, u'p') + u" tail";
  const Login longOne = ParseText((u"someone\n" + longLine).c_str(), 0);
  EXPECT_EQ(longOne.password, std::u16string(197, u'p'));
  TCHAR id[8];
  for (TCHAR& c : id) c = u'#';
  EXPECT_EQ(GfxParseLoginIdAndPasswordByText(u"abcdefghijklmnop", id, nullptr, nullptr, 5), 1);
  EXPECT_EQ(std::u16string(id), u"abcde");
  EXPECT_EQ(id[6], u'#');
}

TEST(SmallFiles, LoginFile) {
  const std::string dir = MakeTempDir("login");
  struct Case {
    const char* name;
    std::string bytes;
    Login expected;
  } cases[] = {
      {"utf8.txt", "\xEF\xBB\xBFid: someone\npw: \xED\x95\x9C\xEA\xB8\x80\n", {2, u"someone", u"한글", u"-"}},
      {"plain.txt", "someone\n\xED\x95\x9C\n3rd\n", {3, u"someone", u"한", u"3rd"}},
      {"ansi.txt", "someone\n" + platform::WideToAnsi(u"한글") + "\n", {2, u"someone", u"한글", u"-"}},
      {"empty.txt", "", {0, u"-", u"-", u"-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(dir + "/" + c.name, c.bytes);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    TCHAR id[64] = u"-", pw[64] = u"-", third[64] = u"-";
    EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(W(path).c_str(), id, pw, third, 63), c.expected.result);
    EXPECT_EQ(std::u16string(id), c.expected.id);
    EXPECT_EQ(std::u16string(pw), c.expected.password);
    EXPECT_EQ(std::u16string(third), c.expected.third);
  }
  TCHAR id[64] = u"-";
  EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(W(dir + "/missing.txt").c_str(), id, nullptr, nullptr, 63), 0);
  EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(W(dir).c_str(), id, nullptr, nullptr, 63), 0);
  EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(nullptr, id, nullptr, nullptr, 63), 0);
  EXPECT_EQ(std::u16string(id), u"-");
}

TEST(SmallFiles, LoginFileReadableByOthersIsRefused) {
  const std::string dir = MakeTempDir("login-mode");
  const std::string path = WriteFile(dir + "/login.txt", "someone\nsecret\n");
  for (mode_t mode : {0644, 0640, 0604}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    platform::ScopedDebugOutputCapture capture;
    TCHAR id[64] = u"-", pw[64] = u"-";
    EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(W(path).c_str(), id, pw, nullptr, 63), 0);
    EXPECT_EQ(std::u16string(id), u"-");
    EXPECT_EQ(std::u16string(pw), u"-");
    EXPECT_EQ(capture.Count(), 1);
    EXPECT_NE(capture.Text().find("login.txt"), std::string::npos);
    EXPECT_NE(capture.Text().find("group or by others"), std::string::npos);
  }
  ASSERT_EQ(chmod(path.c_str(), 0400), 0);
  platform::ScopedDebugOutputCapture capture;
  TCHAR id[64] = u"-";
  EXPECT_EQ(GfxParseLoginIdAndPasswordByFile(W(path).c_str(), id, nullptr, nullptr, 63), 2);
  EXPECT_EQ(std::u16string(id), u"someone");
  EXPECT_EQ(capture.Count(), 0);
}

std::string Filter(const std::string& source, const char16_t* symbol, int* written) {
  const std::string dir = MakeTempDir("ifdef");
  const std::string in = WriteFile(dir + "/in.txt", source), outPath = dir + "/out.txt";
  FILE* out = fopen(outPath.c_str(), "wb");
  *written = GfxTextFilteringByIFDEFBlockByPath(W(in).c_str(), out, symbol);
  fclose(out);
  return ReadFile(outPath);
}

TEST(SmallFiles, ConditionalBlockFilter) {
  struct Case {
    std::string source;
    const char16_t* symbol;
    std::string out;
    int written;
  } cases[] = {
      {"a\n#ifdef DEBUG_ONLY\nb\n  #endif\nc\n#endif // DEBUG_ONLY\nd\n#ifdef DEBUG_ONLY\ne\n#endif\n", u"DEBUG_ONLY",
       "a\nd\n#ifdef DEBUG_ONLY\ne\n#endif\n", 5},  // only the first block; "#endif" must begin the line
      {"a\n#ifdef DEBUG_ONLY_X\nb\n#endif\n", u"DEBUG_ONLY", "a\n#ifdef DEBUG_ONLY_X\nb\n#endif\n", 4},
      {"x\r\n#if defined(DEBUG_ONLY)//c\r\ny\r\n#endif\r\nz  \r\n", u"DEBUG_ONLY", "x\n#if defined(DEBUG_ONLY)//c\ny\n#endif\nz\n", 5},
      {"x\n#if DEBUG_ONLY/**/\ny\n#endif\n\n\nz\n", u"DEBUG_ONLY", "x\nz\n", 2},
      {"x\n#ifdef DEBUG_ONLY\t\ny\n", u"DEBUG_ONLY", "x\n", 1},  // a block never closed runs to the end
      {"\xEF\xBB\xBF#ifdef K\n\xED\x95\x9C\xEA\xB8\x80\n#endif\n\xEA\xB8\x80\n", u"K", "\xEF\xBB\xBF\xEA\xB8\x80\n", 1},
      {"a\n\n#ifdef K\nb\n", nullptr, "a\n#ifdef K\nb\n", 3},
      {"", u"K", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    int written = -1;
    EXPECT_EQ(Filter(c.source, c.symbol, &written), c.out);
    EXPECT_EQ(written, c.written);
  }
  // ANSI (CP949) lines keep their bytes.
  const std::string ansi = platform::WideToAnsi(u"한글 줄");
  int written = 0;
  EXPECT_EQ(Filter(ansi + "\n#ifdef K\nx\n#endif\n" + ansi + "\n", u"K", &written), ansi + "\n" + ansi + "\n");
  EXPECT_EQ(written, 2);
  // Lines longer than 1,023 characters go on as further lines.
  EXPECT_EQ(Filter(std::string(1500, 'a') + "\n", u"K", &written), std::string(1023, 'a') + "\n" + std::string(477, 'a') + "\n");
  EXPECT_EQ(written, 2);

  EXPECT_EQ(GfxTextFilteringByIFDEFBlockByPath(u"/nonexistent/in.txt", stdout, u"K"), 0);
  EXPECT_EQ(GfxTextFilteringByIFDEFBlockByPtr(nullptr, stdout, u"K"), 0);
  EXPECT_EQ(GfxTextFilteringByIFDEFBlockByPtr(stdin, nullptr, u"K"), 0);
}

TCHAR* Dup(const std::u16string& s) { return tcsdup(s.c_str()); }

TEST(SmallFiles, Sitemap) {
  const std::string dir = MakeTempDir("sitemap");
  const std::u16string d = Win(dir);
  const std::string header =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
      "<urlset xmlns = \"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n";
  {
    std::vector<TCHAR*> one = {Dup(d + u"\\docs\\index.html")};
    EXPECT_EQ(GfxGenerateSiteMapFile(&one, u"https://example.com/app/", nullptr, TRUE), 1);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(ReadFile(dir + "/docs/sitemap.xml"), "");  // no folder yet: nothing written, still counted
  }
  WriteFile(dir + "/docs/.keep", "");
  std::vector<TCHAR*> one = {Dup(d + u"\\docs\\index.html")};
  EXPECT_EQ(GfxGenerateSiteMapFile(&one, u"https://example.com/app/", nullptr, TRUE), 1);
  EXPECT_EQ(ReadFile(dir + "/docs/sitemap.xml"),
            header + "\t<url><loc>https://example.com/docs/index.html</loc></url>\r\n</urlset>\r\n");

  std::vector<TCHAR*> two = {Dup(d + u"\\docs\\a&b.html"), nullptr, Dup(d + u"\\docs\\자료\\보고서.html")};
  EXPECT_EQ(GfxGenerateSiteMapFile(&two, u"example.com/x/y", u"map.xml", FALSE), 3);
  EXPECT_EQ(ReadFile(dir + "/docs/map.xml"),
            header + "\t<url><loc>example.com/docs/a&amp;b.html</loc></url>\r\n"
                     "\t<url><loc>example.com/자료/보고서.html</loc></url>\r\n</urlset>\r\n");
  EXPECT_EQ(two.size(), 3u);
  StrFreeStringList(&two);

  // A folder that cannot be written: no file, the paths still counted.
  std::vector<TCHAR*> lost = {Dup(u"/nonexistent/folder/a.html")};
  EXPECT_EQ(GfxGenerateSiteMapFile(&lost, u"http://h", nullptr, TRUE), 1);
  std::vector<TCHAR*> empty;
  EXPECT_EQ(GfxGenerateSiteMapFile(&empty, u"http://h", nullptr, TRUE), 0);
  EXPECT_EQ(GfxGenerateSiteMapFile(nullptr, u"http://h", nullptr, TRUE), 0);
}

TEST(SmallFiles, ConsoleWriter) {
  fflush(stdout);
  const std::string dir = MakeTempDir("console");
  const std::string path = dir + "/out.txt";
  const int saved = dup(STDOUT_FILENO);
  FILE* f = fopen(path.c_str(), "wb");
  dup2(fileno(f), STDOUT_FILENO);
  const int a = GfxWriteMsgToConsoleWndA("hello ");
  const int b = GfxWriteMsgToConsoleWndA("\xC7\xD1\n");
  const int c = GfxWriteMsgToConsoleWndA(nullptr);
  close(STDOUT_FILENO);
  const int closed = GfxWriteMsgToConsoleWndA("lost");
  dup2(saved, STDOUT_FILENO);
  close(saved);
  fclose(f);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(ReadFile(path), "hello \xC7\xD1\n");
}

}  // namespace
