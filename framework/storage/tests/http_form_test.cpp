// Form field builders (both libcurl styles) and query parameters. The forms
// are posted to the web-API stand-in, which shows the parts as they arrive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "http_client.h"
#include "http_form.h"
#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::Ansi;
using korvath::testing::MultipartPart;
using korvath::testing::Reply;
using korvath::testing::SysTime;
using korvath::testing::WebApiTest;

class HttpFormTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    api_.AddRoute("form", Reply::Ok("<r/>"));
  }

  // Posts what `build` adds in the form-list style; returns the parts seen.
  std::vector<MultipartPart> PostForm(const std::function<void(curl_httppost**, curl_httppost**)>& build) {
    curl_httppost* first = nullptr;
    curl_httppost* last = nullptr;
    build(&first, &last);
    if (!first) return {};
    api_.ClearRequests();
    int status = 0;
    EXPECT_EQ(GfxHttpPostDataUsingCurl7(api_.url("/form").c_str(), first, TRUE, nullptr, nullptr, &status, 5000,
                                        nullptr, nullptr, nullptr),
              1);
    return Parts();
  }

  std::vector<MultipartPart> PostMime(const std::function<void(curl_mime*)>& build) {
    CURL* c = curl_easy_init();
    curl_mime* mime = curl_mime_init(c);
    build(mime);
    api_.ClearRequests();
    int status = 0;
    EXPECT_EQ(GfxHttpPostMimeDataUsingCurl2(api_.url("/form").c_str(), c, mime, TRUE, nullptr, nullptr, &status,
                                            nullptr, nullptr, 0, 0, 5000, nullptr, nullptr, nullptr, nullptr, nullptr),
              1);
    curl_easy_cleanup(c);
    return Parts();
  }

  std::vector<MultipartPart> Parts() {
    return LastRequest().parts;
  }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;
Pairs NamesAndValues(const std::vector<MultipartPart>& parts) {
  Pairs out;
  for (const MultipartPart& p : parts) out.emplace_back(p.name, p.content);
  return out;
}

TEST_F(HttpFormTest, FormListMembers) {
  const SYSTEMTIME d = SysTime(2023, 12, 14, 10, 20, 30);
  const SYSTEMTIME year1 = SysTime(1, 1, 1);
  const auto parts = PostForm([&](curl_httppost** f, curl_httppost** l) {
    CURL_FORMADD_INT_FMT(f, l, "in_row_%d", 3, -7);
    CURL_FORMADD_INT(f, l, "i", -2147483647 - 1);
    CURL_FORMADD_UINT(f, l, "u", 4294967295u);
    CURL_FORMADD_LONG_FMT(f, l, "%d_name_that_is_much_longer_than_thirty_one", 12, -5);
    CURL_FORMADD_ULONG(f, l, "ul", 7);
    CURL_FORMADD_UINT64(f, l, "u64", 18446744073709551615ull);
    CURL_FORMADD_FLOAT(f, l, "f", 1.5);
    CURL_FORMADD_CHAR(f, l, "c", 'Z');
    CURL_FORMADD_TCHAR(f, l, "t", u'가');
    CURL_FORMADD_DATE2(f, l, "d1900", 1900, 1, 1);
    CURL_FORMADD_DATE2(f, l, "d2899", 2899, 12, 31);
    CURL_FORMADD_DATE2(f, l, "d2900", 2900, 1, 1);
    CURL_FORMADD_DATE(f, l, "d", d);
    CURL_FORMADD_DATE_PTR(f, l, "dnull", nullptr);
    CURL_FORMADD_DATE_PTR_FMT(f, l, "dp%d", 2, &d);
    CURL_FORMADD_DATETIME(f, l, "dt1", year1);  // no year check here
    CURL_FORMADD_DATETIME_FMT(f, l, "dtf%d", 1, year1);
    CURL_FORMADD_DATETIME_PTR(f, l, "dtnull", nullptr);  // empty value
    EXPECT_EQ(CURL_FORMADD_DATETIME2(f, l, "dt2", 2024, 2, 3, 4, 5, 6, TRUE), 1);
    EXPECT_EQ(CURL_FORMADD_DATETIME2(f, l, nullptr, 2024, 2, 3, 4, 5, 6, TRUE), 0);
    EXPECT_EQ(CURL_FORMADD_DATETIMEPTR(f, l, "dtp", &d, FALSE), 1);
    EXPECT_EQ(CURL_FORMADD_DATETIMEPTR(f, l, "dtp", nullptr, FALSE), 0);
  });
  const Pairs expected = {
      {"in_row_3", "-7"},
      {"i", "-2147483648"},
      {"u", "4294967295"},
      {"12_name_that_is_much_longer_tha", "-5"},
      {"ul", "7"},
      {"u64", "18446744073709551615"},
      {"f", "1.500000"},
      {"c", "Z"},
      {"t", "가"},
      {"d2899", "2899-12-31"},
      {"d", "2023-12-14"},
      {"dp2", "2023-12-14"},
      {"dt1", "1-01-01 00:00:00"},
      {"dtnull", ""},
      {"dt2", "2024-02-03"},
      {"dtp", "2023-12-14 10:20:30"},
  };
  EXPECT_EQ(NamesAndValues(parts), expected);
}

