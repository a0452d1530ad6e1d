// The Git server page's working half: lines become rows, daily files and
// events; the start script is run again when it ends; backups are 7z archives.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "free_port.h"
#include "app_run_setting.h"
#include "git_server_page.h"
#include "git_server_scripts.h"
#include "platform/sys/profile.h"
#include "launcher_setup.h"
#include "platform/base/systime.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using korvath::testing::WriteFile;
using namespace std::chrono_literals;

// The text of a UTF-16LE file without a byte-order mark.
std::string ReadUtf16(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return U(text);
}

struct Db {
  sqlite3* db = nullptr;
  Db() {
    sqlite3_open(":memory:", &db);
    int n = 0;
    const char* const* tables = KvDataDbTableStatements(&n);
    for (int i = 0; i < n; ++i) sqlite3_exec(db, tables[i], nullptr, nullptr, nullptr);
  }
  ~Db() { sqlite3_close(db); }
  // Rows of a query as "a|b|c" texts.
  std::vector<std::string> Query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c) row += "|";
        const unsigned char* v = sqlite3_column_text(st, c);
        row += v ? reinterpret_cast<const char*>(v) : "";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }
};

class GitServerPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("git_server");
    page.SetDatabase(db.db);
    page.SetLogsFolder(Win(dir + "/logs"));
    page.SetInitialised(true);
  }
  // Feeds the text in pieces of at most 255 bytes, as the console runner gives them.
  void Feed(const std::string& text) {
    for (size_t i = 0; i < text.size(); i += 255)
      page.AppendServerOutput(text.data() + i, static_cast<int>(std::min<size_t>(255, text.size() - i)));
  }
  std::string dir;
  Db db;
  CGitServerPage page;
};

