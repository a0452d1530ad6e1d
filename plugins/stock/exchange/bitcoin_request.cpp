// The exchanges' request layer.
#include "bitcoin_request.h"

#include <sys/time.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <jwt.h>

#include "exchange_settings.h"
#include "str_base64.h"

namespace talvoro::exchange {

namespace {

constexpr long kConnectLimitMs = 10000;   // connection set-up
constexpr long kTransferLimitMs = 30000;  // the whole transfer
// Atomic because the limits can be changed while other threads start requests. ApplyTransport
// reads them once per request, so a running transfer keeps its values.
std::atomic<long> g_connectLimitMs{kConnectLimitMs};
std::atomic<long> g_transferLimitMs{kTransferLimitMs};

constexpr char kUserAgentUpBit[] = "Mozilla/4.0 (compatible UPBIT API C Client)";
constexpr char kUserAgentNaver[] = "Mozilla/4.0 (compatible COINONE API C Client)";
constexpr char kUserAgentSigned[] = "Mozilla/4.0 (compatible XCoin API C Client)";
constexpr char kFormContentType[] = "Content-Type: application/x-www-form-urlencoded; charset=utf-8";
// Goes to outCode in the kUpBit variant when a request ends before its transfer is performed.
constexpr int kNoTransfer = 99;

// 32 bytes are ample: the largest 64-bit value has 20 digits.
std::string NonceText(uint64_t nonce) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(nonce));
  return text;
}

// explicit_bzero is not optimised away, as a memset on a buffer that is about to go out of use may
// be.
void SecureZero(void* p, size_t n) { explicit_bzero(p, n); }

// A header list that owns its lines; false once a line could not be added.
class HeaderList {
 public:
  // libcurl keeps only the pointer given as CURLOPT_HTTPHEADER, so the HeaderList must outlive the
  // transfer. Freeing a null list does nothing.
  ~HeaderList() { curl_slist_free_all(list_); }
  bool Add(const std::string& line) {
    curl_slist* grown = curl_slist_append(list_, line.c_str());
    // On failure curl_slist_append leaves the old list intact; list_ still points to it and the
    // destructor frees it.
    if (!grown) return false;
    list_ = grown;
    return true;
  }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// Verified TLS 1.2 or newer against the exchange CA bundle, the time
// limits, http(s) only, no signals.
void ApplyTransport(CURL* c) {
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets have a protocol list of their own, so it is set separately.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = ExchangeCaBundle();
  // With no bundle path, libcurl's default certificate store stays in force.
  if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());  // libcurl keeps a copy
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, g_connectLimitMs.load());
  // This limit covers the whole transfer, the connection set-up included, so the two limits do not
  // add up.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, g_transferLimitMs.load());
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
}

// Performs the prepared transfer into `reply`; reports a failure on stderr.
// The reply is handed out (null when nothing usable came), with its length
// and the HTTP status.
char* Perform(CURL* c, reply_buffer_s& reply, CURLcode* outResult, long* outHttpStatus) {
  // `reply` must stay alive until the transfer ends, since the handle holds its address. On return
  // its data belongs to the caller, who releases it with free().
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, BitCoinCollectReply);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
  long status = 0;
  // Stays 0 when no response line arrived, for instance after a failed connection.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (outHttpStatus) *outHttpStatus = status;
  if (outResult) *outResult = rc;
  // Only a collector failure drops the text. After another error, such as a timeout midway, the
  // part received so far is still handed out, so a text alone does not prove a complete reply. An
  // empty body gives null even with a success status.
  if (reply.failed) {
    std::free(reply.data);
    reply.data = nullptr;
    reply.length = 0;
  }
  return reply.data;
}

bool Empty(const char* s) { return s == nullptr || *s == '\0'; }

// base64 of the lowercase hexadecimal HMAC-SHA-512 of `data` under the
// secret key; null when it cannot be made.
char* SignatureBase64(const char* secretKey, const std::string& data) {
  unsigned char mac[64];
  // The base64 is made from the 128 hexadecimal characters, not from the 64 raw bytes, so the
  // result has 172 characters. The caller frees it.
  Sha512Hmac(secretKey, std::strlen(secretKey), data.data(), data.size(), mac, 0);
  char hex[129] = {};
  BitCoinHexLower(mac, sizeof mac, hex);
  char* b64 = nullptr;
  base64_encode_alloc(hex, 128, &b64);
  SecureZero(mac, sizeof mac);
  SecureZero(hex, sizeof hex);
  return b64;
}

}  // namespace

// Zero or a negative value restores the default of that limit. The change applies to requests that
// start afterwards.
void SetTransferLimitsForTesting(long connectMs, long transferMs) {
  g_connectLimitMs = connectMs > 0 ? connectMs : kConnectLimitMs;
  g_transferLimitMs = transferMs > 0 ? transferMs : kTransferLimitMs;
}

