-- The prepared settings database Settings/app-settings.db.
--
-- The build runs this script through the sqlite3 program into a new file and
-- moves it to build/stage/Settings/app-settings.db; the code never creates
-- these tables. Texts are UTF-8; integers and flags are INTEGER; dates and
-- composite values are TEXT in the forms the framework writes:
--   SITES.mod_date                "%d-%d-%d"            (no leading zeros)
--   APP_LIST.mod_date/secret_time "%d-%d-%d %d:%d:%d"
--   APP_LIST.crypt_time           "%d-%02d-%02d %02d:%02d:%02d"
--   tray_icon_wxh                 "%dx%d"
--   *_area (login dialog boxes)   "%d,%d,%dx%d"
--   splash_text_area              "%d,%d,%d,%d"
--   PRINT_CFG sizes               "%d, %d"; margins and widths "%.2f,%.2f,%.2f,%.2f"
-- Column defaults repeat the run settings' defaults, so that a row inserted
-- with few columns loads as a cleared record would be.

PRAGMA encoding = 'UTF-8';

BEGIN;

-- Companies (sites).
CREATE TABLE SITES (
  site_idx INTEGER PRIMARY KEY,
  sid TEXT DEFAULT '',
  name TEXT DEFAULT '',
  homepage TEXT DEFAULT '',
  mod_date TEXT DEFAULT '',
  email TEXT DEFAULT '',
  tel TEXT DEFAULT '',
  biz_key TEXT DEFAULT ''
);

