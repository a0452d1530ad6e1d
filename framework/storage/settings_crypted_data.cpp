// Enciphered rows of the settings databases.
#include "settings_crypted_data.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "settings_db_columns.h"
#include "settings_db_sqlite.h"
#include "str_date.h"
#include "text_cipher.h"

using kv_settings::Statement;

namespace {

// The settings cipher key for the length of one call, wiped afterwards.
class SettingsKey {
 public:
  SettingsKey() { GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key_); }
  ~SettingsKey() { std::memset(key_, 0, sizeof(key_)); }
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;
  const char* get() const { return key_; }

 private:
  char key_[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
};

// The table name is put into the SQL text (an identifier cannot be bound), so
// only plain identifiers are taken: a letter or '_', then letters, digits and
// '_'. Returns the quoted name, or empty.
std::string QuotedTable(const TCHAR* table) {
  if (!table || !*table) return {};
  std::string name;
  for (const TCHAR* p = table; *p; ++p) {
    const TCHAR c = *p;
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool digit = c >= u'0' && c <= u'9';
    if (!letter && !(digit && p != table)) return {};
    name += static_cast<char>(c);
  }
  return "\"" + name + "\"";
}

void FreeCipher(char* text) {
  if (!text) return;
  std::memset(text, 0, std::strlen(text));
  free(text);
}

}  // namespace

int GfxSaveDataByEncrypted(sqlite3* db, const TCHAR* table, int comIdx, int userIdx, const TCHAR* code,
                           const SYSTEMTIME* when, const TCHAR* title, const TCHAR* description, const TCHAR* plain,
                           char** cipherOut, int* cipherLen) {
  if (cipherOut) *cipherOut = nullptr;
  if (cipherLen) *cipherLen = 0;
  SYSTEMTIME st{};
  if (when)
    st = *when;
  else
    GetLocalTime(&st);
  if (comIdx < 1) comIdx = 1;
  if (!code || !*code) return -1;

  int length = 0;
  char* cipher = nullptr;
  {
    SettingsKey key;
    cipher = GfxCipherEncrypt2W(plain, key.get(), &length, st.wYear, st.wMonth, st.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  }
  if (!cipher) length = 0;

  int rc = SQLITE_MISUSE;
  const std::string name = QuotedTable(table);
  if (name.empty()) {
    rc = SQLITE_ERROR;
  } else if (db) {
    Statement look(db, ("SELECT mod_date, code FROM " + name +
                        " WHERE com_idx = ?1 AND user_idx = ?2 AND code = ?3 LIMIT 1").c_str());
    look.BindInt(1, comIdx);
    look.BindInt(2, userIdx);
    look.BindText(3, code);
    const int found = look.Step();
    if (found == SQLITE_ROW || found == SQLITE_DONE) {
      const std::string sql =
          found == SQLITE_ROW
              ? "UPDATE " + name +
                    " SET mod_date = ?4, title = ?5, description = ?6, crypted_data = ?7"
                    " WHERE com_idx = ?1 AND user_idx = ?2 AND code = ?3"
              : "INSERT INTO " + name +
                    " (com_idx, user_idx, code, mod_date, title, description, crypted_data)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
      Statement write(db, sql.c_str());
      write.BindInt(1, comIdx);
      write.BindInt(2, userIdx);
      write.BindText(3, code);
      write.BindUtf8(4, kv_settings::DateTimeText(st));
      write.BindText(5, title);
      write.BindText(6, description);
      write.BindBytes(7, cipher);
      rc = write.Exec();
    } else {
      rc = found;
    }
  }

  if (cipherOut)
    *cipherOut = cipher;
  else
    FreeCipher(cipher);
  if (cipherLen) *cipherLen = length;
  return rc;
}

int GfxLoadCryptedData(sqlite3* db, const TCHAR* table, int comIdx, int userIdx, const TCHAR* code,
                       SYSTEMTIME* when, TCHAR** titleOut, TCHAR** descriptionOut, char** cipherOut) {
  if (when) *when = SYSTEMTIME{};
  if (titleOut) *titleOut = nullptr;
  if (descriptionOut) *descriptionOut = nullptr;
  if (cipherOut) *cipherOut = nullptr;
  if (!db || !code || !*code) return -1;
  if (comIdx < 1) comIdx = 1;
  const std::string name = QuotedTable(table);
  if (name.empty()) return SQLITE_ERROR;

  Statement q(db, ("SELECT mod_date, title, description, crypted_data FROM " + name +
                   " WHERE com_idx = ?1 AND user_idx = ?2 AND code = ?3 LIMIT 1").c_str());
  if (q.prepareResult() != SQLITE_OK) return q.prepareResult();
  q.BindInt(1, comIdx);
  q.BindInt(2, userIdx);
  q.BindText(3, code);
  if (q.Step() != SQLITE_ROW) return SQLITE_OK;

  if (when) {
    // The key stamp is the date alone.
    Str2DateA(q.ColumnBytes(0), when, 0, 0, nullptr, nullptr);
    when->wHour = when->wMinute = when->wSecond = when->wMilliseconds = 0;
  }
  if (titleOut) *titleOut = q.ColumnHeapText(1);
  if (descriptionOut) *descriptionOut = q.ColumnHeapText(2);
  if (cipherOut) *cipherOut = kv_settings::HeapBytes(platform::WideToAnsi(q.ColumnText(3)));
  return SQLITE_OK;
}

int GfxSaveCryptedDataToDbWithTimeA(sqlite3* db, int appIdx, const char* text, const SYSTEMTIME* when,
                                    BOOL encipher) {
  if (!db) return 1;
  if (!when) return SQLITE_MISUSE;
  if (appIdx < 1) appIdx = 1;

  char* cipher = nullptr;
  const char* value = "";
  if (text && *text) {
    if (encipher) {
      SettingsKey key;
      int length = 0;
      cipher = GfxCipherEncrypt2A(text, key.get(), &length, when->wYear, when->wMonth, when->wDay, 0, 0, 0, 0, 0, 0,
                                  FALSE);
      if (cipher) value = cipher;
    } else {
      value = text;
    }
  }

  Statement u(db, "UPDATE APP_LIST SET crypted_data = ?1, crypt_time = ?2 WHERE app_idx = ?3");
  u.BindBytes(1, value);
  u.BindUtf8(2, platform::StrFormatA("%d-%02d-%02d %02d:%02d:%02d", when->wYear, when->wMonth, when->wDay,
                                     when->wHour, when->wMinute, when->wSecond));
  u.BindInt(3, appIdx);
  const int rc = u.Exec();
  FreeCipher(cipher);
  return rc;
}

int GfxSettingsDbCryptedDataClear(const TCHAR* dbPath) {
  // Opened with the settings files' journal and sync rules, so an interrupted
  // clear leaves the copy as it was, never half cleared.
  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  // Pages freed by the clear are overwritten, not just unlinked.
  sqlite3_exec(db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
  bool cleared = false;
  {
    kv_settings::Savepoint tx(db);
    int rc = tx.startResult();
    if (rc == SQLITE_OK) rc = kv_settings::ClearPackageSecrets(db, true);
    if (rc == SQLITE_OK) cleared = tx.Commit() == SQLITE_OK;
  }
  // Rebuilt, so that no old copy of a cleared value stays in a page.
  if (cleared) sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  return 0;
}
