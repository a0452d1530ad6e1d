// HTTP client of the web API over libcurl.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include "http_client.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "http_form.h"
#include "http_raw_reply.h"
#include "http_transport.h"
#include "platform/base/codepage.h"
#include "str_date.h"

using kv_http::AppendReply;
using kv_http::ApplyTransport;
using kv_http::GatherReply;
using kv_http::HandOut;
using kv_http::OneLine;
using kv_http::RawState;
using kv_http::ReadRawReply;

namespace {

constexpr size_t kIdentityLineBytes = 99;  // one identity header line
constexpr size_t kExtraLineBytes = 299;    // one extra header line
constexpr long kDefaultConnectMs = 30000;  // when the caller gives no time-out
constexpr long kStallSeconds = 60;         // ... a transfer below 1 byte/s this long is aborted
constexpr long kMaxRedirects = 10;         // where the caller sets no smaller bound
constexpr int kRawWaitMs = 30000;          // raw request: wait bound when the caller gives none
constexpr size_t kRawBlock = 1024;         // raw request: bytes received per call

std::mutex g_caMutex;
bool g_caSet = false;
std::string g_caBundle;

std::string CaBundle() {
  std::lock_guard<std::mutex> lock(g_caMutex);
  if (g_caSet) return g_caBundle;
  const char* env = std::getenv("KORVATH_CA_BUNDLE");
  return env ? env : "";
}

std::string Cut(std::string s, size_t limit) {
  if (s.size() > limit) s.resize(limit);
  return s;
}

curl_slist* Append(curl_slist* list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list, line.c_str());
  return grown ? grown : list;
}

curl_slist* IdentityHeaders(curl_slist* list, const TCHAR* key, const TCHAR* user, int userIndex, int token) {
  if (key && *key)
    list = Append(list, Cut("X-TARVEL-API-Key:" + OneLine(platform::WideToAnsi(key)), kIdentityLineBytes));
  if (user && *user)
    list = Append(list, Cut("X-TARVEL-API-User:" + OneLine(platform::WideToAnsi(user)), kIdentityLineBytes));
  if (userIndex > 0) list = Append(list, "X-TARVEL-API-UserIndex:" + std::to_string(userIndex));
  if (token > 0) list = Append(list, "X-TARVEL-API-Token:" + std::to_string(token));
  return list;
}

curl_slist* ExtraHeaders(curl_slist* list, const char* extra) {
  if (!extra) return list;
  std::string_view rest(extra);
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (!line.empty()) list = Append(list, Cut(std::string(line), kExtraLineBytes));
  }
  return list;
}

size_t DiscardReply(char*, size_t size, size_t count, void*) { return size * count; }

void ClearOutputs(char** outReply, size_t* outLength, int* outStatus, double* t1, double* t2) {
  if (outReply) *outReply = nullptr;
  if (outLength) *outLength = 0;
  if (outStatus) *outStatus = -1;
  if (t1) *t1 = 0;
  if (t2) *t2 = 0;
}

struct Request {
  const char* url = nullptr;
  int timeoutMs = 0;
  bool identity = false;
  const TCHAR* key = nullptr;
  const TCHAR* user = nullptr;
  int userIndex = 0;
  int token = 0;
  const char* extra = nullptr;
  const char* userAgent = nullptr;
  bool get = false;
  long redirects = 0;  // 0: not followed
  bool freshConnection = false;
  curl_write_callback headerFx = nullptr;
  http_reply_buffer_s* reply = nullptr;  // or the caller's writer:
  curl_write_callback writeFx = nullptr;
  void* writeContext = nullptr;
  bool printFailure = false;
};

// A request to `url` that sends the web-API identity fields.
Request IdentityRequest(const char* url, int timeoutMs, const TCHAR* key, const TCHAR* user, int userIndex, int token,
                        const char* userAgent) {
  Request rq;
  rq.url = url;
  rq.timeoutMs = timeoutMs;
  rq.identity = true;
  rq.key = key;
  rq.user = user;
  rq.userIndex = userIndex;
  rq.token = token;
  rq.userAgent = userAgent;
  return rq;
}

struct Outcome {
  CURLcode code = CURLE_OK;
  long status = 0;
  double totalTime = 0;
};

