// The web API's replies to the stock view and the daily login record,
// without a view.
#include "server_replies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "base64_test_text.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "stock_server_replies.h"
#include "str_base64.h"
#include "text_cipher.h"

namespace {

using namespace talvoro;

using talvoro_test::B64;
using talvoro_test::Unb64;

identity_reply_s Read(const std::string& body) { return ReadIdentityReply(body.data(), body.size()); }

// ---- the identity reply

TEST(IdentityReply, EveryKeyToItsValue) {
  const std::string body = korvath::testing::IdentityCheckBody({
      {"err", "0"},
      {"idx", "77"},
      {"co", "3"},
      {"agc", "1"},
      {"table_type", "2"},
      {"usd_krw_rate", "1350.5"},
      {"btc_krw_rate", "90000000"},
      {"official_ip", "10.1.2.3"},
      {"search_app_keys", "naver=n1\ngoogle=G-KEY-1\nother=o"},
      {"split_sell_on", "1"},
      {"split_sell_moneys", "10,30;50"},
      {"kospi_url", "https://q.example/a?x=1&amp;y=2"},
      {"kosdaq_url", "https://q.example/b"},
      {"sms_uid", B64("sms-user")},
      {"sms_key", B64("sms-secret-key")},
      {"sms_tel", "0212345678"},
      {"stock_url", "https://p.example/item/%s"},
      {"f_stock_url_D", "https://p.example/d/%s%hs%hs"},
      {"f_stock_url_N", "https://p.example/n/%s%hs%hs"},
      {"f_stock_url_E", "https://p.example/e/%s%hs%hs"},
      {"bbs_url", "https://board.example/"},
      {"tel", B64("010-1234-5678")},
      {"sms_footer_msg", B64("-\xEB\x81\x9D-")},
      {"nick_name", B64("\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99")},
      {"eq_mode", "4"},
      {"homepage", "https://home.example/"},
      {"band_url", "https://band.example/g"},
      {"web_api_token", "991"},
      {"web_api_key", "KEY-9"},
      {"token", "tok-abc"},
      {"sms_remain", "41"},
      {"sms_used", "9"},
      {"o_cafe", "11"},
      {"leader_cafe", "12"},
      {"admin_cafe", "13"},
      {"my_cafe", "14"},
      {"level", "7"},
      {"work_role", "2"},
      {"office_pos", "5"},
      {"deployer", "8"},
  });
  const identity_reply_s r = Read(body);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.idx, 77);
  EXPECT_EQ(r.co, 3);
  EXPECT_EQ(r.agc, 1);
  EXPECT_EQ(r.table_type, 2);
  EXPECT_DOUBLE_EQ(r.usd_krw_rate, 1350.5);
  EXPECT_DOUBLE_EQ(r.btc_krw_rate, 90000000);
  EXPECT_EQ(r.official_ip.text, "10.1.2.3");
  EXPECT_EQ(r.google_key.text, "G-KEY-1");
  EXPECT_EQ(r.split_sell_moneys, (std::vector<int>{10, 30, 50}));
  EXPECT_EQ(r.kospi_url.text, "https://q.example/a?x=1&y=2");  // both there: &amp; is '&'
  EXPECT_EQ(r.kosdaq_url.text, "https://q.example/b");
  EXPECT_EQ(r.sms_user, "sms-user");
  EXPECT_EQ(r.sms_key, "sms-secret-key");
  EXPECT_EQ(r.sms_tel.text, "0212345678");
  EXPECT_EQ(r.stock_url.text, "https://p.example/item/%s");
  EXPECT_EQ(r.stock_url_d.text, "https://p.example/d/%s%hs%hs");
  EXPECT_EQ(r.stock_url_n.text, "https://p.example/n/%s%hs%hs");
  EXPECT_EQ(r.stock_url_e.text, "https://p.example/e/%s%hs%hs");
  EXPECT_EQ(r.bbs_url.text, "https://board.example/");
  EXPECT_EQ(r.tel, "010-1234-5678");
  EXPECT_EQ(r.sms_footer, u"-끝-");
  EXPECT_EQ(r.nick_name, u"홍길동");
  EXPECT_EQ(r.eq_mode.text, "4");
  EXPECT_EQ(r.homepage.text, "https://home.example/");
  EXPECT_EQ(r.band_url.text, "https://band.example/g");
  EXPECT_EQ(r.web_api_token.text, "991");
  EXPECT_EQ(r.web_api_key.text, "KEY-9");
  EXPECT_EQ(r.token.text, "tok-abc");
  EXPECT_EQ(r.sms_remain, 41);
  EXPECT_EQ(r.sms_used, 9);
  EXPECT_EQ(r.o_cafe, 11);
  EXPECT_EQ(r.leader_cafe, 12);
  EXPECT_EQ(r.admin_cafe, 13);
  EXPECT_EQ(r.my_cafe, "14");
  EXPECT_EQ(r.my_cafe_number, 14);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.work_role, 2);
  EXPECT_EQ(r.office_pos, 5);
  EXPECT_EQ(r.deployer.text, "8");
}

