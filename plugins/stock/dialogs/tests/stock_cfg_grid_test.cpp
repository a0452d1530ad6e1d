// The trading settings grid built from a known options record: the
// categories and items with their value texts, each edit written back into
// its field, the working values' conversions, the hidden and read-only states
// of the stop-loss mode, and the buy-condition slots.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/propgrid/propgrid.h"
#include "stock_cfg_grid_rules.h"
#include "stock_option.h"
#include "stock_view_settings.h"
#include "view/tests/stock_view_fixture.h"

namespace {

using namespace talvoro;

std::string U(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString())); }
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Builds the grid straight from BuildStockCfgGrid, without a view or a window. SetUp fills the
// record with values that need converting, limiting or replacing, so that one build shows these
// rules at work.
class StockCfgGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fields not set below are 0, and the tests count on that: the sell start time, for example,
    // stays 0 and shows as the whole day.
    std::memset(&o_, 0, sizeof o_);
    o_.auto_trade_on_start = 1;
    o_.agc_foreign_mode = 2;
    // Milliseconds: 60000 shows as one minute.
    o_.acc_query_time_gap = 60000;
    o_.upper_range_scale = 1.5;
    // The fraction is there to be cut: 10000.7 becomes 10000 whole won.
    o_.min_order_money = 10000.7;
    o_.stop_order_money = 5000;
    // Below the least rate of 0.1, to which the build raises it.
    o_.stop_pluscut_rate = 0.05;
    o_.stop_sell_downward_rate = -3;
    o_.re_buy_start_rate = -5;
    o_.re_buy_end_rate = -10;
    o_.currency_rate_usd = 1325;
    o_.currency_usd = 1300;
    // Six characters of two bytes make 12 bytes; the terminator comes from the memset.
    std::memcpy(o_.main_item_code, u"005930", 12);
    o_.sound_noti_on = 3;
    // Not allowed at level 5, so the build sets it to 0.
    o_.cafe_item_sell_sms_auto = 2;
    o_.allowed_buy_price_rate = 12;
    o_.allowed_buy_price_rate_min = 2;
    o_.stop_buy_price_rate = -2;
    o_.auto_buy_time_delay = 3000;
    o_.auto_buy_type = 4;
    // With 0 here the amount is taken from auto_buy_quota_10k in the view settings, 15.
    o_.split_buy_unit = 0;
    o_.max_buy_money_a_day = 1000;
    o_.max_buy_money_a_item = 15;
    o_.rsi_term = 14;
    o_.rsi_min = 12.5;
    // This 0 and the -1 of the signal period are no usable periods; the build replaces them with
    // 12 and 9.
    o_.macd_fast_period = 0;
    o_.macd_slow_period = 26;
    o_.macd_signal_period = -1;
    o_.psar_base_day = 2;
    // Times are whole numbers of the form hours * 100 + minutes, so 903 is 09:03.
    o_.buy_start_time = 903;
    o_.buy_end_time = 1540;
    o_.auto_sell_end_time = 1530;
    o_.auto_buy_price_range_low = -13;
    o_.eq_restart_time = 810;
    o_.analyze_type = 0x4 | 0x100 | 0x1;  // RSI, MACD and a bit of no switch
    o_.buy_eq_cnt_max = 4;
    // One slot of each kind: a number in the map, one missing from it, none at all, and again one
    // in the map.
    o_.buy_eq_num[0] = 1;
    o_.buy_eq_num[1] = 99;  // not in the map
    o_.buy_eq_num[2] = -1;
    o_.buy_eq_num[3] = 3;
    o_.eq_buy_money_max2 = 20;
    o_.eq_buy_start_time1 = 930;
    // Both counts are wrong on purpose; the build has to replace them with 3 and 0.
    o_.buy_eq_active_cnt = 9;
    o_.monitoring_eq_active_cnt = 9;
    // Given out of order because the map sorts by name. The bits above the low 12 are flags:
    // 0x4001 & 0xFFF is condition 1.
    names_ = {{u"나", 2}, {u"가", 0x4000 | 1}, {u"다", 0x1000 | 3}};
    settings_.trade_web_sync = 30;
    settings_.my_stock_sms_time = 1600;
    settings_.auto_buy_quota_10k = 15;
    run_.no_sleep_mode = 1;
    std::memset(&login_, 0, sizeof login_);
    LOGIN_INFO_SET_W(login_, email, u"kim@a.com");
    nick_ = u"홍길동";
    level_ = 5;
    // The sources are pointers to the fixture's members, so a test can change level_ or settings_
    // and just build again.
    src_.login = &login_;
    src_.run_settings = &run_;
    src_.view_settings = &settings_;
    src_.nick_name = &nick_;
    src_.service_level = &level_;
  }
  // Can be called repeatedly on the same grid; the new build replaces the items of the old one.
  // Mode 1 is the default because mode 0 hides many of the items.
  int Build(BYTE mode = 1) { return BuildStockCfgGrid(&grid_, &g_, &o_, src_, &names_, mode); }
  // Finds an item by its full caption. A miss is reported here, but the null is still returned, so
  // a caller that uses the item has to expect a crash after the report.
  CXTPPropertyGridItem* Item(const char16_t* caption) {
    CXTPPropertyGridItem* item = grid_.FindItem(caption);
    EXPECT_NE(item, nullptr) << U(std::u16string(caption));
    return item;
  }
  std::string Text(const char16_t* caption) {
    CXTPPropertyGridItem* item = Item(caption);
    return item ? U(item->GetValue()) : "<none>";
  }

  CXTPPropertyGrid grid_;
  // Remembers the items, the categories and the working values between a build and the later
  // calls, so the same object must be passed to each of them.
  stock_cfg_grid_s g_;
  stock_option_s o_;
  ConditionNameMap names_;
  stock_view_settings_s settings_;
  app_run_setting_s run_{};
  login_info_s login_;
  std::u16string nick_;
  int level_ = 0;
  stock_cfg_grid_sources_s src_;
};

