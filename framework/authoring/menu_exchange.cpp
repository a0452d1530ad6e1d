// Menu and word tables of the settings database exchanged with the web API.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../storage/server_list_reply.h"
#include "authoring_db.h"
#include "column_values.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "member_records.h"
#include "menu_exchange_reply.h"
#include "menu_list_url.h"
#include "platform/base/codepage.h"
#include "str_webapi.h"
#include "vexa_menu_exchange.h"

namespace {

using kv_authoring::Columns;
using kv_authoring::InsertColumns;
using kv_authoring::MenuGroupRow;
using kv_authoring::MenuInfoRow;
using kv_authoring::MenuListReply;
using kv_authoring::MenuSubRow;
using kv_settings::Savepoint;
using kv_settings::Statement;

// The web API's XML requests and its form posts go out under these agents.
constexpr const char kToolAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr const char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kDownloadTimeoutMs = 50000;
constexpr int kUploadTimeoutMs = 10000;
// The menu batches carry this user-index header.
constexpr int kMenuBatchUserIndex = 600000;
// Both number fields of every word row.
constexpr int kWordRowMark = 25;

// ---- texts

std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// A query value percent-escaped (letters, digits, '-' and '_' stay).
std::string Escaped(const std::string& value) {
  if (value.empty()) return {};
  char* out = nullptr;
  StrReplaceUsingPercentEscapes(value.c_str(), static_cast<int>(value.size()), &out, nullptr);
  std::string escaped = out ? out : "";
  std::free(out);
  return escaped;
}

// The menu list of a project on the user's web API host (login's api_server,
// "http://" in front unless it names its scheme); empty without a host.
std::string DefaultMenuListUrl(const login_info_s& user, int appIdx, int all, int prj2) {
  std::string host = Fixed(user.api_server, sizeof user.api_server);
  if (host.empty()) return {};
  if (host.rfind("http://", 0) != 0 && host.rfind("https://", 0) != 0) host = "http://" + host;
  if (host.back() != '/') host += '/';
  const std::string uid = platform::WideToAnsi(LOGIN_INFO_GET_W(user, login_id));
  std::string token = Fixed(user.token, sizeof user.token);
  if (token.empty()) token = Fixed(user.token2, sizeof user.token2);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "co=%d&br=%d&prj=%d&prj2=%d&appx=%d&all=%d", static_cast<int>(user.com_idx),
                static_cast<int>(user.branch_idx), user.project_idx, prj2, appIdx, all);
  char who[64];
  std::snprintf(who, sizeof who, "&uidx=%d&ut=%d", static_cast<int>(user.user_idx), user.user_type);
  return host + "api/app/menu-list.aspx?" + numbers + "&uid=" + Escaped(uid) + who + "&tk=" + Escaped(token) +
         "&cvc=" + Escaped(Fixed(user.cvc, sizeof user.cvc)) + "&cvc2=" + Escaped(Fixed(user.cvc2, sizeof user.cvc2));
}

// ---- download: the rows stored

bool InsertGroup(sqlite3* db, const MenuGroupRow& g, int prj2) {
  return InsertColumns(db, "APP_MENU_GROUP",
                       {{"group_idx", g.group_idx},     {"app_idx", g.app_idx},           {"project_idx", prj2},
                        {"com_idx", g.com_idx},         {"group_pos", g.group_pos},       {"is_valid", g.is_valid},
                        {"group_title", g.group_title}, {"group_desc", g.group_desc},     {"menu_img1", g.menu_img1},
                        {"group_width", g.group_width}, {"group_height", g.group_height}, {"title_eng", g.title_eng},
                        {"title_chn", g.title_chn},     {"title_jpn", g.title_jpn},       {"title_vtn", g.title_vtn},
                        {"title_tai", g.title_tai},     {"bg_color", g.bg_color},         {"txt_color", g.txt_color},
                        {"on_home", g.on_home},         {"on_mobile", g.on_mobile},       {"on_top", g.on_top},
                        {"on_footer", g.on_footer}});
}

