// The Subversion page's settings, folders, status clock, tree selection and menu rules.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "app_run_setting.h"
#include "platform/sys/profile.h"
#include "svn_server_dlg.h"
#include "svn_tables.h"
#include "test_helpers.h"

namespace {

TEST(SvnPage, SettingsRoundTripUnderTheTypeIndexKeys) {
  platform::AppProfile().WriteProfileString(u"Settings", u"SVN-WorkFolder-1", nullptr);
  {
    CSVNServerDlg page;
    page.LoadSettings();
    page.InitFolders();
    EXPECT_EQ(page.RootFolder(), u"C:\\Repo_Db\\");
    EXPECT_EQ(page.m_nPort, 3690);
    EXPECT_EQ(page.m_nMaxDepth, 1);
    page.SetRootFolder(u"D:\\Svn\\Root");
    page.m_nPort = 3700;
    page.m_nMaxDepth = 3;
    page.m_bSharedAccessFiles = TRUE;
    page.m_bStartServerOnCreated = TRUE;
    page.SetLocalRepoFolder(u"D:\\work");
    page.SaveSettings();
  }
  platform::ApplicationProfile& p = platform::AppProfile();
  EXPECT_EQ(p.GetProfileString(u"Settings", u"SVN-WorkFolder-1"), u"D:\\Svn\\Root\\");
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_nSvnPort-1", 0), 3700u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_nMaxSvnDirDepth-1", 0), 3u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_bSvnCommonConfFile-1", 0), 1u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-StartServerOnCreated-1", 0), 1u);
  EXPECT_EQ(p.GetProfileString(u"Settings", u"SVN-LocalRepoDir-1"), u"D:\\work");
  CSVNServerDlg again;
  again.LoadSettings();
  EXPECT_EQ(again.RootFolder(), u"D:\\Svn\\Root\\");
  EXPECT_EQ(again.m_nPort, 3700);
  EXPECT_EQ(again.m_nMaxDepth, 3);
  EXPECT_EQ(again.m_bSharedAccessFiles, TRUE);
  // A stored port beyond 16 bits is capped, not cut.
  p.WriteProfileInt(u"Settings", u"SVN-m_nSvnPort-1", 70000);
  again.LoadSettings();
  EXPECT_EQ(again.m_nPort, 65535);
  p.WriteProfileString(u"Settings", u"SVN-WorkFolder-1", nullptr);
  p.WriteProfileInt(u"Settings", u"SVN-m_nSvnPort-1", 3690);
}

TEST(SvnPage, FoldersFromTheRunSettings) {
  auto run = std::make_unique<app_run_setting_s>();
  std::memset(run.get(), 0, sizeof(app_run_setting_s));
  std::u16string exe = u"C:\\Tools\\Svn\\bin\\svn.exe";
  std::copy(exe.begin(), exe.end(), run->svn_exe_path);
  std::u16string work = u"D:\\src";
  std::copy(work.begin(), work.end(), run->work_src_path);
  CSVNServerDlg page;
  page.SetTypeIndex(2);
  page.SetRunSettings(run.get());
  page.SetRootFolder(u"");
  page.InitFolders();
  EXPECT_EQ(page.RootFolder(), u"C:\\Repo_Db2\\");
  EXPECT_EQ(page.ToolsFolder(), u"C:\\Tools\\Svn\\bin\\");
  EXPECT_EQ(page.SvnadminPath(), u"C:\\Tools\\Svn\\bin\\svnadmin.exe");
  EXPECT_EQ(page.LocalRepoFolder(), u"D:\\src");
  EXPECT_EQ(page.SettingsKey(u"SVN-WorkFolder"), u"SVN-WorkFolder-2");
}

TEST(SvnPage, StatusClockWithTheFixedSchedule) {
  CSVNServerDlg page;
  SYSTEMTIME now = korvath::testing::SysTime(2026, 3, 4, 9, 5, 7);
  EXPECT_EQ(page.StatusClockText(now), u"09:05:07 [Sch:00:00:00/완:0000-00-00)]");
}