TEST(IdentityReply, DefaultsWhenKeysAreMissing) {
  const identity_reply_s none = ReadIdentityReply(nullptr, 0);
  EXPECT_EQ(none.err, -1);
  const identity_reply_s r = Read("{\"idx\":\"5\"}");
  EXPECT_EQ(r.err, -1);
  EXPECT_EQ(r.idx, 5);
  EXPECT_DOUBLE_EQ(r.usd_krw_rate, 1);
  EXPECT_DOUBLE_EQ(r.btc_krw_rate, 0);
  EXPECT_EQ(r.table_type, 0);
  EXPECT_FALSE(r.kospi_url.present);
  EXPECT_FALSE(r.web_api_key.present);
  EXPECT_FALSE(r.token.present);
  EXPECT_TRUE(r.split_sell_moneys.empty());
}

TEST(IdentityReply, BareNumbersAndOutOfRangeValues) {
  struct Row {
    std::string body;
    int err, idx, level;
    double usd;
  } rows[] = {
      {"{\"err\":0,\"idx\":12,\"level\":3}", 0, 12, 3, 1},
      {"{\"err\":\"0\",\"idx\":\"-4\",\"level\":\"300\"}", 0, 0, 0, 1},
      {"{\"err\":\"0\",\"idx\":\"99999999999\",\"usd_krw_rate\":\"nan\"}", 0, 0, 0, 1},
      {"{\"err\":\"2\",\"idx\":\"1x\",\"usd_krw_rate\":\"-3\"}", 2, 0, 0, 1},
      {"{\"err\":\"0\",\"usd_krw_rate\":\"1e300\"}", 0, 0, 0, 1},
  };
  for (const Row& row : rows) {
    const identity_reply_s r = Read(row.body);
    EXPECT_EQ(r.err, row.err) << row.body;
    EXPECT_EQ(r.idx, row.idx) << row.body;
    EXPECT_EQ(r.level, row.level) << row.body;
    EXPECT_DOUBLE_EQ(r.usd_krw_rate, row.usd) << row.body;
  }
}

TEST(IdentityReply, AddressesOnlyWhenHttp) {
  struct Row {
    std::string value;
    bool kept;
  } rows[] = {
      {"https://a.example/x", true},   {"http://a.example/x", true},  {"HTTPS://A.example", true},
      {"javascript:alert(1)", false},  {"file:///etc/passwd", false}, {"ftp://a.example", false},
      {"https://a.example/ x", false}, {"//a.example", false},        {"https://", false},
  };
  for (const Row& row : rows) {
    const identity_reply_s r = Read(korvath::testing::IdentityCheckBody(
        {{"err", "0"}, {"homepage", row.value}, {"bbs_url", row.value}, {"stock_url", row.value}}));
    EXPECT_EQ(r.homepage.present, row.kept) << row.value;
    EXPECT_EQ(r.bbs_url.present, row.kept) << row.value;
    EXPECT_EQ(r.stock_url.present, row.kept) << row.value;
  }
}

TEST(IdentityReply, TextsAreCutAtTheirWidths) {
  const identity_reply_s r =
      Read(korvath::testing::IdentityCheckBody({{"err", "0"},
                                                {"token", std::string(80, 't')},
                                                {"kospi_url", "https://" + std::string(300, 'k')},
                                                {"sms_key", B64(std::string(400, 's'))},
                                                {"nick_name", B64(std::string(50, 'n'))}}));
  EXPECT_EQ(r.token.text.size(), kReplyTokenChars);
  EXPECT_EQ(r.kospi_url.text.size(), kReplyUrlChars);
  EXPECT_EQ(r.sms_key.size(), kSmsKeyBytes);
  EXPECT_EQ(r.nick_name.size(), kNickNameChars);
}

