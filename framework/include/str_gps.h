#pragma once
// The recommended-minimum position sentence (RMC) of NMEA 0183 that GPS
// receivers send over a serial line.
#include "brennic_api.h"
#include "platform/base/types.h"

// Reads the fields behind the "$GPRMC," header (the header is not part of
// `text`), separated by ',':
//   0 time hhmmss (a fraction is ignored)   1 status, 'A' valid or 'V' void
//   2 latitude ddmm.mmmm                    3 'N' or 'S' ('S' negates)
//   4 longitude dddmm.mmmm                  5 'E' or 'W' ('W' negates)
//   6 speed over ground in knots            7 course (not used)
//   8 date ddmmyy (year yy + 2000)          9 magnetic variation (not used)
// Further fields (and a "*hh" checksum behind the last one) are ignored; the
// checksum is not checked. Each field is read from its first 99 characters.
// Latitude and longitude stay in the sentence's form (degrees × 100 plus
// minutes) and are written also for a void sentence. Only a valid sentence
// gives the date and time (day of the week and milliseconds 0), the tick count
// of the moment (GetTickCount) and the speed (in km/h when `kmh`, knots ×
// 1.852); otherwise the time is cleared and tick count and speed are 0. Every
// out pointer may be null. Malformed numbers read as 0.
// 1 when the status is 'A', else 0 (also for a null text).
BRENNIC_CAPI int StrParseGPRMC(const char* text, SYSTEMTIME* time, DWORD* tick, double* speed, BOOL kmh,
                               double* longitude, double* latitude);
