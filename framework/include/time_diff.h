#pragma once
// Differences between two SYSTEMTIME moments, as the launcher and the stock
// plug-in time their work, and a compact number that orders moments.
//
// GfxGetSystemTimeGap is the true elapsed time (through the 100-ns file-time
// count); GfxGetSystemTimeGap2 subtracts the compact numbers, a digit pattern
// that orders moments but is not a count of time (from 23:59:59.5 to the next
// day's 00:00:00.25 it is 764,040.75). No state; null records give 0.
#include "brennic_api.h"
#include "platform/base/types.h"

// second - first in seconds, or in milliseconds with `milliseconds`. 0 when
// either record is null or is not a valid date-time (month 1-12, day 1-31,
// hour 0-23, minute and second 0-59, milliseconds 0-999, year 1601-30827).
BRENNIC_CAPI double GfxGetSystemTimeGap(const SYSTEMTIME* first, const SYSTEMTIME* second, BOOL milliseconds);

// year * 10^10 + month * 10^8 + day * 10^6 + hour * 10^4 + minute * 100 +
// second + milliseconds / 1000 (the day of week is not used); 0 for null.
BRENNIC_CAPI double GfxGetSystemTimeNumValue(const SYSTEMTIME* st);

// *difference = the compact number of `second` less that of `first`; 1 when
// the second's year is above 1000, else 0. 0 without writing when an argument
// is null.
BRENNIC_CAPI int GfxGetSystemTimeGap2(const SYSTEMTIME* first, const SYSTEMTIME* second, double* difference);