TEST(IdentityReply, AmpersandEntityStaysWithOneAddressOnly) {
  const identity_reply_s r =
      Read(korvath::testing::IdentityCheckBody({{"err", "0"}, {"kospi_url", "https://q.example/a?x=1&amp;y=2"}}));
  EXPECT_EQ(r.kospi_url.text, "https://q.example/a?x=1&amp;y=2");
  EXPECT_FALSE(r.kosdaq_url.present);
}

TEST(IdentityReply, DerivedWebApiKey) {
  char digest[40] = {};
  MD5EncodeText("stock:77:boss:991:key", digest);
  EXPECT_EQ(DeriveWebApiKey(77, "boss", 991), digest);
  EXPECT_EQ(DeriveWebApiKey(77, "boss", 991).size(), 32u);
  EXPECT_NE(DeriveWebApiKey(77, "boss", 991), DeriveWebApiKey(78, "boss", 991));
}

// ---- the notices

TEST(NoticeReply, ItemsAndTheirFirstValues) {
  const std::string xml = korvath::testing::NoticeListBody(
      {{"41", "점검", "2026-12-29 09:00:00", ""}, {"40", "안내", "2026-12-28 09:00:00", "/n/40"}}, "https://n.example",
      "7");
  notice_reply_s r;
  ASSERT_EQ(ReadNoticeReply(xml.data(), xml.size(), &r), 0);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].title, "점검");
  EXPECT_EQ(r.items[1].idx, 40);
  EXPECT_EQ(r.last_index, 41);
  EXPECT_EQ(r.mod_date, "2026-12-29 09:00:00");
  EXPECT_EQ(r.url, "https://n.example/n/40");  // the first address, behind the base
  EXPECT_EQ(r.module_version, 7);
  EXPECT_EQ(r.err, 0);
}

TEST(NoticeReply, Errors) {
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<d>";
  struct Row {
    std::string xml;
    int error;
  } rows[] = {
      {"", 500},
      {"not xml <", 500},
      {"<data>", 500},
      {"<result><other/></result>", 501},
      {"<data></data>", 501},
      {"<data>text only</data>", 501},
      {"<result><data><err>3</err></data></result>", 0},
      // Ends inside a UTF-8 sequence (the parser would step past the end),
      // declares a document type, nests too deep: not parsed.
      {"<data><err>0</err><\xE0", 500},
      {"<!DOCTYPE data><data><err>0</err></data>", 500},
      {deep, 500},
      // A NUL ends the reply.
      {std::string("<data><err>0</err></data>\0<x", 29), 0},
  };
  for (const Row& row : rows) {
    notice_reply_s r;
    EXPECT_EQ(ReadNoticeReply(row.xml.data(), row.xml.size(), &r), row.error) << row.xml;
    EXPECT_EQ(r.error, row.error) << row.xml;
  }
  notice_reply_s r;
  const std::string xml = "<data><err>3</err><error><num>12</num></error></data>";
  ASSERT_EQ(ReadNoticeReply(xml.data(), xml.size(), &r), 0);
  EXPECT_EQ(r.err, 3);
  EXPECT_EQ(r.error_num, 12);
  EXPECT_TRUE(r.items.empty());
}

TEST(NoticeReply, QueryEscapesItsTexts) {
  const std::string q = NoticeQuery("https://x/api/notice/list.php", 1, 2, 3, "uid2=abc", u"talvoro app", u"1.0 b", 41,
                                    u"2026-12-29 09:00:00");
  EXPECT_EQ(q,
            "https://x/api/notice/list.php?b2b=stock&rsp=xml&agc=1&gdp=2&deployer=3&uid2=abc&apk=talvoro%20app"
            "&appver=1.0%20b&last=41&nobody=1&mtm=2026-12-29%2009:00:00");
  EXPECT_EQ(NoticeQuery("u", 1, 0, 0, "", u"a&b=c", u"", 0, u"").find("a&b"), std::string::npos);
}

