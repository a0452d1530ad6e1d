// The stand-in driven by a real libcurl client over loopback.
#include <curl/curl.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_env.h"
#include "release_replies.h"
#include "webapi_standin.h"

namespace korvath::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

struct CurlResult {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string content_type;
  std::string error;
  milliseconds elapsed{0};
};

size_t Gather(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One easy handle with the options most cases need; `setup` adds the rest.
class Curl {
 public:
  Curl() : h_(curl_easy_init()) {
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_TIMEOUT_MS, 3000L);
    curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, Gather);
  }
  ~Curl() {
    curl_slist_free_all(headers_);
    if (mime_) curl_mime_free(mime_);
    curl_easy_cleanup(h_);
  }
  Curl(const Curl&) = delete;
  Curl& operator=(const Curl&) = delete;

  CURL* get() { return h_; }
  void AddHeader(const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); }
  curl_mime* Mime() {
    if (!mime_) mime_ = curl_mime_init(h_);
    return mime_;
  }

  CurlResult Perform(const std::string& url) {
    CurlResult r;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(h_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h_, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, error);
    if (headers_) curl_easy_setopt(h_, CURLOPT_HTTPHEADER, headers_);
    if (mime_) curl_easy_setopt(h_, CURLOPT_MIMEPOST, mime_);
    const auto start = Clock::now();
    r.code = curl_easy_perform(h_);
    r.elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    if (curl_easy_getinfo(h_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.content_type = type;
    r.error = error;
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, nullptr);
    return r;
  }

 private:
  CURL* h_;
  curl_slist* headers_ = nullptr;
  curl_mime* mime_ = nullptr;
};

CurlResult Get(const std::string& url) {
  Curl c;
  return c.Perform(url);
}

CurlResult Post(const std::string& url, const std::string& fields) {
  Curl c;
  curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, fields.c_str());
  return c.Perform(url);
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<HttpField>& fields) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const HttpField& f : fields) out.emplace_back(f.name, f.value);
  return out;
}

class StandInTest : public WebApiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
  }
};

// --- Scripted replies ------------------------------------------------------

struct ReplyCase {
  const char* name;
  std::string path;
  Reply reply;
  long status;
  const char* content_type;
};

TEST_F(StandInTest, RepliesComeBackByteForByte) {
  const std::string bom_xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><n>\xED\x95\x9C</n></r>";
  const std::string cp949_html = "<html><body>\xC7\xD1\xB1\xDB</body></html>";  // "한글" in CP949
  const std::string binary("a\0b\xFF\r\n", 6);
  const std::vector<ReplyCase> cases = {
      {"utf8 with mark", "/api/member/login_ex.php", Reply::Ok(bom_xml), 200, "text/xml; charset=utf-8"},
      {"cp949 html", "/api/shop/shop_list.php", Reply::Ok(cp949_html, "text/html; charset=euc-kr"), 200,
       "text/html; charset=euc-kr"},
      {"json", "/api/lotto/nums.php", Reply::Ok("{\"nums\":[1,2,3]}", "application/json"), 200,
       "application/json"},
      {"binary", "/api/erp/employee_list.php", Reply::Ok(binary, "application/octet-stream"), 200,
       "application/octet-stream"},
      {"server error keeps body", "/api/prj/issues.php", Reply::Status(500, "<error>db</error>"), 500,
       "text/html; charset=utf-8"},
      {"not found with body", "/api/app/release_check2.php", Reply::Status(404, "gone"), 404,
       "text/html; charset=utf-8"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearRoutes();
    const std::string keyword = c.path.substr(5, c.path.size() - 9);  // "/api/" ... ".php"
    api_.AddRoute(keyword, c.reply);
    const CurlResult r = Get(api_.url(c.path));
    ASSERT_EQ(r.code, CURLE_OK) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.reply.body);
    EXPECT_EQ(r.content_type, c.content_type);
  }
}

