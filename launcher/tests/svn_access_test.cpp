// The Subversion page's access files and tables: real files in a temporary
// root, a real SQLite database with the page's tables, and a real svnserve
// that must honour the files the page writes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "svn_server_dlg.h"
#include "svn_tables.h"
#include "message_boxes.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using korvath::testing::W;
using korvath::testing::Win;
using svn_test::Count;
using svn_test::Accepts;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

int Mode(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

int RunProgramForSetup(const std::vector<std::string>& argv);

class SvnAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kv_svnaccess_XXXXXX";
    base_ = mkdtemp(tmpl);
    root_ = base_ + "/repos";
    fs::create_directories(root_ + "/_conf");
    ASSERT_EQ(sqlite3_open((base_ + "/svn.db").c_str(), &db_), SQLITE_OK);
    ASSERT_TRUE(svn_test::CreateSvnTables(db_));
    page_.SetCompanyIndexPtr(&company_);
    page_.SetTypeIndex(1);
    page_.SetDatabase(db_);
    page_.SetRootFolder(Win(root_));
  }
  void TearDown() override {
    sqlite3_close(db_);
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  void AddUsers() {
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {1, "kim", "Kim", "kim-Pw1", 1, 1, 0, 10}));
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {2, "lee", "Lee", "lee-Pw2", 0, 1, 0, 10}));
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {3, "old", "Old", "old-Pw3", 0, 1, 1, 10}));   // retired
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {4, "nopw", "No Pw", "", 0, 1, 0, 0}));        // no password
    ASSERT_TRUE(svn_test::AddUser(db_, 2, {5, "other", "Other", "x-Pw", 1, 1, 0, 0}));    // other company
    ASSERT_TRUE(svn_test::Exec(db_, "INSERT INTO WX_DEPT_INFO VALUES (10, 1, 0, 'dev', 'Development', 1, 1);"
                                    "INSERT INTO WX_DEPT_INFO VALUES (11, 1, 0, '', 'Empty', 2, 1);"));
  }

  int company_ = 0;  // below 1: taken as 1
  std::string base_, root_;
  sqlite3* db_ = nullptr;
  CSVNServerDlg page_;
};

TEST(SvnPageState, DefaultsAndKeys) {
  CSVNServerDlg page;
  EXPECT_EQ(page.RootFolder(), u"C:\\Repo_Db\\");
  EXPECT_EQ(CSVNServerDlg::DefaultRootFolder(3), u"C:\\Repo_Db3\\");
  EXPECT_EQ(page.m_nPort, 3690);
  EXPECT_EQ(page.m_nAdminPort, 5001);
  EXPECT_EQ(page.m_nMaxDepth, 1);
  EXPECT_EQ(page.SettingsKey(u"SVN-m_nSvnPort"), u"SVN-m_nSvnPort-1");
  page.SetRootFolder(u"D:\\Svn");
  EXPECT_EQ(page.RootFolder(), u"D:\\Svn\\");
}

TEST(SvnPageState, PortIsReadAsNumberThenCapped) {
  struct Case {
    const char16_t* text;
    WORD port;
  } cases[] = {{u"3690", 3690}, {u" 8080 ", 8080}, {u"65535", 65535}, {u"65536", 65535},
               {u"70000", 65535}, {u"4294971986", 65535}, {u"abc", 0}, {u"", 0}, {u"12x", 12}};
  for (const Case& c : cases) EXPECT_EQ(CSVNServerDlg::ParsePort(c.text), c.port) << korvath::testing::U(c.text);
}

TEST(SvnPageState, RepositoryNamesArePlainPathParts) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {{"proj", true}, {"team/proj", true}, {"a/b/c", true}, {"", false}, {"..", false},
               {"../etc", false}, {"a/../b", false}, {"a//b", false}, {"/abs", false}, {"x\"y", false},
               {"x'y", false}, {"x\ny", false}, {"x\\y", false}, {"a:b", false}, {"a]b", false}};
  for (const Case& c : cases) EXPECT_EQ(CSVNServerDlg::IsPlainRepoPath(c.path), c.ok) << c.path;
}

