// Window-free rules of the stock view's switches.
#include "view_switches.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/base/codepage.h"
#include "stock_text.h"

namespace talvoro {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

// The whole text as a number (ASCII digits, sign, point, exponent); false
// when it is not one or not finite.
bool ParseNumber(const std::u16string& text, double* out) {
  if (text.empty() || text.size() > 40) return false;
  std::string narrow;
  for (char16_t c : text) {
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(narrow.c_str(), &end);
  if (end == narrow.c_str() || *end != 0 || errno == ERANGE || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

// ---- the market-list search

double ParseSearchPriceLimit(const std::u16string& text) {
  std::u16string digits;
  for (char16_t c : Trim(text))
    if (c != u',') digits.push_back(c);
  double v = 0;
  return ParseNumber(digits, &v) ? v : 0;
}

market_search_text_s ParseMarketSearchText(const std::u16string& text) {
  market_search_text_s out;
  const size_t colon = text.find(u':');
  out.name = Upper(Trim(text.substr(0, colon)));
  if (colon == std::u16string::npos) return out;
  const std::u16string price = Trim(text.substr(colon + 1));
  if (price.empty() || price.size() > 18) return out;
  int64_t v = 0;
  for (char16_t c : price) {
    if (c < u'0' || c > u'9') return out;
    v = v * 10 + (c - u'0');
  }
  out.has_price = true;
  out.price = v;
  return out;
}

std::vector<BYTE> MatchMarketSearch(const std::vector<market_search_row_s>& rows, const std::u16string& text,
                                    double lowerLimit, double upperLimit) {
  const market_search_text_s search = ParseMarketSearchText(text);
  std::vector<BYTE> shown(rows.size(), 0);
  bool codeFound = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const market_search_row_s& row = rows[i];
    if (codeFound) continue;
    const double price = row.price;
    if (lowerLimit > 0 && !(price > 0 && price >= lowerLimit)) continue;
    if (upperLimit > 0 && !(price > 0 && price <= upperLimit)) continue;
    if (!row.code.empty() && row.code == text) {
      shown[i] = 1;
      codeFound = true;
      continue;
    }
    const std::u16string name = Upper(row.name);
    const size_t at = name.find(search.name);
    if (at == std::u16string::npos) continue;
    if (!search.has_price || (at == 0 && price == static_cast<double>(search.price))) shown[i] = 1;
  }
  return shown;
}

std::u16string SearchNotFoundText(const std::u16string& text) {
  return u"종목코드/종목명에서 (" + text + u")이 검색되지 않았습니다.";
}

// ---- the liquidation sale

void ChooseLiquidationTime(liquidation_state_s* state, int value, int hhmmNow) {
  if (!state) return;
  if (value != 9999) {
    state->time = value;
    state->hour = value / 100;
    state->minute = value % 100;
  }
  if (value == 0 || !state->armed || hhmmNow != state->hour * 100 + state->minute) state->started_day = 0;
}

std::u16string LiquidationQuestionText(int hour, int minute, int intervalSeconds) {
  return StockFormat(
      "장후반 자동매도 전종목 대상 [청산 매도]를 설정할까요?\n--------------\n대상 : 자동매도 체크된 종목\n시간 : "
      "%02d:%02d 부터 %d초 간격\n--------------\n*손익률과 관계없이 분할매도 되므로, 주의하세요.\n\n[청산 매도]를 "
      "설정할까요?",
      hour, minute, intervalSeconds);
}

// ---- the split-order amount

int NormalizeSplitOrder10k(int amount10k) { return amount10k < -50 ? -50 : amount10k > 1000 ? 1000 : amount10k; }

double SplitOrderWon(int amount10k) {
  return amount10k >= 1 ? static_cast<double>(amount10k) * 10000.0 : static_cast<double>(amount10k);
}

// ---- the sell settings of all holdings

namespace {
constexpr sell_settings_command_s kSellSettings[] = {
    {3184, false, -2, -2, 1, 0, 1, 1},     {3187, false, 3, -200, 1, 1, 1, 0},    {3188, false, 5, -200, 1, 1, 0, 0},
    {3201, false, 7.5, -200, 1, 1, 0, 0},  {3199, false, 10, -200, 1, 1, 0, 0},   {3198, false, 50, -200, 1, 1, 0, 0},
    {3203, false, 100, -200, 1, 1, 0, 0},  {3204, false, 200, -200, 1, 1, 0, 0},  {3185, false, -3, -3, 0, 0, 0, 0},
    {3189, false, -5, -5, 0, 0, 0, 0},     {3202, false, -7.5, -7.5, 0, 0, 0, 0}, {3200, false, -10, -10, 0, 0, 0, 0},
    {3186, false, -100, -100, 0, 0, 0, 0}, {3191, true, 95, 0, 0, 0, 0, 0},       {3190, true, 100, 0, 0, 0, 0, 0},
};
}  // namespace

const sell_settings_command_s* FindSellSettingsCommand(UINT id) {
  for (const sell_settings_command_s& c : kSellSettings)
    if (c.id == id) return &c;
  return nullptr;
}

// ---- the all-holdings switches

std::u16string AllHoldingsSmsQuestionText(int steps, const std::string& mobile) {
  return StockFormat(
             "익절/손절 체크는 이익구간을 %d 단계로 체크/감시하여\n상승 최고점 구간을 하락 이탈하면, 문자 발송합니다. "
             "(특 장점. 고객 만족~!!)\n익절/손절 타이밍시 SMS수신을 원치 않으시다면, SMS를 해제하거나, 앱을 종료해 "
             "주세요.\n---------------------\n수신 전화번호 : ",
             steps) +
         platform::Utf8ToWide(mobile) + u"\n---------------------\n\n손절/익절 타이밍시 SMS/LMS를 보내드릴까요?";
}

std::u16string AllHoldingsRebuyQuestionText() {
  return u"전체 종목 자동 재매수를 설정할까요?\n자동 재매수는 잔고에 잔량이 있을 경우만 동작하므로,\n[전량매도 -> 95% "
         u"매도]로 설정하시길 권장합니다.\n(자동 재매수 기능에 대해서는 버그가 있을 수 있으니,\n적은 금액으로 테스트 "
         u"부탁드립니다. \n자동 재매수 기능으로 손실 발생시, 개발회사는 책임을\n 질수 없으니, 이점 유념하셔서 "
         u"사용부탁드립니다)\n\n전체 종목 자동 재매수를 설정할까요?";
}

// ---- the toolbar controls

const toolbar_control_s kToolbarControls[] = {
    {233, kToolbarCombo, 65, u"종료", u"주식시장 종료 시각을 설정합니다"},
    {281, kToolbarCombo, 100, nullptr, nullptr},
    {282, kToolbarCombo, 100, nullptr, nullptr},
    {283, kToolbarCombo, 100, nullptr, nullptr},
    {315, kToolbarCombo, 100, nullptr, nullptr},
    {557, kToolbarCombo, 100, nullptr, nullptr},
    {586, kToolbarCombo, 100, nullptr, nullptr},
    {720, kToolbarCombo, 140, nullptr, nullptr},
    {787, kToolbarCombo, 100, nullptr, nullptr},
    {317, kToolbarProgress, 25, u"조회", u"Progress"},
    {369, kToolbarCombo, 80, u"여유", u"기준선 위로 여유 구간을 설정합니다. 0%혹은 0.3%를 권장합니다."},
    {371, kToolbarCombo, 80, u"최저2", u"최저 수익률을 설정합니다. 3% 이상을 권장합니다."},
    {377, kToolbarCombo, 100, u"최저익절", u"최저 수익률을 설정합니다. 3% 이상을 권장합니다."},
    {378, kToolbarCombo, 80, u"간격", u"수익 구간 체크 간격을 설정합니다. 1.5%혹은 2%를 권장합니다."},
    {436, kToolbarEdit, 90, u"Error", u"Error or Status"},
    {597, kToolbarEdit, 90, u"종목", u"코드/종목명"},
    {618, kToolbarEdit, 60, u"높은가격", nullptr},
    {619, kToolbarEdit, 60, u"낮은가격", nullptr},
    {622, kToolbarCombo, 120, nullptr, nullptr},
    {646, kToolbarCombo, 110, u"자동매수", u"자동 매수 한도금액을 설정합니다."},
    {695, kToolbarCombo, 90, u"주문", nullptr},
    {697, kToolbarCombo, 90, u"분할", u"분할 매도 금액을 설정합니다"},
    {706, kToolbarEdit, 80, u"Time", nullptr},
    {719, kToolbarCombo, 120, u"신규종목", u"잔고편입(신규매수) 종목 자동 손절 설정\n-100은 손절 안함입니다."},
    {896, kToolbarCombo, 110, u"손익", u"수익/손실 정보를 문자로 보내드립니다"},
    {980, kToolbarProgress, 25, u"----", u"작업진행률"},
    {1239, kToolbarCheckBox, 128, u"신규스탑로스 ON |", u"신규 편입 종목 스탑로스 기능을 ON 시킵니다"},
    {3174, kToolbarCombo, 130, u"청산", u"장 후반, 청산 매도를 설정합니다(주의 필요)"},
    {3438, kToolbarCombo, 100, u"매도비중", u"신규종목 매도 비중을 설정합니다."},
    {3445, kToolbarCheckBox, 90, u"종목별 설정", u"매도 옵션을 전체 종목에 일괄 적용합니다"},
};
const int kToolbarControlCount = static_cast<int>(std::size(kToolbarControls));

const toolbar_control_s* FindToolbarControlDef(int id) {
  for (const toolbar_control_s& c : kToolbarControls)
    if (c.id == id) return &c;
  return nullptr;
}

// 60 positions: the login buttons, the split buttons and popups, the option
// combos, the liquidation and message rows, the search fields, the dates,
// the tools and the status fields.
const UINT kToolbarCommands[] = {
    948, 949, 0,    394, 667, 681, 687,  0,    233, 281,  282,  283,   315,  557,   586, 720,  787, 0,   317, 980,
    0,   369, 371,  377, 378, 719, 3438, 695,  697, 1239, 3445, 0,     3174, 3175,  896, 622,  646, 0,   597, 618,
    619, 670, 3195, 481, 0,   434, 899,  3196, 680, 352,  319,  57607, 572,  57603, 978, 1240, 562, 569, 436, 706,
};
const int kToolbarCommandCount = static_cast<int>(std::size(kToolbarCommands));

}  // namespace talvoro
