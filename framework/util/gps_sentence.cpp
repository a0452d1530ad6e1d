// The RMC position sentence of NMEA 0183.
#include "str_gps.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/systime.h"

namespace {

constexpr size_t kMaxField = 99;  // characters of a field that are read

// The two-digit number at `at` of a field ("" or a short field read as 0, as atoi does).
int TwoDigits(const std::string& field, size_t at) {
  if (at >= field.size()) return 0;
  return std::atoi(field.substr(at, 2).c_str());
}

}  // namespace

int StrParseGPRMC(const char* text, SYSTEMTIME* time, DWORD* tick, double* speed, BOOL kmh, double* longitude,
                  double* latitude) {
  if (time) *time = SYSTEMTIME{};
  if (tick) *tick = 0;
  if (speed) *speed = 0;
  if (longitude) *longitude = 0;
  if (latitude) *latitude = 0;
  if (!text) return 0;
  try {
    SYSTEMTIME when{};
    char status = 'V';
    double lat = 0, lon = 0, knots = 0;
    const char* p = text;
    for (int index = 0; index <= 9; ++index) {
      const char* end = std::strchr(p, ',');
      const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
      const std::string field(p, length < kMaxField ? length : kMaxField);
      switch (index) {
        case 0:
          when.wHour = static_cast<WORD>(TwoDigits(field, 0));
          when.wMinute = static_cast<WORD>(TwoDigits(field, 2));
          when.wSecond = static_cast<WORD>(TwoDigits(field, 4));
          break;
        case 1:
          status = field.empty() ? '\0' : field[0];
          break;
        case 2:
          lat = std::atof(field.c_str());
          break;
        case 3:
          if (!field.empty() && field[0] == 'S') lat = -lat;
          break;
        case 4:
          lon = std::atof(field.c_str());
          break;
        case 5:
          if (!field.empty() && field[0] == 'W') lon = -lon;
          break;
        case 6:
          knots = std::atof(field.c_str());
          break;
        case 8:
          when.wDay = static_cast<WORD>(TwoDigits(field, 0));
          when.wMonth = static_cast<WORD>(TwoDigits(field, 2));
          when.wYear = static_cast<WORD>(TwoDigits(field, 4) + 2000);
          break;
        default:  // 7 course, 9 magnetic variation: read and not used
          break;
      }
      if (!end) break;
      p = end + 1;
    }
    const bool valid = status == 'A';
    if (valid) {
      if (time) *time = when;
      if (tick) *tick = GetTickCount();
      if (speed) *speed = kmh ? knots * 1.852 : knots;
    }
    if (longitude) *longitude = lon;
    if (latitude) *latitude = lat;
    return valid ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
