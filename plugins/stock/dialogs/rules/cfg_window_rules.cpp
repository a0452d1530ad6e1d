// The settings windows' steps apart from their windows.
#include "cfg_window_rules.h"

#include <algorithm>

#include "stock_text.h"

namespace talvoro {

bool CfgRebuyRangeValid(int start, int end) { return (start >= 0 && end >= 0) || end < start; }

std::u16string CfgRebuyRangeError(int start, int end) {
  return StockFormat(
      "자동 재매수 범위를 잘못 설정했습니다.\n-----(최저이익 기준)-----\n재매수 시작 : %d%%\n재매수 종료 : "
      "%d%%\n-------------------\n재매수 종료는 재매수 시작보다 낮아야 합니다",
      start, end);
}

int CfgApplyCountdown(uint32_t nowTick, uint32_t lastStartTick) {
  const uint32_t elapsed = (nowTick - lastStartTick) / 1000;
  return elapsed < 60 ? 62 - static_cast<int>(elapsed) : 1;
}

std::u16string CfgSlotNames(cfg_slot_s* slots, int count, bool everySlot) {
  std::u16string names;
  if (!slots) return names;
  for (int n = 0; n < count; ++n) {
    bool repeated = false;
    for (int earlier = 0; earlier < n && !repeated; ++earlier) repeated = slots[earlier].number == slots[n].number;
    if (repeated) slots[n].number = kCfgNoConditionValue;
    if (repeated || !slots[n].shown) {
      if (everySlot) names += u';';
      continue;
    }
    names += *slots[n].shown;
    names += u';';
  }
  return CfgCut(std::move(names), kCfgSummaryChars);
}

std::u16string CfgSlotSummary(const std::u16string& names, bool any) {
  return any ? u"자동 매수:" + names + u"\n" : std::u16string(u"자동 매수:*없음*\n");
}

std::u16string CfgDbErrorText(int result, bool readOnlyNote) {
  return readOnlyNote
             ? StockFormat("--------\nDB 저장 에러 : %d(8=읽기 전용)\n(■DB에러시, 앱 제거후 재설치 필요■)\n", result)
             : StockFormat("--------\nDB 저장 에러 : %d\n(■DB에러시, 앱 제거후 재설치 필요■)\n", result);
}

std::u16string CfgCut(std::u16string text, size_t limit) {
  if (text.size() > limit) {
    size_t cut = limit;
    // Never leave half of a surrogate pair.
    if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
    text.resize(cut);
  }
  return text;
}

std::u16string CfgSavedMessage(const std::u16string& summary, int seconds) {
  return CfgCut(u"설정이 저장 되었습니다.\n--------\n" + summary +
                    StockFormat("\n--------\n\n자동매수 설정은 %d초후에 적용됩니다.(증권사 1분 제한)\n\n설정값은 "
                                "본인에 맞게 적절하게 설정해 주세요.",
                                seconds),
                kCfgSavedMessageChars);
}

std::u16string CfgAutoBuySavedMessage(const std::u16string& summary, int seconds) {
  return CfgCut(u"조건식 설정이 저장 되었습니다.\n--------\n" + summary +
                    StockFormat("\n--------\n\n자동매수/모니터링은 %d초후에 적용됩니다.\n증권사 1분 제한으로 인한 "
                                "설정입니다.",
                                seconds),
                kCfgSavedMessageChars);
}

std::u16string CfgCountdownText(int seconds) { return StockFormat("%d초 남음", seconds); }
std::u16string CfgStartedText(int started) { return StockFormat("%d개 실행", started); }

std::vector<std::pair<int, std::u16string>> AutoBuyTimeChoices() {
  std::vector<std::pair<int, std::u16string>> list;
  auto add = [&list](int hour, int minute) {
    list.emplace_back(hour * 100 + minute, StockFormat("%02d:%02d", hour, minute));
  };
  for (int m = 0; m < 5; ++m) add(9, m);
  for (int m = 5; m <= 30; m += 5) add(9, m);
  for (int h = 10; h <= 14; ++h) {
    add(h, 0);
    add(h, 30);
  }
  for (int m = 0; m <= 30; m += 5) add(15, m);
  add(16, 0);
  add(16, 30);
  return list;
}

int AutoBuyClampAllowedRate(int rate) { return std::clamp(rate, 5, 30); }

}  // namespace talvoro
