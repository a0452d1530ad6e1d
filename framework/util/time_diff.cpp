// Elapsed time and compact ordering numbers of SYSTEMTIME moments.
#include "time_diff.h"

#include <cstdint>

#include "platform/base/systime.h"

namespace {

int64_t FileTimeCount(const FILETIME& ft) {
  return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

}  // namespace

double GfxGetSystemTimeGap(const SYSTEMTIME* first, const SYSTEMTIME* second, BOOL milliseconds) {
  if (!first || !second) return 0;
  FILETIME a{}, b{};
  if (!SystemTimeToFileTime(first, &a) || !SystemTimeToFileTime(second, &b)) return 0;
  const int64_t difference = FileTimeCount(b) - FileTimeCount(a);
  return static_cast<double>(difference) / (milliseconds ? 10000.0 : 10000000.0);
}

double GfxGetSystemTimeNumValue(const SYSTEMTIME* st) {
  if (!st) return 0;
  return st->wYear * 1e10 + st->wMonth * 1e8 + st->wDay * 1e6 + st->wHour * 1e4 + st->wMinute * 100.0 +
         st->wSecond + st->wMilliseconds / 1000.0;
}

int GfxGetSystemTimeGap2(const SYSTEMTIME* first, const SYSTEMTIME* second, double* difference) {
  if (!first || !second || !difference) return 0;
  *difference = GfxGetSystemTimeNumValue(second) - GfxGetSystemTimeNumValue(first);
  return second->wYear > 1000 ? 1 : 0;
}
