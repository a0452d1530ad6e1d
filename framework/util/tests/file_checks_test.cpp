#include "file_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Ansi;
using korvath::testing::MakeTempDir;
using korvath::testing::Win;
using korvath::testing::WriteFile;

bool IsDir(const std::string& p) { return fs::is_directory(p); }

TEST(FileChecks, ExistenceOfFilesAndFolders) {
  const std::string dir = MakeTempDir("exists");
  WriteFile(dir + "/report.txt", "x");
  WriteFile(dir + "/Mixed.TXT", "x");
  fs::create_directories(dir + "/sub");
  const std::u16string d = Win(dir);
  struct Case {
    std::u16string path;
    int file, folder, check;
  } cases[] = {
      {d + u"\\report.txt", 1, 0, 1},
      {d + u"\\sub", 0, 1, 2},
      {d + u"\\sub\\", 0, 1, 2},
      {d + u"/sub", 0, 1, 2},
      {d + u"\\mixed.txt", 1, 0, 1},  // another case finds the file on disk
      {d + u"\\missing.txt", 0, 0, 0},
      {d + u"\\nofolder\\missing.txt", 0, 0, 0},
      {u"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ansi(c.path));
    EXPECT_EQ(FILEEXISTS_W(c.path.c_str()), c.file);
    EXPECT_EQ(FILEEXISTS_A(Ansi(c.path).c_str()), c.file);
    EXPECT_EQ(DIRECTORYEXISTS_W(c.path.c_str()), c.folder);
    EXPECT_EQ(DIRECTORYEXISTS_A(Ansi(c.path).c_str()), c.folder);
    EXPECT_EQ(GfxCheckPath(c.path.c_str()), c.check);
    EXPECT_EQ(GfxIsExistFile(c.path.c_str()), c.file);
  }
  EXPECT_EQ(FILEEXISTS_W(nullptr), 0);
  EXPECT_EQ(DIRECTORYEXISTS_A(nullptr), 0);
  // A path through a file is "path not found" (0), not a failure to tell (-1).
  EXPECT_EQ(GfxCheckPath((d + u"\\report.txt\\x").c_str()), 0);
}

TEST(FileChecks, IsExistFolderWalksAndCreates) {
  const std::u16string d = Win(MakeTempDir("walk"));
  const std::string n = platform::NativePath(d);
  EXPECT_EQ(GfxIsExistFolder((d + u"\\a\\b").c_str(), FALSE, FALSE), 0);
  EXPECT_FALSE(IsDir(n + "/a"));

  EXPECT_EQ(GfxIsExistFolder((d + u"\\a\\.\\b\\..\\c").c_str(), FALSE, TRUE), 1);
  EXPECT_TRUE(IsDir(n + "/a"));
  EXPECT_TRUE(IsDir(n + "/a/b"));  // made before the ".." piece
  EXPECT_TRUE(IsDir(n + "/a/c"));

  EXPECT_EQ(GfxIsExistFolder((d + u"\\f\\g\\file.txt").c_str(), TRUE, TRUE), 1);
  EXPECT_TRUE(IsDir(n + "/f/g"));
  EXPECT_FALSE(fs::exists(n + "/f/g/file.txt"));
  EXPECT_EQ(GfxIsExistFolder((d + u"\\f\\h\\file.txt").c_str(), TRUE, FALSE), 0);
  EXPECT_EQ(GfxIsExistFolder((d + u"\\f\\g\\any.txt").c_str(), TRUE, FALSE), 1);

  // A level that is a file cannot become a folder.
  WriteFile(n + "/plain", "x");
  EXPECT_EQ(GfxIsExistFolder((d + u"\\plain\\x").c_str(), FALSE, TRUE), 0);

  std::u16string deep = d;
  for (int i = 0; i < 101; ++i) deep += u"\\x";
  EXPECT_EQ(GfxIsExistFolder(deep.c_str(), FALSE, FALSE), 0);

  EXPECT_EQ(GfxIsExistFolderA(Ansi(d + u"\\폴더").c_str(), FALSE, TRUE), 1);
  EXPECT_TRUE(IsDir(n + "/폴더"));
  EXPECT_EQ(GfxCheckFolder((d + u"\\k").c_str(), FALSE, TRUE), 1);
  EXPECT_EQ(GfxCheckFolder2((d + u"\\k").c_str(), u"l\\m", FALSE, TRUE), 1);
  EXPECT_TRUE(IsDir(n + "/k/l/m"));
  EXPECT_EQ(GfxCheckFolder2((d + u"\\k\\").c_str(), u"l", FALSE, FALSE), 1);
}

TEST(FileChecks, CreateDirs) {
  const std::u16string d = Win(MakeTempDir("create"));
  const std::string n = platform::NativePath(d);
  EXPECT_EQ(GfxCreateDirs((d + u"\\x\\y\\z.txt").c_str(), TRUE, 0), 0);
  EXPECT_TRUE(IsDir(n + "/x/y"));
  EXPECT_FALSE(fs::exists(n + "/x/y/z.txt"));
  EXPECT_EQ(GfxCreateDirs((d + u"\\x\\y").c_str(), FALSE, 0), -1);  // already a folder
  EXPECT_EQ(GfxCreateDirs((d + u"\\p\\\\q\\r").c_str(), FALSE, 0), 0);  // a doubled '\' adds nothing
  EXPECT_TRUE(IsDir(n + "/p/q/r"));
  WriteFile(n + "/file", "x");
  EXPECT_EQ(GfxCreateDirs((d + u"\\file\\sub").c_str(), FALSE, 0), -1);
  EXPECT_EQ(GfxCreateDirs(u"", FALSE, 0), -1);
  EXPECT_EQ(GfxCreateDirs(nullptr, FALSE, 0), -1);

  const std::u16string base = d + u"\\names\\";
  fs::create_directories(n + "/names/two");
  EXPECT_EQ(GfxCreateDirsWithSubNames(base.c_str(), u" one ; two;;three\t", u';'), 2);  // "two" exists
  for (const char* s : {"one", "two", "three"}) EXPECT_TRUE(IsDir(n + "/names/" + s)) << s;

  TCHAR first[MAX_PATH];
  EXPECT_EQ(GfxCreateDirsWithSubNames2((d + u"\\base").c_str(), u"sub\\", u" ,alpha, beta", u',', first), 2);
  EXPECT_EQ(std::u16string(first), u"alpha");
  EXPECT_TRUE(IsDir(n + "/base/sub/alpha"));
  EXPECT_TRUE(IsDir(n + "/base/sub/beta"));
}

TEST(FileChecks, RepoDir) {
  const std::string n = MakeTempDir("repo");
  fs::create_directories(n + "/work/proj/.svn");
  fs::create_directories(n + "/work/proj/src");
  const std::u16string d = Win(n);
  TCHAR out[MAX_PATH];
  EXPECT_EQ(GfxGetRepoDir((d + u"\\work\\proj\\src\\main.c").c_str(), out, u".svn"), 1);
  EXPECT_EQ(std::u16string(out), d + u"\\work\\proj");
  std::u16string slashed = d + u"/work/proj/src/main.c";
  EXPECT_EQ(GfxGetRepoDir(slashed.c_str(), out, u".svn"), 1);
  EXPECT_EQ(std::u16string(out), d + u"\\work\\proj");
  EXPECT_EQ(GfxGetRepoDir((d + u"\\work\\proj\\src\\main.c").c_str(), out, u".git"), 0);
  EXPECT_EQ(std::u16string(out), u"");
  // The path itself is never tested: a working-copy root is not its own root.
  EXPECT_EQ(GfxGetRepoDir((d + u"\\work\\proj").c_str(), out, u".svn"), 0);
}

TEST(FileChecks, NextFileNameWithNumber) {
  const std::string n = MakeTempDir("numbers");
  const std::u16string d = Win(n) + u"\\";
  TCHAR out[MAX_PATH];
  EXPECT_EQ(GfxGetNextFileNameWithNumber(d.c_str(), u"report", u"txt", out), 0);
  EXPECT_EQ(std::u16string(out), d + u"report.txt");
  for (const char* f : {"report.txt", "report (1).txt", "report (2).txt"}) WriteFile(n + "/" + f, "x");
  EXPECT_EQ(GfxGetNextFileNameWithNumber(d.c_str(), u"report", u".txt", out), 1);
  EXPECT_EQ(std::u16string(out), d + u"report (3).txt");
  EXPECT_EQ(GfxGetNextFileNameWithNumber(d.c_str(), u"report", nullptr, out), 0);
  EXPECT_EQ(std::u16string(out), d + u"report");

  WriteFile(n + "/button.9.png", "x");
  EXPECT_EQ(GfxGetNextFileNameWithNumber2((d + u"button.9.png").c_str(), out), 1);
  EXPECT_EQ(std::u16string(out), d + u"button (1).png");
  EXPECT_EQ(GfxGetNextFileNameWithNumber2((d + u"report.txt").c_str(), out), 1);
  EXPECT_EQ(std::u16string(out), d + u"report (3).txt");
  EXPECT_EQ(GfxGetNextFileNameWithNumber2((d + u"absent.txt").c_str(), out), 0);
  EXPECT_EQ(std::u16string(out), d + u"absent.txt");
  EXPECT_EQ(GfxGetNextFileNameWithNumber3((d + u"report.txt").c_str(), u"bak", out), 1);
  EXPECT_EQ(std::u16string(out), d + u"report (1).bak");
}

TEST(FileChecks, ReadOnlyAttribute) {
  const std::string n = MakeTempDir("readonly");
  WriteFile(n + "/file.txt", "x");
  const std::u16string f = Win(n) + u"\\file.txt";
  auto writable = [&] { return (fs::status(n + "/file.txt").permissions() & fs::perms::owner_write) != fs::perms::none; };
  EXPECT_EQ(GfxIsReadOnlyFile(f.c_str(), FALSE), 0);
  EXPECT_EQ(GfxSetFileAttribute(f.c_str(), TRUE), 1);
  EXPECT_FALSE(writable());
  EXPECT_EQ(GfxIsReadOnlyFile(f.c_str(), FALSE), 1);
  EXPECT_EQ(GfxIsReadOnlyFile(f.c_str(), TRUE), 0);  // cleared
  EXPECT_TRUE(writable());
  EXPECT_EQ(GfxIsReadOnlyFile(f.c_str(), FALSE), 0);
  EXPECT_EQ(GfxSetFileAttribute((Win(n) + u"\\missing").c_str(), TRUE), 0);
  EXPECT_EQ(GfxIsReadOnlyFile((Win(n) + u"\\missing").c_str(), TRUE), 0);
}

}  // namespace
