#pragma once
// The prepared settings database Settings\app-settings.db: loading the
// application row into the run settings, the company lookup and the start
// options of the installed programs. Saving is project_save.h.
//
// The file ships with the system (the code never creates its tables): SITES
// (companies), APP_LIST (applications, about two hundred settings columns),
// the view SITE_APP_LIST_VIEW (each application with its company's sid, name
// and homepage), APP_OPTIONS, the menu, word and preset tables. Texts are
// stored as UTF-8 and read by the decoding rule; every value is bound as a
// parameter. Functions that open the file by path open it read-write
// without creating it, keep its rollback journal on disk and sync fully, so
// that an interrupted write leaves the last committed state.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

// Loads the application row into the record:
//  - the site (below 1: 1) gives the company id and name from SITES; without
//    that row the site index becomes 0;
//  - with `rewrite` and a non-empty owner and company name, the site row
//    takes them as sid and name, the record's app_server as homepage and
//    today as mod_date;
//  - with a site: the site's row whose code is the code (when given and
//    found), else the site's first row, from SITE_APP_LIST_VIEW;
//    without: the row of the owner (when given) and code, else the first row
//    of APP_LIST;
//  - every application column replaces its field; then svn_port and
//    svn_port2 not above 0 become 3690 and 3700, dbcon_string is released,
//    the second screen area and the full-screen flag are cleared, and
//    svn_pw_crypt is 1 (the stored svn_pwd is a cipher text);
//  - with `rewrite`, the loaded row takes the login guide text (each ';' a
//    line break) and the contact text when given, and the company name as
//    splash_title, tooltip_title and tooltip_msg when it is not empty; the
//    record keeps what it loaded;
//  - the site's print preset and the serial preset of site and application
//    are loaded into the record.
// Returns 1 when a row was loaded; 0 otherwise (nothing else changes).
BRENNIC_CAPI int GfxLoadProjectCode(sqlite3* db, int siteIdx, const TCHAR* owner, const TCHAR* companyName,
                                    const TCHAR* code, const TCHAR* loginGuide, const TCHAR* contact,
                                    app_run_setting_s* settings, BOOL rewrite);

// Clears the record (GfxClearAppRunSettings with useBranch), opens the file
// and runs GfxLoadProjectCode with site 0 and the given texts. Returns 1 when a
// row was loaded, else 0 (also when the file cannot be opened). *errorCode
// (may be null): 0 after a load, 404 when no row was loaded or the file could
// not be opened.
BRENNIC_CAPI int GfxLoadAppInitialSettingsFromFile(const TCHAR* dbPath, const TCHAR* owner, const TCHAR* companyName,
                                                   const TCHAR* code, const TCHAR* loginGuide, const TCHAR* contact,
                                                   app_run_setting_s* settings, int* errorCode, BYTE useBranch,
                                                   BOOL rewrite);

// The first application of site 1 in SITE_APP_LIST_VIEW gives the record's
// company id, company name and app_server (its sid, name and homepage), with
// `withPackage` also app_pkg_name. Nothing changes without such a row or file
// (a missing file is not created). Returns 0.
BRENNIC_CAPI int GfxLoadCompanyInfoFromSettingDb(const TCHAR* dbPath, app_run_setting_s* settings, BOOL withPackage);

// The start options of a program from APP_OPTIONS: its own row (the latest
// when there are several), else the first row of site 1. Each out (may be
// null) receives the value, 0 when there is no row or an argument is missing.
// Returns the SQLite result of preparing the query (SQLITE_OK = 0), 1 when the
// database or the name is missing.
BRENNIC_CAPI int GfxGetAppRunOptionsByName(sqlite3* db, const TCHAR* fileName, int* runBootCmds, int* singletonMode,
                                           int* hiddenRun);
// Writes the program's start options (a negative value keeps the current
// one) into its own APP_OPTIONS row, adding the row for site 1 when it has
// none. Returns 1 on success, 0 otherwise (also for a missing database or name).
BRENNIC_CAPI int GfxUpdateAppRunOptionsByName(sqlite3* db, const TCHAR* fileName, int runBootCmds, int singletonMode,
                                              int hiddenRun);
