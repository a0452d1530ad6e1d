// The exchanges' request layer: hashes against the published vectors, URL
// encoding, the token, and each request form against the HTTPS stand-in
// (tokens read back with libjwt, signatures recomputed with OpenSSL).
#include "bitcoin_request.h"

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <jwt.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange_replies.h"
#include "exchange_settings.h"
#include "platform/sys/profile.h"

namespace ex = talvoro::exchange;
using korvath::testing::ExchangeJson;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

namespace {

// Sizes the string to two characters per byte before the call, because BitCoinHexLower writes into
// the caller's buffer and adds no terminator. Four bytes give exactly eight characters, and the
// string's own terminator stays untouched.
std::string Hex(const unsigned char* p, size_t n) {
  std::string s(2 * n, '\0');
  ex::BitCoinHexLower(p, n, s.data());
  return s;
}

// Takes ownership of a malloc'ed reply and frees it, so a pointer may be passed here only once.
// Null turns into the text "<null>", which makes a failed request show up as a readable mismatch
// instead of building a string from a null pointer.
std::string Take(char* reply) {
  std::string s = reply ? reply : "<null>";
  std::free(reply);
  return s;
}

// ---- hashes

struct DigestCase {
  std::string message;
  std::string sha512, sha384;
};

// Runs every message through the one-shot call and the incremental context, for both digest
// lengths. The 112-byte message is an edge case of the padding: 112 bytes plus the marker byte and
// the 16-byte length field make 129, one more than a 128-byte block, so the padding spills into a
// second block.
TEST(ExchangeHashes, Sha512And384MatchTheStandardVectors) {
  const std::vector<DigestCase> cases = {
      {"abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce8"
       "0e2a9ac94fa54ca49f",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqr"
       "stu",
       "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26"
       "545e96e55b874be909",
       "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
      {std::string(1000000, 'a'),
       "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa"
       "2e4eadb217ad8cc09b",
       "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8985"},
  };
  for (const auto& c : cases) {
    // Only the first 16 characters go into the trace, which keeps the million-character message
    // out of a failure report.
    SCOPED_TRACE(c.message.substr(0, 16));
    // 64 bytes hold either digest. With the last argument 1 only the first 48 bytes are the
    // SHA-384 result, so only those are compared.
    unsigned char out[64];
    ex::Sha512(c.message.data(), c.message.size(), out, 0);
    EXPECT_EQ(Hex(out, 64), c.sha512);
    ex::Sha512(c.message.data(), c.message.size(), out, 1);
    EXPECT_EQ(Hex(out, 48), c.sha384);
    // Fed in uneven pieces (1, 127, 129, 1, ... bytes) through the context.
    for (int is384 : {0, 1}) {
      ex::sha512_context_s ctx;
      ex::Sha512Start(&ctx, is384);
      // The sizes work the 128-byte block buffer at its edges: 1 + 127 fills a block exactly, 129
      // completes one and leaves a byte over, and 255 spans several. One round is 641 bytes, five
      // blocks and one byte, so each further round starts one byte later within a block.
      const size_t steps[] = {1, 127, 129, 1, 255, 128};
      for (size_t at = 0, i = 0; at < c.message.size(); ++i) {
        // The clamp makes the last piece end exactly at the message's end. For "abc" the pieces
        // are 1 and 2 bytes, since min(127, 3 - 1) is 2.
        const size_t n = std::min(steps[i % 6], c.message.size() - at);
        ex::Sha512Update(&ctx, c.message.data() + at, n);
        at += n;
      }
      ex::Sha512Finish(&ctx, out);
      EXPECT_EQ(Hex(out, is384 ? 48 : 64), is384 ? c.sha384 : c.sha512);
    }
  }
}

// Compares both HMAC lengths with the known answers through the one-shot call, then repeats the
// 512-bit one through the incremental calls.
TEST(ExchangeHashes, HmacMatchesRfc4231Cases) {
  struct Case {
    std::string key, data, hmac512, hmac384;  // case 5 gives the first 128 bits only
  };
  std::string key4;
  // Builds the 25-byte key 0x01, 0x02, up to 0x19.
  for (int i = 1; i <= 25; ++i) key4.push_back(static_cast<char>(i));
  // At 131 bytes the key is longer than the 128-byte block, so HMAC has to hash it first and use
  // the digest as the key.
  const std::string key131(131, '\xaa');
  const std::vector<Case> cases = {
      {std::string(20, '\x0b'), "Hi There",
       "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1"
       "702e696c203a126854",
       "afd03944d84895626b0825f4ab46907f15f9dadbe4101ec682aa034c7cebc59cfaea9ea9076ede7f4af152e8b2fa9cb6"},
      {"Jefe", "what do ya want for nothing?",
       "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b"
       "4b636e070a38bce737",
       "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39bf3e848279a722c806b485a47e67c807b946a337bee894"
       "2674278859e13292fb",
       "88062608d3e6ad8a0aa2ace014c8a86f0aa635d947ac9febe83ef4e55966144b2a5ab39dc13814b94e3ab6e101a34f27"},
      {key4, std::string(50, '\xcd'),
       "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3dba91ca5c11aa25eb4d679275cc5788063a5f19741120c4f"
       "2de2adebeb10a298dd",
       "3e8a69b7783c25851933ab6290af6ca77a9981480850009cc5577c6e1f573b4e6801dd23c4a7d679ccf8a386c674cffb"},
      {std::string(20, '\x0c'), "Test With Truncation", "415fad6271580a531d4179bc891d87a6",
       "3abf34c3503b2a23a46efc619baef897"},
      {key131, "Test Using Larger Than Block-Size Key - Hash Key First",
       "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0a"
       "ec8b915a985d786598",
       "4ece084485813e9088d2c63a041bc5b44f9ef1012a2b588f3cd11f05033ac4c60c2ef6ab4030fe8296248df163f44952"},
      {key131,
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944b6022cac3c4982b10d5eeb55c3e4de15134676fb6de044"
       "6065c97440fa8c6a58",
       "6617178e941f020d351e2f254e8fd32c602420feb0b8fb9adccebb82461e99c5a678cc31e799176d3860e6110c46523e"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i + 1));
    const Case& c = cases[i];
    unsigned char out[64];
    ex::Sha512Hmac(c.key.data(), c.key.size(), c.data.data(), c.data.size(), out, 0);
    // Cutting the result to the expected text's length lets full and truncated vectors share one
    // check. A full SHA-512 value compares all 128 digits; the truncated case has 32 digits and so
    // compares 16 bytes.
    EXPECT_EQ(Hex(out, 64).substr(0, c.hmac512.size()), c.hmac512);
    ex::Sha512Hmac(c.key.data(), c.key.size(), c.data.data(), c.data.size(), out, 1);
    EXPECT_EQ(Hex(out, 48).substr(0, c.hmac384.size()), c.hmac384);
    // The incremental form, the data in two pieces.
    ex::sha512_context_s ctx;
    ex::Sha512HmacStart(&ctx, c.key.data(), c.key.size(), 0);
    // The split at 3 requires data of at least 3 bytes, otherwise size() - 3 would wrap around.
    // The shortest entry, "Hi There", is fed as 3 and 5 bytes.
    ex::Sha512HmacUpdate(&ctx, c.data.data(), 3);
    ex::Sha512HmacUpdate(&ctx, c.data.data() + 3, c.data.size() - 3);
    ex::Sha512HmacFinish(&ctx, out);
    EXPECT_EQ(Hex(out, 64).substr(0, c.hmac512.size()), c.hmac512);
  }
}

// Pins the construction down as plain HMAC-SHA-512 cut to 32 bytes. HMAC over the SHA-512/256 hash
// would give other values, because that hash starts from different initial values. The call takes
// no key length: the key is 32 bytes.
TEST(ExchangeHashes, HmacSha512256IsTheFirstHalfOfHmacSha512) {
  unsigned char key[32];
  // Fills the key with 0xa0 to 0xbf, 32 different bytes, so a swapped or skipped key byte changes
  // the result.
  for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(0xa0 + i);
  const std::string data = "the secret key of an account";
  unsigned char ours[32];
  ex::HmacSha512256(ours, data.data(), data.size(), key);
  unsigned char full[64];
  unsigned int n = 0;
  HMAC(EVP_sha512(), key, 32, reinterpret_cast<const unsigned char*>(data.data()), data.size(), full, &n);
  ASSERT_EQ(n, 64u);
  EXPECT_EQ(Hex(ours, 32), Hex(full, 32));
}

// ---- texts

TEST(ExchangeTexts, UrlEncodeKeepsTheSafeSetAndEscapesTheRest) {
  // '&' and '=' pass through, so an encoded form keeps its field structure, while '/' becomes %2F.
  // A space becomes %20, not '+', and a literal '+' becomes %2B. Bytes are escaped one at a time
  // with uppercase digits, so one three-byte UTF-8 character yields three escapes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"endpoint=/info/balance&xcoin=1", "endpoint=%2Finfo%2Fbalance&xcoin=1"},
      {"aZ09@.=\\-_:&", "aZ09@.=\\-_:&"},
      {"a b+c?d/", "a%20b%2Bc%3Fd%2F"},
      {"\xea\xb0\x80\x7f%", "%EA%B0%80%7F%25"},
      {"", ""},
  };
  // An empty input must give an allocated empty string, while null gives null. Take keeps the two
  // apart, since null would read as "<null>".
  for (const auto& [in, want] : cases) EXPECT_EQ(Take(ex::BitCoinUrlEncode(in.c_str())), want) << in;
  EXPECT_EQ(ex::BitCoinUrlEncode(nullptr), nullptr);
}

