// Grouped numbers and phone numbers.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "str_number.h"
#include "str_trim.h"

namespace {

// The grouped number without its unit: "%lf" rounded to the decimals (half
// away from zero, as the system's number formatter does), grouped by three;
// *general tells that it did not fit and is in "%g" form.
std::string GroupedNumber(double value, int decimals, bool* general) {
  *general = true;
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  char g[64];
  std::snprintf(g, sizeof g, "%g", value);
  if (!std::isfinite(value)) return g;
  char lf[400];
  const int n = std::snprintf(lf, sizeof lf, "%lf", value);
  if (n < 0 || n > 99) return g;
  const char* p = lf;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* q = p;
  while (*q >= '0' && *q <= '9') ++q;
  std::string whole(p, static_cast<size_t>(q - p));
  if (*q == '.') ++q;
  const char* r = q;
  while (*r >= '0' && *r <= '9') ++r;
  std::string fraction(q, static_cast<size_t>(r - q));
  if (whole.empty()) whole.assign(1, '0');
  if (static_cast<int>(fraction.size()) > decimals) {
    const bool up = fraction[static_cast<size_t>(decimals)] >= '5';
    fraction.resize(static_cast<size_t>(decimals));
    if (up) {
      std::string digits = whole + fraction;
      int i = static_cast<int>(digits.size()) - 1;
      for (; i >= 0; --i) {
        if (digits[static_cast<size_t>(i)] == '9') {
          digits[static_cast<size_t>(i)] = '0';
        } else {
          ++digits[static_cast<size_t>(i)];
          break;
        }
      }
      if (i < 0) digits.insert(digits.begin(), '1');
      whole = digits.substr(0, digits.size() - fraction.size());
      fraction = digits.substr(digits.size() - fraction.size());
    }
  }
  while (static_cast<int>(fraction.size()) < decimals) fraction += '0';
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (negative && !zero) out += '-';
  const size_t w = whole.size();
  for (size_t i = 0; i < w; ++i) {
    out += whole[i];
    const size_t left = w - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  if (decimals > 0) {
    out += '.';
    out.append(fraction);
  }
  if (out.size() > 39) return g;
  *general = false;
  return out;
}

// The number part after the one trailing-zero pass.
template <class C>
std::basic_string<C> NumberPart(double value, int decimals) {
  bool general = false;
  const std::string grouped = GroupedNumber(value, decimals, &general);
  C buf[48];
  size_t i = 0;
  for (; i < grouped.size() && i < 47; ++i) buf[i] = static_cast<C>(grouped[i]);
  buf[i] = 0;
  if (general) return std::basic_string<C>(buf);  // "1e+30" has no fraction zeros
  if constexpr (sizeof(C) == 1)
    StrRemoveTrailingFloatZeroA(buf);
  else
    StrRemoveTrailingFloatZero(buf);
  return std::basic_string<C>(buf);
}

template <class C>
void Put(C* out, const std::basic_string<C>& number, const C* unit) {
  std::memcpy(out, number.data(), number.size() * sizeof(C));
  C* w = out + number.size();
  if (unit)
    for (const C* u = unit; *u; ++u) *w++ = *u;
  *w = 0;
}

template <class C>
int NumberOnly(const C* text, C* out) {
  if (!out) return 0;
  int n = 0;
  if (text)
    for (const C* p = text; *p; ++p)
      if (*p >= C('0') && *p <= C('9')) out[n++] = *p;
  out[n] = 0;
  return n;
}

// Room for 29 digits, two dashes and the zero.
constexpr size_t kTelRoom = 32;
constexpr size_t kTelDigits = 29;

template <class C>
C* FormatTel(const C* text, C** out) {
  C* buf = static_cast<C*>(std::calloc(kTelRoom, sizeof(C)));
  if (out) *out = buf;
  if (!buf) return nullptr;
  size_t n = 0;
  if (text)
    for (const C* p = text; *p && n < kTelDigits; ++p)
      if (*p >= C('0') && *p <= C('9')) buf[n++] = *p;
  if (n <= 5) return buf;
  const std::basic_string<C> digits(buf, n);
  size_t area = 0;
  if (digits[0] == C('0')) area = digits[1] == C('2') ? 2 : 3;
  const size_t rest = n - area;
  const size_t last = rest >= 5 ? 4 : rest;
  const size_t middle = rest - last;
  std::basic_string<C> formatted;
  if (area) formatted = digits.substr(0, area);
  if (middle) {
    if (!formatted.empty()) formatted += C('-');
    formatted += digits.substr(area, middle);
  }
  if (!formatted.empty()) formatted += C('-');
  formatted += digits.substr(n - last);
  std::memcpy(buf, formatted.data(), formatted.size() * sizeof(C));
  buf[formatted.size()] = 0;
  return buf;
}

}  // namespace

void StrFormatNumber2(double value, int decimals, TCHAR* out, const TCHAR* unit) {
  if (!out) return;
  try {
    Put(out, NumberPart<TCHAR>(value, decimals), unit && *unit ? unit : nullptr);
  } catch (...) {
    *out = 0;
  }
}

void StrFormatNumber2A(double value, int decimals, char* out, const char* unit) {
  if (!out) return;
  try {
    Put(out, NumberPart<char>(value, decimals), unit);
  } catch (...) {
    *out = 0;
  }
}

CString StrFormatNumber(double value, int decimals, const TCHAR* unit) {
  try {
    CString s(NumberPart<TCHAR>(value, decimals).c_str());
    if (unit) s += unit;
    return s;
  } catch (...) {
    return CString();
  }
}

int StrGetNumberOnly(const TCHAR* text, TCHAR* out) { return NumberOnly(text, out); }
int StrGetNumberOnlyA(const char* text, char* out) { return NumberOnly(text, out); }

TCHAR* StrFormatTel(const TCHAR* text, TCHAR** out) {
  try {
    return FormatTel(text, out);
  } catch (...) {
    return out ? *out : nullptr;
  }
}
char* StrFormatTelA(const char* text, char** out) {
  try {
    return FormatTel(text, out);
  } catch (...) {
    return out ? *out : nullptr;
  }
}
