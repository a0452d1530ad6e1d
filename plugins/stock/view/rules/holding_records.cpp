// The holdings records' rules without a window.
#include "holding_records.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/base/codepage.h"
#include "stock_text.h"

namespace talvoro {
namespace {

std::string Utf8(const std::u16string& text) { return platform::WideToUtf8(text); }

}  // namespace

double HoldingStopPrice(double purchasePrice, double cutRate, int positionKind) {
  return positionKind == 1 ? purchasePrice * (1.0 - cutRate / 100.0) : purchasePrice * (1.0 + cutRate / 100.0);
}

double HoldingTakeRate(double current, double fromRow) {
  if (current >= 0.1) return current;
  return fromRow > 1.0 ? fromRow : 1.0;
}

double HoldingPremiumPercent(double price, double basePrice) {
  if (!(basePrice > 0)) return 0;
  return (price - basePrice) / basePrice * 100.0;
}

void AppendSweepRemoval(std::u16string* list, int oldNumber, int number, const char16_t* code) {
  if (!list || list->size() >= kSweepRemovalChars) return;
  char head[32];
  std::snprintf(head, sizeof head, "%d.%d.", oldNumber, number);
  for (const char* p = head; *p; ++p) list->push_back(static_cast<char16_t>(*p));
  if (code) list->append(code);
  list->push_back(u'/');
  if (list->size() > kSweepRemovalChars) {
    size_t cut = kSweepRemovalChars;
    // A surrogate pair is never split.
    if ((static_cast<unsigned>((*list)[cut - 1]) & 0xFC00u) == 0xD800u) --cut;
    list->resize(cut);
  }
}

std::u16string SplitBaseText(int base) {
  if (base < 0) return StockFormat("%d%%", base == INT32_MIN ? INT32_MAX : -base);
  return StockFormat("%d만원", base);
}

std::u16string AutoTradeQuestionText(int steps, int splitBase, int intervalSeconds) {
  const std::string split = Utf8(SplitBaseText(splitBase));
  return StockFormat(
      "자동매매는 이익구간을 %d 단계로 체크/감시하여 상승 최고점 구간을 하락이탈하면, 자동 매매 됩니다. (특 장점. "
      "고객 만족~!!)\n하지만, 수백만원 이상의 금액이 한번에 주문이 접수되면, 급등락이 우려되므로,%s씩/%d초 단위로 "
      "분할 매도 됩니다.\n분할 매매 금액 및 분할 시간은 직접 조절 가능합니다.\n분할 매도 도중, 상승하면 매도가 "
      "멈추게 되어, 수익이 극대화됩니다.\n---------------------\n자동매매를 원치 않으시다면, 자동을 해제하거나, "
      "종료해 주세요.\n(자동매매 결과는 홈페이지에 매일 게시됩니다.)\n---------------------\n분할 매매 금액 : "
      "%s\n분할 매매 시간 간격 : %d초\n매매 종류 : 시장가 주문\n---------------------\n(모의투자로 먼저 검증하신 "
      "후, 실제 매매를 하시길 권장합니다.)\n(자동매매로 인한 손실은 개발회사가 보상하지 않으니, 주의가 "
      "필요합니다)\n---------------------\n\n자동 매매를 설정 할까요?",
      steps, split.c_str(), intervalSeconds, split.c_str(), intervalSeconds);
}

std::u16string AutoTradeRefusalText(int withoutPrice, int belowCut, const std::u16string& first) {
  return StockFormat(
      "실시간 가격이 수신되지 않거나, 현재 수익률보다 낮은 것이 존재합니다.\n================\n가격 미수신: "
      "%d개\n 현재 수익률보다 낮은 것 : %d개\n================\n\n손실을 방지하기 위해, 전체를 자동매매 설정은 "
      "금지합니다.\n---------\n%s\n---------\n\n다시한번 확인해 주시고, 하나씩 체크는 가능합니다.",
      withoutPrice, belowCut, Utf8(first).c_str());
}

std::u16string AutoTradeOffenderText(const std::u16string& name, const std::u16string& code, double price,
                                     double stopPrice) {
  return StockFormat("1> %s(%s) (현재가 : %.1f, 손절가 : %.1f) 등", Utf8(name).c_str(), Utf8(code).c_str(), price,
                     stopPrice);
}

std::u16string AutoTradeDoneText(int on, int count) {
  return StockFormat("전체 보유 종목이 [자동 매매] %s (%d개)되었습니다.", on ? "*설정*" : "*취소(Cancel)*", count);
}

COLORREF SignTextColour(double value) {
  if (value > 0) return kHoldingRed;
  if (value < 0) return kHoldingBlue;
  return kHoldingBlack;
}

COLORREF TakeRateBackground(double rate) {
  if (rate >= 10) return RGB(255, 179, 255);
  if (rate >= 5) return RGB(255, 170, 153);
  if (rate < 0) return RGB(0, 255, 255);
  return RGB(255, 228, 225);
}

COLORREF SplitValueBackground(double value) {
  if (value >= 10000) return kHoldingWhite;
  if (value > 100) return RGB(235, 222, 240);
  if (value >= 10) return RGB(237, 187, 153);
  if (value >= 5) return RGB(242, 215, 213);
  if (value >= 3) return RGB(212, 230, 241);
  return RGB(244, 236, 247);
}

COLORREF ReceivedBackground(double count) {
  if (count == 1) return RGB(254, 249, 231);
  if (count > 1) return RGB(214, 234, 248);
  return kHoldingWhite;
}

}  // namespace talvoro
