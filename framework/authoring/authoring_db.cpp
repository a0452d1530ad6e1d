// Opening the settings database for the authoring tools and bringing older
// files up to the columns the tools use.
#include "authoring_db.h"

#include <cstring>
#include <string>

namespace kv_authoring {
namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

struct ColumnDef {
  const char* name;
  const char* decl;  // type and default, as in the prepared schema
};

constexpr const char kInt0[] = "INTEGER DEFAULT 0";
constexpr const char kInt1[] = "INTEGER DEFAULT 1";
constexpr const char kText[] = "TEXT DEFAULT ''";

const ColumnDef kGroupColumns[] = {
    {"app_idx", kInt1},    {"project_idx", kInt0}, {"com_idx", kInt0},      {"is_valid", kInt1},
    {"group_pos", kInt0},  {"group_width", kInt0}, {"group_height", kInt0}, {"group_title", kText},
    {"group_desc", kText}, {"menu_img1", kText},   {"child_cnt", kInt0},    {"title_eng", kText},
    {"title_chn", kText},  {"title_jpn", kText},   {"title_vtn", kText},    {"title_tai", kText},
    {"bg_color", kInt0},   {"txt_color", kInt0},   {"on_home", kInt0},      {"on_mobile", kInt0},
    {"on_top", kInt0},     {"on_footer", kInt0},   {"on_html", kInt0},      {"noti_icon_type", kInt0},
    {"sub_title", kText},  {"brief_msg", kText},   {"feature_msg", kText},
};

const ColumnDef kInfoColumns[] = {
    {"app_idx", kInt1},          {"project_idx", kInt0},      {"group_idx", kInt1},        {"com_idx", kInt1},
    {"is_valid", kInt1},         {"menu_pos", kInt0},         {"menu_type", kInt0},        {"width", kInt0},
    {"height", kInt0},           {"bg_color", kInt0},         {"txt_color", kInt0},        {"menu_title", kText},
    {"title_eng", kText},        {"title_chn", kText},        {"title_jpn", kText},        {"title_vtn", kText},
    {"title_tai", kText},        {"menu_code", kText},        {"menu_desc", kText},        {"child_titles", kText},
    {"menu_url", kText},         {"menu_param", kText},       {"menu_link", kText},        {"menu_img1", kText},
    {"wnd_type", kInt0},         {"res_version", kInt0},      {"release_version", kInt0},  {"child_cnt", kInt0},
    {"child_col_cnt", kInt0},    {"child_cols", kText},       {"col_types", kText},        {"col_fields", kText},
    {"col_constraints", kText},  {"col_flags", kText},        {"tab_titles", kText},       {"context_menu", kText},
    {"child_titles_kor", kText}, {"child_titles_eng", kText}, {"child_titles_jpn", kText}, {"child_titles_chn", kText},
    {"child_titles_vtn", kText}, {"child_titles_tai", kText}, {"child_titles_my", kText},  {"on_home", kInt0},
    {"on_mobile", kInt0},        {"on_top", kInt0},           {"on_footer", kInt0},        {"banner_ref", kText},
    {"logo_ref", kText},         {"modules_on", kText},
};

const ColumnDef kSubColumns[] = {
    {"menu_idx", kInt0},         {"app_idx", kInt1},
    {"project_idx", kInt0},      {"group_idx", kInt0},
    {"com_idx", kInt0},          {"is_valid", kInt1},
    {"menu_pos", kInt0},         {"sub_pos", kInt0},
    {"menu_type", kInt0},        {"width", kInt0},
    {"height", kInt0},           {"bg_color", kInt0},
    {"menu_title", kText},       {"title_eng", kText},
    {"title_chn", kText},        {"title_jpn", kText},
    {"title_vtn", kText},        {"title_tai", kText},
    {"menu_code", kText},        {"menu_desc", kText},
    {"child_titles", kText},     {"menu_url", kText},
    {"menu_param", kText},       {"menu_link", kText},
    {"menu_img1", kText},        {"wnd_type", kInt0},
    {"res_version", kInt0},      {"release_version", kInt0},
    {"child_cnt", kInt0},        {"child_cols", kText},
    {"child_col_cnt", kInt0},    {"child_titles_kor", kText},
    {"child_titles_eng", kText}, {"child_titles_jpn", kText},
    {"child_titles_chn", kText}, {"child_titles_vtn", kText},
    {"child_titles_tai", kText}, {"child_titles_my", kText},
};

const ColumnDef kListColumns[] = {
    {"com_idx", kInt0},
    {"last_version", kInt0},
    {"last_revision", kInt0},
};

const ColumnDef kWordColumns[] = {
    {"project_idx", kInt0}, {"com_idx", kInt0},       {"branch_idx", kInt0},  {"cate_idx", kInt1},
    {"group_idx", kInt0},   {"type_idx", kInt0},      {"num", kInt0},         {"code", kText},
    {"def_name", kText},    {"title", kText},         {"description", kText}, {"is_valid", kInt1},
    {"is_public", kInt0},   {"review_status", kInt0}, {"flag", kInt0},        {"title_kor", kText},
    {"title_jpn", kText},   {"title_chn", kText},     {"title_eng", kText},   {"title_esp", kText},
    {"title_vtn", kText},   {"title_tai", kText},     {"title_my", kText},    {"title_ind", kText},
    {"writer_idx", kInt0},  {"writer_name", kText},   {"importance", kInt0},  {"ref_id", kText},
};

constexpr const char kCreateMenuGroup[] =
    "CREATE TABLE IF NOT EXISTS APP_MENU_GROUP (group_idx INTEGER PRIMARY KEY, title TEXT DEFAULT '')";
constexpr const char kCreateMenuInfo[] = "CREATE TABLE IF NOT EXISTS APP_MENU_INFO (menu_idx INTEGER PRIMARY KEY)";
constexpr const char kCreateMenuSub[] = "CREATE TABLE IF NOT EXISTS APP_MENU_SUB (sub_menu_idx INTEGER PRIMARY KEY)";
constexpr const char kCreateWords[] = "CREATE TABLE IF NOT EXISTS WORD_CODE (word_idx INTEGER PRIMARY KEY)";
constexpr const char kCreateList[] = "CREATE TABLE IF NOT EXISTS APP_LIST (app_idx INTEGER PRIMARY KEY)";

constexpr const char kCreateEnums[] =
    "CREATE TABLE IF NOT EXISTS PROJECT_ENUMS (code_idx INTEGER PRIMARY KEY, project_idx INTEGER DEFAULT 0, "
    "com_idx INTEGER DEFAULT 0, branch_idx INTEGER DEFAULT 0, group_idx INTEGER DEFAULT 0, sub_idx INTEGER DEFAULT "
    "0, data_type INTEGER DEFAULT 0, num INTEGER DEFAULT 0, code TEXT DEFAULT '', def_name TEXT DEFAULT '', title "
    "TEXT DEFAULT '', description TEXT DEFAULT '', is_valid INTEGER DEFAULT 1, flag INTEGER DEFAULT 0, title_eng "
    "TEXT DEFAULT '', ref_id TEXT DEFAULT '', importance INTEGER DEFAULT 0, writer_idx INTEGER DEFAULT 0, "
    "writer_name TEXT DEFAULT '')";

}  // namespace