// Sets up the handle (its body options are the caller's), performs, and
// reads the status; the header list lives until the caller has reset or
// cleaned up the handle.
// Scheme, host and port of a URL ("" when it does not parse).
std::string UrlOrigin(const char* url) {
  CURLU* u = curl_url();
  if (!u) return {};
  std::string origin;
  if (url && curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      origin = std::string(scheme) + "://" + host + ":" + port;
      for (char& ch : origin) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return origin;
}

// Follows the redirects of a request that carries identity headers by hand:
// libcurl would resend them to any host, so only a target of the same
// scheme, host and port is followed; any other one ends the request with
// its redirect status.
CURLcode PerformSameOrigin(CURL* c, const Request& rq) {
  std::string current = rq.url ? rq.url : "";
  const std::string origin = UrlOrigin(current.c_str());
  for (long hop = 0;; ++hop) {
    CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) return code;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    char* next = nullptr;
    if (status < 300 || status > 399 || curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
      return CURLE_OK;
    if (origin.empty() || UrlOrigin(next) != origin) return CURLE_OK;
    if (hop >= rq.redirects) return CURLE_TOO_MANY_REDIRECTS;
    current = next;
    if (rq.reply) {  // only the last reply's body is kept
      std::free(rq.reply->data);
      rq.reply->data = nullptr;
      rq.reply->length = 0;
    }
    curl_easy_setopt(c, CURLOPT_URL, current.c_str());
  }
}

Outcome Perform(CURL* c, const Request& rq, curl_slist** headers) {
  curl_slist* list = nullptr;
  if (rq.identity) list = IdentityHeaders(list, rq.key, rq.user, rq.userIndex, rq.token);
  const bool sendsIdentity = list != nullptr;
  curl_easy_setopt(c, CURLOPT_URL, rq.url ? rq.url : "");
  if (rq.get) curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  ApplyTransport(c, rq.timeoutMs);
  if (rq.reply) {
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &GatherReply);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, rq.reply);
  } else {
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, rq.writeFx ? rq.writeFx : &DiscardReply);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, rq.writeContext);
  }
  if (rq.userAgent && *rq.userAgent) curl_easy_setopt(c, CURLOPT_USERAGENT, rq.userAgent);
  list = ExtraHeaders(list, rq.extra);
  if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  if (rq.headerFx) {
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, rq.headerFx);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, static_cast<void*>(nullptr));
  }
  if (rq.redirects > 0 && !sendsIdentity) {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, rq.redirects);
  }
  if (rq.freshConnection) {
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  }
  Outcome o;
  o.code = rq.redirects > 0 && sendsIdentity ? PerformSameOrigin(c, rq) : curl_easy_perform(c);
  if (o.code != CURLE_OK && rq.printFailure)
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(o.code));
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &o.status);
  curl_easy_getinfo(c, CURLINFO_TOTAL_TIME, &o.totalTime);
  *headers = list;
  return o;
}

int Finish(const Outcome& o, int* outStatus, double* t1, double* t2) {
  if (outStatus) *outStatus = static_cast<int>(o.status);
  if (t1) *t1 = 0;
  if (t2) *t2 = o.totalTime;
  return (o.code == CURLE_OK && o.status == 200) ? 1 : 0;
}

// ---- Raw request helpers

bool WaitSocket(curl_socket_t s, bool forRead, int timeoutMs) {
  pollfd p{};
  p.fd = s;
  p.events = forRead ? POLLIN : POLLOUT;
  const int r = poll(&p, 1, timeoutMs > 0 ? timeoutMs : kRawWaitMs);
  return r > 0;
}

// ---- Form filler helpers

std::string Bounded(const char* field, size_t n) { return std::string(field, strnlen(field, n)); }

