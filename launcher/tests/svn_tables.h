/*
 * Sets up what the Subversion tests need around the page: a schema and users in an SQLite
 * database, and TCP ports on the loopback address. CreateSvnTables has to succeed before AddUser
 * can insert a row, and a user's password is enciphered under the same date that the row carries.
 * The port functions keep no state: one finds a number that is free at that moment, the other
 * connects to see whether a server has come up or gone. Failures come back as false, -1 or 0 and
 * are left to the calling test.
 */
#pragma once
// The Subversion page's tables and view in a test database, rows for them,
// and the loopback ports the page's server tests start svnserve on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "text_cipher.h"

namespace svn_test {

// Runs one or more statements separated by semicolons. SQLite stops at the first that fails and
// keeps what the earlier ones did, as no transaction is opened here.
inline bool Exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
  sqlite3_free(err);
  return ok;
}

// The first column of the first row of `sql`; -1 when there is none.
inline int Count(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  // -1 keeps "no row" or a failed statement apart from a COUNT(*) of 0.
  int n = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int(s, 0);
  // Finalizing null does nothing, so a failed prepare can take this way too.
  sqlite3_finalize(s);
  return n;
}

// A free 127.0.0.1 port the page keeps as it is: it takes ports above 60000 as 60000.
inline int FreeLoopbackPort() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // sin_port stays 0, which asks the system to choose a free port; getsockname then tells which
    // one it was.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    // Closed before returning so that svnserve can bind the port. It is not reserved in between.
    close(fd);
    // Only 1001 to 60000 will do, because the page would replace other numbers and then listen
    // elsewhere. The system may well offer a port such as 60500, hence the repeated attempts;
    // after 50 the result is 0.
    if (port > 1000 && port <= 60000) return port;
  }
  return 0;
}

// Whether something listens on the 127.0.0.1 port.
inline bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  // This is a real connection, closed at once, so a server under test sees a client that says
  // nothing.
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// WX_USER_INFO, WX_DEPT_INFO, WX_SVN_REPOS, WX_SVN_REPOS_DIR, WX_SVN_REPOS_AUTH
// and WX_SVN_AUTH_VIEW (rules with their repository, folder and user, in the
// order of repository, folder and rule row).
inline bool CreateSvnTables(sqlite3* db) {
  // The view joins repository and folder strictly, so a rule missing either row does not appear.
  // The user is joined loosely: a rule with user_idx 0 stays, with empty strings for the id and
  // name.
  return Exec(db, R"(
CREATE TABLE WX_USER_INFO (idx INTEGER PRIMARY KEY, com_idx INTEGER, branch_idx INTEGER DEFAULT 0,
  div_idx INTEGER DEFAULT 0, team_idx INTEGER DEFAULT 0, dept_idx INTEGER DEFAULT 0, user_id TEXT,
  user_name TEXT, svn_pwd TEXT, user_level INTEGER DEFAULT 0, is_admin INTEGER DEFAULT 0,
  is_approved INTEGER DEFAULT 1, is_retired INTEGER DEFAULT 0, mod_date TEXT);
CREATE TABLE WX_DEPT_INFO (dept_idx INTEGER PRIMARY KEY, com_idx INTEGER, parent_idx INTEGER DEFAULT 0,
  dept_code TEXT, dept_name TEXT, p_order INTEGER DEFAULT 0, dept_level INTEGER DEFAULT 0);
CREATE TABLE WX_SVN_REPOS (com_idx INTEGER, type_idx INTEGER, repo_idx INTEGER, parent_idx INTEGER,
  repo_path TEXT, repo_depth INTEGER, status INTEGER, is_deleted INTEGER, reg_date TEXT, mod_date TEXT,
  description TEXT, PRIMARY KEY (com_idx, type_idx, repo_idx), UNIQUE (com_idx, type_idx, repo_path));
CREATE TABLE WX_SVN_REPOS_DIR (com_idx INTEGER, type_idx INTEGER, repo_idx INTEGER, dir_idx INTEGER,
  dir_path TEXT, status INTEGER, reg_date TEXT, mod_date TEXT, description TEXT,
  PRIMARY KEY (com_idx, type_idx, repo_idx, dir_idx), UNIQUE (com_idx, type_idx, repo_idx, dir_path));
CREATE TABLE WX_SVN_REPOS_AUTH (rowid_ INTEGER PRIMARY KEY, com_idx INTEGER, type_idx INTEGER,
  repo_idx INTEGER, dir_idx INTEGER, user_idx INTEGER, group_idx INTEGER, auth_flag INTEGER, reg_date TEXT,
  mod_date TEXT, description TEXT);
CREATE VIEW WX_SVN_AUTH_VIEW AS
  SELECT a.com_idx, a.type_idx, a.repo_idx, r.parent_idx, a.dir_idx, a.user_idx, a.group_idx, a.auth_flag,
         r.repo_path, d.dir_path, COALESCE(u.user_id, '') AS user_id, COALESCE(u.user_name, '') AS user_name
  FROM WX_SVN_REPOS_AUTH a
  JOIN WX_SVN_REPOS r ON r.com_idx = a.com_idx AND r.type_idx = a.type_idx AND r.repo_idx = a.repo_idx
  JOIN WX_SVN_REPOS_DIR d ON d.com_idx = a.com_idx AND d.type_idx = a.type_idx AND d.repo_idx = a.repo_idx
                         AND d.dir_idx = a.dir_idx
  LEFT JOIN WX_USER_INFO u ON a.user_idx > 0 AND u.idx = a.user_idx
  ORDER BY a.repo_idx, a.dir_idx, a.rowid_;
)");
}