TEST_F(StandInTest, StreamedBodiesArriveWholeAndMatchTheirDigest) {
  const size_t size = (3u << 20) + 17;  // not a whole number of pieces
  api_.AddRoute("/files/big.bin", PatternFileReply(size));
  api_.AddRoute("/files/a.zip", Reply::Ok(StoredZip({{"../up.txt", "u"}, {"d/x.txt", "xyz"}}), "application/zip"));
  const CurlResult r = Get(api_.url("/files/big.bin"));
  ASSERT_EQ(r.code, CURLE_OK) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.content_type, "application/octet-stream");
  ASSERT_EQ(r.body.size(), size);
  EXPECT_EQ(r.body[size - 1], PatternByte(size - 1));
  EXPECT_EQ(Sha256Hex(r.body), PatternSha256Hex(size));
  // The archive keeps the names exactly as given, the local header first.
  const CurlResult z = Get(api_.url("/files/a.zip"));
  EXPECT_EQ(z.body.compare(0, 4, "PK\x03\x04"), 0);
  EXPECT_NE(z.body.find("../up.txt"), std::string::npos);
  EXPECT_EQ(z.body.compare(z.body.size() - 22, 4, "PK\x05\x06"), 0);
}

TEST_F(StandInTest, NewestMatchingRuleWinsAndMethodsFilter) {
  api_.AddRoute("member/", Reply::Ok("any member"));
  api_.AddRoute("member/login_ex", Reply::Ok("login get"), "GET");
  api_.AddRoute("member/login_ex", Reply::Ok("login post"), "post");

  EXPECT_EQ(Get(api_.url("/api/member/login_ex.php")).body, "login get");
  EXPECT_EQ(Post(api_.url("/api/member/login_ex.php"), "a=1").body, "login post");
  EXPECT_EQ(Post(api_.url("/api/member/info.php"), "a=1").body, "any member");

  const CurlResult unmatched = Get(api_.url("/api/stock/cafe_app_list.php"));
  EXPECT_EQ(unmatched.status, 404);
  EXPECT_EQ(unmatched.body, "");

  api_.SetDefaultReply(Reply::Status(500, "down"));
  const CurlResult configured = Get(api_.url("/api/stock/cafe_app_list.php"));
  EXPECT_EQ(configured.status, 500);
  EXPECT_EQ(configured.body, "down");
}

// REST clients: PUT and DELETE are routed by method and recorded with their
// bodies and the authorization and key headers as sent.
TEST_F(StandInTest, RestVerbsAreRoutedAndRecorded) {
  api_.AddRoute("issues/", Reply::Ok("put", "application/json"), "PUT");
  api_.AddRoute("issues/", Reply::Status(204), "DELETE");
  Curl put;
  curl_easy_setopt(put.get(), CURLOPT_CUSTOMREQUEST, "PUT");
  curl_easy_setopt(put.get(), CURLOPT_POSTFIELDS, "{\"issue\":{}}");
  curl_easy_setopt(put.get(), CURLOPT_USERPWD, "u:p");
  put.AddHeader("X-Redmine-API-Key: k");
  put.AddHeader("SOAPAction: urn:s/Get");
  EXPECT_EQ(put.Perform(api_.url("/issues/3.json")).body, "put");
  Curl del;
  curl_easy_setopt(del.get(), CURLOPT_CUSTOMREQUEST, "DELETE");
  EXPECT_EQ(del.Perform(api_.url("/issues/3.json")).status, 204);
  ASSERT_EQ(api_.request_count(), 2u);
  const RecordedRequest p = api_.requests().at(0);
  EXPECT_EQ(p.method, "PUT");
  EXPECT_EQ(p.body, "{\"issue\":{}}");
  EXPECT_EQ(p.Header("Authorization").value_or(""), "Basic dTpw");
  EXPECT_EQ(p.Header("X-Redmine-API-Key").value_or(""), "k");
  EXPECT_EQ(p.Header("SOAPAction").value_or(""), "urn:s/Get");
  EXPECT_EQ(api_.requests().at(1).method, "DELETE");
}

TEST_F(StandInTest, SequenceIsConsumedThenOlderRulesAnswer) {
  api_.AddRoute("lotto/nums", Reply::Ok("steady"));
  api_.AddSequence("lotto/nums", {Reply::Status(500, "first"), Reply::Ok("second")});
  const std::string url = api_.url("/api/lotto/nums.php");
  const CurlResult first = Get(url);
  EXPECT_EQ(first.status, 500);
  EXPECT_EQ(first.body, "first");
  EXPECT_EQ(Get(url).body, "second");
  EXPECT_EQ(Get(url).body, "steady");
  EXPECT_EQ(Get(url).body, "steady");
}

TEST_F(StandInTest, HandlerAnswersFromTheRequest) {
  api_.AddHandler("member/login_ex", [](const RecordedRequest& r) {
    return Reply::Ok("<uid>" + r.Field("uid").value_or("?") + "</uid>");
  });
  EXPECT_EQ(Post(api_.url("/api/member/login_ex.php"), "uid=kim").body, "<uid>kim</uid>");
}