TEST(ExchangeTexts, HexIsLowercaseHighHalfFirstWithoutTerminator) {
  const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  char out[10];
  // The filler shows where writing stops: four bytes fill positions 0 to 7, and position 8 must
  // still be 'x'. The string below is built with an explicit length because nothing terminates the
  // digits.
  std::memset(out, 'x', sizeof out);
  ex::BitCoinHexLower(bytes, 4, out);
  EXPECT_EQ(std::string(out, 9), "000fa5ffx");
}

TEST(ExchangeTexts, NonceIsTheMillisecondClock) {
  // The clock is read before and after the call, and the nonce must lie between the readings. The
  // bounds are inclusive because all three can fall in the same millisecond.
  const auto before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const uint64_t nonce = ex::BitCoinNonce();
  const auto after =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_GE(nonce, static_cast<uint64_t>(before));
  EXPECT_LE(nonce, static_cast<uint64_t>(after));
}

// The collector has the shape of a libcurl write callback: it gets a size and a count, and returns
// the number of bytes it took. libcurl aborts the transfer when that number differs from what it
// offered.
TEST(ExchangeTexts, ReplyCollectorAppendsAndTerminates) {
  ex::reply_buffer_s reply;
  char a[] = "{\"a\":", b[] = "1}";
  EXPECT_EQ(ex::BitCoinCollectReply(a, 1, 5, &reply), 5u);
  // Size 2 and count 1 check that the two factors are multiplied: 5 bytes, then 2, make a length
  // of 7 with the terminator not counted.
  EXPECT_EQ(ex::BitCoinCollectReply(b, 2, 1, &reply), 2u);
  ASSERT_NE(reply.data, nullptr);
  EXPECT_EQ(reply.length, 7);
  EXPECT_STREQ(reply.data, "{\"a\":1}");
  std::free(reply.data);
  // A reply that cannot grow any more ends the transfer and says so.
  ex::reply_buffer_s full;
  // Two below INT_MAX, five more bytes would overflow the int length. The collector has to notice
  // this from the length alone, as data is still null, and it leaves data null.
  full.length = INT_MAX - 2;
  full.report_alloc = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ex::BitCoinCollectReply(a, 1, 5, &full), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to allocate memory.\n");
  EXPECT_TRUE(full.failed);
  EXPECT_EQ(full.data, nullptr);
}

