#pragma once
// Transport rules shared by every libcurl handle of the library. The HTTP and
// REST clients: http and https only (also for redirects), TLS 1.2 or newer with
// peer and host name verified against the system's authorities or the bundle
// set by GfxHttpSetCaBundlePath (else KORVATH_CA_BUNDLE), the time-out bounds
// of http_client.h, no signals. The FTP client verifies servers by the same TLS
// rules (ApplyTls) and gathers replies as the HTTP client does. Internal to
// libBrennic.so.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "http_client.h"

namespace kv_http {

// TLS 1.2 or newer, peer and host name verified, the CA bundle in force.
void ApplyTls(CURL* c);
// ApplyTls plus the HTTP protocols, time-outs and no signals.
void ApplyTransport(CURL* c, int timeoutMs);
// The text up to its first CR or LF.
std::string OneLine(std::string s);

// Reply gathering: the bytes in a malloc block with a NUL behind them. A block
// that cannot be kept stops the transfer and the bytes so far stay valid.
bool AppendReply(http_reply_buffer_s* r, const char* bytes, size_t n);
// libcurl write callback over an http_reply_buffer_s.
size_t GatherReply(char* bytes, size_t size, size_t count, void* user);
// Gives the block to the caller (or frees it when outReply is null).
void HandOut(http_reply_buffer_s& r, char** outReply, size_t* outLength);

}  // namespace kv_http