template <class Sink>
void FillLogin(Sink& sink, const login_info_s& r, int contractIdx, int corporation, BYTE contact, int company,
               int branch, int division, int team, int department) {
  sink.Uint("co", company >= 0 ? static_cast<UINT>(company) : r.com_idx);
  sink.Uint("br", branch >= 0 ? static_cast<UINT>(branch) : r.branch_idx);
  sink.Int("div", division >= 0 ? division : r.div_idx);
  sink.Int("team", team >= 0 ? team : r.team_idx);
  sink.Int("dept", department >= 0 ? department : r.dept_idx);
  if (contractIdx > 0) sink.Int("ctr", contractIdx);
  if (corporation >= 0) sink.Int("corp", corporation);
  sink.Int("agc", r.agency_idx);
  sink.Int("ut", r.user_type);
  sink.Int("ul", r.level);
  sink.Uint("uidx", r.user_idx);
  sink.Wide("uid", LOGIN_INFO_GET_W(r, login_id));
  sink.Uint("pidx", r.pidx);
  sink.Wide("pid", LOGIN_INFO_GET_W(r, pid));
  const std::string token = Bounded(r.token, sizeof r.token);
  sink.Ansi("tk", token.empty() ? Bounded(r.token2, sizeof r.token2) : token);
  sink.Ansi("cvc", Bounded(r.cvc, sizeof r.cvc));
  sink.Ansi("cvc2", Bounded(r.cvc2, sizeof r.cvc2));
  sink.Ansi("chk", Bounded(r.chk, sizeof r.chk));
  sink.Int("appx", r.app_idx);
  sink.Int("prj", r.project_idx);
  sink.Wide("prjc", LOGIN_INFO_GET_W(r, project_code));
  sink.Wide("coid", LOGIN_INFO_GET_W(r, com_id));
  if (contact) {
    sink.Wide("uname", LOGIN_INFO_GET_W(r, user_name));
    sink.Wide("tel", LOGIN_INFO_GET_W(r, tel));
    sink.Wide("email", LOGIN_INFO_GET_W(r, email));
    sink.Wide("biznum", LOGIN_INFO_GET_W(r, biz_num));
  }
}

bool FetchDate(const SYSTEMTIME* t) { return t && t->wYear > 1900 && t->wMonth >= 1 && t->wMonth <= 12; }

}  // namespace

namespace {

// The fillers add their fields through the exported builders.
struct FormSink {
  curl_httppost** first;
  curl_httppost** last;
  void Int(const char* n, int v) { CURL_FORMADD_INT(first, last, n, v); }
  void Uint(const char* n, UINT v) { CURL_FORMADD_UINT(first, last, n, v); }
  void Wide(const char* n, const std::u16string& v) { CURL_FORMADD_TEXTW(first, last, n, v.c_str(), TRUE); }
  void Ansi(const char* n, const std::string& v) { CURL_FORMADD_TEXTA(first, last, n, v.c_str(), TRUE); }
  void Raw(const char* n, const char* v) { CURL_FORMADD_TEXTA(first, last, n, v, FALSE); }
  void DateTime(const char* n, const SYSTEMTIME* t) { CURL_FORMADD_DATETIME_PTR(first, last, n, t); }
};

struct MimeSink {
  curl_mime* mime;
  void Int(const char* n, int v) { CURL_MIMEADD_INT(mime, n, v); }
  void Uint(const char* n, UINT v) { CURL_MIMEADD_UINT(mime, n, v); }
  void Wide(const char* n, const std::u16string& v) { CURL_MIMEADD_TEXTW(mime, n, v.c_str(), TRUE); }
  void Ansi(const char* n, const std::string& v) { CURL_MIMEADD_TEXTA(mime, n, v.c_str(), TRUE); }
  void Raw(const char* n, const char* v) { CURL_MIMEADD_TEXTA(mime, n, v, FALSE); }
  void DateTime(const char* n, const SYSTEMTIME* t) {
    CURL_MIMEADD_DATETIME2(mime, n, t->wYear, t->wMonth, t->wDay, t->wHour, t->wMinute, t->wSecond, FALSE);
  }
};

}  // namespace

namespace kv_http {

void ApplyTls(CURL* c) {
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = CaBundle();
  if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());  // libcurl copies it
}

// Options every handle of this client gets: protocols, TLS verification,
// time-outs, no signals.
void ApplyTransport(CURL* c, int timeoutMs) {
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  ApplyTls(c);
  if (timeoutMs > 0) {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  } else {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kDefaultConnectMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  }
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
}

// A header value ends at the first CR or LF: outside text must not add lines.
std::string OneLine(std::string s) {
  const size_t cut = s.find_first_of("\r\n");
  if (cut != std::string::npos) s.resize(cut);
  return s;
}

