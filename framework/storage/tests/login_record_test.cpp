// The login record and the XML reply readers, on recorded replies.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "login_info.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "xml_reply.h"
#include "test_helpers.h"

namespace {

using korvath::testing::W;

// A user element with the attributes a server sends for an accepted login.
std::string UserAttrs() {
  return "idx=\"77\" id=\"kim\" token=\"TOK123\" cvc=\"c1\" cvc2=\"c2\" co=\"12\" branch=\"3\" "
         "utype=\"2\" type=\"5\" level=\"9\" name=\"김철수\" com_name=\"회사\" com_id=\"acme\" "
         "svn_port=\"3690\" issue_port=\"8080\" ftp_port=\"21\" mov_port=\"1935\" msg_port=\"5222\" "
         "ftp_uid=\"U2FsdGVk+/=\" ftp_pwd=\"cGFzcw==\" remote_ip=\"10.1.2.3\" pktype=\"A\" "
         "com_sms_cash=\"4294967295\" sms_cash=\"-1\" gender=\"258\" email=\"kim@acme.kr\" "
         "api_server=\"\" pos_name=\"과장\" p_groups=\"1;2;3\" issue_server=\"issues.acme\"";
}

std::string LoginReply(const std::string& root, const std::string& num, const std::string& user) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><" + root +
         " project=\"Prj\" project_idx=\"42\" date=\"2023-12-14 10:20:30\" api_server=\"api.acme\" "
         "msg_server=\"msg.acme\"><error num=\"" + num + "\" msg=\"ok msg\"/>" + user + "</" + root + ">";
}

struct Parsed {
  int result = -1;
  int code = -99;
  login_info_s rec{};
  std::u16string project;
  std::u16string message;
};

Parsed Parse(const std::string& utf8) {
  Parsed p;
  std::memset(&p.rec, 0x5A, sizeof p.rec);  // the reader must zero it
  TCHAR project[kXmlReplyTextCapacity] = u"junk";
  TCHAR message[kXmlReplyTextCapacity] = u"junk";
  const std::u16string wide = W(utf8);
  p.result = XMLParseLoginData(wide.c_str(), 0, &p.rec, nullptr, project, message, &p.code, 2);
  p.project = project;
  p.message = message;
  return p;
}

