#include "mysql_login.h"

#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../util/sha1_text.h"
#include "md5_text.h"
#include "mysql_stmt.h"
#include "platform/base/codepage.h"
#include "text_cipher.h"
#include "user_access_level.h"

namespace {

using kv_mysql::Number;
using kv_mysql::Param;
using kv_mysql::Row;
using kv_mysql::SelectFirstRow;
using kv_mysql::Value;

void Wipe(char* text) {
  if (!text) return;
  volatile char* p = text;
  while (*p) *p++ = 0;
  std::free(text);
}

bool Empty(LPCTSTR text) { return !text || !*text; }

std::u16string Wide(LPCTSTR text) { return text ? std::u16string(text) : std::u16string(); }

MYSQL* NewHandle() {
  // mysql_init() starts the client library on first use, which is not
  // thread-safe; do it once here.
  static std::once_flag once;
  std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
  return mysql_init(nullptr);
}

// Connects the handle; false (the handle left to the caller) when the
// credentials do not decipher, the server refuses or the database cannot be
// selected. Nothing is ever created on the server.
bool Open(MYSQL* m, LPCTSTR host, LPCTSTR userCipher, LPCTSTR passwordCipher, LPCTSTR database, int port,
          int textKind, const SYSTEMTIME* cipherDate, int timeoutSeconds, unsigned long clientFlags) {
  if (Empty(host) || Empty(userCipher) || Empty(passwordCipher) || port < 0 || port > 65535) return false;
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  const WORD year = cipherDate ? cipherDate->wYear : 0, month = cipherDate ? cipherDate->wMonth : 0,
             day = cipherDate ? cipherDate->wDay : 0;
  int n = 0;
  char* user = GfxCipherDecrypt2W(userCipher, key, &n, year, month, day, 0, 0, 0, 0, 0, 0, FALSE);
  char* password = user ? GfxCipherDecrypt2W(passwordCipher, key, &n, year, month, day, 0, 0, 0, 0, 0, 0, FALSE)
                        : nullptr;
  std::memset(key, 0, sizeof key);
  if (!user || !password) {
    Wipe(user);
    Wipe(password);
    return false;
  }
  mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
  // A server must not make the client send local files.
  unsigned int off = 0;
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &off);
  if (timeoutSeconds > 0) {
    const unsigned int t = static_cast<unsigned int>(timeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &t);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &t);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &t);
  }
  const std::string h = platform::WideToUtf8(Wide(host));
  const bool connected = mysql_real_connect(m, h.c_str(), user, password, nullptr, static_cast<unsigned int>(port),
                                            nullptr, clientFlags) != nullptr;
  Wipe(user);
  Wipe(password);
  if (!connected) return false;
  if (!Empty(database)) {
    const std::string db = platform::WideToUtf8(Wide(database));
    if (mysql_select_db(m, db.c_str()) != 0) return false;
  }
  char statement[80];
  std::snprintf(statement, sizeof statement, "set session character_set_connection=%s;",
                textKind == GFX_MYSQL_TEXT_EUCKR ? "euckr" : "utf8");
  mysql_query(m, statement);
  std::snprintf(statement, sizeof statement, "set session character_set_results=%s;", "utf8");
  mysql_query(m, statement);
  std::snprintf(statement, sizeof statement, "set session character_set_client=%s;", "utf8");
  mysql_query(m, statement);
  return true;
}

std::string Sha1Text(const std::string& bytes) {
  CSha1 sha;
  sha.Update(bytes);
  return sha.Final();
}

std::string Md5Text(const std::string& bytes) {
  char out[33] = {};
  return MD5EncodeText(bytes.c_str(), out) ? std::string(out) : std::string();
}

std::u16string Text(const Value& v) { return v ? platform::Utf8ToWide(*v) : std::u16string(); }

// Every kind's query gives the same columns:
// id, login, hash, salt, name, name2, status, level, email, tel, hphone, com_idx.
enum Column { kId, kLogin, kHash, kSalt, kName, kName2, kStatus, kLevel, kEmail, kTel, kHphone, kComIdx, kColumns };

