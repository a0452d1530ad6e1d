// Loading the application row of the settings database into the run settings.
#include "settings_db.h"

#include <cstdlib>

#include "print_option.h"
#include "run_settings.h"
#include "settings_db_columns.h"
#include "settings_db_sqlite.h"
#include "uart_option.h"

using kv_settings::Statement;

namespace {

bool HasText(const TCHAR* text) { return text && *text; }

constexpr int kDefaultSvnPort = 3690;
constexpr int kDefaultSvnPort2 = 3700;

// Stores the selected row; the view's sid and name follow the application columns.
void StoreRow(const Statement& row, bool withCompany, app_run_setting_s* s) {
  size_t count = 0;
  const kv_settings::AppColumn* columns = kv_settings::AppColumns(&count);
  for (size_t i = 0; i < count; ++i) kv_settings::StoreAppColumn(columns[i], row, static_cast<int>(i), s);
  if (withCompany) {
    kv_settings::ReplaceText(&s->sid, row.ColumnText(static_cast<int>(count)));
    kv_settings::ReplaceText(&s->com_name, row.ColumnText(static_cast<int>(count) + 1));
  }
  // The stored Subversion password is always a cipher text.
  s->svn_pw_crypt = 1;
  if (s->svn_port <= 0) s->svn_port = kDefaultSvnPort;
  if (s->svn_port2 <= 0) s->svn_port2 = kDefaultSvnPort2;
  // The connection string never stays in memory after a load.
  free(s->dbcon_string);
  s->dbcon_string = nullptr;
  s->second_screen_area = RECT{};
  s->wnd_fullscreen_mode = 0;
}

long long CountRows(sqlite3* db, const char* sql, int siteIdx, const TCHAR* owner, const TCHAR* code) {
  Statement q(db, sql);
  int n = 1;
  if (siteIdx > 0) q.BindInt(n++, siteIdx);
  if (owner) q.BindText(n++, owner);
  q.BindText(n, code);
  return q.Step() == SQLITE_ROW ? q.ColumnInt(0) : 0;
}

std::u16string GuideLines(const TCHAR* guide) {
  std::u16string out;
  for (const TCHAR* p = guide; *p; ++p) {
    if (*p == u';')
      out += u"\r\n";
    else
      out.push_back(*p);
  }
  return out;
}

// The login dialog texts of the loaded row; values not given are left as stored.
void RewriteAppTexts(sqlite3* db, const app_run_setting_s* s, const TCHAR* companyName, const TCHAR* guide,
                     const TCHAR* contact) {
  std::string sql = "UPDATE APP_LIST SET app_idx = app_idx";
  if (guide) sql += ", login_guide_msg = ?1";
  if (contact) sql += ", contact_msg = ?2";
  if (HasText(companyName)) sql += ", splash_title = ?3, tooltip_title = ?3, tooltip_msg = ?3";
  sql += " WHERE app_idx = ?4 AND site_idx = ?5";
  Statement u(db, sql.c_str());
  if (guide) u.BindText(1, GuideLines(guide));
  if (contact) u.BindText(2, contact);
  if (HasText(companyName)) u.BindText(3, companyName);
  u.BindInt(4, s->app_idx);
  u.BindInt(5, s->site_idx);
  u.Exec();  // reports nothing: the load stands either way
}

}  // namespace

int GfxLoadProjectCode(sqlite3* db, int siteIdx, const TCHAR* owner, const TCHAR* companyName, const TCHAR* code,
                       const TCHAR* loginGuide, const TCHAR* contact, app_run_setting_s* settings, BOOL rewrite) {
  if (!db || !settings) return 0;
  app_run_setting_s* s = settings;
  if (siteIdx < 1) siteIdx = 1;

  bool siteRow = false;
  {
    Statement q(db, "SELECT sid, name FROM SITES WHERE site_idx = ? LIMIT 1");
    q.BindInt(1, siteIdx);
    if (q.Step() == SQLITE_ROW) {
      kv_settings::ReplaceText(&s->sid, q.ColumnText(0));
      kv_settings::ReplaceText(&s->com_name, q.ColumnText(1));
      siteRow = true;
    }
  }
  if (!siteRow) siteIdx = 0;

  if (rewrite && siteRow && HasText(owner) && HasText(companyName)) {
    Statement u(db, "UPDATE SITES SET sid = ?, name = ?, homepage = ?, mod_date = ? WHERE site_idx = ?");
    u.BindText(1, owner);
    u.BindText(2, companyName);
    u.BindText(3, s->app_server);
    u.BindUtf8(4, kv_settings::TodayText());
    u.BindInt(5, siteIdx);
    u.Exec();  // reports nothing
  }

  const std::string columns = kv_settings::AppColumnList();
  std::string sql;
  bool byCode = false;
  if (siteIdx > 0) {
    byCode = HasText(code) &&
             CountRows(db,
                       "SELECT COUNT(*) FROM APP_LIST A JOIN SITES S ON S.site_idx = A.site_idx "
                       "WHERE A.site_idx = ? AND A.code = ?",
                       siteIdx, nullptr, code) >= 1;
    sql = "SELECT " + columns + ", sid, name FROM SITE_APP_LIST_VIEW WHERE site_idx = ?1" +
          (byCode ? " AND code = ?3" : "") + " ORDER BY app_idx LIMIT 1";
  } else {
    const TCHAR* byOwner = HasText(owner) ? owner : nullptr;
    byCode = CountRows(db,
                       byOwner ? "SELECT COUNT(*) FROM APP_LIST WHERE owner = ? AND code = ?"
                               : "SELECT COUNT(*) FROM APP_LIST WHERE code = ?",
                       0, byOwner, code) >= 1;
    sql = "SELECT " + columns + " FROM APP_LIST";
    if (byCode) sql += byOwner ? " WHERE owner = ?2 AND code = ?3" : " WHERE code = ?3";
    sql += " ORDER BY app_idx LIMIT 1";
  }
  Statement q(db, sql.c_str());
  if (siteIdx > 0) q.BindInt(1, siteIdx);
  if (byCode) {
    if (siteIdx == 0 && HasText(owner)) q.BindText(2, owner);
    q.BindText(3, code);
  }
  if (!q.ok() || q.Step() != SQLITE_ROW) return 0;
  StoreRow(q, siteIdx > 0, s);

  if (rewrite) RewriteAppTexts(db, s, companyName, loginGuide, contact);

  GfxLoadPrintOption(db, siteIdx, 0, 0, &s->print_option);
  GfxLoadUARTConfig(db, siteIdx, s->app_idx, &s->uart_option);
  return 1;
}