TEST_F(SvnAccessTest, SvnserveConfByDepthAndAnonymousAccess) {
  struct Case {
    int depth;
    BOOL read, write;
    const char* anon;
    const char* db;
  } cases[] = {{1, FALSE, FALSE, "none", "../../_conf/passwd"},
               {2, TRUE, FALSE, "read", "../../../_conf/passwd"},
               {3, TRUE, TRUE, "write", "../../../../_conf/passwd"},
               {0, FALSE, TRUE, "write", "passwd"}};
  const std::string path = root_ + "/proj/conf/svnserve.conf";
  fs::create_directories(root_ + "/proj/conf");
  WriteAll(path, "old");
  for (const Case& c : cases) {
    ASSERT_EQ(CSVNServerDlg::WriteSvnserveConf(W("C:" + path), c.depth, c.read, c.write), 1);
    std::string text = ReadAll(path);
    EXPECT_EQ(text.rfind("#svnserver.conf Saved. ", 0), 0u);
    EXPECT_NE(text.find(std::string("\r\n\r\n[general]\r\nanon-access = ") + c.anon + "\r\nauth-access = write\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("password-db = ") + c.db + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[sasl]\r\n# use-sasl = true\r\n# min-encryption = 0\r\n# max-encryption = 256\r\n"),
              std::string::npos);
  }
  EXPECT_TRUE(fs::exists(path + ".bak"));
  EXPECT_EQ(CSVNServerDlg::WriteSvnserveConf(u"", 1, 0, 0), 0);
  EXPECT_EQ(CSVNServerDlg::WriteSvnserveConf(W("C:" + root_ + "/missing/conf/svnserve.conf"), 1, 0, 0), 0);
}

TEST_F(SvnAccessTest, CountsUsersOfThePasswordFile) {
  struct Case {
    std::string bytes;
    int count;
  } cases[] = {
      {"[users]\n# a comment\nkim = pw1\r\nlee=pw2 # trailing\n[other]\nx=y\n", 2},
      {"\xEF\xBB\xBF[users]\n  kim=pw\n\n\n[users\nlee=pw\n", 1},  // a '[' line without ']' ends the section
      {"kim=pw\n[Users]\nlee=pw\nbroken line\n", 1},
      {"", 0},
  };
  for (const Case& c : cases) {
    WriteAll(base_ + "/passwd", c.bytes);
    EXPECT_EQ(CSVNServerDlg::CountPasswdUsers(W("C:" + base_ + "/passwd")), c.count) << c.bytes;
  }
  EXPECT_EQ(CSVNServerDlg::CountPasswdUsers(W("C:" + base_ + "/none")), 0);
}

TEST_F(SvnAccessTest, ImportTakesOnlyTheKnownGroupsOfRepositorySections) {
  WriteAll(base_ + "/authz",
           "[aliases]\nx = y\n[groups]\ndev = kim\n"
           "[proj:/trunk]\n@all = r\nkim = rw\n@dev = rw\n"
           "[proj:/]\n@admins = rw\n"
           "[../evil:/]\n@all = rw\n"
           "[team/web:/tags]\n@all = \n");
  EXPECT_EQ(page_.ImportAuthzFile(W("C:" + base_ + "/authz"), TRUE), 3);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS"), 2);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS WHERE repo_path = '../evil'"), 0);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_AUTH_VIEW WHERE repo_path='proj' AND dir_path='/trunk'"
                       " AND group_idx = -1"),
            1);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_AUTH_VIEW WHERE repo_path='proj' AND dir_path='/trunk'"), 1);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_AUTH_VIEW WHERE dir_path='/' AND group_idx = -2"), 3);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_AUTH_VIEW WHERE repo_path='team/web'"), 0);
  EXPECT_TRUE(fs::is_directory(root_ + "/proj"));
  EXPECT_TRUE(fs::is_directory(root_ + "/team/web"));
  EXPECT_FALSE(fs::exists(base_ + "/evil"));
  // Importing again stores the same rules without new rows.
  EXPECT_EQ(page_.ImportAuthzFile(W("C:" + base_ + "/authz"), FALSE), 3);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH"), 3);
}