const char* QueryOf(int kind) {
  switch (kind) {
    case GFX_TRACKER_MANTIS:
      return "SELECT id, username, password, NULL, realname, NULL, enabled, access_level, email, tel, hphone, "
             "com_idx FROM mantis_user_table WHERE username = ? LIMIT 1";
    case GFX_TRACKER_MANTIS_ENABLED:
      return "SELECT id, username, password, NULL, realname, NULL, enabled, access_level, email, tel, hphone, "
             "com_idx FROM mantis_user_table WHERE username = ? AND enabled = 1 AND protected = 0 LIMIT 1";
    case GFX_TRACKER_REDMINE:
      return "SELECT u.id, u.login, u.hashed_password, u.salt, u.firstname, NULL, u.status, u.admin, NULL, NULL, "
             "NULL, NULL FROM users u JOIN email_addresses e ON e.user_id = u.id "
             "WHERE u.login = ? AND u.type = 'User' LIMIT 1";
    case GFX_TRACKER_WXUSER:
      return "SELECT id, username, password, salt, firstname, lastname, status, user_group_id, NULL, NULL, NULL, "
             "NULL FROM wx_user WHERE username = ? LIMIT 1";
    case GFX_TRACKER_WORDPRESS:
      return "SELECT ID, user_login, user_pass, NULL, user_nicename, NULL, user_status, NULL, NULL, NULL, NULL, "
             "NULL FROM wp_users WHERE user_login = ? LIMIT 1";
    default:
      return nullptr;
  }
}

std::string ExpectedHash(int kind, const std::string& password, const std::string& salt) {
  switch (kind) {
    case GFX_TRACKER_REDMINE: return Sha1Text(salt + Sha1Text(password));
    case GFX_TRACKER_WXUSER: return Sha1Text(salt + Sha1Text(salt + Sha1Text(password)));
    default: return Md5Text(password);
  }
}

// The row's status and the system's level for it.
void StatusAndLevel(int kind, const Row& r, long long* status, int* level) {
  *status = Number(r[kStatus]);
  const int stored = static_cast<int>(Number(r[kLevel]));
  switch (kind) {
    case GFX_TRACKER_MANTIS: *level = stored; break;
    case GFX_TRACKER_MANTIS_ENABLED: *level = GfxGetUserAccessLevelByApp(GFX_LEVEL_APP_MANTIS, stored); break;
    case GFX_TRACKER_REDMINE: *level = GfxGetUserAccessLevelByApp(GFX_LEVEL_APP_REDMINE, stored); break;
    case GFX_TRACKER_WXUSER: *level = GfxGetUserAccessLevelByApp(GFX_LEVEL_APP_WXUSER, stored); break;
    default:
      if (*status == 0) *status = 1;
      *level = 5;
      break;
  }
}

int Check(MYSQL* m, login_info_s* login, LPCTSTR userName, LPCTSTR password, int kind, int queryTextKind) {
  const char* sql = QueryOf(kind);
  const bool ansi = queryTextKind == GFX_MYSQL_TEXT_EUCKR;
  const auto bytes = [ansi](LPCTSTR t) { return ansi ? platform::WideToAnsi(t) : platform::WideToUtf8(t); };
  std::optional<Row> row;
  if (!SelectFirstRow(m, sql, {Param{false, 0, bytes(userName)}}, &row) || !row || row->size() != kColumns) return 0;
  const Row& r = *row;
  login->user_idx = static_cast<uint32_t>(Number(r[kId]));
  LOGIN_INFO_SET_W(*login, login_id, Text(r[kLogin]));
  std::u16string name = Text(r[kName]);
  if (kind == GFX_TRACKER_WXUSER) name += u" " + Text(r[kName2]);
  LOGIN_INFO_SET_W(*login, user_name, name);

  std::string pw = bytes(password);
  const std::string expected = ExpectedHash(kind, pw, r[kSalt].value_or(""));
  std::fill(pw.begin(), pw.end(), '\0');
  if (expected.empty() || !r[kHash] || expected != *r[kHash]) return 0;

  if (kind == GFX_TRACKER_MANTIS_ENABLED) {
    LOGIN_INFO_SET_W(*login, email, Text(r[kEmail]));
    LOGIN_INFO_SET_W(*login, tel, Text(r[kTel]));
    LOGIN_INFO_SET_W(*login, hphone, Text(r[kHphone]));
    const long long com = Number(r[kComIdx]);
    login->com_idx = com < 1 ? 1u : static_cast<uint32_t>(com);
  }
  long long status = 0;
  int level = 0;
  StatusAndLevel(kind, r, &status, &level);
  login->level = static_cast<uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
  login->user_type = 2;
  if (status != 1 || level < 1) return 0;

  if (login->com_idx != 0) {
    std::optional<Row> company;
    if (!SelectFirstRow(m, "SELECT com_id, com_name FROM WX_COMPANY WHERE com_idx = ? LIMIT 1",
                        {Param{true, static_cast<long long>(login->com_idx), {}}}, &company))
      return 0;
    if (company && company->size() == 2) {
      LOGIN_INFO_SET_W(*login, com_id, Text((*company)[0]));
      LOGIN_INFO_SET_W(*login, com_name, Text((*company)[1]));
    }
  }
  return 1;
}

}  // namespace