TEST_F(StockCfgGridTest, CategoriesInOrderAndNoItemsWithoutARecord) {
  // Without a record the categories are still made, but the count of 0 tells that no item was
  // added.
  EXPECT_EQ(BuildStockCfgGrid(&grid_, &g_, nullptr, src_, nullptr, 1), 0);
  CXTPPropertyGridItems* cats = grid_.GetCategories();
  ASSERT_EQ(cats->GetCount(), 4);
  const char* captions[] = {"고객 정보", "자동 매도 스탑로스 설정(★특허등록된 기능★)",
                            "자동 매수 금액/시간 설정 (★꼭 확인 필요)", "자동 매수(Buy) 조건식 실행 설정"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(U(cats->GetAt(i)->GetCaption()), captions[i]);
    EXPECT_EQ(cats->GetAt(i)->GetChilds()->GetCount(), 0);
  }
  // Sell slots add the sell-condition category, which gets no items.
  o_.sell_eq_cnt_max = 1;
  // The rebuild empties and refills the same category collection, so cats can be used again after
  // it.
  Build();
  ASSERT_EQ(cats->GetCount(), 5);
  EXPECT_EQ(U(cats->GetAt(4)->GetCaption()), "자동 매도(Sell) 조건식 실행 설정");
  EXPECT_EQ(cats->GetAt(4)->GetChilds()->GetCount(), 0);
  EXPECT_EQ(g_.categories[kCfgCatSellCond], cats->GetAt(4));
}

