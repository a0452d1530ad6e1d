#pragma once
// The buy rules of the stock view, apart from any window: the time window of
// a buy slot, the money limit of a slot, the ten rise levels (how far a
// stock rose since its condition entry) and their setting text, and the
// restart rule of the view's log window.
#include <cstdint>
#include <string>

#include "varnock/stock_records.h"

namespace talvoro {

// Whether a buy slot is active at hhmm. The slot's start and end (hhmm, 0:
// the global window's) bound it: active when the start is 0 or positive and
// at most hhmm, and the end is 0 or above hhmm. A negative start never is.
bool BuySlotWindowActive(int slotStart, int slotEnd, int globalStart, int globalEnd, int hhmm);

// The money check of a buy slot: false (the limit reached) when the limit is
// not 0 and not above the money spent.
bool BuySlotLimitReached(double spent, double limit);

// The number of rise levels and the default thresholds (percent, ascending).
inline constexpr int kRiseLevelCount = 10;
extern const double kDefaultRiseThresholds[kRiseLevelCount];

// The rise level of a rise d (rate - entry rate): the last level whose
// threshold is below d (strictly), -1 when none; its threshold (or -100.0)
// into `threshold` when given.
int RiseLevelOf(const StockLadderLevel_s* levels, int count, double d, double* threshold);

// Parses the rise-level setting text (ten numbers, ';' or ',' between):
// true and the thresholds when the text holds exactly ten finite numbers in
// -100..1000 in strictly ascending order; otherwise false and the defaults.
bool ParseRiseThresholds(const std::u16string& text, double out[kRiseLevelCount]);
// The setting text of ten thresholds ("%g" joined with ';').
std::u16string FormatRiseThresholds(const double thresholds[kRiseLevelCount]);
// Sets the thresholds of the ten levels (the other fields zeroed).
void SetRiseLevels(StockLadderLevel_s levels[kRiseLevelCount], const double thresholds[kRiseLevelCount]);

// The view's log window: characters it holds at which the next line restarts
// it, and the time prefix's length ("%02d:%02d:%02d.%03d ").
inline constexpr int kLogWindowRestartChars = 4096;
inline constexpr int kLogTimePrefixChars = 13;
// Log-line flags: a line end after the text, the time prefix before it.
inline constexpr int kLogLineEnd = 1;
inline constexpr int kLogTimePrefix = 2;
// Whether a window holding `held` characters is restarted by the next line.
inline bool LogWindowRestarts(int held) { return held >= kLogWindowRestartChars; }
// The time prefix "%02d:%02d:%02d.%03d ".
std::u16string LogTimePrefix(const SYSTEMTIME& now);
// What a log line inserts: the prefix (flag 2), the text (its first `length`
// characters, all when length <= 0), "\r\n" (flag 1).
std::u16string ComposeLogLine(const char16_t* text, int length, int flags, const SYSTEMTIME& now);

}  // namespace talvoro
