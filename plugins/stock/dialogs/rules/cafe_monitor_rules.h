#pragma once
// The group monitor's decisions, free of windows: the profit of a monitored
// recommendation, the automatic sell signal (take-profit and loss-cut by the
// option bits, only for the group's manager or sub-manager, once per copy),
// its text, and the open and done sums behind the summary rows.
#include <cstdint>

namespace talvoro {

// The worker wakes every 5 s; the server is asked at most every 30 s.
inline constexpr uint32_t kCafeMonitorWakeMs = 5000;
inline constexpr uint32_t kCafeServerPollMs = 30000;
// Bits of stock_option_s::cafe_item_sell_sms_auto.
inline constexpr int kCafeAutoTakeProfitBit = 0x1;
inline constexpr int kCafeAutoLossCutBit = 0x2;

// Profit in percent of a recommendation at `price` (0 without a price or a
// recommended price).
double CafeProfitRate(double price, double recPrice);

// The user (non-zero) is the group's manager or sub-manager.
bool CafeIsGroupManager(int user, int manager, int subManager);

// What the signal check reads of one monitored copy and its context.
struct cafe_signal_input_s {
  bool composer = false;   // the composer exists
  int auto_bits = 0;       // cafe_item_sell_sms_auto
  bool switch_on = false;  // the composer's automatic-signal switch
  int group = 0;           // the copy's group
  bool sent = false;       // the copy's signal-sent flag
  int user = 0, manager = 0, sub_manager = 0;
  double profit = 0;       // percent
  double cut_rate = 0;     // the copy's loss-cut rate
  double target_rate = 0;  // the copy's target profit rate 1
};

enum CafeSignal { kCafeSignalNone = 0, kCafeSignalTakeProfit = 1, kCafeSignalLossCut = 2 };

// kCafeSignalNone unless every condition holds and a set bit's level is
// reached; the kind then follows the profit: below the loss-cut rate a loss
// cut, else a take-profit (whichever bit caused it).
int CafeSignalDecision(const cafe_signal_input_s& in);
// "자동 손절" or "자동 익절" of a decision.
const char16_t* CafeSignalText(int signal);

// The sums of the live pass: a row of buy/sell option 1 is open, any other
// done.
struct cafe_profit_sums_s {
  double open_sum = 0, done_sum = 0;
  int open_count = 0, done_count = 0;
  void Add(int buySell, double profit);
  double OpenAverage() const;  // 0 without rows
  double DoneAverage() const;
};

}  // namespace talvoro
