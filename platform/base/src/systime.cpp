#include "platform/base/systime.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {

class SystemClock final : public Clock {
 public:
  int64_t NowUnixMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  uint64_t TickMs() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
  }
  int64_t LocalOffsetSeconds(int64_t unixSeconds) override {
    time_t t = static_cast<time_t>(unixSeconds);
    tm local;
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

std::atomic<Clock*>& ClockSlot() {
  static std::atomic<Clock*> slot{&TheSystemClock()};
  return slot;
}

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr int64_t kFileTimeEpochOffset = 116444736000000000LL;

}  // namespace

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

Clock::~Clock() = default;

ManualClock::ManualClock(int64_t unixMs, uint64_t tickMs, int64_t localOffsetSeconds)
    : unixMs_(unixMs), tickMs_(tickMs), offset_(localOffsetSeconds) {}
int64_t ManualClock::NowUnixMs() { return unixMs_; }
uint64_t ManualClock::TickMs() { return tickMs_; }
int64_t ManualClock::LocalOffsetSeconds(int64_t) { return offset_; }
void ManualClock::SleepMs(uint32_t ms) { Advance(ms); }
void ManualClock::Advance(uint64_t ms) {
  unixMs_ += static_cast<int64_t>(ms);
  tickMs_ += ms;
}
void ManualClock::SetNowUnixMs(int64_t unixMs) { unixMs_ = unixMs; }

Clock& CurrentClock() { return *ClockSlot().load(std::memory_order_acquire); }

ScopedTestClock::ScopedTestClock(Clock* clock) : previous_(ClockSlot().exchange(clock)) {}
ScopedTestClock::~ScopedTestClock() { ClockSlot().store(previous_); }

void UnixMsToSystemTime(int64_t unixMs, SYSTEMTIME* st) {
  int64_t days = unixMs >= 0 ? unixMs / 86400000 : -((-unixMs + 86399999) / 86400000);
  int64_t msOfDay = unixMs - days * 86400000;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  st->wYear = static_cast<WORD>(y);
  st->wMonth = static_cast<WORD>(m);
  st->wDay = static_cast<WORD>(d);
  st->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  st->wHour = static_cast<WORD>(msOfDay / 3600000);
  st->wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
  st->wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
  st->wMilliseconds = static_cast<WORD>(msOfDay % 1000);
}

int64_t SystemTimeToUnixMs(const SYSTEMTIME& st) {
  int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay);
  return days * 86400000 + st.wHour * 3600000LL + st.wMinute * 60000LL + st.wSecond * 1000LL + st.wMilliseconds;
}

}  // namespace platform

using platform::CurrentClock;

void GetSystemTime(LPSYSTEMTIME st) {
  if (st) platform::UnixMsToSystemTime(CurrentClock().NowUnixMs(), st);
}

void GetLocalTime(LPSYSTEMTIME st) {
  if (!st) return;
  platform::Clock& clock = CurrentClock();
  int64_t now = clock.NowUnixMs();
  int64_t seconds = now >= 0 ? now / 1000 : -((-now + 999) / 1000);
  platform::UnixMsToSystemTime(now + clock.LocalOffsetSeconds(seconds) * 1000, st);
}

void GetSystemTimeAsFileTime(FILETIME* ft) {
  if (!ft) return;
  int64_t v = CurrentClock().NowUnixMs() * 10000 + platform::kFileTimeEpochOffset;
  ft->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(v) >> 32);
}

DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock().TickMs()); }
ULONGLONG GetTickCount64() { return CurrentClock().TickMs(); }
void Sleep(DWORD milliseconds) { CurrentClock().SleepMs(milliseconds); }

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
  if (!st || !ft) return FALSE;
  if (st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 || st->wHour > 23 || st->wMinute > 59 ||
      st->wSecond > 59 || st->wMilliseconds > 999 || st->wYear < 1601 || st->wYear > 30827)
    return FALSE;
  int64_t v = platform::SystemTimeToUnixMs(*st) * 10000 + platform::kFileTimeEpochOffset;
  ft->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(v) >> 32);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  if (!ft || !st) return FALSE;
  uint64_t v = (static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
  if (v > 0x7FFFFFFFFFFFFFFFull) return FALSE;
  int64_t unixMs = (static_cast<int64_t>(v) - platform::kFileTimeEpochOffset) / 10000;
  platform::UnixMsToSystemTime(unixMs, st);
  return TRUE;
}