uint64_t BitCoinNonce() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // Milliseconds since 1970 by the system clock: 1700000000 seconds and 123456 microseconds give
  // 1700000000123.
  return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

// Called by libcurl once per received chunk, which is not terminated. A result other than the
// chunk's size makes libcurl end the transfer with a write error.
size_t BitCoinCollectReply(char* chunk, size_t size, size_t count, void* buffer) {
  auto* reply = static_cast<reply_buffer_s*>(buffer);
  if (size == 0 || count == 0) return 0;
  const size_t n = size * count;
  const size_t old = static_cast<size_t>(reply->length);
  char* grown = nullptr;
  // The division shows that size * count did not wrap; size is known not to be zero here. The
  // second test keeps the total with its terminator within int, the type of `length`. As old stays
  // below INT_MAX - 1, the subtraction cannot go below zero.
  const bool fits = count <= SIZE_MAX / size && n < static_cast<size_t>(INT_MAX) - old - 1;
  // The result goes to a variable of its own: when realloc fails, reply->data still owns the old
  // block, and Perform frees it.
  if (fits) grown = static_cast<char*>(std::realloc(reply->data, old + n + 1));
  if (!grown) {
    if (reply->report_alloc) std::fprintf(stderr, "Failed to allocate memory.\n");
    reply->failed = true;
    return 0;  // ends the transfer
  }
  std::memcpy(grown + old, chunk, n);
  // Terminated after each chunk, so the text is usable whenever the transfer stops; the next chunk
  // overwrites this byte.
  grown[old + n] = '\0';
  reply->data = grown;
  reply->length = static_cast<int>(old + n);
  return n;
}

// Builds the claims, signs them with HMAC-SHA-256 under the secret key and returns the encoded
// token, or null when a step fails. The && chains skip the remaining steps after the first
// failure, yet jwt_free runs in either case.
char* BitCoinMakeJwt(const char* accessKey, const char* query, const char* nonceText, uint64_t nonce,
                     const char* secretKey, int hashQuery) {
  if (accessKey == nullptr || nonceText == nullptr || secretKey == nullptr) return nullptr;
  jwt_t* token = nullptr;
  if (jwt_new(&token) != 0 || token == nullptr) return nullptr;
  bool ok = jwt_add_grant(token, "access_key", accessKey) == 0 &&
            jwt_add_grant_int(token, "nonce", static_cast<long>(nonce)) == 0;
  // Without a query the token carries just the key and the nonce.
  if (ok && !Empty(query)) {
    if (hashQuery) {
      unsigned char digest[64];
      // The hash covers the query exactly as passed, so it must be the very text that is sent. It
      // is written in uppercase hexadecimal, unlike the lowercase of BitCoinHexLower.
      Sha512(query, std::strlen(query), digest, 0);
      static const char kUpper[] = "0123456789ABCDEF";
      char hex[129];
      for (int i = 0; i < 64; ++i) {
        hex[2 * i] = kUpper[digest[i] >> 4];
        hex[2 * i + 1] = kUpper[digest[i] & 15];
      }
      hex[128] = '\0';
      ok = jwt_add_grant(token, "query_hash", hex) == 0 && jwt_add_grant(token, "query_hash_alg", "SHA512") == 0;
    } else {
      ok = jwt_add_grant(token, "query", query) == 0;
    }
  }
  if (ok)
    ok = jwt_set_alg(token, JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(secretKey),
                     static_cast<int>(std::strlen(secretKey))) == 0;
  // The text is a separate allocation, so it survives jwt_free; the caller frees it.
  char* text = ok ? jwt_encode_str(token) : nullptr;
  jwt_free(token);
  return text;
}