// ---- the token

struct Decoded {
  // Owns the decoded token and frees it on destruction. Pass it by reference, as Decode does; a
  // copy would free the same token twice.
  jwt_t* jwt = nullptr;
  ~Decoded() { jwt_free(jwt); }
  std::string Claims() const {
    // With a null name libjwt returns the whole claim set as one JSON text, which the caller must
    // free.
    char* json = jwt_get_grants_json(jwt, nullptr);
    std::string s = json ? json : "";
    std::free(json);
    return s;
  }
};

// Decodes and verifies (HS256 under `secret`) with libjwt; null jwt when it fails.
void Decode(const std::string& token, const std::string& secret, Decoded& out) {
  // jwt_decode checks the signature when it is given a key, so a token signed under another secret
  // ends here with a null jwt, just like a malformed one. Callers test out.jwt and need no second
  // result.
  if (jwt_decode(&out.jwt, token.c_str(), reinterpret_cast<const unsigned char*>(secret.data()),
                 static_cast<int>(secret.size())) != 0)
    out.jwt = nullptr;
}

TEST(ExchangeToken, ClaimsInOrderAndHashedQuery) {
  // The nonce is passed both as text and as a number; in the claims it appears as a number,
  // without quotes. The final 1 asks for the query's hash in place of the query itself.
  char* token = ex::BitCoinMakeJwt("ak-1", "market=KRW-BTC", "1700000000123", 1700000000123ULL, "sk-1", 1);
  ASSERT_NE(token, nullptr);
  const std::string text = Take(token);
  Decoded d;
  Decode(text, "sk-1", d);
  ASSERT_NE(d.jwt, nullptr);
  EXPECT_EQ(jwt_get_alg(d.jwt), JWT_ALG_HS256);
  unsigned char digest[64];
  ex::Sha512("market=KRW-BTC", 14, digest, 0);
  std::string upper = Hex(digest, 64);
  // The query_hash claim is written in uppercase hex, while Hex gives lowercase, so the expected
  // digest is converted first.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(d.Claims(), "{\"access_key\":\"ak-1\",\"nonce\":1700000000123,\"query_hash\":\"" + upper +
                            "\",\"query_hash_alg\":\"SHA512\"}");
  // The same token under a different secret must not decode, which also proves that Decode really
  // verifies and does not just parse.
  Decoded wrong;
  Decode(text, "sk-2", wrong);
  EXPECT_EQ(wrong.jwt, nullptr);
  EXPECT_EQ(ex::BitCoinMakeJwt(nullptr, "q", "1", 1, "sk", 0), nullptr);
  EXPECT_EQ(ex::BitCoinMakeJwt("ak", "q", nullptr, 1, "sk", 0), nullptr);
}

// ---- requests against the HTTPS stand-in

class ExchangeRequestTest : public korvath::testing::ExchangeHttpsTest {
 protected:
  // Runs even when an ASSERT ended the test early, so the short limits set by the stalled-peer
  // test cannot carry over into the next one.
  void TearDown() override {
    ex::SetTransferLimitsForTesting(0, 0);
    korvath::testing::ExchangeHttpsTest::TearDown();
  }
  // Returns a copy. Base().c_str() is valid until the end of the full expression, which covers a
  // single call; tests that keep the pointer longer store the string in a local first.
  std::string Base() const { return api_.base_url(); }

