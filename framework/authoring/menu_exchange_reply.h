#pragma once
// Reader of the web API's menu-list reply: the XML menu tree of a project
// (groups, menus, sub-menus) as rows ready for the settings database. Pure:
// no database, no window. Internal to the framework library (exported for its
// tests and the fuzz target).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"

namespace kv_authoring {

// One "group" element, as an APP_MENU_GROUP row (project_idx is the caller's).
struct MenuGroupRow {
  int group_idx = 0, app_idx = 0, com_idx = 0, group_pos = 0, is_valid = 0;
  int group_width = 0, group_height = 0, bg_color = 0, txt_color = 0;
  int on_home = 0, on_mobile = 0, on_top = 0, on_footer = 0;
  // UTF-8 texts; a missing attribute or text is empty.
  std::string group_title, group_desc, menu_img1;
  std::string title_eng, title_chn, title_jpn, title_vtn, title_tai;
};

// One "menu" element, as an APP_MENU_INFO row (menu_type is always 0).
struct MenuInfoRow {
  int menu_idx = 0, app_idx = 0, group_idx = 0, com_idx = 0, is_valid = 0;
  int width = 0, height = 0, bg_color = 0, txt_color = 0, menu_pos = 0, wnd_type = 0, res_version = 0;
  int on_home = 0, on_mobile = 0, on_top = 0, on_footer = 0;
  std::string menu_title, menu_code, menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1;
  std::string title_eng, title_chn, title_jpn, title_vtn, title_tai;
  std::string child_titles_kor, child_titles_eng, child_titles_chn, child_titles_jpn, child_titles_vtn,
      child_titles_tai;
  std::string col_types, col_fields, child_cols, col_flags, col_constraints, tab_titles, context_menu;
};

// One "submenu" element, as an APP_MENU_SUB row (menu_type is always 0).
struct MenuSubRow {
  int sub_menu_idx = 0, menu_idx = 0, app_idx = 0, group_idx = 0, com_idx = 0, is_valid = 0;
  int width = 0, height = 0, bg_color = 0, menu_pos = 0, wnd_type = 0, res_version = 0;
  std::string menu_title, menu_code, menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1;
};

struct MenuListReply {
  enum State {
    kNotXml,      // no body, or not well-formed XML (or nested too deep)
    kNoData,      // XML without the "data" root
    kErrorReply,  // "error" with a nonzero "num"
    kTree,        // the menu tree (the lists may be empty)
  };
  State state = kNotXml;
  int error_num = 0;     // "num" of "error" (0 when missing)
  uint32_t version = 0;  // "ver" of "data" (0 when missing)
  std::vector<MenuGroupRow> groups;
  std::vector<MenuInfoRow> menus;
  std::vector<MenuSubRow> submenus;
};

// Reads the reply bytes as they arrived: UTF-8 when they are well-formed UTF-8
// (a mark EF BB BF skipped), else the ANSI code page; the text ends at a NUL
// byte. Line breaks and blanks inside element texts are kept. The lists are
// filled only in the kTree state.
BRENNIC_API MenuListReply ReadMenuListReply(std::string_view bytes);

// The upload replies (JSON text, read by search): the integer behind the first
// "\"<key>\":\"" up to the next double quote, at most 99 characters of it.
// False (and *out untouched) when the key is missing or its value is empty.
BRENNIC_API bool ReadUploadReplyValue(std::string_view reply, const char* key, int* out);

}  // namespace kv_authoring