-- Applications: one row per installed application, about two hundred settings.
CREATE TABLE APP_LIST (
  app_idx INTEGER PRIMARY KEY,
  site_idx INTEGER DEFAULT 1,
  filename TEXT DEFAULT '',
  classname TEXT DEFAULT '',
  project_idx INTEGER DEFAULT 0,
  app_server TEXT DEFAULT '',
  owner TEXT DEFAULT '',
  code TEXT DEFAULT '',
  email TEXT DEFAULT '',
  title TEXT DEFAULT '',
  last_version INTEGER DEFAULT 0,
  app_version TEXT DEFAULT '',
  app_pkg_name TEXT DEFAULT '',
  app_title TEXT DEFAULT '',
  install_dir TEXT DEFAULT '',
  splash_title TEXT DEFAULT '',
  tooltip_title TEXT DEFAULT '',
  tooltip_msg TEXT DEFAULT '',
  tray_icon_wxh TEXT DEFAULT '0x0',
  tray_icon_timer INTEGER DEFAULT 0,
  stock_agency INTEGER DEFAULT 0,
  transparent_color INTEGER DEFAULT 66047,       -- 0x0101FF: red 255, green 1, blue 1
  panes TEXT DEFAULT '',
  login_types TEXT DEFAULT '',
  id_suffix TEXT DEFAULT '',
  login_pwd TEXT DEFAULT '',
  login_id TEXT DEFAULT '',
  login_code TEXT DEFAULT '',
  late_allow_time INTEGER DEFAULT 5,             -- minutes
  login_sql TEXT DEFAULT '',
  join_url TEXT DEFAULT '',
  login_url TEXT DEFAULT '',
  cms_url TEXT DEFAULT '',
  cms_effect_type INTEGER DEFAULT 0,
  cms_screen INTEGER DEFAULT 0,
  com_list_url TEXT DEFAULT '',
  branch_list_url TEXT DEFAULT '',
  user_list_url TEXT DEFAULT '',
  white_procs TEXT DEFAULT '',
  black_procs TEXT DEFAULT '',
  block_proc_flag INTEGER DEFAULT 0,
  use_adb INTEGER DEFAULT 0,
  dbms_type INTEGER DEFAULT 0,
  language_type INTEGER DEFAULT 0,
  currency_type INTEGER DEFAULT 0,
  img_capture_time INTEGER DEFAULT 0,
  img_pixel_diff_pos TEXT DEFAULT '',
  img_resize_ratio INTEGER DEFAULT 0,
  default_login_id TEXT DEFAULT '',
  default_login_pwd TEXT DEFAULT '',
  bg_color INTEGER DEFAULT 12566463,             -- 0xBFBFBF
  setting_file TEXT DEFAULT '',
  logo_file TEXT DEFAULT '',
  mirror_db_on INTEGER DEFAULT 0,
  login_mode INTEGER DEFAULT 1,
  dbcon_mode INTEGER DEFAULT 2,
  dbcon_string TEXT DEFAULT '',
  device_restrict TEXT DEFAULT '',
  confirm_on_exit INTEGER DEFAULT 0,
  hide_on_exit INTEGER DEFAULT 0,
  show_config_tab INTEGER DEFAULT 0,
  use_splash INTEGER DEFAULT 1,
  use_branch INTEGER DEFAULT 0,
  run_shell_cmd INTEGER DEFAULT 0,
  do_sms_login INTEGER DEFAULT 0,
  single_instance INTEGER DEFAULT 0,
  use_db INTEGER DEFAULT 0,
  use_auto_login INTEGER DEFAULT 0,
  hide_on_start INTEGER DEFAULT 0,
  svn_start_on_boot INTEGER DEFAULT 0,
  hide_taskbar INTEGER DEFAULT 0,
  pane_flag INTEGER DEFAULT 0,
  app_flag INTEGER DEFAULT 0,
  show_login_dlg INTEGER DEFAULT 1,
  fontname TEXT DEFAULT '',
  country_code INTEGER DEFAULT 0,
  server_script_type INTEGER DEFAULT 2,
  mod_date TEXT DEFAULT '',
  secret_time TEXT DEFAULT '',
  msng_ip TEXT DEFAULT '',
  msng_db_ip TEXT DEFAULT '',
  msng_db_uid TEXT DEFAULT '',
  msng_db_pwd TEXT DEFAULT '',
  msng_db_name TEXT DEFAULT '',
  msng_db_port INTEGER DEFAULT 0,
  msng_port INTEGER DEFAULT 0,
  work_src_path TEXT DEFAULT '',
  android_sdk_dir TEXT DEFAULT '',
  ndk_path TEXT DEFAULT '',
  adb_path TEXT DEFAULT '',
  jdk_path TEXT DEFAULT '',
  ant_path TEXT DEFAULT '',
  unzip_util_path TEXT DEFAULT '',
  adb_scripts TEXT DEFAULT '',
  adb_swipe_from_x INTEGER DEFAULT 0,
  adb_swipe_from_y INTEGER DEFAULT 0,
  adb_swipe_to_x INTEGER DEFAULT 0,
  adb_swipe_to_y INTEGER DEFAULT 0,
  doc_approval_url TEXT DEFAULT '',
  boot_run_cmds TEXT DEFAULT '',
  git_start_cmd TEXT DEFAULT '',
  git_stop_cmd TEXT DEFAULT '',
  git_backup_pw TEXT DEFAULT '',
  git_backup_dir TEXT DEFAULT '',
  git_exe_path TEXT DEFAULT '',
  git_user_email TEXT DEFAULT '',
  git_server_on INTEGER DEFAULT 0,
  svn_exe_path TEXT DEFAULT '',
  svn_repo_url TEXT DEFAULT '',
  svn_scripts TEXT,                              -- reading it marks svn_pwd as a cipher text
  svn_uid TEXT DEFAULT '',
  svn_pwd TEXT DEFAULT '',
  crypted_data TEXT DEFAULT '',
  crypt_time TEXT DEFAULT '',
  b2b_mode TEXT DEFAULT '',
  svn_backup_pwd TEXT DEFAULT '',
  svn_port INTEGER DEFAULT 3690,
  svn_port2 INTEGER DEFAULT 3700,
  sign_key_name TEXT DEFAULT '',
  sign_key_alias TEXT DEFAULT '',
  sign_key_file_pwd TEXT DEFAULT '',
  sign_key_store_pwd TEXT DEFAULT '',
  sign_key_info TEXT DEFAULT '',
  ftp_ip TEXT DEFAULT '',
  ftp_uid TEXT DEFAULT '',
  ftp_pwd TEXT DEFAULT '',
  ftp_release_dir TEXT DEFAULT '',
  ftp_port INTEGER DEFAULT 0,
  issue_web_url TEXT DEFAULT '',
  issue_web_url2 TEXT DEFAULT '',
  web_api_url TEXT DEFAULT '',
  shop_api_url TEXT DEFAULT '',
  shop_api_type INTEGER DEFAULT 0,
  shop_uid TEXT DEFAULT '',
  shop_pwd TEXT DEFAULT '',
  secret_data TEXT DEFAULT '',
  issue_svr_uid TEXT DEFAULT '',
  issue_svr_pwd TEXT DEFAULT '',
  issue_access_key TEXT DEFAULT '',
  issue_svr_port INTEGER DEFAULT 0,
  web_hard_type INTEGER DEFAULT 0,
  issue_svr_type INTEGER DEFAULT 0,
  issue_db_encoding INTEGER DEFAULT 0,           -- 2: EUC-KR, other: UTF-8
  issue_db_usage INTEGER DEFAULT 0,
  issue_view_url TEXT DEFAULT '',
  issue_view_url2 TEXT DEFAULT '',
  issue_db_ip TEXT DEFAULT '',
  issue_db_uid TEXT DEFAULT '',                  -- cipher text dated by mod_date
  issue_db_pwd TEXT DEFAULT '',                  -- cipher text dated by mod_date
  issue_db_name TEXT DEFAULT '',
  issue_db_name2 TEXT DEFAULT '',
  login_salt TEXT DEFAULT '',
  issue_db_port INTEGER DEFAULT 0,
  max_size INTEGER DEFAULT 0,
  login_id_area TEXT DEFAULT '0,0,0x0',
  login_pwd_area TEXT DEFAULT '0,0,0x0',
  sub_pwd_area TEXT DEFAULT '0,0,0x0',
  login_btn_area TEXT DEFAULT '0,0,0x0',
  paste_btn_area TEXT DEFAULT '0,0,0x0',
  exit_btn_area TEXT DEFAULT '0,0,0x0',
  join_btn_area TEXT DEFAULT '0,0,0x0',
  id_suffix_area TEXT DEFAULT '0,0,0x0',
  login_type_area TEXT DEFAULT '0,0,0x0',
  agency_list_area TEXT DEFAULT '0,0,0x0',
  agency_names TEXT DEFAULT '',
  partner_code TEXT DEFAULT '',
  qt_version TEXT DEFAULT '',
  qt_core_dir TEXT DEFAULT '',
  qt_tools_dir TEXT DEFAULT '',
  vc_tools_dir TEXT DEFAULT '',
  vc_build_tool TEXT DEFAULT '',
  vc_vars_bat TEXT DEFAULT '',
  vc_bin_dir TEXT DEFAULT '',
  app_admin_tool TEXT DEFAULT '',
  http_c_api_key TEXT DEFAULT '',
  http_c_api_uid TEXT DEFAULT '',
  http_c_api_uidx INTEGER DEFAULT 0,
  http_c_api_token INTEGER DEFAULT 0,
  our_members TEXT DEFAULT '',
  opposite_members TEXT DEFAULT '',
  doc_num_on INTEGER DEFAULT 0,
  auto_upgrade INTEGER DEFAULT 0,
  auto_login_area TEXT DEFAULT '0,0,0x0',
  info_text_area TEXT DEFAULT '0,0,0x0',
  img_hide_area TEXT DEFAULT '0,0,0x0',
  img_hide_on INTEGER DEFAULT 0,
  splash_text_area TEXT DEFAULT '20,230,-20,-20',
  login_guide_msg TEXT DEFAULT '',
  contact_msg TEXT DEFAULT '',
  login_guide_text_color INTEGER DEFAULT 0,
  beta_on INTEGER DEFAULT 0,
  erp_api_type INTEGER DEFAULT 0,
  erp_api_url TEXT DEFAULT '',
  erp_uid TEXT DEFAULT '',
  erp_pwd TEXT DEFAULT '',
  g_deployer_idx INTEGER DEFAULT 0,
  g_deployer TEXT DEFAULT '',
  distributor_idx INTEGER DEFAULT 0,
  distributor_id TEXT DEFAULT '',
  distributor TEXT DEFAULT '',
  no_sleep_mode INTEGER DEFAULT 0,
  is_valid INTEGER DEFAULT 1,
  com_idx INTEGER DEFAULT 1,                     -- read by the deploy tools beside site_idx
  last_revision INTEGER DEFAULT 0                -- set by a successful upload
);
CREATE INDEX APP_LIST_SITE_CODE ON APP_LIST (site_idx, code);
CREATE INDEX APP_LIST_PKG ON APP_LIST (app_pkg_name);

-- Each application row with the company id, name and homepage of its site.
CREATE VIEW SITE_APP_LIST_VIEW AS
  SELECT A.*, S.sid AS sid, S.name AS name, S.homepage AS homepage
  FROM APP_LIST A LEFT JOIN SITES S ON S.site_idx = A.site_idx;

-- Start options of the programs of the installation, by program file name.
CREATE TABLE APP_OPTIONS (
  filename TEXT NOT NULL DEFAULT '',
  run_boot_cmds INTEGER DEFAULT 0,
  singleton_mode INTEGER DEFAULT 0,
  hidden_run INTEGER DEFAULT 0,
  site_idx INTEGER DEFAULT 1
);

-- Released plug-in module versions per company.
CREATE TABLE APP_MODULES (
  com_idx INTEGER NOT NULL,
  module_idx INTEGER NOT NULL,
  release_idx INTEGER NOT NULL,
  vexa_type INTEGER DEFAULT 0,
  os_type INTEGER DEFAULT 0,
  version INTEGER DEFAULT 0,
  last_revision INTEGER DEFAULT 0,
  file_cnt INTEGER DEFAULT 0,
  module_id TEXT DEFAULT '',
  name_kor TEXT DEFAULT '',
  desc_kor TEXT DEFAULT '',
  PRIMARY KEY (com_idx, module_idx, release_idx)
);