TEST_F(SvnAccessTest, RulesOfOnePrincipalLeaveTheOthersAlone) {
  int repo = page_.FindOrAddRepository(0, 0, "proj", 0, nullptr, 1, TRUE, nullptr);
  ASSERT_EQ(repo, 1);
  EXPECT_EQ(page_.FindOrAddRepository(1, 1, "", repo, nullptr, 1, FALSE, nullptr), repo);
  EXPECT_EQ(page_.FindOrAddRepository(1, 1, "nothere", 0, nullptr, 1, FALSE, nullptr), 0);
  int dir = page_.FindOrAddFolder(1, 1, repo, "/trunk", 0);
  ASSERT_EQ(dir, 1);
  EXPECT_EQ(page_.FindOrAddFolder(1, 1, repo, "/trunk", 0), dir);
  EXPECT_EQ(page_.FindOrAddFolder(1, 1, repo, "/tags", 0), 2);
  EXPECT_EQ(page_.StoreRuleRow(1, 1, repo, dir, 2, 0, 1), 1);  // user B reads
  EXPECT_EQ(page_.StoreRuleRow(1, 1, repo, dir, 1, 0, 3), 1);  // user A
  EXPECT_EQ(page_.StoreRuleRow(1, 1, repo, dir, 1, 0, 2), 1);  // user A again: updated
  EXPECT_EQ(page_.StoreRuleRow(1, 1, repo, dir, 0, -1, 1), 1);
  EXPECT_EQ(page_.StoreRuleRow(1, 1, repo, dir, 0, 0, 1), 0);
  EXPECT_EQ(page_.StoreRuleRow(1, 1, 0, dir, 1, 0, 1), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH"), 3);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_REPOS_AUTH WHERE user_idx = 2"), 1);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_REPOS_AUTH WHERE user_idx = 1"), 2);
  EXPECT_EQ(page_.SaveRepositoryRow(1, 1, 0, 0, "proj", "main project", 1, 3), repo);
  EXPECT_EQ(Count(db_, "SELECT status FROM WX_SVN_REPOS WHERE repo_idx = 1"), 3);
  EXPECT_EQ(page_.SaveRepositoryRow(1, 1, 0, 0, "team/web", "", 2, 0), 2);
  EXPECT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "new", 0, "/", 0, -2, 3), 1);
  EXPECT_EQ(Count(db_, "SELECT repo_idx FROM WX_SVN_AUTH_VIEW WHERE repo_path = 'new' AND group_idx = -2"), 3);
  EXPECT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "new", 0, "/", 0, 0, 3), 0);
}

TEST_F(SvnAccessTest, NoDatabaseDoesNothing) {
  CSVNServerDlg page;
  page.SetRootFolder(Win(root_));
  EXPECT_EQ(page.LoadUserGroups(TRUE), 0);
  EXPECT_EQ(page.FindOrAddRepository(1, 1, "proj", 0, nullptr, 1, TRUE, nullptr), 0);
  EXPECT_EQ(page.WriteAccessFiles(1, 1, nullptr, TRUE), 0);
  EXPECT_EQ(page.WriteAuthzFromSectionTree(), 0);
  EXPECT_FALSE(fs::exists(root_ + "/_conf/authz"));
  EXPECT_EQ(page.LoadAccessRows(Win(root_), u"proj", nullptr), 0);
  EXPECT_EQ(page.AccessRows().size(), 4u);  // the template rows only
}

TEST_F(SvnAccessTest, AccessFilesThatCannotBeWrittenAreAFailure) {
  AddUsers();
  page_.LoadUserGroups(TRUE);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  fs::remove_all(root_ + "/_conf");
  EXPECT_EQ(page_.WriteAccessFiles(1, 1, nullptr, TRUE), 0);
  EXPECT_EQ(page_.WriteAccessFiles(1, 1, nullptr, FALSE), 0);
  EXPECT_FALSE(fs::exists(root_ + "/_conf"));
}