  // The claims of the request's token, verified with libjwt under `secret`.
  std::string TokenClaims(const RecordedRequest& r, const std::string& secret) {
    // Uses EXPECT throughout because gtest's ASSERT macros work only in functions returning void.
    // A missing header becomes "", and a failed verification returns "", so the caller's search
    // for a claim then fails instead of crashing.
    const std::string auth = r.Header("Authorization").value_or("");
    EXPECT_EQ(auth.rfind("Bearer ", 0), 0u) << auth;
    Decoded d;
    // 7 is the length of "Bearer ". The min keeps substr from throwing when the header is shorter
    // than that.
    Decode(auth.substr(std::min<size_t>(7, auth.size())), secret, d);
    EXPECT_NE(d.jwt, nullptr) << "token does not verify";
    return d.jwt ? d.Claims() : "";
  }
  // Keeps the order of r.headers, which looking a header up by name cannot show; the order checks
  // below depend on it.
  static std::vector<std::string> HeaderNames(const RecordedRequest& r) {
    std::vector<std::string> names;
    for (const auto& h : r.headers) names.push_back(h.name);
    return names;
  }
};

TEST_F(ExchangeRequestTest, JwtGetJoinsPathAndQueryAndCarriesTheQueryClaim) {
  api_.AddRoute("/v1/ticker", ExchangeJson("[{\"market\":\"KRW-BTC\"}]"));
  // The outputs start at -1, a value the successful call must replace, so one that is never
  // written is noticed.
  int length = -1, code = -1;
  long status = -1;
  const std::string reply =
      Take(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/ticker?markets=", ex::kMethodGet,
                                 "KRW-BTC", nullptr, 0, "ak", "sk", &length, &code, &status));
  EXPECT_EQ(reply, "[{\"market\":\"KRW-BTC\"}]");
  EXPECT_EQ(length, static_cast<int>(reply.size()));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(status, 200);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "GET");
  // The path already ends in "?markets=", and the query is appended to it as it is.
  EXPECT_EQ(r.target, "/v1/ticker?markets=KRW-BTC");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "Mozilla/4.0 (compatible UPBIT API C Client)");
  // A recorded TLS version shows that the request arrived over an encrypted connection.
  EXPECT_FALSE(r.tls_version.empty());
  const std::string claims = TokenClaims(r, "sk");
  // With the hash option 0 the token carries the query text itself. It holds just the query
  // argument, "KRW-BTC", without the "markets=" that belongs to the path.
  EXPECT_NE(claims.find("\"query\":\"KRW-BTC\""), std::string::npos) << claims;
  EXPECT_EQ(claims.rfind("{\"access_key\":\"ak\",\"nonce\":", 0), 0u) << claims;
}

TEST_F(ExchangeRequestTest, JwtVariantsPostFormAndJson) {
  api_.AddRoute("/v1/orders", ExchangeJson("{\"uuid\":\"u1\"}", 201));
  const std::string form = "market=KRW-BTC&side=bid&volume=0.01";
  struct Case {
    ex::JwtVariant variant;
    int method;
    const char* userAgent;
    // The JSON case lists two values, Accept and then Content-Type. The form cases list
    // Content-Type only, and an empty list means that no content header is checked for that
    // variant.
    std::vector<std::string> contentHeaders;  // header lines behind Authorization, as sent
  };
  const std::vector<Case> cases = {
      {ex::JwtVariant::kUpBit, ex::kMethodPostForm, "Mozilla/4.0 (compatible UPBIT API C Client)", {}},
      {ex::JwtVariant::kNaver,
       ex::kMethodPostForm,
       "Mozilla/4.0 (compatible COINONE API C Client)",
       {"application/x-www-form-urlencoded; charset=utf-8"}},
      {ex::JwtVariant::kOpenBank,
       ex::kMethodPostJson,
       "Mozilla/4.0 (compatible UPBIT API C Client)",
       {"application/json", "application/json; charset=utf-8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userAgent);
    api_.ClearRequests();
    // Query and body are separate arguments. In the JSON case they differ: the body is sent as
    // given, while the token's query claim still holds the form text.
    const std::string body = c.method == ex::kMethodPostJson ? "{\"a\":1}" : form;
    long status = 0;
    int length = 0;
    const std::string reply =
        Take(ex::BitCoinRequestJwt(c.variant, nullptr, Base().c_str(), "/v1/orders", c.method, form.c_str(),
                                   body.c_str(), 0, "ak", "sk", &length, nullptr, &status));
    EXPECT_EQ(reply, "{\"uuid\":\"u1\"}");
    EXPECT_EQ(status, 201);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.method, "POST");
    // For a POST the query argument goes into the token only; the target stays the bare path.
    EXPECT_EQ(r.target, "/v1/orders");
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.Header("User-Agent").value_or(""), c.userAgent);
    EXPECT_NE(TokenClaims(r, "sk").find("\"query\":\"" + form + "\""), std::string::npos);
    if (c.method == ex::kMethodPostJson) {
      const auto names = HeaderNames(r);
      const auto at = std::find(names.begin(), names.end(), "Authorization");
      // Ensures that two headers follow Authorization before at + 1 and at + 2 are read.
      ASSERT_LE(at + 3, names.end());
      EXPECT_EQ(*(at + 1), "Accept");
      EXPECT_EQ(*(at + 2), "Content-Type");
      EXPECT_EQ(r.Header("Accept").value_or(""), c.contentHeaders[0]);
      EXPECT_EQ(r.Header("Content-Type").value_or(""), c.contentHeaders[1]);
    } else if (!c.contentHeaders.empty()) {
      // Comparing the whole list also catches a duplicate. libcurl adds its own Content-Type to a
      // form POST unless a custom one replaces it.
      EXPECT_EQ(r.HeaderValues("Content-Type"), c.contentHeaders);
      EXPECT_EQ(r.FormField("side").value_or(""), "bid");
    }
  }
}

