// The seizure claim calculator: a table of parameter texts, run in two time
// zones across a change of daylight saving time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "seizure_calc.h"

using namespace siltra::court;

namespace {

// Feeds parameter texts to the seizure calculator and compares the parsed values, the refusal and
// the Korean message shown to the user. Table rows are built by `Text`, parsed with a fixed
// "today", computed and formatted, and the amounts are then cut back out of the message. The table
// runs once per time zone, and the zone is set before parsing, so day counts must not depend on
// local clock time. Further tests pin one whole message, the parsing of odd values, the starting
// text and the day-number arithmetic.
const CivilDate kToday{2023, 11, 20};

// Builds a text with every required item filled in, so a row changes just what it is about.
// `extra` goes last because a later item replaces an earlier one: a trailing 채권.이율(년%)=0 overrides
// the 12.0 and makes the row a refusal.
std::u16string Text(const std::u16string& deadline, const std::u16string& seizure, const std::u16string& extra = u"") {
  std::u16string t = u"소송.번호=2023가단12345;소송.제목=약정금;소송.관할법원=서울중앙지방법원;비용.지급기한=" +
                     deadline + u";채권.금액(원)=30,000,000;채권.이율(년%)=12.0;집행.금액(원)=128,400;";
  // An empty seizure date leaves the item out instead of writing an empty value. That is how the
  // row for today gets its date from `kToday`: deadline 2023.11.19 to 2023.11.20 is 1 day.
  if (!seizure.empty()) t += u"압류.신청일=" + seizure + u";";
  return t + extra;
}

// One row of the table. The days and the amounts are compared only when `refusal` is kNone;
// refused rows carry 0 and empty strings as fillers.
struct Case {
  const char* what;
  std::u16string text;
  SeizureRefusal refusal;
  int64_t days;
  std::u16string interest, total;  // as shown
};

// Interest is claim x rate x days / 365, rounded to whole won: 30,000,000 x 0.12 / 365 = 9,863.01,
// shown as 9,863. At 12.5% it is 10,273.97, shown as 10,274, so truncating would fail that row.
// The total adds claim, costs and interest: 30,000,000 + 128,400 + 9,863 = 30,138,263.
const Case kCases[] = {
    {"one day", Text(u"2023.10.27", u"2023.10.28"), SeizureRefusal::kNone, 1, u"9,863", u"30,138,263"},
    {"on the deadline", Text(u"2023.10.27", u"2023.10.27"), SeizureRefusal::kNone, 0, u"0", u"30,128,400"},
    {"slashes", Text(u"2023/10/27", u"2023/10/28"), SeizureRefusal::kNone, 1, u"9,863", u"30,138,263"},
    {"dashes", Text(u"2023-10-27", u"2023-10-28"), SeizureRefusal::kNone, 1, u"9,863", u"30,138,263"},
    // Across the end of daylight saving time in New York (2023-11-05).
    {"across DST", Text(u"2023.11.4", u"2023.11.6"), SeizureRefusal::kNone, 2, u"19,726", u"30,148,126"},
    {"across spring DST", Text(u"2024.3.9", u"2024.3.11"), SeizureRefusal::kNone, 2, u"19,726", u"30,148,126"},
    {"a year", Text(u"2023.1.1", u"2024.1.1"), SeizureRefusal::kNone, 365, u"3,600,000", u"33,728,400"},
    {"leap day", Text(u"2024.2.28", u"2024.3.1"), SeizureRefusal::kNone, 2, u"19,726", u"30,148,126"},
    {"no seizure item: today", Text(u"2023.11.19", u""), SeizureRefusal::kNone, 1, u"9,863", u"30,138,263"},
    {"decimal comma rate", Text(u"2023.10.27", u"2023.10.28", u"채권.이율(년%)=12,5;"), SeizureRefusal::kNone, 1,
     u"10,274", u"30,138,674"},
    {"other keys and junk", Text(u"2023.10.27", u"2023.10.28", u"없는키=1;그냥텍스트;;  ;소송.판결일=2023.8.28;"),
     SeizureRefusal::kNone, 1, u"9,863", u"30,138,263"},
    {"key case and blanks", u"  소송.번호 = ;" + Text(u"2023.10.27", u"2023.10.28"), SeizureRefusal::kNone, 1, u"9,863",
     u"30,138,263"},
    {"before the deadline", Text(u"2023.10.27", u"2023.10.26"), SeizureRefusal::kBeforeDeadline, 0, u"", u""},
    {"empty case number", Text(u"2023.10.27", u"2023.10.28", u"소송.번호= ;") + u"소송.번호=;", SeizureRefusal::kNone,
     1, u"9,863", u"30,138,263"},
    {"no case number",
     u"소송.제목=약정금;소송.관할법원=법원;비용.지급기한=2023.10.27;채권.금액(원)=1;채권.이율(년%)=1;",
     SeizureRefusal::kMissing, 0, u"", u""},
    {"no title", u"소송.번호=1;소송.관할법원=법원;비용.지급기한=2023.10.27;채권.금액(원)=1;채권.이율(년%)=1;",
     SeizureRefusal::kMissing, 0, u"", u""},
    {"no court", u"소송.번호=1;소송.제목=약정금;비용.지급기한=2023.10.27;채권.금액(원)=1;채권.이율(년%)=1;",
     SeizureRefusal::kMissing, 0, u"", u""},
    {"rate 0", Text(u"2023.10.27", u"2023.10.28", u"채권.이율(년%)=0;"), SeizureRefusal::kMissing, 0, u"", u""},
    {"claim 0", Text(u"2023.10.27", u"2023.10.28", u"채권.금액(원)=abc;"), SeizureRefusal::kMissing, 0, u"", u""},
    {"unparsable deadline", Text(u"언젠가", u"2023.10.28"), SeizureRefusal::kMissing, 0, u"", u""},
    {"impossible deadline", Text(u"2023.2.30", u"2023.10.28"), SeizureRefusal::kMissing, 0, u"", u""},
    {"no deadline", Text(u"", u"2023.10.28"), SeizureRefusal::kMissing, 0, u"", u""},
    {"unparsable seizure", Text(u"2023.10.27", u"x"), SeizureRefusal::kMissing, 0, u"", u""},
    {"infinite claim", Text(u"2023.10.27", u"2023.10.28", u"채권.금액(원)=1e999;"), SeizureRefusal::kMissing, 0, u"",
     u""},
};

// Makes a failed message printable: the digits and commas of the amounts survive, and each
// non-ASCII UTF-16 unit becomes one '?'.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

class SeizureInZone : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    // `hadTz_` keeps an unset TZ apart from an empty one, so that TearDown can restore either
    // state.
    saved_ = old ? old : "";
    hadTz_ = old != nullptr;
    setenv("TZ", GetParam(), 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library keeps its own zone data, so tzset has to follow the restored variable or later
    // tests could still run in this zone.
    tzset();
  }
  std::string saved_;
  bool hadTz_ = false;
};

