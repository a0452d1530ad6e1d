// The HTTP client against the web-API stand-in on 127.0.0.1: headers and
// fields as they arrive, replies and statuses, time-outs, TLS verification.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "webapi_standin.h"
#include "xml_reply.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiHttpsTest;
using korvath::testing::WebApiTest;
using Clock = std::chrono::steady_clock;

std::vector<std::string> IdentityHeaders(const RecordedRequest& r) {
  std::vector<std::string> out;
  for (const auto& h : r.headers)
    if (h.name.rfind("X-TARVEL-", 0) == 0) out.push_back(h.name + ":" + h.value);
  return out;
}

std::vector<std::string> PartNames(const RecordedRequest& r) {
  std::vector<std::string> out;
  for (const auto& p : r.parts) out.push_back(p.name);
  return out;
}

struct GetResult {
  int result = -9;
  int status = -9;
  std::string body;
  bool nulTerminated = false;
  bool bufferNull = false;
  size_t length = 0;
};

GetResult Get(const std::string& url, int timeoutMs, const TCHAR* key = nullptr, const TCHAR* user = nullptr,
              int idx = 0, int token = 0, const char* extra = nullptr, const char* agent = nullptr) {
  GetResult g;
  char* reply = reinterpret_cast<char*>(1);
  double t1 = -1, t2 = -1;
  g.result = GfxHttpGetDataUsingCurl(url.c_str(), timeoutMs, &reply, &g.length, &g.status, key, user, idx, token,
                                     &t1, &t2, agent, extra, nullptr);
  g.bufferNull = reply == nullptr;
  if (reply) {
    g.body.assign(reply, g.length);
    g.nulTerminated = reply[g.length] == 0;
    std::free(reply);
  }
  EXPECT_EQ(t1, 0);
  EXPECT_GE(t2, 0);
  return g;
}

class HttpClientTest : public WebApiTest {};

TEST_F(HttpClientTest, IdentityHeadersByCondition) {
  api_.AddRoute("id", Reply::Ok("ok"));
  const std::u16string longKey(200, u'k');
  struct Case {
    const TCHAR* key;
    const TCHAR* user;
    int idx, token;
    std::vector<std::string> expected;
  } cases[] = {
      {u"", u"", 0, 0, {}},
      {nullptr, nullptr, -3, -1, {}},
      {nullptr, nullptr, 5, 0, {"X-TARVEL-API-UserIndex:5"}},
      {u"k1", u"tester", 5, 9,
       {"X-TARVEL-API-Key:k1", "X-TARVEL-API-User:tester", "X-TARVEL-API-UserIndex:5", "X-TARVEL-API-Token:9"}},
      // A value cannot add header lines.
      {u"k\r\nX-TARVEL-Evil: 1", nullptr, 0, 0, {"X-TARVEL-API-Key:k"}},
      // A line holds at most 99 bytes.
      {longKey.c_str(), nullptr, 0, 0, {"X-TARVEL-API-Key:" + std::string(99 - 17, 'k')}},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    EXPECT_EQ(Get(api_.url("/api/id.php"), 5000, c.key, c.user, c.idx, c.token).result, 1);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(IdentityHeaders(r), c.expected);
    if (!c.expected.empty()) {
      EXPECT_NE(r.raw.find(c.expected[0] + "\r\n"), std::string::npos);  // no blank after the colon
    }
  }
}

TEST_F(HttpClientTest, ExtraHeaderLinesAndUserAgent) {
  api_.AddRoute("x", Reply::Ok("ok"));
  for (const char* extra : {"X-One: 1\nX-Two: 2", "X-One: 1\n\nX-Two: 2\n"}) {
    api_.ClearRequests();
    Get(api_.url("/x"), 5000, u"key", nullptr, 0, 0, extra, "TARVEL-PC-AGENT-TOOL-by HTTP");
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.Header("X-One").value_or(""), "1");
    EXPECT_EQ(r.Header("X-Two").value_or(""), "2");
    EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
    // Identity first, then the extra lines.
    size_t key = 0, one = 0;
    for (size_t i = 0; i < r.headers.size(); ++i) {
      if (r.headers[i].name == "X-TARVEL-API-Key") key = i;
      if (r.headers[i].name == "X-One") one = i;
    }
    EXPECT_LT(key, one);
  }
}