bool InsertMenu(sqlite3* db, const MenuInfoRow& m, int prj2) {
  return InsertColumns(db, "APP_MENU_INFO",
                       {{"menu_idx", m.menu_idx},
                        {"app_idx", m.app_idx},
                        {"project_idx", prj2},
                        {"group_idx", m.group_idx},
                        {"is_valid", m.is_valid},
                        {"menu_type", 0},
                        {"width", m.width},
                        {"height", m.height},
                        {"bg_color", m.bg_color},
                        {"txt_color", m.txt_color},
                        {"menu_title", m.menu_title},
                        {"menu_code", m.menu_code},
                        {"menu_desc", m.menu_desc},
                        {"child_titles", m.child_titles},
                        {"menu_url", m.menu_url},
                        {"menu_param", m.menu_param},
                        {"menu_link", m.menu_link},
                        {"menu_img1", m.menu_img1},
                        {"menu_pos", m.menu_pos},
                        {"wnd_type", m.wnd_type},
                        {"com_idx", m.com_idx},
                        {"res_version", m.res_version},
                        {"child_titles_kor", m.child_titles_kor},
                        {"child_titles_eng", m.child_titles_eng},
                        {"child_titles_chn", m.child_titles_chn},
                        {"child_titles_jpn", m.child_titles_jpn},
                        {"child_titles_vtn", m.child_titles_vtn},
                        {"child_titles_tai", m.child_titles_tai},
                        {"title_eng", m.title_eng},
                        {"title_chn", m.title_chn},
                        {"title_jpn", m.title_jpn},
                        {"title_vtn", m.title_vtn},
                        {"title_tai", m.title_tai},
                        {"col_types", m.col_types},
                        {"col_fields", m.col_fields},
                        {"child_cols", m.child_cols},
                        {"col_flags", m.col_flags},
                        {"col_constraints", m.col_constraints},
                        {"tab_titles", m.tab_titles},
                        {"on_home", m.on_home},
                        {"on_mobile", m.on_mobile},
                        {"on_top", m.on_top},
                        {"on_footer", m.on_footer},
                        {"context_menu", m.context_menu}});
}

bool InsertSubMenu(sqlite3* db, const MenuSubRow& s, int prj2) {
  return InsertColumns(db, "APP_MENU_SUB",
                       {{"sub_menu_idx", s.sub_menu_idx},
                        {"menu_idx", s.menu_idx},
                        {"app_idx", s.app_idx},
                        {"project_idx", prj2},
                        {"group_idx", s.group_idx},
                        {"is_valid", s.is_valid},
                        {"menu_type", 0},
                        {"width", s.width},
                        {"height", s.height},
                        {"bg_color", s.bg_color},
                        {"menu_title", s.menu_title},
                        {"menu_code", s.menu_code},
                        {"menu_desc", s.menu_desc},
                        {"child_titles", s.child_titles},
                        {"menu_url", s.menu_url},
                        {"menu_param", s.menu_param},
                        {"menu_link", s.menu_link},
                        {"menu_img1", s.menu_img1},
                        {"menu_pos", s.menu_pos},
                        {"wnd_type", s.wnd_type},
                        {"com_idx", s.com_idx},
                        {"res_version", s.res_version}});
}

bool DeleteOldRows(sqlite3* db, const login_info_s& user, int appIdx, int prj2, bool wipeAll) {
  for (const char* table : {"APP_MENU_GROUP", "APP_MENU_INFO", "APP_MENU_SUB"}) {
    const std::string sql = std::string("DELETE FROM ") + table +
                            (wipeAll ? "" : " WHERE com_idx = ?1 AND project_idx = ?2 AND app_idx = ?3");
    Statement st(db, sql.c_str());
    if (!wipeAll) {
      st.BindInt(1, user.com_idx);
      st.BindInt(2, prj2);
      st.BindInt(3, appIdx);
    }
    if (st.Exec() != SQLITE_OK) return false;
  }
  return true;
}

// Replaces the local menu tree with the reply's in one transaction; the number
// of rows inserted, or -1 when a statement failed (nothing changed then).
int StoreMenuTree(sqlite3* db, const MenuListReply& reply, const login_info_s& user, int appIdx, int prj2,
                  bool wipeAll) {
  Savepoint sp(db);
  if (sp.startResult() != SQLITE_OK) return -1;
  if (!DeleteOldRows(db, user, appIdx, prj2, wipeAll)) return -1;
  int inserted = 0;
  for (const MenuGroupRow& g : reply.groups) {
    if (!InsertGroup(db, g, prj2)) return -1;
    ++inserted;
  }
  for (const MenuInfoRow& m : reply.menus) {
    // An older file's APP_MENU_VIEW table follows the module rows.
    if (!InsertMenu(db, m, prj2) || !kv_authoring::MirrorMenuInfoToLegacyView(db, m.menu_idx)) return -1;
    ++inserted;
  }
  for (const MenuSubRow& s : reply.submenus) {
    if (!InsertSubMenu(db, s, prj2)) return -1;
    ++inserted;
  }
  Statement version(db, "UPDATE APP_LIST SET last_version = ?1 WHERE app_idx = ?2");
  version.BindInt(1, reply.version);
  version.BindInt(2, appIdx);
  if (version.Exec() != SQLITE_OK) return -1;
  return sp.Commit() == SQLITE_OK ? inserted : -1;
}