TEST_F(StandInTest, RawReplyGoesOnTheWireAsGiven) {
  api_.AddRoute("chunked", Reply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                      "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"));
  api_.AddRoute("short", Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"));
  const CurlResult chunked = Get(api_.url("/chunked"));
  ASSERT_EQ(chunked.code, CURLE_OK) << chunked.error;
  EXPECT_EQ(chunked.body, "hello world");
  const CurlResult cut = Get(api_.url("/short"));
  EXPECT_EQ(cut.code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(cut.body, "abc");
}

// --- Recording ---------------------------------------------------------------

TEST_F(StandInTest, RecordsGetQueryInOrder) {
  EXPECT_FALSE(api_.WaitForRequests(1, milliseconds(10)));
  Get(api_.url("/api/stock/cafe_app_list.php?rsp=xml&prj=7&q=%ED%95%9C+x&empty=&flag&prj=8"));
  ASSERT_TRUE(api_.WaitForRequests(1, milliseconds(1000)));
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/stock/cafe_app_list.php");
  EXPECT_EQ(r.query, "rsp=xml&prj=7&q=%ED%95%9C+x&empty=&flag&prj=8");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"rsp", "xml"}, {"prj", "7"}, {"q", "\xED\x95\x9C x"}, {"empty", ""}, {"flag", ""}, {"prj", "8"}};
  EXPECT_EQ(Pairs(r.query_params), expected);
  EXPECT_EQ(r.QueryParam("prj"), "7");
  EXPECT_EQ(r.QueryParam("none"), std::nullopt);
  EXPECT_EQ(r.body, "");
  EXPECT_LE(r.received, std::chrono::system_clock::now());
  EXPECT_EQ(api_.RequestsTo("cafe_app_list").size(), 1u);
  EXPECT_EQ(api_.RequestsTo("shop_list").size(), 0u);
}

TEST_F(StandInTest, RecordsUrlEncodedFormInOrderPlainAndChunked) {
  const std::string fields = "uid=tester&tk=a%2Bb+c&co=3&uname=%ED%95%9C&uid=second";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"uid", "tester"}, {"tk", "a+b c"}, {"co", "3"}, {"uname", "\xED\x95\x9C"}, {"uid", "second"}};
  for (const bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "content-length");
    api_.ClearRequests();
    Curl c;
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, fields.c_str());
    if (chunked) c.AddHeader("Transfer-Encoding: chunked");
    ASSERT_EQ(c.Perform(api_.url("/api/erp/employee_list.php")).code, CURLE_OK);
    ASSERT_EQ(api_.request_count(), 1u);
    const RecordedRequest r = api_.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.body, fields);
    EXPECT_EQ(Pairs(r.form_fields), expected);
    EXPECT_EQ(r.FormField("uid"), "tester");
  }
}

TEST_F(StandInTest, RecordsMultipartPartsWithFiles) {
  // Large enough that curl asks "Expect: 100-continue"; every byte value.
  std::string file_bytes;
  for (int i = 0; i < 1200 * 1024; ++i) file_bytes.push_back(static_cast<char>((i * 7) & 0xFF));
  const std::string path = WriteFile(MakeTempDir("mime") + "/report.bin", file_bytes);
  const std::string cp949 = "\xC7\xD1\xB1\xDB";

  Curl c;
  curl_mimepart* p = curl_mime_addpart(c.Mime());
  curl_mime_name(p, "co");
  curl_mime_data(p, "3", CURL_ZERO_TERMINATED);
  p = curl_mime_addpart(c.Mime());
  curl_mime_name(p, "file");
  curl_mime_filedata(p, path.c_str());
  p = curl_mime_addpart(c.Mime());
  curl_mime_name(p, "uname");
  curl_mime_data(p, cp949.data(), cp949.size());
  p = curl_mime_addpart(c.Mime());
  curl_mime_name(p, "buf");
  curl_mime_data(p, "x\r\ny", 4);
  curl_mime_filename(p, "data");
  curl_mime_type(p, "text/plain");
  const CurlResult result = c.Perform(api_.url("/api/prj/issues.php"));
  ASSERT_EQ(result.code, CURLE_OK) << result.error;

  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  ASSERT_EQ(r.parts.size(), 4u);
  EXPECT_EQ(r.parts[0].name, "co");
  EXPECT_FALSE(r.parts[0].has_filename);
  EXPECT_EQ(r.parts[0].content, "3");
  EXPECT_EQ(r.parts[1].name, "file");
  EXPECT_EQ(r.parts[1].filename, "report.bin");
  EXPECT_EQ(r.parts[1].content_type, "application/octet-stream");
  EXPECT_TRUE(r.parts[1].content == file_bytes) << "file part differs, " << r.parts[1].content.size()
                                                << " bytes";
  EXPECT_EQ(r.parts[2].name, "uname");
  EXPECT_EQ(r.parts[2].content, cp949);
  EXPECT_EQ(r.parts[3].filename, "data");
  EXPECT_EQ(r.parts[3].content_type, "text/plain");
  EXPECT_EQ(r.parts[3].content, "x\r\ny");
  EXPECT_EQ(r.Field("co"), "3");
  EXPECT_NE(r.Header("Expect"), std::nullopt);
}