// ---- the favourites

TEST(FavorReply, ReadsItemsWithNumbersOrTexts) {
  const std::string json =
      "{\"trade_sync\":\"1\",\"sync_date\":\"2026-12-29\",\"sync_time\":1700,\"data\":[{\"favor_idx\":3,"
      "\"mod_time\":\"1650\",\"code\":\"005930\",\"stock_infos\":\"QUJD\",\"buy_on_stocks_cnt\":2,\"buy_on_stocks\":"
      "\"WFla\",\"other\":1},{\"mod_time\":-5},7]}";
  favor_reply_s r;
  ASSERT_TRUE(ReadFavorReply(json.data(), json.size(), &r));
  EXPECT_EQ(r.trade_sync, 1);
  EXPECT_EQ(r.sync_time, 1700);
  EXPECT_EQ(r.sync_date, "2026-12-29");
  ASSERT_EQ(r.items.size(), 2u);  // the number is no item
  EXPECT_EQ(r.items[0].favor_idx, 3);
  EXPECT_EQ(r.items[0].mod_time, 1650);
  EXPECT_EQ(r.items[0].code, "005930");
  EXPECT_EQ(r.items[0].stock_infos, "QUJD");
  EXPECT_EQ(r.items[0].buy_on_stocks_cnt, 2);
  EXPECT_EQ(r.items[0].buy_on_stocks, "WFla");
  EXPECT_EQ(r.items[1].mod_time, 0);  // out of range
}

TEST(FavorReply, MalformedRepliesChangeNothing) {
  for (const std::string& json : {std::string(""), std::string("[1,2]"), std::string("{\"data\":["),
                                  std::string("not json"), std::string("\"text\"")}) {
    favor_reply_s r;
    r.trade_sync = 9;
    EXPECT_FALSE(ReadFavorReply(json.data(), json.size(), &r)) << json;
    EXPECT_EQ(r.trade_sync, 9) << json;
  }
}

TEST(HoldingsSettingsText, MalformedEntriesAreSkippedWhole) {
  const std::string good1 =
      "005930:삼성전자:0:1::1:0:0.0:80.0:-3.00:2.50:70000.000000:10.000000:71000.00:1.43:0:2.00:0.0:0";
  const std::string good2 =
      "000660:SK하이닉스:0:2:20261201:0:1:0.0:100.0:-100.00:5.00:1.0:2.0:3.00:-0.50:1:100.00:50.0:1";
  const std::string bad[] = {
      "000001:x:0:1::1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:2.00:0.0",           // 18 fields
      "000002:x:0:1::1:0:0.0:180.0:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",        // weight above 100
      "000003:x:0:1::1:0:0.0:80.0:5.00:2.50:1:1:1:1:0:2.00:0.0:0",          // a positive stop-loss
      "000004:x:0:1::1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:200.00:0.0:0",       // ladder step above 100
      "000005:x:0:7::1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",         // an unknown kind
      "000006:x:0:1::1:0:0.0:nan:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",          // not a number
      ":x:0:1::1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",               // no code
      "00 07:x:0:1::1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",          // a blank in the code
      "000008:x:0:1:2026<1>:1:0:0.0:80.0:-3.00:2.50:1:1:1:1:0:2.00:0.0:0",  // a loan text that is no date
  };
  std::string text = good1;
  for (const std::string& b : bad) text += ";" + b;
  text += ";" + good2;
  int kept = 0, skipped = 0;
  const std::string out = FilterHoldingsSettingsText(B64(text), &kept, &skipped);
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(skipped, static_cast<int>(std::size(bad)));
  EXPECT_EQ(Unb64(out), good1 + ";" + good2);
  EXPECT_TRUE(FilterHoldingsSettingsText(B64(bad[0]), &kept, &skipped).empty());
  EXPECT_EQ(kept, 0);
  EXPECT_TRUE(FilterHoldingsSettingsText("%%%", &kept, &skipped).empty());
  EXPECT_EQ(skipped, 1);
}

// ---- the daily login record

