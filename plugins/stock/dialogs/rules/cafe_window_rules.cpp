// The window-free rules of the expert group window.
#include "cafe_window_rules.h"

#include <algorithm>
#include <iterator>

namespace talvoro {

#define KV_CAFE_REC_COLUMNS(state) \
  u":?5;No:25;카페:?30;" state                                                                                     \
  u";국가:30;마켓:?30;코드:?50;종목명:130;매수/매도:?c30;관심:?20;추천가:>50;종료손익:>50;현재가:>50;등락율:>45;" \
  u"손익:>55;경과:>22;경과:>22;일별손익:>50;1차익절률:>50;2차익절률:>50;최저익절가:>50;손절률:>50;손절가:>50;"   \
  u"매수이유:110;매도이유:110;비중:>35;추천인:?0;추천인:?40;좋아요:30;추천일:45;매도일:45;전일대비:>40;승인:?"

const char16_t kCafeOpenListColumns[] = KV_CAFE_REC_COLUMNS(u"상태:?g50");
const char16_t kCafeRecListColumns[] = KV_CAFE_REC_COLUMNS(u"구분:?g50");
#undef KV_CAFE_REC_COLUMNS

const char16_t kCafeMemberListColumns[] =
    u":?5;No:25;IDX:?;카페:?30;그룹:40;기간:?g40;아이디:50;이름:50;전화:?50;시작일:80;종료일:80;환불일:?80;환불:?40;"
    u"유/무료:?40;상태:?40;코멘트";

const char16_t kCafeScanListColumns[] =
    u":#5; IDX:20; 카페:?; 구분:?gc80; 국가:30;마켓:?30;코드:52; 종목명:#80; 신용:?15;자동:30;관심:?30; 진입시간:?45; "
    u"진입개수:?0; 이탈시간:?45; OUT개수:?>20; "
    u"RSI:?0;RSI.분:?0;RSI.분2:?0;STO.F:?0;STO.F.분:?0;STO.F.분2:?0;CCI:?0;CCI.분:?0;CCI.분2:?0;MACD:?0;MACD.분:?0;"
    u"MACD.분2:?0;PSAR:?0;PSAR.분:?0;PSAR.분2:?0; CNT:?33; 당일액:?33; 총금액:?33; 단위:?33;한도:?60; EQ수:?30; "
    u"점수0:?0; 점수:?0; 등락율:>45; 현재가:>60; 전일대비:?40; 매수-저가:?60; 매수-고가:?60; 필요금액:?80; CNT2:?33; "
    u"한도2:?60; 매수-2차저가:?70; 매수-2차고가:?70;필요금액-2:?80;";

const char16_t kCafeWatchListColumns[] =
    u":#5; IDX:20; 카페:?; 구분:?gc80; 국가:30;마켓:?30;코드:52; 종목명:#80; 신용:?15;자동:30;풀자동:60;진입시간:1; "
    u"진입개수:1; 이탈시간:1; OUT개수:>1; RSI:35; RSI.분:35;RSI.분2:45;STO.F:35;STO.F.분:45;STO.F.분2:45; "
    u"MFI:35;MFI.분:35;MFI.분2:45;CCI:35;CCI.분:35;CCI.분2:45; MACD:35;MACD.분:35;MACD.분2:45;PSAR:35;PSAR.분:35;"
    u"PSAR.분2:45; CNT:?0; 당일액:?0; 총금액:?0; 단위:?0;한도:?0; EQ수:?0; 점수0:?0; 점수:?0; 등락율:>45; "
    u"현재가:>60; 전일대비:?40; 매수-저가:>60; 매수-고가:>60; 필요금액:>80; CNT2:?33; 한도2:?60; 매수-2차저가:>70; "
    u"매수-2차고가:>70;필요금액-2:>80";

const char16_t kCafeScanModeItems[] = u"1:RSI 검색;2:CCI 검색;3:MACD 검색;4:S.검색;";

const cafe_toolbar_control_s kCafeToolbarControls[7] = {
    {317, kCafeToolProgress, 50, u"진행률", u"Progress", nullptr, nullptr},
    {393, kCafeToolCombo, 220, u"카페", u"가입할 카페를 선택합니다", nullptr, nullptr},
    {597, kCafeToolEdit, 120, u"찾기", nullptr, u"", u"키워드 입력"},
    {618, kCafeToolEdit, 80, u"종료", nullptr, u"--:--", nullptr},
    {619, kCafeToolEdit, 80, u"시작", nullptr, u"--:--", nullptr},
    {699, kCafeToolEdit, 100, u"상태", nullptr, u"준비중", nullptr},
    {787, kCafeToolCombo, 90, u"Page", u"Page", nullptr, nullptr},
};

const cafe_toolbar_control_s* FindCafeToolbarControl(int id) {
  for (const auto& control : kCafeToolbarControls)
    if (control.id == id) return &control;
  return nullptr;
}

namespace {
RECT At(LONG x, LONG y, LONG cx, LONG cy) { return RECT{x, y, x + cx, y + cy}; }
}  // namespace

cafe_layout_s CafeLayout(const RECT& client, int mode, bool hasButtons, int dockWidth) {
  cafe_layout_s out;
  const LONG right = client.right, bottom = client.bottom;
  // The toolbar across the top; the rest lies below it.
  out.toolbar = At(client.left, client.top, right - client.left, 42);
  LONG top = client.top + 42;
  LONG left = client.left;
  if (dockWidth > 0) {
    const LONG width = std::min<LONG>(dockWidth, std::max<LONG>(0, right - left));
    out.dock = At(left, top, width, std::max<LONG>(0, bottom - top));
    left += width;
  }
  const LONG x = left + 60;
  LONG base = 0;
  if (hasButtons) {
    const LONG h = (bottom - top) / 2;
    for (int i = 0; i < 3; ++i) out.range_buttons[i] = At(left, h + 45 * i, 60, 38);
    base = x;
  }
  if (mode != 1) {
    out.composer_tab = At(x, top, right - x, 150);
    out.composer_shown = true;
    top += 150;
  }
  out.main_tab = At(x, top, right - x, bottom - top);
  out.search_on = At(base + 350, top, 90, 20);
  out.label = At(x + 450, top, 400, 20);
  return out;
}

bool CafeCommandState(UINT id, const cafe_command_input_s& in, cafe_command_state_s* out) {
  cafe_command_state_s state;
  const int g = in.group;
  switch (id) {
    case 1107:  // "카페 개설하기(주식 전문가)"
      state.enabled = in.own_group <= 0;
      break;
    case 10011:  // "카페 가입하기"
      state.enabled = g >= 1 && g != in.own_group && g != in.joined_group;
      break;
    case 1256:
    case 1257:
    case 10009:
    case 10010:
    case 10012:
      state.enabled = g >= 1 && (in.user_level >= 90 || g == in.own_group);
      break;
    case 3418:
    case 3419:
      state.enabled = in.is_manager != 0;
      break;
    case 3389:
      state.checked = in.auto_buy_on ? 1 : 0;
      break;
    default:
      return false;
  }
  if (out) *out = state;
  return true;
}

}  // namespace talvoro