char* BitCoinRequestJwt(JwtVariant variant, CURL* transfer, const char* baseUrl, const char* path, int method,
                        const char* query, const char* body, int hashQuery, const char* accessKey,
                        const char* secretKey, int* outLength, int* outCode, long* outHttpStatus) {
  // Cleared before the first check, so a request that never ran reports status 0. With a missing
  // argument, outLength and outCode keep the values they had.
  if (outHttpStatus) *outHttpStatus = 0;
  if (Empty(baseUrl) || Empty(accessKey) || Empty(secretKey) || Empty(path)) return nullptr;
  const bool upbit = variant == JwtVariant::kUpBit;
  const bool naver = variant == JwtVariant::kNaver;
  // The exit for requests given up after the argument check: length 0, and 99 as outCode in the
  // kUpBit variant.
  auto noTransfer = [&]() -> char* {
    if (upbit && outCode) *outCode = kNoTransfer;
    if (outLength) *outLength = 0;
    return nullptr;
  };

  std::string url = std::string(baseUrl) + path;
  // No '?' is put in between, so the path or the query must bring it. With other methods the query
  // goes into the token alone, and the data to send comes from `body`.
  if (method == kMethodGet && !Empty(query)) url += query;
  const size_t urlLimit = upbit ? kJwtUrlLimitUpBit : naver ? kJwtUrlLimitNaver : kJwtUrlLimitOpenBank;
  if (url.size() > urlLimit) return noTransfer();

  const uint64_t nonce = BitCoinNonce();
  const std::string nonceText = NonceText(nonce);
  char* token = BitCoinMakeJwt(accessKey, query, nonceText.c_str(), nonce, secretKey, hashQuery);
  if (!token) return noTransfer();
  std::string auth = std::string("Authorization: Bearer ") + token;
  // The token is cleared before its memory goes back to the heap. `auth` gets the same treatment
  // below, once the header list has made its own copy.
  SecureZero(token, std::strlen(token));
  std::free(token);
  const size_t authLimit = upbit ? kJwtAuthLimitUpBit : kJwtAuthLimitOther;
  HeaderList headers;
  // The length is checked first, so a line over the limit is refused whole and never sent cut.
  bool listed = auth.size() <= authLimit && headers.Add(auth);
  SecureZero(auth.data(), auth.size());
  if (listed && method == kMethodPostJson)
    listed = headers.Add("Accept: application/json") && headers.Add("Content-Type: application/json; charset=utf-8");
  if (listed && naver && (method == kMethodGet || method == kMethodPostForm)) listed = headers.Add(kFormContentType);
  if (!listed) return noTransfer();

  // The open-banking requests always run on a handle of their own.
  CURL* given = variant == JwtVariant::kOpenBank ? nullptr : transfer;
  // A given handle stays the caller's; one made here is released after the transfer.
  CURL* c = given ? given : curl_easy_init();
  if (!c) return noTransfer();

  ApplyTransport(c);
  curl_easy_setopt(c, CURLOPT_USERAGENT, naver ? kUserAgentNaver : kUserAgentUpBit);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  const bool postData = method != kMethodGet && !Empty(body);
  if (postData) {
    // libcurl does not copy this text, so `body` must stay valid until Perform returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(std::strlen(body)));
  }
  if (method != kMethodGet) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // A POST without a body sends an empty one (libcurl would read stdin).
    if (!postData) {
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, 0L);
    }
  }
  // In the kNaver variant redirects are followed when no body is sent. With POSTREDIR at 0, a POST
  // answered by 301, 302 or 303 goes on as a GET.
  if (naver && !postData) {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_POSTREDIR, 0L);
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  reply_buffer_s reply;
  CURLcode rc = CURLE_OK;
  char* text = Perform(c, reply, &rc, outHttpStatus);
  // A caller's handle must not keep pointers to this call's header list,
  // body or reply collector: it is reset; a handle of our own is released.
  if (given)
    curl_easy_reset(c);
  else
    curl_easy_cleanup(c);

  // Written after the transfer, so the caller can tell a libcurl error from an HTTP one, which
  // shows in outHttpStatus.
  if (upbit && outCode) *outCode = static_cast<int>(rc);
  if (outLength) *outLength = reply.length;
  return text;
}