TEST_F(GitServerPageTest, ServerLinesBecomeRowsEventsAndRepositoryRows) {
  page.EnsureLogBuffer();
  ASSERT_TRUE(page.OpenDailyFiles());
  const std::string commit = "0123456789abcdef0123456789abcdef01234567";
  Feed("2026-12-20 10:00:00 [INFO ] Started @4321ms\n"
       "2026-12-20 10:00:01 [INFO ] ARF: authenticated alice to group/proj.git/info/refs (200)\n"
       "2026-12-20 10:00:02 [INFO ] bob UPDATED refs/heads/main in group/proj.git (abc to " + commit + ")\n"
       "2026-12-20 10:00:03 [INFO ]  carol UPDATED refs/heads/dev in group/proj.git (x to " + commit + ")\n"
       "2026-12-20 10:00:04 [WARN ] Failed login attempt for mallory, from 10.0.0.9\n"
       "2026-12-20 10:00:05 [INFO ] ARF: authenticated alice to ../../etc/x.git (200)\n"
       "2026-12-20 10:00:06 [INFO ] dave UPDATED refs/heads/main in /abs/evil.git (a to b)\n"
       "2026-12-20 10:00:07 [INFO ] ARF: authenticated eve to a\"b.git (200)\n"
       "2026-12-20 10:00:08 [DEBUG] ignored\n"
       "no bracket line\n"
       "2026-12-20 10:00:09 [INFO ] ARF: authenticated half");
  EXPECT_TRUE(page.HasStarted());
  EXPECT_EQ(page.StatusText(), u"◎Git.E");
  std::vector<std::string> rows;
  for (const auto& r : page.Rows()) rows.push_back(U(r.kind + u"|" + r.user + u"|" + r.repo + u"|" + r.comment));
  EXPECT_EQ(rows, (std::vector<std::string>{"PULL|alice|group/proj.git|", "PUSH|bob|group/proj.git|",
                                            "PUSH|carol|group/proj.git|", "LOGIN.FAILED|mallory||10.0.0.9",
                                            "PULL|alice||", "PUSH|dave||", "PULL|eve||"}));
  EXPECT_EQ(db.Query("SELECT status, status_code, user_id, repo_name, branch_name, remote_ip, commit_id, file_size "
                     "FROM WX_GIT_LOG ORDER BY rowid"),
            (std::vector<std::string>{
                "1|STARTED||||||0", "4|PULL|alice|group/proj.git||||0",
                "7|PUSH|bob|group/proj.git|refs/heads/main||" + commit + "|0",
                "7|PUSH|carol|group/proj.git|refs/heads/dev||" + commit + "|0", "5|LOGIN.FAILED|mallory|||10.0.0.9||0",
                "4|PULL|alice|||||0", "7|PUSH|dave||refs/heads/main||b|0", "4|PULL|eve|||||0"}));
  // The first event of an unknown repository makes its row; a push keeps the commit; a pull changes nothing.
  EXPECT_EQ(db.Query("SELECT repo_path, is_valid, is_updated, commit_id, commit_id2 FROM WX_GIT_REPOSITORY"),
            (std::vector<std::string>{"group/proj.git|1|1|" + commit + "|0123456"}));
  // The unfinished line waits; its end arrives in the next piece.
  Feed(" to group/late.git (200)\n");
  EXPECT_EQ(U(page.Rows().back().repo), "group/late.git");
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM WX_GIT_REPOSITORY"), (std::vector<std::string>{"2"}));

  // The daily files: everything verbatim, and one CSV line per row.
  SYSTEMTIME t;
  GetLocalTime(&t);
  char day[16];
  std::snprintf(day, sizeof day, "%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
  page.CloseDailyFiles();
  const std::string log = ReadUtf16(dir + "/logs/git_log_" + day + ".txt");
  EXPECT_NE(log.find("[WARN ] Failed login attempt for mallory, from 10.0.0.9\n"), std::string::npos);
  const std::string csv = ReadUtf16(dir + "/logs/git_auth_" + std::string(day) + ".csv");
  EXPECT_NE(csv.find(",PULL,alice,group/proj.git\r\n"), std::string::npos);
  EXPECT_NE(csv.find(",LOGIN.FAILED,mallory,\r\n"), std::string::npos);
}

TEST_F(GitServerPageTest, FatalLineRequestsTheStopAndLongLinesAreCut) {
  page.EnsureLogBuffer();
  Feed("[WARN ] FAILED ServerConnector@1{HTTP/1.1}{0.0.0.0:8080}: Address already in use\n");
  EXPECT_TRUE(page.StopRequested());
  ASSERT_EQ(page.Rows().size(), 1u);
  EXPECT_EQ(U(page.Rows()[0].comment), "java -cp gitblit.jar를 찾아서 종료해 주세요");
  // 600 characters: parsed from the first 499 (the repository lies beyond them).
  std::string longLine = "[INFO ] ARF: authenticated zed to " + std::string(560, 'p') + "/r.git (200)\n";
  Feed(longLine);
  const auto msg = db.Query("SELECT log_msg FROM WX_GIT_LOG WHERE status = 4");
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].size(), 499u - std::string("[INFO ] ARF: authenticated zed to ").size());
  EXPECT_EQ(U(page.Rows().back().repo), "");
}

TEST_F(GitServerPageTest, TheViewStaysNearItsLimitAndTheListStartsOverAt100Rows) {
  page.EnsureLogBuffer();
  ASSERT_TRUE(page.OpenDailyFiles());
  for (int i = 0; i < 101; ++i) Feed("[INFO ] ARF: authenticated u" + std::to_string(i) + ", to r" + std::to_string(i) + ".git x\n");
  EXPECT_LE(page.View().size(), static_cast<size_t>(CGitServerPage::kViewLimit));
  ASSERT_EQ(page.Rows().size(), 1u);  // the 101st emptied the list first
  EXPECT_EQ(U(page.Rows()[0].user), "u100,");
  page.CloseDailyFiles();
  SYSTEMTIME t;
  GetLocalTime(&t);
  char name[64];
  std::snprintf(name, sizeof name, "/logs/git_auth_%04d%02d%02d.csv", t.wYear, t.wMonth, t.wDay);
  const auto lines = korvath::testing::Lines(ReadUtf16(dir + name));
  EXPECT_EQ(lines.size(), 101u);  // the file keeps every row
  // A user holding ',' is quoted.
  EXPECT_NE(lines.back().find(",PULL,\"u100,\",r100.git"), std::string::npos) << lines.back();
}