TEST_F(HttpFormTest, MimeMembers) {
  const SYSTEMTIME d = SysTime(2023, 12, 14, 10, 20, 30);
  const SYSTEMTIME year1 = SysTime(1, 1, 1);
  const auto parts = PostMime([&](curl_mime* m) {
    CURL_MIMEADD_INT_FMT(m, "in_row_%d", 3, -7);
    CURL_MIMEADD_UINT_FMT(m, "u%d", 1, 4294967295u);
    CURL_MIMEADD_FLOAT_FMT(m, "f%d", 0, -0.25);
    CURL_MIMEADD_UINT64(m, "u64", 1ull << 40);
    CURL_MIMEADD_DATE2(m, "d1900", 1900, 1, 1);
    CURL_MIMEADD_DATE_FMT(m, "d%d", 9, d);
    CURL_MIMEADD_DATETIME(m, "dt1", year1);  // year checked in this style
    CURL_MIMEADD_DATETIME_PTR(m, "dtnull", nullptr);
    CURL_MIMEADD_DATETIME_PTR(m, "dtp", &d);
    CURL_MIMEADD_TIME(m, "tm", d);
    CURL_MIMEADD_TIME_PTR(m, "tm0", &year1);
    EXPECT_EQ(CURL_MIMEADD_DATETIME2(m, "dt2", 1, 2, 3, 4, 5, 6, FALSE), 1);
    EXPECT_EQ(CURL_MIMEADD_DATETIME2(nullptr, "dt2", 1, 2, 3, 4, 5, 6, FALSE), 0);
  });
  const Pairs expected = {
      {"in_row_3", "-7"}, {"u1", "4294967295"},           {"f0", "-0.250000"}, {"u64", "1099511627776"},
      {"d9", "2023-12-14"}, {"dtp", "2023-12-14 10:20:30"}, {"tm", "10:20:30"},   {"dt2", "1-02-03 04:05:06"},
  };
  EXPECT_EQ(NamesAndValues(parts), expected);
}