// A POST authorised by three headers: the key, a signature and the nonce. The signature is made
// from the endpoint, the encoded form and the nonce, and the encoded form is also the body, so
// both must come from one text.
char* BitCoinRequestSigned(const char* baseUrl, const char* endpoint, const char* params, const char* accessKey,
                           const char* secretKey, int* outLength, long* outHttpStatus) {
  if (outHttpStatus) *outHttpStatus = 0;
  if (Empty(baseUrl) || Empty(accessKey) || Empty(secretKey) || Empty(endpoint)) return nullptr;
  const std::string url = std::string(baseUrl) + endpoint;
  if (url.size() > kSignedUrlLimit) return nullptr;
  std::printf("url : [%s]\n", url.c_str());
  const uint64_t nonce = BitCoinNonce();
  const std::string nonceText = NonceText(nonce);
  std::printf("time : %s\n", nonceText.c_str());

  // For the endpoint /info/balance with the parameters currency=BTC, the encoded body becomes
  // endpoint=%2Finfo%2Fbalance&currency=BTC. The '=' and '&' survive because BitCoinUrlEncode
  // keeps them.
  const std::string form = std::string("endpoint=") + endpoint + "&" + (params ? params : "");
  if (form.size() > kSignedFormLimit) return nullptr;
  char* encoded = BitCoinUrlEncode(form.c_str());
  if (!encoded) return nullptr;
  const std::string encodedText = encoded;
  std::free(encoded);
  if (encodedText.size() > kSignedFormLimit) return nullptr;
  // The nonce in the signature is the same text as in the Api-Nonce header; a second BitCoinNonce
  // call could give another value and break the match.
  const std::string input = std::string(endpoint) + '\x01' + encodedText + '\x01' + nonceText;
  if (input.size() > kSignedFormLimit) return nullptr;

  char* apiSign = SignatureBase64(secretKey, input);
  if (!apiSign) return nullptr;
  const std::string keyLine = std::string("Api-Key: ") + accessKey;
  std::string signLine = std::string("Api-Sign:") + apiSign;
  std::free(apiSign);
  const std::string nonceLine = "Api-Nonce:" + nonceText;
  HeaderList headers;
  // Lengths are tested before anything is added. A refused line or a failed addition ends the
  // request, so it is not sent with headers missing.
  const bool listed = keyLine.size() <= kKeyHeaderLimit && signLine.size() <= kSignHeaderLimit &&
                      nonceLine.size() <= kNonceHeaderLimit && headers.Add(keyLine) && headers.Add(signLine) &&
                      headers.Add(nonceLine) && headers.Add("api-client-type:1");
  SecureZero(signLine.data(), signLine.size());
  if (!listed) return nullptr;

  CURL* c = curl_easy_init();
  if (!c) return nullptr;
  ApplyTransport(c);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgentSigned);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // Not copied by libcurl: encodedText has to live until Perform returns. The explicit size below
  // spares libcurl a strlen.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, encodedText.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(encodedText.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  reply_buffer_s reply;
  // Makes the collector report a failed allocation on stderr, which the bearer requests leave off.
  reply.report_alloc = true;
  char* text = Perform(c, reply, nullptr, outHttpStatus);
  curl_easy_cleanup(c);
  if (outLength) *outLength = reply.length;
  return text;
}

// A GET whose URL carries a timestamp and a tag ahead of the caller's query, while the headers
// carry a signature over the query and the timestamp. One nonce serves as timestamp, as signed
// text and as Api-Nonce, so it is read once.
char* BitCoinRequestQuerySigned(const char* baseUrl, const char* path, const char* query, const char* accessKey,
                                const char* secretKey, int* outLength, long* outHttpStatus) {
  if (outHttpStatus) *outHttpStatus = 0;
  if (Empty(baseUrl) || Empty(accessKey) || Empty(secretKey) || Empty(path)) return nullptr;
  const std::string target = std::string(baseUrl) + path;
  std::printf("url : [%s]\n", target.c_str());
  const uint64_t nonce = BitCoinNonce();
  const std::string nonceText = NonceText(nonce);
  std::printf("time : %s\n", nonceText.c_str());

  unsigned char signKey[32];
  // Without the key for the tag no request is made.
  if (!QuerySignatureKey(signKey)) return nullptr;
  unsigned char tagBytes[32];
  // Mind the argument order: the secret key is the message here, and signKey is the 32-byte HMAC
  // key.
  HmacSha512256(tagBytes, secretKey, std::strlen(secretKey), signKey);
  SecureZero(signKey, sizeof signKey);
  char tag[65] = {};
  BitCoinHexLower(tagBytes, sizeof tagBytes, tag);
  SecureZero(tagBytes, sizeof tagBytes);

  const bool hasQuery = !Empty(query);
  // With the query symbol=ABC this becomes timestamp=1700000000123&signature= with 64 hexadecimal
  // digits, then &symbol=ABC.
  std::string queryPart = "timestamp=" + nonceText + "&signature=" + tag;
  SecureZero(tag, sizeof tag);
  if (hasQuery) queryPart += std::string("&") + query;
  // A path with a query of its own (a candle request) continues it.
  const std::string url = target + (std::strchr(path, '?') ? "&" : "?") + queryPart;
  // Overwrites the characters but keeps the string's size, which the limit check below still
  // needs. It must come after `url` has taken its copy.
  SecureZero(queryPart.data(), queryPart.size());
  // Here the query comes before the timestamp, the reverse of the URL:
  // symbol=ABC&timestamp=1700000000123. Changing this order changes the signature.
  const std::string signedText = hasQuery ? std::string(query) + "&timestamp=" + nonceText : "timestamp=" + nonceText;
  if (queryPart.size() > kQuerySignedQueryLimit || url.size() > kQuerySignedUrlLimit ||
      signedText.size() > kQuerySignedQueryLimit)
    return nullptr;

  char* apiSign = SignatureBase64(secretKey, signedText);
  if (!apiSign) return nullptr;
  const std::string keyLine = std::string("X-MBX-APIKEY: ") + accessKey;
  std::string signLine = std::string("Api-Sign:") + apiSign;
  std::free(apiSign);
  const std::string nonceLine = "Api-Nonce:" + nonceText;
  HeaderList headers;
  const bool listed = keyLine.size() <= kKeyHeaderLimit && signLine.size() <= kSignHeaderLimit &&
                      nonceLine.size() <= kNonceHeaderLimit && headers.Add(keyLine) && headers.Add(signLine) &&
                      headers.Add(nonceLine) && headers.Add("api-client-type:1");
  SecureZero(signLine.data(), signLine.size());
  if (!listed) return nullptr;

  CURL* c = curl_easy_init();
  if (!c) return nullptr;
  ApplyTransport(c);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgentSigned);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  reply_buffer_s reply;
  reply.report_alloc = true;
  char* text = Perform(c, reply, nullptr, outHttpStatus);
  curl_easy_cleanup(c);
  if (outLength) *outLength = reply.length;
  return text;
}

