// Paths, the tool search and the data database of the launcher's start-up.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "launcher_setup.h"
#include "platform/base/codepage.h"
#include "test_env.h"

namespace {

std::u16string SystemForm(const std::string& native) {
  std::u16string w = platform::Utf8ToWide(native);
  for (char16_t& c : w)
    if (c == u'/') c = u'\\';
  return w;
}

// PATH replaced for the test's duration.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) {
    if (const char* p = std::getenv("PATH")) saved_ = p;
    setenv("PATH", value.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(LauncherSetupTest, ExePathSplits) {
  const launcher_paths_s p = KvSplitExePath(u"\\opt\\tarvel\\bin\\Korvath");
  EXPECT_EQ(p.programFolder, u"\\opt\\tarvel\\bin\\");
  EXPECT_EQ(p.baseName, u"Korvath");
  EXPECT_EQ(p.parentFolder, u"\\opt\\tarvel\\");
  const launcher_paths_s q = KvSplitExePath(u"\\x\\Korvath.bin.exe");
  EXPECT_EQ(q.baseName, u"Korvath.bin");
  const launcher_paths_s bare = KvSplitExePath(u"Korvath");
  EXPECT_EQ(bare.programFolder, u"Korvath");
  EXPECT_TRUE(KvFindLauncherTools(bare).sevenZip.empty());  // no folder: no search
}

TEST(LauncherSetupTest, ToolsAreSoughtInTheProgramFolderItsParentAndGrandParentThenOnPath) {
  const std::string root = korvath::testing::MakeTempDir("tools");
  const std::string program = root + "/a/b/c";
  korvath::testing::WriteFile(root + "/a/b/7-Zip/7z.exe", "x");  // parent
  korvath::testing::WriteFile(root + "/a/rh", "x");              // grand-parent, without ".exe"
  korvath::testing::WriteFile(program + "/Korvath", "x");
  const std::string emptyPath = korvath::testing::MakeTempDir("emptypath");
  ScopedPath path(emptyPath);
  const launcher_paths_s paths = KvSplitExePath(SystemForm(program + "/Korvath"));
  const launcher_tools_s t = KvFindLauncherTools(paths);
  EXPECT_EQ(t.sevenZip, SystemForm(root + "/a/b/7-Zip/7z.exe"));
  EXPECT_EQ(t.rhPath, SystemForm(root + "/a/rh"));
  EXPECT_EQ(t.rhFolder, SystemForm(root + "/a/"));
  // No signtool anywhere: the grand-parent's candidate stays.
  EXPECT_EQ(t.signtoolFolder, SystemForm(root + "/a/signtool/"));
  EXPECT_EQ(t.signtoolPath, SystemForm(root + "/a/signtool/signtool.exe"));

  // On PATH when none of the three folders has it.
  const std::string bin = korvath::testing::MakeTempDir("bin");
  korvath::testing::WriteFile(bin + "/osslsigncode", "#!/bin/sh\n");
  ::chmod((bin + "/osslsigncode").c_str(), 0755);
  ScopedPath path2(bin);
  const launcher_tools_s t2 = KvFindLauncherTools(paths);
  EXPECT_EQ(t2.signtoolPath, SystemForm(bin + "/osslsigncode"));
  EXPECT_TRUE(KvFindLauncherTools(KvSplitExePath(SystemForm(root + "/Korvath"))).sevenZip.empty());
}

TEST(LauncherSetupTest, DataDatabaseGetsItsTablesAndKeepsExistingRows) {
  const std::string dir = korvath::testing::MakeTempDir("datadb");
  const std::u16string path = SystemForm(dir + "/Settings/data.db");
  ::mkdir((dir + "/Settings").c_str(), 0755);
  sqlite3* db = KvOpenDataDb(path);
  ASSERT_NE(db, nullptr);
  struct Row {
    const char* table;
    int columns;
    const char* firstColumn;
  };
  const Row rows[] = {{"WX_ADB_LOG", 24, "exec_time"},      {"WX_GIT_LOG", 11, "log_time"},
                      {"WX_GIT_REPOSITORY", 10, "com_idx"}, {"WX_COMPANY", 35, "idx"},
                      {"WX_DOCUMENTS", 25, "idx"},          {"WX_DOCUMENT_TOC", 27, "idx"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.table);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + row.table + ")").c_str(), -1, &st, nullptr),
              SQLITE_OK);
    int n = 0;
    std::string first;
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (n == 0) first = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      ++n;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(n, row.columns);
    EXPECT_EQ(first, row.firstColumn);
  }
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO WX_COMPANY (idx, title) VALUES (1, 'kept')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  db = KvOpenDataDb(path);  // the second start creates nothing and keeps the row
  ASSERT_NE(db, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT title FROM WX_COMPANY", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "kept");
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(KvOpenDataDb(SystemForm(dir + "/no/such/folder/data.db")), nullptr);
}

}  // namespace
