// Replies and checks for the exchange agents' tests.
#include "exchange_replies.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <vector>

namespace korvath::testing {

namespace {

// EVP_EncodeBlock ends its text with a NUL, so the buffer gets one byte beyond the four characters
// per started group of three. The length it returns leaves the NUL out and sets the final size: 32
// bytes need a buffer of 45 and give 44 characters.
std::string Base64(const unsigned char* bytes, size_t n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(n));
  out.resize(static_cast<size_t>(len));
  return out;
}

std::string Base64Url(const unsigned char* bytes, size_t n) {
  // The token form of Base64 swaps two characters of the alphabet and drops the padding, so a
  // 32-byte MAC becomes 43 characters instead of 44.
  std::string s = Base64(bytes, n);
  for (char& c : s) c = c == '+' ? '-' : c == '/' ? '_' : c;
  while (!s.empty() && s.back() == '=') s.pop_back();
  return s;
}

std::optional<std::string> FromBase64Url(std::string s) {
  for (char& c : s) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (s.size() % 4) s.push_back('=');
  std::vector<unsigned char> out(s.size() / 4 * 3 + 1);
  // EVP_DecodeBlock wants whole groups of four and counts three bytes for each, padding included,
  // which is why the padding is put back first and its bytes are taken off afterwards: 43
  // characters become 44, decode to 33 and leave 32.
  const int len =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  if (len < 0) return std::nullopt;
  size_t n = static_cast<size_t>(len);
  for (size_t i = s.size(); i > 0 && s[i - 1] == '='; --i) --n;  // padding gives no bytes
  return std::string(reinterpret_cast<const char*>(out.data()), n);
}

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char kLower[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s.push_back(kLower[bytes[i] >> 4]);
    s.push_back(kLower[bytes[i] & 15]);
  }
  return s;
}

// A request without the header counts as a mismatch.
bool SignMatches(const RecordedRequest& request, std::string_view secret, std::string_view text) {
  const auto sign = request.Header("Api-Sign");
  return sign && *sign == ApiSignOf(secret, text);
}

}  // namespace

Reply ExchangeJson(std::string body, int status) {
  Reply r = Reply::Ok(std::move(body), "application/json; charset=utf-8");
  r.status = status;
  return r;
}

std::optional<std::string> BearerClaims(const RecordedRequest& request, std::string_view secret) {
  const auto auth = request.Header("Authorization");
  static constexpr std::string_view kBearer = "Bearer ";
  if (!auth || auth->compare(0, kBearer.size(), kBearer) != 0) return std::nullopt;
  const std::string token = auth->substr(kBearer.size());
  const size_t dot1 = token.find('.');
  // A missing first dot is passed on as npos, so one test covers both dots; a third dot is refused
  // as well. In "h.c.s" the dots are at 1 and 3.
  const size_t dot2 = dot1 == std::string::npos ? dot1 : token.find('.', dot1 + 1);
  if (dot2 == std::string::npos || token.find('.', dot2 + 1) != std::string::npos) return std::nullopt;
  const auto header = FromBase64Url(token.substr(0, dot1));
  if (!header || header->find("\"HS256\"") == std::string::npos) return std::nullopt;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLength = 0;
  // The MAC covers the encoded header and claims with the dot between them, exactly as received.
  // Encoding the decoded parts again could give other text and another MAC.
  const std::string signedPart = token.substr(0, dot2);
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &macLength);
  const std::string expected = Base64Url(mac, macLength);
  const std::string given = token.substr(dot2 + 1);
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths have to agree
  // before it runs.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
    return std::nullopt;
  return FromBase64Url(token.substr(dot1 + 1, dot2 - dot1 - 1));
}

std::string ApiSignOf(std::string_view secret, std::string_view text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLength = 0;
  HMAC(EVP_sha512(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &macLength);
  // The hexadecimal text is what gets encoded, not the raw MAC: 64 bytes become 128 digits and
  // then 172 Base64 characters.
  const std::string hex = Hex(mac, macLength);
  return Base64(reinterpret_cast<const unsigned char*>(hex.data()), hex.size());
}

bool FormSignatureValid(const RecordedRequest& request, std::string_view secret) {
  const auto endpoint = request.FormField("endpoint");
  const auto nonce = request.Header("Api-Nonce");
  if (!endpoint || !nonce) return false;
  // The endpoint is the decoded form value, while the body goes in undecoded, so the order and
  // escaping of the fields matter to the signature.
  return SignMatches(request, secret, *endpoint + '\x01' + request.body + '\x01' + *nonce);
}

bool QuerySignatureValid(const RecordedRequest& request, std::string_view secret) {
  const auto nonce = request.Header("Api-Nonce");
  if (!nonce) return false;
  const std::string stamp = "timestamp=" + *nonce + "&signature=";
  size_t at = request.query.find(stamp);
  // The stamp has to begin a parameter: "xtimestamp=..." does not count.
  if (at == std::string::npos || (at != 0 && request.query[at - 1] != '&')) return false;
  at += stamp.size();
  const size_t end = request.query.find('&', at);
  if (end == at) return false;  // no signature
  // With nonce 5, the query "a=1&timestamp=5&signature=s&b=2" leaves "b=2" here, and the signed
  // text is "b=2&timestamp=5". The path's own "a=1" stays out of it.
  const std::string rest = end == std::string::npos ? std::string() : request.query.substr(end + 1);
  return SignMatches(request, secret, rest.empty() ? "timestamp=" + *nonce : rest + "&timestamp=" + *nonce);
}

}  // namespace korvath::testing
