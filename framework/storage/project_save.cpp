// Writing the run settings back to the settings database.
#include "project_save.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/format.h"
#include "run_settings_detail.h"
#include "settings_db.h"
#include "settings_db_columns.h"
#include "settings_db_sqlite.h"
#include "str_version.h"
#include "uart_option.h"

using kv_settings::Statement;

namespace {

constexpr size_t kOutUnits = MAX_PATH;  // caller's text outs
constexpr const char kBuildDate[] = __DATE__;
constexpr const char kBuildTime[] = __TIME__;

// Application columns the full save leaves as stored.
constexpr std::string_view kNotInFullSet[] = {
    "app_idx",         "site_idx",      "filename",       "classname",       "project_idx",    "login_pwd",
    "login_id",        "login_code",    "login_sql",      "com_list_url",    "branch_list_url", "user_list_url",
    "white_procs",     "black_procs",   "setting_file",   "logo_file",       "confirm_on_exit", "hide_on_exit",
    "show_config_tab", "run_shell_cmd", "do_sms_login",   "crypt_time",      "g_deployer_idx", "g_deployer",
    "distributor_idx", "distributor_id", "distributor",
};

constexpr std::string_view kShortSet[] = {
    "email", "last_version", "app_pkg_name", "app_version", "install_dir", "app_server", "app_title", "title",
    "splash_title", "tooltip_title", "tooltip_msg", "tray_icon_wxh", "tray_icon_timer", "stock_agency",
    "transparent_color", "mirror_db_on", "login_mode", "login_types", "id_suffix", "show_login_dlg",
    "use_auto_login", "dbms_type", "language_type", "currency_type", "default_login_id", "default_login_pwd",
    "bg_color", "dbcon_mode", "use_branch", "single_instance", "use_db", "pane_flag", "app_flag", "country_code",
    "server_script_type", "mod_date", "secret_time", "crypted_data", "b2b_mode", "sign_key_name", "sign_key_alias",
    "sign_key_file_pwd", "sign_key_store_pwd", "sign_key_info", "issue_web_url", "issue_web_url2", "web_api_url",
    "shop_api_url", "shop_api_type", "shop_uid", "shop_pwd", "web_hard_type", "erp_api_type", "erp_api_url",
    "erp_uid", "erp_pwd", "secret_data", "max_size", "login_id_area", "login_pwd_area", "sub_pwd_area",
    "info_text_area", "login_btn_area", "exit_btn_area", "join_btn_area", "paste_btn_area", "id_suffix_area",
    "login_type_area", "agency_list_area", "auto_login_area", "img_hide_area", "img_hide_on", "splash_text_area",
    "use_splash", "hide_on_start", "hide_taskbar", "login_guide_msg", "contact_msg", "login_guide_text_color",
    "panes", "beta_on", "owner", "agency_names", "partner_code", "code", "qt_version", "qt_core_dir",
    "qt_tools_dir", "vc_tools_dir", "vc_build_tool", "vc_vars_bat", "vc_bin_dir", "app_admin_tool",
    "http_c_api_key", "http_c_api_uid", "http_c_api_uidx", "http_c_api_token", "our_members", "opposite_members",
    "doc_num_on", "auto_upgrade", "distributor_idx", "distributor_id", "distributor", "g_deployer_idx",
    "g_deployer",
};

constexpr std::string_view kWebApiSet[] = {
    "language_type", "currency_type", "web_api_url", "shop_api_url", "shop_api_type", "shop_uid", "shop_pwd",
    "web_hard_type", "erp_api_type", "erp_api_url", "erp_uid", "erp_pwd", "ftp_ip", "ftp_uid", "ftp_pwd",
    "ftp_release_dir", "ftp_port", "git_start_cmd", "git_stop_cmd", "git_backup_pw", "git_backup_dir",
    "git_exe_path", "git_user_email", "git_server_on", "b2b_mode", "owner", "agency_names", "partner_code", "code",
    "qt_version", "qt_core_dir", "qt_tools_dir", "vc_tools_dir", "vc_build_tool", "vc_vars_bat", "vc_bin_dir",
    "app_admin_tool", "http_c_api_key", "http_c_api_uid", "http_c_api_uidx", "http_c_api_token", "our_members",
    "opposite_members", "doc_num_on", "auto_upgrade", "mod_date",
};

constexpr std::string_view kUiSet[] = {
    "show_login_dlg", "use_auto_login", "use_branch", "single_instance", "use_db", "pane_flag", "app_flag", "use_adb",
};

constexpr std::string_view kAppInfoSet[] = {
    "install_dir", "app_server", "app_title", "app_pkg_name", "last_version", "app_version",
};

void SetCode(int* resultCode, int rc) {
  if (resultCode) *resultCode = rc;
}

int RowIndex(const app_run_setting_s* s) { return s->app_idx < 1 ? 1 : s->app_idx; }

// A column whose record value is not kept in memory is left as stored.
bool LeftAsStored(std::string_view name, const app_run_setting_s* s) {
  if (name == "title") return s->app_title_file == nullptr;
  if (name == "dbcon_string") return s->dbcon_string == nullptr;
  return false;
}

// UPDATE APP_LIST SET <columns> WHERE app_idx = ?; SQLITE_NOTFOUND when no row matched.
int UpdateAppRow(sqlite3* db, const app_run_setting_s* s, const std::vector<std::string_view>& names, int appIdx) {
  std::vector<const kv_settings::AppColumn*> columns;
  bool title = false;
  std::string sql = "UPDATE APP_LIST SET ";
  for (std::string_view name : names) {
    if (LeftAsStored(name, s)) continue;
    if (!columns.empty() || title) sql += ", ";
    sql += name;
    sql += " = ?";
    if (name == "title") {
      title = true;
      columns.push_back(nullptr);
    } else {
      columns.push_back(kv_settings::FindAppColumn(name));
    }
  }
  if (columns.empty()) return SQLITE_OK;
  sql += " WHERE app_idx = ?";
  Statement u(db, sql.c_str());
  int n = 1;
  for (const kv_settings::AppColumn* c : columns) {
    if (c)
      kv_settings::BindAppColumn(*c, u, n, s);
    else
      u.BindText(n, s->app_title_file);
    ++n;
  }
  u.BindInt(n, appIdx);
  int rc = u.Exec();
  if (rc == SQLITE_OK && sqlite3_changes(db) < 1) rc = SQLITE_NOTFOUND;
  return rc;
}

template <size_t N>
std::vector<std::string_view> Names(const std::string_view (&set)[N]) {
  return std::vector<std::string_view>(set, set + N);
}

std::vector<std::string_view> FullSet() {
  std::vector<std::string_view> names;
  size_t count = 0;
  const kv_settings::AppColumn* columns = kv_settings::AppColumns(&count);
  for (size_t i = 0; i < count; ++i) {
    if (columns[i].kind == kv_settings::ColumnKind::Ignored) continue;
    bool excluded = false;
    for (std::string_view x : kNotInFullSet) excluded = excluded || x == columns[i].name;
    if (!excluded) names.push_back(columns[i].name);
  }
  return names;
}

// The company row of the site: updated, or added when the site has none.
int WriteCompanyRow(sqlite3* db, int siteIdx, const app_run_setting_s* s) {
  const std::string today = kv_settings::TodayText();
  Statement u(db, "UPDATE SITES SET sid = ?, name = ?, homepage = ?, mod_date = ? WHERE site_idx = ?");
  u.BindText(1, s->sid);
  u.BindText(2, s->com_name);
  u.BindText(3, s->app_server);
  u.BindUtf8(4, today);
  u.BindInt(5, siteIdx);
  int rc = u.Exec();
  if (rc != SQLITE_OK || sqlite3_changes(db) > 0 || siteIdx < 1) return rc;
  Statement i(db, "INSERT INTO SITES (site_idx, sid, name, homepage, mod_date) VALUES (?, ?, ?, ?, ?)");
  i.BindInt(1, siteIdx);
  i.BindText(2, s->sid);
  i.BindText(3, s->com_name);
  i.BindText(4, s->app_server);
  i.BindUtf8(5, today);
  return i.Exec();
}

// Runs `write` inside one transaction; 1 when it and the commit succeeded.
template <class Write>
int Transaction(sqlite3* db, int* resultCode, Write write) {
  kv_settings::Savepoint tx(db);
  int rc = tx.startResult();
  if (rc == SQLITE_OK) rc = write();
  if (rc == SQLITE_OK) rc = tx.Commit();
  SetCode(resultCode, rc);
  return rc == SQLITE_OK ? 1 : 0;
}

void CopyOut(TCHAR* out, std::u16string_view text) {
  if (out) kv_settings::CopyInline(out, kOutUnits, text);
}

}  // namespace