// A write that fails halfway (here: the process may not grow a file past a
// few bytes) leaves the old access file in its place.
TEST_F(SvnAccessTest, AFailedSaveKeepsTheOldAccessFile) {
  AddUsers();
  page_.LoadUserGroups(TRUE);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  const std::string authz = root_ + "/_conf/authz";
  WriteAll(authz, "[proj:/]\n@all = r\n");
  WriteAll(root_ + "/_conf/passwd", "[users]\nkim = x\n");
  const std::string conf = root_ + "/proj/conf/svnserve.conf";
  WriteAll(conf, "[general]\nanon-access = none\n");
  int written[3] = {-1, -1, -1};
  {
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    written[0] = page_.WriteAccessFiles(1, 1, nullptr, TRUE);
    written[1] = page_.WriteAuthzFromSectionTree();
    written[2] = CSVNServerDlg::WriteSvnserveConf(Win(conf), 1, FALSE, FALSE);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
  }
  EXPECT_EQ(written[0], 0);
  EXPECT_EQ(written[1], 0);
  EXPECT_EQ(ReadAll(authz), "[proj:/]\n@all = r\n");
  EXPECT_EQ(ReadAll(root_ + "/_conf/passwd"), "[users]\nkim = x\n");
  EXPECT_EQ(written[2], 0);
  EXPECT_EQ(ReadAll(conf), "[general]\nanon-access = none\n");
}

TEST_F(SvnAccessTest, GroupsAndAccessRows) {
  AddUsers();
  EXPECT_EQ(page_.LoadUserGroups(TRUE), 3);
  const auto& g = page_.Groups();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].name, "admins");
  EXPECT_EQ(g[0].groupIdx, -2);
  EXPECT_EQ(g[0].members, "kim");
  EXPECT_EQ(g[1].name, "all");
  EXPECT_EQ(g[1].members, "kim, lee, nopw");
  EXPECT_EQ(g[2].name, "team_dev");
  EXPECT_EQ(g[2].members, "kim, lee");
  EXPECT_EQ(g[2].comment, "Development");
  EXPECT_EQ(page_.AdminUserId(), "kim");
  EXPECT_EQ(page_.AdminPassword(), "kim-Pw1");

  std::u16string error;
  EXPECT_EQ(page_.LoadAccessRows(Win(root_), u"", &error), 0);
  EXPECT_NE(error.find(u"저장소 이름 혹은 저장소 위치를 지정하지 않았습니다."), std::u16string::npos);
  EXPECT_NE(page_.LogText().find(u" ... Repo Check Error\r\n"), std::u16string::npos);

  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 1, 0, 3), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, 10, 1), 1);  // a department: not shown
  EXPECT_EQ(page_.LoadAccessRows(Win(root_), u"proj", nullptr), 2);
  const auto& rows = page_.AccessRows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].id, "kim");
  EXPECT_EQ(rows[0].Access(), 3);
  EXPECT_EQ(rows[0].flags, "O");
  EXPECT_EQ(rows[1].id, "@all");
  EXPECT_EQ(rows[1].userName, "All Members");
  EXPECT_EQ(rows[1].Access(), 1);
  EXPECT_EQ(rows[5].folder, "/tags");
  EXPECT_TRUE(rows[5].id.empty());
}