TEST_F(HttpFormTest, TextMembersConvertAndSkip) {
  const std::string ansiKorean = Ansi(u"한글");  // CP949 bytes
  int len = -1;
  const auto form = PostForm([&](curl_httppost** f, curl_httppost** l) {
    EXPECT_EQ(CURL_FORMADD_TEXTA(f, l, "empty_raw", "", FALSE), 1);
    EXPECT_EQ(CURL_FORMADD_TEXTA(f, l, "empty_conv", "", TRUE), 0);
    EXPECT_EQ(CURL_FORMADD_TEXTA(f, l, "null", nullptr, FALSE), 0);
    EXPECT_EQ(CURL_FORMADD_TEXTA(f, l, "raw", ansiKorean.c_str(), FALSE), 1);
    EXPECT_EQ(CURL_FORMADD_TEXTA(f, l, "conv", ansiKorean.c_str(), TRUE), 1);
    EXPECT_EQ(CURL_FORMADD_TEXTA_UTF8(f, l, "a8", ansiKorean.c_str(), &len), 1);
    EXPECT_EQ(CURL_FORMADD_TEXTA_UTF8(f, l, "a8", "", nullptr), 0);
    EXPECT_EQ(CURL_FORMADD_TEXTW(f, l, "w_ansi", u"한글", FALSE), 0);  // always 0
    EXPECT_EQ(CURL_FORMADD_TEXTW(f, l, "w_empty", u"", TRUE), 0);
    EXPECT_EQ(CURL_FORMADD_TEXTW_UTF8(f, l, "w8", u"한글", nullptr), 1);
    EXPECT_EQ(CURL_FORMADD_TEXT_FMTA(f, l, "fa%d", 1, "x", FALSE), 1);
    EXPECT_EQ(CURL_FORMADD_TEXT_FMTA(f, l, "fa%d", 2, "", FALSE), 0);
    EXPECT_EQ(CURL_FORMADD_TEXT_FMTW(f, l, "fw%d", 3, u"é", TRUE), 1);
  });
  EXPECT_EQ(len, 6);
  const Pairs formExpected = {
      {"empty_raw", ""},    {"raw", ansiKorean}, {"conv", "한글"}, {"a8", "한글"},
      {"w_ansi", ansiKorean}, {"w8", "한글"},      {"fa1", "x"},     {"fw3", "é"},
  };
  EXPECT_EQ(NamesAndValues(form), formExpected);

  const auto mime = PostMime([&](curl_mime* m) {
    EXPECT_EQ(CURL_MIMEADD_TEXTA(m, "empty", "", FALSE), 0);
    EXPECT_EQ(CURL_MIMEADD_TEXTA(m, "conv", ansiKorean.c_str(), TRUE), 1);
    EXPECT_EQ(CURL_MIMEADD_TEXTW(m, "w", u"한글", TRUE), 1);
    EXPECT_EQ(CURL_MIMEADD_TEXTW(m, "w", nullptr, TRUE), 0);
    EXPECT_EQ(CURL_MIMEADD_TEXT2A(m, "t2", "id=%d", 0, FALSE), 0);
    EXPECT_EQ(CURL_MIMEADD_TEXT2A(m, "t2", "id=%d", 15, FALSE), 1);
    EXPECT_EQ(CURL_MIMEADD_TEXT2A(m, "t2s", "%s!", 9, FALSE), 1);  // typed: no stray read
    EXPECT_EQ(CURL_MIMEADD_TEXT2W(m, "t2w", u"번호%d", 4, TRUE), 1);
    EXPECT_EQ(CURL_MIMEADD_TEXT2W(m, "t2w", nullptr, 4, TRUE), 0);
    EXPECT_EQ(CURL_MIMEADD_TEXT_FMTW(m, "mf%d", 5, u"v", FALSE), 1);
  });
  const Pairs mimeExpected = {
      {"conv", "한글"}, {"w", "한글"}, {"t2", "id=15"}, {"t2s", "9!"}, {"t2w", "번호4"}, {"mf5", "v"},
  };
  EXPECT_EQ(NamesAndValues(mime), mimeExpected);
}

