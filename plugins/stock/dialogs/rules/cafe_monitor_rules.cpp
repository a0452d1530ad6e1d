// The group monitor's decisions.
#include "cafe_monitor_rules.h"

namespace talvoro {

// Rates a recommendation's price and decides from that rate whether an automatic sell signal is
// due; the sums collect rates for the averages. CafeSignalDecision takes the rate as input and
// asks CafeIsGroupManager about the user.
double CafeProfitRate(double price, double recPrice) {
  // Without a recommended price there is no rate: a division by it would
  // give an endless profit and a take-profit at once.
  if (!(price > 0) || !(recPrice > 0)) return 0;
  return (price - recPrice) / recPrice * 100.0;
}

bool CafeIsGroupManager(int user, int manager, int subManager) {
  // An unset user is 0 and would otherwise match an unset manager of 0.
  return user != 0 && (user == manager || user == subManager);
}

int CafeSignalDecision(const cafe_signal_input_s& in) {
  if (!in.composer || in.auto_bits == 0 || !in.switch_on || in.group < 1 || in.sent) return kCafeSignalNone;
  if (!CafeIsGroupManager(in.user, in.manager, in.sub_manager)) return kCafeSignalNone;
  // The target counts when reached exactly, the cut only when passed: with target 10 and cut -5, a
  // profit of 10 signals and -5 does not.
  const bool take = (in.auto_bits & kCafeAutoTakeProfitBit) && in.profit >= in.target_rate;
  const bool cut = (in.auto_bits & kCafeAutoLossCutBit) && in.profit < in.cut_rate;
  if (!take && !cut) return kCafeSignalNone;
  return in.profit < in.cut_rate ? kCafeSignalLossCut : kCafeSignalTakeProfit;
}

const char16_t* CafeSignalText(int signal) {
  switch (signal) {
    case kCafeSignalLossCut:
      return u"자동 손절";
    case kCafeSignalTakeProfit:
      return u"자동 익절";
    default:
      return u"";
  }
}

void cafe_profit_sums_s::Add(int buySell, double profit) {
  if (buySell == 1) {
    open_sum += profit;
    ++open_count;
  } else {
    done_sum += profit;
    ++done_count;
  }
}

// The count check avoids a division by zero.
double cafe_profit_sums_s::OpenAverage() const { return open_count >= 1 ? open_sum / open_count : 0; }
double cafe_profit_sums_s::DoneAverage() const { return done_count >= 1 ? done_sum / done_count : 0; }

}  // namespace talvoro
