// The REST client against the web-API stand-in: methods, authentication, the
// key header, SOAP envelopes, reply headers, failures and TLS.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "rest_client.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiHttpsTest;
using korvath::testing::WebApiTest;
using Clock = std::chrono::steady_clock;

// Runs during static initialisation, before any test starts, because libcurl's global setup
// belongs ahead of all other use of the library. Each test asserts the result first, so a failed
// setup shows up as that and not as a puzzling network error.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

class RestClientTest : public WebApiTest {
 protected:
  // Gives the request recorded last, within two seconds. A test that sends several requests clears
  // the record before the next one, or an earlier request could be taken for the new one.
  RecordedRequest Last() { return LastRequest(std::chrono::seconds(2)); }
};

// Leaves the time of day and the day of the week at zero, which matches the zeros Encipher passes
// for the time parts.
SYSTEMTIME Date(WORD y, WORD m, WORD d) {
  SYSTEMTIME t{};
  t.wYear = y;
  t.wMonth = m;
  t.wDay = d;
  return t;
}

// Produces the texts that setCryptedAuth expects. The date goes into the cipher along with the
// key, so the client can read the result only when it is given the same day. A null result becomes
// an empty string, which the caller has to check for; the cipher's heap block is freed here.
std::string Encipher(const char* plain, const char* key, const SYSTEMTIME& d) {
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

TEST_F(RestClientTest, MethodsSendTheKeyTypeAndBody) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("issues", Reply::Ok("{\"ok\":1}", "application/json"));
  RestClient rc;
  rc.setRedmineAccessKey(u"k3y");
  const std::string url = api_.url("/issues/7.json");
  const std::string body = "{\"issue\":{\"subject\":\"x\"}}";
  // The four methods take different arguments, so captureless lambdas bring them to one function
  // pointer type. Type and body are separate flags because GET sends a content type without a
  // body, while DELETE sends neither.
  struct Case {
    const char* method;
    RestClient::response (*call)(RestClient&, const std::string&, const std::string&);
    bool sendsBody;
    bool sendsType;
  } cases[] = {
      {"GET", [](RestClient& c, const std::string& u, const std::string&) {
         return c.get(u.c_str(), nullptr, "application/json", nullptr, nullptr);
       }, false, true},
      {"POST", [](RestClient& c, const std::string& u, const std::string& b) {
         return c.post(u.c_str(), nullptr, b.data(), b.size(), "application/json", nullptr, nullptr);
       }, true, true},
      {"PUT", [](RestClient& c, const std::string& u, const std::string& b) {
         return c.put(u.c_str(), nullptr, b.data(), b.size(), "application/json", nullptr, nullptr);
       }, true, true},
      {"DELETE", [](RestClient& c, const std::string& u, const std::string&) {
         return c.del(u.c_str(), nullptr, nullptr);
       }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    api_.ClearRequests();
    const RestClient::response r = c.call(rc, url, body);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "{\"ok\":1}");
    // The status line is itself a key in the header map, next to the real headers.
    EXPECT_EQ(r.headers.count("HTTP/1.1 200 OK"), 1u);
    const RecordedRequest q = Last();
    EXPECT_EQ(q.method, c.method);
    EXPECT_EQ(q.path, "/issues/7.json");
    EXPECT_EQ(q.Header("X-Redmine-API-Key").value_or("-"), "k3y");
    EXPECT_FALSE(q.Header("Authorization"));
    EXPECT_EQ(q.Header("User-Agent").value_or(""),
              "Mozilla/5.0 (Linux; U; Android 4.1.2; ko-kr; SHV-E210L Build/JZO54K) AppleWebKit/534.30 (KHTML, "
              "like Gecko) Version/4.0 Mobile Safari/534.30");
    // The fallback "-" tells a missing header from an empty one: DELETE must send no Content-Type
    // line at all.
    EXPECT_EQ(q.Header("Content-Type").value_or("-"), c.sendsType ? "application/json" : "-");
    EXPECT_EQ(q.body, c.sendsBody ? body : "");
    if (std::string(c.method) == "PUT") {
      // Accept comes first, then Content-Type.
      std::string order;
      // Walks the recorded list because a lookup by name would not show the order on the wire.
      for (const auto& h : q.headers)
        if (h.name == "Accept" || h.name == "Content-Type") order += h.name + "=" + h.value + ";";
      EXPECT_EQ(order, "Accept=application/json;Content-Type=application/json;");
    }
  }
}

