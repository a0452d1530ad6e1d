// The scan of the broker's child windows.
#include "broker_window_scan.h"

namespace talvoro {

namespace {

// Texts of the upgrader that ask to close the programs using the module.
constexpr const char16_t* kUpgradeTexts[] = {u"프로그램을 종료", u"모두 종료", u"파일 복사 실패"};
constexpr char16_t kLostText[] = u"통신 연결이 끊겼습니다";
constexpr char16_t kMaintenanceText[] = u"매일 시스템 점검";
constexpr char16_t kAccountPromptText[] = u"조회에 사용한 계좌번호를 입력";
// A window text is read up to this many characters.
constexpr size_t kTextLimit = 500;

bool Contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

}  // namespace

BrokerWindowFind ScanBrokerWindows(BrokerWindowFinder& finder, BrokerWindowId top, broker_window_marks_s* marks) {
  if (!marks || !top) return BrokerWindowFind::None;
  for (const BrokerWindowInfo& w : finder.ChildWindows(top)) {
    if (!w.visible) continue;
    const std::u16string text = w.text.substr(0, kTextLimit);
    if (marks->upgrader && w.parent == marks->upgrader) {
      for (const char16_t* part : kUpgradeTexts) {
        if (Contains(text, part)) {
          marks->upgrade = true;
          return BrokerWindowFind::Upgrade;
        }
      }
    }
    if (marks->message_window && Contains(text, kLostText)) {
      marks->lost = true;
      return BrokerWindowFind::ConnectionLost;
    }
    if (marks->greeting && Contains(text, kMaintenanceText)) {
      marks->maintenance = true;
      return BrokerWindowFind::Maintenance;
    }
    if (!marks->account_prompt && Contains(text, kAccountPromptText)) {
      marks->account_prompt = w.id;
      return BrokerWindowFind::AccountPrompt;
    }
  }
  return BrokerWindowFind::None;
}

}  // namespace talvoro
