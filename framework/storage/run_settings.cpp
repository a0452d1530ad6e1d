// Defaults and version steps of the run settings record.
#include "run_settings.h"

#include "run_settings_detail.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/base/format.h"
#include "print_option.h"
#include "settings_db_sqlite.h"
#include "str_version.h"

namespace {

// Every heap text of the record (TCHAR* and char* alike), by offset.
#define KV_HEAP(field) offsetof(app_run_setting_s, field)
constexpr size_t kHeapFields[] = {
    KV_HEAP(log_wnd_title),      KV_HEAP(login_salt),        KV_HEAP(ftp_release_dir),
    KV_HEAP(crypted_data),       KV_HEAP(svn_backup_pwd),    KV_HEAP(sign_key_file_pwd),
    KV_HEAP(sign_key_store_pwd), KV_HEAP(sign_key_name),     KV_HEAP(sign_key_alias),
    KV_HEAP(sign_key_info),      KV_HEAP(b2b_mode),          KV_HEAP(svn_repo_url),
    KV_HEAP(doc_approval_url),   KV_HEAP(unzip_util_path),   KV_HEAP(vc_build_tool),
    KV_HEAP(svn_scripts),        KV_HEAP(adb_scripts),       KV_HEAP(white_procs),
    KV_HEAP(black_procs),        KV_HEAP(device_restrict),   KV_HEAP(owner),
    KV_HEAP(agency_names),       KV_HEAP(partner_code),      KV_HEAP(title),
    KV_HEAP(code),               KV_HEAP(login_id),          KV_HEAP(login_code),
    KV_HEAP(login_pwd),          KV_HEAP(email),             KV_HEAP(login_types),
    KV_HEAP(id_suffix),          KV_HEAP(tooltip_msg),       KV_HEAP(tooltip_title),
    KV_HEAP(app_title_file),     KV_HEAP(splash_title),      KV_HEAP(git_start_cmd),
    KV_HEAP(git_stop_cmd),       KV_HEAP(git_backup_dir),    KV_HEAP(git_backup_pw),
    KV_HEAP(git_exe_path),       KV_HEAP(git_user_email),    KV_HEAP(login_guide_msg),
    KV_HEAP(boot_run_cmds),      KV_HEAP(img_pixel_diff_pos), KV_HEAP(login_sql),
    KV_HEAP(app_server),         KV_HEAP(login_url),         KV_HEAP(com_list_url),
    KV_HEAP(branch_list_url),    KV_HEAP(user_list_url),     KV_HEAP(panes),
    KV_HEAP(app_title),          KV_HEAP(install_dir),       KV_HEAP(default_login_id),
    KV_HEAP(default_login_pwd),  KV_HEAP(join_url),          KV_HEAP(sid),
    KV_HEAP(com_name),           KV_HEAP(app_pkg_name),      KV_HEAP(app_version),
    KV_HEAP(cms_url),            KV_HEAP(issue_web_url),     KV_HEAP(issue_view_url),
    KV_HEAP(issue_web_url2),     KV_HEAP(issue_view_url2),   KV_HEAP(web_api_url),
    KV_HEAP(shop_api_url),       KV_HEAP(shop_uid),          KV_HEAP(shop_pwd),
    KV_HEAP(erp_api_url),        KV_HEAP(erp_uid),           KV_HEAP(erp_pwd),
    KV_HEAP(secret_data),        KV_HEAP(contact_msg),       KV_HEAP(dbcon_string),
    KV_HEAP(extra_texts[0]),     KV_HEAP(extra_texts[1]),    KV_HEAP(extra_texts[2]),
    KV_HEAP(biz_key),
};
#undef KV_HEAP

void** HeapSlot(app_run_setting_s* s, size_t offset) {
  return reinterpret_cast<void**>(reinterpret_cast<unsigned char*>(s) + offset);
}

}  // namespace

void GfxClearAppRunSettings(app_run_setting_s* settings, BYTE useBranch) {
  if (!settings) return;
  for (size_t offset : kHeapFields) {
    void** slot = HeapSlot(settings, offset);
    free(*slot);
    *slot = nullptr;
  }
  GfxClearPrintOption(&settings->print_option, FALSE, TRUE);
  memset(static_cast<void*>(settings), 0, sizeof(*settings));

  app_run_setting_s& s = *settings;
  s.show_login_dlg = 1;
  s.dbcon_mode = 2;
  s.login_mode = 1;
  s.late_allow_time = 5;
  s.server_script_type = 2;
  s.use_branch = useBranch;
  s.use_splash = 1;
  s.splash_text_area = RECT{20, 230, -20, -20};
  s.second_screen_area = RECT{20, 200, -20, 220};
  s.app_wnd_size = SIZE{800, 600};
  s.transparent_color = 0x0101FF;  // red 255, green 1, blue 1
  s.bg_color = 0xBFBFBF;           // grey 191
}

TCHAR* kv_settings::VersionTextStep(const TCHAR* versionText, int step) {
  BYTE parts[4] = {};
  int count = 0;
  StrText2VersionNumber2(versionText, parts, step, &count, FALSE);
  std::u16string text = count < 4 ? platform::StrFormatW(u"%d.%d.%d", parts[0], parts[1], parts[2])
                                  : platform::StrFormatW(u"%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
  return kv_settings::HeapText(text);
}

int GfxAppConfigVersionUpDown(app_run_setting_s* settings, int step) {
  if (!settings || step == 0) return 0;
  TCHAR* text = kv_settings::VersionTextStep(settings->app_version, step);
  if (!text) return 0;
  free(settings->app_version);
  settings->app_version = text;
  settings->change_flags |= APP_RUN_CHANGED_VERSION;
  settings->last_version += step;
  return settings->last_version;
}