TEST(GitCsvFieldTest, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"plain", u"plain"}, {u"a,b", u"\"a,b\""}, {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
               {u"two\r\nlines", u"\"two\r\nlines\""}, {u"", u""}};
  for (const auto& c : cases) EXPECT_EQ(GitCsvField(c.in), c.out) << U(c.in);
}

TEST(GitRepoPathTest, OnlyPlainRelativeGitPaths) {
  const struct {
    const char16_t* path;
    bool ok;
  } cases[] = {{u"proj.git", true},       {u"group/proj.git", true}, {u"proj", false},
               {u"/abs/proj.git", false}, {u"\\abs.git", false},     {u"C:x.git", false},
               {u"a/../b.git", false},    {u"a\"b.git", false},      {u"a'b.git", false},
               {u"a\nb.git", false},      {u".git", false}};
  for (const auto& c : cases) EXPECT_EQ(GitIsSafeRepoPath(c.path), c.ok) << U(c.path);
}

TEST_F(GitServerPageTest, ADayChangeSwitchesTheDailyFiles) {
  platform::ManualClock clock(platform::SystemTimeToUnixMs(korvath::testing::SysTime(2026, 12, 20, 23, 59, 59)));
  platform::ScopedTestClock use(&clock);
  page.EnsureLogBuffer();
  ASSERT_TRUE(page.OpenDailyFiles());
  page.AppendLog(u"before\n", 0, true, true, false);
  clock.Advance(2000);
  page.AppendLog(u"after\n", 0, true, true, false);
  page.CloseDailyFiles();
  EXPECT_EQ(ReadUtf16(dir + "/logs/git_log_20261220.txt"), "before\n");
  EXPECT_EQ(ReadUtf16(dir + "/logs/git_log_20261221.txt"), "after\n");
}

using launcher_test::ServerScripts;
using launcher_test::WaitFor;

TEST_F(GitServerPageTest, TheServerRunsIsRestartedAndStops) {
  ServerScripts s(dir);
  page.SetCommands(Win(s.start), Win(s.stop));
  ASSERT_TRUE(page.SetServerRunning(true));
  ASSERT_TRUE(WaitFor([&] { return page.HasStarted() && page.StatusText() == u"◎Git-ON"; }));
  const std::string clone = dir + "/clone";
  ASSERT_TRUE(WaitFor([&] {
    int rc = 1;
    Shell("git clone -q git://127.0.0.1:" + std::to_string(s.port) + "/group/proj.git '" + clone + "' 2>/dev/null", &rc);
    return rc == 0;
  }));
  // The server ends by itself: it is started again and the attempt number grows.
  s.KillDaemon();
  ASSERT_TRUE(WaitFor([&] { return U(page.View()).find("[횟수 : 2]") != std::string::npos; }));
  EXPECT_TRUE(page.IsRunning());
  // After the fatal line no further attempt is made and the end steps run.
  ASSERT_TRUE(WaitFor([&] { return s.DaemonRuns(); }));  // the second attempt's server is up
  WriteFile(s.lines, "[WARN ] FAILED ServerConnector@1: Address already in use\n");
  s.KillDaemon();  // the next attempt prints the fatal line and ends
  ASSERT_TRUE(WaitFor([&] { return !page.IsRunning(); }));
  EXPECT_NE(U(page.View()).find("** Git 서버가 종료되었습니다."), std::string::npos);
  const int runs = s.Runs();
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(s.Runs(), runs);
  EXPECT_FALSE(db.Query("SELECT status FROM WX_GIT_LOG WHERE status_code = 'STOP' AND user_id = '' AND repo_name = ''")
                   .empty());

  // Starting twice leaves one server; a stop ends it.
  WriteFile(s.lines, "[INFO ] Started @100ms\n");
  ASSERT_TRUE(page.SetServerRunning(true));
  ASSERT_TRUE(page.SetServerRunning(true));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(s.root + "/daemon.pid"); }));
  EXPECT_FALSE(page.SetServerRunning(false));
  EXPECT_FALSE(fs::exists(s.root + "/daemon.pid"));
  EXPECT_EQ(Shell("ps -eo args | grep -c '[g]it daemon --reuseaddr.*port=" + std::to_string(s.port) + " ' || true"), "0\n");
}