TEST_F(ExchangeRequestTest, JwtEmptyQueryCarriesOnlyKeyAndNonceAndHashOptionHashes) {
  api_.AddRoute("/v1/accounts", ExchangeJson("[]"));
  const uint64_t before = ex::BitCoinNonce();
  // The hash option is on, but the query is empty, so neither a query nor a hash claim may appear.
  std::free(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/accounts", ex::kMethodGet, "",
                                  nullptr, 1, "ak", "sk", nullptr, nullptr));
  const std::string claims = TokenClaims(LastRequest(), "sk");
  Decoded d;
  // Decodes the token a second time to read the nonce as a number. It can then be bracketed by two
  // clock readings and put into the exact claim text expected below.
  Decode(LastRequest().Header("Authorization").value_or("").substr(7), "sk", d);
  ASSERT_NE(d.jwt, nullptr);
  const long nonce = jwt_get_grant_int(d.jwt, "nonce");
  EXPECT_GE(static_cast<uint64_t>(nonce), before);
  EXPECT_LE(static_cast<uint64_t>(nonce), ex::BitCoinNonce());
  EXPECT_EQ(claims, "{\"access_key\":\"ak\",\"nonce\":" + std::to_string(nonce) + "}");

  api_.ClearRequests();
  std::free(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/accounts?", ex::kMethodGet,
                                  "state=done", nullptr, 1, "ak", "sk", nullptr, nullptr));
  const std::string hashed = TokenClaims(LastRequest(), "sk");
  EXPECT_NE(hashed.find("\"query_hash_alg\":\"SHA512\""), std::string::npos) << hashed;
  // The closing quote and colon are part of the search text, so it matches a claim named query but
  // not query_hash or query_hash_alg.
  EXPECT_EQ(hashed.find("\"query\":"), std::string::npos) << hashed;
}

// The caller owns the handle passed in: it outlives each call and is cleaned up here. Redirect
// following belongs to the kNaver variant, as the kUpBit call at the end shows by returning the
// 302 itself.
TEST_F(ExchangeRequestTest, NaverFollowsRedirectsOnItsHandleAndResetsIt) {
  Reply moved = Reply::Status(302);
  moved.headers.push_back({"Location", "/v1/new"});
  api_.AddRoute("/v1/old", moved);
  api_.AddRoute("/v1/new", ExchangeJson("{\"ok\":1}"));
  CURL* handle = curl_easy_init();
  ASSERT_NE(handle, nullptr);
  for (int i = 0; i < 2; ++i) {  // the reset handle serves the next call
    long status = 0;
    EXPECT_EQ(Take(ex::BitCoinRequestJwt(ex::JwtVariant::kNaver, handle, Base().c_str(), "/v1/old", ex::kMethodGet,
                                         nullptr, nullptr, 0, "ak", "sk", nullptr, nullptr, &status)),
              "{\"ok\":1}");
    EXPECT_EQ(status, 200);
  }
  curl_easy_cleanup(handle);
  EXPECT_EQ(api_.RequestsTo("/v1/new").size(), 2u);
  // The other variants take the redirect as the reply.
  long status = 0;
  std::free(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/old", ex::kMethodGet, nullptr,
                                  nullptr, 0, "ak", "sk", nullptr, nullptr, &status));
  EXPECT_EQ(status, 302);
  // Still two, so the last call did not go on to the new location.
  EXPECT_EQ(api_.RequestsTo("/v1/new").size(), 2u);
}

