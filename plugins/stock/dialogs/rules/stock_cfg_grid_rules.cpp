// The trading settings grid's catalogue and conversions.
#include "stock_cfg_grid_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "app_run_setting.h"
#include "choice_helpers.h"
#include "login_info.h"
#include "platform/kits/propgrid/propgrid.h"
#include "propgrid_builders.h"
#include "propgrid_items.h"
#include "stock_option.h"
#include "stock_view_settings.h"

namespace talvoro {

namespace {

// The choice lists, value:caption entries separated by ';'.
const char16_t* const kChoiceLists[kCfgChoiceListCount + 1] = {
    u"",
    // 1: the institutions' and foreigners' real-time trades
    u"0:조회 안함;1:금액으로 조회;2:수량으로 조회;",
    // 2: web sync (seconds)
    u"0:자동 싱크맞추지 않음;30:30초 간격으로 싱크 맞춤;60:1분 간격으로 싱크 맞춤;",
    // 3: holdings query (milliseconds)
    u"0:자동 조회하지 않음;30000:30초 간격으로 조회;60000:1분 간격으로 조회;",
    // 4: upper-range scale x 10
    u"10:하단 구간 간격과 동일;15:1.5배 확장;20:2배 확장;25:2.5배 확장;30:3배 확장(권장);",
    // 5: recommendation sell messages
    u"0:자동 손절/익절 안함;1:수익권 자동 익절만 문자 송신(권장);2:손실시, 자동 손절만 문자 송신;3:자동 익절+손절 모두 "
    u"문자 "
    u"송신;",
    // 6: won
    u"5000:5,000원;10000:10,000원;20000:20,000원;",
    // 7: percent x 10
    u"1:0.1% 이하 수익, 매도 멈춤;3:0.3% 이하 수익, 매도 멈춤;5:0.5% 이하 수익, 매도 멈춤;7:0.7% 이하 수익, 매도 "
    u"멈춤;10:1% 이하 수익, 매도 멈춤;15:1.5% 이하 수익, 매도 멈춤;20:2% 이하 수익, 매도 멈춤;25:2.5% 이하 수익, "
    u"매도 멈춤;",
    // 8
    u"0:설정 안함;-2:-2% 이하, 매도 멈춤;-3:-3% 이하, 매도 멈춤;-4:-4% 이하, 매도 멈춤;-5:-5% 이하, 매도 멈춤;-6:-6% "
    u"이하, 매도 멈춤;-7:-7% 이하, 매도 멈춤;-8:-8% 이하, 매도 멈춤;-9:-9% 이하, 매도 멈춤;",
    // 9
    u"0:설정 안함;-4:-4% 이하, 재매수;-5:-5% 이하, 재매수;-6:-6% 이하, 재매수;-7:-7% 이하, 재매수;-8:-8% 이하, "
    u"재매수;-9:-9% 이하, 재매수;-10:-10% 이하, 재매수;-11:-11% 이하, 재매수;-12:-12% 이하, 재매수;-15:-15% 이하, "
    u"재매수;-17:-17% 이하, 재매수;-20:-20% 이하, 재매수;-25:-25% 이하, 재매수;",
    // 10
    u"0:설정 안함;-5:-5% 이하, 재매수 멈춤;-6:-6% 이하, 재매수 멈춤;-7:-7% 이하, 재매수 멈춤;-8:-8% 이하, 재매수 "
    u"멈춤;-9:-9% 이하, 재매수 멈춤;-10:-10% 이하, 재매수 멈춤;-11:-11% 이하, 재매수 멈춤;-12:-12% 이하, 재매수 "
    u"멈춤;-14:-14% 이하, 재매수 멈춤;-15:-15% 이하, 재매수 멈춤;-17:-17% 이하, 재매수 멈춤;-18:-18% 이하, 재매수 "
    u"멈춤;-20:-20% 이하, 재매수 멈춤;-22:-22% 이하, 재매수 멈춤;-25:-25% 이하, 재매수 멈춤;-27:-27% 이하, 재매수 "
    u"멈춤;",
    // 11
    u"0:음성 알림 없음;1:매수/매도 음성 알림;3:매매 + 조건식 검출 알림;",
    // 12: hhmm
    u"0:SMS 보내지 않음;1500:오후 3시에 알림;1600:오후 4시에 알림(지연 시작시);",
    // 13
    u"0:설정 안함;1:보유종목은 제외;",
    // 14
    u"0:전체종목 자동 매수;1:관심종목만 자동 매수;2:보유종목만 자동 매수;3:조건식 검출 종목 자동 매수;",
    // 15
    u"5:상승폭 5% 이하 종목;6:상승폭 6% 이하 종목;7:상승폭 7% 이하 종목;8:상승폭 8% 이하 종목;9:상승폭 9% 이하 "
    u"종목;10:상승폭 10% 이하 종목;12:상승폭 12% 이하 종목;15:상승폭 15% 이하 종목;18:상승폭 18% 이하 종목;20:상승폭 "
    u"20% 이하 종목;30:상승폭 30% 이하 종목;",
    // 16
    u"0:허용안함;1: 1% 이상;2: 2% 이상;3: 3% 이상;4: 4% 이상;5:5% 이상;",
    // 17
    u"0:허용안함;1: 1% 미만;2: 2% 미만;3: 3% 미만;4: 4% 미만;5:5% 미만;7: 7% 미만;9: 9% 미만;10:10% 미만;",
    // 18
    u"0:허용안함;-1: -1% 미만;-2: -2% 미만;-3: -3% 미만;-4: -4% 미만;-5:5% 미만;-7: -7% 미만;-9: -9% 미만;-10:-10% "
    u"미만;",
    // 19: milliseconds
    u"0:즉시 매수;1000:1초 이내 매수;3000:3초 유지시 자동 매수;5000:5초 유지시 자동 매수;60000:1분(60초) 유지시 자동 "
    u"매수;180000:3분(180초) 유지시 자동 매수;300000:5분(300초) 유지시 자동 매수;600000:10분(600초) 유지시 자동 매수;",
    // 20
    u"1:조건식 기반 자동매수;2:종목 한정 자동매수;4:차트 분석 자동매수(권장);",
    // 21
    u"0:OR 매수(1개만 매칭되어도 매수);1:AND 매수(모든 조건 매칭시 매수);",
    // 22: units of 10,000 won
    u"7:7 만원;10:10 만원;12:12 만원;15:15 만원;20:20 만원;30:30 만원;40:40 만원;50:50 만원;60:60 만원;80:80 "
    u"만원;100:100 만원;150:150 만원;200:200 만원;250:250 만원;300:300 만원;500:500 만원;1000:1000 만원",
    // 23: milliseconds
    u"5000:5초 간격 분할매수;10000:10초 간격 분할매수;20000:20초 간격 분할매수;30000:30초 간격 분할매수;40000:40초 "
    u"간격 분할매수;50000:50초 간격 분할매수;60000:60초 간격 분할매수;",
    // 24
    u"1:1개 종목 매수;3:3개 종목 매수;5:5개 종목 매수;8:8개 종목 매수;10:10개 종목 매수;12:12개 종목 매수;15:15개 "
    u"종목 매수;17:17개 종목 매수;20:20개 종목 매수;25:25개 종목 매수;30:30개 종목 매수;",
    // 25: units of 10,000 won
    u"10:10 만원;12:12 만원;15:15 만원;20:20 만원;30:30 만원;40:40 만원;50:50 만원;60:60 만원;80:80 만원;100:100 "
    u"만원;150:150 만원;200:200 만원;250:250 만원;300:300 만원;400:400 만원;500:500 만원;1000:1000 만원",
    // 26: units of 10,000 won
    u"10:10 만원;15:15 만원;20:20 만원;30:30 만원;40:40 만원;50:50 만원;60:60 만원;80:80 만원;100:100 만원;150:150 "
    u"만원;200:200 만원;300:300 만원;400:400 만원;500:500 만원;800:800 만원;1000:1,000 만원;1500:1,500 "
    u"만원;2000:2,000 만원;2500:2,500 만원;3000:3,000 만원",
    // 27: shares
    u"0:시세 요청후 매수(권장);1:1주 매수;5:5주 매수;10:10주 매수;",
    // 28
    u"0:분봉 분석 안함;1:1 분봉 데이터;3:3분봉 데이터;5:5 분봉 데이터;10:10 분봉 데이터;15:15 분봉 데이터;30:30 분봉 "
    u"데이터;60:60 분봉 데이터;240:240 분봉 데이터",
    // 29
    u"0:분봉 분석 안함;1:1 분봉 데이터;3:3 분봉 데이터;5:5 분봉 데이터;10:10 분봉 데이터;15:15 분봉 데이터;30:30 분봉 "
    u"데이터;60:60 분봉 데이터;240:240 분봉 데이터",
    // 30
    u"0:분봉 분석 안함;1:일봉만 체크;2:분봉만 체크;3:일봉+분봉 함께 체크;6:분봉+분봉 함께 체크;7:일봉+분봉+분봉 함께 "
    u"체크;",
    // 31
    u"-3:-3% 부터;-5:-5% 부터;-7:-7% 부터;-10:-10% 부터;-13:-13% 부터;-15:-15% 부터;-17:-17% 부터;-20:-20% "
    u"부터;-23:-23% 부터;-25:-25% 부터;-27:-27% 부터;-29:-29% 부터",
    // 32
    u"-2:-2% 까지;-3:-3% 까지;-5:-5% 까지;-7:-7% 까지;-10:-10% 까지;-13:-13% 까지;-15:-15% 까지;-17:-17% "
    u"까지;-20:-20% 까지;-23:-23% 까지;-25:-25% 까지;-27:-27% 까지",
    // 33: hhmm
    u"0:*자동 재시작 안함*;0810:08시10분에 재시작;0830:08시30분에 재시작(권장);",
};

// Captions of the categories.
const char16_t* const kCatCustomerCaption = u"고객 정보";
// The stop-loss category carries this caption or the next one; ShowStockCfgStopLossItems swaps
// them with the mode.
const char16_t* const kCatStopLossCaption = u"자동 매도 스탑로스 설정(★특허등록된 기능★)";
const char16_t* const kCatBasicCaption = u"기본 설정";
const char16_t* const kCatBuyMoneyCaption = u"자동 매수 금액/시간 설정 (★꼭 확인 필요)";
const char16_t* const kCatBuyCondCaption = u"자동 매수(Buy) 조건식 실행 설정";
const char16_t* const kCatSellCondCaption = u"자동 매도(Sell) 조건식 실행 설정";

// The leading choice of the automatic sell and buy time items.
const char16_t* const kAllDay = u"*전체시간 허용*";
// The empty choice of the condition slots.
const char16_t* const kNoCondition = u"■설정 안함■";

// Converting a double outside the range of int is undefined in C++, so the limits are tested
// before the cast. A value that is not a number gives 0, and 3e9 gives the largest int. Fractions
// are cut toward zero.
int ClampToInt(double value) {
  if (!(value == value)) return 0;  // not a number
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The item adders. Every item is added under `parent`, which is in the grid
// already, so the item reads its bound value on the way in.

CXTPPropertyGridItem* AddBool(CXTPPropertyGridItem* parent, const char16_t* caption, BYTE* field, const char16_t* yes,
                              const char16_t* no, const char16_t* description = nullptr) {
  // The field goes in twice, as the value to show and as the address the row stays bound to. The
  // field therefore has to live as long as the row; the same holds for the other adders.
  return XTPGRID_ADD_BOOL_ITEM(parent, caption, *field, field, description, yes, no);
}

// Only for lists whose values fit a BYTE, such as the minute lists that end at 240. Lists with
// negative values or larger numbers go through AddChoice and an int field.
CXTPPropertyGridItem* AddChoiceByte(CXTPPropertyGridItem* parent, const char16_t* caption, BYTE* field, int list,
                                    const char16_t* description = nullptr) {
  CXTPPropertyGridItem* item = XTPGRID_ADD_BYTE_COMBO(parent, caption, *field, field, description);
  if (item) GfxXTPPropertyGridItemResetConstraints(item->GetConstraints(), StockCfgChoiceList(list), u';', nullptr, 0);
  return item;
}

// The row is added first and its choices are filled in afterwards. `first` is an optional entry
// ahead of the list, for example the "not set" choice of the purchase limits.
CXTPPropertyGridItem* AddChoiceText(CXTPPropertyGridItem* parent, const char16_t* caption, int* field,
                                    const char16_t* choices, const char16_t* first = nullptr) {
  CXTPPropertyGridItem* item = parent->AddChildItem(new CXTPPropertyGridItemEnum(caption, *field, field));
  GfxXTPPropertyGridItemResetConstraints(item->GetConstraints(), choices, u';', first, 0);
  return item;
}

CXTPPropertyGridItem* AddChoice(CXTPPropertyGridItem* parent, const char16_t* caption, int* field, int list,
                                const char16_t* first = nullptr) {
  return AddChoiceText(parent, caption, field, StockCfgChoiceList(list), first);
}

// First hour 9, last hour 15, 5-minute steps with the opening minutes one by one.
CXTPPropertyGridItem* AddTime(CXTPPropertyGridItem* parent, const char16_t* caption, int* field, const char16_t* first,
                              int lastMinute) {
  CXTPPropertyGridItem* item = parent->AddChildItem(new CXTPPropertyGridItemEnum(caption, *field, field));
  GfxPropertyGridSetTimeLimits(item->GetConstraints(), first, 9, 15, lastMinute, 5, 1);
  return item;
}

CXTPPropertyGridItem* AddDecimal(CXTPPropertyGridItem* parent, const char16_t* caption, double* field,
                                 const char16_t* format, const char16_t* description = nullptr) {
  return XTPGRID_ADD_DOUBLE_NUM_ITEM(parent, caption, *field, format, field, description);
}

CXTPPropertyGridItem* AddNumberByte(CXTPPropertyGridItem* parent, const char16_t* caption, BYTE* field) {
  return XTPGRID_ADD_BYTE_NUM_ITEM(parent, caption, *field, field, nullptr);
}

CXTPPropertyGridItem* AddNumber(CXTPPropertyGridItem* parent, const char16_t* caption, int* field) {
  return XTPGRID_ADD_INT_NUM_ITEM(parent, caption, *field, field, nullptr);
}

// The row is bound to the CString itself, so an edit lands in the working copy and not in the
// fixed character array of the options.
CXTPPropertyGridItem* AddText(CXTPPropertyGridItem* parent, const char16_t* caption, CString* field) {
  return parent->AddChildItem(new CXTPPropertyGridItem(caption, field->GetString(), field));
}

// Returns the new sub-category so that the caller can add rows beneath it.
CXTPPropertyGridItem* AddSub(CXTPPropertyGridItem* parent, const char16_t* caption) {
  return parent->AddChildItem(new CXTPPropertyGridItemCategory(caption));
}

// Reads at most maxChars characters and stops earlier at a terminator, so an array filled to that
// length without a terminator is not read past it.
CString CopyText(const char16_t* text, size_t maxChars) {
  size_t n = 0;
  while (n < maxChars && text[n]) ++n;
  return CString(std::u16string(text, n).c_str());
}

// The items of the first auto-trading category and its two sub-categories.
void AddStopLossItems(CXTPPropertyGridItem* cat, stock_cfg_grid_s* g, stock_option_s* o,
                      const stock_cfg_grid_sources_s& src) {
  // The view settings and run settings may be missing. Rows that belong to them are then bound to
  // spare bytes inside g, so the grid has the same rows either way and edits to those rows do not
  // reach a real setting.
  stock_view_settings_s* vs = src.view_settings;
  BYTE* spare = g->spare_bytes;
  BYTE* autoSellIfAdded = vs ? &vs->auto_sell_if_added : &spare[0];
  BYTE* webSync = vs ? &vs->trade_web_sync : &spare[1];
  // Only the rows that are touched again later get a slot in this table: those hidden by the mode,
  // A20, and the pair A4 and A5-1. Rows without a slot cannot be reached by
  // ShowStockCfgStopLossItems.
  auto& it = g->items;

  it[kCfgA1_1] = AddBool(cat, u"A1-1. ★자동매도 ON 설정값 유지(주의: 시각 장애인 등 꼭 필요한 분만)",
                         &o->auto_trade_on_start, u"자동매도 ON 유지(편리.주의 필요)", u"직접 설정함(매번 ON 체크)");
  it[kCfgA1_2] = AddBool(cat, u"A1-2. ★신규 매수(잔고편입) 종목, 자동 스탑-로스(단타시 ★설정 권장★)", autoSellIfAdded,
                         u"신규 매수종목 스탑로스 적용", u"설정 안함");
  it[kCfgA1_3] = AddChoiceByte(cat, u"A1-3. ◎기관/외국인 실시간 매매 조회(★최고★)", &o->agc_foreign_mode, 1);
  it[kCfgA2] = AddBool(cat, u"A2. ★신용융자 종목 ■날짜별■ 매도(매수 날짜별 매도 - 권장)", &o->sell_by_each_loan,
                       u"신용종목 날짜별 매도 (권장)", u"설정 안함");
  it[kCfgA3] = AddBool(cat, u"A3. 장 종료 15분전 청산 매도 시작(종료전까지 분할매도 : 주의 필요)",
                       &o->sell_all_on_endtime, u"장 종료전, 분할 매도(주의 필요)", u"설정 안함");
  it[kCfgA4] = AddChoiceByte(cat, u"A4. 보유종목 및 설정 WEB-싱크 설정 (핸드폰으로 제어 가능)", webSync, 2);
  it[kCfgA5_1] = AddBool(cat, u"A5-1. 계좌 평가액 서버에 저장(날짜별 개인별 수익 현황 관리)", &o->auto_upload_acc_money,
                         u"저장", u"저장 안함", u"계좌 평가액 서버에 저장(날짜별 개인별 수익 현황 관리)");
  // Saving the account value depends on web sync, so the row is locked while sync is 0.
  // StockCfgGridValueChanged repeats this rule when A4 is edited, and both have to stay the same.
  it[kCfgA5_1]->SetReadOnly(*webSync == 0);
  AddBool(cat, u"A5-2. 증권사 경고/알림 팝업 자동 닫기", &o->noti_popup_close, u"팝업 닫기", u"유지하기",
          u"증권사 경고/알림 팝업 자동 닫기");
  AddChoice(cat, u"A6. 보유 종목 조회 간격 (비트코인은 필수)", &o->acc_query_time_gap, 3);
  AddBool(cat, u"A7. 종목 가격 WEB 조회 (20분 지연 시세)", &o->web_price_on, u"설정", u"설정 안함");
  it[kCfgA8] = AddBool(cat, u"A8. 최저이익 자동 보정(30%초과 수익시, 최저이익 자동 보정. ★권장★)",
                       &o->adjust_min_pluscut, u"설정", u"설정 안함");
  // The option is a fraction but the list holds whole numbers, so the row edits the working value
  // in tenths: 1.5 is shown through the entry 15. StoreStockCfgWorkingValues brings it back.
  it[kCfgA9] =
      AddChoice(cat, u"A9. 스탑로스 간격 상단 구간 배로 확장(코인: 2배 이상 권장)", &g->work.upper_range_scale10, 4);
  AddBool(cat, u"A10. 카페 추천종목 자동 가격 조회(종목수 적은 고객만 권장)", &o->cafe_item_price_sync_on,
          u"보유종목과 함께 가격 조회", u"조회하지 않음");
  // Only a user of stock-service level 10 or above may have the
  // recommendations' sell messages sent.
  const bool mayMessage = src.service_level && *src.service_level >= 10;
  // This clears the stored option and not just the display, so a setting left from a higher level
  // does not stay active. A missing service level counts as not allowed.
  if (!mayMessage) o->cafe_item_sell_sms_auto = 0;
  CXTPPropertyGridItem* a11 =
      AddChoiceByte(cat, u"A11. 카페 추천 종목 자동 매도 문자 송출(관리자만 가능)", &o->cafe_item_sell_sms_auto, 5);
  if (!mayMessage) a11->SetReadOnly(TRUE);
  // Shown for information; the row cannot be edited. The rate a user can change is A13-3, which is
  // bound to another field.
  AddDecimal(cat, u"A12. 원/달러 기준 환율  (비트코인시 필수)", &o->currency_rate_usd, u"%.2f",
             u"원/달러 기준 환율  (비트코인시 필수)")
      ->SetReadOnly(TRUE);
  // The row edits the whole-won working copy, because the choice values are integers. A13-2 shares
  // the same list but is bound directly to its option.
  it[kCfgA13_1] =
      AddChoice(cat, u"A13-1. BTC 및 짜투리 합산 금액 (분할 매도시, 마지막 합산 금액)", &g->work.min_order_money, 6);
  AddChoice(cat, u"A13-2. 주문 금지 금액(5,000원 권장. 설정금액 이하 주문 불가)", &o->stop_order_money, 6);
  AddDecimal(cat, u"A13-3. USD 원화 환율(1,000원 ~ 2,000원)", &o->currency_usd, u"%.0f");
  // Tenths of a percent, as in A9: 0.5 % is the entry 5. The smallest entry is 1, which matches
  // the floor of 0.1 that BuildStockCfgGrid applies to the option before this row is added.
  it[kCfgA14] = AddChoice(cat, u"A14. 수익 매도(익절) 최저 멈춤 구간(익절 후, 최저 멈춤)", &g->work.stop_pluscut10, 7);
  it[kCfgA15] = AddChoice(cat, u"A15. 최저 익절후, 멈춤 구간(주의: 급락시 매도 멈춤)", &o->stop_sell_downward_rate, 8);
  it[kCfgA16] = AddChoice(cat, u"A16. 최저 익절후, ★재매수 시작★(A17보다 높게)", &o->re_buy_start_rate, 9);
  it[kCfgA17] = AddChoice(cat, u"A17. 최저 익절후, ★재매수 종료★(A16보다 낮게)", &o->re_buy_end_rate, 10);
  // Both codes are edited as working strings and copied back into the option arrays by
  // StoreStockCfgWorkingValues, which cuts them to the allowed length.
  AddText(cat, u"A19-1. 핵심/대장(Main) 종목 코드", &g->work.main_code);
  AddText(cat, u"A19-2. 부핵심(Sub) 종목 코드", &g->work.sub_code);
  it[kCfgA20] = AddBool(cat, u"A20. 비교 마켓(BTC) 종목 조회(김치.프리미엄 체크. 필수 체크)", &o->fetch_ref_item,
                        u"비교 마켓 시세 조회(재실행 필요)", u"조회 안함");
  AddBool(cat, u"A21. 매도 완료 종목 숨김 처리(자동 + 수동 매도 병행시)", &o->hide_sold_out_item, u"종목 숨김 처리",
          u"숨기지 않음(버그 발생시)", u"매도 완료 종목 숨김 처리");
  AddBool(cat, u"A22. 차트 데이터 날짜 순서", &o->p_data_order, u"순차적(이전 날짜부터)", u"역순(최근 날짜부터 수신)",
          u"차트 데이터 날짜 순서");

  // This pointer is needed until the end of the function, where B5 is still added under it.
  CXTPPropertyGridItem* notify = AddSub(cat, u"거래 알림 팝업 설정 - 회사에서는 주의하세요.");
  AddBool(notify, u"B1. 전문가 추천 종목, ■알림■ (알림 권장)", &o->notify_rec_items, u"알림", u"알림없음");
  AddBool(notify, u"B2. 매수/매도 체결시, ■팝업 표출■ (주의 필요)", &o->popup_noti_on, u"표출", u"표출안함",
          u"매수/매도 체결시, ■팝업 표출■ (비밀거래를 원하시면, 체크하지 마세요)");
  AddChoiceByte(notify, u"B3. 매수/매도 체결시, ■음성 알림■ (주의 필요)", &o->sound_noti_on, 11,
                u"매수/매도 체결시, ■음성 알림■ (비밀거래를 원하시면, 체크하지 마세요)");
  // The value lives in the run settings and not in the trading options. The ID set on this row
  // lets StockCfgGridValueChanged leave it alone, so toggling it does not reset the condition
  // counts.
  BYTE* noSleep = src.run_settings ? &src.run_settings->no_sleep_mode : &spare[2];
  AddBool(notify, u"B4. 윈도우 절전 모드 방지 : ■ 5분 간격 체크", noSleep, u"5분 간격 체크", u"설정안함",
          u"윈도우 절전 모드를 제어합니다 (노트북 사용자는 꼭 체크를 권장합니다)")
      ->SetID(kCfgItemNoSleep);

  CXTPPropertyGridItem* other = AddSub(cat, u"기타 설정");
  it[kCfgC1] = AddBool(other, u"C1. 매매내역, 서버에 저장 (디버깅 및 VOC 대응용으로 저장)",
                       vs ? &vs->auto_upload_trade : &spare[3], u"True", u"False", u"매매내역, 서버에 저장");
  // The row shows whether trades are uploaded but does not let the user change it here.
  it[kCfgC1]->SetReadOnly(TRUE);
  AddBool(other, u"C2. 종목별 코멘트 입력 열(Column) 표시", vs ? &vs->show_comment_column : &spare[4], u"표시",
          u"표시 안함", u"종목별 코멘트 입력 열(Column) 표시 (숨기려면 체크하지 마세요)");
  // This row and the next two are added and bound like the others and then hidden, so their
  // settings keep their values but cannot be reached in the grid.
  AddBool(other, u"C3. 타계좌 종목 모니터링 - (30개를 초과하면, 속도 느릴수 있습니다)", &o->other_account_monitor_on,
          u"설정", u"설정 안함", u"타계좌 종목 모니터링 - (30개를 초과하면, 속도 느릴수 있습니다)")
      ->SetHidden(TRUE);
  AddBool(other, u"C4. 보유종목 + 관심종목 모두 실시간 시세 감시", vs ? &vs->realtime_with_favor : &spare[5], u"설정",
          u"설정안함", u"보유종목 + 관심종목 모두 실시간 시세 감시 (체크시 속도 느림) - 권장하지 않습니다")
      ->SetHidden(TRUE);
  AddBool(other, u"B6. 기관/외국인 매수/매도 종목 30초단위 체크(체크시 속도 느림) - (키움 API 버그 있습니다)",
          vs ? &vs->realtime_foreign : &spare[6], u"설정", u"설정안함",
          u"기관/외국인 매수/매도 종목 30초단위 체크(체크시 속도 느림) - (키움 API 버그 있습니다)")
      ->SetHidden(TRUE);

  // Shown with the notifications although it comes after the other settings.
  AddChoice(notify, u"B5. 수익/손실 상태 문자 알림 - 권장/유익", vs ? &vs->my_stock_sms_time : &g->spare_int, 12);
}

// The automatic-buy amounts, limits, analysis, time windows and price ranges.
void AddBuyMoneyItems(CXTPPropertyGridItem* cat, stock_cfg_grid_s* g, stock_option_s* o,
                      const stock_cfg_grid_sources_s& src) {
  auto& it = g->items;
  // D1 and D5 get a slot in the item table because the mode hides them.
  it[kCfgD1] = AddBool(cat, u"D1. 신용(Loan) 매수 허용", &o->allow_credit_loan, u"신용 매수 허용(주의 필요)",
                       u"허용 안함", u"신용(Loan) 매수 허용");
  AddBool(cat, u"D2. 로그 파일 쓰기(검증용)", &o->log_write_on, u"쓰기(권장)", u"쓰기 안함", u"로그 파일 쓰기(검증용)");
  AddChoiceByte(cat, u"D3. *자동매수시, 보유종목 제외/한정 여부(★)", &o->exclude_if_exist_item, 13);
  AddChoiceByte(cat, u"D4. 관심종목/보유종목 자동매수(주의)", &o->buy_only_favor, 14);
  it[kCfgD5] = AddBool(cat, u"D5. 조건식, 이탈후 재진입시 매수", &o->buy_on_eq_out_re_in, u"이탈후 재진입시 매수",
                       u"이탈/재진입 체크 안함", u"조건식, 이탈후 재진입시 매수");
  AddChoice(cat, u"D6. 자동매수 허용 설정(주의)", &o->allowed_buy_price_rate, 15);
  AddChoice(cat, u"D6-2. 자동매수 허용 설정(최소)", &o->allowed_buy_price_rate_min, 16);
  AddChoice(cat, u"D6-3. 자동매수 허용 설정(최대)", &o->allowed_buy_price_rate_max, 17);
  AddChoice(cat, u"D6-4. 자동매수 금지 설정(최대)", &o->stop_buy_price_rate, 18);
  AddChoice(cat, u"D7. 자동매수 시작 조건(매수 지연)", &o->auto_buy_time_delay, 19);

  // An unset split-buy amount takes the view's current one.
  if (o->split_buy_unit < 1) o->split_buy_unit = src.view_settings ? src.view_settings->auto_buy_quota_10k : 0;
  // Worked out after the default above has been applied, so it matches the unit that E3 shows: a
  // unit of 10 gives 100,000 won.
  o->split_buy_money = o->split_buy_unit * 10000.0;
  CXTPPropertyGridItem* split = AddSub(cat, u"분할 매수(Buy) 설정 - 매도는 툴바에서 설정합니다");
  AddChoiceByte(split, u"E1. 자동 매수 형태(필수)", &o->auto_buy_type, 20);
  AddChoiceByte(split, u"E2. 자동 매수 방법 (AND / OR 매수)", &o->buy_on_all_eq_on, 21);
  // Bound to the unit of 10,000 won and not to split_buy_money, so the list values stay small.
  AddChoice(split, u"E3. 분할 매수 금액 (필수 선택. 소금액 권장)", &o->split_buy_unit, 22);
  AddChoice(split, u"E4. 분할 매수 시간 간격(필수)", &o->auto_buy_time_gap, 23);
  AddChoice(split, u"E5. 자동매수 최대 종목 개수(필수)", &o->auto_buy_item_cnt_max, 24);
  AddChoice(split, u"E6. 종목당 매수 금액 한도", &o->max_buy_money_a_item, 25);
  AddChoice(split, u"E7. 1일 최대 매수 금액", &o->max_buy_money_a_day, 26);
  AddChoice(split, u"E7. 실시간 시세 미수신 종목, 자동매수 수량", &o->auto_buy_qty_no_price, 27);

  // Periods below 1 get the usual MACD values 12, 26 and 9. This has to happen before the F5 rows
  // are added, since a row reads its field at that moment.
  if (o->macd_fast_period < 1) o->macd_fast_period = 12;
  if (o->macd_slow_period < 1) o->macd_slow_period = 26;
  if (o->macd_signal_period < 1) o->macd_signal_period = 9;
  // Fills the six switches before rows F1-5 to F1-10 read them. Those rows edit the switch bytes,
  // and a change reaches analyze_type only when StoreStockCfgWorkingValues packs them again.
  StockCfgAnalyzeSwitches(o->analyze_type, g->work.analyze);
  BYTE* sw = g->work.analyze;
  const char16_t* f = u"%.2f";
  CXTPPropertyGridItem* search = AddSub(cat, u"종목 검색/매수 조건 설정");
  CXTPPropertyGridItem* f1 = AddSub(search, u"F1. 분석 모듈 (RSI/S.RSI/MFI/CCI/MACD/P.SAR 설정)");
  // Shown but locked, so the market choice cannot be changed from this grid.
  AddBool(f1, u"F1-1. 검색 마켓(코스피/코스닥) 선택", &o->analyze_market, u"코스피 만 검색",
          u"코스피+코스닥 검색(권장)")
      ->SetReadOnly(TRUE);
  AddChoiceByte(f1, u"F1-2. 차트 분봉 데이터 간격 설정 (자동매수 및 차트 분석에서 사용)", &o->minute_price_gap, 28);
  AddChoiceByte(f1, u"F1-3. 차트 분봉(2번째) 데이터 간격 설정 (자동매수 및 차트 분석에서 사용)", &o->minute_price_gap2,
                29);
  AddChoiceByte(f1, u"F1-4. 검색 조합 모드 (자동매수 및 차트 분석에서 사용)", &o->filter_mode, 30);
  AddBool(f1, u"F1-5. RSI 분석/검출 모듈 사용", &sw[kCfgAnalyzeRsi], u"RSI 사용", u"사용 안함");
  AddBool(f1, u"F1-6. Stochastic Fast 분석/검출 모듈 사용", &sw[kCfgAnalyzeStochFast], u"Stochastic Fast 사용",
          u"사용 안함");
  AddBool(f1, u"F1-7. MFI 분석/검출 모듈 사용", &sw[kCfgAnalyzeMfi], u"MFI 사용", u"사용 안함");
  AddBool(f1, u"F1-8. CCI 분석/검출 모듈 사용", &sw[kCfgAnalyzeCci], u"CCI 사용", u"사용 안함");
  AddBool(f1, u"F1-9. MACD 분석/검출 모듈 사용", &sw[kCfgAnalyzeMacd], u"MACD 사용", u"사용 안함");
  AddBool(f1, u"F1-10. Parabolic SAR 분석/검출 모듈 사용", &sw[kCfgAnalyzePsar], u"Parabolic SAR 사용", u"사용 안함");
  // Opens the group so that its rows are visible without a click; the other F groups and the
  // condition slots do the same.
  f1->Expand();

  CXTPPropertyGridItem* f2 = AddSub(search, u"F2. RSI 설정값");
  AddNumberByte(f2, u"F2-1. RSI 기간 (기본 14일)", &o->rsi_term);
  AddDecimal(f2, u"F2-2. RSI 검색 최저값(기본 0)", &o->rsi_min, f);
  AddDecimal(f2, u"F2-3. RSI 검색 최고값(기본 50)", &o->rsi_max, f);
  AddDecimal(f2, u"F2-4. RSI Threshold Tarvel 기준값 (기본 0.01)", &o->rsi_slope, f);
  f2->Expand();

  CXTPPropertyGridItem* f2s = AddSub(search, u"F2. Stochastic Fast 설정값");
  AddNumberByte(f2s, u"F2-1. Stochastic Fast K 기간 (기본 5일)", &o->stoch_fast_k_term);
  AddNumberByte(f2s, u"F2-1. Stochastic Fast D 기간 (기본 3일)", &o->stoch_fast_d_term);
  AddDecimal(f2s, u"F2-2. Stochastic Fast (일봉) 검색 최저값(기본 20)", &o->stoch_fast_day_k_min, f);
  AddDecimal(f2s, u"F2-3. Stochastic Fast (일봉) 검색 최고값(기본 30)", &o->stoch_fast_day_k_max, f);
  AddDecimal(f2s, u"F2-4. Stochastic Fast (분봉) 검색 최저값(기본 20)", &o->stoch_fast_k_min, f);
  AddDecimal(f2s, u"F2-5. Stochastic Fast (분봉) 검색 최고값(기본 30)", &o->stoch_fast_k_max, f);
  AddDecimal(f2s, u"F2-6. Stochastic Fast Threshold Tarvel 기준값 (기본 0.01)", &o->stoch_fast_k_slope, f);
  f2s->Expand();

  CXTPPropertyGridItem* f3 = AddSub(search, u"F3. MFI 설정값");
  AddNumberByte(f3, u"F3-1. MFI 기간 (기본 14일)", &o->mfi_term);
  AddDecimal(f3, u"F3-2. MFI 검색 최저값(기본 0)", &o->mfi_min, f);
  AddDecimal(f3, u"F3-3. MFI 검색 최고값(기본 50)", &o->mfi_max, f);
  AddDecimal(f3, u"F3-4. MFI Threshold Tarvel 기준값 (기본 0.01)", &o->mfi_slope, f);
  f3->Expand();

  CXTPPropertyGridItem* f4 = AddSub(search, u"F4. CCI 설정값");
  AddNumberByte(f4, u"F4-1. CCI 기간 (기본 9일)", &o->cci_term);
  AddDecimal(f4, u"F4-2. CCI 검색(일봉) 최저값(기본 ##)", &o->cci_min_d, f);
  AddDecimal(f4, u"F4-3. CCI 검색(일봉) 최고값(기본 ##)", &o->cci_max_d, f);
  AddDecimal(f4, u"F4-4. CCI 검색(분봉) 최저값(기본 ##)", &o->cci_min, f);
  AddDecimal(f4, u"F4-5. CCI 검색(분봉) 최고값(기본 ##)", &o->cci_max, f);
  AddDecimal(f4, u"F4-6. CCI Threshold Tarvel 기준값(기본 0.01)", &o->cci_slope, f);
  f4->Expand();

  CXTPPropertyGridItem* f5 = AddSub(search, u"F5. MACD 설정값");
  // The MACD periods are int fields and need AddNumber. The other periods in these groups are
  // single bytes, so AddNumberByte is used there and the two cannot be exchanged.
  AddNumber(f5, u"F5-1. MACD 단기 (기본 12)", &o->macd_fast_period);
  AddNumber(f5, u"F5-2. MACD 장기 (기본 26)", &o->macd_slow_period);
  AddNumber(f5, u"F5-3. MACD 시그널 (기본 9)", &o->macd_signal_period);
  AddDecimal(f5, u"F5-4. MACD 검색 최저값(기본 0)", &o->macd_gap_min, f);
  AddDecimal(f5, u"F5-5. MACD 검색 최고값(기본 30)", &o->macd_gap_max, f);
  f5->Expand();

  CXTPPropertyGridItem* f6 = AddSub(search, u"F6. P.SAR 설정값");
  AddNumberByte(f6, u"F6-1. P.SAR 기간 (기본 9일)", &o->psar_term);
  AddDecimal(f6, u"F5-2. P.SAR 검색 최저값(기본 0.00)", &o->psar_increment, f);
  AddDecimal(f6, u"F5-3. P.SAR 검색 최대값(기본 0.0000)", &o->psar_max, f);
  AddNumberByte(f6, u"F5-4. P.SAR 일봉 검출 기준(기본 2)", &o->psar_base_day);
  AddNumberByte(f6, u"F5-5. P.SAR 분봉 검출 기준(기본 5)", &o->psar_base_minute);
  f6->Expand();

  CXTPPropertyGridItem* times = AddSub(cat, u"주문 가능 시간 설정(중요) - 설정시간 외에는 매수되지 않습니다.");
  // The last argument is the final minute within hour 15, so the selling times end at 15:30 and
  // the buying times at 15:40. kAllDay is the leading choice that sets no limit.
  AddTime(times, u"G1. 자동 매도 시작 시간", &o->auto_sell_start_time, kAllDay, 30);
  AddTime(times, u"G2. 자동 매도 종료 시간", &o->auto_sell_end_time, kAllDay, 30);
  AddTime(times, u"G3. 자동매수 시작 시간", &o->buy_start_time, kAllDay, 40);
  AddTime(times, u"G4. 자동매수 종료 시간", &o->buy_end_time, kAllDay, 40);

  CXTPPropertyGridItem* ranges = AddSub(cat, u"종목한정 자동매수 구간 설정(중요) - 기본 금액 산정 구간.");
  // The low ends offer -3 to -29 and the high ends -2 to -27, so every low has a higher value to
  // pair with: a low of -5 with a high of -3 describes a band from 5 to 3 percent down.
  AddChoice(ranges, u"H1. 1차 자동매수 저점", &o->auto_buy_price_range_low, 31);
  AddChoice(ranges, u"H2. 1차 자동매수 고점(저점보다 높게 설정)", &o->auto_buy_price_range_high, 32);
  AddChoice(ranges, u"H3. 2차 자동매수 저점", &o->auto_buy_price_range_low2, 31);
  AddChoice(ranges, u"H4. 2차 자동매수 고점(저점보다 높게 설정)", &o->auto_buy_price_range_high2, 32);
}

// J1 and the buy-condition slots.
void AddBuyConditionItems(CXTPPropertyGridItem* cat, stock_cfg_grid_s* g, stock_option_s* o, int slots) {
  AddChoice(cat, u"J1. 조건식 재시작 설정(8:30분 권장)", &o->eq_restart_time, 33);
  // The limits and times are separate numbered fields in the options. These tables let the loop
  // reach them by index, and each must have an address for every slot the caller allows.
  int* moneyMax[kCfgBuySlots] = {&o->eq_buy_money_max1, &o->eq_buy_money_max2, &o->eq_buy_money_max3,
                                 &o->eq_buy_money_max4};
  int* startTime[kCfgBuySlots] = {&o->eq_buy_start_time1, &o->eq_buy_start_time2, &o->eq_buy_start_time3,
                                  &o->eq_buy_start_time4};
  int* endTime[kCfgBuySlots] = {&o->eq_buy_end_time1, &o->eq_buy_end_time2, &o->eq_buy_end_time3, &o->eq_buy_end_time4};
  for (int i = 0; i < slots; ++i) {
    const int n = i + 1;
    CString caption;
    caption.Format(u"%d번째 자동매수 조건식 ●", n);
    // The slot row is bound to the number of its condition and is also the parent of its limit and
    // time rows. The caption is built from n, which counts from 1, while the arrays count from 0.
    auto* slot = cat->AddChildItem(new CXTPPropertyGridItemEnum(caption, o->buy_eq_num[i], &o->buy_eq_num[i]));
    CXTPPropertyGridItemConstraints* choices = slot->GetConstraints();
    // The empty choice has the value -1. Going through INT_PTR extends the sign to the full
    // pointer width, so that the constraint compares equal to an int field holding -1 after
    // conversion.
    choices->AddConstraint(kNoCondition, static_cast<DWORD_PTR>(static_cast<INT_PTR>(-1)));
    // Without a name map the slot offers only the empty choice. With one, the low 12 bits of each
    // value become the choice, so 0x1005 is offered as 5.
    if (g->names)
      for (const auto& [name, value] : *g->names)
        choices->AddConstraint(name.c_str(), static_cast<DWORD_PTR>(value & 0xFFF));
    // Kept so that the slot rows can be found again after the build.
    g->slot_items[i] = slot;
    // Counts onto the value the options already hold. BuildStockCfgGrid sets it to 0 just before
    // the call; without that, each rebuild would add to the old count. A slot with -1 is not
    // counted.
    if (o->buy_eq_num[i] > 0) ++o->buy_eq_active_cnt;

    CString money;
    money.Format(u"%d번째 조건식 매수 한도", n);
    // Uses the same list as E3, in units of 10,000 won, with an extra leading choice for no limit.
    AddChoice(slot, money, moneyMax[i], 22, u"- 설정 안함 -");
    // The leading choice is an empty text here, unlike the all-day caption of G1 to G4. Both times
    // use the buying limit of 15:40.
    AddTime(slot, u"자동매수 시작시각(START)", startTime[i], u"", 40);
    AddTime(slot, u"자동매수 종료시각(END)", endTime[i], u"", 40);
    slot->Expand();
  }
  // Records how many entries of slot_items were filled by this build.
  g->slot_count = slots;
}

}  // namespace

const char16_t* StockCfgChoiceList(int number) {
  // Entry 0 of the table is an empty list, so a number out of range gives a row without choices
  // and does not read past the array.
  return number >= 1 && number <= kCfgChoiceListCount ? kChoiceLists[number] : kChoiceLists[0];
}

int StockCfgTenths(double value) {
  if (!(value == value)) return 0;
  // The product is cut and not rounded: 2.5 gives 25, and 2.59 also gives 25. Values too large for
  // an int end at its limits.
  return ClampToInt(std::trunc(value * 10.0));
}

// Drops the fraction, so 5,000.9 becomes 5,000. Storing the working value afterwards writes the
// whole number back.
int StockCfgWholeWon(double won) { return ClampToInt(won); }

// Spreads the bit set over one byte per module, in the order of kCfgAnalyzeBits. Each byte ends as
// 0 or 1, whatever the value of its bit, so that a yes/no row can be bound to it.
void StockCfgAnalyzeSwitches(int analyzeType, BYTE switches[kCfgAnalyzeCount]) {
  for (int i = 0; i < kCfgAnalyzeCount; ++i) switches[i] = (analyzeType & kCfgAnalyzeBits[i]) ? 1 : 0;
}

// The inverse of StockCfgAnalyzeSwitches. The result starts from 0, so it holds only bits listed
// in kCfgAnalyzeBits; a new module needs its bit in that table to survive being loaded and stored.
int StockCfgAnalyzeType(const BYTE switches[kCfgAnalyzeCount]) {
  int type = 0;
  for (int i = 0; i < kCfgAnalyzeCount; ++i)
    if (switches[i]) type |= kCfgAnalyzeBits[i];
  return type;
}

int BuildStockCfgGrid(CXTPPropertyGrid* grid, stock_cfg_grid_s* g, stock_option_s* o,
                      const stock_cfg_grid_sources_s& src, const ConditionNameMap* map, BYTE mode) {
  if (!grid || !g) return 0;
  // The old rows go first, and the pointers kept in g are cleared right after, because they refer
  // to rows of the previous build. Later code tests these pointers for null before using them.
  grid->ResetContent();
  std::fill(std::begin(g->categories), std::end(g->categories), nullptr);
  std::fill(std::begin(g->items), std::end(g->items), nullptr);
  std::fill(std::begin(g->slot_items), std::end(g->slot_items), nullptr);
  g->slot_count = 0;
  g->mode = mode;
  // A null map keeps the one from an earlier build, so a rebuild can leave it out. Since g stores
  // only the pointer, the map has to outlive every build that may use it.
  if (map) g->names = map;

  // The limit protects the per-slot tables in AddBuyConditionItems, which have kCfgBuySlots
  // entries, from a larger number in the options.
  const int buySlots = o ? std::min<int>(o->buy_eq_cnt_max, kCfgBuySlots) : 0;
  const int sellSlots = o ? o->sell_eq_cnt_max : 0;
  auto& cat = g->categories;
  cat[kCfgCatCustomer] = grid->AddCategory(kCatCustomerCaption);
  cat[kCfgCatStopLoss] = grid->AddCategory(kCatStopLossCaption);
  cat[kCfgCatBuyMoney] = grid->AddCategory(kCatBuyMoneyCaption);
  cat[kCfgCatBuyCond] = grid->AddCategory(kCatBuyCondCaption);
  // Without sell slots this category is not created and its pointer stays null, which the loops
  // over the categories allow for.
  if (sellSlots > 0) cat[kCfgCatSellCond] = grid->AddCategory(kCatSellCondCaption);
  // Without options there is nothing to bind rows to. The categories still appear, with visibility
  // set for the mode, and the result is 0.
  if (!o) {
    grid->ExpandAll();
    ShowStockCfgStopLossItems(grid, g, mode, TRUE);
    return 0;
  }

  // The working values.
  stock_cfg_working_s& w = g->work;
  // The working values must be filled before any row is added, because each row reads its bound
  // value on the way in. For example, 3.0 becomes 30, the recommended entry of list 4.
  w.upper_range_scale10 = StockCfgTenths(o->upper_range_scale);
  w.min_order_money = StockCfgWholeWon(o->min_order_money);
  // Changes the option itself, not only the working copy. The negated test also replaces a value
  // that is not a number, and the result of at least 0.1 becomes 1 or more in tenths.
  if (!(o->stop_pluscut_rate >= 0.1)) o->stop_pluscut_rate = 0.1;
  w.stop_pluscut10 = StockCfgTenths(o->stop_pluscut_rate);
  StockCfgAnalyzeSwitches(o->analyze_type, w.analyze);
  // A missing source gives an empty text, so the row is still created.
  w.nick_name = src.nick_name ? CString(src.nick_name->c_str()) : CString();
  w.email = src.login ? CString(LOGIN_INFO_GET_W(*src.login, email).c_str()) : CString();
  // Reads no more than 19 characters from each option array.
  w.main_code = CopyText(o->main_item_code, 19);
  w.sub_code = CopyText(o->sub_item_code, 19);

  // These rows are bound to the working copies, so nothing done in the grid changes the nickname
  // or e-mail held by the source.
  CXTPPropertyGridItem* nick = AddText(cat[kCfgCatCustomer], u"닉네임", &w.nick_name);
  CXTPPropertyGridItem* email = AddText(cat[kCfgCatCustomer], u"전자우편", &w.email);
  nick->SetID(kCfgItemNickName);
  email->SetID(kCfgItemEmail);
  // The text itself is locked. Each row instead gets an in-place button, and since both buttons
  // share one ID, the row's own ID is what tells nickname and e-mail apart.
  for (CXTPPropertyGridItem* item : {nick, email}) {
    item->SetReadOnly(TRUE);
    item->SetFlags(xtpGridItemHasEdit);
    item->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(kCfgItemCommitButton));
  }