TEST_F(StockCfgGridTest, ItemsShowTheRecordsValues) {
  EXPECT_GT(Build(), 0);
  // The texts come from the values in SetUp. Zero fields have texts of their own: the sell start
  // time shows the whole day, and the unset MFI bit shows as not used.
  const struct {
    const char16_t* caption;
    const char* text;
  } rows[] = {
      {u"닉네임", "홍길동"},
      {u"전자우편", "kim@a.com"},
      {u"A1-1. ★자동매도 ON 설정값 유지(주의: 시각 장애인 등 꼭 필요한 분만)", "자동매도 ON 유지(편리.주의 필요)"},
      {u"A1-2. ★신규 매수(잔고편입) 종목, 자동 스탑-로스(단타시 ★설정 권장★)", "설정 안함"},
      {u"A1-3. ◎기관/외국인 실시간 매매 조회(★최고★)", "수량으로 조회"},
      {u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)", "30초 간격으로 싱크 맞춤"},
      {u"A6. 보유 종목 조회 간격 (비트코인은 필수)", "1분 간격으로 조회"},
      {u"A9. 스탑로스 간격 상단 구간 배로 확장(코인: 2배 이상 권장)", "1.5배 확장"},
      {u"A11. 카페 추천 종목 자동 매도 문자 송출(관리자만 가능)", "자동 손절/익절 안함"},
      {u"A12. 원/달러 기준 환율  (비트코인시 필수)", "1325.00"},
      {u"A13-1. BTC 및 짜투리 합산 금액 (분할 매도시, 마지막 합산 금액)", "10,000원"},
      {u"A13-2. 주문 금지 금액(5,000원 권장. 설정금액 이하 주문 불가)", "5,000원"},
      {u"A13-3. USD 원화 환율(1,000원 ~ 2,000원)", "1300"},
      {u"A14. 수익 매도(익절) 최저 멈춤 구간(익절 후, 최저 멈춤)", "0.1% 이하 수익, 매도 멈춤"},
      {u"A15. 최저 익절후, 멈춤 구간(주의: 급락시 매도 멈춤)", "-3% 이하, 매도 멈춤"},
      {u"A16. 최저 익절후, ★재매수 시작★(A17보다 높게)", "-5% 이하, 재매수"},
      {u"A17. 최저 익절후, ★재매수 종료★(A16보다 낮게)", "-10% 이하, 재매수 멈춤"},
      {u"A19-1. 핵심/대장(Main) 종목 코드", "005930"},
      {u"A19-2. 부핵심(Sub) 종목 코드", ""},
      {u"B3. 매수/매도 체결시, ■음성 알림■ (주의 필요)", "매매 + 조건식 검출 알림"},
      {u"B4. 윈도우 절전 모드 방지 : ■ 5분 간격 체크", "5분 간격 체크"},
      {u"B5. 수익/손실 상태 문자 알림 - 권장/유익", "오후 4시에 알림(지연 시작시)"},
      {u"C1. 매매내역, 서버에 저장 (디버깅 및 VOC 대응용으로 저장)", "True"},
      {u"D6. 자동매수 허용 설정(주의)", "상승폭 12% 이하 종목"},
      {u"D6-2. 자동매수 허용 설정(최소)", "2% 이상"},
      {u"D6-4. 자동매수 금지 설정(최대)", "-2% 미만"},
      {u"D7. 자동매수 시작 조건(매수 지연)", "3초 유지시 자동 매수"},
      {u"E1. 자동 매수 형태(필수)", "차트 분석 자동매수(권장)"},
      {u"E3. 분할 매수 금액 (필수 선택. 소금액 권장)", "15 만원"},
      {u"E6. 종목당 매수 금액 한도", "15 만원"},
      {u"E7. 1일 최대 매수 금액", "1,000 만원"},
      {u"F1-5. RSI 분석/검출 모듈 사용", "RSI 사용"},
      {u"F1-7. MFI 분석/검출 모듈 사용", "사용 안함"},
      {u"F1-9. MACD 분석/검출 모듈 사용", "MACD 사용"},
      {u"F2-1. RSI 기간 (기본 14일)", "14"},
      {u"F2-2. RSI 검색 최저값(기본 0)", "12.50"},
      {u"F5-1. MACD 단기 (기본 12)", "12"},
      {u"F5-3. MACD 시그널 (기본 9)", "9"},
      {u"F5-4. P.SAR 일봉 검출 기준(기본 2)", "2"},
      {u"G2. 자동 매도 종료 시간", "15:30"},
      {u"G3. 자동매수 시작 시간", "09:03"},
      {u"G4. 자동매수 종료 시간", "15:40"},
      {u"G1. 자동 매도 시작 시간", "*전체시간 허용*"},
      {u"H1. 1차 자동매수 저점", "-13% 부터"},
      {u"J1. 조건식 재시작 설정(8:30분 권장)", "08시10분에 재시작"},
  };
  for (const auto& r : rows) EXPECT_EQ(Text(r.caption), r.text) << U(std::u16string(r.caption));

  // What the build put into the record on the way.
  EXPECT_DOUBLE_EQ(o_.stop_pluscut_rate, 0.1);
  // The 15 taken from the view settings is stored as the unit, and 15 * 10,000 as the amount.
  EXPECT_EQ(o_.split_buy_unit, 15);
  EXPECT_DOUBLE_EQ(o_.split_buy_money, 150000.0);
  EXPECT_EQ(o_.cafe_item_sell_sms_auto, 0);  // level 5 may not send them
  EXPECT_EQ(o_.macd_fast_period, 12);
  EXPECT_EQ(o_.macd_signal_period, 9);
  // 1.5 is edited as 15 tenths, and the rate of 0.1 below as 1.
  EXPECT_EQ(g_.work.upper_range_scale10, 15);
  EXPECT_EQ(g_.work.min_order_money, 10000);
  EXPECT_EQ(g_.work.stop_pluscut10, 1);

  // The sub-categories, and B5 at the end of the notifications.
  CXTPPropertyGridItem* notify = Item(u"거래 알림 팝업 설정 - 회사에서는 주의하세요.");
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->GetParentItem(), g_.categories[kCfgCatStopLoss]);
  // Four notification items and B5, which has to come last.
  ASSERT_EQ(notify->GetChilds()->GetCount(), 5);
  EXPECT_EQ(U(notify->GetChilds()->GetAt(4)->GetCaption()), "B5. 수익/손실 상태 문자 알림 - 권장/유익");
  for (const char16_t* sub : {u"분할 매수(Buy) 설정 - 매도는 툴바에서 설정합니다", u"종목 검색/매수 조건 설정",
                              u"주문 가능 시간 설정(중요) - 설정시간 외에는 매수되지 않습니다.",
                              u"종목한정 자동매수 구간 설정(중요) - 기본 금액 산정 구간."}) {
    CXTPPropertyGridItem* item = Item(sub);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsCategory());
    EXPECT_EQ(item->GetParentItem(), g_.categories[kCfgCatBuyMoney]);
    EXPECT_TRUE(item->IsExpanded());
  }
  EXPECT_EQ(Item(u"F6. P.SAR 설정값")->GetChilds()->GetCount(), 5);

  // The commit items: ids, read-only, one in-place button 100.
  for (const char16_t* caption : {u"닉네임", u"전자우편"}) {
    CXTPPropertyGridItem* item = Item(caption);
    // Read-only in the grid itself: a new text is taken over through the button, which the window
    // handles.
    EXPECT_TRUE(item->GetReadOnly());
    ASSERT_EQ(item->GetInplaceButtons()->GetCount(), 1);
    EXPECT_EQ(item->GetInplaceButtons()->GetAt(0)->GetID(), kCfgItemCommitButton);
  }
  // The window looks these items up by id, so each id has to lead to the same item as its caption.
  EXPECT_EQ(grid_.FindItem(kCfgItemNickName), Item(u"닉네임"));
  EXPECT_EQ(grid_.FindItem(kCfgItemEmail), Item(u"전자우편"));
  EXPECT_EQ(grid_.FindItem(kCfgItemNoSleep), Item(u"B4. 윈도우 절전 모드 방지 : ■ 5분 간격 체크"));
}