TEST_F(StandInTest, RecordsHeadersInOrderAsSent) {
  Curl c;
  for (const char* line : {"X-TARVEL-API-Key:k1", "X-TARVEL-API-User:tester", "X-TARVEL-API-UserIndex:5",
                           "X-TARVEL-API-Token:9", "x-extra: two words "})
    c.AddHeader(line);
  curl_easy_setopt(c.get(), CURLOPT_USERAGENT, "TARVEL-PC-AGENT-TOOL-by HTTP");
  ASSERT_EQ(c.Perform(api_.url("/api/member/login_ex.php")).code, CURLE_OK);
  const RecordedRequest r = api_.requests().at(0);

  std::vector<std::string> tarvel;
  for (const HttpField& h : r.headers) {
    if (h.name.rfind("X-TARVEL-", 0) == 0 || h.name == "x-extra") tarvel.push_back(h.name + "=" + h.value);
  }
  const std::vector<std::string> expected = {"X-TARVEL-API-Key=k1", "X-TARVEL-API-User=tester",
                                             "X-TARVEL-API-UserIndex=5", "X-TARVEL-API-Token=9",
                                             "x-extra=two words"};
  EXPECT_EQ(tarvel, expected);
  EXPECT_EQ(r.Header("x-tarvel-api-key"), "k1");
  EXPECT_EQ(r.Header("User-Agent"), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_NE(r.raw.find("\r\nX-TARVEL-API-Key:k1\r\n"), std::string::npos);  // no blank inserted
}

TEST_F(StandInTest, RecordsConnectionReuse) {
  Curl keep;
  keep.Perform(api_.url("/a"));
  keep.Perform(api_.url("/b"));
  Curl fresh;
  curl_easy_setopt(fresh.get(), CURLOPT_FORBID_REUSE, 1L);
  fresh.Perform(api_.url("/c"));
  fresh.Perform(api_.url("/d"));
  const std::vector<RecordedRequest> r = api_.requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].connection_id, r[1].connection_id);
  EXPECT_EQ(r[1].request_on_connection, 1);
  EXPECT_NE(r[2].connection_id, r[3].connection_id);
  EXPECT_EQ(r[3].request_on_connection, 0);
  EXPECT_EQ(r[0].tls_version, "");
}

// --- Time-outs and stopping --------------------------------------------------

TEST_F(StandInTest, NeverAnswerMakesTheClientTimeOut) {
  api_.AddRoute("app/release_check2", Reply::NeverAnswer());
  Curl c;
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, 300L);
  const CurlResult r = c.Perform(api_.url("/api/app/release_check2.php"));
  EXPECT_EQ(r.code, CURLE_OPERATION_TIMEDOUT);
  EXPECT_LT(r.elapsed, milliseconds(2000));
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(api_.request_count(), 1u);
  // The server goes on answering others.
  EXPECT_EQ(Get(api_.url("/other")).status, 404);
}

TEST_F(StandInTest, DelayedReplyArrivesLate) {
  Reply slow = Reply::Ok("late");
  slow.delay = milliseconds(300);
  api_.AddRoute("slow", slow);
  Curl impatient;
  curl_easy_setopt(impatient.get(), CURLOPT_TIMEOUT_MS, 100L);
  EXPECT_EQ(impatient.Perform(api_.url("/slow")).code, CURLE_OPERATION_TIMEDOUT);
  const CurlResult patient = Get(api_.url("/slow"));
  EXPECT_EQ(patient.body, "late");
  EXPECT_GE(patient.elapsed, milliseconds(290));
}

