#pragma once
// The server's shared lists for the developer tools and the login dispatcher.
//
// Define-code and word lists (XML over the web API's form-list posts):
//   the form holds the login fields of GfxHttpFillLoginData (no overrides, no
//   contract, no corporation, no contact fields), then "rsp" = "xml",
//   "review", "page", "cnt", "dt" (2 define codes, 1 words) and "q" (the query
//   as UTF-8, left out when empty); posted with a time-out of 10 s and the
//   browser user agent. Only a reply with status 200 and a body is read; its
//   bytes are UTF-8 when they are well-formed UTF-8, else ANSI. Reply:
//   <data><error num=".."/><items><item code=".." .../>...</items></data>.
//   The map is emptied only once the reply has been parsed as XML: a failed
//   transfer, another status, an empty body or a reply that is not XML leave
//   it as it was and give the error code -1 (0 once parsed). Every item
//   visited counts towards the result; an item without a code is skipped, and
//   an item whose key is already in the map is dropped (the first one stays).
//   The key is the title in the language below when a language code is given
//   and that title is not empty, else the code:
//     "kor" title-kor, "eng" title-eng, "chn" title-chn, "jpn" title-jpn,
//     "vtn" title-vtn, "tai" title-tai, "esp" title-esp, "inn" title-inn,
//     "ind" title-ind, any other code: "title".
//   Integer attributes read as decimal numbers (0 when missing); byte fields
//   keep the low 8 bits of the unsigned value; texts are new UTF-16 copies,
//   null when missing or empty. Keys and records belong to the map (released
//   with GfxStringWithCodesMapClear / GfxLanguageCodeMapClear).
//
// Deployer and expert list (JSON, GET "stock/experts" of the web API with
//   "?rsp=json&br=&cf=&agc=&uidx=&tk=&uid="): the login id goes out
//   percent-escaped as UTF-8, and so does the token (the server takes the
//   token in the query: it is its interface). Time-out 5 s. The maps hold new
//   UTF-16 texts keyed by user index; the caller releases them with
//   GfxFreeStringMapList. The expert and deployer maps are emptied once the
//   reply has been parsed as JSON; a missing or malformed reply leaves every
//   map as it was.
//
// Login dispatcher (GfxCheckUserAccountApproved), by the run settings'
//   login_mode:
//   1     web-API login (GfxLoginIdAndPasswordCheck of web_login.h, XML
//         replies, a handle of its own, cp, os, osver and dtp 1) with the web
//         login id and password, the company index, the run settings' company
//         id (sid) and client group (owner) texts as selectors, their agency
//         index, the record's branch_idx, the byte as login flags, the user
//         index the record held before, the three 8-bit texts as token and
//         the two check values, no token update; only when the web-API base
//         is set and the web password is given;
//   2, 3, 4, 5, 8  the issue tracker's user tables (GfxLoginForMysqlDb of
//         mysql_login.h with the database login id and password, the mode as
//         tracker kind, the run settings' mod_date as cipher date and its
//         issue_db_* server, name, port and encoding);
//   10 (a WordPress site's user list) and any other mode: no login is offered,
//         no request is sent, the result is 3.
//   Before the login the record's user_idx and level are cleared and the bit
//   0x08 of the run settings' change_flags. After a login the record takes
//   app_idx (when below 1), cipher_time (= mod_date) and the server settings:
//   msg_server/msg_port (msng_ip, msng_port), settings_server (msng_db_ip),
//   svn_uid/svn_pwd/svn_port, ftp_server (ftp_ip), ftp_uid, ftp_pwd (cipher
//   texts), ftp_port, issue_server (issue_web_url with a '/' at its end),
//   issue_access_key, issue_svr_uid, issue_svr_pwd, issue_port
//   (issue_svr_port). A text that does not fit its field whole leaves the
//   field empty (a cut address or cipher text would be a wrong one).
//   With `save` the login is stored with GfxSaveLoginSettings (login_settings.h)
//   under the application's own settings key (Software\<maker>\<program> of
//   the application profile): the company index, user index, the login id
//   and password of the login that was made (web texts for mode 1, database
//   texts otherwise), token2, cvc, cvc2, user_type and the run settings'
//   use_auto_login; no server name, server index 0, cipher kind 0.
//
// Check text of login mode 1 (the web API server recomputes it):
//   "YYYYMMDDHH:<md5>", YYYYMMDDHH the local date and hour, <md5> the 32
//   lower-case hexadecimal digits of the MD5 digest of the web password as
//   UTF-8 followed by the same ten digits. The password itself is not part of
//   the text: it travels once, in the form's own password field.
#include <cstdint>
#include <map>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"
#include "shared_records.h"