// Letters, digits and a few marks stay, and other bytes become %XX one by one: a space gives %20,
// '/' gives %2F and the three bytes EA B0 80 give %EA%B0%80. '%' is encoded too, so encoding a
// text twice changes it again. The caller frees the result.
char* BitCoinUrlEncode(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text);
  // Keeps 3 * n + 4 from wrapping. Three characters per byte is the worst case, so with the
  // terminator the buffer always suffices.
  if (n > (SIZE_MAX - 4) / 3) return nullptr;
  char* out = static_cast<char*>(std::malloc(3 * n + 4));
  if (!out) return nullptr;
  static const char kUpper[] = "0123456789ABCDEF";
  char* w = out;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // strchr would also match a zero byte, against its own terminator, but none occurs within the
    // first n bytes.
    const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                      std::strchr("@.=\\-_:&", b) != nullptr;
    if (keep) {
      *w++ = static_cast<char>(b);
    } else {
      *w++ = '%';
      *w++ = kUpper[b >> 4];
      *w++ = kUpper[b & 15];
    }
  }
  *w = '\0';
  return out;
}

// Writes 2 * length characters and no terminator; callers pass a zeroed buffer with one byte more.
// The byte A5 gives a5.
void BitCoinHexLower(const unsigned char* bytes, size_t length, char* out) {
  static const char kLower[] = "0123456789abcdef";
  for (size_t i = 0; i < length; ++i) {
    out[2 * i] = kLower[bytes[i] >> 4];
    out[2 * i + 1] = kLower[bytes[i] & 15];
  }
}

// ---- SHA-512 / SHA-384 and HMAC