// ---- uploads: forms

class Form {
 public:
  Form() = default;
  ~Form() { Free(); }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  void Free() {
    if (first_) curl_formfree(first_);
    first_ = last_ = nullptr;
  }
  // The form for a post that releases it.
  curl_httppost* Release() {
    curl_httppost* f = first_;
    first_ = last_ = nullptr;
    return f;
  }
  void Int(const char* name, int value) { CURL_FORMADD_INT(&first_, &last_, name, value); }
  void Uint(const char* name, UINT value) { CURL_FORMADD_UINT(&first_, &last_, name, value); }
  void Text(const char* name, const char* text) { CURL_FORMADD_TEXTA(&first_, &last_, name, text, FALSE); }
  void WideText(const char* name, const TCHAR* text) { CURL_FORMADD_TEXTW(&first_, &last_, name, text, TRUE); }
  void IntN(const char* format, int n, int value) { CURL_FORMADD_INT_FMT(&first_, &last_, format, n, value); }
  // Left out when empty.
  void TextN(const char* format, int n, const char* utf8) {
    CURL_FORMADD_TEXT_FMTA(&first_, &last_, format, n, utf8, FALSE);
  }
  void Login(const login_info_s& user) { GfxHttpFillLoginData(&first_, &last_, &user, 0, -1, 0, -1, -1, -1, -1, -1); }

 private:
  curl_httppost* first_ = nullptr;
  curl_httppost* last_ = nullptr;
};

// What a form field of a row carries.
enum class Source {
  kColumn,   // the named column of the row (number or text by the column)
  kText,     // the named column as a text, left out when empty
  kRowNo,    // n, the row's number in its form
  kCompany,  // the user's company index
  kBranch,   // the user's branch index
  kProject,  // the project argument
  kZero,
  kOne,
  kWordMark,  // 25
};

struct Field {
  const char* format;  // "name_%d"
  Source source;
  const char* column = nullptr;
};

const Field kGroupFields[] = {
    {"idx_%d", Source::kColumn, "group_idx"},
    {"app_%d", Source::kColumn, "app_idx"},
    {"row_%d", Source::kRowNo},
    {"seq_%d", Source::kRowNo},
    {"co_%d", Source::kCompany},
    {"br_%d", Source::kBranch},
    {"grp_%d", Source::kColumn, "group_idx"},
    {"prj_%d", Source::kProject},
    {"group_pos_%d", Source::kColumn, "group_pos"},
    {"pos_%d", Source::kColumn, "group_pos"},
    {"valid_%d", Source::kColumn, "is_valid"},
    {"height_%d", Source::kColumn, "group_height"},
    {"width_%d", Source::kColumn, "group_width"},
    {"child_cnt_%d", Source::kColumn, "child_cnt"},
    {"bg_color_%d", Source::kColumn, "bg_color"},
    {"txt_color_%d", Source::kColumn, "txt_color"},
    {"on_home_%d", Source::kColumn, "on_home"},
    {"on_mobile_%d", Source::kColumn, "on_mobile"},
    {"on_top_%d", Source::kColumn, "on_top"},
    {"on_footer_%d", Source::kColumn, "on_footer"},
    {"on_html_%d", Source::kColumn, "on_html"},
    {"noti_icon_%d", Source::kColumn, "noti_icon_type"},
    {"tit_%d", Source::kText, "group_title"},
    {"title_kor_%d", Source::kText, "group_title"},
    {"description_%d", Source::kText, "group_desc"},
    {"title_eng_%d", Source::kText, "title_eng"},
    {"title_chn_%d", Source::kText, "title_chn"},
    {"title_jpn_%d", Source::kText, "title_jpn"},
    {"title_vtn_%d", Source::kText, "title_vtn"},
    {"title_tai_%d", Source::kText, "title_tai"},
    {"sub_title_%d", Source::kText, "sub_title"},
    {"brief_msg_%d", Source::kText, "brief_msg"},
    {"feature_msg_%d", Source::kText, "feature_msg"},
};
const char kGroupSelect[] =
    "SELECT app_idx, group_idx, group_pos, is_valid, group_width, group_height, group_title, title_eng, title_chn, "
    "title_jpn, title_vtn, title_tai, group_desc, child_cnt, bg_color, txt_color, on_home, on_mobile, on_top, "
    "on_footer, on_html, noti_icon_type, sub_title, brief_msg, feature_msg FROM APP_MENU_GROUP";

