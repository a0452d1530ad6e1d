// Fetches and saves of the server's shared lists; the identity fields of a
// mime form.
#include "server_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "http_client.h"
#include "http_form.h"
#include "platform/base/codepage.h"
#include "server_list_reply.h"
#include "str_webapi.h"

namespace {

constexpr const char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kListTimeoutMs = 10000;
constexpr int kExpertsTimeoutMs = 5000;

std::string Bounded(const char* field, size_t n) { return std::string(field, strnlen(field, n)); }

// Posts the form (freed here) and hands back the body of a 200 reply.
bool PostForm(const char* url, curl_httppost* form, std::string& body) {
  char* reply = nullptr;
  size_t length = 0;
  int status = -1;
  GfxHttpPostDataUsingCurl9(url, form, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0, kListTimeoutMs,
                            nullptr, nullptr, kBrowserAgent);
  const bool ok = status == 200 && reply && length > 0;
  if (ok) body.assign(reply, length);
  std::free(reply);
  return ok;
}

void LoginFields(curl_httppost** first, curl_httppost** last, const login_info_s* login) {
  GfxHttpFillLoginData(first, last, login, 0, -1, 0, -1, -1, -1, -1, -1);
}

void ListForm(curl_httppost** first, curl_httppost** last, const login_info_s* login, int review, int page,
              int count, int dt, const TCHAR* query) {
  LoginFields(first, last, login);
  CURL_FORMADD_TEXTA(first, last, "rsp", "xml", FALSE);
  CURL_FORMADD_INT(first, last, "review", review);
  CURL_FORMADD_INT(first, last, "page", page);
  CURL_FORMADD_INT(first, last, "cnt", count);
  CURL_FORMADD_INT(first, last, "dt", dt);
  CURL_FORMADD_TEXTW(first, last, "q", query, TRUE);  // nothing for a null or empty query
}

template <class Map, class Reader>
int FetchList(const char* url, const login_info_s* login, Map* map, const char* langCode, int review,
              int* outError, const TCHAR* query, int page, int count, int dt, Reader read) {
  if (outError) *outError = -1;
  if (!login || !url || !*url || !map) return 0;
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  ListForm(&first, &last, login, review, page, count, dt, query);
  std::string body;
  if (!PostForm(url, first, body)) return 0;
  return read(body, map, langCode, outError);
}

}  // namespace