-- Plug-in menu entries per application and their groups: groups, modules
-- (one per view of a plug-in) and sub-menus. A module's row also holds the
-- column definitions of its lists: captions per language, cell types, fields,
-- widths, flags and constraints, one line per tab (lines separated by LF), and
-- the tab titles and context menus of its screens (separated by CR). The
-- framework's own lists are kept as modules of application 0.
CREATE TABLE APP_MENU_GROUP (
  group_idx INTEGER PRIMARY KEY,
  title TEXT DEFAULT '',
  is_valid INTEGER DEFAULT 1,
  app_idx INTEGER DEFAULT 1,
  project_idx INTEGER DEFAULT 0,
  com_idx INTEGER DEFAULT 0,
  group_pos INTEGER DEFAULT 0,
  group_width INTEGER DEFAULT 0,
  group_height INTEGER DEFAULT 0,
  group_title TEXT DEFAULT '',
  group_desc TEXT DEFAULT '',
  menu_img1 TEXT DEFAULT '',
  child_cnt INTEGER DEFAULT 0,
  title_eng TEXT DEFAULT '', title_chn TEXT DEFAULT '', title_jpn TEXT DEFAULT '',
  title_vtn TEXT DEFAULT '', title_tai TEXT DEFAULT '',
  bg_color INTEGER DEFAULT 0,
  txt_color INTEGER DEFAULT 0,
  on_home INTEGER DEFAULT 0, on_mobile INTEGER DEFAULT 0, on_top INTEGER DEFAULT 0, on_footer INTEGER DEFAULT 0,
  on_html INTEGER DEFAULT 0,
  noti_icon_type INTEGER DEFAULT 0,
  sub_title TEXT DEFAULT '',
  brief_msg TEXT DEFAULT '',
  feature_msg TEXT DEFAULT ''
);
CREATE TABLE APP_MENU_INFO (
  menu_idx INTEGER PRIMARY KEY,
  com_idx INTEGER DEFAULT 1,
  app_idx INTEGER DEFAULT 1,
  group_idx INTEGER DEFAULT 1,
  menu_pos INTEGER DEFAULT 0,
  res_version INTEGER DEFAULT 0,
  release_version INTEGER DEFAULT 0,
  menu_code TEXT DEFAULT '',
  menu_title TEXT DEFAULT '',
  title_eng TEXT DEFAULT '',
  is_valid INTEGER DEFAULT 1,
  project_idx INTEGER DEFAULT 0,
  menu_type INTEGER DEFAULT 0,
  width INTEGER DEFAULT 0,
  height INTEGER DEFAULT 0,
  bg_color INTEGER DEFAULT 0,
  txt_color INTEGER DEFAULT 0,
  title_chn TEXT DEFAULT '', title_jpn TEXT DEFAULT '', title_vtn TEXT DEFAULT '', title_tai TEXT DEFAULT '',
  menu_desc TEXT DEFAULT '',
  child_titles TEXT DEFAULT '',
  menu_url TEXT DEFAULT '',
  menu_param TEXT DEFAULT '',
  menu_link TEXT DEFAULT '',
  menu_img1 TEXT DEFAULT '',
  wnd_type INTEGER DEFAULT 0,
  child_cnt INTEGER DEFAULT 0,
  child_col_cnt INTEGER DEFAULT 0,
  child_cols TEXT DEFAULT '',
  col_types TEXT DEFAULT '',
  col_fields TEXT DEFAULT '',
  col_constraints TEXT DEFAULT '',
  col_flags TEXT DEFAULT '',
  tab_titles TEXT DEFAULT '',
  context_menu TEXT DEFAULT '',
  child_titles_kor TEXT DEFAULT '', child_titles_eng TEXT DEFAULT '', child_titles_jpn TEXT DEFAULT '',
  child_titles_chn TEXT DEFAULT '', child_titles_vtn TEXT DEFAULT '', child_titles_tai TEXT DEFAULT '',
  child_titles_my TEXT DEFAULT '',
  on_home INTEGER DEFAULT 0, on_mobile INTEGER DEFAULT 0, on_top INTEGER DEFAULT 0, on_footer INTEGER DEFAULT 0,
  banner_ref TEXT DEFAULT '',
  logo_ref TEXT DEFAULT '',
  modules_on TEXT DEFAULT ''
);
CREATE TABLE APP_MENU_SUB (
  sub_menu_idx INTEGER PRIMARY KEY,
  menu_idx INTEGER DEFAULT 0,
  app_idx INTEGER DEFAULT 1,
  menu_title TEXT DEFAULT '',
  child_titles TEXT DEFAULT '',
  child_cols TEXT DEFAULT '',
  child_col_cnt INTEGER DEFAULT 0,
  child_titles_kor TEXT DEFAULT '',
  child_titles_eng TEXT DEFAULT '',
  child_titles_jpn TEXT DEFAULT '',
  child_titles_chn TEXT DEFAULT '',
  child_titles_vtn TEXT DEFAULT '',
  child_titles_tai TEXT DEFAULT '',
  child_titles_my TEXT DEFAULT '',
  project_idx INTEGER DEFAULT 0,
  group_idx INTEGER DEFAULT 0,
  com_idx INTEGER DEFAULT 0,
  is_valid INTEGER DEFAULT 1,
  menu_pos INTEGER DEFAULT 0,
  sub_pos INTEGER DEFAULT 0,
  menu_type INTEGER DEFAULT 0,
  width INTEGER DEFAULT 0,
  height INTEGER DEFAULT 0,
  bg_color INTEGER DEFAULT 0,
  title_eng TEXT DEFAULT '', title_chn TEXT DEFAULT '', title_jpn TEXT DEFAULT '', title_vtn TEXT DEFAULT '',
  title_tai TEXT DEFAULT '',
  menu_code TEXT DEFAULT '',
  menu_desc TEXT DEFAULT '',
  menu_url TEXT DEFAULT '',
  menu_param TEXT DEFAULT '',
  menu_link TEXT DEFAULT '',
  menu_img1 TEXT DEFAULT '',
  wnd_type INTEGER DEFAULT 0,
  res_version INTEGER DEFAULT 0,
  release_version INTEGER DEFAULT 0,
  child_cnt INTEGER DEFAULT 0
);
-- The module entries with their group's columns, one row per module.
CREATE VIEW APP_MENU_INFO_VIEW AS SELECT APP_MENU_INFO.*, APP_MENU_INFO.menu_title AS title_kor,
  G.group_pos AS group_pos, 0 AS sub_pos, 0 AS cmd_type, 0 AS icon_idx, 0 AS run_mode, '' AS review_msg,
  G.on_html AS on_html, G.noti_icon_type AS noti_icon_type, G.sub_title AS sub_title, G.brief_msg AS brief_msg,
  G.feature_msg AS feature_msg
  FROM APP_MENU_INFO LEFT OUTER JOIN APP_MENU_GROUP G ON G.group_idx = APP_MENU_INFO.group_idx;