TEST_F(SvnAccessTest, AccessFilesFromTheTables) {
  AddUsers();
  page_.LoadUserGroups(TRUE);
  WriteAll(root_ + "/_conf/authz", "old authz");
  WriteAll(root_ + "/_conf/passwd", "old passwd");
  chmod((root_ + "/_conf/passwd").c_str(), 0644);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 1, 0, 3), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/trunk", 2, 0, 2), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, 10, 3), 1);  // gives no line
  EXPECT_EQ(page_.WriteAccessFiles(0, 0, nullptr, TRUE), 3 + 2);

  const std::string authz = ReadAll(root_ + "/_conf/authz");
  EXPECT_EQ(authz.rfind("#Auth Saved. ", 0), 0u);
  EXPECT_NE(authz.find("\r\n[aliases]\r\n# "), std::string::npos);
  EXPECT_NE(authz.find("[groups]\r\nadmins=kim\r\nall=kim, lee, nopw\r\nteam_dev=kim, lee\r\n\r\n"
                       "#(3/3) groups are  defined....!!!\r\n\r\n"),
            std::string::npos)
      << authz;
  EXPECT_NE(authz.find("\r\n[proj:/]\r\n@all=r\r\nkim=rw\r\n\r\n[proj:/trunk]\r\nlee=w\r\n"), std::string::npos)
      << authz;
  const std::string passwd = ReadAll(root_ + "/_conf/passwd");
  EXPECT_NE(passwd.find("\r\n[users]\r\nkim=kim-Pw1\r\nlee=lee-Pw2\r\n"), std::string::npos) << passwd;
  EXPECT_EQ(passwd.find("old"), std::string::npos);
  EXPECT_EQ(passwd.find("nopw"), std::string::npos);
  EXPECT_EQ(Mode(root_ + "/_conf/authz"), 0600);
  EXPECT_EQ(Mode(root_ + "/_conf/passwd"), 0600);
  int backups = 0;
  for (const auto& e : fs::directory_iterator(root_ + "/_conf")) {
    std::string name = e.path().filename().string();
    if (name.rfind("passwd.", 0) == 0 || name.rfind("authz.", 0) == 0) {
      ++backups;
      EXPECT_EQ(Mode(e.path().string()), 0600) << name;
    }
  }
  EXPECT_EQ(backups, 2);

  // A folder whose rows the view does not give next to each other gets its header again.
  ASSERT_TRUE(svn_test::Exec(db_, "DROP VIEW WX_SVN_AUTH_VIEW;"));
  ASSERT_TRUE(svn_test::Exec(db_, R"(CREATE VIEW WX_SVN_AUTH_VIEW AS
    SELECT a.com_idx, a.type_idx, a.repo_idx, r.parent_idx, a.dir_idx, a.user_idx, a.group_idx, a.auth_flag,
           r.repo_path, d.dir_path, COALESCE(u.user_id, '') AS user_id, COALESCE(u.user_name, '') AS user_name
    FROM WX_SVN_REPOS_AUTH a JOIN WX_SVN_REPOS r USING (com_idx, type_idx, repo_idx)
    JOIN WX_SVN_REPOS_DIR d USING (com_idx, type_idx, repo_idx, dir_idx)
    LEFT JOIN WX_USER_INFO u ON a.user_idx > 0 AND u.idx = a.user_idx ORDER BY a.auth_flag, a.rowid_)"));
  EXPECT_EQ(page_.WriteAccessFiles(1, 1, nullptr, FALSE), 3);
  const std::string again = ReadAll(root_ + "/_conf/authz");
  EXPECT_NE(again.find("[proj:/]\r\n@all=r\r\n\r\n[proj:/trunk]\r\nlee=w\r\n\r\n[proj:/]\r\nkim=rw\r\n"),
            std::string::npos)
      << again;
}

