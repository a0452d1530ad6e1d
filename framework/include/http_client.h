#pragma once
// HTTP client of the web API (over libcurl) and the form fillers that
// identify the caller.
//
// Results: 1 when the reply's HTTP status is 200; 0 for any other status or
// a failed transfer (no connection, time-out, TLS failure); -1 where noted
// when no libcurl handle could be made. A reply with another status is still
// returned, so error bodies can be read.
//
// Reply buffer: a new malloc block with the body and one NUL behind it; the
// length excludes the NUL. The caller releases it with free(); when the
// caller passes no out-pointer the function frees it itself (the length is
// still reported). No byte arrived: null and 0.
//
// Web-API identity headers, in this order, each only under its condition:
//   "X-TARVEL-API-Key:%ls"       key not null and not empty
//   "X-TARVEL-API-User:%ls"      user not null and not empty
//   "X-TARVEL-API-UserIndex:%d"  user index > 0
//   "X-TARVEL-API-Token:%d"      token > 0
// (no blank after the colon; values as ANSI text, a line at most 99 bytes,
// a value ends at a CR or LF so it cannot add header lines). Extra header
// lines: 8-bit lines separated by '\n', empty lines skipped, each cut to 299
// bytes; sent after the identity headers.
//
// Time-outs (milliseconds): above 0, the value bounds both the connection and
// the whole transfer. 0 or less: the connection is bounded by 30 s and a
// transfer that moves less than one byte per second for 60 s is aborted, so
// no request can hang for ever.
//
// Transport security: https is used over TLS 1.2 or newer with the server's
// certificate and host name verified, also after a redirect; only http and
// https are followed. The trusted authorities are the system's, or the CA
// bundle named by GfxHttpSetCaBundlePath (default: the environment variable
// KORVATH_CA_BUNDLE when set).
//
// Outputs: HTTP status (-1 when no transfer took place, 0 when no reply
// came), two optional doubles: the first 0 (upload speed in bytes/s for the
// upload), the second the total time in seconds. User agent: set when not
// null and not empty.
//
// libcurl's global initialisation is the process's duty (curl_global_init).
// The functions keep no state; handles, forms and mime forms passed in belong
// to one call at a time.
#include <cstddef>
#include <cstdint>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

// Reply gathered by the *2 GET functions; zeroed by the caller.
struct http_reply_buffer_s {
  char* data;     // malloc block with a NUL behind the bytes, or null
  size_t length;  // bytes without the NUL
};

// Process-wide CA bundle (PEM file) that replaces the system's authorities;
// null or empty goes back to the default. The path is copied.
BRENNIC_CAPI void GfxHttpSetCaBundlePath(const char* pemPath);
// The CA bundle in force (the set path, else KORVATH_CA_BUNDLE; empty for the
// system's authorities), NUL-terminated and cut to `outSize`; returns its
// full length, so a caller can tell a cut path.
BRENNIC_CAPI int GfxHttpGetCaBundlePath(char* out, int outSize);

// ---- GET
BRENNIC_CAPI int GfxHttpGetDataUsingCurl(const char* url, int timeoutMs, char** outReply, size_t* outLength,
                                         int* outStatus, const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                         int apiToken, double* outTime1, double* outTotalTime, const char* userAgent,
                                         const char* extraHeaders, curl_write_callback headerFx);
// Prints "curl_easy_perform() failed: %s\n" to stderr on a failed transfer.
BRENNIC_CAPI int GfxHttpGetDataUsingCurl2(const char* url, int timeoutMs, int* outStatus, const TCHAR* apiKey,
                                          const TCHAR* apiUser, int userIndex, int apiToken, double* outTime1,
                                          double* outTotalTime, http_reply_buffer_s* reply, const char* userAgent,
                                          const char* extraHeaders, curl_write_callback headerFx);
