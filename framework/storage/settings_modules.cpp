// APP_MODULES releases and the menu codes of APP_MENU_INFO.
#include "settings_modules.h"

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "settings_db_sqlite.h"

using kv_settings::Statement;

namespace {

bool HasWildcard(std::u16string_view code) { return code.find_first_of(u"?*") != std::u16string_view::npos; }

void CopyOut(TCHAR* out, const std::u16string& text) {
  std::char_traits<char16_t>::copy(out, text.c_str(), text.size() + 1);
}

}  // namespace

int GfxGetMenuDllCodesByFileName(sqlite3* db, int /*unused*/, const TCHAR* packageName, TCHAR* codes,
                                 TCHAR* codeVersions, TCHAR separator) {
  if (codes) *codes = 0;
  if (codeVersions) *codeVersions = 0;
  if (!db || !packageName || !*packageName || !codes) return 0;
  try {
    Statement st(db,
                 "SELECT M.menu_code, M.release_version, M.res_version FROM APP_MENU_INFO M "
                 "JOIN APP_LIST A ON A.app_idx = M.app_idx JOIN APP_MENU_GROUP G ON G.group_idx = M.group_idx "
                 "WHERE M.is_valid = 1 AND A.app_pkg_name = ?1 AND G.is_valid = 1");
    st.BindText(1, packageName);
    std::u16string list, versions;
    int count = 0;
    while (st.Step() == SQLITE_ROW) {
      const std::u16string code = st.ColumnText(0);
      if (HasWildcard(code)) continue;
      long long version = st.ColumnInt(1);
      if (version < 1) version = st.ColumnInt(2);
      if (version < 1) version = VEXA_MENU_VERSION_NONE;
      if (count) {
        list.push_back(separator);
        versions.push_back(separator);
      }
      list += code;
      versions += code;
      versions += platform::Utf8ToWide(platform::StrFormatA(":%d", static_cast<int>(version)));
      ++count;
    }
    CopyOut(codes, list);
    if (codeVersions) CopyOut(codeVersions, versions);
    return count;
  } catch (...) {
    return 0;
  }
}

int GfxGetModuleLastVersion(sqlite3* db, int company, int module, int release, int* /*unused*/, BOOL max) {
  if (!db) return 0;
  Statement st(db, max ? "SELECT MAX(version) FROM APP_MODULES WHERE com_idx = ?1 AND module_idx = ?2 AND "
                         "release_idx = ?3"
                       : "SELECT version FROM APP_MODULES WHERE com_idx = ?1 AND module_idx = ?2 AND "
                         "release_idx = ?3 LIMIT 1");
  st.BindInt(1, company);
  st.BindInt(2, module);
  st.BindInt(3, release);
  return st.Step() == SQLITE_ROW ? static_cast<int>(st.ColumnInt(0)) : 0;
}

int GfxGetModuleLastVersions(sqlite3* db, int company, int module, int* release1, int* version1, int* release2,
                             int* version2, int* release3, int* version3, BOOL max) {
  int* releases[3] = {release1, release2, release3};
  int* versions[3] = {version1, version2, version3};
  for (int i = 0; i < 3; ++i) {
    if (releases[i]) *releases[i] = 0;
    if (versions[i]) *versions[i] = 0;
  }
  if (!db) return 0;
  int last = 0;
  {
    Statement st(db,
                 "SELECT version, release_idx FROM APP_MODULES WHERE com_idx = ?1 AND module_idx = ?2 "
                 "ORDER BY rowid LIMIT 3");
    st.BindInt(1, company);
    st.BindInt(2, module);
    for (int i = 0; i < 3 && st.Step() == SQLITE_ROW; ++i) {
      last = static_cast<int>(st.ColumnInt(0));
      if (versions[i]) *versions[i] = last;
      if (releases[i]) *releases[i] = static_cast<int>(st.ColumnInt(1));
    }
  }
  if (!max) return last;
  Statement st(db, "SELECT MAX(version) FROM APP_MODULES WHERE com_idx = ?1");
  st.BindInt(1, company);
  return st.Step() == SQLITE_ROW ? static_cast<int>(st.ColumnInt(0)) : 0;
}

int GfxUpdateAppModuleInfo(sqlite3* db, int company, int module, int release, int vexaType, int osType,
                           const TCHAR* moduleId, const TCHAR* nameKor, const TCHAR* descKor, int version,
                           int fileCount) {
  if (!db) return -1;
  const int before = GfxGetModuleLastVersion(db, company, module, release, nullptr, FALSE);
  // A release row kept with version 0 is written whole as well (a plain
  // insert would hit its key).
  Statement st(db, before < 1
                       ? "INSERT INTO APP_MODULES (com_idx, module_idx, release_idx, vexa_type, os_type, version, "
                         "last_revision, file_cnt, module_id, name_kor, desc_kor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, "
                         "?7, ?8, ?9, ?10) ON CONFLICT (com_idx, module_idx, release_idx) DO UPDATE SET "
                         "vexa_type = ?4, os_type = ?5, version = ?6, last_revision = ?6, file_cnt = ?7, "
                         "module_id = ?8, name_kor = ?9, desc_kor = ?10"
                       : "UPDATE APP_MODULES SET vexa_type = ?4, version = ?6, last_revision = ?6, file_cnt = ?7, "
                         "module_id = ?8, name_kor = ?9, desc_kor = ?10 WHERE com_idx = ?1 AND module_idx = ?2 AND "
                         "release_idx = ?3");
  st.BindInt(1, company);
  st.BindInt(2, module);
  st.BindInt(3, release);
  st.BindInt(4, vexaType);
  st.BindInt(5, osType);
  st.BindInt(6, version);
  st.BindInt(7, fileCount);
  st.BindText(8, moduleId);
  st.BindText(9, nameKor);
  st.BindText(10, descKor);
  if (st.Exec() != SQLITE_OK) return -1;
  return before < 1 ? 0 : before;
}

int GfxUpdateAppMenuModuleVersion(sqlite3* db, int /*unused*/, int app, const TCHAR* menuCode,
                                  const TCHAR* /*unused2*/, const TCHAR* /*unused3*/, int version, int /*unused4*/) {
  if (!menuCode || version < 1) return 1;
  Statement st(db, "UPDATE APP_MENU_INFO SET release_version = ?1 WHERE menu_code = ?2 AND app_idx = ?3");
  st.BindInt(1, version);
  st.BindText(2, menuCode);
  st.BindInt(3, app < 1 ? 1 : app);
  return st.Exec();
}