TEST(WebApiStandInStop, StopReleasesAHeldRequestQuickly) {
  ASSERT_TRUE(kCurlReady);
  WebApiStandIn api;
  ASSERT_TRUE(api.Start());
  api.AddRoute("hold", Reply::NeverAnswer());
  auto client = std::async(std::launch::async, [url = api.url("/hold")] {
    Curl c;
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, 10000L);
    return c.Perform(url);
  });
  ASSERT_TRUE(api.WaitForRequests(1, milliseconds(2000)));
  const auto start = Clock::now();
  api.Stop();
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  EXPECT_FALSE(api.running());
  const CurlResult r = client.get();
  EXPECT_NE(r.code, CURLE_OK);
  EXPECT_LT(r.elapsed, milliseconds(5000));
}

TEST(WebApiStandInStop, DestructorStopsAndFreesThePort) {
  ASSERT_TRUE(kCurlReady);
  std::string url;
  {
    WebApiStandIn api;
    ASSERT_TRUE(api.Start());
    EXPECT_GT(api.port(), 0);
    url = api.url("/x");
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(Get(url).status, 404);
  }
  EXPECT_EQ(Get(url).code, CURLE_COULDNT_CONNECT);
}

// --- HTTPS -------------------------------------------------------------------

class StandInHttpsTest : public WebApiHttpsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiHttpsTest::SetUp();
    api_.AddRoute("member/login_ex", Reply::Ok("<r>1</r>"));
  }
};

struct TlsCase {
  const char* name;
  enum { kOurCa, kOtherCa, kSystemCas } trust;
  const char* host;  // reached through CURLOPT_RESOLVE on 127.0.0.1
  long max_tls;      // CURLOPT_SSLVERSION, 0 for the default
  CURLcode expected;
};

TEST_F(StandInHttpsTest, CertificateIsVerified) {
  const std::vector<TlsCase> cases = {
      {"trusted CA, IP address", TlsCase::kOurCa, "127.0.0.1", 0, CURLE_OK},
      {"trusted CA, localhost", TlsCase::kOurCa, "localhost", 0, CURLE_OK},
      {"trusted CA, TLS 1.2", TlsCase::kOurCa, "127.0.0.1", CURL_SSLVERSION_MAX_TLSv1_2, CURLE_OK},
      {"trusted CA, other host name", TlsCase::kOurCa, "api.example.com", 0, CURLE_PEER_FAILED_VERIFICATION},
      {"unrelated CA", TlsCase::kOtherCa, "127.0.0.1", 0, CURLE_PEER_FAILED_VERIFICATION},
      {"system CAs only", TlsCase::kSystemCas, "127.0.0.1", 0, CURLE_PEER_FAILED_VERIFICATION},
  };
  ASSERT_FALSE(api_.ca_cert_path().empty());
  ASSERT_FALSE(api_.other_ca_cert_path().empty());
  EXPECT_EQ(api_.base_url().rfind("https://127.0.0.1:", 0), 0u);
  for (const TlsCase& t : cases) {
    SCOPED_TRACE(t.name);
    api_.ClearRequests();
    Curl c;
    if (t.trust == TlsCase::kOurCa) curl_easy_setopt(c.get(), CURLOPT_CAINFO, api_.ca_cert_path().c_str());
    if (t.trust == TlsCase::kOtherCa)
      curl_easy_setopt(c.get(), CURLOPT_CAINFO, api_.other_ca_cert_path().c_str());
    if (t.max_tls) curl_easy_setopt(c.get(), CURLOPT_SSLVERSION, t.max_tls);
    const std::string port = std::to_string(api_.port());
    curl_slist* resolve = curl_slist_append(nullptr, (std::string(t.host) + ":" + port + ":127.0.0.1").c_str());
    curl_easy_setopt(c.get(), CURLOPT_RESOLVE, resolve);
    const CurlResult r = c.Perform("https://" + std::string(t.host) + ":" + port + "/api/member/login_ex.php");
    curl_slist_free_all(resolve);
    EXPECT_EQ(r.code, t.expected) << r.error;
    if (t.expected == CURLE_OK) {
      EXPECT_EQ(r.body, "<r>1</r>");
      ASSERT_EQ(api_.request_count(), 1u);
      const std::string version = api_.requests().at(0).tls_version;
      EXPECT_EQ(version, t.max_tls ? "TLSv1.2" : "TLSv1.3");
    } else {
      EXPECT_EQ(api_.request_count(), 0u);
    }
  }
}

}  // namespace
}  // namespace korvath::testing
