// The login dispatcher: logs a user in by the run settings' login mode and
// hands the run settings' server settings to the login record.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "login_settings.h"
#include "md5_text.h"
#include "mysql_login.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "server_lists.h"
#include "str_webapi.h"
#include "web_login.h"

namespace {

// Copies an 8-bit text into a fixed field only when it fits whole: a cut
// address or cipher text would be a wrong one. Otherwise the field is empty.
template <size_t N>
void CopyWhole(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  if (text.size() < N) std::memcpy(field, text.data(), text.size());
}

std::string Ansi(const TCHAR* text) { return text ? platform::WideToAnsi(text) : std::string(); }

void CopyServerSettings(login_info_s& login, const app_run_setting_s& s) {
  if (login.app_idx < 1) login.app_idx = s.app_idx;
  const SYSTEMTIME& d = s.mod_date;
  const uint16_t stamp[6] = {d.wYear, d.wMonth, d.wDay, d.wHour, d.wMinute, d.wSecond};
  std::memcpy(login.cipher_time, stamp, sizeof stamp);
  CopyWhole(login.msg_server, Ansi(s.msng_ip));
  login.msg_port = s.msng_port;
  CopyWhole(login.settings_server, Ansi(s.msng_db_ip));
  CopyWhole(login.svn_uid, Ansi(s.svn_uid));
  CopyWhole(login.svn_pwd, Ansi(s.svn_pwd));
  login.svn_port = s.svn_port;
  CopyWhole(login.ftp_server, Ansi(s.ftp_ip));
  CopyWhole(login.ftp_uid, Ansi(s.ftp_uid));
  CopyWhole(login.ftp_pwd, Ansi(s.ftp_pwd));
  login.ftp_port = s.ftp_port;
  std::string issue = Ansi(s.issue_web_url);
  if (!issue.empty() && issue.back() != '/') issue += '/';
  CopyWhole(login.issue_server, issue);
  CopyWhole(login.issue_access_key, Ansi(s.issue_access_key));
  CopyWhole(login.issue_svr_uid, Ansi(s.issue_svr_uid));
  CopyWhole(login.issue_svr_pwd, Ansi(s.issue_svr_pwd));
  login.issue_port = s.issue_svr_port;
}

// The application's own settings key: Software\<maker>\<program> of the
// application profile (Software\<program> without a maker).
std::u16string AppSettingsKey() {
  const platform::ApplicationProfile& p = platform::AppProfile();
  std::u16string key = u"Software\\";
  if (!p.RegistryKey().empty()) key += p.RegistryKey() + u"\\";
  return key + p.ProfileName();
}

}  // namespace

BRENNIC_CAPI int GfxLoginCheckText(const TCHAR* secret, const SYSTEMTIME* localTime, char* out) {
  if (!out) return 0;
  out[0] = 0;
  if (!secret || !localTime) return 0;
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%04u%02u%02u%02u", localTime->wYear % 10000u, localTime->wMonth % 100u,
                localTime->wDay % 100u, localTime->wHour % 100u);
  std::string text = platform::WideToUtf8(secret) + stamp;
  char digest[33];
  const int ok = MD5EncodeText(text.c_str(), digest);
  std::fill(text.begin(), text.end(), '\0');
  if (!ok) return 0;
  std::snprintf(out, GFX_LOGIN_CHECK_TEXT_BYTES, "%s:%s", stamp, digest);
  return 1;
}

BRENNIC_CAPI int GfxCheckUserAccountApproved(login_info_s* login, app_run_setting_s* settings, int companyIndex,
                                             const TCHAR* dbLoginId, const TCHAR* dbPassword,
                                             const TCHAR* webLoginId, const TCHAR* webPassword, const char* text1,
                                             const char* text2, const char* text3, BYTE kind, BOOL save,
                                             int* outCode) {
  if (!login || !settings) return 0;
  try {
    char url[1200];
    StrMakeScriptApiUrl(url, settings->web_api_url, u"member/login_ex", settings->server_script_type, nullptr,
                        nullptr, nullptr);
    const int previousUser = static_cast<int>(login->user_idx);
    login->user_idx = 0;
    login->level = 0;
    settings->change_flags = static_cast<BYTE>(settings->change_flags & ~0x08);

    switch (settings->login_mode) {
      case GFX_LOGIN_MODE_WEB_API:
        if (url[0] && settings->web_api_url && *settings->web_api_url && webPassword) {
          // The id check's own form: the run settings' company id and client
          // group go out as "coid" and "cid", the user index held before as
          // "uidx", the three texts as token and check values, the byte as
          // the login flags.
          int code = 0;
          GfxLoginIdAndPasswordCheck(nullptr, settings, login, 1, 1, 1, 1, "xml", companyIndex, settings->sid,
                                     settings->stock_agency, static_cast<int>(login->branch_idx), kind,
                                     settings->owner, nullptr, previousUser, webLoginId, webPassword, text1, text2,
                                     text3, 0, &code, nullptr, nullptr);
        }
        break;
      case GFX_TRACKER_MANTIS:
      case GFX_TRACKER_MANTIS_ENABLED:
      case GFX_TRACKER_REDMINE:
      case GFX_TRACKER_WXUSER:
      case GFX_TRACKER_WORDPRESS:
        GfxLoginForMysqlDb(login, dbLoginId, dbPassword, settings->login_mode, &settings->mod_date,
                           settings->issue_db_ip, settings->issue_db_uid, settings->issue_db_pwd,
                           settings->issue_db_name, settings->issue_db_port, settings->issue_db_encoding);
        break;
      default:  // GFX_LOGIN_MODE_WORDPRESS_SITE and unknown modes: no login is offered
        break;
    }

    if (login->user_idx == 0) return 3;
    CopyServerSettings(*login, *settings);
    if (save) {
      // The texts of the login that was made; the auto-login flag of the run settings.
      const bool web = settings->login_mode == GFX_LOGIN_MODE_WEB_API;
      const std::string token = std::string(login->token2, strnlen(login->token2, sizeof login->token2));
      const std::string cvc = std::string(login->cvc, strnlen(login->cvc, sizeof login->cvc));
      const std::string cvc2 = std::string(login->cvc2, strnlen(login->cvc2, sizeof login->cvc2));
      GfxSaveLoginSettings(AppSettingsKey().c_str(), companyIndex, static_cast<int>(login->user_idx),
                           web ? webLoginId : dbLoginId, web ? webPassword : dbPassword, token.c_str(), cvc.c_str(),
                           cvc2.c_str(), login->user_type, settings->use_auto_login, nullptr, 0, 0);
    }
    return 1;
  } catch (...) {
    return 3;
  }
}