namespace {

// One constant per round, in round order. SHA-384 and SHA-512 share the table and differ in the
// starting state and the digest length.
constexpr uint64_t kRoundConstants[80] = {
    0x428a2f98d728ae22ULL, 0x7137449123ef65cdULL, 0xb5c0fbcfec4d3b2fULL, 0xe9b5dba58189dbbcULL, 0x3956c25bf348b538ULL,
    0x59f111f1b605d019ULL, 0x923f82a4af194f9bULL, 0xab1c5ed5da6d8118ULL, 0xd807aa98a3030242ULL, 0x12835b0145706fbeULL,
    0x243185be4ee4b28cULL, 0x550c7dc3d5ffb4e2ULL, 0x72be5d74f27b896fULL, 0x80deb1fe3b1696b1ULL, 0x9bdc06a725c71235ULL,
    0xc19bf174cf692694ULL, 0xe49b69c19ef14ad2ULL, 0xefbe4786384f25e3ULL, 0x0fc19dc68b8cd5b5ULL, 0x240ca1cc77ac9c65ULL,
    0x2de92c6f592b0275ULL, 0x4a7484aa6ea6e483ULL, 0x5cb0a9dcbd41fbd4ULL, 0x76f988da831153b5ULL, 0x983e5152ee66dfabULL,
    0xa831c66d2db43210ULL, 0xb00327c898fb213fULL, 0xbf597fc7beef0ee4ULL, 0xc6e00bf33da88fc2ULL, 0xd5a79147930aa725ULL,
    0x06ca6351e003826fULL, 0x142929670a0e6e70ULL, 0x27b70a8546d22ffcULL, 0x2e1b21385c26c926ULL, 0x4d2c6dfc5ac42aedULL,
    0x53380d139d95b3dfULL, 0x650a73548baf63deULL, 0x766a0abb3c77b2a8ULL, 0x81c2c92e47edaee6ULL, 0x92722c851482353bULL,
    0xa2bfe8a14cf10364ULL, 0xa81a664bbc423001ULL, 0xc24b8b70d0f89791ULL, 0xc76c51a30654be30ULL, 0xd192e819d6ef5218ULL,
    0xd69906245565a910ULL, 0xf40e35855771202aULL, 0x106aa07032bbd1b8ULL, 0x19a4c116b8d2d0c8ULL, 0x1e376c085141ab53ULL,
    0x2748774cdf8eeb99ULL, 0x34b0bcb5e19b48a8ULL, 0x391c0cb3c5c95a63ULL, 0x4ed8aa4ae3418acbULL, 0x5b9cca4f7763e373ULL,
    0x682e6ff3d6b2b8a3ULL, 0x748f82ee5defb2fcULL, 0x78a5636f43172f60ULL, 0x84c87814a1f0ab72ULL, 0x8cc702081a6439ecULL,
    0x90befffa23631e28ULL, 0xa4506cebde82bde9ULL, 0xbef9a3f7b2c67915ULL, 0xc67178f2e372532bULL, 0xca273eceea26619cULL,
    0xd186b8c721c0c207ULL, 0xeada7dd6cde0eb1eULL, 0xf57d4f7fee6ed178ULL, 0x06f067aa72176fbaULL, 0x0a637dc5a2c898a6ULL,
    0x113f9804bef90daeULL, 0x1b710b35131c471bULL, 0x28db77f523047d84ULL, 0x32caab7b40c72493ULL, 0x3c9ebe0a15c9bebcULL,
    0x431d67c49c100d4cULL, 0x4cc5d4becb3e42b6ULL, 0x597f299cfc657e2aULL, 0x5fcb6fab3ad6faecULL, 0x6c44198c4a475817ULL};

constexpr uint64_t kInit512[8] = {0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL,
                                  0xa54ff53a5f1d36f1ULL, 0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL,
                                  0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL};
constexpr uint64_t kInit384[8] = {0xcbbb9d5dc1059ed8ULL, 0x629a292a367cd507ULL, 0x9159015a3070dd17ULL,
                                  0x152fecd8f70e5939ULL, 0x67332667ffc00b31ULL, 0x8eb44a8768581511ULL,
                                  0xdb0c2e0d64f98fa7ULL, 0x47b5481dbefa4fa4ULL};

// n must lie between 1 and 63, since shifting a 64-bit value by 64 is undefined.
inline uint64_t Rotr(uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }
// The hash reads its words big-endian; the swap is right for a little-endian processor. memcpy
// allows input at any address.
inline uint64_t LoadBig(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}
inline void StoreBig(unsigned char* p, uint64_t v) {
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// Compresses `blocks` 128-byte blocks into the state.
// Built twice, plain and for processors with the BMI2 rotates; the loader
// picks the one the processor runs.
__attribute__((target_clones("default", "arch=haswell"))) void Compress(uint64_t state[8], const unsigned char* data,
                                                                        size_t blocks) {
  // A ring of 16 words replaces the full schedule of 80, as a new word depends on none older than
  // 16 rounds.
  uint64_t w[16];
  while (blocks--) {
    uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 16; ++i) w[i] = LoadBig(data + 8 * i);
    // Maj(a, b, c) = b ^ ((a ^ b) & (b ^ c)); this round's a ^ b is the next
    // round's b ^ c.
    uint64_t bc = b ^ c, ab;
// Only d and h are written. Instead of moving eight values along, the next round is given the
// names shifted by one place. x must appear once in the body, because TALVORO_SHA_EXPAND changes
// the ring each time it is evaluated.
#define TALVORO_SHA_ROUND(a, b, c, d, e, f, g, h, k, x)                                                  \
  do {                                                                                                   \
    const uint64_t t1 = h + (Rotr(e, 14) ^ Rotr(e, 18) ^ Rotr(e, 41)) + (g ^ (e & (f ^ g))) + (k) + (x); \
    ab = a ^ b;                                                                                          \
    const uint64_t t2 = (Rotr(a, 28) ^ Rotr(a, 34) ^ Rotr(a, 39)) + (b ^ (ab & bc));                     \
    bc = ab;                                                                                             \
    d += t1;                                                                                             \
    h = t1 + t2;                                                                                         \
  } while (0)
// Before the addition, slot j & 15 still holds word j - 16. Indexes +14, +9 and +1 reach words j -
// 2, j - 7 and j - 15: for j = 16 slot 0 is updated from slots 14, 9 and 1. Rounds must therefore
// run in order.
#define TALVORO_SHA_EXPAND(j)                                                                               \
  (w[(j)&15] += (Rotr(w[((j) + 14) & 15], 19) ^ Rotr(w[((j) + 14) & 15], 61) ^ (w[((j) + 14) & 15] >> 6)) + \
                w[((j) + 9) & 15] +                                                                         \
                (Rotr(w[((j) + 1) & 15], 1) ^ Rotr(w[((j) + 1) & 15], 8) ^ (w[((j) + 1) & 15] >> 7)))
    // After eight rounds each name is back in its first position, so the loop steps by eight. The
    // first 16 rounds take the block's words unchanged.
    for (int i = 0; i < 16; i += 8) {
      TALVORO_SHA_ROUND(a, b, c, d, e, f, g, h, kRoundConstants[i + 0], w[i + 0]);
      TALVORO_SHA_ROUND(h, a, b, c, d, e, f, g, kRoundConstants[i + 1], w[i + 1]);
      TALVORO_SHA_ROUND(g, h, a, b, c, d, e, f, kRoundConstants[i + 2], w[i + 2]);
      TALVORO_SHA_ROUND(f, g, h, a, b, c, d, e, kRoundConstants[i + 3], w[i + 3]);
      TALVORO_SHA_ROUND(e, f, g, h, a, b, c, d, kRoundConstants[i + 4], w[i + 4]);
      TALVORO_SHA_ROUND(d, e, f, g, h, a, b, c, kRoundConstants[i + 5], w[i + 5]);
      TALVORO_SHA_ROUND(c, d, e, f, g, h, a, b, kRoundConstants[i + 6], w[i + 6]);
      TALVORO_SHA_ROUND(b, c, d, e, f, g, h, a, kRoundConstants[i + 7], w[i + 7]);
    }
    for (int i = 16; i < 80; i += 8) {
      TALVORO_SHA_ROUND(a, b, c, d, e, f, g, h, kRoundConstants[i + 0], TALVORO_SHA_EXPAND(i + 0));
      TALVORO_SHA_ROUND(h, a, b, c, d, e, f, g, kRoundConstants[i + 1], TALVORO_SHA_EXPAND(i + 1));
      TALVORO_SHA_ROUND(g, h, a, b, c, d, e, f, kRoundConstants[i + 2], TALVORO_SHA_EXPAND(i + 2));
      TALVORO_SHA_ROUND(f, g, h, a, b, c, d, e, kRoundConstants[i + 3], TALVORO_SHA_EXPAND(i + 3));
      TALVORO_SHA_ROUND(e, f, g, h, a, b, c, d, kRoundConstants[i + 4], TALVORO_SHA_EXPAND(i + 4));
      TALVORO_SHA_ROUND(d, e, f, g, h, a, b, c, kRoundConstants[i + 5], TALVORO_SHA_EXPAND(i + 5));
      TALVORO_SHA_ROUND(c, d, e, f, g, h, a, b, kRoundConstants[i + 6], TALVORO_SHA_EXPAND(i + 6));
      TALVORO_SHA_ROUND(b, c, d, e, f, g, h, a, kRoundConstants[i + 7], TALVORO_SHA_EXPAND(i + 7));
    }
#undef TALVORO_SHA_EXPAND
#undef TALVORO_SHA_ROUND
    // Adding the state from before the block chains the blocks together.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
    data += 128;
  }
}

size_t DigestSize(const sha512_context_s* ctx) { return ctx->is384 ? 48 : 64; }

}  // namespace