// The module entries with their group's columns: one row per module.
const char kMenuInfoViewSql[] =
    "CREATE VIEW IF NOT EXISTS APP_MENU_INFO_VIEW AS SELECT APP_MENU_INFO.*, APP_MENU_INFO.menu_title AS title_kor, "
    "G.group_pos AS group_pos, 0 AS sub_pos, 0 AS cmd_type, 0 AS icon_idx, 0 AS run_mode, '' AS review_msg, "
    "G.on_html AS on_html, G.noti_icon_type AS noti_icon_type, G.sub_title AS sub_title, G.brief_msg AS brief_msg, "
    "G.feature_msg AS feature_msg FROM APP_MENU_INFO LEFT OUTER JOIN APP_MENU_GROUP G ON G.group_idx = "
    "APP_MENU_INFO.group_idx";

// The module entries joined with their sub-menus: a sub-menu's own child
// titles come as the "2" columns, which the readers prefer when filled.
const char kMenuViewSql[] =
    "CREATE VIEW IF NOT EXISTS APP_MENU_VIEW AS SELECT APP_MENU_INFO.*, APP_MENU_INFO.menu_title AS title_kor, "
    "G.group_pos AS group_pos, S.sub_menu_idx AS sub_menu_idx, S.sub_pos AS sub_pos, S.menu_title AS sub_menu_title, "
    "0 AS cmd_type, 0 AS icon_idx, 0 AS run_mode, '' AS review_msg, G.on_html AS on_html, G.noti_icon_type AS "
    "noti_icon_type, G.sub_title AS sub_title, G.brief_msg AS brief_msg, G.feature_msg AS feature_msg, "
    "S.child_titles AS child_titles2, S.child_cols AS child_cols2, S.child_col_cnt AS child_col_cnt2, "
    "S.child_titles_kor AS child_titles_kor2, S.child_titles_eng AS child_titles_eng2, S.child_titles_jpn AS "
    "child_titles_jpn2, S.child_titles_chn AS child_titles_chn2, S.child_titles_vtn AS child_titles_vtn2, "
    "S.child_titles_tai AS child_titles_tai2, S.child_titles_my AS child_titles_my2 FROM APP_MENU_INFO "
    "LEFT OUTER JOIN APP_MENU_GROUP G ON G.group_idx = APP_MENU_INFO.group_idx LEFT OUTER JOIN APP_MENU_SUB S ON "
    "S.menu_idx = APP_MENU_INFO.menu_idx AND S.app_idx = APP_MENU_INFO.app_idx";

