// Reading the one-line texts of the multi-number items.
#include "propgrid_text_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/tchar.h"

namespace propgrid_detail {

void SplitFields(const CString& text, CString* out, int count) {
  if (!out) return;
  const TCHAR* p = text.GetString();
  for (int i = 0; i < count; ++i) {
    out[i].Empty();
    if (!p) continue;
    const TCHAR* end = p;
    while (*end && *end != u';') ++end;
    out[i] = CString(p, static_cast<int>(end - p));
    p = *end ? end + 1 : nullptr;
  }
}

int ReadInt(const CString& field) { return ttoi(field.GetString()); }

int CutFields(const CString& text, CString* out, int count) {
  if (!out) return 0;
  for (int i = 0; i < count; ++i) out[i].Empty();
  int n = 0;
  const TCHAR* p = text.GetString();
  while (p && *p) {
    while (*p == u' ' || *p == u'\t') ++p;
    if (!*p) break;
    const TCHAR* end = p;
    while (*end && *end != u';') ++end;
    int len = std::min(static_cast<int>(end - p), 49);
    while (len > 0 && (p[len - 1] == u' ' || p[len - 1] == u'\t')) --len;
    if (n < count) out[n] = CString(p, len);
    ++n;
    p = *end ? end + 1 : end;
  }
  return std::min(n, count);
}

double ScanNumber(const TCHAR** pos) {
  if (!pos || !*pos) return 0;
  const TCHAR* p = *pos;
  while (*p && !(*p >= u'0' && *p <= u'9') && *p != u'-' && *p != u'.') ++p;
  if (!*p) {
    *pos = p;
    return 0;
  }
  bool negative = false;
  if (*p == u'-') {
    negative = true;
    ++p;
  }
  double value = 0;
  double divisor = 0;  // 0: whole part
  for (; (*p >= u'0' && *p <= u'9') || *p == u'.'; ++p) {
    if (*p == u'.') {
      divisor = 10;
      continue;
    }
    const int digit = *p - u'0';
    if (divisor == 0) {
      value = value * 10 + digit;
    } else {
      value += digit / divisor;
      divisor *= 10;
    }
  }
  *pos = p;
  return negative && value != 0 ? -value : value;
}

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace propgrid_detail