TEST_F(StockCfgGridTest, TimeChoicesOfSellAndBuyWindows) {
  Build();
  // The buying list has four more choices than the selling list and ends ten minutes later, at
  // 15:40 instead of 15:30.
  const struct {
    const char16_t* caption;
    int count;
    int last;
  } rows[] = {{u"G1. 자동 매도 시작 시간", 29, 1530}, {u"G3. 자동매수 시작 시간", 33, 1540}};
  for (const auto& r : rows) {
    CXTPPropertyGridItemConstraints* c = Item(r.caption)->GetConstraints();
    ASSERT_EQ(c->GetCount(), r.count);
    EXPECT_EQ(U(c->GetAt(0)), "*전체시간 허용*");
    EXPECT_EQ(c->GetConstraintAt(0)->m_dwData, 0u);
    // After the entry for the whole day come single minutes from 09:00 to 09:05, then 09:10.
    const int expectStart[] = {900, 901, 902, 903, 904, 905, 910};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<int>(c->GetConstraintAt(i + 1)->m_dwData), expectStart[i]);
    // Neighbouring positions prove a half-hour step here. A missing time gives -1, so the check
    // cannot pass when 10:30 is not in the list.
    EXPECT_EQ(c->FindConstraint(u"10:00") + 1, c->FindConstraint(u"10:30"));
    EXPECT_EQ(c->FindConstraint(u"10:05"), -1);
    EXPECT_EQ(c->FindConstraint(u"14:30") + 1, c->FindConstraint(u"15:00"));
    EXPECT_EQ(static_cast<int>(c->GetConstraintAt(r.count - 1)->m_dwData), r.last);
  }
}

TEST_F(StockCfgGridTest, EditsWriteTheirFields) {
  Build();
  // Each row sets a shown text and then looks at the field behind the item. The lambdas read the
  // fixture when they are called, so they see the value after the edit.
  const struct {
    const char16_t* caption;
    const char16_t* value;
    std::function<bool()> written;
  } rows[] = {
      {u"A1-2. ★신규 매수(잔고편입) 종목, 자동 스탑-로스(단타시 ★설정 권장★)", u"신규 매수종목 스탑로스 적용",
       [&] { return settings_.auto_sell_if_added == 1; }},
      {u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)", u"1분 간격으로 싱크 맞춤",
       [&] { return settings_.trade_web_sync == 60; }},
      {u"A13-3. USD 원화 환율(1,000원 ~ 2,000원)", u"1450", [&] { return o_.currency_usd == 1450.0; }},
      {u"A15. 최저 익절후, 멈춤 구간(주의: 급락시 매도 멈춤)", u"-7% 이하, 매도 멈춤",
       [&] { return o_.stop_sell_downward_rate == -7; }},
      {u"A16. 최저 익절후, ★재매수 시작★(A17보다 높게)", u"-25% 이하, 재매수",
       [&] { return o_.re_buy_start_rate == -25; }},
      {u"A20. 비교 마켓(BTC) 종목 조회(김치.프리미엄 체크. 필수 체크)", u"비교 마켓 시세 조회(재실행 필요)",
       [&] { return o_.fetch_ref_item == 1; }},
      {u"B4. 윈도우 절전 모드 방지 : ■ 5분 간격 체크", u"설정안함", [&] { return run_.no_sleep_mode == 0; }},
      {u"B5. 수익/손실 상태 문자 알림 - 권장/유익", u"오후 3시에 알림",
       [&] { return settings_.my_stock_sms_time == 1500; }},
      {u"C2. 종목별 코멘트 입력 열(Column) 표시", u"표시", [&] { return settings_.show_comment_column == 1; }},
      {u"C3. 타계좌 종목 모니터링 - (30개를 초과하면, 속도 느릴수 있습니다)", u"설정",
       [&] { return o_.other_account_monitor_on == 1; }},
      {u"D3. *자동매수시, 보유종목 제외/한정 여부(★)", u"보유종목은 제외",
       [&] { return o_.exclude_if_exist_item == 1; }},
      {u"D6-4. 자동매수 금지 설정(최대)", u"-10% 미만", [&] { return o_.stop_buy_price_rate == -10; }},
      {u"E3. 분할 매수 금액 (필수 선택. 소금액 권장)", u"300 만원", [&] { return o_.split_buy_unit == 300; }},
      {u"E7. 실시간 시세 미수신 종목, 자동매수 수량", u"5주 매수", [&] { return o_.auto_buy_qty_no_price == 5; }},
      {u"F1-4. 검색 조합 모드 (자동매수 및 차트 분석에서 사용)", u"일봉+분봉 함께 체크",
       [&] { return o_.filter_mode == 3; }},
      {u"F2-1. RSI 기간 (기본 14일)", u"21", [&] { return o_.rsi_term == 21; }},
      {u"F2-2. RSI 검색 최저값(기본 0)", u"33.375", [&] { return o_.rsi_min == 33.375; }},
      {u"F5-2. MACD 장기 (기본 26)", u"30", [&] { return o_.macd_slow_period == 30; }},
      {u"G2. 자동 매도 종료 시간", u"14:30", [&] { return o_.auto_sell_end_time == 1430; }},
      {u"G3. 자동매수 시작 시간", u"09:02", [&] { return o_.buy_start_time == 902; }},
      {u"H4. 2차 자동매수 고점(저점보다 높게 설정)", u"-27% 까지",
       [&] { return o_.auto_buy_price_range_high2 == -27; }},
      {u"J1. 조건식 재시작 설정(8:30분 권장)", u"08시30분에 재시작(권장)", [&] { return o_.eq_restart_time == 830; }},
  };
  for (const auto& r : rows) {
    CXTPPropertyGridItem* item = Item(r.caption);
    ASSERT_NE(item, nullptr);
    // Setting the text of a choice writes the choice's number into the bound field at once; no
    // save or notification is needed.
    item->SetValue(r.value);
    EXPECT_TRUE(r.written()) << U(std::u16string(r.caption));
  }
  // A text that is no choice changes nothing.
  Item(u"J1. 조건식 재시작 설정(8:30분 권장)")->SetValue(u"09시에 재시작");
  EXPECT_EQ(o_.eq_restart_time, 830);
}