const char* ObjectType(sqlite3* db, const char* name) {
  if (!db || !name) return "";
  Statement st(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE AND type IN ('table', 'view')");
  st.BindUtf8(1, name);
  if (st.Step() != SQLITE_ROW) return "";
  const char* type = st.ColumnBytes(0);
  if (type && strcmp(type, "view") == 0) return "view";
  return type && strcmp(type, "table") == 0 ? "table" : "";
}

bool HasColumn(sqlite3* db, const char* table, const char* column) {
  if (!db || !table || !column) return false;
  Statement st(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
  st.BindUtf8(1, table);
  st.BindUtf8(2, column);
  return st.Step() == SQLITE_ROW;
}

namespace {

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

template <size_t N>
bool AddMissing(sqlite3* db, const char* table, const ColumnDef (&columns)[N]) {
  for (const ColumnDef& c : columns) {
    if (HasColumn(db, table, c.name)) continue;
    const std::string sql = std::string("ALTER TABLE ") + table + " ADD COLUMN " + c.name + " " + c.decl;
    if (!Run(db, sql.c_str())) return false;
  }
  return true;
}

}  // namespace

int EnsureAuthoringSchema(sqlite3* db) {
  if (!db) return 0;
  try {
    Savepoint sp(db);
    if (sp.startResult() != SQLITE_OK) return 0;
    if (!Run(db, kCreateList) || !Run(db, kCreateMenuGroup) || !Run(db, kCreateMenuInfo) || !Run(db, kCreateMenuSub) ||
        !Run(db, kCreateWords) || !Run(db, kCreateEnums))
      return 0;
    if (!AddMissing(db, "APP_LIST", kListColumns) || !AddMissing(db, "APP_MENU_GROUP", kGroupColumns) ||
        !AddMissing(db, "APP_MENU_INFO", kInfoColumns) || !AddMissing(db, "APP_MENU_SUB", kSubColumns) ||
        !AddMissing(db, "WORD_CODE", kWordColumns))
      return 0;
    if (!Run(db, kMenuInfoViewSql)) return 0;
    // An older file's APP_MENU_VIEW table stays as it is (its rows are the
    // definitions the plug-ins read); the view is made only where it is missing.
    if (!*ObjectType(db, "APP_MENU_VIEW") && !Run(db, kMenuViewSql)) return 0;
    return sp.Commit() == SQLITE_OK ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int MirrorMenuInfoToLegacyView(sqlite3* db, int menuIdx) {
  if (!db) return 0;
  if (strcmp(ObjectType(db, "APP_MENU_VIEW"), "table") != 0) return 1;
  static const char* const kColumns[] = {"menu_code",        "res_version",      "is_valid",         "child_cnt",
                                         "child_col_cnt",    "child_cols",       "col_types",        "col_fields",
                                         "col_constraints",  "tab_titles",       "col_flags",        "context_menu",
                                         "child_titles_kor", "child_titles_eng", "child_titles_jpn", "child_titles_chn",
                                         "child_titles_vtn", "child_titles_tai", "child_titles_my"};
  std::string into = "menu_idx", select = "menu_idx", update;
  auto add = [&](const char* target, const char* source) {
    into += std::string(", ") + target;
    select += std::string(", ") + source;
    update += std::string(update.empty() ? "" : ", ") + target + " = excluded." + target;
  };
  for (const char* c : kColumns)
    if (HasColumn(db, "APP_MENU_VIEW", c)) add(c, c);
  if (HasColumn(db, "APP_MENU_VIEW", "title_kor")) add("title_kor", "menu_title");
  // An existing row keeps the columns the module row has no counterpart for
  // (the sub-menu titles of the "2" columns).
  const std::string sql = "INSERT INTO APP_MENU_VIEW (" + into + ") SELECT " + select +
                          " FROM APP_MENU_INFO WHERE menu_idx = ?1 ON CONFLICT(menu_idx) DO UPDATE SET " + update;
  try {
    Statement st(db, sql.c_str());
    st.BindInt(1, menuIdx);
    return st.Exec() == SQLITE_OK ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

sqlite3* OpenAuthoringDb(const TCHAR* path) {
  sqlite3* db = kv_settings::OpenByPath(path, true);
  if (!db) return nullptr;
  if (!EnsureAuthoringSchema(db)) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

void CloseAuthoringDb(sqlite3*& db) {
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

}  // namespace kv_authoring
