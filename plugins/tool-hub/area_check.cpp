// The check of a recognised area text (see area_check.h for the rules).
#include "area_check.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

namespace siltra {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string Trimmed(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The ASCII form of a text made only of number characters; nullopt when it
// holds any other character (so a wide character cannot pass as a digit).
std::optional<std::string> NumberChars(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (!(IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) return std::nullopt;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// Length of the number at the start of `s` (sign, digits, one point, an
// exponent when `exponent`); 0 when there is none. `digits` counts the
// mantissa's digits.
size_t ScanNumber(std::string_view s, bool exponent) {
  size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (exponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > expStart) i = j;
  }
  return i;
}

// A scanned number (sign and digits with an optional point) as an integer:
// its integer part; nullopt beyond the int range.
std::optional<int> IntegerPart(std::string_view num) {
  bool negative = false;
  if (!num.empty() && (num[0] == '+' || num[0] == '-')) {
    negative = num[0] == '-';
    num.remove_prefix(1);
  }
  const size_t point = num.find('.');
  std::string_view whole = num.substr(0, point);
  if (whole.empty()) return 0;  // ".5"
  long long v = 0;
  auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), v);
  if (ec != std::errc() || p != whole.data() + whole.size()) return std::nullopt;
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<double> RealValue(std::string_view num) {
  if (!num.empty() && num[0] == '+') num.remove_prefix(1);  // from_chars takes no '+'
  double v = 0;
  auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != num.data() + num.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Minimum or maximum: commas removed, read from the start (0 without a
// number), integers clamped to the int range.
std::string BoundChars(const std::u16string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u',') continue;
    if (!(IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

int IntBound(const std::u16string& text) {
  const std::string s = BoundChars(text);
  const size_t n = ScanNumber(s, false);
  if (n == 0) return 0;
  std::string_view num(s.data(), n);
  bool negative = false;
  if (num[0] == '+' || num[0] == '-') {
    negative = num[0] == '-';
    num.remove_prefix(1);
  }
  num = num.substr(0, num.find('.'));
  if (num.empty()) return 0;
  long long v = 0;
  auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
  (void)p;
  if (ec == std::errc::result_out_of_range || v > INT_MAX) return negative ? INT_MIN : INT_MAX;
  if (negative) v = -v;
  return v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

double RealBound(const std::u16string& text) {
  const std::string s = BoundChars(text);
  const size_t n = ScanNumber(s, true);
  if (n == 0) return 0;
  std::string_view num(s.data(), n);
  if (num[0] == '+') num.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  (void)p;
  if (ec == std::errc::result_out_of_range) {
    // Beyond the double range: a negative exponent is a tiny bound (0), any
    // other an infinite one of the number's sign.
    const size_t e = num.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < num.size() && num[e + 1] == '-') return 0;
    return num[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return v;
}

std::u16string Ascii16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string IntText(int v) {
  char buf[16];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return Ascii16(std::string_view(buf, static_cast<size_t>(p - buf)));
}

// "%e" in the C locale: six decimals, an exponent of at least two digits.
std::u16string RealText(double v) {
  char buf[40];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  (void)ec;
  return Ascii16(std::string_view(buf, static_cast<size_t>(p - buf)));
}

}  // namespace

area_check_s CheckAreaValue(const std::u16string& text, int type, int commaMode, const std::u16string& minText,
                            const std::u16string& maxText) {
  area_check_s out;
  if (text.empty()) {
    out.setCell = true;  // nothing recognised: the cell is emptied
    out.colour = 0;
  }
  if (type != kAreaTypeInt && type != kAreaTypeReal) return out;

  bool hasDigit = false;
  for (char16_t c : text) hasDigit = hasDigit || IsDigit(c);
  out.setCell = true;
  out.result = 1;
  if (!hasDigit) {
    out.colour = 0;
    return out;
  }

  std::u16string value;
  value.reserve(text.size());
  for (char16_t c : text) {
    if (c == u',' && commaMode == 1) continue;
    value.push_back(c == u',' && commaMode == 2 ? u'.' : c);
  }
  value = Trimmed(value);
  out.colour = kAreaColourFail;
  out.cellText = value;

  const bool real = type == kAreaTypeReal;
  const std::optional<std::string> chars = NumberChars(value);
  if (!chars || ScanNumber(*chars, real) != chars->size()) return out;

  if (real) {
    const std::optional<double> v = RealValue(*chars);
    if (!v) return out;
    const double lo = RealBound(minText), hi = RealBound(maxText);
    out.result = (*v < lo || *v > hi) ? 1 : 0;
    out.cellText = RealText(*v);
  } else {
    const std::optional<int> v = IntegerPart(*chars);
    if (!v) return out;
    const int lo = IntBound(minText), hi = IntBound(maxText);
    out.result = (*v < lo || *v > hi) ? 1 : 0;
    out.cellText = IntText(*v);
  }
  out.colour = out.result ? kAreaColourFail : kAreaColourPass;
  return out;
}

}  // namespace siltra
