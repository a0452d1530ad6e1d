#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/systime.h"
#include "settings_crypted_data.h"
#include "settings_test_db.h"
#include "text_cipher.h"

namespace {

using settings_test::Db;
using settings_test::Wide;

constexpr SYSTEMTIME kNoteTime{2024, 3, 6, 9, 9, 3, 1, 0};  // 2024-03-09 09:03:01
constexpr TCHAR kTable[] = u"WX_USER_DATA";
constexpr TCHAR kCode[] = u"private.login.info";

std::string SettingsKey() {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  return key;
}

// Plain text of a settings cipher text under a date, "<null>" when it does not decipher.
std::string Decipher(const char* cipher, WORD year, WORD month, WORD day) {
  int n = 0;
  char* plain = GfxCipherDecrypt2A(cipher, SettingsKey().c_str(), &n, year, month, day, 0, 0, 0, 0, 0, 0, FALSE);
  std::string out = plain ? std::string(plain, n) : "<null>";
  free(plain);
  return out;
}

std::u16string Take(TCHAR* t) {
  std::u16string s = t ? std::u16string(t) : u"<null>";
  free(t);
  return s;
}
std::string Take(char* t) {
  std::string s = t ? std::string(t) : "<null>";
  free(t);
  return s;
}

class CryptedDataTest : public settings_test::StagedDatabaseTest {
 protected:
  void SetUp() override { OpenCopy("crypted-data"); }
};

TEST_F(CryptedDataTest, NoteSavedAndLoadedBackDecipheredByItsOwnDate) {
  char* cipher = nullptr;
  int length = -1;
  ASSERT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 0, 7, kCode, &kNoteTime, u"은행", u"메모", u"id=kim;pw=비밀",
                                   &cipher, &length),
            SQLITE_OK);
  ASSERT_NE(cipher, nullptr);
  EXPECT_EQ(length, static_cast<int>(strlen(cipher)));
  EXPECT_EQ(db_->Text("SELECT mod_date FROM WX_USER_DATA WHERE code = 'private.login.info'"), "2024-3-9 9:3:1");
  EXPECT_EQ(db_->Int("SELECT com_idx FROM WX_USER_DATA"), 1);  // company 0 is stored as 1
  EXPECT_EQ(db_->Text("SELECT crypted_data FROM WX_USER_DATA"), cipher);
  EXPECT_EQ(db_->Text("SELECT title FROM WX_USER_DATA"), "은행");  // UTF-8 in the file
  EXPECT_EQ(Decipher(cipher, 2024, 3, 9), platform::WideToAnsi(u"id=kim;pw=비밀"));
  free(cipher);

  SYSTEMTIME when{1, 1, 1, 1, 1, 1, 1, 1};
  TCHAR* title = nullptr;
  TCHAR* description = nullptr;
  char* stored = nullptr;
  ASSERT_EQ(GfxLoadCryptedData(*db_, kTable, -5, 7, kCode, &when, &title, &description, &stored), SQLITE_OK);
  EXPECT_EQ(when.wYear, 2024);
  EXPECT_EQ(when.wMonth, 3);
  EXPECT_EQ(when.wDay, 9);
  EXPECT_EQ(when.wHour + when.wMinute + when.wSecond + when.wMilliseconds, 0);
  EXPECT_EQ(Take(title), u"은행");
  EXPECT_EQ(Take(description), u"메모");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(Decipher(stored, when.wYear, when.wMonth, when.wDay), platform::WideToAnsi(u"id=kim;pw=비밀"));
  EXPECT_EQ(Decipher(stored, 2024, 3, 10).find("id=kim"), std::string::npos);
  free(stored);
}