TEST_F(RestClientTest, ExtraLinesTakeThePlaceOfTheKeyAndEndAtALineBreak) {
  ASSERT_TRUE(kCurlReady);
  RestClient rc;
  rc.setRedmineAccessKeyA("k3y");
  // A line feed separates extra lines and the blank line between them is skipped. A carriage
  // return ends its line and drops the rest, so "X-Two: 2\rX-Evil: 3" sends only X-Two with the
  // value 2.
  rc.get(api_.url("/a").c_str(), nullptr, "text/plain", "X-One: 1\n\nX-Two: 2\rX-Evil: 3", nullptr);
  RecordedRequest q = Last();
  EXPECT_EQ(q.Header("X-One").value_or(""), "1");
  EXPECT_EQ(q.Header("X-Two").value_or(""), "2");
  EXPECT_FALSE(q.Header("X-Evil"));
  EXPECT_FALSE(q.Header("X-Redmine-API-Key"));

  // A custom header or key holding a line break cannot add a line either.
  api_.ClearRequests();
  // Unlike the extra lines, a custom header is one line only: everything from the first break on
  // is dropped, even what follows the line feed. It also replaces the key header set before.
  rc.setCustomHeader("X-Mine: a\r\nX-Evil: b");
  rc.del(api_.url("/a").c_str(), nullptr, nullptr);
  q = Last();
  EXPECT_EQ(q.Header("X-Mine").value_or(""), "a");
  EXPECT_FALSE(q.Header("X-Evil"));
  api_.ClearRequests();
  rc.setRedmineAccessKey(u"abc\nX-Evil: 1");
  // Key and content type are cut in the same way, so "abc\nX-Evil: 1" goes out as "abc".
  rc.post(api_.url("/a").c_str(), nullptr, "b", 1, "text/plain\r\nX-Evil: 2", nullptr, nullptr);
  q = Last();
  EXPECT_EQ(q.Header("X-Redmine-API-Key").value_or(""), "abc");
  EXPECT_EQ(q.Header("Content-Type").value_or(""), "text/plain");
  EXPECT_FALSE(q.Header("X-Evil"));

  // An empty key or a null line empties the custom header.
  api_.ClearRequests();
  rc.setRedmineAccessKey(u"");
  rc.del(api_.url("/a").c_str(), nullptr, nullptr);
  EXPECT_FALSE(Last().Header("X-Redmine-API-Key"));
}

TEST_F(RestClientTest, AuthenticationPlainAndEnciphered) {
  ASSERT_TRUE(kCurlReady);
  // The enciphered credentials are read under the settings cipher key as set
  // for this process, not under a key of the client's own.
  const char* key = "0123456789ABCDEF01";
  // The key is set for the whole process, which is why the last statement of this test takes it
  // back.
  ASSERT_EQ(GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key), 1);
  const SYSTEMTIME day = Date(2025, 3, 9);
  const std::string user = Encipher("redmine", key, day), password = Encipher("secret", key, day);
  ASSERT_FALSE(user.empty());

  RestClient rc;
  rc.setAuth("alice", "pw1");
  const std::string url = api_.url("/a");
  struct Case {
    const char* name;
    const SYSTEMTIME* date;
    bool crypted;
    const char* expected;  // null: no Authorization header
  };
  // One day off is enough to make the enciphered texts unreadable.
  const SYSTEMTIME wrongDay = Date(2025, 3, 10);
  // The order matters, because enciphered texts stay in rc once a case has set them. The first two
  // cases run without such texts, so a date alone still leads to the plain login. A Basic value is
  // the base64 of user:password: alice and pw1 for the plain cases, redmine and secret for the
  // enciphered one. In the last case no header is sent at all, although the plain login is still
  // stored: there is no fallback.
  const Case cases[] = {
      {"plain", nullptr, false, "Basic YWxpY2U6cHcx"},
      {"plain, a date but no enciphered texts", &day, false, "Basic YWxpY2U6cHcx"},
      {"enciphered", &day, true, "Basic cmVkbWluZTpzZWNyZXQ="},
      {"enciphered under the wrong date", &wrongDay, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.crypted) rc.setCryptedAuthA(user.c_str(), password.c_str());
    api_.ClearRequests();
    rc.get(url.c_str(), c.date, "application/json", nullptr, nullptr);
    const auto auth = Last().Header("Authorization");
    if (c.expected)
      EXPECT_EQ(auth.value_or(""), c.expected);
    else
      EXPECT_FALSE(auth) << *auth;
  }

  // The UTF-16 form stores the same texts.
  rc.setCryptedAuthW(platform::AnsiToWide(user).c_str(), platform::AnsiToWide(password).c_str());
  api_.ClearRequests();
  rc.put(url.c_str(), &day, "x", 1, "application/json", nullptr, nullptr);
  EXPECT_EQ(Last().Header("Authorization").value_or(""), "Basic cmVkbWluZTpzZWNyZXQ=");

  // An empty enciphered password clears every authentication, the plain one too.
  rc.setAuth("alice", "pw1");
  // The plain login was set again just before, so the missing header shows that both kinds are
  // gone, not only the enciphered one.
  rc.setCryptedAuthA(user.c_str(), "");
  api_.ClearRequests();
  rc.get(url.c_str(), &day, "application/json", nullptr, nullptr);
  EXPECT_FALSE(Last().Header("Authorization"));

  // clearAuth drops the plain text only; a copy keeps its own texts.
  rc.setCryptedAuthA(user.c_str(), password.c_str());
  rc.setAuth("alice", "pw1");
  rc.clearAuth();
  // The copy is made on the heap, assigned onward and deleted before use. Text pointers shared
  // between the objects would dangle by the time assigned sends its request.
  auto* copy = new RestClient(rc);
  RestClient assigned;
  assigned = *copy;
  delete copy;
  api_.ClearRequests();
  assigned.get(url.c_str(), &day, "application/json", nullptr, nullptr);
  EXPECT_EQ(Last().Header("Authorization").value_or(""), "Basic cmVkbWluZTpzZWNyZXQ=");
  api_.ClearRequests();
  // Without a date only the plain login could apply, and clearAuth had removed that before the
  // copy was made.
  assigned.get(url.c_str(), nullptr, "application/json", nullptr, nullptr);
  EXPECT_FALSE(Last().Header("Authorization"));
  GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, nullptr);
}

