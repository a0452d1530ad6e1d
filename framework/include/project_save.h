#pragma once
// Writing the run settings back to the settings database (settings_db.h),
// wholly or in parts, and the targeted updates of the version manager and
// the setup-package tools.
//
// Every save runs as one transaction: it lands whole or not at all, and a
// failed save leaves the record (and its change bits) as it was. Values are
// bound parameters; a null text is written as the empty text. The row is the
// record's app_idx (below 1: 1) unless said otherwise; a save that finds no
// such row fails with SQLITE_NOTFOUND. `title` is written from the record's
// app_title_file (the start-up file's APP_TITLE) and left as stored when that
// is null; dbcon_string, which no load keeps, is left as stored when null.
// mod_date and secret_time are written as they are ("%d-%d-%d %d:%d:%d"); the
// company's mod_date is today ("%d-%d-%d").
//
// Save results: 1 on success, 0 on failure; *resultCode (may be null)
// receives the SQLite result (SQLITE_OK on success), 1 for a null database or
// record.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

// Every application column but the keys, the file and class names, the login
// and list-page columns, the process lists, setting_file, logo_file, the exit
// and shell switches, do_sms_login, crypt_time and the deployer and
// distributor columns; then the serial preset and the company row of the
// record's site_idx (sid, company name, homepage = app_server, mod_date; added
// when missing). 1 only when all of them were written.
BRENNIC_CAPI int GfxSaveProjectSettings(sqlite3* db, app_run_setting_s* settings, int* resultCode);
// The shorter set the launcher writes at exit: identity, titles, versions,
// login dialog layout and switches, web-API, shop, ERP, signing, tool folders,
// deployer and distributor columns.
BRENNIC_CAPI int GfxSaveProjectSettings2(sqlite3* db, app_run_setting_s* settings, int* resultCode);
// The columns a user who is not an administrator may change: language,
// currency, web-API, shop, ERP, FTP, Git, B2B, client, Qt and Visual Studio
// tools, admin tool, web-API identity, members, numbering, auto-upgrade, mod_date.
BRENNIC_CAPI int GfxSaveProjectWebApiSettings(sqlite3* db, app_run_setting_s* settings, int* resultCode);
// The UI switches (show_login_dlg, use_auto_login, use_branch,
// single_instance, use_db, pane_flag, app_flag, use_adb), only with `force` or
// APP_RUN_CHANGED_UI_FLAGS set (else 0 without writing); clears the bit.
BRENNIC_CAPI int GfxSaveProjectUISettingsOnly(sqlite3* db, app_run_setting_s* settings, BOOL force, int* resultCode);
// no_sleep_mode = mode, only with `force` or APP_RUN_CHANGED_NO_SLEEP; clears the bit.
BRENNIC_CAPI int GfxSaveProjectWinNoSleepMode(sqlite3* db, app_run_setting_s* settings, BYTE mode, BOOL force,
                                              int* resultCode);
// last_version + step and app_version with the step applied (the record is
// not changed), only with `force` or APP_RUN_CHANGED_VERSION; clears the bit.
BRENNIC_CAPI int GfxSaveProjectAppVersionUp(sqlite3* db, app_run_setting_s* settings, int step, BOOL force,
                                            int* resultCode);
// install_dir, app_server, app_title, app_pkg_name, last_version and
// app_version into the row of app_idx exactly (not raised to 1).
BRENNIC_CAPI int GfxSaveProjectAppInfos(sqlite3* db, app_run_setting_s* settings, int* resultCode);
// The company row of site_idx (added when missing), then login_types,
// id_suffix and the deployer and distributor columns into every application
// row of that site.
BRENNIC_CAPI int GfxSaveProjectCompanyInfos(sqlite3* db, app_run_setting_s* settings, int* resultCode);