TEST_F(SvnAccessTest, SectionTreeWriterUsesTheStoredRules) {
  AddUsers();
  WriteAll(root_ + "/_conf/authz", "[proj:/]\n@all = r\n");
  // No stored rule: the file stays as it is.
  EXPECT_EQ(page_.WriteAuthzFromSectionTree(), 0);
  EXPECT_EQ(ReadAll(root_ + "/_conf/authz"), "[proj:/]\n@all = r\n");
  EXPECT_FALSE(fs::exists(root_ + "/_conf/authz.bak"));

  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "web", 0, "/", 0, -2, 3), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/trunk", 2, 0, 1), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 0), 1);
  EXPECT_EQ(page_.WriteAuthzFromSectionTree(), 3);
  const std::string text = ReadAll(root_ + "/_conf/authz");
  EXPECT_NE(text.find("[groups]\r\nadmins=kim\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n[proj:/]\r\n@all=\r\n\r\n[proj:/trunk]\r\nlee=r\r\n\r\n[web:/]\r\n@admins=rw\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(ReadAll(root_ + "/_conf/authz.bak"), "[proj:/]\n@all = r\n");
  EXPECT_EQ(Mode(root_ + "/_conf/authz"), 0600);
  EXPECT_EQ(Mode(root_ + "/_conf/authz.bak"), 0600);
  EXPECT_NE(page_.LogText().find(u"authz >> "), std::u16string::npos);
  ASSERT_EQ(page_.SectionTree().size(), 3u);
  EXPECT_EQ(page_.SectionTree().begin()->first, u"proj:/");
}

TEST_F(SvnAccessTest, CommonPermissionsRewriteEveryRepository) {
  fs::create_directories(root_ + "/team");
  for (const char* repo : {"/a", "/b", "/team/c", "/_conf/x", "/.hidden"})
    ASSERT_EQ(RunProgramForSetup({"svnadmin", "create", root_ + repo}), 0) << repo;
  page_.m_bSharedAccessFiles = FALSE;
  EXPECT_EQ(page_.RewriteRepositoryConfigs(), 0);
  page_.m_bSharedAccessFiles = TRUE;
  // No stored rule: the configurations are written, the common authz is not.
  EXPECT_EQ(page_.RewriteRepositoryConfigs(), 0);
  EXPECT_NE(page_.LogText().find(u" **Error**\r\n"), std::u16string::npos);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "a", 0, "/", 0, -1, 1), 1);
  EXPECT_EQ(page_.RewriteRepositoryConfigs(), 2);  // depth 1: team/c is below it
  EXPECT_NE(ReadAll(root_ + "/a/conf/svnserve.conf").find("password-db = ../../_conf/passwd"), std::string::npos);
  EXPECT_EQ(ReadAll(root_ + "/team/c/conf/svnserve.conf").find("_conf"), std::string::npos);
  page_.m_nMaxDepth = 3;
  EXPECT_EQ(page_.RewriteRepositoryConfigs(), 3);
  EXPECT_NE(ReadAll(root_ + "/team/c/conf/svnserve.conf").find("password-db = ../../../_conf/passwd"),
            std::string::npos);
  EXPECT_EQ(ReadAll(root_ + "/_conf/x/conf/svnserve.conf").find("_conf"), std::string::npos);
  EXPECT_EQ(ReadAll(root_ + "/.hidden/conf/svnserve.conf").find("_conf"), std::string::npos);
  EXPECT_TRUE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/a")));
  EXPECT_FALSE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/team")));
}

TEST_F(SvnAccessTest, EditingTheAccessList) {
  AddUsers();
  page_.SetRepositoryDepth(1);
  page_.SelectTreeRow({u"proj"});
  ASSERT_EQ(page_.AccessRows().size(), 4u);
  page_.OnAccessRowValueChanged(1, " /trunk/src/ ");
  ASSERT_EQ(page_.AccessRows().size(), 5u);
  EXPECT_EQ(page_.AccessRows()[1].folder, "/trunk/src");
  EXPECT_TRUE(page_.AccessRows()[2].isNew);
  EXPECT_EQ(page_.AccessRows()[2].folder, "/trunk/src");
  EXPECT_EQ(page_.AccessRows()[2].Access(), 3);
  // A template row has no principal: nothing is stored.
  EXPECT_EQ(page_.OnAccessRowChecked(0), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH"), 0);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 2, 0, 1), 1);
  page_.SelectTreeRow({u"proj"});
  ASSERT_EQ(page_.AccessRows()[1].id, "lee");
  auto& rows = const_cast<std::vector<SvnAuthRow>&>(page_.AccessRows());
  rows[0].write = true;  // @all gets write
  rows[1].write = true;
  EXPECT_EQ(page_.OnAccessRowChecked(0), 1);
  EXPECT_EQ(page_.OnAccessRowChecked(1), 1);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_REPOS_AUTH WHERE group_idx = -1"), 3);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_REPOS_AUTH WHERE user_idx = 2"), 3);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH"), 2);
}

TEST_F(SvnAccessTest, SaveAccountsWritesTheHeaderOnly) {
  AddUsers();
  std::u16string message, caption;
  fs::remove_all(root_ + "/_conf");
  EXPECT_EQ(page_.SaveAccounts(&message, &caption), 0);
  EXPECT_EQ(message, u"저장된 계정이 없습니다");
  EXPECT_TRUE(fs::is_directory(root_ + "/_conf"));
  const std::string text = ReadAll(root_ + "/_conf/passwd.new");
  EXPECT_EQ(text.rfind("#Users Saved. ", 0), 0u);
  EXPECT_NE(text.find("\r\n[users]\r\n"), std::string::npos);
  EXPECT_EQ(text.find("kim"), std::string::npos);
  EXPECT_EQ(Mode(root_ + "/_conf/passwd.new"), 0600);
  EXPECT_NE(page_.LogText().find(u" -- Group Folder \r\n"), std::u16string::npos);
}