TEST_F(RestClientTest, ReplyHeadersAreTrimmedAndTheLaterLineWins) {
  ASSERT_TRUE(kCurlReady);
  // The padding is deliberate: blanks around the 5 and a tab before the b must be trimmed, and the
  // second X-Dup must replace the first.
  api_.AddRoute("raw", Reply::Raw("HTTP/1.1 201 Created\r\nContent-Length:  5 \r\nX-Dup: a\r\nX-Dup:\tb \r\n"
                                  "Connection: close\r\n\r\nhello"));
  RestClient rc;
  const RestClient::response r = rc.get(api_.url("/raw").c_str(), nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(r.code, 201);
  EXPECT_EQ(r.body, "hello");
  // The whole map is compared, so an unexpected extra entry fails as well. The status line has no
  // value of its own and is stored with "present".
  const std::map<std::string, std::string> expected = {{"HTTP/1.1 201 Created", "present"},
                                                       {"Content-Length", "5"},
                                                       {"X-Dup", "b"},
                                                       {"Connection", "close"}};
  EXPECT_EQ(r.headers, expected);
}

TEST_F(RestClientTest, SoapSendsTheEnvelopeAndAction) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("svc", Reply::Ok("<soap:Envelope><soap:Body><R>1</R></soap:Body></soap:Envelope>"));
  RestClient rc;
  const std::string url = api_.url("/svc.asmx");
  // A base with a closing slash and one without must both give "urn:svc/Get": the slash is added
  // only where it is missing.
  for (const char* base : {"urn:svc/", "urn:svc"}) {
    SCOPED_TRACE(base);
    api_.ClearRequests();
    // A value the call does not produce here, so that the 0 checked below must have been written
    // by it.
    int code = -9;
    // The flag 1 asks for the content of the SOAP body only. The text comes back as UTF-16 in a
    // heap block that the caller frees. Success is reported as code 0, not as the HTTP status.
    TCHAR* text = rc.GetDataBySOAP(url.c_str(), "<Auth>a</Auth>", "<Get/>", base, "Get", 1, &code, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"<R>1</R>");
    EXPECT_EQ(code, 0);
    std::free(text);
    const RecordedRequest q = Last();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.Header("SOAPAction").value_or(""), "urn:svc/Get");
    EXPECT_EQ(q.Header("Content-Type").value_or(""), "text/xml; charset=utf-8");
    EXPECT_EQ(q.body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><Auth>a</Auth></soap:Header>"
              "<soap:Body><Get/></soap:Body></soap:Envelope>");
  }
  // Without the body-only flag the whole reply; the response form gives it raw.
  int code = -9;
  TCHAR* whole = rc.GetDataBySOAP(url.c_str(), "", "<Get/>", "urn:svc", "Get", 0, &code, nullptr);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(std::u16string(whole), u"<soap:Envelope><soap:Body><R>1</R></soap:Body></soap:Envelope>");
  std::free(whole);
  // This overload returns the response record, whose code is the HTTP status: 200, where the text
  // form reports 0.
  EXPECT_EQ(rc.GetDataBySOAP(url.c_str(), "", "<Get/>", "urn:svc", "Get", nullptr).code, 200);

  // An error status, an empty reply, missing arguments.
  api_.AddRoute("fault", Reply::Status(500, "<fault/>"));
  api_.AddRoute("empty", Reply::Ok(""));
  // Null is returned both for an error status and for an empty reply; only the code separates
  // them, 500 against 0.
  EXPECT_EQ(rc.GetDataBySOAP(api_.url("/fault").c_str(), "", "<G/>", "urn:s", "G", 1, &code, nullptr), nullptr);
  EXPECT_EQ(code, 500);
  EXPECT_EQ(rc.GetDataBySOAP(api_.url("/empty").c_str(), "", "<G/>", "urn:s", "G", 1, &code, nullptr), nullptr);
  EXPECT_EQ(code, 0);
  // Starts the count that is checked at the end of the test, where just one of the following calls
  // may have reached the server.
  api_.ClearRequests();
  // The one-character base is refused with -1, and so is a null header text in the next call; an
  // empty header text is accepted, as the calls above show.
  EXPECT_EQ(rc.GetDataBySOAP(url.c_str(), "", "<G/>", "u", "G", 1, &code, nullptr), nullptr);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(rc.GetDataBySOAP(url.c_str(), nullptr, "<G/>", "urn:s", "G", 1, &code, nullptr), nullptr);
  EXPECT_EQ(code, -1);
  // A body text of 10,000 characters is refused too. The response form has no code argument and
  // reports the refusal as code 0.
  EXPECT_EQ(rc.GetDataBySOAP(url.c_str(), "", std::string(10000, 'x').c_str(), "urn:s", "G", nullptr).code, 0);
  // The action name cannot add a header line either.
  rc.GetDataBySOAP(url.c_str(), "", "<G/>", "urn:s", "G\r\nX-Evil: 1", nullptr);
  // Waits before counting, so that a count of 1 means the refused calls sent nothing rather than
  // that the request had not arrived yet.
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
  EXPECT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(api_.requests().at(0).Header("SOAPAction").value_or(""), "urn:s/G");
  EXPECT_FALSE(api_.requests().at(0).Header("X-Evil"));
}

