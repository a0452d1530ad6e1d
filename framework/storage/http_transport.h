#pragma once
// Transport rules shared by every libcurl handle of the library (the HTTP
// client, the REST client): http and https only (also for redirects), TLS 1.2
// or newer with peer and host name verified against the system's authorities
// or the bundle set by GfxHttpSetCaBundlePath, the time-out bounds of
// http_client.h, no signals. Internal to libBrennic.so.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include <string>

namespace kv_http {

void ApplyTransport(CURL* c, int timeoutMs);
// The text up to its first CR or LF.
std::string OneLine(std::string s);

}  // namespace kv_http
