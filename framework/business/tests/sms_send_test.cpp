// One SMS through the web-API stand-in; a resource copied into a buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "business_replies.h"
#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/sys/module.h"
#include "sms_send.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// Sends one message at a time through GfxSMSSend and checks how the reply becomes a return value,
// a status and a credit count, and which form fields went out. The fixture supplies the login
// record, which provides the default sender numbers and receives the credit counts of an XML
// reply. A separate test outside the fixture copies registered resource bytes into a heap buffer
// and checks its ownership and failure rules.
class SmsSendTest : public WebApiTest {
 protected:
  // The two numbers differ so that the "from" field shows which one was picked.
  void SetUp() override {
    WebApiTest::SetUp();
    login_.user_idx = 8;
    login_.com_idx = 2;
    LOGIN_INFO_SET_W(login_, hphone, u"01012345678");
    LOGIN_INFO_SET_W(login_, tel, u"0212345678");
    url_ = api_.url("/api/stock/sms-send.php");
  }
  // Fixes the arguments that do not matter to a test and leaves the reply format, sender, outputs
  // and message open. The message is given as ANSI bytes, so the conversion to UTF-8 is part of
  // each send.
  int Send(const char* rsp, const char* from = nullptr, int* credit = nullptr, int* status = nullptr,
           const char* message = "\xbe\xc8\xb3\xe7") {  // "안녕" in CP949
    return GfxSMSSend(url_.c_str(), 3, 10, 0, &login_, 5, 2, "title", message, from, "01099998888", 77, "unread",
                      "biz", rsp, nullptr, FALSE, credit, status);
  }
  login_info_s login_{};
  std::string url_;
};

TEST_F(SmsSendTest, RepliesGiveTheirStatusAndCredit) {
  // A JSON reply gives result 0 whatever happens, so its outcome is in the status; an XML success
  // returns the reply's idx. Status is the reply's own error number, -2 when none can be read or
  // the server answers 500, and -5 for a 404. A null format is read as JSON. Credit -1 means the
  // output was not written: a JSON reply without "err" leaves it alone even though it names a
  // remainder of 5.
  struct Case {
    const char* name;
    Reply reply;
    const char* rsp;
    int result, status, credit;
  } cases[] = {
      {"json numbers", Reply::Ok(R"({"err":0,"sms_remain":41})", "application/json"), "json", 0, 0, 41},
      {"json texts", Reply::Ok(R"({"sms_remain":"12","err":"3"})", "application/json"), nullptr, 0, 3, 12},
      {"json text search would be fooled",
       Reply::Ok(R"({"msg":"\"err\":9","err":1,"sms_remain":2})", "application/json"), "json", 0, 1, 2},
      {"json without err", Reply::Ok(R"({"sms_remain":5})"), "json", 0, -2, -1},
      {"not json", Reply::Ok("<data/>"), "json", 0, -2, -1},
      {"404", Reply::Status(404), "json", 0, -5, -1},
      {"500", Reply::Status(500, R"({"err":0})"), "json", 0, -2, -1},
      {"xml success", BusinessSaveReply().Idx(9001).Error(0).ToReply(), "xml", 9001, 0, 0},
      {"xml refusal", BusinessSaveReply().Idx(9001).Error(6, "no credit").ToReply(), "xml", 0, 6, -1},
      {"xml without error", BusinessSaveReply().Idx(9001).NoErrorElement().ToReply(), "xml", 0, -2, -1},
  };
  for (const Case& c : cases) {
    // Removes the previous case's reply so that it cannot answer this one.
    api_.ClearRoutes();
    api_.AddRoute("stock/sms-send", c.reply);
    // Neither start value is a status the table expects, so an output that was not written is
    // noticed.
    int credit = -1, status = 99;
    EXPECT_EQ(Send(c.rsp, nullptr, &credit, &status), c.result) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(credit, c.credit) << c.name;
  }
  // The XML reply's credit counts go into the login record.
  Reply withCash = BusinessSaveReply().Idx(1).Error(0).ToReply();
  // Five is the length of "<data", so the attributes land directly behind the element name.
  withCash.body.insert(withCash.body.find("<data") + 5, " cash=\"70\" com_cash=\"900\"");
  api_.AddRoute("stock/sms-send", withCash);
  int credit = 0, status = 0;
  EXPECT_EQ(Send("xml", nullptr, &credit, &status), 1);
  EXPECT_EQ(credit, 70);
  const uint32_t cash = login_.sms_cash, companyCash = login_.com_sms_cash;  // packed record: by value
  EXPECT_EQ(cash, 70u);
  EXPECT_EQ(companyCash, 900u);
}

