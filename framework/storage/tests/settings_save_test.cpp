/*
 * Exercises the functions that write a settings record back to the SQLite settings database. Each
 * test loads application row 1 of a private copy into a record, changes the record, calls one or
 * more save functions and reads the columns back with SQL of its own. Functions that take a handle
 * use the fixture's open one; for functions that take a path the tests close that handle first.
 * Besides the written values, the tests pin down what must stay as it was: rows after a failed
 * save, change flags, and columns that a given save does not own.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "project_save.h"
#include "run_settings.h"
#include "settings_db.h"
#include "settings_test_db.h"

namespace {

using settings_test::Db;
using settings_test::Wide;

// Makes a null text comparable and printable, since a string cannot be built from a null pointer.
// The text is only read; the record still owns it.
std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : u"<null>"; }

// Gives each test its own database copy, an open handle on it and a record loaded from row 1. The
// record owns its heap texts, so a test that replaces one frees the old text first and stores a
// malloc-compatible one, which the clear in TearDown releases.
class SettingsSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = settings_test::CopyOfStagedDatabase("settings-save");
    ASSERT_FALSE(path_.empty()) << "staged settings database not found";
    db_ = std::make_unique<Db>(path_);
    ASSERT_NE(db_->get(), nullptr);
    // Plants known values in two columns that the saves are expected to leave alone. Later tests
    // look for exactly these texts.
    ASSERT_TRUE(db_->Exec("UPDATE APP_LIST SET dbcon_string = 'Server=db;Pwd=kept', login_pwd = 'lp' "
                          "WHERE app_idx = 1"));
    // An assertion inside a helper only leaves the helper. As this is the last step of SetUp,
    // nothing runs on after such a failure, and GoogleTest then skips the test body.
    Load(&s_);
  }
  void TearDown() override { GfxClearAppRunSettings(&s_, 0); }

  void Load(app_run_setting_s* s) {
    // Frees what an earlier load left, so a record can be loaded again. The record must therefore
    // be zero-initialized or already loaded, never raw memory.
    GfxClearAppRunSettings(s, 0);
    ASSERT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, s, FALSE), 1);
  }

  std::string path_;
  // Tests that work by path reset this first, so the function under test opens the file without a
  // second connection from the fixture.
  std::unique_ptr<Db> db_;
  app_run_setting_s s_{};
};

TEST_F(SettingsSaveTest, FullSaveRoundTrip) {
  free(s_.web_api_url);
  s_.web_api_url = tcsdup(u"http://127.0.0.1:8080/api/");
  s_.tray_icon_wxh = SIZE{48, 32};
  // A box is stored as its position, a comma, then width x height, here 5,6,70x80. A RECT is
  // stored as its four edges, signs included: 1,2,-3,-4.
  s_.login_btn_area = Box_s{5, 6, 70, 80};
  s_.splash_text_area = RECT{1, 2, -3, -4};
  // The third member of SYSTEMTIME is the day of the week, so the day is 7 and the stored text is
  // 2025-6-7 8:9:10, without leading zeros or milliseconds.
  s_.mod_date = SYSTEMTIME{2025, 6, 0, 7, 8, 9, 10, 0};
  s_.no_sleep_mode = 1;
  s_.language_type = 2;
  s_.svn_port = 4000;
  // This is an array inside the record, so it is copied into and never freed, unlike the pointer
  // fields around it.
  tcscpy(s_.ftp_ip, u"ftp.example");
  tcscpy(s_.app_font.lfFaceName, u"NanumGothic");
  free(s_.com_name);
  s_.com_name = tcsdup(u"타르벨");
  free(s_.app_server);
  s_.app_server = tcsdup(u"http://tarvel.example");
  s_.uart_option.baud_rate = 19200;
  // The full save writes this field to the title column, and the next load returns it in title.
  s_.app_title_file = tcsdup(u"Korvath Workbench");
  free(s_.login_pwd);
  // Differs from the planted value on purpose: the column must still read lp after the save.
  s_.login_pwd = tcsdup(u"not-written-by-the-full-save");

  int rc = -1;
  // One call has to reach three tables: the application row, its site row (com_name goes to name,
  // app_server to homepage) and the UART row for the same site and application.
  ASSERT_EQ(GfxSaveProjectSettings(*db_, &s_, &rc), 1);
  EXPECT_EQ(rc, SQLITE_OK);
  EXPECT_EQ(db_->Text("SELECT tray_icon_wxh FROM APP_LIST WHERE app_idx = 1"), "48x32");
  EXPECT_EQ(db_->Text("SELECT login_btn_area FROM APP_LIST WHERE app_idx = 1"), "5,6,70x80");
  EXPECT_EQ(db_->Text("SELECT splash_text_area FROM APP_LIST WHERE app_idx = 1"), "1,2,-3,-4");
  EXPECT_EQ(db_->Text("SELECT mod_date FROM APP_LIST WHERE app_idx = 1"), "2025-6-7 8:9:10");
  EXPECT_EQ(db_->Text("SELECT title FROM APP_LIST WHERE app_idx = 1"), "Korvath Workbench");
  EXPECT_EQ(db_->Text("SELECT login_pwd FROM APP_LIST WHERE app_idx = 1"), "lp");
  EXPECT_EQ(db_->Text("SELECT homepage FROM SITES WHERE site_idx = 1"), "http://tarvel.example");
  EXPECT_EQ(db_->Text("SELECT name FROM SITES WHERE site_idx = 1"), "타르벨");
  EXPECT_EQ(db_->Int("SELECT baud_rate FROM UART_CFG WHERE site_idx = 1 AND app_idx = 1"), 19200);
  // A stored value that no load keeps in memory survives a save right after a load.
  EXPECT_EQ(db_->Text("SELECT dbcon_string FROM APP_LIST WHERE app_idx = 1"), "Server=db;Pwd=kept");

  // A second, empty record shows that the values come from the database and not from the record
  // that was saved.
  app_run_setting_s back{};
  Load(&back);
  EXPECT_EQ(Str(back.web_api_url), u"http://127.0.0.1:8080/api/");
  EXPECT_EQ(back.tray_icon_wxh.cx, 48);
  EXPECT_EQ(back.login_btn_area.height, 80);
  EXPECT_EQ(back.splash_text_area.bottom, -4);
  EXPECT_EQ(back.mod_date.wYear, 2025);
  EXPECT_EQ(back.mod_date.wSecond, 10);
  EXPECT_EQ(back.no_sleep_mode, 1);
  EXPECT_EQ(back.language_type, 2);
  EXPECT_EQ(back.svn_port, 4000);
  EXPECT_EQ(std::u16string(back.ftp_ip), u"ftp.example");
  EXPECT_EQ(std::u16string(back.app_font.lfFaceName), u"NanumGothic");
  EXPECT_EQ(Str(back.com_name), u"타르벨");
  EXPECT_EQ(Str(back.title), u"Korvath Workbench");
  EXPECT_EQ(back.uart_option.baud_rate, 19200u);
  // The second record has its own heap texts, which TearDown does not know about.
  GfxClearAppRunSettings(&back, 0);
}

TEST_F(SettingsSaveTest, SaveRightAfterLoadKeepsTheStoredRow) {
  // Joins the columns into one text, so a single comparison covers the title, the connection
  // string and the version. An unchanged record must not alter any of them.
  const std::string before = db_->Text("SELECT title || '|' || dbcon_string || '|' || app_version FROM APP_LIST "
                                       "WHERE app_idx = 1");
  ASSERT_EQ(GfxSaveProjectSettings(*db_, &s_, nullptr), 1);
  ASSERT_EQ(GfxSaveProjectSettings2(*db_, &s_, nullptr), 1);
  EXPECT_EQ(db_->Text("SELECT title || '|' || dbcon_string || '|' || app_version FROM APP_LIST WHERE app_idx = 1"),
            before);
}

TEST_F(SettingsSaveTest, FailedSubSaveRollsEverythingBack) {
  // Removing the table makes the UART part of the save fail while the application row can still be
  // written.
  ASSERT_TRUE(db_->Exec("DROP TABLE UART_CFG"));
  s_.language_type = 6;
  int rc = -1;
  EXPECT_EQ(GfxSaveProjectSettings(*db_, &s_, &rc), 0);
  EXPECT_NE(rc, SQLITE_OK);
  // The record holds 6 and the row still holds 0, so the application row's update did not outlive
  // the failure.
  EXPECT_EQ(db_->Int("SELECT language_type FROM APP_LIST WHERE app_idx = 1"), 0);
}

TEST_F(SettingsSaveTest, NullRecordAndMissingRow) {
  // Starts at a value the functions are not expected to report, so the checks below show that the
  // result code is really written.
  int rc = -1;
  EXPECT_EQ(GfxSaveProjectSettings(*db_, nullptr, &rc), 0);
  // A null record yields the value of SQLITE_ERROR.
  EXPECT_EQ(rc, 1);
  s_.app_idx = 55;
  EXPECT_EQ(GfxSaveProjectSettings2(*db_, &s_, &rc), 0);
  // An UPDATE that matches no row is no error to SQLite, so the save has to report the absent row
  // itself, here for app_idx 55.
  EXPECT_EQ(rc, SQLITE_NOTFOUND);
  s_.app_idx = 0;  // below 1 addresses row 1
  EXPECT_EQ(GfxSaveProjectWebApiSettings(*db_, &s_, &rc), 1);
  // The application-info save takes app_idx as it is.
  EXPECT_EQ(GfxSaveProjectAppInfos(*db_, &s_, &rc), 0);
  EXPECT_EQ(rc, SQLITE_NOTFOUND);
  // A null database handle is answered with 0 as well.
  EXPECT_EQ(GfxSaveProjectAppInfos(nullptr, &s_, &rc), 0);
}

TEST_F(SettingsSaveTest, ReadOnlyCopyFailsCleanly) {
  // Opens the same file a second time without write access; the fixture's own handle stays open
  // but writes nothing in this test.
  Db ro(path_, SQLITE_OPEN_READONLY);
  const std::string bytes = settings_test::FileBytes(path_);
  // The unforced saves below return 0 at once when their bit is clear. With the bits set they have
  // to try the write, and it is the write that fails.
  s_.change_flags = APP_RUN_CHANGED_UI_FLAGS | APP_RUN_CHANGED_VERSION | APP_RUN_CHANGED_NO_SLEEP;
  s_.app_flag = 0x1234;
  const int lastVersion = s_.last_version;
  int rc = -1;
  EXPECT_EQ(GfxSaveProjectSettings(ro, &s_, &rc), 0);
  EXPECT_EQ(rc, SQLITE_READONLY);
  EXPECT_EQ(GfxSaveProjectSettings2(ro, &s_, &rc), 0);
  EXPECT_EQ(GfxSaveProjectWebApiSettings(ro, &s_, &rc), 0);
  EXPECT_EQ(GfxSaveProjectUISettingsOnly(ro, &s_, FALSE, &rc), 0);
  EXPECT_EQ(GfxSaveProjectWinNoSleepMode(ro, &s_, 1, FALSE, &rc), 0);
  EXPECT_EQ(GfxSaveProjectAppVersionUp(ro, &s_, 1, FALSE, &rc), 0);
  EXPECT_EQ(GfxSaveProjectCompanyInfos(ro, &s_, &rc), 0);
  EXPECT_EQ(rc, SQLITE_READONLY);
  // This update also stores the version in the record when it succeeds, so the last_version check
  // below covers it too.
  EXPECT_EQ(GfxUpdateAppVersion(ro, &s_, nullptr, u"9.9.9.9", 0, nullptr, FALSE, nullptr, nullptr, -1, nullptr, -1,
                                FALSE),
            0);
  // Nothing changed: the bits stay set, the record and the file are as they were.
  EXPECT_EQ(s_.change_flags, APP_RUN_CHANGED_UI_FLAGS | APP_RUN_CHANGED_VERSION | APP_RUN_CHANGED_NO_SLEEP);
  EXPECT_EQ(s_.last_version, lastVersion);
  EXPECT_EQ(settings_test::FileBytes(path_), bytes);
  // A journal left behind would make the next connection start a recovery.
  EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
}

// Makes the file unwritable even for root (the immutable attribute) or, for
// other users, by its permissions. False when neither can be done here.
bool MakeReadOnly(const std::string& path, bool readOnly) {
  // Permission bits do not stop root from writing, so this branch is for other users only; root
  // takes the attribute route below.
  if (geteuid() != 0) return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the present attributes first so that only the immutable bit changes. A file system
  // without these attributes fails here, and the caller skips its test.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  // Reached whether or not the ioctl calls worked, so the descriptor is closed on both paths.
  close(fd);
  return ok;
}

TEST_F(SettingsSaveTest, ReadOnlyFileByPathFailsCleanly) {
  // The file must not be open for writing when its attribute changes, since a descriptor opened
  // earlier could keep its write access.
  db_.reset();
  if (!MakeReadOnly(path_, true)) GTEST_SKIP() << "cannot make a file read-only here";
  // Writable again whatever happens, so that the scratch folder can be removed.
  struct Restore {
    // Holds its own copy of the path. The destructor also runs when a failed assertion leaves the
    // test early, and without it an immutable file would block the removal of its folder.
    std::string path;
    ~Restore() { MakeReadOnly(path, false); }
  } restore{path_};
  const std::string bytes = settings_test::FileBytes(path_);
  std::u16string path = Wide(path_);
  s_.language_type = 5;
  EXPECT_EQ(GfxSaveAppInitialSettingsFromFile(path.c_str(), &s_), 0);
  EXPECT_EQ(GfxUpdateAppVersionByPath(path.c_str(), &s_, u"Korvath", u"3.0.0.5", 0, nullptr, nullptr, nullptr, -1,
                                      nullptr, -1, FALSE),
            0);
  EXPECT_EQ(s_.last_version, 1);
  // The load still works on the read-only file.
  app_run_setting_s loaded{};
  EXPECT_EQ(GfxLoadAppInitialSettingsFromFile(path.c_str(), nullptr, nullptr, u"KORVATH", nullptr, nullptr, &loaded,
                                              nullptr, 0, FALSE),
            1);
  GfxClearAppRunSettings(&loaded, 0);
  EXPECT_EQ(settings_test::FileBytes(path_), bytes);
}

// A disk that fills up in the middle of a save: a second process may not grow
// any file beyond the database's present size, and saves a megabyte of text.
TEST_F(SettingsSaveTest, FullDiskDuringSaveKeepsThePreviousFile) {
  // An SQLite connection must not be carried across a fork, so it is closed before the process
  // splits.
  db_.reset();
  const std::string bytes = settings_test::FileBytes(path_);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills a process that writes past the limit. Ignored, it lets the
    // write fail with an error that the save has to handle.
    signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit both equal the present file size, so existing pages can be rewritten but
    // the file cannot grow. The limit holds for the child alone.
    rlimit limit{static_cast<rlim_t>(bytes.size()), static_cast<rlim_t>(bytes.size())};
    setrlimit(RLIMIT_FSIZE, &limit);
    free(s_.login_guide_msg);
    // 1 << 20 is 1,048,576 characters, one byte each in UTF-8, far more than the free room in the
    // existing pages is meant to hold.
    s_.login_guide_msg = tcsdup(std::u16string(1 << 20, u'x').c_str());
    std::u16string path = Wide(path_);
    // The exit status is 0 when the save reports failure, which is the wanted result. _exit skips
    // destructors and exit handlers, so the child does not run the parent's teardown or test
    // reporting.
    _exit(GfxSaveAppInitialSettingsFromFile(path.c_str(), &s_) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Tells a normal exit from death by a signal; the exit status below means something only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success on a full disk";
  // Opened only after the child has ended. If it left an unfinished transaction, SQLite rolls that
  // back from the journal on the first read.
  Db check(path_);
  EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
  // Length 0 is the guide text as it was before the save, so no part of the long text was kept.
  EXPECT_EQ(check.Text("SELECT length(login_guide_msg) FROM APP_LIST WHERE app_idx = 1"), "0");
  EXPECT_EQ(check.Text("SELECT title FROM APP_LIST WHERE app_idx = 1"), "Korvath");
}

TEST_F(SettingsSaveTest, UiSaveOnlyWhenForcedOrFlagged) {
  s_.app_flag = 0x40;
  s_.use_adb = 1;
  int rc = -1;
  // Neither forced nor flagged: the call returns 0 and the column keeps 0 although the record
  // holds 0x40.
  EXPECT_EQ(GfxSaveProjectUISettingsOnly(*db_, &s_, FALSE, &rc), 0);
  EXPECT_EQ(db_->Int("SELECT app_flag FROM APP_LIST WHERE app_idx = 1"), 0);
  s_.change_flags = APP_RUN_CHANGED_UI_FLAGS | APP_RUN_CHANGED_VERSION;
  EXPECT_EQ(GfxSaveProjectUISettingsOnly(*db_, &s_, FALSE, &rc), 1);
  // A successful save clears its own bit only. The version bit stays for the save that handles it.
  EXPECT_EQ(s_.change_flags, APP_RUN_CHANGED_VERSION);
  EXPECT_EQ(db_->Int("SELECT app_flag FROM APP_LIST WHERE app_idx = 1"), 0x40);
  EXPECT_EQ(db_->Int("SELECT use_adb FROM APP_LIST WHERE app_idx = 1"), 1);
  s_.app_flag = 0x80;
  // The UI bit was cleared by the save before, so it is the TRUE argument alone that gets 0x80
  // written.
  EXPECT_EQ(GfxSaveProjectUISettingsOnly(*db_, &s_, TRUE, &rc), 1);
  EXPECT_EQ(db_->Int("SELECT app_flag FROM APP_LIST WHERE app_idx = 1"), 0x80);
}

TEST_F(SettingsSaveTest, NoSleepAndVersionUpSaves) {
  // The same rule as for the UI save: without the bit and without force, nothing is written and
  // the result is 0.
  EXPECT_EQ(GfxSaveProjectWinNoSleepMode(*db_, &s_, 1, FALSE, nullptr), 0);
  s_.change_flags = APP_RUN_CHANGED_NO_SLEEP;
  EXPECT_EQ(GfxSaveProjectWinNoSleepMode(*db_, &s_, 1, FALSE, nullptr), 1);
  EXPECT_EQ(s_.change_flags, 0);
  EXPECT_EQ(db_->Int("SELECT no_sleep_mode FROM APP_LIST WHERE app_idx = 1"), 1);

  EXPECT_EQ(GfxSaveProjectAppVersionUp(*db_, &s_, 1, FALSE, nullptr), 0);
  EXPECT_EQ(GfxSaveProjectAppVersionUp(*db_, &s_, 1, TRUE, nullptr), 1);
  EXPECT_EQ(db_->Text("SELECT app_version FROM APP_LIST WHERE app_idx = 1"), "1.0.0.2");
  EXPECT_EQ(db_->Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 2);
  EXPECT_EQ(Str(s_.app_version), u"1.0.0.1");  // the record is not changed
  EXPECT_EQ(s_.last_version, 1);
}

TEST_F(SettingsSaveTest, AppAndCompanyInfos) {
  free(s_.install_dir);
  s_.install_dir = tcsdup(u"C:\\Korvath\\");
  free(s_.login_types);
  s_.login_types = tcsdup(u"1:일반;2:관리자");
  tcscpy(s_.distributor, u"Dist");
  s_.distributor_idx = 4;
  free(s_.sid);
  s_.sid = tcsdup(u"tarvel");
  ASSERT_EQ(GfxSaveProjectAppInfos(*db_, &s_, nullptr), 1);
  EXPECT_EQ(db_->Text("SELECT install_dir FROM APP_LIST WHERE app_idx = 1"), "C:\\Korvath\\");
  // Row 2 belongs to site 1 like the record, row 3 to site 2. The company save must reach rows 1
  // and 2, hence the count of 2, and leave row 3 alone.
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_LIST (app_idx, site_idx, code) VALUES (2, 1, 'B'), (3, 2, 'C')"));
  ASSERT_EQ(GfxSaveProjectCompanyInfos(*db_, &s_, nullptr), 1);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM APP_LIST WHERE login_types = '1:일반;2:관리자' AND distributor_idx = 4"),
            2);
  EXPECT_EQ(db_->Text("SELECT distributor FROM APP_LIST WHERE app_idx = 3"), "");
  SYSTEMTIME today{};
  GetLocalTime(&today);
  // The company save stamps the site with the local date as year-month-day without leading zeros,
  // for example 2025-6-7.
  EXPECT_EQ(db_->Text("SELECT mod_date FROM SITES WHERE site_idx = 1"),
            std::to_string(today.wYear) + "-" + std::to_string(today.wMonth) + "-" + std::to_string(today.wDay));
}

// A version text and the counter expected from it when the caller supplies none.
struct VersionCase {
  const char16_t* text;
  int expected;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class SettingsVersionUpdate : public SettingsSaveTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SettingsVersionUpdate, ComputesTheLastVersion) {
  // The 0 after the version text asks the function to work the counter out from that text. A
  // nonzero value is stored as given, as the 150 in the next test shows.
  ASSERT_EQ(GfxUpdateAppVersion(*db_, &s_, u"Korvath", GetParam().text, 0, nullptr, FALSE, nullptr, nullptr, -1,
                                nullptr, -1, FALSE),
            1);
  EXPECT_EQ(s_.last_version, GetParam().expected);
  EXPECT_EQ(db_->Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsVersionUpdate,
                         ::testing::Values(VersionCase{u"3.0.0.5", 205}, VersionCase{u"1.2.3.4", 4},
                                           VersionCase{u"2.9.9.9", 9}, VersionCase{u"0.0.0.0", 0}));

// Uses the fixture without a parameter, so GetParam must not be called in this body.
TEST_F(SettingsVersionUpdate, RowsTitlesAndDeployer) {
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_LIST (app_idx, site_idx, code, app_pkg_name, app_version) "
                        "VALUES (2, 1, 'B', 'Other', '0.1')"));
  // The title buffers are inputs too: one that starts with text is filled, and one that starts
  // with a zero is left as it is. The x only marks them as wanted.
  TCHAR title[MAX_PATH] = u"x";
  TCHAR full[MAX_PATH] = u"x";
  TCHAR untouched[MAX_PATH] = {};
  ASSERT_EQ(GfxUpdateAppVersion(*db_, &s_, nullptr, u"1.5.0.3", 150, u"77", FALSE, title, full, 3, u"배포자", 1,
                                FALSE),
            1);
  // Without a package name only the record's own row changes.
  EXPECT_EQ(db_->Text("SELECT app_version FROM APP_LIST WHERE app_idx = 2"), "0.1");
  EXPECT_EQ(db_->Text("SELECT app_version FROM APP_LIST WHERE app_idx = 1"), "1.5.0.3");
  EXPECT_EQ(db_->Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 150);
  EXPECT_EQ(db_->Text("SELECT g_deployer FROM APP_LIST WHERE app_idx = 1"), "배포자");
  EXPECT_EQ(db_->Int("SELECT auto_upgrade FROM APP_LIST WHERE app_idx = 1"), 1);
  EXPECT_EQ(std::u16string(title), u"Korvath - v1.5.0.3");
  // rfind with position 0 tests for a prefix. The text after the colon is not compared.
  EXPECT_EQ(std::u16string(full).rfind(u"Korvath (Build v77 : ", 0), 0u);
  EXPECT_EQ(Str(s_.app_version), u"1.5.0.3");
  EXPECT_EQ(s_.last_version, 150);

  // The record's package, when asked for.
  free(s_.app_pkg_name);
  s_.app_pkg_name = tcsdup(u"Other");
  // An empty package name together with TRUE at the end selects rows by the record's own package,
  // here row 2 only. With FALSE, as above, the record's row would be updated.
  ASSERT_EQ(GfxUpdateAppVersion(*db_, &s_, u"", u"0.2", 2, nullptr, FALSE, untouched, nullptr, -1, nullptr, 5, TRUE),
            1);
  EXPECT_EQ(db_->Text("SELECT app_version FROM APP_LIST WHERE app_idx = 2"), "0.2");
  EXPECT_EQ(db_->Text("SELECT app_version FROM APP_LIST WHERE app_idx = 1"), "1.5.0.3");
  EXPECT_EQ(untouched[0], 0);  // an empty title out is left alone

  // A package that no row has updates nothing and fails.
  EXPECT_EQ(GfxUpdateAppVersion(*db_, &s_, u"Nope", u"9.0", 9, nullptr, FALSE, nullptr, nullptr, -1, nullptr, -1,
                                FALSE),
            0);
  // Still the 2 of the last successful call; the failed one with 9 did not reach the record.
  EXPECT_EQ(s_.last_version, 2);

  // Without any title the fixed text.
  free(s_.title);
  // Null after the free, because the record is cleared again in TearDown and would otherwise free
  // the text twice.
  s_.title = nullptr;
  free(s_.app_title);
  // Empty, not null: an empty title has to count as absent too before the fixed name is used.
  s_.app_title = tcsdup(u"");
  ASSERT_EQ(GfxUpdateAppVersion(*db_, &s_, u"Korvath", u"1.0", 1, nullptr, FALSE, title, nullptr, -1, nullptr, -1,
                                FALSE),
            1);
  EXPECT_EQ(std::u16string(title), u"Pellard - v1.0");
}

TEST_F(SettingsSaveTest, VersionUpdateByPath) {
  db_.reset();
  std::u16string path = Wide(path_);
  EXPECT_EQ(GfxUpdateAppVersionByPath(path.c_str(), &s_, u"Korvath", u"3.0.0.5", 0, nullptr, nullptr, nullptr, -1,
                                      nullptr, -1, FALSE),
            1);
  Db check(path_);
  EXPECT_EQ(check.Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 205);
  std::u16string missing = Wide(path_ + ".missing");
  EXPECT_EQ(GfxUpdateAppVersionByPath(missing.c_str(), &s_, u"Korvath", u"3.0.0.5", 0, nullptr, nullptr, nullptr, -1,
                                      nullptr, -1, FALSE),
            0);
  // A missing path must fail without leaving a new, empty database behind.
  EXPECT_FALSE(std::filesystem::exists(path_ + ".missing"));
}

TEST_F(SettingsSaveTest, CompanyNameUpdateInsertsTheFirstSite) {
  // Removes every site and detaches the application rows, so the function has to create site 1 and
  // link the application to it.
  ASSERT_TRUE(db_->Exec("DELETE FROM SITES; UPDATE APP_LIST SET site_idx = 0"));
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName2(*db_, u"acme", u"에이크미", u"Acme Tool", u"http://acme"), 1);
  EXPECT_EQ(db_->Text("SELECT sid || '|' || name || '|' || homepage FROM SITES WHERE site_idx = 1"),
            "acme|에이크미|http://acme");
  // One title argument fills three columns, and site_idx changes from 0 to 1.
  EXPECT_EQ(db_->Text("SELECT app_title || '|' || splash_title || '|' || tooltip_msg || '|' || site_idx "
                      "FROM APP_LIST WHERE app_idx = 1"),
            "Acme Tool|Acme Tool|Acme Tool|1");
  // An existing site 1 is updated in place.
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName2(*db_, u"acme2", u"Acme", u"T", nullptr), 1);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM SITES"), 1);
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName2(*db_, nullptr, u"Acme", u"T", nullptr), 0);
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName2(*db_, u"a", u"", u"T", nullptr), 0);

  // Closed so that the path variant works on the file alone. It opens an existing file only, and a
  // missing one gives 0.
  db_.reset();
  std::u16string path = Wide(path_);
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName(path.c_str(), u"b", u"B", u"T", nullptr), 1);
  std::u16string missing = Wide(path_ + ".x");
  EXPECT_EQ(GfxUpdateSettingsDbByCompanyName(missing.c_str(), u"b", u"B", u"T", nullptr), 0);
}

TEST_F(SettingsSaveTest, InitialSaveToFile) {
  db_.reset();
  // A value that the row does not hold yet, so the check below can pass only if the save wrote it.
  s_.language_type = 4;
  std::u16string path = Wide(path_);
  EXPECT_EQ(GfxSaveAppInitialSettingsFromFile(path.c_str(), &s_), 1);
  Db check(path_);
  EXPECT_EQ(check.Int("SELECT language_type FROM APP_LIST WHERE app_idx = 1"), 4);
}

TEST_F(SettingsSaveTest, PackageCopyKeepsNoSecret) {
  // Every planted value shares one prefix, so a single search of the raw file finds any that is
  // left, whichever column it came from.
  ASSERT_TRUE(db_->Exec("UPDATE APP_LIST SET crypted_data = 'SECRET-A', secret_data = 'SECRET-B', "
                        "ftp_pwd = 'SECRET-C', svn_pwd = 'SECRET-D', sign_key_store_pwd = 'SECRET-E', "
                        "issue_db_pwd = 'SECRET-F', erp_pwd = 'SECRET-G', git_backup_pw = 'SECRET-H', "
                        "install_dir = 'C:\\Korvath' WHERE app_idx = 1"));
  // This row is marked invalid. Its password has to go as well, though the row itself must remain.
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_LIST (app_idx, site_idx, code, shop_pwd, is_valid) "
                        "VALUES (2, 1, 'OLD', 'SECRET-I', 0)"));
  ASSERT_TRUE(db_->Exec("UPDATE SITES SET tel = '02-123', email = 'a@b' WHERE site_idx = 1"));
  db_.reset();

  std::u16string path = Wide(path_);
  int site = -1, app = -1, deployer = -1, distributor = -1;
  // Left uninitialized on purpose: the values read below can come only from the call.
  TCHAR title[MAX_PATH], appTitle[MAX_PATH], install[MAX_PATH], version[MAX_PATH], deployerName[MAX_PATH],
      distributorName[MAX_PATH], comId[MAX_PATH], comName[MAX_PATH], tel[MAX_PATH], email[MAX_PATH],
      homepage[MAX_PATH];
  EXPECT_EQ(GfxGetCompanyInfoFromSettingsDb(path.c_str(), u"Korvath", &site, &app, title, appTitle, install, version,
                                            2, u"Dep", 5, u"Dist", u"Packaged", TRUE, &deployer, deployerName,
                                            &distributor, distributorName, comId, comName, tel, email, homepage),
            0);
  EXPECT_EQ(site, 1);
  EXPECT_EQ(app, 1);
  // The title, deployer and distributor outs repeat the arguments passed in, while the application
  // title, folder, version and company fields come from the stored rows.
  EXPECT_EQ(std::u16string(title), u"Packaged");
  EXPECT_EQ(std::u16string(appTitle), u"Korvath");
  EXPECT_EQ(std::u16string(install), u"C:\\Korvath");
  EXPECT_EQ(std::u16string(version), u"1.0.0.1");
  EXPECT_EQ(deployer, 2);
  EXPECT_EQ(std::u16string(deployerName), u"Dep");
  EXPECT_EQ(distributor, 5);
  EXPECT_EQ(std::u16string(distributorName), u"Dist");
  EXPECT_EQ(std::u16string(comId), u"tarvel");
  EXPECT_EQ(std::u16string(tel), u"02-123");
  EXPECT_EQ(std::u16string(email), u"a@b");

  // No secret remains anywhere in the file, not even in freed pages.
  const std::string bytes = settings_test::FileBytes(path_);
  EXPECT_EQ(bytes.find("SECRET-"), std::string::npos);
  // The connection string planted in SetUp has to be gone along with the marked values.
  EXPECT_EQ(bytes.find("Pwd=kept"), std::string::npos);
  Db check(path_);
  // The two-letter password from SetUp is too short for a meaningful byte search, so the column is
  // checked instead.
  EXPECT_EQ(check.Text("SELECT login_pwd FROM APP_LIST WHERE app_idx = 1"), "");
  EXPECT_EQ(check.Text("SELECT code FROM APP_LIST WHERE app_idx = 2"), "OLD");

  // Without a valid row every out is empty.
  TCHAR none[MAX_PATH] = u"stale";
  int noneIdx = 7;
  std::u16string missing = Wide(path_ + ".none");
  GfxGetCompanyInfoFromSettingsDb(missing.c_str(), nullptr, &noneIdx, nullptr, none, nullptr, nullptr, nullptr, -1,
                                  nullptr, -1, nullptr, nullptr, FALSE, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(noneIdx, 0);
}

}  // namespace
