#pragma once
// Module versions and menu codes in the settings database (settings_db.h):
// the released versions of the plug-in modules per company (APP_MODULES, a
// release is company, module and release index) and the plug-in menu entries
// of each application (APP_MENU_INFO in their APP_MENU_GROUP, the package
// name from APP_LIST). Versions are integers; values are bound parameters.
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

// The version a menu entry is listed with when it has neither a release
// version nor a resource version.
#define VEXA_MENU_VERSION_NONE 0x1000000

// The menu codes of the valid entries of a package (valid groups only), in
// query order, joined by `separator` into `codes` and, as "code:version", into
// `codeVersions` (may be null). The version is release_version, else
// res_version, else VEXA_MENU_VERSION_NONE. Codes holding '?' or '*' are left
// out. The buffers must hold the whole list; they are emptied first.
// Returns the number of codes; 0 without database, package name or `codes`.
BRENNIC_CAPI int GfxGetMenuDllCodesByFileName(sqlite3* db, int unused, const TCHAR* packageName, TCHAR* codes,
                                              TCHAR* codeVersions, TCHAR separator);

// The version of the release (0 without a row); with `max`, the largest
// version of the matching rows. `unused` is not touched.
BRENNIC_CAPI int GfxGetModuleLastVersion(sqlite3* db, int company, int module, int release, int* unused, BOOL max);

// Up to three releases of the module in table order: (release_idx, version)
// into the pairs of outs (each may be null; pairs without a row get 0).
// Returns the version of the last row read (0 without rows); with `max`,
// the largest version of every module of the company.
BRENNIC_CAPI int GfxGetModuleLastVersions(sqlite3* db, int company, int module, int* release1, int* version1,
                                          int* release2, int* version2, int* release3, int* version3, BOOL max);

// Records a release: a release without a version above 0 is written whole
// (version and last_revision = version); else version, last_revision,
// file_cnt, module_id, name_kor, desc_kor and vexa_type are updated. Null
// texts are written as empty texts. Returns the version found before (0 for
// a new release); -1 without database or when the write fails.
BRENNIC_CAPI int GfxUpdateAppModuleInfo(sqlite3* db, int company, int module, int release, int vexaType, int osType,
                                        const TCHAR* moduleId, const TCHAR* nameKor, const TCHAR* descKor,
                                        int version, int fileCount);

// Sets release_version of the application's entries of that menu code (an
// application index below 1 is 1). Returns 1 without writing when the code is
// null or the version below 1; else the SQLite result (SQLITE_OK = 0).
BRENNIC_CAPI int GfxUpdateAppMenuModuleVersion(sqlite3* db, int unused, int app, const TCHAR* menuCode,
                                               const TCHAR* unused2, const TCHAR* unused3, int version, int unused4);