TEST_F(HttpFormTest, FilesAndBuffers) {
  const std::string dir = korvath::testing::MakeTempDir("form_files");
  const std::string path = korvath::testing::WriteFile(dir + "/up.txt", "file bytes");
  std::u16string winPath = platform::Utf8ToWide(path);
  for (char16_t& c : winPath)
    if (c == u'/') c = u'\\';
  const std::u16string missing = platform::Utf8ToWide(dir + "/missing.txt");

  std::string buffer("a\0b", 3);
  const auto form = PostForm([&](curl_httppost** f, curl_httppost** l) {
    CURL_FORMADD_FILE(f, l, "file", winPath.c_str());
    CURL_FORMADD_FILEA(f, l, "filea", path.c_str());
    CURL_FORMADD_BUFFER(f, l, "buf", buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(CURL_FORMADD_RESV_LIST_FMT(f, l, "r%d", 2, &buffer), 1);
    EXPECT_EQ(CURL_FORMADD_RESV_LIST_FMT(f, l, "r%d", 2, nullptr), 0);
  });
  ASSERT_EQ(form.size(), 3u);
  EXPECT_EQ(form[0].content, "file bytes");
  EXPECT_EQ(form[0].filename, "up.txt");
  EXPECT_EQ(form[1].content, "file bytes");
  EXPECT_EQ(form[2].content, std::string("a\0b", 3));
  EXPECT_EQ(form[2].filename, "data");

  const auto mime = PostMime([&](curl_mime* m) {
    CURL_MIMEADD_FILE(m, "missing", missing.c_str());
    CURL_MIMEADD_FILE(m, "empty", u"");
    CURL_MIMEADD_FILE(m, "file", winPath.c_str());
    CURL_MIMEADD_FILEA(m, "filea", path.c_str());
  });
  ASSERT_EQ(mime.size(), 2u);
  EXPECT_EQ(mime[0].name, "file");
  EXPECT_EQ(mime[0].content, "file bytes");
  EXPECT_EQ(mime[1].name, "filea");
}

TEST(HttpFormNullTargetTest, MembersRefuseNullTargets) {
  EXPECT_NE(CURL_FORMADD_INT(nullptr, nullptr, "a", 1), CURL_FORMADD_OK);
  EXPECT_NE(CURL_MIMEADD_INT(nullptr, "a", 1), CURLE_OK);
  EXPECT_EQ(CURL_MIMEADD_TEXTA(nullptr, "a", "x", FALSE), 0);
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  EXPECT_NE(CURL_FORMADD_INT_FMT(&first, &last, nullptr, 1, 1), CURL_FORMADD_OK);
  EXPECT_EQ(first, nullptr);
}

TEST(HttpQueryParamTest, AppendTable) {
  std::string q;
  GfxHttpAppendParamLong(q, "a", 1, FALSE);
  EXPECT_EQ(q, "a=1");
  GfxHttpAppendParamLong(q, "b", 2, FALSE);
  EXPECT_EQ(q, "a=1&b=2");
  GfxHttpAppendParamLong(q, "c", 3, TRUE);
  EXPECT_EQ(q, "c=3");

  struct Case {
    std::function<void(std::string&)> append;
    const char* expected;
  } cases[] = {
      {[](std::string& s) { GfxHttpAppendParamA(s, "x", "x y", TRUE); }, "x=x%20y"},
      {[](std::string& s) { GfxHttpAppendParamA(s, "x", "", TRUE); }, "x="},
      {[](std::string& s) { GfxHttpAppendParamA(s, "x", nullptr, TRUE); }, "x="},
      {[](std::string& s) { GfxHttpAppendParam(s, "n", u"한", TRUE); }, "n=%C7%D1"},  // CP949 bytes escaped
      {[](std::string& s) { GfxHttpAppendParamDWord(s, "d", 4294967295u, TRUE); }, "d=-1"},
      {[](std::string& s) { GfxHttpAppendParamFloat(s, "f", 2.5, TRUE); }, "f=2.500000"},
      {[](std::string& s) { GfxHttpAppendParamFloat2(s, "f", 3, 14, TRUE); }, "f=3.14"},
      {[](std::string& s) { GfxHttpAppendParamDate(s, "dt", 2024, 3, 9, TRUE); }, "dt=2024-03-09"},
  };
  for (const Case& c : cases) {
    std::string s = "old=1";
    c.append(s);
    EXPECT_EQ(s, c.expected);
  }
}

}  // namespace
