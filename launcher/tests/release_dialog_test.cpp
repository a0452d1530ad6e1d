// The update dialog's two callbacks in the application object over a copy of
// the shipped settings database, and the start-up's release check reaching
// the dialog with the keys of Settings/vexa_init_run.txt.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <string>

#include "download_dlg.h"
#include "korvath_app.h"
#include "launcher_process.h"
#include "platform/base/codepage.h"
#include "release_replies.h"
#include "webapi_standin.h"

using namespace std::chrono_literals;
using launcher_test::LauncherProcess;
using launcher_test::MakeStageCopy;

namespace {

std::string One(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  std::string out = "<none>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    // Copied into the string at once, since SQLite's text pointer is no longer valid after
    // sqlite3_finalize.
    out = t ? reinterpret_cast<const char*>(t) : "<null>";
  }
  sqlite3_finalize(st);
  return out;
}

// Two connections work on one database file: the application object writes through its own, and
// `db_` reads the result back. The checks thus see what reached the file and not just what the
// application object reports.
class ReleaseDialogCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_ = MakeStageCopy("dlcb", "");
    dbPath_ = stage_ + "/Settings/app-settings.db";
    ASSERT_TRUE(app_.OpenSettingsDb(platform::Utf8ToWide(dbPath_).c_str()));
    ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  // Also correct after a SetUp that stopped early: `db_` is then null, which sqlite3_close
  // accepts.
  void TearDown() override { sqlite3_close(db_); }
  // Fixes the arguments that the tests do not vary. The 3 is the com_idx under which the
  // APP_MODULES row is looked up later.
  int Call(int service, int type, int module, int fileIndex, const char16_t* code, int version, int files) {
    return CBXAppRegisterApp::DownloadVersionCallback(&app_, service, type, 3, 4, 12, module, 0, code, u"Title",
                                                      u"1.2", fileIndex, version, files);
  }
  CBXAppRegisterApp app_;
  std::string stage_, dbPath_;
  sqlite3* db_ = nullptr;
};

