// The application columns of APP_LIST, each with the run settings field it fills.
#include "settings_db_columns.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/format.h"
#include "str_date.h"
#include "str_geometry.h"

namespace kv_settings {

namespace {

#define KV_COL(field, kind) \
  AppColumn { #field, ColumnKind::kind, offsetof(app_run_setting_s, field), sizeof(static_cast<app_run_setting_s*>(nullptr)->field) }
#define KV_COL_AS(name, field, kind) \
  AppColumn { name, ColumnKind::kind, offsetof(app_run_setting_s, field), sizeof(static_cast<app_run_setting_s*>(nullptr)->field) }
#define KV_COL_IGNORED(name) \
  AppColumn { name, ColumnKind::Ignored, 0, 0 }

const AppColumn kColumns[] = {
    KV_COL(app_idx, Number),
    KV_COL(site_idx, Number),
    KV_COL_IGNORED("filename"),
    KV_COL_IGNORED("classname"),
    KV_COL(project_idx, Number),
    KV_COL(app_server, Text),
    KV_COL(owner, Text),
    KV_COL(code, Text),
    KV_COL(email, Text),
    KV_COL(title, Text),
    KV_COL(last_version, Number),
    KV_COL(app_version, Text),
    KV_COL(app_pkg_name, Text),
    KV_COL(app_title, Text),
    KV_COL(install_dir, Text),
    KV_COL(splash_title, Text),
    KV_COL(tooltip_title, Text),
    KV_COL(tooltip_msg, Text),
    KV_COL(tray_icon_wxh, Size),
    KV_COL(tray_icon_timer, Number),
    KV_COL(stock_agency, Number),
    KV_COL(transparent_color, Number),
    KV_COL(panes, Text),
    KV_COL(login_types, Text),
    KV_COL(id_suffix, Text),
    KV_COL(login_pwd, Text),
    KV_COL(login_id, Text),
    KV_COL(login_code, Text),
    KV_COL(late_allow_time, Number),
    KV_COL(login_sql, Text),
    KV_COL(join_url, Text),
    KV_COL(login_url, Text),
    KV_COL(cms_url, Text),
    KV_COL(cms_effect_type, Number),
    KV_COL(cms_screen, Number),
    KV_COL(com_list_url, Text),
    KV_COL(branch_list_url, Text),
    KV_COL(user_list_url, Text),
    KV_COL(white_procs, Text),
    KV_COL(black_procs, Text),
    KV_COL(block_proc_flag, Number),
    KV_COL(use_adb, Number),
    KV_COL(dbms_type, Number),
    KV_COL(language_type, Number),
    KV_COL(currency_type, Number),
    KV_COL(img_capture_time, Number),
    KV_COL(img_pixel_diff_pos, Text),
    KV_COL(img_resize_ratio, Number),
    KV_COL(default_login_id, Text),
    KV_COL(default_login_pwd, Text),
    KV_COL(bg_color, Number),
    KV_COL_IGNORED("setting_file"),
    KV_COL(logo_file, Inline),
    KV_COL(mirror_db_on, Number),
    KV_COL(login_mode, Number),
    KV_COL(dbcon_mode, Number),
    KV_COL(dbcon_string, Bytes),
    KV_COL(device_restrict, Bytes),
    KV_COL(confirm_on_exit, Number),
    KV_COL(hide_on_exit, Number),
    KV_COL(show_config_tab, Number),
    KV_COL(use_splash, Number),
    KV_COL(use_branch, Number),
    KV_COL(run_shell_cmd, Number),
    KV_COL(do_sms_login, Number),
    KV_COL(single_instance, Number),
    KV_COL(use_db, Number),
    KV_COL(use_auto_login, Number),
    KV_COL(hide_on_start, Number),
    KV_COL(svn_start_on_boot, Number),
    KV_COL(hide_taskbar, Number),
    KV_COL(pane_flag, Number),
    KV_COL(app_flag, Number),
    KV_COL(show_login_dlg, Number),
    KV_COL_AS("fontname", app_font.lfFaceName, Inline),
    KV_COL(country_code, Number),
    KV_COL(server_script_type, Number),
    KV_COL(mod_date, Time),
    KV_COL(secret_time, Time),
    KV_COL(msng_ip, Inline),
    KV_COL(msng_db_ip, Inline),
    KV_COL(msng_db_uid, Inline),
    KV_COL(msng_db_pwd, Inline),
    KV_COL(msng_db_name, Inline),
    KV_COL(msng_db_port, Number),
    KV_COL(msng_port, Number),
    KV_COL(work_src_path, Inline),
    KV_COL(android_sdk_dir, Inline),
    KV_COL(ndk_path, Inline),
    KV_COL(adb_path, Inline),
    KV_COL(jdk_path, Inline),
    KV_COL(ant_path, Inline),
    KV_COL(unzip_util_path, Text),
    KV_COL(adb_scripts, Text),
    KV_COL(adb_swipe_from_x, Number),
    KV_COL(adb_swipe_from_y, Number),
    KV_COL(adb_swipe_to_x, Number),
    KV_COL(adb_swipe_to_y, Number),
    KV_COL(doc_approval_url, Text),
    KV_COL(boot_run_cmds, Text),
    KV_COL(git_start_cmd, Text),
    KV_COL(git_stop_cmd, Text),
    KV_COL(git_backup_pw, Text),
    KV_COL(git_backup_dir, Text),
    KV_COL(git_exe_path, Text),
    KV_COL(git_user_email, Text),
    KV_COL(git_server_on, Number),
    KV_COL(svn_exe_path, Inline),
    KV_COL(svn_repo_url, Text),
    KV_COL(svn_scripts, Text),
    KV_COL(svn_uid, Inline),
    KV_COL(svn_pwd, Inline),
    KV_COL(crypted_data, Bytes),
    KV_COL(crypt_time, Time),
    KV_COL(b2b_mode, Text),
    KV_COL(svn_backup_pwd, Bytes),
    KV_COL(svn_port, Number),
    KV_COL(svn_port2, Number),
    KV_COL(sign_key_name, Text),
    KV_COL(sign_key_alias, Text),
    KV_COL(sign_key_file_pwd, Bytes),
    KV_COL(sign_key_store_pwd, Bytes),
    KV_COL(sign_key_info, Text),
    KV_COL(ftp_ip, Inline),
    KV_COL(ftp_uid, Inline),
    KV_COL(ftp_pwd, Inline),
    KV_COL(ftp_release_dir, Text),
    KV_COL(ftp_port, Number),
    KV_COL(issue_web_url, Text),
    KV_COL(issue_web_url2, Text),
    KV_COL(web_api_url, Text),
    KV_COL(shop_api_url, Text),
    KV_COL(shop_api_type, Number),
    KV_COL(shop_uid, Text),
    KV_COL(shop_pwd, Text),
    KV_COL(secret_data, Bytes),
    KV_COL(issue_svr_uid, Inline),
    KV_COL(issue_svr_pwd, Inline),
    KV_COL(issue_access_key, Inline),
    KV_COL(issue_svr_port, Number),
    KV_COL(web_hard_type, Number),
    KV_COL(issue_svr_type, Number),
    KV_COL(issue_db_encoding, Number),
    KV_COL(issue_db_usage, Number),
    KV_COL(issue_view_url, Text),
    KV_COL(issue_view_url2, Text),
    KV_COL(issue_db_ip, Inline),
    KV_COL(issue_db_uid, Inline),
    KV_COL(issue_db_pwd, Inline),
    KV_COL(issue_db_name, Inline),
    KV_COL(issue_db_name2, Inline),
    KV_COL(login_salt, Text),
    KV_COL(issue_db_port, Number),
    KV_COL(max_size, Number),
    KV_COL(login_id_area, Box),
    KV_COL(login_pwd_area, Box),
    KV_COL(sub_pwd_area, Box),
    KV_COL(login_btn_area, Box),
    KV_COL(paste_btn_area, Box),
    KV_COL(exit_btn_area, Box),
    KV_COL(join_btn_area, Box),
    KV_COL(id_suffix_area, Box),
    KV_COL(login_type_area, Box),
    KV_COL(agency_list_area, Box),
    KV_COL(agency_names, Text),
    KV_COL(partner_code, Text),
    KV_COL(qt_version, Inline),
    KV_COL(qt_core_dir, Inline),
    KV_COL(qt_tools_dir, Inline),
    KV_COL(vc_tools_dir, Inline),
    KV_COL(vc_build_tool, Text),
    KV_COL(vc_vars_bat, Inline),
    KV_COL(vc_bin_dir, Inline),
    KV_COL(app_admin_tool, Inline),
    KV_COL(http_c_api_key, Inline),
    KV_COL(http_c_api_uid, Inline),
    KV_COL(http_c_api_uidx, Number),
    KV_COL(http_c_api_token, Number),
    KV_COL(our_members, Inline),
    KV_COL(opposite_members, Inline),
    KV_COL(doc_num_on, Number),
    KV_COL(auto_upgrade, Number),
    KV_COL(auto_login_area, Box),
    KV_COL(info_text_area, Box),
    KV_COL(img_hide_area, Box),
    KV_COL(img_hide_on, Number),
    KV_COL(splash_text_area, Rect),
    KV_COL(login_guide_msg, Text),
    KV_COL(contact_msg, Text),
    KV_COL(login_guide_text_color, Number),
    KV_COL(beta_on, Number),
    KV_COL(erp_api_type, Number),
    KV_COL(erp_api_url, Text),
    KV_COL(erp_uid, Text),
    KV_COL(erp_pwd, Text),
    KV_COL(g_deployer_idx, Number),
    KV_COL(g_deployer, Inline),
    KV_COL(distributor_idx, Number),
    KV_COL(distributor_id, Inline),
    KV_COL(distributor, Inline),
    KV_COL(no_sleep_mode, Number),
};
#undef KV_COL
#undef KV_COL_AS
#undef KV_COL_IGNORED

constexpr size_t kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

unsigned char* FieldOf(const AppColumn& c, app_run_setting_s* s) { return reinterpret_cast<unsigned char*>(s) + c.offset; }
const unsigned char* FieldOf(const AppColumn& c, const app_run_setting_s* s) {
  return reinterpret_cast<const unsigned char*>(s) + c.offset;
}

void StoreNumber(unsigned char* field, size_t size, long long value) {
  if (size == 1) {
    BYTE b = static_cast<BYTE>(value);
    memcpy(field, &b, 1);
  } else if (size == 2) {
    uint16_t w = static_cast<uint16_t>(value);
    memcpy(field, &w, 2);
  } else {
    int32_t v = static_cast<int32_t>(value);
    memcpy(field, &v, 4);
  }
}

long long LoadNumber(const unsigned char* field, size_t size) {
  if (size == 1) return *field;
  if (size == 2) {
    uint16_t w;
    memcpy(&w, field, 2);
    return w;
  }
  int32_t v;
  memcpy(&v, field, 4);
  return v;
}

}  // namespace

const AppColumn* AppColumns(size_t* count) {
  if (count) *count = kColumnCount;
  return kColumns;
}

const AppColumn* FindAppColumn(std::string_view name) {
  for (const AppColumn& c : kColumns)
    if (name == c.name) return &c;
  return nullptr;
}

std::string AppColumnList() {
  std::string list;
  for (const AppColumn& c : kColumns) {
    if (!list.empty()) list += ", ";
    list += c.name;
  }
  return list;
}

void StoreAppColumn(const AppColumn& c, const Statement& row, int index, app_run_setting_s* s) {
  unsigned char* field = FieldOf(c, s);
  switch (c.kind) {
    case ColumnKind::Number:
      StoreNumber(field, c.size, row.ColumnInt(index));
      break;
    case ColumnKind::Text: {
      TCHAR** slot = reinterpret_cast<TCHAR**>(field);
      free(*slot);
      *slot = row.ColumnHeapText(index);
      break;
    }
    case ColumnKind::Bytes: {
      char** slot = reinterpret_cast<char**>(field);
      free(*slot);
      *slot = row.ColumnHeapBytes(index);
      break;
    }
    case ColumnKind::Inline:
      CopyInline(reinterpret_cast<TCHAR*>(field), c.size / sizeof(TCHAR), row.ColumnText(index));
      break;
    case ColumnKind::Size: {
      SIZE* size = reinterpret_cast<SIZE*>(field);
      *size = SIZE{};
      Str2SizeA(row.ColumnBytes(index), size, nullptr, nullptr, 'x', nullptr);
      break;
    }
    case ColumnKind::Box: {
      Box_s* box = reinterpret_cast<Box_s*>(field);
      *box = Box_s{};
      Str2BoxA(row.ColumnBytes(index), box, ',', nullptr);
      break;
    }
    case ColumnKind::Rect: {
      RECT* rect = reinterpret_cast<RECT*>(field);
      *rect = RECT{};
      Str2RectA(row.ColumnBytes(index), rect, ',', nullptr);
      break;
    }
    case ColumnKind::Time: {
      SYSTEMTIME* st = reinterpret_cast<SYSTEMTIME*>(field);
      *st = SYSTEMTIME{};
      Str2DateTimeA(row.ColumnBytes(index), st, nullptr, 0, nullptr, 0);
      break;
    }
    case ColumnKind::Ignored:
      break;
  }
}

void BindAppColumn(const AppColumn& c, Statement& st, int index, const app_run_setting_s* s) {
  const unsigned char* field = FieldOf(c, s);
  switch (c.kind) {
    case ColumnKind::Number:
      st.BindInt(index, LoadNumber(field, c.size));
      break;
    case ColumnKind::Text:
      st.BindText(index, *reinterpret_cast<TCHAR* const*>(field));
      break;
    case ColumnKind::Bytes:
      st.BindBytes(index, *reinterpret_cast<char* const*>(field));
      break;
    case ColumnKind::Inline: {
      const TCHAR* text = reinterpret_cast<const TCHAR*>(field);
      size_t units = c.size / sizeof(TCHAR);
      size_t n = 0;
      while (n < units && text[n]) ++n;
      st.BindText(index, std::u16string_view(text, n));
      break;
    }
    case ColumnKind::Size: {
      const SIZE* v = reinterpret_cast<const SIZE*>(field);
      st.BindUtf8(index, platform::StrFormatA("%dx%d", v->cx, v->cy));
      break;
    }
    case ColumnKind::Box: {
      const Box_s* v = reinterpret_cast<const Box_s*>(field);
      st.BindUtf8(index, platform::StrFormatA("%d,%d,%dx%d", v->x, v->y, v->width, v->height));
      break;
    }
    case ColumnKind::Rect: {
      const RECT* v = reinterpret_cast<const RECT*>(field);
      st.BindUtf8(index, platform::StrFormatA("%d,%d,%d,%d", v->left, v->top, v->right, v->bottom));
      break;
    }
    case ColumnKind::Time:
      st.BindUtf8(index, DateTimeText(*reinterpret_cast<const SYSTEMTIME*>(field)));
      break;
    case ColumnKind::Ignored:
      st.BindNull(index);
      break;
  }
}

namespace {
// The APP_LIST columns that hold passwords, keys, cipher texts or connection
// strings.
constexpr const char* kSecretColumns[] = {
    "crypted_data",  "secret_data",       "dbcon_string",   "login_pwd",         "default_login_pwd",
    "msng_db_pwd",   "svn_pwd",           "svn_backup_pwd", "sign_key_file_pwd", "sign_key_store_pwd",
    "ftp_pwd",       "shop_pwd",          "erp_pwd",        "issue_svr_pwd",     "issue_db_pwd",
    "git_backup_pw", "issue_access_key",  "device_restrict",
};
}  // namespace

int ClearAppSecrets(sqlite3* db, bool toNull) {
  // Only the secret columns this file has: an older or smaller table must
  // still lose the secrets it holds.
  std::string sql;
  {
    Statement info(db, "PRAGMA table_info(APP_LIST)");
    if (!info.ok()) return info.prepareResult();
    int rc;
    while ((rc = info.Step()) == SQLITE_ROW) {
      const char* column = info.ColumnBytes(1);
      for (const char* c : kSecretColumns) {
        if (sqlite3_stricmp(column, c) != 0) continue;
        sql += sql.empty() ? "UPDATE APP_LIST SET " : ", ";
        sql += c;
        sql += toNull ? " = NULL" : " = ''";
      }
    }
    if (rc != SQLITE_DONE) return rc;
  }
  if (sql.empty()) return SQLITE_OK;  // no such table or no secret column
  Statement u(db, sql.c_str());
  return u.Exec();
}

int ClearPackageSecrets(sqlite3* db, bool toNull) {
  int rc = ClearAppSecrets(db, toNull);
  if (rc != SQLITE_OK) return rc;
  Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  exists.BindUtf8(1, "WX_USER_DATA");
  rc = exists.Step();
  if (rc == SQLITE_DONE) return SQLITE_OK;
  if (rc != SQLITE_ROW) return rc;
  Statement drop(db, "DELETE FROM WX_USER_DATA");
  return drop.Exec();
}

}  // namespace kv_settings