const Field kMenuFields[] = {
    {"idx_%d", Source::kColumn, "menu_idx"},
    {"row_%d", Source::kRowNo},
    {"seq_%d", Source::kRowNo},
    {"app_%d", Source::kColumn, "app_idx"},
    {"co_%d", Source::kCompany},
    {"br_%d", Source::kBranch},
    {"grp_%d", Source::kColumn, "group_idx"},
    {"prj_%d", Source::kProject},
    {"parent_%d", Source::kZero},
    {"group_pos_%d", Source::kColumn, "group_pos"},
    {"menu_pos_%d", Source::kColumn, "menu_pos"},
    {"sub_pos_%d", Source::kColumn, "sub_pos"},
    {"bg_color_%d", Source::kColumn, "bg_color"},
    {"txt_color_%d", Source::kColumn, "txt_color"},
    {"child_cnt_%d", Source::kColumn, "child_cnt"},
    {"valid_%d", Source::kColumn, "is_valid"},
    {"res_version_%d", Source::kColumn, "res_version"},
    {"menu_type_%d", Source::kColumn, "menu_type"},
    {"height_%d", Source::kColumn, "height"},
    {"width_%d", Source::kColumn, "width"},
    {"run_mode_%d", Source::kColumn, "run_mode"},
    {"icon_idx_%d", Source::kColumn, "icon_idx"},
    {"wnd_type_%d", Source::kColumn, "wnd_type"},
    {"cmd_type_%d", Source::kColumn, "cmd_type"},
    {"on_home_%d", Source::kColumn, "on_home"},
    {"on_mobile_%d", Source::kColumn, "on_mobile"},
    {"on_top_%d", Source::kColumn, "on_top"},
    {"on_footer_%d", Source::kColumn, "on_footer"},
    {"on_html_%d", Source::kColumn, "on_html"},
    {"noti_icon_%d", Source::kColumn, "noti_icon_type"},
    {"cxmenu_%d", Source::kText, "context_menu"},
    {"banner_ref_%d", Source::kText, "banner_ref"},
    {"logo_ref_%d", Source::kText, "logo_ref"},
    {"tit_%d", Source::kText, "menu_title"},
    {"title_eng_%d", Source::kText, "title_eng"},
    {"title_chn_%d", Source::kText, "title_chn"},
    {"title_jpn_%d", Source::kText, "title_jpn"},
    {"title_vtn_%d", Source::kText, "title_vtn"},
    {"title_tai_%d", Source::kText, "title_tai"},
    {"child_titles_%d", Source::kText, "child_titles"},
    {"child_titles_kor_%d", Source::kText, "child_titles_kor"},
    {"child_titles_eng_%d", Source::kText, "child_titles_eng"},
    {"child_titles_chn_%d", Source::kText, "child_titles_chn"},
    {"child_titles_jpn_%d", Source::kText, "child_titles_jpn"},
    {"child_titles_vtn_%d", Source::kText, "child_titles_vtn"},
    {"child_titles_tai_%d", Source::kText, "child_titles_tai"},
    {"code_%d", Source::kText, "menu_code"},
    {"description_%d", Source::kText, "menu_desc"},
    {"menu_url_%d", Source::kText, "menu_url"},
    {"link_%d", Source::kText, "menu_link"},
    {"params_%d", Source::kText, "menu_param"},
    {"menu_img_%d", Source::kText, "menu_img1"},
    {"review_msg_%d", Source::kText, "review_msg"},
    {"col_types_%d", Source::kText, "col_types"},
    {"col_fields_%d", Source::kText, "col_fields"},
    {"col_flags_%d", Source::kText, "col_flags"},
    {"col_constraints_%d", Source::kText, "col_constraints"},
    {"tab_titles_%d", Source::kText, "tab_titles"},
    {"child_cols_%d", Source::kText, "child_cols"},
    {"modules_on_%d", Source::kText, "modules_on"},
    {"sub_title_%d", Source::kText, "sub_title"},
    {"brief_msg_%d", Source::kText, "brief_msg"},
    {"feature_msg_%d", Source::kText, "feature_msg"},
};
const char kMenuSelect[] =
    "SELECT app_idx, menu_idx, group_idx, group_pos, menu_pos, bg_color, txt_color, sub_pos, child_cnt, cmd_type, "
    "wnd_type, is_valid, icon_idx, run_mode, width, height, menu_type, res_version, menu_title, title_eng, "
    "title_chn, title_jpn, title_vtn, title_tai, child_titles, child_titles_kor, child_titles_eng, "
    "child_titles_chn, child_titles_jpn, child_titles_vtn, child_titles_tai, menu_code, menu_desc, menu_url, "
    "menu_link, menu_param, menu_img1, review_msg, col_types, col_fields, child_cols, col_flags, col_constraints, "
    "tab_titles, on_home, on_mobile, on_top, on_footer, context_menu, banner_ref, logo_ref, modules_on, on_html, "
    "noti_icon_type, sub_title, brief_msg, feature_msg FROM APP_MENU_INFO_VIEW";