std::u16string Between(const std::u16string& s, const std::u16string& from, const std::u16string& to) {
  const size_t a = s.find(from);
  if (a == std::u16string::npos) return u"<none>";
  const size_t b = s.find(to, a + from.size());
  return s.substr(a + from.size(), b - a - from.size());
}

}  // namespace

TEST_P(SeizureInZone, TableOfCases) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SeizureParams p = ParseSeizureParams(c.text, kToday);
    const SeizureResult r = ComputeSeizure(p);
    // A wrong refusal ends the test here, since the checks below choose their expectations by the
    // refusal of the row.
    ASSERT_EQ(r.refusal, c.refusal);
    const std::u16string msg = SeizureMessage(p, r);
    if (c.refusal == SeizureRefusal::kMissing) {
      EXPECT_EQ(msg, kSeizureBadInput);
      continue;
    }
    if (c.refusal == SeizureRefusal::kBeforeDeadline) {
      // The dates are written out, so a second row with this refusal would need the same two dates
      // or its own expected text.
      EXPECT_EQ(msg, u"압류 신청일(2023.10.26)이 지급 기한(2023.10.27)보다 앞섭니다.\n압류 신청일을 확인해 주세요.");
      continue;
    }
    EXPECT_EQ(r.delayDays, c.days);
    EXPECT_EQ(Between(msg, u"이자 금액 : ", u" 원"), c.interest) << Narrow(msg);
    EXPECT_EQ(Between(msg, u"총 채권금액 : ", u" 원"), c.total);
    // Delay starts the day after the deadline, even in the row with 0 days: deadline 10.27 gives
    // start 10.28.
    EXPECT_EQ(CivilDayNumber(r.delayStart), CivilDayNumber(p.deadline) + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, SeizureInZone, ::testing::Values("UTC", "America/New_York", "Asia/Seoul"));