int GfxSaveProjectSettings(sqlite3* db, app_run_setting_s* settings, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  app_run_setting_s* s = settings;
  return Transaction(db, resultCode, [&] {
    int rc = UpdateAppRow(db, s, FullSet(), RowIndex(s));
    if (rc == SQLITE_OK) rc = GfxSaveUARTConfig(db, s->site_idx, s->app_idx, &s->uart_option);
    if (rc == SQLITE_OK) rc = WriteCompanyRow(db, s->site_idx, s);
    return rc;
  });
}

int GfxSaveProjectSettings2(sqlite3* db, app_run_setting_s* settings, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  return Transaction(db, resultCode, [&] { return UpdateAppRow(db, settings, Names(kShortSet), RowIndex(settings)); });
}

int GfxSaveProjectWebApiSettings(sqlite3* db, app_run_setting_s* settings, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  return Transaction(db, resultCode,
                     [&] { return UpdateAppRow(db, settings, Names(kWebApiSet), RowIndex(settings)); });
}

int GfxSaveProjectUISettingsOnly(sqlite3* db, app_run_setting_s* settings, BOOL force, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  if (!force && !(settings->change_flags & APP_RUN_CHANGED_UI_FLAGS)) return 0;
  int ok = Transaction(db, resultCode, [&] { return UpdateAppRow(db, settings, Names(kUiSet), RowIndex(settings)); });
  if (ok) settings->change_flags &= static_cast<BYTE>(~APP_RUN_CHANGED_UI_FLAGS);
  return ok;
}

