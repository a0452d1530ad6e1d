#pragma once
// The run settings of the installed application: identity in the settings
// database, company, server and web-API addresses, tool paths, version-control
// and issue-tracker servers, window and start-up flags, the login-dialog
// layout, the print preset and the serial-port preset.
//
// The launcher owns one record for its whole run and passes it by pointer. It
// is filled in three steps, always in this order: cleared to its defaults,
// loaded from the settings database, overridden by the start-up file. It is a
// memory record (never written whole), so only the field order and widths are
// binding.
//
// Ownership: every TCHAR* ("text") and char* ("text8": cipher texts and
// connection strings exactly as stored) field is NULL or a heap block of the
// record, released with free(); whoever replaces one frees the old value first.
// WCHAR arrays hold their text inline, cut to the array size less one.
#include "brennic_api.h"
#include "platform/base/logfont.h"
#include "platform/base/types.h"
#include "print_option.h"
#include "str_geometry.h"  // Box_s
#include "uart_option.h"

// Bits of app_run_setting_s::change_flags; each is cleared by the save that
// writes that part.
#define APP_RUN_CHANGED_UI_FLAGS 0x10
#define APP_RUN_CHANGED_VERSION 0x20
#define APP_RUN_CHANGED_NO_SLEEP 0x40

// Bits of app_run_setting_s::server_wnds.
#define APP_RUN_SVN_SERVER_WND 0x01
#define APP_RUN_GIT_SERVER_WND 0x02