// Leaves ipad and opad alone. Sha512HmacFinish relies on this: it restarts the same context and
// then hashes the stored opad.
void Sha512Start(sha512_context_s* ctx, int is384) {
  ctx->is384 = is384 ? 1 : 0;
  std::memcpy(ctx->state, ctx->is384 ? kInit384 : kInit512, sizeof ctx->state);
  ctx->total[0] = ctx->total[1] = 0;
  std::memset(ctx->buffer, 0, sizeof ctx->buffer);
}

void Sha512Update(sha512_context_s* ctx, const void* data, size_t length) {
  // Nothing to add, and `data` may then be null.
  if (length == 0) return;
  const auto* p = static_cast<const unsigned char*>(data);
  // The number of bytes waiting in the buffer, 0 to 127: a full block is compressed at once and
  // never left waiting. It must be taken before the total grows.
  size_t used = static_cast<size_t>(ctx->total[0] & 127);
  ctx->total[0] += length;
  // The total is a 128-bit byte count in two halves; a sum smaller than what was added means the
  // low half wrapped.
  if (ctx->total[0] < length) ++ctx->total[1];
  if (used != 0) {
    // With 100 bytes waiting, 20 more are just stored. With 200 more, 28 complete the block, 128
    // are compressed straight from the input and 44 go to the start of the buffer.
    const size_t fill = 128 - used;
    if (length < fill) {
      std::memcpy(ctx->buffer + used, p, length);
      return;
    }
    std::memcpy(ctx->buffer + used, p, fill);
    Compress(ctx->state, ctx->buffer, 1);
    p += fill;
    length -= fill;
  }
  if (length >= 128) {
    Compress(ctx->state, p, length / 128);
    p += length & ~static_cast<size_t>(127);
    length &= 127;
  }
  if (length) std::memcpy(ctx->buffer, p, length);
}

