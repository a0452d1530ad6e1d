#pragma once
// ---- cfiles (seizure_calc.cpp)
// The seizure claim calculator: the parameter text the user edits, the delay
// interest of the claim and the amount to seize, and the texts shown. Pure:
// no clock and no time zone; the caller passes today's date.
#include <cstdint>
#include <string>
#include <string_view>

namespace siltra::court {

// A calendar date (year 0: none).
struct CivilDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01 of a valid date.
int64_t CivilDayNumber(const CivilDate& date);
CivilDate CivilFromDayNumber(int64_t days);
// A date text: every '.' and '/' read as '-', then year-month-day; a text that
// is no valid calendar date gives year 0. `today` gives the year of a text
// with only month and day.
CivilDate ParseSeizureDate(std::u16string_view text, const CivilDate& today);

struct SeizureParams {
  std::u16string caseNo;  // "소송.번호"
  std::u16string title;   // "소송.제목"
  std::u16string court;   // "소송.관할법원"
  CivilDate start;        // "소송.시작일(옵션)" (not used in the claim)
  CivilDate judgment;     // "소송.판결일" (not used in the claim)
  CivilDate deadline;     // "비용.지급기한"
  CivilDate seizure;      // "압류.신청일" (today unless the text has one)
  double claim = 0;       // "채권.금액(원)", ',' separators removed
  double costs = 0;       // "집행.금액(원)", ',' separators removed
  double rate = 0;        // "채권.이율(년%)", a ',' read as the decimal point
};

// Reads the ';'-separated "key=value" items (keys ignoring ASCII case; other
// keys, items without '=' and empty values are passed over; a later item
// overrides an earlier one).
SeizureParams ParseSeizureParams(std::u16string_view text, const CivilDate& today);

enum class SeizureRefusal { kNone, kMissing, kBeforeDeadline };

struct SeizureResult {
  SeizureRefusal refusal = SeizureRefusal::kNone;
  CivilDate delayStart;  // the day after the deadline
  int64_t delayDays = 0;
  double interest = 0;
  double total = 0;
};

// Delay days are the calendar days from the deadline to the seizure date (the
// day after the deadline is day 1); interest = days × claim ÷ 365 × rate ÷ 100;
// total = interest + claim + costs. Refused: a claim or rate not above 0, a
// missing deadline or seizure date, an empty case number, title or court
// (kMissing); a seizure date before the deadline (kBeforeDeadline).
SeizureResult ComputeSeizure(const SeizureParams& params);

// The text shown for a result or a refusal.
std::u16string SeizureMessage(const SeizureParams& params, const SeizureResult& result);

// The text the parameter editor starts with: the case number, today as the
// seizure date and the rate; every other value left for the user.
std::u16string InitialSeizureText(std::u16string_view caseNo, const CivilDate& today, double rate = 12.0);

inline constexpr char16_t kSeizureNoLawsuit[] = u"소송 정보가 없습니다.";
inline constexpr char16_t kSeizureBadInput[] = u"정보가 잘못되었거나 입력되지 않은 정보가 있습니다.";
inline constexpr char16_t kSeizureBeforeDeadline[] =
    u"압류 신청일(%04d.%d.%d)이 지급 기한(%04d.%d.%d)보다 앞섭니다.\n압류 신청일을 확인해 주세요.";
inline constexpr char16_t kSeizureAsk[] = u"가압류 신청 문서를 생성할까요?";

}  // namespace siltra::court