TEST_F(SvnAccessTest, AccessFileCommandsReport) {
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO};
  EXPECT_EQ(page_.OnSaveAccessFiles(), 0);  // answered No: nothing written
  EXPECT_EQ(boxes.LastCaption(), u"SAVE?");
  EXPECT_FALSE(fs::exists(root_ + "/_conf/authz"));
  EXPECT_EQ(page_.OnSaveAccessFiles(), 0);  // no rule, no user
  EXPECT_EQ(boxes.Last(), u"Failed");
  AddUsers();
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  EXPECT_EQ(page_.OnSaveAccessFiles(), 3);
  EXPECT_EQ(boxes.Last().rfind(u"Saved 3.\n\nIf user account", 0), 0u);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");

  WriteAll(base_ + "/pw", "[users]\na=1\nb=2\n");
  EXPECT_EQ(page_.OnLoadPasswordFile(W("C:" + base_ + "/pw")), 2);
  EXPECT_EQ(boxes.Last(), u"2 Users(with password) is loaded.");
  EXPECT_EQ(page_.OnLoadPasswordFile(W("C:" + base_ + "/none")), 0);
  EXPECT_EQ(boxes.Last(), u"User(with password) is none.");
  WriteAll(base_ + "/az", "[web:/]\n@admins = rw\n");
  EXPECT_EQ(page_.OnLoadAuthzFile(W("C:" + base_ + "/az")), 1);
  EXPECT_EQ(boxes.Last(), u"1 Authentication is loaded.");
  EXPECT_TRUE(fs::is_directory(root_ + "/web"));
  EXPECT_EQ(page_.OnLoadAuthzFile(W("C:" + base_ + "/none")), 0);
  EXPECT_EQ(boxes.Last(), u"Authentication is none.");
}

TEST_F(SvnAccessTest, CommonPermissionsCommand) {
  korvath::testing::MessageBoxes boxes;
  page_.SetRepositoryDepth(1);
  page_.SelectTreeRow({u"a"});
  EXPECT_EQ(page_.OnApplyCommonPermissions(1), 0);  // only template rows: no rule
  EXPECT_EQ(boxes.Last(), u"저장소 1개, 접근 권한 0개 입니다.\n모두 입력해주셔야 합니다.");
  ASSERT_EQ(RunProgramForSetup({"svnadmin", "create", root_ + "/a"}), 0);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "a", 0, "/", 0, -1, 1), 1);
  page_.SelectTreeRow({u"a"});
  page_.m_bSharedAccessFiles = TRUE;
  boxes.answers = {IDNO};
  EXPECT_EQ(page_.OnApplyCommonPermissions(1), 0);
  EXPECT_NE(boxes.Last().find(u"익명의 사용자 읽기 : *읽기 금지됨*"), std::u16string::npos);
  EXPECT_EQ(page_.OnApplyCommonPermissions(1), 1);
  EXPECT_EQ(boxes.Last().rfind(u"SVN저장소 1개(전체 1개)에 1개의 공통권한으로 설정되었습니다.", 0), 0u);
  EXPECT_NE(ReadAll(root_ + "/_conf/authz").find("[a:/]"), std::string::npos);
}

TEST_F(SvnAccessTest, SectionTreeWriterCommentsOutUndefinedGroups) {
  ASSERT_TRUE(svn_test::AddUser(db_, 1, {2, "lee", "Lee", "lee-Pw2", 0, 1, 0, 0}));  // no administrator
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -2, 3), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  EXPECT_EQ(page_.WriteAuthzFromSectionTree(), 2);
  const std::string text = ReadAll(root_ + "/_conf/authz");
  EXPECT_NE(text.find("[groups]\r\nall=lee\r\n#(1/1) groups are  defined....!!!\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[proj:/]\r\n#@admins=rw\r\n@all=r\r\n"), std::string::npos) << text;
}