const Field kSubMenuFields[] = {
    {"idx2_%d", Source::kColumn, "sub_menu_idx"},
    {"idx_%d", Source::kColumn, "menu_idx"},
    {"row_%d", Source::kRowNo},
    {"seq_%d", Source::kRowNo},
    {"app_%d", Source::kColumn, "app_idx"},
    {"co_%d", Source::kCompany},
    {"br_%d", Source::kBranch},
    {"grp_%d", Source::kColumn, "group_idx"},
    {"prj_%d", Source::kProject},
    {"parent_%d", Source::kZero},
    {"pos_%d", Source::kColumn, "menu_pos"},
    {"subpos_%d", Source::kColumn, "sub_pos"},
    {"bg_color_%d", Source::kColumn, "bg_color"},
    {"child_cnt_%d", Source::kColumn, "child_cnt"},
    {"valid_%d", Source::kOne},
    {"res_ver_%d", Source::kColumn, "res_version"},
    {"menutype_%d", Source::kColumn, "menu_type"},
    {"height_%d", Source::kColumn, "height"},
    {"width_%d", Source::kColumn, "width"},
    {"wndtype_%d", Source::kColumn, "wnd_type"},
    {"tit_%d", Source::kText, "menu_title"},
    {"title_eng_%d", Source::kText, "title_eng"},
    {"title_chn_%d", Source::kText, "title_chn"},
    {"title_jpn_%d", Source::kText, "title_jpn"},
    {"title_vtn_%d", Source::kText, "title_vtn"},
    {"title_tai_%d", Source::kText, "title_tai"},
    {"sub_tit_%d", Source::kText, "child_titles"},
    {"desc_%d", Source::kText, "menu_desc"},
    {"url_%d", Source::kText, "menu_url"},
    {"link_%d", Source::kText, "menu_link"},
    {"param_%d", Source::kText, "menu_param"},
    {"img_%d", Source::kText, "menu_img1"},
};
const char kSubMenuSelect[] =
    "SELECT app_idx, sub_menu_idx, menu_idx, group_idx, is_valid, menu_type, menu_pos, sub_pos, wnd_type, "
    "res_version, width, height, bg_color, menu_title, title_eng, title_chn, title_jpn, title_vtn, title_tai, "
    "child_titles, menu_desc, menu_url, menu_link, menu_param, menu_img1, child_cnt FROM APP_MENU_SUB";

const Field kWordFields[] = {
    {"in_row_%d", Source::kWordMark},
    {"in_idx_%d", Source::kColumn, "word_idx"},
    {"in_co_%d", Source::kColumn, "com_idx"},
    {"in_br_%d", Source::kColumn, "branch_idx"},
    {"in_seq_%d", Source::kWordMark},
    {"in_valid_%d", Source::kColumn, "is_valid"},
    {"in_flag_%d", Source::kColumn, "flag"},
    {"in_review_%d", Source::kColumn, "review_status"},
    {"in_public_%d", Source::kColumn, "is_public"},
    {"in_grp_%d", Source::kColumn, "group_idx"},
    {"in_defname_%d", Source::kText, "def_name"},
    {"in_cmt_%d", Source::kText, "description"},
    {"in_code_%d", Source::kText, "code"},
    {"in_tit_eng_%d", Source::kText, "title_eng"},
    {"in_tit_kor_%d", Source::kText, "title_kor"},
    {"in_tit_chn_%d", Source::kText, "title_chn"},
    {"in_tit_jpn_%d", Source::kText, "title_jpn"},
    {"in_tit_vtn_%d", Source::kText, "title_vtn"},
    {"in_tit_tai_%d", Source::kText, "title_tai"},
    {"in_tit_ida_%d", Source::kText, "title_my"},
    {"in_tit_ind_%d", Source::kText, "title_ind"},
    {"in_tit_esp_%d", Source::kText, "title_esp"},
};
const char kWordSelect[] =
    "SELECT word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, def_name, title, "
    "description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, title_eng, title_esp, "
    "title_vtn, title_tai, title_my, title_ind, writer_idx, writer_name, importance, ref_id FROM WORD_CODE";

