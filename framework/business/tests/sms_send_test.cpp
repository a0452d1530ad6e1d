// One SMS through the web-API stand-in; a resource copied into a buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "business_replies.h"
#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/sys/module.h"
#include "sms_send.h"
#include "test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

class SmsSendTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    login_.user_idx = 8;
    login_.com_idx = 2;
    LOGIN_INFO_SET_W(login_, hphone, u"01012345678");
    LOGIN_INFO_SET_W(login_, tel, u"0212345678");
    url_ = api_.url("/api/stock/sms-send.php");
  }
  int Send(const char* rsp, const char* from = nullptr, int* credit = nullptr, int* status = nullptr,
           const char* message = "\xbe\xc8\xb3\xe7") {  // "안녕" in CP949
    return GfxSMSSend(url_.c_str(), 3, 10, 0, &login_, 5, 2, "title", message, from, "01099998888", 77, "unread",
                      "biz", rsp, nullptr, FALSE, credit, status);
  }
  login_info_s login_{};
  std::string url_;
};

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST_F(SmsSendTest, RepliesGiveTheirResultStatusAndCredit) {
  // A "data" element whose error number (when given) is `num`, with a message index and credit counts.
  auto xml = [](const char* inner, const char* attrs = R"( idx="812" seq="2" cnt="1" cash="40" com_cash="900")") {
    return Reply::Ok(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><data") + attrs + ">" + inner + "</data>",
                     "text/xml");
  };
  struct Case {
    const char* name;
    Reply reply;
    const char* rsp;
    int result, status, credit, messageIdx;
  } cases[] = {
      {"json accepted, no idx", Reply::Ok(R"({"err":"0","sms_remain":"57"})", "application/json"), "json", 1, 0, 57, 0},
      {"json accepted, idx number", Reply::Ok(R"({"err":0,"sms_remain":41,"idx":812})"), "json", 812, 0, 41, 812},
      {"json accepted, idx text", Reply::Ok(R"({"idx":"77","err":"0"})"), "json", 77, 0, 0, 77},
      {"json accepted, idx not a number", Reply::Ok(R"({"idx":"x","err":0})"), "json", 1, 0, 0, 0},
      {"json accepted, idx 0", Reply::Ok(R"({"idx":0,"err":0})"), "json", 1, 0, 0, 0},
      {"json refused", Reply::Ok(R"({"sms_remain":"12","err":"3","idx":5})"), "json", 0, 3, 12, 0},
      {"json a text search would be fooled", Reply::Ok(R"({"msg":"\"err\":9","err":1,"sms_remain":2})"), "json", 0, 1,
       2, 0},
      {"json without err", Reply::Ok(R"({"sms_remain":5})"), "json", 0, -2, 5, 0},
      {"not json", Reply::Ok("<data/>"), "json", 0, -2, 0, 0},
      {"404", Reply::Status(404), "json", 0, -5, 0, 0},
      {"500", Reply::Status(500, R"({"err":0})"), "json", 0, -2, 0, 0},
      {"200 without a body", Reply::Ok(""), "json", 0, -2, 0, 0},
      {"xml accepted", xml(R"(<error num="0" del_cnt="0" msg=""/>)"), "xml", 812, 0, 40, 812},
      {"xml without the error number", xml(R"(<error msg=""/>)"), "xml", 812, 0, 40, 812},
      {"xml without an error element", xml(""), "xml", 812, 0, 40, 812},
      {"xml refused", xml(R"(<error num="6" msg="no credit"/>)"), "xml", 0, 6, 0, 0},
      {"xml that does not parse", Reply::Ok("<data idx=\"3\"><error num=\"0\">"), "xml", 0, 1, 0, 0},
      {"xml without data", Reply::Ok(R"(<reply idx="3"/>)"), "xml", 0, 1, 0, 0},
      {"json text under another reply kind", Reply::Ok(R"({"err":0})"), "", 0, 1, 0, 0},
      {"xml 404", Reply::Status(404, "<data/>"), "xml", 0, -5, 0, 0},
      // Values outside what the reply can mean count as missing; nesting is bounded.
      {"json err too large", Reply::Ok(R"({"err":1e30,"sms_remain":"99999999999"})"), "json", 0, -2, 0, 0},
      {"json err a truth value", Reply::Ok(R"({"err":true})"), "json", 0, -2, 0, 0},
      {"json idx past 32 bits", Reply::Ok(R"({"err":0,"idx":4294967296})"), "json", 1, 0, 0, 0},
      {"json fractions", Reply::Ok(R"({"err":0.0,"idx":"812.7","sms_remain":-3.9})"), "json", 812, 0, -3, 812},
      {"json nested too deep", Reply::Ok(std::string(200, '[') + std::string(200, ']')), "json", 0, -2, 0, 0},
      {"xml nested too deep", Reply::Ok("<data idx=\"3\">" + Repeat("<a>", 200) + Repeat("</a>", 200) +
                                            "<error num=\"0\"/></data>"),
       "xml", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("stock/sms-send", c.reply);
    login_.sms_cash = 5;
    login_.com_sms_cash = 6;
    int credit = -1, status = 99, messageIdx = -1;
    EXPECT_EQ(GfxSMSSendEx(url_.c_str(), 3, 10, 0, &login_, 5, 2, "title", "m", nullptr, "01099998888", 77, nullptr,
                           "biz", c.rsp, nullptr, FALSE, &credit, &status, &messageIdx),
              c.result)
        << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(credit, c.credit) << c.name;
    EXPECT_EQ(messageIdx, c.messageIdx) << c.name;
    // The short form gives the same result.
    EXPECT_EQ(Send(c.rsp), c.result) << c.name;
    // Only an accepted XML send stores the credit counts into the login record (packed: read by value).
    const bool stored = c.status == 0 && std::string(c.rsp) == "xml";
    const uint32_t cash = login_.sms_cash, companyCash = login_.com_sms_cash;
    EXPECT_EQ(cash, stored ? 40u : 5u) << c.name;
    EXPECT_EQ(companyCash, stored ? 900u : 6u) << c.name;
  }
}

