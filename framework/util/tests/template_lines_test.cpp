/*
 * Checks functions that fill placeholders in a template line and write the results to a stream,
 * one line per list value, file or folder, and functions that escape or replace text in strings.
 * The stream tests pass a lambda to Capture, which returns the exact bytes written, so line ends
 * and encoding are compared as well. They share a fixture that supplies a directory for the output
 * and sample files. The string tests need no files and mostly check that refused input leaves the
 * output as it was.
 */
#include "template_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::Lines;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

// Runs `write` on a fresh binary stream and returns the bytes written.
template <class F>
std::string Capture(const std::string& dir, F write) {
  // The same file is reused; opening it with "wb" empties it, so a capture holds just the output
  // of its own run.
  std::string path = dir + "/out.txt";
  // Binary mode keeps "\r\n" as the two bytes that were written.
  FILE* f = fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr);
  write(f);
  // Closing flushes the buffered output, so it has to come before the file is read back.
  fclose(f);
  return ReadFile(path);
}

class TemplateLines : public ::testing::Test {
 protected:
  // Runs before each test, so the directory is ready when Capture builds its path.
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("template-lines"); }
  std::string dir_;
};

// The first key alone takes a list, split at the separator and trimmed; the other values are the
// same in each line. The two items therefore give two lines, both with "out" for {DST}, and the
// result is the number of lines. Pairs with an empty key, or with a key not in the template,
// change nothing.
TEST_F(TemplateLines, FiveKeywordsOneLinePerListValue) {
  int n = 0;
  std::string out = Capture(dir_, [&](FILE* f) {
    n = StrReplace5KeyWords(u"copy {F} {DST}", f, u"{F}", u"a.txt; b.txt", u"{DST}", u"out", nullptr, nullptr,
                            u"", u"x", u"{NONE}", u"", ';', FALSE);
  });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, "copy a.txt out\r\ncopy b.txt out\r\n");

  // Blank and empty values are passed over; a template without the key writes nothing.
  out = Capture(dir_, [&](FILE* f) {
    // The list holds a blank, an empty piece and "a \t", so one line with the trimmed "a" remains.
    n = StrReplace5KeyWords(u"x {F}", f, u"{F}", u" ;;a \t;", nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, ';', FALSE);
  });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(out, "x a\r\n");
  out = Capture(dir_, [&](FILE* f) {
    EXPECT_EQ(StrReplace5KeyWords(u"x", f, u"{F}", u"a", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, ';', FALSE), 0);
    // An empty first key and a null list are refused like a missing key: the result is 0 and the
    // stream stays untouched.
    EXPECT_EQ(StrReplace5KeyWords(u"x {F}", f, u"", u"a", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, ';', FALSE), 0);
    EXPECT_EQ(StrReplace5KeyWords(u"x {F}", f, u"{F}", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, ';', FALSE), 0);
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(StrReplace5KeyWords(u"x {F}", nullptr, u"{F}", u"a", nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, ';', FALSE), 0);
}

TEST_F(TemplateLines, FiveKeywordsCutsValuesAt499AndWritesTheCodePage) {
  std::u16string longValue(600, u'v');
  std::string out = Capture(dir_, [&](FILE* f) {
    // The 600 characters are cut to 499 before the line end is added.
    StrReplace5KeyWords(u"{F}", f, u"{F}", longValue.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, ';', TRUE);
  });
  EXPECT_EQ(out, std::string(499, 'v') + "\r\n");

  // Korean values: UTF-8 with the flag, the ANSI code page (CP949) without it.
  out = Capture(dir_, [&](FILE* f) {
    StrReplace5KeyWords(u"[{F}]", f, u"{F}", W("한글").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, ';', TRUE);
    StrReplace5KeyWords(u"[{F}]", f, u"{F}", W("한글").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, ';', FALSE);
  });
  // Both calls write to one stream, so the encoding is chosen per call by the last argument.
  EXPECT_EQ(out, "[한글]\r\n[" + platform::WideToAnsi(W("한글")) + "]\r\n");
}

TEST_F(TemplateLines, FilePathsWithFolderPartsAndProgress) {
  CStringArray files;
  files.Add(CString(u"x\\a.c"));
  files.Add(CString(u"b.c"));
  int n = 0;
  std::string out = Capture(dir_, [&](FILE* f) {
    // The path key receives the base folder joined with the file name, and {D} the folder part
    // alone. For b.c that part is empty, and the slash before {D} is removed with it, so
    // "base/{D}" becomes "base".
    n = StrReplaceFilePathWithNames(u"{P} base/{D}", f, u"{P}", u"C:\\src", nullptr, u"{D}", nullptr, &files,
                                    nullptr, FALSE);
  });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, "C:\\src\\x\\a.c base/x\r\nC:\\src\\b.c base\r\n");

  // Both folder forms, the name, and the '\' before an empty folder removed too.
  CStringArray deep;
  // Mixed separators show what is normalised: {S} gives the folder as p/q and {B} as p\q, while
  // {P} and {N} keep the name as listed. The base "/b/" loses its final slash before '\' is added.
  deep.Add(CString(u"p/q\\r.txt"));
  deep.Add(CString(u"top.txt"));
  out = Capture(dir_, [&](FILE* f) {
    StrReplaceFilePathWithNames(u"{P}|{N}|s/{S}|w\\{B}", f, u"{P}", u"/b/", u"{N}", u"{S}", u"{B}", &deep, nullptr,
                                FALSE);
  });
  EXPECT_EQ(out, "/b\\p/q\\r.txt|p/q\\r.txt|s/p/q|w\\p\\q\r\n/b\\top.txt|top.txt|s|w\r\n");

  // Progress: sizes read from the files under the base folder.
  WriteFile(dir_ + "/one.bin", std::string(1048576, 'x'));
  WriteFile(dir_ + "/two.bin", "");
  CStringArray sized;
  sized.Add(CString(u"one.bin"));
  // A file that cannot be found still gets its line, with a size of 0.0 MB.
  sized.Add(CString(u"missing.bin"));
  std::u16string base = W(dir_);
  out = Capture(dir_, [&](FILE* f) {
    StrReplaceFilePathWithNames(u"echo {PERCENT} {PROGRESS}", f, u"{NOPATH}", base.c_str(), nullptr, nullptr, nullptr,
                                &sized, nullptr, FALSE);  // path key absent, no folder key: nothing
    StrReplaceFilePathWithNames(u"echo {PERCENT} {PROGRESS} {P}", f, u"{P}", base.c_str(), nullptr, nullptr, nullptr,
                                &sized, nullptr, FALSE);
  });
  std::vector<std::string> lines = Lines(out);
  // Two lines in total show that the first call wrote none.
  ASSERT_EQ(lines.size(), 2u);
  // The percentage follows the number of files, not their sizes: the first of two gives 50.0
  // although it holds all the bytes. {PERCENT} is replaced by the whole progress text and
  // {PROGRESS} stays as written. Both percent signs are really in the output. Searching with rfind
  // from position 0 checks just the start of the line, since the path after it depends on the
  // directory.
  EXPECT_EQ(lines[0].rfind("echo [50.0 %% (1/2)] one.bin (1.0 MB) {PROGRESS} ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("echo [100.0 %% (2/2)] missing.bin (0.0 MB) {PROGRESS} ", 0), 0u) << lines[1];
}

// Without the path key in the template, lines come from the folder list and the file list may be
// empty. {W} gives backslashes and {S} slashes, whichever form the folder was listed in.
TEST_F(TemplateLines, FoldersListWhenThePathKeyIsAbsent) {
  CStringArray files, folders;
  folders.Add(CString(u"a\\b"));
  folders.Add(CString(u"c/d"));
  int n = 0;
  std::string out = Capture(dir_, [&](FILE* f) {
    n = StrReplaceFilePathWithNames(u"mkdir {W} & rem {S}", f, u"{P}", u"C:\\t", nullptr, u"{S}", u"{W}", &files,
                                    &folders, FALSE);
    // The refusals in turn: no folder list although the path key is absent, no base folder, and no
    // file list although the path key is present.
    EXPECT_EQ(StrReplaceFilePathWithNames(u"mkdir {W}", f, u"{P}", u"C:\\t", nullptr, u"{S}", u"{W}", &files, nullptr,
                                          FALSE), 0);
    EXPECT_EQ(StrReplaceFilePathWithNames(u"{P}", f, u"{P}", nullptr, nullptr, nullptr, nullptr, &files, nullptr,
                                          FALSE), 0);
    EXPECT_EQ(StrReplaceFilePathWithNames(u"{P}", f, u"{P}", u"C:\\", nullptr, nullptr, nullptr, nullptr, nullptr,
                                          FALSE), 0);
  });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, "mkdir a\\b & rem a/b\r\nmkdir c\\d & rem c/d\r\n");
}

// The filter wraps extensions in dots and ignores case, so ".txt." accepts b.TXT. Without a filter
// README is still left out, as it has no extension. Flags of 2 list the top folder, 6 also goes
// into subfolders, and 1 lists nothing. Files directly in the top folder leave {D} unreplaced,
// while deeper ones get their folder with a final slash and a name joined by backslashes.
TEST_F(TemplateLines, FileNamesFoundUnderAFolder) {
  std::string tree = dir_ + "/tree";
  WriteFile(tree + "/a.txt", "1");
  WriteFile(tree + "/b.TXT", "1");
  WriteFile(tree + "/c.bin", "1");
  WriteFile(tree + "/README", "1");
  WriteFile(tree + "/sub/d.txt", "1");
  WriteFile(tree + "/sub/deeper/e.txt", "1");
  std::u16string folder = W(tree);
  struct Case {
    const char16_t* filter;
    int flags;
    std::vector<std::string> lines;
  } cases[] = {
      {u".txt.", 2, {"f a.txt {D}", "f b.TXT {D}"}},
      {u".txt.", 6, {"f a.txt {D}", "f b.TXT {D}", "f sub\\d.txt sub/", "f sub\\deeper\\e.txt sub/deeper/"}},
      {nullptr, 2, {"f a.txt {D}", "f b.TXT {D}", "f c.bin {D}"}},
      {u".txt.", 1, {}},
  };
  for (const Case& c : cases) {
    int n = -1;
    std::string out = Capture(dir_, [&](FILE* f) {
      n = StrReplaceWithFileNames(u"f {N} {D}", f, u"{N}", u"{D}", folder.c_str(), c.filter, c.flags, FALSE);
    });
    std::vector<std::string> lines = Lines(out);
    // Sorted because the order in which a folder is listed is not fixed.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(n, static_cast<int>(c.lines.size()));
    EXPECT_EQ(lines, c.lines) << c.flags;
  }
  std::string out = Capture(dir_, [&](FILE* f) {
    // A folder that does not exist and an empty name key both write nothing.
    EXPECT_EQ(StrReplaceWithFileNames(u"f {N}", f, u"{N}", nullptr, u"/no/such/folder", nullptr, 6, FALSE), 0);
    EXPECT_EQ(StrReplaceWithFileNames(u"f {N}", f, u"", nullptr, folder.c_str(), nullptr, 6, FALSE), 0);
  });
  EXPECT_EQ(out, "");
}

TEST(MarkupEscapes, HtmlLangAndSqlTexts) {
  CString s(u"a &amp; b & c");
  // FALSE turns entities into characters and TRUE does the reverse. The input mixes both forms,
  // and the round trip ends with each ampersand escaped once.
  StrReplaceHTMLChars(s, FALSE);
  EXPECT_EQ(std::u16string(s.GetString()), u"a & b & c");
  StrReplaceHTMLChars(s, TRUE);
  EXPECT_EQ(std::u16string(s.GetString()), u"a &amp; b &amp; c");

  CString out(u"keep");
  // The old content is replaced, not extended. The ampersand is escaped a single time, so those of
  // the new "&lt;" and "&gt;" must not be escaped again.
  StrReplaceHtmlChars(u"<a&b>", &out);
  EXPECT_EQ(std::u16string(out.GetString()), u"&lt;a&amp;b&gt;");
  // Empty or null input leaves the previous output in place instead of clearing it.
  StrReplaceHtmlChars(u"", &out);
  StrReplaceHtmlChars(nullptr, &out);
  StrReplaceHtmlChars(u"x", nullptr);
  EXPECT_EQ(std::u16string(out.GetString()), u"&lt;a&amp;b&gt;");

  StrReplaceLangCodes(u"kor,eng", &out);
  EXPECT_EQ(std::u16string(out.GetString()), u"ko_KR,en_US");
  // Codes are replaced where they stand and the separators between them survive. Both tha and tai
  // become th_TH.
  StrReplaceLangCodes(u"chn jpn vtn tha tai", &out);
  EXPECT_EQ(std::u16string(out.GetString()), u"zh_CN ja_JP vi_VN th_TH th_TH");

  // The result is the number of quotes doubled: two quotes in give 2 and four quotes out.
  EXPECT_EQ(StrReplaceSqlQuoteChar(u"it's", &out), 1);
  EXPECT_EQ(std::u16string(out.GetString()), u"it''s");
  EXPECT_EQ(StrReplaceSqlQuoteChar(u"''", &out), 2);
  EXPECT_EQ(std::u16string(out.GetString()), u"''''");
  // Here too, empty input returns 0 and keeps the earlier output.
  EXPECT_EQ(StrReplaceSqlQuoteChar(u"", &out), 0);
  EXPECT_EQ(StrReplaceSqlQuoteChar(u"x'", nullptr), 0);
  EXPECT_EQ(std::u16string(out.GetString()), u"''''");
}

TEST(MarkupEscapes, SvgValues) {
  struct Case {
    const char16_t* value;
    double height;
    const char16_t* expected;
    int result;
  } cases[] = {
      {u"plain", 1.0, u"<text>plain</text>", 1},
      {u"A\nB", 1.2, u"<text><tspan x=\"0\" dy=\"0em\">A</tspan><tspan x=\"0\" dy=\"1.20em\">B</tspan></text>", 1},
      {u"Tom's \"R&D\" <x>", 1.0, u"<text>Tom&#39;s &quot;R&amp;D&quot; &lt;x&gt;</text>", 1},
      {u" a \n b\n", 1.5, u"<text><tspan x=\"0\" dy=\"0em\">a</tspan><tspan x=\"0\" dy=\"1.50em\">b</tspan></text>", 1},
      {u"\n", 1.0, u"<text><tspan x=\"0\" dy=\"0em\"></tspan></text>", 1},
  };
  for (const Case& c : cases) {
    // A new document for each row, because the placeholder is used up by the replacement.
    CString doc(u"<text>{V}</text>");
    EXPECT_EQ(StrReplaceText4SVGHTML(&doc, u"{V}", c.value, c.height), c.result);
    EXPECT_EQ(std::u16string(doc.GetString()), c.expected);
  }
  // A key missing from the document, a null value, a null key and a null document all return 0,
  // and the last check shows the text unchanged.
  CString doc(u"<text>{V}</text>");
  EXPECT_EQ(StrReplaceText4SVGHTML(&doc, u"{W}", u"x", 1.0), 0);
  EXPECT_EQ(StrReplaceText4SVGHTML(&doc, u"{V}", nullptr, 1.0), 0);
  EXPECT_EQ(StrReplaceText4SVGHTML(&doc, nullptr, u"x", 1.0), 0);
  EXPECT_EQ(StrReplaceText4SVGHTML(nullptr, u"{V}", u"x", 1.0), 0);
  EXPECT_EQ(std::u16string(doc.GetString()), u"<text>{V}</text>");
}

}  // namespace