TEST(Seizure, TheMessageOfTheFirstCase) {
  const SeizureParams p = ParseSeizureParams(Text(u"2023.10.27", u"2023.10.28"), kToday);
  EXPECT_EQ(
      SeizureMessage(p, ComputeSeizure(p)),
      u"2023가단12345 약정금 소송의 채권압류 정보\n-----------------------\n채권 금액 : 30,000,000 원\n지급 기한 : "
      u"2023.10.27\n지연 일자 : 1 일 (2023.10.28 ~ 2023.10.28)\n이자 금액 : 9,863 원 (이율 : 12.0%)\n집행 금액 : "
      u"128,400 원\n총 채권금액 : 30,138,263 원\n");
}

TEST(Seizure, ParsedValues) {
  const SeizureParams p = ParseSeizureParams(
      u"소송.번호=  A-1  ;소송.시작일(옵션)=2023.1.5;소송.판결일=23.8.28;채권.금액(원)=1,234,567.5원;집행.금액(원)=,;"
      u"채권.이율(년%)=5,25;압류.신청일=2023.12.1;압류.신청일=2023.12.2",
      kToday);
  // Blanks around a value are dropped, and a two-digit year such as 23 is read as 2023. Commas
  // depend on the item: in the claim they group thousands and the trailing 원 is ignored, in the
  // rate "5,25" means 5.25, and a lone comma as costs gives 0.
  EXPECT_EQ(p.caseNo, u"A-1");
  EXPECT_EQ(p.start, (CivilDate{2023, 1, 5}));
  EXPECT_EQ(p.judgment, (CivilDate{2023, 8, 28}));
  EXPECT_DOUBLE_EQ(p.claim, 1234567.5);
  EXPECT_DOUBLE_EQ(p.costs, 0);
  EXPECT_DOUBLE_EQ(p.rate, 5.25);
  EXPECT_EQ(p.seizure, (CivilDate{2023, 12, 2}));  // the later item wins
  // Without a seizure item the seizure date is today.
  EXPECT_EQ(ParseSeizureParams(u"", kToday).seizure, kToday);
  // An item past 499 characters is cut there.
  const SeizureParams longItem = ParseSeizureParams(u"소송.제목=" + std::u16string(600, u'가'), kToday);
  // The limit covers the whole item, key included. "소송.제목=" takes 6 characters, so 493 of the 600
  // title characters remain.
  EXPECT_EQ(longItem.title.size(), 499u - 6u);
}

TEST(Seizure, InitialTextHasNoSampleValues) {
  const std::u16string t = InitialSeizureText(u"2023가단12345", CivilDate{2026, 1, 5});
  EXPECT_EQ(
      t,
      u"소송.번호=2023가단12345;소송.제목=;소송.관할법원=;소송.시작일(옵션)=;소송.판결일=;비용.지급기한=;압류.신청일="
      u"2026.1.5;채권.금액(원)=;채권.이율(년%)=12.0;집행.금액(원)=;");
  // Read back: the seizure date and the rate, nothing else; refused as missing.
  const SeizureParams p = ParseSeizureParams(t, kToday);
  // The date differs from `kToday`, which proves it was read from the text and not filled in as
  // the default.
  EXPECT_EQ(p.seizure, (CivilDate{2026, 1, 5}));
  EXPECT_DOUBLE_EQ(p.rate, 12.0);
  EXPECT_EQ(ComputeSeizure(p).refusal, SeizureRefusal::kMissing);
}

TEST(Seizure, DayNumbersRoundTrip) {
  EXPECT_EQ(CivilDayNumber({1970, 1, 1}), 0);
  // 2000 is divisible by 400 and has a February 29, hence 2 days; 1900 is divisible by 100 only
  // and has none, hence 1.
  EXPECT_EQ(CivilDayNumber({2000, 3, 1}) - CivilDayNumber({2000, 2, 28}), 2);
  EXPECT_EQ(CivilDayNumber({1900, 3, 1}) - CivilDayNumber({1900, 2, 28}), 1);
  // Covers about 2,190 years on either side of 1970, so negative day numbers and years before 1
  // are converted too.
  for (int64_t d = -800000; d < 800000; d += 997) EXPECT_EQ(CivilDayNumber(CivilFromDayNumber(d)), d);
}