-- The module entries joined with their sub-menus: a sub-menu's own child
-- titles come as the "2" columns, which the readers prefer when filled.
CREATE VIEW APP_MENU_VIEW AS SELECT APP_MENU_INFO.*, APP_MENU_INFO.menu_title AS title_kor,
  G.group_pos AS group_pos, S.sub_menu_idx AS sub_menu_idx, S.sub_pos AS sub_pos, S.menu_title AS sub_menu_title,
  0 AS cmd_type, 0 AS icon_idx, 0 AS run_mode, '' AS review_msg, G.on_html AS on_html,
  G.noti_icon_type AS noti_icon_type, G.sub_title AS sub_title, G.brief_msg AS brief_msg, G.feature_msg AS feature_msg,
  S.child_titles AS child_titles2, S.child_cols AS child_cols2, S.child_col_cnt AS child_col_cnt2,
  S.child_titles_kor AS child_titles_kor2, S.child_titles_eng AS child_titles_eng2,
  S.child_titles_jpn AS child_titles_jpn2, S.child_titles_chn AS child_titles_chn2,
  S.child_titles_vtn AS child_titles_vtn2, S.child_titles_tai AS child_titles_tai2,
  S.child_titles_my AS child_titles_my2
  FROM APP_MENU_INFO LEFT OUTER JOIN APP_MENU_GROUP G ON G.group_idx = APP_MENU_INFO.group_idx
  LEFT OUTER JOIN APP_MENU_SUB S ON S.menu_idx = APP_MENU_INFO.menu_idx AND S.app_idx = APP_MENU_INFO.app_idx;

-- Every user-visible word in every language.
CREATE TABLE WORD_CODE (
  word_idx INTEGER PRIMARY KEY,
  project_idx INTEGER DEFAULT 2,
  com_idx INTEGER DEFAULT 0,
  branch_idx INTEGER DEFAULT 0,
  cate_idx INTEGER DEFAULT 1,
  group_idx INTEGER DEFAULT 0,
  type_idx INTEGER DEFAULT 1,
  num INTEGER DEFAULT 1,
  code TEXT DEFAULT '',
  def_name TEXT DEFAULT '',
  title TEXT DEFAULT '',
  description TEXT DEFAULT '',
  is_valid INTEGER DEFAULT 1,
  is_public INTEGER DEFAULT 1,
  review_status INTEGER DEFAULT 0,
  flag INTEGER DEFAULT 0,
  title_kor TEXT, title_jpn TEXT, title_chn TEXT, title_eng TEXT, title_esp TEXT,
  title_vtn TEXT, title_tai TEXT, title_my TEXT, title_ind TEXT,
  writer_idx INTEGER DEFAULT 1,
  writer_name TEXT DEFAULT '',
  importance INTEGER DEFAULT 1,
  ref_id INTEGER DEFAULT 0
);
CREATE INDEX WORD_CODE_CODE ON WORD_CODE (code);
CREATE INDEX WORD_CODE_TITLE ON WORD_CODE (title);

-- Error codes and terms of a project's plug-ins: enumerated constants with
-- their type, value, define name and titles.
CREATE TABLE PROJECT_ENUMS (
  code_idx INTEGER PRIMARY KEY,
  project_idx INTEGER DEFAULT 0,
  com_idx INTEGER DEFAULT 0,
  branch_idx INTEGER DEFAULT 0,
  group_idx INTEGER DEFAULT 0,
  sub_idx INTEGER DEFAULT 0,
  data_type INTEGER DEFAULT 0,
  num INTEGER DEFAULT 0,
  code TEXT DEFAULT '',
  def_name TEXT DEFAULT '',
  title TEXT DEFAULT '',
  description TEXT DEFAULT '',
  is_valid INTEGER DEFAULT 1,
  flag INTEGER DEFAULT 0,
  title_eng TEXT DEFAULT '',
  ref_id TEXT DEFAULT '',
  importance INTEGER DEFAULT 0,
  writer_idx INTEGER DEFAULT 0,
  writer_name TEXT DEFAULT ''
);

-- Label and grid print presets per company; idx counts per company.
CREATE TABLE PRINT_CFG (
  idx INTEGER NOT NULL,
  com_idx INTEGER NOT NULL,
  preset_idx INTEGER DEFAULT 0,
  device_name TEXT DEFAULT '',
  title TEXT DEFAULT '',
  description TEXT DEFAULT '',
  header_text TEXT DEFAULT '',
  footer_text TEXT DEFAULT '',
  demo_text TEXT DEFAULT '',
  paper_size TEXT DEFAULT '210, 297',
  grid_size TEXT DEFAULT '3, 27',
  start_pos TEXT DEFAULT '1, 1',
  page_margin TEXT DEFAULT '16.00,13.00,15.00,14.00',
  grid_cols TEXT DEFAULT '58.00,63.00,58.00,0.00',
  inner_table_rows TEXT DEFAULT '8.00,0.00,0.00,0.00',
  inner_table_cols TEXT DEFAULT '35.00,12.00,0.00,0.00',
  font_sizes TEXT DEFAULT '7, 7,7, 7',
  grid_row_height REAL DEFAULT 10.0,
  print_copies INTEGER DEFAULT 3,
  max_text_length INTEGER DEFAULT 0,
  print_scale REAL DEFAULT 1.0,
  print_page_gap REAL DEFAULT 2.0,
  print_with_demo_text INTEGER DEFAULT 0,
  printer_type INTEGER DEFAULT 2,
  printer_resolution INTEGER DEFAULT 203,        -- dots per inch
  PRIMARY KEY (com_idx, idx)
);

-- Serial-port preset per site and application.
CREATE TABLE UART_CFG (
  app_idx INTEGER NOT NULL,
  site_idx INTEGER NOT NULL,
  port INTEGER DEFAULT 1,
  baud_rate INTEGER DEFAULT 115200,
  data_bit INTEGER DEFAULT 8,
  stop_bit INTEGER DEFAULT 0,
  parity_bit INTEGER DEFAULT 0,
  flow_control INTEGER DEFAULT 0,
  start_mark INTEGER DEFAULT 253,                -- 0xFD
  end_mark INTEGER DEFAULT 254,                  -- 0xFE
  use_stx_etx INTEGER DEFAULT 0,
  cmd_pkt_length INTEGER DEFAULT 0,
  auto_connect INTEGER DEFAULT 0,
  PRIMARY KEY (site_idx, app_idx)
);

