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
//   1     web-API login (GfxLoginIdAndPasswordCheck, XML replies) with the
//         check text below;
//   2, 3, 4, 5, 8  the issue tracker's user tables (GfxLoginForMysqlDb with the
//         run settings' issue_db_* server and mod_date as cipher date);
//   10 (a WordPress site's user list) and any other mode: no login is made,
//         no request is sent, the result is 3.
//   Check text of mode 1: "<fourth text as UTF-8>|<YYYYMMDDHH of the local
//   clock>|<MD5 text digest of the fourth text as UTF-8 followed by the same
//   ten digits>" (the MD5 digest as 32 lower-case hexadecimal digits).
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