// Appends a block to the reply; a block that cannot be kept stops the
// transfer (libcurl sees fewer bytes taken) and the bytes so far stay valid.
bool AppendReply(http_reply_buffer_s* r, const char* bytes, size_t n) {
  if (n == 0) return true;
  if (r->length > SIZE_MAX - n - 1) return false;
  char* grown = static_cast<char*>(std::realloc(r->data, r->length + n + 1));
  if (!grown) return false;
  std::memcpy(grown + r->length, bytes, n);
  r->data = grown;
  r->length += n;
  r->data[r->length] = 0;
  return true;
}

size_t GatherReply(char* bytes, size_t size, size_t count, void* user) {
  if (size != 0 && count > SIZE_MAX / size) return 0;
  const size_t n = size * count;
  return AppendReply(static_cast<http_reply_buffer_s*>(user), bytes, n) ? n : 0;
}

void HandOut(http_reply_buffer_s& r, char** outReply, size_t* outLength) {
  if (outReply)
    *outReply = r.data;
  else
    std::free(r.data);
  if (outLength) *outLength = r.length;
  r.data = nullptr;
}

}  // namespace kv_http

BRENNIC_CAPI void GfxHttpSetCaBundlePath(const char* pemPath) {
  std::lock_guard<std::mutex> lock(g_caMutex);
  g_caSet = pemPath && *pemPath;
  g_caBundle = g_caSet ? pemPath : "";
}

BRENNIC_CAPI int GfxHttpGetCaBundlePath(char* out, int outSize) {
  const std::string ca = CaBundle();
  if (out && outSize > 0) {
    const size_t n = std::min(ca.size(), static_cast<size_t>(outSize - 1));
    std::memcpy(out, ca.data(), n);
    out[n] = '\0';
  }
  return static_cast<int>(ca.size());
}

// ---- GET

BRENNIC_CAPI int GfxHttpGetDataUsingCurl2(const char* url, int timeoutMs, int* outStatus, const TCHAR* apiKey,
                                          const TCHAR* apiUser, int userIndex, int apiToken, double* outTime1,
                                          double* outTotalTime, http_reply_buffer_s* reply, const char* userAgent,
                                          const char* extraHeaders, curl_write_callback headerFx) {
  ClearOutputs(nullptr, nullptr, outStatus, outTime1, outTotalTime);
  CURL* c = curl_easy_init();
  if (!c) return 0;
  http_reply_buffer_s discard{};
  Request rq = IdentityRequest(url, timeoutMs, apiKey, apiUser, userIndex, apiToken, userAgent);
  rq.extra = extraHeaders;
  rq.get = true;
  rq.redirects = kMaxRedirects;
  rq.freshConnection = true;
  rq.headerFx = headerFx;
  rq.reply = reply ? reply : &discard;
  rq.printFailure = true;
  curl_slist* headers = nullptr;
  const Outcome o = Perform(c, rq, &headers);
  curl_easy_cleanup(c);
  curl_slist_free_all(headers);
  std::free(discard.data);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

BRENNIC_CAPI int GfxHttpGetDataUsingCurl(const char* url, int timeoutMs, char** outReply, size_t* outLength,
                                         int* outStatus, const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                         int apiToken, double* outTime1, double* outTotalTime, const char* userAgent,
                                         const char* extraHeaders, curl_write_callback headerFx) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  http_reply_buffer_s reply{};
  const int result = GfxHttpGetDataUsingCurl2(url, timeoutMs, outStatus, apiKey, apiUser, userIndex, apiToken,
                                              outTime1, outTotalTime, &reply, userAgent, extraHeaders, headerFx);
  HandOut(reply, outReply, outLength);
  return result;
}