int GfxSaveProjectWinNoSleepMode(sqlite3* db, app_run_setting_s* settings, BYTE mode, BOOL force, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  if (!force && !(settings->change_flags & APP_RUN_CHANGED_NO_SLEEP)) return 0;
  int ok = Transaction(db, resultCode, [&] {
    Statement u(db, "UPDATE APP_LIST SET no_sleep_mode = ? WHERE app_idx = ?");
    u.BindInt(1, mode);
    u.BindInt(2, RowIndex(settings));
    int rc = u.Exec();
    return rc == SQLITE_OK && sqlite3_changes(db) < 1 ? SQLITE_NOTFOUND : rc;
  });
  if (ok) settings->change_flags &= static_cast<BYTE>(~APP_RUN_CHANGED_NO_SLEEP);
  return ok;
}

int GfxSaveProjectAppVersionUp(sqlite3* db, app_run_setting_s* settings, int step, BOOL force, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  if (!force && !(settings->change_flags & APP_RUN_CHANGED_VERSION)) return 0;
  TCHAR* version = kv_settings::VersionTextStep(settings->app_version, step);
  int ok = Transaction(db, resultCode, [&] {
    Statement u(db, "UPDATE APP_LIST SET last_version = ?, app_version = ? WHERE app_idx = ?");
    u.BindInt(1, static_cast<long long>(settings->last_version) + step);
    u.BindText(2, version);
    u.BindInt(3, RowIndex(settings));
    int rc = u.Exec();
    return rc == SQLITE_OK && sqlite3_changes(db) < 1 ? SQLITE_NOTFOUND : rc;
  });
  free(version);
  if (ok) settings->change_flags &= static_cast<BYTE>(~APP_RUN_CHANGED_VERSION);
  return ok;
}

int GfxSaveProjectAppInfos(sqlite3* db, app_run_setting_s* settings, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  return Transaction(db, resultCode,
                     [&] { return UpdateAppRow(db, settings, Names(kAppInfoSet), settings->app_idx); });
}