-- Automatic-trading settings of the stock plug-in per site and application.
CREATE TABLE STOCK_CFG (
  app_idx INTEGER NOT NULL,
  site_idx INTEGER NOT NULL,
  max_buy_money_a_day INTEGER DEFAULT 10, max_buy_money_a_item INTEGER DEFAULT 10,
  split_buy_money REAL DEFAULT 10.0, split_buy_money_usd REAL DEFAULT 10.0,
  split_sell_money REAL DEFAULT 10.0, split_sell_money_usd REAL DEFAULT 10.0,
  currency_usd REAL DEFAULT 1000.0,
  buy_time_flag INTEGER DEFAULT 0,
  buy_start_time INTEGER DEFAULT 900, buy_end_time INTEGER DEFAULT 1530,
  buy_on_all_eq_on INTEGER DEFAULT 0, buy_only_favor INTEGER DEFAULT 0, allow_credit_loan INTEGER DEFAULT 0,
  allowed_buy_price_rate INTEGER DEFAULT 0, allowed_buy_price_rate_min INTEGER DEFAULT 0,
  allowed_buy_price_rate_max INTEGER DEFAULT 0, stop_buy_price_rate INTEGER DEFAULT 0,
  auto_buy_time_delay INTEGER DEFAULT 0, auto_buy_time_gap INTEGER DEFAULT 0,
  auto_buy_item_cnt_max INTEGER DEFAULT 1,
  log_write_on INTEGER DEFAULT 0, buy_on_eq_out_re_in INTEGER DEFAULT 0, exclude_if_exist_item INTEGER DEFAULT 0,
  eq_sell_only_auto_checked INTEGER DEFAULT 0, sell_all_on_endtime INTEGER DEFAULT 0, sell_by_each_loan INTEGER DEFAULT 0,
  buy_eq_names TEXT DEFAULT '', sell_eq_names TEXT DEFAULT '', monitoring_eq_names TEXT DEFAULT '',
  buy_eq_nums TEXT DEFAULT '', buy_eq_flags TEXT DEFAULT '', sell_eq_nums TEXT DEFAULT '', monitoring_eq_nums TEXT DEFAULT '',
  module_version_num INTEGER DEFAULT 0,
  buy_eq_cnt_max INTEGER DEFAULT 0, sell_eq_cnt_max INTEGER DEFAULT 0,
  eq_buy_start_time1 INTEGER DEFAULT 0, eq_buy_start_time2 INTEGER DEFAULT 0,
  eq_buy_start_time3 INTEGER DEFAULT 0, eq_buy_start_time4 INTEGER DEFAULT 0,
  eq_buy_end_time1 INTEGER DEFAULT 0, eq_buy_end_time2 INTEGER DEFAULT 0,
  eq_buy_end_time3 INTEGER DEFAULT 0, eq_buy_end_time4 INTEGER DEFAULT 0,
  eq_restart_time INTEGER DEFAULT 0,
  eq_buy_money_max1 INTEGER DEFAULT 0, eq_buy_money_max2 INTEGER DEFAULT 0,
  eq_buy_money_max3 INTEGER DEFAULT 0, eq_buy_money_max4 INTEGER DEFAULT 0,
  sound_noti_on INTEGER DEFAULT 0, popup_noti_on INTEGER DEFAULT 0, notify_rec_items INTEGER DEFAULT 0,
  acc_query_time_gap INTEGER DEFAULT 0,
  currency_rate_usd INTEGER DEFAULT 1,
  auto_buy_qty_no_price INTEGER DEFAULT 0, market_type INTEGER DEFAULT 0, market_type2 INTEGER DEFAULT 0,
  min_order_money REAL DEFAULT 0, stop_order_money INTEGER DEFAULT 0,
  upper_range_scale REAL DEFAULT 0, stop_pluscut_rate REAL DEFAULT 0.1,
  stop_sell_downward_rate INTEGER DEFAULT 0, re_buy_start_rate INTEGER DEFAULT 0, re_buy_end_rate INTEGER DEFAULT 0,
  auto_buy_price_range_low INTEGER DEFAULT 0, auto_buy_price_range_high INTEGER DEFAULT 0,
  auto_buy_price_range_low2 INTEGER DEFAULT 0, auto_buy_price_range_high2 INTEGER DEFAULT 0,
  web_price_on INTEGER DEFAULT 0, adjust_min_pluscut INTEGER DEFAULT 0, auto_upload_acc_money INTEGER DEFAULT 0,
  hide_sold_out_item INTEGER DEFAULT 0, cafe_item_price_sync_on INTEGER DEFAULT 0, cafe_item_sell_sms_auto INTEGER DEFAULT 0,
  main_item_code TEXT DEFAULT '', sub_item_code TEXT DEFAULT '',
  main_item_idx INTEGER DEFAULT 0, sub_item_idx INTEGER DEFAULT 0,
  auto_trade_on_start INTEGER DEFAULT 0, agc_foreign_mode INTEGER DEFAULT 0,
  noti_popup_close INTEGER DEFAULT 0, fetch_ref_item INTEGER DEFAULT 0,
  minute_price_gap INTEGER DEFAULT 0, minute_price_gap2 INTEGER DEFAULT 0, filter_mode INTEGER DEFAULT 0,
  stock_infos TEXT DEFAULT '', buy_on_stocks TEXT DEFAULT '',
  p_data_order INTEGER DEFAULT 0, analyze_market INTEGER DEFAULT 0, analyze_mode INTEGER DEFAULT 0,
  analyze_type INTEGER DEFAULT 0,
  rsi_term INTEGER DEFAULT 14, rsi_min REAL DEFAULT 0, rsi_max REAL DEFAULT 30, rsi_slope REAL DEFAULT 0.01,
  mfi_term INTEGER DEFAULT 14, mfi_min REAL DEFAULT 0, mfi_max REAL DEFAULT 30, mfi_slope REAL DEFAULT 0.01,
  cci_term INTEGER DEFAULT 9, cci_min_d REAL DEFAULT 0, cci_max_d REAL DEFAULT 0,
  cci_min REAL DEFAULT 0, cci_max REAL DEFAULT 0, cci_slope REAL DEFAULT 0.01,
  macd_fast_period INTEGER DEFAULT 0, macd_slow_period INTEGER DEFAULT 0, macd_signal_period INTEGER DEFAULT 0,
  macd_gap_min REAL DEFAULT 0, macd_gap_max REAL DEFAULT 0, macd_gap_slope REAL DEFAULT 0,
  psar_term INTEGER DEFAULT 9, psar_increment REAL DEFAULT 0, psar_max REAL DEFAULT 0,
  psar_base_day INTEGER DEFAULT 2, psar_base_minute INTEGER DEFAULT 5,
  stoch_rsi_term INTEGER DEFAULT 14, stoch_rsi_k_term INTEGER DEFAULT 5, stoch_rsi_d_term INTEGER DEFAULT 3,
  stoch_rsi_day_k_min REAL DEFAULT 20, stoch_rsi_day_k_max REAL DEFAULT 30,
  stoch_rsi_k_min REAL DEFAULT 20, stoch_rsi_k_max REAL DEFAULT 30,
  stoch_rsi_d_min REAL DEFAULT 20, stoch_rsi_d_max REAL DEFAULT 30,
  stoch_rsi_k_slope REAL DEFAULT 0.01, stoch_rsi_d_slope REAL DEFAULT 0.01,
  stoch_fast_k_term INTEGER DEFAULT 5, stoch_fast_d_term INTEGER DEFAULT 3,
  stoch_fast_day_k_min REAL DEFAULT 20, stoch_fast_day_k_max REAL DEFAULT 30,
  stoch_fast_k_min REAL DEFAULT 20, stoch_fast_k_max REAL DEFAULT 30,
  stoch_fast_d_min REAL DEFAULT 20, stoch_fast_d_max REAL DEFAULT 30,
  stoch_fast_k_slope REAL DEFAULT 0.01, stoch_fast_d_slope REAL DEFAULT 0.01,
  auto_buy_type INTEGER DEFAULT 2,
  PRIMARY KEY (site_idx, app_idx)
);

