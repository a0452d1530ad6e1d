// The window-free rules of the stock view's pages and account commands: the
// query formats, the request key of the login check, the login-id suffixes
// and the command states.
#include "server_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "command_states.h"
#include "md5_text.h"
#include "platform/base/codepage.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

talvoro::page_fields_s Fields() {
  talvoro::page_fields_s f;
  f.address = "https://api.example/stock/x.php";
  f.co = 7;
  f.agc = 1;
  f.gdp = 11;
  f.deployer = 12;
  f.uidx = 42;
  f.tk = "t&k=1";
  f.identity_query = "uid2=YWJj%3D";
  f.identity_escaped = "YWJj%3D";
  f.apk = "Talvoro App";
  f.key = "0cc175b9c0f1b6a831c399e269772661";
  return f;
}

TEST(ServerPagesRules, EachFormatBuildsItsQueryWithEscapedValues) {
  using F = talvoro::page_format;
  const std::string a = "https://api.example/stock/x.php";
  const std::string member = "co=7&agc=1&gdp=11&deployer=12&uidx=42&tk=t%26k%3D1";
  const std::pair<F, std::string> cases[] = {
      {F::common, a + "?b2b=stock&rsp=html&" + member + "&uid2=YWJj%3D"},
      {F::common_app, a + "?b2b=stock&rsp=html&" + member + "&uid2=YWJj%3D&apk=Talvoro%20App"},
      {F::manual_board, a + "?b2b=stock&rsp=html&bcd=manual&&" + member + "&uid2=YWJj%3D"},
      {F::account, a + "?b2b=stock&rsp=html&" + member + "&uid2=YWJj%3D"},
      {F::keyed,
       a + "?key=0cc175b9c0f1b6a831c399e269772661&tk=t%26k%3D1&uidx=42&agc=1&gdp=11&deployer=12&uid2=YWJj%3D"},
      {F::keyed_short, a + "?key=0cc175b9c0f1b6a831c399e269772661&tk=t%26k%3D1&uidx=42&uid2=YWJj%3D"},
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(talvoro::BuildServerPageAddress(format, Fields()), expected) << static_cast<int>(format);
  // A hostile identity cannot add a parameter; no address, no page.
  talvoro::page_fields_s f = Fields();
  f.identity_escaped = "x&tk=stolen";
  EXPECT_EQ(talvoro::BuildServerPageAddress(F::account, f).find("&tk=stolen"), std::string::npos);
  f.address.clear();
  EXPECT_EQ(talvoro::BuildServerPageAddress(F::common, f), "");
}

TEST(ServerPagesRules, TheTableHoldsEveryPageOnce) {
  EXPECT_EQ(talvoro::ServerPageCount(), 19);
  for (int i = 0; i < talvoro::ServerPageCount(); ++i) {
    const talvoro::server_page_s& page = talvoro::ServerPageAt(i);
    EXPECT_EQ(talvoro::FindServerPage(page.command), &page) << page.command;
  }
  EXPECT_EQ(talvoro::FindServerPage(1294), nullptr);
  EXPECT_EQ(talvoro::FindServerPage(0), nullptr);
}

TEST(ServerPagesRules, LoginCheckKeyIsTagHexStampAndDigestOfTheFormat) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 29;
  t.wHour = 10;
  auto digest = [](const char* text) {
    char out[33] = {};
    MD5EncodeText(text, out);
    return std::string(out);
  };
  EXPECT_EQ(talvoro::BuildLoginCheckKey(t, "", ""), "TALVOROK7EA0C1D0A" + digest("TALVOROK:2026-12-29:10"));
  EXPECT_EQ(talvoro::BuildLoginCheckKey(t, "ABCDEFGH", "{hh}/{tag}/{dd}{mm}{yyyy}"),
            "ABCDEFGH7EA0C1D0A" + digest("10/ABCDEFGH/29122026"));
  // A tag that is not eight letters falls back; '%' in a format is text.
  EXPECT_EQ(talvoro::BuildLoginCheckKey(t, "ABC", "%s%n{tag}"), "TALVOROK7EA0C1D0A" + digest("%s%nTALVOROK"));
  EXPECT_EQ(talvoro::BuildLoginCheckKey(t, "ABCDEFG1", ""), talvoro::BuildLoginCheckKey(t, "", ""));
  SYSTEMTIME later = t;
  later.wHour = 11;
  EXPECT_NE(talvoro::BuildLoginCheckKey(later, "", ""), talvoro::BuildLoginCheckKey(t, "", ""));
}