// The calls build on each other and must stay in this order: recording 9 returns 0 as there was no
// earlier version, recording 11 returns the 9, and reading then gives 11.
TEST_F(ReleaseDialogCallbackTest, RecordsModuleReleasesAndMenuVersions) {
  // Type 2 records the release and hands back the version it had before.
  EXPECT_EQ(Call(12, 2, 77, 5, u"M5", 9, 2), 0);
  EXPECT_EQ(One(db_, "SELECT version || ',' || file_cnt || ',' || module_id FROM APP_MODULES WHERE com_idx = 3 AND "
                     "module_idx = 77 AND release_idx = 5"),
            "9,2,M5");
  EXPECT_EQ(Call(12, 2, 77, 5, u"M5", 11, 1), 9);
  // Type 3 reads it.
  EXPECT_EQ(Call(12, 3, 77, 5, u"M5", 0, 0), 11);
  // Release 6 was never recorded for module 77. The result 0 shows that a version belongs to the
  // module and release index together.
  EXPECT_EQ(Call(12, 3, 77, 6, u"M5", 0, 0), 0);
  // Type 5 sets the menu entry's release version of the run settings' application.
  ASSERT_EQ(sqlite3_exec(db_,
                         "INSERT INTO APP_MENU_INFO (app_idx, menu_code, release_version) VALUES (4, 'vexa.m5', 1), "
                         "(2, 'vexa.m5', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string code = "vexa.m5", app = "4";
  // Selects which of the two rows with the same menu code is changed: application 4 gets 345, and
  // the row of application 2 has to keep its 1.
  app_.Settings().project_idx = 4;
  // The return value is an SQLite result code for this type, whereas types 2 and 3 return a
  // version number.
  EXPECT_EQ(Call(12, 5, 0, 5, platform::Utf8ToWide(code).c_str(), 345, 1), SQLITE_OK);
  EXPECT_EQ(One(db_, "SELECT release_version FROM APP_MENU_INFO WHERE menu_code = '" + code + "' AND app_idx = " + app),
            "345");
  EXPECT_EQ(One(db_, "SELECT release_version FROM APP_MENU_INFO WHERE menu_code = 'vexa.m5' AND app_idx = 2"), "1");
  // Other services and types do nothing.
  EXPECT_EQ(Call(11, 2, 78, 5, u"M6", 9, 1), 0);
  EXPECT_EQ(Call(12, 4, 78, 5, u"M6", 9, 1), 0);
  // Module 78 is used only by the two calls above, so a count of 0 proves that neither of them
  // wrote a row.
  EXPECT_EQ(One(db_, "SELECT COUNT(*) FROM APP_MODULES WHERE module_idx = 78"), "0");
  // Version 11 is stored for this module and release, so the 0 comes from the null application
  // object and not from an empty table.
  EXPECT_EQ(CBXAppRegisterApp::DownloadVersionCallback(nullptr, 12, 3, 3, 4, 12, 77, 0, u"M5", nullptr, nullptr, 5, 0,
                                                       0),
            0);
}

TEST_F(ReleaseDialogCallbackTest, TheTextCallbackFillsTheBufferFromTheLookup) {
  TCHAR out[DOWNLOAD_TEXT_CAPACITY];
  // Filled with a non-zero pattern so that an untouched buffer cannot pass for an empty or
  // terminated string.
  std::memset(out, 0x55, sizeof out);
  // The number before the buffer picks the text: 1 gives the English one, and 2 in the next call
  // gives the Korean one. The return value 1 means that the buffer was filled.
  EXPECT_EQ(CBXAppRegisterApp::DownloadTextCallback(&app_, u"cancel", u"Cancel", u"취소", u"x", 0, 1, out, nullptr),
            1);
  EXPECT_EQ(std::u16string(out), u"Cancel");
  EXPECT_EQ(CBXAppRegisterApp::DownloadTextCallback(&app_, u"cancel", u"Cancel", u"취소", nullptr, 0, 2, out, nullptr),
            1);
  EXPECT_EQ(std::u16string(out), u"취소");
  EXPECT_EQ(CBXAppRegisterApp::DownloadTextCallback(&app_, u"cancel", u"Cancel", u"취소", nullptr, 0, 1, nullptr,
                                                    nullptr),
            0);
  EXPECT_EQ(CBXAppRegisterApp::DownloadTextCallback(nullptr, u"cancel", u"Cancel", u"취소", nullptr, 0, 1, out, nullptr),
            0);
  // The buffer still held the Korean text from the earlier call, so this shows that the call
  // without an application object empties it as well as returning 0.
  EXPECT_EQ(out[0], 0);
}

class ReleaseDialogProcessTest : public korvath::testing::WebApiTest {};

// The web API and the upgrade switch come only from the start-up file: the
// check reaches the stand-in and its reply reaches the update dialog.
TEST_F(ReleaseDialogProcessTest, TheStartUpFilesKeysReachTheReleaseCheckAndTheDialog) {
  using korvath::testing::ReleaseReply;
  // The two rows cover different ends of the dialog: a blocked reply ends it with 1, and a reply
  // with error 3 ends it with 2 even though it announces two releases.
  struct Row {
    const char* name;
    std::string reply;
    const char* line;
  } rows[] = {
      {"blocked",
       ReleaseReply().Items({{"blocked", "1"}, {"pkg_version", "7"}}).Item({{"idx", "1"}, {"url", "a"}}).Body(),
       "download dialog ended with 1 (blocked 1, full install 0, installed 0, failed 0)"},
      {"empty", ReleaseReply().Error(3).TotalCount(2).Body(),
       "download dialog ended with 2 (blocked 0, full install 0, installed 0, failed 0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute("app/release_check2", korvath::testing::Reply::Ok(row.reply));
    const std::string init = std::string("DLL_PATH = PlugIn\\Frewmont.dll\nWEB_API_URL = ") + api_.base_url() +
                             "/api\nWEB_API_TYPE = 3\nAUTO_UPGRADE = 1\nWEB_C_API_KEY = init-key\n";
    const std::string stage = MakeStageCopy(row.name, init);
    LauncherProcess p;
    ASSERT_TRUE(p.Start(stage, {}));
    ASSERT_TRUE(p.WaitForLine("Korvath: main window shown", 30s)) << p.Output();
    // Looked up as soon as the main window is shown. The test sends the dialog no input, so it has
    // to end by itself before that point.
    EXPECT_NE(p.Output().find(row.line), std::string::npos) << p.Output();
    ASSERT_GE(api_.request_count(), 1u);
    // The key appears only in the start-up text above, so finding it in the request header shows
    // that the file's values were used.
    EXPECT_EQ(api_.requests().at(0).Header("X-TARVEL-API-Key").value_or(""), "init-key");
    p.Wait(1ms);  // ended by the destructor
  }
}

}  // namespace
