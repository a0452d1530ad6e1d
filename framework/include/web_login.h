#pragma once
// The web-API check of a login id and password (member/id_check), as the
// login dialogs and the login dispatcher use it.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/types.h"

// Time-out of the check (milliseconds).
#define GFX_ID_CHECK_TIMEOUT_MS 10000

// Room of the output text buffer `outText` (UTF-16 units, terminator
// included): it receives the project name of an XML reply, cut to fit.
#define GFX_ID_CHECK_TEXT_CAPACITY 200

// User agent of the check.
#define GFX_ID_CHECK_USER_AGENT \
  "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko"

// Clears user_idx, level, hire_state and approved of the record and posts the
// login form (mime, in this order; texts as UTF-8 or bytes as given, parts
// left out when empty or null, numbers always sent):
//   "rsp" format, "b2b" the run settings' b2b_mode, "agc" agency index,
//   "co" company index, "br" branch index, "uidx" user index, "uid" login id,
//   "pwd" password, "app" "app", "coid" (the run settings' company id `sid`
//   when `companyIdSelector` is a non-empty text, else the selector),
//   "cid" (the run settings' client group `owner` when `clientSelector` is a
//   non-empty text, else the selector), "tkon" 1, "tkup" token update,
//   "tk" token, "cvc" first check value, "cvc2" second check value,
//   "ut" login flags, "dtp", "cp", "os", "osver"
// to the web-API script "member/id_check" of the run settings' web_api_url
// and server_script_type, or "<b2b>/id_check" when the run settings' b2b_mode
// text is not empty. A web_api_url without a scheme ("api.example/x") is
// used as an https address, never as plain http. On the caller's libcurl
// handle (reset afterwards), or on one of its own when it is null; time-out
// GFX_ID_CHECK_TIMEOUT_MS, user agent GFX_ID_CHECK_USER_AGENT, the run
// settings' web-API identity headers.
//
// Reply with HTTP 200: with the format "xml" (or none) it is read with
// XMLParseLoginData (client selector as suffix, project name to `outText`);
// its code is the out code and a login it accepts is approved. Otherwise it
// is a JSON object whose top-level members are read (a member nested in
// another is never taken for one of them; each value a number or a text,
// texts cut to their field's room):
//   the out code is "err" (-2 when missing); an object with neither a "users"
//   nor a "data" member (or no JSON object at all) gives -401 and nothing
//   else is read. Otherwise login_id and user_name are emptied, then
//   approved "approved" (1 when missing; any other value than 1 ends the
//   reading there), user_idx "uidx" or "idx", com_idx "co", level and
//   login_level "level", login_id "uid" or "id", agency_idx "agency_idx",
//   hire_state "hire_state", user_type "utype", user_name "uname" or "name"
//   (base64 of UTF-8, at most 100 bytes decoded), email "email", token3 and
//   token "token", cvc "cvc1", cvc2 "cvc2", api_server "api_server" (only
//   when the record's is empty).
// On an approved login (approved 1, user_idx and login_id not empty) of a
// JSON reply the run settings' web-API identity takes "web_api_token"
// (http_c_api_token, 0 when missing), the user index (http_c_api_uidx), the
// login id (http_c_api_uid) and "web_api_key" (http_c_api_key). A reply
// without "web_api_key" gets a derived key: the 32 hex digits of
// MD5(prefix, user index, separator, login id as UTF-8, separator, token
// number, suffix), whose parts GfxSetWebApiKeySeed sets. An accepted XML
// login sets the user index and id of the identity (key and token stay).
//
// Out codes: -8 no run settings, address, login id or handle (no request);
// -7 the post failed or brought no body; -4 HTTP 404; -5 HTTP 500; -6 any
// other status than 200; else the reply's code as above.
// Result: user_idx (0 when nobody was logged in). The last two arguments are
// not used.
BRENNIC_CAPI int GfxLoginIdAndPasswordCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int cp,
                                            int os, int osver, int dtp, const char* format, int companyIndex,
                                            LPCTSTR companyIdSelector, int agencyIdx, int branchIdx,
                                            int loginFlags, LPCTSTR clientSelector, TCHAR* outText, int userIdx,
                                            LPCTSTR loginId, LPCTSTR password, const char* token, const char* cvc,
                                            const char* cvc2, int tokenUpdate, int* outCode, void* reserved1,
                                            void* reserved2);

// The parts of the derived web-API key: a 3-character prefix, a 1-character
// separator and a 3-character suffix, for this process. Without a call they
// come from the environment variables KORVATH_WEB_API_KEY_PREFIX,
// KORVATH_WEB_API_KEY_SEPARATOR and KORVATH_WEB_API_KEY_SUFFIX (all three, read
// at first use), else the built-in values. All three null or empty go back to
// those. 1 on success; 0 (nothing changed) for parts of other lengths.
// Thread-safe.
BRENNIC_CAPI int GfxSetWebApiKeySeed(const char* prefix, const char* separator, const char* suffix);