BRENNIC_CAPI int GfxHttpGetDataUsingCurlObj2(CURL* curl, const char* url, int timeoutMs, int* outStatus,
                                             const TCHAR* apiKey, const TCHAR* apiUser, int userIndex, int apiToken,
                                             double* outTime1, double* outTotalTime, http_reply_buffer_s* reply,
                                             const char* userAgent, const char* extraHeaders,
                                             curl_write_callback headerFx) {
  ClearOutputs(nullptr, nullptr, outStatus, outTime1, outTotalTime);
  if (!curl) return 0;
  http_reply_buffer_s discard{};
  Request rq = IdentityRequest(url, timeoutMs, apiKey, apiUser, userIndex, apiToken, userAgent);
  rq.extra = extraHeaders;
  rq.get = true;
  rq.redirects = 3;
  rq.freshConnection = true;
  rq.headerFx = headerFx;
  rq.reply = reply ? reply : &discard;
  rq.printFailure = true;
  curl_slist* headers = nullptr;
  const Outcome o = Perform(curl, rq, &headers);
  curl_easy_reset(curl);
  curl_slist_free_all(headers);
  std::free(discard.data);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

BRENNIC_CAPI int GfxHttpGetDataUsingCurlObj(CURL* curl, const char* url, int timeoutMs, char** outReply,
                                            size_t* outLength, int* outStatus, const TCHAR* apiKey,
                                            const TCHAR* apiUser, int userIndex, int apiToken, double* outTime1,
                                            double* outTotalTime, const char* userAgent, const char* extraHeaders,
                                            curl_write_callback headerFx) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  CURL* own = curl ? nullptr : curl_easy_init();
  CURL* c = curl ? curl : own;
  if (!c) return 0;
  http_reply_buffer_s reply{};
  const int result = GfxHttpGetDataUsingCurlObj2(c, url, timeoutMs, outStatus, apiKey, apiUser, userIndex, apiToken,
                                                 outTime1, outTotalTime, &reply, userAgent, extraHeaders, headerFx);
  if (own) curl_easy_cleanup(own);
  HandOut(reply, outReply, outLength);
  return result;
}

BRENNIC_CAPI int GfxHttpGetDataByCurlWithCallbackFx(const char* url, int timeoutMs, int* outStatus,
                                                    const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                                    int apiToken, double* outTime1, double* outTotalTime,
                                                    void* writeContext, curl_write_callback writeFx,
                                                    const char* userAgent) {
  ClearOutputs(nullptr, nullptr, outStatus, outTime1, outTotalTime);
  CURL* c = curl_easy_init();
  if (!c) return 0;
  Request rq = IdentityRequest(url, timeoutMs, apiKey, apiUser, userIndex, apiToken, userAgent);
  rq.get = true;
  rq.redirects = kMaxRedirects;
  rq.freshConnection = true;
  rq.writeFx = writeFx;
  rq.writeContext = writeContext;
  curl_slist* headers = nullptr;
  const Outcome o = Perform(c, rq, &headers);
  curl_easy_cleanup(c);
  curl_slist_free_all(headers);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

// ---- POST

namespace {

int PostForm(const char* url, curl_httppost* form, BOOL freeForm, char** outReply, size_t* outLength,
             int* outStatus, bool identity, const TCHAR* apiKey, const TCHAR* apiUser, int userIndex, int apiToken,
             int timeoutMs, double* outTime1, double* outTotalTime, const char* userAgent) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  CURL* c = curl_easy_init();
  if (!c) {
    if (freeForm) curl_formfree(form);
    return -1;
  }
  http_reply_buffer_s reply{};
  Request rq = IdentityRequest(url, timeoutMs, apiKey, apiUser, userIndex, apiToken, userAgent);
  rq.identity = identity;
  rq.reply = &reply;
  curl_easy_setopt(c, CURLOPT_HTTPPOST, form);
  curl_slist* headers = nullptr;
  const Outcome o = Perform(c, rq, &headers);
  curl_easy_cleanup(c);
  curl_slist_free_all(headers);
  if (freeForm) curl_formfree(form);
  HandOut(reply, outReply, outLength);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

}  // namespace

BRENNIC_CAPI int GfxHttpPostDataUsingCurl9(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                           size_t* outLength, int* outStatus, const TCHAR* apiKey,
                                           const TCHAR* apiUser, int userIndex, int apiToken, int timeoutMs,
                                           double* outTime1, double* outTotalTime, const char* userAgent) {
  return PostForm(url, form, freeForm, outReply, outLength, outStatus, true, apiKey, apiUser, userIndex, apiToken,
                  timeoutMs, outTime1, outTotalTime, userAgent);
}

BRENNIC_CAPI int GfxHttpPostDataUsingCurl7(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                           size_t* outLength, int* outStatus, int timeoutMs, double* outTime1,
                                           double* outTotalTime, const char* userAgent) {
  return PostForm(url, form, freeForm, outReply, outLength, outStatus, false, nullptr, nullptr, 0, 0, timeoutMs,
                  outTime1, outTotalTime, userAgent);
}

BRENNIC_CAPI int GfxHttpPostMimeDataUsingCurl2(const char* url, CURL* curl, curl_mime* mime, BOOL freeMime,
                                               char** outReply, size_t* outLength, int* outStatus,
                                               const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                               int apiToken, int timeoutMs, double* outTime1, double* outTotalTime,
                                               const char* userAgent, curl_xferinfo_callback progressFx,
                                               void* progressContext) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  if (!curl) {
    if (freeMime) curl_mime_free(mime);
    return -1;
  }
  http_reply_buffer_s reply{};
  Request rq = IdentityRequest(url, timeoutMs, apiKey, apiUser, userIndex, apiToken, userAgent);
  rq.reply = &reply;
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  if (progressFx && progressContext) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressFx);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progressContext);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  curl_slist* headers = nullptr;
  const Outcome o = Perform(curl, rq, &headers);
  curl_easy_reset(curl);
  curl_slist_free_all(headers);
  if (freeMime) curl_mime_free(mime);
  HandOut(reply, outReply, outLength);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

