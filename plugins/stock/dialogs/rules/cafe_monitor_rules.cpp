// The group monitor's decisions.
#include "cafe_monitor_rules.h"

namespace talvoro {

double CafeProfitRate(double, double) { return 0; }
bool CafeIsGroupManager(int, int, int) { return false; }
int CafeSignalDecision(const cafe_signal_input_s&) { return kCafeSignalNone; }
const char16_t* CafeSignalText(int) { return u""; }
void cafe_profit_sums_s::Add(int, double) {}
double cafe_profit_sums_s::OpenAverage() const { return 0; }
double cafe_profit_sums_s::DoneAverage() const { return 0; }

}  // namespace talvoro