-- Enciphered notes and saved login data per company, user and code (such as
-- 'private.login.info'); crypted_data is keyed with the date of mod_date
-- ("%d-%d-%d %d:%d:%d"). The rows are the user's own: a package copy drops them.
CREATE TABLE WX_USER_DATA (
  idx INTEGER PRIMARY KEY,
  com_idx INTEGER NOT NULL DEFAULT 1,
  user_idx INTEGER NOT NULL DEFAULT 0,
  code TEXT NOT NULL,
  mod_date TEXT DEFAULT '',
  title TEXT DEFAULT '',
  description TEXT DEFAULT '',
  crypted_data TEXT DEFAULT '',
  UNIQUE (com_idx, user_idx, code)
);

-- Calls the caller-ID device layer logged, read by the caller-ID window (the
-- newest first). call_time is "%04d-%02d-%02d %02d:%02d:%02d" so that it sorts
-- as text; base_year is the year the call was logged in.
CREATE TABLE WX_CALL_LOG (
  call_idx INTEGER PRIMARY KEY,
  base_year INTEGER NOT NULL DEFAULT 0,
  call_time TEXT DEFAULT '',
  call_type INTEGER DEFAULT 0,
  port_idx INTEGER DEFAULT 0,
  ch_idx INTEGER DEFAULT 0,
  call_status INTEGER DEFAULT 0,
  talk_time INTEGER DEFAULT 0,
  user_idx INTEGER DEFAULT 0,
  user_name TEXT DEFAULT '',
  client_idx INTEGER DEFAULT 0,
  client_name TEXT DEFAULT '',
  tel TEXT DEFAULT '',
  out_tel TEXT DEFAULT '',
  talk_msg TEXT DEFAULT '',
  rec_file TEXT DEFAULT ''
);
CREATE INDEX WX_CALL_LOG_CALL_TIME ON WX_CALL_LOG (call_time);

-- ---- Rows a first start needs: the maker's site, the launcher's application
-- row, its start options, serial and print presets.

INSERT INTO SITES (site_idx, sid, name, homepage, mod_date, email, tel)
  VALUES (1, 'tarvel', 'Tarvel', '', '2024-1-1', '', '');

INSERT INTO APP_LIST (app_idx, site_idx, filename, classname, project_idx, owner, code, title,
                      last_version, app_version, app_pkg_name, app_title, splash_title, tooltip_title,
                      tooltip_msg, tray_icon_wxh, mod_date, secret_time, crypt_time, is_valid, com_idx)
  VALUES (1, 1, 'Korvath', 'CMainWnd', 1, 'tarvel', 'KORVATH', 'Korvath',
          1, '1.0.0.1', 'Korvath', 'Korvath', 'Korvath', 'Korvath',
          'Korvath', '16x16', '2024-1-1 0:0:0', '2024-1-1 0:0:0', '2024-01-01 00:00:00', 1, 1);

INSERT INTO APP_OPTIONS (filename, run_boot_cmds, singleton_mode, hidden_run, site_idx)
  VALUES ('Korvath', 0, 1, 0, 1);

INSERT INTO UART_CFG (app_idx, site_idx, port, baud_rate, data_bit, stop_bit, parity_bit, flow_control,
                      start_mark, end_mark, use_stx_etx, cmd_pkt_length, auto_connect)
  VALUES (1, 1, 1, 115200, 8, 0, 0, 0, 253, 254, 0, 0, 0);

INSERT INTO PRINT_CFG (idx, com_idx, preset_idx, title) VALUES (1, 1, 1, 'A4 labels 3 x 27');

INSERT INTO APP_MENU_GROUP (group_idx, title, group_title, title_eng, is_valid) VALUES (1, 'Default', 'Default', 'Default', 1);

-- The document writing dialog's lists (CDocInputDlg): lines 3 to 6 of
-- "doc.approval" are the approvers, referers, cost table and files, one
-- caption per row column from column 1 on (column 0 is the row marker).
-- Widths with '?' are hidden columns; 'c' columns are option lists.
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           col_constraints, child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (120, 0, 'doc.approval', 1, 6, 15,
    '' || char(10) ||
    '' || char(10) ||
    '?40;?40;40;30;80;70;70;70;120;80;80' || char(10) ||
    '?40;?40;40;30;80;70;70;70;120;80' || char(10) ||
    '?40;80;90;120;80;80;50;70;70;80;50;50;70;50;120' || char(10) ||
    '?40;?40;160;120;?80;?80;?40;70;50;70;120;120;80',
    '' || char(10) ||
    '' || char(10) ||
    ';;;;;c;c;c;;;' || char(10) ||
    ';;;;;c;c;;;' || char(10) ||
    ';;;;;;;;;;;;;c;' || char(10) ||
    ';;;;;;;;;;;;',
    '' || char(10) ||
    '' || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;-20:사장;-19:지점장;-7:CFO;-6:CTO;-5:본부장;-4:연구소장;-3:실장;-2:팀장;-1:조장' || char(9) || '0:승인/합의;1:승인;2:합의' || char(9) || '0:;1:신규;2:진행중;3:해결;4:의견/리뷰;5:완료;6:반려' || char(9) || '' || char(9) || '' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;-20:사장;-19:지점장;-7:CFO;-6:CTO;-5:본부장;-4:연구소장;-3:실장;-2:팀장;-1:조장' || char(9) || '0:승인/합의;1:승인;2:합의' || char(9) || '' || char(9) || '' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '1:USD;2:EURO;3:CNY;4:JPY;5:HKD;7:KRW' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || ''),
    '' || char(10) ||
    '' || char(10) ||
    '번호;회사;순서;사용;이름;직위;결재 구분;결재 상태;의견;결재일;합의일' || char(10) ||
    '번호;회사;순서;사용;이름;직위;결재 구분;상태;의견;합의일' || char(10) ||
    '번호;일자;제조사;품명;규격;재질;수량;정가;단가;금액;할인율;VAT 포함;VAT;통화;비고' || char(10) ||
    '번호;회사;경로;파일 이름;새 경로;새 이름;사용자 번호;사용자;종류;크기;설명;비고;등록일',
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered',
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered', '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered', '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered', '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered', '' || char(10) ||
    '' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Approved;Agreed' || char(10) ||
    'No;Company;Seq;On;Name;Position;Type;State;Comment;Agreed' || char(10) ||
    'No;Date;Manufacturer;Item;Format;Material;Quantity;Base Cost;Unit Cost;Total;DC %;Tax Incl.;VAT;Currency;Comment' || char(10) ||
    'No;Company;Path;File Name;New Path;New Name;User No;User;Type;Size;Description;Comment;Registered');