TEST_F(SmsSendTest, FormFieldsAndTheDefaultSender) {
  api_.AddRoute("stock/sms-send", Reply::Ok(R"({"err":0})"));
  int status = 0;
  Send("json", nullptr, nullptr, &status);
  RecordedRequest r = LastRequest();
  std::vector<std::string> names;
  bool on = false;
  for (const MultipartPart& p : r.parts) {
    on = on || p.name == "rsp";
    if (on) names.push_back(p.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"rsp", "ssx", "cnt", "it", "seq", "msg", "tit", "msglen", "key", "from",
                                             "to", "os", "osver"}));
  for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"rsp", "json"}, {"msg", "안녕"}, {"tit", "title"}, {"from", "01012345678"}, {"to", "01099998888"},
           {"cnt", "1"}, {"it", "5"}, {"seq", "2"}, {"msglen", "0"}, {"ssx", "77"}, {"key", "biz"}, {"os", "3"},
           {"osver", "10"}})
    EXPECT_EQ(r.Field(name).value_or("(none)"), value) << name;  // the message ANSI converted to UTF-8
  EXPECT_EQ(r.Field("uidx").value_or(""), "8");  // the login fields come first
  EXPECT_EQ(r.Field("co").value_or(""), "2");

  // Already UTF-8: the bytes as they are; the key and the numbers are ANSI converted.
  api_.ClearRequests();
  GfxSMSSend(url_.c_str(), 5, 1, 1, &login_, 0, 1, "제목", "본문", nullptr, "010-1111-2222", 1, nullptr,
             "\xc5\xb0", "json", nullptr, TRUE, nullptr, nullptr);  // "키" in CP949
  r = LastRequest();
  EXPECT_EQ(r.Field("tit").value_or(""), "제목");
  EXPECT_EQ(r.Field("msg").value_or(""), "본문");
  EXPECT_EQ(r.Field("key").value_or(""), "키");
  EXPECT_EQ(r.Field("to").value_or(""), "010-1111-2222");

  // No usable mobile number: the telephone; neither: no "from".
  LOGIN_INFO_SET_W(login_, hphone, u"");
  LOGIN_INFO_SET_W(login_, tel, u"02-1234-5678");
  api_.ClearRequests();
  Send("json");
  EXPECT_EQ(LastRequest().Field("from").value_or(""), "02-1234-5678");
  LOGIN_INFO_SET_W(login_, hphone, u"+8210");
  LOGIN_INFO_SET_W(login_, tel, u"");
  api_.ClearRequests();
  Send("json");
  EXPECT_FALSE(LastRequest().Field("from").has_value());
}

TEST_F(SmsSendTest, TheSenderGoesOutAsDigitsAndDashesOnly) {
  api_.AddRoute("stock/sms-send", Reply::Ok(R"({"err":0})"));
  struct Case {
    const char* from;       // the caller's sender (null: the login's numbers)
    const char16_t* mobile; // the login's mobile number
    const char* sent;       // "(none)": the field is left out
  } cases[] = {
      {"0311112222", u"01012345678", "0311112222"},
      {"(031) 111-2222", u"01012345678", "031111-2222"},
      {"031\r\n1112222\"; name=x", u"01012345678", "0311112222"},
      {"\xb9\xf8\xc8\xa3 02-3", u"01012345678", "02-3"},  // "번호" in CP949 is dropped
      {"abc", u"01012345678", "(none)"},                   // no digit: left out, not replaced
      {"---", u"01012345678", "(none)"},
      {nullptr, u"010 1234\t5678", "01012345678"},
      {nullptr, u"1588-1234 (ARS)", "1588-1234"},
      {"", u"010-9\r\n", "010-9"},
  };
  for (const Case& c : cases) {
    LOGIN_INFO_SET_W(login_, hphone, c.mobile);
    api_.ClearRequests();
    int status = 0;
    EXPECT_EQ(Send("json", c.from, nullptr, &status), 1) << c.sent;
    EXPECT_EQ(LastRequest().Field("from").value_or("(none)"), c.sent) << (c.from ? c.from : "(login)");
  }
}