TEST_F(ExchangeRequestTest, SignedFormCarriesVerifiableHeadersAndNullParamsSignLikeEmpty) {
  api_.AddRoute("/info/balance", ExchangeJson("{\"status\":\"0000\"}"));
  std::vector<RecordedRequest> seen;
  // The cast is needed: a bare nullptr has its own type, and the braced list could not be deduced
  // as a list of const char*.
  for (const char* params : {"currency=BTC", "", static_cast<const char*>(nullptr)}) {
    api_.ClearRequests();
    int length = 0;
    long status = 0;
    EXPECT_EQ(Take(ex::BitCoinRequestSigned(Base().c_str(), "/info/balance", params, "ak", "sk", &length, &status)),
              "{\"status\":\"0000\"}");
    // {"status":"0000"} is 17 characters, so the reported length leaves out the terminator.
    EXPECT_EQ(length, 17);
    EXPECT_EQ(status, 200);
    seen.push_back(LastRequest());
  }
  // The reference stays valid because nothing is added to the vector from here on.
  const RecordedRequest& r = seen[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/info/balance");
  EXPECT_EQ(r.body, "endpoint=%2Finfo%2Fbalance&currency=BTC");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "Mozilla/4.0 (compatible XCoin API C Client)");
  const auto names = HeaderNames(r);
  const auto at = std::find(names.begin(), names.end(), "Api-Key");
  // Four headers from Api-Key on must exist before the range at to at + 4 is copied.
  ASSERT_LE(at + 4, names.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"Api-Key", "Api-Sign", "Api-Nonce", "api-client-type"}));
  EXPECT_EQ(r.Header("Api-Key").value_or(""), "ak");
  EXPECT_EQ(r.Header("api-client-type").value_or(""), "1");
  const std::string nonce = r.Header("Api-Nonce").value_or("");
  // The signed text is the path, the body and the nonce, joined by 0x01 bytes. The path enters it
  // unescaped, although the body carries the same path as %2Finfo%2Fbalance. The first literal
  // must end right after \x01, since a hex escape swallows any hex digits that follow it.
  EXPECT_EQ(r.Header("Api-Sign").value_or(""),
            korvath::testing::ApiSignOf("sk", "/info/balance\x01" + r.body + "\x01" + nonce));
  EXPECT_TRUE(korvath::testing::FormSignatureValid(r, "sk"));
  EXPECT_FALSE(korvath::testing::FormSignatureValid(r, "other"));
  // Empty and null parameters both leave the '&' behind the endpoint. Bodies are compared
  // directly, but each signature is checked against its own request, because it also covers that
  // request's nonce.
  for (size_t i : {1, 2}) {
    EXPECT_EQ(seen[i].body, "endpoint=%2Finfo%2Fbalance&");
    EXPECT_TRUE(korvath::testing::FormSignatureValid(seen[i], "sk"));
  }
}

TEST_F(ExchangeRequestTest, QuerySignedGetCarriesTimestampTagAndSignature) {
  // Writing null removes the stored key, so the request below has to draw a new one and save it.
  platform::AppProfile().WriteProfileString(ex::kExchangeSection, u"QuerySignatureKey", nullptr);
  api_.AddRoute("/api/v3", ExchangeJson("{\"balances\":[]}"));
  testing::internal::CaptureStdout();
  long status = 0;
  EXPECT_EQ(Take(ex::BitCoinRequestQuerySigned(Base().c_str(), "/api/v3/account", "symbol=BTCUSDT&limit=5", "ak-q",
                                               "sk-q", nullptr, &status)),
            "{\"balances\":[]}");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 200);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/v3/account");
  const std::string nonce = r.Header("Api-Nonce").value_or("");
  EXPECT_EQ(r.Header("X-MBX-APIKEY").value_or(""), "ak-q");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "Mozilla/4.0 (compatible XCoin API C Client)");
  // The tag: HMAC-SHA-512-256 of the secret under the installation's key.
  unsigned char key[32];
  // Called after the request, this returns the key the request stored, which lets the test compute
  // the same tag independently.
  ASSERT_TRUE(ex::QuerySignatureKey(key));
  unsigned char mac[64];
  unsigned int n = 0;
  // The account's secret is the message here and the installation's key is the HMAC key. The tag
  // therefore depends on neither time nor query, and the same value is expected again in the
  // second request.
  HMAC(EVP_sha512(), key, 32, reinterpret_cast<const unsigned char*>("sk-q"), 4, mac, &n);
  const std::string tag = Hex(mac, 32);
  // The order in the URL differs from the order that is signed. The URL has timestamp, signature
  // and then the caller's query; the Api-Sign text has the query first and the timestamp last. One
  // nonce serves as both the timestamp and the Api-Nonce header.
  EXPECT_EQ(r.query, "timestamp=" + nonce + "&signature=" + tag + "&symbol=BTCUSDT&limit=5");
  EXPECT_EQ(r.Header("Api-Sign").value_or(""),
            korvath::testing::ApiSignOf("sk-q", "symbol=BTCUSDT&limit=5&timestamp=" + nonce));
  EXPECT_TRUE(korvath::testing::QuerySignatureValid(r, "sk-q"));
  // The traces name the URL without its query, and never a key or signature.
  EXPECT_EQ(out, "url : [" + Base() + "/api/v3/account]\ntime : " + nonce + "\n");
  EXPECT_EQ(out.find(tag), std::string::npos);

  // A path with its own query continues it behind '&'; no query: timestamp alone is signed.
  api_.ClearRequests();
  std::free(ex::BitCoinRequestQuerySigned(Base().c_str(), "/api/v3/klines?symbol=BTCUSDT&interval=1d", nullptr, "ak-q",
                                          "sk-q", nullptr));
  const RecordedRequest k = LastRequest();
  const std::string kn = k.Header("Api-Nonce").value_or("");
  EXPECT_EQ(k.query, "symbol=BTCUSDT&interval=1d&timestamp=" + kn + "&signature=" + tag);
  EXPECT_EQ(k.Header("Api-Sign").value_or(""), korvath::testing::ApiSignOf("sk-q", "timestamp=" + kn));
  EXPECT_TRUE(korvath::testing::QuerySignatureValid(k, "sk-q"));
}