struct app_run_setting_s {
  BYTE change_flags;
  int app_idx;      // row of APP_LIST
  int project_idx;
  int site_idx;     // COM_IDX: row of SITES
  int country_code;
  int g_deployer_idx;
  int distributor_idx;
  int pane_flag;
  int app_flag;
  int last_version;
  int max_size;
  int tray_icon_timer;   // TRAY_ANIMATION
  BYTE hide_taskbar;     // WND_HIDE_TASKBAR
  BYTE hide_on_start;
  BYTE title_show_on;    // TITLE_SHOW_ON
  BYTE show_build_time;  // SHOW_BUILD_TIME
  BYTE time_show_on;     // TIME_SHOW_ON
  BYTE wnd_resize_on;    // WND_RESIZE_ON
  BYTE wnd_system_ui_on; // WND_SYSTEM_UI_ON: a mode number
  BYTE wnd_fullscreen_mode;  // WND_FULLSCREEN_MODE: reset by every project load
  BYTE svn_start_on_boot;
  BYTE beta_on;
  BYTE server_wnds;      // SVN_SERVER_WND / GIT_SERVER_WND bits
  BYTE multi_lang_editor_on;  // MULTI_LANG_EDITOR_ON
  BYTE git_server_on;    // GIT_START_ON
  BYTE app_always_on_top;  // APP_ALWAYS_ON_TOP
  BYTE no_sleep_mode;
  BYTE log_wnd_editable;   // LOG_WND_EDITABLE
  BYTE single_instance;
  BYTE show_login_dlg;     // LOGIN_WND_SHOW, APP_LOGIN_DLG_SHOW
  BYTE confirm_on_exit;
  BYTE hide_on_exit;
  BYTE run_shell_cmd;
  BYTE dbcon_mode;
  BYTE use_db;
  BYTE use_auto_login;
  BYTE show_config_tab;
  BYTE web_view_show;      // WEB_VIEW_SHOW
  BYTE log_wnd_show;       // LOG_WND_SHOW
  BYTE dll_show_all_wnds;  // DLL_SHOW_ALL_WNDS
  BYTE login_mode;
  BYTE late_allow_time;    // minutes
  BYTE mirror_db_on;
  BYTE server_script_type;  // WEB_API_TYPE: 1 ASP, 2 ASPX, 3 PHP, 4 JSP, 5 DO
  BYTE shop_api_type;
  BYTE erp_api_type;
  int log_font_size;    // LOG_FONT_SIZE
  int title_font_size;  // TITLE_FONT_SIZE
  TCHAR* log_wnd_title; // LOG_WND_TITLE
  WCHAR log_font_name[30];    // LOG_FONT_NAME
  WCHAR title_font_name[30];  // TITLE_FONT_NAME
  WCHAR msng_ip[50];
  WCHAR msng_db_ip[50];
  WCHAR ftp_ip[100];
  WCHAR msng_db_uid[80];
  WCHAR msng_db_pwd[80];
  WCHAR msng_db_name[20];
  WCHAR distributor_id[30];
  WCHAR distributor[30];
  WCHAR g_deployer[30];
  WCHAR issue_db_ip[30];
  WCHAR issue_db_uid[80];  // a cipher text
  WCHAR issue_db_pwd[80];  // a cipher text
  WCHAR issue_db_name[20];
  WCHAR issue_db_name2[20];
  TCHAR* login_salt;
  int issue_db_port;
  BYTE web_hard_type;
  BYTE issue_svr_type;
  BYTE issue_db_encoding;  // 2: EUC-KR, any other value: UTF-8
  BYTE issue_db_usage;
  int msng_port;
  int msng_db_port;
  int ftp_port;
  int svn_port;   // never 0 after a project load (3690)
  int svn_port2;  // never 0 after a project load (3700)
  int issue_svr_port;
  WCHAR ftp_uid[80];
  WCHAR ftp_pwd[240];
  TCHAR* ftp_release_dir;
  WCHAR svn_uid[80];  // SVN_USER_ID
  WCHAR svn_pwd[80];  // SVN_USER_PASSWORD
  BYTE svn_pw_crypt;  // SVN_PW_CRYPT: 1 when svn_pwd holds a cipher text
  char* crypted_data;       // the application's enciphered private data
  char* svn_backup_pwd;
  char* sign_key_file_pwd;
  char* sign_key_store_pwd;
  TCHAR* sign_key_name;
  TCHAR* sign_key_alias;
  TCHAR* sign_key_info;
  WCHAR issue_svr_uid[80];
  WCHAR issue_svr_pwd[80];
  WCHAR issue_access_key[250];
  TCHAR* b2b_mode;
  SYSTEMTIME mod_date;     // also the date of the issue_db_uid/pwd cipher texts
  SYSTEMTIME secret_time;  // time of secret_data
  SYSTEMTIME crypt_time;   // time of crypted_data
  int stock_agency;        // AGENCY_IDX
  BYTE dbms_type;
  BYTE use_branch;
  BYTE use_splash;
  BYTE img_hide_on;
  BYTE do_sms_login;
  BYTE language_type;  // 1 English, 2 Korean, 3 Chinese, 4 Japanese, 5 Vietnamese, 6 Thai
  BYTE currency_type;
  BYTE block_proc_flag;
  BYTE use_adb;
  int img_resize_ratio;
  int img_capture_time;
  RECT splash_text_area;  // negative right/bottom count from the right/bottom edges
  RECT second_screen_area;  // reset by every project load
  RECT wnd_fullscreen_offset;  // WND_FULLSCREEN_OFFSET
  POINT app_wnd_pos;       // APP_WND_POS
  SIZE app_wnd_size;       // APP_WND_SIZE (SCREEN_WIDTH, SCREEN_HEIGHT)
  SIZE time_show_size;     // TIME_SHOW_SIZE
  SIZE title_show_size;    // TITLE_SHOW_SIZE
  SIZE tray_icon_wxh;
  Box_s login_id_area;
  Box_s login_pwd_area;
  Box_s sub_pwd_area;
  Box_s info_text_area;
  Box_s login_btn_area;
  Box_s exit_btn_area;
  Box_s join_btn_area;
  Box_s paste_btn_area;
  Box_s id_suffix_area;
  Box_s login_type_area;
  Box_s agency_list_area;
  Box_s auto_login_area;
  Box_s img_hide_area;
  int adb_swipe_from_x;
  int adb_swipe_from_y;
  int adb_swipe_to_x;
  int adb_swipe_to_y;
  WCHAR logo_file[MAX_PATH];
  int android_boot_frame_rate;   // ANDROID_BOOT_FRAME_RATE
  SIZE android_boot_screen_size; // ANDROID_BOOT_SCREEN_SIZE
  int android_boot_bg_color;     // ANDROID_BOOT_BG_COLOR (COLORREF)
  WCHAR adb_path[MAX_PATH];
  WCHAR android_sdk_dir[MAX_PATH];  // ANDROID_SDK_DIR
  WCHAR jdk_path[MAX_PATH];
  WCHAR ndk_path[MAX_PATH];
  WCHAR ant_path[MAX_PATH];         // ANT_DIR
  WCHAR svn_exe_path[MAX_PATH];     // SVN_EXE_PATH
  WCHAR work_src_path[MAX_PATH];
  TCHAR* svn_repo_url;    // SVN_REPO_URL
  TCHAR* doc_approval_url;
  TCHAR* unzip_util_path;
  TCHAR* vc_build_tool;   // VC_BUILD_TOOL
  TCHAR* svn_scripts;
  TCHAR* adb_scripts;
  TCHAR* white_procs;
  TCHAR* black_procs;
  WCHAR qt_version[20];           // QT_VERSION
  WCHAR qt_core_dir[MAX_PATH];    // QT_CORE_DIR
  WCHAR qt_tools_dir[MAX_PATH];   // QT_TOOLS_DIR
  WCHAR vc_tools_dir[MAX_PATH];   // VC_TOOLS_DIR
  WCHAR vc_vars_bat[MAX_PATH];    // VC_VARS_BAT
  WCHAR vc_bin_dir[MAX_PATH];     // VC_BIN_DIR
  WCHAR our_members[100];         // OUR_MEMBERS
  WCHAR opposite_members[100];    // OPPOSITE_MEMBERS
  // The test-result merge's workbooks in the chosen folder (empty: the launcher's own names).
  WCHAR test_data_book[MAX_PATH];    // TEST_DATA_BOOK
  WCHAR test_result_book[MAX_PATH];  // TEST_RESULT_BOOK
  BYTE doc_num_on;                // DOC_NUM_ON
  BYTE auto_upgrade;              // AUTO_UPGRADE
  char* device_restrict;          // a cipher text as stored
  LOGFONTW app_font;              // face name: column fontname
  int transparent_color;          // COLORREF of the splash image's transparent colour
  int bg_color;                   // COLORREF
  int login_guide_text_color;
  int threshold_color;            // THRESHOLD_COLOR
  POINT optimize_start_pos;       // OPTIMIZE_START_POS
  TCHAR* owner;                   // PROJECT_OWNER: company id of the application row
  TCHAR* agency_names;
  TCHAR* partner_code;
  TCHAR* title;
  TCHAR* code;
  TCHAR* login_id;
  TCHAR* login_code;
  TCHAR* login_pwd;
  TCHAR* email;
  TCHAR* login_types;   // "number:name;number:name"
  TCHAR* id_suffix;
  TCHAR* tooltip_msg;   // BALLOON_MSG
  TCHAR* tooltip_title; // BALLOON_TITLE
  TCHAR* app_title_file;  // APP_TITLE of the start-up file; saved as the row's title
  TCHAR* splash_title;
  TCHAR* git_start_cmd;   // GIT_START_CMD
  TCHAR* git_stop_cmd;    // GIT_STOP_CMD
  TCHAR* git_backup_dir;  // GIT_BACKUP_DIR
  TCHAR* git_backup_pw;   // GIT_BACKUP_PW
  TCHAR* git_exe_path;    // GIT_EXE_PATH
  TCHAR* git_user_email;  // GIT_USER_EMAIL
  TCHAR* login_guide_msg;
  TCHAR* boot_run_cmds;
  TCHAR* img_pixel_diff_pos;
  TCHAR* login_sql;
  TCHAR* app_server;  // also the company's homepage
  TCHAR* login_url;
  TCHAR* com_list_url;
  TCHAR* branch_list_url;
  TCHAR* user_list_url;
  TCHAR* panes;       // pane titles separated by ';'
  TCHAR* app_title;
  TCHAR* install_dir;
  TCHAR* default_login_id;   // DEMO_LOGIN_ID
  TCHAR* default_login_pwd;  // DEMO_LOGIN_PASSWORD
  TCHAR* join_url;
  TCHAR* sid;                // COM_ID
  TCHAR* com_name;           // column name of SITES
  TCHAR* app_pkg_name;
  TCHAR* app_version;        // APP_VERSION_NAME: three or four numbers separated by dots
  WCHAR app_admin_tool[MAX_PATH];  // APP_ADMIN_TOOL
  int http_c_api_uidx;       // WEB_C_API_USER_IDX
  int http_c_api_token;      // WEB_C_API_TOKEN
  WCHAR http_c_api_key[100]; // WEB_C_API_KEY
  WCHAR http_c_api_uid[50];  // WEB_C_API_USER_ID
  BYTE cms_screen;
  BYTE cms_effect_type;
  TCHAR* cms_url;
  TCHAR* issue_web_url;
  TCHAR* issue_view_url;
  TCHAR* issue_web_url2;
  TCHAR* issue_view_url2;
  TCHAR* web_api_url;        // WEB_API_URL: base of the web API
  TCHAR* shop_api_url;
  TCHAR* shop_uid;
  TCHAR* shop_pwd;
  TCHAR* erp_api_url;
  TCHAR* erp_uid;
  TCHAR* erp_pwd;
  WCHAR web_domain[100];        // WEB_DOMAIN
  WCHAR web_page_title[100];    // WEB_PAGE_TITLE
  WCHAR web_page_img_url[100];  // WEB_PAGE_IMG_URL
  char* secret_data;            // enciphered secret settings as stored
  TCHAR* contact_msg;
  char* dbcon_string;           // released at the end of every project load
  print_option_s print_option;  // texts released by the clear, defaults not applied
  uart_comm_option_s uart_option;