  AddStopLossItems(cat[kCfgCatStopLoss], g, o, src);
  AddBuyMoneyItems(cat[kCfgCatBuyMoney], g, o, src);
  // These counters have to be cleared before AddBuyConditionItems, which raises the first one for
  // each slot in use.
  o->buy_eq_active_cnt = 0;
  o->sell_eq_active_cnt = 0;
  o->monitoring_eq_active_cnt = 0;
  AddBuyConditionItems(cat[kCfgCatBuyCond], g, o, buySlots);

  // Expanding comes before the visibility pass, so the rows are complete and open when the mode
  // decides which of them are hidden.
  grid->ExpandAll();
  ShowStockCfgStopLossItems(grid, g, mode, TRUE);
  // Adds up the entries directly under each category. A sub-category counts as one entry however
  // many rows it holds; the customer category contributes 2.
  int count = 0;
  for (CXTPPropertyGridItem* c : cat)
    if (c) count += c->GetChilds()->GetCount();
  return count;
}

void ShowStockCfgStopLossItems(CXTPPropertyGrid* grid, stock_cfg_grid_s* g, BYTE mode, BOOL refresh) {
  // The grid itself may be null, since it is needed only for the refresh at the end. Without g
  // there are no rows to change.
  if (!g) return;
  // Mode 0 hides the trading parts and any other value shows them. The calls set the state both
  // ways, so the function can be used again to switch modes without rebuilding the grid.
  const BOOL off = mode ? FALSE : TRUE;
  for (int c : {kCfgCatBuyMoney, kCfgCatBuyCond, kCfgCatSellCond})
    if (g->categories[c]) g->categories[c]->SetHidden(off);
  // The category stays visible in both modes, because it also holds general settings; only its
  // caption follows the mode.
  if (g->categories[kCfgCatStopLoss])
    g->categories[kCfgCatStopLoss]->SetCaption(mode ? kCatStopLossCaption : kCatBasicCaption);
  // These rows follow the mode one by one, since their categories or sub-categories also hold rows
  // that stay. After a build without options every entry is null and is skipped.
  for (int i : {kCfgA1_1, kCfgA1_2, kCfgA1_3, kCfgA2, kCfgA3, kCfgA8, kCfgA9, kCfgA13_1, kCfgA14, kCfgA15, kCfgA16,
                kCfgA17, kCfgC1, kCfgD1, kCfgD5})
    if (g->items[i]) g->items[i]->SetHidden(off);
  // Hidden in both modes. It is left out of the list above, which would show it again in a mode
  // other than 0.
  if (g->items[kCfgA20]) g->items[kCfgA20]->SetHidden(TRUE);
  if (refresh && grid) grid->Refresh();
}

void StockCfgGridValueChanged(stock_cfg_grid_s* g, stock_option_s* o, const stock_cfg_grid_sources_s& src,
                              CXTPPropertyGridItem* item) {
  // The sleep setting is not a trading option, so changing it must not reset the condition counts
  // below.
  if (!g || !item || item->GetID() == kCfgItemNoSleep) return;
  if (item == g->items[kCfgA4] && g->items[kCfgA5_1]) {
    // Reads the bound field and not the row, so the new value must already be written when this is
    // called. The fallback byte has to be the one AddStopLossItems bound A4 to, spare byte 1.
    const BYTE sync = src.view_settings ? src.view_settings->trade_web_sync : g->spare_bytes[1];
    g->items[kCfgA5_1]->SetReadOnly(sync == 0);
  }
  // A change to any other row sets both counts to 0, even when the row has nothing to do with
  // conditions. The buy count is worked out again by the next BuildStockCfgGrid.
  if (o && item->IsValueChanged()) {
    o->buy_eq_active_cnt = 0;
    o->sell_eq_active_cnt = 0;
  }
}

// Writes back only the values edited through working copies, plus the MACD defaults. Rows bound
// directly to the options have no step here, so a new working value needs both a load in
// BuildStockCfgGrid and a store here.
void StoreStockCfgWorkingValues(const stock_cfg_grid_s& g, stock_option_s* o) {
  if (!o) return;
  const stock_cfg_working_s& w = g.work;
  // Both arrays are cleared first, so a shorter code leaves no characters of the old one behind it
  // and the rest of the array is zeros.
  std::memset(o->main_item_code, 0, sizeof o->main_item_code);
  std::memset(o->sub_item_code, 0, sizeof o->sub_item_code);
  // Copies only the characters of the text, without a terminator, and at most kCfgCodeChars of
  // them. The end of a shorter code comes from the clearing above.
  std::char_traits<char16_t>::copy(o->main_item_code, w.main_code.GetString(),
                                   std::min<size_t>(w.main_code.GetLength(), kCfgCodeChars));
  std::char_traits<char16_t>::copy(o->sub_item_code, w.sub_code.GetString(),
                                   std::min<size_t>(w.sub_code.GetLength(), kCfgCodeChars));
  o->min_order_money = w.min_order_money;
  // Turns tenths back into a factor and never goes below 1: 15 gives 1.5, while 0 gives 1.0.
  o->upper_range_scale = std::max(1.0, w.upper_range_scale10 / 10.0);
  // The same floor as in BuildStockCfgGrid: 7 gives 0.7, and 0 gives 0.1.
  o->stop_pluscut_rate = std::max(0.1, w.stop_pluscut10 / 10.0);
  o->analyze_type = StockCfgAnalyzeType(w.analyze);
  // The defaults are applied again because the user can type a period below 1 after the grid was
  // built.
  if (o->macd_fast_period < 1) o->macd_fast_period = 12;
  if (o->macd_slow_period < 1) o->macd_slow_period = 26;
  if (o->macd_signal_period < 1) o->macd_signal_period = 9;
}

}  // namespace talvoro