TEST(ExchangeSettingsTest, QuerySignatureKeyIsDrawnOnceAndKept) {
  auto& profile = platform::AppProfile();
  // The profile is shared by the tests of this process, so the entry is removed first and the
  // result does not depend on which test ran before.
  profile.WriteProfileString(ex::kExchangeSection, u"QuerySignatureKey", nullptr);
  unsigned char a[32], b[32];
  ASSERT_TRUE(ex::QuerySignatureKey(a));
  const std::u16string stored = profile.GetProfileString(ex::kExchangeSection, u"QuerySignatureKey", u"");
  // The 32-byte key is stored as 64 hex digits.
  ASSERT_EQ(stored.size(), 64u);
  ASSERT_TRUE(ex::QuerySignatureKey(b));
  EXPECT_EQ(Hex(a, 32), Hex(b, 32));
  const std::string hexA = Hex(a, 32);
  // Hex digits are ASCII, so copying them character by character gives the same text in UTF-16.
  EXPECT_EQ(std::u16string(hexA.begin(), hexA.end()), stored);
  EXPECT_NE(Hex(a, 32), std::string(64, '0'));
  // Another installation draws another key; a damaged entry is replaced.
  profile.WriteProfileString(ex::kExchangeSection, u"QuerySignatureKey", u"not-hex");
  ASSERT_TRUE(ex::QuerySignatureKey(b));
  EXPECT_NE(Hex(a, 32), Hex(b, 32));
}

TEST(ExchangeSettingsTest, BaseUrlsComeFromTheProfileElseTheDefault) {
  auto& profile = platform::AppProfile();
  // With no entry in the profile the address falls back to the built-in default.
  profile.WriteProfileString(ex::kExchangeSection, ex::BaseUrlKey(ex::ExchangeKind::kBinance), nullptr);
  EXPECT_EQ(ex::ExchangeBaseUrl(ex::ExchangeKind::kBinance), ex::DefaultBaseUrl(ex::ExchangeKind::kBinance));
  EXPECT_EQ(std::string(ex::DefaultBaseUrl(ex::ExchangeKind::kOpenBank)).substr(0, 8), "https://");
  EXPECT_NE(std::string(ex::DefaultBaseUrl(ex::ExchangeKind::kOpenBank)).find("/v2.0"), std::string::npos);
  // The address is 21 + 200 = 221 characters long and is read back cut to 99, with its beginning
  // intact.
  profile.WriteProfileString(ex::kExchangeSection, ex::BaseUrlKey(ex::ExchangeKind::kBinance),
                             (u"https://example.test/" + std::u16string(200, u'x')).c_str());
  const std::string url = ex::ExchangeBaseUrl(ex::ExchangeKind::kBinance);
  EXPECT_EQ(url.size(), 99u);
  EXPECT_EQ(url.rfind("https://example.test/", 0), 0u);
  // Removes the override so that later readers of this setting get the default again.
  profile.WriteProfileString(ex::kExchangeSection, ex::BaseUrlKey(ex::ExchangeKind::kBinance), nullptr);
  profile.WriteProfileString(ex::kExchangeSection, u"Naver-LoginAppId", u"0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(ex::NaverLoginAppId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  // A value without the form of a GUID is treated as no id at all and reads back as an empty
  // string.
  profile.WriteProfileString(ex::kExchangeSection, u"Naver-LoginAppId", u"not a guid");
  EXPECT_EQ(ex::NaverLoginAppId(), "");
}

TEST_F(ExchangeRequestTest, MissingArgumentsMakeNoRequestAndWriteNothing) {
  // The table below stores pointers into this string, so it must be a named local that outlives
  // the loop.
  const std::string base = Base();
  struct Args {
    const char *base, *path, *ak, *sk;
  };
  // Each row leaves out one argument, some as null and some as an empty text; both count as
  // missing.
  const std::vector<Args> cases = {{nullptr, "/p", "ak", "sk"},    {"", "/p", "ak", "sk"},
                                   {base.c_str(), "", "ak", "sk"}, {base.c_str(), nullptr, "ak", "sk"},
                                   {base.c_str(), "/p", "", "sk"}, {base.c_str(), "/p", "ak", nullptr}};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const auto& a : cases) {
    // -5 is a marker: it must still be there afterwards, because a refused call leaves its outputs
    // alone.
    int length = -5, code = -5;
    EXPECT_EQ(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, a.base, a.path, 0, "q", nullptr, 0, a.ak, a.sk,
                                    &length, &code),
              nullptr);
    EXPECT_EQ(ex::BitCoinRequestSigned(a.base, a.path, "x=1", a.ak, a.sk, &length), nullptr);
    EXPECT_EQ(ex::BitCoinRequestQuerySigned(a.base, a.path, "x=1", a.ak, a.sk, &length), nullptr);
    EXPECT_EQ(length, -5);
    EXPECT_EQ(code, -5);
  }
  // The query-signed form normally prints its URL and time, so empty output shows that the
  // arguments are checked before anything is traced.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Texts beyond their limits are refused as well: a URL, a key header line.
  int code = -5;
  EXPECT_EQ(
      ex::BitCoinRequestJwt(ex::JwtVariant::kOpenBank, nullptr, base.c_str(), ("/" + std::string(300, 'p')).c_str(), 0,
                            nullptr, nullptr, 0, "ak", "sk", nullptr, &code),
      nullptr);
  EXPECT_EQ(code, -5);  // only the first variant reports a code
  code = -5;
  EXPECT_EQ(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, base.c_str(), ("/" + std::string(6000, 'p')).c_str(),
                                  0, nullptr, nullptr, 0, "ak", "sk", nullptr, &code),
            nullptr);
  // A text that is too long is reported differently from a missing argument: kUpBit sets the code
  // to 99 here, while in the loop above it left the code untouched.
  EXPECT_EQ(code, 99);
  const std::string longKey(200, 'k');
  EXPECT_EQ(ex::BitCoinRequestSigned(base.c_str(), "/info/balance", nullptr, longKey.c_str(), "sk", nullptr), nullptr);
  EXPECT_EQ(ex::BitCoinRequestQuerySigned(base.c_str(), "/api/v3/account", nullptr, longKey.c_str(), "sk", nullptr),
            nullptr);
  EXPECT_EQ(api_.request_count(), 0u);
}