TEST_F(RestClientTest, UploadPostsTheDataWithoutExpect) {
  ASSERT_TRUE(kCurlReady);
  RestClient rc;
  rc.setRedmineAccessKeyA("redmine-key-0123");
  rc.setAuth("redmine", "secret");
  // A body of some size, because libcurl may add "Expect: 100-continue" to larger posts and then
  // hold the data back; the server must see no such header.
  const std::string data(5000, 'd');
  // Has to exist before the upload, as it gathers the debug output written from here on.
  platform::ScopedDebugOutputCapture trace;
  // No route is set for this path, so the server answers 404, yet it still records the request
  // that is examined below.
  EXPECT_EQ(rc.upload(api_.url("/up").c_str(), data.data(), data.size(), nullptr, nullptr).code, 404);
  // The verbose trace goes to the debug output without the credentials.
  EXPECT_NE(trace.Text().find("POST /up HTTP/1.1"), std::string::npos) << trace.Text();
  EXPECT_NE(trace.Text().find("Authorization: <hidden>"), std::string::npos);
  EXPECT_EQ(trace.Text().find("cmVkbWluZTpzZWNyZXQ="), std::string::npos);
  EXPECT_NE(trace.Text().find("X-Redmine-API-Key: <hidden>"), std::string::npos) << trace.Text();
  EXPECT_EQ(trace.Text().find("redmine-key-0123"), std::string::npos) << "the key stays out of the trace";
  EXPECT_NE(trace.Text().find("Content-Type: application/octet-stream"), std::string::npos);
  const RecordedRequest q = Last();
  EXPECT_EQ(q.method, "POST");
  EXPECT_EQ(q.body, data);
  EXPECT_EQ(q.Header("Content-Type").value_or(""), "application/octet-stream");
  // The masking concerns the trace alone: key and login reach the server unchanged.
  EXPECT_EQ(q.Header("X-Redmine-API-Key").value_or(""), "redmine-key-0123");
  EXPECT_FALSE(q.Header("Expect"));
  EXPECT_EQ(q.Header("Authorization").value_or(""), "Basic cmVkbWluZTpzZWNyZXQ=");
  api_.ClearRequests();
  // Null data or a size of 0 ends the call before any request, with code 0.
  EXPECT_EQ(rc.upload(api_.url("/up").c_str(), nullptr, 5, nullptr, nullptr).code, 0);
  EXPECT_EQ(rc.upload(api_.url("/up").c_str(), "x", 0, nullptr, nullptr).code, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(RestClientTest, FailuresComeBackAsCodes) {
  ASSERT_TRUE(kCurlReady);
  RestClient rc;
  // No request for an empty or null URL.
  RestClient::response r = rc.get("", nullptr, "text/plain", nullptr, nullptr);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(rc.del(nullptr, nullptr, nullptr).code, 0);
  EXPECT_EQ(api_.request_count(), 0u);

  // An error status is a reply like any other.
  api_.AddRoute("missing", Reply::Status(422, "{\"errors\":[]}", "application/json"));
  r = rc.post(api_.url("/missing").c_str(), nullptr, "x", 1, "application/json", nullptr, nullptr);
  EXPECT_EQ(r.code, 422);
  EXPECT_EQ(r.body, "{\"errors\":[]}");

  // A server that never answers is cut off at the client's bound.
  api_.AddRoute("hang", Reply::NeverAnswer());
  rc.setTimeout(400);
  // The client's bound is 400 ms; the three seconds leave room for a slow machine while still
  // proving that the wait is limited.
  const auto t0 = Clock::now();
  r = rc.get(api_.url("/hang").c_str(), nullptr, nullptr, nullptr, nullptr);
  EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
  // The codes fall into three kinds: 0 when no request was made, -1 when the transfer failed,
  // otherwise the status of the server.
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(r.body, "Failed to query.");

  // A server that is down.
  const int port = api_.port();
  // The port number was read before the stop, so the URL now points at a port where the server no
  // longer listens.
  api_.Stop();
  r = rc.put(("http://127.0.0.1:" + std::to_string(port) + "/x").c_str(), nullptr, "x", 1, "text/plain", nullptr,
             nullptr);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(r.body, "Failed to query.");
  EXPECT_TRUE(r.headers.empty());
}

class RestClientTlsTest : public WebApiHttpsTest {
 protected:
  void TearDown() override {
    // The CA path applies to the whole process, so it is reset here; otherwise later tests would
    // verify against this server's certificate authority.
    GfxHttpSetCaBundlePath(nullptr);
    WebApiHttpsTest::TearDown();
  }
};

TEST_F(RestClientTlsTest, VerifiesTheServerLikeTheHttpClient) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("issues", Reply::Ok("[]", "application/json"));
  RestClient rc;
  rc.setTimeout(5000);
  const std::string url = api_.url("/issues.json");
  // With a foreign authority the handshake has to fail before any HTTP is sent, hence -1 and a
  // request count of 0.
  GfxHttpSetCaBundlePath(api_.other_ca_cert_path().c_str());
  EXPECT_EQ(rc.get(url.c_str(), nullptr, "application/json", nullptr, nullptr).code, -1);
  EXPECT_EQ(api_.request_count(), 0u);
  // The same client succeeds after the path changes, so the path is looked up for each call and
  // not fixed when the client is made.
  GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
  const RestClient::response r = rc.get(url.c_str(), nullptr, "application/json", nullptr, nullptr);
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(r.body, "[]");
  ASSERT_EQ(api_.request_count(), 1u);
  EXPECT_FALSE(api_.requests().at(0).tls_version.empty());
}

// A redirect is not followed: the caller sees the 302.
TEST_F(RestClientTest, RedirectsAreNotFollowed) {
  ASSERT_TRUE(kCurlReady);
  Reply moved = Reply::Status(302);
  // The target lies on the same server, so a redirect that was followed would be recorded there.
  moved.headers.push_back({"Location", api_.url("/elsewhere")});
  api_.AddRoute("start", moved);
  RestClient rc;
  const RestClient::response r = rc.get(api_.url("/start").c_str(), nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(r.code, 302);
  EXPECT_EQ(r.headers.count("Location"), 1u);
  EXPECT_EQ(api_.RequestsTo("elsewhere").size(), 0u);
}

}  // namespace
