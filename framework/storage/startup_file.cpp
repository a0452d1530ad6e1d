// Reader of the start-up settings file Settings\vexa_init_run.txt.
#include "startup_file.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "settings_db_sqlite.h"
#include "str_encoding.h"
#include "str_geometry.h"

namespace {

constexpr size_t kLineMax = 998;       // characters of a line
constexpr size_t kKeyValueMax = 499;   // characters of a key and of a value
constexpr size_t kPathUnits = MAX_PATH;
constexpr size_t kFirstModuleUnits = 100;
constexpr COLORREF kDefaultColor = 0xFFFFFF;

enum class Kind {
  Int,        // decimal number into an int field
  LowByte,    // decimal number, its low byte
  HeapText,   // the field's heap text replaced by a copy
  Inline,     // copied into the field's buffer, cut to it
  Switch,     // "1", "ON" or "TRUE" set the flag to 1
  SwitchOn,   // "ON" or "TRUE" set the flag to 1
  ServerWnd,  // "ON", "TRUE" or "SHOW" set a bit of server_wnds
  ColorDec,   // COLORREF, decimal unless the text has letters
  ColorHex,   // COLORREF, always hexadecimal
  Size,
  Point,
  Rect,
  ScriptType,
  SystemUi,
};

struct Key {
  const char16_t* name;
  Kind kind;
  size_t offset;
  size_t size;
  unsigned extra;  // bit of ServerWnd
};

#define KV_KEY(name, kind, field) \
  Key { u##name, Kind::kind, offsetof(app_run_setting_s, field), sizeof(static_cast<app_run_setting_s*>(nullptr)->field), 0 }

const Key kKeys[] = {
    KV_KEY("AGENCY_IDX", Int, stock_agency),
    KV_KEY("SCREEN_WIDTH", Int, app_wnd_size.cx),
    KV_KEY("SCREEN_HEIGHT", Int, app_wnd_size.cy),
    KV_KEY("COM_IDX", Int, site_idx),
    KV_KEY("ANDROID_BOOT_FRAME_RATE", Int, android_boot_frame_rate),
    KV_KEY("DOC_NUM_ON", LowByte, doc_num_on),
    KV_KEY("AUTO_UPGRADE", LowByte, auto_upgrade),
    KV_KEY("WEB_C_API_USER_IDX", Int, http_c_api_uidx),
    KV_KEY("WEB_C_API_TOKEN", Int, http_c_api_token),
    KV_KEY("TRAY_ANIMATION", Int, tray_icon_timer),
    KV_KEY("LOG_FONT_SIZE", Int, log_font_size),
    KV_KEY("TITLE_FONT_SIZE", Int, title_font_size),
    KV_KEY("SVN_PW_CRYPT", LowByte, svn_pw_crypt),

    KV_KEY("COM_ID", HeapText, sid),
    KV_KEY("WEB_API_URL", HeapText, web_api_url),
    KV_KEY("DEMO_LOGIN_ID", HeapText, default_login_id),
    KV_KEY("DEMO_LOGIN_PASSWORD", HeapText, default_login_pwd),
    KV_KEY("PRINTER_NAME", HeapText, print_option.device_name),
    KV_KEY("VC_BUILD_TOOL", HeapText, vc_build_tool),
    KV_KEY("PROJECT_OWNER", HeapText, owner),
    KV_KEY("APP_TITLE", HeapText, app_title_file),
    KV_KEY("APP_VERSION_NAME", HeapText, app_version),
    KV_KEY("BALLOON_TITLE", HeapText, tooltip_title),
    KV_KEY("BALLOON_MSG", HeapText, tooltip_msg),
    KV_KEY("LOG_WND_TITLE", HeapText, log_wnd_title),
    KV_KEY("GIT_START_CMD", HeapText, git_start_cmd),
    KV_KEY("GIT_STOP_CMD", HeapText, git_stop_cmd),
    KV_KEY("GIT_EXE_PATH", HeapText, git_exe_path),
    KV_KEY("GIT_BACKUP_DIR", HeapText, git_backup_dir),
    KV_KEY("GIT_BACKUP_PW", HeapText, git_backup_pw),
    KV_KEY("GIT_USER_EMAIL", HeapText, git_user_email),
    KV_KEY("SVN_REPO_URL", HeapText, svn_repo_url),

    KV_KEY("ANDROID_SDK_DIR", Inline, android_sdk_dir),
    KV_KEY("WEB_DOMAIN", Inline, web_domain),
    KV_KEY("WEB_PAGE_TITLE", Inline, web_page_title),
    KV_KEY("WEB_PAGE_IMG_URL", Inline, web_page_img_url),
    KV_KEY("PRINTER_FONT_KOR", Inline, print_option.font_name_kor),
    KV_KEY("PRINTER_FONT_ENG", Inline, print_option.font_name_eng),
    KV_KEY("ANT_DIR", Inline, ant_path),
    KV_KEY("QT_VERSION", Inline, qt_version),
    KV_KEY("QT_CORE_DIR", Inline, qt_core_dir),
    KV_KEY("QT_TOOLS_DIR", Inline, qt_tools_dir),
    KV_KEY("VC_TOOLS_DIR", Inline, vc_tools_dir),
    KV_KEY("VC_VARS_BAT", Inline, vc_vars_bat),
    KV_KEY("VC_BIN_DIR", Inline, vc_bin_dir),
    KV_KEY("OUR_MEMBERS", Inline, our_members),
    KV_KEY("OPPOSITE_MEMBERS", Inline, opposite_members),
    KV_KEY("TEST_DATA_BOOK", Inline, test_data_book),
    KV_KEY("TEST_RESULT_BOOK", Inline, test_result_book),
    KV_KEY("APP_ADMIN_TOOL", Inline, app_admin_tool),
    KV_KEY("WEB_C_API_KEY", Inline, http_c_api_key),
    KV_KEY("WEB_C_API_USER_ID", Inline, http_c_api_uid),
    KV_KEY("LOG_FONT_NAME", Inline, log_font_name),
    KV_KEY("TITLE_FONT_NAME", Inline, title_font_name),
    // ---- report font ----
    KV_KEY("REPORT_FONT_NAME", Inline, report_font_name),
    // ---- end ----
    KV_KEY("SVN_EXE_PATH", Inline, svn_exe_path),
    KV_KEY("SVN_USER_ID", Inline, svn_uid),
    KV_KEY("SVN_USER_PASSWORD", Inline, svn_pwd),

    KV_KEY("DLL_SHOW_ALL_WNDS", Switch, dll_show_all_wnds),
    KV_KEY("LOG_WND_SHOW", Switch, log_wnd_show),
    KV_KEY("LOG_WND_EDITABLE", Switch, log_wnd_editable),
    KV_KEY("LOGIN_WND_SHOW", Switch, show_login_dlg),
    KV_KEY("WEB_VIEW_SHOW", Switch, web_view_show),
    KV_KEY("WND_RESIZE_ON", Switch, wnd_resize_on),
    KV_KEY("WND_FULLSCREEN_MODE", Switch, wnd_fullscreen_mode),
    KV_KEY("WND_HIDE_TASKBAR", Switch, hide_taskbar),
    KV_KEY("TIME_SHOW_ON", Switch, time_show_on),
    KV_KEY("TITLE_SHOW_ON", Switch, title_show_on),
    KV_KEY("SHOW_BUILD_TIME", Switch, show_build_time),
    KV_KEY("MULTI_LANG_EDITOR_ON", Switch, multi_lang_editor_on),

    KV_KEY("APP_LOGIN_DLG_SHOW", SwitchOn, show_login_dlg),
    KV_KEY("APP_ALWAYS_ON_TOP", SwitchOn, app_always_on_top),
    KV_KEY("GIT_START_ON", SwitchOn, git_server_on),

    Key{u"SVN_SERVER_WND", Kind::ServerWnd, offsetof(app_run_setting_s, server_wnds), 1, APP_RUN_SVN_SERVER_WND},
    Key{u"GIT_SERVER_WND", Kind::ServerWnd, offsetof(app_run_setting_s, server_wnds), 1, APP_RUN_GIT_SERVER_WND},

    KV_KEY("ANDROID_BOOT_BG_COLOR", ColorDec, android_boot_bg_color),
    KV_KEY("THRESHOLD_COLOR", ColorHex, threshold_color),

    KV_KEY("ANDROID_BOOT_SCREEN_SIZE", Size, android_boot_screen_size),
    KV_KEY("TIME_SHOW_SIZE", Size, time_show_size),
    KV_KEY("TITLE_SHOW_SIZE", Size, title_show_size),
    KV_KEY("APP_WND_SIZE", Size, app_wnd_size),
    KV_KEY("OPTIMIZE_START_POS", Point, optimize_start_pos),
    KV_KEY("APP_WND_POS", Point, app_wnd_pos),
    KV_KEY("WND_FULLSCREEN_OFFSET", Rect, wnd_fullscreen_offset),

    KV_KEY("WEB_API_TYPE", ScriptType, server_script_type),
    KV_KEY("WND_SYSTEM_UI_ON", SystemUi, wnd_system_ui_on),
};
#undef KV_KEY

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trim(std::u16string_view v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

bool Is(std::u16string_view value, const char16_t* word) {
  std::u16string v(value);
  return tcsicmp(v.c_str(), word) == 0;
}

void StoreInt(unsigned char* field, size_t size, long long value) {
  if (size == 1) {
    BYTE b = static_cast<BYTE>(value);
    memcpy(field, &b, 1);
  } else {
    int32_t v = static_cast<int32_t>(value);
    memcpy(field, &v, sizeof(v));
  }
}

struct Outputs {
  app_run_setting_s* settings;
  login_info_s* login;
  std::u16string_view folder;
  TCHAR* dllPath;
  TCHAR* firstModule;
  TCHAR* dllPath2;
};

void ApplyKnownKey(const Key& key, const std::u16string& value, app_run_setting_s* s) {
  unsigned char* field = reinterpret_cast<unsigned char*>(s) + key.offset;
  const TCHAR* v = value.c_str();
  switch (key.kind) {
    case Kind::Int:
    case Kind::LowByte:
      StoreInt(field, key.size, ttoi(v));
      break;
    case Kind::HeapText:
      kv_settings::ReplaceText(reinterpret_cast<TCHAR**>(field), value);
      break;
    case Kind::Inline:
      kv_settings::CopyInline(reinterpret_cast<TCHAR*>(field), key.size / sizeof(TCHAR), value);
      if (key.offset == offsetof(app_run_setting_s, svn_pwd)) s->svn_pw_crypt = 0;  // a plain password
      break;
    case Kind::Switch:
      if (Is(value, u"1") || Is(value, u"ON") || Is(value, u"TRUE")) *field = 1;
      break;
    case Kind::SwitchOn:
      if (Is(value, u"ON") || Is(value, u"TRUE")) *field = 1;
      break;
    case Kind::ServerWnd:
      if (Is(value, u"ON") || Is(value, u"TRUE") || Is(value, u"SHOW")) *field |= static_cast<BYTE>(key.extra);
      break;
    case Kind::ColorDec:
    case Kind::ColorHex: {
      COLORREF c = kDefaultColor;
      if (!Str2Color(v, &c, kDefaultColor, key.kind == Kind::ColorHex)) c = kDefaultColor;
      StoreInt(field, key.size, static_cast<int>(c));
      break;
    }
    case Kind::Size:
      Str2Size(v, reinterpret_cast<SIZE*>(field), nullptr, nullptr, u',', nullptr);
      break;
    case Kind::Point:
      Str2Point(v, reinterpret_cast<POINT*>(field), u',', nullptr);
      break;
    case Kind::Rect:
      Str2Rect(v, reinterpret_cast<RECT*>(field), u',', nullptr);
      break;
    case Kind::ScriptType:
      if (Is(value, u"PHP"))
        *field = 3;
      else if (Is(value, u"JSP"))
        *field = 4;
      else if (Is(value, u"ASP"))
        *field = 1;
      break;
    case Kind::SystemUi: {
      bool hex = value.size() >= 2 && value[0] == u'0' && (value[1] == u'x' || value[1] == u'X');
      long number = hex ? static_cast<long>(tcstoul(v + 2, nullptr, 16)) : ttoi(v);
      *field = static_cast<BYTE>(number & 0xFF);
      break;
    }
  }
}

void ApplyLine(std::u16string_view line, Outputs& out) {
  if (line.size() > kLineMax) line = line.substr(0, kLineMax);
  size_t hash = line.find(u'#');
  if (hash != std::u16string_view::npos) line = line.substr(0, hash);
  line = Trim(line);
  size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return;
  std::u16string_view keyView = Trim(line.substr(0, eq));
  std::u16string_view valueView = Trim(line.substr(eq + 1));
  if (keyView.empty() || valueView.empty()) return;
  std::u16string key(keyView.substr(0, kKeyValueMax));
  std::u16string value(valueView.substr(0, kKeyValueMax));

  if (tcsicmp(key.c_str(), u"DLL_PATH") == 0 || tcsicmp(key.c_str(), u"DLL_PATH2") == 0) {
    TCHAR* target = key.size() == 8 ? out.dllPath : out.dllPath2;
    if (target) kv_settings::CopyInline(target, kPathUnits, std::u16string(out.folder) + value);
    return;
  }
  if (tcsicmp(key.c_str(), u"INIT_WND_ID") == 0) {
    if (out.firstModule) kv_settings::CopyInline(out.firstModule, kFirstModuleUnits, value);
    return;
  }
  if (tcsicmp(key.c_str(), u"USER_IDX") == 0) {
    if (out.login) out.login->user_idx = static_cast<uint32_t>(ttoi(value.c_str()));
    return;
  }
  if (tcsicmp(key.c_str(), u"USER_ID") == 0) {
    if (out.login) LOGIN_INFO_SET_W(*out.login, login_id, value);
    return;
  }
  if (tcsicmp(key.c_str(), u"USER_ACCESS_KEY") == 0) {
    if (out.login) LOGIN_INFO_SET_W(*out.login, access_key, value);
    return;
  }
  for (const Key& k : kKeys) {
    if (tcsicmp(key.c_str(), k.name) == 0) {
      ApplyKnownKey(k, value, out.settings);
      return;
    }
  }
}

}  // namespace

int GfxLoadVexaSettingsFromTextFile(app_run_setting_s* settings, login_info_s* login, const TCHAR* programFolder,
                                    TCHAR* dllPath, TCHAR* firstModule, TCHAR* dllPath2) {
  if (dllPath) dllPath[0] = 0;
  if (dllPath2) dllPath2[0] = 0;
  if (firstModule) firstModule[0] = 0;
  if (!settings || !programFolder) return 0;

  std::u16string path = std::u16string(programFolder) + u"Settings\\vexa_init_run.txt";
  // Only a regular file that can be opened counts as read.
  std::string native = platform::ResolveExisting(platform::NativePath(path));
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  FILE* f = fopen(native.c_str(), "rb");
  if (!f) return 0;
  char* data = nullptr;
  BYTE mark = 0;
  int count = GfxLoadFileData(f, &data, &mark);
  fclose(f);
  if (count < 1 || !data) {
    free(data);
    return st.st_size == 0 ? 1 : 0;  // an empty file holds no line; a failed read is no read
  }
  std::string_view bytes(data, strnlen(data, static_cast<size_t>(count)));
  std::u16string text;
  if (mark)
    text = platform::Utf8ToWide(bytes.substr(3));
  else if (StrIsUTF8TextDetected(data))
    text = platform::Utf8ToWide(bytes);
  else
    text = platform::AnsiToWide(bytes);
  free(data);

  Outputs out{settings, login, std::u16string_view(programFolder), dllPath, firstModule, dllPath2};
  std::u16string_view rest(text);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  // A line ends at its first CR or LF, so CRLF, LF and CR files and files
  // mixing them all read line by line.
  while (!rest.empty()) {
    size_t end = rest.find_first_of(u"\r\n");
    std::u16string_view line = rest.substr(0, end);
    ApplyLine(line, out);
    if (end == std::u16string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 1;
}
