#pragma once
// WebApiStandIn: a local server on 127.0.0.1 that answers like the maker's web
// API, for tests of everything that talks to it. Link `testing::webapi`.
//
// A test scripts replies by path keyword (a rule matches when the request path
// contains the keyword; the newest matching rule wins), runs the code under
// test against base_url(), then reads what arrived: method, path, query, headers,
// url-encoded form fields and multipart parts, each in the order sent.
// Reply bodies are raw bytes and go out exactly as given (UTF-8 with or without
// EF BB BF, CP949, ...). Unmatched paths get the default reply (404, empty).
//
//   using namespace korvath::testing;
//   class LoginTest : public WebApiTest {};
//   TEST_F(LoginTest, SendsKey) {
//     api_.AddRoute("member/login_ex",
//                   Reply::Ok("<?xml version=\"1.0\"?><result>1</result>"));
//     RunLogin(api_.base_url() + "/api/member/login_ex.php?rsp=xml");
//     ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
//     const RecordedRequest r = api_.requests().at(0);
//     EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "k1");
//     EXPECT_EQ(r.Field("uid").value_or(""), "tester");  // form or multipart
//   }
//
// HTTPS: derive from WebApiHttpsTest (or Start({.scheme = WebApiStandIn::Scheme::kHttps})); the
// server certificate is for 127.0.0.1 and localhost and is signed by a CA made
// for this run, whose PEM is ca_cert_path(); other_ca_cert_path() is a CA that
// signed nothing, for a client's verification-failure test.
// Time-outs: Reply::NeverAnswer() holds the request unanswered until the client
// hangs up, Stop() runs, or Options::max_hold passes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace korvath::testing {

// One name and value pair, as bytes (query and form values already decoded).
struct HttpField {
  std::string name;
  std::string value;
};

// One part of a multipart/form-data body.
struct MultipartPart {
  std::string name;
  std::string filename;      // empty when the part has none
  bool has_filename = false;  // a filename="" attribute was present
  std::string content_type;  // empty when the part sent none
  std::vector<HttpField> headers;
  std::string content;  // the part's bytes, without the framing CRLF
};

// Everything the stand-in saw of one request.
struct RecordedRequest {
  std::string method;   // as sent: "GET", "POST", ...
  std::string target;   // request target as sent, query included
  std::string path;     // target up to '?', not percent-decoded
  std::string query;    // raw text behind '?', empty when none
  std::string version;  // "HTTP/1.1"
  std::vector<HttpField> query_params;  // in order, percent- and '+'-decoded
  std::vector<HttpField> headers;       // in order, names as sent, values trimmed
  std::vector<HttpField> form_fields;   // application/x-www-form-urlencoded body, in order
  std::vector<MultipartPart> parts;     // multipart/* body, in order
  std::string body;                     // body bytes (chunked framing removed)
  std::string raw;                      // the request exactly as received
  std::chrono::system_clock::time_point received;
  std::uint64_t connection_id = 0;  // 1, 2, ... per accepted connection
  int request_on_connection = 0;    // 0 for the first request of a connection
  std::string tls_version;          // "TLSv1.3" etc., empty over plain HTTP

  // First value of a header, the name compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
  std::vector<std::string> HeaderValues(std::string_view name) const;
  std::optional<std::string> QueryParam(std::string_view name) const;
  std::optional<std::string> FormField(std::string_view name) const;
  const MultipartPart* Part(std::string_view name) const;  // null when absent
  // Form field or else the multipart part's content, so a test need not care
  // which of the two form styles the client used.
  std::optional<std::string> Field(std::string_view name) const;
};