TEST_F(HttpClientTest, StatusesAndReplyBuffers) {
  api_.AddRoute("fine", Reply::Ok("<data/>"));
  api_.AddRoute("empty", Reply::Ok(""));
  api_.AddRoute("missing", Reply::Status(404, "not here"));
  api_.AddRoute("broken", Reply::Status(500, "boom"));
  struct Case {
    const char* path;
    int result, status;
    const char* body;
  } cases[] = {
      {"/fine", 1, 200, "<data/>"},
      {"/empty", 1, 200, ""},
      {"/missing", 0, 404, "not here"},
      {"/broken", 0, 500, "boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const GetResult g = Get(api_.url(c.path), 5000);
    EXPECT_EQ(g.result, c.result);
    EXPECT_EQ(g.status, c.status);
    EXPECT_EQ(g.body, c.body);
    if (*c.body) {
      EXPECT_TRUE(g.nulTerminated);
    } else {
      EXPECT_TRUE(g.bufferNull);
    }
  }
  // Without an out-pointer the buffer is freed and the length still reported.
  size_t length = 0;
  int status = 0;
  EXPECT_EQ(GfxHttpGetDataUsingCurl(api_.url("/fine").c_str(), 5000, nullptr, &length, &status, nullptr, nullptr, 0, 0,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(length, 7u);
  // Nobody listening: a failed transfer.
  const int port = api_.port();
  api_.Stop();
  const GetResult down = Get("http://127.0.0.1:" + std::to_string(port) + "/fine", 2000);
  EXPECT_EQ(down.result, 0);
  EXPECT_EQ(down.status, 0);
}

TEST_F(HttpClientTest, EveryStyleTimesOut) {
  api_.AddRoute("hang", Reply::NeverAnswer());
  const std::string url = api_.url("/hang");
  auto timed = [](auto&& call) {
    const auto start = Clock::now();
    const int result = call();
    return std::make_pair(result, Clock::now() - start);
  };
  int status = -9;
  auto [get, getTime] = timed([&] { return Get(url, 400).result; });
  auto [form, formTime] = timed([&] {
    curl_httppost *first = nullptr, *last = nullptr;
    CURL_FORMADD_INT(&first, &last, "a", 1);
    return GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, nullptr, nullptr, &status, nullptr, nullptr, 0, 0, 400,
                                     nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(status, 0);
  auto [mime, mimeTime] = timed([&] {
    return GfxHttpPostMimeDataUsingCurl(url.c_str(), nullptr, nullptr, &status, nullptr, nullptr, 0, 0, 400, nullptr,
                                        nullptr, nullptr);
  });
  auto [bulk, bulkTime] = timed([&] {
    return GfxHttpPostBulkDataUsingCurl(url.c_str(), const_cast<char*>("a=1"), FALSE, nullptr, nullptr, &status,
                                        nullptr, nullptr, 0, 0, 400, nullptr, nullptr, nullptr, nullptr);
  });
  for (auto [result, elapsed] : {std::pair{get, getTime}, {form, formTime}, {mime, mimeTime}, {bulk, bulkTime}}) {
    EXPECT_EQ(result, 0);
    EXPECT_LT(elapsed, std::chrono::seconds(3));
  }
}

TEST_F(HttpClientTest, NoTimeOutGivenWaitsForASlowServer) {
  Reply slow = Reply::Ok("late");
  slow.delay = std::chrono::milliseconds(1500);
  api_.AddRoute("slow", slow);
  const GetResult g = Get(api_.url("/slow"), 0);
  EXPECT_EQ(g.result, 1);
  EXPECT_EQ(g.body, "late");
}

TEST_F(HttpClientTest, LoginReplyInEveryEncodingReadsTheSameUser) {
  const std::string xml =
      "<?xml version=\"1.0\"?><data project=\"P\"><error num=\"0\"/>"
      "<user idx=\"8\" id=\"lee\" token=\"t8\" cvc=\"c8\" name=\"이영희\" com_name=\"상사\"/></data>";
  const std::string cp949 = platform::WideToAnsi(platform::Utf8ToWide(xml));
  api_.AddRoute("utf8", Reply::Ok(xml));
  api_.AddRoute("mark", Reply::Ok("\xEF\xBB\xBF" + xml));
  api_.AddRoute("cp949", Reply::Ok(cp949, "text/xml; charset=euc-kr"));
  for (const char* path : {"/utf8", "/mark", "/cp949"}) {
    SCOPED_TRACE(path);
    char* reply = nullptr;
    size_t length = 0;
    int status = 0;
    ASSERT_EQ(GfxHttpGetDataUsingCurl(api_.url(path).c_str(), 5000, &reply, &length, &status, nullptr, nullptr, 0, 0,
                                      nullptr, nullptr, nullptr, nullptr, nullptr),
              1);
    // The decoding rule: mark, else well-formed UTF-8, else ANSI.
    TCHAR* wide = (StrIsUTF8Mark(reply) || StrIsUTF8TextDetected(reply))
                      ? StrUTF8toWideChar(reply, static_cast<int>(length), FALSE, nullptr)
                      : StrANSItoWideChar(reply, nullptr, static_cast<int>(length));
    std::free(reply);
    ASSERT_NE(wide, nullptr);
    login_info_s login{};
    int code = -1;
    EXPECT_EQ(XMLParseLoginData(wide, 0, &login, nullptr, nullptr, nullptr, &code, 2), 1);
    std::free(wide);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(+login.user_idx, 8u);
    EXPECT_EQ(LOGIN_INFO_GET_W(login, user_name), u"이영희");
    EXPECT_EQ(LOGIN_INFO_GET_W(login, com_name), u"상사");
  }
}

login_info_s SampleLogin() {
  login_info_s r{};
  r.com_idx = 4000000000u;
  r.branch_idx = 2;
  r.div_idx = 3;
  r.team_idx = 4;
  r.dept_idx = 5;
  r.agency_idx = 6;
  r.user_type = 7;
  r.level = 8;
  r.user_idx = 99;
  r.pidx = 10;
  r.app_idx = 11;
  r.project_idx = 12;
  LOGIN_INFO_SET_W(r, login_id, u"kim");
  LOGIN_INFO_SET_W(r, com_id, u"acme");
  LOGIN_INFO_SET_W(r, user_name, u"김철수");
  LOGIN_INFO_SET_W(r, email, u"kim@acme.kr");
  std::strcpy(r.token2, "T2");  // token empty: token2 goes out
  std::strcpy(r.cvc, "c1");
  std::memset(r.chk, 'h', sizeof r.chk);  // no NUL inside the array: read bounded
  return r;
}

TEST_F(HttpClientTest, LoginFieldsInOrderInBothStyles) {
  api_.AddRoute("post", Reply::Ok("<data/>"));
  const login_info_s login = SampleLogin();
  const std::string chk(sizeof login.chk, 'h');
  struct Case {
    int ctr, corp;
    BYTE contact;
    int co, br, div, team, dept;
    std::vector<std::string> names;
    const char* co_value;
  } cases[] = {
      {0, -1, 0, -1, -1, -1, -1, -1,
       {"co", "br", "div", "team", "dept", "agc", "ut", "ul", "uidx", "uid", "pidx", "tk", "cvc", "chk", "appx", "prj",
        "coid"},
       "4000000000"},
      {3, 0, 1, 0, 1, 1, 1, 1,
       {"co", "br", "div", "team", "dept", "ctr", "corp", "agc", "ut", "ul", "uidx", "uid", "pidx", "tk", "cvc", "chk",
        "appx", "prj", "coid", "uname", "email"},
       "0"},
  };
  for (const Case& c : cases) {
    for (bool mimeStyle : {false, true}) {
      SCOPED_TRACE(mimeStyle ? "mime" : "form");
      api_.ClearRequests();
      int status = 0;
      if (mimeStyle) {
        CURL* h = curl_easy_init();
        curl_mime* mime = curl_mime_init(h);
        GfxHttpFillLoginDataMimePtr(mime, &login, c.ctr, c.corp, c.contact, c.co, c.br, c.div, c.team, c.dept);
        EXPECT_EQ(GfxHttpPostMimeDataUsingCurl2(api_.url("/post").c_str(), h, mime, TRUE, nullptr, nullptr, &status,
                                                u"key", u"kim", 99, 3, 5000, nullptr, nullptr, nullptr, nullptr,
                                                nullptr),
                  1);
        curl_easy_cleanup(h);
      } else {
        curl_httppost *first = nullptr, *last = nullptr;
        GfxHttpFillLoginData(&first, &last, &login, c.ctr, c.corp, c.contact, c.co, c.br, c.div, c.team, c.dept);
        EXPECT_EQ(GfxHttpPostDataUsingCurl9(api_.url("/post").c_str(), first, TRUE, nullptr, nullptr, &status, u"key",
                                            u"kim", 99, 3, 5000, nullptr, nullptr, nullptr),
                  1);
      }
      const RecordedRequest r = LastRequest();
      EXPECT_EQ(PartNames(r), c.names);
      EXPECT_EQ(r.Field("co").value_or(""), c.co_value);
      EXPECT_EQ(r.Field("uidx").value_or(""), "99");
      EXPECT_EQ(r.Field("uid").value_or(""), "kim");
      EXPECT_EQ(r.Field("tk").value_or(""), "T2");
      EXPECT_EQ(r.Field("chk").value_or(""), chk);
      if (c.contact) {
        EXPECT_EQ(r.Field("uname").value_or(""), "김철수");
      }
      EXPECT_EQ(IdentityHeaders(r).size(), 4u);
    }
  }
}

TEST_F(HttpClientTest, FetchConditionAndProjectFields) {
  api_.AddRoute("list", Reply::Ok("<data/>"));
  SYSTEMTIME start{}, end{}, bad{};
  start.wYear = 2024, start.wMonth = 1, start.wDay = 2;
  end.wYear = 2024, end.wMonth = 12, end.wDay = 31, end.wHour = 23, end.wMinute = 59, end.wSecond = 58;
  bad.wYear = 1900, bad.wMonth = 5, bad.wDay = 1;
  int status = 0;
  {
    curl_httppost *first = nullptr, *last = nullptr;
    GfxHttpFillFetchCondition(&first, &last, u"분류", 1, 2, 3, 4, 20, 1, 2024, 0, u"검색", &start, &bad, 5, 6, 7, 8, 9,
                              "", "xml");
    ASSERT_EQ(GfxHttpPostDataUsingCurl7(api_.url("/list").c_str(), first, TRUE, nullptr, nullptr, &status, 5000,
                                        nullptr, nullptr, nullptr),
              1);
    const RecordedRequest r = LastRequest();
    const std::vector<std::string> names = {"cnt", "page", "ct2", "it", "ct", "tp", "grd", "cx", "px", "gx",
                                            "pkg", "tid", "st", "year", "q", "rsp", "fmt", "start"};
    EXPECT_EQ(PartNames(r), names);
    EXPECT_EQ(r.Field("ct2").value_or(""), "분류");
    EXPECT_EQ(r.Field("rsp").value_or("x"), "");  // an empty 8-bit text goes out as it is
    EXPECT_EQ(r.Field("start").value_or(""), "2024-01-02 00:00:00");
    EXPECT_EQ(IdentityHeaders(r).size(), 0u);
  }
  {
    api_.ClearRequests();
    CURL* h = curl_easy_init();
    curl_mime* mime = curl_mime_init(h);
    GfxHttpFillFetchConditionMimePtr(mime, nullptr, 1, 2, 3, 33, 4, 20, 1, 2024, 0, nullptr, nullptr, &end, 5, 6, 7, 8,
                                     9, "", "xml");
    ASSERT_EQ(GfxHttpPostMimeDataUsingCurl2(api_.url("/list").c_str(), h, mime, TRUE, nullptr, nullptr, &status,
                                            nullptr, nullptr, 0, 0, 5000, nullptr, nullptr, nullptr, nullptr, nullptr),
              1);
    curl_easy_cleanup(h);
    const RecordedRequest r = LastRequest();
    const std::vector<std::string> names = {"cnt", "page", "it",  "idx", "ct",   "tp",  "grd", "grp", "cx",
                                            "px",  "gx",   "pkg", "tid", "sts", "year", "fmt", "end"};
    EXPECT_EQ(PartNames(r), names);
    EXPECT_EQ(r.Field("idx").value_or(""), "4");
    EXPECT_EQ(r.Field("end").value_or(""), "2024-12-31 23:59:58");
  }
  {
    api_.ClearRequests();
    curl_httppost *first = nullptr, *last = nullptr;
    GfxHttpFillProjectInfo(&first, &last, 5, u"PC-1", 6, 7, "");
    GfxHttpFillProjectInfo(&first, &last, 8, nullptr, 9, 10, "b");
    ASSERT_EQ(GfxHttpPostDataUsingCurl7(api_.url("/list").c_str(), first, TRUE, nullptr, nullptr, &status, 5000,
                                        nullptr, nullptr, nullptr),
              1);
    const std::vector<std::string> names = {"prjc", "prjx", "appx", "v", "v2", "prjx", "appx", "v", "v2"};
    EXPECT_EQ(PartNames(LastRequest()), names);
  }
}

TEST_F(HttpClientTest, BulkPostAndUpload) {
  api_.AddRoute("bulk", Reply::Ok("done"));
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  char* body = strdup("a=1&b=x%20y");
  EXPECT_EQ(GfxHttpPostBulkDataUsingCurl(api_.url("/bulk").c_str(), body, TRUE, &reply, &length, &status, u"k", u"u",
                                         1, 1, 5000, nullptr, nullptr, nullptr, nullptr),
            1);
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, "done");
  std::free(reply);
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.FormField("b").value_or(""), "x y");
  EXPECT_EQ(IdentityHeaders(r).size(), 0u);  // the identity arguments are not sent

  api_.ClearRequests();
  EXPECT_EQ(GfxHttpPostBulkDataUsingCurl(api_.url("/bulk").c_str(), const_cast<char*>("{\"a\":1}"), FALSE, nullptr,
                                         nullptr, &status, nullptr, nullptr, 0, 0, 5000, nullptr, nullptr, nullptr,
                                         "Content-Type: application/json"),
            1);
  r = LastRequest();
  EXPECT_EQ(r.Header("Content-Type").value_or(""), "application/json");
  EXPECT_EQ(r.body, "{\"a\":1}");

  api_.ClearRequests();
  curl_httppost *first = nullptr, *last = nullptr;
  CURL_FORMADD_BUFFER(&first, &last, "pkg", "zipbytes", 8);
  double speed = -1, total = -1;
  EXPECT_EQ(GfxHttpUploadFileUsingCurl(api_.url("/bulk").c_str(), first, TRUE, &reply, &length, &status, &speed, &total,
                                       "agent"),
            1);
  std::free(reply);
  EXPECT_EQ(status, 200);
  EXPECT_GT(speed, 0);
  r = LastRequest();
  ASSERT_EQ(r.parts.size(), 1u);
  EXPECT_EQ(r.parts[0].content, "zipbytes");
  EXPECT_FALSE(r.Header("Expect").has_value());

  // Mime progress reaches the caller only with both a function and a context.
  static int progressCalls = 0;
  auto progress = [](void* ctx, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
    ++*static_cast<int*>(ctx);
    return 0;
  };
  for (bool withContext : {false, true}) {
    progressCalls = 0;
    CURL* h = curl_easy_init();
    curl_mime* mime = curl_mime_init(h);
    CURL_MIMEADD_INT(mime, "n", 1);
    EXPECT_EQ(GfxHttpPostMimeDataUsingCurl2(api_.url("/bulk").c_str(), h, mime, TRUE, nullptr, nullptr, &status,
                                            nullptr, nullptr, 0, 0, 5000, nullptr, nullptr, nullptr, progress,
                                            withContext ? &progressCalls : nullptr),
              1);
    curl_easy_cleanup(h);
    if (withContext) {
      EXPECT_GT(progressCalls, 0);
    } else {
      EXPECT_EQ(progressCalls, 0);
    }
  }
}

// Identity headers never leave the request's scheme, host and port: a
// redirect elsewhere is not followed (libcurl would resend them to any host).
TEST_F(HttpClientTest, IdentityRequestsFollowOnlySameOriginRedirects) {
  korvath::testing::WebApiStandIn other;
  ASSERT_TRUE(other.Start()) << other.last_error();
  other.AddRoute("/pic", Reply::Ok("elsewhere"));
  api_.AddRoute("/pic", Reply::Ok("here"));
  auto redirect = [](const std::string& to) {
    Reply r = Reply::Status(302);
    r.headers.push_back({"Location", to});
    return r;
  };
  api_.AddRoute("/same", redirect("/pic"));
  api_.AddRoute("/port", redirect(other.url("/pic")));
  api_.AddRoute("/host", redirect("http://localhost:" + std::to_string(api_.port()) + "/pic"));
  struct Case {
    const char* path;
    int result, status;
    const char* body;
  } cases[] = {
      {"/same", 1, 200, "here"},
      {"/port", 0, 302, ""},
      {"/host", 0, 302, ""},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    char* body = nullptr;
    size_t length = 0;
    int status = 0;
    EXPECT_EQ(GfxHttpGetDataUsingCurl(api_.url(c.path).c_str(), 5000, &body, &length, &status, u"key1", u"uid1", 5,
                                      6, nullptr, nullptr, nullptr, nullptr, nullptr),
              c.result)
        << c.path;
    EXPECT_EQ(status, c.status) << c.path;
    EXPECT_EQ(std::string(body ? body : "", length), c.body) << c.path;
    std::free(body);
    EXPECT_EQ(other.request_count(), 0u) << c.path;
    for (const RecordedRequest& r : api_.requests())
      EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "key1") << c.path << " " << r.path;
  }
  // Without identity headers a redirect to another server is still followed.
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  EXPECT_EQ(GfxHttpGetDataUsingCurl(api_.url("/port").c_str(), 5000, &body, &length, &status, nullptr, nullptr, 0, 0,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(std::string(body ? body : "", length), "elsewhere");
  std::free(body);
  other.Stop();
}

TEST_F(HttpClientTest, CallerHandleCallbackAndRedirects) {
  api_.AddRoute("body", Reply::Ok("abc"));
  CURL* h = curl_easy_init();
  for (int i = 0; i < 2; ++i) {
    char* reply = nullptr;
    size_t length = 0;
    int status = 0;
    EXPECT_EQ(GfxHttpGetDataUsingCurlObj(h, api_.url("/body").c_str(), 5000, &reply, &length, &status, nullptr,
                                         nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr),
              1);
    std::free(reply);
  }
  curl_easy_cleanup(h);
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  const auto rs = api_.requests();
  EXPECT_NE(rs[0].connection_id, rs[1].connection_id);  // no connection reuse

  std::string gathered;
  int headers = 0;
  auto write = [](char* p, size_t s, size_t n, void* ctx) {
    static_cast<std::string*>(ctx)->append(p, s * n);
    return s * n;
  };
  int status = 0;
  EXPECT_EQ(GfxHttpGetDataByCurlWithCallbackFx(api_.url("/body").c_str(), 5000, &status, nullptr, nullptr, 0, 0,
                                               nullptr, nullptr, &gathered, write, nullptr),
            1);
  EXPECT_EQ(gathered, "abc");
  static int* headerCount = &headers;
  auto onHeader = [](char*, size_t s, size_t n, void* ctx) {
    EXPECT_EQ(ctx, nullptr);
    ++*headerCount;
    return s * n;
  };
  http_reply_buffer_s buf{};
  EXPECT_EQ(GfxHttpGetDataUsingCurl2(api_.url("/body").c_str(), 5000, &status, nullptr, nullptr, 0, 0, nullptr,
                                     nullptr, &buf, nullptr, nullptr, onHeader),
            1);
  EXPECT_GT(headers, 2);
  EXPECT_EQ(std::string(buf.data, buf.length), "abc");
  std::free(buf.data);

  // Redirect chains: the caller-handle GET follows at most 3.
  auto redirect = [](const char* to) {
    Reply r = Reply::Status(302);
    r.headers.push_back({"Location", to});
    return r;
  };
  api_.AddRoute("/r1", redirect("/r2"));
  api_.AddRoute("/r2", redirect("/r3"));
  api_.AddRoute("/r3", redirect("/r4"));
  api_.AddRoute("/r4", redirect("/body"));
  api_.AddRoute("/ftp", redirect("ftp://127.0.0.1/x"));
  h = curl_easy_init();
  http_reply_buffer_s b2{};
  EXPECT_EQ(GfxHttpGetDataUsingCurlObj2(h, api_.url("/r2").c_str(), 5000, &status, nullptr, nullptr, 0, 0, nullptr,
                                        nullptr, &b2, nullptr, nullptr, nullptr),
            1);
  std::free(b2.data);
  b2 = {};
  EXPECT_EQ(GfxHttpGetDataUsingCurlObj2(h, api_.url("/r1").c_str(), 5000, &status, nullptr, nullptr, 0, 0, nullptr,
                                        nullptr, &b2, nullptr, nullptr, nullptr),
            0);
  std::free(b2.data);
  curl_easy_cleanup(h);
  EXPECT_EQ(Get(api_.url("/r1"), 5000).result, 1);
  EXPECT_EQ(Get(api_.url("/ftp"), 5000).result, 0);  // only http and https are followed

  EXPECT_EQ(GfxHttpGetDataUsingCurlObj2(nullptr, api_.url("/body").c_str(), 5000, &status, nullptr, nullptr, 0, 0,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(GfxHttpPostMimeDataUsingCurl2(api_.url("/body").c_str(), nullptr, nullptr, FALSE, nullptr, nullptr,
                                          &status, nullptr, nullptr, 0, 0, 5000, nullptr, nullptr, nullptr, nullptr,
                                          nullptr),
            -1);
  EXPECT_EQ(status, -1);
}

TEST_F(HttpClientTest, RawRequestOverABareConnection) {
  const std::string header =
      "HTTP/1.1 201 Created\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 5\r\n\r\n";
  api_.AddRoute("/fixed", Reply::Raw(header + "hello"));
  api_.AddRoute("/chunked", Reply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n4\r\nwiki\r\n0\r\n\r\n"));
  api_.AddRoute("/short", Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"));
  api_.AddRoute("/close", Reply::Raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil close"));
  api_.AddRoute("/hang", Reply::NeverAnswer());
  // A length at the end of the range is not taken as a short, complete reply.
  api_.AddRoute("/huge", Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\nsome"));
  struct Case {
    const char* path;
    int result, status;
    size_t header, content, expected;
    const char* tail;
  } cases[] = {
      {"/fixed", 1, 201, header.size(), 5, header.size() + 5, "hello"},
      {"/chunked", 1, 200, 47 + 3, 4, 47 + 3 + 4, "wiki"},
      {"/short", 0, 200, 40, 100, 140, "ten b"},
      {"/close", 1, 200, 38, 0, 0, "until close"},
      {"/hang", 0, -1, 0, 0, 0, ""},
      {"/huge", 0, 200, 57, SIZE_MAX, SIZE_MAX, "some"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string request = std::string("GET ") + c.path + " HTTP/1.1\r\nHost: " + api_.host_port() + "\r\n\r\n";
    int code = -1, status = -9;
    char* reply = nullptr;
    size_t length = 0, expected = 9, headerLength = 9, contentLength = 9;
    SYSTEMTIME date{};
    const auto start = Clock::now();
    const int result = GfxHttpPostDataUsingCurl2(api_.base_url().c_str(), request.c_str(), 500, 300, &code, &status,
                                                 &reply, &length, &expected, &headerLength, &contentLength, &date);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(headerLength, c.header);
    EXPECT_EQ(contentLength, c.content);
    EXPECT_EQ(expected, c.expected);
    const std::string got = reply ? std::string(reply, length) : std::string();
    EXPECT_NE(got.find(c.tail), std::string::npos) << got;
    if (std::string(c.path) == "/fixed") {
      EXPECT_EQ(date.wYear, 1994);
      EXPECT_EQ(date.wMonth, 11);
      EXPECT_EQ(date.wDay, 15);
    }
    std::free(reply);
  }
  int code = 0, status = 0;
  EXPECT_EQ(GfxHttpPostDataUsingCurl2("http://127.0.0.1:1/", "GET / HTTP/1.1\r\n\r\n", 500, 300, &code, &status,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
  EXPECT_NE(code, 0);
}

TEST(HttpClientMiscTest, RetiredEntryPointsAndClock) {
  EXPECT_EQ(GfxHttpPostDataUsingCurl(), -1);
  EXPECT_EQ(GfxHttpPostDataUsingInnerCurl(), -1);
  EXPECT_EQ(GfxHttpCurlInitialize(), 0);
  EXPECT_EQ(GfxHttpCurlReset(), 0);
  GfxHttpCurlCleanUp();
  const INT64 now = GfxGetTickCount64();
  EXPECT_GT(now, 1700000000000LL);  // after November 2023, in milliseconds
}

class HttpsClientTest : public WebApiHttpsTest {
 protected:
  void TearDown() override {
    GfxHttpSetCaBundlePath(nullptr);
    WebApiHttpsTest::TearDown();
  }
};

TEST_F(HttpsClientTest, CertificatesAreVerified) {
  api_.AddRoute("secure", Reply::Ok("<data/>"));
  const std::string url = api_.url("/secure");
  ASSERT_EQ(url.rfind("https://127.0.0.1:", 0), 0u);
  struct Case {
    std::string ca;
    int result;
  } cases[] = {
      {"", 0},                         // the system's authorities do not know the stand-in's CA
      {api_.other_ca_cert_path(), 0},  // an authority that signed nothing
      {api_.ca_cert_path(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ca);
    GfxHttpSetCaBundlePath(c.ca.c_str());
    EXPECT_EQ(Get(url, 5000).result, c.result);
    int status = -9;
    curl_httppost *first = nullptr, *last = nullptr;
    CURL_FORMADD_INT(&first, &last, "a", 1);
    EXPECT_EQ(GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, nullptr, nullptr, &status, nullptr, nullptr, 0, 0,
                                        5000, nullptr, nullptr, nullptr),
              c.result);
    EXPECT_EQ(status, c.result ? 200 : 0);
  }
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  const std::string tls = api_.requests().front().tls_version;
  EXPECT_TRUE(tls == "TLSv1.2" || tls == "TLSv1.3") << tls;
}

}  // namespace