BRENNIC_CAPI int GfxHttpPostMimeDataUsingCurl(const char* url, char** outReply, size_t* outLength, int* outStatus,
                                              const TCHAR* apiKey, const TCHAR* apiUser, int userIndex, int apiToken,
                                              int timeoutMs, double* outTime1, double* outTotalTime,
                                              const char* userAgent) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  CURL* c = curl_easy_init();
  if (!c) return -1;
  curl_mime* mime = curl_mime_init(c);
  const int result = GfxHttpPostMimeDataUsingCurl2(url, c, mime, TRUE, outReply, outLength, outStatus, apiKey, apiUser,
                                                   userIndex, apiToken, timeoutMs, outTime1, outTotalTime, userAgent,
                                                   nullptr, nullptr);
  curl_easy_cleanup(c);
  return result;
}

BRENNIC_CAPI int GfxHttpPostBulkDataUsingCurl(const char* url, char* body, BOOL freeBody, char** outReply,
                                              size_t* outLength, int* outStatus, const TCHAR* unusedKey,
                                              const TCHAR* unusedUser, int unusedIndex, int unusedToken,
                                              int timeoutMs, double* outTime1, double* outTotalTime,
                                              const char* userAgent, const char* extraHeaders) {
  ClearOutputs(outReply, outLength, outStatus, outTime1, outTotalTime);
  CURL* c = curl_easy_init();
  if (!c) {
    if (freeBody) std::free(body);
    return -1;
  }
  http_reply_buffer_s reply{};
  Request rq;
  rq.url = url;
  rq.timeoutMs = timeoutMs;
  rq.extra = extraHeaders;
  rq.userAgent = userAgent;
  rq.reply = &reply;
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body ? body : "");
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body ? std::strlen(body) : 0));
  curl_slist* headers = nullptr;
  const Outcome o = Perform(c, rq, &headers);
  curl_easy_cleanup(c);
  curl_slist_free_all(headers);
  if (freeBody) std::free(body);
  HandOut(reply, outReply, outLength);
  return Finish(o, outStatus, outTime1, outTotalTime);
}

BRENNIC_CAPI int GfxHttpUploadFileUsingCurl(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                            size_t* outLength, int* outStatus, double* outUploadSpeed,
                                            double* outTotalTime, const char* userAgent) {
  ClearOutputs(outReply, outLength, outStatus, outUploadSpeed, outTotalTime);
  CURL* c = curl_easy_init();
  CURLM* multi = c ? curl_multi_init() : nullptr;
  if (!c || !multi) {
    if (c) curl_easy_cleanup(c);
    if (freeForm) curl_formfree(form);
    return 0;
  }
  http_reply_buffer_s reply{};
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(c, CURLOPT_URL, url ? url : "");
  ApplyTransport(c, 0);
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_HTTPPOST, form);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &GatherReply);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  if (userAgent && *userAgent) curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent);
  curl_multi_add_handle(multi, c);

  int running = 0;
  curl_multi_perform(multi, &running);
  while (running) {
    long suggested = -1;
    curl_multi_timeout(multi, &suggested);
    const int waitMs = suggested < 0 ? 1000 : (suggested < 2000 ? static_cast<int>(suggested) : 1000);
    // curl_multi_poll sleeps the full wait even when libcurl has no socket yet.
    curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    curl_multi_perform(multi, &running);
  }
  CURLcode code = CURLE_OK;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) code = msg->data.result;
  long status = 0;
  double speed = 0, total = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(c, CURLINFO_SPEED_UPLOAD, &speed);
  curl_easy_getinfo(c, CURLINFO_TOTAL_TIME, &total);
  curl_multi_remove_handle(multi, c);
  curl_easy_cleanup(c);
  curl_multi_cleanup(multi);
  curl_slist_free_all(headers);
  if (freeForm) curl_formfree(form);
  HandOut(reply, outReply, outLength);
  if (outStatus) *outStatus = static_cast<int>(status);
  if (outUploadSpeed) *outUploadSpeed = speed;
  if (outTotalTime) *outTotalTime = total;
  return (code == CURLE_OK && status == 200) ? 1 : 0;
}