MYSQL* GfxMySqlConnect2(MYSQL* mysql, LPCTSTR host, LPCTSTR userCipher, LPCTSTR passwordCipher, LPCTSTR database,
                        int port, int textKind, const SYSTEMTIME* cipherDate, int timeoutSeconds, BOOL renew) {
  try {
    if (renew) {
      if (mysql) mysql_close(mysql);
      mysql = NewHandle();
    }
    if (!mysql) return nullptr;
    if (!Open(mysql, host, userCipher, passwordCipher, database, port, textKind, cipherDate, timeoutSeconds, 0)) {
      mysql_close(mysql);
      return nullptr;
    }
    return mysql;
  } catch (...) {
    return nullptr;
  }
}

MYSQL* GfxMySqlConnect(MYSQL* mysql, const app_run_setting_s* settings, int timeoutSeconds, BOOL renew) {
  if (!settings) {
    if (renew && mysql) mysql_close(mysql);
    return nullptr;
  }
  return GfxMySqlConnect2(mysql, settings->issue_db_ip, settings->issue_db_uid, settings->issue_db_pwd,
                          settings->issue_db_name, settings->issue_db_port, settings->issue_db_encoding,
                          &settings->mod_date, timeoutSeconds, renew);
}

int GfxLoginForMysqlDb(login_info_s* login, LPCTSTR userName, LPCTSTR password, int trackerKind,
                       const SYSTEMTIME* cipherDate, LPCTSTR host, LPCTSTR userCipher, LPCTSTR passwordCipher,
                       LPCTSTR database, int port, int queryTextKind) {
  if (Empty(host) || Empty(userCipher) || Empty(passwordCipher) || Empty(database) || port <= 1000) return 0;
  try {
    MYSQL* m = NewHandle();
    if (!m) return 0;
    int result = 0;
    if (Open(m, host, userCipher, passwordCipher, database, port, queryTextKind, cipherDate, GFX_MYSQL_LOGIN_TIMEOUT,
             CLIENT_MULTI_STATEMENTS))
      result = GfxLoginForMysqlDb2(m, login, userName, password, trackerKind, cipherDate, queryTextKind, 0);
    mysql_close(m);
    return result;
  } catch (...) {
    return 0;
  }
}

int GfxLoginForMysqlDb2(MYSQL* mysql, login_info_s* login, LPCTSTR userName, LPCTSTR password, int trackerKind,
                        const SYSTEMTIME* /*cipherDate*/, int queryTextKind, int /*reserved*/) {
  if (!mysql || !login || Empty(userName) || Empty(password) || !QueryOf(trackerKind)) return -1;
  login->db_login_state = 0;
  int result = 0;
  try {
    result = Check(mysql, login, userName, password, trackerKind, queryTextKind);
  } catch (...) {
    result = 0;
  }
  if (result != 1) login->user_idx = 0;
  return result;
}
