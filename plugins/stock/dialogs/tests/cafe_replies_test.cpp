// The readers of the expert group window's replies: groups, members,
// recommendations, the member period and the modification mark's query form.
#include "cafe_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace talvoro {
namespace {

bool Groups(const std::string& body, cafe_group_reply_s* out, int status = 200) {
  return ReadCafeGroupList(body.data(), body.size(), status, out);
}
bool Recs(const std::string& body, cafe_rec_reply_s* out, int status = 200) {
  return ReadCafeRecList(body.data(), body.size(), status, out);
}
bool Members(const std::string& body, bool manager, cafe_member_reply_s* out, int status = 200) {
  return ReadCafeMemberList(body.data(), body.size(), status, manager, out);
}

SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  return st;
}

TEST(CafeRepliesTest, GroupsKeepOnlyTitledManagedOnesWithTheirValues) {
  cafe_group_reply_s r;
  ASSERT_TRUE(Groups(R"({"data":[
      {"idx":"5","title":"A","manager_name":"M","manager_idx":11,"sub_manager_idx":"12","sub_manager_ids":"12;13",
       "admin_url":"https://h/a","chat_id":77,"chat_token":"dG9rZW4=","manager_tel":"MDEwMTIzNA==","ps_rates":"1;2",
       "description":"not kept"},
      {"idx":6,"title":"","manager_name":"M"},
      {"idx":0,"title":"B","manager_name":"M"},
      {"idx":7,"title":"C"},
      {"idx":8,"title":"D","manager_name":""},
      "not an object",
      {"idx":9,"title":"E","manager_name":"N"}]})",
                     &r));
  ASSERT_EQ(r.groups.size(), 2u);
  const cafe_group_s& g = r.groups[0];
  EXPECT_EQ(g.idx, 5);
  EXPECT_EQ(g.title, u"A");
  EXPECT_EQ(g.manager_name, u"M");
  EXPECT_EQ(g.manager_idx, 11);
  EXPECT_EQ(g.sub_manager_idx, 12);
  EXPECT_EQ(g.sub_manager_ids, u"12;13");
  EXPECT_EQ(g.admin_url, u"https://h/a");
  EXPECT_EQ(g.chat_id, 77);
  EXPECT_EQ(g.chat_token, "token");
  EXPECT_EQ(g.manager_tel, "0101234");
  EXPECT_EQ(g.ps_rates, "1;2");
  EXPECT_EQ(r.groups[1].idx, 9);
}

TEST(CafeRepliesTest, ARefusedOrBrokenReplyLeavesTheOutput) {
  const std::string good = R"({"info":[{"approved":1}],"data":[{"idx":1,"title":"A","manager_name":"M"}]})";
  struct Case {
    std::string body;
    int status;
  };
  const Case cases[] = {{good, 500},    {good, 404}, {"<html>no</html>", 200},
                        {"[1,2]", 200}, {"", 200},   {R"({"data":[)", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    cafe_group_reply_s groups;
    groups.groups.resize(3);
    EXPECT_FALSE(Groups(c.body, &groups, c.status));
    EXPECT_EQ(groups.groups.size(), 3u);
    cafe_rec_reply_s recs;
    recs.info.mod_time = "kept";
    EXPECT_FALSE(Recs(c.body, &recs, c.status));
    EXPECT_EQ(recs.info.mod_time, "kept");
    cafe_member_reply_s members;
    members.members.resize(2);
    EXPECT_FALSE(Members(c.body, true, &members, c.status));
    EXPECT_EQ(members.members.size(), 2u);
  }
}

TEST(CafeRepliesTest, RecommendationRowsNeedCodeNameIndexAuthorAndGroup) {
  struct Case {
    const char* row;
    bool kept;
  };
  const Case cases[] = {
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":3,"author_idx":4,"cafe":5)", true},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":3,"author_idx":4,"cafe_idx":5)", true},
      {R"("stock_code":"","stock_name":"삼성전자","idx":3,"author_idx":4,"cafe":5)", false},
      {R"("stock_code":"005930","idx":3,"author_idx":4,"cafe":5)", false},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":0,"author_idx":4,"cafe":5)", false},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":3,"author_idx":-1,"cafe":5)", false},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":3,"author_idx":4)", false},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":"x","author_idx":4,"cafe":5)", false},
      {R"("stock_code":"005930","stock_name":"삼성전자","idx":99999999999,"author_idx":4,"cafe":5)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    cafe_rec_reply_s r;
    ASSERT_TRUE(Recs(std::string(R"({"data":[{)") + c.row + "}]}", &r));
    EXPECT_EQ(r.rows.size(), c.kept ? 1u : 0u);
  }
}

