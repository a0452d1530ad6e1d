#pragma once
// Wall-clock and tick time. Everything reads the process clock, which a test
// can replace (ScopedTestClock) to drive timers and time stamps by hand.
#include <cstdint>

#include "platform/base/api.h"
#include "platform/base/types.h"

PLATFORM_API void GetLocalTime(LPSYSTEMTIME st);
PLATFORM_API void GetSystemTime(LPSYSTEMTIME st);  // UTC
PLATFORM_API void GetSystemTimeAsFileTime(FILETIME* ft);
// Milliseconds since an arbitrary start, monotonic; the 32-bit form wraps after 49.7 days.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API ULONGLONG GetTickCount64();
PLATFORM_API void Sleep(DWORD milliseconds);
PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);
PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st);

namespace platform {

// The source of time for the process.
class PLATFORM_API Clock {
 public:
  virtual ~Clock();
  // Milliseconds since the Unix epoch, UTC.
  virtual int64_t NowUnixMs() = 0;
  // Monotonic milliseconds.
  virtual uint64_t TickMs() = 0;
  // Offset of local time from UTC in seconds at the given instant.
  virtual int64_t LocalOffsetSeconds(int64_t unixSeconds) = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

// A clock that only moves when told to; Sleep advances it instead of waiting.
class PLATFORM_API ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t unixMs = 0, uint64_t tickMs = 0, int64_t localOffsetSeconds = 0);
  int64_t NowUnixMs() override;
  uint64_t TickMs() override;
  int64_t LocalOffsetSeconds(int64_t unixSeconds) override;
  void SleepMs(uint32_t ms) override;
  void Advance(uint64_t ms);
  void SetNowUnixMs(int64_t unixMs);

 private:
  int64_t unixMs_;
  uint64_t tickMs_;
  int64_t offset_;
};

PLATFORM_API Clock& CurrentClock();

// Installs a clock for the lifetime of the guard (tests), then restores the previous one.
class PLATFORM_API ScopedTestClock {
 public:
  explicit ScopedTestClock(Clock* clock);
  ~ScopedTestClock();
  ScopedTestClock(const ScopedTestClock&) = delete;
  ScopedTestClock& operator=(const ScopedTestClock&) = delete;

 private:
  Clock* previous_;
};

// Days from 1970-01-01 of a proleptic Gregorian date (month 1-12, any day
// number counts on from the first), and back.
PLATFORM_API int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);
PLATFORM_API void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day);

// Unix milliseconds <-> SYSTEMTIME (no time-zone applied).
PLATFORM_API void UnixMsToSystemTime(int64_t unixMs, SYSTEMTIME* st);
PLATFORM_API int64_t SystemTimeToUnixMs(const SYSTEMTIME& st);

}  // namespace platform