TEST_F(GitServerPageTest, BackupsAreArchivesThatUnpackAndClone) {
  ServerScripts s(dir);
  page.SetCommands(Win(s.start), Win(s.stop));
  const std::string backup = dir + "/backup";
  page.SetBackup(Win(backup), u"s3cret pw", u"C:\\Program Files\\7-Zip\\7z.exe");
  page.EnsureLogBuffer();
  const std::string commit = "89abcdef0123456789abcdef0123456789abcdef";
  // The first push makes the repository's row, the second stores its commit.
  for (int i = 0; i < 2; ++i) Feed("[INFO ] bob UPDATED refs/heads/main in group/proj.git (abc to " + commit + ")\n");
  Feed("[INFO ] bob UPDATED refs/heads/main in missing.git (abc to " + commit + ")\n");

  EXPECT_EQ(page.BackupRepositories(false, Win(s.root + "/"), u"s3cret pw", Win(backup)), 1);
  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(backup)) made.push_back(e.path().filename().string());
  ASSERT_EQ(made.size(), 1u);
  // "yyyymmdd_hhmmss_group_proj.git_base_89abcde.zip"
  EXPECT_EQ(made[0].size(), std::string("20261220_100000_group_proj.git_base_89abcde.zip").size()) << made[0];
  EXPECT_NE(made[0].find("_group_proj.git_base_89abcde.zip"), std::string::npos) << made[0];
  // The password is asked for: without it nothing unpacks; with it the repository clones.
  int rc = 0;
  Shell("cd '" + backup + "' && 7z x -y -pwrong -oout_bad '" + made[0] + "' >/dev/null 2>&1", &rc);
  EXPECT_NE(rc, 0);
  Shell("cd '" + backup + "' && 7z x -y '-ps3cret pw' -oout '" + made[0] + "' >/dev/null 2>&1", &rc);
  ASSERT_EQ(rc, 0);
  Shell("git clone -q '" + backup + "/out/proj.git' '" + dir + "/restored' 2>&1", &rc);
  EXPECT_EQ(rc, 0);
  // Backed up: no longer marked; the missing one failed and stays marked.
  EXPECT_EQ(db.Query("SELECT repo_path, is_updated, IFNULL(backup_size, 0) > 0 FROM WX_GIT_REPOSITORY ORDER BY repo_path"),
            (std::vector<std::string>{"group/proj.git|0|1", "missing.git|1|0"}));
  EXPECT_EQ(db.Query("SELECT status_code, repo_name FROM WX_GIT_LOG WHERE status IN (9, 10) ORDER BY rowid"),
            (std::vector<std::string>{"BACKUP.OK|group/proj.git", "BACKUP.FAIL|missing.git"}));
  EXPECT_NE(U(page.View()).find("> Backup group/proj.git -- (0.0MB) OK(0.0MB)"), std::string::npos);
  // The password never stands on a command line: the archive's header says it is encrypted.
  EXPECT_NE(Shell("7z l -slt '-ps3cret pw' '" + backup + "/" + made[0] + "' | grep -c 'Encrypted = +' || true"), "0\n");

  // The next changed-only run skips the backed-up one; nothing archived gives BACKUP.NONE.
  sqlite3_exec(db.db, "UPDATE WX_GIT_REPOSITORY SET is_valid = 0 WHERE repo_path = 'missing.git'", nullptr, nullptr,
               nullptr);
  EXPECT_EQ(page.BackupRepositories(false, Win(s.root + "/"), u"", Win(backup)), 0);
  EXPECT_EQ(U(page.Rows().back().kind + u"|" + page.Rows().back().comment), "BACKUP.NONE|No backup");
  // All repositories, without a password: an archive that opens without one.
  std::this_thread::sleep_for(1100ms);  // a new time stamp
  EXPECT_EQ(page.BackupRepositories(true, Win(s.root + "/"), u"", Win(backup)), 1);
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM WX_GIT_LOG WHERE status_code = 'BACKUP.OK'"),
            (std::vector<std::string>{"2"}));
  for (const auto& e : fs::directory_iterator(backup))
    if (e.path().extension() == ".zip" && e.path().filename().string() != made[0]) {
      Shell("7z t '" + e.path().string() + "' < /dev/null >/dev/null 2>&1", &rc);
      EXPECT_EQ(rc, 0);
    }
}