int GfxSaveProjectCompanyInfos(sqlite3* db, app_run_setting_s* settings, int* resultCode) {
  SetCode(resultCode, 1);
  if (!db || !settings) return 0;
  app_run_setting_s* s = settings;
  return Transaction(db, resultCode, [&] {
    int rc = WriteCompanyRow(db, s->site_idx, s);
    if (rc != SQLITE_OK) return rc;
    Statement u(db,
                "UPDATE APP_LIST SET login_types = ?, id_suffix = ?, g_deployer = ?, g_deployer_idx = ?, "
                "distributor = ?, distributor_id = ?, distributor_idx = ? WHERE site_idx = ?");
    u.BindText(1, s->login_types);
    u.BindText(2, s->id_suffix);
    u.BindText(3, s->g_deployer);
    u.BindInt(4, s->g_deployer_idx);
    u.BindText(5, s->distributor);
    u.BindText(6, s->distributor_id);
    u.BindInt(7, s->distributor_idx);
    u.BindInt(8, s->site_idx);
    return u.Exec();
  });
}

int GfxUpdateAppVersion(sqlite3* db, app_run_setting_s* settings, const TCHAR* packageName, const TCHAR* versionText,
                        int lastVersion, const TCHAR* buildText, BOOL closeDb, TCHAR* titleOut, TCHAR* fullTitleOut,
                        int deployerIdx, const TCHAR* deployerName, int autoUpgrade, BOOL useRecordPackage) {
  if (!db || !settings) {
    if (db && closeDb) sqlite3_close_v2(db);
    return 0;
  }
  app_run_setting_s* s = settings;
  if (lastVersion < 1) {
    BYTE parts[4] = {};
    int count = 0;
    StrText2VersionNumber2(versionText, parts, 0, &count, TRUE);  // lowers the first part by one
    lastVersion = (parts[0] >= 2 ? parts[0] * 100 : 0) + parts[3];
  }
  std::string sql = "UPDATE APP_LIST SET last_version = ?1, app_version = ?2";
  if (deployerIdx >= 0) sql += ", g_deployer_idx = ?3, g_deployer = ?4";
  if (autoUpgrade == 0 || autoUpgrade == 1) sql += ", auto_upgrade = ?5";
  // Without a package the update stays on the record's own row, never on every row.
  const TCHAR* package = nullptr;
  if (packageName && *packageName)
    package = packageName;
  else if (useRecordPackage && s->app_pkg_name && *s->app_pkg_name)
    package = s->app_pkg_name;
  sql += package ? " WHERE app_pkg_name = ?6" : " WHERE app_idx = ?6";

  int ok = Transaction(db, nullptr, [&] {
    Statement u(db, sql.c_str());
    u.BindInt(1, lastVersion);
    u.BindText(2, versionText);
    if (deployerIdx >= 0) {
      u.BindInt(3, deployerIdx);
      u.BindText(4, deployerName);
    }
    if (autoUpgrade == 0 || autoUpgrade == 1) u.BindInt(5, autoUpgrade);
    if (package)
      u.BindText(6, package);
    else
      u.BindInt(6, RowIndex(s));
    int rc = u.Exec();
    return rc == SQLITE_OK && sqlite3_changes(db) < 1 ? SQLITE_NOTFOUND : rc;
  });

  if (ok) {
    s->last_version = lastVersion;
    free(s->app_version);
    s->app_version = versionText && *versionText ? kv_settings::HeapText(versionText) : nullptr;
    const TCHAR* base = s->title && *s->title ? s->title : (s->app_title && *s->app_title ? s->app_title : nullptr);
    if (titleOut && *titleOut) {
      CopyOut(titleOut, base ? platform::StrFormatW(u"%s - v%s", base, versionText ? versionText : u"")
                             : std::u16string(u"Pellard - v1.0"));
    }
    if (fullTitleOut && *fullTitleOut) {
      CopyOut(fullTitleOut, platform::StrFormatW(u"%s (Build v%s : %hs %hs)", base ? base : u"Pellard",
                                                 buildText ? buildText : u"", kBuildDate, kBuildTime));
    }
  }
  if (closeDb) sqlite3_close_v2(db);
  return ok;
}