// Index of a named result column of the statement's query, -1 when none.
int ColumnIndex(const char* select, const char* column) {
  const char* list = select + std::strlen("SELECT ");
  const char* end = std::strstr(list, " FROM ");
  int index = 0;
  const size_t length = std::strlen(column);
  for (const char* p = list; p < end; ++index) {
    const char* comma = std::strchr(p, ',');
    if (!comma || comma > end) comma = end;
    if (static_cast<size_t>(comma - p) == length && std::strncmp(p, column, length) == 0) return index;
    p = comma;
    while (p < end && (*p == ',' || *p == ' ')) ++p;
  }
  return -1;
}

// The fields of a kind of row with the result columns they read.
struct RowLayout {
  const Field* fields;
  size_t count;
  std::vector<int> columns;  // per field, -1 for the fields that read none
};

template <size_t N>
RowLayout Layout(const Field (&fields)[N], const char* select) {
  RowLayout layout{fields, N, {}};
  for (const Field& f : fields) layout.columns.push_back(f.column ? ColumnIndex(select, f.column) : -1);
  return layout;
}

// The fields of one row of the statement into the form, as row n.
void AddRow(Form& form, const RowLayout& layout, const Statement& st, int n, const login_info_s& user, int project) {
  for (size_t i = 0; i < layout.count; ++i) {
    const Field& f = layout.fields[i];
    switch (f.source) {
      case Source::kColumn:
        form.IntN(f.format, n, static_cast<int>(st.ColumnInt(layout.columns[i])));
        break;
      case Source::kText:
        form.TextN(f.format, n, st.ColumnBytes(layout.columns[i]));
        break;
      case Source::kRowNo:
        form.IntN(f.format, n, n);
        break;
      case Source::kCompany:
        form.IntN(f.format, n, static_cast<int>(user.com_idx));
        break;
      case Source::kBranch:
        form.IntN(f.format, n, static_cast<int>(user.branch_idx));
        break;
      case Source::kProject:
        form.IntN(f.format, n, project);
        break;
      case Source::kZero:
        form.IntN(f.format, n, 0);
        break;
      case Source::kOne:
        form.IntN(f.format, n, 1);
        break;
      case Source::kWordMark:
        form.IntN(f.format, n, kWordRowMark);
        break;
    }
  }
}

// The fields every menu-upload form starts with.
struct Common {
  const login_info_s* user;
  DWORD version;
  const TCHAR* b2b;
  int appIdx;
};

void AddCommonFields(Form& form, const Common& c, int verCheck, int reset, bool followingBatch) {
  form.Login(*c.user);
  form.Uint("v", c.version);
  form.Int("ver_check_on", verCheck);
  form.WideText("b2b", c.b2b);
  form.Text("rsp", "json");
  if (c.appIdx >= 1)
    form.Int("app2", c.appIdx);
  else
    form.Int("all", 1);
  form.Int("reset", reset);
  if (followingBatch) form.Int("dbmode", 2);
}

// The first row of a form in all-applications mode names its application.
void AddRowApplication(Form& form, const Common& c, const Statement& st, const char* select, int n) {
  if (c.appIdx < 1 && n == 1) form.Int("app2", static_cast<int>(st.ColumnInt(ColumnIndex(select, "app_idx"))));
}

struct PostReply {
  int err = kVexaUploadNoRows;
  int success = 0;
  int failed = 0;
};

std::string PostForm(const char* url, Form& form, int userIndexHeader) {
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url ? url : "", form.Release(), TRUE, &body, &length, &status, nullptr, nullptr,
                            userIndexHeader, 0, kUploadTimeoutMs, nullptr, nullptr, kBrowserAgent);
  std::string reply = body ? std::string(body, length) : std::string();
  std::free(body);
  return reply;
}

PostReply PostMenuForm(const char* url, Form& form, int userIndexHeader) {
  const std::string reply = PostForm(url, form, userIndexHeader);
  PostReply r;
  kv_authoring::ReadUploadReplyValue(reply, "err", &r.err);
  kv_authoring::ReadUploadReplyValue(reply, "success-cnt", &r.success);
  kv_authoring::ReadUploadReplyValue(reply, "failed-cnt", &r.failed);
  return r;
}

std::string WithApplication(const char* select, int appIdx, const char* order) {
  return std::string(select) + (appIdx >= 1 ? " WHERE app_idx = ?1" : "") + " ORDER BY " + order;
}