BRENNIC_CAPI int GfxFetchDefineCodeListData(const char* url, int, const login_info_s* login,
                                            str_code_value_map_t* map, const char* langCode, int review,
                                            int* outError, const TCHAR* query, int page, int count) {
  try {
    return FetchList(url, login, map, langCode, review, outError, query, page, count, 2,
                     &kv_lists::ReadDefineCodeReply);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxFetchLanguageCodeListData(const char* url, int, const login_info_s* login,
                                              multilingual_values_map_t* map, const char* langCode, int review,
                                              int* outError, const TCHAR* query, int page, int count) {
  try {
    return FetchList(url, login, map, langCode, review, outError, query, page, count, 1,
                     &kv_lists::ReadWordReply);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxSaveDefineCodeList(const char* url, int, const login_info_s* login, int operation,
                                       const str_code_value_map_t* map, void*, save_progress_fx, int* outAdded,
                                       int* outUpdated, int* outError) {
  if (outAdded) *outAdded = 0;
  if (outUpdated) *outUpdated = 0;
  if (outError) *outError = -1;
  if (!login || !url || !*url || !map) return 0;
  try {
    curl_httppost* first = nullptr;
    curl_httppost* last = nullptr;
    LoginFields(&first, &last, login);
    CURL_FORMADD_TEXTA(&first, &last, "rsp", "xml", FALSE);
    CURL_FORMADD_INT(&first, &last, "nth", -1);
    CURL_FORMADD_INT(&first, &last, "op", operation);
    int n = 0;
    for (const auto& [key, rec] : *map) {
      if (!rec) continue;
      ++n;
      CURL_FORMADD_INT_FMT(&first, &last, "in_idx_%d", n, rec->idx);
      CURL_FORMADD_INT_FMT(&first, &last, "in_co_%d", n, rec->co);
      CURL_FORMADD_INT_FMT(&first, &last, "in_ref_%d", n, rec->ref);
      CURL_FORMADD_INT_FMT(&first, &last, "in_type_%d", n, rec->type);
      CURL_FORMADD_INT_FMT(&first, &last, "in_grp_%d", n, rec->group);
      CURL_FORMADD_INT_FMT(&first, &last, "in_flag_%d", n, rec->flag);
      CURL_FORMADD_INT_FMT(&first, &last, "in_valid_%d", n, rec->valid);
      CURL_FORMADD_INT_FMT(&first, &last, "in_hex_%d", n, rec->hex);
      CURL_FORMADD_UINT64_FMT(&first, &last, "in_value_%d", n, rec->value);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_tit_%d", n, rec->title, TRUE);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_tit_eng_%d", n, rec->title_eng, TRUE);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_def_name_%d", n, rec->def_name, TRUE);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_sample_%d", n, rec->sample, TRUE);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_cmt_%d", n, rec->comment, TRUE);
      CURL_FORMADD_TEXT_FMTW(&first, &last, "in_cmt_eng_%d", n, rec->comment_eng, TRUE);
      CURL_FORMADD_INT_FMT(&first, &last, "in_importance_%d", n, rec->importance);
    }
    CURL_FORMADD_INT(&first, &last, "in_cnt", n);
    std::string body;
    if (!PostForm(url, first, body)) return 0;
    const kv_lists::SaveReply r = kv_lists::ReadSaveReply(body);
    if (!r.parsed) return 0;
    if (outError) *outError = 0;
    if (outAdded) *outAdded = r.added;
    if (outUpdated) *outUpdated = r.updated;
    return r.added + r.updated;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxVexaAppDeployerAndExpertsList(const app_run_setting_s* settings, const login_info_s* login,
                                                  user_name_map_t* experts, user_name_map_t* deployers,
                                                  user_name_map_t* deployedTitles, UINT* outFirstExpert,
                                                  UINT* outFirstDeployer) {
  if (outFirstExpert) *outFirstExpert = 0;
  if (outFirstDeployer) *outFirstDeployer = 0;
  if (!settings || !login || !deployers || !deployedTitles) return 0;
  try {
    char base[1200];
    StrMakeScriptApiUrl(base, settings->web_api_url, u"stock/experts", settings->server_script_type, nullptr,
                        nullptr, nullptr);
    if (!base[0]) return 0;
    // The login id and the token are values of the query: escaped, they
    // cannot add or change parameters.
    const std::string uid = platform::WideToUtf8(LOGIN_INFO_GET_W(*login, login_id));
    const std::string token = Bounded(login->token2, sizeof login->token2);
    char* uidEscaped = nullptr;
    char* tokenEscaped = nullptr;
    StrReplaceUsingPercentEscapes(uid.c_str(), static_cast<int>(uid.size()), &uidEscaped, nullptr);
    StrReplaceUsingPercentEscapes(token.c_str(), static_cast<int>(token.size()), &tokenEscaped, nullptr);
    std::string url = base;
    url += "?rsp=json&br=" + std::to_string(login->branch_idx) + "&cf=" + std::to_string(login->cf) +
           "&agc=" + std::to_string(login->agency_idx) + "&uidx=" + std::to_string(static_cast<int>(login->user_idx)) +
           "&tk=" + (tokenEscaped ? tokenEscaped : "") + "&uid=" + (uidEscaped ? uidEscaped : "");
    std::free(uidEscaped);
    std::free(tokenEscaped);

    char* reply = nullptr;
    size_t length = 0;
    int status = -1;
    GfxHttpGetDataUsingCurl(url.c_str(), kExpertsTimeoutMs, &reply, &length, &status, nullptr, nullptr, 0, 0,
                            nullptr, nullptr, kBrowserAgent, nullptr, nullptr);
    const std::string body = reply ? std::string(reply, length) : std::string();
    std::free(reply);
    const int added =
        kv_lists::ReadExpertsReply(body, experts, deployers, deployedTitles, outFirstExpert, outFirstDeployer);
    return added > 0 ? added : 0;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI void GfxFillUserDataToHttpForm(curl_mime* mime, const app_run_setting_s* settings,
                                            const login_info_s* login, const char* userId2, const char* format) {
  if (!mime || !settings) return;
  try {
    if (format) CURL_MIMEADD_TEXTA(mime, "rsp", format, FALSE);
    CURL_MIMEADD_TEXTW(mime, "b2b", settings->b2b_mode, TRUE);
    CURL_MIMEADD_INT(mime, "gdp", settings->g_deployer_idx);
    CURL_MIMEADD_INT(mime, "deployer", settings->distributor_idx);
    if (!login) return;
    CURL_MIMEADD_UINT(mime, "co", login->com_idx);
    CURL_MIMEADD_INT(mime, "agc", login->agency_idx);
    CURL_MIMEADD_UINT(mime, "uidx", login->user_idx);
    CURL_MIMEADD_TEXTA(mime, "tk", Bounded(login->token, sizeof login->token).c_str(), TRUE);
    CURL_MIMEADD_TEXTW(mime, "uid", LOGIN_INFO_GET_W(*login, login_id).c_str(), TRUE);
    if (userId2) CURL_MIMEADD_TEXTA(mime, "uid2", userId2, TRUE);
  } catch (...) {
  }
}