// The short commit comes from the server's log: it never steers the archive out of the backup folder.
TEST_F(GitServerPageTest, ALoggedCommitStaysInsideTheArchiveName) {
  ServerScripts s(dir);
  page.SetCommands(Win(s.start), Win(s.stop));
  const std::string backup = dir + "/out/backup";
  page.SetBackup(Win(backup), u"", u"7z");
  page.EnsureLogBuffer();
  for (int i = 0; i < 2; ++i) Feed("[INFO ] bob UPDATED refs/heads/main in group/proj.git (abc to /../../e)\n");
  EXPECT_EQ(page.BackupRepositories(true, Win(s.root + "/"), u"", Win(backup)), 1);
  std::vector<std::string> made;
  for (const auto& e : fs::recursive_directory_iterator(dir + "/out")) made.push_back(e.path().string());
  ASSERT_EQ(made.size(), 2u);  // the folder and its one archive
  EXPECT_EQ(fs::path(made[1]).parent_path().string(), backup);
  EXPECT_NE(made[1].find("_group_proj.git_base__.._.._.zip"), std::string::npos) << made[1];
}

// Closing the page while a backup of the running server is being made: the
// backup finishes, the server is not started again and nothing is left running.
TEST_F(GitServerPageTest, APageClosedDuringABackupLeavesNoServerBehind) {
  ServerScripts s(dir);
  const std::string zip =
      WriteFile(dir + "/slow7z.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir + "/args'\ntouch '" + dir +
                                        "/zipping'\nsleep 1\nexec 7z \"$@\"\n");
  Shell("chmod +x '" + zip + "'");
  auto closing = std::make_unique<CGitServerPage>();
  closing->SetDatabase(db.db);
  closing->SetLogsFolder(Win(dir + "/logs"));
  closing->SetInitialised(true);
  closing->SetCommands(Win(s.start), Win(s.stop));
  closing->SetBackup(Win(dir + "/backup"), u"s3cret pw", Win(zip));
  closing->EnsureLogBuffer();
  const std::string push = "[INFO ] bob UPDATED refs/heads/main in group/proj.git (abc to def)\n";
  closing->AppendServerOutput(push.data(), static_cast<int>(push.size()));
  ASSERT_TRUE(closing->SetServerRunning(true));
  ASSERT_TRUE(WaitFor([&] { return closing->HasStarted() && s.DaemonRuns(); }));
  closing->StartBackupThread(true);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(dir + "/zipping"); }));
  closing.reset();
  EXPECT_FALSE(s.DaemonRuns());
  EXPECT_EQ(s.Runs(), 1);
  EXPECT_EQ(db.Query("SELECT status_code, repo_name FROM WX_GIT_LOG WHERE status = 9"),
            (std::vector<std::string>{"BACKUP.OK|group/proj.git"}));
  // 7-Zip got a bare password switch; the password itself went to its standard input.
  const std::string args = ReadFile(dir + "/args");
  EXPECT_NE(args.find("\n-p\n"), std::string::npos) << args;
  EXPECT_EQ(args.find("s3cret"), std::string::npos) << args;
}

}  // namespace