struct UploadTotals {
  int error = 0;
  int success = 0;
  int failed = 0;
  void Add(const PostReply& r, bool keepFirstError) {
    if (!keepFirstError || error == 0) error = r.err;
    success += r.success;
    failed += r.failed;
  }
};

// Groups: one form.
void UploadGroups(sqlite3* db, const char* url, const Common& c, int project, int reset, UploadTotals& totals) {
  const std::string sql = WithApplication(kGroupSelect, c.appIdx, "group_idx");
  Statement st(db, sql.c_str());
  if (!st.ok()) {
    totals.error = kVexaUploadGroupQuery;
    return;
  }
  if (c.appIdx >= 1) st.BindInt(1, c.appIdx);
  const RowLayout layout = Layout(kGroupFields, kGroupSelect);
  Form form;
  AddCommonFields(form, c, 1, reset, false);
  int n = 0;
  int rc = SQLITE_ROW;
  while ((rc = st.Step()) == SQLITE_ROW) {
    ++n;
    AddRowApplication(form, c, st, kGroupSelect, n);
    AddRow(form, layout, st, n, *c.user, project);
  }
  if (rc != SQLITE_DONE) {
    totals.error = kVexaUploadGroupQuery;
    return;
  }
  if (n == 0) {
    totals.error = kVexaUploadNoRows;
    return;
  }
  form.Int("in_cnt", n);
  form.Int("type", 1);
  totals.Add(PostMenuForm(url, form, 0), false);
}

// Menus: forms of at most seven rows; the error of the first failing batch is
// kept, the later batches are still sent.
void UploadMenus(sqlite3* db, const char* url, const Common& c, int project, int reset, UploadTotals& totals) {
  const std::string sql = WithApplication(kMenuSelect, c.appIdx, "menu_idx");
  Statement st(db, sql.c_str());
  if (!st.ok()) {
    totals.error = kVexaUploadMenuQuery;
    return;
  }
  if (c.appIdx >= 1) st.BindInt(1, c.appIdx);
  const RowLayout layout = Layout(kMenuFields, kMenuSelect);
  Form form;
  AddCommonFields(form, c, 0, reset, false);
  int n = 0;
  int rc = SQLITE_ROW;
  while ((rc = st.Step()) == SQLITE_ROW) {
    ++n;
    AddRowApplication(form, c, st, kMenuSelect, n);
    AddRow(form, layout, st, n, *c.user, project);
    if (n == kVexaMenuRowsPerPost) {
      form.Int("in_cnt", n);
      totals.Add(PostMenuForm(url, form, kMenuBatchUserIndex), true);
      AddCommonFields(form, c, 0, 0, true);
      n = 0;
    }
  }
  if (rc != SQLITE_DONE) {
    if (totals.error == 0) totals.error = kVexaUploadMenuQuery;
    return;
  }
  if (n == 0) return;  // the open form is released unsent
  form.Int("in_cnt", n);
  form.Int("type", 2);
  totals.Add(PostMenuForm(url, form, kMenuBatchUserIndex), true);
}

void UploadSubMenus(sqlite3* db, const char* url, const Common& c, int project, int reset, UploadTotals& totals) {
  const std::string sql = WithApplication(kSubMenuSelect, c.appIdx, "sub_menu_idx");
  Statement st(db, sql.c_str());
  if (!st.ok()) {
    totals.error = kVexaUploadSubMenuQuery;
    return;
  }
  if (c.appIdx >= 1) st.BindInt(1, c.appIdx);
  const RowLayout layout = Layout(kSubMenuFields, kSubMenuSelect);
  Form form;
  AddCommonFields(form, c, 0, reset, false);
  int n = 0;
  int rc = SQLITE_ROW;
  while ((rc = st.Step()) == SQLITE_ROW) {
    ++n;
    AddRowApplication(form, c, st, kSubMenuSelect, n);
    AddRow(form, layout, st, n, *c.user, project);
  }
  if (rc != SQLITE_DONE) {
    totals.error = kVexaUploadSubMenuQuery;
    return;
  }
  if (n == 0) return;
  form.Int("in_cnt", n);
  form.Int("type", 3);
  totals.Add(PostMenuForm(url, form, 0), false);
}

}  // namespace

std::string kv_authoring::MenuListUrl(const login_info_s& user, int appIdx, int all, int prj2) {
  return DefaultMenuListUrl(user, appIdx, all, prj2);
}

