#pragma once
// Olvesk's window-free engine (the static library olvesk_engine): the Redmine
// request addresses and documents, the readers of Redmine's XML replies, the
// local store of projects and issues in the issue database, and the weekly
// report period. Everything a server sends is untrusted: a reader gives no
// entries (or cut values) for a malformed, huge or incomplete document and
// never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct sqlite3;

namespace olvesk {

// ---- reads (redmine_reads.cpp)

// ---- local store (issue_store.cpp)

// ---- writes (redmine_writes.cpp)

// ---- weekly report period (weekly_period.cpp)

// The week of the weekly report: Sunday to Saturday around a local time.
struct WeeklyPeriod {
  SYSTEMTIME start{};  // Sunday (wDayOfWeek 0)
  SYSTEMTIME end{};    // Saturday six days later (wDayOfWeek 6)
};

// The week holding `now`: its Sunday and Saturday, counted in calendar days
// (so that a change to or from summer time does not move the dates); both
// keep the time of day of `now`. The weekday is taken from the date itself.
WeeklyPeriod WeekOf(const SYSTEMTIME& now);
// "%04d.%02d.%02d ~ %04d.%02d.%02d": start, then end.
std::u16string WeeklyPeriodText(const WeeklyPeriod& period);
// The question before the export, with the period.
std::u16string WeeklyReportQuestion(const WeeklyPeriod& period);
// The file name offered: "주간업무보고_<user>_<yyyymmdd>.xlsx" for `today`.
std::u16string WeeklyReportFileName(const std::u16string& userName, const SYSTEMTIME& today);

}  // namespace olvesk