int GfxUpdateAppVersionByPath(const TCHAR* dbPath, app_run_setting_s* settings, const TCHAR* packageName,
                              const TCHAR* versionText, int lastVersion, const TCHAR* buildText, TCHAR* titleOut,
                              TCHAR* fullTitleOut, int deployerIdx, const TCHAR* deployerName, int autoUpgrade,
                              BOOL useRecordPackage) {
  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  return GfxUpdateAppVersion(db, settings, packageName, versionText, lastVersion, buildText, TRUE, titleOut,
                             fullTitleOut, deployerIdx, deployerName, autoUpgrade, useRecordPackage);
}

int GfxUpdateSettingsDbByCompanyName2(sqlite3* db, const TCHAR* companyId, const TCHAR* companyName,
                                      const TCHAR* appTitle, const TCHAR* homepage) {
  if (!db || !companyId || !*companyId || !companyName || !*companyName) return 0;
  int siteIdx = 1;
  kv_settings::Savepoint tx(db);
  bool hasSite = false;
  {
    Statement q(db, "SELECT COUNT(*) FROM SITES WHERE site_idx = 1");
    hasSite = q.Step() == SQLITE_ROW && q.ColumnInt(0) > 0;
  }
  if (!hasSite) {
    Statement q(db, "SELECT COALESCE(MAX(site_idx), 0) + 1 FROM SITES");
    if (q.Step() == SQLITE_ROW) siteIdx = static_cast<int>(q.ColumnInt(0));
  }
  Statement w(db, hasSite ? "UPDATE SITES SET sid = ?2, name = ?3, homepage = ?4, mod_date = ?5 WHERE site_idx = ?1"
                          : "INSERT INTO SITES (site_idx, sid, name, homepage, mod_date) VALUES (?1, ?2, ?3, ?4, ?5)");
  w.BindInt(1, siteIdx);
  w.BindText(2, companyId);
  w.BindText(3, companyName);
  w.BindText(4, homepage);
  w.BindUtf8(5, kv_settings::TodayText());
  int rc = tx.startResult() == SQLITE_OK ? w.Exec() : tx.startResult();
  if (rc == SQLITE_OK) {
    int appIdx = 1;
    {
      Statement q(db, "SELECT app_idx FROM APP_LIST ORDER BY app_idx LIMIT 1");
      if (q.Step() == SQLITE_ROW) appIdx = static_cast<int>(q.ColumnInt(0));
    }
    Statement u(db,
                "UPDATE APP_LIST SET app_title = ?1, splash_title = ?1, tooltip_title = ?1, tooltip_msg = ?1, "
                "site_idx = ?2 WHERE app_idx = ?3");
    u.BindText(1, appTitle);
    u.BindInt(2, siteIdx);
    u.BindInt(3, appIdx);
    rc = u.Exec();
  }
  if (rc == SQLITE_OK) tx.Commit();
  return siteIdx;
}

int GfxUpdateSettingsDbByCompanyName(const TCHAR* dbPath, const TCHAR* companyId, const TCHAR* companyName,
                                     const TCHAR* appTitle, const TCHAR* homepage) {
  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  int site = GfxUpdateSettingsDbByCompanyName2(db, companyId, companyName, appTitle, homepage);
  sqlite3_close_v2(db);
  return site;
}

int GfxSaveAppInitialSettingsFromFile(const TCHAR* dbPath, app_run_setting_s* settings) {
  sqlite3* db = kv_settings::OpenByPath(dbPath, true);
  if (!db) return 0;
  int ok = GfxSaveProjectSettings(db, settings, nullptr);
  sqlite3_close_v2(db);
  return ok;
}

