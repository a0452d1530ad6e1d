#pragma once
// RestClient: a small HTTP client for REST and SOAP services other than the
// maker's web API (the issue tracker's Redmine server, SOAP services).
//
// A client holds its authentication and one custom header line; each request
// makes its own libcurl handle and returns a `response` by value. libcurl's
// global initialisation is the process's duty (curl_global_init).
//
// Authentication of a request, in this order:
//   1. a cipher date is given and both enciphered texts are set: both are
//      deciphered with the settings cipher key (GFX_CIPHER_KEY_SETTINGS of
//      text_cipher.h), the date's year, month and day and an all-zero IV;
//      when both give a non-empty text, "user:password" of them is sent;
//   2. otherwise the plain text of setAuth, when set.
//   Deciphered texts are wiped and released at once; a failed decipher leaves
//   the request without authentication. HTTP basic authentication is used.
//
// Headers: get and post send "Content-Type: <type>"; put sends
// "Accept: <type>" and then "Content-Type: <type>" (no line when the type is
// null or empty). Then come the extra header lines (8-bit, split at '\n',
// empty lines skipped, each cut to 199 bytes) or, when none are given, the
// custom header line when it is not empty. del sends only the custom header.
// Every line ends at its first CR or LF: a value cannot add header lines.
//
// Transport: the rules of the HTTP client (http_client.h): http and https
// only, TLS 1.2 or newer with certificate and host name verified against the
// system's authorities or GfxHttpSetCaBundlePath's bundle; redirects are not
// followed; time-outs as the HTTP client's default (connection bounded by
// 30 s, a transfer below 1 byte/s for 60 s aborted) unless setTimeout gives a
// bound for the whole request.
//
// Results: `code` is the reply's HTTP status; -1 with the body
// "Failed to query." when the transfer failed; 0 with an empty body when no
// request was made (null or empty URL, missing arguments, no handle). Error
// statuses (401, 404, 422, ...) come back like any other reply.
//
// Reply headers: every line libcurl delivers is split at its first ':'; name
// and value are trimmed of blanks, tabs, CR and LF, and a later line of a
// name replaces the earlier value. A line without ':' (the status line) is
// stored, trimmed and when not empty, with the value "present". A caller's
// header callback replaces this reader; libcurl calls it with a null context.
//
// SOAP (both GetDataBySOAP forms): nothing is sent unless URL, SOAP header
// text, SOAP body text, action base and action name are given and the action
// base is longer than one character. The action line is
// "SOAPAction: <base><name>" when the base ends in '/', else
// "SOAPAction: <base>/<name>". The envelope, one line of UTF-8:
//   <?xml version="1.0" encoding="utf-8"?><soap:Envelope
//   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
//   xmlns:xsd="http://www.w3.org/2001/XMLSchema"
//   xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Header>...
//   </soap:Header><soap:Body>...</soap:Body></soap:Envelope>
// (without the line breaks shown here) is posted with the content type
// "text/xml; charset=utf-8" and the action line as the only extra header.
// An envelope longer than 9,999 bytes is not sent (as missing arguments).
//
// One client is used by one thread at a time; clients may run in parallel.
#include <cstddef>
#include <map>
#include <string>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "brennic_api.h"
#include "platform/base/types.h"

class BRENNIC_API RestClient {
 public:
  struct response {
    int code = 0;
    std::string body;
    std::map<std::string, std::string> headers;
  };

  static constexpr size_t kCustomHeaderSize = 150;  // the line takes at most 149 bytes

  RestClient();
  RestClient(const RestClient& other);
  RestClient& operator=(const RestClient& other);
  virtual ~RestClient();

  // "user:password"; an empty or null user or password leaves no plain
  // authentication.
  void setAuth(const char* user, const char* password);
  // Drops the plain authentication; the enciphered credentials stay.
  void clearAuth();
  // Drops all authentication, then keeps copies of both enciphered texts when
  // neither is null or empty.
  void setCryptedAuthA(const char* cryptedUser, const char* cryptedPassword);
  // The UTF-16 texts as 8-bit text, at most 99 bytes each.
  void setCryptedAuth(const TCHAR* cryptedUser, const TCHAR* cryptedPassword);
  void setCryptedAuthW(const TCHAR* cryptedUser, const TCHAR* cryptedPassword);
  // Copies the line (at most 149 bytes, up to a CR or LF); null empties it.
  void setCustomHeader(const char* line);
  // "X-Redmine-API-Key: <key>"; an empty or null key empties the custom header.
  void setRedmineAccessKey(const TCHAR* key);
  void setRedmineAccessKeyA(const char* key);
  // Bound of a whole request in milliseconds; 0 or less: the default bounds.
  void setTimeout(int timeoutMs);

  response get(const char* url, const SYSTEMTIME* cipherDate, const char* contentType, const char* extraHeaders,
               curl_write_callback headerFx);
  // The body is sent when it is given and its length is above 0.
  response post(const char* url, const SYSTEMTIME* cipherDate, const char* data, size_t length,
                const char* contentType, const char* extraHeaders, curl_write_callback headerFx);
  response put(const char* url, const SYSTEMTIME* cipherDate, const char* data, size_t length,
               const char* contentType, const char* extraHeaders, curl_write_callback headerFx);
  response del(const char* url, const SYSTEMTIME* cipherDate, curl_write_callback headerFx);
  // POST of the data with "Content-Type: application/octet-stream", the
  // extra lines or the custom header, and no 100-continue handshake. No
  // request without data or with a length of 0. libcurl's verbose trace of
  // the request goes to the debug output (OutputDebugStringA) with the
  // credentials of an Authorization line hidden. The reply is read by its
  // Content-Length (a reply read to the connection's end would wait for a
  // keep-alive server to hang up).
  response upload(const char* url, const char* data, size_t length, const SYSTEMTIME* cipherDate,
                  const char* extraHeaders);

  response GetDataBySOAP(const char* url, const char* soapHeader, const char* soapBody, const char* actionBase,
                         const char* actionName, const SYSTEMTIME* cipherDate);
  // Status 200: the body as new UTF-16 text (free() it), with `bodyOnly` and
  // both "<soap:Body>" and "</soap:Body>" present only the text between them;
  // *outCode 0. An empty body: null and 0. Another status: null and the
  // status; missing arguments: null and -1. outCode may be null.
  TCHAR* GetDataBySOAP(const char* url, const char* soapHeader, const char* soapBody, const char* actionBase,
                       const char* actionName, BYTE bodyOnly, int* outCode, const SYSTEMTIME* cipherDate);

 private:
  enum class Method { kGet, kPost, kPut, kDelete, kUpload };
  response perform(Method method, const char* url, const SYSTEMTIME* cipherDate, const char* data, size_t length,
                   const char* contentType, const char* extraHeaders, curl_write_callback headerFx) const;
  void copyFrom(const RestClient& other);
  void release();

  char* user_agent;
  char* basic_auth;
  char* crypted_user;
  char* crypted_password;
  char custom_header[kCustomHeaderSize];
  int timeout_ms;
};