TEST_F(CryptedDataTest, SecondSaveUpdatesTheRowAnotherCodeAddsOne) {
  SYSTEMTIME later{2025, 12, 0, 31, 23, 59, 58, 0};
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, &kNoteTime, u"a", u"b", u"first", nullptr, nullptr), 0);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, &later, nullptr, nullptr, u"second", nullptr, nullptr),
            0);
  EXPECT_EQ(db_->Int("SELECT count(*) FROM WX_USER_DATA"), 1);
  EXPECT_EQ(db_->Text("SELECT mod_date FROM WX_USER_DATA"), "2025-12-31 23:59:58");
  EXPECT_EQ(db_->Text("SELECT title || '|' || description FROM WX_USER_DATA"), "|");  // absent: empty
  EXPECT_EQ(Decipher(db_->Text("SELECT crypted_data FROM WX_USER_DATA").c_str(), 2025, 12, 31), "second");

  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, u"other", &later, u"t", u"d", u"x", nullptr, nullptr), 0);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 8, kCode, &later, u"t", u"d", u"y", nullptr, nullptr), 0);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 2, 7, kCode, &later, u"t", u"d", u"z", nullptr, nullptr), 0);
  EXPECT_EQ(db_->Int("SELECT count(*) FROM WX_USER_DATA"), 4);
}

TEST_F(CryptedDataTest, EmptyPlainTextStoresEmptyCipherText) {
  char* cipher = reinterpret_cast<char*>(1);
  int length = -1;
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, &kNoteTime, u"t", u"d", u"", &cipher, &length), 0);
  EXPECT_EQ(cipher, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(db_->Text("SELECT crypted_data FROM WX_USER_DATA"), "");

  char* stored = reinterpret_cast<char*>(1);
  EXPECT_EQ(GfxLoadCryptedData(*db_, kTable, 1, 7, kCode, nullptr, nullptr, nullptr, &stored), 0);
  EXPECT_EQ(Take(stored), "");
}

TEST_F(CryptedDataTest, CurrentLocalTimeWhenNoneIsGiven) {
  platform::ManualClock clock(platform::SystemTimeToUnixMs(SYSTEMTIME{2026, 2, 0, 28, 10, 4, 5, 0}), 0, 0);
  platform::ScopedTestClock scoped(&clock);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, nullptr, u"", u"", u"now", nullptr, nullptr), 0);
  EXPECT_EQ(db_->Text("SELECT mod_date FROM WX_USER_DATA"), "2026-2-28 10:4:5");
  EXPECT_EQ(Decipher(db_->Text("SELECT crypted_data FROM WX_USER_DATA").c_str(), 2026, 2, 28), "now");
}