int GfxGetCompanyInfoFromSettingsDb(const TCHAR* dbPath, const TCHAR* packageFileName, int* siteIdxOut,
                                    int* appIdxOut, TCHAR* titleOut, TCHAR* appTitleOut, TCHAR* installDirOut,
                                    TCHAR* versionOut, int deployerIdx, const TCHAR* deployerName,
                                    int distributorIdx, const TCHAR* distributorName, const TCHAR* newTitle,
                                    BOOL rewrite, int* deployerIdxOut, TCHAR* deployerNameOut,
                                    int* distributorIdxOut, TCHAR* distributorNameOut, TCHAR* companyIdOut,
                                    TCHAR* companyNameOut, TCHAR* telOut, TCHAR* emailOut, TCHAR* homepageOut) {
  TCHAR* texts[] = {titleOut,        appTitleOut,  installDirOut,   versionOut,       deployerNameOut,
                    distributorNameOut, companyIdOut, companyNameOut, telOut, emailOut, homepageOut};
  for (TCHAR* t : texts) CopyOut(t, u"");
  int* numbers[] = {siteIdxOut, appIdxOut, deployerIdxOut, distributorIdxOut};
  for (int* n : numbers)
    if (n) *n = 0;

  sqlite3* db = kv_settings::OpenByPath(dbPath, false);
  if (!db) return 0;
  // Overwrite freed pages too, so that no old secret survives inside the file.
  sqlite3_exec(db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
  {
    kv_settings::Savepoint tx(db);
    int rc = tx.startResult();
    if (rc == SQLITE_OK) rc = kv_settings::ClearPackageSecrets(db, false);
    if (rc == SQLITE_OK && rewrite && distributorIdx >= 0) {
      const bool given = distributorIdx > 0 && distributorName && *distributorName;
      Statement u(db, given ? "UPDATE APP_LIST SET title = ?1, g_deployer_idx = ?2, g_deployer = ?3, "
                              "distributor_idx = ?4, distributor = ?5 WHERE is_valid = 1"
                            : "UPDATE APP_LIST SET title = ?1, g_deployer_idx = 0, distributor_idx = 0, "
                              "g_deployer = '', distributor = '', distributor_id = '' WHERE is_valid = 1");
      u.BindText(1, newTitle);
      if (given) {
        u.BindInt(2, deployerIdx);
        u.BindText(3, deployerName);
        u.BindInt(4, distributorIdx);
        u.BindText(5, distributorName);
      }
      rc = u.Exec();
    }
    if (rc == SQLITE_OK) tx.Commit();
  }
  sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);

  std::string sql =
      "SELECT A.app_idx, A.site_idx, A.title, A.app_title, A.install_dir, A.app_version, A.app_server, S.name, "
      "S.sid, S.email, S.tel, S.homepage, A.distributor_idx, A.distributor, A.g_deployer_idx, A.g_deployer "
      "FROM APP_LIST A LEFT JOIN SITES S ON S.site_idx = A.site_idx WHERE A.is_valid = 1";
  const bool byFile = packageFileName && *packageFileName;
  if (byFile) sql += " AND A.filename = ?";
  sql += " ORDER BY A.app_idx LIMIT 1";
  {
    Statement q(db, sql.c_str());
    if (byFile) q.BindText(1, packageFileName);
    if (q.Step() == SQLITE_ROW) {
      if (appIdxOut) *appIdxOut = static_cast<int>(q.ColumnInt(0));
      if (siteIdxOut) *siteIdxOut = static_cast<int>(q.ColumnInt(1));
      CopyOut(titleOut, q.ColumnText(2));
      CopyOut(appTitleOut, q.ColumnText(3));
      CopyOut(installDirOut, q.ColumnText(4));
      CopyOut(versionOut, q.ColumnText(5));
      CopyOut(companyNameOut, q.ColumnText(7));
      CopyOut(companyIdOut, q.ColumnText(8));
      CopyOut(emailOut, q.ColumnText(9));
      CopyOut(telOut, q.ColumnText(10));
      CopyOut(homepageOut, q.ColumnText(11));
      if (distributorIdxOut) *distributorIdxOut = static_cast<int>(q.ColumnInt(12));
      CopyOut(distributorNameOut, q.ColumnText(13));
      if (deployerIdxOut) *deployerIdxOut = static_cast<int>(q.ColumnInt(14));
      CopyOut(deployerNameOut, q.ColumnText(15));
    }
  }
  sqlite3_close_v2(db);
  return 0;
}