bool AllZero(const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

TEST(LoginRecordTest, PackedTextAccessorsAtOddOffsets) {
  login_info_s r{};
  LOGIN_INFO_SET_W(r, com_id, u"abc");  // offset 85
  EXPECT_EQ(LOGIN_INFO_GET_W(r, com_id), u"abc");
  LOGIN_INFO_SET_W(r, com_id, std::u16string(40, u'x'));  // cut to 19 units + NUL
  EXPECT_EQ(LOGIN_INFO_GET_W(r, com_id), std::u16string(19, u'x'));
  EXPECT_TRUE(AllZero(&r.com_name, sizeof r.com_name));
  // A surrogate pair at the cut is dropped whole.
  std::u16string pair = std::u16string(18, u'y') + u"\U0001F600";
  LOGIN_INFO_SET_W(r, com_id, pair);
  EXPECT_EQ(LOGIN_INFO_GET_W(r, com_id), std::u16string(18, u'y'));
}

TEST(LoginRecordTest, AcceptedLoginFillsTheRecord) {
  for (const char* root : {"data", "users"}) {
    SCOPED_TRACE(root);
    const Parsed p = Parse(LoginReply(root, "0", "<user " + UserAttrs() + "/>"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.code, 0);
    const login_info_s& r = p.rec;
    EXPECT_EQ(+r.user_idx, 77u);
    EXPECT_EQ(+r.com_idx, 12u);
    EXPECT_EQ(+r.branch_idx, 3u);
    EXPECT_EQ(+r.user_type, 5);  // "type" wins over "utype"
    EXPECT_EQ(+r.level, 9);
    EXPECT_EQ(+r.login_level, 9);
    EXPECT_EQ(+r.svn_port, 3690);
    EXPECT_EQ(+r.issue_port, 8080);
    EXPECT_EQ(+r.ftp_port, 21);
    EXPECT_EQ(+r.mov_port, 1935);
    EXPECT_EQ(+r.msg_port, 5222);
    EXPECT_EQ(+r.com_sms_cash, 4294967295u);
    EXPECT_EQ(+r.sms_cash, 4294967295u);  // kept to 32 bits
    EXPECT_EQ(+r.gender, 2);              // low 8 bits of 258
    EXPECT_EQ(+r.pktype, 'A');
    EXPECT_EQ(+r.project_idx, 42);
    const uint16_t when[6] = {2023, 12, 14, 10, 20, 30};
    EXPECT_EQ(std::memcmp(r.login_time, when, sizeof when), 0);
    EXPECT_STREQ(r.token, "TOK123");
    EXPECT_STREQ(r.token2, "TOK123");
    EXPECT_STREQ(r.cvc, "c1");
    EXPECT_STREQ(r.cvc2, "c2");
    EXPECT_STREQ(r.api_server, "api.acme");  // empty in the user element: the root's
    EXPECT_STREQ(r.msg_server, "msg.acme");
    EXPECT_STREQ(r.ftp_uid, "U2FsdGVk+/=");  // enciphered texts stay enciphered
    EXPECT_STREQ(r.remote_ip, "10.1.2.3");
    EXPECT_STREQ(r.issue_server, "issues.acme");
    EXPECT_EQ(LOGIN_INFO_GET_W(r, login_id), u"kim");
    EXPECT_EQ(LOGIN_INFO_GET_W(r, user_name), u"김철수");
    EXPECT_EQ(LOGIN_INFO_GET_W(r, com_name), u"회사");
    EXPECT_EQ(LOGIN_INFO_GET_W(r, pos_name), u"과장");
    EXPECT_EQ(LOGIN_INFO_GET_W(r, email), u"kim@acme.kr");
    EXPECT_EQ(p.project, u"Prj");
    EXPECT_EQ(p.message, u"ok msg");
    EXPECT_TRUE(AllZero(r.reserved_3293, sizeof r.reserved_3293));
    EXPECT_TRUE(AllZero(r.access_key, sizeof r.access_key));
  }
}

TEST(LoginRecordTest, RefusedAndIncompleteReplies) {
  struct Case {
    const char* what;
    std::string reply;
    int result;
    int code;
  } cases[] = {
      {"server refused", LoginReply("data", "3", "<user " + UserAttrs() + "/>"), 0, 3},
      {"idx 0", LoginReply("data", "0", "<user idx=\"0\" id=\"a\" token=\"t\" cvc=\"c\"/>"), 0, 411},
      {"idx negative", LoginReply("data", "0", "<user idx=\"-4\" id=\"a\" token=\"t\" cvc=\"c\"/>"), 0, 411},
      {"no token", LoginReply("data", "0", "<user idx=\"5\" id=\"a\" cvc=\"c\"/>"), 0, 411},
      {"empty cvc", LoginReply("data", "0", "<user idx=\"5\" id=\"a\" token=\"t\" cvc=\"\"/>"), 0, 411},
      {"no id", LoginReply("data", "0", "<user idx=\"5\" token=\"t\" cvc=\"c\"/>"), 0, 411},
      {"no user element", LoginReply("data", "0", ""), 0, 410},
      {"no error element", "<data project=\"p\"><user idx=\"5\" id=\"a\" token=\"t\" cvc=\"c\"/></data>", 0, 501},
      {"other root", "<reply><error num=\"0\"/></reply>", 0, 501},
      {"no checksum, not required", LoginReply("data", "0", "<user idx=\"5\" id=\"a\" token=\"t\" cvc=\"c\"/>"), 1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed p = Parse(c.reply);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.code, c.code);
    if (c.result == 0) {
      EXPECT_EQ(+p.rec.user_idx, 0u);
    }
  }
  // A refusal zeroes the record except what the root gives.
  const Parsed refused = Parse(LoginReply("data", "3", "<user " + UserAttrs() + "/>"));
  login_info_s expected{};
  expected.project_idx = 42;
  const uint16_t when[6] = {2023, 12, 14, 10, 20, 30};
  std::memcpy(expected.login_time, when, sizeof when);
  EXPECT_EQ(std::memcmp(&refused.rec, &expected, sizeof expected), 0);
  EXPECT_EQ(refused.message, u"ok msg");
}

TEST(LoginRecordTest, MalformedAndTruncatedRepliesFail) {
  const std::string full = LoginReply("data", "0", "<user " + UserAttrs() + "/>");
  const std::string cases[] = {
      "",
      "not xml at all",
      full.substr(0, full.size() / 2),    // cut inside the user element
      full.substr(0, full.find("/>")),    // cut before the user element ends
      "<data><error num=\"0\"/><user idx=\"5\" id=\"a\" token=\"t\" cvc=\"c\"/>",  // no end tag
      "<data><error num=\"0\"></data>",
  };
  for (const std::string& reply : cases) {
    SCOPED_TRACE(reply);
    const Parsed p = Parse(reply);
    EXPECT_EQ(p.result, 0);
    EXPECT_NE(p.code, 0);
    EXPECT_EQ(+p.rec.user_idx, 0u);
  }
  // Null text: the parser's error, no crash.
  int code = 0;
  login_info_s rec{};
  EXPECT_EQ(XMLParseLoginData(nullptr, 0, &rec, nullptr, nullptr, nullptr, &code, 0), 0);
  EXPECT_EQ(code, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
}

TEST(LoginRecordTest, ChecksumRule) {
  char digest[33];
  ASSERT_EQ(MD5EncodeText("c9.T0K.77", digest), 1);
  std::string dashed = std::string(digest).insert(8, "-").insert(17, "-");
  const std::string base = "idx=\"77\" id=\"a\" token=\"T0K\" cvc=\"c9\"";
  struct Case {
    const char* what;
    std::string checksum;  // attribute text, or "none"
    BOOL required;
    int result;
    int code;
  } cases[] = {
      {"matching", digest, FALSE, 1, 0},
      {"matching with dashes", dashed, FALSE, 1, 0},
      {"matching, required", digest, TRUE, 1, 0},
      {"upper case differs", [&] {
         std::string u = digest;
         for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         return u;
       }(),
       FALSE, 0, 412},
      {"wrong", "0123456789abcdef0123456789abcdef", FALSE, 0, 412},
      {"missing, not required", "none", FALSE, 1, 0},
      {"missing, required", "none", TRUE, 0, 412},
      {"empty, required", "", TRUE, 0, 412},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XMLSetLoginChecksumRequired(c.required);
    const std::string attr = c.checksum == "none" ? "" : " checksum=\"" + c.checksum + "\"";
    const Parsed p = Parse(LoginReply("data", "0", "<user " + base + attr + "/>"));
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.code, c.code);
    EXPECT_EQ(+p.rec.user_idx, c.result ? 77u : 0u);
  }
  XMLSetLoginChecksumRequired(FALSE);
}

TEST(LoginRecordTest, LongValuesAreCutAtTheirFields) {
  const std::string longAscii(500, 'n');
  std::string longKorean;
  for (int i = 0; i < 200; ++i) longKorean += "한";  // 2 bytes each in CP949
  const std::string user = "<user idx=\"5\" id=\"" + longAscii + "\" token=\"" + longAscii + "\" cvc=\"" +
                           longAscii + "\" name=\"" + longKorean + "\" remote_ip=\"" + longKorean +
                           "\" p_groups=\"" + longAscii + "\" svn_uid=\"" + longAscii + "\"/>";
  std::string reply = LoginReply("data", "0", user);
  reply.replace(reply.find("project=\"Prj\""), 13, "project=\"" + longAscii + "\"");
  const Parsed p = Parse(reply);
  ASSERT_EQ(p.result, 1);
  const login_info_s& r = p.rec;
  EXPECT_EQ(LOGIN_INFO_GET_W(r, login_id), std::u16string(59, u'n'));
  EXPECT_TRUE(AllZero(r.pid, sizeof r.pid));  // the next field is untouched
  EXPECT_EQ(LOGIN_INFO_GET_W(r, user_name).size(), 59u);
  EXPECT_TRUE(AllZero(r.access_key, sizeof r.access_key));
  EXPECT_EQ(std::string(r.token), std::string(50, 'n'));
  EXPECT_EQ(std::string(r.token2), std::string(50, 'n'));
  EXPECT_EQ(std::string(r.cvc), std::string(11, 'n'));
  EXPECT_STREQ(r.cvc2, "");
  EXPECT_EQ(std::string(r.svn_uid), std::string(79, 'n'));
  EXPECT_STREQ(r.svn_pwd, "");
  // CP949: cut between characters, 115 characters of 2 bytes.
  EXPECT_EQ(std::strlen(r.remote_ip), 230u);
  EXPECT_EQ(platform::AnsiToWide(r.remote_ip), std::u16string(115, u'한'));
  EXPECT_EQ(+r.com_type, 0);
  EXPECT_EQ(LOGIN_INFO_GET_W(r, p_groups).size(), 289u);
  EXPECT_EQ(p.project.size(), static_cast<size_t>(kXmlReplyTextCapacity - 1));
}

// The tests below build TinyXML elements themselves and so need the test
// program linked with TinyXML (PkgConfig::TINYXML in the storage tests' LIBS).
#ifdef KV_STORAGE_TESTS_LINK_TINYXML
TEST(LoginRecordTest, UserElementReaderAlone) {
  int code = -1;
  login_info_s r{};
  EXPECT_EQ(XMLParseUserInfoBasic2(nullptr, &r, nullptr, &code), 0);
  EXPECT_EQ(code, 410);
  EXPECT_EQ(XMLParseUserInfoBasic2(nullptr, nullptr, nullptr, &code), 0);

  TiXmlDocument doc;
  doc.Parse("<user idx=\"0\" id=\"a\" token=\"t\" cvc=\"c\" co=\"9\"/>");
  r.user_idx = 33;  // a failed validation logs the user out
  EXPECT_EQ(XMLParseUserInfoBasic2(doc.FirstChildElement("user"), &r, nullptr, &code), 0);
  EXPECT_EQ(code, 411);
  EXPECT_EQ(+r.user_idx, 0u);
  EXPECT_EQ(+r.com_idx, 9u);  // read before the check
}

#endif  // KV_STORAGE_TESTS_LINK_TINYXML

TEST(XmlReplyTest, ResultAndErrorCode) {
  struct Case {
    const char* what;
    std::string reply;
    int result, num, year, idx, seq, cnt, total;
    std::string code, message;
    WORD dateYear, dateHour;
  } cases[] = {
      {"full", "<data year=\"2024\" idx=\"15\" cnt=\"3\" seq=\"8\" total-cnt=\"120\" date=\"2024-02-03 04:05:06\">"
               "<error num=\"7\" code=\"E07\">not allowed</error></data>",
       1, 7, 2024, 15, 8, 3, 120, "E07", "not allowed", 2024, 4},
      {"no error element", "<data idx=\"2\"/>", 1, -1, 0, 2, 0, 0, 0, "", "", 0, 0},
      {"Korean message as ANSI", "<data><error num=\"0\" code=\"\">저장됨</error></data>", 1, 0, 0, 0, 0, 0, 0, "",
       platform::WideToAnsi(u"저장됨"), 0, 0},
      {"other root", "<result idx=\"2\"/>", 0, -1, 0, 0, 0, 0, 0, "", "", 0, 0},
      {"truncated", "<data idx=\"2\"><error num=\"1\">x", 0, -1, 0, 0, 0, 0, 0, "", "", 0, 0},
      {"long message cut", "<data><error num=\"1\">" + std::string(1000, 'm') + "</error></data>", 1, 1, 0, 0, 0, 0,
       0, "", std::string(kXmlReplyTextCapacity - 1, 'm'), 0, 0},
      // Nesting beyond any reply's is refused before the parser recurses into it.
      {"nested 100000 deep", "<data idx=\"2\">" + [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "<a>";
         return s;
       }() + "</data>",
       0, -1, 0, 0, 0, 0, 0, "", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int num = 5, year = 5, idx = 5, seq = 5, cnt = 5, total = 5;
    char code[kXmlReplyTextCapacity] = "junk", message[kXmlReplyTextCapacity] = "junk";
    SYSTEMTIME date{};
    date.wYear = 1;
    const std::u16string wide = W(c.reply);
    EXPECT_EQ(XMLParseResultAndErrorCode(wide.c_str(), 0, &num, code, message, &year, &idx, &seq, &cnt, &total, &date),
              c.result);
    EXPECT_EQ(num, c.num);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(idx, c.idx);
    EXPECT_EQ(seq, c.seq);
    EXPECT_EQ(cnt, c.cnt);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(std::string(code), c.code);
    EXPECT_EQ(std::string(message), c.message);
    EXPECT_EQ(date.wYear, c.dateYear);
    EXPECT_EQ(date.wHour, c.dateHour);
  }
  // Every output may be null.
  const std::u16string wide = W("<data idx=\"1\"><error num=\"0\"/></data>");
  EXPECT_EQ(XMLParseResultAndErrorCode(wide.c_str(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr),
            1);
}

#ifdef KV_STORAGE_TESTS_LINK_TINYXML
TEST(XmlReplyTest, ElementReaders) {
  TiXmlDocument doc;
  doc.Parse("<r><!-- c --><item kind=\"7\" label=\"라벨\">본문<sub code=\"x\">안</sub></item><empty a=\"\"/></r>", nullptr,
            TIXML_ENCODING_UTF8);
  const TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  TCHAR* text = reinterpret_cast<TCHAR*>(1);
  TCHAR* attr = nullptr;
  XML_GET_TEXT(root, "item", &text, "label", &attr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(std::u16string(text), u"본문");
  EXPECT_EQ(std::u16string(attr), u"라벨");
  std::free(text);
  std::free(attr);

  attr = reinterpret_cast<TCHAR*>(1);
  XML_GET_TEXT(root, "missing", &text, "label", &attr);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(attr, reinterpret_cast<TCHAR*>(1));  // set only once the child is found
  XML_GET_TEXT(root, "empty", &text, "a", &attr);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(attr, nullptr);
  EXPECT_EQ(XML_GET_TEXT(root, "item", nullptr, "label", &attr), 0);

  XML_GET_TEXT2(root, "item", "sub", &text, "code", &attr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"안");
  EXPECT_EQ(std::u16string(attr), u"x");
  std::free(text);
  std::free(attr);

  int kind = -1;
  XML_GET_TEXT_INT(root, "item", nullptr, "kind", &kind);
  EXPECT_EQ(kind, 7);
  XML_GET_TEXT_INT(root, "item", &text, "nope", &kind);
  EXPECT_EQ(kind, 0);
  ASSERT_NE(text, nullptr);
  std::free(text);

  EXPECT_STREQ(GfxGetXmlNodesText(root, "item"), "본문");
  EXPECT_EQ(GfxGetXmlNodesText(root, "empty"), nullptr);
  EXPECT_EQ(GfxGetXmlNodesText(nullptr, "item"), nullptr);
}

#endif  // KV_STORAGE_TESTS_LINK_TINYXML

}  // namespace