TEST_F(StockCfgGridTest, WorkingValuesGoBackOnlyWhenStored) {
  Build();
  // The items of this group are bound to g_.work, not to the record, because their values need
  // converting. An edit stays there until StoreStockCfgWorkingValues is called.
  Item(u"A9. 스탑로스 간격 상단 구간 배로 확장(코인: 2배 이상 권장)")->SetValue(u"3배 확장(권장)");
  Item(u"A14. 수익 매도(익절) 최저 멈춤 구간(익절 후, 최저 멈춤)")->SetValue(u"2.5% 이하 수익, 매도 멈춤");
  Item(u"A13-1. BTC 및 짜투리 합산 금액 (분할 매도시, 마지막 합산 금액)")->SetValue(u"20,000원");
  Item(u"F1-7. MFI 분석/검출 모듈 사용")->SetValue(u"MFI 사용");
  Item(u"F1-5. RSI 분석/검출 모듈 사용")->SetValue(u"사용 안함");
  Item(u"A19-1. 핵심/대장(Main) 종목 코드")->SetValue(u"ABCDEFGHIJKLMNOPQ");  // 17 characters
  Item(u"A19-2. 부핵심(Sub) 종목 코드")->SetValue(u"000660");
  EXPECT_DOUBLE_EQ(o_.upper_range_scale, 1.5);  // not yet
  EXPECT_EQ(o_.analyze_type, 0x4 | 0x100 | 0x1);

  // Set behind the grid's back: the store also replaces an unusable period with its default, 26.
  o_.macd_slow_period = 0;
  StoreStockCfgWorkingValues(g_, &o_);
  EXPECT_DOUBLE_EQ(o_.upper_range_scale, 3.0);
  EXPECT_DOUBLE_EQ(o_.stop_pluscut_rate, 2.5);
  EXPECT_DOUBLE_EQ(o_.min_order_money, 20000.0);
  // From 0x105, the store drops RSI (0x4) and the unknown 0x1, keeps 0x100 and adds 0x4000. The
  // type is built anew from the switches, so bits without a switch are lost.
  EXPECT_EQ(o_.analyze_type, 0x4000 | 0x100);  // MFI and MACD; no other bit
  // The field takes 15 characters and a terminator, so the last two of the 17 are cut.
  EXPECT_EQ(U(std::u16string(o_.main_item_code)), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(o_.main_item_code[15], u'\0');
  EXPECT_EQ(U(std::u16string(o_.sub_item_code)), "000660");
  EXPECT_EQ(o_.macd_slow_period, 26);

  // The floors of the two rates.
  g_.work.upper_range_scale10 = 0;
  // Zero is no valid choice for either rate; the store raises them to 1.0 and 0.1.
  g_.work.stop_pluscut10 = 0;
  StoreStockCfgWorkingValues(g_, &o_);
  EXPECT_DOUBLE_EQ(o_.upper_range_scale, 1.0);
  EXPECT_DOUBLE_EQ(o_.stop_pluscut_rate, 0.1);
}

TEST(StockCfgGridConversions, TenthsAndAnalyzeBits) {
  // Tenths are cut toward zero, not rounded: 1.25 gives 12 and 2.99 gives 29. Values without an
  // exact binary form, such as 0.3 and 0.7, must still give their full tenth, and values beyond
  // the range of int stop at its ends.
  const struct {
    double value;
    int tenths;
  } rows[] = {{0.05, 0}, {0.1, 1},   {0.3, 3},   {0.7, 7},        {1.25, 12},      {1.5, 15},
              {2.3, 23}, {2.99, 29}, {-0.7, -7}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
  for (const auto& r : rows) EXPECT_EQ(StockCfgTenths(r.value), r.tenths) << r.value;
  // Converting a NaN to int is undefined in C++, so it needs this answer of its own.
  EXPECT_EQ(StockCfgTenths(std::nan("")), 0);
  EXPECT_EQ(StockCfgWholeWon(10000.99), 10000);
  EXPECT_EQ(StockCfgWholeWon(1e20), 2147483647);

  for (int i = 0; i < kCfgAnalyzeCount; ++i) {
    BYTE sw[kCfgAnalyzeCount];
    // One known bit together with the unknown 0x1: its own switch alone may come on, and the way
    // back has to return the known bit without the 0x1.
    StockCfgAnalyzeSwitches(kCfgAnalyzeBits[i] | 0x1, sw);
    for (int k = 0; k < kCfgAnalyzeCount; ++k) EXPECT_EQ(sw[k], k == i ? 1 : 0);
    EXPECT_EQ(StockCfgAnalyzeType(sw), kCfgAnalyzeBits[i]);
  }
  const BYTE all[kCfgAnalyzeCount] = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(StockCfgAnalyzeType(all), 0x4000 | 0x800000 | 0x4 | 0x20 | 0x800 | 0x100);
}

TEST_F(StockCfgGridTest, StopLossModeHidesTheAutomaticTradingOptions) {
  // Hidden in mode 0 and shown in mode 1.
  const char16_t* basicHidden[] = {
      u"A1-1. ★자동매도 ON 설정값 유지(주의: 시각 장애인 등 꼭 필요한 분만)",
      u"A1-2. ★신규 매수(잔고편입) 종목, 자동 스탑-로스(단타시 ★설정 권장★)",
      u"A1-3. ◎기관/외국인 실시간 매매 조회(★최고★)",
      u"A2. ★신용융자 종목 ■날짜별■ 매도(매수 날짜별 매도 - 권장)",
      u"A3. 장 종료 15분전 청산 매도 시작(종료전까지 분할매도 : 주의 필요)",
      u"A8. 최저이익 자동 보정(30%초과 수익시, 최저이익 자동 보정. ★권장★)",
      u"A9. 스탑로스 간격 상단 구간 배로 확장(코인: 2배 이상 권장)",
      u"A13-1. BTC 및 짜투리 합산 금액 (분할 매도시, 마지막 합산 금액)",
      u"A14. 수익 매도(익절) 최저 멈춤 구간(익절 후, 최저 멈춤)",
      u"A15. 최저 익절후, 멈춤 구간(주의: 급락시 매도 멈춤)",
      u"A16. 최저 익절후, ★재매수 시작★(A17보다 높게)",
      u"A17. 최저 익절후, ★재매수 종료★(A16보다 낮게)",
      u"C1. 매매내역, 서버에 저장 (디버깅 및 VOC 대응용으로 저장)",
      u"D1. 신용(Loan) 매수 허용",
      u"D5. 조건식, 이탈후 재진입시 매수",
  };
  // Hidden in both modes, so switching to mode 1 must not bring them back.
  const char16_t* alwaysHidden[] = {
      u"A20. 비교 마켓(BTC) 종목 조회(김치.프리미엄 체크. 필수 체크)",
      u"C3. 타계좌 종목 모니터링 - (30개를 초과하면, 속도 느릴수 있습니다)",
      u"C4. 보유종목 + 관심종목 모두 실시간 시세 감시",
      u"B6. 기관/외국인 매수/매도 종목 30초단위 체크(체크시 속도 느림) - (키움 API 버그 있습니다)",
  };
  // Needed so that the sell-condition category exists; the loop below reads it in both modes.
  o_.sell_eq_cnt_max = 1;
  // Mode 0 comes a second time to show that nothing visible is left over from the build in mode 1.
  for (int m : {0, 1, 0}) {
    SCOPED_TRACE(m);
    const BYTE mode = static_cast<BYTE>(m);
    Build(mode);
    for (int pass = 0; pass < 2; ++pass) {  // as built, then after the mode was applied again
      const BOOL off = mode ? FALSE : TRUE;
      for (const char16_t* c : basicHidden) EXPECT_EQ(Item(c)->IsHidden(), off) << U(std::u16string(c));
      for (const char16_t* c : alwaysHidden) EXPECT_TRUE(Item(c)->IsHidden()) << U(std::u16string(c));
      // An item in neither list stays visible in both modes.
      EXPECT_FALSE(Item(u"A7. 종목 가격 WEB 조회 (20분 지연 시세)")->IsHidden());
      for (int c : {kCfgCatBuyMoney, kCfgCatBuyCond, kCfgCatSellCond}) EXPECT_EQ(g_.categories[c]->IsHidden(), off);
      EXPECT_FALSE(g_.categories[kCfgCatCustomer]->IsHidden());
      EXPECT_EQ(U(g_.categories[kCfgCatStopLoss]->GetCaption()),
                mode ? "자동 매도 스탑로스 설정(★특허등록된 기능★)" : "기본 설정");
      EXPECT_EQ(g_.mode, mode);
      // Applies the same mode once more; the second pass then expects exactly the state that the
      // build left.
      ShowStockCfgStopLossItems(&grid_, &g_, mode, TRUE);
    }
  }
  // The mode applied without a rebuild shows the items again.
  ShowStockCfgStopLossItems(&grid_, &g_, 1, FALSE);
  // The last build was in mode 0, so these items exist and were merely hidden.
  EXPECT_FALSE(Item(basicHidden[0])->IsHidden());
  EXPECT_TRUE(Item(alwaysHidden[0])->IsHidden());
  // Before any build nothing is there to show or hide.
  stock_cfg_grid_s empty;
  // A null grid with an empty state has to be accepted; the test passes if the call returns.
  ShowStockCfgStopLossItems(nullptr, &empty, 0, TRUE);
}

TEST_F(StockCfgGridTest, ReadOnlyItems) {
  // The upload item is read-only when web sync is 0. The message item is read-only below level 10,
  // so 9 is still refused and 10 is allowed.
  const struct {
    BYTE sync;
    int level;
    bool uploadReadOnly;
    bool messagesReadOnly;
  } rows[] = {{30, 5, false, true}, {0, 10, true, false}, {60, 9, false, true}};
  for (const auto& r : rows) {
    settings_.trade_web_sync = r.sync;
    level_ = r.level;
    // Set again for each row, because a build without the right level clears it.
    o_.cafe_item_sell_sms_auto = 2;
    Build();
    // The double negation turns the BOOL into a bool for the comparison.
    EXPECT_EQ(!!Item(u"A5-1. 계좌 평가액 서버에 저장(날짜별 개인별 수익 현황 관리)")->GetReadOnly(), r.uploadReadOnly);
    EXPECT_EQ(!!Item(u"A11. 카페 추천 종목 자동 매도 문자 송출(관리자만 가능)")->GetReadOnly(), r.messagesReadOnly);
    EXPECT_EQ(o_.cafe_item_sell_sms_auto, r.messagesReadOnly ? 0 : 2);
    for (const char16_t* c :
         {u"A12. 원/달러 기준 환율  (비트코인시 필수)", u"C1. 매매내역, 서버에 저장 (디버깅 및 VOC 대응용으로 저장)",
          u"F1-1. 검색 마켓(코스피/코스닥) 선택"})
      EXPECT_TRUE(Item(c)->GetReadOnly()) << U(std::u16string(c));
    EXPECT_FALSE(Item(u"A7. 종목 가격 WEB 조회 (20분 지연 시세)")->GetReadOnly());
  }
  // Without a stock-service level nobody may send them.
  src_.service_level = nullptr;
  o_.cafe_item_sell_sms_auto = 1;
  Build();
  EXPECT_TRUE(Item(u"A11. 카페 추천 종목 자동 매도 문자 송출(관리자만 가능)")->GetReadOnly());
  EXPECT_EQ(o_.cafe_item_sell_sms_auto, 0);
}

TEST_F(StockCfgGridTest, ValueChangesFollowWebSyncAndClearTheCounters) {
  Build();
  CXTPPropertyGridItem* a4 = Item(u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)");
  CXTPPropertyGridItem* a51 = Item(u"A5-1. 계좌 평가액 서버에 저장(날짜별 개인별 수익 현황 관리)");
  // Three of the four slots are above 0: 1, 99 and 3.
  EXPECT_EQ(o_.buy_eq_active_cnt, 3);
  o_.sell_eq_active_cnt = 1;
  // Back to the value it was built with: the counters stay.
  a4->SetValue(u"자동 싱크맞추지 않음");
  a4->SetValue(u"30초 간격으로 싱크 맞춤");
  StockCfgGridValueChanged(&g_, &o_, src_, a4);
  EXPECT_FALSE(a51->GetReadOnly());
  // The item is back at 30, the value of the build, so nothing counts as changed.
  EXPECT_NE(o_.buy_eq_active_cnt, 0);
  EXPECT_EQ(o_.sell_eq_active_cnt, 1);
  // Off: A5-1 read-only, the counters cleared.
  a4->SetValue(u"자동 싱크맞추지 않음");
  StockCfgGridValueChanged(&g_, &o_, src_, a4);
  EXPECT_EQ(settings_.trade_web_sync, 0);
  // With web sync at 0 the upload item is locked at once, without a rebuild.
  EXPECT_TRUE(a51->GetReadOnly());
  EXPECT_EQ(o_.buy_eq_active_cnt, 0);
  EXPECT_EQ(o_.sell_eq_active_cnt, 0);
  // The no-sleep item is the window's alone.
  o_.buy_eq_active_cnt = 3;
  CXTPPropertyGridItem* b4 = grid_.FindItem(kCfgItemNoSleep);
  b4->SetValue(u"설정안함");
  StockCfgGridValueChanged(&g_, &o_, src_, b4);
  EXPECT_EQ(o_.buy_eq_active_cnt, 3);
}

TEST_F(StockCfgGridTest, BuyConditionSlots) {
  Build();
  CXTPPropertyGridItem* cat = g_.categories[kCfgCatBuyCond];
  ASSERT_EQ(cat->GetChilds()->GetCount(), 5);  // J1 and four slots
  // In slot order for 1, 99, -1 and 3: a number missing from the map shows an empty text, and -1
  // shows the text for no condition.
  const char* shown[] = {"가", "", "■설정 안함■", "다"};
  for (int i = 0; i < 4; ++i) {
    CXTPPropertyGridItem* slot = g_.slot_items[i];
    ASSERT_NE(slot, nullptr);
    // J1 is the category's first child, so slot i stands at i + 1.
    EXPECT_EQ(slot, cat->GetChilds()->GetAt(i + 1));
    EXPECT_EQ(U(slot->GetCaption()), std::to_string(i + 1) + "번째 자동매수 조건식 ●");
    EXPECT_EQ(U(slot->GetValue()), shown[i]);
    EXPECT_TRUE(slot->IsExpanded());
    // The choices: no condition, then the map in its order with the low 12 bits.
    CXTPPropertyGridItemConstraints* c = slot->GetConstraints();
    // "No condition" and the three conditions of the map.
    ASSERT_EQ(c->GetCount(), 4);
    EXPECT_EQ(static_cast<int>(c->GetConstraintAt(0)->m_dwData), -1);
    EXPECT_EQ(U(c->GetAt(1)), "가");
    EXPECT_EQ(static_cast<int>(c->GetConstraintAt(1)->m_dwData), 1);
    EXPECT_EQ(static_cast<int>(c->GetConstraintAt(3)->m_dwData), 3);
    ASSERT_EQ(slot->GetChilds()->GetCount(), 3);
    EXPECT_EQ(U(slot->GetChilds()->GetAt(0)->GetCaption()), std::to_string(i + 1) + "번째 조건식 매수 한도");
    EXPECT_EQ(U(slot->GetChilds()->GetAt(1)->GetCaption()), "자동매수 시작시각(START)");
    EXPECT_EQ(U(slot->GetChilds()->GetAt(2)->GetCaption()), "자동매수 종료시각(END)");
    // The first choice of a slot's time is an empty text, unlike the whole-day text of the G
    // items.
    EXPECT_EQ(U(slot->GetChilds()->GetAt(1)->GetConstraints()->GetAt(0)), "");
  }
  EXPECT_EQ(U(g_.slot_items[0]->GetChilds()->GetAt(0)->GetValue()), "- 설정 안함 -");
  // eq_buy_money_max2 belongs to the second slot, so the field names count from 1 and slot_items
  // from 0.
  EXPECT_EQ(U(g_.slot_items[1]->GetChilds()->GetAt(0)->GetValue()), "20 만원");
  EXPECT_EQ(U(g_.slot_items[0]->GetChilds()->GetAt(1)->GetValue()), "09:30");
  // Slots above 0 count as active; one not in the map keeps its number.
  EXPECT_EQ(o_.buy_eq_active_cnt, 3);
  EXPECT_EQ(o_.monitoring_eq_active_cnt, 0);
  EXPECT_EQ(o_.buy_eq_num[1], 99);
  // Choosing a name stores its number, so the 99 that the build had left alone is replaced by 2.
  g_.slot_items[1]->SetValue(u"나");
  EXPECT_EQ(o_.buy_eq_num[1], 2);
  g_.slot_items[0]->SetValue(u"■설정 안함■");
  EXPECT_EQ(o_.buy_eq_num[0], -1);
  // Child 2 is the end time; for the slot at index 1 it writes eq_buy_end_time2.
  g_.slot_items[1]->GetChilds()->GetAt(2)->SetValue(u"11:30");
  EXPECT_EQ(o_.eq_buy_end_time2, 1130);

  // A rebuild without a map keeps the remembered one and recounts.
  Build();
  // A wrong count again, so that the 2 below has to come from a recount of {-1, 2, -1, 3}.
  o_.buy_eq_active_cnt = 7;
  BuildStockCfgGrid(&grid_, &g_, &o_, src_, nullptr, 1);
  // Still four choices, so the conditions of the earlier build were used for the null map.
  EXPECT_EQ(g_.slot_items[1]->GetConstraints()->GetCount(), 4);
  EXPECT_EQ(o_.buy_eq_active_cnt, 2);  // 2 and 3

  // No buy slots: J1 alone.
  o_.buy_eq_cnt_max = 0;
  Build();
  EXPECT_EQ(g_.categories[kCfgCatBuyCond]->GetChilds()->GetCount(), 1);
  // The pointers of the former slots must be reset, because their items are gone after the
  // rebuild.
  EXPECT_EQ(g_.slot_items[0], nullptr);
  EXPECT_EQ(g_.slot_count, 0);
  // More than four are kept at four.
  o_.buy_eq_cnt_max = 9;
  Build();
  EXPECT_EQ(g_.slot_count, 4);
}

// The window's grid over the view's own values.
using StockCfgGridViewTest = talvoro_test::StockViewTest;

TEST_F(StockCfgGridViewTest, TheWindowsGridReadsTheViewsValues) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CStockCfgDlg* dlg = view->m_pStockCfgDlg;
  ASSERT_NE(dlg, nullptr);
  // The window reads the view's settings through this pointer, so later changes in the view need
  // no new sources, just a rebuild.
  EXPECT_EQ(dlg->m_gridSources.view_settings, &view->m_settings);
  view->m_strNickName = u"주식왕";
  view->m_nServerLevel = 10;
  view->m_settings.trade_web_sync = 60;
  view->m_stockOption.cafe_item_sell_sms_auto = 3;
  view->m_stockOption.buy_eq_cnt_max = 2;
  // No condition map and mode 0. The values set above appear in the grid with this rebuild.
  dlg->ResetPropertyGrid(nullptr, 0);
  CXTPPropertyGrid& grid = dlg->m_wndPropGrid;
  EXPECT_EQ(U(grid.FindItem(kCfgItemNickName)->GetValue()), "주식왕");
  CXTPPropertyGridItem* a11 = grid.FindItem(u"A11. 카페 추천 종목 자동 매도 문자 송출(관리자만 가능)");
  ASSERT_NE(a11, nullptr);
  // Level 10 may send the messages, so the item can be edited and the 3 is kept.
  EXPECT_FALSE(a11->GetReadOnly());
  EXPECT_EQ(U(a11->GetValue()), "자동 익절+손절 모두 문자 송신");
  EXPECT_EQ(U(grid.FindItem(u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)")->GetValue()),
            "1분 간격으로 싱크 맞춤");
  EXPECT_EQ(dlg->m_grid.slot_count, 2);
  EXPECT_EQ(U(dlg->m_grid.categories[kCfgCatStopLoss]->GetCaption()), "기본 설정");
  // Switches the existing grid to mode 1, which shows the buying category again without a rebuild.
  dlg->ShowStopLossItems(1, TRUE);
  EXPECT_FALSE(dlg->m_grid.categories[kCfgCatBuyMoney]->IsHidden());

  // The working values go back through the window.
  grid.FindItem(u"A14. 수익 매도(익절) 최저 멈춤 구간(익절 후, 최저 멈춤)")->SetValue(u"0.5% 이하 수익, 매도 멈춤");
  // Until this call the edit is just a working value of 5 tenths; it then becomes 0.5 in the
  // view's record.
  dlg->StoreGridWorkingValues();
  EXPECT_DOUBLE_EQ(view->m_stockOption.stop_pluscut_rate, 0.5);
  CXTPPropertyGridItem* a4 = grid.FindItem(u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)");
  a4->SetValue(u"자동 싱크맞추지 않음");
  // Called by hand for the edit, as the lock on the upload item comes from this handler and not
  // from SetValue.
  dlg->OnGridItemValueChanged(a4);
  EXPECT_TRUE(grid.FindItem(u"A5-1. 계좌 평가액 서버에 저장(날짜별 개인별 수익 현황 관리)")->GetReadOnly());
}

}  // namespace