TEST(SvnPage, SelectingRowsAboveAndAtTheRepositoryLevel) {
  char tmpl[] = "/tmp/kv_svnpage_XXXXXX";
  std::string base = mkdtemp(tmpl);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((base + "/svn.db").c_str(), &db), SQLITE_OK);
  ASSERT_TRUE(svn_test::CreateSvnTables(db));
  CSVNServerDlg page;
  page.SetDatabase(db);
  page.SetRootFolder(korvath::testing::Win(base));
  page.m_nMaxDepth = 3;
  page.SetRepositoryDepth(2);
  ASSERT_EQ(page.StoreAccessRule(1, 1, 0, 0, "team/proj", 0, "/", 0, -1, 1), 1);

  EXPECT_EQ(page.SelectTreeRow({u"team"}), u"Auth Users * Please select repository *");
  EXPECT_TRUE(page.AccessRows().empty());
  EXPECT_NE(page.LogText().find(u"team:1 == 2 (3)"), std::u16string::npos);

  EXPECT_EQ(page.SelectTreeRow({u"team", u"proj"}), u"Auth Users : team/proj");
  EXPECT_EQ(page.SelectedRepoPath(), u"team/proj");
  EXPECT_EQ(page.SelectedDepth(), 2);
  ASSERT_EQ(page.AccessRows().size(), 5u);
  EXPECT_EQ(page.AccessRows()[0].id, "@all");
  sqlite3_close(db);
  std::filesystem::remove_all(base);
}

TEST(SvnPage, MenuRulesByDepth) {
  struct Case {
    int maxDepth;
    std::vector<std::u16string> row;
    BOOL backup, backupAll, addChild;
  } cases[] = {
      {1, {u"proj"}, TRUE, FALSE, FALSE},
      {3, {u"a"}, FALSE, TRUE, TRUE},
      {3, {u"a", u"b"}, FALSE, TRUE, TRUE},
      {3, {u"a", u"b", u"c"}, TRUE, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    CSVNServerDlg page;
    page.m_nMaxDepth = c.maxDepth;
    page.SelectTreeRow(c.row);
    EXPECT_EQ(page.MenuCommandEnabled(321, FALSE), c.backup);
    EXPECT_EQ(page.MenuCommandEnabled(579, FALSE), c.backup);
    EXPECT_EQ(page.MenuCommandEnabled(595, FALSE), c.backup);
    EXPECT_EQ(page.MenuCommandEnabled(322, FALSE), c.backupAll);
    EXPECT_EQ(page.MenuCommandEnabled(543, FALSE), c.addChild);
    EXPECT_EQ(page.MenuCommandEnabled(576, TRUE), TRUE);
    EXPECT_EQ(page.MenuCommandEnabled(576, FALSE), FALSE);
  }
  CSVNServerDlg page;
  page.SelectTreeRow({u"proj"});
  EXPECT_EQ(page.AddChildRefusal(), u"자식 노드를 추가할 수 없습니다. (Cannot add child more than 1-depth node)");
  page.m_nMaxDepth = 3;
  EXPECT_EQ(page.AddChildRefusal(), u"");
}

TEST(SvnPage, LogEntriesAreStampedAndCut) {
  CSVNServerDlg page;
  EXPECT_EQ(page.AppendLog(u""), 0);
  EXPECT_EQ(page.AppendLog(u"plain"), 1);
  EXPECT_EQ(page.AppendLog(std::u16string(400, u'x'), nullptr, TRUE), 1);
  EXPECT_EQ(page.LogText().size(), 5u + 301u);
  EXPECT_EQ(page.LogText().substr(0, 5), u"plain");
  EXPECT_EQ(page.LogText()[5 + 4], u'-');  // "yyyy-mm-dd hh:mm:ss "
}

TEST(SvnPage, LogAppendsFromThreadsDoNotInterleave) {
  CSVNServerDlg page;
  auto writer = [&page](char16_t c) {
    for (int i = 0; i < 2000; ++i) page.AppendLog(std::u16string(50, c) + u"\n");
  };
  std::thread a(writer, u'a'), b(writer, u'b');
  writer(u'c');
  a.join();
  b.join();
  const std::u16string log = page.LogText();
  ASSERT_EQ(log.size(), 3u * 2000u * 51u);
  for (size_t at = 0; at < log.size(); at += 51) {
    ASSERT_EQ(log.find_first_not_of(log[at], at), at + 50) << at;
    ASSERT_EQ(log[at + 50], u'\n');
  }
}

}  // namespace