// The Subversion password as the tables keep it: enciphered under the
// settings key and the date of mod_date.
inline std::string EncipherSvnPassword(const std::string& plain, int y, int m, int d) {
  // One place more than the longest key, and filled with zeros, so the key is always terminated.
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  // The date is part of the encipherment and the time fields are passed as 0, so a row can only be
  // deciphered with the year, month and day given here.
  char* c = GfxCipherEncrypt2A(plain.c_str(), key, &n, static_cast<WORD>(y), static_cast<WORD>(m),
                               static_cast<WORD>(d), 0, 0, 0, 0, 0, 0, FALSE);
  std::string out = c ? c : "";
  std::free(c);
  return out;
}

// Tests fill this by position: {1, "kim", "Kim", "kim-Pw1", 1, 1, 0, 10} is an approved
// administrator, not retired, in department 10. Changing the order of the fields would change
// those rows without a compile error.
struct User {
  int idx;
  std::string id, name, password;
  int isAdmin = 0, approved = 1, retired = 0, dept = 0;
};

inline bool AddUser(sqlite3* db, int company, const User& u) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO WX_USER_INFO (idx, com_idx, dept_idx, user_id, user_name, svn_pwd, is_admin, "
                         "is_approved, is_retired, mod_date) VALUES (?,?,?,?,?,?,?,?,?,'2026-03-04 10:20:30')",
                         -1, &s, nullptr) != SQLITE_OK)
    return false;
  // 2026, 3, 4 has to stay the date of the mod_date written in the statement above. An empty
  // password is stored as an empty text, not enciphered.
  std::string pwd = u.password.empty() ? "" : EncipherSvnPassword(u.password, 2026, 3, 4);
  sqlite3_bind_int(s, 1, u.idx);
  sqlite3_bind_int(s, 2, company);
  sqlite3_bind_int(s, 3, u.dept);
  sqlite3_bind_text(s, 4, u.id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 5, u.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 6, pwd.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 7, u.isAdmin);
  sqlite3_bind_int(s, 8, u.approved);
  sqlite3_bind_int(s, 9, u.retired);
  // idx is the primary key, so adding the same user twice ends here with false.
  bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  return ok;
}

}  // namespace svn_test