// Sets last_version and app_version (and, with deployerIdx >= 0, g_deployer_idx
// and g_deployer; with autoUpgrade 0 or 1, auto_upgrade) on the rows of the
// package: packageName, else (with useRecordPackage) the record's
// app_pkg_name, else the record's own row (app_idx, below 1: 1). A last
// version below 1 is computed from the text: (first part - 1) * 100 when that
// is 2 or more, plus the fourth part ("3.0.0.5" gives 205). On success the
// record takes the version number and text (null for an empty text); a
// non-empty titleOut becomes "%s - v%s" of the record's title (else
// app_title) and the text, or "Pellard - v1.0" without either; a non-empty
// fullTitleOut becomes "%s (Build v%s : %hs %hs)" of that title, the build
// text and this library's build date and time. Both outs hold 260 characters.
// With closeDb the database is closed at the end. 1 when at least one row was
// updated, else 0.
BRENNIC_CAPI int GfxUpdateAppVersion(sqlite3* db, app_run_setting_s* settings, const TCHAR* packageName,
                                     const TCHAR* versionText, int lastVersion, const TCHAR* buildText, BOOL closeDb,
                                     TCHAR* titleOut, TCHAR* fullTitleOut, int deployerIdx, const TCHAR* deployerName,
                                     int autoUpgrade, BOOL useRecordPackage);
// The same on the file (opened read-write, not created).
BRENNIC_CAPI int GfxUpdateAppVersionByPath(const TCHAR* dbPath, app_run_setting_s* settings,
                                           const TCHAR* packageName, const TCHAR* versionText, int lastVersion,
                                           const TCHAR* buildText, TCHAR* titleOut, TCHAR* fullTitleOut,
                                           int deployerIdx, const TCHAR* deployerName, int autoUpgrade,
                                           BOOL useRecordPackage);

// Site 1 takes the company id, name, homepage and today as mod_date (a new
// site of the highest index + 1 when site 1 is missing); then the first
// application row takes the title as app_title, splash_title, tooltip_title
// and tooltip_msg and is linked to that site. Returns the site index used, 0
// without a database, company id or name.
BRENNIC_CAPI int GfxUpdateSettingsDbByCompanyName2(sqlite3* db, const TCHAR* companyId, const TCHAR* companyName,
                                                   const TCHAR* appTitle, const TCHAR* homepage);
BRENNIC_CAPI int GfxUpdateSettingsDbByCompanyName(const TCHAR* dbPath, const TCHAR* companyId,
                                                  const TCHAR* companyName, const TCHAR* appTitle,
                                                  const TCHAR* homepage);
// GfxSaveProjectSettings on the file (opened read-write, created when missing).
BRENNIC_CAPI int GfxSaveAppInitialSettingsFromFile(const TCHAR* dbPath, app_run_setting_s* settings);

// Prepares a copy of the settings database for a setup package and reads its
// company and application values. Every secret leaves the copy: all password,
// cipher-text and connection columns of every application row are emptied,
// the users' note rows (WX_USER_DATA) removed and the freed pages overwritten. With `rewrite` and distributorIdx >= 0, the
// valid rows also take newTitle as title and the deployer and distributor
// (given ones with distributorIdx above 0 and a name, else cleared). Then the
// first valid row (of the package file name when given) and its company fill
// the outs (each may be null; texts hold 260 characters and receive the value
// or the empty text). Returns 0.
BRENNIC_CAPI int GfxGetCompanyInfoFromSettingsDb(
    const TCHAR* dbPath, const TCHAR* packageFileName, int* siteIdxOut, int* appIdxOut, TCHAR* titleOut,
    TCHAR* appTitleOut, TCHAR* installDirOut, TCHAR* versionOut, int deployerIdx, const TCHAR* deployerName,
    int distributorIdx, const TCHAR* distributorName, const TCHAR* newTitle, BOOL rewrite, int* deployerIdxOut,
    TCHAR* deployerNameOut, int* distributorIdxOut, TCHAR* distributorNameOut, TCHAR* companyIdOut,
    TCHAR* companyNameOut, TCHAR* telOut, TCHAR* emailOut, TCHAR* homepageOut);