// ---- Raw request over a bare connection

BRENNIC_CAPI int GfxHttpPostDataUsingCurl2(const char* url, const char* request, int timeoutMs, int idleMs,
                                           int* outCurlCode, int* outStatus, char** outReply, size_t* outLength,
                                           size_t* outExpected, size_t* outHeaderLength, size_t* outContentLength,
                                           SYSTEMTIME* outDate) {
  if (outStatus) *outStatus = 0;
  if (outReply) *outReply = nullptr;
  if (outLength) *outLength = 0;
  if (outExpected) *outExpected = 0;
  if (outHeaderLength) *outHeaderLength = 0;
  if (outContentLength) *outContentLength = 0;
  if (outDate) std::memset(outDate, 0, sizeof *outDate);
  CURL* c = curl_easy_init();
  if (!c) {
    if (outCurlCode) *outCurlCode = CURLE_FAILED_INIT;
    if (outStatus) *outStatus = -1;
    return -1;
  }
  curl_easy_setopt(c, CURLOPT_URL, url ? url : "");
  ApplyTransport(c, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
  CURLcode code = curl_easy_perform(c);
  curl_socket_t sock = CURL_SOCKET_BAD;
  if (code == CURLE_OK) code = curl_easy_getinfo(c, CURLINFO_ACTIVESOCKET, &sock);
  int result = -1;
  http_reply_buffer_s reply{};
  RawState st;
  if (code == CURLE_OK && sock != CURL_SOCKET_BAD && WaitSocket(sock, false, timeoutMs)) {
    // Send the whole request; a full socket buffer waits, a failure ends.
    const std::string_view text = request ? request : "";
    size_t done = 0;
    bool sent = true;
    while (done < text.size()) {
      size_t n = 0;
      code = curl_easy_send(c, text.data() + done, text.size() - done, &n);
      if (code == CURLE_AGAIN) {
        if (!WaitSocket(sock, false, timeoutMs)) {
          sent = false;
          break;
        }
        continue;
      }
      if (code != CURLE_OK) {
        sent = false;
        break;
      }
      done += n;
    }
    if (sent) {
      result = 0;
      using Clock = std::chrono::steady_clock;
      bool idle = false;
      Clock::time_point idleSince;
      char block[kRawBlock];
      for (;;) {
        WaitSocket(sock, true, timeoutMs);
        size_t n = 0;
        code = curl_easy_recv(c, block, sizeof block, &n);
        if (code == CURLE_AGAIN) {
          const Clock::time_point now = Clock::now();
          if (!idle) {
            idle = true;
            idleSince = now;
          }
          if (now - idleSince >= std::chrono::milliseconds(idleMs > 0 ? idleMs : 0)) break;
          continue;
        }
        if (code != CURLE_OK) break;
        if (n == 0) {
          // The peer closed: a reply without a length is complete now.
          if (st.headerKnown && !st.contentKnown) result = 1;
          break;
        }
        idle = false;
        if (!AppendReply(&reply, block, n)) break;
        ReadRawReply(std::string_view(reply.data, reply.length), st, outDate);
        if (st.contentKnown && reply.length >= st.expected) {
          result = 1;
          break;
        }
      }
    }
  }
  curl_easy_cleanup(c);
  if (outCurlCode) *outCurlCode = code;
  if (outStatus) *outStatus = st.statusRead ? st.status : -1;
  if (outExpected) *outExpected = st.expected;
  if (outHeaderLength) *outHeaderLength = st.headerLength;
  if (outContentLength) *outContentLength = st.contentLength;
  if (!outReply) reply.length = 0;
  HandOut(reply, outReply, outLength);
  return result;
}

// ---- Retired entry points and the clock

BRENNIC_CAPI int GfxHttpPostDataUsingCurl(void) { return -1; }
BRENNIC_CAPI int GfxHttpPostDataUsingInnerCurl(void) { return -1; }
BRENNIC_CAPI int GfxHttpCurlInitialize(void) { return 0; }
BRENNIC_CAPI int GfxHttpCurlReset(void) { return 0; }
BRENNIC_CAPI void GfxHttpCurlCleanUp(void) {}

BRENNIC_CAPI INT64 GfxGetTickCount64(void) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- Form fillers

BRENNIC_CAPI void GfxHttpFillLoginData(curl_httppost** first, curl_httppost** last, const login_info_s* login,
                                       int contractIdx, int corporation, BYTE contact, int company, int branch,
                                       int division, int team, int department) {
  if (!first || !last || !login) return;
  FormSink sink{first, last};
  FillLogin(sink, *login, contractIdx, corporation, contact, company, branch, division, team, department);
}

BRENNIC_CAPI void GfxHttpFillLoginDataMimePtr(curl_mime* mime, const login_info_s* login, int contractIdx,
                                              int corporation, BYTE contact, int company, int branch, int division,
                                              int team, int department) {
  if (!mime || !login) return;
  MimeSink sink{mime};
  FillLogin(sink, *login, contractIdx, corporation, contact, company, branch, division, team, department);
}

BRENNIC_CAPI void GfxHttpFillFetchCondition(curl_httppost** first, curl_httppost** last, const TCHAR* ct2, int ct,
                                            int grd, int tp, int it, int cnt, int page, int year, int st,
                                            const TCHAR* q, const SYSTEMTIME* start, const SYSTEMTIME* end, int gx,
                                            int cx, int px, int pkg, int tid, const char* rsp, const char* fmt) {
  if (!first || !last) return;
  FormSink s{first, last};
  s.Int("cnt", cnt);
  s.Int("page", page);
  if (ct2) s.Wide("ct2", ct2);
  s.Int("it", it);
  s.Int("ct", ct);
  s.Int("tp", tp);
  s.Int("grd", grd);
  s.Int("cx", cx);
  s.Int("px", px);
  s.Int("gx", gx);
  s.Int("pkg", pkg);
  s.Int("tid", tid);
  s.Int("st", st);
  s.Int("year", year);
  if (q) s.Wide("q", q);
  s.Raw("rsp", rsp);
  s.Raw("fmt", fmt);
  if (FetchDate(start)) s.DateTime("start", start);
  if (FetchDate(end)) s.DateTime("end", end);
}

BRENNIC_CAPI void GfxHttpFillFetchConditionMimePtr(curl_mime* mime, const TCHAR* ct2, int ct, int grd, int tp,
                                                   int grp, int it, int cnt, int page, int year, int sts,
                                                   const TCHAR* q, const SYSTEMTIME* start, const SYSTEMTIME* end,
                                                   int gx, int cx, int px, int pkg, int tid, const char* rsp,
                                                   const char* fmt) {
  if (!mime) return;
  MimeSink s{mime};
  s.Int("cnt", cnt);
  s.Int("page", page);
  if (ct2) s.Wide("ct2", ct2);
  s.Int("it", it);
  s.Int("idx", it);
  s.Int("ct", ct);
  s.Int("tp", tp);
  s.Int("grd", grd);
  s.Int("grp", grp);
  s.Int("cx", cx);
  s.Int("px", px);
  s.Int("gx", gx);
  s.Int("pkg", pkg);
  s.Int("tid", tid);
  s.Int("sts", sts);
  s.Int("year", year);
  if (q) s.Wide("q", q);
  s.Raw("rsp", rsp);
  s.Raw("fmt", fmt);
  if (FetchDate(start)) s.DateTime("start", start);
  if (FetchDate(end)) s.DateTime("end", end);
}

BRENNIC_CAPI void GfxHttpFillProjectInfo(curl_httppost** first, curl_httppost** last, int prjx, const TCHAR* prjc,
                                         int appx, int v, const char* v2) {
  if (!first || !last) return;
  FormSink s{first, last};
  if (prjc) s.Wide("prjc", prjc);
  s.Int("prjx", prjx);
  s.Int("appx", appx);
  s.Int("v", v);
  s.Raw("v2", v2);
}
