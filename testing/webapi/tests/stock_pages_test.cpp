// The quote-site pages and the "stock/stock_up" report of the stand-in.
#include <curl/curl.h>

#include <string>

#include <gtest/gtest.h>

#include "stock_pages.h"
#include "webapi_standin.h"

namespace korvath::testing {
namespace {

long GetStatus(const std::string& url) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 3000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
  long status = 0;
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  return status;
}

class StockPages : public WebApiTest {};

TEST_F(StockPages, StockUpReportIsReadBack) {
  api_.AddRoute("stock/stock_up", StockUpReply());
  struct Case {
    std::string tit2, name;
  } cases[] = {
      {"7IK87ISxPj4%2B", "삼성>>>"},          // '+' written %2B
      {"U0vtlZjsnbTri4nsiqQ%3D", "SK하이닉스"},  // one '=' of padding
      {"7IK87ISx7KCE7J6QPw%3D%3D", "삼성전자?"},  // two
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    ASSERT_EQ(GetStatus(api_.url("/api/stock/stock_up.php?tk=t&cd=005930&cnt=20&sc=1.500000&tit2=" + c.tit2)), 200);
    const StockUpReport report = ReadStockUpReport(LastRequest());
    EXPECT_EQ(report.name, c.name);
    EXPECT_EQ(report.fields.at("cd"), "005930");
    EXPECT_EQ(report.fields.at("sc"), "1.500000");
  }
}

}  // namespace
}  // namespace korvath::testing
