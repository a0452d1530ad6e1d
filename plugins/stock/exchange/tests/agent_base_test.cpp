// The agent base: field readers, message decoding, text conversions and the
// record operations every agent shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bitcoin_agent.h"
#include "signed_agents.h"

using namespace talvoro::exchange;

TEST(AgentReaders, QuotedAndColonValues) {
  const char* reply = R"({"status":"0000","data":{"units":"0.5","price":150,"note":"open)";
  struct Case {
    const char* key;
    bool colon;
    size_t limit;
    std::string want;
  } cases[] = {
      {"status", false, 49, "0000"}, {"units", false, 49, "0.5"}, {"units", true, 49, "\"0.5\""},
      {"price", true, 49, "150"},    {"note", false, 49, "open"},  // no closing quote: to the end
      {"note", true, 49, "\"open"},                                // no closing comma: to the end
      {"missing", false, 49, ""},    {"missing", true, 49, ""},   {"status", false, 2, "00"},
      {"stat", false, 49, ""},  // only the whole quoted key counts
  };
  for (const Case& c : cases) {
    std::string got = c.colon ? ColonValue(reply, c.key, c.limit) : QuotedValue(reply, c.key, c.limit);
    EXPECT_EQ(got, c.want) << c.key << (c.colon ? " colon" : " quoted");
  }
  EXPECT_EQ(QuotedValue(nullptr, "status", 49), "");
}

TEST(AgentReaders, DecodeOrderMessage) {
  struct Case {
    std::string in;
    std::u16string want;
  } cases[] = {
      {"\\uc8fc\\ubb38 \\uc624\\ub958", u"\uc8fc\ubb38 \uc624\ub958"},
      {"abc", u"abc"},
      // Between escapes the bytes are UTF-8.
      {"\xec\xa3\xbc\xeb\xac\xb8 ok\\u0021", u"\uc8fc\ubb38 ok!"},
      // Escapes of a pair give both halves.
      {"\\ud83d\\ude00", u"\U0001F600"},
      // Cut short at the end, or not hexadecimal: kept as written.
      {"err\\u12", u"err\\u12"},
      {"x\\u", u"x\\u"},
      {"\\uzz12y", u"\\uzz12y"},
      // A broken UTF-8 byte does not swallow its neighbours.
      {"a\xff"
       "b",
       u"a\ufffdb"},
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeOrderMessage(c.in), c.want) << c.in;
  // A stretch keeps at most 999 bytes and is not cut inside a character.
  std::string longStretch(998, 'a');
  longStretch += "\xea\xb0\x80tail\\u0041";
  std::u16string got = DecodeOrderMessage(longStretch);
  EXPECT_EQ(got, std::u16string(998, u'a') + u"A");
}

TEST(AgentReaders, Utf8AndUtf16) {
  EXPECT_EQ(Utf8ToUtf16(std::string("\xea\xb0\x80\xf0\x9f\x98\x80")), u"\uac00\U0001F600");
  EXPECT_EQ(Utf8ToUtf16(std::string("\xc0\xaf")), u"\ufffd\ufffd");  // overlong form
  EXPECT_EQ(Utf16ToUtf8(u"\uac00\U0001F600"), "\xea\xb0\x80\xf0\x9f\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"a\uac00b", 3), "a");  // the whole character or nothing
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(Utf16ToUtf8(nullptr), "");
}

TEST(AgentBase, NewAgentAndRecordOperations) {
  CBithumbAgent agent;
  EXPECT_EQ(agent.Init(), 0);
  EXPECT_STREQ(agent.GetAccountIdA(), "");
  EXPECT_EQ(agent.GetErrorText()[0], 0);
  EXPECT_EQ(agent.GetBalanceValue(0), 0);
  EXPECT_EQ(agent.GetBalanceValue2(0), 0);

  EXPECT_EQ(agent.SetBaseUrlA("https://one.example"), 0);
  EXPECT_STREQ(agent.m_szBaseUrl, "https://one.example");
  EXPECT_EQ(agent.SetBaseUrlA(nullptr), 0);
  EXPECT_STREQ(agent.m_szBaseUrl, "https://one.example");
  EXPECT_EQ(agent.SetBaseUrl(u"https://\uac00.example/v1"), 1);
  EXPECT_STREQ(agent.m_szBaseUrl, "https://\xea\xb0\x80.example/v1");
  std::string tooLong = "https://h/" + std::string(120, 'p');
  agent.SetBaseUrlA(tooLong.c_str());
  EXPECT_EQ(std::strlen(agent.m_szBaseUrl), 99u);

  agent.SetErrorText(u"\uc8fc\ubb38 \uc624\ub958");
  EXPECT_EQ(std::u16string(agent.GetErrorText()), u"\uc8fc\ubb38 \uc624\ub958");
  agent.SetErrorText(std::u16string(300, u'e').c_str());
  EXPECT_EQ(std::u16string(agent.GetErrorText()).size(), 199u);
  agent.SetErrorText(nullptr);
  EXPECT_EQ(agent.GetErrorText()[0], 0);

  std::strcpy(agent.m_szAccountId, "acc-\xea\xb0\x80");
  char16_t id[50] = {u'x', u'x'};
  EXPECT_EQ(agent.GetAccountId(id), 5);
  EXPECT_EQ(std::u16string(id), u"acc-\uac00");
  EXPECT_EQ(agent.GetAccountId(nullptr), 0);

  std::strcpy(agent.m_szLoginName, "me");
  std::strcpy(agent.m_szAccessKey, "ak");
  std::strcpy(agent.m_szSecretKey, "sk");
  agent.ClearKeys();
  EXPECT_STREQ(agent.m_szAccountId, "");
  EXPECT_STREQ(agent.m_szLoginName, "");
  EXPECT_STREQ(agent.m_szAccessKey, "");
  EXPECT_STREQ(agent.m_szSecretKey, "");
  agent.Uninit();
}

TEST(AgentBase, TickerOfNoMarketsMakesNoRequest) {
  CBithumbAgent agent;
  EXPECT_EQ(agent.GetTicker(nullptr, nullptr, 0, "a", "s", nullptr), nullptr);
  EXPECT_EQ(agent.GetTicker(nullptr, u"", 0, "a", "s", nullptr), nullptr);
}