namespace {

TEST_F(GitServerPageTest, ProfileValuesByInstanceWithRunSettingsAsFallback) {
  platform::ApplicationProfile profile;
  profile.SetRegistryKey(u"KvGitPageTest");
  // Nothing stored by an earlier run.
  for (const char16_t* key :
       {u"GIT-WorkFolder-1", u"GIT-m_szGitStopCmd-1", u"GIT-StartServerOnCreated-1", u"GIT-m_nBackupWeekDay-1"})
    profile.WriteProfileString(u"Settings", key, nullptr);
  app_run_setting_s run{};
  std::u16string start = u"C:\\gitblit\\gitblit.cmd", stop = u"C:\\gitblit\\stop.cmd", zip = u"7z";
  run.git_start_cmd = start.data();
  run.git_stop_cmd = stop.data();
  run.unzip_util_path = zip.data();
  page.LoadSettings(profile, &run);
  EXPECT_EQ(page.StartCommand(), start);
  EXPECT_EQ(page.StopCommand(), stop);
  EXPECT_EQ(page.BackupWeekDay(), 1);
  EXPECT_FALSE(page.AutoStart());
  page.SetCommands(u"C:\\a\\start.sh", u"C:\\a\\stop.sh");
  page.SetAutoStart(true);
  page.SetBackupWeekDay(4);
  page.SaveSettings(profile);
  EXPECT_EQ(profile.GetProfileString(u"Settings", u"GIT-WorkFolder-1"), u"C:\\a\\start.sh");
  EXPECT_EQ(profile.GetProfileString(u"Settings", u"GIT-m_szGitStopCmd-1"), u"C:\\a\\stop.sh");
  EXPECT_EQ(profile.GetProfileInt(u"Settings", u"GIT-StartServerOnCreated-1", 0), 1u);
  EXPECT_EQ(profile.GetProfileInt(u"Settings", u"GIT-m_nBackupWeekDay-1", 0), 4u);
  CGitServerPage other;
  other.LoadSettings(profile, &run);  // the stored values win over the run settings
  EXPECT_EQ(other.StartCommand(), u"C:\\a\\start.sh");
  EXPECT_TRUE(other.AutoStart());
  EXPECT_EQ(other.BackupWeekDay(), 4);
}

// On the backup weekday at 06:00 the weekly run starts once that day, only
// after the server reported its start; a running server is stopped for it and
// started again afterwards.
TEST_F(GitServerPageTest, TheWeeklyBackupFiresOnceADayAndRestartsTheServer) {
  ServerScripts s(dir);
  page.SetCommands(Win(s.start), Win(s.stop));
  page.SetBackup(Win(dir + "/backup"), u"", u"7z");
  platform::ManualClock clock(platform::SystemTimeToUnixMs(korvath::testing::SysTime(2026, 12, 21, 6, 0, 0)));
  platform::ScopedTestClock use(&clock);  // a Monday, the default weekday
  EXPECT_EQ(U(page.OnClockTick()), "06:00:00  백업->");
  EXPECT_FALSE(page.BackupRunning());  // the server has not reported its start yet
  ASSERT_TRUE(page.SetServerRunning(true));
  ASSERT_TRUE(WaitFor([&] { return page.HasStarted(); }));
  page.OnClockTick();
  page.WaitBackup();
  // Nothing changed: one BACKUP.NONE; the server was stopped and runs again.
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM WX_GIT_LOG WHERE status_code = 'BACKUP.NONE'"),
            (std::vector<std::string>{"1"}));
  EXPECT_TRUE(page.IsRunning());
  ASSERT_TRUE(WaitFor([&] { return s.Runs() >= 2; }));
  // Later ticks of the same minute start no further run.
  clock.Advance(1000);
  EXPECT_EQ(U(page.OnClockTick()), "06:00:01  백업->");
  EXPECT_FALSE(page.BackupRunning());
  page.WaitBackup();
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM WX_GIT_LOG WHERE status_code = 'BACKUP.NONE'"),
            (std::vector<std::string>{"1"}));
  page.SetServerRunning(false);
}

}  // namespace