// An HTTP error is not a transfer failure. The code is 0 and the error body is returned like any
// other reply, so a caller has to look at the status to tell a 401 from a success.
TEST_F(ExchangeRequestTest, NonSuccessStatusIsReportedWithItsBody) {
  api_.AddRoute("/v1/accounts", ExchangeJson("{\"error\":{\"name\":\"invalid_access_key\"}}", 401));
  long status = 0;
  int code = -1;
  EXPECT_EQ(Take(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/accounts", 0, nullptr,
                                       nullptr, 0, "ak", "sk", nullptr, &code, &status)),
            "{\"error\":{\"name\":\"invalid_access_key\"}}");
  EXPECT_EQ(status, 401);
  EXPECT_EQ(code, 0);
}

TEST_F(ExchangeRequestTest, StalledPeerEndsWithinTheLimit) {
  // The empty route answers for whatever path is asked, so the three request forms below all reach
  // the same silent reply.
  api_.AddRoute("", Reply::NeverAnswer());
  ex::SetTransferLimitsForTesting(500, 800);
  const std::string base = Base();
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  // Both outputs start at values the failed call has to change: the code becomes libcurl's timeout
  // error, and the status becomes 0 because no response line ever arrived.
  int code = 0;
  long status = -1;
  EXPECT_EQ(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, base.c_str(), "/v1/accounts", 0, nullptr, nullptr, 0,
                                  "ak", "sk", nullptr, &code, &status),
            nullptr);
  EXPECT_EQ(code, CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ex::BitCoinRequestSigned(base.c_str(), "/info/balance", nullptr, "ak", "sk", nullptr), nullptr);
  EXPECT_EQ(ex::BitCoinRequestQuerySigned(base.c_str(), "/api/v3/account", nullptr, "ak", "sk", nullptr), nullptr);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const std::string err = testing::internal::GetCapturedStderr();
  // The limit covers all three calls, which run one after another, so none of them may hang.
  EXPECT_LT(elapsed, std::chrono::seconds(6));
  // rfind with position 0 tests for a prefix: the first thing on stderr must be libcurl's failure
  // message.
  EXPECT_EQ(err.rfind("curl_easy_perform() failed: ", 0), 0u) << err;
  // Each request did reach the server, exactly once, so the calls timed out waiting for the answer
  // and were not retried.
  EXPECT_EQ(api_.request_count(), 3u);
}

TEST_F(ExchangeRequestTest, UntrustedAuthorityFailsBeforeAnythingIsSent) {
  api_.AddRoute("", ExchangeJson("{}"));
  // Switches to an authority that did not sign the server's certificate. The TLS handshake then
  // fails before any HTTP data is sent, so no token or key header leaves the client, and the
  // request count stays 0.
  GfxHttpSetCaBundlePath(api_.other_ca_cert_path().c_str());
  testing::internal::CaptureStderr();
  int code = 0;
  EXPECT_EQ(ex::BitCoinRequestJwt(ex::JwtVariant::kUpBit, nullptr, Base().c_str(), "/v1/accounts", 0, nullptr, nullptr,
                                  0, "ak", "sk", nullptr, &code),
            nullptr);
  EXPECT_EQ(code, CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(ex::BitCoinRequestSigned(Base().c_str(), "/info/balance", nullptr, "ak", "sk", nullptr), nullptr);
  // Called to end the capture; the text itself is not checked.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(ExchangeRequestTest, TrustsTheEnvironmentBundleWhenNoneIsSet) {
  api_.AddRoute("", ExchangeJson("{}"));
  // Clears the explicitly set bundle, so the lookup has to fall back to the environment variable.
  GfxHttpSetCaBundlePath(nullptr);
  setenv("KORVATH_CA_BUNDLE", api_.ca_cert_path().c_str(), 1);
  EXPECT_EQ(ex::ExchangeCaBundle(), api_.ca_cert_path());
  EXPECT_EQ(Take(ex::BitCoinRequestJwt(ex::JwtVariant::kOpenBank, nullptr, Base().c_str(), "/v2.0/user/me", 0, nullptr,
                                       nullptr, 0, "ak", "sk", nullptr, nullptr)),
            "{}");
  // The environment belongs to the whole process, so the variable is removed again before other
  // tests run.
  unsetenv("KORVATH_CA_BUNDLE");
}

}  // namespace