TEST(CafeRepliesTest, RecommendationValuesAreReadCutAndKeptInRange) {
  cafe_rec_reply_s r;
  const std::string longCode(40, '1');
  const std::string longNation(35, 'K');
  ASSERT_TRUE(Recs(R"({"info":[{"approved":0,"mod_time":"2026-12-29 09:00:00"},{"approved":"1","mod_time":""}],
      "data":[{"idx":3,"stock_code":")" +
                       longCode + R"(","nation_code":")" + longNation +
                       R"(","stock_market":"KOSPI","stock_name":"이름","title":"제목","author_name":"전문가",
      "author_idx":"4","buy_date":"2026-12-01","cafe_idx":9,"rec_date":"2026-12-02","cafe":5,
      "good_cnt":7,"min_profit_rate":"8.5","min_profit_rate2":12,"is_free":1,"sell_date":"",
      "buy_msg":"왜","sell_msg":"","buy_price_cur":"1000","buy_rate":30,"losscut_rate":-5,"cut_price":950,
      "target_price":1080,"profit_rate":"1e400","profit_rate_day":"-2.5","buy_or_sell":1,"cur_days":3,
      "finish_days":20,"closed":1}]})",
                   &r));
  EXPECT_EQ(r.info.approved, 1);
  EXPECT_EQ(r.info.mod_time, "2026-12-29 09:00:00");
  ASSERT_EQ(r.rows.size(), 1u);
  const cafe_rec_s& c = r.rows[0];
  EXPECT_EQ(c.code, std::u16string(29, u'1'));
  EXPECT_EQ(c.nation_code, std::string(29, 'K'));
  EXPECT_EQ(c.market, 'K');
  EXPECT_EQ(c.group, 5);                 // "cafe" comes after "cafe_idx"
  EXPECT_EQ(c.rec_date, u"2026-12-02");  // "rec_date" comes after "buy_date"
  EXPECT_EQ(c.author_idx, 4);
  EXPECT_EQ(c.name, u"이름");
  EXPECT_EQ(c.author_name, u"전문가");
  EXPECT_DOUBLE_EQ(c.min_profit_rate, 8.5);
  EXPECT_DOUBLE_EQ(c.buy_price_cur, 1000);
  EXPECT_DOUBLE_EQ(c.losscut_rate, -5);
  EXPECT_DOUBLE_EQ(c.profit_rate, 0);  // out of range
  EXPECT_DOUBLE_EQ(c.profit_rate_day, -2.5);
  EXPECT_EQ(c.buy_or_sell, 1);
  EXPECT_EQ(c.State(), 2);  // closed
  EXPECT_EQ(c.finish_days, 20);
}

TEST(CafeRepliesTest, MembersAreMaskedAndRefundsReadOnlyForAManager) {
  const std::string body = R"({"info":[{"cur_time":"2026-12-29 10:00:00","mod_time":"m1"}],"data":[
      {"uidx":21,"uid":"abcdef","uname":"홍길동","cafe":5,"start_date":"2026-01-01 00:00:00",
       "end_date":"2027-01-01 00:00:00","state":1,"order_money":"33000.7","refunded":1,"refund_date":"2026-02-01"},
      {"uidx":0,"uid":"zero"},
      {"uidx":22,"uid":""},
      {"uidx":23,"uid":"ab"}]})";
  for (const bool manager : {true, false}) {
    SCOPED_TRACE(manager);
    cafe_member_reply_s r;
    ASSERT_TRUE(Members(body, manager, &r));
    EXPECT_EQ(r.info.cur_time, "2026-12-29 10:00:00");
    EXPECT_EQ(r.info.mod_time, "m1");
    ASSERT_EQ(r.members.size(), 2u);
    const cafe_member_s& m = r.members[0];
    EXPECT_EQ(m.uid, u"ab***");
    EXPECT_EQ(m.uname, u"홍길동");
    EXPECT_EQ(m.group, 5);
    EXPECT_EQ(m.state, 1);
    EXPECT_DOUBLE_EQ(m.order_money, manager ? 33000.7 : 0);
    EXPECT_EQ(m.refunded, manager ? 1 : 0);
    EXPECT_EQ(m.refund_date, manager ? u"2026-02-01" : u"");
    EXPECT_EQ(r.members[1].uid, u"ab***");
  }
}

TEST(CafeRepliesTest, UidMasking) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"abcdef", u"ab***"}, {u"abc", u"ab***"}, {u"ab", u"ab***"}, {u"a", u"a***"}, {u"홍길동전", u"홍길***"}};
  for (const auto& [uid, masked] : cases) EXPECT_EQ(MaskCafeUid(uid), masked);
}

TEST(CafeRepliesTest, MemberPeriodAndNow) {
  const SYSTEMTIME now = Time(2026, 12, 29, 10);
  struct Case {
    SYSTEMTIME start, end;
    int period;
  };
  const Case cases[] = {
      {Time(2026, 1, 1), Time(2027, 1, 1), 1},
      {Time(2026, 12, 29, 10), Time(2026, 12, 29, 10, 1), 1},  // starts now
      {Time(2025, 1, 1), Time(2026, 12, 29, 10), 4},           // ended now
      {Time(2027, 1, 1), Time(2027, 2, 1), 2},
      {SYSTEMTIME{}, SYSTEMTIME{}, 4},  // unreadable dates count as now
  };
  for (const Case& c : cases) EXPECT_EQ(CafeMemberPeriod(c.start, c.end, now), c.period);
  const SYSTEMTIME local = Time(2026, 12, 29, 10);
  EXPECT_EQ(CafeMemberNow("2000-06-01 00:00:00", local).wYear, 2026);
  EXPECT_EQ(CafeMemberNow("garbage", local).wYear, 2026);
  const SYSTEMTIME server = CafeMemberNow("2001-06-02 03:04:05", local);
  EXPECT_EQ(server.wYear, 2001);
  EXPECT_EQ(server.wDay, 2);
  EXPECT_EQ(server.wHour, 3);
}

TEST(CafeRepliesTest, ModTimeQueryForm) {
  EXPECT_EQ(CafeModTimeQuery("2026-12-29 09:00:00"), u"2026-12-29%2009:00:00");
  EXPECT_EQ(CafeModTimeQuery("a&b=c d"), u"a%26b%3Dc%20d");
  EXPECT_EQ(CafeModTimeQuery(""), u"");
}

}  // namespace
}  // namespace talvoro