TEST_F(SvnAccessTest, AnonymousAccessReadFromTheCurrentRepository) {
  AddUsers();
  fs::create_directories(root_ + "/team/proj/conf");
  struct Case {
    BOOL read, write;
    BOOL gotRead, gotWrite;
  } cases[] = {{FALSE, FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE, FALSE}, {TRUE, TRUE, FALSE, TRUE}};
  page_.SetCurrentRepository(u"team\\proj");
  for (const Case& c : cases) {
    ASSERT_EQ(CSVNServerDlg::WriteSvnserveConf(Win(root_ + "/team/proj/conf/svnserve.conf"), 2, c.read, c.write), 1);
    EXPECT_EQ(page_.ReadAnonymousAccess(), 3);  // the group rows
    EXPECT_EQ(page_.AnonymousRead(), c.gotRead);
    EXPECT_EQ(page_.AnonymousWrite(), c.gotWrite);
    EXPECT_EQ(page_.AccessRows().size(), 4u);
  }
  page_.SetCurrentRepository(u"missing");
  EXPECT_EQ(page_.ReadAnonymousAccess(), 3);
  EXPECT_FALSE(page_.AnonymousRead() || page_.AnonymousWrite());
}

// ---- svnserve honours what the page writes

// Runs a program from its argument vector; its exit code (output discarded).
int RunProgram(const std::vector<std::string>& argv) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgramForSetup(const std::vector<std::string>& argv) { return RunProgram(argv); }

TEST_F(SvnAccessTest, SvnserveHonoursTheWrittenAccessFiles) {
  AddUsers();
  ASSERT_EQ(RunProgram({"svnadmin", "create", root_ + "/proj"}), 0);
  ASSERT_EQ(CSVNServerDlg::WriteSvnserveConf(Win(root_ + "/proj/conf/svnserve.conf"), 1, FALSE, FALSE), 1);
  page_.LoadUserGroups(TRUE);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 0, -1, 1), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "proj", 0, "/", 1, 0, 3), 1);
  ASSERT_EQ(page_.WriteAccessFiles(1, 1, nullptr, TRUE), 4);

  pid_t server = -1;
  int port = 0;
  for (int attempt = 0; attempt < 5 && server < 0; ++attempt) {
    port = svn_test::FreeLoopbackPort();
    pid_t pid = fork();
    if (pid == 0) {
      execlp("svnserve", "svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1", "--listen-port",
             std::to_string(port).c_str(), "-r", root_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100; ++i) {
      if (Accepts(port)) {
        server = pid;
        break;
      }
      int st = 0;
      if (waitpid(pid, &st, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ASSERT_GT(server, 0);
  const std::string url = "svn://127.0.0.1:" + std::to_string(port) + "/proj";
  auto svn = [&](std::vector<std::string> args, const std::string& user, const std::string& pwd) {
    std::vector<std::string> argv = {"svn"};
    argv.insert(argv.end(), args.begin(), args.end());
    for (std::string a : {"--non-interactive", "--no-auth-cache", "--config-dir"}) argv.push_back(a);
    argv.push_back(base_ + "/svncfg");
    argv.push_back("--username");
    argv.push_back(user);
    argv.push_back("--password");
    argv.push_back(pwd);
    return RunProgram(argv);
  };
  EXPECT_EQ(svn({"mkdir", "-m", "trunk", url + "/trunk"}, "kim", "kim-Pw1"), 0);   // kim=rw
  EXPECT_EQ(svn({"ls", url}, "lee", "lee-Pw2"), 0);                                 // @all=r
  EXPECT_NE(svn({"mkdir", "-m", "tags", url + "/tags"}, "lee", "lee-Pw2"), 0);     // no write
  EXPECT_NE(svn({"ls", url}, "lee", "wrong"), 0);
  EXPECT_NE(svn({"ls", url}, "old", "old-Pw3"), 0);                                 // retired: no account
  // The common authz rewritten from the stored rules keeps them.
  ASSERT_EQ(page_.WriteAuthzFromSectionTree(), 2);
  EXPECT_EQ(svn({"ls", url + "/trunk"}, "lee", "lee-Pw2"), 0);
  EXPECT_NE(svn({"mkdir", "-m", "tags", url + "/tags"}, "lee", "lee-Pw2"), 0);
  EXPECT_EQ(svn({"mkdir", "-m", "tags", url + "/tags"}, "kim", "kim-Pw1"), 0);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

}  // namespace