TEST_F(SmsSendTest, FormFieldsAndTheDefaultSender) {
  api_.AddRoute("stock/sms-send", Reply::Ok(R"({"err":0})"));
  int status = 0;
  Send("json", nullptr, nullptr, &status);
  RecordedRequest r = LastRequest();
  std::vector<std::string> names;
  bool on = false;
  for (const MultipartPart& p : r.parts) {
    // Once "rsp" is seen the flag stays set, so parts placed ahead of it are ignored and the order
    // from there on is compared exactly.
    on = on || p.name == "rsp";
    if (on) names.push_back(p.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"rsp", "ssx", "cnt", "it", "seq", "msg", "tit", "msglen", "key", "from",
                                             "to", "os", "osver"}));
  EXPECT_EQ(r.Field("msg").value_or(""), "안녕");  // ANSI converted to UTF-8
  EXPECT_EQ(r.Field("from").value_or(""), "01012345678");
  EXPECT_EQ(r.Field("cnt").value_or(""), "1");
  // The length goes out as 0 although the message has text; it is not worked out from the message.
  EXPECT_EQ(r.Field("msglen").value_or(""), "0");
  EXPECT_EQ(r.Field("ssx").value_or(""), "77");

  // No usable mobile number: the telephone; neither: no "from".
  LOGIN_INFO_SET_W(login_, hphone, u"+8210");
  api_.ClearRequests();
  Send("json");
  EXPECT_EQ(LastRequest().Field("from").value_or(""), "0212345678");
  LOGIN_INFO_SET_W(login_, tel, u"");
  api_.ClearRequests();
  Send("json");
  EXPECT_FALSE(LastRequest().Field("from").has_value());
  api_.ClearRequests();
  // A sender given by the caller is sent as it is, even when the login record offers no usable
  // number.
  Send("json", "0311112222");
  EXPECT_EQ(LastRequest().Field("from").value_or(""), "0311112222");
}

TEST_F(SmsSendTest, NothingIsSentWithoutUrlMessageOrTitle) {
  int status = 0;
  EXPECT_EQ(Send("json", nullptr, nullptr, &status, ""), 0);
  EXPECT_EQ(status, -1);
  status = 0;
  EXPECT_EQ(GfxSMSSend(url_.c_str(), 3, 10, 0, &login_, 5, 2, nullptr, "m", nullptr, "010", 1, nullptr, nullptr,
                       "json", nullptr, FALSE, nullptr, &status),
            0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(GfxSMSSend(nullptr, 3, 10, 0, &login_, 5, 2, "t", "m", nullptr, "010", 1, nullptr, nullptr, "json",
                       nullptr, FALSE, nullptr, &status),
            0);
  // One check for all three calls: each was turned down before any request was made.
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST(ResourceBuffer, CopiesTheResourceOrGivesNull) {
  static const BYTE kBytes[] = {1, 2, 0, 'p', 'n', 'g'};
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(611), kBytes, sizeof kBytes));
  // Registered with length 0, to be compared below with an id that was not registered at all.
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(612), kBytes, 0));
  BYTE* out = nullptr;
  DWORD size = 0;
  // The id is cut to its low 16 bits, so 0x10000 + 611 still finds resource 611.
  ASSERT_EQ(GfxExtractResourceToBuffer(program, 0x10000 + 611, u"BIN", &out, &size), 1);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out, kBytes);
  ASSERT_EQ(size, sizeof kBytes);
  // The lengths are given explicitly because the third byte is zero and would end a plain C string
  // early.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size), std::string(reinterpret_cast<const char*>(kBytes), 6));
  EXPECT_EQ(out[size], 0);  // a zero byte after the data
  // The copy belongs to the caller and is released with free, not delete.
  std::free(out);
  // Without a buffer output the size is told, nothing is copied.
  size = 0;
  EXPECT_EQ(GfxExtractResourceToBuffer(program, 611, u"BIN", nullptr, &size), 0);
  EXPECT_EQ(size, sizeof kBytes);
  for (UINT id : {612u, 613u}) {
    // Both outputs start with non-zero values to show that a failure resets them. An empty
    // resource (612) and an unknown one (613) fail in the same way.
    out = reinterpret_cast<BYTE*>(1);
    size = 9;
    EXPECT_EQ(GfxExtractResourceToBuffer(program, id, u"BIN", &out, &size), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0u);
  }
  EXPECT_EQ(GfxExtractResourceToBuffer(program, 611, nullptr, nullptr, nullptr), 0);
}

}  // namespace
