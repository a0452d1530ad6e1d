// The window-free rules of the condition-search dialog's window.
#include "real_add_window_rules.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "stock_option.h"
#include "str_base64.h"
#include "str_number.h"
#include "str_params.h"

namespace talvoro {

// The number before the colon is the mode the functions below test, and it differs from the number
// in the caption: mode 0 is shown as "1.". Mode 1 appears only in the monitoring list.
const char16_t kRealAddModeItems[] = u"0:1.검색식 자동매수;2:2.나만의 자동매수(DLL);3:3.나만의 검색(DLL)";
const char16_t kRealAddMonitorModeItems[] = u"1:2.종목.한정 모니터링;3:3.나만의 검색(DLL)";
const char16_t kRealAddItemLimitItems[] =
    u"10:10 만원;12:12 만원;15:15 만원;20:20 만원;30:30 만원;40:40 만원;50:50 만원;60:60 만원;80:80 만원;100:100 "
    u"만원;150:150 만원;200:200 만원;250:250 만원;300:300 만원;400:400 만원;500:500 만원;1000:1000 만원";
const char16_t kRealAddDayLimitItems[] =
    u"10:10 만원;15:15 만원;20:20 만원;30:30 만원;40:40 만원;50:50 만원;60:60 만원;80:80 만원;100:100 만원;150:150 "
    u"만원;200:200 만원;300:300 만원;400:400 만원;500:500 만원;800:800 만원;1000:1,000 만원;1500:1,500 만원;2000:2,000 "
    u"만원;2500:2,500 만원;3000:3,000 만원";
const char16_t kRealAddWatchColumns[] =
    u":?5;IDX:?30;카페:?;조건명:?gc80;국가:?;마켓:?;종목코드:?50;종목명:130;신용:15;자동:?30;관심:30;진입시간:1;IN:>1;"
    u"이탈시간:1;OUT:>1;RSI:40;RSI.분:40;RSI.분2:40;STO.F:50;STO.F.분:50;STO.F.분2:50;MFI:40;MFI.분:40;MFI.분2:40;CCI:"
    u"40;CCI.분:40;CCI.분2:40;MACD:40;MACD.분:40;MACD.분2:40;SAR:40;SAR.분:40;SAR.분2:40;매수량:>43;매수금:>43;"
    u"총매수금:>43;1주문:>43;한도:>43;EQ수:>30;점수0:>43;점수:>43;등락율:>45;현재가:>60;전일대비:>40;매수-저가:>83;"
    u"매수-고가:>83;설정액:>80;매수-저가2:>83;매수-고가2:>83;설정액2:>80;";

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

constexpr char16_t kNoNamesError[] =
    u"서버에 조건검색식이 없거나, 불러오지 못했습니다.\n서버에 조건검색식을 저장했다면, 잠시 기다려 주세요.";
constexpr char16_t kNoConditionError[] =
    u"서버에서 조건검색식은 %d개 검출되었습니다.\n설정화면에서 자동매수 설정 조건검색식이 체크되어 있지 "
    u"않습니다.\n먼저 자동매수 검색식을 선택해 주세요.\n\n자동매수설정 -> 1차조건검색식 등";
constexpr char16_t kNoStockError[] =
    u"자동매수 감시할 종목을 설정하지 않았습니다.\n종목가 매수 가격을 설정해 주셔야 합니다.";
// The arguments in RealAddSwitchQuestion must follow the placeholders here in order and type, and
// a literal percent sign stays doubled. The buy and sell texts end in their own line break, which
// is why nothing separates their placeholder from the text after it.
constexpr char16_t kConditionQuestion[] =
    u"[%s (고객번호: %d)]님, 조건검색식 기반, 자동 매수를 설정(ON) 하시겠습니까?\n----- ** 자동 매수 조건검색식 ** "
    u"-----\n%s** 최대 종목 개수 : %d 개\n** 매수 제한 : 상승 %d %%이하 종목만 매수\n** 매수 대기 : %.0f 초 동안 "
    u"조건검색식에 유지시 매수\n----- ** 자동 매도 조건검색식 ** -----\n%s--------------------------\n** 주의가 "
    u"필요합니다. (계속 발전중)**\n1종목당 매수 한도 : %d만원\n1일 매수 한도 : %d만원\n분할 주문 금액 : %d만원 "
    u"(%.0f초마다 체크/주문)\n--------------------------\n수익시 매도는 [신규 종목 자동 익절]을 체크하시면, 자동 매도 "
    u"됩니다.\n\n자동매수를 설정 할까요?\n\n(자동매수 조건검색식에 검출되는 종목은 자동 매수되며, 키움조건검색식에 "
    u"의한 매수이므로, 손실의 책임은 개발자에게 없습니다.\n검증을 위해서, 매수된 이력은 컴퓨터 및 서버에 기록됩니다. "
    u"서버에 기록되는 정보는 매매내역 확인을 위한 것이며,\n홈페이지에는 노출될 수 있지만, 타인에게 절대 공유되지 "
    u"않습니다.)";
constexpr char16_t kScanQuestion[] =
    u"[%s (고객번호: %d)]님, 거래소 전체 종목에서 검색을 시작(ON) 하시겠습니까?\n--------------------------\n** "
    u"검색시, 자동매매의 성능 저하가 있을 수 있습니다.**\n네트워크 혹은 증권사 OpenAPI의 문제로 인해, \n시세가 오류가 "
    u"있다면, 계산 및 검색 결과가 다를 수 있습니다.\n특히 성능 저하가 발생한다면 *즉시 중지*하시길 "
    u"바랍니다.\n개발회사는 네트워크 및 프로그램 오류로 인한 매매손실에 대해 책임을 지지 않습니다.\n\n종목 "
    u"검색(Scan)을 시작(ON) 하시겠습니까?";
// The stock summary is followed by a line break here, unlike the condition texts in the question
// above.
constexpr char16_t kStockQuestion[] =
    u"[%s (고객번호: %d)]님, 입력한 종목을 자동매수 설정(ON) 하시겠습니까?\n----- ** 자동 매수 설정 종목 ** "
    u"-----\n%s\n--------------------------\n** 자동매수는 절대 주의가 필요합니다.**\n1종목당 매수 한도 : %d만원\n1일 "
    u"매수 한도 : %d만원\n분할 주문 금액 : %d만원 (%.0f초마다 체크/주문)\n--------------------------\n수익시 매도는 "
    u"[신규 종목 자동 익절]을 체크하시면, 자동 매도 됩니다.\n\n자동매수를 설정 할까요?\n\n(종목은 시세 감시를 "
    u"시작하며, 해당 가격 구간에 오면 자동 매수됩니다. \n하지만, 네트워크 혹은 증권사 OpenAPI의 문제로 인해, 시세가 "
    u"오류가 있다면,\n즉시 자동매수를 중지하시길 바랍니다. 개발회사는 매매손실에 대해 책임을 지지 않습니다.\n또한 자동 "
    u"매수 금액은 절대 크게 하지 마시기 바라며, 검증을 위해서, 매수된 이력은 컴퓨터 및 서버에 기록됩니다. 서버에 "
    u"기록되는 정보는 매매내역 확인을 위한 것이며, 홈페이지에는 노출될 수 있지만, 타인에게 절대 공유되지 않습니다.)";
// The first placeholder takes the script URL as it is, since escaping would destroy its colon and
// slashes; the other texts must arrive already escaped.
constexpr char kRecommendQuery[] =
    "%hs?b2b=stock&rsp=html&cafe=%d&op=1&opcmd=rec&buy_or_sell=%d&code=%s&co=%d&agc=%d&gdp=%d&deployer=%d&uidx=%d&tk=%"
    "hs&buy_price=%d&target_price=%d&cut_price=%d&uid2=%s&name2=%hs";

// Longest Base64 text of a name sent with a recommendation.
constexpr size_t kNameBase64Chars = 100;

// Works on bytes, not characters, so the input has to be UTF-8 already. '=' becomes %3D, and a
// Hangul syllable of three bytes becomes three escapes.
std::string Escape(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and index
  // outside kHex.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string EscapeWide(const std::u16string& value) { return Escape(platform::WideToUtf8(value)); }

// Drops the fraction toward zero: 12345.9 gives 12345.
int Truncate(double value) {
  // Converting a double outside the int range is undefined in C++, so such values become 0. The
  // test is written negated so that NaN, which fails both comparisons, is caught too.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

}  // namespace

// Modes 0 and 1 share one text pattern and differ in suffix and colours; every other mode shows
// the strategy's output count and status instead.
real_add_status_s RealAddStatus(const real_add_status_input_s& in) {
  real_add_status_s out;
  if (in.mode == 0 || in.mode == 1) {
    std::u16string suffix;
    if (in.mode == 0) {
      suffix = platform::StrFormatT(u"*%d개중 %d개성공*", in.active_buy_conditions, in.registered_conditions);
      out.text_color = kWhite;
      // Magenta marks conditions that are still unregistered: 3 active with 2 registered is
      // magenta, 3 with 3 is blue, and so is 0 with 0.
      out.back_color = in.registered_conditions < in.active_buy_conditions ? kMagenta : kBlue;
    } else {
      suffix = platform::StrFormatT(u" (%s)", in.my_stock_summary.c_str());
      out.text_color = kBlack;
      out.back_color = kCyan;
    }
    out.text = platform::StrFormatT(u"%s.%s매수.%s", in.mode == 0 ? u"조건식" : u"종목한정",
                                    in.buy_on_all_eq_on == 1 ? u"AND" : u"OR", suffix.c_str());
  } else {
    out.text = platform::StrFormatT(u"%s(%d)%s", in.auto_buy_on ? u"*ON*" : u"*", in.strategy_output,
                                    in.strategy_status.c_str());
    out.text_color = kWhite;
    out.back_color = kRed;
  }
  return out;
}

// The seconds are rounded, not cut, so 79,600 ms reads as 80 and the last few hundred milliseconds
// can read as 0.
std::u16string RealAddReloadText(int32_t remainMs) {
  if (remainMs <= 0) return {};
  return platform::StrFormatT(u"재시작:%.0f초 남음", remainMs / 1000.0);
}

std::u16string RealAddCountText(int boughtCount, int maxCount, int splitUnits) {
  return platform::StrFormatT(u"현:%d/%d, 분할: %d만원씩", boughtCount, maxCount, splitUnits);
}

std::u16string RealAddBoughtText(double won) {
  TCHAR text[64] = {};
  StrFormatNumber2(won, 0, text, u"원");
  return text;
}

const char16_t* RealAddCheckCaption(int mode, BOOL enabled) {
  // Mode 3 is tested first, so its caption does not depend on `enabled`.
  if (mode == 3) return u"종목 검색 ON";
  return enabled ? u"자동 매수 ON" : u"모니터링 ON";
}

int32_t RealAddReloadRemaining(uint32_t now, uint32_t lastTick) {
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const uint32_t elapsed = now - lastTick;
  // Bounds the result at -80,000. Without it, a very long gap would not fit the signed cast below
  // and could come back as a positive wait. 30,000 ms elapsed gives 50,000, 100,000 gives -20,000
  // and 200,000 gives -80,000.
  if (elapsed >= static_cast<uint32_t>(kRealAddReloadSpacingMs) * 2) return -kRealAddReloadSpacingMs;
  return kRealAddReloadSpacingMs - static_cast<int32_t>(elapsed);
}

bool RealAddReloadDue(uint32_t now, uint32_t lastTick) {
  // Strictly greater: at exactly 80,000 ms the remaining time is already 0 but the reload is not
  // yet due.
  return now - lastTick > static_cast<uint32_t>(kRealAddReloadSpacingMs);
}

// A null `numbers` gives an empty text; otherwise it must hold at least `slots` entries.
std::u16string RealAddActiveConditions(const TCHAR* names, const int* numbers, int slots) {
  std::u16string text;
  if (!numbers) return text;
  for (int i = 0; i < slots; ++i) {
    // Skipped slots keep their place in the numbering: the numbers 5, 0, 7, 0 produce lines for 1
    // and 3, not 1 and 2.
    if (numbers[i] <= 0) continue;
    // Cleared for each slot, so no name carries over from the one before, and a null `names`
    // leaves the line with an empty name.
    TCHAR name[300] = {};
    if (names) StrGetNthParam(names, name, i + 1, u';', FALSE);
    text += platform::StrFormatT(u"%d차 : %s\n", i + 1, name);
  }
  return text;
}

// In mode 0 the missing name list is reported first, because the second message quotes how many
// names were loaded. Modes 2 and 3 have no condition to meet here.
std::u16string RealAddSwitchError(int mode, int conditionNames, int activeConditions, int monitoredStocks) {
  if (mode == 0) {
    if (conditionNames <= 0) return kNoNamesError;
    if (activeConditions <= 0) return platform::StrFormatT(kNoConditionError, conditionNames);
  } else if (mode == 1) {
    if (monitoredStocks <= 0) return kNoStockError;
  }
  return {};
}

std::u16string RealAddSwitchQuestion(int mode, const std::u16string& userName, int customer,
                                     const stock_option_s& option, const std::u16string& buyText,
                                     const std::u16string& sellText, const std::u16string& summary) {
  // Won to units of 10,000, fraction dropped: 345,000 is shown as 34. The delay and gap options
  // are divided by 1000 below because the texts speak of seconds.
  const int splitUnits = Truncate(option.split_buy_money / 10000.0);
  if (mode == 0)
    return platform::StrFormatT(kConditionQuestion, userName.c_str(), customer, buyText.c_str(),
                                option.auto_buy_item_cnt_max, option.allowed_buy_price_rate,
                                option.auto_buy_time_delay / 1000.0, sellText.c_str(), option.max_buy_money_a_item,
                                option.max_buy_money_a_day, splitUnits, option.auto_buy_time_gap / 1000.0);
  if (mode == 3) return platform::StrFormatT(kScanQuestion, userName.c_str(), customer);
  // Modes 1 and 2 both end up with this question.
  return platform::StrFormatT(kStockQuestion, userName.c_str(), customer, summary.c_str(), option.max_buy_money_a_item,
                              option.max_buy_money_a_day, splitUnits, option.auto_buy_time_gap / 1000.0);
}

// The name passes through four steps whose order matters: UTF-8, Base64, the length cut, then
// escaping. Any buy_or_sell other than 2 is sent as 1.
std::string RealAddRecommendUrl(const real_add_recommend_s& r) {
  const std::string name = platform::WideToUtf8(r.name);
  std::string name64;
  char* encoded = nullptr;
  // If encoding fails, name64 stays empty and the address is still built, with an empty name2.
  if (base64_encode_alloc(name.data(), static_cast<int>(name.size()), &encoded) >= 0 && encoded) {
    name64 = encoded;
    // The encoder allocates the buffer and leaves it to the caller, so it is freed once its text
    // has been copied.
    std::free(encoded);
  }
  // Cutting before the escaping keeps a percent escape from being split. 100 characters are 25
  // complete Base64 groups, so what remains still decodes, to the first 75 bytes of the name.
  if (name64.size() > kNameBase64Chars) name64.resize(kNameBase64Chars);
  // The target and cut prices are taken from the untruncated price, each truncated by itself:
  // 1,005 gives 1,105 and 904.
  const int price = Truncate(r.price);
  // The query form with every text value escaped; the numbers go out as
  // they are.
  return platform::StrFormatT(kRecommendQuery, r.url.c_str(), r.cafe, r.buy_or_sell == 2 ? 2 : 1,
                              Escape(platform::WideToUtf8(r.code)).c_str(), r.co, r.agc, r.gdp, r.deployer, r.uidx,
                              Escape(r.tk).c_str(), price, Truncate(r.price * 1.1), Truncate(r.price * 0.9),
                              EscapeWide(r.uid2).c_str(), Escape(name64).c_str());
}

const char16_t* RealAddRecommendTitle(int buyOrSell) {
  return buyOrSell == 2 ? u"매도 추천 합니다" : u"매수 추천 합니다";
}

}  // namespace talvoro
