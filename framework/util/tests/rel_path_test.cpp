#include "rel_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"

namespace {

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(RelPath, Rel2Abs) {
  struct Case {
    const char16_t *rel, *base, *suffix, *out;
  } cases[] = {
      {u"..\\img\\a.png", u"C:\\proj\\res\\", nullptr, u"C:\\proj\\img\\a.png"},
      {u".\\a.png", u"C:\\proj\\res\\", nullptr, u"C:\\proj\\res\\a.png"},
      {u"D:\\x.png", u"C:\\proj\\res\\", nullptr, u"D:\\x.png"},
      {u"..\\..\\..\\x", u"C:\\a", nullptr, u"C:\\x"},
      {u"..\\x", u"C:", nullptr, u"x"},
      {u"b/c", u"C:\\a", nullptr, u"C:\\a\\b\\c"},
      {u"b/c", u"C:\\a", u".bak", u"C:\\a\\b\\c.bak"},
      {u"b\\\\c", u"C:\\a", nullptr, u"C:\\a\\b\\\\c"},  // a doubled separator stays
      {u"sub\\", u"C:\\a/", nullptr, u"C:\\a\\sub\\"},
      {u"proj", u"Proj\\res", u"!", u"proj!"},  // the base's beginning
      {u"x.txt", u"", nullptr, u"x.txt"},
      {u"x.txt", nullptr, u"-s", u"x.txt-s"},
      {u"..\\x", u"a\\b\\..\\c", nullptr, u"a\\x"},
      // this system's absolute paths
      {u"/etc/hosts", u"C:\\a", nullptr, u"/etc/hosts"},
      {u"../img/a.png", u"/home/u/res", nullptr, u"/home\\u\\img\\a.png"},
      {u"..\\..\\..\\..\\x", u"/home/u", nullptr, u"/x"},
      {u"", u"C:\\a", nullptr, u""},
      {nullptr, u"C:\\a", nullptr, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.rel ? c.rel : u"<null>") + " | " + U8(c.base ? c.base : u"<null>"));
    TCHAR out[MAX_PATH] = u"junk";
    EXPECT_EQ(Rel2Abs(c.rel, out, c.base, FALSE, c.suffix), out);
    EXPECT_EQ(std::u16string(out), c.out);
    TCHAR folder[MAX_PATH] = u"junk";
    if (!c.suffix) {
      EXPECT_EQ(std::u16string(Rel2AbsFolder(c.rel, folder, c.base)), c.out);
    }
  }
  EXPECT_EQ(Rel2Abs(u"a", nullptr, u"C:\\", FALSE, nullptr), nullptr);
  EXPECT_EQ(Rel2Abs(std::u16string(u"..\\img\\a.png"), u"C:\\proj\\res"), u"C:\\proj\\img\\a.png");
  EXPECT_EQ(Rel2AbsFolder(std::u16string(u"sub"), u"C:\\proj"), u"C:\\proj\\sub");

  // The output may be the input buffer.
  TCHAR inPlace[MAX_PATH] = u"..\\b";
  EXPECT_EQ(std::u16string(Rel2Abs(inPlace, inPlace, u"C:\\a\\z", FALSE, nullptr)), u"C:\\a\\b");
}

