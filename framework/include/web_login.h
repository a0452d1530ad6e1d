#pragma once
// The web-API check of a login id and password (member/id_check), as the
// login dialogs and the login dispatcher use it.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/types.h"

// Time-out of the check when the caller gives none (milliseconds).
#define GFX_ID_CHECK_TIMEOUT_MS 10000

// Clears user_idx, level and hire_state of the record and posts the login
// form (mime, in this order; texts as UTF-8, parts left out when empty or
// null, numbers always sent):
//   "rsp" format, "co" company index, "br" branch index, "uid" login id,
//   "pwd" password, "owner" owner text, "puidx" previous user index,
//   "txt1" ... "txt3" the 8-bit texts (bytes as given), "kd" the byte,
//   "chk" the check text
// to the web-API script "member/id_check" of the run settings' web_api_url
// and server_script_type, or "<b2b>/id_check" when the run settings' b2b_mode
// text is not empty. A web_api_url without a scheme ("api.example/x") is
// used as an https address, never as plain http. On the caller's libcurl handle (reset afterwards), or on
// one of its own when it is null; time-out `timeoutMs` (0 or less:
// GFX_ID_CHECK_TIMEOUT_MS); the HTTP client's TLS rules.
//
// Reply: with the format "xml" it is read with XMLParseLoginData (the code,
// project and message go to the outputs; a login it accepts is approved);
// otherwise it is a JSON object read
// field by field, each value a number or a text, texts cut at their field:
//   user_idx "uidx" or "idx", com_idx "co", level and login_level "level",
//   login_id "uid" or "id", agency_idx "agency_idx", hire_state "hire_state",
//   user_type "utype", user_name "uname" or "name" (base64 of UTF-8), email
//   "email", token3 and token "token", cvc "cvc1", cvc2 "cvc2", api_server
//   "api_server" (only when the record's is empty), approved "approved" (1
//   when missing); the out code is "code" (0 when missing).
// On an approved login (approved not 0 and user_idx not 0) the run settings'
// web-API identity takes "web_api_token" (http_c_api_token), the user index
// (http_c_api_uidx), the login id (http_c_api_uid) and "web_api_key"
// (http_c_api_key). A reply without "web_api_key" gets a derived key: the 32
// hex digits of MD5(prefix, user index, separator, login id as UTF-8,
// separator, token number, suffix), whose parts GfxSetWebApiKeySeed sets.
// A failed transfer, a status other than 200 or an empty body gives out code
// -7; a reply that is not the expected JSON object gives -1 (XML: the
// reader's code, 501 without a data or error element); both leave the record
// cleared. No address, no login id or no handle: -8 and no request.
// Result: user_idx (0 when nobody was logged in, and without run settings,
// record, URL or login id). The output buffers `outProject` and `outMessage`
// (may be null) hold kXmlReplyTextCapacity units.
BRENNIC_CAPI int GfxLoginIdAndPasswordCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login,
                                            int branchIdx, int previousUserIdx, int timeoutMs, int reserved,
                                            const char* format, int companyIndex, LPCTSTR loginId,
                                            LPCTSTR password, LPCTSTR ownerText, const char* text1,
                                            const char* text2, const char* text3, BYTE kind, int* outCode,
                                            TCHAR* outProject, TCHAR* outMessage, const char* checkText);

// The parts of the derived web-API key: a 3-character prefix, a 1-character
// separator and a 3-character suffix, for this process. Without a call they
// come from the environment variables KORVATH_WEB_API_KEY_PREFIX,
// KORVATH_WEB_API_KEY_SEPARATOR and KORVATH_WEB_API_KEY_SUFFIX (all three, read
// at first use), else the built-in values. All three null or empty go back to
// those. 1 on success; 0 (nothing changed) for parts of other lengths.
// Thread-safe.
BRENNIC_CAPI int GfxSetWebApiKeySeed(const char* prefix, const char* separator, const char* suffix);