typedef std::map<TCHAR*, str_code_value_s*, cmp_str> str_code_value_map_t;
typedef std::map<TCHAR*, multilingual_values_s*, cmp_str> multilingual_values_map_t;
typedef std::map<UINT, TCHAR*> user_name_map_t;  // user index -> heap UTF-16 text

// Number of items in the reply (0 without a login record or URL: error -1).
BRENNIC_CAPI int GfxFetchDefineCodeListData(const char* url, int unused, const login_info_s* login,
                                           str_code_value_map_t* map, const char* langCode, int review,
                                           int* outError, const TCHAR* query, int page, int count);
BRENNIC_CAPI int GfxFetchLanguageCodeListData(const char* url, int unused, const login_info_s* login,
                                             multilingual_values_map_t* map, const char* langCode, int review,
                                             int* outError, const TCHAR* query, int page, int count);

typedef void (*save_progress_fx)(void* context, int done, int total);
// Sends the whole map: the login fields, "rsp" = "xml", "nth" = -1, "op", then
// per entry in key order, numbered from 1: in_idx_N, in_co_N, in_ref_N,
// in_type_N, in_grp_N, in_flag_N, in_valid_N, in_hex_N, in_value_N (unsigned
// 64-bit), in_tit_N, in_tit_eng_N, in_def_name_N, in_sample_N, in_cmt_N,
// in_cmt_eng_N (texts as UTF-8, left out when empty), in_importance_N; last
// "in_cnt". Reads "add-cnt" and "up-cnt" of the reply's root (0 when
// missing). Returns added + updated; the error code as for the fetches.
// Outputs may be null; the progress arguments are not used.
BRENNIC_CAPI int GfxSaveDefineCodeList(const char* url, int unused, const login_info_s* login, int operation,
                                      const str_code_value_map_t* map, void* progressContext,
                                      save_progress_fx progressFx, int* outAdded, int* outUpdated, int* outError);

// Number of names added to the expert and deployer maps. experts may be null;
// the first-index outputs (may be null) receive the index of the first expert
// and deployer added, 0 when none.
BRENNIC_CAPI int GfxVexaAppDeployerAndExpertsList(const app_run_setting_s* settings, const login_info_s* login,
                                                 user_name_map_t* experts, user_name_map_t* deployers,
                                                 user_name_map_t* deployedTitles, UINT* outFirstExpert,
                                                 UINT* outFirstDeployer);

// Adds "rsp" (when given), "b2b", "gdp", "deployer"; with a login record
// "co", "agc", "uidx", "tk", "uid", and "uid2" when given. Nothing without a
// mime form or run settings.
BRENNIC_CAPI void GfxFillUserDataToHttpForm(curl_mime* mime, const app_run_setting_s* settings,
                                           const login_info_s* login, const char* userId2, const char* format);

#define GFX_LOGIN_MODE_WEB_API 1
#define GFX_LOGIN_MODE_WORDPRESS_SITE 10  // not offered: no login, result 3
#define GFX_LOGIN_CHECK_TEXT_BYTES 48     // room for the check text and its NUL

// Writes the check text of login mode 1 for the secret and the local time
// (year, month, day and hour are used) into `out` (GFX_LOGIN_CHECK_TEXT_BYTES).
// 1 on success; 0 (an empty text when `out` is given) without secret or time.
BRENNIC_CAPI int GfxLoginCheckText(const TCHAR* secret, const SYSTEMTIME* localTime, char* out);

// 1 when a user is logged in, 3 when not, 0 without a login record or run
// settings. `outCode` is not written.
BRENNIC_CAPI int GfxCheckUserAccountApproved(login_info_s* login, app_run_setting_s* settings, int companyIndex,
                                             const TCHAR* dbLoginId, const TCHAR* dbPassword,
                                             const TCHAR* webLoginId, const TCHAR* webPassword, const char* text1,
                                             const char* text2, const char* text3, BYTE kind, BOOL save,
                                             int* outCode);