TEST(DailyLoginRecord, FieldsOfTheFirstLine) {
  struct Row {
    std::u16string plain;
    uint32_t flags;
    bool hasAgc;
    int agc;
    std::u16string id, pw1, pw2;
    uint64_t mac;
  } rows[] = {
      {u"0001281\tkiwoom\tpw1\tpw2\t12345\n", 128, true, 1, u"kiwoom", u"pw1", u"pw2", 12345},
      {u"000128000001\tkiwoom\tpw1\tpw2\t12345\n0\t2026\n", 128, true, 1, u"kiwoom", u"pw1", u"pw2", 12345},
      {u"2176\tid\t\x01pw\t\tx", 2176, false, 0, u"id", u"", u"", 0},
      {u"000128\tid\t\x7Fpw\t~ok\t18446744073709551615", 128, false, 0, u"id", u"", u"~ok", 18446744073709551615ull},
      {u"x\t\t\t\t-1", 0, false, 0, u"", u"", u"", 0},
  };
  for (const Row& row : rows) {
    const daily_login_record_s r = ParseDailyLoginText(row.plain);
    const std::string label = platform::WideToUtf8(row.plain);
    EXPECT_TRUE(r.present) << label;
    EXPECT_EQ(r.flags, row.flags) << label;
    EXPECT_EQ(r.has_agc, row.hasAgc) << label;
    EXPECT_EQ(r.agc, row.agc) << label;
    EXPECT_EQ(r.login_id, row.id) << label;
    EXPECT_EQ(r.password1, row.pw1) << label;
    EXPECT_EQ(r.password2, row.pw2) << label;
    EXPECT_EQ(r.mac, row.mac) << label;
  }
  EXPECT_FALSE(ParseDailyLoginText(u"").present);
  EXPECT_EQ(ParseDailyLoginText(u"000128000001\ta\tb\tc\t1\n0\tday\n1111;2222;").accounts, u"1111;2222;");
}

TEST(DailyLoginRecord, EncipheredUnderTheSettingsKeyAndDate) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* cipher =
      GfxCipherEncrypt2A("000128000001\tkiwoom\tpw1\tpw2\t99\n", key, &length, 2026, 12, 29, 0, 0, 0, 0, 0, 0, FALSE);
  ASSERT_NE(cipher, nullptr);
  EXPECT_EQ(DecipherDailyLoginRecord(cipher, 2026, 12, 29), u"000128000001\tkiwoom\tpw1\tpw2\t99\n");
  EXPECT_TRUE(DecipherDailyLoginRecord(cipher, 2026, 12, 28).empty());  // another day's key
  const std::u16string plain = DecipherDailyLoginRecord(cipher, 2026, 12, 29);
  struct Row {
    std::u16string id, pw1, pw2;
    int agc, bits;
  } rows[] = {
      {u"kiwoom", u"pw1", u"pw2", 1, 7},
      {u"kiwoom", u"x", u"pw2", 1, 5},
      {u"other", u"pw1", u"x", 1, 2},
      {u"kiwoom", u"pw1", u"pw2", 2, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(DailyLoginRecordMatch(plain, row.agc, row.id, row.pw1, row.pw2), row.bits);
  std::free(cipher);
  EXPECT_TRUE(DecipherDailyLoginRecord(nullptr, 2026, 12, 29).empty());
  EXPECT_TRUE(DecipherDailyLoginRecord("not-a-cipher", 2026, 12, 29).empty());
}

TEST(DailyLoginRecord, LoginFileRules) {
  char pattern[] = "/tmp/talvoro_login_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string file = folder + "/login.txt";
  std::ofstream(file) << "id: someone\npw\n";
  struct Row {
    mode_t mode;
    bool ok;
  } rows[] = {{0600, true}, {0400, true}, {0640, false}, {0604, false}, {0644, false}};
  for (const Row& row : rows) {
    ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
    std::string reason;
    EXPECT_EQ(IsPrivateLoginFile(file, &reason), row.ok) << std::oct << row.mode << " " << reason;
  }
  ::chmod(file.c_str(), 0600);
  std::string reason;
  EXPECT_FALSE(IsPrivateLoginFile(folder, &reason));  // a folder
  EXPECT_EQ(reason, "not a regular file");
  const std::string link = folder + "/link.txt";
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  EXPECT_FALSE(IsPrivateLoginFile(link, &reason));  // a link, even to a private file
  EXPECT_FALSE(IsPrivateLoginFile(folder + "/none", &reason));
  EXPECT_EQ(reason, "missing");
  std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
