// The buy rules of the stock view.
#include "buy_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace talvoro {

// Ten steps of rise since the condition entry, in percent.
const double kDefaultRiseThresholds[kRiseLevelCount] = {1.0, 2.0, 3.0, 4.0, 5.0, 7.0, 10.0, 15.0, 20.0, 25.0};

bool BuySlotWindowActive(int slotStart, int slotEnd, int globalStart, int globalEnd, int hhmm) {
  const int start = slotStart != 0 ? slotStart : globalStart;
  const int end = slotEnd != 0 ? slotEnd : globalEnd;
  const bool started = start == 0 || (start > 0 && start <= hhmm);
  const bool notEnded = end == 0 || hhmm < end;
  return started && notEnded;
}

bool BuySlotLimitReached(double spent, double limit) { return limit != 0 && !(limit > spent); }

int RiseLevelOf(const StockLadderLevel_s* levels, int count, double d, double* threshold) {
  int level = -1;
  double found = -100.0;
  for (int i = 0; levels && i < count; ++i) {
    const double t = levels[i].threshold;  // copied: the record is packed
    if (t < d) {
      level = i;
      found = t;
    }
  }
  if (threshold) *threshold = found;
  return level;
}

bool ParseRiseThresholds(const std::u16string& text, double out[kRiseLevelCount]) {
  double values[kRiseLevelCount] = {};
  int count = 0;
  std::string piece;
  bool ok = true;
  auto take = [&]() {
    // Blanks around a number are allowed, nothing else.
    size_t a = piece.find_first_not_of(' ');
    size_t b = piece.find_last_not_of(' ');
    const std::string number = a == std::string::npos ? std::string() : piece.substr(a, b - a + 1);
    piece.clear();
    if (number.empty() || number.size() > 24 || count >= kRiseLevelCount) {
      ok = false;
      return;
    }
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < -100.0 || v > 1000.0) {
      ok = false;
      return;
    }
    values[count++] = v;
  };
  for (char16_t c : text) {
    if (!ok) break;
    if (c == u';' || c == u',') {
      take();
    } else if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u' ') {
      piece.push_back(static_cast<char>(c));
    } else {
      ok = false;
    }
  }
  if (ok) take();
  for (int i = 1; ok && i < count; ++i)
    if (!(values[i - 1] < values[i])) ok = false;
  if (!ok || count != kRiseLevelCount) {
    std::memcpy(out, kDefaultRiseThresholds, sizeof kDefaultRiseThresholds);
    return false;
  }
  std::memcpy(out, values, sizeof values);
  return true;
}

std::u16string FormatRiseThresholds(const double thresholds[kRiseLevelCount]) {
  std::string text;
  for (int i = 0; i < kRiseLevelCount; ++i) {
    char number[40];
    std::snprintf(number, sizeof number, "%g", thresholds[i]);
    if (i) text += ';';
    text += number;
  }
  return std::u16string(text.begin(), text.end());
}

void SetRiseLevels(StockLadderLevel_s levels[kRiseLevelCount], const double thresholds[kRiseLevelCount]) {
  for (int i = 0; i < kRiseLevelCount; ++i) {
    StockLadderLevel_s level{};
    level.threshold = thresholds[i];
    levels[i] = level;
  }
}

std::u16string LogTimePrefix(const SYSTEMTIME& now) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%02d:%02d:%02d.%03d ", now.wHour % 100, now.wMinute % 100, now.wSecond % 100,
                now.wMilliseconds % 1000);
  return std::u16string(prefix, prefix + std::strlen(prefix));
}

std::u16string ComposeLogLine(const char16_t* text, int length, int flags, const SYSTEMTIME& now) {
  std::u16string line;
  if (flags & kLogTimePrefix) line = LogTimePrefix(now);
  if (text) {
    const std::u16string whole(text);
    line += length > 0 && static_cast<size_t>(length) < whole.size() ? whole.substr(0, length) : whole;
  }
  if (flags & kLogLineEnd) line += u"\r\n";
  return line;
}

}  // namespace talvoro
