#pragma once
// What the stock view learns from the broker's own windows: the child windows
// of its upgrader ("opstarter") and of its message window ("KHOpenAPI") are
// read through the process's finder (talvoro::BrokerWindows()), which can
// only find and read windows; nothing here closes or messages one.
#include <string>
#include <vector>

#include "broker/broker_windows.h"

namespace talvoro {

// Titles of the broker's top-level windows.
inline constexpr char16_t kUpgraderTitle[] = u"opstarter";
inline constexpr char16_t kMessageWindowTitle[] = u"KHOpenAPI";
inline constexpr char16_t kGreetingTitle[] = u"안녕하세요. 키움증권 입니다.";
inline constexpr char16_t kLoginWindowTitle[] = u"Open API Login";
inline constexpr char16_t kSecurityWindowTitle[] = u"ASTx";

struct broker_window_marks_s {
  bool upgrade = false;               // the upgrader asks to close programs
  bool lost = false;                  // "통신 연결이 끊겼습니다"
  bool maintenance = false;           // "매일 시스템 점검"
  BrokerWindowId account_prompt = 0;  // "조회에 사용한 계좌번호를 입력"
  BrokerWindowId upgrader = 0;        // the windows the scan was asked about
  BrokerWindowId message_window = 0;
  BrokerWindowId greeting = 0;
  bool upgrader_scanned = false;  // the children of that window were read
  bool message_scanned = false;
  bool upgrade_timer_started = false;          // the upgrader's request was taken up
  bool lost_handled = false;                   // the lost connection was taken up
  std::vector<BrokerWindowId> close_declined;  // windows left open, noted once
};

// What one scan found (the first match only).
enum class BrokerWindowFind { None, Upgrade, ConnectionLost, Maintenance, AccountPrompt };

// Reads the visible child windows of `top` (texts cut at 500 characters) and
// marks the first match in `marks`: an upgrade text whose parent is the
// upgrader, the connection-lost text while the message window is known, the
// maintenance text while the greeting window is known, the account prompt
// when none is known yet.
BrokerWindowFind ScanBrokerWindows(BrokerWindowFinder& finder, BrokerWindowId top, broker_window_marks_s* marks);

}  // namespace talvoro