int GfxVexaMenuDataDownload(sqlite3* db, const char* url, const login_info_s* user, int appIdx, int all, int prj2,
                            DWORD* outVersion, BOOL wipeAll) {
  if (outVersion) *outVersion = 0;
  const std::string defaultUrl = user ? DefaultMenuListUrl(*user, appIdx, all, prj2) : std::string();
  const char* target = url ? url : defaultUrl.c_str();
  if (!db || !*target || !user || user->level < kVexaExchangeMinLevel) return 0;

  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpGetDataUsingCurl(target, kDownloadTimeoutMs, &body, &length, &status, nullptr, nullptr, 0, 0, nullptr, nullptr,
                          kToolAgent, nullptr, nullptr);
  const std::string bytes = body ? std::string(body, length) : std::string();
  std::free(body);

  const MenuListReply reply = kv_authoring::ReadMenuListReply(bytes);
  if (reply.state == MenuListReply::kNotXml) return 0;
  if (reply.state != MenuListReply::kTree) {
    if (outVersion) *outVersion = static_cast<DWORD>(-1);
    return 0;
  }
  // A tree without rows replaces nothing: an empty answer is no reason to
  // lose the local menu tables.
  if (reply.groups.empty() && reply.menus.empty() && reply.submenus.empty()) {
    if (outVersion) *outVersion = reply.version;
    return 0;
  }
  const int inserted = StoreMenuTree(db, reply, *user, appIdx, prj2, wipeAll != FALSE);
  if (inserted < 0) {
    if (outVersion) *outVersion = static_cast<DWORD>(-1);
    return 0;
  }
  if (outVersion) *outVersion = reply.version;
  return inserted;
}

int GfxVexaMenuDataUploadToServer(sqlite3* db, const char* groupUrl, const char* menuUrl, const char* subMenuUrl,
                                  const TCHAR* b2b, const login_info_s* user, int appIdx, int project, DWORD version,
                                  int reset, int* outError, int* outFailed, TCHAR* /*text*/, int /*textLength*/) {
  UploadTotals totals;
  if (!db) {
    totals.error = kVexaUploadNoDatabase;
  } else if (!user || user->user_idx == 0) {
    totals.error = kVexaUploadNoUser;
  } else {
    const Common common{user, version, b2b, appIdx};
    UploadGroups(db, groupUrl, common, project, reset, totals);
    if (totals.error == 0) UploadMenus(db, menuUrl, common, project, reset, totals);
    if (totals.error == 0 && subMenuUrl && *subMenuUrl) UploadSubMenus(db, subMenuUrl, common, project, reset, totals);
    if (version != 0 && totals.error == 0 && totals.success > 0) {
      Statement st(db, "UPDATE APP_LIST SET last_revision = ?1 WHERE com_idx = ?2");
      st.BindInt(1, version);
      st.BindInt(2, user->com_idx);
      st.Exec();
    }
  }
  if (outError) *outError = totals.error;
  if (outFailed) *outFailed = totals.failed;
  return totals.success;
}

int GfxVexaKeywordDataUploadToServer(sqlite3* db, const char* url, login_info_s* user, int appIdx, int /*unused*/,
                                     DWORD version, int* outError, TCHAR* msg, int msgLength) {
  if (outError) *outError = -1;
  if (!db || !url || !*url || !user || user->level < kVexaExchangeMinLevel) return 0;
  // Only the user's company's words go out.
  const std::string sql = std::string(kWordSelect) + " WHERE com_idx = ?1 ORDER BY word_idx";
  Statement st(db, sql.c_str());
  if (!st.ok()) return 0;
  st.BindInt(1, user->com_idx);
  if (user->app_idx < 1) user->app_idx = appIdx >= 1 ? appIdx : 1;

  const RowLayout layout = Layout(kWordFields, kWordSelect);
  Form form;
  form.Login(*user);
  form.Text("rsp", "xml");
  form.Uint("v", version);
  int n = 0;
  int rc = SQLITE_ROW;
  while ((rc = st.Step()) == SQLITE_ROW) AddRow(form, layout, st, ++n, *user, 0);
  if (rc != SQLITE_DONE || n == 0) return 0;
  form.Int("in_cnt", n);
  form.Int("type", 1);
  form.Int("reset", 1);

  const std::string reply = PostForm(url, form, 0);
  const std::u16string wide = kv_lists::DecodeReply(reply);
  int err = -1;
  const bool withMessage = msg && msgLength > 0;
  const int added =
      GfxParseSimpleErrorAndResult(wide.empty() ? nullptr : wide.c_str(), nullptr, nullptr, nullptr, nullptr, &err,
                                   withMessage ? msg : nullptr, withMessage ? msgLength : 0);
  if (outError) *outError = err;
  return err == 0 ? added : 0;
}
