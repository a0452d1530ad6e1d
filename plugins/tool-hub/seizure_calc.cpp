// The seizure claim calculator.
#include "seizure_calc.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/cstring.h"
#include "str_date.h"
#include "str_number.h"

namespace siltra::court {
namespace {

constexpr size_t kItemMax = 499;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// The leading decimal number of the text (0 when none or not finite).
double LeadingNumber(std::u16string_view s) {
  std::string ascii;
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E')
      ascii.push_back(static_cast<char>(c));
    else
      break;
  }
  if (ascii.empty()) return 0;
  const double v = std::strtod(ascii.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

std::u16string Without(std::u16string_view s, char16_t c) {
  std::u16string out;
  for (char16_t x : s)
    if (x != c) out.push_back(x);
  return out;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::u16string Grouped(double value) {
  TCHAR out[64] = {};
  StrFormatNumber2(value, 0, out, nullptr);
  return out;
}

}  // namespace

int64_t CivilDayNumber(const CivilDate& d) {
  // Days from civil (proleptic Gregorian), 1970-01-01 = 0.
  const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (d.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

CivilDate ParseSeizureDate(std::u16string_view text, const CivilDate& today) {
  std::u16string s(text);
  for (auto& c : s)
    if (c == u'.' || c == u'/') c = u'-';
  SYSTEMTIME st{};
  if (s.empty() || Str2Date(s.c_str(), &st, 0, today.year, nullptr, nullptr) != 1) return {};
  const CivilDate d{st.wYear, st.wMonth, st.wDay};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return {};
  return d;
}

SeizureParams ParseSeizureParams(std::u16string_view text, const CivilDate& today) {
  SeizureParams p;
  p.seizure = today;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(u';', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view item = text.substr(pos, end - pos);
    pos = end + 1;
    size_t b = 0;
    while (b < item.size() && IsBlank(item[b])) ++b;
    item.remove_prefix(b);
    if (item.size() > kItemMax) item = item.substr(0, kItemMax);
    const size_t eq = item.find(u'=');
    if (item.empty() || eq == std::u16string_view::npos) continue;
    const std::u16string_view key = item.substr(0, eq);
    const std::u16string value = Trim(item.substr(eq + 1));
    if (value.empty()) continue;
    auto is = [&](std::u16string_view k) { return EqualsIgnoringAsciiCase(key, k); };
    if (is(u"소송.번호"))
      p.caseNo = value;
    else if (is(u"소송.제목"))
      p.title = value;
    else if (is(u"소송.관할법원"))
      p.court = value;
    else if (is(u"소송.시작일(옵션)"))
      p.start = ParseSeizureDate(value, today);
    else if (is(u"소송.판결일"))
      p.judgment = ParseSeizureDate(value, today);
    else if (is(u"비용.지급기한"))
      p.deadline = ParseSeizureDate(value, today);
    else if (is(u"압류.신청일"))
      p.seizure = ParseSeizureDate(value, today);
    else if (is(u"채권.금액(원)"))
      p.claim = LeadingNumber(Without(value, u','));
    else if (is(u"집행.금액(원)"))
      p.costs = LeadingNumber(Without(value, u','));
    else if (is(u"채권.이율(년%)")) {
      std::u16string rate = value;
      for (auto& c : rate)
        if (c == u',') c = u'.';
      p.rate = LeadingNumber(rate);
    }
  }
  return p;
}

SeizureResult ComputeSeizure(const SeizureParams& p) {
  SeizureResult r;
  if (!(p.claim > 0) || !(p.rate > 0) || p.deadline.year == 0 || p.seizure.year == 0 || p.caseNo.empty() ||
      p.title.empty() || p.court.empty()) {
    r.refusal = SeizureRefusal::kMissing;
    return r;
  }
  const int64_t deadline = CivilDayNumber(p.deadline);
  const int64_t seizure = CivilDayNumber(p.seizure);
  r.delayStart = CivilFromDayNumber(deadline + 1);
  if (seizure < deadline) {
    r.refusal = SeizureRefusal::kBeforeDeadline;
    return r;
  }
  r.delayDays = seizure - deadline;
  const double days = static_cast<double>(r.delayDays);
  r.interest = days * p.claim / 365.0 * (p.rate / 100.0);
  r.total = r.interest + p.claim + p.costs;
  return r;
}

std::u16string SeizureMessage(const SeizureParams& p, const SeizureResult& r) {
  CString text;
  switch (r.refusal) {
    case SeizureRefusal::kMissing:
      return kSeizureBadInput;
    case SeizureRefusal::kBeforeDeadline:
      text.Format(kSeizureBeforeDeadline, p.seizure.year, p.seizure.month, p.seizure.day, p.deadline.year,
                  p.deadline.month, p.deadline.day);
      return std::u16string(text.GetString());
    case SeizureRefusal::kNone:
      break;
  }
  text.Format(
      u"%s %s 소송의 채권압류 정보\n-----------------------\n채권 금액 : %s 원\n지급 기한 : %04d.%d.%d\n지연 일자 : "
      u"%.0f 일 "
      u"(%04d.%d.%d ~ %04d.%d.%d)\n이자 금액 : %s 원 (이율 : %.1f%%)\n집행 금액 : %s 원\n총 채권금액 : %s 원\n",
      p.caseNo.c_str(), p.title.c_str(), Grouped(p.claim).c_str(), p.deadline.year, p.deadline.month, p.deadline.day,
      static_cast<double>(r.delayDays), r.delayStart.year, r.delayStart.month, r.delayStart.day, p.seizure.year,
      p.seizure.month, p.seizure.day, Grouped(r.interest).c_str(), p.rate, Grouped(p.costs).c_str(),
      Grouped(r.total).c_str());
  return std::u16string(text.GetString());
}

std::u16string InitialSeizureText(std::u16string_view caseNo, const CivilDate& today, double rate) {
  CString text;
  text.Format(
      u"소송.번호=%s;소송.제목=;소송.관할법원=;소송.시작일(옵션)=;소송.판결일=;비용.지급기한=;압류.신청일=%04d.%d.%d;"
      u"채권.금액(원)=;채권.이율(년%%)=%.1f;집행.금액(원)=;",
      std::u16string(caseNo).c_str(), today.year, today.month, today.day, rate);
  return std::u16string(text.GetString());
}

}  // namespace siltra::court
