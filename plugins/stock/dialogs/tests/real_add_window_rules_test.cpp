// The window-free rules of the condition-search dialog's window: the status
// label by mode, the status texts, the reload spacing, the auto-buy switch's
// checks and questions and the recommendation page address.
#include "real_add_window_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "stock_option.h"

namespace {

using namespace talvoro;

// Turns the UTF-16 results into UTF-8 so they compare with the narrow literals and print readably
// when a check fails.
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(RealAddWindowRules, StatusTextAndColoursByMode) {
  // Which fields matter depends on the mode: 0 shows the condition counts, 1 the stock summary, 2
  // and 3 the strategy's output and status. In mode 0 the "all" flag picks AND on blue or OR on
  // magenta.
  struct Case {
    int mode, on, all, active, registered;
    const char16_t* summary;
    int output;
    const char* text;
    COLORREF fg, bg;
  };
  const Case cases[] = {
      {0, 0, 1, 2, 2, u"", 0, "조건식.AND매수.*2개중 2개성공*", RGB(255, 255, 255), RGB(0, 0, 255)},
      {0, 1, 0, 3, 1, u"", 0, "조건식.OR매수.*3개중 1개성공*", RGB(255, 255, 255), RGB(255, 0, 255)},
      {1, 0, 0, 0, 0, u"삼성전자(005930)외 총 2개", 0, "종목한정.OR매수. (삼성전자(005930)외 총 2개)", RGB(0, 0, 0),
       RGB(0, 255, 255)},
      {2, 1, 0, 0, 0, u"", 7, "*ON*(7)모듈", RGB(255, 255, 255), RGB(255, 0, 0)},
      {3, 0, 1, 0, 0, u"", -1, "*(-1)모듈", RGB(255, 255, 255), RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    real_add_status_input_s in;
    in.mode = c.mode;
    in.auto_buy_on = c.on;
    in.buy_on_all_eq_on = c.all;
    in.active_buy_conditions = c.active;
    in.registered_conditions = c.registered;
    in.my_stock_summary = c.summary;
    in.strategy_output = c.output;
    // Set for every case, so the module text leaking into a mode 0 or 1 label would fail the exact
    // match.
    in.strategy_status = u"모듈";
    const real_add_status_s s = RealAddStatus(in);
    EXPECT_EQ(U(s.text), c.text) << c.mode;
    // Labelled by text, since mode 0 occurs twice.
    EXPECT_EQ(s.text_color, c.fg) << c.text;
    EXPECT_EQ(s.back_color, c.bg) << c.text;
  }
}

TEST(RealAddWindowRules, StatusTextsBesideTheLabel) {
  // Milliseconds are cut to whole seconds: 79400 gives 79, and 500 still shows 0 seconds. From
  // zero down the text is empty.
  EXPECT_EQ(U(RealAddReloadText(79400)), "재시작:79초 남음");
  EXPECT_EQ(U(RealAddReloadText(500)), "재시작:0초 남음");
  EXPECT_EQ(RealAddReloadText(0), u"");
  EXPECT_EQ(RealAddReloadText(-5), u"");
  // The last number is already in units of 10,000 won and is printed as it stands.
  EXPECT_EQ(U(RealAddCountText(2, 5, 30)), "현:2/5, 분할: 30만원씩");
  EXPECT_EQ(U(RealAddBoughtText(1234567)), "1,234,567원");
  EXPECT_EQ(U(RealAddBoughtText(0)), "0원");
  EXPECT_EQ(U(RealAddCheckCaption(3, TRUE)), "종목 검색 ON");
  EXPECT_EQ(U(RealAddCheckCaption(0, TRUE)), "자동 매수 ON");
  EXPECT_EQ(U(RealAddCheckCaption(1, FALSE)), "모니터링 ON");
}

// Tick values are unsigned 32-bit milliseconds, so elapsed time must be taken by unsigned
// subtraction. In the wrap case 5000 - 0xFFFFF000 is 9096, which leaves 70904.
TEST(RealAddWindowRules, ReloadGoesOutOnlyAfterEightySeconds) {
  struct Case {
    uint32_t now, last;
    bool due;
    int32_t remain;
  };
  const Case cases[] = {
      {1000000, 0, true, -80000},  // never asked: the first request goes out
      {100000, 100000, false, 80000},
      {180000, 100000, false, 0},  // exactly 80 s: still waits
      {180001, 100000, true, -1},
      {150000, 100000, false, 30000},
      {5000, 0xFFFFF000u, false, 80000 - 9096},  // across the tick's wrap
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealAddReloadDue(c.now, c.last), c.due) << c.now;
    // The two functions must agree: in each case a request is due exactly when the remaining time
    // is negative. With no earlier request the remainder is -80000, not 80000 - 1000000.
    EXPECT_EQ(RealAddReloadRemaining(c.now, c.last), c.remain) << c.now;
  }
}

TEST(RealAddWindowRules, ActiveConditionNamesBySlot) {
  const int buy[4] = {3, 0, 7, -1};
  // Only slots above zero count, and the label keeps the slot's position: the skipped second slot
  // leaves a gap between 1 and 3. The slot values themselves do not appear in the text.
  EXPECT_EQ(U(RealAddActiveConditions(u"급등주;눌림목;돌파;신고가", buy, 4)), "1차 : 급등주\n3차 : 돌파\n");
  const int none[2] = {0, 0};
  EXPECT_EQ(RealAddActiveConditions(u"a;b", none, 2), u"");
  // A slot past the names' end shows an empty name.
  const int sell[2] = {0, 2};
  EXPECT_EQ(U(RealAddActiveConditions(u"매도1", sell, 2)), "2차 : \n");
  // Null pointers must give an empty text even though the count says four slots.
  EXPECT_EQ(RealAddActiveConditions(nullptr, nullptr, 4), u"");
}

TEST(RealAddWindowRules, SwitchErrorsByMode) {
  // Two conditions are chosen here, yet the empty server list is what gets reported.
  EXPECT_EQ(U(RealAddSwitchError(0, 0, 2, 0)),
            "서버에 조건검색식이 없거나, 불러오지 못했습니다.\n서버에 조건검색식을 저장했다면, 잠시 기다려 주세요.");
  EXPECT_EQ(U(RealAddSwitchError(0, 5, 0, 0)),
            "서버에서 조건검색식은 5개 검출되었습니다.\n설정화면에서 자동매수 설정 조건검색식이 체크되어 있지 "
            "않습니다.\n먼저 자동매수 검색식을 선택해 주세요.\n\n자동매수설정 -> 1차조건검색식 등");
  EXPECT_EQ(RealAddSwitchError(0, 5, 1, 0), u"");
  EXPECT_EQ(U(RealAddSwitchError(1, 0, 0, 0)),
            "자동매수 감시할 종목을 설정하지 않았습니다.\n종목가 매수 가격을 설정해 주셔야 합니다.");
  EXPECT_EQ(RealAddSwitchError(1, 0, 0, 1), u"");
  // Modes 2 and 3 have no precondition, so all-zero counts pass.
  EXPECT_EQ(RealAddSwitchError(2, 0, 0, 0), u"");
  EXPECT_EQ(RealAddSwitchError(3, 0, 0, 0), u"");
}

TEST(RealAddWindowRules, SwitchQuestionsCarryTheOptions) {
  stock_option_s o{};
  o.auto_buy_item_cnt_max = 5;
  o.allowed_buy_price_rate = 10;
  o.auto_buy_time_delay = 3000;
  // The options mix units. Delay and gap are milliseconds (20000 reads as 20 seconds), the item
  // and day limits are already in 10,000 won, and the split money is in plain won, so 100000 reads
  // as 10 such units.
  o.auto_buy_time_gap = 20000;
  o.max_buy_money_a_item = 30;
  o.max_buy_money_a_day = 100;
  o.split_buy_money = 100000;
  const std::string q0 = U(RealAddSwitchQuestion(0, u"홍길동", 42, o, u"1차 : 급등주\n", u"1차 : 매도\n", u""));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(q0.rfind("[홍길동 (고객번호: 42)]님, 조건검색식 기반, 자동 매수를 설정(ON) 하시겠습니까?\n----- ** 자동 "
                     "매수 조건검색식 ** -----\n1차 : 급등주\n** 최대 종목 개수 : 5 개\n** 매수 제한 : 상승 10 "
                     "%이하 종목만 매수\n** 매수 대기 : 3 초 동안 조건검색식에 유지시 매수\n----- ** 자동 매도 "
                     "조건검색식 ** -----\n1차 : 매도\n--------------------------\n",
                     0),
            0u)
      << q0;
  EXPECT_NE(
      q0.find("1종목당 매수 한도 : 30만원\n1일 매수 한도 : 100만원\n분할 주문 금액 : 10만원 (20초마다 체크/주문)"),
      std::string::npos);
  const std::string q3 = U(RealAddSwitchQuestion(3, u"kim", 7, o, u"", u"", u""));
  EXPECT_EQ(q3.rfind("[kim (고객번호: 7)]님, 거래소 전체 종목에서 검색을 시작(ON) 하시겠습니까?\n", 0), 0u);
  EXPECT_NE(q3.find("종목 검색(Scan)을 시작(ON) 하시겠습니까?"), std::string::npos);
  // Both modes ask the same question, built from the stock summary instead of the condition names.
  for (int mode : {1, 2}) {
    const std::string q = U(RealAddSwitchQuestion(mode, u"kim", 7, o, u"", u"", u"삼성전자(005930)외 총 1개"));
    EXPECT_EQ(q.rfind("[kim (고객번호: 7)]님, 입력한 종목을 자동매수 설정(ON) 하시겠습니까?\n----- ** 자동 매수 설정 "
                      "종목 ** -----\n삼성전자(005930)외 총 1개\n",
                      0),
              0u)
        << q;
    EXPECT_NE(q.find("분할 주문 금액 : 10만원 (20초마다 체크/주문)"), std::string::npos);
  }
}

TEST(RealAddWindowRules, RecommendationPageValues) {
  real_add_recommend_s r;
  r.url = "https://api.example/stock/cafe_rec_list.php";
  r.cafe = 12;
  r.code = u"005930";
  r.co = 3;
  r.agc = 1;
  r.gdp = 4;
  r.deployer = 5;
  r.uidx = 77;
  r.tk = "tok";
  r.price = 10000;
  r.uid2 = u"user1";
  r.name = u"삼성전자";
  // The side was left unset, so the 1 in the address is the default. Target and cut prices are 10%
  // above and below 10000, and the name is Base64 of its UTF-8 bytes: 12 bytes make 16 characters
  // without padding.
  EXPECT_EQ(RealAddRecommendUrl(r),
            "https://api.example/stock/cafe_rec_list.php?b2b=stock&rsp=html&cafe=12&op=1&opcmd=rec&buy_or_sell=1&"
            "code=005930&co=3&agc=1&gdp=4&deployer=5&uidx=77&tk=tok&buy_price=10000&target_price=11000&cut_price=9000&"
            "uid2=user1&name2=7IK87ISx7KCE7J6Q");
  EXPECT_EQ(U(RealAddRecommendTitle(1)), "매수 추천 합니다");

  // A sell; texts that would add parameters stay one value; the price is
  // truncated; the name's Base64 ends escaped and stops at 100 characters.
  r.buy_or_sell = 2;
  r.uid2 = u"a&b=c";
  r.tk = "t k+";
  r.price = 12345.9;
  r.name = u"A";
  const std::string sell = RealAddRecommendUrl(r);
  EXPECT_NE(sell.find("&buy_or_sell=2&"), std::string::npos);
  // A space must become %20 and a plus %2B, because form decoding reads a bare plus as a space.
  EXPECT_NE(sell.find("&tk=t%20k%2B&"), std::string::npos) << sell;
  EXPECT_NE(sell.find("&uid2=a%26b%3Dc&"), std::string::npos) << sell;
  // The limits fit the full price: 12345.9 gives 13580.49 and 11111.31 before the cut. Truncating
  // to 12345 first and cutting again would give 13579 and 11110.
  EXPECT_NE(sell.find("&buy_price=12345&target_price=13580&cut_price=11111&"), std::string::npos) << sell;
  EXPECT_NE(sell.find("&name2=QQ%3D%3D"), std::string::npos) << sell;
  EXPECT_EQ(U(RealAddRecommendTitle(2)), "매도 추천 합니다");
  r.name = std::u16string(200, u'x');
  const std::string longName = RealAddRecommendUrl(r);
  // The 7 is the length of "&name2=". The sum works only while the name is the last parameter.
  // Uncut, 200 bytes would make 268 Base64 characters.
  EXPECT_EQ(longName.size() - longName.find("&name2=") - 7, 100u);
}

}  // namespace