// On the caller's handle (reset afterwards; null: a handle of its own).
BRENNIC_CAPI int GfxHttpGetDataUsingCurlObj(CURL* curl, const char* url, int timeoutMs, char** outReply,
                                            size_t* outLength, int* outStatus, const TCHAR* apiKey,
                                            const TCHAR* apiUser, int userIndex, int apiToken, double* outTime1,
                                            double* outTotalTime, const char* userAgent, const char* extraHeaders,
                                            curl_write_callback headerFx);
// At most 3 redirects; 0 for a null handle.
BRENNIC_CAPI int GfxHttpGetDataUsingCurlObj2(CURL* curl, const char* url, int timeoutMs, int* outStatus,
                                             const TCHAR* apiKey, const TCHAR* apiUser, int userIndex, int apiToken,
                                             double* outTime1, double* outTotalTime, http_reply_buffer_s* reply,
                                             const char* userAgent, const char* extraHeaders,
                                             curl_write_callback headerFx);
// The body goes only to the caller's write function.
BRENNIC_CAPI int GfxHttpGetDataByCurlWithCallbackFx(const char* url, int timeoutMs, int* outStatus,
                                                    const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                                    int apiToken, double* outTime1, double* outTotalTime,
                                                    void* writeContext, curl_write_callback writeFx,
                                                    const char* userAgent);

// ---- POST (redirects are not followed)
// Form list post with the identity headers; the form is freed when
// `freeForm` is set (also when no handle could be made).
BRENNIC_CAPI int GfxHttpPostDataUsingCurl9(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                           size_t* outLength, int* outStatus, const TCHAR* apiKey,
                                           const TCHAR* apiUser, int userIndex, int apiToken, int timeoutMs,
                                           double* outTime1, double* outTotalTime, const char* userAgent);
// As above without identity headers.
BRENNIC_CAPI int GfxHttpPostDataUsingCurl7(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                           size_t* outLength, int* outStatus, int timeoutMs, double* outTime1,
                                           double* outTotalTime, const char* userAgent);
// Mime post on the caller's handle (reset afterwards); -1 for a null handle.
// The mime form is freed when `freeMime` is set. With both `progressFx` and
// `progressContext` the transfer reports its progress to them.
BRENNIC_CAPI int GfxHttpPostMimeDataUsingCurl2(const char* url, CURL* curl, curl_mime* mime, BOOL freeMime,
                                               char** outReply, size_t* outLength, int* outStatus,
                                               const TCHAR* apiKey, const TCHAR* apiUser, int userIndex,
                                               int apiToken, int timeoutMs, double* outTime1, double* outTotalTime,
                                               const char* userAgent, curl_xferinfo_callback progressFx,
                                               void* progressContext);
// A mime post with no parts on a handle of its own.
BRENNIC_CAPI int GfxHttpPostMimeDataUsingCurl(const char* url, char** outReply, size_t* outLength, int* outStatus,
                                              const TCHAR* apiKey, const TCHAR* apiUser, int userIndex, int apiToken,
                                              int timeoutMs, double* outTime1, double* outTotalTime,
                                              const char* userAgent);
// The NUL-terminated body as POST fields (URL-encoded form content type
// unless an extra header line names another); released with free() when
// `freeBody` is set. The four identity arguments are not sent.
BRENNIC_CAPI int GfxHttpPostBulkDataUsingCurl(const char* url, char* body, BOOL freeBody, char** outReply,
                                              size_t* outLength, int* outStatus, const TCHAR* unusedKey,
                                              const TCHAR* unusedUser, int unusedIndex, int unusedToken,
                                              int timeoutMs, double* outTime1, double* outTotalTime,
                                              const char* userAgent, const char* extraHeaders);
// Form list upload driven through libcurl's multi interface, without the
// 100-continue handshake; default time-outs.
BRENNIC_CAPI int GfxHttpUploadFileUsingCurl(const char* url, curl_httppost* form, BOOL freeForm, char** outReply,
                                            size_t* outLength, int* outStatus, double* outUploadSpeed,
                                            double* outTotalTime, const char* userAgent);

