#pragma once
// The network side of the quote fetching, inside the library: one blocking
// HTTP GET over libcurl and the process-wide page addresses.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace varnock {

// Identity header values of a request; empty or non-positive ones are not sent.
struct ApiIdentity {
  const char16_t* key = nullptr;
  const char16_t* user = nullptr;
  int user_index = 0;
  int token = 0;
};

// The reply of one GET: a malloc'ed, NUL-terminated block (null when nothing
// arrived) that the caller frees with free(), its byte count and the HTTP code
// (-1 when no handle could be made, 0 when no response came).
struct HttpReply {
  char* body = nullptr;
  std::size_t size = 0;
  long code = 0;
  bool ok = false;  // code 200 and the whole body received
};

inline constexpr const char* kPageAgent =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr const char* kChartAgent = "TARVEL-PC-AGENT-TOOL-by HTTP";

// GET `url` with connect and total time-outs of 5 s, redirects followed, no
// connection reuse. The identity header lines go out only when the address
// is https; a redirect of such a request is followed over https only. A
// transfer error writes "curl_easy_perform() failed: %s\n" to stderr.
// TLS verifies the peer and its host name against the system's CAs, or the
// bundle named by KORVATH_CA_BUNDLE.
HttpReply HttpGet(const std::string& url, const ApiIdentity& identity, const char* agent);

// The header lines HttpGet would send for `url` (exposed for tests).
std::string IdentityHeaderLines(const std::string& url, const ApiIdentity& identity);

// Percent-escapes every byte outside RFC 3986's unreserved set.
std::string EscapeQueryValue(std::string_view value);

// Process-wide page addresses, each at most kAddressWidth bytes.
inline constexpr std::size_t kAddressWidth = 199;
enum class Address { kKospiList, kKosdaqList, kChart1, kChart2, kDailyHost, kCount };
std::string GetAddress(Address which);
// Null empties the setting; a text longer than kAddressWidth empties it too.
void SetAddress(Address which, const char* text);

// Serial counter of the refresh: reset and drawn under the refresh lock.
std::recursive_mutex& RefreshLock();
void ResetSerial();
int NextSerial();

}  // namespace varnock