TEST_F(CryptedDataTest, MissingArgumentsAndRowsGiveTheNeutralResults) {
  char* cipher = reinterpret_cast<char*>(1);
  int length = -1;
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, nullptr, &kNoteTime, u"", u"", u"x", &cipher, &length), -1);
  EXPECT_EQ(cipher, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, u"", &kNoteTime, u"", u"", u"x", nullptr, nullptr), -1);
  EXPECT_EQ(db_->Int("SELECT count(*) FROM WX_USER_DATA"), 0);

  // The table name goes into the SQL text: anything but a plain identifier is refused.
  const TCHAR* badNames[] = {u"WX_USER_DATA; DROP TABLE APP_LIST", u"\"WX\"", u"1TABLE", u"", nullptr};
  for (const TCHAR* bad : badNames) {
    EXPECT_EQ(GfxSaveDataByEncrypted(*db_, bad, 1, 7, kCode, &kNoteTime, u"", u"", u"x", nullptr, nullptr),
              SQLITE_ERROR);
    EXPECT_EQ(GfxLoadCryptedData(*db_, bad, 1, 7, kCode, nullptr, nullptr, nullptr, nullptr), SQLITE_ERROR);
  }
  EXPECT_EQ(db_->Int("SELECT count(*) FROM APP_LIST"), 1);

  // A failed write (no such table) still hands out the cipher text.
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, u"NO_TABLE", 1, 7, kCode, &kNoteTime, u"", u"", u"kept", &cipher, &length),
            SQLITE_ERROR);
  ASSERT_NE(cipher, nullptr);
  EXPECT_EQ(Decipher(cipher, 2024, 3, 9), "kept");
  free(cipher);
  EXPECT_EQ(GfxSaveDataByEncrypted(nullptr, kTable, 1, 7, kCode, &kNoteTime, u"", u"", u"x", nullptr, nullptr),
            SQLITE_MISUSE);

  // No row: result 0, every out null and the date zero.
  SYSTEMTIME when{1, 1, 1, 1, 1, 1, 1, 1};
  TCHAR* title = reinterpret_cast<TCHAR*>(1);
  TCHAR* description = reinterpret_cast<TCHAR*>(1);
  char* stored = reinterpret_cast<char*>(1);
  EXPECT_EQ(GfxLoadCryptedData(*db_, kTable, 1, 7, kCode, &when, &title, &description, &stored), 0);
  EXPECT_EQ(title, nullptr);
  EXPECT_EQ(description, nullptr);
  EXPECT_EQ(stored, nullptr);
  EXPECT_EQ(when.wYear + when.wMonth + when.wDay + when.wHour, 0);
  EXPECT_EQ(GfxLoadCryptedData(nullptr, kTable, 1, 7, kCode, nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(GfxLoadCryptedData(*db_, kTable, 1, 7, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_NE(GfxLoadCryptedData(*db_, u"NO_TABLE", 1, 7, kCode, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(CryptedDataTest, ValuesAreBoundNotSpliced) {
  const TCHAR* code = u"x' OR '1'='1";
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, &kNoteTime, u"", u"", u"mine", nullptr, nullptr), 0);
  char* stored = nullptr;
  EXPECT_EQ(GfxLoadCryptedData(*db_, kTable, 1, 7, code, nullptr, nullptr, nullptr, &stored), 0);
  EXPECT_EQ(stored, nullptr);
  EXPECT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, code, &kNoteTime, u"'); --", u"", u"x", nullptr, nullptr), 0);
  EXPECT_EQ(db_->Int("SELECT count(*) FROM WX_USER_DATA"), 2);
  EXPECT_EQ(db_->Text("SELECT title FROM WX_USER_DATA WHERE code = 'x'' OR ''1''=''1'"), "'); --");
}

TEST_F(CryptedDataTest, ApplicationRecordWithItsTime) {
  struct Case {
    const char* text;
    BOOL encipher;
    const char* stored;  // null: the cipher text of `text`
  } cases[] = {
      {"", TRUE, ""},
      {nullptr, FALSE, ""},
      {"ALREADY+ENCIPHERED==", FALSE, "ALREADY+ENCIPHERED=="},
      {"machine=abc;mode=2", TRUE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "<null>");
    ASSERT_TRUE(db_->Exec("UPDATE APP_LIST SET crypted_data = 'old', crypt_time = ''"));
    EXPECT_EQ(GfxSaveCryptedDataToDbWithTimeA(*db_, 0, c.text, &kNoteTime, c.encipher), SQLITE_OK);
    EXPECT_EQ(db_->Text("SELECT crypt_time FROM APP_LIST WHERE app_idx = 1"), "2024-03-09 09:03:01");
    const std::string stored = db_->Text("SELECT crypted_data FROM APP_LIST WHERE app_idx = 1");
    if (c.stored)
      EXPECT_EQ(stored, c.stored);
    else
      EXPECT_EQ(Decipher(stored.c_str(), 2024, 3, 9), c.text);
  }
  EXPECT_EQ(GfxSaveCryptedDataToDbWithTimeA(nullptr, 1, "x", &kNoteTime, TRUE), 1);
  EXPECT_EQ(GfxSaveCryptedDataToDbWithTimeA(*db_, 1, "x", nullptr, TRUE), SQLITE_MISUSE);
  Db empty(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  EXPECT_EQ(GfxSaveCryptedDataToDbWithTimeA(empty, 1, "x", &kNoteTime, TRUE), SQLITE_ERROR);
}

// The package copy: every secret column of every application row and every
// note row goes, nothing else changes, and no cleared byte stays in the file.
TEST_F(CryptedDataTest, PackageCopyLosesEverySecret) {
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_LIST (app_idx, site_idx, code, title, is_valid) "
                        "VALUES (2, 1, 'SECOND', 'Second app', 0)"));
  std::string set, isNull;
  const char* secrets[] = {"crypted_data",     "secret_data",   "dbcon_string",     "login_pwd",
                           "default_login_pwd", "msng_db_pwd",  "svn_pwd",          "svn_backup_pwd",
                           "sign_key_file_pwd", "sign_key_store_pwd", "ftp_pwd",    "shop_pwd",
                           "erp_pwd",          "issue_svr_pwd", "issue_db_pwd",     "git_backup_pw",
                           "issue_access_key", "device_restrict"};
  for (const char* c : secrets) {
    set += std::string(set.empty() ? "" : ", ") + c + " = 'SECRET-" + c + "-' || app_idx";
    isNull += std::string(isNull.empty() ? "" : " AND ") + c + " IS NULL";
  }
  ASSERT_TRUE(db_->Exec("UPDATE APP_LIST SET " + set));
  ASSERT_EQ(GfxSaveDataByEncrypted(*db_, kTable, 1, 7, kCode, &kNoteTime, u"NOTE-TITLE", u"NOTE-DESC",
                                   u"private", nullptr, nullptr),
            0);
  const std::string noteCipher = db_->Text("SELECT crypted_data FROM WX_USER_DATA");
  const std::string before = db_->Text("SELECT group_concat(app_idx || title || crypt_time || filename || "
                                       "svn_uid || ftp_uid, '|') FROM APP_LIST");
  db_.reset();
  ASSERT_NE(settings_test::FileBytes(path_).find("SECRET-"), std::string::npos);

  const std::u16string path = Wide(path_);
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(path.c_str()), 0);

  Db check(path_);
  EXPECT_EQ(check.Int("SELECT count(*) FROM APP_LIST WHERE " + isNull), 2);
  EXPECT_EQ(check.Text("SELECT group_concat(app_idx || title || crypt_time || filename || svn_uid || ftp_uid, '|') "
                       "FROM APP_LIST"),
            before);
  EXPECT_EQ(check.Int("SELECT count(*) FROM WX_USER_DATA"), 0);
  EXPECT_EQ(check.Text("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
  const std::string bytes = settings_test::FileBytes(path_);
  EXPECT_EQ(bytes.find("SECRET-"), std::string::npos);
  EXPECT_EQ(bytes.find("NOTE-TITLE"), std::string::npos);
  EXPECT_EQ(bytes.find(noteCipher), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
}

TEST(CryptedDataClearTest, MissingOrForeignFilesChangeNothing) {
  const std::string folder = korvath::testing::MakeTempDir("crypted-clear");
  const std::string missing = folder + "/none.db";
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(Wide(missing).c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(nullptr), 0);
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(u""), 0);

  const std::string text = korvath::testing::WriteFile(folder + "/notes.txt", "not a database, SECRET");
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(Wide(text).c_str()), 0);
  EXPECT_EQ(settings_test::FileBytes(text), "not a database, SECRET");

  // A database without APP_LIST keeps its tables.
  const std::string other = folder + "/other.db";
  {
    Db db(other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(db.Exec("CREATE TABLE T (crypted_data TEXT); INSERT INTO T VALUES ('kept')"));
  }
  EXPECT_EQ(GfxSettingsDbCryptedDataClear(Wide(other).c_str()), 0);
  Db db(other);
  EXPECT_EQ(db.Text("SELECT crypted_data FROM T"), "kept");
}

}  // namespace