TEST(RelPath, LongInputsAreCutAtThePathSize) {
  const std::u16string base = u"C:\\" + std::u16string(300, u'b');
  const std::u16string rel = std::u16string(300, u'r');
  TCHAR out[MAX_PATH + 4];
  for (TCHAR& c : out) c = u'#';
  Rel2Abs(rel.c_str(), out, base.c_str(), FALSE, u".suffix");
  EXPECT_EQ(std::u16string(out).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(out[MAX_PATH], u'#');
  for (TCHAR& c : out) c = u'#';
  Abs2Rel((u"D:" + rel).c_str(), out, base.c_str(), nullptr, nullptr);
  EXPECT_EQ(std::u16string(out).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(out[MAX_PATH], u'#');
  std::u16string deep = u"C:";
  for (int i = 0; i < 100; ++i) deep += u"\\d";
  for (TCHAR& c : out) c = u'#';
  BYTE rel1 = 9, steps = 9;
  Abs2Rel(u"C:\\x\\y", out, deep.c_str(), &rel1, &steps);
  EXPECT_EQ(rel1, 1);
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(std::u16string(out).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(out[MAX_PATH], u'#');
  char outA[MAX_PATH + 4];
  for (char& c : outA) c = '#';
  const std::string longA(400, 'a');
  Rel2AbsA(longA.c_str(), outA, "C:\\base", TRUE, ".x");
  EXPECT_EQ(std::string(outA).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(outA[MAX_PATH], '#');
}

TEST(RelPath, Rel2Abs2) {
  struct Case {
    const char16_t *rel, *base;
    TCHAR sep;
    BOOL join;
    const char16_t* out;
  } cases[] = {
      {u"..\\img\\a.png", u"C:\\proj\\res\\", u'\\', FALSE, u"C:\\proj\\img\\a.png"},
      {u"../img/a.png", u"C:/proj/res", u'/', FALSE, u"C:/proj/img/a.png"},
      {u"..\\..\\a.png", u"C:\\proj\\res", u'\\', FALSE, u"C:\\a.png"},
      {u"..\\..\\..\\a.png", u"C:\\proj\\res", u'\\', TRUE, u"C:\\proj\\res\\..\\..\\..\\a.png"},
      {u"..\\..\\..\\a.png", u"C:\\proj\\res\\", u'\\', TRUE, u"C:\\proj\\res\\..\\..\\..\\a.png"},
      {u"..\\..\\..\\a.png", u"C:\\proj\\res", u'\\', FALSE, u"junk"},  // not written
      {u"a.png", u"C:\\proj", u'/', FALSE, u"C:/proj/a.png"},
      {u"D:\\a.png", u"C:\\proj", u'\\', FALSE, u"D:\\a.png"},
      {u"..\\x", u"proj\\res", u'\\', FALSE, u"proj\\x"},
      {u"../x", u"/home/u/res", u'/', FALSE, u"/home/u/x"},
      {u"../../../x", u"/home/u", u'/', TRUE, u"/home/u/../../../x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.rel) + " | " + U8(c.base));
    TCHAR out[MAX_PATH] = u"junk";
    EXPECT_EQ(Rel2Abs2(c.rel, out, c.base, c.sep, c.join), out);
    EXPECT_EQ(std::u16string(out), c.out);
  }
}

TEST(RelPath, Rel2AbsA) {
  struct Case {
    const char *rel, *base;
    BOOL folder;
    const char *suffix, *out;
  } cases[] = {
      {"..\\img", "C:\\proj\\", FALSE, nullptr, "C:\\proj\\..\\img"},  // steps stay
      {"a\\\\b/c", "C:\\proj", TRUE, nullptr, "C:\\proj\\a\\b/c\\"},
      {"sub/", "C:\\proj", TRUE, "!", "C:\\proj\\sub/!"},
      {"D:\\x", "C:\\proj", TRUE, ".s", "D:\\x.s"},
      {"C:\\y", "C:\\proj", FALSE, nullptr, "C:\\y"},  // a drive letter is absolute as in the UTF-16 form
      {"", "C:\\a", FALSE, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rel) + " | " + c.base);
    char out[MAX_PATH] = "junk";
    EXPECT_EQ(Rel2AbsA(c.rel, out, c.base, c.folder, c.suffix), out);
    EXPECT_STREQ(out, c.out);
  }
  // Korean names in the ANSI code page.
  const std::string han = platform::WideToAnsi(u"한글"), base = platform::WideToAnsi(u"C:\\자료");
  char out[MAX_PATH];
  EXPECT_EQ(std::string(Rel2AbsA((han + "\\b").c_str(), out, base.c_str(), FALSE, nullptr)), base + "\\" + han + "\\b");
  // A cut never splits a double-byte character.
  std::string longKorean;
  for (int i = 0; i < 200; ++i) longKorean += han;
  char cut[MAX_PATH + 4];
  Rel2AbsA(longKorean.c_str(), cut, "C:\\a", FALSE, nullptr);
  EXPECT_LE(std::string(cut).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(platform::WideToAnsi(platform::AnsiToWide(cut)), std::string(cut));
}

TEST(RelPath, Abs2Rel) {
  struct Case {
    const char16_t *path, *base, *out;
    int relative, steps;  // -1: not written
  } cases[] = {
      {u"C:\\proj\\img\\a.png", u"C:\\proj\\res", u"..\\img\\a.png", 1, 1},
      {u"C:\\proj\\img\\a.png", u"C:\\proj", u"img\\a.png", -1, -1},
      {u"C:\\proj\\img\\a.png", u"c:\\PROJ\\", u"img\\a.png", -1, -1},
      {u"C:\\ab\\x", u"C:\\a", u"..\\ab\\x", 1, 1},  // under the base only at a separator
      {u"D:\\x", u"C:\\y", u"D:\\x", 0, 0},        // another drive: unchanged
      {u"C:\\proj", u"c:\\PROJ", u"C:\\proj", 0, -1},
      {u"C:/a/b/c.txt", u"C:\\a\\d\\e", u"..\\..\\b\\c.txt", 1, 2},
      {u"/home/u/res/a.png", u"/home/u/src", u"..\\res\\a.png", 1, 1},
      {u"/home/u/res/a.png", u"/home/u", u"res/a.png", -1, -1},
      {u"C:\\a\\\\b", u"C:\\x", u"..\\a\\\\b", 1, 1},
      {u"x.txt", nullptr, u"x.txt", -1, -1},
      {u"", u"C:\\a", u"", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path) + " | " + U8(c.base ? c.base : u"<null>"));
    TCHAR out[MAX_PATH] = u"junk";
    BYTE relative = 0xEE, steps = 0xEE;
    EXPECT_EQ(Abs2Rel(c.path, out, c.base, &relative, &steps), out);
    EXPECT_EQ(std::u16string(out), c.out);
    EXPECT_EQ(relative, c.relative < 0 ? 0xEE : c.relative);
    EXPECT_EQ(steps, c.steps < 0 ? 0xEE : c.steps);

    char outA[MAX_PATH] = "junk";
    BYTE relativeA = 0xEE, stepsA = 0xEE;
    const std::string pathA = platform::WideToAnsi(c.path), baseA = c.base ? platform::WideToAnsi(c.base) : "";
    Abs2RelA(pathA.c_str(), outA, c.base ? baseA.c_str() : nullptr, &relativeA, &stepsA);
    EXPECT_EQ(std::string(outA), platform::WideToAnsi(c.out));
    EXPECT_EQ(relativeA, relative);
    EXPECT_EQ(stepsA, steps);
  }
  EXPECT_EQ(Abs2Rel(std::u16string(u"C:\\proj\\img\\a.png"), u"C:\\proj\\res"), u"..\\img\\a.png");
  EXPECT_EQ(Abs2Rel(u"C:\\a", nullptr, u"C:\\", nullptr, nullptr), nullptr);
  // Korean names compare as they are.
  EXPECT_EQ(Abs2Rel(std::u16string(u"C:\\프로젝트\\그림\\a.png"), u"C:\\프로젝트\\자료"), u"..\\그림\\a.png");
}

TEST(RelPath, CleanPath) {
  EXPECT_EQ(GetCleanPath(u"a\\\\b\\.\\c"), u"a\\b\\c");
  EXPECT_EQ(GetCleanPath(u"a\\\\\\\\b"), u"a\\\\b");  // each pair replaced once
  EXPECT_EQ(GetCleanPath(u"a\\.\\.\\b"), u"a\\.\\b");
  EXPECT_EQ(GetCleanPath(u""), u"");
}

}  // namespace