  // Fields of other subsystems; the clear releases and zeroes them too.
  WCHAR splash_image[MAX_PATH];
  BYTE config_dlg_state;        // set by the settings dialog
  TCHAR* extra_texts[3];
  // The open connection to the company database (print presets of the company
  // server); made and closed by the host, not by the record: the clear only
  // forgets it.
  MYSQL* company_db;
  // ---- report font ----
  WCHAR report_font_name[32];   // REPORT_FONT_NAME: font of the issue report workbook, empty = its defaults
  // ---- end ----
  // ---- Android transfers ----
  int adb_transfer_limit_mb;    // size limit of a transfer to a device in MiB, 0: none
  int adb_host_check_value;     // handed to the host's operation check with every log row
  // ---- end ----
  // ---- settings dialog ----
  BYTE daytime_autorun;         // auto-run only from 06:00 to 18:00: bit 0x200 of app_flag, set by the settings save
  // ---- end ----
  // ---- UI resource editor ----
  BYTE launcher_mode_flags;     // bits 0 and 1: the launcher creates the design editor at start
  // ---- end ----
  // ---- code generator ----
  TCHAR* biz_key;               // the company's business key, deciphered (handed to the code generator)
  // ---- end ----
  // ---- package upload ----
  int server_version;           // the server's current version of the package (APP_LIST), 0 when unknown
  char build_text[64];          // build text sent with every release (8-bit)
  // ---- end ----
};
