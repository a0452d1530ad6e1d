#pragma once
// The exchanges' request layer: one HTTPS transfer per call, signed in one of
// three ways (a bearer token, signature headers over a form, a signed query),
// the request nonce, URL encoding, lowercase hexadecimal and the SHA-512 /
// SHA-384 / HMAC functions the signatures use.
//
// Transport: TLS with the server's certificate and host name verified against
// the CA bundle of the exchange settings (exchange_settings.h; the system's
// authorities when none is set); a connection is given at most 10 s and a
// whole transfer at most 30 s, so a stalled exchange never holds its caller's
// thread for ever. Traces on the standard streams name the URL and the nonce,
// never a key, a signature or a tag.
//
// Replies are newly allocated NUL-terminated texts the caller frees with
// free(); the reply text is given whatever the HTTP status, which the
// callers get on request.
// Every function keeps no state between calls and takes no lock.
#include <cstddef>
#include <cstdint>

typedef void CURL;

namespace talvoro::exchange {

// The variant of the bearer-token request, one per agent: its user agent, how
// it treats the caller's transfer handle and which outputs it writes.
enum class JwtVariant { kUpBit, kNaver, kOpenBank };

// Request methods of BitCoinRequestJwt.
inline constexpr int kMethodGet = 0, kMethodPostForm = 1, kMethodPostJson = 2;

// Limits of the texts the request functions build (characters without the
// terminator); a longer text is refused (no transfer, null reply).
inline constexpr size_t kJwtUrlLimitUpBit = 5999, kJwtUrlLimitNaver = 2999, kJwtUrlLimitOpenBank = 255;
inline constexpr size_t kJwtAuthLimitUpBit = 5999, kJwtAuthLimitOther = 1023;
inline constexpr size_t kSignedUrlLimit = 127, kSignedFormLimit = 1023;
inline constexpr size_t kQuerySignedUrlLimit = 511, kQuerySignedQueryLimit = 2023;
inline constexpr size_t kKeyHeaderLimit = 127, kSignHeaderLimit = 1023, kNonceHeaderLimit = 127;

// Test support: shortens the connection and transfer limits (milliseconds;
// 0 or less restores 10 s and 30 s). Not a user setting.
void SetTransferLimitsForTesting(long connectMs, long transferMs);

// Whole milliseconds since 1970-01-01 UTC (seconds x 1000 + microseconds /
// 1000) and its "%llu" text.
uint64_t BitCoinNonce();

// A reply collector: length and heap buffer, NUL-terminated after each chunk.
struct reply_buffer_s {
  int length = 0;
  char* data = nullptr;
  bool failed = false;        // the buffer could not grow; the transfer ends
  bool report_alloc = false;  // write "Failed to allocate memory.\n" when it cannot grow
};
// libcurl write callback over a reply_buffer_s.
size_t BitCoinCollectReply(char* chunk, size_t size, size_t count, void* buffer);

// The token of BitCoinRequestJwt (claims access_key, nonce and, with a
// non-empty query, query_hash + query_hash_alg or query); HS256 over the
// secret key's bytes. Null for a null access key or nonce text, or when it
// cannot be made. Release with free().
char* BitCoinMakeJwt(const char* accessKey, const char* query, const char* nonceText, uint64_t nonce,
                     const char* secretKey, int hashQuery);

// `outHttpStatus` (optional) gets the reply's HTTP status, 0 when no reply
// came: the agents never take a reply outside 200-299 as success.
char* BitCoinRequestJwt(JwtVariant variant, CURL* transfer, const char* baseUrl, const char* path, int method,
                        const char* query, const char* body, int hashQuery, const char* accessKey,
                        const char* secretKey, int* outLength, int* outCode, long* outHttpStatus = nullptr);
char* BitCoinRequestSigned(const char* baseUrl, const char* endpoint, const char* params, const char* accessKey,
                           const char* secretKey, int* outLength, long* outHttpStatus = nullptr);
// A path that has a query of its own gets the timestamp and signature
// behind '&', else behind '?'.
char* BitCoinRequestQuerySigned(const char* baseUrl, const char* path, const char* query, const char* accessKey,
                                const char* secretKey, int* outLength, long* outHttpStatus = nullptr);

// Letters, digits and @ . = \ - _ : & are copied, every other byte becomes
// "%XX". Null for a null text. Release with free().
char* BitCoinUrlEncode(const char* text);

// Two lowercase hexadecimal digits per byte, high half first, into `out`
// (2 x length characters; no terminator of its own).
void BitCoinHexLower(const unsigned char* bytes, size_t length, char* out);

// ---- SHA-512 / SHA-384 (FIPS 180-4) and HMAC (RFC 2104)
struct sha512_context_s {
  uint64_t state[8];
  uint64_t total[2];  // message length in bytes, 128-bit (low word first)
  unsigned char buffer[128];
  unsigned char ipad[128];
  unsigned char opad[128];
  int is384;
};
void Sha512Start(sha512_context_s* ctx, int is384);
void Sha512Update(sha512_context_s* ctx, const void* data, size_t length);
void Sha512Finish(sha512_context_s* ctx, unsigned char* out);  // 64 bytes (48 for SHA-384)
void Sha512HmacStart(sha512_context_s* ctx, const void* key, size_t keyLength, int is384);
void Sha512HmacUpdate(sha512_context_s* ctx, const void* data, size_t length);
void Sha512HmacFinish(sha512_context_s* ctx, unsigned char* out);
void Sha512(const void* data, size_t length, unsigned char* out, int is384);
void Sha512Hmac(const void* key, size_t keyLength, const void* data, size_t length, unsigned char* out, int is384);
// HMAC-SHA-512 with a 32-byte key, cut to its first 32 bytes.
void HmacSha512256(unsigned char out[32], const void* data, uint64_t length, const unsigned char key[32]);

}  // namespace talvoro::exchange