int GfxLoadAppInitialSettingsFromFile(const TCHAR* dbPath, const TCHAR* owner, const TCHAR* companyName,
                                      const TCHAR* code, const TCHAR* loginGuide, const TCHAR* contact,
                                      app_run_setting_s* settings, int* errorCode, BYTE useBranch, BOOL rewrite) {
  if (errorCode) *errorCode = 404;
  if (!settings) return 0;
  GfxClearAppRunSettings(settings, useBranch);
  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  int loaded = GfxLoadProjectCode(db, 0, owner, companyName, code, loginGuide, contact, settings, rewrite);
  sqlite3_close_v2(db);
  if (loaded > 0 && errorCode) *errorCode = 0;
  return loaded > 0 ? 1 : 0;
}

int GfxLoadCompanyInfoFromSettingDb(const TCHAR* dbPath, app_run_setting_s* settings, BOOL withPackage) {
  if (!settings) return 0;
  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  {
    Statement q(db,
                "SELECT sid, name, homepage, app_pkg_name FROM SITE_APP_LIST_VIEW WHERE site_idx = 1 "
                "ORDER BY app_idx LIMIT 1");
    if (q.Step() == SQLITE_ROW) {
      kv_settings::ReplaceText(&settings->sid, q.ColumnText(0));
      kv_settings::ReplaceText(&settings->com_name, q.ColumnText(1));
      kv_settings::ReplaceText(&settings->app_server, q.ColumnText(2));
      if (withPackage) kv_settings::ReplaceText(&settings->app_pkg_name, q.ColumnText(3));
    }
  }
  sqlite3_close_v2(db);
  return 0;
}

namespace {
// The program's own options row, else the first one of site 1.
int ReadRunOptions(sqlite3* db, const TCHAR* fileName, int values[3], bool* found) {
  values[0] = values[1] = values[2] = 0;
  *found = false;
  Statement own(db,
                "SELECT run_boot_cmds, singleton_mode, hidden_run FROM APP_OPTIONS WHERE filename = ? "
                "ORDER BY rowid DESC LIMIT 1");
  if (!own.ok()) return own.prepareResult();
  own.BindText(1, fileName);
  if (own.Step() != SQLITE_ROW) {
    Statement first(db,
                    "SELECT run_boot_cmds, singleton_mode, hidden_run FROM APP_OPTIONS WHERE site_idx = 1 "
                    "ORDER BY rowid LIMIT 1");
    if (!first.ok()) return first.prepareResult();
    if (first.Step() == SQLITE_ROW)
      for (int i = 0; i < 3; ++i) values[i] = static_cast<int>(first.ColumnInt(i));
    return SQLITE_OK;
  }
  *found = true;
  for (int i = 0; i < 3; ++i) values[i] = static_cast<int>(own.ColumnInt(i));
  return SQLITE_OK;
}
}  // namespace

int GfxGetAppRunOptionsByName(sqlite3* db, const TCHAR* fileName, int* runBootCmds, int* singletonMode,
                              int* hiddenRun) {
  int values[3] = {0, 0, 0};
  int rc = 1;
  if (db && HasText(fileName)) {
    bool found = false;
    rc = ReadRunOptions(db, fileName, values, &found);
  }
  if (runBootCmds) *runBootCmds = values[0];
  if (singletonMode) *singletonMode = values[1];
  if (hiddenRun) *hiddenRun = values[2];
  return rc;
}

int GfxUpdateAppRunOptionsByName(sqlite3* db, const TCHAR* fileName, int runBootCmds, int singletonMode,
                                 int hiddenRun) {
  if (!db || !HasText(fileName)) return 0;
  kv_settings::Savepoint tx(db);
  if (tx.startResult() != SQLITE_OK) return 0;
  int current[3];
  bool found = false;
  if (ReadRunOptions(db, fileName, current, &found) != SQLITE_OK) return 0;
  const int wanted[3] = {runBootCmds, singletonMode, hiddenRun};
  int values[3];
  for (int i = 0; i < 3; ++i) values[i] = wanted[i] < 0 ? current[i] : wanted[i];
  Statement s(db, found ? "UPDATE APP_OPTIONS SET run_boot_cmds = ?2, singleton_mode = ?3, hidden_run = ?4 "
                          "WHERE filename = ?1"
                        : "INSERT INTO APP_OPTIONS (filename, run_boot_cmds, singleton_mode, hidden_run, site_idx) "
                          "VALUES (?1, ?2, ?3, ?4, 1)");
  s.BindText(1, fileName);
  for (int i = 0; i < 3; ++i) s.BindInt(i + 2, values[i]);
  if (s.Exec() != SQLITE_OK) return 0;
  return tx.Commit() == SQLITE_OK ? 1 : 0;
}