namespace {

TEST_F(GitServerPageTest, RequestsNeedTheStopCommandAndAnAnswer) {
  ServerScripts s(dir);
  std::vector<std::string> asked, errors;
  bool answer = false;
  auto ask = [&](const std::u16string& text, const std::u16string& caption) {
    asked.push_back(U(caption + u":" + text.substr(0, text.find(u'\n'))));
    return answer;
  };
  auto error = [&](const std::u16string& text, const std::u16string& caption) {
    errors.push_back(U(caption + u":" + text));
  };
  // No stop command: refused even though the start command exists.
  page.SetCommands(Win(s.start), u"");
  EXPECT_EQ(page.ToggleServer(ask, error), 0);
  EXPECT_EQ(errors, (std::vector<std::string>{"ERROR:GIT 파일이 존재하지 않습니다.\n파일 경로를 확인해 주세요.\n"}));
  EXPECT_TRUE(asked.empty());
  page.SetCommands(Win(s.start), Win(s.stop));
  EXPECT_EQ(page.ToggleServer(ask, error), 0);  // declined
  EXPECT_FALSE(page.IsRunning());
  answer = true;
  EXPECT_EQ(page.ToggleServer(ask, error), 1);
  EXPECT_TRUE(page.IsRunning());
  EXPECT_EQ(page.ToggleServer(ask, error), 0);  // stopped: the running flag
  EXPECT_FALSE(page.IsRunning());
  EXPECT_EQ(asked, (std::vector<std::string>{"QUESTION:Git 서버를 구동할까요?", "QUESTION:Git 서버를 구동할까요?",
                                             "QUESTION:Git 서버를 중지할까요?"}));

  // The manual backup's question shows stars, never the password.
  page.SetBackup(Win(dir + "/bk"), u"topsecret", u"7z");
  std::u16string question;
  page.ManualBackup([&](const std::u16string& text, const std::u16string&) { question = text; return false; }, error);
  EXPECT_EQ(U(question).find("topsecret"), std::string::npos);
  EXPECT_NE(U(question).find("백업 암호 : ********\n자동백업 요일 : 월\n자동백업 시간 : 06시 00분"), std::string::npos)
      << U(question);
  EXPECT_FALSE(page.BackupRunning());
  EXPECT_NE(U(page.OpenFolderQuestion()).find("\n백업폴더 : " + U(Win(dir + "/bk"))), std::string::npos);
  page.SetCommands(u"C:\\nowhere\\gitblit.sh", Win(s.stop));
  page.ManualBackup(ask, error);
  EXPECT_EQ(errors.back(), "ERROR:Git 백업을 시작할 수 없습니다.\n");
  EXPECT_EQ(page.OpenFolderQuestion(), u"");
}

}  // namespace

#include "git_server_rows.h"

namespace {

TEST(GitEventListTest, RowsShowTheirItemsUnderTheColumns) {
  CMyReportCtrl list;
  GitSetupEventList(list);
  EXPECT_EQ(list.GetColumns()->GetCount(), 10);
  EXPECT_EQ(list.GetFreezeColumnsCount(), 2);
  std::vector<git_auth_row_s> rows{{u"PULL", u"2026-12-20 10:00:00", u"alice", u"group/proj.git", u"", false},
                                   {u"LOGIN.FAILED", u"2026-12-20 10:00:01", u"mallory", u"", u"10.0.0.9", false}};
  GitFillEventList(list, rows);
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  auto* last = static_cast<CGitAuthRecord*>(list.GetRecords()->GetAt(1));
  EXPECT_EQ(U(std::u16string(last->GetTextValue(5))), "LOGIN.FAILED");
  EXPECT_EQ(U(std::u16string(last->GetTextValue(7))), "mallory");
  EXPECT_EQ(U(std::u16string(last->GetTextValue(9))), "10.0.0.9");
  EXPECT_EQ(last->GetNumberValue(1), 0.0);
  EXPECT_FALSE(last->IsModified());
  ASSERT_NE(list.GetFocusedRow(), nullptr);
  EXPECT_EQ(list.GetFocusedRow()->GetRecord(), last);
}

}  // namespace