-- The lecture manager's lists (CFileUploadDlg): lines 1 to 3 of
-- "file.manager" are the lectures (products), the table of contents and the
-- packages, one caption per row column from column 1 on. The lecture list's
-- categories, groups, grades and types get their choices from the lecture
-- fetch; the other option columns carry theirs here.
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           col_constraints, child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (130, 0, 'file.manager', 1, 3, 49,
    '?40;?40;?60;80;80;80;200;60;60;50;40;?40;70;40;40;40;50;40;40;60;120;50;100;100;100;50;100;100;100;50;50;60;70;70;70;60;60;60;50;50;100;80;40;50;?40;70;80;80;80' || char(10) ||
    '?40;?40;?40;?40;?40;40;?60;?60;40;?40;?40;200;100;100;?40;70;?40;80;100;40;120;120;120;40;60;70;120;80;120;120;80;120;60;?100;100;50;50;60;100;70;70;70;70;70;70;?40;70' || char(10) ||
    '?40;?40;80;80;200;60;60;50;40;60;80;50;50;50;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80;80',
    ';;;c;c;c;;c;c;;;;;;;;;;;;;;;;;;;;;;;c;;;;;;;;;;;;;;;;;' || char(10) ||
    ';;;;;;;;;;;;;;;;;;;;;;;;c;;;;;;;;c;;;;;;;;;;;c;c;;' || char(10) ||
    ';;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;',
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '1:USD;2:EURO;3:CNY;4:JPY;5:HKD;7:KRW' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;1:ZIP;2:IMG;3:MP3;4:MP4;7:PDF' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;1:ZIP;2:IMG;3:MP3;4:MP4;7:PDF' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:*Origin*;1080:1080p;720:720p;640:640p;540:540p;480:480p;360:360p;240:240p;100:100%;75:75%;50:50%' || char(9) || '0:*No Limit*;50:50 MB;100:100 MB;200:200 MB;300:300 MB;400:400 MB;500:500 MB' || char(9) || '' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || ''),
    '번호;회사;순서;강의 구분;카테고리;그룹;제목;학년;유형;연도;학기;강사 번호;강사;사용;공개;시험;판매중;무료;대여;업로드;참고 URL;이미지 수;이미지 1;이미지 2;이미지 3;상세 이미지 수;상세 이미지 1;상세 이미지 2;상세 이미지 3;목차 수;강의 일수;통화;가격;할인가;패키지 가격;배송비;교재비;응시료;옵션 수;그룹 수;그룹 제목;정답;평점;중요도;작성자 번호;작성자;시작일;종료일;기준일' || char(10) ||
    '번호;회사;카테고리;강의;CX;사용;코드;순서 X;순서;순서 2;순서 3;제목;키워드;특징;강사 번호;강사;검토자 번호;검토자;검토 의견;무료;재생 URL;파일 경로;파일 이름;확장자;파일 종류;폭x높이;파일 시간;파일 크기;새 파일 경로;새 파일;새 크기;새 파일 시간;새 종류;문서 경로;새 문서;업로드 필요;변환됨;업로드;파일 정보;재생 시간;자르기 시작;자르기 길이;썸네일 위치;크기 변환;크기 제한;소유자 번호;소유자' || char(10) ||
    '번호;회사;강의 구분;카테고리;제목;학년;유형;연도;학기;값 10;텍스트 11;옵션 12;옵션 13;옵션 14;텍스트 15;텍스트 16;텍스트 17;텍스트 18;텍스트 19;텍스트 20;텍스트 21;텍스트 22;텍스트 23;텍스트 24;텍스트 25;텍스트 26;텍스트 27;텍스트 28;텍스트 29;텍스트 30;텍스트 31;텍스트 32;텍스트 33;텍스트 34;텍스트 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35',
    'No;Company;Seq;Lecture Type;Category;Group;Title;Grade;Type;Year;Term;Teacher No;Teacher;Valid;Public;Exam;On Sale;Free;Rental;Upload;Ref. URL;Images;Image 1;Image 2;Image 3;Detail Images;Detail Image 1;Detail Image 2;Detail Image 3;TOC Items;Days;Currency;Price;Price 2;Package Cost;Shipping;Book Cost;Exam Fee;Options;Groups;Group Titles;Answers;Rate;Importance;Writer No;Writer;Start;End;Base Date' || char(10) ||
    'No;Company;Category;Lecture;CX;Valid;Code;Seq X;Seq;Seq 2;Seq 3;Title;Keyword;Features;Teacher No;Teacher;Reviewer No;Reviewers;Review;Free;Play URL;File Path;File Name;Ext.;File Type;WxH;File Time;File Size;New File Path;New File;New Size;New File Time;New Type;Doc. Path;New Doc.;Upload;Converted;Uploaded;File Info;Play Time;Crop Start;Crop Length;Thumbnail;Resize;Size Limit;Owner No;Owner' || char(10) ||
    'No;Company;Lecture Type;Category;Title;Grade;Type;Year;Term;Value 10;Text 11;Option 12;Option 13;Option 14;Text 15;Text 16;Text 17;Text 18;Text 19;Text 20;Text 21;Text 22;Text 23;Text 24;Text 25;Text 26;Text 27;Text 28;Text 29;Text 30;Text 31;Text 32;Text 33;Text 34;Text 35');