TEST_F(SmsSendTest, AnImageGoesOnlyWhenItNamesAFile) {
  api_.AddRoute("stock/sms-send", Reply::Ok(R"({"err":0,"idx":3})"));
  const std::string folder = MakeTempDir("mms");
  const std::string image = folder + "/card.jpg";
  WriteFile(image, std::string("\xff\xd8\xff\xe0 jpeg", 9));
  struct Case {
    std::string path;
    bool attached;
  } cases[] = {{image, true}, {folder + "/missing.jpg", false}, {folder, false}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    const std::u16string path = platform::Utf8ToWide(c.path);
    EXPECT_EQ(GfxSMSSend(url_.c_str(), 5, 1, 1, &login_, 0, 1, "t", "m", nullptr, "010", 1, nullptr, nullptr, "json",
                         path.c_str(), FALSE, nullptr, nullptr),
              3);
    const RecordedRequest r = LastRequest();
    const MultipartPart* img = nullptr;
    for (const MultipartPart& p : r.parts)
      if (p.name == "img") img = &p;
    ASSERT_EQ(img != nullptr, c.attached) << c.path;
    if (img) {
      EXPECT_EQ(img->filename, "card.jpg");
      EXPECT_EQ(img->content, std::string("\xff\xd8\xff\xe0 jpeg", 9));
    }
  }
}

TEST_F(SmsSendTest, NothingIsSentWithoutUrlMessageOrTitle) {
  api_.AddRoute("stock/sms-send", Reply::Ok(R"({"err":0})"));
  struct Case {
    const char* url;
    const char* title;
    const char* message;
  } cases[] = {{url_.c_str(), "t", ""}, {url_.c_str(), "t", nullptr}, {url_.c_str(), "", "m"},
               {url_.c_str(), nullptr, "m"}, {"", "t", "m"}, {nullptr, "t", "m"}};
  for (const Case& c : cases) {
    int status = 0, credit = 9, messageIdx = 9;
    EXPECT_EQ(GfxSMSSendEx(c.url, 3, 10, 0, &login_, 5, 2, c.title, c.message, nullptr, "010", 1, nullptr, nullptr,
                           "json", nullptr, FALSE, &credit, &status, &messageIdx),
              0);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(credit, 0);
    EXPECT_EQ(messageIdx, 0);
  }
  EXPECT_EQ(GfxSMSSend(nullptr, 3, 10, 0, nullptr, 5, 2, nullptr, nullptr, nullptr, nullptr, 1, nullptr, nullptr,
                       nullptr, nullptr, FALSE, nullptr, nullptr),
            0);
  EXPECT_EQ(api_.request_count(), 0u);
  // A null login sends without the login fields and the default sender.
  EXPECT_EQ(GfxSMSSend(url_.c_str(), 3, 10, 0, nullptr, 0, 1, "t", "m", nullptr, "010", 1, nullptr, nullptr, "json",
                       nullptr, FALSE, nullptr, nullptr),
            1);
  EXPECT_FALSE(LastRequest().Field("from").has_value());
  EXPECT_EQ(GfxMailSend(), 0);
  EXPECT_EQ(api_.request_count(), 1u);  // the mail send sends nothing
}

TEST(ResourceBuffer, CopiesTheResourceOrGivesNull) {
  static const BYTE kBytes[] = {1, 2, 0, 'p', 'n', 'g'};
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(611), kBytes, sizeof kBytes));
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(612), kBytes, 0));
  BYTE* out = nullptr;
  DWORD size = 0;
  ASSERT_EQ(GfxExtractResourceToBuffer(program, 0x10000 + 611, u"BIN", &out, &size), 1);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out, kBytes);
  ASSERT_EQ(size, sizeof kBytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size), std::string(reinterpret_cast<const char*>(kBytes), 6));
  EXPECT_EQ(out[size], 0);  // a zero byte after the data
  std::free(out);
  // Without a buffer output the size is told, nothing is copied.
  size = 0;
  EXPECT_EQ(GfxExtractResourceToBuffer(program, 611, u"BIN", nullptr, &size), 0);
  EXPECT_EQ(size, sizeof kBytes);
  for (UINT id : {612u, 613u}) {
    out = reinterpret_cast<BYTE*>(1);
    size = 9;
    EXPECT_EQ(GfxExtractResourceToBuffer(program, id, u"BIN", &out, &size), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0u);
  }
  EXPECT_EQ(GfxExtractResourceToBuffer(program, 611, nullptr, nullptr, nullptr), 0);
}

}  // namespace