// Raw request over a bare connection: `request` is the whole HTTP request
// (request line, headers, body). The reply (status line, headers, body) is
// gathered until header length + content length (chunked: the first chunk)
// has arrived, the peer closes, or nothing arrived for `idleMs` (at least
// one wait of `timeoutMs`). 1 when complete; 0 when incomplete; -1 when no
// handle, no connection, or the request could not be sent.
// Outputs: libcurl's last code (2 without a handle), the status (-1 when none
// was read), reply buffer and length, expected length, header length,
// content length, and the reply's Date header.
BRENNIC_CAPI int GfxHttpPostDataUsingCurl2(const char* url, const char* request, int timeoutMs, int idleMs,
                                           int* outCurlCode, int* outStatus, char** outReply, size_t* outLength,
                                           size_t* outExpected, size_t* outHeaderLength, size_t* outContentLength,
                                           SYSTEMTIME* outDate);

// Retired entry points: the first two always return -1; the next two return
// 0 and do nothing, as does the last.
BRENNIC_CAPI int GfxHttpPostDataUsingCurl(void);
BRENNIC_CAPI int GfxHttpPostDataUsingInnerCurl(void);
BRENNIC_CAPI int GfxHttpCurlInitialize(void);
BRENNIC_CAPI int GfxHttpCurlReset(void);
BRENNIC_CAPI void GfxHttpCurlCleanUp(void);

// Milliseconds since 1 January 1970.
BRENNIC_CAPI INT64 GfxGetTickCount64(void);

// ---- Form fillers
// The logged-in user's fields, in the web API's order: "co", "br", "div",
// "team", "dept" (each override used when 0 or more, else the record's
// value), "ctr" (when contractIdx > 0), "corp" (when corporation >= 0),
// "agc", "ut", "ul", "uidx", "uid", "pidx", "pid", "tk" (token, else token2),
// "cvc", "cvc2", "chk", "appx", "prj", "prjc", "coid", and with `contact` also
// "uname", "tel", "email", "biznum". Texts go out as UTF-8; empty texts are
// left out. The mime variant adds the same parts in the same order.
BRENNIC_CAPI void GfxHttpFillLoginData(curl_httppost** first, curl_httppost** last, const login_info_s* login,
                                       int contractIdx, int corporation, BYTE contact, int company, int branch,
                                       int division, int team, int department);
BRENNIC_CAPI void GfxHttpFillLoginDataMimePtr(curl_mime* mime, const login_info_s* login, int contractIdx,
                                              int corporation, BYTE contact, int company, int branch, int division,
                                              int team, int department);
// List-query fields: "cnt", "page", "ct2", "it", "ct", "tp", "grd", "cx", "px",
// "gx", "pkg", "tid", "st", "year", "q", "rsp", "fmt", then "start" and "end"
// (only for a given date with a year above 1900 and a month 1-12).
BRENNIC_CAPI void GfxHttpFillFetchCondition(curl_httppost** first, curl_httppost** last, const TCHAR* ct2, int ct,
                                            int grd, int tp, int it, int cnt, int page, int year, int st,
                                            const TCHAR* q, const SYSTEMTIME* start, const SYSTEMTIME* end, int gx,
                                            int cx, int px, int pkg, int tid, const char* rsp, const char* fmt);
// Mime variant: also "idx" (= it) after "it", "grp" after "grd", and "sts" for the state.
BRENNIC_CAPI void GfxHttpFillFetchConditionMimePtr(curl_mime* mime, const TCHAR* ct2, int ct, int grd, int tp,
                                                   int grp, int it, int cnt, int page, int year, int sts,
                                                   const TCHAR* q, const SYSTEMTIME* start, const SYSTEMTIME* end,
                                                   int gx, int cx, int px, int pkg, int tid, const char* rsp,
                                                   const char* fmt);
// "prjc" (when given), "prjx", "appx", "v", "v2".
BRENNIC_CAPI void GfxHttpFillProjectInfo(curl_httppost** first, curl_httppost** last, int prjx, const TCHAR* prjc,
                                         int appx, int v, const char* v2);