-- The list columns of the shop view (Orlesk, Rimbald: "orlesk" line 1), the cash book's category list
-- ("mfg.manager" line 1) and its clients and money records ("quordel" lines 1 and 2), one caption per row
-- column from column 1 on (column 0 is the row marker). Widths with '?' are hidden columns, 'c' columns
-- option lists (their choices TAB-separated per column), 'd' date columns.
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           col_constraints, child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (140, 0, 'orlesk', 1, 1, 8,
    '40;40;200;90;240;80;130;40',
    ';;;;;;;',
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || ''),
    '번호;회사;제목;카테고리;주소;대표자;등록일;사용',
    'No;Company;Title;Category;Address;CEO;Registered;Valid',
    'No;Company;Title;Category;Address;CEO;Registered;Valid',
    'No;Company;Title;Category;Address;CEO;Registered;Valid',
    'No;Company;Title;Category;Address;CEO;Registered;Valid',
    'No;Company;Title;Category;Address;CEO;Registered;Valid',
    'No;Company;Title;Category;Address;CEO;Registered;Valid');
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           col_constraints, child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (141, 0, 'mfg.manager', 1, 1, 6,
    '40;?40;50;120;?40;50',
    ';;;;;',
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || ''),
    '번호;회사;구분;분류 이름;플래그;문서 수',
    'No;Company;Type;Category;Flag;Documents',
    'No;Company;Type;Category;Flag;Documents',
    'No;Company;Type;Category;Flag;Documents',
    'No;Company;Type;Category;Flag;Documents',
    'No;Company;Type;Category;Flag;Documents',
    'No;Company;Type;Category;Flag;Documents');
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           col_constraints, child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (142, 0, 'quordel', 1, 2, 34,
    '40;?40;?40;?40;40;70;140;100;80;100;?60;?40;80;120;80;200;150;70;40;100' || char(10) ||
    '40;?40;?40;?40;?40;90;90;70;80;160;70;150;90;?80;80;120;?40;120;100;?90;70;?80;?80;70;40;?70;80;?120;?80;?80;?50;40;?40;?40',
    ';;;;;c;;;;;;;;;;;;c;;' || char(10) ||
    ';;;;;d;d;c;c;;;;;;;;;;;;c;;;;;c;;;;;c;;;',
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;1:매입처;2:매출처;3:매입/매출' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '1:USA;2:Korean;3:China;4:Japan;5:VietNam;6:Thailand' || char(9) || '' || char(9) || '') || char(10) ||
    ('' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '1:수입;2:지출;3:예금/보험;4:이체' || char(9) || '1:수입;2:지출;3:예금/보험;4:이체' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '1:카드;2:현금;3:계좌이체;4:기타' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:;1:하나SK카드;2:롯데카드;4:삼성카드' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '' || char(9) || '0:일시불;2:2개월;3:3개월;6:6개월;12:12개월' || char(9) || '' || char(9) || '' || char(9) || ''),
    '번호;회사;지점;프로젝트;사용;구분;이름;사업자 번호;대표자;전화;내선;은행 번호;은행;계좌 번호;예금주;주소;설명;국가;즐겨찾기;등록일' || char(10) ||
    '번호;회사;지점;프로젝트;사용자 번호;예정일;지급일;수입/지출;분류;제목;사용자;설명;금액;합계;잔액;비고;거래처 번호;거래처;사업자 번호;거래처 전화;결제 방법;결제 결과;실제 금액;세액;세금 포함;카드;카드 이름;카드 번호;카드 키;카드 소유자;할부;즐겨찾기;결제 구분;알림',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice',
    'No;Company;Branch;Project;Valid;Type;Name;Business No;CEO;Telephone;Inner Tel;Bank No;Bank;Account No;Account Owner;Address;Description;Country;Favourite;Registered' || char(10) ||
    'No;Company;Branch;Project;User No;Plan Date;Pay Date;In/Out;Category;Title;User;Description;Amount;Sum;Remainder;Comment;Store No;Store;Store Biznum;Store Tel;Pay Method;Pay Result;Real Amount;Tax;Tax Incl.;Card;Card Name;Card No;Card Key;Card Owner;Installment;Favourite;Pay Type;Notice');


-- The issue tracker's lists under "project.manager": line 1 the project list, 2 the issue list, 3 the item
-- dialog's watchers, 4 its attachments, 7 the summary list (lines 5 and 6 unused); column n shows cell n of
-- the row. The option columns ('c') get their choices from the plug-in.
INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types,
                           child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn,
                           child_titles_vtn, child_titles_tai, child_titles_my)
  VALUES (143, 0, 'project.manager', 1, 7, 36,
    '50;?40;?40;40;?60;200;100;?50;?60;80;?100;?100;200;?60' || char(10) ||
    '50;?40;100;?50;70;70;?70;70;260;?80;?80;?80;?80;?80;?80;?70;?80;?60;90;?80;?90;?80;?60;?60;?60;?50;?70;60;60;90;90;90;90;?90;90;?80' || char(10) ||
    '40;?40;100;80;50' || char(10) ||
    '40;?40;140;?200;70;?100;?100;?60' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    '40;?40;90;120;70;70;60;60;60;70;70;60;70;70;80;80;70;70;50',
    ';;;;c;;;;;;;;;c' || char(10) ||
    ';;c;;c;c;c;c;;c;;;;;;c;;;c;;c;;c;c;c;c;c;c;;d;d;d;d;d;c;' || char(10) ||
    ';;;;' || char(10) ||
    ';;;;;;;' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    ';;c;c;c;c;;;;;;;;;;;;;',
    '번호;회사;지점;사용;구분;프로젝트;식별자;접근 수준;모델 ID;소유자;대상 폴더;대상 파일;설명;사용자' || char(10) ||
    '번호;회사;프로젝트;참조;유형;상태;범주;우선순위;제목;기능;사전 조건;절차;기대 결과;원인;해결;시험 결과;의견;연결 이슈;담당자;담당자 이름;담당자 2;담당자 2 이름;심각도;위험 요소;재현성;버전 번호;목표 버전;진척도;추정 시간;등록일;시작일;완료 기한;수정일;종료일;작성자;작성자 이름' || char(10) ||
    '번호;회사;이름;직위;참관' || char(10) ||
    '번호;회사;파일 이름;경로;크기;새 파일;새 경로;새 크기' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    '번호;회사;버전;기능;우선순위;심각도;전체;통과;실패;통과율;미시험;해당 없음;커버리지;위험 요소;해결된 위험;위험 해결률;위험 면제;시험 요청;QA',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On',
    'No;Company;Branch;Valid;Type;Project;Identifier;Access Level;Model Id;Owner;Dest. Folder;Dest. File;Description;User' || char(10) ||
    'No;Company;Project;Ref.;Tracker;Status;Category;Priority;Subject;Function;Pre-condition;Steps;Expected Result;Cause;Solution;Test Result;Comment;Linked Issue;Assignee;Assignee Name;Assignee 2;Assignee 2 Name;Severity;Risk Factor;Reproducibility;Version No;Fixed Version;Done %;Est. Hours;Created;Start;Due;Updated;Closed;Author;Author Name' || char(10) ||
    'No;Company;Name;Position;Watch' || char(10) ||
    'No;Company;File Name;Path;Size;New File;New Path;New Size' || char(10) ||
    '' || char(10) ||
    '' || char(10) ||
    'No;Company;Version;Feature;Priority;Severity;Total;Passed;Failed;Pass Rate;Not Tested;N/A;Coverage;Risk Factor;Risks Resolved;Resolved Rate;Risk Waivers;Test Requested;QA On');

COMMIT;
