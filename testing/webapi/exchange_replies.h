#pragma once
// Replies and checks for tests of the exchange agents against the stand-in in
// its HTTPS mode: JSON replies, the bearer token of a request read back with
// its HS256 signature checked, and the signature headers of the signed forms
// and queries recomputed (with OpenSSL, independently of the code under test).
//
//   class UpBitTest : public korvath::testing::ExchangeHttpsTest {};
//   TEST_F(UpBitTest, Login) {
//     api_.AddRoute("/v1/accounts", ExchangeJson(R"([{"currency":"KRW"}])"));
//     ... agent.SetBaseUrlA(api_.base_url().c_str()); agent.LoginA(...);
//     const auto claims = BearerClaims(LastRequest(), "secret");  // JSON text
//   }
//
// ExchangeHttpsTest makes the process's transfers trust the stand-in's CA
// (GfxHttpSetCaBundlePath, so the test program links the framework, as
// talvoro_exchange does) and restores the default after each test.
#include <optional>
#include <string>
#include <string_view>

#include "webapi_standin.h"

// From the framework's HTTP client (http_client.h), declared here so the
// stand-in's library needs no framework headers.
extern "C" __attribute__((visibility("default"))) void GfxHttpSetCaBundlePath(const char* pemPath);

namespace korvath::testing {

// A JSON reply ("application/json; charset=utf-8") with the given status.
Reply ExchangeJson(std::string body, int status = 200);

// The claims of the request's "Authorization: Bearer" token as JSON text,
// when the token has three parts, its header names HS256 and its signature
// is the HMAC-SHA-256 of header and claims under `secret`; else nullopt.
std::optional<std::string> BearerClaims(const RecordedRequest& request, std::string_view secret);

// The "Api-Sign" value for `text`: base64 of the lowercase hexadecimal
// HMAC-SHA-512 of the text under `secret`.
std::string ApiSignOf(std::string_view secret, std::string_view text);

// A signed form POST: its "Api-Sign" signs the form field "endpoint", the
// body as sent and the "Api-Nonce", joined by the byte 0x01.
bool FormSignatureValid(const RecordedRequest& request, std::string_view secret);

// A signed-query GET: its query carries "timestamp=<Api-Nonce>&signature=..."
// (behind the path's own query, if any) and its "Api-Sign" signs the rest of
// the query behind the signature, '&' and "timestamp=<nonce>" (only the
// latter when nothing follows the signature).
bool QuerySignatureValid(const RecordedRequest& request, std::string_view secret);

class ExchangeHttpsTest : public WebApiHttpsTest {
 protected:
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
  }
  void TearDown() override {
    GfxHttpSetCaBundlePath(nullptr);
    WebApiHttpsTest::TearDown();
  }
};

}  // namespace korvath::testing
