#include "web_login.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "http_form.h"
#include "login_json_reply.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "xml_reply.h"

namespace {

bool Empty(LPCTSTR t) { return !t || !*t; }

// Out codes of the check itself.
constexpr int kNoReply = -7;    // the post failed or brought no body
constexpr int kNoRequest = -8;  // no address, no login id or no handle

// The parts of the text from which a key is derived when the login reply
// brings none: set by GfxSetWebApiKeySeed, else the environment, else the
// built-in values.
struct KeySeed {
  std::string prefix = "kvw";
  std::string separator = "|";
  std::string suffix = "wvk";
};
std::mutex g_seedLock;
bool g_seedSet = false;
KeySeed g_seed;

bool ValidSeed(const char* prefix, const char* separator, const char* suffix) {
  return prefix && separator && suffix && std::strlen(prefix) == 3 && std::strlen(separator) == 1 &&
         std::strlen(suffix) == 3;
}

KeySeed EnvironmentSeed() {
  const char* p = std::getenv("KORVATH_WEB_API_KEY_PREFIX");
  const char* m = std::getenv("KORVATH_WEB_API_KEY_SEPARATOR");
  const char* s = std::getenv("KORVATH_WEB_API_KEY_SUFFIX");
  KeySeed seed;
  if (ValidSeed(p, m, s)) seed = KeySeed{p, m, s};
  return seed;
}

KeySeed CurrentSeed() {
  std::lock_guard<std::mutex> lock(g_seedLock);
  if (!g_seedSet) {
    g_seed = EnvironmentSeed();
    g_seedSet = true;
  }
  return g_seed;
}

// The 32 hex digits of MD5(prefix, user index, separator, login id (UTF-8),
// separator, token number, suffix).
std::string DerivedKey(uint32_t userIdx, const std::u16string& loginId, long long token) {
  const KeySeed seed = CurrentSeed();
  const std::string text = seed.prefix + std::to_string(userIdx) + seed.separator + platform::WideToUtf8(loginId) +
                           seed.separator + std::to_string(token) + seed.suffix;
  char digest[33] = {};
  MD5EncodeText(text.c_str(), digest);
  return digest;
}

struct CheckArgs {
  int cp, os, osver, dtp;
  const char* format;
  int companyIndex;
  LPCTSTR companyIdSelector;
  int agencyIdx, branchIdx, loginFlags;
  LPCTSTR clientSelector;
  TCHAR* outText;
  int userIdx;
  LPCTSTR loginId, password;
  const char *token, *cvc, *cvc2;
  int tokenUpdate;
};

// An XML reply: the format "xml", or none at all.
bool XmlFormat(const char* format) { return !format || !*format || std::strcmp(format, "xml") == 0; }

int Check(CURL* curl, app_run_setting_s* settings, login_info_s* login, const CheckArgs& a, int* outCode) {
  if (Empty(settings->web_api_url)) {
    *outCode = kNoRequest;
    return 0;
  }
  std::u16string script = u"member/id_check";
  if (!Empty(settings->b2b_mode)) script = std::u16string(settings->b2b_mode) + u"/id_check";
  // A base without a scheme is an https address: the password never goes out
  // in the clear unless the settings ask for http.
  std::u16string base16 = settings->web_api_url;
  if (base16.find(u"://") == std::u16string::npos) base16 = u"https://" + base16;
  const std::string base = platform::WideToUtf8(base16);
  std::string url(base.size() + script.size() * 3 + 32, '\0');
  StrMakeScriptApiUrl(url.data(), base16.c_str(), script.c_str(), settings->server_script_type, nullptr, nullptr,
                      nullptr);
  url.resize(std::strlen(url.c_str()));
  if (url.empty()) {
    *outCode = kNoRequest;
    return 0;
  }

  CURL* own = curl ? nullptr : curl_easy_init();
  CURL* handle = curl ? curl : own;
  if (!handle) {
    *outCode = kNoRequest;
    return 0;
  }
  curl_mime* mime = curl_mime_init(handle);
  if (!mime) {
    if (own) curl_easy_cleanup(own);
    *outCode = kNoReply;
    return 0;
  }
  CURL_MIMEADD_TEXTA(mime, "rsp", a.format, FALSE);
  CURL_MIMEADD_TEXTW(mime, "b2b", settings->b2b_mode, TRUE);
  CURL_MIMEADD_INT(mime, "agc", a.agencyIdx);
  CURL_MIMEADD_INT(mime, "co", a.companyIndex);
  CURL_MIMEADD_INT(mime, "br", a.branchIdx);
  CURL_MIMEADD_INT(mime, "uidx", a.userIdx);
  CURL_MIMEADD_TEXTW(mime, "uid", a.loginId, TRUE);
  CURL_MIMEADD_TEXTW(mime, "pwd", a.password, TRUE);
  CURL_MIMEADD_TEXTA(mime, "app", "app", FALSE);
  CURL_MIMEADD_TEXTW(mime, "coid", Empty(a.companyIdSelector) ? a.companyIdSelector : settings->sid, TRUE);
  CURL_MIMEADD_TEXTW(mime, "cid", Empty(a.clientSelector) ? a.clientSelector : settings->owner, TRUE);
  CURL_MIMEADD_INT(mime, "tkon", 1);
  CURL_MIMEADD_INT(mime, "tkup", a.tokenUpdate);
  CURL_MIMEADD_TEXTA(mime, "tk", a.token, FALSE);
  CURL_MIMEADD_TEXTA(mime, "cvc", a.cvc, FALSE);
  CURL_MIMEADD_TEXTA(mime, "cvc2", a.cvc2, FALSE);
  CURL_MIMEADD_INT(mime, "ut", a.loginFlags);
  CURL_MIMEADD_INT(mime, "dtp", a.dtp);
  CURL_MIMEADD_INT(mime, "cp", a.cp);
  CURL_MIMEADD_INT(mime, "os", a.os);
  CURL_MIMEADD_INT(mime, "osver", a.osver);

  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostMimeDataUsingCurl2(url.c_str(), handle, mime, TRUE, &body, &length, &status, settings->http_c_api_key,
                                settings->http_c_api_uid, settings->http_c_api_uidx, settings->http_c_api_token,
                                GFX_ID_CHECK_TIMEOUT_MS, nullptr, nullptr, GFX_ID_CHECK_USER_AGENT, nullptr,
                                nullptr);
  if (own) curl_easy_cleanup(own);
  int code = kNoReply;
  kv_login::LoginJsonIdentity identity;
  if (status == 0 || !body || length == 0) {
    code = kNoReply;
  } else if (status == 404) {
    code = -4;
  } else if (status == 500) {
    code = -5;
  } else if (status != 200) {
    code = -6;
  } else if (XmlFormat(a.format)) {
    TCHAR* wide = (StrIsUTF8Mark(body) || StrIsUTF8TextDetected(body))
                      ? StrUTF8toWideChar(body, static_cast<int>(length), FALSE, nullptr)
                      : StrANSItoWideChar(body, nullptr, static_cast<int>(length));
    code = -1;
    if (wide) {
      // The project name comes in the reader's own room and goes out cut to
      // the caller's.
      TCHAR project[kXmlReplyTextCapacity] = {};
      // The XML reply has no approval of its own: a login it accepts is
      // approved, as a JSON reply without "approved" is.
      if (XMLParseLoginData(wide, static_cast<int>(length), login, a.clientSelector, project, nullptr, &code, 2) ==
          1)
        login->approved = 1;
      if (a.outText) StrSafeCopyW(a.outText, project, GFX_ID_CHECK_TEXT_CAPACITY - 1);
      std::free(wide);
    }
  } else {
    code = kv_login::ReadLoginJsonReply(body, length, login, &identity);
  }
  std::free(body);
  *outCode = code;

  if (login->user_idx && login->approved == 1 && !LOGIN_INFO_GET_W(*login, login_id).empty()) {
    // The identity the web-API headers send from now on (an XML reply carries
    // no key or token: those stay as they were).
    settings->http_c_api_uidx = static_cast<int>(login->user_idx);
    StrSafeCopyW(settings->http_c_api_uid, LOGIN_INFO_GET_W(*login, login_id).c_str(),
                 static_cast<int>(sizeof settings->http_c_api_uid / sizeof(WCHAR)) - 1);
    if (identity.present) {
      settings->http_c_api_token = static_cast<int>(identity.token);
      if (identity.key.empty())
        identity.key = DerivedKey(login->user_idx, LOGIN_INFO_GET_W(*login, login_id), identity.token);
      StrSafeCopyW(settings->http_c_api_key, platform::Utf8ToWide(identity.key).c_str(),
                   static_cast<int>(sizeof settings->http_c_api_key / sizeof(WCHAR)) - 1);
    }
  }
  return static_cast<int>(login->user_idx);
}

}  // namespace

int GfxLoginIdAndPasswordCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int cp, int os,
                               int osver, int dtp, const char* format, int companyIndex, LPCTSTR companyIdSelector,
                               int agencyIdx, int branchIdx, int loginFlags, LPCTSTR clientSelector, TCHAR* outText,
                               int userIdx, LPCTSTR loginId, LPCTSTR password, const char* token, const char* cvc,
                               const char* cvc2, int tokenUpdate, int* outCode, void* /*reserved1*/,
                               void* /*reserved2*/) {
  int code = kNoRequest;
  int result = 0;
  if (login) {
    login->user_idx = 0;
    login->level = 0;
    login->hire_state = 0;
    login->approved = 0;
    if (settings && !Empty(loginId)) {
      const CheckArgs args{cp,        os,        osver,      dtp,           format,         companyIndex,
                           companyIdSelector, agencyIdx, branchIdx, loginFlags,   clientSelector, outText,
                           userIdx,   loginId,   password,   token,         cvc,            cvc2,
                           tokenUpdate};
      try {
        result = Check(curl, settings, login, args, &code);
      } catch (...) {
        login->user_idx = 0;
        result = 0;
        code = kNoReply;
      }
    }
  }
  if (outCode) *outCode = code;
  return result;
}

int GfxSetWebApiKeySeed(const char* prefix, const char* separator, const char* suffix) {
  std::lock_guard<std::mutex> lock(g_seedLock);
  if ((!prefix || !*prefix) && (!separator || !*separator) && (!suffix || !*suffix)) {
    g_seed = EnvironmentSeed();
    g_seedSet = true;
    return 1;
  }
  if (!ValidSeed(prefix, separator, suffix)) return 0;
  g_seed = KeySeed{prefix, separator, suffix};
  g_seedSet = true;
  return 1;
}