// Pads, appends the length and writes the digest, 64 or 48 bytes. The state is used up afterwards:
// Sha512Start must run before the context takes new data.
void Sha512Finish(sha512_context_s* ctx, unsigned char* out) {
  const size_t used = static_cast<size_t>(ctx->total[0] & 127);
  // The length is stored in bits. Multiplying by 8 shifts by three, and the top three bits of the
  // low half move into the high half.
  const uint64_t bitsHigh = (ctx->total[1] << 3) | (ctx->total[0] >> 61);
  const uint64_t bitsLow = ctx->total[0] << 3;
  ctx->buffer[used] = 0x80;
  // The last 16 bytes of a block are for the length. With up to 111 bytes waiting, the 0x80 still
  // fits before them; from 112 on, this block is filled with zeros and compressed, and the length
  // goes into a further one.
  if (used >= 112) {
    std::memset(ctx->buffer + used + 1, 0, 127 - used);
    Compress(ctx->state, ctx->buffer, 1);
    std::memset(ctx->buffer, 0, 112);
  } else {
    std::memset(ctx->buffer + used + 1, 0, 111 - used);
  }
  StoreBig(ctx->buffer + 112, bitsHigh);
  StoreBig(ctx->buffer + 120, bitsLow);
  Compress(ctx->state, ctx->buffer, 1);
  // SHA-384 gives out six of the eight state words, SHA-512 all of them.
  const size_t words = DigestSize(ctx) / 8;
  for (size_t i = 0; i < words; ++i) StoreBig(out + 8 * i, ctx->state[i]);
}

void Sha512HmacStart(sha512_context_s* ctx, const void* key, size_t keyLength, int is384) {
  unsigned char shortKey[64];
  // A key longer than one block is replaced by its digest; exactly 128 bytes are used as they are.
  // A shorter key acts as if padded with zeros, since the remaining pad bytes keep 0x36 and 0x5c.
  if (keyLength > 128) {
    Sha512(key, keyLength, shortKey, is384);
    key = shortKey;
    keyLength = is384 ? 48 : 64;
  }
  std::memset(ctx->ipad, 0x36, 128);
  std::memset(ctx->opad, 0x5c, 128);
  const auto* k = static_cast<const unsigned char*>(key);
  for (size_t i = 0; i < keyLength; ++i) {
    ctx->ipad[i] ^= k[i];
    ctx->opad[i] ^= k[i];
  }
  // Must wait until the pads are made, because `key` may point to this array.
  SecureZero(shortKey, sizeof shortKey);
  Sha512Start(ctx, is384);
  // The inner hash begins with ipad, and Sha512HmacUpdate then just continues it.
  Sha512Update(ctx, ctx->ipad, 128);
}

void Sha512HmacUpdate(sha512_context_s* ctx, const void* data, size_t length) { Sha512Update(ctx, data, length); }

void Sha512HmacFinish(sha512_context_s* ctx, unsigned char* out) {
  unsigned char inner[64];
  const int is384 = ctx->is384;
  Sha512Finish(ctx, inner);
  // The inner digest is finished, so the context can be used again for the outer hash over opad
  // and that digest.
  Sha512Start(ctx, is384);
  Sha512Update(ctx, ctx->opad, 128);
  Sha512Update(ctx, inner, is384 ? 48 : 64);
  Sha512Finish(ctx, out);
  SecureZero(inner, sizeof inner);
}

void Sha512(const void* data, size_t length, unsigned char* out, int is384) {
  sha512_context_s ctx;
  Sha512Start(&ctx, is384);
  Sha512Update(&ctx, data, length);
  Sha512Finish(&ctx, out);
  // The context holds input bytes and, in Sha512Hmac, pads from which the key could be worked out,
  // so both functions clear it before returning.
  SecureZero(&ctx, sizeof ctx);
}

void Sha512Hmac(const void* key, size_t keyLength, const void* data, size_t length, unsigned char* out, int is384) {
  sha512_context_s ctx;
  Sha512HmacStart(&ctx, key, keyLength, is384);
  Sha512HmacUpdate(&ctx, data, length);
  Sha512HmacFinish(&ctx, out);
  SecureZero(&ctx, sizeof ctx);
}

// The first half of an HMAC-SHA-512. This is not SHA-512/256, which starts from a different state
// and gives other values. The key must have exactly 32 bytes.
void HmacSha512256(unsigned char out[32], const void* data, uint64_t length, const unsigned char key[32]) {
  unsigned char full[64];
  Sha512Hmac(key, 32, data, static_cast<size_t>(length), full, 0);
  std::memcpy(out, full, 32);
  SecureZero(full, sizeof full);
}

}  // namespace talvoro::exchange