TEST(ServerPagesRules, LoginIdSuffixListKeepsTheLastUsedMarked) {
  struct Case {
    const char16_t* list;
    const char16_t* id;
    const char16_t* expected;
    bool changed;
  };
  const Case cases[] = {
      {u"", u"kim@a.com", u"*@a.com;", true},                              // new, into an empty list
      {u"*@a.com;", u"lee@b.kr", u"@a.com;*@b.kr;", true},                 // new, appended
      {u"@a.com;*@b.kr;", u"kim@a.com", u"*@a.com;@b.kr;", true},          // existing, marked again
      {u"*@a.com;@b.kr;", u"kim@a.com", u"*@a.com;@b.kr;", false},         // unchanged
      {u"@a.com;*@b.kr;", u"x@longer.net", u"*@longer.net;@b.kr;", true},  // over 24: first entry replaced
      {u"*@a.com;", u"no-suffix", u"*@a.com;", false},                     // no '@'
  };
  for (const Case& c : cases) {
    bool changed = !c.changed;
    EXPECT_EQ(U(talvoro::UpdateLoginIdSuffixes(c.list, c.id, &changed)), U(c.expected)) << U(c.list) << U(c.id);
    EXPECT_EQ(changed, c.changed) << U(c.list) << U(c.id);
  }
  // Exactly 24 characters is still appended.
  EXPECT_EQ(U(talvoro::UpdateLoginIdSuffixes(u"@abcdef.com;", u"a@bcdefg.co", nullptr)), "@abcdef.com;*@bcdefg.co;");
}

TEST(CommandStatesRules, ChecksEnablesAndTextsByTheSwitches) {
  talvoro::command_switches_s s;
  s.broker_name = u"키움증권";
  s.simulation = true;
  s.ma_filter_level = 2;
  s.message_time = 1500;
  s.auto_login = true;
  s.all_auto_sell = true;
  struct Case {
    UINT id;
    bool enable;
    int check;
    const char16_t* text;  // null: no text
  };
  const Case nobody[] = {
      {394, true, 1, nullptr},          {687, true, 1, nullptr},
      {667, true, 0, nullptr},          {681, true, 1, nullptr},
      {1244, true, 0, nullptr},         {1245, true, 1, nullptr},
      {1247, true, 0, nullptr},         {1291, true, 1, nullptr},
      {1290, true, 0, nullptr},         {1292, true, 0, nullptr},
      {1307, true, 1, nullptr},         {1308, true, 0, nullptr},
      {1220, true, 1, nullptr},         {1228, true, -1, nullptr},
      {3194, true, -1, nullptr},        {1251, false, -1, nullptr},
      {1260, false, -1, nullptr},       {3171, false, -1, nullptr},
      {1256, false, -1, nullptr},       {451, false, -1, nullptr},
      {1243, false, -1, nullptr},       {948, true, -1, u"1. 로그인"},
      {949, false, -1, u"2. 로그아웃"}, {950, false, -1, u"4. 앱 배포자 수익 조회(키움증권)"},
      {956, true, -1, u"3. 회원 가입"}, {3169, false, -1, u"5. 관리자 메뉴 - 회원/고객 조회(키움증권)"},
  };
  for (const Case& c : nobody) {
    const talvoro::command_state_s state = talvoro::CommandState(c.id, s);
    EXPECT_TRUE(state.known) << c.id;
    EXPECT_EQ(state.enable, c.enable) << c.id;
    EXPECT_EQ(state.check, c.check) << c.id;
    EXPECT_EQ(state.has_text, c.text != nullptr) << c.id;
    if (c.text) {
      EXPECT_EQ(U(state.text), U(c.text)) << c.id;
    }
  }
  EXPECT_TRUE(talvoro::CommandState(1291, s).radio);
  EXPECT_FALSE(talvoro::CommandState(1307, s).radio);
  EXPECT_FALSE(talvoro::CommandState(57634, s).known);

  // A manager logged in, in English.
  s.logged_in = true;
  s.user_level = 40;
  s.user_name = u"홍길동";
  s.login_id = u"hong@a.com";
  s.english = true;
  s.admin_group = 3;
  s.editor = true;
  const Case manager[] = {
      {948, false, -1, u"1. Login"},
      {949, true, -1, u"2. Logout"},
      {950, true, -1, u"4. 앱 배포자 수익 조회(키움증권) : 홍길동 님"},
      {956, true, -1, u"3. 내 정보 변경/전문가 신청 등 : 홍길동/hong@a.com 님"},
      {3169, true, -1, u"5. ★고객 할인율 조회/관리 (홍길동 님)"},
      {1256, true, -1, nullptr},
      {1257, true, -1, nullptr},
      {451, true, -1, nullptr},
  };
  for (const Case& c : manager) {
    const talvoro::command_state_s state = talvoro::CommandState(c.id, s);
    EXPECT_EQ(state.enable, c.enable) << c.id;
    if (c.text) {
      EXPECT_EQ(U(state.text), U(c.text)) << c.id;
    }
  }
  // Below level 40 the manager items stay off.
  s.user_level = 39;
  EXPECT_FALSE(talvoro::CommandState(950, s).enable);
  EXPECT_FALSE(talvoro::CommandState(3169, s).enable);
}

}  // namespace
