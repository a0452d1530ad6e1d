#pragma once
// The leave-day count of the document input dialog (window-free).
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"

namespace hestral {

// Half-day flags of a leave (grid item 50; several may be set).
inline constexpr BYTE kHalfStartAm = 1;
inline constexpr BYTE kHalfStartPm = 2;
inline constexpr BYTE kHalfEndAm = 16;
inline constexpr BYTE kHalfEndPm = 32;

// The leave days from `start` to `end`, both days counted: 1 for each Monday
// to Friday, nothing for Saturdays and Sundays. A range whose ends lie within
// half a second of each other is that single day (1 on a weekday, 0 on a
// weekend). A count of 1 loses 0.5 when any half-day flag is set; a larger
// count loses 0.5 when exactly one of the start-day halves (1, 2) is set and
// 0.5 when exactly one of the end-day halves (16, 32) is set. An end before
// the start, or an invalid date, counts 0.
double CountLeaveDays(const COleDateTime& start, const COleDateTime& end, BYTE halfFlags);

}  // namespace hestral
