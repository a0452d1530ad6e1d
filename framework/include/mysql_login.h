#pragma once
// MySQL connections of the system (the company database of an issue tracker
// or of the company server) and the check of a user's name and password
// against the user table of an issue-tracker product.
//
// Credentials are cipher texts of the settings cipher (text_cipher.h), base
// key GFX_CIPHER_KEY_SETTINGS, key date = year, month and day of the cipher
// date (zero time, IV bytes 0); the run settings' texts are dated by its
// mod_date. Host and database name are plain texts. The deciphered texts are
// wiped and freed as soon as the connection is made.
//
// Every value of a query is bound (prepared statements); the password never
// goes into a query: its digest is computed here and compared with the row's.
//
// Tracker kinds and the rows they read (the first row with the user name):
//   2  Mantis mantis_user_table by username; password = MD5 text of the
//      password; status enabled; level access_level as stored.
//   3  as 2, only rows with enabled = 1 and protected = 0; level mapped with
//      GfxGetUserAccessLevelByApp kind 1; also copies e-mail, telephone, mobile
//      number and company index (below 1 -> 1).
//   4  Redmine users joined with email_addresses (by user_id), type 'User',
//      by login; hashed_password = SHA-1 text of (salt + SHA-1 text of the
//      password); status status; level from admin mapped with kind 2.
//   5  company server wx_user by username; password = SHA-1 text of (salt +
//      SHA-1 text of (salt + SHA-1 text of the password)); status status;
//      level from user_group_id mapped with kind 5.
//   8  WordPress wp_users by user_login; user_pass = MD5 text of the password;
//      status user_status (0 counts as 1); level 5.
// Digest texts are lower-case hex. The password's bytes are those of the
// query text kind (ANSI for kind 2, else UTF-8).
#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

struct st_mysql;
typedef struct st_mysql MYSQL;

// Tracker kinds of GfxLoginForMysqlDb / GfxLoginForMysqlDb2.
#define GFX_TRACKER_MANTIS 2
#define GFX_TRACKER_MANTIS_ENABLED 3
#define GFX_TRACKER_REDMINE 4
#define GFX_TRACKER_WXUSER 5
#define GFX_TRACKER_WORDPRESS 8

// Text kind 2: EUC-KR connection texts / ANSI query texts; any other: UTF-8.
#define GFX_MYSQL_TEXT_EUCKR 2

// Connect time-out of GfxLoginForMysqlDb, in seconds; reads and writes of its
// connection have the same limit.
#define GFX_MYSQL_LOGIN_TIMEOUT 10

// Opens a connection. With `renew` the given handle (if any) is closed and a
// new one made; without it the given handle is used, and without a handle the
// result is NULL. Sets compression and, for a time-out above 0, the connect,
// read and write time-outs; connects without a default database (client
// flags 0); selects `database` when it is not empty and sets the session's
// character_set_connection ("euckr" for text kind 2, else "utf8"),
// character_set_results and character_set_client ("utf8").
// Result: the connected handle, or NULL when the credentials do not decipher,
// the connection failed or the database cannot be selected; the handle is
// then closed (a handle the caller passed in too).
BRENNIC_CAPI MYSQL* GfxMySqlConnect2(MYSQL* mysql, LPCTSTR host, LPCTSTR userCipher, LPCTSTR passwordCipher,
                                     LPCTSTR database, int port, int textKind, const SYSTEMTIME* cipherDate,
                                     int timeoutSeconds, BOOL renew);

// GfxMySqlConnect2 with the run settings' issue_db_ip, issue_db_uid,
// issue_db_pwd, issue_db_name, issue_db_port, issue_db_encoding and mod_date.
// NULL without a record.
BRENNIC_CAPI MYSQL* GfxMySqlConnect(MYSQL* mysql, const app_run_setting_s* settings, int timeoutSeconds, BOOL renew);

// Connects as GfxMySqlConnect2 does (cipher date NULL: all date parts 0; the
// query text kind is the connection's text kind; multiple-statement client
// flag; time-out GFX_MYSQL_LOGIN_TIMEOUT), selects the database, runs
// GfxLoginForMysqlDb2 and closes the connection. 0 when host, user, password
// or database name is empty, the port is 1000 or less, the connection fails or
// the database cannot be selected (it is never created: a missing database is
// a failed login); otherwise the result of GfxLoginForMysqlDb2.
BRENNIC_CAPI int GfxLoginForMysqlDb(login_info_s* login, LPCTSTR userName, LPCTSTR password, int trackerKind,
                                    const SYSTEMTIME* cipherDate, LPCTSTR host, LPCTSTR userCipher,
                                    LPCTSTR passwordCipher, LPCTSTR database, int port, int queryTextKind);

// Checks the user on an open connection and fills the login record:
// db_login_state cleared; on a found row user_idx (the row's id), login_id
// (its user name column) and user_name (display name); on a matching password
// (kind 3: e-mail, tel, hphone, com_idx), level (mapped) and user_type 2; with
// result 1 and a com_idx other than 0, com_id and com_name of WX_COMPANY.
// Result: 1 the user is valid, active (status 1) and has a level of 1 or
// more; 0 no row, a wrong password, an inactive user or a failed query
// (user_idx is then 0); -1 no connection, no record, an empty user name or
// password, or an unknown tracker kind. `reserved` is not used.
BRENNIC_CAPI int GfxLoginForMysqlDb2(MYSQL* mysql, login_info_s* login, LPCTSTR userName, LPCTSTR password,
                                     int trackerKind, const SYSTEMTIME* cipherDate, int queryTextKind, int reserved);