// A scripted reply.
struct Reply {
  int status = 200;
  // Sent as given; without Content-Type a non-empty body goes out as
  // text/plain. Content-Length is added from the body: a reply with a wrong
  // length or its own framing belongs in `raw`.
  std::vector<HttpField> headers;
  std::string body;                // bytes, sent unchanged (no compression, no ranges)
  std::chrono::milliseconds delay{0};  // wait before answering (cut short by Stop())
  bool never_answer = false;           // hold the request, never reply, then close
  std::string raw;  // when not empty: the whole response as it goes on the wire
                    // (status line, headers, body), then the connection closes
  // When set, the body is made piece by piece instead of `body`: `stream_length`
  // bytes in all, each piece (offset, at most `room` bytes) asked of the
  // function when the connection can take it, with `stream_pause` after each
  // piece; so a large file never sits in memory and a slow one can be cut.
  std::function<std::string(std::size_t offset, std::size_t room)> stream;
  std::size_t stream_length = 0;
  std::chrono::milliseconds stream_pause{0};

  static Reply Ok(std::string body, std::string content_type = "text/xml; charset=utf-8");
  static Reply Status(int status, std::string body = {},
                      std::string content_type = "text/html; charset=utf-8");
  static Reply NeverAnswer();
  static Reply Raw(std::string bytes);
  // A streamed body (see `stream`), sent as application/octet-stream.
  static Reply Stream(std::size_t length, std::function<std::string(std::size_t, std::size_t)> piece,
                      std::chrono::milliseconds pause = std::chrono::milliseconds(0));
};

using ReplyFunction = std::function<Reply(const RecordedRequest&)>;

class WebApiStandIn {
 public:
  enum class Scheme { kHttp, kHttps };
  struct Options {
    Scheme scheme = Scheme::kHttp;
    // Upper bound for holding a never-answered request.
    std::chrono::milliseconds max_hold{30000};
  };

  WebApiStandIn();
  ~WebApiStandIn();  // stops the server
  WebApiStandIn(const WebApiStandIn&) = delete;
  WebApiStandIn& operator=(const WebApiStandIn&) = delete;

  // Listens on 127.0.0.1 on a free port. False (see last_error()) when it
  // cannot; true when already running.
  bool Start(const Options& options);
  bool Start();  // plain HTTP, default options
  // Wakes held and delayed requests, closes every connection and waits for the
  // server's threads; returns within about a second. Safe to call twice.
  void Stop();
  bool running() const;
  const std::string& last_error() const;

  int port() const;
  std::string host_port() const;                 // "127.0.0.1:PORT"
  std::string base_url() const;                  // "http://127.0.0.1:PORT" or https://
  std::string url(std::string_view path) const;  // base_url() + path
  const std::string& ca_cert_path() const;        // HTTPS only, else empty
  const std::string& other_ca_cert_path() const;  // HTTPS only, else empty

  // Rules may be added before or after Start(). An empty method matches every
  // method (compared without regard to case); an empty keyword matches every path.
  void AddRoute(std::string keyword, Reply reply, std::string method = {});
  // Replies consumed one per request; once used up the rule no longer matches
  // and older rules or the default reply answer.
  void AddSequence(std::string keyword, std::vector<Reply> replies, std::string method = {});
  // Reply computed from the request (called on a server thread, outside locks).
  void AddHandler(std::string keyword, ReplyFunction handler, std::string method = {});
  void SetDefaultReply(Reply reply);
  void ClearRoutes();  // also restores the default 404 reply

  // Requests are recorded when they have been read, before any delay or hold.
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view keyword) const;
  std::size_t request_count() const;
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Fixture that starts the stand-in before each test and stops it after.
class WebApiTest : public ::testing::Test {
 protected:
  virtual WebApiStandIn::Options StandInOptions() const { return {}; }
  void SetUp() override { ASSERT_TRUE(api_.Start(StandInOptions())) << api_.last_error(); }
  void TearDown() override { api_.Stop(); }

  // The last request the stand-in took, once it has one (empty after `wait`).
  RecordedRequest LastRequest(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    EXPECT_TRUE(api_.WaitForRequests(1, wait));
    const auto all = api_.requests();
    return all.empty() ? RecordedRequest{} : all.back();
  }

  WebApiStandIn api_;
};

class WebApiHttpsTest : public WebApiTest {
 protected:
  WebApiStandIn::Options StandInOptions() const override {
    WebApiStandIn::Options o;
    o.scheme = WebApiStandIn::Scheme::kHttps;
    return o;
  }
};

}  // namespace korvath::testing
